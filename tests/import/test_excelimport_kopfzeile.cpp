// Where the table of a workbook stands: a title line above it is no header, the user sees the header
// row the import takes and may choose another, and neither the header nor a row above it ever becomes
// a pupil. Real .xls workbooks, the real import window, a real database file.
#include "import/excelimport_testhilfe.h"
#include "import/xls_arbeitsmappe.h"
#include "platform/xlsread.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSet>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <utility>

using exceltest::ExcelImport;
using exceltest::t;
using mdlExcelImport::kAuswaehlen;
using exceltest::ab;
using exceltest::Zeile;
using exceltest::Zelle;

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
          ab(0, {"Nachname", "Vorname", "Telefon", "Klasse"}), ab(0, {"Maier", "Anna", nullptr, "2b"}),
          ab(0, {"Huber", "Ben", "0301234", "3a"}), ab(0, {"Roth", "Cem", nullptr, "1c"})},
         {"Nachname", "Vorname", "Telefon", "Klasse"},
         {"Nachname", "Vorname", "Klasse"},
         {"Maier|Anna|2b", "Huber|Ben|3a", "Roth|Cem|1c"}},
        {"a table from C4 without a title",
         {{}, {}, {}, ab(2, {"Name", "Vorname", "Klasse"}), ab(2, {"Maier", "Anna", "2b"})},
         {"Name", "Vorname", "Klasse"},
         {"Name", "Vorname", "Klasse"},
         {"Maier|Anna|2b"}},
        {"a table of two columns",
         {ab(0, {"Name", "Vorname"}), ab(0, {"Maier", "Anna"}), ab(0, {"Huber", "Ben"})},
         {"Name", "Vorname"},
         {"Name", "Vorname", ""},
         {"Maier|Anna|", "Huber|Ben|"}},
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
        // Where the class list is left at "Auswählen", the rows come in as school beginners, and the closing
        // message names them.
        const std::string ohneKlasse =
            f.zuordnung.at(2).isEmpty()
                ? "\r\n\r\n2 Zeilen ohne Klasse wurden als Schulanfänger/Schulanfängerinnen ohne Klasse übernommen "
                  "(Menü Schulanfänger > Korrektur):\r\nZeile 2: Maier, Anna\r\nZeile 3: Huber, Ben"
                : "";
        EXPECT_EQ(letzterText().toStdString(), "Die Daten wurden übergeben!" + ohneKlasse);
        const QStringList schueler = testenv::rows(
            db, "SELECT SCH_Name, COALESCE(SCH_Vorname, ''), COALESCE(Klasse, '') FROM Stammdaten ORDER BY ID");
        EXPECT_EQ(schueler.join(" / ").toStdString(), f.schueler.join(" / ").toStdString());
    }
}

namespace {

// The window's header row and preview, found by their names.
class Kopfzeilenwahl : public ExcelImport {
protected:
    QSpinBox* kopfzeile() { return fenster()->findChild<QSpinBox*>(QStringLiteral("spnKopfzeile")); }
    QTableWidget* vorschau() { return fenster()->findChild<QTableWidget*>(QStringLiteral("grdVorschau")); }
    QStringList angeboten(int liste) {
        QComboBox* c = fenster()->cmbDatenExcel.at(liste);
        QStringList a;
        for (int i = 1; i < c->count(); ++i) a << c->itemText(i);
        return a;
    }
    // The texts of the lists 0, 1, 2, 3 and 105, as the import reads them.
    QStringList listen() {
        QStringList t;
        for (const int i : {0, 1, 2, 3, 105}) t << fenster()->cmbDatenExcel.at(i)->currentText();
        return t;
    }
    // The row numbers of the preview whose cells are bold.
    QStringList fetteZeilen() {
        QStringList z;
        for (int r = 0; vorschau() && r < vorschau()->rowCount(); ++r)
            if (vorschau()->item(r, 0) && vorschau()->item(r, 0)->font().bold())
                z << vorschau()->verticalHeaderItem(r)->text();
        return z;
    }
    // Every pupil as "Name|Vorname|Klasse|aktiv", in the order of their IDs.
    QString imRegister() {
        return testenv::rows(db,
                             "SELECT COALESCE(SCH_Name, '') || '|' || COALESCE(SCH_Vorname, '') || '|' || "
                             "COALESCE(Klasse, '') || '|' || aktiv FROM Stammdaten ORDER BY ID")
            .join(" / ");
    }
};

}  // namespace

// The two workbooks whose title the import took for the header, and two where the guess cannot know
// (a header parted from its rows by an empty row, a title of two cells right over a header of three):
// the spin box shows the row taken, the user sets another where the guess is wrong, the lists offer
// that row's names, and "JA" leaves exactly the sheet's pupils in the register.
TEST_F(Kopfzeilenwahl, NurDieSchuelerUnterDerKopfzeileKommenAn) {
    struct Fall {
        const char* name;
        std::vector<Zeile> zeilen;
        int geraten;  // the header row the window shows first
        int setzen;   // the row the user chooses; 0: the guess stays
        QStringList angeboten;
        std::vector<std::pair<int, QString>> zuordnung;
        QString schueler;
    };
    std::vector<Zeile> abgesetzt = {{},
                                    {},
                                    {},
                                    ab(2, {"Name", "Vorname", "Klasse"}),
                                    {},
                                    ab(2, {"Maier", "Anna", "2b"}),
                                    ab(2, {"Huber", "Ben", "3a"}),
                                    ab(2, {"Roth", "Cem", "1c"})};
    abgesetzt.resize(65536);
    abgesetzt.back().resize(256);
    abgesetzt.back().back() = t("x");
    const std::vector<Fall> faelle = {
        {"a title of two cells, an empty row, a table of two columns",
         {ab(0, {"Schülerliste", "2026/27"}),
          {},
          ab(0, {"Nachname", "Vorname"}),
          ab(0, {"Maier", "Anna"}),
          ab(0, {"Huber", "Ben"})},
         3,
         0,
         {"Nachname", "Vorname"},
         {{0, "Nachname"}, {1, "Vorname"}},
         "Maier|Anna||1 / Huber|Ben||1"},
        {"a title of three cells right over a header of eight, rows of three",
         {ab(0, {"Schülerliste", "Klasse 3a", "2026/27"}),
          ab(0, {"Nachname", "Vorname", "Klasse", "Geburtstag", "Strasse", "PLZ", "Ort", "Telefon"}),
          ab(0, {"Maier", "Anna", "3a"}), ab(0, {"Huber", "Ben", "3a"}), ab(0, {"Roth", "Cem", "3a"})},
         2,
         0,
         {"Nachname", "Vorname", "Klasse", "Geburtstag", "Strasse", "PLZ", "Ort", "Telefon"},
         {{0, "Nachname"}, {1, "Vorname"}, {3, "Klasse"}},
         "Maier|Anna|3a|1 / Huber|Ben|3a|1 / Roth|Cem|3a|1"},
        {"a header from C4 parted from its rows, a stray cell in IV65536",
         abgesetzt,
         6,
         4,
         {"Name", "Vorname", "Klasse", "F256"},
         {{0, "Name"}, {1, "Vorname"}, {3, "Klasse"}},
         "Maier|Anna|2b|1 / Huber|Ben|3a|1 / Roth|Cem|1c|1"},
        {"a title of two cells right over a header of three",
         {ab(0, {"Schülerliste", "2026/27"}), ab(0, {"Nachname", "Vorname", "Klasse"}), ab(0, {"Maier", "Anna", "2b"}),
          ab(0, {"Huber", "Ben", "3a"})},
         1,
         2,
         {"Nachname", "Vorname", "Klasse"},
         {{0, "Nachname"}, {1, "Vorname"}, {3, "Klasse"}},
         "Maier|Anna|2b|1 / Huber|Ben|3a|1"},
    };
    const QString pfad = root.file(QStringLiteral("liste.xls"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        schueler("Alt");
        ASSERT_TRUE(xlstest::schreiben(pfad, f.zeilen));
        boxen.clear();
        menue(pfad);
        ASSERT_TRUE(gezeigt()) << letzterText().toStdString();
        EXPECT_EQ(kopfzeile() ? kopfzeile()->value() : 0, f.geraten);
        EXPECT_EQ(fetteZeilen(), QStringList{QString::number(f.geraten)});
        if (f.setzen > 0) {
            ASSERT_NE(kopfzeile(), nullptr);
            kopfzeile()->setValue(f.setzen);
            EXPECT_TRUE(boxen.shown().empty()) << letzterText().toStdString();
            EXPECT_EQ(kopfzeile()->value(), f.setzen);
            EXPECT_EQ(fetteZeilen(), QStringList{QString::number(f.setzen)});
        }
        for (const int liste : {0, 309})
            EXPECT_EQ(angeboten(liste).join(" | ").toStdString(), f.angeboten.join(" | ").toStdString());
        for (const auto& [liste, name] : f.zuordnung) zuordnen(liste, name);
        ok(true);
        EXPECT_TRUE(letzterText().startsWith(QStringLiteral("Die Daten wurden übergeben!")))
            << letzterText().toStdString();
        EXPECT_EQ(imRegister().toStdString(), f.schueler.toStdString());
    }
}

// A header row beyond the sheet's rows, an empty one (also one of blanks only) and one without data
// below is refused with its message; the header row, the lists and the preview stay. The arrow steps
// go over the empty row.
TEST_F(Kopfzeilenwahl, EineKopfzeileOhneNamenOderJenseitsDerTabelleWirdAbgelehnt) {
    const QString pfad = root.file(QStringLiteral("liste.xls"));
    ASSERT_TRUE(xlstest::schreiben(pfad, {ab(0, {"Schülerliste", "2026/27"}),
                                          {},
                                          ab(0, {"Nachname", "Vorname"}),
                                          ab(0, {"Maier", "Anna"}),
                                          ab(0, {"Huber", "Ben"}),
                                          ab(0, {"  ", ""})}));
    menue(pfad);
    ASSERT_TRUE(gezeigt()) << letzterText().toStdString();
    ASSERT_NE(kopfzeile(), nullptr);
    ASSERT_EQ(kopfzeile()->value(), 3);
    zuordnen(0, "Nachname");
    fenster()->cmbDatenExcel.at(105)->setEditText("Telefon");
    const QStringList vorher = listen();
    const QString bleibt = QStringLiteral("\r\n\r\nDie Kopfzeile bleibt die Zeile 3.");
    const QString jenseits =
        QStringLiteral("Die Excel-Tabelle hat nur 6 Zeilen. Bitte wählen Sie als Kopfzeile eine der Zeilen 1 bis 6.");
    const std::vector<std::pair<int, QString>> faelle = {
        {7, jenseits},
        {40000, jenseits},
        {2,
         "Die Zeile 2 der Excel-Tabelle ist leer. Bitte wählen Sie als Kopfzeile die Zeile mit den Namen der "
         "Spalten."},
        {6,
         "Die Zeile 6 der Excel-Tabelle ist leer. Bitte wählen Sie als Kopfzeile die Zeile mit den Namen der "
         "Spalten."},
        {5,
         "Unter der Zeile 5 der Excel-Tabelle stehen keine Daten. Bitte wählen Sie als Kopfzeile die Zeile mit "
         "den Namen der Spalten über den Schülerdaten."},
    };
    for (const auto& [zeile, meldung] : faelle) {
        SCOPED_TRACE(zeile);
        boxen.clear();
        kopfzeile()->setValue(zeile);
        ASSERT_EQ(boxen.shown().size(), 1u);
        EXPECT_EQ(boxen.shown()[0].text.toStdString(), (meldung + bleibt).toStdString());
        EXPECT_EQ(kopfzeile()->value(), 3);
        EXPECT_EQ(listen(), vorher);
        EXPECT_EQ(angeboten(0), (QStringList{"Nachname", "Vorname"}));
        EXPECT_EQ(fetteZeilen(), QStringList{"3"});
    }

    // Typed, the number counts once it is whole: "40000" and Enter give one message, no row 4 on the way.
    boxen.clear();
    kopfzeile()->setFocus();
    kopfzeile()->selectAll();
    QTest::keyClicks(kopfzeile(), "40000");
    QTest::keyClick(kopfzeile(), Qt::Key_Return);
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(boxen.shown()[0].text, jenseits + bleibt);
    EXPECT_EQ(kopfzeile()->value(), 3);
    EXPECT_EQ(listen(), vorher);

    // Up from row 3 is the title in row 1, down again the header: no message on the way.
    boxen.clear();
    kopfzeile()->stepBy(-1);
    EXPECT_EQ(kopfzeile()->value(), 1);
    EXPECT_EQ(listen().at(0), QStringLiteral("Schülerliste"));
    kopfzeile()->stepBy(1);
    EXPECT_EQ(kopfzeile()->value(), 3);
    EXPECT_EQ(listen(), vorher);
    EXPECT_TRUE(boxen.shown().empty()) << letzterText().toStdString();

    zuordnen(105, kAuswaehlen);
    zuordnen(1, "Vorname");
    ok(true);
    EXPECT_TRUE(letzterText().startsWith(QStringLiteral("Die Daten wurden übergeben!"))) << letzterText().toStdString();
    EXPECT_EQ(imRegister(), QStringLiteral("Maier|Anna||1 / Huber|Ben||1"));
}

// The title over the header is taken for the header here. Choosing the header row keeps each list on
// its column under the new name, and a typed text as typed; a list whose column the new header does
// not offer is reset only after a Yes, and No leaves everything as it was.
TEST_F(Kopfzeilenwahl, DieZuordnungBleibtOderWirdNurNachFrageAufgehoben) {
    const QString pfad = root.file(QStringLiteral("liste.xls"));
    ASSERT_TRUE(xlstest::schreiben(pfad, {ab(0, {"Schülerliste", nullptr, nullptr, nullptr, "Stand 1.9."}),
                                          ab(0, {"Nachname", "Vorname", "Klasse"}), ab(0, {"Maier", "Anna", "2b"}),
                                          ab(0, {"Huber", "Ben", "3a"})}));
    menue(pfad);
    ASSERT_TRUE(gezeigt()) << letzterText().toStdString();
    ASSERT_NE(kopfzeile(), nullptr);
    ASSERT_EQ(kopfzeile()->value(), 1);
    ASSERT_EQ(angeboten(0), (QStringList{"Schülerliste", "F2", "F3", "Stand 1.9."}));
    zuordnen(0, "Schülerliste");
    zuordnen(1, "F2");
    zuordnen(2, "Stand 1.9.");
    zuordnen(3, "F3");
    fenster()->cmbDatenExcel.at(105)->setEditText("Telefon");
    const QStringList vorher = listen();

    boxen.clear();
    boxen.answer(plat::mb::No);
    kopfzeile()->setValue(2);
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(boxen.shown()[0].text,
              QStringLiteral("Mit der Zeile 2 als Kopfzeile gibt es die Excel-Spalten nicht mehr, die diesen Feldern "
                             "zugeordnet sind:\r\nSCHÜLER/IN, Geb. Datum: Stand 1.9.\r\n\r\nWollen Sie die Kopfzeile "
                             "trotzdem ändern? Diese Zuordnungen werden dann aufgehoben."));
    EXPECT_EQ(boxen.shown()[0].style, 36);
    EXPECT_EQ(kopfzeile()->value(), 1);
    EXPECT_EQ(listen(), vorher);
    EXPECT_EQ(angeboten(0), (QStringList{"Schülerliste", "F2", "F3", "Stand 1.9."}));
    EXPECT_EQ(fetteZeilen(), QStringList{"1"});

    boxen.clear();
    boxen.answer(plat::mb::Yes);
    kopfzeile()->setValue(2);
    EXPECT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(kopfzeile()->value(), 2);
    EXPECT_EQ(listen(), (QStringList{"Nachname", "Vorname", kAuswaehlen, "Klasse", "Telefon"}));
    EXPECT_EQ(angeboten(0), (QStringList{"Nachname", "Vorname", "Klasse"}));
    EXPECT_EQ(fetteZeilen(), QStringList{"2"});

    // The typed text names no column: O K names it, asks nothing and writes nothing.
    boxen.clear();
    ok(true);
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(boxen.shown()[0].text.toStdString(),
              "Diese Liste nennt keine Spalte der Excel-Tabelle:\r\n- KONTAKT 1, Telefon privat: „Telefon“\r\n\r\n"
              "Bitte wählen Sie in jeder Liste eine Spalte aus oder „Auswählen“, wenn das Feld nicht übernommen werden "
              "soll. Es wurde nichts übernommen.");
    EXPECT_EQ(imRegister(), QString());
    EXPECT_TRUE(fenster()->isVisible());
    EXPECT_EQ(listen(), (QStringList{"Nachname", "Vorname", kAuswaehlen, "Klasse", "Telefon"}));

    zuordnen(105, kAuswaehlen);
    ok(true);
    EXPECT_EQ(letzterText(), QStringLiteral("Die Daten wurden übergeben!"));
    EXPECT_EQ(imRegister(), QStringLiteral("Maier|Anna|2b|1 / Huber|Ben|3a|1"));
}

// The preview: the sheet's rows with their numbers and column letters, every cell as plain text, the
// header row bold and the title above it grey, read-only; the window fits a 1366 x 768 screen and
// shows its captions whole.
TEST_F(Kopfzeilenwahl, DieVorschauZeigtDieKopfzeileUndPasstAufDenBildschirm) {
    const QString pfad = root.file(QStringLiteral("liste.xls"));
    ASSERT_TRUE(xlstest::schreiben(pfad, {{},
                                          ab(2, {"<b>Schülerliste</b>"}),
                                          ab(2, {"Nachname", "Vorname", "Geburtstag"}),
                                          {Zelle{}, Zelle{}, t("Maier"), t("Anna"), QDate(2019, 3, 4)},
                                          ab(2, {"Huber", "Ben & Co"})}));
    menue(pfad);
    ASSERT_TRUE(gezeigt()) << letzterText().toStdString();
    QTableWidget* v = vorschau();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->rowCount(), 5);
    ASSERT_EQ(v->columnCount(), 3);
    QStringList nummern, buchstaben, zellen;
    for (int r = 0; r < v->rowCount(); ++r) nummern << v->verticalHeaderItem(r)->text();
    for (int c = 0; c < v->columnCount(); ++c) buchstaben << v->horizontalHeaderItem(c)->text();
    for (int r = 0; r < v->rowCount(); ++r)
        for (int c = 0; c < v->columnCount(); ++c) zellen << v->item(r, c)->text();
    EXPECT_EQ(nummern, (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(buchstaben, (QStringList{"C", "D", "E"}));
    EXPECT_EQ(zellen.join("|").toStdString(),
              "|||<b>Schülerliste</b>|||Nachname|Vorname|Geburtstag|Maier|Anna|04.03.2019|Huber|Ben & Co|");
    EXPECT_EQ(fetteZeilen(), QStringList{"3"});
    EXPECT_NE(v->item(1, 0)->foreground().color(), v->item(3, 0)->foreground().color());
    EXPECT_FALSE(v->item(1, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(v->editTriggers(), QAbstractItemView::NoEditTriggers);

    kopfzeile()->setValue(2);
    EXPECT_EQ(fetteZeilen(), QStringList{"2"});
    EXPECT_EQ(angeboten(0), (QStringList{"<b>Schülerliste</b>", "F4", "F5"}));

    QCoreApplication::processEvents();
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(fenster()->frameGeometry()));
    for (QLabel* l : fenster()->findChildren<QLabel*>())
        EXPECT_LE(l->sizeHint().width(), l->width()) << l->objectName().toStdString();
}

// A workbook changed on disk after the choice is shown again at O K under the header row the user chose, and
// nothing is taken; the next O K takes it. When that row is empty now, the header row is the guessed one, and the
// message names it; the lists keep the columns of their titles.
TEST_F(Kopfzeilenwahl, DieGewaehlteKopfzeileGiltAuchFuerDieGeaenderteMappe) {
    const QString pfad = root.file(QStringLiteral("liste.xls"));
    const Zeile titel = ab(0, {"Schülerliste", "2026/27"});
    const Zeile kopf = ab(0, {"Nachname", "Vorname", "Klasse"});
    ASSERT_TRUE(xlstest::schreiben(pfad, {titel, kopf, ab(0, {"Maier", "Anna", "2b"})}));
    const auto waehlen = [&] {
        menue(pfad);
        ASSERT_TRUE(gezeigt()) << letzterText().toStdString();
        ASSERT_NE(kopfzeile(), nullptr);
        kopfzeile()->setValue(2);
        zuordnen(0, "Nachname");
        zuordnen(1, "Vorname");
        zuordnen(3, "Klasse");
    };
    const QString geaendert = QStringLiteral(
        "Die Excel-Datei 'liste.xls' wurde geändert, seit ihre Spalten angezeigt wurden. Es wurde nichts "
        "übernommen. Das Fenster zeigt die Datei jetzt so, wie sie ist.");
    const QString erneut = QStringLiteral("\r\n\r\nBitte prüfen Sie die Zuordnungen und klicken Sie erneut auf „O K“.");
    ASSERT_NO_FATAL_FAILURE(waehlen());
    ASSERT_TRUE(xlstest::schreiben(pfad, {titel, kopf, ab(0, {"Maier", "Anna", "2b"}), ab(0, {"Huber", "Ben", "3a"})}));
    boxen.clear();
    ok(false);
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(letzterText(), geaendert + erneut);
    EXPECT_EQ(imRegister(), QString());
    EXPECT_EQ(vorschau()->rowCount(), 4);
    EXPECT_EQ(kopfzeile()->value(), 2);
    ok(false);
    EXPECT_EQ(letzterText(), QStringLiteral("Die Daten wurden übergeben!"));
    EXPECT_EQ(imRegister(), QStringLiteral("Maier|Anna|2b|1 / Huber|Ben|3a|1"));

    ASSERT_NO_FATAL_FAILURE(waehlen());
    ASSERT_TRUE(xlstest::schreiben(pfad, {titel, {}, kopf, ab(0, {"Roth", "Cem", "1c"})}));
    const QStringList vorher = abbild();
    boxen.clear();
    ok(false);
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(boxen.shown()[0].text,
              geaendert +
                  QStringLiteral("\r\n\r\nIn der Zeile 2, der bisherigen Kopfzeile, stehen nicht mehr die "
                                 "Spaltennamen von vorher. Die Kopfzeile ist jetzt die Zeile 3; ihre Einträge gelten "
                                 "jetzt als Spaltennamen und werden nicht übernommen.") +
                  erneut);
    EXPECT_EQ(abbild(), vorher);
    EXPECT_TRUE(fenster()->isVisible());
    ASSERT_NE(vorschau(), nullptr);
    EXPECT_EQ(vorschau()->item(2, 0)->text(), QStringLiteral("Nachname"));
    EXPECT_EQ(kopfzeile()->value(), 3);
    EXPECT_EQ(fetteZeilen(), QStringList{"3"});
    EXPECT_EQ(listen(), (QStringList{"Nachname", "Vorname", kAuswaehlen, "Klasse", kAuswaehlen}));

    ok(false);
    EXPECT_EQ(letzterText(), QStringLiteral("Die Daten wurden übergeben!"));
    EXPECT_EQ(imRegister(), QStringLiteral("Maier|Anna|2b|1 / Huber|Ben|3a|1 / Roth|Cem|1c|1"));
}

// Each entry of a list names one column, and no two read alike as a typed text is matched (letter case and the
// blanks around aside), whatever the titles: a title repeated, a title that looks like a made name ("Ort (9)" beside
// a second "Ort" in column I, "F4" beside an untitled column D), a title in another letter case or with blanks
// around it, "Auswählen". The
// import reads the column of the entry chosen, also of one typed in another letter case.
TEST_F(Kopfzeilenwahl, JederEintragNenntEineSpalteUndDerImportLiestSie) {
    const std::vector<const char*> titel = {"Name",      "Klasse", "F4", nullptr, "Auswählen", "Auswählen (5)",
                                            "Ort",       "Ort (9)", "Ort", "ORT ", "ort (10)"};
    Zeile kopf, werte;
    for (size_t c = 0; c < titel.size(); ++c) {
        kopf.push_back(titel[c] ? Zelle{t(titel[c])} : Zelle{});
        werte.push_back(plat::xlsCellName(0, static_cast<int>(c)).chopped(1));  // each column's letter
    }
    const QString pfad = root.file(QStringLiteral("liste.xls"));
    ASSERT_TRUE(xlstest::schreiben(pfad, {kopf, werte}));
    menue(pfad);
    ASSERT_TRUE(gezeigt()) << letzterText().toStdString();
    const QStringList erwartet = {"Name",
                                  "Klasse",
                                  "F4",
                                  "F4 (Spalte D)",
                                  "Auswählen (5) (Spalte E)",
                                  "Auswählen (5)",
                                  "Ort",
                                  "Ort (9)",
                                  "Ort (9) (Spalte I)",
                                  "ORT (10) (Spalte J)",
                                  "ort (10)"};
    EXPECT_EQ(angeboten(0).join(" | ").toStdString(), erwartet.join(" | ").toStdString());
    QSet<QString> schluessel = {kAuswaehlen.toCaseFolded()};
    for (const QString& n : angeboten(0)) schluessel.insert(n.trimmed().toCaseFolded());
    EXPECT_EQ(schluessel.size(), erwartet.size() + 1);

    // Each entry from column C on into a list of its own, "Ort (9)" typed in small letters.
    const int listen[] = {100, 101, 102, 103, 104, 105, 106, 107, 108};
    for (int i = 0; i < 9; ++i) zuordnen(listen[i], erwartet.at(i + 2));
    fenster()->cmbDatenExcel.at(105)->setEditText(QStringLiteral(" ort (9)"));
    zuordnen(0, "Name");
    zuordnen(1, "Klasse");  // the table has no first names: any column with a value in every row will do
    ok(false);
    ASSERT_EQ(letzterText().left(27), QStringLiteral("Die Daten wurden übergeben!")) << letzterText().toStdString();
    EXPECT_EQ(testenv::rows(db,
                            "SELECT GV_Name1, GV_Vorname1, Strasse1, PLZ1, Ort1, Tel_privat1, Mobil1, Tel_Dienst1, "
                            "E_Mail1 FROM Stammdaten"),
              QStringList{"C|D|E|F|G|H|I|J|K"});
}

// A title typed into a list and left with Tab picks the entry it names, letter case and the blanks around aside,
// whatever entries before it begin with it: a title that begins an earlier one ("Ort" after "Ortsteil"), a title
// that an earlier column's made name begins with ("F6" after the untitled column F, "Ort (3)" after the second
// "Ort" in column C). The list shows that entry, and the import reads its column.
TEST_F(Kopfzeilenwahl, EinGetippterTitelNenntSeineEigeneSpalte) {
    const std::vector<const char*> ortsteil = {"Nachname", "Vorname",  "Geburtsdatum", "Klasse",
                                               "PLZ",      "Ortsteil", "Ort"};
    const struct Fall {
        const char* was;
        std::vector<const char*> titel;
        const char* getippt;
        const char* eintrag;  // the entry the list shows afterwards
        const char* spalte;   // the column the import reads
    } faelle[] = {
        {"a title that begins an earlier one", ortsteil, "Ort", "Ort", "G"},
        {"letter case and blanks", ortsteil, " oRT ", "Ort", "G"},
        {"the longer title in capitals", ortsteil, "ORTSTEIL", "Ortsteil", "F"},
        {"a title the made name of an untitled column begins with",
         {"Nachname", "Vorname", "Geburtsdatum", "Klasse", "PLZ", nullptr, "F6"},
         "F6",
         "F6",
         "G"},
        {"a title the made name of a repeated title begins with",
         {"Nachname", "Ort", "Ort", "Ort (3)", "Vorname"},
         "Ort (3)",
         "Ort (3)",
         "D"},
    };
    const QString pfad = root.file(QStringLiteral("liste.xls"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        db.execute("DELETE FROM Stammdaten");
        Zeile werte;  // each column's letter
        for (size_t c = 0; c < f.titel.size(); ++c)
            werte.push_back(plat::xlsCellName(0, static_cast<int>(c)).chopped(1));
        ASSERT_TRUE(xlstest::schreiben(pfad, {ab(0, f.titel), werte}));
        menue(pfad);
        ASSERT_TRUE(gezeigt()) << letzterText().toStdString();
        zuordnen(0, "Nachname");
        zuordnen(1, "Vorname");
        QComboBox* ort = fenster()->cmbDatenExcel.at(104);
        ASSERT_NO_FATAL_FAILURE(tippen(ort, t(f.getippt)));
        EXPECT_EQ(ort->currentText().toStdString(), f.eintrag);
        boxen.clear();
        ok(false);
        ASSERT_EQ(letzterText().left(27), QStringLiteral("Die Daten wurden übergeben!")) << letzterText().toStdString();
        EXPECT_EQ(testenv::rows(db, "SELECT Ort1 FROM Stammdaten"), QStringList{t(f.spalte)});
    }
}

// A title line put above the table on disk after the choice: O K takes nothing, finds the header row as when the
// file is opened (row 2) and says so; every list keeps its column, a text typed that named no column stays as typed
// and is not named among the lists that lost their choice. O K then refuses that text before it asks anything, and
// takes the pupils once it is cleared. Saved with its header row only, the sheet is refused by O K before the
// question, and nothing is written.
TEST_F(Kopfzeilenwahl, EineTitelzeileUeberDerTabelleMachtDieZeileDarunterZurKopfzeile) {
    const QString pfad = root.file(QStringLiteral("liste.xls"));
    const Zeile kopf = ab(0, {"Nachname", "Vorname", "Klasse", "PLZ", "Ort"});
    const std::vector<Zeile> daten = {ab(0, {"Adler", "Anna", "1a", "01067", "Dresden"}),
                                      ab(0, {"Berg", "Ben", "2b", "01069", "Pirna"})};
    std::vector<Zeile> zeilen = {kopf};
    zeilen.insert(zeilen.end(), daten.begin(), daten.end());
    ASSERT_TRUE(xlstest::schreiben(pfad, zeilen));
    menue(pfad);
    ASSERT_TRUE(gezeigt()) << letzterText().toStdString();
    ASSERT_EQ(kopfzeile()->value(), 1);
    for (const auto& [liste, name] : std::vector<std::pair<int, QString>>{
             {0, "Nachname"}, {1, "Vorname"}, {3, "Klasse"}, {103, "PLZ"}, {104, "Ort"}})
        zuordnen(liste, name);
    QComboBox* ort2 = fenster()->cmbDatenExcel.at(204);
    ASSERT_NO_FATAL_FAILURE(tippen(ort2, QStringLiteral("Wohnort")));

    zeilen.insert(zeilen.begin(), ab(0, {"Schülerliste 2026/27"}));
    ASSERT_TRUE(xlstest::schreiben(pfad, zeilen));
    const QStringList vorher = abbild();
    boxen.clear();
    ok(false);
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(letzterText().toStdString(),
              "Die Excel-Datei 'liste.xls' wurde geändert, seit ihre Spalten angezeigt wurden. Es wurde nichts "
              "übernommen. Das Fenster zeigt die Datei jetzt so, wie sie ist.\r\n\r\nIn der Zeile 1, der bisherigen "
              "Kopfzeile, stehen nicht mehr die Spaltennamen von vorher. Die Kopfzeile ist jetzt die Zeile 2; ihre "
              "Einträge gelten jetzt als Spaltennamen und werden nicht übernommen.\r\n\r\n"
              "Bitte prüfen Sie die Zuordnungen und klicken Sie erneut auf „O K“.");
    EXPECT_EQ(abbild(), vorher);
    EXPECT_EQ(kopfzeile()->value(), 2);
    EXPECT_EQ(fetteZeilen(), QStringList{"2"});
    QStringList texte;
    for (const int i : {0, 1, 3, 103, 104, 204}) texte << fenster()->cmbDatenExcel.at(i)->currentText();
    EXPECT_EQ(texte, (QStringList{"Nachname", "Vorname", "Klasse", "PLZ", "Ort", "Wohnort"}));

    boxen.clear();
    ok(false);
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_TRUE(letzterText().startsWith(
        QStringLiteral("Diese Liste nennt keine Spalte der Excel-Tabelle:\r\n- KONTAKT 2, Ort: „Wohnort“")))
        << letzterText().toStdString();
    zuordnen(204, kAuswaehlen);
    ok(false);
    EXPECT_EQ(letzterText(), QStringLiteral("Die Daten wurden übergeben!"));
    EXPECT_EQ(imRegister(), QStringLiteral("Adler|Anna|1a|1 / Berg|Ben|2b|1"));
    EXPECT_EQ(testenv::rows(db, "SELECT PLZ1 || ' ' || Ort1 FROM Stammdaten ORDER BY ID"),
              (QStringList{"01067 Dresden", "01069 Pirna"}));

    // Saved with its header row only: the first O K shows it and names what the office has to correct, the next
    // refuses it before asking anything.
    menue(pfad);
    ASSERT_TRUE(gezeigt()) << letzterText().toStdString();
    zuordnen(0, "Nachname");
    ASSERT_TRUE(xlstest::schreiben(pfad, {kopf}));
    const QStringList danach = abbild();
    boxen.clear();
    ok(true);
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(letzterText().toStdString(),
              "Die Excel-Datei 'liste.xls' wurde geändert, seit ihre Spalten angezeigt wurden. Es wurde nichts "
              "übernommen. Das Fenster zeigt die Datei jetzt so, wie sie ist.\r\n\r\nDie erste Tabelle der "
              "Excel-Datei 'liste.xls' enthält nur eine Kopfzeile und keine Daten.\r\n\r\nDiese Liste steht deshalb "
              "wieder auf „Auswählen“:\r\n- SCHÜLER/IN, SCH-Nachname: „Nachname“\r\n\r\nBitte berichtigen Sie die "
              "Excel-Datei und klicken Sie dann erneut auf "
              "„O K“.");
    boxen.clear();
    ok(true);
    EXPECT_EQ(boxen.texts(), std::vector<QString>{QStringLiteral(
                                 "Die erste Tabelle der Excel-Datei 'liste.xls' enthält nur eine Kopfzeile und keine "
                                 "Daten. Es wurde nichts übernommen.")});
    EXPECT_EQ(abbild(), danach);
    EXPECT_TRUE(gezeigt());
}

namespace {

// A workbook of seven columns, two titled "Ort" and two untitled (a mobile and a work number), and how the office
// changes it on disk after mapping it.
struct Aenderung {
    const char* was;
    std::vector<Zeile> zeilen;
    QStringList angeboten;  // the entries of the changed file
    QStringList listen;     // lists 0, 1, 3, 104, 204, 106, 107 after the first O K
    QString verloren;       // the lines of the message naming the lists that lost their choice
    std::vector<std::pair<int, QString>> neu;  // what the office chooses then
    bool waehrendDerFrage = false;             // saved while O K's question waits
};

}  // namespace

// The workbook changed on disk between the choice and O K: a column deleted, one renamed, an untitled column
// inserted (while O K's question waits). O K takes nothing, shows the file as it is now (lists, header row, preview),
// keeps only the choices of a title one column alone bears, sets the others (the untitled columns and the repeated
// "Ort") back to "Auswählen" and names them in one message; the office chooses again, and the next O K takes the
// right columns.
TEST_F(Kopfzeilenwahl, EineAufDerPlatteGeaenderteMappeLiestKeineAndereSpalte) {
    const auto mappe = [](const std::vector<const char*>& kopf, const std::vector<const char*>& werte) {
        return std::vector<Zeile>{ab(0, kopf), ab(0, werte)};
    };
    const std::vector<Zeile> vorher = mappe({"Name", "Vorname", "Klasse", "Bemerkung", "Ort", "Ort", nullptr, nullptr},
                                            {"Adler", "Anna", "1a", "neu", "Wien", "Graz", "0664", "0150"});
    const QString kopfzeile1 = "Name|Vorname|Klasse|Bemerkung|Ort|Ort||";
    // Every change sets back the two untitled columns and the two of the title "Ort".
    const QString verloren = QStringLiteral(
        "Diese Listen nannten Spalten ohne Spaltennamen. Eine solche Spalte kann das Programm nach einer Änderung der "
        "Datei nicht sicher wiedererkennen; die Listen stehen wieder auf „Auswählen“:\r\n- KONTAKT 1, Mobil: „F7“"
        "\r\n- KONTAKT 1, Telefon dienst.: „F8“\r\n\r\nDiese Listen nannten Spalten, deren Spaltennamen jeweils auch "
        "eine andere Spalte trug. Eine solche Spalte kann das Programm nach einer Änderung der Datei nicht sicher "
        "wiedererkennen; die Listen stehen wieder auf „Auswählen“:\r\n- KONTAKT 1, Ort: „Ort“\r\n- KONTAKT 2, Ort: "
        "„Ort (6)“");
    const QStringList listen = {"Name", "Vorname", "Klasse", kAuswaehlen, kAuswaehlen, kAuswaehlen, kAuswaehlen};
    const std::vector<Aenderung> faelle = {
        {"the column Bemerkung deleted",
         mappe({"Name", "Vorname", "Klasse", "Ort", "Ort", nullptr, nullptr},
               {"Adler", "Anna", "1a", "Wien", "Graz", "0664", "0150"}),
         {"Name", "Vorname", "Klasse", "Ort", "Ort (5)", "F6", "F7"},
         listen,
         verloren,
         {{104, "Ort"}, {204, "Ort (5)"}, {106, "F6"}, {107, "F7"}}},
        {"the first Ort renamed",
         mappe({"Name", "Vorname", "Klasse", "Bemerkung", "Wohnort", "Ort", nullptr, nullptr},
               {"Adler", "Anna", "1a", "neu", "Wien", "Graz", "0664", "0150"}),
         {"Name", "Vorname", "Klasse", "Bemerkung", "Wohnort", "Ort", "F7", "F8"},
         listen,
         verloren,
         {{104, "Wohnort"}, {204, "Ort"}, {106, "F7"}, {107, "F8"}}},
        {"an untitled column inserted before the numbers",
         mappe({"Name", "Vorname", "Klasse", "Bemerkung", "Ort", "Ort", nullptr, nullptr, nullptr},
               {"Adler", "Anna", "1a", "neu", "Wien", "Graz", "x", "0664", "0150"}),
         {"Name", "Vorname", "Klasse", "Bemerkung", "Ort", "Ort (6)", "F7", "F8", "F9"},
         listen,
         verloren,
         {{104, "Ort"}, {204, "Ort (6)"}, {106, "F8"}, {107, "F9"}},
         true},
    };
    const QString pfad = root.file(QStringLiteral("liste.xls"));
    const auto listentexte = [this] {
        QStringList l;
        for (const int i : {0, 1, 3, 104, 204, 106, 107}) l << fenster()->cmbDatenExcel.at(i)->currentText();
        return l;
    };
    const auto kopfzeileDerVorschau = [this] {
        QStringList z;
        for (int c = 0; c < vorschau()->columnCount(); ++c) z << vorschau()->item(0, c)->text();
        return z.join('|');
    };
    for (const Aenderung& f : faelle) {
        SCOPED_TRACE(f.was);
        db.execute("DELETE FROM Stammdaten");
        ASSERT_TRUE(xlstest::schreiben(pfad, vorher));
        menue(pfad);
        ASSERT_TRUE(gezeigt()) << letzterText().toStdString();
        EXPECT_EQ(kopfzeileDerVorschau(), kopfzeile1);
        for (const auto& [liste, name] : std::vector<std::pair<int, QString>>{
                 {0, "Name"}, {1, "Vorname"}, {3, "Klasse"}, {104, "Ort"}, {204, "Ort (6)"}, {106, "F7"}, {107, "F8"}})
            zuordnen(liste, name);

        boxen.clear();
        if (f.waehrendDerFrage) {
            boxen.onShow = [&, geschrieben = false](const plat::ShownBox&) mutable {
                if (!std::exchange(geschrieben, true)) {
                    EXPECT_TRUE(xlstest::schreiben(pfad, f.zeilen));
                }
            };
        } else {
            ASSERT_TRUE(xlstest::schreiben(pfad, f.zeilen));
        }
        ok(false);
        boxen.onShow = nullptr;
        ASSERT_EQ(boxen.shown().size(), f.waehrendDerFrage ? 2u : 1u);
        EXPECT_EQ(boxen.shown().back().text.toStdString(),
                  ("Die Excel-Datei 'liste.xls' wurde geändert, seit ihre Spalten angezeigt wurden. Es wurde nichts "
                   "übernommen. Das Fenster zeigt die Datei jetzt so, wie sie ist.\r\n\r\n" +
                   f.verloren + "\r\n\r\nBitte prüfen Sie die Zuordnungen und klicken Sie erneut auf „O K“.")
                      .toStdString());
        EXPECT_EQ(imRegister(), QString());
        EXPECT_EQ(angeboten(0).join(" | ").toStdString(), f.angeboten.join(" | ").toStdString());
        EXPECT_EQ(angeboten(309), f.angeboten);
        EXPECT_EQ(listentexte().join(" | ").toStdString(), f.listen.join(" | ").toStdString());
        EXPECT_EQ(kopfzeile()->value(), 1);
        EXPECT_EQ(fetteZeilen(), QStringList{"1"});
        QStringList kopfJetzt;
        for (const Zelle& z : f.zeilen.front()) kopfJetzt << (std::holds_alternative<QString>(z) ? std::get<QString>(z) : QString());
        EXPECT_EQ(kopfzeileDerVorschau(), kopfJetzt.join('|'));

        for (const auto& [liste, name] : f.neu) zuordnen(liste, name);
        boxen.clear();
        ok(false);
        EXPECT_EQ(letzterText(), QStringLiteral("Die Daten wurden übergeben!"));
        EXPECT_EQ(testenv::rows(db, "SELECT SCH_Name, SCH_Vorname, Klasse, Ort1, Ort2, Mobil1, Tel_Dienst1 FROM "
                                    "Stammdaten"),
                  QStringList{"Adler|Anna|1a|Wien|Graz|0664|0150"});
    }
}

namespace {

const QString kGeaendert = QStringLiteral(
    "Die Excel-Datei 'liste.xls' wurde geändert, seit ihre Spalten angezeigt wurden. Es wurde nichts übernommen. Das "
    "Fenster zeigt die Datei jetzt so, wie sie ist.");
const QString kErneut = QStringLiteral("\r\n\r\nBitte prüfen Sie die Zuordnungen und klicken Sie erneut auf „O K“.");

// A header over the five pupils with their class, postcode and two towns.
std::vector<Zeile> fuenfSchueler(const std::vector<const char*>& kopf) {
    std::vector<Zeile> zeilen = {ab(0, kopf)};
    for (const exceltest::Kind& k : exceltest::kFuenfKinder)
        zeilen.push_back(ab(0, {k.nachname, k.vorname, k.klasse, k.plz, k.ort1, k.ort2}));
    return zeilen;
}

}  // namespace

// Saved anew with the titles in other letters and with blanks around them, every column in its place with its cells:
// O K takes nothing once; each list of a title one column alone carries keeps its column under the name the file gives
// it now. The two columns of the repeated title "Ort" are no more told apart by their place than after any change:
// their lists are set back and named. The office chooses them again, and the next O K takes the five pupils.
TEST_F(Kopfzeilenwahl, TitelInAnderenBuchstabenNennenDieselbeSpalte) {
    const QString pfad = root.file(QStringLiteral("liste.xls"));
    ASSERT_TRUE(xlstest::schreiben(pfad, fuenfSchueler({"Nachname", "Vorname", "Klasse", "PLZ", "Ort", "Ort"})));
    menue(pfad);
    ASSERT_TRUE(gezeigt()) << letzterText().toStdString();
    const int listen[] = {0, 1, 3, 103, 104, 204};
    const QStringList vorher = {"Nachname", "Vorname", "Klasse", "PLZ", "Ort", "Ort (6)"};
    for (int i = 0; i < 6; ++i) zuordnen(listen[i], vorher.at(i));

    ASSERT_TRUE(xlstest::schreiben(pfad, fuenfSchueler({"NACHNAME", "vorname", "Klasse", " plz ", "ORT", "ort "})));
    boxen.clear();
    ok(false);
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(letzterText().toStdString(),
              (kGeaendert +
               "\r\n\r\nDiese Listen nannten Spalten, deren Spaltennamen jeweils auch eine andere Spalte trug. Eine "
               "solche Spalte kann das Programm nach einer Änderung der Datei nicht sicher wiedererkennen; die Listen "
               "stehen wieder auf „Auswählen“:\r\n- KONTAKT 1, Ort: „Ort“\r\n- KONTAKT 2, Ort: „Ort (6)“" +
               kErneut)
                  .toStdString());
    EXPECT_EQ(imRegister(), QString());
    QStringList texte;
    for (const int i : listen) texte << fenster()->cmbDatenExcel.at(i)->currentText();
    EXPECT_EQ(texte.join(" | ").toStdString(), "NACHNAME | vorname | Klasse | plz | Auswählen | Auswählen");
    EXPECT_EQ(kopfzeile()->value(), 1);

    zuordnen(104, "ORT");
    zuordnen(204, "ort (6)");
    boxen.clear();
    ok(false);
    EXPECT_EQ(letzterText(), QStringLiteral("Die Daten wurden übergeben!"));
    EXPECT_EQ(testenv::rows(db, "SELECT SCH_Name, SCH_Vorname, Klasse, PLZ1, Ort1, Ort2 FROM Stammdaten ORDER BY ID")
                  .join(" / ")
                  .toStdString(),
              "Adler|Anna|1a|01067|Dresden|Pirna / Berg|Ben|2b|01069|Pirna|Meißen / Celik|Cem|3c|01097|Radebeul|"
              "Dresden / Dorn|Dana|4a|01099|Meißen|Riesa / Engel|Emil|1b|01109|Riesa|Radebeul");
}

// No row of the changed sheet is the one that holds every title of before, and the header is guessed as when the
// file is opened: row 1, which holds none of the titles. The header row deleted on disk leaves the first pupil's row
// there; every title in more than one row (a wide title line put above the table, the header repeated over a second
// block of pupils) does not tell the header, and the title line is the guess. The message says that row 1 no longer
// holds the titles and stays the header with what it holds now, and names the lists that lost their column; nothing
// is taken.
TEST_F(Kopfzeilenwahl, OhneEineZeileMitDenTitelnWirdDieGerateneKopfzeileGenannt) {
    const QString pfad = root.file(QStringLiteral("liste.xls"));
    const std::vector<const char*> titel = {"Nachname", "Vorname", "Klasse", "PLZ", "Ort", "Ort"};
    const std::vector<Zeile> zeilen = fuenfSchueler(titel);
    std::vector<Zeile> ohneKopf(zeilen.begin() + 1, zeilen.end());
    std::vector<Zeile> mehrmals = zeilen;
    mehrmals.insert(mehrmals.begin(), ab(0, {"Kind", nullptr, "Schule", "Adresse", "Kontakt 1", "Kontakt 2"}));
    mehrmals.push_back(ab(0, titel));
    mehrmals.push_back(ab(0, {"Fuchs", "Finn", "2a", "01067", "Dresden", "Pirna"}));
    mehrmals.push_back(ab(0, {"Graf", "Greta", "3b", "01069", "Pirna", "Riesa"}));
    const struct Fall {
        const char* was;
        std::vector<Zeile> zeilen;
        const char* angeboten;  // the entries of the lists then
    } faelle[] = {
        {"the header row deleted", ohneKopf, "Adler | Anna | 1a | 01067 | Dresden | Pirna"},
        {"the titles in several rows", mehrmals, "Kind | F2 | Schule | Adresse | Kontakt 1 | Kontakt 2"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        ASSERT_NO_FATAL_FAILURE(mappeWaehlen(pfad, zeilen));

        ASSERT_TRUE(xlstest::schreiben(pfad, f.zeilen));
        const QStringList vorher = abbild();
        boxen.clear();
        ok(false);
        ASSERT_EQ(boxen.shown().size(), 1u);
        EXPECT_EQ(letzterText().toStdString(),
                  (kGeaendert +
                   "\r\n\r\nIn der Zeile 1, der bisherigen Kopfzeile, stehen nicht mehr die Spaltennamen von vorher. "
                   "Die Kopfzeile bleibt die Zeile 1; ihre Einträge gelten jetzt als Spaltennamen und werden nicht "
                   "übernommen.\r\n\r\nDie Spaltennamen dieser Listen gibt es in der Kopfzeile der geänderten "
                   "Datei nicht mehr; die Listen stehen wieder auf „Auswählen“:\r\n- SCHÜLER/IN, SCH-Nachname: "
                   "„Nachname“\r\n- SCHÜLER/IN, "
                   "SCH-Vorname: „Vorname“\r\n- SCHÜLER/IN, Klasse: „Klasse“" +
                   kErneut)
                      .toStdString());
        EXPECT_EQ(abbild(), vorher);
        EXPECT_EQ(kopfzeile()->value(), 1);
        EXPECT_EQ(fetteZeilen(), QStringList{"1"});
        EXPECT_EQ(angeboten(0).join(" | ").toStdString(), f.angeboten);
    }
}
