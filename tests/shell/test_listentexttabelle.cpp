// The list-text table: which row a list offers, what a save writes (never a row deleted, never another
// workstation's texts written over), which rows move with a corrected day and which go with the unit's last day.
#include "shell/Listentexttabelle.h"
#include "support/datenbank_fixture.h"

#include <stdexcept>

using namespace Listentexttabelle;

namespace {

class Listentexte : public testenv::DatenbankTest {
protected:
    void SetUp() override {
        DatenbankTest::SetUp();
        mdlAllgemein::Datenbank_Oeffnen();
    }
    // A unit row of GR1/GR2 (the unit check of a save and the corrections look at them).
    void einheit(const char* tabelle, const char* kurz, const char* tag, const char* zeit) {
        gConn.insert(
            QString::fromLatin1(tabelle),
            {{"K_Name", kurz},
             {"L_Name", QStringLiteral("Mittag %1").arg(QString::fromLatin1(kurz))},
             {"Tag", tag},
             {"Zeit", zeit},
             {"Zeit_K_Name", QStringLiteral("%1 %2").arg(QString::fromLatin1(zeit), QString::fromLatin1(kurz))}});
    }
    // A text row as an older version or another workstation may have left it.
    static void zeile(const char* typ, const char* klasse, const char* kName, const char* slot, const char* vorher) {
        gConn.insert(QStringLiteral("ME_LZ_AG_Notizen"), {{"Typ", typ},
                                                          {"Klasse", klasse},
                                                          {"K_Name", kName},
                                                          {"Zeit", QString::fromUtf8(slot).left(13)},
                                                          {"Zeit_K_Name", slot},
                                                          {"Anmerkung_V", QString::fromUtf8(vorher)}});
    }
    // The list of class klasse and a slot text, with the short name the slot text ends with.
    static ME_LZ_Liste liste(const char* klasse, const char* slot, Art art = Art::Mensa) {
        const QString s = QString::fromUtf8(slot);
        return {art, QString::fromUtf8(klasse), s, s.left(13), s.mid(14), QStringLiteral("Mittag ") + s.mid(14)};
    }
    QStringList zeilen() {
        return testenv::rows(gConn, QStringLiteral("SELECT Typ, Klasse, K_Name, Zeit, Zeit_K_Name, Anmerkung_V, "
                                                   "Anmerkung_N FROM ME_LZ_AG_Notizen ORDER BY ID"));
    }
};

}  // namespace

// Rows as a database of an older version holds them (a row per time, rows without a short name, a row in another
// letter case) and how each list finds its own first, then the lowest ID naming its unit, then the lowest ID of the
// rows whose slot text alone carries the unit's short name.
TEST_F(Listentexte, AListOffersTheRowOfItsOwnSlotThenTheLowestOfItsUnit) {
    zeile("Mensa", "A", "", "11:30 - 12:00 M1", "älter ohne Kurzname");
    zeile("Mensa", "A", "M1", "12:00 - 12:30 M1", "freitag");
    zeile("Mensa", "A", "", "11:45 - 12:15 M1", "ohne Kurzname");
    zeile("Mensa", "1A", "m1", "12:00 - 12:30 m1", "klasse");
    zeile("Lernzeit", "A", "M1", "12:00 - 12:30 M1", "lernzeit");
    zeile("Mensa", "A", "M2", "12:15 - 12:45 M2", "andere Einheit");
    zeile("Mensa", "B", "", "12:15 - 12:45 M12", "B M12");
    zeile("Mensa", "B", "", "Mittagessen 1 M1", "B ohne Zeit");  // no slot text of a time
    zeile("Mensa", "B", "", "11:45 - 12:15 m1", "B ohne Kurzname");
    zeile("Mensa", " 2b ", "M1", "11:45 - 12:15 M1", "Klasse mit Leerzeichen");  // as an older box stored it
    struct Fall {
        Art art;
        const char* klasse;
        const char* kName;
        const char* slot;
        const char* vorher;  // nullptr: no row
    };
    const Fall faelle[] = {
        {Art::Mensa, "A", "M1", "11:45 - 12:15 M1", "ohne Kurzname"},  // its own slot text first
        {Art::Mensa, "A", "M1", "12:00 - 12:30 M1", "freitag"},
        {Art::Mensa, "A", "M1", "12:05 - 12:35 M1", "freitag"},  // by short name, before the older row without
        {Art::Mensa, "a", "m1", "12:05 - 12:35 m1", "freitag"},  // case-blind
        {Art::Mensa, "A", "", "12:05 - 12:35 M1", nullptr},      // no short name: by slot text alone
        {Art::Mensa, "A", "", "12:00 - 12:30 M1", "freitag"},
        {Art::Mensa, "1A", "M1", "11:45 - 12:15 M1", "klasse"},
        {Art::Lernzeit, "A", "M1", "11:45 - 12:15 M1", "lernzeit"},
        {Art::Mensa, "B", "M1", "12:05 - 12:35 M1", "B ohne Kurzname"},  // the slot text carries the short name
        {Art::Mensa, "B", "M12", "12:05 - 12:35 M12", "B M12"},
        {Art::Mensa, "B", "M2", "12:05 - 12:35 M2", nullptr},
        {Art::Mensa, "C", "M1", "11:45 - 12:15 M1", nullptr},
        {Art::Mensa, "A", "M2", "12:15 - 12:45 M2", "andere Einheit"},
        {Art::Mensa, "2B", "M1", "11:45 - 12:15 M1", "Klasse mit Leerzeichen"},  // one class by the class rule
        {Art::Mensa, "2", "M1", "11:45 - 12:15 M1", nullptr},
    };
    for (const Fall& f : faelle) {
        const Stand s = Lesen(ME_LZ_Liste{f.art, f.klasse, f.slot, {}, f.kName, {}});
        ASSERT_EQ(s.id.has_value(), f.vorher != nullptr) << f.klasse << ' ' << f.kName << ' ' << f.slot;
        EXPECT_EQ(s.texte.vorher, QString::fromUtf8(f.vorher ? f.vorher : "")) << f.klasse << ' ' << f.slot;
        EXPECT_EQ(s.texte.nachher, QString());  // a missing text reads as empty
    }
    AG_Liste ag;
    ag.lName = QStringLiteral("Chor");
    EXPECT_FALSE(Lesen(ag).id);
    EXPECT_THROW(Lesen(liste("A", "11:45 - 12:15 M1", Art::Arbeitsgruppe)), std::invalid_argument);
}

// A save writes into the row its list offers, or inserts the list's first row, and deletes nothing: the other
// day's row, the row in another letter case and the other class's rows stay as they were.
TEST_F(Listentexte, ASaveWritesOnlyTheRowItsListOffersAndDeletesNothing) {
    einheit("GR1", "M2", "MO", "12:30 - 13:00");
    einheit("GR1", "M2", "FR", "12:35 - 13:05");
    zeile("Mensa", "1A", "M2", "12:35 - 13:05 M2", "FREITAG eigener Kopf");
    zeile("Mensa", "1A", "M2", "12:30 - 13:00 M2", "KOPF 1A M2");
    zeile("Mensa", "1A", "m2", "12:30 - 13:00 m2", "klein");
    const ME_LZ_Liste montag = liste("1A", "12:30 - 13:00 M2");
    const Stand gelesen = Lesen(montag);
    EXPECT_EQ(gelesen.texte.vorher, "KOPF 1A M2");

    const Speicherung s = Speichern(montag, {"neu", "nach"}, gelesen);
    EXPECT_EQ(s.ergebnis, Gespeichert::Geaendert);
    EXPECT_EQ(s.jetzt.id, gelesen.id);
    EXPECT_EQ(s.jetzt.texte, (Textpaar{"neu", "nach"}));
    EXPECT_EQ(zeilen(), QStringList({"Mensa|1A|M2|12:35 - 13:05|12:35 - 13:05 M2|FREITAG eigener Kopf|<null>",
                                     "Mensa|1A|M2|12:30 - 13:00|12:30 - 13:00 M2|neu|nach",
                                     "Mensa|1A|m2|12:30 - 13:00|12:30 - 13:00 m2|klein|<null>"}));
    EXPECT_EQ(Lesen(liste("1A", "12:35 - 13:05 M2")).texte.vorher, "FREITAG eigener Kopf");

    // A list without a row gets one, with every field of the list; the kinds, classes and letters stay apart.
    const ME_LZ_Liste buchstabe = liste("A", "12:30 - 13:00 M2");
    EXPECT_EQ(Speichern(buchstabe, {"A", "a"}, {}).ergebnis, Gespeichert::Neu);
    EXPECT_EQ(Speichern(liste("A", "12:30 - 13:00 M2", Art::Lernzeit), {"x", "y"}, {}).ergebnis,
              Gespeichert::EinheitFehlt);  // no study-time unit of that slot
    EXPECT_EQ(zeilen().back(), "Mensa|A|M2|12:30 - 13:00|12:30 - 13:00 M2|A|a");
    EXPECT_EQ(testenv::rows(gConn, "SELECT L_Name FROM ME_LZ_AG_Notizen WHERE Klasse = 'A'"),
              QStringList({"Mittag M2"}));
}

// Another workstation saves texts for a list after this one read them: this one's save writes nothing and learns
// what is stored now; saved again with that as read, its texts go in. Texts equal to what was read are no clash.
// Where no row was read, another workstation's first row is told as texts already stored for the list.
TEST_F(Listentexte, TextsSavedElsewhereAfterTheReadAreNeverWrittenOver) {
    einheit("GR1", "M1", "MO", "11:45 - 12:15");
    const ME_LZ_Liste l = liste("1A", "11:45 - 12:15 M1");
    AG_Liste ag{"Chor", "Chor", "DI", "14:00 - 15:30", "14:00 - 15:30 Chor", "", ""};
    gConn.insert(QStringLiteral("GR3"), {{"K_Name", "Chor"}, {"L_Name", "Chor"}, {"Tag", "DI"}});
    for (bool agListe : {false, true}) {
        SCOPED_TRACE(agListe ? "work group" : "canteen");
        auto lesen = [&] { return agListe ? Lesen(ag) : Lesen(l); };
        auto speichern = [&](const Textpaar& t, const Stand& g) {
            return agListe ? Speichern(ag, t, g) : Speichern(l, t, g);
        };
        // Both read the list before it had a row; PC-B's first texts come first.
        const Stand vorher = lesen();
        EXPECT_FALSE(vorher.id);
        andererArbeitsplatz([&] {
            db.insert(QStringLiteral("ME_LZ_AG_Notizen"),
                      {{"Typ", agListe ? "Arbeitsgruppe" : "Mensa"},
                       {"Klasse", agListe ? plat::Value() : plat::Value(QStringLiteral("1A"))},
                       {"K_Name", agListe ? "Chor" : "M1"},
                       {"L_Name", agListe ? "Chor" : "Mittag M1"},
                       {"Zeit_K_Name", agListe ? "14:00 - 15:30 Chor" : "11:45 - 12:15 M1"},
                       {"Anmerkung_V", "von PC-B"}});
        });
        Speicherung s = speichern({"von PC-A", ""}, vorher);
        EXPECT_EQ(s.ergebnis, Gespeichert::BereitsGespeichert);
        EXPECT_EQ(s.jetzt.texte.vorher, "von PC-B");
        EXPECT_EQ(lesen().texte.vorher, "von PC-B");
        // Shown to the office, its second save stores its texts into that one row.
        s = speichern({"von PC-A", ""}, s.jetzt);
        EXPECT_EQ(s.ergebnis, Gespeichert::Geaendert);
        EXPECT_EQ(lesen().texte.vorher, "von PC-A");
        // PC-B changes them again after PC-A read them; PC-A's save of the row as read is refused again, now as
        // another workstation's change of that row.
        const Stand gelesen = lesen();
        andererArbeitsplatz([&] {
            db.execute(QStringLiteral("UPDATE ME_LZ_AG_Notizen SET Anmerkung_N = 'Nachsatz von PC-B' WHERE ID = ?"),
                       {plat::Value(*gelesen.id)});
        });
        s = speichern({"wieder PC-A", ""}, gelesen);
        EXPECT_EQ(s.ergebnis, Gespeichert::AnderswoGeaendert);
        EXPECT_EQ(s.jetzt.id, gelesen.id);
        EXPECT_EQ(lesen().texte, (Textpaar{"von PC-A", "Nachsatz von PC-B"}));
        EXPECT_EQ(testenv::rows(gConn, "SELECT COUNT(*) FROM ME_LZ_AG_Notizen WHERE Typ = ?",
                                {agListe ? "Arbeitsgruppe" : "Mensa"}),
                  QStringList({"1"}));
    }
}

// The list read a row of its unit found by the short name (the Friday's 12:35 row); meanwhile it comes to offer
// another row (a row of its own slot text, as a day moved by this workstation's unit editor brings one). The save
// judges the row it read against that row only: another row holding other texts is told as texts already stored
// for the list, never as another workstation's change, and nothing is written; one holding the texts read, or
// none, takes the office's texts. The row read changing elsewhere after the list left it is no matter.
TEST_F(Listentexte, ASaveJudgesTheRowItReadAndTellsAnotherRowAsAlreadyStored) {
    einheit("GR1", "M2", "DO", "12:30 - 13:00");
    einheit("GR1", "M2", "FR", "12:35 - 13:05");
    const ME_LZ_Liste donnerstag = liste("1A", "12:30 - 13:00 M2");
    struct Fall {
        const char* name;
        const char* neueZeile;  // the texts of the row of the list's own slot text; nullptr: none comes
        bool gelesenAnderswo;   // the row read is changed elsewhere too
        Gespeichert erwartet;
    };
    const Fall faelle[] = {
        {"own row with other texts", "Donnerstag eigener Kopf", false, Gespeichert::BereitsGespeichert},
        {"own row with the texts read", "FREITAG Kopf", false, Gespeichert::Geaendert},
        {"own row without texts", "", false, Gespeichert::Geaendert},
        {"own row, the row read changed elsewhere", "", true, Gespeichert::Geaendert},
        {"no other row, the row read changed elsewhere", nullptr, true, Gespeichert::AnderswoGeaendert},
        {"no other row, the row read as read", nullptr, false, Gespeichert::Geaendert},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        gConn.execute(QStringLiteral("DELETE FROM ME_LZ_AG_Notizen"));
        zeile("Mensa", "1A", "M2", "12:35 - 13:05 M2", "FREITAG Kopf");
        const Stand gelesen = Lesen(donnerstag);
        ASSERT_EQ(gelesen.texte.vorher, "FREITAG Kopf");
        if (f.neueZeile) zeile("Mensa", "1A", "M2", "12:30 - 13:00 M2", f.neueZeile);
        if (f.gelesenAnderswo)
            andererArbeitsplatz([&] {
                db.execute(QStringLiteral("UPDATE ME_LZ_AG_Notizen SET Anmerkung_V = 'von PC-B' WHERE ID = ?"),
                           {plat::Value(*gelesen.id)});
            });
        const QStringList vorher = zeilen();
        const Speicherung s = Speichern(donnerstag, {"Donnerstag getippt", ""}, gelesen);
        EXPECT_EQ(s.ergebnis, f.erwartet);
        const Stand jetzt = Lesen(donnerstag);
        if (f.erwartet == Gespeichert::Geaendert) {
            EXPECT_EQ(jetzt.texte.vorher, "Donnerstag getippt");
            EXPECT_EQ(s.jetzt.id, jetzt.id);
            // Only the row the list offers changed.
            EXPECT_EQ(zeilen().size(), vorher.size());
            if (f.neueZeile) {
                EXPECT_EQ(testenv::rows(gConn, "SELECT Anmerkung_V FROM ME_LZ_AG_Notizen WHERE ID = ?",
                                        {plat::Value(*gelesen.id)}),
                          QStringList({f.gelesenAnderswo ? "von PC-B" : "FREITAG Kopf"}));
            }
        } else {
            EXPECT_EQ(zeilen(), vorher);
            EXPECT_EQ(s.jetzt.id, jetzt.id);
            EXPECT_EQ(s.jetzt.texte, jetzt.texte);
            // Shown to the office, the second save writes into the row it was shown.
            EXPECT_EQ(Speichern(donnerstag, {"Donnerstag getippt", ""}, s.jetzt).ergebnis, Gespeichert::Geaendert);
            EXPECT_EQ(Lesen(donnerstag).texte.vorher, "Donnerstag getippt");
        }
    }
    // The row read went meanwhile and the list offers none: the list's first row is written.
    gConn.execute(QStringLiteral("DELETE FROM ME_LZ_AG_Notizen"));
    zeile("Mensa", "1A", "M2", "12:35 - 13:05 M2", "FREITAG Kopf");
    const Stand gelesen = Lesen(donnerstag);
    gConn.execute(QStringLiteral("DELETE FROM ME_LZ_AG_Notizen"));
    EXPECT_EQ(Speichern(donnerstag, {"neu", ""}, gelesen).ergebnis, Gespeichert::Neu);
    EXPECT_EQ(Lesen(donnerstag).texte.vorher, "neu");
}

// Nothing is written for a unit that went meanwhile; a list whose texts did not change only checks that.
TEST_F(Listentexte, AListWhoseUnitWentIsRefusedAndAnUnchangedOneWritesNothing) {
    einheit("GR2", "L1", "MO", "13:30 - 14:15");
    const ME_LZ_Liste l = liste("2B", "13:30 - 14:15 L1", Art::Lernzeit);
    EXPECT_EQ(Nichts_Zu_Speichern(l).ergebnis, Gespeichert::Unveraendert);
    andererArbeitsplatz([&] { db.execute(QStringLiteral("DELETE FROM GR2")); });
    EXPECT_EQ(Nichts_Zu_Speichern(l).ergebnis, Gespeichert::EinheitFehlt);
    EXPECT_EQ(Speichern(l, {"v", "n"}, {}).ergebnis, Gespeichert::EinheitFehlt);
    AG_Liste ag;
    ag.lName = QStringLiteral("Chor");
    EXPECT_EQ(Nichts_Zu_Speichern(ag).ergebnis, Gespeichert::EinheitFehlt);
    EXPECT_TRUE(zeilen().isEmpty());
}

// A corrected day: the rows of its old slot text move only when no other day of the unit keeps that slot, each
// only where its class has no row of the new slot yet; rows without a short name move with their slot text.
TEST_F(Listentexte, ACorrectedDayMovesOnlyTheRowsNoOtherDayOffersAsItsOwn) {
    // M2 from an older version: Monday to Thursday 12:30, Friday 12:35 with a list of its own; 1B's Friday row has
    // no short name.
    for (const char* tag : {"MO", "DI", "MI", "DO"}) einheit("GR1", "M2", tag, "12:30 - 13:00");
    einheit("GR1", "M2", "FR", "12:35 - 13:05");
    zeile("Mensa", "1A", "M2", "12:30 - 13:00 M2", "KOPF 1A M2");
    zeile("Mensa", "1A", "M2", "12:35 - 13:05 M2", "FREITAG eigener Kopf");
    zeile("Mensa", "1B", "", "12:35 - 13:05 M2", "1B Freitag");
    zeile("Lernzeit", "1A", "M2", "12:35 - 13:05 M2", "Lernzeit bleibt");
    auto korrigieren = [&](const char* tag, const char* alt, const char* neu) {
        gConn.execute(QStringLiteral("UPDATE GR1 SET Zeit = ?, Zeit_K_Name = ? WHERE Tag = ?"),
                      {QString::fromUtf8(neu).left(13), neu, tag});
        Tag_Korrigiert(Art::Mensa, "M2", QString::fromUtf8(alt), QString::fromUtf8(neu).left(13),
                       QString::fromUtf8(neu));
    };
    auto angeboten = [&](const char* klasse, const char* slot) { return Lesen(liste(klasse, slot)).texte.vorher; };

    // Wednesday to 12:40: Monday, Tuesday and Thursday keep 12:30, so nothing moves.
    korrigieren("MI", "12:30 - 13:00 M2", "12:40 - 13:10 M2");
    const QStringList unveraendert = zeilen();
    EXPECT_EQ(unveraendert.size(), 4);
    EXPECT_EQ(angeboten("1A", "12:30 - 13:00 M2"), "KOPF 1A M2");
    EXPECT_EQ(angeboten("1A", "12:35 - 13:05 M2"), "FREITAG eigener Kopf");
    // Friday to 12:45: its slot is no other day's, so its rows move (the one without a short name too).
    korrigieren("FR", "12:35 - 13:05 M2", "12:45 - 13:15 M2");
    EXPECT_EQ(angeboten("1A", "12:45 - 13:15 M2"), "FREITAG eigener Kopf");
    EXPECT_EQ(Lesen(ME_LZ_Liste{Art::Mensa, "1B", "12:45 - 13:15 M2", {}, "", {}}).texte.vorher, "1B Freitag");
    EXPECT_EQ(angeboten("1A", "12:30 - 13:00 M2"), "KOPF 1A M2");
    // Study time is another kind: its row stays.
    EXPECT_EQ(zeilen(), QStringList({"Mensa|1A|M2|12:30 - 13:00|12:30 - 13:00 M2|KOPF 1A M2|<null>",
                                     "Mensa|1A|M2|12:45 - 13:15|12:45 - 13:15 M2|FREITAG eigener Kopf|<null>",
                                     "Mensa|1B||12:45 - 13:15|12:45 - 13:15 M2|1B Freitag|<null>",
                                     "Lernzeit|1A|M2|12:35 - 13:05|12:35 - 13:05 M2|Lernzeit bleibt|<null>"}));
    // The other days follow Friday to 12:45 one by one; with the last of them 12:30 is no day's any more, but 1A
    // has its row of 12:45 already: the Monday row stays where it is and every list offers the Friday row, as the
    // days already at 12:45 did before.
    for (const char* tag : {"MO", "DI", "MI", "DO"})
        korrigieren(tag, tag == QLatin1String("MI") ? "12:40 - 13:10 M2" : "12:30 - 13:00 M2", "12:45 - 13:15 M2");
    EXPECT_EQ(zeilen()[0], "Mensa|1A|M2|12:30 - 13:00|12:30 - 13:00 M2|KOPF 1A M2|<null>");
    EXPECT_EQ(angeboten("1A", "12:45 - 13:15 M2"), "FREITAG eigener Kopf");
    // A correction that keeps the slot text (the lesson unit alone) moves nothing.
    const QStringList davor = zeilen();
    Tag_Korrigiert(Art::Mensa, "M2", "12:45 - 13:15 M2", "12:45 - 13:15", "12:45 - 13:15 M2");
    EXPECT_EQ(zeilen(), davor);
}

// A deleted day: the rows stay while a day of the unit is left, whatever time it has; with the last day go the
// rows of the unit's kind with its short name, without one where the slot text carries it (at any time), or with
// the deleted slot text. A work group's row goes with its last day.
TEST_F(Listentexte, TheRowsGoWithTheUnitsLastDayOnly) {
    einheit("GR1", "M3", "MO", "12:00 - 12:30");
    einheit("GR1", "M3", "FR", "13:00 - 13:30");
    zeile("Mensa", "1A", "M3", "12:00 - 12:30 M3", "bleibt bis zuletzt");
    zeile("Mensa", "1B", "", "13:00 - 13:30 M3", "ohne Kurzname");
    zeile("Mensa", "1C", "", "11:00 - 11:30 m3", "ohne Kurzname, alte Zeit");
    zeile("Mensa", "1C", "", "11:00 - 11:30 M33", "andere Einheit");
    zeile("Lernzeit", "1A", "M3", "12:00 - 12:30 M3", "andere Art");
    gConn.execute(QStringLiteral("DELETE FROM GR1 WHERE Tag = 'MO'"));
    Tag_Geloescht(Art::Mensa, "M3", "12:00 - 12:30 M3");
    EXPECT_EQ(zeilen().size(), 5);
    gConn.execute(QStringLiteral("DELETE FROM GR1 WHERE Tag = 'FR'"));
    Tag_Geloescht(Art::Mensa, "M3", "13:00 - 13:30 M3");
    EXPECT_EQ(zeilen(), QStringList({"Mensa|1C||11:00 - 11:30|11:00 - 11:30 M33|andere Einheit|<null>",
                                     "Lernzeit|1A|M3|12:00 - 12:30|12:00 - 12:30 M3|andere Art|<null>"}));

    for (const char* tag : {"DI", "DO"}) gConn.insert(QStringLiteral("GR3"), {{"L_Name", "Chor"}, {"Tag", tag}});
    gConn.insert(QStringLiteral("ME_LZ_AG_Notizen"), {{"Typ", "Arbeitsgruppe"}, {"L_Name", "Chor"}});
    AG_Korrigiert("Chor", "MI", "14:00 - 15:00", "14:00 - 15:00 Ch", "Frau Berger", "Aula");
    EXPECT_EQ(testenv::rows(gConn,
                            "SELECT Tag, Zeit, Zeit_K_Name, Betreuer, Ort FROM ME_LZ_AG_Notizen WHERE Typ = "
                            "'Arbeitsgruppe'"),
              QStringList({"MI|14:00 - 15:00|14:00 - 15:00 Ch|Frau Berger|Aula"}));
    gConn.execute(QStringLiteral("DELETE FROM GR3 WHERE Tag = 'DI'"));
    AG_Tag_Geloescht("Chor");
    EXPECT_EQ(zeilen().size(), 3);
    gConn.execute(QStringLiteral("DELETE FROM GR3"));
    AG_Tag_Geloescht("Chor");
    EXPECT_EQ(zeilen().size(), 2);
}

// A work group's pair is keyed by its name, whatever weekday the window showed; a canteen row of the same name
// is another list.
TEST_F(Listentexte, WorkGroupPairsAreKeyedByNameAndLeaveCanteenRowsOfTheSameName) {
    einheit("GR1", "Chor", "DI", "14:00 - 15:30");
    gConn.insert(QStringLiteral("GR3"), {{"K_Name", "Chor"}, {"L_Name", "Schulchor"}, {"Tag", "DI"}});
    Speichern(ME_LZ_Liste{Art::Mensa, "A", "14:00 - 15:30 Chor", "14:00 - 15:30", "Chor", "Schulchor"},
              {"mensa", "mensa"}, {});
    const AG_Liste ag{"Schulchor", "Chor", "DI", "14:00 - 15:30", "14:00 - 15:30 Chor", "Frau Berger", "Aula"};
    EXPECT_EQ(Speichern(ag, {"v1", "n1"}, {}).ergebnis, Gespeichert::Neu);
    AG_Liste andererTag = ag;  // the same group on another weekday: the same pair
    andererTag.tag = QStringLiteral("DO");
    EXPECT_EQ(Speichern(andererTag, {"v2", "n2"}, Lesen(andererTag)).ergebnis, Gespeichert::Geaendert);
    EXPECT_EQ(testenv::rows(gConn,
                            "SELECT Typ, Klasse, L_Name, K_Name, Tag, Zeit, Zeit_K_Name, Betreuer, Ort, "
                            "Anmerkung_V, Anmerkung_N FROM ME_LZ_AG_Notizen ORDER BY ID"),
              QStringList({
                  "Mensa|A|Schulchor|Chor|<null>|14:00 - 15:30|14:00 - 15:30 Chor|<null>|<null>|mensa|mensa",
                  "Arbeitsgruppe|<null>|Schulchor|Chor|DI|14:00 - 15:30|14:00 - 15:30 Chor|Frau Berger|Aula|v2|n2",
              }));
    AG_Liste nurName;
    nurName.lName = QStringLiteral("schulchor");
    EXPECT_EQ(Lesen(nurName).texte.nachher, "n2");
}
