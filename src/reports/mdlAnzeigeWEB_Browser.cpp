/*
 * Builds the report file. HTML_Bericht_Zeilen collects every line in an HtmlDatei: it sets the
 * page format, reads the font rows, day headers and school identity, writes the head, then runs
 * the builder and writer registered for gListenNr. HTML_Bericht_Erstellen turns those lines into
 * Windows-1252 text ended by CR LF and writes the file. Registrations live in one map keyed by
 * report code. The other functions are the helpers that writers share: column widths and
 * alignment, cell and row markup, escaping and image tags. Zelle and Datenzeilen_Schreiben read
 * the widths that Spaltenbreiten_Berechnen stored, so it has to run first.
 */
#include "reports/mdlAnzeigeWEB_Browser.h"

#include "platform/database.h"
#include "platform/paths.h"
#include "platform/printing.h"
#include "platform/textfile.h"
#include "platform/valuetext.h"
#include "reports/DialogZustand.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"

#include <QDir>
#include <QUrl>
#include <map>

namespace mdlAnzeigeWEB_Browser {

namespace {

// A function-local static is built on first use, so a registration made during another file's
// static initialisation still finds the map constructed.
std::map<int, Berichtsart>& berichtsarten() {
    static std::map<int, Berichtsart> m;
    return m;
}

// Closes the connection when the report step ends, also when it fails.
struct VerbindungSchliessen {
    // The destructor also runs during exception unwinding, so a query that throws still closes the
    // connection.
    ~VerbindungSchliessen() { mdlAllgemein::Datenbank_Schliessen(); }
};

// A line as Windows-1252 text: a character the code page cannot hold goes in as a character reference.
QString fuerCodepage(const QString& zeile) {
    QString out;
    out.reserve(zeile.size());
    // Walks the UTF-16 units. A surrogate pair becomes one code point and is always written as a
    // reference. A single unit is copied as is when cp1252Byte gives it a byte (0 or more);
    // otherwise it becomes "&#N;", so "ő" (U+0151) is written as "&#337;".
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        const QChar c = zeile.at(i);
        char32_t cp = c.unicode();
        if (c.isHighSurrogate() && i + 1 < zeile.size() && zeile.at(i + 1).isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(c, zeile.at(i + 1));
            ++i;
        } else if (plat::cp1252Byte(cp) >= 0) {
            out += c;
            continue;
        }
        out += QStringLiteral("&#%1;").arg(static_cast<quint32>(cp));
    }
    return out;
}

}  // namespace

// ---- Registration ----

void Bericht_Registrieren(std::initializer_list<int> codes, const Berichtsart& art) {
    // operator[] inserts or overwrites, so the last registration of a code wins; each entry keeps
    // its own copy of art.
    for (int c : codes) berichtsarten()[c] = art;
}

const Berichtsart* Berichtsart_Zu(int code) {
    const auto it = berichtsarten().find(code);
    // An entry without a writer counts as unregistered, so its builder never runs on its own.
    return it == berichtsarten().end() || !it->second.schreiber ? nullptr : &it->second;
}

// ---- The report file ----

QString Berichtsdatei() { return plat::joinPath(plat::programDataDir(), QStringLiteral("plx.html")); }

// The page format, font rows and day headers are read before the head because the head's style
// sheet uses them. If any step throws, no lines are returned.
QStringList HTML_Bericht_Zeilen() {
    HtmlDatei d;
    Seitenformat_Einstellen();
    Tabellenformat_Einlesen();
    Tage_UE_Einlesen();
    {
        // This connection serves only the school identity; it is closed at the closing brace,
        // before the head is written.
        mdlAllgemein::Datenbank_Oeffnen();
        VerbindungSchliessen schliessen;
        Schulanschrift_Einlesen();
    }
    HTML_Kopf_Schreiben(d);
    if (const Berichtsart* art = Berichtsart_Zu(gListenNr)) {
        // A report without columns has no table to write: the file then holds the head alone.
        auto schreiben = [&] {
            // The builder runs first, so the column check below sees this report's ListeSpalten; a
            // count of 0 or less skips the writer.
            if (art->daten) art->daten();
            if (gBericht.ListeSpalten > 0) art->schreiber(d);
        };
        // With mitVerbindung, one connection spans both the builder and the writer and is closed
        // even when either one throws.
        if (art->mitVerbindung) {
            mdlAllgemein::Datenbank_Oeffnen();
            VerbindungSchliessen schliessen;
            schreiben();
        } else {
            schreiben();
        }
    }
    return d.zeilen();
}

void HTML_Bericht_Erstellen() {
    const QStringList zeilen = HTML_Bericht_Zeilen();
    QString text;
    for (const QString& z : zeilen) {
        text += fuerCodepage(z);
        // Every line gets CR LF, the last one included.
        text += QStringLiteral("\r\n");
    }
    // The folder is created first, so a first run on a machine still has somewhere to write the
    // file.
    QDir().mkpath(plat::programDataDir());
    if (!plat::writeText(Berichtsdatei(), text))
        throw BerichtFehler(QStringLiteral("Die Berichtsdatei %1 konnte nicht geschrieben werden.")
                                .arg(QDir::toNativeSeparators(Berichtsdatei())));
}

void Seitenformat_Einstellen() {
    // Every report takes the print format last chosen in the pupil-list dialog; neither option chosen
    // keeps the orientation of the report before.
    const int format = gDialogZustand.frmDialog.optFormat;
    // optFormat 1 selects portrait and 2 landscape; any other value keeps gDruckAusrichtung
    // unchanged.
    if (format == 1)
        gDruckAusrichtung = 1;
    else if (format == 2)
        gDruckAusrichtung = 2;
    const plat::PageMetrics m = plat::pageMetrics(
        plat::reportPageLayout(gDruckAusrichtung == 2 ? QPageLayout::Landscape : QPageLayout::Portrait));
    // Example: a 595 pt wide page with 50 pt margins on each side gives 0.9 × 495 = 445.5, which
    // rounds to 446.
    gTabellenBreite = static_cast<int>(plat::roundToLong(0.9 * (m.width - (m.left + m.right))));
}

void Spaltenbreiten_Berechnen() {
    const int n = std::max(gBericht.ListeSpalten, 0);
    long long summe = 0;
    for (int c = 1; c <= n; ++c) summe += gBericht.SpalteLesen(c).Breite;
    // Example: relative widths 5, 15 and 10 sum to 30; 446 / 30 = 14.87 gives factor 15, so the
    // widths are 75, 225 and 150 pt. Because the factor is rounded, the total (450) can exceed the
    // table width.
    const long long faktor =
        summe > 0 ? plat::roundToLong(static_cast<double>(gTabellenBreite) / static_cast<double>(summe)) : 0;
    // The vectors only grow, and index 0 is unused. Entries above n keep the values of an earlier
    // report.
    if (gSpaltenBreitePt.size() < static_cast<size_t>(n) + 1) gSpaltenBreitePt.resize(static_cast<size_t>(n) + 1);
    if (gSpaltenAusrichtungText.size() < static_cast<size_t>(n) + 1)
        gSpaltenAusrichtungText.resize(static_cast<size_t>(n) + 1);
    for (int c = 1; c <= n; ++c) {
        const BerichtSpalte s = gBericht.SpalteLesen(c);
        const long long breite = static_cast<long long>(s.Breite) * faktor;
        // The clamp keeps the product within int range whatever the stored relative width is.
        gSpaltenBreitePt[static_cast<size_t>(c)] = static_cast<int>(std::clamp<long long>(breite, -1000000, 1000000));
        switch (s.Ausrichtung) {
        case 1: gSpaltenAusrichtungText[static_cast<size_t>(c)] = QStringLiteral("left"); break;
        case 2: gSpaltenAusrichtungText[static_cast<size_t>(c)] = QStringLiteral("right"); break;
        case 3: gSpaltenAusrichtungText[static_cast<size_t>(c)] = QStringLiteral("center"); break;
        // Any other code leaves whatever word the slot held before: empty, or the word from an
        // earlier report.
        default: break;
        }
    }
}

void Schulanschrift_Einlesen() {
    // One scalar query per field; all three need gConn already open.
    auto lesen = [](const char* feld) {
        const plat::Value v = gConn.scalar(QStringLiteral("SELECT Bezeichnung FROM Einstellungen WHERE Feld = ?"),
                                           {QString::fromLatin1(feld)});
        return v.toString();
    };
    gSchuleName = lesen("SchuleName");
    gSchuleStrasse = lesen("SchuleStrasse");
    gSchuleOrt = lesen("SchuleOrt");
}

// ---- Body frame ----

void Kopf_Anschrift_Schreiben(HtmlDatei& d) {
    auto verbinden = [](const QString& a, const QString& trenner, const QString& b) {
        // Example: name "A", street empty, town "B" gives anschrift "B" and the line "A<br />B".
        return a.isEmpty() || b.isEmpty() ? a + b : a + trenner + b;
    };
    const QString anschrift = verbinden(Html_Text(gSchuleStrasse), QStringLiteral(", "), Html_Text(gSchuleOrt));
    d << QStringLiteral("<div id=\"kopf_anschrift\">")
      << verbinden(Html_Text(gSchuleName), QStringLiteral("<br />"), anschrift) << QStringLiteral("</div>");
}

void Kopf_Titel_Schreiben(HtmlDatei& d, const QString& titelZeile) {
    d << QStringLiteral("<div id=\"kopf_mitte\">") << titelZeile << QStringLiteral("</div>");
}

int Spaltenbreite(int c) {
    // Out-of-range columns (negative, or past the vector) give 0 instead of an index error.
    return c >= 0 && static_cast<size_t>(c) < gSpaltenBreitePt.size() ? gSpaltenBreitePt[static_cast<size_t>(c)] : 0;
}

QString Spaltenausrichtung(int c) {
    return c >= 0 && static_cast<size_t>(c) < gSpaltenAusrichtungText.size()
               ? gSpaltenAusrichtungText[static_cast<size_t>(c)]
               : QString();
}

QString Zelle(int c, const QString& html) {
    // Example: column 2 set to 225 pt and "right" gives <TD WIDTH=225pt ALIGN="right">…</TD>. html
    // is inserted unescaped, so callers escape data first.
    return QStringLiteral("<TD WIDTH=%1pt ALIGN=\"%2\">").arg(Spaltenbreite(c)).arg(Spaltenausrichtung(c)) + html +
           QStringLiteral("</TD>");
}

QString Datenzelle(int r, int c) { return Zelle(c, gBericht.ZelleLesen(r, c)); }

QString Zeile_Oeffnen(const QString& klasse) { return QStringLiteral("<TR class=\"%1\">").arg(klasse); }

void Datenzeilen_Schreiben(HtmlDatei& d, const QString& klasse1, const QString& klasse2) {
    bool erste = true;
    for (int r = 1; r <= gBericht.ListeZeile; ++r) {
        // A skipped row comes before the toggle, so it does not change the alternation. Example:
        // rows 1 and 3 are data and row 2 is not, giving klasse1 and then klasse2.
        if (!gBericht.DatenZeile(r)) continue;
        d << Zeile_Oeffnen(erste ? klasse1 : klasse2);
        erste = !erste;
        for (int c = 1; c <= gBericht.ListeSpalten; ++c) d << Datenzelle(r, c);
        d << QStringLiteral("</TR>");
    }
}

// ---- Escaping ----

QString Html_Text(const QString& text) { return text.toHtmlEscaped(); }

QString Html_Entschluesseln(const QString& html) {
    // Text without '&' is returned unchanged, without copying.
    if (!html.contains(QLatin1Char('&'))) return html;
    QString out;
    out.reserve(html.size());
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html.at(i);
        if (c != QLatin1Char('&')) {
            out += c;
            continue;
        }
        const qsizetype ende = html.indexOf(QLatin1Char(';'), i + 1);
        // An '&' with no ';' after it, or more than 10 characters before the ';', is copied
        // literally, and scanning goes on with the next character.
        if (ende < 0 || ende - i > 10) {
            out += c;
            continue;
        }
        const QString name = html.mid(i + 1, ende - i - 1);
        QString ersatz;
        if (name == QLatin1String("amp"))
            ersatz = QStringLiteral("&");
        else if (name == QLatin1String("lt"))
            ersatz = QStringLiteral("<");
        else if (name == QLatin1String("gt"))
            ersatz = QStringLiteral(">");
        else if (name == QLatin1String("quot"))
            ersatz = QStringLiteral("\"");
        else if (name == QLatin1String("apos"))
            ersatz = QStringLiteral("'");
        else if (name.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            // "#x" or "#X" reads hex, otherwise decimal. Example: "&#x20AC;" and "&#8364;" both
            // give "€".
            const uint cp = name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive) ? name.mid(2).toUInt(&ok, 16)
                                                                                      : name.mid(1).toUInt(&ok, 10);
            // 0, values over 0x10FFFF and unparsable digits leave ersatz empty. Those references,
            // like unknown names such as "&nbsp;", stay literal.
            if (ok && cp > 0 && cp <= 0x10FFFF) ersatz = QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1);
        }
        if (ersatz.isEmpty()) {
            out += c;
            continue;
        }
        out += ersatz;
        // Setting i to the ';' makes the loop's ++i continue right after the reference.
        i = ende;
    }
    return out;
}

QString Bild_Tag(const QString& dateiname) {
    const QString pfad = plat::joinPath(mdlAllgemein::Programmordner(), dateiname);
    // The URL is fully percent-encoded (a space becomes %20) and then HTML-escaped for the
    // attribute.
    return QStringLiteral("<img src=\"") + Html_Text(QUrl::fromLocalFile(pfad).toString(QUrl::FullyEncoded)) +
           QStringLiteral("\">");
}

}  // namespace mdlAnzeigeWEB_Browser
