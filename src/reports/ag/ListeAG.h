// The attendance list of one work group (report code 6): a box with supervisor, place, weekday and time
// and the number of pupils, the text before the table, one row per pupil with six attendance columns
// headed by the dates, and the text after the table.
//
// The builder and the writer read the dialog's choices from gDialogZustand.frmAG_Anzeigen: the work
// group (name, weekday, time), the six dates, the sort order, the two texts and, per date, the classes
// that do not take part. Registrieren also registers the work-group totals (code 31).
#pragma once

#include "reports/mdlAnzeigeWEB_Browser.h"

namespace ListeAG {

// Fills gBericht for the chosen work group: row 1 code "21", one row "1" per active pupil who books the
// group's slot text on its weekday in any of the five work-group slots (listed once), then a row "29";
// ListeZeile ends one past it, AG_Anzahl = the number of pupils. Cell 1 the name in the work-group name
// format, with the note on this group's booking (by name, weekday and time) in italics on a second line;
// cell 2 the class; cell 2 + k "------" when the pupil's class is one of the classes marked for date k
// (compared exactly, case included) and date k is filled. Sort "Nachname", "Vorname", "Klasse" (class
// letter, then level) or "Schulstufe"; any other text sorts by surname. Three queries in all.
// Needs gConn open. No work group, one that GR3 does not hold (name, weekday and time), or one whose weekday
// is not "MO".."FR" is refused with plat::DbError before anything is written.
void Liste_AG_Daten();
// The body of the report file for code 6.
void HTML_Liste_AG(mdlAnzeigeWEB_Browser::HtmlDatei& d);
// A date text as the column heads show it, "dd.mm.yy"; a text that is no date stays as typed.
QString Datum_Kurz(const QString& datum);

// Registers the writers of codes 6 and 31 (the totals with their builder); once at program start.
void Registrieren();

}  // namespace ListeAG
