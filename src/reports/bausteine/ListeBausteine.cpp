/*
 * Builds the report for code 61: Liste_Bausteine_Daten fills the shared gBericht table from table
 * Bausteine, and HTML_Liste_Bausteine then writes that table as HTML rows under a two-column
 * header.
 */
#include "reports/bausteine/ListeBausteine.h"

#include "platform/database.h"
#include "reports/Zeilenklassen.h"
#include "reports/mdlDatenAnzeigen.h"
#include "shell/globals.h"

namespace ListeBausteine {

using namespace mdlAnzeigeWEB_Browser;

void Liste_Bausteine_Daten() {
    gListenNr = 61;
    mdlDatenAnzeigen::Spaltenkopf_Festlegen();
    mdlDatenAnzeigen::Verbindung verbindung;
    const plat::Recordset rs = gConn.query(QStringLiteral("SELECT Bausteine FROM Bausteine"));
    // Two cells per row: the running number and the escaped name.
    gBericht.Dimensionieren(rs.count(), 2);
    gBericht.ListeZeile = 1;
    for (int r = 0; r < rs.count(); ++r) {
        // The running number is the table row itself, so the first name is numbered 1.
        const int z = gBericht.ListeZeile;
        gBericht.Typ(z) = QStringLiteral("1");
        gBericht.Zelle(z, 1) = QString::number(z);
        gBericht.Zelle(z, 2) = Html_Text(rs.at(r, 0).toString());
        ++gBericht.ListeZeile;
    }
    // The loop leaves ListeZeile one past the last row; 3 names end at 4, then 3 here, and no
    // names give 0.
    --gBericht.ListeZeile;
}

void HTML_Liste_Bausteine(HtmlDatei& d) {
    d << QStringLiteral("<BODY>");
    Kopf_Anschrift_Schreiben(d);
    Kopf_Titel_Schreiben(d, QStringLiteral("<h1>LISTE BAUSTEINE</h1>"));
    // The widths are computed before the header row is written.
    Spaltenbreiten_Berechnen();
    d << QStringLiteral("<div id='box_table'>") << QStringLiteral("<TABLE class=\"Tpt\">") << QStringLiteral("<THEAD>")
      << Zeile_Oeffnen(Zeilenklassen::STD_KopfZeile) << QStringLiteral("<TD align='center'>NR</TD>")
      << QStringLiteral("<TD align='center'>BAUSTEIN</TD>") << QStringLiteral("</TR>") << QStringLiteral("</THEAD>");
    Datenzeilen_Schreiben(d, Zeilenklassen::Stammdaten1, Zeilenklassen::Stammdaten2);
    // The table stays unclosed, as the list has always been written.
    d << QStringLiteral("</div>") << QStringLiteral("</div>") << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
}

void Registrieren() {
    Bericht_Registrieren({61}, {.daten = {}, .schreiber = HTML_Liste_Bausteine, .mitVerbindung = false});
}

}  // namespace ListeBausteine
