// The program's version: major, minor, revision.
#pragma once

#include <QString>

namespace velmora {
constexpr int VersionMajor = 1;
constexpr int VersionMinor = 5;
constexpr int VersionRevision = 4;
// "1.5.4"
inline QString versionText() {
    return QStringLiteral("%1.%2.%3").arg(VersionMajor).arg(VersionMinor).arg(VersionRevision);
}
}  // namespace velmora
