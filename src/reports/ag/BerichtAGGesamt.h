// The work-group totals (report code 31): one row per work-group slot (a row of GR3, one work group on one
// weekday) with the number of its participants, printed as "BERICHT ARBEITSGRUPPEN".
//
// Participants of a slot: the active pupils whose work-group column of the slot's weekday holds the slot
// text, in any of the five work-group slots GR3..GR7; each column that holds it counts once. A slot whose
// weekday is not one of "MO".."FR" has no columns and counts 0. The count takes six queries however many
// slots and pupils there are.
#pragma once

#include "reports/mdlAnzeigeWEB_Browser.h"

namespace BerichtAGGesamt {

// Fills gBericht when gListenNr is 31: row 1 code "21" (cell 1 one blank), one row "1" per GR3 row ordered
// by L_Name (then ID) with name, weekday, time (escaped) and the participants as digits, then a row "29";
// ListeZeile ends one past the "29" row, on a row without a code. Any other code: ListeZeile = 1 and
// nothing else changes. Needs gConn open; a database failure comes as plat::DbError.
void Bericht_AG_Gesamt_Daten();
// The body of the report file for code 31.
void HTML_Bericht_AG_Gesamt(mdlAnzeigeWEB_Browser::HtmlDatei& d);

}  // namespace BerichtAGGesamt
