// The maximum places of the canteen and study-time units: per unit the places for the class letters A, B, C
// and D and the total, stored as text in the unit's row of table Parameter (Bezeichnung = short name,
// Feld1 "ME" or "LZ", Feld2 Zeit, Feld3 slot text, Feld4..Feld7 A..D, Feld8 total).
//
// Connection: the reader and the writer need gConn open and neither open nor close it; a failing query of
// the reader throws plat::DbError. The writer runs in one transaction and reports a failure itself.
// A unit's row is found by short name and kind (Feld1), so a canteen and a study-time unit with the same
// short name keep their own rows. A box the user types into takes a German whole number 0..9999 ("40",
// "1000", "1.000") or nothing (empty), and stores it clean ("1000", "" for blanks); the window's live total
// counts a typed box by the same rule. A box that still holds its stored value keeps it exactly as stored
// ("12,5", " 40", Null) and counts as the occupancy plans read it; a total the window computed is stored as it
// stands.
// One row per short name: a unit whose weekday rows have different times (or long names) has one stored
// row, so it is shown and stored as one row. Its Feld2/Feld3 keep the time and slot text stored when they
// are one of the unit's own, else take those of its last time in the list (the stored row holds one).
// Other workstations: each row remembers its stored values as read. Saving compares them, inside its
// transaction, with what is stored now; when another workstation changed (or removed) a unit's stored row
// meanwhile, so that it no longer shows as it was read, nothing is written, the message names those units
// and the caller reads them again. A save that rewrote a row with what it showed changed nothing.
#pragma once

#include "units/mdlEinheiten.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace mdlBelegungsplan {

using mdlEinheiten::Gruppe;

// One row of the editor: one short name of the kind with everything its unit rows show.
struct BelegungZeile {
    QString kName;                   // the short name, key of the stored row
    QString lName;                   // the long name; several joined by " / "
    QString zeit;                    // the unit's time; several joined by " / "
    QString feld2;                   // the time stored into Feld2
    QString zeitKName;               // the slot text stored into Feld3
    std::array<QString, 5> plaetze;  // boxes A, B, C, D and the total
    // Feld2..Feld8 of the unit's stored row as read; no value when it had none.
    std::optional<std::array<QString, 7>> gelesen;
    // The same unit as read, its stored row showing the same (the boxes as typed aside).
    bool gleicheEinheit(const BelegungZeile& z) const;
};

enum class Ergebnis {
    Gespeichert,
    Fehler,      // database failure: message shown, nothing changed
    Ungueltig,   // a box fails Box_Speicherbar: message shown, nothing changed
    Veraendert,  // a shown unit's stored row changed elsewhere meanwhile: message shown, nothing changed
};

// The units of the group (canteen or study time), one row per short name (as the database compares it:
// case-blind), in the order of their first long name; several long names or times of one short name
// are joined by " / " in the order of the long names. Each row shows the stored places of its row (the
// first row of that short name and kind): boxes A..D from Feld4..Feld7 as stored; the total shows Feld8 as
// stored when it holds a number greater than 0 ("12,5", "0,4"), else the sum of A..D when that is above 0,
// else nothing.
std::vector<BelegungZeile> Belegung_Einlesen(Gruppe g);

// Adds a long name or time to a list joined by " / " unless it stands there already: how the window joins a
// unit's several long names and times, and the occupancy plans its times.
void Anhaengen(QString& liste, const QString& text);

// The largest number of places a box takes that the user types.
constexpr int kPlaetzeMax = 9999;

// A places text read as a number of places, by the window's totals and by the occupancy plans alike: a
// number in the German form (plat::parseGermanWhole: "40", " 40 ", "12,5", "1.000", "-7", "1E3") rounded
// half to even to a whole number ("12,5" 12, "13,5" 14), whatever its size (beyond the 64-bit range the end
// of the range on its side, which no count reaches); 0, not set, for an empty text and a text that is no
// number ("abc", "12.5").
long long Platz_Wert(const QString& text);
// The number of places a box the user types into holds: a German whole number 0..kPlaetzeMax, digits alone or
// grouped by the thousands point, blanks around it allowed ("40", " 40 ", "0040", "1000", "1.000"); no value
// for anything else ("", "-7", "2,5", "1E3", "1.00", "10.000", "abc").
std::optional<int> Platz_Eingabe(const QString& text);
// Whether a typed box text can be stored: only blanks (stored empty), or Platz_Eingabe gives it a value.
bool Platz_Gueltig(const QString& text);
// The text a typed box is stored as: the number of Platz_Eingabe in digits ("1.000" gives "1000"), else the
// text without the blanks around it (empty for blanks; a total the window computed).
QString Platz_Sauber(const QString& text);
// The total of boxes A..D of a row as text ("0" when all count 0), kept within the 64-bit range: a box as
// stored (Box_Wie_Gespeichert) counts as Platz_Wert reads it, a box typed into as Platz_Eingabe reads it (0
// when it is empty or cannot be stored), so that the total counts what OK stores.
QString Plaetze_Summe(const BelegungZeile& z);
// Whether box 0..4 (A..D, total) of a row still shows its stored value as it was read: boxes A..D always
// showed it, the total when it showed Feld8. Such a box is written back exactly as stored.
bool Box_Wie_Gespeichert(const BelegungZeile& z, int box);
// Whether box 0..4 (A..D, total) of a row can be stored: a box as stored (Box_Wie_Gespeichert), and a total
// the window computed from boxes A..D (now or when it read the row), however large, are stored as they
// stand; a text the user typed must pass Platz_Gueltig.
bool Box_Speicherbar(const BelegungZeile& z, int box);
// The names of the five boxes as the headings show them: "Klasse A" .. "Klasse D", "Gesamt".
QString Platz_Name(int box);

// Stores every row, when every box passes Box_Speicherbar (else nothing: Ungueltig, after a message
// naming each unit, box and value). Box texts are stored as Platz_Sauber gives them; a box as stored
// (Box_Wie_Gespeichert) leaves its column of every such row as it is. Updates Feld2..Feld8
// of the unit's rows (short name and kind) with feld2, zeitKName and the boxes, or adds a row with
// ID = MAX(ID) + 1 (1 for none), counting on for each new row. Refuses (Veraendert) when the stored row of any
// unit no longer shows what BelegungZeile::gelesen showed.
Ergebnis Belegung_Speichern(Gruppe g, const std::vector<BelegungZeile>& zeilen);

// The message of a save refused for box texts: one line per fault ("Mittag, Klasse A: „-7“").
QString Meldung_Ungueltig(const QStringList& fehler);

// The message of a refused save, naming the units (long names) whose stored rows changed.
QString Meldung_Veraendert(const QStringList& einheiten);

}  // namespace mdlBelegungsplan
