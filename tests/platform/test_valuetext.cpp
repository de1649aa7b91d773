// German value text: Val, banker's rounding, German numbers, dates and times, Wahr/Falsch.
#include "platform/valuetext.h"

#include "platform/database.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
// Turns the UTF-8 source literals, umlauts and emoji included, into QString for every case below.
QString q(const char* s) { return QString::fromUtf8(s); }
}  // namespace

TEST(ValueText, ValReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double expected;
    };
    // Val reads from the start and stops at the first character that cannot continue a number,
    // giving 0 when nothing is read. Blanks, tabs and line breaks are skipped even between digits,
    // so "\t8\n9" reads 89 and "3 . 5" reads 3.5. A comma stops the number ("2,5" gives 2), only
    // one sign is taken ("--5" gives 0), D works like E ("1d2" gives 100), and an exponent without
    // digits ("2e") is ignored.
    const Case cases[] = {
        {"  12.5abc", 12.5}, {"1 2", 12},    {"abc", 0},    {"-3", -3},
        {".5", 0.5},         {"2,5", 2},     {"", 0},       {"+7", 7},
        {"- 4", -4},         {"1.2.3", 1.2}, {"1e3", 1000}, {"1E-2x", 0.01},
        {"2e", 2},           {"\t8\n9", 89}, {"--5", 0},    {".", 0},
        {"007", 7},          {"12ä3", 12},   {"1d2", 100},  {"3 . 5", 3.5},
        {"-0", 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(plat::Val(q(c.text)), c.expected) << c.text;
}

TEST(ValueText, RoundingIsHalfToEvenOnTheDecimalValue) {
    struct Case {
        double value;
        int decimals;
        double expected;
    };
    // Halves are judged on the number as written in decimal, not on its binary value: 2.675 is
    // held slightly below 2.675 yet rounds to 2.68, and 1.005 rounds to the even 1.00. Exact
    // halves go to the even neighbour whatever the sign (2.5 to 2, 3.5 to 4, -2.5 to -2). Anything
    // off the half goes to the nearer side (2.4999 to 2, 2.5001 to 3), and 1e20 passes unchanged.
    const Case cases[] = {
        {2.5, 0, 2},         {3.5, 0, 4},      {-2.5, 0, -2},    {-3.5, 0, -4},    {0.5, 0, 0},
        {1.5, 0, 2},         {2.4999, 0, 2},   {2.5001, 0, 3},   {0.125, 2, 0.12}, {0.375, 2, 0.38},
        {1.005, 2, 1.0},     {1.015, 2, 1.02}, {2.675, 2, 2.68}, {1.0049, 2, 1.0}, {12345.675, 2, 12345.68},
        {0.1 + 0.2, 1, 0.3}, {9.995, 2, 10.0}, {99.5, 0, 100},   {0.004, 2, 0},    {1e20, 2, 1e20},
        {123.456, 0, 123},   {-0.4, 0, 0},     {7.45, 1, 7.4},   {7.55, 1, 7.6},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(plat::roundHalfEven(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;

    // roundToLong applies the same half-to-even rule but yields a 64-bit integer.
    EXPECT_EQ(plat::roundToLong(2.5), 2);
    EXPECT_EQ(plat::roundToLong(3.5), 4);
    EXPECT_EQ(plat::roundToLong(-2.5), -2);
    // 123456789012.5 is held exactly as a double, so it is a true half and goes to the even
    // 123456789012.
    EXPECT_EQ(plat::roundToLong(123456789012.5), 123456789012);
    // A value beyond the 64-bit range is clamped to the maximum, and NaN gives 0.
    EXPECT_EQ(plat::roundToLong(1e300), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(plat::roundToLong(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(ValueText, GermanNumbersParse) {
    struct Case {
        const char* text;
        double expected;
    };
    // A dot only separates thousands and a comma marks the decimals. A sign, surrounding blanks,
    // one empty side of the comma and an E exponent are accepted, so "1.000" is 1000 and "12," is
    // 12.
    const Case valid[] = {
        {"12,50", 12.5}, {"1.000,00", 1000}, {"-0,5", -0.5}, {"-3", -3},      {" 7 ", 7},
        {"0", 0},        {",5", 0.5},        {"12,", 12},    {"+4,25", 4.25}, {"1.234.567,891", 1234567.891},
        {"1.000", 1000}, {"1,5E3", 1500},    {"2e-1", 0.2},
    };
    for (const Case& c : valid) {
        const auto v = plat::parseGermanNumber(q(c.text));
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*v, c.expected) << c.text;
        // isNumeric agrees with parseGermanNumber on every valid case and every invalid one.
        EXPECT_TRUE(plat::isNumeric(q(c.text))) << c.text;
    }
    // A dot not between groups of three would silently multiply ("12.5" as 125): no number.
    const char* invalid[] = {"",       "  ", "abc", "12a",   "1,2,3", "12.5",    "1.00,00", ".000",
                             "1..000", "-",  ",",   "1 000", "1,5E",  "12,50 €", "0x10",    "--1"};
    // Also rejected are a second comma, an inner blank, a trailing currency sign, hex, a doubled
    // or lone sign, a lone comma and an exponent without digits ("1,5E").
    for (const char* t : invalid) {
        EXPECT_FALSE(plat::parseGermanNumber(q(t)).has_value()) << t;
        EXPECT_FALSE(plat::isNumeric(q(t))) << t;
    }
}

// Amounts are read from their written digits: a fifth decimal rounds half to even as written, and
// every 64-bit amount is read exactly, the ends of the range included.
TEST(ValueText, GermanAmountsReadExactlyInTenThousandths) {
    // Both ends are reachable exactly: "-922337203685477,58085" is a half below kMin and, rounded
    // half to even, lands on kMin's even last digit 8.
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct Case {
        const char* text;
        std::int64_t expected;
    };
    // Results are in ten-thousandths, so "12,5" gives 125000. Digits past the fourth decimal round
    // half to even on the written digits: "0,00015" is 1.5 units and gives 2, "0,00025" is 2.5
    // units and also gives 2, and "0,000250000000000000001" lies above the half and gives 3. The
    // exponent shifts the digits before rounding, so "1,5E-4" gives 2 and "1E+14" gives 10^18,
    // which is still in range.
    const Case valid[] = {
        {"12,5", 125000},
        {"1.250,00", 12500000},
        {"-0,0001", -1},
        {"0,00015", 2},
        {"0,00025", 2},
        {"-0,00015", -2},
        {"0,000250000000000000001", 3},
        {"0,00004999", 0},
        {"-0,00004", 0},
        {"1,5E-4", 2},
        {"1E+14", 1000000000000000000},
        {"922337203685477,5807", kMax},
        {"922.337.203.685.477,5807", kMax},
        {"922337203685477,58074999", kMax},
        {"-922337203685477,5808", kMin},
        {"-922337203685477,58085", kMin},
        {"0,0000000000000000000000001", 0},
        {"0E+999999999", 0},
    };
    for (const Case& c : valid) {
        // beyond is preset to the opposite of what is expected in each loop, which proves the
        // function writes it on every call.
        bool beyond = true;
        const auto v = plat::parseGermanAmount(q(c.text), &beyond);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(*v, c.expected) << c.text;
        EXPECT_FALSE(beyond) << c.text;
    }
    // These texts are well formed, but their rounded value lies outside the 64-bit range; "1E+15",
    // for example, is 10^19 ten-thousandths. They return no value and set beyond.
    const char* beyondRange[] = {"922337203685477,5808",  "922337203685477,58075",
                                 "-922337203685477,5809", "1E+15",
                                 "99999999999999999999",  "1E400"};
    for (const char* t : beyondRange) {
        bool beyond = false;
        EXPECT_FALSE(plat::parseGermanAmount(q(t), &beyond).has_value()) << t;
        EXPECT_TRUE(beyond) << t;
    }
    // Malformed texts return no value and leave beyond false, so a caller can tell a wrong input
    // from a too large one. "1E+15,5" counts as malformed, not too large, because a comma may not
    // follow the exponent.
    for (const char* t : {"", "abc", "12.5", "12,50 €", "1E+15,5"}) {
        bool beyond = true;
        EXPECT_FALSE(plat::parseGermanAmount(q(t), &beyond).has_value()) << t;
        EXPECT_FALSE(beyond) << t;
    }
}

// A stored amount of older data, whatever its type, by one rule: a text written the German way or, when it
// is no German number, the English way; a text that reads both ways is German; anything else is no amount.
TEST(ValueText, StoredAmountsReadOneWay) {
    using plat::Value;
    // A text is tried the German way first and the English way only when it is no German number.
    // "12,345" and "1.234" therefore read German, while "12.5" and "1,234.50" read only English.
    // English grouping needs three digits after every comma and digits after the dot. Other types
    // convert directly: a currency value is already in ten-thousandths, integer 3 becomes 30000
    // and double 12.345 becomes 123450. A too large double, null and a boolean give no amount.
    const std::pair<Value, std::optional<std::int64_t>> cases[] = {
        {Value::text(q("1.234,50")), 12345000},
        {Value::text(q("1,234.50")), 12345000},
        {Value::text(q(" -1,234,567.5 ")), -12345675000},
        {Value::text(q("12.5")), 125000},
        {Value::text(q("0.00015")), 2},      // to four decimals, half to even, as a Currency column keeps it
        {Value::text(q("12,345")), 123450},  // German and English alike: the German amount
        {Value::text(q("1.234")), 12340000},
        {Value::text(q("1,5")), 15000},
        {Value::text(q("abc")), std::nullopt},
        {Value::text(q("1,23.4")), std::nullopt},  // English groups of three or none
        {Value::text(q("1,234.")), std::nullopt},
        {Value::text(q("12,50 €")), std::nullopt},
        {Value::text(q("")), std::nullopt},
        {Value::text(q("922337203685477,5808")), std::nullopt},  // beyond the range: not read the other way
        {Value::currency(123450), 123450},
        {Value::integer(3), 30000},
        {Value::number(12.345), 123450},
        {Value::number(1e300), std::nullopt},
        {Value::null(), std::nullopt},
        {Value::boolean(true), std::nullopt},
    };
    for (const auto& [v, expected] : cases) {
        EXPECT_EQ(plat::storedAmount(v), expected) << v.toString().toStdString();
        // For texts, the Value path and parseStoredAmount must give the same result.
        if (v.type() == Value::Type::Text) {
            EXPECT_EQ(plat::parseStoredAmount(v.toString()), expected);
        }
    }
}

// A written decimal to a given number of decimals, rounded once on its digits as written: never first to
// four decimals, never through a binary number.
TEST(ValueText, GermanDecimalsAreRoundedOnceOnTheirWrittenDigits) {
    using plat::Rounding;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct Case {
        const char* text;
        int decimals;
        Rounding rounding;
        std::int64_t expected;
    };
    // Results are in units of 10^-decimals and are rounded once from the written digits. Half away
    // from zero turns "-2,345" into -235 and "-0,005" into -1. Half to even turns "0,005" into 0
    // and "0,015" into 2. A long run of nines below the half still gives 0.
    const Case valid[] = {
        {"1,23495", 2, Rounding::HalfAwayFromZero, 123},  // not 1,2350 and then 1,24
        {"-2,345", 2, Rounding::HalfAwayFromZero, -235},
        {"-0,005", 2, Rounding::HalfAwayFromZero, -1},
        {"0,004999999999999999999", 2, Rounding::HalfAwayFromZero, 0},  // a double reads 0,005
        {"0,005", 2, Rounding::HalfEven, 0},
        {"0,015", 2, Rounding::HalfEven, 2},
        {"10", 2, Rounding::HalfAwayFromZero, 1000},
        {"12.345.678.901.234,56", 2, Rounding::HalfAwayFromZero, 1234567890123456},
        {"99.999.999.999,994999", 2, Rounding::HalfAwayFromZero, 9999999999999},
        {"99.999.999.999,995", 2, Rounding::HalfAwayFromZero, 10000000000000},
        {"2,5", 0, Rounding::HalfEven, 2},
        {"2,5", 0, Rounding::HalfAwayFromZero, 3},
        {"-2,5", 0, Rounding::HalfAwayFromZero, -3},
        {"1,5E3", 0, Rounding::HalfAwayFromZero, 1500},
        {"1,5E-2", 2, Rounding::HalfAwayFromZero, 2},
        {"92233720368547758,07", 2, Rounding::HalfAwayFromZero, kMax},
    };
    for (const Case& c : valid) {
        bool beyond = true;
        const auto v = plat::parseGermanDecimal(q(c.text), c.decimals, c.rounding, &beyond);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(*v, c.expected) << c.text;
        EXPECT_FALSE(beyond) << c.text;
    }
    // At two decimals the largest value is "92233720368547758,07". Half a unit more, one unit
    // below the negative end, or 10^18 scaled by 100 is beyond the range.
    for (const char* t : {"92233720368547758,075", "-92233720368547758,09", "1E+18"}) {
        bool beyond = false;
        EXPECT_FALSE(plat::parseGermanDecimal(q(t), 2, Rounding::HalfAwayFromZero, &beyond).has_value()) << t;
        EXPECT_TRUE(beyond) << t;
    }
    // Forms the German reader rejects, English grouping included, are malformed here as well and
    // leave beyond false.
    for (const char* t : {"7,5 €", "1,250.00", "abc", "", "12.5"}) {
        bool beyond = true;
        EXPECT_FALSE(plat::parseGermanDecimal(q(t), 2, Rounding::HalfAwayFromZero, &beyond).has_value()) << t;
        EXPECT_FALSE(beyond) << t;
    }
}

// Totals wider than 64 bits are shown to the cent like any amount, with or without thousands separators.
TEST(ValueText, WideTotalsShowToTheCent) {
    // 2^64 ten-thousandths does not fit in 64 bits, so CurrencySum must be wider, and formatting
    // must divide it without cutting off the high bits.
    const plat::CurrencySum zwei64 = static_cast<plat::CurrencySum>(1) << 64;
    // 2^64 is 18446744073709551616 ten-thousandths, which is 1844674407370955,1616 and shows as
    // ,16 to the cent.
    EXPECT_EQ(plat::formatCurrency(zwei64), q("1.844.674.407.370.955,16"));
    // Taking 50 more from the negative amount makes the fraction ,1666, which rounds to ,17 and
    // keeps the minus sign.
    EXPECT_EQ(plat::formatCurrency(-zwei64 - 50), q("-1.844.674.407.370.955,17"));
    // With false no thousands separators are written; 2^64 times 1000 is 1844674407370955161,6000
    // and shows as ,60.
    EXPECT_EQ(plat::formatCurrency(zwei64 * 1000, false), q("1844674407370955161,60"));
    EXPECT_EQ(plat::formatCurrency(123450, false), q("12,35"));
    // -50 is half a cent and rounds away from zero to -0,01. -49 rounds to zero and shows without
    // a minus sign.
    EXPECT_EQ(plat::formatCurrency(-50, false), q("-0,01"));
    EXPECT_EQ(plat::formatCurrency(-49, false), q("0,00"));
    // currencyCents rounds the same way to whole cents: -100050 is -10,0050 and gives -1001.
    EXPECT_TRUE(plat::currencyCents(zwei64) == static_cast<plat::CurrencySum>(184467440737095516));
    EXPECT_TRUE(plat::currencyCents(-100050) == -1001);
    // The amount a row shows, to add up: what formatCurrency shows, and nothing below the cent.
    for (const plat::CurrencySum a : {plat::CurrencySum(123450), plat::CurrencySum(-50), plat::CurrencySum(-49),
                                      plat::CurrencySum(100049), zwei64 + 49}) {
        // currencyAsShown keeps ten-thousandths but drops everything below the cent that is shown,
        // so summing these values gives the sum of what the rows show: 123450 becomes 123500 and
        // 100049 becomes 100000.
        const plat::CurrencySum gezeigt = plat::currencyAsShown(a);
        EXPECT_EQ(plat::formatCurrency(gezeigt), plat::formatCurrency(a));
        EXPECT_TRUE(gezeigt % 100 == 0);
    }
    EXPECT_TRUE(plat::currencyAsShown(123450) == 123500 && plat::currencyAsShown(-50) == -100);
}

TEST(ValueText, NumbersFormatTheGermanWay) {
    struct Fixed {
        double value;
        int decimals;
        const char* expected;
    };
    // Format rounds half away from zero, on the decimal value.
    const Fixed fixed[] = {
        {12.5, 2, "12,50"},     {-0.5, 2, "-0,50"}, {0, 2, "0,00"},         {1234.5, 2, "1234,50"}, {2.5, 0, "3"},
        {1.005, 2, "1,01"},     {0.125, 2, "0,13"}, {-0.001, 2, "0,00"},    {9.995, 2, "10,00"},    {7, 0, "7"},
        {0.1 + 0.2, 2, "0,30"}, {-2.5, 0, "-3"},    {3.14159, 4, "3,1416"},
    };
    // formatFixed writes no thousands separators ("1234,50"). -0.001 rounds to zero and shows as
    // "0,00" without a minus sign.
    for (const Fixed& c : fixed) EXPECT_EQ(plat::formatFixed(c.value, c.decimals), q(c.expected)) << c.value;

    struct Standard {
        double value;
        const char* expected;
    };
    // formatStandard always shows two decimals and groups thousands with dots; 999.999 rounds up
    // into a new group and shows as "1.000,00".
    const Standard standard[] = {
        {1000, "1.000,00"},   {1234567.891, "1.234.567,89"},
        {-1000, "-1.000,00"}, {999.999, "1.000,00"},
        {0, "0,00"},          {12.5, "12,50"},
        {-0.25, "-0,25"},     {100000, "100.000,00"},
    };
    for (const Standard& c : standard) EXPECT_EQ(plat::formatStandard(c.value), q(c.expected)) << c.value;

    // numberText writes no grouping and no trailing zeros. The cases show rounding to fifteen
    // significant digits: 0.1+0.2 shows "0,3" and 2/3 shows "0,666666666666667", while the
    // fifteen-digit 123456789012345 stays plain. 1e16 and 1.5e-7 switch to exponent form with a
    // sign and at least two exponent digits, but 0.00001 stays plain.
    const Standard cstr[] = {
        {12.5, "12,5"},
        {3, "3"},
        {-0.25, "-0,25"},
        {0.1 + 0.2, "0,3"},
        {0, "0"},
        {1e16, "1E+16"},
        {1.5e-7, "1,5E-07"},
        {0.00001, "0,00001"},
        {123456789012345.0, "123456789012345"},
        {1000, "1000"},
        {2.0 / 3.0, "0,666666666666667"},
    };
    for (const Standard& c : cstr) EXPECT_EQ(plat::numberText(c.value), q(c.expected)) << c.value;
}

TEST(ValueText, DatesReadTheGermanWay) {
    struct Case {
        const char* text;
        int y, m, d;
    };
    // Day and month may have one or two digits. A year of one or two digits is placed by a
    // cut-off: 0 to 29 go to the 2000s and 30 to 99 to the 1900s, so "1.2.29" is 2029 and "1.2.30"
    // is 1930. Blanks around the date are allowed.
    const Case valid[] = {
        {"01.02.2024", 2024, 2, 1},   {"1.2.2024", 2024, 2, 1}, {"29.02.2024", 2024, 2, 29},  {"01.02.10", 2010, 2, 1},
        {"1.2.29", 2029, 2, 1},       {"1.2.30", 1930, 2, 1},   {"31.12.99", 1999, 12, 31},   {"1.1.00", 2000, 1, 1},
        {" 05.06.2023 ", 2023, 6, 5}, {"1.2.5", 2005, 2, 1},    {"31.12.9999", 9999, 12, 31},
    };
    for (const Case& c : valid) {
        const auto d = plat::parseDate(q(c.text));
        ASSERT_TRUE(d.has_value()) << c.text;
        EXPECT_EQ(*d, QDate(c.y, c.m, c.d)) << c.text;
        EXPECT_TRUE(plat::isDate(q(c.text))) << c.text;
    }
    // Rejected are impossible calendar days (31 February, 29 February 2023), other separators or
    // order, trailing characters, signs or blanks inside, a five-digit year and "0099".
    const char* invalid[] = {"31.02.2024", "29.02.2023", "00.01.2024", "01.13.2024", "32.01.2024", "abc",
                             "",           "1.2",        "1.2.",       "01-02-2024", "2024.02.01", "1.2.2024x",
                             "01.02.0099", "1.2.20245",  "1.-2.2024",  "1. 2.2024"};
    for (const char* t : invalid) EXPECT_FALSE(plat::isDate(q(t))) << t;

    EXPECT_EQ(plat::formatDate(QDate(2024, 2, 1)), q("01.02.2024"));
    // An invalid QDate formats to an empty string.
    EXPECT_EQ(plat::formatDate(QDate()), QString());
    // Written back in the program's form, a loosely typed date no longer equals its text.
    EXPECT_NE(plat::formatDate(*plat::parseDate(q("1.2.2010"))), q("1.2.2010"));
}

TEST(ValueText, DateTimesAndTimes) {
    EXPECT_EQ(plat::formatDateTime(QDateTime(QDate(2024, 3, 4), QTime(8, 5, 9))), q("04.03.2024 08:05:09"));
    EXPECT_EQ(plat::parseDateTime(q("04.03.2024 08:05:09")), QDateTime(QDate(2024, 3, 4), QTime(8, 5, 9)));
    EXPECT_EQ(plat::parseDateTime(q("4.3.2024 8:05")), QDateTime(QDate(2024, 3, 4), QTime(8, 5)));
    // Without a time part the result is midnight. Seconds are optional and the hour may have one
    // digit, but a time alone, an hour without minutes, hour 25 or trailing text give no value.
    EXPECT_EQ(plat::parseDateTime(q("04.03.2024")), QDateTime(QDate(2024, 3, 4), QTime(0, 0)));
    for (const char* t : {"04.03.2024 25:00", "31.02.2024 10:00", "04.03.2024 10", "10:00", "", "04.03.2024 10:00 x"})
        EXPECT_FALSE(plat::parseDateTime(q(t)).has_value()) << t;

    // Hours and minutes get two digits each, and no seconds are written.
    EXPECT_EQ(plat::formatTime(QTime(8, 5)), q("08:05"));
    struct Case {
        const char* text;
        int h, m, s;
    };
    const Case times[] = {{"8:30", 8, 30, 0}, {"08:30", 8, 30, 0}, {"23:59:58", 23, 59, 58}, {" 0:00 ", 0, 0, 0}};
    for (const Case& c : times) EXPECT_EQ(plat::parseTime(q(c.text)), QTime(c.h, c.m, c.s)) << c.text;
    // Hours run from 0 to 23 and minutes and seconds from 0 to 59; only two or three
    // colon-separated parts are accepted.
    for (const char* t : {"24:00", "8:60", "8:30:60", "8", "a:b", "", "8:30:00:00", "-1:00", "830"})
        EXPECT_FALSE(plat::parseTime(q(t)).has_value()) << t;
}

TEST(ValueText, PatternsAndTruthValues) {
    // The zeros in the pattern set a minimum number of digits: 12 becomes "0012", a longer number
    // is not cut, and the minus sign stands before the padding.
    EXPECT_EQ(plat::formatNumberPattern(12, q("0000")), q("0012"));
    EXPECT_EQ(plat::formatNumberPattern(12345, q("0000")), q("12345"));
    EXPECT_EQ(plat::formatNumberPattern(-12, q("0000")), q("-0012"));
    EXPECT_EQ(plat::formatNumberPattern(0, q("00000")), q("00000"));
    // The smallest int64 has no positive counterpart in 64 bits, and it still must be written in
    // full.
    EXPECT_EQ(plat::formatNumberPattern(std::numeric_limits<std::int64_t>::min(), q("0")), q("-9223372036854775808"));

    EXPECT_EQ(plat::boolText(true), q("Wahr"));
    EXPECT_EQ(plat::boolText(false), q("Falsch"));
    struct Case {
        const char* text;
        std::optional<bool> expected;
    };
    // The German and English words are read regardless of case and surrounding blanks; any other
    // word, empty text and "-1" give no value.
    const Case cases[] = {{"Wahr", true},   {"wahr", true},       {"TRUE", true},     {" Falsch ", false},
                          {"false", false}, {"ja", std::nullopt}, {"", std::nullopt}, {"-1", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(plat::parseBoolText(q(c.text)), c.expected) << c.text;
}

// A text shows something when it holds a character one can read: blanks, format characters and the characters that
// change nothing one sees do not count, wherever they stand and however many there are.
TEST(ValueText, ATextShowsSomethingOnlyWithACharacterOneCanSee) {
    struct Case {
        const char* name;
        QString text;
        bool shows;
    };
    // A low surrogate with no high surrogate before it is no valid character, so it must count as
    // showing nothing.
    const QString lowSurrogate(QChar(0xDC00));
    const Case cases[] = {
        {"empty", QString(), false},
        {"blanks, tab, line breaks", q("  \t\r\n "), false},
        {"no-break and ideographic space", q("\u00A0\u3000\u2007"), false},
        {"zero-width space", q("\u200B"), false},
        {"word joiner between blanks", q(" \u2060 "), false},
        {"soft hyphen", q("\u00AD"), false},
        {"byte order mark and zero-width joiners", q("\uFEFF\u200C\u200D"), false},
        {"line and paragraph separators", q("\u2028\u2029"), false},
        {"control characters", q("\x01\x7F\u0085"), false},
        {"variation selectors", q("\uFE0F\U000E0100"), false},
        {"combining grapheme joiner, Mongolian selector", q("\u034F\u180B"), false},
        {"Mongolian free variation selector four", q("\u180F"), false},
        {"Khmer inherent vowels", q("\u17B4\u17B5"), false},
        {"Hangul fillers", q("\u115F\u1160\u3164\uFFA0"), false},
        {"Braille blank", q("\u2800"), false},
        {"tag characters", q("\U000E0041\U000E007F"), false},
        {"private use", q("\uE000"), false},
        {"a lone surrogate", lowSurrogate, false},
        {"a letter", q("A"), true},
        {"a letter among blanks", q("  a  "), true},
        {"a letter after a soft hyphen", q("\u00ADa"), true},
        {"a digit", q("0"), true},
        {"a hyphen", q("-"), true},
        {"umlaut", q("Jürgen"), true},
        {"a letter beyond the basic plane", q("\U0001D400"), true},
        {"an emoji with its selector", q("\u2764\uFE0F"), true},
    };
    // Each case is named, so a failure says which kind of invisible character was taken as
    // visible.
    for (const Case& c : cases) EXPECT_EQ(plat::showsSomething(c.text), c.shows) << c.name;
}

// A name is stored without what shows nothing around it: blanks, format characters and selectors at either end go,
// code point by code point; what stands between the first and the last character one sees stays, and so do the
// selectors and tags that choose how a symbol at the end shows.
TEST(ValueText, TrimmedToWhatShowsDropsTheInvisibleEndsOnly) {
    struct Case {
        const char* name;
        QString text;
        QString trimmed;
    };
    const QString lowSurrogate(QChar(0xDC00));
    // The base symbol and the tag characters after it form one symbol; its trailing tags must
    // stay, while the blank after them goes.
    const QString englandFlag = q("\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F");
    const Case cases[] = {
        {"empty", QString(), QString()},
        {"blanks and a tab", q(" \tLena  "), q("Lena")},
        {"zero-width space after", q("Anna\u200B"), q("Anna")},
        {"blank before, zero-width space after", q(" Lena\u200B"), q("Lena")},
        {"soft hyphen", q("\u00ADBerg\u00AD"), q("Berg")},
        {"byte order mark and no-break space", q("\uFEFF\u00A0Ben\uFEFF"), q("Ben")},
        {"a selector after a letter", q("Anna\u180F"), q("Anna")},
        {"an emoji selector after a letter", q("Anna\uFE0F"), q("Anna")},
        {"a selector after a zero-width space", q("\u2764\u200B\uFE0F"), q("\u2764")},
        {"a lone surrogate at the end", q("Anna") + lowSurrogate, q("Anna")},
        {"only what shows nothing", q(" \u200B\u180F\u00AD "), QString()},
        {"inside stays", q(" An\u200Bna  Lena "), q("An\u200Bna  Lena")},
        {"a letter beyond the basic plane", q("\u200B\U0001D504\u200B"), q("\U0001D504")},
        {"a letter beyond the basic plane in a name", q("\U0001D504nna\U0001D504"), q("\U0001D504nna\U0001D504")},
        {"an emoji", q("\u200BAnna \U0001F600\u200B"), q("Anna \U0001F600")},
        {"an emoji with its selector", q("Anna \u2764\uFE0F\u200B"), q("Anna \u2764\uFE0F")},
        {"a flag of tag characters", englandFlag + q(" "), englandFlag},
        {"a combining accent at the end", q("Rene\u0301\u200B"), q("Rene\u0301")},
    };
    // The cases expect a trailing lone surrogate to be removed like any other invisible end, while
    // a combining accent after a letter stays.
    for (const Case& c : cases) EXPECT_EQ(plat::trimmedToWhatShows(c.text), c.trimmed) << c.name;
}

// A text cut to a length ends between whole characters: never after half an emoji's surrogate pair, never between a
// letter and its combining marks or inside a joined emoji; only a first character longer than the length is cut
// between its code points.
TEST(ValueText, ATextIsCutBetweenWholeCharacters) {
    struct Case {
        const char* name;
        QString text;
        qsizetype most;
        QString expected;
    };
    const QString vieleZeichen = q("e") + QString(20, QChar(0x0301));  // a letter under twenty accents
    const Case cases[] = {
        {"short enough", q("Anna"), 4, q("Anna")},
        {"plain letters", q("Annabell"), 4, q("Anna")},
        {"an emoji on the cut", q("Ann😀a"), 4, q("Ann")},
        {"an emoji right before the cut", q("An😀a"), 4, q("An😀")},
        {"a letter and its combining accent", q("Rene\u0301e"), 4, q("Ren")},
        {"a joined emoji sequence", q("a👩\u200D👧b"), 5, q("a")},
        {"an emoji with its selector", q("a\u2764\uFE0Fb"), 2, q("a")},
        {"a first character longer than the length", vieleZeichen, 5, vieleZeichen.left(5)},
        {"a first emoji longer than the length", q("😀a"), 1, QString()},
        {"nothing", q("Anna"), 0, QString()},
    };
    for (const Case& c : cases) EXPECT_EQ(plat::leftWhole(c.text, c.most), c.expected) << c.name;
}

// The end of a text cut to a length begins between whole characters, as its start ends.
TEST(ValueText, AnEndOfATextBeginsBetweenWholeCharacters) {
    struct Case {
        const char* name;
        QString text;
        qsizetype most;
        QString expected;
    };
    const Case cases[] = {
        {"short enough", q("Anna"), 4, q("Anna")},
        {"plain letters", q("Annabell"), 4, q("bell")},
        {"an emoji on the cut", q("a😀bcd"), 4, q("bcd")},
        {"an emoji right after the cut", q("ab😀cd"), 4, q("😀cd")},
        {"a letter and its combining accent", q("abe\u0301f"), 2, q("f")},
        {"the accent kept with its letter", q("abe\u0301f"), 3, q("e\u0301f")},
        {"a last emoji longer than the length", q("a😀"), 1, QString()},
        {"nothing", q("Anna"), 0, QString()},
    };
    for (const Case& c : cases) EXPECT_EQ(plat::rightWhole(c.text, c.most), c.expected) << c.name;
}
