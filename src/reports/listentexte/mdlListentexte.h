// The list windows' side of the list texts: the free texts printed before and after the table of a canteen,
// study-time or work-group list. The table that keeps them, and the rule of which row a list offers and a save
// writes, is Listentexttabelle (shell); here are the rich-text boxes that show them, what a list prints of them,
// the unit a canteen or study-time list window shows, and the messages of a refused save.
//
// Stored form: each text is the whole RTF document of its rich-text box after
// mdlAllgemein::RTF_Umlaute_Ersetzen (the eight umlaut escapes "\'e4".. written as "\ä"..). Text_Vorbereiten
// makes that form from a box, Text_Laden puts a stored text (either form, older rows too) back into a box.
//
// Einheit_Lesen needs gConn open and throws plat::DbError; nothing else here touches the database. Nothing
// here shows a message.
#pragma once

#include "shell/Listentexttabelle.h"

#include <QString>

class QTextEdit;
class QWidget;

namespace mdlListentexte {

using Listentexttabelle::Art;
using Listentexttabelle::Textpaar;

// The time, slot text and short name of the canteen (art Mensa) or study-time unit (art Lernzeit) with that long
// name and slot text, from its first row by ID; empty texts when there is none. Needs gConn open.
struct Einheit {
    QString zeit, zeitKName, kName;
};
Einheit Einheit_Lesen(Art art, const QString& lName, const QString& zeitKName);

// The message for a save refused with EinheitFehlt, naming the unit by its slot text (canteen, study time)
// or the work group by its name: another workstation changed or deleted it after the window read it.
QString Meldung_Einheit_Veraendert(Art art, const QString& einheit);
// The message for a save refused with AnderswoGeaendert: the list (`liste`, e.g. "„Mensa 1“ (11:45 - 12:15 M1),
// Klasse 1A"), what is stored for it (plain text, shortened) and that a second O K stores the input. anderswo:
// another workstation saved them after the window read the list's texts; else the window keeps texts typed for
// another list and has not shown this list's stored texts.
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
