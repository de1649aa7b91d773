// The pupil window's record lock, kept by the program's holder (shell/Datensatzsperre.h): the ways out of
// the window (BEENDEN, the close box, the program's end and any other hiding) and every clearing of its
// fields give back the pupil the window held.
#include "pupils/frmSchuelerIn.h"

#include "platform/database.h"
#include "pupils/frmSchuelerIn_intern.h"
#include "shell/Datensatzsperre.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFehler.h"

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

bool frmSchuelerIn::schuelerNehmen(int id, QString& halter, QString& veraltet) {
    // The stamps let go before go on their own, whatever becomes of this choice.
    Datensatzsperre::Ausstehende_Zurueckgeben();
    const std::optional<mdlSchuelerDaten::Liste> l = liste();
    plat::Transaction t(gConn);
    if (l && !mdlSchuelerDaten::Listenstand_Pruefen(id, *l, mdlSchuelerDaten::Vorhaben::Laden, &veraltet)) return false;
    return Datensatzsperre::Nehmen_Und_Festschreiben(this, id, t, &halter);
}

int frmSchuelerIn::gehaltenerSchueler() const { return Datensatzsperre::Gehalten(this); }

void frmSchuelerIn::geladenVergessen() {
    mGeladeneZeile.clear();
    mGeladeneEingabe = {};
}

void frmSchuelerIn::schuelerLoslassen() {
    geladenVergessen();
    Datensatzsperre::Loslassen(this);
}

void frmSchuelerIn::sperreFreigeben() {
    geladenVergessen();
    if (gehaltenerSchueler() <= 0) return;
    // Let go first: should the connection fail, the stamp goes with the next one.
    Datensatzsperre::Loslassen(this);
    const bool offen = gConn.isOpen();  // inside an action of the window: its connection
    try {
        if (!offen) Datenbank_Oeffnen();
        Datensatzsperre::Ausstehende_Zurueckgeben();
        if (!offen) Datenbank_Schliessen();
    } catch (const plat::DbError& e) {
        if (!offen) Datenbank_Schliessen();
        mdlFehler::Datenbankfehler_Melden(
            QStringLiteral("Die Sperre des zuletzt geladenen Datensatzes konnte nicht aufgehoben werden."), e);
    }
}

void frmSchuelerIn::sperreAbgegeben() {
    geladenVergessen();
    try {
        Datensatzsperre::Freigegeben(this);
    } catch (const plat::DbError& e) {
        // What was saved stays saved; only the lock of another window of the program could not be renewed.
        mdlFehler::Datenbankfehler_Melden(QStringLiteral("Die Sperre des Datensatzes konnte nicht erneuert werden."),
                                          e);
    }
}
