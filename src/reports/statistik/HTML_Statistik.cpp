// The writers of the canteen and study-time statistics and of the occupancy plans.
#include "reports/statistik/mdlStatistik.h"

#include "reports/Zeilenklassen.h"
#include "shell/globals.h"

#include <functional>
#include <optional>

namespace mdlStatistik {

using namespace mdlAnzeigeWEB_Browser;

namespace {

// Writes the body start, the address header and the title, and only then computes the column
// widths, before any table row is written.
void rumpfBeginnen(HtmlDatei& d, const QString& titel) {
    d << QStringLiteral("<BODY>");
    Kopf_Anschrift_Schreiben(d);
    Kopf_Titel_Schreiben(d, titel);
    Spaltenbreiten_Berechnen();
}

// Closes the two divs that statistikKopf, or the occupancy plan's own opening, leaves open, and
// then closes the body and the document.
void rumpfBeenden(HtmlDatei& d) {
    d << QStringLiteral("</div>") << QStringLiteral("</div>") << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
}

// The rows of a totals or per-class report; kopf writes the header cells of a table.
void statistikZeilen(HtmlDatei& d, bool mitUeberschrift, const std::function<void()>& kopf) {
    // Data rows alternate between the two data row classes: the first gets Daten1, the second
    // Daten2, and so on. The flag is not reset at a new table, so the shading continues across
    // tables.
    bool schattiert = false;
    const int bis = gBericht.ListeZeile;
    // Sum rows write 6 cells with Friday and 5 without, whatever ListeSpalten says.
    const int summenSpalten = gBericht.FreitagVorhanden ? 6 : 5;
    for (int r = 1; r <= bis; ++r) {
        // Rows without a type number are skipped. The types are 1 data, 21 table start with
        // header, 22 sums, 23 heading and 29 table end; any other value writes nothing.
        const std::optional<int> typ = gBericht.TypZahl(r);
        if (!typ) continue;
        switch (*typ) {
        case 1:
            d << Zeile_Oeffnen(schattiert ? Zeilenklassen::ME_LZ_AG_Daten2 : Zeilenklassen::ME_LZ_AG_Daten1);
            schattiert = !schattiert;
            for (int c = 1; c <= gBericht.ListeSpalten; ++c) d << Datenzelle(r, c);
            d << QStringLiteral("</TR>");
            break;
        case 21:
            d << QStringLiteral("<TABLE class=\"Tpt\">") << Zeile_Oeffnen(Zeilenklassen::KopfZeile_ME_LZ_AG);
            kopf();
            d << QStringLiteral("</TR>");
            break;
        case 22:
            d << Zeile_Oeffnen(Zeilenklassen::SummenZeile_ME_LZ_AG);
            for (int c = 1; c <= summenSpalten; ++c)
                d << QStringLiteral("<TD >") + gBericht.ZelleLesen(r, c) + QStringLiteral("</TD>");
            d << QStringLiteral("</TR>");
            break;
        case 23:
            // Only the per-class report passes true, so the totals report drops its headings.
            if (mitUeberschrift)
                d << QStringLiteral("<div class='UE1_vorher'>") + gBericht.ZelleLesen(r, 1) + QStringLiteral("</div>");
            break;
        case 29: d << QStringLiteral("</TABLE>"); break;
        default: break;
        }
    }
}

void statistikKopf(HtmlDatei& d, const QString& unterzeile) {
    d << QStringLiteral("<div id='box_table'>") << QStringLiteral("<div class='anmerkung_vorher'>") << unterzeile
      << QStringLiteral("</div>") << QStringLiteral("<div class='tabelle'>");
}

}  // namespace

void HTML_Bericht_ME_LZ_Gesamt(HtmlDatei& d) {
    // Every code other than 21 gets the canteen texts, so code 11 is the canteen.
    const bool mensa = gListenNr != 21;
    rumpfBeginnen(d, mensa ? QStringLiteral("<h1>BERICHT MENSA</h1>") : QStringLiteral("<h1>BERICHT LERNZEITEN</h1>"));
    statistikKopf(d,
                  mensa ? QStringLiteral("Gesamt Mensa-Teilnehmer") : QStringLiteral("Gesamt Lernzeiten-Teilnehmer"));
    statistikZeilen(d, false, [&d] {
        // The header reads ZEIT and then the weekdays; k is both the column number given to Zelle
        // and one past the array index.
        static const char* titel[] = {"ZEIT", "MO", "DI", "MI", "DO", "FR"};
        const int n = gBericht.FreitagVorhanden ? 6 : 5;
        for (int k = 1; k <= n; ++k) d << Zelle(k, QString::fromLatin1(titel[k - 1]));
    });
    rumpfBeenden(d);
}

void HTML_Bericht_ME_LZ_Klassen(HtmlDatei& d) {
    // Every code other than 22 is the canteen here.
    const bool mensa = gListenNr != 22;
    rumpfBeginnen(d, mensa ? QStringLiteral("<h1>BERICHT MENSA</h1>") : QStringLiteral("<h1>BERICHT LERNZEIT</h1>"));
    statistikKopf(d, QStringLiteral("Anzahl der Schülerinnen und Schüler"));
    statistikZeilen(d, true, [&d] {
        // These cells are written centred directly rather than through Zelle, with FR added only
        // when Friday is present.
        for (const char* t : {"KLASSE", "MO", "DI", "MI", "DO"})
            d << QStringLiteral("<TD ALIGN='center'>%1</TD>").arg(QString::fromLatin1(t));
        if (gBericht.FreitagVorhanden) d << QStringLiteral("<TD ALIGN='center'>FR</TD>");
    });
    rumpfBeenden(d);
}

void HTML_Belegungsplan_ME_LZ(HtmlDatei& d) {
    // Code 23 is the study-time plan, and any other code is the canteen plan.
    const bool mensa = gListenNr != 23;
    rumpfBeginnen(
        d, mensa ? QStringLiteral("<h1>MENSA BELEGUNGSPLAN</h1>") : QStringLiteral("<h1>LERNZEIT BELEGUNGSPLAN</h1>"));
    // Opens the same two divs as statistikKopf without its subheading, so rumpfBeenden's two
    // closing divs still match.
    d << QStringLiteral("<div id='box_table'>") << QStringLiteral("<div class='tabelle'>");
    const int bis = gBericht.ListeZeile;
    for (int r = 1; r <= bis; ++r) {
        const std::optional<int> typ = gBericht.TypZahl(r);
        if (!typ) continue;
        switch (*typ) {
        case 23:
            d << QStringLiteral("<div class='UE1_vorher'><b>") + gBericht.ZelleLesen(r, 1) +
                     QStringLiteral("</b></div>");
            break;
        case 21: {
            d << QStringLiteral("<TABLE class=\"Belegungen\">") << Zeile_Oeffnen(Zeilenklassen::KopfZeile_ME_LZ_AG);
            const QString titel[] = {mensa ? QStringLiteral("MENSA") : QStringLiteral("LERNZEIT"),
                                     QStringLiteral("ZEIT"),
                                     QStringLiteral("A"),
                                     QStringLiteral("B"),
                                     QStringLiteral("C"),
                                     QStringLiteral("D"),
                                     QStringLiteral("GES")};
            // Always seven header cells, independent of ListeSpalten.
            for (int k = 1; k <= 7; ++k) d << Zelle(k, titel[k - 1]);
            d << QStringLiteral("</TR>");
            break;
        }
        case 1: {
            d << Zeile_Oeffnen(Zeilenklassen::ME_LZ_AG_Daten1);
            const size_t zr = static_cast<size_t>(r);
            for (int c = 1; c <= gBericht.ListeSpalten; ++c) {
                const size_t zc = static_cast<size_t>(c);
                // BelegungUeberMax may be smaller than the table, so a cell beyond it counts as
                // not over. Only the value 2 marks a cell.
                const bool ueber = zr < gBericht.BelegungUeberMax.size() && zc < gBericht.BelegungUeberMax[zr].size() &&
                                   gBericht.BelegungUeberMax[zr][zc] == 2;
                // The first three characters of the data cell are dropped and replaced by the tag
                // with the class. For example, "<TD>7</TD>" becomes "<TD
                // class="BelegungToMax">7</TD>", and any attributes after "<TD" stay in place.
                d << (ueber ? QStringLiteral("<TD class=\"BelegungToMax\"") + Datenzelle(r, c).mid(3)
                            : Datenzelle(r, c));
            }
            d << QStringLiteral("</TR>");
            break;
        }
        case 29: d << QStringLiteral("</TABLE>"); break;
        default: break;
        }
    }
    rumpfBeenden(d);
}

}  // namespace mdlStatistik
