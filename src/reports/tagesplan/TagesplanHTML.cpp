/*
 * Writes the HTML bodies of the two day-plan reports from the rows already in gBericht, and
 * registers them with the time-overlap writer under report codes 7, 8 and 9. Each writer emits the
 * title, computes column widths, opens the first table with its header rows, then passes the rows
 * to Zeilen_Schreiben. Whenever a row of type 21 or 23 opens a new table, a callback writes that
 * block's header rows again, and for code 9 the class text first.
 */
#include "reports/tagesplan/TagesplanHTML.h"

#include "reports/DialogZustand.h"
#include "reports/Zeilenklassen.h"
#include "reports/mdlDatenAnzeigen.h"
#include "reports/tagesplan/ZeitUeberschneidungen.h"
#include "reports/tagesplan/mdlWochenplanTexte.h"
#include "shell/Klassenregel.h"
#include "shell/globals.h"

#include <functional>

namespace ListeTagesplan {

using namespace mdlAnzeigeWEB_Browser;

namespace {

// Type 21 rows, and the first code-9 table when level "Alle" is chosen, get "Wochenplan"; the
// other cases get "Wochenplan_ohneSU".
QString tabelle(bool seitenumbruch) {
    return seitenumbruch ? QStringLiteral("<TABLE class=\"Wochenplan\">")
                         : QStringLiteral("<TABLE class=\"Wochenplan_ohneSU\">");
}

// A class's stored header text as the page shows it (RTF_zu_HTML: its text escaped, bold, italic,
// underline and tabs kept, each paragraph ended by "<br />"), on one line of the file.
QString Kopftext_HTML(const QString& rtf) {
    return RTF_zu_HTML(rtf).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
}

// The header text of the class of row r's pupil (the cell holds the class name as HTML); empty when the
// class has none.
QString Klassentext(const QHash<QString, QString>& texte, int r) {
    const QString klasse = Html_Entschluesseln(gBericht.ZelleLesen(r, 2));
    const auto it = texte.constFind(Klassenregel::Schluessel(klasse));
    return it == texte.cend() || klasse.isEmpty() ? QString() : Kopftext_HTML(*it);
}

// The connection object lives only while Texte_Einlesen runs, so the texts are read inside one
// connection per report.
QHash<QString, QString> Texte_Lesen() {
    mdlDatenAnzeigen::Verbindung v;
    return mdlWochenplanTexte::Texte_Einlesen();
}

// The rows of gBericht: pupil rows shaded in turn across blocks, "21"/"23" open a new table through
// blockBeginn (given the row of the block's first pupil), "29" closes a table except in the last two rows.
void Zeilen_Schreiben(HtmlDatei& d, const std::function<void(int)>& blockBeginn) {
    // Only type-1 rows toggle the shading, and it is never reset at a block start, so the
    // alternation runs on across tables.
    bool schattiert = false;
    const int letzte = gBericht.ListeZeile;
    // Rows are 1-based up to ListeZeile inclusive; a row without a type number writes nothing.
    for (int r = 1; r <= letzte; ++r) {
        const std::optional<int> typ = gBericht.TypZahl(r);
        if (!typ) continue;
        switch (*typ) {
        case 1:
            d << Zeile_Oeffnen(schattiert ? Zeilenklassen::Wochenplan_Daten2 : Zeilenklassen::Wochenplan_Daten1);
            schattiert = !schattiert;
            for (int c = 1; c <= gBericht.ListeSpalten; ++c) d << Datenzelle(r, c);
            d << QStringLiteral("</TR>");
            break;
        case 91:
            d << Zeile_Oeffnen(Zeilenklassen::Seitenumbruch_vorher);
            for (int c = 1; c <= gBericht.ListeSpalten; ++c) d << Datenzelle(r, c);
            break;
        case 21:
        case 23:
            d << tabelle(*typ == 21);
            // The callback gets the row after the marker, which is taken as the block's first
            // pupil row.
            blockBeginn(r + 1);
            break;
        case 29:
            // With letzte = 10, a 29 at row 8 closes its table, but one at row 9 or 10 does not;
            // the caller writes the final "</TABLE>".
            if (r < letzte - 1) d << QStringLiteral("</TABLE>");
            break;
        default: break;
        }
    }
}

}  // namespace

void HTML_Tagesplan_Wochenplan(HtmlDatei& d) {
    const auto& w = gDialogZustand.frmWochenplan;
    const QHash<QString, QString> texte = Texte_Lesen();
    // The texts as printed go with the report, for its workbook (keyed by the block's "21"/"23" row, 0 the
    // first block).
    auto& gedruckt = gDialogZustand.Blocktexte;
    // Starts the record afresh with 9, the code this writer is registered under, and no texts,
    // before anything is printed.
    gedruckt = {9, {}};
    auto klassentext = [&](int r) {
        const QString text = Klassentext(texte, r);
        // Stored under r - 1: klassentext(1) gives key 0, and a marker at row 5 calls
        // klassentext(6), which reads row 6's class and stores it under 5.
        gedruckt.texte.insert(r - 1, text);
        d << QStringLiteral("<DIV class=\"WP_Zusatztext\">") << text << QStringLiteral("</DIV>");
    };
    // Each day heading spans gAnzahlUE unit columns.
    const QString n = QString::number(gAnzahlUE);
    auto kopfzeilen = [&] {
        d << Zeile_Oeffnen(Zeilenklassen::KopfZeile_Wochenplan) << QStringLiteral("<TD ALIGN='center' COLSPAN=2> </TD>")
          << QStringLiteral("<TD ALIGN='center' COLSPAN=%1>%2</TD>").arg(n, gTagName[0]);
        // A second day heading appears only when "2 Tage / Blatt" is checked.
        if (w.chk2Tage) d << QStringLiteral("<TD ALIGN='center' COLSPAN=%1>%2</TD>").arg(n, gTagName[1]);
        d << QStringLiteral("</TR>");
        d << Zeile_Oeffnen(Zeilenklassen::KopfZeile_Wochenplan) << QStringLiteral("<TD ALIGN='center'>NAME</TD>")
          << QStringLiteral("<TD ALIGN='center'>KL</TD>");
        // Columns 1 and 2 carry the fixed titles NAME and KL; from column 3 on, the report's own
        // column titles follow.
        for (int c = 3; c <= gBericht.ListeSpalten; ++c)
            d << QStringLiteral("<TD ALIGN='center'>") + gBericht.SpalteLesen(c).Titel + QStringLiteral("</TD>");
        d << QStringLiteral("</TR>");
    };

    d << QStringLiteral("<BODY>");
    Kopf_Titel_Schreiben(d, QStringLiteral("<h1>TAGESPLAN</h1>"));
    Spaltenbreiten_Berechnen();
    d << QStringLiteral("<div id='box_table'>") << QStringLiteral("<div class='tabelle'>");
    d << tabelle(w.cmbSchulstufe == QLatin1String("Alle"));
    // The first block's text comes from the class of the pupil in row 1.
    klassentext(1);
    kopfzeilen();
    Zeilen_Schreiben(d, [&](int r) {
        klassentext(r);
        kopfzeilen();
    });
    d << QStringLiteral("</TABLE>") << QStringLiteral("</div>") << QStringLiteral("</div>") << QStringLiteral("</BODY>")
      << QStringLiteral("</HTML>");
}

void HTML_Tagesplan(HtmlDatei& d) {
    const auto& w = gDialogZustand.frmWochenplan;
    auto kopfzeile = [&] {
        d << Zeile_Oeffnen(Zeilenklassen::KopfZeile_Wochenplan) << Zelle(1, QStringLiteral("NAME"))
          << Zelle(2, QStringLiteral("KL"));
        const auto& zeiten = mdlDatenAnzeigen::gAlleZeiten;
        // Slot times are read from index 1 to gAnzahlAlleZeiten; an index past the end of
        // gAlleZeiten gives an empty header cell.
        for (int i = 1; i <= mdlDatenAnzeigen::gAnzahlAlleZeiten; ++i)
            d << Zelle(2 + i,
                       Html_Text(static_cast<size_t>(i) < zeiten.size() ? zeiten[static_cast<size_t>(i)] : QString()));
        d << QStringLiteral("</TR>");
    };
    d << QStringLiteral("<BODY>");
    Kopf_Anschrift_Schreiben(d);
    Kopf_Titel_Schreiben(d, QStringLiteral("<h1>TAGESPLAN</h1>"));
    Spaltenbreiten_Berechnen();
    d << QStringLiteral("<div id='box_table'>") << QStringLiteral("<div class='anmerkung_vorher'>")
      << QStringLiteral("Klassen ") + Html_Text(w.cmbKlasse) + QStringLiteral(" / ") + Tag_Langname(w.cmbTag)
      << QStringLiteral("</div>") << QStringLiteral("<div class='tabelle'>") << tabelle(true);
    kopfzeile();
    // Code 8 repeats only the header row at each block, with no class text.
    Zeilen_Schreiben(d, [&](int) { kopfzeile(); });
    d << QStringLiteral("</TABLE>") << QStringLiteral("</div>") << QStringLiteral("</div>") << QStringLiteral("</BODY>")
      << QStringLiteral("</HTML>");
}

// None of the three writers gets a data step or a connection from the registration.
void Registrieren() {
    Bericht_Registrieren(
        {7},
        {.daten = {}, .schreiber = ZeitUeberschneidungen::HTML_Liste_Zeitueberschneidungen, .mitVerbindung = false});
    Bericht_Registrieren({8}, {.daten = {}, .schreiber = HTML_Tagesplan, .mitVerbindung = false});
    Bericht_Registrieren({9}, {.daten = {}, .schreiber = HTML_Tagesplan_Wochenplan, .mitVerbindung = false});
}

}  // namespace ListeTagesplan
