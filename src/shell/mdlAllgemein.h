// Shared procedures of the whole program: the database connection, the message box, the reset of the
// shared selection, the record lock, the class lists and the small date, weekday, time and text helpers.
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace plat {
class FormBase;
}

namespace mdlAllgemein {

// ---- Files and this computer ----

// True when a plain file of that path exists (no folder, not hidden). Never fails.
bool Datei_Vorhanden(const QString& path);
// The name of this workstation for the record lock: the environment variable ComputerName when it is set (also
// when it is set to nothing), else the host name (plat::computerName).
QString ComputerName_Ermitteln();
// The folder that stands for the program's own folder (the executable's folder; tests may point it
// elsewhere with Programmordner_Setzen, an empty text goes back to the executable's folder).
QString Programmordner();
void Programmordner_Setzen(const QString& folder);
// The database file: gDBPfad + "/KORVIS_Daten.mdb".
QString Datenbankdatei();

// ---- The one connection gConn ----

// Closes gConn when open, then opens the database file of gDBPfad. Throws plat::DbError (German text)
// when the file is missing or is no database.
void Datenbank_Oeffnen();
// Closes gConn; harmless when closed.
void Datenbank_Schliessen() noexcept;

// ---- Shared message box and selection reset ----

// Shows gMsgText / gMsgTitel in the style gMsgStil (a decimal number as text) and stores the answer
// code (1 OK, 6 Yes, 7 No) in gMsgAntwort.
void Meldung_Anzeigen();
// Asks "Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?" under the title given (Ja/Nein, Nein
// the default: Enter alone throws nothing away). True on Ja. On Nein the window that holds the input comes to the
// front with the focus, so that the user sees what was kept.
bool Eingaben_Verwerfen_Fragen(QWidget* fenster, const QString& titel);
// Before input that a window holds and has not saved (FormBase::Eingaben_Ungespeichert) goes: its close box, a
// button or a choice in it that would empty or replace the fields. Asks Eingaben_Verwerfen_Fragen under the window's
// title; Ja gives the input up (FormBase::Eingaben_Aufgeben) and returns true, Nein keeps it (the window comes to the
// front with the keyboard) and returns false. Nothing typed: true, nothing asked.
bool Fenster_Eingaben_Verwerfen(plat::FormBase* fenster);
// Before the main window shows a window in the mode `modus` (what it writes into the window's Tag): true when it may.
// A window in another mode that holds input not yet saved, shown or hidden, asks first (Fenster_Eingaben_Verwerfen);
// on Nein the opener leaves the window as it is (mode, caption, list, fields, focus), and a hidden one is shown again
// in front with the keyboard. In the mode it has, the window keeps its input (its activation shows it again; nothing
// is asked).
bool Neue_Oeffnung_Erlaubt(plat::FormBase* fenster, const QString& modus);
// Clears every mode flag, gME_LZ_Listenart, gListenNr, releases the cells of the report table gBericht
// and empties its row codes (descriptors, markers and companions stay).
void Auswahl_Zuruecksetzen();

// ---- Record lock (columns ZeitStempel and PC_Name of Stammdaten) ----

// The stamp of now: "dd.mm.yyyy hh:mm:ss".
QString ZeitStempel_Jetzt();
// Writes ZeitStempel = stamp and PC_Name = pcName into the pupil row gDatensatzID (bound values);
// needs gConn open. An ID that matches no row changes nothing.
void ZeitStempel_Schreiben(const QString& stamp, const QString& pcName);
// True when a stored stamp blocks at the moment now: both texts are non-empty, the stamp's date is
// now's date and its time of day lies less than 300 seconds before or after now's time of day.
// A stamp that does not read as a date and time does not block. The holder's name does not matter:
// a stamp of this workstation blocks as well.
bool ZeitStempel_Sperrt(const QString& stamp, const QString& pcName, const QDateTime& now);
// True when the pupil row id carries a blocking stamp now; holder gets its PC_Name (a writer that found
// its lock gone names the workstation that holds the pupil). Needs gConn open. A missing row does not
// block.
bool Sperre_Pruefen(int id, QString* holder = nullptr);
// Takes the lock of the pupil row id with one conditional UPDATE (stamp of now, PC_Name = gPCName)
// that succeeds only when the row carries no blocking stamp. Returns true when the lock was got.
// When refused, holder (if given) gets the PC_Name of the stamp that blocks (empty when the row is
// missing); when got, stempel (if given) gets the stamp written. Needs gConn open. The windows take
// their locks through the program's holder (shell/Datensatzsperre.h), which calls this.
bool Sperre_Setzen(int id, QString* holder = nullptr, QString* stempel = nullptr);
// Takes the lock of the pupil row id back for a writer of this workstation: with one conditional UPDATE
// it writes a stamp of now and PC_Name = gPCName where the row still carries eigenerStempel with
// PC_Name = gPCName, or carries no blocking stamp at all (none, or one that ran out, whoever wrote it).
// Returns true when the lock is held again; neuerStempel (if given) then gets the stamp written. When
// refused, holder (if given) gets the PC_Name of the stamp that blocks (empty when the row is missing).
// Needs gConn open; inside a transaction it is part of it.
bool Sperre_Zurueckholen(int id, const QString& eigenerStempel, QString* neuerStempel = nullptr,
                         QString* holder = nullptr);
// Gives the lock of the pupil row id back: empty stamp and name, only where PC_Name = gPCName.
// Returns true when a row was released. Needs gConn open.
bool Sperre_Freigeben(int id);

// ---- Class lists and class creation ----

// The class lists gKlassen (from table Klassen) and gKlassenStammdaten (the classes pupils of a level have, in
// Stammdaten) hold the class offer of the class rule (shell/Klassenregel.h): each class once in its Angebotsform
// ("2c ", " 2c" and "2C" are the one entry "2C"), in the order of the class key, no class of blanks. The windows fill
// their class boxes from them. gSchulstufen, gKlassenNR and gUE_Zeiten hold the distinct stored values (entries
// 1..count), a missing value as an empty entry.
// Reads gKlassen, gSchulstufen, gKlassenNR from Klassen. Needs gConn open.
void Klassenlisten_Einlesen();
// Read gUE_Zeiten / gKlassenStammdaten; each opens and closes the connection itself.
void UE_Zeiten_Einlesen();
void Klassen_Stammdaten_Einlesen();
// Creates the five weekday rows of a class, with its messages; reads the class lists again and then
// calls KlassenGeaendert (whether a class was created or not). Needs gConn open. The class is the text without the
// blanks around it ("3b " creates 3b; a text of blanks is empty); the messages name it so. It exists when table
// Klassen holds it in any spelling by the class rule ("3b" where "3B " is stored: "Klasse 3b ist bereits
// vorhanden!"); that test and the five rows are one transaction (inside a caller's it nests), so two workstations
// cannot both create a class. Characters count as the user sees them (an emoji or a letter with a combining accent
// is one): a name of two or three gives the level (all but the last) and the letter (the last), never half a
// character. A name that is empty, longer than kKlasseMaxLaenge characters or holds a symbol, an emoji, a control or
// format character is refused with a message naming it, and nothing is written. The rows are read back in their
// transaction: "wurde erstellt" is said only when class, level and letter are stored exactly as given; otherwise
// nothing stays and a message says so. The messages are shown after the transaction.
constexpr int kKlasseMaxLaenge = 10;
void Klasse_Neu(const QString& klasse);
// The characters of a text as the user sees them (grapheme clusters): an accent typed after its letter stays
// with it, and the two halves of a character beyond the basic plane (an emoji) are one character.
QStringList Zeichen_Teilen(const QString& text);
// Tells the windows that show classes that the class lists were read again, so they refill their
// lists. The window layer registers it; empty, nothing is told.
extern std::function<void()> KlassenGeaendert;

// ---- Date, weekday, time and text helpers ----

// True when text is a valid date written exactly in format ("dd.mm.yyyy"); messages with title
// "Datumsformat" when showMessage.
bool Datum_Pruefen(const QString& text, const QString& format, bool showMessage);
// Class of an ordinary pupil: a level of 1 to 99 written right before one letter, "1a" to "99z", the letter in
// either case ("1A" is the class 1a); no blank inside ("2 c"), no leading zero ("01a"). The one rule of what an
// ordinary pupil's class is: the pupil window and the import judge by it (the callers take the blanks around the
// whole away first).
bool Klassenname_Pruefen(const QString& klasse);
// Class of a school beginner: "", one letter "a".."z" or "A".."Z", or "0" and such a letter.
bool KlassenNR_Pruefen(const QString& klasse);
// 0..4 -> "MO".."FR"; anything else gives empty text (no value).
QString Tag_Kuerzel(int tag);
// "MO".."FR" -> 0..4 (exact case); anything else gives no value (callers storing it use 0).
std::optional<int> Tag_Index(const QString& kuerzel);
// "GR1" -> "MENSA", "GR2" -> "LERNZEIT", "GR3".."GR7" -> "ARBEITSGRUPPE"; else empty text.
QString Gruppe_Bezeichnung(const QString& tabelle);
// Start / end of a slot text "hh:mm - hh:mm Name" in minutes since midnight; no value when the
// text holds no readable time there.
std::optional<int> Zeit_Beginn_Minuten(const QString& slot);
std::optional<int> Zeit_Ende_Minuten(const QString& slot);
// Replaces the stored umlaut escapes "'c4", "'e4", "'dc", "'fc", "'d6", "'f6", "'df", "'a7".
QString RTF_Umlaute_Ersetzen(const QString& rtf);

// ---- Program exit ----

// Unloads every window of the program (the main window among them); ignores every error.
void Alle_Formulare_Entladen();
// Before the program ends: for each loaded window that holds input not yet saved, shown or hidden (a list dialog
// hidden by its BEENDEN keeps its typed texts), asks whether the program is to end all the same (Ja/Nein, Nein the
// default; a shown window comes to the front first); Nein shows that window again where it was hidden and brings it
// to the front with the keyboard. True when the program may end.
bool Beenden_Bestaetigen();

}  // namespace mdlAllgemein
