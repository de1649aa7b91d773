// The pupil sheet (report code 51): the data of the pupil shown in the pupil window, on one page. Title the
// pupil's name; a table of personal data and the optional fields in use; a contact table (field name and
// the three contacts); emergency number, remark and the captioned fees; a weekday table of the bookings.
//
// The pupil window copies what its fields show (saved or not) into a Schuelerblatt and hands it to
// Schuelerblatt_Daten; the builder reads no pupil data from the database. Which optional fields it prints
// it takes from the settings store. Every value is escaped for HTML; the remark goes through
// RTF_zu_HTML; a fee that reads as a number is shown as every report shows amounts ("1.234,50"), any
// other fee text as typed. The sheet keeps its title and its two-column set-up, so every activation of
// the viewer shows the same sheet.
#pragma once

#include "reports/mdlAnzeigeWEB_Browser.h"

#include <QString>
#include <array>

namespace Schuelerblatt {

struct Schuelerblatt {
    QString Nachname, Vorname, Geburtsdatum, Klasse;
    bool Neu = false;
    bool NichtOG = false;
    bool Schwimmer = false;
    QString Baustein, Kennung;
    std::array<QString, 10> KontaktBezeichnung;      // the ten contact field names
    std::array<std::array<QString, 10>, 3> Kontakt;  // [contact 0..2][field 0..9]
    QString NotfallRN;
    QString AnmerkungRtf;                       // the remark as stored (RTF)
    std::array<QString, 7> BeitragBezeichnung;  // fee captions; an empty one prints no row
    std::array<QString, 7> Beitrag;
    std::array<std::array<QString, 7>, 5> Buchung;  // [MO..FR][ME, LZ, AG1..AG5]: slot texts
};

// The sheet's title as HTML (first name, blank, surname), set by the builder.
inline QString gBlattTitel;

// Sets gListenNr = 51, runs the column set-up and fills gBericht: rows 1.. the first three tables (codes
// "1", "29" end and "21" start of a table; the contact rows marked "Kontakt" in Art with four cells),
// ListeZeile on the "29" that ends the third table, and the five weekday rows after it. Opens and
// closes the connection to read the optional fields in use; a database failure comes as plat::DbError.
void Schuelerblatt_Daten(const Schuelerblatt& blatt);
// The body of the report file for code 51.
void HTML_Datenblatt_Kontakte(mdlAnzeigeWEB_Browser::HtmlDatei& d);

}  // namespace Schuelerblatt
