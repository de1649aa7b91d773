// The reference data of the school's day: lesson times of the classes (table Klassen), lesson units
// (Unterrichtseinheiten, linked by their time text to the slots of GR1..GR7), class deletion, building
// blocks (Bausteine, carried by name in Stammdaten.Baustein) and the timetable grid (Stundenplan).
//
// Connection: every function needs gConn open (the caller opens it with mdlAllgemein::Datenbank_Oeffnen
// and closes it afterwards); none opens or closes it.
//
// Values: every value is bound; the only table names put together are GR1..GR7 from a fixed list.
// Writers take plain values and act only on the row ID they are given. A writer of several statements
// runs them in one plat::Transaction.
//
// Several workstations share the file: a correction or deletion carries the row as the user saw it
// when choosing it, and writes only while the row, read again inside the writer's transaction, still
// holds those values (exact comparison). A row that another workstation changed or deleted meanwhile
// is left alone: the writer returns "nothing done" and the window reads its list again.
//
// Failures: a failing statement throws plat::DbError with a German text; a writer's transaction is
// rolled back first, so nothing is half done. The windows show that text in one message box.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace plat {
class Value;
}

namespace mdlKlassenDaten {

// ---- Time texts ----

// The stored value of a lesson-time box: empty text gives 00:00 ("no time"); a time of day "hh:mm" from
// 00:00 to 23:59 by the program's rule for typed times (shell/uhrzeit.h, Obergrenze::Bis2359) gives that
// time. Every other text (24:00, -1:30, 7:45, 25:99) gives no value: the window refuses it first.
std::optional<plat::Value> Zeit_Speicherwert(const QString& text);
// A stored time formatted "hh:mm"; empty for a field without a value or one that holds no time.
QString Zeit_Text(const plat::Value& v);

// ---- Lesson times (table Klassen) ----

struct KlassenZeile {
    std::int64_t id = 0;
    QString klasse;
    QString tag;
    std::array<QString, 4> zeiten;  // Unterrichtsbeginn, Unterrichtsende, UnterrichtsbeginnNM,
                                    // UnterrichtsendeNM as "hh:mm" ("00:00" = no time); empty when unset
};
// Every row: the rows of one class together, whatever blanks and letter case their class text holds (by the class
// key of shell/Klassenregel.h), then by weekday number, then by ID (of two rows of one class and day the older one
// first: it is the one the pupil window reads). Class texts are given as stored.
std::vector<KlassenZeile> Klassen_Zeiten_Lesen();
// One row by its ID; no value when it is gone.
std::optional<KlassenZeile> Klassen_Zeile_Lesen(std::int64_t id);

// A pair of lesson times whose end is not after its begin (an equal time included): the morning (paar 0,
// zeiten 0 and 1) or the afternoon (paar 1, zeiten 2 and 3), with its two texts as typed. A pair is only
// compared where both texts are times of day other than 00:00: a pair left empty, or half filled, is
// allowed (00:00 is stored as "no time" and every list shows it empty), and a text that is no time is
// refused by the time rule (Zeit_Speicherwert) first.
struct VerkehrtesPaar {
    int paar = 0;
    QString beginn, ende;
};
std::vector<VerkehrtesPaar> Ende_Nicht_Nach_Beginn(const std::array<QString, 4>& zeiten);

// The four time boxes of one class row, as typed ("" = no time).
struct UnterrichtszeitEingabe {
    std::int64_t id = 0;            // the chosen row; 0 = none
    std::array<QString, 4> zeiten;  // same order as KlassenZeile::zeiten
    KlassenZeile gelesen;           // the row as read when it was chosen (class, day, times)
};
// Writes the four times into the row id, in one transaction that first reads the row again. Returns
// the number of rows changed: 0 (nothing written) when id names no row or the row's class, day or
// times are no longer those of gelesen. Throws plat::DbError (nothing written) for a time that
// Zeit_Speicherwert cannot store and for a pair whose end is not after its begin (Ende_Nicht_Nach_Beginn).
int Unterrichtszeiten_Schreiben(const UnterrichtszeitEingabe& e);

// ---- Lesson units (table Unterrichtseinheiten) ----

struct Unterrichtseinheit {
    std::int64_t id = 0;
    QString zeit;  // "hh:mm - hh:mm"
};
// Every unit ordered by Zeit.
std::vector<Unterrichtseinheit> Unterrichtseinheiten_Lesen();
// The Zeit texts of the units ordered by Sort_NR (the columns of the timetable grid).
std::vector<QString> Unterrichtseinheiten_nach_Sortierung();
std::optional<Unterrichtseinheit> Unterrichtseinheit_Lesen(std::int64_t id);

// A new unit: ID = largest ID + 1 (1 in an empty table); then renumbering. Returns the new ID.
std::int64_t Unterrichtseinheit_Neu(const QString& zeit);

struct UnterrichtseinheitAenderung {
    std::int64_t id = 0;  // the unit chosen in the list
    QString alteZeit;     // its Zeit when it was chosen
    QString neueZeit;     // correction only
};
// Correction: the unit id takes neueZeit, every slot of GR1..GR7 whose UE_Zeit was alteZeit and every
// day-plan note (WP_Notiz) whose UE was alteZeit take it too, then renumbering; one transaction. False
// (nothing written) when the unit id is gone or its Zeit is no longer alteZeit, and also when another
// unit already has neueZeit (then *zeitVergeben is set): slots and notes of two units with one time
// could no longer be told apart.
bool Unterrichtseinheit_Korrektur(const UnterrichtseinheitAenderung& a, bool* zeitVergeben = nullptr);
// Deletion: the unit id is removed, the slots of GR1..GR7 whose UE_Zeit was alteZeit get the empty
// text, then renumbering; one transaction. False (nothing written) when the unit id is gone or its
// Zeit is no longer alteZeit.
bool Unterrichtseinheit_Loeschen(const UnterrichtseinheitAenderung& a);
// Sort_NR = position in the order of Zeit, from 1; units with the same Zeit all get the higher number.
// Runs in the caller's transaction when there is one, else in its own.
void Unterrichtseinheiten_Sortieren();

// ---- Classes ----
// A class is all rows of its key by the class rule (shell/Klassenregel.h): "1a", "1A" and "1a " are one class. A
// text of blanks is no class: no pupil counts, no row is found or deleted.

// Active pupils (aktiv = Yes) of the class.
int Aktive_Schueler_Zaehlen(const QString& klasse);
// True when table Klassen holds a row of the class.
bool Klasse_Vorhanden(const QString& klasse);
struct Klassenloeschung {
    int zeilen = 0;          // Klassen rows deleted
    int aktiveSchueler = 0;  // active pupils found in the class: then nothing was deleted
};
// Deletes every Klassen row of the class (all its spellings); pupils and other tables are not touched. One
// transaction that first tests again that the class has no active pupil (another workstation may have put one into
// it since the user was asked) and has rows: otherwise nothing is deleted (zeilen 0), with the active pupils counted.
Klassenloeschung Klasse_Loeschen(const QString& klasse);

// ---- Building blocks (table Bausteine) ----

struct Baustein {
    std::int64_t id = 0;
    QString name;
};
// Every block ordered by ID.
std::vector<Baustein> Bausteine_Lesen();
std::optional<Baustein> Baustein_Lesen(std::int64_t id);
// A new block: ID = largest ID + 1 (1 in an empty table). Returns the new ID.
std::int64_t Baustein_Neu(const QString& name);

struct BausteinAenderung {
    std::int64_t id = 0;  // the block chosen in the list
    QString alterName;    // its name when it was chosen
    QString neuerName;    // rename only
};
// Rename: the block id takes neuerName and every pupil that carried alterName carries neuerName; one
// transaction. False (nothing written) when the block id is gone or no longer named alterName. An
// empty alterName touches no pupil.
bool Baustein_Korrektur(const BausteinAenderung& a);
// Delete: the block id is removed and every pupil that carried alterName gets the empty text; one
// transaction. False (nothing written) when the block id is gone or no longer named alterName. An
// empty alterName touches no pupil.
bool Baustein_Loeschen(const BausteinAenderung& a);

// ---- Timetable grid (table Stundenplan) ----
// The rows of a class are those of its key by the class rule, whatever blanks and letter case their Klasse holds.

struct StundenplanZeile {
    std::int64_t id = 0;          // the row's ID; 0 for a unit that had no row
    QString ue;                   // the lesson unit's Zeit
    std::array<QString, 5> tage;  // MO, DI, MI, DO, FR
};
// The rows of the class ordered by UE, one per unit: where a unit has several rows (an older file may hold the class
// in two spellings), the first by ID. A field without a value reads as empty text.
std::vector<StundenplanZeile> Stundenplan_Lesen(const QString& klasse);

enum class StundenplanErgebnis {
    Gespeichert,
    KlasseFehlt,  // table Klassen holds the class no more: nothing written
    Geaendert     // a row read was changed or removed, or a unit got a row, on another workstation: nothing written
};
// Saves the texts of the units (zeilen: ue and the five texts; id is not used). A unit that had a row when the grid
// was read (gelesen, as Stundenplan_Lesen gave it) has that row updated by its ID; a unit without one gets a new row
// (ID = largest + 1, counting on for each further row) under the class's spelling in table Klassen (its first row by
// ID, without the blanks around it). One transaction that first reads the rows again: every row of gelesen that is
// to be written must still hold the class, unit and texts read, and a unit without a row read must still have none;
// otherwise nothing is written.
StundenplanErgebnis Stundenplan_Schreiben(const QString& klasse, const std::vector<StundenplanZeile>& gelesen,
                                          const std::vector<StundenplanZeile>& zeilen);

}  // namespace mdlKlassenDaten
