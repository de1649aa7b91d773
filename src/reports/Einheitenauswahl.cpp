#include "reports/Einheitenauswahl.h"

#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/typedlist.h"
#include "shell/Klassenregel.h"
#include "shell/globals.h"
#include "shell/wochentage.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QIdentityProxyModel>
#include <QItemDelegate>
#include <QListWidget>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyle>

#include <algorithm>
#include <stdexcept>

namespace Einheitenauswahl {

namespace {

// What the drop-down list of a unit box shows of an entry, beside its text (the long name).
constexpr int kAnzeigeRolle = Qt::UserRole + 1;
// The IDs of the entry's rows.
constexpr int kZeilenRolle = Qt::UserRole + 2;
// The entry's time and short name (its long name is its text, its slot text Qt::UserRole).
constexpr int kZeitRolle = Qt::UserRole + 3;
constexpr int kKurzRolle = Qt::UserRole + 4;
// What the drop-down list shows beside the entry's name.
constexpr int kZusatzRolle = Qt::UserRole + 5;

bool gleicherText(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }

// The entries of a unit box with their display text (name and time) as their text.
class Anzeigemodell : public QIdentityProxyModel {
public:
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole) {
            const QVariant anzeige = QIdentityProxyModel::data(index, kAnzeigeRolle);
            if (!anzeige.toString().isEmpty()) return anzeige;
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// The drop-down list's painter of a unit box: draws each entry as the box's own list draws an entry whose text is
// the display text; the box and its look-ups keep the long name.
class Einheitenanzeige : public QItemDelegate {
public:
    explicit Einheitenanzeige(QComboBox* box) : QItemDelegate(box) { mAnzeige.setSourceModel(box->model()); }
    void paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QItemDelegate::paint(maler, option, angezeigt(index));
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QItemDelegate::sizeHint(option, angezeigt(index));
    }

private:
    QModelIndex angezeigt(const QModelIndex& index) const {
        return index.model() == mAnzeige.sourceModel() ? mAnzeige.mapFromSource(index) : index;
    }
    Anzeigemodell mAnzeige;
};

}  // namespace

std::vector<Eintrag> Einheiten_Lesen(const QString& tabelle, bool nachZeit) {
    if (tabelle != QLatin1String("GR1") && tabelle != QLatin1String("GR2"))
        throw std::invalid_argument("Einheiten_Lesen: GR1 or GR2");
    // One entry per long name, time, slot text and short name as the database compares them; the IDs as a list of
    // numbers.
    const plat::Recordset rs = gConn.query(
        QStringLiteral("SELECT L_Name, Zeit, Zeit_K_Name, group_concat(ID), K_Name FROM %1 GROUP BY L_Name, "
                       "Zeit, Zeit_K_Name, K_Name ORDER BY %2")
            .arg(tabelle, nachZeit ? QStringLiteral("Zeit, L_Name, Zeit_K_Name, K_Name")
                                   : QStringLiteral("L_Name, Zeit_K_Name, K_Name")));
    std::vector<Eintrag> einheiten;
    for (int r = 0; r < rs.count(); ++r) {
        Eintrag e{rs.at(r, 0).toString(), rs.at(r, 1).toString(), rs.at(r, 2).toString()};
        for (const QString& id : rs.at(r, 3).toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
            e.ids.push_back(id.toLongLong());
        e.kName = rs.at(r, 4).toString();
        einheiten.push_back(std::move(e));
    }
    return einheiten;
}

std::vector<Eintrag> Fehlende(const QString& tabelle, const std::vector<Eintrag>& gewaehlt) {
    const std::vector<Eintrag> jetzt = Einheiten_Lesen(tabelle);
    std::vector<Eintrag> weg;
    for (const Eintrag& g : gewaehlt)
        if (std::none_of(jetzt.begin(), jetzt.end(), [&](const Eintrag& e) { return Gleich(e, g); })) weg.push_back(g);
    return weg;
}

void Anbieten(QComboBox* box, const std::vector<Eintrag>& einheiten) {
    const QSignalBlocker b(box);
    box->clear();
    auto* modell = qobject_cast<QStandardItemModel*>(box->model());  // the box's own model
    if (!modell) {
        modell = new QStandardItemModel(box);
        box->setModel(modell);
    }
    if (!dynamic_cast<Einheitenanzeige*>(box->itemDelegate())) box->setItemDelegate(new Einheitenanzeige(box));
    for (const Eintrag& e : einheiten) {
        // The time tells units of one long name apart; where two share it too, their slot texts do. A work group's
        // time carries its weekday in front, which its slot text lacks: there the short name follows the weekday
        // and time.
        const bool gleicheZeit = std::count_if(einheiten.begin(), einheiten.end(), [&](const Eintrag& f) {
                                     return f.lName == e.lName && f.zeit == e.zeit;
                                 }) > 1;
        const QString zusatz = !gleicheZeit                     ? e.zeit
                               : e.zeitKName.startsWith(e.zeit) ? e.zeitKName
                                                                : e.zeit + QLatin1Char(' ') + e.kName;
        // The entry whole before it goes in: a later change of the chosen entry would set the box's text anew.
        auto* eintrag = new QStandardItem(e.lName);
        eintrag->setData(e.zeitKName, Qt::UserRole);
        eintrag->setData(zusatz.isEmpty() ? e.lName : e.lName + QStringLiteral("  (") + zusatz + QLatin1Char(')'),
                         kAnzeigeRolle);
        eintrag->setData(zusatz, kZusatzRolle);
        QVariantList ids;
        for (std::int64_t id : e.ids) ids << QVariant::fromValue<qlonglong>(id);
        eintrag->setData(ids, kZeilenRolle);
        eintrag->setData(e.zeit, kZeitRolle);
        eintrag->setData(e.kName, kKurzRolle);
        modell->appendRow(eintrag);
    }
    box->setCurrentIndex(einheiten.empty() ? -1 : 0);
    // The drop-down list as wide as its longest entry, at least as wide as the box.
    QAbstractItemView* liste = box->view();
    liste->setMinimumWidth(liste->sizeHintForColumn(0) + 2 * liste->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) +
                           liste->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);
}

QString Angezeigt(const QComboBox* box, int i) {
    if (i < 0 || i >= box->count()) return {};
    return box->itemData(i, kAnzeigeRolle).toString();
}

QString Zusatz(const QComboBox* box, int i) {
    if (i < 0 || i >= box->count()) return {};
    return box->itemData(i, kZusatzRolle).toString();
}

QString Gewaehlter_Slot(const QComboBox* box) {
    const int i = box->currentIndex();
    if (i < 0 || box->itemText(i) != box->currentText()) return {};
    return box->itemData(i, Qt::UserRole).toString();
}

std::vector<std::int64_t> Zeilen(const QComboBox* box, int i) {
    std::vector<std::int64_t> ids;
    if (i < 0 || i >= box->count()) return ids;
    for (const QVariant& v : box->itemData(i, kZeilenRolle).toList()) ids.push_back(v.toLongLong());
    return ids;
}

std::optional<Eintrag> Eintrag_An(const QComboBox* box, int i) {
    if (i < 0 || i >= box->count()) return std::nullopt;
    return Eintrag{box->itemText(i), box->itemData(i, kZeitRolle).toString(), box->itemData(i, Qt::UserRole).toString(),
                   Zeilen(box, i), box->itemData(i, kKurzRolle).toString()};
}

std::optional<Eintrag> Gewaehlt(const QComboBox* box) {
    const int i = box->currentIndex();
    if (i < 0 || box->itemText(i) != box->currentText()) return std::nullopt;
    return Eintrag_An(box, i);
}

bool Gleich(const Eintrag& a, const Eintrag& b) {
    return gleicherText(a.lName, b.lName) && gleicherText(a.kName, b.kName) && gleicherText(a.zeitKName, b.zeitKName);
}

int Wiederfinden(const QComboBox* box, const Eintrag& vorher) {
    for (int i = 0; i < box->count(); ++i)
        if (Gleich(*Eintrag_An(box, i), vorher)) return i;
    // A day of the unit got another time: the entry of the same unit that holds most of its rows.
    int beste = -1;
    size_t meiste = 0;
    for (int i = 0; i < box->count(); ++i) {
        const Eintrag e = *Eintrag_An(box, i);
        if (!gleicherText(e.lName, vorher.lName) || !gleicherText(e.kName, vorher.kName)) continue;
        const auto n = static_cast<size_t>(std::count_if(e.ids.begin(), e.ids.end(), [&](std::int64_t id) {
            return std::find(vorher.ids.begin(), vorher.ids.end(), id) != vorher.ids.end();
        }));
        if (n > meiste) {
            meiste = n;
            beste = i;
        }
    }
    return beste;
}

int Zeile_Wiederfinden(const QComboBox* box, std::int64_t id) {
    for (int i = 0; i < box->count(); ++i)
        if (Zeilen(box, i) == std::vector<std::int64_t>{id}) return i;
    return -1;
}

void Setzen(QComboBox* box, int i) {
    const QSignalBlocker b(box);
    box->setCurrentIndex(i);
    if (i < 0) box->setEditText(QString());
}

int Getippt_Finden(const QComboBox* box, const QString& text) {
    // The entries the text names as every list reads a typed text (blanks trimmed, letter case ignored).
    const std::vector<int> treffer = plat::entriesNamed(box, text);
    if (treffer.empty()) return kKeiner;
    if (treffer.size() == 1) return treffer.front();
    const int gewaehlt = box->currentIndex();
    return std::find(treffer.begin(), treffer.end(), gewaehlt) != treffer.end() ? gewaehlt : kMehrere;
}

bool Getippt_Uebernehmen(QComboBox* box, const std::function<bool()>& waehlen, const std::function<void()>& zurueck,
                         const std::function<QString(const QString&, const std::vector<Eintrag>&)>& meldung) {
    static const char* const kPruefung = "getipptPruefung";
    const int gewaehlt = box->currentIndex();
    const QString text = box->currentText();
    if (box->property(kPruefung).toBool() || (gewaehlt >= 0 && box->itemText(gewaehlt) == text) ||
        (gewaehlt < 0 && text.isEmpty()))
        return true;
    box->setProperty(kPruefung, true);
    const auto fertig = qScopeGuard([box] { box->setProperty(kPruefung, false); });
    const int i = Getippt_Finden(box, text);
    if (i < 0) {
        const bool leer = text.trimmed().isEmpty();
        if (!leer) {
            std::vector<Eintrag> mehrere;
            if (i == kMehrere)
                for (int k : plat::entriesNamed(box, text)) mehrere.push_back(*Eintrag_An(box, k));
            plat::MsgBox(meldung(text.trimmed(), mehrere), plat::mb::Exclamation);
        }
        zurueck();
        return leer;
    }
    {
        const QSignalBlocker b(box);
        box->setCurrentIndex(i);
        box->setEditText(box->itemText(i));
    }
    return waehlen();
}

void Getippt_Verfolgen(QComboBox* box, std::function<bool()> uebernehmen) {
    plat::setTypingRule(box, std::move(uebernehmen));
}

QString Meldung_Klasse_Getippt(const QString& klasse) {
    return QStringLiteral("Die Klasse „%1“ steht nicht in der Liste. Bitte wählen Sie eine Klasse aus der Liste aus!")
        .arg(klasse);
}

QString Meldung_Getippt(Listentexttabelle::Art art, const QString& name, const std::vector<Eintrag>& gleichnamige) {
    const bool ag = art == Listentexttabelle::Art::Arbeitsgruppe;
    const QString was =
        ag ? QStringLiteral("Die Arbeitsgruppe „%1“").arg(name) : QStringLiteral("Die Einheit „%1“").arg(name);
    if (gleichnamige.size() < 2)
        return was +
               (ag ? QStringLiteral(" steht nicht in der Liste. Bitte wählen Sie eine Arbeitsgruppe aus der Liste aus!")
                   : QStringLiteral(" steht nicht in der Liste. Bitte wählen Sie eine Einheit aus der Liste aus!"));
    // Each entry of the name at another time (a work group's on another weekday, the code in front of its time):
    // one unit or group that the list offers several times. Otherwise several units or groups bear the name.
    QStringList zeiten;
    bool jeEineAndere = true;
    for (const Eintrag& e : gleichnamige) {
        const QString zeit = ag ? e.zeit.section(QLatin1Char(' '), 0, 0).toUpper() : e.zeit.trimmed();
        jeEineAndere = jeEineAndere && !zeit.isEmpty() && (!ag || wochentage::IstCode(zeit)) && !zeiten.contains(zeit);
        zeiten << zeit;
    }
    if (jeEineAndere)
        return was +
               (ag ? QStringLiteral(" gibt es an mehreren Tagen.") : QStringLiteral(" gibt es zu mehreren Zeiten.")) +
               QStringLiteral(" Bitte wählen Sie sie aus der Liste aus!");
    return (ag ? QStringLiteral("Es gibt mehrere Arbeitsgruppen „%1“.")
               : QStringLiteral("Es gibt mehrere Einheiten „%1“."))
               .arg(name) +
           QStringLiteral(" Bitte wählen Sie eine aus der Liste aus!");
}

// ---- Classes ----

QStringList Klassen_Lesen(bool buchstaben) {
    const QString spalte = buchstaben ? QStringLiteral("KlassenNR") : QStringLiteral("Klasse");
    const plat::Recordset rs = gConn.query(QStringLiteral("SELECT DISTINCT %1 FROM Klassen ORDER BY %2 COLLATE NOCASE")
                                               .arg(spalte, Klassenregel::SqlSchluessel(spalte)));
    QStringList gelesen;
    for (int r = 0; r < rs.count(); ++r) gelesen << rs.at(r, 0).toString();
    return Klassenregel::Bilden(gelesen);
}

bool Klasse_Vorhanden(const QString& klasse, bool buchstabe) {
    return Klassenregel::Enthaelt(Klassen_Lesen(buchstabe), klasse);
}

QString Meldung_Klasse_Fehlt(const QString& klasse) {
    return QStringLiteral(
               "Die Klasse „%1“ gibt es nicht mehr: Sie wurde inzwischen an einem anderen Arbeitsplatz gelöscht. Die "
               "Klassen werden neu eingelesen. Es wurde keine Liste erstellt.")
        .arg(klasse);
}

int Klasse_Finden(const QComboBox* box, const QString& klasse, int ab) {
    if (Klassenregel::Schluessel(klasse).isEmpty()) return -1;
    for (int i = std::max(ab, 0); i < box->count(); ++i)
        if (Klassenregel::GleicheKlasse(box->itemText(i), klasse)) return i;
    return -1;
}

void Klassen_Anbieten(QListWidget* liste, const QStringList& klassen) {
    QStringList gewaehlt;
    for (const QListWidgetItem* e : liste->selectedItems()) gewaehlt << e->text();
    liste->clear();
    for (const QString& k : klassen) {
        QListWidgetItem* e = new QListWidgetItem(k, liste);
        e->setSelected(Klassenregel::Enthaelt(gewaehlt, k));
    }
}

bool Gewaehlte_Klassen_Pruefen(QListWidget* liste, const QStringList& klassen) {
    QStringList fehlen;
    for (int i = 0; i < liste->count(); ++i) {
        const QListWidgetItem* e = liste->item(i);
        if (e->isSelected() && !Klassenregel::Enthaelt(klassen, e->text())) fehlen << e->text();
    }
    if (fehlen.isEmpty()) return true;
    plat::MsgBox(fehlen.size() == 1
                     ? Meldung_Klasse_Fehlt(fehlen.front())
                     : QStringLiteral("Die Klassen „%1“ gibt es nicht mehr: Sie wurden inzwischen an einem anderen "
                                      "Arbeitsplatz gelöscht. Die Klassen werden neu eingelesen. Es wurde keine Liste "
                                      "erstellt.")
                           .arg(fehlen.join(QStringLiteral("“, „"))),
                 plat::mb::Exclamation);
    Klassen_Anbieten(liste, klassen);
    return false;
}

}  // namespace Einheitenauswahl
