// Benchmark, not a timed test: backs up the shared benchmark school of 2,000 pupils (with their
// contacts, bookings and notes) and restores it into a fresh database, and prints how long each took.
#include "backup_testhilfe.h"
#include "support/berichtsschule.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

namespace {

using namespace sicherungstest;
using plat::Value;

TEST_F(SicherungsTest, Benchmark2000Pupils) {
    const berichtsschule::Schule schule = berichtsschule::Schule_Fuellen(db, 2000);
    // Every pupil with a rich-text remark, so that rows spread over several lines of the file.
    db.execute("UPDATE Stammdaten SET Anmerkung = ?",
               {plat::plainTextToRtf(QStringLiteral("Allergie: Nüsse\nAbholung durch O'Brien, 12,50 €"))});

    QElapsedTimer uhr;
    uhr.start();
    const QString datei = sichern();
    const qint64 sicherung = uhr.elapsed();
    ASSERT_FALSE(datei.isEmpty());
    EXPECT_EQ(boxen.shown().size(), 2u);  // no value that the file cannot carry

    const QString neu = root.file("neu");
    QDir().mkpath(neu);
    gDBPfad = neu;
    mdlDatenbank::Neue_Datenbank_Anlegen(mdlAllgemein::Datenbankdatei());
    boxen.clear();
    uhr.restart();
    ASSERT_TRUE(wiederherstellen(datei));
    const qint64 wiederherstellung = uhr.elapsed();

    std::printf("[ BENCHMARK ] 2000 pupils, file of %lld KB: backup %lld ms, restore %lld ms\n",
                static_cast<long long>(QFileInfo(datei).size() / 1024), static_cast<long long>(sicherung),
                static_cast<long long>(wiederherstellung));
    RecordProperty("backup_ms", static_cast<int>(sicherung));
    RecordProperty("restore_ms", static_cast<int>(wiederherstellung));

    plat::Connection neueDb;
    neueDb.open(mdlAllgemein::Datenbankdatei());
    EXPECT_EQ(neueDb.scalar("SELECT COUNT(*) FROM Stammdaten"), Value::integer(schule.schueler));
    EXPECT_EQ(neueDb.scalar("SELECT COUNT(*) FROM SCH_Notiz"), Value::integer(schule.notizen));
    EXPECT_EQ(neueDb.scalar("SELECT COUNT(*) FROM WP_Notiz"), Value::integer(schule.tagesplanNotizen));

    // A backup of the restored school reads byte for byte like the first.
    ordnerWahl = root.file("zweite");
    QDir().mkpath(ordnerWahl);
    const QString zweite = sichern();
    ASSERT_FALSE(zweite.isEmpty());
    EXPECT_TRUE(testenv::readBytes(zweite) == testenv::readBytes(datei));
}

}  // namespace
