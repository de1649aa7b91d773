// Whether a pupil's bookings of one weekday clash: two of the seven bookings (canteen GR1, study time GR2,
// work groups GR3..GR7) overlap, or one of them meets the lessons of the pupil's class on that day. The one
// rule of the pupil window's lights and its refusal at saving, and of the time-overlap report, so that the
// light, the save and the report agree for the same bookings and the same stored lesson times.
//
// Contract:
// - A booking is a slot text "hh:mm - hh:mm Name"; its minutes are its first and its last time
//   (mdlAllgemein::Zeit_Beginn_Minuten / Zeit_Ende_Minuten). A text without a readable time takes no part in
//   either test.
// - A lesson time is minutes since midnight, 0 for a time that is not set (stored "00:00", no value, or a
//   value that is no time). A lesson block whose end is 0 is not tested, whatever its begin; a block whose
//   begin is 0 counts from midnight.
// - Pure functions: no database, no window; nothing throws.
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace ueberschneidung {

// One booking of a pupil-day: its text ("" for none) and its minutes, when they could be read.
struct Eintrag {
    QString text;
    std::optional<int> beginn;
    std::optional<int> ende;
    bool lesbar() const { return !text.isEmpty() && beginn && ende; }
};
// The booking of a slot text.
Eintrag Eintrag_Aus(const QString& slot);

// The lesson times of one class on one weekday in minutes (0 = not set).
struct Unterrichtszeiten {
    int beginn = 0;
    int ende = 0;
    int beginnNM = 0;
    int endeNM = 0;
};

// A lesson block as the check reads it, in minutes: from beginn (0: from midnight) to ende.
struct Block {
    int beginn = 0;
    int ende = 0;
};
// The blocks the bookings are tested against, the morning first: each block whose end is set, counted from
// midnight when its begin is not. A block without an end is not tested and not among them.
std::vector<Block> Getestete_Bloecke(const Unterrichtszeiten& u);

// A lesson-time box as the check reads it: the minutes of its "hh:mm"; 0 when it is empty or holds no time.
int Unterrichtszeit_Minuten(const QString& box);

// True when two readable bookings overlap: each begins before the other ends (touching does not count).
bool Ueberschneiden(const Eintrag& a, const Eintrag& b);
// True when a readable booking meets one of the tested blocks: it begins before the block's end and ends
// after its begin, or it lies within the block (a booking of no length on a bound included).
bool Unterricht_Ueberschneidet(const Eintrag& e, const Unterrichtszeiten& u);
// The mark of a pupil-day: some pair of the seven bookings overlaps, or a booking meets the lessons (none
// when the class has no lesson times for the day).
bool Konflikt(const std::array<Eintrag, 7>& eintraege, const std::optional<Unterrichtszeiten>& u);

}  // namespace ueberschneidung
