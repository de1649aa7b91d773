#include "reports/mdlExcel.h"

#include "platform/msgbox.h"
#include "reports/DialogZustand.h"
#include "reports/mdlAnzeigeWEB_Browser.h"
#include "shell/globals.h"
#include "shell/mdlFehler.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <cmath>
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

// The sheet as it is filled: rows one after the other below the title row, no gaps.
class Blatt {
public:
    explicit Blatt(plat::XlsxSheet& s) : m_s(s) {}

    void titel(int spalte, const QString& html) { m_s.cells.push_back({1, spalte, Zelltext(html)}); }
    // The next row; cells of kind Amount or Count whose text is no such number stay text.
    void zelle(int spalte, const QString& html, Kind art = Kind::Text, bool fett = false) {
        plat::XlsxCell c{m_zeile, spalte, Zelltext(html)};
        c.bold = fett;
        const std::optional<double> zahl = art == Kind::Amount  ? betrag(c.text)
                                           : art == Kind::Count ? anzahl(c.text)
                                                                : std::nullopt;
        if (zahl) {
            c.kind = art;
            c.number = *zahl;
        }
        if (!c.text.isEmpty() || zahl) m_s.cells.push_back(c);
    }
    void zahl(int spalte, double wert, Kind art, bool fett = false) {
        plat::XlsxCell c{m_zeile, spalte, art == Kind::Amount ? QString::number(wert, 'f', 2) : QString::number(wert)};
        c.kind = art;
        c.number = wert;
        c.bold = fett;
        m_s.cells.push_back(c);
    }
    void weiter() { ++m_zeile; }

private:
    plat::XlsxSheet& m_s;
    int m_zeile = 2;
};

// A data row of the table: columns 1..spalten, numbers where the column holds them.
void datenzeile(Blatt& b, int code, int r, int spalten) {
    for (int c = 1; c <= spalten; ++c) b.zelle(c, gBericht.ZelleLesen(r, c), spaltenArt(code, c));
    b.weiter();
}

// The reports whose writers print the counts row "22" under a table.
bool zeigtSummen(int code) { return code == 4 || code == 5 || code == 11 || code == 12 || code == 21 || code == 22; }

// The reports whose writers print cell 1 of a "21" or "23" row as a heading above a block.
bool zeigtUeberschrift(int code, int typ) {
    if (typ == 21) return ((code == 4 || code == 5) && gME_LZ_Listenart != 3) || code == 14 || code == 15 || code == 16;
    return typ == 23 && (code == 12 || code == 22 || code == 13 || code == 23);
}

// A heading the writer prints above a block (cell 1 of a "21" or "23" row): bold, on a row of its own.
void ueberschrift(Blatt& b, int r) {
    if (Zelltext(gBericht.ZelleLesen(r, 1)).trimmed().isEmpty()) return;
    b.zelle(1, gBericht.ZelleLesen(r, 1), Kind::Text, true);
    b.weiter();
}

// The pupil lists' sum row: "SUMME:" before the first fee column and each fee column's total, as the
// writer adds it under a list with fees.
void summenZeile(Blatt& b, const std::vector<plat::XlsxCell>& zellen, int spalten) {
    if (!gDialogZustand.frmDialog.chkBeitraege) return;
    int erste = 0;
    for (int c = spalten; c >= 1; --c)
        if (spaltenArt(gListenNr, c) == Kind::Amount) erste = c;
    if (!erste) return;
    if (erste > 1) b.zelle(erste - 1, QStringLiteral("SUMME:"), Kind::Text, true);
    for (int c = erste; c <= spalten; ++c) {
        if (spaltenArt(gListenNr, c) != Kind::Amount) continue;
        long long cent = 0;  // in cents: the shown amounts add up exactly
        for (const plat::XlsxCell& z : zellen)
            if (z.column == c && z.row > 1 && z.kind == Kind::Amount) cent += std::llround(z.number * 100);
        b.zahl(c, static_cast<double>(cent) / 100.0, Kind::Amount, true);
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
void liste(Blatt& b, std::vector<plat::XlsxCell>& zellen) {
    const int code = gListenNr;
    const int spalten = gBericht.ListeSpalten;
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
            if (zeigtUeberschrift(code, *typ)) ueberschrift(b, r);
            break;
        default: break;
        }
    }
    if (istSchuelerliste(code)) summenZeile(b, zellen, spalten);
}

// Opens the workbook with the desktop's program for workbooks. Where the desktop can say which program that
// is (xdg-mime), none means no opening: the opener would start and then fail unseen, with the workbook
// left in the temporary folder.
bool desktopOeffnen(const QString& pfad) {
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (!xdgMime.isEmpty()) {
        QProcess p;
        p.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"),
                          QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")});
        if (p.waitForFinished(5000) && p.exitStatus() == QProcess::NormalExit &&
            QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed().isEmpty())
            return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(pfad));
}

}  // namespace

QString Zelltext(const QString& html) {
    static const QRegularExpression umbruch(QStringLiteral("<br\\b[^>]*>|</br\\s*>"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bild(QStringLiteral("<img\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
    QString t = html;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(umbruch, QStringLiteral("\n"));
    // The report's images as words: the yes mark and the note symbol.
    QString mitBildern;
    qsizetype pos = 0;
    for (auto it = bild.globalMatch(t); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        mitBildern += t.mid(pos, m.capturedStart() - pos);
        const QString tag = m.captured();
        if (tag.contains(QLatin1String("OK.png"), Qt::CaseInsensitive))
            mitBildern += QStringLiteral("Ja");
        else if (tag.contains(QLatin1String("Notiz20.jpg"), Qt::CaseInsensitive))
            mitBildern += QStringLiteral("Notiz");
        pos = m.capturedEnd();
    }
    t = mitBildern + t.mid(pos);
    t.remove(markup);
    t.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    t = Html_Entschluesseln(t);
    // Blanks at the line ends are the markup's, not the data's.
    QStringList zeilen = t.split(QLatin1Char('\n'));
    for (QString& z : zeilen) {
        while (z.endsWith(QLatin1Char(' '))) z.chop(1);
    }
    while (!zeilen.isEmpty() && zeilen.back().isEmpty()) zeilen.removeLast();
    return zeilen.join(QLatin1Char('\n'));
}

plat::XlsxSheet Excel_Tabelle_Fuellen() {
    using namespace mdlAnzeigeWEB_Browser;
    plat::XlsxSheet sheet;
    const int spalten = gBericht.ListeSpalten;
    Blatt b(sheet);
    for (int c = 1; c <= spalten; ++c) b.titel(c, gBericht.SpalteLesen(c).Titel);
    if (gListenNr == 51)
        schuelerblatt(b);
    else
        liste(b, sheet.cells);
    sheet.boldCenteredRow = 1;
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

QString Excel_Export() {
    const QString name = QStringLiteral("Velmora-Export-%1.xlsx")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")));
    const QString pfad = QDir(QDir::tempPath()).filePath(name);
    const plat::XlsxSheet blatt = Excel_Tabelle_Fuellen();
    QString fehler;
    auto fehlschlag = [&fehler](const QString& ziel) {
        const QString satz = QStringLiteral("Der Export nach Excel ist fehlgeschlagen.");
        mdlFehler::Fehlerprotokoll_Schreiben(satz, fehler + QLatin1Char('\n') + ziel);
        plat::MsgBox(satz + QStringLiteral("\n\n") + fehler, plat::mb::Exclamation);
        return QString();
    };
    if (!plat::writeXlsx(pfad, blatt, &fehler)) return fehlschlag(pfad);
    const bool geoeffnet = gTabellenprogrammOeffnen ? gTabellenprogrammOeffnen(pfad) : desktopOeffnen(pfad);
    if (geoeffnet) return pfad;

    // No program opened it: the temporary folder is emptied by the system, so the user keeps the workbook
    // where he chooses.
    QFile::remove(pfad);
    const QString vorschlag = QDir(QDir::homePath()).filePath(name);
    QString ziel = gSpeicherortWaehlen
                       ? gSpeicherortWaehlen(vorschlag)
                       : QFileDialog::getSaveFileName(QApplication::activeWindow(), QStringLiteral("Tabelle speichern"),
                                                      vorschlag, QStringLiteral("Excel-Arbeitsmappe (*.xlsx)"));
    if (ziel.isEmpty()) return {};
    if (QFileInfo(ziel).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0)
        ziel += QStringLiteral(".xlsx");
    if (!plat::writeXlsx(ziel, blatt, &fehler)) return fehlschlag(ziel);
    plat::MsgBox(QStringLiteral("Es wurde kein Programm gefunden, das die Tabelle öffnen kann. Sie wurde gespeichert "
                                "unter:\r\n") +
                     QDir::toNativeSeparators(ziel),
                 plat::mb::Information);
    return ziel;
}

}  // namespace mdlExcel
