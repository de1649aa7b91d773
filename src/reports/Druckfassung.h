// The print copy of a report file and how it is fitted to the paper. The report file itself is never
// changed: printing writes a copy into a folder of its own, lays it out in a hidden page and prints that.
//
// Druckfassung_Erstellen gives the copy's bytes: the report laid out by its print rules alone (its screen
// rules never apply in the copy), its body inside one table whose header and footer rows repeat on every
// printed page and keep the room of the page texts free, the two page texts fixed at the top and bottom of
// every page, and a rule that keeps every table row on one page.
// The report's content stands in the block #velmora_inhalt.
//
// Seiten_Einpassen_Skript is run in the hidden page once the copy is loaded (never in the viewer). It
//  - puts the heading rows that open a table (row classes with "KopfZeile") into that table's head, so
//    they repeat on every page the table runs over;
//  - fits the width: the content gets the printable width; when it is wider (its tables with their fixed
//    widths and the words that widen their columns), it is scaled to the largest scale at which it fits,
//    and a report that fits keeps 100 %. Its text then stays at the minimum size or above wherever the
//    report fits the page at that size; where it does not, the whole report is still fitted, so that no
//    column is lost on paper (words are never broken inside to make room);
//  - keeps a pupil's contact rows (the rows that continue a row: row classes Stammdaten112/113 and the
//    further rows StammdatenGV12/13/22/23 of a group) on the page of the row they continue.
// Its result is a JSON text: {"massstab": scale, "schriftPt": smallest printed text in pt,
// "kopfZeilen": tables given a repeated head, "bloecke": runs of rows kept together}.
#pragma once

#include <QByteArray>
#include <QMarginsF>
#include <QString>

namespace Druckfassung {

// The print copy of html (a report file as written); margins in inches; header and footer are plain text
// (empty: none), printed in the given font (empty: Arial) at 9 pt.
QByteArray Druckfassung_Erstellen(const QByteArray& html, const QMarginsF& rand, const QString& kopf,
                                  const QString& fuss, const QString& schrift);

// The band of a page text inside a page margin (inches): half the margin, at least 0.2 in.
double Band(double rand);

// The script for the hidden page: printable width in CSS pixels (1/96 in).
QString Seiten_Einpassen_Skript(double breitePx);

}  // namespace Druckfassung
