/*
 * Builds and writes the attendance list of one work group. Liste_AG_Daten reads the group's GR3
 * row, the pupils who book its slot and their notes, and fills gBericht with coded rows.
 * HTML_Liste_AG writes the group box and the two texts from the dialog state, then walks those
 * rows. Registrieren gives code 6 only a writer; the window calls Liste_AG_Daten itself inside its
 * save transaction before the viewer is shown.
 */
#include "reports/ag/ListeAG.h"

#include "platform/database.h"
#include "platform/valuetext.h"
#include "reports/DialogZustand.h"
#include "reports/Zeilenklassen.h"
#include "reports/ag/BerichtAGGesamt.h"
#include "reports/ag/mdlAG_Anzeigen.h"
#include "reports/listentexte/mdlListentexte.h"
#include "reports/mdlDatenAnzeigen.h"
#include "shell/Klassenregel.h"
#include "shell/globals.h"
#include "shell/wochentage.h"
#include "units/mdlEinheiten.h"

#include <QHash>

namespace ListeAG {

using namespace mdlAnzeigeWEB_Browser;

namespace {

// Every order ends on a name column, so pupils of one class or level come out sorted by name.
QString sortierung(const QString& text) {
    if (text == QLatin1String("Vorname")) return QStringLiteral(" ORDER BY SCH_Vorname, SCH_Name");
    if (text == QLatin1String("Klasse")) return QStringLiteral(" ORDER BY Kl_Nr, Schulstufe, SCH_Name");
    if (text == QLatin1String("Schulstufe")) return QStringLiteral(" ORDER BY Schulstufe, Kl_Nr, SCH_Name");
    return QStringLiteral(" ORDER BY SCH_Name, SCH_Vorname");
}

// Per date 0..5 a column of the pupil query, true where the date's box is filled and the pupil's class is one
// marked for it (its keys appended to `werte`): classes are alike as Klassenregel judges them, so "1a" marked
// takes "1A" and "1a " too.
QString markenSpalten(const DialogZustand::AG_Anzeigen& z, plat::Params& werte) {
    QStringList spalten;
    // There are always six columns, one per date box, so query columns 4..9 line up with dates
    // 0..5 even when nothing is marked.
    for (size_t d = 0; d < 6; ++d) {
        QStringList platz;
        if (!z.txtDatum[d].isEmpty())
            for (const QString& k : z.NichtTeilnahme[d])
                if (const QString schluessel = Klassenregel::Schluessel(k); !schluessel.isEmpty()) {
                    platz << QStringLiteral("?");
                    werte.push_back(schluessel);
                }
        // With two classes marked for a date, the column reads IFNULL(<class key> IN (?, ?), 0)
        // and two keys are bound in the order of their placeholders.
        spalten << (platz.isEmpty() ? QStringLiteral("0")
                                    : QStringLiteral("IFNULL(%1 IN (%2), 0)")
                                          .arg(Klassenregel::SqlSchluessel(QStringLiteral("Klasse")),
                                               platz.join(QStringLiteral(", "))));
    }
    return spalten.join(QStringLiteral(", "));
}

// The notes on a group's bookings (its slot text on its weekday), whichever work-group slot they were entered for:
// the first per pupil.
QHash<qint64, QString> notizenLesen(const QString& slot, const QString& tag) {
    // Slot and day are bound first, then the work-group tables, matching the placeholder order;
    // the query has exactly five GR placeholders.
    plat::Params werte{slot, tag};
    for (const QString& gr : mdlEinheiten::Arbeitsgruppentabellen()) werte.push_back(gr);
    const plat::Recordset rs = gConn.query(QStringLiteral("SELECT SCH_ID, Notiz FROM SCH_Notiz WHERE Zeit_K_Name = ? "
                                                          "AND Tag = ? AND GR IN (?, ?, ?, ?, ?) ORDER BY ID"),
                                           werte);
    QHash<qint64, QString> notizen;
    for (int r = 0; r < rs.count(); ++r) {
        const qint64 id = rs.at(r, 0).toLong();
        // Rows arrive in ID order, so the first note per pupil is kept and any later one is
        // dropped.
        if (!notizen.contains(id)) notizen.insert(id, rs.at(r, 1).toString());
    }
    return notizen;
}

QString kopfzelle(int breitePt, const QString& ausr, const QString& rest) {
    // The rest argument begins inside the opening tag, so it can add attributes such as COLSPAN
    // before its closing ">".
    return QStringLiteral("<TD WIDTH=%1pt ALIGN=\"%2\"").arg(breitePt).arg(ausr) + rest;
}

}  // namespace

void Liste_AG_Daten() {
    const DialogZustand::AG_Anzeigen& z = gDialogZustand.frmAG_Anzeigen;
    // This check runs before any query, so a refusal leaves gBericht untouched.
    if (z.AG_ID == 0) throw plat::DbError(QStringLiteral("Es ist keine Arbeitsgruppe ausgewählt."));
    const std::optional<mdlAG_Anzeigen::AG_Felder> gruppe = mdlAG_Anzeigen::AG_Lesen(z.AG_ID);
    if (!gruppe)
        throw plat::DbError(
            QStringLiteral("Die Arbeitsgruppe \"%1\" (%2 %3) ist nicht vorhanden.").arg(z.cmbAG, z.txtTag, z.txtZeit));
    const QString& slot = gruppe->zeitKName;
    // The upper-cased day is used for the code check and the column names; notizenLesen receives
    // the day exactly as stored in the row.
    const QString tag = gruppe->tag.toUpper();
    if (!wochentage::IstCode(tag))
        throw plat::DbError(
            QStringLiteral("Die Arbeitsgruppe \"%1\" hat keinen Wochentag MO bis FR.").arg(gruppe->lName));

    plat::Params werte;
    // The marker keys go into werte before the slot values because the marker columns come first
    // in the SQL text, in the SELECT list ahead of the WHERE clause.
    const QString markiert = markenSpalten(z, werte);
    QStringList bedingungen;
    for (int g = 3; g <= 7; ++g) {
        bedingungen << *mdlEinheiten::Schuelerspalte(g, tag) + QStringLiteral(" = ?");
        werte.push_back(slot);
    }
    const plat::Recordset schueler =
        gConn.query(QStringLiteral("SELECT ID, SCH_Vorname, SCH_Name, Klasse, %1 FROM Stammdaten WHERE aktiv = 1 AND (")
                            .arg(markiert) +
                        bedingungen.join(QStringLiteral(" OR ")) + QLatin1Char(')') + sortierung(z.cmbSortierung),
                    werte);

    const QHash<qint64, QString> notizen = notizenLesen(slot, gruppe->tag);

    // With 20 pupils, row 1 holds "21", rows 2..21 hold the pupils, row 22 holds "29" and
    // ListeZeile ends at 23, which is 20 + 3.
    gBericht.Dimensionieren(schueler.count() + 3, 10);
    gBericht.AG_Anzahl = 0;
    gBericht.ListeZeile = 1;
    gBericht.Typ(1) = QStringLiteral("21");
    gBericht.ListeZeile = 2;
    for (int i = 0; i < schueler.count(); ++i) {
        const int r = gBericht.ListeZeile;
        gBericht.Typ(r) = QStringLiteral("1");
        mdlDatenAnzeigen::Name_Formatieren(schueler.at(i, 1), schueler.at(i, 2), 1, 2);
        const auto notiz = notizen.constFind(schueler.at(i, 0).toLong());
        // The note is appended to cell 1, which already holds the formatted name, after a line
        // break.
        if (notiz != notizen.cend())
            gBericht.Zelle(r, 1) += QStringLiteral("<br /><i>") + Html_Text(*notiz) + QStringLiteral("</i>");
        gBericht.Zelle(r, 2) = Html_Text(schueler.at(i, 3).toString());
        for (int d = 0; d < 6; ++d)
            if (schueler.at(i, 4 + d).toBool()) gBericht.Zelle(r, d + 3) = QStringLiteral("------");
        gBericht.ListeZeile = r + 1;
    }
    // AG_Anzahl is set only after the loop, so a throw part-way through leaves it at 0.
    gBericht.AG_Anzahl = schueler.count();
    gBericht.Typ(gBericht.ListeZeile) = QStringLiteral("29");
    ++gBericht.ListeZeile;
    // The writer prints the group from gelesen, which shows the group as read here rather than the
    // window's fields.
    gDialogZustand.frmAG_Anzeigen.gelesen = {gruppe->lName, gruppe->tag, gruppe->zeit, gruppe->betreuer, gruppe->ort};
}

QString Datum_Kurz(const QString& datum) {
    const std::optional<QDate> d = plat::parseDate(datum.trimmed());
    // Text that does not parse is returned untrimmed, exactly as typed.
    if (!d) return datum;
    // Day and month are padded to two digits, and the year is taken modulo 100 and padded as well.
    return QStringLiteral("%1.%2.%3")
        .arg(d->day(), 2, 10, QLatin1Char('0'))
        .arg(d->month(), 2, 10, QLatin1Char('0'))
        .arg(d->year() % 100, 2, 10, QLatin1Char('0'));
}

void HTML_Liste_AG(HtmlDatei& d) {
    const DialogZustand::AG_Anzeigen& z = gDialogZustand.frmAG_Anzeigen;
    d << QStringLiteral("<BODY>");
    Kopf_Anschrift_Schreiben(d);
    const DialogZustand::AG_Anzeigen::Gruppe& g = z.gelesen;
    Kopf_Titel_Schreiben(d, QStringLiteral("<h1>") + Html_Text(g.lName.toUpper()) + QStringLiteral("</h1>"));
    Spaltenbreiten_Berechnen();
    d << QStringLiteral("<div id='box_table'>") << QStringLiteral("<TABLE class=\"AG\">");
    // Each label and value pair becomes its own row of the group box.
    const std::pair<const char*, QString> box[] = {
        {"Betreuung:", g.betreuer},
        {"Ort:", g.ort},
        {"Tag / Zeit:", g.tag + QLatin1Char(' ') + g.zeit},
        {"Anzahl:", QString::number(gBericht.AG_Anzahl)},
    };
    for (const auto& [label, wert] : box)
        d << Zeile_Oeffnen(Zeilenklassen::ArbeitsgruppeKopf)
          << QStringLiteral("<TD width=10%>") + QString::fromLatin1(label) + QStringLiteral("</TD>")
          << QStringLiteral("<TD width=60%><b>") + Html_Text(wert) + QStringLiteral("</b></TD>")
          << QStringLiteral("</TR>");
    d << QStringLiteral("</TABLE>");
    d << QStringLiteral("<div class='anmerkung_vorher'>") << mdlListentexte::Text_HTML(z.rtfVorher)
      << QStringLiteral("</div>");

    // The spanning head cells take the widths of the columns they span.
    int datumsBreite = 0;
    // The ANWESENHEIT cell spans columns 3..8, so its width is their sum; the blank cell in the
    // second head row likewise sums columns 1 and 2.
    for (int c = 3; c <= 8; ++c) datumsBreite += Spaltenbreite(c);
    bool schattiert = false;
    const int ende = gBericht.ListeZeile;
    for (int r = 1; r <= ende; ++r) {
        const std::optional<int> typ = gBericht.TypZahl(r);
        if (!typ) continue;
        if (*typ == 21) {
            d << QStringLiteral("<TABLE class=\"Tpt\">") << Zeile_Oeffnen(Zeilenklassen::KopfZeile_ME_LZ_AG)
              << kopfzelle(Spaltenbreite(1), Spaltenausrichtung(1), QStringLiteral(">NAME</TD>"))
              << kopfzelle(Spaltenbreite(2), Spaltenausrichtung(2), QStringLiteral(">KLASSE</TD>"))
              << kopfzelle(datumsBreite, Spaltenausrichtung(3), QStringLiteral("COLSPAN=6>ANWESENHEIT</TD>"))
              << QStringLiteral("</TR>") << Zeile_Oeffnen(Zeilenklassen::KopfZeile_ME_LZ_AG)
              << kopfzelle(Spaltenbreite(1) + Spaltenbreite(2), Spaltenausrichtung(1),
                           QStringLiteral("COLSPAN=2>&nbsp;</TD>"));
            // Date k heads column k + 2; an empty date box gives an empty head.
            for (int k = 1; k <= 6; ++k)
                d << QStringLiteral("<TD WIDTH=%1pt ALIGN=\"left\">").arg(Spaltenbreite(k + 2)) +
                         Html_Text(Datum_Kurz(z.txtDatum[static_cast<size_t>(k - 1)])) + QStringLiteral("</TD>");
            d << QStringLiteral("</TR>");
        } else if (*typ == 1) {
            d << Zeile_Oeffnen(schattiert ? Zeilenklassen::ME_LZ_AG_Daten2 : Zeilenklassen::ME_LZ_AG_Daten1);
            schattiert = !schattiert;
            for (int c = 1; c <= gBericht.ListeSpalten; ++c) {
                // Name and class go through Datenzelle; the date cells print the stored text bold
                // and centered without escaping, and the builder puts only dashes there.
                if (c <= 2)
                    d << Datenzelle(r, c);
                else
                    d << QStringLiteral("<TD WIDTH=%1pt ALIGN=center><b>").arg(Spaltenbreite(c)) +
                             gBericht.ZelleLesen(r, c) + QStringLiteral("</b></TD>");
            }
            d << QStringLiteral("</TR>");
        } else if (*typ == 29) {
            d << QStringLiteral("</TABLE>");
        }
    }
    d << QStringLiteral("<div class='anmerkung_nachher'>") << mdlListentexte::Text_HTML(z.rtfNachher)
      << QStringLiteral("</div>");
    d << QStringLiteral("</div>") << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
}

void Registrieren() {
    // Code 6 is registered without a builder, while code 31 gets both its builder and its writer
    // and is flagged mitVerbindung.
    Bericht_Registrieren({6}, {.daten = {}, .schreiber = HTML_Liste_AG, .mitVerbindung = false});
    Bericht_Registrieren({31}, {.daten = BerichtAGGesamt::Bericht_AG_Gesamt_Daten,
                                .schreiber = BerichtAGGesamt::HTML_Bericht_AG_Gesamt,
                                .mitVerbindung = true});
}

}  // namespace ListeAG
