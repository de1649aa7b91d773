// The pupil window's mode of an opening.
#include "pupils/frmSchuelerIn.h"

#include "shell/globals.h"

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
