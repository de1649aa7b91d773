// The unit box of a canteen, study-time or work-group list window: one entry per unit of the kind (a long name with
// its time and slot text), so that units of one long name are told apart before one is chosen, while the box's text
// stays the long name that the list prints as its title. Each entry knows what it is (long name, short name, slot
// text) and the rows (IDs) behind it, so that a window that reads its units again finds the entry chosen before by
// what it is, never by its place in the box: also where a day of it got another time meanwhile, and never another
// unit that shares its slot text. A work group's entry is its GR3 row.
// The choice boxes of these windows (units, groups, classes) also take a typed text: Getippt_Finden says which entry
// it names (blanks trimmed, letter case ignored, as every list that takes typing reads it: plat::entriesNamed),
// Getippt_Verfolgen hands it to the window when the user ends the typing, however it ends.
// The class boxes and class lists offer the school's classes as Klassen_Lesen reads them when the window is shown,
// and a window checks its class at O K by Klasse_Vorhanden (a list's chosen classes by Gewaehlte_Klassen_Pruefen), its
// unit by Fehlende. Only Einheiten_Lesen, Fehlende, Klassen_Lesen and Klasse_Vorhanden read the database (gConn open;
// they throw plat::DbError); nothing else throws.
#pragma once

#include "shell/Listentexttabelle.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QListWidget;

namespace Einheitenauswahl {

// One unit a list window offers: its long name, time and slot text, the IDs of its rows (one per weekday) and its
// short name. A work group's entry is one row, its weekday in front of its time ("DI 14:00 - 15:30").
struct Eintrag {
    QString lName, zeit, zeitKName;
    std::vector<std::int64_t> ids{};
    QString kName{};
};
// Whether two entries are the same unit: long name, short name and slot text alike, as the database compares text
// (letter case ignored).
bool Gleich(const Eintrag& a, const Eintrag& b);
// The canteen (tabelle "GR1") or study-time units ("GR2"): one entry per long name, time, slot text and short name,
// ordered by long name and slot text, or (nachZeit) by time, long name and slot text. Another table is refused
// (std::invalid_argument).
std::vector<Eintrag> Einheiten_Lesen(const QString& tabelle, bool nachZeit = false);
// Of the units chosen (`gewaehlt`, entries as a box held them), those the table ("GR1", "GR2") no longer holds as they
// are (Gleich): another workstation deleted them, or changed their name, short name or slot text.
std::vector<Eintrag> Fehlende(const QString& tabelle, const std::vector<Eintrag>& gewaehlt);
// Fills the unit box (editable) with one entry per unit, in the given order, the first one chosen (no signal is
// sent). An entry's text is the unit's long name (the box's text once chosen; a long name typed names it, findText
// finds it), its data (Qt::UserRole) the slot text; the drop-down list shows the time beside the name, "Mittag
// früh  (11:45 - 12:15)" (two of one long name and time show their slot texts; two work groups of one long name,
// weekday and time their weekday, time and short name, "Fußball  (MO 14:00 - 15:00 FUSSM)"), and is as wide as its
// longest entry.
void Anbieten(QComboBox* box, const std::vector<Eintrag>& einheiten);
// What the drop-down list shows for entry i (empty for no entry).
QString Angezeigt(const QComboBox* box, int i);
// What it shows beside entry i's name, in the brackets: "11:45 - 12:15", "MO 14:00 - 15:00 FUSSM" (empty for no
// entry, or one without a time).
QString Zusatz(const QComboBox* box, int i);
// The slot text of the chosen entry while the box's text is that entry's long name; empty when the user typed
// another text (the list then goes by the typed name).
QString Gewaehlter_Slot(const QComboBox* box);
// The rows of entry i (empty for none).
std::vector<std::int64_t> Zeilen(const QComboBox* box, int i);
// Entry i as the box holds it (nothing for no entry).
std::optional<Eintrag> Eintrag_An(const QComboBox* box, int i);
// The chosen entry while the box's text is its long name; nothing when none is chosen or another text was typed.
std::optional<Eintrag> Gewaehlt(const QComboBox* box);
// The entry of the (refilled) box that is the unit chosen before (`vorher`, as Gewaehlt gave it): the entry of the
// same unit (Gleich); else, where a day of it got another time meanwhile, the entry of its long name and short name
// holding most of its rows; else -1 (the unit is gone). Another unit of the same slot text, or the entry now at the
// place it had, is never taken.
int Wiederfinden(const QComboBox* box, const Eintrag& vorher);
// The entry of a work group's GR3 row (by its ID); -1 when the row is gone.
int Zeile_Wiederfinden(const QComboBox* box, std::int64_t id);
// Chooses entry i of the box without its signals; for i < 0 none is chosen and the box is left empty.
void Setzen(QComboBox* box, int i);

// ---- Typed texts ----

// What a text typed into a choice box names: the entry whose text it is, blanks around it trimmed and letter case
// ignored (as the register matches class names: "1b", "1B " name "1B"). Where several entries carry it (one long
// name at several times), the chosen entry when it is among them. kKeiner when no entry carries it or the text is
// empty, kMehrere when several do and none of them is chosen.
constexpr int kKeiner = -1, kMehrere = -2;
int Getippt_Finden(const QComboBox* box, const QString& text);
// Takes the text typed into a choice box as a choice: the entry it names goes into the box (its text the entry's)
// and `waehlen` runs as for a pick; its answer is returned (false: the office kept its typed texts). An emptied box
// goes back to its choice (`zurueck`) and counts as nothing typed (true); a text that names no entry (or several)
// shows the message `meldung(text trimmed, the entries that carry it)` (none where it names no entry) and goes back
// (false). Nothing typed (the box shows its chosen entry, or none chosen and empty): true. While its message is
// shown, the box takes nothing further.
bool Getippt_Uebernehmen(QComboBox* box, const std::function<bool()>& waehlen, const std::function<void()>& zurueck,
                         const std::function<QString(const QString&, const std::vector<Eintrag>&)>& meldung);
// Makes `uebernehmen` the box's rule at the end of the typing (plat::setTypingRule): Enter, and the focus leaving the
// box for another control of the window, as every list that takes typing ends it; its answer false keeps a window's
// Enter from running. The box's own look-up of the typed text, which would choose the first entry of the name, is
// never made. O K ends the typing in every list of its window first (plat::endTyping, which runs this rule): its
// click comes before the end that the focus change brings. A BEENDEN that takes a name being typed calls
// `uebernehmen`'s rule itself: its window is hidden before that end.
void Getippt_Verfolgen(QComboBox* box, std::function<bool()> uebernehmen);

// The messages for a text typed into a choice box that names no entry of the list (the typed text as it stands,
// blanks trimmed): a class; a unit (art Mensa, Lernzeit) or work group (Arbeitsgruppe). `gleichnamige`: the entries
// that carry the name where it belongs to several of which none is chosen (empty where it names none). Where each of
// them lies at another time (units) or on another weekday (work groups: the weekday in front of the entry's time),
// the name is one unit at several times or one group on several days; where two of them share a time or a weekday
// (or one's is not known), there are several units or groups of the name, and the office is to choose one.
QString Meldung_Klasse_Getippt(const QString& klasse);
QString Meldung_Getippt(Listentexttabelle::Art art, const QString& name, const std::vector<Eintrag>& gleichnamige = {});

// ---- Classes ----

// The school's classes (buchstaben: the class letters) as table Klassen holds them now, trimmed and in capitals,
// each once (the first of those that are one class: letter case and blanks around them aside), in the register's
// order; names of blanks only are left out (the rule of every class box: Klassenregel of the shell).
QStringList Klassen_Lesen(bool buchstaben);
// Whether the class (or class letter) is one of Klassen_Lesen's now, blanks around it and letter case aside
// (Klassenregel::Enthaelt).
bool Klasse_Vorhanden(const QString& klasse, bool buchstabe);
// The message at O K for a class that another workstation deleted after the window offered it.
QString Meldung_Klasse_Fehlt(const QString& klasse);
// The first entry of a class box from entry `ab` on that is the class as Klassenregel judges one (blanks around it
// and letter case aside), whatever spelling the box offers it in; -1 for none and for a text of blanks only.
int Klasse_Finden(const QComboBox* box, const QString& klasse, int ab = 0);

// A list of classes of which several may be chosen: filled with `klassen` (as Klassen_Lesen gives them), the classes
// chosen before (one class as Klassenregel judges it) chosen again; its signals are not blocked.
void Klassen_Anbieten(QListWidget* liste, const QStringList& klassen);
// The check at O K of the list's chosen classes against `klassen` (as Klassen_Lesen gives them now): true when all
// are there. Otherwise the classes another workstation deleted after the window offered them are named in a message
// (the one class as Meldung_Klasse_Fehlt names it, several in one sentence), the list is filled anew with `klassen`
// (Klassen_Anbieten) and the answer is false.
bool Gewaehlte_Klassen_Pruefen(QListWidget* liste, const QStringList& klassen);

}  // namespace Einheitenauswahl
