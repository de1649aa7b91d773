/*
 * Reads and writes the two texts of a work group in ME_LZ_AG_Notizen through gConn. Lesen takes
 * the row of the key with the lowest ID. Speichern first counts the rows of the same key and only
 * then chooses between update and insert, so reading and writing agree on which row belongs to a
 * key.
 */
#include "reports/ag/AG_Texte.h"

#include "platform/database.h"
#include "shell/globals.h"

namespace AG_Texte {

namespace {
// Both functions bind this Typ value, which keeps work-group rows apart from the other kinds
// stored in the same table.
const QString kTyp = QStringLiteral("Arbeitsgruppe");
}

std::optional<Texte> Lesen(const QString& lName) {
    const plat::Recordset rs = gConn.query(QStringLiteral("SELECT Anmerkung_V, Anmerkung_N FROM ME_LZ_AG_Notizen"
                                                          " WHERE Typ = ? AND L_Name = ? ORDER BY ID LIMIT 1"),
                                           {kTyp, lName});
    // No row gives nullopt, so a caller can tell a group without a stored row from one whose texts
    // are empty.
    if (rs.empty()) return std::nullopt;
    return Texte{rs.at(0, 0).toString(), rs.at(0, 1).toString()};
}

bool Speichern(const Datensatz& d) {
    const qint64 anzahl =
        gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM ME_LZ_AG_Notizen WHERE Typ = ? AND L_Name = ?"), {kTyp, d.lName})
            .toLong();
    // The count comes first because the UPDATE below matches on the key alone and would rewrite
    // every row of a key that has several.
    if (anzahl > 1) return false;
    // The update touches only the two texts; the group fields of the existing row stay as they
    // were stored.
    if (anzahl == 1) {
        gConn.execute(QStringLiteral("UPDATE ME_LZ_AG_Notizen SET Anmerkung_V = ?, Anmerkung_N = ? WHERE Typ = ? AND "
                                     "L_Name = ?"),
                      {d.vorher, d.nachher, kTyp, d.lName});
        return true;
    }
    // The group fields are written only here, when the key has no row yet.
    gConn.insert(QStringLiteral("ME_LZ_AG_Notizen"),
                 {{QStringLiteral("L_Name"), d.lName},
                  {QStringLiteral("K_Name"), d.kName},
                  {QStringLiteral("Typ"), kTyp},
                  {QStringLiteral("Tag"), d.tag},
                  {QStringLiteral("Zeit"), d.zeit},
                  {QStringLiteral("Zeit_K_Name"), d.zeitKName},
                  {QStringLiteral("Betreuer"), d.betreuer},
                  {QStringLiteral("Ort"), d.ort},
                  {QStringLiteral("Anmerkung_V"), d.vorher},
                  {QStringLiteral("Anmerkung_N"), d.nachher}});
    return true;
}

}  // namespace AG_Texte
