// The pupil store: readers of the pupil lists, the list filler and the writers of pupil rows (the school-year
// change is in mdlSchuelerDaten_Schuljahr.cpp).
#include "pupils/mdlSchuelerDaten.h"

#include "pupils/mdlSchuelerDaten_intern.h"

#include "platform/database.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "platform/valuetext.h"
#include "pupils/beitraege.h"
#include "shell/Klassenregel.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFehler.h"
#include "shell/wochentage.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QFont>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace mdlSchuelerDaten {

using intern::meldeFehler;

namespace {

const QString kFehlerLesen = QStringLiteral("Fehler beim Lesen der Daten aus der Datenbank!");
const QString kFehlerAendern = QStringLiteral("Fehler beim Ändern der Daten in der Datenbank!");
const QString kNichtGespeichert = QStringLiteral("Die Daten wurden nicht gespeichert!");
const QString kLeerListe = QStringLiteral("Keine deaktivierten Schüler / Schülerinnen vorhanden");

const QStringList& kTage = wochentage::Codes();

// The columns behind field indexes 0..43 of gStammdaten.
const QStringList& feldnamen() {
    static const QStringList namen = [] {
        QStringList n = {"ID",
                         "SCH_Name",
                         "SCH_Vorname",
                         "SCH_Geb",
                         "Klasse",
                         "GV_Name",
                         "GV_Vorname",
                         "Strasse",
                         "PLZ",
                         "Ort",
                         "Tel_privat",
                         "Tel_dienst_Mutter",
                         "Tel_dienst_Vater",
                         "Handy_Mutter",
                         "Handy_Vater",
                         "MI_Beitrag",
                         "BT_Beitrag",
                         "Neu",
                         "NichtOG"};
        for (int k = 1; k <= 5; ++k)
            for (const QString& tag : kTage) n << QStringLiteral("GR%1_%2").arg(k).arg(tag);
        return n;
    }();
    return namen;
}

// The 44 column headers of the pupil list: text, width in twips, centred.
struct Spalte {
    QString text;
    int breite;
    bool mitte;
};

const std::vector<Spalte>& listenSpalten() {
    static const std::vector<Spalte> spalten = [] {
        std::vector<Spalte> s = {
            {"ID", 1, false},
            {"Schüler NN", 1400, false},
            {"Schüler VN", 1400, false},
            {"Geb. Datum", 1200, false},
            {"KL", 600, true},
            {"GV NN", 0, false},
            {"GV VN", 0, false},
            {"Straße", 0, false},
            {"PLZ", 0, false},
            {"Ort", 0, false},
            {"Tel. Privat", 0, false},
            {"Tel.dienst.Mutter", 0, false},
            {"Tel.dienst.Vater", 0, false},
            {"Handy Mutter", 0, false},
            {"Handy Vater", 0, false},
            {"Mitgl.Beitr. €", 0, false},
            {"Betr.Beitr. €", 0, false},
            {"Neu", 800, true},
            {"NichtOG", 800, true},
        };
        for (const QString& gruppe : {QStringLiteral("ME-"), QStringLiteral("LZ-"), QStringLiteral("1.AG-"),
                                      QStringLiteral("2.AG-"), QStringLiteral("3.AG-")})
            for (const QString& tag : kTage) s.push_back({gruppe + tag, 1550, true});
        return s;
    }();
    return spalten;
}

// Leading and trailing blanks (spaces only) removed.
QString ohneLeerzeichen(const QString& s) {
    qsizetype a = 0, b = s.size();
    while (a < b && s.at(a) == QLatin1Char(' ')) ++a;
    while (b > a && s.at(b - 1) == QLatin1Char(' ')) --b;
    return (a == 0 && b == s.size()) ? s : s.mid(a, b - a);
}

// The wait cursor on a window while a read runs.
class WarteCursor {
public:
    explicit WarteCursor(QWidget* w) : m_w(w) {
        if (m_w) m_w->setCursor(Qt::WaitCursor);
    }
    ~WarteCursor() {
        if (m_w) m_w->unsetCursor();
    }
    WarteCursor(const WarteCursor&) = delete;
    WarteCursor& operator=(const WarteCursor&) = delete;

private:
    QWidget* m_w;
};

// The text that field index i stores for a value of its column.
QString feldText(int i, const plat::Value& v) {
    if (v.isNull()) return QString();
    switch (i) {
    case 0:  // ID
        if (v.type() == plat::Value::Type::Text) return v.toString();
        return QString::number(v.toLong());
    case 3:  // SCH_Geb
    case 8:  // PLZ
        return ohneLeerzeichen(v.toString());
    case 15:  // MI_Beitrag
    case 16:  // BT_Beitrag
        // The older fees as every stored fee is read; a text that is no amount shows nothing.
        if (const std::optional<std::int64_t> betrag = beitraege::Gespeichert(v)) return beitraege::Text(*betrag);
        return QString();
    case 17:  // Neu
    case 18:  // NichtOG
        return plat::boolText(v.toBool());
    default: return v.toString();
    }
}

// The condition of a list on the columns of Stammdaten: the readers select by it, and
// Listenstand_Pruefen tests a row with it. A pupil stored without a level (an earlier import gave a
// class such as "VK" none) stands with the pupils, so that the office finds it and gives it its class.
QString bedingung(Liste liste) {
    switch (liste) {
    case Liste::Deaktiviert: return QStringLiteral("aktiv = 0 AND (Schulstufe > 0 OR Schulstufe IS NULL)");
    case Liste::Schulanfaenger: return QStringLiteral("aktiv <> 0 AND Schulstufe = 0");
    case Liste::Aktiv: break;
    }
    return QStringLiteral("aktiv <> 0 AND (Schulstufe > 0 OR Schulstufe IS NULL)");
}

bool einlesen(Liste liste, plat::ListView* lvw) {
    WarteCursor cursor(lvw ? lvw->window() : nullptr);
    if (lvw) {
        lvw->clearItems();
        // The emptied list and the wait cursor are drawn; a click or a key waits until the list is read, as the
        // window's handlers read and close the database themselves.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Only the columns the list shows (a column the table lacks is left out and its entries stay empty).
    QSet<QString> vorhanden;
    try {
        for (const plat::ColumnDef& c : plat::Catalog(gConn).columns(QStringLiteral("Stammdaten")))
            vorhanden.insert(c.name.toLower());
    } catch (const std::exception& e) {
        gAnzahlSchueler = 0;
        meldeFehler(kFehlerLesen, e);
        return false;
    }
    QStringList spalten;
    for (int i = 0; i < kGelesenAnzahl; ++i)
        if (vorhanden.contains(feldnamen().at(i).toLower())) spalten << feldnamen().at(i);
    if (spalten.isEmpty()) spalten << QStringLiteral("ID");  // the statement then reports the missing table
    const QString sql = QStringLiteral("SELECT ") + spalten.join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM Stammdaten WHERE ") + bedingung(liste) +
                        QStringLiteral(" ORDER BY SCH_Name ASC");

    plat::Recordset rs;
    try {
        rs = gConn.query(sql);
    } catch (const std::exception& e) {
        gAnzahlSchueler = 0;
        meldeFehler(kFehlerLesen, e);
        return false;
    }

    gAnzahlSchueler = rs.count();
    if (gAnzahlSchueler <= 0) {
        // The active and deactivated lists keep the rows of the previous read; the school beginners'
        // list holds only the empty row 0.
        if (liste == Liste::Schulanfaenger) gStammdaten.assign(1, std::vector<QString>(kFeldAnzahl));
        return true;
    }

    gStammdaten.assign(static_cast<size_t>(gAnzahlSchueler) + 1, std::vector<QString>(kFeldAnzahl));
    // Columns by name, looked up once; a column the table lacks leaves its entries empty.
    std::vector<int> spalte(kGelesenAnzahl);
    for (int i = 0; i < kGelesenAnzahl; ++i) spalte[i] = rs.columnIndex(feldnamen().at(i));
    for (int r = 0; r < rs.count(); ++r) {
        const std::vector<plat::Value>& zeile = rs.row(r);
        std::vector<QString>& ziel = gStammdaten[static_cast<size_t>(r) + 1];
        for (int i = 0; i < kGelesenAnzahl; ++i) {
            if (spalte[i] < 0) continue;
            ziel[static_cast<size_t>(i)] = feldText(i, zeile[static_cast<size_t>(spalte[i])]);
        }
    }
    return true;
}

void listeVorbereiten(plat::ListView& lvw, int schriftGroesse) {
    lvw.clearItems();
    lvw.clearColumnHeaders();
    lvw.setRootIsDecorated(false);  // one line per item with column headers
    lvw.setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvw.setSelectionBehavior(QAbstractItemView::SelectRows);  // full-row selection
    lvw.setAllColumnsShowFocus(true);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(schriftGroesse);
    lvw.setFont(font);
}

// The ID text of field index 0 in the pattern ("0000", "00000"); a text that is no number stays.
QString idFormat(const QString& id, const QString& muster) {
    bool ok = false;
    const qlonglong n = id.toLongLong(&ok);
    return ok ? plat::formatNumberPattern(n, muster) : id;
}

// ---- Writers ----

}  // namespace

namespace intern {

const QString kFehlerSpeichern = QStringLiteral("Fehler beim Speichern der Daten in der Datenbank!");

void meldeFehler(const QString& text, const std::exception& e) { mdlFehler::Datenbankfehler_Melden(text, e); }

const QStringList& kontaktFelder() {
    static const QStringList f = {"GV_Name",    "GV_Vorname", "Strasse",    "PLZ",    "Ort",
                                  "Tel_privat", "Mobil",      "Tel_Dienst", "E_Mail", "Verwandt"};
    return f;
}

// The class level: the class text without its last character, as a whole number.
std::optional<int> klassenStufe(const QString& klasse) {
    if (klasse.size() < 2) return std::nullopt;
    bool ok = false;
    const int n = klasse.left(klasse.size() - 1).toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return n;
}

QString letztesZeichen(const QString& s) { return s.isEmpty() ? QString() : s.right(1); }

std::optional<StufeUndBuchstabe> stufeDerKlasse(const QString& klasse) {
    const QString k = klasse.trimmed();
    const bool anfaenger = k.size() == 2 && k.at(0) == QLatin1Char('0') && mdlAllgemein::KlassenNR_Pruefen(k);
    if (!anfaenger && !mdlAllgemein::Klassenname_Pruefen(k)) return std::nullopt;
    const std::optional<int> stufe = klassenStufe(k);
    if (!stufe) return std::nullopt;
    return StufeUndBuchstabe{*stufe, letztesZeichen(k)};
}

// Only the columns that table Stammdaten has (an older file may lack the later booking columns).
Felder nurVorhandene(const Felder& f) {
    QSet<QString> vorhanden;
    for (const plat::ColumnDef& c : plat::Catalog(gConn).columns(QStringLiteral("Stammdaten")))
        vorhanden.insert(c.name.toLower());
    if (vorhanden.isEmpty()) return f;  // let the statement report the missing table
    Felder out;
    out.reserve(f.size());
    for (const auto& p : f)
        if (vorhanden.contains(p.first.toLower())) out.push_back(p);
    return out;
}

// Creates the class in Klassen when it has no rows there. Reports a failure; the pupil row stays.
void klassePruefenUndAnlegen(const QString& klasse) {
    try {
        const plat::Recordset rs = gConn.query(QStringLiteral("SELECT Klasse FROM Klassen WHERE %1 = ?")
                                                   .arg(Klassenregel::SqlSchluessel(QStringLiteral("Klasse"))),
                                               {plat::Value::text(Klassenregel::Schluessel(klasse))});
        if (rs.count() == 0) mdlAllgemein::Klasse_Neu(klasse);
    } catch (const std::exception& e) {
        meldeFehler(QStringLiteral("Fehler beim Anlegen der Klasse ") + klasse + QStringLiteral(" in der Datenbank!"),
                    e);
    }
}

// Says why this workstation no longer holds the lock of pupil id (see the header).
QString gesperrtText(const QString& halter, Vorhaben vorhaben) {
    switch (vorhaben) {
    case Vorhaben::Loeschen:
        return QStringLiteral("Der Datensatz wurde nicht gelöscht. Er wird gerade von ") + halter +
               QStringLiteral(" bearbeitet! Bitte versuchen Sie es später erneut.");
    case Vorhaben::Aktivieren:
        return QStringLiteral("Der Datensatz wurde nicht aktiviert, die Änderungen wurden nicht gespeichert. ") +
               QStringLiteral("Er wird gerade von ") + halter +
               QStringLiteral(" bearbeitet! Bitte versuchen Sie es später erneut.");
    case Vorhaben::Laden:
        return QStringLiteral("Der Datensatz kann nicht bearbeitet werden. Er wird gerade von ") + halter +
               QStringLiteral(" bearbeitet!");
    case Vorhaben::Speichern: break;
    }
    return QStringLiteral("Der Datensatz wird gerade von ") + halter +
           QStringLiteral(
               " bearbeitet. Die Änderungen wurden nicht gespeichert! Ihre Eingaben bleiben erhalten; bitte "
               "speichern Sie später erneut.");
}

QString sperreVerlorenText(int id, Vorhaben vorhaben) {
    const plat::Recordset rs = gConn.query(QStringLiteral("SELECT PC_Name FROM Stammdaten WHERE ID = ?"), {id});
    if (rs.empty()) return QStringLiteral("Der Datensatz wurde nicht gefunden. Er wurde inzwischen gelöscht!");
    const QString pc = rs.at(0, 0).toString();
    if (!pc.isEmpty() && pc != gPCName) return gesperrtText(pc, vorhaben);
    return QStringLiteral("Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz bearbeitet. ") +
           nichtGetan(vorhaben);
}

QString nichtGetan(Vorhaben vorhaben) {
    switch (vorhaben) {
    case Vorhaben::Loeschen: return QStringLiteral("Er wurde nicht gelöscht!");
    case Vorhaben::Aktivieren:
        return QStringLiteral("Der Datensatz wurde nicht aktiviert, die Änderungen wurden nicht gespeichert!");
    case Vorhaben::Laden: return QStringLiteral("Er wurde nicht geladen!");
    case Vorhaben::Speichern: break;
    }
    return QStringLiteral("Die Änderungen wurden nicht gespeichert!");
}

bool beitraegeGenommen(const SchuelerEingabe& e, bool keinBetragLeer, const QString& danach) {
    auto abgelehnt = [&danach](const QString& feld, const QString& text, bool grenze) {
        plat::MsgBox(QStringLiteral("Ungültiger Eintrag im Feld %1: '%2'. ").arg(feld, text) +
                         (grenze ? beitraege::kGrenzeText + QLatin1Char(' ') : QString()) + danach,
                     plat::mb::Exclamation);
        return false;
    };
    std::vector<std::int64_t> werte;
    for (size_t i = 0; i < beitraege::kAnzahl; ++i) {
        const QString& t = e.txtBeitrag[i];
        if (t.isEmpty()) continue;
        beitraege::Fehler fehler = beitraege::Fehler::Keiner;
        if (const auto v = beitraege::Auf_Cent(t, &fehler)) {
            werte.push_back(*v);
        } else if (fehler == beitraege::Fehler::Grenze || !keinBetragLeer) {
            return abgelehnt(QStringLiteral("Beitrag"), t, fehler == beitraege::Fehler::Grenze);
        }
    }
    const plat::CurrencySum summe = beitraege::Summe(werte);
    if (!beitraege::Im_Rahmen(summe)) return abgelehnt(QStringLiteral("SUMME"), beitraege::Text(summe), true);
    return true;
}

const QString kSperreGehalten =
    QStringLiteral(" WHERE ID = ? AND ZeitStempel = ? COLLATE BINARY AND PC_Name = ? COLLATE BINARY");

}  // namespace intern

namespace {

using namespace intern;

// The columns from the building block to the remark, in the order of the field table, except the fees
// and the flags.
void weitereFelder(Felder& f, const SchuelerEingabe& e) {
    for (int k = 1; k <= 7; ++k)
        for (int d = 0; d < 5; ++d)
            f.emplace_back(QStringLiteral("GR%1_%2").arg(k).arg(kTage.at(d)),
                           plat::Value::text(e.cmbGR[static_cast<size_t>(k - 1)][static_cast<size_t>(d)]));
    for (int i = 1; i <= 3; ++i)
        for (int n = 0; n < 10; ++n)
            f.emplace_back(kontaktFelder().at(n) + QString::number(i),
                           plat::Value::text(e.txtGV[static_cast<size_t>(i - 1)][static_cast<size_t>(n)]));
    f.emplace_back(QStringLiteral("NotfallRN"), plat::Value::text(e.txtNotfallRN));
    f.emplace_back(QStringLiteral("Anmerkung"), plat::Value::text(e.rtfAnmerkung));
}

// The fee columns of a new row (the boxes checked by beitraegeGenommen): each fee the amount its box
// shows, an empty box or one that holds no number without a value; Beitrag_7 the exact sum of these
// amounts, without a value when neither a fee box nor the sum box holds text.
void beitraegeNeu(Felder& f, const SchuelerEingabe& e) {
    std::vector<std::int64_t> werte;
    bool text = !e.txtBeitrag[beitraege::kAnzahl].isEmpty();
    for (size_t i = 0; i < beitraege::kAnzahl; ++i) {
        const std::optional<std::int64_t> v = beitraege::Auf_Cent(e.txtBeitrag[i]);
        if (v) werte.push_back(*v);
        text = text || !e.txtBeitrag[i].isEmpty();
        f.emplace_back(QStringLiteral("Beitrag_%1").arg(i), v ? plat::Value::currency(*v) : plat::Value::null());
    }
    const std::optional<std::int64_t> summe = beitraege::Im_Rahmen(beitraege::Summe(werte));
    f.emplace_back(QStringLiteral("Beitrag_7"), text && summe ? plat::Value::currency(*summe) : plat::Value::null());
}

// Every column of a new row, in the order of the field table. klasse: the class as it is stored, Null leaving
// Klasse unassigned; the letter is its last character.
Felder felderNeu(const SchuelerEingabe& e, const plat::Value& klasse, const plat::Value& stufe) {
    Felder f;
    f.reserve(90);
    f.emplace_back(QStringLiteral("aktiv"), plat::Value::boolean(true));
    f.emplace_back(QStringLiteral("SCH_Name"), plat::Value::text(plat::trimmedToWhatShows(e.txtSCH[0])));
    f.emplace_back(QStringLiteral("SCH_Vorname"), plat::Value::text(plat::trimmedToWhatShows(e.txtSCH[1])));
    f.emplace_back(QStringLiteral("SCH_Geb"), plat::Value::text(e.txtSCH[2]));
    if (!klasse.isNull()) f.emplace_back(QStringLiteral("Klasse"), klasse);
    f.emplace_back(QStringLiteral("Schulstufe"), stufe);
    f.emplace_back(QStringLiteral("Kl_Nr"),
                   plat::Value::text(klasse.isNull() ? QString() : letztesZeichen(klasse.toString())));
    f.emplace_back(QStringLiteral("Neu"), plat::Value::boolean(e.chkNeu == 1));
    f.emplace_back(QStringLiteral("NichtOG"), plat::Value::boolean(e.chkNichtOG == 1));
    f.emplace_back(QStringLiteral("Schwimmer"),
                   plat::Value::text(e.chkSchwimmer == 1 ? QStringLiteral("JA") : QStringLiteral("NEIN")));
    f.emplace_back(QStringLiteral("Baustein"), plat::Value::text(e.cmbBaustein));
    f.emplace_back(QStringLiteral("Kennung"), plat::Value::text(e.txtKennung));
    beitraegeNeu(f, e);
    weitereFelder(f, e);
    return f;
}

// Whether the register's pupils of e's name are still those the user saw: none that may be the same child, and none
// besides namensgleiche (see SchuelerIn_Daten_NEU).
bool namensgleicheWieGesehen(const SchuelerEingabe& e, const std::vector<int>& namensgleiche) {
    const Namensvergleich v = Namensgleiche_Beurteilen(gConn, {e.txtSCH[0], e.txtSCH[1]}, e.txtSCH[2]);
    return v.vielleichtDasselbe.empty() && std::all_of(v.andere.begin(), v.andere.end(), [&](const Namensgleicher& s) {
               return std::find(namensgleiche.begin(), namensgleiche.end(), s.id) != namensgleiche.end();
           });
}

// Inserts the row of input e, unless a slot or block value names no unit or block at this moment, or the register's
// pupils of its name are no longer those the user saw (namensgleiche, if given); both checked in the same transaction.
// A refusal of a choice is shown after the transaction has ended.
bool zeileEinfuegen(const SchuelerEingabe& e, const Felder& f, int* neueId, Ablehnung* ablehnung,
                    const std::vector<int>* namensgleiche) {
    std::vector<Ablehnung::Auswahl> veraltet;
    try {
        const Felder spalten = nurVorhandene(f);
        plat::Transaction t(gConn);
        if (namensgleiche && !namensgleicheWieGesehen(e, *namensgleiche)) {
            if (ablehnung) ablehnung->namensgleicheGeaendert = true;
            return false;
        }
        veraltet = veralteteAuswahl(spalten);
        if (veraltet.empty()) {
            const std::int64_t id = gConn.insert(QStringLiteral("Stammdaten"), spalten);
            t.commit();
            if (neueId) *neueId = static_cast<int>(id);
            return true;
        }
    } catch (const std::exception& e) {
        meldeFehler(kFehlerSpeichern, e);
        return false;
    }
    plat::MsgBox(veraltetMeldung(veraltet, Vorhaben::Speichern), plat::mb::Exclamation);
    if (ablehnung) ablehnung->veraltet = std::move(veraltet);
    return false;
}

bool einzelAnweisung(const QString& sql, int id) {
    try {
        gConn.execute(sql, {plat::Value::integer(id)});
        return true;
    } catch (const std::exception& e) {
        meldeFehler(kFehlerAendern, e);
        return false;
    }
}

}  // namespace

QString Feldname(int feldIndex) {
    if (feldIndex < 0 || feldIndex >= kGelesenAnzahl) return QString();
    return feldnamen().at(feldIndex);
}

// ---- Readers ----

bool Stammdaten_Einlesen_Aktiv(plat::ListView* lvwZuLeeren) { return einlesen(Liste::Aktiv, lvwZuLeeren); }

bool Stammdaten_Einlesen_Deaktiviert(plat::ListView* lvwZuLeeren) { return einlesen(Liste::Deaktiviert, lvwZuLeeren); }

bool Stammdaten_Einlesen_Schulanfaenger(plat::ListView* lvwZuLeeren) {
    return einlesen(Liste::Schulanfaenger, lvwZuLeeren);
}

// ---- List ----

void Stammdaten_ListView_Fuellen(plat::ListView& lvw) {
    const bool updates = lvw.updatesEnabled();
    lvw.setUpdatesEnabled(false);
    listeVorbereiten(lvw, 9);
    for (const Spalte& s : listenSpalten())
        lvw.addColumnHeader(s.text, s.breite, s.mitte ? Qt::AlignHCenter : Qt::AlignLeft);

    if (gAnzahlSchueler >= 1) {
        const int letzte = static_cast<int>(gStammdaten.size()) - 1;
        for (int r = 1; r <= letzte; ++r) {
            const std::vector<QString>& z = gStammdaten[static_cast<size_t>(r)];
            auto feld = [&z](int i) {
                return static_cast<size_t>(i) < z.size() ? z[static_cast<size_t>(i)] : QString();
            };
            QStringList unter;
            unter.reserve(kGelesenAnzahl - 1);
            for (int k = 1; k < kGelesenAnzahl; ++k) {
                QString text = feld(k);
                if (k == 3 || k == 8)
                    text = ohneLeerzeichen(text);
                else if (k == 17 || k == 18)
                    text = (text == QStringLiteral("Wahr")) ? QStringLiteral("1") : QString();
                unter << text;
            }
            lvw.addItem(QStringLiteral("A") + idFormat(feld(0), QStringLiteral("00000")),
                        idFormat(feld(0), QStringLiteral("0000")), unter);
        }
    }
    lvw.setUpdatesEnabled(updates);
}

void Stammdaten_Liste_Leer_Anzeigen(plat::ListView& lvw) {
    listeVorbereiten(lvw, 10);
    lvw.addColumnHeader(QString(), 12000, Qt::AlignLeft);
    lvw.addItem(QString(), kLeerListe);
}

bool Bausteine_Combo_Fuellen(QComboBox& cmbBaustein) {
    WarteCursor cursor(cmbBaustein.window());
    cmbBaustein.clear();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);  // drawn; input waits until it is filled
    cmbBaustein.addItem(QString());
    bool ok = true;
    try {
        const plat::Recordset rs = gConn.query(QStringLiteral("SELECT Bausteine FROM Bausteine ORDER BY ID ASC"));
        for (int r = 0; r < rs.count(); ++r) cmbBaustein.addItem(rs.at(r, 0).toString());
    } catch (const std::exception& e) {
        meldeFehler(kFehlerLesen, e);
        ok = false;
    }
    cmbBaustein.setCurrentIndex(-1);
    return ok;
}

// ---- Writers ----

QString Listenschluessel(int id) {
    return QStringLiteral("A") + idFormat(QString::number(id), QStringLiteral("00000"));
}

bool SchuelerIn_Daten_NEU(const SchuelerEingabe& e, int* neueId, Ablehnung* ablehnung,
                          const std::vector<int>* namensgleiche) {
    if (!beitraegeGenommen(e, true, kNichtGespeichert)) return false;
    QString klasse;
    try {
        klasse = Klasse_Wie_Klassenliste(e.txtSCH[3].trimmed());
    } catch (const std::exception& ex) {
        meldeFehler(kFehlerSpeichern, ex);
        return false;
    }
    const std::optional<int> stufe = klassenStufe(klasse);
    if (!zeileEinfuegen(
            e, felderNeu(e, plat::Value::text(klasse), stufe ? plat::Value::integer(*stufe) : plat::Value::null()),
            neueId, ablehnung, namensgleiche))
        return false;
    klassePruefenUndAnlegen(klasse);
    return true;
}

bool Schulanfaenger_Daten_NEU(const SchuelerEingabe& e, int* neueId, Ablehnung* ablehnung,
                              const std::vector<int>* namensgleiche) {
    if (!beitraegeGenommen(e, true, kNichtGespeichert)) return false;
    QString k;
    try {
        k = Klasse_Wie_Klassenliste(Schulanfaenger_Klasse_Neu(e.txtSCH[3].trimmed()));
    } catch (const std::exception& ex) {
        meldeFehler(kFehlerSpeichern, ex);
        return false;
    }
    const plat::Value klasse = k.isEmpty() ? plat::Value() : plat::Value::text(k);  // none: Klasse unassigned
    return zeileEinfuegen(e, felderNeu(e, klasse, plat::Value::integer(0)), neueId, ablehnung, namensgleiche);
}

QString Klasse_Wie_Klassenliste(const QString& klasse) {
    if (klasse.isEmpty()) return klasse;
    // The class list's own spelling first, then its oldest row (an older file may hold both spellings, or the class
    // with blanks around it); the spelling without those blanks.
    const plat::Recordset rs = gConn.query(
        QStringLiteral("SELECT Klasse FROM Klassen WHERE %1 = ? ORDER BY Klasse = ? COLLATE BINARY DESC, ID LIMIT 1")
            .arg(Klassenregel::SqlSchluessel(QStringLiteral("Klasse"))),
        {plat::Value::text(Klassenregel::Schluessel(klasse)), plat::Value::text(klasse)});
    if (rs.empty() || rs.at(0, 0).isNull()) return klasse;
    return rs.at(0, 0).toString().trimmed();
}

QString Schulanfaenger_Klasse_Neu(const QString& klasse) {
    if (klasse.size() == 1) return QStringLiteral("0") + klasse;
    if (klasse.size() == 2) return klasse;
    return QString();
}

QString Schulanfaenger_Klasse_Normalisieren(const QString& klasse) {
    QString k = klasse;
    if (k.isEmpty()) k = QStringLiteral("0");
    if (k.size() == 1) k = QStringLiteral("0") + k;
    return k;
}

bool Sperre_Gehalten(int id, const QString& zeitStempel, Vorhaben vorhaben, QString* meldung) {
    try {
        // A change to nothing: its count of rows says whether the lock is held, and it takes the
        // database's write lock so that the row stays so until the caller's transaction ends.
        if (gConn.execute(QStringLiteral("UPDATE Stammdaten SET ZeitStempel = ZeitStempel") + kSperreGehalten,
                          {plat::Value::integer(id), plat::Value::text(zeitStempel), plat::Value::text(gPCName)}) == 1)
            return true;
        const QString text = sperreVerlorenText(id, vorhaben);
        if (meldung)
            *meldung = text;
        else
            plat::MsgBox(text);
    } catch (const std::exception& e) {
        meldeFehler(kFehlerAendern, e);
    }
    return false;
}

bool Listenstand_Pruefen(int id, Liste liste, Vorhaben vorhaben, QString* meldung) {
    const plat::Recordset rs = gConn.query(QStringLiteral("SELECT CASE WHEN ") + bedingung(liste) +
                                               QStringLiteral(" THEN 1 ELSE 0 END, aktiv, Schulstufe, Klasse "
                                                              "FROM Stammdaten WHERE ID = ?"),
                                           {id});
    if (!rs.empty() && rs.at(0, 0).toLong() == 1) return true;
    if (!meldung) return false;

    const QString anderswo = QStringLiteral("Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz ");
    QString was;
    if (rs.empty()) {
        was = QStringLiteral("Der Datensatz ist nicht mehr vorhanden.");
    } else {
        const plat::Value& aktiv = rs.at(0, 1);
        const plat::Value& stufe = rs.at(0, 2);
        const bool aktivGesucht = liste != Liste::Deaktiviert;
        if (!aktiv.isNull() && aktiv.toBool() != aktivGesucht) {
            was = anderswo + (aktivGesucht ? QStringLiteral("gelöscht.") : QStringLiteral("wieder aktiviert."));
        } else if (liste == Liste::Schulanfaenger) {
            const QString klasse = rs.at(0, 3).toString();
            was = QStringLiteral("Der Datensatz gehört inzwischen nicht mehr zu den Schulanfängern") +
                  (klasse.isEmpty() ? QString() : QStringLiteral(" (Klasse „") + klasse + QStringLiteral("“)")) +
                  QLatin1Char('.');
        } else if (!stufe.isNull() && stufe.toLong() == 0) {
            was = QStringLiteral("Der Datensatz gehört inzwischen zu den Schulanfängern.");
        } else {
            was = QStringLiteral("Der Datensatz gehört inzwischen nicht mehr zu dieser Liste.");
        }
    }
    switch (vorhaben) {
    case Vorhaben::Speichern: *meldung = was + QStringLiteral(" Die Änderungen wurden nicht gespeichert!"); break;
    case Vorhaben::Loeschen:
    case Vorhaben::Aktivieren: *meldung = was + QStringLiteral(" Es wurde nichts geändert!"); break;
    case Vorhaben::Laden:
        *meldung =
            was + QStringLiteral(" Er wurde nicht geladen, es wurde nichts geändert. Die Liste wurde neu eingelesen.");
        break;
    }
    return false;
}

bool Sperre_Sichern(int id, QString& zeitStempel, Vorhaben vorhaben, std::optional<Liste> liste, Ablehnung* ablehnung) {
    auto nichtInListe = [ablehnung] {
        if (ablehnung) ablehnung->nichtInListe = true;
    };
    try {
        QString neu;
        QString halter;
        QString meldung;
        {
            // The lock is taken back only for a pupil that still stands in the window's list; else the
            // transaction undoes it, and nothing is written.
            plat::Transaction t(gConn);
            if (mdlAllgemein::Sperre_Zurueckholen(id, zeitStempel, &neu, &halter) &&
                (!liste || Listenstand_Pruefen(id, *liste, vorhaben, &meldung))) {
                t.commit();
                zeitStempel = neu;
                return true;
            }
        }
        if (!meldung.isEmpty()) {
            nichtInListe();
            plat::MsgBox(meldung, plat::mb::Exclamation);
            return false;
        }
        if (halter.isEmpty() && gConn.query(QStringLiteral("SELECT ID FROM Stammdaten WHERE ID = ?"), {id}).empty()) {
            nichtInListe();
            plat::MsgBox(QStringLiteral("Der Datensatz wurde nicht gefunden. Er wurde inzwischen gelöscht!"));
            return false;
        }
        plat::MsgBox(gesperrtText(halter, vorhaben), plat::mb::Exclamation);
    } catch (const std::exception& e) {
        // A re-activation says that the pupil stays deactivated.
        meldeFehler(vorhaben == Vorhaben::Aktivieren ? kFehlerAendern + QLatin1Char(' ') + nichtGetan(vorhaben)
                                                     : kFehlerAendern,
                    e);
    }
    return false;
}

bool SchuelerIn_DEAKTIVIEREN(int id) {
    return einzelAnweisung(QStringLiteral("UPDATE Stammdaten SET aktiv = 0 WHERE ID = ?"), id);
}

bool SCH_Notizen_LOESCHEN(int id) {
    return einzelAnweisung(QStringLiteral("DELETE FROM SCH_Notiz WHERE SCH_ID = ?"), id);
}

bool SchuelerIn_AKTIVIEREN(int id) {
    return einzelAnweisung(QStringLiteral("UPDATE Stammdaten SET aktiv = 1 WHERE ID = ?"), id);
}

bool Schulanfaenger_LOESCHEN(int id) {
    return einzelAnweisung(QStringLiteral("DELETE FROM Stammdaten WHERE ID = ?"), id);
}

}  // namespace mdlSchuelerDaten
