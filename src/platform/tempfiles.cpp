#include "platform/tempfiles.h"

#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace plat {

namespace {

const QString kPraefix = QStringLiteral("velmora-");

QString ordnerVon(qint64 pid) { return QDir(QDir::tempPath()).filePath(kPraefix + QString::number(pid)); }

// A process runs while the kernel knows it; one of another user answers "not permitted" and runs too.
bool laeuft(qint64 pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

// A folder of this user itself, not a link to one.
bool eigenerOrdner(const QFileInfo& info) {
    return info.isDir() && !info.isSymLink() && info.ownerId() == static_cast<uint>(::geteuid());
}

}  // namespace

QString tempFolder() {
    const QString ordner = ordnerVon(QCoreApplication::applicationPid());
    const QFileInfo info(ordner);
    if (info.exists()) return eigenerOrdner(info) ? ordner : QString();
    const QFileDevice::Permissions nurIch = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    return QDir().mkdir(ordner, nurIch) ? ordner : QString();
}

void removeTempFolder() {
    const QString ordner = ordnerVon(QCoreApplication::applicationPid());
    if (eigenerOrdner(QFileInfo(ordner))) QDir(ordner).removeRecursively();
}

int removeOrphanedTempFolders() {
    static const QRegularExpression name(QStringLiteral("^velmora-(\\d{1,10})$"));
    const qint64 selbst = QCoreApplication::applicationPid();
    int entfernt = 0;
    const QFileInfoList eintraege =
        QDir(QDir::tempPath()).entryInfoList({kPraefix + QStringLiteral("*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : eintraege) {
        const QRegularExpressionMatch m = name.match(info.fileName());
        if (!m.hasMatch() || !eigenerOrdner(info)) continue;
        const qint64 pid = m.captured(1).toLongLong();
        if (pid <= 0 || pid == selbst || laeuft(pid)) continue;
        if (QDir(info.filePath()).removeRecursively()) ++entfernt;
    }
    return entfernt;
}

}  // namespace plat
