// The class assignment: one unit of one weekday booked for every pupil row of a class at once.
//
// Connection: every function needs gConn open and neither opens nor closes it.
// Input: the day only from MO..FR, the unit only from that day's units of the group, the class only from the
// classes of the pupil table (Klassen_Einlesen), as Klassenregel judges one class (letter case and blanks around
// it aside); anything else is refused with a German message and changes nothing. The one UPDATE binds its values;
// its column comes from the fixed list GR1_MO..GR3_FR. It reaches every pupil row of the class by the same rule,
// whichever letter case and blanks the row holds ("1A", "1a", "1a "); the rows' class texts stay as they are.
// Other workstations: the unit list the user chose from may be out of date. The assignment checks inside its
// transaction that the chosen unit is still one of the day's units and the chosen class still a class of
// the pupil table (letter case aside: a class another workstation only wrote in another letter case is still
// there); when another workstation changed or deleted either meanwhile, nothing is written and
// the caller reads that list again.
// Canteen and study time book only pupils not flagged NichtOG; work groups book every pupil of the class in
// the first work-group slot (GR3). The pupils' record lock and existing bookings are not looked at.
#pragma once

#include "units/mdlEinheiten.h"

#include <QString>
#include <QStringList>

namespace mdlKlassenZuweisung {

using mdlEinheiten::Gruppe;

struct ZuweisungEingabe {
    QString klasse;                  // the class box's text
    QString tag;                     // the day box's text
    QString einheit;                 // the unit box's text (a slot text)
    bool ausDerListe = false;        // the unit is an entry of the unit list as the window read it
    bool klasseAusDerListe = false;  // the class is an entry of the class list as the window read it
                                     // (as Klassenregel::Enthaelt judges it)
};

// The outcome of a check or an assignment.
enum class Ergebnis {
    Uebergeben,         // may be assigned (check), was assigned (assignment)
    Abgelehnt,          // input refused or database failure: message shown, nothing changed
    EinheitVeraendert,  // the unit chosen from the list is no longer a unit of that day: message shown,
                        // nothing changed; the caller reads the unit list again
    KlasseVeraendert,   // the class chosen from the list is no longer a class of the pupil table: message
                        // shown, nothing changed; the caller reads the class list again
};

// The classes of the pupil table (any pupil row) as a class box offers them (Klassenregel::Bilden: trimmed,
// in capitals, each once whatever the letter case and blanks of its rows; a class of blanks only not at all), in
// text order. The class box and the check both
// judge by this list.
QStringList Klassen_Einlesen();

// The message when the unit chosen from the list was changed or deleted elsewhere meanwhile.
QString Meldung_Einheit_Veraendert();
// The message when no pupil row of the class may take the unit (canteen and study time: every pupil of the
// class flagged NichtOG). The assignment names the class as the class box shows it (Klassenregel::Angebotsform:
// "3ß", never "3SS").
QString Meldung_Niemand_Gebucht(const QString& klasse);
// The message when the class chosen from the list no longer has a pupil row (changed elsewhere meanwhile); the
// check names the class as the class box shows it, too.
QString Meldung_Klasse_Veraendert(const QString& klasse);

// Uebergeben when the input may be assigned; otherwise the outcome and, in *meldung, the German text that
// says why not (shown by the caller).
Ergebnis Zuweisung_Pruefen(Gruppe g, const ZuweisungEingabe& e, QString* meldung);

// Checks the input and runs the assignment in one transaction; shows "Die Daten wurden übergeben." only when at
// least one pupil row took the unit (else Meldung_Niemand_Gebucht, Abgelehnt), the refusal's message, or on a
// database failure "Die Daten konnten nicht gespeichert werden!." through mdlFehler (the detail goes to the error log).
// Nothing is changed unless it answers Uebergeben.
Ergebnis Klasse_ME_LZ_AG_Zuordnen(Gruppe g, const ZuweisungEingabe& e);

}  // namespace mdlKlassenZuweisung
