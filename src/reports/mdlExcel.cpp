#include "reports/mdlExcel.h"

#include "platform/desktopapps.h"
#include "platform/msgbox.h"
#include "platform/tempfiles.h"
#include "platform/valuetext.h"
#include "reports/DialogZustand.h"
#include "reports/mdlAnzeigeWEB_Browser.h"
#include "shell/globals.h"
#include "shell/mdlFehler.h"
#include "shell/mdlFileOpenSave.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <optional>

namespace mdlExcel {

namespace {

using mdlAnzeigeWEB_Browser::Html_Entschluesseln;
using Kind = plat::XlsxCell::Kind;

// A text inside a header or footer: '&' starts a code there, so a literal one is doubled.
QString kopfText(const QString& s) {
    QString t = s;
    return t.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

bool istSchuelerliste(int code) { return code == 1 || code == 101 || (code >= 111 && code <= 115); }

// An amount as the reports write it ("0.00" with German separators: "1234,50", "-5,00"; also "1.234,50"
// or a whole "12"); no value for any other text.
std::optional<double> betrag(const QString& text) {
    static const QRegularExpression muster(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d+)?$"));
    const QString t = text.trimmed();
    if (!muster.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const double v = QString(t).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// A count as the reports write it: a whole number without leading zeros ("0", "12", "-3"). A postcode
// "01234" or a class "1a" is no count.
std::optional<double> anzahl(const QString& text) {
    static const QRegularExpression muster(QStringLiteral("^-?(0|[1-9]\\d{0,14})$"));
    const QString t = text.trimmed();
    if (!muster.match(t).hasMatch()) return std::nullopt;
    return t.toDouble();
}

// What column c of the current report holds where it holds a number: an amount (the fee columns of the
// pupil lists) or a count (the totals, occupancy and work-group totals reports). Every other column is
// text, whatever its cells look like.
Kind spaltenArt(int code, int c) {
    if (istSchuelerliste(code))
        return static_cast<size_t>(c) < gBericht.SpalteBeitrag.size() && gBericht.SpalteBeitrag[static_cast<size_t>(c)]
                   ? Kind::Amount
                   : Kind::Text;
    switch (code) {
    case 11:
    case 12:
    case 21:
    case 22: return c >= 2 ? Kind::Count : Kind::Text;  // per weekday after the time or class
    case 13:
    case 23: return c >= 3 ? Kind::Count : Kind::Text;  // places A..D and the total after name and time
    case 31: return c == 4 ? Kind::Count : Kind::Text;  // participants
    default: return Kind::Text;
    }
}

// The header rows of the report's tables as the page shows them, each cell with its column and the
// columns it spans. Every table of a report has the same ones; the sheet shows them once, on top, except
// where the page prints a heading above each table (kopfJeBlock).
struct Kopfzelle {
    int spalte;
    QString html;
    int breite = 1;
};
using Kopfzeile = std::vector<Kopfzelle>;

Kopfzeile woerter(std::initializer_list<const char*> texte, int anzahl) {
    Kopfzeile z;
    for (const char* t : texte)
        if (static_cast<int>(z.size()) < anzahl) z.push_back({static_cast<int>(z.size()) + 1, QString::fromUtf8(t)});
    return z;
}

// An attendance date as the work-group list heads it: "dd.mm.yy"; a text that is no date as typed.
QString datumKurz(const QString& text) {
    const std::optional<QDate> d = plat::parseDate(text.trimmed());
    return d ? d->toString(QStringLiteral("dd.MM.yy")) : text;
}

// The canteen and study-time lists print each block's unit title above the block's table with its header
// rows: the sheet has them in that order, per block.
bool kopfJeBlock(int code) { return code == 4 || code == 5; }

std::vector<Kopfzeile> kopfzeilen(int code) {
    const int spalten = gBericht.ListeSpalten;
    Kopfzeile titel;
    for (int c = 1; c <= spalten; ++c) titel.push_back({c, gBericht.SpalteLesen(c).Titel});
    const int tage = gBericht.FreitagVorhanden ? 5 : 4;
    switch (code) {
    case 4:
    case 5: {  // the weekdays over each day's two columns, then the column titles
        static const char* const kTage[] = {"MONTAG", "DIENSTAG", "MITTWOCH", "DONNERSTAG", "FREITAG"};
        Kopfzeile wochentage;
        for (int t = 0; t < tage; ++t) wochentage.push_back({2 * t + 1, QString::fromLatin1(kTage[t]), 2});
        return {wochentage, titel};
    }
    case 6: {  // NAME, KLASSE, ANWESENHEIT over the six dates; then the dates
        Kopfzeile daten;
        const auto& datum = gDialogZustand.frmAG_Anzeigen.txtDatum;
        for (int k = 0; k < 6; ++k)
            daten.push_back({k + 3, mdlAnzeigeWEB_Browser::Html_Text(datumKurz(datum[static_cast<size_t>(k)]))});
        return {{{1, QStringLiteral("NAME")}, {2, QStringLiteral("KLASSE")}, {3, QStringLiteral("ANWESENHEIT"), 6}},
                daten};
    }
    case 9: {  // the day names over their unit columns, then NAME, KL and the unit times
        const int n = mdlAnzeigeWEB_Browser::gAnzahlUE;
        Kopfzeile tagNamen;
        if (n > 0) {
            tagNamen.push_back({3, mdlAnzeigeWEB_Browser::gTagName[0], n});
            if (gDialogZustand.frmWochenplan.chk2Tage)
                tagNamen.push_back({3 + n, mdlAnzeigeWEB_Browser::gTagName[1], n});
        }
        Kopfzeile zweite{{1, QStringLiteral("NAME")}, {2, QStringLiteral("KL")}};
        zweite.insert(zweite.end(), titel.begin() + std::min(2, spalten), titel.end());
        return {tagNamen, zweite};
    }
    case 11:
    case 21: return {woerter({"ZEIT", "MO", "DI", "MI", "DO", "FR"}, tage + 1)};
    case 12:
    case 22: return {woerter({"KLASSE", "MO", "DI", "MI", "DO", "FR"}, tage + 1)};
    case 31: return {woerter({"ARBEITSGRUPPE", "TAG", "ZEIT", "TEILNEHMER"}, 4)};
    default: return {titel};
    }
}

plat::XlsxCell neueZelle(int zeile, int spalte, const QString& text) {
    plat::XlsxCell c;
    c.row = zeile;
    c.column = spalte;
    c.text = text;
    return c;
}

// The sheet as it is filled: the title rows, then rows one after the other below them, no gaps.
class Blatt {
public:
    Blatt(plat::XlsxSheet& s, int titelzeilen) : m_s(s), m_zeile(titelzeilen + 1) {}

    // A cell of title row zeile, spanning breite columns.
    void titel(int zeile, int spalte, const QString& html, int breite) {
        plat::XlsxCell c = neueZelle(zeile, spalte, Zelltext(html));
        c.span = breite;
        if (!c.text.isEmpty()) m_s.cells.push_back(c);
    }
    // The header rows of a table as the next rows, bold and centred like the title rows; a cell beyond the
    // report's columns is left out, a span ends at its last column.
    void kopf(const std::vector<Kopfzeile>& zeilen, int spalten) {
        for (const Kopfzeile& z : zeilen) {
            for (const Kopfzelle& k : z) {
                if (k.breite < 1 || k.spalte > spalten) continue;
                plat::XlsxCell c = neueZelle(m_zeile, k.spalte, Zelltext(k.html));
                c.span = std::min(k.breite, spalten - k.spalte + 1);
                c.bold = c.centered = true;
                if (!c.text.isEmpty()) m_s.cells.push_back(c);
            }
            weiter();
        }
    }
    // The next row; cells of kind Amount or Count whose text is no such number stay text. A text keeps the
    // bold, italic and underlined parts the page shows.
    void zelle(int spalte, const QString& html, Kind art = Kind::Text, bool fett = false, bool rot = false,
               int breite = 1) {
        const Zellinhalt inhalt = Zelle_Lesen(html);
        plat::XlsxCell c = neueZelle(m_zeile, spalte, inhalt.text);
        c.bold = fett;
        c.red = rot;
        c.span = breite;
        const std::optional<double> zahl = art == Kind::Amount  ? betrag(c.text)
                                           : art == Kind::Count ? anzahl(c.text)
                                                                : std::nullopt;
        if (zahl) {
            c.kind = art;
            c.number = *zahl;
        } else if (!fett) {
            c.runs = inhalt.teile;
        }
        if (!c.text.isEmpty() || zahl) m_s.cells.push_back(c);
    }
    void zahl(int spalte, double wert, Kind art, bool fett = false) {
        plat::XlsxCell c =
            neueZelle(m_zeile, spalte, art == Kind::Amount ? QString::number(wert, 'f', 2) : QString::number(wert));
        c.kind = art;
        c.number = wert;
        c.bold = fett;
        m_s.cells.push_back(c);
    }
    void weiter() { ++m_zeile; }

private:
    plat::XlsxSheet& m_s;
    int m_zeile;
};

// A count of the occupancy plans above the maximum places: red and bold on the page.
bool ueberMaximum(int code, int r, int c) {
    if (code != 13 && code != 23) return false;
    const auto& marken = gBericht.BelegungUeberMax;
    const auto zr = static_cast<size_t>(r), zc = static_cast<size_t>(c);
    return zr < marken.size() && zc < marken[zr].size() && marken[zr][zc] == 2;
}

// A data row of the table: columns 1..spalten, numbers where the column holds them, the emphasis the
// page gives a cell (the work-group list's attendance columns bold, counts above the maximum red and bold).
void datenzeile(Blatt& b, int code, int r, int spalten) {
    for (int c = 1; c <= spalten; ++c) {
        const bool rot = ueberMaximum(code, r, c);
        b.zelle(c, gBericht.ZelleLesen(r, c), spaltenArt(code, c), rot || (code == 6 && c >= 3), rot);
    }
    b.weiter();
}

// The reports whose writers print the counts row "22" under a table.
bool zeigtSummen(int code) { return code == 4 || code == 5 || code == 11 || code == 12 || code == 21 || code == 22; }

// The reports whose writers print cell 1 of a "21" or "23" row as a heading above a block (the canteen and
// study-time lists for one class letter and per unit, not for one class).
bool zeigtUeberschrift(int code, int typ) {
    if (typ == 21)
        return (kopfJeBlock(code) && (gME_LZ_Listenart == 1 || gME_LZ_Listenart == 2)) || code == 14 || code == 15 ||
               code == 16;
    return typ == 23 && (code == 12 || code == 22 || code == 13 || code == 23);
}

// A heading the writer prints above a block (cell 1 of a "21" or "23" row, after "ZEIT: " in the canteen
// and study-time lists for one class letter): bold, on a row of its own.
void ueberschrift(Blatt& b, int code, int r) {
    const QString html = gBericht.ZelleLesen(r, 1);
    if (Zelltext(html).trimmed().isEmpty()) return;
    b.zelle(1, kopfJeBlock(code) && gME_LZ_Listenart == 1 ? QStringLiteral("ZEIT: ") + html : html, Kind::Text, true);
    b.weiter();
}

// A total of the sum row as the sheet holds it, shown to the cent: a number where its cents have at most 15
// significant digits (what a spreadsheet shows of a number; the number is the one nearest to the amount),
// else the amount as the page prints it, as text ("10.099.999.999.998,99").
void summenZelle(Blatt& b, int spalte, plat::CurrencySum summe) {
    const plat::CurrencySum cent = plat::currencyCents(summe);
    plat::CurrencySum ziffern = cent < 0 ? -cent : cent;
    while (ziffern != 0 && ziffern % 10 == 0) ziffern /= 10;
    constexpr plat::CurrencySum kStellen = 1'000'000'000'000'000;  // 10^15
    if (ziffern < kStellen)
        b.zahl(spalte, plat::formatCurrency(summe, false).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(),
               Kind::Amount, true);
    else
        b.zelle(spalte, plat::formatCurrency(summe), Kind::Text, true);
}

// The pupil lists' sum row: "SUMME:" before the first fee column and each fee column's total as the page
// prints it (gSummenzeile: the amounts the rows show added exactly, shown to the cent as the page shows them).
void summenZeile(Blatt& b, int spalten) {
    const std::vector<std::optional<plat::CurrencySum>> summen =
        gSummenzeile ? gSummenzeile() : std::vector<std::optional<plat::CurrencySum>>{};
    if (summen.empty()) return;  // the page prints no sum row
    int erste = 0;
    for (int c = spalten; c >= 1; --c)
        if (spaltenArt(gListenNr, c) == Kind::Amount) erste = c;
    if (!erste) return;
    if (erste > 1) b.zelle(erste - 1, QStringLiteral("SUMME:"), Kind::Text, true);
    for (int c = erste; c <= spalten && static_cast<size_t>(c) < summen.size(); ++c) {
        const std::optional<plat::CurrencySum>& summe = summen[static_cast<size_t>(c)];
        if (summe) summenZelle(b, c, *summe);
    }
    b.weiter();
}

// The pupil sheet: the first three tables (a contact row has four cells), a fee row's value as an amount,
// then the weekday table with its own titles and the five weekday rows after the last counted row.
void schuelerblatt(Blatt& b) {
    const int letzte = gBericht.ListeZeile;
    int tabelle = 1;
    for (int r = 1; r <= letzte; ++r) {
        const std::optional<int> typ = gBericht.TypZahl(r);
        if (typ == 21) ++tabelle;
        if (typ != 1) continue;
        if (gBericht.ArtLesen(r) == QLatin1String("Kontakt")) {
            for (int c = 1; c <= 4; ++c) b.zelle(c, gBericht.ZelleLesen(r, c));
        } else {
            const QString art = Zelltext(gBericht.ZelleLesen(r, 1));
            const bool gebuehr =
                tabelle == 3 && art != QLatin1String("Notfall Rufnummer") && art != QLatin1String("Anmerkung");
            b.zelle(1, gBericht.ZelleLesen(r, 1));
            b.zelle(2, gBericht.ZelleLesen(r, 2), gebuehr ? Kind::Amount : Kind::Text);
        }
        b.weiter();
    }
    int c = 1;
    for (const char* t : {"TAG", "ME", "LZ", "AG", "AG", "AG", "AG", "AG"})
        b.zelle(c++, QString::fromLatin1(t), Kind::Text, true);
    b.weiter();
    for (int r = letzte + 1; r <= letzte + 5; ++r)
        if (gBericht.TypZahl(r) == 1) datenzeile(b, 51, r, 8);
}

// Every other report: its rows in table order as its writer shows them.
void liste(Blatt& b) {
    const int code = gListenNr;
    const int spalten = gBericht.ListeSpalten;
    // The text the page shows above each block's table (the day plan's class text), over the whole width:
    // as the writer printed it into the report file.
    const auto& gedruckt = gDialogZustand.Blocktexte;
    const QHash<int, QString> blocktexte = gedruckt.listenNr == code ? gedruckt.texte : QHash<int, QString>{};
    auto blocktext = [&](int r) {
        const QString html = blocktexte.value(r);
        if (Zelltext(html).isEmpty()) return;
        b.zelle(1, html, Kind::Text, false, false, std::max(spalten, 1));
        b.weiter();
    };
    blocktext(0);
    for (int r = 1; r <= gBericht.ListeZeile; ++r) {
        const std::optional<int> typ = gBericht.TypZahl(r);
        if (!typ) continue;
        switch (*typ) {
        case 1: datenzeile(b, code, r, spalten); break;
        case 2:  // a contact row of the pupil list with contacts
            if (code == 112) datenzeile(b, code, r, spalten);
            break;
        case 111:
        case 112:
        case 113:  // a pupil with more contacts: first row, rows between, last row
            if (istSchuelerliste(code)) datenzeile(b, code, r, spalten);
            break;
        case 22:  // the counts under a table
            if (!zeigtSummen(code)) break;
            if (code == 4 || code == 5) {
                // one count per weekday, under the first of the day's two columns
                for (int t = 1; t <= 5; ++t) b.zelle(2 * t - 1, gBericht.ZelleLesen(r, t), Kind::Count, true);
            } else {
                for (int c = 1; c <= spalten; ++c)
                    b.zelle(c, gBericht.ZelleLesen(r, c), c == 1 ? Kind::Text : Kind::Count, true);
            }
            b.weiter();
            break;
        case 21:
        case 23:
            if (zeigtUeberschrift(code, *typ)) ueberschrift(b, code, r);
            blocktext(r);
            if (*typ == 21 && kopfJeBlock(code)) b.kopf(kopfzeilen(code), std::max(spalten, 1));
            break;
        default: break;
        }
    }
    if (istSchuelerliste(code)) summenZeile(b, spalten);
}

// A cell's text with the face of each character: 1 bold, 2 italic, 4 underlined.
struct GesetzterText {
    QString text;
    std::vector<quint8> art;
};

// The markup read as the page shows it: white space as one blank (a tab kept by the page comes as a
// character reference and stays), <br> a line break, the report's images as words, the faces of
// <b>/<strong>, <i>/<em> and <u>.
GesetzterText markupLesen(const QString& html) {
    static const QRegularExpression leer(QStringLiteral("[ \\t\\r\\n\\f]+"));
    static const QRegularExpression tag(QStringLiteral("<\\s*(/?)\\s*([A-Za-z][A-Za-z0-9]*)[^>]*>"));
    GesetzterText g;
    int fett = 0, kursiv = 0, unter = 0;
    auto anhaengen = [&](const QString& stueck) {
        const quint8 a = static_cast<quint8>((fett > 0 ? 1 : 0) | (kursiv > 0 ? 2 : 0) | (unter > 0 ? 4 : 0));
        g.text += stueck;
        g.art.resize(static_cast<size_t>(g.text.size()), a);
    };
    const QString t = QString(html).replace(leer, QStringLiteral(" "));
    qsizetype pos = 0;
    for (auto it = tag.globalMatch(t); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        anhaengen(Html_Entschluesseln(
            t.mid(pos, m.capturedStart() - pos).replace(QStringLiteral("&nbsp;"), QStringLiteral(" "))));
        pos = m.capturedEnd();
        const QString name = m.captured(2).toLower();
        const int schritt = m.captured(1).isEmpty() ? 1 : -1;
        if (name == QLatin1String("br")) {
            anhaengen(QStringLiteral("\n"));
        } else if (name == QLatin1String("img")) {
            // The report's images as words: the yes mark and the note symbol.
            if (m.captured().contains(QLatin1String("OK.png"), Qt::CaseInsensitive))
                anhaengen(QStringLiteral("Ja"));
            else if (m.captured().contains(QLatin1String("Notiz20.jpg"), Qt::CaseInsensitive))
                anhaengen(QStringLiteral("Notiz"));
        } else if (name == QLatin1String("b") || name == QLatin1String("strong")) {
            fett = std::max(0, fett + schritt);
        } else if (name == QLatin1String("i") || name == QLatin1String("em")) {
            kursiv = std::max(0, kursiv + schritt);
        } else if (name == QLatin1String("u")) {
            unter = std::max(0, unter + schritt);
        }
    }
    anhaengen(Html_Entschluesseln(t.mid(pos).replace(QStringLiteral("&nbsp;"), QStringLiteral(" "))));
    return g;
}

// Blanks at a line's start or end and empty lines before the first or after the last text are the
// markup's, not the data's (a note after the line break of an empty slot starts its cell).
GesetzterText zeilenBeschneiden(const GesetzterText& g) {
    const QString& text = g.text;
    qsizetype anfang = 0;
    QStringList zeilen;
    std::vector<std::vector<quint8>> zeilenArt;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != QLatin1Char('\n')) continue;
        qsizetype von = anfang, bis = i;
        while (von < bis && text.at(von) == QLatin1Char(' ')) ++von;
        while (bis > von && text.at(bis - 1) == QLatin1Char(' ')) --bis;
        zeilen << text.mid(von, bis - von);
        zeilenArt.emplace_back(g.art.begin() + von, g.art.begin() + bis);
        anfang = i + 1;
    }
    qsizetype erste = 0, letzte = zeilen.size() - 1;
    while (erste <= letzte && zeilen.at(erste).isEmpty()) ++erste;
    while (letzte >= erste && zeilen.at(letzte).isEmpty()) --letzte;
    GesetzterText aus;
    for (qsizetype z = erste; z <= letzte; ++z) {
        if (z > erste) {
            aus.text += QLatin1Char('\n');
            aus.art.push_back(0);
        }
        aus.text += zeilen.at(z);
        aus.art.insert(aus.art.end(), zeilenArt[static_cast<size_t>(z)].begin(),
                       zeilenArt[static_cast<size_t>(z)].end());
    }
    return aus;
}

}  // namespace

Zellinhalt Zelle_Lesen(const QString& html) {
    const GesetzterText g = zeilenBeschneiden(markupLesen(html));
    Zellinhalt inhalt{g.text, {}};
    if (std::all_of(g.art.begin(), g.art.end(), [](quint8 a) { return a == 0; })) return inhalt;
    for (qsizetype i = 0; i < g.text.size(); ++i) {
        const quint8 a = g.art[static_cast<size_t>(i)];
        if (inhalt.teile.empty() || i == 0 || g.art[static_cast<size_t>(i - 1)] != a)
            inhalt.teile.push_back({QString(), (a & 1) != 0, (a & 2) != 0, (a & 4) != 0});
        inhalt.teile.back().text += g.text.at(i);
    }
    return inhalt;
}

QString Zelltext(const QString& html) { return Zelle_Lesen(html).text; }

plat::XlsxSheet Excel_Tabelle_Fuellen() {
    using namespace mdlAnzeigeWEB_Browser;
    plat::XlsxSheet sheet;
    const std::vector<Kopfzeile> koepfe = gListenNr == 51           ? kopfzeilen(0)
                                          : kopfJeBlock(gListenNr) ? std::vector<Kopfzeile>{}
                                                                   : kopfzeilen(gListenNr);
    Blatt b(sheet, static_cast<int>(koepfe.size()));
    // A header cell beyond the report's columns is left out, a span ends at its last column.
    const int spalten = std::max(gBericht.ListeSpalten, 1);
    for (size_t z = 0; z < koepfe.size(); ++z)
        for (const Kopfzelle& k : koepfe[z])
            if (k.breite >= 1 && k.spalte <= spalten)
                b.titel(static_cast<int>(z) + 1, k.spalte, k.html, std::min(k.breite, spalten - k.spalte + 1));
    if (gListenNr == 51)
        schuelerblatt(b);
    else
        liste(b);
    sheet.boldCenteredRows = static_cast<int>(koepfe.size());
    sheet.autofitColumns = 26;  // A:Z
    sheet.topMarginInch = 1.1 / 2.54;
    sheet.headerMarginInch = 0.5 / 2.54;
    // A text that begins with a digit would run into the size code "&11": a blank keeps them apart.
    const QString kopf = kopfText(Zelltext(gBericht.ZelleLesen(1, 1)).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    sheet.header = QStringLiteral("&C&\"Arial,Fett\"&11") +
                   (!kopf.isEmpty() && kopf.front().isDigit() ? QStringLiteral(" ") : QString()) + kopf;
    // The school's name, street and town, each part only where it is set.
    QStringList schule;
    for (const QString& teil : {gSchuleName, gSchuleStrasse, gSchuleOrt})
        if (!teil.isEmpty()) schule << teil;
    sheet.footer = QStringLiteral("&L") + kopfText(schule.join(QStringLiteral(", "))) + QStringLiteral("&R &D");
    return sheet;
}

namespace {

const QString kTyp = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");

// Opens the workbook with the spreadsheet program; why not goes to the log (grund: empty when the desktop
// names no program).
bool oeffnen(const QString& pfad, QString& grund) {
    grund.clear();
    if (gTabellenprogrammOeffnen) return gTabellenprogrammOeffnen(pfad);
    if (plat::openWithDesktopProgram(pfad, kTyp, &grund)) return true;
    if (!grund.isEmpty())
        mdlFehler::Fehlerprotokoll_Schreiben(
            QStringLiteral("Das Tabellenprogramm des Desktops konnte die Tabelle nicht öffnen."), grund);
    return false;
}

// A workbook that cannot be written: the reason in German, the library's own words in the log.
QString fehlschlag(const QString& fehler, const QString& detail, const QString& ziel) {
    const QString satz = QStringLiteral("Der Export nach Excel ist fehlgeschlagen.");
    mdlFehler::Fehlerprotokoll_Schreiben(satz, fehler + QLatin1Char('\n') + detail + QLatin1Char('\n') + ziel);
    plat::MsgBox(satz + QStringLiteral("\n\n") + fehler, plat::mb::Exclamation);
    return QString();
}

// The save dialog; ".xlsx" added when the name lacks it. Empty when the user cancels.
QString speicherortWaehlen(const QString& name) {
    const QString vorschlag = QDir(QDir::homePath()).filePath(name);
    QString ziel = gSpeicherortWaehlen ? gSpeicherortWaehlen(vorschlag)
                                       : mdlFileOpenSave::Datei_Speichern_Dialog(
                                             QApplication::activeWindow(), QStringLiteral("Excel-Arbeitsmappe|*.xlsx"),
                                             QStringLiteral("Tabelle speichern"), vorschlag, QStringLiteral("xlsx"));
    if (!ziel.isEmpty() && QFileInfo(ziel).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0)
        ziel += QStringLiteral(".xlsx");
    return ziel;
}

}  // namespace

QString Excel_Export() {
    const QString name = QStringLiteral("Velmora-Export-%1.xlsx")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")));
    const plat::XlsxSheet blatt = Excel_Tabelle_Fuellen();
    QString fehler, detail, grund;

    // The workbook holds names, addresses and telephone numbers: it goes into the user's own folder in the
    // temporary folder, readable by the user alone, and the spreadsheet program opens it there. It stays
    // there after the export, as long as the user may have it open: the system empties that folder.
    const plat::ExportFolder ordner = plat::exportFolder();
    bool offenVersucht = false;
    if (ordner.foreign) {
        const QString satz =
            QStringLiteral(
                "Der Export nach Excel ist nicht möglich: Im temporären Ordner steht unter dem Namen „%1“ "
                "kein Ordner von Ihnen, sondern ein Ordner eines anderen Benutzers, eine Verknüpfung oder "
                "eine Datei. Dorthin wird keine Tabelle geschrieben.")
                .arg(QDir::toNativeSeparators(ordner.path));
        mdlFehler::Fehlerprotokoll_Schreiben(satz, ordner.reason);
        plat::MsgBox(satz + QStringLiteral("\n\nBitte lassen Sie diesen Eintrag entfernen (zum Beispiel von Ihrem "
                                           "Systemverwalter) und exportieren Sie danach erneut."),
                     plat::mb::Exclamation);
        return {};
    }
    if (!ordner.usable) {
        mdlFehler::Fehlerprotokoll_Schreiben(
            QStringLiteral("Die Tabelle konnte nicht im temporären Ordner abgelegt werden."),
            ordner.reason + QStringLiteral("\nTMPDIR=%1").arg(qEnvironmentVariable("TMPDIR")));
    } else {
        const QString pfad = QDir(ordner.path).filePath(name);
        if (plat::writeXlsx(pfad, blatt, &fehler, &detail, plat::XlsxAccess::OwnerOnly)) {
            if (oeffnen(pfad, grund)) return pfad;
            // Nothing opened it: the user keeps it where he chooses, not in the temporary folder.
            QFile::remove(pfad);
            offenVersucht = true;
        } else {
            mdlFehler::Fehlerprotokoll_Schreiben(
                QStringLiteral("Die Tabelle konnte nicht im temporären Ordner abgelegt werden."),
                fehler + QLatin1Char('\n') + detail);
        }
    }

    // The user chooses where to keep it; a workbook that did not reach the spreadsheet program yet is then
    // opened from there.
    const QString ziel = speicherortWaehlen(name);
    if (ziel.isEmpty()) return {};
    if (!plat::writeXlsx(ziel, blatt, &fehler, &detail)) return fehlschlag(fehler, detail, ziel);
    if (!offenVersucht && oeffnen(ziel, grund)) return ziel;
    plat::MsgBox(
        (grund.isEmpty() ? QStringLiteral("Es wurde kein Programm gefunden, das die Tabelle öffnen kann. Sie wurde "
                                          "gespeichert unter:\r\n")
                         : QStringLiteral("Das Tabellenprogramm konnte nicht gestartet werden. Die Tabelle wurde "
                                          "gespeichert unter:\r\n")) +
            QDir::toNativeSeparators(ziel),
        plat::mb::Information);
    return ziel;
}

}  // namespace mdlExcel
