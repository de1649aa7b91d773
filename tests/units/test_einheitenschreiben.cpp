// The unit writers against a real database file: what follows a unit when it is created, corrected or
// deleted, and that a failing statement leaves every table as it was.
#include "einheiten_fixture.h"

#include "platform/textfile.h"
#include "shell/Listentexttabelle.h"
#include "shell/mdlFehler.h"
#include "units/mdlEinheitenSchreiben.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTime>

#include <array>
#include <functional>
#include <iostream>
#include <map>

namespace {

using namespace einheitentest;
using namespace mdlEinheitenSchreiben;

class Schreiben : public EinheitenTest {
protected:
    void SetUp() override {
        EinheitenTest::SetUp();
        mdlAllgemein::Datenbank_Oeffnen();
    }

    static EinheitEingabe eingabe(const QString& k, const QString& l, const QString& tag, const QString& von,
                                  const QString& bis) {
        EinheitEingabe e;
        e.kName = k;
        e.lName = l;
        e.tag = tag;
        e.von = von;
        e.bis = bis;
        return e;
    }
    // The row as the editor keeps it when the user chooses it now (gConn open). Its group by its ID's table.
    static GewaehlteEinheit gewaehlt(std::int64_t id, const QString& von, const QString& bis, const QString& tag,
                                     const QString& k, Gruppe g = Gruppe::Mensa) {
        return {id, mdlEinheiten::Zeit_Text(von, bis), tag, mdlEinheiten::Slot_Text(von, bis, k),
                mdlEinheiten::Einheit_Lesen(g, id).value_or(mdlEinheiten::EinheitFelder{})};
    }
    static bool geschrieben(Ergebnis e) { return e == Ergebnis::Geschrieben; }
};

// The canteen and the study-time writers differ only in their group values.
struct Art {
    Gruppe gruppe;
    const char* tabelle;
    const char* praefix;
    const char* typ;
    const char* feld1;
    // The other group, whose rows must stay untouched.
    const char* andereTabelle;
    const char* anderesPraefix;
    const char* andererTyp;
    const char* anderesFeld1;
};
const Art kArten[] = {{Gruppe::Mensa, "GR1", "GR1", "Mensa", "ME", "GR2", "GR2", "Lernzeit", "LZ"},
                      {Gruppe::Lernzeit, "GR2", "GR2", "Lernzeit", "LZ", "GR1", "GR1", "Mensa", "ME"}};

TEST_F(Schreiben, NeueEinheitJeTagEineZeileUndEineBelegungszeile) {
    for (const Art& a : kArten) {
        EinheitEingabe e = eingabe("M1", "Mittag", "", "12:00", "12:45");
        e.ueZeit = "11:30 - 12:15";
        e.tage = {true, false, true, false, true};
        ASSERT_TRUE(ME_LZ_Daten_NEU(a.gruppe, e));
        const plat::Recordset rs =
            db.query(QStringLiteral("SELECT Tag, Zeit, Zeit_K_Name, UE_Zeit, K_Name, L_Name FROM %1 ORDER BY ID")
                         .arg(a.tabelle));
        ASSERT_EQ(rs.count(), 3);
        const QStringList tage = {"MO", "MI", "FR"};
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(rs.at(r, 0).toString(), tage[r]);
            EXPECT_EQ(rs.at(r, 1).toString(), "12:00 - 12:45");
            EXPECT_EQ(rs.at(r, 2).toString(), "12:00 - 12:45 M1");
            EXPECT_EQ(rs.at(r, 3).toString(), "11:30 - 12:15");
        }
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Parameter WHERE Feld1 = ?", {a.feld1}), 1);
        EXPECT_EQ(wert("SELECT Feld3 FROM Parameter WHERE Feld1 = ?", {a.feld1}), "12:00 - 12:45 M1");
        EXPECT_TRUE(db.scalar("SELECT ID FROM Parameter WHERE Feld1 = ?", {a.feld1}).isNull());
    }
    EXPECT_TRUE(boxen.shown().empty());

    // Without a weekday nothing is written, and the writer says so.
    const QStringList vorher = abbild();
    for (const Art& a : kArten) EXPECT_FALSE(ME_LZ_Daten_NEU(a.gruppe, eingabe("M9", "Neu", "", "12:00", "12:45")));
    EXPECT_FALSE(AG_Daten_NEU(eingabe("M9", "Neu", "", "12:00", "12:45")));
    EXPECT_EQ(abbild(), vorher);
    EXPECT_EQ(boxen.shown().size(), 3u);
}

TEST_F(Schreiben, KorrekturTraegtDenNeuenSlotNurInDieBuchungenDesWochentagsUndDieDerArt) {
    for (const Art& a : kArten) {
        db.execute("DELETE FROM Stammdaten");
        for (const char* t : {"SCH_Notiz", "ME_LZ_AG_Notizen", "Parameter", "GR1", "GR2"})
            db.execute(QStringLiteral("DELETE FROM %1").arg(t));
        const QString alt = "12:00 - 12:45 M1", neu = "12:00 - 13:00 M1";
        const QString spalteMO = QString(a.praefix) + "_MO", spalteDI = QString(a.praefix) + "_DI";
        const std::int64_t mo = einheit(a.tabelle, "M1", "Mittag", "MO", "12:00", "12:45");
        const std::int64_t di = einheit(a.tabelle, "M1", "Mittag", "DI", "12:00", "12:45");
        einheit(a.andereTabelle, "M1", "Andere", "MO", "12:00", "12:45");
        const int aktiv = schueler("Aktiv", "1a", {{spalteMO, alt}, {spalteDI, alt}});
        const int inaktiv = schueler("Inaktiv", "1a", {{"aktiv", false}, {spalteMO, "12:00 - 12:45 m1"}});
        const int andere = schueler("Andere", "1b", {{QString(a.anderesPraefix) + "_MO", alt}});
        notiz(aktiv, a.praefix, "MO", "Mittag", "12:00 - 12:45", alt);
        notiz(aktiv, a.praefix, "DI", "Mittag", "12:00 - 12:45", alt);
        notiz(andere, a.anderesPraefix, "MO", "Andere", "12:00 - 12:45", alt);
        listentext(a.typ, "M1", "Mittag", "", "12:00 - 12:45", alt);
        listentext(a.andererTyp, "M1", "Andere", "", "12:00 - 12:45", alt);
        parameter("M1", a.feld1, "12:00 - 12:45", alt);
        parameter("M1", a.anderesFeld1, "12:00 - 12:45", alt);

        EinheitEingabe e = eingabe("M1", "Mittag", "MO", "12:00", "13:00");
        ASSERT_TRUE(
            geschrieben(ME_LZ_Daten_KORREKTUR(a.gruppe, e, gewaehlt(mo, "12:00", "12:45", "MO", "M1", a.gruppe))));

        EXPECT_EQ(feld(aktiv, spalteMO), neu);
        EXPECT_EQ(feld(aktiv, spalteDI), alt);    // the Tuesday row keeps its slot
        EXPECT_EQ(feld(inaktiv, spalteMO), neu);  // deactivated and in other case, moved too
        EXPECT_EQ(feld(andere, QString(a.anderesPraefix) + "_MO"), alt);
        EXPECT_EQ(wert("SELECT Zeit_K_Name FROM SCH_Notiz WHERE SCH_ID = ? AND Tag = 'MO'", {aktiv}), neu);
        EXPECT_EQ(wert("SELECT Zeit FROM SCH_Notiz WHERE SCH_ID = ? AND Tag = 'MO'", {aktiv}), "12:00 - 13:00");
        EXPECT_EQ(wert("SELECT Zeit_K_Name FROM SCH_Notiz WHERE SCH_ID = ? AND Tag = 'DI'", {aktiv}), alt);
        EXPECT_EQ(wert("SELECT Zeit_K_Name FROM SCH_Notiz WHERE SCH_ID = ?", {andere}), alt);
        // The Tuesday keeps the old slot text: the list text stays under it, and every list finds it by short name.
        EXPECT_EQ(wert("SELECT Zeit_K_Name FROM ME_LZ_AG_Notizen WHERE Typ = ?", {a.typ}), alt);
        EXPECT_EQ(wert("SELECT Zeit_K_Name FROM ME_LZ_AG_Notizen WHERE Typ = ?", {a.andererTyp}), alt);
        EXPECT_EQ(wert("SELECT Feld3 FROM Parameter WHERE Feld1 = ?", {a.feld1}), neu);
        EXPECT_EQ(wert("SELECT Feld2 FROM Parameter WHERE Feld1 = ?", {a.feld1}), "12:00 - 13:00");
        EXPECT_EQ(wert("SELECT Feld3 FROM Parameter WHERE Feld1 = ?", {a.anderesFeld1}), alt);
        EXPECT_EQ(wert(QStringLiteral("SELECT Zeit_K_Name FROM %1 WHERE ID = ?").arg(a.tabelle), {mo}), neu);
        EXPECT_EQ(mdlEinheiten::Zeit_Anzeige(
                      db.scalar(QStringLiteral("SELECT Zeit_Bis FROM %1 WHERE ID = ?").arg(a.tabelle), {mo})),
                  "13:00");
        EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Zeit_K_Name = ?").arg(a.tabelle), {alt}), 1);
        EXPECT_EQ(wert(QStringLiteral("SELECT Zeit_K_Name FROM %1").arg(a.andereTabelle)), alt);

        // With the Tuesday the old slot text is no day's any more: the list text takes the new one.
        ASSERT_TRUE(geschrieben(ME_LZ_Daten_KORREKTUR(a.gruppe, eingabe("M1", "Mittag", "DI", "12:00", "13:00"),
                                                      gewaehlt(di, "12:00", "12:45", "DI", "M1", a.gruppe))));
        EXPECT_EQ(wert("SELECT Zeit_K_Name FROM ME_LZ_AG_Notizen WHERE Typ = ?", {a.typ}), neu);
        EXPECT_EQ(wert("SELECT Zeit FROM ME_LZ_AG_Notizen WHERE Typ = ?", {a.typ}), "12:00 - 13:00");
        EXPECT_EQ(wert("SELECT Zeit_K_Name FROM ME_LZ_AG_Notizen WHERE Typ = ?", {a.andererTyp}), alt);
    }
}

// A database of an older version holds two text rows of M1 for class 1A: one under the Friday's time (the lower
// ID) and one under the Monday's. A correction of either day deletes no row: the rows of its old slot text take the
// new one (that slot is no other day's), the other day's row stays, and each day's list of 1A offers afterwards
// what it offered before. Another class's row, the other kind's and another unit's stay.
TEST_F(Schreiben, EineKorrekturLaesstJedemTagSeineTextzeile) {
    struct Fall {
        const char* tag;
        const char* von;
        const char* bis;
        QStringList danach;  // Klasse|Zeit_K_Name|Anmerkung_V of the kind's rows
    };
    const Fall faelle[] = {
        {"MO",
         "11:45",
         "12:15",
         {"1A|12:00 - 12:30 M1|Freitag", "1A|11:50 - 12:20 M1|Montag", "2B|12:00 - 12:30 M1|2B",
          "1A|12:15 - 12:45 M2|M2"}},
        {"FR",
         "12:00",
         "12:30",
         {"1A|11:50 - 12:20 M1|Freitag", "1A|11:45 - 12:15 M1|Montag", "2B|11:50 - 12:20 M1|2B",
          "1A|12:15 - 12:45 M2|M2"}},
    };
    for (const Art& a : kArten)
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(a.tabelle) + " " + f.tag);
            for (const char* t : {"GR1", "GR2", "ME_LZ_AG_Notizen", "Parameter"})
                db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
            const std::int64_t mo = einheit(a.tabelle, "M1", "Mittag", "MO", "11:45", "12:15");
            const std::int64_t fr = einheit(a.tabelle, "M1", "Mittag", "FR", "12:00", "12:30");
            einheit(a.tabelle, "M2", "Mittag", "MO", "12:15", "12:45");
            const auto zeile = [&](const char* typ, const char* klasse, const char* k, const char* slot,
                                   const char* text) {
                db.insert(
                    "ME_LZ_AG_Notizen",
                    {{"Typ", typ}, {"Klasse", klasse}, {"K_Name", k}, {"Zeit_K_Name", slot}, {"Anmerkung_V", text}});
            };
            zeile(a.typ, "1A", "M1", "12:00 - 12:30 M1", "Freitag");
            zeile(a.typ, "1a", "M1", "11:45 - 12:15 M1", "Montag");
            zeile(a.typ, "2B", "M1", "12:00 - 12:30 M1", "2B");
            zeile(a.typ, "1A", "M2", "12:15 - 12:45 M2", "M2");
            zeile(a.andererTyp, "1A", "M1", "11:45 - 12:15 M1", "andere Art");
            zeile(a.andererTyp, "1A", "M1", "12:00 - 12:30 M1", "andere Art");
            const bool montag = QLatin1String(f.tag) == QLatin1String("MO");
            ASSERT_TRUE(
                geschrieben(ME_LZ_Daten_KORREKTUR(a.gruppe, eingabe("M1", "Mittag", f.tag, "11:50", "12:20"),
                                                  gewaehlt(montag ? mo : fr, f.von, f.bis, f.tag, "M1", a.gruppe))));
            EXPECT_EQ(testenv::rows(db,
                                    "SELECT upper(Klasse), Zeit_K_Name, Anmerkung_V FROM ME_LZ_AG_Notizen WHERE "
                                    "Typ = ? ORDER BY ID",
                                    {a.typ}),
                      f.danach);
            EXPECT_EQ(anzahl("SELECT COUNT(*) FROM ME_LZ_AG_Notizen WHERE Typ = ?", {a.andererTyp}), 2);
            // What each day's list of 1A offers now, at the day's time.
            const auto art =
                a.gruppe == Gruppe::Mensa ? Listentexttabelle::Art::Mensa : Listentexttabelle::Art::Lernzeit;
            const auto angeboten = [&](const char* slot) {
                return Listentexttabelle::Lesen({art, "1A", QString::fromUtf8(slot), {}, "M1", {}}).texte.vorher;
            };
            EXPECT_EQ(angeboten(montag ? "11:50 - 12:20 M1" : "11:45 - 12:15 M1"), "Montag");
            EXPECT_EQ(angeboten(montag ? "12:00 - 12:30 M1" : "11:50 - 12:20 M1"), "Freitag");
        }
}

// Older data with a text row per time: rows with the short name, rows without one, rows of a time no day has any
// more. One day of M2 is corrected with the unit editor's writer, then corrected back. Afterwards every other
// day's list of 1A and 1B offers what it offered before, and the corrected day's list what the case names: its own
// texts as before (where another day keeps its old time: a copy of them on its new time), on another day's time what
// that day's list offered, on a time a day once had the rows of that time. Corrected back, every list offers its
// texts of before. No row is lost, none changes its texts.
TEST_F(Schreiben, EineKorrekturAendertNichtWasDieListenAnbieten) {
    struct Zeile {
        const char* klasse;
        const char* kName;
        const char* slot;
        const char* text;
    };
    struct Fall {
        const char* name;
        std::vector<std::pair<const char*, const char*>> tage;  // weekday and start; M2 lasts 30 minutes
        std::vector<Zeile> zeilen;
        const char* tag;                        // the corrected day
        const char* von;                        // its new start
        std::array<const char*, 2> korrigiert;  // what its lists of 1A and 1B offer then
        bool anderswo = false;                  // after the choice another workstation moves the other days to 12:55
    };
    const std::vector<std::pair<const char*, const char*>> moBisDo1245 = {
        {"MO", "12:45"}, {"DI", "12:45"}, {"MI", "12:45"}, {"DO", "12:45"}, {"FR", "12:50"}};
    const Fall faelle[] = {
        {"Freitag auf die Zeit der anderen Tage",
         moBisDo1245,
         {{"1A", "M2", "11:00 - 11:30 M2", "älter"},
          {"1A", "M2", "12:50 - 13:20 M2", "Freitag"},
          {"1B", "", "12:45 - 13:15 M2", "1B Mo-Do"},
          {"1B", "", "12:50 - 13:20 M2", "1B Freitag"}},
         "FR",
         "12:45",
         {"älter", "1B Mo-Do"}},
        {"Dienstag auf die Zeit des Montags",
         {{"MO", "11:45"}, {"DI", "11:50"}},
         {{"1A", "M2", "10:00 - 10:30 M2", "älter"},
          {"1A", "M2", "11:50 - 12:20 M2", "Dienstag"},
          {"1B", "", "11:50 - 12:20 M2", "1B Dienstag"}},
         "DI",
         "11:45",
         {"älter", "1B Dienstag"}},
        {"Mittwoch auf eine Zeit für sich",
         {{"MO", "11:45"}, {"DI", "11:45"}, {"MI", "11:45"}, {"DO", "11:45"}},
         {{"1A", "M2", "10:00 - 10:30 M2", "älter"},
          {"1A", "M2", "11:45 - 12:15 M2", "Mo-Do"},
          {"1B", "", "10:00 - 10:30 M2", "1B älter"},
          {"1B", "", "11:45 - 12:15 M2", "1B Mo-Do"}},
         "MI",
         "11:50",
         {"Mo-Do", "1B Mo-Do"}},
        {"Freitag allein auf eine neue Zeit",
         {{"MO", "12:00"}, {"DI", "12:00"}, {"FR", "12:30"}},
         {{"1A", "M2", "12:00 - 12:30 M2", "Mo-Di"},
          {"1A", "M2", "12:30 - 13:00 M2", "Freitag"},
          {"1B", "", "12:30 - 13:00 M2", "1B Freitag"}},
         "FR",
         "13:00",
         {"Freitag", "1B Freitag"}},
        // Monday and Tuesday keep the old time; the new one is Thursday's, whose list goes on offering its texts:
        // the Wednesday's row is not copied onto it.
        {"Mittwoch auf die Zeit des Donnerstags",
         {{"MO", "11:45"}, {"DI", "11:45"}, {"MI", "11:45"}, {"DO", "12:00"}},
         {{"1A", "M2", "10:00 - 10:30 M2", "älter"},
          {"1A", "M2", "11:45 - 12:15 M2", "Mo-Mi"},
          {"1B", "", "11:45 - 12:15 M2", "1B Mo-Mi"}},
         "MI",
         "12:00",
         {"älter", "1B Mo-Mi"}},
        // A time Monday once had: its rows of 12:00 are its texts again, and those of 11:45 keep their time for the
        // way back.
        {"Montag allein auf eine Zeit, die er einmal hatte",
         {{"MO", "11:45"}, {"DI", "12:15"}},
         {{"1A", "M2", "11:45 - 12:15 M2", "Montag"},
          {"1A", "M2", "12:00 - 12:30 M2", "früher"},
          {"1A", "M2", "12:15 - 12:45 M2", "Dienstag"},
          {"1B", "", "11:45 - 12:15 M2", "1B Montag"},
          {"1B", "", "12:00 - 12:30 M2", "1B früher"}},
         "MO",
         "12:00",
         {"früher", "1B früher"}},
        {"die anderen Tage inzwischen anderswo verlegt",
         moBisDo1245,
         {{"1A", "M2", "11:00 - 11:30 M2", "älter"},
          {"1A", "M2", "12:50 - 13:20 M2", "Freitag"},
          {"1B", "", "12:50 - 13:20 M2", "1B Freitag"}},
         "FR",
         "12:45",
         {"Freitag", "1B Freitag"},
         true},
    };
    const auto bis = [](const QString& von) {
        return QTime::fromString(von, "hh:mm").addSecs(30 * 60).toString("hh:mm");
    };
    for (const Art& a : kArten)
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(a.tabelle) + ": " + f.name);
            {
                plat::Transaction t(db);
                for (const char* tab : {"GR1", "GR2", "ME_LZ_AG_Notizen", "Parameter"})
                    db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tab)));
                for (const auto& [tag, von] : f.tage) einheit(a.tabelle, "M2", "Mittag", tag, von, bis(von));
                for (const Zeile& z : f.zeilen)
                    db.insert("ME_LZ_AG_Notizen", {{"Typ", a.typ},
                                                   {"Klasse", z.klasse},
                                                   {"K_Name", z.kName},
                                                   {"L_Name", "Mittag"},
                                                   {"Zeit", QString::fromUtf8(z.slot).left(13)},
                                                   {"Zeit_K_Name", z.slot},
                                                   {"Anmerkung_V", QString::fromUtf8(z.text)}});
                t.commit();
            }
            const auto art =
                a.gruppe == Gruppe::Mensa ? Listentexttabelle::Art::Mensa : Listentexttabelle::Art::Lernzeit;
            // What each day's lists of 1A and 1B offer now, by weekday.
            const auto angebote = [&] {
                std::map<QString, QStringList> m;
                const plat::Recordset rs =
                    db.query(QStringLiteral("SELECT Tag, Zeit_K_Name FROM %1").arg(QLatin1String(a.tabelle)));
                for (int r = 0; r < rs.count(); ++r)
                    for (const char* klasse : {"1A", "1B"})
                        m[rs.at(r, 0).toString()]
                            << Listentexttabelle::Lesen({art, klasse, rs.at(r, 1).toString(), {}, "M2", {}})
                                   .texte.vorher;
                return m;
            };
            const auto texte = [&] {
                return testenv::rows(db, "SELECT ID, Anmerkung_V FROM ME_LZ_AG_Notizen ORDER BY ID");
            };
            const auto korrigieren = [&](const GewaehlteEinheit& u, const QString& von) {
                return geschrieben(ME_LZ_Daten_KORREKTUR(a.gruppe, eingabe("M2", "Mittag", f.tag, von, bis(von)), u));
            };
            const std::int64_t id =
                db.scalar(QStringLiteral("SELECT ID FROM %1 WHERE Tag = ?").arg(a.tabelle), {f.tag}).toLong();
            const QString alt = wert(QStringLiteral("SELECT Zeit FROM %1 WHERE ID = ?").arg(a.tabelle), {id}).left(5);
            const GewaehlteEinheit gewaehlteZeile = gewaehlt(id, alt, bis(alt), f.tag, "M2", a.gruppe);
            if (f.anderswo)
                for (const char* tag : {"MO", "DI", "MI", "DO"})
                    andererArbeitsplatzKorrigiert(
                        a.tabelle,
                        db.scalar(QStringLiteral("SELECT ID FROM %1 WHERE Tag = ?").arg(a.tabelle), {tag}).toLong(),
                        "12:55", "13:25");
            const auto vorher = angebote();
            const QStringList zeilenVorher = texte();

            ASSERT_TRUE(korrigieren(gewaehlteZeile, f.von));
            auto erwartet = vorher;
            erwartet[f.tag] = QStringList{QString::fromUtf8(f.korrigiert[0]), QString::fromUtf8(f.korrigiert[1])};
            EXPECT_EQ(angebote(), erwartet);
            EXPECT_EQ(texte().mid(0, zeilenVorher.size()), zeilenVorher);

            ASSERT_TRUE(korrigieren(gewaehlt(id, f.von, bis(f.von), f.tag, "M2", a.gruppe), alt));
            EXPECT_EQ(angebote(), vorher);
            EXPECT_EQ(texte().mid(0, zeilenVorher.size()), zeilenVorher);
            EXPECT_TRUE(boxen.shown().empty());
        }
}

TEST_F(Schreiben, EineFehlschlagendeAnweisungLaesstAllesWieEsWar) {
    const QString alt = "12:00 - 12:45 M1";
    const std::int64_t mo = einheit("GR1", "M1", "Mittag", "MO", "12:00", "12:45");
    const int s = schueler("Aktiv", "1a", {{"GR1_MO", alt}});
    notiz(s, "GR1", "MO", "Mittag", "12:00 - 12:45", alt);
    listentext("Mensa", "M1", "Mittag", "", "12:00 - 12:45", alt);
    parameter("M1", "ME", "12:00 - 12:45", alt);
    const int ag = static_cast<int>(arbeitsgruppe("FUSS", "Fußball", "MO", "13:30", "15:00"));
    const int agSchueler = schueler("AG", "1a", {{"GR3_MO", "13:30 - 15:00 FUSS"}, {"GR6_MO", "13:30 - 15:00 FUSS"}});
    notiz(agSchueler, "GR3", "MO", "Fußball", "13:30 - 15:00", "13:30 - 15:00 FUSS");
    const QStringList vorher = abbild();

    // Each case makes the table of its last statement refuse.
    struct Fall {
        const char* name;
        const char* gesperrt;
        std::function<bool()> schreiben;
    };
    EinheitEingabe neu = eingabe("M2", "Spät", "", "13:00", "13:45");
    neu.tage = {true, true, false, false, false};
    const std::vector<Fall> faelle = {
        {"Mensa neu", "Parameter", [&] { return ME_LZ_Daten_NEU(Gruppe::Mensa, neu); }},
        {"Mensa Korrektur", "Parameter",
         [&] {
             return geschrieben(ME_LZ_Daten_KORREKTUR(Gruppe::Mensa, eingabe("M1", "Mittag", "MO", "12:00", "13:00"),
                                                      gewaehlt(mo, "12:00", "12:45", "MO", "M1")));
         }},
        {"Mensa löschen", "SCH_Notiz",
         [&] {
             return geschrieben(ME_LZ_Daten_LOESCHEN(Gruppe::Mensa, eingabe("M1", "Mittag", "MO", "12:00", "12:45"),
                                                     gewaehlt(mo, "12:00", "12:45", "MO", "M1")));
         }},
        {"AG neu", "GR7", [&] { return AG_Daten_NEU(neu); }},
        {"AG Korrektur", "SCH_Notiz",
         [&] {
             return geschrieben(
                 AG_Daten_KORREKTUR(eingabe("FUSS", "Fußball", "MI", "13:30", "15:00"),
                                    gewaehlt(ag, "13:30", "15:00", "MO", "FUSS", Gruppe::Arbeitsgruppe)));
         }},
        {"AG löschen", "SCH_Notiz",
         [&] {
             return geschrieben(AG_Daten_LOESCHEN(eingabe("FUSS", "Fußball", "MO", "13:30", "15:00"),
                                                  gewaehlt(ag, "13:30", "15:00", "MO", "FUSS", Gruppe::Arbeitsgruppe)));
         }},
    };
    for (const Fall& f : faelle) {
        boxen.clear();
        QFile::remove(mdlFehler::Fehlerprotokoll_Pfad());
        tabelleSperren(f.gesperrt);
        EXPECT_FALSE(f.schreiben()) << f.name;
        EXPECT_EQ(abbild(), vorher) << f.name;
        ASSERT_EQ(boxen.shown().size(), 1u) << f.name;
        // A deletion says that nothing was deleted, the others that nothing was changed.
        const bool loeschen = QString::fromUtf8(f.name).endsWith(QStringLiteral("löschen"));
        EXPECT_TRUE(boxen.shown()[0].text.contains(loeschen ? QStringLiteral("\nEs wurde nichts gelöscht.")
                                                            : QStringLiteral("\nEs wurde nichts geändert.")))
            << f.name;
        // The refusal we caused, told in the log.
        EXPECT_TRUE(
            plat::readLines(mdlFehler::Fehlerprotokoll_Pfad()).value_or(QStringList()).join('\n').contains("gesperrt"))
            << f.name;
        tabelleFreigeben(f.gesperrt);
    }
}

// A work group corrected on a full disk: its list text (rich text longer than a page) must grow with the new
// supervisor. The message names the full disk and what to do, not the log; nothing changed.
TEST_F(Schreiben, EineKorrekturAufEinemVollenDatentraegerNenntIhnUndAendertNichts) {
    const QString alt = "13:30 - 15:00 FUSS";
    const std::int64_t ag = arbeitsgruppe("FUSS", "Fußball", "MO", "13:30", "15:00");
    schueler("A", "1a", {{"GR3_MO", alt}});
    db.insert("ME_LZ_AG_Notizen", {{"Typ", "Arbeitsgruppe"},
                                   {"K_Name", "FUSS"},
                                   {"L_Name", "Fußball"},
                                   {"Tag", "MO"},
                                   {"Zeit", "13:30 - 15:00"},
                                   {"Zeit_K_Name", alt},
                                   {"Betreuer", "Herr Kern"},
                                   {"Anmerkung_V", "{\\rtf1 " + QString(6000, QLatin1Char('x')) + "}"}});
    db.execute("VACUUM");  // no free page left in the file
    const GewaehlteEinheit u = gewaehlt(ag, "13:30", "15:00", "MO", "FUSS", Gruppe::Arbeitsgruppe);
    EinheitEingabe e = eingabe("FUSS", "Fußball", "MO", "13:30", "15:00");
    e.betreuer = "Frau Schulze-Hartmann";
    const QStringList vorher = abbild();
    QFile::remove(mdlFehler::Fehlerprotokoll_Pfad());
    {
        testenv::VollerDatentraeger voll;
        mdlAllgemein::Datenbank_Oeffnen();
        EXPECT_EQ(AG_Daten_KORREKTUR(e, u), Ergebnis::Fehler);
    }
    EXPECT_EQ(abbild(), vorher);
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(boxen.shown()[0].text,
              "Fehler beim Ändern der Daten in der Datenbank!\nEs wurde nichts geändert.\n\nDer Datenträger, auf dem "
              "die Datenbank liegt, ist voll. Bitte schaffen Sie dort Platz (oder wenden Sie sich an Ihren "
              "Systemverwalter) und versuchen Sie es dann noch einmal.");
    EXPECT_TRUE(plat::readLines(mdlFehler::Fehlerprotokoll_Pfad())
                    .value_or(QStringList())
                    .join('\n')
                    .contains("database or disk is full"));
}

// Deleting one weekday of a unit clears that weekday's bookings and notes; the unit's list texts and its
// maximum places (kept for all its days) go with its last day only. A day another workstation deleted meanwhile
// counts as gone. Canteen and study time alike; the other kind's rows of the same slot text stay.
TEST_F(Schreiben, LoeschenEinesTagesLaesstDieAnderenTageMitIhrenTextenHoechstzahlenUndNotizen) {
    const QString slot = "14:00 - 14:45 L2";
    for (const Art& a : kArten) {
        SCOPED_TRACE(a.tabelle);
        for (const char* t : {"GR1", "GR2", "SCH_Notiz", "ME_LZ_AG_Notizen", "Parameter", "Stammdaten"})
            db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        std::map<QString, std::int64_t> id;
        for (const char* tag : {"MO", "DI", "MI", "DO", "FR"})
            id[tag] = einheit(a.tabelle, "L2", "Lernzeit 2", tag, "14:00", "14:45");
        einheit(a.andereTabelle, "L2", "Anderes", "DO", "14:00", "14:45");
        const QString sp = QString::fromLatin1(a.tabelle) + "_";
        const int s = schueler("Aktiv", "1a",
                               {{sp + "MO", slot},
                                {sp + "MI", slot},
                                {sp + "DO", slot},
                                {QString::fromLatin1(a.andereTabelle) + "_DO", slot}});
        for (const char* tag : {"MO", "MI", "DO"}) notiz(s, a.praefix, tag, "Lernzeit 2", "14:00 - 14:45", slot);
        notiz(s, a.anderesPraefix, "DO", "Anderes", "14:00 - 14:45", slot);
        listentext(a.typ, "L2", "Lernzeit 2", "", "14:00 - 14:45", slot);
        listentext(a.andererTyp, "L2", "Anderes", "", "14:00 - 14:45", slot);
        parameter("L2", a.feld1, "14:00 - 14:45", slot,
                  {{"Feld4", "3"}, {"Feld5", "3"}, {"Feld6", "3"}, {"Feld7", "3"}, {"Feld8", "12"}});
        parameter("L2", a.anderesFeld1, "14:00 - 14:45", slot);
        const auto loeschen = [&](const char* tag) {
            return geschrieben(ME_LZ_Daten_LOESCHEN(a.gruppe, eingabe("L2", "Lernzeit 2", tag, "14:00", "14:45"),
                                                    gewaehlt(id[tag], "14:00", "14:45", tag, "L2", a.gruppe)));
        };
        const auto notizen = [&](const char* gr) {
            return testenv::rows(db, "SELECT Tag FROM SCH_Notiz WHERE GR = ? ORDER BY Tag_Zahl", {gr});
        };

        ASSERT_TRUE(loeschen("DO"));
        EXPECT_EQ(feld(s, sp + "DO"), "");
        EXPECT_EQ(feld(s, sp + "MO"), slot);
        EXPECT_EQ(feld(s, sp + "MI"), slot);
        EXPECT_EQ(notizen(a.praefix), QStringList({"MO", "MI"}));
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM ME_LZ_AG_Notizen WHERE Typ = ?", {a.typ}), 1);
        EXPECT_EQ(
            testenv::rows(db, "SELECT Feld4, Feld5, Feld6, Feld7, Feld8 FROM Parameter WHERE Feld1 = ?", {a.feld1}),
            QStringList({"3|3|3|3|12"}));

        // MO and MI deleted here, DI and FR at another workstation meanwhile: the last day takes the rest.
        ASSERT_TRUE(loeschen("MO"));
        andererArbeitsplatz([&] {
            db.execute(QStringLiteral("DELETE FROM %1 WHERE Tag IN ('DI', 'FR')").arg(QLatin1String(a.tabelle)));
        });
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Parameter WHERE Feld1 = ?", {a.feld1}), 1);
        ASSERT_TRUE(loeschen("MI"));
        EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(a.tabelle))), 0);
        EXPECT_EQ(notizen(a.praefix), QStringList());
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM ME_LZ_AG_Notizen WHERE Typ = ?", {a.typ}), 0);
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Parameter WHERE Feld1 = ?", {a.feld1}), 0);
        // The other kind's unit of the same slot text keeps everything.
        EXPECT_EQ(feld(s, QString::fromLatin1(a.andereTabelle) + "_DO"), slot);
        EXPECT_EQ(notizen(a.anderesPraefix), QStringList({"DO"}));
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM ME_LZ_AG_Notizen WHERE Typ = ?", {a.andererTyp}), 1);
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Parameter WHERE Feld1 = ?", {a.anderesFeld1}), 1);
    }
}

// A unit is its kind and short name, each day at its own time. "M1" eats on Friday at another time, made by
// correcting its Friday row or by creating the short name again for Friday (in another case): it keeps one
// maximum-places row with its places and its list texts while any of its days is left, whatever time that day
// has; they go with its last day. Days another workstation deleted meanwhile count as gone.
TEST_F(Schreiben, EineEinheitMitEigenerFreitagszeitBehaeltHoechstzahlenUndTexteBisZuIhremLetztenTag) {
    const QString slot = "12:00 - 12:45 M1";
    const QStringList plaetze = {"40|40|35|35|150"};
    for (const Art& a : kArten)
        for (const bool korrektur : {true, false}) {
            SCOPED_TRACE(std::string(a.tabelle) + (korrektur ? " Korrektur" : " zweite Anlage"));
            for (const char* t : {"GR1", "GR2", "SCH_Notiz", "ME_LZ_AG_Notizen", "Parameter", "Stammdaten"})
                db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
            EinheitEingabe neu = eingabe("M1", "Mittag", "", "12:00", "12:45");
            neu.tage = {true, true, true, true, korrektur};
            ASSERT_TRUE(ME_LZ_Daten_NEU(a.gruppe, neu));
            db.execute("UPDATE Parameter SET Feld4 = '40', Feld5 = '40', Feld6 = '35', Feld7 = '35', Feld8 = '150'");
            for (const char* klasse : {"1A", "2B"})
                db.insert("ME_LZ_AG_Notizen", {{"Typ", a.typ},
                                               {"Klasse", klasse},
                                               {"K_Name", "M1"},
                                               {"L_Name", "Mittag"},
                                               {"Zeit", "12:00 - 12:45"},
                                               {"Zeit_K_Name", slot},
                                               {"Anmerkung_V", "vorher"}});
            const QString sp = QString::fromLatin1(a.praefix) + "_";
            Felder buchungen;
            for (const char* tag : {"MO", "DI", "MI", "DO"}) buchungen.push_back({sp + tag, slot});
            const int s = schueler("Anna", "1a", buchungen);

            QString freitag;
            if (korrektur) {
                const std::int64_t fr =
                    db.scalar(QStringLiteral("SELECT ID FROM %1 WHERE Tag = 'FR'").arg(a.tabelle)).toLong();
                db.execute(QStringLiteral("UPDATE Stammdaten SET %1FR = ?").arg(sp), {slot});
                ASSERT_TRUE(geschrieben(ME_LZ_Daten_KORREKTUR(a.gruppe, eingabe("M1", "Mittag", "FR", "11:30", "12:15"),
                                                              gewaehlt(fr, "12:00", "12:45", "FR", "M1", a.gruppe))));
                freitag = "11:30 - 12:15 M1";
            } else {
                EinheitEingabe fr = eingabe("m1", "Mittag", "", "11:30", "12:15");
                fr.tage = {false, false, false, false, true};
                ASSERT_TRUE(ME_LZ_Daten_NEU(a.gruppe, fr));
                freitag = "11:30 - 12:15 m1";
                db.execute(QStringLiteral("UPDATE Stammdaten SET %1FR = ?").arg(sp), {freitag});
            }
            const auto hoechstzahlen = [&] {
                return testenv::rows(db, "SELECT Feld4, Feld5, Feld6, Feld7, Feld8 FROM Parameter WHERE Feld1 = ?",
                                     {a.feld1});
            };
            const auto texte = [&] {
                return anzahl("SELECT COUNT(*) FROM ME_LZ_AG_Notizen WHERE Typ = ? AND Klasse IN ('1A', '2B')",
                              {a.typ});
            };
            EXPECT_EQ(hoechstzahlen(), plaetze);
            EXPECT_EQ(texte(), 2);
            const auto loeschen = [&](const char* tag) {
                const plat::Recordset rs =
                    db.query(QStringLiteral("SELECT ID, K_Name, Zeit FROM %1 WHERE Tag = ?").arg(a.tabelle), {tag});
                EXPECT_EQ(rs.count(), 1) << tag;
                const QString k = rs.at(0, 1).toString(), von = rs.at(0, 2).toString().left(5),
                              bis = rs.at(0, 2).toString().right(5);
                return geschrieben(ME_LZ_Daten_LOESCHEN(a.gruppe, eingabe(k, "Mittag", tag, von, bis),
                                                        gewaehlt(rs.at(0, 0).toLong(), von, bis, tag, k, a.gruppe)));
            };

            // The Friday with its own time goes: the four other days keep the unit's places and texts.
            ASSERT_TRUE(loeschen("FR"));
            EXPECT_EQ(feld(s, sp + "FR"), "");
            EXPECT_EQ(feld(s, sp + "MO"), slot);
            EXPECT_EQ(hoechstzahlen(), plaetze);
            EXPECT_EQ(texte(), 2);
            // Monday here, Tuesday and Wednesday at another workstation meanwhile: Thursday is the last day.
            ASSERT_TRUE(loeschen("MO"));
            andererArbeitsplatz([&] {
                db.execute(QStringLiteral("DELETE FROM %1 WHERE Tag IN ('DI', 'MI')").arg(QLatin1String(a.tabelle)));
            });
            EXPECT_EQ(hoechstzahlen(), plaetze);
            EXPECT_EQ(texte(), 2);
            ASSERT_TRUE(loeschen("DO"));
            EXPECT_EQ(hoechstzahlen(), QStringList());
            EXPECT_EQ(texte(), 0);
            EXPECT_TRUE(boxen.shown().empty());
        }
}

// A text row without a short name (older data) belongs to the unit whose slot text it carries, at whatever time:
// the unit's lists offer it where they have no row of their own (after the rows that name the unit), a day's
// deletion leaves it findable, and it goes with the unit's last day, so a new unit of the same short name starts
// without it. A row whose slot text carries another short name, and the other kind's row, stay.
TEST_F(Schreiben, EineTextzeileOhneKurznameGehoertZurEinheitIhresSlotsUndGehtMitIhr) {
    for (const Art& a : kArten) {
        SCOPED_TRACE(a.tabelle);
        for (const char* t : {"GR1", "GR2", "ME_LZ_AG_Notizen", "Parameter"})
            db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        const std::int64_t mo = einheit(a.tabelle, "M3", "Mittag", "MO", "12:00", "12:30");
        const std::int64_t fr = einheit(a.tabelle, "M3", "Mittag", "FR", "13:00", "13:30");
        const auto zeile = [&](const char* typ, const char* klasse, const plat::Value& k, const char* slot,
                               const char* text) {
            db.insert("ME_LZ_AG_Notizen", {{"Typ", typ},
                                           {"Klasse", klasse},
                                           {"K_Name", k},
                                           {"Zeit_K_Name", slot},
                                           {"Anmerkung_V", QString::fromUtf8(text)}});
        };
        zeile(a.typ, "1B", "", "13:00 - 13:30 M3", "1B Freitag");
        zeile(a.typ, "1C", plat::Value(), "11:00 - 11:30 m3", "1C älter");
        zeile(a.typ, "1A", "", "11:00 - 11:30 M3", "1A ohne Kurzname");
        zeile(a.typ, "1A", "M3", "13:00 - 13:30 M3", "1A Freitag");
        zeile(a.typ, "1B", "", "13:00 - 13:30 M33", "andere Einheit");
        zeile(a.andererTyp, "1B", "", "13:00 - 13:30 M3", "andere Art");
        const auto art = a.gruppe == Gruppe::Mensa ? Listentexttabelle::Art::Mensa : Listentexttabelle::Art::Lernzeit;
        const auto montag = [&](const char* klasse) {
            return Listentexttabelle::Lesen({art, klasse, "12:00 - 12:30 M3", {}, "M3", {}}).texte.vorher;
        };
        const auto texte = [&] { return testenv::rows(db, "SELECT Anmerkung_V FROM ME_LZ_AG_Notizen ORDER BY ID"); };
        const QStringList alle = texte();
        EXPECT_EQ(montag("1A"), "1A Freitag");  // the row naming the unit before the older one without a name
        EXPECT_EQ(montag("1B"), "1B Freitag");
        EXPECT_EQ(montag("1C"), "1C älter");

        ASSERT_TRUE(geschrieben(ME_LZ_Daten_LOESCHEN(a.gruppe, eingabe("M3", "Mittag", "FR", "13:00", "13:30"),
                                                     gewaehlt(fr, "13:00", "13:30", "FR", "M3", a.gruppe))));
        EXPECT_EQ(texte(), alle);
        EXPECT_EQ(montag("1B"), "1B Freitag");
        EXPECT_EQ(montag("1C"), "1C älter");

        ASSERT_TRUE(geschrieben(ME_LZ_Daten_LOESCHEN(a.gruppe, eingabe("M3", "Mittag", "MO", "12:00", "12:30"),
                                                     gewaehlt(mo, "12:00", "12:30", "MO", "M3", a.gruppe))));
        EXPECT_EQ(texte(), QStringList({"andere Einheit", "andere Art"}));
        EinheitEingabe neu = eingabe("M3", "Mittag neu", "", "13:00", "13:30");
        neu.tage = {false, false, false, false, true};
        ASSERT_TRUE(ME_LZ_Daten_NEU(a.gruppe, neu));
        for (const char* klasse : {"1A", "1B", "1C"})
            EXPECT_FALSE(Listentexttabelle::Lesen({art, klasse, "13:00 - 13:30 M3", {}, "M3", {}}).id) << klasse;
    }
}

TEST_F(Schreiben, NeueArbeitsgruppeKopiertUnterDenIDsIhrerEigenenZeilen) {
    // Another group of the same long name on Tuesday must not lend its ID to the copies.
    const std::int64_t fremd = einheit("GR3", "ANDER", "Fußball", "DI", "08:00", "09:00");
    EinheitEingabe e = eingabe("FUSS", "Fußball", "", "13:30", "15:00");
    e.betreuer = "Frau Berg";
    e.ort = "Halle";
    e.tage = {false, true, false, false, true};
    ASSERT_TRUE(AG_Daten_NEU(e));
    const plat::Recordset gr3 = db.query("SELECT ID, Tag FROM GR3 WHERE K_Name = 'FUSS' ORDER BY ID");
    ASSERT_EQ(gr3.count(), 2);
    EXPECT_EQ(gr3.at(0, 1).toString(), "DI");
    EXPECT_EQ(gr3.at(1, 1).toString(), "FR");
    for (const char* t : {"GR4", "GR5", "GR6", "GR7"}) {
        const plat::Recordset kopie =
            db.query(QStringLiteral("SELECT ID, Tag, Zeit_K_Name, Betreuer, Ort FROM %1 ORDER BY rowid").arg(t));
        ASSERT_EQ(kopie.count(), 2) << t;
        for (int r = 0; r < 2; ++r) {
            EXPECT_EQ(kopie.at(r, 0).toLong(), gr3.at(r, 0).toLong()) << t;
            EXPECT_NE(kopie.at(r, 0).toLong(), fremd) << t;
            EXPECT_EQ(kopie.at(r, 1).toString(), gr3.at(r, 1).toString()) << t;
            EXPECT_EQ(kopie.at(r, 2).toString(), "13:30 - 15:00 FUSS") << t;
            EXPECT_EQ(kopie.at(r, 3).toString(), "Frau Berg") << t;
            EXPECT_EQ(kopie.at(r, 4).toString(), "Halle") << t;
        }
    }
}

TEST_F(Schreiben, ArbeitsgruppeVerlegenBewegtDieBuchungenInAllenFuenfPlaetzen) {
    const QString alt = "13:30 - 15:00 FUSS", neu = "14:00 - 15:30 FUSS";
    const std::int64_t id = arbeitsgruppe("FUSS", "Fußball", "MO", "13:30", "15:00");
    arbeitsgruppe("FUSS", "Fußball", "DI", "13:30", "15:00");
    const int a = schueler("A", "1a", {{"GR3_MO", alt}, {"GR5_MO", alt}, {"GR3_MI", "09:00 - 10:00 X"}});
    const int b = schueler("B", "1a", {{"aktiv", false}, {"GR7_MO", alt}, {"GR3_DI", alt}});
    const int c = schueler("C", "1a", {{"GR3_MO", "13:30 - 15:00 ANDER"}});
    notiz(a, "GR3", "MO", "Fußball", "13:30 - 15:00", alt);
    notiz(b, "GR3", "DI", "Fußball", "13:30 - 15:00", alt);
    listentext("Arbeitsgruppe", "FUSS", "Fußball", "MO", "13:30 - 15:00", alt);

    EinheitEingabe e = eingabe("FUSS", "Fußball", "MI", "14:00", "15:30");
    e.betreuer = "Herr Kern";
    e.ort = "Platz";
    const GewaehlteEinheit u = gewaehlt(id, "13:30", "15:00", "MO", "FUSS", Gruppe::Arbeitsgruppe);
    // A's Wednesday booking in the first slot would be replaced: without agreement nothing is written.
    const Ueberschreibungen v = AG_Verlegung_Ueberschreibt(e, u);
    EXPECT_EQ(v, (Ueberschreibungen{{a, "GR3_MI", "09:00 - 10:00 X"}}));
    const QStringList vorher = abbild();
    EXPECT_EQ(AG_Daten_KORREKTUR(e, u), Ergebnis::BuchungenVeraendert);
    EXPECT_EQ(abbild(), vorher);
    EXPECT_TRUE(boxen.shown().empty());
    ASSERT_TRUE(geschrieben(AG_Daten_KORREKTUR(e, u, v)));

    EXPECT_EQ(feld(a, "GR3_MO"), "");
    EXPECT_EQ(feld(a, "GR5_MO"), "");
    EXPECT_EQ(feld(a, "GR3_MI"), neu);  // the day's booking is overwritten, as agreed
    EXPECT_EQ(feld(a, "GR5_MI"), neu);
    EXPECT_EQ(feld(b, "GR7_MO"), "");
    EXPECT_EQ(feld(b, "GR7_MI"), neu);
    EXPECT_EQ(feld(b, "GR3_DI"), alt);  // the Tuesday unit stays
    EXPECT_EQ(feld(c, "GR3_MO"), "13:30 - 15:00 ANDER");
    for (const char* t : {"GR3", "GR4", "GR5", "GR6", "GR7"}) {
        EXPECT_EQ(wert(QStringLiteral("SELECT Tag FROM %1 WHERE ID = ?").arg(t), {id}), "MI") << t;
        EXPECT_EQ(wert(QStringLiteral("SELECT Zeit_K_Name FROM %1 WHERE ID = ?").arg(t), {id}), neu) << t;
        EXPECT_EQ(wert(QStringLiteral("SELECT Betreuer FROM %1 WHERE ID = ?").arg(t), {id}), "Herr Kern") << t;
    }
    EXPECT_EQ(wert("SELECT Zeit_K_Name FROM SCH_Notiz WHERE SCH_ID = ?", {a}), neu);
    EXPECT_EQ(wert("SELECT Tag_Zahl FROM SCH_Notiz WHERE SCH_ID = ?", {a}), "2");
    EXPECT_EQ(wert("SELECT Zeit_K_Name FROM SCH_Notiz WHERE SCH_ID = ?", {b}), alt);
    EXPECT_EQ(wert("SELECT Tag FROM ME_LZ_AG_Notizen"), "MI");
    EXPECT_EQ(wert("SELECT Ort FROM ME_LZ_AG_Notizen"), "Platz");
}

TEST_F(Schreiben, ArbeitsgruppeAufEinenTagOhneBuchungsspaltenWirdAbgelehnt) {
    const std::int64_t id = arbeitsgruppe("FUSS", "Fußball", "MO", "13:30", "15:00");
    schueler("A", "1a", {{"GR3_MO", "13:30 - 15:00 FUSS"}});
    const QStringList vorher = abbild();
    for (const QString tag : {"SA", "SO", "mo", "MO='', GR3_DI"}) {
        boxen.clear();
        EXPECT_EQ(AG_Daten_KORREKTUR(eingabe("FUSS", "Fußball", tag, "13:30", "15:00"),
                                     gewaehlt(id, "13:30", "15:00", "MO", "FUSS", Gruppe::Arbeitsgruppe)),
                  Ergebnis::Fehler);
        EXPECT_EQ(abbild(), vorher) << tag.toStdString();
        ASSERT_EQ(boxen.shown().size(), 1u);
        EXPECT_EQ(boxen.shown()[0].text.section('\n', 0, 0), Meldung_Tag_Ungueltig());
    }
}

TEST_F(Schreiben, ArbeitsgruppeLoeschenRaeumtIhrenTagAuf) {
    const QString slot = "13:30 - 15:00 FUSS";
    const std::int64_t mo = arbeitsgruppe("FUSS", "Fußball", "MO", "13:30", "15:00");
    const std::int64_t di = arbeitsgruppe("FUSS", "Fußball", "DI", "13:30", "15:00");
    const int a = schueler("A", "1a", {{"GR3_MO", slot}, {"GR6_MO", slot}, {"GR4_DI", slot}});
    notiz(a, "GR3", "MO", "Fußball", "13:30 - 15:00", slot);
    notiz(a, "GR4", "DI", "Fußball", "13:30 - 15:00", slot);
    listentext("Arbeitsgruppe", "FUSS", "Fußball", "MO", "13:30 - 15:00", slot);  // carries the day deleted

    ASSERT_TRUE(geschrieben(AG_Daten_LOESCHEN(eingabe("FUSS", "Fußball", "MO", "13:30", "15:00"),
                                              gewaehlt(mo, "13:30", "15:00", "MO", "FUSS", Gruppe::Arbeitsgruppe))));
    EXPECT_EQ(feld(a, "GR3_MO"), "");
    EXPECT_EQ(feld(a, "GR6_MO"), "");
    EXPECT_EQ(feld(a, "GR4_DI"), slot);
    for (const char* t : {"GR3", "GR4", "GR5", "GR6", "GR7"}) {
        EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = ?").arg(t), {mo}), 0) << t;
        EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = ?").arg(t), {di}), 1) << t;
    }
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM SCH_Notiz"), 1);
    EXPECT_EQ(wert("SELECT Tag FROM SCH_Notiz"), "DI");
    // The group's list text stays while it meets on another day, and goes with its last day.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM ME_LZ_AG_Notizen"), 1);
    ASSERT_TRUE(geschrieben(AG_Daten_LOESCHEN(eingabe("FUSS", "Fußball", "DI", "13:30", "15:00"),
                                              gewaehlt(di, "13:30", "15:00", "DI", "FUSS", Gruppe::Arbeitsgruppe))));
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM ME_LZ_AG_Notizen"), 0);
}

// The work group "Mittag" meets on Tuesday at the time the canteen unit "Mittag" has then: deleting or
// correcting the work group's Tuesday takes its own notes (in whichever work-group slot) and leaves the canteen
// and study-time notes of that long name, day and time as they were.
TEST_F(Schreiben, ArbeitsgruppeNimmtDieMensanotizenGleichenNamensTagsUndZeitNichtMit) {
    const QString zeit = "12:30 - 13:00", ag = "12:30 - 13:00 AGM", m2 = "12:30 - 13:00 M2";
    struct Fall {
        const char* name;
        std::function<Ergebnis(std::int64_t id)> hier;
        QStringList agNotizen;  // GR|Tag|Zeit_K_Name of the work-group notes afterwards
    };
    const std::vector<Fall> faelle = {
        {"gelöscht",
         [&](std::int64_t id) {
             return AG_Daten_LOESCHEN(eingabe("AGM", "Mittag", "DI", "12:30", "13:00"),
                                      gewaehlt(id, "12:30", "13:00", "DI", "AGM", Gruppe::Arbeitsgruppe));
         },
         {}},
        {"auf Mittwoch verlegt",
         [&](std::int64_t id) {
             return AG_Daten_KORREKTUR(eingabe("AGM", "Mittag", "MI", "12:45", "13:15"),
                                       gewaehlt(id, "12:30", "13:00", "DI", "AGM", Gruppe::Arbeitsgruppe));
         },
         {"GR3|MI|12:45 - 13:15 AGM", "GR6|MI|12:45 - 13:15 AGM"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (const char* t : {"Stammdaten", "SCH_Notiz", "GR1", "GR2", "GR3", "GR4", "GR5", "GR6", "GR7"})
            db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        const std::int64_t id = arbeitsgruppe("AGM", "Mittag", "DI", "12:30", "13:00");
        einheit("GR1", "M2", "Mittag", "DI", "12:30", "13:00");
        einheit("GR2", "L2", "Mittag", "DI", "12:30", "13:00");
        const QString l2 = "12:30 - 13:00 L2";
        for (int i = 0; i < 7; ++i) {
            const int s = schueler(QStringLiteral("M%1").arg(i), "1a", {{"GR1_DI", m2}});
            notiz(s, "GR1", "DI", "Mittag", zeit, m2);
        }
        const int l = schueler("Lernt", "2b", {{"GR2_DI", l2}});
        notiz(l, "GR2", "DI", "Mittag", zeit, l2);
        const int a = schueler("Ag", "3c", {{"GR3_DI", ag}, {"GR6_DI", ag}});
        notiz(a, "GR3", "DI", "Mittag", zeit, ag);
        notiz(a, "GR6", "DI", "Mittag", zeit, ag);
        const auto andereNotizen = [&] {
            return testenv::rows(db, "SELECT * FROM SCH_Notiz WHERE GR IN ('GR1', 'GR2') ORDER BY ID");
        };
        const QStringList vorher = andereNotizen();
        ASSERT_EQ(vorher.size(), 8);

        ASSERT_TRUE(geschrieben(f.hier(id)));
        EXPECT_EQ(andereNotizen(), vorher);
        EXPECT_EQ(testenv::rows(db,
                                "SELECT GR, Tag, Zeit_K_Name FROM SCH_Notiz WHERE GR NOT IN ('GR1', 'GR2') "
                                "ORDER BY GR"),
                  f.agNotizen);
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE GR1_DI = ?", {m2}), 7);
        EXPECT_EQ(feld(l, "GR2_DI"), l2);
    }
}

// "FUSS" (Herr Alt) and "FUSSM" (Frau Berg) are both "Fußball" on Monday 14:00 - 15:00, told apart by their slot
// texts. Deleting, correcting or moving one of them leaves the other's rows in GR3..GR7, its bookings and its notes
// as they were, and takes along all of its own.
TEST_F(Schreiben, ZweiArbeitsgruppenGleichenNamensTagsUndZeitBleibenGetrennt) {
    const QString fuss = "14:00 - 15:00 FUSS", fussm = "14:00 - 15:00 FUSSM";
    struct Fall {
        const char* name;
        bool fussm;       // which of the two is acted on (the other must stay)
        const char* tag;  // its corrected day and times (empty: deleted)
        const char* von;
        const char* bis;
    };
    const Fall faelle[] = {
        {"FUSSM gelöscht", true, "", "", ""},
        {"FUSS gelöscht", false, "", "", ""},
        {"FUSSM auf 14:30 korrigiert", true, "MO", "14:30", "15:30"},
        {"FUSS auf Mittwoch verlegt", false, "MI", "14:00", "15:00"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (const char* t : {"Stammdaten", "SCH_Notiz", "GR3", "GR4", "GR5", "GR6", "GR7"})
            db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        const std::int64_t idFuss = arbeitsgruppe("FUSS", "Fußball", "MO", "14:00", "15:00");
        const std::int64_t idFussm = arbeitsgruppe("FUSSM", "Fußball", "MO", "14:00", "15:00");
        db.execute("UPDATE GR3 SET Betreuer = 'Herr Alt' WHERE ID = ?", {idFuss});
        db.execute("UPDATE GR3 SET Betreuer = 'Frau Berg' WHERE ID = ?", {idFussm});
        const int a = schueler("A", "1a", {{"GR3_MO", fuss}});
        const int b = schueler("B", "1b", {{"GR4_MO", fussm}});
        const int c = schueler("C", "2a", {{"GR3_MO", fussm}, {"GR5_MO", fuss}});
        notiz(a, "GR3", "MO", "Fußball", "14:00 - 15:00", fuss);
        notiz(b, "GR4", "MO", "Fußball", "14:00 - 15:00", fussm);
        notiz(c, "GR3", "MO", "Fußball", "14:00 - 15:00", fussm);
        notiz(c, "GR5", "MO", "Fußball", "14:00 - 15:00", fuss);

        const std::int64_t id = f.fussm ? idFussm : idFuss, andere = f.fussm ? idFuss : idFussm;
        const QString kName = f.fussm ? "FUSSM" : "FUSS";
        const QString andererSlot = f.fussm ? fuss : fussm;
        // Everything of a group: its rows, the bookings of its slot text and the notes on them.
        const auto spuren = [&](std::int64_t zeile, const QString& s) {
            QStringList l;
            for (const char* t : {"GR3", "GR4", "GR5", "GR6", "GR7"})
                l << testenv::rows(db, QStringLiteral("SELECT * FROM %1 WHERE ID = ?").arg(QLatin1String(t)), {zeile});
            for (const char* k : {"GR3", "GR4", "GR5", "GR6", "GR7"})
                for (const char* tag : {"MO", "MI"})
                    l << testenv::rows(db,
                                       QStringLiteral("SELECT '%1_%2', ID FROM Stammdaten WHERE %1_%2 = ? ORDER BY ID")
                                           .arg(QLatin1String(k), QLatin1String(tag)),
                                       {s});
            l << testenv::rows(db, "SELECT * FROM SCH_Notiz WHERE Zeit_K_Name = ? ORDER BY ID", {s});
            return l;
        };
        const QStringList anderer = spuren(andere, andererSlot);
        const GewaehlteEinheit u = gewaehlt(id, "14:00", "15:00", "MO", kName, Gruppe::Arbeitsgruppe);
        const bool loeschen = QLatin1String(f.tag).isEmpty();
        const Ergebnis r = loeschen ? AG_Daten_LOESCHEN(eingabe(kName, "Fußball", "MO", "14:00", "15:00"), u)
                                    : AG_Daten_KORREKTUR(eingabe(kName, "Fußball", f.tag, f.von, f.bis), u);
        ASSERT_TRUE(geschrieben(r));
        EXPECT_EQ(spuren(andere, andererSlot), anderer);
        // Its own: gone with it, or moved to its new slot text and day.
        const QString neu = loeschen ? QString() : mdlEinheiten::Slot_Text(f.von, f.bis, kName);
        const QStringList eigeneNotizen =
            testenv::rows(db,
                          "SELECT SCH_ID, GR, Tag, Zeit_K_Name FROM SCH_Notiz WHERE ID NOT IN (SELECT ID FROM "
                          "SCH_Notiz WHERE Zeit_K_Name = ?) ORDER BY SCH_ID",
                          {andererSlot});
        if (loeschen) {
            EXPECT_TRUE(eigeneNotizen.isEmpty()) << eigeneNotizen.join('\n').toStdString();
            for (const char* t : {"GR3", "GR4", "GR5", "GR6", "GR7"})
                EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = ?").arg(QLatin1String(t)), {id}), 0)
                    << t;
        } else {
            const QString tag = QLatin1String(f.tag);
            const QStringList erwartet =
                f.fussm ? QStringList{QString("%1|GR4|MO|%2").arg(b).arg(neu), QString("%1|GR3|MO|%2").arg(c).arg(neu)}
                        : QStringList{QString("%1|GR3|MI|%2").arg(a).arg(neu), QString("%1|GR5|MI|%2").arg(c).arg(neu)};
            EXPECT_EQ(eigeneNotizen, erwartet);
            EXPECT_EQ(feld(f.fussm ? b : a, f.fussm ? "GR4_" + tag : "GR3_" + tag), neu);
        }
    }
}

TEST_F(Schreiben, EineAnderswoGeaenderteOderGeloeschteEinheitWirdNichtUeberschrieben) {
    // The user chose the Monday rows; another workstation acts on them (or on another row) before OK.
    const QString m2 = "12:30 - 13:00 M2", fuss = "13:30 - 15:00 FUSS";
    struct Fall {
        const char* name;
        std::function<void(std::int64_t me, std::int64_t di, std::int64_t ag)> anderswo;
        std::function<Ergebnis(const GewaehlteEinheit& me, const GewaehlteEinheit& ag)> hier;
        Ergebnis erwartet;
    };
    const std::vector<Fall> faelle = {
        {"Ende korrigiert, dann Korrektur",
         [&](auto me, auto, auto) { andererArbeitsplatzKorrigiert("GR1", me, "12:30", "13:05"); },
         [&](auto& me, auto&) {
             return ME_LZ_Daten_KORREKTUR(Gruppe::Mensa, eingabe("M2", "Mittag", "MO", "12:30", "13:10"), me);
         },
         Ergebnis::Veraendert},
        {"Ende korrigiert, dann Löschen",
         [&](auto me, auto, auto) { andererArbeitsplatzKorrigiert("GR1", me, "12:30", "13:05"); },
         [&](auto& me, auto&) {
             return ME_LZ_Daten_LOESCHEN(Gruppe::Mensa, eingabe("M2", "Mittag", "MO", "12:30", "13:00"), me);
         },
         Ergebnis::Veraendert},
        {"gelöscht, dann Korrektur",
         [&](auto me, auto, auto) { andererArbeitsplatz([&] { db.execute("DELETE FROM GR1 WHERE ID = ?", {me}); }); },
         [&](auto& me, auto&) {
             return ME_LZ_Daten_KORREKTUR(Gruppe::Mensa, eingabe("M2", "Mittag", "MO", "12:30", "13:10"), me);
         },
         Ergebnis::Veraendert},
        {"nur Unterrichtseinheit geändert",
         [&](auto me, auto, auto) {
             andererArbeitsplatz([&] { db.execute("UPDATE GR1 SET UE_Zeit = '11:30 - 12:15' WHERE ID = ?", {me}); });
         },
         [&](auto& me, auto&) {
             return ME_LZ_Daten_KORREKTUR(Gruppe::Mensa, eingabe("M2", "Mittag", "MO", "12:30", "13:10"), me);
         },
         Ergebnis::Veraendert},
        {"Arbeitsgruppe verlegt, dann Korrektur",
         [&](auto, auto, auto ag) {
             andererArbeitsplatz([&] {
                 for (const char* t : {"GR3", "GR4", "GR5", "GR6", "GR7"})
                     db.execute(QStringLiteral("UPDATE %1 SET Tag = 'DI' WHERE ID = ?").arg(t), {ag});
                 db.execute("UPDATE Stammdaten SET GR3_DI = GR3_MO, GR3_MO = '' WHERE GR3_MO = ?", {fuss});
             });
         },
         [&](auto&, auto& ag) { return AG_Daten_KORREKTUR(eingabe("FUSS", "Fußball", "MO", "14:00", "15:30"), ag); },
         Ergebnis::Veraendert},
        {"Arbeitsgruppe gelöscht, dann Löschen",
         [&](auto, auto, auto ag) {
             andererArbeitsplatz([&] {
                 for (const char* t : {"GR3", "GR4", "GR5", "GR6", "GR7"})
                     db.execute(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(t), {ag});
             });
         },
         [&](auto&, auto& ag) { return AG_Daten_LOESCHEN(eingabe("FUSS", "Fußball", "MO", "13:30", "15:00"), ag); },
         Ergebnis::Veraendert},
        {"Betreuer geändert, dann Löschen",
         [&](auto, auto, auto ag) {
             andererArbeitsplatz([&] { db.execute("UPDATE GR3 SET Betreuer = 'Herr Kern' WHERE ID = ?", {ag}); });
         },
         [&](auto&, auto& ag) { return AG_Daten_LOESCHEN(eingabe("FUSS", "Fußball", "MO", "13:30", "15:00"), ag); },
         Ergebnis::Veraendert},
        {"nur die Dienstagszeile geändert: die Korrektur geht durch",
         [&](auto, auto di, auto) { andererArbeitsplatzKorrigiert("GR1", di, "12:30", "13:05"); },
         [&](auto& me, auto&) {
             return ME_LZ_Daten_KORREKTUR(Gruppe::Mensa, eingabe("M2", "Mittag", "MO", "12:30", "13:10"), me);
         },
         Ergebnis::Geschrieben},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        plat::Transaction einrichten(db);
        for (const char* t : {"Stammdaten", "SCH_Notiz", "Parameter", "GR1", "GR3", "GR4", "GR5", "GR6", "GR7"})
            db.execute(QStringLiteral("DELETE FROM %1").arg(t));
        const std::int64_t me = einheit("GR1", "M2", "Mittag", "MO", "12:30", "13:00");
        const std::int64_t di = einheit("GR1", "M2", "Mittag", "DI", "12:30", "13:00");
        const std::int64_t ag = arbeitsgruppe("FUSS", "Fußball", "MO", "13:30", "15:00");
        parameter("M2", "ME", "12:30 - 13:00", m2);
        for (int i = 0; i < 3; ++i) {
            const int p = schueler(QStringLiteral("S%1").arg(i), "1a", {{"GR1_MO", m2}, {"GR3_MO", fuss}});
            notiz(p, "GR1", "MO", "Mittag", "12:30 - 13:00", m2);
        }
        einrichten.commit();
        // What the editor keeps when the user chooses the rows.
        const GewaehlteEinheit gewaehltME = gewaehlt(me, "12:30", "13:00", "MO", "M2");
        const GewaehlteEinheit gewaehltAG = gewaehlt(ag, "13:30", "15:00", "MO", "FUSS", Gruppe::Arbeitsgruppe);
        f.anderswo(me, di, ag);
        const QStringList danach = abbild();
        boxen.clear();

        EXPECT_EQ(f.hier(gewaehltME, gewaehltAG), f.erwartet);
        if (f.erwartet == Ergebnis::Veraendert) {
            EXPECT_EQ(abbild(), danach);  // what the other workstation wrote stands
            // A refused deletion says that nothing was deleted.
            const bool loeschen = QString::fromUtf8(f.name).endsWith(QStringLiteral("Löschen"));
            EXPECT_EQ(boxen.texts(), std::vector<QString>{loeschen ? Meldung_Einheit_Veraendert_Loeschen()
                                                                   : Meldung_Einheit_Veraendert()});
            EXPECT_TRUE(boxen.texts()[0].endsWith(loeschen ? QStringLiteral("Es wurde nichts gelöscht!")
                                                           : QStringLiteral("Es wurde nichts gespeichert!")));
        } else {
            EXPECT_TRUE(boxen.shown().empty());
            EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE GR1_MO = '12:30 - 13:10 M2'"), 3);
        }
    }
}

TEST_F(Schreiben, EinZwillingAnderswoAngelegtNachDerWahlWirdNichtVerschmolzen) {
    // The user chose a unit; before the save another workstation creates a unit of that day with the slot text
    // the correction would give (in a work group's case possibly only in one slot table). The writer refuses
    // inside its transaction and writes nothing.
    struct Fall {
        const char* name;
        Gruppe gruppe;
        const char* tabelle;  // of the chosen unit and of the twin
        const char* tag;      // the corrected day
        const char* von;      // the corrected times
        const char* bis;
        const char* zwillingK;  // the twin's short name (same letters, perhaps another case)
    };
    const std::vector<Fall> faelle = {
        {"Mensa, neue Zeit", Gruppe::Mensa, "GR1", "MO", "12:45", "13:30", "M1"},
        {"Lernzeit, Kurzname klein", Gruppe::Lernzeit, "GR2", "MO", "13:00", "14:00", "m1"},
        {"Arbeitsgruppe, neuer Tag", Gruppe::Arbeitsgruppe, "GR3", "MI", "12:00", "12:45", "M1"},
        {"Arbeitsgruppe, Zwilling nur in GR6", Gruppe::Arbeitsgruppe, "GR6", "DO", "12:00", "12:45", "M1"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (const char* t : {"Stammdaten", "SCH_Notiz", "GR1", "GR2", "GR3", "GR4", "GR5", "GR6", "GR7"})
            db.execute(QStringLiteral("DELETE FROM %1").arg(t));
        const bool ag = f.gruppe == Gruppe::Arbeitsgruppe;
        const QString alt = "12:00 - 12:45 M1";
        const std::int64_t id = ag ? arbeitsgruppe("M1", "Mittag", "MO", "12:00", "12:45")
                                   : einheit(f.tabelle, "M1", "Mittag", "MO", "12:00", "12:45");
        const QString prefix = ag ? "GR3" : f.tabelle;
        const int a = schueler("A", "1a", {{prefix + "_MO", alt}});
        notiz(a, prefix, "MO", "Mittag", "12:00 - 12:45", alt);
        const GewaehlteEinheit u = gewaehlt(id, "12:00", "12:45", "MO", "M1", f.gruppe);
        andererArbeitsplatz([&] {
            einheit(f.tabelle, f.zwillingK, "Mittag spät", f.tag, f.von, f.bis, QString(f.tabelle) == "GR6" ? 9999 : 0);
            schueler("B", "1b", {{prefix + "_" + f.tag, mdlEinheiten::Slot_Text(f.von, f.bis, f.zwillingK)}});
        });
        const QStringList anderswo = abbild();
        boxen.clear();
        const EinheitEingabe e = eingabe("M1", "Mittag", f.tag, f.von, f.bis);
        const Ergebnis r = ag ? AG_Daten_KORREKTUR(e, u) : ME_LZ_Daten_KORREKTUR(f.gruppe, e, u);
        EXPECT_EQ(r, Ergebnis::Fehler);
        EXPECT_EQ(abbild(), anderswo);
        EXPECT_EQ(boxen.texts(),
                  std::vector<QString>{"Eintrag * " + mdlEinheiten::Slot_Text(f.von, f.bis, f.zwillingK) +
                                       " * für den Tag * " + f.tag +
                                       " * bereits vorhanden. Überprüfen Sie Ihre Eingabe\nEs wurde "
                                       "nichts geändert."});
        EXPECT_EQ(feld(a, prefix + "_MO"), alt);
    }
}

TEST_F(Schreiben, EinZwillingAnderswoAngelegtNachDerPruefungWirdNichtNochEinmalAngelegt) {
    // The window found the days free; before the save another workstation creates a unit of one of them with the
    // slot text the new unit would get, under another long name (for a work group possibly only in one slot
    // table). The creation writer refuses inside its transaction and writes nothing, on no day.
    struct Fall {
        const char* name;
        Gruppe gruppe;
        const char* tabelle;  // of the twin
        const char* zwillingK;
    };
    const std::vector<Fall> faelle = {
        {"Mensa", Gruppe::Mensa, "GR1", "M1"},
        {"Lernzeit, Kurzname klein", Gruppe::Lernzeit, "GR2", "m1"},
        {"Arbeitsgruppe, Zwilling nur in GR6", Gruppe::Arbeitsgruppe, "GR6", "M1"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        andererArbeitsplatz([&] { einheit(f.tabelle, f.zwillingK, "Mittag spät", "MI", "12:00", "12:45", 9999); });
        const QStringList anderswo = abbild();
        boxen.clear();
        EinheitEingabe e = eingabe("M1", "Mittag", QString(), "12:00", "12:45");
        e.tage = {true, false, true, false, false};
        const bool geschrieben = f.gruppe == Gruppe::Arbeitsgruppe ? AG_Daten_NEU(e) : ME_LZ_Daten_NEU(f.gruppe, e);
        EXPECT_FALSE(geschrieben);
        EXPECT_EQ(abbild(), anderswo);
        EXPECT_EQ(boxen.texts(), std::vector<QString>{"Eintrag * 12:00 - 12:45 " + QString(f.zwillingK) +
                                                      " * für den Tag * MI * bereits vorhanden. Überprüfen Sie Ihre "
                                                      "Eingabe\nEs wurde nichts geändert."});
        db.execute(QStringLiteral("DELETE FROM %1").arg(f.tabelle));
    }
    // A free day is written as before.
    EinheitEingabe e = eingabe("M1", "Mittag", QString(), "12:00", "12:45");
    e.tage = {true, false, true, false, false};
    boxen.clear();
    EXPECT_TRUE(ME_LZ_Daten_NEU(Gruppe::Mensa, e));
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM GR1 WHERE K_Name = 'M1'"), 2);
}

TEST_F(Schreiben, MehrAlsTausendSchuelerZiehenMit) {
    // Far more pupils than the 999 places the old pupil list had; prints its time, never fails on it.
    const QString alt = "13:30 - 15:00 FUSS";
    const std::int64_t mo = einheit("GR1", "M1", "Mittag", "MO", "12:00", "12:45");
    const std::int64_t ag = arbeitsgruppe("FUSS", "Fußball", "MO", "13:30", "15:00");
    {
        plat::Transaction t(db);
        for (int i = 0; i < 2500; ++i)
            schueler(QStringLiteral("S%1").arg(i), "1a", {{"GR1_MO", "12:00 - 12:45 M1"}, {"GR3_MO", alt}});
        t.commit();
    }
    QElapsedTimer uhr;
    uhr.start();
    ASSERT_TRUE(geschrieben(ME_LZ_Daten_KORREKTUR(Gruppe::Mensa, eingabe("M1", "Mittag", "MO", "12:00", "13:00"),
                                                  gewaehlt(mo, "12:00", "12:45", "MO", "M1"))));
    ASSERT_TRUE(geschrieben(AG_Daten_KORREKTUR(eingabe("FUSS", "Fußball", "DI", "13:30", "15:00"),
                                               gewaehlt(ag, "13:30", "15:00", "MO", "FUSS", Gruppe::Arbeitsgruppe))));
    std::cout << "[ Zeit     ] zwei Korrekturen mit je 2500 Schülern: " << uhr.elapsed() << " ms" << std::endl;
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE GR1_MO = '12:00 - 13:00 M1'"), 2500);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE GR3_DI = ? AND GR3_MO = ''", {alt}), 2500);
}

}  // namespace
