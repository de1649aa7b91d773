/*
 * Lays out the current report's columns in gBericht before its rows are filled.
 * Spaltenkopf_Festlegen clears the contribution and contact bookkeeping, then, by gListenNr, adds
 * a title, name, relative width and alignment per column through Spalten, and sets ListeSpalten.
 * Pupil lists take their columns from the pupil-list dialog's check boxes and query Einstellungen
 * for contact and contribution columns. The other functions check for Friday entries, count
 * pupils, format names per list kind and build canteen cells. Verbindung opens the database only
 * when asked and closes only what it opened.
 */
#include "reports/mdlDatenAnzeigen.h"

#include "reports/DialogZustand.h"
#include "reports/mdlAnzeigeWEB_Browser.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"

#include <initializer_list>

namespace mdlDatenAnzeigen {

using mdlAnzeigeWEB_Browser::Html_Text;

namespace {

// These are the same codes that Spaltenbreiten_Berechnen maps to "left", "right" and "center".
constexpr int L = 1, R = 2, Z = 3;  // alignment codes: left, right, centre

// Adds columns from position 1 on; at the end ListeSpalten is the number added.
class Spalten {
public:
    // A fixed title: printed title and second title alike.
    void add(const QString& titel, int breite, int ausrichtung) { add(Html_Text(titel), titel, breite, ausrichtung); }
    // Takes the printed title as markup (an image tag, say) and the second title as plain text;
    // each call fills the next slot.
    void add(const QString& titelHtml, const QString& name, int breite, int ausrichtung) {
        BerichtSpalte& s = gBericht.Spalte(m_c);
        s.Titel = titelHtml;
        s.Name = name;
        s.Breite = breite;
        s.Ausrichtung = ausrichtung;
        ++m_c;
    }
    // Each title gets the same width and alignment, in the order given.
    void addEach(std::initializer_list<const char*> titel, int breite, int ausrichtung) {
        for (const char* t : titel) add(QString::fromUtf8(t), breite, ausrichtung);
    }
    // The position the next add will fill; used to note which column a contribution lands in.
    int naechste() const { return m_c; }
    // m_c starts at 1, so with nothing added the count becomes 0.
    void fertig() const { gBericht.ListeSpalten = m_c - 1; }

private:
    int m_c = 1;
};

// Pupil lists are codes 1, 101 and 111 to 115.
bool istSchuelerliste(int code) { return code == 1 || code == 101 || (code >= 111 && code <= 115); }

void schuelerlisteSpalten(Spalten& sp, int code) {
    const DialogZustand::Dialog& d = gDialogZustand.frmDialog;
    // Codes 1, 101, 112, 113 and 114 get number, surname and first name. Code 115 without contact
    // columns gets number and one name. 111, and 115 with contacts, get one name column.
    if (code == 1 || code == 101 || code == 112 || code == 113 || code == 114) {
        sp.add(QStringLiteral("NR"), 5, R);
        sp.add(QStringLiteral("NACHNAME"), 15, L);
        sp.add(QStringLiteral("VORNAME"), 10, L);
    } else if (code == 115 && !d.chkKontakteNeu) {
        sp.add(QStringLiteral("NR"), 5, R);
        sp.add(QStringLiteral("NAME"), 15, L);
    } else {
        sp.add(QStringLiteral("NAME"), 15, L);
    }
    if (d.chkGebDatum) sp.add(Html_Text(QStringLiteral("GEB. DAT.")), QStringLiteral("GEB. DATUM"), 15, R);
    // Codes 113 and 114 always show the class, whatever the check box says.
    if (d.chkKlasse || code == 113 || code == 114) sp.add(QStringLiteral("KL"), 3, Z);

    {
        // The connection is opened and closed here whether contact columns are chosen or not.
        Verbindung v(true);
        if (d.chkKontakteNeu) {
            // Each non-empty chosen category adds its contact rows in Nummer order. A category
            // chosen twice adds its columns twice.
            for (const QString& kategorie : d.cmbKontakte) {
                if (kategorie.isEmpty()) continue;
                const plat::Recordset rs =
                    gConn.query(QStringLiteral("SELECT Feld, Bezeichnung, Nummer, KategorieKontakte FROM Einstellungen"
                                               " WHERE Feld = 'Kontakt' AND KategorieKontakte = ? ORDER BY Nummer ASC"),
                                {kategorie});
                for (int r = 0; r < rs.count(); ++r) {
                    sp.add(Html_Text(rs.at(r, QStringLiteral("Bezeichnung")).toString()), QStringLiteral("Kontakt"), 15,
                           L);
                    // The resize before each increment makes index AnzahlKontaktSpalten + 1 valid;
                    // KontaktNummer is used from index 1. Example: count 0 resizes to 2 and sets
                    // entry 1.
                    gBericht.KontaktNummer.resize(static_cast<size_t>(gBericht.AnzahlKontaktSpalten) + 2);
                    gBericht.KontaktNummer[static_cast<size_t>(++gBericht.AnzahlKontaktSpalten)] =
                        static_cast<int>(rs.at(r, QStringLiteral("Nummer")).toLong());
                }
            }
        }
    }
    if (d.chkSchwimmer) sp.add(QStringLiteral("SCHWIMMER"), 8, Z);
    if (d.chkKennung) sp.add(QStringLiteral("KENNUNG"), 12, Z);
    if (d.chkBaustein) sp.add(QStringLiteral("BAUSTEIN"), 12, Z);
    if (d.chkBeitraege) {
        Verbindung v(true);
        // Settings Beitrag_0 to Beitrag_6; a row counts only when its BeitragAktiv is 1.
        for (int k = 0; k <= 6; ++k) {
            const plat::Recordset rs = gConn.query(QStringLiteral("SELECT * FROM Einstellungen WHERE Feld = ?"),
                                                   {QStringLiteral("Beitrag_%1").arg(k)});
            if (rs.empty() || rs.at(0, QStringLiteral("BeitragAktiv")).toLong() != 1) continue;
            const QString bezeichnung = rs.at(0, QStringLiteral("BeitragBezeichnung")).toString();
            const int spalte = sp.naechste();
            sp.add(Html_Text(bezeichnung), bezeichnung, 7, R);
            if (gBericht.SpalteBeitrag.size() <= static_cast<size_t>(spalte))
                gBericht.SpalteBeitrag.resize(static_cast<size_t>(spalte) + 1, false);
            gBericht.SpalteBeitrag[static_cast<size_t>(spalte)] = true;
            // SpalteBeitrag is indexed by column, BeitragAktiv by k + 1. Example: Beitrag_2
            // landing in column 5 sets SpalteBeitrag[5] and BeitragAktiv[3].
            gBericht.BeitragAktiv[static_cast<size_t>(k) + 1] = true;
        }
    }
}

void wochentagsSpalten(Spalten& sp, int breite, bool mitFreitag) {
    sp.addEach({"MO", "DI", "MI", "DO"}, breite, Z);
    // The fifth column appears only when some pupil has a Friday entry.
    if (mitFreitag) sp.add(QStringLiteral("FR"), breite, Z);
}

}  // namespace

QString Notiz_Bild_Titel() { return mdlAnzeigeWEB_Browser::Bild_Tag(QStringLiteral("Notiz20.jpg")); }

void Spaltenkopf_Festlegen() {
    // Contribution marks are cleared but the vector keeps its size. KontaktNummer is only
    // overwritten, from index 1 on, as the count grows again.
    for (size_t i = 0; i < gBericht.SpalteBeitrag.size(); ++i) gBericht.SpalteBeitrag[i] = false;
    gBericht.BeitragAktiv.fill(false);
    gBericht.AnzahlKontaktSpalten = 0;
    const QString notizTitel = Notiz_Bild_Titel();
    // Read from the last Friday check, so Freitag_Pruefen has to run first for codes 4, 5, 11, 12,
    // 14, 21 and 22.
    const bool freitag = gBericht.FreitagVorhanden;

    Spalten sp;
    const int code = gListenNr;
    if (istSchuelerliste(code)) {
        // Written column by column, so a failing query leaves the count of the report before.
        schuelerlisteSpalten(sp, code);
        sp.fertig();
        return;
    }
    switch (code) {
    case 3:
        sp.add(QStringLiteral("KLASSE"), 15, Z);
        sp.addEach({"MO", "DI", "MI", "DO", "FR"}, 10, Z);
        break;
    case 4:
    case 5:
        // One name and one note column per day: 8 columns, or 10 with Friday.
        for (int tag = 1; tag <= (freitag ? 5 : 4); ++tag) {
            sp.add(QStringLiteral("NAME"), 10, L);
            sp.add(notizTitel, QStringLiteral("NOTIZ"), 7, L);
        }
        break;
    case 6:
        sp.add(QStringLiteral("NAME"), 10, L);
        sp.add(QStringLiteral("KLASSE"), 5, L);
        // Six narrow presence columns, printed "AN" and named "ANWESENHEIT".
        for (int i = 0; i < 6; ++i) sp.add(QStringLiteral("AN"), QStringLiteral("ANWESENHEIT"), 2, L);
        break;
    case 7:
        sp.add(QStringLiteral("NAME"), 9, L);
        sp.add(QStringLiteral("KL"), 3, Z);
        sp.add(QStringLiteral("TAG"), 3, Z);
        sp.add(QStringLiteral("U-ENDE"), QStringLiteral("U"), 9, Z);
        sp.addEach({"ME", "LZ", "AG1", "AG2", "AG3", "AG4", "AG5"}, 9, Z);
        break;
    case 8:
        sp.add(QStringLiteral("NAME"), 11, L);
        sp.add(QStringLiteral("KL"), 3, Z);
        for (int i = 1; i <= gAnzahlAlleZeiten; ++i) {
            const QString zeit =
                static_cast<size_t>(i) < gAlleZeiten.size() ? gAlleZeiten[static_cast<size_t>(i)] : QString();
            sp.add(zeit, 8, Z);
        }
        break;
    case 9: {
        sp.add(QStringLiteral("NAME"), 11, L);
        sp.add(QStringLiteral("KL"), 3, Z);
        // Opens only when no connection is open, so an enclosing connection is left open
        // afterwards.
        Verbindung v(!gConn.isOpen());
        const plat::Recordset rs = gConn.query(QStringLiteral("SELECT * FROM Unterrichtseinheiten ORDER BY Zeit"));
        // Two-day plans repeat the unit times. Example: 6 units on two days give 2 + 12 = 14
        // columns.
        const int runden = gDialogZustand.frmWochenplan.chk2Tage ? 2 : 1;
        for (int runde = 0; runde < runden; ++runde)
            for (int r = 0; r < rs.count(); ++r) sp.add(rs.at(r, QStringLiteral("Zeit")).toString(), 8, Z);
        break;
    }
    case 11:
    case 12:
    case 21:
    case 22:
        sp.add(QStringLiteral("MENSA-ZEIT"), 30, Z);
        wochentagsSpalten(sp, 10, freitag);
        break;
    case 13:
    case 23:
        // Codes 13 and 23 share one layout; only the first title differs.
        sp.add(code == 13 ? QStringLiteral("MENSA") : QStringLiteral("LERNZEIT"), 20, Z);
        sp.add(QStringLiteral("ZEIT"), 20, Z);
        sp.addEach({"A", "B", "C", "D"}, 10, Z);
        sp.add(QStringLiteral("GES"), 10, Z);
        break;
    case 14:
        sp.add(QStringLiteral("NAME"), 18, L);
        wochentagsSpalten(sp, 12, freitag);
        break;
    case 15:
        sp.add(QStringLiteral("NAME"), 22, L);
        sp.add(QStringLiteral("KLASSE"), 7, L);
        sp.add(QStringLiteral("NOTIZ"), 14, L);
        sp.addEach({"MO", "DI", "MI", "DO", "FR"}, 10, Z);
        break;
    case 16:
        sp.add(QStringLiteral("NAME"), 20, L);
        sp.add(QStringLiteral("KL"), 7, L);
        sp.add(QStringLiteral("NOTIZ"), 25, L);
        sp.add(QStringLiteral("MENSA"), 20, Z);
        break;
    case 31:
        sp.add(QStringLiteral("ARBEITSGRUPPE"), 20, L);
        sp.add(QStringLiteral("TAG"), 10, Z);
        sp.add(QStringLiteral("ZEIT"), 10, Z);
        sp.add(QStringLiteral("SUMME"), 10, Z);
        break;
    case 41:
        sp.add(QStringLiteral("NAME"), 15, L);
        sp.add(QStringLiteral("KLASSE"), 3, Z);
        sp.add(QStringLiteral("TAG"), 3, Z);
        sp.add(QStringLiteral("L_NAME"), 13, Z);
        sp.add(QStringLiteral("ZEIT"), 13, Z);
        sp.add(QStringLiteral("NOTIZ"), 20, L);
        break;
    case 42:
        sp.add(QStringLiteral("NAME"), 15, L);
        sp.add(QStringLiteral("KLASSE"), 5, Z);
        sp.add(QStringLiteral("TAG"), 5, Z);
        sp.add(QStringLiteral("UE"), 10, Z);
        sp.add(QStringLiteral("NOTIZ"), 25, L);
        break;
    case 51:
        sp.add(QStringLiteral("ART"), 15, L);
        sp.add(QStringLiteral("BEZEICHNUNG"), 45, L);
        break;
    case 61:
        sp.add(QStringLiteral("NR"), 8, Z);
        sp.add(QStringLiteral("BAUSTEIN"), 45, L);
        break;
    default: break;  // a code without columns
    }
    // Codes not listed end with ListeSpalten 0, so the report file holds the head alone.
    sp.fertig();
}

// ---- Friday check and pupil count ----

void Freitag_Pruefen_2() {
    QString spalte;
    // Codes 4, 11, 12 and 14 check GR1_FR; 5, 21 and 22 check GR2_FR. Other codes give false
    // without a query; a check needs gConn open.
    switch (gListenNr) {
    case 4:
    case 11:
    case 12:
    case 14: spalte = QStringLiteral("GR1_FR"); break;
    case 5:
    case 21:
    case 22: spalte = QStringLiteral("GR2_FR"); break;
    default: gBericht.FreitagVorhanden = false; return;
    }
    // Any row with a non-empty Friday column counts. NULL fails "<> ''" in SQL, so NULL rows do
    // not count.
    gBericht.FreitagVorhanden =
        gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM Stammdaten WHERE %1 <> ''").arg(spalte)).toLong() > 0;
}

void Freitag_Pruefen() {
    // Wraps the check in its own connection, which is closed when v goes out of scope.
    Verbindung v(true);
    Freitag_Pruefen_2();
}

int Anzahl_Schueler_Ermitteln() {
    // Needs gConn open; it counts every Stammdaten row.
    return static_cast<int>(gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM Stammdaten")).toLong());
}

// ---- Names and canteen cells ----

QString Kurzform(const QString& name) {
    // Example: "Ab Cd" gives "A. C." and "Ab" gives "A."; an empty name gives ".".
    const qsizetype p = name.indexOf(QLatin1Char(' '));
    if (p < 0) return name.left(1) + QLatin1Char('.');
    return name.left(1) + QStringLiteral(". ") + name.mid(p + 1, 1) + QLatin1Char('.');
}

QString Name_Text(const QString& vorname, const QString& nachname, int listenArt) {
    // List kinds 1 to 3 pick their shortening and order settings. Any other kind shortens nothing
    // and puts the surname first.
    const size_t k = listenArt >= 1 && listenArt <= 3 ? static_cast<size_t>(listenArt) : 0;
    const QString kuerzung = k ? gNamensKuerzung[k] : QString();
    const QString folge = k ? gNamensFolge[k] : QString();
    QString vn = vorname, nn = nachname;
    if (kuerzung == QStringLiteral("Vorname gekürzt"))
        vn = Kurzform(vn);
    else if (kuerzung == QStringLiteral("Nachname gekürzt"))
        nn = Kurzform(nn);
    // Example: "Vorname gekürzt" with "Vorname Nachname", first name "Ab Cd" and surname "Ef"
    // gives "A. C. Ef".
    return folge == QStringLiteral("Vorname Nachname") ? vn + QLatin1Char(' ') + nn : nn + QLatin1Char(' ') + vn;
}

void Name_Formatieren(const plat::Value& vorname, const plat::Value& nachname, int spalte, int listenArt) {
    // Writes into the row being filled (ListeZeile), escaped.
    gBericht.Zelle(gBericht.ListeZeile, spalte) =
        Html_Text(Name_Text(vorname.toString(), nachname.toString(), listenArt));
}

QString Mensa_Zelle_Ermitteln(const QString& slot) {
    const plat::Recordset rs =
        gConn.query(QStringLiteral("SELECT Zeit, K_Name FROM GR1 WHERE Zeit_K_Name = ? LIMIT 1"), {slot});
    if (rs.empty()) return {};
    // Column 1 is K_Name in the SELECT order.
    const QString kName = rs.at(0, 1).toString();
    if (!gDialogZustand.frmME_jeSchueler.chkMensaMitZeit) return Html_Text(kName);
    QString zeit = rs.at(0, 0).toString();
    // Spaces are removed, so "11:45 - 12:15" prints as "11:45-12:15", above the name.
    zeit.remove(QLatin1Char(' '));
    return Html_Text(zeit) + QStringLiteral("<br /> ") + Html_Text(kName);
}

// ---- Connection ----

Verbindung::Verbindung(bool oeffnen) : m_eigene(oeffnen) {
    // m_eigene remembers whether this object opened the connection, so the destructor closes only
    // in that case.
    if (m_eigene) mdlAllgemein::Datenbank_Oeffnen();
}

Verbindung::~Verbindung() {
    if (m_eigene) mdlAllgemein::Datenbank_Schliessen();
}

}  // namespace mdlDatenAnzeigen
