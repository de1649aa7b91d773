// The Excel export of the report table: where rows go, what the cells hold, header and footer.
#include "support/berichtstest.h"

#include <QFile>

using namespace mdlAnzeigeWEB_Browser;

namespace {

class Excel : public berichtstest::BerichtTest {
protected:
    // A table of two columns; each row given as code and two cells.
    static void tabelle(const std::vector<std::array<QString, 3>>& zeilen) {
        gBericht = Berichtstabelle();
        gBericht.ListeSpalten = 2;
        gBericht.Spalte(1) = {QStringLiteral("NR"), QStringLiteral("NR"), 8, 3};
        gBericht.Spalte(2) = {QStringLiteral("BAUSTEIN &amp; MEHR"), QStringLiteral("BAUSTEIN & MEHR"), 45, 1};
        gBericht.Spalte(3) = {QStringLiteral("ALT"), QStringLiteral("ALT"), 1, 1};  // of an earlier report
        gBericht.Dimensionieren(static_cast<int>(zeilen.size()), 3);
        for (size_t i = 0; i < zeilen.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            gBericht.Typ(r) = zeilen[i][0];
            gBericht.Zelle(r, 1) = zeilen[i][1];
            gBericht.Zelle(r, 2) = zeilen[i][2];
            gBericht.Zelle(r, 3) = QStringLiteral("nie");
        }
        gBericht.ListeZeile = static_cast<int>(zeilen.size());
    }
    static QStringList blatt(const plat::XlsxSheet& s) {
        QStringList out;
        for (const plat::XlsxCell& c : s.cells) out << QStringLiteral("%1,%2=%3").arg(c.row).arg(c.column).arg(c.text);
        return out;
    }
};

}  // namespace

TEST_F(Excel, DataRowsKeepTheirRowNumberAndMoveDownOnlyWhenRowOneIsData) {
    // Data from table row 2 on: each stays in its own sheet row; other codes leave their rows empty.
    tabelle({{"21", "Kopf", ""},
             {"1", "1", "Sport"},
             {"22", "Summe", "9"},
             {"1", "2", "Musik<br />Chor"},
             {"23", "x", "y"},
             {"1", "3", "Kunst &amp; Werken"},
             {"2", "z", "z"}});
    EXPECT_EQ(blatt(mdlExcel::Excel_Tabelle_Fuellen()),
              (QStringList{"1,1=NR", "1,2=BAUSTEIN & MEHR", "2,1=1", "2,2=Sport", "4,1=2", "4,2=Musik<br />Chor",
                           "6,1=3", "6,2=Kunst & Werken"}));

    // A data row in table row 1 would fall on the titles: all rows go one down.
    tabelle({{"1", "1", "=SUMME(A1:A9)"}, {"29", "", ""}, {"1", "2", "Musik"}});
    const plat::XlsxSheet s = mdlExcel::Excel_Tabelle_Fuellen();
    EXPECT_EQ(blatt(s),
              (QStringList{"1,1=NR", "1,2=BAUSTEIN & MEHR", "2,1=1", "2,2==SUMME(A1:A9)", "4,1=2", "4,2=Musik"}));
    EXPECT_EQ(s.boldCenteredRow, 1);
    EXPECT_EQ(s.autofitColumns, 26);
    EXPECT_NEAR(s.topMarginInch * 2.54, 1.1, 1e-9);
    EXPECT_NEAR(s.headerMarginInch * 2.54, 0.5, 1e-9);
}

TEST_F(Excel, HeaderAndFooterStayWithinTheSpreadsheetsLimitsAndCodes) {
    gSchuleName = QStringLiteral("A & B");
    gSchuleStrasse = QStringLiteral("Weg 1");
    gSchuleOrt = QStringLiteral("Ort");
    tabelle({{"1", QString(300, QLatin1Char('&')), "x"}});
    const plat::XlsxSheet s = mdlExcel::Excel_Tabelle_Fuellen();
    EXPECT_EQ(s.footer, QStringLiteral("&LA && B, Weg 1, Ort&R &D"));
    const QString pfad = root.file(QStringLiteral("test.xlsx"));
    QString fehler;
    ASSERT_TRUE(plat::writeXlsx(pfad, s, &fehler)) << fehler.toStdString();
    const QMap<QString, QString> z = xlsxLesen(pfad);
    const QString kopf = z.value(QStringLiteral("#header"));
    EXPECT_LE(kopf.size(), 255);
    EXPECT_TRUE(kopf.startsWith(QStringLiteral("&C&\"Arial,Fett\"&11&&")));
    EXPECT_EQ((kopf.size() - 18) % 2, 0) << "an '&' was cut in half";
    EXPECT_EQ(z.value(QStringLiteral("A2")), QString(300, QLatin1Char('&')));
    EXPECT_FALSE(QFile::exists(pfad + QStringLiteral(".tmp")));

    // A folder that cannot take the file: a German message, nothing left behind.
    EXPECT_FALSE(plat::writeXlsx(root.file(QStringLiteral("fehlt/test.xlsx")), s, &fehler));
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Die Arbeitsmappe"))) << fehler.toStdString();
}
