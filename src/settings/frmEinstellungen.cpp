#include "settings/frmEinstellungen.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

frmEinstellungen::frmEinstellungen() {
    setCaption(QStringLiteral("Einstellungen"));
    setTwipsGeometry(0, 0, 9600, 7200);

    chkSchwimmer = new QCheckBox(QStringLiteral("Schwimmer"), this);
    chkSchwimmer->setObjectName(QStringLiteral("chkSchwimmer"));
    plat::placeTwips(chkSchwimmer, 240, 240, 2400, 300);
    chkBaustein = new QCheckBox(QStringLiteral("Baustein"), this);
    chkBaustein->setObjectName(QStringLiteral("chkBaustein"));
    plat::placeTwips(chkBaustein, 240, 600, 2400, 300);
    chkKennung = new QCheckBox(QStringLiteral("Kennung"), this);
    chkKennung->setObjectName(QStringLiteral("chkKennung"));
    plat::placeTwips(chkKennung, 240, 960, 2400, 300);

    auto* lblKontakt = new QLabel(QStringLiteral("Kontakt"), this);
    plat::placeTwips(lblKontakt, 3000, 240, 2400, 255);
    for (size_t i = 0; i < txtKontakt.size(); ++i) {
        txtKontakt[i] = new QLineEdit(this);
        txtKontakt[i]->setObjectName(plat::arrayName(QStringLiteral("txtKontakt"), static_cast<int>(i)));
        plat::placeTwips(txtKontakt[i], 3000, 600 + static_cast<int>(i) * 360, 2400, 315);
    }

    auto* lblKategorie = new QLabel(QStringLiteral("Kategorie"), this);
    plat::placeTwips(lblKategorie, 6000, 240, 3000, 255);
    lstKategorienBearbeiten = new QListWidget(this);
    lstKategorienBearbeiten->setObjectName(QStringLiteral("lstKategorienBearbeiten"));
    plat::placeTwips(lstKategorienBearbeiten, 6000, 600, 3000, 2400);
    txtKategorie = new QLineEdit(this);
    txtKategorie->setObjectName(QStringLiteral("txtKategorie"));
    plat::placeTwips(txtKategorie, 6000, 3120, 3000, 315);
}
