#include "import/mdlExcelImport.h"

#include "import/frmExcelDaten.h"
#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/valuetext.h"
#include "platform/xlsread.h"
#include "pupils/beitraege.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFileOpenSave.h"

#include "shell/mdlFehler.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QProgressDialog>
#include <QSet>
#include <algorithm>
#include <utility>

namespace mdlExcelImport {

namespace {

using Felder = std::vector<std::pair<QString, plat::Value>>;

// True when the cell holds a value (a formula without one counts as a value: it is named later).
bool hatWert(const plat::XlsRow& row, int c) {
    if (std::find(row.withoutValue.begin(), row.withoutValue.end(), c) != row.withoutValue.end()) return true;
    return !plat::xlsCellText(row.cell(c)).trimmed().isEmpty();
}

// The first column of the row with a value; -1 when it has none (only empty texts and blanks).
int ersteSpalteMitWert(const plat::XlsRow& row) {
    for (int c = 0; c < static_cast<int>(row.cells.size()); ++c)
        if (hatWert(row, c)) return c;
    return -1;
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

// The file as it stood: when O K finds it otherwise, the sheet is read again.
struct Dateistand {
    bool datei = false;
    qint64 groesse = 0;
    QDateTime geaendert;
    bool operator==(const Dateistand&) const = default;
};
Dateistand standVon(const QString& pfad) {
    const QFileInfo i(pfad);
    return {i.isFile(), i.size(), i.lastModified()};
}

// The sheet read when the workbook was chosen, kept for the O K, and its header in effect.
struct Gelesen {
    QString pfad;
    Dateistand stand;
    plat::XlsSheet blatt;
    Tabellenkopf kopf;
    // Set when the header row kept through a new reading of the changed file no longer serves; kopf
    // then holds only its row.
    QString kopfFehler;
};
std::optional<Gelesen> gGelesen;

// The index in rows of the first row from sheet row zeile (from 1) on; rows.size() when there is none.
size_t abZeile(const std::vector<plat::XlsRow>& rows, int zeile) {
    return static_cast<size_t>(std::lower_bound(rows.begin(), rows.end(), zeile - 1,
                                                [](const plat::XlsRow& r, int i) { return r.index < i; }) -
                               rows.begin());
}

// The index in rows of the sheet row zeile (from 1); rows.size() when it holds no cell.
size_t zeilenIndex(const std::vector<plat::XlsRow>& rows, int zeile) {
    const size_t i = abZeile(rows, zeile);
    return i < rows.size() && rows[i].index == zeile - 1 ? i : rows.size();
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

// Reads the sheet of the chosen workbook with the progress box; a failure is shown and gives no value.
// kopfzeile 0 guesses the header row; another row (from 1) is kept as the header, and when it no
// longer serves, kopfFehler says why.
std::optional<Gelesen> blattLesen(int kopfzeile) {
    Gelesen g;
    g.pfad = gDateiPfad;
    g.stand = standVon(gDateiPfad);
    try {
        Fortschritt f(kFortschrittLesen, 0);
        g.blatt = plat::readFirstXlsSheet(gDateiPfad, [&f] { return f.weiter(); });
    } catch (const plat::XlsError& e) {
        if (!e.detail().isEmpty()) mdlFehler::Fehlerprotokoll_Schreiben(e.text(), e.detail());
        plat::MsgBox(e.text() + QStringLiteral("\r\nEs wurde nichts übernommen."));
        return std::nullopt;
    }
    if (kopfzeile > 0) {
        if (auto kopf = kopfZuZeile(g.blatt, kopfzeile, g.kopfFehler))
            g.kopf = std::move(*kopf);
        else
            g.kopf.zeile = kopfzeile;
        return g;
    }
    const auto& rows = g.blatt.rows;
    const auto kopf = rows.begin() + static_cast<std::ptrdiff_t>(kopfFinden(rows));
    if (kopf == rows.end()) {
        plat::MsgBox(QStringLiteral("Die erste Tabelle der Excel-Datei '%1' ist leer. Es wurde nichts übernommen.")
                         .arg(gDateiName));
        return std::nullopt;
    }
    if (std::none_of(kopf + 1, rows.end(), [](const plat::XlsRow& r) { return ersteSpalteMitWert(r) >= 0; })) {
        plat::MsgBox(QStringLiteral("Die erste Tabelle der Excel-Datei '%1' enthält nur eine Kopfzeile und "
                                    "keine Daten. Es wurde nichts übernommen.")
                         .arg(gDateiName));
        return std::nullopt;
    }
    g.kopf = tabelleFinden(g.blatt, static_cast<size_t>(kopf - rows.begin()));
    return g;
}

// The date of birth's and the class's lists (their indexes).
constexpr int kGeburtsdatumListe = 2;
constexpr int kKlassenListe = 3;
// The two fee lists: their positions in Zuordnungen() (lists 4 and 5) and the fee fields they feed.
constexpr int kBeitragslisten[2] = {4, 5};
const char* const kBeitragsfelder[2] = {"Beitrag_0", "Beitrag_1"};

// A fee cell: its amount to four decimals and to the cent; neither when it is empty, or when the pupil
// window does not take it (fehler says why).
struct Beitrag {
    std::optional<std::int64_t> wert;  // ten-thousandths, four decimals
    std::optional<std::int64_t> cent;  // ten-thousandths, to the cent as the pupil window keeps it
    beitraege::Fehler fehler = beitraege::Fehler::Keiner;
};
Beitrag beitragLesen(const QString& text) {
    Beitrag b;
    if (text.isEmpty()) return b;
    b.cent = beitraege::Auf_Cent(text, &b.fehler);
    // Whatever rounds to a cent within the bound lies within it to four decimals as well.
    if (b.cent) b.wert = plat::parseGermanAmount(text);
    return b;
}

// The fees of a row to the cent and their exact sum; summe stays empty when neither fee cell holds an amount.
struct Beitraege {
    std::array<Beitrag, 2> einzeln;
    std::optional<plat::CurrencySum> summe;
};
Beitraege beitraegeLesen(const ExcelZeile& z) {
    Beitraege b;
    std::vector<std::int64_t> werte;
    for (size_t i = 0; i < 2; ++i) {
        b.einzeln[i] = beitragLesen(z.zellen[static_cast<size_t>(Position(kBeitragslisten[i]))]);
        if (b.einzeln[i].cent) werte.push_back(*b.einzeln[i].cent);
    }
    if (!werte.empty()) b.summe = beitraege::Summe(werte);
    return b;
}

plat::Value betrag(const std::optional<std::int64_t>& zehntausendstel) {
    return zehntausendstel ? plat::Value::currency(*zehntausendstel) : plat::Value::null();
}

// A list's label as the user reads it, without its colon ("Betreuungsentgelt").
QString feldname(int position) {
    QString l = QString::fromUtf8(Zuordnungen()[static_cast<size_t>(position)].beschriftung);
    if (l.endsWith(QLatin1Char(':'))) l.chop(1);
    return l;
}

// How many refused cells a message lists one by one, of each kind.
constexpr size_t kZellfehlerGenannt = 12;

// The lines of the refused cells: "- Zeile 7, " and what zeile gives of the i-th; at most kZellfehlerGenannt, then
// how many more.
QString zellfehlerZeilen(size_t anzahl, const std::function<QString(size_t)>& zeile) {
    QString text;
    for (size_t i = 0; i < anzahl && i < kZellfehlerGenannt; ++i) text += QStringLiteral("\r\n- ") + zeile(i);
    if (anzahl > kZellfehlerGenannt) text += QStringLiteral("\r\n- … und %1 weitere").arg(anzahl - kZellfehlerGenannt);
    return text;
}

// The refused classes: each with its row, where it stands (wo) and the cell, and how a class is written.
QString klassenTeil(const std::vector<Klassenfehler>& fehler, const std::function<QString(const Klassenfehler&)>& wo) {
    return QStringLiteral(
               "Diese Klassen kann das Programm nicht übernehmen. Eine Klasse besteht nur aus ihrer Schulstufe von "
               "1 bis 99, ohne führende Null geschrieben, und direkt dahinter einem Buchstaben von a bis z (groß "
               "oder klein), z. B. „1a“ oder „10B“; bei Schulanfängern „0a“ bis „0z“ oder eine leere Zelle.\r\n") +
           zellfehlerZeilen(fehler.size(), [&](size_t i) {
               return QStringLiteral("Zeile %1, %2: „%3“")
                   .arg(fehler[i].zeile)
                   .arg(wo(fehler[i]), Zelle_Zeigen(fehler[i].text));
           });
}

// The refused fees: each with its row, where it stands (wo) and why.
QString beitragsTeil(const std::vector<Beitragsfehler>& fehler,
                     const std::function<QString(const Beitragsfehler&)>& wo) {
    return QStringLiteral(
               "Diese Beiträge kann das Programm nicht übernehmen. Beiträge sind Beträge in Euro ohne "
               "Währungszeichen, z. B. „12,50“ oder „1.250,00“. ") +
           beitraege::kGrenzeText + QStringLiteral("\r\n") + zellfehlerZeilen(fehler.size(), [&](size_t i) {
               return QStringLiteral("Zeile %1, %2: „%3“ (%4)")
                   .arg(fehler[i].zeile)
                   .arg(wo(fehler[i]), Zelle_Zeigen(fehler[i].text),
                        fehler[i].keinBetrag ? QStringLiteral("kein Betrag") : QStringLiteral("außerhalb der Grenze"));
           });
}

// The name Zelle_Zeigen gives a character one cannot see, or that looks like a blank and is none; empty for every
// other character.
QString unsichtbaresZeichen(char32_t z) {
    switch (z) {
    case U' ': return QString();
    case U'\t': return QStringLiteral("Tabulator");
    case U'\n':
    case U'\r': return QStringLiteral("Zeilenumbruch");
    case 0x00A0: return QStringLiteral("geschütztes Leerzeichen");
    case 0x00AD: return QStringLiteral("bedingter Trennstrich");
    case 0x200B: return QStringLiteral("breitenloses Leerzeichen");
    default: break;
    }
    // Besides the categories, the characters that change nothing one sees: variation selectors, the combining
    // grapheme joiner and the Hangul fillers.
    const bool unsichtbar = (z >= 0xFE00 && z <= 0xFE0F) || (z >= 0xE0100 && z <= 0xE01EF) ||
                            (z >= 0x180B && z <= 0x180D) || z == 0x034F || z == 0x115F || z == 0x1160 ||
                            z == 0x3164 || z == 0xFFA0;
    switch (QChar::category(z)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: break;
    default:
        if (!unsichtbar) return QString();
    }
    return QStringLiteral("U+%1").arg(static_cast<uint>(z), 4, 16, QLatin1Char('0')).toUpper();
}

// The refusal of the cells the program cannot take, the classes first, and that nothing was taken; empty when
// there are none.
QString zellenmeldung(const std::vector<Klassenfehler>& klassen,
                      const std::function<QString(const Klassenfehler&)>& klasseWo,
                      const std::vector<Beitragsfehler>& beitraege,
                      const std::function<QString(const Beitragsfehler&)>& beitragWo) {
    QStringList teile;
    if (!klassen.empty()) teile << klassenTeil(klassen, klasseWo);
    if (!beitraege.empty()) teile << beitragsTeil(beitraege, beitragWo);
    if (teile.isEmpty()) return QString();
    // A cell shown with a character one cannot see says what the marks mean.
    const auto versteckt = [](const QString& t) { return Zelle_Zeigen(t) != t; };
    if (std::any_of(klassen.begin(), klassen.end(), [&](const Klassenfehler& f) { return versteckt(f.text); }) ||
        std::any_of(beitraege.begin(), beitraege.end(), [&](const Beitragsfehler& f) { return versteckt(f.text); }))
        teile << QStringLiteral("Zwischen ‹ und › steht der Name eines Zeichens, das man in der Zelle nicht sieht.");
    return teile.join(QStringLiteral("\r\n\r\n")) +
           QStringLiteral("\r\n\r\nBitte berichtigen Sie die Excel-Datei. Es wurde nichts übernommen.");
}

}  // namespace

Fortschritt::Fortschritt(const QString& text, int maximum)
    : m_box(std::make_unique<QProgressDialog>(text, QStringLiteral("Abbrechen"), 0, maximum)) {
    m_box->setWindowTitle(QString::fromLatin1(plat::kApplicationTitle));
    m_box->setWindowModality(Qt::ApplicationModal);
    m_box->setMinimumDuration(400);
    m_box->setAutoClose(false);
    m_box->setAutoReset(false);
    m_box->setValue(0);
    m_seit.start();
}

Fortschritt::~Fortschritt() = default;

bool Fortschritt::weiter(int wert) {
    if (m_box->maximum() > 0) m_box->setValue(std::min(wert, m_box->maximum()));
    if (gFortschrittBeobachter) gFortschrittBeobachter(*m_box);
    if (m_seit.elapsed() >= 40) {
        // Until the box is up, nothing the user does reaches the program; then the box holds the input.
        QCoreApplication::processEvents(m_box->isVisible() ? QEventLoop::AllEvents
                                                           : QEventLoop::ExcludeUserInputEvents);
        m_seit.restart();
    }
    return !m_box->wasCanceled() && !plat::endRequested();
}

const std::array<Zuordnung, kAnzahlListen>& Zuordnungen() {
    static const std::array<Zuordnung, kAnzahlListen> z = {{
        {0, "SCH-Nachname:", "SCH_Name"},
        {1, "SCH-Vorname:", "SCH_Vorname"},
        {2, "Geb. Datum:", "SCH_Geb"},
        {3, "Klasse:", "Klasse"},
        {4, "Mitgliedsbeitrag", "MI_Beitrag"},
        {5, "Betreuungsentgelt:", "BT_Beitrag"},
        {100, "Nachname:", "GV_Name1"},
        {101, "Vorname:", "GV_Vorname1"},
        {102, "Strasse:", "Strasse1"},
        {103, "PLZ:", "PLZ1"},
        {104, "Ort:", "Ort1"},
        {105, "Telefon privat:", "Tel_privat1"},
        {106, "Mobil", "Mobil1"},
        {107, "Telefon dienst.", "Tel_Dienst1"},
        {108, "Email:", "E_Mail1"},
        {109, "Verwandt:", "Verwandt1"},
        {200, "Nachname:", "GV_Name2"},
        {201, "Vorname:", "GV_Vorname2"},
        {202, "Strasse:", "Strasse2"},
        {203, "PLZ:", "PLZ2"},
        {204, "Ort:", "Ort2"},
        {205, "Telefon privat:", "Tel_privat2"},
        {206, "Mobil", "Mobil2"},
        {207, "Telefon dienst.", "Tel_Dienst2"},
        {208, "Email:", "E_Mail2"},
        {209, "Verwandt:", "Verwandt2"},
        {300, "Nachname:", "GV_Name3"},
        {301, "Vorname:", "GV_Vorname3"},
        {302, "Strasse:", "Strasse3"},
        {303, "PLZ:", "PLZ3"},
        {304, "Ort:", "Ort3"},
        {305, "Telefon privat:", "Tel_privat3"},
        {306, "Mobil", "Mobil3"},
        {307, "Telefon dienst.", "Tel_Dienst3"},
        {308, "Email:", "E_Mail3"},
        {309, "Verwandt:", "Verwandt3"},
    }};
    return z;
}

QString Listenname(const Zuordnung& z) {
    return kRahmenTitel.at(static_cast<size_t>(z.index / 100)) + QStringLiteral(", ") + feldname(Position(z.index));
}

int Position(int index) {
    const auto& z = Zuordnungen();
    for (int k = 0; k < kAnzahlListen; ++k)
        if (z[static_cast<size_t>(k)].index == index) return k;
    return -1;
}

Dateiart Dateiart_Ermitteln(const QString& dateiName) {
    if (dateiName.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive)) return Dateiart::Xls;
    if (dateiName.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) return Dateiart::Xlsx;
    return Dateiart::Andere;
}

void Excel_Daten_Menue(QWidget* owner) {
    const QString pfad =
        mdlFileOpenSave::Datei_Oeffnen_Dialog(owner, QStringLiteral("*.xls (Exceldateien)|*.xls"),
                                              QStringLiteral("Exceldatei öffnen"), mdlAllgemein::Programmordner());
    if (pfad.isEmpty()) return;
    gDateiPfad = QFileInfo(pfad).absoluteFilePath();
    gDateiName = QFileInfo(pfad).fileName();
    switch (Dateiart_Ermitteln(gDateiName)) {
    case Dateiart::Xls: break;
    case Dateiart::Xlsx:
        plat::MsgBox(QStringLiteral("Die Datei  '%1'  liegt im neueren Excel-Format (.xlsx) vor, das hier nicht "
                                    "gelesen werden kann.\r\nBitte speichern Sie die Datei in Excel im Format "
                                    "\"Excel 97-2003-Arbeitsmappe (.xls)\" und wählen Sie dann die .xls-Datei.")
                         .arg(gDateiName));
        return;
    case Dateiart::Andere:
        plat::MsgBox(QStringLiteral("Ausgewählte Datei  '") + gDateiName + QStringLiteral("'  ist keine Excel-Datei!"));
        return;
    }
    if (!Excel_Spalten_Auflisten()) return;
    ExcelDaten_Auswahl_Fuellen();
    frmExcelDaten* w = plat::form<frmExcelDaten>();
    w->show();
    w->raise();
    w->activateWindow();
}

bool Excel_Spalten_Auflisten() {
    gExcelTabelle.clear();
    gExcelSpalten.clear();
    gGelesen = blattLesen(0);
    if (!gGelesen) return false;
    gExcelTabelle = gGelesen->blatt.name;
    gExcelSpalten = gGelesen->kopf.namen;
    return true;
}

void ExcelDaten_Auswahl_Fuellen() {
    frmExcelDaten* w = plat::form<frmExcelDaten>();
    std::array<QString, kAnzahlListen> texte;
    texte.fill(kAuswaehlen);
    w->Listen_Fuellen(texte);
    w->Vorschau_Fuellen();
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
    // A header row that no longer serves in the changed file names no columns; the reading says so itself.
    if (gGelesen && !gGelesen->kopfFehler.isEmpty()) return ohneSpalte;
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
    QString text = ohneSpalte.size() == 1 ? QStringLiteral("Diese Liste nennt keine Spalte der Excel-Tabelle:")
                                          : QStringLiteral("Diese Listen nennen keine Spalte der Excel-Tabelle:");
    for (int k : ohneSpalte)
        text += QStringLiteral("\r\n- %1: „%2“")
                    .arg(Listenname(Zuordnungen()[static_cast<size_t>(k)]), listenTexte[static_cast<size_t>(k)]);
    text += QStringLiteral(
        "\r\n\r\nBitte wählen Sie in jeder Liste eine Spalte aus oder „Auswählen“, wenn das Feld nicht übernommen "
        "werden soll. Es wurde nichts übernommen.");
    plat::MsgBox(text, plat::mb::Exclamation);
    return false;
}

int Spalte_Zu_Text(const QString& text, const QStringList& spalten) {
    if (Nicht_Zugeordnet(text)) return -1;
    const QString k = schluessel(text);
    for (qsizetype i = 0; i < spalten.size(); ++i)
        if (schluessel(spalten.at(i)) == k) return static_cast<int>(i);
    return -1;
}


bool ExcelDaten_Einlesen(const std::array<QString, kAnzahlListen>& listenTexte) {
    gExcelDaten.clear();
    gZeilenOhneWerte = 0;
    // The sheet read at the choice serves unless the file is another one or changed since. The same
    // file keeps its header row; a failed reading keeps what was read before, and the next O K tries
    // again.
    if (!gGelesen || gGelesen->pfad != gDateiPfad || gGelesen->stand != standVon(gDateiPfad)) {
        auto neu = blattLesen(gGelesen && gGelesen->pfad == gDateiPfad ? gGelesen->kopf.zeile : 0);
        if (!neu) return false;
        gGelesen = std::move(neu);
        gExcelTabelle = gGelesen->blatt.name;
        gExcelSpalten = gGelesen->kopf.namen;
    }
    if (!gGelesen->kopfFehler.isEmpty()) {
        plat::MsgBox(QStringLiteral("Die Excel-Datei '%1' wurde seit der Auswahl geändert.\r\n%2\r\nEs wurde nichts "
                                    "übernommen.")
                         .arg(gDateiName, gGelesen->kopfFehler));
        return false;
    }
    // A list whose text names no column of the sheet as it is now ties its field to nothing: refused.
    if (!Zuordnung_Pruefen_Melden(listenTexte)) return false;
    const Tabellenkopf& t = gGelesen->kopf;
    std::array<int, kAnzahlListen> name{};    // the index in t.namen of the column a list names, or -1
    std::array<int, kAnzahlListen> quelle{};  // the sheet column, or -1
    for (int k = 0; k < kAnzahlListen; ++k) {
        const int i = Spalte_Zu_Text(listenTexte[static_cast<size_t>(k)], t.namen);
        name[static_cast<size_t>(k)] = i;
        quelle[static_cast<size_t>(k)] = i < 0 ? -1 : t.spalten[static_cast<size_t>(i)];
    }

    const std::vector<plat::XlsRow>& rows = gGelesen->blatt.rows;
    for (size_t r = zeilenIndex(rows, t.zeile) + 1; r < rows.size(); ++r) {
        const plat::XlsRow& row = rows[r];
        if (ersteSpalteMitWert(row) < 0) continue;  // only empty texts and blanks: no row of the table
        ExcelZeile z;
        z.zeile = row.index + 1;
        z.gelesen = row.read;
        bool wert = false;
        for (int k = 0; k < kAnzahlListen; ++k) {
            const int c = quelle[static_cast<size_t>(k)];
            if (c < 0) continue;
            QString& zelle = z.zellen[static_cast<size_t>(k)];
            zelle = plat::xlsCellText(row.cell(c)).trimmed();
            wert = wert || !zelle.isEmpty();
        }
        if (!wert && z.gelesen) {
            ++gZeilenOhneWerte;
            continue;
        }
        // The mapped cells whose formula has no value, in the sheet's order.
        for (int c : row.withoutValue)
            if (std::find(quelle.begin(), quelle.end(), c) != quelle.end())
                z.ohneWert << plat::xlsCellName(row.index, c);
        gExcelDaten.push_back(std::move(z));
    }

    // Classes and fees the pupil window would not take are refused before anything is written, each named
    // by its row and the column the user mapped.
    const std::vector<Klassenfehler> klassen = Klassen_Pruefen(gExcelDaten);
    const std::vector<Beitragsfehler> beitraege = Beitraege_Pruefen(gExcelDaten);
    if (klassen.empty() && beitraege.empty()) return true;
    const auto spalte = [&](int position) { return t.namen.at(name[static_cast<size_t>(position)]); };
    const int klassenliste = Position(kKlassenListe);
    plat::MsgBox(zellenmeldung(
                     klassen,
                     [&](const Klassenfehler& f) {
                         return QStringLiteral("Spalte „%1“ (Zelle %2)")
                             .arg(spalte(klassenliste),
                                  plat::xlsCellName(f.zeile - 1, quelle[static_cast<size_t>(klassenliste)]));
                     },
                     beitraege,
                     [&](const Beitragsfehler& f) {
                         if (f.position < 0)
                             return QStringLiteral("Summe der Spalten „%1“ und „%2“")
                                 .arg(spalte(Position(kBeitragslisten[0])), spalte(Position(kBeitragslisten[1])));
                         return QStringLiteral("Spalte „%1“ (Zelle %2, %3)")
                             .arg(spalte(f.position),
                                  plat::xlsCellName(f.zeile - 1, quelle[static_cast<size_t>(f.position)]),
                                  feldname(f.position));
                     }),
                 plat::mb::Exclamation);
    gExcelDaten.clear();
    return false;
}

std::vector<Klassenfehler> Klassen_Pruefen(const std::vector<ExcelZeile>& zeilen) {
    std::vector<Klassenfehler> fehler;
    const size_t klasse = static_cast<size_t>(Position(kKlassenListe));
    for (const ExcelZeile& z : zeilen) {
        if (!z.gelesen) continue;  // never written
        const QString zelle = z.zellen[klasse].trimmed();
        if (!zelle.isEmpty() && !Klasse_Zerlegen(zelle).gueltig) fehler.push_back({z.zeile, zelle});
    }
    return fehler;
}

std::vector<Beitragsfehler> Beitraege_Pruefen(const std::vector<ExcelZeile>& zeilen) {
    std::vector<Beitragsfehler> fehler;
    for (const ExcelZeile& z : zeilen) {
        if (!z.gelesen) continue;  // never written
        const Beitraege b = beitraegeLesen(z);
        bool einzeln = false;
        for (size_t i = 0; i < 2; ++i) {
            if (b.einzeln[i].fehler == beitraege::Fehler::Keiner) continue;
            const int position = Position(kBeitragslisten[i]);
            fehler.push_back({z.zeile, position, z.zellen[static_cast<size_t>(position)],
                              b.einzeln[i].fehler == beitraege::Fehler::KeinBetrag});
            einzeln = true;
        }
        // Both fees are taken, their sum is not.
        if (!einzeln && b.summe && !beitraege::Im_Rahmen(*b.summe))
            fehler.push_back({z.zeile, -1, plat::formatCurrency(*b.summe), false});
    }
    return fehler;
}

QString Zelle_Zeigen(const QString& text) {
    QString gezeigt;
    for (qsizetype i = 0; i < text.size();) {
        const char32_t z = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
                               ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                               : text.at(i).unicode();
        const qsizetype laenge = z > 0xFFFF ? 2 : 1;
        // CR LF is one line break.
        const bool crlf = z == U'\r' && text.mid(i + 1, 1) == QStringLiteral("\n");
        if (const QString name = unsichtbaresZeichen(z); !name.isEmpty())
            gezeigt += QStringLiteral("‹") + name + QStringLiteral("›");
        else
            gezeigt += text.mid(i, laenge);
        i += laenge + (crlf ? 1 : 0);
    }
    return gezeigt;
}

KlassenTeile Klasse_Zerlegen(const QString& klasse) {
    KlassenTeile t;
    t.klasse = klasse.trimmed();
    // The pupil window's rules: an ordinary pupil's class, or a school beginner's "0" and a letter (of its
    // forms the one of two characters; a lone letter is no class here).
    const bool schulanfaenger = t.klasse.size() == 2 && mdlAllgemein::KlassenNR_Pruefen(t.klasse);
    if (!schulanfaenger && !mdlAllgemein::Klassenname_Pruefen(t.klasse)) return t;
    // Both forms are digits and one letter at the end.
    t.gueltig = true;
    t.schulstufe = t.klasse.chopped(1).toInt();
    t.klNr = t.klasse.right(1);
    return t;
}

namespace {

// The columns of one new pupil from the cells of a row. A text is stored as written, without the white space around
// it (blanks, no-break spaces, tabs), as the reading takes it; the fees as Beitraege_Pruefen judged them.
Felder felder(const ExcelZeile& z) {
    const auto& zuordnungen = Zuordnungen();
    Felder f;
    f.reserve(kAnzahlListen + 3);
    f.emplace_back(QStringLiteral("aktiv"), plat::Value::boolean(true));
    for (int k = 0; k < kAnzahlListen; ++k) {
        const Zuordnung& m = zuordnungen[static_cast<size_t>(k)];
        const QString zelle = z.zellen[static_cast<size_t>(k)].trimmed();
        if (m.index == kKlassenListe) {
            // No class: a school beginner without one, as the pupil window stores it (Klasse without a value).
            if (zelle.isEmpty()) {
                f.emplace_back(QStringLiteral("Schulstufe"), plat::Value::integer(0));
                f.emplace_back(QStringLiteral("Kl_Nr"), plat::Value::text(QString()));
                continue;
            }
            // A class the pupil window would not take was refused before (Klassen_Pruefen).
            const KlassenTeile kt = Klasse_Zerlegen(zelle);
            f.emplace_back(QStringLiteral("Klasse"), plat::Value::text(kt.klasse));
            f.emplace_back(QStringLiteral("Schulstufe"), plat::Value::integer(kt.schulstufe));
            f.emplace_back(QStringLiteral("Kl_Nr"), plat::Value::text(kt.klNr));
        } else if (m.index == kBeitragslisten[0] || m.index == kBeitragslisten[1]) {
            f.emplace_back(QString::fromLatin1(m.spalte), betrag(beitragLesen(z.zellen[static_cast<size_t>(k)]).wert));
        } else if (m.index == kGeburtsdatumListe) {
            f.emplace_back(QString::fromLatin1(m.spalte),
                           plat::Value::text(mdlSchuelerDaten::Geburtsdatum_Text(zelle)));
        } else {
            f.emplace_back(QString::fromLatin1(m.spalte), plat::Value::text(zelle));
        }
    }
    // The fee fields of the pupil window (checked by Beitraege_Pruefen before).
    const Beitraege b = beitraegeLesen(z);
    for (size_t i = 0; i < 2; ++i) f.emplace_back(QString::fromLatin1(kBeitragsfelder[i]), betrag(b.einzeln[i].cent));
    f.emplace_back(QStringLiteral("Beitrag_7"), betrag(b.summe ? beitraege::Im_Rahmen(*b.summe) : std::nullopt));
    return f;
}

// The register is still as the questions showed it: with "JA" the pupils counted, otherwise every row named as
// what it was named. Called inside the writer's transaction, which holds the database's write lock.
bool wieGefragt(plat::Connection& db, const ImportAuftrag& a) {
    if (a.ueberschreiben) return !a.bestand || Bestand_Lesen(db) == *a.bestand;
    if (!a.gefragt) return true;
    std::vector<std::pair<size_t, Gleichnamig>> jetzt;
    for (const DoppelteZeile& d : Doppelte_Suchen(db, a.zeilen, true)) jetzt.emplace_back(d.position, d.art);
    return jetzt == *a.gefragt;
}

}  // namespace

ImportErgebnis ExcelDaten_inDB_Schreiben(plat::Connection& db, const ImportAuftrag& auftrag,
                                         const Schreibfortschritt& weiter) {
    ImportErgebnis e;
    const int gesamt = static_cast<int>(auftrag.zeilen.size());
    ImportErgebnis abgebrochen;
    abgebrochen.abgebrochen = true;
    const auto abbrechen = [&](int geschrieben) { return weiter && !weiter(geschrieben, gesamt); };
    // A class without a level or a fee the pupil window does not take is never stored, clamped or cut:
    // nothing is written.
    e.fehler = zellenmeldung(
        Klassen_Pruefen(auftrag.zeilen), [](const Klassenfehler&) { return feldname(Position(kKlassenListe)); },
        Beitraege_Pruefen(auftrag.zeilen),
        [](const Beitragsfehler& b) {
            return b.position < 0 ? QStringLiteral("Summe der Beiträge") : feldname(b.position);
        });
    if (!e.fehler.isEmpty()) return e;
    // Why a row is left out: 1 its pupil is in the register, 2 another row of the sheet may be its pupil; -1 marks a
    // row of another child of the same name, which is taken.
    std::vector<int> auslassen(auftrag.zeilen.size(), 0);
    for (size_t p : auftrag.andereGleichnamige)
        if (p < auslassen.size()) auslassen[p] = -1;
    for (size_t p : auftrag.auslassenWiederholt)
        if (p < auslassen.size()) auslassen[p] = 2;
    for (size_t p : auftrag.auslassen)
        if (p < auslassen.size()) auslassen[p] = 1;
    try {
        plat::Transaction t(db);
        if (!wieGefragt(db, auftrag)) {
            e.fehler = kBestandGeaendert;
            e.bestandGeaendert = true;
            return e;
        }
        // The pupil IDs are auto-numbered and never handed out twice, also after the table was emptied.
        if (auftrag.ueberschreiben) db.execute(QStringLiteral("DELETE FROM Stammdaten"));
        for (int r = 0; r < gesamt; ++r) {
            if (r % 50 == 0 && abbrechen(r)) return abgebrochen;
            const ExcelZeile& z = auftrag.zeilen[static_cast<size_t>(r)];
            if (!z.gelesen) {
                ++e.uebersprungen;
                continue;
            }
            if (const int grund = auslassen[static_cast<size_t>(r)]; grund > 0) {
                ++(grund == 1 ? e.ausgelassen : e.wiederholt);
                continue;
            }
            db.insert(QStringLiteral("Stammdaten"), felder(z));
            ++e.angelegt;
            if (z.zellen[static_cast<size_t>(Position(kKlassenListe))].trimmed().isEmpty()) {
                const QString name = Zeile_Benennen(z);
                e.ohneKlasse << QStringLiteral("Zeile %1").arg(z.zeile) +
                                    (name.isEmpty() ? QString() : QStringLiteral(": ") + name);
            }
            if (auslassen[static_cast<size_t>(r)] < 0) ++e.andereGleichnamige;
            e.ohneWert << z.ohneWert;
        }
        if (abbrechen(gesamt)) return abgebrochen;
        t.commit();
        e.ok = true;
    } catch (const plat::DbError& err) {
        e = ImportErgebnis{};
        e.fehler = kFehlerUebernehmen;
        e.datenbankfehler = err;
    }
    return e;
}

ImportErgebnis ExcelDaten_inDB_Schreiben(const ImportAuftrag& auftrag) {
    return ExcelDaten_inDB_Schreiben(gConn, auftrag);
}

Sperren Sperren_Zaehlen() {
    Sperren s;
    const QDateTime jetzt = QDateTime::currentDateTime();
    const plat::Recordset rs = gConn.query(
        QStringLiteral("SELECT ZeitStempel, PC_Name FROM Stammdaten WHERE ZeitStempel <> '' AND PC_Name <> ''"));
    for (int r = 0; r < rs.count(); ++r) {
        const QString stempel = rs.at(r, 0).toString();
        const QString pc = rs.at(r, 1).toString();
        if (!mdlAllgemein::ZeitStempel_Sperrt(stempel, pc, jetzt)) continue;
        ++s.anzahl;
        if (!s.arbeitsplaetze.contains(pc)) s.arbeitsplaetze << pc;
    }
    return s;
}

}  // namespace mdlExcelImport
