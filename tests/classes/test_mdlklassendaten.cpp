// The module of the class and lesson-unit data, without windows.
#include "classes/mdlKlassenDaten.h"
#include "klassen_fixture.h"

#include <functional>

using namespace mdlKlassenDaten;
using klassentest::KlassenTest;

// A lesson-time box stores a time of day: the empty box is 00:00, anything but "hh:mm" up to 23:59 has
// no stored value.
TEST(Zeitformat, SpeicherwertNurFuerUhrzeitenDesTages) {
    EXPECT_EQ(Zeit_Text(*Zeit_Speicherwert("")), "00:00");
    EXPECT_EQ(Zeit_Text(*Zeit_Speicherwert("07:30")), "07:30");
    EXPECT_EQ(Zeit_Text(*Zeit_Speicherwert("23:59")), "23:59");
    for (const char* t : {"24:00", "-1:30", " 7:30", "7:45", "25:99", "ab:cd"})
        EXPECT_FALSE(Zeit_Speicherwert(QString::fromLatin1(t))) << t;
    EXPECT_EQ(Zeit_Text(plat::Value()), "");
}

class KlassenDaten : public KlassenTest {
protected:
    void SetUp() override {
        KlassenTest::SetUp();
        mdlAllgemein::Datenbank_Oeffnen();
    }
    QString sortNummern() {
        QStringList l;
        const plat::Recordset rs = db.query("SELECT Zeit, Sort_NR FROM Unterrichtseinheiten ORDER BY ID");
        for (int r = 0; r < rs.count(); ++r) l << rs.at(r, 0).toString() + "=" + rs.at(r, 1).toString();
        return l.join(", ");
    }
};

TEST_F(KlassenDaten, NeueEinheitNimmtHoechsteIDPlusEinsUndNummeriertNachZeit) {
    EXPECT_EQ(Unterrichtseinheit_Neu("09:00 - 09:45"), 1);
    einheit(2, "08:00 - 08:45");
    einheit(5, "10:00 - 10:45");
    EXPECT_EQ(Unterrichtseinheit_Neu("08:00 - 08:45"), 6);
    // Two units with the same time both get the higher number; none holds the number below it.
    EXPECT_EQ(sortNummern(), "09:00 - 09:45=3, 08:00 - 08:45=2, 10:00 - 10:45=4, 08:00 - 08:45=2");
}

TEST_F(KlassenDaten, KorrekturTraegtNeueZeitInAlleSiebenSlottabellen) {
    einheit(1, "07:45 - 08:30");
    einheit(2, "07:45 - 08:30");  // a second unit with the same text
    einheit(3, "09:00 - 09:45");
    for (int n = 1; n <= 7; ++n) {
        slot(n, "alt", "07:45 - 08:30");
        slot(n, "andere", "09:00 - 09:45");
        slot(n, "ohne", "");
    }
    ASSERT_TRUE(Unterrichtseinheit_Korrektur({1, "07:45 - 08:30", "07:50 - 08:35"}));
    const QString neu = QStringList(7, "07:50 - 08:35").join('|');
    EXPECT_EQ(ueZeiten("alt"), neu);
    EXPECT_EQ(ueZeiten("andere"), QStringList(7, "09:00 - 09:45").join('|'));
    EXPECT_EQ(ueZeiten("ohne"), QStringList(7, "").join('|'));
    EXPECT_EQ(text("SELECT Zeit FROM Unterrichtseinheiten WHERE ID=2"), "07:45 - 08:30");
    EXPECT_EQ(sortNummern(), "07:50 - 08:35=2, 07:45 - 08:30=1, 09:00 - 09:45=3");

    // A second correction of the same unit, chosen again, finds the slots the first one wrote.
    ASSERT_TRUE(Unterrichtseinheit_Korrektur({1, "07:50 - 08:35", "08:00 - 08:45"}));
    EXPECT_EQ(ueZeiten("alt"), QStringList(7, "08:00 - 08:45").join('|'));
}

TEST_F(KlassenDaten, LoeschenLeertDieSlotsUndSchliesstDieLuecke) {
    einheit(1, "07:45 - 08:30", 1);
    einheit(2, "08:30 - 09:15", 2);
    einheit(3, "09:15 - 10:00", 3);
    for (int n = 1; n <= 7; ++n) slot(n, "weg", "08:30 - 09:15");
    ASSERT_TRUE(Unterrichtseinheit_Loeschen({2, "08:30 - 09:15", {}}));
    EXPECT_EQ(ueZeiten("weg"), QStringList(7, "").join('|'));
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM GR3 WHERE L_Name='weg'"), 1);  // the slots stay
    EXPECT_EQ(sortNummern(), "07:45 - 08:30=1, 09:15 - 10:00=2");
}

TEST_F(KlassenDaten, VerschwundeneZeileAendertNichts) {
    einheit(1, "07:45 - 08:30", 1);
    slot(1, "a", "07:45 - 08:30");
    db.insert("Bausteine", {{"ID", 1}, {"Bausteine", "Chor"}});
    schueler("Ahn", "1a", true, "Chor");
    const QStringList vorher = abbild();
    EXPECT_FALSE(Unterrichtseinheit_Korrektur({9, "07:45 - 08:30", "10:00 - 10:45"}));
    EXPECT_FALSE(Unterrichtseinheit_Loeschen({9, "07:45 - 08:30", {}}));
    EXPECT_FALSE(Baustein_Korrektur({9, "Chor", "Theater"}));
    EXPECT_FALSE(Baustein_Loeschen({9, "Chor", {}}));
    EXPECT_EQ(abbild(), vorher);
}

// The day-plan notes name their lesson unit by its time: a correction takes the notes of the unit's
// old time along, in the same transaction; notes of other units stay where they are, also when the
// correction moves the unit past them in the order of the units.
TEST_F(KlassenDaten, KorrekturNimmtDieTagesplanNotizenDerEinheitMit) {
    einheit(1, "15:30 - 16:15", 1);
    einheit(2, "16:15 - 17:00", 2);
    int n = 0;
    for (int sch = 1; sch <= 5; ++sch)
        for (const QString& tag : klassentest::kTage) notiz(++n, sch, "15:30 - 16:15", tag, "Notiz");
    notiz(26, 1, "16:15 - 17:00", "MO", "andere");
    notiz(27, 2, "07:00 - 07:45", "MO", "ohne Einheit");
    const auto anzahlBei = [this](const QString& ue) {
        return anzahl("SELECT COUNT(*) FROM WP_Notiz WHERE UE=?", {ue});
    };

    ASSERT_TRUE(Unterrichtseinheit_Korrektur({1, "15:30 - 16:15", "15:35 - 16:20"}));
    EXPECT_EQ(anzahlBei("15:35 - 16:20"), 25);
    EXPECT_EQ(anzahlBei("15:30 - 16:15"), 0);
    EXPECT_EQ(text("SELECT UE FROM WP_Notiz WHERE ID=26"), "16:15 - 17:00");
    EXPECT_EQ(text("SELECT UE FROM WP_Notiz WHERE ID=27"), "07:00 - 07:45");
    EXPECT_EQ(text("SELECT Notiz FROM WP_Notiz WHERE ID=25"), "Notiz");

    // Now after unit 2 in the order of the units.
    ASSERT_TRUE(Unterrichtseinheit_Korrektur({1, "15:35 - 16:20", "17:00 - 17:45"}));
    EXPECT_EQ(sortNummern(), "17:00 - 17:45=2, 16:15 - 17:00=1");
    EXPECT_EQ(anzahlBei("17:00 - 17:45"), 25);
    EXPECT_EQ(text("SELECT UE FROM WP_Notiz WHERE ID=26"), "16:15 - 17:00");
}

// Two units are never given one time by a correction: their slots and notes could no longer be told
// apart, and swapping two units that way would mix them up. Nothing is written.
TEST_F(KlassenDaten, KorrekturAufDieZeitEinerAnderenEinheitSchreibtNichts) {
    einheit(1, "15:30 - 16:15", 1);
    einheit(2, "16:15 - 17:00", 2);
    slot(1, "a", "15:30 - 16:15");
    slot(1, "b", "16:15 - 17:00");
    notiz(1, 1, "15:30 - 16:15", "MO", "a");
    notiz(2, 1, "16:15 - 17:00", "MO", "b");
    const QStringList vorher = abbild();
    bool vergeben = false;
    EXPECT_FALSE(Unterrichtseinheit_Korrektur({1, "15:30 - 16:15", "16:15 - 17:00"}, &vergeben));
    EXPECT_TRUE(vergeben);
    EXPECT_EQ(abbild(), vorher);
    EXPECT_FALSE(gConn.inTransaction());

    // Swapped through a free time, each unit keeps its own slots and notes.
    ASSERT_TRUE(Unterrichtseinheit_Korrektur({1, "15:30 - 16:15", "23:00 - 23:45"}, &vergeben));
    EXPECT_FALSE(vergeben);
    ASSERT_TRUE(Unterrichtseinheit_Korrektur({2, "16:15 - 17:00", "15:30 - 16:15"}));
    ASSERT_TRUE(Unterrichtseinheit_Korrektur({1, "23:00 - 23:45", "16:15 - 17:00"}));
    EXPECT_EQ(notizUEs(), "1:16:15 - 17:00, 2:15:30 - 16:15");
    EXPECT_EQ(text("SELECT UE_Zeit FROM GR1 WHERE L_Name='a'"), "16:15 - 17:00");
    EXPECT_EQ(text("SELECT UE_Zeit FROM GR1 WHERE L_Name='b'"), "15:30 - 16:15");

    // The unit's own time typed again is no other unit's time.
    EXPECT_TRUE(Unterrichtseinheit_Korrektur({1, "16:15 - 17:00", "16:15 - 17:00"}, &vergeben));
    EXPECT_FALSE(vergeben);
}

TEST_F(KlassenDaten, DatenbankfehlerMittenInDerKorrekturLaesstAllesWieVorher) {
    einheit(1, "07:45 - 08:30", 1);
    for (int n = 1; n <= 6; ++n) slot(n, "a", "07:45 - 08:30");
    notiz(1, 1, "07:45 - 08:30", "MO", "holt Oma ab");  // the notes move before the slots of GR7 fail
    db.execute("ALTER TABLE GR7 DROP COLUMN UE_Zeit");
    const QStringList vorher = abbild();
    EXPECT_THROW(Unterrichtseinheit_Korrektur({1, "07:45 - 08:30", "10:00 - 10:45"}), plat::DbError);
    EXPECT_THROW(Unterrichtseinheit_Loeschen({1, "07:45 - 08:30", {}}), plat::DbError);
    EXPECT_EQ(abbild(), vorher);
    EXPECT_FALSE(gConn.inTransaction());
}

TEST_F(KlassenDaten, NamenMitHochkommaWerdenGenauGetragen) {
    klasse("3'a");
    klasse("3a");
    EXPECT_TRUE(Klasse_Vorhanden("3'a"));
    schueler("Ahn", "3'a", true);
    schueler("Bo", "3'a", false);
    EXPECT_EQ(Aktive_Schueler_Zaehlen("3'a"), 1);
    EXPECT_EQ(Klasse_Loeschen("3'a").zeilen, 0);  // not while an active pupil is in it
    db.execute("UPDATE Stammdaten SET aktiv=0");
    EXPECT_EQ(Klasse_Loeschen("3'a").zeilen, 5);
    EXPECT_FALSE(Klasse_Vorhanden("3'a"));
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Klassen WHERE Klasse='3a'"), 5);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE Klasse=?", {"3'a"}), 2);  // pupils keep it
}

TEST_F(KlassenDaten, BausteinUmbenennenUndLoeschenTragenDenNamenZuDenSchuelern) {
    EXPECT_EQ(Baustein_Neu("Sport' AG"), 1);
    db.insert("Bausteine", {{"ID", 7}, {"Bausteine", "Chor"}});
    EXPECT_EQ(Baustein_Neu("Chor"), 8);  // a name may occur twice
    const int a = schueler("Ahn", "1a", true, "Sport' AG");
    const int b = schueler("Bo", "1a", false, "Sport' AG");
    const int c = schueler("Cem", "1a", true, "Chor");
    const int d = schueler("Dag", "1a", true, "");
    ASSERT_TRUE(Baustein_Korrektur({1, "Sport' AG", "Schwimmen"}));
    auto baustein = [&](int id) { return text("SELECT Baustein FROM Stammdaten WHERE ID=?", {id}); };
    EXPECT_EQ(baustein(a), "Schwimmen");
    EXPECT_EQ(baustein(b), "Schwimmen");
    EXPECT_EQ(baustein(c), "Chor");
    EXPECT_EQ(baustein(d), "");
    EXPECT_EQ(text("SELECT Bausteine FROM Bausteine WHERE ID=1"), "Schwimmen");

    // A block without a name relabels no pupil with an empty block.
    db.insert("Bausteine", {{"ID", 20}, {"Bausteine", ""}});
    ASSERT_TRUE(Baustein_Korrektur({20, "", "Neu"}));
    EXPECT_EQ(baustein(d), "");

    ASSERT_TRUE(Baustein_Loeschen({7, "Chor", {}}));
    EXPECT_EQ(baustein(c), "");
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Bausteine WHERE ID=7"), 0);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Bausteine WHERE ID=8"), 1);
}

TEST_F(KlassenDaten, UnterrichtszeitenSchreibenNurDieGewaehlteZeile) {
    klasse("1a");
    const std::int64_t id = db.scalar("SELECT ID FROM Klassen WHERE Klasse='1a' AND Tag='DI'").toLong();
    EXPECT_EQ(Unterrichtszeiten_Schreiben({id, {"07:45", "", "07:30", "13:00"}, *Klassen_Zeile_Lesen(id)}), 1);
    const auto z = Klassen_Zeile_Lesen(id);
    ASSERT_TRUE(z);
    EXPECT_EQ(z->zeiten, (std::array<QString, 4>{"07:45", "00:00", "07:30", "13:00"}));
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Klassen WHERE Unterrichtsbeginn IS NOT NULL"), 1);

    const QStringList vorher = abbild();
    EXPECT_THROW(Unterrichtszeiten_Schreiben({id, {"08:00", "24:00", " 7:30", ""}, *z}), plat::DbError);
    // An end that is not after its begin is never stored, whoever writes.
    EXPECT_THROW(Unterrichtszeiten_Schreiben({id, {"13:00", "08:00", "", ""}, *z}), plat::DbError);
    EXPECT_THROW(Unterrichtszeiten_Schreiben({id, {"", "", "14:00", "14:00"}, *z}), plat::DbError);
    EXPECT_EQ(Unterrichtszeiten_Schreiben({0, {"08:00", "", "", ""}, {}}), 0);
    EXPECT_EQ(abbild(), vorher);
    EXPECT_FALSE(gConn.inTransaction());
}

TEST_F(KlassenDaten, StundenplanFuegtBeimErstenSpeichernHinzuUndAendertDanach) {
    klasse("1a");
    db.insert("Stundenplan", {{"ID", 4}, {"Klasse", "2b"}, {"UE", "07:45 - 08:30"}, {"MO", "Sport"}});
    EXPECT_EQ(
        Stundenplan_Schreiben("1a", {}, {{0, "07:45 - 08:30", {"De", "", "Ma", "", ""}}, {0, "08:30 - 09:15", {}}}),
        StundenplanErgebnis::Gespeichert);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stundenplan WHERE Klasse='1a'"), 2);
    EXPECT_EQ(text("SELECT group_concat(ID) FROM (SELECT ID FROM Stundenplan WHERE Klasse='1a' ORDER BY ID)"), "5,6");
    Stundenplan_Schreiben("1a", Stundenplan_Lesen("1a"),
                          {{0, "07:45 - 08:30", {"Deutsch", "", "", "", "Kunst"}}, {0, "08:30 - 09:15", {}}});
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stundenplan"), 3);
    const auto zeilen = Stundenplan_Lesen("1a");
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0].ue, "07:45 - 08:30");
    EXPECT_EQ(zeilen[0].tage, (std::array<QString, 5>{"Deutsch", "", "", "", "Kunst"}));
    EXPECT_EQ(text("SELECT MO FROM Stundenplan WHERE Klasse='2b'"), "Sport");
}

// Workstation A read a row when its user chose it; workstation B (a second connection) changed or
// deleted that row before A's OK. A's writer writes nothing and leaves B's change as it is.
TEST_F(KlassenDaten, ZeileDieEinAndererArbeitsplatzGeaendertHatBleibtUnberuehrt) {
    auto grunddaten = [this] {
        plat::Transaction tr(db);
        for (const QString t : {"Bausteine", "Stammdaten", "Unterrichtseinheiten", "Klassen", "GR1", "GR2", "GR3",
                                "GR4", "GR5", "GR6", "GR7"})
            db.execute("DELETE FROM " + t);
        db.insert("Bausteine", {{"ID", 5}, {"Bausteine", "Musik1"}});
        for (int i = 0; i < 3; ++i) schueler(QStringLiteral("Kind%1").arg(i), "1a", false, "Musik1");
        einheit(1, "07:45 - 08:30", 1);
        for (int n = 1; n <= 7; ++n) slot(n, "a", "07:45 - 08:30");
        klasse("1a", "07:45", "12:00");
        tr.commit();
    };
    auto zeileMO = [this] { return db.scalar("SELECT ID FROM Klassen WHERE Klasse='1a' AND Tag='MO'").toLong(); };

    struct Fall {
        const char* name;
        const char* andererArbeitsplatz;  // what B does, one statement or two joined with ';'
        std::function<bool()> schreiben;  // A's writer with the values A read; true when it wrote
    };
    Baustein b;
    Unterrichtseinheit u;
    KlassenZeile k;
    const std::vector<Fall> faelle = {
        {"block renamed, A renames",
         "UPDATE Bausteine SET Bausteine='Musik2' WHERE ID=5;UPDATE Stammdaten SET Baustein='Musik2'",
         [&] {
             return Baustein_Korrektur({b.id, b.name, "Musik3"});
         }},
        {"block renamed, A deletes",
         "UPDATE Bausteine SET Bausteine='Musik2' WHERE ID=5;UPDATE Stammdaten SET Baustein='Musik2'",
         [&] {
             return Baustein_Loeschen({b.id, b.name, {}});
         }},
        {"block deleted, A renames", "DELETE FROM Bausteine",
         [&] {
             return Baustein_Korrektur({b.id, b.name, "X"});
         }},
        {"block renamed only in case", "UPDATE Bausteine SET Bausteine='MUSIK1'",
         [&] {
             return Baustein_Korrektur({b.id, b.name, "Musik3"});
         }},
        {"unit corrected, A corrects",
         "UPDATE Unterrichtseinheiten SET Zeit='07:50 - 08:35';UPDATE GR3 SET UE_Zeit='07:50 - 08:35'",
         [&] {
             return Unterrichtseinheit_Korrektur({u.id, u.zeit, "08:00 - 08:45"});
         }},
        {"unit corrected, A deletes",
         "UPDATE Unterrichtseinheiten SET Zeit='07:50 - 08:35';UPDATE GR3 SET UE_Zeit='07:50 - 08:35'",
         [&] {
             return Unterrichtseinheit_Loeschen({u.id, u.zeit, {}});
         }},
        {"unit deleted, A corrects", "DELETE FROM Unterrichtseinheiten",
         [&] {
             return Unterrichtseinheit_Korrektur({u.id, u.zeit, "08:00 - 08:45"});
         }},
        {"lesson times changed", "UPDATE Klassen SET Unterrichtsende=Unterrichtsbeginn",
         [&] {
             return Unterrichtszeiten_Schreiben({k.id, {"08:00", "11:00", "", ""}, k}) > 0;
         }},
        {"class deleted, A sets times", "DELETE FROM Klassen",
         [&] {
             return Unterrichtszeiten_Schreiben({k.id, {"08:00", "11:00", "", ""}, k}) > 0;
         }},
        {"active pupil put into the class", "UPDATE Stammdaten SET aktiv=1 WHERE SCH_Name='Kind0'",
         [] { return Klasse_Loeschen("1a").zeilen > 0; }},
        {"class deleted, A deletes", "DELETE FROM Klassen", [] { return Klasse_Loeschen("1a").zeilen > 0; }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        grunddaten();
        b = *Baustein_Lesen(5);
        u = *Unterrichtseinheit_Lesen(1);
        k = *Klassen_Zeile_Lesen(zeileMO());
        for (const QString& sql : QString::fromUtf8(f.andererArbeitsplatz).split(';')) db.execute(sql);
        const QStringList nachB = abbild();
        EXPECT_FALSE(f.schreiben());
        EXPECT_EQ(abbild(), nachB);
        EXPECT_FALSE(gConn.inTransaction());
    }

    // Unchanged rows are written as before.
    grunddaten();
    b = *Baustein_Lesen(5);
    EXPECT_TRUE(Baustein_Korrektur({b.id, b.name, "Musik3"}));
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE Baustein='Musik3'"), 3);
    EXPECT_EQ(Klasse_Loeschen("1a").zeilen, 5);
}
