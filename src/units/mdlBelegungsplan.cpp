// The maximum places of the canteen and study-time units.
#include "units/mdlBelegungsplan.h"

#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/valuetext.h"
#include "shell/globals.h"
#include "shell/mdlFehler.h"

#include <QHash>

#include <algorithm>

namespace mdlBelegungsplan {

namespace {

// The key by which the database finds a short name: case-blind.
QString schluessel(const QString& kName) { return kName.toCaseFolded(); }

}  // namespace

long long Platz_Wert(const QString& text) {
    const auto v = plat::parseGermanNumber(text);
    if (!v) return 0;
    // Far beyond any number of places; keeps the sum of a row within range.
    constexpr double kGrenze = 1e15;
    return static_cast<long long>(plat::roundToLong(std::clamp(*v, -kGrenze, kGrenze)));
}

QString Plaetze_Summe(const std::array<QString, 5>& plaetze) {
    long long summe = 0;
    for (int i = 0; i < 4; ++i) summe += Platz_Wert(plaetze[static_cast<size_t>(i)]);
    return QString::number(summe);
}

std::vector<BelegungZeile> Belegung_Einlesen(Gruppe g) {
    const mdlEinheiten::GruppenInfo& info = mdlEinheiten::Info(g);
    std::vector<BelegungZeile> zeilen;
    if (g == Gruppe::Arbeitsgruppe) return zeilen;
    const plat::Recordset einheiten =
        gConn.query(QStringLiteral("SELECT DISTINCT K_Name, L_Name, Zeit, Zeit_K_Name FROM %1 ORDER BY L_Name ASC")
                        .arg(info.tabelle));
    // The stored rows of this kind in one read; the first row of a short name counts.
    const plat::Recordset gespeichert = gConn.query(
        QStringLiteral("SELECT Bezeichnung, Feld4, Feld5, Feld6, Feld7, Feld8 FROM Parameter WHERE Feld1 = ? "
                       "ORDER BY rowid"),
        {info.feld1});
    QHash<QString, int> zeileVon;
    for (int r = 0; r < gespeichert.count(); ++r) {
        const QString k = schluessel(gespeichert.at(r, 0).toString());
        if (!zeileVon.contains(k)) zeileVon.insert(k, r);
    }
    for (int r = 0; r < einheiten.count(); ++r) {
        BelegungZeile z;
        z.kName = einheiten.at(r, 0).toString();
        z.lName = einheiten.at(r, 1).toString();
        z.zeit = einheiten.at(r, 2).toString();
        z.zeitKName = einheiten.at(r, 3).toString();
        const auto it = zeileVon.constFind(schluessel(z.kName));
        if (it != zeileVon.constEnd()) {
            const int p = it.value();
            long long summe = 0;
            for (int i = 0; i < 4; ++i) {
                z.plaetze[static_cast<size_t>(i)] = gespeichert.at(p, 1 + i).toString();
                summe += Platz_Wert(z.plaetze[static_cast<size_t>(i)]);
            }
            const QString gesamt = gespeichert.at(p, 5).toString();
            if (Platz_Wert(gesamt) > 0)
                z.plaetze[4] = gesamt;
            else if (summe > 0)
                z.plaetze[4] = QString::number(summe);
        }
        zeilen.push_back(z);
    }
    return zeilen;
}

bool Belegung_Speichern(Gruppe g, const std::vector<BelegungZeile>& zeilen) {
    const QString feld1 = mdlEinheiten::Info(g).feld1;
    if (g == Gruppe::Arbeitsgruppe) return false;
    try {
        plat::Transaction t(gConn);
        std::int64_t naechsteID = gConn.scalar(QStringLiteral("SELECT MAX(ID) FROM Parameter")).toLong() + 1;
        if (naechsteID < 1) naechsteID = 1;
        for (const BelegungZeile& z : zeilen) {
            const plat::Params werte = {z.zeit,       z.zeitKName,  z.plaetze[0], z.plaetze[1], z.plaetze[2],
                                        z.plaetze[3], z.plaetze[4], z.kName,      feld1};
            const int geaendert = gConn.execute(
                QStringLiteral("UPDATE Parameter SET Feld2 = ?, Feld3 = ?, Feld4 = ?, Feld5 = ?, Feld6 = ?, Feld7 = ?, "
                               "Feld8 = ? WHERE Bezeichnung = ? AND Feld1 = ?"),
                werte);
            if (geaendert > 0) continue;
            gConn.insert(QStringLiteral("Parameter"), {{QStringLiteral("ID"), plat::Value(naechsteID++)},
                                                       {QStringLiteral("Bezeichnung"), z.kName},
                                                       {QStringLiteral("Feld1"), feld1},
                                                       {QStringLiteral("Feld2"), z.zeit},
                                                       {QStringLiteral("Feld3"), z.zeitKName},
                                                       {QStringLiteral("Feld4"), z.plaetze[0]},
                                                       {QStringLiteral("Feld5"), z.plaetze[1]},
                                                       {QStringLiteral("Feld6"), z.plaetze[2]},
                                                       {QStringLiteral("Feld7"), z.plaetze[3]},
                                                       {QStringLiteral("Feld8"), z.plaetze[4]}});
        }
        t.commit();
        return true;
    } catch (const plat::DbError& e) {
        mdlFehler::Datenbankfehler_Melden(
            QStringLiteral("Fehler beim Speichern der Daten in der Datenbank!\nEs wurde nichts geändert."), e,
            plat::mb::Exclamation);
    }
    return false;
}

}  // namespace mdlBelegungsplan
