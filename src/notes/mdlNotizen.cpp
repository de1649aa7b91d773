/*
 * Database functions of the notes module, all run over the shared connection gConn. They read
 * pupils from Stammdaten, read and write slot notes (SCH_Notiz) checked against the group tables,
 * and read and write day-plan notes (WP_Notiz) checked against Unterrichtseinheiten. Writers that
 * must check before writing open a plat::Transaction, so the check and the write commit together;
 * a refusal returns before commit. Table and column names built from group and day are first
 * matched against fixed lists, because they go into the SQL text, while every value goes in as a
 * parameter. The remaining functions test list membership and lock ownership on Stammdaten, or
 * build the German messages the windows show.
 */
#include "notes/mdlNotizen.h"

#include "platform/database.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/wochentage.h"

namespace mdlNotizen {

namespace {

using plat::Value;

// A NULL cell and an empty text both come back as an empty QString, so callers cannot tell the two
// apart.
QString textOderLeer(const plat::Recordset& rs, int row, int column) {
    const Value& v = rs.at(row, column);
    return v.isNull() ? QString() : v.toString();
}

// Group and day name tables and columns, so both must come from their fixed lists.
void gruppeUndTagPruefen(const QString& gr, const QString& tag) {
    // Throws before any SQL is built, so an unknown group or day never reaches a quoted table or
    // column name.
    if (!IstGruppe(gr)) throw plat::DbError(QStringLiteral("Unbekannte Gruppe: ") + gr);
    if (!wochentage::IstCode(tag)) throw plat::DbError(QStringLiteral("Unbekannter Tag: ") + tag);
}

// The condition of the day-plan notes window's list on the columns of Stammdaten: Schueler_Einlesen_Aktiv
// selects by it, Listenstand_Pruefen tests a row with it.
const QString kListe = QStringLiteral("aktiv <> 0 AND Schulstufe > 0");

// QString::size counts UTF-16 code units, so the message reports that count against kNotizLaenge.
void laengePruefen(const QString& notiz) {
    if (notiz.size() > kNotizLaenge)
        throw plat::DbError(QStringLiteral("Die Notiz hat %1 Zeichen; erlaubt sind höchstens %2 Zeichen. Bitte "
                                           "kürzen Sie die Notiz.")
                                .arg(notiz.size())
                                .arg(kNotizLaenge));
}

}  // namespace

bool IstGruppe(const QString& gr) {
    // Only the exact, case-sensitive names GR1 to GR7 pass; "gr1" or "GR8" is refused.
    static const QStringList gruppen{QStringLiteral("GR1"), QStringLiteral("GR2"), QStringLiteral("GR3"),
                                     QStringLiteral("GR4"), QStringLiteral("GR5"), QStringLiteral("GR6"),
                                     QStringLiteral("GR7")};
    return gruppen.contains(gr);
}

// An index below zero, which is what an unknown code would give, becomes 0, so the stored Tag_Zahl
// is never negative.
int Tag_Zahl(const QString& tag) { return std::max(0, wochentage::Index(tag)); }

// True only when exactly one row with this ID carries this workstation's name, compared byte for
// byte, and a stamp that is not empty; COALESCE makes a NULL stamp count as empty.
bool Sperre_Eigen(int schuelerId) {
    return gConn
               .scalar(QStringLiteral("SELECT COUNT(*) FROM Stammdaten WHERE ID = ? AND PC_Name = ? COLLATE BINARY "
                                      "AND COALESCE(ZeitStempel, '') <> ''"),
                       {schuelerId, gPCName})
               .toLong() == 1;
}

// Picks the reason in this order: the pupil row is gone, then another holder is found by
// mdlAllgemein::Sperre_Pruefen (named from halter), then nobody holds the pupil.
QString Meldung_Sperre_Verloren(int schuelerId, bool loeschen) {
    const QString notiz =
        loeschen ? QStringLiteral("Die Notiz wurde nicht gelöscht!") : QStringLiteral("Die Notiz wurde nicht gespeichert!");
    // An empty optional means that no Stammdaten row has this ID any more.
    if (!Schueler_Name_Lesen(schuelerId))
        return QStringLiteral("Der Datensatz wurde nicht gefunden. Er wurde inzwischen gelöscht! ") + notiz;
    const QString nochmal = QStringLiteral(
        " Ihre Eingaben bleiben erhalten; bitte wählen Sie den Schüler / die Schülerin später erneut aus.");
    QString halter;
    if (mdlAllgemein::Sperre_Pruefen(schuelerId, &halter))
        return QStringLiteral("Der Datensatz wird gerade von ") + halter + QStringLiteral(" bearbeitet. ") + notiz +
               nochmal;
    // Nobody holds the pupil now (another workstation took the lock that ran out and gave it back).
    return QStringLiteral("Der Datensatz des Schülers / der Schülerin wird an diesem Arbeitsplatz nicht mehr "
                          "bearbeitet. ") +
           notiz + nochmal;
}

// ---- Slot notes ----

std::optional<SchuelerBuchung> Schueler_Buchung_Lesen(int schuelerId, const QString& gr, const QString& tag) {
    gruppeUndTagPruefen(gr, tag);
    // For example, group "GR3" and day "MO" give the column "GR3_MO", which the query puts in
    // double quotes.
    const QString spalte = gr + QLatin1Char('_') + tag;
    const plat::Recordset rs = gConn.query(
        QStringLiteral("SELECT SCH_Name, SCH_Vorname, \"%1\" FROM Stammdaten WHERE ID = ?").arg(spalte), {schuelerId});
    // No row for the pupil gives nullopt; a row whose booking column is NULL gives an empty
    // booking.
    if (rs.empty()) return std::nullopt;
    return SchuelerBuchung{textOderLeer(rs, 0, 0), textOderLeer(rs, 0, 1), textOderLeer(rs, 0, 2)};
}

std::optional<QString> SCH_Notiz_Lesen(int schuelerId, const QString& gr, const QString& tag,
                                       const QString& zeitKName) {
    // When several notes share the key, the one with the lowest ID is returned.
    const plat::Recordset rs = gConn.query(
        QStringLiteral("SELECT Notiz FROM SCH_Notiz WHERE SCH_ID = ? AND GR = ? AND Tag = ? AND Zeit_K_Name = ? "
                       "ORDER BY ID"),
        {schuelerId, gr, tag, zeitKName});
    if (rs.empty()) return std::nullopt;
    return textOderLeer(rs, 0, 0);
}

// Inside one transaction: the slot must still exist in the group table (SlotFehlt otherwise). For
// an existing note, the note must still be there (NotizFehlt otherwise); a non-empty text then
// updates it and an empty text deletes it. Without an existing note, a row is inserted that copies
// L_Name from the first slot row.
Speicherung SCH_Notiz_Speichern(const SlotNotiz& n, bool vorhanden) {
    gruppeUndTagPruefen(n.gr, n.tag);
    plat::Transaction t(gConn);
    const plat::Recordset slot =
        gConn.query(QStringLiteral("SELECT L_Name FROM \"%1\" WHERE Tag = ? AND Zeit_K_Name = ? ORDER BY ID").arg(n.gr),
                    {n.tag, n.zeitKName});
    if (slot.empty()) return Speicherung::SlotFehlt;
    const plat::Params schluessel{n.schuelerId, n.gr, n.tag, n.zeitKName};
    const QString bedingung = QStringLiteral("SCH_ID = ? AND GR = ? AND Tag = ? AND Zeit_K_Name = ?");
    Speicherung ergebnis = Speicherung::Eingefuegt;
    if (vorhanden) {
        // Returning here leaves the transaction uncommitted, so nothing at all is written.
        if (gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM SCH_Notiz WHERE ") + bedingung, schluessel).toLong() == 0)
            return Speicherung::NotizFehlt;
        if (!n.notiz.isEmpty()) {
            plat::Params werte{n.notiz};
            werte.insert(werte.end(), schluessel.begin(), schluessel.end());
            gConn.execute(QStringLiteral("UPDATE SCH_Notiz SET Notiz = ? WHERE ") + bedingung, werte);
            ergebnis = Speicherung::Geaendert;
        } else {
            gConn.execute(QStringLiteral("DELETE FROM SCH_Notiz WHERE ") + bedingung, schluessel);
            ergebnis = Speicherung::Geloescht;
        }
    } else {
        gConn.insert(QStringLiteral("SCH_Notiz"),
                     {{QStringLiteral("SCH_ID"), Value(n.schuelerId)},
                      {QStringLiteral("GR"), Value(n.gr)},
                      {QStringLiteral("L_Name"), Value(textOderLeer(slot, 0, 0))},
                      {QStringLiteral("Tag"), Value(n.tag)},
                      {QStringLiteral("Tag_Zahl"), Value(Tag_Zahl(n.tag))},
                      {QStringLiteral("Zeit"), Value(n.zeitKName.left(13))},
                      {QStringLiteral("Zeit_K_Name"), Value(n.zeitKName)},
                      {QStringLiteral("Notiz"), Value(n.notiz)},
                      {QStringLiteral("WP_Notiz"), Value(n.keineTeilnahme ? QStringLiteral("1") : QString())}});
    }
    t.commit();
    return ergebnis;
}

// NotizFehlt produces "Die Notiz zur Einheit …"; any other reason produces "Die Einheit …".
QString Meldung_Slot_Veraendert(const SlotNotiz& n, Speicherung grund) {
    const QString was =
        grund == Speicherung::NotizFehlt ? QStringLiteral("Die Notiz zur Einheit ") : QStringLiteral("Die Einheit ");
    return was + n.zeitKName + QStringLiteral(" (") + n.tag +
           QStringLiteral(
               ") wurde inzwischen an einem anderen Arbeitsplatz geändert oder gelöscht. Es wurde nichts "
               "gespeichert! Bitte wählen Sie die Einheit im Schülerfenster erneut aus.");
}

// Removes every slot note of the pupil for this group and day in one statement, outside any
// transaction, and returns the number of rows deleted.
int SCH_Notizen_Loeschen(int schuelerId, const QString& gr, const QString& tag) {
    return gConn.execute(QStringLiteral("DELETE FROM SCH_Notiz WHERE SCH_ID = ? AND GR = ? AND Tag = ?"),
                         {schuelerId, gr, tag});
}

// ---- Day-plan notes ----

std::optional<QString> Schueler_Name_Lesen(int schuelerId) {
    const plat::Recordset rs =
        gConn.query(QStringLiteral("SELECT SCH_Name, SCH_Vorname FROM Stammdaten WHERE ID = ?"), {schuelerId});
    if (rs.empty()) return std::nullopt;
    return textOderLeer(rs, 0, 0) + QLatin1Char(' ') + textOderLeer(rs, 0, 1);
}

// Reads with the same kListe condition that Listenstand_Pruefen uses, so a pupil that this list
// shows passes that check until its row changes; rows are sorted by surname only.
std::vector<Schueler> Schueler_Einlesen_Aktiv() {
    const plat::Recordset rs =
        gConn.query(QStringLiteral("SELECT ID, SCH_Name, SCH_Vorname, SCH_Geb, Klasse FROM Stammdaten "
                                   "WHERE ") +
                    kListe + QStringLiteral(" ORDER BY SCH_Name ASC"));
    std::vector<Schueler> liste;
    liste.reserve(static_cast<size_t>(rs.count()));
    for (int r = 0; r < rs.count(); ++r)
        liste.push_back({static_cast<int>(rs.at(r, 0).toLong()), textOderLeer(rs, r, 1), textOderLeer(rs, r, 2),
                         textOderLeer(rs, r, 3), textOderLeer(rs, r, 4)});
    return liste;
}

// True only when the row exists and kListe holds for it. With meldung null, a refusal returns
// false without a text. Otherwise the reason is chosen in order: row gone, aktiv false, Schulstufe
// NULL, Schulstufe 0, anything else. For example, aktiv NULL with Schulstufe 2 fails kListe,
// because NULL <> 0 is not true, and then falls through to "nicht mehr zu dieser Liste".
bool Listenstand_Pruefen(int schuelerId, Vorhaben vorhaben, QString* meldung) {
    const plat::Recordset rs =
        gConn.query(QStringLiteral("SELECT CASE WHEN ") + kListe +
                        QStringLiteral(" THEN 1 ELSE 0 END, aktiv, Schulstufe FROM Stammdaten WHERE ID = ?"),
                    {schuelerId});
    if (!rs.empty() && rs.at(0, 0).toLong() == 1) return true;
    if (!meldung) return false;

    QString was;
    if (rs.empty()) {
        was = QStringLiteral("Der Datensatz ist nicht mehr vorhanden.");
    } else {
        const Value& aktiv = rs.at(0, 1);
        const Value& stufe = rs.at(0, 2);
        if (!aktiv.isNull() && !aktiv.toBool())
            was = QStringLiteral("Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz gelöscht.");
        else if (stufe.isNull())
            was = QStringLiteral("Der Datensatz gehört inzwischen zu keiner Schulstufe mehr.");
        else if (stufe.toLong() == 0)
            was = QStringLiteral("Der Datensatz gehört inzwischen zu den Schulanfängern.");
        else
            was = QStringLiteral("Der Datensatz gehört inzwischen nicht mehr zu dieser Liste.");
    }
    // The first part names the reason; the ending depends on whether the pupil was being loaded,
    // saved or deleted.
    switch (vorhaben) {
    case Vorhaben::Laden:
        *meldung =
            was + QStringLiteral(" Er wurde nicht geladen, es wurde nichts geändert. Die Liste wurde neu eingelesen.");
        break;
    case Vorhaben::Speichern:
        *meldung = was + QStringLiteral(" Die Notiz wurde nicht gespeichert! Die Liste wurde neu eingelesen.");
        break;
    case Vorhaben::Loeschen:
        *meldung = was + QStringLiteral(" Die Notiz wurde nicht gelöscht! Die Liste wurde neu eingelesen.");
        break;
    }
    return false;
}

// Units sorted by Zeit; a NULL Zeit appears as an empty entry.
QStringList UE_Einlesen() {
    const plat::Recordset rs = gConn.query(QStringLiteral("SELECT Zeit FROM Unterrichtseinheiten ORDER BY Zeit"));
    QStringList zeiten;
    for (int r = 0; r < rs.count(); ++r) zeiten << textOderLeer(rs, r, 0);
    return zeiten;
}

// The pupil's note with the lowest ID, or nullopt when the pupil has no note.
std::optional<TagesplanNotiz> WP_Notiz_Erste(int schuelerId) {
    const plat::Recordset rs =
        gConn.query(QStringLiteral("SELECT UE, Tag, Notiz FROM WP_Notiz WHERE SCH_ID = ? ORDER BY ID"), {schuelerId});
    if (rs.empty()) return std::nullopt;
    return TagesplanNotiz{schuelerId, textOderLeer(rs, 0, 0), textOderLeer(rs, 0, 1), textOderLeer(rs, 0, 2)};
}

// Returns nullopt when no note matches pupil, unit and day, and the lowest-ID note when several
// do.
std::optional<QString> WP_Notiz_Suchen(int schuelerId, const QString& ue, const QString& tag) {
    const plat::Recordset rs =
        gConn.query(QStringLiteral("SELECT Notiz FROM WP_Notiz WHERE SCH_ID = ? AND UE = ? AND Tag = ? ORDER BY ID"),
                    {schuelerId, ue, tag});
    if (rs.empty()) return std::nullopt;
    return textOderLeer(rs, 0, 0);
}

bool UE_Vorhanden(const QString& ue) {
    return gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM Unterrichtseinheiten WHERE Zeit = ?"), {ue}).toLong() > 0;
}

// An empty note returns Leer and a note that is too long throws, both before the transaction
// starts. Inside it, the unit must exist (UEFehlt otherwise) and no note may exist yet for pupil,
// unit and day (BereitsVorhanden otherwise).
Ergebnis WP_Notiz_Neu(const TagesplanNotiz& n) {
    if (n.notiz.isEmpty()) return Ergebnis::Leer;
    laengePruefen(n.notiz);
    plat::Transaction t(gConn);
    if (!UE_Vorhanden(n.ue)) return Ergebnis::UEFehlt;
    const Value vorhanden =
        gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM WP_Notiz WHERE SCH_ID = ? AND UE = ? AND Tag = ?"),
                     {n.schuelerId, n.ue, n.tag});
    if (vorhanden.toLong() > 0) return Ergebnis::BereitsVorhanden;
    // The next ID is the table maximum plus one (41 gives 42), read in the same transaction that
    // checked for a duplicate.
    const std::int64_t neueId = gConn.scalar(QStringLiteral("SELECT MAX(ID) FROM WP_Notiz")).toLong() + 1;
    gConn.insert(QStringLiteral("WP_Notiz"), {{QStringLiteral("ID"), Value(neueId)},
                                              {QStringLiteral("SCH_ID"), Value(n.schuelerId)},
                                              {QStringLiteral("UE"), Value(n.ue)},
                                              {QStringLiteral("Tag"), Value(n.tag)},
                                              {QStringLiteral("Tag_Zahl"), Value(Tag_Zahl(n.tag))},
                                              {QStringLiteral("Notiz"), Value(n.notiz)}});
    t.commit();
    return Ergebnis::Erledigt;
}

// An empty text returns Leer, and a unit no longer stored returns UEFehlt. The length rule applies
// only when the text is over the limit and differs from the stored one. When the UPDATE matches no
// row, the result is NichtVorhanden even though the transaction commits.
Ergebnis WP_Notiz_Korrektur(const TagesplanNotiz& n) {
    if (n.notiz.isEmpty()) return Ergebnis::Leer;
    plat::Transaction t(gConn);
    if (!UE_Vorhanden(n.ue)) return Ergebnis::UEFehlt;
    // A note stored longer than the rule allows (a restore, an older file) that comes back unchanged
    // keeps its whole text; only a changed text is held to the rule.
    if (n.notiz.size() > kNotizLaenge) {
        const Value gleich =
            gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM WP_Notiz WHERE SCH_ID = ? AND UE = ? AND Tag = ? AND "
                                        "Notiz = ? COLLATE BINARY"),
                         {n.schuelerId, n.ue, n.tag, n.notiz});
        // A text over the limit that is byte-identical to the stored one counts 1 here and skips
        // laengePruefen.
        if (gleich.toLong() == 0) laengePruefen(n.notiz);
    }
    const int geaendert =
        gConn.execute(QStringLiteral("UPDATE WP_Notiz SET Notiz = ? WHERE SCH_ID = ? AND UE = ? AND Tag = ?"),
                      {n.notiz, n.schuelerId, n.ue, n.tag});
    t.commit();
    return geaendert > 0 ? Ergebnis::Erledigt : Ergebnis::NichtVorhanden;
}

// Runs without a transaction or unit check and returns the rows deleted; 0 means the note was
// already gone.
int WP_Notiz_Loeschen(const TagesplanNotiz& n) {
    return gConn.execute(QStringLiteral("DELETE FROM WP_Notiz WHERE SCH_ID = ? AND UE = ? AND Tag = ?"),
                         {n.schuelerId, n.ue, n.tag});
}

// Names the unit and says that nothing was saved and that the list is read again.
QString Meldung_UE_Veraendert(const QString& ue) {
    return QStringLiteral("Die Unterrichtseinheit ") + ue +
           QStringLiteral(
               " wurde inzwischen an einem anderen Arbeitsplatz geändert oder gelöscht. Die Liste wird neu "
               "eingelesen. Es wurde nichts gespeichert!");
}

// The notice shown when a note is refused for being empty.
QString Meldung_Notiz_Leer() {
    return QStringLiteral("Keine Notiz eingegeben! Eine leere Notiz wird nicht gespeichert.");
}

}  // namespace mdlNotizen
