// The time-overlap report (report code 7): every pupil-day of an active pupil (school beginners and pupils
// not in the all-day school included) on which two of the seven bookings (canteen GR1, study time GR2, work
// groups GR3..GR7) overlap in time, or a booking meets the lesson times of the pupil's class on that day.
//
// Contract:
// - Zeitueberschneidungen_Ermitteln opens and closes the connection itself and reads with two queries
//   (the active pupils, the lesson times of every class; nothing per pupil); it writes only gBericht: one row of
//   code "1" per marked pupil-day, pupils in record order, Monday first, ListeZeile = the last row (0 when
//   none). A failing query comes as plat::DbError; nothing here shows a message.
// - A value that cannot be read counts as not there: a booking without a readable "hh:mm - hh:mm" part
//   takes no part in either test (its cell still shows it), a lesson time without a value counts as not
//   set (0), and a class without a row for the weekday is tested against no lessons.
// - HTML_Liste_Zeitueberschneidungen writes the body of the report file from gBericht.
#pragma once

#include "reports/mdlAnzeigeWEB_Browser.h"

#include <QString>
#include <array>
#include <optional>

namespace ZeitUeberschneidungen {

// One booking of a pupil-day: its text ("" for none) and its minutes, when they could be read.
struct Eintrag {
    QString text;
    std::optional<int> beginn;
    std::optional<int> ende;
    bool lesbar() const { return !text.isEmpty() && beginn && ende; }
};
// The booking of a slot text; the minutes come from its "hh:mm - hh:mm" part.
Eintrag Eintrag_Aus(const QString& slot);

// The lesson times of one class on one weekday in minutes (0 = not set).
struct Unterrichtszeiten {
    int beginn = 0;
    int ende = 0;
    int beginnNM = 0;
    int endeNM = 0;
};

// True when two readable bookings overlap: each begins before the other ends (touching does not count).
bool Ueberschneiden(const Eintrag& a, const Eintrag& b);
// True when a readable booking meets the morning or the afternoon block. A block with end 0 is not
// tested; a block with begin 0 counts from midnight; touching a block does not count.
bool Unterricht_Ueberschneidet(const Eintrag& e, const Unterrichtszeiten& u);
// The mark of a pupil-day: some pair of the seven bookings overlaps, or a booking meets the lessons.
bool Konflikt(const std::array<Eintrag, 7>& eintraege, const std::optional<Unterrichtszeiten>& u);

// Fills gBericht for code 7 (the column set-up of code 7 has run).
void Zeitueberschneidungen_Ermitteln();
// The body of the report file for code 7.
void HTML_Liste_Zeitueberschneidungen(mdlAnzeigeWEB_Browser::HtmlDatei& d);

}  // namespace ZeitUeberschneidungen
