// The Excel import on a real database file, real .xls workbooks and the real import window offscreen:
// the menu action with the scripted open-file dialog, the mapping lists, the question and the writing.
#include "import/excelimport_testhilfe.h"
#include "import/frmExcelDaten.h"
#include "import/frmExcelInfo.h"
#include "import/mdlExcelImport.h"
#include "import/xls_arbeitsmappe.h"
#include "platform/database.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "platform/xlsread.h"
#include "schema/mdlDatenbank.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFehler.h"
#include "shell/mdlFileOpenSave.h"
#include "support/testenv.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

using namespace mdlExcelImport;
using exceltest::ExcelImport;
using xlstest::Zeile;
using xlstest::Zelle;

namespace {

// Header of three titles shared by most tests; its first column is "Name", not "Nachname", so
// those tests call zuordnen themselves instead of relying on mappeWaehlen's default mapping.
const Zeile kKopf = {QString("Name"), QString("Vorname"), QString("Klasse")};

// 300 pupils with umlauts, a date column, classes like "10a", fees and a first contact.
std::vector<Zeile> dreihundert() {
    // Eight titles; "Bemerkung" is never mapped, so its text must not reach any column checked
    // below.
    std::vector<Zeile> z = {{QString("Nachname"), QString("Vorname"), QString("Geburtstag"), QString("Klasse"),
                             QString("Beitrag"), QString("Mutter"), QString("Telefon"), QString("Bemerkung")}};
    // Worked rows: i = 1 gives "Müßig-001", "Jörg 1 " with a trailing blank, 2014-01-02, class
    // "10a" (odd i), fee 12.5 + 1 = 13.5 and phone 4930123457; i = 300 gives "Müßig-300",
    // 2014-10-28, "2b", fee 12.5 + 0 and phone 4930123756.
    for (int i = 1; i <= 300; ++i)
        z.push_back({QStringLiteral("Müßig-%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Jörg %1 ").arg(i),
                     QDate(2014, 1, 1).addDays(i), i % 2 ? QString("10a") : QString("2b"), 12.5 + i % 3,
                     QStringLiteral("Ärztin Öz"), 4930123456.0 + i, QString("nicht übernommen")});
    // The header row plus 300 data rows, 301 rows in all.
    return z;
}

}  // namespace

// Five old pupils with notes, the highest of them then deleted; a replacing import of 300 rows
// must remove the other four and leave no old note pointing at a new pupil's ID.
TEST_F(ExcelImport, DreihundertSchuelerUeberschreibenDieAltenUndKeineAlteNotizGehoertEinemNeuen) {
    std::vector<int> alte;
    // schueler() stores each pupil with first name "Alt", which the count on "SCH_Vorname = 'Alt'"
    // below uses to find leftovers.
    for (int i = 0; i < 5; ++i) alte.push_back(schueler(QStringLiteral("Alt%1").arg(i)));
    for (int id : alte) {
        // Each old pupil gets one SCH_Notiz and one WP_Notiz row, five of each, keyed by its ID.
        db.insert("SCH_Notiz", {{"SCH_ID", id}, {"GR", "GR1"}, {"Tag_Zahl", 0}, {"Notiz", "alt"}});
        db.insert("WP_Notiz", {{"ID", id}, {"SCH_ID", id}, {"UE", "08:00 - 08:45"}, {"Notiz", "alt"}});
    }
    // The highest pupil was removed before: its ID must not come back either.
    db.execute("DELETE FROM Stammdaten WHERE ID = ?", {alte.back()});

    // Upper-case extension, an umlaut and a space in the name: the menu must accept this path as
    // it is.
    const QString pfad = root.file(QStringLiteral("Schüler 2026.XLS"));
    // Written before the menu runs, because the workbook is read when it is chosen.
    ASSERT_TRUE(xlstest::schreiben(pfad, dreihundert()));
    menue(pfad);
    // The scripted dialog saved the request in anfrage, so its title and filter can be checked
    // after the menu action returns.
    EXPECT_EQ(anfrage.title, QStringLiteral("Exceldatei öffnen"));
    EXPECT_EQ(anfrage.filter, QStringLiteral("Exceldateien (*.xls)"));
    // The dialog does not start in the program's folder.
    EXPECT_NE(anfrage.initialFolder, mdlAllgemein::Programmordner());
    // On failure the last message box text is printed, which usually says why the window stayed
    // closed.
    ASSERT_TRUE(gezeigt()) << letzterText().toStdString();
    // The chosen path is kept in gDateiPfad.
    EXPECT_EQ(gDateiPfad, pfad);

    // Lists below 100 belong to the pupil: 0 surname, 1 first name, 2 birth date, 3 class, 4 fee.
    zuordnen(0, "Nachname");
    zuordnen(1, "Vorname");
    zuordnen(2, "Geburtstag");
    zuordnen(3, "Klasse");
    zuordnen(4, "Beitrag");
    // List 100 is the first contact's name, GV_Name1 in the result below.
    zuordnen(100, "Mutter");
    // A typed name counts as well, without regard to case.
    fenster()->cmbDatenExcel.at(105)->setEditText(QStringLiteral("telefon"));
    // Chooses overwriting and answers Yes to the question.
    ok(true);

    // Exactly two boxes: the question and the closing message, with nothing in between.
    ASSERT_EQ(boxen.shown().size(), 2u);
    // The question counts the pupils it deletes: the four left of the five.
    EXPECT_EQ(boxen.shown()[0].text.toStdString(),
              "Beim Überschreiben werden alle Schüler/Schülerinnen der Datenbank gelöscht: 4.\r\n\r\n"
              "Wollen Sie vorhandene Daten wirklich überschreiben?");
    // The question box carries the import window's caption as its title.
    EXPECT_EQ(boxen.shown()[0].title, QStringLiteral("Excel Daten Importieren"));
    EXPECT_EQ(boxen.shown()[0].style, 36);
    // A success message with no extra lines means no row was skipped and no formula cell lacked a
    // value.
    EXPECT_EQ(boxen.shown()[1].text, QStringLiteral("Die Daten wurden übergeben!"));
    // After success the import window hides.
    EXPECT_FALSE(fenster()->isVisible());

    // Exactly the 300 rows of the workbook, the header row not among them.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten"), 300);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE SCH_Vorname = 'Alt'"), 0);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM SCH_Notiz"), 5);  // notes of the removed pupils stay
    // With the highest old ID gone before the import, no note of an old pupil may match an ID of
    // the new ones.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM SCH_Notiz WHERE SCH_ID IN (SELECT ID FROM Stammdaten)"), 0);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM WP_Notiz WHERE SCH_ID IN (SELECT ID FROM Stammdaten)"), 0);
    // Every new ID is above the deleted one, so IDs are not reused for the new pupils.
    EXPECT_GT(anzahl("SELECT MIN(ID) FROM Stammdaten"), alte.back());

    // Columns in the order of each Erwartet list; the recordset renders dates as dd.MM.yyyy,
    // decimals with a comma and booleans as "Wahr"/"Falsch".
    const plat::Recordset rs = db.query(
        "SELECT SCH_Name, SCH_Vorname, SCH_Geb, Klasse, Schulstufe, Kl_Nr, MI_Beitrag, BT_Beitrag, GV_Name1, "
        "Tel_privat1, GV_Name2, aktiv, Neu, NichtOG FROM Stammdaten ORDER BY ID");
    // One expected row: its position in ID order and its column values as text.
    struct Erwartet {
        int zeile;
        QStringList werte;
    };
    // Row 0 is i = 1: the trailing blank of "Jörg 1 " is gone, "10a" splits into stage 10 and
    // letter a, the fee is 13,5 and the phone number keeps no decimals; row 299 is i = 300 with
    // fee 12,5.
    const Erwartet erwartet[] = {
        {0,
         {"Müßig-001", "Jörg 1", "02.01.2014", "10a", "10", "a", "13,5", "", "Ärztin Öz", "4930123457", "", "Wahr",
          "Falsch", "Falsch"}},
        {1,
         {"Müßig-002", "Jörg 2", "03.01.2014", "2b", "2", "b", "14,5", "", "Ärztin Öz", "4930123458", "", "Wahr",
          "Falsch", "Falsch"}},
        {299,
         {"Müßig-300", "Jörg 300", "28.10.2014", "2b", "2", "b", "12,5", "", "Ärztin Öz", "4930123756", "", "Wahr",
          "Falsch", "Falsch"}},
    };
    // Each chosen row is compared as a whole list; the row index is streamed so a failure names
    // it.
    for (const Erwartet& e : erwartet) {
        // Collects the row's columns as text in select order, to compare with e.werte.
        QStringList ist;
        // toString() on each value, so the booleans and numbers are compared in their stored form.
        for (int c = 0; c < rs.columnCount(); ++c) ist << rs.at(e.zeile, c).toString();
        // A mismatch prints e.zeile, the row position that differs.
        EXPECT_EQ(ist, e.werte) << e.zeile;
    }
    // Unmapped text columns hold empty text, the unmapped fee no value.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE GV_Name2 = '' AND BT_Beitrag IS NULL"), 300);
}

// A second workbook replaces the lists' items completely: nothing of the first one's columns or
// choices survives.
TEST_F(ExcelImport, DieListenBietenNurDieSpaltenDerZuletztGewaehltenMappe) {
    // The first workbook has the kKopf header and one data row.
    const QString erste = root.file(QStringLiteral("erste.xls"));
    // The first workbook has one data row, so it passes the checks made when it is chosen.
    ASSERT_TRUE(xlstest::schreiben(erste, {kKopf, {QString("A"), QString("B"), QString("1a")}}));
    menue(erste);
    // The window must be open for the list to be mapped.
    ASSERT_TRUE(gezeigt());
    // A choice made in the first workbook, which must not carry over to the second.
    zuordnen(0, "Name");
    // Closing with Beenden hides the window without importing anything.
    fenster()->cmdBeenden->click();
    // The window hides without a question box.
    EXPECT_FALSE(fenster()->isVisible());

    // A second workbook, its header with an empty title, a title twice and 120 columns: every column is
    // offered, each under a name of its own.
    Zeile kopf = {QString("Nachname"), Zelle{}, QString("NACHNAME")};
    // Columns 4 to 120 get "Spalte 4" to "Spalte 120", 120 columns in all with the first three.
    for (int c = 4; c <= 120; ++c) kopf.push_back(QStringLiteral("Spalte %1").arg(c));
    // The second workbook lives in the same temporary root as the first.
    const QString zweite = root.file(QStringLiteral("zweite.xls"));
    // One data row with values only in the first three columns.
    ASSERT_TRUE(xlstest::schreiben(zweite, {kopf, {QString("X"), QString("Y"), QString("Z")}}));
    // Choosing the second workbook reloads the lists.
    menue(zweite);
    // The window opens again on the new workbook.
    ASSERT_TRUE(gezeigt());
    // The untitled second column is offered as "F2"; "NACHNAME" equals "Nachname" apart from case,
    // so it carries its column number, "NACHNAME (3)".
    QStringList erwartet = {kAuswaehlen, "Nachname", "F2", "NACHNAME (3)"};
    for (int c = 4; c <= 120; ++c) erwartet << QStringLiteral("Spalte %1").arg(c);
    // Every list offers the same items and starts on the kAuswaehlen placeholder.
    for (const Zuordnung& z : Zuordnungen()) {
        // Each list is reached by its index in cmbDatenExcel.
        QComboBox* c = fenster()->cmbDatenExcel.at(z.index);
        QStringList ist;
        for (int i = 0; i < c->count(); ++i) ist << c->itemText(i);
        EXPECT_EQ(ist, erwartet) << z.index;
        // A fresh workbook leaves every list on the placeholder, dropping the earlier choice of
        // "Name".
        EXPECT_EQ(c->currentText(), kAuswaehlen) << z.index;
    }
    // Surname from column 3 ("Z"), first name from column 1 ("X"): the match below proves values
    // are taken by column, not by title.
    zuordnen(0, "NACHNAME (3)");
    zuordnen(1, "Nachname");
    // Appending asks its own question; ok() answers Yes by default.
    ok(false);
    // Only the row whose surname is "Z" and first name "X" shows the columns were crossed as
    // mapped.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE SCH_Name = 'Z' AND SCH_Vorname = 'X'"), 1);
}

// Answering No to the overwrite question changes no row and keeps the window with its choice.
TEST_F(ExcelImport, NeinAufDieFrageAendertNichtsUndDasFensterBleibt) {
    // One existing pupil, which a Yes would delete.
    schueler("Bleibt");
    // Snapshot of all pupil, note and class rows before the attempt.
    const QStringList vorher = abbild();
    const QString pfad = root.file(QStringLiteral("a.xls"));
    ASSERT_TRUE(xlstest::schreiben(pfad, {kKopf, {QString("Neu"), QString("N"), QString("1a")}}));
    menue(pfad);
    ASSERT_TRUE(gezeigt());
    zuordnen(0, "Name");
    zuordnen(1, "Vorname");
    // Overwrite chosen, but the question is answered No.
    ok(true, plat::mb::No);
    // The snapshot compares every column of every row, so any write would show.
    EXPECT_EQ(abbild(), vorher);
    EXPECT_TRUE(fenster()->isVisible());
    // The Yes option stays chosen.
    EXPECT_TRUE(fenster()->optUeberschreibenJA->isChecked());
    // Only the question was shown; no closing message follows a No.
    EXPECT_EQ(boxen.shown().size(), 1u);
}

// Enter on the button with the focus presses it once, as Space does: O K asks its question once. On an option button
// Enter changes nothing.
TEST_F(ExcelImport, EnterAufDemKnopfMitDemFokusDruecktIhnEinmal) {
    // One data row suffices: the run stops at the question.
    const QString pfad = root.file(QStringLiteral("a.xls"));
    // The same one-row workbook as before.
    ASSERT_TRUE(xlstest::schreiben(pfad, {kKopf, {QString("Neu"), QString("N"), QString("1a")}}));
    menue(pfad);
    // The pointer is kept to check the same window after the key presses.
    frmExcelDaten* w = fenster();
    // The window must be the active one so the simulated keys reach the focused widget.
    w->activateWindow();
    // Waits until the window system reports it active; only then does the key reach the focused
    // widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    zuordnen(0, "Name");
    zuordnen(1, "Vorname");
    // The overwrite option is not chosen at start; Return on it must leave it unchecked.
    w->optUeberschreibenJA->setFocus(Qt::TabFocusReason);
    tippen::Taste(Qt::Key_Return);
    // Return did not select the option that had the focus.
    EXPECT_FALSE(w->optUeberschreibenJA->isChecked());

    // Now the focus is on O K, where Return must act like a click.
    w->cmdOK->setFocus(Qt::TabFocusReason);
    // Clears earlier boxes so exactly the boxes of this Return are counted.
    boxen.clear();
    // The scripted answer is No, so nothing gets written.
    boxen.answer(plat::mb::No);
    tippen::Taste(Qt::Key_Return);
    // One question in the list means O K was pressed once; a second press would have asked again.
    EXPECT_EQ(
        boxen.texts(),
        std::vector<QString>{QStringLiteral("Wollen Sie die Excel-Daten wirklich an die vorhandenen Daten anfügen?")});
    // No answered No, so the append wrote nothing.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten"), 0);
    // Still open after the No, as on a click.
    EXPECT_TRUE(w->isVisible());
}

// The class is taken apart, an empty one gives a school beginner without a class; a fee goes to MI_Beitrag to four
// decimals (a fifth rounded half to even as written) and to the pupil window's Beitrag_0 to the cent (half away from
// zero) with the sum Beitrag_7; an empty fee cell leaves them without a value.
TEST_F(ExcelImport, KlassenUndBeitraegeWerdenZerlegtOderAusgelassen) {
    // One row per case: the class text, the fee cell and the expected column values joined by "|".
    struct Fall {
        const char* klasse;
        Zelle beitrag;
        // Joined with "|" in the order of the query.
        const char* erwartet;  // Klasse|Schulstufe|Kl_Nr|MI_Beitrag|Beitrag_0|Beitrag_7 as stored
    };
    // Worked cases: "0,00015" to four decimals is 0,0002 and to the cent 0; "0,00025" stays 0,0002
    // (half to even); "0,005" becomes 0,01 and "-2,345" becomes -2,35 (half away from zero);
    // "1.000,00" reads its dot as a thousands mark.
    const Fall faelle[] = {
        {"2b", QString("12,50"), "2b|2|b|12,5|12,5|12,5"},
        {"10a", QString("7"), "10a|10|a|7|7|7"},
        {"0a", Zelle{}, "0a|0|a|||"},
        {"", QString("1.000,00"), "|0||1000|1000|1000"},
        {"5C", QString("-3"), "5C|5|C|-3|-3|-3"},
        {"1a", QString("0,00015"), "1a|1|a|0,0002|0|0"},
        {"1a", QString("0,00025"), "1a|1|a|0,0002|0|0"},
        {"1a", QString("-0,00015"), "1a|1|a|-0,0002|0|0"},
        {"1a", QString("0,005"), "1a|1|a|0,005|0,01|0,01"},
        {"1a", QString("-2,345"), "1a|1|a|-2,345|-2,35|-2,35"},
        // A number cell counts with the 15 digits the spreadsheet shows, not its binary value.
        {"1a", 0.00015, "1a|1|a|0,0002|0|0"},
        {"1a", 1.005, "1a|1|a|1,005|1,01|1,01"},
    };
    Zeile kopf = {QString("Name"), QString("Vorname"), QString("Klasse"), QString("Beitrag")};
    std::vector<Zeile> zeilen = {kopf};
    // Each row is named "Kind1", "Kind2", and so on; an empty class becomes an empty cell, not an
    // empty text.
    for (const Fall& f : faelle)
        zeilen.push_back({QStringLiteral("Kind%1").arg(zeilen.size()), QString("Eva"),
                          f.klasse[0] ? Zelle{QString::fromUtf8(f.klasse)} : Zelle{}, f.beitrag});
    // The fee goes to list 4, the class to list 3.
    const QString pfad = root.file(QStringLiteral("klassen.xls"));
    ASSERT_TRUE(xlstest::schreiben(pfad, zeilen));
    menue(pfad);
    ASSERT_TRUE(gezeigt());
    zuordnen(0, "Name");
    zuordnen(1, "Vorname");
    zuordnen(3, "Klasse");
    zuordnen(4, "Beitrag");
    // Appending into an empty table keeps the IDs in case order.
    ok(false);
    // COALESCE would show a NULL Kl_Nr as "Falsch"; the empty field expected for the empty class
    // shows it is stored as empty text.
    const plat::Recordset rs = db.query(
        "SELECT Klasse, Schulstufe, COALESCE(Kl_Nr, 'Falsch'), MI_Beitrag, Beitrag_0, Beitrag_7 FROM Stammdaten "
        "ORDER BY ID");
    // One stored row per case, none skipped, not even the row with the empty class.
    ASSERT_EQ(rs.count(), static_cast<int>(std::size(faelle)));
    // Rows are read in ID order, which matches case order.
    for (int r = 0; r < rs.count(); ++r) {
        QStringList ist;
        for (int c = 0; c < rs.columnCount(); ++c) ist << rs.at(r, c).toString();
        // The case text is streamed so a failure names it.
        EXPECT_EQ(ist.join('|'), QString::fromUtf8(faelle[r].erwartet)) << faelle[r].erwartet;
    }
    // The second fee was not mapped: its columns have no value.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE BT_Beitrag IS NULL AND Beitrag_1 IS NULL"),
              static_cast<int>(std::size(faelle)));
}

// Each unusable file gives exactly one plain message, keeps the window closed and leaves the
// database as it was.
TEST_F(ExcelImport, UnbrauchbareDateienGebenIhreMeldungUndAendernNichts) {
    // A pupil that must still be there after each case.
    schueler("Bleibt");
    // Taken once; every case is compared with it.
    const QStringList vorher = abbild();
    const QString kaputt = root.file(QStringLiteral("kaputt.xls"));
    // 3000 bytes of plain text under a .xls name.
    testenv::writeBytes(kaputt, QByteArray("kein Excel").repeated(300));
    const QString neu = root.file(QStringLiteral("neu.XLSX"));
    // Four fixed bytes followed by 2000 zero bytes, under an upper-case .XLSX name.
    testenv::writeBytes(neu, QByteArray("PK\x03\x04", 4) + QByteArray(2000, '\0'));
    const QString kopf = root.file(QStringLiteral("kopf.xls"));
    // Rows below the header that hold only empty texts and blanks are no data.
    ASSERT_TRUE(xlstest::schreiben(kopf, {kKopf, {QString(""), QString("  ")}, {Zelle{}, Zelle{}, QString(" ")}}));
    const QString leer = root.file(QStringLiteral("leer.xls"));
    // A workbook with no rows at all.
    ASSERT_TRUE(xlstest::schreiben(leer, std::vector<Zeile>{}));
    const QString text = root.file(QStringLiteral("liste.txt"));
    // A text file under a .txt name.
    testenv::writeBytes(text, "Name\r\n");

    struct Fall {
        QString pfad;
        const char* meldung;
    };
    // The messages are compared exactly, including the double blanks around the name in the .XLSX
    // and .txt ones and the CRLF line breaks.
    const Fall faelle[] = {
        {kaputt,
         "Die Datei 'kaputt.xls' kann nicht gelesen werden. Sie ist beschädigt oder keine Excel-Datei im "
         "Format Excel 97-2003 (.xls).\r\nEs wurde nichts übernommen."},
        {neu,
         "Die Datei  'neu.XLSX'  liegt im neueren Excel-Format (.xlsx) vor, das hier nicht gelesen werden "
         "kann.\r\nBitte speichern Sie die Datei in Excel im Format \"Excel 97-2003-Arbeitsmappe (.xls)\" und "
         "wählen Sie dann die .xls-Datei."},
        {kopf,
         "Die erste Tabelle der Excel-Datei 'kopf.xls' enthält nur eine Kopfzeile und keine Daten. Es wurde "
         "nichts übernommen."},
        {leer, "Die erste Tabelle der Excel-Datei 'leer.xls' ist leer. Es wurde nichts übernommen."},
        {text, "Ausgewählte Datei  'liste.txt'  ist keine Excel-Datei!"},
    };
    // Boxes are cleared before each case, so exactly one box belongs to each file.
    for (const Fall& f : faelle) {
        boxen.clear();
        menue(f.pfad);
        ASSERT_EQ(boxen.shown().size(), 1u) << f.meldung;
        EXPECT_EQ(boxen.shown()[0].text, QString::fromUtf8(f.meldung));
        // Style 0 is a plain message with no question.
        EXPECT_EQ(boxen.shown()[0].style, 0);
        // The window stays closed for every case.
        EXPECT_FALSE(gezeigt()) << f.meldung;
        // No case may change a row.
        EXPECT_EQ(abbild(), vorher);
    }
    // A cancelled dialog is silent.
    boxen.clear();
    // An empty path is what the scripted dialog returns for a cancelled choice.
    menue(QString());
    EXPECT_TRUE(boxen.shown().empty());
}

// A workbook that was good when chosen but spoiled before O K stops the import, even with
// overwriting chosen, and nothing is deleted.
TEST_F(ExcelImport, EineMappeDieBeimOKNichtMehrTaugtLeertDieSchuelerNicht) {
    schueler("Bleibt");
    const QStringList vorher = abbild();
    // Rewritten at the start of each case, because the previous case spoiled or deleted it.
    const QString pfad = root.file(QStringLiteral("mappe.xls"));
    struct Fall {
        const char* was;
        std::function<void()> verderben;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"nur Kopfzeile", [&] { ASSERT_TRUE(xlstest::schreiben(pfad, {kKopf})); }, "nur eine Kopfzeile und keine Daten"},
        {"beschädigt", [&] { testenv::writeBytes(pfad, "kaputt"); }, "kann nicht gelesen werden"},
        {"gelöscht", [&] { QFile::remove(pfad); }, "wurde nicht gefunden"},
    };
    // Each case chooses a good workbook first and spoils it afterwards.
    for (const Fall& f : faelle) {
        ASSERT_TRUE(xlstest::schreiben(pfad, {kKopf, {QString("Neu"), QString("N"), QString("1a")}}));
        menue(pfad);
        // The window opened, so the file was usable when chosen.
        ASSERT_TRUE(gezeigt());
        // Spoils the file with the window already open.
        f.verderben();
        // Clears the boxes so only those shown after O K are counted.
        boxen.clear();
        ok(true);
        // One box only: the workbook is read again and refused before the overwrite question is
        // asked.
        ASSERT_EQ(boxen.shown().size(), 1u) << f.was;
        // The message is checked by a fragment; the full text is printed on failure.
        EXPECT_TRUE(boxen.shown()[0].text.contains(QString::fromUtf8(f.meldung)))
            << boxen.shown()[0].text.toStdString();
        // The old pupil survives although overwriting was chosen.
        EXPECT_EQ(abbild(), vorher) << f.was;
        // The window stays for another attempt.
        EXPECT_TRUE(fenster()->isVisible()) << f.was;
    }
}

// A database error in the middle of writing leaves every row as it was, the old pupil included.
TEST_F(ExcelImport, EinFehlerBeimSchreibenLaesstDieSchuelerWieSieWaren) {
    // This pupil would be deleted by the overwrite if the error were not rolled back.
    schueler("Bleibt");
    // The trigger rejects only a row named "Fehler", so the two rows before it are written first
    // and must be undone.
    db.execute(
        "CREATE TRIGGER kein_fehler BEFORE INSERT ON Stammdaten WHEN NEW.SCH_Name = 'Fehler' "
        "BEGIN SELECT RAISE(ABORT, 'abgelehnt'); END");
    // Snapshot taken after the trigger was created.
    const QStringList vorher = abbild();
    const QString pfad = root.file(QStringLiteral("fehler.xls"));
    // Rows of two cells; the class column stays empty, and "Zu spät" is never reached.
    ASSERT_TRUE(xlstest::schreiben(pfad, {kKopf,
                                          {QString("Gut"), QString("A")},
                                          {QString("Auch gut"), QString("B")},
                                          {QString("Fehler"), QString("C")},
                                          {QString("Zu spät"), QString("D")}}));
    menue(pfad);
    ASSERT_TRUE(gezeigt());
    zuordnen(0, "Name");
    zuordnen(1, "Vorname");
    // Overwrite with Yes: the old pupil is deleted and then restored by the rollback.
    ok(true);
    // The question first, then the error message.
    ASSERT_EQ(boxen.shown().size(), 2u);
    // Only the start is checked; further text may follow the first sentence.
    EXPECT_TRUE(boxen.shown()[1].text.startsWith(
        QStringLiteral("Fehler beim Übernehmen der Excel-Daten in die Datenbank! Es wurde nichts geändert.")));
    // The error box uses the critical style.
    EXPECT_EQ(boxen.shown()[1].style, plat::mb::Critical);
    // Neither the deleted old pupil nor the two rows written before the error remain changed.
    EXPECT_EQ(abbild(), vorher);
    // The window stays open after the error.
    EXPECT_TRUE(fenster()->isVisible());
}

namespace {

// Every connection opened meanwhile keeps its file at the pages it has (SQLite's own page limit): a
// write that needs one more fails as on a full disk.
int seitenBegrenzen(sqlite3* db, char**, const sqlite3_api_routines*) {
    return sqlite3_exec(db, "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr);
}

}  // namespace

// A full disk while the pupils are written: the message names no row of the workbook, the pupils stay
// as they were, and fehler.log holds the database's words.
TEST_F(ExcelImport, EinVollerDatentraegerLaesstDieSchuelerWieSieWaren) {
    // One pupil, which must remain after the failure.
    schueler("Bleibt");
    // Rebuilds the file without free pages, so the 400 long rows need new pages.
    db.execute("VACUUM");
    const QStringList vorher = abbild();
    std::vector<Zeile> zeilen = {kKopf};
    // 400 rows with long names, so the writing needs more than the file's current pages.
    for (int i = 0; i < 400; ++i)
        zeilen.push_back({QStringLiteral("Schüler %1 mit einem langen Namen, der Platz braucht").arg(i),
                          QString("Vorname"), QString("2b")});
    const QString pfad = root.file(QStringLiteral("voll.xls"));
    // Written before the limit is set, so the workbook itself is unaffected.
    ASSERT_TRUE(xlstest::schreiben(pfad, zeilen));
    // Chosen before the limit, so the read is not limited either.
    menue(pfad);
    ASSERT_TRUE(gezeigt());
    zuordnen(0, "Name");
    zuordnen(1, "Vorname");
    // Registered only around O K: the test's own db, opened earlier, keeps its normal limit, and
    // connections opened after the cancel are not limited.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&seitenBegrenzen));
    // Appending, so the failure happens while writing the new rows.
    ok(false);
    // Removed right after O K, before the checks below.
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&seitenBegrenzen));
    // The last box holds the error message.
    const QString text = letzterText();
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("Fehler beim Übernehmen der Excel-Daten in die Datenbank! Es wurde "
                                       "nichts geändert.")))
        << text.toStdString();
    // The user's message names no row, no "full" and no SQL word; the database's own text goes
    // only to the log.
    for (const char* falsch : {"Zeile", "full", "INSERT"}) EXPECT_FALSE(text.contains(falsch)) << text.toStdString();
    // fehler.log holds SQLite's full-disk text.
    EXPECT_TRUE(testenv::readBytes(mdlFehler::Fehlerprotokoll_Pfad()).contains("database or disk is full"));
    // The rows written before the limit was hit are gone.
    EXPECT_EQ(abbild(), vorher);
    // The window stays open after the failure.
    EXPECT_TRUE(fenster()->isVisible());
}

// The overwrite question names how many pupils it deletes and warns about those being edited at
// other workstations.
TEST_F(ExcelImport, DieFrageVorDemUeberschreibenNenntGeoeffneteSchueler) {
    // A stamp of now counts as a pupil being edited.
    const QString jetzt = mdlAllgemein::ZeitStempel_Jetzt();
    // A stamp of a day ago in the same dd.MM.yyyy hh:mm:ss form does not count as being edited.
    const QString alt = QDateTime::currentDateTime().addDays(-1).toString("dd.MM.yyyy hh:mm:ss");
    struct Fall {
        std::vector<std::pair<QString, QString>> stempel;  // ZeitStempel, PC_Name per pupil
        const char* frage;
    };
    // Worked cases: no pupils gives the plain question; an old stamp and an empty one give a count
    // of 2 and no warning; one fresh stamp on PC-B gives the singular warning; three fresh stamps
    // on PC-B, PC-C and PC-B give "3" and list each workstation once in order.
    const Fall faelle[] = {
        {{}, "Wollen Sie vorhandene Daten wirklich überschreiben?"},
        {{{alt, "PC-B"}, {"", ""}},
         "Beim Überschreiben werden alle Schüler/Schülerinnen der Datenbank gelöscht: 2.\r\n\r\n"
         "Wollen Sie vorhandene Daten wirklich überschreiben?"},
        {{{jetzt, "PC-B"}},
         "Beim Überschreiben werden alle Schüler/Schülerinnen der Datenbank gelöscht: 1.\r\n\r\n"
         "Achtung: Ein Schüler / eine Schülerin wird gerade bearbeitet (Arbeitsplatz: PC-B). Beim Überschreiben "
         "werden auch diese Daten gelöscht, und die Änderungen dort gehen verloren.\r\n\r\n"
         "Wollen Sie vorhandene Daten wirklich überschreiben?"},
        {{{jetzt, "PC-B"}, {jetzt, "PC-C"}, {jetzt, "PC-B"}, {alt, "PC-D"}},
         "Beim Überschreiben werden alle Schüler/Schülerinnen der Datenbank gelöscht: 4.\r\n\r\n"
         "Achtung: 3 Schüler/Schülerinnen werden gerade bearbeitet (Arbeitsplatz: PC-B, PC-C). Beim Überschreiben "
         "werden auch diese Daten gelöscht, und die Änderungen dort gehen verloren.\r\n\r\n"
         "Wollen Sie vorhandene Daten wirklich überschreiben?"},
    };
    // The workbook is written once and chosen again in each case.
    const QString pfad = root.file(QStringLiteral("a.xls"));
    // A one-row workbook suffices, since only the question is checked.
    ASSERT_TRUE(xlstest::schreiben(pfad, {kKopf, {QString("Neu"), QString("N")}}));
    // The table is refilled for each case.
    for (const Fall& f : faelle) {
        // The table is emptied before each case's pupils are added.
        db.execute("DELETE FROM Stammdaten");
        // schueler() stores the stamp and workstation name given per pupil.
        for (const auto& [stempel, pc] : f.stempel) schueler("Offen", stempel, pc);
        // Chosen again each case; the mapping below is redone each time.
        menue(pfad);
        ASSERT_TRUE(gezeigt());
        zuordnen(0, "Name");
        zuordnen(1, "Vorname");
        // Boxes are cleared so at(0) is this case's question.
        boxen.clear();
        // Answering No keeps the pupils for the next case's DELETE.
        ok(true, plat::mb::No);
        // Only the first box, the question, is compared.
        EXPECT_EQ(boxen.shown().at(0).text.toStdString(), f.frage);
    }
    // With "NEIN" nobody is deleted, so there is nothing to warn about.
    boxen.clear();
    // The last case's four pupils are still present, yet the append question has no count and no
    // warning.
    ok(false, plat::mb::No);
    EXPECT_EQ(boxen.shown().at(0).text,
              QStringLiteral("Wollen Sie die Excel-Daten wirklich an die vorhandenen Daten anfügen?"));
}

// Captions, frame titles, start option and list layout of both windows.
TEST_F(ExcelImport, DieFensterTragenIhreNamenUndTexte) {
    frmExcelDaten* w = fenster();
    // The caption also serves as the question box's title.
    EXPECT_EQ(w->caption(), QStringLiteral("Excel Daten Importieren"));
    EXPECT_EQ(w->fraExcelDaten->title(), QStringLiteral("SCHÜLER/IN"));
    EXPECT_EQ(w->Frame3->title(), QStringLiteral("KONTAKT 3"));
    // Appending is chosen when the window opens.
    EXPECT_TRUE(w->optUeberschreibenNein->isChecked());
    EXPECT_EQ(w->lblUeberschreiben->text(), QStringLiteral("vorhandene Daten überschreiben:"));
    EXPECT_EQ(w->cmdOK->text(), QStringLiteral("O K"));
    // 36 lists are shown, matching the entries of Zuordnungen().
    ASSERT_EQ(w->cmbDatenExcel.size(), 36u);
    for (const Zuordnung& z : Zuordnungen()) {
        // Each list carries the object name "cmbDatenExcel(n)", n being its mapping index.
        const auto* c = w->findChild<QComboBox*>(QStringLiteral("cmbDatenExcel(%1)").arg(z.index));
        ASSERT_NE(c, nullptr) << z.index;
        // The name finds the same list as the cmbDatenExcel lookup.
        EXPECT_EQ(c, w->cmbDatenExcel.at(z.index));
        // The label for index n shows that entry's beschriftung.
        EXPECT_EQ(w->lblDatenPLX.at(z.index)->text(), QString::fromUtf8(z.beschriftung));
        // The hundreds of the index choose the frame: below 100 the pupil, then Frame1, Frame2 and
        // Frame3 (KONTAKT 3).
        EXPECT_EQ(c->parentWidget(), z.index < 100   ? w->fraExcelDaten
                                     : z.index < 200 ? w->Frame1
                                     : z.index < 300 ? w->Frame2
                                                     : w->Frame3);
    }

    // The info window lists the conditions for the workbook.
    frmExcelInfo* info = plat::form<frmExcelInfo>();
    EXPECT_EQ(info->Label1->text(), QStringLiteral("Bedingungen für den Import von Excel Daten:"));
    EXPECT_EQ(info->rtfExelInfo->toPlainText(),
              QStringLiteral("1. Die Excel Datei muss mit der Endung .xls (Excel 2003) vorliegen\n"
                             "2. Die Datei darf nur eine Tabelle enthalten.\n"
                             "3. Die Tabelle darf nur eine Kopfzeile enthalten."));
}

// Writes an import job directly, without the window: a row marked as not read is skipped and
// counted, and the rows around it are stored.
TEST_F(ExcelImport, EineZeileMitUnlesbarenZellenGibtKeinenSchueler) {
    ImportAuftrag a;
    a.ueberschreiben = false;
    for (const char* name : {"Erste", "Unlesbar", "Dritte"}) {
        // Fills only the cells for lists 0 and 1; Position(n) gives the cell slot of list n.
        ExcelZeile z;
        z.zellen[static_cast<size_t>(Position(0))] = QString::fromUtf8(name);
        z.zellen[static_cast<size_t>(Position(1))] = QStringLiteral("Eva");
        // Only "Unlesbar" is marked as not read.
        z.gelesen = QByteArray(name) != "Unlesbar";
        a.zeilen.push_back(z);
    }
    // The direct call needs the shared connection, which the menu path would otherwise open.
    mdlAllgemein::Datenbank_Oeffnen();
    const ImportErgebnis e = ExcelDaten_inDB_Schreiben(a);
    mdlAllgemein::Datenbank_Schliessen();
    // A skipped row is no failure: the result is still ok.
    EXPECT_TRUE(e.ok);
    // Two pupils are created, one row is skipped.
    EXPECT_EQ(e.angelegt, 2);
    EXPECT_EQ(e.uebersprungen, 1);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE SCH_Name IN ('Erste', 'Dritte')"), 2);
    // Nothing else was written, not even for the skipped row.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten"), 2);
}

// Formula cells come in with their stored results, booleans as Wahr/Falsch and a 20000-character
// text whole; a formula without a stored value is left empty and named.
TEST_F(ExcelImport, FormelnWahrheitswerteUndLangeTexteKommenMitIhremWertAn) {
    using xlstest::Formel;
    // "Öß" plus 19998 'e' makes 20000 characters.
    const QString lang = QStringLiteral("Öß") + QString(19998, QLatin1Char('e'));
    const QString pfad = root.file(QStringLiteral("formeln.xls"));
    // Row 2 holds formulas with stored results ("Maier", "2b", 12.5), a boolean, a long text, an
    // error result in Mobil and a null result in Ort; row 3 holds plain values.
    ASSERT_TRUE(xlstest::schreiben(
        pfad,
        {{QString("Name"), QString("Vorname"), QString("Klasse"), QString("Beitrag"), QString("Verwandt"),
          QString("Mobil"), QString("Ort")},
         {Formel{QStringLiteral("\"Mai\"&\"er\""), QStringLiteral("Maier")}, lang,
          Formel{QStringLiteral("\"2\"&\"b\""), QStringLiteral("2b")}, Formel{QStringLiteral("25/2"), 12.5}, true,
          Formel{QStringLiteral("1/0"), QJsonObject{{"fehler", 7}}}, Formel{QStringLiteral("A1"), QJsonValue::Null}},
         {QString("Huber"), QString("Ben"), QString("3a"), 7.0, false, QString("0170"), QString("Linz")}}));
    // Reading happens at the choice, so any failure shows in the box printed below.
    menue(pfad);
    ASSERT_TRUE(gezeigt()) << letzterText().toStdString();
    zuordnen(0, "Name");
    zuordnen(1, "Vorname");
    zuordnen(3, "Klasse");
    zuordnen(4, "Beitrag");
    // List 109 fills Verwandt1, 106 Mobil1, 104 Ort1.
    zuordnen(109, "Verwandt");
    zuordnen(106, "Mobil");
    zuordnen(104, "Ort");
    // Appending into the empty table.
    ok(false);

    // Columns in the order of the expected lists.
    const plat::Recordset rs = db.query(
        "SELECT SCH_Name, SCH_Vorname, Klasse, Schulstufe, Kl_Nr, MI_Beitrag, Verwandt1, Mobil1, Ort1 FROM "
        "Stammdaten ORDER BY ID");
    // Both data rows are stored; no row is skipped.
    ASSERT_EQ(rs.count(), 2);
    QStringList erste;
    for (int c = 0; c < rs.columnCount(); ++c) erste << rs.at(0, c).toString();
    // The formula results are stored; Mobil and Ort are empty, and the long text arrives whole.
    EXPECT_EQ(erste, (QStringList{"Maier", lang, "2b", "2", "b", "12,5", "Wahr", "", ""}));
    QStringList zweite;
    for (int c = 0; c < rs.columnCount(); ++c) zweite << rs.at(1, c).toString();
    // The second row's plain values: false as "Falsch", 7.0 as "7".
    EXPECT_EQ(zweite, (QStringList{"Huber", "Ben", "3a", "3", "a", "7", "Falsch", "0170", "Linz"}));
    // The formula cell without a value is named, not passed over; one whose stored result is the
    // empty text has a value.
    EXPECT_EQ(letzterText().toStdString(),
              QStringLiteral("Die Daten wurden übergeben!\r\n\r\nDiese Zellen enthalten eine Formel "
                             "ohne gespeicherten Wert (z. B. einen Fehlerwert) und wurden leer "
                             "übernommen: F2")
                  .toStdString());
}

// A damaged workbook is refused with a German message on the menu path; nothing changes and the
// program goes on.
TEST_F(ExcelImport, BeschaedigteMappenGebenEineMeldungUndAendernNichts) {
    // This pupil must be untouched after every damaged variant.
    schueler("Bleibt");
    const QStringList vorher = abbild();
    const QString pfad = root.file(QStringLiteral("liste.xls"));
    ASSERT_TRUE(xlstest::schreiben(pfad, {kKopf, {QString("Neu"), QString("N"), QString("1a")}}));
    // The intact bytes, spoiled anew for each case.
    const QByteArray ganz = testenv::readBytes(pfad);
    std::vector<QByteArray> faelle;
    // 15 bytes are inverted from each of these offsets, one variant per offset.
    for (int ab : {0x00, 0x2C, 0x4C, 0x200, 0x210}) {
        QByteArray b = ganz;
        for (int i = ab; i < ab + 15; ++i) b[i] = static_cast<char>(~b[i]);
        faelle.push_back(b);
    }
    // Then a cut-off file, an empty one, text with semicolons and the bytes that gave the
    // newer-format message under neu.XLSX; here, under a .xls name, all get the same message.
    faelle.push_back(ganz.left(600));
    faelle.push_back(QByteArray());
    faelle.push_back("Name;Vorname;Klasse\r\nNeu;N;1a\r\n");
    faelle.push_back(QByteArray("PK\x03\x04", 4) + QByteArray(2000, '\0'));
    // Each variant in turn overwrites the same liste.xls.
    for (size_t k = 0; k < faelle.size(); ++k) {
        testenv::writeBytes(pfad, faelle[k]);
        boxen.clear();
        menue(pfad);
        // The index k is streamed so a failure names the variant.
        ASSERT_EQ(boxen.shown().size(), 1u) << k;
        EXPECT_EQ(boxen.shown()[0].text, QStringLiteral("Die Datei 'liste.xls' kann nicht gelesen werden. Sie ist "
                                                        "beschädigt oder keine Excel-Datei im Format Excel 97-2003 "
                                                        "(.xls).\r\nEs wurde nichts übernommen."))
            << k;
        // The window stays closed after a refused file.
        EXPECT_FALSE(gezeigt()) << k;
        // Nothing changes for any variant.
        EXPECT_EQ(abbild(), vorher) << k;
    }
}

namespace {

// A reader that notes each run in a file and then runs the program's own helper.
struct ZaehlenderLeser {
    // protokoll and programm are declared before skript and so are set before it is built from
    // them.
    explicit ZaehlenderLeser(const testenv::TempRoot& root)
        : protokoll(root.file(QStringLiteral("laeufe.txt"))),
          programm(root.file(QStringLiteral("zaehlt.sh"))),
          skript(programm, protokoll) {}
    // Every run of the wrapper adds one line, so the newline count is the number of runs.
    int laeufe() const { return static_cast<int>(testenv::readBytes(protokoll).count('\n')); }
    QString protokoll;
    QString programm;
    struct Skript {
        Skript(const QString& programm, const QString& protokoll)
            : leser([&] {
                  // The wrapper script appends an empty line to the log and then execs the
                  // program's own reader with all arguments.
                  testenv::writeBytes(programm, "#!/bin/sh\necho >> '" + protokoll.toUtf8() + "'\nexec '" +
                                                    plat::xlsReader().program.toUtf8() + "' \"$@\"\n");
                  // The owner must be allowed to execute the script.
                  QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                  // Built inside the constructor, so the references to programm and protokoll are
                  // still valid when the lambda runs.
                  return plat::XlsReader{programm};
              }()) {}
        // A member, so the scripted reader lasts as long as the ZaehlenderLeser.
        plat::ScriptedXlsReader leser;
    } skript;
};

}  // namespace

// The workbook of three pupils with an "x" in the sheet's last cell (IV65536): three pupils come in,
// the stray row is skipped and counted, and the workbook is read once, when it is chosen.
TEST_F(ExcelImport, EineVerirrteZelleGanzUntenFlutetDasRegisterNicht) {
    // Four old pupils, to be replaced by the overwrite.
    for (int i = 0; i < 4; ++i) schueler(QStringLiteral("Alt%1").arg(i));
    std::vector<Zeile> zeilen = {kKopf,
                                 {QString("Maier"), QString("Anna"), QString("2b")},
                                 {QString("Huber"), QString("Ben"), QString("3a")},
                                 {QString("Roth"), QString("Cem"), QString("1c")}};
    // 65536 rows in all; rows 5 to 65535 stay empty.
    zeilen.resize(65536);
    // The last row gets 256 cells so its last one is column IV, the 256th.
    zeilen.back().resize(256);
    // The only value in that last row.
    zeilen.back().back() = QString("x");
    const QString pfad = root.file(QStringLiteral("streu.xls"));
    ASSERT_TRUE(xlstest::schreiben(pfad, zeilen));
    // From here on the workbook is read through the counting wrapper.
    ZaehlenderLeser leser(root);

    menue(pfad);
    ASSERT_TRUE(gezeigt()) << letzterText().toStdString();
    QComboBox* c = fenster()->cmbDatenExcel.at(0);
    QStringList angeboten;
    for (int i = 0; i < c->count(); ++i) angeboten << c->itemText(i);
    // The untitled 256th column holds data and is offered as "F256".
    EXPECT_EQ(angeboten, (QStringList{kAuswaehlen, "Name", "Vorname", "Klasse", "F256"}));
    zuordnen(0, "Name");
    zuordnen(1, "Vorname");
    zuordnen(3, "Klasse");
    // Overwrite with Yes: the four old pupils go.
    ok(true);

    // Only the row with the stray "x" is counted as skipped; the empty rows between are not.
    EXPECT_EQ(letzterText(), QStringLiteral("Die Daten wurden übergeben!\r\n\r\nEine Zeile ohne Werte in den "
                                            "zugeordneten Spalten wurde übersprungen."));
    // The three pupils and nothing from the stray row.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten"), 3);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE SCH_Name IN ('Maier', 'Huber', 'Roth')"), 3);
    // One read: at the choice; O K on the unchanged file did not read it again.
    EXPECT_EQ(leser.laeufe(), 1);

    // A workbook changed on disk after the choice is read again at O K, which takes nothing; the next O K reads
    // nothing from the disk and takes it.
    menue(pfad);
    // Rewritten after the choice, so the file on disk no longer matches what was read.
    ASSERT_TRUE(xlstest::schreiben(pfad, {kKopf, {QString("Neu"), QString("N"), QString("4d")}}));
    zuordnen(0, "Name");
    zuordnen(1, "Vorname");
    zuordnen(3, "Klasse");
    // The first O K sees the change and reads again (run 3), taking nothing.
    ok(false);
    // The first O K after the change took nothing.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE SCH_Name = 'Neu'"), 0);
    // The second O K uses what was just read, without reading: 1 + 1 + 1 = 3 runs.
    ok(false);
    EXPECT_EQ(letzterText(), QStringLiteral("Die Daten wurden übergeben!"));
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE SCH_Name = 'Neu'"), 1);
    // Choice, second choice and one read again at O K.
    EXPECT_EQ(leser.laeufe(), 3);
}

// A table that begins in B2, as a secretary leaves it: its names are offered, its header row is no
// pupil; a column without a title is offered under its number only when it holds data, and rows
// with data only there are skipped and counted.
TEST_F(ExcelImport, EineTabelleAbB2WirdDortGefunden) {
    // Row 1 is empty and column A stays empty, so the table starts at B2.
    const QString pfad = root.file(QStringLiteral("b2.xls"));
    // Rows: Maier, a row with only "Notiz" in F, Huber, one with only "noch eine" in F, and one of
    // blanks.
    ASSERT_TRUE(xlstest::schreiben(pfad, {{},
                                          {Zelle{}, QString("Nachname"), QString("Vorname"), QString("Klasse")},
                                          {Zelle{}, QString("Maier"), QString("Anna"), QString("2b"), Zelle{}, Zelle{}},
                                          {Zelle{}, Zelle{}, Zelle{}, Zelle{}, Zelle{}, QString("Notiz")},
                                          {Zelle{}, QString("Huber"), QString("Ben"), QString("3a")},
                                          {Zelle{}, Zelle{}, Zelle{}, Zelle{}, Zelle{}, QString("noch eine")},
                                          {Zelle{}, QString("  "), QString("")}}));
    menue(pfad);
    ASSERT_TRUE(gezeigt()) << letzterText().toStdString();
    // List 300 belongs to the third contact, which shows the same items.
    QComboBox* c = fenster()->cmbDatenExcel.at(300);
    QStringList angeboten;
    for (int i = 0; i < c->count(); ++i) angeboten << c->itemText(i);
    // Column F has no title but holds data, so it is offered as "F6".
    EXPECT_EQ(angeboten, (QStringList{kAuswaehlen, "Nachname", "Vorname", "Klasse", "F6"}));
    zuordnen(0, "Nachname");
    zuordnen(1, "Vorname");
    zuordnen(3, "Klasse");
    // Appending into the empty table.
    ok(false);
    // The two rows with data only in column F count as skipped; the blank row does not.
    EXPECT_EQ(letzterText(), QStringLiteral("Die Daten wurden übergeben!\r\n\r\n2 Zeilen ohne Werte in den "
                                            "zugeordneten Spalten wurden übersprungen."));
    // Only the two named rows, in their workbook order.
    const plat::Recordset rs = db.query("SELECT SCH_Name, SCH_Vorname, Klasse FROM Stammdaten ORDER BY ID");
    // The header in row 2 is not stored as a pupil.
    ASSERT_EQ(rs.count(), 2);
    EXPECT_EQ(rs.at(0, 0).toString() + "|" + rs.at(0, 1).toString() + "|" + rs.at(0, 2).toString(),
              QStringLiteral("Maier|Anna|2b"));
    EXPECT_EQ(rs.at(1, 0).toString() + "|" + rs.at(1, 1).toString() + "|" + rs.at(1, 2).toString(),
              QStringLiteral("Huber|Ben|3a"));
}

// When no row holds a value in the mapped columns there is nothing to import: "JA" does not empty
// the register for it.
TEST_F(ExcelImport, OhneWerteInDenZugeordnetenSpaltenBleibtAllesWieEsWar) {
    // This pupil must survive although overwriting is chosen.
    schueler("Bleibt");
    const QStringList vorher = abbild();
    const QString pfad = root.file(QStringLiteral("a.xls"));
    // The only value is the class, whose list is left unmapped.
    ASSERT_TRUE(xlstest::schreiben(pfad, {kKopf, {Zelle{}, Zelle{}, QString("1a")}}));
    menue(pfad);
    ASSERT_TRUE(gezeigt());
    zuordnen(0, "Name");  // empty in every row
    zuordnen(1, "Vorname");
    // Overwrite with Yes; the run stops before anything is deleted.
    ok(true);
    // The message says no row had a value in the mapped columns.
    EXPECT_EQ(letzterText(), QStringLiteral("Keine Zeile der Excel-Tabelle enthält einen Wert in den zugeordneten "
                                            "Spalten. Es wurde nichts übernommen."));
    // The old pupil is not deleted.
    EXPECT_EQ(abbild(), vorher);
    // The window stays open.
    EXPECT_TRUE(fenster()->isVisible());
}

// "Abbrechen" in the progress box: while the workbook is read nothing is shown; while the pupils are
// written (here at the very last step, every row already written) the transaction is rolled back,
// and the pupils, another workstation's new one included, stay as they were.
TEST_F(ExcelImport, AbbrechenLaesstAllesWieEsWar) {
    // The pupil that a finished overwrite would delete.
    schueler("Bleibt");
    const QString pfad = root.file(QStringLiteral("a.xls"));
    ASSERT_TRUE(xlstest::schreiben(pfad, {kKopf, {QString("Neu"), QString("N"), QString("1a")}}));
    // Every label seen, in order and without repeats.
    QStringList gesehen;
    QString abbrechenBei;
    // Called for the progress box; it cancels only at the last step of the chosen phase.
    gFortschrittBeobachter = [&](QProgressDialog& box) {
        if (!gesehen.contains(box.labelText())) gesehen << box.labelText();
        if (box.labelText() == abbrechenBei && box.value() == box.maximum()) box.cancel();
    };

    // Cancel while reading at the choice.
    abbrechenBei = kFortschrittLesen;
    menue(pfad);
    // The message names the file and says nothing was taken.
    EXPECT_EQ(letzterText(), QStringLiteral("Das Lesen der Datei 'a.xls' wurde abgebrochen.\r\nEs wurde nichts "
                                            "übernommen."));
    // A cancelled read leaves the window closed.
    EXPECT_FALSE(gezeigt());

    // From now on the cancel happens at the last step of writing.
    abbrechenBei = kFortschrittSchreiben;
    // This choice reads the file without a cancel.
    menue(pfad);
    ASSERT_TRUE(gezeigt());
    zuordnen(0, "Name");
    zuordnen(1, "Vorname");
    zuordnen(3, "Klasse");
    // Meanwhile another workstation adds a pupil.
    {
        // A second connection to the same file, closed at the end of the block, before the import
        // runs.
        plat::Connection pcB;
        pcB.open(mdlAllgemein::Datenbankdatei());
        // A pupil added from PC-B while the window is open.
        pcB.insert("Stammdaten", {{"SCH_Name", "Von PC-B"}, {"aktiv", true}, {"PC_Name", "PC-B"}});
    }
    // Taken after PC-B's insert, so that pupil must also remain.
    const QStringList vorher = abbild();
    // Overwrite with Yes; the cancel comes after every row has been written.
    ok(true);
    // Cancelling at the last write step still keeps nothing.
    EXPECT_EQ(letzterText(), QStringLiteral("Der Import wurde abgebrochen. Es wurde nichts übernommen."));
    // Both "Bleibt" and PC-B's pupil remain.
    EXPECT_EQ(abbild(), vorher);
    EXPECT_TRUE(fenster()->isVisible());
    // Both phases showed a box; the read label first.
    EXPECT_EQ(gesehen, (QStringList{kFortschrittLesen, kFortschrittSchreiben}));

    // Without the cancel the same import goes through; a window that opens and closes the shared
    // connection while the box lets the program draw does not touch the import's transaction.
    gFortschrittBeobachter = [](QProgressDialog&) {
        // Opens and closes at each progress step while the import writes.
        mdlAllgemein::Datenbank_Oeffnen();
        mdlAllgemein::Datenbank_Schliessen();
    };
    // Overwrite again, with no cancel this time.
    ok(true);
    // Reset before the checks.
    gFortschrittBeobachter = nullptr;
    EXPECT_EQ(letzterText(), QStringLiteral("Die Daten wurden übergeben!"));
    // Overwriting removed "Bleibt" and PC-B's pupil: two before, one after.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten"), 1);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE SCH_Name = 'Neu'"), 1);
}

// Without python3-xlrd the user reads that cause, and fehler.log holds the reader's own words.
TEST_F(ExcelImport, OhneXlrdNenntDieMeldungDenGrundUndDasProtokollDieEinzelheiten) {
    // The workbook is fine; only the reader lacks its module.
    const QString pfad = root.file(QStringLiteral("a.xls"));
    ASSERT_TRUE(xlstest::schreiben(pfad, {kKopf, {QString("Neu")}}));
    const QString programm = root.file(QStringLiteral("ohne_xlrd.sh"));
    // -S skips the site module, so the interpreter does not find the installed xlrd and the reader
    // fails as it would without it.
    testenv::writeBytes(programm,
                        "#!/bin/sh\nexec /usr/bin/python3 -I -S '" + plat::xlsReader().program.toUtf8() + "' \"$@\"\n");
    // The owner must be allowed to execute the script.
    QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The broken reader is used by the next menu action.
    plat::ScriptedXlsReader leser(plat::XlsReader{programm});
    menue(pfad);
    // The user's message names the missing module and the package to install.
    EXPECT_EQ(letzterText(), QStringLiteral("Die Datei 'a.xls' kann nicht gelesen werden: Dem Programm zum Lesen "
                                            "von Excel-Dateien (velmora-xls-lesen) fehlt das Python-Modul xlrd "
                                            "(Debian-Paket python3-xlrd). Bitte lassen Sie es installieren.\r\nEs "
                                            "wurde nichts übernommen."));
    // The window stays closed.
    EXPECT_FALSE(gezeigt());
    // The log holds the reader's own words about the missing module.
    const QString log = QString::fromUtf8(testenv::readBytes(mdlFehler::Fehlerprotokoll_Pfad()));
    EXPECT_TRUE(log.contains(QStringLiteral("Das Python-Modul xlrd fehlt (Debian: python3-xlrd).")))
        << log.toStdString();
}
