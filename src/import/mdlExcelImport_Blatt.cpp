// The sheet's side of the Excel import: reading the workbook, finding its table and header row, naming the
// columns for the lists, the preview, and reading a workbook again that changed on disk since it was shown. Read
// again, the workbook keeps its header where the cells are the same, else the header is found anew by its titles;
// a list keeps its column only by a title no other column carries, before and now. Rows, cells and places are never
// compared to tell a column again: every other list is set back and named.
#include "import/mdlExcelImport.h"
#include "import/mdlExcelImport_intern.h"

#include "platform/msgbox.h"
#include "platform/xlsread.h"
#include "shell/mdlFehler.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <utility>
#include <variant>

namespace mdlExcelImport {

using intern::Dateistand;
using intern::Gelesen;
using intern::ersteSpalteMitWert;
using intern::zeilenIndex;

namespace {

// True when the cell holds a value (a formula without one counts as a value: it is named later).
bool hatWert(const plat::XlsRow& row, int c) {
    if (std::find(row.withoutValue.begin(), row.withoutValue.end(), c) != row.withoutValue.end()) return true;
    return !plat::xlsCellText(row.cell(c)).trimmed().isEmpty();
}

// The filled cells of a row (a formula without a value counts, as in hatWert).
int gefuellt(const plat::XlsRow& row) {
    int n = 0;
    for (int c = 0; c < static_cast<int>(row.cells.size()); ++c)
        if (hatWert(row, c)) ++n;
    return n;
}

// True when every filled cell of the row is a text: a header names its columns, it holds no numbers or
// dates.
bool nurTexte(const plat::XlsRow& row) {
    for (int c = 0; c < static_cast<int>(row.cells.size()); ++c)
        if (hatWert(row, c) && row.cell(c).typeId() != QMetaType::QString) return false;
    return true;
}

// The middle of the filled cells' counts of rows[mitWert[von]] to rows[mitWert[bis - 1]] (von < bis).
int mitte(const std::vector<plat::XlsRow>& rows, const std::vector<size_t>& mitWert, size_t von, size_t bis) {
    std::vector<int> n;
    for (size_t j = von; j < bis; ++j) n.push_back(gefuellt(rows[mitWert[j]]));
    std::nth_element(n.begin(), n.begin() + static_cast<std::ptrdiff_t>(n.size() / 2), n.end());
    return n[n.size() / 2];
}

// Rows below a line whose filled cells give the table's width: enough that one row with a gap or a
// stray note does not decide.
constexpr size_t kZeilenFuerBreite = 15;

// The guess of the header row: the first row with a value that is no title line. Each line is
// measured against the rows below it (the middle of their filled cells' counts, their width). A line
// is a title
// - when it is narrower than they are and has at most half as many cells, or an empty row parts it
//   from them ("Schülerliste 2026/27" in A1 over a table from B3);
// - when an empty row parts it from a block of rows below that is no wider ("Schülerliste | 2026/27"
//   over a two-column table): the block begins with its own header;
// - when the line right below it holds only texts, at least twice as many, and no row further below
//   is wider (a title of three cells over a header of eight whose rows fill three): that line is the
//   header.
// So a header that leaves one column without a title still is the header. Returns rows.size() when
// no row holds a value. The user sees the guess and may choose another row.
size_t kopfFinden(const std::vector<plat::XlsRow>& rows) {
    std::vector<size_t> mitWert;  // indexes of the rows with a value
    for (size_t r = 0; r < rows.size(); ++r)
        if (ersteSpalteMitWert(rows[r]) >= 0) mitWert.push_back(r);
    for (size_t k = 0; k < mitWert.size(); ++k) {
        const size_t bis = std::min(mitWert.size(), k + 1 + kZeilenFuerBreite);
        if (k + 1 == bis) return mitWert[k];  // nothing below: the header, even of an empty table
        const plat::XlsRow& zeile = rows[mitWert[k]];
        const plat::XlsRow& naechste = rows[mitWert[k + 1]];
        const int breite = mitte(rows, mitWert, k + 1, bis);
        const int n = gefuellt(zeile);
        const bool abgesetzt = naechste.index > zeile.index + 1;
        const bool schmal = n < breite && (2 * n <= breite || abgesetzt);
        const bool ueberBlock =
            abgesetzt && n <= breite && k + 2 < mitWert.size() && rows[mitWert[k + 2]].index == naechste.index + 1;
        bool ueberKopf = false;
        if (!abgesetzt && k + 2 < bis) {
            const int m = gefuellt(naechste);
            int breitesteDarunter = 0;
            for (size_t j = k + 2; j < bis; ++j)
                breitesteDarunter = std::max(breitesteDarunter, gefuellt(rows[mitWert[j]]));
            ueberKopf =
                m >= 2 * n && m >= breitesteDarunter && m > mitte(rows, mitWert, k + 2, bis) && nurTexte(naechste);
        }
        if (!schmal && !ueberBlock && !ueberKopf) return mitWert[k];
    }
    return rows.size();
}

// The file as it stands now.
Dateistand standVon(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash summe(QCryptographicHash::Sha256);
    if (!summe.addData(&f)) return {};
    return {true, summe.result()};
}

// The sheet read, kept for the O K, and its header in effect.
std::optional<Gelesen> gGelesen;

// The index in rows of the first row from sheet row zeile (from 1) on; rows.size() when there is none.
size_t abZeile(const std::vector<plat::XlsRow>& rows, int zeile) {
    return static_cast<size_t>(std::lower_bound(rows.begin(), rows.end(), zeile - 1,
                                                [](const plat::XlsRow& r, int i) { return r.index < i; }) -
                               rows.begin());
}

// A name as a list's text is matched: letter case and the blanks around it aside.
QString schluessel(const QString& name) { return name.trimmed().toCaseFolded(); }

// The list entries of the columns spalten (from 0) with the titles titel (see Tabellenkopf): each title that is
// the first of its key and not "Auswählen" as it stands, then a made name for every other column that reads like
// none before it.
QStringList namenBilden(const QStringList& titel, const std::vector<int>& spalten) {
    QSet<QString> vergeben = {schluessel(kAuswaehlen)};
    std::vector<bool> eigen(spalten.size(), false);
    for (size_t i = 0; i < spalten.size(); ++i) {
        const QString k = schluessel(titel.at(static_cast<qsizetype>(i)));
        if (k.isEmpty() || vergeben.contains(k)) continue;
        vergeben.insert(k);
        eigen[i] = true;
    }
    QStringList namen;
    for (size_t i = 0; i < spalten.size(); ++i) {
        const QString& t = titel.at(static_cast<qsizetype>(i));
        if (eigen[i]) {
            namen << t;
            continue;
        }
        const QString nummer = QString::number(spalten[i] + 1);
        const QString basis = t.isEmpty() ? QStringLiteral("F") + nummer : QStringLiteral("%1 (%2)").arg(t, nummer);
        const QString buchstabe = plat::xlsCellName(0, spalten[i]).chopped(1);
        QString name = basis;
        for (int n = 1; vergeben.contains(schluessel(name)); ++n)
            name = n == 1 ? QStringLiteral("%1 (Spalte %2)").arg(basis, buchstabe)
                          : QStringLiteral("%1 (Spalte %2, %3)").arg(basis, buchstabe, QString::number(n));
        vergeben.insert(schluessel(name));
        namen << name;
    }
    return namen;
}

// The header row is rows[kopf], the table's first column the leftmost column with a value in the
// header or a row below it; title lines above and what stands beside them are no part of it. A
// column is offered when it has a title or a value in a data row.
Tabellenkopf tabelleFinden(const plat::XlsSheet& s, size_t kopf) {
    Tabellenkopf t;
    t.zeile = s.rows[kopf].index + 1;
    int erste = 0;  // set by the header row, which holds a value
    int breite = 0;
    std::vector<bool> belegt;
    for (size_t r = kopf; r < s.rows.size(); ++r) {
        const plat::XlsRow& row = s.rows[r];
        const int c0 = ersteSpalteMitWert(row);
        if (c0 < 0) continue;
        erste = r == kopf ? c0 : std::min(erste, c0);
        breite = std::max(breite, static_cast<int>(row.cells.size()));
        belegt.resize(static_cast<size_t>(breite), false);
        for (int c = c0; c < static_cast<int>(row.cells.size()); ++c)
            if (hatWert(row, c)) belegt[static_cast<size_t>(c)] = true;
    }
    const plat::XlsRow& kopfzeile = s.rows[kopf];
    for (int c = erste; c < breite; ++c) {
        if (!belegt[static_cast<size_t>(c)]) continue;
        t.spalten.push_back(c);
        t.titel << plat::xlsCellText(kopfzeile.cell(c)).trimmed();
    }
    t.namen = namenBilden(t.titel, t.spalten);
    return t;
}

// The table under header row zeile (from 1) of s, or the German reason why that row cannot be it.
std::optional<Tabellenkopf> kopfZuZeile(const plat::XlsSheet& s, int zeile, QString& fehler) {
    const auto& rows = s.rows;
    const int letzte = rows.empty() ? 0 : rows.back().index + 1;
    if (zeile < 1 || zeile > letzte) {
        fehler = QStringLiteral(
                     "Die Excel-Tabelle hat nur %1 Zeilen. Bitte wählen Sie als Kopfzeile eine der "
                     "Zeilen 1 bis %1.")
                     .arg(letzte);
        return std::nullopt;
    }
    const size_t i = zeilenIndex(rows, zeile);
    if (i == rows.size() || ersteSpalteMitWert(rows[i]) < 0) {
        fehler = QStringLiteral(
                     "Die Zeile %1 der Excel-Tabelle ist leer. Bitte wählen Sie als Kopfzeile die Zeile "
                     "mit den Namen der Spalten.")
                     .arg(zeile);
        return std::nullopt;
    }
    if (std::none_of(rows.begin() + static_cast<std::ptrdiff_t>(i) + 1, rows.end(),
                     [](const plat::XlsRow& r) { return ersteSpalteMitWert(r) >= 0; })) {
        fehler = QStringLiteral(
                     "Unter der Zeile %1 der Excel-Tabelle stehen keine Daten. Bitte wählen Sie als "
                     "Kopfzeile die Zeile mit den Namen der Spalten über den Schülerdaten.")
                     .arg(zeile);
        return std::nullopt;
    }
    return tabelleFinden(s, i);
}

// The table of s under the guessed header row, or the German reason why s holds none (datei: the file's name).
std::optional<Tabellenkopf> kopfRaten(const plat::XlsSheet& s, const QString& datei, QString& fehler) {
    const auto& rows = s.rows;
    const size_t kopf = kopfFinden(rows);
    if (kopf == rows.size()) {
        fehler = QStringLiteral("Die erste Tabelle der Excel-Datei '%1' ist leer.").arg(datei);
        return std::nullopt;
    }
    if (std::none_of(rows.begin() + static_cast<std::ptrdiff_t>(kopf) + 1, rows.end(),
                     [](const plat::XlsRow& r) { return ersteSpalteMitWert(r) >= 0; })) {
        fehler =
            QStringLiteral("Die erste Tabelle der Excel-Datei '%1' enthält nur eine Kopfzeile und keine Daten.")
                .arg(datei);
        return std::nullopt;
    }
    return tabelleFinden(s, kopf);
}

// Reads the workbook at pfad with the progress box, its state on disk taken first (a change while it is read is
// seen at the next look); a failure is shown and gives no value. No header yet.
std::optional<Gelesen> dateiLesen(const QString& pfad) {
    Gelesen g;
    g.pfad = pfad;
    g.stand = standVon(pfad);
    try {
        Fortschritt f(kFortschrittLesen, 0);
        g.blatt = plat::readFirstXlsSheet(pfad, [&f] { return f.weiter(); });
    } catch (const plat::XlsError& e) {
        if (!e.detail().isEmpty()) mdlFehler::Fehlerprotokoll_Schreiben(e.text(), e.detail());
        plat::MsgBox(Mit_Dateiname(e.text() + QStringLiteral("\r\nEs wurde nichts übernommen."),
                                   QFileInfo(pfad).fileName(), plat::mb::OKOnly));
        return std::nullopt;
    }
    return g;
}

void alsGelesen(Gelesen g) {
    gGelesen = std::move(g);
    gExcelTabelle = gGelesen->blatt.name;
    gExcelSpalten = gGelesen->kopf.namen;
}

// ---- A workbook changed on disk ----

// A row's cells as the import reads them, to compare two readings: its texts (plat::xlsCellText, as they stand, the
// empty cells at its end left out), whether it was read whole and its formula cells without a value.
struct Zellen {
    int zeile = 0;  // from 0
    QStringList texte;
    bool ganz = true;
    std::vector<int> ohneWert;
    bool operator==(const Zellen&) const = default;
};

// Whether two readings of the workbook hold the same cells, each at its place: the file was saved again as it was.
// A row read whole that shows no text and holds no formula without a value is as good as no row.
bool gleicheZellen(const plat::XlsSheet& a, const plat::XlsSheet& b) {
    const auto zeilen = [](const plat::XlsSheet& s) {
        std::vector<Zellen> z;
        for (const plat::XlsRow& row : s.rows) {
            Zellen zellen{row.index, {}, row.read, row.withoutValue};
            for (const QVariant& zelle : row.cells) zellen.texte << plat::xlsCellText(zelle);
            while (!zellen.texte.isEmpty() && zellen.texte.back().isEmpty()) zellen.texte.removeLast();
            if (!zellen.texte.isEmpty() || !zellen.ganz || !zellen.ohneWert.empty()) z.push_back(std::move(zellen));
        }
        return z;
    };
    return zeilen(a) == zeilen(b);
}

// How many columns of a header carry the title t, as a list's text is matched (letter case and the blanks around
// aside).
qsizetype spaltenMitTitel(const QStringList& titel, const QString& t) {
    const QString k = schluessel(t);
    return std::count_if(titel.begin(), titel.end(), [&k](const QString& s) { return schluessel(s) == k; });
}

// Why a list lost its column after the workbook changed; the order in which the message names them.
enum class Verlust {
    OhneTabelle,         // the changed sheet holds no table
    OhneTitel,           // the column had no title
    TitelMehrfach,       // another column carried its title in the file as shown
    TitelJetztMehrfach,  // its title, one column's only before, is several columns' now
    TitelFehlt,          // the header holds its title no more
};
constexpr size_t kVerluste = static_cast<size_t>(Verlust::TitelFehlt) + 1;

// The column of the reading neu that entry i of the reading alt names there: the one column that carries its title,
// where no other column carries that title in either reading. Else no column, and why.
std::variant<int, Verlust> spalteJetzt(const Gelesen& alt, qsizetype i, const Gelesen& neu) {
    if (!neu.kopfFehler.isEmpty()) return Verlust::OhneTabelle;
    const QString& titel = alt.kopf.titel.at(i);
    if (titel.isEmpty()) return Verlust::OhneTitel;
    if (spaltenMitTitel(alt.kopf.titel, titel) > 1) return Verlust::TitelMehrfach;
    const qsizetype jetzt = spaltenMitTitel(neu.kopf.titel, titel);
    if (jetzt > 1) return Verlust::TitelJetztMehrfach;
    if (jetzt == 0) return Verlust::TitelFehlt;
    const QString k = schluessel(titel);
    return static_cast<int>(std::find_if(neu.kopf.titel.begin(), neu.kopf.titel.end(),
                                         [&k](const QString& t) { return schluessel(t) == k; }) -
                            neu.kopf.titel.begin());
}

// Whether the header row of a reading still holds every title the header held before (titel, letter case and the
// blanks around aside, each as often as before, wherever in the row): a column added, moved or filled anew leaves
// it the header; a title line put above the table, a title renamed or deleted does not.
bool titelGehalten(const QStringList& titel, const QStringList& jetzt) {
    QHash<QString, int> offen;
    for (const QString& t : jetzt) ++offen[schluessel(t)];
    for (const QString& t : titel)
        if (!t.isEmpty() && --offen[schluessel(t)] < 0) return false;
    return true;
}

// Whether the header row of a reading holds none of the titles the header held before (titel, as in titelGehalten):
// a header row deleted leaves the first pupil's row in its place.
bool keinTitelGehalten(const QStringList& titel, const QStringList& jetzt) {
    QSet<QString> da;
    for (const QString& t : jetzt) da.insert(schluessel(t));
    return std::none_of(titel.begin(), titel.end(),
                        [&da](const QString& t) { return !t.isEmpty() && da.contains(schluessel(t)); });
}

// The one row of the sheet s that holds every title of before (titel, as in titelGehalten) and can be the header
// (kopfZuZeile); no value when no row does or more than one.
std::optional<Tabellenkopf> kopfMitTiteln(const plat::XlsSheet& s, const QStringList& titel) {
    std::optional<Tabellenkopf> gefunden;
    for (const plat::XlsRow& row : s.rows) {
        QStringList texte;
        for (const QVariant& zelle : row.cells) texte << plat::xlsCellText(zelle).trimmed();
        QString fehler;
        std::optional<Tabellenkopf> kopf;
        if (!titelGehalten(titel, texte) || !(kopf = kopfZuZeile(s, row.index + 1, fehler))) continue;
        if (gefunden) return std::nullopt;
        gefunden = std::move(kopf);
    }
    return gefunden;
}

// Sets the header of the reading neu of the changed file: the row in effect before (alt) where it still holds the
// titles it held, else the one row that holds them now (a title line put above the table), else the guess, else
// none (kopfFehler). Returns what the message says of it: that the row in effect before no longer holds its titles,
// which row is the header now and that its entries count as column names and are not taken, where that is another
// row or the same row holding none of them; or why the sheet holds no table; else nothing (a title renamed or
// deleted in the same row is told by the lists that lose their column).
QString kopfNeuSetzen(Gelesen& neu, const Tabellenkopf& alt) {
    if (alt.zeile > 0) {
        QString fehler;
        std::optional<Tabellenkopf> kopf = kopfZuZeile(neu.blatt, alt.zeile, fehler);
        if (kopf && titelGehalten(alt.titel, kopf->titel)) {
            neu.kopf = std::move(*kopf);
            return QString();
        }
    }
    std::optional<Tabellenkopf> kopf;
    if (alt.zeile > 0) kopf = kopfMitTiteln(neu.blatt, alt.titel);
    if (!kopf) kopf = kopfRaten(neu.blatt, QFileInfo(neu.pfad).fileName(), neu.kopfFehler);
    if (!kopf) return neu.kopfFehler;
    neu.kopf = std::move(*kopf);
    const bool selbeZeile = neu.kopf.zeile == alt.zeile;
    if (alt.zeile <= 0 || (selbeZeile && !keinTitelGehalten(alt.titel, neu.kopf.titel))) return QString();
    return QStringLiteral(
               "In der Zeile %1, der bisherigen Kopfzeile, stehen nicht mehr die Spaltennamen von vorher. Die "
               "Kopfzeile %2 die Zeile %3; ihre Einträge gelten jetzt als Spaltennamen und werden nicht übernommen.")
        .arg(alt.zeile)
        .arg(selbeZeile ? QStringLiteral("bleibt") : QStringLiteral("ist jetzt"))
        .arg(neu.kopf.zeile);
}

// The sentence before the lists that lost their column for the reason v: one list (eine) or several.
QString verlustSatz(Verlust v, bool eine) {
    const QString steht = eine ? QStringLiteral("die Liste steht wieder auf „Auswählen“:")
                               : QStringLiteral("die Listen stehen wieder auf „Auswählen“:");
    const QString nichtWiederzuerkennen =
        QStringLiteral(
            " Eine solche Spalte kann das Programm nach einer Änderung der Datei nicht sicher "
            "wiedererkennen; ") +
        steht;
    switch (v) {
    case Verlust::OhneTabelle:
        return eine ? QStringLiteral("Diese Liste steht deshalb wieder auf „Auswählen“:")
                    : QStringLiteral("Diese Listen stehen deshalb wieder auf „Auswählen“:");
    case Verlust::OhneTitel:
        return (eine ? QStringLiteral("Diese Liste nannte eine Spalte ohne Spaltennamen.")
                     : QStringLiteral("Diese Listen nannten Spalten ohne Spaltennamen.")) +
               nichtWiederzuerkennen;
    case Verlust::TitelMehrfach:
        return (eine
                    ? QStringLiteral("Diese Liste nannte eine Spalte, deren Spaltennamen auch eine andere Spalte trug.")
                    : QStringLiteral("Diese Listen nannten Spalten, deren Spaltennamen jeweils auch eine andere "
                                     "Spalte trug.")) +
               nichtWiederzuerkennen;
    case Verlust::TitelJetztMehrfach:
        return (eine ? QStringLiteral("Den Spaltennamen dieser Liste tragen in der geänderten Datei mehrere Spalten.")
                     : QStringLiteral("Die Spaltennamen dieser Listen tragen in der geänderten Datei jeweils mehrere "
                                      "Spalten.")) +
               QStringLiteral(" Welche davon die bisherige ist, kann das Programm nicht sicher erkennen; ") + steht;
    case Verlust::TitelFehlt:
        return (eine ? QStringLiteral("Den Spaltennamen dieser Liste gibt es in der Kopfzeile der geänderten Datei "
                                      "nicht mehr; ")
                     : QStringLiteral("Die Spaltennamen dieser Listen gibt es in der Kopfzeile der geänderten Datei "
                                      "nicht mehr; ")) +
               steht;
    }
    return QString();
}

// The message of Mappe_Neu_Lesen; ohneTabelle: the changed sheet holds no table (kopfSatz says why). verloren: per
// reason (Verlust), the lists that lost their column for it. As many lists named as the screen has room for, the file
// name cut to fit its width.
QString neuMeldung(const QString& datei, const QString& kopfSatz, bool ohneTabelle,
                   const std::array<std::vector<int>, kVerluste>& verloren,
                   const std::array<QString, kAnzahlListen>& listenTexte) {
    const QString schluss =
        ohneTabelle
            ? QStringLiteral("\r\n\r\nBitte berichtigen Sie die Excel-Datei und klicken Sie dann erneut auf „O K“.")
            : QStringLiteral("\r\n\r\nBitte prüfen Sie die Zuordnungen und klicken Sie erneut auf „O K“.");
    size_t meiste = 0;
    for (const std::vector<int>& listen : verloren) meiste = std::max(meiste, listen.size());
    // The message with the file name as shown (name), naming at most n lists of each reason.
    const auto text = [&](const QString& name, size_t n) {
        const auto zitat = [](const QString& d) { return QLatin1Char('\'') + d + QLatin1Char('\''); };
        QString t = QStringLiteral(
                        "Die Excel-Datei %1 wurde geändert, seit ihre Spalten angezeigt wurden. Es wurde nichts "
                        "übernommen. Das Fenster zeigt die Datei jetzt so, wie sie ist.")
                        .arg(zitat(name));
        if (!kopfSatz.isEmpty()) t += QStringLiteral("\r\n\r\n") + QString(kopfSatz).replace(zitat(datei), zitat(name));
        for (size_t v = 0; v < verloren.size(); ++v) {
            const std::vector<int>& listen = verloren[v];
            if (listen.empty()) continue;
            t += QStringLiteral("\r\n\r\n") + verlustSatz(static_cast<Verlust>(v), listen.size() == 1);
            t += Aufzaehlung(listen.size(), n, [&](size_t i) {
                const size_t k = static_cast<size_t>(listen[i]);
                return QStringLiteral("%1: „%2“").arg(Listenname(Zuordnungen()[k]), Gekuerzt(listenTexte[k].trimmed()));
            });
        }
        return t + schluss;
    };
    const QString name = Dateiname_Zeigen(
        datei, [&](const QString& d) { return text(d, meiste); }, plat::mb::Exclamation);
    return Meldung_Einpassen([&](size_t n) { return text(name, n); }, meiste, plat::mb::Exclamation);
}

}  // namespace

const Gelesen* intern::Gelesenes() { return gGelesen ? &*gGelesen : nullptr; }

int intern::ersteSpalteMitWert(const plat::XlsRow& row) {
    for (int c = 0; c < static_cast<int>(row.cells.size()); ++c)
        if (hatWert(row, c)) return c;
    return -1;
}

size_t intern::zeilenIndex(const std::vector<plat::XlsRow>& rows, int zeile) {
    const size_t i = abZeile(rows, zeile);
    return i < rows.size() && rows[i].index == zeile - 1 ? i : rows.size();
}

bool Excel_Spalten_Auflisten() {
    std::optional<Gelesen> g = dateiLesen(gDateiPfad);
    if (!g) return false;
    QString fehler;
    std::optional<Tabellenkopf> kopf = kopfRaten(g->blatt, QFileInfo(g->pfad).fileName(), fehler);
    if (!kopf) {
        plat::MsgBox(Mit_Dateiname(fehler + QStringLiteral(" Es wurde nichts übernommen."),
                                   QFileInfo(g->pfad).fileName(), plat::mb::OKOnly));
        return false;
    }
    g->kopf = std::move(*kopf);
    alsGelesen(std::move(*g));
    return true;
}

int Kopfzeile() { return gGelesen ? gGelesen->kopf.zeile : 0; }

int Letzte_Zeile() { return gGelesen && !gGelesen->blatt.rows.empty() ? gGelesen->blatt.rows.back().index + 1 : 0; }

int Naechste_Zeile_Mit_Wert(int zeile, int richtung) {
    if (!gGelesen) return zeile;
    const auto& rows = gGelesen->blatt.rows;
    if (richtung > 0) {
        for (const plat::XlsRow& r : rows)
            if (r.index + 1 > zeile && ersteSpalteMitWert(r) >= 0) return r.index + 1;
    } else {
        for (auto r = rows.rbegin(); r != rows.rend(); ++r)
            if (r->index + 1 < zeile && ersteSpalteMitWert(*r) >= 0) return r->index + 1;
    }
    return zeile;
}

std::optional<Tabellenkopf> Tabellenkopf_Zu_Zeile(int zeile, QString& fehler) {
    if (!gGelesen) {
        fehler = QStringLiteral("Es ist keine Excel-Datei gelesen.");
        return std::nullopt;
    }
    return kopfZuZeile(gGelesen->blatt, zeile, fehler);
}

void Kopfzeile_Setzen(const Tabellenkopf& kopf) {
    if (!gGelesen) return;
    gGelesen->kopf = kopf;
    gGelesen->kopfFehler.clear();
    gExcelSpalten = kopf.namen;
}

int Blattspalte_Zu_Text(const QString& text) {
    if (!gGelesen) return -1;
    const Tabellenkopf& k = gGelesen->kopf;
    const int i = Spalte_Zu_Text(text, k.namen);
    return i < 0 ? -1 : k.spalten[static_cast<size_t>(i)];
}

Vorschau Vorschau_Lesen() {
    Vorschau v;
    if (!gGelesen) return v;
    const auto& rows = gGelesen->blatt.rows;
    // A few rows above the header show its titles; the rest of the rows are below it.
    v.ersteZeile = std::max(1, Kopfzeile() - 8);
    const int letzte = std::min(Letzte_Zeile(), v.ersteZeile + kVorschauZeilen - 1);
    const size_t von = abZeile(rows, v.ersteZeile);
    int links = -1, rechts = -1;
    for (size_t r = von; r < rows.size() && rows[r].index < letzte; ++r)
        for (int c = 0; c < static_cast<int>(rows[r].cells.size()); ++c)
            if (hatWert(rows[r], c)) {
                links = links < 0 ? c : std::min(links, c);
                rechts = std::max(rechts, c);
            }
    if (links < 0) return v;
    v.ersteSpalte = links;
    v.spalten = std::min(rechts - links + 1, kVorschauSpalten);
    v.zellen.assign(static_cast<size_t>(std::max(0, letzte - v.ersteZeile + 1)), QStringList());
    for (QStringList& z : v.zellen)
        for (int c = 0; c < v.spalten; ++c) z << QString();
    for (size_t r = von; r < rows.size() && rows[r].index < letzte; ++r) {
        QStringList& z = v.zellen[static_cast<size_t>(rows[r].index + 1 - v.ersteZeile)];
        for (int c = 0; c < v.spalten; ++c) {
            QString text = plat::xlsCellText(rows[r].cell(links + c));
            text.replace(QLatin1String("\r\n"), QLatin1String(" "));
            text.replace(QLatin1Char('\n'), QLatin1Char(' '));
            text.replace(QLatin1Char('\r'), QLatin1Char(' '));
            z[c] = text;
        }
    }
    return v;
}

bool Nicht_Zugeordnet(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() || t.compare(kAuswaehlen, Qt::CaseInsensitive) == 0;
}

std::vector<int> Zuordnung_Pruefen(const std::array<QString, kAnzahlListen>& listenTexte) {
    std::vector<int> ohneSpalte;
    const QStringList& namen = gGelesen ? gGelesen->kopf.namen : gExcelSpalten;
    for (int k = 0; k < kAnzahlListen; ++k) {
        const QString& t = listenTexte[static_cast<size_t>(k)];
        if (!Nicht_Zugeordnet(t) && Spalte_Zu_Text(t, namen) < 0) ohneSpalte.push_back(k);
    }
    return ohneSpalte;
}

bool Zuordnung_Pruefen_Melden(const std::array<QString, kAnzahlListen>& listenTexte) {
    const std::vector<int> ohneSpalte = Zuordnung_Pruefen(listenTexte);
    if (ohneSpalte.empty()) return true;
    const QString text = ohneSpalte.size() == 1 ? QStringLiteral("Diese Liste nennt keine Spalte der Excel-Tabelle:")
                                                : QStringLiteral("Diese Listen nennen keine Spalte der Excel-Tabelle:");
    const auto liste = [&](size_t i) {
        const size_t k = static_cast<size_t>(ohneSpalte[i]);
        return QStringLiteral("%1: „%2“").arg(Listenname(Zuordnungen()[k]), Gekuerzt(listenTexte[k]));
    };
    const QString schluss = QStringLiteral(
        "\r\n\r\nBitte wählen Sie in jeder Liste eine Spalte aus oder „Auswählen“, wenn das Feld nicht übernommen "
        "werden soll. Es wurde nichts übernommen.");
    // As many lists named as the screen has room for.
    plat::MsgBox(Meldung_Einpassen([&](size_t n) { return text + Aufzaehlung(ohneSpalte.size(), n, liste) + schluss; },
                                   ohneSpalte.size(), plat::mb::Exclamation),
                 plat::mb::Exclamation);
    return false;
}

int Spalte_Zu_Text(const QString& text, const QStringList& spalten) {
    if (Nicht_Zugeordnet(text)) return -1;
    const QString k = schluessel(text);
    for (qsizetype i = 0; i < spalten.size(); ++i)
        if (schluessel(spalten.at(i)) == k) return static_cast<int>(i);
    return -1;
}

bool Mappe_Geaendert() { return gGelesen && standVon(gGelesen->pfad) != gGelesen->stand; }

std::optional<Neueinlesung> Mappe_Neu_Lesen(const std::array<QString, kAnzahlListen>& listenTexte) {
    if (!gGelesen) return std::nullopt;
    std::optional<Gelesen> neu = dateiLesen(gGelesen->pfad);
    if (!neu) return std::nullopt;
    const Gelesen& alt = *gGelesen;
    // Saved again with the same cells: the header in effect stays, and so does every list's column.
    const bool gleich = gleicheZellen(alt.blatt, neu->blatt);
    QString kopfSatz;
    if (gleich) {
        neu->kopf = alt.kopf;
        neu->kopfFehler = alt.kopfFehler;
        kopfSatz = alt.kopfFehler;
    } else {
        kopfSatz = kopfNeuSetzen(*neu, alt.kopf);
    }
    Neueinlesung n;
    std::array<std::vector<int>, kVerluste> verloren;
    for (size_t k = 0; k < listenTexte.size(); ++k) {
        const QString& text = listenTexte[k];
        n.texte[k] = text;
        const int i = Spalte_Zu_Text(text, alt.kopf.namen);
        // "Auswählen", or a text typed that named no column: no column was chosen, the text stays as typed, and
        // O K judges it against the file as it is now.
        if (i < 0) continue;
        const std::variant<int, Verlust> jetzt = gleich ? std::variant<int, Verlust>(i) : spalteJetzt(alt, i, *neu);
        if (const int* j = std::get_if<int>(&jetzt)) {
            n.texte[k] = neu->kopf.namen.at(*j);
            continue;
        }
        n.texte[k] = kAuswaehlen;
        n.verloren.push_back(static_cast<int>(k));
        verloren[static_cast<size_t>(std::get<Verlust>(jetzt))].push_back(static_cast<int>(k));
    }
    n.meldung =
        neuMeldung(QFileInfo(neu->pfad).fileName(), kopfSatz, !neu->kopfFehler.isEmpty(), verloren, listenTexte);
    alsGelesen(std::move(*neu));
    return n;
}

}  // namespace mdlExcelImport
