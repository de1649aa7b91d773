// Text files: Windows-1252 bytes, CR LF line ends, writes that leave nothing half-done.
#include "platform/textfile.h"
#include "support/testenv.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// Every one of the 256 bytes must decode to exactly one character and encode back to the same
// byte, so reading a file and writing it back changes nothing.
TEST(TextFile, Cp1252MapsEveryByteBothWays) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(char(b));
    const QString text = plat::fromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(plat::toCp1252(text), all);

    struct Case {
        unsigned char byte;
        char16_t ch;
    };
    // The cases mix bytes that decode to a character of another number, such as 0x80 to U+20AC,
    // with bytes such as 0x81 and 0x8D that decode to the code point of the same number; both
    // kinds must round-trip in either direction.
    const Case cases[] = {
        {0x41, u'A'},      {0x80, u'\u20AC'}, {0x81, u'\u0081'}, {0x8A, u'\u0160'}, {0x8D, u'\u008D'},
        {0x8F, u'\u008F'}, {0x90, u'\u0090'}, {0x93, u'\u201C'}, {0x9D, u'\u009D'}, {0x9F, u'\u0178'},
        {0xA7, u'\u00A7'}, {0xC4, u'\u00C4'}, {0xDF, u'\u00DF'}, {0xE4, u'\u00E4'}, {0xFF, u'\u00FF'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text.at(c.byte), QChar(c.ch)) << int(c.byte);
        // Encoding one character on its own checks toCp1252 apart from the full 256-byte string.
        EXPECT_EQ(plat::toCp1252(QString(QChar(c.ch))), QByteArray(1, char(c.byte))) << int(c.byte);
    }
}

TEST(TextFile, CharactersOutsideTheCodePageBecomeOneQuestionMark) {
    // U+0080 is a control character that Windows-1252 does not hold (its byte 0x80 is the euro sign).
    EXPECT_EQ(plat::toCp1252(QStringLiteral("a\u0080b\u03A9c")), QByteArray("a?b?c"));
    // A character beyond the basic plane is two UTF-16 units, and the expected "x?y" shows that
    // the pair becomes a single question mark, not two.
    EXPECT_EQ(plat::toCp1252(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y")) << "a surrogate pair";
}

TEST(TextFile, UmlautsAndEuroReadAndWriteBackByteForByte) {
    testenv::TempRoot root;
    // The bytes are in the code page, not UTF-8, and every line ends in CR LF, including the empty
    // line and the last one.
    const QByteArray dateiinhalt(
        "Gr\xFC\xDF"
        "e\r\n\xE4\r\n\xDF\r\n\x80 12,50\r\n\r\nEnde\r\n");
    const QString in = root.file(QStringLiteral("in.txt"));
    testenv::writeBytes(in, dateiinhalt);

    // The trailing CR LF ends the last line rather than opening an empty one, so six lines come
    // back and only the fifth is empty.
    const auto lines = plat::readLines(in);
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines, (QStringList{QStringLiteral("Grüße"), QStringLiteral("ä"), QStringLiteral("ß"),
                                   QStringLiteral("€ 12,50"), QString(), QStringLiteral("Ende")}));

    const QString out = root.file(QStringLiteral("out.txt"));
    ASSERT_TRUE(plat::writeLines(out, *lines));
    // A byte-exact copy needs both the code page mapping and a CR LF after every line, the last
    // one included.
    EXPECT_EQ(testenv::readBytes(out), dateiinhalt);
}

TEST(TextFile, ReadingAcceptsEveryLineEnd) {
    testenv::TempRoot root;
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    // Every case writes to the same path. A lone CR, a lone LF and CR LF each end one line, while
    // LF followed by CR counts as two ends. An empty file gives no lines, and a lone CR LF gives
    // one empty line.
    const Case cases[] = {
        {"a\r\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},  // LF then CR: two line ends
        {"\r\n", {""}},
        {"", {}},
    };
    const QString path = root.file(QStringLiteral("lines.txt"));
    for (const Case& c : cases) {
        testenv::writeBytes(path, c.bytes);
        const auto lines = plat::readLines(path);
        ASSERT_TRUE(lines.has_value());
        EXPECT_EQ(*lines, c.lines) << c.bytes.toStdString();
    }
    // A missing path and a folder both give no value rather than an empty list, which sets them
    // apart from an empty file.
    EXPECT_FALSE(plat::readLines(root.file(QStringLiteral("fehlt.txt"))).has_value());
    EXPECT_FALSE(plat::readLines(root.root()).has_value()) << "a folder is no file";
}

TEST(TextFile, WritingReplacesTheWholeFile) {
    testenv::TempRoot root;
    const QString path = root.file(QStringLiteral("datei.txt"));
    // The 1000 old bytes are longer than anything written afterwards, so any leftover bytes would
    // show in the comparisons.
    testenv::writeBytes(path, QByteArray(1000, 'x'));
    ASSERT_TRUE(plat::writeLines(path, {QStringLiteral("kurz")}));
    EXPECT_EQ(testenv::readBytes(path), QByteArray("kurz\r\n"));

    // writeText encodes the text as given, keeps its own CR LF and adds no line end after the last
    // character.
    ASSERT_TRUE(plat::writeText(path, QStringLiteral("Text mit Ä\r\nund €")));
    EXPECT_EQ(testenv::readBytes(path), QByteArray("Text mit \xC4\r\nund \x80"));

    // An empty list leaves a file of zero bytes, not the old contents.
    ASSERT_TRUE(plat::writeLines(path, {}));
    EXPECT_EQ(testenv::readBytes(path), QByteArray());
}

TEST(TextFile, FailedWriteReportsAndLeavesNothingBehind) {
    testenv::TempRoot root;
    // The folder "fehlt" does not exist and none of the three calls creates it, so each one
    // reports false.
    EXPECT_FALSE(plat::writeLines(root.file(QStringLiteral("fehlt/datei.txt")), {QStringLiteral("a")}));
    EXPECT_FALSE(plat::writeText(root.file(QStringLiteral("fehlt/datei.txt")), QStringLiteral("a")));
    EXPECT_FALSE(plat::appendLines(root.file(QStringLiteral("fehlt/datei.txt")), {QStringLiteral("a")}));

    // A folder stands where the file should go: the write fails and no temporary file stays.
    const QString folder = root.file(QStringLiteral("ordner"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Hidden entries are listed too, so a leftover temporary file would change the listing whether
    // it is hidden or not.
    const QStringList before = QDir(root.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    EXPECT_FALSE(plat::writeLines(folder, {QStringLiteral("a")}));
    EXPECT_EQ(QDir(root.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(TextFile, AppendCreatesThenExtends) {
    testenv::TempRoot root;
    const QString path = root.file(QStringLiteral("protokoll.txt"));
    ASSERT_TRUE(plat::appendLines(path, {QStringLiteral("erste Zeile")}));
    ASSERT_TRUE(plat::appendLines(path, {QStringLiteral("zweite"), QStringLiteral("dritte ü")}));
    // The first call creates the file and the second appends to it; every line ends in CR LF and
    // is encoded in the code page.
    EXPECT_EQ(testenv::readBytes(path), QByteArray("erste Zeile\r\nzweite\r\ndritte \xFC\r\n"));
}
