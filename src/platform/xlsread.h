// Reading a workbook in the Excel 97-2003 format (.xls), in place of the original's workbook data
// source. Only the first worksheet is read; every cell comes as a variant.
//
// The workbook is read by the program's helper velmora-xls-lesen, which lies beside the executable
// and runs as a process of its own: a damaged workbook can end or hang that process, never the
// program. The helper hands the cells over as JSON on its standard output (its own header describes
// the form); the program waits a bounded time and takes a bounded amount of output.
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

// One row of the sheet. A cell is an invalid QVariant when empty, else QString (text, whole), double
// (number), bool (Yes/No), QDate, QDateTime or QTime. A formula cell gives the result stored with it.
// withoutValue lists the columns (0-based) whose formula has no stored value (an error result such as
// "#DIV/0!", or a formula saved without its result); such a cell is empty. read is false when at
// least one cell of the row could not be read; such a cell stays empty.
struct XlsRow {
    std::vector<QVariant> cells;  // one per column of the sheet
    std::vector<int> withoutValue;
    bool read = true;
};

struct XlsSheet {
    QString name;        // the worksheet's name
    int sheetCount = 0;  // worksheets in the workbook
    int columnCount = 0;
    std::vector<XlsRow> rows;  // every row of the sheet's used range, from the first row
};

// Reads the first worksheet of the .xls workbook at path. Throws XlsError (German text) when the file
// is missing, is no .xls workbook (a damaged file, an .xlsx file), is protected by a password, holds
// no worksheet, or when the helper cannot be started, ends abnormally or takes too long.
XlsSheet readFirstXlsSheet(const QString& path);

// The helper and its bounds. readFirstXlsSheet(path) uses xlsReader(): the helper beside the
// executable, 60 seconds, 128 MiB of output.
struct XlsReader {
    QString program;
    int timeoutMs = 60000;
    qint64 maxOutputBytes = qint64(128) * 1024 * 1024;
};
XlsReader xlsReader();
XlsSheet readFirstXlsSheet(const QString& path, const XlsReader& reader);

// A cell as text in the German forms, independent of the machine's locale: numbers with a decimal
// comma and no thousands separators ("12,5", "1234567"), dates "dd.mm.yyyy", a date with a time of day
// "dd.mm.yyyy hh:mm:ss" (midnight gives the date alone), a time alone "hh:mm:ss", Yes/No as
// "Wahr"/"Falsch", text as it stands, an empty cell as empty text. Nothing is trimmed.
QString xlsCellText(const QVariant& cell);

// The name of a cell as the spreadsheet shows it: column letters and row number, both from 0 here
// ("A1" for 0, 0; "AA10" for row 9, column 26).
QString xlsCellName(int row, int column);

}  // namespace plat
