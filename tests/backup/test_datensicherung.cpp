// Backup and restore against a real database file, through the two menu actions with scripted
// dialogs and message boxes.
#include "backup_testhilfe.h"

#include "app/frmStart.h"
#include "backup/mdlSicherungsdatei.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/valuetext.h"
#include "shell/mdlFehler.h"

#include <sys/resource.h>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <csignal>

namespace {

using namespace sicherungstest;
using plat::Value;

// Raw bytes, with no decoding, so the tests can check the encoding, line ends and markers byte for
// byte.
QByteArray inhaltVon(const QString& pfad) { return testenv::readBytes(pfad); }

// Encodes the text as Windows-1252, the encoding the program's own backups have, so hand-written
// files put umlauts and "€" down as single bytes.
void schreibeCp1252(const QString& pfad, const QString& text) { testenv::writeBytes(pfad, plat::toCp1252(text)); }

// Fills every table, backs up, restores into a new empty database and backs up again. Equal bytes
// show that the restore lost nothing the format carries and that writing follows a fixed order.
TEST_F(SicherungsTest, BackupRestoreIntoAFreshDatabaseAndBackupAgainGiveTheSameBytes) {
    alleTabellenFuellen(db, 8);
    const auto vorher = alleZeilen(db);

    const QString erste = sichern();
    ASSERT_FALSE(erste.isEmpty());
    const QString name = QFileInfo(erste).fileName();
    // Eight digits, a dash, six digits: the name is checked for its shape only, since the digits
    // change from run to run.
    EXPECT_TRUE(QRegularExpression("^Backup-TZR-\\d{8}-\\d{6}\\.txt$").match(name).hasMatch()) << name.toStdString();
    // dateien() lists hidden files too, so a temporary or hidden file left beside the backup would
    // fail this check.
    EXPECT_EQ(dateien(), QStringList{name});  // no temporary file left beside it
    // The scripted dialog answers a folder request with ordnerWahl. The backup asks for exactly
    // one folder and never for a file.
    ASSERT_EQ(dialoge.size(), 1u);
    EXPECT_TRUE(dialoge[0].folder);
    EXPECT_EQ(dialoge[0].title, "Bitte wählen Sie einen Ordner aus...");
    // Exactly two boxes: the notice before the folder picker and the confirmation with the file
    // name. A third box would be a warning, as in the test further down.
    EXPECT_EQ(boxen.texts(),
              (std::vector<QString>{"Wählen Sie im nächsten Schritt Verzeichnis und Ordner aus, in dem die "
                                    "Sicherungsdatei gespeichert werden soll!",
                                    "Sicherungsdatei " + name + " wurde erstellt."}));
    // The comparison includes sqlite_sequence, so not even the auto-number counters may move
    // during a backup.
    EXPECT_EQ(alleZeilen(db), vorher);  // the backup only reads

    // What the file holds: Windows-1252, CR LF only, the German forms, tables in name order.
    const QByteArray bytes = inhaltVon(erste);
    // Bausteine comes first because tables go in name order. Its column line also lists the
    // columns in name order, "Bausteine" before "ID".
    EXPECT_TRUE(bytes.startsWith("<tbl>Bausteine</tbl>\r\n<col>Bausteine|ID</col>\r\n"));
    // The two counts together prove CR LF only: every LF has a CR before it, and (next line) every
    // CR has an LF after it. This holds even for memo values, which carry line breaks of their
    // own.
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
    EXPECT_EQ(bytes.count("\r"), bytes.count("\r\n"));
    // The last row's closing tag is followed directly by the end mark line. The test of cut
    // backups relies on exactly this ending.
    EXPECT_TRUE(bytes.endsWith("</dat>\r\n<end>Ende der Datensicherung</end>\r\n"));
    // The literal is split after "\xFC" because a hex escape swallows every following hex digit:
    // "\xFCdenscheidt" would read "de" into the escape. "\x80" is "€" in Windows-1252. Amounts use
    // a decimal comma and no grouping (1000 stays "1000"). "||" is a Null field.
    for (const char* teil : {"M\xFCller-L\xFC"
                             "denscheidt",
                             "12,50 \x80", "O'Brien", "|Wahr|", "|Falsch|", "|12,5|", "|0,01|", "|-3,75|", "|1000|",
                             "|45,99|", "28.02.2019", "06.05.2024 12:30:15", "|13:05:00|", "|07:45:00|", "\\par\r\n",
                             "<tbl>Stammdaten</tbl>", "<tbl>WP_Notiz</tbl>", "||"})
        EXPECT_TRUE(bytes.contains(teil)) << teil;

    // A fresh database somewhere else.
    const QString neu = root.file("neu");
    // Points gDBPfad at a new folder and creates an empty database at the path Datenbankdatei()
    // then gives. The restore and the ID check below work on that file.
    QDir().mkpath(neu);
    gDBPfad = neu;
    mdlDatenbank::Neue_Datenbank_Anlegen(mdlAllgemein::Datenbankdatei());
    // Cleared so the counts below cover the restore alone and not the backup above.
    boxen.clear();
    dialoge.clear();
    // wiederherstellen queues OK for the notice and Yes for the question. The complete file raises
    // no end-mark question.
    ASSERT_TRUE(wiederherstellen(erste));
    ASSERT_EQ(dialoge.size(), 1u);
    EXPECT_FALSE(dialoge[0].folder);
    EXPECT_EQ(dialoge[0].title, "Textdatei öffnen");
    EXPECT_EQ(dialoge[0].filter, "Textdateien (*.txt)");
    // The open-file dialog must not start in the program folder.
    EXPECT_NE(dialoge[0].initialFolder, mdlAllgemein::Programmordner());
    // After a restore the module keeps the chosen file's full path and bare name in these two
    // globals.
    EXPECT_EQ(mdlDatensicherung::gDateiPfad, erste);
    EXPECT_EQ(mdlDatensicherung::gDateiName, name);
    // Notice, question and confirmation; the question must name the chosen file.
    ASSERT_EQ(boxen.shown().size(), 3u);
    EXPECT_EQ(boxen.shown()[0].text, "Wählen Sie im nächsten Schritt die Sicherungsdatei aus!");
    EXPECT_EQ(boxen.shown()[1].style, 36);
    EXPECT_TRUE(boxen.shown()[1].text.contains(name));
    EXPECT_EQ(boxen.shown()[2].text, "Datenwiederherstellung wurde durchgeführt!");

    // The rows came back with their IDs.
    plat::Connection neueDb;
    neueDb.open(mdlAllgemein::Datenbankdatei());
    // beispielwert gives IDs 3 + i*7, so the eighth row (i = 7) has 52. Getting 52 back shows IDs
    // are restored as written, gaps included, not renumbered.
    const plat::Recordset ids = neueDb.query("SELECT ID FROM Stammdaten ORDER BY ID");
    ASSERT_EQ(ids.count(), 8);
    EXPECT_EQ(ids.at(7, 0).toLong(), 3 + 7 * 7);

    // The second backup goes into a different folder so it cannot overwrite the first. Only the
    // contents are compared, since the file names may differ.
    ordnerWahl = root.file("zweite");
    QDir().mkpath(ordnerWahl);
    const QString zweite = sichern();
    ASSERT_FALSE(zweite.isEmpty());
    EXPECT_EQ(inhaltVon(zweite), bytes);
}

// A hand-written file, as an older installation could leave it: tables not in name order, columns
// in its own order, no end mark, and a table with no rows.
TEST_F(SicherungsTest, AHandWrittenBackupOfAnOlderInstallationRestoresExactly) {
    // Pupils up to ID 40 existed once: their numbers are never given again.
    for (int i = 0; i < 40; ++i) db.insert("Stammdaten", {{"SCH_Name", "weg"}});
    db.execute("DELETE FROM Stammdaten");
    // Einstellungen does not appear in the file; its rows are compared after the restore to show
    // they were left alone.
    const auto einstellungen = db.query("SELECT * FROM Einstellungen ORDER BY rowid").m_rows;

    // The RTF holds a line ending in "</tbl>" and one starting with "<dat". Only whole-line
    // markers may count as structure, so the memo must come back character for character (see
    // st.at(0, 5)).
    const QString rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
        "\\viewkind4\\uc1\\pard\\lang1031\\f0\\fs17 Gr\\'fc\\'dfe an J\\'f6rg\\par\r\n"
        "Zeile endet wie eine Tabelle</tbl>\r\n"
        "<dat am Anfang ohne Klammer\\par\r\n"
        "}";
    // The Klassen row with ID 4 leaves Unterrichtsbeginn empty. Stammdaten mixes Wahr/Falsch, a
    // decimal-comma amount, a multi-line RTF memo and tag-like text. Liste_AG has a column line
    // but no rows.
    const QString text =
        "<tbl>Klassen</tbl>\r\n"
        "<col>ID|Klasse|Tag|Tag_Zahl|Unterrichtsbeginn|Unterrichtsende|Schulstufe|KlassenNR</col>\r\n"
        "<dat>4|1a|MO|0||12:15:00|1|a</dat>\r\n"
        "<dat>9|2b|DI|1|08:00:00|13:00:00|2|b</dat>\r\n"
        "<tbl>Stammdaten</tbl>\r\n"
        "<col>ID|SCH_Name|SCH_Vorname|aktiv|Beitrag_0|Anmerkung|Klasse|Neu|Schwimmer|SCH_Geb</col>\r\n"
        "<dat>17|Müller|Jürgen|Wahr|12,5|" +
        rtf +
        "|1a|Falsch|Wahr|03.04.2015</dat>\r\n"
        "<dat>18|O'Neil|Zoë|Falsch||Hinweis endet mit </col>|2b|Wahr||</dat>\r\n"
        "<tbl>Bausteine</tbl>\r\n"
        "<col>Bausteine|ID</col>\r\n"
        "<dat>Holz € 3,50|1</dat>\r\n"
        "<tbl>Liste_AG</tbl>\r\n"
        "<col>ID|AG</col>\r\n";
    // Named like a real backup, but its contents decide; the name plays no part in the checks.
    const QString datei = root.file("Backup-TZR-20190102-030405.txt");
    schreibeCp1252(datei, text);

    // It has no end mark: a further question names what it holds and what it lacks.
    ASSERT_TRUE(wiederherstellen(datei, plat::mb::Yes, plat::mb::Yes));
    ASSERT_EQ(boxen.shown().size(), 4u);
    const QString frage = boxen.shown()[2].text;
    // Each table the file names is listed with its row count in file order. A single row reads "1
    // Datensatz", and a table with a column line but no rows still counts, with 0.
    EXPECT_TRUE(
        frage.contains("Die Datei enthält die Tabellen: Klassen (2 Datensätze), Stammdaten (2 "
                       "Datensätze), Bausteine (1 Datensatz), Liste_AG (0 Datensätze)."))
        << frage.toStdString();
    // Tables of the database the file never names are listed as staying unchanged.
    EXPECT_TRUE(frage.contains("fehlen in der Datei und bleiben, wie sie sind: Einstellungen, GR1, GR2,"))
        << frage.toStdString();
    EXPECT_EQ(boxen.texts().back(), "Datenwiederherstellung wurde durchgeführt!");

    const plat::Recordset kl =
        db.query("SELECT ID, Klasse, Unterrichtsbeginn, Unterrichtsende, Tag_Zahl FROM Klassen ORDER BY ID");
    ASSERT_EQ(kl.count(), 2);
    EXPECT_EQ(kl.at(0, 0), Value::integer(4));
    // An empty field in a time column reads back as 00:00, not Null, as the helper's note on
    // Unterrichtsbeginn says.
    EXPECT_EQ(kl.at(0, 2), Value::time(QTime(0, 0)));  // an empty lesson begin reads 00:00
    EXPECT_EQ(kl.at(0, 3), Value::time(QTime(12, 15)));
    // "0" in Tag_Zahl is the number zero, not an empty field.
    EXPECT_EQ(kl.at(0, 4), Value::integer(0));
    EXPECT_EQ(kl.at(1, 2), Value::time(QTime(8, 0)));

    const plat::Recordset st = db.query(
        "SELECT ID, SCH_Name, SCH_Vorname, aktiv, Beitrag_0, Anmerkung, Neu, Schwimmer, SCH_Geb, GR1_MO FROM "
        "Stammdaten "
        "ORDER BY ID");
    ASSERT_EQ(st.count(), 2);
    EXPECT_EQ(st.at(0, 0), Value::integer(17));
    EXPECT_EQ(st.at(0, 1), Value::text("Müller"));
    EXPECT_EQ(st.at(0, 2), Value::text("Jürgen"));
    EXPECT_EQ(st.at(0, 3), Value::boolean(true));
    // Value::currency counts ten-thousandths: "12,5" becomes 12.5 × 10000 = 125000.
    EXPECT_EQ(st.at(0, 4), Value::currency(125000));
    EXPECT_EQ(st.at(0, 5), Value::text(rtf));
    EXPECT_EQ(st.at(0, 6), Value::boolean(false));
    // Schwimmer is a text column here, so "Wahr" stays the text "Wahr". Only Ja/Nein columns turn
    // it into a boolean, as aktiv does at index 3.
    EXPECT_EQ(st.at(0, 7), Value::text("Wahr"));  // a text column keeps the text
    // SCH_Geb is read as text, so the date stays in its written form "03.04.2015".
    EXPECT_EQ(st.at(0, 8), Value::text("03.04.2015"));
    // GR1_MO is missing from the column line, so the row gets the column's default, Null here.
    EXPECT_TRUE(st.at(0, 9).isNull());  // not in the file: its default
    EXPECT_EQ(st.at(1, 1), Value::text("O'Neil"));
    EXPECT_EQ(st.at(1, 2), Value::text("Zoë"));
    EXPECT_EQ(st.at(1, 3), Value::boolean(false));
    // An empty currency field becomes Null, not 0.
    EXPECT_TRUE(st.at(1, 4).isNull());
    // "</col>" at the end of a value inside a data line is plain text, not a marker.
    EXPECT_EQ(st.at(1, 5), Value::text("Hinweis endet mit </col>"));
    EXPECT_EQ(st.at(1, 6), Value::boolean(true));
    EXPECT_TRUE(st.at(1, 7).isNull());

    // The "€" written as a Windows-1252 byte comes back as the Unicode character.
    EXPECT_EQ(db.scalar("SELECT Bausteine FROM Bausteine WHERE ID = 1"), Value::text("Holz € 3,50"));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Liste_AG"), Value::integer(0));
    // A table the file does not name stays as it is.
    EXPECT_EQ(db.query("SELECT * FROM Einstellungen ORDER BY rowid").m_rows, einstellungen);

    // New rows get numbers beyond every number given before.
    EXPECT_EQ(db.insert("Stammdaten", {{"SCH_Name", "Neu"}}), 41);
    EXPECT_EQ(db.insert("Klassen", {{"Klasse", "3c"}}), 10);
}

// Each case is written with a proper end mark, so only its own fault can refuse it. It must be
// refused with a message that says where, and no table may change, not even one the file had
// already handled.
TEST_F(SicherungsTest, AFaultyFileChangesNothingAndSaysWhere) {
    alleTabellenFuellen(db, 3);
    const auto vorher = alleZeilen(db);
    const QString gut = "<tbl>Klassen</tbl>\r\n<col>ID|Klasse</col>\r\n<dat>1|1a</dat>\r\n";
    const QString pupils = "<tbl>Stammdaten</tbl>\r\n<col>ID|SCH_Name|Schulstufe|aktiv|Beitrag_0</col>\r\n";
    const struct {
        QString text;
        const char* erwartet;
    } faelle[] = {
        {gut + "<tbl>Schueler</tbl>\r\n<col>ID</col>\r\n",
         "Tabelle \"Schueler\", Zeile 4: Die Tabelle \"Schueler\" gibt es"},
        {gut + "<tbl>Plan%1</tbl>\r\n", "Tabelle \"Plan%1\", Zeile 4: Die Tabelle \"Plan%1\" gibt es"},
        {gut + "<tbl>sqlite_sequence</tbl>\r\n", "Zeile 4: Die Tabelle \"sqlite_sequence\" gibt es"},
        {gut + "<tbl>Stammdaten</tbl>\r\n<col>ID|Spitzname</col>\r\n",
         "Tabelle \"Stammdaten\", Zeile 5: Die Tabelle \"Stammdaten\" hat keine Spalte \"Spitzname\""},
        {gut + pupils + "<dat>1|Meier|1|Wahr|12,5</dat>\r\n<dat>2|Schulz|2|Wa", "Zeile 7: Die Datei endet mitten"},
        {gut + pupils + "<dat>1|Meier|eins|Wahr|12,5</dat>\r\n",
         "Zeile 6: Der Wert \"eins\" passt nicht in die Spalte \"Schulstufe\" (Zahl)"},
        {gut + pupils + "<dat>1|Meier|1|vielleicht|12,5</dat>\r\n",
         "Der Wert \"vielleicht\" passt nicht in die Spalte \"aktiv\" (Ja/Nein)"},
        {"<tbl>Klassen</tbl>\r\n<col>ID|Unterrichtsende</col>\r\n<dat>1|31.02.2024</dat>\r\n",
         "Tabelle \"Klassen\", Zeile 3: Der Wert \"31.02.2024\""},
        {gut + pupils + "<dat>1|Meier|1|Wahr|1|x</dat>\r\n", "Zeile 6: Der Datensatz hat 6 Werte"},
        // Numbers beyond their column's range: a Long holds 32 bits, the key too.
        {gut + pupils + "<dat>2|Meier|1|Wahr|1</dat>\r\n<dat>2147483648|Schulz|1|Wahr|1</dat>\r\n",
         "Tabelle \"Stammdaten\", Zeile 7: Der Wert \"2147483648\" passt nicht in die Spalte \"ID\" (Zahl): die Spalte "
         "nimmt nur ganze Zahlen von -2147483648 bis 2147483647 auf."},
        {gut + pupils + "<dat>1|Meier|3000000000|Wahr|1</dat>\r\n", "Zeile 6: Der Wert \"3000000000\" passt nicht"},
        {gut + pupils + "<dat>1|Meier|99999999999999999999|Wahr|1</dat>\r\n",
         "Der Wert \"99999999999999999999\" passt nicht in die Spalte \"Schulstufe\""},
        {gut + pupils + "<dat>1|Meier|-2147483649|Wahr|1</dat>\r\n", "Der Wert \"-2147483649\" passt nicht"},
        // Amounts beyond what a Currency column gives back exactly.
        {gut + pupils + "<dat>1|Meier|1|Wahr|100000000000</dat>\r\n",
         "Tabelle \"Stammdaten\", Zeile 6: Der Wert \"100000000000\" passt nicht in die Spalte \"Beitrag_0\" "
         "(Währung): die Spalte nimmt nur Beträge von -99999999999,9999 bis 99999999999,9999 auf."},
        {gut + pupils + "<dat>1|Meier|1|Wahr|1</dat>\r\n<dat>2|Schulz|1|Wahr|920000000000000,5</dat>\r\n",
         "Tabelle \"Stammdaten\", Zeile 7: Der Wert \"920000000000000,5\" passt nicht in die Spalte \"Beitrag_0\" "
         "(Währung): die Spalte nimmt nur Beträge von -99999999999,9999 bis 99999999999,9999 auf."},
        {gut + pupils + "<dat>1|Meier|1|Wahr|-99999999999,99995</dat>\r\n",
         "Zeile 6: Der Wert \"-99999999999,99995\" passt nicht in die Spalte \"Beitrag_0\" (Währung): die Spalte "
         "nimmt nur Beträge"},
        {gut + pupils + "<dat>1|Meier|1|Wahr|1000000000000000</dat>\r\n",
         "passt nicht in die Spalte \"Beitrag_0\" (Währung): die Spalte nimmt nur Beträge"},
        {gut + pupils + "<dat>1|Meier|1|Wahr|-922337203685477,58086</dat>\r\n",
         "Der Wert \"-922337203685477,58086\" passt nicht in die Spalte \"Beitrag_0\" (Währung): die Spalte "
         "nimmt nur Beträge"},
        {"<tbl>Klassen</tbl>\r\n<col>ID|Klasse|klasse</col>\r\n", "Zeile 2: Die Spalte \"Klasse\" steht zweimal"},
        // Two rows with one ID: Klassen has already been refilled when the second row fails.
        {gut + pupils + "<dat>5|Meier|1|Wahr|1</dat>\r\n<dat>5|Schulz|1|Wahr|1</dat>\r\n",
         "Tabelle \"Stammdaten\", Zeile 7 der Datei"},
        {"Liebe Kolleginnen,\r\nhier die Liste.\r\n", "Zeile 1: Die Zeile gehört zu keinem Datensatz"},
        {"", "enthält keine Tabelle"},
    };
    const QString datei = root.file("kaputt.txt");
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        // The end mark and CR LF are added so that every case counts as a complete file and
        // reaches the content checks.
        schreibeCp1252(datei, f.text + mdlSicherungsdatei::Endmarke() + "\r\n");
        boxen.clear();
        EXPECT_FALSE(wiederherstellen(datei));
        // Notice, question (answered Yes) and the refusal as the third box. The file's contents
        // are judged only after the user said Yes.
        ASSERT_EQ(boxen.shown().size(), 3u);
        const QString meldung = boxen.shown()[2].text;
        // "Plan%1" must appear literally in the message, so the table name must not be read as a
        // placeholder when the text is put together. The duplicate-ID case shows the failing line
        // of the file ("Zeile 7 der Datei") even though the database reports the fault.
        EXPECT_TRUE(meldung.contains(QString::fromUtf8(f.erwartet))) << meldung.toStdString();
        EXPECT_TRUE(meldung.contains("Es wurden keine Daten geändert.")) << meldung.toStdString();
        // The database engine's own text and statement are for the log only.
        EXPECT_FALSE(meldung.contains("Anweisung") || meldung.contains("UNIQUE")) << meldung.toStdString();
        EXPECT_EQ(alleZeilen(db), vorher);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);  // no wait cursor left behind
    }
}

// Whole numbers at the ends of a Long, and amounts: a fifth decimal rounds half to even as written, and
// every amount a Currency column holds exactly comes back, the ends of that bound included, also from the
// program's own backup of them.
TEST_F(SicherungsTest, NumbersAtTheEdgesOfTheirRangeAreRestored) {
    // A fifth decimal rounds half to even: "0,00015" becomes 0,0002 (1 is odd, so it rounds up)
    // and "0,00025" stays 0,0002 (2 is even). "-99999999999,99985" keeps ,9998, while
    // "-99999999999,99995" in the test above would round to 100000000000 and is refused. Dotted
    // grouping and exponent form are read as well.
    const struct {
        const char* text;
        const char* gespeichert;
    } betraege[] = {
        {"12345678,9012", "12345678,9012"},
        {"-0,0001", "-0,0001"},
        {"0,00015", "0,0002"},
        {"0,00025", "0,0002"},
        {"-0,00015", "-0,0002"},
        {"1,5E-4", "0,0002"},
        {"1.250,00", "1250"},
        {"99999999999,9999", "99999999999,9999"},
        {"99.999.999.999,9999", "99999999999,9999"},
        {"99999999999,99994999", "99999999999,9999"},
        {"-99999999999,9999", "-99999999999,9999"},
        {"-99999999999,99985", "-99999999999,9998"},
        {"98765432109,8765", "98765432109,8765"},
        {"-12345678901,2345", "-12345678901,2345"},
    };
    // The first row puts 2147483647 as the key and -2147483648 into Schulstufe, the two ends of a
    // Long. The second writes 2147483647 with grouping dots.
    QString text =
        "<tbl>Stammdaten</tbl>\r\n<col>ID|SCH_Name|Schulstufe|Beitrag_0</col>\r\n"
        "<dat>2147483647|Meier|-2147483648|</dat>\r\n"
        "<dat>1|Schulz|2.147.483.647|</dat>\r\n";
    // testenv::rows joins the fields with "|" and shows Null as "<null>". The rows are in ID
    // order, so ID 1 comes first, then IDs 10 to 23 from the amounts, then 2147483647.
    QStringList erwartet = {"1|2147483647|<null>"};
    for (size_t i = 0; i < std::size(betraege); ++i) {
        text += QStringLiteral("<dat>%1|Betrag|1|%2</dat>\r\n").arg(i + 10).arg(betraege[i].text);
        erwartet << QStringLiteral("%1|1|%2").arg(i + 10).arg(betraege[i].gespeichert);
    }
    erwartet << "2147483647|-2147483648|<null>";
    const QString datei = root.file("rand.txt");
    // No CR LF after the end mark: a file ending directly after the mark is also complete.
    schreibeCp1252(datei, text + mdlSicherungsdatei::Endmarke());
    ASSERT_TRUE(wiederherstellen(datei)) << boxen.texts().back().toStdString();
    const QString abfrage = "SELECT ID, Schulstufe, Beitrag_0 FROM Stammdaten ORDER BY ID";
    EXPECT_EQ(testenv::rows(db, abfrage).join(" / ").toStdString(), erwartet.join(" / ").toStdString());

    // Backing up the edge values and restoring them after zeroing Beitrag_0 must give the same
    // rows. The program's own writing of the bounds is thus read back within them.
    const QString sicherung = sichern();
    ASSERT_FALSE(sicherung.isEmpty());
    db.execute("UPDATE Stammdaten SET Beitrag_0 = 0");
    ASSERT_TRUE(wiederherstellen(sicherung)) << boxen.texts().back().toStdString();
    EXPECT_EQ(testenv::rows(db, abfrage).join(" / ").toStdString(), erwartet.join(" / ").toStdString());
}

// Fee texts of older data: one written the English way is an amount to the pupil window and the lists, so
// the backup writes it as that amount; a text that is no amount is written and restored as the text it is.
// Either way the backup warns of nothing and restores whole.
TEST_F(SicherungsTest, FeeTextsOfOlderDataAreWrittenAsTheAmountsTheyReadAsAndRestoreWhole) {
    // Beitrag_0 to Beitrag_2 hold texts, as older data may. "1,234.50" and "1.234,5" both read as
    // 1234.5 and are written as "1234,5"; "abc" is written as the text it is.
    const Value id = Value::integer(db.insert("Stammdaten", {{"SCH_Name", "Meier"}}));
    db.execute("UPDATE Stammdaten SET Beitrag_0 = ?, Beitrag_1 = ?, Beitrag_2 = ? WHERE ID = ?",
               {Value::text("1,234.50"), Value::text("abc"), Value::text("1.234,5"), id});

    const QString datei = sichern();
    ASSERT_FALSE(datei.isEmpty());
    // Two boxes mean no warning box came between the notice and the confirmation.
    ASSERT_EQ(boxen.shown().size(), 2u) << boxen.texts()[1].toStdString();  // no warning
    EXPECT_TRUE(boxen.shown()[1].text.endsWith("wurde erstellt."));
    EXPECT_TRUE(inhaltVon(datei).contains("|1234,5|abc|1234,5|")) << inhaltVon(datei).toStdString();

    db.execute("UPDATE Stammdaten SET Beitrag_0 = 0, Beitrag_1 = 0, Beitrag_2 = 0");
    boxen.clear();
    ASSERT_TRUE(wiederherstellen(datei)) << boxen.texts().back().toStdString();
    EXPECT_EQ(boxen.texts().back(), "Datenwiederherstellung wurde durchgeführt!");
    const plat::Recordset rs = db.query("SELECT Beitrag_0, Beitrag_1, Beitrag_2 FROM Stammdaten WHERE ID = ?", {id});
    ASSERT_EQ(rs.count(), 1);
    // 1234.5 × 10000 = 12345000 ten-thousandths. formatCurrency shows it German style with
    // grouping and two decimals.
    EXPECT_EQ(rs.at(0, 0), Value::currency(12345000));
    EXPECT_EQ(plat::formatCurrency(rs.at(0, 0).currencyTenThousandths()), "1.234,50");
    // A text that is no amount comes back as text even in a currency column.
    EXPECT_EQ(rs.at(0, 1), Value::text("abc"));
    EXPECT_EQ(rs.at(0, 2), Value::currency(12345000));
}

// An editor may save the backup as UTF-8, with or without a byte order mark. Both must restore the
// umlauts, "€" and the CR LF inside the Anmerkung value.
TEST_F(SicherungsTest, ABackupAnEditorSavedInUnicodeKeepsItsUmlauts) {
    // The table gets a row first, so the restore must replace existing data, not just fill an
    // empty table.
    alleTabellenFuellen(db, 1);
    const QString text =
        "<tbl>Stammdaten</tbl>\r\n<col>ID|SCH_Name|Ort|Anmerkung</col>\r\n"
        "<dat>5|Weiß|Düsseldorf|Zeile 1 mit €\r\nZeile 2: Ärger, Öl, Übung</dat>\r\n" +
        mdlSicherungsdatei::Endmarke();
    const QString datei = root.file("Backup-TZR-20260101-101010.txt");
    for (const QByteArray& bom : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
        SCOPED_TRACE(bom.isEmpty() ? "without byte order mark" : "with byte order mark");
        testenv::writeBytes(datei, bom + text.toUtf8());
        boxen.clear();
        ASSERT_TRUE(wiederherstellen(datei)) << boxen.texts().back().toStdString();
        EXPECT_EQ(testenv::rows(db, "SELECT ID, SCH_Name, Ort, Anmerkung FROM Stammdaten"),
                  QStringList{"5|Weiß|Düsseldorf|Zeile 1 mit €\r\nZeile 2: Ärger, Öl, Übung"});
    }
    // The program's own backup of it is Windows-1252 again.
    const QString sicherung = sichern();
    ASSERT_FALSE(sicherung.isEmpty());
    // The own backup writes "ß" as the single Windows-1252 byte 0xDF, not the two UTF-8 bytes.
    EXPECT_TRUE(inhaltVon(sicherung).contains("|Wei\xDF|"));
}

// A second connection holds an open write transaction on the same file while the restore runs. The
// restore must fail once, plainly, and leave the data as it was after the backup.
TEST_F(SicherungsTest, ARestoreWhileAnotherWorkstationWritesSaysSoOnceAndChangesNothing) {
    alleTabellenFuellen(db, 2);
    const QString datei = sichern();
    ASSERT_FALSE(datei.isEmpty());
    db.execute("UPDATE Stammdaten SET SCH_Name = 'nach der Sicherung'");
    const auto vorher = alleZeilen(db);

    {
        // The other connection and its unfinished transaction live only inside the block, while
        // the restore runs.
        plat::Connection andere;  // another workstation, in the middle of its own change
        andere.open(db.path());
        plat::Transaction schreibt(andere);
        andere.execute("UPDATE Klassen SET Klasse = 'x' WHERE ID = 3");
        boxen.clear();
        EXPECT_FALSE(wiederherstellen(datei));
    }
    ASSERT_EQ(boxen.shown().size(), 3u);
    const QString meldung = boxen.shown()[2].text;
    const QString besetzt = "Die Datenbank wird gerade von einem anderen Arbeitsplatz benutzt.";
    EXPECT_TRUE(meldung.startsWith("Die Datenwiederherstellung ist gescheitert.")) << meldung.toStdString();
    // The busy notice appears exactly once, even if more than one step ran into the lock.
    EXPECT_EQ(meldung.count(besetzt), 1) << meldung.toStdString();
    EXPECT_TRUE(meldung.contains("Es wurden keine Daten geändert.")) << meldung.toStdString();
    for (const char* technisch : {"database is locked", "Anweisung", "BEGIN", "Tabelle"})
        EXPECT_FALSE(meldung.contains(technisch)) << technisch << ": " << meldung.toStdString();
    // The engine's own words go to the error log, not into the box.
    EXPECT_TRUE(testenv::readBytes(mdlFehler::Fehlerprotokoll_Pfad()).contains("database is locked"));
    EXPECT_EQ(alleZeilen(db), vorher);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The backup file is sound, the disk is full: the message says so and names no line of the file,
// fehler.log holds the database's words, and every table stays as it was.
TEST_F(SicherungsTest, ARestoreOnAFullDiskSaysSoAndChangesNothing) {
    // Forty rows per table are backed up, then the database is cut to one row and VACUUMed so its
    // file shrinks. The restore must then grow the file, which the full disk refuses.
    alleTabellenFuellen(db, 40);
    const QString datei = sichern();
    ASSERT_FALSE(datei.isEmpty());
    alleTabellenFuellen(db, 1);
    db.execute("VACUUM");  // the file shrinks: the backup's rows no longer fit into it
    const auto vorher = alleZeilen(db);
    boxen.clear();
    {
        testenv::VollerDatentraeger voll;
        EXPECT_FALSE(wiederherstellen(datei));
    }
    ASSERT_EQ(boxen.shown().size(), 3u);
    const QString meldung = boxen.shown()[2].text;
    EXPECT_TRUE(
        meldung.startsWith("Die Datenwiederherstellung ist gescheitert.\r\n\r\nDie Sicherungsdatei selbst "
                           "ist in Ordnung.\r\n\r\nEs wurden keine Daten geändert.\n\nDer Datenträger, auf "
                           "dem die Datenbank liegt, ist voll. Bitte schaffen Sie dort Platz"))
        << meldung.toStdString();
    // "voll" once only: the disk notice is not repeated, and the file is not blamed.
    EXPECT_EQ(meldung.count("voll"), 1) << meldung.toStdString();
    // "full" is the engine's English wording, which must not leak; "Zeile" and "Tabelle \"" would
    // point at the backup file, which is sound.
    for (const char* falsch : {"Zeile", "Tabelle \"", "full", "Anweisung"})
        EXPECT_FALSE(meldung.contains(falsch)) << falsch << ": " << meldung.toStdString();
    EXPECT_EQ(boxen.shown()[2].style, plat::mb::Critical);
    const QByteArray log = testenv::readBytes(mdlFehler::Fehlerprotokoll_Pfad());
    EXPECT_TRUE(log.contains("database or disk is full")) << log.toStdString();
    EXPECT_EQ(alleZeilen(db), vorher);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The database file may not grow (the process's limit of file size, as a quota sets it): the write
// fails with an error of the disk, which is no fault of the backup file either.
TEST_F(SicherungsTest, ARestoreTheDatabaseRefusesToWriteSaysSoAndChangesNothing) {
    // Same setup as the full-disk case, but the limit is the process's maximum file size rather
    // than a full disk.
    alleTabellenFuellen(db, 40);
    const QString datei = sichern();
    ASSERT_FALSE(datei.isEmpty());
    alleTabellenFuellen(db, 1);
    db.execute("VACUUM");
    const auto vorher = alleZeilen(db);
    boxen.clear();
    {
        // The old limit is kept so it can be put back right after the restore, before any check.
        // That way no later write of the test is limited.
        rlimit vorherGrenze{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &vorherGrenze), 0);
        // By default a write past RLIMIT_FSIZE raises SIGXFSZ, which ends the process. Ignoring
        // the signal makes the write fail with an error the database can report instead.
        const auto signalVorher = std::signal(SIGXFSZ, SIG_IGN);
        rlimit grenze = vorherGrenze;
        // The limit is the database file's present size, so any growth during the restore fails.
        grenze.rlim_cur = static_cast<rlim_t>(QFileInfo(db.path()).size());
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &grenze), 0);
        const bool ok = wiederherstellen(datei);
        setrlimit(RLIMIT_FSIZE, &vorherGrenze);
        std::signal(SIGXFSZ, signalVorher);
        EXPECT_FALSE(ok);
    }
    ASSERT_EQ(boxen.shown().size(), 3u);
    const QString meldung = boxen.shown()[2].text;
    EXPECT_TRUE(
        meldung.startsWith("Die Datenwiederherstellung ist gescheitert.\r\n\r\nDie Datenbank hat das "
                           "Schreiben verweigert (ein Fehler des Datenträgers oder der Datenbankdatei). Die "
                           "Sicherungsdatei selbst ist in Ordnung.\r\n\r\nEs wurden keine Daten geändert."))
        << meldung.toStdString();
    EXPECT_FALSE(meldung.contains("Zeile")) << meldung.toStdString();
    // The failed write reaches the log as the engine's "disk I/O error", which must not appear in
    // the box.
    EXPECT_TRUE(testenv::readBytes(mdlFehler::Fehlerprotokoll_Pfad()).contains("disk I/O error"));
    EXPECT_EQ(alleZeilen(db), vorher);
}

// Copies of a real backup are damaged in many ways. Each must either be refused with nothing
// changed or restored as a whole; none may end the process.
TEST_F(SicherungsTest, DamagedCopiesOfARealBackupNeverCrashAndChangeNothingWhenRefused) {
    alleTabellenFuellen(db, 3);
    // A "|" in a value makes the backup use its encoded form; the test further down shows such a
    // file starting with "<enc>".
    db.execute("UPDATE Stammdaten SET SCH_Name = 'Mo|Di' WHERE ID = 3");  // an encoded file
    const QString datei = sichern();
    ASSERT_FALSE(datei.isEmpty());
    const QByteArray echt = inhaltVon(datei);
    db.execute("UPDATE Stammdaten SET SCH_Name = 'nach der Sicherung'");
    const auto vorher = alleZeilen(db);

    // Cut short, bytes overwritten, lines swapped or dropped, odd bytes put in.
    std::vector<QByteArray> kopien;
    // Cuts after 1 and 7 bytes, at a third, at half, and 9 bytes before the end, which falls
    // inside the end mark.
    for (const qsizetype laenge : {qsizetype(1), qsizetype(7), echt.size() / 3, echt.size() / 2, echt.size() - 9})
        kopien.push_back(echt.left(laenge));
    // Each marker or odd byte is put in at a quarter of the file, once per copy.
    for (const char* einschub : {"\r", "\n", "|", "<dat>", "</dat>", "<tbl>", "<col>x</col>", "&#", "\x81\xFF\0"}) {
        QByteArray k = echt;
        k.insert(echt.size() / 4, einschub);
        kopien.push_back(k);
    }
    // Splitting at LF keeps each CR at the end of its line, so joining with LF gives back the
    // original line ends for the lines left untouched.
    QList<QByteArray> zeilen = echt.split('\n');
    for (int i = 1; i < 6; ++i) {
        QList<QByteArray> z = zeilen;
        z.swapItemsAt(i, i + 3);
        kopien.push_back(z.join('\n'));
        z = zeilen;
        z.removeAt(i * 2);
        kopien.push_back(z.join('\n'));
    }
    for (const QByteArray& k : kopien) {
        testenv::writeBytes(datei, k);
        boxen.clear();
        // wiederherstellen is given no answer for the end-mark question, so that question gets its
        // default, No, and a cut copy counts as declined.
        if (!wiederherstellen(datei)) {
            // Refused, or a copy without its end mark for which the question got No.
            EXPECT_EQ(alleZeilen(db), vorher);
            const QString letzte = boxen.texts().back();
            EXPECT_TRUE(letzte.contains("Es wurden keine Daten geändert.") || letzte.contains("hat keine Endmarke"))
                << letzte.toStdString();
        } else {
            // A copy that still reads as a whole backup (rows swapped, a byte put into a value) restores what
            // it holds.
            EXPECT_EQ(boxen.texts().back(), "Datenwiederherstellung wurde durchgeführt!");
            // After a successful restore of a damaged copy, the real backup is restored and the
            // same update applied again. This brings the database back to vorher for the next
            // copy.
            db.execute("DELETE FROM Stammdaten");
            testenv::writeBytes(datei, echt);
            ASSERT_TRUE(wiederherstellen(datei));
            db.execute("UPDATE Stammdaten SET SCH_Name = 'nach der Sicherung'");
        }
    }
}

// Cancelling at each step changes nothing: no folder for the backup, no file for the restore, or
// No to the question.
TEST_F(SicherungsTest, CancelAndNoChangeNothing) {
    alleTabellenFuellen(db, 2);
    const auto vorher = alleZeilen(db);

    // An empty ordnerWahl makes the scripted folder picker return empty, which is a cancel.
    ordnerWahl.clear();
    EXPECT_TRUE(sichern().isEmpty());
    EXPECT_EQ(boxen.shown().size(), 1u);  // the notice only
    EXPECT_TRUE(dateien().isEmpty());

    ordnerWahl = ordner;
    const QString datei = sichern();
    ASSERT_FALSE(datei.isEmpty());
    db.execute("UPDATE Stammdaten SET SCH_Name = 'geändert'");
    const auto geaendert = alleZeilen(db);

    boxen.clear();
    // An empty dateiAntwort cancels the open dialog. Only OK for the notice is queued, and the
    // module is called directly because wiederherstellen would set dateiAntwort again.
    dateiAntwort.clear();
    boxen.answer(plat::mb::OK);
    EXPECT_FALSE(mdlDatensicherung::Daten_Wiederherstellen(nullptr));
    EXPECT_EQ(boxen.shown().size(), 1u);

    boxen.clear();
    EXPECT_FALSE(wiederherstellen(datei, plat::mb::No));
    // Notice and question only; after No no further box follows.
    EXPECT_EQ(boxen.shown().size(), 2u);
    EXPECT_EQ(alleZeilen(db), geaendert);

    // The full restore must bring back exactly the rows as they were before the SCH_Name change.
    EXPECT_TRUE(wiederherstellen(datei));
    EXPECT_EQ(alleZeilen(db), vorher);
}

// An existing file and a missing folder, each picked as the target folder. Both must fail with a
// message and leave no file or folder behind.
TEST_F(SicherungsTest, AFolderThatCannotBeWrittenGetsNoFile) {
    alleTabellenFuellen(db, 2);
    const QString keinOrdner = root.file("eine_datei.txt");
    testenv::writeBytes(keinOrdner, "x");
    for (const QString& wahl : {keinOrdner, root.file("fehlt")}) {
        // The listing is taken before each attempt, so the check after it also catches a folder
        // created for the missing path.
        const QStringList vorher = QDir(root.root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        boxen.clear();
        ordnerWahl = wahl;
        EXPECT_TRUE(sichern().isEmpty());
        ASSERT_EQ(boxen.shown().size(), 2u);
        EXPECT_EQ(boxen.shown()[1].style, plat::mb::Critical);
        EXPECT_TRUE(boxen.shown()[1].text.contains("geschrieben werden.")) << boxen.shown()[1].text.toStdString();
        EXPECT_TRUE(boxen.shown()[1].text.contains("Es wurde keine Sicherung erstellt."));
        EXPECT_TRUE(boxen.shown()[1].text.contains("\r\n" + QDir::toNativeSeparators(wahl) + "\r\n"))
            << "the folder stands on a line of its own";
        EXPECT_EQ(QDir(root.root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), vorher);
    }
    // The file picked as folder keeps its single byte; it was neither overwritten nor replaced.
    EXPECT_EQ(testenv::readBytes(keinOrdner), QByteArray("x"));
}

// Values that would not go back into their column must be listed in a warning, by table, ID and
// field, and still be written.
TEST_F(SicherungsTest, ValuesTheirColumnWouldNotTakeBackAreListedAndStillWritten) {
    const int id = static_cast<int>(db.insert("Stammdaten", {{"SCH_Name", "Meier|Schulz"}}));
    db.execute("UPDATE Stammdaten SET Schulstufe = ? WHERE ID = ?", {Value::text("zwei"), id});
    // 3000000000 is beyond the 32-bit range of a Long column, so the restore would refuse it.
    const int klasse =
        static_cast<int>(db.insert("Klassen", {{"Klasse", "1a"}, {"Tag_Zahl", Value::integer(3000000000LL)}}));
    db.insert("Bausteine", {{"Bausteine", "ohne Probleme"}});
    // An amount an older installation stored beyond what the column gives back exactly.
    db.execute("UPDATE Stammdaten SET Beitrag_0 = ? WHERE ID = ?", {Value::currency(5000000000000000000), id});

    const QString datei = sichern();
    ASSERT_FALSE(datei.isEmpty());
    // Notice, warning and confirmation. The warning comes before the file is reported as written.
    ASSERT_EQ(boxen.shown().size(), 3u);
    const plat::ShownBox& warnung = boxen.shown()[1];
    EXPECT_EQ(warnung.style, plat::mb::Exclamation);
    const QString wo = QStringLiteral("Tabelle Stammdaten, ID %1, Feld ").arg(id);
    for (const QString& zeile : {wo + "Schulstufe: passt nicht zum Feldtyp Zahl und würde nicht",
                                 QStringLiteral("Tabelle Klassen, ID %1, Feld Tag_Zahl: passt nicht zum Feldtyp Zahl "
                                                "(die Spalte nimmt nur ganze Zahlen von -2147483648 bis 2147483647 "
                                                "auf)")
                                     .arg(klasse),
                                 wo + "Beitrag_0: passt nicht zum Feldtyp Währung (die Spalte nimmt nur Beträge von "
                                      "-99999999999,9999 bis 99999999999,9999 auf) und würde nicht"})
        EXPECT_TRUE(warnung.text.contains(zeile)) << zeile.toStdString() << "\n" << warnung.text.toStdString();
    // A "|" travels encoded and needs no warning.
    EXPECT_FALSE(warnung.text.contains("SCH_Name")) << warnung.text.toStdString();
    // Bausteine holds only an ordinary text, so it must not appear in the warning.
    EXPECT_FALSE(warnung.text.contains("Bausteine"));
    EXPECT_TRUE(boxen.shown()[2].text.endsWith("wurde erstellt."));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Every value is written, none left out.
    EXPECT_TRUE(inhaltVon(datei).contains("|Meier&#124;Schulz|"));
    EXPECT_TRUE(inhaltVon(datei).contains("|zwei|"));
    EXPECT_TRUE(inhaltVon(datei).contains("|3000000000|"));
}

// Values the plain form could not carry: tag-like lines inside a memo, a lone CR, "|", characters
// outside Windows-1252, and literal "&#124;". With these the backup uses its encoded form, and
// everything must still come back and give the same bytes twice.
TEST_F(SicherungsTest, ValuesThePlainFormatCannotCarryComeBackAndTheSecondBackupHasTheSameBytes) {
    // Eight rows give IDs 3, 10, 17 and so on (3 + i*7). IDs 3 and 10 are the first two rows,
    // which the updates below change.
    alleTabellenFuellen(db, 8);
    const QString notiz =
        "{\\rtf1 oben\\par\r\n<dat>wie ein Datensatz\\par\r\nendet wie einer</dat>\r\n"
        "<tbl>x</tbl>\r\n}\rnur CR|und Strich";
    db.execute("UPDATE Stammdaten SET SCH_Name = ?, SCH_Vorname = ?, Anmerkung = ? WHERE ID = 3",
               {Value::text("Mo|Di"), Value::text("Łukasz 😀 Ŝ"), Value::text(notiz)});
    // Text that already looks like an encoding must come back as written, not decoded on restore.
    db.execute("UPDATE Stammdaten SET SCH_Name = ? WHERE ID = 10", {Value::text("&#124; und Ã¼ stehen so da")});
    db.execute("UPDATE Bausteine SET Bausteine = ? WHERE ID = 3", {Value::text("|")});
    db.execute("UPDATE WP_Notiz SET Notiz = ? WHERE ID = 3", {Value::text("Mo|Di|Mi\r\n")});
    // An empty text comes back as an empty field, Null.
    auto ohneLeereTexte = [](std::vector<std::vector<Value>> zeilen) {
        for (auto& z : zeilen)
            for (Value& v : z)
                if (v == Value::text(QString())) v = Value();
        return zeilen;
    };
    const auto vorher = ohneLeereTexte(alleZeilen(db));

    const QString erste = sichern();
    ASSERT_FALSE(erste.isEmpty());
    // None of these values is a wrong type for its column, so the backup warns of nothing even
    // though it has to encode.
    EXPECT_EQ(boxen.shown().size(), 2u);  // nothing to warn about
    const QByteArray bytes = inhaltVon(erste);
    // The file starts with "<enc>" rather than "<tbl>" when any value needs the encoded form.
    EXPECT_TRUE(bytes.startsWith("<enc>"));

    const QString neu = root.file("neu");
    QDir().mkpath(neu);
    gDBPfad = neu;
    mdlDatenbank::Neue_Datenbank_Anlegen(mdlAllgemein::Datenbankdatei());
    boxen.clear();
    ASSERT_TRUE(wiederherstellen(erste)) << boxen.texts().back().toStdString();
    plat::Connection neueDb;
    neueDb.open(mdlAllgemein::Datenbankdatei());
    // vorher has empty texts turned into Null, since an empty text comes back from the backup as
    // Null.
    EXPECT_TRUE(alleZeilen(neueDb) == vorher);
    // Checked on its own because it is the hardest case: RTF text with CR LF, a lone CR, tag-like
    // lines and a "|".
    EXPECT_EQ(neueDb.scalar("SELECT Anmerkung FROM Stammdaten WHERE ID = 3"), Value::text(notiz));

    ordnerWahl = root.file("zweite");
    QDir().mkpath(ordnerWahl);
    const QString zweite = sichern();
    ASSERT_FALSE(zweite.isEmpty());
    // The second backup of the restored data must write the same encoded bytes as the first.
    EXPECT_EQ(inhaltVon(zweite), bytes);
}

// Tables whose names start with "MSys" are left out. A name starting with "msys" in lower case is
// still listed, so the match depends on case.
TEST_F(SicherungsTest, TablesAndColumnsInNameOrderWithoutMSys) {
    plat::Catalog cat(db);
    cat.addTable("MSysObjekte", {{"Name", plat::coltype::Text}});
    cat.addTable("msysKlein", {{"b", plat::coltype::Text}, {"A", plat::coltype::Long}, {"Ä2", plat::coltype::Text}});
    const QStringList tabellen = mdlDatensicherung::Tabellen_Auflisten(db);
    EXPECT_FALSE(tabellen.contains("MSysObjekte"));
    // The sort ignores case: "msysKlein" comes right after "ME_LZ_AG_Notizen" because "e" sorts
    // before "s", whatever the case.
    EXPECT_EQ(tabellen.indexOf("msysKlein"), tabellen.indexOf("ME_LZ_AG_Notizen") + 1);
    EXPECT_EQ(tabellen.first(), "Bausteine");
    EXPECT_EQ(tabellen.last(), "WP_Notiz");
    QStringList spalten;
    for (const auto& s : mdlDatensicherung::Spalten_Auflisten(db, "msysKlein")) spalten << s.name;
    // Columns are sorted the same way: "A", then "Ä2", then "b", with "Ä" after "A" and before the
    // lower-case "b".
    EXPECT_EQ(spalten, QStringList({"A", "Ä2", "b"}));
}

}  // namespace

namespace {

using namespace sicherungstest;

// The same two actions through the main window's menu entries rather than by calling the module
// directly.
TEST_F(SicherungsTest, TheMainWindowsMenuEntriesBackUpAndRestore) {
    alleTabellenFuellen(db, 2);
    const auto vorher = alleZeilen(db);
    frmStart w;
    w.mnuDatensicherungTXTerstellen->trigger();
    // The one file in the backup folder is the one the menu entry wrote.
    ASSERT_EQ(dateien().size(), 1);
    EXPECT_TRUE(boxen.texts().back().endsWith("wurde erstellt."));

    db.execute("DELETE FROM Stammdaten");
    // The answers are queued by hand because the restore is started through the menu, not through
    // wiederherstellen.
    dateiAntwort = plat::joinPath(ordner, dateien().first());
    boxen.answer(plat::mb::OK);
    boxen.answer(plat::mb::Yes);
    w.mnuDatenTXTwiederherstellen->trigger();
    EXPECT_EQ(boxen.texts().back(), "Datenwiederherstellung wurde durchgeführt!");
    EXPECT_EQ(alleZeilen(db), vorher);
}

}  // namespace
