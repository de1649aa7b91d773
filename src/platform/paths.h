// Where the program keeps its files on this machine.
#pragma once

#include <QString>

namespace plat {

// The folder that stands for "C:\Velmora": $VELMORA_ROOT when set, else ~/Velmora.
QString velmoraRoot();
// Its folder ProgramData.
QString programDataDir();
// The folder of the executable (report images, the second settings file).
QString programDir();
// $ComputerName when set, else the host name.
QString computerName();
// Joins a folder and a file name with exactly one '/'.
QString joinPath(const QString& folder, const QString& name);

}  // namespace plat
