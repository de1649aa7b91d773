// The time-overlap report (report code 7): every pupil-day of an active pupil (school beginners and pupils
// not in the all-day school included) on which two of the seven bookings (canteen GR1, study time GR2, work
// groups GR3..GR7) overlap in time, or a booking meets the lesson times of the pupil's class on that day.
//
// Contract:
// - Zeitueberschneidungen_Ermitteln opens and closes the connection itself and reads with two queries
//   (the active pupils, the lesson times of every class; nothing per pupil); it writes only gBericht: one row of
//   code "1" per marked pupil-day, pupils in record order, Monday first, ListeZeile = the last row (0 when
//   none). A failing query comes as plat::DbError; nothing here shows a message.
// - A pupil-day is marked by the rule the pupil window's lights use (ueberschneidung::Konflikt): a booking
//   without a readable time takes no part in either test (its cell still shows it), a lesson time without
//   a value counts as not set (0), and a class without a row for the weekday is tested against no lessons.
// - The lesson-time cell shows the blocks the rule tested, from the same minutes (ueberschneidung::
//   Getestete_Bloecke): "08:00-12:15", "08:00-12:15 13:00-14:30"; a block stored with only its end counts
//   from midnight and shows "00:00-14:00"; a block without an end was not tested and is not shown, so the
//   cell is empty on a day without tested lessons.
// - HTML_Liste_Zeitueberschneidungen writes the body of the report file from gBericht.
#pragma once

#include "reports/mdlAnzeigeWEB_Browser.h"

namespace ZeitUeberschneidungen {

// Fills gBericht for code 7 (the column set-up of code 7 has run).
void Zeitueberschneidungen_Ermitteln();
// The body of the report file for code 7.
void HTML_Liste_Zeitueberschneidungen(mdlAnzeigeWEB_Browser::HtmlDatei& d);

}  // namespace ZeitUeberschneidungen
