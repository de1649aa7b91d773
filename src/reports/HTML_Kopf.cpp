/*
 * Builds the head of every HTML report: the document type, the charset and a style sheet written
 * twice, once under @media screen and once under @media print, followed by the title. The style
 * rules are fixed texts in kRegeln with placeholders, which einsetzen fills from shared globals:
 * gTabellenBreite for the table width and, per font row 0 to 4, gSchriftGroesse, gSchriftGewicht
 * and gSchriftStil. Tabellenformat_Einlesen sets those font globals from table Einstellungen, so
 * it must run before HTML_Kopf_Schreiben for the stored settings to reach a report. The head is
 * built from whatever the globals hold at the moment it is written.
 */
#include "reports/mdlAnzeigeWEB_Browser.h"

#include "platform/database.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"

namespace mdlAnzeigeWEB_Browser {

namespace {

// The style rules of the head, lines 8 to 79 of the file. Values are filled in by placeholders:
// %B the table width in points, %Gi / %Wi / %Si size, weight and style of font row i. Every line stands
// exactly as the reports have always carried it, odd spellings included, except where the screen needs
// a rule of its own (bildschirm: the screen section's text; the print section keeps text).
struct Regel {
    // The rule's number. It only decides, through nurBildschirm, whether the rule is left out of
    // the print section; the array's order, not this number, is the order in which the rules are
    // written.
    int nr;
    // The rule with its placeholders. It is used in the print section and, where bildschirm is
    // null, on screen as well.
    const char16_t* text;
    // A text for the screen section only; null (the default) means the screen uses text as well.
    // In kRegeln only rule 8, the body width, sets one.
    const char16_t* bildschirm = nullptr;
};
// Every entry is written into the screen section; the print section skips rules 45 to 58. A font
// placeholder must carry a digit from 0 to 4, since einsetzen replaces only those; with another
// digit it would reach the report unfilled.
const Regel kRegeln[] = {
    // On screen the body is at most 940 pixels wide, not exactly: the portrait viewer is narrower than
    // that, and a fixed body width gave every report a horizontal scroll bar there, even one whose table
    // fits. A table wider than the window still runs past the body and can be scrolled to.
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
    {26, uR"(TABLE.Tpt {width: %Bpt; border-collapse: collapse; margin-left: 0; margin-right: auto;})"},
    {27,
     uR"(TABLE.Wochenplan {width: %Bpt; border-collapse: collapse; margin-left: 0; )"
     uR"(margin-right: auto; margin-bottom: 30px; page-break-after: always;})"},
    {28,
     uR"(TABLE.Wochenplan_ohneSU {width: %Bpt; border-collapse: collapse; margin-left: 0; )"
     uR"(margin-right: auto; margin-bottom: 30px;})"},
    {29,
     uR"(TABLE.Seitenumbruch {page-break-before: always; width: %Bpt; border-collapse: collapse; )"
     uR"(margin-left: 0; margin-right: auto;})"},
    {30,
     uR"(TABLE.SeitenumbruchAfter {page-break-after: always; width: %Bpt; )"
     uR"(border-collapse: collapse; margin-left: 0; margin-right: auto;})"},
    {31,
     uR"(TR.KopfZeile TD {font-size: %G0px; vertical-align: top; height: 30px; font-weight: %W0; )"
     uR"(font-style: %S0;})"},
    {32,
     uR"(TR.KopfZeile_ME_LZ_AG TD {font-size: %G0px; vertical-align: middle; text-align: center; )"
     uR"(height: 30px; font-weight: %W0; font-style: %S0;})"},
    {33,
     uR"(TR.KopfZeile_Wochenplan {font-size: %G3px; vertical-align: middle; text-align: center; )"
     uR"(height: 30px; font-weight: %W3; font-style: %S3;})"},
    {34,
     uR"(TR.ME_LZ_AG_Daten1 TD {font-size: %G1px; vertical-align: middle; height: 25px; )"
     uR"(font-weight: %W1; font-style: %S1;})"},
    {35,
     uR"(TR.ME_LZ_AG_Daten2 TD {font-size: %G1px; vertical-align: middle; height: 25px; )"
     uR"(font-weight: %W1; font-style: %S1; background-color: #EFEFEF;})"},
    {36,
     uR"(TR.Wochenplan_Daten1 TD {font-size: %G4px; vertical-align: middle; height: 25px; )"
     uR"(font-weight: %W4; font-style: %S4;})"},
    {37,
     uR"(TR.Wochenplan_Daten2 TD {font-size: %G4px; vertical-align: middle; height: 25px; )"
     uR"(font-weight: %W4; font-style: %S4; background-color: #EFEFEF;})"},
    {38,
     uR"(TR.SummenZeile_ME_LZ_AG TD {font-size: %G2px; vertical-align: middle; text-align: center; )"
     uR"(height: 30px; font-weight: %W2; font-style: %S2;})"},
    {39,
     uR"(TR.Seitenumbruch_vorher {page-break-before: always; font-size: %G1px; )"
     uR"(vertical-align: middle; height: 25px; font-weight: %W1; font-style: %S1;})"},
    {40,
     uR"(TR.Seitenumbruch_nachher {page-break-after: always; font-size: %G1px; )"
     uR"(vertical-align: middle; height: 25px; font-weight: %W1; font-style: %S1;})"},
    {41, uR"(TR TD {padding-left: 6px; padding-right: 6px; border: 1px solid #808080})"},
    {42, uR"(TR.Zeile2 TD {font-size: 12px; font-style = italic})"},
    {43, uR"(TR#Ueberschrift_KL_MN { line-height: 30px; })"},
    {44,
     uR"(TR.Liste_Stammdaten TD {font-size: %G1px; vertical-align: middle; height: 20px; )"
     uR"(font-weight: %W1; font-style: %S1;})"},
    {45,
     uR"(TR.Liste_MensaJeSchülerS TD {font-size: %G1px; vertical-align: middle; height: 20px; )"
     uR"(font-weight: %W1; font-style: %S1;})"},
    {46,
     uR"(TR.Liste_MensaJeSchülerM TD {font-size: %G1px; vertical-align: middle; height: 30px; )"
     uR"(font-weight: %W1; font-style: %S1;})"},
    {47,
     uR"(TR.Liste_MensaJeSchülerL TD {font-size: %G1px; vertical-align: middle; height: 40px; )"
     uR"(font-weight: %W1; font-style: %S1;})"},
    {48,
     uR"(TR.Stammdaten1 TD {vertical-align: top; border-top: 1px solid #888; )"
     uR"(border-right: 1px solid #888; border-bottom: 1px solid #888; border-left: 1px solid #888; )"
     uR"(font-size: %G1px; vertical-align: top, font-weight: %W1; font-style: %S1;})"},
    {49,
     uR"(TR.Stammdaten111 TD {vertical-align: top; border-top: 1px solid #888; )"
     uR"(border-right: 1px solid #888; border-bottom: 0px solid #888; border-left: 1px solid #888; )"
     uR"(font-size: %G1px; vertical-align: top, font-weight: %W1; font-style: %S1;})"},
    {50,
     uR"(TR.Stammdaten112 TD {vertical-align: top; border-top: 0px solid #888; )"
     uR"(border-right: 1px solid #888; border-bottom: 1px solid #888; border-left: 1px solid #888; )"
     uR"(font-size: %G1px; vertical-align: top, font-weight: %W1; font-style: %S1;})"},
    {51,
     uR"(TR.Stammdaten113 TD {vertical-align: top; border-top: 0px solid #888; )"
     uR"(border-right: 1px solid #888; border-bottom: 0px solid #888; border-left: 1px solid #888; )"
     uR"(font-size: %G1px; vertical-align: top, font-weight: %W1; font-style: %S1;})"},
    {52,
     uR"(TR.Stammdaten2 TD {vertical-align: top; border-top: 1px solid #888; )"
     uR"(border-right: 1px solid #888; border-bottom: 1px solid #888; border-left: 1px solid #888; )"
     uR"(font-size: %G1px; vertical-align: top; background-color: #EFEFEF; font-weight: %W1; )"
     uR"(font-style: %S1;})"},
    {53,
     uR"(TR.StammdatenGV11 TD {border-top: 1px solid #888; border-right: 1px solid #888; )"
     uR"(border-bottom: 0px solid #888; border-left: 1px solid #888; font-size: %G1px; )"
     uR"(vertical-align: top; font-weight: %W1; font-style: %S1;})"},
    {54,
     uR"(TR.StammdatenGV12 TD {border-top: 0px solid #888; border-right: 1px solid #888; )"
     uR"(border-bottom: 0px solid #888; border-left: 1px solid #888; font-size: %G1px; )"
     uR"(vertical-align: top; font-weight: %W1; font-style: %S1;})"},
    {55,
     uR"(TR.StammdatenGV13 TD {border-top: 0px solid #888; border-right: 1px solid #888; )"
     uR"(border-bottom: 1px solid #888; border-left: 1px solid #888; font-size: %G1px; )"
     uR"(vertical-align: top; font-weight: %W1; font-style: %S1;})"},
    {56,
     uR"(TR.StammdatenGV21 TD {border-top: 1px solid #888; border-right: 1px solid #888; )"
     uR"(border-bottom: 0px solid #888; border-left: 1px solid #888; font-size: %G1px; )"
     uR"(vertical-align: top; background-color: #EFEFEF; font-weight: %W1; font-style: %S1;})"},
    {57,
     uR"(TR.StammdatenGV22 TD {border-top: 0px solid #888; border-right: 1px solid #888; )"
     uR"(border-bottom: 0px solid #888; border-left: 1px solid #888; font-size: %G1px; )"
     uR"(vertical-align: top; background-color: #EFEFEF; font-weight: %W1; font-style: %S1;})"},
    {58,
     uR"(TR.StammdatenGV23 TD {border-top: 0px solid #888; border-right: 1px solid #888; )"
     uR"(border-bottom: 1px solid #888; border-left: 1px solid #888; font-size: %G1px; )"
     uR"(vertical-align: top; background-color: #EFEFEF; font-weight: %W1; font-style: %S1;})"},
    {59, uR"(THEAD {display: table-header-group;})"},
    {60, uR"(THEAD { line height: 40px; })"},
    {61, uR"(TABLE.STD_Basic {width: 170pt; border-collapse: collapse; margin-left: 0; margin-right: auto;})"},
    {62,
     uR"(TR.STD_KopfZeile TD {line-height: 21.5pt; font-size: %G0px; vertical-align: top; )"
     uR"(height: 30px; font-weight: %W0; font-style: %S0;})"},
    {63,
     uR"(TR.STD_1 TD {line-height: 21.5pt; font-size: %G1px; vertical-align: top, height: 25px; )"
     uR"(font-weight: %W1; font-style: %S1;})"},
    {64,
     uR"(TR.STD_2 TD {line-height: 21.5pt; font-size: %G1px; vertical-align: top; )"
     uR"(background-color: #EFEFEF; font-weight: %W1; font-style: %S1;})"},
    {65,
     uR"(TR.STD_Summe TD {line-height: 21.5pt; font-size: %G1px; )"
     uR"(vertical-align: top, height: 25px; font-weight: bold; font-style: %S1;})"},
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
     uR"(TABLE.Belegungen {width: %Bpt; border-collapse: collapse; margin-left: 0; )"
     uR"(margin-right: auto; background-color: #FFFFFF; })"},
    {78, uR"(TD.BelegungToMax { font-weight: bold; color: red; })"},
    {79, uR"(.WP_Zusatztext { margin-bottom: 10px; })"},
};

// Lines 45 to 58 (the per-pupil canteen rows and the pupil-list row classes) are left out of the print
// section.
bool nurBildschirm(int nr) { return nr >= 45 && nr <= 58; }

// Fills one rule's placeholders from the globals. For example, with gTabellenBreite 500 and font
// row 1 at size 10, bold, normal, "width: %Bpt" becomes "width: 500pt" and "font-size: %G1px;
// font-weight: %W1" becomes "font-size: 10px; font-weight: bold".
QString einsetzen(const char16_t* regel) {
    // The rule text is UTF-16, so class names such as Liste_MensaJeSchülerS keep their umlaut in
    // the QString.
    QString s = QString::fromUtf16(regel);
    // The table width is in points (%Bpt) and is taken from gTabellenBreite as it stands when the
    // head is written.
    s.replace(QStringLiteral("%B"), QString::number(gTabellenBreite));
    // Indices 0 to 4 are the five font rows of kFormatZeilen in their order; the digit after %G,
    // %W or %S picks the row whose values are put in.
    for (int i = 0; i <= 4; ++i) {
        const QString n = QString::number(i);
        s.replace(QStringLiteral("%G") + n, QString::number(gSchriftGroesse[static_cast<size_t>(i)]));
        s.replace(QStringLiteral("%W") + n, gSchriftGewicht[static_cast<size_t>(i)]);
        s.replace(QStringLiteral("%S") + n, gSchriftStil[static_cast<size_t>(i)]);
    }
    // A rule without placeholders comes back unchanged.
    return s;
}

// The font rows of the style sheet with the values a new database file gives them. A missing row takes
// these; a size that is no number from 1 to 255 takes this size, since 0 px would hide the text.
struct Formatzeile {
    // The value of column Feld that Tabellenformat_Einlesen looks up in table Einstellungen for
    // this font row.
    const char* feld;
    // Default font size in px.
    int groesse;
    // Default weight: true gives bold, false gives normal.
    bool fett;
};
// Their order is the row index: entry i fills gSchriftGroesse[i] and its two siblings and so
// answers %Gi, %Wi and %Si. For example, WochenplanZeile at index 4 sets the week plan's data rows
// (TR.Wochenplan_Daten1/2). Reordering these entries would move the settings to other table rows.
const Formatzeile kFormatZeilen[] = {{"TabelleKopfZeile", 10, true},
                                     {"TabelleZeile", 10, false},
                                     {"TabelleSummenZeile", 10, true},
                                     {"WochenplanKopfZeile", 10, true},
                                     {"WochenplanZeile", 8, false}};

// Maps the yes/no of a font row to the CSS font-weight keyword that stands in for %Wi.
QString gewicht(bool fett) { return fett ? QStringLiteral("bold") : QStringLiteral("normal"); }

}  // namespace

// Sets the five font rows of the globals from table Einstellungen. Each row is first set to its
// default, so a row the table lacks, or a size it refuses, still leaves a usable value. The
// function opens the database itself and closes it on leaving.
void Tabellenformat_Einlesen() {
    mdlAllgemein::Datenbank_Oeffnen();
    // The destructor closes the database on every way out of the function, including a query that
    // throws, so an opening is never left without its closing.
    struct Schliessen {
        ~Schliessen() { mdlAllgemein::Datenbank_Schliessen(); }
    } schliessen;
    for (size_t i = 0; i < std::size(kFormatZeilen); ++i) {
        const Formatzeile& f = kFormatZeilen[i];
        // Defaults first: a font row with no match in Einstellungen keeps them through the
        // continue below.
        gSchriftGroesse[i] = f.groesse;
        gSchriftGewicht[i] = gewicht(f.fett);
        gSchriftStil[i] = QStringLiteral("normal");
        // The engine compares Feld without regard to case, so "WochenPlanKopfZeile" is found as well.
        const plat::Recordset rs =
            gConn.query(QStringLiteral("SELECT * FROM Einstellungen WHERE Feld = ?"), {QString::fromLatin1(f.feld)});
        if (rs.empty()) continue;
        // Only the first matching row is read; a null size keeps the default.
        const plat::Value groesse = rs.at(0, QStringLiteral("Grösse"));
        if (!groesse.isNull()) {
            // The range is checked on the double, so 0.5 or 300 keeps the default while 12 becomes
            // size 12; the value stored is then taken through toLong.
            const double g = groesse.toDouble();
            if (g >= 1 && g <= 255) gSchriftGroesse[i] = static_cast<int>(groesse.toLong());
        }
        // Unlike the size, weight and style are always taken from a found row and replace the
        // defaults: Fett true gives bold, Kursiv true gives italic, otherwise normal.
        gSchriftGewicht[i] = gewicht(rs.at(0, QStringLiteral("Fett")).toBool());
        gSchriftStil[i] =
            rs.at(0, QStringLiteral("Kursiv")).toBool() ? QStringLiteral("italic") : QStringLiteral("normal");
    }
}

// Writes the head into d, piece by piece, with the style sheet between <style> and </style> and
// the screen rules ahead of the print rules.
void HTML_Kopf_Schreiben(HtmlDatei& d) {
    d << QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">") << QStringLiteral("<HTML>")
      << QStringLiteral("<HEAD>")
      << QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">")
      << QStringLiteral("<META content=4.20 name=Generator>") << QStringLiteral("<style type=\"text/css\">");
    // A browser applies the screen block when it shows the report and the print block when it
    // prints it, so each medium sees only its own set.
    d << QStringLiteral("@media screen {");
    // On screen a rule's bildschirm text replaces its text where one is given, so the body is at
    // most 940 px wide rather than exactly 940 px.
    for (const Regel& r : kRegeln) d << einsetzen(r.bildschirm ? r.bildschirm : r.text);
    d << QStringLiteral("}");
    d << QStringLiteral("@media print {");
    // Print takes each rule's text, never bildschirm, so the printed body keeps its fixed 940 px
    // width; rules 45 to 58 are not written here at all.
    for (const Regel& r : kRegeln)
        if (!nurBildschirm(r.nr)) d << einsetzen(r.text);
    d << QStringLiteral("}");
    // The title is the same for every report, whatever list it holds.
    d << QStringLiteral("</style>") << QStringLiteral("<title>Velmora</title>") << QStringLiteral("</HEAD>");
}

}  // namespace mdlAnzeigeWEB_Browser
