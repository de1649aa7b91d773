#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

namespace plat {

QString velmoraRoot() {
    // An empty VELMORA_ROOT would mean the working folder; it counts as not set.
    const QString root = qEnvironmentVariable("VELMORA_ROOT");
    if (!root.isEmpty()) return QDir::cleanPath(root);
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/Velmora"));
}

QString programDataDir() { return joinPath(velmoraRoot(), QStringLiteral("ProgramData")); }

QString programDir() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    // Without an application object (command-line tools before it exists) ask the kernel.
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    const QString target = exe.canonicalFilePath();
    return target.isEmpty() ? QDir::currentPath() : QFileInfo(target).absolutePath();
}

QString computerName() {
    // Set counts, even when empty: the workstation then has an empty name.
    if (qEnvironmentVariableIsSet("ComputerName")) return qEnvironmentVariable("ComputerName");
    return QSysInfo::machineHostName();
}

QString joinPath(const QString& folder, const QString& name) {
    if (folder.isEmpty()) return name;
    if (name.isEmpty()) return folder;
    qsizetype end = folder.size();
    while (end > 1 && folder.at(end - 1) == QLatin1Char('/')) --end;
    qsizetype start = 0;
    while (start < name.size() && name.at(start) == QLatin1Char('/')) ++start;
    QString left = folder.left(end);
    if (left == QLatin1String("/")) return left + name.mid(start);
    return left + QLatin1Char('/') + name.mid(start);
}

}  // namespace plat
