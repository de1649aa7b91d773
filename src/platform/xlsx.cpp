#include "platform/xlsx.h"

#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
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

// The pieces of a cell as the spreadsheet takes them: no empty piece, neighbours of one face joined, cut
// to the cell limit.
std::vector<XlsxRun> teile(const XlsxCell& c) {
    std::vector<XlsxRun> out;
    qsizetype rest = kZelleMax;
    for (const XlsxRun& r : c.runs) {
        if (r.text.isEmpty() || rest <= 0) continue;
        XlsxRun t = r;
        t.text = t.text.left(rest);
        rest -= t.text.size();
        if (!out.empty() && out.back().bold == t.bold && out.back().italic == t.italic &&
            out.back().underline == t.underline)
            out.back().text += t.text;
        else
            out.push_back(t);
    }
    return out;
}

// libxlsxwriter writes numbers, column widths and margins with the C library's printf, whose decimal point is the
// locale's: under a German desktop "12,5", which spreadsheet programs refuse or misread. While an object of this
// class lives, this thread writes numbers in the "C" form ("12.5"), whatever locale the process runs under.
class ZahlenImCFormat {
public:
    ZahlenImCFormat() {
        const locale_t jetzt = duplocale(uselocale(static_cast<locale_t>(nullptr)));
        if (!jetzt) return;
        m_c = newlocale(LC_NUMERIC_MASK, "C", jetzt);
        if (!m_c) {
            freelocale(jetzt);
            return;
        }
        m_vorher = uselocale(m_c);
    }
    ~ZahlenImCFormat() {
        if (!m_c) return;
        uselocale(m_vorher);
        freelocale(m_c);
    }
    ZahlenImCFormat(const ZahlenImCFormat&) = delete;
    ZahlenImCFormat& operator=(const ZahlenImCFormat&) = delete;

private:
    locale_t m_c = nullptr;
    locale_t m_vorher = nullptr;
};

// The formats of one workbook, each made once when first needed. The number codes are stored in the
// file's neutral form and shown with the separators of the reader's locale.
class Formate {
public:
    explicit Formate(lxw_workbook* wb) : m_wb(wb) {}

    lxw_format* titel() {
        if (!m_titel) {
            m_titel = workbook_add_format(m_wb);
            format_set_bold(m_titel);
            format_set_align(m_titel, LXW_ALIGN_CENTER);
        }
        return m_titel;
    }
    // A cell of a kind; nullptr for a plain text on one line.
    lxw_format* zelle(XlsxCell::Kind art, bool fett, bool rot, bool umbruch, bool mitte = false) {
        if (art == XlsxCell::Kind::Text && !fett && !rot && !umbruch && !mitte) return nullptr;
        const auto key = std::make_tuple(art, fett, rot, umbruch, mitte);
        auto it = m_zellen.find(key);
        if (it != m_zellen.end()) return it->second;
        lxw_format* f = workbook_add_format(m_wb);
        if (fett) format_set_bold(f);
        if (rot) format_set_font_color(f, LXW_COLOR_RED);
        if (umbruch) format_set_text_wrap(f);
        if (mitte) format_set_align(f, LXW_ALIGN_CENTER);
        if (art == XlsxCell::Kind::Amount) format_set_num_format(f, "#,##0.00");
        if (art == XlsxCell::Kind::Count) format_set_num_format(f, "0");
        return m_zellen.emplace(key, f).first->second;
    }
    // The face of a piece of a cell; nullptr for the plain face.
    lxw_format* teil(const XlsxRun& r) {
        if (!r.bold && !r.italic && !r.underline) return nullptr;
        const auto key = std::make_tuple(r.bold, r.italic, r.underline);
        auto it = m_teile.find(key);
        if (it != m_teile.end()) return it->second;
        lxw_format* f = workbook_add_format(m_wb);
        if (r.bold) format_set_bold(f);
        if (r.italic) format_set_italic(f);
        if (r.underline) format_set_underline(f, LXW_UNDERLINE_SINGLE);
        return m_teile.emplace(key, f).first->second;
    }

private:
    lxw_workbook* m_wb;
    lxw_format* m_titel = nullptr;
    std::map<std::tuple<XlsxCell::Kind, bool, bool, bool, bool>, lxw_format*> m_zellen;
    std::map<std::tuple<bool, bool, bool>, lxw_format*> m_teile;
};

// Writes one text cell: merged over its span, in pieces where its face changes.
lxw_error textZelle(lxw_worksheet* ws, Formate& formate, const XlsxCell& c, bool titel) {
    const auto zeile = static_cast<lxw_row_t>(c.row - 1);
    const auto spalte = static_cast<lxw_col_t>(c.column - 1);
    const bool umbruch = c.text.contains(QLatin1Char('\n'));
    lxw_format* f = titel ? formate.titel() : formate.zelle(c.kind, c.bold, c.red, umbruch, c.centered);
    const QByteArray t = utf8(c.text, kZelleMax);
    const std::vector<XlsxRun> stuecke = titel ? std::vector<XlsxRun>{} : teile(c);
    const bool einGesicht = stuecke.empty() || (stuecke.size() == 1 && !formate.teil(stuecke.front()));
    if (c.span > 1) {
        // The merged range first; a text in several faces then goes into its first cell.
        const auto bis = static_cast<lxw_col_t>(std::min(c.column + c.span - 1, 16384) - 1);
        const lxw_error e = worksheet_merge_range(ws, zeile, spalte, zeile, bis, t.constData(), f);
        if (e != LXW_NO_ERROR || einGesicht) return e;
    } else if (einGesicht) {
        return worksheet_write_string(ws, zeile, spalte, t.constData(), f);
    }
    std::vector<QByteArray> texte;
    std::vector<lxw_rich_string_tuple> tupel;
    texte.reserve(stuecke.size());
    tupel.reserve(stuecke.size());
    for (const XlsxRun& r : stuecke) {
        texte.push_back(utf8(r.text, kZelleMax));
        tupel.push_back({formate.teil(r), texte.back().data()});
    }
    std::vector<lxw_rich_string_tuple*> liste;
    for (lxw_rich_string_tuple& x : tupel) liste.push_back(&x);
    liste.push_back(nullptr);
    return worksheet_write_rich_string(ws, zeile, spalte, liste.data(),
                                       formate.zelle(XlsxCell::Kind::Text, false, c.red, umbruch, c.centered));
}

}  // namespace

bool writeXlsx(const QString& path, const XlsxSheet& sheet, QString* error, QString* detail, XlsxAccess access) {
    auto fehler = [error, detail](const QString& text, const QString& grund) {
        if (error) *error = text;
        if (detail) *detail = grund;
        return false;
    };
    const QString ordner = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    const QString nichtGespeichert = QStringLiteral(
                                         "Die Arbeitsmappe konnte im Ordner %1 nicht gespeichert werden. Bitte prüfen "
                                         "Sie, ob der Ordner besteht, ob Sie darin schreiben dürfen und ob der "
                                         "Datenträger Platz hat.")
                                         .arg(ordner);
    // Write beside the target and move it in place only when complete.
    const QString temp = path + QStringLiteral(".tmp");
    QFile::remove(temp);
    if (access == XlsxAccess::OwnerOnly) {
        // Made anew for the user alone, never through a link; the library writes into it and keeps its mode.
        const int fd = ::open(QFile::encodeName(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              S_IRUSR | S_IWUSR);
        if (fd < 0)
            return fehler(nichtGespeichert,
                          QStringLiteral("open: %1 (%2)").arg(QString::fromLocal8Bit(std::strerror(errno)), temp));
        ::close(fd);
    }
    const ZahlenImCFormat cFormat;
    lxw_workbook* wb = workbook_new(QFile::encodeName(temp).constData());
    if (!wb) {
        QFile::remove(temp);
        return fehler(QStringLiteral("Die Arbeitsmappe konnte nicht angelegt werden."),
                      QStringLiteral("workbook_new: %1").arg(temp));
    }
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    Formate formate(wb);

    // The first failing step's code; the sheet stops there.
    lxw_error inhalt = ws ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
    auto gut = [&inhalt](lxw_error e) {
        if (e != LXW_NO_ERROR && inhalt == LXW_NO_ERROR) inhalt = e;
        return e == LXW_NO_ERROR;
    };
    std::map<int, qsizetype> breite;
    bool ok = ws != nullptr;
    for (const XlsxCell& c : sheet.cells) {
        if (!ok) break;
        if (c.row < 1 || c.column < 1 || c.row > 1048576 || c.column > 16384) continue;
        const bool titel = c.row <= sheet.boldCenteredRows;
        if (c.kind == XlsxCell::Kind::Text) {
            ok = gut(textZelle(ws, formate, c, titel));
        } else {
            ok = gut(worksheet_write_number(ws, static_cast<lxw_row_t>(c.row - 1), static_cast<lxw_col_t>(c.column - 1),
                                            c.number,
                                            titel ? formate.titel()
                                                  : formate.zelle(c.kind, c.bold, c.red, false, c.centered)));
        }
        if (c.column <= sheet.autofitColumns && c.span <= 1) {
            qsizetype laengste = 0;
            for (const QString& z : c.text.split(QLatin1Char('\n'))) laengste = std::max(laengste, z.size());
            breite[c.column] = std::max(breite[c.column], laengste);
        }
    }
    for (int r = 1; ok && r <= sheet.boldCenteredRows; ++r)
        ok = gut(worksheet_set_row(ws, static_cast<lxw_row_t>(r - 1), LXW_DEF_ROW_HEIGHT, formate.titel()));
    for (const auto& [spalte, zeichen] : breite) {
        if (!ok) break;
        // About one character width per character, with a little room; never narrower than the default.
        const double w = std::clamp(static_cast<double>(zeichen) * 1.1 + 2.0, LXW_DEF_COL_WIDTH, 120.0);
        ok = gut(worksheet_set_column(ws, static_cast<lxw_col_t>(spalte - 1), static_cast<lxw_col_t>(spalte - 1), w,
                                      nullptr));
    }
    if (ok) {
        worksheet_set_margins(ws, -1, -1, sheet.topMarginInch, -1);
        lxw_header_footer_options kopfOpt{};
        kopfOpt.margin = sheet.headerMarginInch > 0 ? sheet.headerMarginInch : 0.3;
        if (!sheet.header.isEmpty())
            ok = gut(worksheet_set_header_opt(ws, kopfText(sheet.header).constData(), &kopfOpt));
        if (ok && !sheet.footer.isEmpty()) ok = gut(worksheet_set_footer(ws, kopfText(sheet.footer).constData()));
    }
    const lxw_error e = workbook_close(wb);
    if (!ok) {
        QFile::remove(temp);
        return fehler(QStringLiteral("Die Tabelle konnte nicht in die Arbeitsmappe übernommen werden."),
                      QStringLiteral("libxlsxwriter: %1 (%2)").arg(QString::fromUtf8(lxw_strerror(inhalt)), temp));
    }
    if (e != LXW_NO_ERROR) {
        QFile::remove(temp);
        return fehler(nichtGespeichert,
                      QStringLiteral("libxlsxwriter: %1 (%2)").arg(QString::fromUtf8(lxw_strerror(e)), temp));
    }
    QFile::remove(path);
    if (!QFile::rename(temp, path)) {
        QFile::remove(temp);
        return fehler(QStringLiteral("Die Arbeitsmappe konnte nicht unter %1 gespeichert werden. Vielleicht ist "
                                     "dort eine Datei dieses Namens geöffnet oder schreibgeschützt.")
                          .arg(QDir::toNativeSeparators(path)),
                      QStringLiteral("rename %1 -> %2").arg(temp, path));
    }
    return true;
}

}  // namespace plat
