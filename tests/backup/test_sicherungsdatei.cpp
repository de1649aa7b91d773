// The backup file's lines: classification, reading a file back into tables and rows, the faults a
// file can have, the checks of values that the format cannot carry, and the file name.
#include "backup/mdlSicherungsdatei.h"
#include "platform/textfile.h"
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
    // Readers that know neither line take them for a further line of a row and never write them.
    EXPECT_EQ(Zeilenart_Bestimmen(Kodierungszeile()), Zeilenart::DatenFortsetzung);
    EXPECT_EQ(Zeilenart_Bestimmen(Endmarke()), Zeilenart::DatenFortsetzung);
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

// The end mark says the file is whole only as its last line; inside a row a line that reads so is text.
TEST(Sicherungsdatei, TheEndMarkCountsOnlyAsTheFilesLastLine) {
    const QString m = Endmarke();
    const QStringList kopf = {"<tbl>Klassen</tbl>", "<col>ID|Klasse</col>"};
    const QStringList zeile = {"<dat>1|1a</dat>"};
    const QStringList mehrzeilig = {"<dat>2|erste", "zweite</dat>"};
    const struct {
        const char* was;
        QStringList zeilen;
        bool endmarke;
        int fehlerZeile;  // 0: no fault
        const char* fehlerteil;
    } faelle[] = {
        {"after a whole row", kopf + zeile + QStringList{m}, true, 0, ""},
        {"after a row over two lines", kopf + mehrzeilig + QStringList{m}, true, 0, ""},
        {"after a column line", kopf + QStringList{m}, true, 0, ""},
        {"after a table line", QStringList{"<tbl>Leer</tbl>", m}, true, 0, ""},
        {"empty lines after it", kopf + zeile + QStringList{m, "", ""}, true, 0, ""},
        {"in an encoded file", QStringList{Kodierungszeile()} + kopf + zeile + QStringList{m}, true, 0, ""},
        {"none: cut after a row", kopf + zeile, false, 0, ""},
        {"inside a row", kopf + QStringList{"<dat>2|erste", m, "zweite</dat>"}, false, 0, ""},
        {"before a row", kopf + QStringList{m} + zeile, false, 4, "nach ihrer Endmarke in Zeile 3"},
        {"before a table", kopf + QStringList{m, "", "<tbl>Bausteine</tbl>"}, false, 5, "nach ihrer Endmarke"},
        {"twice", kopf + zeile + QStringList{m, m}, false, 5, "nach ihrer Endmarke"},
        {"cut inside it", kopf + zeile + QStringList{m.left(12)}, false, 4, "Endmarke ist unvollständig"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        const Inhalt inhalt = Zerlegen(f.zeilen);
        EXPECT_EQ(inhalt.fehlerZeile, f.fehlerZeile) << inhalt.fehler.toStdString();
        EXPECT_TRUE(inhalt.fehler.contains(QString::fromUtf8(f.fehlerteil))) << inhalt.fehler.toStdString();
        EXPECT_EQ(inhalt.endmarke, f.endmarke);
    }
    const Inhalt innen = Zerlegen(kopf + QStringList{"<dat>2|erste", m, "zweite</dat>"});
    ASSERT_EQ(innen.tabellen[0].datensaetze.size(), 1u);
    EXPECT_EQ(innen.tabellen[0].datensaetze[0].werte.at(1), "erste\r\n" + m + "\r\nzweite");
}

TEST(Sicherungsdatei, EmptyLinesOutsideRowsAndTextWithoutTagsReadAsNoTable) {
    EXPECT_TRUE(Zerlegen({}).tabellen.empty());
    const Inhalt leer = Zerlegen({"", ""});
    EXPECT_TRUE(leer.ok());
    EXPECT_TRUE(leer.tabellen.empty());
}

// Writes one table with the values through Zeilen_Bilden and Schreiben and reads the file back.
Inhalt hinUndZurueck(const QString& pfad, const QStringList& werte, QByteArray* bytes = nullptr) {
    Tabellenblock t{"T", 0, 0, {"ID", "Text"}, {}};
    for (qsizetype i = 0; i < werte.size(); ++i) t.datensaetze.push_back({0, {QString::number(i), werte.at(i)}});
    EXPECT_TRUE(Schreiben(pfad, Zeilen_Bilden({t})));
    if (bytes) *bytes = testenv::readBytes(pfad);
    const auto zeilen = Zeilen_Lesen(pfad);
    EXPECT_TRUE(zeilen.has_value());
    return zeilen ? Zerlegen(*zeilen) : Inhalt{};
}

TEST(Sicherungsdatei, EveryValueComesBackExactlyAndPlainValuesKeepTheOldLines) {
    testenv::TempRoot root;
    const QString pfad = root.file("b.txt");
    const struct {
        QString wert;
        bool kodiert;  // the plain format cannot carry it
    } faelle[] = {
        {"Müller-Lüdenscheidt, 12,50 €, O'Brien", false},
        {"{\\rtf1\\ansi\r\n\\par\r\n}", false},
        {"Zeile\nmit LF allein", false},      // a lone LF is no line end when reading
        {"<tbl>am Anfang des Werts", false},  // the first line follows "<dat>" or "|"
        {"endet mit </dat> nicht am Zeilenende", false},
        {"&#124; steht so im Text, & und # auch", false},
        {"", false},
        {"Mo|Di", true},
        {"|", true},
        {"erste\r\n<dat>zweite", true},
        {"erste\r\n<col>x\r\n<tbl>y", true},
        {"erste</dat>\r\nzweite", true},
        {"</dat>\r\n</dat>", true},
        {"a\rb\r", true},
        {"\r\r\n", true},
        {"Łukasz", true},
        {"Gruß 😀 und &#128512;", true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wert.toStdString());
        EXPECT_EQ(Kodierung_Noetig(f.wert), f.kodiert);
        const QString k = Wert_Kodieren(f.wert);
        EXPECT_FALSE(Kodierung_Noetig(k)) << k.toStdString();
        EXPECT_EQ(Wert_Dekodieren(k), f.wert);

        // Alone in a file: the file says it is encoded only when the value needs it.
        QByteArray bytes;
        const Inhalt inhalt = hinUndZurueck(pfad, {f.wert}, &bytes);
        ASSERT_TRUE(inhalt.ok()) << inhalt.fehler.toStdString();
        ASSERT_EQ(inhalt.tabellen.size(), 1u);
        ASSERT_EQ(inhalt.tabellen[0].datensaetze.size(), 1u);
        EXPECT_EQ(inhalt.tabellen[0].datensaetze[0].werte, QStringList({"0", f.wert}));
        EXPECT_EQ(bytes.startsWith("<enc>"), f.kodiert);
        EXPECT_TRUE(bytes.endsWith("</dat>\r\n<end>Ende der Datensicherung</end>\r\n"));
        EXPECT_TRUE(inhalt.endmarke);
        if (!f.kodiert) {
            EXPECT_EQ(bytes, "<tbl>T</tbl>\r\n<col>ID|Text</col>\r\n" +
                                 plat::toCp1252("<dat>0|" + f.wert + "</dat>\r\n" + Endmarke() + "\r\n"));
        }
    }

    // All in one file: the plain values come back as well, "&#124;" as it was written.
    QStringList alle;
    for (const auto& f : faelle) alle << f.wert;
    QByteArray bytes;
    const Inhalt inhalt = hinUndZurueck(pfad, alle, &bytes);
    ASSERT_TRUE(inhalt.ok()) << inhalt.fehler.toStdString();
    ASSERT_EQ(inhalt.tabellen[0].datensaetze.size(), static_cast<size_t>(alle.size()));
    for (qsizetype i = 0; i < alle.size(); ++i)
        EXPECT_EQ(inhalt.tabellen[0].datensaetze[static_cast<size_t>(i)].werte.at(1), alle.at(i));
    EXPECT_TRUE(bytes.startsWith(plat::toCp1252(Kodierungszeile() + "\r\n<tbl>T</tbl>\r\n")));
    EXPECT_TRUE(bytes.contains("<dat>7|Mo&#124;Di</dat>\r\n"));
    EXPECT_TRUE(bytes.contains("<dat>0|M\xFCller-L\xFC"));  // a plain value stays as it was
}

TEST(Sicherungsdatei, FilesWithoutTheFirstLineReadAsOlderInstallationsWroteThem) {
    // References are text there, and the encoding line counts only as the file's first line.
    const QStringList alt = {"<tbl>T</tbl>", "<col>ID|Text</col>", "<dat>1|&#124;&#38;#</dat>"};
    const Inhalt inhalt = Zerlegen(alt);
    ASSERT_TRUE(inhalt.ok());
    EXPECT_EQ(inhalt.tabellen[0].datensaetze[0].werte, QStringList({"1", "&#124;&#38;#"}));

    const Inhalt mitte = Zerlegen({alt[0], Kodierungszeile(), alt[1]});
    EXPECT_FALSE(mitte.ok());
    EXPECT_EQ(mitte.fehlerZeile, 2);

    // With it, line numbers still count from the file's first line; a malformed reference stays text.
    const Inhalt neu = Zerlegen(
        {Kodierungszeile(), alt[0], alt[1], "<dat>1|&#124;&#x7C;&#;&#1114112;&#55296;&#12</dat>", "<dat>2</dat>"});
    ASSERT_FALSE(neu.ok());
    EXPECT_EQ(neu.fehlerZeile, 5);
    EXPECT_EQ(neu.tabellen[0].datensaetze[0].werte, QStringList({"1", "|&#x7C;&#;&#1114112;&#55296;&#12"}));
}

TEST(Sicherungsdatei, UnicodeFilesAreReadAsUnicode) {
    testenv::TempRoot root;
    const QString pfad = root.file("b.txt");
    const QByteArray utf8 = QString("<tbl>T</tbl>\r\n<col>A</col>\r\n<dat>Weiß, Düsseldorf, 12 €</dat>\r\n").toUtf8();
    for (const QByteArray& bytes : {utf8, "\xEF\xBB\xBF" + utf8, plat::toCp1252(QString::fromUtf8(utf8))}) {
        testenv::writeBytes(pfad, bytes);
        const auto zeilen = Zeilen_Lesen(pfad);
        ASSERT_TRUE(zeilen.has_value());
        EXPECT_EQ(zeilen->value(2), "<dat>Weiß, Düsseldorf, 12 €</dat>");
        EXPECT_EQ(zeilen->value(0), "<tbl>T</tbl>");
    }
    // Windows-1252 text whose bytes are valid UTF-8 as well gets the encoding line, so it reads back
    // as written; saved again by an editor in UTF-8, it still reads so.
    QByteArray bytes;
    const Inhalt inhalt = hinUndZurueck(pfad, {"Ã¼ber"}, &bytes);
    EXPECT_TRUE(bytes.startsWith("<enc>"));
    ASSERT_TRUE(inhalt.ok());
    EXPECT_EQ(inhalt.tabellen[0].datensaetze[0].werte.at(1), "Ã¼ber");
    testenv::writeBytes(pfad, plat::fromCp1252(bytes).toUtf8());
    const Inhalt editor = Zerlegen(*Zeilen_Lesen(pfad));
    ASSERT_TRUE(editor.ok());
    EXPECT_EQ(editor.tabellen[0].datensaetze[0].werte.at(1), "Ã¼ber");
}

// A backup whose line ends another program turned into LF reads back as written; a value's own line
// breaks come back as CR LF. A file with CR LF keeps a lone LF inside its line.
TEST(Sicherungsdatei, ABackupWithItsLineEndsTurnedIntoLfReadsAsWritten) {
    testenv::TempRoot root;
    const QString pfad = root.file("b.txt");
    struct Fall {
        const char* was;
        QStringList werte;
    };
    const Fall faelle[] = {
        {"plain", {"Müller", "Zeile 1\r\nZeile 2\r\n", ""}},
        {"encoded", {"a|b", "Zeile 1\r\n<dat>Zeile 2", "ł"}},
    };
    for (const Fall& f : faelle) {
        QByteArray bytes;
        const Inhalt crlf = hinUndZurueck(pfad, f.werte, &bytes);
        ASSERT_TRUE(crlf.ok()) << f.was;
        testenv::writeBytes(pfad, QByteArray(bytes).replace("\r\n", "\n"));
        const auto zeilen = Zeilen_Lesen(pfad);
        ASSERT_TRUE(zeilen.has_value());
        const Inhalt lf = Zerlegen(*zeilen);
        ASSERT_TRUE(lf.ok()) << f.was << ": " << lf.fehlerZeile << " " << lf.fehler.toStdString();
        ASSERT_EQ(lf.tabellen.size(), 1u) << f.was;
        ASSERT_EQ(lf.tabellen[0].datensaetze.size(), crlf.tabellen[0].datensaetze.size()) << f.was;
        for (size_t i = 0; i < lf.tabellen[0].datensaetze.size(); ++i)
            EXPECT_EQ(lf.tabellen[0].datensaetze[i].werte, crlf.tabellen[0].datensaetze[i].werte) << f.was;
    }
    testenv::writeBytes(pfad, QByteArray("<tbl>T</tbl>\r\n<col>A</col>\r\n<dat>x\ny</dat>\r\n"));
    EXPECT_EQ(*Zeilen_Lesen(pfad), QStringList({"<tbl>T</tbl>", "<col>A</col>", "<dat>x\ny</dat>"}));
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
