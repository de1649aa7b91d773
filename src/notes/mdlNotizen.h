// The note store: slot notes (table SCH_Notiz, one note per pupil, group GR1..GR7, weekday and slot)
// and day-plan notes (table WP_Notiz, one note per pupil, lesson unit and weekday), with the few
// readers of pupils, slots and lesson units that the two note windows need.
//
// Connection: every function needs gConn open; none opens or closes it (the window does, around each
// action).
// Values: every value travels bound. A group table or a pupil's booking column is named only from
// the fixed lists "GR1".."GR7" and "MO".."FR"; any other group or day is refused with plat::DbError
// before a statement runs.
// Writers take a plain struct of values and act only on the pupil ID it carries.
// Failures: database failures come as plat::DbError with a German text; the windows report them.
// A writer that fails has written nothing.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace mdlNotizen {

// True for "GR1" .. "GR7" (exact case).
bool IstGruppe(const QString& gr);
// 0..4 for "MO".."FR"; 0 for any other text (the day number stored with a note).
int Tag_Zahl(const QString& tag);

// True when the pupil row carries this workstation's record lock: PC_Name is gPCName and the stamp is
// not empty. A note window writes only then; the lock is taken by the windows that load the pupil
// (shell/Datensatzsperre.h), and is gone once the last of them gave it back or another workstation took
// it over.
bool Sperre_Eigen(int schuelerId);
// The message shown when a note of pupil schuelerId is refused because this workstation no longer holds its
// lock: it names the workstation that holds it now (or says that the pupil was deleted, or that nobody holds
// it any more), says that the note was not saved (loeschen: not deleted) and that the input stays. gConn open.
QString Meldung_Sperre_Verloren(int schuelerId, bool loeschen);

// ---- Slot notes (SCH_Notiz) ----

// The pupil row as the slot-note window shows it: names and the booking stored for one group and
// weekday (column GRn_TAG; a Null reads as empty text).
struct SchuelerBuchung {
    QString nachname;
    QString vorname;
    QString buchung;
};
// Nothing when the pupil row does not exist.
std::optional<SchuelerBuchung> Schueler_Buchung_Lesen(int schuelerId, const QString& gr, const QString& tag);

// One slot note: its identity (pupil, group, weekday, slot text) and its values.
struct SlotNotiz {
    int schuelerId = 0;
    QString gr;                   // "GR1" .. "GR7"
    QString tag;                  // "MO" .. "FR"
    QString zeitKName;            // the slot text "hh:mm - hh:mm Name"
    QString notiz;                // plain text
    bool keineTeilnahme = false;  // stored as WP_Notiz "1" (else empty) with a new note
};
// The text of the note of that identity (the first by ID when there are several); nothing when none.
std::optional<QString> SCH_Notiz_Lesen(int schuelerId, const QString& gr, const QString& tag, const QString& zeitKName);

enum class Speicherung {
    Geaendert,
    Geloescht,
    Eingefuegt,
    SlotFehlt,   // group table gr has no slot of that weekday and slot text: nothing written
    NotizFehlt,  // opened on an existing note that no longer has that identity: nothing written
};
// Saves the note as the window's OK does. The slot must still be a slot of group table gr on that
// weekday (another workstation may have changed or deleted the unit since the pupil window showed
// it); else SlotFehlt. vorhanden (opened on an existing note): the note of that identity must still
// exist (else NotizFehlt); a non-empty text replaces the stored text (only Notiz changes), an empty
// text deletes it. Not vorhanden: inserts a row with SCH_ID, GR, L_Name (of the slot's row as it
// stands now), Tag, Tag_Zahl, Zeit (the first 13 characters of the slot text), Zeit_K_Name, Notiz and
// WP_Notiz, also with an empty text. Check and write run in one transaction (the caller's, when it
// has one open).
Speicherung SCH_Notiz_Speichern(const SlotNotiz& n, bool vorhanden);
// The message when a save was refused with SlotFehlt or NotizFehlt.
QString Meldung_Slot_Veraendert(const SlotNotiz& n, Speicherung grund);
// Deletes every note of that pupil, group and weekday, whatever slot it belongs to; returns how many.
int SCH_Notizen_Loeschen(int schuelerId, const QString& gr, const QString& tag);

// ---- Day-plan notes (WP_Notiz) ----

// The longest note the column takes.
constexpr int kNotizLaenge = 255;

// One pupil of the day-plan notes window's list.
struct Schueler {
    int id = 0;
    QString nachname, vorname, geburtsdatum, klasse;  // a Null reads as empty text
    bool operator==(const Schueler&) const = default;
};
// "Surname First name" of the pupil row; nothing when the row does not exist.
std::optional<QString> Schueler_Name_Lesen(int schuelerId);
// The window's list: active pupils without the school beginners (aktiv, Schulstufe > 0), by surname.
std::vector<Schueler> Schueler_Einlesen_Aktiv();

// What the window was to do with a pupil of its list: load the pupil chosen there, or save or delete a note.
enum class Vorhaben { Laden, Speichern, Loeschen };
// Whether pupil schuelerId still stands in the window's list, by the list's own condition (the one
// Schueler_Einlesen_Aktiv selects by): true when it does. Otherwise false, and meldung (if given) gets the
// refusal that names what happened meanwhile:
// - the row is gone: "Der Datensatz ist nicht mehr vorhanden.";
// - deactivated: "Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz gelöscht.";
// - moved to level 0: "Der Datensatz gehört inzwischen zu den Schulanfängern." (a level without a value:
//   "… gehört inzwischen zu keiner Schulstufe mehr."; anything else: "… gehört inzwischen nicht mehr zu
//   dieser Liste.");
// followed by what was not done: "Er wurde nicht geladen, es wurde nichts geändert. Die Liste wurde neu
// eingelesen." (Laden), "Die Notiz wurde nicht gespeichert! Die Liste wurde neu eingelesen." (Speichern;
// Loeschen: "… nicht gelöscht! …"); the window reads its list anew. Shows nothing. Call it inside the
// transaction that takes the lock or writes, so that the row stays as tested. gConn open; a failing query
// throws plat::DbError.
bool Listenstand_Pruefen(int schuelerId, Vorhaben vorhaben, QString* meldung);
// The lesson units: Zeit of every Unterrichtseinheiten row, ordered by Zeit.
QStringList UE_Einlesen();

// One day-plan note: its key (pupil, unit, weekday) and its text.
struct TagesplanNotiz {
    int schuelerId = 0;
    QString ue;
    QString tag;
    QString notiz;
};
// The first note of the pupil (lowest ID); nothing when the pupil has none.
std::optional<TagesplanNotiz> WP_Notiz_Erste(int schuelerId);
// The text of the note with that key (the first by ID when there are several); nothing when none.
std::optional<QString> WP_Notiz_Suchen(int schuelerId, const QString& ue, const QString& tag);

// True while a lesson unit has that Zeit (another workstation may have corrected or deleted it after
// the window read its list; a correction moves the unit's notes to its new time).
bool UE_Vorhanden(const QString& ue);

enum class Ergebnis { Erledigt, BereitsVorhanden, NichtVorhanden, UEFehlt, Leer };
// New note: Leer (nothing stored) for an empty text; UEFehlt (nothing stored) when no lesson unit has
// that Zeit any more; BereitsVorhanden (nothing stored) when a note with that key exists; else inserts
// it with ID = highest ID + 1 (1 for an empty table) and Tag_Zahl from the day. Checks and insert in
// one transaction.
// A text longer than kNotizLaenge is refused (DbError) and nothing is stored.
Ergebnis WP_Notiz_Neu(const TagesplanNotiz& n);
// Correction: Leer for an empty text (an emptied note is deleted, after asking, by WP_Notiz_Loeschen);
// UEFehlt when no lesson unit has that Zeit any more; NichtVorhanden when no note has that key; else
// only Notiz changes. Checks and update in one transaction. Same length rule, except for a text that a
// note with that key already holds unchanged: a longer stored note corrected without a change stays
// whole.
Ergebnis WP_Notiz_Korrektur(const TagesplanNotiz& n);
// Deletes the notes with that key; returns how many (0 is no failure).
int WP_Notiz_Loeschen(const TagesplanNotiz& n);
// The message when a note was refused with UEFehlt.
QString Meldung_UE_Veraendert(const QString& ue);
// The message when a new note was refused with Leer.
QString Meldung_Notiz_Leer();

}  // namespace mdlNotizen
