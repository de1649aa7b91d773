// The maintenance at start-up, the one-time conversions and the new database file.
#include "schema_testhilfe.h"

#include "platform/paths.h"
#include "platform/textfile.h"
#include "schema/mdlVers111.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

using namespace schematest;

namespace {

using DatenbankTest = DbFixture;

// The settings rows without the three report table formats, as comparable text, ordered.
QStringList settingsRows(const QString& path) {
    // Reads twelve columns of every settings row apart from the three table formats, so an older
    // file, which already holds those three rows, and a new file can be compared on the rest.
    QStringList out = rowsOf(
        path, QStringLiteral(
                  "SELECT Feld, Nummer, Grösse, Fett, Kursiv, NameKurz, NameZuerst, BeitragAktiv, BeitragBezeichnung, "
                  "SchülerZusatz, Bezeichnung, KategorieKontakte FROM Einstellungen WHERE Feld NOT LIKE 'Tabelle%'"));
    // Sorted so that the order in which rows were written does not matter.
    out.sort();
    return out;
}

// First column of the first row as text, with separate markers for no row at all and a null value.
QString one(const QString& path, const QString& sql, const plat::Params& p = {}) {
    const plat::Recordset rs = query(path, sql, p);
    if (rs.empty()) return QStringLiteral("<keine Zeile>");
    return rs.at(0, 0).isNull() ? QStringLiteral("<null>") : rs.at(0, 0).toString();
}

// An older file with two pupils, three work groups, five classes and no notes.
void fillOldData(const QString& path) {
    // A second connection of the test, closed when c goes out of scope.
    plat::Connection c;
    c.open(path);
    // Pupil 1 fills every old column: the fees are in ten-thousandths, so 254900 is 25.49 and
    // 800000 is 80, and the apostrophe in the guardian's name must survive the contact conversion.
    c.insert("Stammdaten", {{"SCH_Name", QStringLiteral("Müller")},
                            {"SCH_Vorname", "Lena"},
                            {"SCH_Geb", Value::date(QDate(2015, 3, 4))},
                            {"Klasse", "3a"},
                            {"Schulstufe", 3},
                            {"Kl_Nr", "a"},
                            {"aktiv", true},
                            {"Neu", false},
                            {"MI_Beitrag", Value::currency(254900)},
                            {"BT_Beitrag", Value::currency(800000)},
                            {"GV_Name", "O'Brien"},
                            {"GV_Vorname", "Anna"},
                            {"Strasse", "Hauptstr. 1"},
                            {"PLZ", 12345},
                            {"Ort", "Bonn"},
                            {"Tel_privat", "0228 1"},
                            {"Tel_dienst_Mutter", "0228 2"},
                            {"Tel_dienst_Vater", "0228 3"},
                            {"Handy_Mutter", "0170 1"},
                            {"Handy_Vater", "0170 2"}});
    // Pupil 2 has no member fee, no postcode and a care fee of 0, and is inactive.
    c.insert("Stammdaten", {{"SCH_Name", "Klein"},
                            {"SCH_Vorname", "Tom"},
                            {"Klasse", "0b"},
                            {"Schulstufe", 0},
                            {"Kl_Nr", "b"},
                            {"aktiv", false},
                            {"Neu", true},
                            {"BT_Beitrag", Value::currency(0)}});
    // IDs with gaps, so that copies into GR6 and GR7 must keep the IDs rather than number the rows
    // anew.
    const int ids[] = {4, 7, 9};
    for (int i = 0; i < 3; ++i)
        c.insert("GR3", {{"ID", ids[i]},
                         {"NR", i},
                         {"K_Name", QStringLiteral("AG%1").arg(i)},
                         {"L_Name", QStringLiteral("Töpfern %1").arg(i)},
                         {"Tag", i == 1 ? "DI" : "MO"},
                         {"Zeit_Von", Value::time(QTime(14, 0))},
                         {"Zeit_Bis", Value::time(QTime(15, 0))},
                         {"Zeit", "14:00 - 15:00"},
                         {"Zeit_K_Name", QStringLiteral("14:00 - 15:00 AG%1").arg(i)},
                         {"Betreuer", "Frau Schmitz"},
                         {"Ort", "Raum 4"},
                         {"Anmerkung_V", QStringLiteral("{\\rtf1 vorher %1}").arg(i)},
                         {"Anmerkung_N", "{\\rtf1 nach}"}});
    // Class names for the split: "1a" and "10b" split into level and letter, while "0", "1ab" and
    // a class without value give neither.
    for (const Value& k : {Value("1a"), Value("10b"), Value("0"), Value("1ab"), Value()})
        c.insert("Klassen", {{"Klasse", k}, {"Tag", "MO"}, {"Tag_Zahl", 0}});
}

// ---- The new database file ----

TEST_F(DatenbankTest, NewFileHoldsEveryTableAndDefaultRowAndRefusesToOverwrite) {
    // The new file is checked for its tables, column types, the default settings rows, the contact
    // categories, and for refusing an existing or unreachable path.
    mdlDatenbank::Neue_Datenbank_Anlegen(db);
    ASSERT_TRUE(QFileInfo::exists(db));

    plat::Connection c;
    c.open(db);
    plat::Catalog cat(c);
    // The new file holds 21 tables.
    EXPECT_EQ(cat.tables().size(), 21);
    // Only some ID columns count up on their own: Stammdaten's does, GR4's does not.
    EXPECT_TRUE(cat.column("Stammdaten", "ID")->autoNumber);
    EXPECT_FALSE(cat.column("GR4", "ID")->autoNumber);
    EXPECT_EQ(cat.column("Stammdaten", "Anmerkung")->type, ct::Memo);
    EXPECT_EQ(cat.column("Stammdaten", "Beitrag_7")->type, ct::Currency);
    EXPECT_EQ(cat.column("Stammdaten", "GR7_FR")->type, ct::Text);
    EXPECT_EQ(cat.column("Klassen", "Unterrichtsbeginn")->type, ct::Date);

    // A remark longer than a text column is stored whole.
    const QString lang = QString(1000, QChar(u'ä'));
    c.insert("Stammdaten", {{"SCH_Name", "Lang"}, {"Anmerkung", lang}});
    // All 1000 characters come back, so Anmerkung is not cut at a text column's length.
    EXPECT_EQ(c.scalar("SELECT Anmerkung FROM Stammdaten").toString(), lang);
    c.execute("DELETE FROM Stammdaten");
    c.close();

    const QStringList rows = settingsRows(db);
    for (const QString& expected :
         {QStringLiteral("WochenPlanKopfZeile|<null>|10|Wahr|Falsch|<null>|<null>|<null>|<null>|<null>|<null>|<null>"),
          QStringLiteral("WochenPlanZeile|<null>|8|Falsch|Falsch|<null>|<null>|<null>|<null>|<null>|<null>|<null>"),
          QStringLiteral(
              "Ü-Zeitüberschneidung|<null>|1|Falsch|Falsch|<null>|<null>|<null>|<null>|<null>|<null>|<null>"),
          QStringLiteral("Name_Liste_ME_LZ|<null>|<null>|Falsch|Falsch|Nachname gekürzt|Vorname "
                         "Nachname|<null>|<null>|<null>|<null>|<null>"),
          QStringLiteral("Name_Wochenplan|<null>|<null>|Falsch|Falsch|Ungekürzt|Vorname "
                         "Nachname|<null>|<null>|<null>|<null>|<null>"),
          QStringLiteral(
              "Beitrag_1|<null>|<null>|Falsch|Falsch|<null>|<null>|1|Betreuungsbeitrag|<null>|<null>|<null>"),
          QStringLiteral("Beitrag_6|<null>|<null>|Falsch|Falsch|<null>|<null>|0|<null>|<null>|<null>|<null>"),
          QStringLiteral("Kennung|<null>|<null>|Falsch|Falsch|<null>|<null>|<null>|<null>|0|<null>|<null>"),
          QStringLiteral("GV3|7|<null>|Falsch|Falsch|<null>|<null>|<null>|<null>|<null>|Tel. Arbeit|<null>"),
          QStringLiteral("Kontakt|5|<null>|Falsch|Falsch|<null>|<null>|<null>|<null>|<null>|Tel. Privat|Telefon"),
          QStringLiteral("Kontakt|9|<null>|Falsch|Falsch|<null>|<null>|<null>|<null>|<null>|Verw. Verh.|Sonstiges")})
        EXPECT_TRUE(rows.contains(expected)) << expected.toStdString();
    // 56 rows outside the table formats; the sum is written as groups of 3, 3, 7, 3, 30 and 10.
    EXPECT_EQ(rows.size(), 3 + 3 + 7 + 3 + 30 + 10);
    // The three table-format rows that settingsRows leaves out.
    EXPECT_EQ(one(db, "SELECT COUNT(*) FROM Einstellungen WHERE Feld LIKE 'Tabelle%'"), "3");
    // Categories 0 to 4 in ID order.
    EXPECT_EQ(one(db, "SELECT group_concat(ID || '=' || Name, ',') FROM KategorieKontakte"),
              "0=Name,1=Adresse,2=Telefon,3=E-Mail,4=Sonstiges");

    // A second call refuses and leaves the file as it was.
    const QByteArray before = testenv::readBytes(db);
    // The second call on the same path must throw before it writes anything.
    try {
        mdlDatenbank::Neue_Datenbank_Anlegen(db);
        ADD_FAILURE() << "overwrote an existing file";
    } catch (const plat::DbError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("bereits vorhanden"))) << e.text().toStdString();
    }
    // Byte for byte the same file as before the second call.
    EXPECT_EQ(testenv::readBytes(db), before);

    // A folder that does not exist: a clear message and no file.
    const QString nowhere = root.file("fehlt/KORVIS_Daten.mdb");
    // A path in a missing folder throws and creates no file.
    EXPECT_THROW(mdlDatenbank::Neue_Datenbank_Anlegen(nowhere), plat::DbError);
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    // Both refusals come only as exceptions: no message box is shown.
    EXPECT_TRUE(boxes.shown().empty());
}

// A new file needs no conversion: two start-ups set no flag, change no byte of the dump, show
// nothing and leave the connection closed.
TEST_F(DatenbankTest, NewFileStartedTwiceStaysUnchangedAndShowsNothing) {
    mdlDatenbank::Neue_Datenbank_Anlegen(db);
    const QString before = dump(db);
    startUp();
    EXPECT_FALSE(anyFlag());
    EXPECT_EQ(dump(db), before);
    startUp();
    EXPECT_FALSE(anyFlag());
    EXPECT_EQ(dump(db), before);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_FALSE(gConn.isOpen());
}

// The command-line tool next to the test binary creates the file in the given folder, refuses a
// second time with the same text, and fails without a folder.
TEST_F(DatenbankTest, ToolCreatesTheFileAndRefusesASecondTime) {
    const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/velmora-neue-datenbank");
    // The test is skipped, not failed, when the tool was not built alongside the tests.
    if (!QFileInfo::exists(tool)) GTEST_SKIP() << "velmora-neue-datenbank is not built";
    QProcess p;
    p.start(tool, {root.root()});
    ASSERT_TRUE(p.waitForFinished(testenv::kSchranke));
    // On failure the tool's error output is shown with the exit code.
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    ASSERT_TRUE(QFileInfo::exists(db));
    const QByteArray bytes = testenv::readBytes(db);

    // The same folder again: a nonzero exit code, "bereits vorhanden" on the error output, and the
    // file unchanged.
    p.start(tool, {root.root()});
    ASSERT_TRUE(p.waitForFinished(testenv::kSchranke));
    EXPECT_NE(p.exitCode(), 0);
    EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardError()).contains(QStringLiteral("bereits vorhanden")));
    EXPECT_EQ(testenv::readBytes(db), bytes);

    // Without a folder argument the tool exits with an error.
    p.start(tool, QStringList{});
    ASSERT_TRUE(p.waitForFinished(testenv::kSchranke));
    EXPECT_NE(p.exitCode(), 0);
}

// ---- An older file brought up to date ----

TEST_F(DatenbankTest, OldFileIsCompletedAtFirstStartAndLeftAloneAtTheSecond) {
    // The first start of an older file raises all five conversion flags, completes the data, and
    // closes its connection again.
    buildOldDatabase(db);
    fillOldData(db);
    startUp();
    EXPECT_TRUE(gKonvGV && gKonvBeitraege && gKonvGR6_GR7 && gKonvKategorieKontakte && gKonvWP_Notiz);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_FALSE(gConn.isOpen());

    // Fees copied exactly, cents included; the other fee columns stay empty.
    const plat::Recordset fees =
        query(db, "SELECT Beitrag_0, Beitrag_1, Beitrag_7, Beitrag_2, Beitrag_6 FROM Stammdaten ORDER BY ID");
    // Beitrag_0 takes the member fee, Beitrag_1 the care fee, and Beitrag_7 their sum: 254900 +
    // 800000 = 1054900, i.e. 105.49.
    EXPECT_EQ(fees.at(0, 0).currencyTenThousandths(), 254900);
    EXPECT_EQ(fees.at(0, 1).currencyTenThousandths(), 800000);
    EXPECT_EQ(fees.at(0, 2).currencyTenThousandths(), 1054900);
    EXPECT_TRUE(fees.at(0, 3).isNull() && fees.at(0, 4).isNull());
    // Pupil 2 had no member fee and a care fee of 0: all three new fee columns read 0.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(fees.at(1, k).currencyTenThousandths(), 0);

    // Contacts from the older guardian columns, a postcode without value as empty text.
    const plat::Recordset gv =
        query(db,
              "SELECT GV_Name1, GV_Vorname1, Strasse1, PLZ1, Ort1, Tel_privat1, Tel_Dienst1, "
              "Mobil1, Tel_Dienst2, Mobil2, GV_Name2, E_Mail1, NotfallRN FROM Stammdaten ORDER BY ID");
    QStringList first;
    // The first ten contact columns of pupil 1 compared in one line.
    for (int k = 0; k < 10; ++k) first << gv.at(0, k).toString();
    EXPECT_EQ(first.join('|'), "O'Brien|Anna|Hauptstr. 1|12345|Bonn|0228 1|0228 2|0170 1|0228 3|0170 2");
    // Second guardian, e-mail and emergency number had no old source and stay null.
    EXPECT_TRUE(gv.at(0, 10).isNull() && gv.at(0, 11).isNull() && gv.at(0, 12).isNull());
    // Pupil 2's missing postcode becomes empty text, not null.
    EXPECT_EQ(gv.at(1, 3).type(), Value::Type::Text);
    EXPECT_EQ(gv.at(1, 3).toString(), "");

    // Birth date and postcode became text; the new Yes/No column reads No in every pupil.
    EXPECT_EQ(one(db, "SELECT SCH_Geb FROM Stammdaten WHERE ID = 1"), "04.03.2015");
    EXPECT_EQ(one(db, "SELECT PLZ FROM Stammdaten WHERE ID = 1"), "12345");
    // Both pupils, the inactive one too, read False in NichtOG.
    EXPECT_EQ(one(db, "SELECT COUNT(*) FROM Stammdaten WHERE NichtOG = False"), "2");

    // Settings rows and contact categories as a new file has them.
    const QString fresh = root.file("neu.mdb");
    // A fresh file in the same root, built to compare against.
    mdlDatenbank::Neue_Datenbank_Anlegen(fresh);
    // After conversion the older file has the same settings rows as a new one.
    EXPECT_EQ(settingsRows(db), settingsRows(fresh));
    EXPECT_EQ(one(db, "SELECT group_concat(ID || '=' || Name, ',') FROM KategorieKontakte"),
              "0=Name,1=Adresse,2=Telefon,3=E-Mail,4=Sonstiges");

    // GR6 and GR7 hold copies of the three work groups with the same IDs.
    const QString cols =
        "ID, NR, K_Name, L_Name, Tag, Zeit_Von, Zeit_Bis, Zeit, Zeit_K_Name, Betreuer, Ort, "
        "Anmerkung_V, Anmerkung_N, UE_Zeit";
    auto gruppe = [&](const char* t) {
        return rowsOf(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY ID").arg(cols, QLatin1String(t)));
    };
    EXPECT_EQ(gruppe("GR3").size(), 3);
    // GR6 and GR7 each repeat GR3 row for row, IDs and UE_Zeit included.
    EXPECT_EQ(gruppe("GR6"), gruppe("GR3"));
    EXPECT_EQ(gruppe("GR7"), gruppe("GR3"));
    // The first copy keeps ID 4, NR 0 and the name with its umlaut.
    EXPECT_TRUE(gruppe("GR6").first().startsWith("4|0|AG0|Töpfern 0|MO|"));

    // Class names split once into level and letter.
    const plat::Recordset kl = query(db, "SELECT Klasse, Schulstufe, KlassenNR FROM Klassen ORDER BY ID");
    QStringList split;
    for (int r = 0; r < kl.count(); ++r)
        split << kl.at(r, 0).toString() + '=' + kl.at(r, 1).toString() + '/' + kl.at(r, 2).toString();
    // "1a" → 1/a, "10b" → 10/b; "0", "1ab" and the class without value get empty level and letter.
    EXPECT_EQ(split.join(' '), "1a=1/a 10b=10/b 0=/ 1ab=/ =/");

    // No notes, no protocol files.
    EXPECT_TRUE(QDir(root.root()).entryList({"DB_Konvert_*"}).isEmpty());

    // The second start changes nothing.
    const QString afterFirst = dump(db);
    // The second start finds nothing to do: no flag, and the dump is unchanged.
    startUp();
    EXPECT_FALSE(anyFlag());
    EXPECT_EQ(dump(db), afterFirst);
    EXPECT_TRUE(boxes.shown().empty());

    // With the version update too, the file has exactly the layout of a new one.
    ASSERT_TRUE(mdlVers111::Datenbank_Aktualisieren_Vers111());
    // After the version update, tables, columns, types and counters match those of a new file.
    EXPECT_EQ(layoutOf(db), layoutOf(fresh));
}

// Objects that already exist, under lower-case names, must be recognised one by one: each gets
// only what it lacks.
TEST_F(DatenbankTest, EachObjectIsTestedOnItsOwnAndNamesCompareCaseBlind) {
    buildOldDatabase(db);
    fillOldData(db);
    {
        plat::Connection c;
        c.open(db);
        plat::Catalog cat(c);
        // Spelt "nichtog"; the layout check below finds exactly one such column, so no second
        // NichtOG is added.
        cat.addColumn("Stammdaten", col("nichtog", ct::Boolean));
        // With GV_Name1 present the contact conversion is not raised, although the rest of its
        // group is missing.
        cat.addColumn("Stammdaten", col("GV_Name1", ct::Text));  // a contact group cut short
        cat.addColumn("Stammdaten", col("gv_vorname1", ct::Text));
        // NameKurz already there: the name settings rows are not added.
        cat.addColumn("Einstellungen", col("NameKurz", ct::Text));
        // A lower-case, partial note table: no note conversion, but its missing columns are added.
        cat.addTable("wp_notiz", {col("ID", ct::Long), col("SCH_ID", ct::Long)});
        cat.addTable("Unterrichtseinheiten", {col("ID", ct::Long), col("Zeit", ct::Text)});
        // A GR6 with only one of the three work groups and few columns.
        cat.addTable("GR6", {col("ID", ct::Long), col("L_Name", ct::Text), col("Tag", ct::Text)});
        c.insert("GR6", {{"ID", 4}, {"L_Name", QStringLiteral("Töpfern 0")}, {"Tag", "MO"}});
        // The day-plan header row with a small p; it counts as present, so the day-plan rows are
        // not written again.
        c.insert("Einstellungen", {{"Feld", "WochenplanKopfZeile"}, {QStringLiteral("Grösse"), 12}});
        // Pupil 2's own NichtOG value, which must survive the maintenance.
        c.execute("UPDATE Stammdaten SET nichtog = 1 WHERE ID = 2");
    }
    startUp();
    // GV_Name1 exists, so the contact conversion is not raised.
    EXPECT_FALSE(gKonvGV);
    // wp_notiz exists under its lower-case name, so the note conversion is not raised.
    EXPECT_FALSE(gKonvWP_Notiz);
    // GR6 is incomplete, so the work-group copy is still raised.
    EXPECT_TRUE(gKonvGR6_GR7);
    EXPECT_TRUE(boxes.shown().empty());

    const QStringList l = layoutOf(db);
    // The lower-case column found, no second NichtOG beside it.
    EXPECT_EQ(l.filter(QRegularExpression("^stammdaten\\.nichtog:")).size(), 1);
    EXPECT_TRUE(l.contains("stammdaten.verwandt3:202"));
    EXPECT_TRUE(l.contains("stammdaten.anmerkung:203"));
    EXPECT_TRUE(l.contains("wp_notiz.notiz:202"));
    EXPECT_TRUE(l.contains("wp_notiz.tag_zahl:3"));
    EXPECT_TRUE(l.contains("unterrichtseinheiten.sort_nr:3"));
    EXPECT_TRUE(l.contains("gr6.anmerkung_v:203"));
    EXPECT_TRUE(l.contains("gr7.ue_zeit:202"));
    EXPECT_TRUE(l.contains("einstellungen.namezuerst:202"));
    EXPECT_TRUE(l.contains("stammdaten.gr6_mo:202"));

    // The pupil's own value stays, the contacts are not converted without the trigger.
    EXPECT_EQ(one(db, "SELECT NichtOG FROM Stammdaten WHERE ID = 2"), "Wahr");
    // GV_Name1 existed before the start, so no contact data was copied into it.
    EXPECT_EQ(one(db, "SELECT GV_Name1 FROM Stammdaten WHERE ID = 1"), "<null>");
    // GR7 gets all three work groups, GR6 only the two it lacked.
    EXPECT_EQ(one(db, "SELECT group_concat(ID, ',') FROM (SELECT ID FROM GR7 ORDER BY ID)"), "4,7,9");
    // GR6 kept ID 4 and gained 7 and 9.
    EXPECT_EQ(one(db, "SELECT group_concat(ID, ',') FROM (SELECT ID FROM GR6 ORDER BY ID)"), "4,7,9");
    // The day-plan probe finds the row spelt with a small p; NameKurz present: no name rows.
    EXPECT_EQ(one(db, "SELECT COUNT(*) FROM Einstellungen WHERE Feld = 'WochenPlanKopfZeile'"), "1");
    EXPECT_EQ(one(db, "SELECT COUNT(*) FROM Einstellungen WHERE Feld = 'WochenPlanZeile'"), "0");
    EXPECT_EQ(one(db, "SELECT COUNT(*) FROM Einstellungen WHERE Feld LIKE 'Name_%'"), "0");

    // The second start raises no flag and changes nothing.
    const QString afterFirst = dump(db);
    startUp();
    EXPECT_FALSE(anyFlag());
    EXPECT_EQ(dump(db), afterFirst);
}

// One old type of SCH_Geb with a stored value, and the type and text expected after the
// maintenance.
struct TypeCase {
    int schGebType;
    Value schGeb;
    int expectedType;
    QString expectedText;
};

// Date and number columns become text, an existing text stays as written, and a Memo stays a Memo
// so its 300 characters are kept.
TEST_F(DatenbankTest, BirthDateAndPostcodeBecomeTextWithoutNarrowingAMemo) {
    const std::vector<TypeCase> cases{
        {ct::Date, Value::date(QDate(2014, 12, 1)), ct::Text, "01.12.2014"},
        {ct::Text, Value("1.12.2014"), ct::Text, "1.12.2014"},
        {ct::Memo, Value(QString(300, 'x')), ct::Memo, QString(300, 'x')},
        {ct::Long, Value(20141201), ct::Text, "20141201"},
    };
    for (const TypeCase& tc : cases) {
        // Each case starts from a new older file.
        QFile::remove(db);
        buildOldDatabase(db);
        plat::Connection c;
        c.open(db);
        // Only SCH_Geb's type differs from the older file's.
        plat::Catalog(c).setColumnType("Stammdaten", "SCH_Geb", tc.schGebType);
        c.insert("Stammdaten", {{"SCH_Name", "A"}, {"SCH_Geb", tc.schGeb}});
        c.close();
        // The maintenance alone leaves gConn open; it is closed before the file is read through a
        // new connection.
        mdlDatenbank::Datenbank_Aktualisieren();
        mdlAllgemein::Datenbank_Schliessen();
        plat::Connection d;
        d.open(db);
        EXPECT_EQ(plat::Catalog(d).column("Stammdaten", "SCH_Geb")->type, tc.expectedType) << tc.schGebType;
        EXPECT_EQ(d.scalar("SELECT SCH_Geb FROM Stammdaten").toString(), tc.expectedText) << tc.schGebType;
        // The postcode becomes text in every case.
        EXPECT_EQ(plat::Catalog(d).column("Stammdaten", "PLZ")->type, ct::Text);
    }
    EXPECT_TRUE(boxes.shown().empty());
}

// A failing maintenance takes back its type changes too: SCH_Geb stays a date, PLZ a number, and
// NichtOG is not added.
TEST_F(DatenbankTest, TypeChangesAreUndoneWithTheRestOfAFailedMaintenance) {
    buildOldDatabase(db);
    fillOldData(db);
    // A view in the place of a table the maintenance adds makes it fail after the type changes.
    execute(db, "CREATE VIEW Temp_Zeiten AS SELECT 1 AS x");
    // The view blocks a table the maintenance adds, and the error comes up as DbError.
    EXPECT_THROW(mdlDatenbank::Datenbank_Aktualisieren(), plat::DbError);
    mdlAllgemein::Datenbank_Schliessen();
    {
        plat::Connection c;
        c.open(db);
        plat::Catalog cat(c);
        EXPECT_EQ(cat.column("Stammdaten", "SCH_Geb")->type, ct::Date);
        EXPECT_EQ(cat.column("Stammdaten", "PLZ")->type, ct::Long);
        // column() gives nothing for a column that is absent: NichtOG was never kept.
        EXPECT_FALSE(cat.column("Stammdaten", "NichtOG"));
    }

    // With the obstacle gone, the next start completes everything.
    execute(db, "DROP VIEW Temp_Zeiten");
    startUp();
    plat::Connection c;
    c.open(db);
    EXPECT_EQ(plat::Catalog(c).column("Stammdaten", "SCH_Geb")->type, ct::Text);
    EXPECT_EQ(plat::Catalog(c).column("Stammdaten", "PLZ")->type, ct::Text);
    // The stored date of pupil 1 is now text in day.month.year form.
    EXPECT_EQ(c.scalar("SELECT SCH_Geb FROM Stammdaten WHERE ID = 1").toString(), "04.03.2015");
}

// Another workstation holds a write transaction (a save, the school-year change) while this one starts.
TEST_F(DatenbankTest, ACurrentFileIsOnlyReadWhileAnotherWorkstationWrites) {
    // The other workstation holds an uncommitted insert while the maintenance runs.
    mdlDatenbank::Neue_Datenbank_Anlegen(db);
    plat::Connection andere;
    andere.open(db);
    plat::Transaction schreibt(andere);
    andere.insert("Stammdaten", {{"SCH_Name", "Neu"}});

    // Read while the other transaction is open, so this dump lacks its row.
    const QString vorher = dump(db);
    // A file that needs no change is only read, so the open write transaction does not stop it.
    EXPECT_NO_THROW(mdlDatenbank::Datenbank_Aktualisieren());
    EXPECT_FALSE(anyFlag());
    mdlAllgemein::Datenbank_Schliessen();
    EXPECT_TRUE(boxes.shown().empty());

    // A file that needs a change waits for the other workstation and then says that it is busy.
    gDBPfad = root.file("alt");
    QDir().mkpath(gDBPfad);
    // An older file needs changes, so here the maintenance must write.
    buildOldDatabase(mdlAllgemein::Datenbankdatei());
    plat::Connection andereAlt;
    andereAlt.open(mdlAllgemein::Datenbankdatei());
    plat::Transaction schreibtAlt(andereAlt);
    andereAlt.insert("Stammdaten", {{"SCH_Name", "Neu"}});
    try {
        mdlDatenbank::Datenbank_Aktualisieren();
        ADD_FAILURE() << "no failure while the other workstation writes";
    } catch (const plat::DbError& e) {
        // The message names the other workstation as the reason.
        EXPECT_TRUE(e.text().contains("von einem anderen Arbeitsplatz benutzt")) << e.text().toStdString();
    }
    mdlAllgemein::Datenbank_Schliessen();

    // Committing afterwards shows the other workstation's row was never lost.
    schreibt.commit();
    EXPECT_NE(dump(db), vorher);  // the other workstation's row is there
}

// A missing PLZ column shows one critical message under the column check's title, and the rest of
// the maintenance goes on.
TEST_F(DatenbankTest, AMissingPostcodeColumnShowsOneMessageAndTheMaintenanceGoesOn) {
    buildOldDatabase(db);
    execute(db, "ALTER TABLE Stammdaten DROP COLUMN PLZ");
    mdlDatenbank::Datenbank_Aktualisieren();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Fehler 3265: Die Spalte PLZ wurde in der Tabelle Stammdaten nicht gefunden.");
    EXPECT_EQ(boxes.shown()[0].title, "modKap02.ADO_CheckFieldType");
    EXPECT_EQ(boxes.shown()[0].style, plat::mb::Critical);
    // The maintenance leaves its connection open for the caller.
    EXPECT_TRUE(gConn.isOpen());
    // The lower-case name finds NichtOG, so the column check ignores case.
    EXPECT_TRUE(mdlDatenbank::Spalte_Vorhanden(gConn, "Stammdaten", "nichtog"));
    EXPECT_FALSE(mdlDatenbank::Spalte_Vorhanden(gConn, "Stammdaten", "PLZ"));
    // A missing table counts as a missing column, not as an error.
    EXPECT_FALSE(mdlDatenbank::Spalte_Vorhanden(gConn, "Fehlt", "PLZ"));

    // A change that fails reports it under its own title.
    boxes.clear();
    // A type change of a missing column returns false and shows its own message.
    EXPECT_FALSE(mdlDatenbank::DDL_ChangeFieldAdo(gConn, "Stammdaten", "PLZ", "Character"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].text.startsWith("Fehler "));
    EXPECT_EQ(boxes.shown()[0].title, "modKap02.DDL_ChangeFieldAdo");
}

// Without the settings table the maintenance throws with the table's name in the text, and the
// layout shows none of its additions.
TEST_F(DatenbankTest, AFileWithoutABaseTableIsRefusedWithAClearMessage) {
    buildOldDatabase(db);
    execute(db, "DROP TABLE Einstellungen");
    try {
        mdlDatenbank::Datenbank_Aktualisieren();
        ADD_FAILURE() << "no error";
    } catch (const plat::DbError& e) {
        EXPECT_TRUE(e.text().contains("Einstellungen")) << e.text().toStdString();
    }
    mdlAllgemein::Datenbank_Schliessen();
    EXPECT_FALSE(layoutOf(db).contains("stammdaten.nichtog:11"));
}

// ---- The conversions ----

struct FeeCase {
    // Old member fee and care fee of one pupil.
    Value mi, bt;
    // Expected Beitrag_0, Beitrag_1 and Beitrag_7 in ten-thousandths.
    std::int64_t b0, b1, b7;
};

// Fees move exactly: a missing member fee and a negative one give 0, the sum takes only what was
// copied (e.g. 125100 + 1 = 125101), and each settings group is written only when its own probe
// row is missing.
TEST_F(DatenbankTest, FeesAreCopiedExactlyAndEachSettingsGroupGoesByItsProbeKey) {
    buildOldDatabase(db);
    const std::vector<FeeCase> cases{
        {Value::currency(250000), Value::currency(800000), 250000, 800000, 1050000},
        {Value(), Value::currency(0), 0, 0, 0},
        {Value::currency(-50000), Value::currency(124900), 0, 124900, 124900},
        {Value::currency(125000), Value::currency(135000), 125000, 135000, 260000},
        {Value::currency(125100), Value::currency(1), 125100, 1, 125101},
    };
    {
        plat::Connection c;
        c.open(db);
        for (const FeeCase& f : cases)
            c.insert("Stammdaten", {{"SCH_Name", "A"}, {"MI_Beitrag", f.mi}, {"BT_Beitrag", f.bt}});
        // An existing Schwimmer row keeps the Schwimmer, Baustein and Kennung rows from being
        // written.
        c.insert("Einstellungen", {{"Feld", "Schwimmer"}});
    }
    mdlDatenbank::Datenbank_Aktualisieren();
    // Beitraege_Konvertieren is called by hand below, so the flag must be raised.
    ASSERT_TRUE(gKonvBeitraege);
    // A fee row and GV2 rows that existed before.
    gConn.insert("Einstellungen", {{"Feld", "Beitrag_0"}, {"BeitragAktiv", 0}});
    // A GV2 row does not stop the GV rows: 30 are added beside it, 31 in all.
    gConn.insert("Einstellungen", {{"Feld", "GV2"}, {"Nummer", 0}, {"Bezeichnung", "X"}});
    mdlDatenbank::Beitraege_Konvertieren();
    mdlAllgemein::Datenbank_Schliessen();

    const plat::Recordset rs = query(db, "SELECT Beitrag_0, Beitrag_1, Beitrag_7 FROM Stammdaten ORDER BY ID");
    ASSERT_EQ(rs.count(), static_cast<int>(cases.size()));
    for (int r = 0; r < rs.count(); ++r) {
        EXPECT_EQ(rs.at(r, 0).currencyTenThousandths(), cases[r].b0) << r;
        EXPECT_EQ(rs.at(r, 1).currencyTenThousandths(), cases[r].b1) << r;
        EXPECT_EQ(rs.at(r, 2).currencyTenThousandths(), cases[r].b7) << r;
    }
    EXPECT_EQ(one(db, "SELECT COUNT(*) FROM Einstellungen WHERE Feld LIKE 'Beitrag_%'"), "1");
    EXPECT_EQ(one(db, "SELECT COUNT(*) FROM Einstellungen WHERE Feld IN ('Schwimmer', 'Baustein', 'Kennung')"), "1");
    EXPECT_EQ(one(db, "SELECT COUNT(*) FROM Einstellungen WHERE Feld IN ('GV1', 'GV2', 'GV3')"), "31");
}

// Old fees kept as texts (an older file whose fee column is a text column) are read as the pupil window
// reads every stored fee: the English way too; a text that is no amount becomes no fee, not 0, stays in
// the old column and is named once; an empty or blank text is no fee at all.
TEST_F(DatenbankTest, OldFeeTextsAreReadAsEveryStoredFeeAndOneThatIsNoAmountIsNamed) {
    buildOldDatabase(db);
    // The member fee column is turned into a text column for this test.
    execute(db, "ALTER TABLE Stammdaten DROP COLUMN MI_Beitrag");
    execute(db, "ALTER TABLE Stammdaten ADD COLUMN MI_Beitrag TEXT");
    // Beitrag_0 | Beitrag_1 | Beitrag_7 | MI_Beitrag afterwards; a text in quotes, no value as <null>.
    const struct {
        const char *name, *mi;
        Value bt;
        const char* danach;
    } faelle[] = {
        {"Adler", "1,234.50", Value::currency(800000), "1234,5|80|1314,5|'1,234.50'"},
        {"Berg", "1.5E3", Value::currency(800000), "<null>|80|80|'1.5E3'"},
        {"Conrad", "abc", Value(), "<null>|0|0|'abc'"},
        {"Dorn", "25", Value::text("12 €"), "25|<null>|25|'25'"},
        // an empty or blank old fee is no fee, as one without a value: 0, and nothing to name
        {"Eck", "", Value::currency(800000), "0|80|80|''"},
        {"Fink", " \t ", Value::text(" "), "0|0|0|' \t '"},
    };
    {
        plat::Connection c;
        c.open(db);
        // Every pupil is named Kim in class 1a, the details the message prints for each fee it
        // cannot read.
        for (const auto& f : faelle)
            c.insert("Stammdaten", {{"SCH_Name", f.name},
                                    {"SCH_Vorname", "Kim"},
                                    {"Klasse", "1a"},
                                    {"MI_Beitrag", Value::text(f.mi)},
                                    {"BT_Beitrag", f.bt}});
    }
    // Maintenance first, as the fee columns must exist before the conversion.
    mdlDatenbank::Datenbank_Aktualisieren();
    ASSERT_TRUE(gKonvBeitraege);
    mdlDatenbank::Beitraege_Konvertieren();
    mdlAllgemein::Datenbank_Schliessen();

    const plat::Recordset rs =
        query(db, "SELECT Beitrag_0, Beitrag_1, Beitrag_7, MI_Beitrag FROM Stammdaten ORDER BY ID");
    ASSERT_EQ(rs.count(), static_cast<int>(std::size(faelle)));
    for (int r = 0; r < rs.count(); ++r) {
        QStringList werte;
        for (int c = 0; c < 4; ++c) {
            const Value& v = rs.at(r, c);
            // Text values are quoted so that text can be told from a number in the comparison.
            werte << (v.isNull()                      ? QStringLiteral("<null>")
                      : v.type() == Value::Type::Text ? QLatin1Char('\'') + v.toString() + QLatin1Char('\'')
                                                      : v.toString());
        }
        EXPECT_EQ(werte.join('|').toStdString(), faelle[r].danach) << faelle[r].name;
    }
    // A single warning lists every fee that is not an amount, one "- " line per fee, giving
    // surname, forename, class, fee label and the old text in quotes.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].style, plat::mb::Exclamation);
    const QString meldung = boxes.shown()[0].text;
    EXPECT_TRUE(meldung.contains("Beitragsfelder bleiben leer")) << meldung.toStdString();
    const QStringList zeilen = meldung.split("\r\n").filter(QRegularExpression("^- "));
    EXPECT_EQ(zeilen, (QStringList{"- Berg Kim, Klasse 1a: Mitgliedsbeitrag „1.5E3“",
                                   "- Conrad Kim, Klasse 1a: Mitgliedsbeitrag „abc“",
                                   "- Dorn Kim, Klasse 1a: Betreuungsbeitrag „12 €“"}));
}

// A conversion that fails leaves no partial data and stays due, so the next start runs it again.
TEST_F(DatenbankTest, AFailedConversionLeavesTheDataAndRunsAgainAtTheNextStart) {
    buildOldDatabase(db);
    fillOldData(db);
    mdlDatenbank::Datenbank_Aktualisieren();
    ASSERT_TRUE(gKonvBeitraege);
    // The trigger makes every update of Beitrag_0 fail during the conversion.
    execute(
        db,
        "CREATE TRIGGER sperre BEFORE UPDATE OF Beitrag_0 ON Stammdaten BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    EXPECT_THROW(mdlDatenbank::Beitraege_Konvertieren(), plat::DbError);
    // The failed conversion takes back its own transaction and does not leave it open.
    EXPECT_FALSE(gConn.inTransaction());
    mdlAllgemein::Datenbank_Schliessen();
    // No pupil got a sum, and no fee row was written.
    EXPECT_EQ(one(db, "SELECT COUNT(*) FROM Stammdaten WHERE Beitrag_7 IS NOT NULL"), "0");
    EXPECT_EQ(one(db, "SELECT COUNT(*) FROM Einstellungen WHERE Feld = 'Beitrag_0'"), "0");

    execute(db, "DROP TRIGGER sperre");
    startUp();
    EXPECT_TRUE(gKonvBeitraege);
    // 254900 + 800000 ten-thousandths = 105.49, shown with a decimal comma.
    EXPECT_EQ(one(db, "SELECT Beitrag_7 FROM Stammdaten WHERE ID = 1"), "105,49");
    EXPECT_EQ(one(db, "SELECT COUNT(*) FROM Einstellungen WHERE Feld = 'Beitrag_0'"), "1");
    // The work-group copy, due since the first maintenance, is done on this start too.
    EXPECT_EQ(one(db, "SELECT COUNT(*) FROM GR6"), "3");
    startUp();
    // A third start finds no conversion left.
    EXPECT_FALSE(anyFlag());
}

// The GV1 rows are written from 9 down to 5; contact 5 still gets "Feld 5", and 0 to 4, with no
// row, get an empty label but still their category.
TEST_F(DatenbankTest, ContactLabelsAreTakenByNumberNotByRowOrder) {
    buildOldDatabase(db);
    mdlDatenbank::Datenbank_Aktualisieren();
    // GV1 rows written backwards, and only for the fields 5 to 9.
    for (int n = 9; n >= 5; --n)
        gConn.insert("Einstellungen",
                     {{"Feld", "GV1"}, {"Nummer", n}, {"Bezeichnung", QStringLiteral("Feld %1").arg(n)}});
    mdlDatenbank::Beitraege_Konvertieren();
    mdlDatenbank::KategorieKontakte_Anlegen();
    // KategorieKontakte_Anlegen closes the connection when it is done.
    EXPECT_FALSE(gConn.isOpen());

    const plat::Recordset rs = query(
        db, "SELECT Nummer, Bezeichnung, KategorieKontakte FROM Einstellungen WHERE Feld = 'Kontakt' ORDER BY Nummer");
    QStringList got;
    for (int r = 0; r < rs.count(); ++r)
        got << rs.at(r, 0).toString() + '=' + rs.at(r, 1).toString() + '/' + rs.at(r, 2).toString();
    EXPECT_EQ(got.join(' '),
              "0=/Name 1=/Name 2=/Adresse 3=/Adresse 4=/Adresse 5=Feld 5/Telefon 6=Feld 6/Telefon "
              "7=Feld 7/Telefon 8=Feld 8/E-Mail 9=Feld 9/Sonstiges");
}

// The pupil, slots and notes of the note conversion.
void fillNotes(const QString& path) {
    plat::Connection c;
    c.open(path);
    c.insert("Stammdaten", {{"ID", 1},
                            {"SCH_Name", "O'Neil"},
                            {"GR3_MI", ""},
                            {"GR1_MO", "12:00 - 12:45 M1"},
                            {"GR3_DO", "14:00 - 15:00 Töpf"}});
    c.insert("GR3", {{"Tag", "MI"},
                     {"L_Name", QStringLiteral("Töpfern")},
                     {"K_Name", QStringLiteral("Töpf")},
                     {"Zeit", "14:00 - 15:00"},
                     {"Zeit_K_Name", QStringLiteral("14:00 - 15:00 Töpf")}});
    struct N {
        int schId;
        const char* gr;
        QString lName;
        const char* tag;
        int tagZahl;
        const char* zeit;
        QString zkn;
        QString notiz;
    };
    // The notes against those slots: 1 on the free Wednesday, 2 on the booked Monday, 3 on a
    // Thursday time the pupil is not booked for, 4 on a Tuesday in GR2 with no slot, and 5 for a
    // pupil who does not exist.
    const std::vector<N> notes{
        {1, "GR3", QStringLiteral("Töpfern"), "MI", 2, "14:00 - 15:00", QStringLiteral("14:00 - 15:00 Töpf"),
         QStringLiteral("kommt später")},
        {1, "GR1", "Mensa 1", "MO", 0, "12:00 - 12:45", "12:00 - 12:45 M1", QStringLiteral("vegetarisch; keine Nüsse")},
        {1, "GR3", "Chor", "DO", 3, "15:00 - 16:00", "15:00 - 16:00 Chor", "alte Gruppe, O'Neil"},
        {1, "GR2", "Lernzeit's", "DI", 1, "13:00 - 14:00", "13:00 - 14:00 L'1", "Zeile1\r\nZeile2"},
        {99, "GR1", "Mensa 1", "MO", 0, "12:00 - 12:45", "12:00 - 12:45 M1", "ohne Schüler"},
    };
    for (const N& n : notes)
        c.insert("SCH_Notiz", {{"SCH_ID", n.schId},
                               {"GR", n.gr},
                               {"L_Name", n.lName},
                               {"Tag", n.tag},
                               {"Tag_Zahl", n.tagZahl},
                               {"Zeit", n.zeit},
                               {"Zeit_K_Name", n.zkn},
                               {"Notiz", n.notiz}});
}

TEST_F(DatenbankTest, NoteConversionMovesKeepsAndRemovesNotesAndWritesItsProtocols) {
    buildOldDatabase(db, true);
    fillNotes(db);
    mdlDatenbank::Datenbank_Aktualisieren();
    ASSERT_TRUE(gKonvWP_Notiz);
    // Note 1 takes the GR3 UE_Zeit as its UE when it moves.
    gConn.execute("UPDATE GR3 SET UE_Zeit = '13:45 - 15:15'");
    // An existing WP_Notiz row; moved notes take the IDs after it, 8 and 9.
    gConn.insert("WP_Notiz", {{"ID", 7}, {"SCH_ID", 5}, {"UE", "x"}, {"Tag", "FR"}, {"Tag_Zahl", 4}, {"Notiz", "alt"}});
    // Times before and after the run bracket the protocol's stamp; the fixed-width form lets plain
    // text comparison order them.
    const QString vorher = QDateTime::currentDateTime().toString("yyyyMMdd-HHmm");
    mdlDatenbank::Notizen_Konvertieren_SCH_WP();
    const QString nachher = QDateTime::currentDateTime().toString("yyyyMMdd-HHmm");
    mdlAllgemein::Datenbank_Schliessen();

    const QStringList wp = QDir(root.root()).entryList({"DB_Konvert_WP_*.txt"});
    ASSERT_EQ(wp.size(), 1);
    const QRegularExpressionMatch m = QRegularExpression("^DB_Konvert_WP_(\\d{8}-\\d{4})\\.txt$").match(wp[0]);
    ASSERT_TRUE(m.hasMatch()) << wp[0].toStdString();
    const QString stamp = m.captured(1);
    EXPECT_TRUE(vorher <= stamp && stamp <= nachher) << stamp.toStdString();
    auto file = [&](const char* kind) {
        return testenv::readBytes(root.file(QStringLiteral("DB_Konvert_%1_%2.txt").arg(QLatin1String(kind), stamp)));
    };
    // Each protocol line is the old ID and ";", then every field joined by commas, ending CRLF;
    // notes with commas or line breaks are written as they are.
    const QByteArray head = "ID, SCH_ID, GR, L_Name, Tag, Tag_Zahl, Zeit, Zeit_K_Name, Notiz\r\n";
    // The WP protocol lists the moved notes 1 and 4, the OK protocol the kept notes 2 and 5, and
    // the error protocol note 3, which is removed.
    EXPECT_EQ(file("WP"), head +
                              "1;,1,GR3,T\xF6pfern,MI,2,14:00 - 15:00,14:00 - 15:00 T\xF6pf,kommt sp\xE4ter\r\n"
                              "4;,1,GR2,Lernzeit's,DI,1,13:00 - 14:00,13:00 - 14:00 L'1,Zeile1\r\nZeile2\r\n");
    EXPECT_EQ(file("OK"), head +
                              "2;,1,GR1,Mensa 1,MO,0,12:00 - 12:45,12:00 - 12:45 M1,vegetarisch; keine N\xFCsse\r\n"
                              "5;,99,GR1,Mensa 1,MO,0,12:00 - 12:45,12:00 - 12:45 M1,ohne Sch\xFCler\r\n");
    EXPECT_EQ(file("Fehler"), head + "3;,1,GR3,Chor,DO,3,15:00 - 16:00,15:00 - 16:00 Chor,alte Gruppe, O'Neil\r\n");

    // Only notes 2 and 5 stay in SCH_Notiz.
    EXPECT_EQ(one(db, "SELECT group_concat(ID, ',') FROM (SELECT ID FROM SCH_Notiz ORDER BY ID)"), "2,5");
    const plat::Recordset rs = query(db, "SELECT ID, SCH_ID, UE, Tag, Tag_Zahl, Notiz FROM WP_Notiz ORDER BY ID");
    QStringList got;
    for (int r = 0; r < rs.count(); ++r) {
        QStringList f;
        for (int k = 0; k < rs.columnCount(); ++k) f << rs.at(r, k).toString();
        got << f.join('|');
    }
    // Note 4 has no matching GR2 row, so its UE stays empty.
    EXPECT_EQ(got, QStringList({"7|5|x|FR|4|alt", QStringLiteral("8|1|13:45 - 15:15|MI|2|kommt später"),
                                "9|1||DI|1|Zeile1\r\nZeile2"}));

    // The conversion is done: the next start does not run it again.
    auto notes = [&] {
        return one(db, "SELECT group_concat(ID, ',') FROM (SELECT ID FROM SCH_Notiz ORDER BY ID)") + '/' +
               one(db, "SELECT group_concat(ID, ',') FROM (SELECT ID FROM WP_Notiz ORDER BY ID)");
    };
    const QString after = notes();
    startUp();
    EXPECT_FALSE(gKonvWP_Notiz);
    EXPECT_EQ(notes(), after);
    // The second start writes no new protocol: still three files.
    EXPECT_EQ(QDir(root.root()).entryList({"DB_Konvert_*.txt"}).size(), 3);
}

// A file from before the slot key: the notes have no Zeit_K_Name, and Stammdaten has no GR5 columns.
TEST_F(DatenbankTest, NoteConversionKeepsTheNotesItCannotJudge) {
    buildOldDatabase(db);
    {
        plat::Connection c;
        c.open(db);
        // Stammdaten without GR5_MO, so a note on GR5 on Monday has no booking column to check.
        c.execute("ALTER TABLE Stammdaten DROP COLUMN GR5_MO");
        // Pupil 1 is booked in GR1 on Monday and free in GR2 on Tuesday.
        c.insert("Stammdaten", {{"ID", 1}, {"SCH_Name", "A"}, {"GR1_MO", "12:00 - 12:45"}, {"GR2_DI", ""}});
        c.insert("SCH_Notiz", {{"SCH_ID", 1},
                               {"GR", "GR1"},
                               {"L_Name", "Mensa 1"},
                               {"Tag", "MO"},
                               {"Tag_Zahl", 0},
                               {"Zeit", "12:00 - 12:45"},
                               {"Notiz", "gebucht"}});
        c.insert("SCH_Notiz", {{"SCH_ID", 1},
                               {"GR", "GR5"},
                               {"L_Name", "Chor"},
                               {"Tag", "MO"},
                               {"Tag_Zahl", 0},
                               {"Zeit", "15:00 - 16:00"},
                               {"Notiz", "ohne Spalte"}});
        c.insert("SCH_Notiz", {{"SCH_ID", 1},
                               {"GR", "GR2"},
                               {"L_Name", "Lernzeit"},
                               {"Tag", "DI"},
                               {"Tag_Zahl", 1},
                               {"Zeit", "13:00 - 14:00"},
                               {"Notiz", "frei"}});
    }
    startUp();
    // The note conversion is due without Zeit_K_Name too.
    EXPECT_TRUE(gKonvWP_Notiz);
    EXPECT_TRUE(boxes.shown().empty());

    // The note on a booked slot and the note without booking column stay; the free one moves.
    EXPECT_EQ(one(db, "SELECT group_concat(Notiz, ',') FROM (SELECT Notiz FROM SCH_Notiz ORDER BY ID)"),
              "gebucht,ohne Spalte");
    EXPECT_EQ(one(db, "SELECT group_concat(SCH_ID || '/' || UE || '/' || Tag || '/' || Notiz, ',') FROM WP_Notiz"),
              "1//DI/frei");
    const QStringList ok = QDir(root.root()).entryList({"DB_Konvert_OK_*.txt"});
    const QStringList fehler = QDir(root.root()).entryList({"DB_Konvert_Fehler_*.txt"});
    ASSERT_EQ(ok.size(), 1);
    ASSERT_EQ(fehler.size(), 1);
    const QByteArray head = "ID, SCH_ID, GR, L_Name, Tag, Tag_Zahl, Zeit, Zeit_K_Name, Notiz\r\n";
    // Kept notes show an empty Zeit_K_Name; the error protocol holds only the header.
    EXPECT_EQ(testenv::readBytes(root.file(ok[0])), head +
                                                        "1;,1,GR1,Mensa 1,MO,0,12:00 - 12:45,,gebucht\r\n"
                                                        "2;,1,GR5,Chor,MO,0,15:00 - 16:00,,ohne Spalte\r\n");
    EXPECT_EQ(testenv::readBytes(root.file(fehler[0])), head);
}

TEST_F(DatenbankTest, NoteConversionThatCannotWriteItsProtocolChangesNothingAndRunsAgain) {
    buildOldDatabase(db, true);
    fillNotes(db);
    // The root is pointed at a folder that does not exist, so no protocol can be written.
    qputenv("VELMORA_ROOT", root.file("fehlt").toUtf8());
    mdlDatenbank::Datenbank_Aktualisieren();
    // The conversion throws before it moves or removes any note.
    EXPECT_THROW(mdlDatenbank::Notizen_Konvertieren_SCH_WP(), plat::DbError);
    mdlAllgemein::Datenbank_Schliessen();
    // All five notes stay, and none arrived in WP_Notiz.
    EXPECT_EQ(one(db, "SELECT COUNT(*) FROM SCH_Notiz"), "5");
    EXPECT_EQ(one(db, "SELECT COUNT(*) FROM WP_Notiz"), "0");

    // With a writable root the next start runs the conversion again.
    qputenv("VELMORA_ROOT", root.root().toUtf8());
    startUp();
    EXPECT_TRUE(gKonvWP_Notiz);
    EXPECT_EQ(one(db, "SELECT COUNT(*) FROM SCH_Notiz"), "2");
    // This time the three protocols are written.
    EXPECT_EQ(QDir(root.root()).entryList({"DB_Konvert_*.txt"}).size(), 3);
}

}  // namespace
