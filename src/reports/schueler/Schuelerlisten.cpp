/*
 * Builds and writes the pupil lists, the class lesson-time list and the sum row of fees. Each
 * builder queries Stammdaten or Klassen in a connection of its own (abfrage). The pupil lists pass
 * each record through schuelerDurchlauf to Stammdaten_Zeile_Schreiben, which writes one to three
 * gBericht rows per pupil and adds each shown fee to gBeitragSummen. HTML_Liste_Stammdaten prints
 * the rows by their type codes and ends with the sum row from Beitragssummen, which Registrieren
 * also hands to mdlExcel. Callers set gListenNr and run the column set-up before a builder,
 * because the row writer reads both.
 */
#include "reports/schueler/Schuelerlisten.h"

#include "platform/valuetext.h"
#include "reports/DialogZustand.h"
#include "reports/Zeilenklassen.h"
#include "reports/frmAnzeige_WEB_Browser.h"
#include "reports/mdlDatenAnzeigen.h"
#include "reports/mdlExcel.h"
#include "reports/schueler/Schuelerblatt.h"
#include "reports/schueler/frmDialog.h"
#include "shell/Klassenregel.h"
#include "shell/globals.h"

#include <QStringList>

namespace Schuelerlisten {

using namespace mdlAnzeigeWEB_Browser;

namespace {

// The filter text that stands for no filter.
const QString kAlles = QStringLiteral("Alles auswählen");

// Base names of the ten contact fields; contact i (1..3) appends its digit.
const char* const kKontaktFeld[10] = {"GV_Name",    "GV_Vorname", "Strasse",    "PLZ",    "Ort",
                                      "Tel_privat", "Mobil",      "Tel_Dienst", "E_Mail", "Verwandt"};

// Column positions of the fields the row writer reads, found once per query shape (-1: not there).
struct Felder {
    // Positions for the cached query shape; -1 makes the row writer read a null value.
    int name = -1, vorname = -1, geb = -1, klasse = -1, schwimmer = -1, kennung = -1, baustein = -1;
    // Row 0 stays zero and is never looked up; rows 1..3 are contacts 1..3.
    std::array<std::array<int, 10>, 4> kontakt{};  // [contact 1..3][field 0..9]
    std::array<int, 7> beitrag{};
};

const Felder& felder(const plat::Recordset& rs) {
    static QStringList spalten;
    static Felder f;
    // Positions are cached in statics and recomputed only when the column list changes; an empty
    // column list never counts as cached. Example: contact 2's street is column "Strasse2", the
    // third fee "Beitrag_2".
    if (rs.columns() == spalten && !spalten.isEmpty()) return f;
    spalten = rs.columns();
    auto idx = [&](const QString& n) { return rs.columnIndex(n); };
    f.name = idx(QStringLiteral("SCH_Name"));
    f.vorname = idx(QStringLiteral("SCH_Vorname"));
    f.geb = idx(QStringLiteral("SCH_Geb"));
    f.klasse = idx(QStringLiteral("Klasse"));
    f.schwimmer = idx(QStringLiteral("Schwimmer"));
    f.kennung = idx(QStringLiteral("Kennung"));
    f.baustein = idx(QStringLiteral("Baustein"));
    for (int k = 1; k <= 3; ++k)
        for (int i = 0; i < 10; ++i)
            f.kontakt[static_cast<size_t>(k)][static_cast<size_t>(i)] =
                idx(QString::fromLatin1(kKontaktFeld[i]) + QString::number(k));
    for (int k = 0; k <= 6; ++k) f.beitrag[static_cast<size_t>(k)] = idx(QStringLiteral("Beitrag_%1").arg(k));
    return f;
}

// Only for these codes does Beitragssummen give a sum row.
bool istSchuelerliste(int code) { return code == 1 || code == 101 || (code >= 111 && code <= 115); }

// Whether column j of the current list holds a fee.
bool istBeitrag(int j) {
    // SpalteBeitrag may be shorter than the column count; a column beyond it holds no fee.
    return static_cast<size_t>(j) < gBericht.SpalteBeitrag.size() && gBericht.SpalteBeitrag[static_cast<size_t>(j)];
}

// Runs the query in a connection of its own, closed again also on a failure.
plat::Recordset abfrage(const QString& sql, const plat::Params& werte = {}) {
    mdlDatenAnzeigen::Verbindung verbindung;
    return gConn.query(sql, werte);
}

// The pupil pass of every pupil list: a block per record, room for three rows per pupil.
void schuelerDurchlauf(const plat::Recordset& rs) {
    // Three rows per pupil, as the row writer adds one row each for contacts 2 and 3 when they
    // have data. The row writer leaves ListeZeile on the pupil's last row and the increment moves
    // past it; the final decrement leaves it on the last written row, or 0 without records. The
    // sums are reset here because the row writer only adds.
    gBericht.Dimensionieren(3 * rs.count(), gBericht.ListeSpalten);
    gBeitragSummen.fill(0);
    gBericht.ListeZeile = 1;
    // The running number the row writer shows; it counts pupils, not rows.
    gListeSchuelerNr = 1;
    for (int r = 0; r < rs.count(); ++r) {
        Stammdaten_Zeile_Schreiben(rs, r);
        ++gBericht.ListeZeile;
        ++gListeSchuelerNr;
    }
    --gBericht.ListeZeile;
}

// The class as the pupil lists sort it: by its key (Klassenregel), so that "2c ", " 2c" and "2C" stand with 2c
// and " 2c" does not come first.
QString klassenOrdnung(const QString& spalte) {
    return Klassenregel::SqlSchluessel(spalte) + QStringLiteral(" COLLATE NOCASE");
}

// " ORDER BY Stammdaten.<k1>, Stammdaten.<k2>" for the keys that name a column (the class by its key); the ID
// last, so pupils with equal keys always come in the same order.
QString sortierung(const QStringList& schluessel) {
    QStringList teile;
    for (const QString& s : schluessel) {
        // An empty key, from an unknown sort choice, is skipped. Example: {"Klasse", ""} gives "
        // ORDER BY <class key> COLLATE NOCASE, Stammdaten.ID".
        if (s == QLatin1String("Klasse"))
            teile << klassenOrdnung(QStringLiteral("Stammdaten.Klasse"));
        else if (!s.isEmpty())
            teile << QStringLiteral("Stammdaten.") + s;
    }
    teile << QStringLiteral("Stammdaten.ID");
    return QStringLiteral(" ORDER BY ") + teile.join(QStringLiteral(", "));
}

// A time column as "hh:mm"; empty when it has no value.
QString uhrzeit(const plat::Value& v) {
    if (v.isNull()) return {};
    const QDateTime dt = v.toDateTime();
    // A value that is no valid date-time is shown as its text.
    return dt.isValid() ? plat::formatTime(dt.time()) : v.toString();
}

}  // namespace

// ---- Sort keys ----

QString SortierFeld_Ermitteln(int index) {
    static const std::pair<const char*, const char*> tabelle[] = {
        {"Nachname", "SCH_Name"},
        {"Vorname", "SCH_Vorname"},
        {"Geburtsdatum", "SCH_Geb"},
        {"Klasse", "Klasse"},
        {"Gesetzlicher Vertreter", "GV_Name"},
        {"Strasse", "Strasse"},
        {"PLZ", "PLZ"},
        {"Ort", "Ort"},
        {"Tel. Privat", "Tel_privat"},
        {"Mutter Dienst", "Tel_dienst_Mutter"},
        {"Vater Dienst", "Tel_dienst_Vater"},
        {"Mutter Handy", "Handy_Mutter"},
        {"Vater Handy", "Handy_Vater"},
        {"Mitglieds Beitrag", "MI_Beitrag"},
        {"Betreuungs Beitrag", "BT_Beitrag"},
    };
    // Only the two sort boxes exist; a caption not in the table gives an empty key, which
    // sortierung skips.
    if (index < 0 || index > 1) return {};
    const QString text = gDialogZustand.frmDialog.cmbSortieren[static_cast<size_t>(index)];
    for (const auto& [box, spalte] : tabelle)
        if (text == QString::fromUtf8(box)) return QString::fromLatin1(spalte);
    return {};
}

// ---- The pupil row writer ----

void Stammdaten_Zeile_Schreiben(const plat::Recordset& rs, int zeile) {
    const Felder& f = felder(rs);
    const DialogZustand::Dialog& d = gDialogZustand.frmDialog;
    const int code = gListenNr;
    static const plat::Value kNull;
    // A missing column (-1) reads as the shared null value, so fields the query lacks give empty
    // cells.
    auto wert = [&](int idx) -> const plat::Value& { return idx >= 0 ? rs.at(zeile, idx) : kNull; };
    auto text = [&](int idx) { return wert(idx).toString(); };
    // A cell beyond the report's columns is not written.
    auto zelle = [](int r, int c, const QString& html) {
        if (c >= 1 && c <= gBericht.ListeSpalten) gBericht.Zelle(r, c) = html;
    };

    const int z = gBericht.ListeZeile;
    int c = 1;
    const QString name = Html_Text(text(f.name) + QLatin1Char(' ') + text(f.vorname));
    const QString nr = QString::number(gListeSchuelerNr);
    // Code 111, and 115 with chkKontakteNeu, show only "Surname First name"; 115 otherwise puts
    // the running number before it; every other code has number, surname and first name in
    // separate cells.
    if (code == 111 || (code == 115 && d.chkKontakteNeu)) {
        zelle(z, c++, name);
    } else if (code == 115) {
        zelle(z, c++, nr);
        zelle(z, c++, name);
    } else {
        zelle(z, c++, nr);
        zelle(z, c++, Html_Text(text(f.name)));
        zelle(z, c++, Html_Text(text(f.vorname)));
    }
    // Each option that is on takes the next column in the order written here; codes 113 and 114
    // always get the class.
    if (d.chkGebDatum) zelle(z, c++, Html_Text(text(f.geb).trimmed()));
    if (d.chkKlasse || code == 113 || code == 114) zelle(z, c++, Html_Text(text(f.klasse)));

    // Contact columns: field numbers 0..9 in the order of the column set-up.
    const int n = gBericht.AnzahlKontaktSpalten;
    auto feldNummer = [](int s) {
        const size_t i = static_cast<size_t>(s);
        // Contact column s (1..n) shows field KontaktNummer[s]; an entry missing or outside 0..9
        // gives -1 and an empty cell.
        const int nummer = i < gBericht.KontaktNummer.size() ? gBericht.KontaktNummer[i] : -1;
        return nummer >= 0 && nummer <= 9 ? nummer : -1;
    };
    auto kontaktWert = [&](int kontakt, int s) -> const plat::Value& {
        const int nummer = feldNummer(s);
        return nummer < 0 ? kNull : wert(f.kontakt[static_cast<size_t>(kontakt)][static_cast<size_t>(nummer)]);
    };
    auto hatDaten = [&](int kontakt) {
        for (int s = 1; s <= n; ++s) {
            const plat::Value& v = kontaktWert(kontakt, s);
            // A contact has data when any of its shown fields is non-null and non-empty; fields
            // without a column do not count.
            if (!v.isNull() && !v.toString().isEmpty()) return true;
        }
        return false;
    };
    const int ersteKontaktSpalte = c;
    auto kontaktSchreiben = [&](int r, int kontakt) {
        for (int s = 1; s <= n; ++s)
            zelle(r, ersteKontaktSpalte + s - 1, Html_Text(kontaktWert(kontakt, s).toString()));
    };
    // Contacts 2 and 3 reuse these columns on their own rows below.
    kontaktSchreiben(z, 1);
    c += n;

    if (d.chkSchwimmer) zelle(z, c++, Html_Text(text(f.schwimmer)));
    if (d.chkKennung) zelle(z, c++, Html_Text(text(f.kennung)));
    if (d.chkBaustein) zelle(z, c++, Html_Text(text(f.baustein)));
    if (d.chkBeitraege) {
        for (size_t k = 0; k <= 6; ++k) {
            // An inactive fee has no column, so c does not advance for it.
            if (!gBericht.BeitragAktiv[k + 1]) continue;
            // A stored fee as the pupil window reads it; a text that is no amount shows nothing and adds nothing.
            if (const std::optional<std::int64_t> betrag = plat::storedAmount(wert(f.beitrag[k]))) {
                // The fee to the cent as its cell shows it; the sum row adds what the rows show.
                const plat::CurrencySum gezeigt = plat::currencyAsShown(*betrag);
                gBeitragSummen[k + 1] += gezeigt;
                zelle(z, c, plat::formatCurrency(gezeigt));
            }
            // An active fee always takes its column, even without an amount, so later fee columns
            // stay in place.
            ++c;
        }
    }

    // Types: no further contact gives one row "1"; contacts 2 and 3 give 111, 113, 112; only 2
    // gives 111, 112; only 3 gives 111, 112 with contact 3 on the second row. With n = 0 the pupil
    // always has one row.
    const bool zwei = n > 0 && hatDaten(2);
    const bool drei = n > 0 && hatDaten(3);
    gBericht.Typ(z) = zwei || drei ? QStringLiteral("111") : QStringLiteral("1");
    int letzte = z;
    if (zwei) {
        ++letzte;
        gBericht.Typ(letzte) = drei ? QStringLiteral("113") : QStringLiteral("112");
        kontaktSchreiben(letzte, 2);
    }
    if (drei) {
        ++letzte;
        gBericht.Typ(letzte) = QStringLiteral("112");
        kontaktSchreiben(letzte, 3);
    }
    // Left on the pupil's last row; schuelerDurchlauf moves past it.
    gBericht.ListeZeile = letzte;
}

// ---- Builders ----

void Liste_Stammdaten_Daten() {
    const DialogZustand::Dialog& d = gDialogZustand.frmDialog;
    // With optEbene 1 two sort keys, otherwise one; the ID follows in both cases.
    const QStringList schluessel = d.optEbene == 1 ? QStringList{SortierFeld_Ermitteln(0), SortierFeld_Ermitteln(1)}
                                                   : QStringList{SortierFeld_Ermitteln(0)};
    // An optFiltern outside 0..2 falls back to the class filter.
    const int f = d.optFiltern >= 0 && d.optFiltern <= 2 ? d.optFiltern : 0;
    const QString filter = d.cmbFiltern[static_cast<size_t>(f)];
    QString bedingung;
    plat::Params werte;
    // Every branch requires aktiv and NichtOG = 0; "Alles auswählen" keeps pupils with Schulstufe
    // above 0, otherwise option 0 filters by class key, 1 by school level and 2 by Kl_Nr.
    if (filter == kAlles) {
        bedingung = QStringLiteral(" WHERE Stammdaten.aktiv <> 0 AND Schulstufe > 0 AND NichtOG = 0");
    } else if (f == 0) {
        bedingung = QStringLiteral(" WHERE Stammdaten.aktiv <> 0 AND Schulstufe > 0 AND %1 = ? AND NichtOG = 0")
                        .arg(Klassenregel::SqlSchluessel(QStringLiteral("Stammdaten.Klasse")));
        werte = {Klassenregel::Schluessel(filter)};
    } else if (f == 1) {
        bool ok = false;
        const int stufe = filter.trimmed().toInt(&ok);
        // A level that is no whole number, e.g. "3a", stops the build with a message before any
        // query runs.
        if (!ok)
            throw BerichtFehler(QStringLiteral("Die Schulstufe \"%1\" ist keine ganze Zahl. Bitte wählen Sie eine "
                                               "Schulstufe aus der Liste.")
                                    .arg(filter));
        bedingung = QStringLiteral(" WHERE Stammdaten.aktiv <> 0 AND Stammdaten.Schulstufe = ? AND NichtOG = 0");
        werte = {stufe};
    } else {
        bedingung = QStringLiteral(" WHERE Stammdaten.aktiv <> 0 AND Stammdaten.Kl_Nr = ? AND NichtOG = 0");
        werte = {filter};
    }
    schuelerDurchlauf(abfrage(QStringLiteral("SELECT * FROM Stammdaten") + bedingung + sortierung(schluessel), werte));
}

void Liste_Schulanfaenger_Daten() {
    const bool zweiEbenen = gDialogZustand.frmDialog.optEbene == 1;
    // With two sort levels NichtOG pupils are also left out; with one they are not.
    const QString sql =
        zweiEbenen ? QStringLiteral(
                         "SELECT * FROM Stammdaten WHERE Stammdaten.aktiv <> 0 AND Schulstufe = 0 AND NichtOG = 0") +
                         sortierung({SortierFeld_Ermitteln(0), SortierFeld_Ermitteln(1)})
                   : QStringLiteral("SELECT * FROM Stammdaten WHERE Stammdaten.aktiv <> 0 AND Schulstufe = 0") +
                         sortierung({SortierFeld_Ermitteln(0)});
    schuelerDurchlauf(abfrage(sql));
}

void Liste_NeueSchueler_Daten() {
    // There is no aktiv condition: every pupil marked new with Schulstufe above 0 is listed, by
    // class key, surname, first name and ID.
    schuelerDurchlauf(
        abfrage(QStringLiteral("SELECT * FROM Stammdaten WHERE Neu <> 0 AND Schulstufe > 0 ORDER BY %1, SCH_Name, "
                               "SCH_Vorname, ID")
                    .arg(klassenOrdnung(QStringLiteral("Klasse")))));
}

// Same shape as the new-pupil list, selecting pupils marked NichtOG.
void Liste_NichtOG_Schueler_Daten() {
    schuelerDurchlauf(
        abfrage(QStringLiteral("SELECT * FROM Stammdaten WHERE NichtOG <> 0 AND Schulstufe > 0 ORDER BY %1, SCH_Name, "
                               "SCH_Vorname, ID")
                    .arg(klassenOrdnung(QStringLiteral("Klasse")))));
}

void Liste_Unterrichtszeiten_Daten() {
    // One row per class by its key, whatever blanks and letter case its rows hold, in the order of the keys; its
    // label the class as its first row (by ID) writes it, without blanks.
    const QString schluessel =
        QStringLiteral("COALESCE(%1, '')").arg(Klassenregel::SqlSchluessel(QStringLiteral("Klasse")));
    // COALESCE puts classes without a value together under the key ''; each key's label is its row
    // with the lowest ID.
    const plat::Recordset rs = abfrage(
        QStringLiteral("SELECT %1 AS kl, FIRST_VALUE(Klasse) OVER (PARTITION BY %1 ORDER BY ID), Tag_Zahl, "
                       "Unterrichtsbeginn, Unterrichtsende, UnterrichtsbeginnNM, UnterrichtsendeNM FROM Klassen ORDER "
                       "BY kl COLLATE NOCASE, Tag_Zahl, ID")
            .arg(schluessel));
    // One row per record is an upper bound, since there are never more keys than records.
    gBericht.Dimensionieren(rs.count(), 6);
    gBericht.ListeZeile = 0;
    QString klasse;
    for (int r = 0; r < rs.count(); ++r) {
        const QString k = rs.at(r, 0).toString();
        // The ListeZeile test opens the first row even when its key is '', which equals the
        // starting klasse.
        if (gBericht.ListeZeile == 0 || k != klasse) {
            klasse = k;
            ++gBericht.ListeZeile;
            gBericht.Typ(gBericht.ListeZeile) = QStringLiteral("1");
            gBericht.Zelle(gBericht.ListeZeile, 1) = Html_Text(rs.at(r, 1).toString().trimmed());
        }
        const plat::Value& tag = rs.at(r, 2);
        const std::int64_t t = tag.isNull() ? -1 : tag.toLong();
        if (t < 0 || t > 4) continue;  // no weekday: no cell to put it in
        // Tag_Zahl 0..4 selects columns 2..6, e.g. 2 gives column 4.
        QString& zelle = gBericht.Zelle(gBericht.ListeZeile, 2 + static_cast<int>(t));
        if (!zelle.isEmpty()) continue;  // a second row of the same day: the first (by ID) counts
        // Morning "begin - end", a CRLF, then afternoon "begin - end"; an empty time leaves its
        // side of the dash blank.
        zelle = Html_Text(uhrzeit(rs.at(r, 3)) + QStringLiteral(" - ") + uhrzeit(rs.at(r, 4))) +
                QStringLiteral("\r\n") + Html_Text(uhrzeit(rs.at(r, 5)) + QStringLiteral(" - ") + uhrzeit(rs.at(r, 6)));
    }
}

// ---- The sum row ----

std::vector<std::optional<plat::CurrencySum>> Beitragssummen() {
    const int n = gBericht.ListeSpalten;
    std::vector<std::optional<plat::CurrencySum>> summen;
    // Empty means no sum row: fees off, a list other than the pupil lists, or no fee column.
    if (!gDialogZustand.frmDialog.chkBeitraege || !istSchuelerliste(gListenNr)) return summen;
    summen.resize(static_cast<size_t>(std::max(n, 0)) + 1);
    bool beitragsspalte = false;
    size_t k = 0;  // the fee of the next fee column: the next active one in the order Beitrag_0..Beitrag_6
    // Fee columns and active fees pair up in order. Example: Beitrag_1 and Beitrag_4 active, fee
    // columns 7 and 8: column 7 gets gBeitragSummen[2], column 8 gBeitragSummen[5]; a fee column
    // left without an active fee gets no sum.
    for (int j = 1; j <= n; ++j) {
        if (!istBeitrag(j)) continue;
        beitragsspalte = true;
        while (k <= 6 && !gBericht.BeitragAktiv[k + 1]) ++k;
        if (k <= 6) summen[static_cast<size_t>(j)] = gBeitragSummen[k + 1];
        ++k;
    }
    if (!beitragsspalte) summen.clear();  // no fee column: nothing to add up
    return summen;
}

// ---- The writer ----

namespace {

QString titelZeile(int code) {
    const char* titel = nullptr;
    switch (code) {
    case 111: titel = "Namensliste"; break;
    case 112:
    case 115: titel = "Stammdaten"; break;
    case 113: titel = "Neue Schüler"; break;
    case 114: titel = "Nicht OG Schüler"; break;
    case 101: titel = "Schulanfänger"; break;
    case 3: titel = "Unterrichtszeiten der Klassen"; break;
    default: return {};
    }
    // Example: code 113 gives "<h1>NEUE SCHÜLER</h1><BR>"; an unlisted code gives no title.
    return QStringLiteral("<h1>") + QString::fromUtf8(titel).toUpper() + QStringLiteral("</h1><BR>");
}

QString zeilenKlasse(int code, int typ, bool schatten, int r, int letzte) {
    // The name list uses only two plain classes.
    if (code == 111) return schatten ? Zeilenklassen::STD_2 : Zeilenklassen::STD_1;
    // Lists with contact rows choose by type; code 112 does so only for types above 110.
    if (code == 101 || code == 115 || (code == 112 && typ > 110)) {
        if (typ == 111) return Zeilenklassen::Stammdaten111;
        if (typ == 112) return Zeilenklassen::Stammdaten112;
        if (typ == 113) return Zeilenklassen::Stammdaten113;
        return Zeilenklassen::Stammdaten1;
    }
    if (code == 112) {
        // In code 112 type-2 rows take GV classes, with their own pair for the list's last row; a
        // row directly followed by a type-2 row takes the GV11/GV21 pair.
        if (typ == 2) {
            if (r == letzte) return schatten ? Zeilenklassen::StammdatenGV23 : Zeilenklassen::StammdatenGV13;
            return schatten ? Zeilenklassen::StammdatenGV22 : Zeilenklassen::StammdatenGV12;
        }
        if (r < letzte && gBericht.TypZahl(r + 1) == 2)
            return schatten ? Zeilenklassen::StammdatenGV21 : Zeilenklassen::StammdatenGV11;
    }
    return schatten ? Zeilenklassen::Stammdaten2 : Zeilenklassen::Stammdaten1;
}

// The sum row: each fee's total under its own column, "SUMME:" just before the first fee column.
void summenZeile(HtmlDatei& d) {
    const std::vector<std::optional<plat::CurrencySum>> summen = Beitragssummen();
    if (summen.empty()) return;
    const int n = gBericht.ListeSpalten;
    int ersteBeitragsspalte = 0;
    for (int j = 1; j <= n && !ersteBeitragsspalte; ++j)
        if (istBeitrag(j)) ersteBeitragsspalte = j;
    d << Zeile_Oeffnen(Zeilenklassen::STD_Summe);
    for (int j = 1; j <= n; ++j) {
        // Column 1 gets a blank cell when it holds neither label nor fee.
        QString text = j == 1 ? QStringLiteral(" ") : QString();
        if (istBeitrag(j)) {
            const auto& summe = summen[static_cast<size_t>(j)];
            text = summe ? plat::formatCurrency(*summe) : QString();
        } else if (j == ersteBeitragsspalte - 1) {
            text = QStringLiteral("SUMME:");
        }
        d << Zelle(j, text);
    }
    d << QStringLiteral("</TR>");
}

}  // namespace

void HTML_Liste_Stammdaten(HtmlDatei& d) {
    const int code = gListenNr;
    const bool einfach = code == 111;  // the name list has plain cells and its own classes
    d << QStringLiteral("<BODY>");
    Kopf_Anschrift_Schreiben(d);
    // Code 1 gets an empty middle header, codes 0 and 2 none, the rest a title from titelZeile.
    if (code == 1)
        d << QStringLiteral("<div id=\"kopf_mitte\">") << QStringLiteral("</div>");
    else if (code != 0 && code != 2)
        Kopf_Titel_Schreiben(d, titelZeile(code));
    Spaltenbreiten_Berechnen();
    d << QStringLiteral("<div id='box_table'>");
    d << (einfach ? QStringLiteral("<TABLE class=STD_Basic>") : QStringLiteral("<TABLE class=\"Tpt\">"));
    const int n = gBericht.ListeSpalten;
    // Code 0 has no header row.
    if (code != 0) {
        d << QStringLiteral("<THEAD>")
          << Zeile_Oeffnen(einfach ? Zeilenklassen::STD_KopfZeile : Zeilenklassen::KopfZeile);
        for (int j = 1; j <= n; ++j) {
            const QString titel = gBericht.SpalteLesen(j).Titel;
            d << (einfach ? QStringLiteral("<TD>") + titel + QStringLiteral("</TD>") : Zelle(j, titel));
        }
        d << QStringLiteral("</TR>") << QStringLiteral("</THEAD>");
    }
    const int letzte = gBericht.ListeZeile;
    bool schatten = false;
    for (int r = 1; r <= letzte; ++r) {
        const std::optional<int> typ = gBericht.TypZahl(r);
        if (!typ) continue;
        // Only type 1, contact rows 111..113 and, for code 112, type 2 are printed; rows without a
        // type are left out.
        if (!(*typ == 1 || (*typ > 110 && *typ < 114) || (code == 112 && *typ == 2))) continue;
        // Because the shade flips only ahead of a type-1 row, a pupil's follow-up contact rows
        // keep the shade of its first row.
        d << Zeile_Oeffnen(zeilenKlasse(code, *typ, schatten, r, letzte));
        // The shading changes before every row of type 1 but the first.
        if (r < letzte && gBericht.TypZahl(r + 1) == 1) schatten = !schatten;
        for (int j = 1; j <= n; ++j) {
            const QString text = gBericht.ZelleLesen(r, j);
            d << (einfach ? QStringLiteral("<TD>") + text + QStringLiteral("</TD>") : Zelle(j, text));
        }
        d << QStringLiteral("</TR>");
    }
    // The sum row sits inside the table, after the last data row.
    summenZeile(d);
    d << QStringLiteral("</TABLE>") << QStringLiteral("</div>") << QStringLiteral("</BODY>")
      << QStringLiteral("</HTML>");
}

// ---- Report actions of the main window ----

void Unterrichtszeiten_Anzeigen() {
    gListenNr = 3;
    // gListenNr is set before the column set-up, which runs inside the callback ahead of the
    // builder.
    Bericht_Anzeigen([] {
        mdlDatenAnzeigen::Spaltenkopf_Festlegen();
        Liste_Unterrichtszeiten_Daten();
    });
}

namespace {

void einfacheListe(int code, void (*daten)()) {
    gListenNr = code;
    // Ausgaben_Abwaehlen runs on the dialog before the report is built.
    plat::form<frmDialog>()->Ausgaben_Abwaehlen();
    Bericht_Anzeigen([daten] {
        mdlDatenAnzeigen::Spaltenkopf_Festlegen();
        daten();
    });
}

}  // namespace

void NeueSchueler_Anzeigen() { einfacheListe(113, Liste_NeueSchueler_Daten); }
void NichtOG_Schueler_Anzeigen() { einfacheListe(114, Liste_NichtOG_Schueler_Daten); }

void Registrieren() {
    // mitVerbindung is false; the builders open their own connections.
    Bericht_Registrieren({0, 1, 2, 3, 101, 111, 112, 113, 114, 115},
                         {.daten = {}, .schreiber = HTML_Liste_Stammdaten, .mitVerbindung = false});
    Bericht_Registrieren({51},
                         {.daten = {}, .schreiber = Schuelerblatt::HTML_Datenblatt_Kontakte, .mitVerbindung = false});
    // mdlExcel gets Beitragssummen as its sum-row source.
    mdlExcel::gSummenzeile = Beitragssummen;
}

}  // namespace Schuelerlisten
