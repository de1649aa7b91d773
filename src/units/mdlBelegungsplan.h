// The maximum places of the canteen and study-time units: per unit the places for the class letters A, B, C
// and D and the total, stored as text in the unit's row of table Parameter (Bezeichnung = short name,
// Feld1 "ME" or "LZ", Feld2 Zeit, Feld3 slot text, Feld4..Feld7 A..D, Feld8 total).
//
// Connection: the reader and the writer need gConn open and neither open nor close it; a failing query of
// the reader throws plat::DbError. The writer runs in one transaction and reports a failure itself.
// A unit's row is found by short name and kind (Feld1), so a canteen and a study-time unit with the same
// short name keep their own rows. Box texts are stored as typed, numbers or not.
// Other workstations: each row remembers its stored values as read. Saving compares them, inside its
// transaction, with what is stored now; when another workstation changed (or removed) a unit's stored row
// meanwhile, nothing is written, the message names those units and the caller reads them again.
#pragma once

#include "units/mdlEinheiten.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace mdlBelegungsplan {

using mdlEinheiten::Gruppe;

// One row of the editor: one distinct combination of short name, long name, time and slot text.
struct BelegungZeile {
    QString kName;
    QString lName;
    QString zeit;
    QString zeitKName;
    std::array<QString, 5> plaetze;  // boxes A, B, C, D and the total
    // Feld2..Feld8 of the unit's stored row as read; no value when it had none.
    std::optional<std::array<QString, 7>> gelesen;
};

enum class Ergebnis {
    Gespeichert,
    Fehler,      // database failure: message shown, nothing changed
    Veraendert,  // a shown unit's stored row changed elsewhere meanwhile: message shown, nothing changed
};

// The units of the group (canteen or study time) by long name, each with the stored places of its row
// (the first row of that short name and kind): boxes A..D from Feld4..Feld7; the total shows Feld8 when it
// holds a number above 0, else the sum of A..D when that is above 0, else nothing.
std::vector<BelegungZeile> Belegung_Einlesen(Gruppe g);

// A box text read as a whole number (German number, rounded half to even, at most 10^15 either way); 0 when
// empty or no number.
long long Platz_Wert(const QString& text);
// The total of boxes A..D as text ("0" when all count 0).
QString Plaetze_Summe(const std::array<QString, 5>& plaetze);

// Stores every row: updates Feld2..Feld8 of the unit's row (short name and kind), or adds a row with
// ID = MAX(ID) + 1 (1 for none), counting on for each new row. Refuses (Veraendert) when the stored row of
// any unit is no longer what BelegungZeile::gelesen says.
Ergebnis Belegung_Speichern(Gruppe g, const std::vector<BelegungZeile>& zeilen);

// The message of a refused save, naming the units (long names) whose stored rows changed.
QString Meldung_Veraendert(const QStringList& einheiten);

}  // namespace mdlBelegungsplan
