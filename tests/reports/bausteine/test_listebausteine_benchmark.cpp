// Benchmark: the building-block list for the benchmark school, built and written to plx.html. Its 200 rows cost
// less than writing any report file, so its yardstick is the raw scan of the school's pupils, the same as the
// other reports'. It also checks that the benchmark school is what its header says.
#include "reports/bausteine/ListeBausteine.h"
#include "support/berichtsschule.h"
#include "support/berichtstest.h"
#include "support/messung.h"

namespace {
using BausteinlisteBenchmark = berichtstest::BerichtTest;
}

TEST_F(BausteinlisteBenchmark, BuildAndWriteForTheBenchmarkSchool) {
    db.close();
    QFile::remove(mdlAllgemein::Datenbankdatei());
    const berichtsschule::Schule schule = berichtsschule::Schule_Anlegen(mdlAllgemein::Datenbankdatei());
    ListeBausteine::Registrieren();
    db.open(mdlAllgemein::Datenbankdatei());
    const double roh = messung::rohScan(db, {QStringLiteral("Stammdaten")});
    const double ms = messung::bester(3, [] {
        ListeBausteine::Liste_Bausteine_Daten();
        mdlAnzeigeWEB_Browser::HTML_Bericht_Erstellen();
    });
    messung::vergleichen(QStringLiteral("building-block list (%1 rows), built and written").arg(gBericht.ListeZeile),
                         ms, QStringLiteral("raw scan of the %1 pupils").arg(schule.schueler), roh, 10);
    EXPECT_EQ(schule.schueler, 2000);
    // The school is what its header says.
    auto anzahl = [this](const char* sql) { return static_cast<int>(db.scalar(QString::fromLatin1(sql)).toLong()); };
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE aktiv"), schule.aktive);
    EXPECT_EQ(anzahl("SELECT COUNT(DISTINCT Klasse) FROM Klassen"), 16);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM SCH_Notiz"), schule.notizen);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM GR1 WHERE Tag = 'FR'"), 3);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM GR7"), 20);
    EXPECT_EQ(anzahl("SELECT (SELECT COUNT(*) FROM Stammdaten WHERE GR1_MO <> '') + (SELECT COUNT(*) FROM Stammdaten "
                     "WHERE GR1_DI <> '') + (SELECT COUNT(*) FROM Stammdaten WHERE GR1_MI <> '') + (SELECT COUNT(*) "
                     "FROM Stammdaten WHERE GR1_DO <> '') + (SELECT COUNT(*) FROM Stammdaten WHERE GR1_FR <> '')"),
              schule.mensaBuchungen);
    EXPECT_EQ(gBericht.ListeZeile, schule.bausteine);
    EXPECT_EQ(rumpf().filter(QStringLiteral("<TR class=\"Stammdaten")).size(), schule.bausteine);
    EXPECT_TRUE(
        rumpf().contains(QStringLiteral("Ganztagsschule am Lindenhof<br />Lindenstraße 12, 12345 Musterstadt")));
}
