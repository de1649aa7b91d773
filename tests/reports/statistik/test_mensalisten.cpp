// The canteen lists pupil by pupil (codes 14, 15, 16): which pupils, which cells, the notes, the refusal of
// an unknown unit and the written lists.
#include "reports/statistik/mdlMensaListen.h"
#include "statistik_fixture.h"

#include "platform/valuetext.h"

using namespace mdlAnzeigeWEB_Browser;

namespace {

// Fixture with a small canteen school on top of StatistikTest. Each test calls schuleAnlegen
// before building a list, because the slots, the pupils and their IDs exist only after that call.
class Mensalisten : public statistiktest::StatistikTest {
protected:
    // m1 and m2 hold the text that slotJedenTag returns. That text is stored as a pupil's booking
    // and shown as the cell value.
    QString m1, m2, mFr;
    // Pupil IDs returned by schueler. They stay 0 until schuleAnlegen runs, and later steps use
    // them in UPDATE statements and notes.
    std::int64_t anna = 0, bea = 0, carl = 0, dora = 0, emil = 0;

    // Class 1a: Anna (M1 Monday, M2 Tuesday), Bea (deactivated, M1 Wednesday), Carl (nothing), Dora (Friday
    // only, a slot that no longer exists on Monday); class 2b: Emil (M1 Monday and Tuesday, a note).
    void schuleAnlegen() {
        m1 = slotJedenTag("GR1", "12:00", "12:45", "M1", "Mensa früh");
        // The quote and the angle brackets test escaping: the lists show this slot as M'&lt;2&gt;,
        // and the quoted unit name must still be stored and found.
        m2 = slotJedenTag("GR1", "12:45", "13:30", "M'<2>", "Mensa' spät");
        // Arguments are name, class in lower case, bookings by column, active flag and surname.
        // Anna books M1 on Monday and M2 on Tuesday.
        anna = schueler("Anna", "1a", {{"GR1_MO", m1}, {"GR1_DI", m2}}, true, "Zett");
        // Bea is deactivated, yet she still appears in the per-class list and in the unit lists.
        bea = schueler("Bea", "1a", {{"GR1_MI", m1}}, false, "Ypsilon");
        // An empty Monday booking is no booking, so Carl appears in no list.
        carl = schueler("Carl", "1a", {{"GR1_MO", ""}}, true, "Xaver");
        // The Monday value matches no slot and leaves Dora's Monday cell empty. Her Friday booking
        // is what brings the Friday column into the per-class list.
        dora = schueler("Dora", "1a", {{"GR1_FR", m2}, {"GR1_MO", "11:00 - 11:30 Weg"}}, true, "Wolf");
        emil = schueler("Emil", "2b", {{"GR1_MO", m1}, {"GR1_DI", m1}}, true, "Vogel & Sohn");
        // Stored before the Monday note, so this is the note that the week list picks as the first
        // one stored.
        notiz(emil, "Mensa früh", "DI", "kein Schwein <b>");
        notiz(emil, "Mensa früh", "MO", "vegetarisch");
        // This note belongs to the other unit, so it never shows in lists of "Mensa früh".
        notiz(anna, "Mensa' spät", "DI", "andere Einheit");
    }
};

TEST_F(Mensalisten, PerClassListsEveryBookedPupilWithTheCellsOfTheWeek) {
    schuleAnlegen();
    // Upper-case names in an unsorted order. The output follows this order, matches the stored
    // lower-case classes, and lists 3C even though it has no pupils.
    gDialogZustand.frmME_jeSchueler.lstKlassen = {"1A", "3C", "2B"};
    bauen(14, mdlMensaListen::Liste_MensaJeSchueler_Daten);
    // Each class gives a 21 heading, one row per booked pupil and an empty spacer row, so 3C has
    // the heading and spacer only. The cells after the name run Monday to Friday.
    EXPECT_EQ(zeilen(gBericht.ListeZeile, 6),
              (QStringList{"21|1A|||||", "1|Anna Zett|M1|M'&lt;2&gt;|||", "1|Bea Ypsilon|||M1||",
                           "1|Dora Wolf|||||M'&lt;2&gt;", "||||||", "21|3C|||||", "||||||", "21|2B|||||",
                           "1|Emil Vogel &amp; Sohn|M1|M1|||", "||||||"}));
    // Counts every chosen class, the empty 3C included.
    EXPECT_EQ(mdlMensaListen::gAnzahlAuswahlKlassen, 3);

    // With the times; the name format of the canteen lists.
    gDialogZustand.frmME_jeSchueler.chkMensaMitZeit = true;
    // Index 1 is the name order of the canteen lists. It puts the surname first.
    gNamensFolge[1] = "Nachname Vorname";
    gDialogZustand.frmME_jeSchueler.lstKlassen = {"2B"};
    bauen(14, mdlMensaListen::Liste_MensaJeSchueler_Daten);
    // zeilen(n, 3) shows the type and three columns (name, Monday, Tuesday). With times, each cell
    // reads "from-to<br /> slot".
    EXPECT_EQ(zeilen(gBericht.ListeZeile, 3),
              (QStringList{"21|2B||", "1|Vogel &amp; Sohn Emil|12:00-12:45<br /> M1|12:00-12:45<br /> M1", "|||"}));

    // Another code: nothing, no classes.
    bauen(15, mdlMensaListen::Liste_MensaJeSchueler_Daten);
    // The per-class builder run under code 15 writes no row, and it resets the class count to 0.
    EXPECT_EQ(gBericht.ListeZeile, 1);
    EXPECT_EQ(mdlMensaListen::gAnzahlAuswahlKlassen, 0);
}

TEST_F(Mensalisten, APupilWhoseClassHasBlanksAroundItIsListedWithItsClass) {
    schuleAnlegen();
    // Blanks around the stored class must not keep Anna and Emil out of their classes.
    db.execute(QStringLiteral("UPDATE Stammdaten SET Klasse = '1a ' WHERE ID = %1").arg(anna));
    db.execute(QStringLiteral("UPDATE Stammdaten SET Klasse = ' 2B' WHERE ID = %1").arg(emil));
    gDialogZustand.frmME_jeSchueler.lstKlassen = {"1A", "2B"};
    bauen(14, mdlMensaListen::Liste_MensaJeSchueler_Daten);
    EXPECT_EQ(zeilen(gBericht.ListeZeile, 6),
              (QStringList{"21|1A|||||", "1|Anna Zett|M1|M'&lt;2&gt;|||", "1|Bea Ypsilon|||M1||",
                           "1|Dora Wolf|||||M'&lt;2&gt;", "||||||", "21|2B|||||", "1|Emil Vogel &amp; Sohn|M1|M1|||",
                           "||||||"}));
    DialogZustand::ME_Individuell& dlg = gDialogZustand.frmME_Individuell;
    dlg.cmbMensa = "Mensa früh";
    dlg.lstKlassen = {"1A", "2B"};
    // optTag picks the weekday: 1 gives DIENSTAG here, and later cases use 0 for Montag, 2 for
    // Mittwoch and 4 for Freitag.
    dlg.optTag = 1;
    bauen(16, mdlMensaListen::Liste_MensaIndividuell_Tag_Daten);
    // Only Emil books M1 on Tuesday. His class cell keeps the stored ' 2B' with its blank, and his
    // Tuesday note is shown.
    EXPECT_EQ(
        zeilen(gBericht.ListeZeile, 4),
        (QStringList{"21|MENSA FRÜH - DIENSTAG|||", "1|Emil Vogel &amp; Sohn| 2B|kein Schwein &lt;b&gt;|M1", "||||"}));
}

TEST_F(Mensalisten, UnitListsOverTheWeekAndOnOneDay) {
    schuleAnlegen();
    // Aaron's Tuesday M1 booking puts him into the Tuesday list. It also puts him first in the
    // name-sorted week list.
    schueler("Aaron", "2b", {{"GR1_DI", m1}, {"GR1_MO", m2}}, true, "Ufer");
    DialogZustand::ME_Individuell& dlg = gDialogZustand.frmME_Individuell;
    dlg.cmbMensa = "Mensa früh";
    dlg.lstKlassen = {"1A", "2B"};
    struct Fall {
        int code;
        int optTag;
        QStringList zeilen;
    };
    const Fall faelle[] = {
        {15,
         5,
         // One note of the pupil for the unit, the first stored.
         {"21|MENSA FRÜH|||||||", "1|Aaron Ufer|2b|||M1|||", "1|Anna Zett|1a||M1||||", "1|Bea Ypsilon|1a||||M1||",
          "1|Emil Vogel &amp; Sohn|2b|kein Schwein &lt;b&gt;|M1|M1|||", "||||||||"}},
        {16,
         1,
         {"21|MENSA FRÜH - DIENSTAG|||", "1|Aaron Ufer|2b||M1", "1|Emil Vogel &amp; Sohn|2b|kein Schwein &lt;b&gt;|M1",
          "||||"}},
        {16, 2, {"21|MENSA FRÜH - MITTWOCH|||", "1|Bea Ypsilon|1a||M1", "||||"}},
        {16, 4, {"21|MENSA FRÜH - FREITAG|||", "||||"}},
        // The day list without a chosen day: the heading alone.
        {16, 5, {"21|MENSA FRÜH - |||", "||||"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(QStringLiteral("code %1, day %2").arg(f.code).arg(f.optTag).toStdString());
        dlg.optTag = f.optTag;
        bauen(f.code, f.code == 15 ? mdlMensaListen::Liste_MensaIndividuell_Daten
                                   : mdlMensaListen::Liste_MensaIndividuell_Tag_Daten);
        // The week list has eight columns: name, class, note and five days. The day list has four:
        // name, class, note and unit.
        EXPECT_EQ(zeilen(gBericht.ListeZeile, f.code == 15 ? 8 : 4), f.zeilen);
    }
    // No class chosen: the heading alone.
    dlg.lstKlassen.clear();
    dlg.optTag = 5;
    bauen(15, mdlMensaListen::Liste_MensaIndividuell_Daten);
    // With no class chosen only the heading and the spacer row remain, and no message box is
    // shown.
    EXPECT_EQ(gBericht.ListeZeile, 2);
    EXPECT_TRUE(boxen.texts().empty());

    // A unit that GR1 does not hold: the message, and no list.
    dlg.lstKlassen = {"1A"};
    dlg.cmbMensa = "Mensa gelöscht";
    // This builds through HTML_Bericht_Erstellen rather than bauen, so the message and the empty
    // page can both be checked.
    gListenNr = 15;
    mdlDatenAnzeigen::Spaltenkopf_Festlegen();
    HTML_Bericht_Erstellen();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Kein Kurzname für die Mensa gefunden!"});
    // After the refusal no row is left at all, not even the heading.
    EXPECT_EQ(gBericht.ListeZeile, 0);
    EXPECT_TRUE(rumpf().filter("<TABLE").isEmpty());
    EXPECT_TRUE(rumpf().filter("<TD").isEmpty());
}

TEST_F(Mensalisten, WritersCloseEveryBlockAndBreakPagesBetweenClasses) {
    schuleAnlegen();
    gDialogZustand.frmME_jeSchueler.lstKlassen = {"1A", "3C", "2B"};
    gListenNr = 14;
    mdlDatenAnzeigen::Freitag_Pruefen();
    mdlDatenAnzeigen::Spaltenkopf_Festlegen();
    // Freitag_Pruefen must run before Spaltenkopf_Festlegen, because it decides whether the Friday
    // column exists.
    HTML_Bericht_Erstellen();
    QStringList b = rumpf();
    // One table per class, empty 3C included. Each table but the last breaks the page after it.
    EXPECT_EQ(b.filter("<TABLE").join(';'),
              "<TABLE class=\"SeitenumbruchAfter\">;<TABLE class=\"SeitenumbruchAfter\">;<TABLE class=\"Tpt\">");
    EXPECT_EQ(b.filter("</TABLE>").size(), 3);
    EXPECT_EQ(b.filter("<H1>").join(';'),
              "<H1>MENSA - KLASSE: 1A</H1><br>;<H1>MENSA - KLASSE: 3C</H1><br>;<H1>MENSA - KLASSE: 2B</H1><br>");
    // Four pupil rows: Anna, Bea, Dora and Emil.
    EXPECT_EQ(b.filter("<TR class=\"Liste_MensaJeSchülerM\">").size(), 4);
    EXPECT_EQ(b.mid(b.size() - 5), (QStringList{"</TABLE>", "</br>", "</div>", "</BODY>", "</HTML>"}));
    // Dora's Friday booking gives the Friday column: six cells a row.
    const qsizetype kopf = b.indexOf("<TR class=\"KopfZeile\">");
    // The header row holds NAME plus MO to FR, so the sixth line after its opening tag is the FR
    // cell.
    EXPECT_TRUE(b.at(kopf + 6).endsWith(">FR</TD>"));
    EXPECT_EQ(b.at(kopf + 7), "</TR>");
    // Without it five, the Friday cell stays unprinted.
    db.execute("UPDATE Stammdaten SET GR1_FR = ''");
    mdlDatenAnzeigen::Freitag_Pruefen();
    mdlDatenAnzeigen::Spaltenkopf_Festlegen();
    HTML_Bericht_Erstellen();
    b = rumpf();
    const qsizetype zeile = b.indexOf("<TR class=\"Liste_MensaJeSchülerM\">");
    EXPECT_EQ(b.at(zeile + 6), "</TR>");

    // The day list: the heading with the weekday, four cells, closed once.
    gDialogZustand.frmME_Individuell = {
        .optTag = 0, .cmbMensa = "Mensa früh", .lstKlassen = {"1A", "2B"}, .zeitKName = {}};
    gListenNr = 16;
    mdlDatenAnzeigen::Spaltenkopf_Festlegen();
    HTML_Bericht_Erstellen();
    b = rumpf();
    // The four widths 20, 7, 25 and 20 sum to 72, so each scaled width is its share of
    // gTabellenBreite.
    const int f = static_cast<int>(plat::roundToLong(gTabellenBreite / 72.0));
    const qsizetype h = b.indexOf("<H1>MENSA FRÜH - MONTAG</H1><br>");
    ASSERT_GE(h, 0);
    EXPECT_EQ(b.mid(h + 2, 8),
              (QStringList{"<TABLE class=\"Tpt\">", "<THEAD>", "<TR class=\"KopfZeile\">",
                           QStringLiteral("<TD WIDTH=%1pt ALIGN=\"left\">NAME</TD>").arg(20 * f),
                           QStringLiteral("<TD WIDTH=%1pt ALIGN=\"left\">KL</TD>").arg(7 * f),
                           QStringLiteral("<TD WIDTH=%1pt ALIGN=\"left\">NOTIZ</TD>").arg(25 * f),
                           QStringLiteral("<TD WIDTH=%1pt ALIGN=\"center\">MENSA</TD>").arg(20 * f), "</TR>"}));
    // Emil's Monday note fills the note cell of the Monday list.
    EXPECT_TRUE(b.contains(QStringLiteral("<TD WIDTH=%1pt ALIGN=\"left\">vegetarisch</TD>").arg(25 * f)));
    // Anna and Emil are the only pupils with M1 on Monday.
    EXPECT_EQ(b.filter("<TR class=\"Liste_MensaJeSchülerM\">").size(), 2);
    EXPECT_EQ(b.filter("</TABLE>").size(), 1);
}

}  // namespace
