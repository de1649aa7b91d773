// Thin layer over SQLite: the program's database file, its values and its schema catalogue.
// Every value travels as a bound parameter; statements are plain text with '?' placeholders.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

struct sqlite3;

namespace plat {

// A database error; what() and text() carry a German message for the user. An error of the database
// engine also carries, apart, its technical detail (the engine's own text and the statement), the
// engine's primary result code (SQLITE_BUSY, SQLITE_READONLY, ...; 0 for an error of this layer) and,
// for an error of the disk or of opening a file (SQLITE_IOERR, SQLITE_CANTOPEN), the system's error
// number (errno; 0 when none).
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& text, const QString& detail = {}, int code = 0, int systemErrno = 0);
    QString text() const { return m_text; }
    QString detail() const { return m_detail; }
    int code() const { return m_code; }
    int systemErrno() const { return m_systemErrno; }
    // Another workstation holds the database (still so after the wait of the busy timeout).
    bool busy() const;
    // The disk that holds the database (or its journal) has no room left: SQLITE_FULL, or an error of
    // the disk or of creating a file whose cause is no space (ENOSPC) or the user's quota (EDQUOT).
    bool full() const;
    // The file or its folder cannot be written (never so when the disk is full).
    bool readOnly() const;

private:
    QString m_text;
    QString m_detail;
    int m_code = 0;
    int m_systemErrno = 0;
};

// A Currency value n (ten-thousandths) is stored as the real n / 10000 and read back as that real times 10000
// rounded half to even. That gives n back exactly while |n| stays below kCurrencyExact (10^15: amounts below
// 100.000.000.000 in magnitude, to four decimals): the two roundings then err by less than 0.15 together,
// where 0.5 would change n. Beyond it an amount may come back changed; the writers that take amounts from
// the user, a workbook or a backup keep to it (currencyExact).
constexpr std::int64_t kCurrencyExact = 1'000'000'000'000'000;
constexpr bool currencyExact(std::int64_t tenThousandths) {
    return tenThousandths > -kCurrencyExact && tenThousandths < kCurrencyExact;
}

// A date with or without a time in the ISO form the database stores: "yyyy-MM-dd[( |T)HH:mm[:ss]]", all digits
// given; no value for any other text or a day or time the calendar lacks. Nothing is trimmed.
std::optional<QDateTime> parseIsoDateTime(const QString& text);

// The value of one field: Null, Boolean, Long, Double, Currency, Date/Time or Text.
// Stored as: Boolean 1/0, Long integer, Double real, Currency real (value / 10000, read back rounded to
// four decimals: exact within kCurrencyExact), Date/Time ISO text "yyyy-MM-dd HH:mm:ss" (seconds; a time
// alone on 1899-12-30), Text.
// Read back by the column's declared type (LONG, CURRENCY, DATETIME, YESNO, TEXT, MEMO, DOUBLE), and by
// the stored value for expressions (COUNT(*), SUM(...)): integer -> Long, real -> Double, text -> Text.
// A DATETIME field whose text is no date ("yyyy-MM-dd[ HH:mm[:ss]]" or "dd.mm.yyyy[ hh:mm[:ss]]") stays Text.
class Value {
public:
    enum class Type { Null, Boolean, Long, Double, Currency, Date, Text };

    Value() = default;  // Null
    static Value null() { return Value(); }
    static Value boolean(bool b);
    static Value integer(std::int64_t n);  // Long
    static Value number(double d);         // Double
    static Value currency(std::int64_t tenThousandths);
    static Value currencyFromDouble(double d);  // rounded to four decimals
    static Value date(const QDateTime& dt);     // a time of day alone sits on 1899-12-30; invalid -> Null
    static Value date(const QDate& d);          // midnight of the day; invalid -> Null
    static Value time(const QTime& t);          // the time of day on 1899-12-30; invalid -> Null
    static Value text(const QString& s);
    // Convenience conversions.
    Value(const QString& s) : Value(text(s)) {}
    Value(const char* s) : Value(text(QString::fromUtf8(s))) {}
    Value(int n) : Value(integer(n)) {}
    Value(std::int64_t n) : Value(integer(n)) {}
    Value(bool b) : Value(boolean(b)) {}
    Value(double d) : Value(number(d)) {}
    // Other integer types (qint64, unsigned, size_t, ...) as Long.
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, int> && !std::same_as<T, std::int64_t> &&
             !std::same_as<T, char>) Value(T n)
        : Value(integer(static_cast<std::int64_t>(n))) {}

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }

    // Conversions as the stored data expect them; Null gives the empty/zero value.
    bool toBool() const;          // Boolean; a number is true when not 0; text "Wahr"/"True"/"1" is true
    std::int64_t toLong() const;  // numbers rounded half to even; text read as a German number (0 when
                                  // none); Boolean True gives -1 as stored files hold it; a date its day number
    double toDouble() const;      // a date gives its day number since 1899-12-30 (time as fraction)
    std::int64_t currencyTenThousandths() const;
    QDateTime toDateTime() const;  // invalid when not a date; text "dd.mm.yyyy[ hh:mm[:ss]]", ISO or a
                                   // time "hh:mm[:ss]" alone (on 1899-12-30) is read
    // Text as a German desktop shows it and the backup holds it: Boolean "Wahr"/"Falsch", Currency and
    // Double with decimal comma and without thousands separators ("12,5"), Long in digits,
    // Date/Time as "dd.mm.yyyy", "dd.mm.yyyy hh:mm:ss" or "hh:mm:ss" (time alone on day zero), Null "".
    QString toString() const;

    // Same type and same value (Null equals Null).
    bool operator==(const Value& o) const;

private:
    Type m_type = Type::Null;
    std::int64_t m_int = 0;  // Boolean, Long, Currency (ten-thousandths)
    double m_double = 0;
    QDateTime m_date;
    QString m_text;
};

using Params = std::vector<Value>;

// The rows of a query, read whole, so the row count is known at once (as with client-side cursors).
class Recordset {
public:
    int count() const { return static_cast<int>(m_rows.size()); }
    bool empty() const { return m_rows.empty(); }
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    const QStringList& columns() const { return m_columns; }
    int columnIndex(const QString& name) const;  // case-blind; -1 when absent
    const Value& at(int row, int column) const;
    const Value& at(int row, const QString& column) const;  // throws DbError when the column is absent
    const std::vector<Value>& row(int r) const { return m_rows.at(static_cast<size_t>(r)); }

    // Filled by Connection.
    QStringList m_columns;
    std::vector<std::vector<Value>> m_rows;
};

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing database file. Refuses (DbError, German text) a missing file, or a file that
    // is not an SQLite database (an Access file, say), and writes nothing to such a file.
    // create = true creates a new file when none exists.
    void open(const QString& path, bool create = false);
    void close() noexcept;  // harmless when closed
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }

    // Each statement text holds exactly one statement (a second one after ';' is refused), and as many
    // '?' as there are params (else DbError). Errors come as DbError with a German text that carries
    // SQLite's own message. Opens with a busy timeout of 5 seconds and foreign keys off, and registers
    // the German NOCASE collation and a LIKE that is case-blind for umlauts too.

    // Runs one statement; returns the number of rows it changed.
    int execute(const QString& sql, const Params& params = {});
    // Runs a query and reads all its rows.
    Recordset query(const QString& sql, const Params& params = {});
    // The first field of the first row, Null when there is none.
    Value scalar(const QString& sql, const Params& params = {});

    // In place of AddNew/Update: INSERT INTO table (columns...) VALUES (?...). Table and column names
    // must be plain identifiers (see isPlainIdentifier), else DbError. Returns the new rowid.
    std::int64_t insert(const QString& table, const std::vector<std::pair<QString, Value>>& fields);

    // BEGIN IMMEDIATE / COMMIT / ROLLBACK. begin() refuses (DbError) when a transaction is already
    // open; use Transaction to nest.
    void begin();
    void commit();
    void rollback() noexcept;
    bool inTransaction() const;

    sqlite3* handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
    QString m_path;
};

// Runs the enclosed statements as one transaction: commit() makes them stay; leaving the scope
// without commit() rolls them back. When a transaction is already open on the connection (an outer
// Transaction), it nests as a SAVEPOINT: its rollback undoes only its own statements, and its commit
// lets them stay until the outer transaction ends.
class Transaction {
public:
    explicit Transaction(Connection& c);
    ~Transaction();
    void commit();

private:
    Connection& m_conn;
    bool m_done = false;
    bool m_nested = false;
};

// True when the text is a plain identifier that may stand in a statement (table or column name):
// letters (umlauts too), digits, '_' and '-'; no blanks, quotes, semicolons. Statements quote it with "".
bool isPlainIdentifier(const QString& name);

// The schema catalogue. Type codes as the schema maintenance and the backup file name them (3 Long, 6 Currency,
// 7 Date/Time, 11 Yes/No, 202 Text, 203 Memo). Names compare case-blind.
// Declared types: see typeWord(); a declared type the catalogue does not know reads as Text.
namespace coltype {
constexpr int Long = 3;      // LONG, also COUNTER (auto-numbered key)
constexpr int Currency = 6;  // CURRENCY
constexpr int Date = 7;      // DATETIME
constexpr int Boolean = 11;  // YESNO
constexpr int Text = 202;    // TEXT
constexpr int Memo = 203;    // MEMO
constexpr int Double = 5;    // DOUBLE
}  // namespace coltype

struct ColumnDef {
    QString name;
    int type = coltype::Text;
    bool autoNumber = false;  // INTEGER PRIMARY KEY AUTOINCREMENT (type Long)
};

class Catalog {
public:
    explicit Catalog(Connection& c) : m_conn(c) {}
    QStringList tables() const;                // user tables
    bool hasTable(const QString& name) const;  // case-blind
    std::vector<ColumnDef> columns(const QString& table) const;
    std::optional<ColumnDef> column(const QString& table, const QString& name) const;  // case-blind
    // Refuse (DbError) names that are not plain identifiers, a table or column that already exists,
    // a table without columns, and an auto-numbered column added to an existing table.
    void addTable(const QString& name, const std::vector<ColumnDef>& columns);
    void addColumn(const QString& table, const ColumnDef& column);
    // Changes the declared type of a column, keeping every row, rowid and value: the table is rebuilt in
    // one transaction, with its keys, indexes and auto-number counter. Each value is converted through its
    // German text (Value::toString: a date to text gives "dd.mm.yyyy", a number "12,5", Yes/No "Wahr"), the
    // forms in which the program shows them; a value that does not convert (text "abc" to Long) refuses the
    // change (DbError) and leaves the table as it was. Empty text becomes Null in a non-text column.
    void setColumnType(const QString& table, const QString& column, int type);
    // What follows the column name in a column definition for a type code:
    // autoNumber "INTEGER PRIMARY KEY AUTOINCREMENT" (the COUNTER), LONG, CURRENCY, DATETIME, YESNO,
    // DOUBLE, "TEXT COLLATE NOCASE", "MEMO TEXT COLLATE NOCASE" (the word TEXT gives SQLite's text
    // affinity, so a memo "007" stays text). DbError for an unknown code.
    static QString typeWord(int type, bool autoNumber = false);

private:
    Connection& m_conn;
};

}  // namespace plat
