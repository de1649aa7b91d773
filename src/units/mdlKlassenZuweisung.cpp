// The class assignment.
#include "units/mdlKlassenZuweisung.h"

#include "platform/database.h"
#include "platform/msgbox.h"
#include "shell/globals.h"
#include "shell/mdlFehler.h"
#include "shell/wochentage.h"

namespace mdlKlassenZuweisung {

QStringList Klassen_Einlesen() {
    const plat::Recordset rs = gConn.query(QStringLiteral("SELECT DISTINCT Klasse FROM Stammdaten ORDER BY Klasse"));
    QStringList klassen;
    for (int r = 0; r < rs.count(); ++r) klassen << rs.at(r, 0).toString();
    return klassen;
}

QString Zuweisung_Pruefen(Gruppe g, const ZuweisungEingabe& e) {
    if (!wochentage::IstCode(e.tag))
        return QStringLiteral(
            "Bitte wählen Sie einen Tag von MO bis FR aus! Für andere Tage gibt es keine "
            "Buchungen.");
    if (e.einheit.isEmpty())
        return QStringLiteral("Für diesen Tag ist keine Einheit ausgewählt. Es wurde nichts übergeben.");
    if (!mdlEinheiten::Slots_Des_Tages(g, e.tag).contains(e.einheit))
        return QStringLiteral("Bitte wählen Sie eine Einheit aus der Liste des Tages aus!");
    if (!Klassen_Einlesen().contains(e.klasse))
        return QStringLiteral("Bitte wählen Sie eine Klasse aus der Liste aus!");
    return QString();
}

bool Klasse_ME_LZ_AG_Zuordnen(Gruppe g, const ZuweisungEingabe& e) {
    try {
        const QString fehler = Zuweisung_Pruefen(g, e);
        if (!fehler.isEmpty()) {
            plat::MsgBox(fehler, plat::mb::Exclamation);
            return false;
        }
        const auto spalte = mdlEinheiten::Schuelerspalte(mdlEinheiten::Info(g).nummer, e.tag);
        if (!spalte) return false;  // the check above admits only MO..FR
        QString sql = QStringLiteral("UPDATE Stammdaten SET %1 = ? WHERE Klasse = ?").arg(*spalte);
        if (g != Gruppe::Arbeitsgruppe) sql += QStringLiteral(" AND NichtOG = 0");
        gConn.execute(sql, {e.einheit, e.klasse});
    } catch (const plat::DbError& e) {
        mdlFehler::Datenbankfehler_Melden(QStringLiteral("Die Daten konnten nicht gespeichert werden!."), e);
        return false;
    }
    plat::MsgBox(QStringLiteral("Die Daten wurden übergeben."));
    return true;
}

}  // namespace mdlKlassenZuweisung
