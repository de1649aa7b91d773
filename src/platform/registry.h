// The per-user values the program keeps under registry key paths, in an INI file: "HKEY_CURRENT_USER.ini"
// in ProgramData. A value is found by its key path and its name, e.g. the report viewer's footer under
// "Software\Microsoft\Internet Explorer\PageSetup", value "footer"; these paths are the names under which
// the file holds its values, so a file written before is read with them. Every value is a string (REG_SZ).
#pragma once

#include <QString>
#include <optional>

namespace plat {

// The INI file that holds the values.
QString registryFile();

// The text of a value: trailing blanks removed, cut before a NUL character. No value when the key or
// the value is missing or the file cannot be read.
std::optional<QString> Reg_Wert_Lesen(const QString& key, const QString& name);

// Writes a string value, creating key and file when missing. False when the file cannot be written.
bool Reg_Wert_Schreiben(const QString& key, const QString& name, const QString& value);
// Removes a value; true when it is not there afterwards.
bool Reg_Wert_Loeschen(const QString& key, const QString& name);
// True when the store can be read (a missing file counts as an empty, readable store).
bool Reg_Lesbar();

}  // namespace plat
