// The time-overlap report: the conflict rules, the builder over a real database, the writer and the menu entry.
#include "app/frmStart.h"
#include "reports/mdlDatenAnzeigen.h"
#include "reports/tagesplan/TagesplanHTML.h"
#include "reports/tagesplan/ZeitUeberschneidungen.h"
#include "shell/ueberschneidung.h"
#include "support/berichtstest.h"
#include "tagesplan_schule.h"

#include <QAction>
#include <QRegularExpression>

using namespace ZeitUeberschneidungen;
using namespace ueberschneidung;
using tagesplanschule::F;
using tagesplanschule::zeit;

namespace {

// One table row of ConflictRules: the bookings of one pupil day, the class's lesson blocks or
// none, and whether Konflikt must report a clash.
struct Fall {
    const char* name;
    // The group number picks the slot by g - 1, so 1 lands at index 0 and 7 at index 6; a group
    // not listed keeps a default Eintrag.
    std::vector<std::pair<int, const char*>> buchungen;  // group 1..7 and slot text
    // Unset stands for a class without a lesson row; the cases show that only the bookings are
    // then compared with each other.
    std::optional<Unterrichtszeiten> unterricht;
    bool konflikt;
};

// Fields run morning begin, morning end, afternoon begin, afternoon end, in minutes after
// midnight: 480 = 8 × 60, 780 = 13 × 60; zero afternoon fields mean no afternoon block.
constexpr Unterrichtszeiten kVormittag{480, 780, 0, 0};  // 08:00 - 13:00

}  // namespace

TEST(Zeitueberschneidung, ConflictRules) {
    // Touching ends never clash, a shared minute does, and a zero-length booking on a block edge
    // still counts. Example "into the afternoon block": 15:00 - 16:00 overlaps 14:00 - 15:30
    // (840..930), while 15:30 - 16:00 only touches 930. A slot text without a readable time range
    // is left out of every comparison.
    const Fall faelle[] = {
        {"touching bookings", {{1, "12:00 - 12:45 M1"}, {3, "12:45 - 13:30 Sport"}}, std::nullopt, false},
        {"overlapping bookings", {{1, "12:00 - 12:45 M1"}, {2, "12:30 - 13:15 L1"}}, std::nullopt, true},
        {"same slot in two work groups", {{3, "14:00 - 15:00 Chor"}, {5, "14:00 - 15:00 Chor"}}, std::nullopt, true},
        {"one booking clear of lessons", {{1, "13:00 - 13:30 M1"}}, kVormittag, false},
        {"unreadable after readable", {{1, "12:00 - 12:45 M1"}, {2, "Lernzeit"}}, std::nullopt, false},
        {"unreadable inside lessons", {{3, "AG ohne Zeit"}}, kVormittag, false},
        {"colon in the short name", {{3, "14:00 - 15:00 AG: Kunst"}, {2, "15:00 - 15:45 L1"}}, std::nullopt, false},
        {"colon in the short name overlapping",
         {{3, "14:00 - 15:00 AG: 15"}, {2, "14:30 - 15:45 L1"}},
         std::nullopt,
         true},
        {"across the lesson end", {{1, "12:45 - 13:30 M1"}}, kVormittag, true},
        {"across the lesson begin", {{3, "07:30 - 08:15 Frueh"}}, kVormittag, true},
        {"over the whole block", {{3, "07:00 - 14:00 Fahrt"}}, kVormittag, true},
        {"inside the block", {{2, "12:00 - 12:30 L1"}}, kVormittag, true},
        {"from the lesson end", {{1, "13:00 - 13:45 M1"}}, kVormittag, false},
        {"up to the lesson begin", {{3, "07:15 - 08:00 Frueh"}}, kVormittag, false},
        {"zero length on the end", {{1, "13:00 - 13:00 M1"}}, kVormittag, true},
        {"zero length on the begin", {{1, "08:00 - 08:00 M1"}}, kVormittag, true},
        {"no begin counts from midnight", {{3, "06:30 - 07:00 Frueh"}}, Unterrichtszeiten{0, 780, 0, 0}, true},
        {"no end: block not tested", {{1, "10:00 - 11:00 M1"}}, Unterrichtszeiten{480, 0, 0, 0}, false},
        {"into the afternoon block", {{3, "15:00 - 16:00 Sport"}}, Unterrichtszeiten{480, 780, 840, 930}, true},
        {"after the afternoon block", {{3, "15:30 - 16:00 Sport"}}, Unterrichtszeiten{480, 780, 840, 930}, false},
        {"afternoon without begin", {{1, "12:00 - 12:30 M1"}}, Unterrichtszeiten{480, 600, 0, 930}, true},
        {"no bookings", {}, kVormittag, false},
        {"no lesson row", {{1, "10:00 - 11:00 M1"}}, std::nullopt, false},
    };
    for (const Fall& f : faelle) {
        std::array<Eintrag, 7> e;
        // Eintrag_Aus parses the slot text; the colon in "AG: 15" must not be read as a time, as
        // the "colon in the short name" cases check.
        for (const auto& [g, slot] : f.buchungen) e[static_cast<size_t>(g - 1)] = Eintrag_Aus(QString::fromUtf8(slot));
        // The case name is streamed so that a failure names the row that broke.
        EXPECT_EQ(Konflikt(e, f.unterricht), f.konflikt) << f.name;
    }
}

namespace {

// Fixture for the builder over a real database: classes and pupils are inserted, then the list is
// built into gBericht and read back row by row.
class Zeitueberschneidungen : public berichtstest::BerichtTest {
protected:
    void SetUp() override {
        BerichtTest::SetUp();
        ListeTagesplan::Registrieren();
    }
    void TearDown() override {
        plat::unloadAll();
        BerichtTest::TearDown();
    }
    // Inserts five day rows for the class, Tag_Zahl 0..4; a null ende stores a lesson end without
    // value, and the afternoon fields stay null unless given.
    void klasse(const char* k, const char* ende, const plat::Value& beginnNM = {}, const plat::Value& endeNM = {},
                const plat::Value& beginn = zeit("08:00")) {
        for (int t = 0; t < 5; ++t)
            db.insert("Klassen", F{{"Klasse", k},
                                   {"Tag", tagesplanschule::Tage()[t]},
                                   {"Tag_Zahl", t},
                                   {"Unterrichtsbeginn", beginn},
                                   {"Unterrichtsende", ende ? zeit(ende) : plat::Value()},
                                   {"UnterrichtsbeginnNM", beginnNM},
                                   {"UnterrichtsendeNM", endeNM}});
    }
    // List number 7 is the one the menu entry leaves in gListenNr (checked in the menu test); the
    // column heads are set before the rows are built.
    void bauen() {
        gListenNr = 7;
        mdlDatenAnzeigen::Spaltenkopf_Festlegen();
        Zeitueberschneidungen_Ermitteln();
    }
    // Joins the row type and cells 1..11 with '|', in the order NAME, KL, TAG, U, ME, LZ, AG1..AG5
    // of the page head.
    QString zeile(int r) const {
        QStringList z{gBericht.TypLesen(r)};
        for (int c = 1; c <= 11; ++c) z << gBericht.ZelleLesen(r, c);
        return z.join('|');
    }
};

}  // namespace

// Expected: Anna's Monday overlap and her Thursday Chor in GR3 and GR7 (shown under AG1 and AG5);
// her Tuesday only touches. Kai's L2 runs into 14:00-15:30, Lea has no class rows so her U cell is
// empty, Olga's M1 lies inside 08:00-12:00. Ben's Monday overlap is not listed, and Max's 4a has
// no times and his second booking is unreadable.
TEST_F(Zeitueberschneidungen, ListsExactlyThePupilDaysWithAClash) {
    klasse("1a", "12:00");
    klasse("2a", "12:00", zeit("14:00"), zeit("15:30"));
    klasse("4a", nullptr, {}, {}, {});  // lesson times without value: not set
    using tagesplanschule::Schueler;
    Schueler(db, "Adler <A>", "Anna", "1a",
             F{{"GR1_MO", "12:00 - 12:45 M1"},
               {"GR2_MO", "12:30 - 13:15 L1"},
               {"GR3_DO", "14:00 - 15:00 Chor"},
               {"GR7_DO", "14:00 - 15:00 Chor"},
               {"GR1_DI", "12:00 - 12:45 M1"},
               {"GR3_DI", "12:45 - 13:30 Sport"}});
    Schueler(db, "Berg", "Ben", "1a", F{{"GR1_MO", "12:00 - 12:45 M1"}, {"GR2_MO", "12:30 - 13:15 L1"}}, false);
    Schueler(db, "Kurz", "Kai", "2a", F{{"GR2_DI", "15:00 - 16:00 L2"}, {"GR1_DI", "12:00 - 12:30 M1"}}, true, true);
    Schueler(db, "Lang", "Lea", "3x", F{{"GR1_MI", "12:00 - 12:45 M1"}, {"GR4_MI", "12:15 - 13:00 Kunst"}});
    Schueler(db, "Maier", "Max", "4a", F{{"GR1_MO", "10:00 - 10:45 M1"}, {"GR2_MO", "Lernzeit"}});
    Schueler(db, "Otto", "Olga", "1a", F{{"GR2_FR", "Lernzeit"}, {"GR1_FR", "11:00 - 11:30 M1"}});
    bauen();

    const QStringList erwartet = {
        "1|Adler &lt;A&gt;<br />Anna|1a|MO|08:00-12:00|12:00 - 12:45 M1|12:30 - 13:15 L1|||||",
        "1|Adler &lt;A&gt;<br />Anna|1a|DO|08:00-12:00|||14:00 - 15:00 Chor||||14:00 - 15:00 Chor",
        "1|Kurz<br />Kai|2a|DI|08:00-12:00 14:00-15:30|12:00 - 12:30 M1|15:00 - 16:00 L2|||||",
        "1|Lang<br />Lea|3x|MI||12:00 - 12:45 M1|||12:15 - 13:00 Kunst|||",
        "1|Otto<br />Olga|1a|FR|08:00-12:00|11:00 - 11:30 M1|Lernzeit|||||",
    };
    ASSERT_EQ(gBericht.ListeZeile, erwartet.size());
    for (int r = 1; r <= gBericht.ListeZeile; ++r) EXPECT_EQ(zeile(r), erwartet[r - 1]) << r;
    // The row after the last is empty, so no row of an earlier build stays behind.
    EXPECT_TRUE(gBericht.TypLesen(gBericht.ListeZeile + 1).isEmpty());
    // The builder closes the connection it used.
    EXPECT_FALSE(gConn.isOpen());

    // With every pupil marked not active, the rebuild lists nothing and leaves row 1 empty.
    db.execute("UPDATE Stammdaten SET aktiv = 0");
    bauen();
    EXPECT_EQ(gBericht.ListeZeile, 0);
    EXPECT_TRUE(gBericht.TypLesen(1).isEmpty());
}

// Each of the three pupils books 11:30 - 12:15, across the 12:00 lesson end, so three rows come
// out and their classes alternate 1, 2, 1.
TEST_F(Zeitueberschneidungen, MenuEntryShowsTheListWithAlternatingRows) {
    klasse("1a", "12:00");
    for (const char* name : {"Adler", "Berg", "Conrad"})
        tagesplanschule::Schueler(db, name, "Kind", "1a", F{{"GR1_MO", "11:30 - 12:15 M1"}});
    frmStart* start = plat::form<frmStart>();
    start->show();
    frmAnzeige_WEB_Browser* w = plat::form<frmAnzeige_WEB_Browser>();
    QSignalSpy angezeigt(w, &frmAnzeige_WEB_Browser::berichtAngezeigt);
    start->mnuZeitueberschneidungen->trigger();
    ASSERT_TRUE(angezeigt.size() > 0 || angezeigt.wait(testenv::kSchranke));
    // The last emission of the signal carries true as its first argument.
    EXPECT_TRUE(angezeigt.back()[0].toBool());
    EXPECT_EQ(gListenNr, 7);

    const QStringList body = rumpf();
    const qsizetype tabelle = body.indexOf(QStringLiteral("<TABLE class=\"Tpt\">"));
    ASSERT_GT(tabelle, 0);
    // The five lines before the table: wrapper divs and the note above it.
    EXPECT_EQ(body.mid(tabelle - 5, 5),
              (QStringList{"<div id='box_table'>", "<div class='anmerkung_vorher'>",
                           "Schüler/Schülerinnen mit Überschneidung von Zeiten", "</div>", "<div class='tabelle'>"}));
    EXPECT_TRUE(body.contains(QStringLiteral("<h1>ZEITÜBERSCHNEIDUNGEN</h1>")));
    QStringList kopf;
    // Header cells start two lines after the table tag; section keeps the text between the first
    // '>' and the following '<'.
    for (const QString& z : body.mid(tabelle + 2, 11)) kopf << z.section('>', 1).section('<', 0, 0);
    EXPECT_EQ(kopf, (QStringList{"NAME", "KL", "TAG", "U", "ME", "LZ", "AG1", "AG2", "AG3", "AG4", "AG5"}));
    QStringList zeilen;
    for (const QString& z : body)
        if (z.startsWith(QStringLiteral("<TR class=\"ME_LZ_AG_Daten"))) zeilen << z;
    EXPECT_EQ(zeilen, (QStringList{"<TR class=\"ME_LZ_AG_Daten1\">", "<TR class=\"ME_LZ_AG_Daten2\">",
                                   "<TR class=\"ME_LZ_AG_Daten1\">"}));
    EXPECT_EQ(body.mid(body.size() - 5), (QStringList{"</TR>", "</div>", "</div>", "</BODY>", "</HTML>"}));
    const QString text = seitenText(w);
    EXPECT_TRUE(text.contains(QStringLiteral("Conrad\nKind"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("08:00-12:00"))) << text.toStdString();
}

// The lesson-time cell shows the blocks the bookings were tested against, read as the test reads them: a
// block stored with only its end counts from midnight, a block without an end is not tested and not shown.
TEST_F(Zeitueberschneidungen, TheLessonCellShowsTheBlocksTheBookingsWereTestedAgainst) {
    // A stored 00:00 counts as a missing time: the afternoon here runs from midnight to 14:00, and
    // L1 at 13:15 - 14:00 lies inside it.
    klasse("1a", "11:00", zeit("00:00"), zeit("14:00"));                 // afternoon with only its end
    // The morning counts from midnight, so 06:30 - 07:00 falls inside 00:00-11:00.
    klasse("2a", "11:00", {}, {}, zeit("00:00"));                        // morning with only its end
    // A morning ending at 00:00 is neither tested nor shown; the clash comes from M1 and Chor
    // sharing 10:30 - 10:45.
    klasse("3a", "00:00", zeit("13:00"), zeit("15:00"));                 // morning without its end
    // No block has an end, so the U cell stays empty and only the overlapping bookings give the
    // row.
    klasse("4a", "00:00", zeit("13:00"), zeit("00:00"), zeit("00:00"));  // no block with an end
    using tagesplanschule::Schueler;
    Schueler(db, "Adler", "Anna", "1a", F{{"GR2_MO", "13:15 - 14:00 L1"}});
    Schueler(db, "Berg", "Ben", "2a", F{{"GR1_MO", "06:30 - 07:00 F1"}});
    Schueler(db, "Conrad", "Cem", "3a", F{{"GR1_MO", "10:00 - 10:45 M1"}, {"GR3_MO", "10:30 - 11:30 Chor"}});
    Schueler(db, "Dorn", "Dana", "4a", F{{"GR1_MO", "10:00 - 10:45 M1"}, {"GR3_MO", "10:30 - 11:30 Chor"}});
    bauen();

    const QStringList erwartet = {
        "1|Adler<br />Anna|1a|MO|08:00-11:00 00:00-14:00||13:15 - 14:00 L1|||||",
        "1|Berg<br />Ben|2a|MO|00:00-11:00|06:30 - 07:00 F1||||||",
        "1|Conrad<br />Cem|3a|MO|13:00-15:00|10:00 - 10:45 M1||10:30 - 11:30 Chor||||",
        "1|Dorn<br />Dana|4a|MO||10:00 - 10:45 M1||10:30 - 11:30 Chor||||",
    };
    ASSERT_EQ(gBericht.ListeZeile, erwartet.size());
    for (int r = 1; r <= gBericht.ListeZeile; ++r) EXPECT_EQ(zeile(r), erwartet[r - 1]) << r;

    // The report file: the blocks and, two cells on, the booking tested against them.
    plat::form<frmStart>()->show();
    QSignalSpy angezeigt(plat::form<frmAnzeige_WEB_Browser>(), &frmAnzeige_WEB_Browser::berichtAngezeigt);
    plat::form<frmStart>()->mnuZeitueberschneidungen->trigger();
    ASSERT_TRUE(angezeigt.size() > 0 || angezeigt.wait(testenv::kSchranke));
    const QStringList body = rumpf();
    // The U cell is found by its exact text; ME follows at u + 1 and LZ, which holds L1, at u + 2.
    const qsizetype u = body.indexOf(QRegularExpression("^<TD [^>]*>08:00-11:00 00:00-14:00</TD>$"));
    ASSERT_GT(u, 0) << body.join('\n').toStdString();
    EXPECT_TRUE(body.at(u + 2).endsWith(">13:15 - 14:00 L1</TD>")) << body.at(u + 2).toStdString();
}
