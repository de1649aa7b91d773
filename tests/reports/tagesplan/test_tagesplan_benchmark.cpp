// Benchmark: the one-day plan for "Alle" and the time-overlap report for the benchmark school, each built and
// written to plx.html, against the raw scan of the pupil table.
#include "reports/mdlDatenAnzeigen.h"
#include "reports/tagesplan/TagesplanDaten.h"
#include "reports/tagesplan/TagesplanHTML.h"
#include "reports/tagesplan/ZeitUeberschneidungen.h"
#include "support/berichtsschule.h"
#include "support/berichtstest.h"
#include "support/messung.h"

namespace {
using TagesplanBenchmark = berichtstest::BerichtTest;
}

TEST_F(TagesplanBenchmark, DayPlanAndOverlapReportForTheBenchmarkSchool) {
    // The connection is closed and its file removed before the benchmark school is created at the
    // same path, so the reopened database holds only the generated school.
    db.close();
    QFile::remove(mdlAllgemein::Datenbankdatei());
    const berichtsschule::Schule schule = berichtsschule::Schule_Anlegen(mdlAllgemein::Datenbankdatei());
    ListeTagesplan::Registrieren();
    db.open(mdlAllgemein::Datenbankdatei());
    // The raw scan of the pupil table is the baseline both timings below are compared against.
    const double roh = messung::rohScan(db, {QStringLiteral("Stammdaten")});
    const QString basis = QStringLiteral("raw scan of the %1 pupils").arg(schule.schueler);

    auto& w = gDialogZustand.frmWochenplan;
    w.cmbSchulstufe = QStringLiteral("Alle");
    w.cmbTag = QStringLiteral("DI");
    int zeilenTagesplan = 0;
    // The row count is reset at the start of each of the three runs, so it holds the rows of one
    // run over the four letters, not the sum of all runs.
    const double tagesplan = messung::bester(3, [&] {
        zeilenTagesplan = 0;
        for (const char* buchstabe : {"a", "b", "c", "d"}) {
            w.cmbKlasse = QString::fromLatin1(buchstabe);
            // Code 9 is set before Spaltenkopf_Festlegen so the one-day plan's column set-up is
            // chosen, and the build runs inside its own open connection.
            gListenNr = 9;
            mdlAllgemein::Datenbank_Oeffnen();
            mdlDatenAnzeigen::Spaltenkopf_Festlegen();
            TagesplanDaten::Tagesplan_Daten();
            mdlAllgemein::Datenbank_Schliessen();
            mdlAnzeigeWEB_Browser::HTML_Bericht_Erstellen();
            zeilenTagesplan += gBericht.ListeZeile;
        }
    });
    messung::vergleichen(
        QStringLiteral("day plan \"Alle\" of the four letters (%1 rows), built and written").arg(zeilenTagesplan),
        tagesplan, basis, roh, 100);

    const double ueberschneidungen = messung::bester(3, [] {
        // Code 7 picks the overlap report's columns; unlike the day plan, no connection is opened
        // around this build.
        gListenNr = 7;
        mdlDatenAnzeigen::Spaltenkopf_Festlegen();
        ZeitUeberschneidungen::Zeitueberschneidungen_Ermitteln();
        mdlAnzeigeWEB_Browser::HTML_Bericht_Erstellen();
    });
    messung::vergleichen(QStringLiteral("time overlaps (%1 rows), built and written").arg(gBericht.ListeZeile),
                         ueberschneidungen, basis, roh, 100);
    // gBericht still holds the overlap report from its last run, so the second check is on that
    // report's rows.
    EXPECT_GT(zeilenTagesplan, 1000);
    EXPECT_GT(gBericht.ListeZeile, 0);
}
