// The rule that tells the same pupil twice: surname and first name, each in its Namensform; and the dates of birth
// that tell two namesakes apart.
#include "pupils/mdlSchuelerDaten.h"

#include "platform/database.h"
#include "platform/dbcollation.h"
#include "platform/valuetext.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <algorithm>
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

// What the name shows (plat::withoutInvisible drops a zero-width space, a soft hyphen and every other character that
// shows nothing and is no white space); then QString::simplified takes every white space (the no-break space too) as
// a blank. Composed next: a capital İ written as I with a combining dot is the one letter that the key takes as i.
QString Namensform(const QString& name) {
    return plat::noCaseKey(plat::withoutInvisible(name).simplified().normalized(QString::NormalizationForm_C));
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

Namensvergleich Namensgleiche_Beurteilen(plat::Connection& db, const Schuelername& name, const QString& geburtsdatum) {
    Namensvergleich v;
    const std::optional<QDate> datum = Geburtsdatum_Lesen(geburtsdatum);
    const Namensgleichheit g = Namensgleichheit_Pruefen(db, {name});
    for (const Namensgleicher& s : g.gleichnamige.front()) {
        if (Vielleicht_Dasselbe_Kind(Geburtsdatum_Lesen(s.geburtsdatum), datum))
            v.vielleichtDasselbe.push_back(s);
        else
            v.andere.push_back(s);
    }
    return v;
}

QString Namensgleich_Ablehnung(const Namensvergleich& v) {
    if (v.vielleichtDasselbe.empty()) return QString();
    const bool aktiv = std::any_of(v.vielleichtDasselbe.begin(), v.vielleichtDasselbe.end(),
                                   [](const Namensgleicher& s) { return s.aktiv; });
    return aktiv ? QStringLiteral("Schüler/Schülerin ist bereits vorhanden!")
                 : QStringLiteral("Schüler/Schülerin ist in Datenbank vorhanden, wurde aber deaktiviert/gelöscht!");
}

namespace {

// A text of the register or the input as the question shows it: on one line, a very long one cut.
QString kurz(const QString& text) {
    constexpr qsizetype kLaengste = 40;
    const QString t = text.simplified();
    return t.size() <= kLaengste ? t : plat::leftWhole(t, kLaengste - 1) + QStringLiteral("…");
}

// "Klasse 2c, geb. 30.11.2015 (deaktiviert)": a pupil of the name as the question names it.
QString namensgleicherText(const Namensgleicher& s) {
    const QString klasse = s.klasse.trimmed();
    QString text = klasse.isEmpty() ? QStringLiteral("ohne Klasse") : QStringLiteral("Klasse ") + kurz(klasse);
    if (!s.geburtsdatum.isEmpty()) text += QStringLiteral(", geb. ") + kurz(Geburtsdatum_Text(s.geburtsdatum));
    if (!s.aktiv) text += QStringLiteral(" (deaktiviert)");
    return text;
}

}  // namespace

QString Anderes_Kind_Frage(const Schuelername& name, const QString& geburtsdatum,
                           const std::vector<Namensgleicher>& andere) {
    const size_t n = andere.size();
    // All of them where one more line would say no less than "… und 1 weitere".
    const size_t genannt = n <= kGenannteNamensgleiche + 1 ? n : kGenannteNamensgleiche;
    QString text = n == 1 ? QStringLiteral("Schüler/Schülerin gleichen Namens ist bereits vorhanden:")
                          : QStringLiteral("%1 Schüler/Schülerinnen gleichen Namens sind bereits vorhanden:").arg(n);
    for (size_t i = 0; i < genannt; ++i) text += QStringLiteral("\r\n") + namensgleicherText(andere[i]);
    if (genannt < n) text += QStringLiteral("\r\n… und %1 weitere").arg(n - genannt);
    QStringList teile;
    // The name as it is stored.
    for (const QString& t : {name.nachname, name.vorname})
        if (const QString gezeigt = plat::trimmedToWhatShows(t); !gezeigt.isEmpty()) teile << kurz(gezeigt);
    return text + QStringLiteral("\r\n\r\nIst „") + teile.join(QStringLiteral(", ")) + QStringLiteral("“, geb. ") +
           kurz(Geburtsdatum_Text(geburtsdatum)) + QStringLiteral(", ein anderes Kind und soll gespeichert werden?");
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
