// The report family of the canteen and study-time statistics, the occupancy plans and the canteen lists
// pupil by pupil: registration of its builders and writers, and the main window's actions that start the
// statistics and the occupancy plans.
#pragma once

namespace Statistik {

// Registers builders and writers of the codes 11 to 16 and 21 to 23 (each runs inside the connection the
// report file writer opens); once at program start.
void Registrieren();

// The statistics with the school-beginner question (codes 11, 12, 21, 22): asks "Bericht Mensa" (Yes/No,
// No the default), keeps the answer in gMitSchulanfaengern (No means without school beginners), then the
// Friday check, the column set-up and the viewer, which builds the report when it is activated.
void Statistik_Anzeigen(int code);

// The occupancy plans (code 13 canteen, 23 study time): the notice that only the classes A to D are shown,
// then the plan in the viewer when maximum places of the kind are stored; without any, the message that
// asks for them and no report. A database failure is reported and no report shown.
void Belegung_Anzeigen(int code);

}  // namespace Statistik
