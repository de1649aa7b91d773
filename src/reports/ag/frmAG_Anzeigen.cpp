#include "reports/ag/frmAG_Anzeigen.h"

#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/rtf.h"
#include "platform/typedlist.h"
#include "platform/valuetext.h"
#include "reports/DialogZustand.h"
#include "reports/Einheitenauswahl.h"
#include "reports/ag/ListeAG.h"
#include "reports/frmAnzeige_WEB_Browser.h"
#include "reports/listentexte/mdlListentexte.h"
#include "reports/mdlDatenAnzeigen.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFehler.h"
#include "shell/wochentage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <cstdint>
#include <exception>

namespace {

using plat::placeTwips;

// Other texts stored for the group than the window read: nothing was written.
bool abgelehnt(Listentexttabelle::Gespeichert g) {
    return g == Listentexttabelle::Gespeichert::AnderswoGeaendert ||
           g == Listentexttabelle::Gespeichert::BereitsGespeichert;
}

DialogZustand::AG_Anzeigen& zustand() { return gDialogZustand.frmAG_Anzeigen; }

// Opens the connection for one action and closes it on every way out.
struct Verbindung {
    Verbindung() { mdlAllgemein::Datenbank_Oeffnen(); }
    ~Verbindung() { mdlAllgemein::Datenbank_Schliessen(); }
    Verbindung(const Verbindung&) = delete;
    Verbindung& operator=(const Verbindung&) = delete;
};

const QStringList& sortierungen() {
    static const QStringList s{QStringLiteral("Nachname"), QStringLiteral("Vorname"), QStringLiteral("Klasse"),
                               QStringLiteral("Schulstufe")};
    return s;
}

template <class T> T* neu(QWidget* eltern, const QString& name) {
    auto* w = new T(eltern);
    w->setObjectName(name);
    return w;
}

QLabel* beschriftung(QWidget* eltern, const char* name, const QString& text, int l, int t, int b, int h) {
    auto* l1 = new QLabel(text, eltern);
    l1->setObjectName(QString::fromLatin1(name));
    placeTwips(l1, l, t, b, h);
    return l1;
}

QGroupBox* rahmen(QWidget* eltern, const char* name, const QString& titel, int l, int t, int b, int h) {
    auto* g = new QGroupBox(titel, eltern);
    g->setObjectName(QString::fromLatin1(name));
    placeTwips(g, l, t, b, h);
    return g;
}

}  // namespace

frmAG_Anzeigen::frmAG_Anzeigen() {
    setCaption(QStringLiteral("LISTE ARBEITSGRUPPE"));
    setTwipsGeometry(0, 0, 12240, 8520);
    setFixedSize(size());
    layoutBauen();

    // Every value the list reads is mirrored into the dialog state as it changes.
    connect(cmbAG, &QComboBox::currentTextChanged, this, [](const QString& t) { zustand().cmbAG = t; });
    const std::pair<QLineEdit*, QString DialogZustand::AG_Anzeigen::*> felder[] = {
        {txtTag, &DialogZustand::AG_Anzeigen::txtTag},
        {txtZeit, &DialogZustand::AG_Anzeigen::txtZeit},
        {txtBetreuer, &DialogZustand::AG_Anzeigen::txtBetreuer},
        {txtOrt, &DialogZustand::AG_Anzeigen::txtOrt}};
    for (const auto& [feld, ziel] : felder)
        connect(feld, &QLineEdit::textChanged, this, [ziel](const QString& t) { zustand().*ziel = t; });
    for (size_t k = 0; k < 6; ++k)
        connect(txtDatum[k], &QLineEdit::textChanged, this, [k](const QString& t) { zustand().txtDatum[k] = t; });
    connect(cmbSortierung, &QComboBox::currentTextChanged, this, [](const QString& t) { zustand().cmbSortierung = t; });
    connect(rtfVorher, &QTextEdit::textChanged, this,
            [this] { zustand().rtfVorher = plat::documentToRtf(rtfVorher->document()); });
    connect(rtfNachher, &QTextEdit::textChanged, this,
            [this] { zustand().rtfNachher = plat::documentToRtf(rtfNachher->document()); });

    connect(cmbAG, &QComboBox::activated, this, [this](int) { cmbAG_Click(); });
    Einheitenauswahl::Getippt_Verfolgen(cmbAG, [this] { return agGetippt(); });
    connect(chkMO1WO, &QCheckBox::clicked, this, [this] { chkMO1WO_Click(); });
    connect(cmdOK_MO1WO, &QPushButton::clicked, this, [this] { cmdOK_MO1WO_Click(); });
    connect(cmbSortierung, &QComboBox::activated, this, [this](int) { cmbSortierung_Click(); });
    for (int k = 0; k < 6; ++k) {
        connect(imgAuswahlAlle[static_cast<size_t>(k)], &QToolButton::clicked, this,
                [this, k] { imgAuswahlAlle_Click(k); });
        connect(imgAuswahlKeine[static_cast<size_t>(k)], &QToolButton::clicked, this,
                [this, k] { imgAuswahlKeine_Click(k); });
    }
    for (int k = 0; k < 5; ++k)
        connect(imgAuswahlToRight[static_cast<size_t>(k)], &QToolButton::clicked, this,
                [this, k] { imgAuswahlToRight_Click(k); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdBeenden, &QPushButton::clicked, this, [this] { cmdBeenden_Click(); });
}

void frmAG_Anzeigen::layoutBauen() {
    // Top left: the work group and, below it, the sort order.
    frmAuswahl = rahmen(this, "frmAuswahl", QStringLiteral("AUSWAHL ARBEITSGRUPPE"), 120, 120, 6000, 2520);
    lblAG = beschriftung(frmAuswahl, "lblAG", QStringLiteral("AG:"), 240, 420, 1080, 255);
    cmbAG = neu<QComboBox>(frmAuswahl, QStringLiteral("cmbAG"));
    cmbAG->setEditable(true);
    cmbAG->setInsertPolicy(QComboBox::NoInsert);
    // a long name shows from its start, not scrolled to its end
    QLineEdit* feld = cmbAG->lineEdit();
    QObject::connect(feld, &QLineEdit::textChanged, feld, [feld] {
        if (!feld->isModified()) feld->setCursorPosition(0);
    });
    placeTwips(cmbAG, 1320, 360, 4440, 345);
    struct Feld {
        QLabel** label;
        const char* labelName;
        const char* text;
        QLineEdit** feld;
        const char* name;
        int l, t, b;
    };
    const Feld felder[] = {
        {&lblTag, "lblTag", "Tag:", &txtTag, "txtTag", 1320, 840, 1200},
        {&lblZeit, "lblZeit", "Zeit:", &txtZeit, "txtZeit", 3360, 840, 2400},
        {&lblBetreuer, "lblBetreuer", "Betreuung:", &txtBetreuer, "txtBetreuer", 1320, 1320, 4440},
        {&lblOrt, "lblOrt", "Ort:", &txtOrt, "txtOrt", 1320, 1800, 4440},
    };
    for (const Feld& f : felder) {
        const int labelLinks = f.l == 3360 ? 2760 : 240;
        *f.label = beschriftung(frmAuswahl, f.labelName, QString::fromUtf8(f.text), labelLinks, f.t + 60,
                                f.l - labelLinks - 60, 255);
        *f.feld = neu<QLineEdit>(frmAuswahl, QString::fromLatin1(f.name));
        (*f.feld)->setEnabled(false);
        placeTwips(*f.feld, f.l, f.t, f.b, 315);
    }
    txtK_Name = neu<QLineEdit>(frmAuswahl, QStringLiteral("txtK_Name"));
    txtK_Name->hide();
    txtZeit_K_Name = neu<QLineEdit>(frmAuswahl, QStringLiteral("txtZeit_K_Name"));
    txtZeit_K_Name->hide();

    frmSortierung = rahmen(this, "frmSortierung", QStringLiteral("SORTIERUNG"), 120, 2760, 6000, 840);
    lblSortierung = beschriftung(frmSortierung, "lblSortierung", QStringLiteral("Nach:"), 240, 420, 1080, 255);
    cmbSortierung = neu<QComboBox>(frmSortierung, QStringLiteral("cmbSortierung"));
    cmbSortierung->setEditable(true);
    cmbSortierung->setInsertPolicy(QComboBox::NoInsert);
    placeTwips(cmbSortierung, 1320, 360, 2400, 345);

    // Top right: the texts before and after the table.
    frmAnmerkung = rahmen(this, "frmAnmerkung", QStringLiteral("ANMERKUNGEN"), 6240, 120, 5880, 3480);
    lblVorher = beschriftung(frmAnmerkung, "lblVorher", QStringLiteral("Text vor Tabelle:"), 240, 300, 3000, 255);
    rtfVorher = mdlListentexte::Textfeld(frmAnmerkung, QStringLiteral("rtfVorher"));
    placeTwips(rtfVorher, 240, 580, 5400, 1200);
    lblNachher = beschriftung(frmAnmerkung, "lblNachher", QStringLiteral("Text nach Tabelle:"), 240, 1900, 3000, 255);
    rtfNachher = mdlListentexte::Textfeld(frmAnmerkung, QStringLiteral("rtfNachher"));
    placeTwips(rtfNachher, 240, 2180, 5400, 1200);

    // Across the width: the band of the attendance dates, the Monday frame at its left.
    frmAnwesenheit = neu<QFrame>(this, QStringLiteral("frmAnwesenheit"));
    frmAnwesenheit->setFrameShape(QFrame::StyledPanel);
    placeTwips(frmAnwesenheit, 120, 3720, 12000, 1500);
    lblAnwesenheit =
        beschriftung(frmAnwesenheit, "lblAnwesenheit", QStringLiteral("ANWESENHEITSLISTE"), 0, 60, 12000, 255);
    lblAnwesenheit->setAlignment(Qt::AlignHCenter);
    QFont fett = lblAnwesenheit->font();
    fett.setBold(true);
    lblAnwesenheit->setFont(fett);
    frmMO1WO = rahmen(frmAnwesenheit, "frmMO1WO", QStringLiteral("DATUM MONTAG 1. WO"), 120, 300, 2400, 1080);
    txtMO1WO = neu<QLineEdit>(frmMO1WO, QStringLiteral("txtMO1WO"));
    placeTwips(txtMO1WO, 120, 360, 1500, 330);
    cmdOK_MO1WO = new QPushButton(QStringLiteral("O K"), frmMO1WO);
    cmdOK_MO1WO->setObjectName(QStringLiteral("cmdOK_MO1WO"));
    placeTwips(cmdOK_MO1WO, 1680, 345, 600, 360);
    chkMO1WO = neu<QCheckBox>(frmMO1WO, QStringLiteral("chkMO1WO"));
    chkMO1WO->setToolTip(QStringLiteral("Daten aus dem Montag berechnen"));
    placeTwips(chkMO1WO, 120, 750, 300, 255);
    constexpr int kErste = 2760, kSchritt = 1540, kBreite = 1180;
    for (size_t k = 0; k < 6; ++k) {
        const int links = kErste + static_cast<int>(k) * kSchritt;
        lblDatum[k] = new QLabel(QStringLiteral("WO %1").arg(k + 1), frmAnwesenheit);
        lblDatum[k]->setAlignment(Qt::AlignHCenter);
        placeTwips(lblDatum[k], links, 540, kBreite, 255);
        txtDatum[k] = new QLineEdit(frmAnwesenheit);
        placeTwips(txtDatum[k], links, 840, kBreite, 330);
    }
    plat::nameArray(lblDatum, QStringLiteral("lblDatum"));
    plat::nameArray(txtDatum, QStringLiteral("txtDatum"));

    // Below it: per date the classes that do not take part, under their date.
    frmNichtTeilnehmen = rahmen(this, "frmNichtTeilnehmen", QStringLiteral("NICHT TEILNEHMEN"), 120, 5340, 12000, 2520);
    for (size_t k = 0; k < 6; ++k) {
        const int links = kErste + static_cast<int>(k) * kSchritt;
        lstNichtTeilnehmen[k] = new QListWidget(frmNichtTeilnehmen);
        lstNichtTeilnehmen[k]->setSelectionMode(QAbstractItemView::MultiSelection);
        placeTwips(lstNichtTeilnehmen[k], links, 300, kBreite, 1740);
        imgAuswahlAlle[k] = new QToolButton(frmNichtTeilnehmen);
        imgAuswahlAlle[k]->setText(QStringLiteral("Alle"));
        imgAuswahlAlle[k]->setToolTip(QStringLiteral("Alle Klassen auswählen"));
        placeTwips(imgAuswahlAlle[k], links, 2100, kBreite / 2 - 30, 330);
        imgAuswahlKeine[k] = new QToolButton(frmNichtTeilnehmen);
        imgAuswahlKeine[k]->setText(QStringLiteral("Keine"));
        imgAuswahlKeine[k]->setToolTip(QStringLiteral("Keine Klasse auswählen"));
        placeTwips(imgAuswahlKeine[k], links + kBreite / 2 + 30, 2100, kBreite / 2 - 30, 330);
        if (k < 5) {
            imgAuswahlToRight[k] = new QToolButton(frmNichtTeilnehmen);
            imgAuswahlToRight[k]->setArrowType(Qt::RightArrow);
            imgAuswahlToRight[k]->setAutoRaise(true);
            imgAuswahlToRight[k]->setToolTip(QStringLiteral("Auswahl in die nächste Liste übernehmen"));
            placeTwips(imgAuswahlToRight[k], links + kBreite + 45, 1000, kSchritt - kBreite - 90, 330);
        }
    }
    plat::nameArray(lstNichtTeilnehmen, QStringLiteral("lstNichtTeilnehmen"));
    plat::nameArray(imgAuswahlAlle, QStringLiteral("imgAuswahlAlle"));
    plat::nameArray(imgAuswahlKeine, QStringLiteral("imgAuswahlKeine"));
    plat::nameArray(imgAuswahlToRight, QStringLiteral("imgAuswahlToRight"));

    cmdBeenden = new QPushButton(QStringLiteral("BEENDEN"), this);
    cmdBeenden->setObjectName(QStringLiteral("cmdBeenden"));
    placeTwips(cmdBeenden, 120, 7980, 1800, 420);
    cmdOK = new QPushButton(QStringLiteral("O K"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    placeTwips(cmdOK, 10320, 7980, 1800, 420);
    for (QPushButton* b : {cmdBeenden, cmdOK, cmdOK_MO1WO}) b->setAutoDefault(false);
    // Tab order: in the Monday frame the box, its tick, then its button.
    setTabOrder(txtMO1WO, chkMO1WO);
    setTabOrder(chkMO1WO, cmdOK_MO1WO);
    // Below, the lists left to right with the arrows between them, then the row of picture buttons under them.
    std::vector<QWidget*> folge;
    for (size_t k = 0; k < 6; ++k) {
        folge.push_back(lstNichtTeilnehmen[k]);
        if (k < 5) folge.push_back(imgAuswahlToRight[k]);
    }
    for (size_t k = 0; k < 6; ++k) {
        folge.push_back(imgAuswahlAlle[k]);
        folge.push_back(imgAuswahlKeine[k]);
    }
    for (size_t i = 1; i < folge.size(); ++i) setTabOrder(folge[i - 1], folge[i]);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
}

// =====================================================================================================
// Loading, activation, closing
// =====================================================================================================

void frmAG_Anzeigen::Form_Load() {
    // The dialog state starts from the design; the classes handed on at the last OK stay.
    const std::array<QStringList, 6> nichtTeilnahme = zustand().NichtTeilnahme;
    zustand() = {};
    zustand().NichtTeilnahme = nichtTeilnahme;
    chkMO1WO->setChecked(true);
    txtMO1WO->setText(QStringLiteral("10.02.2020"));
    Eingabefelder_Loeschen_Load();
    texteGesetzt();
    montagGesetzt();
    datenGesetzt();
}

void frmAG_Anzeigen::texteGesetzt() {
    mGesetzt.vorher = plat::documentToRtf(rtfVorher->document());
    mGesetzt.nachher = plat::documentToRtf(rtfNachher->document());
}

void frmAG_Anzeigen::montagGesetzt() { mGesetzt.montag = txtMO1WO->text(); }

void frmAG_Anzeigen::datenGesetzt() {
    for (size_t k = 0; k < 6; ++k) mGesetzt.daten[k] = txtDatum[k]->text();
}

bool frmAG_Anzeigen::texteUngespeichert() const {
    return plat::documentToRtf(rtfVorher->document()) != mGesetzt.vorher ||
           plat::documentToRtf(rtfNachher->document()) != mGesetzt.nachher;
}

bool frmAG_Anzeigen::eingabenUngespeichert() const {
    return texteUngespeichert() || txtMO1WO->text() != mGesetzt.montag || daten() != mGesetzt.daten;
}

void frmAG_Anzeigen::Eingabefelder_Loeschen_Load() {
    rtfVorher->clear();
    rtfNachher->clear();
    for (QLineEdit* t : txtDatum) t->clear();
}

void frmAG_Anzeigen::fehler(const QString& satz, const plat::DbError& e) { mdlFehler::Datenbankfehler_Melden(satz, e); }

void frmAG_Anzeigen::Form_Activate() {
    Timer1->setInterval(500);
    if (!Timer1->isActive()) Timer1->start();
    if (eingabenUngespeichert()) {
        // Back in the window with typing not yet saved: the work groups are read anew and the chosen one is found
        // again by its GR3 row, with its day and time as they are now (the unit editor may have changed them
        // meanwhile); everything typed stays as the user left them.
        const std::int64_t id = gewaehlteZeile();
        const QString getippt = cmbAG->currentText();
        try {
            AGs_Auflisten();
            const int neu = id == 0 ? -1 : Einheitenauswahl::Zeile_Wiederfinden(cmbAG, id);
            cmbAG->setCurrentIndex(neu);
            if (neu >= 0) {
                Verbindung v;
                AG_Anzeigen();
            } else if (id != 0) {
                // The group is gone: none chosen, and choosing another keeps the typed texts.
                keineAG();
                mTexteBehalten = true;
            } else {
                cmbAG->setEditText(getippt);  // a typed name stays as typed
            }
        } catch (const plat::DbError& e) {
            fehler(QStringLiteral("Die Arbeitsgruppen konnten nicht gelesen werden."), e);
        }
        return;
    }
    mTexteBehalten = false;
    try {
        {
            Verbindung v;
            texteLaden(Listentexttabelle::Lesen(Listentexttabelle::AG_Liste{.lName = cmbAG->currentText()}));
            if (const auto montag = mdlAG_Anzeigen::Datum_MO1WO_Laden()) txtMO1WO->setText(*montag);
        }
        // The dates follow below from the chosen group (AG_Laden), which also tells of a wrong Monday.
        AGs_Auflisten();
        AG_Nicht_Teilnahme_ListBox_Fuellen();
        // The group of the last OK, found by its GR3 row; none where it is gone; the first before the first OK.
        const std::int64_t id = gedaechtnis.AG_Auswahl_ID;
        const int index = id != 0 ? Einheitenauswahl::Zeile_Wiederfinden(cmbAG, id) : cmbAG->count() > 0 ? 0 : -1;
        if (index >= 0) {
            cmbAG->setCurrentIndex(index);
            AG_Laden();
        } else {
            if (id != 0) {
                keineAG();
                texteLaden({});
            }
            if (chkMO1WO->isChecked() && !gProgrammStart) Datum_MO1WO_anzeigen();
        }
        cmbSortierung->clear();
        cmbSortierung->addItems(sortierungen());
        const int s = gedaechtnis.AG_Sortierung.value_or(0);
        cmbSortierung->setCurrentIndex(s >= 0 && s < cmbSortierung->count() ? s : 0);
    } catch (const plat::DbError& e) {
        fehler(QStringLiteral("Die Arbeitsgruppen konnten nicht gelesen werden."), e);
    }
    texteGesetzt();
    montagGesetzt();
    datenGesetzt();
}

bool frmAG_Anzeigen::QueryUnload(int unloadMode) {
    return unloadMode == 0 && !mdlAllgemein::Fenster_Eingaben_Verwerfen(this);
}

void frmAG_Anzeigen::cmdBeenden_Click() {
    // A name still being typed is taken (or refused, and the window stays) as at the end of the typing; the group
    // shown is the one the next activation comes back to.
    if (!agGetippt()) return;
    if (mZeile != 0) gedaechtnis.AG_Auswahl_ID = mZeile;
    hide();
}

// =====================================================================================================
// The work group
// =====================================================================================================

void frmAG_Anzeigen::AGs_Auflisten() {
    {
        Verbindung v;
        gedaechtnis.AG_Zeilen = mdlAG_Anzeigen::AGs_Lesen();
    }
    // Each entry with its weekday and time beside its name in the drop-down list (and its short name where another
    // group of its name shares them): a group held on several weekdays, or two groups of one name, are told apart
    // before one is chosen.
    std::vector<Einheitenauswahl::Eintrag> eintraege;
    for (const mdlAG_Anzeigen::AG_Zeile& z : gedaechtnis.AG_Zeilen)
        eintraege.push_back({z.lName, (z.tag + QLatin1Char(' ') + z.zeit).trimmed(), z.zeitKName, {z.id}, z.kName});
    Einheitenauswahl::Anbieten(cmbAG, eintraege);
    zustand().cmbAG = cmbAG->currentText();
}

void frmAG_Anzeigen::AGs_Neu_Einlesen(bool verlegt) {
    // Typed texts stay through the next choice; texts as loaded give way to those of the group chosen next.
    if (texteUngespeichert()) mTexteBehalten = true;
    const std::int64_t id = mZeile;
    try {
        AGs_Auflisten();
    } catch (const plat::DbError& e) {
        fehler(QStringLiteral("Die Arbeitsgruppen konnten nicht gelesen werden."), e);
    }
    const int i = verlegt ? Einheitenauswahl::Zeile_Wiederfinden(cmbAG, id) : -1;
    if (i < 0) {
        keineAG();
        return;
    }
    // The group at its new weekday and time; the dates follow it unless typed.
    Einheitenauswahl::Setzen(cmbAG, i);
    zustand().cmbAG = cmbAG->currentText();
    if (daten() == mGesetzt.daten) {
        AG_Laden();
        return;
    }
    try {
        Verbindung v;
        AG_Anzeigen();
    } catch (const plat::DbError& e) {
        fehler(QStringLiteral("Die Daten der Arbeitsgruppe konnten nicht gelesen werden."), e);
    }
}

void frmAG_Anzeigen::keineAG() {
    cmbAG->setCurrentIndex(-1);
    cmbAG->setEditText(QString());
    for (QLineEdit* t : {txtTag, txtZeit, txtBetreuer, txtOrt, txtK_Name, txtZeit_K_Name}) t->clear();
    mZeile = 0;
}

std::int64_t frmAG_Anzeigen::gewaehlteZeile() const {
    const int i = cmbAG->currentIndex();
    return i >= 0 && static_cast<size_t>(i) < gedaechtnis.AG_Zeilen.size()
               ? gedaechtnis.AG_Zeilen[static_cast<size_t>(i)].id
               : 0;
}

void frmAG_Anzeigen::AG_Anzeigen() {
    const int i = cmbAG->currentIndex();
    if (i < 0 || static_cast<size_t>(i) >= gedaechtnis.AG_Zeilen.size()) return;
    mGesehen = gedaechtnis.AG_Zeilen[static_cast<size_t>(i)];
    mZeile = mGesehen.id;
    if (const auto f = mdlAG_Anzeigen::AG_Lesen(mZeile)) {
        txtTag->setText(f->tag);
        txtZeit->setText(f->zeit);
        txtK_Name->setText(f->kName);
        txtZeit_K_Name->setText(f->zeitKName);
        txtBetreuer->setText(f->betreuer);
        txtOrt->setText(f->ort);
        // The name stays the one the box shows: a row renamed since the list was read is no longer what it shows.
        mGesehen = {mGesehen.lName, f->tag, f->zeit, f->kName, f->zeitKName, mZeile};
    }
}

void frmAG_Anzeigen::texteLaden(const Listentexttabelle::Stand& stand) {
    mGelesen = stand;
    mdlListentexte::Text_Laden(rtfVorher, stand.texte.vorher);
    mdlListentexte::Text_Laden(rtfNachher, stand.texte.nachher);
    texteGesetzt();
}

void frmAG_Anzeigen::cmbAG_Click() { agWaehlen(); }

bool frmAG_Anzeigen::agWaehlen() {
    // Another group replaces the typed texts and dates: asked first; Nein keeps them and the group chosen before.
    // The same group again keeps them.
    const bool andere = gewaehlteZeile() != mZeile;
    const bool ersetzt = andere && ((texteUngespeichert() && !mTexteBehalten) || daten() != mGesetzt.daten);
    if (ersetzt && !mdlAllgemein::Eingaben_Verwerfen_Fragen(this, windowTitle())) {
        agZurueck();
        return false;
    }
    if (andere || !eingabenUngespeichert()) AG_Laden();
    return true;
}

void frmAG_Anzeigen::agZurueck() {
    Einheitenauswahl::Setzen(cmbAG, mZeile != 0 ? Einheitenauswahl::Zeile_Wiederfinden(cmbAG, mZeile) : -1);
    zustand().cmbAG = cmbAG->currentText();
}

bool frmAG_Anzeigen::agGetippt() {
    // A typed name is the group it names (the one shown, where several of the name are listed and it is among them);
    // one that names no group, or several of which none is shown, is refused at once and the box goes back.
    return Einheitenauswahl::Getippt_Uebernehmen(
        cmbAG,
        [this] {
            zustand().cmbAG = cmbAG->currentText();
            return agWaehlen();
        },
        [this] { agZurueck(); },
        [](const QString& text, const auto& mehrere) {
            return Einheitenauswahl::Meldung_Getippt(Listentexttabelle::Art::Arbeitsgruppe, text, mehrere);
        });
}

void frmAG_Anzeigen::AG_Laden() {
    try {
        Verbindung v;
        AG_Anzeigen();
        // Texts kept through a refused save: this group's stored texts are not shown, and the save compares what
        // the group offers with what was read before (Listentexttabelle::Speichern).
        if (!mTexteBehalten)
            texteLaden(Listentexttabelle::Lesen(Listentexttabelle::AG_Liste{.lName = cmbAG->currentText()}));
        if (!gProgrammStart) {
            if (chkMO1WO->isChecked())
                Datum_MO1WO_anzeigen();
            else
                datenAnzeigen(
                    mdlAG_Anzeigen::Datum_1bis6_AG_Laden(txtK_Name->text()).value_or(mdlAG_Anzeigen::Daten{}));
        }
    } catch (const plat::DbError& e) {
        fehler(QStringLiteral("Die Daten der Arbeitsgruppe konnten nicht gelesen werden."), e);
    }
}

// =====================================================================================================
// The dates
// =====================================================================================================

bool frmAG_Anzeigen::Datum_MO1WO_anzeigen() {
    const int versatz = std::max(wochentage::Index(txtTag->text()), 0);
    const QString text = txtMO1WO->text();
    if (text.isEmpty()) return true;
    const std::optional<QDate> montag = plat::parseDate(text);
    if (!montag) {
        // A text in the date's form names the day the calendar lacks; any other text is told the form.
        static const QRegularExpression form(QStringLiteral("^[0-9]{1,2}\\.[0-9]{1,2}\\.[0-9]{1,4}$"));
        plat::MsgBox(form.match(text.trimmed()).hasMatch() ? QStringLiteral("Datum falsch! „") + text.trimmed() +
                                                                 QStringLiteral("“ ist kein gültiges Datum!")
                                                           : QStringLiteral("Datum falsch! Format TT.MM.JJJJ!"));
        txtMO1WO->setFocus();
        return false;
    }
    for (int k = 0; k < 6; ++k)
        txtDatum[static_cast<size_t>(k)]->setText(plat::formatDate(montag->addDays(7 * k + versatz)));
    datenGesetzt();
    return true;
}

void frmAG_Anzeigen::datenAnzeigen(const mdlAG_Anzeigen::Daten& d) {
    for (size_t k = 0; k < 6; ++k) txtDatum[k]->setText(d[k]);
    datenGesetzt();
}

mdlAG_Anzeigen::Daten frmAG_Anzeigen::daten() const {
    mdlAG_Anzeigen::Daten d;
    for (size_t k = 0; k < 6; ++k) d[k] = txtDatum[k]->text();
    return d;
}

void frmAG_Anzeigen::chkMO1WO_Click() {
    try {
        Verbindung v;
        if (chkMO1WO->isChecked()) {
            if (const auto montag = mdlAG_Anzeigen::Datum_MO1WO_Laden()) {
                txtMO1WO->setText(*montag);
                montagGesetzt();
            }
            Datum_MO1WO_anzeigen();
        } else {
            datenAnzeigen(mdlAG_Anzeigen::Datum_1bis6_AG_Laden(txtK_Name->text()).value_or(mdlAG_Anzeigen::Daten{}));
        }
    } catch (const plat::DbError& e) {
        fehler(QStringLiteral("Die Daten der Arbeitsgruppe konnten nicht gelesen werden."), e);
    }
}

void frmAG_Anzeigen::cmdOK_MO1WO_Click() {
    // The Monday is stored as typed, also after the message about a wrong date.
    Datum_MO1WO_anzeigen();
    try {
        Verbindung v;
        mdlAG_Anzeigen::Datum_MO1WO_Speichern(txtMO1WO->text());
        montagGesetzt();
    } catch (const plat::DbError& e) {
        fehler(QStringLiteral("Das Datum des Montags konnte nicht gespeichert werden."), e);
    }
}

void frmAG_Anzeigen::cmbSortierung_Click() { gedaechtnis.AG_Sortierung = cmbSortierung->currentIndex(); }

// =====================================================================================================
// The classes that do not take part
// =====================================================================================================

void frmAG_Anzeigen::AG_Nicht_Teilnahme_ListBox_Fuellen() {
    QStringList klassen;
    {
        Verbindung v;
        klassen = Einheitenauswahl::Klassen_Lesen(false);
    }
    // Each list offers the school's classes once, as the other class lists do, those marked at the last OK marked:
    // they go in marked, and Klassen_Anbieten keeps them marked by name.
    for (size_t j = 0; j < 6; ++j) {
        QListWidget* l = lstNichtTeilnehmen[j];
        l->clear();
        for (const QString& k : gedaechtnis.NichtTeilnahme_Auswahl[j]) (new QListWidgetItem(k, l))->setSelected(true);
        Einheitenauswahl::Klassen_Anbieten(l, klassen);
    }
}

void frmAG_Anzeigen::imgAuswahlAlle_Click(int index) {
    QListWidget* l = lstNichtTeilnehmen.at(static_cast<size_t>(index));
    for (int i = 0; i < l->count(); ++i) l->item(i)->setSelected(true);
}

void frmAG_Anzeigen::imgAuswahlKeine_Click(int index) {
    QListWidget* l = lstNichtTeilnehmen.at(static_cast<size_t>(index));
    for (int i = 0; i < l->count(); ++i) l->item(i)->setSelected(false);
}

void frmAG_Anzeigen::imgAuswahlToRight_Click(int index) {
    QListWidget* von = lstNichtTeilnehmen.at(static_cast<size_t>(index));
    QListWidget* nach = lstNichtTeilnehmen.at(static_cast<size_t>(index) + 1);
    for (int i = 0; i < von->count() && i < nach->count(); ++i) nach->item(i)->setSelected(von->item(i)->isSelected());
}

void frmAG_Anzeigen::Timer1_Timer() { ListBoxen_NichtTeilnahme_Enable(); }

void frmAG_Anzeigen::ListBoxen_NichtTeilnahme_Enable() {
    for (size_t k = 0; k < 6; ++k) {
        const bool gefuellt = !txtDatum[k]->text().isEmpty();
        lstNichtTeilnehmen[k]->setEnabled(gefuellt);
        imgAuswahlAlle[k]->setEnabled(gefuellt);
        imgAuswahlKeine[k]->setEnabled(gefuellt);
        if (k < 5) imgAuswahlToRight[k]->setEnabled(gefuellt);
        if (!gefuellt && k > 0) imgAuswahlToRight[k - 1]->setEnabled(false);
    }
}

void frmAG_Anzeigen::AG_NichtTeilnahme_VariableFuellen() {
    for (size_t j = 0; j < 6; ++j) {
        QListWidget* l = lstNichtTeilnehmen[j];
        QStringList klassen;
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->isSelected()) klassen << l->item(i)->text();
        zustand().NichtTeilnahme[j] = klassen;
        gedaechtnis.NichtTeilnahme_Auswahl[j] = klassen;
    }
}

// =====================================================================================================
// OK: save the texts and the dates, build the list, show it
// =====================================================================================================

void frmAG_Anzeigen::cmdOK_Click() {
    // A group name or sort order still being typed is taken (a group name of no group refused) first, as at the end
    // of the typing.
    if (!plat::endTyping(this)) return;
    if (cmbAG->currentText().trimmed().isEmpty()) {
        // None chosen (the group chosen before is gone, or none is there): no list of nothing.
        plat::MsgBox(cmbAG->count() > 0 ? QStringLiteral("Bitte wählen Sie eine Arbeitsgruppe aus der Liste aus!")
                                        : QStringLiteral("Es ist keine Arbeitsgruppe angelegt!"),
                     plat::mb::Exclamation);
        return;
    }
    gListenNr = 6;
    const bool texteGeaendert = texteUngespeichert();
    gedaechtnis.Texte_AG[0] = mdlListentexte::Text_Vorbereiten(rtfVorher);
    gedaechtnis.Texte_AG[1] = mdlListentexte::Text_Vorbereiten(rtfNachher);
    AG_NichtTeilnahme_VariableFuellen();
    zustand().AG_ID = mZeile;
    const Listentexttabelle::AG_Liste liste{cmbAG->currentText(), txtK_Name->text(),      txtTag->text(),
                                            txtZeit->text(),      txtZeit_K_Name->text(), txtBetreuer->text(),
                                            txtOrt->text()};
    Listentexttabelle::Speicherung gespeichert;
    auto stand = mdlAG_Anzeigen::Stand::Unveraendert;
    // The group is checked first, then texts, list and dates belong together: a list that cannot be made leaves
    // texts and dates as before. They are written before the viewer is asked for, so that a group changed
    // elsewhere, or texts saved elsewhere meanwhile, make no list; a failure is reported by the viewer's opener.
    std::exception_ptr ausnahme;
    try {
        mdlDatenAnzeigen::Spaltenkopf_Festlegen();
        Verbindung v;
        plat::Transaction t(gConn);
        stand = mdlAG_Anzeigen::AG_Pruefen(mGesehen);
        if (stand == mdlAG_Anzeigen::Stand::Unveraendert) {
            gespeichert = texteGeaendert ? Listentexttabelle::Speichern(
                                               liste, {gedaechtnis.Texte_AG[0], gedaechtnis.Texte_AG[1]}, mGelesen)
                                         : Listentexttabelle::Nichts_Zu_Speichern(liste);
            if (gespeichert.ergebnis == Listentexttabelle::Gespeichert::EinheitFehlt)
                stand = mdlAG_Anzeigen::Stand::Weg;
            else if (!abgelehnt(gespeichert.ergebnis)) {
                ListeAG::Liste_AG_Daten();
                mdlAG_Anzeigen::Datum_1bis6_Speichern(daten());
                mdlAG_Anzeigen::Datum_1bis6_AG_Speichern(txtK_Name->text(), daten());
                t.commit();
                gedaechtnis.AG_Auswahl_ID = gewaehlteZeile();
                // Saved now.
                if (texteGeaendert) mGelesen = gespeichert.jetzt;
                datenGesetzt();
                texteGesetzt();
            }
        }
    } catch (...) {
        ausnahme = std::current_exception();
    }
    if (!ausnahme && stand != mdlAG_Anzeigen::Stand::Unveraendert) {
        // Deleted, renamed or moved at another workstation since the window showed it: told, no list.
        plat::MsgBox(mdlAG_Anzeigen::Meldung_AG_Veraendert(mGesehen.lName,
                                                           Einheitenauswahl::Zusatz(cmbAG, cmbAG->currentIndex())),
                     plat::mb::Exclamation);
        AGs_Neu_Einlesen(stand == mdlAG_Anzeigen::Stand::Verlegt);
        return;
    }
    if (!ausnahme && abgelehnt(gespeichert.ergebnis)) {
        // Both stay: the stored texts in the table, the office's in the boxes; the next OK stores these.
        mGelesen = gespeichert.jetzt;
        plat::MsgBox(mdlListentexte::Meldung_Anderswo_Geaendert(
                         QStringLiteral("„%1“").arg(liste.lName), mGelesen.texte,
                         gespeichert.ergebnis == Listentexttabelle::Gespeichert::AnderswoGeaendert),
                     plat::mb::Exclamation);
        return;
    }
    if (!ausnahme) mTexteBehalten = false;
    Bericht_Anzeigen([&] {
        if (ausnahme) std::rethrow_exception(ausnahme);
    });
}
