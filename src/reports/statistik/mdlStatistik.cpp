#include "reports/statistik/mdlStatistik.h"

#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/valuetext.h"
#include "shell/globals.h"
#include "units/mdlBelegungsplan.h"
#include "units/mdlEinheiten.h"

#include <QDate>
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

// The slot list of the group's table as the common table expression "s" (Zeit, Zeit_K_Name, nr), numbered
// in report order, and per weekday d one expression "t<d>" (k = booking, n = pupils; with klasse also
// kl = class) of grouped counts over the active pupils that meet the filter.
QString zaehlAusdruecke(Gruppe g, bool klasse, const QString& filter) {
    const QString tabelle = mdlEinheiten::Info(g).tabelle;
    QString sql = QStringLiteral(
                      "WITH s AS MATERIALIZED (SELECT Zeit, Zeit_K_Name, ROW_NUMBER() OVER (ORDER BY Zeit, "
                      "Zeit_K_Name) AS nr FROM (SELECT DISTINCT Zeit, Zeit_K_Name FROM %1))")
                      .arg(tabelle);
    for (int tag = 0; tag < 5; ++tag) {
        const QString c = spalte(g, tag);
        sql += klasse ? QStringLiteral(
                            ", t%1 AS MATERIALIZED (SELECT Klasse AS kl, %2 AS k, COUNT(*) AS n FROM "
                            "Stammdaten WHERE aktiv <> 0%3 GROUP BY Klasse, %2)")
                            .arg(tag)
                            .arg(c, filter)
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
    QString sql = zaehlAusdruecke(g, false, gMitSchulanfaengern ? QString() : QStringLiteral(" AND Schulstufe > 0")) +
                  QStringLiteral(" SELECT s.Zeit");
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

void klassenDaten(Gruppe g, int code) {
    gBericht.ListeZeile = 1;
    if (gListenNr != code) return;
    // The classes of the pupil table whatever their pupils' state; a class without name counts as "".
    QString sql = zaehlAusdruecke(g, true, QString()) +
                  QStringLiteral(
                      ", c AS MATERIALIZED (SELECT COALESCE(Klasse, '') COLLATE NOCASE AS kl, "
                      "MIN(Schulstufe) AS stufe FROM Stammdaten%1 GROUP BY 1)")
                      .arg(gMitSchulanfaengern ? QString() : QStringLiteral(" WHERE Schulstufe > 0")) +
                  QStringLiteral(" SELECT s.nr, s.Zeit, c.kl");
    for (int tag = 0; tag < 5; ++tag)
        sql += QStringLiteral(
                   ", (SELECT n FROM t%1 WHERE t%1.k = s.Zeit_K_Name COLLATE NOCASE AND t%1.kl = c.kl "
                   "COLLATE NOCASE)")
                   .arg(tag);
    sql += QStringLiteral(" FROM s LEFT JOIN c ON 1 ORDER BY s.nr, c.stufe, c.kl");
    const plat::Recordset rs = gConn.query(sql);

    gBericht.Dimensionieren(rs.count() * 2 + 100, 7);
    int i = 0;
    while (i < rs.count()) {
        const std::int64_t nr = rs.at(i, 0).toLong();
        Summen summen;
        zeile(QStringLiteral("23"), QStringLiteral("ZEIT: ") + Html_Text(rs.at(i, 1).toString()));
        zeile(QStringLiteral("21"), QStringLiteral(" "));
        for (; i < rs.count() && rs.at(i, 0).toLong() == nr; ++i) {
            if (rs.at(i, 2).isNull()) continue;  // no class at all: the slot's table has no class rows
            const int r = gBericht.ListeZeile;
            for (int tag = 0; tag < 5; ++tag) {
                const long long n = rs.at(i, tag + 3).toLong();
                gBericht.Zelle(r, tag + 2) = QString::number(n);
                summen.add(tag, n);
            }
            zeile(QStringLiteral("1"), Html_Text(rs.at(i, 2).toString()));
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

void Belegungsplan_ME_LZ_Daten() {
    gBericht.ListeZeile = 1;
    for (QString& t : gBericht.ListeZeilenTyp) t.clear();
    if (gListenNr != 13 && gListenNr != 23) return;
    const Gruppe g = gListenNr == 13 ? Gruppe::Mensa : Gruppe::Lernzeit;
    static const std::array<QString, 4> buchstaben = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                                      QStringLiteral("d")};
    static const std::array<QString, 5> tagNamen = {QStringLiteral("Montag"), QStringLiteral("Dienstag"),
                                                    QStringLiteral("Mittwoch"), QStringLiteral("Donnerstag"),
                                                    QStringLiteral("Freitag")};

    // The maximum-places rows with, per weekday and class letter, the active pupils above level 0 who
    // carry the row's slot text: one statement over one grouped count per weekday.
    QString sql = QStringLiteral("WITH ");
    for (int tag = 0; tag < 5; ++tag) {
        const QString c = spalte(g, tag);
        if (tag > 0) sql += QStringLiteral(", ");
        sql += QStringLiteral(
                   "t%1 AS MATERIALIZED (SELECT Kl_Nr AS l, %2 AS k, COUNT(*) AS n FROM Stammdaten WHERE "
                   "aktiv <> 0 AND Schulstufe > 0 AND Kl_Nr IN ('a', 'b', 'c', 'd') GROUP BY Kl_Nr, %2)")
                   .arg(tag)
                   .arg(c);
    }
    sql += QStringLiteral(" SELECT p.Bezeichnung, p.Feld2, p.Feld4, p.Feld5, p.Feld6, p.Feld7, p.Feld8");
    for (int tag = 0; tag < 5; ++tag)
        for (const QString& b : buchstaben)
            sql += QStringLiteral(
                       ", (SELECT n FROM t%1 WHERE t%1.k = p.Feld3 COLLATE NOCASE AND t%1.l = '%2' "
                       "COLLATE NOCASE)")
                       .arg(tag)
                       .arg(b);
    sql += QStringLiteral(" FROM Parameter p WHERE p.Feld1 = ? ORDER BY p.Bezeichnung");
    const plat::Recordset rs = gConn.query(sql, {mdlEinheiten::Info(g).feld1});

    if (rs.empty()) {
        plat::MsgBox(QStringLiteral("Geben Sie die Anzahl der maximal möglichen Plätze ein!"));
        return;
    }
    const int anzahl = rs.count();
    gBericht.Dimensionieren(6 * (anzahl + 3) + 1, 10);
    gBericht.BelegungUeberMax.assign(static_cast<size_t>(6 * (anzahl + 3)) + 2, std::vector<int>(11, 0));

    // The maxima as stored, and as numbers of places: a number rounded to a whole one, however large; an
    // empty field or a text that is no number is not set, 0, so that every count of 1 or more is above it.
    std::vector<std::array<long long, 5>> maxima(static_cast<size_t>(anzahl));
    zeile(QStringLiteral("23"), QStringLiteral("Maximale Plätze, Stand: ") + plat::formatDate(QDate::currentDate()));
    zeile(QStringLiteral("21"), QStringLiteral(" "));
    for (int u = 0; u < anzahl; ++u) {
        const int r = gBericht.ListeZeile;
        gBericht.Zelle(r, 2) = Html_Text(rs.at(u, 1).toString());
        for (int k = 0; k < 5; ++k) {
            const QString text = rs.at(u, k + 2).toString();
            gBericht.Zelle(r, k + 3) = text.isEmpty() ? QStringLiteral("0") : Html_Text(text);
            maxima[static_cast<size_t>(u)][static_cast<size_t>(k)] = mdlBelegungsplan::Platz_Wert(text);
        }
        zeile(QStringLiteral("1"), Html_Text(rs.at(u, 0).toString()));
    }
    zeile(QStringLiteral("29"));

    for (int tag = 0; tag < 5; ++tag) {
        zeile(QStringLiteral("23"), tagNamen[static_cast<size_t>(tag)]);
        zeile(QStringLiteral("21"), QStringLiteral(" "));
        for (int u = 0; u < anzahl; ++u) {
            const int r = gBericht.ListeZeile;
            const auto& grenze = maxima[static_cast<size_t>(u)];
            auto& marken = gBericht.BelegungUeberMax[static_cast<size_t>(r)];
            gBericht.Zelle(r, 2) = Html_Text(rs.at(u, 1).toString());
            long long gesamt = 0;
            for (int b = 0; b < 4; ++b) {
                const long long n = rs.at(u, 7 + tag * 4 + b).toLong();
                gBericht.Zelle(r, b + 3) = QString::number(n);
                if (n > grenze[static_cast<size_t>(b)]) marken[static_cast<size_t>(b) + 3] = 2;
                gesamt += n;
            }
            gBericht.Zelle(r, 7) = QString::number(gesamt);
            if (gesamt > grenze[4]) marken[7] = 2;
            zeile(QStringLiteral("1"), Html_Text(rs.at(u, 0).toString()));
        }
        zeile(QStringLiteral("29"));
    }
}

}  // namespace mdlStatistik
