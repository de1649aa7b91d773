// The one rule for "the same class": the key in C++, the same key in SQL on a real connection, and the class
// boxes' offer and check built on it.
#include "shell/Klassenregel.h"
#include "support/datenbank_fixture.h"
#include "support/klassenschreibweisen.h"

namespace {

using namespace Klassenregel;

class KlassenregelTest : public testenv::DatenbankTest {};

struct Fall {
    const char* a;
    const char* b;
    bool gleich;
};

// Blanks are what QString::trimmed removes, on both sides of the text only; letter case as NOCASE compares it.
const Fall kFaelle[] = {
    {"2c", "2C", true},           {"2c ", "2C", true},      {" 2c", "2c  ", true},
    {"\t2c\r\n", "2C", true},     {"2c\u00A0", "2C", true},  // no-break space
    {"2 c", "2c", false},                                    // a blank inside counts
    {"1Iİı", "1iiI", true},                                  // the Turkish dotted and dotless i are i
    {"ÄÖÜ", "äöü", true},         {"Ä", "a", false},         // umlauts are letters of their own
    {"STRAUẞ", "strauß", true},                              // the capital sharp s is ß
    {"STRAUSS", "strauß", false}, {"   ", "", true},         // blanks only: the empty key ...
};

TEST_F(KlassenregelTest, TheKeyInCppAndInSqlIsOneRule) {
    for (const Fall& f : kFaelle) {
        const QString a = QString::fromUtf8(f.a), b = QString::fromUtf8(f.b);
        SCOPED_TRACE(f.a);
        EXPECT_EQ(Schluessel(a) == Schluessel(b), f.gleich);
        for (const QString& t : {a, b})
            EXPECT_EQ(db.scalar("SELECT " + SqlSchluessel("?"), {t}).toString(), Schluessel(t));
    }
    EXPECT_TRUE(db.scalar("SELECT " + SqlSchluessel("NULL")).isNull());
    // ... which is no class: pupils of blanks or none are one group without a class, like no class of the school.
    EXPECT_TRUE(GleicheKlasse("  ", ""));
    EXPECT_FALSE(GleicheKlasse("  ", "1a"));
    EXPECT_TRUE(GleicheKlasse(" 1a\t", "1A"));
}

TEST_F(KlassenregelTest, TheOfferHoldsEachClassOnceTrimmedInCapitalsAndNoClassOfBlanks) {
    const QStringList angebot = Bilden({" 2c", "2C", "2c ", "  ", "", "\t", "1ı", "1I", "3ß"});
    EXPECT_EQ(Angebotsform(" 3ß "), "3ß");
    EXPECT_EQ(Angebotsform("\t"), "");
    EXPECT_EQ(angebot, (QStringList{"2C", "1I", "3ß"}));
    for (const char* k : {"2c", " 2C ", "2c\t", "1i", "1İ", "3ß"})
        EXPECT_TRUE(Enthaelt(angebot, QString::fromUtf8(k))) << k;
    for (const char* k : {"", "  ", "2", "3ss"}) EXPECT_FALSE(Enthaelt(angebot, QString::fromUtf8(k))) << k;
    EXPECT_FALSE(Enthaelt({"  "}, "  "));
}

// The SQL key groups the spellings of the pupils' table as the C++ key does: one group per class, one of no class.
TEST_F(KlassenregelTest, SqlGroupsEverySpellingOfAClassAsOne) {
    for (const char* k : {"2c ", " 2c", "2C", "2c", "", "  "})
        klassenschreibweisen::Schueler_Eintragen(db, "N", "V", QString::fromUtf8(k), 2);
    const plat::Recordset rs =
        db.query("SELECT " + SqlSchluessel("Klasse") + ", COUNT(*) FROM Stammdaten GROUP BY 1 ORDER BY 1");
    ASSERT_EQ(rs.count(), 2);
    EXPECT_EQ(rs.at(0, 0).toString(), "");
    EXPECT_EQ(rs.at(0, 1).toLong(), 2);
    EXPECT_EQ(rs.at(1, 0).toString(), Schluessel("2C"));
    EXPECT_EQ(rs.at(1, 1).toLong(), 4);
}

}  // namespace
