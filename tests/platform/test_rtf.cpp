// Rich text stored as RTF in the shape the database and backups hold.
#include "platform/rtf.h"

#include <gtest/gtest.h>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>

#include <vector>

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

// The header as stored texts carry it, in front of a body.
QString gespeichert(const char* body) {
    return q("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
             "\\viewkind4\\uc1\\pard\\f0\\fs17 ") +
           q(body) + q("\r\n}\r\n");
}

// What the program stores after its umlaut replacement: "\'e4" becomes "\ä" and so on.
QString storedForm(QString rtf) {
    const char* pairs[][2] = {{"'c4", "Ä"}, {"'e4", "ä"}, {"'dc", "Ü"}, {"'fc", "ü"},
                              {"'d6", "Ö"}, {"'f6", "ö"}, {"'df", "ß"}, {"'a7", "§"}};
    for (const auto& p : pairs) rtf.replace(q(p[0]), q(p[1]));
    return rtf;
}

struct Frag {
    int block;
    QString text;
    bool bold, italic, underline;
    bool operator==(const Frag&) const = default;
};

void PrintTo(const Frag& f, std::ostream* os) {
    *os << "{" << f.block << ", \"" << f.text.toStdString() << "\", b" << f.bold << " i" << f.italic << " u"
        << f.underline << "}";
}

std::vector<Frag> fragments(const QTextDocument& doc) {
    std::vector<Frag> out;
    int n = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next(), ++n) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const Frag frag{n, it.fragment().text(), f.fontWeight() > QFont::Medium, f.fontItalic(), f.fontUnderline()};
            // Neighbours that differ only in what we do not keep count as one run.
            if (!out.empty() && out.back().block == n && out.back().bold == frag.bold &&
                out.back().italic == frag.italic && out.back().underline == frag.underline)
                out.back().text += frag.text;
            else
                out.push_back(frag);
        }
    }
    return out;
}

}  // namespace

TEST(Rtf, ReaderTakesWhatTheBoxWrote) {
    struct Case {
        const char* body;
        const char* plain;
    };
    const Case cases[] = {
        {"Text \\'e4\\'f6\\par\r\nZweite\\par", "Text äö\nZweite"},
        {"Gr\\'fc\\'dfe\\par", "Grüße"},
        {"\\'C4\\'80\\'a7\\par", "Ä€§"},                // upper-case digits, euro, paragraph sign
        {"Gr\\ü\\ße \\Ä\\Ö\\Ü\\§\\par", "Grüße ÄÖÜ§"},  // the stored form
        {"Preis 5\\u8364?\\par", "Preis 5€"},
        {"\\u937?\\u-10179?\\u-8704?x\\par", "Ω\U0001F600x"},  // negative numbers, a surrogate pair
        {"{\\uc2\\u8364\\'80\\'80 a}b\\par", "€ ab"},          // two fallback characters skipped
        {"\\uc0\\u8364 x\\par", "€x"},
        {"a\\\\b\\{c\\}\\par", "a\\b{c}"},
        {"a\\tab b\\line c\\par", "a\tb\nc"},
        {"eins\r\nzwei\\par", "einszwei"},  // line ends of the RTF text are no text
        {"A\\par\r\n\\par", "A\n"},         // the last \par opens no paragraph
        {"A\\par\r\nB", "A\nB"},
        {"{\\*\\generator Riched20 10.0.19041;}{\\colortbl ;\\red255\\green0\\blue0;}\\cf1 rot\\cf0\\par", "rot"},
        {"{\\stylesheet{\\s0 Normal;}}{\\info{\\author Jemand}}Text\\par", "Text"},
        {"{\\pntext\\f0\\'B7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'B7}}Punkt\\par", "Punkt"},
        {"\\b fett\\b0  \\i kursiv\\i0\\par", "fett kursiv"},
        {"a\\~b\\-c\\_d\\par", "a\u00A0bc-d"},
        {"\\ldblquote x\\rdblquote\\emdash\\par", "\u201Cx\u201D\u2014"},
        {"\\par", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        const QString rtf = gespeichert(c.body);
        EXPECT_EQ(plat::rtfToPlainText(rtf), q(c.plain)) << c.body;
        QTextDocument doc;
        plat::rtfToDocument(rtf, &doc);
        // The document's plain text shows a no-break space as a blank.
        EXPECT_EQ(doc.toPlainText(), q(c.plain).replace(QChar(0x00A0), QLatin1Char(' '))) << c.body;
    }
}

TEST(Rtf, BrokenRtfGivesWhatItCanAndNoCrash) {
    struct Case {
        const char* rtf;
        const char* plain;
    };
    const Case cases[] = {
        {"{\\rtf1 {{{ abc", " abc"},
        {"{\\rtf1 x\\", "x"},
        {"{\\rtf1 a}}}} b", "a"},
        {"{\\rtf1 \\'z1y}", "'z1y"},
        {"{\\rtf1 \\'e", "'e"},
        {"{\\rtf1 \\u99999999999?ok}", "ok"},
        {"{\\rtf1 \\bin5 12345x}", "x"},
        {"{\\rtf1 \\fs-3 a\\par}", "a"},
        {"{\\rtf1\\colortbl ;\\red255;\\cf1 x", ""},  // a table outside a group of its own
    };
    for (const Case& c : cases) EXPECT_EQ(plat::rtfToPlainText(q(c.rtf)), q(c.plain)) << c.rtf;
}

TEST(Rtf, TextThatIsNoRtfIsPlainText) {
    EXPECT_EQ(plat::rtfToPlainText(q("Hallo {Welt} \\par")), q("Hallo {Welt} \\par"));
    EXPECT_EQ(plat::rtfToPlainText(q("a\r\nb\rc")), q("a\nb\nc"));
    EXPECT_EQ(plat::rtfToPlainText(QString()), QString());
    QTextDocument doc;
    plat::rtfToDocument(q("Zeile 1\r\nZeile 2"), &doc);
    EXPECT_EQ(doc.blockCount(), 2);
    EXPECT_EQ(doc.toPlainText(), q("Zeile 1\nZeile 2"));
    plat::rtfToDocument(q("  {\\rtf1 nach Leerraum}"), &doc);
    EXPECT_EQ(doc.toPlainText(), q("nach Leerraum"));
}

TEST(Rtf, WriterProducesTheStoredShape) {
    QTextDocument doc;
    doc.setPlainText(q("Grüße"));
    const QString rtf = plat::documentToRtf(&doc);
    EXPECT_EQ(rtf, q("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
                     "\\viewkind4\\uc1\\pard\\lang1031\\f0\\fs17 Gr\\'fc\\'dfe\\par\r\n}"));
    // The report writer cuts the text at the first font-size word plus six characters: that must be the
    // text itself.
    EXPECT_EQ(rtf.mid(rtf.indexOf(q("\\fs")) + 6, 8), q("Gr\\'fc\\'"));

    EXPECT_EQ(plat::documentToRtf(&doc, q("Courier New"), 20),
              q("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Courier New;}}\r\n"
                "\\viewkind4\\uc1\\pard\\lang1031\\f0\\fs20 Gr\\'fc\\'dfe\\par\r\n}"));
    EXPECT_EQ(plat::plainTextToRtf(q("Grüße")), rtf);
}

TEST(Rtf, WriterEscapesAndReadsBack) {
    struct Case {
        const char* text;
        const char* body;  // what stands between "\fs17 " and the closing part
    };
    const Case cases[] = {
        {"a\\b{c}", "a\\\\b\\{c\\}\\par"},
        {"€ 5,00 – „x“", "\\'80 5,00 \\'96 \\'84x\\'93\\par"},
        {"Ω\U0001F600", "\\u937?\\u-10179?\\u-8704?\\par"},
        {"Tab\there", "Tab\\tab here\\par"},
        {"Äpfel und Öl\r\nSüß", "\\'c4pfel und \\'d6l\\par\r\nS\\'fc\\'df\\par"},
        {"", "\\par"},
        {"eins\n\nzwei\n", "eins\\par\r\n\\par\r\nzwei\\par\r\n\\par"},
    };
    for (const Case& c : cases) {
        const QString rtf = plat::plainTextToRtf(q(c.text));
        const qsizetype start = rtf.indexOf(q("\\fs17 ")) + 6;
        EXPECT_EQ(rtf.mid(start, rtf.size() - start - 3), q(c.body)) << c.text;
        EXPECT_TRUE(rtf.endsWith(q("\r\n}"))) << c.text;
        QString expected = q(c.text);
        expected.replace(q("\r\n"), q("\n"));
        EXPECT_EQ(plat::rtfToPlainText(rtf), expected) << c.text;
        EXPECT_EQ(plat::rtfToPlainText(storedForm(rtf)), expected) << "stored form of " << c.text;
    }
}

TEST(Rtf, FormattingSurvivesTheRoundTrip) {
    QTextEdit edit;
    QTextCursor cur(edit.document());
    QTextCharFormat plain, bold, italic, underline, all;
    plain.setFontWeight(QFont::Normal);
    bold.setFontWeight(QFont::Bold);
    italic.setFontItalic(true);
    underline.setFontUnderline(true);
    all.setFontWeight(QFont::Bold);
    all.setFontItalic(true);
    all.setFontUnderline(true);
    cur.insertText(q("Fett"), bold);
    cur.insertText(q(" normal "), plain);
    cur.insertText(q("kursiv"), italic);
    cur.insertText(q(" "), plain);
    cur.insertText(q("unter"), underline);
    cur.insertBlock();
    cur.insertText(q("Alles Grüße"), all);
    cur.insertBlock();
    cur.insertBlock();
    QTextBlockFormat centered;
    centered.setAlignment(Qt::AlignHCenter);
    cur.setBlockFormat(centered);
    cur.insertText(q("Mitte {x}"), plain);
    cur.insertBlock();
    QTextBlockFormat left;
    left.setAlignment(Qt::AlignLeft);
    cur.setBlockFormat(left);
    cur.insertText(q("Ende"), plain);

    const QString rtf = plat::documentToRtf(edit.document());
    EXPECT_TRUE(rtf.contains(q("\\fs17 \\b Fett\\b0  normal \\i kursiv\\i0  \\ul unter\\par\r\n")))
        << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(q("\\b\\i Alles Gr\\'fc\\'dfe\\par\r\n"))) << rtf.toStdString();

    for (const QString& stored : {rtf, storedForm(rtf)}) {
        QTextEdit back;
        plat::rtfToDocument(stored, back.document());
        EXPECT_EQ(fragments(*back.document()), fragments(*edit.document())) << stored.toStdString();
        ASSERT_EQ(back.document()->blockCount(), 5);
        EXPECT_EQ(back.document()->findBlockByNumber(3).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                  Qt::AlignHCenter);
        EXPECT_EQ(back.document()->findBlockByNumber(4).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                  Qt::AlignLeft);
        // Read and written again, the text is the same RTF.
        EXPECT_EQ(plat::documentToRtf(back.document()), rtf);
    }
}

TEST(Rtf, ReaderAppliesFormattingOfTheBox) {
    const QString rtf = gespeichert(
        "\\b Fett\\b0  normal \\i kursiv\\i0  \\ul unter\\ulnone  \\uldb doppelt\\ul0\\par\r\n"
        "{\\b Gruppe} danach \\b\\i beides\\plain  nichts\\par");
    QTextDocument doc;
    plat::rtfToDocument(rtf, &doc);
    const std::vector<Frag> expected = {
        {0, q("Fett"), true, false, false},      {0, q(" normal "), false, false, false},
        {0, q("kursiv"), false, true, false},    {0, q(" "), false, false, false},
        {0, q("unter"), false, false, true},     {0, q(" "), false, false, false},
        {0, q("doppelt"), false, false, true},   {1, q("Gruppe"), true, false, false},
        {1, q(" danach "), false, false, false}, {1, q("beides"), true, true, false},
        {1, q(" nichts"), false, false, false},
    };
    EXPECT_EQ(fragments(doc), expected);
    // The size word of the box becomes the size of the text.
    EXPECT_DOUBLE_EQ(doc.begin().begin().fragment().charFormat().fontPointSize(), 8.5);
}

TEST(Rtf, ReadingReplacesTheDocument) {
    QTextDocument doc;
    doc.setPlainText(q("alt\nalt"));
    plat::rtfToDocument(plat::plainTextToRtf(q("neu")), &doc);
    EXPECT_EQ(doc.toPlainText(), q("neu"));
    plat::rtfToDocument(QString(), &doc);
    EXPECT_TRUE(doc.isEmpty());
    plat::rtfToDocument(q("x"), nullptr);  // no document: nothing happens
    EXPECT_EQ(plat::documentToRtf(nullptr), q("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 "
                                              "Arial;}}\r\n\\viewkind4\\uc1\\pard\\lang1031\\f0\\fs17 \\par\r\n}"));
}

TEST(Rtf, OtherSizesAreWrittenAndReadBack) {
    QTextDocument doc;
    QTextCursor cur(&doc);
    QTextCharFormat big;
    big.setFontPointSize(12);
    cur.insertText(q("klein "));
    cur.insertText(q("groß"), big);
    cur.insertText(q(" klein"), QTextCharFormat());
    const QString rtf = plat::documentToRtf(&doc);
    EXPECT_TRUE(rtf.contains(q("\\fs17 klein \\fs24 gro\\'df\\fs17  klein\\par"))) << rtf.toStdString();

    QTextDocument back;
    plat::rtfToDocument(rtf, &back);
    std::vector<double> sizes;
    for (auto it = back.begin().begin(); !it.atEnd(); ++it) sizes.push_back(it.fragment().charFormat().fontPointSize());
    EXPECT_EQ(sizes, (std::vector<double>{8.5, 12, 8.5}));
}

// A remark an older version stored with a colour table: read into the box and written again, each piece keeps
// its colour, highlight, boldness and size, and the colour table comes back in the stored shape.
TEST(Rtf, ColoursOfAnOlderTextSurviveTheRoundTrip) {
    const QString alt = q(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green128\\blue0;}\r\n"
        "\\viewkind4\\uc1\\pard\\cf1\\f0\\fs17 rot \\cf2\\b blau fett\\cf0\\b0  schwarz {\\cf3\\fs24 gr\\'fcn gro\\'df}"
        " \\highlight1 markiert\\highlight0  \\cf9 keine Farbe\\par\r\n"
        "\\cf2 zweite Zeile\\cf0\\par\r\n}\r\n");
    // Each piece of the text as "text|bold|size|colour|highlight" (a colour as #rrggbb, empty for none).
    auto stuecke = [](const QTextDocument& doc) {
        std::vector<std::string> out;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                auto farbe = [&f](QTextFormat::Property p) {
                    return f.hasProperty(p) ? f.brushProperty(p).color().name() : QString();
                };
                out.push_back(QStringList{it.fragment().text(), f.fontWeight() > QFont::Medium ? "b" : "",
                                          QString::number(f.fontPointSize()), farbe(QTextFormat::ForegroundBrush),
                                          farbe(QTextFormat::BackgroundBrush)}
                                  .join(QLatin1Char('|'))
                                  .toStdString());
            }
        return out;
    };
    const std::vector<std::string> erwartet = {
        "rot ||8.5|#ff0000|", "blau fett|b|8.5|#0000ff|", " schwarz ||8.5||",    "grün groß||12|#008000|",
        " ||8.5||",           "markiert||8.5||#ff0000",   " keine Farbe||8.5||", "zweite Zeile||8.5|#0000ff|",
    };
    QTextEdit box;
    plat::rtfToDocument(alt, box.document());
    EXPECT_EQ(stuecke(*box.document()), erwartet);

    const QString rtf = plat::documentToRtf(box.document());
    EXPECT_EQ(rtf, q("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
                     "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green128\\blue0;}\r\n"
                     "\\viewkind4\\uc1\\pard\\lang1031\\f0\\fs17 \\cf1 rot \\b\\cf2 blau fett\\b0\\cf0  schwarz "
                     "\\fs24\\cf3 gr\\'fcn gro\\'df\\fs17\\cf0  \\highlight1 markiert\\highlight0  keine Farbe\\par\r\n"
                     "\\cf2 zweite Zeile\\par\r\n}"));
    // Read again (also in the stored form with its umlauts), it is the same text and written the same.
    for (const QString& gespeichert : {rtf, storedForm(rtf)}) {
        QTextEdit wieder;
        plat::rtfToDocument(gespeichert, wieder.document());
        EXPECT_EQ(stuecke(*wieder.document()), erwartet);
        EXPECT_EQ(plat::documentToRtf(wieder.document()), rtf);
    }
    // The report shows the text, never a colour code.
    EXPECT_EQ(plat::rtfToHtml(rtf), q("rot <b>blau fett</b> schwarz grün groß markiert keine Farbe<br />\r\n"
                                      "zweite Zeile<br />\r\n"));
    // Without colours the text has no colour table.
    QTextDocument schlicht;
    plat::rtfToDocument(q("{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;}\\fs17 \\b fett\\par}"), &schlicht);
    EXPECT_FALSE(plat::documentToRtf(&schlicht).contains(q("colortbl")));
}

// A table whose closing brace was lost would hide every word behind it: the text is read all the same, with its
// colours, in the box and in a report, while a table whose braces close is read as written.
TEST(Rtf, ATableThatLostItsBraceHidesNoText) {
    struct Case {
        const char* name;
        const char* rtf;
        const char* plain;
        const char* colour;  // of the first piece of text; empty for none
    };
    const Case cases[] = {
        {"colour table, its own line",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\r\n"
         "{\\colortbl ;\\red255\\green0\\blue0;\r\n\\viewkind4\\uc1\\pard\\cf1\\f0\\fs17 Allergie: "
         "N\\'fcsse\\par\r\n}\r\n",
         "Allergie: Nüsse", "#ff0000"},
        {"colour table on the text's line",
         "{\\rtf1{\\colortbl ;\\red0\\green0\\blue255;\\cf1 blau\\cf0  schwarz\\par}", "blau schwarz", "#0000ff"},
        {"last entry without its ';'", "{\\rtf1{\\colortbl ;\\red255\\green0\\blue0\\pard\\cf1 rot\\par}", "rot",
         "#ff0000"},
        {"a letter after the entries", "{\\rtf1{\\colortbl ;\\red0\\green128\\blue0;Text\\par}", "Text", ""},
        {"font table",
         "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}\r\n\\viewkind4\\uc1\\pard\\f0\\fs17 Text\\par\r\n}",
         "Text", ""},
        {"text cut short",
         "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}\\pard\\cf1 abgeschnit", "abgeschnit",
         "#ff0000"},
        // theme colours, tints and shades belong to the table, also where the text is cut short
        {"theme colours",
         "{\\rtf1{\\colortbl;\\red0\\green0\\blue0;\\caccentone\\ctint255\\cshade191\\red54\\green95\\blue145;}"
         "\\cf2 x\\par}",
         "x", "#365f91"},
        {"theme colours, cut short",
         "{\\rtf1{\\colortbl;\\red0\\green0\\blue0;\\caccentone\\ctint255\\cshade191\\red54"
         "\\green95\\blue145;}\\cf2 x",
         "x", "#365f91"},
        // where the braces close, a table is what they enclose: nothing of it is text
        {"closed table", "{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;\\pard Tabelle}\\cf1 rot\\par}", "rot",
         "#ff0000"},
    };
    for (const Case& c : cases) {
        const QString rtf = q(c.rtf);
        EXPECT_EQ(plat::rtfToPlainText(rtf), q(c.plain)) << c.name;
        EXPECT_EQ(plat::rtfToHtml(rtf), q(c.plain) + q("<br />\r\n")) << c.name;
        QTextDocument doc;
        plat::rtfToDocument(rtf, &doc);
        EXPECT_EQ(doc.toPlainText(), q(c.plain)) << c.name;
        const QTextCharFormat f = doc.begin().begin().fragment().charFormat();
        EXPECT_EQ(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name() : QString(), q(c.colour))
            << c.name;
    }
}

TEST(Rtf, HtmlFragmentHoldsTheTextNeverACode) {
    struct Case {
        const char* rtf;
        const char* html;
    };
    const Case cases[] = {
        // the stored forms of the box: every paragraph ends with "<br />" and the box's line end
        {"{\\rtf1{\\fonttbl{\\f0 Arial;}}\\fs17 a\\par\r\nb\\par\r\n}", "a<br />\r\nb<br />\r\n"},
        {"{\\rtf1\\fs17 {\\b fett}{\\i kursiv}\\ul unter\\ulnone  x\\par}",
         "<b>fett</b><i>kursiv</i><u>unter</u> x<br />\r\n"},
        {"{\\rtf1\\fs17 \\b\\i beides\\par}", "<b><i>beides</i></b><br />\r\n"},
        {"{\\rtf1\\fs17 <a href=\"x\">&amp;\\par}", "&lt;a href=&quot;x&quot;&gt;&amp;amp;<br />\r\n"},
        {"{\\rtf1\\fs17 {\\*\\generator X;}\\qc\\cf1\\highlight2 Mitte\\par}", "Mitte<br />\r\n"},
        {"{\\rtf1\\fs17 \\par}", ""},  // an empty box
        {"", ""},
        {"kein \\RTF <x>", "kein \\RTF &lt;x&gt;<br />\r\n"},  // plain text stays as typed
    };
    for (const Case& c : cases) EXPECT_EQ(plat::rtfToHtml(q(c.rtf)), q(c.html)) << c.rtf;
}
