// The work-group totals (code 31): the count per work-group slot, its file, and the count against one
// made independently for the benchmark school.
#include "ag_fixture.h"
#include "reports/ag/BerichtAGGesamt.h"
#include "reports/mdlDatenAnzeigen.h"
#include "support/berichtsschule.h"

#include "platform/valuetext.h"

#include <QFile>

using namespace mdlAnzeigeWEB_Browser;

namespace {

class AgGesamt : public agtest::AgTest {
protected:
    // Builds the totals as the report does: code 31, the column heads fixed, then the builder
    // inside an opened connection that is closed again afterwards.
    void bauen() {
        gListenNr = 31;
        mdlDatenAnzeigen::Spaltenkopf_Festlegen();
        mdlAllgemein::Datenbank_Oeffnen();
        BerichtAGGesamt::Bericht_AG_Gesamt_Daten();
        mdlAllgemein::Datenbank_Schliessen();
    }
};

}  // namespace

// The expected Monday Sport count of 3 is A's two slots (GR3_MO and GR5_MO) plus B's GR7_MO. C is
// left out because it is deactivated, and D because its copy sits in Tuesday columns.
TEST_F(AgGesamt, CountsEachSlotOverTheFiveColumnsOfItsWeekdayOnly) {
    const QString sportMo =
        ag(QStringLiteral("Sport"), QStringLiteral("Sp"), QStringLiteral("MO"), QStringLiteral("14:00 - 15:30"));
    ag(QStringLiteral("Chor <A&B>"), QStringLiteral("Ch"), QStringLiteral("DI"), QStringLiteral("14:00 - 15:00"));
    const QString sportDo =
        ag(QStringLiteral("Sport"), QStringLiteral("Sp"), QStringLiteral("DO"), QStringLiteral("14:00 - 15:30"));
    ag(QStringLiteral("Basteln"), QStringLiteral("Ba"), QStringLiteral("MI"), QStringLiteral("13:00 - 14:00"));
    // The slot text for Chor is written out by hand because the result of the Chor call is not
    // kept.
    const QString chor = QStringLiteral("14:00 - 15:00 Ch");
    // Sport on Monday: a pupil holding it in the first and the third slot counts twice; a deactivated
    // pupil not at all; a booking of the same slot text on Tuesday not for Monday.
    schueler(QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("1a"),
             {{"GR3_MO", sportMo}, {"GR5_MO", sportMo}});
    schueler(QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("2a"),
             {{"GR7_MO", sportMo}, {"GR4_DO", sportDo}});
    schueler(QStringLiteral("C"), QStringLiteral("c"), QStringLiteral("3a"), {{"GR3_MO", sportMo}}, false);
    // D's GR6_DI booking is the only one for Chor, so Chor totals 1. Nobody books Basteln, so
    // Basteln totals 0.
    schueler(QStringLiteral("D"), QStringLiteral("d"), QStringLiteral("0a"), {{"GR3_DI", sportMo}, {"GR6_DI", chor}});
    // An earlier, longer report left row codes behind.
    gBericht.Dimensionieren(30, 4);
    // Thirty rows marked as data rows are set up here; the check further down expects rows 7 to 30
    // to come back with empty codes after the build.
    for (int r = 1; r <= 30; ++r) gBericht.Typ(r) = QStringLiteral("1");

    bauen();
    EXPECT_EQ(gBericht.ListeZeile, 7);
    // The rows are a head row (code 21), one row per slot, a closing row (code 29) and an empty
    // last row, so ListeZeile is 7. The Chor name arrives HTML-escaped.
    EXPECT_EQ(tabelle(7, 4),
              (QStringList{"21| |||", "1|Basteln|MI|13:00 - 14:00|0", "1|Chor &lt;A&amp;B&gt;|DI|14:00 - 15:00|1",
                           "1|Sport|MO|14:00 - 15:30|3", "1|Sport|DO|14:00 - 15:30|1", "29||||", "||||"}));
    for (int r = 7; r <= 30; ++r) EXPECT_TRUE(gBericht.TypLesen(r).isEmpty()) << r;

    // Another code: the row counter goes to 1 and nothing else changes.
    const QStringList vorher = tabelle(7, 4);
    // With any code other than 31 the builder only resets the row counter to 1; the table cells
    // keep the previous build.
    gListenNr = 11;
    mdlAllgemein::Datenbank_Oeffnen();
    BerichtAGGesamt::Bericht_AG_Gesamt_Daten();
    mdlAllgemein::Datenbank_Schliessen();
    EXPECT_EQ(gBericht.ListeZeile, 1);
    EXPECT_EQ(tabelle(7, 4), vorher);
}

TEST_F(AgGesamt, FileHoldsTheTableWithItsOwnHeadAndShadedRows) {
    for (const char* n : {"A", "B", "C"})
        ag(QString::fromLatin1(n), QString::fromLatin1(n), QStringLiteral("FR"), QStringLiteral("14:00 - 15:00"));
    gListenNr = 31;
    mdlDatenAnzeigen::Spaltenkopf_Festlegen();
    HTML_Bericht_Erstellen();  // runs the builder on its own connection
    // The builder opened its own connection, and it is closed again once the file is written.
    EXPECT_FALSE(gConn.isOpen());
    // The column widths are multiples of f. For example, a table width of 500 gives f = 10, so the
    // columns are 200, 100, 100 and 100 pt.
    const int f = static_cast<int>(plat::roundToLong(gTabellenBreite / 50.0));
    // Builds one expected slot row. Its count is 0 because this test books no pupils.
    auto zeile = [f](const char* klasse, const char* name) {
        return QStringList{
            QStringLiteral("<TR class=\"%1\">").arg(QString::fromLatin1(klasse)),
            QStringLiteral("<TD WIDTH=%1pt ALIGN=\"left\">%2</TD>").arg(20 * f).arg(QString::fromLatin1(name)),
            QStringLiteral("<TD WIDTH=%1pt ALIGN=\"center\">FR</TD>").arg(10 * f),
            QStringLiteral("<TD WIDTH=%1pt ALIGN=\"center\">14:00 - 15:00</TD>").arg(10 * f),
            QStringLiteral("<TD WIDTH=%1pt ALIGN=\"center\">0</TD>").arg(10 * f),
            QStringLiteral("</TR>")};
    };
    // The data rows alternate between the Daten1 and Daten2 classes, starting with Daten1.
    const QStringList erwartet =
        QStringList{"<BODY>",
                    "<div id=\"kopf_anschrift\">",
                    "",
                    "</div>",
                    "<div id=\"kopf_mitte\">",
                    "<h1>BERICHT ARBEITSGRUPPEN</h1>",
                    "</div>",
                    "<div id='box_table'>",
                    "<div class='anmerkung_vorher'>",
                    "Gesamt Arbeitsgruppen-Teilnehmer",
                    "</div>",
                    "<div class='tabelle'>",
                    "<TABLE class=\"Tpt\">",
                    "<TR class=\"KopfZeile_ME_LZ_AG\">",
                    QStringLiteral("<TD WIDTH=%1pt ALIGN=\"left\">ARBEITSGRUPPE</TD>").arg(20 * f),
                    QStringLiteral("<TD WIDTH=%1pt ALIGN=\"center\">TAG</TD>").arg(10 * f),
                    QStringLiteral("<TD WIDTH=%1pt ALIGN=\"center\">ZEIT</TD>").arg(10 * f),
                    QStringLiteral("<TD WIDTH=%1pt ALIGN=\"center\">TEILNEHMER</TD>").arg(10 * f),
                    "</TR>"} +
        zeile("ME_LZ_AG_Daten1", "A") + zeile("ME_LZ_AG_Daten2", "B") + zeile("ME_LZ_AG_Daten1", "C") +
        QStringList{"</TABLE>", "</div>", "</div>", "</BODY>", "</HTML>"};
    EXPECT_EQ(rumpf(), erwartet);

    // No work groups: the head row, the end of the table, the closing lines.
    db.execute(QStringLiteral("DELETE FROM GR3"));
    // With GR3 empty, the first "</TR>" is the end of the head row, so no data row may follow it.
    HTML_Bericht_Erstellen();
    const QStringList leer = rumpf();
    EXPECT_EQ(leer.mid(leer.indexOf(QStringLiteral("</TR>"))),
              (QStringList{"</TR>", "</TABLE>", "</div>", "</div>", "</BODY>", "</HTML>"}));
}

// The totals of the 2,000-pupil school against a count per slot and column.
TEST_F(AgGesamt, BenchmarkSchoolTotalsEqualAnIndependentCount) {
    // The connection is closed before the database file is removed and rebuilt as the benchmark
    // school, then reopened on the new file.
    db.close();
    QFile::remove(mdlAllgemein::Datenbankdatei());
    berichtsschule::Schule_Anlegen(mdlAllgemein::Datenbankdatei());
    db.open(mdlAllgemein::Datenbankdatei());
    gListenNr = 31;
    mdlDatenAnzeigen::Spaltenkopf_Festlegen();
    HTML_Bericht_Erstellen();

    // Column 3, Zeit_K_Name, is the text that pupils' slot columns hold. Each slot is counted over
    // GR3 to GR7 of its own weekday only, and only for active pupils.
    const plat::Recordset gr3 = db.query(QStringLiteral("SELECT L_Name, Tag, Zeit, Zeit_K_Name FROM GR3"));
    QMap<QString, int> erwartet;
    int summe = 0;
    for (int i = 0; i < gr3.count(); ++i) {
        const QString tag = gr3.at(i, 1).toString();
        int n = 0;
        for (int g = 3; g <= 7; ++g)
            n += static_cast<int>(
                db.scalar(
                      QStringLiteral("SELECT COUNT(*) FROM Stammdaten WHERE GR%1_%2 = ? AND aktiv = 1").arg(g).arg(tag),
                      {gr3.at(i, 3)})
                    .toLong());
        // The name is escaped with Html_Text because the report stores escaped names, as the Chor
        // row above shows.
        erwartet[Html_Text(gr3.at(i, 0).toString()) + '|' + tag + '|' + gr3.at(i, 2).toString()] = n;
        summe += n;
    }
    QMap<QString, int> gebaut;
    // Only rows marked as data rows are read, so the head and closing rows stay out of the
    // comparison.
    for (int r = 1; r < gBericht.ListeZeile; ++r)
        if (gBericht.DatenZeile(r))
            gebaut[gBericht.ZelleLesen(r, 1) + '|' + gBericht.ZelleLesen(r, 2) + '|' + gBericht.ZelleLesen(r, 3)] =
                gBericht.ZelleLesen(r, 4).toInt();
    EXPECT_EQ(gebaut, erwartet);
    // Without a real total here, an all-zero table on both sides would pass the equality check.
    EXPECT_GT(summe, 500);  // the school's pupils do book work groups
    // The file must hold one shaded data row for each GR3 slot.
    EXPECT_EQ(rumpf().filter(QStringLiteral("<TR class=\"ME_LZ_AG_Daten")).size(), gr3.count());
}
