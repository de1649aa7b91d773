#include "reports/notizen/frmListeNotizen.h"

#include "platform/database.h"
#include "platform/typedlist.h"
#include "reports/DialogZustand.h"
#include "reports/Einheitenauswahl.h"
#include "reports/frmAnzeige_WEB_Browser.h"
#include "reports/mdlDatenAnzeigen.h"
#include "reports/notizen/ListeNotizen.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFehler.h"
#include "shell/wochentage.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

using plat::placeTwips;

DialogZustand::ListeNotizen& zustand() { return gDialogZustand.frmListeNotizen; }

QComboBox* liste(QWidget* eltern, const char* name) {
    auto* c = new QComboBox(eltern);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QLabel* beschriftung(QWidget* eltern, const char* name, const QString& text) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// The gap in twips between a label and its list.
constexpr int kAbstand = 120;

// Selects a remembered position; one that the list no longer has (or -1) gives the first entry.
void waehlen(QComboBox* c, int position) { c->setCurrentIndex(position > 0 && position < c->count() ? position : 0); }

}  // namespace

frmListeNotizen::frmListeNotizen() {
    setCaption(QStringLiteral("LISTE NOTIZEN"));
    setTwipsGeometry(0, 0, 7695, 3810);
    setFixedSize(size());

    frmAuswahl = new QGroupBox(QStringLiteral("AUSWAHL"), this);
    frmAuswahl->setObjectName(QStringLiteral("frmAuswahl"));
    placeTwips(frmAuswahl, 240, 360, 7215, 1575);
    lblME_LZ_AG = beschriftung(frmAuswahl, "lblME_LZ_AG", QStringLiteral("ME/LZ/AG:"));
    // Each label stands right-aligned just before its list and may use the room up to the control left of it,
    // so that "Unterrichtseinheit" and "Klasse:" are not cut.
    lblME_LZ_AG->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmbME_LZ_AG = liste(frmAuswahl, "cmbME_LZ_AG");
    lblTag = beschriftung(frmAuswahl, "lblTag", QStringLiteral("Tag:"));
    lblTag->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmbTag = liste(frmAuswahl, "cmbTag");
    lblKlasse = beschriftung(frmAuswahl, "lblKlasse", QStringLiteral("Klasse:"));
    lblKlasse->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placeTwips(lblKlasse, 5115, 600, 6000 - kAbstand - 5115, 360);
    cmbKlasse = liste(frmAuswahl, "cmbKlasse");
    placeTwips(cmbKlasse, 6000, 600, 975, 360);
    zeilePlatzieren(0);

    cmdBeenden = new QPushButton(QStringLiteral("BEENDEN"), this);
    cmdBeenden->setObjectName(QStringLiteral("cmdBeenden"));
    placeTwips(cmdBeenden, 360, 3000, 1335, 375);
    cmdOK = new QPushButton(QStringLiteral("O K"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    placeTwips(cmdOK, 6000, 3000, 1335, 375);

    connect(cmbME_LZ_AG, &QComboBox::currentTextChanged, this, [](const QString& t) { zustand().cmbME_LZ_AG = t; });
    connect(cmbTag, &QComboBox::currentTextChanged, this, [](const QString& t) { zustand().cmbTag = t; });
    connect(cmbKlasse, &QComboBox::currentTextChanged, this, [](const QString& t) { zustand().cmbKlasse = t; });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdBeenden, &QPushButton::clicked, this, [this] { cmdBeenden_Click(); });
    // "O K" is the default button: Enter anywhere in the window presses it (in a list once its typing ended).
    plat::enterPresses(this, cmdOK);
}

void frmListeNotizen::Form_Load() { zustand() = {}; }

void frmListeNotizen::Form_Activate() {
    const bool gruppen = Tag != QLatin1String("TP");
    try {
        if (gruppen) {
            lblME_LZ_AG->setText(QStringLiteral("ME/LZ/AG"));
            cmbME_LZ_AG->clear();
            cmbME_LZ_AG->addItems({QStringLiteral("Alle"), QStringLiteral("Mensa"), QStringLiteral("Lernzeit"),
                                   QStringLiteral("Arbeitsgruppe")});
            mdlAllgemein::Klassen_Stammdaten_Einlesen();
            // The pupils' classes as a class box offers them (each once, trimmed, in capitals, none of blanks).
            cmbKlasse->clear();
            cmbKlasse->addItem(QStringLiteral("Alle"));
            for (int i = 1; i <= gAnzahlKlassenStammdaten && static_cast<size_t>(i) < gKlassenStammdaten.size(); ++i)
                cmbKlasse->addItem(gKlassenStammdaten[static_cast<size_t>(i)]);
        } else {
            lblME_LZ_AG->setText(QStringLiteral("Unterrichtseinheit"));
            mdlAllgemein::UE_Zeiten_Einlesen();
            cmbME_LZ_AG->clear();
            cmbME_LZ_AG->addItem(QStringLiteral("Alle"));
            for (int i = 1; i <= gAnzahlUE_Zeiten && static_cast<size_t>(i) < gUE_Zeiten.size(); ++i)
                cmbME_LZ_AG->addItem(gUE_Zeiten[static_cast<size_t>(i)]);
        }
    } catch (const plat::DbError& e) {
        mdlFehler::Datenbankfehler_Melden(QStringLiteral("Die Auswahllisten konnten nicht gelesen werden."), e);
    }
    cmbTag->clear();
    cmbTag->addItem(QStringLiteral("Alle"));
    cmbTag->addItems(wochentage::Codes());
    cmdOK->setDefault(true);
    cmdBeenden->setDefault(false);
    waehlen(cmbME_LZ_AG, positionen.erste);
    waehlen(cmbTag, positionen.tag);
    if (gruppen) {
        // The class chosen before, found by what it is (Klassenregel), wherever the refilled list offers it.
        waehlen(cmbKlasse,
                positionen.klasse.isEmpty() ? 0 : Einheitenauswahl::Klasse_Finden(cmbKlasse, positionen.klasse, 1));
        lblKlasse->show();
        cmbKlasse->show();
        zeilePlatzieren(0);
    } else {
        lblKlasse->hide();
        cmbKlasse->hide();
        zeilePlatzieren(400);
    }
}

void frmListeNotizen::zeilePlatzieren(int versatz) {
    constexpr int abstand = kAbstand;
    // The first list moves further right when the label's text needs it (the day list with it).
    const int noetig =
        60 + plat::toTwips(lblME_LZ_AG->fontMetrics().horizontalAdvance(lblME_LZ_AG->text()) + 2) + abstand;
    const int links = std::max(1200 + versatz, noetig);
    const int tagLinks = links + 2760;
    placeTwips(lblME_LZ_AG, 60, 600, links - abstand - 60, 360);
    placeTwips(cmbME_LZ_AG, links, 600, 1935, 360);
    placeTwips(lblTag, links + 1935 + 60, 600, tagLinks - abstand - (links + 1935 + 60), 360);
    placeTwips(cmbTag, tagLinks, 600, 1095, 360);
}

void frmListeNotizen::merken(bool mitKlasse) {
    // A typed text has no position (-1); the next activation then selects "Alle".
    positionen.erste = cmbME_LZ_AG->currentText() == cmbME_LZ_AG->itemText(cmbME_LZ_AG->currentIndex())
                           ? cmbME_LZ_AG->currentIndex()
                           : -1;
    positionen.tag = cmbTag->currentText() == cmbTag->itemText(cmbTag->currentIndex()) ? cmbTag->currentIndex() : -1;
    if (mitKlasse) {
        // The class itself ("Alle" or a typed text: none).
        const int k = cmbKlasse->currentIndex();
        positionen.klasse =
            k > 0 && cmbKlasse->currentText() == cmbKlasse->itemText(k) ? cmbKlasse->itemText(k) : QString();
    }
}

void frmListeNotizen::cmdOK_Click() {
    // A text still being typed into a list is taken first, as at the end of the typing.
    if (!plat::endTyping(this)) return;
    const bool tagesplan = Tag == QLatin1String("TP");
    const bool gezeigt = Bericht_Anzeigen([tagesplan] {
        gListenNr = tagesplan ? 42 : 41;
        mdlDatenAnzeigen::Spaltenkopf_Festlegen();
        if (tagesplan)
            ListeNotizen::Liste_WP_Notizen_Daten();
        else
            ListeNotizen::Liste_SCH_Notizen_Daten();
    });
    if (!gezeigt) return;
    merken(true);
    hide();
}

void frmListeNotizen::cmdBeenden_Click() {
    merken(true);
    hide();
}

bool frmListeNotizen::QueryUnload(int /*unloadMode*/) {
    merken(false);
    return false;
}

void frmListeNotizen::Form_Unload() { merken(false); }
