// The program's holder of the record lock: which window of this program holds which pupil, and the stamp
// (ZeitStempel) the program wrote on that pupil's row. The windows that load a pupil under the lock (the
// pupil window, the day-plan notes window) take, keep and give back their locks only through it.
//
// One workstation's lock is shared by its windows: a pupil that one window of the program holds is not
// refused to another window of the program; taking it there renews the program's stamp instead. The stamp
// goes (ZeitStempel and PC_Name empty) when the last window that holds the pupil gives it back; giving it
// back while another window still holds the pupil leaves the stamp as it is. A lock of another workstation
// refuses as the rule of mdlAllgemein says (a stamp of today less than 300 seconds from now, either way; one
// conditional UPDATE whose affected-row count answers). A stamp of this workstation's name that no window of
// the program holds (left behind by an earlier run) refuses like any other.
//
// Holding here is bookkeeping: whether the row still carries the program's stamp is for the writers to check
// inside their transactions (a stamp that ran out may have been taken over by another workstation). Holds are
// recorded with the database file (gConnString) and the computer name (gPCName) they were taken under and
// count together only under the same ones (the name is fixed at start-up; a test plays two workstations in
// one process by changing it; the settings window may name another database folder). A window that is
// destroyed without being unloaded holds nothing from then on (its stamp is not given back; it lapses).
//
// gDatensatzID names the pupil a window took last; it goes back to 0 when no window holds that pupil.
// Connection: the functions that say so need gConn open and run their statements on it (inside a caller's
// transaction they are part of it); they throw plat::DbError, after which the window's hold is already
// changed as described. None opens or closes the connection. The user-interface thread only, like the
// windows.
#pragma once

#include <QString>

class QObject;
namespace plat {
class Transaction;
}

namespace Datensatzsperre {

// Takes the lock of pupil id for window f. A window that held another pupil lets it go first, and the stamps
// that are to go go before the lock is taken. When a window of the program (f included) holds id already, the
// program's stamp is renewed where the row still carries it or carries no blocking stamp
// (mdlAllgemein::Sperre_Zurueckholen); else the lock is taken (mdlAllgemein::Sperre_Setzen). True when f
// holds id now (gDatensatzID = id). When refused, f holds none and halter (if given) gets the PC_Name of the
// stamp that blocks (empty: the row is gone). Needs gConn open.
bool Nehmen(const QObject* f, int id, QString* halter = nullptr);
// Nehmen inside the caller's transaction t on gConn, which it then commits when f holds id: the lock is taken
// together with what t read before (the pupil's place in a list). When refused, t is left to its owner; when the
// commit fails, f holds none and the error goes on.
bool Nehmen_Und_Festschreiben(const QObject* f, int id, plat::Transaction& t, QString* halter = nullptr);

// Window f holds none from now on. No statement, never fails: when no other window of the program holds that
// pupil, its stamp is to go, and goes with the next call that runs on the connection (Nehmen,
// Ausstehende_Zurueckgeben, Freigegeben); while another window still holds the pupil, its stamp stays as it
// is. Harmless when f holds none.
void Loslassen(const QObject* f);
// Gives back the stamps that are to go in the file of the open connection (only where PC_Name is this
// workstation's name; a pupil that a window has taken again meanwhile keeps its stamp). Needs gConn open. A
// statement that fails is not repeated (that stamp lapses); the failure is thrown.
void Ausstehende_Zurueckgeben();

// A writer of window f has given back the lock of the pupil f held with its save (the row's ZeitStempel and
// PC_Name are empty now, as a correction leaves them). f holds none; when another window of the program still
// holds that pupil, its lock is taken again for it (mdlAllgemein::Sperre_Setzen), unless another workstation
// took it in between. Stamps that are to go go as well. Needs gConn open.
void Freigegeben(const QObject* f);

// The pupil window f holds; 0 = none.
int Gehalten(const QObject* f);
// The stamp the program wrote on pupil id and holds; empty when no window holds id.
QString Stempel(int id);
// A writer took the lock of the held pupil id back with a new stamp (mdlAllgemein::Sperre_Zurueckholen before
// a save): the program's stamp is that one from now on. Ignored when no window holds id.
void Stempel_Erneuert(int id, const QString& stempel);

// The process ends without the program's end (the display server went away; no window is unloaded): gives back
// every stamp that a window of the program holds and every stamp that is to go, each in its database file and only
// where PC_Name is still the computer name it was taken under, and holds none from then on. Runs on a short
// connection of its own per file (no window, no box, nothing of the window system); the program's connection gConn
// is closed first, so that a transaction left open on it (its changes go, as they would with the process) does not
// keep the file busy. A stamp that cannot be given back is left (it lapses). Never throws; harmless when the
// program holds none. Meant as a hook for plat::atExitWithoutEnd.
void Alle_Zurueckgeben_Beim_Abbruch();

}  // namespace Datensatzsperre
