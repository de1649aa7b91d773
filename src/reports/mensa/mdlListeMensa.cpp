/*
 * Builds the canteen and study-time report table in gBericht and writes it as HTML. The builders
 * fill one block per unit through block(), which runs one note query and one pupil query per
 * weekday and leaves ListeZeile one past the block. The writer then walks rows 1 to ListeZeile by
 * their type codes (21 heading, 1 pupils, 22 sums, 29 end) and turns them into heading, table
 * rows, sums and table end. It also reads the dialog's values from gDialogwerte and the class from
 * gAuswahlKlasse. So a builder must run before the writer.
 */
#include "reports/mensa/mdlListeMensa.h"

#include "platform/database.h"
#include "platform/msgbox.h"
#include "reports/Zeilenklassen.h"
#include "reports/listentexte/mdlListentexte.h"
#include "reports/mdlDatenAnzeigen.h"
#include "shell/Klassenregel.h"
#include "shell/globals.h"
#include "units/mdlEinheiten.h"

#include <QHash>
#include <QPair>
#include <algorithm>
#include <array>

namespace ListeMensa {

using namespace mdlAnzeigeWEB_Browser;

namespace {

// Index d-1 gives weekday d. The code serves both as the column key for Schuelerspalte and as the
// day part of the note key, which is why stored note days are put in capitals.
const QStringList& tage() {
    static const QStringList t = {QStringLiteral("MO"), QStringLiteral("DI"), QStringLiteral("MI"),
                                  QStringLiteral("DO"), QStringLiteral("FR")};
    return t;
}

// The group of the report code: 1 canteen (GR1), 2 study time (GR2).
int gruppe() { return gListenNr == 5 ? 2 : 1; }

enum class Filter { KlassenNR, Klasse, Keiner };

// One unit block from row s; leaves ListeZeile one past its end row.
void block(int s, const QString& ueberschrift, const QString& slot, Filter filter, const QString& klasse) {
    // gListenNr 5 gives group 2 and the code "GR2"; any other report code gives "GR1".
    const int gr = gruppe();
    const QString gruppenCode = QStringLiteral("GR%1").arg(gr);
    gBericht.Typ(s) = QStringLiteral("21");
    gBericht.Zelle(s, 1) = Html_Text(ueberschrift);

    // The first note (lowest ID) of each pupil and weekday for this unit, in one query.
    QHash<QPair<qint64, QString>, QString> notizen;
    // ORDER BY ID together with insert-only-when-absent keeps each pupil's first note per day. For
    // example, notes with IDs 7 and 9 for pupil 12 on "mo" leave key (12, "MO") holding the note
    // of ID 7.
    const plat::Recordset rn = gConn.query(
        QStringLiteral("SELECT SCH_ID, Tag, Notiz FROM SCH_Notiz WHERE GR = ? AND Zeit_K_Name = ? ORDER BY ID"),
        {gruppenCode, slot});
    for (int r = 0; r < rn.count(); ++r) {
        const QPair<qint64, QString> k(rn.at(r, 0).toLong(), rn.at(r, 1).toString().toUpper());
        if (!notizen.contains(k)) notizen.insert(k, rn.at(r, 2).toString());
    }

    // werte starts with the slot for the first placeholder (weekday column = ?). A class filter
    // then appends its value for the second, so the push order must follow the placeholder order.
    QString bedingung;
    plat::Params werte{slot};
    QString ordnung = QStringLiteral("Schulstufe, SCH_Vorname, ID");
    switch (filter) {
    case Filter::KlassenNR:
        bedingung = QStringLiteral(" AND KL_Nr = ?");
        werte.push_back(klasse);
        break;
    case Filter::Klasse:
        // Both sides go through Klassenregel's key, so the spellings of one class that
        // Klassenregel treats as equal match the chosen class.
        bedingung = QStringLiteral(" AND %1 = ?").arg(Klassenregel::SqlSchluessel(QStringLiteral("Klasse")));
        werte.push_back(Klassenregel::Schluessel(klasse));
        break;
    case Filter::Keiner:
        // By class as Klassenregel judges one ("1a " and " 1A" together with 1a), in the order of the keys.
        ordnung = QStringLiteral("%1 COLLATE NOCASE, SCH_Vorname, ID")
                      .arg(Klassenregel::SqlSchluessel(QStringLiteral("Klasse")));
        break;
    }

    // Without a Friday booking only four days are queried. The fifth count stays 0 and is never
    // written.
    const int anzahlTage = gBericht.FreitagVorhanden ? 5 : 4;
    std::array<int, 5> anzahl{};
    // b starts at s+1, so a unit with no pupils still gets its sum row directly below the heading.
    int b = s + 1;
    for (int d = 1; d <= anzahlTage; ++d) {
        const QString tag = tage()[d - 1];
        const auto spalte = mdlEinheiten::Schuelerspalte(gr, tag);  // from the fixed lists only
        const plat::Recordset rs = gConn.query(
            QStringLiteral("SELECT ID, SCH_Vorname, SCH_Name FROM Stammdaten WHERE %1 = ?%2 AND Aktiv <> 0 ORDER BY %3")
                .arg(*spalte, bedingung, ordnung),
            werte);
        anzahl[static_cast<size_t>(d - 1)] = rs.count();
        // Weekday d uses cells 2d-1 (name) and 2d (note): Monday 1 and 2, Wednesday 5 and 6. Every
        // day restarts at row s+1, so the days stand side by side.
        const int c = 2 * d - 1;
        gBericht.ListeZeile = s + 1;
        for (int r = 0; r < rs.count(); ++r) {
            gBericht.Typ(gBericht.ListeZeile) = QStringLiteral("1");
            mdlDatenAnzeigen::Name_Formatieren(rs.at(r, 1), rs.at(r, 2), c, 1);
            const auto n = notizen.constFind(qMakePair(rs.at(r, 0).toLong(), tag));
            if (n != notizen.cend()) gBericht.Zelle(gBericht.ListeZeile, c + 1) = Html_Text(*n);
            ++gBericht.ListeZeile;
        }
        // b follows the longest day. With s=1, Monday 3 pupils and Tuesday 5, Tuesday ends with
        // ListeZeile 7. The sum row is then 7, the end row 8, and the next block starts at 9.
        b = std::max(b, gBericht.ListeZeile);
    }

    gBericht.Typ(b) = QStringLiteral("22");
    for (int d = 1; d <= anzahlTage; ++d) gBericht.Zelle(b, d) = QString::number(anzahl[static_cast<size_t>(d - 1)]);
    gBericht.Typ(b + 1) = QStringLiteral("29");
    gBericht.ListeZeile = b + 2;
}

// The class attribute is written only when a class is given. Width and alignment come from column
// j, and the writer calls Spaltenbreiten_Berechnen before writing any cell.
QString zelle(const QString& klasse, int j, const QString& inhalt) {
    return QStringLiteral("<TD %1WIDTH=%2pt ALIGN=\"%3\">%4</TD>")
        .arg(klasse.isEmpty() ? QString() : QStringLiteral("class=") + klasse + QLatin1Char(' '),
             QString::number(Spaltenbreite(j)), Spaltenausrichtung(j), inhalt);
}

}  // namespace

// One block from row 1. The Friday check and the column headers come before the table is sized.
// Layout 3 filters by the class key; any other layout filters KL_Nr by gAuswahlKlasse.
void Liste_ME_LZ_Klasse_Daten(const Einheit& einheit) {
    gBericht.ListeZeile = 1;
    mdlDatenAnzeigen::Freitag_Pruefen_2();
    mdlDatenAnzeigen::Spaltenkopf_Festlegen();
    gBericht.Dimensionieren(0, 10);
    block(1, einheit.zeit + QStringLiteral(" - ") + einheit.lName, einheit.slot,
          gME_LZ_Listenart == 3 ? Filter::Klasse : Filter::KlassenNR, gAuswahlKlasse);
}

// An empty selection only shows the message. Each unit reruns the Friday check and the headers,
// and s takes over ListeZeile so that blocks follow one another.
bool Liste_ME_LZ_Einheit_Daten(const std::vector<Einheit>& einheiten) {
    if (einheiten.empty()) {
        plat::MsgBox(QStringLiteral("Sie haben keine Markierung vorgenommen!"), plat::mb::OKOnly);
        return false;
    }
    gBericht.ListeZeile = 1;
    gBericht.Dimensionieren(0, 10);
    int s = 1;
    for (const Einheit& e : einheiten) {
        mdlDatenAnzeigen::Freitag_Pruefen_2();
        mdlDatenAnzeigen::Spaltenkopf_Festlegen();
        block(s, e.lName + QStringLiteral(":  ") + e.zeit, e.slot, Filter::Keiner, {});
        s = gBericht.ListeZeile;
    }
    return true;
}

// One unit reads "Die Einheit „A“ (slot) wurde"; three read "„A“ (…), „B“ (…) und „C“ (…)" with
// the plural verb.
QString Meldung_Einheiten_Fehlen(const std::vector<Einheit>& einheiten) {
    QStringList namen;
    for (const Einheit& e : einheiten) namen << QStringLiteral("„%1“ (%2)").arg(e.lName, e.slot);
    const bool eine = namen.size() == 1;
    const QString liste =
        eine ? namen.front()
             : namen.mid(0, namen.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" und ") + namen.back();
    return (eine ? QStringLiteral("Die Einheit %1 wurde") : QStringLiteral("Die Einheiten %1 wurden")).arg(liste) +
           QStringLiteral(
               " inzwischen an einem anderen Arbeitsplatz geändert oder gelöscht. Die Einheiten werden neu "
               "eingelesen. Es wurde keine Liste erstellt.");
}

// The title depends on the layout. Layout 2 takes it from the mode flags, and a layout outside 1
// to 3 leaves it empty.
void HTML_Liste_ME_LZ(HtmlDatei& d) {
    const int art = gME_LZ_Listenart;
    const Dialogwerte& w = gDialogwerte;
    QString titel;
    // The class (letter) as its box shows it: "3ß" stays "3ß" ("3SS" would be another class).
    if (art == 1)
        titel = Html_Text(w.cmbME_LZ.toUpper()) + QStringLiteral(" - Klassen: ") +
                Html_Text(Klassenregel::Angebotsform(gAuswahlKlasse));
    else if (art == 3)
        titel = Html_Text(w.cmbME_LZ.toUpper()) + QStringLiteral(" - Klasse: ") +
                Html_Text(Klassenregel::Angebotsform(gAuswahlKlasse));
    else if (art == 2 && gModusMensa)
        titel = QStringLiteral("Mensa");
    else if (art == 2 && gModusLernzeit)
        titel = QStringLiteral("Lernzeiten");
    d << QStringLiteral("<BODY>");
    Kopf_Anschrift_Schreiben(d);
    Kopf_Titel_Schreiben(d, QStringLiteral("<h1>") + titel + QStringLiteral("</h1>"));
    Spaltenbreiten_Berechnen();
    d << QStringLiteral("<div id='box_table'>");
    // The week and the text before the table appear only for one-unit layouts. The text after the
    // table is written for every layout.
    if (art == 1 || art == 3) {
        d << QStringLiteral("<div class='woche'>")
          << QStringLiteral("Woche: ") + Html_Text(w.txtVon) + QStringLiteral(" - ") + Html_Text(w.txtBis)
          << QStringLiteral("</div>") << QStringLiteral("<div class='anmerkung_vorher'>")
          << mdlListentexte::Text_HTML(w.rtfVorher) << QStringLiteral("</div>");
    }

    static const char* const kTage[] = {"MONTAG", "DIENSTAG", "MITTWOCH", "DONNERSTAG", "FREITAG"};
    bool schattiert = false;
    // ListeZeile points at the row after the last block, which has no code, so the loop skips it.
    const int ende = gBericht.ListeZeile;
    for (int r = 1; r <= ende; ++r) {
        const auto code = gBericht.TypZahl(r);
        if (!code) continue;
        switch (*code) {
        case 21:
            d << QStringLiteral("<div class=\"UE1_ME_LZ_AG\">");
            // Layout 1 prefixes "ZEIT: ", layout 2 shows the plain heading, and layout 3 writes an
            // empty heading div, since its title already names the unit.
            if (art == 1)
                d << QStringLiteral("ZEIT: ") + gBericht.ZelleLesen(r, 1);
            else if (art == 2)
                d << gBericht.ZelleLesen(r, 1);
            d << QStringLiteral("</div>") << QStringLiteral("<TABLE class=\"Tpt\">")
              << Zeile_Oeffnen(Zeilenklassen::KopfZeile_ME_LZ_AG);
            // Each day heading spans two columns (name and note). Only the first day takes class
            // suffix 0.
            for (int t = 0; t < (gBericht.FreitagVorhanden ? 5 : 4); ++t)
                d << QStringLiteral("<TD class=Liste_ME_LZ_AG_KZ1%1 Colspan=2>%2</TD>")
                         .arg(t == 0 ? 0 : 1)
                         .arg(QLatin1String(kTage[t]));
            d << QStringLiteral("</TR>") << Zeile_Oeffnen(Zeilenklassen::KopfZeile_ME_LZ_AG);
            // Column 1 is the name header of Monday. Even columns take the note class, and the
            // remaining odd columns take the later-day name class.
            for (int j = 1; j <= gBericht.ListeSpalten; ++j) {
                const QString k = j == 1       ? QStringLiteral("Liste_ME_LZ_AG_KZ20")
                                  : j % 2 == 0 ? QStringLiteral("Liste_ME_LZ_AG_KZ22")
                                               : QStringLiteral("Liste_ME_LZ_AG_KZ21");
                d << zelle(k, j, gBericht.SpalteLesen(j).Titel);
            }
            d << QStringLiteral("</TR>");
            break;
        case 1:
            // The shading alternates over all data rows of the file and is not reset at a new
            // block.
            d << Zeile_Oeffnen(schattiert ? Zeilenklassen::ME_LZ_AG_Daten2 : Zeilenklassen::ME_LZ_AG_Daten1);
            schattiert = !schattiert;
            for (int j = 1; j <= gBericht.ListeSpalten; ++j) {
                const QString k = j == 1       ? QStringLiteral("Liste_ME_LZ_AG_1")
                                  : j % 2 == 0 ? QStringLiteral("Liste_ME_LZ_AG_2")
                                               : QString();
                d << zelle(k, j, gBericht.ZelleLesen(r, j));
            }
            d << QStringLiteral("</TR>");
            break;
        case 22:
            // One count per day, spanning that day's two columns.
            d << Zeile_Oeffnen(Zeilenklassen::SummenZeile_ME_LZ_AG);
            for (int t = 1; t <= (gBericht.FreitagVorhanden ? 5 : 4); ++t)
                d << QStringLiteral("<TD class=Liste_ME_LZ_AG_SZ1 Colspan=2>") + gBericht.ZelleLesen(r, t) +
                         QStringLiteral("</TD>");
            d << QStringLiteral("</TR>");
            break;
        case 29: d << QStringLiteral("</TABLE>"); break;
        default: break;
        }
    }

    d << QStringLiteral("<div class='anmerkung_nachher'>") << mdlListentexte::Text_HTML(w.rtfNachher)
      << QStringLiteral("</div>") << QStringLiteral("</div>") << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
}

// Both report codes share this writer. It has no data step and needs no connection when the file
// is written.
void Registrieren() {
    Bericht_Registrieren({4, 5}, {.daten = {}, .schreiber = HTML_Liste_ME_LZ, .mitVerbindung = false});
}

}  // namespace ListeMensa
