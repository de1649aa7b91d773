// The version 1.1.x database update: the slot key Zeit_K_Name for slots, bookings, list texts and
// notes, removal of orphaned notes, the booking columns of the third work group.
#pragma once

namespace mdlVers111 {

// The six steps, each on the open gConn (left open). Throw plat::DbError on failure. When gConn is
// not inside a transaction, each step runs in one of its own.
void Vers111_GR1_GR2_ZeitKName_anlegen();
void Vers111_Stammdaten_GR1_GR2_umstellen();
void Vers111_ME_LZ_AG_Notizen_ZeitKName();
void Vers111_SCH_Notiz_Waisen_loeschen();
// Writes "Protokoll_Aktualisierung_SCH_Notiz.txt" in the root folder.
void Vers111_SCH_Notiz_ZeitKName();
void Vers111_Stammdaten_GR5_anlegen();

// The main window's Admin entry "Datenbank für Version 1.1.x aktualisieren": hourglass, opens the
// connection, runs the six steps in order as one transaction, closes the connection, normal
// pointer. No question before and no message after; a failure is rolled back and shown in German.
// Returns true when the update ran through.
bool Datenbank_Aktualisieren_Vers111();

}  // namespace mdlVers111
