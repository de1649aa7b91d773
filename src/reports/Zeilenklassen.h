// The row classes of the report writers: every writer opens its table rows with these names
// (Zeile_Oeffnen), the head's style sheet gives them their look, and the print copy finds the rows it
// acts on by them (Druckfassung). A row kind is named here once; the lists at the end say which kinds the
// print copy treats as headings, totals and rows that continue the row before them, so a new kind of
// heading, total or continued row is added to its list here.
#pragma once

#include <QString>
#include <QStringList>

namespace Zeilenklassen {

// Headings.
inline const QString KopfZeile = QStringLiteral("KopfZeile");
inline const QString STD_KopfZeile = QStringLiteral("STD_KopfZeile");
inline const QString KopfZeile_ME_LZ_AG = QStringLiteral("KopfZeile_ME_LZ_AG");
inline const QString KopfZeile_Wochenplan = QStringLiteral("KopfZeile_Wochenplan");

// Totals.
inline const QString STD_Summe = QStringLiteral("STD_Summe");
inline const QString SummenZeile_ME_LZ_AG = QStringLiteral("SummenZeile_ME_LZ_AG");

// The pupil lists: a single row or a class row, shaded or not; a pupil's block of rows (first, middle,
// last); the rows of a group (a row followed by group rows, a group row, the group's last row), each
// shaded (GV2x) or not (GV1x); the name list.
inline const QString Stammdaten1 = QStringLiteral("Stammdaten1");
inline const QString Stammdaten2 = QStringLiteral("Stammdaten2");
inline const QString Stammdaten111 = QStringLiteral("Stammdaten111");
inline const QString Stammdaten112 = QStringLiteral("Stammdaten112");
inline const QString Stammdaten113 = QStringLiteral("Stammdaten113");
inline const QString StammdatenGV11 = QStringLiteral("StammdatenGV11");
inline const QString StammdatenGV12 = QStringLiteral("StammdatenGV12");
inline const QString StammdatenGV13 = QStringLiteral("StammdatenGV13");
inline const QString StammdatenGV21 = QStringLiteral("StammdatenGV21");
inline const QString StammdatenGV22 = QStringLiteral("StammdatenGV22");
inline const QString StammdatenGV23 = QStringLiteral("StammdatenGV23");
inline const QString STD_1 = QStringLiteral("STD_1");
inline const QString STD_2 = QStringLiteral("STD_2");

// The canteen, study-time and work-group lists, statistics and occupancy plans.
inline const QString ME_LZ_AG_Daten1 = QStringLiteral("ME_LZ_AG_Daten1");
inline const QString ME_LZ_AG_Daten2 = QStringLiteral("ME_LZ_AG_Daten2");
inline const QString ArbeitsgruppeKopf = QStringLiteral("ArbeitsgruppeKopf");
inline const QString Liste_MensaJeSchuelerM = QStringLiteral("Liste_MensaJeSchülerM");

// The day plan.
inline const QString Wochenplan_Daten1 = QStringLiteral("Wochenplan_Daten1");
inline const QString Wochenplan_Daten2 = QStringLiteral("Wochenplan_Daten2");
inline const QString Seitenumbruch_vorher = QStringLiteral("Seitenumbruch_vorher");

// The pupil sheet.
inline const QString Liste_Stammdaten = QStringLiteral("Liste_Stammdaten");

// Rows that head a table: printed no smaller than its data and, where they open the table, repeated on
// every page it runs over.
inline QStringList Kopfzeilen() { return {KopfZeile, STD_KopfZeile, KopfZeile_ME_LZ_AG, KopfZeile_Wochenplan}; }

// Rows that add up a table: printed no smaller than its data.
inline QStringList Summenzeilen() { return {STD_Summe, SummenZeile_ME_LZ_AG}; }

// Rows that continue the row before them (a pupil's further contacts, a group's further rows): printed on
// the page of the row they continue.
inline QStringList Fortsetzungszeilen() {
    return {Stammdaten112, Stammdaten113, StammdatenGV12, StammdatenGV13, StammdatenGV22, StammdatenGV23};
}

}  // namespace Zeilenklassen
