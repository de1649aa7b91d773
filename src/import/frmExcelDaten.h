// The import window "Excel Daten Importieren": the first rows of the sheet with the header row the
// import takes, which the user may choose (spnKopfzeile, the sheet's row number from 1); four frames
// of mapping lists (pupil and three contact blocks), the choice "vorhandene Daten überschreiben:"
// JA/NEIN, and O K / BEENDEN.
//
// Another header row offers that row's columns: each list keeps the sheet column it names where the
// new header offers it, a typed text that names no column stays; when a chosen column is no longer
// offered, the window asks first (No keeps the header row and every choice). A row beyond the sheet,
// an empty one and one without data below it are refused with a message, and nothing changes.
//
// While the office types into a list, the text stays as typed; the drop-down list offers every item. A text typed
// picks, when the typing ends (the list left, Enter, O K), the item it names (letter case and blanks aside),
// whatever longer items begin with it ("Ort" beside "Ortsteil"); an emptied list shows "Auswählen";
// a text that names no column stays as typed, and O K refuses it with a message that names the list and the text,
// before anything else; so it refuses the surname's or the first name's list left at "Auswählen", naming it.
//
// O K takes the workbook as the window shows it. When the file changed on disk since, it writes nothing: the
// window shows the file as it is now (under the header row chosen while that row holds the titles it held, else
// under the one row that holds them now, else under the row found as when the file is opened), and the import never
// guesses a column: a list keeps its column only by a title that one column alone carries, before and now (saved
// anew in other letters or with blanks around it included), wherever that column stands; a list on an untitled
// column or a repeated title, and one whose title is gone or repeated now, goes back to "Auswählen". One message
// names the header row where the row before lost its titles (its entries now count as column names) and the lists
// set back, each with why; the next O K imports. A file saved again with the same cells keeps every choice. A
// sheet without a table is refused before the question. Every message that names the file cuts a long name to fit
// the screen.
//
// O K asks through the shared message box (style 36; with "JA" it also says how many pupils of the
// register go and names those whose record lock is live on a workstation), takes the workbook's rows (not further
// header lines, as pasted class lists hold: rows whose surname and first name read as their columns' titles), names
// the rows whose pupil is there already (with "NEIN" in the register, always another row of the sheet) and
// lets the office take them all the same, leave them out or stop, and writes them (mdlExcelImport) with a
// progress box whose "Abbrechen" leaves everything as it was, then shows "Die Daten wurden
// übergeben!" (with the rows it skipped, left out or could not take, and those that came in as school
// beginners without a class) and hides. When the register changed meanwhile at another workstation, nothing
// is written and the window stays. Rows whose surname or first name shows nothing, classes and fees that the pupil
// window would not take are refused with their rows and columns before anything is written; the window stays open
// with every choice. Every message and question names as many rows, cells or lists as fit on the screen.
// BEENDEN hides and keeps every choice; the close box unloads the window, so the next import starts from
// "NEIN".
#pragma once

#include "import/mdlExcelImport.h"
#include "platform/forms.h"

#include <array>
#include <map>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

class frmExcelDaten : public plat::Form {
    Q_OBJECT
public:
    frmExcelDaten();

    // ---- Controls ----
    // The frame "EXCEL-TABELLE": the header row and the read-only preview of the sheet's first rows
    // (the header row bold, the rows above it grey).
    QGroupBox* fraVorschau = nullptr;
    QLabel* lblKopfzeile = nullptr;
    QSpinBox* spnKopfzeile = nullptr;
    QLabel* lblVorschau = nullptr;
    QTableWidget* grdVorschau = nullptr;
    // The four frames: 0 "SCHÜLER/IN" (named frmExcelDaten in the design), 1..3 "KONTAKT 1".."KONTAKT 3".
    QGroupBox* fraExcelDaten = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    // Column heads of each frame: "PROGRAMM" and "EXCEL" (index = frame 0..3).
    std::array<QLabel*, 4> lblUe1{};
    std::array<QLabel*, 4> Label1{};
    // The mapping lists and their labels under the list index (0..5, 100..109, 200..209, 300..309).
    std::map<int, QComboBox*> cmbDatenExcel;
    std::map<int, QLabel*> lblDatenPLX;
    QGroupBox* frmueberschreiben = nullptr;
    QLabel* lblUeberschreiben = nullptr;
    QRadioButton* optUeberschreibenJA = nullptr;
    QRadioButton* optUeberschreibenNein = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdBeenden = nullptr;

    // ---- Handlers ----
    void cmdOK_Click();
    void cmdBeenden_Click();
    void spnKopfzeile_Change();

    // Fills the 36 lists with "Auswählen" and gExcelSpalten and shows in each the text of texte (in
    // the order of mdlExcelImport::Zuordnungen()): the item of that name, else the text as typed.
    void Listen_Fuellen(const std::array<QString, mdlExcelImport::kAnzahlListen>& texte);
    // Shows the header row in effect and the preview around it.
    void Vorschau_Fuellen();

    // The texts the 36 lists show, in the order of mdlExcelImport::Zuordnungen().
    std::array<QString, mdlExcelImport::kAnzahlListen> Listentexte() const;
    // Writes the rows of a, on a connection of its own to the database, with the progress box. True on
    // success; a failure to open the database throws plat::DbError.
    bool ExcelDaten_inDB_Schreiben(const mdlExcelImport::ImportAuftrag& a);
    // "Die Daten wurden übergeben!" and, counted apart, the rows taken as another child of the same name, and the rows
    // the import left out because they hold no value, because they are further header lines (named by their numbers,
    // the first kGenannteKopfzeilen), because the register holds their pupil, because another row of the sheet may be
    // their pupil, and because they were not read; when every row was one of the register's pupils, that nothing was
    // taken. Then the rows that came in as school beginners without a class, the first kGenannteOhneKlasse named, and
    // the formula cells without a value, the first kGenannteFormelzellen. Fewer of each where the box would not be on
    // the screen whole (mdlExcelImport::Meldung_Einpassen): needs the QApplication.
    static QString Abschlussmeldung(const mdlExcelImport::ImportErgebnis& e, int zeilenOhneWerte,
                                    const std::vector<int>& kopfzeilen = {});
    static constexpr size_t kGenannteOhneKlasse = 10;
    static constexpr size_t kGenannteFormelzellen = 20;
    static constexpr size_t kGenannteKopfzeilen = 20;
    // What O K says when no row is left to take: that no row holds a value in the mapped columns, or, where rows
    // are further header lines (kopfzeilen), that every row with values is one, naming them.
    static QString Keine_Zeilen_Meldung(const std::vector<int>& kopfzeilen);

private:
    // True when the workbook is still the file on disk that the window shows (mdlExcelImport::Mappe_Geaendert).
    // Otherwise reads it again, shows it as it is now (lists, header row, preview) with the choices that keep their
    // column (mdlExcelImport::Mappe_Neu_Lesen), says so in one message, and gives false: nothing is taken.
    bool mappeWieGezeigt();
    bool importBestaetigen(mdlExcelImport::ImportAuftrag& a);
    bool doppelteKlaeren(mdlExcelImport::ImportAuftrag& a);
    mdlExcelImport::ImportErgebnis m_ergebnis;
};
