// The main of every test program: root given up where a parent runs a test as an ordinary user
// (als_benutzer.h), a folder of its own for temporary files, the home folder, the configuration folders and the
// default root inside it, a QApplication under the offscreen platform, then the tests.
#include "support/als_benutzer.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

namespace {

// Makes the folder (with its parents) and sets the variable to it; false when it cannot be made.
bool ordnerSetzen(const char* variable, const QString& ordner, bool nurEigener = false) {
    if (!QDir().mkpath(ordner)) return false;
    if (nurEigener &&
        !QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return false;
    qputenv(variable, QFile::encodeName(ordner));
    return true;
}

// The home folder, the configuration, data, cache, state and runtime folders, and the root that stands for
// "C:\Velmora" when a test makes none, all inside basis: nothing a test or the program writes there reaches
// the home folder of the user who runs the tests (Qt's settings of the file dialog, the error log, the browser
// engine's caches, the fonts' cache). Set before the application starts, which reads some of them once.
bool umgebungSetzen(const QString& basis) {
    const QString home = basis + QStringLiteral("/home");
    return ordnerSetzen("HOME", home, true) && ordnerSetzen("XDG_CONFIG_HOME", home + QStringLiteral("/.config")) &&
           ordnerSetzen("XDG_DATA_HOME", home + QStringLiteral("/.local/share")) &&
           ordnerSetzen("XDG_STATE_HOME", home + QStringLiteral("/.local/state")) &&
           ordnerSetzen("XDG_CACHE_HOME", home + QStringLiteral("/.cache")) &&
           ordnerSetzen("XDG_RUNTIME_DIR", basis + QStringLiteral("/laufzeit"), true) &&
           ordnerSetzen("VELMORA_ROOT", basis + QStringLiteral("/Velmora")) &&
           QDir().mkpath(basis + QStringLiteral("/Velmora/ProgramData"));
}

}  // namespace

int main(int argc, char** argv) {
    // A test that runs as an ordinary user runs in a child that gives root up before anything is made.
    if (!als_benutzer::rechteAbgebenWoVerlangt()) return 1;
    // The system's temporary folder, where such a child's own folder is made; the program's own is root's alone.
    if (!qEnvironmentVariableIsSet("VELMORA_TMPDIR_SYSTEM"))
        qputenv("VELMORA_TMPDIR_SYSTEM", QFile::encodeName(QDir::tempPath()));
    // Everything the tests and the program put into the temporary folder (exported workbooks, print
    // copies) goes into a folder of this program's own, removed when it ends; set before the application
    // and the browser engine start. The home and configuration folders lie in it too. A test that runs this
    // program as a child in a temporary folder of the test's own, to look at what the child leaves there,
    // says so with VELMORA_TMPDIR_BEHALTEN; the child then keeps that folder as its TMPDIR and makes its home
    // in a folder of its own inside it, removed when the child ends.
    const QString programm = QFileInfo(QFile::decodeName(argv[0])).fileName();
    std::optional<QTemporaryDir> temporaer;
    QString basis;
    if (qEnvironmentVariableIsSet("VELMORA_TMPDIR_BEHALTEN")) {
        temporaer.emplace(QDir::tempPath() + QLatin1Char('/') + programm + QStringLiteral("-umgebung-XXXXXX"));
        basis = temporaer->path();
    } else {
        temporaer.emplace(QDir::tempPath() + QLatin1Char('/') + programm + QStringLiteral("-XXXXXX"));
        if (temporaer->isValid()) qputenv("TMPDIR", QFile::encodeName(temporaer->path()));
        basis = temporaer->path() + QStringLiteral("/umgebung");
    }
    if (!temporaer->isValid() || !umgebungSetzen(basis)) {
        std::fprintf(stderr, "%s: cannot make its own temporary and home folders in %s\n", argv[0],
                     qPrintable(QDir::tempPath()));
        return 1;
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
