// What stays in the temporary folder: the exported workbook that the spreadsheet program opened stays
// there, in the user's own folder, also when the program's own temporary files go (the user may have it
// open as long as he likes); a test program leaves nothing there when it ends, and neither does the
// include check's own test.
#include "platform/tempfiles.h"
#include "support/berichtstest.h"

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using ExcelTemp = berichtstest::BerichtTest;

// The source folder of this build, as its CMakeCache.txt above the test program names it; empty when none.
QString quellordner() {
    for (QDir d(QCoreApplication::applicationDirPath()); !d.isRoot(); d.cdUp()) {
        QFile cache(d.filePath(QStringLiteral("CMakeCache.txt")));
        if (!cache.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        while (!cache.atEnd()) {
            const QString z = QString::fromUtf8(cache.readLine()).trimmed();
            if (z.startsWith(QLatin1String("CMAKE_HOME_DIRECTORY:INTERNAL=")))
                return z.section(QLatin1Char('='), 1);
        }
        return {};
    }
    return {};
}

// Runs a program with TMPDIR set to an empty folder of its own; what it left there afterwards.
QStringList liegenGeblieben(const QString& programm, const QStringList& argumente, int& rc) {
    QTemporaryDir ordner;
    EXPECT_TRUE(ordner.isValid());
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), ordner.path());
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programm, argumente);
    EXPECT_TRUE(p.waitForFinished(testenv::kSchranke));
    rc = p.exitCode();
    if (rc != 0) ADD_FAILURE() << p.readAll().toStdString();
    return QDir(ordner.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

}  // namespace

TEST_F(ExcelTemp, TheWorkbookTheSpreadsheetProgramOpenedStaysInTheTemporaryFolder) {
    gListenNr = 61;
    gBericht.ListeSpalten = 1;
    gBericht.Spalte(1) = {QStringLiteral("BAUSTEIN"), QStringLiteral("BAUSTEIN"), 45, 1};
    gBericht.Dimensionieren(1, 1);
    gBericht.Typ(1) = QStringLiteral("1");
    gBericht.Zelle(1, 1) = QStringLiteral("Sport");
    gBericht.ListeZeile = 1;
    const QString pfad = mdlExcel::Excel_Export();
    EXPECT_EQ(geoeffnet, QStringList{pfad});
    EXPECT_EQ(QFileInfo(pfad).absolutePath(), QDir(QFileInfo(QDir::tempPath()).absoluteFilePath())
                                                  .filePath(QStringLiteral("velmora-export-%1").arg(::geteuid())));
    EXPECT_TRUE(QFileInfo(pfad).fileName().startsWith(QStringLiteral("Velmora-Export-")));
    // What the program removes of its temporary files when it ends, or at its next start, leaves it.
    plat::removeTempFolder();
    plat::removeOrphanedTempFolders();
    EXPECT_TRUE(QFile::exists(pfad));
}

TEST(Aufraeumen, ATestProgramAndTheIncludeChecksOwnTestLeaveNothingInTheTemporaryFolder) {
    // This program, running the test above, which leaves the exported workbook where the program leaves it.
    int rc = -1;
    EXPECT_EQ(liegenGeblieben(QCoreApplication::applicationFilePath(),
                              {QStringLiteral("--gtest_filter=ExcelTemp.TheWorkbookTheSpreadsheetProgram*")}, rc),
              QStringList());
    EXPECT_EQ(rc, 0);

    const QString pruefung = quellordner() + QStringLiteral("/tools/check_layers.py");
    ASSERT_TRUE(QFile::exists(pruefung)) << pruefung.toStdString();
    EXPECT_EQ(liegenGeblieben(QStringLiteral("python3"), {pruefung, QStringLiteral("--selftest")}, rc), QStringList());
    EXPECT_EQ(rc, 0);
}
