// The class assignment: one unit of one weekday booked for every pupil row of a class at once.
//
// Connection: every function needs gConn open and neither opens nor closes it.
// Input: the day only from MO..FR, the unit only from that day's units of the group, the class only from the
// class texts of the pupil table; anything else is refused with a German message and changes nothing. The
// one UPDATE binds its values; its column comes from the fixed list GR1_MO..GR3_FR.
// Canteen and study time book only pupils not flagged NichtOG; work groups book every pupil of the class in
// the first work-group slot (GR3). The pupils' record lock and existing bookings are not looked at.
#pragma once

#include "units/mdlEinheiten.h"

#include <QString>
#include <QStringList>

namespace mdlKlassenZuweisung {

using mdlEinheiten::Gruppe;

struct ZuweisungEingabe {
    QString klasse;   // the class box's text
    QString tag;      // the day box's text
    QString einheit;  // the unit box's text (a slot text)
};

// Every distinct class text of the pupil table (any pupil row), in text order.
QStringList Klassen_Einlesen();

// Empty when the input may be assigned, else the German text that says why not.
QString Zuweisung_Pruefen(Gruppe g, const ZuweisungEingabe& e);

// Checks the input (a refusal shows its message and returns false), then runs the assignment and shows
// "Die Daten wurden übergeben."; a database failure shows "Die Daten konnten nicht gespeichert werden!."
// through mdlFehler (the detail goes to the error log) and returns false (nothing changed).
bool Klasse_ME_LZ_AG_Zuordnen(Gruppe g, const ZuweisungEingabe& e);

}  // namespace mdlKlassenZuweisung
