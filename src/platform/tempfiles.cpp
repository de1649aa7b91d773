#include "platform/tempfiles.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <string>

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

// The folder tempFolder() gave last, in the file system's encoding; made once and never destroyed (exit() may read
// it after the static objects are gone).
std::string& zuletztGegeben() {
    static auto* pfad = new std::string;
    return *pfad;
}

QString merken(const QString& ordner) {
    zuletztGegeben() = QFile::encodeName(ordner).toStdString();
    return ordner;
}

int eintragEntfernen(const char* pfad, const struct stat*, int art, struct FTW*) {
    // Every entry is removed as it is (a link as the link); a failure leaves that entry and goes on.
    if (art == FTW_DP)
        ::rmdir(pfad);
    else
        ::unlink(pfad);
    return 0;
}

QString systemfehler(const char* was, int fehler, const QString& pfad) {
    return QStringLiteral("%1: %2 (%3)")
        .arg(QString::fromLatin1(was), QString::fromLocal8Bit(std::strerror(fehler)), pfad);
}

}  // namespace

QString tempFolder() {
    const QString ordner = ordnerVon(QCoreApplication::applicationPid());
    const QFileInfo info(ordner);
    if (info.exists()) return eigenerOrdner(info) ? merken(ordner) : QString();
    const QFileDevice::Permissions nurIch = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    return QDir().mkdir(ordner, nurIch) ? merken(ordner) : QString();
}

void removeTempFolder() {
    const QString ordner = ordnerVon(QCoreApplication::applicationPid());
    if (eigenerOrdner(QFileInfo(ordner))) QDir(ordner).removeRecursively();
}

void removeTempFolderAtExit() {
    const std::string& ordner = zuletztGegeben();
    struct stat st {};
    if (ordner.empty() || ::lstat(ordner.c_str(), &st) != 0) return;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return;
    // Depth first (a folder after what it holds), links not followed, not into another file system.
    ::nftw(ordner.c_str(), eintragEntfernen, 16, FTW_DEPTH | FTW_PHYS | FTW_MOUNT);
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

ExportFolder exportFolder() {
    ExportFolder f;
    const QFileInfo temp(QDir::tempPath());
    if (!temp.isAbsolute() || !temp.isDir()) {
        f.reason = QStringLiteral("no temporary folder: %1").arg(QDir::tempPath());
        return f;
    }
    const QString ordner = QDir(temp.absoluteFilePath()).filePath(QStringLiteral("velmora-export-%1").arg(::geteuid()));
    f.path = ordner;
    const QByteArray name = QFile::encodeName(ordner);
    if (::mkdir(name.constData(), S_IRWXU) != 0 && errno != EEXIST) {
        f.reason = systemfehler("mkdir", errno, ordner);
        return f;
    }
    // Opened without following a link, so that what is checked and set is the entry itself.
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int fehler = errno;
        f.foreign = fehler == ELOOP || fehler == ENOTDIR;
        f.reason = systemfehler("open", fehler, ordner);
        return f;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        f.reason = systemfehler("fstat", errno, ordner);
    } else if (st.st_uid != ::geteuid()) {
        f.foreign = true;
        f.reason = QStringLiteral("owner %1, not %2: %3").arg(st.st_uid).arg(::geteuid()).arg(ordner);
    } else if ((st.st_mode & 07777) != S_IRWXU && ::fchmod(fd, S_IRWXU) != 0) {
        f.reason = systemfehler("chmod", errno, ordner);
    } else {
        f.usable = true;
    }
    ::close(fd);
    return f;
}

}  // namespace plat
