// Benchmark, not a timed test: the canteen totals, the canteen counts per class, the canteen occupancy plan
// and the canteen list per class (all classes) for the benchmark school, each built and written to
// plx.html, with the times printed beside one plain read of the pupil table.
#include "reports/statistik/mdlMensaListen.h"
#include "statistik_fixture.h"
#include "support/berichtsschule.h"

#include <QElapsedTimer>
#include <cstdio>

namespace {
using StatistikBenchmark = statistiktest::StatistikTest;
}

TEST_F(StatistikBenchmark, ReportsForTheBenchmarkSchool) {
    db.close();
    QFile::remove(mdlAllgemein::Datenbankdatei());
    const berichtsschule::Schule schule = berichtsschule::Schule_Anlegen(mdlAllgemein::Datenbankdatei());
    db.open(mdlAllgemein::Datenbankdatei());
    for (const char* m : {"M1", "M2", "M3"}) {
        const QString zeit = db.scalar("SELECT Zeit FROM GR1 WHERE K_Name = ?", {m}).toString();
        maximum("ME", m, zeit, zeit + ' ' + m, {"100", "100", "100", "100", "300"});
    }
    QStringList klassen;
    for (int stufe = 1; stufe <= 4; ++stufe)
        for (const char* b : {"A", "B", "C", "D"}) klassen << QString::number(stufe) + b;
    gDialogZustand.frmME_jeSchueler.lstKlassen = klassen;
    gMitSchulanfaengern = true;

    QElapsedTimer uhr;
    uhr.start();
    mdlAllgemein::Datenbank_Oeffnen();
    const plat::Recordset alle = gConn.query("SELECT * FROM Stammdaten");
    mdlAllgemein::Datenbank_Schliessen();
    const qint64 lesen = uhr.elapsed();
    EXPECT_EQ(alle.count(), schule.schueler);
    std::printf("[ BENCHMARK ] one plain read of the %d pupils: %lld ms\n", alle.count(),
                static_cast<long long>(lesen));

    for (int code : {11, 12, 13, 14}) {
        gListenNr = code;
        mdlDatenAnzeigen::Freitag_Pruefen();
        mdlDatenAnzeigen::Spaltenkopf_Festlegen();
        uhr.restart();
        mdlAnzeigeWEB_Browser::HTML_Bericht_Erstellen();
        const qint64 ms = uhr.elapsed();
        std::printf(
            "[ BENCHMARK ] report %d: %d rows built and plx.html written in %lld ms (%.1f times the plain read)\n",
            code, gBericht.ListeZeile, static_cast<long long>(ms),
            lesen > 0 ? static_cast<double>(ms) / static_cast<double>(lesen) : 0.0);
        EXPECT_GT(gBericht.ListeZeile, 1);
    }
    // The list per class holds every pupil of the school with a canteen booking.
    int gebucht = 0;
    for (int r = 1; r <= gBericht.ListeZeile; ++r) gebucht += gBericht.DatenZeile(r);
    EXPECT_EQ(gebucht, db.scalar("SELECT COUNT(*) FROM Stammdaten WHERE GR1_MO <> '' OR GR1_DI <> '' OR GR1_MI <> '' "
                                 "OR GR1_DO <> '' OR GR1_FR <> ''")
                           .toLong());
}
