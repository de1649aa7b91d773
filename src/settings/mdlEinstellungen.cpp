#include "settings/mdlEinstellungen.h"

#include "platform/database.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "settings/frmEinstellungen.h"
#include "shell/globals.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

#include <cmath>

namespace mdlEinstellungen {

void SchuelerZusatz_Einlesen() {
    frmEinstellungen* f = plat::form<frmEinstellungen>();
    const plat::Recordset rs = gConn.query(QStringLiteral("Select Feld, SchülerZusatz from Einstellungen"));
    for (int r = 0; r < rs.count(); ++r) {
        const QString feld = rs.at(r, 0).toString();
        QCheckBox* box = nullptr;
        if (feld == QLatin1String("Schwimmer")) box = f->chkSchwimmer;
        else if (feld == QLatin1String("Baustein")) box = f->chkBaustein;
        else if (feld == QLatin1String("Kennung")) box = f->chkKennung;
        if (!box) continue;
        const plat::Value& v = rs.at(r, 1);
        const bool eins = !v.isNull() && v.type() != plat::Value::Type::Boolean && v.toDouble() == 1.0;
        box->setChecked(eins);
    }
}

void Kontakt_Bezeichnungen_Einlesen() {
    frmEinstellungen* f = plat::form<frmEinstellungen>();
    const plat::Recordset rs =
        gConn.query(QStringLiteral("SELECT * FROM Einstellungen WHERE Feld=?"), {QStringLiteral("Kontakt")});
    for (int r = 0; r < rs.count(); ++r) {
        const plat::Value& nummer = rs.at(r, QStringLiteral("Nummer"));
        if (nummer.isNull()) continue;
        const double n = nummer.toDouble();
        if (n != std::floor(n) || n < 0 || n > 9) continue;  // only the ten boxes 0..9 exist
        f->txtKontakt[static_cast<size_t>(n)]->setText(rs.at(r, QStringLiteral("Bezeichnung")).toString());
    }
}

void Kategorien_Einlesen() {
    frmEinstellungen* f = plat::form<frmEinstellungen>();
    f->lstKategorienBearbeiten->clear();
    const plat::Recordset rs = gConn.query(QStringLiteral("SELECT * FROM KategorieKontakte"));
    for (int r = 0; r < rs.count(); ++r)
        f->lstKategorienBearbeiten->addItem(rs.at(r, QStringLiteral("Name")).toString());
}

void Kategorie_Neu(int id, const QString& name) {
    if (name.isEmpty()) {
        plat::MsgBox(QStringLiteral("Das Feld 'Kategorie' darf nicht leer sein."));
    } else {
        const plat::Recordset rs =
            gConn.query(QStringLiteral("SELECT * FROM KategorieKontakte WHERE Name = ?"), {name});
        if (!rs.empty()) {
            plat::MsgBox(QStringLiteral("Die Kategorie ") + name + QStringLiteral(" ist bereits vorhanden!"));
        } else {
            gConn.insert(QStringLiteral("KategorieKontakte"), {{QStringLiteral("ID"), id}, {QStringLiteral("Name"), name}});
        }
    }
    Kategorien_Einlesen();
    frmEinstellungen* f = plat::form<frmEinstellungen>();
    f->txtKategorie->clear();
    f->txtKategorie->setFocus();
}

}  // namespace mdlEinstellungen
