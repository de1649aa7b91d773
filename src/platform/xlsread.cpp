#include "platform/xlsread.h"

#include "platform/valuetext.h"

#include <freexl.h>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTime>

namespace plat {

XlsError::XlsError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}

namespace {

// Closes the FreeXL handle on every path (FreeXL wants a close also after a failed open).
struct Handle {
    const void* h = nullptr;
    ~Handle() {
        if (h) freexl_close(h);
    }
};

QVariant cellValue(const FreeXL_CellValue& v) {
    const auto text = [&v] { return QString::fromUtf8(v.value.text_value ? v.value.text_value : ""); };
    switch (v.type) {
    case FREEXL_CELL_INT: return QVariant::fromValue<qlonglong>(v.value.int_value);
    case FREEXL_CELL_DOUBLE: return QVariant(v.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: return QVariant(text());
    case FREEXL_CELL_DATE: {
        const QDate d = QDate::fromString(text(), QStringLiteral("yyyy-MM-dd"));
        return d.isValid() ? QVariant(d) : QVariant(text());
    }
    case FREEXL_CELL_DATETIME: {
        const QDateTime dt = QDateTime::fromString(text(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return dt.isValid() ? QVariant(dt) : QVariant(text());
    }
    case FREEXL_CELL_TIME: {
        const QTime t = QTime::fromString(text(), QStringLiteral("HH:mm:ss"));
        return t.isValid() ? QVariant(t) : QVariant(text());
    }
    default: return QVariant();
    }
}

}  // namespace

XlsSheet readFirstXlsSheet(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    if (!QFileInfo(path).isFile())
        throw XlsError(QStringLiteral("Die Excel-Datei '%1' wurde nicht gefunden.").arg(name));

    Handle wb;
    const QByteArray native = QFile::encodeName(path);
    if (freexl_open(native.constData(), &wb.h) != FREEXL_OK)
        throw XlsError(QStringLiteral("Die Datei '%1' kann nicht gelesen werden. Sie ist beschädigt oder keine "
                                      "Excel-Datei im Format Excel 97-2003 (.xls).")
                           .arg(name));

    unsigned int info = 0;
    if (freexl_get_info(wb.h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        throw XlsError(QStringLiteral("Die Excel-Datei '%1' ist mit einem Kennwort geschützt und kann nicht "
                                      "gelesen werden.")
                           .arg(name));
    unsigned int sheets = 0;
    if (freexl_get_info(wb.h, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        throw XlsError(QStringLiteral("Die Excel-Datei '%1' enthält keine Tabelle.").arg(name));

    XlsSheet out;
    out.sheetCount = static_cast<int>(sheets);
    const char* sheetName = nullptr;
    if (freexl_get_worksheet_name(wb.h, 0, &sheetName) == FREEXL_OK && sheetName)
        out.name = QString::fromUtf8(sheetName);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(wb.h, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(wb.h, &rows, &columns) != FREEXL_OK)
        throw XlsError(QStringLiteral("Die erste Tabelle der Excel-Datei '%1' kann nicht gelesen werden.").arg(name));

    out.columnCount = columns;
    out.rows.resize(rows);
    for (unsigned int r = 0; r < rows; ++r) {
        XlsRow& row = out.rows[r];
        row.cells.resize(columns);
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue v{};
            if (freexl_get_cell_value(wb.h, r, c, &v) != FREEXL_OK) {
                row.read = false;
                continue;
            }
            row.cells[c] = cellValue(v);
        }
    }
    return out;
}

QString xlsCellText(const QVariant& cell) {
    switch (cell.typeId()) {
    case QMetaType::UnknownType: return QString();
    case QMetaType::LongLong: return QString::number(cell.toLongLong());
    case QMetaType::Double: return numberText(cell.toDouble());
    case QMetaType::QDate: return formatDate(cell.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = cell.toDateTime();
        return dt.time() == QTime(0, 0) ? formatDate(dt.date()) : formatDateTime(dt);
    }
    case QMetaType::QTime: return cell.toTime().toString(QStringLiteral("HH:mm:ss"));
    default: return cell.toString();
    }
}

}  // namespace plat
