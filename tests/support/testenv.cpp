/*
 * Backs the helpers declared in testenv.h. TempRoot points VELMORA_ROOT and ComputerName at a
 * temporary folder and restores both when it is destroyed. VollerDatentraeger registers a SQLite
 * auto-extension that caps the page count of every connection opened while it lives. rows and
 * tableRows turn query results into text lines that tests can compare.
 */
#include "support/testenv.h"

#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QTest>
#include <cstdlib>

namespace testenv {

namespace {

// SQLite calls this for each connection opened while it is registered, so connections that were
// already open keep their limit.
int seitenBegrenzen(sqlite3* db, char**, const sqlite3_api_routines*) {
    // A limit below the file's size stops at its size.
    return sqlite3_exec(db, "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr);
}

}  // namespace

VollerDatentraeger::VollerDatentraeger() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&seitenBegrenzen)); }
VollerDatentraeger::~VollerDatentraeger() {
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&seitenBegrenzen));
}

bool warten(const std::function<bool()>& bedingung, int schrankeMs) { return QTest::qWaitFor(bedingung, schrankeMs); }

TempRoot::TempRoot(const QString& computerName) {
    // Whether each variable was set is saved apart from its value, so the destructor can unset a
    // variable that was absent instead of leaving it empty.
    m_hadRoot = qEnvironmentVariableIsSet("VELMORA_ROOT");
    m_oldRoot = qgetenv("VELMORA_ROOT");
    m_hadName = qEnvironmentVariableIsSet("ComputerName");
    m_oldName = qgetenv("ComputerName");
    qputenv("VELMORA_ROOT", m_dir.path().toUtf8());
    qputenv("ComputerName", computerName.toUtf8());
    // ProgramData exists from the start, as programData() expects.
    QDir(m_dir.path()).mkpath(QStringLiteral("ProgramData"));
}

TempRoot::~TempRoot() {
    if (m_hadRoot)
        qputenv("VELMORA_ROOT", m_oldRoot);
    else
        qunsetenv("VELMORA_ROOT");
    if (m_hadName)
        qputenv("ComputerName", m_oldName);
    else
        qunsetenv("ComputerName");
}

QString TempRoot::programData() const { return m_dir.path() + QStringLiteral("/ProgramData"); }
QString TempRoot::file(const QString& name) const { return m_dir.path() + QLatin1Char('/') + name; }

QByteArray readBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return;
    }
    f.write(bytes);
}

QStringList rows(plat::Connection& c, const QString& sql, const plat::Params& params) {
    const plat::Recordset rs = c.query(sql, params);
    QStringList out;
    for (int r = 0; r < rs.count(); ++r) {
        QStringList f;
        for (int k = 0; k < rs.columnCount(); ++k)
            f << (rs.at(r, k).isNull() ? QStringLiteral("<null>") : rs.at(r, k).toString());
        out << f.join(QLatin1Char('|'));
    }
    return out;
}

QStringList tableRows(plat::Connection& c, const QStringList& tables) {
    QStringList out;
    for (const QString& t : tables)
        for (const QString& z : rows(c, QStringLiteral("SELECT * FROM \"%1\" ORDER BY ID").arg(t)))
            out << t + QLatin1Char(':') + z;
    return out;
}

}  // namespace testenv
