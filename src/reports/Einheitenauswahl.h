// The unit box of a canteen, study-time or work-group list window: one entry per unit of the kind (a long name with
// its time and slot text), so that units of one long name are told apart before one is chosen, while the box's text
// stays the long name that the list prints as its title. Each entry knows the rows (IDs) behind it, so that a window
// that reads its units again finds the entry chosen before also where a day of it got another time meanwhile.
// Only Einheiten_Lesen reads the database (gConn open; it throws plat::DbError); nothing else throws.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class QComboBox;

namespace Einheitenauswahl {

// One unit a list window offers: its long name, time and slot text, and the IDs of its rows (one per weekday).
// A work group's entry is one row, its weekday in front of its time ("DI 14:00 - 15:30").
struct Eintrag {
    QString lName, zeit, zeitKName;
    std::vector<std::int64_t> ids{};
};
// The canteen (tabelle "GR1") or study-time units ("GR2"): one entry per long name, time and slot text, ordered by
// long name and slot text, or (nachZeit) by time, long name and slot text. Another table is refused
// (std::invalid_argument).
std::vector<Eintrag> Einheiten_Lesen(const QString& tabelle, bool nachZeit = false);
// Fills the unit box (editable) with one entry per unit, in the given order, the first one chosen (no signal is
// sent). An entry's text is the unit's long name (the box's text once chosen; typing completes long names, findText
// finds them), its data (Qt::UserRole) the slot text; the drop-down list shows the time beside the name, "Mittag
// früh  (11:45 - 12:15)" (two of one long name and time show their slot texts), and is as wide as its longest entry.
void Anbieten(QComboBox* box, const std::vector<Eintrag>& einheiten);
// What the drop-down list shows for entry i (empty for no entry).
QString Angezeigt(const QComboBox* box, int i);
// The slot text of the chosen entry while the box's text is that entry's long name; empty when the user typed
// another text (the list then goes by the typed name).
QString Gewaehlter_Slot(const QComboBox* box);
// The rows of entry i (empty for none).
std::vector<std::int64_t> Zeilen(const QComboBox* box, int i);
// The entry of the (refilled) box that stands for an entry chosen before with the slot text `slot` and the rows
// `ids`: the entry of that slot text, else the entry holding most of those rows (a day of the unit got another
// time), else -1 (the unit is gone).
int Wiederfinden(const QComboBox* box, const QString& slot, const std::vector<std::int64_t>& ids);

}  // namespace Einheitenauswahl
