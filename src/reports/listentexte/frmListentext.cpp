#include "reports/listentexte/frmListentext.h"

#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/rtf.h"
#include "reports/Einheitenauswahl.h"
#include "reports/listentexte/mdlListentexte.h"
#include "reports/mdlDatenAnzeigen.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFehler.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>

#include <iterator>
#include <vector>

namespace {

using mdlAllgemein::Datenbank_Schliessen;
using mdlDatenAnzeigen::Verbindung;

constexpr int kBreite = 7800;      // window width in twips
constexpr int kTitelleiste = 450;  // the window heights below count the caption bar

QLabel* beschriftung(QWidget* parent, const QString& text, const QString& name, int left, int top, int width) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    plat::placeTwips(l, left, top, width, 300);
    return l;
}

QLineEdit* anzeige(QWidget* parent, const QString& name, int left, int top, int width) {
    auto* t = new QLineEdit(parent);
    t->setObjectName(name);
    t->setReadOnly(true);
    plat::placeTwips(t, left, top, width, 330);
    return t;
}

QComboBox* auswahl(QWidget* parent, const QString& name, int left, int top, int width) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    // a long name shows from its start, not scrolled to its end
    QLineEdit* feld = c->lineEdit();
    QObject::connect(feld, &QLineEdit::textChanged, feld, [feld] {
        if (!feld->isModified()) feld->setCursorPosition(0);
    });
    plat::placeTwips(c, left, top, width, 360);
    return c;
}

}  // namespace

frmListentext::frmListentext() {
    setObjectName(QStringLiteral("frmListentext"));
    setCaption(QStringLiteral("Listentexte"));
    resize(plat::twips(kBreite), plat::twips(7800 - kTitelleiste));
    QFont fett = font();
    fett.setBold(true);
    QFont normal = font();
    normal.setBold(false);

    // Unit and class letter.
    frmAuswahl[0] = new QGroupBox(this);
    plat::placeTwips(frmAuswahl[0], 240, 240, kBreite - 480, 1440);
    lblKlasse = beschriftung(frmAuswahl[0], QStringLiteral("Klasse:"), QStringLiteral("lblKlasse"), 240, 420, 900);
    cmbKlasse = auswahl(frmAuswahl[0], QStringLiteral("cmbKlasse"), 1200, 380, 1200);
    lblME_LZ = beschriftung(frmAuswahl[0], QStringLiteral("ME:"), QStringLiteral("lblME_LZ"), 240, 900, 900);
    cmbME_LZ = auswahl(frmAuswahl[0], QStringLiteral("cmbME_LZ"), 1200, 860, 3000);
    lblZeit = beschriftung(frmAuswahl[0], QStringLiteral("Zeit:"), QStringLiteral("lblZeit"), 4440, 900, 600);
    txtZeit = anzeige(frmAuswahl[0], QStringLiteral("txtZeit"), 5040, 875, 1920);
    txtZeit_K_Name = anzeige(frmAuswahl[0], QStringLiteral("txtZeit_K_Name"), 4440, 380, 2520);
    txtK_Name = anzeige(frmAuswahl[0], QStringLiteral("txtK_Name"), 4440, 380, 2520);
    txtZeit_K_Name->hide();
    txtK_Name->hide();
    connect(cmbKlasse, &QComboBox::activated, this, [this](int) { cmbKlasse_Click(); });
    connect(cmbME_LZ, &QComboBox::activated, this, [this](int) { cmbME_LZ_Click(); });

    // Work group.
    frmAuswahl[1] = new QGroupBox(QStringLiteral("ARBEITSGRUPPE"), this);
    plat::placeTwips(frmAuswahl[1], 240, 240, kBreite - 480, 1980);
    lblLangname =
        beschriftung(frmAuswahl[1], QStringLiteral("Langname:"), QStringLiteral("lblLangname"), 240, 420, 1080);
    cmbText = auswahl(frmAuswahl[1], QStringLiteral("cmbText"), 1320, 380, 4200);
    connect(cmbText, &QComboBox::activated, this, [this](int) { cmbText_Click(); });
    struct Feld {
        const char* text;
        int left, top, breite, feldBreite;
    };
    static const Feld kFelder[] = {{"Kurzname:", 240, 900, 1080, 1200},
                                   {"Tag:", 2640, 900, 480, 600},
                                   {"Zeit:", 3840, 900, 600, 1920},
                                   {"BetreuerIn:", 240, 1380, 1080, 2400},
                                   {"Ort:", 3840, 1380, 600, 1920}};
    for (size_t i = 0; i < std::size(kFelder); ++i) {
        const Feld& f = kFelder[i];
        lblText[i] = beschriftung(frmAuswahl[1], QString::fromUtf8(f.text), {}, f.left, f.top + 40, f.breite);
        txtText[i] = anzeige(frmAuswahl[1], {}, f.left + f.breite, f.top, f.feldBreite);
    }
    plat::nameArray(lblText, QStringLiteral("lblText"));
    plat::nameArray(txtText, QStringLiteral("txtText"));
    plat::nameArray(frmAuswahl, QStringLiteral("frmAuswahl"));
    for (QGroupBox* g : frmAuswahl) {
        g->setFont(fett);
        for (QWidget* w : g->findChildren<QWidget*>()) w->setFont(normal);
    }

    // The two texts.
    frmListentexte = new QGroupBox(QStringLiteral("LISTENTEXTE"), this);
    frmListentexte->setObjectName(QStringLiteral("frmListentexte"));
    frmListentexte->setFont(fett);
    plat::placeTwips(frmListentexte, 240, 1840, kBreite - 480, 4400);
    const char* kTexte[] = {"Text vorher:", "Text nachher:"};
    for (int i = 0; i < 2; ++i) {
        lblListentext[i] = beschriftung(frmListentexte, QString::fromUtf8(kTexte[i]), {}, 240, 300 + i * 2040, 2400);
        lblListentext[i]->setFont(normal);
        rtfListentext[i] = mdlListentexte::Textfeld(frmListentexte, {});
        rtfListentext[i]->setFont(normal);
        plat::placeTwips(rtfListentext[i], 240, 560 + i * 2040, kBreite - 960, 1680);
    }
    plat::nameArray(lblListentext, QStringLiteral("lblListentext"));
    plat::nameArray(rtfListentext, QStringLiteral("rtfListentext"));

    cmdBeenden = new QPushButton(QStringLiteral("BEENDEN"), this);
    cmdBeenden->setObjectName(QStringLiteral("cmdBeenden"));
    cmdBeenden->setFont(fett);
    connect(cmdBeenden, &QPushButton::clicked, this, [this] { cmdBeenden_Click(); });
    cmdOK = new QPushButton(QStringLiteral("O K"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setFont(fett);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    plat::placeTwips(cmdBeenden, 240, 6400, 1815, 500);
    plat::placeTwips(cmdOK, kBreite - 240 - 1815, 6400, 1815, 500);
}

frmListentext::~frmListentext() = default;

bool frmListentext::einheitenModus() const { return Tag == QLatin1String("Mensa") || Tag == QLatin1String("Lernzeit"); }

void frmListentext::datenbankFehler(const std::exception& e, const QString& satz) {
    Datenbank_Schliessen();
    mdlFehler::Datenbankfehler_Melden(satz, e);
}

void frmListentext::Felder_Loeschen() {
    cmbText->clear();
    cmbText->setEditText(QString());
    for (QLineEdit* t : txtText) t->clear();
    for (QTextEdit* r : rtfListentext) r->clear();
    mGelesen = {};
    texteGesetzt();
}

void frmListentext::texteGesetzt() {
    for (size_t i = 0; i < 2; ++i) mGesetzt[i] = plat::documentToRtf(rtfListentext[i]->document());
}

bool frmListentext::texteUngespeichert() const {
    for (size_t i = 0; i < 2; ++i)
        if (plat::documentToRtf(rtfListentext[i]->document()) != mGesetzt[i]) return true;
    return false;
}

void frmListentext::texteLaden(const Listentexttabelle::Stand& stand) {
    if (mTexteBehalten) {
        // Texts kept through a refused save: this list's stored texts are not shown. Where it has none, nothing
        // can be written over; else the save compares them with the texts read before and asks on any difference.
        if (stand.texte == Listentexttabelle::Textpaar{}) mGelesen = {};
        return;
    }
    mGelesen = stand.texte;
    mdlListentexte::Text_Laden(rtfListentext[0], stand.texte.vorher);
    mdlListentexte::Text_Laden(rtfListentext[1], stand.texte.nachher);
    texteGesetzt();
}

void frmListentext::Form_Activate() {
    const bool ag = Tag == QLatin1String("Arbeitsgruppe");
    if (texteUngespeichert() && Tag == mGelesenTag) {
        // Back with typing not yet saved: the units or work groups and the chosen one's details are read anew (the
        // unit editor may have changed them meanwhile); the class and the texts stay as the user left them.
        if (ag) {
            const QString name = cmbText->currentText();
            {
                const QSignalBlocker b(cmbText);
                cmbText->clear();
            }
            AGs_Einlesen(false);
            const QSignalBlocker b(cmbText);
            cmbText->setCurrentIndex(cmbText->findText(name));
            if (cmbText->currentIndex() < 0) cmbText->setEditText(name);
            AG_Anzeigen();
        } else if (einheitenModus()) {
            const QString slot = txtZeit_K_Name->text();
            const std::vector<std::int64_t> zeilen = Einheitenauswahl::Zeilen(cmbME_LZ, cmbME_LZ->currentIndex());
            Zeiten_Einlesen(false);
            const int i = Einheitenauswahl::Wiederfinden(cmbME_LZ, slot, zeilen);
            const QSignalBlocker b(cmbME_LZ);
            cmbME_LZ->setCurrentIndex(i);
            if (i < 0) {
                cmbME_LZ->setEditText(QString());
                mTexteBehalten = true;  // the unit is gone: choosing another keeps the typed texts
            }
            Einheit_Anzeigen();
        }
        return;
    }
    mGelesenTag = Tag;
    mTexteBehalten = false;
    Felder_Loeschen();
    if (!einheitenModus() && !ag) return;
    const bool mensa = Tag == QLatin1String("Mensa");
    frmAuswahl[0]->setVisible(!ag);
    frmAuswahl[1]->setVisible(ag);
    const int textTop = ag ? 2440 : 1840;
    const int knopfTop = ag ? 6950 : 6400;
    plat::placeTwips(frmListentexte, 240, textTop, kBreite - 480, 4400);
    plat::placeTwips(cmdBeenden, 240, knopfTop, 1815, 500);
    plat::placeTwips(cmdOK, kBreite - 240 - 1815, knopfTop, 1815, 500);
    resize(plat::twips(kBreite), plat::twips((ag ? 8300 : 7800) - kTitelleiste));
    if (ag) {
        AGs_Einlesen();
        return;
    }
    frmAuswahl[0]->setTitle(mensa ? QStringLiteral("MENSA") : QStringLiteral("LERNZEIT"));
    lblME_LZ->setText(mensa ? QStringLiteral("ME:") : QStringLiteral("LZ:"));
    Klassen_einlesen();
    Zeiten_Einlesen();
}

void frmListentext::Klassen_einlesen() {
    {
        const QSignalBlocker b(cmbKlasse);
        cmbKlasse->clear();
        cmbKlasse->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
        cmbKlasse->setCurrentIndex(0);
    }
    cmbKlasse_Click();
}

void frmListentext::Zeiten_Einlesen(bool waehlen) {
    const QSignalBlocker b(cmbME_LZ);
    cmbME_LZ->clear();
    try {
        Verbindung v;
        // One entry per unit (slot), so that two units sharing a long name stay apart.
        Einheitenauswahl::Anbieten(
            cmbME_LZ, Einheitenauswahl::Einheiten_Lesen(
                          Tag == QLatin1String("Mensa") ? QStringLiteral("GR1") : QStringLiteral("GR2"), true));
    } catch (const plat::DbError& e) {
        datenbankFehler(e);
        return;
    }
    if (!waehlen) return;
    if (cmbME_LZ->count() > 0) {
        cmbME_LZ->setCurrentIndex(0);
        cmbME_LZ_Click();
    } else {
        // No unit: nothing of a unit chosen in an earlier opening may stay behind for OK to save under.
        for (QLineEdit* t : {txtZeit, txtZeit_K_Name, txtK_Name}) t->clear();
    }
}

void frmListentext::cmbKlasse_Click() {
    if (!mTexteBehalten) Felder_Loeschen();
    Text_Einlesen();
}

void frmListentext::cmbME_LZ_Click() {
    if (!einheitenModus()) return;
    Einheit_Anzeigen();
    Text_Einlesen();
}

void frmListentext::Einheit_Anzeigen() {
    if (!einheitenModus()) return;
    const auto art = Tag == QLatin1String("Mensa") ? mdlListentexte::Art::Mensa : mdlListentexte::Art::Lernzeit;
    const int i = cmbME_LZ->currentIndex();
    const QString slot = i >= 0 ? cmbME_LZ->itemData(i).toString() : QString();
    try {
        Verbindung v;
        const mdlListentexte::Einheit e = mdlListentexte::Einheit_Lesen(art, cmbME_LZ->currentText(), slot);
        txtZeit->setText(e.zeit);
        txtZeit_K_Name->setText(e.zeitKName);
        txtK_Name->setText(e.kName);
    } catch (const plat::DbError& e) {
        datenbankFehler(e);
    }
}

Listentexttabelle::ME_LZ_Liste frmListentext::meLzListe() const {
    return {Tag == QLatin1String("Mensa") ? mdlListentexte::Art::Mensa : mdlListentexte::Art::Lernzeit,
            cmbKlasse->currentText(),
            txtZeit_K_Name->text(),
            txtZeit->text(),
            txtK_Name->text(),
            cmbME_LZ->currentText()};
}

Listentexttabelle::AG_Liste frmListentext::agListe() const {
    return {cmbText->currentText(),
            txtText[0]->text(),
            txtText[1]->text(),
            txtText[2]->text(),
            txtText[2]->text() + QLatin1Char(' ') + txtText[0]->text(),
            txtText[3]->text(),
            txtText[4]->text()};
}

void frmListentext::Text_Einlesen() {
    if (!einheitenModus()) return;
    try {
        Verbindung v;
        texteLaden(Listentexttabelle::Lesen(meLzListe()));
    } catch (const plat::DbError& e) {
        datenbankFehler(e);
    }
}

void frmListentext::AGs_Einlesen(bool waehlen) {
    try {
        Verbindung v;
        const plat::Recordset rs = gConn.query(QStringLiteral("SELECT L_Name FROM GR3 ORDER BY L_Name, ID"));
        const QSignalBlocker b(cmbText);
        for (int r = 0; r < rs.count(); ++r) cmbText->addItem(rs.at(r, 0).toString());
    } catch (const plat::DbError& e) {
        datenbankFehler(e);
        return;
    }
    if (waehlen && cmbText->count() > 0) {
        {
            const QSignalBlocker b(cmbText);
            cmbText->setCurrentIndex(0);
        }
        cmbText_Click();
    }
}

void frmListentext::AG_Anzeigen() {
    for (QLineEdit* t : txtText) t->clear();
    try {
        Verbindung v;
        const plat::Recordset rs = gConn.query(
            QStringLiteral("SELECT K_Name, Tag, Zeit, Betreuer, Ort FROM GR3 WHERE L_Name = ? ORDER BY ID LIMIT 1"),
            {cmbText->currentText()});
        if (!rs.empty())
            for (int i = 0; i < 5; ++i) txtText[static_cast<size_t>(i)]->setText(rs.at(0, i).toString());
    } catch (const plat::DbError& e) {
        datenbankFehler(e);
    }
}

void frmListentext::cmbText_Click() {
    if (Tag != QLatin1String("Arbeitsgruppe")) return;
    if (!mTexteBehalten)
        for (QTextEdit* r : rtfListentext) r->clear();
    AG_Anzeigen();
    try {
        Verbindung v;
        texteLaden(Listentexttabelle::Lesen(agListe()));
    } catch (const plat::DbError& e) {
        datenbankFehler(e);
    }
}

void frmListentext::Liste_Neu_Einlesen() {
    mTexteBehalten = true;
    if (einheitenModus()) {
        Zeiten_Einlesen(false);
        const QSignalBlocker b(cmbME_LZ);
        cmbME_LZ->setCurrentIndex(-1);
        cmbME_LZ->setEditText(QString());
        for (QLineEdit* t : {txtZeit, txtZeit_K_Name, txtK_Name}) t->clear();
    } else {
        {
            const QSignalBlocker b(cmbText);
            cmbText->clear();
        }
        AGs_Einlesen(false);
        const QSignalBlocker b(cmbText);
        cmbText->setCurrentIndex(-1);
        cmbText->setEditText(QString());
        for (QLineEdit* t : txtText) t->clear();
    }
}

bool frmListentext::keineAuswahl() {
    QString satz;
    if (einheitenModus() && txtZeit_K_Name->text().isEmpty()) {
        if (cmbME_LZ->count() > 0)
            satz = QStringLiteral("Bitte wählen Sie eine Einheit aus der Liste aus!");
        else if (Tag == QLatin1String("Mensa"))
            satz = QStringLiteral("Es ist keine Mensa-Einheit angelegt!");
        else
            satz = QStringLiteral("Es ist keine Lernzeit angelegt!");
    } else if (Tag == QLatin1String("Arbeitsgruppe") && cmbText->findText(cmbText->currentText()) < 0) {
        satz = cmbText->count() > 0 ? QStringLiteral("Bitte wählen Sie eine Arbeitsgruppe aus der Liste aus!")
                                    : QStringLiteral("Es ist keine Arbeitsgruppe angelegt!");
    }
    if (satz.isEmpty()) return false;
    plat::MsgBox(satz, plat::mb::Exclamation);
    return true;
}

void frmListentext::cmdOK_Click() {
    if (keineAuswahl()) return;
    const bool ag = !einheitenModus();
    if (ag && Tag != QLatin1String("Arbeitsgruppe")) return;
    const bool geaendert = texteUngespeichert();
    const Listentexttabelle::Textpaar texte{mdlListentexte::Text_Vorbereiten(rtfListentext[0]),
                                            mdlListentexte::Text_Vorbereiten(rtfListentext[1])};
    Listentexttabelle::Speicherung s;
    try {
        Verbindung v;
        if (ag)
            s = geaendert ? Listentexttabelle::Speichern(agListe(), texte, mGelesen)
                          : Listentexttabelle::Nichts_Zu_Speichern(agListe());
        else
            s = geaendert ? Listentexttabelle::Speichern(meLzListe(), texte, mGelesen)
                          : Listentexttabelle::Nichts_Zu_Speichern(meLzListe());
    } catch (const plat::DbError& e) {
        // The window stays open with the texts as typed.
        datenbankFehler(e, QStringLiteral("Die Listentexte wurden nicht gespeichert."));
        return;
    }
    switch (s.ergebnis) {
    case Listentexttabelle::Gespeichert::EinheitFehlt:
        plat::MsgBox(mdlListentexte::Meldung_Einheit_Veraendert(
                         ag ? mdlListentexte::Art::Arbeitsgruppe : mdlListentexte::Art::Mensa,
                         ag ? cmbText->currentText() : txtZeit_K_Name->text()),
                     plat::mb::Exclamation);
        Liste_Neu_Einlesen();
        return;
    case Listentexttabelle::Gespeichert::AnderswoGeaendert:
        // Both stay: the other workstation's texts in the table, the office's in the boxes; the next OK stores these.
        mGelesen = s.jetzt.texte;
        plat::MsgBox(mdlListentexte::Meldung_Anderswo_Geaendert(
                         ag ? QStringLiteral("„%1“").arg(cmbText->currentText())
                            : QStringLiteral("„%1“ (%2), Klasse %3")
                                  .arg(cmbME_LZ->currentText(), txtZeit_K_Name->text(), cmbKlasse->currentText()),
                         mGelesen, !mTexteBehalten),
                     plat::mb::Exclamation);
        return;
    case Listentexttabelle::Gespeichert::Neu:
    case Listentexttabelle::Gespeichert::Geaendert:
        mGelesen = s.jetzt.texte;
        texteGesetzt();
        break;
    case Listentexttabelle::Gespeichert::Unveraendert: break;
    }
    mTexteBehalten = false;
    hide();
}

void frmListentext::cmdBeenden_Click() { hide(); }

bool frmListentext::QueryUnload(int unloadMode) {
    return unloadMode == 0 && !mdlAllgemein::Fenster_Eingaben_Verwerfen(this);
}
