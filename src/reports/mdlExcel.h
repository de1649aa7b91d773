// Export of the shown report to a spreadsheet: the report table as gBericht holds it (not the HTML file)
// goes into a new .xlsx workbook, which the desktop's spreadsheet program then opens.
//
// Sheet: row 1 the column titles of columns 1..ListeSpalten (bold, centred); each data row (code 1) of
// the table in its own row number, a data row in table row 1 and every row after it moved one down so
// that the titles stay. Cells are text cells holding the table's text with the HTML escapes undone
// (markup such as "<br />" stays, as it always did). Columns A to Z are as wide as their longest text.
// Page: top margin 1.1 cm, header margin 0.5 cm, centre header cell (1, 1) in bold Arial 11 (after a blank
// when it begins with a digit, which the size code would swallow), footer left the school identity, right
// the date; a '&' of a text is doubled there.
#pragma once

#include "platform/xlsx.h"

#include <QString>
#include <functional>

namespace mdlExcel {

// Opens the finished workbook; the desktop's program by default. Tests put their own here (or an empty
// function to open nothing).
inline std::function<bool(const QString&)> gTabellenprogrammOeffnen;

// The sheet of the current report table.
plat::XlsxSheet Excel_Tabelle_Fuellen();
// Writes the workbook into a new file in the temporary folder and opens it. Shows a German message
// when it cannot be written or opened. Returns the path, empty on failure.
QString Excel_Export();

}  // namespace mdlExcel
