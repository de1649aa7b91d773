/*
 * Reads work groups from GR3 and keeps dates in Liste_AG through gConn, binding every value as a
 * parameter. The GR3 readers return the whole list, the fields of one row, or a verdict from a
 * single query that compares a shown row with its current values. Date saves go through an UPDATE
 * of the kind's rows and insert only when none matched, while loads take the first matching row.
 */
#include "reports/ag/mdlAG_Anzeigen.h"

#include "platform/database.h"
#include "shell/globals.h"

namespace mdlAG_Anzeigen {

namespace {

// The six placeholders come first in the UPDATE, so their values must come before the key values
// in the bound list.
const QString kDatumSpalten = QStringLiteral("Datum1 = ?, Datum2 = ?, Datum3 = ?, Datum4 = ?, Datum5 = ?, Datum6 = ?");

// Copies the dates in order, so index 0 binds to Datum1 and index 5 to Datum6.
plat::Params werte(const Daten& daten) {
    plat::Params p;
    for (const QString& d : daten) p.push_back(d);
    return p;
}

// Updates the rows of the kind (and key) or inserts one: ID, the six dates and, for kind 3, AG.
void datenSpeichern(int art, const std::optional<QString>& ag, const Daten& daten) {
    QString bedingung = QStringLiteral(" WHERE ID = ?");
    plat::Params schluessel{plat::Value::integer(art)};
    if (ag) {
        bedingung += QStringLiteral(" AND AG = ?");
        schluessel.push_back(*ag);
    }
    const plat::Params p = werte(daten);
    plat::Params alle = p;
    // Parameters follow placeholder order: the six dates, then ID, then AG if given; for kind 3
    // and short name X the list is d1..d6, 3, X.
    alle.insert(alle.end(), schluessel.begin(), schluessel.end());
    // A count above zero means rows of this kind already existed and are now updated; zero falls
    // through to the insert.
    if (gConn.execute(QStringLiteral("UPDATE Liste_AG SET ") + kDatumSpalten + bedingung, alle) > 0) return;
    std::vector<std::pair<QString, plat::Value>> felder{{QStringLiteral("ID"), plat::Value::integer(art)}};
    for (int i = 0; i < 6; ++i)
        felder.emplace_back(QStringLiteral("Datum%1").arg(i + 1), daten[static_cast<size_t>(i)]);
    // AG is written only when a key was given, so kind 1 rows carry no AG.
    if (ag) felder.emplace_back(QStringLiteral("AG"), *ag);
    gConn.insert(QStringLiteral("Liste_AG"), felder);
}

}  // namespace

std::vector<AG_Zeile> AGs_Lesen() {
    const plat::Recordset rs =
        gConn.query(QStringLiteral("SELECT L_Name, Tag, Zeit, K_Name, Zeit_K_Name, ID FROM GR3 ORDER BY L_Name, ID"));
    std::vector<AG_Zeile> zeilen;
    zeilen.reserve(static_cast<size_t>(rs.count()));
    for (int r = 0; r < rs.count(); ++r)
        zeilen.push_back({rs.at(r, 0).toString(), rs.at(r, 1).toString(), rs.at(r, 2).toString(),
                          rs.at(r, 3).toString(), rs.at(r, 4).toString(), rs.at(r, 5).toLong()});
    return zeilen;
}

std::optional<AG_Felder> AG_Lesen(std::int64_t id) {
    const plat::Recordset rs = gConn.query(
        QStringLiteral("SELECT L_Name, Tag, Zeit, K_Name, Zeit_K_Name, Betreuer, Ort FROM GR3 WHERE ID = ?"), {id});
    // No row for the ID gives nothing rather than a set of empty fields.
    if (rs.empty()) return std::nullopt;
    const auto text = [&rs](int c) { return rs.at(0, c).toString(); };
    return AG_Felder{text(0), text(1), text(2), text(3), text(4), text(5), text(6)};
}

Stand AG_Pruefen(const AG_Zeile& g) {
    // The first column tests long and short name, the second weekday, time and slot text; IFNULL
    // lets a stored NULL match an empty shown text.
    const plat::Recordset rs = gConn.query(
        QStringLiteral("SELECT IFNULL(L_Name, '') = ? COLLATE NOCASE AND IFNULL(K_Name, '') = ? COLLATE NOCASE, "
                       "IFNULL(Tag, '') = ? COLLATE NOCASE AND IFNULL(Zeit, '') = ? COLLATE NOCASE AND "
                       "IFNULL(Zeit_K_Name, '') = ? COLLATE NOCASE FROM GR3 WHERE ID = ?"),
        {g.lName, g.kName, g.tag, g.zeit, g.zeitKName, g.id});
    // A missing row or a changed name means the group is gone, whatever the second column says.
    if (rs.empty() || !rs.at(0, 0).toBool()) return Stand::Weg;
    return rs.at(0, 1).toBool() ? Stand::Unveraendert : Stand::Verlegt;
}

QString Meldung_AG_Veraendert(const QString& lName, const QString& angezeigt) {
    // With an empty angezeigt only the quoted long name appears, without brackets.
    const QString gruppe =
        angezeigt.isEmpty() ? QStringLiteral("„%1“").arg(lName) : QStringLiteral("„%1“ (%2)").arg(lName, angezeigt);
    return QStringLiteral("Die Arbeitsgruppe ") + gruppe +
           QStringLiteral(
               " wurde inzwischen an einem anderen Arbeitsplatz geändert oder gelöscht. Die Arbeitsgruppen werden "
               "neu eingelesen. Es wurde keine Liste erstellt.");
}

std::optional<QString> Datum_MO1WO_Laden() {
    const plat::Recordset rs = gConn.query(QStringLiteral("SELECT Datum1 FROM Liste_AG WHERE ID = 2 LIMIT 1"));
    // A row whose Datum1 is NULL counts as no stored Monday.
    if (rs.empty() || rs.at(0, 0).isNull()) return std::nullopt;
    return rs.at(0, 0).toString();
}

void Datum_MO1WO_Speichern(const QString& montag) {
    // On insert only ID and Datum1 are set.
    if (gConn.execute(QStringLiteral("UPDATE Liste_AG SET Datum1 = ? WHERE ID = 2"), {montag}) > 0) return;
    gConn.insert(QStringLiteral("Liste_AG"),
                 {{QStringLiteral("ID"), plat::Value::integer(2)}, {QStringLiteral("Datum1"), montag}});
}

void Datum_1bis6_Speichern(const Daten& daten) { datenSpeichern(1, std::nullopt, daten); }

std::optional<Daten> Datum_1bis6_AG_Laden(const QString& kName) {
    const plat::Recordset rs = gConn.query(
        QStringLiteral("SELECT Datum1, Datum2, Datum3, Datum4, Datum5, Datum6 FROM Liste_AG WHERE ID = 3 AND AG = ?"
                       " LIMIT 1"),
        {kName});
    if (rs.empty()) return std::nullopt;
    Daten d;
    // Column i fills index i, so Datum1 lands at index 0.
    for (int i = 0; i < 6; ++i) d[static_cast<size_t>(i)] = rs.at(0, i).toString();
    return d;
}

void Datum_1bis6_AG_Speichern(const QString& kName, const Daten& daten) { datenSpeichern(3, kName, daten); }

}  // namespace mdlAG_Anzeigen
