// The layout of a current database file, and the small helpers that the maintenance, the
// conversions and the version update share.
#pragma once

#include "platform/database.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace mdlTabellen {

struct Tabelle {
    QString name;
    std::vector<plat::ColumnDef> spalten;
};

plat::ColumnDef Spalte(const QString& name, int type, bool autoNumber = false);

// Every table of a current database with every column, in the order a new file gets them.
const std::vector<Tabelle>& Aktuelles_Layout();
// One table of it (throws plat::DbError for an unknown name).
const Tabelle& Layout(const QString& tabelle);

// The weekday codes "MO".."FR" and the slot tables "GR1".."GR7": the only names that may be
// combined from data into table and column names.
const QStringList& Wochentage();
const QStringList& Gruppentabellen();
// The fixed-list spelling of a slot table name ("gr3" -> "GR3"); empty when it is none.
QString Gruppentabelle(const QString& name);
// The booking column of a slot table and weekday ("GR2", "DI" -> "GR2_DI"); empty when either is
// not in its fixed list.
QString Buchungsspalte(const QString& gruppe, const QString& tag);

// The ten base names of a contact block (contact i adds the digit i).
const QStringList& Kontakt_Basisnamen();
// Default labels of the ten contact fields and the category of each field.
const QStringList& Kontakt_Bezeichnungen();
const QStringList& Kontakt_Kategorien_je_Feld();
// The five default contact categories, ID 0..4.
const QStringList& Kontakt_Kategorien();

// The value of a column of a record set row, Null when the record set has no such column.
plat::Value Feld(const plat::Recordset& rs, int row, const QString& column);
// The text of such a value ("" for Null).
QString Text(const plat::Recordset& rs, int row, const QString& column);

// Adds the column to the table when the table has no column of that name (case-blind). A Yes/No
// column added to a table with rows reads No in every row. Returns true when it was added.
bool Spalte_Ergaenzen(plat::Connection& c, const QString& tabelle, const plat::ColumnDef& spalte);
// Creates the table with all its columns when it is missing, else adds each missing column.
// Returns true when the table was created.
bool Tabelle_Ergaenzen(plat::Connection& c, const Tabelle& tabelle);

// Runs fn as one transaction, or inside the transaction that is already open.
template <class F> void In_Transaktion(plat::Connection& c, F&& fn) {
    if (c.inTransaction()) {
        fn();
        return;
    }
    plat::Transaction t(c);
    fn();
    t.commit();
}

// Conversions that are due, kept in the file (user_version) so that a conversion that failed is
// asked for again at the next start. Written inside the caller's transaction.
namespace marke {
constexpr int WP_Notiz = 1;
constexpr int GV = 2;
constexpr int GR6_GR7_Spalten = 4;
constexpr int GR6_GR7_Daten = 8;
constexpr int Beitraege = 16;
}  // namespace marke
int Marken_Lesen(plat::Connection& c);
void Marken_Schreiben(plat::Connection& c, int marken);

}  // namespace mdlTabellen
