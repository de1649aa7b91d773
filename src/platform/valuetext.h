// German value text, independent of the machine's locale.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <cstdint>
#include <optional>

namespace plat {

// Banker's rounding (half to even), as the original's CInt/CLng/Round.
double roundHalfEven(double value, int decimals = 0);
std::int64_t roundToLong(double value);

// VB Val: the number at the start of the text (blanks ignored, '.' as decimal point,
// &H/&O prefixes not needed); 0 when the text does not begin with a number.
double Val(const QString& text);

// Reads a German number ("12,50", "1.000,00", "-3", " 7 "); nullopt when it is none.
std::optional<double> parseGermanNumber(const QString& text);
bool isNumeric(const QString& text);

// "12,50" (fixed decimals, no thousands separators) and "1.000,00" (with separators).
QString formatFixed(double value, int decimals = 2);
QString formatStandard(double value);  // "1.000,00"
// A number as CStr shows it: no trailing zeros, decimal comma ("12,5", "3").
QString numberText(double value);

// Dates: "dd.mm.yyyy"; reading accepts d.m.yy, d.m.yyyy (two-digit years 30..99 -> 19xx, else 20xx).
QString formatDate(const QDate& d);
std::optional<QDate> parseDate(const QString& text);
bool isDate(const QString& text);
QString formatDateTime(const QDateTime& dt);  // "dd.mm.yyyy hh:mm:ss"
std::optional<QDateTime> parseDateTime(const QString& text);  // "dd.mm.yyyy[ hh:mm[:ss]]"
QString formatTime(const QTime& t);  // "hh:mm"
std::optional<QTime> parseTime(const QString& text);  // "h:mm" or "hh:mm[:ss]"

// VB's Format for the patterns the program uses ("00000", "0000", "dd.mm.yyyy", "hh:mm",
// "yyyymmdd", "hhmmss", "#,##0.00", "0.00").
QString formatNumberPattern(std::int64_t value, const QString& zeros);  // "0000" -> zero padded

// "Wahr"/"Falsch".
QString boolText(bool b);
std::optional<bool> parseBoolText(const QString& text);  // "Wahr"/"Falsch", also "True"/"False", case-blind

}  // namespace plat
