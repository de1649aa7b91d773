// The rule that tells the same pupil twice: surname and first name, as the database compares texts.
#include "pupils/mdlSchuelerDaten.h"

#include "platform/database.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace mdlSchuelerDaten {

namespace {

// The names as one bound value: a JSON array of [surname, first name] that json_each unfolds in the statement.
QString namenWert(const std::vector<Schuelername>& namen) {
    QJsonArray a;
    for (const Schuelername& n : namen) a.append(QJsonArray{n.nachname, n.vorname});
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}

// The names with their positions; a name whose two parts are empty is left out. Both sides are materialised, so
// that the engine joins them through an index of its own instead of comparing every pair.
const char* const kNamen =
    "WITH n(i, nachname, vorname) AS MATERIALIZED ("
    " SELECT key, json_extract(value, '$[0]'), json_extract(value, '$[1]') FROM json_each(?)"
    " WHERE json_extract(value, '$[0]') <> '' OR json_extract(value, '$[1]') <> '')";

}  // namespace

Namensgleichheit Namensgleichheit_Pruefen(plat::Connection& db, const std::vector<Schuelername>& namen) {
    Namensgleichheit g;
    g.imBestand.resize(namen.size());
    g.frueher.assign(namen.size(), -1);
    if (namen.empty()) return g;
    const QString wert = namenWert(namen);
    const plat::Recordset bestand = db.query(
        QString::fromLatin1(kNamen) +
            QStringLiteral(", s AS MATERIALIZED (SELECT ID, SCH_Name, SCH_Vorname, aktiv, SCH_Geb, Klasse "
                           "FROM Stammdaten)"
                           " SELECT n.i, s.ID, s.aktiv, s.SCH_Geb, s.Klasse FROM n CROSS JOIN s"
                           " ON s.SCH_Name = n.nachname COLLATE NOCASE AND s.SCH_Vorname = n.vorname COLLATE NOCASE"
                           " ORDER BY n.i, s.ID"),
        {wert});
    for (int r = 0; r < bestand.count(); ++r) {
        auto& eintrag = g.imBestand.at(static_cast<size_t>(bestand.at(r, 0).toLong()));
        if (eintrag) continue;  // the lowest ID came first
        eintrag = Namensgleicher{static_cast<int>(bestand.at(r, 1).toLong()), bestand.at(r, 2).toBool(),
                                 bestand.at(r, 3).toString().trimmed(), bestand.at(r, 4).toString()};
    }
    const plat::Recordset liste = db.query(
        QString::fromLatin1(kNamen) +
            QStringLiteral(" SELECT a.i, MIN(b.i) FROM n a JOIN n b"
                           " ON b.nachname = a.nachname COLLATE NOCASE AND b.vorname = a.vorname COLLATE NOCASE"
                           " AND b.i < a.i GROUP BY a.i"),
        {wert});
    for (int r = 0; r < liste.count(); ++r)
        g.frueher.at(static_cast<size_t>(liste.at(r, 0).toLong())) = static_cast<int>(liste.at(r, 1).toLong());
    return g;
}

}  // namespace mdlSchuelerDaten
