// Benchmark: backs up the shared benchmark school of 2,000 pupils (with their contacts, bookings and notes) and
// restores it into a fresh database, each against the raw scan of every table the backup holds.
#include "backup/mdlDatensicherung.h"
#include "backup_testhilfe.h"
#include "support/berichtsschule.h"
#include "support/messung.h"

#include <QFileInfo>

namespace {

using namespace sicherungstest;
using plat::Value;

TEST_F(SicherungsTest, Benchmark2000Pupils) {
    const berichtsschule::Schule schule = berichtsschule::Schule_Fuellen(db, 2000);
    // Every pupil with a rich-text remark, so that rows spread over several lines of the file.
    db.execute("UPDATE Stammdaten SET Anmerkung = ?",
               {plat::plainTextToRtf(QStringLiteral("Allergie: Nüsse\nAbholung durch O'Brien, 12,50 €"))});

    QStringList tabellen;
    for (const QString& t : mdlDatensicherung::Tabellen_Auflisten(db))
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(t)).toLong() > 0) tabellen << t;
    const double roh = messung::rohScan(db, tabellen);
    const QString basis = QStringLiteral("raw scan of the %1 tables with rows").arg(tabellen.size());

    QString datei;
    const double sicherung = messung::bester(1, [&] { datei = sichern(); });
    ASSERT_FALSE(datei.isEmpty());
    EXPECT_EQ(boxen.shown().size(), 2u);  // no value that the file cannot carry
    messung::vergleichen(
        QStringLiteral("backup of %1 pupils (%2 KB)").arg(schule.schueler).arg(QFileInfo(datei).size() / 1024),
        sicherung, basis, roh, 200);

    const QString neu = root.file("neu");
    QDir().mkpath(neu);
    gDBPfad = neu;
    mdlDatenbank::Neue_Datenbank_Anlegen(mdlAllgemein::Datenbankdatei());
    boxen.clear();
    bool wiederhergestellt = false;
    const double wiederherstellung = messung::bester(1, [&] { wiederhergestellt = wiederherstellen(datei); });
    ASSERT_TRUE(wiederhergestellt);
    messung::vergleichen(QStringLiteral("its restore into a new database"), wiederherstellung, basis, roh, 200);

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
