// The class assignment.
#include "units/mdlKlassenZuweisung.h"

#include "platform/database.h"
#include "platform/msgbox.h"
#include "shell/Klassenregel.h"
#include "shell/globals.h"
#include "shell/mdlFehler.h"
#include "shell/wochentage.h"

namespace mdlKlassenZuweisung {

// The ORDER BY uses Klassenregel's SQL key, so classes sort as the rule sees them. DISTINCT works
// on the raw text, so "1A" and "1a " can both come back here before Bilden turns them into the
// box's entries.
QStringList Klassen_Einlesen() {
    const plat::Recordset rs =
        gConn.query(QStringLiteral("SELECT DISTINCT Klasse FROM Stammdaten ORDER BY %1 COLLATE NOCASE")
                        .arg(Klassenregel::SqlSchluessel(QStringLiteral("Klasse"))));
    QStringList gelesen;
    for (int r = 0; r < rs.count(); ++r) gelesen << rs.at(r, 0).toString();
    return Klassenregel::Bilden(gelesen);
}

QString Meldung_Einheit_Veraendert() {
    return QStringLiteral(
        "Die Einheit wurde inzwischen an einem anderen Arbeitsplatz geändert oder gelöscht. Die Liste wird neu "
        "eingelesen. Es wurde nichts übergeben!");
}

QString Meldung_Niemand_Gebucht(const QString& klasse) {
    return QStringLiteral("In der Klasse ") + klasse +
           QStringLiteral(" gibt es niemanden, dem die Einheit zugeordnet werden kann. Es wurde nichts übergeben!");
}

QString Meldung_Klasse_Veraendert(const QString& klasse) {
    return QStringLiteral("Die Klasse ") + klasse +
           QStringLiteral(
               " wurde inzwischen an einem anderen Arbeitsplatz geändert oder gelöscht. Die Liste wird neu "
               "eingelesen. Es wurde nichts übergeben!");
}

Ergebnis Zuweisung_Pruefen(Gruppe g, const ZuweisungEingabe& e, QString* meldung) {
    // Writes the reason only when the caller passed a target, then returns the outcome, so each
    // refusal below takes a single return.
    auto abgelehnt = [meldung](Ergebnis art, const QString& text) {
        if (meldung) *meldung = text;
        return art;
    };
    // The checks run in a fixed order and the first failure wins: a day outside MO..FR with no
    // unit chosen reports the day, not the unit.
    if (!wochentage::IstCode(e.tag))
        return abgelehnt(Ergebnis::Abgelehnt, QStringLiteral("Bitte wählen Sie einen Tag von MO bis FR aus! Für andere "
                                                             "Tage gibt es keine Buchungen."));
    if (e.einheit.isEmpty())
        return abgelehnt(Ergebnis::Abgelehnt,
                         QStringLiteral("Für diesen Tag ist keine Einheit ausgewählt. Es wurde nichts übergeben."));
    // ausDerListe tells apart a unit that vanished after the list was read (EinheitVeraendert, and
    // the caller reloads) from text the user typed (a plain refusal).
    if (!mdlEinheiten::Slots_Des_Tages(g, e.tag).contains(e.einheit)) {
        if (e.ausDerListe) return abgelehnt(Ergebnis::EinheitVeraendert, Meldung_Einheit_Veraendert());
        return abgelehnt(Ergebnis::Abgelehnt,
                         QStringLiteral("Bitte wählen Sie eine Einheit aus der Liste des Tages aus!"));
    }
    // The classes are read afresh on each check, so the test sees the pupil table as it is now,
    // not the window's older list.
    if (!Klassenregel::Enthaelt(Klassen_Einlesen(), e.klasse)) {
        if (e.klasseAusDerListe)
            return abgelehnt(Ergebnis::KlasseVeraendert,
                             Meldung_Klasse_Veraendert(Klassenregel::Angebotsform(e.klasse)));
        return abgelehnt(Ergebnis::Abgelehnt, QStringLiteral("Bitte wählen Sie eine Klasse aus der Liste aus!"));
    }
    // On success the text is emptied, so a string passed in again carries no earlier reason.
    if (meldung) meldung->clear();
    return Ergebnis::Uebergeben;
}

Ergebnis Klasse_ME_LZ_AG_Zuordnen(Gruppe g, const ZuweisungEingabe& e) {
    QString meldung;
    Ergebnis ergebnis = Ergebnis::Abgelehnt;
    try {
        // The check and the write in one transaction: the unit cannot go between them.
        plat::Transaction t(gConn);
        ergebnis = Zuweisung_Pruefen(g, e, &meldung);
        // The check admits only MO..FR, so the column exists.
        const auto spalte = mdlEinheiten::Schuelerspalte(mdlEinheiten::Info(g).nummer, e.tag);
        // Without a column the result stays Abgelehnt, and the UPDATE that dereferences spalte is
        // skipped.
        if (!spalte) ergebnis = Ergebnis::Abgelehnt;
        if (ergebnis == Ergebnis::Uebergeben) {
            // Every pupil of the class, whichever letter case and blanks around it its row holds: the rule the
            // class box and the check judge by.
            QString sql = QStringLiteral("UPDATE Stammdaten SET %1 = ? WHERE %2 = ?")
                              .arg(*spalte, Klassenregel::SqlSchluessel(QStringLiteral("Klasse")));
            // Work groups also book pupils flagged NichtOG; canteen and study time leave them out.
            if (g != Gruppe::Arbeitsgruppe) sql += QStringLiteral(" AND NichtOG = 0");
            // The bound value is the class keyed as Klassenregel keys it and is matched against
            // the same key built from the column, so "1a " in the box reaches a row holding "1A".
            // execute answers the number of rows changed, and only a positive count commits.
            if (gConn.execute(sql, {e.einheit, Klassenregel::Schluessel(e.klasse)}) > 0) {
                t.commit();
            } else {
                // No row took the unit (every pupil of the class not in the canteen group): nothing to tell as done.
                ergebnis = Ergebnis::Abgelehnt;
                meldung = Meldung_Niemand_Gebucht(Klassenregel::Angebotsform(e.klasse));
            }
        }
    } catch (const plat::DbError& e) {
        // mdlFehler shows this text itself, so the function returns at once and skips the
        // exclamation box below.
        mdlFehler::Datenbankfehler_Melden(QStringLiteral("Die Daten konnten nicht gespeichert werden!."), e);
        return Ergebnis::Abgelehnt;
    }
    // Messages only once the transaction has ended.
    if (ergebnis != Ergebnis::Uebergeben) {
        // Shows the check's reason or the no-pupil text and passes the outcome back, so the caller
        // can read a changed list again.
        plat::MsgBox(meldung, plat::mb::Exclamation);
        return ergebnis;
    }
    plat::MsgBox(QStringLiteral("Die Daten wurden übergeben."));
    return Ergebnis::Uebergeben;
}

}  // namespace mdlKlassenZuweisung
