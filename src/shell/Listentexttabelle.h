// The list-text table ME_LZ_AG_Notizen: the free texts printed before and after the table of a canteen,
// study-time or work-group list, kept per list so that the window that asks for the list offers them again.
// This module owns the rule of which rows a list offers, which row a save writes, which rows move with a
// corrected day of a unit and which go with its last day; the list windows (reports) and the unit writers
// (units) use it and touch the table nowhere else.
//
// Rows and lists (column Typ tells the three kinds apart):
// - canteen and study time (Typ "Mensa" / "Lernzeit"): a list's texts belong to its unit (its kind and short
//   name, whatever time each of its days has) and its class. Klasse is the class letter ("A") or the class
//   ("1A") as the window's class box holds it; the letter's pair and the class's pair of one unit are different
//   lists, and so are a "Mensa" and a "Lernzeit" pair of equal class and slot. The rows of a list are those of
//   its kind and class with the list's slot text (Zeit_K_Name) or of its unit: with the unit's short name
//   (K_Name), or, in a row without a short name (older data), whose slot text "hh:mm - hh:mm Name" carries it. A
//   list without a short name finds them by slot text alone. The row a list offers is the one of its own slot
//   text, then the lowest ID with the short name, then the lowest ID of the rows without one. So a row serves
//   every day of the unit, and a database of an older version that holds a row per time (a Friday with a time of
//   its own written apart) still offers each day's list its own row.
// - work groups (Typ "Arbeitsgruppe"): key Typ + L_Name (the group's name); one pair per group, whatever
//   weekdays it meets on; the lowest ID is offered. Klasse stays unset.
// Keys compare as the database compares text: case-blind, umlauts included; the class as one class by the class
// rule (Klassenregel: "1a " is the list of "1A"), so texts stored under a class with blanks around it are offered.
//
// Stored form: each text is the whole RTF document of its rich-text box after the umlaut escapes were written
// as "\ä" (mdlAllgemein::RTF_Umlaute_Ersetzen); Zeit and Zeit_K_Name carry a time and slot text of the unit,
// as older installations read them.
//
// Nothing is lost without the office seeing it:
// - a save writes only into the row its list offers (or inserts the list's first row) and deletes nothing:
//   rows that older data holds beside it (another day's time, another letter case) stay as they are;
// - a save compares what is stored with what the window read (Lesen: the row and its texts): where the row read
//   is still the one the list offers and another workstation saved other texts into it meanwhile, nothing is
//   written and the caller learns what is stored now (AnderswoGeaendert); where the list now offers another row
//   (a day of the unit was moved, another list was chosen while the typed texts stayed) that holds other texts,
//   nothing is written either and the caller learns them (BereitsGespeichert); after showing them, a second save
//   with that row as read writes the input;
// - a save first checks that the list's unit still exists (EinheitFehlt otherwise): a canteen (GR1) or
//   study-time (GR2) row with the list's slot text, a work-group row (GR3) with the list's name.
// Checks and writes of one save run in one transaction.
//
// Every value is a bound parameter; table names come from the fixed list GR1, GR2, GR3. Every function needs
// gConn open (mdlAllgemein::Datenbank_Oeffnen) and neither opens nor closes it; a database failure throws
// plat::DbError and leaves the table as it was. Nothing here shows a message.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace Listentexttabelle {

enum class Art { Mensa, Lernzeit, Arbeitsgruppe };
// The Typ text of a kind: "Mensa", "Lernzeit", "Arbeitsgruppe".
QString Typ(Art art);

// The two texts in their stored form (a missing value reads as empty).
struct Textpaar {
    QString vorher;   // Anmerkung_V, printed before the table
    QString nachher;  // Anmerkung_N, printed after the table
    bool operator==(const Textpaar&) const = default;
};

// A canteen or study-time list (art Mensa or Lernzeit; Arbeitsgruppe is refused with std::invalid_argument).
struct ME_LZ_Liste {
    Art art = Art::Mensa;
    QString klasse;     // the class letter or class
    QString zeitKName;  // the slot text "hh:mm - hh:mm Name" of the list's unit as the list shows it
    QString zeit;       // the unit's time "hh:mm - hh:mm" (written into a new row only)
    QString kName;      // the unit's short name: with the slot text, which rows belong to the list
    QString lName;      // the unit's long name (written into a new row only)
};

// A work-group list.
struct AG_Liste {
    QString lName{};  // key: the group's name
    // Written into a new row only (as the group row shown):
    QString kName{}, tag{}, zeit{}, zeitKName{}, betreuer{}, ort{};
};

// What a list offers: the row (none when the list has no row) and its texts (empty then).
struct Stand {
    std::optional<std::int64_t> id;
    Textpaar texte;
};
Stand Lesen(const ME_LZ_Liste& liste);
Stand Lesen(const AG_Liste& liste);

enum class Gespeichert {
    Neu,                 // the list's first row was inserted
    Geaendert,           // the texts went into the row the list offers
    Unveraendert,        // nothing to write: the window's texts are what it read (Nichts_Zu_Speichern)
    EinheitFehlt,        // the list's unit exists no more: nothing written
    AnderswoGeaendert,   // the row read, still the one offered, now holds other texts than read: nothing written
    BereitsGespeichert,  // the list offers another row than the one read, holding other texts: nothing written
};
struct Speicherung {
    Gespeichert ergebnis = Gespeichert::Neu;
    Stand jetzt;  // what the list offers after the call (after a refusal: the row and texts stored now)
};
// Saves `texte` for the list; `gelesen` is what the window read for it (Lesen(), or the `jetzt` of a refusal it
// showed). Written: into the row read while the list still offers it and it holds the texts read; into another
// row the list offers now where that holds the texts read or none; a new row where the list has none.
Speicherung Speichern(const ME_LZ_Liste& liste, const Textpaar& texte, const Stand& gelesen);
Speicherung Speichern(const AG_Liste& liste, const Textpaar& texte, const Stand& gelesen);

// For a list whose texts the office did not change: writes nothing, and checks only what a save checks first,
// that the list's unit exists (EinheitFehlt, else Unveraendert).
Speicherung Nichts_Zu_Speichern(const ME_LZ_Liste& liste);
Speicherung Nichts_Zu_Speichern(const AG_Liste& liste);

// ---- The unit writers, inside their transactions ----

// A canteen or study-time day of the unit of short name kName got a new time: call after its unit row holds the
// new slot text. Every other day's list offers what it offered before, and so does the corrected day's, unless its
// new time is another day's (whose list keeps its offer, now the corrected day's too) or has rows of its own (a
// time a day once had: they are its texts). No row is deleted. Per class that has rows of the old slot text
// (case-blind):
// - where the new slot text has rows of the class already (a time a day once had), they stay that list's offer
//   and nothing moves;
// - where another day keeps the old slot text, its rows stay; when the new slot text is no other day's, it gets a
//   copy of the row the corrected day's list offered, unless that list offers that row anyway;
// - where no day keeps it, its rows take the new time and slot text, except when the day took another day's time
//   and that day's list offers another row of the unit: then they keep their slot text (the unit's lists find
//   them by its short name; should the day come back to that time, its list offers them again).
// Nothing when the slot text stays.
void Tag_Korrigiert(Art art, const QString& kName, const QString& slotAlt, const QString& zeitNeu,
                    const QString& slotNeu);
// A canteen or study-time day was deleted: call after its unit row is gone. With the last row of the short name
// in the unit's table go the rows of the kind of that unit (with its short name, or without one and a slot text
// that carries it) and those of the deleted slot text; while a day of the unit is left, every row stays.
void Tag_Geloescht(Art art, const QString& kName, const QString& slot);
// A work group's day was corrected: its rows take the weekday, time, slot text, supervisor and place.
void AG_Korrigiert(const QString& lName, const QString& tag, const QString& zeit, const QString& slot,
                   const QString& betreuer, const QString& ort);
// A work group's day was deleted: call after its GR3 row is gone; its rows go with the last GR3 row of its name.
void AG_Tag_Geloescht(const QString& lName);

}  // namespace Listentexttabelle
