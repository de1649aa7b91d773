// The canteen lists pupil by pupil: per class (code 14, dialog frmME_jeSchueler) and for one canteen unit
// over the week (code 15) or on one weekday (code 16, both dialog frmME_Individuell). Builders fill gBericht
// while the report file is written; the writers print it.
//
// Inputs: the dialogs' choices in gDialogZustand (selected classes, the unit's name, the weekday, and
// "Mensa mit Zeitangabe" of frmME_jeSchueler, which governs the canteen cells of all three lists).
// A canteen cell is what mdlDatenAnzeigen::Mensa_Zelle_Ermitteln gives for the booking (the slot's short
// name, or its time, "<br /> " and the short name); it is looked up once per distinct booking.
//
// Code 14: per selected class, in the dialog's order, a row "21" with the class, then every pupil of the
// class (as Klassenregel judges one class; active or not) with a canteen booking on some weekday, by first
// name, read in one query for all classes: name and the cells of
// Monday .. Friday (columns 2..6, Friday also when the list shows no Friday column). Between two classes a
// row without code. gAnzahlAuswahlKlassen = the number of classes.
// Codes 15 / 16: the unit's slot text is that of the entry chosen in the dialog (a unit of one name at several
// times is offered once per time), else, for a typed name or an entry gone meanwhile, that of the name's first GR1
// row; a row "21" with the unit's name in
// capitals (code 16: + " - " + the weekday), then the pupils of all selected classes by first name who
// are booked into that slot (code 15 on some weekday, code 16 on the chosen one): name, class, the
// pupil's note for the unit (code 16: for that weekday) and the cells of the days booked into it
// (columns 4..8; code 16 column 4 alone). A unit that GR1 does not hold shows "Kein Kurzname für die
// Mensa gefunden!" and the list stays empty (ListeZeile 0).
// Every builder leaves gBericht.ListeZeile on the row after its last row (no code), which closes the last
// table. A builder whose code is not gListenNr leaves an empty table with ListeZeile 1.
//
// Connection: the builders need gConn open (the report file writer opens it) and only read; a database
// failure comes as plat::DbError. Every data text in a cell is escaped. Nothing has a fixed capacity.
#pragma once

#include "reports/Einheitenauswahl.h"
#include "reports/mdlAnzeigeWEB_Browser.h"

#include <optional>
#include <vector>

namespace mdlMensaListen {

// The number of class blocks of the last per-class list; its writer tells the last block by it.
inline int gAnzahlAuswahlKlassen = 0;

void Liste_MensaJeSchueler_Daten();
void Liste_MensaIndividuell_Daten();
void Liste_MensaIndividuell_Tag_Daten();

// The slot text the individual lists go by: the chosen entry's (zeitKName) while GR1 holds it with that long name;
// for a typed name (no zeitKName) the slot of the name's first row; none when GR1 holds neither. Needs gConn open.
std::optional<QString> Slot_Der_Einheit(const QString& lName, const QString& zeitKName);
// The message when the individual dialog's chosen entry (long name and slot text) is no longer in GR1: anderswo
// when another workstation changed or deleted it after the dialog read its units (the dialog reads them again).
QString Meldung_Einheit_Fehlt(const QString& lName, const QString& zeitKName, bool anderswo);

void HTML_Liste_Mensa_Klasse(mdlAnzeigeWEB_Browser::HtmlDatei& d);       // code 14
void HTML_Liste_Mensa_Einheit(mdlAnzeigeWEB_Browser::HtmlDatei& d);      // code 15
void HTML_Liste_Mensa_Individuell(mdlAnzeigeWEB_Browser::HtmlDatei& d);  // code 16

}  // namespace mdlMensaListen
