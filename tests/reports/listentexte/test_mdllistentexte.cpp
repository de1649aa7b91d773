// The list texts in the windows: the stored form of a box, what a list prints and what a refused save says.
#include "reports/listentexte/mdlListentexte.h"
#include "support/berichtstest.h"

#include <QTextEdit>

using namespace mdlListentexte;

namespace {

class Listentexte : public berichtstest::BerichtTest {
protected:
    void SetUp() override {
        BerichtTest::SetUp();
        mdlAllgemein::Datenbank_Oeffnen();
        // The unit the list below is asked for: a save checks that its unit exists.
        gConn.insert(QStringLiteral("GR1"), {{"K_Name", "M1"},
                                             {"L_Name", "Mensa 1"},
                                             {"Tag", "MO"},
                                             {"Zeit", "11:45 - 12:15"},
                                             {"Zeit_K_Name", "11:45 - 12:15 M1"}});
    }
    // The list of a slot text, with the short name the slot text ends with.
    static Listentexttabelle::ME_LZ_Liste liste(Art art, const char* klasse, const char* slot = "11:45 - 12:15 M1") {
        const QString s = QString::fromUtf8(slot);
        return {art, QString::fromUtf8(klasse), s, s.left(13), s.mid(14), QStringLiteral("Mensa 1")};
    }
};

}  // namespace

TEST_F(Listentexte, BoxTextsAreStoredWithTheUmlautFormAndComeBackAsTyped) {
    QTextEdit box;
    const QString getippt = QStringLiteral("Grüße, l'été: € 5 <b>\n\"Änderung\" ab 1.9. {ß}");
    box.setPlainText(getippt);
    const QString gespeichert = Text_Vorbereiten(&box);
    EXPECT_TRUE(gespeichert.startsWith(QStringLiteral("{\\rtf1"))) << gespeichert.toStdString();
    EXPECT_TRUE(gespeichert.contains(QStringLiteral("Gr\\ü\\ße"))) << gespeichert.toStdString();
    EXPECT_FALSE(gespeichert.contains(QStringLiteral("'fc")));
    EXPECT_FALSE(gespeichert.contains(QStringLiteral("'c4")));

    ASSERT_EQ(Listentexttabelle::Speichern(liste(Art::Mensa, "A"), {gespeichert, gespeichert}, {}).ergebnis,
              Listentexttabelle::Gespeichert::Neu);
    QTextEdit wieder;
    wieder.setPlainText(QStringLiteral("alt"));
    Text_Laden(&wieder, Listentexttabelle::Lesen(liste(Art::Mensa, "A")).texte.vorher);
    EXPECT_EQ(wieder.toPlainText(), getippt);
    Text_Laden(&wieder, QString());
    EXPECT_EQ(wieder.toPlainText(), QString());

    // What a list prints: the text, escaped, every character as typed.
    EXPECT_EQ(Text_HTML(gespeichert),
              QStringLiteral("Grüße, l'été: € 5 &lt;b&gt;<br />\r\n&quot;Änderung&quot; ab 1.9. {ß}<br />\r\n"));
}

TEST(ListentextHtml, CharacterEscapesOfTheBoxPrintAsTheirCharacters) {
    struct Fall {
        const char* rtf;
        const char* html;
    };
    const Fall faelle[] = {
        {"\\fs17 caf\\'e9 \\'80 5\\par", "café € 5<br />\r\n"},
        {"\\fs17 \\u8364? und \\u-3913?x", "€ und \xef\x82\xb7x<br />\r\n"},
        {"\\fs17 \\\\'e9 bleibt", "\\'e9 bleibt<br />\r\n"},  // a typed backslash is no escape
        {"\\fs17 \\'41\\'C4", "AÄ<br />\r\n"},                // ASCII and capital digits too
        {"\\fs17 \\'e4\\ä\\§", "ää§<br />\r\n"},              // the stored umlaut form too
    };
    for (const Fall& f : faelle) EXPECT_EQ(Text_HTML(QString::fromUtf8(f.rtf)), QString::fromUtf8(f.html)) << f.rtf;
}

// A save refused because another workstation stored texts meanwhile names the list and shows those texts as
// plain lines, long ones shortened, empty ones as such.
TEST(ListentextMeldung, ASaveRefusedForTextsStoredElsewhereShowsThem) {
    QTextEdit box;
    box.setPlainText(QStringLiteral("Bitte Turnbeutel mitbringen.\nAb Montag neue Zeiten."));
    const QString lang = QString(250, QLatin1Char('x'));
    QTextEdit langeBox;
    langeBox.setPlainText(lang);
    const QString m = Meldung_Anderswo_Geaendert(QStringLiteral("„Mensa 1“ (11:45 - 12:15 M1), Klasse 1A"),
                                                 {Text_Vorbereiten(&box), QString()});
    EXPECT_EQ(m, QStringLiteral("Die Texte der Liste „Mensa 1“ (11:45 - 12:15 M1), Klasse 1A wurden inzwischen an "
                                "einem anderen Arbeitsplatz geändert. Ihre Texte wurden nicht gespeichert und stehen "
                                "weiter im Fenster.\r\n\r\nIn der Datenbank steht jetzt:\r\nText vor Tabelle: "
                                "„Bitte Turnbeutel mitbringen. / Ab Montag neue Zeiten.“\r\nText nach Tabelle: "
                                "(leer)\r\n\r\nWenn Sie erneut auf „O K“ klicken, werden Ihre Texte gespeichert."));
    const QString kurz = Meldung_Anderswo_Geaendert(QStringLiteral("„Chor“"), {Text_Vorbereiten(&langeBox), {}});
    EXPECT_TRUE(kurz.contains(QStringLiteral("„") + lang.left(200) + QStringLiteral(" …“"))) << kurz.toStdString();
}
