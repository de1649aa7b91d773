// The pupil window's mode of an opening and its question before input typed and not saved is given up.
#include "pupils/frmSchuelerIn.h"

#include "platform/listview.h"
#include "pupils/frmSchuelerIn_intern.h"
#include "pupils/mdlSchuelerDaten.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"

#include <algorithm>

using namespace schuelerfenster;

frmSchuelerIn::Modus frmSchuelerIn::Modus::ausGlobalen() {
    Modus m;
    m.Neu = gModusNeu;
    m.Korrektur = gModusKorrektur;
    m.Loeschen = gModusLoeschen;
    m.Aktivieren = gModusAktivieren;
    m.Schulanfaenger = gModusSchulanfaenger;
    m.SA_Neu = gModusSA_Neu;
    m.SA_Korrektur = gModusSA_Korrektur;
    m.SA_Loeschen = gModusSA_Loeschen;
    return m;
}

bool frmSchuelerIn::Eingaben_Verwerfen() { return verwerfenFragen(eingabeUngespeichert()); }

bool frmSchuelerIn::Neue_Oeffnung_Erlaubt() {
    // A hidden window was left with BEENDEN: what it still shows was given up then.
    if (!isVisible()) return true;
    if (!Eingaben_Verwerfen()) return false;
    // The window opens anew without the pupil it showed: its lock goes back at once.
    sperreFreigeben();
    return true;
}

bool frmSchuelerIn::verwerfenFragen(bool ungespeichert) {
    if (!ungespeichert || AktivierungAktiv || LadenAktiv || SpeichernAktiv) return true;
    // Nein is the default button: Enter alone throws nothing away.
    gMsgStil = QStringLiteral("292");
    gMsgTitel = QStringLiteral("Bearbeiten Stammdaten");
    gMsgText = QStringLiteral("Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?");
    mdlAllgemein::Meldung_Anzeigen();
    if (gMsgAntwort == mb::No) {
        // The input stays: the window that holds it comes to the front with the focus, where it was asked from
        // another window (the main window opening the window anew) too.
        if (isVisible()) {
            raise();
            activateWindow();
        }
        return false;
    }
    mUnveraendert = eingabeLesen();  // given up: not asked for again
    return true;
}

void frmSchuelerIn::gehaltenenMarkieren() {
    const int id = gehaltenerSchueler();
    const int position = id > 0 ? lvwStammdaten->indexOfKey(mdlSchuelerDaten::Listenschluessel(id)) : 0;
    lvwStammdaten->selectIndex(std::max(position, 0), true);
}
