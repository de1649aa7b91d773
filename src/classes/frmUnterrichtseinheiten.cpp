/*
 * Runs the lesson units window. Each activation takes the mode from the global flags, reads all
 * units through mdlKlassenDaten into Zeilen and rebuilds the list from them. In correction or
 * deletion mode, a click on a row reads that unit again, splits its "hh:mm - hh:mm" text into the
 * two boxes and remembers it as Gewaehlt. OK checks the boxes and hands the work to
 * aktionAusfuehren, which asks, writes or reports; on success the boxes are emptied and the list
 * is read again. mModus stays the same through activations that find every flag clear, and
 * m_letzterModus lets a change of mode drop the chosen row.
 */
#include "classes/frmUnterrichtseinheiten.h"

#include "classes/Steuerelemente.h"
#include "classes/mdlKlassenDaten.h"
#include "platform/database.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/uhrzeit.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace klassenfenster;

frmUnterrichtseinheiten::frmUnterrichtseinheiten() {
    setObjectName(QStringLiteral("frmUnterrichtseinheiten"));
    setCaption(QStringLiteral("Unterrichtseinheiten"));
    lvwUE = neu<plat::ListView>(this, "lvwUE", 120, 120, 3360, 3120);
    frmZeiten = rahmen(this, "frmZeiten", QStringLiteral("ZEIT"), 3720, 60, 2640, 1560);
    lblVon = label(frmZeiten, "lblVon", QStringLiteral("Von:"), 240, 480, 600);
    txtZeitVon = textbox(frmZeiten, "txtZeitVon", 960, 440, 1200);
    lblBis = label(frmZeiten, "lblBis", QStringLiteral("Bis:"), 240, 980, 600);
    txtZeitBis = textbox(frmZeiten, "txtZeitBis", 960, 940, 1200);
    AllesMarkierenBeiFokus(txtZeitVon);
    AllesMarkierenBeiFokus(txtZeitBis);
    // Only the two time boxes are watched, so a change of the list selection never counts as
    // unsaved input.
    m_gesetzt.setControls({txtZeitVon, txtZeitBis});
    lblText1 = label(this, "lblText1", QString(), 120, 3360, 6240, 1440);
    lblText1->setWordWrap(true);
    lblText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette p = lblText1->palette();
    // The help text is drawn in dark grey (0x404040) rather than the palette's default text
    // colour.
    p.setColor(QPalette::WindowText, QColor::fromRgb(0x404040));
    lblText1->setPalette(p);
    cmdBeenden = knopf(this, "cmdBeenden", QStringLiteral("BEENDEN"), 120, 4920, 1800);
    cmdOK = knopf(this, "cmdOK", QStringLiteral("O K"), 4560, 4920, 1800);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdBeenden, &QPushButton::clicked, this, [this] { cmdBeenden_Click(); });
    connect(lvwUE, &plat::ListView::itemClicked1, this, [this](int i) { lvwUE_ItemClick(i); });
    // Return in either time box takes the same path as the OK button.
    for (QLineEdit* t : {txtZeitVon, txtZeitBis})
        connect(t, &QLineEdit::returnPressed, this, [this] { cmdOK_Click(); });
    resize(plat::twips(6480), plat::twips(5520));
    Bildschirmmitte(this);
}

frmUnterrichtseinheiten::Modus frmUnterrichtseinheiten::AktuellerModus() {
    // The checks run in this order, so Neu wins when several flags are set, and Keiner results
    // only when all three are clear.
    if (gModusUE_Neu) return Modus::Neu;
    if (gModusUE_Korrektur) return Modus::Korrektur;
    if (gModusUE_Loeschen) return Modus::Loeschen;
    return Modus::Keiner;
}

QString frmUnterrichtseinheiten::Hilfetext() {
    return QStringLiteral(
        "Mit den hier eingegebenen Unterrichtseinheiten (Unterrichtsstunden) werden die Spalten im Tagesplan "
        "gebildet. Tragen Sie auch zusätzlich 'fiktive' Unterrichtseinheiten für Mensa, Lernzeit und AG's ein, in "
        "denen kein Unterricht stattfindet. Ordnen Sie die Unterrichtseinheiten im Anschluss Mensa, Lernzeiten und "
        "AG's zu. Z.B. unter 'Bearbeiten -> Mensa -> Korrektur'.");
}

void frmUnterrichtseinheiten::Form_Activate() {
    // An opener has just set the mode; all flags clear means another window was opened meanwhile.
    if (const Modus gesetzt = AktuellerModus(); gesetzt != Modus::Keiner) mModus = gesetzt;
    const Modus modus = mModus;
    switch (modus) {
    case Modus::Neu:
        setCaption(QStringLiteral("Unterrichtseinheit Neueingabe"));
        cmdOK->setText(QStringLiteral("O K"));
        break;
    case Modus::Korrektur:
        setCaption(QStringLiteral("Unterrichtseinheit Korrigieren"));
        cmdOK->setText(QStringLiteral("KORREKTUR"));
        break;
    case Modus::Loeschen:
        setCaption(QStringLiteral("Unterrichtseinheit Löschen"));
        cmdOK->setText(QStringLiteral("LÖSCHEN"));
        break;
    case Modus::Keiner: break;
    }
    // A row chosen under another mode is dropped, so a correction can never act on a row that was
    // picked for deletion, or the other way round.
    if (modus != m_letzterModus) Gewaehlt.reset();
    m_letzterModus = modus;
    try {
        Verbindung v;
        // Einlesen empties Zeilen before it reads, so after a read error the list below is built
        // from whatever Zeilen holds at that point, possibly nothing.
        Unterrichtseinheiten_DatenEinlesen();
    } catch (const plat::DbError& e) {
        Datenbankfehler_Melden(Aktion::Lesen, e);
    }
    // The list is built outside the try, so it is rebuilt even when the read failed.
    Unterrichtseinheiten_DatenAnzeigen();
    txtZeitVon->setFocus();
    lblText1->setText(Hilfetext());
}

void frmUnterrichtseinheiten::Unterrichtseinheiten_DatenEinlesen() {
    Sanduhr s(this);
    // The list items and Zeilen are both cleared before reading, so no row from an earlier load
    // can survive a failed read.
    lvwUE->clearItems();
    Zeilen.clear();
    for (const auto& u : mdlKlassenDaten::Unterrichtseinheiten_Lesen()) Zeilen.push_back({u.id, u.zeit});
}

void frmUnterrichtseinheiten::Unterrichtseinheiten_DatenAnzeigen() {
    Liste_Einrichten(*lvwUE);
    lvwUE->addColumnHeader(QStringLiteral("ID"), 6, Qt::AlignLeft);
    lvwUE->addColumnHeader(QStringLiteral("Zeit"), 2700, Qt::AlignCenter);
    for (const Zeile& z : Zeilen) {
        // The item key and text are both made from the unit's ID; a click later turns the item
        // text back into the ID with ItemID.
        const int i = lvwUE->addItem(ItemSchluessel(z.id), ItemText(z.id));
        lvwUE->setSubItem(i, 1, z.zeit);
    }
}

void frmUnterrichtseinheiten::lvwUE_ItemClick(int index) {
    // List indexes start at 1, so the valid range is 1 to itemCount.
    if (index < 1 || index > lvwUE->itemCount()) return;
    const Modus modus = mModus;
    if (modus != Modus::Korrektur && modus != Modus::Loeschen) return;
    // The row's times would replace what was typed: asked first; Nein keeps the times and the row chosen before.
    if (!mdlAllgemein::Fenster_Eingaben_Verwerfen(this)) {
        // When no row was chosen before, index 0 is passed instead of a key lookup.
        lvwUE->selectIndex(Gewaehlt ? lvwUE->indexOfKey(ItemSchluessel(Gewaehlt->id)) : 0);
        return;
    }
    try {
        Verbindung v;
        // The unit is read again from the database rather than taken from Zeilen, so the boxes
        // show its current stored time.
        const auto u = mdlKlassenDaten::Unterrichtseinheit_Lesen(ItemID(lvwUE->itemText(index)));
        if (!u) {
            Gewaehlt.reset();
            plat::MsgBox(QStringLiteral("Diese Unterrichtseinheit ist nicht mehr vorhanden."));
            return;
        }
        // The text is split by position: "08:00 - 08:45" gives "08:00" from the left five
        // characters and "08:45" from the right five.
        txtZeitVon->setText(u->zeit.left(5));
        txtZeitBis->setText(u->zeit.right(5));
        // The times just set are recorded as the window's own, so they do not count as typed
        // input.
        m_gesetzt.keep();
        // The Zeit read at this moment goes with the ID to the later write, which returns false
        // when the stored row no longer matches it.
        Gewaehlt = Zeile{u->id, u->zeit};
        // Setting the last mode here stops cmdOK_Click's mode-change check from dropping the
        // choice just made.
        m_letzterModus = modus;
    } catch (const plat::DbError& e) {
        Datenbankfehler_Melden(Aktion::Lesen, e);
    }
}

void frmUnterrichtseinheiten::cmdOK_Click() {
    // Error marks left by an earlier OK are cleared first.
    Hintergrund_Setzen(txtZeitVon, FarbeWeiss);
    Hintergrund_Setzen(txtZeitBis, FarbeWeiss);
    // An empty box is reported by this separate message and never reaches the time check.
    if (txtZeitVon->text().isEmpty() || txtZeitBis->text().isEmpty()) {
        for (QLineEdit* t : {txtZeitVon, txtZeitBis})
            if (t->text().isEmpty()) Hintergrund_Setzen(t, FarbeFehler);
        plat::MsgBox(QStringLiteral("Feld Zeit Von und Feld Zeit Bis dürfen nicht leer sein!"));
        return;
    }
    const Modus modus = mModus;
    // A mode change since the last action drops the chosen row before anything is checked or
    // written.
    if ((modus == Modus::Korrektur || modus == Modus::Loeschen) && modus != m_letzterModus) Gewaehlt.reset();
    m_letzterModus = modus;
    // The times are checked before the chosen row, so wrong times are reported even when no row is
    // chosen.
    if (!Zeiten_Pruefen(modus)) return;
    if ((modus == Modus::Korrektur || modus == Modus::Loeschen) && !Gewaehlt) {
        plat::MsgBox(
            modus == Modus::Korrektur
                ? QStringLiteral("Bitte wählen Sie zuerst die Unterrichtseinheit aus, die korrigiert werden soll.")
                : QStringLiteral("Bitte wählen Sie zuerst die Unterrichtseinheit aus, die gelöscht werden soll."));
        return;
    }
    // The two boxes are joined into the stored form; for example "08:00" and "08:45" become "08:00
    // - 08:45".
    if (!aktionAusfuehren(modus, txtZeitVon->text() + QStringLiteral(" - ") + txtZeitBis->text())) return;
    txtZeitVon->clear();
    txtZeitBis->clear();
    // After an action the empty boxes count as the window's own content.
    m_gesetzt.keep();
    Gewaehlt.reset();
    try {
        Verbindung v;
        Unterrichtseinheiten_DatenEinlesen();
    } catch (const plat::DbError& e) {
        Datenbankfehler_Melden(Aktion::Lesen, e);
    }
    Unterrichtseinheiten_DatenAnzeigen();
    txtZeitVon->setFocus();
}

// Each box is checked independently of the other, so one message can name both boxes.
bool frmUnterrichtseinheiten::Zeiten_Pruefen(Modus modus) {
    std::vector<uhrzeit::Falsch> falsch;
    const std::pair<QLineEdit*, QString> boxen[] = {{txtZeitVon, QStringLiteral("Zeit Von")},
                                                    {txtZeitBis, QStringLiteral("Zeit Bis")}};
    for (const auto& [box, feld] : boxen) {
        // A deletion writes no time: the chosen unit's own times pass as they stand, so that a unit an
        // earlier version stored with an impossible time can still be deleted.
        const bool eigene = modus == Modus::Loeschen && Gewaehlt &&
                            box->text() == (box == txtZeitVon ? Gewaehlt->zeit.left(5) : Gewaehlt->zeit.right(5));
        const bool gut = eigene || uhrzeit::Pruefen(box->text());
        Hintergrund_Setzen(box, gut ? FarbeWeiss : FarbeFehler);
        if (!gut) falsch.push_back({box->text(), feld});
    }
    if (falsch.empty()) return true;
    plat::MsgBox(uhrzeit::Meldung(falsch));
    return false;
}

bool frmUnterrichtseinheiten::aktionAusfuehren(Modus modus, const QString& zeit) {
    // Neu maps to Speichern and Loeschen to Loeschen; both Korrektur and Keiner map to Aendern,
    // which is used only to word the messages.
    const Aktion aktion = modus == Modus::Neu        ? Aktion::Speichern
                          : modus == Modus::Loeschen ? Aktion::Loeschen
                                                     : Aktion::Aendern;
    bool vorhanden = true;
    bool vergeben = false;
    try {
        Verbindung v;
        if (modus == Modus::Loeschen) {
            // The question goes through the global message fields; only an explicit No stops the
            // deletion, and any other answer goes on.
            gMsgStil = QStringLiteral("20");
            gMsgText = QStringLiteral(
                "Unterrichtseinheit wirklich löschen? Es wird diese Unterrichtseinheit, wenn "
                "vorhanden, auch bei Mensa, Lernzeit oder Arbeitsgruppe gelöscht!");
            gMsgTitel = QStringLiteral("Unterrichtseinheit löschen");
            mdlAllgemein::Meldung_Anzeigen();
            if (gMsgAntwort == plat::mb::No) return false;
        }
        switch (modus) {
        case Modus::Neu: mdlKlassenDaten::Unterrichtseinheit_Neu(zeit); break;
        case Modus::Korrektur:
            vorhanden = mdlKlassenDaten::Unterrichtseinheit_Korrektur({Gewaehlt->id, Gewaehlt->zeit, zeit}, &vergeben);
            break;
        case Modus::Loeschen:
            vorhanden = mdlKlassenDaten::Unterrichtseinheit_Loeschen({Gewaehlt->id, Gewaehlt->zeit, QString()});
            break;
        // With no mode set, OK writes no unit and only renumbers the sort order.
        case Modus::Keiner: mdlKlassenDaten::Unterrichtseinheiten_Sortieren(); break;
        }
        if (vergeben) {
            // The chosen unit and the typed times stay, so that a free time can be typed over them.
            plat::MsgBox(Zeit_Vergeben_Text(zeit));
            return false;
        }
        if (!vorhanden) {
            // Another workstation changed or deleted the chosen unit: nothing written, the typed times stay.
            Inzwischen_Geaendert_Melden(
                QStringLiteral("Die Unterrichtseinheit '") + Gewaehlt->zeit + QStringLiteral("' wurde"), aktion);
            Gewaehlt.reset();
            // The list is read again while the connection of this try is still held; it is
            // displayed after the try.
            Unterrichtseinheiten_DatenEinlesen();
        }
    } catch (const plat::DbError& e) {
        Datenbankfehler_Melden(aktion, e);
        return false;
    }
    // The list is redrawn only on the changed-meanwhile path; after a success, cmdOK_Click reads
    // and shows the list itself.
    if (!vorhanden) Unterrichtseinheiten_DatenAnzeigen();
    return vorhanden;
}

QString frmUnterrichtseinheiten::Zeit_Vergeben_Text(const QString& zeit) {
    return QStringLiteral("Die Zeit „") + zeit +
           QStringLiteral(
               "“ hat bereits eine andere Unterrichtseinheit. Die Zuordnungen von Mensa, Lernzeit und "
               "Arbeitsgruppen und die Tagesplan-Notizen beider Einheiten wären danach nicht mehr zu "
               "unterscheiden. Es wurde nichts gespeichert. Wollen Sie zwei Unterrichtseinheiten tauschen, geben "
               "Sie zuerst einer von beiden eine freie Zeit.");
}

void frmUnterrichtseinheiten::cmdBeenden_Click() {
    if (!mdlAllgemein::Fenster_Eingaben_Verwerfen(this)) return;
    // The window is hidden, not destroyed, so its state remains for the next opening.
    hide();
}

bool frmUnterrichtseinheiten::QueryUnload(int unloadMode) {
    // True keeps the window open; only unload mode 0 asks about unsaved input, and any other mode
    // closes without asking.
    return unloadMode == 0 && !mdlAllgemein::Fenster_Eingaben_Verwerfen(this);
}
