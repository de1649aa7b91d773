// Shared by the schema tests: older database files with the columns every file brought along,
// a start-up run of the maintenance and conversions, and a full dump of a file.
#pragma once

#include "platform/database.h"
#include "platform/msgbox.h"
#include "schema/mdlDatenbank.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "support/testenv.h"

#include <gtest/gtest.h>
#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>

// Readable failures for texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace schematest {

using plat::ColumnDef;
using plat::Value;
namespace ct = plat::coltype;

inline ColumnDef col(const QString& n, int t, bool a = false) { return ColumnDef{n, t, a}; }

// The tables that came with an older database file: only the columns that no version added.
// withKeys: the slot key Zeit_K_Name of the 1.1.x update in GR1, GR2, SCH_Notiz, ME_LZ_AG_Notizen.
inline void buildOldDatabase(const QString& path, bool withKeys = false) {
    plat::Connection c;
    c.open(path, true);
    plat::Catalog cat(c);
    std::vector<ColumnDef> st{col("ID", ct::Long, true),
                              col("SCH_Name", ct::Text),
                              col("SCH_Vorname", ct::Text),
                              col("SCH_Geb", ct::Date),
                              col("Klasse", ct::Text),
                              col("Schulstufe", ct::Long),
                              col("Kl_Nr", ct::Text),
                              col("aktiv", ct::Boolean),
                              col("Neu", ct::Boolean),
                              col("MI_Beitrag", ct::Currency),
                              col("BT_Beitrag", ct::Currency),
                              col("GV_Name", ct::Text),
                              col("GV_Vorname", ct::Text),
                              col("Strasse", ct::Text),
                              col("PLZ", ct::Long),
                              col("Ort", ct::Text),
                              col("Tel_privat", ct::Text),
                              col("Tel_dienst_Mutter", ct::Text),
                              col("Tel_dienst_Vater", ct::Text),
                              col("Handy_Mutter", ct::Text),
                              col("Handy_Vater", ct::Text)};
    for (int g = 1; g <= 5; ++g)
        for (const char* t : {"MO", "DI", "MI", "DO", "FR"})
            st.push_back(col(QStringLiteral("GR%1_%2").arg(g).arg(QLatin1String(t)), ct::Text));
    cat.addTable("Stammdaten", st);
    cat.addTable("Klassen", {col("ID", ct::Long, true), col("Klasse", ct::Text), col("Tag", ct::Text),
                             col("Tag_Zahl", ct::Long), col("Unterrichtsende", ct::Date)});
    for (const char* g : {"GR1", "GR2"}) {
        std::vector<ColumnDef> s{col("ID", ct::Long, true), col("NR", ct::Long),  col("K_Name", ct::Text),
                                 col("L_Name", ct::Text),   col("Tag", ct::Text), col("Zeit_Von", ct::Date),
                                 col("Zeit_Bis", ct::Date), col("Zeit", ct::Text)};
        if (withKeys) s.push_back(col("Zeit_K_Name", ct::Text));
        cat.addTable(QLatin1String(g), s);
    }
    for (const char* g : {"GR3", "GR4", "GR5"})
        cat.addTable(
            QLatin1String(g),
            {col("ID", ct::Long, QLatin1String(g) == QLatin1String("GR3")), col("NR", ct::Long),
             col("K_Name", ct::Text), col("L_Name", ct::Text), col("Tag", ct::Text), col("Zeit_Von", ct::Date),
             col("Zeit_Bis", ct::Date), col("Zeit", ct::Text), col("Zeit_K_Name", ct::Text), col("Betreuer", ct::Text),
             col("Ort", ct::Text), col("Anmerkung_V", ct::Memo), col("Anmerkung_N", ct::Memo)});
    std::vector<ColumnDef> notiz{col("ID", ct::Long, true), col("SCH_ID", ct::Long), col("GR", ct::Text),
                                 col("L_Name", ct::Text),   col("Tag", ct::Text),    col("Tag_Zahl", ct::Long),
                                 col("Zeit", ct::Text),     col("Notiz", ct::Memo)};
    if (withKeys) notiz.push_back(col("Zeit_K_Name", ct::Text));
    cat.addTable("SCH_Notiz", notiz);
    std::vector<ColumnDef> texte{col("ID", ct::Long, true),    col("Typ", ct::Text),        col("Klasse", ct::Text),
                                 col("L_Name", ct::Text),      col("K_Name", ct::Text),     col("Tag", ct::Text),
                                 col("Zeit", ct::Text),        col("Betreuer", ct::Text),   col("Ort", ct::Text),
                                 col("Anmerkung_V", ct::Memo), col("Anmerkung_N", ct::Memo)};
    if (withKeys) texte.push_back(col("Zeit_K_Name", ct::Text));
    cat.addTable("ME_LZ_AG_Notizen", texte);
    cat.addTable("Einstellungen", {col("Feld", ct::Text), col(QStringLiteral("Grösse"), ct::Long),
                                   col("Fett", ct::Boolean), col("Kursiv", ct::Boolean)});
    for (const char* f : {"TabelleKopfZeile", "TabelleZeile", "TabelleSummenZeile"})
        c.insert("Einstellungen", {{"Feld", f}, {QStringLiteral("Grösse"), 9}, {"Fett", false}, {"Kursiv", false}});
    c.close();
}

// Opens a second connection of the test on a file.
inline plat::Recordset query(const QString& path, const QString& sql, const plat::Params& p = {}) {
    plat::Connection c;
    c.open(path);
    return c.query(sql, p);
}
// The rows of a query as comparable text (testenv::rows) on a second connection of the test.
inline QStringList rowsOf(const QString& path, const QString& sql) {
    plat::Connection c;
    c.open(path);
    return testenv::rows(c, sql);
}
inline int execute(const QString& path, const QString& sql, const plat::Params& p = {}) {
    plat::Connection c;
    c.open(path);
    return c.execute(sql, p);
}

// Everything in the file: the pending marks, the schema and every row of every table with its types.
inline QString dump(const QString& path) {
    plat::Connection c;
    c.open(path);
    QString out = QStringLiteral("user_version=%1\n").arg(c.scalar("PRAGMA user_version").toLong());
    const plat::Recordset m = c.query("SELECT type, name, sql FROM sqlite_master ORDER BY type, name");
    for (int r = 0; r < m.count(); ++r)
        out += m.at(r, 0).toString() + ' ' + m.at(r, 1).toString() + ": " + m.at(r, 2).toString() + '\n';
    for (int r = 0; r < m.count(); ++r) {
        if (m.at(r, 0).toString() != QLatin1String("table")) continue;
        const plat::Recordset rows =
            c.query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(m.at(r, 1).toString()));
        for (int i = 0; i < rows.count(); ++i) {
            QStringList f;
            for (int k = 0; k < rows.columnCount(); ++k)
                f << QStringLiteral("%1=%2/%3")
                         .arg(rows.columns().at(k))
                         .arg(static_cast<int>(rows.at(i, k).type()))
                         .arg(rows.at(i, k).toString());
            out += m.at(r, 1).toString() + ": " + f.join('|') + '\n';
        }
    }
    return out;
}

// The tables and columns of a file with their types, names in lower case.
inline QStringList layoutOf(const QString& path) {
    plat::Connection c;
    c.open(path);
    plat::Catalog cat(c);
    QStringList out;
    for (const QString& t : cat.tables())
        for (const ColumnDef& d : cat.columns(t))
            out << QStringLiteral("%1.%2:%3%4")
                       .arg(t.toLower(), d.name.toLower())
                       .arg(d.type)
                       .arg(d.autoNumber ? "+" : "");
    out.sort();
    return out;
}

// Start-up as the main window runs it: maintenance, the flagged conversions, start-up's own
// connection, the copy of the work-group slots, connection closed.
inline void startUp() {
    mdlDatenbank::Datenbank_Aktualisieren();
    if (gKonvWP_Notiz) mdlDatenbank::Notizen_Konvertieren_SCH_WP();
    if (gKonvGV) mdlDatenbank::GV_Daten_Konvertieren();
    if (gKonvGR6_GR7) mdlDatenbank::Spalten_GR6_GR7_Anlegen();
    if (gKonvBeitraege) mdlDatenbank::Beitraege_Konvertieren();
    if (gKonvKategorieKontakte) mdlDatenbank::KategorieKontakte_Anlegen();
    mdlAllgemein::Datenbank_Oeffnen();
    if (gKonvGR6_GR7) mdlDatenbank::GR6_GR7_Daten_Uebernehmen();
    mdlAllgemein::Datenbank_Schliessen();
}

inline bool anyFlag() { return gKonvWP_Notiz || gKonvGV || gKonvGR6_GR7 || gKonvBeitraege || gKonvKategorieKontakte; }

// A temporary root with the database file in it; gDBPfad points there.
struct DbFixture : ::testing::Test {
    testenv::TempRoot root;
    plat::ScriptedMsgBox boxes;
    QString db;
    void SetUp() override {
        gDBPfad = root.root();
        db = root.file(QString::fromLatin1(mdlDatenbank::DateiName));
    }
    void TearDown() override { mdlAllgemein::Datenbank_Schliessen(); }
};

}  // namespace schematest
