// Reading a workbook in the Excel 97-2003 format (.xls) for the pupil import. Only the first worksheet is read; every cell comes as a variant.
//
// The workbook is read by the program's helper velmora-xls-lesen, which lies beside the executable
// and runs as a process of its own: a damaged workbook can end or hang that process, never the
// program. The helper hands the cells over as JSON on its standard output (its own header describes
// the form); the program waits a bounded time and takes a bounded amount of output.
//
// The workbook is named by its full path; nothing depends on the current folder. The newer format
// (.xlsx) cannot be read here: opening one fails like any other file that is no .xls workbook.
// Failures come as XlsError with a German text for the user and, where there is one, the technical
// detail for the log; nothing here shows a message or writes a log.
//
// Only the cells the sheet holds travel: memory grows with the cells of the file, not with the
// extent of the sheet (a stray cell in the last row of the sheet adds one row, not 65,000).
#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace plat {

class XlsError : public std::runtime_error {
public:
    enum class Kind { Failed, Cancelled };
    explicit XlsError(const QString& text, const QString& detail = {}, Kind kind = Kind::Failed);
    // The German sentence for the user.
    QString text() const { return m_text; }
    // What the reading process said, for the error log; empty when it said nothing that helps.
    QString detail() const { return m_detail; }
    // True when the caller's progress function asked to stop.
    bool cancelled() const { return m_kind == Kind::Cancelled; }

private:
    QString m_text;
    QString m_detail;
    Kind m_kind;
};

// One row of the sheet that holds at least one cell. A cell is an invalid QVariant when empty, else
// QString (text, whole; also an empty text), double (number), bool (Yes/No), QDate, QDateTime or
// QTime. A formula cell gives the result stored with it (a stored empty text is an empty text).
// withoutValue lists the columns (0-based) whose formula has no value (its stored result is an error
// value such as "#DIV/0!"); such a cell is empty. read is false when at least one cell of the row
// could not be read; such a cell stays empty.
struct XlsRow {
    int index = 0;                // the row's number in the sheet, from 0
    std::vector<QVariant> cells;  // from column 0 up to the row's last cell
    std::vector<int> withoutValue;
    bool read = true;
    // The cell of a column; empty beyond the row's last cell.
    QVariant cell(int column) const {
        return column >= 0 && static_cast<size_t>(column) < cells.size() ? cells[static_cast<size_t>(column)]
                                                                         : QVariant();
    }
};

struct XlsSheet {
    QString name;              // the worksheet's name
    int sheetCount = 0;        // worksheets in the workbook
    int columnCount = 0;       // columns of the sheet's used range
    std::vector<XlsRow> rows;  // the rows that hold a cell, in the sheet's order; empty rows are left out
};

// Called about every 50 milliseconds while the helper runs; returning false stops it (XlsError with
// cancelled()).
using XlsProgress = std::function<bool()>;

// Reads the first worksheet of the .xls workbook at path. Throws XlsError (German text) when the file
// is missing, is a folder, may not be read, is no .xls workbook (a damaged file, an .xlsx file), is
// protected by a password, holds no worksheet, when the helper cannot be started, lacks its reading
// module, ends abnormally or takes too long, or when progress asks to stop.
XlsSheet readFirstXlsSheet(const QString& path, const XlsProgress& progress = {});

// The helper and its bounds. readFirstXlsSheet(path) uses xlsReader(): the helper beside the
// executable, 60 seconds, 128 MiB of output (unless a ScriptedXlsReader is alive).
struct XlsReader {
    QString program;
    int timeoutMs = 60000;
    qint64 maxOutputBytes = qint64(128) * 1024 * 1024;
};
XlsReader xlsReader();
XlsSheet readFirstXlsSheet(const QString& path, const XlsReader& reader, const XlsProgress& progress = {});

// While alive, xlsReader() gives this reader (tests: a helper started in another way).
class ScriptedXlsReader {
public:
    explicit ScriptedXlsReader(XlsReader reader);
    ~ScriptedXlsReader();
    ScriptedXlsReader(const ScriptedXlsReader&) = delete;
    ScriptedXlsReader& operator=(const ScriptedXlsReader&) = delete;

private:
    std::optional<XlsReader> m_before;
};

// A cell as text in the German forms, independent of the machine's locale: numbers with a decimal
// comma and no thousands separators ("12,5", "1234567"), dates "dd.mm.yyyy", a date with a time of day
// "dd.mm.yyyy hh:mm:ss" (midnight gives the date alone), a time alone "hh:mm:ss", Yes/No as
// "Wahr"/"Falsch", text as it stands, an empty cell as empty text. Nothing is trimmed.
QString xlsCellText(const QVariant& cell);

// The name of a cell as the spreadsheet shows it: column letters and row number, both from 0 here
// ("A1" for 0, 0; "AA10" for row 9, column 26).
QString xlsCellName(int row, int column);

}  // namespace plat
