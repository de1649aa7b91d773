// What the import ties a pupil to: a row without a class comes in as a school beginner without a class, which the
// pupil window lists, a class without a level is refused with its cell before anything is written, and a mapping
// list ties its field to a column of the sheet or to nothing, never to a text typed into it. Real .xls workbooks,
// the real import window and pupil window offscreen, a real database file.
#include "import/excelimport_testhilfe.h"
#include "import/xls_arbeitsmappe.h"
#include "pupils/frmSchuelerIn.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using exceltest::ExcelImport;
using mdlExcelImport::kAuswaehlen;
using xlstest::Zeile;
using xlstest::Zelle;

namespace {

const Zeile kKopf = {QString("Name"), QString("Vorname"), QString("Klasse")};

// Surname, class, level and letter of every pupil, in the order of their IDs.
QStringList klassen(plat::Connection& db) {
    return testenv::rows(db,
                         "SELECT SCH_Name || '|' || COALESCE(Klasse, '<null>') || '|' || COALESCE(Schulstufe, "
                         "'<null>') || '|' || COALESCE(Kl_Nr, '<null>') FROM Stammdaten ORDER BY ID");
}

}  // namespace

// A workbook whose class column holds an empty cell, blanks, "VK", "E1" and "a" besides real classes: the classes
// without a level are named cell by cell and nothing is taken; the corrected workbook comes in, the rows without a
// class as school beginners without one, named in the closing message and listed in the school beginners' window.
TEST_F(ExcelImport, EineLeereKlasseGibtEinenSchulanfaengerEineKlasseOhneStufeWirdAbgelehnt) {
    schueler("Bleibt");
    const QStringList vorher = abbild();
    const QString pfad = root.file(QStringLiteral("klassen.xls"));
    auto mappe = [&](const Zelle& cem, const Zelle& eck, const Zelle& fux) {
        ASSERT_TRUE(xlstest::schreiben(pfad, {kKopf,
                                              {QString("Adler"), QString("Anna")},
                                              {QString("Berg"), QString("Ben"), QString("   ")},
                                              {QString("Cem"), QString("Can"), cem},
                                              {QString("Dorn"), QString("Dana"), QString("2b")},
                                              {QString("Eck"), QString("Eva"), eck},
                                              {QString("Fux"), QString("Fia"), fux},
                                              {QString("Gro"), QString("Gil"), QString("0a")}}));
    };
    mappe(QString("VK"), QString("E1"), QString("a"));
    menue(pfad);
    ASSERT_TRUE(gezeigt()) << letzterText().toStdString();
    zuordnen(0, "Name");
    zuordnen(1, "Vorname");
    zuordnen(3, "Klasse");
    ok(false);
    ASSERT_EQ(boxen.shown().size(), 2u);
    EXPECT_EQ(boxen.shown()[1].style, plat::mb::Exclamation);
    EXPECT_EQ(letzterText().toStdString(),
              "Diese Klassen kann das Programm nicht übernehmen. Eine Klasse beginnt mit ihrer Schulstufe, z. B. „1a“ "
              "oder „10b“; bei Schulanfängern „0a“ oder eine leere Zelle.\r\n"
              "\r\n- Zeile 4, Spalte „Klasse“ (Zelle C4): „VK“"
              "\r\n- Zeile 6, Spalte „Klasse“ (Zelle C6): „E1“"
              "\r\n- Zeile 7, Spalte „Klasse“ (Zelle C7): „a“"
              "\r\n\r\nBitte berichtigen Sie die Excel-Datei. Es wurde nichts übernommen.");
    EXPECT_EQ(abbild(), vorher);
    EXPECT_TRUE(gezeigt());

    // The office corrects the workbook: Cem goes to 1a, Eva's class is not decided yet, Fia is a beginner of 0b.
    mappe(QString("1a"), Zelle{}, QString("0b"));
    ok(false);
    EXPECT_EQ(letzterText().toStdString(),
              "Die Daten wurden übergeben!\r\n\r\n3 Zeilen ohne Klasse wurden als Schulanfänger/Schulanfängerinnen "
              "ohne Klasse übernommen (Menü Schulanfänger > Korrektur):\r\nZeile 2: Adler, Anna\r\nZeile 3: Berg, "
              "Ben\r\nZeile 6: Eck, Eva");
    EXPECT_EQ(klassen(db), (QStringList{"Bleibt|3a|3|a", "Adler|<null>|0|", "Berg|<null>|0|", "Cem|1a|1|a",
                                        "Dorn|2b|2|b", "Eck|<null>|0|", "Fux|0b|0|b", "Gro|0a|0|a"}));

    // Schulanfänger > Korrektur lists every beginner the import wrote.
    mdlAllgemein::Auswahl_Zuruecksetzen();
    gModusSchulanfaenger = gModusSA_Korrektur = true;
    gLvwIndex.neueOeffnung();
    gLvwIndex = 0;
    frmSchuelerIn* w = plat::form<frmSchuelerIn>();
    w->Form_Activate();
    QStringList anfaenger;
    for (int i = 1; i <= w->lvwStammdaten->itemCount(); ++i) anfaenger << w->lvwStammdaten->subItem(i, 1);
    EXPECT_EQ(anfaenger, (QStringList{"Adler", "Berg", "Eck", "Fux", "Gro"}));
}

// The closing message names the first ten rows without a class, a row without names by its number alone; the writer
// itself refuses a class without a level.
TEST_F(ExcelImport, DieAbschlussmeldungNenntZehnZeilenOhneKlasseUndDerSchreiberNimmtKeineKlasseOhneStufe) {
    mdlExcelImport::ImportAuftrag a;
    for (int i = 0; i < 12; ++i) {
        mdlExcelImport::ExcelZeile z;
        z.zeile = i + 2;
        if (i == 0) z.zellen[static_cast<size_t>(mdlExcelImport::Position(0))] = QStringLiteral("Adler");
        if (i > 0) z.zellen[static_cast<size_t>(mdlExcelImport::Position(100))] = QStringLiteral("Mutter");
        a.zeilen.push_back(z);
    }
    const mdlExcelImport::ImportErgebnis e = mdlExcelImport::ExcelDaten_inDB_Schreiben(db, a);
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(frmExcelDaten::Abschlussmeldung(e, 0).toStdString(),
              "Die Daten wurden übergeben!\r\n\r\n12 Zeilen ohne Klasse wurden als Schulanfänger/Schulanfängerinnen "
              "ohne Klasse übernommen (Menü Schulanfänger > Korrektur):\r\nZeile 2: Adler\r\nZeile 3\r\nZeile 4\r\n"
              "Zeile 5\r\nZeile 6\r\nZeile 7\r\nZeile 8\r\nZeile 9\r\nZeile 10\r\nZeile 11\r\n… und 2 weitere");
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE Schulstufe = 0 AND Klasse IS NULL AND aktiv <> 0"), 12);

    const QStringList vorher = abbild();
    a.zeilen.front().zellen[static_cast<size_t>(mdlExcelImport::Position(3))] = QStringLiteral("VK");
    const mdlExcelImport::ImportErgebnis abgelehnt = mdlExcelImport::ExcelDaten_inDB_Schreiben(db, a);
    EXPECT_FALSE(abgelehnt.ok);
    EXPECT_FALSE(abgelehnt.datenbankfehler.has_value());
    EXPECT_TRUE(abgelehnt.fehler.contains(QStringLiteral("\r\n- Zeile 2, Klasse: „VK“")))
        << abgelehnt.fehler.toStdString();
    EXPECT_EQ(abbild(), vorher);
}

// Text typed into a mapping list: a text that names a column (letter case and blanks aside) picks it when the list is
// left, an emptied list shows "Auswählen", and text that names no column ("Auswählen" with "Name" typed after it)
// stays and is refused by O K, which names the list and the text and asks nothing. A column the workbook lost on
// disk since is refused alike. A column titled "Auswählen" is offered under its number and is a column.
TEST_F(ExcelImport, EinGetippterTextWaehltEineSpalteOderWirdBeimOKAbgelehnt) {
    const QString pfad = root.file(QStringLiteral("getippt.xls"));
    ASSERT_TRUE(
        xlstest::schreiben(pfad, {{QString("Name"), QString("Vorname"), QString("Klasse"), QString("Auswählen")},
                                  {QString("Maier"), QString("Anna"), QString("2b"), QString("Mutter")}}));
    menue(pfad);
    ASSERT_TRUE(gezeigt()) << letzterText().toStdString();
    frmExcelDaten* f = fenster();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    QComboBox* nachname = f->cmbDatenExcel.at(0);
    QStringList angeboten;
    for (int i = 0; i < nachname->count(); ++i) angeboten << nachname->itemText(i);
    EXPECT_EQ(angeboten, (QStringList{kAuswaehlen, "Name", "Vorname", "Klasse", "Auswählen (4)"}));

    // Typed into the list and left with Tab, as the office does.
    auto tippen = [](QComboBox* c, const QString& text, bool anhaengen) {
        c->lineEdit()->setFocus(Qt::MouseFocusReason);
        if (anhaengen)
            c->lineEdit()->end(false);
        else
            c->lineEdit()->selectAll();
        if (text.isEmpty()) QTest::keyClick(c->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(c->lineEdit(), text);
        QTest::keyClick(c->lineEdit(), Qt::Key_Tab);
        QApplication::processEvents();
    };
    tippen(nachname, "Name", true);
    EXPECT_EQ(nachname->currentText(), "AuswählenName");
    tippen(f->cmbDatenExcel.at(1), "vorname ", false);
    EXPECT_EQ(f->cmbDatenExcel.at(1)->currentText(), "Vorname");
    EXPECT_EQ(f->cmbDatenExcel.at(1)->currentIndex(), 2);
    zuordnen(3, "Klasse");
    tippen(f->cmbDatenExcel.at(3), "", false);
    EXPECT_EQ(f->cmbDatenExcel.at(3)->currentText(), kAuswaehlen);
    zuordnen(3, "Klasse");
    zuordnen(100, "Auswählen (4)");

    boxen.clear();
    ok(false);
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(boxen.shown()[0].style, plat::mb::Exclamation);
    EXPECT_EQ(
        letzterText().toStdString(),
        "Diese Liste nennt keine Spalte der Excel-Tabelle:\r\n- SCHÜLER/IN, SCH-Nachname: „AuswählenName“"
        "\r\n\r\nBitte wählen Sie in jeder Liste eine Spalte aus oder „Auswählen“, wenn das Feld nicht übernommen "
        "werden soll. Es wurde nichts übernommen.");
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten"), 0);
    EXPECT_TRUE(gezeigt());
    EXPECT_EQ(nachname->currentText(), "AuswählenName");

    tippen(nachname, "NAME", false);
    EXPECT_EQ(nachname->currentText(), "Name");

    // Meanwhile the workbook's first-name column is renamed on disk: O K reads it again and names the list.
    ASSERT_TRUE(
        xlstest::schreiben(pfad, {{QString("Name"), QString("Rufname"), QString("Klasse"), QString("Auswählen")},
                                  {QString("Maier"), QString("Anna"), QString("2b"), QString("Mutter")}}));
    boxen.clear();
    ok(false);
    ASSERT_EQ(boxen.shown().size(), 2u);
    EXPECT_TRUE(letzterText().startsWith(QStringLiteral(
        "Diese Liste nennt keine Spalte der Excel-Tabelle:\r\n- SCHÜLER/IN, SCH-Vorname: „Vorname“\r\n")))
        << letzterText().toStdString();
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten"), 0);
    // The lists now offer the workbook's columns; the text that names none stays.
    EXPECT_EQ(f->cmbDatenExcel.at(1)->currentText(), "Vorname");
    EXPECT_GE(f->cmbDatenExcel.at(1)->findText("Rufname"), 0);
    zuordnen(1, "Rufname");

    ok(false);
    EXPECT_EQ(letzterText(), QStringLiteral("Die Daten wurden übergeben!"));
    EXPECT_EQ(testenv::rows(db,
                            "SELECT SCH_Name || '|' || SCH_Vorname || '|' || Klasse || '|' || GV_Name1 FROM "
                            "Stammdaten"),
              QStringList{"Maier|Anna|2b|Mutter"});
}
