// The list texts: which rows a list finds, update-or-insert, several rows for one list, the stored form and what a
// list prints.
#include "reports/listentexte/mdlListentexte.h"
#include "support/berichtstest.h"

#include <QTextEdit>
#include <stdexcept>

using namespace mdlListentexte;

namespace {

class Listentexte : public berichtstest::BerichtTest {
protected:
    void SetUp() override {
        BerichtTest::SetUp();
        mdlAllgemein::Datenbank_Oeffnen();
        // The units the lists below are asked for: a save checks that its unit exists.
        einheit("GR1", "M1", "Mensa 1", "11:45 - 12:15");
        einheit("GR2", "M1", "Mensa 1", "11:45 - 12:15");
        einheit("GR1", "Chor", "Schulchor", "14:00 - 15:30");
        for (const char* name : {"Schulchor", "Chor"})
            gConn.insert(QStringLiteral("GR3"), {{"K_Name", "Chor"},
                                                 {"L_Name", name},
                                                 {"Tag", "DI"},
                                                 {"Zeit", "14:00 - 15:30"},
                                                 {"Zeit_K_Name", "14:00 - 15:30 Chor"}});
    }
    static void einheit(const char* tabelle, const char* kurz, const char* lang, const char* zeit) {
        gConn.insert(
            QString::fromLatin1(tabelle),
            {{"K_Name", kurz},
             {"L_Name", lang},
             {"Tag", "MO"},
             {"Zeit", zeit},
             {"Zeit_K_Name", QStringLiteral("%1 %2").arg(QString::fromLatin1(zeit), QString::fromLatin1(kurz))}});
    }
    QStringList zeilen() {
        return testenv::rows(gConn, QStringLiteral("SELECT Typ, Klasse, L_Name, K_Name, Tag, Zeit, Zeit_K_Name, "
                                                   "Betreuer, Ort, Anmerkung_V, Anmerkung_N FROM ME_LZ_AG_Notizen "
                                                   "ORDER BY ID"));
    }
    // The list of a slot text, with the short name the slot text ends with.
    static ME_LZ_Liste liste(Art art, const char* klasse, const char* slot = "11:45 - 12:15 M1") {
        const QString s = QString::fromUtf8(slot);
        return {art, QString::fromUtf8(klasse), s, s.left(13), s.mid(14), QStringLiteral("Mensa 1")};
    }
    // A row as older versions or another workstation may have left it.
    static void zeile(const char* typ, const char* klasse, const char* kName, const char* slot, const char* vorher) {
        gConn.insert(QStringLiteral("ME_LZ_AG_Notizen"), {{"Typ", typ},
                                                          {"Klasse", klasse},
                                                          {"K_Name", kName},
                                                          {"Zeit_K_Name", slot},
                                                          {"Anmerkung_V", QString::fromUtf8(vorher)}});
    }
};

}  // namespace

TEST_F(Listentexte, CanteenAndStudyTimePairsAreKeptPerTypeClassAndSlot) {
    struct Fall {
        Art art;
        const char* klasse;
        const char* vorher;
        Gespeichert erwartet;
    };
    const Fall faelle[] = {
        {Art::Mensa, "A", "erster", Gespeichert::Neu},         {Art::Mensa, "A", "zweiter", Gespeichert::Geaendert},
        {Art::Mensa, "a", "klein", Gespeichert::Geaendert},  // the key compares case-blind
        {Art::Lernzeit, "A", "lernzeit", Gespeichert::Neu},    {Art::Mensa, "1A", "klasse", Gespeichert::Neu},
        {Art::Mensa, "O'Neil", "apostroph", Gespeichert::Neu},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Speichern(liste(f.art, f.klasse), {QString::fromUtf8(f.vorher), QStringLiteral("nach")}), f.erwartet)
            << f.klasse;
    EXPECT_EQ(zeilen(),
              QStringList({
                  "Mensa|A|Mensa 1|M1|<null>|11:45 - 12:15|11:45 - 12:15 M1|<null>|<null>|klein|nach",
                  "Lernzeit|A|Mensa 1|M1|<null>|11:45 - 12:15|11:45 - 12:15 M1|<null>|<null>|lernzeit|nach",
                  "Mensa|1A|Mensa 1|M1|<null>|11:45 - 12:15|11:45 - 12:15 M1|<null>|<null>|klasse|nach",
                  "Mensa|O'Neil|Mensa 1|M1|<null>|11:45 - 12:15|11:45 - 12:15 M1|<null>|<null>|apostroph|nach",
              }));
    struct Lesefall {
        Art art;
        const char* klasse;
        const char* slot;
        const char* vorher;  // nullptr: no row
    };
    const Lesefall lesen[] = {
        {Art::Mensa, "A", "11:45 - 12:15 M1", "klein"},    {Art::Lernzeit, "a", "11:45 - 12:15 M1", "lernzeit"},
        {Art::Mensa, "1a", "11:45 - 12:15 M1", "klasse"},  {Art::Mensa, "O'Neil", "11:45 - 12:15 M1", "apostroph"},
        {Art::Mensa, "B", "11:45 - 12:15 M1", nullptr},    {Art::Mensa, "A", "12:15 - 12:45 M2", nullptr},
        {Art::Lernzeit, "1A", "11:45 - 12:15 M1", nullptr}};
    for (const Lesefall& f : lesen) {
        const auto paar = Lesen(liste(f.art, f.klasse, f.slot));
        ASSERT_EQ(paar.has_value(), f.vorher != nullptr) << f.klasse << ' ' << f.slot;
        if (paar) {
            EXPECT_EQ(paar->vorher, QString::fromUtf8(f.vorher));
        }
    }
    EXPECT_THROW(Speichern(liste(Art::Arbeitsgruppe, "A"), {}), std::invalid_argument);
}

// A unit's texts belong to its kind, short name and class, whatever time a day of it has: a list finds the rows
// of its kind and class with its short name or its slot text, and offers the one of its own slot text first, then
// the lowest ID. Rows as a database of an older version holds them: the unit's texts under its Friday time, and a
// second row for the Monday to Thursday list, one without a short name.
TEST_F(Listentexte, AListFindsItsUnitsRowsAndOffersTheRowOfItsOwnSlotFirst) {
    zeile("Mensa", "A", "M1", "12:00 - 12:30 M1", "freitag");
    zeile("Mensa", "A", "", "11:45 - 12:15 M1", "ohne Kurzname");
    zeile("Mensa", "1A", "m1", "12:00 - 12:30 m1", "klasse");
    zeile("Lernzeit", "A", "M1", "12:00 - 12:30 M1", "lernzeit");
    zeile("Mensa", "A", "M2", "12:15 - 12:45 M2", "andere Einheit");
    struct Fall {
        Art art;
        const char* klasse;
        const char* kName;
        const char* slot;
        const char* vorher;  // nullptr: no row
    };
    const Fall faelle[] = {
        {Art::Mensa, "A", "M1", "11:45 - 12:15 M1", "ohne Kurzname"},  // its own slot text first
        {Art::Mensa, "A", "M1", "12:00 - 12:30 M1", "freitag"},
        {Art::Mensa, "A", "M1", "12:05 - 12:35 M1", "freitag"},  // by short name, the lowest ID
        {Art::Mensa, "a", "m1", "12:05 - 12:35 m1", "freitag"},  // case-blind
        {Art::Mensa, "A", "", "12:05 - 12:35 M1", nullptr},      // no short name: by slot text alone
        {Art::Mensa, "A", "", "12:00 - 12:30 M1", "freitag"},
        {Art::Mensa, "1A", "M1", "11:45 - 12:15 M1", "klasse"},
        {Art::Lernzeit, "A", "M1", "11:45 - 12:15 M1", "lernzeit"},
        {Art::Mensa, "B", "M1", "11:45 - 12:15 M1", nullptr},
        {Art::Mensa, "A", "M2", "12:15 - 12:45 M2", "andere Einheit"},
    };
    for (const Fall& f : faelle) {
        const auto paar = Lesen(ME_LZ_Liste{f.art, f.klasse, f.slot, {}, f.kName, {}});
        ASSERT_EQ(paar.has_value(), f.vorher != nullptr) << f.klasse << ' ' << f.kName << ' ' << f.slot;
        if (paar) {
            EXPECT_EQ(paar->vorher, QString::fromUtf8(f.vorher)) << f.klasse << ' ' << f.kName << ' ' << f.slot;
            EXPECT_EQ(paar->nachher, QString());  // a missing text reads as empty
        }
    }

    // The save writes into the row offered and deletes the list's other rows: one row is left. Other classes,
    // kinds and units keep theirs.
    EXPECT_EQ(Speichern(liste(Art::Mensa, "A"), {QStringLiteral("neu"), QStringLiteral("nach")}),
              Gespeichert::Geaendert);
    EXPECT_EQ(testenv::rows(gConn,
                            "SELECT Typ, Klasse, K_Name, Zeit_K_Name, Anmerkung_V, Anmerkung_N FROM "
                            "ME_LZ_AG_Notizen ORDER BY ID"),
              QStringList({"Mensa|A||11:45 - 12:15 M1|neu|nach", "Mensa|1A|m1|12:00 - 12:30 m1|klasse|<null>",
                           "Lernzeit|A|M1|12:00 - 12:30 M1|lernzeit|<null>",
                           "Mensa|A|M2|12:15 - 12:45 M2|andere Einheit|<null>"}));

    // A work group's rows (two workstations saved its first texts at once): the lowest ID takes the texts, the
    // others go; a canteen row of the same name stays.
    zeile("Mensa", "A", "Chor", "14:00 - 15:30 Chor", "mensa");
    for (const char* v : {"eins", "zwei"})
        gConn.insert(QStringLiteral("ME_LZ_AG_Notizen"),
                     {{"Typ", "Arbeitsgruppe"}, {"L_Name", "Chor"}, {"Anmerkung_V", QString::fromUtf8(v)}});
    AG_Liste ag;
    ag.lName = QStringLiteral("chor");
    EXPECT_EQ(Lesen(ag)->vorher, QStringLiteral("eins"));
    EXPECT_EQ(Speichern(ag, {QStringLiteral("x"), QStringLiteral("y")}), Gespeichert::Geaendert);
    EXPECT_EQ(testenv::rows(gConn,
                            "SELECT Typ, L_Name, Anmerkung_V, Anmerkung_N FROM ME_LZ_AG_Notizen WHERE "
                            "L_Name = 'Chor' OR K_Name = 'Chor' ORDER BY ID"),
              QStringList({"Mensa|<null>|mensa|<null>", "Arbeitsgruppe|Chor|x|y"}));
}

TEST_F(Listentexte, WorkGroupPairsAreKeyedByNameAndLeaveCanteenRowsOfTheSameName) {
    Speichern(ME_LZ_Liste{Art::Mensa, "A", "14:00 - 15:30 Chor", "14:00 - 15:30", "Chor", "Schulchor"},
              {QStringLiteral("mensa"), QStringLiteral("mensa")});
    const AG_Liste ag{"Schulchor", "Chor", "DI", "14:00 - 15:30", "14:00 - 15:30 Chor", "Frau Berger", "Aula"};
    EXPECT_EQ(Speichern(ag, {QStringLiteral("v1"), QStringLiteral("n1")}), Gespeichert::Neu);
    AG_Liste andererTag = ag;  // the same group on another weekday: the same pair
    andererTag.tag = QStringLiteral("DO");
    EXPECT_EQ(Speichern(andererTag, {QStringLiteral("v2"), QStringLiteral("n2")}), Gespeichert::Geaendert);
    EXPECT_EQ(zeilen(),
              QStringList({
                  "Mensa|A|Schulchor|Chor|<null>|14:00 - 15:30|14:00 - 15:30 Chor|<null>|<null>|mensa|mensa",
                  "Arbeitsgruppe|<null>|Schulchor|Chor|DI|14:00 - 15:30|14:00 - 15:30 Chor|Frau Berger|Aula|v2|n2",
              }));
    AG_Liste nurName;
    nurName.lName = QStringLiteral("schulchor");
    ASSERT_TRUE(Lesen(nurName));
    EXPECT_EQ(Lesen(nurName)->nachher, QStringLiteral("n2"));
    nurName.lName = QStringLiteral("Sport-AG");
    EXPECT_FALSE(Lesen(nurName));
}

TEST_F(Listentexte, BoxTextsAreStoredWithTheUmlautFormAndComeBackAsTyped) {
    QTextEdit box;
    const QString getippt = QStringLiteral("Grüße, l'été: € 5 <b>\n\"Änderung\" ab 1.9. {ß}");
    box.setPlainText(getippt);
    const QString gespeichert = Text_Vorbereiten(&box);
    EXPECT_TRUE(gespeichert.startsWith(QStringLiteral("{\\rtf1"))) << gespeichert.toStdString();
    EXPECT_TRUE(gespeichert.contains(QStringLiteral("Gr\\ü\\ße"))) << gespeichert.toStdString();
    EXPECT_FALSE(gespeichert.contains(QStringLiteral("'fc")));
    EXPECT_FALSE(gespeichert.contains(QStringLiteral("'c4")));

    ASSERT_EQ(Speichern(liste(Art::Mensa, "A"), {gespeichert, gespeichert}), Gespeichert::Neu);
    QTextEdit wieder;
    wieder.setPlainText(QStringLiteral("alt"));
    Text_Laden(&wieder, Lesen(liste(Art::Mensa, "A"))->vorher);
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
