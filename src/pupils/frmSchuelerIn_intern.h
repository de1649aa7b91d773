// Small helpers that the files of the pupil window share (frmSchuelerIn*.cpp); nothing outside the
// window uses them.
#pragma once

#include "platform/database.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "platform/valuetext.h"
#include "pupils/beitraege.h"
#include "shell/mdlAllgemein.h"
#include "shell/wochentage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

#include <cmath>
#include <optional>

namespace schuelerfenster {

namespace mb = plat::mb;
using mdlAllgemein::Datenbank_Oeffnen;
using mdlAllgemein::Datenbank_Schliessen;

inline const QStringList& kTage = wochentage::Codes();

// The columns of a contact row without their contact's number (GV_Name1 .. Verwandt3).
inline const QString kKontaktSpalten[10] = {
    QStringLiteral("GV_Name"), QStringLiteral("GV_Vorname"), QStringLiteral("Strasse"), QStringLiteral("PLZ"),
    QStringLiteral("Ort"),     QStringLiteral("Tel_privat"), QStringLiteral("Mobil"),   QStringLiteral("Tel_Dienst"),
    QStringLiteral("E_Mail"),  QStringLiteral("Verwandt")};

inline void links(QWidget* w, int left) { w->move(plat::twips(left), w->y()); }
inline void oben(QWidget* w, int top) { w->move(w->x(), plat::twips(top)); }
inline void breite(QWidget* w, int width) { w->resize(plat::twips(width), w->height()); }

inline QLabel* label(QWidget* parent, const QString& text, int left, int top, int width, int height = 300) {
    auto* l = new QLabel(text, parent);
    plat::placeTwips(l, left, top, width, height);
    return l;
}

inline QLineEdit* textbox(QWidget* parent, int left, int top, int width, int height = 375) {
    auto* t = new QLineEdit(parent);
    plat::placeTwips(t, left, top, width, height);
    return t;
}

inline QGroupBox* rahmen(QWidget* parent, const QString& caption, int left, int top, int width, int height) {
    auto* g = new QGroupBox(caption, parent);
    plat::placeTwips(g, left, top, width, height);
    return g;
}

// The value of a check box as the pupil store takes it: 0 unticked, 1 ticked, 2 grey.
inline int wert(const QCheckBox* c) {
    switch (c->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

// Sets the wait cursor on a window for the lifetime of the object.
class Sanduhr {
public:
    explicit Sanduhr(QWidget* w) : m_w(w) { m_w->setCursor(Qt::WaitCursor); }
    ~Sanduhr() { m_w->unsetCursor(); }
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;

private:
    QWidget* m_w;
};

// A fee text as a fee box takes it: the amount it shows, in ten-thousandths (beitraege::Auf_Cent).
inline std::optional<std::int64_t> betrag(const QString& text) { return beitraege::Auf_Cent(text); }

inline QString textOderLeer(const plat::Recordset& rs, int row, const QString& column, bool* vorhanden = nullptr) {
    const int c = rs.columnIndex(column);
    if (c < 0 || rs.at(row, c).isNull()) {
        if (vorhanden) *vorhanden = false;
        return QString();
    }
    if (vorhanden) *vorhanden = true;
    return rs.at(row, c).toString();
}

// Selects the last entry whose text equals value exactly. When no entry matches, the selection stays
// as it is and the stored value stands in the box's text field, so that saving keeps it.
inline void eintragWaehlen(QComboBox* c, const QString& value) {
    int treffer = -1;
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i) == value) treffer = i;
    if (treffer < 0) {
        if (!value.isEmpty() && c->isEditable()) c->setEditText(value);
        return;
    }
    c->setCurrentIndex(treffer);
    if (c->currentText() != c->itemText(treffer)) c->setEditText(c->itemText(treffer));
}

}  // namespace schuelerfenster
