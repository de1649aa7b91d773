// Benchmark, not a timed test: the canteen list of every canteen unit for the benchmark school, built and
// written to plx.html, with its time printed beside one plain read of the pupil table.
#include "reports/mensa/mdlListeMensa.h"
#include "support/berichtsschule.h"
#include "support/berichtstest.h"

#include <QElapsedTimer>
#include <cstdio>

namespace {
using MensaListeBenchmark = berichtstest::BerichtTest;
}

TEST_F(MensaListeBenchmark, EveryCanteenUnitOfTheBenchmarkSchool) {
    db.close();
    QFile::remove(mdlAllgemein::Datenbankdatei());
    const berichtsschule::Schule schule = berichtsschule::Schule_Anlegen(mdlAllgemein::Datenbankdatei());
    ListeMensa::Registrieren();
    mdlAllgemein::Datenbank_Oeffnen();
    std::vector<ListeMensa::Einheit> einheiten;
    const plat::Recordset rs =
        gConn.query(QStringLiteral("SELECT DISTINCT L_Name, Zeit, Zeit_K_Name FROM GR1 ORDER BY L_Name"));
    for (int r = 0; r < rs.count(); ++r)
        einheiten.push_back({rs.at(r, 0).toString(), rs.at(r, 1).toString(), rs.at(r, 2).toString()});

    QElapsedTimer uhr;
    uhr.start();
    const int gelesen = gConn.query(QStringLiteral("SELECT * FROM Stammdaten")).count();
    const qint64 lesen = uhr.restart();
    gListenNr = 4;
    gModusMensa = true;
    gME_LZ_Listenart = 2;
    ASSERT_TRUE(ListeMensa::Liste_ME_LZ_Einheit_Daten(einheiten));
    const qint64 gebaut = uhr.restart();
    mdlAllgemein::Datenbank_Schliessen();
    mdlAnzeigeWEB_Browser::HTML_Bericht_Erstellen();
    const qint64 geschrieben = uhr.elapsed();
    std::printf(
        "[ BENCHMARK ] %d pupils read plainly in %lld ms; canteen list of %zu units, %d rows: built %lld ms, "
        "plx.html written %lld ms\n",
        gelesen, static_cast<long long>(lesen), einheiten.size(), gBericht.ListeZeile, static_cast<long long>(gebaut),
        static_cast<long long>(geschrieben));

    // Every active booking is listed once: the sums add up to the bookings of active pupils.
    db.open(mdlAllgemein::Datenbankdatei());
    const QString aktiveBuchungen = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM Stammdaten WHERE aktiv AND GR1_MO <> '') + (SELECT COUNT(*) FROM Stammdaten "
        "WHERE aktiv AND GR1_DI <> '') + (SELECT COUNT(*) FROM Stammdaten WHERE aktiv AND GR1_MI <> '') + (SELECT "
        "COUNT(*) FROM Stammdaten WHERE aktiv AND GR1_DO <> '') + (SELECT COUNT(*) FROM Stammdaten WHERE aktiv AND "
        "GR1_FR <> '')");
    int summe = 0;
    for (int r = 1; r <= gBericht.ListeZeile; ++r)
        if (gBericht.TypZahl(r) == 22)
            for (int d = 1; d <= 5; ++d) summe += gBericht.ZelleLesen(r, d).toInt();
    EXPECT_EQ(summe, db.scalar(aktiveBuchungen).toLong());
    EXPECT_EQ(gelesen, schule.schueler);
    EXPECT_EQ(rumpf().filter(QStringLiteral("<TABLE class=\"Tpt\">")).size(), static_cast<qsizetype>(einheiten.size()));
}
