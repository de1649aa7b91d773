#include "shell/Listentexttabelle.h"

#include "platform/database.h"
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

Zeilen zeilen(const ME_LZ_Liste& l) {
    nurMensaLernzeit(l.art);
    Zeilen z{QStringLiteral("Typ = ? AND Klasse = ?"),
             {Typ(l.art), l.klasse},
             QStringLiteral("CASE WHEN Zeit_K_Name = ? THEN 0 ELSE 1 END, ID"),
             {l.zeitKName}};
    if (l.kName.isEmpty()) {
        z.wo += QStringLiteral(" AND Zeit_K_Name = ?");
        z.werte.push_back(l.zeitKName);
    } else {
        z.wo += QStringLiteral(" AND (K_Name = ? OR Zeit_K_Name = ?)");
        z.werte.push_back(l.kName);
        z.werte.push_back(l.zeitKName);
    }
    return z;
}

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

void Tag_Korrigiert(Art art, const QString& slotAlt, const QString& zeitNeu, const QString& slotNeu) {
    nurMensaLernzeit(art);
    if (slotAlt == slotNeu) return;
    // Another day of the unit still shows the old slot text: its lists offer these rows as their own.
    if (vorhanden(art, QStringLiteral("Zeit_K_Name"), slotAlt)) return;
    gConn.execute(QStringLiteral("UPDATE ME_LZ_AG_Notizen SET Zeit = ?, Zeit_K_Name = ? WHERE Typ = ? AND "
                                 "Zeit_K_Name = ? AND NOT EXISTS (SELECT 1 FROM ME_LZ_AG_Notizen n WHERE n.Typ = "
                                 "ME_LZ_AG_Notizen.Typ AND n.Zeit_K_Name = ? AND (n.Klasse = ME_LZ_AG_Notizen.Klasse "
                                 "OR (n.Klasse IS NULL AND ME_LZ_AG_Notizen.Klasse IS NULL)))"),
                  {zeitNeu, slotNeu, Typ(art), slotAlt, slotNeu});
}

void Tag_Geloescht(Art art, const QString& kName, const QString& slot) {
    nurMensaLernzeit(art);
    if (vorhanden(art, QStringLiteral("K_Name"), kName)) return;
    gConn.execute(QStringLiteral("DELETE FROM ME_LZ_AG_Notizen WHERE Typ = ? AND (K_Name = ? OR Zeit_K_Name = ?)"),
                  {Typ(art), kName, slot});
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
