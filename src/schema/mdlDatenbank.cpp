#include "schema/mdlDatenbank.h"

#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/valuetext.h"
#include "schema/mdlTabellen.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFehler.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace mdlDatenbank {

using namespace mdlTabellen;
using plat::ColumnDef;
using plat::Value;
namespace ct = plat::coltype;

namespace {

// Error numbers shown in the messages of the column operations: an object not found in its
// collection, and any other failure of the database engine.
constexpr int kNichtGefunden = 3265;
constexpr int kDatenbankFehler = -2147467259;

void fehlerZeigen(int nummer, const QString& text, const QString& titel) {
    plat::MsgBox(QStringLiteral("Fehler %1: %2").arg(nummer).arg(text), plat::mb::OKOnly | plat::mb::Critical, titel);
}

// A failure of the database itself: the German sentence under the error number, why (mdlFehler), the
// engine's text and statement in the log.
void datenbankfehlerZeigen(const QString& satz, const std::exception& e, const QString& titel) {
    mdlFehler::Datenbankfehler_Melden(QStringLiteral("Fehler %1: %2").arg(kDatenbankFehler).arg(satz), e,
                                      plat::mb::OKOnly | plat::mb::Critical, titel);
}

// ---- Rows of Einstellungen ----

using Felder = std::vector<std::pair<QString, Value>>;

// A settings row; Yes/No columns not given read No, as stored files of older installations hold them.
void einstellungEinfuegen(plat::Connection& c, Felder f) {
    auto hat = [&f](const char* n) {
        for (const auto& p : f)
            if (p.first == QLatin1String(n)) return true;
        return false;
    };
    if (!hat("Fett")) f.emplace_back(QStringLiteral("Fett"), Value(false));
    if (!hat("Kursiv")) f.emplace_back(QStringLiteral("Kursiv"), Value(false));
    c.insert(QStringLiteral("Einstellungen"), f);
}

bool einstellungVorhanden(plat::Connection& c, const QString& feld) {
    return !c.query(QStringLiteral("SELECT * FROM Einstellungen WHERE Feld = ?"), {feld}).empty();
}

const QString kGroesse = QStringLiteral("Grösse");
const QString kSchuelerZusatz = QStringLiteral("SchülerZusatz");
const QString kZeitueberschneidung = QStringLiteral("Ü-Zeitüberschneidung");

void formatZeile(plat::Connection& c, const QString& feld, int groesse, bool fett) {
    einstellungEinfuegen(c, {{"Feld", feld}, {kGroesse, groesse}, {"Fett", fett}, {"Kursiv", false}});
}

void namensformatZeilen(plat::Connection& c) {
    const QString nachnameGekuerzt = QStringLiteral("Nachname gekürzt");
    const QString ungekuerzt = QStringLiteral("Ungekürzt");
    const QString vornameNachname = QStringLiteral("Vorname Nachname");
    einstellungEinfuegen(
        c, {{"Feld", "Name_Liste_ME_LZ"}, {"NameKurz", nachnameGekuerzt}, {"NameZuerst", vornameNachname}});
    einstellungEinfuegen(c, {{"Feld", "Name_Liste_AG"}, {"NameKurz", ungekuerzt}, {"NameZuerst", vornameNachname}});
    einstellungEinfuegen(c, {{"Feld", "Name_Wochenplan"}, {"NameKurz", ungekuerzt}, {"NameZuerst", vornameNachname}});
}

void wochenplanZeilen(plat::Connection& c) {
    formatZeile(c, QStringLiteral("WochenPlanKopfZeile"), 10, true);
    formatZeile(c, QStringLiteral("WochenPlanZeile"), 8, false);
}

void zeitueberschneidungZeile(plat::Connection& c) {
    einstellungEinfuegen(c, {{"Feld", kZeitueberschneidung}, {kGroesse, 1}});
}

void beitragZeilen(plat::Connection& c) {
    for (int i = 0; i <= 6; ++i) {
        Felder f{{"Feld", QStringLiteral("Beitrag_%1").arg(i)}, {"BeitragAktiv", i <= 1 ? 1 : 0}};
        if (i == 0)
            f.emplace_back(QStringLiteral("BeitragBezeichnung"), Value("Mitgliedsbeitrag"));
        else if (i == 1)
            f.emplace_back(QStringLiteral("BeitragBezeichnung"), Value("Betreuungsbeitrag"));
        einstellungEinfuegen(c, f);
    }
}

// ---- The fee conversion ----

// An old fee (MI_Beitrag, BT_Beitrag) read as every stored fee is read (plat::storedAmount: a number as it
// is, a text the German or the English way): no value (also an empty or blank text), 0 or less gives 0; a
// value that is no amount none.
std::optional<std::int64_t> alterBeitrag(const Value& v) {
    if (v.isNull() || (v.type() == Value::Type::Text && v.toString().trimmed().isEmpty())) return 0;
    const std::optional<std::int64_t> betrag = plat::storedAmount(v);
    if (!betrag) return std::nullopt;
    return *betrag > 0 ? *betrag : 0;
}

// An old fee as the message names it: on one line, at most 60 characters.
QString alterText(const Value& v) {
    const QString t = v.toString().simplified();
    return t.size() > 60 ? plat::leftWhole(t, 60) + QStringLiteral("…") : t;
}

// The message after the fee conversion, one line for each old fee that is no amount (the first 12, then
// how many more).
QString keinBetragMeldung(const QStringList& zeilen) {
    constexpr int kAngezeigt = 12;
    QString text = QStringLiteral(
        "Bei der Umstellung der Beiträge ließen sich diese alten Beiträge nicht als Betrag lesen. Ihre "
        "Beitragsfelder bleiben leer; bitte tragen Sie die Beiträge im Schülerfenster ein.\r\n");
    for (int i = 0; i < zeilen.size() && i < kAngezeigt; ++i) text += QStringLiteral("\r\n- ") + zeilen.at(i);
    if (zeilen.size() > kAngezeigt) text += QStringLiteral("\r\n- ... und %1 weitere").arg(zeilen.size() - kAngezeigt);
    return text;
}

void zusatzZeilen(plat::Connection& c) {
    for (const char* feld : {"Schwimmer", "Baustein", "Kennung"})
        einstellungEinfuegen(c, {{"Feld", feld}, {kSchuelerZusatz, 0}});
}

void gvZeilen(plat::Connection& c) {
    for (const char* feld : {"GV1", "GV2", "GV3"})
        for (int n = 0; n <= 9; ++n)
            einstellungEinfuegen(c, {{"Feld", feld}, {"Bezeichnung", Kontakt_Bezeichnungen().at(n)}, {"Nummer", n}});
}

void kategorienZeilen(plat::Connection& c) {
    for (int id = 0; id < Kontakt_Kategorien().size(); ++id)
        c.insert(QStringLiteral("KategorieKontakte"), {{"ID", id}, {"Name", Kontakt_Kategorien().at(id)}});
}

void kontaktZeilen(plat::Connection& c, const QStringList& bezeichnungen) {
    for (int n = 0; n <= 9; ++n)
        einstellungEinfuegen(c, {{"Feld", "Kontakt"},
                                 {"Bezeichnung", bezeichnungen.value(n)},
                                 {"Nummer", n},
                                 {"KategorieKontakte", Kontakt_Kategorien_je_Feld().at(n)}});
}

// ---- Maintenance helpers ----

// The maintenance first only looks (nurPruefen): every helper below that would change the file
// throws AenderungNoetig instead, so that a current database is never locked for writing (another
// workstation may be writing at that moment). Only when something is missing does it run again,
// changing, inside one write transaction.
struct AenderungNoetig {};
bool nurPruefen = false;

void aendern() {
    if (nurPruefen) throw AenderungNoetig{};
}

void spalteErgaenzen(const QString& tabelle, const ColumnDef& s) {
    if (nurPruefen) {
        if (!plat::Catalog(gConn).column(tabelle, s.name)) aendern();
        return;
    }
    Spalte_Ergaenzen(gConn, tabelle, s);
}

// True when the table was created.
bool tabelleErgaenzen(const Tabelle& tabelle) {
    if (nurPruefen) {
        plat::Catalog cat(gConn);
        if (!cat.hasTable(tabelle.name)) aendern();
        for (const ColumnDef& s : tabelle.spalten)
            if (!cat.column(tabelle.name, s.name)) aendern();
        return false;
    }
    return Tabelle_Ergaenzen(gConn, tabelle);
}
void textSpalte(const QString& tabelle, const QString& name) { spalteErgaenzen(tabelle, Spalte(name, ct::Text)); }

// The type of one column in the current layout.
ColumnDef layoutSpalte(const QString& tabelle, const QString& name) {
    for (const ColumnDef& s : Layout(tabelle).spalten)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0) return s;
    throw plat::DbError(QStringLiteral("Die Spalte %1 der Tabelle %2 ist unbekannt.").arg(name, tabelle));
}
void layoutSpalteErgaenzen(const QString& tabelle, const QString& name) {
    spalteErgaenzen(tabelle, layoutSpalte(tabelle, name));
}

// Splits the class names of Klassen into school level and class letter.
void klassenTeilen() {
    const plat::Recordset rs = gConn.query(QStringLiteral("SELECT ID, Klasse, Schulstufe, KlassenNR FROM Klassen"));
    for (int r = 0; r < rs.count(); ++r) {
        const Value k = rs.at(r, QStringLiteral("Klasse"));
        if (k.isNull()) continue;
        const QString name = k.toString();
        QString stufe, buchstabe;
        if (name.size() == 2) {
            stufe = name.left(1);
            buchstabe = name.right(1);
        } else if (name.size() == 3 && plat::isNumeric(name.left(2))) {
            stufe = name.left(2);
            buchstabe = name.right(1);
        } else {
            continue;
        }
        gConn.execute(QStringLiteral("UPDATE Klassen SET Schulstufe=?, KlassenNR=? WHERE ID=?"),
                      {stufe, buchstabe, rs.at(r, QStringLiteral("ID"))});
    }
}

// True when the mark is due; used by each conversion inside its transaction, so that a
// conversion another workstation has just finished does not run twice.
bool markeOffen(int marke) { return (Marken_Lesen(gConn) & marke) != 0; }
void markeLoeschen(int marke) { Marken_Schreiben(gConn, Marken_Lesen(gConn) & ~marke); }

// Writes lines to a protocol file; a file that cannot be written stops the conversion.
void protokoll(const QString& pfad, const QStringList& zeilen, bool neu) {
    const bool ok = neu ? plat::writeLines(pfad, zeilen) : plat::appendLines(pfad, zeilen);
    if (!ok)
        throw plat::DbError(QStringLiteral("Die Protokolldatei \"%1\" kann nicht geschrieben werden.")
                                .arg(QDir::toNativeSeparators(pfad)));
}

}  // namespace

// ---- Column operations ----

int ADO_CheckFieldType(plat::Connection& conn, const QString& table, const QString& column) {
    const QString titel = QStringLiteral("modKap02.ADO_CheckFieldType");
    try {
        plat::Catalog cat(conn);
        if (!cat.hasTable(table)) {
            fehlerZeigen(kNichtGefunden, QStringLiteral("Die Tabelle %1 wurde nicht gefunden.").arg(table), titel);
            return 0;
        }
        const auto s = cat.column(table, column);
        if (!s) {
            fehlerZeigen(kNichtGefunden,
                         QStringLiteral("Die Spalte %1 wurde in der Tabelle %2 nicht gefunden.").arg(column, table),
                         titel);
            return 0;
        }
        return s->type;
    } catch (const std::exception& e) {
        datenbankfehlerZeigen(
            QStringLiteral("Der Datentyp der Spalte %1 der Tabelle %2 konnte nicht gelesen werden.").arg(column, table),
            e, titel);
    }
    return 0;
}

bool DDL_ChangeFieldAdo(plat::Connection& conn, const QString& table, const QString& column, const QString& typeText) {
    const QString titel = QStringLiteral("modKap02.DDL_ChangeFieldAdo");
    try {
        if (typeText.compare(QLatin1String("Character"), Qt::CaseInsensitive) != 0)
            throw plat::DbError(QStringLiteral("Der Datentyp %1 wird nicht unterstützt.").arg(typeText));
        if (!plat::isPlainIdentifier(table) || !plat::isPlainIdentifier(column))
            throw plat::DbError(QStringLiteral("Der Name %1.%2 ist nicht zulässig.").arg(table, column));
        // The catalogue turns every value into its German text: a date "dd.mm.yyyy", the form in which the pupil
        // window shows and takes a date of birth.
        plat::Catalog(conn).setColumnType(table, column, ct::Text);
        return true;
    } catch (const std::exception& e) {
        datenbankfehlerZeigen(QStringLiteral("Der Datentyp der Spalte %1 der Tabelle %2 konnte nicht geändert werden.")
                                  .arg(column, table),
                              e, titel);
    }
    return false;
}

bool Spalte_Vorhanden(plat::Connection& conn, const QString& table, const QString& column) {
    try {
        return plat::Catalog(conn).column(table, column).has_value();
    } catch (...) {
        return false;
    }
}

// ---- Maintenance at every start ----

namespace {

struct Pflegeergebnis {
    int marken = 0;
    bool kategorienFehlen = false;
};

// Every table, column and settings row the maintenance completes; see nurPruefen.
Pflegeergebnis pflegen() {
    plat::Catalog cat(gConn);
    const QString st = QStringLiteral("Stammdaten");
    const QString ei = QStringLiteral("Einstellungen");
    Pflegeergebnis erg;
    const int marken = Marken_Lesen(gConn);
    int neu = marken;

    layoutSpalteErgaenzen(st, "NichtOG");
    layoutSpalteErgaenzen(st, "ZeitStempel");
    layoutSpalteErgaenzen(st, "PC_Name");

    // Contact blocks: the conversion is due when the first contact column was missing.
    if (!Spalte_Vorhanden(gConn, st, QStringLiteral("GV_Name1"))) neu |= marke::GV;
    for (int i = 1; i <= 3; ++i)
        for (const QString& b : Kontakt_Basisnamen()) layoutSpalteErgaenzen(st, b + QString::number(i));
    layoutSpalteErgaenzen(st, "NotfallRN");
    layoutSpalteErgaenzen(st, "Anmerkung");

    layoutSpalteErgaenzen(st, "Kennung");
    layoutSpalteErgaenzen(st, "Baustein");
    if (!cat.column(st, QStringLiteral("Beitrag_0"))) neu |= marke::Beitraege;
    for (int i = 0; i <= 7; ++i) layoutSpalteErgaenzen(st, QStringLiteral("Beitrag_%1").arg(i));
    layoutSpalteErgaenzen(st, "Schwimmer");

    tabelleErgaenzen(Layout("Temp_Zeiten"));
    if (tabelleErgaenzen(Layout("WP_Notiz"))) neu |= marke::WP_Notiz;

    const QString kl = QStringLiteral("Klassen");
    layoutSpalteErgaenzen(kl, "Unterrichtsbeginn");
    layoutSpalteErgaenzen(kl, "UnterrichtsbeginnNM");
    layoutSpalteErgaenzen(kl, "UnterrichtsendeNM");
    const bool schulstufeNeu = !cat.column(kl, QStringLiteral("Schulstufe"));
    layoutSpalteErgaenzen(kl, "Schulstufe");
    layoutSpalteErgaenzen(kl, "KlassenNR");
    if (schulstufeNeu) klassenTeilen();

    layoutSpalteErgaenzen("SCH_Notiz", "WP_Notiz");

    const bool nameKurzNeu = !cat.column(ei, QStringLiteral("NameKurz"));
    layoutSpalteErgaenzen(ei, "NameKurz");
    layoutSpalteErgaenzen(ei, "NameZuerst");
    if (nameKurzNeu) namensformatZeilen(gConn);
    layoutSpalteErgaenzen(ei, "BeitragAktiv");
    layoutSpalteErgaenzen(ei, "BeitragBezeichnung");
    layoutSpalteErgaenzen(ei, kSchuelerZusatz);
    layoutSpalteErgaenzen(ei, "Bezeichnung");
    layoutSpalteErgaenzen(ei, "Nummer");

    tabelleErgaenzen(Layout("Unterrichtseinheiten"));
    tabelleErgaenzen(Layout("Stundenplan"));
    // GR6 and GR7 are each tested on their own; a new one is filled from GR3 at the end of start-up.
    const bool gr6Neu = tabelleErgaenzen(Layout("GR6"));
    const bool gr7Neu = tabelleErgaenzen(Layout("GR7"));
    if (gr6Neu || gr7Neu) neu |= marke::GR6_GR7_Spalten | marke::GR6_GR7_Daten;
    for (const char* g : {"GR1", "GR2", "GR3", "GR4", "GR5"}) layoutSpalteErgaenzen(QString::fromLatin1(g), "UE_Zeit");

    if (!einstellungVorhanden(gConn, QStringLiteral("WochenPlanKopfZeile"))) {
        aendern();
        wochenplanZeilen(gConn);
    }
    if (!einstellungVorhanden(gConn, kZeitueberschneidung)) {
        aendern();
        zeitueberschneidungZeile(gConn);
    }

    tabelleErgaenzen(Layout("Liste_AG"));
    tabelleErgaenzen(Layout("Parameter"));
    tabelleErgaenzen(Layout("WochenplanTexte"));
    tabelleErgaenzen(Layout("Bausteine"));

    erg.kategorienFehlen = !cat.hasTable(QStringLiteral("KategorieKontakte"));

    if (neu != marken) {
        aendern();
        Marken_Schreiben(gConn, neu);
    }
    erg.marken = neu;
    return erg;
}

}  // namespace

void Datenbank_Aktualisieren() {
    gKonvWP_Notiz = gKonvGV = gKonvGR6_GR7 = gKonvBeitraege = gKonvKategorieKontakte = false;
    mdlAllgemein::Datenbank_Oeffnen();
    plat::Catalog cat(gConn);

    for (const char* t : {"Stammdaten", "Klassen", "SCH_Notiz", "Einstellungen", "GR1", "GR2", "GR3", "GR4", "GR5"})
        if (!cat.hasTable(QString::fromLatin1(t)))
            throw plat::DbError(
                QStringLiteral("Die Datenbank ist unvollständig: Die Tabelle %1 fehlt.").arg(QString::fromLatin1(t)));

    // Birth date and postcode are text. A failed type lookup changes nothing; a Memo column
    // is text already and is not narrowed.
    QStringList typAendern;
    for (const char* s : {"SCH_Geb", "PLZ"}) {
        const QString spalte = QString::fromLatin1(s);
        const int typ = ADO_CheckFieldType(gConn, QStringLiteral("Stammdaten"), spalte);
        if (typ != 0 && typ != 130 && typ != ct::Text && typ != ct::Memo) typAendern << spalte;
    }

    // First only look; a current database passes without a write lock.
    Pflegeergebnis erg;
    bool noetig = !typAendern.isEmpty();
    if (!noetig) {
        nurPruefen = true;
        try {
            erg = pflegen();
        } catch (const AenderungNoetig&) {
            noetig = true;
        } catch (...) {
            nurPruefen = false;
            throw;
        }
        nurPruefen = false;
    }
    if (noetig) {
        plat::Transaction t(gConn);
        for (const QString& spalte : typAendern)
            DDL_ChangeFieldAdo(gConn, QStringLiteral("Stammdaten"), spalte, QStringLiteral("Character"));
        erg = pflegen();
        t.commit();
    }

    gKonvWP_Notiz = (erg.marken & marke::WP_Notiz) != 0;
    gKonvGV = (erg.marken & marke::GV) != 0;
    gKonvGR6_GR7 = (erg.marken & (marke::GR6_GR7_Spalten | marke::GR6_GR7_Daten)) != 0;
    gKonvBeitraege = (erg.marken & marke::Beitraege) != 0;
    gKonvKategorieKontakte = erg.kategorienFehlen;
}

// ---- One-time conversions ----

void Notizen_Konvertieren_SCH_WP() {
    // The protocols carry the moment the conversion starts.
    const QString stempel = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmm"));
    plat::Transaction t(gConn);
    if (!markeOffen(marke::WP_Notiz)) return;

    const plat::Recordset notizen = gConn.query(QStringLiteral("SELECT * FROM SCH_Notiz"));
    if (!notizen.empty()) {
        const QString root = plat::velmoraRoot();
        const QString dateiWP = plat::joinPath(root, QStringLiteral("DB_Konvert_WP_%1.txt").arg(stempel));
        const QString dateiFehler = plat::joinPath(root, QStringLiteral("DB_Konvert_Fehler_%1.txt").arg(stempel));
        const QString dateiOK = plat::joinPath(root, QStringLiteral("DB_Konvert_OK_%1.txt").arg(stempel));
        const QStringList kopf{QStringLiteral("ID, SCH_ID, GR, L_Name, Tag, Tag_Zahl, Zeit, Zeit_K_Name, Notiz")};
        protokoll(dateiWP, kopf, true);
        protokoll(dateiFehler, kopf, true);
        protokoll(dateiOK, kopf, true);

        plat::Catalog cat(gConn);
        // Notes from before the slot key carry no Zeit_K_Name: a note on a booked slot cannot be
        // compared with the booking, so it stays rather than being removed.
        const bool mitSchluessel = notizen.columnIndex(QStringLiteral("Zeit_K_Name")) >= 0;
        for (int r = 0; r < notizen.count(); ++r) {
            const Value id = Feld(notizen, r, "ID");
            const QString gr = Text(notizen, r, "GR");
            const QString tag = Text(notizen, r, "Tag");
            const QString zeitKName = Text(notizen, r, "Zeit_K_Name");
            // "ID;" and then every further field preceded by a comma: "5;,12,GR3,...".
            QString zeile = id.toString() + QLatin1Char(';');
            for (const QString& f :
                 {Text(notizen, r, "SCH_ID"), gr, Text(notizen, r, "L_Name"), tag, Text(notizen, r, "Tag_Zahl"),
                  Text(notizen, r, "Zeit"), zeitKName, Text(notizen, r, "Notiz")})
                zeile += QLatin1Char(',') + f;

            // A note whose group and weekday name no booking column, or whose pupil is gone,
            // cannot be judged: it stays and is listed with the notes left unchanged.
            QString spalte = Buchungsspalte(gr, tag);
            if (!spalte.isEmpty() && !cat.column(QStringLiteral("Stammdaten"), spalte))
                spalte.clear();  // a file without that booking column (GR5 before its update)
            plat::Recordset schueler;
            if (!spalte.isEmpty())
                schueler = gConn.query(QStringLiteral("SELECT %1 FROM Stammdaten WHERE ID=?").arg(spalte),
                                       {Feld(notizen, r, "SCH_ID")});
            if (spalte.isEmpty() || schueler.empty()) {
                protokoll(dateiOK, {zeile}, false);
                continue;
            }
            // No booking (empty or without value): the note becomes a day-plan note.
            const QString buchung = schueler.at(0, 0).toString();
            if (buchung.isEmpty()) {
                protokoll(dateiWP, {zeile}, false);
                const QString gruppe = Gruppentabelle(gr);
                QString ue;
                if (cat.column(gruppe, QStringLiteral("Zeit_K_Name")) &&
                    cat.column(gruppe, QStringLiteral("UE_Zeit"))) {
                    const plat::Recordset slot =
                        gConn.query(QStringLiteral("SELECT UE_Zeit FROM %1 WHERE Tag=? AND Zeit_K_Name=?").arg(gruppe),
                                    {tag, Feld(notizen, r, "Zeit_K_Name")});
                    if (!slot.empty()) ue = slot.at(0, 0).toString();
                }
                const std::int64_t neueId = gConn.scalar(QStringLiteral("SELECT MAX(ID) FROM WP_Notiz")).toLong() + 1;
                gConn.insert(QStringLiteral("WP_Notiz"), {{"ID", Value(neueId)},
                                                          {"SCH_ID", Feld(notizen, r, "SCH_ID")},
                                                          {"UE", ue},
                                                          {"Tag", Feld(notizen, r, "Tag")},
                                                          {"Tag_Zahl", Feld(notizen, r, "Tag_Zahl")},
                                                          {"Notiz", Feld(notizen, r, "Notiz")}});
                gConn.execute(QStringLiteral("DELETE FROM SCH_Notiz WHERE ID=?"), {id});
            } else if (!mitSchluessel || buchung == zeitKName) {
                protokoll(dateiOK, {zeile}, false);
            } else {
                protokoll(dateiFehler, {zeile}, false);
                gConn.execute(QStringLiteral("DELETE FROM SCH_Notiz WHERE ID=?"), {id});
            }
        }
    }
    markeLoeschen(marke::WP_Notiz);
    t.commit();
}

void GV_Daten_Konvertieren() {
    plat::Transaction t(gConn);
    if (!markeOffen(marke::GV)) return;
    static const char* const alt[] = {
        "GV_Name",           "GV_Vorname",   "Strasse",          "PLZ",        "Ort", "Tel_privat",
        "Tel_dienst_Mutter", "Handy_Mutter", "Tel_dienst_Vater", "Handy_Vater"};
    const plat::Recordset rs = gConn.query(QStringLiteral("SELECT * FROM Stammdaten"));
    for (int r = 0; r < rs.count(); ++r) {
        plat::Params p;
        for (const char* a : alt) p.push_back(Value::text(Text(rs, r, QString::fromLatin1(a))));
        p.push_back(Feld(rs, r, "ID"));
        gConn.execute(QStringLiteral("UPDATE Stammdaten SET GV_Name1=?, GV_Vorname1=?, Strasse1=?, PLZ1=?, Ort1=?, "
                                     "Tel_privat1=?, Tel_Dienst1=?, Mobil1=?, Tel_Dienst2=?, Mobil2=? WHERE ID=?"),
                      p);
    }
    markeLoeschen(marke::GV);
    t.commit();
}

void Spalten_GR6_GR7_Anlegen() {
    plat::Transaction t(gConn);
    if (!markeOffen(marke::GR6_GR7_Spalten)) return;
    for (int g = 6; g <= 7; ++g)
        for (const QString& tag : Wochentage())
            textSpalte(QStringLiteral("Stammdaten"), QStringLiteral("GR%1_%2").arg(g).arg(tag));
    markeLoeschen(marke::GR6_GR7_Spalten);
    t.commit();
}

void GR6_GR7_Daten_Uebernehmen() {
    plat::Transaction t(gConn);
    if (!markeOffen(marke::GR6_GR7_Daten)) return;
    static const char* const spalten[] = {"ID",       "NR",          "K_Name",      "L_Name",      "Tag",
                                          "Zeit_Von", "Zeit_Bis",    "Zeit",        "Zeit_K_Name", "Betreuer",
                                          "Ort",      "Anmerkung_V", "Anmerkung_N", "UE_Zeit"};
    const plat::Recordset gr3 = gConn.query(QStringLiteral("SELECT * FROM GR3"));
    plat::Catalog cat(gConn);
    for (const char* ziel : {"GR6", "GR7"}) {
        const QString tabelle = QString::fromLatin1(ziel);
        // A row whose ID the table holds already is not copied a second time.
        QSet<std::int64_t> vorhanden;
        const plat::Recordset ids = gConn.query(QStringLiteral("SELECT ID FROM %1").arg(tabelle));
        for (int r = 0; r < ids.count(); ++r)
            if (!ids.at(r, 0).isNull()) vorhanden.insert(ids.at(r, 0).toLong());
        for (int r = 0; r < gr3.count(); ++r) {
            const Value id = Feld(gr3, r, "ID");
            if (!id.isNull() && vorhanden.contains(id.toLong())) continue;
            std::vector<std::pair<QString, Value>> f;
            for (const char* s : spalten) {
                const auto zielSpalte = cat.column(tabelle, QString::fromLatin1(s));
                if (zielSpalte) f.emplace_back(zielSpalte->name, Feld(gr3, r, QString::fromLatin1(s)));
            }
            gConn.insert(tabelle, f);
        }
    }
    markeLoeschen(marke::GR6_GR7_Daten);
    t.commit();
}

void Beitraege_Konvertieren() {
    plat::Transaction t(gConn);
    if (!markeOffen(marke::Beitraege)) return;
    // The old amounts are taken exactly, cents included. An old fee that is no amount leaves its new field
    // empty and out of the sum, and is named once the conversion is stored; the old column keeps it.
    QStringList keinBetrag;
    const plat::Recordset rs = gConn.query(QStringLiteral("SELECT * FROM Stammdaten"));
    for (int r = 0; r < rs.count(); ++r) {
        std::int64_t summe = 0;
        plat::Params werte;
        for (const auto& [spalte, name] :
             {std::pair{"MI_Beitrag", "Mitgliedsbeitrag"}, std::pair{"BT_Beitrag", "Betreuungsbeitrag"}}) {
            const Value alt = Feld(rs, r, QString::fromLatin1(spalte));
            const std::optional<std::int64_t> betrag = alterBeitrag(alt);
            werte.push_back(betrag ? Value::currency(*betrag) : Value());
            summe += betrag.value_or(0);
            if (!betrag)
                keinBetrag << QStringLiteral("%1 %2, Klasse %3: %4 „%5“")
                                  .arg(Feld(rs, r, "SCH_Name").toString(), Feld(rs, r, "SCH_Vorname").toString(),
                                       Feld(rs, r, "Klasse").toString(), QString::fromLatin1(name), alterText(alt));
        }
        werte.push_back(Value::currency(summe));
        werte.push_back(Feld(rs, r, "ID"));
        gConn.execute(QStringLiteral("UPDATE Stammdaten SET Beitrag_0=?, Beitrag_1=?, Beitrag_7=? WHERE ID=?"), werte);
    }
    if (!einstellungVorhanden(gConn, QStringLiteral("Beitrag_0"))) beitragZeilen(gConn);
    if (!einstellungVorhanden(gConn, QStringLiteral("Schwimmer"))) zusatzZeilen(gConn);
    if (!einstellungVorhanden(gConn, QStringLiteral("GV1"))) gvZeilen(gConn);
    markeLoeschen(marke::Beitraege);
    t.commit();
    if (!keinBetrag.isEmpty()) plat::MsgBox(keinBetragMeldung(keinBetrag), plat::mb::Exclamation);
}

void KategorieKontakte_Anlegen() {
    mdlAllgemein::Datenbank_Oeffnen();
    try {
        plat::Transaction t(gConn);
        plat::Catalog cat(gConn);
        if (!cat.hasTable(QStringLiteral("KategorieKontakte"))) {
            Tabelle_Ergaenzen(gConn, Layout("KategorieKontakte"));
            layoutSpalteErgaenzen(QStringLiteral("Einstellungen"), "KategorieKontakte");
            kategorienZeilen(gConn);
            // The labels of the contact fields, each taken from the GV1 row of its number.
            QStringList bezeichnungen(10);
            const plat::Recordset gv1 = gConn.query(
                QStringLiteral("SELECT Nummer, Bezeichnung FROM Einstellungen WHERE Feld = ? ORDER BY rowid"),
                {QStringLiteral("GV1")});
            QSet<int> gesetzt;
            for (int r = 0; r < gv1.count(); ++r) {
                const Value nr = gv1.at(r, 0);
                if (nr.isNull()) continue;
                const std::int64_t n = nr.toLong();
                if (n < 0 || n > 9 || gesetzt.contains(static_cast<int>(n))) continue;
                gesetzt.insert(static_cast<int>(n));
                bezeichnungen[static_cast<int>(n)] = gv1.at(r, 1).toString();
            }
            if (!einstellungVorhanden(gConn, QStringLiteral("Kontakt"))) kontaktZeilen(gConn, bezeichnungen);
        }
        t.commit();
    } catch (...) {
        mdlAllgemein::Datenbank_Schliessen();
        throw;
    }
    mdlAllgemein::Datenbank_Schliessen();
}

// ---- A new database file ----

void Neue_Datenbank_Anlegen(const QString& filePath) {
    const QFileInfo info(filePath);
    const QString anzeige = QDir::toNativeSeparators(info.absoluteFilePath());
    if (info.exists() || info.isSymLink())
        throw plat::DbError(
            QStringLiteral("Die Datei \"%1\" ist bereits vorhanden. Sie wird nicht überschrieben.").arg(anzeige));
    if (!info.absoluteDir().exists())
        throw plat::DbError(QStringLiteral("Der Ordner \"%1\" ist nicht vorhanden.")
                                .arg(QDir::toNativeSeparators(info.absolutePath())));

    plat::Connection c;
    try {
        c.open(filePath, true);
        plat::Transaction t(c);
        plat::Catalog cat(c);
        for (const Tabelle& tab : Aktuelles_Layout()) cat.addTable(tab.name, tab.spalten);

        // The three table formats of the reports come with every file.
        formatZeile(c, QStringLiteral("TabelleKopfZeile"), 10, true);
        formatZeile(c, QStringLiteral("TabelleZeile"), 10, false);
        formatZeile(c, QStringLiteral("TabelleSummenZeile"), 10, true);
        namensformatZeilen(c);
        wochenplanZeilen(c);
        zeitueberschneidungZeile(c);
        beitragZeilen(c);
        zusatzZeilen(c);
        gvZeilen(c);
        kategorienZeilen(c);
        kontaktZeilen(c, Kontakt_Bezeichnungen());
        t.commit();
        c.close();
    } catch (const std::exception& e) {
        c.close();
        QFile::remove(filePath);
        QFile::remove(filePath + QStringLiteral("-journal"));
        const auto* db = dynamic_cast<const plat::DbError*>(&e);
        const QString satz = QStringLiteral("Die Datenbank \"%1\" konnte nicht angelegt werden").arg(anzeige);
        // The engine's text and statement stay technical detail; a description of the program's own
        // stays in the text.
        if (db && (!db->detail().isEmpty() || db->code() != 0))
            throw plat::DbError(satz + QLatin1Char('.'), db->detail(), db->code(), db->systemErrno());
        throw plat::DbError(satz + QStringLiteral(": ") + (db ? db->text() : QString::fromLocal8Bit(e.what())));
    }
}

}  // namespace mdlDatenbank
