// Report text helpers: rich text as HTML, day headers, weekday names, escaping and image tags.
#include "support/berichtstest.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest/QTest>

#include <QUrl>
#include "platform/rtf.h"
#include "platform/valuetext.h"

#include <cstdint>
#include <limits>

using namespace mdlAnzeigeWEB_Browser;

namespace {
using Berichtstexte = berichtstest::BerichtTest;
}

// RTF_zu_HTML must turn box content back into its text. A tab becomes a pre-formatted span with
// &#9;, a paragraph end becomes "<br />" plus CR LF, and a line break becomes "<br />" alone. HTML
// specials are escaped, and backslash words typed as text stay literal. An empty document gives an
// empty string.
TEST(RtfZuHtml, WhatTheRichTextBoxesStoreComesOutAsItsTextNeverAsCode) {
    const QString tab = QStringLiteral("<span style=\"white-space:pre\">&#9;</span>");
    // Typed into a box: the text, as the box's writer stores it, must come back as that text.
    struct Getippt {
        const char* text;  // "\n" a new paragraph (Enter), U+2028 a line break (Shift+Enter)
        QString html;
    };
    const Getippt getippt[] = {
        {"Spalte 1\tSpalte 2", "Spalte 1" + tab + "Spalte 2<br />\r\n"},
        {"Zeile 1\u2028Zeile 2", QStringLiteral("Zeile 1<br />Zeile 2<br />\r\n")},
        {"Absatz 1\nAbsatz 2", QStringLiteral("Absatz 1<br />\r\nAbsatz 2<br />\r\n")},
        {"C:\\Schule\\Mensa", QStringLiteral("C:\\Schule\\Mensa<br />\r\n")},
        {"{Klammer} und }", QStringLiteral("{Klammer} und }<br />\r\n")},
        {"Café kostet 5 € – Grüße ÄÖÜ äöü ß §", QString::fromUtf8("Café kostet 5 € – Grüße ÄÖÜ äöü ß §<br />\r\n")},
        {"Ω ≥ 1", QString::fromUtf8("Ω ≥ 1<br />\r\n")},
        {"<b>fett?</b> & \"x\"", QStringLiteral("&lt;b&gt;fett?&lt;/b&gt; &amp; &quot;x&quot;<br />\r\n")},
        {"\\par \\tab \\line \\'e4 \\b", QStringLiteral("\\par \\tab \\line \\'e4 \\b<br />\r\n")},
        {"", QString()},
    };
    for (const Getippt& g : getippt) {
        QTextDocument doc;
        // A new document for each case, so no format or text carries over from one case to the
        // next.
        doc.setPlainText(QString::fromUtf8(g.text));
        // The RTF comes from the same writer the boxes use, so the cases check the round trip and
        // not hand-written RTF.
        const QString rtf = plat::documentToRtf(&doc);
        EXPECT_EQ(RTF_zu_HTML(rtf), g.html) << g.text << "\n" << rtf.toStdString();
    }

    // Typed with the keys: Tab and Shift+Enter in the box.
    QTextEdit box;
    // Typed with key events: a backslash and braces typed this way must come out as text, not as
    // RTF control characters.
    QTest::keyClicks(&box, QStringLiteral("a\\{"));
    QTest::keyClick(&box, Qt::Key_Tab);
    QTest::keyClicks(&box, QStringLiteral("}b"));
    // Shift+Return inserts a line break inside the paragraph, which comes out as "<br />" without
    // CR LF.
    QTest::keyClick(&box, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&box, QStringLiteral("c"));
    box.insertPlainText(QString::fromUtf8("€"));
    EXPECT_EQ(RTF_zu_HTML(plat::documentToRtf(box.document())),
              QString::fromUtf8("a\\{") + tab + QString::fromUtf8("}b<br />c€<br />\r\n"));

    // Bold, italic and underline typed in the box stay, and no formatting word shows.
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("Bitte "));
    QTextCharFormat f;
    f.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("wichtig"), f);
    f.setFontWeight(QFont::Normal);
    f.setFontItalic(true);
    f.setFontUnderline(true);
    cursor.insertText(QStringLiteral(" lesen"), f);
    f = QTextCharFormat();
    f.setFontPointSize(14);
    cursor.insertText(QStringLiteral("!"), f);
    EXPECT_EQ(RTF_zu_HTML(plat::documentToRtf(&doc)),
              QStringLiteral("Bitte <b>wichtig</b><i><u> lesen</u></i>!<br />\r\n"));

    // Texts stored by earlier versions: the stored umlaut form, upper-case escapes, \uN, other words.
    struct Gespeichert {
        const char* rtf;
        const char* html;
    };
    const Gespeichert gespeichert[] = {
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs17 Gr\\'fc\\'dfe\\par\r\n}", "Grüße<br />\r\n"},
        {"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n\\viewkind4\\uc1\\pard\\f0\\fs17 Caf\\'e9 kostet 5 "
         "\\'80 \\'96 \\b wichtig\\b0\\par\r\n}",
         "Café kostet 5 € – <b>wichtig</b><br />\r\n"},
        {"{\\rtf1\\fs17 Gr\\ü\\ße \\'C4\\u8364?\\fs20 x\\par\r\n}", "Grüße Ä€x<br />\r\n"},
        {"{\\rtf1\\fs17 a\\tab b\\line c\\par d}",
         "a<span style=\"white-space:pre\">&#9;</span>b<br />c<br />\r\nd<br />\r\n"},
        {"Kein RTF: <a> & b", "Kein RTF: &lt;a&gt; &amp; b<br />\r\n"},
        {"\\fs17 caf\\'e9 \\} \\{ 5\\par", "café } { 5<br />\r\n"},  // a body without the header
        {"", ""},
    };
    for (const Gespeichert& g : gespeichert)
        EXPECT_EQ(RTF_zu_HTML(QString::fromUtf8(g.rtf)), QString::fromUtf8(g.html)) << g.rtf;
}

TEST_F(Berichtstexte, DayHeadersFollowTheDayChoice) {
    // Three teaching units, so gAnzahlUE must count 3 for every day choice.
    for (const char* z : {"08:00 - 08:45", "08:45 - 09:30", "09:45 - 10:30"})
        db.insert(QStringLiteral("Unterrichtseinheiten"), {{"Zeit", z}});
    struct Fall {
        const char* wahl;
        const char* tag0;
        const char* tag1;
    };
    // A pair choice fills the first two names in capitals. An empty or lower-case choice leaves
    // both names empty.
    const Fall faelle[] = {{"FR", "FREITAG", ""},
                           {"MO", "MONTAG", ""},
                           {"MO/DI", "MONTAG", "DIENSTAG"},
                           {"MI/DO", "MITTWOCH", "DONNERSTAG"},
                           {"", "", ""},
                           {"mo", "", ""}};
    for (const Fall& f : faelle) {
        // Prefilled, so that the test shows every entry is overwritten and not left over.
        gTagName.fill(QStringLiteral("alt"));
        gDialogZustand.frmWochenplan.cmbTag = QString::fromLatin1(f.wahl);
        Tage_UE_Einlesen();
        EXPECT_EQ(gTagName[0], QString::fromLatin1(f.tag0)) << f.wahl;
        EXPECT_EQ(gTagName[1], QString::fromLatin1(f.tag1)) << f.wahl;
        for (size_t i = 2; i < gTagName.size(); ++i) EXPECT_TRUE(gTagName[i].isEmpty());
        EXPECT_EQ(gAnzahlUE, 3);
        // The reading closes the connection it opened.
        EXPECT_FALSE(gConn.isOpen());
    }
}

TEST(Wochentage, LongNamesAndTheIndividualCanteenChoice) {
    const QStringList lang = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag"};
    const QStringList codes = {"MO", "DI", "MI", "DO", "FR"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Tag_Langname(codes[i]), lang[i]);
    // Only the exact upper-case two-letter codes have a long name; anything else gives an empty
    // string.
    for (const char* anders : {"", "mo", "SA", "MONTAG"})
        EXPECT_EQ(Tag_Langname(QString::fromLatin1(anders)), QString());

    const QStringList gross = {"MONTAG", "DIENSTAG", "MITTWOCH", "DONNERSTAG", "FREITAG", ""};
    // Choices 0 to 4 give the upper-case weekday, and choice 5 gives an empty string.
    for (int i = 0; i <= 5; ++i) {
        gDialogZustand.frmME_Individuell.optTag = i;
        EXPECT_EQ(Tag_Auswahl_Text(), gross[i]) << i;
    }
    gDialogZustand = DialogZustand();
    // A fresh DialogZustand selects the first choice, Monday.
    EXPECT_EQ(Tag_Auswahl_Text(), QStringLiteral("MONTAG"));  // the design state
}

// formatCurrency takes ten-thousandths of a unit, so 125000 is 12.50 and reads "12,50". Rounding
// to the cent goes half away from zero: 9999999 is 999.9999 and reads "1.000,00", and -50 is
// -0.005 and reads "-0,01". The int64 limits are formatted without overflow.
TEST(Betraege, AnAmountReadsWithThousandsSeparatorsAndTwoDecimalsOverTheWholeCurrencyRange) {
    struct Fall {
        std::int64_t zehntausendstel;
        const char* text;
    };
    const Fall faelle[] = {
        {0, "0,00"},
        {125000, "12,50"},
        {12345000, "1.234,50"},
        {-12345000, "-1.234,50"},
        {999999999999900, "99.999.999.999,99"},
        {-999999999999900, "-99.999.999.999,99"},
        {9999999, "1.000,00"},  // half a cent and more rounds away from zero
        {9999949, "999,99"},
        {-50, "-0,01"},
        {-49, "0,00"},  // an amount that reads zero has no sign
        {1, "0,00"},
        // A long list's total keeps its cents where a floating-point number would lose them.
        {200000000000000123, "20.000.000.000.000,01"},
        {std::numeric_limits<std::int64_t>::max(), "922.337.203.685.477,58"},
        {std::numeric_limits<std::int64_t>::min(), "-922.337.203.685.477,58"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(plat::formatCurrency(f.zehntausendstel), QString::fromLatin1(f.text)) << f.zehntausendstel;
}

TEST(Escaping, DataBecomesTextAndComesBackForTheExport) {
    struct Fall {
        const char* text;
        const char* html;
    };
    const Fall faelle[] = {
        {"Sport' AG <b>", "Sport' AG &lt;b&gt;"},
        {"Müller & Söhne", "Müller &amp; Söhne"},
        {"\"Zitat\"", "&quot;Zitat&quot;"},
        {"=SUMME(A1)", "=SUMME(A1)"},
        {"", ""},
    };
    // Html_Text escapes <, > and & and the double quote but not the apostrophe, and
    // Html_Entschluesseln reverses it exactly.
    for (const Fall& f : faelle) {
        EXPECT_EQ(Html_Text(QString::fromUtf8(f.text)), QString::fromUtf8(f.html));
        EXPECT_EQ(Html_Entschluesseln(QString::fromUtf8(f.html)), QString::fromUtf8(f.text));
    }
    // Decimal and hex references decode alike. "&amp;lt;" decodes one level only, to "&lt;". A
    // lone & or ; and the <br /> tag stay as they are.
    EXPECT_EQ(Html_Entschluesseln(QStringLiteral("a<br />b &#321; &#x141; &amp;lt; & ;")),
              QString::fromUtf8("a<br />b Ł Ł &lt; & ;"));
}

TEST(Escaping, ImageTagsAreEscapedFileUrlsOfTheProgramFolder) {
    // A folder with a space, & and double quotes, which the URL and then the HTML attribute must
    // each encode.
    mdlAllgemein::Programmordner_Setzen(QStringLiteral("/opt/Schule & \"Hort\"/bin"));
    const QString tag = Bild_Tag(QStringLiteral("Notiz20.jpg"));
    // Clears the folder so that tests run after this one do not see it.
    mdlAllgemein::Programmordner_Setzen(QString());
    // Space and double quote are percent-encoded in the URL, and the & left in the URL is then
    // HTML-escaped as &amp;.
    EXPECT_EQ(tag, QStringLiteral("<img src=\"file:///opt/Schule%20&amp;%20%22Hort%22/bin/Notiz20.jpg\">"));
    // mid(10, size - 12) drops the 10 characters of <img src=" and the 2 of ">. Decoding that part
    // and reading it as a URL must give back the original path.
    EXPECT_EQ(QUrl(Html_Entschluesseln(tag.mid(10, tag.size() - 12))).toLocalFile(),
              QStringLiteral("/opt/Schule & \"Hort\"/bin/Notiz20.jpg"));
}
