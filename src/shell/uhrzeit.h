// Times of day as the user types them, "hh:mm", and as they are stored: the one rule for every box that takes a time
// (the unit editor's start and end, the lesson units, the lesson times of the classes) and the one message that refuses
// such a time, naming each box with what it holds. Pure functions: any text gives an answer, nothing throws.
#pragma once

#include "platform/database.h"

#include <QString>
#include <optional>
#include <vector>

namespace uhrzeit {

// The latest time a box takes. 24:00 closes the day where the time is kept as text or as midnight of the
// next day (units and lesson units); a lesson time of a class is kept as a time of day, which ends at 23:59.
enum class Obergrenze { Bis2400, Bis2359 };

// Minutes since midnight of a time written "hh:mm": exactly five characters, two digits, ':' and two
// digits, from 00:00 to 23:59, and 24:00 (1440) under Bis2400. Anything else gives no value: 7:45,
// 7:5, " 7:45", -1:00, 25:99, 12:60, 07.45, an empty text.
std::optional<int> Minuten(const QString& text, Obergrenze grenze = Obergrenze::Bis2400);
bool Pruefen(const QString& text, Obergrenze grenze = Obergrenze::Bis2400);
// A stored time (a unit's start or end, a class's lesson time) in minutes since midnight: a time of day (24:00,
// kept as midnight of the day after, gives 1440) or a text "hh:mm" as Minuten reads it. No value for Null and for
// a value that is no time.
std::optional<int> Minuten(const plat::Value& v);
// Minutes since midnight as a box shows them: "hh:mm" (1440 as "24:00").
QString Text(int minuten);

// A time a box refused: the text as typed and the box's name as its window labels it.
struct Falsch {
    QString text;
    QString feld;
};
// The one message for refused times: a line "Die Uhrzeit „25:99“ im Feld „Zeit von“ ist ungültig." per
// box, then "Bitte geben Sie die Zeit im Format hh:mm (00:00 bis 24:00) ein." (23:59 under Bis2359).
QString Meldung(const std::vector<Falsch>& falsch, Obergrenze grenze = Obergrenze::Bis2400);

}  // namespace uhrzeit
