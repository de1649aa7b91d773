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

// Registers the collation NOCASE (in place of SQLite's own) and like() with two and three arguments.
// Returns an SQLite result code.
int registerGermanText(sqlite3* db);

}  // namespace plat::detail
