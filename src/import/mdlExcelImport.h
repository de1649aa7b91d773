// The Excel import of pupils: choosing and checking the workbook, listing the first sheet's columns
// into the 36 mapping lists of frmExcelDaten, reading the sheet's rows for the mapped columns, and
// writing one new active pupil per row into Stammdaten.
//
// The workbook is an .xls file (Excel 97-2003), always opened by the full path chosen in the dialog,
// and read once when it is chosen: the lists, the preview and O K all take that reading, so that O K
// reads the column the office saw under the entry it chose. When the file changed on disk since, O K
// writes nothing: it reads the file again, the window shows it as it is now, and the import never guesses a column:
// a list keeps its column only by a title that no other column carries, before and now; every other list is set back
// and named (Mappe_Geaendert, Mappe_Neu_Lesen).
//
// The table may stand away from A1 and under title lines: its header is first guessed (the first row
// with a value that is no title line, see kopfFinden), and the user may choose another row in the
// window (Tabellenkopf_Zu_Zeile, Kopfzeile_Setzen). The header holds
// the column names; neither it nor a row above it is ever a pupil, nor a further header line (pasted class lists,
// ExcelDaten_Einlesen), every further row with a value in a mapped column is a pupil and must hold its surname and
// first name (else nothing is written); rows without one are skipped and counted. Cells are read as text in the
// German forms (plat::xlsCellText) with the blanks around them removed: a formula gives its stored
// result, a Yes/No cell "Wahr" or "Falsch" (every mapped pupil field is a text, the fees take numbers).
//
// Before anything is written, the rows whose names are there already (in the register, or in another row
// of the sheet; names compared as the pupil window compares them) are looked up (Doppelte_Suchen): the office
// takes or leaves out those whose pupil may be there, and sees apart those of another child of the same name,
// which are taken. A pupil of the register without a date of birth may be one row's child, not every row's.
//
// Connection: ExcelDaten_inDB_Schreiben writes through the connection it is given (the window opens
// one of its own, so that nothing the program does while the progress box is up can touch the
// transaction); Bestand_Lesen and Doppelte_Suchen read through the one they are given; Sperren_Zaehlen
// needs gConn open. The reading side never touches the database.
// Reading and writing show a progress box with "Abbrechen" (Fortschritt); a cancel changes nothing.
// Failures: every failure gives one German message (plat::MsgBox; the writer hands its sentence and
// the database error to the caller, who reports them through mdlFehler) and changes nothing; nothing
// here throws (except Sperren_Zaehlen, see there).
#pragma once

#include "platform/database.h"
#include "platform/ending.h"
#include "pupils/mdlSchuelerDaten.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include <QElapsedTimer>
#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

namespace mdlExcelImport {

// ---- The 36 mapping lists ----
// A list's index (as in the control array cmbDatenExcel), the label beside it and the column of
// Stammdaten that receives its cell. Index / 100 is the frame: 0 pupil, 1..3 the contact blocks.
struct Zuordnung {
    int index;
    const char* beschriftung;
    const char* spalte;
};
constexpr int kAnzahlListen = 36;
const std::array<Zuordnung, kAnzahlListen>& Zuordnungen();
// Position 0..35 in Zuordnungen() of a list index; -1 when there is no such list.
int Position(int index);
// The first item of every list: the field stays unmapped.
inline const QString kAuswaehlen = QStringLiteral("Auswählen");
// The captions of the four frames of lists (index / 100).
inline const std::array<QString, 4> kRahmenTitel = {QStringLiteral("SCHÜLER/IN"), QStringLiteral("KONTAKT 1"),
                                                    QStringLiteral("KONTAKT 2"), QStringLiteral("KONTAKT 3")};
// A list as messages name it: its frame and its label without the colon ("SCHÜLER/IN, SCH-Nachname").
QString Listenname(const Zuordnung& z);

// ---- The messages on the screen ----
// Every message and question of the import is on a screen of 1366 x 768 whole, its buttons included: where it names
// rows, cells or lists, it names as many as fit and then how many more.
// A text of the sheet, the register or typed, as the messages quote it: one longer than kZitatLaenge UTF-16 units cut
// to its first whole characters (plat::leftWhole: never half an emoji, never a letter without its combining marks)
// and "…", kZitatLaenge at most in all.
constexpr qsizetype kZitatLaenge = 60;
QString Gekuerzt(const QString& text);
// A cell as the import's messages quote it: every character that one cannot see, or that looks like a blank
// and is none (plat::showsNothing), between ‹ and ›, by its German name where it has a common one
// ("1‹geschütztes Leerzeichen›a", "‹Tabulator›", "‹Zeilenumbruch›" (also for CR LF), "‹bedingter Trennstrich›",
// "‹breitenloses Leerzeichen›"), else by its code ("1‹U+2060›a"). The blank stays a blank; every other character
// stays as it is. A message that shows such a mark says what it means. With hoechstens (>= 0), a text shown longer
// than that is cut with "…" after whole characters as the reader sees them (a letter with its combining marks, an
// emoji, a mark ‹…›), hoechstens at most in all; only a first character that is longer alone is cut between its code
// points.
QString Zelle_Zeigen(const QString& text, qsizetype hoechstens = -1);
// The lines of an enumeration: "\r\n", vor and zeile(i) for the first genannt of anzahl, then "\r\n", vor and
// "… und 4 weitere" for the rest.
QString Aufzaehlung(size_t anzahl, size_t genannt, const std::function<QString(size_t)>& zeile,
                    const QString& vor = QStringLiteral("- "));
// A message fitted to the screen: text(n) is the message that names at most n entries of each of its enumerations.
// Gives text(n) for the most n up to hoechstens whose box, as plat::MsgBox shows it with stil and titel
// (plat::msgBoxSize), is no taller than plat::msgBoxRoom(); text(1) where even that is taller. Measures the box:
// needs the QApplication.
QString Meldung_Einpassen(const std::function<QString(size_t)>& text, size_t hoechstens, int stil,
                          const QString& titel = QString());

// A file name as a message quotes it: whole where the box of text(datei), as plat::MsgBox shows it with stil and titel,
// shows every line whole on the primary screen (no line wider than the box, the box with its frame no wider than the
// screen's free width), else cut in its middle with "…" between whole characters, its start and its end (".xls")
// kept, to the longest that does. Measures the box: needs the QApplication.
QString Dateiname_Zeigen(const QString& datei, const std::function<QString(const QString&)>& text, int stil,
                         const QString& titel = QString());
// text, which quotes the file name datei between ' and ' ("Die Excel-Datei 'liste.xls' ist leer."), with each such
// quote of it as Dateiname_Zeigen shows it; text as it is where it does not quote it. Every import message that names
// the file is shown so.
QString Mit_Dateiname(const QString& text, const QString& datei, int stil, const QString& titel = QString());

// ---- The progress box ----
// An application-modal box with a bar and "Abbrechen". It appears after a moment, so that a quick
// step does not flash it; until then the program draws but takes no input. weiter() lets the program
// draw and answer and says whether the user still wants to go on.
class Fortschritt {
public:
    // maximum 0: a busy bar without steps.
    Fortschritt(const QString& text, int maximum);
    ~Fortschritt();
    Fortschritt(const Fortschritt&) = delete;
    Fortschritt& operator=(const Fortschritt&) = delete;
    // Sets the bar to wert (ignored for a busy bar); false once "Abbrechen" was pressed or the program's end
    // was requested (plat::requestEnd).
    bool weiter(int wert = 0);

private:
    // The box processes events while the work runs below it.
    plat::NestedWait m_warte;
    std::unique_ptr<QProgressDialog> m_box;
    QElapsedTimer m_seit;
};
// Tests: called at each step with the box (its labelText names the step; cancel() is "Abbrechen").
inline std::function<void(QProgressDialog&)> gFortschrittBeobachter;
inline const QString kFortschrittLesen = QStringLiteral("Die Excel-Datei wird gelesen ...");
inline const QString kFortschrittSchreiben = QStringLiteral("Die Schülerdaten werden übernommen ...");

// ---- State of the import (this module only) ----
// The chosen workbook: full path and its file name.
inline QString gDateiPfad;
inline QString gDateiName;
// The first worksheet's name and its column names, the entries of the lists (the table's header row,
// see Tabellenkopf). A column is offered when it has a title or a value in a data row; columns left of
// the table and empty ones beside it are not.
inline QString gExcelTabelle;
inline QStringList gExcelSpalten;
// One data row of the sheet: cells[k] is the cell of the column mapped by list Zuordnungen()[k]
// (empty when unmapped or empty); zeile its row in the sheet, from 1. gelesen is false when a cell of
// the row could not be read. ohneWert names the mapped cells ("C7") whose formula has no stored value:
// they are taken as empty, and the closing message names them.
struct ExcelZeile {
    std::array<QString, kAnzahlListen> zellen;
    int zeile = 0;
    bool gelesen = true;
    QStringList ohneWert;
};
inline std::vector<ExcelZeile> gExcelDaten;
// Data rows that hold a value only outside the mapped columns: not in gExcelDaten, named in the
// closing message.
inline int gZeilenOhneWerte = 0;
// Further header lines among the data rows (ExcelDaten_Einlesen), by their row in the sheet (from 1): not in
// gExcelDaten, named in the closing message.
inline std::vector<int> gWiederholteKopfzeilen;

// ---- Choosing the workbook (menu Datei > Import > Excel Daten) ----
enum class Dateiart { Xls, Xlsx, Andere };
// By the file name's ending, without regard to case (".XLS" is an .xls workbook).
Dateiart Dateiart_Ermitteln(const QString& dateiName);
// The menu action: open-file dialog ("*.xls (Exceldateien)|*.xls", "Exceldatei öffnen", the program's
// folder first); on cancel nothing. Refuses with a German message a file that is no .xls workbook
// (an .xlsx file with the request to save it as Excel 97-2003, ".xls"), one that cannot be read and a
// sheet without data rows. Otherwise lists the columns, fills the mapping lists and shows
// frmExcelDaten modeless.
void Excel_Daten_Menue(QWidget* owner);

// Reads the sheet of gDateiPfad (with the progress box), keeps it for the O K, guesses its header row
// and sets gExcelTabelle and gExcelSpalten. Returns false (message shown) when the workbook cannot be
// read, the reading was cancelled or its first sheet holds no data row; the workbook read before, if
// any, then stays the one read (a window still showing it goes on importing it).
bool Excel_Spalten_Auflisten();
// Fills the 36 lists of frmExcelDaten (loading it hidden when needed): "Auswählen", then
// gExcelSpalten; the first item selected. Earlier choices are not kept. Shows the header row and the
// preview.
void ExcelDaten_Auswahl_Fuellen();

// ---- The header row ----
// The header of the table: its row and the columns it offers to the lists. Each entry names one column,
// and no two entries read alike as a list's text is matched (Spalte_Zu_Text: letter case and the blanks
// around aside), nor like "Auswählen". A column's title is its entry where it is the first column of that
// title and the title is not "Auswählen"; any other column gets a made name: an empty title "F" and the
// column's number in the sheet ("F12"), a title an earlier column bears (or "Auswählen") the title with the
// number ("Ort (9)"). A made name that would read like a title of the header or an earlier entry gets the
// column's letter as well, "Ort (9) (Spalte I)" ("F7 (Spalte G)" beside a column titled "F7"), and a count
// after it should even that be taken.
struct Tabellenkopf {
    int zeile = 0;             // the header's row in the sheet, from 1
    std::vector<int> spalten;  // the sheet's columns offered (from 0), in order
    QStringList namen;         // their names, as the lists show them (gExcelSpalten)
    QStringList titel;         // their titles in the header row, without the blanks around; empty for none
};
// The header row in effect (from 1): the guessed one until the user chooses another; 0 when no sheet
// is read, or the sheet read holds no table.
int Kopfzeile();
// The last row of the sheet read that holds a cell (from 1); 0 when none is read.
int Letzte_Zeile();
// From zeile on, the next row upwards (richtung -1) or downwards (1) that holds a value; zeile when
// there is none.
int Naechste_Zeile_Mit_Wert(int zeile, int richtung);
// The table under header row zeile (from 1) of the sheet read. No value, and the German reason in
// fehler, when the row lies beyond the sheet's rows, holds no value, or no row with a value stands
// below it.
std::optional<Tabellenkopf> Tabellenkopf_Zu_Zeile(int zeile, QString& fehler);
// Makes kopf (from Tabellenkopf_Zu_Zeile) the header in effect: gExcelSpalten and the reading at O K
// follow it. The lists are the caller's.
void Kopfzeile_Setzen(const Tabellenkopf& kopf);
// The sheet column (from 0) that a list's text names under the header in effect; -1 for "Auswählen"
// or a name that the table lacks.
int Blattspalte_Zu_Text(const QString& text);
// Whether a list's text leaves its field unmapped: "Auswählen" (in any letter case) or nothing, blanks aside.
bool Nicht_Zugeordnet(const QString& text);
// A list whose text neither leaves its field unmapped nor names a column of the header in effect (text
// typed into it): no field is ever tied to nothing.
// The positions in Zuordnungen() of such lists, in that order.
std::vector<int> Zuordnung_Pruefen(const std::array<QString, kAnzahlListen>& listenTexte);
// Checks the lists' texts; where one names no column, shows one message that names each such list and
// its text, and returns false: nothing is read or written then.
bool Zuordnung_Pruefen_Melden(const std::array<QString, kAnzahlListen>& listenTexte);

// The first rows of the sheet read around the header row, as text (plat::xlsCellText, line breaks
// as blanks): at most kVorschauZeilen rows from a few rows above the header on, and the columns from
// the leftmost with a value to the rightmost, at most kVorschauSpalten.
constexpr int kVorschauZeilen = 20;
constexpr int kVorschauSpalten = 30;
struct Vorschau {
    int ersteZeile = 1;               // the sheet row of zellen[0], from 1
    int ersteSpalte = 0;              // the sheet column of each row's first text, from 0
    int spalten = 0;                  // texts per row
    std::vector<QStringList> zellen;  // one row of texts per sheet row, empty rows included
};
Vorschau Vorschau_Lesen();

// ---- A workbook changed on disk ----
// Whether the workbook read (the one the lists and the preview show) is no longer the file on disk: its
// content differs from what was read, or it is gone or cannot be opened. False when none is read.
bool Mappe_Geaendert();
// What reading the changed workbook again gave.
struct Neueinlesung {
    // The lists' texts for the workbook as it is now, in the order of Zuordnungen(): a list keeps its column only
    // where Mappe_Neu_Lesen finds it without a doubt (below), and shows it as the changed file names it ("NACHNAME");
    // every other choice of a column is "Auswählen". A text typed that named no column chose none: it stays as typed,
    // and O K judges it.
    std::array<QString, kAnzahlListen> texte;
    // The positions in Zuordnungen() of the lists whose choice of a column was lost, in that order.
    std::vector<int> verloren;
    // The one German message: the file changed on disk, nothing was taken; where the header is another row now, or
    // the same row holding none of the titles any more (a header row deleted), that the row before lost its titles,
    // which row is the header and that its entries count as column names and are not taken ("In der Zeile 1, der
    // bisherigen Kopfzeile, stehen nicht mehr die Spaltennamen von vorher. Die Kopfzeile ist jetzt die Zeile 2; ihre
    // Einträge gelten jetzt als Spaltennamen und werden nicht übernommen.", "... Die Kopfzeile bleibt die Zeile
    // 1; ..."), or why the sheet holds no table; the lists that lost their choice with what they showed, grouped by
    // the reason, each group under its sentence: the sheet holds no table ("Diese Listen stehen deshalb wieder auf
    // „Auswählen“:"); the column had no title, or another column carried its title (the program cannot tell such a
    // column again after a change); its title is several columns' now; the header holds its title no more; then the
    // request to check them (or, without a table, to correct the file) and press O K again. The file name is cut to
    // fit the screen (Dateiname_Zeigen), and as many lists are named as the screen has room for.
    QString meldung;
};
// Reads the changed workbook again (with the progress box) and makes it the sheet read, which the lists and the
// preview are to show. Where it holds the same cells as the reading shown, each at its place (the file saved again as
// it was), the header in effect stays and every list keeps its column. Otherwise:
// - the header is found anew by its titles: the header row in effect where that row still serves and holds every
//   title it held (letter case and the blanks around aside, wherever in the row: a column added or moved, or rows
//   changed below it, keep it), else the one row that holds every title it held now (a title line put above the
//   table; not when several rows do), else the guessed one, as when the file is first opened, or no table when the
//   sheet holds none (Kopfzeile() 0; every choice is lost then, and O K refuses the sheet);
// - the import never guesses a column: a list keeps its column only where its column's title is one column's only,
//   in the reading shown and in the file as it is now (as a list's text is matched, Spalte_Zu_Text: "NACHNAME" saved
//   for "Nachname" is the same title), wherever that column stands now. A list on an untitled column ("F13") or on a
//   title that another column carries in either reading ("Ort (9)"), and one whose title the header holds no more, is
//   set back to "Auswählen" and named: no rows, cells or places are compared, so such a column is never taken for
//   another one that looks like it.
// No value (message shown, the sheet read before stays) when the file cannot be read or the reading was cancelled;
// also when none was read.
std::optional<Neueinlesung> Mappe_Neu_Lesen(const std::array<QString, kAnzahlListen>& listenTexte);

// ---- Reading the rows ----
// Whether there is a table to import: a workbook is read and its sheet, as read, holds a table. Otherwise shows
// why, e.g. "Die erste Tabelle der Excel-Datei 'liste.xls' enthält nur eine Kopfzeile und keine Daten. Es wurde
// nichts übernommen.", and returns false. O K asks this before any question.
bool Tabelle_Pruefen_Melden();
// The column of the sheet that a list's text names: the name that reads alike, letter case and the blanks
// around aside (no two names of a header do); -1 for "Auswählen" or a name that the sheet lacks.
int Spalte_Zu_Text(const QString& text, const QStringList& spalten);
// Puts the data rows below the header row of the sheet read (the one the lists show; the disk is not
// read again: the caller sees to Mappe_Geaendert first) into gExcelDaten for the columns named by
// listenTexte (one text per position of Zuordnungen()). A row without a value in any mapped column is
// left out and counted in gZeilenOhneWerte.
// A further header line read whole is left out too and kept in gWiederholteKopfzeilen: class lists pasted one under
// another repeat their header line, which is no pupil, and the office expects the pupils of every list to come in,
// not the whole sheet refused. A header line is known by its names: its surname and first-name cells read as the
// titles of their columns (as a list's text names a column, Spalte_Zu_Text: letter case and the blanks around
// aside), whatever its other cells hold (a block's class "2b", "Klasse", another title): they are never judged. Where
// the surname's or the first name's list names a column without a title, no row is left out so.
// Returns false (message shown, gExcelDaten emptied) when there
// is no table (Tabelle_Pruefen_Melden), a list's text names no column of it
// (Zuordnung_Pruefen_Melden), the surname's or the first name's list is not mapped (Namenslisten_Pruefen_Melden),
// or a row lacks its surname or first name or a class cell or a fee cell holds what the pupil window does not take
// (Namen_Pruefen, Klassen_Pruefen, Beitraege_Pruefen; one message names each such cell by its row, the column the
// list names, the cell as Zelle_Zeigen shows it and, for a name or a fee, the field: "Zeile 7, Spalte „Vorname“
// (Zelle B7, SCH-Vorname): leer", "Zeile 7, Spalte „Nachname“ (Zelle A7, SCH-Nachname): „‹U+2060›“", "Zeile 7,
// Spalte „Klasse“ (Zelle D7): „VK“", "Zeile 7, Spalte „Beitrag“ (Zelle E7, Mitgliedsbeitrag): „1E+11“ (außerhalb
// der Grenze)", "… „7,5 €“ (kein Betrag)"; as many of each as the screen has room for, Meldung_Einpassen).
bool ExcelDaten_Einlesen(const std::array<QString, kAnzahlListen>& listenTexte);

// ---- The names ----
// Every pupil has a surname and a first name, as the pupil window stores none without them ("Eingabe
// unvollständig!"): the lists 0 "SCH-Nachname" and 1 "SCH-Vorname" must name a column, and every row taken must hold
// both, each showing something (plat::showsSomething, as the pupil window judges them).
// The positions in Zuordnungen() of those two lists whose text leaves the field unmapped (Nicht_Zugeordnet), in that
// order.
std::vector<int> Namenslisten_Pruefen(const std::array<QString, kAnzahlListen>& listenTexte);
// Where one of them is unmapped, shows one message that names it ("SCHÜLER/IN, SCH-Nachname") and returns false:
// nothing is read or written then. O K asks this before any question.
bool Namenslisten_Pruefen_Melden(const std::array<QString, kAnzahlListen>& listenTexte);
// A surname or first-name cell of a row read whole that shows nothing, as the pupil window judges a name
// (plat::showsSomething): empty, blanks, or only characters one cannot see (a zero-width space, a soft hyphen). The
// row is refused, never written, as a class or a fee the pupil window does not take; the message quotes a cell that
// is not empty (Zelle_Zeigen), so that the office sees what stands in it.
struct Namensfehler {
    int zeile = 0;      // the row in the sheet, from 1
    int position = -1;  // the list's position in Zuordnungen(): 0 the surname, 1 the first name
    QString text;       // the cell as read
};
// The name cells that show nothing of the rows read whole, in the order of the rows, the surname before the first
// name.
std::vector<Namensfehler> Namen_Pruefen(const std::vector<ExcelZeile>& zeilen);

// ---- The class ----
// A class cell is taken only in a form the pupil window takes, the blanks around the whole aside: the class of
// an ordinary pupil (mdlAllgemein::Klassenname_Pruefen: a level of 1 to 99 right before one letter a-z in either
// case, "1a", "10B"), or a school beginner's "0a" to "0z" (either case; mdlAllgemein::KlassenNR_Pruefen, without
// its lone letter, which the import refuses). Stored: Klasse as the cell writes it without those blanks,
// Schulstufe its level (0 for a beginner), Kl_Nr its letter. gueltig is false for any other text (the empty one
// included, which the import takes as a school beginner without a class, see below).
struct KlassenTeile {
    QString klasse;
    bool gueltig = false;
    int schulstufe = 0;
    QString klNr;
};
KlassenTeile Klasse_Zerlegen(const QString& klasse);
// A row whose class cell is empty comes in as a school beginner without a class, as the pupil window
// stores one typed without a class: Schulstufe 0, Kl_Nr the empty text, Klasse without a value; the
// closing message names these rows. Any other class cell that Klasse_Zerlegen does not take ("VK", "a",
// "5.1", "2 c", "01a", "100a", a date) is refused, never stored: every pupil the import writes stands in a
// list of the pupil window, with a class the pupil window takes.
struct Klassenfehler {
    int zeile = 0;  // the row in the sheet, from 1
    QString text;   // the cell as read
};
// The class cells of the rows read whole that are neither empty nor taken, in the order of the rows.
std::vector<Klassenfehler> Klassen_Pruefen(const std::vector<ExcelZeile>& zeilen);
// A row of the sheet as the import's messages name it: surname, first name and date of birth as stored (the names
// without the characters around them that show nothing), the parts it lacks left out ("Adler, Anna, geb.
// 01.02.2015"); each text longer than 60 characters cut with "…".
QString Zeile_Benennen(const ExcelZeile& z);

// ---- The fees ----
// The fee lists 4 "Mitgliedsbeitrag" and 5 "Betreuungsentgelt" feed the columns MI_Beitrag and
// BT_Beitrag, and the pupil window's fee fields Beitrag_0 and Beitrag_1 with their sum Beitrag_7, so
// that the pupil window shows the fees and a pupil list with fees lists them:
// - Beitrag_0 and Beitrag_1: the amount as the pupil window keeps a fee, the written decimal rounded once
//   to the cent, half away from zero (beitraege::Auf_Cent: "1,23495" gives 1,23); Beitrag_7 their exact
//   sum (beitraege::Summe);
// - MI_Beitrag and BT_Beitrag: the cell's amount to four decimals, a fifth rounded half to even on the
//   written digits (plat::parseGermanAmount; "0,00015" gives 0,0002).
// An empty cell leaves its columns without a value and adds nothing to the sum; with neither fee
// Beitrag_7 stays without a value as well, as for a pupil entered without fees. A number cell reads as
// the spreadsheet shows it, with 15 significant digits (plat::xlsCellText), and is rounded from those
// digits.
//
// A fee that the pupil window does not take is refused, never left out: a cell that is no German number
// ("7,5 €", "1,250.00", "abc"), and a number whose amount to the cent is not below 100.000.000.000 €
// in magnitude (beitraege::kGrenze: what the columns store exactly), in one cell or as the sum of a
// row's two fees.
struct Beitragsfehler {
    int zeile = 0;            // the row in the sheet, from 1
    int position = -1;        // the fee list's position in Zuordnungen(); -1 for the sum of the two
    QString text;             // the cell as read; for the sum, the sum as the lists show amounts
    bool keinBetrag = false;  // the cell is no number; else the amount is beyond the bound
};
// The fees of the rows read whole that the pupil window does not take, in the order of the rows.
std::vector<Beitragsfehler> Beitraege_Pruefen(const std::vector<ExcelZeile>& zeilen);

// ---- Pupils there already ----
// The pupils of the register, as the question before "JA" counts them: every row of Stammdaten, the deactivated
// ones and the school beginners (active, level 0) among them, and the highest ID (to see a pupil added since).
struct Bestand {
    int anzahl = 0;
    int deaktiviert = 0;
    int schulanfaenger = 0;
    qint64 hoechsteId = 0;
    bool operator==(const Bestand&) const = default;
};
// Needs db open; a failing query throws plat::DbError.
Bestand Bestand_Lesen(plat::Connection& db);
// What the question before "JA" says of them, put before "Wollen Sie vorhandene Daten wirklich überschreiben?":
// "Beim Überschreiben werden alle Schüler/Schülerinnen der Datenbank gelöscht: 45 (davon deaktiviert: 3,
// Schulanfänger: 2)." Empty for an empty register.
QString Bestand_Satz(const Bestand& b);

// A row of the sheet whose names are there already: in the register (the pupil store's rule,
// mdlSchuelerDaten::Namensgleichheit_Pruefen: surname and first name in their Namensform, by what they show: the
// characters that show nothing and are no white space dropped ("Anna\u200B" is "Anna"), every run of white space
// between words as one blank, as the pupil window refuses a new pupil), or in another row of the sheet. The dates of
// birth tell what it is (read by mdlSchuelerDaten::Geburtsdatum_Lesen, on both sides; a text that is no date counts
// as missing):
// - the register holds a namesake of its date, or the row has no date and the register holds a pupil of its names:
//   the register may hold its pupil (ImBestand);
// - a pupil of the register without a date of birth is at most one child of the sheet: the first row of its name (in
//   the order of the sheet) with a date that no namesake of the register has is taken as it, and so are the later rows
//   of that date (ImBestand); each further pupil without a date takes the first row of a date not yet taken;
// - otherwise, of the sheet's rows of one name, the first of each date is taken and the later ones of that date
//   repeat it (Wiederholt). A row without a date may be the child of any row of its name: it is left out where a
//   row of its name with a date is taken, earlier or later in the sheet (it names the first of them); where the
//   name has no row with a date, the first row without one is taken and the later ones repeat it;
// - a row taken whose register namesakes all have another date or are taken as rows of another date, or after an
//   earlier row taken of another date, is another child of the same name (AndererSchueler). A row without a date left
//   out for a row with one does not make that row another child: it may be the same child.
enum class Gleichnamig {
    ImBestand,        // the register holds a pupil that may be the row's
    Wiederholt,       // another row of the sheet, which is taken, may be the same pupil (none of the register may be)
    AndererSchueler,  // every namesake, in the register and in earlier rows taken, has another date of birth
};
struct DoppelteZeile {
    size_t position = 0;  // in the rows looked at
    int zeile = 0;        // in the sheet, from 1
    Gleichnamig art = Gleichnamig::ImBestand;
    // ImBestand: the register's pupils of its names with its date of birth; where none has it, those without a date of
    // birth (one of which it is taken as); for a row without a date every pupil of its names. AndererSchueler: every
    // pupil of its names in the register with a date of birth (another one). Lowest ID first; empty otherwise.
    std::vector<mdlSchuelerDaten::Namensgleicher> imBestand;
    // The other row of the sheet the question names beside it, by its row in the sheet (from 1) and its position in
    // the rows looked at. Wiederholt: the row taken that may be the same pupil: the first earlier row of its date;
    // for a row without a date the first row of its names with a date, which may stand LATER in the sheet, else the
    // first without one. AndererSchueler: where the register holds pupils of its names without a date of birth, the
    // first row taken as one of them; where the register holds none of its names, the first earlier row taken of its
    // names. 0 otherwise.
    int bezugsZeile = 0;
    size_t bezug = 0;
};
// The rows of zeilen read whole whose names are there already, in the order of the sheet; mitBestand false (the
// register is emptied first) looks only within the sheet. One query of the register for any number of rows. Needs
// db open; a failing query throws plat::DbError.
std::vector<DoppelteZeile> Doppelte_Suchen(plat::Connection& db, const std::vector<ExcelZeile>& zeilen,
                                           bool mitBestand);
// The title of the import's questions and messages.
inline const QString kImportTitel = QStringLiteral("Excel Daten Importieren");
// The question that names them (at most kGenannteDoppelte of each kind, then how many more; fewer of each where the
// box would not be on the screen whole with its explaining lines and buttons, plat::msgBoxRoom): first the rows whose
// pupil may be there already, which Ja takes all the same and Nein leaves out; then, apart, the rows of another
// child of the same name with both dates of birth, which Ja and Nein both take; Abbrechen takes nothing. A row the
// register holds several pupils of names them (at most kGenannteGleichnamige, or all of them when only one more is
// left, then "… und 3 weitere gleichen Namens"). Every date of birth, the sheet's and the register's, is shown as it is
// stored (mdlSchuelerDaten::Geburtsdatum_Text: "2014-02-28" as "28.02.2014", a text that is no date as written); a
// pupil of the register without one beside a row with one as "ohne Geburtsdatum" ("vorhanden: Klasse 3a, ohne
// Geburtsdatum"); a row of another date than the row a pupil without a date of birth is taken as names that row
// ("Name wie Zeile 2 der Excel-Tabelle (geb. 06.06.2016)"). A text of the sheet or the register longer than 60
// characters is cut with "…". Where every row named is another child, there is nothing to leave out: the question
// offers OK (take the rows) and Abbrechen (Doppelte_Frage_Stil). Measures the box (plat::msgBoxSize): needs the
// QApplication.
constexpr int kGenannteDoppelte = 20;
constexpr int kGenannteGleichnamige = 3;
QString Doppelte_Frage(const std::vector<DoppelteZeile>& doppelte, const std::vector<ExcelZeile>& zeilen);
// The buttons and icon of that question (plat::mb): Ja, Nein (the default) and Abbrechen, or OK and Abbrechen.
int Doppelte_Frage_Stil(const std::vector<DoppelteZeile>& doppelte);

struct ImportAuftrag {
    bool ueberschreiben = false;     // "JA": the pupil table is emptied first
    std::vector<ExcelZeile> zeilen;  // rows that were not read whole make no pupil
    // Positions in zeilen of the rows the office chose to leave out: those whose pupil the register holds
    // (auslassen), and those whose pupil another row of the sheet, taken, may be (auslassenWiederholt).
    std::vector<size_t> auslassen;
    std::vector<size_t> auslassenWiederholt;
    // Positions in zeilen of the rows the question named as another child of the same name: taken, counted apart.
    std::vector<size_t> andereGleichnamige;
    // What the office was told before it confirmed, checked inside the transaction; when the register has changed
    // since (another workstation), nothing is written. With ueberschreiben: the pupils the question counted.
    std::optional<Bestand> bestand;
    // Without: every row the question named, by position and what it is (Doppelte_Suchen).
    std::optional<std::vector<std::pair<size_t, Gleichnamig>>> gefragt;
};
// What the user reads when the pupils could not be written.
inline const QString kFehlerUebernehmen =
    QStringLiteral("Fehler beim Übernehmen der Excel-Daten in die Datenbank! Es wurde nichts geändert.");
// What the user reads when the register changed between the questions and the writing.
inline const QString kBestandGeaendert = QStringLiteral(
    "Die Schülerdaten wurden inzwischen an einem anderen Arbeitsplatz geändert. Es wurde nichts übernommen.\r\n\r\n"
    "Bitte klicken Sie erneut auf „O K“: die Fragen zeigen dann den jetzigen Stand.");
// What the user reads when the import was cancelled while writing.
inline const QString kImportAbgebrochen = QStringLiteral("Der Import wurde abgebrochen. Es wurde nichts übernommen.");
struct ImportErgebnis {
    bool ok = false;
    bool abgebrochen = false;       // weiter said stop: nothing was written
    int angelegt = 0;               // new pupils
    int uebersprungen = 0;          // rows left out because their cells could not be read
    int ausgelassen = 0;            // rows left out because the register holds their pupil
    int wiederholt = 0;             // rows left out for another row of the sheet (Wiederholt)
    int andereGleichnamige = 0;     // new pupils of rows named as another child of the same name
    bool bestandGeaendert = false;  // the register changed since the questions: nothing written
    QStringList ohneWert;           // cells of the new pupils taken as empty (ExcelZeile)
    // The new pupils whose class cell was empty, school beginners without a class: "Zeile 7: Adler, Anna".
    QStringList ohneKlasse;
    QString fehler;                                // when not ok: the German sentence for the user
    std::optional<plat::DbError> datenbankfehler;  // when not ok: what the database said, if it failed
};
// Called every few rows with the rows written so far and their number; false stops the writing.
using Schreibfortschritt = std::function<bool(int geschrieben, int gesamt)>;
// Writes the rows on db in one transaction: with ueberschreiben every pupil row goes first (the notes
// stay; new pupils get IDs never used before, so no old note belongs to them); then one new active
// pupil per row with the mapped columns and the fee columns as above, except the rows to leave out. Every text is
// stored as written, the white space around it trimmed ("Anna  Lena" keeps its two blanks); a surname and a first
// name, as the pupil window stores them, also without any other character around them that shows nothing
// (plat::trimmedToWhatShows: "Anna\u200B" and "\u00ADBerg" as "Anna" and "Berg"). A date of birth
// that reads as a date (mdlSchuelerDaten::Geburtsdatum_Lesen) is stored as the pupil window takes it, "9.9.16",
// "2016-09-09" and "09.09.2016 10:30:00" as "09.09.2016"; any other text as written. First, inside the transaction, it
// compares the register with what the office was told (bestand, gefragt): when it changed, nothing is written,
// bestandGeaendert is set and fehler is kBestandGeaendert. A row with an empty class cell is a school beginner without
// a class (ohneKlasse); a class as Klasse_Zerlegen takes it. Rows whose surname or first name shows nothing
// (Namen_Pruefen), with a class that Klassen_Pruefen or a fee that Beitraege_Pruefen refuses are never written: then
// nothing is, and fehler names them (no datenbankfehler).
// On a database failure changes nothing and returns the sentence "Fehler beim Übernehmen der Excel-Daten ..." in fehler
// and the error in datenbankfehler; the caller reports them. When weiter says stop, the transaction is rolled back and
// abgebrochen set.
ImportErgebnis ExcelDaten_inDB_Schreiben(plat::Connection& db, const ImportAuftrag& auftrag,
                                         const Schreibfortschritt& weiter = {});
// The same on gConn (open).
ImportErgebnis ExcelDaten_inDB_Schreiben(const ImportAuftrag& auftrag);

// Pupils whose record lock is live now (mdlAllgemein::ZeitStempel_Sperrt), and the names of the
// workstations holding them. Needs gConn open; a failing query throws plat::DbError.
struct Sperren {
    int anzahl = 0;
    QStringList arbeitsplaetze;
};
Sperren Sperren_Zaehlen();

}  // namespace mdlExcelImport
