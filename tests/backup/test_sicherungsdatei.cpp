// The backup file's lines: classification, reading a file back into tables and rows, the faults a
// file can have, the checks of values that the format cannot carry, and the file name.
#include "backup/mdlSicherungsdatei.h"
#include "support/testenv.h"

#include <gtest/gtest.h>
#include <QDir>

namespace {

using namespace mdlSicherungsdatei;

TEST(Sicherungsdatei, LinesAreClassifiedByTheirFirstFiveAndLastSixCharacters) {
    const struct {
        const char* zeile;
        Zeilenart art;
    } faelle[] = {
        {"<tbl>Stammdaten</tbl>", Zeilenart::Tabelle},
        {"<tbl>ohne Ende", Zeilenart::Tabelle},
        {"<tbl>x</dat>", Zeilenart::Tabelle},  // the table test comes first
        {"<col>ID|SCH_Name</col>", Zeilenart::Spalten},
        {"<col>a</dat>", Zeilenart::Spalten},
        {"<dat>1|Müller</dat>", Zeilenart::Daten},
        {"<dat></dat>", Zeilenart::Daten},
        {"<dat>1|{\\rtf1", Zeilenart::DatenAnfang},
        {"\\par", Zeilenart::DatenFortsetzung},
        {"", Zeilenart::DatenFortsetzung},
        {"<DAT>1</DAT>", Zeilenart::DatenFortsetzung},  // case-sensitive
        {"}|Wahr</dat>", Zeilenart::DatenEnde},
        {"</dat>", Zeilenart::DatenEnde},
    };
    for (const auto& f : faelle) EXPECT_EQ(Zeilenart_Bestimmen(QString::fromUtf8(f.zeile)), f.art) << f.zeile;
}

TEST(Sicherungsdatei, RowsOverSeveralLinesAreJoinedWithCrLf) {
    const QStringList zeilen = {
        "<tbl>Stammdaten</tbl>",
        "<col>ID|Anmerkung|aktiv</col>",
        "<dat>1|erste Zeile",
        "",
        "Text mit <tbl> in der Mitte und </col>",
        "letzte Zeile|Wahr</dat>",
        "<dat>2||Falsch</dat>",
        "<tbl>Leer</tbl>",
        "<tbl>Einspaltig</tbl>",
        "<col>Bausteine</col>",
        "<dat>Holz</dat>",
        "<dat></dat>",
    };
    const Inhalt inhalt = Zerlegen(zeilen);
    ASSERT_TRUE(inhalt.ok()) << inhalt.fehler.toStdString();
    ASSERT_EQ(inhalt.tabellen.size(), 3u);

    const Tabellenblock& st = inhalt.tabellen[0];
    EXPECT_EQ(st.name, "Stammdaten");
    EXPECT_EQ(st.spalten, QStringList({"ID", "Anmerkung", "aktiv"}));
    ASSERT_EQ(st.datensaetze.size(), 2u);
    EXPECT_EQ(st.datensaetze[0].zeile, 3);
    EXPECT_EQ(st.datensaetze[0].werte,
              QStringList({"1", "erste Zeile\r\n\r\nText mit <tbl> in der Mitte und </col>\r\nletzte Zeile", "Wahr"}));
    EXPECT_EQ(st.datensaetze[1].werte, QStringList({"2", "", "Falsch"}));

    EXPECT_EQ(inhalt.tabellen[1].name, "Leer");
    EXPECT_EQ(inhalt.tabellen[1].spaltenZeile, 0);
    EXPECT_TRUE(inhalt.tabellen[1].datensaetze.empty());

    // A one-column table loses the column line's end tag too.
    const Tabellenblock& eins = inhalt.tabellen[2];
    EXPECT_EQ(eins.spalten, QStringList({"Bausteine"}));
    ASSERT_EQ(eins.datensaetze.size(), 2u);
    EXPECT_EQ(eins.datensaetze[0].werte, QStringList({"Holz"}));
    EXPECT_EQ(eins.datensaetze[1].werte, QStringList({""}));
}

TEST(Sicherungsdatei, FaultyFilesNameTheirFirstFaultyLine) {
    const QString kopf = "<tbl>Klassen</tbl>\n<col>ID|Klasse</col>\n";
    const struct {
        QString text;
        int zeile;
        const char* tabelle;
        const char* fehlerteil;
    } faelle[] = {
        {kopf + "<dat>1|1a</dat>\n<dat>2|1", 4, "Klassen", "unvollständig"},  // truncated last line
        {kopf + "<dat>1|1a\nweiter", 3, "Klassen", "unvollständig"},          // ends inside a row
        {kopf + "<dat>1|1a\n<dat>2|1b</dat>", 3, "Klassen", "endet nicht"},   // next row before the end
        {kopf + "<dat>1|1a|x</dat>", 3, "Klassen", "3 Werte"},                // a "|" in a value
        {kopf + "<dat>1</dat>", 3, "Klassen", "1 Werte"},
        {"<tbl>Klassen</tbl>\n<dat>1|1a</dat>", 2, "Klassen", "keine Spaltenzeile"},
        {"<dat>1|1a</dat>", 1, "", "keine Tabellenzeile"},
        {"<col>ID</col>", 1, "", "keine Tabellenzeile"},
        {kopf + "<col>ID</col>", 3, "Klassen", "zweite Spaltenzeile"},
        {"<tbl>Klassen</tbl>\n<col>ID|Klasse", 2, "Klassen", "unvollständig"},
        {"<tbl>Klassen</tbl>\n<col>ID||Klasse</col>", 2, "Klassen", "leeren Spaltennamen"},
        {"<tbl>Klas", 1, "", "unvollständig"},
        {"<tbl></tbl>", 1, "", "unvollständig"},
        {kopf + "<tbl>klassen</tbl>", 3, "klassen", "zweites Mal"},
        {kopf + "irgendein Text", 3, "Klassen", "keinem Datensatz"},
        {kopf + "Ende</dat>", 3, "Klassen", "keinem Datensatz"},
    };
    for (const auto& f : faelle) {
        const Inhalt inhalt = Zerlegen(f.text.split('\n'));
        SCOPED_TRACE(f.text.toStdString());
        ASSERT_FALSE(inhalt.ok());
        EXPECT_EQ(inhalt.fehlerZeile, f.zeile);
        EXPECT_EQ(inhalt.fehlerTabelle, QString::fromUtf8(f.tabelle));
        EXPECT_TRUE(inhalt.fehler.contains(QString::fromUtf8(f.fehlerteil))) << inhalt.fehler.toStdString();
    }
}

TEST(Sicherungsdatei, EmptyLinesOutsideRowsAndTextWithoutTagsReadAsNoTable) {
    EXPECT_TRUE(Zerlegen({}).tabellen.empty());
    const Inhalt leer = Zerlegen({"", ""});
    EXPECT_TRUE(leer.ok());
    EXPECT_TRUE(leer.tabellen.empty());
}

TEST(Sicherungsdatei, ValuesTheFormatCannotCarryAreNamed) {
    const struct {
        QString wert;
        const char* grund;  // empty: carried unchanged
    } faelle[] = {
        {"Müller-Lüdenscheidt, 12,50 €, O'Brien", ""},
        {"{\\rtf1\\ansi\r\n\\par\r\n}", ""},
        {"Zeile\nmit LF allein", ""},      // a lone LF is no line end when reading
        {"<tbl>am Anfang des Werts", ""},  // the first line follows "<dat>" or "|"
        {"endet mit </dat> nicht am Zeilenende", ""},
        {"a|b", "Trennzeichen"},
        {"erste\r\n<dat>zweite", "Markierung"},
        {"erste\r\n<col>x", "Markierung"},
        {"erste\r\n<tbl>x", "Markierung"},
        {"erste</dat>\r\nzweite", "Markierung"},
        {"a\rb", "CR allein"},
        {QString::fromUtf8("Łukasz"), "Zeichen"},
        {QString::fromUtf8("Gruß 😀"), "Zeichen"},
    };
    for (const auto& f : faelle) {
        const QString grund = Wert_Pruefen(f.wert);
        if (*f.grund == 0)
            EXPECT_TRUE(grund.isEmpty()) << f.wert.toStdString() << ": " << grund.toStdString();
        else
            EXPECT_TRUE(grund.contains(QString::fromUtf8(f.grund)))
                << f.wert.toStdString() << ": " << grund.toStdString();
    }
}

TEST(Sicherungsdatei, NameAndFileBytes) {
    EXPECT_EQ(Dateiname(QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9))), "Backup-TZR-20260307-140509.txt");
    EXPECT_EQ(Dateiname(QDateTime(QDate(2026, 12, 31), QTime(0, 0, 0))), "Backup-TZR-20261231-000000.txt");

    testenv::TempRoot root;
    const QString pfad = root.file("b.txt");
    ASSERT_TRUE(Schreiben(
        pfad, {Tabellenzeile("T"), Spaltenzeile({"ID", "Text"}), Datenzeile({"1", "ä€\r\nx"}), Datenzeile({"", ""})}));
    EXPECT_EQ(testenv::readBytes(pfad),
              QByteArray("<tbl>T</tbl>\r\n<col>ID|Text</col>\r\n<dat>1|\xE4\x80\r\nx</dat>\r\n"
                         "<dat>|</dat>\r\n"));
    const auto zeilen = Zeilen_Lesen(pfad);
    ASSERT_TRUE(zeilen.has_value());
    EXPECT_EQ(zeilen->size(), 5);
    EXPECT_EQ(zeilen->at(2), QString::fromUtf8("<dat>1|ä€"));

    // A second backup within the same second replaces the first.
    ASSERT_TRUE(Schreiben(pfad, {"neu"}));
    EXPECT_EQ(testenv::readBytes(pfad), QByteArray("neu\r\n"));
    EXPECT_EQ(QDir(root.root()).entryList(QDir::Files | QDir::Hidden), QStringList{"b.txt"});

    // A lone CR ends a line; a lone LF does not.
    testenv::writeBytes(pfad, QByteArray("a\rb\nc\r\nd"));
    EXPECT_EQ(*Zeilen_Lesen(pfad), QStringList({"a", "b\nc", "d"}));

    // A folder that does not exist: no file, no temporary file.
    EXPECT_FALSE(Schreiben(root.file("fehlt/b.txt"), {"x"}));
    EXPECT_FALSE(Zeilen_Lesen(root.file("fehlt/b.txt")).has_value());
}

}  // namespace
