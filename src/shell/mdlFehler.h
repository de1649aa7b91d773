// Reporting a failure to the user: a German sentence in a message box, the technical detail in a log.
//
// Every window and module reports a failed database action through Datenbankfehler_Melden: the user
// reads in German what failed ("Die Änderungen wurden nicht gespeichert."), and, where it helps, why
// (another workstation is using the database, the file is write-protected, the file is missing);
// the database engine's own English text and the statement never reach the screen. They go, with the
// time, this computer's name and the sentence, as one entry into the log file "fehler.log" in
// ProgramData, where whoever looks after the program finds them. The caller keeps the user's input.
//
// Nothing here needs the connection open, and nothing here throws.
#pragma once

#include <QString>
#include <exception>

namespace mdlFehler {

// Shows satz, completed as Datenbankfehler_Text says, in a message box (OK; stil and titel as
// plat::MsgBox, by default with the exclamation icon) and writes the entry into the log.
void Datenbankfehler_Melden(const QString& satz, const std::exception& e, int stil = 48,
                            const QString& titel = QString());

// The text that Datenbankfehler_Melden shows: satz; then, for a database that another workstation
// holds, "Die Datenbank wird gerade von einem anderen Arbeitsplatz benutzt. ..."; for a file or folder
// that cannot be written, that it is write-protected; for an error the program itself describes in
// German (a missing file, a refused value), that description; for any other error a pointer to the log.
QString Datenbankfehler_Text(const QString& satz, const std::exception& e);

// Appends one entry (date and time, computer name, satz on one line, then each line of detail
// indented) to the log. A log that cannot be written is passed over.
void Fehlerprotokoll_Schreiben(const QString& satz, const QString& detail);

// "<ProgramData>/fehler.log".
QString Fehlerprotokoll_Pfad();

}  // namespace mdlFehler
