// The pupil sheet as the user prints it: the print icon of the pupil window shows the sheet of the pupil
// in the window in the report viewer.
#include "pupils/test_frmschuelerin_fixture.h"

#include "platform/rtf.h"
#include "platform/textfile.h"
#include "reports/frmAnzeige_WEB_Browser.h"
#include "reports/mdlAnzeigeWEB_Browser.h"
#include "reports/schueler/Schuelerblatt.h"
#include "reports/schueler/Schuelerlisten.h"

#include <QSignalSpy>
#include <QTextEdit>

namespace {

// Fixture for the pupil sheet tests, built on the pupil window fixture. Each test starts with the
// pupil list family registered and an empty report table, and ends with the viewer form unloaded.
class Schuelerblatt : public fenstertest::SchuelerFenster {
protected:
    void SetUp() override {
        SchuelerFenster::SetUp();
        // The report table is reset after registering, so checks such as `ListeSpalten` see only
        // what this test's sheet wrote.
        Schuelerlisten::Registrieren();
        gBericht = Berichtstabelle();
    }
    void TearDown() override {
        // The viewer is unloaded before the pupil window fixture tears down, so no shown report
        // carries over into the next test.
        plat::unload<frmAnzeige_WEB_Browser>();
        SchuelerFenster::TearDown();
    }

    // The body of the report file: the lines after "</HEAD>".
    static QStringList rumpf() {
        // The report file is decoded as Windows-1252 and split on CRLF. If "</HEAD>" is missing,
        // `indexOf` gives -1, the +1 makes it 0 and the whole file is returned.
        const QStringList z =
            plat::fromCp1252(testenv::readBytes(mdlAnzeigeWEB_Browser::Berichtsdatei())).split(QStringLiteral("\r\n"));
        return z.mid(z.indexOf(QStringLiteral("</HEAD>")) + 1);
    }

    // Clicks the print icon and waits until the viewer has shown the sheet; false when no viewer came.
    bool drucken(frmSchuelerIn* w) {
        // The viewer is fetched before the click so the spy watches the same form instance that
        // the click shows.
        frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
        QSignalSpy angezeigt(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
        w->imgPrinter_Click();
        // If the viewer was not made visible, for example when no pupil is chosen, the method
        // returns false without waiting.
        if (!v->isVisible()) return false;
        // The signal may already have fired during the click, so the spy is checked before waiting
        // up to `kSchranke` for it.
        return !angezeigt.isEmpty() || angezeigt.wait(testenv::kSchranke);
    }
};

TEST_F(Schuelerblatt, PrintIconShowsTheSheetOfThePupilInTheWindow) {
    // These slot texts match the `GR1_MO` and `GR3_DI` bookings below, so both times appear on the
    // sheet.
    slot(1, "MO", "11:45 - 12:15 M1");
    slot(3, "DI", "14:00 - 15:30 Sport & Spiel");
    // The surname carries a script tag so the test can check that the sheet escapes it in the
    // heading.
    schueler("<script>alert(1)</script>", "Eva", "1a", 1, true,
             {{"SCH_Geb", "01.02.2015"},
              {"Neu", true},
              {"Schwimmer", "JA"},
              {"Kennung", "K-1"},
              {"GV_Name1", "Müller & Söhne"},
              {"Tel_privat2", "0987"},
              {"GV_Name3", "Nachbar"},
              {"NotfallRN", "110"},
              {"Anmerkung", plat::plainTextToRtf("Zeile 1\nZeile <2>")},
              {"Beitrag_0", plat::Value::currencyFromDouble(12.5)},
              {"GR1_MO", "11:45 - 12:15 M1"},
              {"GR3_DI", "14:00 - 15:30 Sport & Spiel"}});
    db.execute(QStringLiteral("UPDATE Stammdaten SET Neu = 1"));
    // Only `Schwimmer` and `Kennung` are marked as extra fields, so the sheet shows these two with
    // their labels.
    db.execute(QStringLiteral("UPDATE Einstellungen SET SchülerZusatz = 1 WHERE Feld IN ('Schwimmer', 'Kennung')"));
    frmSchuelerIn* w = oeffnen(fenstertest::Modus::Korrektur, 1);
    ASSERT_EQ(w->txtSCH[1]->text(), QStringLiteral("Eva"));
    ASSERT_TRUE(drucken(w));
    // Printing a chosen pupil must raise no message box.
    EXPECT_TRUE(boxen.shown().empty());
    const QStringList z = rumpf();
    const QString ok = mdlAnzeigeWEB_Browser::Bild_Tag(QStringLiteral("OK.png"));
    // Tells whether `teil` occurs as consecutive lines of the body. With 10 lines and a 4-line
    // `teil`, the start index runs from 0 to 6.
    auto folgt = [&](const QStringList& teil) {
        for (qsizetype i = 0; i + teil.size() <= z.size(); ++i)
            if (z.mid(i, teil.size()) == teil) return true;
        return false;
    };
    const QString text = z.join(QLatin1Char('\n'));
    EXPECT_TRUE(
        folgt({"<BODY>", "<div id=\"kopf_mitte\">", "<h1>Eva &lt;script&gt;alert(1)&lt;/script&gt;</h1>", "</div>"}));
    // No raw script tag may remain anywhere in the body.
    EXPECT_FALSE(text.contains(QStringLiteral("<script>")));
    EXPECT_FALSE(text.contains(QStringLiteral("kopf_anschrift")));  // no school header on the sheet
    for (const QString& s :
         {QStringLiteral(">Geburtsdatum</TD>"), QStringLiteral(">01.02.2015</TD>"), QStringLiteral(">Schüler Neu</TD>"),
          QStringLiteral(">") + ok + QStringLiteral("</TD>"), QStringLiteral(">Schwimmer</TD>"),
          QStringLiteral(">Kennung</TD>"), QStringLiteral(">K-1</TD>"), QStringLiteral(">Notfall Rufnummer</TD>"),
          QStringLiteral(">110</TD>"), QStringLiteral(">Mitgliedsbeitrag</TD>"), QStringLiteral(">12,50</TD>"),
          QStringLiteral("<TD WIDTH=150pt ALIGN=\"left\">KONTAKT 3</TD>"),
          QStringLiteral("<TD WIDTH=150pt ALIGN=\"left\">Müller &amp; Söhne</TD>"),
          QStringLiteral("<TD WIDTH=150pt ALIGN=\"left\">Tel. Privat</TD>"), QStringLiteral(">Zeile 1<br />"),
          QStringLiteral("Zeile &lt;2&gt;<br />"), QStringLiteral(">11:45 - 12:15 M1</TD>"),
          QStringLiteral(">14:00 - 15:30 Sport &amp; Spiel</TD>")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral(">Baustein</TD>")));
    // Both sides are counts of table rows. 6 + 11 + 2 + 2 gives 21 rows of this class.
    EXPECT_EQ(z.filter(QStringLiteral("<TR class=\"Liste_Stammdaten\">")).size(), 6 + 11 + 2 + 2);
    EXPECT_EQ(z.filter(QStringLiteral("<TR class=\"ME_LZ_AG_Daten1\">")).size(), 5);
    EXPECT_EQ(z.filter(QStringLiteral("WIDTH=150pt")).size(), 44);
    EXPECT_EQ(gBericht.ListeSpalten, 2);

    // The viewer activated again shows the same sheet, also when the window's fields changed since.
    w->txtSCH[1]->setText(QStringLiteral("Anders"));
    frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
    // Activating the viewer again must reload the report with the same body.
    v->Form_Activate();
    EXPECT_EQ(rumpf(), z);
    EXPECT_TRUE(v->berichtGeladen());
}

// A fee shows as its box shows it, to the cent on its written decimal (also where the box was not left
// yet), with the lists' separators; a text that is no amount the box would take stays as typed.
TEST_F(Schuelerblatt, FeesShowToTheCentAsTheirBoxesShowThem) {
    ::Schuelerblatt::Schuelerblatt s;
    // The sheet data is filled by hand without the window, so only `Schuelerblatt_Daten` and
    // `HTML_Bericht_Erstellen` shape the file. The leading `::` reaches the report namespace past
    // this fixture's name.
    s.Nachname = QStringLiteral("Abel");
    // Typed and shown values pair up by index. "1,23495" shows as "1,23", "-0,005" as "-0,01",
    // "2,5" as "2,50", and "7,5 €" stays as typed.
    const char* const getippt[] = {"1,23495", "-0,005", "99.999.999.999,99", "100.000.000.000", "7,5 €", "2,5"};
    const char* const gezeigt[] = {"1,23", "-0,01", "99.999.999.999,99", "100.000.000.000", "7,5 €", "2,50"};
    for (size_t i = 0; i < std::size(getippt); ++i) {
        // Each fee gets its own label so its row can be found below.
        s.BeitragBezeichnung[i] = QStringLiteral("Beitrag %1").arg(i);
        s.Beitrag[i] = QString::fromUtf8(getippt[i]);
    }
    ::Schuelerblatt::Schuelerblatt_Daten(s);
    mdlAnzeigeWEB_Browser::HTML_Bericht_Erstellen();
    const QStringList z = rumpf();
    for (size_t i = 0; i < std::size(getippt); ++i) {
        qsizetype zeile = 0;
        while (zeile < z.size() && !z[zeile].contains(QStringLiteral(">Beitrag %1</TD>").arg(i))) ++zeile;
        ASSERT_LT(zeile, z.size()) << z.join('\n').toStdString();
        // The amount is expected on the line after its label. `value` gives an empty string past
        // the end, so reading there cannot overrun.
        EXPECT_TRUE(z.value(zeile + 1).contains(QStringLiteral(">%1</TD>").arg(QString::fromUtf8(gezeigt[i]))))
            << z.value(zeile + 1).toStdString();
    }
}

TEST_F(Schuelerblatt, NoPupilChosenGivesTheMessageAndNoSheet) {
    schueler("Abel", "Anna", "1a", 1);
    // The window is opened without a pupil id, so no pupil is chosen.
    frmSchuelerIn* w = oeffnen(fenstertest::Modus::Korrektur);
    EXPECT_FALSE(drucken(w));
    EXPECT_EQ(boxen.texts(),
              std::vector<QString>{QStringLiteral("Es wurde kein Schüler, keine Schülerin ausgewählt!")});
    // The list number must not be left at 51 when no sheet is made.
    EXPECT_NE(gListenNr, 51);
}

}  // namespace
