// German value text, independent of the machine's locale.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <cstdint>
#include <optional>

namespace plat {

// Banker's rounding (half to even), as the stored data were rounded. It works on the number's
// decimal value written with 15 significant digits (what a stored Double shows and a Currency amount
// holds), so binary artefacts do not decide: roundHalfEven(1.005, 2) = 1.0, (2.675, 2) = 2.68.
double roundHalfEven(double value, int decimals = 0);
// Rounded half to even; NaN gives 0, values beyond the range give its ends.
std::int64_t roundToLong(double value);

// Val: the number at the start of the text (blanks, tabs and line feeds ignored wherever they
// stand, '.' as decimal point, exponent E or D; &H/&O prefixes not needed); 0 when the text does not
// begin with a number. "1 2" -> 12, "2,5" -> 2.
double Val(const QString& text);

// Reads a German number ("12,50", "1.000,00", "-3", " 7 ", "1,5E3"); nullopt when it is none.
// Dots must separate groups of three digits: "12.5" is no number (rather than 125).
std::optional<double> parseGermanNumber(const QString& text);
bool isNumeric(const QString& text);
// How a written decimal is rounded at its last kept decimal.
enum class Rounding { HalfEven, HalfAwayFromZero };
// A German number as parseGermanNumber reads it, as a whole count of 10^-decimals (decimals 0..18): its
// written decimal rounded once at that decimal, exactly, never through a binary number. With 2 decimals and
// HalfAwayFromZero, "1,23495" -> 123, "-2,345" -> -235, "-0,005" -> -1. nullopt when the text is no number,
// and also when it is one beyond the 64-bit range, which *beyondRange (when given) then tells apart.
std::optional<std::int64_t> parseGermanDecimal(const QString& text, int decimals, Rounding rounding,
                                               bool* beyondRange = nullptr);
// A German number as an amount in ten-thousandths (a Currency value): parseGermanDecimal to four
// decimals, half to even ("0,00015" -> 2, "0,00025" -> 2, "-0,00015" -> -2, "1,5E-4" -> 2). Every amount
// from -922337203685477,5808 to 922337203685477,5807 is read exactly; beyond that range nullopt with
// *beyondRange set. (What a Currency column stores exactly is less: plat::kCurrencyExact.)
std::optional<std::int64_t> parseGermanAmount(const QString& text, bool* beyondRange = nullptr);
// An amount stored as a text (older data: a Currency column that holds a text), in ten-thousandths, half to
// even: the German number it reads as (parseGermanAmount: "12,50", "1.234,50"), else the number written the
// English way, with ',' between groups of three digits and '.' before the decimals ("1,234.50", "12.5",
// "-0.75"). A text that reads both ways ("1.234", "1,234") is the German number, as the program writes
// amounts. nullopt for any other text ("abc", "1,23.4", "12 €", "") and beyond the 64-bit range.
std::optional<std::int64_t> parseStoredAmount(const QString& text);
class Value;
// A stored amount (a fee, a sum) in ten-thousandths, by one rule wherever one is read: a Currency value
// exactly, another number (Long, Double) as a Currency column takes it (to four decimals, half to even), a
// text by parseStoredAmount. nullopt for Null, for a text that is no amount, for a number beyond the 64-bit
// range of ten-thousandths and for any other value (a date, a yes/no).
std::optional<std::int64_t> storedAmount(const Value& v);
// A German number as parseGermanNumber reads it, rounded half to even to a whole number, of any size: a
// number beyond the 64-bit range ("99999999999999999999", "1E400") gives the end of the range on its side.
// nullopt when the text is no number ("", "abc", "12.5").
std::optional<std::int64_t> parseGermanWhole(const QString& text);

// "12,50" (fixed decimals, no thousands separators) and "1.000,00" (with separators). They
// round half away from zero on the decimal value, as printed amounts always did: 0.125 -> "0,13".
// A value that rounds to zero has no sign.
QString formatFixed(double value, int decimals = 2);
QString formatStandard(double value);  // "1.000,00"
// A total of Currency amounts in ten-thousandths: 128 bits, so that no count of 64-bit amounts wraps.
using CurrencySum = __int128;
// An amount of money in ten-thousandths (a Currency value or a total of them), as every report shows it:
// thousands separators and two decimals, rounded half away from zero to the cent ("1.234,50",
// "-99.999.999.999,99", "0,00"); without separators as a fee box shows it ("1234,50"). Exact over the
// whole range; an amount that rounds to zero has no sign.
QString formatCurrency(CurrencySum tenThousandths, bool thousandsSeparators = true);
// The same amount in whole cents, rounded as formatCurrency rounds it: 100049 (10,0049) -> 1000,
// -100050 -> -1001.
CurrencySum currencyCents(CurrencySum tenThousandths);
// The amount as formatCurrency shows it, to the cent, again in ten-thousandths: 100049 (10,0049) -> 100000,
// -50 (-0,005) -> -100. A total of shown amounts adds these, so that it is the sum of what the rows show
// (a fee box's sum, a list's sum row) whatever the stored amounts hold below the cent.
CurrencySum currencyAsShown(CurrencySum tenThousandths);
// A number as CStr shows it: 15 significant digits, no trailing zeros, decimal comma ("12,5", "3");
// below 1E-05 or from 1E+15 on in exponent form ("1,5E-07", "1E+16").
QString numberText(double value);

// Dates: "dd.mm.yyyy"; reading accepts d.m.yy, d.m.yyyy (two-digit years 30..99 -> 19xx, else 20xx),
// only with dots, day, month and year all given, years from 100 on; a day the calendar lacks
// (31.02.2024) is no date. An invalid QDate formats as empty text.
QString formatDate(const QDate& d);
std::optional<QDate> parseDate(const QString& text);
bool isDate(const QString& text);
QString formatDateTime(const QDateTime& dt);                  // "dd.mm.yyyy hh:mm:ss"
std::optional<QDateTime> parseDateTime(const QString& text);  // "dd.mm.yyyy[ hh:mm[:ss]]"
QString formatTime(const QTime& t);                           // "hh:mm"
std::optional<QTime> parseTime(const QString& text);          // "h:mm" or "hh:mm[:ss]"

// Format for the patterns the program uses ("00000", "0000", "dd.mm.yyyy", "hh:mm",
// "yyyymmdd", "hhmmss", "#,##0.00", "0.00").
QString formatNumberPattern(std::int64_t value, const QString& zeros);  // "0000" -> zero padded

// Whether a character shows nothing one can read or tell apart: the blank and every other white space, controls,
// format characters (U+00AD soft hyphen, U+200B zero-width space, U+2060 word joiner, U+FEFF, ...), surrogates,
// private-use and unassigned code points, and the characters that change nothing one sees (variation selectors, the
// combining grapheme joiner, the Mongolian free variation selectors U+180B..U+180D and U+180F, the Khmer inherent
// vowels U+17B4 and U+17B5, the Hangul fillers, the Braille blank). Every default-ignorable code point is among them.
bool showsNothing(char32_t c);
// Whether a text shows something: it holds a character that is not showsNothing. A name of blanks, of a zero-width
// space or of a soft hyphen is as empty as the empty text.
bool showsSomething(const QString& text);
// The text without the characters that show nothing (showsNothing, white space included) at its start and at its end:
// " Lena\u200B" gives "Lena", "\u00ADBerg " gives "Berg", a text that shows nothing the empty text. Code point by code
// point: a character beyond the basic plane ("𝔄") is kept or dropped whole. What stands between the first and the
// last character that shows something stays as it is ("An\u200Bna", "Anna  Lena"). Where the last one is a symbol
// (an emoji), the variation selectors and tag characters right after it stay with it, since they choose how it shows:
// "❤\uFE0F" keeps its selector, the flag of England (a black flag and tags) its tags; after a letter a selector shows
// nothing and goes ("Anna\u180F" gives "Anna").
QString trimmedToWhatShows(const QString& text);
// The text without every character that shows nothing and is no white space (a zero-width space, a soft hyphen, a
// variation selector), wherever it stands, code point by code point; white space stays ("An\u200Bna  Lena" gives
// "Anna  Lena"). What a name shows, as names are compared.
QString withoutInvisible(const QString& text);

// The longest start of text of at most most UTF-16 units that ends between two characters as a reader sees them
// (grapheme clusters): never inside a surrogate pair (an emoji), never between a letter and its combining marks or
// inside a joined emoji sequence. Where the first such character alone is longer than most, the longest start that
// ends between two code points (never half a surrogate pair). The whole text when it is no longer than most.
QString leftWhole(const QString& text, qsizetype most);
// The longest end of text of at most most UTF-16 units that begins between two characters as a reader sees them, as
// leftWhole ends; empty where the last such character alone is longer than most.
QString rightWhole(const QString& text, qsizetype most);

// "Wahr"/"Falsch".
QString boolText(bool b);
std::optional<bool> parseBoolText(const QString& text);  // "Wahr"/"Falsch", also "True"/"False", case-blind

}  // namespace plat
