#include "support/als_benutzer.h"

#include "support/programm_als_kind.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <locale.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>

namespace als_benutzer {

namespace {

// Set by the parent for the child: the user (and group) to run as, and "1" where the parent loads the locale its
// environment names.
constexpr char kVariable[] = "VELMORA_ALS_BENUTZER";
constexpr char kGebietsschema[] = "VELMORA_ALS_BENUTZER_GEBIETSSCHEMA";

// Whether the locale the environment names (LANG, LC_ALL, LOCPATH) loads. The child, as the user, must load it where
// the parent does (the build's own locales in LOCPATH are open to the user): else it would run in another one
// without a word.
bool gebietsschemaLaedt() {
    const locale_t l = ::newlocale(LC_ALL_MASK, "", locale_t{});
    if (l) ::freelocale(l);
    return l != locale_t{};
}

// Copies the folder or file von to nach, open to every user to read (a copy keeps the rights of the file it copies); false where
// a part of it could not be copied.
bool kopieren(const QString& von, const QString& nach) {
    constexpr QFileDevice::Permissions lesen =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    constexpr QFileDevice::Permissions betreten =
        lesen | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    if (!QFileInfo(von).isDir()) return QFile::copy(von, nach) && QFile::setPermissions(nach, lesen);
    if (!QDir().mkpath(nach) || !QFile::setPermissions(nach, betreten)) return false;
    for (const QFileInfo& f : QDir(von).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        if (!kopieren(f.filePath(), nach + QLatin1Char('/') + f.fileName())) return false;
    return true;
}

// What the child reads of the build besides its program, copied into its folder tmp, where the user may read it
// wherever the checkout lies (a build in root's home is root's alone): the offscreen screen's file and the build's
// own locales. The variables that name the copies; no value where something could not be copied.
std::optional<std::map<QString, QString>> mitgeben(const QString& tmp) {
    std::map<QString, QString> variablen;
    const QString plattform = qEnvironmentVariable("QT_QPA_PLATFORM");
    const qsizetype bei = plattform.indexOf(QStringLiteral("configfile="));
    if (bei >= 0) {
        const qsizetype ab = bei + qsizetype(sizeof "configfile=") - 1;
        const qsizetype bis = plattform.indexOf(QLatin1Char(':'), ab);
        const QString datei = plattform.mid(ab, bis < 0 ? -1 : bis - ab);
        const QString kopie = tmp + QStringLiteral("/bildschirm.json");
        if (!kopieren(datei, kopie)) return std::nullopt;
        variablen[QStringLiteral("QT_QPA_PLATFORM")] = QString(plattform).replace(datei, kopie);
    }
    if (const QString locpath = qEnvironmentVariable("LOCPATH"); !locpath.isEmpty()) {
        const QString kopie = tmp + QStringLiteral("/locale");
        if (!kopieren(locpath, kopie)) return std::nullopt;
        variablen[QStringLiteral("LOCPATH")] = kopie;
    }
    return variablen;
}

}  // namespace

bool rechteAbgebenWoVerlangt() {
    const char* wert = std::getenv(kVariable);
    if (!wert) return true;
    const auto id = static_cast<uid_t>(std::strtoul(wert, nullptr, 10));
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(id) != 0 || ::setuid(id) != 0)) {
        std::fprintf(stderr, "cannot run as the user %u: %s\n", static_cast<unsigned>(id), std::strerror(errno));
        return false;
    }
    if (::getuid() != id || ::geteuid() != id || ::getgid() != id || ::getegid() != id || ::setuid(0) == 0) {
        std::fprintf(stderr, "does not run as the user %u alone\n", static_cast<unsigned>(id));
        return false;
    }
    if (const char* laedt = std::getenv(kGebietsschema);
        laedt && std::strcmp(laedt, "1") == 0 && !gebietsschemaLaedt()) {
        const char* pfad = std::getenv("LOCPATH");
        std::fprintf(stderr, "the user %u cannot load the locale (LOCPATH %s)\n", static_cast<unsigned>(id),
                     pfad ? pfad : "not set");
        return false;
    }
    return true;
}

bool imKindGelaufen() {
    if (::geteuid() != 0) return false;
    if (std::getenv(kVariable)) {
        ADD_FAILURE() << "the child still runs as root: its main() did not give root up";
        return true;
    }
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString test =
        QString::fromUtf8(info->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(info->name());
    // In the system's temporary folder, which every user may enter; the program's own one is root's alone.
    const QString system = qEnvironmentVariable("VELMORA_TMPDIR_SYSTEM", QStringLiteral("/tmp"));
    QTemporaryDir tmp(system + QStringLiteral("/velmora-als-benutzer-XXXXXX"));
    if (!tmp.isValid() || ::chown(QFile::encodeName(tmp.path()).constData(), kBenutzer, kBenutzer) != 0) {
        ADD_FAILURE() << "no temporary folder for the user " << kBenutzer << " in " << system.toStdString();
        return true;
    }
    std::optional<std::map<QString, QString>> variablen = mitgeben(tmp.path());
    if (!variablen) {
        ADD_FAILURE() << "the screen's file or the locales could not be copied to " << tmp.path().toStdString();
        return true;
    }
    (*variablen)[QString::fromLatin1(kVariable)] = QString::number(kBenutzer);
    (*variablen)[QString::fromLatin1(kGebietsschema)] = gebietsschemaLaedt() ? QStringLiteral("1") : QStringLiteral("0");
    const programm_als_kind::Ende e = programm_als_kind::ausfuehren(test, tmp.path(), *variablen);
    EXPECT_TRUE(e.normal && e.status == 0 && e.bestanden())
        << test.toStdString() << " as the user " << kBenutzer << " (exit status " << e.status << "):\n"
        << e.ausgabe.toStdString();
    return true;
}

}  // namespace als_benutzer
