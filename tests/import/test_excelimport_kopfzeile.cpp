// Where the table of a workbook stands: a title line above it is no header, and a header row never
// becomes a pupil. Real .xls workbooks, the real import window, a real database file.
#include "import/excelimport_testhilfe.h"
#include "import/xls_arbeitsmappe.h"

#include <gtest/gtest.h>
#include <QComboBox>

using exceltest::ExcelImport;
using mdlExcelImport::kAuswaehlen;
using xlstest::Zeile;
using xlstest::Zelle;

namespace {

QString t(const char* s) { return QString::fromUtf8(s); }

// A row that begins with leer empty cells, then the texts.
Zeile ab(int leer, const std::vector<const char*>& texte) {
    Zeile z(static_cast<size_t>(leer));
    for (const char* s : texte) z.push_back(s ? Zelle{t(s)} : Zelle{});
    return z;
}

}  // namespace

// Each workbook is chosen, its offered columns are compared, the lists 0, 1 and 3 (name, first name,
// class) are mapped by the offered titles and the pupils are written with "JA".
TEST_F(ExcelImport, DieKopfzeileStehtUnterEinemTitelUndWirdNieEinSchueler) {
    struct Fall {
        const char* name;
        std::vector<Zeile> zeilen;
        QStringList angeboten;
        QStringList zuordnung;  // titles for the lists 0, 1, 3; empty: left at "Auswählen"
        QStringList schueler;   // "Name|Vorname|Klasse" in the sheet's order
    };
    Zeile stoerzelle(12);
    stoerzelle.back() = t("Stand 01.09.2026");
    stoerzelle.insert(stoerzelle.begin(), Zelle{});
    const std::vector<Fall> faelle = {
        {"title in A1, the table from B3",
         {ab(0, {"Schülerliste 2026/27"}),
          {},
          ab(1, {"Nachname", "Vorname", "Klasse"}),
          ab(1, {"Maier", "Anna", "2b"}),
          ab(1, {"Huber", "Ben", "3a"})},
         {"Nachname", "Vorname", "Klasse"},
         {"Nachname", "Vorname", "Klasse"},
         {"Maier|Anna|2b", "Huber|Ben|3a"}},
        {"two title lines right above a table with gaps",
         {ab(0, {"Ganztagsschule"}), ab(0, {"Anmeldungen 2026/27"}),
          ab(0, {"Nachname", "Vorname", "Klasse", "Telefon"}), ab(0, {"Maier", "Anna", "2b"}),
          ab(0, {"Huber", "Ben", "3a", "0301234"}), ab(0, {"Roth", nullptr, "1c", "0305678"})},
         {"Nachname", "Vorname", "Klasse", "Telefon"},
         {"Nachname", "Vorname", "Klasse"},
         {"Maier|Anna|2b", "Huber|Ben|3a", "Roth||1c"}},
        {"a table from C4 without a title",
         {{}, {}, {}, ab(2, {"Name", "Vorname", "Klasse"}), ab(2, {"Maier", "Anna", "2b"})},
         {"Name", "Vorname", "Klasse"},
         {"Name", "Vorname", "Klasse"},
         {"Maier|Anna|2b"}},
        {"a table of one column",
         {ab(0, {"Name"}), ab(0, {"Maier"}), ab(0, {"Huber"})},
         {"Name"},
         {"Name", "", ""},
         {"Maier||", "Huber||"}},
        {"a stray cell far to the right above the table",
         {stoerzelle, ab(1, {"Nachname", "Vorname", "Klasse"}), ab(1, {"Maier", "Anna", "2b"}),
          ab(1, {"Huber", "Ben", "3a"})},
         {"Nachname", "Vorname", "Klasse"},
         {"Nachname", "Vorname", "Klasse"},
         {"Maier|Anna|2b", "Huber|Ben|3a"}},
        {"a header with one empty title over a full column",
         {ab(0, {"Nachname", nullptr, "Klasse"}), ab(0, {"Maier", "Anna", "2b"}), ab(0, {"Huber", "Ben", "3a"})},
         {"Nachname", "F2", "Klasse"},
         {"Nachname", "F2", "Klasse"},
         {"Maier|Anna|2b", "Huber|Ben|3a"}},
    };
    const QString pfad = root.file(QStringLiteral("liste.xls"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(xlstest::schreiben(pfad, f.zeilen));
        boxen.clear();
        menue(pfad);
        ASSERT_TRUE(gezeigt()) << letzterText().toStdString();
        for (const int liste : {0, 309}) {
            QComboBox* c = fenster()->cmbDatenExcel.at(liste);
            QStringList angeboten;
            for (int i = 1; i < c->count(); ++i) angeboten << c->itemText(i);
            EXPECT_EQ(c->itemText(0), kAuswaehlen);
            EXPECT_EQ(angeboten.join(" | ").toStdString(), f.angeboten.join(" | ").toStdString());
        }
        const int listen[] = {0, 1, 3};
        for (int k = 0; k < 3; ++k)
            if (!f.zuordnung.at(k).isEmpty()) zuordnen(listen[k], f.zuordnung.at(k));
        ok(true);
        EXPECT_EQ(letzterText().toStdString(), "Die Daten wurden übergeben!");
        const QStringList schueler = testenv::rows(
            db, "SELECT SCH_Name, COALESCE(SCH_Vorname, ''), COALESCE(Klasse, '') FROM Stammdaten ORDER BY ID");
        EXPECT_EQ(schueler.join(" / ").toStdString(), f.schueler.join(" / ").toStdString());
    }
}
