/*
 * Implements the data access behind the windows for lesson times, lesson units, classes, building
 * blocks and the timetable, all through gConn with bound values. Readers turn recordset rows into
 * the header's plain structs, reading a Null text as empty and a stored time as "hh:mm". Each
 * writer of a chosen row opens a plat::Transaction and reads the row again through aktuellerText,
 * Klassen_Zeile_Lesen or wieGelesen. If the row differs from what the caller read, the writer
 * returns before commit; its statements run only after every check. New IDs come from naechsteID,
 * and the unit writers renumber with Unterrichtseinheiten_Sortieren inside their transaction.
 */
#include "classes/mdlKlassenDaten.h"

#include "platform/database.h"
#include "shell/Klassenregel.h"
#include "shell/globals.h"
#include "shell/uhrzeit.h"

#include <QSet>
#include <QTime>
#include <algorithm>

namespace mdlKlassenDaten {

namespace {

// The slot tables that carry a lesson unit in UE_Zeit; the only table names built into statements.
const char* const kSlotTabellen[7] = {"GR1", "GR2", "GR3", "GR4", "GR5", "GR6", "GR7"};

// The order matches KlassenZeile::zeiten and the parameters bound in Unterrichtszeiten_Schreiben:
// indexes 0 and 1 are the morning pair, 2 and 3 the afternoon pair.
const char* const kZeitSpalten[4] = {"Unterrichtsbeginn", "Unterrichtsende", "UnterrichtsbeginnNM",
                                     "UnterrichtsendeNM"};

// A Null column comes back as an empty QString, so readers and comparisons never meet a Null text.
QString text(const plat::Recordset& rs, int row, int column) {
    const plat::Value& v = rs.at(row, column);
    return v.isNull() ? QString() : v.toString();
}

// The single text column of row id in one of this module's fixed tables, read inside the writer's
// transaction; nothing when the row is gone. A Null reads as empty text, as the lists show it.
std::optional<QString> aktuellerText(const char* tabelle, const char* spalte, std::int64_t id) {
    // The table and column names go into the statement text, so they must be this module's fixed
    // names; only id is bound.
    const plat::Recordset rs = gConn.query(
        QStringLiteral("SELECT %1 FROM %2 WHERE ID=?").arg(QLatin1String(spalte), QLatin1String(tabelle)), {id});
    if (rs.empty()) return std::nullopt;
    return text(rs, 0, 0);
}

// True while row id still holds the text the user saw when choosing it.
bool unveraendert(const char* tabelle, const char* spalte, std::int64_t id, const QString& gesehen) {
    // A row that is gone gives nullopt and so counts as changed.
    const auto jetzt = aktuellerText(tabelle, spalte, id);
    return jetzt && *jetzt == gesehen;
}

// "<key of Klasse> = ?": the rows of one class by the class rule, with klassenWert(klasse) bound.
QString klassenBedingung() { return Klassenregel::SqlSchluessel(QStringLiteral("Klasse")) + QStringLiteral(" = ?"); }
// Binds the class key rather than the text as given, so it compares with the key expression of
// klassenBedingung.
plat::Value klassenWert(const QString& klasse) { return plat::Value::text(Klassenregel::Schluessel(klasse)); }
// A text of blanks names no class.
bool keineKlasse(const QString& klasse) { return Klassenregel::Schluessel(klasse).isEmpty(); }

std::int64_t naechsteID(const QString& tabelle) {
    // tabelle is one of this module's fixed names.
    const plat::Value max = gConn.scalar(QStringLiteral("SELECT MAX(ID) FROM ") + tabelle);
    // MAX(ID) is Null on an empty table, which gives 1; with 41 as the largest ID the next is 42.
    // The callers run this inside their transaction, so the number and the insert see the same
    // table.
    return max.isNull() ? 1 : max.toLong() + 1;
}

}  // namespace

// ---- Time texts ----

std::optional<plat::Value> Zeit_Speicherwert(const QString& text) {
    // Empty text is stored as 00:00, the value that means no time, never as Null.
    if (text.isEmpty()) return plat::Value::time(QTime(0, 0));
    const auto minuten = uhrzeit::Minuten(text, uhrzeit::Obergrenze::Bis2359);
    if (!minuten) return std::nullopt;
    // Minuten counts from midnight: "07:45" gives 465, which is stored as QTime(7, 45). A text it
    // rejects yields no value, and the caller refuses it.
    return plat::Value::time(QTime(*minuten / 60, *minuten % 60));
}

QString Zeit_Text(const plat::Value& v) {
    if (v.isNull()) return QString();
    const QDateTime dt = v.toDateTime();
    // A value that is no valid date-time shows as empty instead of failing.
    return dt.isValid() ? dt.time().toString(QStringLiteral("hh:mm")) : QString();
}

// ---- Lesson times ----

namespace {
KlassenZeile klassenZeile(const plat::Recordset& rs, int r) {
    KlassenZeile z;
    z.id = rs.at(r, 0).toLong();
    z.klasse = text(rs, r, 1);
    z.tag = text(rs, r, 2);
    // Recordset columns 3 to 6 hold the four times in kZeitSpalten order, so zeiten[k] is column 3
    // + k.
    for (int k = 0; k < 4; ++k) z.zeiten[static_cast<size_t>(k)] = Zeit_Text(rs.at(r, 3 + k));
    return z;
}
const QString kKlassenSpalten = QStringLiteral(
    "SELECT ID, Klasse, Tag, Unterrichtsbeginn, Unterrichtsende, UnterrichtsbeginnNM, UnterrichtsendeNM "
    "FROM Klassen");
}  // namespace

std::vector<KlassenZeile> Klassen_Zeiten_Lesen() {
    const plat::Recordset rs = gConn.query(kKlassenSpalten + QStringLiteral(" ORDER BY ") +
                                           Klassenregel::SqlSchluessel(QStringLiteral("Klasse")) +
                                           QStringLiteral(" COLLATE NOCASE, Tag_Zahl, ID"));
    std::vector<KlassenZeile> zeilen;
    zeilen.reserve(static_cast<size_t>(rs.count()));
    for (int r = 0; r < rs.count(); ++r) zeilen.push_back(klassenZeile(rs, r));
    return zeilen;
}

std::optional<KlassenZeile> Klassen_Zeile_Lesen(std::int64_t id) {
    const plat::Recordset rs = gConn.query(kKlassenSpalten + QStringLiteral(" WHERE ID=?"), {id});
    if (rs.empty()) return std::nullopt;
    return klassenZeile(rs, 0);
}

std::vector<VerkehrtesPaar> Ende_Nicht_Nach_Beginn(const std::array<QString, 4>& zeiten) {
    std::vector<VerkehrtesPaar> verkehrt;
    for (int paar = 0; paar < 2; ++paar) {
        // For paar 0 this reads zeiten 0 and 1; for paar 1 it reads zeiten 2 and 3.
        const QString& beginn = zeiten[static_cast<size_t>(2 * paar)];
        const QString& ende = zeiten[static_cast<size_t>(2 * paar + 1)];
        const auto b = uhrzeit::Minuten(beginn, uhrzeit::Obergrenze::Bis2359);
        const auto e = uhrzeit::Minuten(ende, uhrzeit::Obergrenze::Bis2359);
        // 00:00 is "no time": such a pair is half filled.
        if (!b || !e || *b == 0 || *e == 0 || *e > *b) continue;
        verkehrt.push_back({paar, beginn, ende});
    }
    return verkehrt;
}

int Unterrichtszeiten_Schreiben(const UnterrichtszeitEingabe& e) {
    // Only the first wrong pair goes into the message. The check runs before the transaction
    // opens, so a refusal touches no table.
    if (const auto verkehrt = Ende_Nicht_Nach_Beginn(e.zeiten); !verkehrt.empty())
        throw plat::DbError(QStringLiteral("Das Ende des Unterrichts muss nach seinem Beginn liegen (") +
                            verkehrt.front().beginn + QStringLiteral(" bis ") + verkehrt.front().ende +
                            QStringLiteral(")."));
    plat::Transaction tr(gConn);
    // The row is read again inside the transaction, so the comparison and the UPDATE see the same
    // state.
    const auto jetzt = Klassen_Zeile_Lesen(e.id);
    // A changed class, day or time, or a gelesen that belongs to another ID, returns 0 before
    // anything is written.
    if (!jetzt || e.gelesen.id != e.id || jetzt->klasse != e.gelesen.klasse || jetzt->tag != e.gelesen.tag ||
        jetzt->zeiten != e.gelesen.zeiten)
        return 0;
    plat::Params p;
    // Every box is converted before the UPDATE runs, so a time that cannot be stored throws while
    // the transaction is still uncommitted and no column has changed.
    for (const QString& t : e.zeiten) {
        const auto wert = Zeit_Speicherwert(t);
        if (!wert)
            throw plat::DbError(QStringLiteral("Die Zeit ") + t +
                                QStringLiteral(" kann nicht gespeichert werden. Erlaubt sind 00:00 bis 23:59."));
        p.push_back(*wert);
    }
    p.push_back(e.id);
    QString sql = QStringLiteral("UPDATE Klassen SET ");
    // Builds "Unterrichtsbeginn=?, Unterrichtsende=?, UnterrichtsbeginnNM=?, UnterrichtsendeNM=?".
    // The placeholders follow the order of p, and ID is bound last for the WHERE.
    for (int k = 0; k < 4; ++k) sql += QString::fromLatin1(kZeitSpalten[k]) + (k < 3 ? "=?, " : "=?");
    const int n = gConn.execute(sql + QStringLiteral(" WHERE ID=?"), p);
    tr.commit();
    return n;
}

// ---- Lesson units ----

std::vector<Unterrichtseinheit> Unterrichtseinheiten_Lesen() {
    const plat::Recordset rs = gConn.query(QStringLiteral("SELECT ID, Zeit FROM Unterrichtseinheiten ORDER BY Zeit"));
    std::vector<Unterrichtseinheit> l;
    for (int r = 0; r < rs.count(); ++r) l.push_back({rs.at(r, 0).toLong(), text(rs, r, 1)});
    return l;
}

// Sort_NR can repeat for units that share a time, so Zeit and then ID break the ties.
std::vector<QString> Unterrichtseinheiten_nach_Sortierung() {
    const plat::Recordset rs =
        gConn.query(QStringLiteral("SELECT Zeit FROM Unterrichtseinheiten ORDER BY Sort_NR, Zeit, ID"));
    std::vector<QString> l;
    for (int r = 0; r < rs.count(); ++r) l.push_back(text(rs, r, 0));
    return l;
}

std::optional<Unterrichtseinheit> Unterrichtseinheit_Lesen(std::int64_t id) {
    const plat::Recordset rs =
        gConn.query(QStringLiteral("SELECT ID, Zeit FROM Unterrichtseinheiten WHERE ID=?"), {id});
    if (rs.empty()) return std::nullopt;
    return Unterrichtseinheit{rs.at(0, 0).toLong(), text(rs, 0, 1)};
}

std::int64_t Unterrichtseinheit_Neu(const QString& zeit) {
    plat::Transaction tr(gConn);
    // The ID, the insert and the renumbering share one transaction, so the new unit has its
    // Sort_NR at commit.
    const std::int64_t id = naechsteID(QStringLiteral("Unterrichtseinheiten"));
    gConn.insert(QStringLiteral("Unterrichtseinheiten"), {{QStringLiteral("ID"), id}, {QStringLiteral("Zeit"), zeit}});
    Unterrichtseinheiten_Sortieren();
    tr.commit();
    return id;
}

bool Unterrichtseinheit_Korrektur(const UnterrichtseinheitAenderung& a, bool* zeitVergeben) {
    // Cleared first, so a false that has another cause never leaves an earlier true behind.
    if (zeitVergeben) *zeitVergeben = false;
    plat::Transaction tr(gConn);
    if (!unveraendert("Unterrichtseinheiten", "Zeit", a.id, a.alteZeit)) return false;
    // Only a real change of time is checked against the other units. Keeping the same time skips
    // the count; the renames then change nothing, and the renumbering still runs.
    if (a.neueZeit != a.alteZeit &&
        gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM Unterrichtseinheiten WHERE Zeit=? AND ID<>?"),
                     {a.neueZeit, a.id})
                .toLong() > 0) {
        if (zeitVergeben) *zeitVergeben = true;
        return false;
    }
    gConn.execute(QStringLiteral("UPDATE Unterrichtseinheiten SET Zeit=? WHERE ID=?"), {a.neueZeit, a.id});
    // The day-plan notes name their unit by its time, as the slots do: they move with it.
    gConn.execute(QStringLiteral("UPDATE WP_Notiz SET UE=? WHERE UE=?"), {a.neueZeit, a.alteZeit});
    // In each of GR1..GR7, the slots that named the old time take the new one, in the same
    // transaction as the unit.
    for (const char* t : kSlotTabellen)
        gConn.execute(QStringLiteral("UPDATE %1 SET UE_Zeit=? WHERE UE_Zeit=?").arg(QLatin1String(t)),
                      {a.neueZeit, a.alteZeit});
    Unterrichtseinheiten_Sortieren();
    tr.commit();
    return true;
}

bool Unterrichtseinheit_Loeschen(const UnterrichtseinheitAenderung& a) {
    plat::Transaction tr(gConn);
    if (!unveraendert("Unterrichtseinheiten", "Zeit", a.id, a.alteZeit)) return false;
    gConn.execute(QStringLiteral("DELETE FROM Unterrichtseinheiten WHERE ID=?"), {a.id});
    // The slots that named the deleted unit's time keep their rows but get the empty text.
    for (const char* t : kSlotTabellen)
        gConn.execute(QStringLiteral("UPDATE %1 SET UE_Zeit='' WHERE UE_Zeit=?").arg(QLatin1String(t)), {a.alteZeit});
    Unterrichtseinheiten_Sortieren();
    tr.commit();
    return true;
}

void Unterrichtseinheiten_Sortieren() {
    plat::Transaction tr(gConn);
    // Example: Zeiten A, A and B, read in that order, set A to 1, then A to 2, then B to 3.
    const plat::Recordset rs = gConn.query(QStringLiteral("SELECT Zeit FROM Unterrichtseinheiten ORDER BY Zeit"));
    // Rows are named by their Zeit, so units with the same time all keep the number of the last of them.
    for (int r = 0; r < rs.count(); ++r)
        gConn.execute(QStringLiteral("UPDATE Unterrichtseinheiten SET Sort_NR=? WHERE Zeit=?"), {r + 1, rs.at(r, 0)});
    tr.commit();
}

// ---- Classes ----

int Aktive_Schueler_Zaehlen(const QString& klasse) {
    // A text of blanks returns 0 without a query.
    if (keineKlasse(klasse)) return 0;
    return static_cast<int>(gConn
                                .scalar(QStringLiteral("SELECT COUNT(*) FROM Stammdaten WHERE ") + klassenBedingung() +
                                            QStringLiteral(" AND aktiv<>0"),
                                        {klassenWert(klasse)})
                                .toLong());
}

bool Klasse_Vorhanden(const QString& klasse) {
    if (keineKlasse(klasse)) return false;
    return !gConn
                .query(
                    QStringLiteral("SELECT ID FROM Klassen WHERE ") + klassenBedingung() + QStringLiteral(" LIMIT 1"),
                    {klassenWert(klasse)})
                .empty();
}

Klassenloeschung Klasse_Loeschen(const QString& klasse) {
    Klassenloeschung l;
    if (keineKlasse(klasse)) return l;
    plat::Transaction tr(gConn);
    // The pupils are counted again inside the transaction, so a pupil added since the user was
    // asked stops the deletion, with zeilen left at 0.
    l.aktiveSchueler = Aktive_Schueler_Zaehlen(klasse);
    if (l.aktiveSchueler > 0) return l;
    // zeilen is the count that execute reports: 0 when the class has no row.
    l.zeilen = gConn.execute(QStringLiteral("DELETE FROM Klassen WHERE ") + klassenBedingung(), {klassenWert(klasse)});
    tr.commit();
    return l;
}

// ---- Building blocks ----

std::vector<Baustein> Bausteine_Lesen() {
    const plat::Recordset rs = gConn.query(QStringLiteral("SELECT ID, Bausteine FROM Bausteine ORDER BY ID"));
    std::vector<Baustein> l;
    for (int r = 0; r < rs.count(); ++r) l.push_back({rs.at(r, 0).toLong(), text(rs, r, 1)});
    return l;
}

std::optional<Baustein> Baustein_Lesen(std::int64_t id) {
    const plat::Recordset rs = gConn.query(QStringLiteral("SELECT ID, Bausteine FROM Bausteine WHERE ID=?"), {id});
    if (rs.empty()) return std::nullopt;
    return Baustein{rs.at(0, 0).toLong(), text(rs, 0, 1)};
}

std::int64_t Baustein_Neu(const QString& name) {
    plat::Transaction tr(gConn);
    const std::int64_t id = naechsteID(QStringLiteral("Bausteine"));
    gConn.insert(QStringLiteral("Bausteine"), {{QStringLiteral("ID"), id}, {QStringLiteral("Bausteine"), name}});
    tr.commit();
    return id;
}

bool Baustein_Korrektur(const BausteinAenderung& a) {
    plat::Transaction tr(gConn);
    if (!unveraendert("Bausteine", "Bausteine", a.id, a.alterName)) return false;
    gConn.execute(QStringLiteral("UPDATE Bausteine SET Bausteine=? WHERE ID=?"), {a.neuerName, a.id});
    // Without this test an empty old name would give neuerName to every pupil without a block;
    // only a named block moves its pupils.
    if (!a.alterName.isEmpty())
        gConn.execute(QStringLiteral("UPDATE Stammdaten SET Baustein=? WHERE Baustein=?"), {a.neuerName, a.alterName});
    tr.commit();
    return true;
}

bool Baustein_Loeschen(const BausteinAenderung& a) {
    plat::Transaction tr(gConn);
    if (!unveraendert("Bausteine", "Bausteine", a.id, a.alterName)) return false;
    gConn.execute(QStringLiteral("DELETE FROM Bausteine WHERE ID=?"), {a.id});
    if (!a.alterName.isEmpty())
        gConn.execute(QStringLiteral("UPDATE Stammdaten SET Baustein='' WHERE Baustein=?"), {a.alterName});
    tr.commit();
    return true;
}

// ---- Timetable grid ----

namespace {
// The day columns in the order of StundenplanZeile::tage, used for the fields of an inserted row.
const QString kTagSpalten[5] = {QStringLiteral("MO"), QStringLiteral("DI"), QStringLiteral("MI"), QStringLiteral("DO"),
                                QStringLiteral("FR")};
}

namespace {
StundenplanZeile stundenplanZeile(const plat::Recordset& rs, int r) {
    StundenplanZeile z;
    z.id = rs.at(r, 0).toLong();
    z.ue = text(rs, r, 1);
    for (int d = 0; d < 5; ++d) z.tage[static_cast<size_t>(d)] = text(rs, r, 2 + d);
    return z;
}
// Klasse is column 7, read only by wieGelesen; stundenplanZeile uses columns 0 to 6.
const QString kStundenplanSpalten = QStringLiteral("SELECT ID, UE, MO, DI, MI, DO, FR, Klasse FROM Stundenplan");

// True while the row read still holds the class, unit and texts as read.
bool wieGelesen(const QString& klasse, const StundenplanZeile& gelesen) {
    const plat::Recordset rs = gConn.query(kStundenplanSpalten + QStringLiteral(" WHERE ID=?"), {gelesen.id});
    if (rs.empty()) return false;
    const StundenplanZeile jetzt = stundenplanZeile(rs, 0);
    // The class is compared by the class rule, not by exact text; the unit and the five texts must
    // match exactly.
    return Klassenregel::GleicheKlasse(text(rs, 0, 7), klasse) && jetzt.ue == gelesen.ue && jetzt.tage == gelesen.tage;
}
}  // namespace

std::vector<StundenplanZeile> Stundenplan_Lesen(const QString& klasse) {
    std::vector<StundenplanZeile> l;
    if (keineKlasse(klasse)) return l;
    const plat::Recordset rs = gConn.query(
        kStundenplanSpalten + QStringLiteral(" WHERE ") + klassenBedingung() + QStringLiteral(" ORDER BY UE, ID"),
        {klassenWert(klasse)});
    for (int r = 0; r < rs.count(); ++r) {
        StundenplanZeile z = stundenplanZeile(rs, r);
        // Of several rows of one unit the first by ID.
        if (!l.empty() && l.back().ue == z.ue) continue;
        l.push_back(z);
    }
    return l;
}

StundenplanErgebnis Stundenplan_Schreiben(const QString& klasse, const std::vector<StundenplanZeile>& gelesen,
                                          const std::vector<StundenplanZeile>& zeilen) {
    // A blank class returns KlasseFehlt before any transaction opens.
    if (keineKlasse(klasse)) return StundenplanErgebnis::KlasseFehlt;
    plat::Transaction tr(gConn);
    // The first Klassen row by ID gives the spelling for new rows; Null means the class has no row
    // left.
    const plat::Value schreibweise = gConn.scalar(QStringLiteral("SELECT Klasse FROM Klassen WHERE ") +
                                                      klassenBedingung() + QStringLiteral(" ORDER BY ID LIMIT 1"),
                                                  {klassenWert(klasse)});
    if (schreibweise.isNull()) return StundenplanErgebnis::KlasseFehlt;
    // First every check, then the writes: nothing is written unless the whole grid still stands as read. Of two
    // columns of one unit time (two units may share a time) the first is written.
    enum class Art { Aendern, Hinzufuegen, Auslassen };
    std::vector<Art> art;
    std::vector<const StundenplanZeile*> zeileGelesen;
    QSet<QString> ues;
    for (const StundenplanZeile& z : zeilen) {
        // A unit time seen before is skipped: of two columns "08:00 - 08:45", only the first is
        // written.
        if (ues.contains(z.ue)) {
            art.push_back(Art::Auslassen);
            zeileGelesen.push_back(nullptr);
            continue;
        }
        ues.insert(z.ue);
        // Rows of gelesen with ID 0 stand for units that had no row, and they never match.
        const auto g = std::find_if(gelesen.begin(), gelesen.end(),
                                    [&](const StundenplanZeile& x) { return x.id > 0 && x.ue == z.ue; });
        if (g != gelesen.end()) {
            // Any read row that has changed ends the save with Geaendert before a single write.
            if (!wieGelesen(klasse, *g)) return StundenplanErgebnis::Geaendert;
            art.push_back(Art::Aendern);
            zeileGelesen.push_back(&*g);
        } else {
            // A unit that had no row must still have none; a row added meanwhile on another
            // workstation ends the save.
            if (gConn
                    .scalar(QStringLiteral("SELECT COUNT(*) FROM Stundenplan WHERE ") + klassenBedingung() +
                                QStringLiteral(" AND UE=?"),
                            {klassenWert(klasse), z.ue})
                    .toLong() > 0)
                return StundenplanErgebnis::Geaendert;
            art.push_back(Art::Hinzufuegen);
            zeileGelesen.push_back(nullptr);
        }
    }
    // The blanks around the spelling are dropped: " 1a " is stored as "1a".
    const QString klasseNeu = schreibweise.toString().trimmed();
    // The number is taken once and counted on: with 12 as the largest ID, two new units get 13 and
    // 14.
    std::int64_t naechste = naechsteID(QStringLiteral("Stundenplan"));
    for (size_t i = 0; i < zeilen.size(); ++i) {
        const StundenplanZeile& z = zeilen[i];
        if (art[i] == Art::Auslassen) continue;
        if (art[i] == Art::Aendern) {
            plat::Params p;
            for (const QString& t : z.tage) p.push_back(t);
            // The row is updated by the ID read in gelesen, not by z.id, which the caller need not
            // fill.
            p.push_back(zeileGelesen[i]->id);
            gConn.execute(QStringLiteral("UPDATE Stundenplan SET MO=?, DI=?, MI=?, DO=?, FR=? WHERE ID=?"), p);
            continue;
        }
        std::vector<std::pair<QString, plat::Value>> f{
            {QStringLiteral("ID"), naechste++}, {QStringLiteral("Klasse"), klasseNeu}, {QStringLiteral("UE"), z.ue}};
        for (int d = 0; d < 5; ++d) f.push_back({kTagSpalten[d], z.tage[static_cast<size_t>(d)]});
        gConn.insert(QStringLiteral("Stundenplan"), f);
    }
    tr.commit();
    return StundenplanErgebnis::Gespeichert;
}

}  // namespace mdlKlassenDaten
