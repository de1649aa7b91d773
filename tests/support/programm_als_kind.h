// A test in a child process: a test of this test program runs as a child of its own (its gtest filter names it; a
// variable of the test tells it that it is the child and which case it runs), with a temporary folder of the
// parent's as its TMPDIR, so that the parent sees what the child leaves there, and its exit status. Header-only, for
// the tests of the program's end as main() sees it and for the tests that run as an ordinary user (als_benutzer.h).
#pragma once

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTimer>
#include <functional>
#include <map>

namespace programm_als_kind {

// Runs dann from the event loop once bedingung holds (looking every 10 ms).
inline void sobald(std::function<bool()> bedingung, std::function<void()> dann) {
    auto* blick = new QTimer(qApp);
    QObject::connect(blick, &QTimer::timeout, [blick, bedingung = std::move(bedingung), dann = std::move(dann)] {
        if (!bedingung()) return;
        blick->stop();
        blick->deleteLater();
        dann();
    });
    blick->start(10);
}

struct Ende {
    bool normal = false;  // ended by exit(), not by a signal or a crash
    int status = -1;      // its exit status
    QByteArray ausgabe;   // its standard output and error
    qint64 pid = 0;       // its process id
    // The child test ran to its end and passed.
    bool bestanden() const { return ausgabe.contains("[  PASSED  ] 1 test"); }
};

// Runs the test `test` of this program as a child with the variables and TMPDIR = tmp, and waits for its end.
inline Ende ausfuehren(const QString& test, const QString& tmp, const std::map<QString, QString>& variablen) {
    QProcess kind;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, wert] : variablen) env.insert(name, wert);
    env.insert(QStringLiteral("TMPDIR"), tmp);
    env.insert(QStringLiteral("VELMORA_TMPDIR_BEHALTEN"), QStringLiteral("1"));
    kind.setProcessEnvironment(env);
    kind.setProcessChannelMode(QProcess::MergedChannels);
    kind.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
    Ende e;
    e.pid = kind.processId();
    if (!kind.waitForFinished(300000)) {
        ADD_FAILURE() << "the child did not end: " << test.toStdString();
        kind.kill();
        kind.waitForFinished(30000);
    }
    e.ausgabe = kind.readAll();
    e.normal = kind.exitStatus() == QProcess::NormalExit;
    e.status = kind.exitCode();
    return e;
}

}  // namespace programm_als_kind
