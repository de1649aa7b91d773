// The Excel import of pupils: choosing and checking the workbook, listing the first sheet's columns
// into the 36 mapping lists of frmExcelDaten, reading the sheet's rows for the mapped columns, and
// writing one new active pupil per row into Stammdaten.
//
// The workbook is an .xls file (Excel 97-2003), always opened by the full path chosen in the dialog.
// Its first row holds the column names, every further row is a pupil. Cells are read as text in the
// German forms (plat::xlsCellText) with the blanks around them removed: a formula gives its stored
// result, a Yes/No cell "Wahr" or "Falsch" (every mapped pupil field is a text, the fees take numbers).
//
// Connection: ExcelDaten_inDB_Schreiben needs gConn open; Sperren_Zaehlen too. The reading side
// never touches the database.
// Failures: every failure gives one German message (plat::MsgBox; the writer hands its sentence and
// the database error to the caller, who reports them through mdlFehler) and changes nothing; nothing
// here throws (except Sperren_Zaehlen, see there).
#pragma once

#include "platform/database.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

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

// ---- State of the import (this module only) ----
// The chosen workbook: full path and its file name.
inline QString gDateiPfad;
inline QString gDateiName;
// The first worksheet's name and its column names (first row; an empty title reads "F" and the
// column's number; a title that an earlier column bears gets " (" and the column's number and ")").
// Every column of the sheet is offered.
inline QString gExcelTabelle;
inline QStringList gExcelSpalten;
// One data row of the sheet: cells[k] is the cell of the column mapped by list Zuordnungen()[k]
// (empty when unmapped or empty). gelesen is false when a cell of the row could not be read.
// ohneWert names the mapped cells ("C7") whose formula has no stored value: they are taken as empty,
// and the closing message names them.
struct ExcelZeile {
    std::array<QString, kAnzahlListen> zellen;
    bool gelesen = true;
    QStringList ohneWert;
};
inline std::vector<ExcelZeile> gExcelDaten;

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

// Reads the sheet of gDateiPfad and sets gExcelTabelle and gExcelSpalten. Returns false (message
// shown, both emptied) when the workbook cannot be read or its first sheet holds no data row.
bool Excel_Spalten_Auflisten();
// Fills the 36 lists of frmExcelDaten (loading it hidden when needed): "Auswählen", then
// gExcelSpalten; the first item selected. Earlier choices are not kept.
void ExcelDaten_Auswahl_Fuellen();

// ---- Reading the rows ----
// The column of the sheet that a list's text names (case-blind); -1 for "Auswählen" or a name that the
// sheet lacks.
int Spalte_Zu_Text(const QString& text, const QStringList& spalten);
// Reads every data row of gDateiPfad (from disk, now) into gExcelDaten for the columns named by
// listenTexte (one text per position of Zuordnungen()). Rows after the last one holding any value are
// left out. Returns false (message shown, gExcelDaten emptied) when the workbook cannot be read or
// holds no data row.
bool ExcelDaten_Einlesen(const std::array<QString, kAnzahlListen>& listenTexte);

// ---- Writing ----
// The class cell as stored: Klasse as it stands, Schulstufe the digits at its start (no value when it
// does not begin with a digit), Kl_Nr the character after them.
struct KlassenTeile {
    QString klasse;
    bool stufeGueltig = false;
    int schulstufe = 0;
    QString klNr;
};
KlassenTeile Klasse_Zerlegen(const QString& klasse);

struct ImportAuftrag {
    bool ueberschreiben = false;     // "JA": the pupil table is emptied first
    std::vector<ExcelZeile> zeilen;  // rows that were not read whole make no pupil
};
// What the user reads when the pupils could not be written.
inline const QString kFehlerUebernehmen =
    QStringLiteral("Fehler beim Übernehmen der Excel-Daten in die Datenbank! Es wurde nichts geändert.");
struct ImportErgebnis {
    bool ok = false;
    int angelegt = 0;                              // new pupils
    int uebersprungen = 0;                         // rows left out because their cells could not be read
    QStringList ohneWert;                          // cells of the new pupils taken as empty (ExcelZeile)
    QString fehler;                                // when not ok: the German sentence for the user
    std::optional<plat::DbError> datenbankfehler;  // when not ok: what the database said
};
// Writes the rows in one transaction: with ueberschreiben every pupil row goes first (the notes stay;
// new pupils get IDs never used before, so no old note belongs to them); then one new active pupil per
// row with the mapped columns. A fee that is no number and a level that is none are left out of their
// row. Needs gConn open. On a failure changes nothing and returns the sentence "Fehler beim Übernehmen
// der Excel-Daten ..." in fehler and the error in datenbankfehler; the caller reports them.
ImportErgebnis ExcelDaten_inDB_Schreiben(const ImportAuftrag& auftrag);

// Pupils whose record lock is live now (mdlAllgemein::ZeitStempel_Sperrt), and the names of the
// workstations holding them. Needs gConn open; a failing query throws plat::DbError.
struct Sperren {
    int anzahl = 0;
    QStringList arbeitsplaetze;
};
Sperren Sperren_Zaehlen();

}  // namespace mdlExcelImport
