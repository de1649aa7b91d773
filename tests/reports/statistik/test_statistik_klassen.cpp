// The canteen and study-time statistics per class of a school whose classes are stored as older files hold
// them: one row per class whatever blanks and letter case its pupils' rows carry, labelled as the class list
// writes the class, and one unlabelled row for the pupils without a class; answered without school beginners,
// none of them in any row.
#include "reports/statistik/mdlStatistik.h"
#include "statistik_fixture.h"
#include "support/klassenschreibweisen.h"

namespace {

using namespace klassenschreibweisen;

class StatistikKlassen : public statistiktest::StatistikTest {
protected:
    // Canteen M1 and study time L1 every weekday. Class 2c stored "2c ", " 2c", "2C", "2c" (table Klassen: "2c");
    // 3b stored "3b" by its pupils and "3B " then "3b" in table Klassen; 4d and 5e not in table Klassen ("4d" is
    // what most of its pupils carry, "5E" and " 5e" tie, "5E" has the lower ID); 6<f> to be escaped; pupils
    // with an empty class, one of blanks and one without value. Everyone booked on Monday, the 2c pupil "2c"
    // on Tuesday too.
    void SetUp() override {
        StatistikTest::SetUp();
        mensa = slotJedenTag("GR1", "11:45", "12:15", "M1");
        lernzeit = slotJedenTag("GR2", "13:30", "14:15", "L1");
        Klasse_Eintragen(db, "2c", "2", "c");
        Klasse_Eintragen(db, "3B ", "3", "B");
        Klasse_Eintragen(db, "3b", "3", "b");
        int n = 0;
        auto kind = [&](const QString& klasse, int stufe) {
            const int id = Schueler_Eintragen(db, "Kind", QString::number(++n), klasse, stufe);
            db.execute("UPDATE Stammdaten SET GR1_MO = ?, GR2_MO = ? WHERE ID = ?", {mensa, lernzeit, id});
            return id;
        };
        for (const char* k : {"2c ", " 2c", "2C"}) kind(k, 2);
        const int dienstag = kind("2c", 2);
        db.execute("UPDATE Stammdaten SET GR1_DI = ?, GR2_DI = ? WHERE ID = ?", {mensa, lernzeit, dienstag});
        for (const char* k : {"3b", "3b"}) kind(k, 3);
        for (const char* k : {"4D", "4d ", " 4d"}) kind(k, 4);
        for (const char* k : {"5E", " 5e"}) kind(k, 5);
        kind("6<f>", 6);
        kind("", 1);
        kind("  ", 1);
        const int ohne = kind("x", 1);
        db.execute("UPDATE Stammdaten SET Klasse = NULL WHERE ID = ?", {ohne});
        gMitSchulanfaengern = true;
    }

    QString mensa, lernzeit;
};

TEST_F(StatistikKlassen, OneRowPerClassLabelledAsTheClassListWritesItAndOneUnlabelledRowWithoutClass) {
    const QStringList erwartet = {
        "23|ZEIT: 11:45 - 12:15", "21| ",           "1||3|0|0|0|0",           "1|2c|4|1|0|0|0",      "1|3B|2|0|0|0|0",
        "1|4d|3|0|0|0|0",         "1|5E|2|0|0|0|0", "1|6&lt;f&gt;|1|0|0|0|0", "22|Summe|15|1|0|0|0", "29"};
    const std::pair<int, void (*)()> berichte[] = {{12, mdlStatistik::Bericht_ME_JeKlasse_Daten},
                                                   {22, mdlStatistik::Bericht_LZ_JeKlasse_Daten}};
    for (const auto& [code, builder] : berichte) {
        SCOPED_TRACE(code);
        bauen(code, builder);
        QStringList ist = zeilen(gBericht.ListeZeile - 1, 6);
        for (QString& z : ist)
            while (z.endsWith('|')) z.chop(1);
        QStringList soll = erwartet;
        if (code == 22) soll[0] = "23|ZEIT: 13:30 - 14:15";
        EXPECT_EQ(ist, soll);
    }

    // The printed report: the class cells of the rows as labelled.
    gListenNr = 12;
    mdlDatenAnzeigen::Freitag_Pruefen();
    mdlDatenAnzeigen::Spaltenkopf_Festlegen();
    mdlAnzeigeWEB_Browser::HTML_Bericht_Erstellen();
    const QStringList b = rumpf();
    QStringList klassen;
    for (qsizetype i = 0; i + 1 < b.size(); ++i)
        if (b[i].startsWith("<TR class=\"ME_LZ_AG_Daten")) klassen << b[i + 1].section('>', 1).section('<', 0, 0);
    EXPECT_EQ(klassen, (QStringList{"", "2c", "3B", "4d", "5E", "6&lt;f&gt;"}));
}

// Answered "without school beginners", no pupil of level 0 counts in any row: not among the pupils without a
// class, not in a class of a higher level whose text a beginner was typed with. Each slot's sum row then
// equals the totals' row of that slot, with the beginners and without.
TEST_F(StatistikKlassen, WithoutSchoolBeginnersNoRowCountsOneAndTheSumsEqualTheTotals) {
    int n = 100;
    auto anfaenger = [&](const QString& klasse) {
        const int id = Schueler_Eintragen(db, "Anfang", QString::number(++n), klasse, 0);
        db.execute("UPDATE Stammdaten SET GR1_MO = ?, GR2_MO = ?, GR1_FR = ?, GR2_FR = ? WHERE ID = ?",
                   {mensa, lernzeit, mensa, lernzeit, id});
        return id;
    };
    anfaenger("");
    anfaenger(" ");
    db.execute("UPDATE Stammdaten SET Klasse = NULL WHERE ID = ?", {anfaenger("x")});
    anfaenger("1a");
    anfaenger("0a");
    const int eins = Schueler_Eintragen(db, "Eins", "A", "1a", 1);
    db.execute("UPDATE Stammdaten SET GR1_MO = ?, GR2_MO = ? WHERE ID = ?", {mensa, lernzeit, eins});

    // Label -> the five weekday cells of the data and sum rows ("Summe").
    auto tabelle = [] {
        std::map<QString, QStringList> z;
        for (int r = 1; r < gBericht.ListeZeile; ++r) {
            if (gBericht.TypLesen(r) != "1" && gBericht.TypLesen(r) != "22") continue;
            QStringList tage;
            for (int c = 2; c <= 6; ++c) tage << gBericht.ZelleLesen(r, c);
            z[gBericht.ZelleLesen(r, 1)] = tage;
        }
        return z;
    };
    struct Fall {
        int gesamt, klassen;
        void (*gesamtBuilder)();
        void (*klassenBuilder)();
        const char* zeit;
    };
    const Fall faelle[] = {
        {11, 12, mdlStatistik::Bericht_ME_Gesamt_Daten, mdlStatistik::Bericht_ME_JeKlasse_Daten, "11:45 - 12:15"},
        {21, 22, mdlStatistik::Bericht_LZ_Gesamt_Daten, mdlStatistik::Bericht_LZ_JeKlasse_Daten, "13:30 - 14:15"}};
    for (const Fall& f : faelle) {
        for (bool mitSA : {false, true}) {
            SCOPED_TRACE(QStringLiteral("code %1, with beginners %2").arg(f.klassen).arg(mitSA).toStdString());
            gMitSchulanfaengern = mitSA;
            bauen(f.klassen, f.klassenBuilder);
            const auto klassen = tabelle();
            // Without class: "", "  " and no value at level 1; with beginners also the three beginners so stored.
            EXPECT_EQ(klassen.at(""),
                      mitSA ? QStringList({"6", "0", "0", "0", "3"}) : QStringList({"3", "0", "0", "0", "0"}));
            EXPECT_EQ(klassen.at("1a"),
                      mitSA ? QStringList({"2", "0", "0", "0", "1"}) : QStringList({"1", "0", "0", "0", "0"}));
            EXPECT_EQ(klassen.count("0a"), mitSA ? 1u : 0u);

            bauen(f.gesamt, f.gesamtBuilder);
            const auto gesamt = tabelle();
            const QStringList summe =
                mitSA ? QStringList({"21", "1", "0", "0", "5"}) : QStringList({"16", "1", "0", "0", "0"});
            EXPECT_EQ(gesamt.at(f.zeit), summe);
            EXPECT_EQ(klassen.at("Summe"), summe);
        }
    }
}

}  // namespace
