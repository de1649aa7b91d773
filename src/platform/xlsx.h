// Writes one worksheet as an .xlsx workbook (libxlsxwriter). A text cell is always text: one that begins
// with "=" never becomes a formula, and a line break in it shows as one (the cell wraps). Number cells
// hold a number the spreadsheet can add up, shown in its own locale: an amount with two decimals and
// thousands separators ("1.234,50" in German), a count as a whole number.
#pragma once

#include <QString>
#include <vector>

namespace plat {

// A piece of a text cell in its own type face (part of a cell in bold, italic or underlined).
struct XlsxRun {
    QString text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct XlsxCell {
    enum class Kind { Text, Amount, Count };
    int row = 1;     // 1-based, as the spreadsheet counts
    int column = 1;  // 1-based (1 = A)
    QString text;    // the text of a text cell; of a number cell the text the report shows
    Kind kind = Kind::Text;
    double number = 0;  // the value of a number cell
    bool bold = false;
    bool red = false;  // red type (an emphasis of the report, such as a count above its maximum)
    bool centered = false;  // centred in its column (or its merged columns)
    int span = 1;      // a text cell spanning this many columns from `column` (merged)
    // A text cell whose type face changes within it: its pieces in order (their texts joined are `text`).
    // Empty, or pieces all in one face: the cell's face is `bold` alone.
    std::vector<XlsxRun> runs;
};

struct XlsxSheet {
    std::vector<XlsxCell> cells;
    int boldCenteredRows = 0;  // rows 1..n are printed bold and centred (the title rows); 0 none
    int autofitColumns = 0;    // columns 1..n get the width of their longest text
    // Page set-up. Margins in inches, negative keeps the default. Header and footer in the
    // spreadsheet's own codes ("&C", "&L", "&R", "&D", "&\"Arial,Fett\"", "&11"); a literal '&' is "&&".
    double topMarginInch = -1;
    double headerMarginInch = -1;
    QString header;
    QString footer;
};

// Who may read a written workbook: as the user's file-creation mask allows (a workbook the user keeps
// where he chose), or the user alone (mode 0600, from the moment the file is made; a copy in the user's
// private folder).
enum class XlsxAccess { AsUmask, OwnerOnly };

// Writes the workbook (replacing a file of that name). On failure false, a German text for the user in
// error and the technical reason (the library's own words, the path) in detail; no half-written file is
// left behind.
bool writeXlsx(const QString& path, const XlsxSheet& sheet, QString* error = nullptr, QString* detail = nullptr,
               XlsxAccess access = XlsxAccess::AsUmask);

}  // namespace plat
