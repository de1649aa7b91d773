// Ends the program sees outside its main loop. A signal to end while the program starts (before the start-up,
// while the start-up waits for a busy database, while its missing-database notice or its busy-database box is
// open): an open box closes with its safe answer (OK, Abbrechen), a box not yet open is never shown, the main window
// is never shown, the program ends with exit status 0 and its temporary folder goes. And the process ended by exit()
// from inside the event loop, as Qt's window-system layer ends it when the display server goes away: the record
// lock of the pupil the pupil window holds is given back and the print copy in the temporary folder goes (a link in it
// is removed, not followed). Each case runs the program as main() runs it (runProgram, real boxes) in a child process.
#include "app/app.h"
#include "app/frmStart.h"
#include "app/programm_als_kind.h"
#include "platform/database.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/tempfiles.h"
#include "pupils/frmSchuelerIn.h"
#include "shell/Datensatzsperre.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "support/berichtsschule.h"
#include "support/testenv.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <thread>

namespace {

using programm_als_kind::sobald;

// Records every message box and whether the main window was shown.
class Zuschauer : public QObject {
public:
    QStringList boxen;
    bool hauptfensterGezeigt = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(o)) boxen << box->text();
            if (qobject_cast<frmStart*>(o)) hauptfensterGezeigt = true;
        }
        return false;
    }
};

// When the signal goes: before runProgram, while the start-up waits for the database (no loop runs), or once a box
// of the start-up is open.
enum class Wann { VorDemStart, ImWarten, InDerBox };
// The database folder: no database, a free one, one that another workstation is writing to.
enum class Datenbank { Keine, Frei, Belegt };

struct Fall {
    const char* name;
    Datenbank datenbank;
    Wann wann;
    int signal;
    const char* box;  // a part of the text of the box that is open when the signal goes; nullptr: none is shown
};

const Fall kFaelle[] = {
    {"before the start-up", Datenbank::Frei, Wann::VorDemStart, SIGTERM, nullptr},
    {"the missing-database notice", Datenbank::Keine, Wann::InDerBox, SIGTERM, "wurde nicht gefunden"},
    {"the busy-database box", Datenbank::Belegt, Wann::InDerBox, SIGHUP, "von einem anderen Arbeitsplatz benutzt"},
    {"the start-up waits for the busy database", Datenbank::Belegt, Wann::ImWarten, SIGINT, nullptr},
};

QString eigenerTempOrdner() {
    return QDir(QDir::tempPath()).filePath(QStringLiteral("velmora-%1").arg(QCoreApplication::applicationPid()));
}

TEST(ProgrammendeImStart, Child) {
    const QByteArray fall = qgetenv("VELMORA_START_FALL");
    if (fall.isEmpty()) GTEST_SKIP() << "runs only as the child of the test below";
    const Fall& f = kFaelle[fall.toInt()];
    testenv::TempRoot root(QStringLiteral("PC-A"));
    QTemporaryDir programm;
    mdlAllgemein::Programmordner_Setzen(programm.path());
    const QString einstellungen = root.programData() + QStringLiteral("/einstellungen.txt");
    gDBPfad = root.root();
    const QString datei = mdlAllgemein::Datenbankdatei();
    if (f.datenbank != Datenbank::Keine) berichtsschule::Schule_Anlegen(datei, 40);
    gDBPfad.clear();
    // A column is missing, and another workstation writes: the start-up's schema maintenance waits for it and asks.
    plat::Connection andere;
    if (f.datenbank == Datenbank::Belegt) {
        andere.open(datei);
        andere.execute(QStringLiteral("ALTER TABLE Stammdaten DROP COLUMN Kennung"));
        andere.begin();
    }

    Zuschauer zuschauer;
    qApp->installEventFilter(&zuschauer);
    std::thread absender;
    switch (f.wann) {
    case Wann::VorDemStart:
        velmora::Beenden_Bei_Signal();
        ::kill(::getpid(), f.signal);
        break;
    case Wann::ImWarten:
        // Once the start-up has read its settings file it goes on to the database, which keeps it waiting.
        absender = std::thread([&] {
            while (!QFileInfo::exists(einstellungen)) ::usleep(2000);
            ::kill(::getpid(), f.signal);
        });
        break;
    case Wann::InDerBox:
        sobald([] { return QApplication::activeModalWidget() != nullptr; }, [&] { ::kill(::getpid(), f.signal); });
        break;
    }
    const int rc = velmora::runProgram(*qApp);
    if (absender.joinable()) absender.join();
    qApp->removeEventFilter(&zuschauer);
    EXPECT_EQ(rc, 0);

    if (f.box) {
        ASSERT_EQ(zuschauer.boxen.size(), 1) << zuschauer.boxen.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(zuschauer.boxen.front().contains(QString::fromUtf8(f.box))) << zuschauer.boxen.front().toStdString();
    } else {
        EXPECT_TRUE(zuschauer.boxen.isEmpty()) << zuschauer.boxen.join(QStringLiteral(" | ")).toStdString();
    }
    // The busy database was met (its box answered or not shown at all).
    if (f.datenbank == Datenbank::Belegt) {
        EXPECT_TRUE(testenv::readBytes(root.programData() + QStringLiteral("/fehler.log")).contains("belegt"));
    }
    EXPECT_FALSE(zuschauer.hauptfensterGezeigt);
    EXPECT_TRUE(plat::loadedForms().empty());
    EXPECT_FALSE(QFileInfo::exists(eigenerTempOrdner()));
    // Skipped whole, the start-up did not even write its settings file.
    EXPECT_EQ(QFileInfo::exists(einstellungen), f.wann != Wann::VorDemStart);
    andere.close();
    mdlAllgemein::Programmordner_Setzen(QString());
}

TEST(ProgrammendeImStart, ASignalWhileTheProgramStartsEndsItCleanlyWithoutTheMainLoop) {
    if (qEnvironmentVariableIsSet("VELMORA_START_FALL")) GTEST_SKIP();
    for (size_t i = 0; i < std::size(kFaelle); ++i) {
        SCOPED_TRACE(kFaelle[i].name);
        QTemporaryDir tmp;
        ASSERT_TRUE(tmp.isValid());
        const auto ende = programm_als_kind::ausfuehren(QStringLiteral("ProgrammendeImStart.Child"), tmp.path(),
                                                        {{QStringLiteral("VELMORA_START_FALL"), QString::number(i)}});
        EXPECT_TRUE(ende.normal) << ende.ausgabe.toStdString();
        EXPECT_EQ(ende.status, 0) << ende.ausgabe.toStdString();
        EXPECT_TRUE(ende.bestanden()) << ende.ausgabe.toStdString();
        EXPECT_FALSE(QFileInfo::exists(tmp.filePath(QStringLiteral("velmora-%1").arg(ende.pid))));
    }
}

// The child: the pupil window holds the second pupil of a school of 40, a print copy lies in the temporary folder;
// then the process is ended by exit(1) from inside the event loop.
TEST(ProgrammendeOhneBildschirm, Child) {
    const QByteArray root = qgetenv("VELMORA_ABBRUCH_ROOT");
    if (root.isEmpty()) GTEST_SKIP() << "runs only as the child of the test below";
    qputenv("VELMORA_ROOT", root);
    qputenv("ComputerName", "PC-A");
    // Not removed by the child (exit() destroys nothing on the stack): a folder inside the parent's root.
    const QString programm = QString::fromLocal8Bit(root) + QStringLiteral("/programm");
    QDir().mkpath(programm);
    mdlAllgemein::Programmordner_Setzen(programm);
    QTimer::singleShot(0, [] {
        plat::form<frmStart>()->mnuSchuelerIn_Korrektur->trigger();
        auto* w = plat::form<frmSchuelerIn>();
        sobald([w] { return w->lvwStammdaten->itemCount() > 1; }, [w] {
            w->lvwStammdaten->selectIndex(1, true);
            w->ListViewStammdaten_Click();
            QDir().mkpath(plat::tempFolder() + QStringLiteral("/druck-1"));
            QFile kopie(plat::tempFolder() + QStringLiteral("/druck-1/druck.html"));
            const bool geschrieben = kopie.open(QIODevice::WriteOnly) && kopie.write("<p>Telefon</p>") > 0;
            kopie.close();
            // A link in the folder to a folder outside it: the link goes, never what it points to.
            QFile::link(QString::fromLocal8Bit(qgetenv("VELMORA_ABBRUCH_ROOT")),
                        plat::tempFolder() + QStringLiteral("/druck-1/verweis"));
            std::printf("gesperrt %d, Druckkopie %d\n", Datensatzsperre::Gehalten(w) > 0 ? 1 : 0, geschrieben ? 1 : 0);
            std::fflush(stdout);
            std::exit(1);
        });
    });
    velmora::runProgram(*qApp);
    ADD_FAILURE() << "the program ended without exit()";
}

TEST(ProgrammendeOhneBildschirm, TheLockIsGivenBackAndThePrintCopyGoesWhenTheProcessEndsByExit) {
    if (qEnvironmentVariableIsSet("VELMORA_ABBRUCH_ROOT")) GTEST_SKIP();
    QTemporaryDir tmp, root;
    ASSERT_TRUE(tmp.isValid() && root.isValid());
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("ProgramData"))));
    const QString datei = root.filePath(QStringLiteral("KORVIS_Daten.mdb"));
    berichtsschule::Schule_Anlegen(datei, 40);
    const auto ende = programm_als_kind::ausfuehren(QStringLiteral("ProgrammendeOhneBildschirm.Child"), tmp.path(),
                                                    {{QStringLiteral("VELMORA_ABBRUCH_ROOT"), root.path()}});
    EXPECT_TRUE(ende.normal) << ende.ausgabe.toStdString();
    EXPECT_EQ(ende.status, 1) << ende.ausgabe.toStdString();
    EXPECT_TRUE(ende.ausgabe.contains("gesperrt 1, Druckkopie 1")) << ende.ausgabe.toStdString();
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath(QStringLiteral("velmora-%1").arg(ende.pid))));
    ASSERT_TRUE(QFileInfo::exists(datei));
    plat::Connection db;
    db.open(datei);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Stammdaten WHERE PC_Name <> '' OR ZeitStempel <> ''"))
                  .toLong(),
              0);
}

}  // namespace
