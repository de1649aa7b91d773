/*
 * Small helpers shared by the program's windows: child widgets placed at given coordinates,
 * centring a window, list setup, the text and key forms of record ids, and the standard database
 * messages. Sanduhr and Verbindung tie a wait cursor and an open database to the lifetime of an
 * object, ending them when it is destroyed.
 */
#include "classes/Steuerelemente.h"

#include "platform/database.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "platform/valuetext.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFehler.h"

#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace klassenfenster {

// Only the Base role changes, the background Qt uses for text-entry areas.
void Hintergrund_Setzen(QWidget* w, QRgb farbe) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, QColor::fromRgb(farbe));
    w->setPalette(p);
}

QColor Hintergrund(const QWidget* w) { return w->palette().color(QPalette::Base); }

QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height) {
    auto* l = neu<QLabel>(parent, name, left, top, width, height);
    l->setText(text);
    return l;
}

QLineEdit* textbox(QWidget* parent, const char* name, int left, int top, int width, int height) {
    return neu<QLineEdit>(parent, name, left, top, width, height);
}

QGroupBox* rahmen(QWidget* parent, const char* name, const QString& caption, int left, int top, int width, int height) {
    auto* g = neu<QGroupBox>(parent, name, left, top, width, height);
    g->setTitle(caption);
    return g;
}

QPushButton* knopf(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                   int height) {
    auto* b = neu<QPushButton>(parent, name, left, top, width, height);
    b->setText(caption);
    // Without auto-default, a focused button does not become the dialog's default, so Enter is not
    // taken by it.
    b->setAutoDefault(false);
    return b;
}

void Bildschirmmitte(QWidget* fenster) {
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect g = s->availableGeometry();
        // std::max keeps the top-left corner on the screen when the window is larger than the
        // available area; without a primary screen the window stays where it is.
        fenster->move(std::max(g.left(), g.center().x() - fenster->width() / 2),
                      std::max(g.top(), g.center().y() - fenster->height() / 2));
    }
}

namespace {
class FokusMarkierer : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) {
            // The cast holds because AllesMarkierenBeiFokus installs this filter only on QLineEdit
            // objects.
            auto* box = static_cast<QLineEdit*>(o);
            // After the click that brought the focus has placed the cursor.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
        // Returning false lets the focus event reach the box as usual.
        return false;
    }
};
}  // namespace

// The filter is a child of box, so Qt deletes it together with the box.
void AllesMarkierenBeiFokus(QLineEdit* box) { box->installEventFilter(new FokusMarkierer(box)); }

void Liste_Einrichten(plat::ListView& lvw) {
    lvw.clearItems();
    lvw.clearColumnHeaders();
    lvw.setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvw.setSelectionBehavior(QAbstractItemView::SelectRows);
    lvw.setAllColumnsShowFocus(true);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(10);
    lvw.setFont(f);
}

QString ItemText(std::int64_t id) { return plat::formatNumberPattern(id, QStringLiteral("0000")); }
QString ItemSchluessel(std::int64_t id) {
    return QStringLiteral("A") + plat::formatNumberPattern(id, QStringLiteral("00000"));
}
// Reads the text form back; text that is not a whole number gives 0.
std::int64_t ItemID(const QString& itemText) {
    bool ok = false;
    const qlonglong n = itemText.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

void Datenbankfehler_Melden(Aktion aktion, const plat::DbError& e) {
    // The array is indexed by the enumeration's value, so the order of Aktion must match these
    // four sentences.
    static const QString saetze[4] = {QStringLiteral("Fehler beim Lesen der Daten aus der Datenbank!"),
                                      QStringLiteral("Fehler beim Speichern der Daten in der Datenbank!"),
                                      QStringLiteral("Fehler beim Ändern der Daten in der Datenbank!"),
                                      QStringLiteral("Fehler beim Löschen der Daten in der Datenbank!")};
    mdlFehler::Datenbankfehler_Melden(saetze[static_cast<int>(aktion)], e);
}

QString Inzwischen_Geaendert_Text(const QString& subjekt, Aktion aktion) {
    // Only Loeschen says that nothing was deleted; every other action says that nothing was saved.
    return subjekt +
           QStringLiteral(
               " inzwischen an einem anderen Arbeitsplatz geändert oder gelöscht. Die Liste wird neu "
               "eingelesen. Es wurde nichts ") +
           (aktion == Aktion::Loeschen ? QStringLiteral("gelöscht!") : QStringLiteral("gespeichert!"));
}

void Inzwischen_Geaendert_Melden(const QString& subjekt, Aktion aktion) {
    plat::MsgBox(Inzwischen_Geaendert_Text(subjekt, aktion), plat::mb::Exclamation);
}

// The wait cursor stays until this object is destroyed, also when the scope is left by an early
// return.
Sanduhr::Sanduhr(QWidget* w) : m_w(w) { m_w->setCursor(Qt::WaitCursor); }
Sanduhr::~Sanduhr() { m_w->unsetCursor(); }

// The database is open for exactly the lifetime of this object.
Verbindung::Verbindung() { mdlAllgemein::Datenbank_Oeffnen(); }
Verbindung::~Verbindung() { mdlAllgemein::Datenbank_Schliessen(); }

}  // namespace klassenfenster
