/*
 * Registers the builders and writers of the canteen and study-time statistics, the occupancy plans
 * and the canteen lists, and holds the two starters for them. Each starter sets gListenNr before
 * anything else, because the shared writers choose their titles from it. Statistik_Anzeigen first
 * asks the school-beginner question. Belegung_Anzeigen first checks that maximum places of the
 * kind are stored. Either one ends by passing its column set-up to Bericht_Anzeigen.
 */
#include "reports/statistik/Statistik.h"

#include "platform/database.h"
#include "platform/msgbox.h"
#include "reports/frmAnzeige_WEB_Browser.h"
#include "reports/mdlAnzeigeWEB_Browser.h"
#include "reports/mdlDatenAnzeigen.h"
#include "reports/statistik/mdlMensaListen.h"
#include "reports/statistik/mdlStatistik.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFehler.h"
#include "units/mdlEinheiten.h"

namespace Statistik {

void Registrieren() {
    using mdlAnzeigeWEB_Browser::Bericht_Registrieren;
    using namespace mdlStatistik;
    using namespace mdlMensaListen;
    // Codes 11 and 21 share one writer, which tells canteen from study time by gListenNr; the same
    // holds for 12 and 22 below.
    Bericht_Registrieren(
        {11}, {.daten = Bericht_ME_Gesamt_Daten, .schreiber = HTML_Bericht_ME_LZ_Gesamt, .mitVerbindung = true});
    Bericht_Registrieren(
        {21}, {.daten = Bericht_LZ_Gesamt_Daten, .schreiber = HTML_Bericht_ME_LZ_Gesamt, .mitVerbindung = true});
    Bericht_Registrieren(
        {12}, {.daten = Bericht_ME_JeKlasse_Daten, .schreiber = HTML_Bericht_ME_LZ_Klassen, .mitVerbindung = true});
    Bericht_Registrieren(
        {22}, {.daten = Bericht_LZ_JeKlasse_Daten, .schreiber = HTML_Bericht_ME_LZ_Klassen, .mitVerbindung = true});
    // One registration covers both codes, so both occupancy plans run the same builder and writer.
    Bericht_Registrieren(
        {13, 23}, {.daten = Belegungsplan_ME_LZ_Daten, .schreiber = HTML_Belegungsplan_ME_LZ, .mitVerbindung = true});
    Bericht_Registrieren(
        {14}, {.daten = Liste_MensaJeSchueler_Daten, .schreiber = HTML_Liste_Mensa_Klasse, .mitVerbindung = true});
    Bericht_Registrieren(
        {15}, {.daten = Liste_MensaIndividuell_Daten, .schreiber = HTML_Liste_Mensa_Einheit, .mitVerbindung = true});
    Bericht_Registrieren(
        {16},
        {.daten = Liste_MensaIndividuell_Tag_Daten, .schreiber = HTML_Liste_Mensa_Individuell, .mitVerbindung = true});
}

void Statistik_Anzeigen(int code) {
    // Set before the question and the viewer, since builder and writer read gListenNr to pick
    // canteen or study time.
    gListenNr = code;
    // gMsgStil, gMsgTitel and gMsgText are the inputs of Meldung_Anzeigen, and the answer comes
    // back in gMsgAntwort.
    gMsgStil = QStringLiteral("292");
    gMsgTitel = QStringLiteral("Bericht Mensa");
    gMsgText = QStringLiteral("Soll die Ausgabe mit eventuell vorhandenen Schulanfängern\r\n(Klasse = 0) erfolgen?");
    mdlAllgemein::Meldung_Anzeigen();
    // Every answer other than No counts as with school beginners.
    gMitSchulanfaengern = gMsgAntwort != plat::mb::No;
    // Bericht_Anzeigen gets the Friday check and the column set-up as one step, in that order.
    Bericht_Anzeigen([] {
        mdlDatenAnzeigen::Freitag_Pruefen();
        mdlDatenAnzeigen::Spaltenkopf_Festlegen();
    });
}

void Belegung_Anzeigen(int code) {
    // The notice comes before any check, so it shows even when no plan follows.
    plat::MsgBox(QStringLiteral("Es werden nur die Klassen 'A bis D' dargestellt!"));
    gListenNr = code;
    // Code 13 is the canteen, and any other code is treated as study time.
    const mdlEinheiten::Gruppe g = code == 13 ? mdlEinheiten::Gruppe::Mensa : mdlEinheiten::Gruppe::Lernzeit;
    bool vorhanden = false;
    try {
        mdlAllgemein::Datenbank_Oeffnen();
        // Only existence matters, so one matching Parameter row with the group's Feld1 value is
        // enough.
        vorhanden = !gConn
                         .query(QStringLiteral("SELECT ID FROM Parameter WHERE Feld1 = ? LIMIT 1"),
                                {mdlEinheiten::Info(g).feld1})
                         .empty();
        mdlAllgemein::Datenbank_Schliessen();
    } catch (const plat::DbError& e) {
        // The connection is closed on the failure path too, before the error is reported.
        mdlAllgemein::Datenbank_Schliessen();
        mdlFehler::Datenbankfehler_Melden(QStringLiteral("Die Liste konnte nicht erstellt werden."), e,
                                          plat::mb::Critical);
        // A failed read shows no plan and no missing-places message.
        return;
    }
    if (!vorhanden) {
        plat::MsgBox(QStringLiteral("Geben Sie zuerst unter BEARBEITEN -> %1 -> BELEGUNGSPLAN die Anzahl der maximal "
                                    "möglichen Plätze ein!")
                         .arg(mdlEinheiten::Info(g).titel));
        return;
    }
    // Unlike the statistics, the occupancy plans get only the column set-up and no Friday check.
    Bericht_Anzeigen(mdlDatenAnzeigen::Spaltenkopf_Festlegen);
}

}  // namespace Statistik
