#include "shell/Listentexttabelle.h"

#include "platform/database.h"
#include "shell/Klassenregel.h"
#include "shell/globals.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace Listentexttabelle {

namespace {

// The rows of one list as parts of a statement on ME_LZ_AG_Notizen: `wo` a condition with its values `werte`,
// `vorrang` the ORDER BY terms (with their values `vorrangWerte`) that put the row the list offers first.
struct Zeilen {
    QString wo;
    plat::Params werte;
    QString vorrang;
    plat::Params vorrangWerte;
};

// Canteen and study time only: a work group's texts are keyed by its name.
void nurMensaLernzeit(Art art) {
    if (art == Art::Arbeitsgruppe)
        throw std::invalid_argument("Listentexttabelle: a work group's texts are keyed by its name (AG_Liste)");
}

// The rows of the unit of short name kName, as a condition with its values: the short name in K_Name or, in a
// row without one (older data), at the end of the slot text "hh:mm - hh:mm Name" that the row carries.
const QString kDerEinheit = QStringLiteral(
    "(K_Name = ? OR (COALESCE(K_Name, '') = '' AND Zeit_K_Name LIKE '__:__ - __:__ _%' AND substr(Zeit_K_Name, 15) "
    "= ? COLLATE NOCASE))");

// The key of a list's class letter or class: a class stored "1a " or "1A" is the list of the class box's "1A".
const QString kKlassenschluessel = Klassenregel::SqlSchluessel(QStringLiteral("Klasse"));
plat::Value klassenschluessel(const QString& klasse) { return plat::Value::text(Klassenregel::Schluessel(klasse)); }

// The rows of the list of kind art, class klasse and slot text slot whose unit has the short name kName: the rows
// of its slot text and those of its unit. Offered first is the row of its own slot text, then the lowest ID with
// the unit's short name, then the lowest of the rows whose slot text alone carries it. So a row without a short
// name serves the unit's lists as the others do, yet never comes before a row that names the unit.
// The class is compared by its key (Klassenregel): klasse is the key of the list's class letter or class, as
// klassenschluessel gives it.
Zeilen zeilen(Art art, const plat::Value& klasse, const QString& slot, const QString& kName) {
    nurMensaLernzeit(art);
    Zeilen z{QStringLiteral("Typ = ? AND %1 IS ? AND (Zeit_K_Name = ?").arg(kKlassenschluessel),
             {Typ(art), klasse, slot},
             QStringLiteral("CASE WHEN Zeit_K_Name = ? THEN 0 WHEN K_Name = ? THEN 1 ELSE 2 END, ID"),
             {slot, kName}};
    if (!kName.isEmpty()) {
        z.wo += QStringLiteral(" OR ") + kDerEinheit;
        z.werte.push_back(kName);
        z.werte.push_back(kName);
    }
    z.wo += QLatin1Char(')');
    return z;
}

Zeilen zeilen(const ME_LZ_Liste& l) { return zeilen(l.art, klassenschluessel(l.klasse), l.zeitKName, l.kName); }

Zeilen zeilen(const AG_Liste& l) {
    return {QStringLiteral("Typ = ? AND L_Name = ?"), {Typ(Art::Arbeitsgruppe), l.lName}, QStringLiteral("ID"), {}};
}

Stand lesen(const Zeilen& z) {
    plat::Params werte = z.werte;
    werte.insert(werte.end(), z.vorrangWerte.begin(), z.vorrangWerte.end());
    const plat::Recordset rs = gConn.query(
        QStringLiteral("SELECT ID, Anmerkung_V, Anmerkung_N FROM ME_LZ_AG_Notizen WHERE %1 ORDER BY %2 LIMIT 1")
            .arg(z.wo, z.vorrang),
        werte);
    if (rs.empty()) return {};
    return {rs.at(0, 0).toLong(), {rs.at(0, 1).toString(), rs.at(0, 2).toString()}};
}

// The table of a kind's units, from the fixed list.
QString einheitentabelle(Art art) {
    switch (art) {
    case Art::Mensa: return QStringLiteral("GR1");
    case Art::Lernzeit: return QStringLiteral("GR2");
    case Art::Arbeitsgruppe: return QStringLiteral("GR3");
    }
    return {};
}

bool vorhanden(Art art, const QString& spalte, const QString& wert) {
    return !gConn
                .query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(einheitentabelle(art), spalte),
                       {wert})
                .empty();
}

// The list's unit as a condition on its table: a slot text of GR1/GR2, or a work group's name in GR3.
struct Einheit {
    Art art;
    QString spalte;  // Zeit_K_Name or L_Name
    QString wert;
};

Einheit einheitVon(const ME_LZ_Liste& l) { return {l.art, QStringLiteral("Zeit_K_Name"), l.zeitKName}; }
Einheit einheitVon(const AG_Liste& l) { return {Art::Arbeitsgruppe, QStringLiteral("L_Name"), l.lName}; }

Speicherung nichtsZuSpeichern(const Einheit& e) {
    return {vorhanden(e.art, e.spalte, e.wert) ? Gespeichert::Unveraendert : Gespeichert::EinheitFehlt, {}};
}

// Whether a save may write over what the list offers now, judged against what the window read: the row read,
// still offered, must hold the texts read (else another workstation saved into it); another row offered now
// must hold the texts read or none.
std::optional<Gespeichert> abgelehnt(const Stand& jetzt, const Stand& gelesen) {
    if (gelesen.id && jetzt.id == gelesen.id)
        return jetzt.texte == gelesen.texte ? std::nullopt : std::optional(Gespeichert::AnderswoGeaendert);
    if (jetzt.texte == gelesen.texte || jetzt.texte == Textpaar{}) return std::nullopt;
    return Gespeichert::BereitsGespeichert;
}

// Update-or-insert inside one transaction, so that the unit check, the row offered and the write see the same
// rows. No row is deleted.
Speicherung speichern(const Zeilen& z, const Einheit& e, const std::vector<std::pair<QString, plat::Value>>& neueZeile,
                      const Textpaar& t, const Stand& gelesen) {
    plat::Transaction tx(gConn);
    if (!vorhanden(e.art, e.spalte, e.wert)) return {Gespeichert::EinheitFehlt, {}};
    const Stand jetzt = lesen(z);
    if (const auto nein = abgelehnt(jetzt, gelesen)) return {*nein, jetzt};
    Speicherung s{Gespeichert::Geaendert, {jetzt.id, t}};
    if (jetzt.id) {
        gConn.execute(QStringLiteral("UPDATE ME_LZ_AG_Notizen SET Anmerkung_V = ?, Anmerkung_N = ? WHERE ID = ?"),
                      {t.vorher, t.nachher, plat::Value(*jetzt.id)});
    } else {
        auto felder = neueZeile;
        felder.emplace_back(QStringLiteral("Anmerkung_V"), t.vorher);
        felder.emplace_back(QStringLiteral("Anmerkung_N"), t.nachher);
        s = {Gespeichert::Neu, {gConn.insert(QStringLiteral("ME_LZ_AG_Notizen"), felder), t}};
    }
    tx.commit();
    return s;
}

// A corrected day of a canteen or study-time unit, as the list texts see it.
struct Korrektur {
    Art art;
    QString kName, slotAlt, zeitNeu, slotNeu;
    bool altBleibt;      // another day of the unit keeps the old slot text
    bool neuBeiAnderem;  // another day of the unit has the new slot text already
};

int tageMitSlot(Art art, const QString& slot) {
    return static_cast<int>(
        gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Zeit_K_Name = ?").arg(einheitentabelle(art)), {slot})
            .toLong());
}

bool hatZeile(Art art, const plat::Value& klasse, const QString& slot) {
    return !gConn
                .query(QStringLiteral(
                           "SELECT 1 FROM ME_LZ_AG_Notizen WHERE Typ = ? AND %1 IS ? AND Zeit_K_Name = ? LIMIT 1")
                           .arg(kKlassenschluessel),
                       {Typ(art), klasse, slot})
                .empty();
}

// The rows of one class that has rows of the corrected day's old slot text: each list of the unit goes on offering
// what it offered; of two lists that become one (the day takes another day's time), the other day's keeps its offer.
// klasse is the class's key, every spelling of it alike.
void klasseKorrigieren(const Korrektur& k, const plat::Value& klasse) {
    // The new slot's own rows (a time a day once had) are that list's: they stay its offer, and nothing moves.
    if (hatZeile(k.art, klasse, k.slotNeu)) return;
    const Stand bisher = lesen(zeilen(k.art, klasse, k.slotAlt, k.kName));  // the old slot's own row
    const Stand ziel = lesen(zeilen(k.art, klasse, k.slotNeu, k.kName));    // what the new slot offers as it is
    if (k.altBleibt) {
        // The old slot's rows stay the other days'. A time of the day's own gets a row of its own with the texts
        // its list offered (older data keeps a row per time), unless its list offers that row anyway.
        if (!k.neuBeiAnderem && ziel.id != bisher.id)
            gConn.execute(QStringLiteral("INSERT INTO ME_LZ_AG_Notizen (Typ, Klasse, L_Name, K_Name, Tag, Zeit, "
                                         "Betreuer, Ort, Anmerkung_V, Anmerkung_N, Zeit_K_Name) SELECT Typ, Klasse, "
                                         "L_Name, K_Name, Tag, ?, Betreuer, Ort, Anmerkung_V, Anmerkung_N, ? FROM "
                                         "ME_LZ_AG_Notizen WHERE ID = ?"),
                          {k.zeitNeu, k.slotNeu, plat::Value(*bisher.id)});
        return;
    }
    // No day keeps the old slot: its rows take the new one, unless the day took another day's time and that day's
    // list offers another row. Then they keep their slot text: the unit's lists find them by its short name, and
    // should the day come back to that time, its list offers them again.
    if (k.neuBeiAnderem && ziel.id && ziel.id != bisher.id) return;
    gConn.execute(QStringLiteral("UPDATE ME_LZ_AG_Notizen SET Zeit = ?, Zeit_K_Name = ? WHERE Typ = ? AND %1 IS ? "
                                 "AND Zeit_K_Name = ?")
                      .arg(kKlassenschluessel),
                  {k.zeitNeu, k.slotNeu, Typ(k.art), klasse, k.slotAlt});
}

}  // namespace

QString Typ(Art art) {
    switch (art) {
    case Art::Mensa: return QStringLiteral("Mensa");
    case Art::Lernzeit: return QStringLiteral("Lernzeit");
    case Art::Arbeitsgruppe: return QStringLiteral("Arbeitsgruppe");
    }
    return {};
}

Stand Lesen(const ME_LZ_Liste& liste) { return lesen(zeilen(liste)); }
Stand Lesen(const AG_Liste& liste) { return lesen(zeilen(liste)); }

Speicherung Nichts_Zu_Speichern(const ME_LZ_Liste& l) {
    nurMensaLernzeit(l.art);
    return nichtsZuSpeichern(einheitVon(l));
}

Speicherung Nichts_Zu_Speichern(const AG_Liste& l) { return nichtsZuSpeichern(einheitVon(l)); }

Speicherung Speichern(const ME_LZ_Liste& l, const Textpaar& texte, const Stand& gelesen) {
    return speichern(zeilen(l), einheitVon(l),
                     {{QStringLiteral("Typ"), Typ(l.art)},
                      {QStringLiteral("Klasse"), l.klasse},
                      {QStringLiteral("Zeit"), l.zeit},
                      {QStringLiteral("Zeit_K_Name"), l.zeitKName},
                      {QStringLiteral("K_Name"), l.kName},
                      {QStringLiteral("L_Name"), l.lName}},
                     texte, gelesen);
}

Speicherung Speichern(const AG_Liste& l, const Textpaar& texte, const Stand& gelesen) {
    return speichern(zeilen(l), einheitVon(l),
                     {{QStringLiteral("L_Name"), l.lName},
                      {QStringLiteral("K_Name"), l.kName},
                      {QStringLiteral("Typ"), Typ(Art::Arbeitsgruppe)},
                      {QStringLiteral("Tag"), l.tag},
                      {QStringLiteral("Zeit"), l.zeit},
                      {QStringLiteral("Zeit_K_Name"), l.zeitKName},
                      {QStringLiteral("Betreuer"), l.betreuer},
                      {QStringLiteral("Ort"), l.ort}},
                     texte, gelesen);
}

void Tag_Korrigiert(Art art, const QString& kName, const QString& slotAlt, const QString& zeitNeu,
                    const QString& slotNeu) {
    nurMensaLernzeit(art);
    if (slotAlt.compare(slotNeu, Qt::CaseInsensitive) == 0) return;
    const Korrektur k{art,
                      kName,
                      slotAlt,
                      zeitNeu,
                      slotNeu,
                      vorhanden(art, QStringLiteral("Zeit_K_Name"), slotAlt),
                      tageMitSlot(art, slotNeu) > 1};
    const plat::Recordset klassen =
        gConn.query(QStringLiteral("SELECT DISTINCT %1 FROM ME_LZ_AG_Notizen WHERE Typ = ? AND Zeit_K_Name = ?")
                        .arg(kKlassenschluessel),
                    {Typ(art), slotAlt});
    for (int r = 0; r < klassen.count(); ++r) klasseKorrigieren(k, klassen.at(r, 0));
}

void Tag_Geloescht(Art art, const QString& kName, const QString& slot) {
    nurMensaLernzeit(art);
    if (vorhanden(art, QStringLiteral("K_Name"), kName)) return;
    QString wo = QStringLiteral("Typ = ? AND (Zeit_K_Name = ?");
    plat::Params werte = {Typ(art), slot};
    if (!kName.isEmpty()) {
        wo += QStringLiteral(" OR ") + kDerEinheit;
        werte.push_back(kName);
        werte.push_back(kName);
    }
    gConn.execute(QStringLiteral("DELETE FROM ME_LZ_AG_Notizen WHERE %1)").arg(wo), werte);
}

void AG_Korrigiert(const QString& lName, const QString& tag, const QString& zeit, const QString& slot,
                   const QString& betreuer, const QString& ort) {
    gConn.execute(QStringLiteral("UPDATE ME_LZ_AG_Notizen SET Tag = ?, Zeit = ?, Zeit_K_Name = ?, Betreuer = ?, "
                                 "Ort = ? WHERE L_Name = ? AND Typ = ?"),
                  {tag, zeit, slot, betreuer, ort, lName, Typ(Art::Arbeitsgruppe)});
}

void AG_Tag_Geloescht(const QString& lName) {
    if (vorhanden(Art::Arbeitsgruppe, QStringLiteral("L_Name"), lName)) return;
    gConn.execute(QStringLiteral("DELETE FROM ME_LZ_AG_Notizen WHERE Typ = ? AND L_Name = ?"),
                  {Typ(Art::Arbeitsgruppe), lName});
}

}  // namespace Listentexttabelle
