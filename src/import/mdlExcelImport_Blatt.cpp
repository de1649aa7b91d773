// The sheet's side of the Excel import: reading the workbook, finding its table and header row, naming the
// columns for the lists, the preview, and reading a workbook again that changed on disk since it was shown.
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
#include <functional>
#include <iterator>
#include <unordered_map>
#include <utility>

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
        plat::MsgBox(e.text() + QStringLiteral("\r\nEs wurde nichts übernommen."));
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

// Whether the title (not empty) is one column's only among titel, as a list's text is matched.
bool einzigerTitel(const QStringList& titel, const QString& t) {
    const QString k = schluessel(t);
    return std::count_if(titel.begin(), titel.end(), [&k](const QString& s) { return schluessel(s) == k; }) == 1;
}

// The data rows of g (the rows below its header that hold a value), as indexes into its rows.
std::vector<size_t> datenzeilen(const Gelesen& g) {
    std::vector<size_t> d;
    const auto& rows = g.blatt.rows;
    for (size_t r = abZeile(rows, g.kopf.zeile + 1); r < rows.size(); ++r)
        if (ersteSpalteMitWert(rows[r]) >= 0) d.push_back(r);
    return d;
}

// The columns whose title is one column's only in the reading alt and in the reading neu (the name, the first name,
// ...): each as its column in alt and in neu.
std::vector<std::pair<int, int>> schluesselspalten(const Gelesen& alt, const Gelesen& neu) {
    std::vector<std::pair<int, int>> spalten;
    for (qsizetype i = 0; i < alt.kopf.titel.size(); ++i) {
        const QString k = schluessel(alt.kopf.titel.at(i));
        if (k.isEmpty() || !einzigerTitel(alt.kopf.titel, k) || !einzigerTitel(neu.kopf.titel, k)) continue;
        const auto j = std::find_if(neu.kopf.titel.begin(), neu.kopf.titel.end(),
                                    [&k](const QString& t) { return schluessel(t) == k; }) -
                       neu.kopf.titel.begin();
        spalten.emplace_back(alt.kopf.spalten[static_cast<size_t>(i)], neu.kopf.spalten[static_cast<size_t>(j)]);
    }
    return spalten;
}

// The sheet's columns of the reading alt that the lists of the surname and the first name name (listenTexte, in the
// order of Zuordnungen()).
std::vector<int> namensspalten(const Gelesen& alt, const std::array<QString, kAnzahlListen>& listenTexte) {
    std::vector<int> spalten;
    for (const int liste : intern::kNamenslisten) {
        const int i = Spalte_Zu_Text(listenTexte[static_cast<size_t>(Position(liste))], alt.kopf.namen);
        if (i >= 0) spalten.push_back(alt.kopf.spalten[static_cast<size_t>(i)]);
    }
    return spalten;
}

// The pairs of a data row of the reading alt (da) and one of the reading neu (dn) that hold the same key, each key
// once in either reading, as indexes into their rows, in the order of alt.
std::vector<std::pair<size_t, size_t>> paareNach(const std::vector<size_t>& da, const std::vector<size_t>& dn,
                                                 const std::function<QString(size_t)>& schluesselAlt,
                                                 const std::function<QString(size_t)>& schluesselNeu) {
    // Per key: its row in each reading and in how many rows it stands there.
    struct Orte {
        size_t alt = 0, neu = 0;
        int inAlt = 0, inNeu = 0;
    };
    QHash<QString, Orte> orte;
    for (size_t r : da) {
        Orte& o = orte[schluesselAlt(r)];
        o.alt = r;
        ++o.inAlt;
    }
    for (size_t r : dn) {
        Orte& o = orte[schluesselNeu(r)];
        o.neu = r;
        ++o.inNeu;
    }
    std::vector<std::pair<size_t, size_t>> paare;
    for (const Orte& o : std::as_const(orte))
        if (o.inAlt == 1 && o.inNeu == 1) paare.emplace_back(o.alt, o.neu);
    std::sort(paare.begin(), paare.end());
    return paare;
}

// The pupils' rows of the reading alt and of the reading neu that are the same row of the table, as indexes into
// their rows. A row is known by its texts in the columns of schluesselspalten (its names, its class, ...): rows that
// hold the same texts there, each once in either reading, are paired wherever they stand, so that rows put in, sorted
// anew or deleted do not matter. Where that pairs fewer than half of the data rows of the shorter reading (a column
// such as the class filled anew in every row), the columns of those that the lists of the surname and the first name
// name (namensspalten, the sheet's columns in alt) are the key: namesakes stay unpaired. Where that does not pair half
// either, the rows are paired by their distance from the header.
std::vector<std::pair<size_t, size_t>> zeilenPaaren(const Gelesen& alt, const Gelesen& neu,
                                                    const std::vector<int>& namensspalten) {
    const std::vector<size_t> da = datenzeilen(alt);
    const std::vector<size_t> dn = datenzeilen(neu);
    const size_t kuerzer = std::min(da.size(), dn.size());
    const std::vector<std::pair<int, int>> alle = schluesselspalten(alt, neu);
    std::vector<std::pair<int, int>> namen;
    std::copy_if(alle.begin(), alle.end(), std::back_inserter(namen), [&namensspalten](const auto& s) {
        return std::find(namensspalten.begin(), namensspalten.end(), s.first) != namensspalten.end();
    });
    const auto nachSpalten = [&](const std::vector<std::pair<int, int>>& spalten) {
        if (spalten.empty()) return std::vector<std::pair<size_t, size_t>>();
        const auto texte = [&spalten](const Gelesen& g, size_t r, bool vonAlt) {
            QStringList t;
            for (const auto& [a, n] : spalten) t << plat::xlsCellText(g.blatt.rows[r].cell(vonAlt ? a : n)).trimmed();
            return t.join(QChar(0x1F));
        };
        return paareNach(
            da, dn, [&](size_t r) { return texte(alt, r, true); }, [&](size_t r) { return texte(neu, r, false); });
    };
    const auto genug = [kuerzer](const std::vector<std::pair<size_t, size_t>>& paare) {
        return !paare.empty() && 2 * paare.size() >= kuerzer;
    };
    if (std::vector<std::pair<size_t, size_t>> paare = nachSpalten(alle); genug(paare)) return paare;
    if (namen.size() < alle.size())
        if (std::vector<std::pair<size_t, size_t>> paare = nachSpalten(namen); genug(paare)) return paare;
    const auto abstand = [](const Gelesen& g) {
        return [&g](size_t r) { return QString::number(g.blatt.rows[r].index + 1 - g.kopf.zeile); };
    };
    return paareNach(da, dn, abstand(alt), abstand(neu));
}

// The cells of the rows paired between the reading alt and the reading neu (zeilenPaaren), column by column, each
// column of each reading read once and only when it is asked for: the texts as the import takes them (the blanks
// around them removed), in the order of the pairs.
class Abgleich {
public:
    Abgleich(const Gelesen& alt, const Gelesen& neu, std::vector<std::pair<size_t, size_t>> paare)
        : m_alt(alt), m_neu(neu), m_paare(std::move(paare)) {}
    // The texts of the sheet's column spalte in the paired rows of the reading alt, of the reading neu.
    const std::vector<QString>& alt(int spalte) { return texte(m_ausAlt, spalte, true); }
    const std::vector<QString>& neu(int spalte) { return texte(m_ausNeu, spalte, false); }

private:
    const std::vector<QString>& texte(std::unordered_map<int, std::vector<QString>>& gelesen, int spalte, bool vonAlt) {
        if (const auto it = gelesen.find(spalte); it != gelesen.end()) return it->second;
        std::vector<QString> t;
        t.reserve(m_paare.size());
        for (const auto& [a, n] : m_paare)
            t.push_back(vonAlt ? plat::xlsCellText(m_alt.blatt.rows[a].cell(spalte)).trimmed()
                               : plat::xlsCellText(m_neu.blatt.rows[n].cell(spalte)).trimmed());
        return gelesen.emplace(spalte, std::move(t)).first->second;
    }

    const Gelesen& m_alt;
    const Gelesen& m_neu;
    const std::vector<std::pair<size_t, size_t>> m_paare;
    // Kept where a reference stays valid while further columns are read.
    std::unordered_map<int, std::vector<QString>> m_ausAlt, m_ausNeu;
};

// The paired rows where the texts a and b (of two columns, Abgleich) are the same and not empty.
int gleich(const std::vector<QString>& a, const std::vector<QString>& b) {
    int n = 0;
    for (size_t r = 0; r < a.size(); ++r)
        if (!a[r].isEmpty() && a[r] == b[r]) ++n;
    return n;
}

// The paired rows where a or b holds a text.
int verglichen(const std::vector<QString>& a, const std::vector<QString>& b) {
    int n = 0;
    for (size_t r = 0; r < a.size(); ++r)
        if (!a[r].isEmpty() || !b[r].isEmpty()) ++n;
    return n;
}

// Whether entry i of the reading alt and entry j of the reading neu name the very same column (see
// Mappe_Neu_Lesen): the same name and title as a list's text is matched (a title saved anew in other letters,
// "NACHNAME" for "Nachname", is the same title), and either a title one column's only in both, or (an untitled
// column, a repeated title) the cells leave no doubt: the column stands at the same place, holds the same text in more
// than half of the paired rows with a text there in either, and no other column of neu holds its texts as well, unless
// the column at that place held them as well before (twin columns that stood unchanged). Where no paired row holds a
// text there, there is doubt. So a column put in before an untitled one or a repeated title, which shifts it, is told
// apart, also a copy of it with a few cells changed, and two columns of one title swapped; a cell corrected is not.
bool dieselbeSpalte(const Gelesen& alt, qsizetype i, const Gelesen& neu, qsizetype j, Abgleich& abgleich) {
    const QString& titel = alt.kopf.titel.at(i);
    if (schluessel(neu.kopf.titel.at(j)) != schluessel(titel) ||
        schluessel(neu.kopf.namen.at(j)) != schluessel(alt.kopf.namen.at(i)))
        return false;
    if (!titel.isEmpty() && einzigerTitel(alt.kopf.titel, titel) && einzigerTitel(neu.kopf.titel, titel))
        return true;
    const int spalte = alt.kopf.spalten[static_cast<size_t>(i)];
    if (neu.kopf.spalten[static_cast<size_t>(j)] != spalte) return false;
    const std::vector<QString>& vorher = abgleich.alt(spalte);
    const int amPlatz = gleich(vorher, abgleich.neu(spalte));
    const int n = verglichen(vorher, abgleich.neu(spalte));
    if (2 * amPlatz <= n) return false;  // also where no paired row holds a text there: doubt
    for (const int c : neu.kopf.spalten) {
        if (c == spalte) continue;
        const int dort = gleich(vorher, abgleich.neu(c));
        if (dort >= amPlatz && gleich(vorher, abgleich.alt(c)) < dort) return false;
    }
    return true;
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

// The message of Mappe_Neu_Lesen; ohneTabelle: the changed sheet holds no table (kopfSatz says why). As many lists
// named as the screen has room for.
QString neuMeldung(const QString& datei, const QString& kopfSatz, bool ohneTabelle, const std::vector<int>& verloren,
                   const std::array<QString, kAnzahlListen>& listenTexte) {
    QString text = QStringLiteral(
                       "Die Excel-Datei '%1' wurde geändert, seit ihre Spalten angezeigt wurden. Es wurde nichts "
                       "übernommen. Das Fenster zeigt die Datei jetzt so, wie sie ist.")
                       .arg(datei);
    if (!kopfSatz.isEmpty()) text += QStringLiteral("\r\n\r\n") + kopfSatz;
    if (!verloren.empty())
        text += verloren.size() == 1
                    ? QStringLiteral(
                          "\r\n\r\nDiese Liste nennt in der geänderten Datei nicht mehr dieselbe Spalte und steht "
                          "wieder auf „Auswählen“:")
                    : QStringLiteral(
                          "\r\n\r\nDiese Listen nennen in der geänderten Datei nicht mehr dieselbe Spalte und stehen "
                          "wieder auf „Auswählen“:");
    const QString schluss =
        ohneTabelle
            ? QStringLiteral("\r\n\r\nBitte berichtigen Sie die Excel-Datei und klicken Sie dann erneut auf „O K“.")
            : QStringLiteral("\r\n\r\nBitte prüfen Sie die Zuordnungen und klicken Sie erneut auf „O K“.");
    const auto liste = [&](size_t i) {
        const size_t k = static_cast<size_t>(verloren[i]);
        return QStringLiteral("%1: „%2“").arg(Listenname(Zuordnungen()[k]), Gekuerzt(listenTexte[k].trimmed()));
    };
    return Meldung_Einpassen([&](size_t n) { return text + Aufzaehlung(verloren.size(), n, liste) + schluss; },
                             verloren.size(), plat::mb::Exclamation);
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
        plat::MsgBox(fehler + QStringLiteral(" Es wurde nichts übernommen."));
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
    const QString kopfSatz = kopfNeuSetzen(*neu, gGelesen->kopf);
    Abgleich abgleich(*gGelesen, *neu,
                      neu->kopfFehler.isEmpty() ? zeilenPaaren(*gGelesen, *neu, namensspalten(*gGelesen, listenTexte))
                                                : std::vector<std::pair<size_t, size_t>>());
    Neueinlesung n;
    for (size_t k = 0; k < listenTexte.size(); ++k) {
        const QString& text = listenTexte[k];
        n.texte[k] = text;
        const int alt = Spalte_Zu_Text(text, gGelesen->kopf.namen);
        // "Auswählen", or a text typed that named no column: no column was chosen, the text stays as typed, and
        // O K judges it against the file as it is now.
        if (alt < 0) continue;
        const int jetzt = Spalte_Zu_Text(text, neu->kopf.namen);
        if (jetzt >= 0 && dieselbeSpalte(*gGelesen, alt, *neu, jetzt, abgleich)) {
            n.texte[k] = neu->kopf.namen.at(jetzt);
            continue;
        }
        n.texte[k] = kAuswaehlen;
        n.verloren.push_back(static_cast<int>(k));
    }
    n.meldung =
        neuMeldung(QFileInfo(neu->pfad).fileName(), kopfSatz, !neu->kopfFehler.isEmpty(), n.verloren, listenTexte);
    alsGelesen(std::move(*neu));
    return n;
}

}  // namespace mdlExcelImport
