/*
 * The pupil-list dialog. Its constructor builds the output, filter, sorting and print-format
 * frames, placed in twips, and each change of a control copies the whole dialog into
 * gDialogZustand.frmDialog, which the column set-up and the list builders read. Form_Activate
 * takes gListenNr as the dialog's code when it names one of its lists, lays the window out for
 * that code and reads the contact categories and optional pupil fields from the settings.
 * cmdOK_Click ends any pending typing and writes the state. It then hands Bericht_Anzeigen a step
 * that sets gListenNr, clears the fee totals, sets up the columns and runs the builder for the
 * code.
 */
#include "reports/schueler/frmDialog.h"

#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/typedlist.h"
#include "reports/DialogZustand.h"
#include "reports/frmAnzeige_WEB_Browser.h"
#include "reports/mdlDatenAnzeigen.h"
#include "reports/schueler/Schuelerlisten.h"
#include "settings/mdlEinstellungen.h"
#include "shell/Klassenregel.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFehler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int kHoehe = 7185;         // client height in twips; never changed
constexpr int kBreite = 8475;        // the lists with output frame
constexpr int kBreiteSchmal = 5000;  // the name list

// First entry of every filter box; fuellen puts it at index 0 and selects it.
const QString kAlles = QStringLiteral("Alles auswählen");

// Editable box with NoInsert: typed text is not added as an item, so currentText can be a text
// that is not in the list.
QComboBox* auswahl(QWidget* parent, const QString& name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QGroupBox* rahmen(QWidget* parent, const char* name, const QString& titel, int l, int t, int w, int h) {
    auto* g = new QGroupBox(titel, parent);
    g->setObjectName(QString::fromLatin1(name));
    QFont f = g->font();
    f.setBold(true);
    g->setFont(f);
    plat::placeTwips(g, l, t, w, h);
    return g;
}

// Controls inside a frame keep the normal font.
template <class W> W* normal(W* w) {
    QFont f = w->font();
    f.setBold(false);
    w->setFont(f);
    return w;
}

QCheckBox* ankreuz(QWidget* parent, const char* name, const QString& text, int t, int w, int h) {
    auto* c = normal(new QCheckBox(text, parent));
    c->setObjectName(QString::fromLatin1(name));
    // Each check box sits 240 twips from the frame's left edge; only its top and size vary.
    plat::placeTwips(c, 240, t, w, h);
    return c;
}

QRadioButton* option(QWidget* parent, const QString& name, const QString& text, int l, int t, int w, int h) {
    auto* o = normal(new QRadioButton(text, parent));
    o->setObjectName(name);
    plat::placeTwips(o, l, t, w, h);
    return o;
}

// Entries 1..anzahl of a program-wide list.
QStringList eintraege(const std::vector<QString>& liste, int anzahl) {
    QStringList l;
    // Index 0 of the list is skipped and the loop is bounded by both anzahl and the vector size:
    // anzahl 5 over a vector of size 4 yields entries 1..3.
    for (int i = 1; i <= anzahl && static_cast<size_t>(i) < liste.size(); ++i) l << liste[static_cast<size_t>(i)];
    return l;
}

void fuellen(QComboBox* c, const QStringList& eintraege) {
    c->clear();
    c->addItem(kAlles);
    c->addItems(eintraege);
    c->setCurrentIndex(0);
    // Cursor at 0, so a narrow box shows the start of "Alles auswählen" rather than its end.
    if (c->lineEdit()) c->lineEdit()->setCursorPosition(0);
}

}  // namespace

frmDialog::frmDialog() {
    setObjectName(QStringLiteral("frmDialog"));
    setCaption(QStringLiteral("Velmora"));
    // Width 8235 is only the starting size; layoutFuerCode resizes the window for codes 111, 115
    // and 101.
    resize(plat::twips(8235), plat::twips(kHoehe));

    frmAusgabeMit = rahmen(this, "frmAusgabeMit", QStringLiteral("AUSGABE"), 600, 360, 3255, 5535);
    chkKontakteNeu = ankreuz(frmAusgabeMit, "chkKontakteNeu", QStringLiteral("Kontakte"), 480, 2535, 255);
    for (int i = 0; i < 3; ++i) {
        // The three contact boxes are stacked at tops 840, 1320 and 1800.
        cmbKontakte[i] = normal(auswahl(frmAusgabeMit, plat::arrayName(QStringLiteral("cmbKontakte"), i)));
        plat::placeTwips(cmbKontakte[i], 240, 840 + 480 * i, 2535, 360);
    }
    chkGebDatum = ankreuz(frmAusgabeMit, "chkGebDatum", QStringLiteral("Geburtsdatum"), 2400, 2775, 255);
    chkKlasse = ankreuz(frmAusgabeMit, "chkKlasse", QStringLiteral("Klasse"), 2880, 2055, 255);
    chkBeitraege = ankreuz(frmAusgabeMit, "chkBeitraege", QStringLiteral("Beiträge"), 3240, 2775, 375);
    chkSchwimmer = ankreuz(frmAusgabeMit, "chkSchwimmer", QStringLiteral("Schwimmer"), 3720, 2895, 255);
    chkBaustein = ankreuz(frmAusgabeMit, "chkBaustein", QStringLiteral("Baustein"), 4200, 2895, 255);
    chkKennung = ankreuz(frmAusgabeMit, "chkKennung", QStringLiteral("Kennung"), 4560, 1335, 375);
    // Hidden until Form_Activate shows it.
    chkKennung->hide();

    frmFiltern = rahmen(this, "frmFiltern", QStringLiteral("FILTERN"), 4200, 360, 3735, 2055);
    const QString filterTexte[] = {QStringLiteral("Klasse:"), QStringLiteral("Schulstufe:"),
                                   QStringLiteral("Klassen-NR:")};
    for (int i = 0; i < 3; ++i) {
        optFiltern[i] = option(frmFiltern, plat::arrayName(QStringLiteral("optFiltern"), i), filterTexte[i], 120,
                               480 + 480 * i, 1425, 375);
        cmbFiltern[i] = normal(auswahl(frmFiltern, plat::arrayName(QStringLiteral("cmbFiltern"), i)));
        // Wide enough for "Alles auswählen" whole.
        plat::placeTwips(cmbFiltern[i], 1560, 480 + 480 * i, 2055, 360);
    }
    optFiltern[0]->setChecked(true);

    frmSortierung = rahmen(this, "frmSortierung", QStringLiteral("SORTIERUNG"), 4200, 2520, 3735, 1575);
    optEbene[0] = option(frmSortierung, plat::arrayName(QStringLiteral("optEbene"), 0), QStringLiteral("1 Ebene"), 240,
                         380, 1335, 255);
    optEbene[1] = option(frmSortierung, plat::arrayName(QStringLiteral("optEbene"), 1), QStringLiteral("2 Ebenen"),
                         1800, 380, 1215, 255);
    optEbene[0]->setChecked(true);
    const int ebeneTop[] = {720, 1080};
    // The label tops and box tops differ so that each label lines up with its taller box.
    const int sortTop[] = {680, 1100};
    for (int i = 0; i < 2; ++i) {
        lblSortierung[i] = normal(new QLabel(QStringLiteral("%1. Ebene").arg(i + 1), frmSortierung));
        lblSortierung[i]->setObjectName(plat::arrayName(QStringLiteral("lblSortierung"), i));
        plat::placeTwips(lblSortierung[i], 240, ebeneTop[i], 855, 255);
        cmbSortieren[i] = normal(auswahl(frmSortierung, plat::arrayName(QStringLiteral("cmbSortieren"), i)));
        plat::placeTwips(cmbSortieren[i], 1800, sortTop[i], 1575, 360);
    }
    // The second sort level stays hidden until "2 Ebenen" is chosen.
    lblSortierung[1]->hide();
    cmbSortieren[1]->hide();

    frmDrucker = rahmen(this, "frmDrucker", QStringLiteral("DRUCK - FORMAT"), 4200, 4320, 3735, 855);
    // Only indices 1 (portrait) and 2 (landscape) exist; zustandSchreiben stores 1, 2, or 0 when
    // neither is checked.
    optFormat[1] =
        option(frmDrucker, plat::arrayName(QStringLiteral("optFormat"), 1), QStringLiteral("HOCH"), 360, 360, 855, 255);
    optFormat[2] = option(frmDrucker, plat::arrayName(QStringLiteral("optFormat"), 2), QStringLiteral("QUER"), 1440,
                          360, 975, 255);
    optFormat[1]->setChecked(true);

    QFont fett = font();
    fett.setBold(true);
    cmdBeenden = new QPushButton(QStringLiteral("BEENDEN"), this);
    cmdBeenden->setObjectName(QStringLiteral("cmdBeenden"));
    cmdBeenden->setFont(fett);
    cmdOK = new QPushButton(QStringLiteral("O K"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setFont(fett);
    knoepfePlatzieren(8235);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdBeenden, &QPushButton::clicked, this, [this] { cmdBeenden_Click(); });
    // "O K" is the default button: Enter anywhere in the window presses it (in a list once its typing ended).
    plat::enterPresses(this, cmdOK);
    connect(chkKontakteNeu, &QCheckBox::toggled, this, [this] { chkKontakteNeu_Click(); });
    // toggled fires for the button turned off as well as the one turned on; only the one turned on
    // acts.
    for (int i = 0; i < 2; ++i)
        connect(optEbene[i], &QRadioButton::toggled, this, [this, i](bool an) {
            if (an) optEbene_Click(i);
        });
    for (int i = 0; i < 3; ++i)
        connect(optFiltern[i], &QRadioButton::toggled, this, [this, i](bool an) {
            if (an) optFiltern_Click(i);
        });

    // Every change of a control goes into the dialog state at once.
    for (QCheckBox* c : {chkKontakteNeu, chkGebDatum, chkKlasse, chkBeitraege, chkSchwimmer, chkBaustein, chkKennung})
        connect(c, &QCheckBox::toggled, this, [this] { zustandSchreiben(); });
    for (QRadioButton* o :
         {optFiltern[0], optFiltern[1], optFiltern[2], optEbene[0], optEbene[1], optFormat[1], optFormat[2]})
        connect(o, &QRadioButton::toggled, this, [this] { zustandSchreiben(); });
    // For an editable box, currentTextChanged also fires on each typed character, so the state
    // follows typing as it happens.
    for (QComboBox* c : {cmbKontakte[0], cmbKontakte[1], cmbKontakte[2], cmbFiltern[0], cmbFiltern[1], cmbFiltern[2],
                         cmbSortieren[0], cmbSortieren[1]})
        connect(c, &QComboBox::currentTextChanged, this, [this] { zustandSchreiben(); });
}

void frmDialog::Form_Load() {
    // Clearing first and then writing makes the state match the controls as the constructor left
    // them.
    gDialogZustand.frmDialog = {};
    zustandSchreiben();
}

void frmDialog::Form_Unload() {
    // The next use finds the dialog as loaded anew: portrait, nothing ticked.
    gDialogZustand.frmDialog = {};
}

void frmDialog::zustandSchreiben() {
    DialogZustand::Dialog& z = gDialogZustand.frmDialog;
    z.optFormat = optFormat[1]->isChecked() ? 1 : optFormat[2]->isChecked() ? 2 : 0;
    z.chkGebDatum = chkGebDatum->isChecked();
    z.chkKlasse = chkKlasse->isChecked();
    z.chkKontakteNeu = chkKontakteNeu->isChecked();
    z.chkSchwimmer = chkSchwimmer->isChecked();
    z.chkKennung = chkKennung->isChecked();
    z.chkBaustein = chkBaustein->isChecked();
    z.chkBeitraege = chkBeitraege->isChecked();
    for (size_t i = 0; i < 3; ++i) z.cmbKontakte[i] = cmbKontakte[i]->currentText();
    for (size_t i = 0; i < 2; ++i) z.cmbSortieren[i] = cmbSortieren[i]->currentText();
    z.optEbene = optEbene[1]->isChecked() ? 1 : 0;
    // The last chosen option counts; none chosen counts as the first.
    z.optFiltern = optFiltern[2]->isChecked() ? 2 : optFiltern[1]->isChecked() ? 1 : 0;
    for (size_t i = 0; i < 3; ++i) z.cmbFiltern[i] = cmbFiltern[i]->currentText();
}

// BEENDEN stays at left 600. O K is placed by width: 8475 gives min(6120, 6120) = 6120, and 5000
// gives 2645. The max keeps it at 2520 or more, 105 twips right of BEENDEN's right edge.
void frmDialog::knoepfePlatzieren(int breiteTwips) {
    plat::placeTwips(cmdBeenden, 600, 6480, 1815, 500);
    // Right edge of "O K" 540 twips inside the window, at most at its design place.
    const int links = std::min(6120, breiteTwips - 540 - 1815);
    plat::placeTwips(cmdOK, std::max(links, 600 + 1815 + 105), 6480, 1815, 500);
}

// Only codes 115, 111 and 101 change the layout; for any other code the window keeps its last
// layout.
void frmDialog::layoutFuerCode() {
    const int code = mListenNr;
    if (code == 115 || code == 111) {
        setCaption(QStringLiteral("Liste Stammdaten"));
        // The classes as every class box offers them: each once, trimmed, in capitals, none of blanks only.
        fuellen(cmbFiltern[0], Klassenregel::Bilden(eintraege(gKlassen, gAnzahlKlassen)));
        fuellen(cmbFiltern[1], eintraege(gSchulstufen, gAnzahlSchulstufen));
        fuellen(cmbFiltern[2], eintraege(gKlassenNR, gAnzahlKlassenNR));
        optFiltern[0]->setChecked(true);
        // Called directly because setChecked emits toggled only on a change; if filter 0 was
        // already checked, the boxes' enabled states would otherwise stay as they were.
        optFiltern_Click(0);
        // The sort boxes are refilled from the Geburtsdatum and Klasse ticks as they stand now.
        SortierKriterien();
        lblSortierung[1]->hide();
        cmbSortieren[1]->hide();
        optEbene[0]->setChecked(true);
        frmFiltern->show();
        // The frames are put back in their wide places, because code 111 moved them.
        plat::placeTwips(frmFiltern, 4200, 360, 3735, 2055);
        plat::placeTwips(frmSortierung, 4200, 2520, 3735, 1575);
        plat::placeTwips(frmDrucker, 4200, 4320, 3735, 855);
        frmAusgabeMit->show();
        frmSortierung->show();
        int breite = kBreite;
        // The name list: no output or sorting frames, and a narrow window.
        if (code == 111) {
            frmAusgabeMit->hide();
            frmSortierung->hide();
            plat::placeTwips(frmFiltern, 600, 360, 3735, 2055);
            // The orientation stays within reach in the narrow window, below the filter.
            plat::placeTwips(frmDrucker, 600, 2640, 3735, 855);
            breite = kBreiteSchmal;
        }
        resize(plat::twips(breite), plat::twips(kHoehe));
        knoepfePlatzieren(breite);
    } else if (code == 101) {
        frmFiltern->hide();
        frmAusgabeMit->show();
        frmSortierung->show();
        plat::placeTwips(frmSortierung, 4200, 360, 3735, 1575);
        plat::placeTwips(frmDrucker, 4200, 4320, 3735, 855);
        SortierKriterien();
        lblSortierung[1]->hide();
        cmbSortieren[1]->hide();
        optEbene[0]->setChecked(true);
        resize(plat::twips(kBreite), plat::twips(kHoehe));
        knoepfePlatzieren(kBreite);
    }
}

void frmDialog::einstellungenLesen() {
    // Each contact box starts with an empty entry, so no contact can be chosen.
    for (QComboBox* c : cmbKontakte) {
        c->clear();
        c->addItem(QString());
    }
    mdlEinstellungen::SchuelerZusatz zusatz;
    try {
        mdlAllgemein::Datenbank_Oeffnen();
        zusatz = mdlEinstellungen::SchuelerZusatz_Lesen();
        const QStringList kategorien = mdlEinstellungen::Kategorien_Lesen();
        mdlAllgemein::Datenbank_Schliessen();
        for (QComboBox* c : cmbKontakte) c->addItems(kategorien);
    } catch (const plat::DbError& e) {
        mdlAllgemein::Datenbank_Schliessen();
        mdlFehler::Datenbankfehler_Melden(QStringLiteral("Die Einstellungen konnten nicht gelesen werden."), e,
                                          plat::mb::Exclamation);
    }
    // Index -1 selects no entry, which leaves the editable text empty.
    for (QComboBox* c : cmbKontakte) c->setCurrentIndex(-1);

    // The optional pupil fields: a field not in use leaves its box disabled and unticked.
    const std::pair<QCheckBox*, bool> felder[] = {
        {chkSchwimmer, zusatz.schwimmer}, {chkBaustein, zusatz.baustein}, {chkKennung, zusatz.kennung}};
    for (const auto& [box, an] : felder) {
        // Unticked before being disabled, so a field not in use never counts as ticked in the
        // state.
        if (!an) box->setChecked(false);
        box->setEnabled(an);
    }
}

// The codes of the lists this dialog builds (see cmdOK_Click).
static bool dialogListe(int code) { return code == 1 || code == 101 || (code >= 111 && code <= 115); }

void frmDialog::Form_Activate() {
    // For any other code, the dialog keeps the code of its last activation.
    if (dialogListe(gListenNr)) mListenNr = gListenNr;
    layoutFuerCode();
    chkKennung->show();
    // The name list and the new-pupil list start with every output box unticked.
    if (mListenNr == 111 || mListenNr == 113) Ausgaben_Abwaehlen();
    einstellungenLesen();
    // Called directly as well, since ticking a box that is already ticked emits nothing and the
    // contact boxes would keep their enabled state.
    chkKontakteNeu->setChecked(true);
    chkKontakteNeu_Click();
    cmdOK->setDefault(true);
    cmdBeenden->setDefault(false);
    // A final write so that the state reflects everything activation changed.
    zustandSchreiben();
}

// Both sort boxes get the same entries, with Geburtsdatum and Klasse only when ticked at the
// moment of the call. The second box preselects Vorname.
void frmDialog::SortierKriterien() {
    for (QComboBox* c : cmbSortieren) {
        c->clear();
        c->addItem(QStringLiteral("Nachname"));
        c->addItem(QStringLiteral("Vorname"));
        if (chkGebDatum->isChecked()) c->addItem(QStringLiteral("Geburtsdatum"));
        if (chkKlasse->isChecked()) c->addItem(QStringLiteral("Klasse"));
    }
    cmbSortieren[0]->setCurrentIndex(0);
    cmbSortieren[1]->setCurrentIndex(1);
}

// The contact choice is left as it is. The explicit write covers the case where no box was ticked,
// so no toggled signal fired.
void frmDialog::Ausgaben_Abwaehlen() {
    for (QCheckBox* c : {chkGebDatum, chkKlasse, chkBeitraege, chkSchwimmer, chkBaustein, chkKennung})
        c->setChecked(false);
    zustandSchreiben();
}

void frmDialog::chkKontakteNeu_Click() {
    const bool an = chkKontakteNeu->isChecked();
    for (QComboBox* c : cmbKontakte) c->setEnabled(an);
}

void frmDialog::optEbene_Click(int index) {
    // Each branch also checks the button's state, so a call for a button that is not checked
    // changes nothing.
    if (index == 0 && optEbene[0]->isChecked()) {
        lblSortierung[1]->hide();
        cmbSortieren[1]->hide();
    } else if (index == 1 && optEbene[1]->isChecked()) {
        lblSortierung[1]->show();
        cmbSortieren[1]->show();
    }
}

void frmDialog::optFiltern_Click(int index) {
    // Only the chosen filter's box can be used; the others are disabled.
    for (int i = 0; i < 3; ++i) cmbFiltern[i]->setEnabled(i == index);
}

// The window is only hidden, so its controls and state remain for the next showing; Form_Unload is
// what clears the state.
void frmDialog::cmdBeenden_Click() { hide(); }

void frmDialog::cmdOK_Click() {
    // A text still being typed into a list is taken first, as at the end of the typing: the click comes before the
    // end that the focus change brings.
    if (!plat::endTyping(this)) return;
    // Written before the build so that the column set-up and the builder read the final texts.
    zustandSchreiben();
    // The code is taken by value when the button is pressed, so the step passed to
    // Bericht_Anzeigen uses this code even if mListenNr changes later.
    const int code = mListenNr;
    Bericht_Anzeigen([code] {
        // Code 0 leaves gListenNr as it was.
        if (code != 0) gListenNr = code;
        // The builders add to the totals, so they start at zero on every build.
        Schuelerlisten::gBeitragSummen.fill(0);
        // The columns are set up before the builder runs, from the same gListenNr and dialog
        // state.
        mdlDatenAnzeigen::Spaltenkopf_Festlegen();
        switch (code) {
        case 1:
        case 111:
        case 112:
        case 115: Schuelerlisten::Liste_Stammdaten_Daten(); break;
        case 101: Schuelerlisten::Liste_Schulanfaenger_Daten(); break;
        // The plain lists, when the dialog stayed open behind them: built anew for the boxes it shows.
        case 113: Schuelerlisten::Liste_NeueSchueler_Daten(); break;
        case 114: Schuelerlisten::Liste_NichtOG_Schueler_Daten(); break;
        // Any other code builds no rows.
        default: break;
        }
    });
}
