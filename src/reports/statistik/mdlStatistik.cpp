#include "reports/statistik/mdlStatistik.h"

#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/valuetext.h"
#include "shell/Klassenregel.h"
#include "shell/globals.h"
#include "units/mdlBelegungsplan.h"
#include "units/mdlEinheiten.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <array>
#include <optional>

namespace mdlStatistik {

using mdlAnzeigeWEB_Browser::Html_Text;
using mdlEinheiten::Gruppe;

namespace {

const std::array<QString, 5> kTage = {QStringLiteral("MO"), QStringLiteral("DI"), QStringLiteral("MI"),
                                      QStringLiteral("DO"), QStringLiteral("FR")};

// The pupil column of the group on weekday 0..4, from the fixed lists only.
QString spalte(Gruppe g, int tag) {
    return mdlEinheiten::Schuelerspalte(mdlEinheiten::Info(g).nummer, kTage[static_cast<size_t>(tag)]).value();
}

// Writes the row code and the first cell of the current row and moves on to the next row.
void zeile(const QString& typ, const QString& text = QString()) {
    gBericht.Typ(gBericht.ListeZeile) = typ;
    gBericht.Zelle(gBericht.ListeZeile, 1) = text;
    ++gBericht.ListeZeile;
}

// The five weekday sums of a table: empty until a count is added.
struct Summen {
    std::array<std::optional<long long>, 5> wert;
    void add(int tag, long long n) { wert[static_cast<size_t>(tag)] = wert[static_cast<size_t>(tag)].value_or(0) + n; }
    void schreiben(int r) const {
        for (int tag = 0; tag < 5; ++tag) {
            const auto& w = wert[static_cast<size_t>(tag)];
            gBericht.Zelle(r, tag + 2) = w ? QString::number(*w) : QString();
        }
    }
};

// The pupils a statistic counts, as one condition on Stammdaten: every pupil, or, answered without school
// beginners, those above level 0. The totals, the per-class counts and the per-class list of classes all take
// it, so that no row counts a pupil the totals leave out and each slot's class rows add up to its total.
QString gezaehlteStufen() { return gMitSchulanfaengern ? QStringLiteral("1") : QStringLiteral("Schulstufe > 0"); }

// The slot list of the group's table as the common table expression "s" (Zeit, Zeit_K_Name, nr), numbered
// in report order, and per weekday d one expression "t<d>" (k = booking, n = pupils; with klasse also
// kl = the class's key, Klassenregel::SqlSchluessel, '' for pupils without a class) of grouped counts over the
// active pupils that gezaehlteStufen admits.
QString zaehlAusdruecke(Gruppe g, bool klasse) {
    const QString filter = QStringLiteral(" AND ") + gezaehlteStufen();
    const QString tabelle = mdlEinheiten::Info(g).tabelle;
    QString sql = QStringLiteral(
                      "WITH s AS MATERIALIZED (SELECT Zeit, Zeit_K_Name, ROW_NUMBER() OVER (ORDER BY Zeit, "
                      "Zeit_K_Name) AS nr FROM (SELECT DISTINCT Zeit, Zeit_K_Name FROM %1))")
                      .arg(tabelle);
    const QString schluessel =
        QStringLiteral("COALESCE(%1, '')").arg(Klassenregel::SqlSchluessel(QStringLiteral("Klasse")));
    for (int tag = 0; tag < 5; ++tag) {
        const QString c = spalte(g, tag);
        sql += klasse ? QStringLiteral(
                            ", t%1 AS MATERIALIZED (SELECT %4 AS kl, %2 AS k, COUNT(*) AS n FROM "
                            "Stammdaten WHERE aktiv <> 0%3 GROUP BY 1, %2)")
                            .arg(tag)
                            .arg(c, filter, schluessel)
                      : QStringLiteral(
                            ", t%1 AS MATERIALIZED (SELECT %2 AS k, COUNT(*) AS n FROM Stammdaten "
                            "WHERE aktiv <> 0%3 GROUP BY %2)")
                            .arg(tag)
                            .arg(c, filter);
    }
    return sql;
}

void gesamtDaten(Gruppe g, int code) {
    gBericht.ListeZeile = 1;
    if (gListenNr != code) return;
    QString sql = zaehlAusdruecke(g, false) + QStringLiteral(" SELECT s.Zeit");
    for (int tag = 0; tag < 5; ++tag)
        sql += QStringLiteral(", (SELECT n FROM t%1 WHERE t%1.k = s.Zeit_K_Name COLLATE NOCASE)").arg(tag);
    sql += QStringLiteral(" FROM s ORDER BY s.nr");
    const plat::Recordset rs = gConn.query(sql);

    gBericht.Dimensionieren(rs.count() + 5, 7);
    zeile(QStringLiteral("21"), QStringLiteral(" "));
    Summen summen;
    for (int i = 0; i < rs.count(); ++i) {
        const int r = gBericht.ListeZeile;
        for (int tag = 0; tag < 5; ++tag) {
            const long long n = rs.at(i, tag + 1).toLong();
            gBericht.Zelle(r, tag + 2) = QString::number(n);
            summen.add(tag, n);
        }
        zeile(QStringLiteral("1"), Html_Text(rs.at(i, 0).toString()));
    }
    summen.schreiben(gBericht.ListeZeile);
    zeile(QStringLiteral("22"), QStringLiteral("Summe"));
    zeile(QStringLiteral("29"));
}

// The label of a class row: none for the pupils without a class (empty key); the class as the class list writes
// it (the first row of table Klassen of its key, without its blanks); for a class the list lacks, the spelling
// most of its pupils carry, without blanks (on a tie the spelling of the lowest pupil ID). `schreibweisen` is the
// JSON array of [stored text, pupils, lowest pupil ID] per stored spelling of the class.
QString klassenBeschriftung(const QString& schluessel, const plat::Value& ausDerKlassenliste,
                            const QString& schreibweisen) {
    if (schluessel.isEmpty()) return {};
    if (!ausDerKlassenliste.isNull()) return ausDerKlassenliste.toString().trimmed();
    struct Anteil {
        long long schueler = 0;
        long long ersteId = 0;
    };
    QHash<QString, Anteil> anteile;
    QStringList reihenfolge;
    for (const QJsonValue& v : QJsonDocument::fromJson(schreibweisen.toUtf8()).array()) {
        const QJsonArray a = v.toArray();
        const QString text = a.at(0).toString().trimmed();
        const auto n = static_cast<long long>(a.at(1).toDouble());
        const auto id = static_cast<long long>(a.at(2).toDouble());
        auto it = anteile.find(text);
        if (it == anteile.end()) {
            anteile.insert(text, {n, id});
            reihenfolge << text;
        } else {
            it->schueler += n;
            it->ersteId = std::min(it->ersteId, id);
        }
    }
    QString beste;
    const Anteil* besteAnteil = nullptr;
    for (const QString& text : reihenfolge) {
        const Anteil& a = anteile[text];
        if (!besteAnteil || a.schueler > besteAnteil->schueler ||
            (a.schueler == besteAnteil->schueler && a.ersteId < besteAnteil->ersteId)) {
            beste = text;
            besteAnteil = &a;
        }
    }
    return beste;
}

void klassenDaten(Gruppe g, int code) {
    gBericht.ListeZeile = 1;
    if (gListenNr != code) return;
    // The classes of the counted pupils (gezaehlteStufen) whatever their state, one per key (Klassenregel):
    // pupils without a class, of blanks only or without value, are one class of the key ''. Per class its lowest
    // level, its stored spellings (for its label) and the first row of table Klassen of its key.
    const QString schluessel =
        QStringLiteral("COALESCE(%1, '')").arg(Klassenregel::SqlSchluessel(QStringLiteral("Klasse")));
    QString sql =
        zaehlAusdruecke(g, true) +
        QStringLiteral(
            ", sp AS MATERIALIZED (SELECT %1 AS kl, Klasse AS text, COUNT(*) AS n, MIN(ID) AS erste, "
            "MIN(Schulstufe) AS stufe FROM Stammdaten WHERE %2 GROUP BY Klasse COLLATE BINARY), "
            "c AS MATERIALIZED (SELECT kl, MIN(stufe) AS stufe, json_group_array(json_array(text, n, "
            "erste)) AS schreibweisen FROM sp GROUP BY kl), "
            "kz AS MATERIALIZED (SELECT kl, Klasse FROM (SELECT %1 AS kl, Klasse, ROW_NUMBER() OVER "
            "(PARTITION BY %1 ORDER BY ID) AS rn FROM Klassen) WHERE rn = 1)")
            .arg(schluessel, gezaehlteStufen()) +
        QStringLiteral(" SELECT s.nr, s.Zeit, c.kl, (SELECT Klasse FROM kz WHERE kz.kl = c.kl), c.schreibweisen");
    for (int tag = 0; tag < 5; ++tag)
        sql += QStringLiteral(", (SELECT n FROM t%1 WHERE t%1.k = s.Zeit_K_Name COLLATE NOCASE AND t%1.kl = c.kl)")
                   .arg(tag);
    sql += QStringLiteral(" FROM s LEFT JOIN c ON 1 ORDER BY s.nr, c.stufe, c.kl COLLATE NOCASE");
    const plat::Recordset rs = gConn.query(sql);

    QHash<QString, QString> beschriftungen;  // per key
    gBericht.Dimensionieren(rs.count() * 2 + 100, 7);
    int i = 0;
    while (i < rs.count()) {
        const std::int64_t nr = rs.at(i, 0).toLong();
        Summen summen;
        zeile(QStringLiteral("23"), QStringLiteral("ZEIT: ") + Html_Text(rs.at(i, 1).toString()));
        zeile(QStringLiteral("21"), QStringLiteral(" "));
        for (; i < rs.count() && rs.at(i, 0).toLong() == nr; ++i) {
            if (rs.at(i, 2).isNull()) continue;  // no class at all: the slot's table has no class rows
            const QString k = rs.at(i, 2).toString();
            auto b = beschriftungen.constFind(k);
            if (b == beschriftungen.cend())
                b = beschriftungen.insert(k, klassenBeschriftung(k, rs.at(i, 3), rs.at(i, 4).toString()));
            const int r = gBericht.ListeZeile;
            for (int tag = 0; tag < 5; ++tag) {
                const long long n = rs.at(i, tag + 5).toLong();
                gBericht.Zelle(r, tag + 2) = QString::number(n);
                summen.add(tag, n);
            }
            zeile(QStringLiteral("1"), Html_Text(*b));
        }
        summen.schreiben(gBericht.ListeZeile);
        zeile(QStringLiteral("22"), QStringLiteral("Summe"));
        zeile(QStringLiteral("29"));
    }
}

}  // namespace

void Bericht_ME_Gesamt_Daten() { gesamtDaten(Gruppe::Mensa, 11); }
void Bericht_LZ_Gesamt_Daten() { gesamtDaten(Gruppe::Lernzeit, 21); }
void Bericht_ME_JeKlasse_Daten() { klassenDaten(Gruppe::Mensa, 12); }
void Bericht_LZ_JeKlasse_Daten() { klassenDaten(Gruppe::Lernzeit, 22); }

namespace {

// One unit of an occupancy plan: its maxima (the first maximum-places row of its short name and kind) and what
// its rows of the group's table show, day by day.
struct PlanEinheit {
    std::int64_t zeile = 0;         // that row's rowid
    QString kName;                  // its Bezeichnung
    QString feld2;                  // its stored time
    std::array<QString, 5> texte;   // Feld4..Feld8 as stored
    QString zeit;                   // the times of all its rows, as the maximum-places window joins them
    std::array<QString, 5> zeitAm;  // per weekday the times of its rows of that day
    std::array<std::array<long long, 4>, 5> anzahl{};  // per weekday the pupils of the letters a..d
};

// The units with maximum places of the kind, in the order of their short names, with their rows and counts.
std::vector<PlanEinheit> planEinheiten(Gruppe g) {
    const mdlEinheiten::GruppenInfo& info = mdlEinheiten::Info(g);
    // Per weekday and slot text the active pupils above level 0 of the letters a..d who hold it.
    QString sql = QStringLiteral("WITH t AS MATERIALIZED (");
    for (int tag = 0; tag < 5; ++tag) {
        const QString c = spalte(g, tag);
        if (tag > 0) sql += QStringLiteral(" UNION ALL ");
        sql += QStringLiteral(
                   "SELECT %1 AS tnr, %2 AS k, SUM(Kl_Nr = 'a' COLLATE NOCASE) AS na, SUM(Kl_Nr = 'b' COLLATE NOCASE) "
                   "AS nb, SUM(Kl_Nr = 'c' COLLATE NOCASE) AS nc, SUM(Kl_Nr = 'd' COLLATE NOCASE) AS nd FROM "
                   "Stammdaten WHERE aktiv <> 0 AND Schulstufe > 0 AND Kl_Nr COLLATE NOCASE IN ('a', 'b', 'c', 'd') "
                   "GROUP BY %2 COLLATE NOCASE")
                   .arg(tag)
                   .arg(c);
    }
    // One unit per short name of the kind (as the database compares), with the first row of that short name as the
    // maximum-places window reads it; its rows of the group's table, each weekday numbered 0..4.
    sql += QStringLiteral(
               "), u AS MATERIALIZED (SELECT pid, b, f2, f4, f5, f6, f7, f8 FROM (SELECT rowid AS pid, Bezeichnung "
               "AS b, Feld2 AS f2, Feld4 AS f4, Feld5 AS f5, Feld6 AS f6, Feld7 AS f7, Feld8 AS f8, ROW_NUMBER() "
               "OVER (PARTITION BY Bezeichnung COLLATE NOCASE ORDER BY rowid) AS rn FROM Parameter WHERE Feld1 = ?) "
               "WHERE rn = 1), r AS MATERIALIZED (SELECT DISTINCT u.b AS b, g.L_Name AS lname, CASE g.Tag COLLATE "
               "NOCASE WHEN 'MO' THEN 0 WHEN 'DI' THEN 1 WHEN 'MI' THEN 2 WHEN 'DO' THEN 3 WHEN 'FR' THEN 4 END AS "
               "tnr, g.Zeit AS zeit, g.Zeit_K_Name AS slot FROM u JOIN %1 g ON g.K_Name = u.b COLLATE NOCASE) ")
               .arg(info.tabelle);
    // A row per unit and row of it (one for a unit without rows), in the order in which the window joins the times. A
    // slot text counts once per unit and day (erst = 1), however many rows of that day carry it.
    sql += QStringLiteral(
        "SELECT u.pid, u.b, u.f2, u.f4, u.f5, u.f6, u.f7, u.f8, r.b, r.tnr, r.zeit, t.na, t.nb, t.nc, t.nd, "
        "ROW_NUMBER() OVER (PARTITION BY u.pid, r.tnr, r.slot COLLATE NOCASE) AS erst FROM u LEFT JOIN r ON r.b = u.b "
        "LEFT JOIN t ON t.tnr = r.tnr AND t.k = r.slot COLLATE NOCASE "
        "ORDER BY u.b COLLATE NOCASE, r.lname COLLATE NOCASE, r.zeit COLLATE NOCASE");
    const plat::Recordset rs = gConn.query(sql, {info.feld1});

    std::vector<PlanEinheit> einheiten;
    for (int i = 0; i < rs.count(); ++i) {
        const std::int64_t zeile = rs.at(i, 0).toLong();
        if (einheiten.empty() || einheiten.back().zeile != zeile) {
            PlanEinheit e;
            e.zeile = zeile;
            e.kName = rs.at(i, 1).toString();
            e.feld2 = rs.at(i, 2).toString();
            for (int k = 0; k < 5; ++k) e.texte[static_cast<size_t>(k)] = rs.at(i, 3 + k).toString();
            einheiten.push_back(e);
        }
        PlanEinheit& e = einheiten.back();
        if (rs.at(i, 8).isNull()) continue;  // no row of the unit in the table
        const QString zeit = rs.at(i, 10).toString();
        if (!zeit.isEmpty()) mdlBelegungsplan::Anhaengen(e.zeit, zeit);
        if (rs.at(i, 9).isNull()) continue;  // a row on no weekday
        const auto tag = static_cast<size_t>(rs.at(i, 9).toLong());
        if (!zeit.isEmpty()) mdlBelegungsplan::Anhaengen(e.zeitAm[tag], zeit);
        if (rs.at(i, 15).toLong() != 1) continue;
        for (size_t b = 0; b < 4; ++b) e.anzahl[tag][b] += rs.at(i, 11 + static_cast<int>(b)).toLong();
    }
    return einheiten;
}

// The unit's time as its maxima row shows it: the times of its rows joined, the stored one when it has no row.
QString zeitDerEinheit(const PlanEinheit& e) { return e.zeit.isEmpty() ? e.feld2 : e.zeit; }

}  // namespace

void Belegungsplan_ME_LZ_Daten() {
    gBericht.ListeZeile = 1;
    for (QString& t : gBericht.ListeZeilenTyp) t.clear();
    if (gListenNr != 13 && gListenNr != 23) return;
    const Gruppe g = gListenNr == 13 ? Gruppe::Mensa : Gruppe::Lernzeit;
    static const std::array<QString, 5> tagNamen = {QStringLiteral("Montag"), QStringLiteral("Dienstag"),
                                                    QStringLiteral("Mittwoch"), QStringLiteral("Donnerstag"),
                                                    QStringLiteral("Freitag")};

    const std::vector<PlanEinheit> einheiten = planEinheiten(g);
    if (einheiten.empty()) {
        plat::MsgBox(QStringLiteral("Geben Sie die Anzahl der maximal möglichen Plätze ein!"));
        return;
    }
    const int anzahl = static_cast<int>(einheiten.size());
    gBericht.Dimensionieren(6 * (anzahl + 3) + 1, 10);
    gBericht.BelegungUeberMax.assign(static_cast<size_t>(6 * (anzahl + 3)) + 2, std::vector<int>(11, 0));

    // The maxima as stored, and as numbers of places: a number rounded to a whole one, however large; an
    // empty field or a text that is no number is not set, 0, so that every count of 1 or more is above it.
    // The time is that of the unit's rows as the maximum-places window shows it (the stored one without rows).
    std::vector<std::array<long long, 5>> maxima(static_cast<size_t>(anzahl));
    zeile(QStringLiteral("23"), QStringLiteral("Maximale Plätze, Stand: ") + plat::formatDate(QDate::currentDate()));
    zeile(QStringLiteral("21"), QStringLiteral(" "));
    for (int u = 0; u < anzahl; ++u) {
        const PlanEinheit& e = einheiten[static_cast<size_t>(u)];
        const int r = gBericht.ListeZeile;
        gBericht.Zelle(r, 2) = Html_Text(zeitDerEinheit(e));
        for (size_t k = 0; k < 5; ++k) {
            const QString& text = e.texte[k];
            gBericht.Zelle(r, static_cast<int>(k) + 3) = text.isEmpty() ? QStringLiteral("0") : Html_Text(text);
            maxima[static_cast<size_t>(u)][k] = mdlBelegungsplan::Platz_Wert(text);
        }
        zeile(QStringLiteral("1"), Html_Text(e.kName));
    }
    zeile(QStringLiteral("29"));

    // Each weekday counts the unit's pupils by the slot texts of its rows of that day, at that day's time; a
    // day without a row of the unit shows no pupil and the unit's times as its maxima row shows them (never the
    // stored time of a row deleted since).
    for (size_t tag = 0; tag < 5; ++tag) {
        zeile(QStringLiteral("23"), tagNamen[tag]);
        zeile(QStringLiteral("21"), QStringLiteral(" "));
        for (int u = 0; u < anzahl; ++u) {
            const PlanEinheit& e = einheiten[static_cast<size_t>(u)];
            const int r = gBericht.ListeZeile;
            const auto& grenze = maxima[static_cast<size_t>(u)];
            auto& marken = gBericht.BelegungUeberMax[static_cast<size_t>(r)];
            gBericht.Zelle(r, 2) = Html_Text(!e.zeitAm[tag].isEmpty() ? e.zeitAm[tag] : zeitDerEinheit(e));
            long long gesamt = 0;
            for (size_t b = 0; b < 4; ++b) {
                const long long n = e.anzahl[tag][b];
                gBericht.Zelle(r, static_cast<int>(b) + 3) = QString::number(n);
                if (n > grenze[b]) marken[b + 3] = 2;
                gesamt += n;
            }
            gBericht.Zelle(r, 7) = QString::number(gesamt);
            if (gesamt > grenze[4]) marken[7] = 2;
            zeile(QStringLiteral("1"), Html_Text(e.kName));
        }
        zeile(QStringLiteral("29"));
    }
}

}  // namespace mdlStatistik
