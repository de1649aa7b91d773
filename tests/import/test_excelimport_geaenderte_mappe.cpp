// A workbook changed on disk after its lists were chosen keeps what did not change and never stores a column in
// another list's field: a column of a title that is one column's only keeps its list wherever it stands; an untitled
// column or one of a repeated title keeps it only where its cells leave no doubt that it is the same column, whatever
// rows were put in, sorted or deleted below the header, and else is set back and named; a header row that moved is
// found again by its titles. O K takes nothing the first time and says so; the next takes every field from its own
// column. Real .xls workbooks, the real import window offscreen, a real database file.
#include "import/excelimport_testhilfe.h"
#include "import/xls_arbeitsmappe.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QSpinBox>
#include <algorithm>
#include <functional>

using exceltest::ExcelImport;
using exceltest::kFuenfKinder;
using exceltest::Kind;
using exceltest::t;
using exceltest::Zeile;
using exceltest::Zelle;
using mdlExcelImport::kAuswaehlen;

namespace {

// The columns of a workbook, a letter each: N "Nachname", V "Vorname", K "Klasse", O "Ort" (the first contact's
// town), M untitled (the mobile), P "Ort" (the second contact's town), D untitled (the work number), F untitled (a
// fax number), B "Bemerkung", C untitled (a copy of the work numbers with the second and the fourth changed).
// kSpalten is the workbook as chosen: the mobile and the work number are offered as "F5" and "F7", the second "Ort"
// as "Ort (6)".
const char* const kSpalten = "NVKOMPD";

Zelle kopfzelle(char spalte) {
    switch (spalte) {
    case 'N': return t("Nachname");
    case 'V': return t("Vorname");
    case 'K': return t("Klasse");
    case 'O':
    case 'P': return t("Ort");
    case 'B': return t("Bemerkung");
    default: return Zelle{};
    }
}

// The cell of column spalte in the row of pupil k, the i-th of the workbook (from 0).
Zelle zelle(char spalte, const Kind& k, size_t i) {
    const QString n = QString::number(i + 1);
    switch (spalte) {
    case 'N': return t(k.nachname);
    case 'V': return t(k.vorname);
    case 'K': return t(k.klasse);
    case 'O': return t(k.ort1);
    case 'M': return t(k.mobil);
    case 'P': return t(k.ort2);
    case 'D': return t(k.dienst);
    case 'F': return QStringLiteral("0352-") + n;
    case 'B': return QStringLiteral("Bus ") + n;
    case 'C': return i % 2 ? QStringLiteral("0350-") + n : t(k.dienst);
    default: return Zelle{};
    }
}

// The workbook of the columns spalten: the header, then a row per pupil, below the rows titel.
std::vector<Zeile> mappe(const std::vector<Kind>& kinder, const char* spalten = kSpalten,
                         const std::vector<Zeile>& titel = {}) {
    std::vector<Zeile> zeilen = titel;
    Zeile kopf;
    for (const char* c = spalten; *c; ++c) kopf.push_back(kopfzelle(*c));
    zeilen.push_back(kopf);
    for (size_t i = 0; i < kinder.size(); ++i) {
        Zeile z;
        for (const char* c = spalten; *c; ++c) z.push_back(zelle(*c, kinder[i], i));
        zeilen.push_back(z);
    }
    return zeilen;
}

// The lists the office maps (in the order in which a message names them), the entries it chooses at first, and the
// lists as a message names them.
const int kListen[] = {0, 1, 3, 104, 106, 107, 204};
const QStringList kGewaehlt = {"Nachname", "Vorname", "Klasse", "Ort", "F5", "F7", "Ort (6)"};
const QStringList kListennamen = {
    "SCHÜLER/IN, SCH-Nachname", "SCHÜLER/IN, SCH-Vorname",    "SCHÜLER/IN, Klasse", "KONTAKT 1, Ort",
    "KONTAKT 1, Mobil",         "KONTAKT 1, Telefon dienst.", "KONTAKT 2, Ort"};

const QString kGeaendert = QStringLiteral(
    "Die Excel-Datei 'liste.xls' wurde geändert, seit ihre Spalten angezeigt wurden. Es wurde nichts übernommen. Das "
    "Fenster zeigt die Datei jetzt so, wie sie ist.");
const QString kErneut = QStringLiteral("\r\n\r\nBitte prüfen Sie die Zuordnungen und klicken Sie erneut auf „O K“.");

// Where list liste stands in kListen.
qsizetype stelle(int liste) { return std::find(std::begin(kListen), std::end(kListen), liste) - std::begin(kListen); }

// The message's lines of the lists verloren (in the order of kListen), set back to "Auswählen".
QString verlorenText(const std::vector<int>& verloren) {
    if (verloren.empty()) return QString();
    QString text = verloren.size() == 1
                       ? QStringLiteral(
                             "\r\n\r\nDiese Liste nennt in der geänderten Datei nicht mehr dieselbe Spalte und "
                             "steht wieder auf „Auswählen“:")
                       : QStringLiteral(
                             "\r\n\r\nDiese Listen nennen in der geänderten Datei nicht mehr dieselbe Spalte "
                             "und stehen wieder auf „Auswählen“:");
    for (const int liste : verloren)
        text += QStringLiteral("\r\n- %1: „%2“").arg(kListennamen.at(stelle(liste)), kGewaehlt.at(stelle(liste)));
    return text;
}

// A change on disk after the seven lists were mapped in the workbook of the pupils vorher, and what the office does
// then.
struct Aenderung {
    const char* was;
    std::vector<Kind> kinder;                       // the pupils of the changed workbook
    const char* spalten = kSpalten;                 // its columns
    std::vector<int> verloren = {};                 // the lists set back and named
    std::vector<std::pair<int, QString>> neu = {};  // what the office chooses then (list, entry)
    std::vector<Kind> vorher = kFuenfKinder;        // the pupils of the workbook as chosen
    bool namensgleiche = false;                     // O K asks about the namesakes among them: all are taken
};

class GeaenderteMappe : public ExcelImport {
protected:
    const QString pfad = root.file(QStringLiteral("liste.xls"));

    // Chooses the workbook and maps the seven lists.
    void waehlen(const std::vector<Zeile>& zeilen) {
        ASSERT_TRUE(xlstest::schreiben(pfad, zeilen));
        menue(pfad);
        ASSERT_TRUE(gezeigt()) << letzterText().toStdString();
        for (size_t i = 0; i < std::size(kListen); ++i) zuordnen(kListen[i], kGewaehlt.at(static_cast<qsizetype>(i)));
    }
    QStringList listen() {
        QStringList l;
        for (const int i : kListen) l << fenster()->cmbDatenExcel.at(i)->currentText();
        return l;
    }
    // The pupils as "Nachname|Vorname|Klasse|Ort1|Mobil1|Ort2|Tel_Dienst1", in the order of their IDs.
    std::string imRegister() {
        return testenv::rows(db,
                             "SELECT SCH_Name, SCH_Vorname, Klasse, Ort1, Mobil1, Ort2, Tel_Dienst1 FROM Stammdaten "
                             "ORDER BY ID")
            .join(" / ")
            .toStdString();
    }
    static std::string erwartet(const std::vector<Kind>& kinder) {
        QStringList z;
        for (const Kind& k : kinder)
            z << QStringList{t(k.nachname), t(k.vorname), t(k.klasse), t(k.ort1), t(k.mobil), t(k.ort2), t(k.dienst)}
                     .join('|');
        return z.join(" / ").toStdString();
    }

    // The workbook of f.vorher chosen and mapped, then changed on disk: the first O K takes nothing, names the lists
    // set back and keeps the others; the office chooses anew, and the next O K takes every field from its column.
    void durchspielen(const Aenderung& f) {
        SCOPED_TRACE(f.was);
        db.execute("DELETE FROM Stammdaten");
        ASSERT_NO_FATAL_FAILURE(waehlen(mappe(f.vorher)));
        ASSERT_TRUE(xlstest::schreiben(pfad, mappe(f.kinder, f.spalten)));
        boxen.clear();
        ok(false);
        ASSERT_EQ(boxen.shown().size(), 1u);
        EXPECT_EQ(letzterText().toStdString(), (kGeaendert + verlorenText(f.verloren) + kErneut).toStdString());
        EXPECT_EQ(imRegister(), "");
        QStringList bleibt = kGewaehlt;
        for (const int liste : f.verloren) bleibt[stelle(liste)] = kAuswaehlen;
        EXPECT_EQ(listen().join(" | ").toStdString(), bleibt.join(" | ").toStdString());
        EXPECT_EQ(fenster()->spnKopfzeile->value(), 1);

        for (const auto& [liste, name] : f.neu) zuordnen(liste, name);
        if (f.namensgleiche) boxen.answer(plat::mb::Yes);
        boxen.clear();
        ok(false);
        EXPECT_EQ(letzterText().toStdString(), "Die Daten wurden übergeben!");
        EXPECT_EQ(imRegister(), erwartet(f.kinder));
    }
};

}  // namespace

// Rows put in right below the header, sorted anew, deleted, a mobile number corrected: every column stands where it
// stood under the same title, and every list keeps it, the untitled ones and the repeated "Ort" included. An untitled
// column put in before the work numbers shifts them: only that list is named and set back, and the one chosen anew
// reads them.
TEST_F(GeaenderteMappe, JedeListeBehaeltDieSpalteDieAnIhremPlatzStehtWelcheZeilenSichAuchAendern) {
    std::vector<Kind> zwei = {{"Fuchs", "Finn", "2a", "01067", "Dresden", "0151-6", "Pirna", "0351-6"},
                              {"Graf", "Greta", "3b", "01069", "Pirna", "0151-7", "Riesa", "0351-7"}};
    std::vector<Kind> eingefuegt = zwei;
    eingefuegt.insert(eingefuegt.end(), kFuenfKinder.begin(), kFuenfKinder.end());
    std::vector<Kind> sortiert = kFuenfKinder;
    std::reverse(sortiert.begin(), sortiert.end());
    std::vector<Kind> ohneCelik = kFuenfKinder;
    ohneCelik.erase(ohneCelik.begin() + 2);
    std::vector<Kind> alles = zwei;
    alles.insert(alles.end(), ohneCelik.rbegin(), ohneCelik.rend());
    std::find_if(alles.begin(), alles.end(), [](const Kind& k) { return t(k.nachname) == "Berg"; })->mobil = "0170-9";
    const Aenderung faelle[] = {
        {.was = "two pupils put in right below the header", .kinder = eingefuegt},
        {.was = "the rows sorted anew", .kinder = sortiert},
        {.was = "one pupil's row deleted", .kinder = ohneCelik},
        {.was = "all three, and a mobile number corrected", .kinder = alles},
        {.was = "an untitled column put in before the work numbers, the rows sorted anew",
         .kinder = sortiert,
         .spalten = "NVKOMPFD",
         .verloren = {107},
         .neu = {{107, "F8"}}},
    };
    for (const Aenderung& f : faelle) ASSERT_NO_FATAL_FAILURE(durchspielen(f));
}

// Where the cells leave any doubt that an untitled column or one of a repeated title is the one its list named, the
// list is set back and named, and the next O K reads the column the office chooses: never another column. The pupils'
// rows are found again by all their titled cells, else by their names (the classes put a year on), else by their
// place below the header (namesakes). A list whose column stands unchanged is not named, also beside a twin of it.
TEST_F(GeaenderteMappe, ImZweifelWirdDieListeZurueckgesetztUndGenannt) {
    std::vector<Kind> weiter = kFuenfKinder;
    const char* const klassen[] = {"2a", "3b", "4c", "5a", "2b"};
    for (size_t i = 0; i < weiter.size(); ++i) weiter[i].klasse = klassen[i];
    const std::vector<Kind> weiterSortiert(weiter.rbegin(), weiter.rend());
    std::vector<Kind> einOrt = kFuenfKinder;  // both contacts of most pupils in one town
    for (Kind& k : einOrt) k.ort1 = k.ort2 = "Dresden";
    einOrt[3].ort1 = "Pirna";
    einOrt[4].ort2 = "Riesa";
    std::vector<Kind> namensgleich = kFuenfKinder;
    for (Kind& k : namensgleich) k = {"Adler", "Anna", "1a", k.plz, k.ort1, k.mobil, k.ort2, k.dienst};
    std::vector<Kind> zwilling = kFuenfKinder;  // the mobile is the work number
    for (Kind& k : zwilling) k.dienst = k.mobil;
    std::vector<Kind> ohneOrt2 = kFuenfKinder;
    for (Kind& k : ohneOrt2) k.ort2 = "";
    const Aenderung faelle[] = {
        {.was = "every class a year on, an untitled fax column put in before the work numbers",
         .kinder = weiter,
         .spalten = "NVKOMPFD",
         .verloren = {107},
         .neu = {{107, "F8"}}},
        {.was = "every class a year on, the rows sorted anew, a fax column put in before the work numbers",
         .kinder = weiterSortiert,
         .spalten = "NVKOMPFD",
         .verloren = {107},
         .neu = {{107, "F8"}}},
        {.was = "every class a year on, the mobile and the work numbers swapped",
         .kinder = weiter,
         .spalten = "NVKODPM",
         .verloren = {106, 107},
         .neu = {{106, "F7"}, {107, "F5"}}},
        {.was = "the two columns \"Ort\" swapped, most contacts in one town",
         .kinder = einOrt,
         .spalten = "NVKPMOD",
         .verloren = {104, 204},
         .neu = {{104, "Ort (6)"}, {204, "Ort"}},
         .vorher = einOrt},
        {.was = "a copy of the work numbers with two of five changed put in before them",
         .kinder = kFuenfKinder,
         .spalten = "NVKOMPCD",
         .verloren = {107},
         .neu = {{107, "F8"}}},
        {.was = "all pupils namesakes, a titled column put in before the work numbers",
         .kinder = namensgleich,
         .spalten = "NVKOMPBD",
         .verloren = {107},
         .neu = {{107, "F8"}},
         .vorher = namensgleich,
         .namensgleiche = true},
        {.was = "the mobile the work number of every pupil, the rows sorted anew",
         .kinder = {zwilling.rbegin(), zwilling.rend()},
         .vorher = zwilling},
        {.was = "the second town empty in every row, the rows sorted anew",
         .kinder = {ohneOrt2.rbegin(), ohneOrt2.rend()},
         .verloren = {204},
         .neu = {{204, "Ort (6)"}},
         .vorher = ohneOrt2},
    };
    for (const Aenderung& f : faelle) ASSERT_NO_FATAL_FAILURE(durchspielen(f));
}

// The header row taken anew: a wide title line put above the table leaves every title in row 2, which is the header
// now, and every list keeps its column; the header replaced by a title line leaves the first pupil's row as the
// header. Either way the message names the new header row and says that its entries count as column names and are
// not taken.
TEST_F(GeaenderteMappe, EineNeueKopfzeileWirdGenanntUndDieMitDenTitelnGenommen) {
    const Zeile titel = {t("Kind"), Zelle{}, t("Adresse"), t("Schule"), Zelle{}, t("Kontakt 2"), t("Kontakt 3")};
    const QString neueKopfzeile = QStringLiteral(
        "\r\n\r\nIn der Zeile 1, der bisherigen Kopfzeile, stehen nicht mehr die Spaltennamen von vorher. Die "
        "Kopfzeile ist jetzt die Zeile 2; ihre Einträge gelten jetzt als Spaltennamen und werden nicht übernommen.");

    ASSERT_NO_FATAL_FAILURE(waehlen(mappe(kFuenfKinder)));
    ASSERT_TRUE(xlstest::schreiben(pfad, mappe(kFuenfKinder, kSpalten, {titel})));
    boxen.clear();
    ok(false);
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(letzterText().toStdString(), (kGeaendert + neueKopfzeile + kErneut).toStdString());
    EXPECT_EQ(fenster()->spnKopfzeile->value(), 2);
    EXPECT_EQ(listen(), kGewaehlt);
    ok(false);
    EXPECT_EQ(letzterText().toStdString(), "Die Daten wurden übergeben!");
    EXPECT_EQ(imRegister(), erwartet(kFuenfKinder));

    db.execute("DELETE FROM Stammdaten");
    ASSERT_NO_FATAL_FAILURE(waehlen(mappe(kFuenfKinder)));
    std::vector<Zeile> ohneKopf = mappe(kFuenfKinder);
    ohneKopf.front() = {t("Schülerliste 2026/27")};
    ASSERT_TRUE(xlstest::schreiben(pfad, ohneKopf));
    const QStringList vorher = abbild();
    boxen.clear();
    ok(false);
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(
        letzterText().toStdString(),
        (kGeaendert + neueKopfzeile + verlorenText({std::begin(kListen), std::end(kListen)}) + kErneut).toStdString());
    EXPECT_EQ(fenster()->spnKopfzeile->value(), 2);
    EXPECT_EQ(listen(), QStringList(std::size(kListen), kAuswaehlen));
    EXPECT_EQ(abbild(), vorher);
}
