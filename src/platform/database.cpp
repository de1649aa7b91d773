/*
 * Wraps SQLite for the program: it opens and checks a database file, runs single bound statements,
 * reads rows into Recordset values typed by each column's declared type, runs transactions and
 * savepoints, and changes table schemas. Every statement goes through Statement, which refuses a
 * second command or a wrong count of values and binds each Value by its type; readAll then turns
 * each result cell into a Value by the column's declared type word. Value converts between
 * booleans, numbers, currency in ten-thousandths, dates as day serials counted from 1899-12-30,
 * and German-formatted text. Failures are thrown as DbError with a German text, the primary result
 * code and, for disk and open errors, the system error number.
 */
#include "platform/database.h"

#include "platform/dbcollation.h"

#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace plat {

namespace {

// Day 0 of the serial numbers used by dateSerial and fromSerial, and the date a time-only value
// carries: Value::time stores its time on this day, and toString shows a value of this day as its
// time alone.
const QDate kDayZero(1899, 12, 30);

// ---- numbers and dates -------------------------------------------------------------------------

std::int64_t roundEven(double d) {
    // Non-finite input gives 0. Results beyond about ±9.2e18 are clamped to the int64 limits,
    // because casting an out-of-range double is undefined. Halves go to the even neighbour: 2.5
    // gives 2, 3.5 gives 4, -2.5 gives -2.
    if (!std::isfinite(d)) return 0;
    const double r = std::nearbyint(d);  // the default rounding mode rounds half to even
    if (r >= 9.2e18) return INT64_MAX;
    if (r <= -9.2e18) return INT64_MIN;
    return static_cast<std::int64_t>(r);
}

// Tries the German form first (decimal comma, so "1,5" gives 1.5), then the C locale's form with a
// decimal point. Surrounding blanks are ignored; blank text gives nothing.
std::optional<double> parseNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    double d = QLocale(QLocale::German, QLocale::Germany).toDouble(t, &ok);
    if (ok) return d;
    d = QLocale::c().toDouble(t, &ok);
    if (ok) return d;
    return std::nullopt;
}

// Day number since 1899-12-30 with the time as fraction (before that day the fraction still counts
// forward, as stored day numbers hold it).
double dateSerial(const QDateTime& dt) {
    // Example: two days after day zero at 06:00 gives 2.25. One day before day zero at 18:00 gives
    // -1 - 0.75 = -1.75, because the fraction moves away from zero, as the comment above states.
    const double days = static_cast<double>(kDayZero.daysTo(dt.date()));
    const double frac = dt.time().msecsSinceStartOfDay() / 86400000.0;
    return days >= 0 ? days + frac : days - frac;
}

QDateTime fromSerial(double serial) {
    // Serials that are not finite or lie beyond three million days give an invalid QDateTime. The
    // whole part picks the day and the absolute fraction the time of day, rounded to whole
    // seconds, so -1.75 gives 18:00 one day before day zero, undoing dateSerial.
    if (!std::isfinite(serial) || std::fabs(serial) > 3.0e6) return {};
    const double days = std::trunc(serial);
    const double frac = std::fabs(serial - days);
    int secs = static_cast<int>(std::llround(frac * 86400.0));
    qint64 d = static_cast<qint64>(days);
    // A fraction that rounds up to a full day moves on to the next day away from zero: 2.9999999
    // rounds to 86400 seconds and so gives day 3 at 00:00.
    if (secs >= 86400) {
        secs -= 86400;
        d += serial >= 0 ? 1 : -1;
    }
    return QDateTime(kDayZero.addDays(d), QTime(0, 0).addSecs(secs));
}

// Digits at s[pos..pos+n) as a number, or -1.
int digits(const QString& s, int pos, int n) {
    // Returns -1 when the span runs past the end or holds anything but ASCII digits. Callers ask
    // for at most four digits, so v stays far from overflow.
    if (pos + n > s.size()) return -1;
    int v = 0;
    for (int i = pos; i < pos + n; ++i) {
        const QChar c = s.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}

}  // namespace

// Accepts only three exact lengths: "yyyy-MM-dd" (10), "yyyy-MM-dd hh:mm" (16) and "yyyy-MM-dd
// hh:mm:ss" (19), with a blank or 'T' between date and time. A date alone gets midnight. QDate and
// QTime reject impossible values, such as month 13, day 30 of February or hour 24, so these give
// nothing.
std::optional<QDateTime> parseIsoDateTime(const QString& s) {
    const int n = s.size();
    if (n != 10 && n != 16 && n != 19) return std::nullopt;
    const int y = digits(s, 0, 4), mo = digits(s, 5, 2), d = digits(s, 8, 2);
    if (y < 0 || mo < 0 || d < 0 || s.at(4) != QLatin1Char('-') || s.at(7) != QLatin1Char('-')) return std::nullopt;
    const QDate date(y, mo, d);
    if (!date.isValid()) return std::nullopt;
    if (n == 10) return QDateTime(date, QTime(0, 0));
    if (s.at(10) != QLatin1Char(' ') && s.at(10) != QLatin1Char('T')) return std::nullopt;
    const int h = digits(s, 11, 2), mi = digits(s, 14, 2);
    const int sec = n == 19 ? digits(s, 17, 2) : 0;
    if (h < 0 || mi < 0 || sec < 0 || s.at(13) != QLatin1Char(':')) return std::nullopt;
    if (n == 19 && s.at(16) != QLatin1Char(':')) return std::nullopt;
    const QTime time(h, mi, sec);
    if (!time.isValid()) return std::nullopt;
    return QDateTime(date, time);
}

namespace {

// Each part must have one or two digits. QTime refuses hours above 23 and minutes or seconds above
// 59, so "7:05" gives 07:05:00 and "24:00" gives nothing.
std::optional<QTime> parseClock(const QString& s) {
    // h:mm or h:mm:ss
    const QStringList parts = s.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    int v[3] = {0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        const QString& p = parts.at(i);
        if (p.isEmpty() || p.size() > 2) return std::nullopt;
        v[i] = digits(p, 0, static_cast<int>(p.size()));
        if (v[i] < 0) return std::nullopt;
    }
    const QTime t(v[0], v[1], v[2]);
    if (!t.isValid()) return std::nullopt;
    return t;
}

std::optional<QDateTime> parseGermanDateTime(const QString& text) {
    // d.M.yyyy[ h:mm[:ss]] or h:mm[:ss] alone
    const QString s = text.trimmed();
    const int blank = static_cast<int>(s.indexOf(QLatin1Char(' ')));
    const QString datePart = blank < 0 ? s : s.left(blank);
    const QString timePart = blank < 0 ? QString() : s.mid(blank + 1).trimmed();
    // A single word containing ':' is a time alone and is put on day zero, the same way
    // Value::time stores a time.
    if (blank < 0 && datePart.contains(QLatin1Char(':'))) {
        if (auto t = parseClock(datePart)) return QDateTime(kDayZero, *t);
        return std::nullopt;
    }
    // The date must have exactly three dot-separated parts: day and month of up to two digits and
    // a year of up to four; anything else gives nothing.
    const QStringList dmy = datePart.split(QLatin1Char('.'));
    if (dmy.size() != 3) return std::nullopt;
    int v[3];
    for (int i = 0; i < 3; ++i) {
        const QString& p = dmy.at(i);
        const int maxLen = i == 2 ? 4 : 2;
        if (p.isEmpty() || p.size() > maxLen) return std::nullopt;
        v[i] = digits(p, 0, static_cast<int>(p.size()));
        if (v[i] < 0) return std::nullopt;
    }
    // The loop let the year have up to four digits; here anything shorter than four is refused, so
    // a two-digit year never reads as a year of the first century.
    if (dmy.at(2).size() != 4) return std::nullopt;
    const QDate date(v[2], v[1], v[0]);
    if (!date.isValid()) return std::nullopt;
    QTime time(0, 0);
    if (!timePart.isEmpty()) {
        auto t = parseClock(timePart);
        if (!t) return std::nullopt;
        time = *t;
    }
    return QDateTime(date, time);
}

// Tries the ISO form first and the German form second. readValue and Value::toDateTime read text
// dates through this.
std::optional<QDateTime> parseAnyDateTime(const QString& text) {
    if (auto iso = parseIsoDateTime(text)) return iso;
    return parseGermanDateTime(text);
}

// Shows a double in German form with up to 15 significant digits: 1.5 gives "1,5" and 1.5e20 gives
// "1,5E+20". Negative zero also compares equal to 0 and so gives "0".
QString numberText(double d) {
    if (d == 0) return QStringLiteral("0");
    QString s = QString::number(d, 'g', 15);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    s.replace(QLatin1Char('e'), QLatin1Char('E'));
    return s;
}

// tt counts ten-thousandths of the unit. The magnitude is taken in unsigned arithmetic, so
// INT64_MIN needs no positive int64. Trailing zeros of the fraction are cut: -12500 gives "-1,25"
// and 30000 gives "3".
QString currencyText(std::int64_t tt) {
    const bool negative = tt < 0;
    const quint64 a = negative ? 0 - static_cast<quint64>(tt) : static_cast<quint64>(tt);
    QString s = QString::number(a / 10000);
    quint64 frac = a % 10000;
    if (frac != 0) {
        QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0'))) f.chop(1);
        s += QLatin1Char(',') + f;
    }
    return negative ? QLatin1Char('-') + s : s;
}

// Accepts German and English yes/no words in any case, then any number in German or C form, where
// nonzero means true: "ja" gives true, "0,0" gives false, and "vielleicht" gives nothing.
std::optional<bool> parseBool(const QString& text) {
    const QString t = text.trimmed();
    for (const char* w : {"Wahr", "True", "Ja", "Yes"})
        if (t.compare(QLatin1String(w), Qt::CaseInsensitive) == 0) return true;
    for (const char* w : {"Falsch", "False", "Nein", "No"})
        if (t.compare(QLatin1String(w), Qt::CaseInsensitive) == 0) return false;
    if (auto n = parseNumber(t)) return *n != 0;
    return std::nullopt;
}

// ---- SQLite helpers ---------------------------------------------------------------------------

QString quoteId(const QString& name) {
    // Doubles each double quote and wraps the name in double quotes, so a"b becomes "a""b".
    // Quoting is needed because plain identifiers may contain '-'.
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString nativePath(const QString& path) { return QDir::toNativeSeparators(path); }

// The system's error number behind an error of the disk or of opening a file; 0 for any other error.
int systemErrnoOf(sqlite3* db, int primary) {
    // Only disk and open failures ask SQLite for the OS error number; the caller passes the
    // primary code, not the extended one.
    return db && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) ? sqlite3_system_errno(db) : 0;
}

// The engine's text, with the system's error where there is one ("disk I/O error (errno 28: ...)").
QString engineText(sqlite3* db, int rc, int systemErrno) {
    // With a handle, sqlite3_errmsg gives the text of the latest failure on that handle. Without
    // one, only the generic text of the code is available.
    QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    if (systemErrno != 0)
        msg +=
            QStringLiteral(" (errno %1: %2)").arg(systemErrno).arg(QString::fromLocal8Bit(std::strerror(systemErrno)));
    return msg;
}

[[noreturn]] void fail(sqlite3* db, int rc, const QString& sql = {}) {
    // Connection::open switches on extended result codes, so only the low byte is compared with
    // the primary codes; an extended disk-write error counts as SQLITE_IOERR.
    const int primary = rc & 0xFF;
    const int systemErrno = systemErrnoOf(db, primary);
    const QString msg = engineText(db, rc, systemErrno);
    QString text;
    // Busy and locked errors get a request to try again. DbError::busy tests the same two codes.
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        text = QStringLiteral(
                   "Die Datenbank wird gerade von einem anderen Arbeitsplatz benutzt. Bitte versuchen "
                   "Sie es gleich noch einmal. (%1)")
                   .arg(msg);
    else
        text = QStringLiteral("Fehler beim Zugriff auf die Datenbank: %1").arg(msg);
    // detail holds the engine text without the German framing. Both texts get the statement's SQL
    // appended when it is known.
    QString detail = msg;
    if (!sql.isEmpty()) {
        text += QStringLiteral("\nAnweisung: %1").arg(sql);
        detail += QStringLiteral("\nAnweisung: %1").arg(sql);
    }
    throw DbError(text, detail, primary, systemErrno);
}

// Owns one prepared statement for the length of a call: the constructor prepares, checks and binds
// it, step runs it row by row, and the destructor finalizes it. Copying is deleted, so the handle
// has a single owner.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql, const Params& params) : m_db(db), m_sql(sql) {
        if (!db) throw DbError(QStringLiteral("Die Datenbank ist nicht geöffnet."));
        const QByteArray utf8 = sql.toUtf8();
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &m_stmt, &tail);
        if (rc != SQLITE_OK) fail(db, rc, sql);
        // SQL made only of blanks or comments compiles to no statement, which is refused here.
        if (!m_stmt) throw DbError(QStringLiteral("Die Anweisung ist leer."));
        // Anything after the first command other than ';' and whitespace counts as a second
        // command and is refused; a trailing comment counts too. A throwing constructor runs no
        // destructor, so the statement is finalized here by hand.
        for (const char* p = tail; p && *p; ++p) {
            if (*p != ';' && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') {
                sqlite3_finalize(m_stmt);
                throw DbError(QStringLiteral("Die Anweisung enthält mehr als einen SQL-Befehl und wird nicht "
                                             "ausgeführt.\nAnweisung: %1")
                                  .arg(sql));
            }
        }
        // The number of parameter marks must equal params.size() exactly, so no mark is ever left
        // unbound and run as Null.
        const int expected = sqlite3_bind_parameter_count(m_stmt);
        if (expected != static_cast<int>(params.size())) {
            sqlite3_finalize(m_stmt);
            throw DbError(QStringLiteral("Die Anweisung erwartet %1 Werte, erhalten hat sie %2.\nAnweisung: %3")
                              .arg(expected)
                              .arg(params.size())
                              .arg(sql));
        }
        // SQLite numbers parameters from 1, while params counts from 0.
        for (int i = 0; i < expected; ++i) bind(i + 1, params[static_cast<size_t>(i)]);
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // True while there is a row.
    bool step() {
        // Any result other than a row or the end throws through fail, which never returns, so the
        // function has no path that ends without a value.
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        fail(m_db, rc, m_sql);
    }
    sqlite3_stmt* get() const { return m_stmt; }

private:
    // A Boolean binds as 1 or 0 (whereas toLong gives -1 for true), currency as a double of whole
    // units, and a date as text "yyyy-MM-dd HH:mm:ss", which parseIsoDateTime reads back.
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because the QByteArray ends with its case
    // block.
    void bind(int index, const Value& v) {
        int rc = SQLITE_OK;
        switch (v.type()) {
        case Value::Type::Null: rc = sqlite3_bind_null(m_stmt, index); break;
        case Value::Type::Boolean: rc = sqlite3_bind_int(m_stmt, index, v.toBool() ? 1 : 0); break;
        case Value::Type::Long: rc = sqlite3_bind_int64(m_stmt, index, v.toLong()); break;
        case Value::Type::Double: rc = sqlite3_bind_double(m_stmt, index, v.toDouble()); break;
        case Value::Type::Currency:
            rc = sqlite3_bind_double(m_stmt, index, static_cast<double>(v.currencyTenThousandths()) / 10000.0);
            break;
        case Value::Type::Date: {
            const QByteArray iso = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
            rc = sqlite3_bind_text(m_stmt, index, iso.constData(), static_cast<int>(iso.size()), SQLITE_TRANSIENT);
            break;
        }
        case Value::Type::Text: {
            const QByteArray t = v.toString().toUtf8();
            rc = sqlite3_bind_text(m_stmt, index, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        // bind runs inside the constructor, so no destructor will run. The statement is therefore
        // finalized and set to null before fail throws.
        if (rc != SQLITE_OK) {
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
            fail(m_db, rc, m_sql);
        }
    }

    sqlite3* m_db;
    QString m_sql;
    sqlite3_stmt* m_stmt = nullptr;
};

// How a column's declared type asks its values to be read.
enum class Kind { Storage, Long, Currency, Date, Boolean, Text, Double };

// Upper-cases the declared type and keeps its leading run of letters, digits and '_':
// "varchar(50)" gives "VARCHAR" and "DOUBLE PRECISION" gives "DOUBLE". A column without a declared
// type gives empty text.
QString firstTypeWord(const char* decl) {
    if (!decl) return {};
    const QString d = QString::fromUtf8(decl).trimmed().toUpper();
    qsizetype end = 0;
    while (end < d.size() && (d.at(end).isLetterOrNumber() || d.at(end) == QLatin1Char('_'))) ++end;
    return d.left(end);
}

// Maps a type word to how its values are read. An unknown or empty word gives Storage, which
// leaves each value as SQLite stored it.
Kind kindOfWord(const QString& w) {
    if (w == QLatin1String("COUNTER") || w == QLatin1String("LONG") || w == QLatin1String("INTEGER") ||
        w == QLatin1String("INT") || w == QLatin1String("BIGINT") || w == QLatin1String("SMALLINT"))
        return Kind::Long;
    if (w == QLatin1String("CURRENCY") || w == QLatin1String("MONEY")) return Kind::Currency;
    if (w == QLatin1String("DATETIME") || w == QLatin1String("DATE")) return Kind::Date;
    if (w == QLatin1String("YESNO") || w == QLatin1String("BOOLEAN") || w == QLatin1String("BIT")) return Kind::Boolean;
    if (w == QLatin1String("TEXT") || w == QLatin1String("MEMO") || w == QLatin1String("VARCHAR") ||
        w == QLatin1String("CHAR") || w == QLatin1String("CHARACTER"))
        return Kind::Text;
    if (w == QLatin1String("DOUBLE") || w == QLatin1String("REAL") || w == QLatin1String("FLOAT")) return Kind::Double;
    return Kind::Storage;
}

// Reads the cell as UTF-8 using its byte length, so embedded zero bytes are kept. A number cell
// gets SQLite's own text form.
QString columnText(sqlite3_stmt* s, int i) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return QString::fromUtf8(t, sqlite3_column_bytes(s, i));
}

// The declared kind wins only when the stored value fits it; otherwise the value falls through to
// its storage class. Examples: an integer 5 in a CURRENCY column becomes 50000 ten-thousandths; a
// text in a DATE column becomes a date if it parses and stays text if not; a text in a LONG column
// stays text.
Value readValue(sqlite3_stmt* s, int i, Kind kind) {
    const int storage = sqlite3_column_type(s, i);
    if (storage == SQLITE_NULL) return {};
    const bool number = storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
    switch (kind) {
    case Kind::Long:
        if (storage == SQLITE_INTEGER) return Value::integer(sqlite3_column_int64(s, i));
        break;
    case Kind::Currency:
        if (storage == SQLITE_INTEGER) {
            const sqlite3_int64 n = sqlite3_column_int64(s, i);
            // An integer whose ten-thousandths would overflow int64 is read as a double instead.
            if (n > INT64_MAX / 10000 || n < INT64_MIN / 10000) return Value::number(static_cast<double>(n));
            return Value::currency(n * 10000);
        }
        if (storage == SQLITE_FLOAT) return Value::currencyFromDouble(sqlite3_column_double(s, i));
        break;
    case Kind::Date:
        if (storage == SQLITE_TEXT) {
            const QString t = columnText(s, i);
            if (auto dt = parseAnyDateTime(t)) return Value::date(*dt);
            return Value::text(t);
        }
        break;
    case Kind::Boolean:
        if (number) return Value::boolean(sqlite3_column_double(s, i) != 0);
        break;
    case Kind::Text:
        if (storage == SQLITE_TEXT || number) return Value::text(columnText(s, i));
        break;
    case Kind::Double:
        if (number) return Value::number(sqlite3_column_double(s, i));
        break;
    case Kind::Storage: break;
    }
    switch (storage) {
    case SQLITE_INTEGER: return Value::integer(sqlite3_column_int64(s, i));
    case SQLITE_FLOAT: return Value::number(sqlite3_column_double(s, i));
    default: return Value::text(columnText(s, i));
    }
}

// Column names and kinds are taken once, before the first step. A negative maxRows reads every
// row. The count is tested before step, so no row beyond the limit is fetched; scalar relies on
// this by passing 1.
Recordset readAll(Statement& st, int maxRows) {
    Recordset rs;
    sqlite3_stmt* s = st.get();
    const int n = sqlite3_column_count(s);
    std::vector<Kind> kinds;
    kinds.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        rs.m_columns << QString::fromUtf8(sqlite3_column_name(s, i));
        kinds.push_back(kindOfWord(firstTypeWord(sqlite3_column_decltype(s, i))));
    }
    while ((maxRows < 0 || rs.count() < maxRows) && st.step()) {
        std::vector<Value> row;
        row.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) row.push_back(readValue(s, i, kinds[static_cast<size_t>(i)]));
        rs.m_rows.push_back(std::move(row));
    }
    return rs;
}

// Checks the 16-byte header at the start of every SQLite database file. An empty file passes only
// when create is set, because SQLite treats an empty file as a new database. On refusal, why
// receives the German reason.
bool isSqliteFile(const QString& path, bool create, QString* why) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("Die Datei \"%1\" lässt sich nicht lesen: %2").arg(nativePath(path), f.errorString());
        return false;
    }
    const QByteArray head = f.read(16);
    if (head.isEmpty() && f.size() == 0 && create) return true;
    if (head == QByteArray("SQLite format 3\0", 16)) return true;
    *why = QStringLiteral("Die Datei \"%1\" ist keine gültige Datenbank.").arg(nativePath(path));
    return false;
}

}  // namespace

// ---- DbError, Value ----------------------------------------------------------------------------

DbError::DbError(const QString& text, const QString& detail, int code, int systemErrno)
    : std::runtime_error(text.toStdString()),
      m_text(text),
      m_detail(detail),
      m_code(code),
      m_systemErrno(systemErrno) {}

// m_code holds only the primary code, because fail and open mask it before throwing.
bool DbError::busy() const { return m_code == SQLITE_BUSY || m_code == SQLITE_LOCKED; }

// Out of space means either SQLite's full code, or a disk or open failure whose OS error is ENOSPC
// or EDQUOT (quota exceeded).
bool DbError::full() const {
    if (m_code == SQLITE_FULL) return true;
    const bool keinPlatz = m_systemErrno == ENOSPC || m_systemErrno == EDQUOT;
    return keinPlatz && (m_code == SQLITE_IOERR || m_code == SQLITE_CANTOPEN);
}

// CANTOPEN counts as read-only only when full does not explain it, so full and readOnly never both
// hold for one error.
bool DbError::readOnly() const { return (m_code == SQLITE_READONLY || m_code == SQLITE_CANTOPEN) && !full(); }

Value Value::boolean(bool b) {
    Value v;
    v.m_type = Type::Boolean;
    v.m_int = b ? 1 : 0;
    return v;
}

Value Value::integer(std::int64_t n) {
    Value v;
    v.m_type = Type::Long;
    v.m_int = n;
    return v;
}

Value Value::number(double d) {
    Value v;
    v.m_type = Type::Double;
    v.m_double = d;
    return v;
}

Value Value::currency(std::int64_t tenThousandths) {
    Value v;
    v.m_type = Type::Currency;
    v.m_int = tenThousandths;
    return v;
}

// Rounds to the nearest ten-thousandth, with halves going to the even neighbour.
Value Value::currencyFromDouble(double d) { return currency(roundEven(d * 10000.0)); }

// A value with no valid date but a valid time is put on day zero, and a missing time becomes
// midnight. Milliseconds are dropped, which matches the whole-second text form used when binding.
// With neither part valid, the result is Null.
Value Value::date(const QDateTime& dt) {
    QDate d = dt.date();
    QTime t = dt.time();
    if (!d.isValid()) {
        if (!t.isValid()) return {};
        d = kDayZero;
    }
    if (!t.isValid()) t = QTime(0, 0);
    Value v;
    v.m_type = Type::Date;
    v.m_date = QDateTime(d, QTime(t.hour(), t.minute(), t.second()));
    return v;
}

Value Value::date(const QDate& d) {
    if (!d.isValid()) return {};
    return date(QDateTime(d, QTime(0, 0)));
}

Value Value::time(const QTime& t) {
    if (!t.isValid()) return {};
    return date(QDateTime(kDayZero, t));
}

Value Value::text(const QString& s) {
    Value v;
    v.m_type = Type::Text;
    v.m_text = s;
    return v;
}

// Text is read by parseBool, and unreadable text counts as false. A date is true unless it is day
// zero at midnight.
bool Value::toBool() const {
    switch (m_type) {
    case Type::Boolean:
    case Type::Long:
    case Type::Currency: return m_int != 0;
    case Type::Double: return m_double != 0;
    case Type::Date: return dateSerial(m_date) != 0;
    case Type::Text: return parseBool(m_text).value_or(false);
    case Type::Null: break;
    }
    return false;
}

std::int64_t Value::toLong() const {
    switch (m_type) {
    case Type::Boolean: return m_int != 0 ? -1 : 0;
    case Type::Long: return m_int;
    case Type::Currency: return roundEven(static_cast<double>(m_int) / 10000.0);
    case Type::Double: return roundEven(m_double);
    case Type::Date: return roundEven(dateSerial(m_date));
    case Type::Text: return roundEven(parseNumber(m_text).value_or(0));
    case Type::Null: break;
    }
    return 0;
}

double Value::toDouble() const {
    switch (m_type) {
    case Type::Boolean: return m_int != 0 ? -1 : 0;
    case Type::Long: return static_cast<double>(m_int);
    case Type::Currency: return static_cast<double>(m_int) / 10000.0;
    case Type::Double: return m_double;
    case Type::Date: return dateSerial(m_date);
    case Type::Text: return parseNumber(m_text).value_or(0);
    case Type::Null: break;
    }
    return 0;
}

// Long scales exactly by 10000. Other kinds go through a rounded double, so 1.23456 gives 12346.
std::int64_t Value::currencyTenThousandths() const {
    switch (m_type) {
    case Type::Currency: return m_int;
    case Type::Long: return m_int * 10000;
    case Type::Null: return 0;
    default: return roundEven(toDouble() * 10000.0);
    }
}

// Numbers are read as day serials: 2.25 gives two days after day zero at 06:00. Booleans and Null
// give an invalid QDateTime.
QDateTime Value::toDateTime() const {
    switch (m_type) {
    case Type::Date: return m_date;
    case Type::Text: return parseAnyDateTime(m_text).value_or(QDateTime());
    case Type::Long:
    case Type::Double:
    case Type::Currency: return fromSerial(toDouble());
    default: return {};
    }
}

// A date on day zero shows as its time alone and one at midnight as its date alone, so a time-only
// value prints as "08:30:00" with no date.
QString Value::toString() const {
    switch (m_type) {
    case Type::Null: return {};
    case Type::Boolean: return m_int != 0 ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
    case Type::Long: return QString::number(m_int);
    case Type::Currency: return currencyText(m_int);
    case Type::Double: return numberText(m_double);
    case Type::Date:
        if (m_date.date() == kDayZero) return m_date.time().toString(QStringLiteral("HH:mm:ss"));
        if (m_date.time() == QTime(0, 0)) return m_date.date().toString(QStringLiteral("dd.MM.yyyy"));
        return m_date.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    case Type::Text: return m_text;
    }
    return {};
}

// Values of different types are never equal, not even Long 1 and Double 1. Dates compare by date
// and time.
bool Value::operator==(const Value& o) const {
    if (m_type != o.m_type) return false;
    switch (m_type) {
    case Type::Null: return true;
    case Type::Boolean:
    case Type::Long:
    case Type::Currency: return m_int == o.m_int;
    case Type::Double: return m_double == o.m_double;
    case Type::Date: return m_date.date() == o.m_date.date() && m_date.time() == o.m_date.time();
    case Type::Text: return m_text == o.m_text;
    }
    return false;
}

// ---- Recordset ---------------------------------------------------------------------------------

int Recordset::columnIndex(const QString& name) const {
    // Matches names case-insensitively; the first match wins, and -1 means no such column.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// An index outside the rows or columns throws DbError instead of reading past the vectors.
const Value& Recordset::at(int row, int column) const {
    if (row < 0 || row >= count() || column < 0 || column >= columnCount())
        throw DbError(QStringLiteral("Datensatz %1, Feld %2 gibt es in der Abfrage nicht.").arg(row).arg(column));
    return m_rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

const Value& Recordset::at(int row, const QString& column) const {
    const int c = columnIndex(column);
    if (c < 0) throw DbError(QStringLiteral("Das Feld \"%1\" gibt es in der Abfrage nicht.").arg(column));
    return at(row, c);
}

// ---- Connection --------------------------------------------------------------------------------

Connection::Connection() = default;
Connection::~Connection() { close(); }

// Any open handle is closed first, so a failed open leaves the connection closed. A missing path
// is refused unless create is set. An existing path must be a file with an SQLite header before
// sqlite3_open_v2 sees it.
void Connection::open(const QString& path, bool create) {
    close();
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        if (!create || path.isEmpty())
            throw DbError(QStringLiteral("Die Datenbankdatei \"%1\" wurde nicht gefunden.").arg(nativePath(path)));
    } else {
        if (info.isDir())
            throw DbError(QStringLiteral("Die Datei \"%1\" ist keine gültige Datenbank.").arg(nativePath(path)));
        QString why;
        if (!isSqliteFile(path, create, &why)) throw DbError(why);
    }
    sqlite3* db = nullptr;
    // With NOMUTEX the handle does no locking of its own between threads, so one Connection must
    // not be used by two threads at the same time.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (create) flags |= SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    // SQLite can return a handle even when opening fails; it is closed here before throwing,
    // keeping the primary code and the OS error.
    auto refuse = [&](int code) {
        const int systemErrno = systemErrnoOf(db, code & 0xFF);
        const QString msg = engineText(db, code, systemErrno);
        sqlite3_close_v2(db);
        throw DbError(QStringLiteral("Die Datenbank \"%1\" lässt sich nicht öffnen: %2").arg(nativePath(path), msg),
                      msg, code & 0xFF, systemErrno);
    };
    if (rc != SQLITE_OK) refuse(rc);
    // From here on, result codes carry extended bits, and every check masks them with 0xFF.
    sqlite3_extended_result_codes(db, 1);
    // Waits up to 5000 ms for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db, 5000);
    // Registers the collations of detail::registerGermanText on this handle; if that fails, the
    // open is refused.
    if ((rc = detail::registerGermanText(db)) != SQLITE_OK) refuse(rc);
    // Reads the schema: a damaged file is refused here, before anything is written.
    if ((rc = sqlite3_exec(db, "PRAGMA foreign_keys = OFF; SELECT count(*) FROM sqlite_master;", nullptr, nullptr,
                           nullptr)) != SQLITE_OK) {
        // NOTADB and CORRUPT are reported as a file that is no valid database; other errors keep
        // the engine's text.
        if ((rc & 0xFF) == SQLITE_NOTADB || (rc & 0xFF) == SQLITE_CORRUPT) {
            sqlite3_close_v2(db);
            throw DbError(QStringLiteral("Die Datei \"%1\" ist keine gültige Datenbank.").arg(nativePath(path)));
        }
        refuse(rc);
    }
    m_db = db;
    m_path = path;
}

// Does nothing without a handle. sqlite3_close_v2 puts off the real close while statements on the
// handle are still unfinalized.
void Connection::close() noexcept {
    if (!m_db) return;
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_path.clear();
}

// sqlite3_changes64 keeps the count of the last INSERT, UPDATE or DELETE, so it is reported only
// when the total change count moved during this statement. Example: after an UPDATE of 3 rows, a
// following CREATE TABLE returns 0, not 3.
int Connection::execute(const QString& sql, const Params& params) {
    Statement st(m_db, sql, params);
    const auto before = sqlite3_total_changes64(m_db);
    while (st.step()) {}
    return sqlite3_total_changes64(m_db) != before ? static_cast<int>(sqlite3_changes64(m_db)) : 0;
}

Recordset Connection::query(const QString& sql, const Params& params) {
    Statement st(m_db, sql, params);
    return readAll(st, -1);
}

// Reads at most one row; no row, or no column, gives Null.
Value Connection::scalar(const QString& sql, const Params& params) {
    Statement st(m_db, sql, params);
    const Recordset rs = readAll(st, 1);
    if (rs.empty() || rs.columnCount() == 0) return {};
    return rs.at(0, 0);
}

// Table and field names must be plain identifiers and are quoted, while values are bound. An empty
// field list inserts a row of defaults. Returns the rowid of this connection's latest insert.
std::int64_t Connection::insert(const QString& table, const std::vector<std::pair<QString, Value>>& fields) {
    if (!isPlainIdentifier(table))
        throw DbError(QStringLiteral("Der Tabellenname \"%1\" ist nicht zulässig.").arg(table));
    QStringList names, marks;
    Params params;
    for (const auto& [name, value] : fields) {
        if (!isPlainIdentifier(name))
            throw DbError(QStringLiteral("Der Feldname \"%1\" ist nicht zulässig.").arg(name));
        names << quoteId(name);
        marks << QStringLiteral("?");
        params.push_back(value);
    }
    const QString sql =
        fields.empty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteId(table))
                       : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(quoteId(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    execute(sql, params);
    return sqlite3_last_insert_rowid(m_db);
}

// BEGIN IMMEDIATE takes the write lock at once, so a busy database fails here, before the
// transaction reads anything. A second begin is refused; nesting goes through Transaction's
// savepoint.
void Connection::begin() {
    if (inTransaction())
        throw DbError(
            QStringLiteral("Es ist bereits eine Transaktion geöffnet; eine zweite kann nicht begonnen werden."));
    execute(QStringLiteral("BEGIN IMMEDIATE"));
}

void Connection::commit() { execute(QStringLiteral("COMMIT")); }

void Connection::rollback() noexcept {
    // Rolls back only when a transaction is open. The result of ROLLBACK is not checked, as the
    // noexcept allows no throw.
    if (m_db && !sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool Connection::inTransaction() const { return m_db && !sqlite3_get_autocommit(m_db); }

// ---- Transaction -------------------------------------------------------------------------------

Transaction::Transaction(Connection& c) : m_conn(c) {
    // Inside an open transaction it opens a savepoint instead of a second BEGIN. Nested
    // Transaction objects each release only their savepoint, and the outermost one commits or
    // rolls back everything.
    if (c.inTransaction()) {
        m_nested = true;
        c.execute(QStringLiteral("SAVEPOINT velmora_tx"));
    } else {
        c.begin();
    }
}

// Leaving scope without commit undoes the work: the outermost object rolls back everything, a
// nested one only its savepoint. Nothing happens once the connection is closed.
Transaction::~Transaction() {
    if (m_done || !m_conn.isOpen()) return;
    if (m_nested) {
        sqlite3* db = m_conn.handle();
        // An error inside may already have ended the whole transaction; then there is nothing to undo here.
        if (!sqlite3_get_autocommit(db)) {
            // ROLLBACK TO undoes the work but keeps the savepoint on the stack, so RELEASE then
            // removes it.
            sqlite3_exec(db, "ROLLBACK TO velmora_tx", nullptr, nullptr, nullptr);
            sqlite3_exec(db, "RELEASE velmora_tx", nullptr, nullptr, nullptr);
        }
    } else {
        m_conn.rollback();
    }
}

// Commits only once; later calls do nothing, and the destructor then leaves the data as committed.
void Transaction::commit() {
    if (m_done) return;
    if (m_nested)
        m_conn.execute(QStringLiteral("RELEASE velmora_tx"));
    else
        m_conn.commit();
    m_done = true;
}

// ---- identifiers and catalogue -----------------------------------------------------------------

bool isPlainIdentifier(const QString& name) {
    // Allows letters and digits (Unicode ones too), '_' and '-'. Empty names and any other sign,
    // quotes included, are refused. Names are still quoted wherever they are used, because '-'
    // needs it.
    if (name.isEmpty()) return false;
    for (const QChar c : name) {
        if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-')) continue;
        return false;
    }
    return true;
}

namespace {

// An integer rowid key is Long whatever its declaration says. MEMO is told apart before
// kindOfWord, which counts it as text. Unknown words become Text.
int typeCodeOf(const QString& declared, bool integerKey) {
    const QString w = firstTypeWord(declared.toUtf8().constData());
    if (integerKey) return coltype::Long;
    if (w == QLatin1String("MEMO")) return coltype::Memo;
    switch (kindOfWord(w)) {
    case Kind::Long: return coltype::Long;
    case Kind::Currency: return coltype::Currency;
    case Kind::Date: return coltype::Date;
    case Kind::Boolean: return coltype::Boolean;
    case Kind::Double: return coltype::Double;
    default: return coltype::Text;
    }
}

// One column as SQLite keeps it.
struct RawColumn {
    QString name;
    QString declared;
    // Taken from sqlite3_table_column_metadata; it stays empty when that call fails.
    QString collation;
    QString defaultValue;  // SQL text, empty when none
    bool notNull = false;
    int pk = 0;  // position in the primary key, 0 when not part of it
    // Set from the same metadata call; it stays false when the call fails.
    bool autoIncrement = false;
};

// Looks up a table case-insensitively and returns its name as stored, which the statements that
// follow then use.
std::optional<QString> realTableName(Connection& c, const QString& name) {
    const Recordset rs = c.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    for (int i = 0; i < rs.count(); ++i) {
        const QString n = rs.at(i, 0).toString();
        if (n.compare(name, Qt::CaseInsensitive) == 0) return n;
    }
    return std::nullopt;
}

QString requireTable(Connection& c, const QString& name) {
    if (auto real = realTableName(c, name)) return *real;
    throw DbError(QStringLiteral("Die Tabelle \"%1\" ist in der Datenbank nicht vorhanden.").arg(name));
}

std::vector<RawColumn> rawColumns(Connection& c, const QString& table) {
    const Recordset rs =
        c.query(QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?) ORDER BY cid"),
                {table});
    std::vector<RawColumn> cols;
    const QByteArray t = table.toUtf8();
    for (int i = 0; i < rs.count(); ++i) {
        RawColumn col;
        col.name = rs.at(i, 0).toString();
        col.declared = rs.at(i, 1).toString();
        col.notNull = rs.at(i, 2).toLong() != 0;
        col.defaultValue = rs.at(i, 3).toString();
        col.pk = static_cast<int>(rs.at(i, 4).toLong());
        const char* collSeq = nullptr;
        int autoinc = 0;
        if (sqlite3_table_column_metadata(c.handle(), "main", t.constData(), col.name.toUtf8().constData(), nullptr,
                                          &collSeq, nullptr, nullptr, &autoinc) == SQLITE_OK) {
            col.collation = QString::fromUtf8(collSeq ? collSeq : "BINARY");
            col.autoIncrement = autoinc != 0;
        }
        cols.push_back(col);
    }
    return cols;
}

// Only a single-column key declared exactly "INTEGER" aliases SQLite's rowid; "INT PRIMARY KEY" or
// a key of two columns does not.
bool isIntegerKey(const RawColumn& col, int pkCount) {
    return pkCount == 1 && col.pk == 1 &&
           col.declared.trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
}

int pkCount(const std::vector<RawColumn>& cols) {
    int n = 0;
    for (const auto& c : cols)
        if (c.pk > 0) ++n;
    return n;
}

void checkIdentifier(const QString& name, const QString& what) {
    if (!isPlainIdentifier(name))
        throw DbError(
            QStringLiteral("Der %1 \"%2\" ist nicht zulässig (erlaubt sind Buchstaben, Ziffern, '_' und '-').")
                .arg(what, name));
}

QString columnDefinition(const ColumnDef& c) {
    return quoteId(c.name) + QLatin1Char(' ') + Catalog::typeWord(c.type, c.autoNumber);
}

// A value in the form the new column type takes; nullopt when it cannot be converted.
std::optional<Value> convertValue(const Value& v, int type) {
    // Null stays Null for every type. Text types take the value's own text form, so a date becomes
    // "dd.MM.yyyy".
    if (v.isNull()) return v;
    const bool emptyText = v.type() == Value::Type::Text && v.toString().trimmed().isEmpty();
    switch (type) {
    case coltype::Text:
    case coltype::Memo: return Value::text(v.toString());
    default: break;
    }
    // Blank text becomes Null in any column that is not text.
    if (emptyText) return Value();
    const bool isText = v.type() == Value::Type::Text;
    switch (type) {
    case coltype::Long: {
        // Text must read as a number or the change is refused. Other kinds convert as they are:
        // Boolean true gives -1 and a date gives its day serial.
        if (isText && !parseNumber(v.toString())) return std::nullopt;
        return Value::integer(v.toLong());
    }
    case coltype::Double:
        if (isText && !parseNumber(v.toString())) return std::nullopt;
        return Value::number(v.toDouble());
    case coltype::Currency:
        if (isText && !parseNumber(v.toString())) return std::nullopt;
        return Value::currency(v.currencyTenThousandths());
    case coltype::Date: {
        // Text must be an ISO or German date, and numbers are read as day serials. Anything that
        // yields no valid date is refused.
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid() || v.type() == Value::Type::Boolean) return std::nullopt;
        return Value::date(dt);
    }
    case coltype::Boolean:
        // Text must be a yes/no word or a number. Other kinds are true when nonzero.
        if (isText) {
            auto b = parseBool(v.toString());
            if (!b) return std::nullopt;
            return Value::boolean(*b);
        }
        return Value::boolean(v.toBool());
    default: return std::nullopt;
    }
}

}  // namespace

// Lists tables in the order of sqlite_master's rowid, leaving out SQLite's own sqlite_ tables such
// as sqlite_sequence.
QStringList Catalog::tables() const {
    const Recordset rs =
        m_conn.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
    QStringList out;
    for (int i = 0; i < rs.count(); ++i) {
        const QString n = rs.at(i, 0).toString();
        if (!n.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive)) out << n;
    }
    return out;
}

bool Catalog::hasTable(const QString& name) const {
    for (const QString& t : tables())
        if (t.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Each type follows the declared type word; an integer rowid key reports as Long with its
// auto-number flag set.
std::vector<ColumnDef> Catalog::columns(const QString& table) const {
    const QString real = requireTable(m_conn, table);
    const std::vector<RawColumn> raw = rawColumns(m_conn, real);
    const int keys = pkCount(raw);
    std::vector<ColumnDef> out;
    for (const auto& c : raw) {
        const bool key = isIntegerKey(c, keys);
        out.push_back(ColumnDef{c.name, typeCodeOf(c.declared, key), key});
    }
    return out;
}

std::optional<ColumnDef> Catalog::column(const QString& table, const QString& name) const {
    for (const auto& c : columns(table))
        if (c.name.compare(name, Qt::CaseInsensitive) == 0) return c;
    return std::nullopt;
}

// The reverse of typeCodeOf: every word returned here reads back as its own type, and autoNumber
// overrides the type.
QString Catalog::typeWord(int type, bool autoNumber) {
    if (autoNumber) return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    switch (type) {
    case coltype::Long: return QStringLiteral("LONG");
    case coltype::Currency: return QStringLiteral("CURRENCY");
    case coltype::Date: return QStringLiteral("DATETIME");
    case coltype::Boolean: return QStringLiteral("YESNO DEFAULT 0");  // a Yes/No field is No until set, never empty
    case coltype::Text: return QStringLiteral("TEXT COLLATE NOCASE");
    case coltype::Memo: return QStringLiteral("MEMO TEXT COLLATE NOCASE");
    case coltype::Double: return QStringLiteral("DOUBLE");
    default: throw DbError(QStringLiteral("Der Datentyp %1 wird nicht unterstützt.").arg(type));
    }
}

// Checks everything before writing: valid names, at least one column, no existing table of that
// name in any case, no column given twice, and at most one auto number.
void Catalog::addTable(const QString& name, const std::vector<ColumnDef>& columns) {
    checkIdentifier(name, QStringLiteral("Tabellenname"));
    if (columns.empty()) throw DbError(QStringLiteral("Die Tabelle \"%1\" hat keine Spalten.").arg(name));
    if (hasTable(name)) throw DbError(QStringLiteral("Die Tabelle \"%1\" ist bereits vorhanden.").arg(name));
    QStringList defs;
    int autoNumbers = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        const ColumnDef& c = columns[i];
        checkIdentifier(c.name, QStringLiteral("Spaltenname"));
        for (size_t j = 0; j < i; ++j)
            if (columns[j].name.compare(c.name, Qt::CaseInsensitive) == 0)
                throw DbError(QStringLiteral("Die Spalte \"%1\" ist doppelt angegeben.").arg(c.name));
        if (c.autoNumber && ++autoNumbers > 1)
            throw DbError(QStringLiteral("Die Tabelle \"%1\" kann nur eine fortlaufende Nummer haben.").arg(name));
        defs << columnDefinition(c);
    }
    m_conn.execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteId(name), defs.join(QStringLiteral(", "))));
}

// SQLite cannot add a primary key column with ALTER TABLE, so an auto number is refused here.
void Catalog::addColumn(const QString& table, const ColumnDef& column) {
    checkIdentifier(column.name, QStringLiteral("Spaltenname"));
    const QString real = requireTable(m_conn, table);
    if (this->column(real, column.name))
        throw DbError(
            QStringLiteral("Die Spalte \"%1\" ist in der Tabelle \"%2\" bereits vorhanden.").arg(column.name, real));
    if (column.autoNumber)
        throw DbError(QStringLiteral("Eine fortlaufende Nummer kann nicht nachträglich angefügt werden (%1.%2).")
                          .arg(real, column.name));
    m_conn.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoteId(real), columnDefinition(column)));
}

// SQLite cannot change a column's type in place, so the table is rebuilt inside one Transaction: a
// copy with the new type is created, the rows are copied with their rowids, the column's values
// are converted one by one, the old table is dropped, the copy is renamed, and the indexes and
// AUTOINCREMENT counter are restored. Any failure, including an unconvertible value, throws before
// commit, and the destructor rolls everything back.
void Catalog::setColumnType(const QString& table, const QString& column, int type) {
    const QString newWord = typeWord(type);  // refuses an unknown type first
    const QString real = requireTable(m_conn, table);
    const std::vector<RawColumn> raw = rawColumns(m_conn, real);
    const int keys = pkCount(raw);
    const RawColumn* target = nullptr;
    bool hasIntegerKey = false;
    for (const auto& c : raw) {
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) target = &c;
        if (isIntegerKey(c, keys)) hasIntegerKey = true;
    }
    if (!target)
        throw DbError(QStringLiteral("Die Spalte \"%1\" ist in der Tabelle \"%2\" nicht vorhanden.").arg(column, real));
    if (isIntegerKey(*target, keys))
        throw DbError(QStringLiteral("Der Datentyp der fortlaufenden Nummer \"%1\" kann nicht geändert werden.")
                          .arg(target->name));
    // A column that already reads as the requested type is left as it is.
    if (typeCodeOf(target->declared, false) == type) return;

    // The new table: every column as before, the one column with its new type.
    const QString temp = QStringLiteral("velmora_neu_") + real;
    QStringList defs, names, pkNames;
    std::vector<std::pair<int, QString>> pkOrder;
    for (const auto& c : raw) {
        QString def = quoteId(c.name) + QLatin1Char(' ');
        // The target column takes the new type word, which brings its own collation for text
        // types; every other column keeps its declared text, integer key and non-binary collation.
        if (&c == target) {
            def += newWord;
        } else {
            def += c.declared;
            if (isIntegerKey(c, keys))
                def += c.autoIncrement ? QStringLiteral(" PRIMARY KEY AUTOINCREMENT") : QStringLiteral(" PRIMARY KEY");
            if (!c.collation.isEmpty() && c.collation.compare(QLatin1String("BINARY"), Qt::CaseInsensitive) != 0)
                def += QStringLiteral(" COLLATE ") + quoteId(c.collation);
        }
        if (c.notNull) def += QStringLiteral(" NOT NULL");
        // The Boolean word already carries DEFAULT 0, so the old default is not added a second
        // time.
        const bool newDefault = &c == target && newWord.contains(QLatin1String(" DEFAULT "));
        if (!c.defaultValue.isEmpty() && !newDefault) def += QStringLiteral(" DEFAULT ") + c.defaultValue;
        // With more than one key column, the key is rebuilt as a table constraint, ordered by each
        // column's key position.
        if (c.pk > 0 && keys > 1) pkOrder.emplace_back(c.pk, quoteId(c.name));
        defs << def;
        names << quoteId(c.name);
    }
    if (keys > 1) {
        std::sort(pkOrder.begin(), pkOrder.end());
        for (const auto& p : pkOrder) pkNames << p.second;
        defs << QStringLiteral("PRIMARY KEY (%1)").arg(pkNames.join(QStringLiteral(", ")));
    }

    Transaction tx(m_conn);
    // The counter and the index definitions are read before DROP TABLE removes them with the
    // table. sqlite_sequence exists only once some table has used AUTOINCREMENT, hence the lookup.
    const bool hasSequence = realTableName(m_conn, QStringLiteral("sqlite_sequence")).has_value();
    const Value seq =
        hasSequence ? m_conn.scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {real}) : Value();
    // Only indexes with stored SQL are read; after the rename, that SQL is run again.
    const Recordset indexes = m_conn.query(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL"),
        {real});

    m_conn.execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteId(temp), defs.join(QStringLiteral(", "))));
    const QString cols = names.join(QStringLiteral(", "));
    // With an integer key, the key column carries the rowid. Otherwise the rowid is copied
    // explicitly, so the UPDATEs below, which match old and new rows by rowid, find their row.
    if (hasIntegerKey)
        m_conn.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(quoteId(temp), cols, quoteId(real)));
    else
        m_conn.execute(QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT rowid, %2 FROM %3")
                           .arg(quoteId(temp), cols, quoteId(real)));

    // Converts the values of the column one by one, read in the old type.
    const QString col = quoteId(target->name);
    // Values are read from the old table, so readValue interprets them by the old declared type;
    // for example, text "1,5" in a TEXT column then becomes 1.5 as DOUBLE. A value that cannot be
    // converted throws before anything is dropped.
    const Recordset values =
        m_conn.query(QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %1 IS NOT NULL").arg(col, quoteId(real)));
    const QString update = QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(quoteId(temp), col);
    for (int i = 0; i < values.count(); ++i) {
        const Value& v = values.at(i, 1);
        const std::optional<Value> converted = convertValue(v, type);
        if (!converted)
            throw DbError(
                QStringLiteral("Der Wert \"%1\" in der Spalte \"%2\" der Tabelle \"%3\" lässt sich nicht in den "
                               "neuen Datentyp umwandeln. Die Spalte bleibt unverändert.")
                    .arg(v.toString(), target->name, real));
        m_conn.execute(update, {*converted, values.at(i, 0)});
    }

    m_conn.execute(QStringLiteral("DROP TABLE %1").arg(quoteId(real)));
    {
        // Views or triggers that name the table must not stop the rename while it is briefly missing.
        struct LegacyRename {
            sqlite3* db;
            explicit LegacyRename(sqlite3* d) : db(d) {
                sqlite3_exec(db, "PRAGMA legacy_alter_table = ON", nullptr, nullptr, nullptr);
            }
            ~LegacyRename() { sqlite3_exec(db, "PRAGMA legacy_alter_table = OFF", nullptr, nullptr, nullptr); }
        } legacy(m_conn.handle());
        m_conn.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoteId(temp), quoteId(real)));
    }
    // The stored index SQL names the table by its old name, which the renamed copy now carries.
    for (int i = 0; i < indexes.count(); ++i) m_conn.execute(indexes.at(i, 0).toString());
    // Puts back the counter read before the drop, keeping any higher value the copy left. The
    // INSERT covers the case where the rebuilt table has no counter row.
    if (!seq.isNull()) {
        if (m_conn.execute(QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = ?"),
                           {seq, real}) == 0)
            m_conn.execute(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {real, seq});
    }
    tx.commit();
}

}  // namespace plat
