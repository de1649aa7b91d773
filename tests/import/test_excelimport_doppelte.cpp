// Pupils the import finds there already: a workbook imported twice, the rows it repeats itself, the count of the
// pupils that "JA" deletes, and another workstation that changes the register between the questions and the
// writing. A real database file, real .xls workbooks and the import window offscreen.
#include "import/excelimport_testhilfe.h"
#include "import/frmExcelDaten.h"
#include "import/mdlExcelImport.h"
#include "import/xls_arbeitsmappe.h"
#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/valuetext.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>

using namespace mdlExcelImport;
using exceltest::ExcelImport;
using xlstest::Zeile;
using xlstest::Zelle;

namespace {

const Zeile kKopf = {QString("Name"), QString("Vorname"), QString("Geburtstag"), QString("Klasse")};
const QString kTitel = QStringLiteral("Excel Daten Importieren");
const int kDoppelteStil = plat::mb::YesNoCancel + plat::mb::Question + plat::mb::DefaultButton2;
const char* const kFrageEnde =
    "\r\n\r\nSollen diese Zeilen trotzdem übernommen werden? Die Schüler/Schülerinnen stehen dann doppelt in der "
    "Datenbank.\r\n\r\nJa: alle Zeilen übernehmen\r\n";
const char* const kFrageEndeEine =
    "\r\n\r\nSoll diese Zeile trotzdem übernommen werden? Der Schüler / die Schülerin steht dann doppelt in der "
    "Datenbank.\r\n\r\nJa: alle Zeilen übernehmen\r\n";

class Doppelte : public ExcelImport {
protected:
    // A pupil of the register (active, class 3a unless mehr says otherwise).
    int pupil(const QString& name, const QString& vorname,
              const std::vector<std::pair<QString, plat::Value>>& mehr = {}) {
        std::vector<std::pair<QString, plat::Value>> f = {
            {"SCH_Name", name}, {"SCH_Vorname", vorname}, {"aktiv", true}, {"Klasse", "3a"}, {"Schulstufe", 3}};
        for (const auto& [spalte, wert] : mehr) {
            std::erase_if(f, [&](const auto& p) { return p.first == spalte; });
            f.emplace_back(spalte, wert);
        }
        return static_cast<int>(db.insert("Stammdaten", f));
    }
    // Chooses the workbook and maps its four columns.
    void waehlen(const QString& pfad) {
        menue(pfad);
        ASSERT_TRUE(gezeigt()) << letzterText().toStdString();
        zuordnen(0, "Name");
        zuordnen(1, "Vorname");
        zuordnen(2, "Geburtstag");
        zuordnen(3, "Klasse");
    }
    // O K with the overwrite choice, Ja to the first question and antwort to the question about the rows there
    // already.
    void importieren(bool ueberschreiben, int antwort) {
        boxen.clear();
        boxen.answer(plat::mb::Yes);
        boxen.answer(antwort);
        (ueberschreiben ? fenster()->optUeberschreibenJA : fenster()->optUeberschreibenNein)->setChecked(true);
        fenster()->cmdOK->click();
    }
    int pupils(const char* wo = "1") { return anzahl(QStringLiteral("SELECT COUNT(*) FROM Stammdaten WHERE ") + wo); }
};

}  // namespace

// The same workbook twice with "NEIN": the first import names the row that repeats an earlier one and the pupil the
// register holds deactivated; the second names every row whose pupil the first brought. Abbrechen takes nothing,
// Nein leaves them out and takes the pupil deleted meanwhile, Ja doubles them as the office chose.
TEST_F(Doppelte, AWorkbookImportedTwiceNamesItsPupilsAndDoublesThemOnlyOnJa) {
    schueler("Bleibt");
    pupil("Müller", "Max", {{"aktiv", false}, {"SCH_Geb", "03.04.2014"}});
    const QString pfad = root.file(QStringLiteral("klasse.xls"));
    ASSERT_TRUE(xlstest::schreiben(pfad, {kKopf,
                                          {QString(" Weiß  "), QString("Anna"), QDate(2015, 2, 1), QString("5c")},
                                          {},  // an empty row makes no pupil
                                          {QString("Roth"), QString("Rita"), Zelle{}, QString("1a")},
                                          {QString("MÜLLER"), QString("max"), Zelle{}, QString("2b")},
                                          {QString("WEIß"), QString("anna"), Zelle{}, QString("5c")},
                                          {QString("Neu"), QString("Nina"), QDate(2016, 3, 3), QString("1b")}}));

    waehlen(pfad);
    importieren(false, plat::mb::No);
    ASSERT_EQ(boxen.shown().size(), 3u);
    EXPECT_EQ(boxen.shown()[0].text,
              QStringLiteral("Wollen Sie die Excel-Daten wirklich an die vorhandenen Daten anfügen?"));
    EXPECT_EQ(boxen.shown()[1].text.toStdString(),
              std::string("2 Zeilen der Excel-Tabelle enthalten Schüler/Schülerinnen, die es bereits gibt (gleicher "
                          "Nachname und Vorname):\r\n"
                          "Zeile 5: MÜLLER, max – vorhanden (deaktiviert): Klasse 3a, geb. 03.04.2014\r\n"
                          "Zeile 6: WEIß, anna – wie Zeile 2 der Excel-Tabelle (geb. 01.02.2015)") +
                  kFrageEnde +
                  "Nein: diese 2 Zeilen auslassen, die übrigen 3 übernehmen\r\nAbbrechen: nichts übernehmen");
    EXPECT_EQ(boxen.shown()[1].title, kTitel);
    EXPECT_EQ(boxen.shown()[1].style, kDoppelteStil);
    EXPECT_EQ(boxen.shown()[2].text.toStdString(),
              "Die Daten wurden übergeben!\r\n\r\nEine Zeile mit einem Schüler / einer Schülerin, den/die es bereits "
              "gibt, wurde ausgelassen.\r\n\r\nEine Zeile mit demselben Nachnamen und Vornamen wie eine andere Zeile "
              "der Excel-Tabelle wurde ausgelassen.");
    EXPECT_FALSE(fenster()->isVisible());
    EXPECT_EQ(pupils(), 5);
    EXPECT_EQ(pupils("SCH_Name = 'Weiß' AND SCH_Vorname = 'Anna' AND SCH_Geb = '01.02.2015' AND Klasse = '5c' AND "
                     "Schulstufe = 5"),
              1);
    EXPECT_EQ(pupils("SCH_Name = 'Müller'"), 1);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Klassen"), 0);  // no class is created

    // Another workstation deletes Nina meanwhile.
    andererArbeitsplatz([&] { db.execute("DELETE FROM Stammdaten WHERE SCH_Name = 'Neu'"); });
    const QStringList vorher = abbild();
    const std::string genannt =
        "4 Zeilen der Excel-Tabelle enthalten Schüler/Schülerinnen, die es bereits gibt (gleicher Nachname und "
        "Vorname):\r\n"
        "Zeile 2: Weiß, Anna, geb. 01.02.2015 – vorhanden: Klasse 5c\r\n"
        "Zeile 4: Roth, Rita – vorhanden: Klasse 1a\r\n"
        "Zeile 5: MÜLLER, max – vorhanden (deaktiviert): Klasse 3a, geb. 03.04.2014\r\n"
        "Zeile 6: WEIß, anna – vorhanden: Klasse 5c, geb. 01.02.2015";

    // The window kept "NEIN"; Abbrechen leaves everything as it was, and the window stays with its choices.
    waehlen(pfad);
    EXPECT_TRUE(fenster()->optUeberschreibenNein->isChecked());
    importieren(false, plat::mb::Cancel);
    ASSERT_EQ(boxen.shown().size(), 2u);
    EXPECT_EQ(boxen.shown()[1].text.toStdString(), genannt + kFrageEnde +
                                                       "Nein: diese 4 Zeilen auslassen, die übrige Zeile übernehmen\r\n"
                                                       "Abbrechen: nichts übernehmen");
    EXPECT_EQ(abbild(), vorher);
    EXPECT_TRUE(fenster()->isVisible());
    EXPECT_EQ(fenster()->cmbDatenExcel.at(2)->currentText(), QStringLiteral("Geburtstag"));

    importieren(false, plat::mb::No);
    EXPECT_EQ(letzterText().toStdString(),
              "Die Daten wurden übergeben!\r\n\r\n4 Zeilen mit Schülern/Schülerinnen, die es bereits gibt, wurden "
              "ausgelassen.");
    EXPECT_EQ(pupils(), 5);
    EXPECT_EQ(pupils("SCH_Name = 'Neu' AND SCH_Vorname = 'Nina' AND aktiv = 1"), 1);
    EXPECT_EQ(pupils("SCH_Name = 'Weiß'"), 1);

    // Ja: the office wants them twice.
    waehlen(pfad);
    importieren(false, plat::mb::Yes);
    ASSERT_EQ(boxen.shown().size(), 3u);
    EXPECT_TRUE(boxen.shown()[1].text.startsWith(QStringLiteral("5 Zeilen der Excel-Tabelle enthalten")));
    EXPECT_EQ(boxen.shown()[2].text, QStringLiteral("Die Daten wurden übergeben!"));
    EXPECT_EQ(pupils(), 10);
    EXPECT_EQ(pupils("SCH_Name = 'Weiß'"), 3);
    EXPECT_EQ(pupils("SCH_Name = 'Roth' AND SCH_Vorname = 'Rita' AND Klasse = '1a' AND aktiv = 1"), 2);
    EXPECT_EQ(pupils("SCH_Name = 'MÜLLER' AND aktiv = 1"), 1);
}

// "JA" deletes every pupil: the question says how many, the deactivated ones and the school beginners among them,
// and only a row that repeats an earlier row of the sheet is named (the register's pupils go).
TEST_F(Doppelte, JaCountsThePupilsItDeletesAndNamesOnlyRowsTheSheetRepeats) {
    pupil("Adler", "Anna");
    pupil("Berg", "Ben", {{"aktiv", false}});
    pupil("Zwerg", "Zoe", {{"Klasse", "0a"}, {"Schulstufe", 0}});
    pupil("Zwerg", "Zora", {{"Klasse", "0a"}, {"Schulstufe", 0}, {"aktiv", false}});
    pupil("Cem", "Can");
    db.insert("SCH_Notiz", {{"SCH_ID", 1}, {"GR", "GR1"}, {"Tag_Zahl", 0}, {"Notiz", "bleibt"}});
    const QString pfad = root.file(QStringLiteral("neu.xls"));
    ASSERT_TRUE(xlstest::schreiben(pfad, {kKopf,
                                          {QString("Adler"), QString("Anna"), Zelle{}, QString("2a")},
                                          {QString("Berg"), QString("Ben"), Zelle{}, QString("2a")},
                                          {QString("adler"), QString("ANNA"), Zelle{}, QString("2b")}}));
    waehlen(pfad);
    importieren(true, plat::mb::No);
    ASSERT_EQ(boxen.shown().size(), 3u);
    EXPECT_EQ(boxen.shown()[0].text.toStdString(),
              "Beim Überschreiben werden alle Schüler/Schülerinnen der Datenbank gelöscht: 5 (davon deaktiviert: 2, "
              "Schulanfänger: 1).\r\n\r\nWollen Sie vorhandene Daten wirklich überschreiben?");
    EXPECT_EQ(boxen.shown()[1].text.toStdString(),
              std::string("Eine Zeile der Excel-Tabelle enthält einen Schüler / eine Schülerin, den/die es bereits "
                          "gibt (gleicher Nachname und Vorname):\r\n"
                          "Zeile 4: adler, ANNA – wie Zeile 2 der Excel-Tabelle") +
                  kFrageEndeEine +
                  "Nein: diese Zeile auslassen, die übrigen 2 übernehmen\r\nAbbrechen: nichts übernehmen");
    EXPECT_EQ(boxen.shown()[2].text.toStdString(),
              "Die Daten wurden übergeben!\r\n\r\nEine Zeile mit demselben Nachnamen und Vornamen wie eine andere "
              "Zeile der Excel-Tabelle wurde ausgelassen.");
    const plat::Recordset rs = db.query("SELECT SCH_Name, SCH_Vorname, Klasse FROM Stammdaten ORDER BY ID");
    ASSERT_EQ(rs.count(), 2);
    EXPECT_EQ(rs.at(0, 0).toString() + rs.at(0, 2).toString(), QStringLiteral("Adler2a"));
    EXPECT_EQ(rs.at(1, 0).toString(), QStringLiteral("Berg"));
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM SCH_Notiz"), 1);
}

// Another workstation changes the register while a question waits: with "JA" it adds a pupil that the question
// did not count, with "NEIN" it adds the pupil of a row the question did not name, or of a row it named as another
// child of the same name. Nothing is written, the window stays, and the next O K asks with what stands there now.
TEST_F(Doppelte, ARegisterChangedWhileAQuestionWaitsWritesNothing) {
    struct Fall {
        bool ja;
        size_t frage;  // the question during which the other workstation writes
        int antwort;   // to the question about the rows there already
    };
    for (const Fall f : {Fall{true, 0, plat::mb::Yes}, Fall{false, 1, plat::mb::No}}) {
        SCOPED_TRACE(f.ja ? "JA" : "NEIN");
        db.execute("DELETE FROM Stammdaten");
        pupil("Adler", "Anna");
        const QString pfad = root.file(QStringLiteral("zwei.xls"));
        ASSERT_TRUE(xlstest::schreiben(pfad, {kKopf,
                                              {QString("Adler"), QString("Anna"), Zelle{}, QString("2a")},
                                              {QString("Berg"), QString("Ben"), Zelle{}, QString("2a")}}));
        waehlen(pfad);
        // With "JA" the sheet repeats no row: its one question is the first.
        size_t gezeigt = 0;
        boxen.onShow = [&](const plat::ShownBox&) {
            if (gezeigt++ == f.frage) andererArbeitsplatz([&] { pupil("Berg", "Ben", {{"Klasse", "4c"}}); });
        };
        importieren(f.ja, f.antwort);
        boxen.onShow = nullptr;
        EXPECT_EQ(letzterText(), kBestandGeaendert);
        EXPECT_EQ(boxen.shown().back().style, plat::mb::Exclamation);
        EXPECT_TRUE(fenster()->isVisible());
        EXPECT_EQ(pupils(), 2);
        EXPECT_EQ(pupils("SCH_Name = 'Berg' AND Klasse = '4c'"), 1);

        importieren(f.ja, plat::mb::No);
        if (f.ja) {
            EXPECT_TRUE(boxen.shown()[0].text.startsWith(
                QStringLiteral("Beim Überschreiben werden alle Schüler/Schülerinnen der Datenbank gelöscht: 2.")));
            EXPECT_EQ(pupils("Klasse = '2a'"), 2);
            EXPECT_EQ(pupils(), 2);
        } else {
            // Both rows are there now: left out, nothing is left to take.
            EXPECT_TRUE(boxen.shown()[1].text.startsWith(QStringLiteral("2 Zeilen der Excel-Tabelle")));
            EXPECT_EQ(letzterText().toStdString(),
                      "Alle Schüler/Schülerinnen der Excel-Tabelle gibt es bereits; ihre Zeilen wurden ausgelassen. "
                      "Es wurde nichts übernommen.");
            EXPECT_EQ(pupils(), 2);
        }
        EXPECT_FALSE(fenster()->isVisible());
    }

    // Every row left out, and the register's pupil of one of them deleted meanwhile: that row is no longer one
    // there already, so nothing is decided on it.
    waehlen(root.file(QStringLiteral("zwei.xls")));
    boxen.onShow = [&](const plat::ShownBox& b) {
        if (b.style == kDoppelteStil)
            andererArbeitsplatz([&] { db.execute("DELETE FROM Stammdaten WHERE SCH_Name = 'Adler'"); });
    };
    importieren(false, plat::mb::No);
    boxen.onShow = nullptr;
    EXPECT_EQ(letzterText(), kBestandGeaendert);
    EXPECT_EQ(pupils(), 1);
    EXPECT_TRUE(fenster()->isVisible());

    // A row named as another child of the same name, and a namesake of its date added meanwhile: the row is no longer
    // what the question said.
    db.execute("DELETE FROM Stammdaten");
    pupil("Müller", "Lena", {{"SCH_Geb", "05.05.2015"}});
    const QString lena = root.file(QStringLiteral("lena.xls"));
    ASSERT_TRUE(
        xlstest::schreiben(lena, {kKopf, {QString("Müller"), QString("Lena"), QDate(2019, 3, 3), QString("1a")}}));
    waehlen(lena);
    boxen.onShow = [&](const plat::ShownBox& b) {
        if (b.style == plat::mb::OKCancel + plat::mb::Question)
            andererArbeitsplatz([&] { pupil("Müller", "Lena", {{"SCH_Geb", "03.03.2019"}, {"Klasse", "4c"}}); });
    };
    importieren(false, plat::mb::OK);
    boxen.onShow = nullptr;
    EXPECT_EQ(letzterText(), kBestandGeaendert);
    EXPECT_EQ(pupils(), 2);
}

// The rule of the pupil window: surname and first name, letter case alike (umlauts included), the blanks around them
// trimmed, the lowest ID first, a name without both parts naming nobody; rows not read whole are not looked at.
TEST_F(Doppelte, TheRuleIsThePupilWindowsSurnameAndFirstName) {
    const int max = pupil("Müller", "Max", {{"SCH_Geb", " 03.04.2014 "}});
    pupil("Müller", "Max", {{"Klasse", "4b"}});
    const int eva = pupil("Weiß", "Eva", {{"aktiv", false}});
    const int solo = pupil("", "Solo");
    pupil("", "");
    struct Fall {
        const char* nachname;
        const char* vorname;
        int id;  // the pupil named; 0: none
    };
    const Fall faelle[] = {
        {"Müller", "Max", max}, {"MÜLLER", "mAX", max}, {"Muller", "Max", 0}, {"Müller", "Max ", max},
        {"weiß", "EVA", eva},   {"Weiss", "Eva", 0},    {"", "Solo", solo},   {"", "", 0},
        {"Müller", "", 0},
    };
    std::vector<ExcelZeile> zeilen;
    for (const Fall& f : faelle) {
        ExcelZeile z;
        z.zeile = static_cast<int>(zeilen.size()) + 2;
        z.zellen[static_cast<size_t>(Position(0))] = QString::fromUtf8(f.nachname);
        z.zellen[static_cast<size_t>(Position(1))] = QString::fromUtf8(f.vorname);
        zeilen.push_back(z);
    }
    ExcelZeile unlesbar = zeilen.front();
    unlesbar.gelesen = false;
    zeilen.push_back(unlesbar);

    std::vector<DoppelteZeile> d = Doppelte_Suchen(db, zeilen, true);
    std::map<size_t, DoppelteZeile> genannt;
    for (const DoppelteZeile& z : d) genannt[z.position] = z;
    for (size_t i = 0; i < std::size(faelle); ++i) {
        SCOPED_TRACE(std::string(faelle[i].nachname) + "/" + faelle[i].vorname);
        const auto it = genannt.find(i);
        if (faelle[i].id == 0) {
            EXPECT_TRUE(it == genannt.end() || it->second.imBestand.empty());
            continue;
        }
        ASSERT_TRUE(it != genannt.end() && !it->second.imBestand.empty());
        EXPECT_EQ(it->second.imBestand.front().id, faelle[i].id);
    }
    EXPECT_EQ(genannt.at(0).imBestand.front().geburtsdatum, QStringLiteral("03.04.2014"));
    EXPECT_FALSE(genannt.at(4).imBestand.front().aktiv);
    EXPECT_EQ(genannt.count(zeilen.size() - 1), 0u);  // the row not read whole

    // Within the sheet alone: the later Müller/Max rows name the first; nothing else repeats.
    d = Doppelte_Suchen(db, zeilen, false);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].position, 1u);
    EXPECT_EQ(d[0].bezugsZeile, 2);
    EXPECT_EQ(d[1].position, 3u);
    EXPECT_EQ(d[1].bezugsZeile, 2);
    EXPECT_TRUE(d[0].imBestand.empty());
}

// Namesakes in the register: a row is the pupil of its date of birth (written either way), the lowest ID or not; a
// row without a date names them all, a few with class and date of birth and then how many more, and so does, apart,
// a row whose date none of them has. Within the sheet, a row repeats the earlier row of its date; a row of another
// date names the first of its names, apart.
TEST_F(Doppelte, ARowNamesTheNamesakeOfItsDateOfBirthOrAllOfThem) {
    pupil("Braun", "Felix", {{"SCH_Geb", "07.08.2014"}});
    pupil("Braun", "Felix", {{"Klasse", "1c"}, {"SCH_Geb", "09.09.2016"}});
    const char* const klassen[] = {"1a", "2b", "", "4d", "1b"};
    for (int i = 0; i < 5; ++i)
        pupil("Roth", "Max",
              {{"Klasse", klassen[i]}, {"SCH_Geb", QString("0%1.01.2015").arg(i + 1)}, {"aktiv", i != 1}});
    const QString pfad = root.file(QStringLiteral("namensgleich.xls"));
    ASSERT_TRUE(xlstest::schreiben(pfad, {kKopf,
                                          {QString("Braun"), QString("Felix"), QString("9.9.2016"), QString("1c")},
                                          {QString("Braun"), QString("Felix"), QDate(2017, 1, 1), QString("1a")},
                                          {QString("Roth"), QString("Max"), Zelle{}, QString("2a")},
                                          {QString("Kurz"), QString("Karl"), QDate(2016, 1, 1), QString("1a")},
                                          {QString("Kurz"), QString("Karl"), QDate(2017, 2, 2), QString("1a")},
                                          {QString("Kurz"), QString("Karl"), QString("2.2.2017"), QString("1a")}}));
    waehlen(pfad);
    const QStringList vorher = abbild();
    importieren(false, plat::mb::Cancel);
    ASSERT_EQ(boxen.shown().size(), 2u);
    EXPECT_EQ(
        boxen.shown()[1].text.toStdString(),
        std::string("3 Zeilen der Excel-Tabelle enthalten Schüler/Schülerinnen, die es bereits gibt (gleicher "
                    "Nachname und Vorname):\r\n"
                    "Zeile 2: Braun, Felix, geb. 09.09.2016 – vorhanden: Klasse 1c\r\n"
                    "Zeile 4: Roth, Max – 5 gleichen Namens vorhanden: Klasse 1a, geb. 01.01.2015; Klasse 2b, "
                    "geb. 02.01.2015 (deaktiviert); ohne Klasse, geb. 03.01.2015 … und 2 weitere gleichen "
                    "Namens\r\n"
                    "Zeile 7: Kurz, Karl, geb. 02.02.2017 – wie Zeile 6 der Excel-Tabelle\r\n\r\n"
                    "Sollen diese Zeilen trotzdem übernommen werden? Die Schüler/Schülerinnen stehen dann doppelt "
                    "in der Datenbank.\r\n\r\n"
                    "2 Zeilen der Excel-Tabelle enthalten andere Schüler/Schülerinnen gleichen Namens (anderes "
                    "Geburtsdatum):\r\n"
                    "Zeile 3: Braun, Felix, geb. 01.01.2017 – 2 gleichen Namens vorhanden: Klasse 3a, geb. "
                    "07.08.2014; Klasse 1c, geb. 09.09.2016\r\n"
                    "Zeile 6: Kurz, Karl, geb. 02.02.2017 – Name wie Zeile 5 der Excel-Tabelle (geb. "
                    "01.01.2016)\r\n\r\n"
                    "Diese Zeilen werden auch bei „Nein“ übernommen.\r\n\r\n"
                    "Ja: alle Zeilen übernehmen\r\n"
                    "Nein: diese 3 Zeilen auslassen, die übrigen 3 übernehmen\r\nAbbrechen: nichts übernehmen"));
    EXPECT_EQ(abbild(), vorher);
}

// A row whose date of birth differs from that of every namesake, in the register or an earlier row taken, is another
// child: named apart with both dates and taken with Nein as with Ja. Nein leaves out the rows of a namesake of the
// same date (written either way) or where a date is missing on either side (a pupil of the register without one says
// so). Where every row named is another child, the question offers OK and Abbrechen.
TEST_F(Doppelte, AnotherChildOfTheSameNameIsTakenWithNeinAsWithJa) {
    const QString pfad = root.file(QStringLiteral("geschwister.xls"));
    ASSERT_TRUE(xlstest::schreiben(pfad, {kKopf,
                                          {QString("Müller"), QString("Lena"), QDate(2019, 3, 3), QString("1a")},
                                          {QString("Schulz"), QString("Tim"), QDate(2016, 1, 1), QString("1a")},
                                          {QString("Vogel"), QString("Ida"), Zelle{}, QString("1a")},
                                          {QString("Vogel"), QString("Ida"), QString("1.2.14"), QString("1a")},
                                          {QString("Schröder"), QString("David"), QDate(2013, 4, 6), QString("2a")},
                                          {QString("Schröder"), QString("David"), QDate(2010, 5, 27), QString("2a")},
                                          {QString("Schröder"), QString("David"), Zelle{}, QString("2a")},
                                          {QString("Schröder"), QString("David"), QDate(2011, 1, 1), QString("2a")}}));
    const std::string frage =
        "4 Zeilen der Excel-Tabelle enthalten Schüler/Schülerinnen, die es bereits gibt (gleicher Nachname und "
        "Vorname):\r\n"
        "Zeile 3: Schulz, Tim, geb. 01.01.2016 – vorhanden: Klasse 3a, ohne Geburtsdatum\r\n"
        "Zeile 4: Vogel, Ida – vorhanden: Klasse 3a, geb. 01.02.2014\r\n"
        "Zeile 5: Vogel, Ida, geb. 01.02.2014 – vorhanden: Klasse 3a\r\n"
        "Zeile 8: Schröder, David – wie Zeile 6 der Excel-Tabelle (geb. 06.04.2013)\r\n\r\n"
        "Sollen diese Zeilen trotzdem übernommen werden? Die Schüler/Schülerinnen stehen dann doppelt in der "
        "Datenbank.\r\n\r\n"
        "3 Zeilen der Excel-Tabelle enthalten andere Schüler/Schülerinnen gleichen Namens (anderes Geburtsdatum):\r\n"
        "Zeile 2: Müller, Lena, geb. 03.03.2019 – vorhanden: Klasse 3a, geb. 05.05.2015\r\n"
        "Zeile 7: Schröder, David, geb. 27.05.2010 – Name wie Zeile 6 der Excel-Tabelle (geb. 06.04.2013)\r\n"
        "Zeile 9: Schröder, David, geb. 01.01.2011 – Name wie Zeile 6 der Excel-Tabelle (geb. 06.04.2013)\r\n\r\n"
        "Diese Zeilen werden auch bei „Nein“ übernommen.\r\n\r\n"
        "Ja: alle Zeilen übernehmen\r\nNein: diese 4 Zeilen auslassen, die übrigen 4 übernehmen\r\n"
        "Abbrechen: nichts übernehmen";
    const std::string andere =
        "Die Daten wurden übergeben!\r\n\r\n3 Zeilen mit anderen Schülern/Schülerinnen gleichen Namens (anderes "
        "Geburtsdatum) wurden übernommen.";
    for (const int antwort : {plat::mb::Yes, plat::mb::No}) {
        SCOPED_TRACE(antwort);
        db.execute("DELETE FROM Stammdaten");
        pupil("Müller", "Lena", {{"SCH_Geb", "05.05.2015"}});
        pupil("Schulz", "Tim");
        pupil("Vogel", "Ida", {{"SCH_Geb", "01.02.2014"}});
        waehlen(pfad);
        importieren(false, antwort);
        ASSERT_EQ(boxen.shown().size(), 3u);
        EXPECT_EQ(boxen.shown()[1].text.toStdString(), frage);
        EXPECT_EQ(boxen.shown()[1].style, kDoppelteStil);
        if (antwort == plat::mb::Yes) {
            EXPECT_EQ(letzterText().toStdString(), andere);
            EXPECT_EQ(pupils(), 11);
            continue;
        }
        EXPECT_EQ(letzterText().toStdString(),
                  andere +
                      "\r\n\r\n3 Zeilen mit Schülern/Schülerinnen, die es bereits gibt, wurden ausgelassen.\r\n\r\n"
                      "Eine Zeile mit demselben Nachnamen und Vornamen wie eine andere Zeile der Excel-Tabelle wurde "
                      "ausgelassen.");
        EXPECT_EQ(
            testenv::rows(db, "SELECT SCH_Name, SCH_Geb, Klasse FROM Stammdaten WHERE Klasse <> '3a' ORDER BY ID"),
            QStringList({"Müller|03.03.2019|1a", "Schröder|06.04.2013|2a", "Schröder|27.05.2010|2a",
                         "Schröder|01.01.2011|2a"}));
    }

    // Only another child: nothing to leave out. Abbrechen takes nothing, OK takes the row.
    const QString einzeln = root.file(QStringLiteral("einzeln.xls"));
    ASSERT_TRUE(
        xlstest::schreiben(einzeln, {kKopf, {QString("MÜLLER"), QString("lena"), QDate(2020, 4, 4), QString("4b")}}));
    for (const int antwort : {plat::mb::Cancel, plat::mb::OK}) {
        SCOPED_TRACE(antwort);
        waehlen(einzeln);
        importieren(false, antwort);
        EXPECT_EQ(boxen.shown()[1].text.toStdString(),
                  "Eine Zeile der Excel-Tabelle enthält einen anderen Schüler / eine andere Schülerin gleichen Namens "
                  "(anderes Geburtsdatum):\r\n"
                  "Zeile 2: MÜLLER, lena, geb. 04.04.2020 – 2 gleichen Namens vorhanden: Klasse 3a, geb. 05.05.2015; "
                  "Klasse 1a, geb. 03.03.2019\r\n\r\nOK: die Zeile übernehmen\r\nAbbrechen: nichts übernehmen");
        EXPECT_EQ(boxen.shown()[1].style, plat::mb::OKCancel + plat::mb::Question);
        EXPECT_EQ(pupils("Klasse = '4b'"), antwort == plat::mb::OK ? 1 : 0);
    }
    EXPECT_EQ(letzterText().toStdString(),
              "Die Daten wurden übergeben!\r\n\r\nEine Zeile mit einem anderen Schüler / einer anderen Schülerin "
              "gleichen Namens (anderes Geburtsdatum) wurde übernommen.");
}

// A row without a date may be the child of any row of its name: with Nein it is left out where the register holds
// its name, or for a row of its name with a date that is taken, also a later one; every first row of a date is
// taken, the Lena of another date than the register's apart as another child. A date cell whose value carries a time
// of day, a date with a time and one written JJJJ-MM-TT are dates, compared as dates, stored and shown as TT.MM.JJJJ,
// the register's dates too.
TEST_F(Doppelte, ARowWithoutADateGivesWayToARowOfItsNameWithOne) {
    pupil("Müller", "Lena", {{"SCH_Geb", "05.05.2015"}});
    pupil("Vogel", "Ida", {{"SCH_Geb", "2014-02-01 00:00:00"}});
    const QString pfad = root.file(QStringLiteral("ohne_datum.xls"));
    ASSERT_TRUE(
        xlstest::schreiben(pfad, {kKopf,
                                  {QString("Müller"), QString("Lena"), Zelle{}, QString("1a")},
                                  {QString("Müller"), QString("Lena"),
                                   xlstest::Formatiert{QDateTime(QDate(2019, 10, 10), QTime(8, 0))}, QString("1a")},
                                  {QString("Kurz"), QString("Karl"), Zelle{}, QString("1b")},
                                  {QString("Kurz"), QString("Karl"), QDate(2016, 1, 1), QString("1b")},
                                  {QString("Kurz"), QString("Karl"), QString("2017-02-02"), QString("1b")},
                                  {QString("Kurz"), QString("Karl"), QString("02.02.2017 10:30"), QString("1b")},
                                  {QString("Vogel"), QString("Ida"), QDate(2015, 2, 1), QString("1c")}}));
    waehlen(pfad);
    importieren(false, plat::mb::No);
    ASSERT_EQ(boxen.shown().size(), 3u);
    EXPECT_EQ(boxen.shown()[1].text.toStdString(),
              std::string("3 Zeilen der Excel-Tabelle enthalten Schüler/Schülerinnen, die es bereits gibt (gleicher "
                          "Nachname und Vorname):\r\n"
                          "Zeile 2: Müller, Lena – vorhanden: Klasse 3a, geb. 05.05.2015\r\n"
                          "Zeile 4: Kurz, Karl – wie Zeile 5 der Excel-Tabelle (geb. 01.01.2016)\r\n"
                          "Zeile 7: Kurz, Karl, geb. 02.02.2017 – wie Zeile 6 der Excel-Tabelle\r\n\r\n"
                          "Sollen diese Zeilen trotzdem übernommen werden? Die Schüler/Schülerinnen stehen dann "
                          "doppelt in der Datenbank.\r\n\r\n") +
                  "3 Zeilen der Excel-Tabelle enthalten andere Schüler/Schülerinnen gleichen Namens (anderes "
                  "Geburtsdatum):\r\n"
                  "Zeile 3: Müller, Lena, geb. 10.10.2019 – vorhanden: Klasse 3a, geb. 05.05.2015\r\n"
                  "Zeile 6: Kurz, Karl, geb. 02.02.2017 – Name wie Zeile 5 der Excel-Tabelle (geb. 01.01.2016)\r\n"
                  "Zeile 8: Vogel, Ida, geb. 01.02.2015 – vorhanden: Klasse 3a, geb. 01.02.2014\r\n\r\n"
                  "Diese Zeilen werden auch bei „Nein“ übernommen.\r\n\r\n"
                  "Ja: alle Zeilen übernehmen\r\nNein: diese 3 Zeilen auslassen, die übrigen 4 übernehmen\r\n"
                  "Abbrechen: nichts übernehmen");
    EXPECT_EQ(letzterText().toStdString(),
              "Die Daten wurden übergeben!\r\n\r\n3 Zeilen mit anderen Schülern/Schülerinnen gleichen Namens (anderes "
              "Geburtsdatum) wurden übernommen.\r\n\r\nEine Zeile mit einem Schüler / einer Schülerin, den/die es "
              "bereits gibt, wurde ausgelassen.\r\n\r\n2 Zeilen mit demselben Nachnamen und Vornamen wie eine andere "
              "Zeile der Excel-Tabelle wurden ausgelassen.");
    EXPECT_EQ(testenv::rows(db, "SELECT SCH_Name, SCH_Geb, Klasse FROM Stammdaten WHERE Klasse <> '3a' ORDER BY ID"),
              QStringList({"Müller|10.10.2019|1a", "Kurz|01.01.2016|1b", "Kurz|02.02.2017|1b", "Vogel|01.02.2015|1c"}));
}

// A pupil of the register without a date of birth is at most one child: the first row of its name with a date that no
// namesake of the register has is taken as it (its line says it has no date of birth), and so are the rows of that
// date; a row of another date is another child, taken on Nein. Where the register holds a namesake with a date as well,
// a row of neither date is the one without, and the next row of another date names both.
TEST_F(Doppelte, ARegisterPupilWithoutADateIsAtMostOneRowOfItsName) {
    pupil("Ohne", "Olga");
    pupil("Pohl", "Paul", {{"SCH_Geb", "05.05.2015"}, {"Klasse", "2a"}});
    pupil("Pohl", "Paul", {{"Klasse", "4c"}});
    const QString pfad = root.file(QStringLiteral("ohne_datum_im_bestand.xls"));
    ASSERT_TRUE(xlstest::schreiben(pfad, {kKopf,
                                          {QString("Ohne"), QString("Olga"), QDate(2016, 6, 6), QString("1a")},
                                          {QString("Ohne"), QString("Olga"), QDate(2017, 7, 7), QString("1b")},
                                          {QString("Ohne"), QString("Olga"), QString("6.6.2016"), QString("1a")},
                                          {QString("Pohl"), QString("Paul"), QDate(2016, 1, 1), QString("4c")},
                                          {QString("Pohl"), QString("Paul"), QDate(2017, 2, 2), QString("1c")}}));
    waehlen(pfad);
    importieren(false, plat::mb::No);
    ASSERT_EQ(boxen.shown().size(), 3u);
    EXPECT_EQ(boxen.shown()[1].text.toStdString(),
              std::string("3 Zeilen der Excel-Tabelle enthalten Schüler/Schülerinnen, die es bereits gibt (gleicher "
                          "Nachname und Vorname):\r\n"
                          "Zeile 2: Ohne, Olga, geb. 06.06.2016 – vorhanden: Klasse 3a, ohne Geburtsdatum\r\n"
                          "Zeile 4: Ohne, Olga, geb. 06.06.2016 – vorhanden: Klasse 3a, ohne Geburtsdatum\r\n"
                          "Zeile 5: Pohl, Paul, geb. 01.01.2016 – vorhanden: Klasse 4c, ohne Geburtsdatum\r\n\r\n"
                          "Sollen diese Zeilen trotzdem übernommen werden? Die Schüler/Schülerinnen stehen dann "
                          "doppelt in der Datenbank.\r\n\r\n") +
                  "2 Zeilen der Excel-Tabelle enthalten andere Schüler/Schülerinnen gleichen Namens (anderes "
                  "Geburtsdatum):\r\n"
                  "Zeile 3: Ohne, Olga, geb. 07.07.2017 – Name wie Zeile 2 der Excel-Tabelle (geb. 06.06.2016)\r\n"
                  "Zeile 6: Pohl, Paul, geb. 02.02.2017 – vorhanden: Klasse 2a, geb. 05.05.2015; Name wie Zeile 5 der "
                  "Excel-Tabelle (geb. 01.01.2016)\r\n\r\n"
                  "Diese Zeilen werden auch bei „Nein“ übernommen.\r\n\r\n"
                  "Ja: alle Zeilen übernehmen\r\nNein: diese 3 Zeilen auslassen, die übrigen 2 übernehmen\r\n"
                  "Abbrechen: nichts übernehmen");
    EXPECT_EQ(letzterText().toStdString(),
              "Die Daten wurden übergeben!\r\n\r\n2 Zeilen mit anderen Schülern/Schülerinnen gleichen Namens "
              "(anderes Geburtsdatum) wurden übernommen.\r\n\r\n3 Zeilen mit Schülern/Schülerinnen, die es bereits "
              "gibt, wurden ausgelassen.");
    EXPECT_EQ(testenv::rows(db, "SELECT SCH_Name, SCH_Geb, Klasse FROM Stammdaten ORDER BY ID"),
              QStringList({"Ohne|<null>|3a", "Pohl|05.05.2015|2a", "Pohl|<null>|4c", "Ohne|07.07.2017|1b",
                           "Pohl|02.02.2017|1c"}));
}

// Names whose words stand apart by blanks, no-break spaces or tabs, one or several, are one name: in the sheet they are
// one child, on Nein taken once, and the register's pupil of such a name is found. A name is stored as written, the
// white space around it trimmed.
TEST_F(Doppelte, WhiteSpaceBetweenTheWordsOfANameIsOneBlank) {
    pupil("Berg", QStringLiteral("Lena\u00a0Marie"), {{"SCH_Geb", "01.01.2015"}});
    const QString pfad = root.file(QStringLiteral("leerraum.xls"));
    ASSERT_TRUE(xlstest::schreiben(
        pfad, {kKopf,
               {QString("Adler"), QStringLiteral("\u00a0Anna\u00a0Lena\t"), QDate(2015, 2, 1), QString("2a")},
               {QString("Adler"), QString("Anna Lena"), QDate(2015, 2, 1), QString("2a")},
               {QString("Adler"), QString("Anna  Lena"), QDate(2015, 2, 1), QString("2a")},
               {QString("Adler"), QString("Anna\tLena"), QDate(2015, 2, 1), QString("2a")},
               {QString("Berg"), QString("Lena \t Marie"), QDate(2015, 1, 1), QString("1a")}}));
    waehlen(pfad);
    importieren(false, plat::mb::No);
    ASSERT_EQ(boxen.shown().size(), 3u);
    EXPECT_EQ(boxen.shown()[1].text.toStdString(),
              std::string("4 Zeilen der Excel-Tabelle enthalten Schüler/Schülerinnen, die es bereits gibt (gleicher "
                          "Nachname und Vorname):\r\n"
                          "Zeile 3: Adler, Anna Lena, geb. 01.02.2015 – wie Zeile 2 der Excel-Tabelle\r\n"
                          "Zeile 4: Adler, Anna  Lena, geb. 01.02.2015 – wie Zeile 2 der Excel-Tabelle\r\n"
                          "Zeile 5: Adler, Anna\tLena, geb. 01.02.2015 – wie Zeile 2 der Excel-Tabelle\r\n"
                          "Zeile 6: Berg, Lena \t Marie, geb. 01.01.2015 – vorhanden: Klasse 3a") +
                  kFrageEnde +
                  "Nein: diese 4 Zeilen auslassen, die übrige Zeile übernehmen\r\nAbbrechen: nichts übernehmen");
    EXPECT_EQ(testenv::rows(db, "SELECT SCH_Name, SCH_Vorname, SCH_Geb FROM Stammdaten ORDER BY ID"),
              QStringList({QStringLiteral("Berg|Lena\u00a0Marie|01.01.2015"),
                           QStringLiteral("Adler|Anna\u00a0Lena|01.02.2015")}));

    // The writer trims what it is given, as the reading does.
    ImportAuftrag a;
    ExcelZeile z;
    z.zeile = 2;
    z.zellen[static_cast<size_t>(Position(0))] = QStringLiteral("\tKurz\u00a0");
    z.zellen[static_cast<size_t>(Position(1))] = QStringLiteral(" Karl  Otto\t");
    a.zeilen.push_back(z);
    ASSERT_TRUE(ExcelDaten_inDB_Schreiben(db, a).ok);
    EXPECT_EQ(pupils("SCH_Name = 'Kurz' AND SCH_Vorname = 'Karl  Otto'"), 1);
}

// A name is what it shows: "Anna" with a zero-width space after it beside "Anna" in one sheet, and "Berg" with a soft
// hyphen where the register holds "Berg, Ben", are named as the pupils they are, as they will be stored. With Ja every
// row comes in, each name without the characters around it that show nothing; what stands inside a name stays.
TEST_F(Doppelte, ACharacterThatShowsNothingHidesNoNamesakeAndIsNotStoredAroundAName) {
    pupil("Berg", "Ben", {{"SCH_Geb", "04.05.2015"}});
    const QString pfad = root.file(QStringLiteral("unsichtbar.xls"));
    ASSERT_TRUE(xlstest::schreiben(
        pfad, {kKopf,
               {QString("Adler"), QString("Anna"), QDate(2016, 1, 2), QString("1a")},
               {QString("Adler"), QStringLiteral("Anna\u200B"), QDate(2016, 1, 2), QString("1a")},
               {QStringLiteral("Berg\u00AD"), QString("Ben"), QDate(2015, 5, 4), QString("3a")},
               {QStringLiteral("\uFEFFCem\u200B"), QStringLiteral(" \u2060Can Ali\u00AD"), Zelle{}, QString("2b")},
               {QStringLiteral("Dorn"), QStringLiteral("Da\u200Bna"), Zelle{}, QString("2b")}}));
    waehlen(pfad);
    importieren(false, plat::mb::Yes);
    ASSERT_EQ(boxen.shown().size(), 3u);
    EXPECT_EQ(boxen.shown()[1].text.toStdString(),
              std::string("2 Zeilen der Excel-Tabelle enthalten Schüler/Schülerinnen, die es bereits gibt (gleicher "
                          "Nachname und Vorname):\r\n"
                          "Zeile 3: Adler, Anna, geb. 02.01.2016 – wie Zeile 2 der Excel-Tabelle\r\n"
                          "Zeile 4: Berg, Ben, geb. 04.05.2015 – vorhanden: Klasse 3a") +
                  kFrageEnde +
                  "Nein: diese 2 Zeilen auslassen, die übrigen 3 übernehmen\r\nAbbrechen: nichts übernehmen");
    EXPECT_EQ(letzterText().toStdString(), "Die Daten wurden übergeben!");
    EXPECT_EQ(testenv::rows(db, "SELECT SCH_Name, SCH_Vorname, SCH_Geb FROM Stammdaten ORDER BY ID"),
              QStringList({QStringLiteral("Berg|Ben|04.05.2015"), QStringLiteral("Adler|Anna|02.01.2016"),
                           QStringLiteral("Adler|Anna|02.01.2016"), QStringLiteral("Berg|Ben|04.05.2015"),
                           QStringLiteral("Cem|Can Ali|"), QStringLiteral("Dorn|Da\u200Bna|")}));
}

// The question shows each date of birth as it is stored, TT.MM.JJJJ, the sheet's and the register's alike, and a
// text that is no date as written. A date cell of 23:59:59.999 under a date format is its day, in a workbook of the
// 1904 date system too: the register's pupil of that day, left out on Nein.
TEST_F(Doppelte, TheQuestionShowsEachDateAsItIsStored) {
    pupil("Müller", "Lena", {{"SCH_Geb", "03.03.2015"}});
    pupil("Vogel", "Ida", {{"SCH_Geb", "2014-02-01 00:00:00"}});
    const QString pfad = root.file(QStringLiteral("daten1904.xls"));
    ASSERT_TRUE(xlstest::schreiben(
        pfad,
        {kKopf,
         {QString("Müller"), QString("Lena"), xlstest::Formatiert{QDateTime(QDate(2015, 3, 3), QTime(23, 59, 59, 999))},
          QString("1a")},
         {QString("Vogel"), QString("Ida"), QString("2014-02-28"), QString("1c")},
         {QString("Kurz"), QString("Karl"),
          xlstest::Formatiert{QDateTime(QDate(2016, 1, 2), QTime(8, 30)), QStringLiteral("DD.MM.YYYY hh:mm:ss")},
          QString("1b")},
         {QString("Kurz"), QString("Karl"), QString("2.1.16"), QString("1b")},
         {QString("Kurz"), QString("Karl"), QString("unbekannt"), QString("1b")}},
        true));
    waehlen(pfad);
    importieren(false, plat::mb::No);
    ASSERT_EQ(boxen.shown().size(), 3u);
    EXPECT_EQ(
        boxen.shown()[1].text.toStdString(),
        std::string("3 Zeilen der Excel-Tabelle enthalten Schüler/Schülerinnen, die es bereits gibt (gleicher "
                    "Nachname und Vorname):\r\n"
                    "Zeile 2: Müller, Lena, geb. 03.03.2015 – vorhanden: Klasse 3a\r\n"
                    "Zeile 5: Kurz, Karl, geb. 02.01.2016 – wie Zeile 4 der Excel-Tabelle\r\n"
                    "Zeile 6: Kurz, Karl, geb. unbekannt – wie Zeile 4 der Excel-Tabelle (geb. 02.01.2016)\r\n\r\n"
                    "Sollen diese Zeilen trotzdem übernommen werden? Die Schüler/Schülerinnen stehen dann "
                    "doppelt in der Datenbank.\r\n\r\n") +
            "Eine Zeile der Excel-Tabelle enthält einen anderen Schüler / eine andere Schülerin gleichen Namens "
            "(anderes Geburtsdatum):\r\n"
            "Zeile 3: Vogel, Ida, geb. 28.02.2014 – vorhanden: Klasse 3a, geb. 01.02.2014\r\n\r\n"
            "Diese Zeile wird auch bei „Nein“ übernommen.\r\n\r\n"
            "Ja: alle Zeilen übernehmen\r\nNein: diese 3 Zeilen auslassen, die übrigen 2 übernehmen\r\n"
            "Abbrechen: nichts übernehmen");
    EXPECT_EQ(testenv::rows(db, "SELECT SCH_Name, SCH_Geb, Klasse FROM Stammdaten WHERE Klasse <> '3a' ORDER BY ID"),
              QStringList({"Vogel|28.02.2014|1c", "Kurz|02.01.2016|1b"}));
}

// A surname stored with a blank after it, a first name whose accent the workbook writes as a mark of its own, names
// in capitals with the Turkish dotless i, a dotted İ in small letters and a capital ẞ are the pupils the register
// holds: named, and left out on Nein.
TEST_F(Doppelte, BlanksAccentsTheTurkishIAndTheCapitalSharpSAreTheSamePupil) {
    pupil("Koch ", "Paul", {{"SCH_Geb", "01.02.2015"}});
    pupil("Dubois", QStringLiteral("Ren\u00e9e"), {{"Klasse", "2b"}});
    pupil("Yılmaz", "Ayşe", {{"Klasse", "1a"}});
    pupil("Demir", "İlkay", {{"Klasse", "2a"}});
    pupil("Strauß", "Jan", {{"Klasse", "4a"}});
    const QString pfad = root.file(QStringLiteral("akzente.xls"));
    ASSERT_TRUE(xlstest::schreiben(pfad, {kKopf,
                                          {QString("Koch"), QString("Paul"), QDate(2015, 2, 1), QString("3a")},
                                          {QString("DUBOIS"), QStringLiteral("Rene\u0301e"), Zelle{}, QString("2b")},
                                          {QString("YILMAZ"), QString("AYŞE"), Zelle{}, QString("1a")},
                                          {QString("demir"), QString("ilkay"), Zelle{}, QString("2a")},
                                          {QString("STRAUẞ"), QString("JAN"), Zelle{}, QString("4a")}}));
    waehlen(pfad);
    importieren(false, plat::mb::No);
    ASSERT_EQ(boxen.shown().size(), 3u);
    EXPECT_EQ(boxen.shown()[1].text.toStdString(),
              std::string("5 Zeilen der Excel-Tabelle enthalten Schüler/Schülerinnen, die es bereits gibt (gleicher "
                          "Nachname und Vorname):\r\n"
                          "Zeile 2: Koch, Paul, geb. 01.02.2015 – vorhanden: Klasse 3a\r\n"
                          "Zeile 3: DUBOIS, Rene\u0301e – vorhanden: Klasse 2b\r\n"
                          "Zeile 4: YILMAZ, AYŞE – vorhanden: Klasse 1a\r\n"
                          "Zeile 5: demir, ilkay – vorhanden: Klasse 2a\r\n"
                          "Zeile 6: STRAUẞ, JAN – vorhanden: Klasse 4a") +
                  kFrageEnde + "Nein: diese 5 Zeilen auslassen\r\nAbbrechen: nichts übernehmen");
    EXPECT_EQ(letzterText().toStdString(),
              "Alle Schüler/Schülerinnen der Excel-Tabelle gibt es bereits; ihre Zeilen wurden ausgelassen. Es wurde "
              "nichts übernommen.");
    EXPECT_EQ(pupils(), 5);
}

// The closing message counts apart the rows whose pupil the register holds, the rows repeating an earlier row and
// the rows not read, each one row in the singular; a sheet of one row the register holds is asked about and told
// of as one row.
TEST_F(Doppelte, TheClosingMessageCountsEachKindOfRowLeftOutOneInTheSingular) {
    const QString pfad = root.file(QStringLiteral("wiederholt.xls"));
    ASSERT_TRUE(xlstest::schreiben(pfad, {kKopf,
                                          {QString("Adler"), QString("Anna"), Zelle{}, QString("2a")},
                                          {QString("adler"), QString("anna"), Zelle{}, QString("2a")},
                                          {QString("Berg"), QString("Ben"), Zelle{}, QString("2a")},
                                          {QString("ADLER"), QString("Anna"), Zelle{}, QString("2a")}}));
    pupil("Alt", "Olga");
    waehlen(pfad);
    importieren(true, plat::mb::No);
    EXPECT_EQ(letzterText().toStdString(),
              "Die Daten wurden übergeben!\r\n\r\n2 Zeilen mit demselben Nachnamen und Vornamen wie eine andere Zeile "
              "der Excel-Tabelle wurden ausgelassen.");
    EXPECT_EQ(pupils(), 2);

    const QString eine = root.file(QStringLiteral("eine.xls"));
    ASSERT_TRUE(xlstest::schreiben(eine, {kKopf, {QString("Berg"), QString("Ben"), Zelle{}, QString("2a")}}));
    waehlen(eine);
    importieren(false, plat::mb::No);
    ASSERT_EQ(boxen.shown().size(), 3u);
    EXPECT_TRUE(boxen.shown()[1].text.endsWith(QStringLiteral(
        "\r\n\r\nSoll diese Zeile trotzdem übernommen werden? Der Schüler / die Schülerin steht dann doppelt in der "
        "Datenbank.\r\n\r\nJa: die Zeile übernehmen\r\nNein: diese Zeile auslassen\r\nAbbrechen: nichts übernehmen")))
        << boxen.shown()[1].text.toStdString();
    EXPECT_EQ(letzterText().toStdString(),
              "Den Schüler / die Schülerin der Excel-Tabelle gibt es bereits; die Zeile wurde ausgelassen. Es wurde "
              "nichts übernommen.");
    EXPECT_EQ(pupils(), 2);

    // Rows not read whole (a cell the reader could not take) make no pupil and are counted.
    for (const int unlesbar : {1, 2}) {
        SCOPED_TRACE(unlesbar);
        ImportAuftrag a;
        for (int i = 0; i < unlesbar + 2; ++i) {
            ExcelZeile z;
            z.zeile = i + 2;
            z.zellen[static_cast<size_t>(Position(0))] = i == 0 ? QStringLiteral("Adler") : QStringLiteral("Neu");
            z.zellen[static_cast<size_t>(Position(1))] = i == 0 ? QStringLiteral("Anna") : QStringLiteral("Nina");
            z.zellen[static_cast<size_t>(Position(3))] = QStringLiteral("2a");
            z.gelesen = i < 2;
            a.zeilen.push_back(z);
        }
        a.auslassen = {0};  // Adler is in the register
        const ImportErgebnis e = ExcelDaten_inDB_Schreiben(db, a);
        ASSERT_TRUE(e.ok);
        EXPECT_EQ(frmExcelDaten::Abschlussmeldung(e, 0).toStdString(),
                  std::string("Die Daten wurden übergeben!\r\n\r\nEine Zeile mit einem Schüler / einer Schülerin, "
                              "den/die es bereits gibt, wurde ausgelassen.\r\n\r\n") +
                      (unlesbar == 1 ? "Eine Zeile der Excel-Tabelle konnte nicht gelesen werden und wurde nicht "
                                       "übernommen."
                                     : "2 Zeilen der Excel-Tabelle konnten nicht gelesen werden und wurden nicht "
                                       "übernommen."));
    }
}

// The question fits a screen of 1366 x 768 with its title bar and a taskbar, its explaining lines and buttons
// included, however many rows each section names: fewer rows of each section where long lines (long names, rows of
// several namesakes) wrap, and how many more. A question of short lines names its 20 rows. Measured on the box as
// the shared message box builds it.
TEST_F(Doppelte, TheQuestionFitsTheScreenWithItsButtons) {
    // The box as it shows: a message box wraps its text when it is shown.
    const auto hoehe = [](const QString& text, int stil) {
        const std::unique_ptr<QMessageBox> box = plat::msgBoxFor(text, stil, kImportTitel);
        box->setAttribute(Qt::WA_DontShowOnScreen);
        box->show();
        EXPECT_EQ(box->screen()->geometry().size(), QSize(1366, 768));
        return box->height();
    };
    const QString nachname = QStringLiteral("Müller-Lüdenscheidt-Wittgenstein-Hohenlohe");
    std::vector<ExcelZeile> zeilen;
    const auto zeile = [&](const QString& name, const QString& vorname, const QString& datum) {
        ExcelZeile z;
        z.zeile = static_cast<int>(zeilen.size()) + 2;
        z.zellen[static_cast<size_t>(Position(0))] = name;
        z.zellen[static_cast<size_t>(Position(1))] = vorname;
        z.zellen[static_cast<size_t>(Position(2))] = datum;
        zeilen.push_back(z);
    };
    {
        plat::Transaction t(db);
        for (int i = 0; i < 60; ++i) {
            const QString vorname = QStringLiteral("Anna-Katharina Maria-Theresia %1").arg(i);
            for (int j = 0; j < 5; ++j)
                pupil(nachname, vorname,
                      {{"Klasse", QStringLiteral("Vorbereitungsklasse %1").arg(j)},
                       {"SCH_Geb", plat::formatDate(QDate(2010 + j, 1, 1 + i % 28))}});
            zeile(nachname, vorname, QString());                     // may be each of them
            zeile(nachname, vorname, QStringLiteral("01.06.2019"));  // another child
        }
        t.commit();
    }
    const std::vector<DoppelteZeile> d = Doppelte_Suchen(db, zeilen, true);
    ASSERT_EQ(d.size(), 120u);
    const QString frage = Doppelte_Frage(d, zeilen);
    EXPECT_LE(hoehe(frage, Doppelte_Frage_Stil(d)), 768 - 48 - 40) << frage.toStdString();
    EXPECT_TRUE(frage.endsWith(QStringLiteral("\r\nAbbrechen: nichts übernehmen")));
    // Both sections name some of their rows, then how many more.
    const qsizetype genannt = frage.count(QStringLiteral("\r\nZeile "));
    EXPECT_GE(genannt, 4);
    EXPECT_EQ(frage.count(QStringLiteral("\r\n… und %1 weitere\r\n").arg(60 - genannt / 2)), 2);

    // Short lines: the 20 rows.
    zeilen.clear();
    for (int i = 0; i < 25; ++i) zeile(QStringLiteral("Adler"), QStringLiteral("Anna"), QString());
    const std::vector<DoppelteZeile> kurz = Doppelte_Suchen(db, zeilen, true);
    const QString kurzeFrage = Doppelte_Frage(kurz, zeilen);
    EXPECT_EQ(kurzeFrage.count(QStringLiteral("\r\nZeile ")), kGenannteDoppelte);
    EXPECT_TRUE(kurzeFrage.contains(QStringLiteral("\r\n… und 4 weitere\r\n")));
    EXPECT_LE(hoehe(kurzeFrage, Doppelte_Frage_Stil(kurz)), 768 - 48 - 40);
}
