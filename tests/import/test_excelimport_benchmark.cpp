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
#include <QFileInfo>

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

namespace {

// Chooses the workbook (read once, as the menu does), maps Name, Vorname and Klasse, takes the rows
// and writes them over the pupils; prints the time of each step.
void importieren(const QString& was, const QString& pfad, int erwartet) {
    gDateiPfad = pfad;
    gDateiName = QFileInfo(pfad).fileName();
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(Excel_Spalten_Auflisten());
    std::array<QString, kAnzahlListen> listen;
    listen.fill(kAuswaehlen);
    listen[static_cast<size_t>(Position(0))] = QStringLiteral("Name");
    listen[static_cast<size_t>(Position(1))] = QStringLiteral("Vorname");
    listen[static_cast<size_t>(Position(3))] = QStringLiteral("Klasse");
    ASSERT_TRUE(ExcelDaten_Einlesen(listen));
    const qint64 lesen = t.restart();
    ImportAuftrag a;
    a.ueberschreiben = true;
    a.zeilen = gExcelDaten;
    plat::Connection db;
    db.open(mdlAllgemein::Datenbankdatei());
    const ImportErgebnis e = ExcelDaten_inDB_Schreiben(db, a);
    const qint64 schreiben = t.elapsed();
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Stammdaten").toLong(), erwartet);
    std::printf("Excel import, %s: chosen and read in %lld ms, written in %lld ms, together %lld ms\n",
                was.toUtf8().constData(), static_cast<long long>(lesen), static_cast<long long>(schreiben),
                static_cast<long long>(lesen + schreiben));
}

}  // namespace

TEST(ExcelImportBenchmark, ThreePupilsAndAStrayCellInIV65536And5000Rows) {
    testenv::TempRoot root;
    plat::ScriptedMsgBox boxen;
    gDBPfad = root.root();
    mdlDatenbank::Neue_Datenbank_Anlegen(mdlAllgemein::Datenbankdatei());

    std::vector<xlstest::Zeile> streu = {{QString("Name"), QString("Vorname"), QString("Klasse")},
                                         {QString("Maier"), QString("Anna"), QString("2b")},
                                         {QString("Huber"), QString("Ben"), QString("3a")},
                                         {QString("Roth"), QString("Cem"), QString("1c")}};
    streu.resize(65536);
    streu.back().resize(256);
    streu.back().back() = QString("x");
    ASSERT_TRUE(xlstest::schreiben(root.file("streu.xls"), streu));
    importieren(QStringLiteral("3 pupils and a stray cell in IV65536"), root.file("streu.xls"), 3);

    std::vector<xlstest::Zeile> gross = {{QString("Name"), QString("Vorname"), QString("Klasse")}};
    for (int i = 0; i < 5000; ++i)
        gross.push_back({QString("Name%1").arg(i), QString("Vorname%1").arg(i), QString("%1a").arg(i % 10 + 1)});
    ASSERT_TRUE(xlstest::schreiben(root.file("gross.xls"), gross));
    importieren(QStringLiteral("5000 rows"), root.file("gross.xls"), 5000);
}
