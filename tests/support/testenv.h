// Test support: a fresh temporary root per test, standing for "C:\Velmora".
#pragma once

#include "platform/database.h"

#include <gtest/gtest.h>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

namespace testenv {

// A guard far above any real time (five minutes): a wait that has not ended by then waits for something that
// will not come. Never a measure of speed: no test asserts on how long something took.
constexpr int kSchranke = 5 * 60 * 1000;

// Runs the event loop until bedingung holds or the guard has passed; true when it holds.
bool warten(const std::function<bool()>& bedingung, int schrankeMs = kSchranke);

// Sets VELMORA_ROOT to a new temporary folder (with its ProgramData) and ComputerName to "TEST-PC"
// for the lifetime of the object; restores both afterwards.
class TempRoot {
public:
    explicit TempRoot(const QString& computerName = QStringLiteral("TEST-PC"));
    ~TempRoot();
    QString root() const { return m_dir.path(); }
    QString programData() const;
    QString file(const QString& name) const;  // a path in the root folder

private:
    QTemporaryDir m_dir;
    QByteArray m_oldRoot, m_oldName;
    bool m_hadRoot = false, m_hadName = false;
};

// A full disk under the database: while it is alive, every connection opened meanwhile may not grow its
// file beyond the pages it has (SQLite's own page limit, PRAGMA max_page_count), so the next write that
// needs one more page fails as on a full disk ("database or disk is full"). A write that fits into the
// pages the file has still succeeds; a row longer than a page (its overflow pages are written anew when
// it changes size) always needs more.
class VollerDatentraeger {
public:
    VollerDatentraeger();
    ~VollerDatentraeger();
    VollerDatentraeger(const VollerDatentraeger&) = delete;
    VollerDatentraeger& operator=(const VollerDatentraeger&) = delete;
};

// Reads a whole file as bytes; empty when missing.
QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

// The rows of a query as comparable text: one entry per row, its fields joined by '|', Null as "<null>".
QStringList rows(plat::Connection& c, const QString& sql, const plat::Params& params = {});
// Every row of the tables (in ID order) as "table:" followed by the row as rows() writes it.
QStringList tableRows(plat::Connection& c, const QStringList& tables);

}  // namespace testenv
