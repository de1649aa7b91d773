// Report text helpers: rich text as HTML, day headers, weekday names, escaping and image tags.
#include "support/berichtstest.h"

#include <QTextDocument>

#include <QUrl>
#include "platform/rtf.h"

using namespace mdlAnzeigeWEB_Browser;

namespace {
using Berichtstexte = berichtstest::BerichtTest;
}

TEST(RtfZuHtml, KeepsTheTextAfterTheSizeWordEscapedWithItsOwnBreaks) {
    struct Fall {
        const char* rtf;
        const char* html;
    };
    const Fall faelle[] = {
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs17 Gr\\'fc\\'dfe\\par\r\n}", "Grüße<br />\r\n"},
        {"abcdefgh", "fgh"},                    // no size word: the first five characters go
        {"\\fs17 a \\} b \\{ c}", "a  b { c"},  // a typed closing brace is lost, as always
        {"\\fs17 \\'C4\\'c4", "\\'C4Ä"},        // capital hex digits stay
        {"\\fs17 <script>alert(1)</script> & \"x\"\\par",
         "&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;x&quot;<br />"},
        {"\\fs17 \\'e4\\'f6\\'dc\\'d6\\'a7\\fs20 x\\fs16", "äöÜÖ§ x"},
        {"", ""},
    };
    for (const Fall& f : faelle) EXPECT_EQ(RTF_zu_HTML(QString::fromUtf8(f.rtf)), QString::fromUtf8(f.html)) << f.rtf;

    // What the rich-text boxes store reads back as its text.
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("Liebe Eltern,\nbitte <pünktlich> kommen."));
    const QString html = RTF_zu_HTML(plat::documentToRtf(&doc));
    EXPECT_TRUE(html.startsWith(QStringLiteral("Liebe Eltern,<br />"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("bitte &lt;pünktlich&gt; kommen.<br />"))) << html.toStdString();
}

TEST_F(Berichtstexte, DayHeadersFollowTheDayChoice) {
    for (const char* z : {"08:00 - 08:45", "08:45 - 09:30", "09:45 - 10:30"})
        db.insert(QStringLiteral("Unterrichtseinheiten"), {{"Zeit", z}});
    struct Fall {
        const char* wahl;
        const char* tag0;
        const char* tag1;
    };
    const Fall faelle[] = {{"FR", "FREITAG", ""},
                           {"MO", "MONTAG", ""},
                           {"MO/DI", "MONTAG", "DIENSTAG"},
                           {"MI/DO", "MITTWOCH", "DONNERSTAG"},
                           {"", "", ""},
                           {"mo", "", ""}};
    for (const Fall& f : faelle) {
        gTagName.fill(QStringLiteral("alt"));
        gDialogZustand.frmWochenplan.cmbTag = QString::fromLatin1(f.wahl);
        Tage_UE_Einlesen();
        EXPECT_EQ(gTagName[0], QString::fromLatin1(f.tag0)) << f.wahl;
        EXPECT_EQ(gTagName[1], QString::fromLatin1(f.tag1)) << f.wahl;
        for (size_t i = 2; i < gTagName.size(); ++i) EXPECT_TRUE(gTagName[i].isEmpty());
        EXPECT_EQ(gAnzahlUE, 3);
        EXPECT_FALSE(gConn.isOpen());
    }
}

TEST(Wochentage, LongNamesAndTheIndividualCanteenChoice) {
    const QStringList lang = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag"};
    const QStringList codes = {"MO", "DI", "MI", "DO", "FR"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Tag_Langname(codes[i]), lang[i]);
    for (const char* anders : {"", "mo", "SA", "MONTAG"})
        EXPECT_EQ(Tag_Langname(QString::fromLatin1(anders)), QString());

    const QStringList gross = {"MONTAG", "DIENSTAG", "MITTWOCH", "DONNERSTAG", "FREITAG", ""};
    for (int i = 0; i <= 5; ++i) {
        gDialogZustand.frmME_Individuell.optTag = i;
        EXPECT_EQ(Tag_Auswahl_Text(), gross[i]) << i;
    }
    gDialogZustand = DialogZustand();
    EXPECT_EQ(Tag_Auswahl_Text(), QStringLiteral("MONTAG"));  // the design state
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
    for (const Fall& f : faelle) {
        EXPECT_EQ(Html_Text(QString::fromUtf8(f.text)), QString::fromUtf8(f.html));
        EXPECT_EQ(Html_Entschluesseln(QString::fromUtf8(f.html)), QString::fromUtf8(f.text));
    }
    EXPECT_EQ(Html_Entschluesseln(QStringLiteral("a<br />b &#321; &#x141; &amp;lt; & ;")),
              QString::fromUtf8("a<br />b Ł Ł &lt; & ;"));
}

TEST(Escaping, ImageTagsAreEscapedFileUrlsOfTheProgramFolder) {
    mdlAllgemein::Programmordner_Setzen(QStringLiteral("/opt/Schule & \"Hort\"/bin"));
    const QString tag = Bild_Tag(QStringLiteral("Notiz20.jpg"));
    mdlAllgemein::Programmordner_Setzen(QString());
    EXPECT_EQ(tag, QStringLiteral("<img src=\"file:///opt/Schule%20&amp;%20%22Hort%22/bin/Notiz20.jpg\">"));
    EXPECT_EQ(QUrl(Html_Entschluesseln(tag.mid(10, tag.size() - 12))).toLocalFile(),
              QStringLiteral("/opt/Schule & \"Hort\"/bin/Notiz20.jpg"));
}
