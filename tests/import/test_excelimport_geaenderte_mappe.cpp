// A workbook changed on disk after its lists were chosen keeps what did not change: a column that stands where it
// stood under the same title keeps its list, also an untitled one and one of a repeated title, whatever rows were put
// in, sorted or deleted below the header; a header row that moved is found again by its titles. O K takes nothing
// the first time and says so; the next takes every field from its own column. Real .xls workbooks, the real import
// window offscreen, a real database file.
#include "import/excelimport_testhilfe.h"
#include "import/xls_arbeitsmappe.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QSpinBox>
#include <algorithm>
#include <functional>

using exceltest::ExcelImport;
using exceltest::t;
using mdlExcelImport::kAuswaehlen;
using exceltest::Kind;
using exceltest::kFuenfKinder;
using exceltest::Zeile;
using exceltest::Zelle;

namespace {

// The workbook: the header "Nachname | Vorname | Klasse | Ort | | Ort | " (the mobile and the work number untitled,
// offered as "F5" and "F7", the second "Ort" as "Ort (6)"), with an untitled fax column before the work number where
// fax says so, then a row per pupil, below the rows titel.
std::vector<Zeile> mappe(const std::vector<Kind>& kinder, bool fax = false, const std::vector<Zeile>& titel = {}) {
    std::vector<Zeile> zeilen = titel;
    Zeile kopf = {t("Nachname"), t("Vorname"), t("Klasse"), t("Ort"), Zelle{}, t("Ort"), Zelle{}};
    if (fax) kopf.push_back(Zelle{});
    zeilen.push_back(kopf);
    for (const Kind& k : kinder) {
        Zeile z = {t(k.nachname), t(k.vorname), t(k.klasse), t(k.ort1), t(k.mobil), t(k.ort2)};
        if (fax) z.push_back(QStringLiteral("0352-%1").arg(zeilen.size()));
        z.push_back(t(k.dienst));
        zeilen.push_back(z);
    }
    return zeilen;
}

// The lists the office maps, and the entries it chooses at first.
const int kListen[] = {0, 1, 3, 104, 106, 204, 107};
const QStringList kGewaehlt = {"Nachname", "Vorname", "Klasse", "Ort", "F5", "Ort (6)", "F7"};

const QString kGeaendert = QStringLiteral(
    "Die Excel-Datei 'liste.xls' wurde geändert, seit ihre Spalten angezeigt wurden. Es wurde nichts übernommen. Das "
    "Fenster zeigt die Datei jetzt so, wie sie ist.");
const QString kErneut = QStringLiteral("\r\n\r\nBitte prüfen Sie die Zuordnungen und klicken Sie erneut auf „O K“.");

class GeaenderteMappe : public ExcelImport {
protected:
    const QString pfad = root.file(QStringLiteral("liste.xls"));

    // Chooses the workbook of the five pupils and maps the seven lists.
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
};

}  // namespace

// Rows put in right below the header, sorted anew, deleted, a mobile number corrected: every column stands where it
// stood under the same title, and every list keeps it, the untitled ones and the repeated "Ort" included. An untitled
// column put in before the work numbers shifts them: only that list is named and set back, and the one chosen anew
// reads them.
TEST_F(GeaenderteMappe, JedeListeBehaeltDieSpalteDieAnIhremPlatzStehtWelcheZeilenSichAuchAendern) {
    std::vector<Kind> zwei = {{"Fuchs", "Finn", "2a", "Dresden", "0151-6", "Pirna", "0351-6"},
                              {"Graf", "Greta", "3b", "Pirna", "0151-7", "Riesa", "0351-7"}};
    std::vector<Kind> eingefuegt = zwei;
    eingefuegt.insert(eingefuegt.end(), kFuenfKinder.begin(), kFuenfKinder.end());
    std::vector<Kind> sortiert = kFuenfKinder;
    std::reverse(sortiert.begin(), sortiert.end());
    std::vector<Kind> ohneCelik = kFuenfKinder;
    ohneCelik.erase(ohneCelik.begin() + 2);
    std::vector<Kind> alles = zwei;
    alles.insert(alles.end(), ohneCelik.rbegin(), ohneCelik.rend());
    std::find_if(alles.begin(), alles.end(), [](const Kind& k) { return t(k.nachname) == "Berg"; })->mobil = "0170-9";
    const struct Fall {
        const char* was;
        std::vector<Kind> kinder;
        bool fax;
        QString verloren;                          // the message's lines of the lists set back
        std::vector<std::pair<int, QString>> neu;  // what the office chooses then
    } faelle[] = {
        {"two pupils put in right below the header", eingefuegt, false, {}, {}},
        {"the rows sorted anew", sortiert, false, {}, {}},
        {"one pupil's row deleted", ohneCelik, false, {}, {}},
        {"all three, and a mobile number corrected", alles, false, {}, {}},
        {"an untitled column put in before the work numbers, the rows sorted anew",
         sortiert,
         true,
         "\r\n\r\nDiese Liste nennt in der geänderten Datei nicht mehr dieselbe Spalte und steht wieder auf "
         "„Auswählen“:\r\n- KONTAKT 1, Telefon dienst.: „F7“",
         {{107, "F8"}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        db.execute("DELETE FROM Stammdaten");
        ASSERT_NO_FATAL_FAILURE(waehlen(mappe(kFuenfKinder)));
        ASSERT_TRUE(xlstest::schreiben(pfad, mappe(f.kinder, f.fax)));
        boxen.clear();
        ok(false);
        ASSERT_EQ(boxen.shown().size(), 1u);
        EXPECT_EQ(letzterText().toStdString(), (kGeaendert + f.verloren + kErneut).toStdString());
        EXPECT_EQ(imRegister(), "");
        QStringList bleibt = kGewaehlt;
        if (!f.verloren.isEmpty()) bleibt.last() = kAuswaehlen;
        EXPECT_EQ(listen().join(" | ").toStdString(), bleibt.join(" | ").toStdString());
        EXPECT_EQ(fenster()->spnKopfzeile->value(), 1);

        for (const auto& [liste, name] : f.neu) zuordnen(liste, name);
        ok(false);
        EXPECT_EQ(letzterText().toStdString(), "Die Daten wurden übergeben!");
        EXPECT_EQ(imRegister(), erwartet(f.kinder));
    }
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
    ASSERT_TRUE(xlstest::schreiben(pfad, mappe(kFuenfKinder, false, {titel})));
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
    QString verloren = QStringLiteral(
        "\r\n\r\nDiese Listen nennen in der geänderten Datei nicht mehr dieselbe Spalte und stehen wieder auf "
        "„Auswählen“:");
    const QStringList listennamen = {
        "SCHÜLER/IN, SCH-Nachname", "SCHÜLER/IN, SCH-Vorname",    "SCHÜLER/IN, Klasse", "KONTAKT 1, Ort",
        "KONTAKT 1, Mobil",         "KONTAKT 1, Telefon dienst.", "KONTAKT 2, Ort"};
    const QStringList wasSieZeigten = {"Nachname", "Vorname", "Klasse", "Ort", "F5", "F7", "Ort (6)"};
    for (qsizetype i = 0; i < listennamen.size(); ++i)
        verloren += QStringLiteral("\r\n- %1: „%2“").arg(listennamen.at(i), wasSieZeigten.at(i));
    EXPECT_EQ(letzterText().toStdString(), (kGeaendert + neueKopfzeile + verloren + kErneut).toStdString());
    EXPECT_EQ(fenster()->spnKopfzeile->value(), 2);
    EXPECT_EQ(listen(), QStringList(std::size(kListen), kAuswaehlen));
    EXPECT_EQ(abbild(), vorher);
}
