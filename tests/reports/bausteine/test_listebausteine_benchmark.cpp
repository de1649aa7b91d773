// Benchmark, not a timed test: the building-block list for the benchmark school, built and written to
// plx.html, with the time printed.
#include "reports/bausteine/ListeBausteine.h"
#include "support/berichtsschule.h"
#include "support/berichtstest.h"

#include <QElapsedTimer>
#include <cstdio>

namespace {
using BausteinlisteBenchmark = berichtstest::BerichtTest;
}

TEST_F(BausteinlisteBenchmark, BuildAndWriteForTheBenchmarkSchool) {
    db.close();
    QFile::remove(mdlAllgemein::Datenbankdatei());
    QElapsedTimer uhr;
    uhr.start();
    const berichtsschule::Schule schule = berichtsschule::Schule_Anlegen(mdlAllgemein::Datenbankdatei());
    const qint64 angelegt = uhr.restart();
    ListeBausteine::Registrieren();
    ListeBausteine::Liste_Bausteine_Daten();
    const qint64 gebaut = uhr.restart();
    mdlAnzeigeWEB_Browser::HTML_Bericht_Erstellen();
    const qint64 geschrieben = uhr.elapsed();
    std::printf(
        "[ BENCHMARK ] school of %d pupils made in %lld ms; building-block list of %d rows: built %lld ms, "
        "plx.html written %lld ms\n",
        schule.schueler, static_cast<long long>(angelegt), gBericht.ListeZeile, static_cast<long long>(gebaut),
        static_cast<long long>(geschrieben));
    EXPECT_EQ(schule.schueler, 2000);
    // The school is what its header says.
    db.open(mdlAllgemein::Datenbankdatei());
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
