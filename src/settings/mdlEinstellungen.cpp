/*
 * Reads and writes the settings kept in table Einstellungen and the contact categories in table
 * KategorieKontakte through the shared connection gConn, and fills some controls of the settings
 * window. The readers query one key at a time and turn stored values into plain structs; missing
 * rows and values of an unexpected type fall back to defaults. Einstellungen_Lesen gathers every
 * reader into one Werte, and Einstellungen_Speichern writes such a Werte back inside one
 * transaction. The settings file beside the database holds only the line that names the database
 * folder. Every database routine here needs gConn open before it is called.
 */
#include "settings/mdlEinstellungen.h"

#include "platform/database.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "settings/frmEinstellungen.h"
#include "shell/globals.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

#include <cmath>

namespace mdlEinstellungen {

namespace {

const QString kEinstellungen = QStringLiteral("Einstellungen");

// The keys are plain ASCII constants, so decoding them as Latin-1 gives the same text as stored.
QString feldText(const char* feld) { return QString::fromLatin1(feld); }

// The first row of a key, or nothing.
std::optional<std::vector<plat::Value>> ersteZeile(const QString& sql, const QString& feld) {
    const plat::Recordset rs = gConn.query(sql, {feld});
    if (rs.empty()) return std::nullopt;
    // Only the first row counts; further rows with the same key are ignored.
    return rs.row(0);
}

// A whole number of a stored value, or nothing (no value, Yes/No, a fraction, text that is no number).
std::optional<std::int64_t> ganzeZahl(const plat::Value& v) {
    // Booleans are refused so that a stored Yes does not read as the number 1.
    if (v.isNull() || v.type() == plat::Value::Type::Boolean) return std::nullopt;
    // Text is refused here; callers that accept a number stored as text pass it through
    // Schriftgroesse_Lesen first.
    if (v.type() == plat::Value::Type::Text) return std::nullopt;
    const double d = v.toDouble();
    // Example: 12.5 floors to 12, which differs, so there is no number; 12.0 gives 12.
    if (d != std::floor(d)) return std::nullopt;
    return static_cast<std::int64_t>(d);
}

bool istEins(const plat::Value& v) {
    if (v.type() == plat::Value::Type::Text) {
        // Example: the text " 1 " trims to "1" and reads 1, so it counts; a stored Boolean true
        // reads nothing in ganzeZahl and does not count.
        const auto n = Schriftgroesse_Lesen(v.toString());  // "1" as text counts as 1
        return n && *n == 1;
    }
    const auto n = ganzeZahl(v);
    return n && *n == 1;
}

// A null value reads false instead of going through toBool.
bool istJa(const plat::Value& v) { return !v.isNull() && v.toBool(); }

QString text(const plat::Value& v) { return v.isNull() ? QString() : v.toString(); }

// Contact rows by Nummer 0..9; rows with another Nummer are skipped.
template <class F> void kontaktZeilen(F&& je) {
    // Ordered by rowid, so when two rows share a Nummer the later row's callback runs last and, in
    // Kontakte_Lesen, overwrites the earlier one.
    const plat::Recordset rs =
        gConn.query(QStringLiteral("SELECT Nummer, Bezeichnung, KategorieKontakte FROM Einstellungen WHERE Feld = ? "
                                   "ORDER BY rowid"),
                    {QStringLiteral("Kontakt")});
    for (int r = 0; r < rs.count(); ++r) {
        const auto n = ganzeZahl(rs.at(r, 0));
        // This keeps the index in range for the callers' arrays of ten: Nummer 10, -1, a fraction
        // or text are all skipped.
        if (!n || *n < 0 || *n > 9) continue;  // only the ten fields 0..9 exist
        je(static_cast<size_t>(*n), rs.at(r, 1), rs.at(r, 2));
    }
}

void schuleSchreiben(const char* feld, const QString& wert) {
    // execute gives the count of changed rows; 0 means the key has no row yet.
    const int n = gConn.execute(QStringLiteral("UPDATE Einstellungen SET Bezeichnung = ? WHERE Feld = ?"),
                                {wert, feldText(feld)});
    if (n == 0)
        gConn.insert(kEinstellungen, {{QStringLiteral("Feld"), feldText(feld)},
                                      {QStringLiteral("Bezeichnung"), wert},
                                      {QStringLiteral("Fett"), false},
                                      {QStringLiteral("Kursiv"), false}});
}

}  // namespace

// ---- Readers ----

Werte Einstellungen_Lesen() {
    Werte w;
    for (size_t k = 0; k < kSchriftFelder.size(); ++k) {
        const auto z = ersteZeile(QStringLiteral("SELECT Grösse, Fett, Kursiv FROM Einstellungen WHERE Feld = ?"),
                                  feldText(kSchriftFelder[k]));
        // A missing row leaves the default Schrift: size 0, neither bold nor italic.
        if (!z) continue;
        const plat::Value& g = (*z)[0];
        // Example: the text "300" and the number -3 both end as size 0, while 14.0 gives 14.
        std::optional<std::int64_t> groesse = g.type() == plat::Value::Type::Text
                                                  ? std::optional<std::int64_t>(Schriftgroesse_Lesen(g.toString()))
                                                  : ganzeZahl(g);
        w.schrift[k].groesse = groesse && *groesse >= 0 && *groesse <= 255 ? static_cast<int>(*groesse) : 0;
        w.schrift[k].fett = istJa((*z)[1]);
        w.schrift[k].kursiv = istJa((*z)[2]);
    }
    for (size_t k = 0; k < kNamenFelder.size(); ++k) {
        const auto z = ersteZeile(QStringLiteral("SELECT NameKurz, NameZuerst FROM Einstellungen WHERE Feld = ?"),
                                  feldText(kNamenFelder[k]));
        if (z) {
            w.namen[k] = {text((*z)[0]), text((*z)[1])};
        } else {
            // A missing row reads the first entry of each list.
            w.namen[k] = {QString::fromUtf16(kNamenKurz[0]), QString::fromUtf16(kNamenZuerst[0])};
        }
    }
    for (size_t i = 0; i < w.beitraege.size(); ++i) {
        const auto z =
            ersteZeile(QStringLiteral("SELECT BeitragAktiv, BeitragBezeichnung FROM Einstellungen WHERE Feld = ?"),
                       QStringLiteral("Beitrag_%1").arg(i));
        // A fee that is not active keeps the default, an empty label, even when a label is stored.
        if (z && istEins((*z)[0])) w.beitraege[i] = {text((*z)[1]), true};
    }
    w.zusatz = SchuelerZusatz_Lesen();
    w.kontakte = Kontakte_Lesen();
    w.schule = Schule_Einlesen();
    return w;
}

SchuelerZusatz SchuelerZusatz_Lesen() {
    SchuelerZusatz z;
    // Every row is read and only the three keys are picked; a key that appears more than once
    // takes the value of the row read last.
    const plat::Recordset rs = gConn.query(QStringLiteral("SELECT Feld, SchülerZusatz FROM Einstellungen"));
    for (int r = 0; r < rs.count(); ++r) {
        const QString feld = rs.at(r, 0).toString();
        const bool an = istEins(rs.at(r, 1));
        if (feld == QLatin1String("Schwimmer"))
            z.schwimmer = an;
        else if (feld == QLatin1String("Baustein"))
            z.baustein = an;
        else if (feld == QLatin1String("Kennung"))
            z.kennung = an;
    }
    return z;
}

std::array<Kontakt, 10> Kontakte_Lesen() {
    std::array<Kontakt, 10> k;
    // Only the Nummern that have a row are written; the others keep empty texts.
    kontaktZeilen([&k](size_t n, const plat::Value& bezeichnung, const plat::Value& kategorie) {
        k[n] = {text(bezeichnung), text(kategorie)};
    });
    return k;
}

std::array<QString, 10> Kontakt_Bezeichnungen_Lesen() {
    std::array<QString, 10> b;
    const std::array<Kontakt, 10> k = Kontakte_Lesen();
    for (size_t n = 0; n < k.size(); ++n) b[n] = k[n].bezeichnung;
    return b;
}

Schule Schule_Einlesen() {
    auto wert = [](const char* feld) {
        // Ordered by rowid, so with a repeated key the oldest row wins.
        const auto z = ersteZeile(QStringLiteral("SELECT Bezeichnung FROM Einstellungen WHERE Feld = ? ORDER BY rowid"),
                                  feldText(feld));
        return z ? text((*z)[0]) : QString();
    };
    return {wert(kSchuleName), wert(kSchuleStrasse), wert(kSchuleOrt)};
}

QStringList Kategorien_Lesen() {
    QStringList namen;
    const plat::Recordset rs = gConn.query(QStringLiteral("SELECT Name FROM KategorieKontakte ORDER BY rowid"));
    // A null name becomes an empty entry.
    for (int r = 0; r < rs.count(); ++r) namen << text(rs.at(r, 0));
    return namen;
}

int Kategorie_NeueID() {
    const plat::Value max = gConn.scalar(QStringLiteral("SELECT Max(ID) AS MaxvonID FROM KategorieKontakte"));
    // Example: IDs 3 and 7 give 8; an empty table makes Max null and gives 1. Gaps left by
    // deletions are never reused.
    return max.isNull() ? 1 : static_cast<int>(max.toLong()) + 1;
}

// ---- Writers ----

void Einstellungen_Speichern(const Werte& w) {
    // The commit comes last, so a statement that throws leaves nothing of this call committed.
    plat::Transaction t(gConn);
    for (size_t k = 0; k < kSchriftFelder.size(); ++k)
        gConn.execute(QStringLiteral("UPDATE Einstellungen SET Grösse = ?, Fett = ?, Kursiv = ? WHERE Feld = ?"),
                      {w.schrift[k].groesse, w.schrift[k].fett, w.schrift[k].kursiv, feldText(kSchriftFelder[k])});
    for (size_t k = 0; k < kNamenFelder.size(); ++k)
        gConn.execute(QStringLiteral("UPDATE Einstellungen SET NameKurz = ?, NameZuerst = ? WHERE Feld = ?"),
                      {w.namen[k].kurz, w.namen[k].zuerst, feldText(kNamenFelder[k])});
    for (size_t i = 0; i < w.beitraege.size(); ++i)
        gConn.execute(
            QStringLiteral("UPDATE Einstellungen SET BeitragBezeichnung = ?, BeitragAktiv = ? WHERE Feld = ?"),
            {w.beitraege[i].bezeichnung, w.beitraege[i].aktiv ? 1 : 0, QStringLiteral("Beitrag_%1").arg(i)});
    const std::pair<const char*, bool> zusatz[] = {
        {"Schwimmer", w.zusatz.schwimmer}, {"Baustein", w.zusatz.baustein}, {"Kennung", w.zusatz.kennung}};
    for (const auto& [feld, an] : zusatz)
        gConn.execute(QStringLiteral("UPDATE Einstellungen SET SchülerZusatz = ? WHERE Feld = ?"),
                      {an ? 1 : 0, feldText(feld)});
    for (size_t n = 0; n < w.kontakte.size(); ++n)
        gConn.execute(QStringLiteral("UPDATE Einstellungen SET Bezeichnung = ?, KategorieKontakte = ? "
                                     "WHERE Feld = 'Kontakt' AND Nummer = ?"),
                      {w.kontakte[n].bezeichnung, w.kontakte[n].kategorie, n});
    // The school rows go through schuleSchreiben, the only writer here that adds a missing row.
    schuleSchreiben(kSchuleName, w.schule.name);
    schuleSchreiben(kSchuleStrasse, w.schule.strasse);
    schuleSchreiben(kSchuleOrt, w.schule.ort);
    t.commit();
}

void Kategorie_Umbenennen(const QString& alt, const QString& neu) {
    plat::Transaction t(gConn);
    // Both updates share one transaction, because contact rows refer to their category by name
    // only and must keep matching it.
    gConn.execute(QStringLiteral("UPDATE KategorieKontakte SET Name = ? WHERE Name = ?"), {neu, alt});
    gConn.execute(
        QStringLiteral(
            "UPDATE Einstellungen SET KategorieKontakte = ? WHERE Feld = 'Kontakt' AND KategorieKontakte = ?"),
        {neu, alt});
    t.commit();
}

void Kategorie_Loeschen(const QString& name) {
    // Contact rows that name this category keep the name.
    gConn.execute(QStringLiteral("DELETE FROM KategorieKontakte WHERE Name = ?"), {name});
}

// ---- Checks ----

std::optional<QString> Kategorie_Pruefen(const QString& name, const QString& ausser) {
    if (name.isEmpty()) return QStringLiteral("Das Feld 'Kategorie' darf nicht leer sein.");
    const plat::Value anzahl =
        ausser.isEmpty()
            ? gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM KategorieKontakte WHERE Name = ?"), {name})
            : gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM KategorieKontakte WHERE Name = ? AND NOT (Name = ?)"),
                           {name, ausser});
    // Example: with a category "Eltern" present, adding "Eltern" gives "Die Kategorie Eltern ist
    // bereits vorhanden!".
    if (anzahl.toLong() > 0) return QStringLiteral("Die Kategorie ") + name + QStringLiteral(" ist bereits vorhanden!");
    return std::nullopt;
}

std::optional<int> Schriftgroesse_Lesen(const QString& text) {
    const QString t = text.trimmed();
    // The length is checked after trimming: "  7 " passes as "7", while "0012" is refused even
    // though its value would be 12.
    if (t.isEmpty() || t.size() > 3) return std::nullopt;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    const int n = t.toInt();
    // Example: "256" is refused, "255" gives 255.
    if (n > 255) return std::nullopt;
    return n;
}

// ---- The settings file ----

QString Einstellungsdatei() { return plat::joinPath(plat::programDataDir(), QStringLiteral("einstellungen.txt")); }

bool Einstellungsdatei_Schreiben(const QString& ordner) {
    // The file is rewritten as this one line; whatever it held before is replaced.
    return plat::writeLines(Einstellungsdatei(), {QStringLiteral("Datenbankpfad;") + ordner});
}

bool Im_Zeichensatz_Der_Einstellungsdatei(const QString& ordner) {
    for (const QChar c : ordner)
        if (plat::cp1252Byte(c.unicode()) < 0) return false;
    return true;
}

// ---- Fillers of the settings window ----

void SchuelerZusatz_Einlesen() {
    const SchuelerZusatz z = SchuelerZusatz_Lesen();
    frmEinstellungen* f = plat::form<frmEinstellungen>();
    f->chkSchwimmer->setChecked(z.schwimmer);
    f->chkBaustein->setChecked(z.baustein);
    f->chkKennung->setChecked(z.kennung);
}

void Kontakt_Bezeichnungen_Einlesen() {
    frmEinstellungen* f = plat::form<frmEinstellungen>();
    // The category column is ignored here; only the labels are filled.
    kontaktZeilen([f](size_t n, const plat::Value& bezeichnung, const plat::Value&) {
        f->txtKontakt[n]->setText(text(bezeichnung));
    });
}

void Kategorien_Einlesen() {
    const QStringList namen = Kategorien_Lesen();
    frmEinstellungen* f = plat::form<frmEinstellungen>();
    // Cleared first, so that filling again does not repeat the entries.
    f->lstKategorienBearbeiten->clear();
    f->lstKategorienBearbeiten->addItems(namen);
}

void Kategorie_Neu(int id, const QString& name) {
    // Called without ausser, so any existing category of that name refuses the new one.
    if (const auto fehler = Kategorie_Pruefen(name)) {
        plat::MsgBox(*fehler);
    } else {
        gConn.insert(QStringLiteral("KategorieKontakte"), {{QStringLiteral("ID"), id}, {QStringLiteral("Name"), name}});
    }
    // The list is refilled and the box emptied even when the name was refused, so the refused text
    // does not stay in the box.
    Kategorien_Einlesen();
    frmEinstellungen* f = plat::form<frmEinstellungen>();
    f->txtKategorie->clear();
    f->txtKategorie->setFocus();
}

}  // namespace mdlEinstellungen
