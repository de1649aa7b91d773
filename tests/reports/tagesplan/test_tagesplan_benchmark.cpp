// Benchmark, not a timed test: the one-day plan for "Alle" and the time-overlap report for the benchmark
// school, each printed against one plain read of the pupil table.
#include "reports/mdlDatenAnzeigen.h"
#include "reports/tagesplan/TagesplanDaten.h"
#include "reports/tagesplan/TagesplanHTML.h"
#include "reports/tagesplan/ZeitUeberschneidungen.h"
#include "support/berichtsschule.h"
#include "support/berichtstest.h"

#include <QElapsedTimer>
#include <cstdio>

namespace {
using TagesplanBenchmark = berichtstest::BerichtTest;
}

TEST_F(TagesplanBenchmark, DayPlanAndOverlapReportForTheBenchmarkSchool) {
    db.close();
    QFile::remove(mdlAllgemein::Datenbankdatei());
    const berichtsschule::Schule schule = berichtsschule::Schule_Anlegen(mdlAllgemein::Datenbankdatei());
    ListeTagesplan::Registrieren();
    QElapsedTimer uhr;

    uhr.start();
    mdlAllgemein::Datenbank_Oeffnen();
    const int gelesen = gConn.query(QStringLiteral("SELECT * FROM Stammdaten")).count();
    mdlAllgemein::Datenbank_Schliessen();
    const qint64 lesen = uhr.restart();

    auto& w = gDialogZustand.frmWochenplan;
    w.cmbSchulstufe = QStringLiteral("Alle");
    w.cmbTag = QStringLiteral("DI");
    int zeilenTagesplan = 0;
    for (const char* buchstabe : {"a", "b", "c", "d"}) {
        w.cmbKlasse = QString::fromLatin1(buchstabe);
        gListenNr = 9;
        mdlAllgemein::Datenbank_Oeffnen();
        mdlDatenAnzeigen::Spaltenkopf_Festlegen();
        TagesplanDaten::Tagesplan_Daten();
        mdlAllgemein::Datenbank_Schliessen();
        zeilenTagesplan += gBericht.ListeZeile;
    }
    const qint64 tagesplan = uhr.restart();
    mdlAnzeigeWEB_Browser::HTML_Bericht_Erstellen();
    const qint64 tagesplanDatei = uhr.restart();

    gListenNr = 7;
    mdlDatenAnzeigen::Spaltenkopf_Festlegen();
    ZeitUeberschneidungen::Zeitueberschneidungen_Ermitteln();
    const qint64 ueberschneidungen = uhr.restart();
    const int zeilenUeberschneidungen = gBericht.ListeZeile;
    mdlAnzeigeWEB_Browser::HTML_Bericht_Erstellen();
    const qint64 ueberschneidungenDatei = uhr.elapsed();

    std::printf(
        "[ BENCHMARK ] %d pupils read plainly in %lld ms; day plan \"Alle\" for the four letters (%d rows): "
        "built %lld ms, last letter's plx.html %lld ms; time overlaps (%d rows): built %lld ms, plx.html "
        "%lld ms\n",
        gelesen, static_cast<long long>(lesen), zeilenTagesplan, static_cast<long long>(tagesplan),
        static_cast<long long>(tagesplanDatei), zeilenUeberschneidungen, static_cast<long long>(ueberschneidungen),
        static_cast<long long>(ueberschneidungenDatei));
    EXPECT_EQ(gelesen, schule.schueler);
    EXPECT_GT(zeilenTagesplan, 1000);
    EXPECT_GT(zeilenUeberschneidungen, 0);
}
