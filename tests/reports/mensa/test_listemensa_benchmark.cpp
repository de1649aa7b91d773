// Benchmark: the canteen list of every canteen unit for the benchmark school, built and written to plx.html,
// against the raw scan of the pupil table.
#include "reports/mensa/mdlListeMensa.h"
#include "support/berichtsschule.h"
#include "support/berichtstest.h"
#include "support/messung.h"

namespace {
using MensaListeBenchmark = berichtstest::BerichtTest;
}

TEST_F(MensaListeBenchmark, EveryCanteenUnitOfTheBenchmarkSchool) {
    // Closes the fixture's database and removes its file, so the benchmark school is created fresh
    // at the same path.
    db.close();
    QFile::remove(mdlAllgemein::Datenbankdatei());
    const berichtsschule::Schule schule = berichtsschule::Schule_Anlegen(mdlAllgemein::Datenbankdatei());
    ListeMensa::Registrieren();
    mdlAllgemein::Datenbank_Oeffnen();
    std::vector<ListeMensa::Einheit> einheiten;
    // Collects each distinct unit of GR1 as name, time and slot text, in the order Einheit takes
    // them.
    const plat::Recordset rs =
        gConn.query(QStringLiteral("SELECT DISTINCT L_Name, Zeit, Zeit_K_Name FROM GR1 ORDER BY L_Name"));
    for (int r = 0; r < rs.count(); ++r)
        einheiten.push_back({rs.at(r, 0).toString(), rs.at(r, 1).toString(), rs.at(r, 2).toString()});

    // Closes the report connection before the fixture reopens the file for the baseline scan.
    mdlAllgemein::Datenbank_Schliessen();

    db.open(mdlAllgemein::Datenbankdatei());
    const double roh = messung::rohScan(db, {QStringLiteral("Stammdaten")});
    gListenNr = 4;
    gModusMensa = true;
    gME_LZ_Listenart = 2;
    bool gebaut = true;
    // Takes the best of 3 runs, each opening, building, closing and writing the file. gebaut is
    // combined over the runs, so any failed build fails the test.
    const double ms = messung::bester(3, [&] {
        mdlAllgemein::Datenbank_Oeffnen();
        gebaut = ListeMensa::Liste_ME_LZ_Einheit_Daten(einheiten) && gebaut;
        mdlAllgemein::Datenbank_Schliessen();
        mdlAnzeigeWEB_Browser::HTML_Bericht_Erstellen();
    });
    ASSERT_TRUE(gebaut);
    messung::vergleichen(QStringLiteral("canteen list of %1 units (%2 rows), built and written")
                             .arg(einheiten.size())
                             .arg(gBericht.ListeZeile),
                         ms, QStringLiteral("raw scan of the %1 pupils").arg(schule.schueler), roh, 60);

    // Every active booking is listed once: the sums add up to the bookings of active pupils.
    const QString aktiveBuchungen = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM Stammdaten WHERE aktiv AND GR1_MO <> '') + (SELECT COUNT(*) FROM Stammdaten "
        "WHERE aktiv AND GR1_DI <> '') + (SELECT COUNT(*) FROM Stammdaten WHERE aktiv AND GR1_MI <> '') + (SELECT "
        "COUNT(*) FROM Stammdaten WHERE aktiv AND GR1_DO <> '') + (SELECT COUNT(*) FROM Stammdaten WHERE aktiv AND "
        "GR1_FR <> '')");
    // Adds up cells 1 to 5, Monday to Friday, of every sums row (type 22).
    int summe = 0;
    for (int r = 1; r <= gBericht.ListeZeile; ++r)
        if (gBericht.TypZahl(r) == 22)
            for (int d = 1; d <= 5; ++d) summe += gBericht.ZelleLesen(r, d).toInt();
    EXPECT_EQ(summe, db.scalar(aktiveBuchungen).toLong());
    // Each unit gets exactly one table in the written page.
    EXPECT_EQ(rumpf().filter(QStringLiteral("<TABLE class=\"Tpt\">")).size(), static_cast<qsizetype>(einheiten.size()));
}
