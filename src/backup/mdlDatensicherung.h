// Text backup of every table of the database into a file of mdlSicherungsdatei's format, and the
// restore of such a file into the database. The main window's menu entries Datei > Sicherung >
// "Datensicherung erstellen" and "Daten wiederherstellen" call the two actions at the end.
//
// Backup: tables and columns are listed by the catalogue, each in name order (case-blind, German
// order), tables whose name begins with "MSys" left out; rows come in the order the table yields
// them. Values are written in their German forms: "Wahr"/"Falsch", numbers and currency with a
// decimal comma and no trailing zeros, dates "dd.mm.yyyy" with " hh:mm:ss" when they have a time of
// day, a time alone "hh:mm:ss", Null as an empty field; a fee text of older data that reads as an
// amount as that amount (Wert_Text). No value is ever left out, and every value comes back unchanged:
// a "|", a line break that would read as a tag, a lone CR or a character beyond Windows-1252 travels
// encoded (mdlSicherungsdatei). Values that their column would not take back (a
// text in a number column, a number beyond its column's range) are listed before the file is
// written. The file gets its name only when complete.
//
// Restore: the whole file is read and checked before anything changes: every table it names must be
// a table of the database, every column an existing column of it, every value one that its column
// takes ("Wahr"/"Falsch" in Yes/No columns; a number within its column's range; in a fee (Currency)
// column an amount within its range, or a text that is no amount, kept as text; an empty field
// leaves the column at its default, an empty "Unterrichtsbeginn" reads "00:00:00"). A file that an
// editor saved in UTF-8 is read as UTF-8. A file without the end mark (a copy that stopped early, or an
// older installation's file) is written only after a further question that names the tables it holds,
// with their rows, and the tables of the database it lacks; No changes nothing. The file is checked
// against the database once more after that question, so nothing read before it is written. Then, in
// one transaction, each named table is emptied and refilled with its rows, IDs included; tables the
// file does not name stay as they are. Auto-numbered keys keep counting from the highest number they
// ever gave, so a restored ID is never given again. Statements quote only names taken from the
// catalogue and bind every value.
//
// Connection: the core functions work on the connection they are given; the two actions open gConn
// (mdlAllgemein::Datenbank_Oeffnen) and close it again. The actions show their own German messages
// and never throw.
#pragma once

#include "backup/mdlSicherungsdatei.h"
#include "platform/database.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QWidget;

namespace mdlDatensicherung {

// ---- State of the restore (this module only) ----
// The file last chosen for a restore: full path, and its name without the folder.
inline QString gDateiPfad;
inline QString gDateiName;

// ---- Catalogue ----

// The tables of the database in name order, without those whose name begins with "MSys".
QStringList Tabellen_Auflisten(plat::Connection& conn);
// The columns of a table in name order, with their type codes.
std::vector<plat::ColumnDef> Spalten_Auflisten(plat::Connection& conn, const QString& tabelle);

// ---- Values ----

// The text a value is written as (Null and empty text give "").
QString Wert_Text(const plat::Value& wert);
// The text a value of that column is written as: a text in a Currency column (a fee of older data) that
// reads as an amount, as every stored fee is read (plat::parseStoredAmount: "1.234,50", "1,234.50"), is
// written as that amount ("1234,5"); any other value as Wert_Text gives it.
QString Wert_Text(const plat::Value& wert, const plat::ColumnDef& spalte);
// The value a column takes for the text of the file: Null (column left at its default) for an empty
// text, nullopt when the column cannot take the text. spalteImText is the column's name as the file
// spells it (an empty "Unterrichtsbeginn" reads "00:00:00"). A number must fit its column: a Long
// (the auto-numbered keys too) 32 bits signed, a Currency an amount that the column stores and reads back
// exactly (plat::kCurrencyExact: from -99999999999,9999 to 99999999999,9999), a Double a finite number;
// grund, when given, then says why in German ("die Spalte nimmt nur ..."). A Currency amount is read from
// its written digits, a fifth decimal rounded half to even as written ("0,00015" gives 0,0002), a text
// that is no German number as a stored fee is read ("1,234.50", plat::parseStoredAmount); a text that is
// no amount at all ("abc", "12,5 Euro") is taken as that text, as a fee column of older data holds it.
std::optional<plat::Value> Wert_Umwandeln(const QString& text, const plat::ColumnDef& spalte,
                                          const QString& spalteImText, QString* grund = nullptr);

// ---- Backup ----

struct Warnung {
    QString tabelle;
    QString datensatz;  // "ID 17", or "Datensatz 3" in a table without ID
    QString spalte;
    QString grund;  // "passt nicht zum Feldtyp ..."
};

struct Sicherung {
    QStringList zeilen;  // the lines of the file (a row with line breaks is one entry)
    std::vector<Warnung> warnungen;
};

// Reads every table. Throws plat::DbError (German text) when a table cannot be read.
Sicherung Sicherung_Lesen(plat::Connection& conn);
// The German warning listing the values (the first 12, then how many more).
QString Warnungstext(const std::vector<Warnung>& warnungen);

// ---- Restore ----

// What a restore writes: per table the catalogue's names and the converted values of each row
// (Null = left at the column's default).
struct Zeile {
    int zeile = 0;  // file line on which the row begins
    std::vector<plat::Value> werte;
};
struct Tabelleninhalt {
    QString tabelle;      // as the catalogue spells it
    int zeile = 0;        // file line of the table line
    QStringList spalten;  // as the catalogue spells them
    std::vector<Zeile> zeilen;
};
struct Wiederherstellung {
    std::vector<Tabelleninhalt> tabellen;
    // The first fault, with the file line and the table; empty when the file can be restored.
    QString fehler;
    int fehlerZeile = 0;
    QString fehlerTabelle;
    bool ok() const { return fehler.isEmpty(); }
};

// Checks the file's content against the database and converts every value; changes nothing.
Wiederherstellung Wiederherstellung_Pruefen(plat::Connection& conn, const mdlSicherungsdatei::Inhalt& inhalt);
// Empties and refills the tables in one transaction. A failure rolls everything back and throws the
// database's plat::DbError as it came; ort, when given, then names the table and the file line of
// the row being written ("Tabelle "X", Zeile 7 der Datei") when the database refused that row for its
// values (a key twice, a value its column cannot hold). It stays empty for a failure that is no
// fault of a row: a full disk, a write error, a damaged database file, a database that another
// workstation holds, and a failure outside the rows (the start of the transaction, its end).
void Wiederherstellung_Schreiben(plat::Connection& conn, const Wiederherstellung& plan, QString* ort = nullptr);
// What the restore's message says after "Die Datenwiederherstellung ist gescheitert." when e stopped
// the writing, ort as Wiederherstellung_Schreiben gave it: the row's place in the file with "Die
// Datenbank hat diesen Datensatz nicht angenommen."; for a full disk that the backup file itself is in
// order (mdlFehler names the full disk); for any other failure of the database's own "Die Datenbank hat
// das Schreiben verweigert ..." and that the backup file itself is in order. Empty for a database that
// another workstation holds or that may not be written (mdlFehler says that) and for a failure the
// program describes itself. Begins with a blank line when not empty.
QString Schreibfehler_Text(const plat::DbError& e, const QString& ort);
// The question before a file without the end mark is restored: the file (its name without the folder),
// the tables of the plan with their rows, and fehlend, the tables of the database the file lacks.
QString Endmarke_Fehlt_Frage(const QString& dateiname, const Wiederherstellung& plan, const QStringList& fehlend);
// The tables of the database (Tabellen_Auflisten) that the plan does not restore.
QStringList Fehlende_Tabellen(plat::Connection& conn, const Wiederherstellung& plan);

// ---- The two menu actions (gConn, dialogs and messages) ----

// Asks for the folder and writes "Backup-TZR-yyyymmdd-hhmmss.txt" into it. Returns the path of the
// file written, empty when none was (cancelled or failed; a failure has been reported).
QString Datensicherung_Erstellen(QWidget* owner);
// Asks for the file, asks whether to replace the data, reads and checks the file, asks once more for
// a file without the end mark (Endmarke_Fehlt_Frage), then restores. Sets gDateiPfad and gDateiName to
// the chosen file. Returns true when the data were restored.
bool Daten_Wiederherstellen(QWidget* owner);

}  // namespace mdlDatensicherung
