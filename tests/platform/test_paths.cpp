// Paths: the root folder, ProgramData, the program's folder and the computer name.
#include "platform/paths.h"
#include "support/testenv.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

namespace {

// Sets or removes an environment variable for the lifetime of the object.
class EnvGuard {
public:
    // Records whether the variable was set and its old value before any change, so the destructor
    // can put back exactly that state.
    explicit EnvGuard(const char* name) : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {}
    // Uses m_had rather than an empty m_old so that a variable that was set but empty is restored
    // as set, not removed.
    ~EnvGuard() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    void set(const QByteArray& value) { qputenv(m_name, value); }
    void unset() { qunsetenv(m_name); }

private:
    // Only the pointer is kept, so the name must outlive the guard; the tests pass string
    // literals.
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

}  // namespace

TEST(Paths, RootAndProgramDataFollowTheEnvironment) {
    testenv::TempRoot root;
    EXPECT_EQ(plat::velmoraRoot(), QDir::cleanPath(root.root()));
    EXPECT_EQ(plat::programDataDir(), QDir::cleanPath(root.root()) + QStringLiteral("/ProgramData"));
    EXPECT_TRUE(QFileInfo(plat::programDataDir()).isDir());

    EnvGuard env("VELMORA_ROOT");
    // The root plus a trailing "/" must come back equal to the cleaned root, so the slash is
    // dropped.
    env.set(root.root().toUtf8() + "/");
    EXPECT_EQ(plat::velmoraRoot(), QDir::cleanPath(root.root())) << "a trailing slash is dropped";

    // Computed before the variable is unset, so it does not depend on it.
    const QString fallback = QDir::homePath() + QStringLiteral("/Velmora");
    env.unset();
    EXPECT_EQ(plat::velmoraRoot(), fallback);
    EXPECT_EQ(plat::programDataDir(), fallback + QStringLiteral("/ProgramData"));
    env.set("");
    EXPECT_EQ(plat::velmoraRoot(), fallback) << "an empty root counts as not set";
}

TEST(Paths, ComputerNameFromEnvironmentElseHostName) {
    testenv::TempRoot root(QStringLiteral("BUERO-3"));
    EXPECT_EQ(plat::computerName(), QStringLiteral("BUERO-3"));

    EnvGuard env("ComputerName");
    // An empty ComputerName yields an empty name rather than falling back to the host name.
    env.set("");
    EXPECT_EQ(plat::computerName(), QString()) << "set but empty still counts as set";
    env.unset();
    EXPECT_EQ(plat::computerName(), QSysInfo::machineHostName());
}

TEST(Paths, ProgramDirHoldsTheRunningExecutable) {
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_TRUE(QFileInfo::exists(plat::joinPath(plat::programDir(), exe)));
}

TEST(Paths, JoinPathPutsExactlyOneSlash) {
    struct Case {
        const char* folder;
        const char* name;
        const char* expected;
    };
    // Each case checks that doubled slashes on either side collapse to one, that an empty folder
    // yields the bare name and that an empty name yields the folder unchanged.
    const Case cases[] = {
        {"/a/b", "c.txt", "/a/b/c.txt"},
        {"/a/b/", "c.txt", "/a/b/c.txt"},
        {"/a/b", "/c.txt", "/a/b/c.txt"},
        {"/a/b//", "//c.txt", "/a/b/c.txt"},
        {"/", "c.txt", "/c.txt"},
        {"", "c.txt", "c.txt"},
        {"/a", "", "/a"},
        {"/a", "sub/c.txt", "/a/sub/c.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::joinPath(QString::fromUtf8(c.folder), QString::fromUtf8(c.name)), QString::fromUtf8(c.expected))
            << c.folder << " + " << c.name;
}
