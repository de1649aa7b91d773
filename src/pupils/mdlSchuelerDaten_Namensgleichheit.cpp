// The rule that tells the same pupil twice: surname and first name, each in its Namensform; and the dates of birth
// that tell two namesakes apart.
#include "pupils/mdlSchuelerDaten.h"

#include "platform/database.h"
#include "platform/dbcollation.h"
#include "platform/valuetext.h"

#include <QDateTime>
#include <QHash>
#include <utility>

namespace mdlSchuelerDaten {

namespace {

using Schluessel = std::pair<QString, QString>;

// A name as the rule compares it; no value for a name that names nobody.
std::optional<Schluessel> schluessel(const QString& nachname, const QString& vorname) {
    Schluessel s{Namensform(nachname), Namensform(vorname)};
    if (s.first.isEmpty() && s.second.isEmpty()) return std::nullopt;
    return s;
}

}  // namespace

// Composed first: a capital İ written as I with a combining dot is the one letter that the key takes as i.
// QString::simplified takes every white space (the no-break space too) as a blank.
QString Namensform(const QString& name) {
    return plat::noCaseKey(name.simplified().normalized(QString::NormalizationForm_C));
}

Namensgleichheit Namensgleichheit_Pruefen(plat::Connection& db, const std::vector<Schuelername>& namen) {
    Namensgleichheit g;
    g.gleichnamige.resize(namen.size());
    g.imBestand.resize(namen.size());
    g.frueher.assign(namen.size(), -1);
    // Each name of the list by its first position; a later one of the same form names that one's pupils.
    QHash<Schluessel, int> erste;
    for (size_t k = 0; k < namen.size(); ++k) {
        const std::optional<Schluessel> s = schluessel(namen[k].nachname, namen[k].vorname);
        if (!s) continue;
        const auto it = erste.constFind(*s);
        if (it == erste.cend())
            erste.insert(*s, static_cast<int>(k));
        else
            g.frueher[k] = *it;
    }
    if (erste.isEmpty()) return g;
    // The register is read whole: the forms of its names are made here, not by the database.
    const plat::Recordset bestand = db.query(
        QStringLiteral("SELECT ID, SCH_Name, SCH_Vorname, aktiv, SCH_Geb, Klasse FROM Stammdaten ORDER BY ID"));
    for (int r = 0; r < bestand.count(); ++r) {
        const std::optional<Schluessel> s = schluessel(bestand.at(r, 1).toString(), bestand.at(r, 2).toString());
        if (!s) continue;
        const auto it = erste.constFind(*s);
        if (it == erste.cend()) continue;
        g.gleichnamige[static_cast<size_t>(*it)].push_back(
            Namensgleicher{static_cast<int>(bestand.at(r, 0).toLong()), bestand.at(r, 3).toBool(),
                           bestand.at(r, 4).toString().trimmed(), bestand.at(r, 5).toString()});
    }
    for (size_t k = 0; k < namen.size(); ++k) {
        if (g.frueher[k] >= 0) g.gleichnamige[k] = g.gleichnamige[static_cast<size_t>(g.frueher[k])];
        if (!g.gleichnamige[k].empty()) g.imBestand[k] = g.gleichnamige[k].front();
    }
    return g;
}

std::optional<QDate> Geburtsdatum_Lesen(const QString& text) {
    const QString t = text.trimmed();
    if (const std::optional<QDate> d = plat::parseDate(t)) return d;
    if (const std::optional<QDateTime> dt = plat::parseDateTime(t)) return dt->date();
    // JJJJ-MM-TT, with a time of day after a blank or a "T" or without; the program's calendar starts at the year 100.
    if (const std::optional<QDateTime> dt = plat::parseIsoDateTime(t); dt && dt->date().year() >= 100)
        return dt->date();
    return std::nullopt;
}

QString Geburtsdatum_Text(const QString& text) {
    const std::optional<QDate> d = Geburtsdatum_Lesen(text);
    return d ? plat::formatDate(*d) : text;
}

bool Vielleicht_Dasselbe_Kind(const std::optional<QDate>& a, const std::optional<QDate>& b) {
    return !a || !b || *a == *b;
}

}  // namespace mdlSchuelerDaten
