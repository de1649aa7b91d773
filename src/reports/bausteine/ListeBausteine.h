// The building-block list (report code 61): one row per row of table Bausteine with a running number and
// the block's name, printed as one table "LISTE BAUSTEINE".
#pragma once

#include "reports/mdlAnzeigeWEB_Browser.h"

namespace ListeBausteine {

// Sets gListenNr = 61, runs the column set-up and fills gBericht: rows 1..n with code "1", cell 1 the
// running number, cell 2 the block's name (escaped), in the table's order; ListeZeile = n. Opens and
// closes the connection itself; a database failure comes as plat::DbError.
void Liste_Bausteine_Daten();
// The body of the report file for code 61.
void HTML_Liste_Bausteine(mdlAnzeigeWEB_Browser::HtmlDatei& d);
// Registers the writer for code 61; once at program start.
void Registrieren();

}  // namespace ListeBausteine
