#include "platform/valuetext.h"

#include "platform/database.h"

#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace plat {

namespace {

// Rounding works on the decimal text of a number rather than on its binary value: the number is
// first written with 15 significant digits (the digits a stored Double shows and a Currency amount
// holds), and that text is rounded. 1.005, whose binary value lies just below 1.005, thus rounds as
// 1.005 does: Round(1.005, 2) = 1.00 (half to even), Format(1.005, "0.00") = "1,01".
enum class Half { ToEven, AwayFromZero };

struct Decimal {
    bool negative = false;
    std::string intDigits = "0";  // no leading zeros (at least "0")
    std::string fracDigits;       // exactly the requested number of decimals
};

// Numbers are written and read here without the C library's locale: under a desktop's German locale its
// printf writes "1,25e+01" and strtod stops at the "." of "12.5".

// 15 significant digits and the decimal exponent of the first one.
void significantDigits(double value, std::string& digits, int& exponent) {
    char buf[64];
    const auto [ende, fehler] =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);  // d.dddddde+XX
    digits.clear();
    exponent = 0;
    if (fehler != std::errc()) return;
    const char* p = buf;
    for (; p != ende && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits.push_back(*p);
    if (p != ende) {
        ++p;
        if (p != ende && *p == '+') ++p;
        std::from_chars(p, ende, exponent);
    }
}

// A number in the C form ("-12.5", "1000", "1.5e3"), as strtod reads it under the "C" locale: beyond the range of
// a double an infinity on its side, below its smallest magnitude zero. The text is the whole number.
double cNumber(const std::string& text) {
    const char* p = text.data();
    const char* const ende = p + text.size();
    bool negative = false;
    if (p != ende && (*p == '+' || *p == '-')) negative = *p++ == '-';
    double v = 0.0;
    if (std::from_chars(p, ende, v, std::chars_format::general).ec == std::errc::result_out_of_range) {
        // Overflow or underflow, told apart by the place of the first significant digit: the count of whole
        // digits from it on, or minus the zeros between the point and it.
        long wholeDigits = 0, zerosAfterPoint = 0;
        bool seen = false;
        const char* q = p;
        for (; q != ende && *q >= '0' && *q <= '9'; ++q)
            if (seen || *q != '0') {
                seen = true;
                ++wholeDigits;
            }
        if (q != ende && *q == '.')
            for (++q; q != ende && *q >= '0' && *q <= '9'; ++q)
                if (!seen) {
                    if (*q == '0')
                        ++zerosAfterPoint;
                    else
                        seen = true;
                }
        const long place = wholeDigits > 0 ? wholeDigits : -zerosAfterPoint;
        long exponent = 0;
        if (q != ende && (*q == 'e' || *q == 'E')) {
            ++q;
            const bool minus = q != ende && *q == '-';
            if (q != ende && (*q == '+' || *q == '-')) ++q;
            for (; q != ende && *q >= '0' && *q <= '9'; ++q) exponent = std::min(exponent * 10 + (*q - '0'), 100000L);
            if (minus) exponent = -exponent;
        }
        v = place + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -v : v;
}

Decimal roundDecimal(double value, int decimals, Half half) {
    Decimal d;
    if (decimals < 0) decimals = 0;
    std::string digits;
    int exponent = 0;
    significantDigits(value, digits, exponent);
    const int count = int(digits.size());  // 15
    // Digit i has the weight 10^(exponent - i); those down to 10^-decimals are kept.
    const long keep = long(exponent) + decimals + 1;
    std::string k;  // the kept digits: the result times 10^decimals
    if (keep >= count) {
        k = digits + std::string(std::size_t(keep - count), '0');
    } else if (keep < 0) {
        k = "0";
    } else {
        k = digits.substr(0, std::size_t(keep));
        const char first = digits[std::size_t(keep)];
        bool restNonZero = false;
        for (int i = int(keep) + 1; i < count; ++i)
            if (digits[std::size_t(i)] != '0') restNonZero = true;
        bool up = false;
        if (first > '5') {
            up = true;
        } else if (first == '5') {
            if (restNonZero || half == Half::AwayFromZero) {
                up = true;
            } else {
                const int last = k.empty() ? 0 : k.back() - '0';
                up = (last % 2) == 1;
            }
        }
        if (up) {
            int i = int(k.size()) - 1;
            for (; i >= 0; --i) {
                if (k[std::size_t(i)] == '9') {
                    k[std::size_t(i)] = '0';
                } else {
                    ++k[std::size_t(i)];
                    break;
                }
            }
            if (i < 0) k.insert(k.begin(), '1');
        }
        if (k.empty()) k = "0";
    }
    if (k.size() < std::size_t(decimals) + 1) k.insert(0, std::size_t(decimals) + 1 - k.size(), '0');
    d.fracDigits = k.substr(k.size() - std::size_t(decimals));
    std::string whole = k.substr(0, k.size() - std::size_t(decimals));
    const std::size_t nz = whole.find_first_not_of('0');
    d.intDigits = nz == std::string::npos ? "0" : whole.substr(nz);
    const bool zero = d.intDigits == "0" && d.fracDigits.find_first_not_of('0') == std::string::npos;
    d.negative = std::signbit(value) && !zero;
    return d;
}

QString groupThousands(const std::string& digits) {
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += QLatin1Char('.');
        out += QLatin1Char(digits[std::size_t(i)]);
    }
    return out;
}

QString decimalText(const Decimal& d, bool thousands) {
    QString out;
    if (d.negative) out += QLatin1Char('-');
    out += thousands ? groupThousands(d.intDigits) : QString::fromLatin1(d.intDigits.c_str());
    if (!d.fracDigits.empty()) {
        out += QLatin1Char(',');
        out += QString::fromLatin1(d.fracDigits.c_str());
    }
    return out;
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool allDigits(const QString& s) {
    if (s.isEmpty()) return false;
    for (const QChar c : s)
        if (!isDigit(c)) return false;
    return true;
}

// The whole part of a number without its group separators ("1.234.567" → "1234567" for '.'): true when there is
// none, or when each stands between groups of three digits after a first group of one to three; false otherwise.
bool removeGroupSeparators(QString& intPart, QChar separator) {
    if (!intPart.contains(separator)) return true;
    const QStringList groups = intPart.split(separator);
    if (groups.first().isEmpty() || groups.first().size() > 3 || !allDigits(groups.first())) return false;
    for (qsizetype g = 1; g < groups.size(); ++g)
        if (groups.at(g).size() != 3 || !allDigits(groups.at(g))) return false;
    intPart.remove(separator);
    return true;
}

}  // namespace

double roundHalfEven(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    const Decimal d = roundDecimal(value, decimals, Half::ToEven);
    const std::string text = (d.negative ? "-" : "") + d.intDigits + "." + d.fracDigits;
    const double r = cNumber(text);
    return r == 0.0 ? 0.0 : r;
}

std::int64_t roundToLong(double value) {
    if (std::isnan(value)) return 0;
    const double r = roundHalfEven(value, 0);
    if (r >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
    if (r <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(r);
}

double Val(const QString& text) {
    // Val drops blanks, tabs and line feeds wherever they stand, then reads sign, digits, one
    // decimal point and an exponent (E or D) as far as they form a number.
    std::string s;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) continue;
        s.push_back(c.unicode() < 0x80 ? char(c.unicode()) : '\x01');
    }
    std::string num;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) num.push_back(s[i++]);
    bool anyDigit = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        num.push_back(s[i++]);
        anyDigit = true;
    }
    if (i < s.size() && s[i] == '.') {
        num.push_back(s[i++]);
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            num.push_back(s[i++]);
            anyDigit = true;
        }
    }
    if (!anyDigit) return 0.0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        std::string exp = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp.push_back(s[j++]);
        bool expDigit = false;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            exp.push_back(s[j++]);
            expDigit = true;
        }
        if (expDigit) num += exp;
    }
    const double v = cNumber(num);
    return v == 0.0 ? 0.0 : v;
}

namespace {

// A German number ("12,50", "1.000,00", "-3", "1,5E3") as the C text cNumber reads ("12.50", "1000.00");
// nullopt when it is none. A dot that does not stand between groups of three ("12.5") makes the text no
// number rather than 125.
std::optional<std::string> germanNumberText(const QString& text) {
    const QString s = text.trimmed();
    if (s.isEmpty()) return std::nullopt;
    qsizetype i = 0;
    std::string num;
    if (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')) num.push_back(char(s.at(i++).unicode()));
    QString intPart, fracPart;
    while (i < s.size() && (isDigit(s.at(i)) || s.at(i) == QLatin1Char('.'))) intPart += s.at(i++);
    if (i < s.size() && s.at(i) == QLatin1Char(',')) {
        ++i;
        while (i < s.size() && isDigit(s.at(i))) fracPart += s.at(i++);
    }
    if (intPart.isEmpty() && fracPart.isEmpty()) return std::nullopt;
    if (!removeGroupSeparators(intPart, QLatin1Char('.'))) return std::nullopt;
    num += intPart.isEmpty() ? std::string("0") : intPart.toStdString();
    if (!fracPart.isEmpty()) num += "." + fracPart.toStdString();
    if (i < s.size() && (s.at(i) == QLatin1Char('e') || s.at(i) == QLatin1Char('E'))) {
        ++i;
        std::string exp = "e";
        if (i < s.size() && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')))
            exp.push_back(char(s.at(i++).unicode()));
        QString expDigits;
        while (i < s.size() && isDigit(s.at(i))) expDigits += s.at(i++);
        if (expDigits.isEmpty()) return std::nullopt;
        num += exp + expDigits.toStdString();
    }
    if (i != s.size()) return std::nullopt;
    return num;
}

}  // namespace

std::optional<double> parseGermanNumber(const QString& text) {
    const std::optional<std::string> num = germanNumberText(text);
    if (!num) return std::nullopt;
    const double v = cNumber(*num);
    if (!std::isfinite(v)) return std::nullopt;
    return v == 0.0 ? 0.0 : v;
}

std::optional<std::int64_t> parseGermanWhole(const QString& text) {
    const std::optional<std::string> num = germanNumberText(text);
    if (!num) return std::nullopt;
    // A number beyond the range of a double is an infinity: it stands at the end of the range on its side.
    return roundToLong(cNumber(*num));
}

bool isNumeric(const QString& text) { return parseGermanNumber(text).has_value(); }

std::optional<std::int64_t> parseGermanDecimal(const QString& text, int decimals, Rounding rounding,
                                               bool* beyondRange) {
    if (beyondRange) *beyondRange = false;
    decimals = std::clamp(decimals, 0, 18);
    const std::optional<std::string> num = germanNumberText(text);
    if (!num) return std::nullopt;
    // The C form: sign, digits, an optional point with digits, an optional exponent.
    const std::string& s = *num;
    std::size_t i = 0;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    std::string digits;  // every digit written, the point left out
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) digits.push_back(s[i]);
    long point = long(digits.size());  // the place of the point among the digits
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) digits.push_back(s[i]);
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        const bool minus = i < s.size() && s[i] == '-';
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        long exponent = 0;
        // Beyond a million the exponent decides alone: nothing but zero is that small, nothing fits that large.
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
            exponent = std::min(exponent * 10 + (s[i] - '0'), 1000000L);
        point += minus ? -exponent : exponent;
    }
    // Leading zeros carry nothing.
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    digits.erase(0, first);
    point -= long(first);
    // The result: the first point + decimals digits are whole (none when that is not above zero), the
    // digits after them decide the rounding.
    const long whole = point + decimals;
    if (whole > 19) {  // a first digit that is not zero at the 20th place: beyond every 64-bit number
        if (beyondRange) *beyondRange = true;
        return std::nullopt;
    }
    auto digitAt = [&digits](long k) { return k >= 0 && k < long(digits.size()) ? digits[std::size_t(k)] - '0' : 0; };
    std::uint64_t m = 0;  // at most 19 digits: below 2^64
    for (long k = 0; k < whole; ++k) m = m * 10 + std::uint64_t(digitAt(k));
    if (whole >= 0) {
        // Rounded once, on the written decimal; below a tenth of the last unit (whole < 0) it is 0.
        const int next = digitAt(whole);
        const bool rest = digits.find_first_not_of('0', std::size_t(whole) + 1) != std::string::npos;
        const bool up =
            rounding == Rounding::HalfAwayFromZero ? next >= 5 : next > 5 || (next == 5 && (rest || m % 2 == 1));
        if (up) ++m;
    }
    constexpr std::uint64_t kMax = std::uint64_t(std::numeric_limits<std::int64_t>::max());
    const std::uint64_t limit = negative ? kMax + 1 : kMax;
    if (m > limit) {
        if (beyondRange) *beyondRange = true;
        return std::nullopt;
    }
    if (negative) return m == kMax + 1 ? std::numeric_limits<std::int64_t>::min() : -std::int64_t(m);
    return std::int64_t(m);
}

std::optional<std::int64_t> parseGermanAmount(const QString& text, bool* beyondRange) {
    return parseGermanDecimal(text, 4, Rounding::HalfEven, beyondRange);
}

namespace {

// A number written the English way ("1,234.50", "12.5", "-0.75") as the German text of the same number
// ("1234,50", "12,5", "-0,75"); nullopt when the text is none.
std::optional<QString> englishAsGerman(const QString& text) {
    const QString s = text.trimmed();
    qsizetype i = 0;
    QString out;
    if (i < s.size() && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-'))) out += s.at(i++);
    QString intPart, fracPart;
    while (i < s.size() && (isDigit(s.at(i)) || s.at(i) == QLatin1Char(','))) intPart += s.at(i++);
    const bool point = i < s.size() && s.at(i) == QLatin1Char('.');
    if (point)
        for (++i; i < s.size() && isDigit(s.at(i));) fracPart += s.at(i++);
    if (i != s.size() || (intPart.isEmpty() && fracPart.isEmpty()) || (point && fracPart.isEmpty()))
        return std::nullopt;
    if (!removeGroupSeparators(intPart, QLatin1Char(','))) return std::nullopt;
    out += intPart;
    if (!fracPart.isEmpty()) out += QLatin1Char(',') + fracPart;
    return out;
}

}  // namespace

std::optional<std::int64_t> parseStoredAmount(const QString& text) {
    bool beyondRange = false;
    if (const auto german = parseGermanAmount(text, &beyondRange)) return german;
    if (beyondRange) return std::nullopt;
    const std::optional<QString> english = englishAsGerman(text);
    if (!english) return std::nullopt;
    return parseGermanAmount(*english);
}

std::optional<std::int64_t> storedAmount(const Value& v) {
    switch (v.type()) {
    case Value::Type::Currency: return v.currencyTenThousandths();
    case Value::Type::Long: {
        const std::int64_t n = v.toLong();
        if (n > std::numeric_limits<std::int64_t>::max() / 10000 ||
            n < std::numeric_limits<std::int64_t>::min() / 10000)
            return std::nullopt;
        return n * 10000;
    }
    case Value::Type::Double: {
        const double d = v.toDouble();
        // Within the range where a Currency value keeps its ten-thousandths.
        if (!std::isfinite(d) || std::fabs(d) >= 9.0e14) return std::nullopt;
        return Value::currencyFromDouble(d).currencyTenThousandths();
    }
    case Value::Type::Text: return parseStoredAmount(v.toString());
    default: return std::nullopt;
    }
}

QString formatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return QString();
    return decimalText(roundDecimal(value, decimals, Half::AwayFromZero), false);
}

QString formatStandard(double value) {
    if (!std::isfinite(value)) return QString();
    return decimalText(roundDecimal(value, 2, Half::AwayFromZero), true);
}

namespace {

// The amount rounded half away from zero to the cent, in cents, without its sign.
unsigned __int128 centsMagnitude(CurrencySum tenThousandths) {
    const auto magnitude = tenThousandths < 0 ? ~static_cast<unsigned __int128>(tenThousandths) + 1
                                              : static_cast<unsigned __int128>(tenThousandths);
    return magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
}

std::string decimalDigits(unsigned __int128 n) {
    std::string s;
    do {
        s.insert(s.begin(), char('0' + int(n % 10)));
        n /= 10;
    } while (n != 0);
    return s;
}

}  // namespace

CurrencySum currencyCents(CurrencySum tenThousandths) {
    // A 128-bit amount has fewer cents than it has ten-thousandths: the signed value always fits.
    const auto cents = static_cast<CurrencySum>(centsMagnitude(tenThousandths));
    return tenThousandths < 0 ? -cents : cents;
}

CurrencySum currencyAsShown(CurrencySum tenThousandths) { return currencyCents(tenThousandths) * 100; }

QString formatCurrency(CurrencySum tenThousandths, bool thousandsSeparators) {
    // On the integer itself: a double would lose cents from about 10^11 on in a long list's total.
    const bool negative = tenThousandths < 0;
    const unsigned __int128 cents = centsMagnitude(tenThousandths);
    Decimal d;
    d.negative = negative && cents != 0;
    d.intDigits = decimalDigits(cents / 100);
    const auto rest = static_cast<unsigned>(cents % 100);
    d.fracDigits = {char('0' + rest / 10), char('0' + rest % 10)};
    return decimalText(d, thousandsSeparators);
}

QString numberText(double value) {
    // CStr of a Double: 15 significant digits without trailing zeros; very large or very small
    // numbers in the exponent form "1,5E+16", "1E-07".
    if (!std::isfinite(value)) return QString();
    if (value == 0.0) return QStringLiteral("0");
    std::string digits;
    int exponent = 0;
    significantDigits(value, digits, exponent);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    QString out = std::signbit(value) ? QStringLiteral("-") : QString();
    if (exponent >= 15 || exponent < -5) {
        out += QLatin1Char(digits[0]);
        if (digits.size() > 1) out += QLatin1Char(',') + QString::fromLatin1(digits.c_str() + 1);
        out += QLatin1Char('E');
        out += QLatin1Char(exponent < 0 ? '-' : '+');
        out += QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
        return out;
    }
    if (exponent < 0) {
        out += QLatin1String("0,") + QString(-exponent - 1, QLatin1Char('0')) + QString::fromLatin1(digits.c_str());
        return out;
    }
    const std::size_t intLen = std::size_t(exponent) + 1;
    if (digits.size() <= intLen) {
        out += QString::fromLatin1(digits.c_str()) + QString(qsizetype(intLen - digits.size()), QLatin1Char('0'));
    } else {
        out += QString::fromLatin1(digits.substr(0, intLen).c_str()) + QLatin1Char(',') +
               QString::fromLatin1(digits.substr(intLen).c_str());
    }
    return out;
}

QString formatDate(const QDate& d) {
    if (!d.isValid()) return QString();
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

std::optional<QDate> parseDate(const QString& text) {
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() != 3) return std::nullopt;
    const QString& dayText = parts.at(0);
    const QString& monthText = parts.at(1);
    const QString& yearText = parts.at(2);
    if (!allDigits(dayText) || dayText.size() > 2) return std::nullopt;
    if (!allDigits(monthText) || monthText.size() > 2) return std::nullopt;
    if (!allDigits(yearText) || yearText.size() > 4) return std::nullopt;
    int year = yearText.toInt();
    if (yearText.size() <= 2) {
        year += year < 30 ? 2000 : 1900;
    } else if (year < 100) {
        return std::nullopt;  // the program's calendar starts at the year 100
    }
    const QDate d(year, monthText.toInt(), dayText.toInt());
    if (!d.isValid()) return std::nullopt;
    return d;
}

bool isDate(const QString& text) { return parseDate(text).has_value(); }

QString formatDateTime(const QDateTime& dt) {
    if (!dt.isValid()) return QString();
    return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

std::optional<QDateTime> parseDateTime(const QString& text) {
    const QString s = text.trimmed();
    const qsizetype blank = s.indexOf(QLatin1Char(' '));
    const auto date = parseDate(blank < 0 ? s : s.left(blank));
    if (!date) return std::nullopt;
    QTime time(0, 0);
    if (blank >= 0) {
        const auto t = parseTime(s.mid(blank + 1));
        if (!t) return std::nullopt;
        time = *t;
    }
    return QDateTime(*date, time);
}

QString formatTime(const QTime& t) {
    if (!t.isValid()) return QString();
    return t.toString(QStringLiteral("HH:mm"));
}

std::optional<QTime> parseTime(const QString& text) {
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    for (const QString& p : parts)
        if (!allDigits(p) || p.size() > 2) return std::nullopt;
    const int h = parts.at(0).toInt();
    const int m = parts.at(1).toInt();
    const int sec = parts.size() == 3 ? parts.at(2).toInt() : 0;
    if (h > 23 || m > 59 || sec > 59) return std::nullopt;
    return QTime(h, m, sec);
}

QString formatNumberPattern(std::int64_t value, const QString& zeros) {
    const bool negative = value < 0;
    const std::uint64_t magnitude = negative ? (~static_cast<std::uint64_t>(value) + 1) : std::uint64_t(value);
    QString digits = QString::number(magnitude);
    if (digits.size() < zeros.size()) digits.prepend(QString(zeros.size() - digits.size(), QLatin1Char('0')));
    return negative ? QLatin1Char('-') + digits : digits;
}

namespace {

// The variation selectors: they choose how the character before them shows (an emoji's picture, a glyph's variant).
bool isVariationSelector(char32_t c) {
    return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) || (c >= 0x180B && c <= 0x180D) ||
           c == 0x180F;
}

// What may follow a symbol as part of how it shows: a variation selector (the picture of "❤\uFE0F") or a tag
// character (the flag of England is a black flag followed by tags).
bool partOfTheSymbolBefore(char32_t c) { return isVariationSelector(c) || (c >= 0xE0020 && c <= 0xE007F); }

// The code point that starts at position i of text, and its length in UTF-16 units; a lone surrogate is one of its
// own.
char32_t codePointAt(const QString& text, qsizetype i, qsizetype* length) {
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        *length = 2;
        return QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
    }
    *length = 1;
    return text.at(i).unicode();
}

}  // namespace

bool showsNothing(char32_t c) {
    // Besides the categories below: the characters that only change how the one before them looks (variation selectors,
    // the combining grapheme joiner, the Mongolian free variation selectors), the Khmer inherent vowels, the Hangul
    // fillers and the Braille blank.
    if (isVariationSelector(c) || c == 0x034F || c == 0x17B4 || c == 0x17B5 || c == 0x115F || c == 0x1160 ||
        c == 0x3164 || c == 0xFFA0 || c == 0x2800)
        return true;
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    default: return false;
    }
}

bool showsSomething(const QString& text) {
    // Code point by code point; a lone surrogate is one of its own and shows nothing.
    qsizetype length = 0;
    for (qsizetype i = 0; i < text.size(); i += length)
        if (!showsNothing(codePointAt(text, i, &length))) return true;
    return false;
}

QString trimmedToWhatShows(const QString& text) {
    // From the first character that shows something to the end of the last one, with the selectors and tags right
    // after it where it is a symbol.
    qsizetype start = -1;
    qsizetype end = 0;
    bool symbol = false;  // the last character that shows something is a symbol
    qsizetype length = 0;
    for (qsizetype i = 0; i < text.size(); i += length) {
        const char32_t c = codePointAt(text, i, &length);
        if (!showsNothing(c)) {
            if (start < 0) start = i;
            end = i + length;
            symbol = QChar::category(c) == QChar::Symbol_Other;
        } else if (symbol && end == i && partOfTheSymbolBefore(c)) {
            end = i + length;
        }
    }
    return start < 0 ? QString() : text.mid(start, end - start);
}

QString withoutInvisible(const QString& text) {
    QString gezeigt;
    gezeigt.reserve(text.size());
    qsizetype length = 0;
    for (qsizetype i = 0; i < text.size(); i += length) {
        const char32_t c = codePointAt(text, i, &length);
        if (!showsNothing(c) || QChar::isSpace(c)) gezeigt += QStringView(text).mid(i, length);
    }
    return gezeigt;
}

QString leftWhole(const QString& text, qsizetype most) {
    if (text.size() <= most) return text;
    if (most <= 0) return QString();
    QTextBoundaryFinder grenzen(QTextBoundaryFinder::Grapheme, text);
    grenzen.setPosition(most);
    if (!grenzen.isAtBoundary()) grenzen.toPreviousBoundary();
    qsizetype ende = grenzen.position();
    // A first character longer than most (a letter under very many marks): cut between its code points.
    if (ende <= 0) ende = text.at(most - 1).isHighSurrogate() ? most - 1 : most;
    return text.left(ende);
}

QString rightWhole(const QString& text, qsizetype most) {
    if (text.size() <= most) return text;
    if (most <= 0) return QString();
    QTextBoundaryFinder grenzen(QTextBoundaryFinder::Grapheme, text);
    grenzen.setPosition(text.size() - most);
    if (!grenzen.isAtBoundary()) grenzen.toNextBoundary();
    return text.mid(grenzen.position());
}

QString boolText(bool b) { return b ? QStringLiteral("Wahr") : QStringLiteral("Falsch"); }

std::optional<bool> parseBoolText(const QString& text) {
    const QString s = text.trimmed();
    if (s.compare(QLatin1String("Wahr"), Qt::CaseInsensitive) == 0 ||
        s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (s.compare(QLatin1String("Falsch"), Qt::CaseInsensitive) == 0 ||
        s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

}  // namespace plat
