// Benchmark: the extended pupil list with contacts and fees for the benchmark school, built and written to
// plx.html, and its export to a workbook, each against the raw scan of the pupil table.
#include "schuelerliste_fixture.h"

#include "support/berichtsschule.h"
#include "support/messung.h"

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

    db.open(mdlAllgemein::Datenbankdatei());
    const double roh = messung::rohScan(db, {QStringLiteral("Stammdaten")});
    const QString basis = QStringLiteral("raw scan of the %1 pupils").arg(schule.schueler);
    const double liste = messung::bester(3, [this] {
        bauen(115);
        mdlAnzeigeWEB_Browser::HTML_Bericht_Erstellen();
    });
    messung::vergleichen(
        QStringLiteral("extended list with contacts and fees (%1 rows), built and written").arg(gBericht.ListeZeile),
        liste, basis, roh, 100);
    QStringList mappen;
    const double ausfuhr = messung::bester(3, [&] { mappen << mdlExcel::Excel_Export(); });
    messung::vergleichen(QStringLiteral("its export to a workbook"), ausfuhr, basis, roh, 100);
    for (const QString& m : mappen) EXPECT_TRUE(QFile::remove(m)) << qPrintable(m);

    // Every active pupil of the list is there, with its contact rows, and the totals add up.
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
