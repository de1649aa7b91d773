// Opening a file with the program the desktop names for its type, found as the freedesktop.org rules
// find it: the lists "mimeapps.list" (also "<desktop>-mimeapps.list") in $XDG_CONFIG_HOME,
// $XDG_CONFIG_DIRS, $XDG_DATA_HOME/applications and $XDG_DATA_DIRS/applications, their default programs
// first, then their added ones, then the installed programs that declare the type (mimeinfo.cache).
// A named program counts only when its desktop entry is there and not hidden, its TryExec and Exec name a
// program that exists and may be run, and it starts; otherwise the next one is tried.
#pragma once

#include <QString>
#include <QStringList>

namespace plat {

// Starts the first program of the desktop for files of type mimeType (detached, the file's folder as its
// working folder) with the file on its command line. True when one started. False when none did; then
// detail holds, for the log, each named program and why it could not be used (empty when the desktop
// names none).
bool openWithDesktopProgram(const QString& path, const QString& mimeType, QString* detail = nullptr);

// The words of a desktop entry's Exec line for the file: quoting and escapes undone, %f %F %u %U the
// file (or its URL), %% a percent sign, other field codes dropped; the file added at the end when the
// line names none. Empty when the line is empty or its quoting is broken.
QStringList desktopExecArguments(const QString& exec, const QString& path);

}  // namespace plat
