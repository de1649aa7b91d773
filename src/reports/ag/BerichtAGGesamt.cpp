/*
 * Builds and writes the work-group totals. Bericht_AG_Gesamt_Daten fills gBericht with coded rows,
 * and HTML_Bericht_AG_Gesamt walks them to write a single table. The writer depends on the
 * builder's codes: "21" opens the table with its head, "1" is a data row and "29" closes it. The
 * counts come from teilnehmerJeSlot as a hash keyed by GR3 ID and are looked up per row.
 */
#include "reports/ag/BerichtAGGesamt.h"

#include "platform/database.h"
#include "reports/Zeilenklassen.h"
#include "shell/globals.h"
#include "shell/wochentage.h"
#include "units/mdlEinheiten.h"

#include <QHash>

namespace BerichtAGGesamt {

using namespace mdlAnzeigeWEB_Browser;

namespace {

// Participants per GR3 row ID, for the rows whose weekday is a weekday code: per weekday one query that
// adds, for each pupil, the columns GR3_<day>..GR7_<day> holding the slot text (compared as the database
// compares the booking columns).
QHash<qint64, int> teilnehmerJeSlot() {
    QHash<qint64, int> anzahl;
    for (const QString& tag : wochentage::Codes()) {
        QStringList summanden, bedingungen;
        for (int gruppe = 3; gruppe <= 7; ++gruppe) {
            const QString spalte = *mdlEinheiten::Schuelerspalte(gruppe, tag);  // from the fixed lists
            // IFNULL turns a NULL comparison into 0, so each summand is 0 or 1; a pupil who books
            // the slot in both GR3 and GR5 on that day adds 2 to the slot.
            summanden << QStringLiteral("IFNULL(s.%1 = g.Zeit_K_Name, 0)").arg(spalte);
            // The OR join keeps only pupils who book the slot at least once, so a slot without
            // participants yields no row and gets 0 from the default of value().
            bedingungen << QStringLiteral("s.%1 = g.Zeit_K_Name").arg(spalte);
        }
        const plat::Recordset rs =
            gConn.query(QStringLiteral("SELECT g.ID, SUM(%1) FROM GR3 g INNER JOIN Stammdaten s ON s.aktiv = 1 AND (%2)"
                                       " WHERE g.Tag = ? GROUP BY g.ID")
                            .arg(summanden.join(QStringLiteral(" + ")), bedingungen.join(QStringLiteral(" OR "))),
                        {tag});
        // Each query covers only the slots of one weekday, so the entries written for different
        // days never overlap.
        for (int r = 0; r < rs.count(); ++r) anzahl[rs.at(r, 0).toLong()] = static_cast<int>(rs.at(r, 1).toLong());
    }
    return anzahl;
}

}  // namespace

void Bericht_AG_Gesamt_Daten() {
    // ListeZeile is reset before the code check, so any other list code leaves the writer with no
    // rows to walk.
    gBericht.ListeZeile = 1;
    if (gListenNr != 31) return;

    const plat::Recordset zeilen =
        gConn.query(QStringLiteral("SELECT ID, L_Name, Tag, Zeit FROM GR3 ORDER BY L_Name, ID"));
    const QHash<qint64, int> anzahl = teilnehmerJeSlot();
    // The ten rows beyond the slot count leave room for the head row, the closing row and the row
    // ListeZeile ends on; the four columns are name, weekday, time and count.
    gBericht.Dimensionieren(zeilen.count() + 10, 4);

    gBericht.Typ(gBericht.ListeZeile) = QStringLiteral("21");
    gBericht.Zelle(gBericht.ListeZeile, 1) = QStringLiteral(" ");
    ++gBericht.ListeZeile;
    for (int i = 0; i < zeilen.count(); ++i) {
        const int z = gBericht.ListeZeile;
        gBericht.Typ(z) = QStringLiteral("1");
        gBericht.Zelle(z, 1) = Html_Text(zeilen.at(i, 1).toString());
        gBericht.Zelle(z, 2) = Html_Text(zeilen.at(i, 2).toString());
        gBericht.Zelle(z, 3) = Html_Text(zeilen.at(i, 3).toString());
        // The ID in column 0 links the row to its count; a slot missing from the hash prints "0".
        gBericht.Zelle(z, 4) = QString::number(anzahl.value(zeilen.at(i, 0).toLong(), 0));
        ++gBericht.ListeZeile;
    }
    // The closing row lets the writer emit </TABLE> before the loop runs out at ListeZeile.
    gBericht.Typ(gBericht.ListeZeile) = QStringLiteral("29");
    ++gBericht.ListeZeile;
}

void HTML_Bericht_AG_Gesamt(HtmlDatei& d) {
    d << QStringLiteral("<BODY>");
    Kopf_Anschrift_Schreiben(d);
    Kopf_Titel_Schreiben(d, QStringLiteral("<h1>BERICHT ARBEITSGRUPPEN</h1>"));
    Spaltenbreiten_Berechnen();
    d << QStringLiteral("<div id='box_table'>") << QStringLiteral("<div class='anmerkung_vorher'>")
      << QStringLiteral("Gesamt Arbeitsgruppen-Teilnehmer") << QStringLiteral("</div>")
      << QStringLiteral("<div class='tabelle'>");
    static const char* const kKopf[] = {"ARBEITSGRUPPE", "TAG", "ZEIT", "TEILNEHMER"};
    bool schattiert = false;
    // The loop includes ListeZeile itself, the row after "29"; it is skipped when TypZahl gives no
    // number for it.
    const int ende = gBericht.ListeZeile;
    for (int r = 1; r <= ende; ++r) {
        const std::optional<int> typ = gBericht.TypZahl(r);
        if (!typ) continue;
        if (*typ == 1) {
            d << Zeile_Oeffnen(schattiert ? Zeilenklassen::ME_LZ_AG_Daten2 : Zeilenklassen::ME_LZ_AG_Daten1);
            // Shading alternates with each data row, and the first data row is unshaded.
            schattiert = !schattiert;
            for (int c = 1; c <= gBericht.ListeSpalten; ++c) d << Datenzelle(r, c);
            d << QStringLiteral("</TR>");
        } else if (*typ == 21) {
            d << QStringLiteral("<TABLE class=\"Tpt\">") << Zeile_Oeffnen(Zeilenklassen::KopfZeile_ME_LZ_AG);
            for (int k = 1; k <= 4; ++k) {
                d << Zelle(k, QString::fromLatin1(kKopf[k - 1]));
            }
            d << QStringLiteral("</TR>");
        } else if (*typ == 29) {
            d << QStringLiteral("</TABLE>");
        }
    }
    d << QStringLiteral("</div>") << QStringLiteral("</div>") << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
}

}  // namespace BerichtAGGesamt
