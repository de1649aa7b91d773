// The day plans over the small school: one day per page, two days per page, the plan per class letter,
// and the writer's tables, header texts and page breaks.
#include "platform/rtf.h"
#include "reports/mdlDatenAnzeigen.h"
#include "reports/tagesplan/TagesplanDaten.h"
#include "reports/tagesplan/TagesplanHTML.h"
#include "reports/tagesplan/mdlWochenplanTexte.h"
#include "support/berichtstest.h"
#include "tagesplan_schule.h"

using namespace mdlAnzeigeWEB_Browser;
using tagesplanschule::Wahl;

namespace {

class Tagesplan : public berichtstest::BerichtTest {
protected:
    void SetUp() override {
        BerichtTest::SetUp();
        ListeTagesplan::Registrieren();
        tagesplanschule::Anlegen(db);
    }
    // Runs the day plan as the dialog's OK does: code 9, column set-up, builder, inside one connection.
    void bauen(void (*builder)() = nullptr) {
        gListenNr = builder == TagesplanDaten::Wochenplan_Klasse_Daten ? 8 : 9;
        mdlAllgemein::Datenbank_Oeffnen();
        if (gListenNr == 8) TagesplanDaten::Alle_Zeiten_feststellen(gDialogZustand.frmWochenplan.cmbTag);
        mdlDatenAnzeigen::Spaltenkopf_Festlegen();
        if (builder)
            builder();
        else if (gDialogZustand.frmWochenplan.chk2Tage)
            TagesplanDaten::Tagesplan_2Tage_Daten();
        else
            TagesplanDaten::Tagesplan_Daten();
        mdlAllgemein::Datenbank_Schliessen();
    }
    // Row r as "type|cell1|cell2|..." over the report's columns; separator rows as their type alone.
    static QString zeile(int r) {
        if (!gBericht.DatenZeile(r)) return gBericht.TypLesen(r);
        QStringList z{gBericht.TypLesen(r)};
        for (int c = 1; c <= gBericht.ListeSpalten; ++c) z << gBericht.ZelleLesen(r, c);
        return z.join('|');
    }
    static QStringList zeilen() {
        QStringList z;
        for (int r = 1; r <= gBericht.ListeZeile; ++r) z << zeile(r);
        return z;
    }
    // The class names of the pupil rows and the separators, e.g. "1a 1a 29 21 2a 29".
    static QString gerippe() {
        QStringList z;
        for (int r = 1; r <= gBericht.ListeZeile; ++r)
            z << (gBericht.DatenZeile(r) ? gBericht.ZelleLesen(r, 2) : gBericht.TypLesen(r));
        return z.join(' ');
    }
};

const QString T = QStringLiteral(" <br &> ");

}  // namespace

TEST_F(Tagesplan, OneDayForAllLevelsHasClassBlocksLessonMarksBookingsAndNotes) {
    Wahl("A", "MO", "Alle");
    bauen();
    EXPECT_EQ(gBericht.ListeSpalten, 7);
    const QStringList erwartet = {"1|Anna Adler|1a|U" + T + "|U" + T + "|" + T + "|M1" + T + "Arzt|" + T,
                                  "1|Ben Berg|1a|U" + T + "|U" + T + "|" + T + "|Sport-AG" + T + "|" + T, "29", "21",
                                  "1|Kai Kurz|2a|U" + T + "|U" + T + "|U" + T + "|" + T + "|LZ1" + T, "29", "21",
                                  "1|Lea Lang|3a|U" + T + "|U" + T + "|U" + T + "|U" + T + "|" + T, "29", "23",
                                  // 4a has no lesson end on Monday: no "U", not the one of 3a before it.
                                  "1|Max Maier|4a|" + T + "|" + T + "|" + T + "|" + T + "|M2" + T, "29"};
    EXPECT_EQ(zeilen(), erwartet);
    EXPECT_EQ(gBericht.ListeZeile, 12);
    EXPECT_TRUE(gBericht.TypLesen(13).isEmpty());

    // The day-plan name format counts; names are escaped.
    gNamensFolge[3] = QStringLiteral("Nachname Vorname");
    gNamensKuerzung[3] = QStringLiteral("Vorname gekürzt");
    db.execute("UPDATE Stammdaten SET SCH_Name = 'Adler & Co' WHERE SCH_Name = 'Adler'");
    bauen();
    EXPECT_EQ(gBericht.ZelleLesen(1, 1), QStringLiteral("Adler &amp; Co A."));
}

TEST_F(Tagesplan, OneDayChoicesOfLevelAndDay) {
    struct Fall {
        const char* tag;
        const char* stufe;
        QString gerippe;
    };
    const Fall faelle[] = {
        {"MO", "2", "2a 29"},
        {"MO", "0", "0a 29"},                                   // school beginners only when level 0 is chosen
        {"MO", "7", "29"},                                      // no pupil: a single closing row
        {"MO", "2 OR 1=1", "29"},                               // a level that is no number selects nobody
        {"FR", "Alle", "1a 1a 29 21 2a 29 21 3a 29 23 4a 29"},  // 3a has no Friday row: the build goes on
        {"SA", "Alle", "1a 1a 29 21 2a 29 21 3a 29 23 4a 29"},
    };
    for (const Fall& f : faelle) {
        Wahl("a", f.tag, f.stufe);
        bauen();
        EXPECT_EQ(gerippe(), f.gerippe) << f.tag << " " << f.stufe;
    }
    // Friday has no canteen slot: no "U" at all; Saturday fills no unit cell.
    Wahl("a", "FR", "Alle");
    bauen();
    EXPECT_EQ(zeile(5), "1|Kai Kurz|2a|" + T + "|" + T + "|" + T + "|" + T + "|LZ1" + T);
    // A canteen slot without lesson unit fills no cell, but brings the lesson mark on a day without others.
    tagesplanschule::Slot(db, "GR1", "FR", "12:30", "13:00", "M9", "Mensa 9", "");
    mdlAllgemein::Datenbank_Oeffnen();
    const std::vector<TagesplanDaten::Slot> mensa = TagesplanDaten::Slots_Einlesen(1, "FR");
    mdlAllgemein::Datenbank_Schliessen();
    ASSERT_EQ(mensa.size(), 1u);
    EXPECT_TRUE(mensa[0].ueZeit.isEmpty() && mensa[0].zeitKName.isEmpty() && mensa[0].name.isEmpty());
    bauen();
    EXPECT_EQ(zeile(5), "1|Kai Kurz|2a|U" + T + "|U" + T + "|U" + T + "|" + T + "|LZ1" + T);
    Wahl("a", "SA", "Alle");
    bauen();
    EXPECT_EQ(zeile(1), QStringLiteral("1|Anna Adler|1a|||||"));
}

TEST_F(Tagesplan, TwoDaysPerPageSplitsAfterTheChosenClassesAndShowsGroupNotes) {
    Wahl("a", "MO/DI", "Alle", true, "1");
    bauen();
    EXPECT_EQ(gBericht.ListeSpalten, 12);
    EXPECT_EQ(gerippe(), "1a 1a 1a 29 21 2a 29 21 3a 29 23 4a 29");
    // Monday then Tuesday; Ben's Monday note on M2 (not booked) fills that cell, Anna's note on her booked
    // M1 does not; Nina (not in the all-day school) is listed.
    EXPECT_EQ(zeile(1), "1|Adler Anna|1a|U|U||M1||U|U||M1|");
    EXPECT_EQ(zeile(2), "1|Berg Ben|1a|U|U||Sport-AG|Abholung 13:30|U|U||Sport-AG|");
    EXPECT_EQ(zeile(3), "1|Nicht Nina|1a|U|U|||LZ1|U|U|||LZ1");
    EXPECT_EQ(zeile(12), "1|Maier Max|4a|||||M2|U|U|U|U|M2");

    Wahl("a", "MO/DI", "Alle", true, "2");
    bauen();
    EXPECT_EQ(gerippe(), "1a 1a 1a 2a 29 21 3a 4a 29");
    Wahl("a", "MO/DI", "3", true, "1");
    bauen();
    EXPECT_EQ(gerippe(), "3a 29");
    Wahl("a", "MO/DI", "Alle", true, "0");
    bauen();
    EXPECT_EQ(gerippe(), "1a 1a 1a 2a 3a 4a 29");

    // Friday: only the first half is filled; no canteen, so no "U".
    Wahl("a", "FR", "Alle", true, "1");
    bauen();
    EXPECT_EQ(zeile(1), QStringLiteral("1|Adler Anna|1a||||||||||"));
    EXPECT_EQ(zeile(6), QStringLiteral("1|Kurz Kai|2a|||||LZ1|||||"));
}

TEST_F(Tagesplan, WriterPrintsOneTablePerBlockWithTheHeaderTextOfItsClass) {
    db.insert("WochenplanTexte",
              tagesplanschule::F{
                  {"ID", 1}, {"Klasse", "2A"}, {"TextVorher", plat::plainTextToRtf("Ausflug <Zoo> am Montag")}});
    Wahl("a", "MO", "Alle");
    bauen();
    HTML_Bericht_Erstellen();
    const QStringList body = rumpf();
    EXPECT_EQ(body.mid(0, 6), (QStringList{"<BODY>", "<div id=\"kopf_mitte\">", "<h1>TAGESPLAN</h1>", "</div>",
                                           "<div id='box_table'>", "<div class='tabelle'>"}));
    QStringList tabellen;
    for (const QString& z : body)
        if (z.startsWith(QStringLiteral("<TABLE")) || z == QStringLiteral("</TABLE>")) tabellen << z;
    EXPECT_EQ(tabellen, (QStringList{"<TABLE class=\"Wochenplan\">", "</TABLE>", "<TABLE class=\"Wochenplan\">",
                                     "</TABLE>", "<TABLE class=\"Wochenplan\">", "</TABLE>",
                                     "<TABLE class=\"Wochenplan_ohneSU\">", "</TABLE>"}));
    // The text of 2a stands in the second table, before its header rows.
    const qsizetype zweite = body.indexOf(QStringLiteral("<TABLE class=\"Wochenplan\">"), 7);
    ASSERT_GT(zweite, 0);
    EXPECT_EQ(body[zweite + 1], QStringLiteral("<DIV class=\"WP_Zusatztext\">"));
    EXPECT_EQ(body.mid(zweite + 2, 4),
              (QStringList{"Ausflug &lt;Zoo&gt; am Montag<br />", "</DIV>", "<TR class=\"KopfZeile_Wochenplan\">",
                           "<TD ALIGN='center' COLSPAN=2> </TD>"}));
    EXPECT_EQ(body.mid(7, 3), (QStringList{"<DIV class=\"WP_Zusatztext\">", "", "</DIV>"}));
    EXPECT_EQ(body.count(QStringLiteral("<TD ALIGN='center' COLSPAN=5>MONTAG</TD>")), 4);
    EXPECT_EQ(body.count(QStringLiteral("<TD ALIGN='center'>12:15 - 13:00</TD>")), 4);
    QStringList schattierung;
    for (const QString& z : body)
        if (z.startsWith(QStringLiteral("<TR class=\"Wochenplan_Daten"))) schattierung << z.mid(27, 1);
    EXPECT_EQ(schattierung.join(""), QStringLiteral("12121"));
    EXPECT_EQ(body.mid(body.size() - 5), (QStringList{"</TABLE>", "</div>", "</div>", "</BODY>", "</HTML>"}));

    // Two days per page: both day names over their halves; one level: one table without page break.
    Wahl("a", "MI/DO", "2", true);
    bauen();
    HTML_Bericht_Erstellen();
    const QStringList zwei = rumpf();
    EXPECT_TRUE(zwei.contains(QStringLiteral("<TABLE class=\"Wochenplan_ohneSU\">")));
    EXPECT_EQ(zwei.count(QStringLiteral("</TABLE>")), 1);
    const qsizetype kopf = zwei.indexOf(QStringLiteral("<TD ALIGN='center' COLSPAN=5>MITTWOCH</TD>"));
    ASSERT_GT(kopf, 0);
    EXPECT_EQ(zwei[kopf + 1], QStringLiteral("<TD ALIGN='center' COLSPAN=5>DONNERSTAG</TD>"));

    // No pupil at all: the first table with an empty text, both header rows and the closing lines.
    Wahl("x", "MO", "Alle");
    bauen();
    HTML_Bericht_Erstellen();
    const QStringList leer = rumpf();
    EXPECT_EQ(leer.count(QStringLiteral("<TR class=\"KopfZeile_Wochenplan\">")), 2);
    EXPECT_EQ(leer.filter(QStringLiteral("Wochenplan_Daten")).size(), 0);
}

TEST_F(Tagesplan, ThePlanPerClassLetterHasAColumnPerSlotTime) {
    // A canteen entry holding only its time counts; the stored slot-text form does not.
    db.execute("UPDATE Stammdaten SET GR1_MO = '13:00 - 13:30' WHERE SCH_Name = 'Maier'");
    db.execute("UPDATE Stammdaten SET GR4_MO = '12:15 - 13:00 Sport' WHERE SCH_Name = 'Berg'");
    db.execute("UPDATE GR4 SET L_Name = 'Sport zwei' WHERE Tag = 'MO'");
    Wahl("a", "MO", "2");
    bauen(TagesplanDaten::Wochenplan_Klasse_Daten);
    EXPECT_EQ(mdlDatenAnzeigen::gAnzahlAlleZeiten, 4);
    EXPECT_EQ(mdlDatenAnzeigen::gAlleZeiten[1], QStringLiteral("12:15 - 12:45"));
    EXPECT_EQ(mdlDatenAnzeigen::gAlleZeiten[4], QStringLiteral("13:00 - 13:45"));
    EXPECT_EQ(gBericht.ListeSpalten, 6);
    // Every level of the letter (school beginners and pupils outside the all-day school included).
    EXPECT_EQ(gerippe(), "0a 29 21 1a 1a 1a 29 21 2a 29 21 3a 29 21 4a 29");
    EXPECT_EQ(zeile(4), QStringLiteral("1|Adler Anna|1a||||"));
    EXPECT_EQ(zeile(5), QStringLiteral("1|Berg Ben|1a||Sport zwei||"));
    EXPECT_EQ(zeile(15), QStringLiteral("1|Maier Max|4a|||M2|"));

    Wahl("b", "MO", "Alle");
    db.execute("DELETE FROM Stammdaten WHERE Kl_Nr = 'b'");
    bauen(TagesplanDaten::Wochenplan_Klasse_Daten);
    EXPECT_EQ(gerippe(), "29");

    HTML_Bericht_Erstellen();
    const QStringList body = rumpf();
    EXPECT_TRUE(body.contains(QStringLiteral("Klassen b / Montag")));
    EXPECT_EQ(body.filter(QStringLiteral(">13:00 - 13:45</TD>")).size(), 1);
}

// Pupils stored as 1A, 1a and "1A " (the import takes the class as the workbook writes it), in mixed name order: the
// class is one block, its pupils by surname, under the one header text of the class, in every day plan.
TEST_F(Tagesplan, AClassInEitherLetterCaseIsOneBlockUnderItsHeaderText) {
    tagesplanschule::Schueler(db, "Abel", "Alf", "1A");
    tagesplanschule::Schueler(db, "Bach", "Bea", "1A");
    tagesplanschule::Schueler(db, "Cramer", "Carl", "1A");
    db.execute("UPDATE Stammdaten SET Klasse = '1A ' WHERE SCH_Name = 'Cramer'");  // as an older file may hold it
    db.insert("WochenplanTexte",
              tagesplanschule::F{{"ID", 1}, {"Klasse", "1A"}, {"TextVorher", plat::plainTextToRtf("Wandertag")}});
    const struct Fall {
        const char* name;
        bool zweiTage;
        void (*builder)();
        QString gerippe;
        QStringList namen;  // the pupils of the class, in the order printed
    } faelle[] = {
        {"one day",
         false,
         nullptr,
         "1A 1a 1A 1a 1A  29 21 2a 29 21 3a 29 23 4a 29",
         {"Alf Abel", "Anna Adler", "Bea Bach", "Ben Berg", "Carl Cramer"}},
        {"two days",
         true,
         nullptr,
         "1A 1a 1A 1a 1A  1a 29 21 2a 29 21 3a 29 23 4a 29",
         {"Abel Alf", "Adler Anna", "Bach Bea", "Berg Ben", "Cramer Carl", "Nicht Nina"}},
        {"per class letter",
         false,
         TagesplanDaten::Wochenplan_Klasse_Daten,
         "0a 29 21 1A 1a 1A 1a 1A  1a 29 21 2a 29 21 3a 29 21 4a 29",
         {"Abel Alf", "Adler Anna", "Bach Bea", "Berg Ben", "Cramer Carl", "Nicht Nina"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Wahl("a", f.zweiTage ? "MO/DI" : "MO", "Alle", f.zweiTage);
        bauen(f.builder);
        EXPECT_EQ(gerippe(), f.gerippe);
        const int erste = f.builder ? 4 : 1;
        QStringList namen;
        for (int r = erste; r < erste + f.namen.size(); ++r) namen << gBericht.ZelleLesen(r, 1);
        EXPECT_EQ(namen, f.namen);
        if (f.builder) continue;  // its writer prints no header texts
        // the class's lesson end counts for its pupils in either letter case
        EXPECT_EQ(gBericht.ZelleLesen(1, 3), f.zweiTage ? "U" : "U" + T);
        HTML_Bericht_Erstellen();
        const QStringList body = rumpf();
        EXPECT_EQ(body.filter(QStringLiteral("Wandertag")), QStringList{"Wandertag<br />"});
        EXPECT_EQ(body.filter(QStringLiteral("<TABLE")).size(), 4);
    }
}
