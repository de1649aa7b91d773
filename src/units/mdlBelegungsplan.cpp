// The maximum places of the canteen and study-time units.
#include "units/mdlBelegungsplan.h"

#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/valuetext.h"
#include "shell/globals.h"
#include "shell/mdlFehler.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace mdlBelegungsplan {

namespace {

// The key by which the database finds a short name: case-blind.
QString schluessel(const QString& kName) { return kName.toCaseFolded(); }

using Stand = std::array<QString, 7>;  // Feld2..Feld8

// The stored rows of one kind in one read: per short name the first row's Feld2..Feld8.
QHash<QString, Stand> gespeicherteZeilen(const QString& feld1) {
    const plat::Recordset rs =
        gConn.query(QStringLiteral("SELECT Bezeichnung, Feld2, Feld3, Feld4, Feld5, Feld6, Feld7, Feld8 FROM Parameter "
                                   "WHERE Feld1 = ? ORDER BY rowid"),
                    {feld1});
    QHash<QString, Stand> zeilen;
    for (int r = 0; r < rs.count(); ++r) {
        const QString k = schluessel(rs.at(r, 0).toString());
        if (zeilen.contains(k)) continue;
        Stand s;
        for (int i = 0; i < 7; ++i) s[static_cast<size_t>(i)] = rs.at(r, 1 + i).toString();
        zeilen.insert(k, s);
    }
    return zeilen;
}

std::optional<Stand> standVon(const QHash<QString, Stand>& zeilen, const QString& kName) {
    const auto it = zeilen.constFind(schluessel(kName));
    if (it == zeilen.constEnd()) return std::nullopt;
    return it.value();
}

// A sum of four numbers of places, exact in 128 bits and then kept within the 64-bit range, so that it does not
// depend on their order.
long long summe(const std::array<long long, 4>& werte) {
    __int128 s = 0;
    for (long long w : werte) s += w;
    return static_cast<long long>(
        std::clamp<__int128>(s, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max()));
}

// The sum of boxes A..D of a stored row as the window shows it: each as the occupancy plans read it.
long long summeAbisD(const std::array<QString, 5>& plaetze) {
    return summe({Platz_Wert(plaetze[0]), Platz_Wert(plaetze[1]), Platz_Wert(plaetze[2]), Platz_Wert(plaetze[3])});
}

// Whether a stored total holds a number greater than 0: "0,4" does, though it counts 0 places.
bool zahlUeberNull(const QString& text) {
    const std::optional<std::int64_t> ganz = plat::parseGermanWhole(text);
    return ganz && (*ganz > 0 || plat::parseGermanNumber(text).value_or(0.0) > 0.0);
}

// The total as the window shows a stored row: Feld8 as stored when it holds a number greater than 0.
bool gesamtGespeichertGezeigt(const Stand& s) { return zahlUeberNull(s[6]); }

// The boxes A..D and the total as the window shows a stored row.
std::array<QString, 5> plaetzeVon(const Stand& s) {
    std::array<QString, 5> plaetze;
    for (size_t i = 0; i < 4; ++i) plaetze[i] = s[2 + i];
    const long long summe = summeAbisD(plaetze);
    if (gesamtGespeichertGezeigt(s))
        plaetze[4] = s[6];
    else if (summe > 0)
        plaetze[4] = QString::number(summe);
    return plaetze;
}

// Whether a stored row shows as it did when it was read: its time, slot text and boxes. A total that the
// window computed and a save wrote is no change.
bool zeigtGleich(const std::optional<Stand>& jetzt, const std::optional<Stand>& gelesen) {
    if (jetzt.has_value() != gelesen.has_value()) return false;
    if (!jetzt) return true;
    return (*jetzt)[0] == (*gelesen)[0] && (*jetzt)[1] == (*gelesen)[1] && plaetzeVon(*jetzt) == plaetzeVon(*gelesen);
}

// One line per box that cannot be stored: unit, box and text.
QStringList ungueltigeBoxen(const std::vector<BelegungZeile>& zeilen) {
    QStringList fehler;
    for (const BelegungZeile& z : zeilen)
        for (int b = 0; b < 5; ++b)
            if (!Box_Speicherbar(z, b))
                fehler << QStringLiteral("%1, %2: „%3“")
                              .arg(z.lName.isEmpty() ? z.kName : z.lName, Platz_Name(b),
                                   z.plaetze[static_cast<size_t>(b)]);
    return fehler;
}

}  // namespace

void Anhaengen(QString& liste, const QString& text) {
    const QString trenner = QStringLiteral(" / ");
    if (liste.isEmpty())
        liste = text;
    else if (!liste.split(trenner).contains(text))
        liste += trenner + text;
}

long long Platz_Wert(const QString& text) { return plat::parseGermanWhole(text).value_or(0); }

std::optional<int> Platz_Eingabe(const QString& text) {
    // Digits alone, or groups of three behind the thousands point ("1.000"); nothing else of the German number
    // form (a sign, a comma, an exponent) makes a whole number of places.
    static const QRegularExpression form(QStringLiteral("^(?:[0-9]+|[1-9][0-9]{0,2}(?:\\.[0-9]{3})+)$"));
    QString t = text.trimmed();
    if (!form.match(t).hasMatch()) return std::nullopt;
    t.remove(QLatin1Char('.'));
    while (t.size() > 1 && t.startsWith(QLatin1Char('0'))) t.remove(0, 1);
    if (t.size() > 4) return std::nullopt;
    const int wert = t.toInt();
    if (wert > kPlaetzeMax) return std::nullopt;
    return wert;
}

bool Platz_Gueltig(const QString& text) { return text.trimmed().isEmpty() || Platz_Eingabe(text).has_value(); }

QString Platz_Sauber(const QString& text) {
    if (const auto wert = Platz_Eingabe(text)) return QString::number(*wert);
    return text.trimmed();
}

QString Platz_Name(int box) {
    static const QStringList namen = {QStringLiteral("Klasse A"), QStringLiteral("Klasse B"),
                                      QStringLiteral("Klasse C"), QStringLiteral("Klasse D"), QStringLiteral("Gesamt")};
    return namen.value(box);
}

QString Meldung_Ungueltig(const QStringList& fehler) {
    return QStringLiteral(
               "Als maximale Belegung ist nur eine ganze Zahl von 0 bis %1 möglich (oder ein leeres "
               "Feld). Bitte korrigieren Sie:\n\n%2\n\nEs wurde nichts gespeichert!")
        .arg(QString::number(kPlaetzeMax), fehler.join(QLatin1Char('\n')));
}

QString Plaetze_Summe(const BelegungZeile& z) {
    std::array<long long, 4> werte{};
    for (size_t i = 0; i < 4; ++i) {
        const QString& text = z.plaetze[i];
        werte[i] = Box_Wie_Gespeichert(z, static_cast<int>(i)) ? Platz_Wert(text) : Platz_Eingabe(text).value_or(0);
    }
    return QString::number(summe(werte));
}

bool Box_Wie_Gespeichert(const BelegungZeile& z, int box) {
    if (!z.gelesen || box < 0 || box > 4) return false;
    if (box == 4 && !gesamtGespeichertGezeigt(*z.gelesen)) return false;
    return z.plaetze[static_cast<size_t>(box)] == (*z.gelesen)[static_cast<size_t>(2 + box)];
}

bool Box_Speicherbar(const BelegungZeile& z, int box) {
    const QString& text = z.plaetze.at(static_cast<size_t>(box));
    if (Platz_Gueltig(text) || Box_Wie_Gespeichert(z, box)) return true;
    const QString gezeigt = z.gelesen ? plaetzeVon(*z.gelesen).at(static_cast<size_t>(box)) : QString();
    return box == 4 && (text == gezeigt || text == Plaetze_Summe(z));
}

bool BelegungZeile::gleicheEinheit(const BelegungZeile& z) const {
    return kName == z.kName && lName == z.lName && zeit == z.zeit && feld2 == z.feld2 && zeitKName == z.zeitKName &&
           zeigtGleich(gelesen, z.gelesen);
}

std::vector<BelegungZeile> Belegung_Einlesen(Gruppe g) {
    const mdlEinheiten::GruppenInfo& info = mdlEinheiten::Info(g);
    std::vector<BelegungZeile> zeilen;
    if (g == Gruppe::Arbeitsgruppe) return zeilen;
    const plat::Recordset einheiten = gConn.query(
        QStringLiteral("SELECT DISTINCT K_Name, L_Name, Zeit, Zeit_K_Name FROM %1 ORDER BY L_Name ASC, Zeit ASC")
            .arg(info.tabelle));
    // The stored rows of this kind in one read; the first row of a short name counts.
    const QHash<QString, Stand> gespeichert = gespeicherteZeilen(info.feld1);
    // Per short name its row and the (time, slot text) pairs of its unit rows.
    QHash<QString, size_t> zeileVon;
    std::vector<std::vector<std::pair<QString, QString>>> zeiten;
    for (int r = 0; r < einheiten.count(); ++r) {
        const QString kName = einheiten.at(r, 0).toString();
        const QString k = schluessel(kName);
        if (!zeileVon.contains(k)) {
            zeileVon.insert(k, zeilen.size());
            BelegungZeile z;
            z.kName = kName;
            z.gelesen = standVon(gespeichert, kName);
            if (z.gelesen) z.plaetze = plaetzeVon(*z.gelesen);
            zeilen.push_back(z);
            zeiten.emplace_back();
        }
        const size_t i = zeileVon.value(k);
        BelegungZeile& z = zeilen[i];
        Anhaengen(z.lName, einheiten.at(r, 1).toString());
        Anhaengen(z.zeit, einheiten.at(r, 2).toString());
        zeiten[i].emplace_back(einheiten.at(r, 2).toString(), einheiten.at(r, 3).toString());
    }
    // The stored row holds one time: the stored one while it is the unit's own, else the last.
    for (size_t i = 0; i < zeilen.size(); ++i) {
        BelegungZeile& z = zeilen[i];
        std::pair<QString, QString> paar = zeiten[i].back();
        if (z.gelesen) {
            const std::pair<QString, QString> gespeichertesPaar((*z.gelesen)[0], (*z.gelesen)[1]);
            if (std::find(zeiten[i].begin(), zeiten[i].end(), gespeichertesPaar) != zeiten[i].end())
                paar = gespeichertesPaar;
        }
        z.feld2 = paar.first;
        z.zeitKName = paar.second;
    }
    return zeilen;
}

Ergebnis Belegung_Speichern(Gruppe g, const std::vector<BelegungZeile>& zeilen) {
    const QString feld1 = mdlEinheiten::Info(g).feld1;
    if (g == Gruppe::Arbeitsgruppe) return Ergebnis::Fehler;
    if (const QStringList ungueltig = ungueltigeBoxen(zeilen); !ungueltig.isEmpty()) {
        plat::MsgBox(Meldung_Ungueltig(ungueltig), plat::mb::Exclamation);
        return Ergebnis::Ungueltig;
    }
    QStringList veraendert;  // long names of the units whose stored row changed meanwhile
    try {
        plat::Transaction t(gConn);
        const QHash<QString, Stand> jetzt = gespeicherteZeilen(feld1);
        for (const BelegungZeile& z : zeilen)
            if (!zeigtGleich(standVon(jetzt, z.kName), z.gelesen) && !veraendert.contains(z.lName))
                veraendert << z.lName;
        if (veraendert.isEmpty()) {
            std::int64_t naechsteID = gConn.scalar(QStringLiteral("SELECT MAX(ID) FROM Parameter")).toLong() + 1;
            if (naechsteID < 1) naechsteID = 1;
            for (const BelegungZeile& z : zeilen) {
                // A box as it was stored keeps its stored value (Null, blanks and all): Null here lets the
                // UPDATE leave that column as it is.
                std::array<plat::Value, 5> b;
                std::array<QString, 5> p;
                for (size_t i = 0; i < 5; ++i) {
                    p[i] = Platz_Sauber(z.plaetze[i]);
                    if (!Box_Wie_Gespeichert(z, static_cast<int>(i))) b[i] = p[i];
                }
                const plat::Params werte = {z.feld2, z.zeitKName, b[0], b[1], b[2], b[3], b[4], z.kName, feld1};
                const int geaendert = gConn.execute(
                    QStringLiteral(
                        "UPDATE Parameter SET Feld2 = ?, Feld3 = ?, Feld4 = COALESCE(?, Feld4), "
                        "Feld5 = COALESCE(?, Feld5), Feld6 = COALESCE(?, Feld6), Feld7 = COALESCE(?, Feld7), "
                        "Feld8 = COALESCE(?, Feld8) WHERE Bezeichnung = ? AND Feld1 = ?"),
                    werte);
                if (geaendert > 0) continue;
                gConn.insert(QStringLiteral("Parameter"), {{QStringLiteral("ID"), plat::Value(naechsteID++)},
                                                           {QStringLiteral("Bezeichnung"), z.kName},
                                                           {QStringLiteral("Feld1"), feld1},
                                                           {QStringLiteral("Feld2"), z.feld2},
                                                           {QStringLiteral("Feld3"), z.zeitKName},
                                                           {QStringLiteral("Feld4"), p[0]},
                                                           {QStringLiteral("Feld5"), p[1]},
                                                           {QStringLiteral("Feld6"), p[2]},
                                                           {QStringLiteral("Feld7"), p[3]},
                                                           {QStringLiteral("Feld8"), p[4]}});
            }
            t.commit();
            return Ergebnis::Gespeichert;
        }
    } catch (const plat::DbError& e) {
        mdlFehler::Datenbankfehler_Melden(
            QStringLiteral("Fehler beim Speichern der Daten in der Datenbank!\nEs wurde nichts geändert."), e,
            plat::mb::Exclamation);
        return Ergebnis::Fehler;
    }
    // The message once the transaction has ended.
    plat::MsgBox(Meldung_Veraendert(veraendert), plat::mb::Exclamation);
    return Ergebnis::Veraendert;
}

QString Meldung_Veraendert(const QStringList& einheiten) {
    return QStringLiteral(
               "Die maximalen Belegungen folgender Einheiten wurden inzwischen an anderer Stelle geändert:\n%1\n\n"
               "Diese Zeilen werden neu eingelesen, Ihre übrigen Eingaben bleiben erhalten. "
               "Es wurde nichts gespeichert!")
        .arg(einheiten.join(QStringLiteral(", ")));
}

}  // namespace mdlBelegungsplan
