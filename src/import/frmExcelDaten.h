// The import window "Excel Daten Importieren": four frames of mapping lists (pupil and three contact
// blocks), the choice "vorhandene Daten überschreiben:" JA/NEIN, and O K / BEENDEN.
//
// O K asks through the shared message box (style 36; with "JA" it also names the pupils whose record
// lock is live on a workstation), takes the workbook's rows and writes them (mdlExcelImport) with a
// progress box whose "Abbrechen" leaves everything as it was, then shows "Die Daten wurden
// übergeben!" (with the rows it skipped or could not take) and hides. BEENDEN hides and keeps every choice; the close
// box unloads the window, so the next import starts from "NEIN".
#pragma once

#include "import/mdlExcelImport.h"
#include "platform/forms.h"

#include <array>
#include <map>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmExcelDaten : public plat::Form {
    Q_OBJECT
public:
    frmExcelDaten();

    // ---- Controls ----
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

    // The texts the 36 lists show, in the order of mdlExcelImport::Zuordnungen().
    std::array<QString, mdlExcelImport::kAnzahlListen> Listentexte() const;
    // Writes the rows of gExcelDaten with the window's overwrite choice, on a connection of its own to
    // the database, with the progress box. True on success; a failure to open the database throws
    // plat::DbError.
    bool ExcelDaten_inDB_Schreiben();
    // "Die Daten wurden übergeben!" and what the import left out.
    static QString Abschlussmeldung(const mdlExcelImport::ImportErgebnis& e, int zeilenOhneWerte);

private:
    mdlExcelImport::ImportErgebnis m_ergebnis;
};
