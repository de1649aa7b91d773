// Reporting a failure to the user: a German sentence in a message box, the technical detail in a log.
//
// Every window and module reports a failed database action through Datenbankfehler_Melden: the user
// reads in German what failed ("Die Änderungen wurden nicht gespeichert."), and, where it helps, why
// (another workstation is using the database, the disk that holds it is full, the file is write-protected,
// the file is missing) and what to do; the database engine's own English text and the statement go, with
// the time, this computer's name and the sentence, as one entry into the log file "fehler.log" in
// ProgramData, where whoever looks after the program finds them. The message sends the user to that file
// only when the entry was written; when it could not be written (a full disk, a log that is no file), the
// message says so and gives the engine's text itself, shortened. The caller keeps the user's input.
//
// Nothing here needs the connection open, and nothing here throws.
#pragma once

#include <QString>
#include <exception>

namespace mdlFehler {

// Writes the entry into the log and shows what Datenbankfehler_Protokollieren returns in a message box
// (OK; stil and titel as plat::MsgBox, by default with the exclamation icon).
void Datenbankfehler_Melden(const QString& satz, const std::exception& e, int stil = 48,
                            const QString& titel = QString());

// Writes the entry (satz and the technical side of e) into the log and returns the text for the user:
// Datenbankfehler_Text with whether the entry was written. For a caller that adds to the text or shows
// it in a box of its own.
QString Datenbankfehler_Protokollieren(const QString& satz, const std::exception& e);

// The text for the user: satz; then, for a database that another workstation holds, "Die Datenbank wird
// gerade von einem anderen Arbeitsplatz benutzt. ..."; for a disk without room, that the disk of the
// database is full and what to do; for a file or folder that cannot be written, that it is
// write-protected; for an error the program itself describes in German (a missing file, a refused
// value), that description; for any other error a pointer to the log when protokolliert (the entry was
// written), else that the log could not be written and the engine's text, shortened.
QString Datenbankfehler_Text(const QString& satz, const std::exception& e, bool protokolliert);

// Appends one entry (date and time, computer name, satz on one line, then each line of detail
// indented) to the log. False when it could not be written (the folder or the file cannot be made or
// written, the disk is full); nothing else happens then.
bool Fehlerprotokoll_Schreiben(const QString& satz, const QString& detail);

// "<ProgramData>/fehler.log".
QString Fehlerprotokoll_Pfad();

}  // namespace mdlFehler
