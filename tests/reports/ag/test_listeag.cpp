// The attendance list of one work group: the rows, marks and notes the builder writes, and the file.
#include "ag_fixture.h"
#include "reports/mdlDatenAnzeigen.h"

#include "platform/rtf.h"
#include "platform/valuetext.h"
#include "support/berichtsschule.h"

#include <QFile>

using namespace mdlAnzeigeWEB_Browser;

namespace {

// Fixture for one Tuesday group, Fußball 14:00 - 15:30. SetUp books five pupils into it, adds
// pupils and notes that must stay off the list, and fills the dialog state. After that, each test
// only changes what it checks and calls bauen().
class ListeAg : public agtest::AgTest {
protected:
    void SetUp() override {
        AgTest::SetUp();
        // The text that ag() returns is what schueler() and notiz() store as the booking. The
        // supervisor and the place go into the group's row, and the place holds angle brackets so
        // the file test can check escaping in the group box.
        slot = ag(QStringLiteral("Fußball"), QStringLiteral("Fb"), QStringLiteral("DI"),
                  QStringLiteral("14:00 - 15:30"), QStringLiteral("Herr Kraus"), QStringLiteral("Halle <2>"));
        // Same name and time on Thursday. It gives Falk a Thursday booking and Abel a Thursday
        // note, and neither may reach Tuesday's list.
        const QString slotDo =
            ag(QStringLiteral("Fußball"), QStringLiteral("Fb"), QStringLiteral("DO"), QStringLiteral("14:00 - 15:30"));
        // Pupils of five classes booked on Tuesday, in any of the five work-group slots.
        schueler(QStringLiteral("Zorn"), QStringLiteral("Anna"), QStringLiteral("2b"), {{"GR3_DI", slot}});
        abel = schueler(QStringLiteral("Abel"), QStringLiteral("Xaver"), QStringLiteral("1a"), {{"GR4_DI", slot}});
        // Meier is booked twice into the same slot, in GR3_DI and GR5_DI. Every expected list
        // holds her once and AG_Anzahl is 5, so two bookings of one pupil make one row.
        schueler(QStringLiteral("Meier"), QStringLiteral("Berta"), QStringLiteral("3c"),
                 {{"GR3_DI", slot}, {"GR5_DI", slot}});
        schueler(QStringLiteral("Klein"), QStringLiteral("Carl"), QStringLiteral("1b"), {{"GR7_DI", slot}});
        schueler(QStringLiteral("Huber"), QStringLiteral("Doris"), QStringLiteral("2a"), {{"GR6_DI", slot}});
        // Not on the list: deactivated, booked on Thursday, booked into the same slot text on Monday.
        schueler(QStringLiteral("Weg"), QStringLiteral("Egon"), QStringLiteral("1a"), {{"GR3_DI", slot}}, false);
        // Falk has the same slot text under GR3_MO, but the list goes by the weekday columns, so
        // he stays off the list.
        schueler(QStringLiteral("Falk"), QStringLiteral("Fritz"), QStringLiteral("1a"),
                 {{"GR3_DO", slotDo}, {"GR3_MO", slot}});
        // The Tuesday note's markup must come out escaped and in italics under Abel's name in
        // every name cell checked below.
        notiz(abel, QStringLiteral("GR4"), QStringLiteral("Fußball"), QStringLiteral("DI"), slot,
              QStringLiteral("Brille <b>"));
        notiz(abel, QStringLiteral("GR3"), QStringLiteral("Fußball"), QStringLiteral("DO"), slotDo,
              QStringLiteral("nur donnerstags"));

        DialogZustand::AG_Anzeigen& z = gDialogZustand.frmAG_Anzeigen;
        // The group's ID is read back from the GR3 row that ag() wrote for Tuesday. An ID with no
        // matching row is refused, as the last test shows.
        z.AG_ID = db.scalar(QStringLiteral("SELECT ID FROM GR3 WHERE Tag = 'DI'")).toLong();
        z.cmbAG = QStringLiteral("Fußball");
        z.txtTag = QStringLiteral("DI");
        z.txtZeit = QStringLiteral("14:00 - 15:30");
        z.txtBetreuer = QStringLiteral("Herr Kraus");
        z.txtOrt = QStringLiteral("Halle <2>");
        z.cmbSortierung = QStringLiteral("Nachname");
        // Six weekly dates starting 8 September 2026: k = 0 gives 08.09.26 and k = 3 gives
        // 29.09.26, the head cells the file test expects.
        for (int k = 0; k < 6; ++k)
            z.txtDatum[static_cast<size_t>(k)] = plat::formatDate(QDate(2026, 9, 8).addDays(7 * k));
        // The list number is set before the column heads are fixed, the same order the benchmark
        // test uses.
        gListenNr = 6;
        mdlDatenAnzeigen::Spaltenkopf_Festlegen();
    }
    // Opens the database, runs the builder and closes it again. Each call rebuilds gBericht from
    // scratch, so the tests can call it once per case.
    void bauen() {
        mdlAllgemein::Datenbank_Oeffnen();
        ListeAG::Liste_AG_Daten();
        mdlAllgemein::Datenbank_Schliessen();
    }
    // Name and class of the data rows.
    static QStringList namen() {
        // Collects "first name surname class" for each data row from row 1 up to ListeZeile - 1.
        // Only the text before the first "<br />" is kept, so a note under the name does not enter
        // the comparison.
        QStringList l;
        for (int r = 1; r < gBericht.ListeZeile; ++r)
            if (gBericht.DatenZeile(r))
                l << gBericht.ZelleLesen(r, 1).section(QStringLiteral("<br />"), 0, 0) + ' ' +
                         gBericht.ZelleLesen(r, 2);
        return l;
    }
    // The Tuesday slot text, kept for the note test, which adds notes under the same text.
    QString slot;
    // Abel's pupil ID, as schueler() returned it, used as the owner of both of his notes.
    int abel = 0;
};

}  // namespace

// Builds the list once for each sort order and checks the order of the five booked pupils, then
// the row types, the count, the name format, the note and the empty case.
TEST_F(ListeAg, PupilsOfTheGroupInEachSortOrder) {
    struct Fall {
        const char* sortierung;
        QStringList erwartet;
    };
    // The classes 1a, 2a, 1b, 2b, 3c show the two class orders. Under "Klasse" the letter comes
    // first, so 1a and 2a come before 1b. Under "Schulstufe" the level comes first, so 1a and 1b
    // come before 2a.
    const Fall faelle[] = {
        {"Nachname", {"Xaver Abel 1a", "Doris Huber 2a", "Carl Klein 1b", "Berta Meier 3c", "Anna Zorn 2b"}},
        {"Vorname", {"Anna Zorn 2b", "Berta Meier 3c", "Carl Klein 1b", "Doris Huber 2a", "Xaver Abel 1a"}},
        {"Klasse", {"Xaver Abel 1a", "Doris Huber 2a", "Carl Klein 1b", "Anna Zorn 2b", "Berta Meier 3c"}},
        {"Schulstufe", {"Xaver Abel 1a", "Carl Klein 1b", "Doris Huber 2a", "Anna Zorn 2b", "Berta Meier 3c"}},
    };
    for (const Fall& f : faelle) {
        gDialogZustand.frmAG_Anzeigen.cmbSortierung = QString::fromLatin1(f.sortierung);
        bauen();
        EXPECT_EQ(namen(), f.erwartet) << f.sortierung;
    }
    // Row 1 has type 21 and opens the table, rows 2..6 are the five pupils, and row 7 has type 29
    // and closes it. ListeZeile 8 is one past the last row, and row 8 has no type.
    EXPECT_EQ(gBericht.TypLesen(1), QStringLiteral("21"));
    EXPECT_EQ(gBericht.TypLesen(7), QStringLiteral("29"));
    EXPECT_EQ(gBericht.ListeZeile, 8);
    EXPECT_TRUE(gBericht.TypLesen(8).isEmpty());
    EXPECT_EQ(gBericht.AG_Anzahl, 5);
    // The note on Tuesday's booking, escaped and in italics; the work-group name format.
    gDialogZustand.frmAG_Anzeigen.cmbSortierung = QStringLiteral("Nachname");
    // With these two name settings the name cell reads surname, then the first name cut to its
    // initial: "Abel X.", with the note still below it.
    gNamensFolge[2] = QStringLiteral("Nachname Vorname");
    gNamensKuerzung[2] = QStringLiteral("Vorname gekürzt");
    bauen();
    EXPECT_EQ(gBericht.ZelleLesen(2, 1), QStringLiteral("Abel X.<br /><i>Brille &lt;b&gt;</i>"));
    EXPECT_EQ(gBericht.ZelleLesen(3, 1), QStringLiteral("Huber D."));

    // Nobody booked: the start and the end of the table only.
    db.execute(QStringLiteral("UPDATE Stammdaten SET GR3_DI = '', GR4_DI = '', GR5_DI = '', GR6_DI = '', GR7_DI = ''"));
    bauen();
    // Only the start row and the end row are left, and the third row read is empty.
    EXPECT_EQ(tabelle(3, 2), (QStringList{"21||", "29||", "||"}));
    EXPECT_EQ(gBericht.AG_Anzahl, 0);
}

// A note belongs to the group's booking by its slot text, its weekday and a work-group slot (GR3 .. GR7). Notes of
// the same slot text on another weekday (the group meets on Thursday too, and a pupil of Tuesday's list has a note
// there; another has one on Monday) or in the canteen and study-time slots (GR1, GR2) are no notes of this list.
TEST_F(ListeAg, OnlyTheNotesOfTheGroupsOwnBookingsShow) {
    // Looks up a pupil's ID by surname in Stammdaten.
    const auto id = [this](const char* name) {
        return static_cast<int>(
            db.scalar(QStringLiteral("SELECT ID FROM Stammdaten WHERE SCH_Name = ?"), {QString::fromLatin1(name)})
                .toLong());
    };
    // A GR3 note under the Tuesday slot text, but on Thursday.
    notiz(id("Zorn"), QStringLiteral("GR3"), QStringLiteral("Fußball"), QStringLiteral("DO"), slot,
          QStringLiteral("donnerstags"));
    // A GR5 note under the same text, but on Monday.
    notiz(id("Meier"), QStringLiteral("GR5"), QStringLiteral("Fußball"), QStringLiteral("MO"), slot,
          QStringLiteral("montags"));
    // A Tuesday note in GR1, which is not one of the slots GR3 .. GR7.
    notiz(id("Klein"), QStringLiteral("GR1"), QStringLiteral("Mittag"), QStringLiteral("DI"), slot,
          QStringLiteral("Mensa"));
    // A Tuesday note in GR2, which is likewise outside GR3 .. GR7.
    notiz(id("Huber"), QStringLiteral("GR2"), QStringLiteral("Lernzeit"), QStringLiteral("DI"), slot,
          QStringLiteral("Lernzeit"));
    bauen();
    QStringList namenszellen;
    // Rows 2 through ListeZeile - 2 are the data rows between the start row and the end row.
    for (int r = 2; r < gBericht.ListeZeile - 1; ++r) namenszellen << gBericht.ZelleLesen(r, 1);
    EXPECT_EQ(namenszellen, (QStringList{"Xaver Abel<br /><i>Brille &lt;b&gt;</i>", "Doris Huber", "Carl Klein",
                                         "Berta Meier", "Anna Zorn"}));
}

// NichtTeilnahme[d] lists the classes that miss date d. Each pupil of such a class gets "------"
// in that date's cell, and the other date cells stay empty.
TEST_F(ListeAg, MarksTheDatesOnWhichAPupilsClassDoesNotTakePart) {
    DialogZustand::AG_Anzeigen& z = gDialogZustand.frmAG_Anzeigen;
    z.NichtTeilnahme[0] = {QStringLiteral("2b")};
    // With its date cleared below, index 2 leaves Meier's third date cell empty.
    z.NichtTeilnahme[2] = {QStringLiteral("3c")};  // its date is empty: marks nobody
    z.txtDatum[2].clear();
    // Marks Abel (1a) and Zorn (2b) on the fourth date.
    z.NichtTeilnahme[3] = {QStringLiteral("1a"), QStringLiteral("2b")};
    // "2A" marks Huber, whose class is 2a, on the fifth date.
    z.NichtTeilnahme[4] = {QStringLiteral("2A")};  // a class in either letter case
    // Twenty classes for the last date: the twentieth is honoured too.
    for (int stufe = 1; stufe <= 5; ++stufe)
        for (const char* b : {"d", "e", "f", "g"}) z.NichtTeilnahme[5] << QString::number(stufe) + QLatin1String(b);
    // Only the twentieth entry names a class on the list, so Meier's mark on the sixth date shows
    // that the last entry is read.
    z.NichtTeilnahme[5].back() = QStringLiteral("3c");
    ASSERT_EQ(z.NichtTeilnahme[5].size(), 20);
    bauen();
    // Seven rows of eight cells each: the type, the name, the class and six date cells. Zorn
    // carries the marks of dates 1 and 4, Abel of date 4, Huber of date 5 and Meier of date 6.
    EXPECT_EQ(tabelle(7, 8),
              (QStringList{"21||||||||", "1|Xaver Abel<br /><i>Brille &lt;b&gt;</i>|1a||||------||",
                           "1|Doris Huber|2a|||||------|", "1|Carl Klein|1b||||||", "1|Berta Meier|3c||||||------",
                           "1|Anna Zorn|2b|------|||------||", "29||||||||"}));

    // A class stored with blanks around it (as an older file may hold it) is marked as its class; a marked class of
    // blanks only marks nobody, not even a pupil whose class is blanks.
    db.execute(QStringLiteral("UPDATE Stammdaten SET Klasse = ' 2a ' WHERE SCH_Name = 'Huber'"));
    db.execute(QStringLiteral("UPDATE Stammdaten SET Klasse = '  ' WHERE SCH_Name = 'Klein'"));
    // The first date's list now holds only blanks.
    z.NichtTeilnahme[0] = {QStringLiteral("  ")};
    bauen();
    // Turns the six date cells (cells 3..8) of row r into x for a mark and . for none, after the
    // name cell.
    auto marken = [](int r) {
        QString m;
        for (int d = 0; d < 6; ++d) m += gBericht.ZelleLesen(r, d + 3) == QLatin1String("------") ? 'x' : '.';
        return gBericht.ZelleLesen(r, 1) + ' ' + m;
    };
    // ' 2a ' still matches "2A" on the fifth date.
    EXPECT_EQ(marken(3), QStringLiteral("Doris Huber ....x."));
    // Klein's blank class matches neither the blank entry nor anything else.
    EXPECT_EQ(marken(4), QStringLiteral("Carl Klein ......"));
}

// Writes the HTML file and checks, in order: the heading, the group box, the text before the
// table, the head with its dates, the data rows, and the text and closing lines after the table.
TEST_F(ListeAg, FileShowsTheGroupBoxTheDatesThePupilsAndTheTexts) {
    DialogZustand::AG_Anzeigen& z = gDialogZustand.frmAG_Anzeigen;
    // The dialog's boxes hold other text than the group's row: the box prints the group as the builder read it.
    z.txtBetreuer = QStringLiteral("Frau Anders");
    z.txtOrt = QStringLiteral("Aula");
    z.NichtTeilnahme[1] = {QStringLiteral("2b")};
    // Not a date, so it goes into its head cell unchanged.
    z.txtDatum[4] = QStringLiteral("Ferien");  // no date: printed as typed
    z.txtDatum[5].clear();
    z.rtfVorher = plat::plainTextToRtf(QStringLiteral("Bitte Sportzeug <mitbringen>"));
    z.rtfNachher = plat::plainTextToRtf(QStringLiteral("Grüße"));
    bauen();
    HTML_Bericht_Erstellen();
    const QStringList r = rumpf();
    // The column widths are multiples of f: name 10f, class 5f and six dates at 2f each, 10 + 5 +
    // 12 = 27 parts of the table width.
    const int f = static_cast<int>(plat::roundToLong(gTabellenBreite / 27.0));
    const auto ab = [&r](const QString& zeile, int n) { return r.mid(r.indexOf(zeile), n); };
    // The heading is the group name in capitals, with ß written as SS.
    EXPECT_EQ(r.mid(0, 8),
              (QStringList{"<BODY>", "<div id=\"kopf_anschrift\">", "", "</div>", "<div id=\"kopf_mitte\">",
                           "<h1>FUSSBALL</h1>", "</div>", "<div id='box_table'>"}));
    // The box shows Herr Kraus and Halle <2>, escaped, from the group's row and not from the
    // dialog's changed boxes. It also shows the day with the time and the count 5. The text before
    // the table follows at once, escaped, with a <br />.
    EXPECT_EQ(ab(QStringLiteral("<TABLE class=\"AG\">"), 20),
              (QStringList{"<TABLE class=\"AG\">",
                           "<TR class=\"ArbeitsgruppeKopf\">",
                           "<TD width=10%>Betreuung:</TD>",
                           "<TD width=60%><b>Herr Kraus</b></TD>",
                           "</TR>",
                           "<TR class=\"ArbeitsgruppeKopf\">",
                           "<TD width=10%>Ort:</TD>",
                           "<TD width=60%><b>Halle &lt;2&gt;</b></TD>",
                           "</TR>",
                           "<TR class=\"ArbeitsgruppeKopf\">",
                           "<TD width=10%>Tag / Zeit:</TD>",
                           "<TD width=60%><b>DI 14:00 - 15:30</b></TD>",
                           "</TR>",
                           "<TR class=\"ArbeitsgruppeKopf\">",
                           "<TD width=10%>Anzahl:</TD>",
                           "<TD width=60%><b>5</b></TD>",
                           "</TR>",
                           "</TABLE>",
                           "<div class='anmerkung_vorher'>",
                           "Bitte Sportzeug &lt;mitbringen&gt;<br />"}));
    QStringList kopf{"<TABLE class=\"Tpt\">",
                     "<TR class=\"KopfZeile_ME_LZ_AG\">",
                     QStringLiteral("<TD WIDTH=%1pt ALIGN=\"left\">NAME</TD>").arg(10 * f),
                     QStringLiteral("<TD WIDTH=%1pt ALIGN=\"left\">KLASSE</TD>").arg(5 * f),
                     QStringLiteral("<TD WIDTH=%1pt ALIGN=\"left\"COLSPAN=6>ANWESENHEIT</TD>").arg(12 * f),
                     "</TR>",
                     "<TR class=\"KopfZeile_ME_LZ_AG\">",
                     QStringLiteral("<TD WIDTH=%1pt ALIGN=\"left\"COLSPAN=2>&nbsp;</TD>").arg(15 * f)};
    // The six date head cells, the fifth printed as typed and the sixth empty.
    for (const char* d : {"08.09.26", "15.09.26", "22.09.26", "29.09.26", "Ferien", ""})
        kopf << QStringLiteral("<TD WIDTH=%1pt ALIGN=\"left\">%2</TD>").arg(2 * f).arg(QString::fromLatin1(d));
    kopf << QStringLiteral("</TR>");
    EXPECT_EQ(ab(QStringLiteral("<TABLE class=\"Tpt\">"), kopf.size()), kopf);
    // An unmarked date cell keeps an empty <b></b>, and a marked one holds the dashes.
    const QString leer = QStringLiteral("<TD WIDTH=%1pt ALIGN=center><b></b></TD>").arg(2 * f);
    const QString strich = QStringLiteral("<TD WIDTH=%1pt ALIGN=center><b>------</b></TD>").arg(2 * f);
    // Abel's row, the first data row, uses class Daten1. It has no dashes, since only class 2b
    // misses the second date.
    EXPECT_EQ(
        ab(QStringLiteral("<TR class=\"ME_LZ_AG_Daten1\">"), 10),
        (QStringList{
            "<TR class=\"ME_LZ_AG_Daten1\">",
            QStringLiteral("<TD WIDTH=%1pt ALIGN=\"left\">Xaver Abel<br /><i>Brille &lt;b&gt;</i></TD>").arg(10 * f),
            QStringLiteral("<TD WIDTH=%1pt ALIGN=\"left\">1a</TD>").arg(5 * f), leer, leer, leer, leer, leer, leer,
            "</TR>"}));
    EXPECT_EQ(r.filter(QStringLiteral("<TR class=\"ME_LZ_AG_Daten")).size(), 5);
    // Two of the five rows use Daten2, the second and fourth, as the row classes alternate.
    EXPECT_EQ(r.filter(QStringLiteral("ME_LZ_AG_Daten2")).size(), 2);
    // The one mark, for 2b on the second date.
    EXPECT_EQ(r.filter(strich).size(), 1);  // Anna Zorn, 2b, on the second date
    const QStringList schluss = ab(QStringLiteral("<div class='anmerkung_nachher'>"), 2);
    EXPECT_EQ(schluss, (QStringList{"<div class='anmerkung_nachher'>", "Grüße<br />"}));
    EXPECT_EQ(r.mid(r.size() - 4), (QStringList{"</div>", "</div>", "</BODY>", "</HTML>"}));
    // The text after the table comes straight after the table's closing tag.
    EXPECT_EQ(r.at(r.indexOf(QStringLiteral("<div class='anmerkung_nachher'>")) - 1), QStringLiteral("</TABLE>"));
}

// Each refused case throws a DbError with a message built from the dialog's name, day and time.
// ListeZeile must keep its old value.
TEST_F(ListeAg, AGroupThatIsNotThereIsRefused) {
    struct Fall {
        std::int64_t id;
        const char* name;
        const char* tag;
        const char* meldung;
    };
    // ID 4711 is not in GR3. ID 0 with empty texts gives the "no group selected" message instead.
    const Fall faelle[] = {
        {4711, "Fußball", "MI", "Die Arbeitsgruppe \"Fußball\" (MI 14:00 - 15:30) ist nicht vorhanden."},
        {0, "", "", "Es ist keine Arbeitsgruppe ausgewählt."},
    };
    for (const Fall& f : faelle) {
        gDialogZustand.frmAG_Anzeigen.AG_ID = f.id;
        gDialogZustand.frmAG_Anzeigen.cmbAG = QString::fromUtf8(f.name);
        gDialogZustand.frmAG_Anzeigen.txtTag = QString::fromUtf8(f.tag);
        // A value no build would leave behind, so an untouched gBericht shows up after the throw.
        gBericht.ListeZeile = 42;
        mdlAllgemein::Datenbank_Oeffnen();
        try {
            ListeAG::Liste_AG_Daten();
            ADD_FAILURE() << "no error";
        } catch (const plat::DbError& e) {
            EXPECT_EQ(e.text(), QString::fromUtf8(f.meldung));
        }
        // Closes the database whether or not the builder threw.
        mdlAllgemein::Datenbank_Schliessen();
        EXPECT_EQ(gBericht.ListeZeile, 42);
    }
}

// The attendance list of one work group of the 2,000-pupil school.
namespace {
using ListeAgGrosseSchule = agtest::AgTest;
}

// Builds the list of one real group of the generated school. It checks the count against a direct
// query, the marks for classes 1a and 2b on the first date, and the row count of the file.
TEST_F(ListeAgGrosseSchule, BenchmarkSchoolGroupListsEveryBookedActivePupil) {
    // The test database is closed and its file removed, so that Schule_Anlegen writes the
    // benchmark school there.
    db.close();
    QFile::remove(mdlAllgemein::Datenbankdatei());
    berichtsschule::Schule_Anlegen(mdlAllgemein::Datenbankdatei());
    db.open(mdlAllgemein::Datenbankdatei());
    // The first Tuesday group by ID. Column 3, Zeit_K_Name, is the text stored in the booking
    // columns.
    const plat::Recordset g = db.query(
        QStringLiteral("SELECT L_Name, Tag, Zeit, Zeit_K_Name, ID FROM GR3 WHERE Tag = 'DI' ORDER BY ID LIMIT 1"));
    ASSERT_EQ(g.count(), 1);
    DialogZustand::AG_Anzeigen& z = gDialogZustand.frmAG_Anzeigen;
    z.AG_ID = g.at(0, 4).toLong();
    z.cmbAG = g.at(0, 0).toString();
    z.txtTag = g.at(0, 1).toString();
    z.txtZeit = g.at(0, 2).toString();
    z.cmbSortierung = QStringLiteral("Klasse");
    for (int k = 0; k < 6; ++k) z.txtDatum[static_cast<size_t>(k)] = plat::formatDate(QDate(2026, 9, 8).addDays(7 * k));
    z.NichtTeilnahme[0] = {QStringLiteral("1a"), QStringLiteral("2b")};
    gListenNr = 6;
    mdlDatenAnzeigen::Spaltenkopf_Festlegen();
    mdlAllgemein::Datenbank_Oeffnen();
    ListeAG::Liste_AG_Daten();
    mdlAllgemein::Datenbank_Schliessen();
    HTML_Bericht_Erstellen();
    QString bedingung;
    // Builds "GR3_DI = ? OR GR4_DI = ? ... OR GR7_DI = ?", with no " OR " before the first term.
    for (int n = 3; n <= 7; ++n)
        bedingung += QStringLiteral("%1GR%2_DI = ?").arg(n == 3 ? QString() : QStringLiteral(" OR ")).arg(n);
    const plat::Value slot = g.at(0, 3);
    // Each active pupil is counted once however many of the five columns hold the slot, and the
    // list must agree.
    EXPECT_EQ(gBericht.AG_Anzahl,
              db.scalar(QStringLiteral("SELECT COUNT(*) FROM Stammdaten WHERE aktiv = 1 AND (") + bedingung + ')',
                        {slot, slot, slot, slot, slot})
                  .toLong());
    EXPECT_GT(gBericht.AG_Anzahl, 50);
    int markiert = 0;
    // In every data row the first date cell is marked exactly when the class is 1a or 2b.
    for (int r = 2; r < gBericht.ListeZeile - 1; ++r) {
        const bool soll =
            gBericht.ZelleLesen(r, 2) == QLatin1String("1a") || gBericht.ZelleLesen(r, 2) == QLatin1String("2b");
        EXPECT_EQ(gBericht.ZelleLesen(r, 3) == QLatin1String("------"), soll) << r;
        markiert += soll;
    }
    EXPECT_GT(markiert, 0);
    EXPECT_EQ(rumpf().filter(QStringLiteral("<TR class=\"ME_LZ_AG_Daten")).size(), gBericht.AG_Anzahl);
}
