// The main of every test program: a folder of its own for temporary files, a QApplication under the
// offscreen platform, then the tests.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>

int main(int argc, char** argv) {
    // Everything the tests and the program put into the temporary folder (exported workbooks, print
    // copies, the runtime folder) goes into a folder of this program's own, removed when it ends; set
    // before the application and the browser engine start. A test that runs this program as a child in a
    // temporary folder of the test's own, to look at what the child leaves there, says so with
    // VELMORA_TMPDIR_BEHALTEN; the child then keeps that folder as its TMPDIR.
    std::optional<QTemporaryDir> temporaer;
    if (!qEnvironmentVariableIsSet("VELMORA_TMPDIR_BEHALTEN")) {
        temporaer.emplace(QDir::tempPath() + QLatin1Char('/') + QFileInfo(QFile::decodeName(argv[0])).fileName() +
                          QStringLiteral("-XXXXXX"));
        if (temporaer->isValid()) qputenv("TMPDIR", QFile::encodeName(temporaer->path()));
    }
    // The offscreen screen of 1366 x 768 unless another platform is asked for.
    const QByteArray plattform = qgetenv("QT_QPA_PLATFORM");
    if (plattform.isEmpty() || plattform == "offscreen")
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + VELMORA_TEST_SCREEN);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    return RUN_ALL_TESTS();
}
