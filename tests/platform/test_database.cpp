// The database layer against a real SQLite file in a temporary folder.
#include "platform/database.h"
#include "support/testenv.h"

#include <gtest/gtest.h>
#include <QFile>
#include <limits>

using plat::Catalog;
using plat::ColumnDef;
using plat::Connection;
using plat::DbError;
using plat::Transaction;
using plat::Value;
namespace coltype = plat::coltype;

namespace {

// Each test gets its own file, test.db, in a fresh temporary folder, opened with creation allowed
// and holding one table Personen. Its ID column is the auto-numbered one (the third field of its
// definition), and it has one column for each declared type the tests exercise.
class Database : public ::testing::Test {
protected:
    void SetUp() override {
        // The true allows the file to be created; without it a missing file is refused, as
        // OpenRefusesFilesThatAreNoDatabase checks.
        db.open(root.file(QStringLiteral("test.db")), true);
        Catalog(db).addTable(QStringLiteral("Personen"), {{QStringLiteral("ID"), coltype::Long, true},
                                                          {QStringLiteral("Name"), coltype::Text},
                                                          {QStringLiteral("Notiz"), coltype::Memo},
                                                          {QStringLiteral("Betrag"), coltype::Currency},
                                                          {QStringLiteral("Datum"), coltype::Date},
                                                          {QStringLiteral("Aktiv"), coltype::Boolean},
                                                          {QStringLiteral("Anzahl"), coltype::Long},
                                                          {QStringLiteral("Wert"), coltype::Double}});
    }

    // Inserts a row with only Name set, leaving every other column to its default, and returns the
    // ID the insert reports.
    std::int64_t addName(const QString& name) {
        return db.insert(QStringLiteral("Personen"), {{QStringLiteral("Name"), name}});
    }

    // Collects column 0 of every row as text; the default query orders by ID, so the list follows
    // insertion order.
    QStringList names(const QString& sql = QStringLiteral("SELECT Name FROM Personen ORDER BY ID")) {
        QStringList out;
        const plat::Recordset rs = db.query(sql);
        for (int i = 0; i < rs.count(); ++i) out << rs.at(i, 0).toString();
        return out;
    }

    std::int64_t count() { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Personen")).toLong(); }

    // root is declared before db and members are destroyed in reverse order, so the connection
    // closes before the temporary folder goes away.
    testenv::TempRoot root;
    Connection db;
};

// Each case writes one value into its column on a new row, reads it back by ID, and checks its
// type, its equality with what was written and its display text. Where a stored text is given, it
// also checks the raw text SQLite holds. Display is German (comma decimals, day.month.year,
// Wahr/Falsch), while storage uses ISO dates, 1899-12-30 as the day of a bare time, and a dot in
// currency.
TEST_F(Database, ValuesRoundTripByDeclaredType) {
    struct Case {
        const char* column;
        Value value;
        Value::Type type;
        QString shown;
        QString stored;  // the text SQLite keeps, when it matters
    };
    // Currency counts ten-thousandths: currency(123400) is 123400 / 10000 = 12,34, stored as
    // 12.34, and currency(50000) is 5, shown and stored without decimals.
    const Case cases[] = {
        {"Name", Value::text(QStringLiteral("Jörg")), Value::Type::Text, QStringLiteral("Jörg"), {}},
        {"Name", Value(), Value::Type::Null, QString(), {}},
        {"Notiz", Value::text(QStringLiteral("007")), Value::Type::Text, QStringLiteral("007"), QStringLiteral("007")},
        {"Notiz", Value::text(QStringLiteral("1.50")), Value::Type::Text, QStringLiteral("1.50"),
         QStringLiteral("1.50")},
        {"Betrag", Value::currency(123400), Value::Type::Currency, QStringLiteral("12,34"), QStringLiteral("12.34")},
        {"Betrag", Value::currencyFromDouble(-0.5), Value::Type::Currency, QStringLiteral("-0,5"), {}},
        {"Betrag", Value::currency(50000), Value::Type::Currency, QStringLiteral("5"), QStringLiteral("5")},
        {"Datum", Value::date(QDate(2024, 3, 5)), Value::Type::Date, QStringLiteral("05.03.2024"),
         QStringLiteral("2024-03-05 00:00:00")},
        {"Datum", Value::date(QDateTime(QDate(2024, 3, 5), QTime(8, 15, 30))), Value::Type::Date,
         QStringLiteral("05.03.2024 08:15:30"), QStringLiteral("2024-03-05 08:15:30")},
        {"Datum", Value::time(QTime(8, 15)), Value::Type::Date, QStringLiteral("08:15:00"),
         QStringLiteral("1899-12-30 08:15:00")},
        {"Datum", Value::date(QDateTime(QDate(), QTime(23, 59, 59))), Value::Type::Date, QStringLiteral("23:59:59"),
         QStringLiteral("1899-12-30 23:59:59")},
        {"Aktiv", Value(true), Value::Type::Boolean, QStringLiteral("Wahr"), QStringLiteral("1")},
        {"Aktiv", Value(false), Value::Type::Boolean, QStringLiteral("Falsch"), QStringLiteral("0")},
        {"Anzahl", Value(std::int64_t{5000000000}), Value::Type::Long, QStringLiteral("5000000000"), {}},
        {"Wert", Value(12.5), Value::Type::Double, QStringLiteral("12,5"), {}},
        {"Wert", Value(0.1 + 0.2), Value::Type::Double, QStringLiteral("0,3"), {}},
    };
    for (const Case& c : cases) {
        const QString column = QString::fromLatin1(c.column);
        SCOPED_TRACE(column.toStdString() + " = " + c.shown.toStdString());
        const auto id = db.insert(QStringLiteral("Personen"), {{column, c.value}});
        const Value back = db.scalar(QStringLiteral("SELECT %1 FROM Personen WHERE ID = ?").arg(column), {id});
        EXPECT_EQ(back.type(), c.type);
        EXPECT_TRUE(back == c.value);
        EXPECT_EQ(back.toString(), c.shown);
        if (!c.stored.isEmpty()) {
            // CAST AS TEXT reads the stored form instead of the converted Value, so 12,34 must be
            // kept as 12.34 and a time as 1899-12-30 08:15:00.
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT CAST(%1 AS TEXT) FROM Personen WHERE ID = ?").arg(column), {id})
                          .toString(),
                      c.stored);
        }
    }
    // Expressions are read by what they give.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Personen")).type(), Value::Type::Long);
    // The table starts empty and each of the 16 cases inserted one row, so the highest ID equals
    // the number of cases.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT MAX(ID) FROM Personen")).toLong(), std::int64_t(std::size(cases)));
}

// Rounding goes half to even (2.5 gives 2, 3.5 and 12,5 give 4 and 12), true is -1, and text is
// read with a comma decimal. Wahr is true as a bool yet 0 as a number. Dates count days from
// 1899-12-30 with the time as a fraction, so 1900-01-01 is 2 and noon is 0.5.
TEST_F(Database, ConversionsOfValues) {
    struct Case {
        Value value;
        std::int64_t asLong;
        bool asBool;
        double asDouble;
    };
    const Case cases[] = {
        {Value(2.5), 2, true, 2.5},  // half to even
        {Value(3.5), 4, true, 3.5},
        {Value::currency(125000), 12, true, 12.5},
        {Value(true), -1, true, -1},
        {Value::text(QStringLiteral("12,5")), 12, true, 12.5},
        {Value::text(QStringLiteral("Wahr")), 0, true, 0},
        {Value::text(QStringLiteral("abc")), 0, false, 0},
        {Value(), 0, false, 0},
        {Value::time(QTime(12, 0)), 0, true, 0.5},
        {Value::date(QDate(1900, 1, 1)), 2, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(c.value.toLong(), c.asLong);
        EXPECT_EQ(c.value.toBool(), c.asBool);
        EXPECT_DOUBLE_EQ(c.value.toDouble(), c.asDouble);
    }
    // Text dates are read as day.month.year and a bare time lands on 1899-12-30. An impossible day
    // such as 31 February gives an invalid QDateTime, not a rolled-over date.
    EXPECT_EQ(Value::text(QStringLiteral("24.12.2011 18:30")).toDateTime(),
              QDateTime(QDate(2011, 12, 24), QTime(18, 30)));
    EXPECT_EQ(Value::text(QStringLiteral("07:45")).toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(7, 45)));
    EXPECT_FALSE(Value::text(QStringLiteral("31.02.2011")).toDateTime().isValid());
    // A large double displays in exponent form, while currency(10000000) is 10000000 / 10000 =
    // 1000, shown with no decimals and no grouping.
    EXPECT_EQ(Value(1e20).toString(), QStringLiteral("1E+20"));
    EXPECT_EQ(Value::currency(10000000).toString(), QStringLiteral("1000"));
}

// Thirteen amounts go in: 0,1, 0,2, 12,34 and ten more of 0,1, which total 13,64. SUM hands back a
// Double, yet currencyTenThousandths still gives exactly 136400, and rounding that double back to
// currency shows 13,64.
TEST_F(Database, CurrencySumsComeBackToTheCent) {
    for (double d : {0.1, 0.2, 12.34})
        db.insert(QStringLiteral("Personen"), {{QStringLiteral("Betrag"), Value::currencyFromDouble(d)}});
    for (int i = 0; i < 10; ++i)
        db.insert(QStringLiteral("Personen"), {{QStringLiteral("Betrag"), Value::currencyFromDouble(0.1)}});
    const Value sum = db.scalar(QStringLiteral("SELECT SUM(Betrag) FROM Personen"));
    EXPECT_EQ(sum.type(), Value::Type::Double);
    EXPECT_EQ(sum.currencyTenThousandths(), 136400);
    EXPECT_EQ(Value::currencyFromDouble(sum.toDouble()).toString(), QStringLiteral("13,64"));
    // As a double, 0.1 + 0.2 is not exactly 0.3, but currencyFromDouble rounds it to 3000
    // ten-thousandths.
    EXPECT_TRUE(Value::currencyFromDouble(0.1 + 0.2) == Value::currency(3000));
    // A sum over a filter reads the same as the single value.
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT Betrag FROM Personen WHERE Betrag = ?"), {Value::currency(123400)}).toString(),
        QStringLiteral("12,34"));
}

// Every amount within kCurrencyExact is stored and read back exactly, on a new connection to the file:
// the ends of the bound, amounts with every digit used, and many chosen at random. currencyExact tells
// the amounts within it from those beyond, which the writers that take amounts from the user, a workbook
// or a backup refuse (the pupil window, the Excel import, the restore); nothing is promised for them here.
TEST_F(Database, CurrencyAmountsWithinTheBoundComeBackExactly) {
    constexpr std::int64_t kRand = plat::kCurrencyExact - 1;  // 99.999.999.999,9999
    // The fixed amounts cover both ends of the bound and their neighbours, a round amount near the
    // end, amounts using every digit, plus 1, -1 and 0.
    std::vector<std::int64_t> betraege = {kRand,
                                          -kRand,
                                          kRand - 1,
                                          -(kRand - 1),
                                          999999999999900,
                                          -999999999999900,
                                          123456789012345,
                                          987654321098765,
                                          100000000000001,
                                          1,
                                          -1,
                                          0,
                                          562949953421311,
                                          562949953421313,
                                          444444444444445,
                                          -765432109876543};
    std::uint64_t zustand = 88172645463325252ULL;  // xorshift: the same amounts every run
    // Each round takes one xorshift step (shifts 13, 7, 17). The remainder modulo 2·kRand + 1 lies
    // in 0 to 2·kRand, so subtracting kRand gives an amount from -kRand to kRand.
    for (int i = 0; i < 20000; ++i) {
        zustand ^= zustand << 13;
        zustand ^= zustand >> 7;
        zustand ^= zustand << 17;
        const auto n = static_cast<std::int64_t>(zustand % static_cast<std::uint64_t>(2 * kRand + 1)) - kRand;
        // Odd rounds keep the full-range amount. Even rounds divide it by 2 to the power i % 50,
        // up to 2^48, so small amounts appear too; for i = 0 the divisor is 1.
        betraege.push_back(i % 2 ? n : n / (std::int64_t{1} << (i % 50)));  // small amounts as well
    }
    {
        // All 20016 inserts (16 fixed, 20000 drawn) run in one transaction and are committed at
        // once before t leaves scope.
        Transaction t(db);
        for (const std::int64_t n : betraege)
            db.insert(QStringLiteral("Personen"), {{QStringLiteral("Betrag"), Value::currency(n)}});
        t.commit();
    }
    // A second connection opened on the same path reads the amounts as committed to the file.
    Connection anderer;
    anderer.open(db.path());
    const plat::Recordset rs = anderer.query(QStringLiteral("SELECT Betrag FROM Personen ORDER BY ID"));
    ASSERT_EQ(rs.count(), static_cast<int>(betraege.size()));
    int falsch = 0;
    // Reporting stops after five mismatches, so a broken conversion yields a few readable failures
    // instead of thousands.
    for (int r = 0; r < rs.count() && falsch < 5; ++r) {
        const Value v = rs.at(r, 0);
        // A row passes only if it comes back typed Currency with exactly the ten-thousandths
        // written; a Double with the right value still fails.
        if (v.type() == Value::Type::Currency && v.currencyTenThousandths() == betraege[static_cast<size_t>(r)])
            continue;
        ++falsch;
        ADD_FAILURE() << betraege[static_cast<size_t>(r)] << " came back as " << v.toString().toStdString();
    }
    // The bound: 99.999.999.999,9999 is within it; 100.000.000.000,0000 and every amount beyond are not.
    EXPECT_TRUE(plat::currencyExact(kRand) && plat::currencyExact(-kRand));
    // kCurrencyExact itself, a larger amount and the int64 maximum must each be refused with
    // either sign.
    for (const std::int64_t n :
         {plat::kCurrencyExact, std::int64_t{123456789012345601}, std::numeric_limits<std::int64_t>::max()}) {
        EXPECT_FALSE(plat::currencyExact(n)) << n;
        EXPECT_FALSE(plat::currencyExact(-n)) << -n;
    }
    // The int64 minimum is checked on its own, since negating it would overflow.
    EXPECT_FALSE(plat::currencyExact(std::numeric_limits<std::int64_t>::min()));
}

// Quotes, semicolons, an injected DROP and backslash or percent signs go in as bound values. Each
// must be found once by equality, update exactly one row and read back unchanged, and table x must
// survive. Recordset::at finds columns by name regardless of case ("name", "NOTIZ").
TEST_F(Database, HostileTextsRoundTripUnchanged) {
    Catalog(db).addTable(QStringLiteral("x"), {{QStringLiteral("a"), coltype::Long}});
    const QString texts[] = {QStringLiteral("O'Brien"), QStringLiteral("a;b"), QStringLiteral("'; DROP TABLE x; --"),
                             QStringLiteral("\"Zitat\" \\ %_")};
    for (const QString& t : texts) {
        SCOPED_TRACE(t.toStdString());
        const auto id = addName(t);
        EXPECT_EQ(db.query(QStringLiteral("SELECT ID FROM Personen WHERE Name = ?"), {t}).count(), 1);
        EXPECT_EQ(db.execute(QStringLiteral("UPDATE Personen SET Notiz = ?, Name = ? WHERE ID = ?"), {t, t + t, id}),
                  1);
        const plat::Recordset rs = db.query(QStringLiteral("SELECT Name, Notiz FROM Personen WHERE ID = ?"), {id});
        EXPECT_EQ(rs.at(0, QStringLiteral("name")).toString(), t + t);
        EXPECT_EQ(rs.at(0, QStringLiteral("NOTIZ")).toString(), t);
    }
    EXPECT_TRUE(Catalog(db).hasTable(QStringLiteral("x")));
    EXPECT_EQ(count(), 4);
}

// The connection must refuse a text holding two statements, and a statement given too few or too
// many bound values. The count of 2 afterwards shows none of the refused deletes removed a row.
TEST_F(Database, StatementsAreCheckedBeforeTheyRun) {
    addName(QStringLiteral("A"));
    addName(QStringLiteral("B"));
    EXPECT_THROW(db.execute(QStringLiteral("DELETE FROM Personen; DELETE FROM Personen")), DbError);
    EXPECT_THROW(db.execute(QStringLiteral("DELETE FROM Personen WHERE Name = ?")), DbError);
    EXPECT_THROW(db.query(QStringLiteral("SELECT * FROM Personen"), {1}), DbError);
    EXPECT_EQ(count(), 2);
    try {
        db.query(QStringLiteral("SELECT * FROM Fehlt"));
        FAIL() << "no error";
    } catch (const DbError& e) {
        // The error carries the program's German prefix followed by SQLite's own message.
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Fehler beim Zugriff auf die Datenbank"))) << e.what();
        EXPECT_TRUE(e.text().contains(QStringLiteral("no such table: Fehlt"))) << e.what();
    }
    // execute returns the number of rows changed: both rows, then none, since no Name is C.
    EXPECT_EQ(db.execute(QStringLiteral("UPDATE Personen SET Anzahl = 1")), 2);
    EXPECT_EQ(db.execute(QStringLiteral("UPDATE Personen SET Anzahl = 1 WHERE Name = 'C'")), 0);
    // Asking a row for a column the result lacks throws instead of giving an empty Value.
    EXPECT_THROW(db.query(QStringLiteral("SELECT 1")).at(0, QStringLiteral("Fehlt")), DbError);
    // Names given to insert are checked as well: a column name carrying SQL and a table name with
    // a quote are both refused.
    EXPECT_THROW(db.insert(QStringLiteral("Personen"), {{QStringLiteral("Name) VALUES ('x'); --"), 1}}), DbError);
    EXPECT_THROW(db.insert(QStringLiteral("Personen\""), {{QStringLiteral("Name"), 1}}), DbError);
    db.close();
    // Once the connection is closed, any statement throws.
    EXPECT_THROW(db.scalar(QStringLiteral("SELECT 1")), DbError);
}

TEST_F(Database, NocaseIsGermanAndCaseBlindForUmlauts) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    // By these orders, case alone makes no difference, an umlaut or accent compares as its base
    // letter and ß as ss. Only where the texts are otherwise equal does the marked form sort after
    // the plain one: Muller < Müller and Straße > STRASSE, yet Straße < Strassf.
    const Case cases[] = {
        {"Müller", "müller", 0}, {"MÜLLER", "müller", 0}, {"Muller", "Müller", -1}, {"Müller", "Mullera", -1},
        {"Ärger", "Apfel", 1},   {"Ärger", "Birne", -1},  {"Straße", "STRASSE", 1}, {"Straße", "Strassf", -1},
        {"abc", "ABD", -1},      {"", "a", -1},           {"Élan", "elan", 1},      {"Öl", "Ol", 1},
        {"Öl", "Olaf", -1},      {"Zoë", "ZOE", 1},
    };
    // The CASE turns the NOCASE comparison into 0, -1 or 1; each pair is also run swapped, which
    // must give the opposite order.
    const QString sql =
        QStringLiteral("SELECT CASE WHEN ?1 = ?2 COLLATE NOCASE THEN 0 WHEN ?1 < ?2 COLLATE NOCASE THEN -1 ELSE 1 END");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(db.scalar(sql, {c.a, c.b}).toLong(), c.order);
        EXPECT_EQ(db.scalar(sql, {c.b, c.a}).toLong(), -c.order);
    }

    for (const char* n : {"Zebra", "Müller", "Birne", "Mullerin", "Ärger", "müller", "apfel", "Muller"})
        addName(QString::fromUtf8(n));
    // Name = ? has no COLLATE and still matches Müller and müller, so the column itself compares
    // NOCASE.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Personen WHERE Name = ?"), {"MÜLLER"}).toLong(), 2);
    const QStringList sorted = names(QStringLiteral("SELECT Name FROM Personen ORDER BY Name, ID"));
    // Müller and müller compare equal, so ORDER BY Name, ID keeps them in insertion order.
    EXPECT_EQ(sorted, (QStringList{"apfel", "Ärger", "Birne", "Muller", "Müller", "müller", "Mullerin", "Zebra"}));
}

// The Turkish dotted İ and dotless ı are i in either case, and ẞ is ß: equal under = (and so one letter: "Yilmaz" is
// "Yılmaz" as both are "YILMAZ"), sorted among their namesakes by ID, and found by LIKE; the German order stays.
TEST_F(Database, NocaseTakesTheTurkishIAndTheCapitalSharpSAsOneLetter) {
    const QString sql =
        QStringLiteral("SELECT CASE WHEN ?1 = ?2 COLLATE NOCASE THEN 0 WHEN ?1 < ?2 COLLATE NOCASE THEN -1 ELSE 1 END");
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    const Case cases[] = {
        {"YILMAZ", "Yılmaz", 0}, {"Yilmaz", "Yılmaz", 0},  {"İlkay", "ilkay", 0},    {"ILKAY", "ılkay", 0},
        {"STRAUẞ", "Strauß", 0}, {"STRAUẞ", "Strauss", 1}, {"Yıldız", "Yilmaz", -1}, {"Straße", "Strauß", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(db.scalar(sql, {c.a, c.b}).toLong(), c.order);
        EXPECT_EQ(db.scalar(sql, {c.b, c.a}).toLong(), -c.order);
    }
    // Yılmaz, YILMAZ and Yilmaz compare equal, so ORDER BY Name, ID keeps them in insertion order
    // (1st, 5th, 7th). Likewise STRAUẞ (3rd) sorts before Strauß (8th), both after Strauss.
    for (const char* n : {"Yılmaz", "Zander", "STRAUẞ", "Yıldız", "YILMAZ", "Strauss", "Yilmaz", "Strauß", "demir"})
        addName(QString::fromUtf8(n));
    EXPECT_EQ(names(QStringLiteral("SELECT Name FROM Personen ORDER BY Name, ID")),
              (QStringList{"demir", "Strauss", "STRAUẞ", "Strauß", "Yıldız", "Yılmaz", "YILMAZ", "Yilmaz", "Zander"}));
    // A literal written into the query is compared by the column's NOCASE just like a bound value.
    EXPECT_EQ(names(QStringLiteral("SELECT Name FROM Personen WHERE Name = 'yilmaz' ORDER BY ID")),
              (QStringList{"Yılmaz", "YILMAZ", "Yilmaz"}));
    EXPECT_EQ(names(QStringLiteral("SELECT Name FROM Personen WHERE Name = 'strauß' ORDER BY ID")),
              (QStringList{"STRAUẞ", "Strauß"}));
    // 'YIL%' matches Yıldız as well as the three spellings of Yilmaz, both sharp s forms match
    // '%ß', and the dotted capital in 'DEMİR' matches demir.
    EXPECT_EQ(names(QStringLiteral("SELECT Name FROM Personen WHERE Name LIKE 'YIL%' ORDER BY ID")),
              (QStringList{"Yılmaz", "Yıldız", "YILMAZ", "Yilmaz"}));
    EXPECT_EQ(names(QStringLiteral("SELECT Name FROM Personen WHERE Name LIKE '%ß' ORDER BY ID")),
              (QStringList{"STRAUẞ", "Strauß"}));
    EXPECT_EQ(names(QStringLiteral("SELECT Name FROM Personen WHERE Name LIKE 'DEMİR' ORDER BY ID")),
              QStringList{"demir"});
}

TEST_F(Database, LikeIsCaseBlindForUmlauts) {
    struct Case {
        const char* text;
        const char* pattern;
        const char* escape;
        int match;
    };
    // LIKE folds case but not marks: Mü% misses Muller. _ stands for exactly one character, and
    // the escape character makes the following % or _ literal.
    const Case cases[] = {
        {"Müller", "MÜ%", nullptr, 1}, {"müller", "_ÜLLER", nullptr, 1}, {"Muller", "Mü%", nullptr, 0},
        {"abc", "A%C", nullptr, 1},    {"abXc", "a_c", nullptr, 0},      {"", "%", nullptr, 1},
        {"Ärger", "%ä%", nullptr, 1},  {"50%", "50\\%", "\\", 1},        {"500", "50\\%", "\\", 0},
        {"a_b", "a!_b", "!", 1},       {"axb", "a!_b", "!", 0},          {"Grösse", "%SSE", nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " LIKE " + c.pattern);
        const Value v = c.escape ? db.scalar(QStringLiteral("SELECT ? LIKE ? ESCAPE ?"), {c.text, c.pattern, c.escape})
                                 : db.scalar(QStringLiteral("SELECT ? LIKE ?"), {c.text, c.pattern});
        EXPECT_EQ(v.toLong(), c.match);
    }
    // LIKE on NULL gives NULL rather than 0, and an escape of two characters is an error.
    EXPECT_TRUE(db.scalar(QStringLiteral("SELECT NULL LIKE 'a'")).isNull());
    EXPECT_THROW(db.scalar(QStringLiteral("SELECT 'a' LIKE 'a' ESCAPE 'ab'")), DbError);
}

// A Transaction destroyed without commit rolls back everything since it began, leaving only the
// row written before it.
TEST_F(Database, TransactionsRollBackAndNest) {
    addName(QStringLiteral("vorher"));
    {
        Transaction t(db);
        addName(QStringLiteral("weg"));
        db.execute(QStringLiteral("UPDATE Personen SET Name = 'geändert'"));
    }  // no commit
    EXPECT_EQ(names(), QStringList{QStringLiteral("vorher")});
    EXPECT_FALSE(db.inTransaction());

    {
        // Inner Transaction objects inside an open one: the inner one left without commit discards
        // only B, the committed inner one keeps C, and the connection stays in the outer
        // transaction until outer.commit.
        Transaction outer(db);
        addName(QStringLiteral("A"));
        {
            Transaction inner(db);
            addName(QStringLiteral("B"));
        }
        {
            Transaction inner(db);
            addName(QStringLiteral("C"));
            inner.commit();
        }
        EXPECT_TRUE(db.inTransaction());
        outer.commit();
    }
    EXPECT_EQ(names(), (QStringList{"vorher", "A", "C"}));

    // Plain begin and rollback: a second begin while one is open throws, and rollback drops D,
    // leaving vorher, A and C.
    db.begin();
    EXPECT_THROW(db.begin(), DbError);
    addName(QStringLiteral("D"));
    db.rollback();
    EXPECT_EQ(count(), 3);
}

TEST_F(Database, OpenRefusesFilesThatAreNoDatabase) {
    // Both blocks are 4096 bytes: 20 header bytes plus 4076 filler, and the 16-byte SQLite header
    // plus 4080 filler.
    QByteArray access("\x00\x01\x00\x00Standard Jet DB\x00", 20);
    access += QByteArray(4076, '\x55');
    const QByteArray garbledSqlite = QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\x7f');
    struct Case {
        const char* file;
        QByteArray bytes;
        bool create;
    };
    // Both of the first two cases must fail alike, so creation being allowed does not turn a
    // non-empty foreign file into a new database; an empty file without creation is refused too.
    const Case cases[] = {
        {"kunden.mdb", access, false},    {"kunden2.mdb", access, true},       {"notiz.txt", "Hallo Welt\r\n", true},
        {"leer.db", QByteArray(), false}, {"kaputt.db", garbledSqlite, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = root.file(QString::fromLatin1(c.file));
        testenv::writeBytes(path, c.bytes);
        Connection other;
        try {
            other.open(path, c.create);
            FAIL() << "opened";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.text().contains(QStringLiteral("ist keine gültige Datenbank."))) << e.what();
        }
        // A failed open leaves the connection closed, the file byte for byte as written, and no
        // -journal file beside it.
        EXPECT_FALSE(other.isOpen());
        EXPECT_EQ(testenv::readBytes(path), c.bytes);
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")));
    }

    Connection other;
    const QString missing = root.file(QStringLiteral("fehlt.db"));
    try {
        other.open(missing);
        FAIL() << "opened";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("wurde nicht gefunden"))) << e.what();
    }
    // Opening a missing file without creation fails and does not create it.
    EXPECT_FALSE(QFile::exists(missing));

    // An empty file counts as new only when asked to create.
    const QString empty = root.file(QStringLiteral("neu.db"));
    testenv::writeBytes(empty, QByteArray());
    other.open(empty, true);
    Catalog(other).addTable(QStringLiteral("T"), {{QStringLiteral("A"), coltype::Text}});
    other.close();
    other.open(empty);
    // The table written before close is there after reopening, found by its name in another case.
    EXPECT_TRUE(Catalog(other).hasTable(QStringLiteral("t")));
}

// The Catalog finds tables and columns regardless of case and checks definitions before adding
// them.
TEST_F(Database, CatalogReportsTypesAndAddsCaseBlind) {
    Catalog cat(db);
    std::vector<std::pair<QString, int>> got;
    for (const ColumnDef& c : cat.columns(QStringLiteral("PERSONEN"))) got.emplace_back(c.name, c.type);
    // Each declared type reports a fixed number. The auto-numbered ID and Anzahl, both Long, both
    // report 3 and differ only in autoNumber.
    const std::vector<std::pair<QString, int>> expected = {{"ID", 3},    {"Name", 202}, {"Notiz", 203}, {"Betrag", 6},
                                                           {"Datum", 7}, {"Aktiv", 11}, {"Anzahl", 3},  {"Wert", 5}};
    EXPECT_EQ(got, expected);
    EXPECT_TRUE(cat.column(QStringLiteral("personen"), QStringLiteral("id"))->autoNumber);
    EXPECT_FALSE(cat.column(QStringLiteral("personen"), QStringLiteral("Anzahl"))->autoNumber);
    // An unknown column gives an empty optional, while asking for the columns of an unknown table
    // throws.
    EXPECT_FALSE(cat.column(QStringLiteral("personen"), QStringLiteral("Fehlt")).has_value());
    EXPECT_EQ(cat.tables(), QStringList{QStringLiteral("Personen")});  // sqlite_sequence is not the user's
    EXPECT_FALSE(cat.hasTable(QStringLiteral("Fehlt")));
    EXPECT_THROW(cat.columns(QStringLiteral("Fehlt")), DbError);

    // A column added through the lower-case table name is found as GRÖSSE, so column lookup folds
    // umlaut case too.
    cat.addColumn(QStringLiteral("personen"), {QStringLiteral("Grösse"), coltype::Memo});
    EXPECT_EQ(cat.column(QStringLiteral("Personen"), QStringLiteral("GRÖSSE"))->type, coltype::Memo);
    // A column differing only in case is refused, as are a second auto-number column, a table name
    // that exists in another case, a table with no columns and names that are not plain.
    EXPECT_THROW(cat.addColumn(QStringLiteral("Personen"), {QStringLiteral("grösse"), coltype::Text}), DbError);
    EXPECT_THROW(cat.addColumn(QStringLiteral("Personen"), {QStringLiteral("Nr"), coltype::Long, true}), DbError);
    EXPECT_THROW(cat.addTable(QStringLiteral("personen"), {{QStringLiteral("A"), coltype::Text}}), DbError);
    EXPECT_THROW(cat.addTable(QStringLiteral("Leer"), {}), DbError);
    EXPECT_THROW(cat.addTable(QStringLiteral("T;x"), {{QStringLiteral("A"), coltype::Text}}), DbError);
    EXPECT_THROW(cat.addTable(QStringLiteral("T"), {{QStringLiteral("A B"), coltype::Text}}), DbError);

    struct Name {
        const char* text;
        bool plain;
    };
    // Letters including umlauts, digits, underscore and hyphen are plain; the empty name, spaces,
    // quotes, semicolons and parentheses are not.
    for (const Name& n :
         {Name{"Kl_Nr", true}, Name{"Grösse", true}, Name{"GR7", true}, Name{"Beitrag-0", true}, Name{"", false},
          Name{"a b", false}, Name{"x\"y", false}, Name{"x'y", false}, Name{"a;b", false}, Name{"a)b", false}})
        EXPECT_EQ(plat::isPlainIdentifier(QString::fromUtf8(n.text)), n.plain) << n.text;
}

// Anna predates the Neu column, and neither row sets Aktiv. All four fields must still read as
// Boolean Falsch, not NULL, so an equality test against false counts both rows.
TEST_F(Database, YesNoFieldsAreNoUntilSet) {
    addName(QStringLiteral("Anna"));
    Catalog(db).addColumn(QStringLiteral("Personen"), {QStringLiteral("Neu"), coltype::Boolean});
    addName(QStringLiteral("Ben"));
    const plat::Recordset rs = db.query(QStringLiteral("SELECT Aktiv, Neu FROM Personen ORDER BY ID"));
    for (int r = 0; r < rs.count(); ++r)
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(rs.at(r, c).type(), Value::Type::Boolean) << r << c;
            EXPECT_EQ(rs.at(r, c).toString(), QStringLiteral("Falsch")) << r << c;
        }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Personen WHERE Neu = ?"), {false}).toLong(), 2);
}

TEST_F(Database, SetColumnTypeKeepsRowsIdsAndCounter) {
    Catalog cat(db);
    cat.addTable(QStringLiteral("Stammdaten"), {{QStringLiteral("ID"), coltype::Long, true},
                                                {QStringLiteral("SCH_Geb"), coltype::Date},
                                                {QStringLiteral("PLZ"), coltype::Long},
                                                {QStringLiteral("Name"), coltype::Text}});
    auto add = [&](const Value& geb, const Value& plz, const QString& name) {
        return db.insert(
            QStringLiteral("Stammdaten"),
            {{QStringLiteral("SCH_Geb"), geb}, {QStringLiteral("PLZ"), plz}, {QStringLiteral("Name"), name}});
    };
    add(Value::date(QDate(2010, 5, 3)), 12345, QStringLiteral("Anna"));
    add(Value(), 1234, QStringLiteral("Ben"));
    add(Value::date(QDate(2011, 12, 24)), Value(), QStringLiteral("Cem"));
    // Inserting and at once deleting "weg" uses up ID 4, so the next row getting 5 later shows the
    // change kept the counter.
    db.execute(QStringLiteral("DELETE FROM Stammdaten WHERE ID = ?"), {add(Value(), Value(), QStringLiteral("weg"))});

    // Each row is rendered as its display texts joined by |, so a before and after comparison
    // covers IDs, values and NULLs as shown.
    auto rows = [&] {
        QStringList out;
        const plat::Recordset rs =
            db.query(QStringLiteral("SELECT ID, SCH_Geb, PLZ, Name FROM Stammdaten ORDER BY ID"));
        for (int r = 0; r < rs.count(); ++r) {
            QStringList f;
            for (const Value& v : rs.row(r)) f << v.toString();
            out << f.join(QLatin1Char('|'));
        }
        return out;
    };
    const QStringList before = rows();

    // Table and column names are passed in other cases on purpose; the changes still apply.
    cat.setColumnType(QStringLiteral("stammdaten"), QStringLiteral("sch_geb"), coltype::Text);
    cat.setColumnType(QStringLiteral("Stammdaten"), QStringLiteral("PLZ"), coltype::Text);
    EXPECT_EQ(cat.column(QStringLiteral("Stammdaten"), QStringLiteral("SCH_Geb"))->type, coltype::Text);
    EXPECT_EQ(cat.column(QStringLiteral("Stammdaten"), QStringLiteral("PLZ"))->type, coltype::Text);
    EXPECT_TRUE(cat.column(QStringLiteral("Stammdaten"), QStringLiteral("ID"))->autoNumber);
    EXPECT_EQ(rows(), before);  // the same texts, now stored as text
    // The value is now held as text, so it reads back as Text, and the PLZ filter needs the quoted
    // '12345'.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT SCH_Geb FROM Stammdaten WHERE ID = 1")).type(), Value::Type::Text);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ID FROM Stammdaten WHERE Name = 'ANNA' AND PLZ = '12345'")).toLong(), 1);
    EXPECT_EQ(add(Value(), Value(), QStringLiteral("Dora")), 5);  // the counter is not reset
    // The change leaves no extra table behind in the list.
    EXPECT_EQ(cat.tables(), (QStringList{"Personen", "Stammdaten"}));

    // Back to a date; a value that does not convert refuses the change and keeps everything.
    cat.setColumnType(QStringLiteral("Stammdaten"), QStringLiteral("SCH_Geb"), coltype::Date);
    EXPECT_TRUE(db.scalar(QStringLiteral("SELECT SCH_Geb FROM Stammdaten WHERE ID = 3")) ==
                Value::date(QDate(2011, 12, 24)));
    const QStringList beforeFailure = rows();
    // Name holds texts such as Anna that cannot become Long, so the change throws. Rows, column
    // type and transaction state must all be as before.
    EXPECT_THROW(cat.setColumnType(QStringLiteral("Stammdaten"), QStringLiteral("Name"), coltype::Long), DbError);
    EXPECT_EQ(rows(), beforeFailure);
    EXPECT_EQ(cat.column(QStringLiteral("Stammdaten"), QStringLiteral("Name"))->type, coltype::Text);
    EXPECT_FALSE(db.inTransaction());
    // The auto-numbered ID column refuses a change of type.
    EXPECT_THROW(cat.setColumnType(QStringLiteral("Stammdaten"), QStringLiteral("ID"), coltype::Text), DbError);
    EXPECT_EQ(cat.tables(), (QStringList{"Personen", "Stammdaten"}));
}

}  // namespace
