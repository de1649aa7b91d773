// The attendance list of one work group (report code 6): a box with supervisor, place, weekday and time
// and the number of pupils, the text before the table, one row per pupil with six attendance columns
// headed by the dates, and the text after the table.
//
// The builder reads the dialog's choices from gDialogZustand.frmAG_Anzeigen: the work group (its GR3 row), the
// six dates, the sort order and, per date, the classes that do not take part; the writer prints the group as the
// builder read it (name, supervisor, place, weekday and time) and the dates and texts of the dialog state.
// Registrieren also registers the work-group totals (code 31).
#pragma once

#include "reports/mdlAnzeigeWEB_Browser.h"

namespace ListeAG {

// Fills gBericht for the chosen work group, the GR3 row AG_ID (a work group is its row: another group of the same
// long name, weekday and time is another row): row 1 code "21", one row "1" per active pupil who books the row's
// slot text on its weekday in any of the five work-group slots (listed once), then a row "29"; ListeZeile ends one
// past it, AG_Anzahl = the number of pupils. Cell 1 the name in the work-group name format, with the note on this
// group's booking (a work-group note of its slot text and weekday) in italics on a second line; cell 2 the class;
// cell 2 + k "------" when date k is filled and the pupil's class is one of the classes marked for it, as the
// database compares the class (letter case ignored: "1a" marked marks "1A" too). Sort "Nachname", "Vorname",
// "Klasse" (class letter, then level) or "Schulstufe"; any other text sorts by surname. Three queries in all.
// Needs gConn open. No work group, a row GR3 does not hold, or one whose weekday is not "MO".."FR" is refused with
// plat::DbError before anything is written. The window checks at O K that the row is still the group it showed.
void Liste_AG_Daten();
// The body of the report file for code 6.
void HTML_Liste_AG(mdlAnzeigeWEB_Browser::HtmlDatei& d);
// A date text as the column heads show it, "dd.mm.yy"; a text that is no date stays as typed.
QString Datum_Kurz(const QString& datum);

// Registers the writers of codes 6 and 31 (the totals with their builder); once at program start.
void Registrieren();

}  // namespace ListeAG
