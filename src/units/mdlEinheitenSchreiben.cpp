// The writers of the unit editor.
#include "units/mdlEinheitenSchreiben.h"

#include "platform/database.h"
#include "platform/msgbox.h"
#include "shell/Listentexttabelle.h"
#include "shell/globals.h"
#include "shell/mdlFehler.h"
#include "shell/wochentage.h"

#include <algorithm>
#include <exception>
#include <functional>

namespace mdlEinheitenSchreiben {

namespace {

using mdlEinheiten::GruppenInfo;
using mdlEinheiten::Info;
using mdlEinheiten::Schuelerspalte;
using mdlEinheiten::Slot_Text;
using mdlEinheiten::Zeit_Text;
using mdlEinheiten::Zeit_Wert;

const QString kFehlerSpeichern = QStringLiteral("Fehler beim Speichern der Daten in der Datenbank!");
const QString kFehlerAendern = QStringLiteral("Fehler beim Ändern der Daten in der Datenbank!");
const QString kFehlerLoeschen = QStringLiteral("Fehler beim Löschen der Daten in der Datenbank!");
const QString kNichtsGeaendert = QStringLiteral("Es wurde nichts geändert.");
const QString kNichtsGeloescht = QStringLiteral("Es wurde nichts gelöscht.");

// Thrown by a correction or creation whose slot another unit of the day holds: the transaction ends without a
// trace.
struct SlotVorhanden {
    mdlEinheiten::EinheitAmTag andere;
};

// Runs the statements of a creation in a transaction that first checks that no unit of a ticked day holds the
// new slot by now; on failure or refusal rolls back and shows one message.
bool neuInTransaktion(Gruppe g, const EinheitEingabe& e, const std::function<void()>& anweisungen) {
    try {
        plat::Transaction t(gConn);
        if (const auto andere = Neu_Trifft_Andere_Einheit(g, e)) throw SlotVorhanden{*andere};
        anweisungen();
        t.commit();
        return true;
    } catch (const SlotVorhanden& s) {
        Slot_Vorhanden_Melden(s.andere);
    } catch (const std::exception& fehler) {
        mdlFehler::Datenbankfehler_Melden(kFehlerSpeichern + QStringLiteral("\n") + kNichtsGeaendert, fehler,
                                          plat::mb::Exclamation);
    }
    return false;
}

// The ten columns of a new unit row (work groups with supervisor and place).
std::vector<std::pair<QString, plat::Value>> neueZeile(const EinheitEingabe& e, const QString& tag, bool ag) {
    std::vector<std::pair<QString, plat::Value>> f = {
        {QStringLiteral("K_Name"), e.kName},
        {QStringLiteral("L_Name"), e.lName},
        {QStringLiteral("Tag"), tag},
        {QStringLiteral("Zeit_Von"), Zeit_Wert(e.von)},
        {QStringLiteral("Zeit_Bis"), Zeit_Wert(e.bis)},
        {QStringLiteral("Zeit"), Zeit_Text(e.von, e.bis)},
        {QStringLiteral("Zeit_K_Name"), Slot_Text(e.von, e.bis, e.kName)},
    };
    if (ag) {
        f.push_back({QStringLiteral("Betreuer"), e.betreuer});
        f.push_back({QStringLiteral("Ort"), e.ort});
    }
    f.push_back({QStringLiteral("UE_Zeit"), e.ueZeit});
    return f;
}

// True (with a message) when no weekday is ticked: a creation then writes nothing.
bool keinTag(const EinheitEingabe& e) {
    for (bool b : e.tage)
        if (b) return false;
    plat::MsgBox(QStringLiteral("Es wurde kein Tag ausgewählt.\n") + kNichtsGeaendert, plat::mb::Exclamation);
    return true;
}

// What a correction or a deletion says when it fails or is refused.
struct Meldungen {
    QString fehler;      // first line of a database failure
    QString nichts;      // what was not done, after a failure
    QString veraendert;  // the chosen row changed or went meanwhile
};
const Meldungen& korrekturMeldungen() {
    static const Meldungen m{kFehlerAendern, kNichtsGeaendert, Meldung_Einheit_Veraendert()};
    return m;
}
const Meldungen& loeschMeldungen() {
    static const Meldungen m{kFehlerLoeschen, kNichtsGeloescht, Meldung_Einheit_Veraendert_Loeschen()};
    return m;
}

// Thrown by a work group's move that would replace bookings the user did not agree to: the transaction
// ends without a trace.
struct BuchungenNichtZugestimmt {};

// Inside a correction's transaction: refuses a new slot that another unit of the day holds by now.
void slotFreiOderAbbrechen(Gruppe g, const EinheitEingabe& e, const GewaehlteEinheit& u) {
    if (const auto andere = Korrektur_Trifft_Andere_Einheit(g, e, u)) throw SlotVorhanden{*andere};
}

// Runs the statements of a correction or deletion in one transaction that first checks that the chosen row
// is still what the user saw. The messages of a refusal come after the transaction has ended.
Ergebnis geprueftInTransaktion(Gruppe g, const GewaehlteEinheit& u, const Meldungen& meldungen,
                               const std::function<void()>& anweisungen) {
    try {
        plat::Transaction t(gConn);
        const auto jetzt = mdlEinheiten::Einheit_Lesen(g, u.id);
        if (jetzt && *jetzt == u.gesehen) {
            anweisungen();
            t.commit();
            return Ergebnis::Geschrieben;
        }
    } catch (const BuchungenNichtZugestimmt&) {
        return Ergebnis::BuchungenVeraendert;
    } catch (const SlotVorhanden& s) {
        Slot_Vorhanden_Melden(s.andere);
        return Ergebnis::Fehler;
    } catch (const std::exception& e) {
        mdlFehler::Datenbankfehler_Melden(meldungen.fehler + QStringLiteral("\n") + meldungen.nichts, e,
                                          plat::mb::Exclamation);
        return Ergebnis::Fehler;
    }
    plat::MsgBox(meldungen.veraendert, plat::mb::Exclamation);
    return Ergebnis::Veraendert;
}

// The notes of work-group bookings only (group codes GR3..GR7): a canteen or study-time note of the same long
// name, day and time belongs to another unit. With arbeitsgruppenNotizen() as its values.
const QString kNurArbeitsgruppen = QStringLiteral("GR IN (?, ?, ?, ?, ?)");
const plat::Params& arbeitsgruppenNotizen() {
    static const plat::Params codes = [] {
        plat::Params p;
        for (const QString& t : mdlEinheiten::Arbeitsgruppentabellen()) p.push_back(t);
        return p;
    }();
    return codes;
}

// The kind of a canteen or study-time unit's list texts.
Listentexttabelle::Art listentextArt(Gruppe g) {
    return g == Gruppe::Mensa ? Listentexttabelle::Art::Mensa : Listentexttabelle::Art::Lernzeit;
}

void tabelleParameterDatenNeu(const GruppenInfo& info, const EinheitEingabe& e) {
    gConn.insert(QStringLiteral("Parameter"), {{QStringLiteral("Bezeichnung"), e.kName},
                                               {QStringLiteral("Feld1"), info.feld1},
                                               {QStringLiteral("Feld2"), Zeit_Text(e.von, e.bis)},
                                               {QStringLiteral("Feld3"), Slot_Text(e.von, e.bis, e.kName)}});
}

}  // namespace

std::optional<mdlEinheiten::EinheitAmTag> Korrektur_Trifft_Andere_Einheit(Gruppe g, const EinheitEingabe& e,
                                                                          const GewaehlteEinheit& u) {
    const QString slot = Slot_Text(e.von, e.bis, e.kName);
    // A unit that keeps its own slot and day takes no other unit's place (whatever stood beside it before).
    if (slot == u.zeitKNameAlt && e.tag == u.tagAlt) return std::nullopt;
    return mdlEinheiten::Andere_Einheit_Mit_Slot(g, e.tag, slot, u.id);
}

std::optional<mdlEinheiten::EinheitAmTag> Neu_Trifft_Andere_Einheit(Gruppe g, const EinheitEingabe& e) {
    const QString slot = Slot_Text(e.von, e.bis, e.kName);
    for (int d = 0; d < 5; ++d)
        if (e.tage[static_cast<size_t>(d)])
            if (auto andere = mdlEinheiten::Andere_Einheit_Mit_Slot(g, wochentage::Codes().at(d), slot, 0))
                return andere;
    return std::nullopt;
}

QString Meldung_Slot_Vorhanden(const mdlEinheiten::EinheitAmTag& andere) {
    return QStringLiteral("Eintrag * ") + andere.zeitKName + QStringLiteral(" * für den Tag * ") + andere.tag +
           QStringLiteral(" * bereits vorhanden. Überprüfen Sie Ihre Eingabe\n") + kNichtsGeaendert;
}

void Slot_Vorhanden_Melden(const mdlEinheiten::EinheitAmTag& andere) {
    plat::MsgBox(Meldung_Slot_Vorhanden(andere), plat::mb::Exclamation, QStringLiteral("Überprüfung Eingabe"));
}

QString Meldung_Einheit_Veraendert() {
    return QStringLiteral(
        "Die Einheit wurde inzwischen an einem anderen Arbeitsplatz geändert oder gelöscht. Die Liste wird neu "
        "eingelesen. Es wurde nichts gespeichert!");
}

QString Meldung_Einheit_Veraendert_Loeschen() {
    return QStringLiteral(
        "Die Einheit wurde inzwischen an einem anderen Arbeitsplatz geändert oder gelöscht. Die Liste wird neu "
        "eingelesen. Es wurde nichts gelöscht!");
}

QString Meldung_Tag_Ungueltig() {
    return QStringLiteral("Arbeitsgruppen können nur für die Tage MO, DI, MI, DO und FR eingetragen werden.");
}

// ---- Canteen and study time ----

bool ME_LZ_Daten_NEU(Gruppe g, const EinheitEingabe& e) {
    if (g == Gruppe::Arbeitsgruppe) return AG_Daten_NEU(e);
    if (keinTag(e)) return false;
    const GruppenInfo& info = Info(g);
    return neuInTransaktion(g, e, [&] {
        for (int d = 0; d < 5; ++d)
            if (e.tage[static_cast<size_t>(d)])
                gConn.insert(info.tabelle, neueZeile(e, wochentage::Codes().at(d), false));
        // A short name that has its maximum places already is the same unit on more days: it keeps its one row.
        const bool vorhanden =
            !gConn
                 .query(QStringLiteral("SELECT Bezeichnung FROM Parameter WHERE Feld1 = ? AND Bezeichnung = ? LIMIT 1"),
                        {info.feld1, e.kName})
                 .empty();
        if (!vorhanden) tabelleParameterDatenNeu(info, e);
    });
}

Ergebnis ME_LZ_Daten_KORREKTUR(Gruppe g, const EinheitEingabe& e, const GewaehlteEinheit& u) {
    if (g == Gruppe::Arbeitsgruppe) return AG_Daten_KORREKTUR(e, u);
    const GruppenInfo& info = Info(g);
    const QString z = Zeit_Text(e.von, e.bis);
    const QString s = Slot_Text(e.von, e.bis, e.kName);
    const QString& o = u.zeitKNameAlt;
    const auto spalte = Schuelerspalte(info.nummer, e.tag);
    return geprueftInTransaktion(g, u, korrekturMeldungen(), [&] {
        slotFreiOderAbbrechen(g, e, u);
        if (spalte) {
            // The notes of the bookings about to move first, while the pupils still hold the old text.
            gConn.execute(QStringLiteral("UPDATE SCH_Notiz SET Zeit = ?, Zeit_K_Name = ? WHERE GR = ? AND Tag = ? "
                                         "AND Zeit_K_Name = ? AND SCH_ID IN (SELECT ID FROM Stammdaten WHERE %1 = ?)")
                              .arg(*spalte),
                          {z, s, info.notizGR, e.tag, o, o});
            gConn.execute(QStringLiteral("UPDATE Stammdaten SET %1 = ? WHERE %1 = ?").arg(*spalte), {s, o});
        }
        gConn.execute(QStringLiteral("UPDATE %1 SET Zeit_von = ?, Zeit_bis = ?, Zeit = ?, UE_Zeit = ?, Zeit_K_Name = ? "
                                     "WHERE ID = ?")
                          .arg(info.tabelle),
                      {Zeit_Wert(e.von), Zeit_Wert(e.bis), z, e.ueZeit, s, plat::Value(u.id)});
        // The list texts follow the day so that no list of the unit offers other texts than before.
        Listentexttabelle::Tag_Korrigiert(listentextArt(g), e.kName, o, z, s);
        gConn.execute(QStringLiteral("UPDATE Parameter SET Feld2 = ?, Feld3 = ? WHERE Bezeichnung = ? AND Feld1 = ?"),
                      {z, s, e.kName, info.feld1});
    });
}

Ergebnis ME_LZ_Daten_LOESCHEN(Gruppe g, const EinheitEingabe& e, const GewaehlteEinheit& u) {
    if (g == Gruppe::Arbeitsgruppe) return AG_Daten_LOESCHEN(e, u);
    const GruppenInfo& info = Info(g);
    const QString d = Slot_Text(e.von, e.bis, e.kName);
    const auto spalte = Schuelerspalte(info.nummer, e.tag);
    return geprueftInTransaktion(g, u, loeschMeldungen(), [&] {
        if (spalte) gConn.execute(QStringLiteral("UPDATE Stammdaten SET %1 = '' WHERE %1 = ?").arg(*spalte), {d});
        gConn.execute(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(info.tabelle), {plat::Value(u.id)});
        // The notes of the bookings just cleared: this weekday's only.
        gConn.execute(QStringLiteral("DELETE FROM SCH_Notiz WHERE Zeit_K_Name = ? AND GR = ? AND Tag = ?"),
                      {d, info.notizGR, e.tag});
        // The list texts and the maximum places belong to the unit (its kind and short name) on all its days,
        // whatever time each day has: they go with the last row of its short name, as it stands now.
        Listentexttabelle::Tag_Geloescht(listentextArt(g), e.kName, d);
        const bool letzterTag =
            gConn.query(QStringLiteral("SELECT ID FROM %1 WHERE K_Name = ? LIMIT 1").arg(info.tabelle), {e.kName})
                .empty();
        if (letzterTag)
            gConn.execute(QStringLiteral("DELETE FROM Parameter WHERE Feld1 = ? AND Bezeichnung = ?"),
                          {info.feld1, e.kName});
    });
}

// ---- Work groups ----

bool AG_Daten_NEU(const EinheitEingabe& e) {
    if (keinTag(e)) return false;
    return neuInTransaktion(Gruppe::Arbeitsgruppe, e, [&] {
        // The GR3 rows first; each copy takes the ID that its own GR3 insert gave.
        std::array<std::int64_t, 5> ids{};
        for (int d = 0; d < 5; ++d)
            if (e.tage[static_cast<size_t>(d)])
                ids[static_cast<size_t>(d)] =
                    gConn.insert(QStringLiteral("GR3"), neueZeile(e, wochentage::Codes().at(d), true));
        for (const QString& tabelle : mdlEinheiten::Arbeitsgruppentabellen().mid(1))
            for (int d = 0; d < 5; ++d) {
                if (!e.tage[static_cast<size_t>(d)]) continue;
                auto f = neueZeile(e, wochentage::Codes().at(d), true);
                f.insert(f.begin(), {QStringLiteral("ID"), plat::Value(ids[static_cast<size_t>(d)])});
                gConn.insert(tabelle, f);
            }
    });
}

Ueberschreibungen AG_Verlegung_Ueberschreibt(const EinheitEingabe& e, const GewaehlteEinheit& u) {
    Ueberschreibungen v;
    if (e.tag == u.tagAlt) return v;  // the same columns: only the unit's own bookings change
    const QString slotNeu = Slot_Text(e.von, e.bis, e.kName);
    const QString slotAlt = Slot_Text(u.zeitAlt, e.kName);
    for (int k = 3; k <= 7; ++k) {
        const auto alt = Schuelerspalte(k, u.tagAlt);
        const auto neu = Schuelerspalte(k, e.tag);
        if (!alt || !neu) continue;
        const plat::Recordset rs = gConn.query(
            QStringLiteral("SELECT ID, %2 FROM Stammdaten WHERE %1 = ? AND %2 IS NOT NULL AND %2 <> '' AND %2 <> ?")
                .arg(*alt, *neu),
            {slotAlt, slotNeu});
        for (int r = 0; r < rs.count(); ++r) v.push_back({rs.at(r, 0).toLong(), *neu, rs.at(r, 1).toString()});
    }
    std::sort(v.begin(), v.end());
    return v;
}

QString Titel_Buchungen_Ueberschreiben() { return QStringLiteral("Arbeitsgruppe verlegen"); }

QString Frage_Buchungen_Ueberschreiben(const EinheitEingabe& e, const GewaehlteEinheit& u, const Ueberschreibungen& v) {
    QString text = QStringLiteral(
                       "Die Arbeitsgruppe „%1“ wird von %2 auf %3 verlegt. Dabei werden Buchungen "
                       "überschrieben, die Schülerinnen und Schüler am %3 bereits haben:\n")
                       .arg(e.lName, u.tagAlt, e.tag);
    // One line per slot column and booking (v is ordered by them), with the number of its pupils.
    for (size_t i = 0; i < v.size();) {
        size_t j = i;
        while (j < v.size() && v[j].spalte == v[i].spalte && v[j].buchung == v[i].buchung) ++j;
        const int k = v[i].spalte.mid(2, 1).toInt() - 2;  // GR3_MI is the first work group
        const size_t n = j - i;
        // one arg() call: a booking's text is taken as it is, never as a placeholder
        text += QStringLiteral("\n%1 %2 „%3“ (%4.AG-%5)")
                    .arg(QString::number(n),
                         n == 1 ? QStringLiteral("Schüler/Schülerin verliert")
                                : QStringLiteral("Schülerinnen/Schüler verlieren"),
                         v[i].buchung, QString::number(k), e.tag);
        i = j;
    }
    return text + QStringLiteral(
                      "\n\nSollen diese Buchungen überschrieben werden? Bei „Nein“ wird nichts "
                      "geändert.");
}

QString Hinweis_Buchungen_Veraendert(const QString& tag) {
    return QStringLiteral(
               "Die Buchungen am %1 wurden inzwischen an einem anderen Arbeitsplatz geändert. Es wurde "
               "noch nichts gespeichert. Bitte entscheiden Sie neu:\n\n")
        .arg(tag);
}

Ergebnis AG_Daten_KORREKTUR(const EinheitEingabe& e, const GewaehlteEinheit& u, const Ueberschreibungen& erlaubt) {
    if (!wochentage::IstCode(e.tag)) {
        plat::MsgBox(Meldung_Tag_Ungueltig() + QStringLiteral("\n") + kNichtsGeaendert, plat::mb::Exclamation);
        return Ergebnis::Fehler;
    }
    const QString zeitNeu = Zeit_Text(e.von, e.bis);
    const QString slotNeu = Slot_Text(e.von, e.bis, e.kName);
    const QString slotAlt = Slot_Text(u.zeitAlt, e.kName);
    const int tagZahl = wochentage::Index(e.tag);
    Ueberschreibungen zugestimmt = erlaubt;
    std::sort(zugestimmt.begin(), zugestimmt.end());
    return geprueftInTransaktion(Gruppe::Arbeitsgruppe, u, korrekturMeldungen(), [&] {
        slotFreiOderAbbrechen(Gruppe::Arbeitsgruppe, e, u);
        // What the move replaces now, inside the transaction: only bookings the user agreed to.
        const Ueberschreibungen jetzt = AG_Verlegung_Ueberschreibt(e, u);
        if (!std::includes(zugestimmt.begin(), zugestimmt.end(), jetzt.begin(), jetzt.end()))
            throw BuchungenNichtZugestimmt{};
        if (zeitNeu != u.zeitAlt || e.tag != u.tagAlt) {
            for (int k = 3; k <= 7; ++k) {
                const auto alt = Schuelerspalte(k, u.tagAlt);
                const auto neu = Schuelerspalte(k, e.tag);
                if (!alt) continue;  // a day without pupil columns holds no booking
                if (*alt == *neu)
                    gConn.execute(QStringLiteral("UPDATE Stammdaten SET %1 = ? WHERE %1 = ?").arg(*alt),
                                  {slotNeu, slotAlt});
                else
                    gConn.execute(QStringLiteral("UPDATE Stammdaten SET %2 = ?, %1 = '' WHERE %1 = ?").arg(*alt, *neu),
                                  {slotNeu, slotAlt});
            }
        }
        for (const QString& tabelle : mdlEinheiten::Arbeitsgruppentabellen())
            gConn.execute(QStringLiteral("UPDATE %1 SET K_Name = ?, L_Name = ?, Tag = ?, Zeit_von = ?, Zeit_bis = ?, "
                                         "Zeit = ?, Zeit_K_Name = ?, Betreuer = ?, Ort = ?, UE_Zeit = ? WHERE ID = ?")
                              .arg(tabelle),
                          {e.kName, e.lName, e.tag, Zeit_Wert(e.von), Zeit_Wert(e.bis), zeitNeu, slotNeu, e.betreuer,
                           e.ort, e.ueZeit, plat::Value(u.id)});
        Listentexttabelle::AG_Korrigiert(e.lName, e.tag, zeitNeu, slotNeu, e.betreuer, e.ort);
        // The notes of this group's bookings: its slot text on its old day (another group of the same long name,
        // day and time has a slot text of its own).
        plat::Params werte = {e.tag, zeitNeu, slotNeu, tagZahl, slotAlt, u.tagAlt};
        werte.insert(werte.end(), arbeitsgruppenNotizen().begin(), arbeitsgruppenNotizen().end());
        gConn.execute(QStringLiteral("UPDATE SCH_Notiz SET Tag = ?, Zeit = ?, Zeit_K_Name = ?, Tag_Zahl = ? "
                                     "WHERE Zeit_K_Name = ? AND Tag = ? AND ") +
                          kNurArbeitsgruppen,
                      werte);
    });
}

Ergebnis AG_Daten_LOESCHEN(const EinheitEingabe& e, const GewaehlteEinheit& u) {
    const QString slot = Slot_Text(u.zeitAlt, e.kName);
    return geprueftInTransaktion(Gruppe::Arbeitsgruppe, u, loeschMeldungen(), [&] {
        for (int k = 3; k <= 7; ++k)
            if (const auto spalte = Schuelerspalte(k, e.tag))
                gConn.execute(QStringLiteral("UPDATE Stammdaten SET %1 = '' WHERE %1 = ?").arg(*spalte), {slot});
        // The row and its copies, by the row's ID: another group of the same long name, day and time stays.
        for (const QString& tabelle : mdlEinheiten::Arbeitsgruppentabellen())
            gConn.execute(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(tabelle), {plat::Value(u.id)});
        // The work group's list text belongs to its long name on all its days: it goes with the last of them.
        Listentexttabelle::AG_Tag_Geloescht(e.lName);
        // The notes of the bookings just cleared: this slot text on this day.
        plat::Params werte = {slot, e.tag};
        werte.insert(werte.end(), arbeitsgruppenNotizen().begin(), arbeitsgruppenNotizen().end());
        gConn.execute(
            QStringLiteral("DELETE FROM SCH_Notiz WHERE Zeit_K_Name = ? AND Tag = ? AND ") + kNurArbeitsgruppen, werte);
    });
}

}  // namespace mdlEinheitenSchreiben
