/*
 * Fills gBericht with the pupil sheet from a Schuelerblatt and writes it as HTML.
 * Schuelerblatt_Daten lays out the rows with zeile, which writes at ListeZeile and then moves it
 * on. Each row's type tells the writer what to do: "1" a data row, "21" open a table, "29" close
 * one. ListeZeile ends on the row closing the third table and the five weekday rows are stored
 * after it, so HTML_Datenblatt_Kontakte prints rows 1..ListeZeile in its first loop and reads the
 * weekday rows separately.
 */
#include "reports/schueler/Schuelerblatt.h"

#include "platform/database.h"
#include "platform/valuetext.h"
#include "reports/Zeilenklassen.h"
#include "reports/mdlDatenAnzeigen.h"
#include "settings/mdlEinstellungen.h"
#include "shell/globals.h"

#include <cstdint>

namespace Schuelerblatt {

using namespace mdlAnzeigeWEB_Browser;

namespace {

// Writes one row at ListeZeile, cells from column 1, and leaves ListeZeile on the next free row;
// Kontakt marks a row for the writer's four fixed-width cells.
void zeile(const QString& typ, const QStringList& zellen = {}, bool kontakt = false) {
    const int z = gBericht.ListeZeile;
    gBericht.Typ(z) = typ;
    if (kontakt) gBericht.Art(z) = QStringLiteral("Kontakt");
    for (int c = 0; c < zellen.size(); ++c) gBericht.Zelle(z, c + 1) = zellen[c];
    ++gBericht.ListeZeile;
}

// A fee as the pupil lists show amounts ("1.234,50"): the amount its box shows, its written decimal rounded
// once to the cent, half away from zero, exactly. A text that is no amount (no number, or beyond what a
// Currency column holds exactly) as typed.
QString betrag(const QString& text) {
    const std::optional<std::int64_t> cent = plat::parseGermanDecimal(text, 2, plat::Rounding::HalfAwayFromZero);
    // kCurrencyExact is on the scale formatCurrency takes, a hundred units per cent (hence *cent *
    // 100 below), so a hundredth of it is the limit in cents, and the strict bounds keep the
    // product within it. Example: "12,345" gives 1235 cents, rounded half away from zero, shown as
    // "12,35".
    constexpr std::int64_t kGrenze = plat::kCurrencyExact / 100;  // in cents
    if (!cent || *cent <= -kGrenze || *cent >= kGrenze) return text;
    return plat::formatCurrency(*cent * 100);
}

}  // namespace

void Schuelerblatt_Daten(const Schuelerblatt& b) {
    mdlEinstellungen::SchuelerZusatz zusatz;
    {
        // The braces close the connection as soon as the settings are read; everything after
        // builds from the Schuelerblatt alone.
        mdlDatenAnzeigen::Verbindung verbindung;
        zusatz = mdlEinstellungen::SchuelerZusatz_Lesen();
    }
    gListenNr = 51;
    const QString haken = Bild_Tag(QStringLiteral("OK.png"));
    gBlattTitel = Html_Text(b.Vorname + QLatin1Char(' ') + b.Nachname);
    mdlDatenAnzeigen::Spaltenkopf_Festlegen();
    // At most 37 rows are used: seven personal rows, two separators, eleven contact rows, two
    // separators, up to nine for emergency number, remark and fees, the closing row and five
    // weekday rows.
    gBericht.Dimensionieren(99, 10);
    gBericht.ListeZeile = 1;
    const QString eins = QStringLiteral("1");

    zeile(eins, {QStringLiteral("Geburtsdatum"), Html_Text(b.Geburtsdatum)});
    zeile(eins, {QStringLiteral("Klasse"), Html_Text(b.Klasse)});
    zeile(eins, {QStringLiteral("Schüler Neu"), b.Neu ? haken : QString()});
    zeile(eins, {QStringLiteral("Nicht OG Schüler"), b.NichtOG ? haken : QString()});
    if (zusatz.schwimmer) zeile(eins, {QStringLiteral("Schwimmer"), b.Schwimmer ? haken : QString()});
    if (zusatz.baustein) zeile(eins, {QStringLiteral("Baustein"), Html_Text(b.Baustein)});
    if (zusatz.kennung) zeile(eins, {QStringLiteral("Kennung"), Html_Text(b.Kennung)});
    // Type 29 closes the table the writer has open and type 21 opens the next; these rows carry no
    // cells.
    zeile(QStringLiteral("29"));
    zeile(QStringLiteral("21"));

    zeile(eins,
          {QStringLiteral(" "), QStringLiteral("KONTAKT 1"), QStringLiteral("KONTAKT 2"), QStringLiteral("KONTAKT 3")},
          true);
    for (size_t i = 0; i < 10; ++i)
        zeile(eins,
              {Html_Text(b.KontaktBezeichnung[i]), Html_Text(b.Kontakt[0][i]), Html_Text(b.Kontakt[1][i]),
               Html_Text(b.Kontakt[2][i])},
              true);
    zeile(QStringLiteral("29"));
    zeile(QStringLiteral("21"));

    zeile(eins, {QStringLiteral("Notfall Rufnummer"), Html_Text(b.NotfallRN)});
    zeile(eins, {QStringLiteral("Anmerkung"), RTF_zu_HTML(b.AnmerkungRtf)});
    for (size_t i = 0; i < 7; ++i)
        if (!b.BeitragBezeichnung[i].isEmpty())
            zeile(eins, {Html_Text(b.BeitragBezeichnung[i]), Html_Text(betrag(b.Beitrag[i]))});
    // Set without advancing, so ListeZeile stays on this closing row and the writer's first loop
    // ends with it.
    gBericht.Typ(gBericht.ListeZeile) = QStringLiteral("29");

    static const char* const tage[] = {"MO", "DI", "MI", "DO", "FR"};
    for (int t = 0; t < 5; ++t) {
        // The weekday rows lie just past ListeZeile, beyond the first writer loop; t = 0 is MO in
        // column 1, followed by the seven slot texts in columns 2..8.
        const int z = gBericht.ListeZeile + 1 + t;
        gBericht.Typ(z) = eins;
        gBericht.Zelle(z, 1) = QString::fromLatin1(tage[t]);
        for (size_t g = 0; g < 7; ++g)
            gBericht.Zelle(z, 2 + static_cast<int>(g)) = Html_Text(b.Buchung[static_cast<size_t>(t)][g]);
    }
}

void HTML_Datenblatt_Kontakte(HtmlDatei& d) {
    d << QStringLiteral("<BODY>");
    Kopf_Titel_Schreiben(d, QStringLiteral("<h1>") + gBlattTitel + QStringLiteral("</h1>"));
    Spaltenbreiten_Berechnen();
    d << QStringLiteral("<div id='box_table'>") << QStringLiteral("<TABLE class=\"Tpt\">");
    const int letzte = gBericht.ListeZeile;
    for (int r = 1; r <= letzte; ++r) {
        const std::optional<int> typ = gBericht.TypZahl(r);
        if (typ == 1) {
            d << Zeile_Oeffnen(Zeilenklassen::Liste_Stammdaten);
            if (gBericht.ArtLesen(r) == QLatin1String("Kontakt")) {
                // Four cells of 150 points, all left-aligned.
                for (int j = 1; j <= 4; ++j)
                    d << QStringLiteral("<TD WIDTH=150pt ALIGN=\"left\">") + gBericht.ZelleLesen(r, j) +
                             QStringLiteral("</TD>");
            } else {
                for (int j = 1; j <= gBericht.ListeSpalten; ++j) d << Datenzelle(r, j);
            }
            d << QStringLiteral("</TR>");
        } else if (typ == 21) {
            d << QStringLiteral("<TABLE class=\"Tpt\">");
        } else if (typ == 29) {
            d << QStringLiteral("</TABLE>") << QStringLiteral("<br />");
        }
    }
    d << QStringLiteral("</div>");

    // The weekday table: eight left-aligned columns of relative widths 3 and 7 x 15, scaled to the page as
    // every column is; the report's own two-column set-up stays as it is.
    const int summe = 3 + 7 * 15;
    // Example: a gTabellenBreite of 1080 gives faktor 1080 / 108 = 10, so the day column is 30 pt
    // and each slot column 150 pt.
    const long long faktor = plat::roundToLong(static_cast<double>(gTabellenBreite) / summe);
    d << QStringLiteral("<div id='box_table'>") << QStringLiteral("<TABLE class=\"Tpt\">") << QStringLiteral("<THEAD>")
      << Zeile_Oeffnen(Zeilenklassen::STD_KopfZeile);
    for (const char* t : {"TAG", "ME", "LZ", "AG", "AG", "AG", "AG", "AG"})
        d << QStringLiteral("<TD align='center'>") + QString::fromLatin1(t) + QStringLiteral("</TD>");
    d << QStringLiteral("</TR>") << QStringLiteral("</THEAD>");
    for (int r = letzte + 1; r <= letzte + 5; ++r) {
        if (gBericht.TypZahl(r) != 1) continue;
        d << Zeile_Oeffnen(Zeilenklassen::ME_LZ_AG_Daten1);
        for (int j = 1; j <= 8; ++j)
            d << QStringLiteral("<TD WIDTH=%1pt ALIGN=\"left\">").arg((j == 1 ? 3 : 15) * faktor) +
                     gBericht.ZelleLesen(r, j) + QStringLiteral("</TD>");
        d << QStringLiteral("</TR>");
    }
    d << QStringLiteral("</TABLE>") << QStringLiteral("</div>") << QStringLiteral("</BODY>")
      << QStringLiteral("</HTML>");
}

}  // namespace Schuelerblatt
