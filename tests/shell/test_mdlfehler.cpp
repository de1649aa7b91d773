// Reporting a failed database action: a German sentence on screen, the engine's text and the
// statement in ProgramData/fehler.log, against real failures of a real database file.
#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/textfile.h"
#include "shell/globals.h"
#include "shell/mdlFehler.h"
#include "support/als_benutzer.h"
#include "support/testenv.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <functional>
#include <optional>

namespace {

// A database of one table in the root, on this workstation.
QString datenbankAnlegen(testenv::TempRoot& root) {
    gPCName = QStringLiteral("TEST-PC");
    const QString pfad = root.file("daten.mdb");
    plat::Connection c;
    c.open(pfad, true);
    c.execute("CREATE TABLE Stammdaten (ID INTEGER PRIMARY KEY, SCH_Name TEXT)");
    return pfad;
}

struct Fall {
    const char* name;
    std::function<void(const QString& db)> fehler;  // does something that fails
    QString zusatz;                                 // what the box says after the sentence
    QString imProtokoll;                            // what the log holds besides the sentence
};

// As an ordinary user: the superuser writes a write-protected file anyway.
TEST(Fehlermeldung, TheUserReadsGermanAndTheLogTheDetail) {
    if (als_benutzer::imKindGelaufen()) return;
    testenv::TempRoot root;
    const QString pfad = datenbankAnlegen(root);
    const QString log = mdlFehler::Fehlerprotokoll_Pfad();
    const std::vector<Fall> faelle = {
        {"engine error",
         [](const QString& db) {
             plat::Connection c;
             c.open(db);
             c.execute("UPDATE Fehlt SET x = 1");
         },
         "Einzelheiten stehen in der Datei ", "no such table: Fehlt\n    Anweisung: UPDATE Fehlt SET x = 1"},
        {"busy",
         [](const QString& db) {
             plat::Connection andere;
             andere.open(db);
             plat::Transaction t(andere);
             andere.execute("INSERT INTO Stammdaten (SCH_Name) VALUES ('A')");
             plat::Connection c;
             c.open(db);
             c.execute("INSERT INTO Stammdaten (SCH_Name) VALUES ('B')");
         },
         "Die Datenbank wird gerade von einem anderen Arbeitsplatz benutzt.", "database is locked"},
        {"write-protected",
         [](const QString& db) {
             QFile::setPermissions(db, QFileDevice::ReadOwner | QFileDevice::ReadUser);
             plat::Connection c;
             c.open(db);
             c.execute("INSERT INTO Stammdaten (SCH_Name) VALUES ('B')");
         },
         "schreibgeschützt", "readonly"},
        {"full disk",
         [](const QString& db) {
             plat::Connection c;
             c.open(db);
             c.execute("PRAGMA max_page_count = 1");  // the file may not grow beyond its pages
             c.execute("INSERT INTO Stammdaten (SCH_Name) VALUES (?)", {QString(20000, QLatin1Char('x'))});
         },
         "Der Datenträger, auf dem die Datenbank liegt, ist voll. Bitte schaffen Sie dort Platz",
         "database or disk is full"},
        {"the program's own description",
         [](const QString&) {
             plat::Connection c;
             c.open(QStringLiteral("/nicht/da.mdb"));
         },
         "Die Datenbankdatei", "Die Datenbankdatei"},
    };
    for (const Fall& f : faelle) {
        plat::ScriptedMsgBox boxen;
        QFile::remove(log);
        try {
            f.fehler(pfad);
            ADD_FAILURE() << f.name << ": nothing failed";
            continue;
        } catch (const std::exception& e) {
            mdlFehler::Datenbankfehler_Melden(QStringLiteral("Die Daten wurden nicht gespeichert."), e);
        }
        ASSERT_EQ(boxen.shown().size(), 1u) << f.name;
        const QString text = boxen.shown()[0].text;
        EXPECT_TRUE(text.startsWith("Die Daten wurden nicht gespeichert.\n\n") && text.contains(f.zusatz))
            << f.name << ": " << text.toStdString();
        EXPECT_EQ(text.contains("Einzelheiten stehen in der Datei "), f.zusatz.startsWith("Einzelheiten")) << f.name;
        for (const char* technisch : {"no such", "locked", "readonly", "full", "UPDATE", "INSERT"})
            EXPECT_FALSE(text.contains(QLatin1String(technisch))) << f.name << ": " << text.toStdString();
        const QString eintrag = plat::readLines(log).value_or(QStringList()).join('\n');
        EXPECT_TRUE(eintrag.contains(" | TEST-PC | Die Daten wurden nicht gespeichert.")) << f.name;
        EXPECT_TRUE(eintrag.contains(f.imProtokoll)) << f.name << ": " << eintrag.toStdString();
        QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

// While it is alive, no file of the process may grow beyond its size (the limit a quota or a full disk
// sets): a write that appends fails.
class KeinWachstum {
public:
    KeinWachstum() : m_signal(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &m_vorher);
        rlimit grenze = m_vorher;
        grenze.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &grenze);
    }
    ~KeinWachstum() {
        setrlimit(RLIMIT_FSIZE, &m_vorher);
        std::signal(SIGXFSZ, m_signal);
    }
    KeinWachstum(const KeinWachstum&) = delete;
    KeinWachstum& operator=(const KeinWachstum&) = delete;

private:
    rlimit m_vorher{};
    void (*m_signal)(int);
};

// A log that cannot be written (a folder in its place, a device that takes nothing, a file that may not
// grow): the message does not send the user to it, says that it could not be written and gives the
// engine's words itself, without the statement. A log that takes the entry is named as before. A full
// disk is named either way.
TEST(Fehlermeldung, AMessageNamesTheLogOnlyWhenItsEntryWasWritten) {
    testenv::TempRoot root;
    const QString pfad = datenbankAnlegen(root);
    const QString log = mdlFehler::Fehlerprotokoll_Pfad();
    const QString datei = QDir::toNativeSeparators(log);
    struct Protokoll {
        const char* name;
        std::function<void()> anlegen;
        bool begrenzt;  // no file may grow while the failure is reported
        bool schreibbar;
    };
    const std::vector<Protokoll> protokolle = {
        {"a file", [] {}, false, true},
        {"a folder", [&log] { QDir().mkpath(log); }, false, false},
        {"a device that takes nothing", [&log] { QFile::link(QStringLiteral("/dev/full"), log); }, false, false},
        {"a file that may not grow", [] {}, true, false},
    };
    struct Fehler {
        const char* name;
        const char* sql;
        const char* pragma;
        QString zusatz;  // what the box says when the log takes the entry
        QString kurz;    // the engine's words it gives when the log does not
    };
    const std::vector<Fehler> fehler = {
        {"engine error", "UPDATE Fehlt SET x = 1", nullptr, "Einzelheiten stehen in der Datei " + datei + ".",
         "Das Fehlerprotokoll " + datei + " konnte nicht geschrieben werden. Technische Angabe: no such table: Fehlt"},
        {"full disk", "INSERT INTO Stammdaten (SCH_Name) VALUES (zeroblob(20000))", "PRAGMA max_page_count = 1",
         "Der Datenträger, auf dem die Datenbank liegt, ist voll.", QString()},
    };
    for (const Protokoll& p : protokolle)
        for (const Fehler& f : fehler) {
            SCOPED_TRACE(std::string(p.name) + ", " + f.name);
            QFile::remove(log);
            QDir(log).removeRecursively();
            p.anlegen();
            plat::ScriptedMsgBox boxen;
            try {
                plat::Connection c;
                c.open(pfad);
                if (f.pragma) c.execute(QString::fromLatin1(f.pragma));
                c.execute(QString::fromLatin1(f.sql));
                ADD_FAILURE() << "nothing failed";
                continue;
            } catch (const std::exception& e) {
                std::optional<KeinWachstum> grenze;
                if (p.begrenzt) grenze.emplace();
                mdlFehler::Datenbankfehler_Melden(QStringLiteral("Die Daten wurden nicht gespeichert."), e);
            }
            ASSERT_EQ(boxen.shown().size(), 1u);
            const QString text = boxen.shown()[0].text;
            const QString erwartet = p.schreibbar || f.kurz.isEmpty() ? f.zusatz : f.kurz;
            EXPECT_TRUE(text.startsWith("Die Daten wurden nicht gespeichert.\n\n" + erwartet)) << text.toStdString();
            EXPECT_EQ(text.contains("Einzelheiten stehen"), p.schreibbar && !f.kurz.isEmpty()) << text.toStdString();
            EXPECT_FALSE(text.contains("Anweisung")) << text.toStdString();
            if (QFileInfo(log).isFile()) {  // never read the device: it gives zeros without end
                const QString eintrag = plat::readLines(log).value_or(QStringList()).join('\n');
                EXPECT_EQ(eintrag.contains(" | TEST-PC | Die Daten wurden nicht gespeichert."), p.schreibbar);
            } else {
                EXPECT_FALSE(p.schreibbar);
            }
        }
    QFile::remove(log);
    QDir(log).removeRecursively();
}

// A disk or file error whose cause is no room on the disk (a journal that cannot be synced or made) is
// named as a full disk; another error of the disk is not, and neither is a file that may not be opened.
TEST(Fehlermeldung, AnErrorOfTheDiskForWantOfRoomIsAFullDisk) {
    testenv::TempRoot root;
    struct Fall {
        int code;
        int systemErrno;
        QString zusatz;
    };
    const QString voll = QStringLiteral("Der Datenträger, auf dem die Datenbank liegt, ist voll.");
    const std::vector<Fall> faelle = {
        {SQLITE_IOERR, ENOSPC, voll},
        {SQLITE_IOERR, EDQUOT, voll},
        {SQLITE_CANTOPEN, ENOSPC, voll},
        {SQLITE_IOERR, EIO, QStringLiteral("Einzelheiten stehen in der Datei ")},
        {SQLITE_CANTOPEN, EACCES, QStringLiteral("schreibgeschützt")},
    };
    for (const Fall& f : faelle) {
        const plat::DbError e(QStringLiteral("Fehler beim Zugriff auf die Datenbank: disk I/O error"),
                              QStringLiteral("disk I/O error"), f.code, f.systemErrno);
        const QString text = mdlFehler::Datenbankfehler_Text(QStringLiteral("Satz."), e, true);
        EXPECT_TRUE(text.startsWith("Satz.\n\n") && text.contains(f.zusatz))
            << f.code << "/" << f.systemErrno << ": " << text.toStdString();
    }
}

}  // namespace
