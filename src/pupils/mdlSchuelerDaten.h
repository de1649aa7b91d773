// The pupil store: reading the pupil lists (active, deactivated, school beginners) into gStammdaten,
// filling the pupil window's list from it, writing pupil rows of Stammdaten, and the school-year
// change with its menu action.
//
// Connection: the readers, the fillers and the writers need gConn open (the caller opens it with
// mdlAllgemein::Datenbank_Oeffnen and closes it afterwards); they neither open nor close it.
// The school-year change opens and closes the connection itself.
//
// Failures: a writer that cannot store its change shows a German message (plat::MsgBox) and returns
// false; the caller keeps the user's input then. Nothing here throws.
#pragma once

#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <optional>
#include <vector>

class QComboBox;

namespace plat {
class ListView;
}

namespace mdlSchuelerDaten {

// ---- The pupil list array gStammdaten (src/shell/globals.h) ----
// Rows 0..gAnzahlSchueler (row 0 stays empty), field indexes 0..50 (0..43 filled, 44..50 spare).
constexpr int kFeldAnzahl = 51;     // entries per row
constexpr int kGelesenAnzahl = 44;  // field indexes 0..43 carry columns
// Field indexes: 0 ID, 1 SCH_Name, 2 SCH_Vorname, 3 SCH_Geb (blanks trimmed), 4 Klasse,
// 5 GV_Name .. 14 Handy_Vater, 15 MI_Beitrag and 16 BT_Beitrag ("12,50"), 17 Neu and 18 NichtOG
// ("Wahr"/"Falsch"), 19 + 5*(k-1) + d = GRk of weekday d (k = 1..5, d = 0 MO .. 4 FR).
// The column of Stammdaten behind a field index 0..43.
QString Feldname(int feldIndex);

// ---- The pupil window's lists ----
// Which pupils a list of the pupil window shows, by the mode its opener set: the active pupils of level 1
// and above (new pupil, correction, deletion), the deactivated pupils of level 1 and above
// (re-activation), and the active school beginners (level 0; the three school-beginner modes). A row
// whose level has no value (an earlier import stored a class such as "VK" so) stands with the active or
// the deactivated pupils, with its class as stored, so that a correction gives it a class and its level;
// a deactivated school beginner stands in none. The readers below read a list, and Listenstand_Pruefen
// tests a row against it, by the same condition.
enum class Liste { Aktiv, Deaktiviert, Schulanfaenger };

// ---- Readers (need gConn open) ----
// Each sets gAnzahlSchueler and, when it finds at least one row, builds gStammdaten anew.
// lvwZuLeeren: when given, the list's items are removed before the query (its headers stay), one pass
// of pending events is processed, and its window shows the wait cursor while the read runs.
// A failing query shows a German message, sets gAnzahlSchueler to 0 and returns false.
//
// Active pupils of level 1 and above or without a level, by surname. With none found the array keeps its old rows.
bool Stammdaten_Einlesen_Aktiv(plat::ListView* lvwZuLeeren = nullptr);
// Deactivated pupils of level 1 and above or without a level, by surname. With none found the array keeps its old
// rows.
bool Stammdaten_Einlesen_Deaktiviert(plat::ListView* lvwZuLeeren = nullptr);
// Active school beginners (level 0), by surname. With none found the array holds only the empty row 0.
bool Stammdaten_Einlesen_Schulanfaenger(plat::ListView* lvwZuLeeren = nullptr);

// ---- The pupil window's list (no connection needed) ----
// Builds the 44 columns and one item per row of gStammdaten (key "A00007", text "0007").
// The key of pupil id's item is Listenschluessel(id).
// With gAnzahlSchueler below 1 the list shows its headers and no item.
void Stammdaten_ListView_Fuellen(plat::ListView& lvw);
QString Listenschluessel(int id);
// One column and the single line "Keine deaktivierten Schüler / Schülerinnen vorhanden".
void Stammdaten_Liste_Leer_Anzeigen(plat::ListView& lvw);
// Building blocks: an empty entry, then column Bausteine of table Bausteine by ID; nothing selected.
// Needs gConn open. A failing query shows a German message and returns false (the empty entry stays).
bool Bausteine_Combo_Fuellen(QComboBox& cmbBaustein);

// ---- The pupil window's input, as its controls hold it ----
// Members are named after the window's controls; the window copies each control's text or value.
struct SchuelerEingabe {
    std::array<QString, 4> txtSCH;  // 0 surname, 1 first name, 2 birth date, 3 class
    int chkNeu = 0;                 // check-box values: 0 unticked, 1 ticked, 2 grey
    int chkNichtOG = 0;
    int chkSchwimmer = 0;
    QString cmbBaustein;  // the text of the building-block box
    QString txtKennung;
    std::array<QString, 8> txtBeitrag;  // fee boxes 0..6 and the sum box 7, as typed ("12,50")
    // The day boxes: cmbGR[k-1][d] is cmbGRk(d), group k = 1..7, weekday d = 0 MO .. 4 FR.
    std::array<std::array<QString, 5>, 7> cmbGR;
    // The contact boxes: txtGV[i-1][n] is txtGVi(n), contact i = 1..3, field n = 0..9.
    std::array<std::array<QString, 10>, 3> txtGV;
    QString txtNotfallRN;
    QString rtfAnmerkung;  // the remark box's RTF text

    bool operator==(const SchuelerEingabe&) const = default;
};

// A row of Stammdaten: column name in lower case -> value.
using Zeile = std::map<QString, plat::Value>;

// Why a writer below refused, for the window to act on; its message has been shown.
struct Ablehnung {
    // A slot or block value that names no unit of that group and weekday, or no block, at the moment of
    // saving: its column ("GR1_MO", "Baustein") and the value.
    struct Auswahl {
        QString spalte;
        QString wert;
    };
    std::vector<Auswahl> veraltet;
    // The correction found fields changed on both sides: their columns as they are stored now.
    Zeile beidseitig;
    // And each such field: its name as the message names it, the columns it writes, and as the message
    // shows them (quoted, "(leer)" for nothing): the value the user saw, the value stored at the other
    // workstation and the user's input.
    struct Konflikt {
        QString feld;
        QStringList spalten;
        QString vorher;
        QString gespeichert;
        QString eingabe;
    };
    std::vector<Konflikt> konflikte;
    // The pupil no longer stands in the list the window read (Listenstand_Pruefen): deleted,
    // re-activated or moved to another level at another workstation, or its row is gone.
    bool nichtInListe = false;
    // A new pupil or school beginner: the register's pupils of its name are no longer those the user saw
    // (another workstation stored or changed one meanwhile); nothing was written and nothing shown.
    bool namensgleicheGeaendert = false;
};

// Slot and block choices: before a writer stores a non-empty value into a slot column GR1_MO .. GR7_FR
// it checks, inside its transaction, that the group's table has a row with that Tag and that
// Zeit_K_Name; before it stores a non-empty building block, that table Bausteine has it. A value that
// names none (changed or deleted at another workstation since the window read its lists, or typed
// as no entry) is refused: nothing is written, and one message names the field(s), e.g. "MENSA MO"
// or "Baustein". A new pupil checks every value; a correction only the fields the user changed.

// ---- Writers (need gConn open; each acts only on the pupil ID it is given) ----
// Record lock: a writer that changes an existing pupil acts only while this workstation still holds
// the pupil's lock, that is, the row still carries the stamp that the window wrote when it loaded the
// pupil, with PC_Name = gPCName. When the row is gone, or another workstation has taken or released
// the lock since, nothing is written and one German message says why:
// "Der Datensatz wurde nicht gefunden. Er wurde inzwischen gelöscht!", the lock message naming the
// other workstation, or that the pupil was changed elsewhere meanwhile. The pupil window takes a lock
// that ran out back first (Sperre_Sichern, below), so that the row carries its stamp again.
//
// A class is one class in either letter case: the writers store the class box's class as the school's class
// list writes it (Klasse_Wie_Klassenliste), and derive Schulstufe (the digits) and Kl_Nr (the last character) from
// the class so stored. The class box is taken without the blanks around it (a class loaded as an older file holds
// it, "2c ", is checked, corrected and stored as "2c").
//
// A name is what it shows: the surname and the first name (txtSCH 0 and 1) are stored without the characters that
// show nothing around them (plat::trimmedToWhatShows: blanks, a zero-width space, a soft hyphen), " Lena\u200B" as
// "Lena"; what stands inside a name stays as typed ("Anna  Lena"). A correction writes a name only where the user
// changed its box, so a name an older file holds with a blank around it stays as stored until the user edits it.
//
// New pupil: one new active row; then creates the class in Klassen (mdlAllgemein::Klasse_Neu) when it
// has no rows there, in either letter case. Fees as the fee boxes show them (beitraege::Auf_Cent: the written decimal
// to the cent, exactly); an empty fee box, or one that holds no number, leaves its fee without a value; Beitrag_7 gets
// the exact sum of the fees (no value when neither a fee box nor the sum box holds text). A fee or a sum
// of the fees beyond the bound (beitraege::kGrenze) is refused with a message that names it and the bound:
// nothing is stored.
// Returns false (message shown) when the row could not be stored; neueId (if given) gets the new ID.
// ablehnung (if given) gets a stale slot or block choice.
// namensgleiche (if given): the IDs of the register's pupils of the name (e.txtSCH 0 and 1) that the user has taken
// as other children, none where the name had none. Inside its transaction the insert judges the name again
// (Namensgleiche_Beurteilen with e's date of birth): where a pupil of the name may now be the same child, or one is
// there that is not among these, nothing is written or shown, and ablehnung->namensgleicheGeaendert is set, so that
// the window judges the name again.
bool SchuelerIn_Daten_NEU(const SchuelerEingabe& e, int* neueId = nullptr, Ablehnung* ablehnung = nullptr,
                          const std::vector<int>* namensgleiche = nullptr);
// Row r of a query as a Zeile.
Zeile Zeile_Aus(const plat::Recordset& rs, int r);

// The labels the pupil window shows its fees (lblBeitrag 0..6) and contact rows (lblGV1 0..9) under,
// as the settings name them; messages name these fields by them. An empty label leaves the field's own
// name ("Beitrag 1", "Nachname").
struct Bezeichnungen {
    std::array<QString, 7> beitrag;
    std::array<QString, 10> kontakt;
};

// What the pupil window loaded: the pupil, the stamp it wrote when it took the lock, the row as it
// stood then, and its fields as they showed that row; and the labels it shows them under.
struct Geladen {
    int id = 0;
    QString zeitStempel;
    Zeile zeile;
    SchuelerEingabe eingabe;
    Bezeichnungen bezeichnungen;
};

// A field of the window as the correction compares it: the name its messages use (with the labels
// of Bezeichnungen left empty) and the columns it writes (the class box writes Klasse with the derived
// Schulstufe and Kl_Nr).
struct Korrekturfeld {
    QString name;
    QStringList spalten;
};
const std::vector<Korrekturfeld>& Korrekturfelder();

// Correction of the pupil g.id from the window's fields e. In one transaction, while the lock is held
// (above), it compares the row with g.zeile field by field: a field the user left as loaded (e equals
// g.eingabe there) is not written, so whatever another workstation stored meanwhile stays; a field the
// user changed is written, unless another workstation changed it too, in which case nothing is written
// and one message names the field(s) by the label the window shows (fees and contact rows by
// g.bezeichnungen), the value the user saw, the value stored now and the user's input: "Das Feld
// „Klasse“ wurde inzwischen an einem anderen Arbeitsplatz von „2b“ auf „3b“ geändert. Ihre Eingabe:
// „2c“. Die Änderungen wurden nicht gespeichert! Wenn Sie erneut speichern, wird Ihre Eingabe in diesem
// Feld übernommen." (several fields one line each, "Folgende Felder …"). A class shows its stored level
// too where it is not the class's own. ablehnung->konflikte (if given) gets the fields, and
// ablehnung->beidseitig the current values of their columns: a window that shows them and takes them
// into g.zeile writes the user's values at its next correction, unless they change once more.
// A pupil that no longer stands in the list of the correction (the active pupils; for a school beginner
// the school beginners) is refused as Listenstand_Pruefen says, e.g. "Der Datensatz wurde inzwischen an
// einem anderen Arbeitsplatz gelöscht. Die Änderungen wurden nicht gespeichert!" (ablehnung->nichtInListe;
// a row that is gone is refused by the lock rule and flagged the same way). A changed slot or
// block choice that names no unit or block is refused as above (ablehnung->veraltet). The same UPDATE
// releases the lock. A fee stores the amount its box shows (beitraege::Auf_Cent); an empty fee box
// stores 0. The sum box is no field of the comparison: when the user changed a fee, Beitrag_7 gets the
// sum of Beitrag_0 .. Beitrag_6 as the UPDATE leaves them (beitraege::Summe: each fee to the cent as its
// box shows it, added exactly), so fees changed on the two workstations merge and the sum matches them.
// The class counts as changed when the box names another class than the one loaded, letter case aside. A class
// left as loaded is written again, with its own level and letter, where the row as loaded holds it in another
// spelling than the class list's ("1A" where Klassen holds "1a"), or without the level and letter of the class
// (Schulstufe without a value or another number, Kl_Nr not its last character: "3b" stored with level 7 or with
// Kl_Nr "x"), so that whatever the correction writes, the row's level and letter are those of its class; unless
// another workstation changed the class, its level or its letter meanwhile: then these stay as it stored them, and
// nothing is said. Another workstation changed the class only where it names another class now (or another level):
// a class it merely wrote in another letter case ("1a" for "1A") is no change, and the user's class is written.
// Where the correction writes no class and the row holds one without a level (another workstation moved "1d" to
// "2d" and left the level empty), the row gets the level and letter its class says, as the box's class would give
// them ("2d": 2 and "d"; a beginner's "0d": 0): the class stays as stored, and so does a letter another workstation
// wrote; a level stored by anyone stays, and a class that says no level ("VK") stays without one.
// Then creates the pupil's class (as the row holds it now) in Klassen when it is missing.
// Returns false with a German message when g.id is not above 0, a fee is no number or beyond the bound
// (beitraege::kGrenze), the sum of the fees is beyond it (also with fees another workstation stored
// meanwhile), the class box, without the blanks around it, holds no class of an ordinary pupil
// (mdlAllgemein::Klassenname_Pruefen: "Feld Klasse: das Format entspricht nicht der Form 1a .... 99z!"), the lock
// is no longer held, a field was changed on both sides, or the database refuses the change; then nothing has changed.
bool SchuelerIn_Daten_KORREKTUR(const Geladen& g, const SchuelerEingabe& e, Ablehnung* ablehnung = nullptr);
// Re-activation of the deactivated pupil g.id with the fields the user changed, or none: the correction above, for a
// pupil of the list of deactivated pupils, whose UPDATE also sets aktiv = Yes. One transaction: the pupil is active
// with the user's fields, or nothing has changed (aktiv included). What the user left as loaded is not written,
// except the class with its level and letter as above, also with nothing typed: a pupil stored as "1d" without its
// level comes back with level 1 and letter "d"; where another workstation moved its class to "2d" meanwhile, still
// without a level, it comes back in "2d" with level 2 and letter "d", and a level another workstation set stays (as
// for a correction, above); a pupil stored with a class that has no level ("E1", "VK", none) is re-activated once the
// box holds a class. The refusals are those of the correction, each saying that the pupil was not activated and nothing
// stored: they end "Der Datensatz wurde nicht aktiviert, die Änderungen wurden nicht gespeichert!" (nichtGetan), a
// refusal of the list "Es wurde nichts geändert!", and fields changed on both sides name the button: "Wenn Sie erneut
// auf „AKTIVIEREN“ klicken, …". Then creates the class in Klassen when it is missing.
bool SchuelerIn_Daten_AKTIVIEREN(const Geladen& g, const SchuelerEingabe& e, Ablehnung* ablehnung = nullptr);
// New school beginner: level 0; class as Schulanfaenger_Klasse_Neu gives it (in the class list's spelling where
// Klassen holds it), an empty one leaving Klasse without a value (Kl_Nr then the empty text). No class is created
// in Klassen. namensgleiche as for a new pupil.
bool Schulanfaenger_Daten_NEU(const SchuelerEingabe& e, int* neueId = nullptr, Ablehnung* ablehnung = nullptr,
                              const std::vector<int>* namensgleiche = nullptr);
// The class as the school's class list writes it: the spelling of table Klassen where it holds the class in
// either letter case or with blanks around it, as Klassenregel judges one class ("1a" where Klassen holds "1A"
// gives "1A", and the reverse; "1A" where an older file holds "1a " gives "1a"; where an older file holds both
// spellings, the one given); the text itself where Klassen does not hold it. Needs gConn open; a failing query throws
// plat::DbError.
QString Klasse_Wie_Klassenliste(const QString& klasse);
// The class box of a new school beginner as its insert stores it: "a" -> "0a", "0a" stays; the empty text
// for an empty box (or any other form, which the window's class check refuses before): no class.
QString Schulanfaenger_Klasse_Neu(const QString& klasse);
// The class box of a school beginner as its correction stores it: "" -> "00", "b" -> "0b", "0b" stays.
QString Schulanfaenger_Klasse_Normalisieren(const QString& klasse);
// Correction of school beginner g.id: first normalises e.txtSCH[3] (the window shows that text in its
// class box afterwards, whatever the outcome), then the correction as for a pupil, level 0, without
// touching Klassen. The class counts as changed when its normalised text names another class than the box
// as loaded, letter case aside; a class left as loaded is written with level 0 and its letter where the row holds
// another level or letter, as for a pupil.
bool Schulanfaenger_Daten_KORREKTUR(const Geladen& g, SchuelerEingabe& e, Ablehnung* ablehnung = nullptr);

// What a writer on a loaded pupil is to do (or the window's load of a pupil chosen in its list): a
// refusal of the lock rule says that it was not done.
enum class Vorhaben { Speichern, Loeschen, Aktivieren, Laden };

// The refusal of the lock rule for what the writer was to do:
// - the row is gone: "Der Datensatz wurde nicht gefunden. Er wurde inzwischen gelöscht!";
// - another workstation holds the pupil, naming it as a refused load does: "Der Datensatz wird gerade
//   von PC-B bearbeitet. Die Änderungen wurden nicht gespeichert! Ihre Eingaben bleiben erhalten; bitte
//   speichern Sie später erneut." (Speichern), "Der Datensatz wurde nicht gelöscht. Er wird gerade von
//   PC-B bearbeitet! Bitte versuchen Sie es später erneut." (Loeschen; Aktivieren: "Der Datensatz wurde
//   nicht aktiviert, die Änderungen wurden nicht gespeichert. Er wird gerade …");
// - changed and given back elsewhere meanwhile: "Der Datensatz wurde inzwischen an einem anderen
//   Arbeitsplatz bearbeitet. " followed by "Die Änderungen wurden nicht gespeichert!", "Er wurde nicht
//   gelöscht!" or "Der Datensatz wurde nicht aktiviert, die Änderungen wurden nicht gespeichert!".
// True when this workstation still holds the lock of pupil id with that stamp; else shows the refusal
// above and returns false (also when the query fails). Takes the write lock of the
// database: call it inside the transaction of the writers it guards, so that nobody changes the row
// in between. A caller inside a transaction passes meldung: the text of the lock rule is put there,
// not shown, so that the caller shows it once the transaction has ended (a box left open must not
// hold the other workstations' writes).
bool Sperre_Gehalten(int id, const QString& zeitStempel, Vorhaben vorhaben, QString* meldung = nullptr);

// Whether pupil id still stands in the list the window read, by the list's own condition: true when it
// does. Otherwise false, and meldung gets the refusal that names what happened meanwhile, followed by
// what was not done:
// - the row is gone: "Der Datensatz ist nicht mehr vorhanden.";
// - deactivated, in a list of active pupils: "Der Datensatz wurde inzwischen an einem anderen
//   Arbeitsplatz gelöscht.";
// - active again, in the list of deactivated pupils: "Der Datensatz wurde inzwischen an einem anderen
//   Arbeitsplatz wieder aktiviert.";
// - moved to another level: "Der Datensatz gehört inzwischen nicht mehr zu den Schulanfängern (Klasse
//   „1a“)." in the school beginners' list, "Der Datensatz gehört inzwischen zu den Schulanfängern." in
//   the others;
// then "Die Änderungen wurden nicht gespeichert!" (Speichern), "Es wurde nichts geändert!" (Loeschen,
// Aktivieren) or "Er wurde nicht geladen, es wurde nichts geändert. Die Liste wurde neu eingelesen."
// (Laden: the window reads its list anew). Shows nothing. Call it inside the transaction that takes the
// lock or writes, so that the row stays as tested. Needs gConn open; a failing query throws
// plat::DbError.
bool Listenstand_Pruefen(int id, Liste liste, Vorhaben vorhaben, QString* meldung);

// Before a writer acts on pupil id, whose lock this workstation took with the stamp zeitStempel: takes
// the lock back (mdlAllgemein::Sperre_Zurueckholen) when it is still this workstation's or nobody holds
// the pupil now, a lock that ran out included; zeitStempel then gets the stamp written, and the writer
// compares the row field by field with what was loaded as it does for any change made meanwhile.
// Otherwise shows the refusal above (the row gone, or the workstation that holds it) and returns false.
// With liste, a pupil that no longer stands in that list (Listenstand_Pruefen, in the same transaction
// as the lock) is refused with its message and the lock is not taken back. Either refusal of a pupil
// that is gone or out of the list sets ablehnung->nichtInListe (if given). A failing statement is
// reported.
bool Sperre_Sichern(int id, QString& zeitStempel, Vorhaben vorhaben, std::optional<Liste> liste = std::nullopt,
                    Ablehnung* ablehnung = nullptr);

// A slot or block value typed into its box: true when the group's table has that unit on that
// weekday (column "GR1_MO" .. "GR7_FR") or table Bausteine has that block (column "Baustein"); an empty
// value and any other column count as present. Needs gConn open; a failing query throws plat::DbError.
bool Auswahl_Vorhanden(const QString& spalte, const QString& wert);
// The refusal of values typed into slot or block boxes that are no entry of their lists and name no
// unit or block: "Die Einheit „12:30 - 13:00 M9“ im Feld „MENSA MO“ gibt es nicht. Bitte wählen Sie eine
// Einheit aus der Liste aus. Die Änderungen wurden nicht gespeichert!" (the block alike); for a re-activation
// (vorhaben Aktivieren) it ends "Der Datensatz wurde nicht aktiviert, die Änderungen wurden nicht gespeichert!".
QString Auswahl_Unbekannt_Meldung(const std::vector<Ablehnung::Auswahl>& unbekannt,
                                  Vorhaben vorhaben = Vorhaben::Speichern);

// The four writers below act on the ID alone; the pupil window runs them inside the transaction in which
// it tests its lock (Sperre_Gehalten) and its list (Listenstand_Pruefen).
// aktiv = No for pupil id. An id that matches no row is no failure.
bool SchuelerIn_DEAKTIVIEREN(int id);
// Removes every note (SCH_Notiz) of pupil id.
bool SCH_Notizen_LOESCHEN(int id);
// aktiv = Yes for pupil id.
bool SchuelerIn_AKTIVIEREN(int id);
// Removes the row of school beginner id (its notes stay).
bool Schulanfaenger_LOESCHEN(int id);

// ---- The same pupil twice ----
// A row of Stammdaten is the same pupil as a name when its surname and its first name are the name's, each compared
// in its Namensform, by what it shows: every character that shows nothing and is no white space dropped wherever it
// stands (plat::showsNothing: a zero-width space, a soft hyphen, a byte order mark, a variation selector; "An\u200Bna"
// is "Anna"), the white space around it trimmed and every run of white space between its words (blanks, no-break
// spaces, tabs) taken as one blank ("Anna  Lena" and "Anna \u200B Lena" are "Anna Lena"), an accent written as one
// character or as a letter with a combining mark alike ("Renée" both ways), and letter case alike as the database's
// NOCASE takes it (plat::noCaseKey: umlauts included, the Turkish dotted and dotless i as i, "ẞ" as "ß"). Every row
// counts: active, deactivated and school beginners. A name whose surname and first name both show nothing names
// nobody. The pupil window judges a new pupil's namesakes by this rule (Namensgleiche_Beurteilen, below), its surname
// search finds a pupil by it (frmSchuelerIn::lvw_Search_NN), and the Excel import names the rows of a workbook by it
// before it writes them.
struct Schuelername {
    QString nachname;
    QString vorname;
};
// The form of a surname or a first name in which the rule compares it (code point by code point).
QString Namensform(const QString& name);
// A pupil of the register that a name names.
struct Namensgleicher {
    int id = 0;
    bool aktiv = false;
    QString geburtsdatum;  // SCH_Geb as stored, blanks trimmed
    QString klasse;
};
struct Namensgleichheit {
    // Per name: every pupil of the register that it names, the lowest ID first.
    std::vector<std::vector<Namensgleicher>> gleichnamige;
    // Per name: the first of them (the pupil window tells by it whether the pupil is active), if any.
    std::vector<std::optional<Namensgleicher>> imBestand;
    // Per name: the position of the first earlier name of the list that names the same pupil; -1 for none.
    std::vector<int> frueher;
};
// The rule for every name of the list, with one query of the register whatever the list's length. Needs db open;
// a failing query throws plat::DbError.
Namensgleichheit Namensgleichheit_Pruefen(plat::Connection& db, const std::vector<Schuelername>& namen);

// ---- Another child of the same name ----
// A new pupil or school beginner whose name the register holds (Namensgleichheit_Pruefen) is judged by the dates of
// birth, as the Excel import judges its rows: a pupil of the name that may be the same child (Vielleicht_Dasselbe_Kind:
// the same date, or either date missing) refuses it; where every pupil of the name has another date, the window asks
// whether the new one is another child (Anderes_Kind_Frage).
struct Namensvergleich {
    std::vector<Namensgleicher> vielleichtDasselbe;  // may be the same child; lowest ID first
    std::vector<Namensgleicher> andere;              // another date of birth each; lowest ID first
};
// The register's pupils of the name, judged against the date of birth geburtsdatum as typed. Needs db open; a failing
// query throws plat::DbError.
Namensvergleich Namensgleiche_Beurteilen(plat::Connection& db, const Schuelername& name, const QString& geburtsdatum);
// The refusal where a pupil of the name may be the same child: "Schüler/Schülerin ist bereits vorhanden!" where one
// of them is active, else "Schüler/Schülerin ist in Datenbank vorhanden, wurde aber deaktiviert/gelöscht!". Empty
// where none may be.
QString Namensgleich_Ablehnung(const Namensvergleich& v);
// The question whether the new pupil (name, date of birth as typed) is another child than the register's pupils
// andere of its name, each named with its class and date of birth (the first kGenannteNamensgleiche of more, then how
// many more), e.g.
// "Schüler/Schülerin gleichen Namens ist bereits vorhanden:\r\nKlasse 2c, geb. 30.11.2015\r\n\r\nIst „Schmidt, Lena“,
// geb. 01.01.2016, ein anderes Kind und soll gespeichert werden?". The window asks it with Ja/Nein and the question
// icon (style "36") under the title kAnderesKindTitel.
QString Anderes_Kind_Frage(const Schuelername& name, const QString& geburtsdatum,
                           const std::vector<Namensgleicher>& andere);
inline constexpr size_t kGenannteNamensgleiche = 5;
inline const QString kAnderesKindTitel = QStringLiteral("Schüler/Schülerin gleichen Namens");

// ---- Dates of birth ----
// The one reader of a date of birth, for typed and imported dates and the register's stored ones alike, wherever a
// date of birth is compared or stored: "TT.MM.JJJJ" as plat::parseDate reads it ("9.9.16" is 09.09.2016), the same
// with a time of day ("10.10.2019 08:00:00", "10.10.2019 08:00"), and a text JJJJ-MM-TT with or without a time
// ("2016-09-09", "2016-09-09 10:30", "2016-09-09T10:30:00"); the time is no part of the date. No value for any other
// text (and for a day the calendar lacks): it counts as no date.
std::optional<QDate> Geburtsdatum_Lesen(const QString& text);
// The date of birth as stored: TT.MM.JJJJ, the form the pupil window takes, for what Geburtsdatum_Lesen reads; any
// other text as written.
QString Geburtsdatum_Text(const QString& text);
// Whether two namesakes may be one child: unless both dates of birth are dates (Geburtsdatum_Lesen) and differ.
bool Vielleicht_Dasselbe_Kind(const std::optional<QDate>& a, const std::optional<QDate>& b);

// ---- School-year change ----
// Runs the change for the highest level gHoechsteSchulstufe (1..255) in one transaction: first gives every pupil
// without a level (active or not) the level its class says, as a correction gives it ("1d", "1d " or "1D": 1; a
// beginner's "0d": 0), and the class's letter where it has none (a class that says no level, "VK" or "E1", stays
// without one); then removes the pupils of the highest level with their notes, clears Neu above level 0, moves
// every level up by one from the top down and renames the classes. A class moves however it is stored: a class text
// that, without the blanks around it, is a level below the highest followed by a letter part the table holds (a Kl_Nr,
// by the class rule) becomes the next level followed by that letter part, without the blanks ("2c " and " 2c" become
// "3c", "2C" becomes "3C"); other class texts, Kl_Nr (but the letter given above), table Klassen and the day-plan
// notes stay as they are. A bounded number of statements, whatever the number of pupils. Opens and closes the
// connection itself. Shows "Die Änderung wurde durchgeführt!" on success and "Fehler beim Ändern der Daten in der
// Datenbank!" when it fails (then nothing has changed). Does nothing and returns false for a level outside 1..255.
bool Wechsel_Schuljahr_Durchfuehren();

// The menu item Extras > Wechsel Schuljahr: asks for the highest level in an input box, reads the entry
// (plat::Val, half to even), refuses a level outside 0..255 with a German message, does nothing for 0,
// asks for confirmation through mdlAllgemein::Meldung_Anzeigen and, unless the answer is No, runs
// Wechsel_Schuljahr_Durchfuehren. Sets gHoechsteSchulstufe (not on a refusal).
void Wechsel_Schuljahr_Abfragen();
// The same, under the name the menu handler may use.
inline void Wechsel_Schuljahr_Menue() { Wechsel_Schuljahr_Abfragen(); }

// The level that the entry of the input box gives (Val, rounded half to even); no value when it lies
// outside 0..255. A cancelled box counts as the empty entry.
std::optional<int> Schulstufe_Aus_Eingabe(const QString& eingabe);

}  // namespace mdlSchuelerDaten
