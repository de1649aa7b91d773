// Reporting a failed database action: a German sentence on screen, the engine's text and the
// statement in ProgramData/fehler.log, against real failures of a real database file.
#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/textfile.h"
#include "shell/globals.h"
#include "shell/mdlFehler.h"
#include "support/testenv.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <QFile>
#include <functional>

namespace {

struct Fall {
    const char* name;
    std::function<void(const QString& db)> fehler;  // does something that fails
    QString zusatz;                                 // what the box says after the sentence
    QString imProtokoll;                            // what the log holds besides the sentence
};

TEST(Fehlermeldung, TheUserReadsGermanAndTheLogTheDetail) {
    testenv::TempRoot root;
    gPCName = QStringLiteral("TEST-PC");
    const QString pfad = root.file("daten.mdb");
    {
        plat::Connection c;
        c.open(pfad, true);
        c.execute("CREATE TABLE Stammdaten (ID INTEGER PRIMARY KEY, SCH_Name TEXT)");
    }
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
        {"the program's own description",
         [](const QString&) {
             plat::Connection c;
             c.open(QStringLiteral("/nicht/da.mdb"));
         },
         "Die Datenbankdatei", "Die Datenbankdatei"},
    };
    for (const Fall& f : faelle) {
        if (QString(f.name) == "write-protected" && geteuid() == 0) continue;  // root writes anyway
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
        for (const char* technisch : {"no such", "locked", "readonly", "UPDATE", "INSERT"})
            EXPECT_FALSE(text.contains(QLatin1String(technisch))) << f.name << ": " << text.toStdString();
        const QString eintrag = plat::readLines(log).value_or(QStringList()).join('\n');
        EXPECT_TRUE(eintrag.contains(" | TEST-PC | Die Daten wurden nicht gespeichert.")) << f.name;
        EXPECT_TRUE(eintrag.contains(f.imProtokoll)) << f.name << ": " << eintrag.toStdString();
        QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

}  // namespace
