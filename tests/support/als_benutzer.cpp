#include "support/als_benutzer.h"

#include "support/programm_als_kind.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <locale.h>
#include <unistd.h>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
    const programm_als_kind::Ende e = programm_als_kind::ausfuehren(
        test, tmp.path(),
        {{QString::fromLatin1(kVariable), QString::number(kBenutzer)},
         {QString::fromLatin1(kGebietsschema), gebietsschemaLaedt() ? QStringLiteral("1") : QStringLiteral("0")}});
    EXPECT_TRUE(e.normal && e.status == 0 && e.bestanden())
        << test.toStdString() << " as the user " << kBenutzer << " (exit status " << e.status << "):\n"
        << e.ausgabe.toStdString();
    return true;
}

}  // namespace als_benutzer
