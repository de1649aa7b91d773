// The text backup file: its name, its lines and how they are read back. No database here.
//
// Format (the one every installation writes and reads; nothing in it may change):
//   Windows-1252 bytes, every line ended by CR LF, no header, no version mark, no end marker.
//   Per table: "<tbl>Name</tbl>", then "<col>Spalte1|Spalte2|...</col>", then one
//   "<dat>Wert1|Wert2|...</dat>" per row. Values are neither quoted nor escaped: a value with line
//   breaks continues its data line over several lines of the file (only the first begins with
//   "<dat>", only the last ends with "</dat>"). A "|" inside a value, or a line of a value that
//   reads as a tag, cannot be told apart from the format's own marks (see Wert_Pruefen).
//
// Reading: a line ends at CR LF or at a lone CR (a lone LF stays part of the line). Each line is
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

// ---- Writing ----

// "<tbl>name</tbl>"
QString Tabellenzeile(const QString& tabelle);
// "<col>a|b|c</col>"
QString Spaltenzeile(const QStringList& spalten);
// "<dat>a|b|c</dat>"; the text holds the values' own line breaks.
QString Datenzeile(const QStringList& werte);
// Why a value cannot be carried through the file unchanged, as a German phrase ("enthält ..."); empty
// when it can. Checks: a "|", a line of the value that would read as a tag (a line after a break
// beginning with "<tbl>", "<col>" or "<dat>", a line before a break ending with "</dat>"), a lone
// CR (read back as CR LF) and characters that Windows-1252 cannot hold (written as "?").
QString Wert_Pruefen(const QString& wert);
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

// The lines of a file as its bytes hold them (Windows-1252; CR LF or lone CR end a line);
// nullopt when the file cannot be read.
std::optional<QStringList> Zeilen_Lesen(const QString& pfad);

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

struct Inhalt {
    std::vector<Tabellenblock> tabellen;
    // The first fault found; when set, tabellen holds what was read up to it and must not be used.
    QString fehler;
    int fehlerZeile = 0;
    QString fehlerTabelle;  // the table the faulty line belongs to, empty before the first table
    bool ok() const { return fehler.isEmpty(); }
};

// Reads the lines of a backup whole. Faults: a table or column line without its end tag or without
// a name; a column line before any table line, or a second one for a table; a row before its
// table's column line; a row with more or fewer values than the column line names; a line that
// belongs to no row (an empty one is passed over); a table named twice; a row that the file ends
// inside (a truncated file).
Inhalt Zerlegen(const QStringList& zeilen);

}  // namespace mdlSicherungsdatei
