// The version 1.1.x database update.
#include "schema_testhilfe.h"

#include "schema/mdlVers111.h"

#include <QDir>

using namespace schematest;

namespace {

using Vers111Test = DbFixture;

// Slots of every kind; GR2 has its key column already, with a stale key.
void fillSlots(plat::Connection& c) {
    // The stale "alt" in GR2 must come out as "13:00 - 14:00 L1" after the update, so an existing
    // key column is refilled rather than left alone.
    plat::Catalog(c).addColumn("GR2", col("Zeit_K_Name", ct::Text));
    c.insert("GR1", {{"L_Name", "Mensa 1"}, {"K_Name", "M1"}, {"Tag", "MO"}, {"Zeit", "11:30 - 12:15"}});
    c.insert("GR1", {{"L_Name", "Mensa 2"}, {"K_Name", "M2"}, {"Tag", "MO"}, {"Zeit", "11:30 - 12:15"}});
    // The apostrophes in both names check that the values reach the update's SQL intact; the
    // expected key is "12:00 - 12:45 M'3".
    c.insert("GR1", {{"L_Name", "Mensa's"}, {"K_Name", "M'3"}, {"Tag", "DI"}, {"Zeit", "12:00 - 12:45"}});
    // A slot with an empty time still gets a key: the time, one blank, then K_Name, giving " E".
    c.insert("GR1", {{"L_Name", "Leer"}, {"K_Name", "E"}, {"Tag", "MI"}, {"Zeit", ""}});
    c.insert(
        "GR2",
        {{"L_Name", "Lernzeit's"}, {"K_Name", "L1"}, {"Tag", "MO"}, {"Zeit", "13:00 - 14:00"}, {"Zeit_K_Name", "alt"}});
    // This work-group slot already holds its key; the list-text test expects Arbeitsgruppe texts
    // to take exactly this value.
    c.insert("GR3", {{"L_Name", QStringLiteral("Töpfern")},
                     {"K_Name", "T"},
                     {"Tag", "MI"},
                     {"Zeit", "14:00 - 15:00"},
                     {"Zeit_K_Name", "14:00 - 15:00 T"}});
}

TEST_F(Vers111Test, SlotsGetTheirKeyAndBookingsHoldingATimeTakeTheKeyOfThatWeekday) {
    // The inner scope closes connection c before the module opens the file itself through
    // Datenbank_Oeffnen.
    buildOldDatabase(db);
    {
        plat::Connection c;
        c.open(db);
        fillSlots(c);
        // Pupil A, traced: GR1_MO matches two Monday slots with that time and takes the first by
        // ID (M1); GR1_DI finds no Tuesday slot at 11:30 and stays; GR1_MI "" matches the
        // Wednesday slot with empty time (" E"); GR1_FR already carries a key; GR3_MO is left as
        // it was.
        c.insert("Stammdaten", {{"SCH_Name", "A"},
                                {"GR1_MO", "11:30 - 12:15"},
                                {"GR1_DI", "11:30 - 12:15"},
                                {"GR1_MI", ""},
                                {"GR1_FR", "11:30 - 12:15 M1"},
                                {"GR2_MO", "13:00 - 14:00"},
                                {"GR3_MO", "11:30 - 12:15"}});
        // Pupil B: GR1_DI matches M'3; GR2_DI stays an empty string, not NULL, since no GR2 slot
        // lies on Tuesday.
        c.insert("Stammdaten", {{"SCH_Name", "B"}, {"GR1_DI", "12:00 - 12:45"}, {"GR2_DI", ""}});
    }
    mdlAllgemein::Datenbank_Oeffnen();
    // The slots get their keys first; the booking conversion in the next call takes its keys from
    // those slots.
    mdlVers111::Vers111_GR1_GR2_ZeitKName_anlegen();
    mdlVers111::Vers111_Stammdaten_GR1_GR2_umstellen();
    mdlAllgemein::Datenbank_Schliessen();

    // rowsOf joins the columns of a row with "|" and shows NULL as "<null>".
    EXPECT_EQ(rowsOf(db, "SELECT Zeit_K_Name FROM GR1 ORDER BY ID"),
              QStringList({"11:30 - 12:15 M1", "11:30 - 12:15 M2", "12:00 - 12:45 M'3", " E"}));
    EXPECT_EQ(rowsOf(db, "SELECT Zeit_K_Name FROM GR2"), QStringList({"13:00 - 14:00 L1"}));
    // Monday: the first of two slots with that time; Tuesday has no such slot; an empty booking
    // matches the slot without time; a key stays; work groups are not touched.
    EXPECT_EQ(
        rowsOf(db, "SELECT GR1_MO, GR1_DI, GR1_MI, GR1_DO, GR1_FR, GR2_MO, GR2_DI, GR3_MO FROM Stammdaten ORDER BY ID"),
        QStringList({"11:30 - 12:15 M1|11:30 - 12:15| E|<null>|11:30 - 12:15 M1|13:00 - 14:00 L1|<null>|11:30 - 12:15",
                     "<null>|12:00 - 12:45 M'3|<null>|<null>|<null>|<null>||<null>"}));
}

TEST_F(Vers111Test, ListTextsTakeKeyAndNamesOfTheirSlot) {
    buildOldDatabase(db);
    {
        plat::Connection c;
        c.open(db);
        fillSlots(c);
        // Each text belongs to class "A"; Typ chooses the slot table: Mensa for GR1, Lernzeit for
        // GR2, Arbeitsgruppe for GR3.
        auto text = [&](const char* typ, const char* zeit, const char* tag, const QString& lName, const char* kName) {
            c.insert(
                "ME_LZ_AG_Notizen",
                {{"Typ", typ}, {"Zeit", zeit}, {"Tag", tag}, {"L_Name", lName}, {"K_Name", kName}, {"Klasse", "A"}});
        };
        // No weekday is given, so the match is by time alone; the text takes L_Name, K_Name and
        // key from the slot, "Mensa's|M'3|12:00 - 12:45 M'3".
        text("Mensa", "12:00 - 12:45", "", "alt", "alt");
        // No Mensa slot at 09:00: names and key all become empty strings ("||").
        text("Mensa", "09:00 - 09:30", "", "alt", "alt");
        text("Lernzeit", "13:00 - 14:00", "", "alt", "alt");
        text("Arbeitsgruppe", "14:00 - 15:00", "MI", QStringLiteral("Töpfern"), "T");
        // An unmatched work-group text keeps its names and gets an empty key, unlike the unmatched
        // Mensa text above.
        text("Arbeitsgruppe", "15:00 - 16:00", "MI", QStringLiteral("Töpfern"), "T");
        // Lower-case "mensa" is not taken as Mensa: the row stays "alt|alt|" with an empty key.
        text("mensa", "12:00 - 12:45", "", "alt", "alt");
    }
    mdlAllgemein::Datenbank_Oeffnen();
    mdlVers111::Vers111_GR1_GR2_ZeitKName_anlegen();
    mdlVers111::Vers111_ME_LZ_AG_Notizen_ZeitKName();
    mdlAllgemein::Datenbank_Schliessen();

    EXPECT_EQ(rowsOf(db, "SELECT L_Name, K_Name, Zeit_K_Name FROM ME_LZ_AG_Notizen ORDER BY ID"),
              QStringList({"Mensa's|M'3|12:00 - 12:45 M'3", "||", "Lernzeit's|L1|13:00 - 14:00 L1",
                           QStringLiteral("Töpfern|T|14:00 - 15:00 T"), QStringLiteral("Töpfern|T|"), "alt|alt|"}));
}

// pupils are the Stammdaten IDs made, notes the SCH_ID of each note, left the SCH_IDs expected to
// remain in ID order.
struct OrphanCase {
    std::vector<int> pupils;
    std::vector<Value> notes;
    QStringList left;
};

TEST_F(Vers111Test, NotesOutsideTheLowestAndHighestPupilIdAreDeleted) {
    // Case 1: with pupils 3 to 9, notes 1, 2 and 10 go; 4 stays though no pupil 4 exists; NULL
    // stays. Case 2: with no pupils only 0 and NULL remain, as if lowest and highest ID were both
    // 0.
    const std::vector<OrphanCase> cases{
        {{3, 5, 9}, {Value(1), Value(2), Value(4), Value(10), Value(), Value(9)}, {"4", "<null>", "9"}},
        {{}, {Value(0), Value(3), Value()}, {"0", "<null>"}},
    };
    for (const OrphanCase& tc : cases) {
        // Each case starts from a fresh file, so rows from the case before cannot count.
        QFile::remove(db);
        buildOldDatabase(db);
        {
            plat::Connection c;
            c.open(db);
            // Inserted in reverse, so the lowest ID is not the first row: the bounds come from the
            // ID values, not the insert order.
            for (auto it = tc.pupils.rbegin(); it != tc.pupils.rend(); ++it)
                c.insert("Stammdaten", {{"ID", *it}, {"SCH_Name", "A"}});
            for (const Value& n : tc.notes) c.insert("SCH_Notiz", {{"SCH_ID", n}, {"Notiz", "x"}});
        }
        mdlAllgemein::Datenbank_Oeffnen();
        mdlVers111::Vers111_SCH_Notiz_Waisen_loeschen();
        mdlAllgemein::Datenbank_Schliessen();
        EXPECT_EQ(rowsOf(db, "SELECT SCH_ID FROM SCH_Notiz ORDER BY ID"), tc.left);
    }
}

TEST_F(Vers111Test, NotesWithoutKeyGetTheKeyOfTheirSlotOrAProtocolLine) {
    buildOldDatabase(db);
    {
        plat::Connection c;
        c.open(db);
        fillSlots(c);
        // The protocol lists WP_Notiz, so the old schema gets the column here.
        plat::Catalog(c).addColumn("SCH_Notiz", col("WP_Notiz", ct::Text));
        auto note = [&](const char* gr, const QString& lName, const char* tag, const char* zeit, const QString& notiz,
                        const char* wp) {
            c.insert("SCH_Notiz", {{"SCH_ID", 1},
                                   {"GR", gr},
                                   {"L_Name", lName},
                                   {"Tag", tag},
                                   {"Tag_Zahl", 0},
                                   {"Zeit", zeit},
                                   {"Notiz", notiz},
                                   {"WP_Notiz", wp}});
        };
        // Found: GR1, Mensa 1, Monday, 11:30, so the note takes "11:30 - 12:15 M1".
        note("GR1", "Mensa 1", "MO", "11:30 - 12:15", "a", "");
        // No GR3 slot named Chor: the key stays empty and a protocol line is written; the CR LF
        // and the ';' in the note are written into that line unquoted.
        note("GR3", "Chor", "DO", "15:00 - 16:00", "Zeile1\r\nZeile2; mit Trenner", "1");
        note("GR2", "Lernzeit's", "MO", "13:00 - 14:00", QStringLiteral("Schüler's"), "");
        // An unknown group finds no slot either and is protocolled with an empty WP_Notiz.
        note("GR9", "X", "MO", "11:30 - 12:15", "b", "");
    }
    mdlAllgemein::Datenbank_Oeffnen();
    mdlVers111::Vers111_GR1_GR2_ZeitKName_anlegen();
    mdlVers111::Vers111_SCH_Notiz_ZeitKName();
    // Inserted through the module's open connection between the runs, with a key of its own.
    gConn.insert("SCH_Notiz", {{"SCH_ID", 1}, {"GR", "GR3"}, {"Zeit_K_Name", "schon da"}, {"Notiz", "c"}});
    mdlVers111::Vers111_SCH_Notiz_ZeitKName();  // a second run: the same lines, the key stays
    mdlAllgemein::Datenbank_Schliessen();

    EXPECT_EQ(rowsOf(db, "SELECT Zeit_K_Name FROM SCH_Notiz ORDER BY ID"),
              QStringList({"11:30 - 12:15 M1", "", "13:00 - 14:00 L1", "", "schon da"}));
    const QByteArray protocol = testenv::readBytes(root.file("Protokoll_Aktualisierung_SCH_Notiz.txt"));
    // The protocol is a ';'-separated header plus one CR LF-ended line per unmatched note, with
    // the note ID first.
    EXPECT_EQ(protocol, QByteArray("ID;SCH_ID;GR;L_NAME;TAG;ZEIT;ZEIT_K_NAME;NOTIZ;WP_NOTIZ\r\n"
                                   "2;1;GR3;Chor;DO;15:00 - 16:00;;Zeile1\r\nZeile2; mit Trenner;1\r\n"
                                   "4;1;GR9;X;MO;11:30 - 12:15;;b;\r\n"));
}

TEST_F(Vers111Test, AdminUpdateRunsEveryStepOnceAndRollsBackOnFailure) {
    buildOldDatabase(db);
    {
        plat::Connection c;
        c.open(db);
        fillSlots(c);
        // GR5_DI holds a value while GR5_MI and GR5_FR are dropped below; the update must bring
        // those columns back as NULL and keep the "x".
        c.insert("Stammdaten", {{"SCH_Name", "A"}, {"GR1_MO", "11:30 - 12:15"}, {"GR5_DI", "x"}});
        c.execute("ALTER TABLE Stammdaten DROP COLUMN GR5_MI");
        c.execute("ALTER TABLE Stammdaten DROP COLUMN GR5_FR");
    }
    // Snapshot of the whole database, compared after the failed run to prove every step was
    // undone.
    const QString before = dump(db);

    // A table the update needs is missing: it stops, shows why and leaves everything as it was.
    execute(db, "ALTER TABLE ME_LZ_AG_Notizen RENAME TO Weg");
    EXPECT_FALSE(mdlVers111::Datenbank_Aktualisieren_Vers111());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].text.startsWith("Die Datenbank konnte nicht aktualisiert werden."));
    EXPECT_EQ(boxes.shown()[0].style, plat::mb::Critical);
    // The connection is closed on failure as well as on success.
    EXPECT_FALSE(gConn.isOpen());
    execute(db, "ALTER TABLE Weg RENAME TO ME_LZ_AG_Notizen");
    EXPECT_EQ(dump(db), before);

    boxes.clear();
    ASSERT_TRUE(mdlVers111::Datenbank_Aktualisieren_Vers111());
    EXPECT_FALSE(gConn.isOpen());
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(rowsOf(db, "SELECT GR1_MO, GR5_MO, GR5_DI, GR5_MI, GR5_DO, GR5_FR FROM Stammdaten"),
              QStringList({"11:30 - 12:15 M1|<null>|x|<null>|<null>|<null>"}));
    const QStringList l = layoutOf(db);
    // layoutOf lists each column as table.column:type in lower case; the key columns and the
    // restored GR5_FR must all be listed with the same type.
    for (const char* c : {"gr1.zeit_k_name:202", "gr2.zeit_k_name:202", "me_lz_ag_notizen.zeit_k_name:202",
                          "sch_notiz.zeit_k_name:202", "stammdaten.gr5_fr:202"})
        EXPECT_TRUE(l.contains(QLatin1String(c))) << c;

    // A second run leaves the data as the first left them.
    const QString once = dump(db);
    // Run again on the updated data, no step changes anything.
    ASSERT_TRUE(mdlVers111::Datenbank_Aktualisieren_Vers111());
    EXPECT_EQ(dump(db), once);
}

}  // namespace
