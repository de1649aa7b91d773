// Benchmark, not a timed test: reads a workbook of 2,500 pupils with ten mapped columns and writes
// them over 2,000 existing pupils, and prints how long that took.
#include "import/mdlExcelImport.h"
#include "import/xls_arbeitsmappe.h"
#include "platform/database.h"
#include "platform/msgbox.h"
#include "schema/mdlDatenbank.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "support/testenv.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>

#include <cstdio>

using namespace mdlExcelImport;

TEST(ExcelImportBenchmark, Read2500PupilsAndOverwrite2000) {
    testenv::TempRoot root;
    plat::ScriptedMsgBox boxen;
    gDBPfad = root.root();
    mdlDatenbank::Neue_Datenbank_Anlegen(mdlAllgemein::Datenbankdatei());
    mdlAllgemein::Datenbank_Oeffnen();
    {
        plat::Transaction tx(gConn);
        for (int i = 0; i < 2000; ++i)
            gConn.insert("Stammdaten", {{"SCH_Name", QString("Alt%1").arg(i)}, {"aktiv", true}});
        tx.commit();
    }
    mdlAllgemein::Datenbank_Schliessen();

    const QStringList kopf = {"Name",   "Vorname", "Geb", "Klasse", "Beitrag",
                              "Mutter", "Strasse", "PLZ", "Ort",    "Telefon"};
    std::vector<xlstest::Zeile> zeilen = {{}};
    for (const QString& k : kopf) zeilen[0].push_back(k);
    for (int i = 0; i < 2500; ++i)
        zeilen.push_back({QString("Name%1").arg(i), QString("Vorname%1").arg(i), QDate(2015, 1, 1).addDays(i % 900),
                          QString("%1a").arg(i % 10 + 1), 12.5, QString("Mutter%1").arg(i), QString("Weg %1").arg(i),
                          12345.0, QString("Ort"), 301234567.0 + i});
    gDateiPfad = root.file("gross.xls");
    gDateiName = "gross.xls";
    ASSERT_TRUE(xlstest::schreiben(gDateiPfad, zeilen));

    std::array<QString, kAnzahlListen> listen;
    listen.fill(kAuswaehlen);
    const int ziele[] = {0, 1, 2, 3, 4, 100, 102, 103, 104, 105};
    for (int k = 0; k < 10; ++k) listen[static_cast<size_t>(Position(ziele[k]))] = kopf[k];

    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(ExcelDaten_Einlesen(listen));
    const qint64 lesen = t.restart();
    ImportAuftrag a;
    a.ueberschreiben = true;
    a.zeilen = gExcelDaten;
    mdlAllgemein::Datenbank_Oeffnen();
    const ImportErgebnis e = ExcelDaten_inDB_Schreiben(a);
    const qint64 schreiben = t.elapsed();
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(gConn.scalar("SELECT COUNT(*) FROM Stammdaten").toLong(), 2500);
    mdlAllgemein::Datenbank_Schliessen();
    std::printf("Excel import: read 2500 rows in %lld ms, wrote them over 2000 pupils in %lld ms\n",
                static_cast<long long>(lesen), static_cast<long long>(schreiben));
}
