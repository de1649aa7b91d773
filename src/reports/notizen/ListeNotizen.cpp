/*
 * Builds and writes the two note lists of the note-list dialog. Each builder reads the dialog's
 * choices from gDialogZustand.frmListeNotizen and assembles one query with bound values. It runs
 * the query while a Verbindung holds the database open, then fills gBericht through zeilenFuellen
 * with one row of code "1" per result. The HTML writers lay gBericht's rows out under a fixed
 * header through notizliste, and Registrieren ties them to report codes 41 and 42, so a builder
 * has to run before its writer.
 */
#include "reports/notizen/ListeNotizen.h"

#include "platform/database.h"
#include "reports/DialogZustand.h"
#include "reports/Zeilenklassen.h"
#include "shell/Klassenregel.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/wochentage.h"

#include <functional>

namespace ListeNotizen {

using namespace mdlAnzeigeWEB_Browser;

namespace {

const QString kAlle = QStringLiteral("Alle");

// Holds the database open for its own lifetime: the constructor opens and the destructor closes,
// also when the query throws and the stack unwinds. Copying is deleted so that each open is
// matched by one close.
struct Verbindung {
    Verbindung() { mdlAllgemein::Datenbank_Oeffnen(); }
    ~Verbindung() { mdlAllgemein::Datenbank_Schliessen(); }
    Verbindung(const Verbindung&) = delete;
    Verbindung& operator=(const Verbindung&) = delete;
};

// "spalte IN (?, ?, ...)" with the values bound.
QString inListe(const QString& spalte, const QStringList& werte, plat::Params& p) {
    // An empty value list gives the condition 0, which no grouped row meets, so the query finds no
    // row.
    if (werte.isEmpty()) return QStringLiteral("0");
    QStringList platz;
    for (const QString& w : werte) {
        platz << QStringLiteral("?");
        // Values go into p in the order of their placeholders, so callers must append conditions
        // to the text in the same order they bind values.
        p.push_back(w);
    }
    return spalte + QStringLiteral(" IN (") + platz.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Maps the dialog's group choice to the GR codes it covers, e.g. "Arbeitsgruppe" to GR3..GR7; any
// text not listed, such as a typed one, gives an empty list and so, through inListe, no rows.
QStringList gruppen(const QString& wahl) {
    if (wahl == QLatin1String("Mensa")) return {QStringLiteral("GR1")};
    if (wahl == QLatin1String("Lernzeit")) return {QStringLiteral("GR2")};
    if (wahl == QLatin1String("Arbeitsgruppe"))
        return {QStringLiteral("GR3"), QStringLiteral("GR4"), QStringLiteral("GR5"), QStringLiteral("GR6"),
                QStringLiteral("GR7")};
    if (wahl == kAlle)
        return {QStringLiteral("GR1"), QStringLiteral("GR2"), QStringLiteral("GR3"), QStringLiteral("GR4"),
                QStringLiteral("GR5"), QStringLiteral("GR6"), QStringLiteral("GR7")};
    return {};
}

// The rows of the query: cells 1.. from the given result columns, cell 1 "Surname First name".
void zeilenFuellen(const plat::Recordset& rs, int spalten, const std::function<QString(int, int)>& zelle) {
    // No result: the table is not resized; only ListeZeile is set to 0, so the writer prints no
    // rows.
    if (rs.empty()) {
        gBericht.ListeZeile = 0;
        return;
    }
    // Six columns whatever spalten is; the day-plan list fills five. Result row r becomes report
    // row r + 1, since report rows count from 1.
    gBericht.Dimensionieren(rs.count(), 6);
    for (int r = 0; r < rs.count(); ++r) {
        const int z = r + 1;
        gBericht.Typ(z) = QStringLiteral("1");
        for (int c = 1; c <= spalten; ++c) gBericht.Zelle(z, c) = Html_Text(zelle(r, c));
    }
    gBericht.ListeZeile = rs.count();
}

void notizliste(HtmlDatei& d, const QString& titel, std::initializer_list<const char*> kopf) {
    d << QStringLiteral("<BODY>");
    Kopf_Anschrift_Schreiben(d);
    Kopf_Titel_Schreiben(d, titel);
    Spaltenbreiten_Berechnen();
    d << QStringLiteral("<div id='box_table'>") << QStringLiteral("<TABLE class=\"Tpt\">") << QStringLiteral("<THEAD>")
      << Zeile_Oeffnen(Zeilenklassen::STD_KopfZeile);
    for (const char* k : kopf)
        d << QStringLiteral("<TD align='center'>") + QString::fromUtf8(k) + QStringLiteral("</TD>");
    d << QStringLiteral("</TR>") << QStringLiteral("</THEAD>");
    // Shading alternates only over rows actually written, so a row skipped by DatenZeile does not
    // break the alternation.
    bool schattiert = false;
    const int ende = gBericht.ListeZeile;
    for (int r = 1; r <= ende; ++r) {
        if (!gBericht.DatenZeile(r)) continue;
        d << Zeile_Oeffnen(schattiert ? Zeilenklassen::Stammdaten2 : Zeilenklassen::Stammdaten1);
        schattiert = !schattiert;
        for (int c = 1; c <= gBericht.ListeSpalten; ++c) d << Datenzelle(r, c);
        d << QStringLiteral("</TR>");
    }
    // The table stays unclosed, as these lists have always been written.
    d << QStringLiteral("</div>") << QStringLiteral("</div>") << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
}

}  // namespace

void Liste_SCH_Notizen_Daten() {
    const DialogZustand::ListeNotizen& w = gDialogZustand.frmListeNotizen;
    plat::Params p;
    // One row per pupil and note text (a note stored twice is listed once); the pupil's columns come with its
    // ID, so the class is no grouping of its own.
    QString sql = QStringLiteral(
        "SELECT SCH_Notiz.SCH_ID, SCH_Notiz.GR, SCH_Notiz.L_Name, SCH_Notiz.Tag, SCH_Notiz.Zeit, SCH_Notiz.Notiz,"
        " Stammdaten.ID, Stammdaten.SCH_Name, Stammdaten.SCH_Vorname, Stammdaten.Klasse"
        " FROM SCH_Notiz INNER JOIN Stammdaten ON SCH_Notiz.SCH_ID = Stammdaten.ID"
        " GROUP BY SCH_Notiz.SCH_ID, SCH_Notiz.GR, SCH_Notiz.L_Name, SCH_Notiz.Tag, SCH_Notiz.Zeit, SCH_Notiz.Notiz,"
        " Stammdaten.ID HAVING ");
    // Group values are bound first, then the days, then the class key, matching the order of the
    // conditions in the text. Example: group "Mensa", day "MO", class "Alle" gives "SCH_Notiz.GR
    // IN (?) AND SCH_Notiz.Tag IN (?)" bound to GR1 and MO.
    sql += inListe(QStringLiteral("SCH_Notiz.GR"), gruppen(w.cmbME_LZ_AG), p);
    sql += QStringLiteral(" AND ") +
           inListe(QStringLiteral("SCH_Notiz.Tag"), w.cmbTag == kAlle ? wochentage::Codes() : QStringList{w.cmbTag}, p);
    if (w.cmbKlasse != kAlle) {
        // Both sides are compared by their Klassenregel key, so class spellings that share a key
        // match.
        sql += QStringLiteral(" AND %1 = ?").arg(Klassenregel::SqlSchluessel(QStringLiteral("Stammdaten.Klasse")));
        p.push_back(Klassenregel::Schluessel(w.cmbKlasse));
    }
    sql += QStringLiteral(" ORDER BY Stammdaten.SCH_Name");
    Verbindung v;
    const plat::Recordset rs = gConn.query(sql, p);
    // Result columns: 2 L_Name, 3 Tag, 4 Zeit, 5 Notiz, 7 SCH_Name, 8 SCH_Vorname, 9 Klasse; cell
    // 4, under the ME/LZ/AG heading, shows L_Name.
    zeilenFuellen(rs, 6, [&rs](int r, int c) -> QString {
        switch (c) {
        case 1: return rs.at(r, 7).toString() + QLatin1Char(' ') + rs.at(r, 8).toString();
        case 2: return rs.at(r, 9).toString();
        case 3: return rs.at(r, 3).toString();
        case 4: return rs.at(r, 2).toString();
        case 5: return rs.at(r, 4).toString();
        default: return rs.at(r, 5).toString();
        }
    });
}

void Liste_WP_Notizen_Daten() {
    const DialogZustand::ListeNotizen& w = gDialogZustand.frmListeNotizen;
    plat::Params p;
    QString sql = QStringLiteral(
        "SELECT WP_Notiz.SCH_ID, WP_Notiz.UE, WP_Notiz.Tag, WP_Notiz.Notiz, Stammdaten.ID, Stammdaten.SCH_Name,"
        " Stammdaten.SCH_Vorname, Stammdaten.Klasse"
        " FROM WP_Notiz INNER JOIN Stammdaten ON WP_Notiz.SCH_ID = Stammdaten.ID"
        " GROUP BY WP_Notiz.SCH_ID, WP_Notiz.UE, WP_Notiz.Tag, WP_Notiz.Notiz, Stammdaten.ID");
    QStringList bedingungen;
    if (w.cmbME_LZ_AG != kAlle) {
        bedingungen << QStringLiteral("WP_Notiz.UE = ?");
        p.push_back(w.cmbME_LZ_AG);
    }
    if (w.cmbTag != kAlle) {
        bedingungen << QStringLiteral("WP_Notiz.Tag = ?");
        p.push_back(w.cmbTag);
    }
    // Both filters test grouped columns, so HAVING filters the grouped rows as WHERE would; with
    // both choices "Alle" no clause is added and every note is listed.
    if (!bedingungen.isEmpty()) sql += QStringLiteral(" HAVING ") + bedingungen.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY Stammdaten.SCH_Name");
    Verbindung v;
    const plat::Recordset rs = gConn.query(sql, p);
    // Result columns: 1 UE, 2 Tag, 3 Notiz, 5 SCH_Name, 6 SCH_Vorname, 7 Klasse; the five cells
    // match the five headings of the Tagesplan writer.
    zeilenFuellen(rs, 5, [&rs](int r, int c) -> QString {
        switch (c) {
        case 1: return rs.at(r, 5).toString() + QLatin1Char(' ') + rs.at(r, 6).toString();
        case 2: return rs.at(r, 7).toString();
        case 3: return rs.at(r, 2).toString();
        case 4: return rs.at(r, 1).toString();
        default: return rs.at(r, 3).toString();
        }
    });
}

void HTML_Liste_Notizen_ME_LZ_AG(HtmlDatei& d) {
    notizliste(d, QStringLiteral("<h1>NOTIZEN ME/LZ/AG</h1>"), {"NAME", "KL", "TAG", "ME/LZ/AG", "ZEIT", "NOTIZ"});
}

void HTML_Liste_Notizen_Tagesplan(HtmlDatei& d) {
    notizliste(d, QStringLiteral("<h1>NOTIZEN TAGESPLAN</h1>"), {"NAME", "KLASSE", "TAG", "UE", "NOTIZ"});
}

void Registrieren() {
    // Only writers are registered, with an empty daten; the rows come from the builder the dialog
    // runs when the report is shown.
    Bericht_Registrieren({41}, {.daten = {}, .schreiber = HTML_Liste_Notizen_ME_LZ_AG, .mitVerbindung = true});
    Bericht_Registrieren({42}, {.daten = {}, .schreiber = HTML_Liste_Notizen_Tagesplan, .mitVerbindung = true});
}

}  // namespace ListeNotizen
