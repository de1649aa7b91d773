// No pupil comes in without its surname and first name, as the pupil window stores none without them: O K refuses
// the lists of the names left unmapped before it asks anything, and a row without one of them is named by its cell.
// Real .xls workbooks, the real import window offscreen, a real database file.
#include "import/excelimport_testhilfe.h"
#include "import/xls_arbeitsmappe.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <functional>

using exceltest::ExcelImport;
using exceltest::t;
using mdlExcelImport::kAuswaehlen;
using exceltest::Zeile;
using exceltest::zeile;

namespace {

const std::string kNurMitNamen =
    "Das Programm übernimmt einen Schüler oder eine Schülerin nur mit Nachnamen und Vornamen. Bitte wählen Sie ";

}  // namespace

// The surname's or the first name's list at "Auswählen", chosen so or emptied by typing: O K names the list and
// refuses before the question (with "JA", which would empty the register), and nothing changes. So also after a
// workbook changed on disk set the surname's list back: the second O K refuses it, and the import goes through once
// the office chose its column.
TEST_F(ExcelImport, OhneZugeordneteNamenslistenFragtOKNichtsUndNenntSie) {
    schueler("Bleibt");
    const QStringList vorher = abbild();
    const QString pfad = root.file(QStringLiteral("namen.xls"));
    std::vector<Zeile> zeilen = {zeile({"Nachname", "Vorname", "Klasse"}), zeile({"Adler", "Anna", "1a"})};
    ASSERT_TRUE(xlstest::schreiben(pfad, zeilen));
    const struct Fall {
        const char* was;
        std::function<void()> waehlen;
        std::string meldung;
    } faelle[] = {
        {"surname left at Auswählen", [&] { zuordnen(1, "Vorname"); },
         "Diese Liste ist keiner Spalte der Excel-Tabelle zugeordnet:\r\n- SCHÜLER/IN, SCH-Nachname\r\n\r\n" +
             kNurMitNamen + "in dieser Liste die Spalte mit den Nachnamen aus. Es wurde nichts übernommen."},
        {"first name left at Auswählen", [&] { zuordnen(0, "Nachname"); },
         "Diese Liste ist keiner Spalte der Excel-Tabelle zugeordnet:\r\n- SCHÜLER/IN, SCH-Vorname\r\n\r\n" +
             kNurMitNamen + "in dieser Liste die Spalte mit den Vornamen aus. Es wurde nichts übernommen."},
        {"both left at Auswählen", [&] { zuordnen(3, "Klasse"); },
         "Diese Listen sind keiner Spalte der Excel-Tabelle zugeordnet:\r\n- SCHÜLER/IN, SCH-Nachname\r\n- "
         "SCHÜLER/IN, SCH-Vorname\r\n\r\n" +
             kNurMitNamen +
             "in diesen Listen die Spalten mit den Nachnamen und den Vornamen aus. Es wurde nichts übernommen."},
        {"surname list emptied by typing",
         [&] {
             zuordnen(0, "Nachname");
             zuordnen(1, "Vorname");
             tippen(fenster()->cmbDatenExcel.at(0), QString());
         },
         "Diese Liste ist keiner Spalte der Excel-Tabelle zugeordnet:\r\n- SCHÜLER/IN, SCH-Nachname\r\n\r\n" +
             kNurMitNamen + "in dieser Liste die Spalte mit den Nachnamen aus. Es wurde nichts übernommen."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        menue(pfad);
        ASSERT_TRUE(gezeigt()) << letzterText().toStdString();
        ASSERT_NO_FATAL_FAILURE(f.waehlen());
        boxen.clear();
        ok(true);
        ASSERT_EQ(boxen.shown().size(), 1u) << letzterText().toStdString();
        EXPECT_EQ(boxen.shown()[0].text.toStdString(), f.meldung);
        EXPECT_EQ(boxen.shown()[0].style, plat::mb::Exclamation);
        EXPECT_EQ(abbild(), vorher);
        EXPECT_TRUE(fenster()->isVisible());
    }

    // The surname's column renamed on disk: the first O K sets its list back, the second names it.
    menue(pfad);
    ASSERT_TRUE(gezeigt()) << letzterText().toStdString();
    zuordnen(0, "Nachname");
    zuordnen(1, "Vorname");
    zuordnen(3, "Klasse");
    zeilen.front() = zeile({"Name", "Vorname", "Klasse"});
    ASSERT_TRUE(xlstest::schreiben(pfad, zeilen));
    ok(true);
    ASSERT_EQ(fenster()->cmbDatenExcel.at(0)->currentText(), kAuswaehlen);
    boxen.clear();
    ok(true);
    ASSERT_EQ(boxen.shown().size(), 1u) << letzterText().toStdString();
    EXPECT_EQ(boxen.shown()[0].text.toStdString(), faelle[0].meldung);
    EXPECT_EQ(abbild(), vorher);
    zuordnen(0, "Name");
    ok(true);
    EXPECT_EQ(letzterText().toStdString(), "Die Daten wurden übergeben!");
    EXPECT_EQ(testenv::rows(db, "SELECT SCH_Name || '|' || SCH_Vorname || '|' || Klasse FROM Stammdaten"),
              QStringList{"Adler|Anna|1a"});
}

// A row with values but a surname or first-name cell that shows nothing (empty, blanks, or only characters one cannot
// see: a zero-width space, a word joiner, a soft hyphen) is named by its row, column and cell, as a class that cannot
// be taken is, a cell that is not empty quoted with its characters named, and nothing is written, also with "JA"; a
// row without any value is no pupil and a row with values only outside the mapped columns is skipped, as before. The
// writer itself refuses such a row too.
TEST_F(ExcelImport, EineZeileOhneNachnamenOderVornamenWirdMitIhrerZelleGenannt) {
    schueler("Bleibt");
    const QStringList vorher = abbild();
    const QString pfad = root.file(QStringLiteral("namen.xls"));
    std::vector<Zeile> zeilen = {zeile({"Nachname", "Vorname", "Klasse", "Notiz"}),
                                 zeile({"Adler", "Anna", "1a"}),
                                 {},
                                 zeile({"Berg", nullptr, "2b"}),
                                 zeile({nullptr, "Cem", "3c"}),
                                 zeile({"  ", nullptr, "4a"}),
                                 zeile({nullptr, nullptr, nullptr, "nur eine Notiz"}),
                                 zeile({"Dorn", "Dana", "4b"}),
                                 zeile({"\u200B", "Emil", "1b"}),
                                 zeile({" \u2060 ", "Fia", "1c"}),
                                 zeile({"Gans", "\u00AD", "2a"})};
    ASSERT_NO_FATAL_FAILURE(mappeWaehlen(pfad, zeilen));
    boxen.clear();
    ok(true);
    ASSERT_EQ(boxen.shown().size(), 2u) << letzterText().toStdString();
    EXPECT_EQ(boxen.shown()[1].text.toStdString(),
              "In diesen Zeilen fehlt der Nachname oder der Vorname. Das Programm übernimmt einen Schüler oder eine "
              "Schülerin nur mit Nachnamen und Vornamen.\r\n\r\n"
              "- Zeile 4, Spalte „Vorname“ (Zelle B4, SCH-Vorname): leer\r\n"
              "- Zeile 5, Spalte „Nachname“ (Zelle A5, SCH-Nachname): leer\r\n"
              "- Zeile 6, Spalte „Nachname“ (Zelle A6, SCH-Nachname): leer\r\n"
              "- Zeile 6, Spalte „Vorname“ (Zelle B6, SCH-Vorname): leer\r\n"
              "- Zeile 9, Spalte „Nachname“ (Zelle A9, SCH-Nachname): „‹breitenloses Leerzeichen›“\r\n"
              "- Zeile 10, Spalte „Nachname“ (Zelle A10, SCH-Nachname): „‹U+2060›“\r\n"
              "- Zeile 11, Spalte „Vorname“ (Zelle B11, SCH-Vorname): „‹bedingter Trennstrich›“\r\n\r\n"
              "Zwischen ‹ und › steht der Name eines Zeichens, das man in der Zelle nicht sieht.\r\n\r\n"
              "Bitte berichtigen Sie die Excel-Datei. Es wurde nichts übernommen.");
    EXPECT_EQ(boxen.shown()[1].style, plat::mb::Exclamation);
    EXPECT_EQ(abbild(), vorher);
    EXPECT_TRUE(fenster()->isVisible());

    // Corrected on disk: the first O K shows the file, the next takes it.
    zeilen[3] = zeile({"Berg", "Ben", "2b"});
    zeilen[4] = zeile({"Celik", "Cem", "3c"});
    zeilen[8] = zeile({"Eck", "Emil", "1b"});
    zeilen[9] = zeile({"Fuchs", "Fia", "1c"});
    zeilen[10] = zeile({"Gans", "Gina", "2a"});
    zeilen.erase(zeilen.begin() + 5);
    ASSERT_TRUE(xlstest::schreiben(pfad, zeilen));
    ok(true);
    ok(true);
    EXPECT_EQ(letzterText().toStdString(),
              "Die Daten wurden übergeben!\r\n\r\nEine Zeile ohne Werte in den zugeordneten Spalten wurde "
              "übersprungen.");
    EXPECT_EQ(testenv::rows(db, "SELECT SCH_Name || '|' || SCH_Vorname || '|' || Klasse FROM Stammdaten ORDER BY ID")
                  .join(" / ")
                  .toStdString(),
              "Adler|Anna|1a / Berg|Ben|2b / Celik|Cem|3c / Dorn|Dana|4b / Eck|Emil|1b / Fuchs|Fia|1c / Gans|Gina|2a");

    // The writer, given the rows without the reading's checks, refuses them as well.
    const QStringList danach = abbild();
    const struct Schreibfall {
        int position;
        const char* text;
        const char* zeile;
    } schreibfaelle[] = {
        {1, "", "Zeile 9, SCH-Vorname: leer"},
        {1, "   ", "Zeile 9, SCH-Vorname: leer"},
        {0, "\u200B", "Zeile 9, SCH-Nachname: „‹breitenloses Leerzeichen›“"},
        {0, " \u2060 ", "Zeile 9, SCH-Nachname: „‹U+2060›“"},
        {1, "\u00AD", "Zeile 9, SCH-Vorname: „‹bedingter Trennstrich›“"},
        {1, "\u180F", "Zeile 9, SCH-Vorname: „‹U+180F›“"},
    };
    for (const Schreibfall& f : schreibfaelle) {
        SCOPED_TRACE(f.zeile);
        mdlExcelImport::ImportAuftrag a;
        mdlExcelImport::ExcelZeile z;
        z.zeile = 9;
        z.zellen[static_cast<size_t>(mdlExcelImport::Position(0))] = QStringLiteral("Eck");
        z.zellen[static_cast<size_t>(mdlExcelImport::Position(1))] = QStringLiteral("Ida");
        z.zellen[static_cast<size_t>(mdlExcelImport::Position(f.position))] = t(f.text);
        a.zeilen = {z};
        const mdlExcelImport::ImportErgebnis e = mdlExcelImport::ExcelDaten_inDB_Schreiben(db, a);
        EXPECT_FALSE(e.ok);
        EXPECT_FALSE(e.datenbankfehler.has_value());
        EXPECT_TRUE(e.fehler.contains(QStringLiteral("\r\n- ") + t(f.zeile) + QStringLiteral("\r\n")))
            << e.fehler.toStdString();
        EXPECT_EQ(abbild(), danach);
    }
}
