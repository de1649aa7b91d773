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

// One GR3 row as the dialog lists it. A work group is its row: two groups of one long name, weekday and time
// are two rows, told apart by their IDs and short names (slot texts).
struct AG_Zeile {
    QString lName, tag, zeit, kName, zeitKName;
    std::int64_t id = 0;
};
// Every GR3 row ordered by L_Name, then ID (a group held on several weekdays once per weekday).
std::vector<AG_Zeile> AGs_Lesen();

// The fields of a GR3 row (a missing value reads as empty).
struct AG_Felder {
    QString lName, tag, zeit, kName, zeitKName, betreuer, ort;
};
// The GR3 row with this ID; nothing when there is none.
std::optional<AG_Felder> AG_Lesen(std::int64_t id);

// What became of the group a window showed (`gesehen`: its row's ID with its long name, short name, weekday, time
// and slot text as shown), judged as the database compares text (letter case ignored):
enum class Stand {
    Unveraendert,  // its row holds them all still
    Verlegt,       // its row holds its long and short name, but another weekday, time or slot text
    Weg,           // its row is gone, or has another long or short name
};
Stand AG_Pruefen(const AG_Zeile& gesehen);
// The message at O K for a group that is not Unveraendert: its long name and, in brackets, what told it apart in
// the group box (its weekday and time, and its short name where another group of its name shares them).
QString Meldung_AG_Veraendert(const QString& lName, const QString& angezeigt);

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
