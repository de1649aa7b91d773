// German text comparison inside SQLite: the NOCASE collation and LIKE of every connection.
#pragma once

#include <QString>
#include <QStringView>

struct sqlite3;

namespace plat {

// A text as NOCASE and LIKE take its letters: each character in its lower case, the Turkish dotted İ and
// dotless ı (either case) as i, the capital ẞ as ß. Two texts are equal under NOCASE exactly when their keys
// are equal, so code outside SQLite that must agree with the database compares these keys ("YILMAZ", "Yılmaz"
// and "Yilmaz" give "yilmaz"; "STRAUẞ" and "Strauß" give "strauß").
QString noCaseKey(QStringView text);

// noCaseKey of the text without the blanks around it, "blanks" being what QString::trimmed removes (spaces,
// tabs, line breaks and the other white space of Unicode). Every connection also has it as the SQL function
// trimmed_nocase_key(text) (NULL for NULL), so that a comparison in SQL and one in C++ are one rule:
// "2c ", " 2C" and "2c" give "2c"; a text of blanks only gives the empty key.
QString trimmedNoCaseKey(QStringView text);

}  // namespace plat

namespace plat::detail {

// Compares two UTF-8 texts as the collation NOCASE does: first by a folded key (lower case as noCaseKey
// takes it, ä/ö/ü as a/o/u, ß and ẞ as ss, other accented Latin letters as their base letter), and where the
// folded keys tie, by the lower-cased texts (noCaseKey). So "Müller" equals "müller", "Yılmaz" equals
// "YILMAZ", and "Muller" < "Müller" < "Mullera". Both keys are functions of each text alone, so the order is
// total and its equality an equivalence.
int compareNoCase(const char* a, int lengthA, const char* b, int lengthB);

// LIKE with '%' and '_', case-blind as noCaseKey (ä matches Ä, not a; ı matches I and i); escape 0 means none.
bool likeMatch(const char* pattern, int lengthPattern, const char* text, int lengthText, char32_t escape);

// Registers the collation NOCASE (in place of SQLite's own), like() with two and three arguments and
// trimmed_nocase_key() with one.
// Returns an SQLite result code.
int registerGermanText(sqlite3* db);

}  // namespace plat::detail
