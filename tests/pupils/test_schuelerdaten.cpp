// The pupil store on a real database file: readers, list filler, writers and the school-year change.
#include "platform/database.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "platform/textfile.h"
#include "pupils/mdlSchuelerDaten.h"
#include "schema/mdlDatenbank.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFehler.h"
#include "support/klassenschreibweisen.h"
#include "support/testenv.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QStringList>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <thread>
#include <utility>
#include <vector>

using mdlSchuelerDaten::SchuelerEingabe;

// Lets gtest print a QString in a failed comparison as quoted UTF-8 text, not as raw bytes, so the
// failure messages below can be read.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
using Felder = std::vector<std::pair<QString, plat::Value>>;

namespace {

// Weekday short names in index order, so that index d here is the same d as in cmbGR[k][d]. The
// tests build column names such as GR3_MI from these and fill the Tag column of the slot tables
// with them.
const QStringList kTage = {"MO", "DI", "MI", "DO", "FR"};
// The ten contact column stems, in the order of txtGV[i][n]. A column is the stem plus the contact
// number 1 to 3. For example, n = 8 with i = 0 gives E_Mail1, and n = 9 with i = 2 gives
// Verwandt3.
const QStringList kKontakt = {"GV_Name",    "GV_Vorname", "Strasse",    "PLZ",    "Ort",
                              "Tel_privat", "Mobil",      "Tel_Dienst", "E_Mail", "Verwandt"};

// Each test gets a new database file under a temporary root, globals reset, and scripted message
// boxes. Every call that shows a box is recorded in boxen and answered from its script.
class SchuelerDaten : public ::testing::Test {
protected:
    // The order is required: gDBPfad must point at the temporary root before Datenbankdatei()
    // derives the file path from it. The schema is created in that file, and only then is it
    // opened into the shared gConn that every reader and writer uses.
    void SetUp() override {
        gDBPfad = root.root();
        mdlDatenbank::Neue_Datenbank_Anlegen(mdlAllgemein::Datenbankdatei());
        mdlAllgemein::Datenbank_Oeffnen();
        // Clears the globals the readers fill, so that a test sees only what its own reads leave
        // in them.
        gStammdaten.clear();
        gAnzahlSchueler = 0;
        gHoechsteSchulstufe = 0;
        // Offers every slot and the building block of the default input. Writers given
        // eingabe(...) then find their choices among the stored units.
        anbieten(eingabe(QString(), QString()));
    }
    // Closes the shared connection after each test, so that no test's open connection carries over
    // into the next.
    void TearDown() override { mdlAllgemein::Datenbank_Schliessen(); }

    // Stores every slot and the block of e as units and a block, as the unit editor does: the writers
    // store only choices that exist.
    void anbieten(const SchuelerEingabe& e) {
        // k runs over the seven group tables GR1 to GR7, and d over the five weekdays of kTage.
        for (int k = 0; k < 7; ++k)
            for (int d = 0; d < 5; ++d) {
                const QString& slot = e.cmbGR[k][d];
                // An empty choice stands for no slot, so there is nothing to offer for it.
                if (slot.isEmpty()) continue;
                Felder f = {{"Tag", kTage[d]}, {"Zeit_K_Name", slot}};
                // Rows of GR4 to GR7 (k >= 3) get an explicit ID from a counter that starts at
                // 1000, so the first one gets 1001. Rows of GR1 to GR3 take whatever ID the insert
                // gives.
                if (k >= 3) f.push_back({"ID", ++m_einheit});
                // The table name is the group number plus one. For example, k = 0 writes into GR1
                // and k = 6 into GR7.
                gConn.insert(QString("GR%1").arg(k + 1), f);
            }
        // A building block is stored only when the input names one.
        if (!e.cmbBaustein.isEmpty()) gConn.insert("Bausteine", {{"Bausteine", e.cmbBaustein}});
    }

    // Inserts one Stammdaten row with defaults for every column a reader or writer checks, and
    // returns the new row's ID. Kl_Nr defaults to the last character of the class, so "10a" gives
    // "a".
    int schueler(const QString& name, const QString& vorname, const QString& klasse, int stufe, bool aktiv = true,
                 const Felder& weitere = {}) {
        Felder f = {{"SCH_Name", name},         {"SCH_Vorname", vorname}, {"Klasse", klasse}, {"Schulstufe", stufe},
                    {"Kl_Nr", klasse.right(1)}, {"aktiv", aktiv},         {"Neu", false},     {"NichtOG", false}};
        // A further field whose column is already in the defaults overwrites that default instead
        // of adding a second value for the same column. For example, {"Kl_Nr", "z3"} for class
        // "3z3" replaces the default "3" with "z3". A new column such as {"ID", 7} is appended.
        for (const auto& w : weitere) {  // a further field replaces one of the above
            auto gleich = std::find_if(f.begin(), f.end(), [&](const auto& p) { return p.first == w.first; });
            if (gleich != f.end())
                gleich->second = w.second;
            else
                f.push_back(w);
        }
        // Tests use the value insert returns as the pupil's row ID in later queries.
        return static_cast<int>(gConn.insert("Stammdaten", f));
    }
    // One note row per pupil, group and day, all with the same text. Only whether a row exists
    // matters to the tests that use it.
    void notiz(int schuelerId, const QString& gr, const QString& tag) {
        gConn.insert("SCH_Notiz", {{"SCH_ID", schuelerId}, {"GR", gr}, {"Tag", tag}, {"Notiz", "Text"}});
    }
    // Reads one column of one pupil. spalte is pasted into the statement, so only column names
    // chosen by the tests go in.
    plat::Value feld(int id, const QString& spalte) {
        return gConn.scalar("SELECT " + spalte + " FROM Stammdaten WHERE ID = ?", {id});
    }
    // Returns the first value of the first row as an int. Tests use it for COUNT(*) and for
    // looking up an ID.
    int anzahl(const QString& sql, const plat::Params& p = {}) {
        return static_cast<int>(gConn.scalar(sql, p).toLong());
    }
    // Every row of Stammdaten, SCH_Notiz and Klassen as text, to see that nothing changed.
    QStringList abbild() { return testenv::tableRows(gConn, {"Stammdaten", "SCH_Notiz", "Klassen"}); }
    // An input with a distinct text in every field.
    static SchuelerEingabe eingabe(const QString& name, const QString& klasse) {
        // Every text is distinct, so a misplaced column in a writer shows up as a wrong value in
        // the checks.
        SchuelerEingabe e;
        // The four texts are, in order, surname, first name, birth date and class.
        e.txtSCH = {name, "Lena", "01.02.2015", klasse};
        // Check boxes use 1 for ticked and 0 for not ticked. Tests also pass 2, a grey box, which
        // the writers store as not ticked.
        e.chkNeu = 1;
        e.chkNichtOG = 0;
        e.chkSchwimmer = 1;
        e.cmbBaustein = "Sport";
        e.txtKennung = "K-7";
        // Boxes 0 to 6 hold the single fees and box 7 holds the sum: 12,50 + 3,00 + 0,00 = 15,50.
        // Boxes 2, 4, 5 and 6 stay empty, so insert and correction show how they store an empty
        // box.
        e.txtBeitrag = {"12,50", "3,00", "", "0,00", "", "", "", "15,50"};
        // Every slot text names its group and weekday. For example, k = 0 and d = 0 give "12:00 -
        // 12:30 G1MO". anbieten can therefore store each one as a separate unit.
        for (int k = 0; k < 7; ++k)
            for (int d = 0; d < 5; ++d) e.cmbGR[k][d] = QString("12:00 - 12:30 G%1%2").arg(k + 1).arg(kTage[d]);
        // Contact texts carry contact and field number. For example, i = 2 and n = 9 give "K3F9".
        for (int i = 0; i < 3; ++i)
            for (int n = 0; n < 10; ++n) e.txtGV[i][n] = QString("K%1F%2").arg(i + 1).arg(n);
        e.txtNotfallRN = "0171 1234";
        // The remark is RTF with an escaped letter. The conflict messages later show it as its
        // plain text "Mädchen", not as the RTF source.
        e.rtfAnmerkung = "{\\rtf1\\ansi M\\'e4dchen}";
        return e;
    }
    // Takes the record lock of pupil id as this workstation and returns the stamp written.
    QString sperre(int id) {
        // Sperre_Setzen marks the row with the current workstation name, so the name is set first.
        // Writers compare the row against this same gPCName.
        gPCName = "PC-T";
        // EXPECT rather than ASSERT, because gtest allows ASSERT only in functions that return
        // void and this one returns the stamp.
        EXPECT_TRUE(mdlAllgemein::Sperre_Setzen(id));
        // The stamp is read back from the row, so the caller holds exactly what the lock wrote.
        return feld(id, "ZeitStempel").toString();
    }
    // Looks a pupil up by surname. The tests give each pupil they look up a surname of its own.
    int idVon(const QString& name) { return anzahl("SELECT ID FROM Stammdaten WHERE SCH_Name = ?", {name}); }
    // What a window holds that loaded pupil id under the stamp as the row stands now, with every field
    // since changed by the user.
    mdlSchuelerDaten::Geladen geladen(int id, const QString& stempel) {
        // The loaded snapshot starts with the ID and the stamp. The row, the user's input and the
        // labels start empty.
        mdlSchuelerDaten::Geladen g{id, stempel, {}, {}, {}};
        // The row as it stands now becomes what the window loaded. For a missing ID, such as 0,
        // zeile stays default.
        const plat::Recordset rs = gConn.query("SELECT * FROM Stammdaten WHERE ID = ?", {id});
        if (!rs.empty()) g.zeile = mdlSchuelerDaten::Zeile_Aus(rs, 0);
        SchuelerEingabe& a = g.eingabe;
        // A one-character text that no test input holds. Every field of the loaded input therefore
        // differs from what the test passes, and every field counts as changed by the user unless
        // the test overwrites g.eingabe.
        const QString anders = "\x01";
        a.txtSCH.fill(anders);
        // -1 lies outside the check box values 0, 1 and 2 that inputs use, so every check box also
        // counts as changed.
        a.chkNeu = a.chkNichtOG = a.chkSchwimmer = -1;
        a.cmbBaustein = a.txtKennung = a.txtNotfallRN = a.rtfAnmerkung = anders;
        a.txtBeitrag.fill(anders);
        for (auto& gruppe : a.cmbGR) gruppe.fill(anders);
        for (auto& kontakt : a.txtGV) kontakt.fill(anders);
        return g;
    }

    // Temporary directory that holds the database file of one test.
    testenv::TempRoot root;
    // Records each shown box with its text, title, style and whether it asked for input. It also
    // hands out the scripted answers.
    plat::ScriptedMsgBox boxen;

private:
    // Counter for the IDs that anbieten gives rows of GR4 to GR7.
    int m_einheit = 1000;
};

// ---- Readers ----

TEST_F(SchuelerDaten, ReaderSelectTheirGroupInSurnameOrder) {
    // Five pupils: two active at levels 1 and 3, one deactivated, and two at level 0, where
    // beginners sit.
    schueler("Zorn", "Ina", "3a", 3);
    schueler("Adler", "Tim", "1a", 1);
    schueler("Berg", "Uwe", "2a", 2, false);
    schueler("Clau", "Eva", "0a", 0);
    schueler("Dorn", "Max", "0b", 0, false);  // a deactivated beginner is in no list

    // The active reader counts only active pupils above level 0. The beginner at level 0 and the
    // deactivated pupils are left out, so the count is 2.
    ASSERT_TRUE(mdlSchuelerDaten::Stammdaten_Einlesen_Aktiv());
    ASSERT_EQ(gAnzahlSchueler, 2);
    // Row 0 of gStammdaten is an empty row and pupils start at index 1, so the size is the count
    // plus one.
    ASSERT_EQ(gStammdaten.size(), 3u);
    // Rows come sorted by surname, so the pupil inserted second stands first.
    EXPECT_EQ(gStammdaten[1][1], "Adler");
    EXPECT_EQ(gStammdaten[2][1], "Zorn");
    // Each row has 51 cells, including the empty row 0.
    for (const auto& z : gStammdaten) EXPECT_EQ(z.size(), 51u);
    for (const QString& s : gStammdaten[0]) EXPECT_TRUE(s.isEmpty());

    // The deactivated reader finds only the inactive pupil above level 0. The inactive beginner
    // appears in none of the three lists.
    ASSERT_TRUE(mdlSchuelerDaten::Stammdaten_Einlesen_Deaktiviert());
    ASSERT_EQ(gAnzahlSchueler, 1);
    EXPECT_EQ(gStammdaten[1][1], "Berg");

    // The beginner reader takes active pupils at level 0 only.
    ASSERT_TRUE(mdlSchuelerDaten::Stammdaten_Einlesen_Schulanfaenger());
    ASSERT_EQ(gAnzahlSchueler, 1);
    EXPECT_EQ(gStammdaten[1][1], "Clau");
    EXPECT_TRUE(boxen.shown().empty());
}

TEST_F(SchuelerDaten, ReaderConvertsEveryFieldAsTheListShowsIt) {
    // An explicit ID 7, so the following UPDATE can address this row.
    Felder f = {{"ID", 7},
                {"SCH_Geb", " 01.02.2015 "},
                {"PLZ", " 12345 "},
                {"Ort", " Dorf "},
                {"GV_Name", "Mutter"},
                {"Handy_Vater", "0170"},
                {"MI_Beitrag", plat::Value::currencyFromDouble(12.5)},
                {"BT_Beitrag", plat::Value::currencyFromDouble(3)},
                {"Beitrag_0", plat::Value::currencyFromDouble(99)},
                {"NichtOG", true},
                {"GR1_MO", "12:00 - 12:30 M1"},
                {"GR5_FR", "14:00 - 15:00 AG"},
                {"GR6_MO", "nicht in der Liste"}};
    schueler("Adler", "Tim", "1a", 1, true, f);
    // Neu is set after the insert. The helper writes it as false, and this row is the one that
    // must show true.
    gConn.execute("UPDATE Stammdaten SET Neu = 1 WHERE ID = 7");
    schueler("Berg", "Uwe", "2a", 2);  // no fees, no flags set

    ASSERT_TRUE(mdlSchuelerDaten::Stammdaten_Einlesen_Aktiv());
    const auto& a = gStammdaten[1];
    // The cell map: 0 ID, 3 birth date, 4 class, 5 GV_Name, 8 PLZ, 9 Ort, 14 Handy_Vater, 15
    // MI_Beitrag, 16 BT_Beitrag, 17 Neu, 18 NichtOG, then the slots from 19 on.
    EXPECT_EQ(a[0], "7");
    // Birth date and PLZ lose their outer blanks, while Ort keeps " Dorf " as stored.
    EXPECT_EQ(a[3], "01.02.2015");
    EXPECT_EQ(a[4], "1a");
    EXPECT_EQ(a[5], "Mutter");
    EXPECT_EQ(a[8], "12345");
    EXPECT_EQ(a[9], " Dorf ");  // other texts as stored
    EXPECT_EQ(a[14], "0170");
    // Fees are shown with two decimals and a comma: 12.5 becomes "12,50" and 3 becomes "3,00".
    EXPECT_EQ(a[15], "12,50");
    EXPECT_EQ(a[16], "3,00");
    // Flags are shown as the words Wahr and Falsch, not as 1 and 0.
    EXPECT_EQ(a[17], "Wahr");
    EXPECT_EQ(a[18], "Wahr");
    EXPECT_EQ(a[19], "12:00 - 12:30 M1");
    // Slot cells run group by group, five days each, so a cell is 19 + 5 × (group − 1) + day.
    // GR5_FR gives 19 + 20 + 4 = 43.
    EXPECT_EQ(a[43], "14:00 - 15:00 AG");
    // Cells 44 to 50 stay empty, so the GR6_MO value stored above reaches no cell.
    for (int i = 44; i <= 50; ++i) EXPECT_TRUE(a[i].isEmpty()) << i;

    const auto& b = gStammdaten[2];
    // Cell 15 comes from MI_Beitrag only. The pupil without it shows nothing, even though the
    // other pupil's Beitrag_0 is set.
    EXPECT_EQ(b[15], "");  // no fee value, and Beitrag_0 is not read
    EXPECT_EQ(b[16], "");
    // An unset flag reads as "Falsch", and a missing birth date as an empty cell.
    EXPECT_EQ(b[17], "Falsch");
    EXPECT_EQ(b[18], "Falsch");
    EXPECT_EQ(b[3], "");
}

TEST_F(SchuelerDaten, EmptyReadsKeepOrDropThePreviousRows) {
    // Five active pupils, so the first read gives 5 + 1 rows.
    for (const char* n : {"A", "B", "C", "D", "E"}) schueler(n, "x", "1a", 1);
    ASSERT_TRUE(mdlSchuelerDaten::Stammdaten_Einlesen_Aktiv());
    EXPECT_EQ(gStammdaten.size(), 6u);

    gConn.execute("UPDATE Stammdaten SET aktiv = 0 WHERE SCH_Name IN ('A', 'B')");
    // A read that finds pupils replaces the whole array. The three pupils left give 3 + 1 rows,
    // with no rows left over from the five.
    ASSERT_TRUE(mdlSchuelerDaten::Stammdaten_Einlesen_Aktiv());
    EXPECT_EQ(gAnzahlSchueler, 3);
    ASSERT_EQ(gStammdaten.size(), 4u);  // nothing of the first read is left
    EXPECT_EQ(gStammdaten[1][1], "C");

    // No active pupil: the count is 0 and the active list keeps its rows.
    gConn.execute("UPDATE Stammdaten SET aktiv = 0");
    // The active reader, finding nobody, sets the count to 0 but leaves the four rows of its last
    // read in place.
    ASSERT_TRUE(mdlSchuelerDaten::Stammdaten_Einlesen_Aktiv());
    EXPECT_EQ(gAnzahlSchueler, 0);
    EXPECT_EQ(gStammdaten.size(), 4u);

    // No school beginner: the array holds only the empty row 0.
    ASSERT_TRUE(mdlSchuelerDaten::Stammdaten_Einlesen_Schulanfaenger());
    // The beginner reader, finding nobody, cuts the array down to the empty row 0. Unlike the
    // active reader, it keeps nothing.
    EXPECT_EQ(gAnzahlSchueler, 0);
    ASSERT_EQ(gStammdaten.size(), 1u);
}

TEST_F(SchuelerDaten, OlderFileWithoutThirdWorkGroupColumns) {
    // Removes the five GR5 columns, the fifth group that the list shows, to give a file without
    // them.
    for (const QString& t : kTage) gConn.execute("ALTER TABLE Stammdaten DROP COLUMN GR5_" + t);
    schueler("Adler", "Tim", "1a", 1, true, {{"GR4_FR", "AG4"}});
    ASSERT_TRUE(mdlSchuelerDaten::Stammdaten_Einlesen_Aktiv());
    // Cell 38 is GR4_FR (19 + 15 + 4). Cells 39 to 43, where GR5 would stand, stay empty and the
    // read does not fail.
    EXPECT_EQ(gStammdaten[1][38], "AG4");
    for (int i = 39; i <= 43; ++i) EXPECT_TRUE(gStammdaten[1][i].isEmpty());

    // The writers store every column the file has.
    SchuelerEingabe e = eingabe("Neu", "1a");
    // Insert and correction run against the file without the GR5 columns and still write the
    // columns it has.
    ASSERT_TRUE(mdlSchuelerDaten::SchuelerIn_Daten_NEU(e));
    const int id = idVon("Neu");
    EXPECT_EQ(feld(id, "GR4_MO").toString(), e.cmbGR[3][0]);
    e.txtKennung = "geändert";
    // sperre(id) runs before geladen reads the row, so the snapshot already holds this
    // workstation's stamp and the correction finds its lock.
    ASSERT_TRUE(mdlSchuelerDaten::SchuelerIn_Daten_KORREKTUR(geladen(id, sperre(id)), e));
    EXPECT_EQ(feld(id, "Kennung").toString(), "geändert");
    // The single message comes from the insert, which created class 1a. The correction keeps 1a
    // and shows nothing.
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Die Klasse 1a wurde erstellt!"});
}

TEST_F(SchuelerDaten, ReaderEmptiesTheGivenListAndReportsAFailedQuery) {
    // A list view given to the reader, holding one header and a stale item.
    plat::ListView lvw;
    lvw.addColumnHeader("X");
    lvw.addItem("A1", "alt");
    schueler("Adler", "Tim", "1a", 1);
    // Reading with a list view empties its items and keeps its headers. Filling it is left to
    // Stammdaten_ListView_Fuellen.
    ASSERT_TRUE(mdlSchuelerDaten::Stammdaten_Einlesen_Aktiv(&lvw));
    EXPECT_EQ(lvw.itemCount(), 0);
    EXPECT_EQ(lvw.columnHeaderCount(), 1);

    // With the table gone the query fails. The reader returns false, sets the count to 0 and shows
    // one read error.
    gConn.execute("DROP TABLE Stammdaten");
    EXPECT_FALSE(mdlSchuelerDaten::Stammdaten_Einlesen_Aktiv(&lvw));
    EXPECT_EQ(gAnzahlSchueler, 0);
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_TRUE(boxen.shown()[0].text.startsWith("Fehler beim Lesen der Daten aus der Datenbank!"));
}

// ---- List view ----

TEST_F(SchuelerDaten, ListViewShowsColumnsKeysAndCells) {
    // IDs 7 and 12345 show how the key and the text pad the ID: 7 becomes key "A00007" and text
    // "0007", while 12345 is not cut and gives "A12345" and "12345".
    schueler("Adler", "Tim", "1a", 1, true,
             {{"ID", 7}, {"SCH_Geb", " 01.02.2015 "}, {"PLZ", " 123 "}, {"GR1_MO", "ME1"}, {"GR5_FR", "AG3"}});
    gConn.execute("UPDATE Stammdaten SET Neu = 1 WHERE ID = 7");
    schueler("Berg", "Uwe", "2a", 2, true, {{"ID", 12345}, {"MI_Beitrag", plat::Value::currencyFromDouble(0)}});
    ASSERT_TRUE(mdlSchuelerDaten::Stammdaten_Einlesen_Aktiv());

    plat::ListView lvw;
    mdlSchuelerDaten::Stammdaten_ListView_Fuellen(lvw);
    // 19 fixed headers followed by one header per group and weekday for five groups. 19 + 25 = 44,
    // so groups 6 and 7 have no column.
    QStringList kopf = {"ID",
                        "Schüler NN",
                        "Schüler VN",
                        "Geb. Datum",
                        "KL",
                        "GV NN",
                        "GV VN",
                        "Straße",
                        "PLZ",
                        "Ort",
                        "Tel. Privat",
                        "Tel.dienst.Mutter",
                        "Tel.dienst.Vater",
                        "Handy Mutter",
                        "Handy Vater",
                        "Mitgl.Beitr. €",
                        "Betr.Beitr. €",
                        "Neu",
                        "NichtOG"};
    // Each slot header is the group prefix plus the day, such as "ME-MO" or "3.AG-FR".
    for (const QString g : {"ME-", "LZ-", "1.AG-", "2.AG-", "3.AG-"})
        for (const QString& t : kTage) kopf << g + t;
    ASSERT_EQ(lvw.columnHeaderCount(), 44);
    for (int c = 0; c < 44; ++c) EXPECT_EQ(lvw.columnHeaderText(c), kopf[c]) << c;

    ASSERT_EQ(lvw.itemCount(), 2);
    EXPECT_EQ(lvw.itemKey(1), "A00007");
    EXPECT_EQ(lvw.itemText(1), "0007");
    EXPECT_EQ(lvw.itemKey(2), "A12345");
    EXPECT_EQ(lvw.itemText(2), "12345");
    EXPECT_EQ(lvw.subItem(1, 1), "Adler");
    EXPECT_EQ(lvw.subItem(1, 3), "01.02.2015");
    EXPECT_EQ(lvw.subItem(1, 4), "1a");
    // The PLZ " 123 " is shown trimmed, as "123".
    EXPECT_EQ(lvw.subItem(1, 8), "123");
    // Neu shows as "1" when set and as an empty cell otherwise. NichtOG "Falsch" also gives an
    // empty cell.
    EXPECT_EQ(lvw.subItem(1, 17), "1");  // Neu
    EXPECT_EQ(lvw.subItem(2, 17), "");
    EXPECT_EQ(lvw.subItem(1, 18), "");  // NichtOG "Falsch"
    EXPECT_EQ(lvw.subItem(1, 19), "ME1");
    EXPECT_EQ(lvw.subItem(1, 43), "AG3");
    // A stored fee of 0 is shown as "0,00", while a missing fee stays empty.
    EXPECT_EQ(lvw.subItem(2, 15), "0,00");
    EXPECT_EQ(lvw.font().family(), "Arial");
    EXPECT_EQ(lvw.font().pointSize(), 9);

    // The notice replaces the columns; the next fill brings them back.
    mdlSchuelerDaten::Stammdaten_Liste_Leer_Anzeigen(lvw);
    ASSERT_EQ(lvw.columnHeaderCount(), 1);
    EXPECT_EQ(lvw.columnHeaderText(0), "");
    ASSERT_EQ(lvw.itemCount(), 1);
    EXPECT_EQ(lvw.itemText(1), "Keine deaktivierten Schüler / Schülerinnen vorhanden");
    EXPECT_EQ(lvw.itemKey(1), "");
    EXPECT_EQ(lvw.font().pointSize(), 10);

    // The fill goes by gAnzahlSchueler, not by the size of gStammdaten. With 0 it writes the 44
    // headers and no items, although the array still holds rows.
    gAnzahlSchueler = 0;  // a read that found nobody: headers only
    mdlSchuelerDaten::Stammdaten_ListView_Fuellen(lvw);
    EXPECT_EQ(lvw.columnHeaderCount(), 44);
    EXPECT_EQ(lvw.itemCount(), 0);
}

TEST_F(SchuelerDaten, BuildingBlockChoicesStartEmptyAndFollowTheIds) {
    // With no block stored, the box still gets its empty first entry.
    gConn.execute("DELETE FROM Bausteine");
    QComboBox cmb;
    cmb.addItem("alt");
    // The old item "alt" is removed before the fill, so the count is exactly 1.
    ASSERT_TRUE(mdlSchuelerDaten::Bausteine_Combo_Fuellen(cmb));
    ASSERT_EQ(cmb.count(), 1);
    EXPECT_EQ(cmb.itemText(0), "");

    // IDs inserted in reverse order come back sorted by ID. No entry is selected after the fill,
    // so the current index is -1.
    gConn.insert("Bausteine", {{"ID", 2}, {"Bausteine", "Zwei"}});
    gConn.insert("Bausteine", {{"ID", 1}, {"Bausteine", "Eins"}});
    ASSERT_TRUE(mdlSchuelerDaten::Bausteine_Combo_Fuellen(cmb));
    ASSERT_EQ(cmb.count(), 3);
    EXPECT_EQ(cmb.itemText(1), "Eins");
    EXPECT_EQ(cmb.itemText(2), "Zwei");
    EXPECT_EQ(cmb.currentIndex(), -1);
}

// ---- Inserting and correcting ----

TEST_F(SchuelerDaten, InsertStoresEveryFieldAndCreatesTheClass) {
    // A surname with an apostrophe is stored as typed and found again through a bound parameter.
    SchuelerEingabe e = eingabe("O'Neill", "10a");
    e.chkNichtOG = 2;  // grey counts as not ticked
    // A fee box holding no number is stored as NULL by the insert and is not refused.
    e.txtBeitrag[4] = "abc";
    ASSERT_TRUE(mdlSchuelerDaten::SchuelerIn_Daten_NEU(e));
    const int id = idVon("O'Neill");
    ASSERT_GT(id, 0);

    EXPECT_TRUE(feld(id, "aktiv").toBool());
    EXPECT_EQ(feld(id, "SCH_Vorname").toString(), "Lena");
    EXPECT_EQ(feld(id, "SCH_Geb").toString(), "01.02.2015");
    EXPECT_EQ(feld(id, "Klasse").toString(), "10a");
    // The level is the number in front of the letter part: "10a" gives level 10 and Kl_Nr "a".
    EXPECT_EQ(feld(id, "Schulstufe").toLong(), 10);
    EXPECT_EQ(feld(id, "Kl_Nr").toString(), "a");
    EXPECT_TRUE(feld(id, "Neu").toBool());
    EXPECT_FALSE(feld(id, "NichtOG").toBool());
    EXPECT_EQ(feld(id, "Schwimmer").toString(), "JA");
    EXPECT_EQ(feld(id, "Baustein").toString(), "Sport");
    EXPECT_EQ(feld(id, "Kennung").toString(), "K-7");
    // Fees are stored in ten-thousandths: 12,50 gives 125000 and 15,50 gives 155000.
    EXPECT_EQ(feld(id, "Beitrag_0").currencyTenThousandths(), 125000);
    EXPECT_EQ(feld(id, "Beitrag_1").currencyTenThousandths(), 30000);
    // The insert stores an empty fee box as NULL. The correction stores 0 instead, as checked in
    // the correction test below.
    EXPECT_TRUE(feld(id, "Beitrag_2").isNull());  // empty box
    EXPECT_FALSE(feld(id, "Beitrag_3").isNull());
    EXPECT_TRUE(feld(id, "Beitrag_4").isNull());  // no number
    EXPECT_EQ(feld(id, "Beitrag_7").currencyTenThousandths(), 155000);
    for (int k = 1; k <= 7; ++k)
        for (int d = 0; d < 5; ++d)
            EXPECT_EQ(feld(id, QString("GR%1_%2").arg(k).arg(kTage[d])).toString(), e.cmbGR[k - 1][d]);
    for (int i = 1; i <= 3; ++i)
        for (int n = 0; n < 10; ++n)
            EXPECT_EQ(feld(id, kKontakt[n] + QString::number(i)).toString(), e.txtGV[i - 1][n]);
    EXPECT_EQ(feld(id, "NotfallRN").toString(), "0171 1234");
    EXPECT_EQ(feld(id, "Anmerkung").toString(), e.rtfAnmerkung);
    // A new row carries no lock, and the insert writes neither MI_Beitrag nor the lock columns.
    EXPECT_TRUE(feld(id, "ZeitStempel").isNull());
    EXPECT_TRUE(feld(id, "PC_Name").isNull());
    EXPECT_TRUE(feld(id, "MI_Beitrag").isNull());

    // A class missing from Klassen is created with five rows, one per weekday, level 10 and letter
    // "a", and the creation shows one message.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Klassen WHERE Klasse = '10a' AND Schulstufe = 10 AND KlassenNR = 'a'"), 5);
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Die Klasse 10a wurde erstellt!"});

    // A second pupil of the same class creates nothing and shows nothing.
    boxen.clear();
    SchuelerEingabe f = eingabe("Zweiter", "10a");
    // A grey swimmer box, value 2, is stored as "NEIN".
    f.chkSchwimmer = 2;
    ASSERT_TRUE(mdlSchuelerDaten::SchuelerIn_Daten_NEU(f));
    EXPECT_EQ(feld(idVon("Zweiter"), "Schwimmer").toString(), "NEIN");
    // The class already exists, so the second insert adds no rows to Klassen.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Klassen"), 5);
    EXPECT_TRUE(boxen.shown().empty());
}

TEST_F(SchuelerDaten, FailedInsertIsReportedAndStoresNothing) {
    // The trigger makes every insert into Stammdaten abort.
    gConn.execute("CREATE TRIGGER nein BEFORE INSERT ON Stammdaten BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    EXPECT_FALSE(mdlSchuelerDaten::SchuelerIn_Daten_NEU(eingabe("Adler", "1a")));
    // The beginner insert is refused by the same trigger. Each writer shows its own save error,
    // two in all.
    EXPECT_FALSE(mdlSchuelerDaten::Schulanfaenger_Daten_NEU(eingabe("Berg", "a")));
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten"), 0);
    // No class rows are left behind by the failed inserts.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Klassen"), 0);
    ASSERT_EQ(boxen.shown().size(), 2u);
    for (const auto& b : boxen.shown())
        EXPECT_TRUE(b.text.startsWith("Fehler beim Speichern der Daten in der Datenbank!")) << b.text.toStdString();
}

TEST_F(SchuelerDaten, CorrectionWritesTheGivenPupilOnly) {
    // The row carries a lock stamp and the workstation name PC-2, plus a swimmer value and a
    // membership fee that the input must overwrite or keep.
    const int id = schueler("Alt", "Vorname", "1a", 1, true,
                            {{"ZeitStempel", "01.01.2030 10:00:00"},
                             {"PC_Name", "PC-2"},
                             {"Schwimmer", "JA"},
                             {"MI_Beitrag", plat::Value::currencyFromDouble(5)}});
    const int andere = schueler("Andere", "Bleibt", "1a", 1);

    SchuelerEingabe e = eingabe("D'Arc", "4b");
    e.chkSchwimmer = 0;
    e.chkNeu = 0;
    e.chkNichtOG = 1;
    // gPCName matches PC_Name, and the stamp passed to geladen matches ZeitStempel. Both must
    // agree for the correction to count as holding the lock.
    gPCName = "PC-2";  // this workstation holds the lock
    ASSERT_TRUE(mdlSchuelerDaten::SchuelerIn_Daten_KORREKTUR(geladen(id, "01.01.2030 10:00:00"), e));
    EXPECT_EQ(feld(id, "SCH_Name").toString(), "D'Arc");
    EXPECT_EQ(feld(id, "Klasse").toString(), "4b");
    EXPECT_EQ(feld(id, "Schulstufe").toLong(), 4);
    EXPECT_EQ(feld(id, "Kl_Nr").toString(), "b");
    EXPECT_EQ(feld(id, "Schwimmer").toString(), "NEIN");
    EXPECT_FALSE(feld(id, "Neu").toBool());
    EXPECT_TRUE(feld(id, "NichtOG").toBool());
    EXPECT_TRUE(feld(id, "aktiv").toBool());
    // Saving releases the lock: stamp and workstation name become empty texts, not NULL.
    EXPECT_EQ(feld(id, "ZeitStempel").toString(), "");
    EXPECT_FALSE(feld(id, "ZeitStempel").isNull());
    EXPECT_EQ(feld(id, "PC_Name").toString(), "");
    EXPECT_EQ(feld(id, "Beitrag_0").currencyTenThousandths(), 125000);
    // Unlike the insert, the correction stores an empty fee box as 0.
    EXPECT_EQ(feld(id, "Beitrag_2").currencyTenThousandths(), 0);  // empty box stores 0
    EXPECT_FALSE(feld(id, "Beitrag_2").isNull());
    // MI_Beitrag is not among the written columns, so the stored 5 (50000) stays.
    EXPECT_EQ(feld(id, "MI_Beitrag").currencyTenThousandths(), 50000);
    EXPECT_EQ(feld(id, "GR7_FR").toString(), e.cmbGR[6][4]);
    EXPECT_EQ(feld(id, "Verwandt3").toString(), e.txtGV[2][9]);
    EXPECT_EQ(feld(id, "Anmerkung").toString(), e.rtfAnmerkung);
    // Only the row with the given ID is written, and the other pupil of class 1a keeps its name.
    EXPECT_EQ(feld(andere, "SCH_Name").toString(), "Andere");
    // Class 4b did not exist, so the correction creates it with five rows and the creation
    // message.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Klassen WHERE Klasse = '4b'"), 5);
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Die Klasse 4b wurde erstellt!"});
}

TEST_F(SchuelerDaten, RefusedCorrectionChangesNothing) {
    const int id = schueler("Alt", "Vorname", "1a", 1);
    // The lock is taken once and stays held for every case, so each refusal comes from the input
    // and not from the lock.
    const QString stempel = sperre(id);
    const QStringList vorher = abbild();
    struct Fall {
        const char* name;
        int id;
        QString beitrag;
        QString klasse;
        QString meldung;
    };
    // Three inputs are refused before anything is written: no pupil (ID 0), a fee box 5 that holds
    // no number, and a class whose level part is not a number. Each gives exactly its own message.
    const std::vector<Fall> faelle = {
        {"no pupil chosen", 0, "1,00", "2a", "Kein Schüler bzw. Schülerin ausgewählt!"},
        {"fee no number", id, "12,5x", "2a",
         "Ungültiger Eintrag im Feld Beitrag: '12,5x'. Die Änderungen wurden nicht gespeichert!"},
        {"level no number", id, "1,00", "xa", "Feld Klasse: das Format entspricht nicht der Form 1a .... 99z!"},
    };
    for (const Fall& f : faelle) {
        boxen.clear();
        SchuelerEingabe e = eingabe("Neu", f.klasse);
        e.txtBeitrag[5] = f.beitrag;
        // geladen is rebuilt from the unchanged row each round, and abbild() shows that no table
        // changed.
        EXPECT_FALSE(mdlSchuelerDaten::SchuelerIn_Daten_KORREKTUR(geladen(f.id, stempel), e)) << f.name;
        EXPECT_EQ(boxen.texts(), std::vector<QString>{f.meldung}) << f.name;
        EXPECT_EQ(abbild(), vorher) << f.name;
    }

    // The database refuses the statement.
    boxen.clear();
    // An update trigger makes the database refuse the statement itself.
    gConn.execute("CREATE TRIGGER nein BEFORE UPDATE ON Stammdaten BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    SchuelerEingabe e = eingabe("Neu", "2a");
    EXPECT_FALSE(mdlSchuelerDaten::SchuelerIn_Daten_KORREKTUR(geladen(id, stempel), e));
    // The beginner correction runs into the same trigger, giving a second save error.
    EXPECT_FALSE(mdlSchuelerDaten::Schulanfaenger_Daten_KORREKTUR(geladen(id, stempel), e));
    ASSERT_EQ(boxen.shown().size(), 2u);
    EXPECT_TRUE(boxen.shown()[0].text.startsWith("Fehler beim Speichern der Daten in der Datenbank!"));
    EXPECT_EQ(abbild(), vorher);
    // The user reads German only; the engine's text and the statement are in the error log.
    EXPECT_FALSE(boxen.shown()[0].text.contains("gesperrt"));
    // The box shows neither the statement nor the engine's text.
    EXPECT_FALSE(boxen.shown()[0].text.contains("UPDATE"));
    // value_or gives an empty list if the log file cannot be read, which makes the contains checks
    // fail instead of crashing.
    const QString log = plat::readLines(mdlFehler::Fehlerprotokoll_Pfad()).value_or(QStringList()).join('\n');
    EXPECT_TRUE(log.contains("Fehler beim Speichern der Daten in der Datenbank!"));
    EXPECT_TRUE(log.contains("gesperrt"));
    // The log keeps the message, the engine's own text and the statement with the prefix
    // "Anweisung:".
    EXPECT_TRUE(log.contains("Anweisung: UPDATE Stammdaten SET"));
}

// A correction writes only while the row still carries this workstation's stamp.
TEST_F(SchuelerDaten, CorrectionWithoutTheLockWritesNothingAndSaysWhy) {
    using mdlSchuelerDaten::Vorhaben;
    struct Fall {
        const char* name;
        // Runs after this workstation has locked the row and changes the row as another
        // workstation would.
        std::function<void(int)> danach;  // what happens to the row after this workstation locked it
        QString meldung;                  // of a correction
        QString loeschen;                 // of a deletion
        QString aktivieren;               // of a re-activation
    };
    // Shared by all three actions when the row has been deleted elsewhere.
    const QString weg = "Der Datensatz wurde nicht gefunden. Er wurde inzwischen gelöscht!";
    const QString bearbeitet = "Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz bearbeitet. ";
    const std::vector<Fall> faelle = {
        {"row deleted elsewhere", [this](int id) { gConn.execute("DELETE FROM Stammdaten WHERE ID = ?", {id}); }, weg,
         weg, weg},
        {"locked by another workstation",
         [this](int id) {
             // Another workstation's stamp and name over this lock. The messages name that
             // workstation.
             gConn.execute(
                 "UPDATE Stammdaten SET ZeitStempel = '01.01.2030 10:00:00', PC_Name = 'PC-B' "
                 "WHERE ID = ?",
                 {id});
         },
         "Der Datensatz wird gerade von PC-B bearbeitet. Die Änderungen wurden nicht gespeichert! Ihre Eingaben "
         "bleiben erhalten; bitte speichern Sie später erneut.",
         "Der Datensatz wurde nicht gelöscht. Er wird gerade von PC-B bearbeitet! Bitte versuchen Sie es später "
         "erneut.",
         "Der Datensatz wurde nicht aktiviert, die Änderungen wurden nicht gespeichert. Er wird gerade von PC-B "
         "bearbeitet! Bitte versuchen Sie es später erneut."},
        {"saved and released elsewhere",
         [this](int id) {
             // The row was changed and released elsewhere. Its stamp is now empty and no longer
             // matches this workstation's stamp.
             gConn.execute(
                 "UPDATE Stammdaten SET SCH_Name = 'Anders', ZeitStempel = '', PC_Name = '' "
                 "WHERE ID = ?",
                 {id});
         },
         bearbeitet + "Die Änderungen wurden nicht gespeichert!", bearbeitet + "Er wurde nicht gelöscht!",
         bearbeitet + "Der Datensatz wurde nicht aktiviert, die Änderungen wurden nicht gespeichert!"},
    };
    // Both writers, the pupil correction and the beginner correction, must refuse every case the
    // same way.
    for (const bool anfaenger : {false, true}) {
        for (const Fall& f : faelle) {
            // A new row each round, level 0 with class 0a for beginners, so that no round sees
            // another round's lock.
            const int id = schueler("Alt", "Vorname", anfaenger ? "0a" : "1a", anfaenger ? 0 : 1);
            const QString stempel = sperre(id);
            f.danach(id);
            const QStringList vorher = abbild();
            boxen.clear();
            // The beginner input gives its class as "a", the box text a beginner is entered with.
            SchuelerEingabe e = eingabe("Neu", anfaenger ? "a" : "2a");
            const bool ok = anfaenger ? mdlSchuelerDaten::Schulanfaenger_Daten_KORREKTUR(geladen(id, stempel), e)
                                      : mdlSchuelerDaten::SchuelerIn_Daten_KORREKTUR(geladen(id, stempel), e);
            EXPECT_FALSE(ok) << f.name;
            // One message per refusal, and no table changes.
            EXPECT_EQ(boxen.texts(), std::vector<QString>{f.meldung}) << f.name;
            EXPECT_EQ(abbild(), vorher) << f.name;

            // The guard of deletions and re-activations says what it did not do.
            for (const auto& [vorhaben, meldung] :
                 {std::pair{Vorhaben::Speichern, f.meldung}, std::pair{Vorhaben::Loeschen, f.loeschen},
                  std::pair{Vorhaben::Aktivieren, f.aktivieren}}) {
                boxen.clear();
                // Sperre_Gehalten makes the same check for deletion and re-activation. Each
                // purpose gets its own wording, and Speichern gives the correction's message.
                EXPECT_FALSE(mdlSchuelerDaten::Sperre_Gehalten(id, stempel, vorhaben)) << f.name;
                EXPECT_EQ(boxen.texts(), std::vector<QString>{meldung}) << f.name;
            }
        }
    }
    // A free row locked here passes the guard.
    const int id = schueler("Frei", "Vorname", "1a", 1);
    EXPECT_TRUE(mdlSchuelerDaten::Sperre_Gehalten(id, sperre(id), Vorhaben::Loeschen));
}

// Under the lock, a correction still tests in its transaction that the pupil stands in the list it was
// chosen from (the active pupils, or the school beginners), and writes nothing when it does not.
TEST_F(SchuelerDaten, ACorrectionOfAPupilNoLongerInItsListIsRefusedUnderTheLock) {
    struct Fall {
        const char* name;
        bool anfaenger;
        QString danach;  // what another workstation changed in the row
        QString meldung;
    };
    const QString nicht = " Die Änderungen wurden nicht gespeichert!";
    // Each case changes the list-deciding columns but not the lock columns, so the lock check
    // passes and only the list test can refuse.
    const std::vector<Fall> faelle = {
        {"pupil deleted", false, "aktiv = 0",
         "Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz gelöscht." + nicht},
        {"pupil now a school beginner", false, "Klasse = '0a', Schulstufe = 0, Kl_Nr = 'a'",
         "Der Datensatz gehört inzwischen zu den Schulanfängern." + nicht},
        {"school beginner moved up a year", true, "Klasse = '1a', Schulstufe = 1",
         "Der Datensatz gehört inzwischen nicht mehr zu den Schulanfängern (Klasse „1a“)." + nicht},
        {"school beginner deactivated", true, "aktiv = 0",
         "Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz gelöscht." + nicht},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const int id = schueler("Alt", "Vorname", f.anfaenger ? "0a" : "1a", f.anfaenger ? 0 : 1);
        const QString stempel = sperre(id);
        // Only the named columns change, so stamp and workstation name still match.
        gConn.execute("UPDATE Stammdaten SET " + f.danach + " WHERE ID = ?", {id});  // the lock stays
        const QStringList vorher = abbild();
        boxen.clear();
        SchuelerEingabe e = eingabe("Neu", f.anfaenger ? "a" : "2a");
        // Ablehnung is filled with the reason for the refusal. Here nichtInListe is set.
        mdlSchuelerDaten::Ablehnung a;
        const bool ok = f.anfaenger ? mdlSchuelerDaten::Schulanfaenger_Daten_KORREKTUR(geladen(id, stempel), e, &a)
                                    : mdlSchuelerDaten::SchuelerIn_Daten_KORREKTUR(geladen(id, stempel), e, &a);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(a.nichtInListe);
        EXPECT_EQ(boxen.texts(), std::vector<QString>{f.meldung});
        EXPECT_EQ(abbild(), vorher);
    }
}

// Another workstation's value of a column, distinct from anything the tests' input holds.
plat::Value wertVonPcB(const QString& spalte) {
    // Gives a value of the column's type: level 7, a fee of 70000 ten-thousandths (7,00), a set
    // flag, or a text such as "PC-B Kennung". None of these equals a value the tests' inputs hold.
    if (spalte == "Schulstufe") return 7;
    if (spalte.startsWith("Beitrag_")) return plat::Value::currency(70000);
    if (spalte == "Neu" || spalte == "NichtOG") return true;
    return "PC-B " + spalte;
}

// Every field the user left as loaded keeps what another workstation wrote meanwhile.
TEST_F(SchuelerDaten, AFieldTheUserLeftKeepsTheOtherWorkstationsValue) {
    // A second connection to the same file plays the other workstation, which writes past this
    // one's lock.
    plat::Connection pcB;
    pcB.open(mdlAllgemein::Datenbankdatei());
    const int id = schueler("Alt", "Vorname", "2a", 2);
    const QString stempel = sperre(id);
    mdlSchuelerDaten::Geladen g = geladen(id, stempel);
    // The loaded input equals the input sent, except for the first name. Every other field counts
    // as left as loaded.
    g.eingabe = eingabe("Alt", "2a");
    SchuelerEingabe e = g.eingabe;
    e.txtSCH[1] = "Neuer Vorname";

    QStringList gesetzt;
    plat::Params werte;
    // Collects every column of every correction field except the first name, with PC-B's value for
    // each.
    for (const auto& f : mdlSchuelerDaten::Korrekturfelder())
        for (const QString& spalte : f.spalten)
            if (f.name != "Vorname") {
                gesetzt << spalte + " = ?";
                werte.push_back(wertVonPcB(spalte));
            }
    werte.push_back(id);
    // More than 80 columns, so the update covers slots, contacts, fees and the other fields
    // together.
    ASSERT_GT(gesetzt.size(), 80);
    pcB.execute("UPDATE Stammdaten SET " + gesetzt.join(", ") + " WHERE ID = ?", werte);

    // The correction succeeds and writes only the first name. Every other column keeps the value
    // PC-B wrote after the load.
    ASSERT_TRUE(mdlSchuelerDaten::SchuelerIn_Daten_KORREKTUR(g, e));
    EXPECT_EQ(feld(id, "SCH_Vorname").toString(), "Neuer Vorname");
    for (const auto& f : mdlSchuelerDaten::Korrekturfelder())
        for (const QString& spalte : f.spalten)
            if (f.name != "Vorname") {
                EXPECT_EQ(feld(id, spalte), wertVonPcB(spalte)) << spalte.toStdString();
            }
    // The lock is released even though most columns were not written.
    EXPECT_EQ(feld(id, "ZeitStempel").toString(), "");
}

// A field changed on both sides is refused by its name, whichever it is, and nothing is written.
TEST_F(SchuelerDaten, AFieldChangedOnBothSidesIsRefusedByItsName) {
    plat::Connection pcB;
    pcB.open(mdlAllgemein::Datenbankdatei());
    // One pupil per correction field, each conflicting in that field alone.
    for (const auto& f : mdlSchuelerDaten::Korrekturfelder()) {
        const int id = schueler("Alt", "Vorname", "2a", 2);
        const QString stempel = sperre(id);
        // The loaded input holds the marker text everywhere, so the user changed every field.
        const mdlSchuelerDaten::Geladen g = geladen(id, stempel);  // the user changed every field
        // PC-B changes only the first column of the field. The refusal must still name the whole
        // field and list all its columns.
        pcB.execute("UPDATE Stammdaten SET " + f.spalten.first() + " = ? WHERE ID = ?",
                    {wertVonPcB(f.spalten.first()), id});
        const QStringList vorher = abbild();
        boxen.clear();
        mdlSchuelerDaten::Ablehnung a;
        // Every field counts as changed on both sides, but only the field PC-B touched is named.
        EXPECT_FALSE(mdlSchuelerDaten::SchuelerIn_Daten_KORREKTUR(g, eingabe("Neu", "3b"), &a)) << f.name.toStdString();
        ASSERT_EQ(boxen.texts().size(), 1u) << f.name.toStdString();
        const QString m = boxen.texts().front();
        EXPECT_TRUE(m.startsWith("Das Feld „" + f.name + "“ wurde inzwischen an einem anderen Arbeitsplatz von "))
            << m.toStdString();
        EXPECT_TRUE(m.contains(" geändert. Ihre Eingabe: ")) << m.toStdString();
        EXPECT_TRUE(
            m.endsWith(". Die Änderungen wurden nicht gespeichert! Wenn Sie erneut speichern, wird Ihre "
                       "Eingabe in diesem Feld übernommen."))
            << m.toStdString();
        // Ablehnung lists exactly the one conflicting field with its columns.
        ASSERT_EQ(a.konflikte.size(), 1u);
        EXPECT_EQ(a.konflikte.front().feld, f.name);
        EXPECT_EQ(a.konflikte.front().spalten, f.spalten);
        EXPECT_EQ(abbild(), vorher) << f.name.toStdString();
    }
    // Several such fields are named together, one line each.
    const int id = schueler("Alt", "Vorname", "2a", 2);
    const mdlSchuelerDaten::Geladen g = geladen(id, sperre(id));
    // Two fields changed elsewhere give one combined message. Each line shows the old value,
    // "(leer)" when empty, PC-B's value, and the user's input. The RTF remark is shown as its text
    // "Mädchen".
    pcB.execute("UPDATE Stammdaten SET Kennung = 'x', Anmerkung = 'y' WHERE ID = ?", {id});
    boxen.clear();
    EXPECT_FALSE(mdlSchuelerDaten::SchuelerIn_Daten_KORREKTUR(g, eingabe("Neu", "3b")));
    EXPECT_EQ(boxen.texts(),
              std::vector<QString>{"Folgende Felder wurden inzwischen an einem anderen Arbeitsplatz geändert:\r\n"
                                   "„Kennung“ von (leer) auf „x“, Ihre Eingabe: „K-7“\r\n"
                                   "„Anmerkung“ von (leer) auf „y“, Ihre Eingabe: „Mädchen“\r\n"
                                   "Die Änderungen wurden nicht gespeichert! Wenn Sie erneut speichern, werden Ihre "
                                   "Eingaben in diesen Feldern übernommen."});
}

// The refusal shows each value as the window shows it, and names fees and contact rows by the labels
// the window gives them.
TEST_F(SchuelerDaten, AFieldChangedOnBothSidesShowsTheValuesAsTheWindowDoes) {
    plat::Connection pcB;
    // A second connection to the same file, acting as the other workstation.
    pcB.open(mdlAllgemein::Datenbankdatei());
    struct Fall {
        const char* spalte;
        plat::Value wert;  // PC-B's
        QString text;      // the message from the field's name to the user's input
    };
    const std::vector<Fall> faelle = {
        // a level that is not the class's own is shown with the class
        {"Schulstufe", 3,
         "„Klasse“ wurde inzwischen an einem anderen Arbeitsplatz von „2a“ auf „2a“ (Schulstufe 3) "
         "geändert. Ihre Eingabe: „3b“"},
        {"Beitrag_0", plat::Value::currency(70000),
         "„Mitgliedsbeitrag“ wurde inzwischen an einem anderen Arbeitsplatz von „1,00“ auf „7,00“ geändert. Ihre "
         "Eingabe: „12,50“"},
        {"Beitrag_2", plat::Value::currency(5000),
         "„Beitrag 3“ wurde inzwischen an einem anderen Arbeitsplatz von (leer) auf „0,50“ geändert. Ihre Eingabe: "
         "(leer)"},
        {"Neu", true,
         "„Neu“ wurde inzwischen an einem anderen Arbeitsplatz von „Nein“ auf „Ja“ geändert. Ihre "
         "Eingabe: „Ja“"},
        {"Schwimmer", "JA",
         "„Schwimmer“ wurde inzwischen an einem anderen Arbeitsplatz von „Nein“ auf „Ja“ "
         "geändert. Ihre Eingabe: „Ja“"},
        {"Anmerkung", "{\\rtf1\\ansi Gr\\'fc\\'dfe\\par\r\nvon B}",
         "„Anmerkung“ wurde inzwischen an einem anderen Arbeitsplatz von „alt“ auf „Grüße von B“ geändert. Ihre "
         "Eingabe: „Mädchen“"},
        {"GV_Name2", "Berg",
         "„Kontakt 2: Name der Mutter“ wurde inzwischen an einem anderen Arbeitsplatz von "
         "(leer) auf „Berg“ geändert. Ihre Eingabe: „K2F0“"},
        {"GV_Vorname3", "Ole",
         "„Kontakt 3: Vorname“ wurde inzwischen an einem anderen Arbeitsplatz von (leer) auf "
         "„Ole“ geändert. Ihre Eingabe: „K3F1“"},
        {"E_Mail1", QString(70, 'x'),
         "„Kontakt 1: E-Mail“ wurde inzwischen an einem anderen Arbeitsplatz von "
         "(leer) auf „" +
             QString(59, 'x') + "…“ geändert. Ihre Eingabe: „K1F8“"},
    };
    // Each case starts from a row whose fee 0 is 1,00 (10000), whose swimmer is "NEIN" and whose
    // remark is "alt", the "from" values in the messages.
    for (const Fall& f : faelle) {
        const int id =
            schueler("Alt", "Vorname", "2a", 2, true,
                     {{"Beitrag_0", plat::Value::currency(10000)}, {"Schwimmer", "NEIN"}, {"Anmerkung", "alt"}});
        mdlSchuelerDaten::Geladen g = geladen(id, sperre(id));
        // Fee 0 is named by its label. Fee 2 has none, so it is named "Beitrag 3", the index plus
        // one.
        g.bezeichnungen.beitrag[0] = "Mitgliedsbeitrag";
        // Contact field 0 is labelled with a trailing colon, which the message drops. The contact
        // number comes first: "Kontakt 2: Name der Mutter".
        g.bezeichnungen.kontakt[0] = "Name der Mutter:";  // as the settings may give it
        SchuelerEingabe e = eingabe("Neu", "3b");
        // Fee box 2 is empty, so the user's input shows as (leer).
        e.txtBeitrag[2].clear();
        // The column name is pasted in and PC-B's value is bound.
        pcB.execute(QStringLiteral("UPDATE Stammdaten SET %1 = ? WHERE ID = ?").arg(f.spalte), {f.wert, id});
        boxen.clear();
        EXPECT_FALSE(mdlSchuelerDaten::SchuelerIn_Daten_KORREKTUR(g, e)) << f.spalte;
        ASSERT_EQ(boxen.texts().size(), 1u) << f.spalte;
        EXPECT_EQ(boxen.texts().front(), "Das Feld " + f.text +
                                             ". Die Änderungen wurden nicht gespeichert! Wenn Sie erneut speichern, "
                                             "wird Ihre Eingabe in diesem Feld übernommen.")
            << f.spalte;
    }
}

// A correction killed at any moment leaves the pupil as it was before or as it is after, never half
// written, and the file sound.
TEST_F(SchuelerDaten, ACorrectionKilledAtAnyMomentLeavesTheRowWholeAndTheFileSound) {
    // Two whole states of the pupil, different in every field.
    auto zustand = [](const QString& z, const QString& klasse) {
        // Builds a whole input in which every field carries A or B, so the two states differ in
        // every column.
        SchuelerEingabe e = eingabe("Name" + z, klasse);
        e.txtSCH[1] = "Vorname" + z;
        e.txtSCH[2] = z == "A" ? "01.02.2015" : "03.04.2016";
        // State A ticks every box and state B none.
        e.chkNeu = e.chkNichtOG = e.chkSchwimmer = z == "A" ? 1 : 0;
        e.cmbBaustein = "Baustein" + z;
        e.txtKennung = "Kennung" + z;
        e.txtBeitrag.fill(z == "A" ? "1,00" : "2,00");
        for (int k = 0; k < 7; ++k)
            for (int d = 0; d < 5; ++d) e.cmbGR[k][d] = QString("12:00 - 12:30 %1%2%3").arg(z).arg(k).arg(d);
        for (int i = 0; i < 3; ++i)
            for (int n = 0; n < 10; ++n) e.txtGV[i][n] = QString("%1%2%3").arg(z).arg(i).arg(n);
        e.txtNotfallRN = "Notfall" + z;
        e.rtfAnmerkung = "{\\rtf1\\ansi " + z + "}";
        return e;
    };
    const SchuelerEingabe a = zustand("A", "2a");
    const SchuelerEingabe b = zustand("B", "3b");
    // Both states' slots and blocks are offered, so both saves pass the writers' checks.
    anbieten(a);
    anbieten(b);
    // Both classes get their five rows in Klassen beforehand.
    for (const QString& k : {QString("2a"), QString("3b")})
        for (int d = 0; d < 5; ++d) gConn.insert("Klassen", {{"Klasse", k}, {"Tag_Zahl", d}});
    const int id = schueler("Alt", "Vorname", "1a", 1);
    // The row's values without the lock columns. A killed save can leave a stamp behind, which is
    // no half-written pupil.
    auto ohneSperre = [this](int pupil) {
        const plat::Recordset rs = gConn.query("SELECT * FROM Stammdaten WHERE ID = ?", {pupil});
        QStringList werte;
        for (int c = 0; c < rs.columnCount(); ++c)
            if (rs.columns()[c] != "ZeitStempel" && rs.columns()[c] != "PC_Name") werte << rs.at(0, c).toString();
        return werte;
    };
    // Saves B and then A the normal way. vorher holds state B, nachher state A, and a round must
    // end in one of the two.
    ASSERT_TRUE(mdlSchuelerDaten::SchuelerIn_Daten_KORREKTUR(geladen(id, sperre(id)), b));
    const QStringList vorher = ohneSperre(id);
    ASSERT_TRUE(mdlSchuelerDaten::SchuelerIn_Daten_KORREKTUR(geladen(id, sperre(id)), a));
    const QStringList nachher = ohneSperre(id);
    ASSERT_NE(vorher, nachher);

    // Six rounds, each killing the child at a later moment: 3, 20, 37, 54, 71 and 88 milliseconds
    // after its third save.
    for (int runde = 0; runde < 6; ++runde) {
        // Closing before the fork keeps parent and child from using one open connection to the
        // file at the same time.
        mdlAllgemein::Datenbank_Schliessen();  // the child opens its own connection
        int bereit[2];
        // The pipe lets the child report that it has saved, so the kill hits a process in the
        // middle of its save loop.
        ASSERT_EQ(pipe(bereit), 0);
        const pid_t kind = fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            // The other process: saves the pupil again and again, each time the other state.
            close(bereit[0]);
            mdlAllgemein::Datenbank_Oeffnen();
            gPCName = "PC-K";
            for (long n = 0;; ++n) {
                // Frees whatever stamp a killed child of an earlier round, or the last save here,
                // left, so the next lock can be taken.
                mdlAllgemein::Sperre_Freigeben(id);  // a stamp the killed child before left behind
                // The exit codes 2, 3 and 4 tell which step failed. _exit skips the atexit
                // handlers and static destructors of the copied parent state.
                if (!mdlAllgemein::Sperre_Setzen(id)) _exit(2);
                const QString stempel =
                    gConn.scalar("SELECT ZeitStempel FROM Stammdaten WHERE ID = ?", {id}).toString();
                // Even n saves state B and odd n state A, so every save changes every column.
                if (!mdlSchuelerDaten::SchuelerIn_Daten_KORREKTUR(geladen(id, stempel), n % 2 ? a : b)) _exit(3);
                // Signals the parent once, after the third save (n = 0, 1, 2), and goes on saving
                // until killed.
                if (n == 2 && write(bereit[1], "x", 1) != 1) _exit(4);
            }
        }
        close(bereit[1]);
        char c = 0;
        // A failed read means the child ended before signalling. Its exit code tells which step
        // refused.
        if (read(bereit[0], &c, 1) != 1) {
            int status = 0;
            waitpid(kind, &status, 0);
            FAIL() << "the child saved nothing, exit code " << WEXITSTATUS(status);
        }
        close(bereit[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + 17 * runde));
        // SIGKILL cannot be caught, so the child stops wherever it is, possibly inside a save.
        kill(kind, SIGKILL);
        int status = 0;
        waitpid(kind, &status, 0);
        // The child must have died by the signal. If it exited on its own, the round tested no
        // interruption.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << WEXITSTATUS(status);

        mdlAllgemein::Datenbank_Oeffnen();
        // SQLite's integrity check answers "ok" for a sound file.
        EXPECT_EQ(gConn.scalar("PRAGMA integrity_check").toString(), "ok");
        const QStringList jetzt = ohneSperre(id);
        // The row holds exactly one of the two whole states, never a mix of columns from both.
        EXPECT_TRUE(jetzt == vorher || jetzt == nachher) << "round " << runde;
    }
}

TEST_F(SchuelerDaten, SchoolBeginnerInsertFollowsTheClassRule) {
    struct Fall {
        QString box;
        std::optional<QString> klasse;
        QString klNr;
    };
    // Box "a" is stored as class "0a" with letter "a", and "0b" stays as it is. An empty box
    // stores the class as NULL but Kl_Nr as an empty text.
    const std::vector<Fall> faelle = {{"a", "0a", "a"}, {"0b", "0b", "b"}, {"", std::nullopt, ""}};
    int n = 0;
    for (const Fall& f : faelle) {
        const QString name = QString("Kind%1").arg(++n);
        SchuelerEingabe e = eingabe(name, f.box);
        // A grey Neu box, value 2, is stored as not new.
        e.chkNeu = 2;
        ASSERT_TRUE(mdlSchuelerDaten::Schulanfaenger_Daten_NEU(e)) << name.toStdString();
        // The insert leaves the box text as typed, unlike the correction below.
        EXPECT_EQ(e.txtSCH[3], f.box);
        const int id = idVon(name);
        if (f.klasse)
            EXPECT_EQ(feld(id, "Klasse").toString(), *f.klasse);
        else
            EXPECT_TRUE(feld(id, "Klasse").isNull());
        EXPECT_EQ(feld(id, "Schulstufe").toLong(), 0);
        // The level is written as 0 and not left NULL, even when the class is NULL.
        EXPECT_FALSE(feld(id, "Schulstufe").isNull());
        EXPECT_EQ(feld(id, "Kl_Nr").toString(), f.klNr);
        EXPECT_FALSE(feld(id, "Kl_Nr").isNull());
        EXPECT_TRUE(feld(id, "aktiv").toBool());
        EXPECT_FALSE(feld(id, "Neu").toBool());
        EXPECT_EQ(feld(id, "Beitrag_0").currencyTenThousandths(), 125000);
        EXPECT_TRUE(feld(id, "ZeitStempel").isNull());
    }
    // Beginners never create a class and never show a message.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Klassen"), 0);
    EXPECT_TRUE(boxen.shown().empty());
}

TEST_F(SchuelerDaten, SchoolBeginnerCorrectionNormalisesTheClass) {
    struct Fall {
        QString box, klasse, klNr;
    };
    // An empty box becomes class "00" with letter "0", "b" becomes "0b", and "0b" stays as it is.
    const std::vector<Fall> faelle = {{"", "00", "0"}, {"b", "0b", "b"}, {"0b", "0b", "b"}};
    for (const Fall& f : faelle) {
        // Each case has a new beginner whose lock, stamp "x" on workstation "PC", this test holds
        // by setting gPCName and passing the same stamp.
        const int id = schueler("Kind", "X", "0c", 0, true, {{"ZeitStempel", "x"}, {"PC_Name", "PC"}});
        SchuelerEingabe e = eingabe("Kind", f.box);
        // An empty fee box 1 is stored as 0.
        e.txtBeitrag[1] = "";
        gPCName = "PC";
        ASSERT_TRUE(mdlSchuelerDaten::Schulanfaenger_Daten_KORREKTUR(geladen(id, "x"), e));
        // The correction writes the normalised class back into the input's box text.
        EXPECT_EQ(e.txtSCH[3], f.klasse);
        EXPECT_EQ(feld(id, "Klasse").toString(), f.klasse);
        EXPECT_EQ(feld(id, "Schulstufe").toLong(), 0);
        EXPECT_EQ(feld(id, "Kl_Nr").toString(), f.klNr);
        EXPECT_EQ(feld(id, "Beitrag_1").currencyTenThousandths(), 0);
        EXPECT_EQ(feld(id, "ZeitStempel").toString(), "");
        EXPECT_EQ(feld(id, "Schwimmer").toString(), "JA");
    }
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Klassen"), 0);
    EXPECT_TRUE(boxen.shown().empty());

    // Without a chosen beginner nothing is written, but the box shows its normalised text.
    SchuelerEingabe e = eingabe("Kind", "d");
    // With ID 0 nothing is written, yet the box text "d" is still normalised to "0d" before the
    // refusal.
    EXPECT_FALSE(mdlSchuelerDaten::Schulanfaenger_Daten_KORREKTUR(geladen(0, QString()), e));
    EXPECT_EQ(e.txtSCH[3], "0d");
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Kein Schulanfänger ausgewählt!"});
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE Klasse = '0d'"), 0);
}

// ---- Deactivating, re-activating and deleting ----

TEST_F(SchuelerDaten, DeactivateReactivateAndDeleteActOnTheGivenId) {
    // A pupil with a slot and a lock, to show that deactivating touches neither.
    const int p = schueler("Adler", "Tim", "1a", 1, true, {{"GR1_MO", "ME1"}, {"ZeitStempel", "s"}, {"PC_Name", "PC"}});
    const int q = schueler("Berg", "Uwe", "1a", 1);
    const int kind = schueler("Clau", "Eva", "0a", 0);
    notiz(p, "GR1", "MO");
    notiz(p, "GR2", "DI");
    notiz(q, "GR1", "MO");
    notiz(kind, "GR1", "MO");
    // A note of the day plan for the same pupil, held in a table that none of these calls touches.
    gConn.insert("WP_Notiz", {{"ID", 1}, {"SCH_ID", p}, {"Notiz", "Tagesplan"}});

    // Deactivating and deleting the notes are two calls, and each changes only its own table.
    ASSERT_TRUE(mdlSchuelerDaten::SchuelerIn_DEAKTIVIEREN(p));
    ASSERT_TRUE(mdlSchuelerDaten::SCH_Notizen_LOESCHEN(p));
    EXPECT_FALSE(feld(p, "aktiv").toBool());
    EXPECT_EQ(feld(p, "GR1_MO").toString(), "ME1");
    EXPECT_EQ(feld(p, "PC_Name").toString(), "PC");
    EXPECT_TRUE(feld(q, "aktiv").toBool());
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM SCH_Notiz WHERE SCH_ID = ?", {p}), 0);
    // Only notes of the given pupil go, so those of the second pupil and the beginner remain.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM SCH_Notiz"), 2);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM WP_Notiz"), 1);

    // Re-activation sets aktiv again and leaves the slots as they were.
    ASSERT_TRUE(mdlSchuelerDaten::SchuelerIn_AKTIVIEREN(p));
    EXPECT_TRUE(feld(p, "aktiv").toBool());
    EXPECT_EQ(feld(p, "GR1_MO").toString(), "ME1");

    // Deleting a beginner removes only its Stammdaten row.
    ASSERT_TRUE(mdlSchuelerDaten::Schulanfaenger_LOESCHEN(kind));
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE ID = ?", {kind}), 0);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM SCH_Notiz WHERE SCH_ID = ?", {kind}), 1);  // its notes stay

    // An ID without a row changes nothing and is no failure.
    const QStringList vorher = abbild();
    // IDs 0 and 9999 have no row. All four calls return true and change nothing.
    for (int id : {0, 9999}) {
        EXPECT_TRUE(mdlSchuelerDaten::SchuelerIn_DEAKTIVIEREN(id));
        EXPECT_TRUE(mdlSchuelerDaten::SchuelerIn_AKTIVIEREN(id));
        EXPECT_TRUE(mdlSchuelerDaten::SCH_Notizen_LOESCHEN(id));
        EXPECT_TRUE(mdlSchuelerDaten::Schulanfaenger_LOESCHEN(id));
    }
    EXPECT_EQ(abbild(), vorher);
    EXPECT_TRUE(boxen.shown().empty());

    // With an update trigger, deactivating fails with the change error and the pupil stays active.
    gConn.execute("CREATE TRIGGER nein BEFORE UPDATE ON Stammdaten BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    EXPECT_FALSE(mdlSchuelerDaten::SchuelerIn_DEAKTIVIEREN(q));
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_TRUE(boxen.shown()[0].text.startsWith("Fehler beim Ändern der Daten in der Datenbank!"));
    EXPECT_TRUE(feld(q, "aktiv").toBool());
}

// ---- School-year change ----

const QString kFrage =
    "Geben Sie die höchste Schulstufe ein. Die Schüler dieser Schulstufe scheiden mit dem Wechsel "
    "Schuljahr aus!";

// The expected confirmation text with the chosen level put in.
QString bestaetigung(int n) {
    return "Wechsel Schuljahr wirklich durchführen? Es werden alle Schüler/Schülerinnen der " + QString::number(n) +
           ". Klasse gelöscht. Bei allen anderen Schüler/Schülerinnen wird die Schulstufe um 1 erhöht. Die Änderung "
           "kann nicht mehr rückgängi gemacht werden!";
}

TEST_F(SchuelerDaten, SchoolYearEntryGivesTheLevelOrNoQuestionOrTheRefusal) {
    schueler("Adler", "Tim", "4a", 4);
    const QStringList vorher = abbild();
    struct Fall {
        std::optional<QString> eingabe;
        int stufe;  // 0: no question
        bool abgelehnt;
    };
    // "2.5" gives 2, "3.5" gives 4, and "255.5" gives 256, which lies above 255 and is refused.
    // "2,5" gives 2 and " 4 a" gives 4. Texts with no number, the empty text and a cancelled input
    // give no question at all.
    const std::vector<Fall> faelle = {
        {"4", 4, false},   {"2.5", 2, false}, {"3.5", 4, false},  {" 4 a", 4, false},
        {"2,5", 2, false}, {"abc", 0, false}, {"", 0, false},     {std::nullopt, 0, false},
        {"300", 0, true},  {"-1", 0, true},   {"255.5", 0, true}, {"255", 255, false},
    };
    for (const Fall& f : faelle) {
        const std::string name = f.eingabe ? f.eingabe->toStdString() : "<cancel>";
        boxen.clear();
        // 77 shows whether the query writes the global: a refusal leaves it, and no question sets
        // it to 0.
        gHoechsteSchulstufe = 77;
        boxen.answerInput(f.eingabe);
        // The confirmation is answered No, so no case changes the file.
        boxen.answer(plat::mb::No);
        mdlSchuelerDaten::Wechsel_Schuljahr_Abfragen();

        const auto& b = boxen.shown();
        ASSERT_GE(b.size(), 1u) << name;
        // The first box is always the input box asking for the highest level.
        EXPECT_TRUE(b[0].input) << name;
        EXPECT_EQ(b[0].text, kFrage) << name;
        EXPECT_EQ(b[0].title, "Velmora") << name;
        if (f.abgelehnt) {
            ASSERT_EQ(b.size(), 2u) << name;
            EXPECT_TRUE(b[1].text.startsWith("Ungültige Eingabe!")) << name;
            EXPECT_EQ(gHoechsteSchulstufe, 77) << name;
        } else if (f.stufe == 0) {
            EXPECT_EQ(b.size(), 1u) << name;
            EXPECT_EQ(gHoechsteSchulstufe, 0) << name;
        } else {
            ASSERT_EQ(b.size(), 2u) << name;
            EXPECT_EQ(b[1].text, bestaetigung(f.stufe)) << name;
            EXPECT_EQ(b[1].title, "Wechsel Schuljahr") << name;
            EXPECT_EQ(b[1].style, 20) << name;
            EXPECT_EQ(gHoechsteSchulstufe, f.stufe) << name;
        }
    }
    // Answering No leaves the connection open and every table unchanged.
    ASSERT_TRUE(gConn.isOpen());
    EXPECT_EQ(abbild(), vorher);
}

TEST_F(SchuelerDaten, SchoolYearChangeMovesEveryClassUp) {
    // Pupils at levels 0 to 4, active and not, two of them at the highest level 4.
    const int null_a = schueler("Null", "a", "0a", 0);
    const int eins_a = schueler("Eins", "a", "1a", 1);
    const int eins_b = schueler("Eins", "b", "1b", 1);
    const int zwei_a = schueler("Zwei", "a", "2a", 2, false);
    const int drei_a = schueler("Drei", "a", "3a", 3);
    const int vier_a = schueler("Vier", "a", "4a", 4);
    const int vier_b = schueler("Vier", "b", "4b", 4, false);
    // Neu is set for the beginner and for one level 2 pupil.
    gConn.execute("UPDATE Stammdaten SET Neu = 1 WHERE ID IN (?, ?)", {null_a, zwei_a});
    notiz(vier_a, "GR1", "MO");
    notiz(vier_b, "GR3", "DI");
    notiz(drei_a, "GR1", "MO");
    gConn.insert("WP_Notiz", {{"ID", 1}, {"SCH_ID", vier_a}, {"Notiz", "bleibt"}});
    // The change must leave gDatensatzID as it was.
    gDatensatzID = 4711;

    // Level 4, then Yes: question, confirmation and the done message make three boxes.
    boxen.answerInput("4");
    boxen.answer(plat::mb::Yes);
    mdlSchuelerDaten::Wechsel_Schuljahr_Abfragen();
    ASSERT_EQ(boxen.shown().size(), 3u);
    EXPECT_EQ(boxen.shown()[2].text, "Die Änderung wurde durchgeführt!");
    EXPECT_EQ(boxen.shown()[2].style, 0);
    // The change ends with the connection closed, so the test opens it again.
    EXPECT_FALSE(gConn.isOpen());
    EXPECT_EQ(gDatensatzID, 4711);

    mdlAllgemein::Datenbank_Oeffnen();
    // Every level 4 pupil goes, active or not, together with their notes.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE ID IN (?, ?)", {vier_a, vier_b}), 0);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM SCH_Notiz WHERE SCH_ID IN (?, ?)", {vier_a, vier_b}), 0);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM SCH_Notiz WHERE SCH_ID = ?", {drei_a}), 1);
    // The notes of other pupils and the day plan note stay, even the one for a deleted pupil.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM WP_Notiz"), 1);
    struct Soll {
        int id;
        int stufe;
        QString klasse, klNr;
        bool neu, aktiv;
    };
    // Each level rises by one, and the class becomes the new level plus the stored letter. Neu is
    // cleared for the level 2 pupil and stays set for the former beginner. aktiv is kept.
    for (const Soll& s : std::vector<Soll>{{null_a, 1, "1a", "a", true, true},
                                           {eins_a, 2, "2a", "a", false, true},
                                           {eins_b, 2, "2b", "b", false, true},
                                           {zwei_a, 3, "3a", "a", false, false},
                                           {drei_a, 4, "4a", "a", false, true}}) {
        EXPECT_EQ(feld(s.id, "Schulstufe").toLong(), s.stufe) << s.id;
        EXPECT_EQ(feld(s.id, "Klasse").toString(), s.klasse) << s.id;
        EXPECT_EQ(feld(s.id, "Kl_Nr").toString(), s.klNr) << s.id;
        EXPECT_EQ(feld(s.id, "Neu").toBool(), s.neu) << s.id;
        EXPECT_EQ(feld(s.id, "aktiv").toBool(), s.aktiv) << s.id;
    }
    // Seven pupils minus the two at level 4 leave five.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten"), 5);
}

TEST_F(SchuelerDaten, SchoolYearChangeAnsweredNoChangesNothing) {
    const int v = schueler("Vier", "a", "4a", 4);
    schueler("Eins", "a", "1a", 1);
    notiz(v, "GR1", "MO");
    const QStringList vorher = abbild();
    boxen.answerInput("4");
    boxen.answer(plat::mb::No);
    mdlSchuelerDaten::Wechsel_Schuljahr_Abfragen();
    // Question and confirmation only, with no done message.
    EXPECT_EQ(boxen.shown().size(), 2u);
    EXPECT_EQ(abbild(), vorher);
}

TEST_F(SchuelerDaten, SchoolYearChangeTwoDigitLevelsManyLettersAndMissingLetters) {
    const int neun_c = schueler("Neun", "c", "9c", 9);
    const int acht_a = schueler("Acht", "a", "8a", 8);
    const int ohne = schueler("Ohne", "Buchstabe", "5x", 5);
    // Without a letter part there is nothing to rebuild this class from.
    gConn.execute("UPDATE Stammdaten SET Kl_Nr = NULL WHERE ID = ?", {ohne});
    // More letter parts than the 27 an older version could hold.
    std::vector<int> viele;
    for (int i = 0; i < 30; ++i) {
        const QString l = QString("z%1").arg(i);
        // Letter parts such as "z12" in class "3z12", stored whole in Kl_Nr.
        viele.push_back(schueler("Viele", l, "3" + l, 3, true, {{"Kl_Nr", l}}));
    }

    gHoechsteSchulstufe = 10;  // nobody at level 10: everybody moves up
    // Calls the change directly with the level already set, skipping both boxes.
    ASSERT_TRUE(mdlSchuelerDaten::Wechsel_Schuljahr_Durchfuehren());
    mdlAllgemein::Datenbank_Oeffnen();
    // 9c becomes 10c, a level of two digits.
    EXPECT_EQ(feld(neun_c, "Klasse").toString(), "10c");
    EXPECT_EQ(feld(neun_c, "Schulstufe").toLong(), 10);
    EXPECT_EQ(feld(acht_a, "Klasse").toString(), "9a");
    // The level still rises from 5 to 6.
    EXPECT_EQ(feld(ohne, "Schulstufe").toLong(), 6);
    EXPECT_EQ(feld(ohne, "Klasse").toString(), "5x");  // no letter part to rename by
    // Each of the 30 classes keeps its letter part, so 3z12 becomes 4z12.
    for (int i = 0; i < 30; ++i) EXPECT_EQ(feld(viele[i], "Klasse").toString(), QString("4z%1").arg(i));
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Die Änderung wurde durchgeführt!"});
}

// A class is one class in either letter case: pupils stored as 1A (the first of the letter in the table) and as 1a
// move up together, each keeping the letter as it is stored, so that class and letter still agree.
TEST_F(SchuelerDaten, SchoolYearChangeKeepsEachPupilsLetterAsStored) {
    const int gross = schueler("Gross", "Ada", "1A", 1);
    const int klein = schueler("Klein", "Ben", "1a", 1);
    const int zehn = schueler("Neun", "Cem", "9B", 9);
    gHoechsteSchulstufe = 10;
    ASSERT_TRUE(mdlSchuelerDaten::Wechsel_Schuljahr_Durchfuehren());
    mdlAllgemein::Datenbank_Oeffnen();
    // The new class is the new level plus Kl_Nr as stored: "1A" gives "2A", "1a" gives "2a" and
    // "9B" gives "10B". Class and letter keep the same case.
    for (const auto& [id, klasse] : {std::pair{gross, "2A A"}, std::pair{klein, "2a a"}, std::pair{zehn, "10B B"}})
        EXPECT_EQ(feld(id, "Klasse").toString() + ' ' + feld(id, "Kl_Nr").toString(), QString::fromLatin1(klasse));
}

// Classes as an older file or another tool stores them: every pupil of a class moves to the next level's class
// whatever blanks and letter case its class text has, and its class is written without the blanks. A class of
// blanks only is no class and stays; table Klassen keeps its rows as they are.
TEST_F(SchuelerDaten, SchoolYearChangeMovesAClassHoweverItIsStored) {
    using klassenschreibweisen::Schueler_Eintragen;
    // Class rows stored with a trailing blank and with a capital letter.
    klassenschreibweisen::Klasse_Eintragen(gConn, "2c ", "2", "c");
    klassenschreibweisen::Klasse_Eintragen(gConn, "3C", "3", "C");
    struct Soll {
        int id;
        int stufe;  // afterwards
        QString klasse;
    };
    // All spellings of 2c with blanks move to "3c", while "2C" keeps its capital as "3C". A class
    // of blanks only and "2 c" keep their text, but their level still rises.
    const std::vector<Soll> soll = {
        {Schueler_Eintragen(gConn, "Blank", "Ada", "2c ", 2), 3, "3c"},
        {Schueler_Eintragen(gConn, "Blank", "Ben", " 2c", 2), 3, "3c"},
        {Schueler_Eintragen(gConn, "Gross", "Cem", "2C", 2), 3, "3C"},
        {Schueler_Eintragen(gConn, "Klein", "Dan", "2c", 2), 3, "3c"},
        {Schueler_Eintragen(gConn, "Weg", "Eva", "\t2c  ", 2, false), 3, "3c"},
        {Schueler_Eintragen(gConn, "Drei", "Fin", "3c ", 3), 4, "4c"},
        {Schueler_Eintragen(gConn, "Eins", "Gil", " 1C ", 1), 2, "2C"},
        {Schueler_Eintragen(gConn, "Anfang", "Hal", "0c ", 0), 1, "1c"},
        {Schueler_Eintragen(gConn, "Anfang", "Ida", "0A", 0), 1, "1A"},
        {Schueler_Eintragen(gConn, "Ohne", "Jon", "  ", 2), 3, "  "},
        {Schueler_Eintragen(gConn, "Luecke", "Kai", "2 c", 2), 3, "2 c"},  // "2 c" names no class of level 2
    };
    // A level 4 pupil whose class has blanks still leaves, with its note.
    const int geht = Schueler_Eintragen(gConn, "Vier", "Lia", " 4c ", 4);
    notiz(geht, "GR1", "MO");
    // A snapshot of Klassen, which the change must leave as it is.
    const QStringList klassen = testenv::tableRows(gConn, {"Klassen"});

    gHoechsteSchulstufe = 4;
    ASSERT_TRUE(mdlSchuelerDaten::Wechsel_Schuljahr_Durchfuehren());
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Die Änderung wurde durchgeführt!"});
    mdlAllgemein::Datenbank_Oeffnen();
    for (const Soll& s : soll) {
        SCOPED_TRACE(feld(s.id, "SCH_Vorname").toString().toStdString());
        EXPECT_EQ(feld(s.id, "Klasse").toString(), s.klasse);
        EXPECT_EQ(feld(s.id, "Schulstufe").toLong(), s.stufe);
    }
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE ID = ?", {geht}), 0);
    // The only note belonged to the leaving pupil.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM SCH_Notiz"), 0);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten"), static_cast<int>(soll.size()));
    EXPECT_EQ(testenv::tableRows(gConn, {"Klassen"}), klassen);
}

TEST_F(SchuelerDaten, FailedSchoolYearChangeLeavesEverythingAsBefore) {
    const int v = schueler("Vier", "a", "4a", 4);
    schueler("Drei", "a", "3a", 3);
    schueler("Zwei", "a", "2a", 2);
    notiz(v, "GR1", "MO");
    // The class renaming fails after the pupils have gone and the levels have moved.
    gConn.execute(
        "CREATE TRIGGER nein BEFORE UPDATE OF Klasse ON Stammdaten WHEN NEW.Klasse = '3a' "
        "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    // The snapshot comes after the trigger, so it shows the state the rollback must restore.
    const QStringList vorher = abbild();
    gHoechsteSchulstufe = 4;
    // The rename of 2a to 3a is refused after deletions and level moves have run. abbild()
    // afterwards shows that all of them were undone.
    EXPECT_FALSE(mdlSchuelerDaten::Wechsel_Schuljahr_Durchfuehren());
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_TRUE(boxen.shown()[0].text.startsWith("Fehler beim Ändern der Daten in der Datenbank!"));
    EXPECT_EQ(boxen.shown()[0].style, plat::mb::OKOnly);
    // The connection is opened again because the change closes it.
    mdlAllgemein::Datenbank_Oeffnen();
    EXPECT_EQ(abbild(), vorher);

    // A database that cannot be opened is reported the same way.
    boxen.clear();
    mdlAllgemein::Datenbank_Schliessen();
    // A path without a database file makes opening fail, which is reported with the same change
    // error.
    gDBPfad = root.file("fehlt");
    EXPECT_FALSE(mdlSchuelerDaten::Wechsel_Schuljahr_Durchfuehren());
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_TRUE(boxen.shown()[0].text.startsWith("Fehler beim Ändern der Daten in der Datenbank!"));
    EXPECT_EQ(boxen.shown()[0].style, plat::mb::OKOnly);
    // Restores the root so the last open, and TearDown, use the test's own file.
    gDBPfad = root.root();
    mdlAllgemein::Datenbank_Oeffnen();
}

// The pupil window's same-name check: a surname stored with a blank after it, a first name whose accent is a mark of
// its own, and either letter case, the Turkish dotted and dotless i and the capital ẞ included, name the pupil the
// register holds; a name without the accent names nobody. A name is what it shows: a character that shows nothing is
// dropped wherever it stands, on either side, and is no blank between words; a letter beyond the basic plane is one
// letter of its own.
TEST_F(SchuelerDaten, SameNameCheckTrimsBlanksAndTakesEitherFormOfAnAccentAndEitherCase) {
    // The surname is stored with a trailing blank.
    const int koch = schueler("Koch ", "Paul", "3a", 3);
    // A precomposed é, on a deactivated pupil, so that inactive pupils are found too.
    const int renee = schueler("Dubois", QStringLiteral("Ren\u00e9e"), "2b", 2, false);
    const int ayse = schueler("Yılmaz", "Ayşe", "1a", 1);
    const int ilkay = schueler("Demir", "İlkay", "1a", 1);
    const int jan = schueler("Strauß", "Jan", "1a", 1);
    // A zero-width character inside the stored first name.
    const int anna = schueler("Adler", QStringLiteral("An\u200Bna"), "1a", 1);
    const int lena = schueler("Berg", "Anna Lena", "2a", 2);
    // A surname starting with a letter outside the basic plane, two UTF-16 units in a QString.
    const int fraktur = schueler(QStringLiteral("\U0001D504dler"), "Ida", "2a", 2);
    struct Fall {
        QString nachname;
        QString vorname;
        int id;  // 0: nobody
    };
    for (const Fall& f :
         {Fall{"Koch", "Paul", koch}, Fall{" KOCH", "paul ", koch},
          Fall{"Dubois", QStringLiteral("Rene\u0301e"), renee}, Fall{"dubois", QStringLiteral("RENE\u0301E"), renee},
          Fall{"Dubois", "Renee", 0}, Fall{"YILMAZ", "AYŞE", ayse}, Fall{"Yilmaz", "Ayşe", ayse},
          Fall{"demir", "ilkay", ilkay}, Fall{"DEMIR", QStringLiteral("I\u0307LKAY"), ilkay},
          Fall{"STRAUẞ", "Jan", jan}, Fall{"Strauss", "Jan", 0}, Fall{"Adler", "Anna", anna},
          Fall{QStringLiteral("\u00ADAdler\u200B"), QStringLiteral("\uFEFFAnna\u180F"), anna},
          Fall{"Berg", QStringLiteral("Anna \u200B Lena"), lena},
          Fall{"Berg", QStringLiteral("Anna\u2060\u00A0Lena"), lena}, Fall{"Berg", QStringLiteral("Anna\u200BLena"), 0},
          Fall{QStringLiteral("\U0001D504dler"), "Ida", fraktur}, Fall{QStringLiteral("\U0001D505dler"), "Ida", 0},
          Fall{"dler", "Ida", 0}}) {
        SCOPED_TRACE((f.nachname + "/" + f.vorname).toStdString());
        // Checks a list of name pairs in one call and answers each pair in the same order.
        const mdlSchuelerDaten::Namensgleichheit g =
            mdlSchuelerDaten::Namensgleichheit_Pruefen(gConn, {{f.nachname, f.vorname}});
        ASSERT_EQ(g.imBestand.size(), 1u);
        // An empty answer counts as 0, nobody found.
        EXPECT_EQ(g.imBestand[0] ? g.imBestand[0]->id : 0, f.id);
        // A match on a deactivated pupil reports aktiv as false.
        if (f.id == renee && g.imBestand[0]) {
            EXPECT_FALSE(g.imBestand[0]->aktiv);
        }
    }
}

}  // namespace
