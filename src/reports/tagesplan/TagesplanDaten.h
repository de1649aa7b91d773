// The day plans of a class letter: one weekday per page and two weekdays per page (report code 9), and the
// plan per class letter over the slot times of a weekday (report code 8). Each fills gBericht with one block
// of pupil rows per class; the writers of TagesplanHTML.h print them.
//
// Contract:
// - The builders read their choices from gDialogZustand.frmWochenplan (cmbKlasse, cmbTag, cmbSchulstufe,
//   cmbSeitenumbruch), need gConn open (the day-plan dialog opens it) and the column set-up of their code
//   run; they neither open nor close the connection. Every value is bound. A level that is neither "Alle"
//   nor a whole number selects no pupil.
// - Reads are bounded, not per pupil: the highest level, the pupils, the lesson ends of the day(s), the
//   slots of each group table for the day(s) and the notes, each read once per build.
// - Rows: "1" per pupil; between two blocks "29" and then "21" (a page break after the new block) or "23"
//   (none); a closing "29" after the last pupil, on which ListeZeile stays (row 1 when there is no pupil).
// - A block holds one class in either letter case (pupils stored as "1A" and as "1a"), as the database
//   compares texts: classes by level and name, pupils by surname within their class; each row shows its
//   pupil's class as stored.
// - Cells are HTML: every database text is escaped; the lesson mark "U" and the separator " <br &> " before
//   a day-plan note are the builders' own markup. A value that cannot be read is "not there": a class without a lesson
//   end (no row for the day, or no time) shows no "U"; a note without text adds nothing but the separator.
// - A failing query comes as plat::DbError; nothing here shows a message.
#pragma once

#include <QString>
#include <vector>

namespace TagesplanDaten {

// The slots of one group table on one weekday, in ascending lesson-unit order.
struct Slot {
    QString ueZeit;     // the lesson unit (Unterrichtseinheiten.Zeit); empty when the slot has none
    QString zeitKName;  // the slot text the pupils carry
    QString name;       // K_Name (canteen, study time) or L_Name (work groups), plain text
};
// Slots of table GR<gruppe> (1..7) on weekday tag ("MO".."FR"); a slot without lesson unit keeps its place
// with empty fields. Needs gConn open.
std::vector<Slot> Slots_Einlesen(int gruppe, const QString& tag);

// One weekday per page (the builder of code 9 while "2 Tage / Blatt" is clear).
void Tagesplan_Daten();
// Two weekdays per page ("MO/DI", "MI/DO", "FR"; code 9 with "2 Tage / Blatt" ticked).
void Tagesplan_2Tage_Daten();

// The distinct slot times (Zeit) of canteen, study time and the first work group on weekday tag, ascending,
// into mdlDatenAnzeigen::gAlleZeiten (entries 1..gAnzahlAlleZeiten); computed in memory. Needs gConn open.
void Alle_Zeiten_feststellen(const QString& tag);
// The plan per class letter (code 8): every active pupil of the letter, one column per slot time.
void Wochenplan_Klasse_Daten();

}  // namespace TagesplanDaten
