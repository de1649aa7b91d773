#include "reports/tagesplan/mdlWochenplanTexte.h"

#include "platform/database.h"
#include "shell/Klassenregel.h"
#include "shell/globals.h"

namespace mdlWochenplanTexte {

namespace {

// The rows of a key, first row first: rowid and text.
plat::Recordset zeilen(const QString& klasse) {
    return gConn.query(QStringLiteral("SELECT rowid, TextVorher FROM WochenplanTexte WHERE %1 = ? ORDER BY rowid")
                           .arg(Klassenregel::SqlSchluessel(QStringLiteral("Klasse"))),
                       {plat::Value(Klassenregel::Schluessel(klasse))});
}

}  // namespace

QString Text_Lesen(const QString& klasse) {
    const plat::Recordset rs = zeilen(klasse);
    return rs.empty() ? QString() : rs.at(0, 1).toString();
}

QHash<QString, QString> Texte_Einlesen() {
    QHash<QString, QString> texte;
    const plat::Recordset rs =
        gConn.query(QStringLiteral("SELECT Klasse, TextVorher FROM WochenplanTexte ORDER BY rowid"));
    for (int r = 0; r < rs.count(); ++r) {
        const QString k = Klassenregel::Schluessel(rs.at(r, 0).toString());
        if (!texte.contains(k)) texte.insert(k, rs.at(r, 1).toString());
    }
    return texte;
}

Speicherung Text_Speichern(const QString& klasse, const QString& rtf, bool leer,
                           const std::optional<QString>& erwartet) {
    plat::Transaction t(gConn);
    const plat::Recordset rs = zeilen(klasse);
    if (erwartet && (rs.empty() ? QString() : rs.at(0, 1).toString()) != *erwartet)
        return Speicherung::AnderswoGeaendert;
    const int n = rs.count();
    // Only the key's first row is written (by its rowid, read in this transaction).
    const plat::Value erste = n > 0 ? rs.at(0, 0) : plat::Value();
    if (n > 1 || (n == 1 && !leer)) {
        // An older file may hold the key twice ("2B" and "2b "): the text goes into the first row, the one the
        // dialog shows and the plan prints (an emptied editor as an empty text, so that no other row takes its
        // place); the other rows stay as they are.
        gConn.execute(QStringLiteral("UPDATE WochenplanTexte SET TextVorher = ? WHERE rowid = ?"),
                      {plat::Value(rtf), erste});
    } else if (n == 1) {
        gConn.execute(QStringLiteral("DELETE FROM WochenplanTexte WHERE rowid = ?"), {erste});
    } else if (!leer) {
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
