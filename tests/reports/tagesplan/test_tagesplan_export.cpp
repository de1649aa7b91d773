// The day plan as its reader sees it: the class text with its bold parts and tabs in the report file and in
// the workbook, the workbook's header rows, a note in a slot the pupil does not attend, and the workbook of
// a shown plan holding the texts the page shows after they changed.
#include "platform/rtf.h"
#include "reports/mdlDatenAnzeigen.h"
#include "reports/mdlExcel.h"
#include "reports/tagesplan/TagesplanDaten.h"
#include "reports/tagesplan/TagesplanHTML.h"
#include "reports/tagesplan/frmWochenplan.h"
#include "support/berichtstest.h"
#include "support/xlsxblatt.h"
#include "tagesplan_schule.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using namespace mdlAnzeigeWEB_Browser;
using tagesplanschule::Wahl;

namespace {

// A text as the rich-text box stores it: "Ausflug" bold, a tab, then a second paragraph with escapes.
const QString kKlassentext = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
    "\\viewkind4\\uc1\\pard\\lang1031\\f0\\fs17 \\b Ausflug\\b0\\tab am Montag <Zoo>\\par\r\n"
    "Gr\\'fc\\'dfe \\i und\\i0  \\ul Dank\\ulnone\\par\r\n}");

class TagesplanExport : public berichtstest::BerichtTest {
protected:
    void SetUp() override {
        BerichtTest::SetUp();
        ListeTagesplan::Registrieren();
        tagesplanschule::Anlegen(db);
        db.insert("WochenplanTexte", tagesplanschule::F{{"ID", 1}, {"Klasse", "1A"}, {"TextVorher", kKlassentext}});
        // Anna attends nothing from 11:30 to 12:15; her note there stands alone in its cell.
        db.insert("WP_Notiz", tagesplanschule::F{{"ID", 2},
                                                 {"SCH_ID", db.scalar("SELECT ID FROM Stammdaten WHERE SCH_Name = "
                                                                      "'Adler'")},
                                                 {"UE", "11:30 - 12:15"},
                                                 {"Tag", "MO"},
                                                 {"Tag_Zahl", 0},
                                                 {"Notiz", "Bus"}});
    }
    void TearDown() override {
        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BerichtTest::TearDown();
    }
    // The day plan as the dialog's OK and the viewer make it: builder, then the report file.
    void zeigen() {
        gListenNr = 9;
        mdlAllgemein::Datenbank_Oeffnen();
        mdlDatenAnzeigen::Spaltenkopf_Festlegen();
        if (gDialogZustand.frmWochenplan.chk2Tage)
            TagesplanDaten::Tagesplan_2Tage_Daten();
        else
            TagesplanDaten::Tagesplan_Daten();
        mdlAllgemein::Datenbank_Schliessen();
        HTML_Bericht_Erstellen();
    }
    xlsxblatt::Blatt exportieren() {
        const QString pfad = root.file(QStringLiteral("tagesplan.xlsx"));
        QString fehler;
        EXPECT_TRUE(plat::writeXlsx(pfad, mdlExcel::Excel_Tabelle_Fuellen(), &fehler)) << fehler.toStdString();
        return xlsxblatt::lesen(pfad);
    }
};

}  // namespace

TEST_F(TagesplanExport, TheClassTextKeepsItsBoldPartsAndTabsOnThePageAndInTheWorkbook) {
    Wahl("a", "MO", "Alle");
    zeigen();
    const QStringList body = rumpf();
    const qsizetype div = body.indexOf(QStringLiteral("<DIV class=\"WP_Zusatztext\">"));
    ASSERT_GE(div, 0);
    EXPECT_EQ(body[div + 1], QStringLiteral("<b>Ausflug</b><span style=\"white-space:pre\">&#9;</span>am Montag "
                                            "&lt;Zoo&gt;<br />Grüße <i>und</i> <u>Dank</u><br />"));
    EXPECT_EQ(body[div + 2], QStringLiteral("</DIV>"));

    const xlsxblatt::Blatt b = exportieren();
    // The page's two header rows: the day over the five unit columns, then NAME, KL and the unit times.
    EXPECT_EQ(b.zelle(1, 3).text, QStringLiteral("MONTAG"));
    EXPECT_TRUE(b.zelle(1, 3).fett);
    EXPECT_TRUE(b.verbunden.contains(QStringLiteral("C1:G1"))) << b.verbunden.join(' ').toStdString();
    EXPECT_EQ(b.texte(2, 4), (QStringList{"NAME", "KL", "08:00 - 08:45", "10:45 - 11:30"}));
    // The class text above the class's pupils, over the table's width, in its faces.
    EXPECT_EQ(b.zelle(3, 1).text, QStringLiteral("Ausflug\tam Montag <Zoo>\nGrüße und Dank"));
    EXPECT_EQ(b.zelle(3, 1).teile, QStringLiteral("<b>Ausflug</b>\tam Montag <Zoo>\nGrüße <i>und</i> <u>Dank</u>"));
    EXPECT_TRUE(b.verbunden.contains(QStringLiteral("A3:G3")));
    // Anna: lessons, the lone note without a line before it, the booked slot with its note below it.
    EXPECT_EQ(b.texte(4, 7), (QStringList{"Anna Adler", "1a", "U", "U", "Bus", "M1\nArzt", ""}));
    // A class without a text gets no row of its own: 2a's pupil follows 1a's directly.
    EXPECT_EQ(b.zelle(5, 1).text, QStringLiteral("Ben Berg"));
    EXPECT_EQ(b.zelle(6, 1).text, QStringLiteral("Kai Kurz"));
}

TEST_F(TagesplanExport, TwoDaysPerPageHeadEachDaysUnitsWithItsName) {
    Wahl("a", "MO/DI", "Alle", true, "9");
    zeigen();
    const xlsxblatt::Blatt b = exportieren();
    EXPECT_EQ(b.zelle(1, 3).text, QStringLiteral("MONTAG"));
    EXPECT_EQ(b.zelle(1, 8).text, QStringLiteral("DIENSTAG"));
    EXPECT_TRUE(b.verbunden.contains(QStringLiteral("C1:G1")) && b.verbunden.contains(QStringLiteral("H1:L1")))
        << b.verbunden.join(' ').toStdString();
    EXPECT_EQ(b.zelle(2, 8).text, QStringLiteral("08:00 - 08:45"));
    EXPECT_TRUE(b.zelle(3, 1).teile.startsWith(QStringLiteral("<b>Ausflug</b>\tam Montag")));
}

// The user shows the plan, then the texts change: 1A's on another workstation, 2A's in the dialog. The export
// of the shown plan has the texts of the page, not those of the database at the moment of the export.
TEST_F(TagesplanExport, TheWorkbookOfTheShownPlanHasTheClassTextsOfThePage) {
    mdlAllgemein::Datenbank_Oeffnen();
    mdlAllgemein::Klassenlisten_Einlesen();
    mdlAllgemein::Datenbank_Schliessen();
    frmWochenplan::Gedaechtnis_Zuruecksetzen();
    mdlAllgemein::Auswahl_Zuruecksetzen();
    gModusTagesplan = true;
    frmWochenplan* w = plat::form<frmWochenplan>();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto waehlen = [](QComboBox* c, const char* text) { c->setCurrentIndex(c->findText(QString::fromLatin1(text))); };
    waehlen(w->cmbKlasseText, "2A");
    w->rtfTextWP->setPlainText(QStringLiteral("Elternabend am Mittwoch"));
    frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
    QSignalSpy angezeigt(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    ASSERT_TRUE(!angezeigt.isEmpty() || angezeigt.wait(testenv::kSchranke));
    ASSERT_TRUE(seitenText(v).contains(QStringLiteral("Elternabend am Mittwoch")));

    // Another workstation changes 1A's text; here the dialog changes 2A's (stored when the key changes).
    const QByteArray name = qgetenv("ComputerName");
    qputenv("ComputerName", "PC-B");
    plat::Connection pcB;
    pcB.open(mdlAllgemein::Datenbankdatei());
    pcB.execute("UPDATE WochenplanTexte SET TextVorher = ? WHERE Klasse = '1A'",
                {plat::plainTextToRtf(QStringLiteral("Ausflug fällt aus"))});
    pcB.close();
    qputenv("ComputerName", name);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    waehlen(w->cmbKlasseText, "2A");
    w->rtfTextWP->setPlainText(QStringLiteral("Elternabend fällt aus"));
    waehlen(w->cmbKlasseText, "3A");
    ASSERT_TRUE(db.scalar("SELECT TextVorher FROM WochenplanTexte WHERE Klasse = '2A'")
                    .toString()
                    .contains(QStringLiteral("Elternabend f")));

    v->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(v));
    v->mnuExcelExport->trigger();
    ASSERT_EQ(geoeffnet.size(), 1);
    const xlsxblatt::Blatt b = xlsxblatt::lesen(geoeffnet[0]);
    QFile::remove(geoeffnet[0]);
    // Row 3: 1a's text, rows 4 and 5 its pupils, then 2a's text and its pupil.
    EXPECT_EQ(b.zelle(3, 1).text, QStringLiteral("Ausflug\tam Montag <Zoo>\nGrüße und Dank"));
    EXPECT_EQ(b.zelle(4, 1).text, QStringLiteral("Anna Adler"));
    EXPECT_EQ(b.zelle(6, 1).text, QStringLiteral("Elternabend am Mittwoch"));
    EXPECT_EQ(b.zelle(7, 1).text, QStringLiteral("Kai Kurz"));
    for (int r = 1; r <= b.letzteZeile(); ++r) EXPECT_FALSE(b.zelle(r, 1).text.contains(QStringLiteral("fällt aus"))) << r;
    EXPECT_TRUE(boxen.shown().empty());
}
