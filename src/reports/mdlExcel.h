// Export of the shown report to a spreadsheet: the report table as gBericht holds it (not the HTML file)
// goes into a new .xlsx workbook, which the desktop's spreadsheet program then opens.
//
// Sheet: row 1 the column titles of columns 1..ListeSpalten (bold, centred); from row 2 on every row the
// report's writer shows, in table order and without gaps: the data rows (code 1; the pupil lists' rows of a
// pupil with more contacts, 111 to 113, and the contact rows 2 of list 112), the counts under a table
// (code 22) and the block headings (cell 1 of a 21 or 23 row; bold) of the reports that print them, then the
// pupil lists' sum row when the list has fee columns. The pupil sheet (code 51) gives its three tables (contact rows with four cells) and
// its weekday table with its own titles.
// Cells are texts as the report shows them (Zelltext): never a formula, also when they begin with "=".
// Numbers are numbers only where the report's column holds them: the fee columns of the pupil lists and the
// pupil sheet's fees as amounts (format "#,##0.00", shown "1.234,50" in German), the counts of the totals,
// occupancy and work-group totals reports as whole numbers; a class, postcode, phone number or date
// stays text. Columns A to Z are as wide as their longest text.
// Page: top margin 1.1 cm, header margin 0.5 cm, centre header cell (1, 1) in bold Arial 11 (after a blank
// when it begins with a digit, which the size code would swallow), footer left the school identity, right
// the date; a '&' of a text is doubled there.
#pragma once

#include "platform/xlsx.h"

#include <QString>
#include <functional>

namespace mdlExcel {

// Opens the finished workbook; true when a program took it. By default the desktop's program for
// workbooks, false when the desktop names none. Tests put their own here.
inline std::function<bool(const QString&)> gTabellenprogrammOeffnen;
// Asks where to keep the workbook when nothing opened it, given the suggested path in the home folder;
// returns the chosen path, empty when the user cancels. A save dialog by default; tests put their own here.
inline std::function<QString(const QString&)> gSpeicherortWaehlen;

// A report cell (an HTML fragment) as the text it shows: a line break for "<br />", "Ja" for the yes mark
// (the image OK.png), "Notiz" for the note symbol, other markup dropped, character references undone,
// blanks at line ends and empty last lines removed.
QString Zelltext(const QString& html);
// The sheet of the current report table.
plat::XlsxSheet Excel_Tabelle_Fuellen();
// Writes the workbook into a new file in the temporary folder and opens it. When nothing opens it, the
// file there is removed and the user chooses where to save it (starting in the home folder; ".xlsx" is
// added when the name lacks it); a message names the saved file. Shows a German message when it cannot be
// written. Returns the path of the workbook, empty on failure or when the user cancels.
QString Excel_Export();

}  // namespace mdlExcel
