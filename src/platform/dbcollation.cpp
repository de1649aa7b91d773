/*
 * Gives each SQLite connection its own NOCASE collation, a like() with two and three arguments,
 * and trimmed_nocase_key(). UTF-8 is decoded by hand in decodeUtf8, and each code point is lowered
 * by lowerCase. compareNoCase tries a fast ASCII pass first, then compares the FoldStream outputs,
 * where the table folds a Latin letter to one or two code points, and breaks ties with
 * LowerStream. likeMatch turns the pattern into tokens and matches them against the lowered text,
 * backtracking to the last '%'. foldTable is built once on first use, and registerGermanText
 * forces that build.
 */
#include "platform/dbcollation.h"

#include <sqlite3.h>
#include <QByteArray>
#include <QChar>
#include <QString>
#include <array>
#include <string>
#include <vector>

namespace plat::detail {

namespace {

using uchar = unsigned char;

// One code point from UTF-8; a broken sequence gives a private value per lead byte, so that the
// order stays total and stable.
inline char32_t decodeUtf8(const uchar*& p, const uchar* end) {
    // p must be below end on entry, and p is left past the bytes read. Example: C3 BC has the lead
    // (C3 & E0) == C0, so more = 1 and cp = 3, then cp = (3 << 6) | 0x3C = 0xFC.
    const unsigned c = *p++;
    if (c < 0x80) return c;
    int more;
    char32_t cp;
    if ((c & 0xE0) == 0xC0) {
        more = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        more = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        more = 3;
        cp = c & 0x07;
    } else {
        // The value lies above 0x10FFFF, so it sorts after every real code point and differs for
        // each lead byte. Continuation bytes already read stay consumed.
        return 0x110000 + c;
    }
    for (int i = 0; i < more; ++i) {
        if (p >= end || (*p & 0xC0) != 0x80) return 0x110000 + c;
        cp = (cp << 6) | (*p++ & 0x3F);
    }
    return cp;
}

// A character as NOCASE and LIKE take it: in its lower case, and the Turkish İ and ı as i, so that "YILMAZ" is
// "Yılmaz" and "İlkay" is "ilkay". As "YILMAZ" is "Yilmaz" as well, the dotted and the dotless i are one letter.
inline char32_t lowerCase(char32_t cp) {
    // In ASCII only A to Z change, by 32, so Qt is never called.
    if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
    // These are decodeUtf8's values for broken bytes, and they pass through unchanged.
    if (cp > 0x10FFFF) return cp;
    if (cp == 0x130 || cp == 0x131) return 'i';  // İ ı
    return QChar::toLower(cp);                   // ẞ is ß
}

// Folded form of the Latin letters up to U+024F: one or two code points.
constexpr char32_t kFoldLimit = 0x250;
// A second of 0 means the fold is a single code point.
struct Fold {
    char32_t first = 0;
    char32_t second = 0;
};

// The table is built once, by a function-local static, and is indexed by the original code point
// below kFoldLimit.
const std::array<Fold, kFoldLimit>& foldTable() {
    static const std::array<Fold, kFoldLimit> table = [] {
        std::array<Fold, kFoldLimit> t{};
        for (char32_t cp = 0; cp < kFoldLimit; ++cp) {
            const char32_t lower = lowerCase(cp);
            Fold f{lower, 0};
            // A non-ASCII lowered letter whose canonical decomposition starts with an ASCII letter
            // folds to that letter, and the combining mark is dropped. Example: Ü (0xDC) lowers to
            // ü (0xFC), which decomposes to u plus a diaeresis, so it folds to {u, 0}.
            if (lower >= 0x80) {
                const QChar qc(static_cast<char16_t>(lower));
                if (qc.decompositionTag() == QChar::Canonical) {
                    const QString d = qc.decomposition();
                    if (!d.isEmpty() && d.at(0).unicode() < 0x80) f.first = lowerCase(d.at(0).unicode());
                }
            }
            t[cp] = f;
        }
        // Writes both cases, overriding letters that have no ASCII decomposition.
        auto set = [&t](char32_t upper, char32_t lower, char32_t a, char32_t b) {
            t[upper] = {a, b};
            t[lower] = {a, b};
        };
        // Only the small ß is in the table; the capital lies beyond it and reaches this entry
        // through lowerCase in FoldStream.
        t[0xDF] = {'s', 's'};         // ß
        set(0xC6, 0xE6, 'a', 'e');    // Æ æ
        set(0x152, 0x153, 'o', 'e');  // Œ œ
        set(0xD8, 0xF8, 'o', 0);      // Ø ø
        set(0x110, 0x111, 'd', 0);    // Đ đ
        set(0x141, 0x142, 'l', 0);    // Ł ł
        t[0x131] = {'i', 0};          // ı
        return t;
    }();
    return table;
}

// Streams the folded code points of a UTF-8 text.
class FoldStream {
public:
    FoldStream(const uchar* p, const uchar* end) : m_p(p), m_end(end) {}
    // Next code point, or -1 at the end.
    long next() {
        // Yields the second half of a two-code-point fold before reading on, so "ß" gives 's' and
        // then 's'.
        if (m_pending) {
            const char32_t c = m_pending;
            m_pending = 0;
            return c;
        }
        // -1 is below every code point, so a text that is a prefix of the other compares smaller.
        if (m_p >= m_end) return -1;
        const char32_t cp = decodeUtf8(m_p, m_end);
        // A letter beyond the table folds as its lower case does (ẞ as ß, so as ss).
        const char32_t c = cp < kFoldLimit ? cp : lowerCase(cp);
        if (c < kFoldLimit) {
            const Fold& f = foldTable()[c];
            m_pending = f.second;
            return f.first;
        }
        return c;
    }

private:
    const uchar* m_p;
    const uchar* m_end;
    char32_t m_pending = 0;
};

// The tie-breaker keeps accents. "Muller" and "Müller" fold equal, then u (0x75) < ü (0xFC) puts
// "Muller" first.
class LowerStream {
public:
    LowerStream(const uchar* p, const uchar* end) : m_p(p), m_end(end) {}
    long next() {
        if (m_p >= m_end) return -1;
        return lowerCase(decodeUtf8(m_p, m_end));
    }

private:
    const uchar* m_p;
    const uchar* m_end;
};

// The first position where the streams differ decides. Both reaching -1 together means equal. The
// streams are taken by value, so the caller's pointers stay put.
template <class Stream> int compareStreams(Stream a, Stream b) {
    for (;;) {
        const long ca = a.next();
        const long cb = b.next();
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca < 0) return 0;
    }
}

// Each code point uses at least one byte, so the byte count bounds the size.
std::u32string lowerCodePoints(const uchar* p, const uchar* end) {
    std::u32string out;
    out.reserve(static_cast<size_t>(end - p));
    while (p < end) out.push_back(lowerCase(decodeUtf8(p, end)));
    return out;
}

// SQLite's collation callback: the user-data pointer is unused, and the lengths are in bytes.
int collate(void*, int na, const void* a, int nb, const void* b) {
    return compareNoCase(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
}

void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i) {
        // Any NULL argument gives NULL.
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    char32_t escape = 0;
    // The ESCAPE text must be exactly one code point. An empty text, or "ab" (p != end after one
    // decode), is an error.
    if (argc == 3) {
        const auto* e = sqlite3_value_text(argv[2]);
        const int ne = sqlite3_value_bytes(argv[2]);
        const uchar* p = e;
        const uchar* end = e + ne;
        if (ne > 0) escape = decodeUtf8(p, end);
        if (ne == 0 || p != end) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
    }
    // The pattern is the first argument: "text LIKE pattern" calls like(pattern, text).
    const auto* pattern = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    // The byte counts are read after sqlite3_value_text, so they measure the UTF-8 form.
    const int np = sqlite3_value_bytes(argv[0]);
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    const int nt = sqlite3_value_bytes(argv[1]);
    sqlite3_result_int(ctx, likeMatch(pattern, np, text, nt, escape) ? 1 : 0);
}

}  // namespace

}  // namespace plat::detail

namespace plat {

// Walks UTF-16, joins a valid surrogate pair into one code point before lowering, and re-encodes
// with surrogates where needed. A lone surrogate is lowered as it stands. Example: "YILMAZ" gives
// "yilmaz".
QString noCaseKey(QStringView text) {
    QString key;
    key.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t cp = text[i].unicode();
        if (QChar::isHighSurrogate(cp) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        const char32_t lower = detail::lowerCase(cp);
        if (QChar::requiresSurrogates(lower)) {
            key += QChar(QChar::highSurrogate(lower));
            key += QChar(QChar::lowSurrogate(lower));
        } else {
            key += QChar(static_cast<char16_t>(lower));
        }
    }
    return key;
}

QString trimmedNoCaseKey(QStringView text) { return noCaseKey(text.trimmed()); }

}  // namespace plat

namespace plat::detail {

namespace {

// Registered with one argument only, so argv[0] always exists.
void trimmedNoCaseKeyFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray key = trimmedNoCaseKey(QString::fromUtf8(text, sqlite3_value_bytes(argv[0]))).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because key is destroyed when the function
    // returns.
    sqlite3_result_text(ctx, key.constData(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

int compareNoCase(const char* a, int lengthA, const char* b, int lengthB) {
    const auto* pa = reinterpret_cast<const uchar*>(a);
    const auto* pb = reinterpret_cast<const uchar*>(b);
    const auto* ea = pa + lengthA;
    const auto* eb = pb + lengthB;
    // ASCII: the folded key is the lower-cased text, so one pass decides.
    while (pa < ea && pb < eb) {
        uchar ca = *pa;
        uchar cb = *pb;
        // A byte with the high bit set in either text ends the fast pass at the same offset in
        // both texts.
        if ((ca | cb) & 0x80) break;
        // For ASCII, folding equals lowering, so a difference here decides both keys. Example:
        // "abc" against "ABD" gives c < d, so -1.
        if (ca >= 'A' && ca <= 'Z') ca += 32;
        if (cb >= 'A' && cb <= 'Z') cb += 32;
        if (ca != cb) return ca < cb ? -1 : 1;
        ++pa;
        ++pb;
    }
    // Both ended gives 0, only a ended gives -1, only b ended gives 1. Example: "ab" against "abc"
    // gives -1.
    if (pa == ea || pb == eb) return (pa == ea ? 0 : 1) - (pb == eb ? 0 : 1);
    // The prefixes so far are equal in both keys; go on from here.
    const int folded = compareStreams(FoldStream(pa, ea), FoldStream(pb, eb));
    if (folded != 0) return folded;
    // Reached only when the folded keys tie, as with "Muller" and "Müller".
    return compareStreams(LowerStream(pa, ea), LowerStream(pb, eb));
}

bool likeMatch(const char* pattern, int lengthPattern, const char* text, int lengthText, char32_t escape) {
    enum class Kind { Literal, One, Many };
    struct Token {
        Kind kind;
        char32_t c;
    };
    const auto* pp = reinterpret_cast<const uchar*>(pattern);
    const auto* ep = pp + lengthPattern;
    std::vector<Token> tokens;
    // There is at most one token per byte of pattern.
    tokens.reserve(static_cast<size_t>(lengthPattern));
    while (pp < ep) {
        char32_t c = decodeUtf8(pp, ep);
        if (escape != 0 && c == escape) {
            if (pp >= ep) return false;  // an escape character at the end matches nothing
            // The escaped character becomes a literal even when it is '%' or '_'.
            tokens.push_back({Kind::Literal, lowerCase(decodeUtf8(pp, ep))});
        } else if (c == '%') {
            // A run of '%' collapses to one token, which keeps the backtracking from revisiting
            // the same spot.
            if (tokens.empty() || tokens.back().kind != Kind::Many) tokens.push_back({Kind::Many, 0});
        } else if (c == '_') {
            tokens.push_back({Kind::One, 0});
        } else {
            // Literals are lowered but not folded, so 'ä' matches 'Ä' and not 'a'.
            tokens.push_back({Kind::Literal, lowerCase(c)});
        }
    }
    const auto* tp = reinterpret_cast<const uchar*>(text);
    const std::u32string s = lowerCodePoints(tp, tp + lengthText);

    constexpr size_t none = static_cast<size_t>(-1);
    // t indexes the text and p the tokens. starP is the token after the last '%', and starT is the
    // text position from which that '%' currently absorbs.
    size_t t = 0, p = 0, starP = none, starT = 0;
    while (t < s.size()) {
        // A '%' first matches nothing, and the resume point is recorded.
        if (p < tokens.size() && tokens[p].kind == Kind::Many) {
            starP = ++p;
            starT = t;
        } else if (p < tokens.size() && (tokens[p].kind == Kind::One || tokens[p].c == s[t])) {
            ++p;
            ++t;
        } else if (starP != none) {
            p = starP;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < tokens.size() && tokens[p].kind == Kind::Many) ++p;
    return p == tokens.size();
}

int registerGermanText(sqlite3* db) {
    // Builds the fold table here rather than inside the first comparison.
    foldTable();
    // Replaces the built-in NOCASE on this connection. The first failing code is returned, and
    // later registrations are skipped.
    int rc = sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, &collate, nullptr);
    if (rc != SQLITE_OK) return rc;
    // SQLITE_DETERMINISTIC lets SQLite use the functions in index expressions.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    rc = sqlite3_create_function_v2(db, "like", 2, flags, nullptr, &likeFunction, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_create_function_v2(db, "like", 3, flags, nullptr, &likeFunction, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    // SQLITE_INNOCUOUS declares the function free of side effects, so it may appear in views,
    // triggers and the schema.
    return sqlite3_create_function_v2(db, "trimmed_nocase_key", 1, flags | SQLITE_INNOCUOUS, nullptr,
                                      &trimmedNoCaseKeyFunction, nullptr, nullptr, nullptr);
}

}  // namespace plat::detail
