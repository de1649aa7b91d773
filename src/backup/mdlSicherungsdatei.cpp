/*
 * Turns tables of rows into the lines of a text backup and parses such lines back into tables,
 * rows and a first fault. Zeilen_Bilden first checks every value with Kodierung_Noetig. If any
 * value needs it, or if the plain lines' Windows-1252 bytes would be read back as UTF-8, it builds
 * all lines again with the encoding line first and every value passed through Wert_Kodieren.
 * Zeilen_Lesen decodes a file's bytes and splits them into lines. Zerlegen then classifies each
 * line with Zeilenart_Bestimmen, joins rows that span several lines, checks order and counts, and
 * decodes values only when the first line is the encoding line. The writer's escaping and the
 * reader's classification share the same tag constants and the same line-splitting rule.
 */
#include "backup/mdlSicherungsdatei.h"

#include "platform/textfile.h"

#include <QFile>
#include <QSet>

#include <algorithm>

namespace mdlSicherungsdatei {

namespace {

// Zeilenart_Bestimmen looks only at these opening tags and the "</dat>" suffix, so the writer must
// escape exactly what would match them.
const QString kTbl = QStringLiteral("<tbl>");
const QString kTblEnde = QStringLiteral("</tbl>");
const QString kCol = QStringLiteral("<col>");
const QString kColEnde = QStringLiteral("</col>");
const QString kDat = QStringLiteral("<dat>");
const QString kDatEnde = QStringLiteral("</dat>");
const QString kEnd = QStringLiteral("<end>");
const QChar kTrenner = QLatin1Char('|');
const QString kZeilenende = QStringLiteral("\r\n");

// Splits at CR LF or a lone CR, as the file is read back; a lone LF stays in its line.
QStringList anZeilenumbruechen(const QString& text, bool* einzelnesCR = nullptr) {
    // Example: "a\r\nb\rc\nd" gives "a", "b" and "c\nd", and sets einzelnesCR. A trailing CR LF
    // leaves an empty last entry, which Zeilen_Lesen drops.
    QStringList teile;
    QString aktuell;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            if (i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            else if (einzelnesCR)
                *einzelnesCR = true;
            teile.append(aktuell);
            aktuell.clear();
        } else {
            aktuell.append(c);
        }
    }
    // The last piece is always appended, so n breaks give n+1 entries and an empty text gives one
    // empty entry.
    teile.append(aktuell);
    return teile;
}

// Only the opening tags count here; a line starting with "</dat>" or "<end>" does not.
bool beginntMitMarke(const QString& zeile) {
    return zeile.startsWith(kTbl) || zeile.startsWith(kCol) || zeile.startsWith(kDat);
}

// Surrogate halves never count as in the set, so every character beyond the Basic Multilingual
// Plane is written as a reference; a negative result from plat::cp1252Byte means the character has
// no byte.
bool imZeichensatz(QChar c) { return !c.isSurrogate() && plat::cp1252Byte(c.unicode()) >= 0; }

// Example: '|' (124) gives "&#124;" and '<' gives "&#60;".
QString zeichenreferenz(char32_t c) { return QStringLiteral("&#%1;").arg(static_cast<uint>(c)); }

// True when Windows-1252 bytes of the lines would read as UTF-8 with a character beyond ASCII
// (plat::decodeText would take them for UTF-8 and read something else).
bool liestSichAlsUtf8(const QStringList& zeilen) {
    // Builds the bytes as the file would hold them, with CR LF after each line.
    QByteArray bytes;
    for (const QString& z : zeilen) bytes += plat::toCp1252(z) + "\r\n";
    // ASCII bytes read the same either way, so only a byte of 0x80 or more can make the two
    // decodings differ.
    bool hoch = false;
    for (const char b : bytes)
        if (static_cast<unsigned char>(b) >= 0x80) {
            hoch = true;
            break;
        }
    return hoch && plat::decodeText(bytes) != plat::fromCp1252(bytes);
}

}  // namespace

QString Dateiname(const QDateTime& zeitpunkt) {
    return QStringLiteral("Backup-TZR-") + zeitpunkt.toString(QStringLiteral("yyyyMMdd-HHmmss")) +
           QStringLiteral(".txt");
}

QString Tabellenzeile(const QString& tabelle) { return kTbl + tabelle + kTblEnde; }

QString Spaltenzeile(const QStringList& spalten) { return kCol + spalten.join(kTrenner) + kColEnde; }

QString Datenzeile(const QStringList& werte) { return kDat + werte.join(kTrenner) + kDatEnde; }

const QString& Kodierungszeile() {
    static const QString zeile = QStringLiteral("<enc>&#Nummer; steht für das Zeichen mit dieser Nummer</enc>");
    return zeile;
}

const QString& Endmarke() {
    static const QString zeile = kEnd + QStringLiteral("Ende der Datensicherung</end>");
    return zeile;
}

// The cheap checks come first: a "|" or a character outside Windows-1252 needs encoding outright,
// and without any CR no line of the value can read as a tag.
bool Kodierung_Noetig(const QString& wert) {
    if (wert.contains(kTrenner)) return true;
    for (qsizetype i = 0; i < wert.size(); ++i)
        if (!imZeichensatz(wert.at(i))) return true;
    if (!wert.contains(QLatin1Char('\r'))) return false;
    bool einzelnesCR = false;
    // A lone CR would be read as a line end and come back as CR LF.
    const QStringList zeilen = anZeilenumbruechen(wert, &einzelnesCR);
    if (einzelnesCR) return true;
    // Example: "x\r\n<dat>y" gives "x" and "<dat>y", and the second line would start a file line
    // with a tag. The first line is exempt because "<dat>" or "|" precedes it in the file.
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        if (i > 0 && beginntMitMarke(zeilen.at(i))) return true;
        if (i + 1 < zeilen.size() && zeilen.at(i).endsWith(kDatEnde)) return true;
    }
    return false;
}

QString Wert_Kodieren(const QString& wert) {
    // Character by character: "&#", "|", a lone CR and what Windows-1252 cannot hold.
    QString t;
    t.reserve(wert.size());
    const qsizetype n = wert.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = wert.at(i);
        // Only an "&" directly before "#" becomes "&#38;", so the reader cannot take it for the
        // start of a reference; a lone "&" stays.
        if (c == QLatin1Char('&') && i + 1 < n && wert.at(i + 1) == QLatin1Char('#')) {
            t += zeichenreferenz(c.unicode());
        } else if (c == kTrenner) {
            t += zeichenreferenz(c.unicode());
        } else if (c == QLatin1Char('\r') && !(i + 1 < n && wert.at(i + 1) == QLatin1Char('\n'))) {
            t += zeichenreferenz(c.unicode());
        } else if (c.isHighSurrogate() && i + 1 < n && wert.at(i + 1).isLowSurrogate()) {
            t += zeichenreferenz(QChar::surrogateToUcs4(c, wert.at(i + 1)));
            ++i;
        } else if (!imZeichensatz(c)) {
            t += zeichenreferenz(c.unicode());
        } else {
            t += c;
        }
    }
    // Line by line: the "<" of a line that would read as a tag. Only CR LF is left as a line break.
    if (!t.contains(QLatin1Char('\r'))) return t;
    // After the first pass every remaining CR is followed by LF, so splitting at CR LF gives
    // exactly the file lines the value will span.
    QStringList zeilen = t.split(kZeilenende);
    const QString lt = zeichenreferenz(U'<');
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        QString& z = zeilen[i];
        // Turning the leading "<" into "&#60;" stops the line from starting with a tag. The second
        // replace hits the "<" of a trailing "</dat>". Neither adds a CR, so the line count is
        // unchanged.
        if (i > 0 && beginntMitMarke(z)) z.replace(0, 1, lt);
        if (i + 1 < zeilen.size() && z.endsWith(kDatEnde)) z.replace(z.size() - kDatEnde.size(), 1, lt);
    }
    return zeilen.join(kZeilenende);
}

QString Wert_Dekodieren(const QString& text) {
    // Without "&#" there is no reference, so the text is returned unchanged.
    if (!text.contains(QLatin1String("&#"))) return text;
    QString t;
    t.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < n && text.at(i + 1) == QLatin1Char('#')) {
            qsizetype j = i + 2;
            char32_t code = 0;
            // At most seven ASCII digits are read, enough for 1114111, the largest code point;
            // digits of other scripts end the number.
            while (j < n && j - i - 2 < 7 && text.at(j).isDigit() && text.at(j).unicode() < 0x80) {
                code = code * 10 + static_cast<char32_t>(text.at(j).unicode() - '0');
                ++j;
            }
            const bool ziffern = j > i + 2;
            // Example: "&#124;" gives "|" and moves past ";". "&#12a", "&#55296;" (a surrogate)
            // and "&#99999999;" (eight digits, so no ";" after seven) stay as text.
            if (ziffern && j < n && text.at(j) == QLatin1Char(';') && code <= 0x10FFFF &&
                !(code >= 0xD800 && code <= 0xDFFF)) {
                t += QString::fromUcs4(&code, 1);
                i = j + 1;
                continue;
            }
        }
        // A failed reference copies only the "&", and scanning resumes at the next character.
        t += text.at(i);
        ++i;
    }
    return t;
}

QStringList Zeilen_Bilden(const std::vector<Tabellenblock>& tabellen) {
    // The reader decodes either every value or none, so one value anywhere that needs encoding
    // makes the whole file encoded.
    const bool kodiert = std::any_of(tabellen.begin(), tabellen.end(), [](const Tabellenblock& t) {
        return std::any_of(t.datensaetze.begin(), t.datensaetze.end(), [](const Datensatz& d) {
            return std::any_of(d.werte.begin(), d.werte.end(), Kodierung_Noetig);
        });
    });

    // mitKodierung decides both the first line and whether each value passes through
    // Wert_Kodieren.
    auto bilden = [&tabellen](bool mitKodierung) {
        QStringList zeilen;
        if (mitKodierung) zeilen << Kodierungszeile();
        for (const Tabellenblock& t : tabellen) {
            zeilen << Tabellenzeile(t.name) << Spaltenzeile(t.spalten);
            for (const Datensatz& d : t.datensaetze) {
                if (!mitKodierung) {
                    zeilen << Datenzeile(d.werte);
                    continue;
                }
                QStringList werte;
                werte.reserve(d.werte.size());
                for (const QString& w : d.werte) werte << Wert_Kodieren(w);
                zeilen << Datenzeile(werte);
            }
        }
        zeilen << Endmarke();
        return zeilen;
    };
    if (kodiert) return bilden(true);
    QStringList zeilen = bilden(false);
    // The plain lines are built only to test their bytes; when they would read as UTF-8, they are
    // dropped and everything is built again encoded.
    return liestSichAlsUtf8(zeilen) ? bilden(true) : zeilen;
}

bool Schreiben(const QString& pfad, const QStringList& zeilen) { return plat::writeLines(pfad, zeilen); }

// Example: "</dat>" alone is DatenEnde, "<dat></dat>" is a whole row with one empty value, and an
// empty line is DatenFortsetzung.
Zeilenart Zeilenart_Bestimmen(const QString& zeile) {
    if (zeile.startsWith(kTbl)) return Zeilenart::Tabelle;
    if (zeile.startsWith(kCol)) return Zeilenart::Spalten;
    const bool anfang = zeile.startsWith(kDat);
    const bool ende = zeile.endsWith(kDatEnde);
    if (anfang && ende) return Zeilenart::Daten;
    if (anfang) return Zeilenart::DatenAnfang;
    if (!ende) return Zeilenart::DatenFortsetzung;
    return Zeilenart::DatenEnde;
}

std::optional<QStringList> Zeilen_Lesen(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = datei.readAll();
    // A read error after opening also gives nullopt rather than a partial list.
    if (datei.error() != QFileDevice::NoError) return std::nullopt;
    const QString text = plat::decodeText(bytes);
    // Every line the program writes ends with CR LF, so a file without any CR whose lines end with LF
    // had its line ends changed by another program or a copy: its LFs end its lines.
    QStringList zeilen = !text.contains(QLatin1Char('\r')) && text.contains(QLatin1Char('\n'))
                             ? text.split(QLatin1Char('\n'))
                             : anZeilenumbruechen(text);
    // The line end after the last line opens no further line.
    if (!zeilen.isEmpty() && zeilen.constLast().isEmpty()) zeilen.removeLast();
    return zeilen;
}

// Walks the lines once, with at most one multi-line row open at a time, and returns at the first
// fault with what was read up to it.
Inhalt Zerlegen(const QStringList& zeilen) {
    Inhalt inhalt;
    QSet<QString> namen;  // tables seen, case-blind
    QString satz;         // the text of a row that spans several lines
    int satzBeginn = 0;   // its first line, 0 while no such row is open
    int endmarke = 0;     // the line of the end mark, 0 before it
    // The encoding line counts only as the very first line. The loop skips it, but nr still counts
    // it, so line numbers match the file.
    const bool kodiert = !zeilen.isEmpty() && zeilen.constFirst() == Kodierungszeile();

    // Fills the fault fields and returns a copy of inhalt, so each early return names the table
    // opened last.
    auto fehler = [&](int zeile, const QString& text) {
        inhalt.fehler = text;
        inhalt.fehlerZeile = zeile;
        if (!inhalt.tabellen.empty()) inhalt.fehlerTabelle = inhalt.tabellen.back().name;
        return inhalt;
    };
    // Adds one row to the current table; empty text when it fits the column line.
    auto satzAblegen = [&](int zeile, const QString& text) -> QString {
        // satzErlaubt runs before a row is opened, so a table with a column line exists here.
        Tabellenblock& t = inhalt.tabellen.back();
        // Example: with columns "a|b", "1|2" gives two values and "1|2|3" is refused with both
        // counts. Splitting comes before decoding, so an encoded "&#124;" stays inside its value.
        QStringList werte = text.split(kTrenner);
        if (werte.size() != t.spalten.size())
            return QStringLiteral(
                       "Der Datensatz hat %1 Werte, die Spaltenzeile der Tabelle nennt aber %2 Spalten "
                       "(ein Wert mit dem Zeichen \"|\" oder ein beschädigter Datensatz).")
                .arg(werte.size())
                .arg(t.spalten.size());
        if (kodiert)
            for (QString& w : werte) w = Wert_Dekodieren(w);
        t.datensaetze.push_back(Datensatz{zeile, std::move(werte)});
        return {};
    };
    auto satzErlaubt = [&]() -> QString {
        if (inhalt.tabellen.empty()) return QStringLiteral("Vor diesem Datensatz steht keine Tabellenzeile.");
        if (inhalt.tabellen.back().spaltenZeile == 0)
            return QStringLiteral("Vor diesem Datensatz steht keine Spaltenzeile.");
        return {};
    };

    for (qsizetype i = kodiert ? 1 : 0; i < zeilen.size(); ++i) {
        const QString& zeile = zeilen.at(i);
        const int nr = static_cast<int>(i) + 1;
        const Zeilenart art = Zeilenart_Bestimmen(zeile);
        const bool satzOffen = satzBeginn > 0;
        // Only empty lines may follow the end mark; a second mark is reported here too.
        if (endmarke > 0 && !zeile.isEmpty())
            return fehler(nr, QStringLiteral("Die Datei geht nach ihrer Endmarke in Zeile %1 weiter.").arg(endmarke));
        // An open row must be continued or ended, and a fault is reported at the line where the
        // row began.
        if (satzOffen && art != Zeilenart::DatenFortsetzung && art != Zeilenart::DatenEnde)
            return fehler(satzBeginn, QStringLiteral("Der Datensatz, der in dieser Zeile beginnt, endet nicht mit "
                                                     "\"</dat>\"."));
        switch (art) {
        case Zeilenart::Tabelle: {
            // "<tbl></tbl>" has no name and is refused. fehlerTabelle is cleared afterwards
            // because fehler filled it with the previous table.
            if (!zeile.endsWith(kTblEnde) || zeile.size() <= kTbl.size() + kTblEnde.size()) {
                fehler(nr, QStringLiteral("Die Tabellenzeile ist unvollständig."));
                inhalt.fehlerTabelle.clear();  // the line names no table that could be trusted
                return inhalt;
            }
            const QString name = zeile.mid(kTbl.size(), zeile.size() - kTbl.size() - kTblEnde.size());
            // Names compare lower-cased, so "Kunden" and "KUNDEN" clash. The duplicate is pushed
            // first so that fehlerTabelle names it.
            if (namen.contains(name.toLower())) {
                inhalt.tabellen.push_back(Tabellenblock{name, nr, 0, {}, {}});
                return fehler(nr, QStringLiteral("Die Tabelle steht ein zweites Mal in der Datei."));
            }
            namen.insert(name.toLower());
            inhalt.tabellen.push_back(Tabellenblock{name, nr, 0, {}, {}});
            break;
        }
        case Zeilenart::Spalten: {
            if (inhalt.tabellen.empty())
                return fehler(nr, QStringLiteral("Vor der Spaltenzeile steht keine Tabellenzeile."));
            Tabellenblock& t = inhalt.tabellen.back();
            if (t.spaltenZeile != 0) return fehler(nr, QStringLiteral("Die Tabelle hat eine zweite Spaltenzeile."));
            // "<col></col>" passes the length check but yields one empty name and is refused
            // below.
            if (!zeile.endsWith(kColEnde) || zeile.size() < kCol.size() + kColEnde.size())
                return fehler(nr, QStringLiteral("Die Spaltenzeile ist unvollständig."));
            const QStringList spalten =
                zeile.mid(kCol.size(), zeile.size() - kCol.size() - kColEnde.size()).split(kTrenner);
            for (const QString& s : spalten)
                if (s.isEmpty())
                    return fehler(nr, QStringLiteral("Die Spaltenzeile enthält einen leeren Spaltennamen."));
            t.spalten = spalten;
            t.spaltenZeile = nr;
            break;
        }
        case Zeilenart::Daten: {
            if (QString f = satzErlaubt(); !f.isEmpty()) return fehler(nr, f);
            if (QString f = satzAblegen(nr, zeile.mid(kDat.size(), zeile.size() - kDat.size() - kDatEnde.size()));
                !f.isEmpty())
                return fehler(nr, f);
            break;
        }
        case Zeilenart::DatenAnfang:
            if (QString f = satzErlaubt(); !f.isEmpty()) return fehler(nr, f);
            // Each line's text is followed by CR LF, so a row's breaks come back as CR LF whatever
            // ended them in the file.
            satz = zeile.mid(kDat.size()) + kZeilenende;
            satzBeginn = nr;
            break;
        case Zeilenart::DatenFortsetzung:
            // Inside an open row, every line is text of the value, even an empty one or one that
            // reads as the end mark.
            if (satzOffen) {
                satz += zeile + kZeilenende;
            } else if (zeile == Endmarke()) {
                endmarke = nr;
            } else if (zeile.startsWith(kEnd)) {
                return fehler(nr, QStringLiteral("Die Endmarke ist unvollständig."));
            } else if (!zeile.isEmpty()) {
                return fehler(nr, QStringLiteral("Die Zeile gehört zu keinem Datensatz."));
            }
            break;
        case Zeilenart::DatenEnde:
            if (!satzOffen) return fehler(nr, QStringLiteral("Die Zeile gehört zu keinem Datensatz."));
            // The last line without "</dat>" completes the text; a count fault is reported at the
            // row's first line.
            satz += zeile.left(zeile.size() - kDatEnde.size());
            if (QString f = satzAblegen(satzBeginn, satz); !f.isEmpty()) return fehler(satzBeginn, f);
            satz.clear();
            satzBeginn = 0;
            break;
        }
    }
    // A row still open after the last line means the file was cut inside it.
    if (satzBeginn > 0)
        return fehler(satzBeginn, QStringLiteral("Die Datei endet mitten in dem Datensatz, der in dieser Zeile "
                                                 "beginnt; sie ist unvollständig."));
    inhalt.endmarke = endmarke > 0;
    return inhalt;
}

}  // namespace mdlSicherungsdatei
