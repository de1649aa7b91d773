#include "platform/rtf.h"

#include "platform/textfile.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <cstdint>
#include <optional>
#include <vector>

namespace plat {

namespace {

// The content of a rich text as far as the program keeps it: paragraphs of runs with bold, italic,
// underline, a font size, a text colour and a highlight colour, and the paragraph's alignment.
struct CharFmt {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 0;             // 0: not given
    std::optional<QRgb> color;      // none: the box's own text colour (\cf0)
    std::optional<QRgb> highlight;  // none: no highlight (\highlight0)
    bool operator==(const CharFmt&) const = default;
};

struct Run {
    QString text;
    CharFmt fmt;
};

enum class Align { Left, Center, Right, Justify };

struct Para {
    std::vector<Run> runs;
    Align align = Align::Left;
};

using Content = std::vector<Para>;

constexpr QChar kLineBreak(0x2028);  // a line break inside a paragraph (\line)

bool isRtf(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace()) ++i;
    return QStringView(text).mid(i).startsWith(QLatin1String("{\\rtf"));
}

bool isAsciiLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

int hexValue(QChar c) {
    if (isAsciiDigit(c)) return c.unicode() - '0';
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f')) return c.unicode() - 'a' + 10;
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F')) return c.unicode() - 'A' + 10;
    return -1;
}

// Groups whose content is no visible text.
bool isSkippedDestination(const QString& word) {
    static const QStringList kWords = {
        QStringLiteral("fonttbl"),
        QStringLiteral("stylesheet"),
        QStringLiteral("info"),
        QStringLiteral("pict"),
        QStringLiteral("object"),
        QStringLiteral("header"),
        QStringLiteral("headerl"),
        QStringLiteral("headerr"),
        QStringLiteral("headerf"),
        QStringLiteral("footer"),
        QStringLiteral("footerl"),
        QStringLiteral("footerr"),
        QStringLiteral("footerf"),
        QStringLiteral("footnote"),
        QStringLiteral("listtable"),
        QStringLiteral("listoverridetable"),
        QStringLiteral("rsidtbl"),
        QStringLiteral("generator"),
        QStringLiteral("filetbl"),
        QStringLiteral("revtbl"),
        QStringLiteral("pntext"),
        QStringLiteral("pn"),
        QStringLiteral("xmlnstbl"),
        QStringLiteral("themedata"),
        QStringLiteral("colorschememapping"),
        QStringLiteral("latentstyles"),
        QStringLiteral("datastore"),
        QStringLiteral("fldinst"),
        QStringLiteral("nonshppict"),
    };
    return kWords.contains(word);
}

// The words of a colour table's entries: the colour itself, and the theme colours, tints and shades some
// writers give it.
bool isColorTableWord(const QString& word) {
    static const QStringList kWords = {
        QStringLiteral("red"),
        QStringLiteral("green"),
        QStringLiteral("blue"),
        QStringLiteral("ctint"),
        QStringLiteral("cshade"),
        QStringLiteral("cmaindarkone"),
        QStringLiteral("cmainlightone"),
        QStringLiteral("cmaindarktwo"),
        QStringLiteral("cmainlighttwo"),
        QStringLiteral("caccentone"),
        QStringLiteral("caccenttwo"),
        QStringLiteral("caccentthree"),
        QStringLiteral("caccentfour"),
        QStringLiteral("caccentfive"),
        QStringLiteral("caccentsix"),
        QStringLiteral("chyperlink"),
        QStringLiteral("cfollowedhyperlink"),
        QStringLiteral("cbackgroundone"),
        QStringLiteral("cbackgroundtwo"),
        QStringLiteral("ctextone"),
        QStringLiteral("ctexttwo"),
    };
    return kWords.contains(word);
}

// Words with which a text's body begins (the box writes \viewkind4\uc1\pard after its tables); none of them
// stands in a font table.
bool isBodyWord(const QString& word) {
    static const QStringList kWords = {QStringLiteral("viewkind"), QStringLiteral("uc"),    QStringLiteral("pard"),
                                       QStringLiteral("plain"),    QStringLiteral("par"),   QStringLiteral("fs"),
                                       QStringLiteral("sectd"),    QStringLiteral("ltrpar")};
    return kWords.contains(word);
}

// Reads a text into its content. A text whose groups all close is read as written. A text whose groups do not
// all close (a brace lost, the text cut short) is read a second time mending it (repair): a font or colour
// table whose closing brace is lost would hide the whole text behind it, so there a table ends where the
// text's body plainly begins: a colour table at the first thing that is no colour entry, a font table at the
// first word of the body outside its font entries.
class Reader {
public:
    Reader(const QString& rtf, bool repair) : m_s(rtf), m_repair(repair) {}

    // The document's group closed with its own brace in the last reading.
    bool closed() const { return m_closed; }

    Content read() {
        m_closed = false;
        m_content.assign(1, Para{});
        m_stack.clear();
        m_stack.push_back(State{});
        const qsizetype n = m_s.size();
        qsizetype i = m_s.indexOf(QLatin1Char('{'));  // blanks in front of the document are no text
        if (i < 0) i = n;
        while (i < n) {
            const QChar c = m_s.at(i);
            if (c == QLatin1Char('{')) {
                m_pendingSkip = 0;
                m_stack.push_back(m_stack.back());
                m_stack.back().tableOwn = false;
                ++i;
            } else if (c == QLatin1Char('}')) {
                m_pendingSkip = 0;
                ++i;
                if (m_stack.size() <= 1) break;
                m_stack.pop_back();
                if (m_stack.size() == 1) {  // end of the document's group
                    m_closed = true;
                    break;
                }
            } else if (c == QLatin1Char('\\')) {
                if (m_repair && tableEndsAt(i + 1) && tableEnd()) continue;  // the word is the body's
                i = controlAt(i + 1);
            } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0)) {
                ++i;
            } else if (state().colorTable) {
                if (c == QLatin1Char(';')) {
                    colorEntryEnd();
                } else if (m_repair && !c.isSpace() && tableEnd()) {
                    continue;  // the character is the body's text
                }
                ++i;
            } else {
                emitChar(c);
                ++i;
            }
        }
        // The box ends its last paragraph with \par as well; that opens no empty paragraph.
        if (m_content.size() > 1 && m_content.back().runs.empty()) m_content.pop_back();
        return m_content;
    }

private:
    struct State {
        CharFmt fmt;
        Align align = Align::Left;
        int uc = 1;
        bool skip = false;
        bool colorTable = false;  // inside {\colortbl ...}: entries, no text
        bool fontTable = false;   // inside {\fonttbl ...}
        bool tableOwn = false;    // the group that began the table, not one of its entries
    };

    // Repair: the control word or symbol at position i (behind its backslash) ends the table it stands in.
    bool tableEndsAt(qsizetype i) const {
        const State& st = m_stack.back();
        if (!st.colorTable && !(st.fontTable && st.tableOwn)) return false;
        qsizetype j = i;
        while (j < m_s.size() && isAsciiLetter(m_s.at(j))) ++j;
        const QString word = m_s.mid(i, j - i);
        if (st.colorTable) return !isColorTableWord(word);  // a symbol or any other word
        return isBodyWord(word);
    }

    // Repair: the table ends here, with an entry begun in it; the text goes on in the group around it. False
    // when there is no group of the table to end (a table word outside any group of its own).
    bool tableEnd() {
        if (state().colorTable && m_entryGiven) colorEntryEnd();
        bool ended = false;
        while (m_stack.size() > 2 && (m_stack.back().colorTable || m_stack.back().fontTable)) {
            m_stack.pop_back();
            ended = true;
        }
        return ended;
    }

    // An entry of the colour table ends with ';'; one without \red, \green or \blue is the automatic
    // colour (the first entry as the boxes write it).
    void colorEntryEnd() {
        m_colors.push_back(m_entryGiven ? std::optional<QRgb>(qRgb(m_red, m_green, m_blue)) : std::nullopt);
        m_red = m_green = m_blue = 0;
        m_entryGiven = false;
    }

    // Entry n of the colour table; none for 0, for an automatic entry and for a number the table lacks.
    std::optional<QRgb> color(bool hasParam, long long n) const {
        if (!hasParam || n <= 0 || n >= static_cast<long long>(m_colors.size())) return std::nullopt;
        return m_colors[static_cast<size_t>(n)];
    }

    State& state() { return m_stack.back(); }

    // Reads the control word or symbol after a backslash at position i; returns the position behind it.
    qsizetype controlAt(qsizetype i) {
        const qsizetype n = m_s.size();
        if (i >= n) return i;
        const QChar c = m_s.at(i);
        if (!isAsciiLetter(c)) {
            if (c == QLatin1Char('\'')) {
                const int hi = i + 1 < n ? hexValue(m_s.at(i + 1)) : -1;
                const int lo = i + 2 < n ? hexValue(m_s.at(i + 2)) : -1;
                if (hi < 0 || lo < 0) {
                    emitChar(QLatin1Char('\''));
                    return i + 1;
                }
                emitChar(cp1252Char(static_cast<unsigned char>(hi * 16 + lo)));
                return i + 3;
            }
            if (m_pendingSkip > 0) {
                --m_pendingSkip;
                return i + 1;
            }
            switch (c.unicode()) {
            case '*': state().skip = true; break;
            case '~': emitChar(QChar(0x00A0)); break;
            case '_': emitChar(QLatin1Char('-')); break;
            case '-':
            case '|':
            case ':': break;
            case '\r':
            case '\n': paragraph(); break;
            default:
                // \\, \{, \} and the stored form in which a character stands right behind the
                // backslash (\ä where the box wrote \'e4): the character itself.
                emitChar(c);
                break;
            }
            return i + 1;
        }
        qsizetype j = i;
        while (j < n && isAsciiLetter(m_s.at(j))) ++j;
        const QString word = m_s.mid(i, j - i);
        bool hasParam = false;
        long long param = 0;
        bool negative = false;
        if (j < n && m_s.at(j) == QLatin1Char('-') && j + 1 < n && isAsciiDigit(m_s.at(j + 1))) {
            negative = true;
            ++j;
        }
        while (j < n && isAsciiDigit(m_s.at(j))) {
            hasParam = true;
            if (param < 100000000) param = param * 10 + (m_s.at(j).unicode() - '0');
            ++j;
        }
        if (negative) param = -param;
        if (j < n && m_s.at(j) == QLatin1Char(' ')) ++j;
        if (word == QLatin1String("bin") && hasParam && param > 0) return qMin(n, j + qsizetype(param));
        if (m_pendingSkip > 0) {
            --m_pendingSkip;
            return j;
        }
        word_(word, hasParam, param);
        return j;
    }

    void word_(const QString& w, bool hasParam, long long param) {
        State& st = state();
        const bool on = !hasParam || param != 0;
        if (isSkippedDestination(w)) {
            st.skip = true;
            if (w == QLatin1String("fonttbl")) st.fontTable = st.tableOwn = true;
        } else if (w == QLatin1String("colortbl")) {
            st.skip = true;
            st.colorTable = st.tableOwn = true;
            m_colors.clear();
            m_red = m_green = m_blue = 0;
            m_entryGiven = false;
        } else if (st.colorTable) {
            const int v = hasParam ? int(qBound(0LL, param, 255LL)) : 0;
            if (w == QLatin1String("red")) m_red = v;
            if (w == QLatin1String("green")) m_green = v;
            if (w == QLatin1String("blue")) m_blue = v;
            m_entryGiven =
                m_entryGiven || w == QLatin1String("red") || w == QLatin1String("green") || w == QLatin1String("blue");
        } else if (w == QLatin1String("par") || w == QLatin1String("sect") || w == QLatin1String("page")) {
            paragraph();
        } else if (w == QLatin1String("line")) {
            emitChar(kLineBreak);
        } else if (w == QLatin1String("tab")) {
            emitChar(QLatin1Char('\t'));
        } else if (w == QLatin1String("u") && hasParam) {
            long long v = param;
            if (v < 0) v += 65536;
            if (v >= 0 && v <= 0xFFFF) emitChar(QChar(char16_t(v)));
            m_pendingSkip = st.uc;
        } else if (w == QLatin1String("uc") && hasParam) {
            st.uc = int(qMax(0LL, param));
        } else if (w == QLatin1String("b")) {
            st.fmt.bold = on;
        } else if (w == QLatin1String("i")) {
            st.fmt.italic = on;
        } else if (w == QLatin1String("ulnone")) {
            st.fmt.underline = false;
        } else if (w.startsWith(QLatin1String("ul")) && w != QLatin1String("ulc")) {
            st.fmt.underline = on;  // \ul and its kinds (\uld, \uldb, \ulw, ...)
        } else if (w == QLatin1String("plain")) {
            st.fmt = CharFmt{};
        } else if (w == QLatin1String("fs") && hasParam && param > 0) {
            st.fmt.halfPoints = int(param);
        } else if (w == QLatin1String("cf")) {
            st.fmt.color = color(hasParam, param);
        } else if (w == QLatin1String("highlight")) {
            st.fmt.highlight = color(hasParam, param);
        } else if (w == QLatin1String("pard")) {
            st.align = Align::Left;
        } else if (w == QLatin1String("ql")) {
            st.align = Align::Left;
        } else if (w == QLatin1String("qc")) {
            st.align = Align::Center;
        } else if (w == QLatin1String("qr")) {
            st.align = Align::Right;
        } else if (w == QLatin1String("qj")) {
            st.align = Align::Justify;
        } else if (w == QLatin1String("emdash")) {
            emitChar(QChar(0x2014));
        } else if (w == QLatin1String("endash")) {
            emitChar(QChar(0x2013));
        } else if (w == QLatin1String("bullet")) {
            emitChar(QChar(0x2022));
        } else if (w == QLatin1String("lquote")) {
            emitChar(QChar(0x2018));
        } else if (w == QLatin1String("rquote")) {
            emitChar(QChar(0x2019));
        } else if (w == QLatin1String("ldblquote")) {
            emitChar(QChar(0x201C));
        } else if (w == QLatin1String("rdblquote")) {
            emitChar(QChar(0x201D));
        } else if (w == QLatin1String("emspace") || w == QLatin1String("enspace") || w == QLatin1String("qmspace")) {
            emitChar(QLatin1Char(' '));
        }
        // Every other control word (fonts, colours, languages, spacing) changes nothing we keep.
    }

    void emitChar(QChar c) {
        if (m_pendingSkip > 0) {
            --m_pendingSkip;
            return;
        }
        const State& st = state();
        if (st.skip) return;
        Para& p = m_content.back();
        p.align = st.align;
        if (p.runs.empty() || !(p.runs.back().fmt == st.fmt)) p.runs.push_back(Run{QString(), st.fmt});
        p.runs.back().text.append(c);
    }

    void paragraph() {
        const State& st = state();
        if (st.skip) return;
        m_content.back().align = st.align;
        m_content.push_back(Para{});
        m_content.back().align = st.align;
    }

    const QString& m_s;
    const bool m_repair;
    bool m_closed = false;
    Content m_content;
    std::vector<State> m_stack;
    int m_pendingSkip = 0;
    std::vector<std::optional<QRgb>> m_colors;  // the colour table; entry 0 first
    int m_red = 0, m_green = 0, m_blue = 0;     // the entry being read
    bool m_entryGiven = false;
};

Content plainContent(const QString& text) {
    Content content(1);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::ParagraphSeparator) {
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) ++i;
            content.push_back(Para{});
            continue;
        }
        if (content.back().runs.empty()) content.back().runs.push_back(Run{});
        content.back().runs.back().text.append(c);
    }
    return content;
}

Content parse(const QString& text) {
    if (!isRtf(text)) return plainContent(text);
    Reader reader(text, false);
    Content content = reader.read();
    if (reader.closed()) return content;
    return Reader(text, true).read();
}

QString escapeText(const QString& text) {
    QString out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += QLatin1Char('\\');
            out += c;
        } else if (u == '\t') {
            out += QLatin1String("\\tab ");
        } else if (c == kLineBreak || u == '\n' || u == '\r') {
            out += QLatin1String("\\line ");
        } else if (u < 0x20 || u == QChar::ObjectReplacementCharacter) {
            // control characters and embedded objects are not kept
        } else if (u < 0x80) {
            out += c;
        } else if (const int b = cp1252Byte(u); b >= 0) {
            out += QStringLiteral("\\'%1").arg(b, 2, 16, QLatin1Char('0'));
        } else {
            out += QStringLiteral("\\u%1?").arg(int(static_cast<std::int16_t>(u)));
        }
    }
    return out;
}

QString writeRtf(const Content& content, const QString& fontName, int halfPoints) {
    // The colours the text uses, in the order they first occur: entry 1 on of the colour table (entry 0 is
    // the automatic colour).
    std::vector<QRgb> colors;
    auto index = [&colors](const std::optional<QRgb>& c) {
        if (!c) return 0;
        for (size_t i = 0; i < colors.size(); ++i)
            if (colors[i] == *c) return int(i) + 1;
        colors.push_back(*c);
        return int(colors.size());
    };
    for (const Para& p : content)
        for (const Run& r : p.runs)
            if (!r.text.isEmpty()) {
                index(r.fmt.color);
                index(r.fmt.highlight);
            }
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 ") + fontName +
                  QStringLiteral(";}}\r\n");
    if (!colors.empty()) {
        out += QLatin1String("{\\colortbl ;");
        for (const QRgb c : colors)
            out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
        out += QLatin1String("}\r\n");
    }
    out += QStringLiteral("\\viewkind4\\uc1\\pard\\lang1031\\f0\\fs") + QString::number(halfPoints) + QLatin1Char(' ');
    CharFmt cur;
    cur.halfPoints = halfPoints;
    Align align = Align::Left;
    for (const Para& p : content) {
        QString words;
        if (p.align != align) {
            switch (p.align) {
            case Align::Left: words += QLatin1String("\\ql"); break;
            case Align::Center: words += QLatin1String("\\qc"); break;
            case Align::Right: words += QLatin1String("\\qr"); break;
            case Align::Justify: words += QLatin1String("\\qj"); break;
            }
            align = p.align;
        }
        for (const Run& r : p.runs) {
            if (r.text.isEmpty()) continue;
            CharFmt f = r.fmt;
            if (f.halfPoints <= 0) f.halfPoints = halfPoints;
            if (f.bold != cur.bold) words += f.bold ? QLatin1String("\\b") : QLatin1String("\\b0");
            if (f.italic != cur.italic) words += f.italic ? QLatin1String("\\i") : QLatin1String("\\i0");
            if (f.underline != cur.underline) words += f.underline ? QLatin1String("\\ul") : QLatin1String("\\ulnone");
            if (f.halfPoints != cur.halfPoints) words += QStringLiteral("\\fs%1").arg(f.halfPoints);
            if (f.color != cur.color) words += QStringLiteral("\\cf%1").arg(index(f.color));
            if (f.highlight != cur.highlight) words += QStringLiteral("\\highlight%1").arg(index(f.highlight));
            cur = f;
            if (!words.isEmpty()) {
                out += words + QLatin1Char(' ');
                words.clear();
            }
            out += escapeText(r.text);
        }
        out += words;
        out += QLatin1String("\\par\r\n");
    }
    out += QLatin1Char('}');
    return out;
}

// The colour of a format's text or background where it sets one (a brush of one colour).
std::optional<QRgb> solidColor(const QTextCharFormat& f, QTextFormat::Property brush) {
    if (!f.hasProperty(brush)) return std::nullopt;
    const QBrush b = f.brushProperty(brush);
    if (b.style() != Qt::SolidPattern) return std::nullopt;
    return b.color().rgb();
}

Content documentContent(const QTextDocument* doc) {
    Content content;
    if (!doc) return Content(1);  // as an empty document
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        Para p;
        const Qt::Alignment a = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter)
            p.align = Align::Center;
        else if (a & Qt::AlignRight)
            p.align = Align::Right;
        else if (a & Qt::AlignJustify)
            p.align = Align::Justify;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid()) continue;
            const QTextCharFormat f = frag.charFormat();
            Run r;
            r.text = frag.text();
            r.fmt.bold = f.fontWeight() > QFont::Medium;
            r.fmt.italic = f.fontItalic();
            r.fmt.underline = f.fontUnderline() || f.underlineStyle() != QTextCharFormat::NoUnderline;
            const double pt = f.fontPointSize();
            r.fmt.halfPoints = pt > 0 ? qRound(pt * 2) : 0;
            r.fmt.color = solidColor(f, QTextFormat::ForegroundBrush);
            r.fmt.highlight = solidColor(f, QTextFormat::BackgroundBrush);
            p.runs.push_back(r);
        }
        content.push_back(p);
    }
    return content;
}

}  // namespace

void rtfToDocument(const QString& rtf, QTextDocument* doc) {
    if (!doc) return;
    doc->clear();
    const Content content = parse(rtf);
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    bool first = true;
    for (const Para& p : content) {
        QTextBlockFormat bf;
        switch (p.align) {
        case Align::Left: bf.setAlignment(Qt::AlignLeft); break;
        case Align::Center: bf.setAlignment(Qt::AlignHCenter); break;
        case Align::Right: bf.setAlignment(Qt::AlignRight); break;
        case Align::Justify: bf.setAlignment(Qt::AlignJustify); break;
        }
        if (first) {
            cursor.setBlockFormat(bf);
            first = false;
        } else {
            cursor.insertBlock(bf);
        }
        for (const Run& r : p.runs) {
            QTextCharFormat cf;
            cf.setFontWeight(r.fmt.bold ? QFont::Bold : QFont::Normal);
            cf.setFontItalic(r.fmt.italic);
            cf.setFontUnderline(r.fmt.underline);
            if (r.fmt.halfPoints > 0) cf.setFontPointSize(r.fmt.halfPoints / 2.0);
            if (r.fmt.color) cf.setForeground(QColor(*r.fmt.color));
            if (r.fmt.highlight) cf.setBackground(QColor(*r.fmt.highlight));
            cursor.insertText(r.text, cf);
        }
    }
    cursor.endEditBlock();
}

QString documentToRtf(const QTextDocument* doc, const QString& fontName, int halfPoints) {
    return writeRtf(documentContent(doc), fontName, halfPoints);
}

QString rtfToPlainText(const QString& rtf) {
    const Content content = parse(rtf);
    QStringList paras;
    for (const Para& p : content) {
        QString text;
        for (const Run& r : p.runs) text += r.text;
        text.replace(kLineBreak, QLatin1Char('\n'));
        paras.append(text);
    }
    if (paras.size() == 1 && paras.first().isEmpty()) return QString();
    return paras.join(QLatin1Char('\n'));
}

QString rtfToHtml(const QString& rtf) {
    const Content content = parse(rtf);
    QString out;
    for (const Para& p : content) {
        for (const Run& r : p.runs) {
            if (r.text.isEmpty()) continue;
            QString auf, zu;
            if (r.fmt.bold) {
                auf += QLatin1String("<b>");
                zu.prepend(QLatin1String("</b>"));
            }
            if (r.fmt.italic) {
                auf += QLatin1String("<i>");
                zu.prepend(QLatin1String("</i>"));
            }
            if (r.fmt.underline) {
                auf += QLatin1String("<u>");
                zu.prepend(QLatin1String("</u>"));
            }
            out += auf;
            for (const QChar c : r.text) {
                switch (c.unicode()) {
                case '&': out += QLatin1String("&amp;"); break;
                case '<': out += QLatin1String("&lt;"); break;
                case '>': out += QLatin1String("&gt;"); break;
                case '"': out += QLatin1String("&quot;"); break;
                case '\t': out += QLatin1String("<span style=\"white-space:pre\">&#9;</span>"); break;
                case '\r':
                case '\n':
                case kLineBreak.unicode(): out += QLatin1String("<br />"); break;
                default: out += c; break;
                }
            }
            out += zu;
        }
        out += QLatin1String("<br />\r\n");
    }
    if (content.size() == 1 && out == QLatin1String("<br />\r\n")) return {};
    return out;
}

QString plainTextToRtf(const QString& text) { return writeRtf(plainContent(text), QStringLiteral("Arial"), 17); }

}  // namespace plat
