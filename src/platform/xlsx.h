// Writes one worksheet as an .xlsx workbook (libxlsxwriter). Every cell is a text cell: a text that
// begins with "=" stays text and never becomes a formula.
#pragma once

#include <QString>
#include <vector>

namespace plat {

struct XlsxCell {
    int row = 1;     // 1-based, as the spreadsheet counts
    int column = 1;  // 1-based (1 = A)
    QString text;
};

struct XlsxSheet {
    std::vector<XlsxCell> cells;
    int boldCenteredRow = 0;  // a row (1-based) printed bold and centred; 0 none
    int autofitColumns = 0;   // columns 1..n get the width of their longest text
    // Page set-up. Margins in inches, negative keeps the default. Header and footer in the
    // spreadsheet's own codes ("&C", "&L", "&R", "&D", "&\"Arial,Fett\"", "&11"); a literal '&' is "&&".
    double topMarginInch = -1;
    double headerMarginInch = -1;
    QString header;
    QString footer;
};

// Writes the workbook (replacing a file of that name). False with a German text in error on failure;
// no half-written file is left behind.
bool writeXlsx(const QString& path, const XlsxSheet& sheet, QString* error = nullptr);

}  // namespace plat
