// The two note lists: the pupils' notes on their canteen, study-time and work-group bookings (report code
// 41, table SCH_Notiz, "NOTIZEN ME/LZ/AG") and the day-plan notes (code 42, table WP_Notiz, "NOTIZEN
// TAGESPLAN"), each with its pupil, ordered by surname; each distinct note once. Every pupil counts,
// active or not.
//
// The builders read the choices of the note-list dialog from gDialogZustand.frmListeNotizen:
// - code 41: group "Alle" (GR1..GR7), "Mensa" (GR1), "Lernzeit" (GR2), "Arbeitsgruppe" (GR3..GR7), any
//   other text no group; day "Alle" (MO..FR) or a day; class "Alle" or a class (Stammdaten.Klasse);
// - code 42: lesson unit "Alle" or a unit (WP_Notiz.UE); day "Alle" or a day.
// Each builder runs one query with bound values, opens and closes the connection itself and gives a
// database failure as plat::DbError. Found notes: gBericht sized afresh, rows 1..n with code "1" and the
// cells (escaped) name "Surname First name", class, day, unit name (41) or unit (42), time (41), note;
// ListeZeile = n. None found: ListeZeile = 0 and the table is left as it was.
#pragma once

#include "reports/mdlAnzeigeWEB_Browser.h"

namespace ListeNotizen {

void Liste_SCH_Notizen_Daten();
void Liste_WP_Notizen_Daten();
// The bodies of the report file for codes 41 and 42.
void HTML_Liste_Notizen_ME_LZ_AG(mdlAnzeigeWEB_Browser::HtmlDatei& d);
void HTML_Liste_Notizen_Tagesplan(mdlAnzeigeWEB_Browser::HtmlDatei& d);
// Registers the writers of codes 41 and 42; once at program start.
void Registrieren();

}  // namespace ListeNotizen
