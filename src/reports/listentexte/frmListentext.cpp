/*
 * Builds the list-text window's widgets in twips and runs its three modes from the Tag. Every
 * choice (a class, unit or work group, picked or typed) goes through klasseWaehlen, einheitWaehlen
 * or agWaehlen. Each of these asks the shared question before replacing typing, and on Nein the
 * box goes back to mKlasse, mEinheit or mAG. The texts are loaded through texteLaden, which
 * records their RTF in mGesetzt, so texteUngespeichert can tell typing from loaded text.
 * Form_Activate, the choice handlers and cmdOK_Click share this state, along with mGelesen (what
 * the save compares against) and mTexteBehalten (typing kept through a refused save).
 */
#include "reports/listentexte/frmListentext.h"

#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/rtf.h"
#include "platform/typedlist.h"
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

// Builds a label 300 twips high, owned by the given parent widget.
QLabel* beschriftung(QWidget* parent, const QString& text, const QString& name, int left, int top, int width) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    plat::placeTwips(l, left, top, width, 300);
    return l;
}

// Builds a read-only line edit 330 twips high; these boxes only show values the window reads or
// derives.
QLineEdit* anzeige(QWidget* parent, const QString& name, int left, int top, int width) {
    auto* t = new QLineEdit(parent);
    t->setObjectName(name);
    t->setReadOnly(true);
    plat::placeTwips(t, left, top, width, 330);
    return t;
}

// Builds an editable combo box so a name can be typed; NoInsert keeps typed text out of the list.
QComboBox* auswahl(QWidget* parent, const QString& name, int left, int top, int width) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    // a long name shows from its start, not scrolled to its end
    QLineEdit* feld = c->lineEdit();
    // QLineEdit clears isModified when text is set by code, so only text put there by a pick or by
    // the program jumps back to position 0, while the user's own typing keeps its cursor.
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
    // The unit frame and the work-group frame share one position; Form_Activate shows only the one
    // for the mode.
    plat::placeTwips(frmAuswahl[0], 240, 240, kBreite - 480, 1440);
    lblKlasse = beschriftung(frmAuswahl[0], QStringLiteral("Klasse:"), QStringLiteral("lblKlasse"), 240, 420, 900);
    cmbKlasse = auswahl(frmAuswahl[0], QStringLiteral("cmbKlasse"), 1200, 380, 1200);
    lblME_LZ = beschriftung(frmAuswahl[0], QStringLiteral("ME:"), QStringLiteral("lblME_LZ"), 240, 900, 900);
    cmbME_LZ = auswahl(frmAuswahl[0], QStringLiteral("cmbME_LZ"), 1200, 860, 3000);
    lblZeit = beschriftung(frmAuswahl[0], QStringLiteral("Zeit:"), QStringLiteral("lblZeit"), 4440, 900, 600);
    txtZeit = anzeige(frmAuswahl[0], QStringLiteral("txtZeit"), 5040, 875, 1920);
    // Both hidden boxes sit on the same spot. They carry the slot text and short name of the
    // chosen unit for meLzListe, and keineAuswahl tests the slot text.
    txtZeit_K_Name = anzeige(frmAuswahl[0], QStringLiteral("txtZeit_K_Name"), 4440, 380, 2520);
    txtK_Name = anzeige(frmAuswahl[0], QStringLiteral("txtK_Name"), 4440, 380, 2520);
    txtZeit_K_Name->hide();
    txtK_Name->hide();
    // activated fires only on a user's pick, not on setCurrentIndex from code, so refilling a box
    // never starts a choice.
    connect(cmbKlasse, &QComboBox::activated, this, [this](int) { cmbKlasse_Click(); });
    connect(cmbME_LZ, &QComboBox::activated, this, [this](int) { cmbME_LZ_Click(); });
    // Typed text is handed to klasseGetippt; a false answer means the text named no entry or the
    // office kept its typed texts.
    Einheitenauswahl::Getippt_Verfolgen(cmbKlasse, [this] { return klasseGetippt(); });
    Einheitenauswahl::Getippt_Verfolgen(cmbME_LZ, [this] { return einheitGetippt(); });

    // Work group.
    frmAuswahl[1] = new QGroupBox(QStringLiteral("ARBEITSGRUPPE"), this);
    // This frame is 540 twips taller than the unit frame, which is why work-group mode moves the
    // texts and buttons down and enlarges the window.
    plat::placeTwips(frmAuswahl[1], 240, 240, kBreite - 480, 1980);
    lblLangname =
        beschriftung(frmAuswahl[1], QStringLiteral("Langname:"), QStringLiteral("lblLangname"), 240, 420, 1080);
    cmbText = auswahl(frmAuswahl[1], QStringLiteral("cmbText"), 1320, 380, 4200);
    connect(cmbText, &QComboBox::activated, this, [this](int) { cmbText_Click(); });
    Einheitenauswahl::Getippt_Verfolgen(cmbText, [this] { return agGetippt(); });
    struct Feld {
        const char* text;
        int left, top, breite, feldBreite;
    };
    // The order is the order of txtText: short name, weekday, time, supervisor, place. AG_Anzeigen
    // fills the boxes in this order and agListe reads them by index.
    static const Feld kFelder[] = {{"Kurzname:", 240, 900, 1080, 1200},
                                   {"Tag:", 2640, 900, 480, 600},
                                   {"Zeit:", 3840, 900, 600, 1920},
                                   {"BetreuerIn:", 240, 1380, 1080, 2400},
                                   {"Ort:", 3840, 1380, 600, 1920}};
    for (size_t i = 0; i < std::size(kFelder); ++i) {
        const Feld& f = kFelder[i];
        // The label sits 40 twips lower than its box, and the box starts right after the label.
        // For example, "Tag:" at 2640 with width 480 puts its box at 3120, 600 wide.
        lblText[i] = beschriftung(frmAuswahl[1], QString::fromUtf8(f.text), {}, f.left, f.top + 40, f.breite);
        txtText[i] = anzeige(frmAuswahl[1], {}, f.left + f.breite, f.top, f.feldBreite);
    }
    plat::nameArray(lblText, QStringLiteral("lblText"));
    plat::nameArray(txtText, QStringLiteral("txtText"));
    plat::nameArray(frmAuswahl, QStringLiteral("frmAuswahl"));
    // The frame title is bold; findChildren is recursive, so every label, box and combo inside,
    // including the combos' inner line edits, goes back to normal weight.
    for (QGroupBox* g : frmAuswahl) {
        g->setFont(fett);
        for (QWidget* w : g->findChildren<QWidget*>()) w->setFont(normal);
    }

    // The two texts.
    frmListentexte = new QGroupBox(QStringLiteral("LISTENTEXTE"), this);
    frmListentexte->setObjectName(QStringLiteral("frmListentexte"));
    frmListentexte->setFont(fett);
    // This is the unit-mode position; Form_Activate moves the frame to 2440 for work groups.
    plat::placeTwips(frmListentexte, 240, 1840, kBreite - 480, 4400);
    const char* kTexte[] = {"Text vorher:", "Text nachher:"};
    for (int i = 0; i < 2; ++i) {
        // The two label/box pairs are 2040 twips apart: labels at 300 and 2340, boxes at 560 and
        // 2600, each 1680 high.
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
    // OK is right-aligned: 7800 - 240 - 1815 = 5745 twips from the left.
    plat::placeTwips(cmdOK, kBreite - 240 - 1815, 6400, 1815, 500);
}

// The widgets have this window as their Qt parent, which deletes them.
frmListentext::~frmListentext() = default;

// Only "Mensa" and "Lernzeit" count as unit modes; "Arbeitsgruppe" and any other Tag do not.
bool frmListentext::einheitenModus() const { return Tag == QLatin1String("Mensa") || Tag == QLatin1String("Lernzeit"); }

// The connection is closed before the message box appears.
void frmListentext::datenbankFehler(const std::exception& e, const QString& satz) {
    Datenbank_Schliessen();
    mdlFehler::Datenbankfehler_Melden(satz, e);
}

void frmListentext::Felder_Loeschen() {
    {
        // Blocked so no handler reacts to the emptied box.
        const QSignalBlocker b(cmbText);
        cmbText->clear();
        cmbText->setEditText(QString());
    }
    for (QLineEdit* t : txtText) t->clear();
    for (QTextEdit* r : rtfListentext) r->clear();
    // The unit box, mEinheit and mKlasse are left alone here; only the work group, the texts and
    // the read state are reset.
    mAG = 0;
    mGelesen = {};
    // The empty boxes become the baseline, so a freshly cleared window holds no unsaved typing.
    texteGesetzt();
}

void frmListentext::texteGesetzt() {
    // The baseline is the RTF of each document, so any change of text or formatting afterwards
    // counts as unsaved typing.
    for (size_t i = 0; i < 2; ++i) mGesetzt[i] = plat::documentToRtf(rtfListentext[i]->document());
}

bool frmListentext::texteUngespeichert() const {
    for (size_t i = 0; i < 2; ++i)
        if (plat::documentToRtf(rtfListentext[i]->document()) != mGesetzt[i]) return true;
    return false;
}

void frmListentext::texteLaden(const Listentexttabelle::Stand& stand) {
    // Texts kept through a refused save: this list's stored texts are not shown, and the save compares what it
    // offers with what was read before (Listentexttabelle::Speichern).
    if (mTexteBehalten) return;
    // mGelesen changes only when the boxes really take the stored texts, so a kept typing is later
    // saved against what was read before.
    mGelesen = stand;
    mdlListentexte::Text_Laden(rtfListentext[0], stand.texte.vorher);
    mdlListentexte::Text_Laden(rtfListentext[1], stand.texte.nachher);
    texteGesetzt();
}

mdlListentexte::Art frmListentext::art() const {
    // Any Tag other than "Mensa" or "Lernzeit" gives Arbeitsgruppe.
    return Tag == QLatin1String("Mensa")      ? mdlListentexte::Art::Mensa
           : Tag == QLatin1String("Lernzeit") ? mdlListentexte::Art::Lernzeit
                                              : mdlListentexte::Art::Arbeitsgruppe;
}

void frmListentext::Form_Activate() {
    const bool ag = Tag == QLatin1String("Arbeitsgruppe");
    // The restore path needs both unsaved typing and the same mode as the last full read.
    // Switching the mode always clears.
    if (texteUngespeichert() && Tag == mGelesenTag) {
        // Back with typing not yet saved: the units or work groups are read anew (the unit editor may have changed
        // them meanwhile) and the chosen one is found again by what it is (a work group by its GR3 row), with its
        // details as they are now; none where it is gone. The class and the texts stay as the user left them.
        QComboBox* box = ag ? cmbText : cmbME_LZ;
        // Captured before the list is read anew, so any text still being typed can be put back
        // afterwards.
        const bool getipptOffen = !Einheitenauswahl::Gewaehlt(box);
        const QString getippt = box->currentText();
        // Records whether something was chosen before, so a vanished choice can be told apart from
        // no choice at all.
        const bool gewaehlt = ag ? mAG != 0 : mEinheit.has_value();
        // Stays -1 when nothing was chosen, when it is no longer found, or when the Tag is no
        // known mode.
        int i = -1;
        if (ag) {
            // waehlen false: choosing the first entry would load its texts over the typing.
            AGs_Einlesen(false);
            if (mAG != 0) i = Einheitenauswahl::Zeile_Wiederfinden(cmbText, mAG);
        } else if (einheitenModus()) {
            Zeiten_Einlesen(false);
            if (mEinheit) i = Einheitenauswahl::Wiederfinden(cmbME_LZ, *mEinheit);
        }
        {
            const QSignalBlocker b(box);
            box->setCurrentIndex(i);
            // Text still being typed is restored; a chosen entry that is gone leaves the box empty
            // rather than showing a name that no longer exists.
            if (getipptOffen || i < 0) box->setEditText(getipptOffen ? getippt : QString());
        }
        if (gewaehlt && i < 0) mTexteBehalten = true;  // it is gone: choosing another keeps the typed texts
        // Only the details are refreshed; no texts are read, so the boxes keep the typing.
        if (ag)
            AG_Anzeigen();
        else
            Einheit_Anzeigen();
        return;
    }
    // From here on the window is filled from scratch for this mode.
    mGelesenTag = Tag;
    mTexteBehalten = false;
    Felder_Loeschen();
    // An unknown Tag leaves the window cleared and unlaid.
    if (!einheitenModus() && !ag) return;
    const bool mensa = Tag == QLatin1String("Mensa");
    frmAuswahl[0]->setVisible(!ag);
    frmAuswahl[1]->setVisible(ag);
    // The work-group frame ends at 240 + 1980 = 2220, so the texts start at 2440. Buttons and
    // window grow by 550 and 500 twips.
    const int textTop = ag ? 2440 : 1840;
    const int knopfTop = ag ? 6950 : 6400;
    plat::placeTwips(frmListentexte, 240, textTop, kBreite - 480, 4400);
    plat::placeTwips(cmdBeenden, 240, knopfTop, 1815, 500);
    plat::placeTwips(cmdOK, kBreite - 240 - 1815, knopfTop, 1815, 500);
    resize(plat::twips(kBreite), plat::twips((ag ? 8300 : 7800) - kTitelleiste));
    if (ag) {
        // Chooses the first group and loads its details and texts; the unit titles below do not
        // apply.
        AGs_Einlesen();
        return;
    }
    frmAuswahl[0]->setTitle(mensa ? QStringLiteral("MENSA") : QStringLiteral("LERNZEIT"));
    lblME_LZ->setText(mensa ? QStringLiteral("ME:") : QStringLiteral("LZ:"));
    // The class comes first so that mKlasse is set when Zeiten_Einlesen loads the texts through
    // meLzListe.
    Klassen_einlesen();
    Zeiten_Einlesen();
}

void frmListentext::Klassen_einlesen() {
    const QSignalBlocker b(cmbKlasse);
    cmbKlasse->clear();
    // The class letters are fixed; no database read is involved.
    cmbKlasse->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    cmbKlasse->setCurrentIndex(0);
    // "A" is the class every fresh activation starts with.
    mKlasse = cmbKlasse->currentText();
}

void frmListentext::Zeiten_Einlesen(bool waehlen) {
    {
        const QSignalBlocker b(cmbME_LZ);
        cmbME_LZ->clear();
        try {
            // The connection object lives only for this read.
            Verbindung v;
            // One entry per unit (slot), so that two units sharing a long name stay apart.
            Einheitenauswahl::Anbieten(
                cmbME_LZ, Einheitenauswahl::Einheiten_Lesen(
                              Tag == QLatin1String("Mensa") ? QStringLiteral("GR1") : QStringLiteral("GR2"), true));
        } catch (const plat::DbError& e) {
            datenbankFehler(e);
            // The box stays empty and no texts are read; the choice is left unchanged.
            return;
        }
        // The caller sets the choice itself. mEinheit and the detail boxes stay as they were.
        if (!waehlen) return;
        // The first unit, or none when the table has no units.
        cmbME_LZ->setCurrentIndex(cmbME_LZ->count() > 0 ? 0 : -1);
    }
    // No unit: nothing of a unit chosen in an earlier opening stays behind for OK to save under.
    Einheit_Anzeigen();
    Text_Einlesen();
}

void frmListentext::cmbKlasse_Click() { klasseWaehlen(); }

bool frmListentext::klasseWaehlen() {
    const QString neu = cmbKlasse->currentText();
    // The same letter again keeps the typing; another one would replace it: asked first, Nein keeps the letter too.
    const bool bleibt = neu == mKlasse && texteUngespeichert();
    if (!bleibt && !mTexteBehalten && !mdlAllgemein::Fenster_Eingaben_Verwerfen(this)) {
        const QSignalBlocker b(cmbKlasse);
        // Puts the former letter back with signals blocked, so no second choice starts.
        cmbKlasse->setCurrentIndex(cmbKlasse->findText(mKlasse, Qt::MatchExactly));
        return false;
    }
    mKlasse = neu;
    if (bleibt) return true;
    // While texts are kept after a refused save, neither the fields are cleared nor the texts
    // replaced (texteLaden skips them).
    if (!mTexteBehalten) Felder_Loeschen();
    Text_Einlesen();
    return true;
}

bool frmListentext::klasseGetippt() {
    // In work-group mode the hidden class box has nothing to take, so typing there is accepted.
    if (!einheitenModus()) return true;
    // Passes three callbacks: how to take the text as a choice, how to go back on Nein, and the
    // message for a letter that matches none.
    return Einheitenauswahl::Getippt_Uebernehmen(
        cmbKlasse, [this] { return klasseWaehlen(); },
        [this] {
            const QSignalBlocker b(cmbKlasse);
            cmbKlasse->setCurrentIndex(cmbKlasse->findText(mKlasse, Qt::MatchExactly));
        },
        [](const QString& text, const auto&) { return Einheitenauswahl::Meldung_Klasse_Getippt(text); });
}

void frmListentext::cmbME_LZ_Click() { einheitWaehlen(); }

bool frmListentext::einheitWaehlen() {
    // Returns false in work-group mode, where the unit box is not shown.
    if (!einheitenModus()) return false;
    const std::optional<Einheitenauswahl::Eintrag> neu =
        Einheitenauswahl::Eintrag_An(cmbME_LZ, cmbME_LZ->currentIndex());
    // The same unit again keeps the typing; another one would replace it: asked first, Nein keeps the unit too.
    const bool bleibt = neu && mEinheit && Einheitenauswahl::Gleich(*neu, *mEinheit) && texteUngespeichert();
    if (!bleibt && !mTexteBehalten && !mdlAllgemein::Fenster_Eingaben_Verwerfen(this)) {
        einheitZurueck();
        return false;
    }
    // The unit's details go into the hidden boxes first, because Text_Einlesen builds its list key
    // from them and from mEinheit.
    Einheit_Anzeigen();
    if (!bleibt) Text_Einlesen();
    return true;
}

void frmListentext::einheitZurueck() {
    // Finds the former unit again in the list as it now stands, or chooses none when there was no
    // unit.
    Einheitenauswahl::Setzen(cmbME_LZ, mEinheit ? Einheitenauswahl::Wiederfinden(cmbME_LZ, *mEinheit) : -1);
}

bool frmListentext::einheitGetippt() {
    if (!einheitenModus()) return true;
    return Einheitenauswahl::Getippt_Uebernehmen(
        cmbME_LZ, [this] { return einheitWaehlen(); }, [this] { einheitZurueck(); },
        [this](const QString& text, const auto& mehrere) {
            return Einheitenauswahl::Meldung_Getippt(art(), text, mehrere);
        });
}

void frmListentext::Einheit_Anzeigen() {
    if (!einheitenModus()) return;
    mEinheit = Einheitenauswahl::Eintrag_An(cmbME_LZ, cmbME_LZ->currentIndex());
    // With no entry, an empty Eintrag empties all three boxes.
    const Einheitenauswahl::Eintrag e = mEinheit.value_or(Einheitenauswahl::Eintrag{});
    txtZeit->setText(e.zeit);
    txtZeit_K_Name->setText(e.zeitKName);
    txtK_Name->setText(e.kName);
}

Listentexttabelle::ME_LZ_Liste frmListentext::meLzListe() const {
    return {art(),           mKlasse,           txtZeit_K_Name->text(),
            txtZeit->text(), txtK_Name->text(), mEinheit ? mEinheit->lName : cmbME_LZ->currentText()};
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
    // In work-group mode the texts come through AG_Laden instead.
    if (!einheitenModus()) return;
    try {
        Verbindung v;
        // The read result goes through texteLaden, so kept texts are not overwritten.
        texteLaden(Listentexttabelle::Lesen(meLzListe()));
    } catch (const plat::DbError& e) {
        datenbankFehler(e);
    }
}

void frmListentext::AGs_Einlesen(bool waehlen) {
    {
        const QSignalBlocker b(cmbText);
        try {
            Verbindung v;
            // One entry per GR3 row: a group that meets on several weekdays is listed once per day.
            Einheitenauswahl::Anbieten(cmbText, mdlListentexte::AGs_Lesen());
        } catch (const plat::DbError& e) {
            // On failure nothing is chosen and no details or texts are loaded.
            datenbankFehler(e);
            return;
        }
        // An empty list or a caller that sets the choice itself stops before any group is loaded.
        if (!waehlen || cmbText->count() == 0) return;
        cmbText->setCurrentIndex(0);
    }
    AG_Laden();
}

void frmListentext::AG_Anzeigen() {
    // Old details go first, so a failed read leaves the boxes empty instead of showing another
    // group.
    for (QLineEdit* t : txtText) t->clear();
    const std::vector<std::int64_t> zeilen = Einheitenauswahl::Zeilen(cmbText, cmbText->currentIndex());
    // mAG is the first GR3 row of the entry, and only when an entry is really chosen; typed text
    // alone gives 0.
    mAG = Einheitenauswahl::Gewaehlt(cmbText) && !zeilen.empty() ? zeilen.front() : 0;
    try {
        Verbindung v;
        // The details are read by long name, so a group listed once per weekday shows its name's
        // first row.
        const mdlListentexte::AG_Felder f = mdlListentexte::AG_Lesen(cmbText->currentText());
        const QString werte[] = {f.kName, f.tag, f.zeit, f.betreuer, f.ort};
        for (size_t i = 0; i < txtText.size(); ++i) txtText[i]->setText(werte[i]);
    } catch (const plat::DbError& e) {
        datenbankFehler(e);
    }
}

void frmListentext::cmbText_Click() { agWaehlen(); }

bool frmListentext::agWaehlen() {
    // Outside work-group mode the group box plays no part.
    if (Tag != QLatin1String("Arbeitsgruppe")) return false;
    // Another group replaces the typed texts: asked first; Nein keeps them and the group chosen before. The same
    // group again keeps them.
    const std::vector<std::int64_t> zeilen = Einheitenauswahl::Zeilen(cmbText, cmbText->currentIndex());
    // Compared by GR3 row, so two rows of the same name count as different groups.
    const bool bleibt = !zeilen.empty() && zeilen.front() == mAG && texteUngespeichert();
    if (!bleibt && !mTexteBehalten && !mdlAllgemein::Fenster_Eingaben_Verwerfen(this)) {
        agZurueck();
        return false;
    }
    // A new group reloads its details and texts; the same group keeps both.
    if (!bleibt) AG_Laden();
    return true;
}

void frmListentext::agZurueck() {
    // Finds the former GR3 row again, or chooses none when mAG is 0.
    Einheitenauswahl::Setzen(cmbText, mAG != 0 ? Einheitenauswahl::Zeile_Wiederfinden(cmbText, mAG) : -1);
}

bool frmListentext::agGetippt() {
    // Outside work-group mode, typing in the hidden group box is accepted without effect.
    if (Tag != QLatin1String("Arbeitsgruppe")) return true;
    return Einheitenauswahl::Getippt_Uebernehmen(
        cmbText, [this] { return agWaehlen(); }, [this] { agZurueck(); },
        [](const QString& text, const auto& mehrere) {
            return Einheitenauswahl::Meldung_Getippt(mdlListentexte::Art::Arbeitsgruppe, text, mehrere);
        });
}

void frmListentext::AG_Laden() {
    // The texts are cleared unless they are being kept after a refused save; AG_Anzeigen then
    // fills the details.
    if (!mTexteBehalten)
        for (QTextEdit* r : rtfListentext) r->clear();
    AG_Anzeigen();
    try {
        Verbindung v;
        // texteLaden also skips the stored texts while they are being kept.
        texteLaden(Listentexttabelle::Lesen(agListe()));
    } catch (const plat::DbError& e) {
        datenbankFehler(e);
    }
}

void frmListentext::Liste_Neu_Einlesen() {
    // Set first, so the refill below and every choice after it keep the typed texts.
    mTexteBehalten = true;
    if (einheitenModus()) {
        Zeiten_Einlesen(false);
        // None chosen: the office must pick the unit again before OK can save.
        Einheitenauswahl::Setzen(cmbME_LZ, -1);
        // Also sets mEinheit to none and empties the detail boxes.
        Einheit_Anzeigen();
    } else {
        AGs_Einlesen(false);
        Einheitenauswahl::Setzen(cmbText, -1);
        for (QLineEdit* t : txtText) t->clear();
        // With mAG 0, keineAuswahl stops OK until a group is picked again.
        mAG = 0;
    }
}

bool frmListentext::keineAuswahl() {
    QString satz;
    // The hidden slot text is empty exactly when no unit entry is shown, which is what
    // Einheit_Anzeigen leaves behind.
    if (einheitenModus() && txtZeit_K_Name->text().isEmpty()) {
        if (cmbME_LZ->count() > 0)
            satz = QStringLiteral("Bitte wählen Sie eine Einheit aus der Liste aus!");
        else if (Tag == QLatin1String("Mensa"))
            satz = QStringLiteral("Es ist keine Mensa-Einheit angelegt!");
        else
            satz = QStringLiteral("Es ist keine Lernzeit angelegt!");
    } else if (Tag == QLatin1String("Arbeitsgruppe") && mAG == 0) {
        // The message depends on whether the table offers any work group at all.
        satz = cmbText->count() > 0 ? QStringLiteral("Bitte wählen Sie eine Arbeitsgruppe aus der Liste aus!")
                                    : QStringLiteral("Es ist keine Arbeitsgruppe angelegt!");
    }
    // An empty sentence means a unit or group is chosen and OK may go on.
    if (satz.isEmpty()) return false;
    plat::MsgBox(satz, plat::mb::Exclamation);
    return true;
}

void frmListentext::cmdOK_Click() {
    // A class, unit or group still being typed is taken (or refused) first, as at the end of the typing.
    if (!plat::endTyping(this)) return;
    // Without a unit or group nothing is saved and the window stays open.
    if (keineAuswahl()) return;
    const bool ag = !einheitenModus();
    // An unknown Tag saves nothing.
    if (ag && Tag != QLatin1String("Arbeitsgruppe")) return;
    // Checked before the texts are prepared, because only the comparison with the baseline decides
    // whether anything is written.
    const bool geaendert = texteUngespeichert();
    const Listentexttabelle::Textpaar texte{mdlListentexte::Text_Vorbereiten(rtfListentext[0]),
                                            mdlListentexte::Text_Vorbereiten(rtfListentext[1])};
    Listentexttabelle::Speicherung s;
    try {
        Verbindung v;
        // The unchanged case still goes through the table layer, whose result is handled by the
        // same switch.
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
        plat::MsgBox(
            mdlListentexte::Meldung_Einheit_Veraendert(art(), ag ? cmbText->currentText() : txtZeit_K_Name->text()),
            plat::mb::Exclamation);
        // The list is read again with none chosen; the typed texts stay and mTexteBehalten stays
        // set.
        Liste_Neu_Einlesen();
        return;
    case Listentexttabelle::Gespeichert::AnderswoGeaendert:
    case Listentexttabelle::Gespeichert::BereitsGespeichert:
        // Both stay: the stored texts in the table, the office's in the boxes; the next OK stores these.
        mGelesen = s.jetzt;
        plat::MsgBox(mdlListentexte::Meldung_Anderswo_Geaendert(
                         ag ? QStringLiteral("„%1“").arg(cmbText->currentText())
                            : QStringLiteral("„%1“ (%2), Klasse %3")
                                  .arg(cmbME_LZ->currentText(), txtZeit_K_Name->text(), mKlasse),
                         mGelesen.texte, s.ergebnis == Listentexttabelle::Gespeichert::AnderswoGeaendert),
                     plat::mb::Exclamation);
        return;
    case Listentexttabelle::Gespeichert::Neu:
    case Listentexttabelle::Gespeichert::Geaendert:
        mGelesen = s.jetzt;
        // The saved texts become the new baseline.
        texteGesetzt();
        break;
    // Nothing was written; the window closes as after a save.
    case Listentexttabelle::Gespeichert::Unveraendert: break;
    }
    // Only a completed save ends the keeping of texts.
    mTexteBehalten = false;
    hide();
}

// Nothing is asked and nothing is cleared. Typing stays unsaved against mGesetzt, so the next
// activation in the same mode keeps it.
void frmListentext::cmdBeenden_Click() { hide(); }

bool frmListentext::QueryUnload(int unloadMode) {
    // Only mode 0 asks the shared question; it gives true when the office declines to discard.
    // Every other mode gives false without asking.
    return unloadMode == 0 && !mdlAllgemein::Fenster_Eingaben_Verwerfen(this);
}
