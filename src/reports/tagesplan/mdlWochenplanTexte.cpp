#include "reports/tagesplan/mdlWochenplanTexte.h"

#include "platform/database.h"
#include "shell/globals.h"

namespace mdlWochenplanTexte {

QString Text_Lesen(const QString& klasse) {
    const plat::Recordset rs =
        gConn.query(QStringLiteral("SELECT TextVorher FROM WochenplanTexte WHERE Klasse = ? ORDER BY rowid"),
                    {plat::Value(klasse)});
    return rs.empty() ? QString() : rs.at(0, 0).toString();
}

QHash<QString, QString> Texte_Einlesen() {
    QHash<QString, QString> texte;
    const plat::Recordset rs =
        gConn.query(QStringLiteral("SELECT Klasse, TextVorher FROM WochenplanTexte ORDER BY rowid"));
    for (int r = 0; r < rs.count(); ++r) {
        const QString k = rs.at(r, 0).toString().toCaseFolded();
        if (!texte.contains(k)) texte.insert(k, rs.at(r, 1).toString());
    }
    return texte;
}

Speicherung Text_Speichern(const QString& klasse, const QString& rtf, bool leer,
                           const std::optional<QString>& erwartet) {
    plat::Transaction t(gConn);
    if (erwartet && Text_Lesen(klasse) != *erwartet) return Speicherung::AnderswoGeaendert;
    const int n = static_cast<int>(
        gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM WochenplanTexte WHERE Klasse = ?"), {plat::Value(klasse)})
            .toLong());
    if (n > 1) {
        // An older file may hold the key twice ("2B" and "2b"): the text goes into the first row, the one the
        // dialog shows and the plan prints (an emptied editor as an empty text, so that no other row takes its
        // place); the other rows stay as they are.
        gConn.execute(QStringLiteral("UPDATE WochenplanTexte SET TextVorher = ? WHERE rowid = (SELECT rowid FROM "
                                     "WochenplanTexte WHERE Klasse = ? ORDER BY rowid LIMIT 1)"),
                      {plat::Value(rtf), plat::Value(klasse)});
    } else if (n == 1 && !leer) {
        gConn.execute(QStringLiteral("UPDATE WochenplanTexte SET TextVorher = ? WHERE Klasse = ?"),
                      {plat::Value(rtf), plat::Value(klasse)});
    } else if (n == 1) {
        gConn.execute(QStringLiteral("DELETE FROM WochenplanTexte WHERE Klasse = ?"), {plat::Value(klasse)});
    } else if (n == 0 && !leer) {
        const plat::Value max = gConn.scalar(QStringLiteral("SELECT MAX(ID) FROM WochenplanTexte"));
        const std::int64_t id = max.isNull() ? 1 : max.toLong() + 1;
        gConn.insert(QStringLiteral("WochenplanTexte"), {{QStringLiteral("ID"), plat::Value(id)},
                                                         {QStringLiteral("Klasse"), plat::Value(klasse)},
                                                         {QStringLiteral("TextVorher"), plat::Value(rtf)}});
    }
    t.commit();
    return Speicherung::Gespeichert;
}

}  // namespace mdlWochenplanTexte
