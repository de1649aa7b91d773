/*
 * Drives the building-block window. Form_Activate reads every row of Bausteine into Zeilen under
 * one connection, then redraws the list from Zeilen. In "Korrektur" or "Löschen", a click reads
 * the clicked row again and remembers it in Gewaehlt. OK writes according to the mode held in Tag
 * and reads the list again. modusPruefen runs before each use of Gewaehlt, so a row chosen in one
 * mode is never acted on in another. m_gesetzt holds what the window last put into the name box,
 * and each discard question compares against it.
 */
#include "classes/frmBaustein.h"

#include "classes/Steuerelemente.h"
#include "classes/mdlKlassenDaten.h"
#include "platform/database.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace klassenfenster;

namespace {
// Compared with Tag as exact strings, so an opener must set one of these spellings or OK and the
// list click treat the mode as none of them.
const QString kNeu = QStringLiteral("Neu");
const QString kKorrektur = QStringLiteral("Korrektur");
const QString kLoeschen = QStringLiteral("Löschen");
}  // namespace

frmBaustein::frmBaustein() {
    setObjectName(QStringLiteral("frmBaustein"));
    setCaption(QStringLiteral("BAUSTEIN"));
    lblBaustein = label(this, "lblBaustein", QStringLiteral("BAUSTEIN"), 120, 120, 3000);
    txtBaustein = textbox(this, "txtBaustein", 120, 420, 4320);
    lvwBausteine = neu<plat::ListView>(this, "lvwBausteine", 120, 900, 4320, 3600);
    cmdBeenden = knopf(this, "cmdBeenden", QStringLiteral("BEENDEN"), 120, 4680, 1800);
    cmdOK = knopf(this, "cmdOK", QStringLiteral("O K"), 2640, 4680, 1800);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdBeenden, &QPushButton::clicked, this, [this] { cmdBeenden_Click(); });
    connect(lvwBausteine, &plat::ListView::itemClicked1, this, [this](int i) { lvwBausteine_ItemClick(i); });
    m_gesetzt.setControls({txtBaustein});
    resize(plat::twips(4560), plat::twips(5280));
    Bildschirmmitte(this);
}

void frmBaustein::modusPruefen() {
    // A row chosen under another mode is dropped here, before any use of Gewaehlt.
    if (Tag != m_letzterModus) Gewaehlt.reset();
    m_letzterModus = Tag;
}

void frmBaustein::Form_Activate() {
    if (Tag == kNeu)
        cmdOK->setText(QStringLiteral("O K"));
    else if (Tag == kKorrektur)
        cmdOK->setText(QStringLiteral("KORREKTUR"));
    else if (Tag == kLoeschen)
        cmdOK->setText(QStringLiteral("LÖSCHEN"));
    modusPruefen();
    try {
        Verbindung v;
        Bausteine_DatenEinlesen();
    } catch (const plat::DbError& e) {
        Datenbankfehler_Melden(Aktion::Lesen, e);
    }
    // Runs outside the try. After a failed open, the previous Zeilen is shown again; after a
    // failed read, the list is empty, because Zeilen was cleared before Bausteine_Lesen ran.
    Bausteine_DatenAnzeigen();
}

void frmBaustein::Bausteine_DatenEinlesen() {
    // The wait cursor stays for the whole read and is taken off when s goes out of scope, also
    // when the read throws.
    Sanduhr s(this);
    lvwBausteine->clearItems();
    Zeilen.clear();
    for (const auto& b : mdlKlassenDaten::Bausteine_Lesen()) Zeilen.push_back({b.id, b.name});
}

void frmBaustein::Bausteine_DatenAnzeigen() {
    // Liste_Einrichten removes every header and item first, so each call builds the two columns
    // once, however often the list is redrawn.
    Liste_Einrichten(*lvwBausteine);
    // The ID column is far narrower than the 3700-wide name column: the ID lives in the item text,
    // where ItemID reads it back, but is hardly visible.
    lvwBausteine->addColumnHeader(QStringLiteral("ID"), 6, Qt::AlignLeft);
    lvwBausteine->addColumnHeader(QStringLiteral("                BAUSTEINE"), 3700, Qt::AlignLeft);
    for (const Zeile& z : Zeilen) {
        const int i = lvwBausteine->addItem(ItemSchluessel(z.id), ItemText(z.id));
        lvwBausteine->setSubItem(i, 1, z.name);
    }
}

void frmBaustein::lvwBausteine_ItemClick(int index) {
    // List indexes run from 1 to itemCount; any other index is ignored.
    if (index < 1 || index > lvwBausteine->itemCount()) return;
    modusPruefen();
    // In "Neu" a click chooses nothing and the box keeps its text.
    if (Tag != kKorrektur && Tag != kLoeschen) return;
    // The row's name would replace what was typed: asked first; Nein keeps the name and the row chosen before.
    if (!mdlAllgemein::Fenster_Eingaben_Verwerfen(this)) {
        // Puts the selection back on the row chosen before, or on index 0 when none was chosen.
        lvwBausteine->selectIndex(Gewaehlt ? lvwBausteine->indexOfKey(ItemSchluessel(Gewaehlt->id)) : 0);
        return;
    }
    try {
        Verbindung v;
        // The row is read again by the ID in its item text, not taken from Zeilen, so a name
        // changed elsewhere since the load is what the box receives.
        const auto b = mdlKlassenDaten::Baustein_Lesen(ItemID(lvwBausteine->itemText(index)));
        if (!b) {
            Gewaehlt.reset();
            plat::MsgBox(QStringLiteral("Dieser Baustein ist nicht mehr vorhanden."));
            return;
        }
        txtBaustein->setText(b->name);
        txtBaustein->setCursorPosition(0);  // a long name shows from its start
        // Set right after the text, so the row's name counts as the window's own and no question
        // follows until the user types.
        m_gesetzt.keep();
        // Keeps the name as read now. Korrektur and Löschen pass it with the ID, and a false
        // result from them becomes the changed-meanwhile message.
        Gewaehlt = Zeile{b->id, b->name};
    } catch (const plat::DbError& e) {
        Datenbankfehler_Melden(Aktion::Lesen, e);
    }
}

void frmBaustein::cmdOK_Click() {
    // An empty box is refused in every mode, "Löschen" too.
    if (txtBaustein->text().isEmpty()) {
        plat::MsgBox(QStringLiteral("Feld Baustein ist leer!"));
        txtBaustein->setFocus();
        return;
    }
    modusPruefen();
    const bool mitZeile = Tag == kKorrektur || Tag == kLoeschen;
    if (mitZeile && !Gewaehlt) {
        plat::MsgBox(Tag == kKorrektur
                         ? QStringLiteral("Bitte wählen Sie zuerst den Baustein aus, der geändert werden soll.")
                         : QStringLiteral("Bitte wählen Sie zuerst den Baustein aus, der gelöscht werden soll."));
        return;
    }
    // Chosen before the try so that a DbError names the failed action, e.g. Tag "Korrektur" gives
    // Aendern.
    const Aktion aktion = Tag == kNeu ? Aktion::Speichern : Tag == kKorrektur ? Aktion::Aendern : Aktion::Loeschen;
    // Starts true because Baustein_Neu reports nothing, so a new row always counts as written.
    bool vorhanden = true;
    try {
        Verbindung v;
        if (Tag == kNeu) {
            mdlKlassenDaten::Baustein_Neu(txtBaustein->text());
        } else if (Tag == kKorrektur) {
            vorhanden = mdlKlassenDaten::Baustein_Korrektur({Gewaehlt->id, Gewaehlt->name, txtBaustein->text()});
        } else if (Tag == kLoeschen) {
            // The question travels through the globals gMsgStil, gMsgText and gMsgTitel, set
            // before Meldung_Anzeigen; its answer is read from gMsgAntwort.
            gMsgStil = QStringLiteral("20");
            gMsgText = QStringLiteral(
                "Baustein wirklich löschen? Es wird dieser Baustein, wenn vorhanden, auch bei "
                "den Schülern/Schülerinnen gelöscht!");
            gMsgTitel = QStringLiteral("Baustein löschen");
            mdlAllgemein::Meldung_Anzeigen();
            // Nein returns inside the try: the connection closes, and the list, the box and
            // Gewaehlt stay as they were.
            if (gMsgAntwort == plat::mb::No) return;
            vorhanden = mdlKlassenDaten::Baustein_Loeschen({Gewaehlt->id, Gewaehlt->name, QString()});
        }
        if (!vorhanden)
            Inzwischen_Geaendert_Melden(QStringLiteral("Der Baustein '") + Gewaehlt->name + QStringLiteral("' wurde"),
                                        aktion);
        // Forgotten after every action, refused ones included, so the next rename or deletion
        // needs a fresh choice.
        Gewaehlt.reset();
        Bausteine_DatenEinlesen();
    } catch (const plat::DbError& e) {
        // Returns before the redraw, so the typed name stays in the box.
        Datenbankfehler_Melden(aktion, e);
        return;
    }
    Bausteine_DatenAnzeigen();
    // A refused change keeps what the user typed; the row must be chosen again.
    if (vorhanden) {
        txtBaustein->clear();
        // The now empty box counts as what the window put there, so closing asks nothing.
        m_gesetzt.keep();
    }
}

void frmBaustein::cmdBeenden_Click() {
    // Nein keeps the window open with its text.
    if (!mdlAllgemein::Fenster_Eingaben_Verwerfen(this)) return;
    hide();
}

bool frmBaustein::QueryUnload(int unloadMode) {
    // True keeps the window open; only unloadMode 0 asks first, any other mode closes without a
    // question.
    return unloadMode == 0 && !mdlAllgemein::Fenster_Eingaben_Verwerfen(this);
}
