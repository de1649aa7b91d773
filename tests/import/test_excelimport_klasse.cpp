// What the import ties a pupil to: a row without a class comes in as a school beginner without a class, which the
// pupil window lists, a class the pupil window would not take is refused with its cell before anything is written,
// and a mapping list ties its field to a column of the sheet or to nothing, never to a text typed into it. Real .xls
// workbooks, the real import window and pupil window offscreen, a real database file.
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

const char* const kKlassenregel =
    "Diese Klassen kann das Programm nicht übernehmen. Eine Klasse besteht nur aus ihrer Schulstufe von 1 bis 99, "
    "ohne führende Null geschrieben, und direkt dahinter einem Buchstaben von a bis z (groß oder klein), z. B. „1a“ "
    "oder „10B“; bei Schulanfängern „0a“ bis „0z“ oder eine leere Zelle.\r\n";
const char* const kGeaendert =
    "Die Excel-Datei 'klassen.xls' wurde geändert, seit ihre Spalten angezeigt wurden. Es wurde nichts übernommen. "
    "Das Fenster zeigt die Datei jetzt so, wie sie ist.";
const char* const kErneut = "\r\n\r\nBitte prüfen Sie die Zuordnungen und klicken Sie erneut auf „O K“.";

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
              std::string(kKlassenregel) +
                  "\r\n- Zeile 4, Spalte „Klasse“ (Zelle C4): „VK“"
              "\r\n- Zeile 6, Spalte „Klasse“ (Zelle C6): „E1“"
              "\r\n- Zeile 7, Spalte „Klasse“ (Zelle C7): „a“"
              "\r\n\r\nBitte berichtigen Sie die Excel-Datei. Es wurde nichts übernommen.");
    EXPECT_EQ(abbild(), vorher);
    EXPECT_TRUE(gezeigt());

    // The office corrects the workbook: Cem goes to 1a, Eva's class is not decided yet, Fia is a beginner of 0b.
    // The first O K shows the saved file and takes nothing; every list keeps its column.
    mappe(QString("1a"), Zelle{}, QString("0b"));
    boxen.clear();
    ok(false);
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(letzterText().toStdString(), std::string(kGeaendert) + kErneut);
    EXPECT_EQ(boxen.shown()[0].style, plat::mb::Exclamation);
    EXPECT_EQ(abbild(), vorher);
    EXPECT_EQ(fenster()->Listentexte()[3], QStringLiteral("Klasse"));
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

// The closing message names the first ten rows without a class; the writer itself refuses a class without a level.
TEST_F(ExcelImport, DieAbschlussmeldungNenntZehnZeilenOhneKlasseUndDerSchreiberNimmtKeineKlasseOhneStufe) {
    mdlExcelImport::ImportAuftrag a;
    for (int i = 0; i < 12; ++i) {
        mdlExcelImport::ExcelZeile z;
        z.zeile = i + 2;
        z.zellen[static_cast<size_t>(mdlExcelImport::Position(0))] = QStringLiteral("Kind%1").arg(i + 2);
        z.zellen[static_cast<size_t>(mdlExcelImport::Position(1))] = QStringLiteral("Eva");
        a.zeilen.push_back(z);
    }
    const mdlExcelImport::ImportErgebnis e = mdlExcelImport::ExcelDaten_inDB_Schreiben(db, a);
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(
        frmExcelDaten::Abschlussmeldung(e, 0).toStdString(),
        "Die Daten wurden übergeben!\r\n\r\n12 Zeilen ohne Klasse wurden als Schulanfänger/Schulanfängerinnen "
        "ohne Klasse übernommen (Menü Schulanfänger > Korrektur):\r\nZeile 2: Kind2, Eva\r\nZeile 3: Kind3, Eva"
        "\r\nZeile 4: Kind4, Eva\r\nZeile 5: Kind5, Eva\r\nZeile 6: Kind6, Eva\r\nZeile 7: Kind7, Eva\r\nZeile 8: "
        "Kind8, Eva\r\nZeile 9: Kind9, Eva\r\nZeile 10: Kind10, Eva\r\nZeile 11: Kind11, Eva\r\n… und 2 weitere");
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
// disk since is no choice any more: O K shows the changed file, names the list and takes nothing. A column titled
// "Auswählen" is offered under its number and is a column.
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

    // Meanwhile the workbook's first-name column is renamed on disk: O K shows the file as it is and names the list.
    ASSERT_TRUE(
        xlstest::schreiben(pfad, {{QString("Name"), QString("Rufname"), QString("Klasse"), QString("Auswählen")},
                                  {QString("Maier"), QString("Anna"), QString("2b"), QString("Mutter")}}));
    boxen.clear();
    ok(false);
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(letzterText().toStdString(),
              "Die Excel-Datei 'getippt.xls' wurde geändert, seit ihre Spalten angezeigt wurden. Es wurde nichts "
              "übernommen. Das Fenster zeigt die Datei jetzt so, wie sie ist.\r\n\r\nDen Spaltennamen dieser Liste "
              "gibt es in der Kopfzeile der geänderten Datei nicht mehr; die Liste steht wieder auf „Auswählen“:"
              "\r\n- SCHÜLER/IN, SCH-Vorname: „Vorname“" +
                  std::string(kErneut));
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten"), 0);
    // The lists now offer the workbook's columns; the others keep theirs.
    EXPECT_EQ(f->cmbDatenExcel.at(1)->currentText(), kAuswaehlen);
    EXPECT_GE(f->cmbDatenExcel.at(1)->findText("Rufname"), 0);
    EXPECT_EQ(f->Listentexte()[0], QStringLiteral("Name"));
    EXPECT_EQ(f->cmbDatenExcel.at(100)->currentText(), QStringLiteral("Auswählen (4)"));
    zuordnen(1, "Rufname");

    ok(false);
    EXPECT_EQ(letzterText(), QStringLiteral("Die Daten wurden übergeben!"));
    EXPECT_EQ(testenv::rows(db,
                            "SELECT SCH_Name || '|' || SCH_Vorname || '|' || Klasse || '|' || GV_Name1 FROM "
                            "Stammdaten"),
              QStringList{"Maier|Anna|2b|Mutter"});
}

// One class rule for the import and the pupil window: a class cell is taken only as the pupil window takes a class,
// the blanks around it aside, and stored with its level and letter; every other one ("5.1", a number, a date
// mapped by mistake, a level beyond 99, a leading zero, a lone letter) is refused with its row and cell before
// anything is written, a character one cannot see shown by name. The pupils taken are corrected in the pupil window.
TEST_F(ExcelImport, EineKlasseKommtNurSoAnWieDasSchuelerfensterSieNimmt) {
    schueler("Bleibt");
    const QStringList vorher = abbild();
    struct Genommen {
        Zelle zelle;
        const char* gespeichert;  // Klasse|Schulstufe|Kl_Nr
    };
    const std::vector<Genommen> genommen = {
        {QString("1a"), "1a|1|a"},       {QString(" 10B "), "10B|10|B"}, {QString("99z"), "99z|99|z"},
        {QString("0a"), "0a|0|a"},       {QString("0Z"), "0Z|0|Z"},      {QString("\t3c\u00a0"), "3c|3|c"},
        {Zelle{}, "<null>|0|"},
    };
    struct Abgelehnt {
        Zelle zelle;
        const char* gezeigt;
    };
    const std::vector<Abgelehnt> abgelehnt = {
        {QString("5.1"), "5.1"},
        {QString("2 c"), "2 c"},
        {3.5, "3,5"},
        {1.0, "1"},
        {QString("00"), "00"},
        {QString("100a"), "100a"},
        {QString("1ab"), "1ab"},
        {QString("999999999a"), "999999999a"},
        {QDate(2018, 7, 7), "07.07.2018"},
        {QString("a"), "a"},
        {QString("01a"), "01a"},
        {QString("1\u200ba"), "1‹breitenloses Leerzeichen›a"},
    };
    std::vector<Zeile> zeilen = {{QString("Name"), QString("Klasse"), QString("Vorname")}};
    for (size_t i = 0; i < genommen.size(); ++i)
        zeilen.push_back({QStringLiteral("G%1").arg(i), genommen[i].zelle, QString("Eva")});
    for (size_t i = 0; i < abgelehnt.size(); ++i)
        zeilen.push_back({QStringLiteral("A%1").arg(i), abgelehnt[i].zelle, QString("Eva")});
    const QString pfad = root.file(QStringLiteral("klassen.xls"));
    ASSERT_TRUE(xlstest::schreiben(pfad, zeilen));
    menue(pfad);
    ASSERT_TRUE(gezeigt()) << letzterText().toStdString();
    zuordnen(0, "Name");
    zuordnen(1, "Vorname");
    zuordnen(3, "Klasse");
    ok(false);
    std::string erwartet = kKlassenregel;
    for (size_t i = 0; i < abgelehnt.size(); ++i) {
        const size_t zeile = genommen.size() + i + 2;
        erwartet += "\r\n- Zeile " + std::to_string(zeile) + ", Spalte „Klasse“ (Zelle B" + std::to_string(zeile) +
                    "): „" + abgelehnt[i].gezeigt + "“";
    }
    erwartet +=
        "\r\n\r\nZwischen ‹ und › steht der Name eines Zeichens, das man in der Zelle nicht sieht.\r\n\r\nBitte berichtigen Sie "
        "die Excel-Datei. Es wurde nichts übernommen.";
    EXPECT_EQ(letzterText().toStdString(), erwartet);
    EXPECT_EQ(abbild(), vorher);

    // Without the refused rows the workbook comes in (its first O K shows the saved file).
    zeilen.resize(genommen.size() + 1);
    ASSERT_TRUE(xlstest::schreiben(pfad, zeilen));
    ok(false);
    ok(false);
    ASSERT_TRUE(letzterText().startsWith(QStringLiteral("Die Daten wurden übergeben!"))) << letzterText().toStdString();
    QStringList gespeichert;
    for (size_t i = 0; i < genommen.size(); ++i)
        gespeichert << QStringLiteral("G%1|").arg(i) + QString::fromUtf8(genommen[i].gespeichert);
    EXPECT_EQ(klassen(db).mid(1), gespeichert);

    // The pupil of "10B" saved in the pupil window's correction: its class is taken as it stands.
    frmSchuelerIn* w = korrekturFenster();
    const int id = anzahl("SELECT ID FROM Stammdaten WHERE SCH_Name = 'G1'");
    laden(w, id);
    ASSERT_EQ(w->gehaltenerSchueler(), id);
    boxen.clear();
    w->cmdOK_Click();
    for (const QString& t : boxen.texts()) EXPECT_EQ(t, QStringLiteral("Die Klasse 10B wurde erstellt!"));
    EXPECT_EQ(testenv::rows(db, QStringLiteral("SELECT SCH_Vorname, Klasse, Schulstufe, Kl_Nr FROM Stammdaten "
                                               "WHERE ID = %1")
                                    .arg(id)),
              QStringList{QStringLiteral("Eva|10B|10|B")});
    w->cmdBeenden_Click();
}

// How a refused cell shows what one cannot see in it; such classes are refused like any other.
TEST(ExcelImportKlasse, UnsichtbareZeichenWerdenBenannt) {
    const std::pair<const char*, const char*> faelle[] = {
        {"1\u00a0a", "1‹geschütztes Leerzeichen›a"},
        {"1\u00ada", "1‹bedingter Trennstrich›a"},
        {"1\ta", "1‹Tabulator›a"},
        {"1\na", "1‹Zeilenumbruch›a"},
        {"1\r\na", "1‹Zeilenumbruch›a"},
        {"1\u2060a", "1‹U+2060›a"},
        {"1a\ufe0f", "1a‹U+FE0F›"},
        {"1\U000E0061a", "1‹U+E0061›a"},
        {"2 c", "2 c"},
        {"1ä", "1ä"},
        {"1\U0001F600", "1\U0001F600"},
        {"3e\u0301", "3e\u0301"},
    };
    for (const auto& [zelle, gezeigt] : faelle) {
        EXPECT_EQ(mdlExcelImport::Zelle_Zeigen(QString::fromUtf8(zelle)).toStdString(), gezeigt) << gezeigt;
        EXPECT_FALSE(mdlExcelImport::Klasse_Zerlegen(QString::fromUtf8(zelle)).gueltig) << gezeigt;
    }
}

// A cell quoted in a message takes at most kZitatLaenge characters: a longer one is cut after whole characters and
// whole marks, with "…".
TEST(ExcelImportKlasse, EineLangeZelleWirdNachGanzenZeichenGekuerzt) {
    const QString a50(50, QLatin1Char('a'));
    const struct Fall {
        QString zelle;
        QString gezeigt;
    } faelle[] = {
        {QString(60, QLatin1Char('a')), QString(60, QLatin1Char('a'))},
        {QString(61, QLatin1Char('a')), QString(59, QLatin1Char('a')) + QStringLiteral("…")},
        {a50 + QStringLiteral("\u200Bb"), a50 + QStringLiteral("…")},
        {QString(10, QChar(0x00AD)), QStringLiteral("‹bedingter Trennstrich›‹bedingter Trennstrich›…")},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(mdlExcelImport::Zelle_Zeigen(f.zelle, mdlExcelImport::kZitatLaenge).toStdString(),
                  f.gezeigt.toStdString());
}
