// The program's temporary files: every temporary file of a running program (a print copy of a report, the
// PDF made from it) lies in one folder of its own, "velmora-<process id>" in the system's temporary folder
// (QDir::tempPath(), $TMPDIR), which only the user may enter.
//
// The program removes its folder when it ends (removeTempFolder), and at its start the folders that a
// program which did not end normally left behind (removeOrphanedTempFolders): only those whose process no
// longer runs, so another running instance keeps its files. Nothing here throws or shows a message.
#pragma once

#include <QString>

namespace plat {

// The folder of this process, made on first use; empty when it cannot be made.
QString tempFolder();
// Removes this process's folder with everything in it (at the program's end). The next tempFolder()
// makes it anew.
void removeTempFolder();
// Removes the folders "velmora-<process id>" of this user whose process no longer runs; the folders of
// running processes stay. The number of folders removed.
int removeOrphanedTempFolders();

}  // namespace plat
