// Reading a workbook in the Excel 97-2003 format (.xls) through FreeXL, in place of the original's
// workbook data source. Only the first worksheet is read; every cell comes as a variant.
//
// The workbook is named by its full path; nothing depends on the current folder. The newer format
// (.xlsx) cannot be read here: opening one fails like any other file that is no .xls workbook.
// Failures come as XlsError with a German text for the user; nothing here shows a message.
#pragma once

#include <QString>
#include <QVariant>
#include <stdexcept>
#include <vector>

namespace plat {

class XlsError : public std::runtime_error {
public:
    explicit XlsError(const QString& text);
    QString text() const { return m_text; }

private:
    QString m_text;
};

// One row of the sheet. A cell is an invalid QVariant when empty, else QString (text, UTF-8 decoded),
// qlonglong (whole number), double, QDate, QDateTime or QTime. read is false when at least one cell
// of the row could not be read; such a cell stays empty.
struct XlsRow {
    std::vector<QVariant> cells;  // one per column of the sheet
    bool read = true;
};

struct XlsSheet {
    QString name;        // the worksheet's name
    int sheetCount = 0;  // worksheets in the workbook
    int columnCount = 0;
    std::vector<XlsRow> rows;  // every row of the sheet's used range, from the first row
};

// Reads the first worksheet of the .xls workbook at path. Throws XlsError (German text) when the file
// is missing, is no .xls workbook (a damaged file, an .xlsx file), is protected by a password or
// holds no worksheet.
XlsSheet readFirstXlsSheet(const QString& path);

// A cell as text in the German forms, independent of the machine's locale: numbers with a decimal
// comma and no thousands separators ("12,5", "1234567"), dates "dd.mm.yyyy", a date with a time of day
// "dd.mm.yyyy hh:mm:ss" (midnight gives the date alone), a time alone "hh:mm:ss", text as it stands,
// an empty cell as empty text. Nothing is trimmed.
QString xlsCellText(const QVariant& cell);

}  // namespace plat
