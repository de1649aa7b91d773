// Imported fees are the pupil window's fees: the window shows them on its tab BEITRÄGE with their sum,
// the program's backup and restore give them back unchanged, and a fee the window would not take is
// refused with its row and column before anything is written. Real .xls workbooks, the real import
// window and pupil window offscreen, the real backup file, a real database file.
#include "backup/mdlDatensicherung.h"
#include "import/excelimport_testhilfe.h"
#include "import/xls_arbeitsmappe.h"
#include "pupils/frmSchuelerIn.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using exceltest::ExcelImport;
using xlstest::Zeile;
using xlstest::Zelle;

namespace {

class ImportierteBeitraege : public ExcelImport {
protected:
    // Maps name, first name, class and the two fees to the sheet's columns of these titles.
    void beitraegeZuordnen() {
        zuordnen(0, "Nachname");
        zuordnen(1, "Vorname");
        zuordnen(3, "Klasse");
        zuordnen(4, "Beitrag");
        zuordnen(5, "Betreuung");
    }

    // What the pupil window shows on its tab BEITRÄGE for each pupil, in the order of the IDs: the
    // shown fee boxes with their labels and the sum box ("Mitgliedsbeitrag 3,50 | Betreuungsbeitrag
    // 12,75 | SUMME 16,25"). Each pupil is loaded from the list in the correction mode; leaving a fee
    // box then (the window's own check and sum) changes nothing and shows no message.
    QStringList imFenster() {
        frmSchuelerIn* w = korrekturFenster();
        EXPECT_EQ(w->SSTab1->tabText(2), QStringLiteral("BEITRÄGE"));
        QStringList out;
        for (const QString& id : testenv::rows(db, "SELECT ID FROM Stammdaten ORDER BY ID")) {
            laden(w, id.toInt());
            EXPECT_EQ(w->gehaltenerSchueler(), id.toInt());
            QStringList felder;
            for (int i = 0; i < 8; ++i)
                if (!w->txtBeitrag[i]->isHidden()) felder << w->lblBeitrag[i]->text() + " " + w->txtBeitrag[i]->text();
            const size_t boxenVorher = boxen.shown().size();
            w->Beitraege_Pruefen_Summieren();
            QStringList nachher;
            for (int i = 0; i < 8; ++i)
                if (!w->txtBeitrag[i]->isHidden()) nachher << w->lblBeitrag[i]->text() + " " + w->txtBeitrag[i]->text();
            EXPECT_EQ(nachher, felder) << id.toStdString();
            EXPECT_TRUE(w->Beitraege_Pruefen()) << id.toStdString();
            EXPECT_EQ(boxen.shown().size(), boxenVorher) << letzterText().toStdString();
            out << felder.join(" | ");
        }
        w->cmdBeenden_Click();  // gives the last pupil's lock back
        return out;
    }
};

// The fees as a school's list holds them, as texts and as number cells.
const Zelle kBeitraege[] = {QString("3,50"), 12.75, QString("99,99"), QString("1.250,00")};
const char* const kGezeigt[] = {"3,50", "12,75", "99,99", "1250,00"};
// The largest fee the pupil window takes: its cents below 100.000.000.000 €, which the columns hold exactly.
const QString kGroessterBeitrag = QStringLiteral("99.999.999.999,99");

}  // namespace

// Twenty pupils with fees and one with the largest fee are imported; the pupil window shows each
// fee and the sum; a backup of them, restored after the fees were lost, gives back every pupil row
// as it was, and the window shows the same again.
TEST_F(ImportierteBeitraege, DasFensterZeigtSieUndDieSicherungGibtSieZurueck) {
    std::vector<Zeile> zeilen = {
        {QString("Nachname"), QString("Vorname"), QString("Klasse"), QString("Beitrag"), QString("Betreuung")}};
    QStringList erwartet;
    for (int i = 0; i < 20; ++i) {
        const size_t mi = static_cast<size_t>(i % 4), bt = static_cast<size_t>((i / 4) % 4);
        zeilen.push_back({QStringLiteral("Kind %1").arg(i), QString("Anna"), QString("2b"), kBeitraege[mi],
                          i == 7 ? Zelle{} : kBeitraege[bt]});
        const char* summe[4][4] = {{"7,00", "16,25", "103,49", "1253,50"},
                                   {"16,25", "25,50", "112,74", "1262,75"},
                                   {"103,49", "112,74", "199,98", "1349,99"},
                                   {"1253,50", "1262,75", "1349,99", "2500,00"}};
        erwartet << QStringLiteral("Mitgliedsbeitrag %1 | Betreuungsbeitrag %2 | SUMME %3")
                        .arg(kGezeigt[mi], i == 7 ? "" : kGezeigt[bt], i == 7 ? kGezeigt[mi] : summe[mi][bt]);
    }
    zeilen.push_back({QString("Riese"), QString("Max"), QString("4a"), kGroessterBeitrag, Zelle{}});
    erwartet << "Mitgliedsbeitrag 99999999999,99 | Betreuungsbeitrag  | SUMME 99999999999,99";
    const QString pfad = root.file(QStringLiteral("beitraege.xls"));
    ASSERT_TRUE(xlstest::schreiben(pfad, zeilen));
    menue(pfad);
    ASSERT_TRUE(gezeigt()) << letzterText().toStdString();
    beitraegeZuordnen();
    ok(true);
    ASSERT_EQ(letzterText(), QStringLiteral("Die Daten wurden übergeben!"));
    // The columns of the first layout keep the amounts as well.
    EXPECT_EQ(testenv::rows(db, "SELECT MI_Beitrag, BT_Beitrag FROM Stammdaten WHERE ID <= 5 ORDER BY ID"),
              QStringList({"3,5|3,5", "12,75|3,5", "99,99|3,5", "1250|3,5", "3,5|12,75"}));

    EXPECT_EQ(imFenster(), erwartet);
    const QStringList importiert = abbild();

    // The program's backup, and its restore after the fees were lost.
    const QString ordner = root.file(QStringLiteral("Sicherungen"));
    ASSERT_TRUE(QDir().mkpath(ordner));
    QString datei;
    mdlFileOpenSave::ScriptedDialogs dialoge(
        [&](const mdlFileOpenSave::DialogRequest& r) { return r.folder ? ordner : datei; });
    datei = mdlDatensicherung::Datensicherung_Erstellen(nullptr);
    ASSERT_FALSE(datei.isEmpty()) << letzterText().toStdString();
    db.execute(
        "UPDATE Stammdaten SET MI_Beitrag = NULL, BT_Beitrag = NULL, Beitrag_0 = NULL, Beitrag_1 = 0, "
        "Beitrag_7 = 1");
    boxen.answer(plat::mb::OK);
    boxen.answer(plat::mb::Yes);
    ASSERT_TRUE(mdlDatensicherung::Daten_Wiederherstellen(nullptr)) << letzterText().toStdString();
    EXPECT_EQ(abbild(), importiert);
    EXPECT_EQ(imFenster(), erwartet);
}

// The fees of the examples where the sum once added the typed amounts: each fee to the cent as the pupil
// window shows it, the sum that of these cents, the first layout's columns to four decimals; and what the
// window then shows.
TEST_F(ImportierteBeitraege, DieSummeIstDieDerCentsDieDasFensterZeigt) {
    struct Fall {
        Zelle mi, bt;
        const char* gespeichert;  // MI_Beitrag|BT_Beitrag|Beitrag_0|Beitrag_1|Beitrag_7
        const char* fenster;
    };
    const Fall faelle[] = {
        {QString("1,23495"), Zelle{}, "1,235|<null>|1,23|<null>|1,23",
         "Mitgliedsbeitrag 1,23 | Betreuungsbeitrag  | SUMME 1,23"},
        {QString("10"), QString("-2,345"), "10|-2,345|10|-2,35|7,65",
         "Mitgliedsbeitrag 10,00 | Betreuungsbeitrag -2,35 | SUMME 7,65"},
        {QString("0,01"), QString("-0,005"), "0,01|-0,005|0,01|-0,01|0",
         "Mitgliedsbeitrag 0,01 | Betreuungsbeitrag -0,01 | SUMME 0,00"},
        {0.125, QString("0,004"), "0,125|0,004|0,13|0|0,13",
         "Mitgliedsbeitrag 0,13 | Betreuungsbeitrag 0,00 | SUMME 0,13"},
    };
    std::vector<Zeile> zeilen = {
        {QString("Nachname"), QString("Vorname"), QString("Klasse"), QString("Beitrag"), QString("Betreuung")}};
    QStringList gespeichert, fenster;
    for (const Fall& f : faelle) {
        zeilen.push_back({QStringLiteral("Kind %1").arg(zeilen.size()), QString("Eva"), QString("1a"), f.mi, f.bt});
        gespeichert << QString::fromUtf8(f.gespeichert);
        fenster << QString::fromUtf8(f.fenster);
    }
    const QString pfad = root.file(QStringLiteral("cent.xls"));
    ASSERT_TRUE(xlstest::schreiben(pfad, zeilen));
    menue(pfad);
    ASSERT_TRUE(gezeigt());
    beitraegeZuordnen();
    ok(true);
    ASSERT_EQ(letzterText(), QStringLiteral("Die Daten wurden übergeben!"));
    EXPECT_EQ(testenv::rows(db,
                            "SELECT MI_Beitrag, BT_Beitrag, Beitrag_0, Beitrag_1, Beitrag_7 FROM Stammdaten "
                            "ORDER BY ID"),
              gespeichert);
    EXPECT_EQ(imFenster(), fenster);
}

// Fees the pupil window would not take, beyond the bound or no amount at all: each named by its row, the
// column the user mapped, the cell and why; nothing is written, the window keeps every choice, and the
// corrected workbook goes in, an empty fee cell as an empty fee.
TEST_F(ImportierteBeitraege, EinBeitragAusserhalbDerGrenzeOderOhneBetragWirdMitZeileUndSpalteAbgelehnt) {
    schueler("Bleibt");
    const QStringList vorher = abbild();
    const Zeile kopf = {QString("Nachname"), QString("Vorname"), QString("Klasse"), QString("Beitrag"),
                        QString("Betreuung")};
    const std::vector<Zeile> zeilen = {
        kopf,
        {QString("Gut"), QString("A"), QString("1a"), QString("99.999.999.999,99"), QString("-99.999.999.999,99")},
        {QString("Text"), QString("B"), QString("1a"), QString("1E+11"), Zelle{}},
        {QString("Zahl"), QString("C"), QString("1a"), 1e11, QString("1")},
        {QString("Gerundet"), QString("D"), QString("1a"), QString("99.999.999.999,995"), Zelle{}},
        {QString("Minus"), QString("E"), QString("1a"), Zelle{}, QString("-100.000.000.000")},
        {QString("Summe"), QString("F"), QString("1a"), QString("50.000.000.000"), 5e10},
        {QString("Alt"), QString("G"), QString("1a"), QString("123.456.789.012.345,67"), Zelle{}},
        {QString("Euro"), QString("H"), QString("1a"), QString("7,5 €"), Zelle{}},
        {QString("Englisch"), QString("I"), QString("1a"), Zelle{}, QString("1,250.00")},
        {QString("Buchstaben"), QString("J"), QString("1a"), QString("abc"), QString("12,50")},
        {QString("Leer"), QString("K"), QString("1a"), Zelle{}, Zelle{}},
    };
    const QString pfad = root.file(QStringLiteral("zu_gross.xls"));
    ASSERT_TRUE(xlstest::schreiben(pfad, zeilen));
    menue(pfad);
    ASSERT_TRUE(gezeigt());
    beitraegeZuordnen();
    const auto listen = fenster()->Listentexte();
    ok(false);
    ASSERT_EQ(boxen.shown().size(), 2u);
    EXPECT_EQ(boxen.shown()[1].style, plat::mb::Exclamation);
    EXPECT_EQ(letzterText(),
              "Diese Beiträge kann das Programm nicht übernehmen. Beiträge sind Beträge in Euro ohne Währungszeichen, "
              "z. B. „12,50“ oder „1.250,00“. Ein Beitrag und die Summe der Beiträge müssen, auf den Cent gerundet, "
              "zwischen -99.999.999.999,99 und 99.999.999.999,99 Euro liegen.\r\n"
              "\r\n- Zeile 3, Spalte „Beitrag“ (Zelle D3, Mitgliedsbeitrag): „1E+11“ (außerhalb der Grenze)"
              "\r\n- Zeile 4, Spalte „Beitrag“ (Zelle D4, Mitgliedsbeitrag): „100000000000“ (außerhalb der Grenze)"
              "\r\n- Zeile 5, Spalte „Beitrag“ (Zelle D5, Mitgliedsbeitrag): „99.999.999.999,995“ (außerhalb der "
              "Grenze)"
              "\r\n- Zeile 6, Spalte „Betreuung“ (Zelle E6, Betreuungsentgelt): „-100.000.000.000“ (außerhalb der "
              "Grenze)"
              "\r\n- Zeile 7, Summe der Spalten „Beitrag“ und „Betreuung“: „100.000.000.000,00“ (außerhalb der "
              "Grenze)"
              "\r\n- Zeile 8, Spalte „Beitrag“ (Zelle D8, Mitgliedsbeitrag): „123.456.789.012.345,67“ (außerhalb der "
              "Grenze)"
              "\r\n- Zeile 9, Spalte „Beitrag“ (Zelle D9, Mitgliedsbeitrag): „7,5 €“ (kein Betrag)"
              "\r\n- Zeile 10, Spalte „Betreuung“ (Zelle E10, Betreuungsentgelt): „1,250.00“ (kein Betrag)"
              "\r\n- Zeile 11, Spalte „Beitrag“ (Zelle D11, Mitgliedsbeitrag): „abc“ (kein Betrag)"
              "\r\n\r\nBitte berichtigen Sie die Excel-Datei. Es wurde nichts übernommen.");
    EXPECT_EQ(abbild(), vorher);
    EXPECT_TRUE(fenster()->isVisible());
    EXPECT_EQ(fenster()->Listentexte(), listen);

    // Corrected in the workbook, the same choices take it (its first O K shows the saved file and takes nothing);
    // the amounts at the bound come back exactly.
    std::vector<Zeile> berichtigt = {kopf, zeilen[1], zeilen[11]};
    ASSERT_TRUE(xlstest::schreiben(pfad, berichtigt));
    boxen.clear();
    ok(false);
    EXPECT_TRUE(letzterText().startsWith(QStringLiteral("Die Excel-Datei 'zu_gross.xls' wurde geändert")))
        << letzterText().toStdString();
    EXPECT_EQ(fenster()->Listentexte(), listen);
    ok(false);
    EXPECT_EQ(letzterText(), QStringLiteral("Die Daten wurden übergeben!"));
    EXPECT_EQ(testenv::rows(db,
                            "SELECT SCH_Name, MI_Beitrag, BT_Beitrag, Beitrag_0, Beitrag_1, Beitrag_7 FROM "
                            "Stammdaten WHERE SCH_Name <> 'Bleibt' ORDER BY ID"),
              QStringList({"Gut|99999999999,99|-99999999999,99|99999999999,99|-99999999999,99|0",
                           "Leer|<null>|<null>|<null>|<null>|<null>"}));
}

// A writer given rows without the check refuses them all the same.
TEST_F(ImportierteBeitraege, DerSchreiberNimmtKeinenZuGrossenBeitrag) {
    schueler("Bleibt");
    const QStringList vorher = abbild();
    mdlExcelImport::ImportAuftrag a;
    a.ueberschreiben = true;
    mdlExcelImport::ExcelZeile z;
    z.zeile = 9;
    z.zellen[static_cast<size_t>(mdlExcelImport::Position(0))] = QStringLiteral("Adler");
    z.zellen[static_cast<size_t>(mdlExcelImport::Position(1))] = QStringLiteral("Anna");
    for (const char* zelle : {"1E+11", "7,5 €"}) {
        z.zellen[static_cast<size_t>(mdlExcelImport::Position(4))] = QString::fromUtf8(zelle);
        a.zeilen = {z};
        const mdlExcelImport::ImportErgebnis e = mdlExcelImport::ExcelDaten_inDB_Schreiben(db, a);
        EXPECT_FALSE(e.ok);
        EXPECT_FALSE(e.datenbankfehler.has_value());
        EXPECT_TRUE(
            e.fehler.contains(QStringLiteral("Zeile 9, Mitgliedsbeitrag: „%1“ (").arg(QString::fromUtf8(zelle))))
            << e.fehler.toStdString();
        EXPECT_EQ(abbild(), vorher);
    }
}
