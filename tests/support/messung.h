// The benchmarks' figures: the program's time for a task beside the time of a baseline that reads the same data
// the plainest way (the raw scan of the tables the task reads, the bare browser engine for a print, the bare
// reader for a workbook), as a ratio. A ratio holds on a busy machine where a time in milliseconds does not.
//
// A benchmark fails only when a ratio is far off: its bound lies several times above what a sound build shows,
// so that a read per pupil or per cell, or a second layout of a whole report, fails it, and the machine's load
// does not. Every figure is printed as one line beginning with "[ BENCHMARK ]"; the benchmark command gathers
// these lines. Header-only; only the benchmark programs include it.
#pragma once

#include "platform/database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace messung {

// The milliseconds of the quickest of n runs of f: the run the machine disturbed least.
template <class F> double bester(int n, F&& f) {
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < n; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        f();
        best = std::min(best, uhr.nsecsElapsed() / 1e6);
    }
    return best;
}

// The raw scan: every row of each table stepped through once with one plain query, each value read in its stored
// type straight from the database engine, the quickest of n runs (ms).
inline double rohScan(plat::Connection& db, const QStringList& tabellen, int n = 5) {
    return bester(n, [&] {
        for (const QString& t : tabellen) {
            sqlite3_stmt* st = nullptr;
            const QByteArray sql = QStringLiteral("SELECT * FROM \"%1\"").arg(t).toUtf8();
            ASSERT_EQ(sqlite3_prepare_v2(db.handle(), sql.constData(), -1, &st, nullptr), SQLITE_OK) << sql.data();
            qint64 zeilen = 0, gelesen = 0;
            while (sqlite3_step(st) == SQLITE_ROW) {
                ++zeilen;
                for (int c = 0, spalten = sqlite3_column_count(st); c < spalten; ++c) {
                    switch (sqlite3_column_type(st, c)) {
                    case SQLITE_INTEGER: gelesen += sqlite3_column_int64(st, c) != 0; break;
                    case SQLITE_FLOAT: gelesen += sqlite3_column_double(st, c) != 0; break;
                    case SQLITE_TEXT: gelesen += sqlite3_column_text(st, c) ? sqlite3_column_bytes(st, c) : 0; break;
                    case SQLITE_BLOB: gelesen += sqlite3_column_blob(st, c) ? sqlite3_column_bytes(st, c) : 0; break;
                    default: break;
                    }
                }
            }
            sqlite3_finalize(st);
            EXPECT_GT(zeilen, 0) << qPrintable(t);
            EXPECT_GE(gelesen, 0);
        }
    });
}

// Prints the figure of a task beside its baseline, and fails when the ratio exceeds the bound.
//   [ BENCHMARK ] extended pupil list, built: 312.4 ms | raw scan of Stammdaten: 18.2 ms | ratio 17.2 (bound 150)
inline void vergleichen(const QString& was, double ms, const QString& basis, double basisMs, double grenze) {
    const double verhaeltnis = basisMs > 0 ? ms / basisMs : std::numeric_limits<double>::infinity();
    std::printf("[ BENCHMARK ] %s: %.1f ms | %s: %.1f ms | ratio %.2f (bound %g)\n", qPrintable(was), ms,
                qPrintable(basis), basisMs, verhaeltnis, grenze);
    std::fflush(stdout);
    EXPECT_LE(verhaeltnis, grenze) << qPrintable(was) << " against " << qPrintable(basis);
}

}  // namespace messung
