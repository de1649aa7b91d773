// The program's temporary files: every temporary file of a running program (a print copy of a report, the
// PDF made from it) lies in one folder of its own, "velmora-<process id>" in the system's temporary folder
// (QDir::tempPath(), $TMPDIR), which only the user may enter.
//
// The program removes its folder when it ends (removeTempFolder), also when the process ends by exit() before the
// program's end (removeTempFolderAtExit, a hook for plat::atExitWithoutEnd), and at its start the folders that a
// program which did not end normally left behind (removeOrphanedTempFolders): only those whose process no
// longer runs, so another running instance keeps its files.
//
// Files that must outlive the program (an exported workbook, which the spreadsheet program may still hold
// open when the program ends) go into the user's own folder "velmora-export-<user id>" in the system's
// temporary folder instead (exportFolder), which only the user may enter and which the program never
// removes; the system empties the temporary folder. Nothing here throws or shows a message.
#pragma once

#include <QString>

namespace plat {

// The folder of this process, made on first use; empty when it cannot be made.
QString tempFolder();
// Removes this process's folder with everything in it (at the program's end). The next tempFolder()
// makes it anew.
void removeTempFolder();
// Removes the folder that tempFolder() gave last, with everything in it, through the system's calls alone (no Qt
// object is used: when exit() runs it, Qt's may be gone already). Only a folder of this user's own, not a link;
// links inside it are removed, never followed. Harmless when it is gone already.
void removeTempFolderAtExit();
// Removes the folders "velmora-<process id>" of this user whose process no longer runs; the folders of
// running processes stay. The number of folders removed.
int removeOrphanedTempFolders();

struct ExportFolder {
    QString path;          // the folder, also when it cannot be used; empty without a temporary folder
    bool usable = false;   // a folder of this user's own, mode 0700: files may be written into it
    bool foreign = false;  // what stands under its name is not a folder of this user's own (another user's
                           // folder, a link, a file): nothing may be written there, nor is it touched
    QString reason;        // why it cannot be used, in the system's words (for the log)
};
// The user's folder "velmora-export-<user id>" in the system's temporary folder, made with mode 0700 when
// missing. An existing one is taken only when it is a real folder (not a link) of this user; its mode is
// then set to 0700 again. Not usable when the temporary folder is missing or no folder can be made there.
ExportFolder exportFolder();

}  // namespace plat
