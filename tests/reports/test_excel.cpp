// The Excel export of the report table, read back from the real workbook: which rows go out and in what
// order, what the cells hold (texts, amounts, counts), header and footer, and where the workbook ends up.
#include "support/berichtstest.h"
#include "support/xlsxblatt.h"

#include <QDir>
#include <QFile>
#include <array>
#include <cstdint>
#include <optional>

using namespace mdlAnzeigeWEB_Browser;

namespace {

class Excel : public berichtstest::BerichtTest {
protected:
    void TearDown() override {
        mdlExcel::gSummenzeile = nullptr;
        BerichtTest::TearDown();
    }
    // A report table of the given code: the column titles, then each row as its code and cells.
    static void tabelle(int code, const QStringList& titel, const std::vector<QStringList>& zeilen) {
        gListenNr = code;
        gBericht = Berichtstabelle();
        gBericht.ListeSpalten = static_cast<int>(titel.size());
        for (int c = 1; c <= titel.size(); ++c) gBericht.Spalte(c) = {titel[c - 1], titel[c - 1], 10, 1};
        gBericht.Spalte(titel.size() + 1) = {QStringLiteral("ALT"), QStringLiteral("ALT"), 1,
                                             1};  // an earlier report's
        gBericht.Dimensionieren(static_cast<int>(zeilen.size()), 9);
        for (size_t i = 0; i < zeilen.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            gBericht.Typ(r) = zeilen[i].value(0);
            for (int c = 1; c < zeilen[i].size(); ++c) gBericht.Zelle(r, c) = zeilen[i][c];
            gBericht.Zelle(r, static_cast<int>(titel.size()) + 1) = QStringLiteral("nie");
        }
        gBericht.ListeZeile = static_cast<int>(zeilen.size());
    }
    // Writes the sheet of the current table and reads the workbook back.
    xlsxblatt::Blatt exportieren() {
        const QString pfad = root.file(QStringLiteral("test.xlsx"));
        QString fehler;
        EXPECT_TRUE(plat::writeXlsx(pfad, mdlExcel::Excel_Tabelle_Fuellen(), &fehler)) << fehler.toStdString();
        return xlsxblatt::lesen(pfad);
    }
    // Every row of the sheet as "text|text|..." over n columns; numbers marked "#".
    static QStringList zeilen(const xlsxblatt::Blatt& b, int n) {
        QStringList out;
        for (int r = 1; r <= b.letzteZeile(); ++r) {
            QStringList z;
            for (int c = 1; c <= n; ++c) {
                const xlsxblatt::Zelle x = b.zelle(r, c);
                z << (x.zahl ? QStringLiteral("#") + x.text : x.text);
            }
            out << z.join(QLatin1Char('|'));
        }
        return out;
    }
};

}  // namespace

TEST_F(Excel, EveryRowTheReportShowsGoesOutInOrderWithoutGaps) {
    struct Fall {
        int code;
        std::vector<QStringList> tabelle;
        QStringList blatt;  // from row 2 on
    };
    const Fall faelle[] = {
        // Pupil list with contacts: a pupil with more contacts has rows 111, 113, 112; control rows give none.
        {115,
         {{"1", "1", "Abel Anna", "01234"},
          {"111", "2", "Berg Ben", "Mutter"},
          {"113", "", "", "Vater &amp; Sohn"},
          {"112", "", "", "Oma"},
          {"29", "x", "x", "x"},
          {"", "y", "y", "y"},
          {"1", "3", "=SUMME(A1:A9)", "0171 555"}},
         {"1|Abel Anna|01234", "2|Berg Ben|Mutter", "||Vater & Sohn", "||Oma", "3|=SUMME(A1:A9)|0171 555"}},
        // List 112 shows its contact rows of code 2 as well; other lists do not.
        {112, {{"1", "1", "A", "x"}, {"2", "", "", "Kontakt"}, {"1", "2", "B", "y"}}, {"1|A|x", "||Kontakt", "2|B|y"}},
        // Rows the building-block list does not print do not go out either.
        {61,
         {{"1", "1", "Sport", ""},
          {"2", "", "", "nie"},
          {"22", "Summe", "9", ""},
          {"23", "Titel"},
          {"1", "2", "Musik", ""}},
         {"1|Sport|", "2|Musik|"}},
        // Markup as the page shows it: line breaks, the yes mark, italics dropped, entities undone.
        {41,
         {{"1", "Musik<br />Chor", "<img src=\"file:///opt/v/OK.png\">", "<i>Notiz</i> &lt;b&gt; "}},
         {"Musik\nChor|Ja|Notiz <b>"}},
    };
    for (const Fall& f : faelle) {
        tabelle(f.code, {"NR", "NAME &amp; MEHR", "KONTAKT"}, f.tabelle);
        const xlsxblatt::Blatt b = exportieren();
        QStringList erwartet{QStringLiteral("NR|NAME & MEHR|KONTAKT")};
        erwartet += f.blatt;
        EXPECT_EQ(zeilen(b, 3), erwartet) << f.code;
        EXPECT_TRUE(b.zelle(1, 2).fett);
        EXPECT_EQ(b.zelle(1, 4).text, QString()) << "a column of an earlier report went out";
    }
    // A text that begins with "=" stays a text, never a formula.
    tabelle(115, {"NR", "NAME"}, {{"1", "1", "=SUMME(A1:A9)"}});
    const QString pfad = root.file(QStringLiteral("formel.xlsx"));
    ASSERT_TRUE(plat::writeXlsx(pfad, mdlExcel::Excel_Tabelle_Fuellen()));
    const xlsxblatt::Zelle formel = xlsxblatt::lesen(pfad).zelle(2, 2);
    EXPECT_EQ(formel.text, QStringLiteral("=SUMME(A1:A9)"));
    EXPECT_FALSE(formel.zahl || formel.formel);
}

TEST_F(Excel, BlockHeadingsAndCountsOfTheTotalsReports) {
    // Canteen totals per class: heading rows bold on their own row, counts as whole numbers, the class text.
    tabelle(12, {"KLASSE", "MO", "DI"},
            {{"23", "Mensa 1"},
             {"21", " "},
             {"1", "1a", "12", "0"},
             {"1", "10", "3", ""},
             {"22", "Summe", "15", "0"},
             {"29"},
             {"23", "Mensa &amp; 2"},
             {"21", ""},
             {"1", "2b", "007", "-"},
             {"29"}});
    xlsxblatt::Blatt b = exportieren();
    EXPECT_EQ(zeilen(b, 3), (QStringList{"KLASSE|MO|DI", "Mensa 1||", "1a|#12|#0", "10|#3|", "Summe|#15|#0",
                                         "Mensa & 2||", "2b|007|-"}));
    EXPECT_TRUE(b.zelle(2, 1).fett);
    EXPECT_EQ(b.zelle(3, 2).format, QStringLiteral("0"));
    EXPECT_FALSE(b.zelle(4, 1).zahl) << "a class stays text even when it looks like a number";

    // The canteen list per unit: the unit title, the weekday row over the titles, the day counts under the
    // first of each day's two columns.
    tabelle(4, {"MO", "N", "DI", "N"},
            {{"21", "12:00 M1"}, {"1", "Anna", "", "Ben", "Allergie"}, {"22", "1", "1"}, {"29"}});
    gME_LZ_Listenart = 2;
    b = exportieren();
    EXPECT_EQ(zeilen(b, 4),
              (QStringList{"12:00 M1|||", "MONTAG||DIENSTAG|", "MO|N|DI|N", "Anna||Ben|Allergie", "#1||#1|"}));
}

// The sum row takes the totals the page prints (the pupil lists hand them over, here the test): the stored
// amounts added exactly, each rounded once to the cent as the page rounds it, not the sum of the rounded rows.
TEST_F(Excel, FeesAreAmountsAndTheSumRowShowsThePagesTotals) {
    tabelle(115, {"NR", "NAME", "PLZ", "BEITRAG 1", "BEITRAG 2"},
            {{"1", "1", "Abel", "01234", "1234,50", "12,00"},
             {"111", "2", "Berg", "12345", "", "-5,25"},
             {"112", "", "", "Tel. 0171", "", ""},
             {"1", "3", "Cem", "80331", "1.000,00", "kein"}});
    gBericht.SpalteBeitrag.assign(7, false);
    gBericht.SpalteBeitrag[4] = gBericht.SpalteBeitrag[5] = true;
    // 2234,5049 and 6,7550 as stored: the page prints 2.234,50 and 6,76.
    std::vector<std::optional<plat::CurrencySum>> summen(6);
    summen[4] = 22345049;
    summen[5] = 67550;
    mdlExcel::gSummenzeile = [&summen] { return summen; };
    const xlsxblatt::Blatt b = exportieren();
    EXPECT_EQ(zeilen(b, 5),
              (QStringList{"NR|NAME|PLZ|BEITRAG 1|BEITRAG 2", "1|Abel|01234|#1234.5|#12", "2|Berg|12345||#-5.25",
                           "||Tel. 0171||", "3|Cem|80331|#1000|kein", "||SUMME:|#2234.5|#6.76"}));
    for (int r : {2, 6}) EXPECT_EQ(b.zelle(r, 4).format, QStringLiteral("#,##0.00")) << r;
    EXPECT_TRUE(b.zelle(6, 3).fett);
    EXPECT_TRUE(b.zelle(6, 5).fett);
    EXPECT_FALSE(b.zelle(3, 3).zahl) << "a postcode stays text";

    // A total whose cents have more than 15 significant digits, more than a spreadsheet shows of a number, is
    // the page's text, also beyond 64 bits; one with at most 15 is a number, however large.
    const struct {
        plat::CurrencySum zehntausendstel;
        const char* zelle;
    } summenFaelle[] = {
        {100999999999989900, "10.099.999.999.998,99"},                                    // 16 digits
        {-999999999999999900, "-99.999.999.999.999,99"},                                  // 16 digits
        {static_cast<plat::CurrencySum>(1) << 64, "1.844.674.407.370.955,16"},            // 2^64 ten-thousandths
        {9999999999999000, "#999999999999.9"},                                            // 13 digits
        {-99999999999999900, "#-9999999999999.99"},                                       // 15 digits
        {static_cast<plat::CurrencySum>(1000000000000000000) * 10, "#1000000000000000"},  // 1.000.000.000.000.000,00
    };
    for (const auto& f : summenFaelle) {
        SCOPED_TRACE(f.zelle);
        summen[5] = f.zehntausendstel;
        const xlsxblatt::Blatt mitSumme = exportieren();
        EXPECT_EQ(zeilen(mitSumme, 5).value(5), QStringLiteral("||SUMME:|#2234.5|") + QString::fromUtf8(f.zelle));
        EXPECT_TRUE(mitSumme.zelle(6, 5).fett);
        if (mitSumme.zelle(6, 5).zahl) {
            EXPECT_EQ(mitSumme.zelle(6, 5).format, QStringLiteral("#,##0.00"));
        }
    }

    // A list whose page prints no sum row (the fee box not ticked) has none in the sheet either.
    summen.clear();
    EXPECT_EQ(exportieren().letzteZeile(), 5);
}

TEST_F(Excel, HeaderAndFooterStayWithinTheSpreadsheetsLimitsAndCodes) {
    gSchuleName = QStringLiteral("A & B");
    gSchuleStrasse = QStringLiteral("Weg 1");
    gSchuleOrt = QStringLiteral("Ort");
    tabelle(61, {"NR", "BAUSTEIN"}, {{"1", QString(300, QLatin1Char('&')), "x"}});
    const plat::XlsxSheet s = mdlExcel::Excel_Tabelle_Fuellen();
    EXPECT_EQ(s.footer, QStringLiteral("&LA && B, Weg 1, Ort&R &D"));
    // A part that is not set leaves no separator behind.
    for (auto [name, strasse, ort, fuss] : std::initializer_list<std::array<const char*, 4>>{
             {"", "", "", "&L&R &D"}, {"Schule", "", "Ort", "&LSchule, Ort&R &D"}, {"", "Weg 1", "", "&LWeg 1&R &D"}}) {
        gSchuleName = QString::fromUtf8(name);
        gSchuleStrasse = QString::fromUtf8(strasse);
        gSchuleOrt = QString::fromUtf8(ort);
        EXPECT_EQ(mdlExcel::Excel_Tabelle_Fuellen().footer, QString::fromUtf8(fuss));
    }
    EXPECT_NEAR(s.topMarginInch * 2.54, 1.1, 1e-9);
    EXPECT_NEAR(s.headerMarginInch * 2.54, 0.5, 1e-9);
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

TEST_F(Excel, WithoutASpreadsheetProgramTheUserChoosesWhereToKeepTheWorkbook) {
    tabelle(61, {"NR", "BAUSTEIN"}, {{"1", "1", "Sport"}});
    mdlExcel::gTabellenprogrammOeffnen = [this](const QString& pfad) {
        geoeffnet << pfad;
        return false;
    };
    QStringList vorschlaege;
    QString antwort = root.file(QStringLiteral("Liste"));  // no suffix: ".xlsx" is added
    mdlExcel::gSpeicherortWaehlen = [&](const QString& vorschlag) {
        vorschlaege << vorschlag;
        return antwort;
    };
    const QString pfad = mdlExcel::Excel_Export();
    EXPECT_EQ(pfad, root.file(QStringLiteral("Liste.xlsx")));
    ASSERT_EQ(vorschlaege.size(), 1);
    EXPECT_EQ(QFileInfo(vorschlaege[0]).absolutePath(), QDir::homePath());
    EXPECT_TRUE(vorschlaege[0].endsWith(QStringLiteral(".xlsx")));
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_FALSE(QFile::exists(geoeffnet[0])) << "the workbook was left in the temporary folder";
    EXPECT_EQ(xlsxblatt::lesen(pfad).zelle(2, 2).text, QStringLiteral("Sport"));
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_TRUE(boxen.shown()[0].text.contains(QDir::toNativeSeparators(pfad))) << boxen.shown()[0].text.toStdString();

    // Cancelled: nothing kept, nothing said.
    antwort.clear();
    EXPECT_EQ(mdlExcel::Excel_Export(), QString());
    EXPECT_EQ(boxen.shown().size(), 1u);
    EXPECT_FALSE(QFile::exists(geoeffnet.back()));

    // A place that cannot take it: the failure is said, with the reason.
    antwort = root.file(QStringLiteral("fehlt/Liste.xlsx"));
    EXPECT_EQ(mdlExcel::Excel_Export(), QString());
    ASSERT_EQ(boxen.shown().size(), 2u);
    EXPECT_TRUE(boxen.shown()[1].text.startsWith(QStringLiteral("Der Export nach Excel ist fehlgeschlagen.")));
    mdlExcel::gSpeicherortWaehlen = nullptr;

    // A program that opens it: no question, no message.
    mdlExcel::gTabellenprogrammOeffnen = [](const QString&) { return true; };
    const QString offen = mdlExcel::Excel_Export();
    EXPECT_TRUE(QFile::exists(offen));
    QFile::remove(offen);
    EXPECT_EQ(boxen.shown().size(), 2u);
}

TEST_F(Excel, TheHeaderRowsOfThePageStandOnTop) {
    struct Fall {
        int code;
        bool freitag;
        QStringList titel;
        QStringList kopf;       // the sheet's rows on top, "|"-joined over the titles' columns
        QStringList verbunden;  // merged ranges
    };
    gDialogZustand.frmAG_Anzeigen.txtDatum = {"03.03.2025", "10.03.2025", "", "kein Datum", "", ""};
    const Fall faelle[] = {
        {5,
         true,
         {"NAME", "<img src=\"file:///v/Notiz20.jpg\">", "NAME", "N", "NAME", "N", "NAME", "N", "NAME", "N"},
         {"MONTAG||DIENSTAG||MITTWOCH||DONNERSTAG||FREITAG|", "NAME|Notiz|NAME|N|NAME|N|NAME|N|NAME|N"},
         {"A1:B1", "C1:D1", "E1:F1", "G1:H1", "I1:J1"}},
        {4, false, {"NAME", "N", "NAME", "N"}, {"MONTAG||DIENSTAG|", "NAME|N|NAME|N"}, {"A1:B1", "C1:D1"}},
        {6,
         false,
         {"NAME", "KLASSE", "AN", "AN", "AN", "AN", "AN", "AN"},
         {"NAME|KLASSE|ANWESENHEIT|||||", "||03.03.25|10.03.25||kein Datum||"},
         {"C1:H1"}},
        {11, false, {"MENSA-ZEIT", "MO", "DI", "MI", "DO"}, {"ZEIT|MO|DI|MI|DO"}, {}},
        {22, true, {"MENSA-ZEIT", "MO", "DI", "MI", "DO", "FR"}, {"KLASSE|MO|DI|MI|DO|FR"}, {}},
        {31, false, {"ARBEITSGRUPPE", "TAG", "ZEIT", "SUMME"}, {"ARBEITSGRUPPE|TAG|ZEIT|TEILNEHMER"}, {}},
        {61, false, {"NR", "BAUSTEIN"}, {"NR|BAUSTEIN"}, {}},
    };
    for (const Fall& f : faelle) {
        std::vector<QStringList> rows{{"1"}};
        for (int c = 1; c <= f.titel.size(); ++c) rows[0] << QStringLiteral("x%1").arg(c);
        // The canteen lists print their header rows with each block's table (here for one class: no title).
        if (f.code == 4 || f.code == 5) rows.insert(rows.begin(), QStringList{"21"});
        tabelle(f.code, f.titel, rows);
        gBericht.FreitagVorhanden = f.freitag;
        const xlsxblatt::Blatt b = exportieren();
        const int n = static_cast<int>(f.titel.size());
        EXPECT_EQ(zeilen(b, n).mid(0, f.kopf.size()), f.kopf) << f.code;
        EXPECT_EQ(b.zelle(static_cast<int>(f.kopf.size()) + 1, 1).text, QStringLiteral("x1"))
            << f.code << ": the data follow the header rows";
        for (int r = 1; r <= f.kopf.size(); ++r) EXPECT_TRUE(b.zelle(r, 1).fett || b.zelle(r, 3).fett) << f.code;
        EXPECT_EQ(b.verbunden, f.verbunden) << f.code;
    }
}

TEST_F(Excel, EmphasisAndLineBreaksAsThePageShowsThem) {
    // Occupancy plan: a count above the maximum places is red and bold, as the page prints it; the others
    // stay plain.
    tabelle(13, {"MENSA", "ZEIT", "A", "B", "C", "D", "GES"},
            {{"23", "Montag"}, {"21"}, {"1", "Mensa 1", "12:00", "5", "31", "0", "", "36"}, {"29"}});
    gBericht.BelegungUeberMax.assign(5, std::vector<int>(9, 0));
    gBericht.BelegungUeberMax[3][4] = gBericht.BelegungUeberMax[3][7] = 2;
    xlsxblatt::Blatt b = exportieren();
    ASSERT_EQ(b.zelle(3, 4).text, QStringLiteral("31"));
    EXPECT_TRUE(b.zelle(3, 4).zahl && b.zelle(3, 4).rot && b.zelle(3, 4).fett);
    EXPECT_TRUE(b.zelle(3, 7).rot && b.zelle(3, 7).fett);
    EXPECT_FALSE(b.zelle(3, 3).rot || b.zelle(3, 3).fett);

    // The work-group list prints its attendance columns bold.
    tabelle(6, {"NAME", "KLASSE", "AN"}, {{"1", "Anna", "1a", "X"}});
    b = exportieren();
    EXPECT_TRUE(b.zelle(3, 3).fett);
    EXPECT_FALSE(b.zelle(3, 1).fett);

    // The pupil sheet's remark as RTF_zu_HTML gives it: one line per paragraph, bold kept; markup blanks and
    // the breaks of the file's lines are no lines of their own.
    tabelle(51, {"ART", "BEZEICHNUNG"},
            {{"1", "Anmerkung",
              RTF_zu_HTML(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs17 Erste "
                                         "\\b Zeile\\b0\\par\r\nZweite\\tab Zeile\\par\r\n}"))}});
    b = exportieren();
    EXPECT_EQ(b.zelle(2, 2).text, QStringLiteral("Erste Zeile\nZweite\tZeile"));
    EXPECT_EQ(b.zelle(2, 2).teile, QStringLiteral("Erste <b>Zeile</b>\nZweite\tZeile"));

    struct Fall {
        const char* html;
        const char* text;
    };
    const Fall faelle[] = {
        {" <br &> Bus", "Bus"},                                    // a note in a slot the pupil does not attend
        {"U <br &> ", "U"},                                        // a lesson mark without a note
        {"M1 <br &> Arzt", "M1\nArzt"},                            // a slot and its note
        {"Mensa 1:  12:00\r\n  Raum 2", "Mensa 1: 12:00 Raum 2"},  // white space of the markup
        {"a<br /><br />b", "a\n\nb"},                              // an empty line between texts stays
        {"&nbsp;", ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(mdlExcel::Zelltext(QString::fromUtf8(f.html)), QString::fromUtf8(f.text)) << f.html;
}
