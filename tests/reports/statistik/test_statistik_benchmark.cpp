// Benchmark: the canteen totals, the canteen counts per class, the canteen occupancy plan and the canteen list
// per class (all classes) for the benchmark school, each built and written to plx.html, against the raw scan of
// the pupil table.
#include "reports/statistik/mdlMensaListen.h"
#include "statistik_fixture.h"
#include "support/berichtsschule.h"
#include "support/messung.h"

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

    const double roh = messung::rohScan(db, {QStringLiteral("Stammdaten")});
    const QString basis = QStringLiteral("raw scan of the %1 pupils").arg(schule.schueler);
    const char* namen[] = {"canteen totals", "canteen counts per class", "canteen occupancy plan",
                           "canteen list per class"};
    for (int code : {11, 12, 13, 14}) {
        gListenNr = code;
        mdlDatenAnzeigen::Freitag_Pruefen();
        mdlDatenAnzeigen::Spaltenkopf_Festlegen();
        const double ms = messung::bester(3, [] { mdlAnzeigeWEB_Browser::HTML_Bericht_Erstellen(); });
        messung::vergleichen(QStringLiteral("%1 (%2 rows), built and written")
                                 .arg(QString::fromLatin1(namen[code - 11]))
                                 .arg(gBericht.ListeZeile),
                             ms, basis, roh, 30);
        EXPECT_GT(gBericht.ListeZeile, 1);
    }
    // The list per class holds every pupil of the school with a canteen booking.
    int gebucht = 0;
    for (int r = 1; r <= gBericht.ListeZeile; ++r) gebucht += gBericht.DatenZeile(r);
    EXPECT_EQ(gebucht, db.scalar("SELECT COUNT(*) FROM Stammdaten WHERE GR1_MO <> '' OR GR1_DI <> '' OR GR1_MI <> '' "
                                 "OR GR1_DO <> '' OR GR1_FR <> ''")
                           .toLong());
}
