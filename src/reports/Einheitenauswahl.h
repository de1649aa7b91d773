// The unit box of a canteen or study-time list window: one entry per unit of the kind (a long name with its time and
// slot text), so that units of one long name are told apart before one is chosen, while the box's text stays the
// long name that the list prints as its title. No database here; nothing throws.
#pragma once

#include <QString>
#include <vector>

class QComboBox;

namespace Einheitenauswahl {

// One unit a list window offers: its long name, time and slot text.
struct Eintrag {
    QString lName, zeit, zeitKName;
};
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

}  // namespace Einheitenauswahl
