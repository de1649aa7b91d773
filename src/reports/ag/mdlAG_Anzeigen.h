// The database side of the work-group attendance dialog: the work groups it offers (table GR3) and the
// dates it keeps (table Liste_AG). The texts before and after the list are kept by mdlListentexte.
//
// Liste_AG holds three kinds of rows, told apart by ID: 1 the six dates of the last list, whatever the
// group; 2 the Monday of week 1 in Datum1; 3 the six dates of the work group whose short name is in AG
// (weekday rows of one short name share them). A save updates every row of its kind (and key) and
// inserts one when there is none; a load takes the first. Dates are stored as the boxes show them.
//
// Connection: every function needs gConn open and neither opens nor closes it. Every value is bound.
// Failures come as plat::DbError with a German text; nothing here shows a message.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace mdlAG_Anzeigen {

// One GR3 row as the dialog lists it.
struct AG_Zeile {
    QString lName, tag, zeit, kName, zeitKName;
    std::int64_t id = 0;
};
// Every GR3 row ordered by L_Name, then ID (a group held on several weekdays once per weekday).
std::vector<AG_Zeile> AGs_Lesen();

// The shown fields of a GR3 row.
struct AG_Felder {
    QString tag, zeit, kName, zeitKName, betreuer, ort;
};
// The first GR3 row with this name, weekday, time and short name; nothing when there is none.
std::optional<AG_Felder> AG_Lesen(const AG_Zeile& z);

using Daten = std::array<QString, 6>;

// The stored Monday (kind 2); nothing when there is no row or its Datum1 holds no value.
std::optional<QString> Datum_MO1WO_Laden();
void Datum_MO1WO_Speichern(const QString& montag);
// The six dates of the last list (kind 1).
void Datum_1bis6_Speichern(const Daten& daten);
// The six dates of a work group by its short name (kind 3); nothing when there is no row.
std::optional<Daten> Datum_1bis6_AG_Laden(const QString& kName);
void Datum_1bis6_AG_Speichern(const QString& kName, const Daten& daten);

}  // namespace mdlAG_Anzeigen
