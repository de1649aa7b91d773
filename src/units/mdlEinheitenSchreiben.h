// The writers of the unit editor: create, correct and delete canteen, study-time and work-group units,
// with every change carried into the pupils' weekday columns, their notes (SCH_Notiz), the list texts
// (ME_LZ_AG_Notizen) and the maximum-places rows (Parameter).
//
// Connection: each writer needs gConn open (the caller opens it with mdlAllgemein::Datenbank_Oeffnen) and
// neither opens nor closes it.
// Transactions: each writer runs all its statements in one plat::Transaction. When one fails, nothing of the
// call stays written, a German message is shown (plat::MsgBox) and the writer says so (false, or
// Ergebnis::Fehler); the caller keeps the user's input then. Nothing here throws.
// Other workstations: a correction or deletion acts on the row the user chose earlier. Inside its
// transaction it first reads that row again and compares it with what the user saw when choosing it; a row
// that changed or went meanwhile is never written over: the writer shows Meldung_Einheit_Veraendert(),
// writes nothing and answers Ergebnis::Veraendert, and the caller reads its list again. A deletion's messages
// say that nothing was deleted. A correction also checks there that no other unit of its new day holds the
// slot text it gives (Korrektur_Trifft_Andere_Einheit): another workstation may have created one meanwhile.
// Values: every value is bound; table and column names come only from the fixed lists GR1..GR7 and MO..FR
// (mdlEinheiten::Schuelerspalte). Slot texts are selected as the database compares: case-blind.
// List texts (ME_LZ_AG_Notizen): which rows move with a corrected day and which go with the unit's last day is
// the rule of Listentexttabelle, which these writers call inside their transactions.
// The pupils' record lock is not consulted: bookings of a pupil open elsewhere move all the same.
#pragma once

#include "units/mdlEinheiten.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

namespace mdlEinheitenSchreiben {

using mdlEinheiten::Gruppe;

// The editor's input, as its fields hold it (texts as typed).
struct EinheitEingabe {
    QString kName;               // field 0, short name
    QString lName;               // field 1, long name
    QString tag;                 // field 2, weekday code (correction and deletion)
    QString von;                 // field 3, "hh:mm"
    QString bis;                 // field 4, "hh:mm"
    QString betreuer;            // field 5 (work groups)
    QString ort;                 // field 6 (work groups)
    QString ueZeit;              // the lesson unit (empty for none)
    std::array<bool, 5> tage{};  // creation: the ticked weekdays MO..FR
};

// The row chosen in the editor's list and the values the window took from it when it was chosen.
struct GewaehlteEinheit {
    std::int64_t id = 0;                  // the row's ID
    QString zeitAlt;                      // its time "hh:mm - hh:mm" as the fields showed it
    QString tagAlt;                       // its weekday code
    QString zeitKNameAlt;                 // its slot text
    mdlEinheiten::EinheitFelder gesehen;  // the row as read when it was chosen (Einheit_Lesen)
};

// The outcome of a correction or deletion.
enum class Ergebnis {
    Geschrieben,  // every statement ran and is stored
    Fehler,       // refused or failed: message shown, nothing changed, the input stays
    Veraendert,   // the chosen row changed or went meanwhile: message shown, nothing changed
    // a work group's move would replace bookings the user did not agree to (another workstation booked
    // meanwhile): nothing changed, no message; the caller asks anew (AG_Verlegung_Ueberschreibt)
    BuchungenVeraendert,
};

// A booking that moving a work group to another weekday replaces: a pupil, the slot column on the new day
// and the slot text it holds there.
struct Ueberschreibung {
    std::int64_t schuelerID = 0;
    QString spalte;   // "GR3_MI" .. "GR7_MI"
    QString buchung;  // the slot text held there
    bool operator==(const Ueberschreibung&) const = default;
    bool operator<(const Ueberschreibung& b) const {
        return std::tie(spalte, buchung, schuelerID) < std::tie(b.spalte, b.buchung, b.schuelerID);
    }
};
using Ueberschreibungen = std::vector<Ueberschreibung>;

// The unit whose slot a correction would take: another unit of the new day (e.tag) in the group's tables whose
// slot text is the corrected one, as the database compares (mdlEinheiten::Andere_Einheit_Mit_Slot). Two such
// units could no longer be told apart in their pupils' columns, so such a correction is refused. No value when
// the correction keeps the unit's own slot text and day, or no other unit has that slot. gConn open; a failing
// query throws. The window asks it before the write; the correction writers ask it again inside their
// transaction.
std::optional<mdlEinheiten::EinheitAmTag> Korrektur_Trifft_Andere_Einheit(Gruppe g, const EinheitEingabe& e,
                                                                          const GewaehlteEinheit& u);
// The unit whose slot a new unit would take on one of its ticked days (e.tage), as for a correction: a unit of
// another long name with the same short name and times gives the same slot text. No value when every ticked day
// is free. gConn open; a failing query throws. The creation writers ask it inside their transaction; the window
// asks mdlEinheiten::Andere_Einheit_Mit_Slot for each ticked day before, to list those days with the days of the
// same unit.
std::optional<mdlEinheiten::EinheitAmTag> Neu_Trifft_Andere_Einheit(Gruppe g, const EinheitEingabe& e);
// The refusal of such a correction, naming that unit: one box (title "Überprüfung Eingabe"), the same before
// the write and inside it.
QString Meldung_Slot_Vorhanden(const mdlEinheiten::EinheitAmTag& andere);
void Slot_Vorhanden_Melden(const mdlEinheiten::EinheitAmTag& andere);

// The message when the chosen row changed or went meanwhile: of a correction, and of a deletion.
QString Meldung_Einheit_Veraendert();
QString Meldung_Einheit_Veraendert_Loeschen();

// ---- Canteen (GR1) and study time (GR2) ----

// One row per ticked weekday (MO..FR order) and one maximum-places row (Bezeichnung = short name, Feld1
// "ME"/"LZ", Feld2 Zeit, Feld3 slot text, no ID), unless the short name has a maximum-places row of its kind
// already (as the database compares, case-blind; looked at inside the transaction): a unit is its kind and short
// name, and the new days join it with its one row as it stands. Returns false (message shown) when nothing was
// written.
bool ME_LZ_Daten_NEU(Gruppe g, const EinheitEingabe& e);

// New start, end and lesson unit for row u.id. The pupils holding the old slot text (u.zeitKNameAlt) in the
// row's weekday column (active or not) get the new one, and so do their notes of that group and weekday;
// the maximum-places rows of the group's Feld1 and short name take the new Zeit and slot text. A row on a day
// without pupil columns moves no booking. The list texts follow the day as Listentexttabelle::Tag_Korrigiert
// says: every other day's list offers what it offered before, the corrected day's too (on another day's time,
// what that day's list offers), and no text row is deleted.
// Refuses (Slot_Vorhanden_Melden, Ergebnis::Fehler, nothing written) a new slot text that another unit of the
// row's day holds (Korrektur_Trifft_Andere_Einheit, asked inside the transaction).
Ergebnis ME_LZ_Daten_KORREKTUR(Gruppe g, const EinheitEingabe& e, const GewaehlteEinheit& u);

// Deletes row u.id and clears its slot text (from the fields) in the pupils' column of the row's weekday, and
// the group's notes of that slot text on that weekday. The unit's list texts (Listentexttabelle::Tag_Geloescht)
// and its maximum-places rows (the group's Feld1 and its short name) go only with the last row of its short name
// in the group's table, whatever slot texts its other rows carry; that is looked at inside the transaction, so
// days another workstation deleted meanwhile count as gone.
Ergebnis ME_LZ_Daten_LOESCHEN(Gruppe g, const EinheitEingabe& e, const GewaehlteEinheit& u);

// ---- Work groups (GR3 with copies in GR4..GR7) ----

// One GR3 row per ticked weekday, then a copy of each in GR4, GR5, GR6 and GR7 under the ID that the GR3
// insert gave it. Returns false (message shown) when nothing was written.
bool AG_Daten_NEU(const EinheitEingabe& e);

// The bookings that AG_Daten_KORREKTUR(e, u) would replace now: for every pupil who holds the old slot text
// in GR3_<old day> .. GR7_<old day>, the same slot column on the new day when it holds another booking (not
// empty, not the new slot text as the database compares). Empty when the weekday stays or is no weekday.
// Ordered by column, booking and pupil. One query per slot column; gConn open; a failing query throws.
Ueberschreibungen AG_Verlegung_Ueberschreibt(const EinheitEingabe& e, const GewaehlteEinheit& u);

// The question before such a move (Yes/No, No the default): the work group, the days, and per column and
// booking how many pupils lose it.
QString Frage_Buchungen_Ueberschreiben(const EinheitEingabe& e, const GewaehlteEinheit& u, const Ueberschreibungen& v);
QString Titel_Buchungen_Ueberschreiben();
// Put before the question when it is asked again because the bookings changed meanwhile.
QString Hinweis_Buchungen_Veraendert(const QString& tag);

// Writes the corrected unit into GR3..GR7 (by ID). When its time or weekday changed, every pupil holding
// the old slot text in GR3_<old day> .. GR7_<old day> has that column cleared and the new slot text set
// in the same slot on the new day. The work group's list text (by long name) and the pupils' work-group notes
// (GR3..GR7) of its old slot text on its old day take the new day, time and slot text; a canteen or study-time
// note, and the notes of another work group of the same long name, day and time (its own slot text), stay as
// they are.
// Another booking on the new day is replaced only when the user agreed to it: inside its transaction the
// writer determines what it would replace (AG_Verlegung_Ueberschreibt); when that holds anything not in
// `erlaubt`, it writes nothing and answers BuchungenVeraendert (without a message).
// Refuses (message, Ergebnis::Fehler, nothing written) a weekday outside MO..FR, and a new day and slot text
// that another work group holds (Korrektur_Trifft_Andere_Einheit, asked inside the transaction).
Ergebnis AG_Daten_KORREKTUR(const EinheitEingabe& e, const GewaehlteEinheit& u, const Ueberschreibungen& erlaubt = {});

// Deletes row u.id of GR3 and its copies (by that ID), clears the slot text in the pupils' five work-group
// columns of that day, and deletes the work-group notes (GR3..GR7) of that slot text and day; canteen and
// study-time notes stay, and so does everything of another work group of the same long name, day and time (its
// own ID and slot text). The work group's list text (Typ "Arbeitsgruppe", its long name) goes
// with the last GR3 row of its long name, whatever day and time it carries; that is looked at inside the
// transaction, so days another workstation deleted meanwhile count as gone.
Ergebnis AG_Daten_LOESCHEN(const EinheitEingabe& e, const GewaehlteEinheit& u);

// The message a refused work-group day shows.
QString Meldung_Tag_Ungueltig();

}  // namespace mdlEinheitenSchreiben
