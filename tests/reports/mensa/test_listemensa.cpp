// The canteen and study-time lists: the builders of the three layouts and the writer of the report file.
#include "mensa_fixture.h"

#include "platform/rtf.h"
#include "reports/mdlDatenAnzeigen.h"

using namespace mensatest;
using namespace mdlAnzeigeWEB_Browser;
using ListeMensa::Einheit;

using MensaListe = MensaTest;

// Each case sets the list kind and class, then builds: kind 2 goes to Liste_ME_LZ_Einheit_Daten
// with every unit of the case, the others to Liste_ME_LZ_Klasse_Daten with the first unit only. An
// expected row is the row type before the colon and its eight cells joined by bars.
TEST_F(MensaListe, EachLayoutGivesItsBlocksNamesNotesAndSums) {
    // The note is expected already escaped, in the cell right after Anna Adler's Monday name.
    const QString notiz = QStringLiteral("kein Schwein &amp; &lt;Fisch&gt;");
    struct Fall {
        int listenart;
        const char* klasse;
        std::vector<Einheit> einheiten;
        QStringList erwartet;
    };
    // Cells pair up as name and note for Monday to Thursday, so a Wednesday name sits in cell 5. A
    // 22 row counts the names of each day: in the first case Anna and Cem on Monday and Anna and
    // Fritz on Wednesday give 2|0|2|0.
    const std::vector<Fall> faelle = {
        {1,
         "A",
         {kMensa1},  // class letter: 1a and 2a (and "1A"), by level and first name
         {"21:11:45 - 12:15 - Mensa 1|||||||", "1:Anna Adler|" + notiz + "|||Anna Adler|||",
          "1:Cem Celik||||Fritz Fink|||", "22:2|0|2|0||||", "29:|||||||", ":|||||||"}},
        {3,
         "1A",
         {kMensa1},  // one class, matched whatever its case
         {"21:11:45 - 12:15 - Mensa 1|||||||", "1:Anna Adler|" + notiz + "|||Anna Adler|||", "1:||||Fritz Fink|||",
          "22:1|0|2|0||||", "29:|||||||", ":|||||||"}},
        {3,
         "2B",
         {kMensa2},  // nobody: heading, sums of 0, end
         {"21:12:15 - 12:45 - Mensa 2|||||||", "22:0|0|0|0||||", "29:|||||||", ":|||||||"}},
        {2,
         "",
         {kMensa1, kMensa2},  // per unit, every class, by class and first name
         {"21:Mensa 1:  11:45 - 12:15|||||||", "1:Anna Adler|" + notiz + "|||Anna Adler|||",
          "1:Ben Bauer||||Fritz Fink|||", "1:Cem Celik|||||||", "22:3|0|2|0||||", "29:|||||||",
          "21:Mensa 2:  12:15 - 12:45|||||||", "1:Dora Dorn||||Cem Celik|||", "22:1|0|1|0||||", "29:|||||||",
          ":|||||||"}},
        {2,
         "",
         {kMensa2},
         {"21:Mensa 2:  12:15 - 12:45|||||||", "1:Dora Dorn||||Cem Celik|||", "22:1|0|1|0||||", "29:|||||||",
          ":|||||||"}},
    };
    for (const Fall& f : faelle) {
        // An earlier, longer report left rows behind.
        gBericht.Dimensionieren(40, 12);
        // Forty rows of type 1 stand in for a longer earlier list, so the check after the build
        // fails if the builder leaves any of them behind.
        for (int r = 1; r <= 40; ++r) gBericht.Typ(r) = QStringLiteral("1");
        // 4 selects the canteen list; the tests below set 5 for the study-time list.
        gListenNr = 4;
        gME_LZ_Listenart = f.listenart;
        gAuswahlKlasse = QString::fromLatin1(f.klasse);
        bauen([&] {
            if (f.listenart == 2)
                EXPECT_TRUE(ListeMensa::Liste_ME_LZ_Einheit_Daten(f.einheiten));
            else
                ListeMensa::Liste_ME_LZ_Klasse_Daten(f.einheiten[0]);
        });
        // Eight columns are a name and a note column for each of Monday to Thursday; a Friday adds
        // two more.
        EXPECT_EQ(gBericht.ListeSpalten, 8);
        EXPECT_EQ(tabelle(), f.erwartet) << f.listenart << ' ' << f.klasse;
        // The row at ListeZeile is the closing row with an empty type, so checking from it up to
        // 40 covers every leftover row.
        for (int r = gBericht.ListeZeile; r <= 40; ++r) EXPECT_TRUE(gBericht.TypLesen(r).isEmpty()) << r;
    }
    EXPECT_TRUE(boxen.shown().empty());
}

TEST_F(MensaListe, AClassStoredWithBlanksAroundItIsListedWithItsClass) {
    // Older files may hold a pupil's class with blanks around it: the class box offers "1A" once, and its list
    // holds them as it holds "1a" and "1A".
    db.execute("UPDATE Stammdaten SET Klasse = '1a ' WHERE SCH_Vorname = 'Anna'");
    // Anna's class has a trailing blank and Fritz's a leading one; both must match the chosen
    // "1A", so the sums count Anna on Monday and both pupils on Wednesday: 1|0|2|0.
    db.execute("UPDATE Stammdaten SET Klasse = ' 1A' WHERE SCH_Vorname = 'Fritz'");
    gListenNr = 4;
    gME_LZ_Listenart = 3;
    gAuswahlKlasse = QStringLiteral("1A");
    bauen([&] { ListeMensa::Liste_ME_LZ_Klasse_Daten(kMensa1); });
    EXPECT_EQ(tabelle(), (QStringList{"21:11:45 - 12:15 - Mensa 1|||||||",
                                      "1:Anna Adler|kein Schwein &amp; &lt;Fisch&gt;|||Anna Adler|||",
                                      "1:||||Fritz Fink|||", "22:1|0|2|0||||", "29:|||||||", ":|||||||"}));
    EXPECT_TRUE(boxen.shown().empty());

    // The list of a unit for every class takes them by class as its key sorts it: " 1A" with 1a, not first.
    gME_LZ_Listenart = 2;
    bauen([] { ListeMensa::Liste_ME_LZ_Einheit_Daten({kMensa1}); });
    // Collects cell 5, the Wednesday name column, of every pupil row in the order the builder
    // wrote them.
    QStringList mittwoch;
    for (int r = 1; r <= gBericht.ListeZeile; ++r)
        if (gBericht.TypLesen(r) == QLatin1String("1") && !gBericht.ZelleLesen(r, 5).isEmpty())
            mittwoch << gBericht.ZelleLesen(r, 5);
    EXPECT_EQ(mittwoch, (QStringList{"Anna Adler", "Fritz Fink"}));

    // The title names the class as its box shows it: "3ß" stays "3ß".
    gME_LZ_Listenart = 3;
    // The title upper-cases the unit name (Mensa 1 becomes MENSA 1) but must take the class as
    // chosen.
    gAuswahlKlasse = QStringLiteral("3ß");
    bauen([] { ListeMensa::Liste_ME_LZ_Klasse_Daten(kMensa1); });
    // The writer takes the unit name for the title from the dialog values, so they are set before
    // HTML_Bericht_Erstellen.
    ListeMensa::gDialogwerte.cmbME_LZ = QStringLiteral("Mensa 1");
    HTML_Bericht_Erstellen();
    EXPECT_TRUE(rumpf().contains(QStringLiteral("<h1>MENSA 1 - Klasse: 3ß</h1>")));
}

TEST_F(MensaListe, FridayPairNameFormatAndStudyTimeFollowTheSchoolAndTheSettings) {
    // An inactive pupil's Friday booking brings the Friday pair into every block.
    schueler("Graf", "Gina", "1a", false, {{"GR1_FR", kM2}});
    // The expected rows show what these settings do: the surname comes first and the first name is
    // cut to its initial with a dot, as in "Adler A.".
    gNamensKuerzung[1] = QStringLiteral("Vorname gekürzt");
    gNamensFolge[1] = QStringLiteral("Nachname Vorname");
    gListenNr = 4;
    gME_LZ_Listenart = 3;
    gAuswahlKlasse = QStringLiteral("1a");
    bauen([] { ListeMensa::Liste_ME_LZ_Klasse_Daten(kMensa1); });
    // Gina is inactive, so she is not listed, yet her booking adds the Friday pair: 10 columns,
    // and a fifth count of 0 in the sums.
    EXPECT_TRUE(gBericht.FreitagVorhanden);
    EXPECT_EQ(gBericht.ListeSpalten, 10);
    EXPECT_EQ(tabelle(), QStringList({"21:11:45 - 12:15 - Mensa 1|||||||||",
                                      "1:Adler A.|kein Schwein &amp; &lt;Fisch&gt;|||Adler A.|||||",
                                      "1:||||Fink F.|||||", "22:1|0|2|0|0|||||", "29:|||||||||", ":|||||||||"}));
    // Column 9 is Friday's name column and column 10 its note column.
    EXPECT_EQ(gBericht.SpalteLesen(9).Name, QStringLiteral("NAME"));
    EXPECT_EQ(gBericht.SpalteLesen(10).Titel, mdlDatenAnzeigen::Notiz_Bild_Titel());

    // Study time reads GR2 and its own notes; nobody has a Friday study time.
    gListenNr = 5;
    gNamensKuerzung[1] = QStringLiteral("Ungekürzt");
    bauen([] {
        // An Einheit is given as name, time and slot text, in the field order the benchmark reads
        // from GR1.
        ListeMensa::Liste_ME_LZ_Klasse_Daten({QStringLiteral("Lernzeit 1"), QStringLiteral("13:30 - 14:15"), kL1});
    });
    EXPECT_EQ(tabelle(), QStringList({"21:13:30 - 14:15 - Lernzeit 1|||||||", "1:Adler Anna|||||||", "22:1|0|0|0||||",
                                      "29:|||||||", ":|||||||"}));
}

TEST_F(MensaListe, NoChosenUnitShowsTheMessageAndKeepsTheTable) {
    gListenNr = 4;
    gME_LZ_Listenart = 2;
    bauen([] { ListeMensa::Liste_ME_LZ_Einheit_Daten({kMensa2}); });
    // Keeps the table of a build that succeeded, so the failed build below can be shown to leave
    // it untouched.
    const QStringList vorher = tabelle();
    // An empty selection makes the builder return false and show one message instead of building.
    bauen([] { EXPECT_FALSE(ListeMensa::Liste_ME_LZ_Einheit_Daten({})); });
    EXPECT_EQ(tabelle(), vorher);
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(boxen.shown()[0].text, QStringLiteral("Sie haben keine Markierung vorgenommen!"));
}

TEST_F(MensaListe, WriterPrintsTitleWeekTextsBlocksAndSums) {
    gListenNr = 4;
    gModusMensa = true;
    gME_LZ_Listenart = 1;
    // With layout 1 the class is a letter; the title shows it upper-cased as "Klassen: A".
    gAuswahlKlasse = QStringLiteral("a");
    bauen([] { ListeMensa::Liste_ME_LZ_Klasse_Daten(kMensa1); });
    // The dialog values are the unit name, the week's start and end, and the texts before and
    // after the table as RTF. The writer escapes the week text ("<neu>" becomes "&lt;neu&gt;") and
    // ends each text line with "<br />".
    ListeMensa::gDialogwerte = {QStringLiteral("Mensa 1"), QStringLiteral("2.9."), QStringLiteral("6.9. <neu>"),
                                plat::plainTextToRtf(QStringLiteral("Liebe Eltern, l'été")),
                                plat::plainTextToRtf(QStringLiteral("Preis: € 5 & mehr"))};
    HTML_Bericht_Erstellen();
    // Reads a column's width in points at the column number itself, 1 to 8.
    auto w = [](int j) { return QString::number(gSpaltenBreitePt[static_cast<size_t>(j)]); };
    const QString notizBild = mdlDatenAnzeigen::Notiz_Bild_Titel();
    QStringList erwartet = {"<BODY>",
                            "<div id=\"kopf_anschrift\">",
                            "",
                            "</div>",
                            "<div id=\"kopf_mitte\">",
                            "<h1>MENSA 1 - Klassen: A</h1>",
                            "</div>",
                            "<div id='box_table'>",
                            "<div class='woche'>",
                            "Woche: 2.9. - 6.9. &lt;neu&gt;",
                            "</div>",
                            "<div class='anmerkung_vorher'>",
                            "Liebe Eltern, l'été<br />",
                            "",
                            "</div>",
                            "<div class=\"UE1_ME_LZ_AG\">",
                            "ZEIT: 11:45 - 12:15 - Mensa 1",
                            "</div>",
                            "<TABLE class=\"Tpt\">",
                            "<TR class=\"KopfZeile_ME_LZ_AG\">",
                            "<TD class=Liste_ME_LZ_AG_KZ10 Colspan=2>MONTAG</TD>",
                            "<TD class=Liste_ME_LZ_AG_KZ11 Colspan=2>DIENSTAG</TD>",
                            "<TD class=Liste_ME_LZ_AG_KZ11 Colspan=2>MITTWOCH</TD>",
                            "<TD class=Liste_ME_LZ_AG_KZ11 Colspan=2>DONNERSTAG</TD>",
                            "</TR>",
                            "<TR class=\"KopfZeile_ME_LZ_AG\">"};
    // The second header row: column 1 has class KZ20, the other odd columns KZ21 and the even ones
    // KZ22. Odd columns are titled NAME and even ones take the note picture's title.
    for (int j = 1; j <= 8; ++j)
        erwartet << QStringLiteral("<TD class=%1 WIDTH=%2pt ALIGN=\"left\">%3</TD>")
                        .arg(j == 1  ? "Liste_ME_LZ_AG_KZ20"
                             : j % 2 ? "Liste_ME_LZ_AG_KZ21"
                                     : "Liste_ME_LZ_AG_KZ22",
                             w(j), j % 2 ? QStringLiteral("NAME") : notizBild);
    erwartet << "</TR>";
    const QStringList zeilen[] = {{"Anna Adler", "kein Schwein &amp; &lt;Fisch&gt;", "", "", "Anna Adler", "", "", ""},
                                  {"Cem Celik", "", "", "", "Fritz Fink", "", "", ""}};
    // Data rows alternate Daten1 and Daten2. Column 1 has class Liste_ME_LZ_AG_1, other odd
    // columns have no class and even ones Liste_ME_LZ_AG_2.
    for (int r = 0; r < 2; ++r) {
        erwartet << QStringLiteral("<TR class=\"ME_LZ_AG_Daten%1\">").arg(r + 1);
        for (int j = 1; j <= 8; ++j)
            erwartet << QStringLiteral("<TD %1WIDTH=%2pt ALIGN=\"left\">%3</TD>")
                            .arg(j == 1  ? "class=Liste_ME_LZ_AG_1 "
                                 : j % 2 ? ""
                                         : "class=Liste_ME_LZ_AG_2 ",
                                 w(j), zeilen[r][j - 1]);
        erwartet << "</TR>";
    }
    erwartet << "<TR class=\"SummenZeile_ME_LZ_AG\">";
    // Each day's count spans its two columns and repeats the built sums row 2|0|2|0.
    for (const char* n : {"2", "0", "2", "0"})
        erwartet << QStringLiteral("<TD class=Liste_ME_LZ_AG_SZ1 Colspan=2>%1</TD>").arg(n);
    erwartet << "</TR>"
             << "</TABLE>"
             << "<div class='anmerkung_nachher'>"
             << "Preis: € 5 &amp; mehr<br />"
             << ""
             << "</div>"
             << "</div>"
             << "</BODY>"
             << "</HTML>";
    EXPECT_EQ(rumpf(), erwartet);
}

TEST_F(MensaListe, TitleWeekAndHeadingsFollowTheLayout) {
    struct Fall {
        int listenart;
        bool mensa;
        const char* titel;
        const char* ueberschrift;  // the line inside each heading box; nullptr: the box is empty
        bool woche;
    };
    // Only layout 2 lists units across classes, and it alone has no week line and no text before
    // the table; every layout prints the text after.
    const Fall faelle[] = {
        {1, true, "<h1>MENSA 1 - Klassen: A</h1>", "ZEIT: 11:45 - 12:15 - Mensa 1", true},
        {3, false, "<h1>MENSA 1 - Klasse: 1A</h1>", nullptr, true},
        {2, true, "<h1>Mensa</h1>", "Mensa 1:  11:45 - 12:15", false},
        {2, false, "<h1>Lernzeiten</h1>", "Mensa 1:  11:45 - 12:15", false},
    };
    for (const Fall& f : faelle) {
        // The list number and modes set here choose the title; the list number is set to 4 for the
        // build and restored before writing.
        gListenNr = f.mensa ? 4 : 5;
        gModusMensa = f.mensa;
        gModusLernzeit = !f.mensa;
        gME_LZ_Listenart = f.listenart;
        gAuswahlKlasse = f.listenart == 1 ? QStringLiteral("a") : QStringLiteral("1a");
        // The Mensa units built as the layout builds them; the list's kind only changes the title here.
        gListenNr = 4;
        bauen([&] {
            if (f.listenart == 2)
                ListeMensa::Liste_ME_LZ_Einheit_Daten({kMensa1, kMensa2});
            else
                ListeMensa::Liste_ME_LZ_Klasse_Daten(kMensa1);
        });
        gListenNr = f.mensa ? 4 : 5;
        ListeMensa::gDialogwerte = {QStringLiteral("Mensa 1"), "", "", plat::plainTextToRtf(QStringLiteral("VORHER")),
                                    plat::plainTextToRtf(QStringLiteral("NACHHER"))};
        HTML_Bericht_Erstellen();
        const QStringList b = rumpf();
        EXPECT_TRUE(b.contains(QString::fromLatin1(f.titel))) << f.titel;
        EXPECT_EQ(b.contains(QStringLiteral("<div class='woche'>")), f.woche) << f.titel;
        EXPECT_EQ(b.contains(QStringLiteral("VORHER<br />")), f.woche) << f.titel;
        EXPECT_TRUE(b.contains(QStringLiteral("NACHHER<br />"))) << f.titel;  // the text after in every layout
        // The line after the first heading box is its heading, or the closing div when the box is
        // empty, as in layout 3.
        const qsizetype box = b.indexOf(QStringLiteral("<div class=\"UE1_ME_LZ_AG\">"));
        ASSERT_GE(box, 0);
        EXPECT_EQ(b[box + 1], f.ueberschrift ? QString::fromLatin1(f.ueberschrift) : QStringLiteral("</div>"))
            << f.titel;
        // The shading runs on across blocks: Daten1, Daten2, Daten1, then Daten2 in the second block.
        QStringList schattierung;
        for (const QString& z : b)
            if (z.startsWith(QStringLiteral("<TR class=\"ME_LZ_AG_Daten"))) schattierung << z.mid(25, 1);
        EXPECT_EQ(schattierung.join(QString()), f.listenart == 2 ? QStringLiteral("1212") : QStringLiteral("12"));
        // Every opened table must be closed, one per block.
        EXPECT_EQ(b.filter(QStringLiteral("<TABLE class=\"Tpt\">")).size(),
                  b.filter(QStringLiteral("</TABLE>")).size());
    }
}
