/*
 * Fills gBericht for the canteen lists and writes it out as HTML. Each builder first empties the
 * table and then only proceeds when gListenNr equals its code. It reads pupils and bookings from
 * Stammdaten with the selected classes bound as a single JSON array of class keys. It appends rows
 * coded "21" (heading) and "1" (pupil), and moves ListeZeile past each one. listeSchreiben walks
 * rows 1 to ListeZeile: it opens a table at each heading and closes one at each row without a
 * code. gAnzahlAuswahlKlassen, set by the per-class builder, tells the writer which class block is
 * the last.
 */
#include "reports/statistik/mdlMensaListen.h"

#include "platform/database.h"
#include "platform/msgbox.h"
#include "reports/DialogZustand.h"
#include "reports/Zeilenklassen.h"
#include "reports/mdlDatenAnzeigen.h"
#include "shell/Klassenregel.h"
#include "shell/globals.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <map>
#include <optional>

namespace mdlMensaListen {

using namespace mdlAnzeigeWEB_Browser;

namespace {

// Index 0..4 is the weekday; the code serves as the suffix of the GR1_ columns and as the Tag
// value of SCH_Notiz.
const char* const kTage[] = {"MO", "DI", "MI", "DO", "FR"};

// The canteen cells of one build, each booking looked up once.
class MensaZellen {
public:
    // With 300 pupils holding two distinct bookings, Mensa_Zelle_Ermitteln runs twice; an empty
    // booking is cached like any other.
    QString operator()(const QString& buchung) {
        const auto it = m_zellen.find(buchung);
        if (it != m_zellen.end()) return it->second;
        return m_zellen[buchung] = mdlDatenAnzeigen::Mensa_Zelle_Ermitteln(buchung);
    }

private:
    std::map<QString, QString> m_zellen;
};

// Empty report table, ListeZeile 1.
void leeren() {
    gBericht.Dimensionieren(0, 10);
    gBericht.ListeZeile = 1;
}

void kopfZeile(const QString& text) {
    // Code "21" is the heading row at which listeSchreiben opens a new table.
    gBericht.Typ(gBericht.ListeZeile) = QStringLiteral("21");
    gBericht.Zelle(gBericht.ListeZeile, 1) = text;
    ++gBericht.ListeZeile;
}

// The selected classes as one bound value: a JSON array that json_each unfolds in the statement.
QString klassenWert(const QStringList& klassen) {
    QStringList schluessel;
    // Each class is reduced to its key so that it matches Klassenregel::SqlSchluessel applied to
    // the column in the statement.
    for (const QString& k : klassen) schluessel << Klassenregel::Schluessel(k);
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(schluessel)).toJson(QJsonDocument::Compact));
}

void individuell(int code) {
    const DialogZustand::ME_Individuell& dlg = gDialogZustand.frmME_Individuell;
    const QString einheit = dlg.cmbMensa;
    const std::optional<QString> slot = Slot_Der_Einheit(einheit, dlg.zeitKName);
    if (!slot)
        plat::MsgBox(dlg.zeitKName.isEmpty() ? QStringLiteral("Kein Kurzname für die Mensa gefunden!")
                                             : Meldung_Einheit_Fehlt(einheit, dlg.zeitKName, false));
    // The table is emptied on every path, including a refused code.
    leeren();
    if (gListenNr != code) return;
    if (!slot) {
        // With ListeZeile 0 the writer's loop has no rows to walk.
        gBericht.ListeZeile = 0;  // no list
        return;
    }
    const QString schluessel = *slot;

    // The day list's weekday: the chosen one of Monday .. Friday; none for "MONTAG - FREITAG".
    const int tag = code == 16 && dlg.optTag >= 0 && dlg.optTag <= 4 ? dlg.optTag : -1;
    kopfZeile(Html_Text(einheit.toUpper()) +
              (code == 16 ? QStringLiteral(" - ") + Html_Text(Tag_Auswahl_Text()) : QString()));
    if (code == 16 && tag < 0) return;

    // The first note of each pupil for the unit (and the day).
    std::map<std::int64_t, QString> notizen;
    {
        QString sql = QStringLiteral("SELECT SCH_ID, Notiz FROM SCH_Notiz WHERE GR = 'GR1' AND L_Name = ?");
        plat::Params p{einheit};
        if (code == 16) {
            sql += QStringLiteral(" AND Tag = ?");
            p.push_back(QString::fromLatin1(kTage[tag]));
        }
        const plat::Recordset rs = gConn.query(sql + QStringLiteral(" ORDER BY ID"), p);
        // Notes arrive ordered by ID and try_emplace keeps the first, so a pupil with notes 5 and
        // 9 shows note 5.
        for (int i = 0; i < rs.count(); ++i) notizen.try_emplace(rs.at(i, 0).toLong(), rs.at(i, 1).toString());
    }

    // The pupils of the selected classes with, per weekday, whether that day's booking is the unit's slot
    // (compared as the database compares text; a Null booking never is).
    QString sql = QStringLiteral("SELECT ID, SCH_Vorname, SCH_Name, Klasse");
    plat::Params p;
    for (const char* t : kTage) {
        // Each day adds two columns, the booking and a 0/1 match flag: day t has its booking in
        // column 4+2t and its flag in 5+2t, so Friday uses 12 and 13.
        sql += QStringLiteral(", GR1_%1, COALESCE(GR1_%1 = ?, 0)").arg(QString::fromLatin1(t));
        p.push_back(schluessel);
    }
    sql += QStringLiteral(
               " FROM Stammdaten WHERE %1 IN (SELECT value FROM json_each(?)) ORDER BY SCH_Vorname, SCH_Name, ID")
               .arg(Klassenregel::SqlSchluessel(QStringLiteral("Klasse")));
    // The class array is the last placeholder and follows the five slot values.
    p.push_back(klassenWert(dlg.lstKlassen));
    const plat::Recordset rs = gConn.query(sql, p);

    MensaZellen zellen;
    for (int i = 0; i < rs.count(); ++i) {
        // An empty slot text never counts as a booking, even if a booking is empty as well.
        auto gebucht = [&](int t) { return !schluessel.isEmpty() && rs.at(i, 5 + 2 * t).toLong() != 0; };
        bool gelistet = false;
        for (int t = 0; t < 5; ++t)
            if ((tag < 0 || t == tag) && gebucht(t)) gelistet = true;
        if (!gelistet) continue;
        const int r = gBericht.ListeZeile;
        gBericht.Typ(r) = QStringLiteral("1");
        mdlDatenAnzeigen::Name_Formatieren(rs.at(i, 1), rs.at(i, 2), 1, 1);
        gBericht.Zelle(r, 2) = Html_Text(rs.at(i, 3).toString());
        const auto notiz = notizen.find(rs.at(i, 0).toLong());
        gBericht.Zelle(r, 3) = notiz == notizen.end() ? QString() : Html_Text(notiz->second);
        for (int t = 0; t < 5; ++t) {
            if (tag >= 0 && t != tag) continue;
            // The day list puts its single day in column 4; the week list uses 4 (Monday) to 8
            // (Friday).
            if (gebucht(t)) gBericht.Zelle(r, tag >= 0 ? 4 : 4 + t) = zellen(rs.at(i, 4 + 2 * t).toString());
        }
        ++gBericht.ListeZeile;
    }
}

// The frame and rows of the three writers; jeKlasse: the per-class heading and page breaks.
void listeSchreiben(HtmlDatei& d, bool jeKlasse) {
    d << QStringLiteral("<BODY>");
    Kopf_Anschrift_Schreiben(d);
    Spaltenbreiten_Berechnen();
    d << QStringLiteral("<div id='box_table'>");
    int block = 0;
    // The loop also visits row ListeZeile itself, which has no code and so closes the last table.
    const int bis = gBericht.ListeZeile;
    for (int r = 1; r <= bis; ++r) {
        // A row without a code closes the open table; this covers both the row between classes and
        // the final row.
        if (gBericht.TypLesen(r).isEmpty()) {
            d << QStringLiteral("</TABLE>") << QStringLiteral("</br>");
            continue;
        }
        const std::optional<int> typ = gBericht.TypZahl(r);
        if (typ == 21) {
            ++block;
            d << QStringLiteral("<div id=\"kopf_mitte\">");
            d << (jeKlasse ? QStringLiteral("<H1>MENSA - KLASSE: ") : QStringLiteral("<H1>")) +
                     gBericht.ZelleLesen(r, 1) + QStringLiteral("</H1><br>");
            d << QStringLiteral("</div>");
            // Every class block except the last gets a page break after it: with 3 classes, blocks
            // 1 and 2 break and block 3 does not.
            d << (jeKlasse && block < gAnzahlAuswahlKlassen ? QStringLiteral("<TABLE class=\"SeitenumbruchAfter\">")
                                                            : QStringLiteral("<TABLE class=\"Tpt\">"));
            d << QStringLiteral("<THEAD>") << Zeile_Oeffnen(Zeilenklassen::KopfZeile);
            for (int j = 1; j <= gBericht.ListeSpalten; ++j) d << Zelle(j, gBericht.SpalteLesen(j).Titel);
            d << QStringLiteral("</TR>") << QStringLiteral("</THEAD>");
        } else if (typ == 1) {
            d << Zeile_Oeffnen(Zeilenklassen::Liste_MensaJeSchuelerM);
            for (int j = 1; j <= gBericht.ListeSpalten; ++j) d << Datenzelle(r, j);
            d << QStringLiteral("</TR>");
        }
    }
    d << QStringLiteral("</div>") << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
}

}  // namespace

void Liste_MensaJeSchueler_Daten() {
    leeren();
    if (gListenNr != 14) {
        // Resetting the count keeps a stale value from adding page breaks to a later per-class
        // list.
        gAnzahlAuswahlKlassen = 0;
        return;
    }
    const QStringList klassen = gDialogZustand.frmME_jeSchueler.lstKlassen;
    // One query for every selected class: the pupils of each (as Klassenregel judges one class) numbered by the
    // class's place in the selection.
    QString sql = QStringLiteral("SELECT j.key, SCH_Vorname, SCH_Name");
    QString gebucht;
    for (const char* t : kTage) {
        const QString c = QStringLiteral("GR1_") + QString::fromLatin1(t);
        sql += QStringLiteral(", ") + c;
        gebucht +=
            (gebucht.isEmpty() ? QString() : QStringLiteral(" OR ")) + QStringLiteral("COALESCE(%1, '') <> ''").arg(c);
    }
    // j.key is the class's position in the selection; rows are sorted by it first, so the classes
    // come in the dialog's order.
    sql += QStringLiteral(
               " FROM json_each(?) AS j JOIN Stammdaten ON %1 = j.value WHERE (%2) ORDER BY j.key, SCH_Vorname, "
               "SCH_Name, Stammdaten.ID")
               .arg(Klassenregel::SqlSchluessel(QStringLiteral("Stammdaten.Klasse")), gebucht);
    const plat::Recordset rs = gConn.query(sql, {klassenWert(klassen)});

    MensaZellen zellen;
    int i = 0;
    for (qsizetype k = 0; k < klassen.size(); ++k) {
        kopfZeile(Html_Text(klassen[k]));
        // A single cursor walks the sorted rows; a class with no matching pupils gets only its
        // heading.
        for (; i < rs.count() && rs.at(i, 0).toLong() == k; ++i) {
            const int r = gBericht.ListeZeile;
            gBericht.Typ(r) = QStringLiteral("1");
            mdlDatenAnzeigen::Name_Formatieren(rs.at(i, 1), rs.at(i, 2), 1, 1);
            // Monday to Friday go to columns 2 to 6.
            for (int t = 0; t < 5; ++t) gBericht.Zelle(r, 2 + t) = zellen(rs.at(i, 3 + t).toString());
            ++gBericht.ListeZeile;
        }
        // After the last class no gap is added, because the row that ListeZeile then points to
        // already closes the table.
        if (k + 1 < klassen.size()) ++gBericht.ListeZeile;  // the row between two classes has no code
    }
    gAnzahlAuswahlKlassen = static_cast<int>(klassen.size());
}

std::optional<QString> Slot_Der_Einheit(const QString& lName, const QString& zeitKName) {
    // An entry that GR1 no longer holds has no slot: the name's other sittings are no list of it.
    const plat::Recordset rs =
        zeitKName.isEmpty()
            ? gConn.query(QStringLiteral("SELECT Zeit_K_Name FROM GR1 WHERE L_Name = ? ORDER BY ID LIMIT 1"), {lName})
            : gConn.query(QStringLiteral("SELECT Zeit_K_Name FROM GR1 WHERE L_Name = ? AND Zeit_K_Name = ? LIMIT 1"),
                          {lName, zeitKName});
    // A name or slot that GR1 does not hold yields no slot, which individuell treats as "no list".
    if (rs.empty()) return std::nullopt;
    return rs.at(0, 0).toString();
}

QString Meldung_Einheit_Fehlt(const QString& lName, const QString& zeitKName, bool anderswo) {
    // With anderswo the text tells the user that the units are read again; either way it ends by
    // saying no list was made.
    return QStringLiteral("Die Einheit „%1“ (%2) ").arg(lName, zeitKName) +
           (anderswo ? QStringLiteral("wurde inzwischen an einem anderen Arbeitsplatz geändert oder gelöscht. Die "
                                      "Einheiten werden neu eingelesen.")
                     : QStringLiteral("gibt es nicht mehr.")) +
           QStringLiteral(" Es wurde keine Liste erstellt.");
}

// The code given here must equal gListenNr for the list to be built.
void Liste_MensaIndividuell_Daten() { individuell(15); }
void Liste_MensaIndividuell_Tag_Daten() { individuell(16); }

// Only the per-class list prints the "KLASSE" heading and the page breaks.
void HTML_Liste_Mensa_Klasse(HtmlDatei& d) { listeSchreiben(d, true); }
void HTML_Liste_Mensa_Einheit(HtmlDatei& d) { listeSchreiben(d, false); }
void HTML_Liste_Mensa_Individuell(HtmlDatei& d) { listeSchreiben(d, false); }

}  // namespace mdlMensaListen
