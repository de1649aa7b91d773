// The canteen and study-time statistics and the occupancy plans: their builders, which fill the report
// table gBericht while the report file is written, and their writers.
//
// Totals (codes 11 canteen, 21 study time): one table, a row per slot (its time and the number of active
// pupils booked into it on Monday .. Friday) and a sum row.
// Per class (codes 12, 22): per slot the caption "ZEIT: " and the time, then a table with a row per class
// of the pupil table (a class whose pupils are all deactivated gets zeros) and the slot's sum row, which equals
// the slot's row of the totals. Where the pupil table holds no pupil that counts (active or not), no slot
// has a class row and its sum row stays empty, while the totals show zeros.
// School beginners (Schulstufe 0) count only while gMitSchulanfaengern is set: without it no pupil of level 0
// counts in any row or sum, whatever class text it carries, and a class is listed only for its pupils above
// level 0.
// A class is one class as Klassenregel judges it ("2c", "2C", " 2c" and "2c " are one row); pupils whose class
// is empty, of blanks only or without value are one row without label. A class row is labelled as the class
// list writes the class: the first row of table Klassen of its key, without the blanks around it; a class the
// list lacks by the spelling most of its counted pupils carry, without blanks (on a tie the spelling of the
// lowest pupil ID). Stored texts stay as they are.
// Occupancy plans (codes 13, 23): one row per unit of the kind with maximum places (table Parameter, Feld1 "ME" or
// "LZ"), a unit being its kind and short name as the database compares it (case-blind), ordered by short name, and
// for each weekday the active pupils of the class letters a to d above level 0 booked into the unit on that day;
// every count above its maximum is marked 2 in gBericht.BelegungUeberMax. A unit's maxima are those of the first
// row of its short name, the one the maximum-places window shows (a database of an older version may hold two); its
// time there is the times of its unit rows as that window joins them (" / "), the stored Feld2 when it has none. On
// a weekday the unit counts the pupils holding the slot text of any of its rows of that day (each slot text once)
// and shows their times; a day without a row of the unit shows 0 and the unit's time as its maxima row shows it
// (never the stored time of a row deleted since). The maxima row prints each maximum as stored ("0" for an empty
// one); it counts as mdlBelegungsplan::Platz_Wert reads it: a German number rounded half to even to a whole number,
// whatever its size ("12,5" is 12, so 13 and more are marked); an empty field or a text that is no number counts 0,
// so that every count of 1 or more is marked.
//
// Slots are the distinct (Zeit, Zeit_K_Name) pairs of GR1 / GR2, ordered by time and slot text; classes are
// ordered by their lowest level, then by their key (so " 2c" stands with 2c, not first). A booking matches a slot as
// the database compares text (case-blind). Each builder reads the database with a fixed number of grouped queries,
// whatever the number of pupils, slots and classes; nothing has a fixed capacity. Every data text put into a cell is
// escaped.
//
// Row codes (gBericht.Typ): "23" caption, "21" start of a table, "1" data row, "22" sum row, "29" end of a
// table. A builder leaves gBericht.ListeZeile one past its last row; that row has no code. A builder whose
// code is not gListenNr only sets ListeZeile to 1.
//
// Connection: the builders need gConn open (the report file writer opens it around builder and writer)
// and only read. A database failure comes as plat::DbError. The occupancy builder without maximum places
// shows "Geben Sie die Anzahl der maximal möglichen Plätze ein!" and writes nothing more.
#pragma once

#include "reports/mdlAnzeigeWEB_Browser.h"

namespace mdlStatistik {

void Bericht_ME_Gesamt_Daten();
void Bericht_LZ_Gesamt_Daten();
void Bericht_ME_JeKlasse_Daten();
void Bericht_LZ_JeKlasse_Daten();
void Belegungsplan_ME_LZ_Daten();

// The bodies of the report file, from "<BODY>" to "</HTML>".
void HTML_Bericht_ME_LZ_Gesamt(mdlAnzeigeWEB_Browser::HtmlDatei& d);   // codes 11, 21
void HTML_Bericht_ME_LZ_Klassen(mdlAnzeigeWEB_Browser::HtmlDatei& d);  // codes 12, 22
void HTML_Belegungsplan_ME_LZ(mdlAnzeigeWEB_Browser::HtmlDatei& d);    // codes 13, 23

}  // namespace mdlStatistik
