// The text backup file: its name, its lines and how they are read back. No database here.
//
// Format (the one every installation writes and reads):
//   Windows-1252 bytes, every line ended by CR LF, no version mark.
//   Per table: "<tbl>Name</tbl>", then "<col>Spalte1|Spalte2|...</col>", then one
//   "<dat>Wert1|Wert2|...</dat>" per row. Values are not quoted: a value with line breaks
//   continues its data line over several lines of the file (only the first begins with "<dat>",
//   only the last ends with "</dat>"). Tables and columns are named as the database names them.
//
// End mark (Endmarke): every backup this program writes ends with the line
// "<end>Ende der Datensicherung</end>", after the last row, also in an encoded file. A copy that stopped
// early lacks it, so a file without it is either cut short or an older installation's, which wrote
// none; the restore asks before it writes such a file. The mark counts only as the file's last line
// (empty lines may follow it): a mark before further lines, a second mark or a line that begins with
// "<end>" and is no whole mark is a fault. Inside a row that spans several lines a line that reads so
// is text of the value, as every line there. Older readers pass over the mark: it begins with none of
// "<tbl>", "<col>", "<dat>" and does not end with "</dat>", so they take it for a further line of a row
// that never ends and never write it, whether it follows a table line, a column line, a whole data line
// or the last line of a row over several lines.
//
// Values the plain format cannot carry (Kodierung_Noetig): a "|", a line of a value that would read
// as a tag ("<tbl>", "<col>" or "<dat>" at the start of a line after a break, "</dat>" at the end
// of a line before a break), a lone CR (it would come back as CR LF) and characters that
// Windows-1252 cannot hold. They travel encoded, so that every backup the program writes restores
// every value exactly:
//   - A backup that holds such a value begins with the line Kodierungszeile(),
//     "<enc>&#Nummer; steht für das Zeichen mit dieser Nummer</enc>". In such a file, and only
//     there, every value is written through Wert_Kodieren: "&#" becomes "&#38;#", and each character
//     that cannot travel becomes "&#", its Unicode number and ";" ("|" is "&#124;", a lone CR
//     "&#13;", "ł" "&#322;", the "<" of a line that would read as a tag "&#60;"). The rest of
//     the value, line breaks CR LF included, stays as it is.
//   - A backup of plain values only has no such line and is written byte for byte as older
//     installations wrote it. A file without that first line is read exactly as theirs: its values
//     are taken as they stand, "&#" included.
//   An older installation reads an encoded file's values with their references as text.
//
// Character set: the program writes Windows-1252. A file that an editor saved in UTF-8 is read as
// UTF-8: a file whose bytes are valid UTF-8 is read so, any other as Windows-1252, and a UTF-8 byte
// order mark is dropped (plat::decodeText). A Windows-1252 file whose bytes are by chance valid
// UTF-8 as well (its only letters beyond ASCII a value such as "Ã¼") gets the encoding line too: its
// "ü" (one byte 0xFC) is no valid UTF-8, so the file reads back as written, and an editor that saves
// it in UTF-8 keeps it readable.
//
// Reading: a line ends at CR LF or at a lone CR (a lone LF stays part of the line). A file that holds
// no CR at all but LFs, a backup whose line ends another program turned into LF, is read with LF
// ending its lines: the program never writes such a file, so no backup of its own is read otherwise;
// a value's line breaks come back as CR LF as always (one that was a lone LF as well). Each line is
// classified by its first five and last six characters only (Zeilenart_Bestimmen); the lines of a
// row that spans several lines are joined again with CR LF.
//
// Nothing here throws; reading reports the first fault of a file with its line number.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace mdlSicherungsdatei {

// "Backup-TZR-yyyymmdd-hhmmss.txt" (hours 00 to 23) for the moment given.
QString Dateiname(const QDateTime& zeitpunkt);

// ---- Content: tables, their columns and rows, values as the database gave them ----

struct Datensatz {
    int zeile = 0;  // file line (from 1) on which the row begins
    QStringList werte;
};

struct Tabellenblock {
    QString name;
    int zeile = 0;         // file line of the table line
    int spaltenZeile = 0;  // file line of the column line, 0 when the table has none
    QStringList spalten;
    std::vector<Datensatz> datensaetze;
};

// ---- Writing ----

// "<tbl>name</tbl>"
QString Tabellenzeile(const QString& tabelle);
// "<col>a|b|c</col>"
QString Spaltenzeile(const QStringList& spalten);
// "<dat>a|b|c</dat>"; the text holds the values' own line breaks. The values are taken as given.
QString Datenzeile(const QStringList& werte);
// The first line of a file whose values are written through Wert_Kodieren.
const QString& Kodierungszeile();
// The last line of every backup the program writes (see the header).
const QString& Endmarke();
// True when the plain format cannot carry the value unchanged (see the header).
bool Kodierung_Noetig(const QString& wert);
// The value as a file with Kodierungszeile() holds it; Wert_Dekodieren gives it back exactly.
QString Wert_Kodieren(const QString& wert);
// The lines of a whole backup (a row with line breaks is one entry): Kodierungszeile() and encoded
// values when a value needs it or when the file's bytes would else read as UTF-8, plain values
// otherwise; Endmarke() as the last line. The line numbers of the blocks are not used.
QStringList Zeilen_Bilden(const std::vector<Tabellenblock>& tabellen);
// Writes the lines (Windows-1252, each ended by CR LF) into a temporary file beside path and gives
// it its name only when everything is written, replacing a file of that name. On failure nothing is
// left behind (neither the temporary file nor a partial file) and false is returned.
bool Schreiben(const QString& pfad, const QStringList& zeilen);

// ---- Reading ----

enum class Zeilenart {
    Tabelle,           // begins with "<tbl>"
    Spalten,           // begins with "<col>"
    Daten,             // begins with "<dat>" and ends with "</dat>": a whole row
    DatenAnfang,       // begins with "<dat>" only: the first line of a row with line breaks
    DatenFortsetzung,  // neither: a further line of that row (also an empty line)
    DatenEnde,         // ends with "</dat>" only: the last line of that row
};
// Case-sensitive, in the order of the enumeration: a line beginning with "<tbl>" or "<col>" is a
// table or column line whatever it ends with.
Zeilenart Zeilenart_Bestimmen(const QString& zeile);

// The lines of a file (UTF-8 when its bytes are valid UTF-8, else Windows-1252; a byte order mark
// dropped; CR LF or lone CR end a line, LF in a file without any CR); nullopt when the file cannot be
// read.
std::optional<QStringList> Zeilen_Lesen(const QString& pfad);

struct Inhalt {
    std::vector<Tabellenblock> tabellen;
    // The first fault found; when set, tabellen holds what was read up to it and must not be used.
    QString fehler;
    int fehlerZeile = 0;
    QString fehlerTabelle;  // the table the faulty line belongs to, empty before the first table
    // The file ends with Endmarke(): it was written whole by this program. False for a cut copy and for
    // an older installation's file.
    bool endmarke = false;
    bool ok() const { return fehler.isEmpty(); }
};

// A value of a file with Kodierungszeile(): every "&#" + number + ";" becomes its character; an "&#"
// that does not form such a reference stays as it is.
QString Wert_Dekodieren(const QString& text);

// Reads the lines of a backup whole; with Kodierungszeile() as its first line, the values are
// decoded (Wert_Dekodieren). Faults: a table or column line without its end tag or without
// a name; a column line before any table line, or a second one for a table; a row before its
// table's column line; a row with more or fewer values than the column line names; a line that
// belongs to no row (an empty one is passed over); a table named twice; a row that the file ends
// inside (a truncated file); an end mark that is not whole or not the last line. A file without the
// end mark is no fault (endmarke stays false).
Inhalt Zerlegen(const QStringList& zeilen);

}  // namespace mdlSicherungsdatei
