// Class lists pasted one under another repeat their header line: such a line is no pupil. A header line is known by
// its names, whatever its other cells hold; it is left out and named in the closing message, before the namesake
// question, the checks and the writer see it; every pupil comes in once. Real .xls workbooks, the real import window
// offscreen, a real database file.
#include "import/excelimport_testhilfe.h"
#include "import/xls_arbeitsmappe.h"

#include <gtest/gtest.h>

using exceltest::ExcelImport;
using exceltest::Zeile;
using exceltest::zeile;

// Header lines between the blocks: the header repeated with the block's class where the class stands, with "Klasse"
// and another title of the town's column, in other letters and with blanks around and a mapped cell empty. Each is left
// out, whether the class list is mapped (its check would refuse "Klasse", and "2b" would make a pupil) or not; a row
// whose first name is no title is a pupil, whatever its surname. Only the question and the closing message are shown:
// the header lines are no namesakes of each other.
TEST_F(ExcelImport, KopfzeilenZwischenEingefuegtenListenSindKeineSchueler) {
    const QString pfad = root.file(QStringLiteral("klassen.xls"));
    ASSERT_TRUE(xlstest::schreiben(pfad, {zeile({"Nachname", "Vorname", "Klasse", "Wohnort"}),
                                          zeile({"Adler", "Anna", "1a", "Dresden"}),
                                          zeile({"Berg", "Ben", "1a", "Pirna"}),
                                          zeile({"Nachname", "Vorname", "2b", "Wohnort"}),
                                          zeile({"Celik", "Cem", "2b", "Riesa"}),
                                          {},
                                          zeile({"NACHNAME", "  vorname ", "klasse"}),
                                          zeile({"Dorn", "Dana", "3c", "Meißen"}),
                                          zeile({"Nachname", "Vorname", "Klasse", "Ort"}),
                                          zeile({"Engel", "Emil", "4a", "Riesa"}),
                                          zeile({"Nachname", "Lea", "4a", "Riesa"})}));
    for (const bool klasse : {false, true}) {
        SCOPED_TRACE(klasse ? "class mapped" : "class not mapped");
        db.execute("DELETE FROM Stammdaten");
        menue(pfad);
        ASSERT_TRUE(gezeigt()) << letzterText().toStdString();
        ASSERT_EQ(mdlExcelImport::Kopfzeile(), 1);
        zuordnen(0, "Nachname");
        zuordnen(1, "Vorname");
        zuordnen(104, "Wohnort");
        if (klasse) zuordnen(3, "Klasse");
        boxen.clear();
        ok(true);
        ASSERT_EQ(boxen.shown().size(), 2u) << letzterText().toStdString();
        // Without the class list, the closing message goes on with the pupils that came in without a class.
        const QString abschluss = QStringLiteral(
            "Die Daten wurden übergeben!\r\n\r\n3 weitere Kopfzeilen (Nachname und Vorname wie die Spaltennamen) "
            "wurden ausgelassen: Zeilen 4, 7 und 9.");
        EXPECT_EQ(letzterText().left(klasse ? -1 : abschluss.size() + 4).toStdString(),
                  (abschluss + (klasse ? "" : "\r\n\r\n")).toStdString());
        EXPECT_EQ(testenv::rows(db,
                                "SELECT SCH_Name || '|' || SCH_Vorname || '|' || COALESCE(Klasse, '') || '|' || "
                                "Ort1 FROM Stammdaten ORDER BY ID")
                      .join(" / ")
                      .toStdString(),
                  klasse ? "Adler|Anna|1a|Dresden / Berg|Ben|1a|Pirna / Celik|Cem|2b|Riesa / Dorn|Dana|3c|Meißen / "
                           "Engel|Emil|4a|Riesa / Nachname|Lea|4a|Riesa"
                         : "Adler|Anna||Dresden / Berg|Ben||Pirna / Celik|Cem||Riesa / Dorn|Dana||Meißen / "
                           "Engel|Emil||Riesa / Nachname|Lea||Riesa");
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
              "Spalten ist eine weitere Kopfzeile (Nachname und Vorname wie die Spaltennamen; Zeilen 2 und 4). Es "
              "wurde nichts übernommen.");
    EXPECT_EQ(abbild(), vorher);
    EXPECT_TRUE(fenster()->isVisible());
}
