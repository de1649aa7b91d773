// Thin layer over SQLite in place of the original database engine.
// Every value travels as a bound parameter; statements are plain text with '?' placeholders.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

struct sqlite3;

namespace plat {

// A database error; what() and text() carry a German message for the user.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& text);
    QString text() const { return m_text; }

private:
    QString m_text;
};

// The value of one field: Null, Boolean, Long, Double, Currency, Date/Time or Text.
class Value {
public:
    enum class Type { Null, Boolean, Long, Double, Currency, Date, Text };

    Value() = default;                       // Null
    static Value null() { return Value(); }
    static Value boolean(bool b);
    static Value integer(std::int64_t n);    // Long
    static Value number(double d);           // Double
    static Value currency(std::int64_t tenThousandths);
    static Value currencyFromDouble(double d); // rounded to four decimals
    static Value date(const QDateTime& dt);  // a time of day alone sits on 1899-12-30
    static Value text(const QString& s);
    // Convenience conversions.
    Value(const QString& s) : Value(text(s)) {}
    Value(const char* s) : Value(text(QString::fromUtf8(s))) {}
    Value(int n) : Value(integer(n)) {}
    Value(std::int64_t n) : Value(integer(n)) {}
    Value(bool b) : Value(boolean(b)) {}
    Value(double d) : Value(number(d)) {}

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }

    // Conversions in the manner of the original engine; Null gives the empty/zero value.
    bool toBool() const;            // Boolean; a number is true when not 0; text "Wahr"/"True"/"1" is true
    std::int64_t toLong() const;    // numbers rounded half to even; text read as a German number
    double toDouble() const;
    std::int64_t currencyTenThousandths() const;
    QDateTime toDateTime() const;   // invalid when not a date
    // Text as the original showed it on a German system: Boolean "Wahr"/"Falsch", Currency and
    // Double with decimal comma and without thousands separators ("12,5"), Long in digits,
    // Date/Time as "dd.mm.yyyy", "dd.mm.yyyy hh:mm:ss" or "hh:mm:ss" (time alone on day zero), Null "".
    QString toString() const;

    bool operator==(const Value& o) const;

private:
    Type m_type = Type::Null;
    std::int64_t m_int = 0;   // Boolean, Long, Currency (ten-thousandths)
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

    // Runs one statement; returns the number of rows it changed.
    int execute(const QString& sql, const Params& params = {});
    // Runs a query and reads all its rows.
    Recordset query(const QString& sql, const Params& params = {});
    // The first field of the first row, Null when there is none.
    Value scalar(const QString& sql, const Params& params = {});

    // In place of AddNew/Update: INSERT INTO table (columns...) VALUES (?...). Table and column names
    // must be plain identifiers (letters, digits, '_', umlauts), else DbError. Returns the new rowid.
    std::int64_t insert(const QString& table, const std::vector<std::pair<QString, Value>>& fields);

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
// without commit() rolls them back.
class Transaction {
public:
    explicit Transaction(Connection& c);
    ~Transaction();
    void commit();

private:
    Connection& m_conn;
    bool m_done = false;
};

// True when the text is a plain identifier that may stand in a statement (table or column name).
bool isPlainIdentifier(const QString& name);

// The schema catalogue. Type codes as the original engine reported them.
namespace coltype {
constexpr int Long = 3;       // LONG, also COUNTER (auto-numbered key)
constexpr int Currency = 6;   // CURRENCY
constexpr int Date = 7;       // DATETIME
constexpr int Boolean = 11;   // YESNO
constexpr int Text = 202;     // TEXT
constexpr int Memo = 203;     // MEMO
constexpr int Double = 5;     // DOUBLE
}  // namespace coltype

struct ColumnDef {
    QString name;
    int type = coltype::Text;
    bool autoNumber = false;  // INTEGER PRIMARY KEY AUTOINCREMENT (type Long)
};

class Catalog {
public:
    explicit Catalog(Connection& c) : m_conn(c) {}
    QStringList tables() const;                          // user tables
    bool hasTable(const QString& name) const;            // case-blind
    std::vector<ColumnDef> columns(const QString& table) const;
    std::optional<ColumnDef> column(const QString& table, const QString& name) const;  // case-blind
    void addTable(const QString& name, const std::vector<ColumnDef>& columns);
    void addColumn(const QString& table, const ColumnDef& column);
    // Changes the declared type of a column, keeping every row and value (the engine's
    // ALTER TABLE ... ALTER COLUMN). Runs in one transaction.
    void setColumnType(const QString& table, const QString& column, int type);
    // The declared type word for a type code (COUNTER, LONG, CURRENCY, DATETIME, YESNO, TEXT, MEMO, DOUBLE).
    static QString typeWord(int type, bool autoNumber = false);

private:
    Connection& m_conn;
};

}  // namespace plat
