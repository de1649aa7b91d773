// Class lists pasted one under another repeat their header line: such a line is no pupil. It is left out and named in
// the closing message, before the namesake question, the checks and the writer see it; every pupil comes in once.
// Real .xls workbooks, the real import window offscreen, a real database file.
#include "import/excelimport_testhilfe.h"
#include "import/xls_arbeitsmappe.h"

#include <gtest/gtest.h>

using exceltest::ExcelImport;
using exceltest::Zeile;
using exceltest::zeile;

// The header repeated in other letters and with blanks around, or with a mapped cell empty, is left out, whether the
// class list is mapped (its check would refuse "Klasse") or not; a row that differs from the header in one mapped cell
// is a pupil, whatever its names. Only the question and the closing message are shown: the repeated lines are no
// namesakes of each other.
TEST_F(ExcelImport, ZeilenDieDieKopfzeileWiederholenSindKeineSchueler) {
    const QString pfad = root.file(QStringLiteral("klassen.xls"));
    ASSERT_TRUE(xlstest::schreiben(pfad, {zeile({"Nachname", "Vorname", "Klasse", "Ort"}),
                                          zeile({"Adler", "Anna", "1a", "Dresden"}),
                                          zeile({"Berg", "Ben", "1a", "Pirna"}),
                                          zeile({"Nachname", "Vorname", "Klasse", "Ort"}),
                                          zeile({"Celik", "Cem", "2b", "Riesa"}),
                                          {},
                                          zeile({"NACHNAME", "  vorname ", "klasse"}),
                                          zeile({"Dorn", "Dana", "3c", "Meißen"}),
                                          zeile({"Nachname", "Vorname", "4a", "Riesa"})}));
    for (const bool klasse : {false, true}) {
        SCOPED_TRACE(klasse ? "class mapped" : "class not mapped");
        menue(pfad);
        ASSERT_TRUE(gezeigt()) << letzterText().toStdString();
        ASSERT_EQ(mdlExcelImport::Kopfzeile(), 1);
        zuordnen(0, "Nachname");
        zuordnen(1, "Vorname");
        zuordnen(104, "Ort");
        if (klasse) zuordnen(3, "Klasse");
        boxen.clear();
        ok(true);
        ASSERT_EQ(boxen.shown().size(), 2u) << letzterText().toStdString();
        EXPECT_TRUE(letzterText().startsWith(
            "Die Daten wurden übergeben!\r\n\r\n2 Zeilen wiederholen die Kopfzeile und wurden ausgelassen: Zeilen 4 "
            "und 7."))
            << letzterText().toStdString();
        EXPECT_EQ(testenv::rows(db, "SELECT SCH_Name || '|' || SCH_Vorname || '|' || Ort1 FROM Stammdaten ORDER BY ID")
                      .join(" / ")
                      .toStdString(),
                  "Adler|Anna|Dresden / Berg|Ben|Pirna / Celik|Cem|Riesa / Dorn|Dana|Meißen / Nachname|Vorname|Riesa");
    }
}

// A sheet whose every row with values repeats the header holds no pupil: O K says so, names the rows and writes
// nothing.
TEST_F(ExcelImport, EineTabelleNurAusKopfzeilenWirdNichtUebernommen) {
    schueler("Bleibt");
    const QStringList vorher = abbild();
    const QString pfad = root.file(QStringLiteral("kopfzeilen.xls"));
    ASSERT_NO_FATAL_FAILURE(
        mappeWaehlen(pfad, {zeile({"Nachname", "Vorname"}), zeile({"Nachname", "Vorname"}), {},
                            zeile({"Nachname", "Vorname"})},
                     {{0, "Nachname"}, {1, "Vorname"}}));
    boxen.clear();
    ok(false);
    ASSERT_EQ(boxen.shown().size(), 2u) << letzterText().toStdString();
    EXPECT_EQ(letzterText().toStdString(),
              "Die Excel-Tabelle enthält keine Schüler/Schülerinnen: jede Zeile mit Werten in den zugeordneten "
              "Spalten wiederholt die Kopfzeile (Zeilen 2 und 4). Es wurde nichts übernommen.");
    EXPECT_EQ(abbild(), vorher);
    EXPECT_TRUE(fenster()->isVisible());
}
