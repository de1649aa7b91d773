// Benchmark, not a timed test: the extended pupil list with contacts and fees for the benchmark school,
// built and written to plx.html, against one plain read of the pupil table; the times are printed.
#include "schuelerliste_fixture.h"

#include "support/berichtsschule.h"

#include <QElapsedTimer>
#include <cstdio>

namespace {

using SchuelerlisteBenchmark = schuelerliste::ListenTest;

TEST_F(SchuelerlisteBenchmark, ExtendedListWithContactsAndFeesForTheBenchmarkSchool) {
    db.close();
    QFile::remove(mdlAllgemein::Datenbankdatei());
    const berichtsschule::Schule schule = berichtsschule::Schule_Anlegen(mdlAllgemein::Datenbankdatei());
    DialogZustand::Dialog& d = gDialogZustand.frmDialog;
    d.chkKontakteNeu = d.chkGebDatum = d.chkKlasse = d.chkBeitraege = true;
    d.cmbKontakte = {QStringLiteral("Name"), QStringLiteral("Adresse"), QStringLiteral("Telefon")};
    d.optEbene = 1;
    d.cmbSortieren = {QStringLiteral("Klasse"), QStringLiteral("Nachname")};

    QElapsedTimer uhr;
    uhr.start();
    mdlAllgemein::Datenbank_Oeffnen();
    const int gelesen = gConn.query(QStringLiteral("SELECT * FROM Stammdaten")).count();
    mdlAllgemein::Datenbank_Schliessen();
    const qint64 lesen = uhr.restart();
    bauen(115);
    const qint64 gebaut = uhr.restart();
    mdlAnzeigeWEB_Browser::HTML_Bericht_Erstellen();
    const qint64 geschrieben = uhr.elapsed();
    std::printf(
        "[ BENCHMARK ] school of %d pupils: plain read of Stammdaten (%d rows) %lld ms; extended list with "
        "contacts and fees, %d report rows: built %lld ms, plx.html written %lld ms\n",
        schule.schueler, gelesen, static_cast<long long>(lesen), gBericht.ListeZeile, static_cast<long long>(gebaut),
        static_cast<long long>(geschrieben));

    // Every active pupil of the list is there, with its contact rows, and the totals add up.
    db.open(mdlAllgemein::Datenbankdatei());
    auto anzahl = [this](const char* sql) { return static_cast<int>(db.scalar(QString::fromLatin1(sql)).toLong()); };
    const int schueler = anzahl("SELECT COUNT(*) FROM Stammdaten WHERE aktiv <> 0 AND NichtOG = 0");
    const int zweite = anzahl(
        "SELECT COUNT(*) FROM Stammdaten WHERE aktiv <> 0 AND NichtOG = 0 AND "
        "(GV_Name2 <> '' OR Tel_privat2 <> '')");
    const int dritte = anzahl(
        "SELECT COUNT(*) FROM Stammdaten WHERE aktiv <> 0 AND NichtOG = 0 AND "
        "(GV_Name3 <> '' OR Mobil3 <> '')");
    EXPECT_EQ(gBericht.ListeZeile, schueler + zweite + dritte);
    EXPECT_EQ(schuelerliste::ListenTest::spalteWerte(1).size(), schueler);
    EXPECT_DOUBLE_EQ(
        static_cast<double>(Schuelerlisten::gBeitragSummen[1]),
        db.scalar(QStringLiteral("SELECT SUM(Beitrag_0) FROM Stammdaten WHERE aktiv <> 0 AND NichtOG = 0")).toDouble() *
            10000);
    EXPECT_EQ(rumpf().filter(QStringLiteral("<TR class=\"Stammdaten")).size(), gBericht.ListeZeile);
}

}  // namespace
