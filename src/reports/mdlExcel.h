// Export of the shown report to a spreadsheet: the report table as gBericht holds it (not the HTML file)
// goes into a new .xlsx workbook, which the desktop's spreadsheet program then opens.
//
// Sheet: on top the header rows of the report's tables as the page shows them, bold and centred, a heading
// that spans columns merged over them (the canteen and study-time lists' weekdays over each day's two
// columns, the work-group list's ANWESENHEIT over its dates, the day plan's day names over their units);
// a report with one header row has the column titles there. The canteen and study-time lists (codes 4
// and 5) have them per block instead, as their page does: the block's unit title ("ZEIT: " before it for one
// class letter, none for one class; bold), then its weekday and title rows (bold, centred).
// Then every row the report's writer shows, in table order and without gaps: the data rows (code 1;
// the pupil lists' rows of a pupil with more contacts, 111 to 113, and the contact rows 2 of list 112),
// the counts under a table (code 22) and the block headings (cell 1 of a 21 or 23 row; bold) of the
// reports that print them, the text a report printed above a block's table when it wrote the report file
// (gDialogZustand.Blocktexte of DialogZustand.h, never read anew from the database), then the pupil
// lists' sum row when their page prints one, with the page's totals (gSummenzeile). The pupil sheet
// (code 51) gives its three tables (contact rows with four cells) and its weekday table with its own titles.
// Cells are texts as the report shows them (Zelltext): never a formula, also when they begin with "=";
// the parts the page prints bold, italic or underlined keep that face. A count above the maximum places
// of an occupancy plan is red and bold, the work-group list's attendance columns bold, as on the page.
// Numbers are numbers only where the report's column holds them: the fee columns of the pupil lists and the
// pupil sheet's fees as amounts (format "#,##0.00", shown "1.234,50" in German), the counts of the totals,
// occupancy and work-group totals reports as whole numbers; a class, postcode, phone number or date
// stays text. Columns A to Z are as wide as their longest text.
// Page: top margin 1.1 cm, header margin 0.5 cm, centre header cell (1, 1) in bold Arial 11 (after a blank
// when it begins with a digit, which the size code would swallow), footer left the school identity, right
// the date; a '&' of a text is doubled there.
#pragma once

#include "platform/valuetext.h"
#include "platform/xlsx.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace mdlExcel {

// The totals of the pupil lists' sum row by column (1..), as their page prints them: the amounts the rows
// show added exactly, in ten-thousandths (128 bits: no count of pupils wraps them); no value under a column
// without a total; empty when the page prints no sum row. The sheet shows each rounded to the cent as the page
// does: as a number where its cents have at most 15 significant digits (all a spreadsheet shows of a
// number), else as the page's text ("10.099.999.999.998,99"). The pupil lists register it
// (Schuelerlisten::Registrieren); without it the sheet has no sum row, as there is no page to print one.
inline std::function<std::vector<std::optional<plat::CurrencySum>>()> gSummenzeile;

// Opens the finished workbook; true when a program took it. By default the desktop's program for
// workbooks. Tests put their own here.
inline std::function<bool(const QString&)> gTabellenprogrammOeffnen;
// Asks where to keep the workbook when nothing opened it, given the suggested path in the home folder;
// returns the chosen path, empty when the user cancels. A save dialog by default; tests put their own here.
inline std::function<QString(const QString&)> gSpeicherortWaehlen;

// A report cell (an HTML fragment) as the text it shows: a line break for "<br />", "Ja" for the yes mark
// (the image OK.png), "Notiz" for the note symbol, other markup dropped, character references undone;
// white space of the markup (line ends of the file included) one blank, blanks at line starts and ends
// and empty lines before the first and after the last text removed, as the page shows them.
QString Zelltext(const QString& html);
// The same text with the pieces the page shows in bold (<b>, <strong>), italic (<i>, <em>) or underlined
// (<u>); no pieces when the whole text is plain.
struct Zellinhalt {
    QString text;
    std::vector<plat::XlsxRun> teile;
};
Zellinhalt Zelle_Lesen(const QString& html);
// The sheet of the current report table.
plat::XlsxSheet Excel_Tabelle_Fuellen();
// Writes the workbook into a new file "Velmora-Export-<date-time>.xlsx", readable by the user alone (mode
// 0600), in the user's own folder of the temporary folder (plat::exportFolder: "velmora-export-<user id>",
// mode 0700), and opens it with the desktop's program for workbooks (plat::openWithDesktopProgram). The file
// stays there after the export and after the program ends, since the spreadsheet program may hold it open
// as long as it likes; the system empties the temporary folder. When something other than a folder of the
// user's own stands under that name (another user's folder, a link, a file), a German message says so and
// nothing is written anywhere. When nothing opens it (none named, its entry or program missing, it does not
// start; why goes to fehler.log) the file there is removed. When nothing opens it, or the temporary folder
// cannot take it ($TMPDIR names no existing folder, the folder or the file cannot be made there; why goes to
// fehler.log), the user chooses where to keep it in the save dialog "Tabelle speichern" (mdlFileOpenSave,
// offering the name in the home folder; ".xlsx" is added when the name lacks it); nothing is ever written
// into the working directory. A workbook saved after a failure of the temporary folder is then opened from
// where it was saved; a message names the saved file when no program opened it. Shows a German message when
// it cannot be written where the user chose (the library's words go to the log).
// Returns the path of the workbook, empty on failure or when the user cancels.
QString Excel_Export();

}  // namespace mdlExcel
