// The Excel export of the canteen reports of the 2,000-pupil school, read back from the real workbook: the
// workbook holds the rows, headings and count rows the page shows, in order, and the counts are numbers.
#include "statistik_fixture.h"
#include "support/berichtsschule.h"
#include "support/xlsxblatt.h"

namespace {

using ExcelStatistik = statistiktest::StatistikTest;

TEST_F(ExcelStatistik, CountsPerClassAndTheListPerClassOfTheBenchmarkSchool) {
    db.close();
    QFile::remove(mdlAllgemein::Datenbankdatei());
    berichtsschule::Schule_Anlegen(mdlAllgemein::Datenbankdatei());
    QStringList klassen;
    for (int stufe = 1; stufe <= 4; ++stufe)
        for (const char* b : {"A", "B", "C", "D"}) klassen << QString::number(stufe) + b;
    gDialogZustand.frmME_jeSchueler.lstKlassen = klassen;
    gMitSchulanfaengern = true;

    struct Fall {
        int code;
        QString datenZeile;   // the page's markup of a shown data row
        QString kopfZeile;    // of a heading
        QString summenZeile;  // of a counts row (none when empty)
    };
    const Fall faelle[] = {
        {12, "<TR class=\"ME_LZ_AG_Daten", "<div class='UE1_vorher'>", "<TR class=\"SummenZeile_ME_LZ_AG\">"},
        {14, "<TR class=\"Liste_MensaJeSchülerM\">", "<H1>MENSA - KLASSE: ", ""},
    };
    for (const Fall& f : faelle) {
        gListenNr = f.code;
        mdlDatenAnzeigen::Freitag_Pruefen();
        mdlDatenAnzeigen::Spaltenkopf_Festlegen();
        mdlAnzeigeWEB_Browser::HTML_Bericht_Erstellen();
        const QStringList seite = rumpf();
        const int daten = static_cast<int>(seite.filter(f.datenZeile).size());
        const int koepfe = static_cast<int>(seite.filter(f.kopfZeile).size());
        const int summen = f.summenZeile.isEmpty() ? 0 : static_cast<int>(seite.filter(f.summenZeile).size());
        ASSERT_GT(daten, 15) << f.code;

        const QString pfad = root.file(QStringLiteral("bericht%1.xlsx").arg(f.code));
        ASSERT_TRUE(plat::writeXlsx(pfad, mdlExcel::Excel_Tabelle_Fuellen()));
        const xlsxblatt::Blatt b = xlsxblatt::lesen(pfad);
        EXPECT_EQ(b.letzteZeile(), 1 + daten + koepfe + summen) << f.code;

        // In table order: each shown row of the table on the next sheet row, nothing empty between.
        int zeile = 2, fett = 0, zahlen = 0;
        for (int r = 1; r <= gBericht.ListeZeile; ++r) {
            const std::optional<int> typ = gBericht.TypZahl(r);
            const QString erste = mdlExcel::Zelltext(gBericht.ZelleLesen(r, 1));
            if (typ == 1) {
                EXPECT_EQ(b.zelle(zeile, 1).text, erste) << f.code << " row " << r;
                for (int c = 2; c <= gBericht.ListeSpalten; ++c) {
                    const xlsxblatt::Zelle z = b.zelle(zeile, c);
                    if (f.code == 12 && !gBericht.ZelleLesen(r, c).isEmpty()) {
                        EXPECT_TRUE(z.zahl && z.format == QStringLiteral("0")) << "count as text, row " << r;
                        EXPECT_EQ(z.wert, gBericht.ZelleLesen(r, c).toDouble());
                        ++zahlen;
                    }
                }
                ++zeile;
            } else if ((typ == 21 || typ == 23) && !erste.trimmed().isEmpty() && b.zelle(zeile, 1).fett &&
                       b.zelle(zeile, 1).text == erste) {
                ++zeile;
                ++fett;
            } else if (typ == 22) {
                EXPECT_TRUE(b.zelle(zeile, 2).zahl) << "row " << r;
                ++zeile;
            }
        }
        EXPECT_EQ(zeile, b.letzteZeile() + 1) << f.code;
        EXPECT_EQ(fett, koepfe) << f.code;
        if (f.code == 12) {
            EXPECT_GT(zahlen, 50);
        }
        for (int r = 1; r <= b.letzteZeile(); ++r) EXPECT_FALSE(b.zeilen.value(r).isEmpty()) << r;
    }
}

}  // namespace
