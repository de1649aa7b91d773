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
    // Nein keeps the input and brings the window to the front, also where another window (the main window opening
    // this one anew) asked.
    if (!mdlAllgemein::Eingaben_Verwerfen_Fragen(this, QStringLiteral("Bearbeiten Stammdaten"))) return false;
    mUnveraendert = eingabeLesen();  // given up: not asked for again
    return true;
}

void frmSchuelerIn::gehaltenenMarkieren() {
    const int id = gehaltenerSchueler();
    const int position = id > 0 ? lvwStammdaten->indexOfKey(mdlSchuelerDaten::Listenschluessel(id)) : 0;
    lvwStammdaten->selectIndex(std::max(position, 0), true);
}
