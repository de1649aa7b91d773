// The database file's layout: the check-and-add maintenance run at every start, the one-time
// conversions it asks for, and the creation of a complete new database file.
//
// Start-up, once the database file exists, calls in this order (all on gConn, which
// Datenbank_Aktualisieren opens and leaves open):
//   Datenbank_Aktualisieren();
//   if (gKonvWP_Notiz)          Notizen_Konvertieren_SCH_WP();
//   if (gKonvGV)                GV_Daten_Konvertieren();
//   if (gKonvGR6_GR7)           Spalten_GR6_GR7_Anlegen();
//   if (gKonvBeitraege)         Beitraege_Konvertieren();
//   if (gKonvKategorieKontakte) KategorieKontakte_Anlegen();   // opens and closes gConn itself
//   ... start-up's own steps ...
//   if (gKonvGR6_GR7)           GR6_GR7_Daten_Uebernehmen();   // on the connection start-up opened again
//
// Each of these throws plat::DbError (German text) when it fails. A conversion runs in one
// transaction together with clearing its pending mark in the file, so a failure leaves the data as
// before and the maintenance asks for the same conversion again at the next start.
#pragma once

#include "platform/database.h"

#include <QString>

namespace mdlDatenbank {

// The file name of the database in its folder.
inline constexpr const char* DateiName = "KORVIS_Daten.mdb";

// Brings the database of gDBPfad up to date: opens gConn (mdlAllgemein::Datenbank_Oeffnen) and
// leaves it open; adds every missing table, column and default settings row; sets the flags
// gKonvWP_Notiz, gKonvGV, gKonvGR6_GR7, gKonvBeitraege and gKonvKategorieKontakte for the
// conversions that are due. It first only reads: a current database is left unchanged, takes no
// write lock (another workstation may be writing meanwhile) and leaves every flag False (unless a
// conversion is still pending in the file). When something is missing, every change, the type
// changes of SCH_Geb and PLZ included, runs in one write transaction: a failure leaves the file as before.
void Datenbank_Aktualisieren();

// The column operations of the maintenance.
// Type code of a column (202 Text, 203 Memo, 7 Date/Time, ...); after a failure (the column or the
// table does not exist) shows "Fehler <n>: <text>" (critical, title "modKap02.ADO_CheckFieldType")
// and returns 0.
int ADO_CheckFieldType(plat::Connection& conn, const QString& table, const QString& column);
// Changes the type of a column; typeText "Character" makes it a text column. Keeps every value,
// written as text. After a failure shows "Fehler <n>: <text>" (critical, title
// "modKap02.DDL_ChangeFieldAdo") and returns false.
bool DDL_ChangeFieldAdo(plat::Connection& conn, const QString& table, const QString& column, const QString& typeText);
// True when the table has that column (names compare case-blind); any failure gives false.
bool Spalte_Vorhanden(plat::Connection& conn, const QString& table, const QString& column);

// The one-time conversions (see the order above). Each expects gConn open unless said otherwise.
// Sorts the old pupil notes: notes without booking become day-plan notes, notes on another slot
// are removed; protocol files "DB_Konvert_WP_/Fehler_/OK_<yyyyMMdd-HHmm>.txt" in the root folder.
void Notizen_Konvertieren_SCH_WP();
// Copies the older guardian columns into contact blocks 1 and 2.
void GV_Daten_Konvertieren();
// Adds the booking columns GR6_MO..GR7_FR to Stammdaten (each one that is missing).
void Spalten_GR6_GR7_Anlegen();
// Copies the rows of GR3 (with their IDs) into GR6 and GR7.
void GR6_GR7_Daten_Uebernehmen();
// Copies the old fees MI_Beitrag / BT_Beitrag exactly into Beitrag_0 / Beitrag_1 (sum in
// Beitrag_7) and adds the default rows of the fee fields, optional pupil fields and GV1..GV3 labels.
// An old fee is read as every stored fee is read (plat::storedAmount); no value (an empty or blank text
// included), 0 or less gives 0, without a word. An old fee that is no amount ("abc", "1.5E3") leaves its new
// field empty and out of the sum; once the conversion is stored, one message names each such pupil with the
// old text, which the old column keeps.
void Beitraege_Konvertieren();
// Creates the table KategorieKontakte with its five categories, the column
// Einstellungen.KategorieKontakte and the ten "Kontakt" rows. Opens gConn first (closing a
// connection still open) and closes it at the end.
void KategorieKontakte_Anlegen();

// Creates a complete, current database file at filePath (folder must exist): every table and
// column with its default rows, so that the maintenance finds nothing to add. Throws plat::DbError
// with a German text when a file of that path exists already (it is left untouched) or the file
// cannot be created (nothing half-made is left behind). Does not touch gConn.
void Neue_Datenbank_Anlegen(const QString& filePath);

}  // namespace mdlDatenbank
