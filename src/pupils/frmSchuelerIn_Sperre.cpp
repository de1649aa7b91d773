// The pupil window's record lock on the ways out of the window: BEENDEN, the close box, the program's
// end and any other hiding give back the lock of the pupil the window held.
#include "pupils/frmSchuelerIn.h"

#include "platform/database.h"
#include "pupils/frmSchuelerIn_intern.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"

#include <QHideEvent>

using namespace schuelerfenster;

bool frmSchuelerIn::QueryUnload(int unloadMode) {
    if (unloadMode == 0 && !Eingaben_Verwerfen()) return true;
    sperreFreigeben();
    return false;
}

void frmSchuelerIn::Form_Unload() { sperreFreigeben(); }

void frmSchuelerIn::hideEvent(QHideEvent* event) {
    plat::Form::hideEvent(event);
    // Minimised by the user it keeps the pupil; gone from the screen it holds none.
    if (!event->spontaneous()) sperreFreigeben();
}

bool frmSchuelerIn::event(QEvent* e) {
    // The window system answers the question box that BEENDEN or the close box asked by activating the
    // window again; that event may arrive only after the window was hidden. It opens nothing: taken as
    // an activation it would load the pupil once more and lock it behind the user's back.
    if (e->type() == QEvent::WindowActivate && isHidden()) return true;
    return plat::Form::event(e);
}

void frmSchuelerIn::cmdBeenden_Click() {
    if (!Eingaben_Verwerfen()) return;
    sperreFreigeben();
    hide();
}

void frmSchuelerIn::gehaltenLoesen() {
    if (mGehaltenID > 0 && gDatensatzID == mGehaltenID) gDatensatzID = 0;
    mGehaltenID = 0;
    mGehaltenStempel.clear();
    mGeladeneZeile.clear();
    mGeladeneEingabe = {};
}

void frmSchuelerIn::sperreFreigeben() {
    schuelerVergessen();
    if (mFreigeben <= 0) return;
    const int id = mFreigeben;
    mFreigeben = 0;
    try {
        Datenbank_Oeffnen();
        mdlAllgemein::Sperre_Freigeben(id);
        Datenbank_Schliessen();
    } catch (const plat::DbError& e) {
        datenbankFehler(QStringLiteral("Die Sperre des zuletzt geladenen Datensatzes konnte nicht aufgehoben werden."),
                        e);
    }
}

void frmSchuelerIn::schuelerVergessen() {
    if (mGehaltenID > 0) mFreigeben = mGehaltenID;
    gehaltenLoesen();
}
