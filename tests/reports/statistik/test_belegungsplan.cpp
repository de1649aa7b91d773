// The occupancy plans (codes 13, 23): maxima, counts per class letter and weekday, the marks above the
// maximum, the written plan and the main window's entries with their notices.
#include "app/frmStart.h"
#include "reports/mensa/mdlListeMensa.h"
#include "reports/statistik/mdlStatistik.h"
#include "statistik_fixture.h"
#include "units/mdlBelegungsplan.h"
#include "units/mdlEinheitenSchreiben.h"

#include "platform/valuetext.h"
#include "support/xlsxblatt.h"

#include <QAction>
#include <QDate>
#include <QRegularExpression>
#include <tuple>

using namespace mdlAnzeigeWEB_Browser;

namespace {

const QStringList kTage = {"MO", "DI", "MI", "DO", "FR"};
const QStringList kTagNamen = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag"};

class Belegungsplan : public statistiktest::StatistikTest {
protected:
    static int marke(int r, int c) {
        const auto& m = gBericht.BelegungUeberMax;
        return static_cast<size_t>(r) < m.size() && static_cast<size_t>(c) < m[static_cast<size_t>(r)].size()
                   ? m[static_cast<size_t>(r)][static_cast<size_t>(c)]
                   : 0;
    }
};

TEST_F(Belegungsplan, CountsAndMarksEqualTheCellByCellCounts) {
    const QString m1 = slotJedenTag("GR1", "11:45", "12:15", "M1");
    const QString m2 = slotJedenTag("GR1", "12:15", "12:45", "M2");
    const QString m3 = slotJedenTag("GR1", "12:45", "13:15", "M3");
    // Stored out of order: the plan lists M1 first. M2: B empty, a text that is no number for C, total 4
    // above the letters' sum is allowed; M3: total below the letters' maxima.
    maximum("ME", "M2", "12:15 - 12:45", m2, {"2", "", "viele", "1", "4"});
    maximum("ME", "M1", "11:45 - 12:15", m1, {"3", "2", "2", "2", "6"});
    maximum("ME", "M3", "12:45 - 13:15", m3, {"5", "5", "5", "5", "2"});
    maximum("LZ", "L1", "13:30 - 14:15", "13:30 - 14:15 L1", {"1", "1", "1", "1", "1"});
    const QStringList wahl = {m1, m2, m3, "", "11:45 - 12:15 M1"};
    const QStringList klassen = {"1a", "2a", "1b", "3c", "4d", "2e", "0a", "1A"};
    for (int i = 0; i < 90; ++i) {
        std::map<QString, QString> b;
        for (int d = 0; d < 5; ++d) b[QStringLiteral("GR1_") + kTage[d]] = wahl[(i + d * 3 + i / 7) % wahl.size()];
        schueler(QStringLiteral("K%1").arg(i), klassen[i % klassen.size()], b, i % 11 != 5);
    }
    bauen(13, mdlStatistik::Belegungsplan_ME_LZ_Daten);

    const QString heute = plat::formatDate(QDate::currentDate());
    QStringList erwartet = {"23|Maximale Plätze, Stand: " + heute + "||||||",
                            "21| ||||||",
                            "1|M1|11:45 - 12:15|3|2|2|2|6",
                            "1|M2|12:15 - 12:45|2|0|viele|1|4",
                            "1|M3|12:45 - 13:15|5|5|5|5|2",
                            "29|||||||"};
    const std::vector<std::pair<QString, std::array<int, 5>>> maxima = {
        {m1, {3, 2, 2, 2, 6}}, {m2, {2, 0, 0, 1, 4}}, {m3, {5, 5, 5, 5, 2}}};
    std::vector<std::pair<int, int>> marken;  // (row, column) expected marked
    int markierte = 0;
    for (int d = 0; d < 5; ++d) {
        erwartet << "23|" + kTagNamen[d] + "||||||"
                 << "21| ||||||";
        for (size_t u = 0; u < maxima.size(); ++u) {
            const int r = static_cast<int>(erwartet.size()) + 1;
            QString z = QStringLiteral("1|M%1|").arg(u + 1) + gBericht.ZelleLesen(3 + static_cast<int>(u), 2);
            int gesamt = 0;
            for (int b = 0; b < 4; ++b) {
                const int n = static_cast<int>(
                    db.scalar("SELECT COUNT(*) FROM Stammdaten WHERE aktiv <> 0 AND Kl_Nr = ? AND GR1_" + kTage[d] +
                                  " = ? AND Schulstufe > 0",
                              {QString(QChar('a' + b)), maxima[u].first})
                        .toLong());
                z += '|' + QString::number(n);
                gesamt += n;
                if (n > maxima[u].second[static_cast<size_t>(b)]) marken.emplace_back(r, b + 3);
            }
            z += '|' + QString::number(gesamt);
            if (gesamt > maxima[u].second[4]) marken.emplace_back(r, 7);
            erwartet << z;
        }
        erwartet << "29|||||||";
    }
    EXPECT_EQ(zeilen(gBericht.ListeZeile - 1, 7), erwartet);
    EXPECT_EQ(gBericht.ListeZeile - 1, 6 * (3 + 3));
    for (int r = 1; r < gBericht.ListeZeile; ++r)
        for (int c = 0; c <= 10; ++c) {
            const bool soll = std::find(marken.begin(), marken.end(), std::pair{r, c}) != marken.end();
            EXPECT_EQ(marke(r, c), soll ? 2 : 0) << "row " << r << " column " << c;
            markierte += soll;
        }
    // The school has marked and unmarked counts, in letters and totals.
    EXPECT_GT(markierte, 5);
    EXPECT_LT(markierte, 5 * 3 * 5);

    // The written plan: exactly the marked cells carry the class.
    gListenNr = 13;
    mdlDatenAnzeigen::Spaltenkopf_Festlegen();
    HTML_Bericht_Erstellen();
    const QStringList b = rumpf();
    EXPECT_EQ(b.filter("<TD class=\"BelegungToMax\" WIDTH=").size(), markierte);
    EXPECT_EQ(b.filter("<TABLE class=\"Belegungen\">").size(), 6);
    EXPECT_EQ(b.filter("<div class='UE1_vorher'><b>").size(), 6);
    EXPECT_TRUE(b.contains("<div class='UE1_vorher'><b>Maximale Plätze, Stand: " + heute + "</b></div>"));
    EXPECT_EQ(b.filter("<TR class=\"ME_LZ_AG_Daten").size(), 18);
    EXPECT_EQ(b.filter("<TR class=\"ME_LZ_AG_Daten1\">").size(), 18);
    const qsizetype kopf = b.indexOf("<TR class=\"KopfZeile_ME_LZ_AG\">");
    const int f = static_cast<int>(plat::roundToLong(gTabellenBreite / 90.0));
    EXPECT_EQ(b.mid(kopf + 1, 8),
              (QStringList{QStringLiteral("<TD WIDTH=%1pt ALIGN=\"center\">MENSA</TD>").arg(20 * f),
                           QStringLiteral("<TD WIDTH=%1pt ALIGN=\"center\">ZEIT</TD>").arg(20 * f),
                           QStringLiteral("<TD WIDTH=%1pt ALIGN=\"center\">A</TD>").arg(10 * f),
                           QStringLiteral("<TD WIDTH=%1pt ALIGN=\"center\">B</TD>").arg(10 * f),
                           QStringLiteral("<TD WIDTH=%1pt ALIGN=\"center\">C</TD>").arg(10 * f),
                           QStringLiteral("<TD WIDTH=%1pt ALIGN=\"center\">D</TD>").arg(10 * f),
                           QStringLiteral("<TD WIDTH=%1pt ALIGN=\"center\">GES</TD>").arg(10 * f), "</TR>"}));
}

TEST_F(Belegungsplan, EdgesOfTheMaximaAndTheTotal) {
    const QString m1 = slotJedenTag("GR2", "13:30", "14:15", "L1");
    maximum("LZ", "L1", "13:30 - 14:15", m1, {"3", "", "2", "2", "3"});
    for (int i = 0; i < 3; ++i) schueler(QStringLiteral("A%1").arg(i), "1a", {{"GR2_MO", m1}, {"GR2_MI", m1}});
    schueler("Bea", "2b", {{"GR2_DI", m1}});
    schueler("Neu", "0a", {{"GR2_MO", m1}});
    schueler("Weg", "1a", {{"GR2_MO", m1}}, false);
    bauen(23, mdlStatistik::Belegungsplan_ME_LZ_Daten);
    // Monday (row 7): three of a at maximum 3, no mark; the total 3 at its maximum, no mark.
    EXPECT_EQ(zeilen(7, 7).back(), "1|L1|13:30 - 14:15|3|0|0|0|3");
    for (int c = 1; c <= 7; ++c) EXPECT_EQ(marke(7, c), 0) << c;
    // Tuesday (row 11): one of b against an empty maximum is marked.
    EXPECT_EQ(zeilen(11, 7).back(), "1|L1|13:30 - 14:15|0|1|0|0|1");
    EXPECT_EQ(marke(11, 4), 2);
    EXPECT_EQ(marke(11, 7), 0);
    // A fourth of a on Wednesday: a and the total are marked.
    schueler("A3", "1a", {{"GR2_MI", m1}});
    bauen(23, mdlStatistik::Belegungsplan_ME_LZ_Daten);
    EXPECT_EQ(zeilen(15, 7).back(), "1|L1|13:30 - 14:15|4|0|0|0|4");
    EXPECT_EQ(marke(15, 3), 2);
    EXPECT_EQ(marke(15, 7), 2);
    // Thursday and Friday: blocks of zeros.
    EXPECT_EQ(zeilen(23, 7).back(), "1|L1|13:30 - 14:15|0|0|0|0|0");
}

// Maxima far above any box the window takes, as an older version or another program stored them: two
// pupils are far below them, and neither the page nor the exported workbook marks a cell.
TEST_F(Belegungsplan, LargeStoredMaximaMarkNothingOnThePageOrInTheWorkbook) {
    const QString m1 = slotJedenTag("GR1", "11:45", "12:15", "M1");
    const QString m2 = slotJedenTag("GR1", "12:15", "12:45", "M2");
    maximum("ME", "M1", "11:45 - 12:15", m1, {"12000", "10000", "12000", "10000", "30000"});
    maximum("ME", "M2", "12:15 - 12:45", m2, {"99999", "99999", "99999", "99999", "99999"});
    schueler("Ada", "1a", {{"GR1_MO", m1}, {"GR1_DI", m2}});
    schueler("Ben", "2b", {{"GR1_MO", m1}, {"GR1_DI", m2}});
    bauen(13, mdlStatistik::Belegungsplan_ME_LZ_Daten);
    EXPECT_EQ(zeilen(4, 7).mid(2), (QStringList{"1|M1|11:45 - 12:15|12000|10000|12000|10000|30000",
                                                "1|M2|12:15 - 12:45|99999|99999|99999|99999|99999"}));
    EXPECT_EQ(zeilen(8, 7).back(), "1|M1|11:45 - 12:15|1|1|0|0|2");   // Monday
    EXPECT_EQ(zeilen(14, 7).back(), "1|M2|12:15 - 12:45|1|1|0|0|2");  // Tuesday
    for (int r = 1; r < gBericht.ListeZeile; ++r)
        for (int c = 0; c <= 10; ++c) EXPECT_EQ(marke(r, c), 0) << "row " << r << " column " << c;

    mdlDatenAnzeigen::Spaltenkopf_Festlegen();
    HTML_Bericht_Erstellen();
    const QStringList seite = rumpf();
    EXPECT_EQ(seite.filter("<TR class=\"ME_LZ_AG_Daten1\">").size(), 12);
    EXPECT_TRUE(seite.filter("BelegungToMax").isEmpty());

    const QString pfad = mdlExcel::Excel_Export();
    ASSERT_FALSE(pfad.isEmpty());
    const xlsxblatt::Blatt b = xlsxblatt::lesen(pfad);
    int zahlen = 0;
    for (const auto& zeile : b.zeilen)
        for (const xlsxblatt::Zelle& z : zeile) {
            EXPECT_FALSE(z.rot) << z.text.toStdString();
            zahlen += z.zahl;
        }
    EXPECT_EQ(zahlen, 6 * 2 * 5);  // every maximum and count of both slots, as numbers
    QFile::remove(pfad);
}

// A stored maximum counts as its number rounded to a whole one (a half to the even one), however large; only a
// text that is no number is not set, like an empty maximum, so that every count of 1 or more is above it. The
// maxima row prints it as stored. Each slot has on Monday 2 pupils of a, 12 of b, 13 of c and 14 of d (41 in
// all) against its maximum in every column; the page marks exactly the counts above it, the workbook makes
// exactly those red.
TEST_F(Belegungsplan, AStoredMaximumCountsAsItsRoundedNumberOnThePageAndInTheWorkbook) {
    struct Fall {
        QString maximum;
        long long ganz;
    };
    const std::vector<Fall> faelle = {{"12,5", 12},    {"13,5", 14},     {"2,5", 2},
                                      {"40", 40},      {"12000", 12000}, {"99999999999", 99999999999},
                                      {"1.000", 1000}, {"abc", 0},       {"", 0}};
    const std::array<int, 4> anzahl = {2, 12, 13, 14};
    const int n = static_cast<int>(faelle.size());
    {
        plat::Transaction t(db);
        for (int i = 0; i < n; ++i) {
            const QString kurz = QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0'));
            const QString zeit = QStringLiteral("%1:00 - %1:30").arg(i + 7, 2, 10, QLatin1Char('0'));
            const QString s = slot("GR1", "MO", zeit.left(5), zeit.right(5), kurz);
            const QString m = faelle[static_cast<size_t>(i)].maximum;
            maximum("ME", kurz, zeit, s, {m, m, m, m, m});
            for (int b = 0; b < 4; ++b)
                for (int k = 0; k < anzahl[static_cast<size_t>(b)]; ++k)
                    schueler(kurz + QString::number(k), QStringLiteral("1") + QChar('a' + b), {{"GR1_MO", s}});
        }
        t.commit();
    }
    bauen(13, mdlStatistik::Belegungsplan_ME_LZ_Daten);

    // Per slot: its maxima row as stored, its Monday row with the marks above the rounded number.
    int markiert = 0;
    QStringList rotErwartet;  // "S00|13" per count above its maximum
    for (int i = 0; i < n; ++i) {
        const Fall& f = faelle[static_cast<size_t>(i)];
        SCOPED_TRACE(f.maximum.toStdString());
        const QString m = f.maximum.isEmpty() ? QStringLiteral("0") : f.maximum;
        const QString kurz = QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(zeilen(3 + i, 7).back().section('|', 3), QStringList({m, m, m, m, m}).join('|'));
        const int montag = 3 + n + 3 + i;
        EXPECT_EQ(zeilen(montag, 7).back().section('|', 1),
                  kurz + '|' + gBericht.ZelleLesen(montag, 2) + "|2|12|13|14|41");
        for (int c = 3; c <= 7; ++c) {
            const long long zahl = c == 7 ? 41 : anzahl[static_cast<size_t>(c - 3)];
            const bool ueber = zahl > f.ganz;
            EXPECT_EQ(marke(montag, c), ueber ? 2 : 0) << c;
            if (ueber) rotErwartet << kurz + '|' + QString::number(zahl);
            markiert += ueber;
        }
        // Tuesday: nobody, nothing marked.
        for (int c = 1; c <= 7; ++c) EXPECT_EQ(marke(montag + n + 3, c), 0) << c;
    }
    EXPECT_EQ(rotErwartet.filter(QRegularExpression("^S00\\|")),
              (QStringList{"S00|13", "S00|14", "S00|41"}));  // "12,5": 12 places

    // The page prints "12,5" as stored and marks exactly those counts.
    mdlDatenAnzeigen::Spaltenkopf_Festlegen();
    HTML_Bericht_Erstellen();
    const QStringList seite = rumpf();
    EXPECT_EQ(seite.filter("<TD class=\"BelegungToMax\"").size(), markiert);
    EXPECT_EQ(seite.filter(QRegularExpression(">12,5</TD>$")).size(), 5);
    const QRegularExpression zelleS00("<TD[^>]*>S00</TD>");                      // indexOf matches whole lines
    const qsizetype s00 = seite.indexOf(zelleS00, seite.indexOf(zelleS00) + 1);  // Monday, after the maxima
    ASSERT_GE(s00, 0);
    QStringList montagS00;
    for (qsizetype k = s00 + 2; k <= s00 + 6; ++k)
        montagS00 << (seite[k].startsWith("<TD class=\"BelegungToMax\"") ? "rot " : "") +
                         QString(seite[k]).remove(QRegularExpression("^<TD[^>]*>|</TD>$"));
    EXPECT_EQ(montagS00, (QStringList{"2", "12", "rot 13", "rot 14", "rot 41"}));

    // The workbook: the maxima as the page prints them ("12,5" as text), exactly the marked counts red.
    const QString pfad = mdlExcel::Excel_Export();
    ASSERT_FALSE(pfad.isEmpty());
    const xlsxblatt::Blatt b = xlsxblatt::lesen(pfad);
    QFile::remove(pfad);
    QStringList rot;
    bool maximaS00 = false;
    for (auto z = b.zeilen.begin(); z != b.zeilen.end(); ++z) {
        const QString kurz = z.value().value(1).text;
        if (kurz == "S00" && !maximaS00) {
            maximaS00 = true;
            EXPECT_EQ(b.texte(z.key(), 7).mid(2), (QStringList{"12,5", "12,5", "12,5", "12,5", "12,5"}));
            EXPECT_FALSE(z.value().value(3).zahl);
        }
        for (int c = 3; c <= 7; ++c)
            if (z.value().value(c).rot) rot << kurz + '|' + z.value().value(c).text;
    }
    EXPECT_TRUE(maximaS00);
    EXPECT_EQ(rot, rotErwartet);
}

// A unit is its kind and short name, each day at that day's time. M3's Monday was corrected to a later time;
// M1 eats at another time on Friday, its short name created again for that day; M2 comes from an older database
// with two maximum-places rows of its short name (in two cases), two rows on Monday and a Wednesday row whose
// short name is written small. Each unit is listed once with the maxima and times the maximum-places window
// shows, and each weekday counts its pupils by that day's rows, at that day's time. The canteen list of M1's two
// entries lists each day's pupils under its time.
TEST_F(Belegungsplan, AUnitWithOwnTimesOnSomeDaysIsListedOnceAndCountedOnEachDayByThatDaysRows) {
    using namespace mdlEinheitenSchreiben;
    const auto neu = [](const QString& k, const QString& l, const QString& von, const QString& bis,
                        std::array<bool, 5> tage) {
        EinheitEingabe e;
        e.kName = k;
        e.lName = l;
        e.von = von;
        e.bis = bis;
        e.tage = tage;
        return e;
    };
    mdlAllgemein::Datenbank_Oeffnen();
    ASSERT_TRUE(ME_LZ_Daten_NEU(Gruppe::Mensa, neu("M3", "Mittag 3", "13:15", "13:45", {1, 1, 1, 1, 1})));
    ASSERT_TRUE(ME_LZ_Daten_NEU(Gruppe::Mensa, neu("M1", "Mittag 1", "12:00", "12:45", {1, 1, 1, 1, 0})));
    ASSERT_TRUE(ME_LZ_Daten_NEU(Gruppe::Mensa, neu("M1", "Mittag 1", "11:30", "12:15", {0, 0, 0, 0, 1})));
    mdlAllgemein::Datenbank_Schliessen();
    db.execute(
        "UPDATE Parameter SET Feld4 = '40', Feld5 = '40', Feld6 = '35', Feld7 = '35', Feld8 = '150' WHERE "
        "Bezeichnung = 'M3'");
    db.execute(
        "UPDATE Parameter SET Feld4 = '1', Feld5 = '10', Feld6 = '10', Feld7 = '10', Feld8 = '30' WHERE "
        "Bezeichnung = 'M1'");
    const QString m2 = slot("GR1", "MO", "12:30", "13:00", "M2", "Mittag 2");
    const QString m2spaet = slot("GR1", "MO", "14:00", "14:30", "M2", "Mittag 2");
    slot("GR1", "DI", "12:30", "13:00", "M2", "Mittag 2");
    const QString m2klein = slot("GR1", "MI", "12:30", "13:00", "m2", "Mittag 2");
    maximum("ME", "M2", "12:30 - 13:00", m2, {"5", "5", "5", "5", "20"});
    maximum("ME", "m2", "14:00 - 14:30", m2spaet, {"9", "9", "9", "9", "99"});

    const QString m3 = "13:15 - 13:45 M3", m1 = "12:00 - 12:45 M1", m1fr = "11:30 - 12:15 M1";
    std::map<QString, QString> m3woche;
    for (const QString& t : kTage) m3woche["GR1_" + t] = m3;
    for (const char* k : {"1a", "2a", "3a", "1b", "2b", "3c", "4d", "2e"}) schueler(k, k, m3woche);
    for (const char* k : {"1a", "2a"})
        schueler(k, k, {{"GR1_MO", m1}, {"GR1_DI", m1}, {"GR1_MI", m1}, {"GR1_DO", m1}, {"GR1_FR", m1fr}});
    schueler("Nur Freitag", "1b", {{"GR1_FR", m1fr}});
    schueler("Früh", "1a", {{"GR1_MO", m2}, {"GR1_DI", m2}});
    schueler("Spät", "1c", {{"GR1_MO", m2spaet}});
    schueler("Klein", "1d", {{"GR1_MI", m2klein}});

    // M3's Monday later: its Monday bookings follow.
    mdlAllgemein::Datenbank_Oeffnen();
    const std::int64_t mo = db.scalar("SELECT ID FROM GR1 WHERE K_Name = 'M3' AND Tag = 'MO'").toLong();
    EinheitEingabe korrektur = neu("M3", "Mittag 3", "13:20", "13:50", {});
    korrektur.tag = "MO";
    ASSERT_EQ(
        ME_LZ_Daten_KORREKTUR(Gruppe::Mensa, korrektur,
                              {mo, "13:15 - 13:45", "MO", m3, mdlEinheiten::Einheit_Lesen(Gruppe::Mensa, mo).value()}),
        Ergebnis::Geschrieben);
    const std::vector<mdlBelegungsplan::BelegungZeile> fenster = mdlBelegungsplan::Belegung_Einlesen(Gruppe::Mensa);
    mdlAllgemein::Datenbank_Schliessen();
    EXPECT_TRUE(boxen.shown().empty());

    bauen(13, mdlStatistik::Belegungsplan_ME_LZ_Daten);
    const QString heute = plat::formatDate(QDate::currentDate());
    const QStringList erwartet = {"23|Maximale Plätze, Stand: " + heute + "||||||",
                                  "21| ||||||",
                                  "1|M1|11:30 - 12:15 / 12:00 - 12:45|1|10|10|10|30",
                                  "1|M2|12:30 - 13:00 / 14:00 - 14:30|5|5|5|5|20",
                                  "1|M3|13:15 - 13:45 / 13:20 - 13:50|40|40|35|35|150",
                                  "29|||||||",
                                  "23|Montag||||||",
                                  "21| ||||||",
                                  "1|M1|12:00 - 12:45|2|0|0|0|2",
                                  "1|M2|12:30 - 13:00 / 14:00 - 14:30|1|0|1|0|2",
                                  "1|M3|13:20 - 13:50|3|2|1|1|7",
                                  "29|||||||",
                                  "23|Dienstag||||||",
                                  "21| ||||||",
                                  "1|M1|12:00 - 12:45|2|0|0|0|2",
                                  "1|M2|12:30 - 13:00|1|0|0|0|1",
                                  "1|M3|13:15 - 13:45|3|2|1|1|7",
                                  "29|||||||",
                                  "23|Mittwoch||||||",
                                  "21| ||||||",
                                  "1|M1|12:00 - 12:45|2|0|0|0|2",
                                  "1|M2|12:30 - 13:00|0|0|0|1|1",
                                  "1|M3|13:15 - 13:45|3|2|1|1|7",
                                  "29|||||||",
                                  "23|Donnerstag||||||",
                                  "21| ||||||",
                                  "1|M1|12:00 - 12:45|2|0|0|0|2",
                                  // no row on Thursday: nobody, at the unit's times as its maxima row shows them
                                  "1|M2|12:30 - 13:00 / 14:00 - 14:30|0|0|0|0|0",
                                  "1|M3|13:15 - 13:45|3|2|1|1|7",
                                  "29|||||||",
                                  "23|Freitag||||||",
                                  "21| ||||||",
                                  "1|M1|11:30 - 12:15|2|1|0|0|3",
                                  "1|M2|12:30 - 13:00 / 14:00 - 14:30|0|0|0|0|0",
                                  "1|M3|13:15 - 13:45|3|2|1|1|7",
                                  "29|||||||"};
    EXPECT_EQ(zeilen(gBericht.ListeZeile - 1, 7), erwartet);
    // M1's Monday to Thursday above its maximum A of 1, on Friday too: the marks go by each day's count.
    for (const int r : {9, 15, 21, 27, 33}) EXPECT_EQ(marke(r, 3), 2) << r;
    EXPECT_EQ(marke(33, 4), 0);

    // The maximum-places window shows each unit with the same time and places.
    ASSERT_EQ(fenster.size(), 3u);
    for (size_t u = 0; u < fenster.size(); ++u) {
        const mdlBelegungsplan::BelegungZeile& z = fenster[u];
        EXPECT_EQ(
            erwartet[static_cast<int>(u) + 2].section('|', 2),
            QStringList({z.zeit, z.plaetze[0], z.plaetze[1], z.plaetze[2], z.plaetze[3], z.plaetze[4]}).join('|'));
    }

    // The canteen list of M1's two entries: each lists its days' pupils.
    gListenNr = 4;
    gModusMensa = true;
    bauen(4, [] {
        ListeMensa::Liste_ME_LZ_Einheit_Daten(
            {{"Mittag 1", "12:00 - 12:45", "12:00 - 12:45 M1"}, {"Mittag 1", "11:30 - 12:15", "11:30 - 12:15 M1"}});
    });
    QStringList summen;
    for (int r = 1; r < gBericht.ListeZeile; ++r)
        if (gBericht.TypLesen(r) == "22") summen << zeilen(r, 5).back();
    EXPECT_EQ(summen, (QStringList{"22|2|2|2|2|0", "22|0|0|0|0|3"}));
}

// M1 eats Monday to Friday at 11:45 - 12:15; its Friday is corrected to 11:30 - 12:15 (which its maximum-places
// row then stores), then deleted, then its Monday: Monday and Friday show nobody at the unit's time as its maxima
// row shows it, never the deleted Friday's time. Canteen and study time alike.
TEST_F(Belegungsplan, ADayWithoutARowShowsTheUnitsTimeNeverADeletedRowsTime) {
    using namespace mdlEinheitenSchreiben;
    for (const auto& [gruppe, code, tabelle] : {std::tuple{Gruppe::Mensa, 13, "GR1"}, {Gruppe::Lernzeit, 23, "GR2"}}) {
        SCOPED_TRACE(code);
        mdlAllgemein::Datenbank_Oeffnen();
        EinheitEingabe e;
        e.kName = "M1";
        e.lName = "Mittag früh";
        e.von = "11:45";
        e.bis = "12:15";
        e.tage = {true, true, true, true, true};
        ASSERT_TRUE(ME_LZ_Daten_NEU(gruppe, e));
        const auto id = [&](const char* tag) {
            return db.scalar(QStringLiteral("SELECT ID FROM %1 WHERE Tag = ?").arg(tabelle), {tag}).toLong();
        };
        const auto gewaehlt = [&](std::int64_t i, const QString& von, const QString& bis, const QString& tag) {
            return GewaehlteEinheit{i, von + " - " + bis, tag, von + " - " + bis + " M1",
                                    mdlEinheiten::Einheit_Lesen(gruppe, i).value()};
        };
        e.tag = "FR";
        e.von = "11:30";
        const std::int64_t fr = id("FR");
        ASSERT_EQ(ME_LZ_Daten_KORREKTUR(gruppe, e, gewaehlt(fr, "11:45", "12:15", "FR")), Ergebnis::Geschrieben);
        ASSERT_EQ(ME_LZ_Daten_LOESCHEN(gruppe, e, gewaehlt(fr, "11:30", "12:15", "FR")), Ergebnis::Geschrieben);
        e.tag = "MO";
        e.von = "11:45";
        const std::int64_t mo = id("MO");
        ASSERT_EQ(ME_LZ_Daten_LOESCHEN(gruppe, e, gewaehlt(mo, "11:45", "12:15", "MO")), Ergebnis::Geschrieben);
        mdlAllgemein::Datenbank_Schliessen();
        ASSERT_EQ(db.scalar("SELECT Feld2 FROM Parameter").toString(), "11:30 - 12:15");

        bauen(code, mdlStatistik::Belegungsplan_ME_LZ_Daten);
        QStringList zeiten;
        for (int r = 1; r < gBericht.ListeZeile; ++r)
            if (gBericht.TypLesen(r) == "1") zeiten << gBericht.ZelleLesen(r, 2) + "|" + gBericht.ZelleLesen(r, 7);
        EXPECT_EQ(zeiten, QStringList({"11:45 - 12:15|0", "11:45 - 12:15|0", "11:45 - 12:15|0", "11:45 - 12:15|0",
                                       "11:45 - 12:15|0", "11:45 - 12:15|0"}));
        EXPECT_TRUE(boxen.shown().empty());
        db.execute("DELETE FROM Parameter");
    }
}

TEST_F(Belegungsplan, WithoutMaximaTheNoticesComeAndNoPlanIsShown) {
    const QString l1 = slotJedenTag("GR2", "13:30", "14:15", "L1");
    schueler("Anna", "1a", {{"GR2_MO", l1}});
    maximum("LZ", "L1", "13:30 - 14:15", l1, {"1", "1", "1", "1", "1"});
    frmStart* start = plat::form<frmStart>();
    start->show();
    // Canteen: no row of kind ME.
    for (QAction* a : {start->mnuBelegungME}) {
        boxen.clear();
        a->trigger();
        EXPECT_EQ(boxen.texts(),
                  (std::vector<QString>{"Es werden nur die Klassen 'A bis D' dargestellt!",
                                        "Geben Sie zuerst unter BEARBEITEN -> MENSA -> BELEGUNGSPLAN die Anzahl der "
                                        "maximal möglichen Plätze ein!"}));
        EXPECT_FALSE(plat::isLoaded<frmAnzeige_WEB_Browser>());
    }
    boxen.clear();
    start->Belegug_Mensa_Click();
    EXPECT_EQ(boxen.texts().size(), 2u);
    EXPECT_FALSE(plat::isLoaded<frmAnzeige_WEB_Browser>());
    EXPECT_FALSE(gConn.isOpen());

    // Study time has its row: the plan is shown.
    boxen.clear();
    frmAnzeige_WEB_Browser* w = plat::form<frmAnzeige_WEB_Browser>();
    QSignalSpy angezeigt(w, &frmAnzeige_WEB_Browser::berichtAngezeigt);
    start->Belegug_Lernzeit_Click();
    ASSERT_TRUE(angezeigt.size() > 0 || angezeigt.wait(testenv::kSchranke));
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Es werden nur die Klassen 'A bis D' dargestellt!"});
    EXPECT_EQ(gListenNr, 23);
    const QString text = seitenText(w);
    EXPECT_TRUE(text.contains("LERNZEIT BELEGUNGSPLAN")) << text.toStdString();
    EXPECT_TRUE(text.contains("Donnerstag")) << text.toStdString();

    // The rows go while the viewer stays: its next build says so and shows no table.
    db.execute("DELETE FROM Parameter");
    boxen.clear();
    HTML_Bericht_Erstellen();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Geben Sie die Anzahl der maximal möglichen Plätze ein!"});
    EXPECT_EQ(gBericht.ListeZeile, 1);
    EXPECT_TRUE(rumpf().contains("<h1>LERNZEIT BELEGUNGSPLAN</h1>"));
    EXPECT_TRUE(rumpf().filter("<TABLE").isEmpty());
    EXPECT_TRUE(rumpf().filter("<TR").isEmpty());
}

}  // namespace
