// The pupil lists and the lesson-time list: their builders, the pupil row writer, the sort keys, the
// writer of the report file body and the main window's report actions for them.
//
// Report codes: 111 name list, 115 extended list (and 1, 112, which nothing sets) from the pupil-list
// dialog with its filter; 101 school beginners from the same dialog; 113 new pupils and 114 pupils outside
// the all-day school from the main window; 3 the lesson times of the classes.
//
// Every builder opens and closes the connection itself, reads Stammdaten (or Klassen) with one query whose
// values are bound, sizes gBericht for every row it may write (three per pupil: a data row and up to two
// contact rows) and leaves ListeZeile on its last row (0 for none). The columns come from
// mdlDatenAnzeigen::Spaltenkopf_Festlegen, run by the caller for the same gListenNr and dialog state
// (gDialogZustand.frmDialog). Every data value is escaped for HTML. Failures: plat::DbError from the
// database, mdlAnzeigeWEB_Browser::BerichtFehler for a filter the list cannot use (German texts); the
// report table is then not a finished list, and the openers (Bericht_Anzeigen) show the message.
#pragma once

#include "platform/database.h"
#include "platform/valuetext.h"
#include "reports/mdlAnzeigeWEB_Browser.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace Schuelerlisten {

// Fee totals of the list last built, in ten-thousandths: element k + 1 the total of fee Beitrag_k over
// the listed pupils (k = 0..6) as their rows show it: each fee to the cent (plat::currencyAsShown, the
// rounding of its cell's text), added exactly in 128 bits (no count of pupils wraps them). Cleared by each
// pupil-list build; printed in the writer's sum row.
inline std::array<plat::CurrencySum, 8> gBeitragSummen{};
// Running number of the pupil being written (the "NR" column).
inline int gListeSchuelerNr = 0;

// The Stammdaten column for the text of sort box index (0 or 1) of the pupil-list dialog: "Nachname",
// "Vorname", "Geburtsdatum", "Klasse" and the further texts a user may type ("Gesetzlicher Vertreter",
// "Strasse", ...), compared exactly; any other text gives the empty text.
QString SortierFeld_Ermitteln(int index);

// Writes pupil row `zeile` of rs (a query over Stammdaten with all its columns) as the pupil's block from
// gBericht.ListeZeile on: the first row, then a row for the second and for the third contact when one of
// the shown contact fields of that contact holds text. Row codes "1", or "111" / "113" / "112" for a
// block. A fee cell is the stored fee read as the pupil window reads it (plat::storedAmount: a text of older
// data as the amount it is written as; one that is no amount leaves the cell empty) and shown as every report
// shows amounts (plat::formatCurrency: "1.234,50"), like the totals of the sum row. Adds each fee as its
// cell shows it (to the cent) to gBeitragSummen. Leaves
// ListeZeile on the block's last row.
void Stammdaten_Zeile_Schreiben(const plat::Recordset& rs, int zeile);

// Codes 1, 111, 112, 115: active pupils of level 1 and above outside the NichtOG flag, or filtered by the
// dialog's class (as Klassenregel judges one class), level (a whole number, else BerichtFehler) or class letter;
// ordered by the dialog's sort keys (a key whose text gives no column is left out; the class by its key).
void Liste_Stammdaten_Daten();
// Code 101: the active school beginners (one sort level: NichtOG ones too; two levels: without them).
void Liste_Schulanfaenger_Daten();
// Code 113: pupils flagged Neu of level 1 and above, active or not, by class (its key: "2c ", " 2c" and "2C"
// together with 2c), surname, first name. The class column prints each pupil's class as stored.
void Liste_NeueSchueler_Daten();
// Code 114: pupils flagged NichtOG of level 1 and above, active or not, in the same order.
void Liste_NichtOG_Schueler_Daten();
// Code 3: one row per class of table Klassen with its five weekday cells "begin - end", CR LF, the
// afternoon "begin - end"; each time is placed by the row's Klasse and Tag_Zahl (0 = MO .. 4 = FR), so a
// missing weekday row leaves that cell empty. A class is one class as Klassenregel judges it: rows of "2c" and
// "2C " are one row, labelled as the class's first row (by ID) writes it, without blanks, where the first row
// (by ID) of a weekday counts; the rows in the order of the classes' keys.
void Liste_Unterrichtszeiten_Daten();

// The totals of the list's sum row, as the page prints them and the workbook takes them: by column (index 0
// unused, 1..ListeSpalten) under each fee column the total of its own fee over the listed pupils, the amounts
// the rows show (each to the cent) added exactly (in ten-thousandths, 128 bits, from gBeitragSummen; the fee
// columns take the active fees in the order Beitrag_0..Beitrag_6), no value under any other column. Empty when the list
// prints no sum row: the dialog's fee box not ticked, not a pupil list (codes 1, 101, 111 to 115), or no fee column.
std::vector<std::optional<plat::CurrencySum>> Beitragssummen();

// The body of the report file for the codes 0 to 3, 101 and 111 to 115: header block, title, the table
// with its header row, the rows of types 1 and 111 to 113 (112 also type 2) with their row classes, and,
// with the dialog's fee box ticked, for the pupil lists a sum row: each fee's total under its own column,
// "SUMME:" in the column before the first fee column.
void HTML_Liste_Stammdaten(mdlAnzeigeWEB_Browser::HtmlDatei& d);

// The main window's report actions; each shows the viewer, or the message of a failure.
// Listen > Unterrichtszeiten: code 3, column set-up, builder.
void Unterrichtszeiten_Anzeigen();
// Listen > Schüler > Neue Schüler / Nicht OG Schüler: code 113 / 114; the pupil-list dialog (loaded
// hidden when needed, never shown here) gets its six output boxes unticked, its contact choice stays;
// then column set-up and builder.
void NeueSchueler_Anzeigen();
void NichtOG_Schueler_Anzeigen();

// Registers the writers of the codes 0 to 3, 101, 111 to 115 and 51, and Beitragssummen as the sum row of
// the Excel export (mdlExcel::gSummenzeile); once at program start.
void Registrieren();

}  // namespace Schuelerlisten
