/*
 * Runs the selection dialog for the canteen ("Mensa") and study-time ("Lernzeit") lists, in one of
 * two layouts. List kind 2 offers a multi-select list of units; the other kinds offer one unit, a
 * class and the texts printed before and after the table. Form_Activate takes the mode from the
 * shared globals, reads the units and classes, and either restores the remembered unit or, when
 * typing is still unsaved, keeps the user's state. Choosing a unit or class reloads the stored
 * texts, asking first before typed texts are replaced. OK checks the choice, saves the texts and
 * then builds the report through Bericht_Anzeigen. The state shared across these steps is
 * ListeMensa::gDialogwerte, kept current by werteUebernehmen, together with the RTF snapshots and
 * the mTexteBehalten flag that decide what counts as unsaved.
 */
#include "reports/mensa/frmME_LZ_Anzeigen.h"

#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/rtf.h"
#include "platform/typedlist.h"
#include "reports/Einheitenauswahl.h"
#include "reports/frmAnzeige_WEB_Browser.h"
#include "reports/mdlDatenAnzeigen.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFehler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <vector>

namespace {

using mdlAllgemein::Datenbank_Schliessen;
using mdlDatenAnzeigen::Verbindung;

constexpr int kBreite = 8040;      // window width in twips
constexpr int kTitelleiste = 450;  // the window heights below count the caption bar
// Item data roles of the unit list: long name, time, slot and short name, so markierteEinheit and
// cmdOK_Click can rebuild a unit from a marked item without parsing its shown text.
constexpr int kLName = Qt::UserRole, kZeit = Qt::UserRole + 1, kSlot = Qt::UserRole + 2, kKurz = Qt::UserRole + 3;

// A named label, placed in twips with a fixed height of 300.
QLabel* beschriftung(QWidget* parent, const QString& text, const char* name, int left, int top, int width) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    plat::placeTwips(l, left, top, width, 300);
    return l;
}

// A named line edit, placed in twips with a fixed height of 330.
QLineEdit* textfeld(QWidget* parent, const char* name, int left, int top, int width) {
    auto* t = new QLineEdit(parent);
    t->setObjectName(QString::fromLatin1(name));
    plat::placeTwips(t, left, top, width, 330);
    return t;
}

// An editable combo box where typing never adds an item (NoInsert), so a typed name can only match
// an existing entry; it is 360 twips high.
QComboBox* auswahl(QWidget* parent, const char* name, int left, int top, int width) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    // a long name shows from its start, not scrolled to its end
    QLineEdit* feld = c->lineEdit();
    // isModified is set only by user edits, so text put in by code (setEditText, a new current
    // index) moves the cursor to the start, while the user's own typing keeps the cursor where it
    // is.
    QObject::connect(feld, &QLineEdit::textChanged, feld, [feld] {
        if (!feld->isModified()) feld->setCursorPosition(0);
    });
    plat::placeTwips(c, left, top, width, 360);
    return c;
}

// A group box whose bold font makes its title bold; the constructor resets its children to the
// normal face afterwards, since they inherit the box's font.
QGroupBox* rahmen(QWidget* parent, const char* name, const QFont& fett) {
    auto* g = new QGroupBox(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setFont(fett);
    return g;
}

// Selects the whole text when the box gets the focus (after the click that gave it, so the click keeps it).
class AllesMarkieren : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusIn)
            if (auto* t = qobject_cast<QLineEdit*>(o)) QTimer::singleShot(0, t, &QLineEdit::selectAll);
        // Returning false lets the focus event go on to the line edit as usual; the deferred
        // selectAll then runs after the event has been handled.
        return false;
    }
};

}  // namespace

// Builds the widgets of both layouts once; the Layout_ methods only show, hide and move them, and
// hide() in cmdBeenden_Click keeps them for the next activation.
frmME_LZ_Anzeigen::frmME_LZ_Anzeigen() {
    setObjectName(QStringLiteral("frmME_LZ_Anzeigen"));
    QFont fett = font();
    fett.setBold(true);

    frmAuswahl1 = rahmen(this, "frmAuswahl1", fett);
    plat::placeTwips(frmAuswahl1, 360, 240, kBreite - 720, 1800);
    lblME_LZ = beschriftung(frmAuswahl1, QStringLiteral("ME:"), "lblME_LZ", 240, 440, 900);
    cmbME_LZ = auswahl(frmAuswahl1, "cmbME_LZ", 1200, 400, 3240);
    lblZeit = beschriftung(frmAuswahl1, QStringLiteral("Zeit:"), "lblZeit", 4680, 440, 600);
    txtZeit = textfeld(frmAuswahl1, "txtZeit", 5280, 400, 1800);
    // Filled only from the chosen unit by Einheit_Anzeigen.
    txtZeit->setReadOnly(true);
    txtZeit_K_Name = textfeld(frmAuswahl1, "txtZeit_K_Name", 4680, 1000, 2400);
    txtK_Name = textfeld(frmAuswahl1, "txtK_Name", 4680, 1000, 2400);
    // Both hidden boxes share one place; they hold the unit's slot and short name for liste() and
    // for the list's unit.
    txtZeit_K_Name->hide();
    txtK_Name->hide();
    lblKlasse = beschriftung(frmAuswahl1, QStringLiteral("Klasse:"), "lblKlasse", 240, 1040, 900);
    cmbKlasse = auswahl(frmAuswahl1, "cmbKlasse", 1200, 1000, 1500);
    connect(cmbME_LZ, &QComboBox::activated, this, [this](int) { cmbME_LZ_Click(); });
    connect(cmbKlasse, &QComboBox::activated, this, [this](int) { cmbKlasse_Click(); });
    Einheitenauswahl::Getippt_Verfolgen(cmbME_LZ, [this] { return einheitGetippt(); });
    Einheitenauswahl::Getippt_Verfolgen(cmbKlasse, [this] { return klasseGetippt(); });

    frmAuswahl2 = rahmen(this, "frmAuswahl2", fett);
    plat::placeTwips(frmAuswahl2, 360, 240, kBreite - 720, 5040);
    lstME_LZ = new QListWidget(frmAuswahl2);
    lstME_LZ->setObjectName(QStringLiteral("lstME_LZ"));
    // Each click toggles one item, so several units can be marked for list kind 2.
    lstME_LZ->setSelectionMode(QAbstractItemView::MultiSelection);
    plat::placeTwips(lstME_LZ, 240, 360, 6400, 4000);
    chkME_LZ_Y_N = new QCheckBox(QStringLiteral("Aktivieren J/N"), frmAuswahl2);
    chkME_LZ_Y_N->setObjectName(QStringLiteral("chkME_LZ_Y_N"));
    plat::placeTwips(chkME_LZ_Y_N, 240, 4500, 3000, 300);
    connect(chkME_LZ_Y_N, &QCheckBox::clicked, this, [this] { chkME_LZ_Y_N_Click(); });

    frmAnmerkungen = rahmen(this, "frmAnmerkungen", fett);
    frmAnmerkungen->setTitle(QStringLiteral("ANMERKUNGEN"));
    plat::placeTwips(frmAnmerkungen, 360, 2280, kBreite - 720, 4440);
    lblVon = beschriftung(frmAnmerkungen, QStringLiteral("Woche vom:"), "lblVon", 240, 440, 1200);
    txtVon = textfeld(frmAnmerkungen, "txtVon", 1500, 400, 1800);
    lblBis = beschriftung(frmAnmerkungen, QStringLiteral("bis:"), "lblBis", 3540, 440, 480);
    txtBis = textfeld(frmAnmerkungen, "txtBis", 4020, 400, 1800);
    lblAnmVorher = beschriftung(frmAnmerkungen, QStringLiteral("Text vor Tabelle:"), "lblAnmVorher", 240, 900, 3000);
    rtfVorher = mdlListentexte::Textfeld(frmAnmerkungen, QStringLiteral("rtfVorher"));
    plat::placeTwips(rtfVorher, 240, 1160, kBreite - 1200, 1380);
    lblAnmNachher =
        beschriftung(frmAnmerkungen, QStringLiteral("Text nach Tabelle:"), "lblAnmNachher", 240, 2660, 3000);
    rtfNachher = mdlListentexte::Textfeld(frmAnmerkungen, QStringLiteral("rtfNachher"));
    plat::placeTwips(rtfNachher, 240, 2920, kBreite - 1200, 1380);
    // One filter object, owned by the dialog, serves both week boxes.
    auto* markieren = new AllesMarkieren(this);
    txtVon->installEventFilter(markieren);
    txtBis->installEventFilter(markieren);

    QFont normal = font();
    normal.setBold(false);
    // Only the group boxes' titles stay bold: every child widget is set back to the normal face.
    for (QGroupBox* g : {frmAuswahl1, frmAuswahl2, frmAnmerkungen})
        for (QWidget* w : g->findChildren<QWidget*>()) w->setFont(normal);

    cmdBeenden = new QPushButton(QStringLiteral("BEENDEN"), this);
    cmdBeenden->setObjectName(QStringLiteral("cmdBeenden"));
    cmdBeenden->setFont(fett);
    connect(cmdBeenden, &QPushButton::clicked, this, [this] { cmdBeenden_Click(); });
    cmdOK = new QPushButton(QStringLiteral("O K"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setFont(fett);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    // The writer reads the dialog's values as they stand when the file is written.
    for (QLineEdit* t : {txtVon, txtBis}) connect(t, &QLineEdit::textChanged, this, [this] { werteUebernehmen(); });
    // editTextChanged also fires on typing, so gDialogwerte.cmbME_LZ is the visible text even
    // before a typed name is taken.
    connect(cmbME_LZ, &QComboBox::editTextChanged, this, [this] { werteUebernehmen(); });
    for (QTextEdit* t : {rtfVorher, rtfNachher})
        connect(t, &QTextEdit::textChanged, this, [this] { werteUebernehmen(); });

    Layout_KlassenGruppiert();
    // The empty editors are recorded as saved, so a fresh dialog has nothing unsaved.
    texteGesetzt();
}

frmME_LZ_Anzeigen::~frmME_LZ_Anzeigen() = default;

// Records the RTF of both editors as the saved state. texteUngespeichert compares the current RTF
// with it, so any change of the RTF counts as unsaved, including a change only of formatting.
void frmME_LZ_Anzeigen::texteGesetzt() {
    mGesetztVorher = plat::documentToRtf(rtfVorher->document());
    mGesetztNachher = plat::documentToRtf(rtfNachher->document());
}

bool frmME_LZ_Anzeigen::texteUngespeichert() const {
    return plat::documentToRtf(rtfVorher->document()) != mGesetztVorher ||
           plat::documentToRtf(rtfNachher->document()) != mGesetztNachher;
}

// Mirrors the dialog's values into ListeMensa::gDialogwerte, where the list writer reads them.
void frmME_LZ_Anzeigen::werteUebernehmen() {
    ListeMensa::Dialogwerte& w = ListeMensa::gDialogwerte;
    w.cmbME_LZ = cmbME_LZ->currentText();
    w.txtVon = txtVon->text();
    w.txtBis = txtBis->text();
    w.rtfVorher = plat::documentToRtf(rtfVorher->document());
    w.rtfNachher = plat::documentToRtf(rtfNachher->document());
}

void frmME_LZ_Anzeigen::modusUebernehmen() {
    // With neither mode set, the previous kind and list kind stay as they were.
    if (!gModusMensa && !gModusLernzeit) return;
    mArt = gModusMensa ? mdlListentexte::Art::Mensa : mdlListentexte::Art::Lernzeit;
    mListenart = gME_LZ_Listenart;
    // For example, canteen mode with list kind 3 gives the tag "Mensa3".
    Tag = Modus(gModusMensa, mListenart);
}

QString frmME_LZ_Anzeigen::Modus(bool mensa, int listenart) {
    return (mensa ? QStringLiteral("Mensa") : QStringLiteral("Lernzeit")) + QString::number(listenart);
}

bool frmME_LZ_Anzeigen::QueryUnload(int unloadMode) {
    // True only for unloadMode 0 when Fenster_Eingaben_Verwerfen returns false; no other mode
    // consults the user.
    return unloadMode == 0 && !mdlAllgemein::Fenster_Eingaben_Verwerfen(this);
}

void frmME_LZ_Anzeigen::modusSetzen() const {
    gModusMensa = mArt == mdlListentexte::Art::Mensa;
    gModusLernzeit = mArt == mdlListentexte::Art::Lernzeit;
    gME_LZ_Listenart = mListenart;
    // List number 4 for canteen and 5 for study time; it is left unchanged when there is no kind.
    if (mArt) gListenNr = gModusMensa ? 4 : 5;
}

void frmME_LZ_Anzeigen::datenbankFehler(const std::exception& e, const QString& satz) {
    // The database is closed before the error is reported.
    Datenbank_Schliessen();
    mdlFehler::Datenbankfehler_Melden(satz, e);
}

void frmME_LZ_Anzeigen::Form_Load() {
    ListeMensa::gDialogwerte = {};
    txtVon->clear();
    txtBis->clear();
    // Also reads the texts for the first class, through Klassen_Auswahl_Fuellen.
    Klassen_Auswahl_Fuellen();
}

void frmME_LZ_Anzeigen::Form_Unload() { ListeMensa::gDialogwerte = {}; }

// ---- Layouts ----

void frmME_LZ_Anzeigen::Layout_KlassenGruppiert() {
    // The heights include the caption bar, so the client area is 8400 - 450 = 7950 twips high.
    resize(plat::twips(kBreite), plat::twips(8400 - kTitelleiste));
    frmAuswahl1->show();
    frmAuswahl2->hide();
    frmAnmerkungen->show();
    plat::placeTwips(frmAnmerkungen, 360, 2280, kBreite - 720, 4440);
    plat::placeTwips(cmdBeenden, 360, 6960, 1815, 500);
    // Right-aligned with the 360-twip margin: left at 8040 - 360 - 1815 = 5865.
    plat::placeTwips(cmdOK, kBreite - 360 - 1815, 6960, 1815, 500);
}

void frmME_LZ_Anzeigen::Layout_Klasse() { Layout_KlassenGruppiert(); }

void frmME_LZ_Anzeigen::Layout_Einheit() {
    resize(plat::twips(kBreite), plat::twips(7200 - kTitelleiste));
    frmAuswahl1->hide();
    frmAnmerkungen->hide();
    frmAuswahl2->show();
    plat::placeTwips(frmAuswahl2, 360, 240, kBreite - 720, 5040);
    plat::placeTwips(cmdBeenden, 360, 5500, 1815, 500);
    plat::placeTwips(cmdOK, kBreite - 360 - 1815, 5500, 1815, 500);
    // Centres the shorter window vertically; for a screen 10000 twips high the top is 5000 - 3600
    // = 1400 twips, and x stays unchanged.
    if (gBildschirmHoehe > 0) move(x(), plat::twips(gBildschirmHoehe / 2 - 7200 / 2));
}

// ---- Activation and choices ----

std::optional<Einheitenauswahl::Eintrag>& frmME_LZ_Anzeigen::gemerkt() const {
    // One remembered unit for each kind: slot 0 for canteen (also when there is no kind), slot 1
    // for study time.
    return gemerkteEinheit[mArt == mdlListentexte::Art::Lernzeit ? 1 : 0];
}

void frmME_LZ_Anzeigen::Form_Activate() {
    modusUebernehmen();
    // List kind 2 shows the multi-select unit list; kind 3 and every other kind show the single
    // unit with class and texts.
    switch (mListenart) {
    case 2: Layout_Einheit(); break;
    case 3: Layout_Klasse(); break;
    default: Layout_KlassenGruppiert(); break;
    }
    const auto a = art();
    const bool mensa = a == mdlListentexte::Art::Mensa;
    if (a) {
        setCaption(mensa ? QStringLiteral("LISTE MENSA") : QStringLiteral("LISTE LERNZEIT"));
        const QString rahmenTitel = mensa ? QStringLiteral("AUSWAHL MENSA") : QStringLiteral("AUSWAHL LERNZEIT");
        frmAuswahl1->setTitle(rahmenTitel);
        frmAuswahl2->setTitle(rahmenTitel);
        lblME_LZ->setText(mensa ? QStringLiteral("ME:") : QStringLiteral("LZ:"));
        gListenNr = mensa ? 4 : 5;
    }
    // Without a mode (the shared selection was reset meanwhile) there is no unit table to offer.
    cmdOK->setEnabled(a.has_value());
    // Centres the window horizontally and keeps its y.
    if (gBildschirmBreite > 0) move(plat::twips(gBildschirmBreite / 2 - kBreite / 2), y());
    // This restoring path applies only when the same kind and list kind were read last time;
    // anything else starts afresh below.
    if (texteUngespeichert() && mArt == mGelesenArt && mListenart == mGelesenListenart) {
        // Back in the same list with typing not yet saved: the units are read anew (the unit editor may have moved or
        // deleted the chosen one meanwhile) and the chosen one is found again by what it is; the class and the texts
        // stay as the user left them, and so does a name typed into the unit box.
        const bool getipptOffen = !Einheitenauswahl::Gewaehlt(cmbME_LZ);
        const QString getippt = cmbME_LZ->currentText();
        Einheiten_Einlesen();
        // -1 when nothing was chosen or the chosen unit is no longer among the units read.
        const int i = mEinheit ? Einheitenauswahl::Wiederfinden(cmbME_LZ, *mEinheit) : -1;
        {
            // Blocked so the edit-text signal does not update gDialogwerte halfway;
            // werteUebernehmen runs once at the end.
            const QSignalBlocker b(cmbME_LZ);
            cmbME_LZ->setCurrentIndex(i);
            // Restores the typed text, or clears the box when the unit is gone.
            if (getipptOffen || i < 0) cmbME_LZ->setEditText(getipptOffen ? getippt : QString());
        }
        // A unit that is gone leaves none chosen; choosing one then keeps the typed texts.
        if (mEinheit && i < 0) mTexteBehalten = true;
        Einheit_Anzeigen();
        // The classes as the school has them now; the chosen one stays, none where it is gone (as for a unit), and a
        // class name being typed stays as typed.
        const QString klasseImFeld = cmbKlasse->currentText(), klasseVorher = mKlasse;
        klassenAnbieten();
        // -1 when the remembered class no longer exists.
        const int k = Einheitenauswahl::Klasse_Finden(cmbKlasse, mKlasse);
        Einheitenauswahl::Setzen(cmbKlasse, k);
        if (k < 0 && !mKlasse.isEmpty()) {
            mKlasse.clear();
            mTexteBehalten = true;
        }
        // A class name the user was typing is put back into the box.
        if (klasseImFeld != klasseVorher) {
            const QSignalBlocker b(cmbKlasse);
            cmbKlasse->setEditText(klasseImFeld);
        }
        werteUebernehmen();
        return;
    }
    // Marks what the widgets now hold, for the comparison in the condition above on the next
    // activation.
    mGelesenArt = mArt;
    mGelesenListenart = mListenart;
    // A fresh start: choices made from now on load the stored texts again.
    mTexteBehalten = false;

    // The unit chosen at the last OK or BEENDEN of this kind, found by what it is; none where it is gone; the first
    // one where none was chosen yet.
    Einheiten_Einlesen();
    const std::optional<Einheitenauswahl::Eintrag>& vorher = gemerkt();
    const int erste = cmbME_LZ->count() > 0 ? 0 : -1;
    // With no units the index is -1; a remembered unit that is gone also gives -1, leaving nothing
    // chosen.
    Einheitenauswahl::Setzen(cmbME_LZ, vorher ? Einheitenauswahl::Wiederfinden(cmbME_LZ, *vorher) : erste);
    Einheit_Anzeigen();
    werteUebernehmen();
    // Chooses the first class and reads the texts for the unit and that class, replacing what the
    // editors held.
    Klassen_Auswahl_Fuellen();
}

// Empties the combo and the list with the combo's signals blocked; without a kind both stay empty.
// Each unit is listed as "<long name>  (<slot>)". A failed read closes the database, reports the
// error and leaves both empty.
void frmME_LZ_Anzeigen::Einheiten_Einlesen() {
    {
        const QSignalBlocker b1(cmbME_LZ);
        cmbME_LZ->clear();
        lstME_LZ->clear();
    }
    const auto a = art();
    if (!a) return;
    try {
        Verbindung v;
        const std::vector<Einheitenauswahl::Eintrag> einheiten = Einheitenauswahl::Einheiten_Lesen(tabelle());
        for (const Einheitenauswahl::Eintrag& e : einheiten) {
            auto* eintrag =
                new QListWidgetItem(e.lName + QStringLiteral("  (") + e.zeitKName + QLatin1Char(')'), lstME_LZ);
            eintrag->setData(kLName, e.lName);
            eintrag->setData(kZeit, e.zeit);
            eintrag->setData(kSlot, e.zeitKName);
            eintrag->setData(kKurz, e.kName);
        }
        Einheitenauswahl::Anbieten(cmbME_LZ, einheiten);
    } catch (const plat::DbError& e) {
        datenbankFehler(e);
    }
}

QString frmME_LZ_Anzeigen::tabelle() const {
    // "GR2" holds the study-time units; "GR1" is used for canteen and also when there is no kind.
    return art() == mdlListentexte::Art::Lernzeit ? QStringLiteral("GR2") : QStringLiteral("GR1");
}

// Used after a unit vanished: the units are read again, none is chosen and the box is left empty.
void frmME_LZ_Anzeigen::Einheiten_Neu_Einlesen() {
    // Typed texts stay through the next choice; texts as loaded give way to those of the list chosen next.
    if (texteUngespeichert()) mTexteBehalten = true;
    Einheiten_Einlesen();
    {
        const QSignalBlocker b(cmbME_LZ);
        cmbME_LZ->setCurrentIndex(-1);
        cmbME_LZ->setEditText(QString());
    }
    Einheit_Anzeigen();
    werteUebernehmen();
}

// Picks the first class (-1 when there is none), records it in mKlasse and loads the matching
// texts.
void frmME_LZ_Anzeigen::Klassen_Auswahl_Fuellen() {
    klassenAnbieten();
    Einheitenauswahl::Setzen(cmbKlasse, cmbKlasse->count() > 0 ? 0 : -1);
    mKlasse = cmbKlasse->currentText();
    Text_Vorher_Nachher_einlesen();
}

void frmME_LZ_Anzeigen::klassenAnbieten() {
    QStringList klassen;
    // Only list kinds 1 and 3 have classes; for the other kinds the box stays empty. A failed read
    // also leaves it empty.
    if (mListenart == 1 || mListenart == 3) {
        try {
            Verbindung v;
            klassen = Einheitenauswahl::Klassen_Lesen(mListenart == 1);
        } catch (const plat::DbError& e) {
            datenbankFehler(e);
        }
    }
    const QSignalBlocker b(cmbKlasse);
    cmbKlasse->clear();
    cmbKlasse->addItems(klassen);
    // The new entries leave no class chosen; the caller decides which one to pick.
    Einheitenauswahl::Setzen(cmbKlasse, -1);
}

void frmME_LZ_Anzeigen::klassenNeuEinlesen() {
    if (texteUngespeichert()) mTexteBehalten = true;
    klassenAnbieten();
    // Clearing mKlasse makes the next OK ask for a class.
    mKlasse.clear();
}

void frmME_LZ_Anzeigen::cmbME_LZ_Click() { einheitWaehlen(); }

// Returns whether the choice was taken; Getippt_Uebernehmen uses this result for a typed name.
// Choosing the same unit again while texts are unsaved, or choosing while texts are kept, skips
// the question; otherwise a refusal in Fenster_Eingaben_Verwerfen puts the previous unit back.
bool frmME_LZ_Anzeigen::einheitWaehlen() {
    if (!art()) return false;
    const std::optional<Einheitenauswahl::Eintrag> neu =
        Einheitenauswahl::Eintrag_An(cmbME_LZ, cmbME_LZ->currentIndex());
    // The same unit again keeps the typing; another one would replace it: asked first, Nein keeps the unit too.
    const bool gleich = neu && mEinheit && Einheitenauswahl::Gleich(*neu, *mEinheit);
    if (!(gleich && texteUngespeichert()) && !mTexteBehalten && !mdlAllgemein::Fenster_Eingaben_Verwerfen(this)) {
        einheitZurueck();
        return false;
    }
    Einheit_Anzeigen();
    // Texts are read anew unless the same unit was chosen again while unsaved;
    // Text_Vorher_Nachher_einlesen itself still skips the read when mTexteBehalten is set.
    if (!(gleich && texteUngespeichert())) Text_Vorher_Nachher_einlesen();
    werteUebernehmen();
    return true;
}

void frmME_LZ_Anzeigen::einheitZurueck() {
    // Goes back to the unit shown before; -1 when there was none or it is gone.
    Einheitenauswahl::Setzen(cmbME_LZ, mEinheit ? Einheitenauswahl::Wiederfinden(cmbME_LZ, *mEinheit) : -1);
    werteUebernehmen();
}

bool frmME_LZ_Anzeigen::einheitGetippt() {
    // With no kind, the typed text is accepted without any check.
    if (!art()) return true;
    return Einheitenauswahl::Getippt_Uebernehmen(
        cmbME_LZ, [this] { return einheitWaehlen(); }, [this] { einheitZurueck(); },
        [this](const QString& text, const auto& mehrere) {
            return Einheitenauswahl::Meldung_Getippt(*art(), text, mehrere);
        });
}

void frmME_LZ_Anzeigen::Einheit_Anzeigen() {
    // The chosen entry tells units that share a long name apart.
    mEinheit = Einheitenauswahl::Eintrag_An(cmbME_LZ, cmbME_LZ->currentIndex());
    const Einheitenauswahl::Eintrag e = mEinheit.value_or(Einheitenauswahl::Eintrag{});
    txtZeit->setText(e.zeit);
    txtZeit_K_Name->setText(e.zeitKName);
    txtK_Name->setText(e.kName);
}

void frmME_LZ_Anzeigen::cmbKlasse_Click() { klasseWaehlen(); }

bool frmME_LZ_Anzeigen::klasseWaehlen() {
    const QString neu = cmbKlasse->currentText();
    // The same class again keeps the typing; another one would replace it: asked first, Nein keeps the class too.
    const bool bleibt = neu == mKlasse && texteUngespeichert();
    // The same pattern as einheitWaehlen: a refusal puts the previous class back and returns
    // false.
    if (!bleibt && !mTexteBehalten && !mdlAllgemein::Fenster_Eingaben_Verwerfen(this)) {
        klasseZurueck();
        return false;
    }
    mKlasse = neu;
    if (!bleibt) Text_Vorher_Nachher_einlesen();
    return true;
}

void frmME_LZ_Anzeigen::klasseZurueck() {
    const QSignalBlocker b(cmbKlasse);
    const int i = Einheitenauswahl::Klasse_Finden(cmbKlasse, mKlasse);
    cmbKlasse->setCurrentIndex(i);
    // A class that is no longer listed still appears as text in the box.
    if (i < 0) cmbKlasse->setEditText(mKlasse);
}

bool frmME_LZ_Anzeigen::klasseGetippt() {
    // A class as the register matches it ("1b", "1B " are 1B), shown as the list's entry; one the list does not
    // offer is refused, and no texts are ever kept for it.
    return Einheitenauswahl::Getippt_Uebernehmen(
        cmbKlasse, [this] { return klasseWaehlen(); }, [this] { klasseZurueck(); },
        [](const QString& text, const auto&) { return Einheitenauswahl::Meldung_Klasse_Getippt(text); });
}

void frmME_LZ_Anzeigen::Text_Vorher_Nachher_einlesen() {
    // Texts kept through a refused save: this list's stored texts are not shown, and the save compares what it
    // offers with what was read before (Listentexttabelle::Speichern).
    if (mTexteBehalten) return;
    // Runs on every exit below, the no-kind return and a database error included, so whatever the
    // editors show then counts as saved.
    const auto gesetzt = qScopeGuard([this] { texteGesetzt(); });
    rtfVorher->clear();
    rtfNachher->clear();
    mGelesen = {};
    const auto a = art();
    if (!a) return;
    try {
        Verbindung v;
        mGelesen = Listentexttabelle::Lesen(liste());
        // An empty stored text leaves its editor cleared.
        if (!mGelesen.texte.vorher.isEmpty()) mdlListentexte::Text_Laden(rtfVorher, mGelesen.texte.vorher);
        if (!mGelesen.texte.nachher.isEmpty()) mdlListentexte::Text_Laden(rtfNachher, mGelesen.texte.nachher);
    } catch (const plat::DbError& e) {
        datenbankFehler(e);
    }
}

// The key the texts are stored under. With no kind it falls back to Mensa; with no chosen unit it
// uses the typed text as the long name.
Listentexttabelle::ME_LZ_Liste frmME_LZ_Anzeigen::liste() const {
    return {art().value_or(mdlListentexte::Art::Mensa),
            mKlasse,
            txtZeit_K_Name->text(),
            txtZeit->text(),
            txtK_Name->text(),
            mEinheit ? mEinheit->lName : cmbME_LZ->currentText()};
}

QString frmME_LZ_Anzeigen::listenname() const {
    // The list's name for messages, for example „<unit>“ (<slot>), Klasse 1B.
    return QStringLiteral("„%1“ (%2), Klasse %3").arg(cmbME_LZ->currentText(), txtZeit_K_Name->text(), mKlasse);
}

Listentexttabelle::Speicherung frmME_LZ_Anzeigen::Texte_Vorher_Nachher_Speichern() {
    // With no kind nothing is checked or written.
    if (!art()) return {Listentexttabelle::Gespeichert::Unveraendert, {}};
    if (!texteUngespeichert()) return Listentexttabelle::Nichts_Zu_Speichern(liste());
    const mdlListentexte::Textpaar texte{mdlListentexte::Text_Vorbereiten(rtfVorher),
                                         mdlListentexte::Text_Vorbereiten(rtfNachher)};
    // Speichern is given the texts as last read (mGelesen), so it can tell whether someone else
    // stored different ones meanwhile.
    return Listentexttabelle::Speichern(liste(), texte, mGelesen);
}

void frmME_LZ_Anzeigen::chkME_LZ_Y_N_Click() {
    const bool alle = chkME_LZ_Y_N->isChecked();
    // Marks or unmarks every unit, whatever was marked before.
    for (int i = 0; i < lstME_LZ->count(); ++i) lstME_LZ->item(i)->setSelected(alle);
}

Einheitenauswahl::Eintrag frmME_LZ_Anzeigen::markierteEinheit(int i) const {
    const QListWidgetItem* e = lstME_LZ->item(i);
    return {e->data(kLName).toString(),
            e->data(kZeit).toString(),
            e->data(kSlot).toString(),
            {},
            e->data(kKurz).toString()};
}

// Returns true when every marked unit still exists. On a database error it returns false after the
// report. When units are missing it shows a message, reads the units again, re-marks those still
// present and returns false, so the user presses OK again.
bool frmME_LZ_Anzeigen::markierteVorhanden() {
    std::vector<Einheitenauswahl::Eintrag> markiert, fehlen;
    for (int i = 0; i < lstME_LZ->count(); ++i)
        if (lstME_LZ->item(i)->isSelected()) markiert.push_back(markierteEinheit(i));
    try {
        Verbindung v;
        fehlen = Einheitenauswahl::Fehlende(tabelle(), markiert);
    } catch (const plat::DbError& e) {
        datenbankFehler(e);
        return false;
    }
    std::vector<ListeMensa::Einheit> weg;
    for (const Einheitenauswahl::Eintrag& m : fehlen) weg.push_back({m.lName, m.zeit, m.zeitKName});
    if (weg.empty()) return true;
    // Told, not listed: the units are read anew, the marks of those still there kept.
    plat::MsgBox(ListeMensa::Meldung_Einheiten_Fehlen(weg), plat::mb::Exclamation);
    Einheiten_Einlesen();
    for (int i = 0; i < lstME_LZ->count(); ++i) {
        const Einheitenauswahl::Eintrag e = markierteEinheit(i);
        lstME_LZ->item(i)->setSelected(std::any_of(markiert.begin(), markiert.end(),
                                                   [&](const auto& m) { return Einheitenauswahl::Gleich(e, m); }));
    }
    Einheit_Anzeigen();
    werteUebernehmen();
    return false;
}

// Checks that the chosen unit and class still exist. A missing unit leads to einheitFehlt; a
// missing class shows a message and reads the classes again. Every failure returns false.
bool frmME_LZ_Anzeigen::gewaehltVorhanden() {
    std::vector<Einheitenauswahl::Eintrag> weg;
    bool klasseDa = true;
    try {
        Verbindung v;
        if (mEinheit) weg = Einheitenauswahl::Fehlende(tabelle(), {*mEinheit});
        klasseDa = Einheitenauswahl::Klasse_Vorhanden(mKlasse, mListenart == 1);
    } catch (const plat::DbError& e) {
        datenbankFehler(e);
        return false;
    }
    if (!weg.empty()) {
        einheitFehlt();
        return false;
    }
    if (!klasseDa) {
        plat::MsgBox(Einheitenauswahl::Meldung_Klasse_Fehlt(mKlasse), plat::mb::Exclamation);
        klassenNeuEinlesen();
        return false;
    }
    return true;
}

void frmME_LZ_Anzeigen::einheitFehlt() {
    const Einheitenauswahl::Eintrag e = mEinheit.value_or(Einheitenauswahl::Eintrag{});
    plat::MsgBox(ListeMensa::Meldung_Einheiten_Fehlen({{e.lName, e.zeit, e.zeitKName}}), plat::mb::Exclamation);
    // Reads the units again with none chosen, so OK next asks for a unit.
    Einheiten_Neu_Einlesen();
}

// ---- Buttons ----

void frmME_LZ_Anzeigen::cmdOK_Click() {
    if (!art()) return;
    // Every list kind except 2 lists one unit for one class.
    const bool eineEinheit = mListenart != 2;
    // A unit or class still being typed is taken (or refused) first, as at the end of the typing.
    if (!plat::endTyping(this)) return;
    // gDialogwerte is brought up to date before any early return, once the typed names have been
    // settled.
    werteUebernehmen();
    std::vector<ListeMensa::Einheit> markiert;
    for (int i = 0; i < lstME_LZ->count(); ++i) {
        const QListWidgetItem* e = lstME_LZ->item(i);
        if (e->isSelected())
            markiert.push_back({e->data(kLName).toString(), e->data(kZeit).toString(), e->data(kSlot).toString()});
    }
    // These checks run in order: no units at all, then no unit chosen (detected by an empty slot),
    // then no class.
    if (eineEinheit && cmbME_LZ->count() == 0) {
        // No unit to list: no texts are saved, no list is made.
        plat::MsgBox(*art() == mdlListentexte::Art::Mensa ? QStringLiteral("Es ist keine Mensa-Einheit angelegt!")
                                                          : QStringLiteral("Es ist keine Lernzeit angelegt!"),
                     plat::mb::Exclamation);
        return;
    }
    if (eineEinheit && txtZeit_K_Name->text().isEmpty()) {
        plat::MsgBox(QStringLiteral("Bitte wählen Sie eine Einheit aus der Liste aus!"), plat::mb::Exclamation);
        return;
    }
    if (eineEinheit && mKlasse.isEmpty()) {
        plat::MsgBox(cmbKlasse->count() > 0 ? QStringLiteral("Bitte wählen Sie eine Klasse aus der Liste aus!")
                                            : QStringLiteral("Es ist keine Klasse angelegt!"),
                     plat::mb::Exclamation);
        return;
    }
    // Remembered before the existence and save checks, so the next activation offers this unit
    // again even when OK stops below.
    gemerkt() = mEinheit;
    if (!eineEinheit && markiert.empty()) {
        // Nothing to list: the message, and no viewer with an old report.
        ListeMensa::Liste_ME_LZ_Einheit_Daten(markiert);
        return;
    }
    if (!eineEinheit && !markierteVorhanden()) return;
    if (eineEinheit && !gewaehltVorhanden()) return;
    // The texts are saved first: a unit changed elsewhere, or other texts stored for the list meanwhile, are
    // refused before any list is made. A failure of the save is reported by the viewer's opener like one of the list.
    Listentexttabelle::Speicherung gespeichert{Listentexttabelle::Gespeichert::Unveraendert, {}};
    // Holds any exception from the save. gespeichert then stays Unveraendert, so the switch falls
    // through and the error is thrown inside Bericht_Anzeigen.
    std::exception_ptr fehler;
    if (eineEinheit) {
        try {
            Verbindung v;
            gespeichert = Texte_Vorher_Nachher_Speichern();
        } catch (...) {
            fehler = std::current_exception();
        }
    }
    switch (gespeichert.ergebnis) {
    case Listentexttabelle::Gespeichert::EinheitFehlt: einheitFehlt(); return;
    case Listentexttabelle::Gespeichert::AnderswoGeaendert:
    case Listentexttabelle::Gespeichert::BereitsGespeichert:
        // Both stay: the stored texts in the table, the office's in the boxes; the next OK stores these.
        mGelesen = gespeichert.jetzt;
        plat::MsgBox(mdlListentexte::Meldung_Anderswo_Geaendert(
                         listenname(), mGelesen.texte,
                         gespeichert.ergebnis == Listentexttabelle::Gespeichert::AnderswoGeaendert),
                     plat::mb::Exclamation);
        return;
    case Listentexttabelle::Gespeichert::Neu:
    case Listentexttabelle::Gespeichert::Geaendert: mGelesen = gespeichert.jetzt; break;
    case Listentexttabelle::Gespeichert::Unveraendert: break;
    }
    // After a failed save the kept flag and the snapshot stay, so the typing still counts as
    // unsaved.
    if (!fehler) {
        mTexteBehalten = false;
        if (eineEinheit) texteGesetzt();  // saved now
    }
    // Captured now from the visible widgets; the closure below runs later, when Bericht_Anzeigen
    // calls it.
    const ListeMensa::Einheit einheit{cmbME_LZ->currentText(), txtZeit->text(), txtZeit_K_Name->text()};
    // Order inside the closure: rethrow a save failure, write the mode globals, fix the column
    // headers, then run the writer for one class or for the marked units.
    Bericht_Anzeigen([&] {
        if (fehler) std::rethrow_exception(fehler);
        modusSetzen();
        mdlDatenAnzeigen::Spaltenkopf_Festlegen();
        Verbindung v;
        if (eineEinheit) {
            gAuswahlKlasse = mKlasse;
            ListeMensa::Liste_ME_LZ_Klasse_Daten(einheit);
        } else {
            ListeMensa::Liste_ME_LZ_Einheit_Daten(markiert);
        }
    });
}

void frmME_LZ_Anzeigen::cmdBeenden_Click() {
    // A name still being typed is taken (or refused, and the window stays) as at the end of the typing.
    if (mListenart != 2 && (!einheitGetippt() || !klasseGetippt())) return;
    gemerkt() = mEinheit;
    // Hidden rather than closed, so Form_Activate finds the widgets and the typed texts as they
    // were left.
    hide();
}
