#include "platform/xlsx.h"

#include <xlsxwriter.h>
#include <QFile>
#include <algorithm>
#include <map>
#include <tuple>

namespace plat {

namespace {

// The spreadsheet limits: 32,767 characters per cell, 255 per header or footer.
constexpr qsizetype kZelleMax = 32767;
constexpr qsizetype kKopfMax = 255;

QByteArray utf8(const QString& s, qsizetype max) {
    QString t = s.left(max);
    // Never cut a surrogate pair in half.
    if (!t.isEmpty() && t.back().isHighSurrogate()) t.chop(1);
    return t.toUtf8();
}

// A header or footer cut to the limit, never inside an "&" code.
QByteArray kopfText(const QString& s) {
    QString t = s.left(kKopfMax);
    qsizetype und = 0;
    for (qsizetype i = t.size() - 1; i >= 0 && t.at(i) == QLatin1Char('&'); --i) ++und;
    if (und % 2 == 1) t.chop(1);
    return utf8(t, kKopfMax);
}

}  // namespace

bool writeXlsx(const QString& path, const XlsxSheet& sheet, QString* error) {
    auto fehler = [error](const QString& text) {
        if (error) *error = text;
        return false;
    };
    // Write beside the target and move it in place only when complete.
    const QString temp = path + QStringLiteral(".tmp");
    QFile::remove(temp);
    lxw_workbook* wb = workbook_new(QFile::encodeName(temp).constData());
    if (!wb) return fehler(QStringLiteral("Die Arbeitsmappe konnte nicht angelegt werden."));
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    lxw_format* fett = workbook_add_format(wb);
    format_set_bold(fett);
    format_set_align(fett, LXW_ALIGN_CENTER);
    // The formats of the other cells by kind, bold and wrapped; made once each when first needed. The number
    // codes are stored in the file's neutral form and shown with the separators of the reader's locale.
    std::map<std::tuple<XlsxCell::Kind, bool, bool>, lxw_format*> formate;
    auto format = [&](const XlsxCell& c, bool umbruch) -> lxw_format* {
        if (c.row == sheet.boldCenteredRow) return fett;
        if (c.kind == XlsxCell::Kind::Text && !c.bold && !umbruch) return nullptr;
        const auto key = std::make_tuple(c.kind, c.bold, umbruch);
        auto it = formate.find(key);
        if (it != formate.end()) return it->second;
        lxw_format* f = workbook_add_format(wb);
        if (c.bold) format_set_bold(f);
        if (umbruch) format_set_text_wrap(f);
        if (c.kind == XlsxCell::Kind::Amount) format_set_num_format(f, "#,##0.00");
        if (c.kind == XlsxCell::Kind::Count) format_set_num_format(f, "0");
        return formate.emplace(key, f).first->second;
    };

    std::map<int, qsizetype> breite;
    bool ok = ws != nullptr;
    for (const XlsxCell& c : sheet.cells) {
        if (!ok) break;
        if (c.row < 1 || c.column < 1 || c.row > 1048576 || c.column > 16384) continue;
        const auto zeile = static_cast<lxw_row_t>(c.row - 1);
        const auto spalte = static_cast<lxw_col_t>(c.column - 1);
        if (c.kind == XlsxCell::Kind::Text) {
            const QByteArray t = utf8(c.text, kZelleMax);
            ok = worksheet_write_string(ws, zeile, spalte, t.constData(),
                                        format(c, c.text.contains(QLatin1Char('\n')))) == LXW_NO_ERROR;
        } else {
            ok = worksheet_write_number(ws, zeile, spalte, c.number, format(c, false)) == LXW_NO_ERROR;
        }
        if (c.column <= sheet.autofitColumns) {
            qsizetype laengste = 0;
            for (const QString& z : c.text.split(QLatin1Char('\n'))) laengste = std::max(laengste, z.size());
            breite[c.column] = std::max(breite[c.column], laengste);
        }
    }
    if (ok && sheet.boldCenteredRow >= 1)
        ok = worksheet_set_row(ws, static_cast<lxw_row_t>(sheet.boldCenteredRow - 1), LXW_DEF_ROW_HEIGHT, fett) ==
             LXW_NO_ERROR;
    for (const auto& [spalte, zeichen] : breite) {
        if (!ok) break;
        // About one character width per character, with a little room; never narrower than the default.
        const double w = std::clamp(static_cast<double>(zeichen) * 1.1 + 2.0, LXW_DEF_COL_WIDTH, 120.0);
        ok = worksheet_set_column(ws, static_cast<lxw_col_t>(spalte - 1), static_cast<lxw_col_t>(spalte - 1), w,
                                  nullptr) == LXW_NO_ERROR;
    }
    if (ok) {
        worksheet_set_margins(ws, -1, -1, sheet.topMarginInch, -1);
        lxw_header_footer_options kopfOpt{};
        kopfOpt.margin = sheet.headerMarginInch > 0 ? sheet.headerMarginInch : 0.3;
        if (!sheet.header.isEmpty())
            ok = worksheet_set_header_opt(ws, kopfText(sheet.header).constData(), &kopfOpt) == LXW_NO_ERROR;
        if (ok && !sheet.footer.isEmpty())
            ok = worksheet_set_footer(ws, kopfText(sheet.footer).constData()) == LXW_NO_ERROR;
    }
    const lxw_error e = workbook_close(wb);
    if (!ok || e != LXW_NO_ERROR) {
        QFile::remove(temp);
        return fehler(QStringLiteral("Die Arbeitsmappe konnte nicht geschrieben werden (%1).")
                          .arg(QString::fromUtf8(lxw_strerror(e))));
    }
    QFile::remove(path);
    if (!QFile::rename(temp, path)) {
        QFile::remove(temp);
        return fehler(QStringLiteral("Die Arbeitsmappe konnte nicht unter %1 gespeichert werden.").arg(path));
    }
    return true;
}

}  // namespace plat
