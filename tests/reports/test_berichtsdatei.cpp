// The report file: head and style sheet byte for byte, dispatch by report code, column widths, the body
// frame, the code page, and the report table's growth.
#include "reports/mdlDatenAnzeigen.h"
#include "support/berichtstest.h"

#include <QDir>
#include <QFile>
#include <QPrinterInfo>

#include "platform/valuetext.h"

using namespace mdlAnzeigeWEB_Browser;

namespace {

// The style rules as the reports carry them, with table width 484 and the font rows of the test:
// 0 size 12 bold, 1 size 10 italic, 2 size 13 bold, 3 size 14 italic, 4 size 9 bold italic.
// The screen section has its own body rule: at most 940 pixels wide, so that the portrait viewer shows no
// horizontal scroll bar for a table that fits it; the print section keeps the fixed width.
struct Regel {
    // Position number of the rule in the style sheet; erwarteterKopf leaves rules 45 through 58
    // out of the print section and keeps them in the screen section.
    int nr;
    const char16_t* text;
    // When set, this text replaces text in the screen section only; left null, both sections carry
    // text.
    const char16_t* bildschirm = nullptr;
};
// Holds 72 rules numbered 8 to 79, and only rule 8 has a screen variant. The font sizes and
// weights in the row rules are the ones testSchriften writes, for example rule 31 carries 12px
// bold from TabelleKopfZeile and rule 36 carries 9px bold italic from WochenPlanZeile.
const Regel kRegeln[] = {
    {8,
     uR"(BODY {align: center; font: 10pt arial, verdana, tahoma, sans-serif; width: 940px; )"
     uR"(color: #000000; background-color: #ffffff})",
     uR"(BODY {align: center; font: 10pt arial, verdana, tahoma, sans-serif; max-width: 940px; )"
     uR"(color: #000000; background-color: #ffffff})"},
    {9, uR"(#kopf_links {width: 180px; height: 130px; float: left; text-align: center; vertical-align: middle;})"},
    {10, uR"(#kopf_mitte {width: auto; height: 50px})"},
    {11, uR"(#kopf_rechts {width: 180px; height: 130px; float: right; text-align: center; vertical-align: middle;})"},
    {12,
     uR"(#kopf_anschrift {width: auto; height: 30px; margin: 30px 0 10px 0; text-align: center; )"
     uR"(vertical-align: middle;})"},
    {13, uR"(#copyright {height: 1px; border-top: 1px solid #909090; margin-top: 5px;})"},
    {14, uR"(#tn_daten {clear: both;})"},
    {15,
     uR"(h1 {color: black; text-align: center; font-size: 1.3em; font-weight: bold; )"
     uR"(line-height: 1.4; margin-top: 10px;})"},
    {16, uR"(h3 {color: black; text-align: center; font-size: 1.0em; line-height: 1.4; margin-top: 10px;})"},
    {17, uR"(.datum {color: back; text-align: center; font-size: 1.0em; margin-top: 10px;})"},
    {18, uR"(.UE1_ME_LZ_AG {text-align: left; font-size: 14px; font-weight: bold; margin: 10px 0;})"},
    {19, uR"(.woche {text-align: left; font-size: 14px; font-weight: normal; margin: 0 0 20px 0;})"},
    {20, uR"(.anmerkung_vorher {text-align: left; font-size: 14px; font-weight: normal; margin: 10px 0 20px 0;})"},
    {21, uR"(.anmerkung_nachher {text-align: left; font-size: 14px; font-weight: normal; margin: 20px 0 20px 0;})"},
    {22, uR"(.tabelle {text-align: left; font-weight: normal;})"},
    {23, uR"(.UE1_vorher {text-align: left; font-size: 16px; font-weight: normal; margin: 30px 0 10px 0;})"},
    {24, uR"(#box_table {margin-left: 40px; })"},
    {25, uR"(/* CSS Style für Tabelle */)"},
    {26, uR"(TABLE.Tpt {width: 484pt; border-collapse: collapse; margin-left: 0; margin-right: auto;})"},
    {27,
     uR"(TABLE.Wochenplan {width: 484pt; border-collapse: collapse; margin-left: 0; )"
     uR"(margin-right: auto; margin-bottom: 30px; page-break-after: always;})"},
    {28,
     uR"(TABLE.Wochenplan_ohneSU {width: 484pt; border-collapse: collapse; margin-left: 0; )"
     uR"(margin-right: auto; margin-bottom: 30px;})"},
    {29,
     uR"(TABLE.Seitenumbruch {page-break-before: always; width: 484pt; border-collapse: collapse; )"
     uR"(margin-left: 0; margin-right: auto;})"},
    {30,
     uR"(TABLE.SeitenumbruchAfter {page-break-after: always; width: 484pt; )"
     uR"(border-collapse: collapse; margin-left: 0; margin-right: auto;})"},
    {31,
     uR"(TR.KopfZeile TD {font-size: 12px; vertical-align: top; height: 30px; font-weight: bold; )"
     uR"(font-style: normal;})"},
    {32,
     uR"(TR.KopfZeile_ME_LZ_AG TD {font-size: 12px; vertical-align: middle; text-align: center; )"
     uR"(height: 30px; font-weight: bold; font-style: normal;})"},
    {33,
     uR"(TR.KopfZeile_Wochenplan {font-size: 14px; vertical-align: middle; text-align: center; )"
     uR"(height: 30px; font-weight: normal; font-style: italic;})"},
    {34,
     uR"(TR.ME_LZ_AG_Daten1 TD {font-size: 10px; vertical-align: middle; height: 25px; )"
     uR"(font-weight: normal; font-style: italic;})"},
    {35,
     uR"(TR.ME_LZ_AG_Daten2 TD {font-size: 10px; vertical-align: middle; height: 25px; )"
     uR"(font-weight: normal; font-style: italic; background-color: #EFEFEF;})"},
    {36,
     uR"(TR.Wochenplan_Daten1 TD {font-size: 9px; vertical-align: middle; height: 25px; )"
     uR"(font-weight: bold; font-style: italic;})"},
    {37,
     uR"(TR.Wochenplan_Daten2 TD {font-size: 9px; vertical-align: middle; height: 25px; )"
     uR"(font-weight: bold; font-style: italic; background-color: #EFEFEF;})"},
    {38,
     uR"(TR.SummenZeile_ME_LZ_AG TD {font-size: 13px; vertical-align: middle; text-align: center; )"
     uR"(height: 30px; font-weight: bold; font-style: normal;})"},
    {39,
     uR"(TR.Seitenumbruch_vorher {page-break-before: always; font-size: 10px; )"
     uR"(vertical-align: middle; height: 25px; font-weight: normal; font-style: italic;})"},
    {40,
     uR"(TR.Seitenumbruch_nachher {page-break-after: always; font-size: 10px; )"
     uR"(vertical-align: middle; height: 25px; font-weight: normal; font-style: italic;})"},
    {41, uR"(TR TD {padding-left: 6px; padding-right: 6px; border: 1px solid #808080})"},
    {42, uR"(TR.Zeile2 TD {font-size: 12px; font-style = italic})"},
    {43, uR"(TR#Ueberschrift_KL_MN { line-height: 30px; })"},
    {44,
     uR"(TR.Liste_Stammdaten TD {font-size: 10px; vertical-align: middle; height: 20px; )"
     uR"(font-weight: normal; font-style: italic;})"},
    {45,
     uR"(TR.Liste_MensaJeSchülerS TD {font-size: 10px; vertical-align: middle; height: 20px; )"
     uR"(font-weight: normal; font-style: italic;})"},
    {46,
     uR"(TR.Liste_MensaJeSchülerM TD {font-size: 10px; vertical-align: middle; height: 30px; )"
     uR"(font-weight: normal; font-style: italic;})"},
    {47,
     uR"(TR.Liste_MensaJeSchülerL TD {font-size: 10px; vertical-align: middle; height: 40px; )"
     uR"(font-weight: normal; font-style: italic;})"},
    {48,
     uR"(TR.Stammdaten1 TD {vertical-align: top; border-top: 1px solid #888; )"
     uR"(border-right: 1px solid #888; border-bottom: 1px solid #888; border-left: 1px solid #888; )"
     uR"(font-size: 10px; vertical-align: top, font-weight: normal; font-style: italic;})"},
    {49,
     uR"(TR.Stammdaten111 TD {vertical-align: top; border-top: 1px solid #888; )"
     uR"(border-right: 1px solid #888; border-bottom: 0px solid #888; border-left: 1px solid #888; )"
     uR"(font-size: 10px; vertical-align: top, font-weight: normal; font-style: italic;})"},
    {50,
     uR"(TR.Stammdaten112 TD {vertical-align: top; border-top: 0px solid #888; )"
     uR"(border-right: 1px solid #888; border-bottom: 1px solid #888; border-left: 1px solid #888; )"
     uR"(font-size: 10px; vertical-align: top, font-weight: normal; font-style: italic;})"},
    {51,
     uR"(TR.Stammdaten113 TD {vertical-align: top; border-top: 0px solid #888; )"
     uR"(border-right: 1px solid #888; border-bottom: 0px solid #888; border-left: 1px solid #888; )"
     uR"(font-size: 10px; vertical-align: top, font-weight: normal; font-style: italic;})"},
    {52,
     uR"(TR.Stammdaten2 TD {vertical-align: top; border-top: 1px solid #888; )"
     uR"(border-right: 1px solid #888; border-bottom: 1px solid #888; border-left: 1px solid #888; )"
     uR"(font-size: 10px; vertical-align: top; background-color: #EFEFEF; font-weight: normal; )"
     uR"(font-style: italic;})"},
    {53,
     uR"(TR.StammdatenGV11 TD {border-top: 1px solid #888; border-right: 1px solid #888; )"
     uR"(border-bottom: 0px solid #888; border-left: 1px solid #888; font-size: 10px; )"
     uR"(vertical-align: top; font-weight: normal; font-style: italic;})"},
    {54,
     uR"(TR.StammdatenGV12 TD {border-top: 0px solid #888; border-right: 1px solid #888; )"
     uR"(border-bottom: 0px solid #888; border-left: 1px solid #888; font-size: 10px; )"
     uR"(vertical-align: top; font-weight: normal; font-style: italic;})"},
    {55,
     uR"(TR.StammdatenGV13 TD {border-top: 0px solid #888; border-right: 1px solid #888; )"
     uR"(border-bottom: 1px solid #888; border-left: 1px solid #888; font-size: 10px; )"
     uR"(vertical-align: top; font-weight: normal; font-style: italic;})"},
    {56,
     uR"(TR.StammdatenGV21 TD {border-top: 1px solid #888; border-right: 1px solid #888; )"
     uR"(border-bottom: 0px solid #888; border-left: 1px solid #888; font-size: 10px; )"
     uR"(vertical-align: top; background-color: #EFEFEF; font-weight: normal; font-style: italic;})"},
    {57,
     uR"(TR.StammdatenGV22 TD {border-top: 0px solid #888; border-right: 1px solid #888; )"
     uR"(border-bottom: 0px solid #888; border-left: 1px solid #888; font-size: 10px; )"
     uR"(vertical-align: top; background-color: #EFEFEF; font-weight: normal; font-style: italic;})"},
    {58,
     uR"(TR.StammdatenGV23 TD {border-top: 0px solid #888; border-right: 1px solid #888; )"
     uR"(border-bottom: 1px solid #888; border-left: 1px solid #888; font-size: 10px; )"
     uR"(vertical-align: top; background-color: #EFEFEF; font-weight: normal; font-style: italic;})"},
    {59, uR"(THEAD {display: table-header-group;})"},
    {60, uR"(THEAD { line height: 40px; })"},
    {61, uR"(TABLE.STD_Basic {width: 170pt; border-collapse: collapse; margin-left: 0; margin-right: auto;})"},
    {62,
     uR"(TR.STD_KopfZeile TD {line-height: 21.5pt; font-size: 12px; vertical-align: top; )"
     uR"(height: 30px; font-weight: bold; font-style: normal;})"},
    {63,
     uR"(TR.STD_1 TD {line-height: 21.5pt; font-size: 10px; vertical-align: top, height: 25px; )"
     uR"(font-weight: normal; font-style: italic;})"},
    {64,
     uR"(TR.STD_2 TD {line-height: 21.5pt; font-size: 10px; vertical-align: top; )"
     uR"(background-color: #EFEFEF; font-weight: normal; font-style: italic;})"},
    {65,
     uR"(TR.STD_Summe TD {line-height: 21.5pt; font-size: 10px; vertical-align: top, height: 25px; )"
     uR"(font-weight: bold; font-style: italic;})"},
    {66, uR"(TABLE.AG {width: 100%; border-collapse: collapse; border: 0; margin-left: 0;})"},
    {67, uR"(TR.ArbeitsgruppeKopf TD {font-size: 14px; vertical-align: middle; height: 25px; border: 0;})"},
    {68,
     uR"(TD.Liste_ME_LZ_AG_KZ10 { border-left: 3px solid #808080; border-right: 3px solid #808080; )"
     uR"(border-top: 3px solid #808080})"},
    {69, uR"(TD.Liste_ME_LZ_AG_KZ11 { border-right: 3px solid #808080; border-top: 3px solid #808080})"},
    {70, uR"(TD.Liste_ME_LZ_AG_KZ20 { border-left: 3px solid #808080; border-bottom: 3px solid #808080})"},
    {71, uR"(TD.Liste_ME_LZ_AG_KZ21 { border-bottom: 3px solid #808080; })"},
    {72, uR"(TD.Liste_ME_LZ_AG_KZ22 { border-right: 3px solid #808080; border-bottom: 3px solid #808080})"},
    {73, uR"(TD.Liste_ME_LZ_AG_1 { border-left: 3px solid #808080; })"},
    {74, uR"(TD.Liste_ME_LZ_AG_2 { border-right: 3px solid #808080; })"},
    {75,
     uR"(TD.Liste_ME_LZ_AG_SZ1 { border-left: 3px solid #808080; border-right: 3px solid #808080; )"
     uR"(border-top: 3px solid #808080; border-bottom: 3px solid #808080})"},
    {76,
     uR"(TD.Liste_ME_LZ_AG_SZ2 { border-right: 3px solid #808080; border-top: 3px solid #808080; )"
     uR"(border-bottom: 3px solid #808080})"},
    {77,
     uR"(TABLE.Belegungen {width: 484pt; border-collapse: collapse; margin-left: 0; )"
     uR"(margin-right: auto; background-color: #FFFFFF; })"},
    {78, uR"(TD.BelegungToMax { font-weight: bold; color: red; })"},
    {79, uR"(.WP_Zusatztext { margin-bottom: 10px; })"},
};

// Builds the head a report file must start with, for any table width. Every occurrence of "484pt"
// is swapped for the given width, so width 536 turns "width: 484pt" into "width: 536pt". The
// "170pt" of rule 61 stays as it is.
QStringList erwarteterKopf(int tabellenBreite) {
    QStringList regeln, druck;
    auto breite = [&](const char16_t* text) {
        return QString::fromUtf16(text).replace(QStringLiteral("484pt"),
                                                QString::number(tabellenBreite) + QStringLiteral("pt"));
    };
    for (const Regel& r : kRegeln) {
        // The screen section takes the screen variant where there is one, otherwise the shared
        // text.
        regeln << breite(r.bildschirm ? r.bildschirm : r.text);
        // The print section skips the 14 rules 45 to 58, which leaves 72 - 14 = 58 print rules.
        if (r.nr < 45 || r.nr > 58) druck << breite(r.text);
    }
    // Guards the table itself, so that a rule added to or dropped from kRegeln shows up here and
    // not as a puzzling byte difference later.
    EXPECT_EQ(druck.size(), 58);
    // Order of the head: seven opening lines ending in "@media screen {", the 72 screen rules, the
    // closing brace and "@media print {", the 58 print rules, then the four closing lines down to
    // "</HEAD>".
    return QStringList{QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">"),
                       QStringLiteral("<HTML>"),
                       QStringLiteral("<HEAD>"),
                       QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"),
                       QStringLiteral("<META content=4.20 name=Generator>"),
                       QStringLiteral("<style type=\"text/css\">"),
                       QStringLiteral("@media screen {")} +
           regeln + QStringList{QStringLiteral("}"), QStringLiteral("@media print {")} + druck +
           QStringList{QStringLiteral("}"), QStringLiteral("</style>"), QStringLiteral("<title>Velmora</title>"),
                       QStringLiteral("</HEAD>")};
}

// Turns lines into the exact file bytes. Each line is converted with plat::toCp1252 and ends in CR
// LF, the last one included, so a file without a final line break would not compare equal.
QByteArray alsDatei(const QStringList& zeilen) {
    QByteArray b;
    for (const QString& z : zeilen) b += plat::toCp1252(z) + "\r\n";
    return b;
}

// Fixture for the report file tests; db and the report globals it uses come from the BerichtTest
// base.
class Datei : public berichtstest::BerichtTest {
protected:
    // Sets size, bold and italic of one Einstellungen row, chosen by its Feld. The size column is
    // quoted because its name holds an umlaut. A Feld with no row updates nothing and adds no row.
    void schrift(const char* feld, int groesse, bool fett, bool kursiv) {
        db.execute(QStringLiteral("UPDATE Einstellungen SET \"Grösse\" = ?, Fett = ?, Kursiv = ? WHERE Feld = ?"),
                   {groesse, fett, kursiv, QString::fromLatin1(feld)});
    }
    // Puts the five font rows in the state the rule texts of kRegeln expect. A head written
    // without this call would not match erwarteterKopf.
    void testSchriften() {
        schrift("TabelleKopfZeile", 12, true, false);
        schrift("TabelleZeile", 10, false, true);
        schrift("TabelleSummenZeile", 13, true, false);
        schrift("WochenPlanKopfZeile", 14, false, true);  // as the maintenance spells it
        schrift("WochenPlanZeile", 9, true, true);
    }
};

// A writer for the tests: the frame and every data row of the table.
void testSchreiber(HtmlDatei& d) {
    // Writes only the body, so the file holds the head followed by exactly the lines below.
    d << QStringLiteral("<BODY>");
    Kopf_Anschrift_Schreiben(d);
    Kopf_Titel_Schreiben(d, QStringLiteral("<h1>TEST</h1>"));
    // Must run before the cells are written, since Datenzelle takes its width and alignment word
    // from the values computed here.
    Spaltenbreiten_Berechnen();
    // Rows and columns are 1-based. Only rows that DatenZeile accepts are written; with the table
    // rules tested below, that is a row whose code reads as the number 1.
    for (int r = 1; r <= gBericht.ListeZeile; ++r)
        if (gBericht.DatenZeile(r))
            for (int c = 1; c <= gBericht.ListeSpalten; ++c) d << Datenzelle(r, c);
    d << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
}

}  // namespace

TEST_F(Datei, HeadMatchesTheReportsLineForLineInWindows1252WithCrLf) {
    testSchriften();
    // A code with no writer still produces the full head.
    gListenNr = 10;  // a code without writer: the file is the head alone
    // Compares with whatever table width the run itself set, so the test does not depend on the
    // page format.
    HTML_Bericht_Erstellen();
    const QByteArray datei = testenv::readBytes(Berichtsdatei());
    const QByteArray erwartet = alsDatei(erwarteterKopf(gTabellenBreite));
    // A byte comparison, so it also checks the code page, the CR LF endings and the final line
    // break.
    EXPECT_EQ(datei, erwartet);
    // The umlauts of the style sheet are single Windows-1252 bytes.
    EXPECT_TRUE(datei.contains("/* CSS Style f\xfcr Tabelle */\r\n"));
    EXPECT_TRUE(datei.contains("TR.Liste_MensaJeSch\xfclerS TD"));

    // The head for table width 484 as written by the head writer itself.
    gTabellenBreite = 484;
    // HtmlDatei gathers lines in memory and writes no file, which lets the head writer be checked
    // on its own.
    HtmlDatei d;
    HTML_Kopf_Schreiben(d);
    EXPECT_EQ(d.zeilen(), erwarteterKopf(484));
    // 143 lines in all: 7 + 72 + 2 + 58 + 4.
    EXPECT_EQ(d.zeilen().size(), 85 + 58);  // item 82 stands for the 58 print rules
}

TEST_F(Datei, TableWidthIsNineTenthsOfTheA4PageWithoutPrinter) {
    // With a printer set up, the page size would come from that printer and the widths below would
    // not hold.
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is set up on this machine";
    struct Fall {
        int format;
        int ausrichtung;
        int breite;
    };
    // A4 is 595 x 842 points; 0.9 x 595 = 535.5 rounds to the even 536.
    for (const Fall& f : {Fall{1, 1, 536}, Fall{2, 2, 758}, Fall{0, 2, 758}, Fall{1, 1, 536}}) {
        gDialogZustand.frmDialog.optFormat = f.format;
        Seitenformat_Einstellen();
        EXPECT_EQ(gDruckAusrichtung, f.ausrichtung) << f.format;
        EXPECT_EQ(gTabellenBreite, f.breite) << f.format;
    }
}

// The factor is the table width divided by the sum of the column widths, rounded, and each column
// gets its width times that factor. For example 500 / (8 + 45) = 9.43 gives 9, so the columns get
// 72pt and 405pt. Halves round to the even neighbour, as the 4.5 and 5.5 cases show. Alignment
// code 1 gives "left", 2 "right" and 3 "center".
TEST_F(Datei, ColumnWidthsScaleByTheRoundedFactor) {
    struct Fall {
        int tabelle;
        std::vector<int> breiten;
        std::vector<int> ausrichtungen;
        std::vector<int> pt;
        QStringList woerter;
    };
    const Fall faelle[] = {
        {500, {8, 45}, {3, 1}, {72, 405}, {"center", "left"}},
        {484, {8, 45}, {3, 1}, {72, 405}, {"center", "left"}},
        {45, {5, 5}, {2, 2}, {20, 20}, {"right", "right"}},  // 4.5 rounds to 4
        {55, {5, 5}, {1, 3}, {30, 30}, {"left", "center"}},  // 5.5 rounds to 6
        {500, {0, 0}, {1, 1}, {0, 0}, {"left", "left"}},     // no width at all: factor 0, no division
        {500, {3}, {0}, {501}, {"center"}},                  // code 0 keeps the word of the report before
    };
    for (const Fall& f : faelle) {
        gTabellenBreite = f.tabelle;
        gBericht.ListeSpalten = static_cast<int>(f.breiten.size());
        for (size_t i = 0; i < f.breiten.size(); ++i) {
            gBericht.Spalte(static_cast<int>(i) + 1).Breite = f.breiten[i];
            gBericht.Spalte(static_cast<int>(i) + 1).Ausrichtung = f.ausrichtungen[i];
        }
        // Presets the word so that the code-0 case shows the old word is kept, not reset to a
        // default.
        if (f.ausrichtungen[0] == 0) gSpaltenAusrichtungText[1] = QStringLiteral("center");
        Spaltenbreiten_Berechnen();
        for (size_t i = 0; i < f.breiten.size(); ++i) {
            EXPECT_EQ(gSpaltenBreitePt[i + 1], f.pt[i]) << f.tabelle << " column " << i + 1;
            EXPECT_EQ(gSpaltenAusrichtungText[i + 1], f.woerter[static_cast<qsizetype>(i)]);
        }
    }
    // Only checks that a zero-column call returns without failing.
    gBericht.ListeSpalten = 0;  // no columns: nothing computed, nothing fails
    Spaltenbreiten_Berechnen();
}

TEST_F(Datei, CodesWithoutWriterGiveTheHeadAloneAndEveryReportReplacesTheFile) {
    // Covers 0, the top value 255 and unregistered codes in between. Each gives a file ending at
    // the head with an empty body.
    for (int code : {0, 10, 17, 255}) {
        gListenNr = code;
        HTML_Bericht_Erstellen();
        EXPECT_EQ(dateiZeilen().back(), QStringLiteral("</HEAD>")) << code;
        EXPECT_TRUE(rumpf().isEmpty());
    }

    // A registered code: the builder runs before the writer, both inside a connection of their own.
    QStringList ablauf;
    // Codes 241 and 242 share one entry. With mitVerbindung set, gConn must be open while the
    // builder and the writer run, which the recorded "1" shows.
    Bericht_Registrieren({241, 242}, {.daten =
                                          [&] {
                                              ablauf << QStringLiteral("daten %1").arg(gConn.isOpen());
                                              gBericht.ListeSpalten = 1;
                                              gBericht.Spalte(1) = {QStringLiteral("X"), QStringLiteral("X"), 1, 1};
                                              // Sizes the table before filling it. The code "1" on
                                              // row 1 makes it a data row for testSchreiber.
                                              gBericht.Dimensionieren(2, 1);
                                              gBericht.Typ(1) = QStringLiteral("1");
                                              gBericht.Zelle(1, 1) = QStringLiteral("eins");
                                              gBericht.ListeZeile = 1;
                                          },
                                      .schreiber =
                                          [&](HtmlDatei& d) {
                                              ablauf << QStringLiteral("schreiber %1").arg(gConn.isOpen());
                                              testSchreiber(d);
                                          },
                                      .mitVerbindung = true});
    gListenNr = 242;
    HTML_Bericht_Erstellen();
    // The builder must come first, because the writer needs the columns and rows it fills in.
    EXPECT_EQ(ablauf, (QStringList{"daten 1", "schreiber 1"}));
    // The connection opened for the report is closed again when it is done.
    EXPECT_FALSE(gConn.isOpen());
    const QByteArray erstes = testenv::readBytes(Berichtsdatei());
    // A second run with the same data must give the same bytes. This shows the file is written
    // anew and not appended to, which the single "eins" below also checks.
    HTML_Bericht_Erstellen();
    EXPECT_EQ(testenv::readBytes(Berichtsdatei()), erstes);  // rewritten, nothing appended
    EXPECT_EQ(rumpf().filter(QStringLiteral("eins")).size(), 1);

    // Without columns there is no table to write: the head alone.
    ablauf.clear();
    gBericht.ListeSpalten = 0;
    // Registers 241 again with only a writer, so no builder sets columns and ListeSpalten stays 0.
    // The writer must then not be called at all.
    Bericht_Registrieren({241}, {.schreiber = [&](HtmlDatei&) { ablauf << QStringLiteral("schreiber"); }});
    gListenNr = 241;
    HTML_Bericht_Erstellen();
    EXPECT_TRUE(ablauf.isEmpty());
    EXPECT_EQ(dateiZeilen().back(), QStringLiteral("</HEAD>"));
}

TEST_F(Datei, BodyFrameEscapesTheSchoolAndWritesCellsInTheCodePage) {
    // The school name carries markup characters, and street and place carry non-ASCII letters, to
    // check both escaping and the code page.
    for (const auto& [feld, text] :
         {std::pair{"SchuleName", "Schule <Am See> & Hort"}, std::pair{"SchuleStrasse", "Lindenstraße 5"},
          std::pair{"SchuleOrt", "12345 Köln"}})
        db.insert(QStringLiteral("Einstellungen"), {{"Feld", feld}, {"Bezeichnung", QString::fromUtf8(text)}});
    Bericht_Registrieren({243}, {.schreiber = testSchreiber});
    gListenNr = 243;
    gBericht.ListeSpalten = 2;
    // The descriptor holds two titles, then the width, then the alignment code: 8 with center and
    // 45 with left.
    gBericht.Spalte(1) = {QStringLiteral("A"), QStringLiteral("A"), 8, 3};
    gBericht.Spalte(2) = {QStringLiteral("B"), QStringLiteral("B"), 45, 1};
    gBericht.Dimensionieren(3, 2);
    gBericht.Typ(1) = QStringLiteral("1");
    gBericht.Zelle(1, 1) = QStringLiteral("1");
    gBericht.Zelle(1, 2) = QString::fromUtf8("Grüße € Łódź<br />");
    // A code that is not a number marks a row that is not data, so its cell "unsichtbar" must not
    // appear.
    gBericht.Typ(2) = QStringLiteral("x");  // not a number: no row
    gBericht.Zelle(2, 2) = QStringLiteral("unsichtbar");
    gBericht.ListeZeile = 2;
    HTML_Bericht_Erstellen();

    // The factor as Spaltenbreiten_Berechnen derives it, with 53 = 8 + 45 as the sum of the column
    // widths.
    const int f = static_cast<int>(plat::roundToLong(gTabellenBreite / 53.0));
    // The school line is HTML-escaped, with <br /> after the name and ", " between street and
    // place. In the cell, letters outside Windows-1252 become numeric references while € and the
    // umlauts stay characters. The "<br />" inside the cell text passes through unescaped.
    EXPECT_EQ(rumpf(),
              (QStringList{"<BODY>", "<div id=\"kopf_anschrift\">",
                           QString::fromUtf8("Schule &lt;Am See&gt; &amp; Hort<br />Lindenstraße 5, 12345 Köln"),
                           "</div>", "<div id=\"kopf_mitte\">", "<h1>TEST</h1>", "</div>",
                           QStringLiteral("<TD WIDTH=%1pt ALIGN=\"center\">1</TD>").arg(8 * f),
                           QStringLiteral("<TD WIDTH=%1pt ALIGN=\"left\">").arg(45 * f) +
                               QString::fromUtf8("Grüße € &#321;ód&#378;<br /></TD>"),
                           "</BODY>", "</HTML>"}));
    // In the file, ü, ß and € are each a single Windows-1252 byte, and € is 0x80, next to the
    // numeric reference for Ł.
    const QByteArray bytes = testenv::readBytes(Berichtsdatei());
    EXPECT_TRUE(
        bytes.contains("Gr\xfc\xdf"
                       "e \x80 &#321;"));
}

// The name is followed by <br /> only when a street or place follows. ", " stands only between a
// street and a place that are both present. With all three empty, the line is empty but still
// written.
TEST_F(Datei, SchoolBlockPutsASeparatorOnlyBetweenTwoPartsThatAreThere) {
    struct Fall {
        const char* name;
        const char* strasse;
        const char* ort;
        const char* zeile;
    };
    const Fall faelle[] = {
        {"", "", "", ""},
        {"Schule am See", "", "", "Schule am See"},
        {"", "Weg 1", "12345 Ort", "Weg 1, 12345 Ort"},
        {"Schule am See", "", "12345 Ort", "Schule am See<br />12345 Ort"},
        {"Schule am See", "Weg 1", "", "Schule am See<br />Weg 1"},
        {"Schule am See", "Weg 1", "12345 Ort", "Schule am See<br />Weg 1, 12345 Ort"},
    };
    Bericht_Registrieren({243}, {.schreiber = testSchreiber});
    gListenNr = 243;
    // One column is enough for the writer to run, since a report without columns stops after the
    // head.
    gBericht.ListeSpalten = 1;
    for (const Fall& f : faelle) {
        // Removes the three rows before each case. Every case then inserts all three again, empty
        // ones included, so an empty field is an empty text and not a missing row.
        db.execute(
            QStringLiteral("DELETE FROM Einstellungen WHERE Feld IN ('SchuleName', 'SchuleStrasse', 'SchuleOrt')"));
        for (const auto& [feld, text] :
             {std::pair{"SchuleName", f.name}, std::pair{"SchuleStrasse", f.strasse}, std::pair{"SchuleOrt", f.ort}})
            db.insert(QStringLiteral("Einstellungen"), {{"Feld", feld}, {"Bezeichnung", QString::fromUtf8(text)}});
        HTML_Bericht_Erstellen();
        const QStringList r = rumpf();
        // Guards the indexing below when the body is shorter than expected.
        ASSERT_GE(r.size(), 3);
        EXPECT_EQ(r[1], QStringLiteral("<div id=\"kopf_anschrift\">"));
        EXPECT_EQ(r[2], QString::fromUtf8(f.zeile)) << f.name << "|" << f.strasse << "|" << f.ort;
    }
}

TEST_F(Datei, FontSizeOutsideOneTo255OrAMissingRowFallsBackToTheDefault) {
    struct Fall {
        const char* feld;
        int groesse;  // -1: the row is removed
        const char* regel;
        const char* erwartet;
    };
    // A size of 300 or 0 falls back to 10, and 255 is the largest size kept. Without a row,
    // WochenPlanZeile falls back to 8 and the table rows to 10. The last case compares the whole
    // property text of the rule, not just its size.
    const Fall faelle[] = {
        {"TabelleKopfZeile", 300, "TR.KopfZeile TD {", "font-size: 10px;"},
        {"TabelleZeile", 0, "TR.Liste_Stammdaten TD {", "font-size: 10px;"},
        {"TabelleZeile", 255, "TR.Liste_Stammdaten TD {", "font-size: 255px;"},
        {"WochenPlanZeile", -1, "TR.Wochenplan_Daten1 TD {", "font-size: 8px;"},
        {"TabelleSummenZeile", -1, "TR.SummenZeile_ME_LZ_AG TD {",
         "font-size: 10px; vertical-align: middle; text-align: center; height: 30px; font-weight: bold; "
         "font-style: normal;"},
    };
    for (const Fall& f : faelle) {
        // Undoes the size change of the previous case. A deleted row is not brought back by the
        // UPDATE, and this works only because no later case uses a row an earlier case deleted.
        testSchriften();
        if (f.groesse < 0)
            db.execute(QStringLiteral("DELETE FROM Einstellungen WHERE Feld = ?"), {QString::fromLatin1(f.feld)});
        else
            db.execute(QStringLiteral("UPDATE Einstellungen SET \"Grösse\" = ? WHERE Feld = ?"),
                       {f.groesse, QString::fromLatin1(f.feld)});
        gListenNr = 10;
        HTML_Bericht_Erstellen();
        // Each checked rule is in both the screen and the print section, so exactly two lines must
        // match.
        const QStringList regeln = dateiZeilen().filter(QString::fromLatin1(f.regel));
        ASSERT_EQ(regeln.size(), 2) << f.regel;  // screen and print
        for (const QString& r : regeln) {
            EXPECT_TRUE(r.contains(QString::fromLatin1(f.erwartet))) << r.toStdString();
            // No size of zero must reach any of these rules.
            EXPECT_FALSE(r.contains(QStringLiteral(" 0px"))) << r.toStdString();
        }
    }
}

TEST_F(Datei, FailuresAreReportedAndLeaveTheFileAsItWas) {
    gListenNr = 10;
    // Writes a first file, which the failing runs below must leave unchanged.
    HTML_Bericht_Erstellen();
    const QByteArray vorher = testenv::readBytes(Berichtsdatei());

    // The database file has gone: a German database error, the old file untouched.
    db.close();
    // Moves the database file away, so that opening it fails before anything is written.
    QFile::rename(mdlAllgemein::Datenbankdatei(), mdlAllgemein::Datenbankdatei() + QStringLiteral(".weg"));
    // The failure comes out as plat::DbError, and since the old bytes stay, the file is only
    // replaced after the data has been read.
    EXPECT_THROW(HTML_Bericht_Erstellen(), plat::DbError);
    EXPECT_EQ(testenv::readBytes(Berichtsdatei()), vorher);
    // Puts the database back for the second case and for the tests that follow.
    QFile::rename(mdlAllgemein::Datenbankdatei() + QStringLiteral(".weg"), mdlAllgemein::Datenbankdatei());

    // The report file cannot be written: a German report error.
    QFile::remove(Berichtsdatei());
    // A folder at the report file's path makes the file impossible to open for writing.
    QDir().mkpath(Berichtsdatei());
    try {
        HTML_Bericht_Erstellen();
        // Reached only when the run threw nothing.
        ADD_FAILURE() << "no error";
    } catch (const BerichtFehler& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Die Berichtsdatei"))) << e.text().toStdString();
    }
}

TEST(Berichtstabelle, GrowsWithTheDataAndSizingEmptiesEveryRowCode) {
    Berichtstabelle t;
    t.Dimensionieren(1500, 3);
    for (int r = 1; r <= 1500; ++r) t.Typ(r) = QStringLiteral("1");
    // Writing past the sized bounds grows the table in both directions instead of failing.
    t.Zelle(2000, 120) = QStringLiteral("weit draussen");  // beyond the size: grows, no limit
    t.Spalte(150).Titel = QStringLiteral("Spalte 150");
    EXPECT_EQ(t.ZelleLesen(2000, 120), QStringLiteral("weit draussen"));
    EXPECT_EQ(t.SpalteLesen(150).Titel, QStringLiteral("Spalte 150"));
    // Reading past the bounds, or at a negative row, gives an empty string and does not grow the
    // table.
    EXPECT_EQ(t.ZelleLesen(5000, 1), QString());
    EXPECT_EQ(t.ZelleLesen(-1, 1), QString());

    // A second, shorter report: no row of the first keeps its code.
    t.Dimensionieren(2, 3);
    for (int r = 1; r <= 2100; ++r) EXPECT_FALSE(t.TypZahl(r).has_value()) << r;
    EXPECT_EQ(t.ZelleLesen(2000, 120), QString());

    struct Fall {
        const char* code;
        std::optional<int> zahl;
    };
    // Surrounding spaces are allowed, while empty text, letters or trailing letters give no
    // number. DatenZeile holds only for the number 1, so code 21 reads as a number but is not a
    // data row.
    for (const Fall& f : {Fall{"1", 1}, Fall{" 1 ", 1}, Fall{"21", 21}, Fall{"", std::nullopt}, Fall{"x", std::nullopt},
                          Fall{"1a", std::nullopt}}) {
        t.Typ(1) = QString::fromLatin1(f.code);
        EXPECT_EQ(t.TypZahl(1), f.zahl) << f.code;
        EXPECT_EQ(t.DatenZeile(1), f.zahl == 1) << f.code;
    }

    // The shared reset releases cells and codes; the column descriptors stay.
    t.Zuruecksetzen();
    EXPECT_TRUE(t.Liste.empty());
    EXPECT_FALSE(t.TypZahl(1).has_value());
    EXPECT_EQ(t.SpalteLesen(150).Titel, QStringLiteral("Spalte 150"));
}
