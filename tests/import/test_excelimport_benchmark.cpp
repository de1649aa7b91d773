// Benchmarks: a workbook of pupils read through the program's reader, its rows looked up among the existing pupils
// and written over them, the reading against the bare reader's scan of every cell of the sheet (xlrd in a python
// process of its own, as the program's reader is), the look-up against the raw scan of the register, the writing
// against the raw scan of the pupils written.
#include "import/mdlExcelImport.h"
#include "import/xls_arbeitsmappe.h"
#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/valuetext.h"
#include "schema/mdlDatenbank.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "support/messung.h"
#include "support/testenv.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QProcess>

using namespace mdlExcelImport;

namespace {

// The bare reader's scan: every cell of the first sheet read by xlrd, the quickest of three runs (ms).
double rohScan(const QString& pfad) {
    return messung::bester(3, [&] {
        QProcess p;
        p.start(QStringLiteral(VELMORA_XLWT_PYTHON),
                {QStringLiteral("-c"),
                 QStringLiteral("import sys, xlrd\n"
                                "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                "n = sum(len(s.row_values(r)) for r in range(s.nrows))\n"),
                 pfad});
        EXPECT_TRUE(p.waitForFinished(-1));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    });
}

}  // namespace

TEST(ExcelImportBenchmark, Read2500PupilsAndOverwrite2000) {
    testenv::TempRoot root;
    plat::ScriptedMsgBox boxen;
    gDBPfad = root.root();
    mdlDatenbank::Neue_Datenbank_Anlegen(mdlAllgemein::Datenbankdatei());
    mdlAllgemein::Datenbank_Oeffnen();
    {
        plat::Transaction tx(gConn);
        // Every second pupil of the register is one of the workbook's, by name and first name, with its date of
        // birth; every tenth has a namesake born on another day; every third first name has its accent as a mark
        // of its own, as the workbook's have not.
        for (int i = 0; i < 2000; ++i) {
            const int wie = i % 10 == 0 ? i + 1 : i;
            const QString vorname = QString(i % 3 ? "Zoë%1" : "Zoe\u0308%1").arg(wie);
            gConn.insert("Stammdaten", {{"SCH_Name", QString(wie % 2 ? "Name%1" : "Alt%1").arg(wie)},
                                        {"SCH_Vorname", vorname},
                                        {"SCH_Geb", plat::formatDate(QDate(2015, 1, 1).addDays(i % 900))},
                                        {"aktiv", true}});
        }
        tx.commit();
    }
    mdlAllgemein::Datenbank_Schliessen();

    const QStringList kopf = {"Name",   "Vorname", "Geb", "Klasse", "Beitrag",
                              "Mutter", "Strasse", "PLZ", "Ort",    "Telefon"};
    std::vector<xlstest::Zeile> zeilen = {{}};
    for (const QString& k : kopf) zeilen[0].push_back(k);
    for (int i = 0; i < 2500; ++i)
        zeilen.push_back({QString("Name%1").arg(i), QString("Zoë%1").arg(i), QDate(2015, 1, 1).addDays(i % 900),
                          QString("%1a").arg(i % 10 + 1), 12.5, QString("Mutter%1").arg(i), QString("Weg %1").arg(i),
                          12345.0, QString("Ort"), 301234567.0 + i});
    gDateiPfad = root.file("gross.xls");
    gDateiName = "gross.xls";
    ASSERT_TRUE(xlstest::schreiben(gDateiPfad, zeilen));

    std::array<QString, kAnzahlListen> listen;
    listen.fill(kAuswaehlen);
    const int ziele[] = {0, 1, 2, 3, 4, 100, 102, 103, 104, 105};
    for (int k = 0; k < 10; ++k) listen[static_cast<size_t>(Position(ziele[k]))] = kopf[k];

    const double roh = rohScan(gDateiPfad);
    bool gelesen = false;
    const double lesen =
        messung::bester(1, [&] { gelesen = Excel_Spalten_Auflisten() && ExcelDaten_Einlesen(listen); });
    ASSERT_TRUE(gelesen);
    messung::vergleichen(QStringLiteral("workbook of 2500 pupils, chosen and read with ten columns mapped"), lesen,
                         QStringLiteral("bare scan of its cells"), roh, 10);
    mdlAllgemein::Datenbank_Oeffnen();
    // The rows whose pupil is there already, looked up for all rows at once: each names the one of its date.
    std::vector<DoppelteZeile> doppelte;
    const double suchen = messung::bester(3, [&] { doppelte = Doppelte_Suchen(gConn, gExcelDaten, true); });
    EXPECT_EQ(doppelte.size(), 1000u);
    for (const DoppelteZeile& d : doppelte) EXPECT_EQ(d.imBestand.size(), 1u) << d.zeile;
    messung::vergleichen(QStringLiteral("the 2500 rows looked up among 2000 pupils"), suchen,
                         QStringLiteral("raw scan of the 2000 pupils"),
                         messung::rohScan(gConn, {QStringLiteral("Stammdaten")}), 10);
    ImportAuftrag a;
    a.ueberschreiben = true;
    a.zeilen = gExcelDaten;
    ImportErgebnis e;
    const double schreiben = messung::bester(1, [&] { e = ExcelDaten_inDB_Schreiben(a); });
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(gConn.scalar("SELECT COUNT(*) FROM Stammdaten").toLong(), 2500);
    messung::vergleichen(QStringLiteral("the 2500 pupils written over 2000"), schreiben,
                         QStringLiteral("raw scan of the 2500 pupils"),
                         messung::rohScan(gConn, {QStringLiteral("Stammdaten")}), 200);
    mdlAllgemein::Datenbank_Schliessen();
}

namespace {

// Chooses the workbook (read once, as the menu does), maps Name, Vorname and Klasse, takes the rows and writes
// them over the pupils: the reading against the bare scan of the sheet.
void importieren(const QString& was, const QString& pfad, int erwartet) {
    gDateiPfad = pfad;
    gDateiName = QFileInfo(pfad).fileName();
    const double roh = rohScan(pfad);
    bool gelesen = false;
    const double lesen = messung::bester(1, [&] {
        std::array<QString, kAnzahlListen> listen;
        listen.fill(kAuswaehlen);
        listen[static_cast<size_t>(Position(0))] = QStringLiteral("Name");
        listen[static_cast<size_t>(Position(1))] = QStringLiteral("Vorname");
        listen[static_cast<size_t>(Position(3))] = QStringLiteral("Klasse");
        gelesen = Excel_Spalten_Auflisten() && ExcelDaten_Einlesen(listen);
    });
    ASSERT_TRUE(gelesen);
    messung::vergleichen(QStringLiteral("workbook of %1, chosen and read").arg(was), lesen,
                         QStringLiteral("bare scan of its cells"), roh, 10);
    ImportAuftrag a;
    a.ueberschreiben = true;
    a.zeilen = gExcelDaten;
    plat::Connection db;
    db.open(mdlAllgemein::Datenbankdatei());
    EXPECT_TRUE(ExcelDaten_inDB_Schreiben(db, a).ok);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Stammdaten").toLong(), erwartet);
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

// A workbook of 2500 pupils changed on disk while its lists were chosen, read again: once saved again with the same
// cells under another sheet name (every cell of both readings compared, every list kept), once with every class a
// year on, the rows sorted anew and an untitled column put in before two untitled ones that are mapped (the lists of
// the untitled columns and of the repeated title "Ort" set back). Each against the bare scan of its cells.
TEST(ExcelImportBenchmark, AChangedWorkbookOf2500PupilsReadAgain) {
    testenv::TempRoot root;
    plat::ScriptedMsgBox boxen;
    const auto mappe = [](int jahr, bool eingefuegt) {
        // The header: two columns of the title "Ort", then two untitled ones (three with the one put in).
        std::vector<xlstest::Zeile> zeilen = {{QString("Name"), QString("Vorname"), QString("Klasse"),
                                               QString("Ort"), QString("Ort")}};
        zeilen[0].resize(eingefuegt ? 8 : 7);
        for (int i = 0; i < 2500; ++i) {
            const int k = jahr ? 2499 - i : i;
            xlstest::Zeile z = {QString("Name%1").arg(k), QString("Vorname%1").arg(k),
                                QString("%1a").arg(k % 4 + 1 + jahr), QString("Ort%1").arg(k % 7),
                                QString("Ort%1").arg(k % 5), QString("0151-%1").arg(k)};
            if (eingefuegt) z.push_back(QString("0352-%1").arg(k));
            z.push_back(QString("0351-%1").arg(k));
            zeilen.push_back(z);
        }
        return zeilen;
    };
    gDateiPfad = root.file("geaendert.xls");
    gDateiName = "geaendert.xls";
    std::array<QString, kAnzahlListen> listen;
    listen.fill(kAuswaehlen);
    const std::pair<int, const char*> zuordnung[] = {{0, "Name"},    {1, "Vorname"}, {3, "Klasse"}, {104, "Ort"},
                                                      {204, "Ort (5)"}, {106, "F6"},    {107, "F7"}};
    for (const auto& [liste, name] : zuordnung) listen[static_cast<size_t>(Position(liste))] = name;
    const struct Fall {
        QString was;
        std::vector<xlstest::Blatt> nachher;
        std::vector<int> verloren;
    } faelle[] = {
        {QStringLiteral("workbook of 2500 pupils saved again with the same cells, read again and compared"),
         {{QStringLiteral("Blatt1"), mappe(0, false)}},
         {}},
        {QStringLiteral("changed workbook of 2500 pupils, read again"),
         {{QStringLiteral("Tabelle1"), mappe(1, true)}},
         {Position(104), Position(106), Position(107), Position(204)}},
    };
    for (const Fall& f : faelle) {
        ASSERT_TRUE(xlstest::schreiben(gDateiPfad, mappe(0, false)));
        ASSERT_TRUE(Excel_Spalten_Auflisten());
        ASSERT_TRUE(xlstest::schreibenBlaetter(gDateiPfad, f.nachher));
        const double roh = rohScan(gDateiPfad);
        std::optional<Neueinlesung> neu;
        const double lesen = messung::bester(1, [&] { neu = Mappe_Neu_Lesen(listen); });
        ASSERT_TRUE(neu);
        EXPECT_EQ(neu->verloren, f.verloren) << f.was.toStdString();
        messung::vergleichen(f.was, lesen, QStringLiteral("bare scan of its cells"), roh, 10);
    }
}
