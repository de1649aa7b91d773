// The building-block list end to end: builder, writer, the viewer showing it, printing it and exporting it.
#include "reports/bausteine/ListeBausteine.h"
#include "reports/mdlDatenAnzeigen.h"
#include "support/berichtstest.h"

#include <QDate>
#include <QFile>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrinter>

#include "platform/registry.h"
#include "platform/valuetext.h"

using namespace mdlAnzeigeWEB_Browser;

namespace {

// Fixture that registers the building-block list before each test. zeilenMit counts the lines
// containing a given text.
class Bausteinliste : public berichtstest::BerichtTest {
protected:
    void SetUp() override {
        BerichtTest::SetUp();
        ListeBausteine::Registrieren();
    }
    static int zeilenMit(const QStringList& zeilen, const QString& text) {
        return static_cast<int>(zeilen.filter(text).size());
    }
};

}  // namespace

TEST_F(Bausteinliste, BuilderFillsOneRowPerBlockAndSetsItsCode) {
    // An earlier, longer report left row codes behind.
    gBericht.Dimensionieren(10, 3);
    for (int r = 1; r <= 10; ++r) gBericht.Typ(r) = QStringLiteral("1");
    baustein(QStringLiteral("Sport"));
    baustein(QStringLiteral("Musik"));
    ListeBausteine::Liste_Bausteine_Daten();

    // List 61 has two columns, NR and BAUSTEIN, and one row per block with type 1, numbered from 1
    // in the order the blocks were stored.
    EXPECT_EQ(gListenNr, 61);
    EXPECT_EQ(gBericht.ListeZeile, 2);
    EXPECT_EQ(gBericht.ListeSpalten, 2);
    EXPECT_EQ(gBericht.SpalteLesen(1).Titel, QStringLiteral("NR"));
    EXPECT_EQ(gBericht.SpalteLesen(2).Titel, QStringLiteral("BAUSTEIN"));
    const QStringList erwartet = {"1|1|Sport", "1|2|Musik"};
    for (int r = 1; r <= 2; ++r)
        EXPECT_EQ(gBericht.TypLesen(r) + '|' + gBericht.ZelleLesen(r, 1) + '|' + gBericht.ZelleLesen(r, 2),
                  erwartet[r - 1]);
    for (int r = 3; r <= 10; ++r) EXPECT_TRUE(gBericht.TypLesen(r).isEmpty()) << r;
    // The builder leaves the shared connection closed.
    EXPECT_FALSE(gConn.isOpen());

    db.execute(QStringLiteral("DELETE FROM Bausteine"));
    ListeBausteine::Liste_Bausteine_Daten();
    // With no blocks there are no rows at all, not even a start row.
    EXPECT_EQ(gBericht.ListeZeile, 0);
}

TEST_F(Bausteinliste, WriterPrintsTheTableWithAlternatingRowsAndEscapedNames) {
    for (const char* b : {"Sport", "Sport' AG <b>", "Kunst & Werken"}) baustein(QString::fromUtf8(b));
    ListeBausteine::Liste_Bausteine_Daten();
    HTML_Bericht_Erstellen();
    // The NR cell is 8f and the BAUSTEIN cell 45f, so f is the table width in 53 parts, rounded.
    const int f = static_cast<int>(plat::roundToLong(gTabellenBreite / 53.0));
    auto zeile = [f](const char* klasse, int nr, const QString& name) {
        return QStringList{QStringLiteral("<TR class=\"%1\">").arg(QString::fromLatin1(klasse)),
                           QStringLiteral("<TD WIDTH=%1pt ALIGN=\"center\">%2</TD>").arg(8 * f).arg(nr),
                           QStringLiteral("<TD WIDTH=%1pt ALIGN=\"left\">%2</TD>").arg(45 * f).arg(name),
                           QStringLiteral("</TR>")};
    };
    // Rows alternate between Stammdaten1 and Stammdaten2. <, > and & are escaped in names, and the
    // apostrophe is kept as it is.
    const QStringList erwartet = QStringList{"<BODY>",
                                             "<div id=\"kopf_anschrift\">",
                                             "",
                                             "</div>",
                                             "<div id=\"kopf_mitte\">",
                                             "<h1>LISTE BAUSTEINE</h1>",
                                             "</div>",
                                             "<div id='box_table'>",
                                             "<TABLE class=\"Tpt\">",
                                             "<THEAD>",
                                             "<TR class=\"STD_KopfZeile\">",
                                             "<TD align='center'>NR</TD>",
                                             "<TD align='center'>BAUSTEIN</TD>",
                                             "</TR>",
                                             "</THEAD>"} +
                                 zeile("Stammdaten1", 1, "Sport") + zeile("Stammdaten2", 2, "Sport' AG &lt;b&gt;") +
                                 zeile("Stammdaten1", 3, "Kunst &amp; Werken") +
                                 QStringList{"</div>", "</div>", "</BODY>", "</HTML>"};
    EXPECT_EQ(rumpf(), erwartet);

    // Table width 484: the factor is 9, the cells 72pt and 405pt.
    gTabellenBreite = 484;
    HtmlDatei d;
    ListeBausteine::HTML_Liste_Bausteine(d);
    EXPECT_TRUE(d.zeilen().contains(QStringLiteral("<TD WIDTH=72pt ALIGN=\"center\">1</TD>")));
    EXPECT_TRUE(d.zeilen().contains(QStringLiteral("<TD WIDTH=405pt ALIGN=\"left\">Sport</TD>")));

    // No blocks: the table head, then the two closing lines.
    db.execute(QStringLiteral("DELETE FROM Bausteine"));
    ListeBausteine::Liste_Bausteine_Daten();
    HTML_Bericht_Erstellen();
    const QStringList leer = rumpf();
    // With no rows, the table head is followed directly by the closing lines.
    EXPECT_EQ(leer.mid(leer.indexOf(QStringLiteral("</THEAD>"))),
              (QStringList{"</THEAD>", "</div>", "</div>", "</BODY>", "</HTML>"}));
}

TEST_F(Bausteinliste, ViewerShowsTheListWithTheMarkupOfANameAsText) {
    baustein(QStringLiteral("Sport"));
    baustein(QStringLiteral("Sport' AG <b>"));
    frmAnzeige_WEB_Browser* w = anzeigen(ListeBausteine::Liste_Bausteine_Daten);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->berichtGeladen());
    // The viewer's caption is the product name.
    EXPECT_EQ(w->caption(), QStringLiteral("Velmora"));
    const QString text = seitenText(w);
    EXPECT_TRUE(text.contains(QStringLiteral("LISTE BAUSTEINE"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Sport' AG <b>"))) << text.toStdString();
    EXPECT_TRUE(boxen.shown().empty());

    // A thousand blocks: a thousand rows, in the file and on the page.
    {
        // One transaction around the 998 inserts.
        plat::Transaction t(db);
        for (int i = 3; i <= 1000; ++i) baustein(QStringLiteral("Baustein %1").arg(i));
        t.commit();
    }
    w = anzeigen(ListeBausteine::Liste_Bausteine_Daten);
    ASSERT_NE(w, nullptr);
    // Block numbers 3 to 1000 join the two from the start, so there are 1000 rows in gBericht, in
    // the file and on the page.
    EXPECT_EQ(gBericht.ListeZeile, 1000);
    EXPECT_EQ(zeilenMit(rumpf(), QStringLiteral("<TR class=\"Stammdaten")), 1000);
    EXPECT_TRUE(seitenText(w).contains(QStringLiteral("1000\tBaustein 1000")));
}

TEST_F(Bausteinliste, AFailingListShowsAMessageAndNoViewer) {
    baustein(QStringLiteral("Sport"));
    ASSERT_NE(anzeigen(ListeBausteine::Liste_Bausteine_Daten), nullptr);
    // Dropping the table makes the next build fail.
    db.execute(QStringLiteral("DROP TABLE Bausteine"));
    EXPECT_EQ(anzeigen(ListeBausteine::Liste_Bausteine_Daten), nullptr);
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_TRUE(boxen.shown()[0].text.startsWith(QStringLiteral("Die Liste konnte nicht erstellt werden.")));
    EXPECT_FALSE(plat::form<frmAnzeige_WEB_Browser>()->isVisible());  // the old list is not left in view
}

TEST_F(Bausteinliste, PrintingPutsTheDateOnEveryPageAndClosingRestoresThePageSetUp) {
    {
        plat::Transaction t(db);
        for (int i = 1; i <= 70; ++i) baustein(QStringLiteral("Baustein %1").arg(i));
        t.commit();
    }
    const QString ps = frmAnzeige_WEB_Browser::kSeiteneinrichtung;
    // A footer code is set, and a top margin with a trailing blank. Closing the viewer must bring
    // both back, the margin without the blank.
    plat::Reg_Wert_Schreiben(ps, QStringLiteral("footer"), QStringLiteral("&u&b&d"));
    plat::Reg_Wert_Schreiben(ps, QStringLiteral("margin_top"), QStringLiteral("0.75000 "));  // trailing blank
    plat::Reg_Wert_Schreiben(frmAnzeige_WEB_Browser::kSchrift, QStringLiteral("IEPropFontName"),
                             QStringLiteral("Times New Roman"));
    // "header" and the other margins are not there at all.

    frmAnzeige_WEB_Browser* w = anzeigen(ListeBausteine::Liste_Bausteine_Daten);
    ASSERT_NE(w, nullptr);
    const QString pdf = root.file(QStringLiteral("druck.pdf"));
    // Replaces the print dialog so that printing goes to a PDF file without asking.
    frmAnzeige_WEB_Browser::Druckdialog = [&](QPrinter& p, QWidget*) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    };
    w->mnuDrucken_Click();
    druckAbwarten(w);
    EXPECT_TRUE(boxen.shown().empty()) << boxen.texts().front().toStdString();

    QPdfDocument doc;
    ASSERT_EQ(doc.load(pdf), QPdfDocument::Error::None);
    // Seventy rows need more than one page, and each page must carry today's date.
    EXPECT_GE(doc.pageCount(), 2);
    const QString heute = plat::formatDate(QDate::currentDate());
    for (int i = 0; i < doc.pageCount(); ++i) {
        EXPECT_TRUE(doc.getAllText(i).text().contains(heute)) << "page " << i + 1;
        EXPECT_NEAR(doc.pagePointSize(i).width(), 595, 1);  // A4 portrait, as laid out
    }
    // While the viewer is open the store holds the printing values.
    EXPECT_EQ(plat::Reg_Wert_Lesen(ps, QStringLiteral("margin_left")), QStringLiteral("0.50000"));

    // A second activation while printing values are in the store does not save them as the user's.
    w->Form_Activate();
    // Closing the viewer puts the user's values back.
    w->mnuFensterSchliessen_Click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(plat::Reg_Wert_Lesen(ps, QStringLiteral("footer")), QStringLiteral("&u&b&d"));
    EXPECT_EQ(plat::Reg_Wert_Lesen(ps, QStringLiteral("margin_top")), QStringLiteral("0.75000"));
    EXPECT_EQ(plat::Reg_Wert_Lesen(frmAnzeige_WEB_Browser::kSchrift, QStringLiteral("IEPropFontName")),
              QStringLiteral("Times New Roman"));
    // Values that were not there are not there again.
    EXPECT_EQ(plat::Reg_Wert_Lesen(ps, QStringLiteral("header")), std::nullopt);
    // margin_left, set while printing, is removed again because it was not there before.
    EXPECT_EQ(plat::Reg_Wert_Lesen(ps, QStringLiteral("margin_left")), std::nullopt);
}

TEST_F(Bausteinliste, ExcelExportIsAWorkbookWithTitlesInRowOneAndTheDataBelow) {
    // The three school settings go into the footer. The & in the school name appears doubled
    // there, next to the footer's own codes.
    db.insert(QStringLiteral("Einstellungen"), {{"Feld", "SchuleName"}, {"Bezeichnung", "Schule & Hort"}});
    db.insert(QStringLiteral("Einstellungen"), {{"Feld", "SchuleStrasse"}, {"Bezeichnung", "Weg 1"}});
    db.insert(QStringLiteral("Einstellungen"), {{"Feld", "SchuleOrt"}, {"Bezeichnung", "12345 Ort"}});
    for (const char* b : {"Sport", "Sport' AG <b>", "=1+1"}) baustein(QString::fromUtf8(b));
    frmAnzeige_WEB_Browser* w = anzeigen(ListeBausteine::Liste_Bausteine_Daten);
    ASSERT_NE(w, nullptr);
    w->mnuExcelExport->trigger();
    ASSERT_EQ(geoeffnet.size(), 1);
    const QMap<QString, QString> z = xlsxLesen(geoeffnet[0]);
    QFile::remove(geoeffnet[0]);
    // Each of these cells is a text cell, including the numbers and "=1+1", which stays a text and
    // not a formula.
    const std::pair<const char*, const char*> zellen[] = {{"A1", "NR"},    {"B1", "BAUSTEIN"},      {"A2", "1"},
                                                          {"B2", "Sport"}, {"B3", "Sport' AG <b>"}, {"A4", "3"},
                                                          {"B4", "=1+1"}};
    for (const auto& [ref, text] : zellen) {
        EXPECT_EQ(z.value(QString::fromLatin1(ref)), QString::fromUtf8(text)) << ref;
        EXPECT_EQ(z.value(QStringLiteral("#type:") + ref), QStringLiteral("s")) << ref;  // a text cell
    }
    // Three blocks fill rows 2..4, and row 5 stays empty.
    EXPECT_FALSE(z.contains(QStringLiteral("A5")));
    // Only the title row is bold.
    EXPECT_EQ(z.value(QStringLiteral("#bold:A1")), QStringLiteral("1"));
    EXPECT_EQ(z.value(QStringLiteral("#bold:A2")), QStringLiteral("0"));
    EXPECT_EQ(z.value(QStringLiteral("#header")), QStringLiteral("&C&\"Arial,Fett\"&11 1"));  // not size 111
    EXPECT_EQ(z.value(QStringLiteral("#footer")), QStringLiteral("&LSchule && Hort, Weg 1, 12345 Ort&R &D"));
    EXPECT_TRUE(boxen.shown().empty());
}
