// The list windows' side of the list texts: the free texts printed before and after the table of a canteen,
// study-time or work-group list. The table that keeps them, and the rule of which row a list offers and a save
// writes, is Listentexttabelle (shell); here are the rich-text boxes that show them, what a list prints of them,
// the work groups the list-text editor offers, and the messages of a refused save.
//
// Stored form: each text is the whole RTF document of its rich-text box after
// mdlAllgemein::RTF_Umlaute_Ersetzen (the eight umlaut escapes "\'e4".. written as "\ä"..). Text_Vorbereiten
// makes that form from a box, Text_Laden puts a stored text (either form, older rows too) back into a box.
//
// AGs_Lesen and AG_Lesen need gConn open and throw plat::DbError; nothing else here touches the database. Nothing
// here shows a message.
#pragma once

#include "reports/Einheitenauswahl.h"
#include "shell/Listentexttabelle.h"

#include <QString>
#include <cstdint>
#include <vector>

class QTextEdit;
class QWidget;

namespace mdlListentexte {

using Listentexttabelle::Art;
using Listentexttabelle::Textpaar;

// The work groups as the list-text editor offers them: one entry per GR3 row (its ID, so that the editor finds it
// again), by name, then ID; an entry shows its name alone. Needs gConn open.
std::vector<Einheitenauswahl::Eintrag> AGs_Lesen();
// What the editor shows of a work group: the first row of its name by ID (the texts belong to the name, whatever
// weekday); empty texts when there is none. Needs gConn open.
struct AG_Felder {
    QString kName, tag, zeit, betreuer, ort;
};
AG_Felder AG_Lesen(const QString& lName);

// The message for a save refused with EinheitFehlt, naming the unit by its slot text (canteen, study time)
// or the work group by its name: another workstation changed or deleted it after the window read it.
QString Meldung_Einheit_Veraendert(Art art, const QString& einheit);
// The message for a save refused with AnderswoGeaendert or BereitsGespeichert: the list (`liste`, e.g. "„Mensa 1“
// (11:45 - 12:15 M1), Klasse 1A"), what is stored for it (plain text, shortened) and that a second O K stores the
// input. anderswo (AnderswoGeaendert): another workstation saved them into the row the window read; else the list
// offers another row than the one read (a day of the unit was moved, or texts typed for another list were kept),
// whose texts the window has not shown.
QString Meldung_Anderswo_Geaendert(const QString& liste, const Textpaar& gespeichert, bool anderswo = true);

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
