// The writers of the day plans and of the time-overlap list, and their registration.
//
// HTML_Tagesplan_Wochenplan (code 9): title "TAGESPLAN" without the school's address; one table per block
// of gBericht ("Wochenplan" with a page break after it, "Wochenplan_ohneSU" without), each opened by the
// header text of its first pupil's class (table WochenplanTexte, read once per report; it opens and closes
// the connection for that; the rich text is printed through RTF_zu_HTML on one line of the file: its text
// escaped, bold, italic and underline as <b>, <i>, <u>, a tab kept, paragraphs ended by "<br />", umlauts
// and other characters in any stored form decoded) and two header rows: the day name(s) over the unit columns,
// then NAME, KL and the unit times. HTML_Tagesplan (code 8): the plan per class letter with the school's address, a
// line "Klassen <letter> / <day>" and one header row of the slot times; it reads no table. Cells are printed as the
// builders left them (HTML). HTML_Tagesplan_Wochenplan leaves the class texts it printed in
// gDialogZustand.Blocktexte, so the workbook of the report has the texts of its page. Nothing here shows a
// message; a database failure comes as plat::DbError.
#pragma once

#include "reports/mdlAnzeigeWEB_Browser.h"

namespace ListeTagesplan {

void HTML_Tagesplan_Wochenplan(mdlAnzeigeWEB_Browser::HtmlDatei& d);
void HTML_Tagesplan(mdlAnzeigeWEB_Browser::HtmlDatei& d);
// Registers the writers of codes 7, 8 and 9; once at program start.
void Registrieren();

}  // namespace ListeTagesplan
