// The print copy of a report file and how it is fitted to the paper. The report file itself is never
// changed: printing writes a copy into a folder of its own, lays it out in a hidden page and prints that.
//
// Druckfassung_Erstellen gives the copy's bytes: the report laid out by its print rules alone (its screen
// rules never apply in the copy), its body inside one table whose header and footer rows repeat on every
// printed page and keep the room of the page texts free, the two page texts fixed at the top and bottom of
// every page, a rule that keeps every table row on one page, and no room below the frame (the document
// ends with the frame, so no page is given to room alone; the content's last few pixels may reach into the
// frame's footer row, which draws nothing, so that a last line a fraction of a pixel lower than the engine
// lets the content reach does not push that row onto a page of its own). A rule of its own (the style element
// #velmora_messen, which the fitting script removes once it has read the layout) puts the text of every cell
// at its top while the script reads: that changes no width, and the engine lays the loaded copy out at far
// less cost than with the text in the middle of its row, where the print rules put most of it.
// The report's content stands in the block #velmora_inhalt.
//
// Seiten_Einpassen_Skript is run in the hidden page once the copy is loaded (never in the viewer). The
// script itself is the program's resource druckfassung.js (src/reports/resources), one function per step;
// it finds the rows it acts on by the writers' row classes (Zeilenklassen.h), which it is handed as a
// parameter (Zeilenarten). It reads everything from the layout of the loaded page and then changes the
// page without reading its layout again, so the engine lays the report out once more only to print it (the
// changed page is hidden on screen, so that it is never laid out again for a screen that does not show it):
//  - puts the heading rows that open a table (rows of a heading class) into that table's head, so they
//    repeat on every page the table runs over;
//  - prints headings and totals (rows of the head, rows of a heading or a total class) no smaller than
//    the table's data: a word is never broken inside; a heading wraps between its words (and after a
//    hyphen) and its column takes the width of its longest word; a total keeps its digits together;
//  - keeps a pupil's contact rows (rows of a class that continues the row before, e.g. Stammdaten112/113
//    and the further rows StammdatenGV12/13/22/23 of a group) on the page of the row they continue: such
//    a run of rows moves into a table of its own inside one row of its table, and the engine never splits
//    a row. The table's columns are fixed at the widths they were laid out in (plus what its headings and
//    totals need), and the run's table has the same columns, so the run's rows stand in the columns of the
//    others and the engine sizes each of them as it prints, every line clear of its border; their text
//    stands in each row as the print rules place it in the rows around them;
//  - fits the width: a report that fits keeps 100 %; a wider one is shrunk by the engine as it prints
//    (down to two thirds, which costs no layout), and only what is wider still is zoomed. Words are never
//    broken inside to make room, so no column is lost on paper; the page texts keep their size. The zoom
//    of a table whose columns are not fixed is checked on a small sample of it (its head, totals and the
//    rows of each column's longest text and word), laid out alone before the page changes, never on the
//    whole report;
//  - removes the tail of the report that prints nothing: the blocks and line breaks after its last ink
//    that hold no text, and the margin below and the page break after what holds the last ink, so that no
//    page is given to that room alone;
//  - keeps, in a zoomed page, room between the text and the table lines: the engine lays zoomed text out
//    in whole pixels of the smaller font, which takes the cells' one pixel of padding and up to a pixel of
//    the font's line height, whatever font the desktop gives; the tables keep the line height of their
//    font and each cell two whole pixels of room above and below its text.
// Its result is a JSON text: {"massstab": scale on paper, "schriftPt": smallest printed text in pt,
// "kopfZeilen": tables given a repeated head, "bloecke": runs of rows kept together, "lesbar": heading and
// total cells made larger, "zoom": the zoom beyond the engine's shrinking (1: none), "zeiten": the
// milliseconds from the script's start to the end of its steps (width prepared, layout read, page changed),
// for a look at where the time goes}.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMarginsF>
#include <QString>

namespace Druckfassung {

// The print copy of html (a report file as written); margins in inches; header and footer are plain text
// (empty: none), printed in the given font (empty: Arial) at 9 pt.
QByteArray Druckfassung_Erstellen(const QByteArray& html, const QMarginsF& rand, const QString& kopf,
                                  const QString& fuss, const QString& schrift);

// The band of a page text inside a page margin (inches): half the margin, at least 0.2 in.
double Band(double rand);

// The row classes the script acts on, as it is handed them: {"kopf": heading rows, "summe": total rows,
// "fortsetzung": rows that continue the row before them}, each a list of class names (Zeilenklassen.h).
QJsonObject Zeilenarten();

// The script for the hidden page: printable width in CSS pixels (1/96 in). Empty when the program's
// resource druckfassung.js is missing or empty: the print must then fail, never go out unfitted.
QString Seiten_Einpassen_Skript(double breitePx);

}  // namespace Druckfassung
