// Unit records and slot keys: canteen (GR1), study-time (GR2) and work-group (GR3, copies in GR4..GR7)
// units, one row per weekday.
//
// The slot text ("hh:mm - hh:mm Name") is the booking key: a pupil's weekday column GRn_<Tag> holds it,
// notes (SCH_Notiz), list texts (ME_LZ_AG_Notizen) and maximum-places rows (Parameter) repeat it.
// This module is the one place that builds and parses it, and the one place that turns a group and a
// weekday into a pupil column name (only from the fixed lists GR1..GR7 and MO..FR).
//
// Contract:
// - Slot_Text / Zeit_Text build from the texts as typed: nothing is trimmed or changed in case.
// - Zeit_Pruefen and Zeit_Minuten are total: any text gives an answer, nothing throws.
// - The readers need gConn open (mdlAllgemein::Datenbank_Oeffnen) and neither open nor close it; a failing
//   query throws plat::DbError with a German text. A value that cannot be read leaves its cell empty.
// - Text comparisons in the queries are those of the database: case-blind, umlauts included.
#pragma once

#include "platform/database.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace mdlEinheiten {

// ---- Groups ----

enum class Gruppe { Mensa, Lernzeit, Arbeitsgruppe };

struct GruppenInfo {
    QString tabelle;  // "GR1", "GR2", "GR3" (work groups: the first slot table)
    int nummer;       // 1, 2, 3
    QString notizGR;  // GR of a note: "GR1", "GR2", "GR3"
    QString typ;      // Typ of a list text: "Mensa", "Lernzeit", "Arbeitsgruppe"
    QString feld1;    // Feld1 of a maximum-places row: "ME", "LZ"; empty for work groups
    QString titel;    // "MENSA", "LERNZEIT", "ARBEITSGRUPPE"
};
const GruppenInfo& Info(Gruppe g);

// The five work-group slot tables, GR3..GR7, and their numbers 3..7.
const QStringList& Arbeitsgruppentabellen();

// ---- Slot keys ----

// "von - bis" (the unit's Zeit).
QString Zeit_Text(const QString& von, const QString& bis);
// "von - bis Name" (the unit's Zeit_K_Name).
QString Slot_Text(const QString& von, const QString& bis, const QString& kName);
// Zeit & " " & Name, as the class assignment lists the units.
QString Slot_Text(const QString& zeit, const QString& kName);

// The parts of a slot text "hh:mm - hh:mm Name": start, end and short name as they stand.
struct SlotTeile {
    QString von;
    QString bis;
    QString kName;
};
// No value when the text does not begin with two five-character times joined by " - " and a blank.
std::optional<SlotTeile> Slot_Zerlegen(const QString& slot);

// The pupil column of group n (1..7) on a weekday "MO".."FR" (exact case), e.g. "GR1_MO";
// no value for any other group or day (there are no columns for "SA" or "SO").
std::optional<QString> Schuelerspalte(int gruppe, const QString& tag);

// ---- Times of day ----

// A valid time "hh:mm" by the program's one rule for typed times (shell/uhrzeit.h): exactly five
// characters, two digits, ':' and two digits, 00:00 to 23:59 or exactly 24:00. Blanks, signs and letters
// make it invalid.
bool Zeit_Pruefen(const QString& text);
// Minutes since midnight of a valid time (24:00 gives 1440); no value otherwise.
std::optional<int> Zeit_Minuten(const QString& text);
// Minutes of a stored time of day (24:00 is stored as midnight of the next day); no value when empty.
std::optional<int> Zeit_Minuten(const plat::Value& v);
// The stored value of a valid time (a time of day on the engine's day zero; 24:00 as midnight of the
// day after). Null for a text that is no valid time.
plat::Value Zeit_Wert(const QString& text);
// A stored time as "hh:mm" ("24:00" for midnight of the day after); empty when it holds none.
QString Zeit_Anzeige(const plat::Value& v);

// ---- Readers (gConn open) ----

// One unit row as the editor's list shows it. Cells: 0 ID, 1 K_Name, 2 L_Name, 3 Tag, 4 Zeit_Von
// "hh:mm", 5 Zeit_Bis "hh:mm", 6 Zeit, then canteen/study time: 7 UE_Zeit; work group: 7 Betreuer, 8 Ort,
// 9 Anmerkung (when the table has it), 10 UE_Zeit.
using EinheitZeile = std::array<QString, 11>;
// Every row of the group's table ordered by K_Name, ID.
std::vector<EinheitZeile> Einheiten_Einlesen(Gruppe g);

// The fields of one unit row, for the editor's fields, with its stored Zeit and slot text. Two readings of
// the same row compare equal while nobody changed it.
struct EinheitFelder {
    QString kName, lName, tag, von, bis, betreuer, ort, ueZeit;
    QString zeit, zeitKName;
    bool operator==(const EinheitFelder&) const = default;
};
// The row with that ID; no value when there is none.
std::optional<EinheitFelder> Einheit_Lesen(Gruppe g, std::int64_t id);

// The weekday codes ("MO".."FR", in the order of tage) on which a unit with this short and long name and
// exactly these start and end times exists already: canteen in GR1, study time in GR2, work groups in
// GR3, GR4 and GR5. Each code once. Empty when a time is no valid time.
QStringList Vorhandene_Tage(Gruppe g, const QString& kName, const QString& lName, const QString& von,
                            const QString& bis, const QStringList& tage);

// A unit row that holds a slot text on a weekday: its ID, day and slot text as stored.
struct EinheitAmTag {
    std::int64_t id = 0;
    QString tag;
    QString zeitKName;
};
// The first row of the group on that weekday whose slot text (Zeit_K_Name) is `slot` as the database compares
// (case-blind), other than the rows with the ID `ausser`: canteen in GR1, study time in GR2, work groups in
// GR3 and then in each of their slot tables GR4..GR7 (where a copy carries its GR3 row's ID). No value when
// there is none.
std::optional<EinheitAmTag> Andere_Einheit_Mit_Slot(Gruppe g, const QString& tag, const QString& slot,
                                                    std::int64_t ausser);

// The slot texts (Zeit & " " & K_Name) of the group's units on a weekday, in the order of the table.
QStringList Slots_Des_Tages(Gruppe g, const QString& tag);

}  // namespace mdlEinheiten
