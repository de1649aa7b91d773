/*
 * Builds the day plans and the per-letter week plan into gBericht from the pupil table and the
 * group tables GR1..GR7. Each builder reads its pupils once through Schueler_Auswahl and
 * Schueler_Lesen, which number the classes in column Klassenblock. It then walks the pupils in
 * that order, writing one "1" row each and separator rows through Blockwechsel wherever
 * Klassenblock changes. The day plans first load a Tag per weekday (lesson ends, slot lists and
 * each group's pupil column), and Zelle_Bauen turns a pupil's bookings and a column's unit into
 * cell text, with an optional note callback used by the two-day plan. Wochenplan_Klasse_Daten
 * reads the times that Alle_Zeiten_feststellen stores in mdlDatenAnzeigen.
 */
#include "reports/tagesplan/TagesplanDaten.h"

#include "platform/database.h"
#include "reports/DialogZustand.h"
#include "reports/mdlAnzeigeWEB_Browser.h"
#include "reports/mdlDatenAnzeigen.h"
#include "shell/Klassenregel.h"
#include "shell/globals.h"
#include "units/mdlEinheiten.h"

#include <QHash>
#include <QStringList>
#include <array>
#include <cmath>
#include <functional>
#include <optional>

namespace TagesplanDaten {

using mdlAnzeigeWEB_Browser::Html_Text;

namespace {

// Joins a unit cell to the pupil's day-plan note in Tagesplan_Daten; it is written even when the
// note is empty.
const QString kTrenner = QStringLiteral(" <br &> ");

// A day code counts as a weekday when mdlEinheiten gives it a pupil column for group 1; for any
// other code the builders skip all slot work.
bool istTag(const QString& tag) { return mdlEinheiten::Schuelerspalte(1, tag).has_value(); }

// The pupils of the letter and level choice as one WHERE clause with its values.
struct Auswahl {
    QString where;
    plat::Params params;
};
// Placeholders are added in the order of their question marks: aktiv, then the class letter, then
// the level. ohneNichtOG drops pupils with NichtOG set, and a NULL NichtOG counts as 0. With
// stufeBeachten clear, every level passes, level 0 included.
Auswahl Schueler_Auswahl(bool ohneNichtOG, bool stufeBeachten) {
    const auto& w = gDialogZustand.frmWochenplan;
    Auswahl a;
    a.where = QStringLiteral(" WHERE aktiv = ?");
    a.params.push_back(plat::Value(true));
    if (ohneNichtOG) a.where += QStringLiteral(" AND COALESCE(NichtOG, 0) = 0");
    a.where += QStringLiteral(" AND KL_Nr = ?");
    a.params.push_back(plat::Value(w.cmbKlasse));
    if (!stufeBeachten) return a;
    // "Alle" means every level above 0, so school beginners are left out. A level such as " 3 " is
    // trimmed and bound as 3, while a non-number adds the always-false 1 = 0.
    if (w.cmbSchulstufe == QLatin1String("Alle")) {
        a.where += QStringLiteral(" AND Schulstufe > 0");
    } else {
        bool ok = false;
        const int stufe = w.cmbSchulstufe.trimmed().toInt(&ok);
        if (ok) {
            a.where += QStringLiteral(" AND Schulstufe = ?");
            a.params.push_back(plat::Value(stufe));
        } else {
            a.where += QStringLiteral(" AND 1 = 0");
        }
    }
    return a;
}

// The pupils class by class, by surname within a class. A class is one class in either letter case and with
// blanks around it ("1A", "1a" and "1a "), as Klassenregel judges one class: its pupils stand together, and the
// column Klassenblock numbers the classes, so that a block of the plan begins where it changes.
plat::Recordset Schueler_Lesen(const Auswahl& a) {
    // DENSE_RANK runs after the WHERE, so Klassenblock numbers only the selected pupils' classes:
    // "1a" and "1A" at level 1 and "2b" at level 2 give 1, 1, 2. The ORDER BY repeats the rank's
    // keys so that equal Klassenblock values stand next to each other, which the builders'
    // block-change test needs.
    const QString klasse = Klassenregel::SqlSchluessel(QStringLiteral("Klasse"));
    return gConn.query(QStringLiteral("SELECT *, DENSE_RANK() OVER (ORDER BY Schulstufe, %1 COLLATE NOCASE) AS "
                                      "Klassenblock FROM Stammdaten")
                               .arg(klasse) +
                           a.where +
                           QStringLiteral(" ORDER BY Schulstufe, %1 COLLATE NOCASE, SCH_Name, ID").arg(klasse),
                       a.params);
}

// The class of row r as Schueler_Lesen numbers it.
qint64 Klassenblock(const plat::Recordset& rs, int r) { return rs.at(r, QStringLiteral("Klassenblock")).toLong(); }

// MAX(Schulstufe) over every row of Stammdaten, active or not; 0 when there is none.
int Hoechste_Schulstufe() {
    // Taken over the whole table, not the selection, so a selection whose last class lies below
    // this level still gets page breaks before it.
    const plat::Value v = gConn.scalar(QStringLiteral("SELECT MAX(Schulstufe) FROM Stammdaten"));
    return v.isNull() ? 0 : static_cast<int>(v.toLong());
}

// The lesson end "hh:mm" of every class on a weekday, by its key (Klassenregel::Schluessel); a class
// without a row or without a time has none (the empty text).
QHash<QString, QString> Unterrichtsenden(const QString& tag) {
    QHash<QString, QString> enden;
    const plat::Recordset rs = gConn.query(
        QStringLiteral("SELECT Klasse, Unterrichtsende FROM Klassen WHERE Tag = ? ORDER BY ID"), {plat::Value(tag)});
    for (int r = 0; r < rs.count(); ++r) {
        // The key lets "1A" and "1a " share one end. Rows come ordered by ID, so the lowest-ID row
        // of a class wins, and left(5) keeps the text that Zelle_Bauen compares lexically.
        const QString k = Klassenregel::Schluessel(rs.at(r, 0).toString());
        if (!enden.contains(k)) enden.insert(k, mdlEinheiten::Zeit_Anzeige(rs.at(r, 1)).left(5));
    }
    return enden;
}

// One weekday of a plan: its code, lesson ends and the slotListen of the seven tables (index 1..7).
struct Tag {
    QString code;
    QHash<QString, QString> enden;
    std::array<std::vector<Slot>, 8> slotListen;
    std::array<int, 8> spalte{};  // the pupil column of each group in the pupil query; -1 none
};

// Lesson ends are loaded for any code, but slots and pupil columns only for a weekday. Otherwise
// every slot list stays empty and every spalte stays -1, so Buchungen yields empty bookings and
// Zelle_Bauen yields empty cells.
Tag Tag_Laden(const QString& code, const plat::Recordset& schueler) {
    Tag t;
    t.code = code;
    t.enden = Unterrichtsenden(code);
    t.spalte.fill(-1);
    if (!istTag(code)) return t;
    for (int g = 1; g <= 7; ++g) {
        t.slotListen[static_cast<size_t>(g)] = Slots_Einlesen(g, code);
        t.spalte[static_cast<size_t>(g)] = schueler.columnIndex(*mdlEinheiten::Schuelerspalte(g, code));
    }
    return t;
}

// A note that replaces the cell of a slot the pupil is not booked into (two days per page).
using NotizPass = std::function<void(int gruppe, const QString& zeitKName, QString& zelle)>;

// The unit cell of column unit u for a pupil with bookings e (1..7) on day t.
QString Zelle_Bauen(const Tag& t, const QString& u, const QString& ende, const std::array<QString, 8>& e,
                    const NotizPass& notiz) {
    QString zelle;
    // Slots are checked in list order and each later assignment replaces the earlier one. A
    // group-1 slot of another unit sets "U" when the class has a lesson end and u's last five
    // characters sort at or before it ("08:30" <= "11:50"). A group-1 slot of this unit sets the
    // name or lets the note callback act. Without any group-1 slot there is never a "U".
    for (const Slot& s : t.slotListen[1]) {
        if (s.ueZeit != u) {
            if (!ende.isEmpty() && u.right(5) <= ende) zelle = QStringLiteral("U");
        } else if (e[1] == s.zeitKName) {
            zelle = Html_Text(s.name);
        } else if (notiz) {
            notiz(1, s.zeitKName, zelle);
        }
    }
    // Groups 2..7 never set "U"; they only look at slots of column u and, in group order, may
    // replace what group 1 left.
    for (int g = 2; g <= 7; ++g)
        for (const Slot& s : t.slotListen[static_cast<size_t>(g)]) {
            if (s.ueZeit != u) continue;
            if (e[static_cast<size_t>(g)] == s.zeitKName)
                zelle = Html_Text(s.name);
            else if (notiz)
                notiz(g, s.zeitKName, zelle);
        }
    return zelle;
}

std::array<QString, 8> Buchungen(const Tag& t, const plat::Recordset& rs, int r) {
    // Index 0 stays unused, and a group without a pupil column gives an empty booking.
    std::array<QString, 8> e;
    for (size_t g = 1; g <= 7; ++g)
        if (t.spalte[g] >= 0) e[g] = rs.at(r, t.spalte[g]).toString();
    return e;
}

QString text(const plat::Recordset& rs, int r, const QString& spalte) {
    // Gives empty text when the recordset lacks the column, instead of failing.
    const int c = rs.columnIndex(spalte);
    return c < 0 ? QString() : rs.at(r, c).toString();
}

// Writes the separator rows "29" and "21"/"23" at ListeZeile and advances past them.
void Blockwechsel(bool seitenumbruch) {
    // Advances ListeZeile by two. Every caller checks ListeZeile > 1 first, so the first block
    // never starts with a separator.
    gBericht.Typ(gBericht.ListeZeile++) = QStringLiteral("29");
    gBericht.Typ(gBericht.ListeZeile++) = seitenumbruch ? QStringLiteral("21") : QStringLiteral("23");
}

}  // namespace

std::vector<Slot> Slots_Einlesen(int gruppe, const QString& tag) {
    std::vector<Slot> liste;
    // A group outside 1..7 gives an empty list without a query.
    if (gruppe < 1 || gruppe > 7) return liste;
    const QString name = gruppe <= 2 ? QStringLiteral("K_Name") : QStringLiteral("L_Name");
    // rowid breaks ties so that slots of one unit keep their stored order.
    const plat::Recordset rs = gConn.query(QStringLiteral("SELECT UE_Zeit, Zeit_K_Name, %1 FROM GR%2 WHERE Tag = ? "
                                                          "ORDER BY UE_Zeit, rowid")
                                               .arg(name)
                                               .arg(gruppe),
                                           {plat::Value(tag)});
    liste.reserve(static_cast<size_t>(rs.count()));
    for (int r = 0; r < rs.count(); ++r) {
        Slot s;
        s.ueZeit = rs.at(r, 0).toString();
        // A slot whose UE_Zeit reads empty keeps only empty fields, so it never matches a unit
        // column.
        if (!s.ueZeit.isEmpty()) {
            s.zeitKName = rs.at(r, 1).toString();
            s.name = rs.at(r, 2).toString();
        }
        liste.push_back(s);
    }
    return liste;
}

void Tagesplan_Daten() {
    const auto& w = gDialogZustand.frmWochenplan;
    const int hoechste = Hoechste_Schulstufe();
    const QString tagCode = w.cmbTag;
    const bool alle = w.cmbSchulstufe == QLatin1String("Alle");
    // Pupils with NichtOG set are left out here and the level choice applies.
    const Auswahl auswahl = Schueler_Auswahl(true, true);
    const plat::Recordset rs = Schueler_Lesen(auswahl);
    const Tag tag = Tag_Laden(tagCode, rs);

    // The day-plan notes of the weekday: the first note of a pupil and unit counts.
    QHash<QString, QString> notizen;
    {
        // The day code binds to Tag = ?, which precedes the subquery, so it must come before the
        // selection's values.
        plat::Params params{plat::Value(tagCode)};
        params.insert(params.end(), auswahl.params.begin(), auswahl.params.end());
        const plat::Recordset n = gConn.query(
            QStringLiteral("SELECT SCH_ID, UE, Notiz FROM WP_Notiz WHERE Tag = ? AND SCH_ID IN (SELECT ID FROM "
                           "Stammdaten") +
                auswahl.where + QStringLiteral(")"),
            params);
        for (int r = 0; r < n.count(); ++r) {
            // The key pairs pupil ID and unit, e.g. "17|" plus the unit text, matching the lookup
            // made per column below.
            const QString k = QString::number(n.at(r, 0).toLong()) + QLatin1Char('|') + n.at(r, 1).toString();
            if (!notizen.contains(k)) notizen.insert(k, n.at(r, 2).toString());
        }
    }

    gBericht.Dimensionieren(rs.count() + 20, gBericht.ListeSpalten);
    gBericht.ListeZeile = 1;
    qint64 vorige = 0;
    for (int r = 0; r < rs.count(); ++r) {
        const QString klasse = text(rs, r, QStringLiteral("Klasse"));
        const int stufe = static_cast<int>(rs.at(r, QStringLiteral("Schulstufe")).toLong());
        // Writes a separator before each new class block. With one level chosen, every block
        // starts a new page. With "Alle", only a block below the highest level does: if the
        // highest level is 4, a change into a level-4 class writes "23" instead of "21".
        if (gBericht.ListeZeile > 1 && Klassenblock(rs, r) != vorige) Blockwechsel(!alle || stufe < hoechste);
        vorige = Klassenblock(rs, r);
        const int z = gBericht.ListeZeile;
        gBericht.Typ(z) = QStringLiteral("1");
        mdlDatenAnzeigen::Name_Formatieren(rs.at(r, QStringLiteral("SCH_Vorname")),
                                           rs.at(r, QStringLiteral("SCH_Name")), 1, 3);
        gBericht.Zelle(z, 2) = Html_Text(klasse);
        // Without a weekday only name and class are filled, and the unit columns stay as they are.
        if (istTag(tagCode)) {
            const QString id = QString::number(rs.at(r, QStringLiteral("ID")).toLong());
            const QString ende = tag.enden.value(Klassenregel::Schluessel(klasse));
            const std::array<QString, 8> e = Buchungen(tag, rs, r);
            for (int c = 3; c <= gBericht.ListeSpalten; ++c) {
                // The column name is the unit; it must equal a slot's ueZeit for a booking to show
                // and a note's UE for the note to show.
                const QString u = gBericht.SpalteLesen(c).Name;
                gBericht.Zelle(z, c) =
                    Zelle_Bauen(tag, u, ende, e, {}) + kTrenner + Html_Text(notizen.value(id + QLatin1Char('|') + u));
            }
        }
        ++gBericht.ListeZeile;
    }
    gBericht.Typ(gBericht.ListeZeile) = QStringLiteral("29");
}

void Tagesplan_2Tage_Daten() {
    const auto& w = gDialogZustand.frmWochenplan;
    const int hoechste = Hoechste_Schulstufe();
    const QString wahl = w.cmbTag;
    // Splits the unit columns in half, rounding ties to even. With ListeSpalten 12, n is 7, so the
    // days take columns 3..7 and 8..12. With 11, 6.5 rounds to 6, giving 3..6 and 7..11.
    const int n = static_cast<int>(std::nearbyint((gBericht.ListeSpalten - 2) / 2.0 + 2));
    // Unlike the one-day plan, NichtOG pupils stay in.
    const Auswahl auswahl = Schueler_Auswahl(false, true);
    const plat::Recordset rs = Schueler_Lesen(auswahl);

    // The days of the choice with their columns.
    struct Haelfte {
        Tag tag;
        int von, bis;
    };
    std::vector<Haelfte> haelften;
    // Any other choice leaves haelften empty, so rows carry only name and class.
    if (wahl == QLatin1String("MO/DI") || wahl == QLatin1String("MI/DO")) {
        // left(2) and right(2) split "MO/DI" into "MO" and "DI"; "FR" fills only the first half.
        haelften.push_back({Tag_Laden(wahl.left(2), rs), 3, n});
        haelften.push_back({Tag_Laden(wahl.right(2), rs), n + 1, gBericht.ListeSpalten});
    } else if (wahl == QLatin1String("FR")) {
        haelften.push_back({Tag_Laden(wahl, rs), 3, n});
    }

    // The group notes of the chosen pupils, in the order of the table.
    struct Notiz {
        QString gr, tag, zeitKName, text;
    };
    QHash<qint64, std::vector<Notiz>> notizen;
    {
        // Notes of every day are read, ordered by ID; the callback filters by day later.
        const plat::Recordset nr = gConn.query(
            QStringLiteral("SELECT SCH_ID, GR, Tag, Zeit_K_Name, Notiz FROM SCH_Notiz WHERE SCH_ID IN (SELECT ID FROM "
                           "Stammdaten") +
                auswahl.where + QStringLiteral(") ORDER BY ID"),
            auswahl.params);
        for (int r = 0; r < nr.count(); ++r)
            notizen[nr.at(r, 0).toLong()].push_back(
                {nr.at(r, 1).toString(), nr.at(r, 2).toString(), nr.at(r, 3).toString(), nr.at(r, 4).toString()});
    }

    gBericht.Dimensionieren(rs.count() + 20, gBericht.ListeSpalten);
    gBericht.ListeZeile = 1;
    int klassenZaehler = 0;
    qint64 vorige = 0;
    for (int r = 0; r < rs.count(); ++r) {
        const QString klasse = text(rs, r, QStringLiteral("Klasse"));
        const int stufe = static_cast<int>(rs.at(r, QStringLiteral("Schulstufe")).toLong());
        // Separators go only at every cmbSeitenumbruch-th class change. With "2", the second,
        // fourth and later even-numbered changes get "29" plus "21" or "23", and the other changes
        // get none. A value that no count's text equals never writes one.
        if (gBericht.ListeZeile > 1 && Klassenblock(rs, r) != vorige) {
            ++klassenZaehler;
            if (QString::number(klassenZaehler) == w.cmbSeitenumbruch) {
                klassenZaehler = 0;
                Blockwechsel(stufe < hoechste);
            }
        }
        vorige = Klassenblock(rs, r);
        const int z = gBericht.ListeZeile;
        gBericht.Typ(z) = QStringLiteral("1");
        gBericht.Zelle(z, 1) = Html_Text(text(rs, r, QStringLiteral("SCH_Name")) + QLatin1Char(' ') +
                                         text(rs, r, QStringLiteral("SCH_Vorname")));
        gBericht.Zelle(z, 2) = Html_Text(klasse);

        // operator[] inserts an empty list for a pupil without notes, so the reference the
        // callbacks capture is always valid for this row.
        const std::vector<Notiz>& eigene = notizen[rs.at(r, QStringLiteral("ID")).toLong()];
        for (const Haelfte& h : haelften) {
            const QString tagCode = h.tag.code;
            // Matches the group table name "GR<g>", the day and the slot text, and keeps the last
            // match in table order. Zelle_Bauen calls it only for slots of the column that the
            // pupil is not booked into.
            const NotizPass notiz = [&eigene, &tagCode](int g, const QString& zkn, QString& zelle) {
                const QString gr = QStringLiteral("GR%1").arg(g);
                for (const Notiz& m : eigene)
                    if (m.tag == tagCode && m.gr == gr && m.zeitKName == zkn) zelle = Html_Text(m.text);
            };
            // Each half uses its own day's lesson ends and bookings.
            const QString ende = h.tag.enden.value(Klassenregel::Schluessel(klasse));
            const std::array<QString, 8> e = Buchungen(h.tag, rs, r);
            for (int c = h.von; c <= h.bis; ++c)
                gBericht.Zelle(z, c) = Zelle_Bauen(h.tag, gBericht.SpalteLesen(c).Name, ende, e, notiz);
        }
        ++gBericht.ListeZeile;
    }
    gBericht.Typ(gBericht.ListeZeile) = QStringLiteral("29");
}

void Alle_Zeiten_feststellen(const QString& tag) {
    // UNION drops times shared by the three tables, and ORDER BY sorts them as text.
    const plat::Recordset rs =
        gConn.query(QStringLiteral("SELECT Zeit FROM GR1 WHERE Tag = ? UNION SELECT Zeit FROM GR2 WHERE Tag = ? "
                                   "UNION SELECT Zeit FROM GR3 WHERE Tag = ? ORDER BY Zeit"),
                    {plat::Value(tag), plat::Value(tag), plat::Value(tag)});
    // Entry 0 is an empty placeholder so that times sit at 1..count, and empty times are skipped.
    // For "11:45", "12:30" and an empty time this gives ["", "11:45", "12:30"] and count 2, then
    // two empty entries are appended.
    std::vector<QString> zeiten(1);
    for (int r = 0; r < rs.count(); ++r)
        if (!rs.at(r, 0).toString().isEmpty()) zeiten.push_back(rs.at(r, 0).toString());
    mdlDatenAnzeigen::gAnzahlAlleZeiten = static_cast<int>(zeiten.size()) - 1;
    zeiten.resize(zeiten.size() + 2);
    mdlDatenAnzeigen::gAlleZeiten = std::move(zeiten);
}

void Wochenplan_Klasse_Daten() {
    const auto& w = gDialogZustand.frmWochenplan;
    const QString tagCode = w.cmbTag;
    // The count of the last Alle_Zeiten_feststellen call, whatever day that call used.
    const int n = mdlDatenAnzeigen::gAnzahlAlleZeiten;
    // Neither the NichtOG filter nor the level filter applies, so level-0 pupils are included.
    const Auswahl auswahl = Schueler_Auswahl(false, false);
    const plat::Recordset rs = Schueler_Lesen(auswahl);

    // The unit names of the weekday: canteen and study time by Zeit, work groups by slot text; the first
    // row of a key counts, keys compare without regard to case as the database does.
    std::array<QHash<QString, QString>, 8> namen;
    std::array<int, 8> spalte;
    spalte.fill(-1);
    // Without a weekday every spalte stays -1, so rows hold only name and class.
    if (istTag(tagCode)) {
        for (int g = 1; g <= 7; ++g) {
            const plat::Recordset e =
                gConn.query(g <= 2 ? QStringLiteral("SELECT Zeit, K_Name FROM GR%1 WHERE Tag = ?").arg(g)
                                   : QStringLiteral("SELECT Zeit_K_Name, L_Name FROM GR%1 WHERE Tag = ?").arg(g),
                            {plat::Value(tagCode)});
            auto& h = namen[static_cast<size_t>(g)];
            for (int r = 0; r < e.count(); ++r) {
                // Keys are case-folded, as is the lookup further down, so names are found
                // case-blind.
                const QString k = e.at(r, 0).toString().toCaseFolded();
                if (!h.contains(k)) h.insert(k, e.at(r, 1).toString());
            }
            spalte[static_cast<size_t>(g)] = rs.columnIndex(*mdlEinheiten::Schuelerspalte(g, tagCode));
        }
    }

    // Column 1 holds the name, column 2 the class, and column 2 + i the i-th time.
    gBericht.Dimensionieren(rs.count() + 20, n + 2);
    gBericht.ListeZeile = 1;
    qint64 vorige = 0;
    for (int r = 0; r < rs.count(); ++r) {
        const QString klasse = text(rs, r, QStringLiteral("Klasse"));
        // Every class change starts a new page here.
        if (gBericht.ListeZeile > 1 && Klassenblock(rs, r) != vorige) Blockwechsel(true);
        vorige = Klassenblock(rs, r);
        const int z = gBericht.ListeZeile;
        gBericht.Typ(z) = QStringLiteral("1");
        gBericht.Zelle(z, 1) = Html_Text(text(rs, r, QStringLiteral("SCH_Name")) + QLatin1Char(' ') +
                                         text(rs, r, QStringLiteral("SCH_Vorname")));
        gBericht.Zelle(z, 2) = Html_Text(klasse);
        for (int i = 1; i <= n; ++i) {
            // Falls back to an empty time when gAlleZeiten holds fewer entries than n.
            const QString t = static_cast<size_t>(i) < mdlDatenAnzeigen::gAlleZeiten.size()
                                  ? mdlDatenAnzeigen::gAlleZeiten[static_cast<size_t>(i)]
                                  : QString();
            for (size_t g = 1; g <= 7; ++g) {
                if (spalte[g] < 0) continue;
                const QString v = rs.at(r, spalte[g]).toString();
                // Groups 1 and 2 count only on exact equality of booking and time, groups 3..7
                // when the booking's first 13 characters equal it. This test is case-sensitive.
                // The name is then looked up by the time for groups 1 and 2 and by the full
                // booking for the others. A later group replaces an earlier one in the same cell.
                const bool zaehlt = g <= 2 ? v == t : v.left(13) == t;
                if (!zaehlt) continue;
                const auto it = namen[g].constFind((g <= 2 ? t : v).toCaseFolded());
                if (it != namen[g].cend()) gBericht.Zelle(z, 2 + i) = Html_Text(*it);
            }
        }
        ++gBericht.ListeZeile;
    }
    gBericht.Typ(gBericht.ListeZeile) = QStringLiteral("29");
}

}  // namespace TagesplanDaten
