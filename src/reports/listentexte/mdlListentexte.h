// The list texts: the free texts printed before and after the table of a canteen, study-time or work-group
// list, kept per list in table ME_LZ_AG_Notizen so that the window that asks for the list offers them again.
// No report reads the table: the writers print what stands in the asking window's boxes.
//
// Rows and lists (column Typ tells the three kinds apart):
// - canteen and study time (Typ "Mensa" / "Lernzeit"): a list's texts belong to its unit (its kind and short
//   name, whatever time each of its days has) and its class. Klasse is the class letter ("A") or the class
//   ("1A") as the window's class box holds it; the letter's pair and the class's pair of one unit are different
//   lists, and so are a "Mensa" and a "Lernzeit" pair of equal class and slot. The rows of a list are those of
//   its kind and class with the unit's short name (K_Name) or the list's slot text (Zeit_K_Name); a list without
//   a short name finds them by slot text alone (mdlEinheitenSchreiben::Listentexte_Einer_Liste, the rule the unit
//   correction follows too). So after one day of the unit got another time, every day's list offers the same
//   texts.
// - work groups (Typ "Arbeitsgruppe"): key Typ + L_Name (the group's name); one pair per group, whatever
//   weekdays it meets on. Klasse stays unset.
// Keys compare as the database compares text: case-blind, umlauts included.
//
// Stored form: each text is the whole RTF document of its rich-text box after
// mdlAllgemein::RTF_Umlaute_Ersetzen (the eight umlaut escapes "\'e4".. written as "\ä"..). Text_Vorbereiten
// makes that form from a box, Text_Laden puts a stored text (either form, older rows too) back into a box.
//
// Reading gives the texts of the row the list offers: a canteen or study-time list the row of its own slot text,
// then the lowest ID; a work-group list the lowest ID. A missing column value reads as empty.
// Saving writes into that row in one transaction: no row -> a new row with every field of the struct (Neu);
// otherwise only that row's two texts change and the list's other rows (databases of an older version, two
// workstations saving a new list at once) are deleted, so one row is left with the texts saved (Geaendert).
// A save never touches a row of another kind, class or unit.
// Before that, inside the same transaction, the save checks that the list's unit still exists: a canteen
// (GR1) or study-time (GR2) row with the list's slot text, or a work-group row (GR3) with the list's name.
// When another workstation changed or deleted it after the window read its list, nothing is written
// (EinheitFehlt): a row under a slot text or name that no list offers again would never be read; the
// caller shows Meldung_Einheit_Veraendert and reads its list again.
//
// Every value is a bound parameter. Readers and writers need gConn open (mdlAllgemein::Datenbank_Oeffnen)
// and neither open nor close it; a database failure throws plat::DbError with a German text and, for a
// save, leaves the table as it was. Nothing here shows a message.
#pragma once

#include <QString>
#include <optional>

class QTextEdit;
class QWidget;

namespace mdlListentexte {

enum class Art { Mensa, Lernzeit, Arbeitsgruppe };
// The Typ text of a kind: "Mensa", "Lernzeit", "Arbeitsgruppe".
QString Typ(Art art);

// The two texts in their stored form.
struct Textpaar {
    QString vorher;   // Anmerkung_V, printed before the table
    QString nachher;  // Anmerkung_N, printed after the table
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

// The pair of the row the list offers; no value when the list has no row.
std::optional<Textpaar> Lesen(const ME_LZ_Liste& liste);
std::optional<Textpaar> Lesen(const AG_Liste& liste);

enum class Gespeichert { Neu, Geaendert, EinheitFehlt };
Gespeichert Speichern(const ME_LZ_Liste& liste, const Textpaar& texte);
Gespeichert Speichern(const AG_Liste& liste, const Textpaar& texte);

// The time, slot text and short name of the canteen (art Mensa) or study-time unit (art Lernzeit) with that long
// name and slot text, from its first row by ID; empty texts when there is none. Needs gConn open.
struct Einheit {
    QString zeit, zeitKName, kName;
};
Einheit Einheit_Lesen(Art art, const QString& lName, const QString& zeitKName);

// The message for a save refused with EinheitFehlt, naming the unit by its slot text (canteen, study time)
// or the work group by its name.
QString Meldung_Einheit_Veraendert(Art art, const QString& einheit);

// ---- The rich-text boxes ----

// The box's content in the stored form.
QString Text_Vorbereiten(const QTextEdit* box);
// Replaces the box's content by a stored text; an empty text empties the box.
void Text_Laden(QTextEdit* box, const QString& gespeichert);
// A rich-text box as the list windows use it: accepts no pasted markup beyond what the store keeps.
QTextEdit* Textfeld(QWidget* parent, const QString& name);

// ---- The list writers ----

// A stored text as the HTML fragment a list prints: mdlAnzeigeWEB_Browser::RTF_zu_HTML, after the character
// escapes that the box writes for characters other than the eight umlauts ("\'e9", "\'80", "\uN?") have
// been turned back into their characters, so "l'été" and "€ 5" print as typed (escaped like all text).
QString Text_HTML(const QString& gespeichert);

}  // namespace mdlListentexte
