// The canteen and study-time statistics (codes 11, 12, 21, 22): counts against counts made cell by cell,
// the report's rows, the Friday column, the written file and the main window's entries.
#include "app/frmStart.h"
#include "reports/statistik/mdlStatistik.h"
#include "statistik_fixture.h"

#include "platform/valuetext.h"

#include <QAction>
#include <QRegularExpression>

using namespace mdlAnzeigeWEB_Browser;

namespace {

// Day suffixes in column order. Index d selects GR1_ and GR2_ columns alike.
const QStringList kTage = {"MO", "DI", "MI", "DO", "FR"};

class Statistik : public statistiktest::StatistikTest {
protected:
    // zeit is the label a report row shows; text is the value stored as a pupil's booking.
    struct Slot {
        QString zeit;
        QString text;
    };
    std::vector<Slot> mensa, lernzeit;

    // Canteen slots M1, M2 every weekday and M3 on Monday only; study time L1 every weekday, L2 Monday to
    // Thursday. Pupils of the classes 0a (school beginners), 1a, 1b, 2a, 2c, some deactivated, bookings
    // spread over the slots, a booking written in other case, one of a slot that no longer exists; class 3d
    // has a deactivated pupil only.
    void schuleAnlegen() {
        mensa = {{"11:45 - 12:15", slotJedenTag("GR1", "11:45", "12:15", "M1")},
                 {"12:15 - 12:45", slotJedenTag("GR1", "12:15", "12:45", "M2")},
                 {"12:45 - 13:15", slot("GR1", "MO", "12:45", "13:15", "M3")}};
        // The per-day loop keeps the text of the last slot call, and every L2 booking then uses
        // that text.
        lernzeit = {{"13:30 - 14:15", slotJedenTag("GR2", "13:30", "14:15", "L1")}};
        QString l2;
        for (const char* t : {"MO", "DI", "MI", "DO"}) l2 = slot("GR2", t, "14:15", "15:00", "L2");
        lernzeit.push_back({"14:15 - 15:00", l2});
        // Index 0 means no booking. Index 4 repeats M1's time in another case, and index 5 names a
        // slot that does not exist.
        const QStringList mWahl = {
            "", mensa[0].text, mensa[1].text, mensa[2].text, "11:45 - 12:15 m1", "10:00 - 10:30 Alt"};
        const QStringList lWahl = {"", lernzeit[0].text, lernzeit[1].text};
        const QStringList klassen = {"0a", "1a", "1b", "2a", "2c"};
        for (int i = 0; i < 80; ++i) {
            std::map<QString, QString> b;
            for (int d = 0; d < 5; ++d) {
                // For pupil i=1: Monday takes (3+0)%6=3, so M3; Tuesday takes (3+5)%6=2, so M2.
                // The study-time choice cycles over three values in the same way.
                b[QStringLiteral("GR1_") + kTage[d]] = mWahl[(i * 3 + d * 5) % mWahl.size()];
                b[QStringLiteral("GR2_") + kTage[d]] = lWahl[(i + d * 2) % lWahl.size()];
            }
            // Class i%5 gives 0a for i=0. Pupils with i%7==3 (3, 10, 17, …) are deactivated.
            schueler(QStringLiteral("Kind%1").arg(i), klassen[i % klassen.size()], b, i % 7 != 3);
        }
        schueler("Alt", "3d", {{"GR1_MO", mensa[0].text}, {"GR2_MO", lernzeit[0].text}}, false);
    }

    // Counts active pupils whose column holds slotText. bedingung is appended verbatim, and its
    // placeholders bind to extra after the slot text.
    int zaehlen(const QString& spalte, const QString& slotText, const QString& bedingung,
                const plat::Params& extra = {}) {
        plat::Params p{slotText};
        p.insert(p.end(), extra.begin(), extra.end());
        return static_cast<int>(
            db.scalar(
                  QStringLiteral("SELECT COUNT(*) FROM Stammdaten WHERE %1 = ? AND aktiv <> 0").arg(spalte) + bedingung,
                  p)
                .toLong());
    }

    // One data or sum row as zeilen() shows it.
    static QString zeile(const QString& typ, const QString& text, const std::vector<int>& werte) {
        // Example: zeile("1", "11:45 - 12:15", {2,0,0,0,1}) gives "1|11:45 - 12:15|2|0|0|0|1".
        QString s = typ + QLatin1Char('|') + text;
        for (int w : werte) s += QLatin1Char('|') + QString::number(w);
        return s;
    }
};

TEST_F(Statistik, CountsEqualTheCellByCellCountsWithAndWithoutSchoolBeginners) {
    schuleAnlegen();
    struct Fall {
        int code;
        void (*builder)();
        bool jeKlasse;
        const char* gr;
    };
    const Fall faelle[] = {{11, mdlStatistik::Bericht_ME_Gesamt_Daten, false, "GR1"},
                           {21, mdlStatistik::Bericht_LZ_Gesamt_Daten, false, "GR2"},
                           {12, mdlStatistik::Bericht_ME_JeKlasse_Daten, true, "GR1"},
                           {22, mdlStatistik::Bericht_LZ_JeKlasse_Daten, true, "GR2"}};
    for (const Fall& f : faelle) {
        for (bool mitSA : {true, false}) {
            SCOPED_TRACE(QStringLiteral("code %1, with beginners %2").arg(f.code).arg(mitSA).toStdString());
            gMitSchulanfaengern = mitSA;
            bauen(f.code, f.builder);
            const std::vector<Slot>& einheiten = QString::fromLatin1(f.gr) == "GR1" ? mensa : lernzeit;
            QStringList erwartet;
            // Totals expect a 21 header with a blank label, one row per slot, a 22 sum row and a
            // 29 end row.
            if (!f.jeKlasse) {
                erwartet << "21| ";
                std::vector<int> summe(5, 0);
                for (const Slot& s : einheiten) {
                    std::vector<int> n;
                    for (int d = 0; d < 5; ++d) {
                        n.push_back(zaehlen(QString::fromLatin1(f.gr) + '_' + kTage[d], s.text,
                                            mitSA ? QString() : QStringLiteral(" AND Schulstufe > 0")));
                        summe[d] += n.back();
                    }
                    erwartet << zeile("1", s.zeit, n);
                }
                erwartet << zeile("22", "Summe", summe) << "29|";
            } else {
                // Beginners' class only with them; 3d (deactivated pupils only) with zeros.
                const QStringList klassen =
                    mitSA ? QStringList{"0a", "1a", "1b", "2a", "2c", "3d"} : QStringList{"1a", "1b", "2a", "2c", "3d"};
                for (const Slot& s : einheiten) {
                    // Per class, each slot block opens with a 23 caption and a 21 header, and
                    // closes with a sum and end row.
                    erwartet << "23|ZEIT: " + s.zeit << "21| ";
                    std::vector<int> summe(5, 0);
                    for (const QString& k : klassen) {
                        std::vector<int> n;
                        for (int d = 0; d < 5; ++d) {
                            n.push_back(zaehlen(QString::fromLatin1(f.gr) + '_' + kTage[d], s.text,
                                                QStringLiteral(" AND Klasse = ?"), {k}));
                            summe[d] += n.back();
                        }
                        erwartet << zeile("1", k, n);
                    }
                    erwartet << zeile("22", "Summe", summe) << "29|";
                }
            }
            // Rows hold the label and five counts; the row after the last has no code.
            QStringList ist = zeilen(gBericht.ListeZeile - 1, 6);
            // Trailing separators are stripped on both sides so empty trailing cells do not
            // matter. For example, "29||||||" and "29|" both become "29".
            for (QString& z : ist)
                while (z.endsWith('|')) z.chop(1);
            for (QString& z : erwartet)
                while (z.endsWith('|')) z.chop(1);
            EXPECT_EQ(ist, erwartet);
            EXPECT_TRUE(gBericht.TypLesen(gBericht.ListeZeile).isEmpty());
        }
    }
    // Bookings written in other case are among those counted.
    EXPECT_GT(
        db.scalar("SELECT COUNT(*) FROM Stammdaten WHERE aktiv <> 0 AND GR1_MI = '11:45 - 12:15 m1' COLLATE BINARY")
            .toLong(),
        0);
}

TEST_F(Statistik, EmptyAndForeignCasesAndALargeSchoolBuild) {
    // No slots: totals give the header, an empty sum row and the end; per class nothing.
    gMitSchulanfaengern = true;
    // Built on a database without slots or pupils.
    bauen(11, mdlStatistik::Bericht_ME_Gesamt_Daten);
    EXPECT_EQ(zeilen(4, 6), (QStringList{"21| |||||", "22|Summe|||||", "29||||||", "||||||"}));
    // ListeZeile points one past the last row written, so three rows leave it at 4.
    EXPECT_EQ(gBericht.ListeZeile, 4);
    bauen(22, mdlStatistik::Bericht_LZ_JeKlasse_Daten);
    EXPECT_EQ(gBericht.ListeZeile, 1);
    EXPECT_TRUE(gBericht.TypLesen(1).isEmpty());
    // A builder run for another code writes nothing.
    bauen(11, mdlStatistik::Bericht_LZ_Gesamt_Daten);
    EXPECT_EQ(gBericht.ListeZeile, 1);

    // 12 canteen slots, 14 study-time slots and 30 classes: every statistic builds in full.
    QStringList mensaSlots;
    // The bulk inserts share one transaction, and it is committed before any report is built.
    plat::Transaction tx(db);
    for (int s = 0; s < 12; ++s) {
        // Slot s starts 10 minutes after slot s-1 from 11:00. s=11 gives 12:50 to 13:00.
        const QString von = QTime(11, 0).addSecs(s * 600).toString("hh:mm");
        const QString bis = QTime(11, 10).addSecs(s * 600).toString("hh:mm");
        mensaSlots << slotJedenTag("GR1", von, bis, QStringLiteral("M%1").arg(s + 1));
        // Also stores an ME maximum for each slot under the zero-padded key M01 to M12, with the
        // time range and five values.
        maximum("ME", QStringLiteral("M%1").arg(s + 1, 2, 10, QLatin1Char('0')), von + " - " + bis, mensaSlots.back(),
                {"1", "1", "1", "1", "3"});
    }
    for (int s = 0; s < 14; ++s)
        slotJedenTag("GR2", QTime(13, 0).addSecs(s * 600).toString("hh:mm"),
                     QTime(13, 10).addSecs(s * 600).toString("hh:mm"), QStringLiteral("L%1").arg(s + 1));
    // k/4+1 and a letter a to d give the classes 1a to 8b. The three pupils of a class book
    // different Monday slots but share Friday slot k%12.
    for (int k = 0; k < 30; ++k)
        for (int p = 0; p < 3; ++p)
            schueler(QStringLiteral("P%1").arg(p), QStringLiteral("%1%2").arg(k / 4 + 1).arg(QChar('a' + k % 4)),
                     {{"GR1_MO", mensaSlots[(k + p) % 12]}, {"GR1_FR", mensaSlots[k % 12]}});
    tx.commit();
    const std::pair<int, void (*)()> berichte[] = {{11, mdlStatistik::Bericht_ME_Gesamt_Daten},
                                                   {12, mdlStatistik::Bericht_ME_JeKlasse_Daten},
                                                   {21, mdlStatistik::Bericht_LZ_Gesamt_Daten},
                                                   {22, mdlStatistik::Bericht_LZ_JeKlasse_Daten},
                                                   {13, mdlStatistik::Belegungsplan_ME_LZ_Daten}};
    // Expected rows: totals are slots plus header, sum and end (12+3). Per class, each slot has
    // caption, header, 30 classes, sum and end (12 × 34).
    const std::map<int, int> zeilenZahl = {
        {11, 12 + 3}, {12, 12 * (30 + 4)}, {21, 14 + 3}, {22, 14 * (30 + 4)}, {13, 6 * (12 + 3)}};
    for (const auto& [code, builder] : berichte) {
        SCOPED_TRACE(code);
        bauen(code, builder);
        EXPECT_EQ(gBericht.ListeZeile - 1, zeilenZahl.at(code));
        // The rows are also rendered to HTML, which must not throw for any of the five reports.
        EXPECT_NO_THROW(HTML_Bericht_Zeilen());
    }
    bauen(12, mdlStatistik::Bericht_ME_JeKlasse_Daten);
    // Row 1 is the M1 caption, row 2 the header and row 3 class 1a. Of its pupils only P0 books M1
    // on Monday, since (0+p)%12 is 0 only for p=0.
    EXPECT_EQ(gBericht.ZelleLesen(3, 2), "1");  // slot M1, class 1a: pupil P0 on Monday
    EXPECT_EQ(gBericht.ZelleLesen(3, 6), "3");  // on Friday all three
}

TEST_F(Statistik, FridayColumnAppearsExactlyWhenAFridayBookingExists) {
    const QString m1 = slotJedenTag("GR1", "11:45", "12:15", "M1");
    const QString l1 = slotJedenTag("GR2", "13:30", "14:15", "L1");
    schueler("Anna", "1a", {{"GR1_MO", m1}, {"GR2_DI", l1}});
    const std::int64_t ben = schueler("Ben", "1b", {{"GR1_DI", m1}}, false);
    for (bool freitag : {false, true}) {
        // The Friday booking goes to the deactivated Ben, and the Friday column still appears.
        if (freitag) db.execute("UPDATE Stammdaten SET GR1_FR = ? WHERE ID = ?", {m1, ben});  // deactivated counts here
        // The Friday booking is in GR1 only, so study-time code 21 never gains the column.
        for (int code : {11, 12, 21}) {
            SCOPED_TRACE(QStringLiteral("code %1, Friday %2").arg(code).arg(freitag).toStdString());
            gListenNr = code;
            gMitSchulanfaengern = true;
            mdlDatenAnzeigen::Freitag_Pruefen();
            mdlDatenAnzeigen::Spaltenkopf_Festlegen();
            HTML_Bericht_Erstellen();
            const QStringList b = rumpf();
            const bool mitFR = freitag && code != 21;
            EXPECT_EQ(gBericht.ListeSpalten, mitFR ? 6 : 5);
            const qsizetype kopf = b.indexOf(QStringLiteral("<TR class=\"KopfZeile_ME_LZ_AG\">"));
            ASSERT_GE(kopf, 0);
            // The row holds the label cell and four or five day cells, so </TR> follows at offset
            // 6 or 7.
            EXPECT_EQ(b.at(kopf + (mitFR ? 7 : 6)), "</TR>");
            EXPECT_EQ(b.filter(QRegularExpression(">FR</TD>$")).size(), mitFR ? 1 : 0);
            const qsizetype summe = b.indexOf(QStringLiteral("<TR class=\"SummenZeile_ME_LZ_AG\">"));
            ASSERT_GE(summe, 0);
            EXPECT_EQ(b.at(summe + (mitFR ? 7 : 6)), "</TR>");
            const qsizetype daten = b.indexOf(QStringLiteral("<TR class=\"ME_LZ_AG_Daten1\">"));
            ASSERT_GE(daten, 0);
            EXPECT_EQ(b.at(daten + (mitFR ? 7 : 6)), "</TR>");
        }
    }
}

TEST_F(Statistik, WritersPrintTheTablesCaptionsAndShading) {
    const QString m1 = slotJedenTag("GR1", "11:45", "12:15", "M1");
    const QString m2 = slotJedenTag("GR1", "12:15", "12:45", "M'<2>");
    schueler("Anna", "1a", {{"GR1_MO", m1}, {"GR1_DI", m2}});
    schueler("Ben", "1b", {{"GR1_MO", m1}});
    schueler("Cem", "2a", {{"GR1_MI", m2}});
    gMitSchulanfaengern = true;
    gListenNr = 11;
    mdlDatenAnzeigen::Freitag_Pruefen();
    mdlDatenAnzeigen::Spaltenkopf_Festlegen();
    HTML_Bericht_Erstellen();
    // ZEIT takes 30 and each of the four days takes 10, making 70 units of gTabellenBreite.
    const int f = static_cast<int>(plat::roundToLong(gTabellenBreite / 70.0));
    auto zelle = [](int breite, const QString& text) {
        return QStringLiteral("<TD WIDTH=%1pt ALIGN=\"center\">%2</TD>").arg(breite).arg(text);
    };
    QStringList erwartet = {"<BODY>",
                            "<div id=\"kopf_anschrift\">",
                            "",
                            "</div>",
                            "<div id=\"kopf_mitte\">",
                            "<h1>BERICHT MENSA</h1>",
                            "</div>",
                            "<div id='box_table'>",
                            "<div class='anmerkung_vorher'>",
                            "Gesamt Mensa-Teilnehmer",
                            "</div>",
                            "<div class='tabelle'>",
                            "<TABLE class=\"Tpt\">",
                            "<TR class=\"KopfZeile_ME_LZ_AG\">",
                            zelle(30 * f, "ZEIT")};
    for (const char* t : {"MO", "DI", "MI", "DO"}) erwartet << zelle(10 * f, t);
    erwartet << "</TR>"
             << "<TR class=\"ME_LZ_AG_Daten1\">" << zelle(30 * f, "11:45 - 12:15");
    // Anna and Ben both book M1 on Monday.
    for (const char* n : {"2", "0", "0", "0"}) erwartet << zelle(10 * f, n);
    erwartet << "</TR>"
             << "<TR class=\"ME_LZ_AG_Daten2\">" << zelle(30 * f, "12:15 - 12:45");
    // Anna books M2 on Tuesday and Cem on Wednesday.
    for (const char* n : {"0", "1", "1", "0"}) erwartet << zelle(10 * f, n);
    erwartet << "</TR>"
             << "<TR class=\"SummenZeile_ME_LZ_AG\">";
    // Sum cells carry no width or alignment.
    for (const char* n : {"Summe", "2", "1", "1", "0"}) erwartet << QStringLiteral("<TD >%1</TD>").arg(n);
    erwartet << "</TR>"
             << "</TABLE>"
             << "</div>"
             << "</div>"
             << "</BODY>"
             << "</HTML>";
    EXPECT_EQ(rumpf(), erwartet);

    // Per class: the caption stands between the tables, the shading runs on across them.
    gListenNr = 12;
    mdlDatenAnzeigen::Spaltenkopf_Festlegen();
    HTML_Bericht_Erstellen();
    const QStringList b = rumpf();
    EXPECT_EQ(b.mid(8, 4), (QStringList{"<div class='anmerkung_vorher'>", "Anzahl der Schülerinnen und Schüler",
                                        "</div>", "<div class='tabelle'>"}));
    EXPECT_EQ(b.filter("<div class='UE1_vorher'>").join(';'),
              "<div class='UE1_vorher'>ZEIT: 11:45 - 12:15</div>;<div class='UE1_vorher'>ZEIT: 12:15 - 12:45</div>");
    const qsizetype ende = b.indexOf("</TABLE>");
    EXPECT_EQ(b.at(ende + 1), "<div class='UE1_vorher'>ZEIT: 12:15 - 12:45</div>");
    EXPECT_EQ(b.at(ende + 2), "<TABLE class=\"Tpt\">");
    // Each slot table has three class rows (1a, 1b, 2a). The second table therefore starts with
    // Daten2, showing that the shading carries on across tables.
    EXPECT_EQ(b.filter("<TR class=\"ME_LZ_AG_Daten").join(';'),
              "<TR class=\"ME_LZ_AG_Daten1\">;<TR class=\"ME_LZ_AG_Daten2\">;<TR class=\"ME_LZ_AG_Daten1\">;"
              "<TR class=\"ME_LZ_AG_Daten2\">;<TR class=\"ME_LZ_AG_Daten1\">;<TR class=\"ME_LZ_AG_Daten2\">");
    EXPECT_TRUE(b.contains("<TD ALIGN='center'>KLASSE</TD>"));
    EXPECT_FALSE(b.contains("<TD ALIGN='center'>FR</TD>"));
}

TEST_F(Statistik, MenuEntriesAskAboutSchoolBeginnersAndShowTheReport) {
    // Class 1a is registered with Schulstufe 1. The class 0a of pupil Neu has no entry here.
    db.insert("Klassen",
              statistiktest::Felder{{"Klasse", "1a"}, {"Tag", "MO"}, {"Schulstufe", "1"}, {"KlassenNR", "a"}});
    const QString l1 = slotJedenTag("GR2", "13:30", "14:15", "L1");
    schueler("Anna", "1a", {{"GR2_MO", l1}});
    schueler("Neu", "0a", {{"GR2_MO", l1}});
    frmStart* start = plat::form<frmStart>();
    start->show();
    struct Fall {
        // Member pointer to the menu action that the case triggers.
        QAction* frmStart::*eintrag;
        int code;
        int antwort;
        const char* montag;  // Monday count of L1 / the class row
    };
    // Answering No counts Anna alone (1) on Monday; Yes adds Neu (2).
    const Fall faelle[] = {{&frmStart::mnuBerichtLernzeitGesamt, 21, plat::mb::No, "1"},
                           {&frmStart::mnuBerichtLernzeitGesamt, 21, plat::mb::Yes, "2"},
                           {&frmStart::mnuBerichtLernzeitNachKlassen, 22, plat::mb::No, "1"}};
    frmAnzeige_WEB_Browser* w = plat::form<frmAnzeige_WEB_Browser>();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.code);
        boxen.clear();
        boxen.answer(f.antwort);
        // The spy is attached before the trigger so that a report shown synchronously is not
        // missed.
        QSignalSpy angezeigt(w, &frmAnzeige_WEB_Browser::berichtAngezeigt);
        (start->*f.eintrag)->trigger();
        // The signal either came during trigger or must arrive within kSchranke.
        ASSERT_TRUE(angezeigt.size() > 0 || angezeigt.wait(testenv::kSchranke));
        EXPECT_TRUE(angezeigt.back()[0].toBool());
        ASSERT_EQ(boxen.shown().size(), 1u);
        EXPECT_EQ(boxen.shown()[0].title, "Bericht Mensa");
        EXPECT_EQ(boxen.shown()[0].text,
                  "Soll die Ausgabe mit eventuell vorhandenen Schulanfängern\r\n(Klasse = 0) erfolgen?");
        EXPECT_EQ(boxen.shown()[0].style, 292);
        EXPECT_EQ(gListenNr, f.code);
        EXPECT_EQ(gMitSchulanfaengern, f.antwort != plat::mb::No);
        // In totals the first slot is row 2, after the header. Per class the first class is row 3,
        // after caption and header.
        EXPECT_EQ(gBericht.ZelleLesen(f.code == 21 ? 2 : 3, 2), f.montag);
        const QString text = seitenText(w);
        EXPECT_TRUE(text.contains(f.code == 21 ? "BERICHT LERNZEITEN" : "BERICHT LERNZEIT")) << text.toStdString();
        // The page never shows 0a: totals list no classes, and the per-class case answers No.
        EXPECT_EQ(text.contains("0a"), false);
    }
}

}  // namespace
