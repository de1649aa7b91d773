// The canteen list (report code 4) and the study-time list (code 5): who eats, or studies, in a unit on each
// weekday. Layouts (gME_LZ_Listenart): 1 one unit for one class letter (all classes with that letter), 2 one
// block per chosen unit for all classes, 3 one unit for one class.
//
// Report table left by the builders: one block per unit, from row s:
//   s          code "21", cell 1 the block heading (escaped): layouts 1 and 3 "Zeit - Langname",
//              layout 2 "Langname:  Zeit";
//   s+1..b-1   code "1": for weekday d (1 MO .. 5 FR) cell 2d-1 the k-th pupil of that weekday (in the name
//              format of the canteen and study-time lists), cell 2d that booking's first note (escaped);
//              each weekday is listed from the top, independently of the others;
//   b          code "22": cell d the number of pupils of weekday d (decimal text);
//   b+1        code "29", the end of the block.
// b is the row below the longest weekday list, at least s+1; the next block starts at b+2, and after the
// last block ListeZeile is b+2, a row without code. The Friday pair exists only when some pupil of the
// school (active or not) has a Friday booking of the group (Freitag_Pruefen_2). Only active pupils are
// listed; a unit is matched by its slot text in the pupils' weekday columns. There is no row limit.
//
// The builders need gConn open and neither open nor close it; they read gListenNr (4 or 5), and the
// one-unit builder gME_LZ_Listenart and gAuswahlKlasse. A database failure throws plat::DbError (German
// text). Per block they run one note query and one pupil query per weekday, whatever the number of pupils.
//
// The writer prints the report table with the title, the week and the two texts that the dialog
// frmME_LZ_Anzeigen holds when the file is written (gDialogwerte below); the title names the class or letter
// as its box shows it (Klassenregel::Angebotsform).
#pragma once

#include "reports/mdlAnzeigeWEB_Browser.h"

#include <QString>
#include <vector>

namespace ListeMensa {

// One canteen or study-time unit as the dialog offers it.
struct Einheit {
    QString lName;  // long name
    QString zeit;   // "hh:mm - hh:mm"
    QString slot;   // slot text "hh:mm - hh:mm Name": the booking value
};

// What the writer reads of the dialog. The dialog puts this back to its design state when it is loaded or
// unloaded and writes each control's value here whenever it changes, so it always equals what the dialog's
// controls show (and the design state while the dialog is not loaded).
struct Dialogwerte {
    QString cmbME_LZ;    // the unit's long name as the combo shows it
    QString txtVon;      // first day of the week, free text
    QString txtBis;      // last day of the week, free text
    QString rtfVorher;   // the box's RTF: text before the table (layouts 1 and 3)
    QString rtfNachher;  // the box's RTF: text after the table (every layout)
};
inline Dialogwerte gDialogwerte;

// Layouts 1 and 3: one block for the unit, pupils of the class letter (layout 1, compared case-blind) or class
// (layout 3, as Klassenregel judges one class) gAuswahlKlasse, ordered by school level, then first name.
void Liste_ME_LZ_Klasse_Daten(const Einheit& einheit);
// Layout 2: one block per unit in the order given, every class, ordered by class (its key: "1a " and " 1A"
// with 1a), then first name. With no
// unit it shows "Sie haben keine Markierung vorgenommen!", leaves the report table as it was and returns
// false.
bool Liste_ME_LZ_Einheit_Daten(const std::vector<Einheit>& einheiten);

// The message when units marked for layout 2 are no longer in the unit table: another workstation changed or
// deleted them after the dialog read them; names each (long name and slot text) and says that no list was made.
QString Meldung_Einheiten_Fehlen(const std::vector<Einheit>& einheiten);

// The body of the report file for codes 4 and 5.
void HTML_Liste_ME_LZ(mdlAnzeigeWEB_Browser::HtmlDatei& d);
// Registers the writer for codes 4 and 5; once at program start.
void Registrieren();

}  // namespace ListeMensa
