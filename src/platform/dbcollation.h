// German text comparison inside SQLite: the NOCASE collation and LIKE of every connection.
#pragma once

struct sqlite3;

namespace plat::detail {

// Compares two UTF-8 texts as the collation NOCASE does: first by a folded key (lower case,
// ä/ö/ü as a/o/u, ß as ss, other accented Latin letters as their base letter), and where the folded
// keys tie, by the lower-cased texts. So "Müller" equals "müller", and "Muller" < "Müller" < "Mullera".
int compareNoCase(const char* a, int lengthA, const char* b, int lengthB);

// LIKE with '%' and '_', case-blind for umlauts too (ä matches Ä, not a); escape 0 means none.
bool likeMatch(const char* pattern, int lengthPattern, const char* text, int lengthText, char32_t escape);

// Registers the collation NOCASE (in place of SQLite's own) and like() with two and three arguments.
// Returns an SQLite result code.
int registerGermanText(sqlite3* db);

}  // namespace plat::detail
