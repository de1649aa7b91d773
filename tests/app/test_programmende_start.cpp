// Ends the program sees outside its main loop. A signal to end while the program starts (before the start-up,
// while the start-up waits for a busy database, while its missing-database notice or its busy-database box is
// open): an open box closes with its safe answer (OK, Abbrechen), a box not yet open is never shown, the main window
// is never shown, the program ends with exit status 0 and its temporary folder goes. And the process ended by exit()
// from inside the event loop, as Qt's window-system layer ends it when the display server goes away: the record
// lock of the pupil the pupil window holds is given back and the print copy in the temporary folder goes (a link in it
// is removed, not followed), also when another thread found the connection broken first and the giving back takes
// longer than that thread waits for the user-interface thread to come to it; a user-interface thread that does not
// come to it leaves the end to that thread, and nothing is begun. Where another workstation keeps the database busy,
// the print copy is gone while the giving back of the lock waits for it. Each case runs the program as main() runs it
// (runProgram, real boxes) in a child process.
#include "app/app.h"
#include "app/frmStart.h"
#include "platform/database.h"
#include "platform/ending.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/tempfiles.h"
#include "pupils/frmSchuelerIn.h"
#include "shell/Datensatzsperre.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "support/berichtsschule.h"
#include "support/programm_als_kind.h"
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
#include <atomic>
#include <thread>

// After the Qt headers: Xlib defines macros (None, Bool, Status) that they use as names.
#include <X11/Xlib.h>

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

// How the process ends in the child once the pupil window holds a pupil and a print copy lies in the temporary folder.
enum class Abbruch {
    // exit(1) from inside the event loop, on the user-interface thread.
    Exit,
    // Another thread (as the print engine's, which draws through Xlib) finds the connection to the display server
    // broken first; then the user-interface thread meets the window-system layer's warning, and the giving back
    // takes longer than the other thread would wait for the user-interface thread to come to it.
    LangsameRueckgabe,
    // Another thread finds the connection broken, and the user-interface thread does not come to it (it is kept
    // waiting far longer than the other thread's bound).
    OberflaecheKommtNicht,
    // exit(1) on the user-interface thread while another workstation keeps the database busy: the giving back of the
    // lock waits for it, and the print copy must be gone meanwhile.
    DatenbankBelegt,
};

struct AbbruchFall {
    const char* name;
    Abbruch wie;
};

const AbbruchFall kAbbrueche[] = {
    {"exit() on the user-interface thread", Abbruch::Exit},
    {"a giving back slower than the other thread's bound", Abbruch::LangsameRueckgabe},
    {"the user-interface thread does not come to it", Abbruch::OberflaecheKommtNicht},
    {"another workstation keeps the database busy", Abbruch::DatenbankBelegt},
};

// The bound after which a thread that found the connection broken ends the process itself, if the user-interface
// thread has not begun to give back; the giving back of LangsameRueckgabe takes longer.
constexpr int kSchrankeSekunden = 10;

std::atomic<bool> g_rueckgabeBegonnen{false};

// A giving back that takes its time, registered before the program's own, so that they run after it: it says when
// it begins and when it is done.
void langsamZurueckgeben() {
    g_rueckgabeBegonnen.store(true);
    std::printf("Rueckgabe begonnen\n");
    std::fflush(stdout);
    if (qgetenv("VELMORA_ABBRUCH_FALL").toInt() == static_cast<int>(Abbruch::LangsameRueckgabe))
        ::sleep(kSchrankeSekunden + 2);
    std::printf("Rueckgabe fertig\n");
    std::fflush(stdout);
}

// The connection to the display server breaks as Xlib finds it broken on a thread other than the user-interface
// thread: Xlib calls its handler for a broken connection there, which never returns.
std::atomic<bool> g_verbindungWeg{false};
void verbindungBrichtAufAnderemThread() {
    const XIOErrorHandler handler = XSetIOErrorHandler(nullptr);
    XSetIOErrorHandler(handler);
    std::thread([handler] {
        g_verbindungWeg.store(true);
        handler(nullptr);
    }).detach();
}

// Holds the pupil the pupil window shows (its record lock) and puts a print copy into the temporary folder.
void festhalten(frmSchuelerIn* w) {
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
}

// Another workstation writes to the database (its transaction holds the write lock): a giving back of the lock waits
// for it. Once the giving back has begun, the other workstation looks whether the print copy is still there while
// the lock waits (up to 2 seconds, less than the 5 seconds a write waits for a busy database), says so, and lets the
// database go.
void datenbankBelegen(const QString& datei) {
    auto* andere = new plat::Connection;  // used until the process ends
    andere->open(datei);
    andere->begin();
    const QString kopie = plat::tempFolder() + QStringLiteral("/druck-1/druck.html");
    std::thread([andere, kopie] {
        while (!g_rueckgabeBegonnen.load()) ::usleep(2000);
        for (int i = 0; i < 200 && QFileInfo::exists(kopie); ++i) ::usleep(10000);
        const long gesperrt =
            andere->scalar(QStringLiteral("SELECT COUNT(*) FROM Stammdaten WHERE PC_Name <> ''")).toLong();
        std::printf("Sperre wartet %ld, Druckkopie %s\n", gesperrt, QFileInfo::exists(kopie) ? "da" : "weg");
        std::fflush(stdout);
        andere->rollback();
    }).detach();
}

// Ends the process as the case says, from the event loop.
void abbrechen(Abbruch wie, const QString& datei) {
    if (wie == Abbruch::DatenbankBelegt) datenbankBelegen(datei);
    if (wie == Abbruch::Exit || wie == Abbruch::DatenbankBelegt) std::exit(1);
    verbindungBrichtAufAnderemThread();
    sobald([] { return g_verbindungWeg.load(); }, [wie] {
        ::usleep(200 * 1000);
        if (wie == Abbruch::OberflaecheKommtNicht) {
            ::sleep(3 * kSchrankeSekunden);
            std::printf("Oberflaeche wieder da\n");
            std::fflush(stdout);
        }
        qWarning("The X11 connection broke (error 1). Did the X11 server die?");
        std::printf("nach der Warnung\n");
        std::fflush(stdout);
    });
}

// The child: the pupil window holds the second pupil of a school of 40, a print copy lies in the temporary folder;
// then the process ends as its case says.
TEST(ProgrammendeOhneBildschirm, Child) {
    const QByteArray root = qgetenv("VELMORA_ABBRUCH_ROOT");
    if (root.isEmpty()) GTEST_SKIP() << "runs only as the child of the test below";
    qputenv("VELMORA_ROOT", root);
    qputenv("ComputerName", "PC-A");
    // Not removed by the child (exit() destroys nothing on the stack): a folder inside the parent's root.
    const QString programm = QString::fromLocal8Bit(root) + QStringLiteral("/programm");
    QDir().mkpath(programm);
    mdlAllgemein::Programmordner_Setzen(programm);
    const auto wie = static_cast<Abbruch>(qgetenv("VELMORA_ABBRUCH_FALL").toInt());
    plat::atExitWithoutEnd(langsamZurueckgeben);
    QTimer::singleShot(0, [wie] {
        plat::form<frmStart>()->mnuSchuelerIn_Korrektur->trigger();
        auto* w = plat::form<frmSchuelerIn>();
        sobald([w] { return w->lvwStammdaten->itemCount() > 1; }, [w, wie] {
            festhalten(w);
            abbrechen(wie, mdlAllgemein::Datenbankdatei());
        });
    });
    velmora::runProgram(*qApp);
    ADD_FAILURE() << "the program ended without exit()";
}

// The record lock is given back and the print copy goes whenever the giving back has begun, however long it takes;
// a user-interface thread that does not come to it keeps the process no longer than the other thread's bound, and
// nothing is begun then.
TEST(ProgrammendeOhneBildschirm, TheLockIsGivenBackAndThePrintCopyGoesWhenTheProcessEndsByExit) {
    if (qEnvironmentVariableIsSet("VELMORA_ABBRUCH_ROOT")) GTEST_SKIP();
    for (const auto& [name, wie] : kAbbrueche) {
        SCOPED_TRACE(name);
        QTemporaryDir tmp, root;
        ASSERT_TRUE(tmp.isValid() && root.isValid());
        ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("ProgramData"))));
        const QString datei = root.filePath(QStringLiteral("KORVIS_Daten.mdb"));
        berichtsschule::Schule_Anlegen(datei, 40);
        const auto ende = programm_als_kind::ausfuehren(
            QStringLiteral("ProgrammendeOhneBildschirm.Child"), tmp.path(),
            {{QStringLiteral("VELMORA_ABBRUCH_ROOT"), root.path()},
             {QStringLiteral("VELMORA_ABBRUCH_FALL"), QString::number(static_cast<int>(wie))}});
        const std::string ausgabe = ende.ausgabe.toStdString();
        EXPECT_TRUE(ende.normal) << ausgabe;
        EXPECT_EQ(ende.status, 1) << ausgabe;
        EXPECT_TRUE(ende.ausgabe.contains("gesperrt 1, Druckkopie 1")) << ausgabe;
        EXPECT_FALSE(ende.ausgabe.contains("nach der Warnung")) << ausgabe;
        const bool zurueckgegeben = wie != Abbruch::OberflaecheKommtNicht;
        EXPECT_EQ(ende.ausgabe.contains("Rueckgabe begonnen"), zurueckgegeben) << ausgabe;
        EXPECT_EQ(ende.ausgabe.contains("Rueckgabe fertig"), zurueckgegeben) << ausgabe;
        EXPECT_FALSE(ende.ausgabe.contains("Oberflaeche wieder da")) << ausgabe;
        if (wie == Abbruch::DatenbankBelegt) {
            EXPECT_TRUE(ende.ausgabe.contains("Sperre wartet 1, Druckkopie weg")) << ausgabe;
        }
        EXPECT_NE(QFileInfo::exists(tmp.filePath(QStringLiteral("velmora-%1").arg(ende.pid))), zurueckgegeben);
        ASSERT_TRUE(QFileInfo::exists(datei));
        plat::Connection db;
        db.open(datei);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Stammdaten WHERE PC_Name <> '' OR ZeitStempel <> ''"))
                      .toLong(),
                  zurueckgegeben ? 0 : 1);
    }
}

}  // namespace
