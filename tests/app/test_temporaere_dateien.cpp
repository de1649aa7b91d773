// The program's temporary folder: made for this process only, removed at the end with everything in it, and
// at the start the folders of runs whose process has ended are removed, never those of a running process,
// nor anything that only looks like one.
#include "platform/tempfiles.h"
#include "support/testenv.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

class TemporaereDateien : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        alt = qgetenv("TMPDIR");
        qputenv("TMPDIR", tmp.path().toLocal8Bit());
        ASSERT_EQ(QDir::tempPath(), QDir(tmp.path()).canonicalPath());
    }
    void TearDown() override {
        plat::removeTempFolder();
        if (alt.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", alt);
    }
    // A folder with a file in it.
    QString ordner(const QString& name) const {
        const QString o = QDir(QDir::tempPath()).filePath(name);
        EXPECT_TRUE(QDir().mkpath(o + QStringLiteral("/druck-1")));
        QFile f(o + QStringLiteral("/druck-1/druck.html"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<p>Telefon</p>");
        return o;
    }
    // The process id of a process that has ended.
    static qint64 beendeterProzess() {
        QProcess p;
        p.start(QStringLiteral("true"), {});
        EXPECT_TRUE(p.waitForStarted(testenv::kSchranke));
        const qint64 pid = p.processId();
        EXPECT_TRUE(p.waitForFinished(testenv::kSchranke));
        return pid;
    }

    QTemporaryDir tmp;
    QByteArray alt;
};

QString name(qint64 pid) { return QStringLiteral("velmora-%1").arg(pid); }

}  // namespace

TEST_F(TemporaereDateien, TheProcesssFolderIsItsOwnAndGoesWithEverythingInIt) {
    const QString o = plat::tempFolder();
    EXPECT_EQ(o, QDir(QDir::tempPath()).filePath(name(QCoreApplication::applicationPid())));
    EXPECT_EQ(QFileInfo(o).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup | QFileDevice::ExeOther |
                                             QFileDevice::ExeGroup | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    EXPECT_EQ(plat::tempFolder(), o);
    ASSERT_TRUE(QDir().mkpath(o + QStringLiteral("/druck-abc")));
    QFile f(o + QStringLiteral("/druck-abc/bericht.pdf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    plat::removeTempFolder();
    EXPECT_FALSE(QFileInfo::exists(o));
    EXPECT_EQ(plat::tempFolder(), o);  // made anew when asked for again
}

TEST_F(TemporaereDateien, AtTheStartOnlyTheFoldersOfEndedRunsAreRemoved) {
    QProcess laeuft;
    laeuft.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(laeuft.waitForStarted(testenv::kSchranke));
    const qint64 tot = beendeterProzess(), tot2 = beendeterProzess();

    const QString verwaist = ordner(name(tot));
    const QString fremd = ordner(name(laeuft.processId()));
    const QString eigener = plat::tempFolder();
    const QString aehnlich = ordner(QStringLiteral("velmora-12ab"));
    const QString anderer = ordner(QStringLiteral("velmora-export"));
    // A file of the name, and a link of the name to a folder elsewhere: neither is the program's folder.
    QFile datei(QDir(QDir::tempPath()).filePath(name(tot2)));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    QTemporaryDir ziel;
    ASSERT_TRUE(ziel.isValid());
    QFile inhalt(ziel.filePath(QStringLiteral("behalten.txt")));
    ASSERT_TRUE(inhalt.open(QIODevice::WriteOnly));
    inhalt.close();
    const qint64 tot3 = beendeterProzess();
    ASSERT_TRUE(QFile::link(ziel.path(), QDir(QDir::tempPath()).filePath(name(tot3))));

    EXPECT_EQ(plat::removeOrphanedTempFolders(), 1);
    EXPECT_FALSE(QFileInfo::exists(verwaist));
    for (const QString& bleibt : {fremd, eigener, aehnlich, anderer, datei.fileName()})
        EXPECT_TRUE(QFileInfo::exists(bleibt)) << bleibt.toStdString();
    EXPECT_TRUE(QFileInfo::exists(ziel.filePath(QStringLiteral("behalten.txt"))));
    laeuft.kill();
    laeuft.waitForFinished(10000);
}
