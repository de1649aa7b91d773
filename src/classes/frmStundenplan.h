// The timetable grid "Stundenplan": per class one column per lesson unit (in the order of Sort_NR) and
// one row per weekday, each cell a free text kept in table Stundenplan (one row per class and unit,
// keyed by the unit's time text). No menu opens it.
//
// The grid has as many columns as there are lesson units; column 0 exists from the start, the others
// are made when needed and hidden when there are fewer units. "O K" saves every column of the shown
// class in one transaction; "ABBRECHEN" and the close box unload the window.
#pragma once

#include "platform/forms.h"

#include <QString>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmStundenplan : public plat::Form {
    Q_OBJECT
public:
    frmStundenplan();

    void Form_Activate() override;

    // ---- Controls ----
    QLabel* lblKlasse = nullptr;
    QComboBox* cmbKlasse = nullptr;
    QGroupBox* frmStundenplan1 = nullptr;  // "STUNDENPLAN"
    QLabel* lblMO = nullptr;
    QLabel* lbDI = nullptr;
    QLabel* lbMI = nullptr;
    QLabel* lblDO = nullptr;
    QLabel* lblFR = nullptr;
    std::vector<QLabel*> lblUE;  // column heads: the time of lesson unit i
    std::vector<QLineEdit*> txtMO, txtDI, txtMI, txtDO, txtFR;
    QPushButton* cmdAbbrechen = nullptr;
    QPushButton* cmdOK = nullptr;

    // Cell of weekday d (0 MO .. 4 FR) in column i.
    QLineEdit* Zelle(int d, int i) const;

    // ---- Window state ----
    std::vector<QString> UE;  // the lesson units' times, column order
    bool Laden = false;       // activation under way: a class change is not acted on

    // ---- Operations ----
    void UE_feststellen();     // opens and closes the connection itself
    void Form_formatieren();   // columns for the units; empties every cell
    void Stundenplan_lesen();  // opens and closes the connection itself
    void Stundenplan_schreiben();

    // ---- Handlers ----
    void cmbKlasse_Click();
    void cmdOK_Click() { Stundenplan_schreiben(); }
    void cmdAbbrechen_Click();

    // Design widths of the frame and the window (twips) for up to 10 units.
    static constexpr int kRahmenBreite = 11415;
    static constexpr int kFensterBreite = 12285;

private:
    std::vector<QLineEdit*>& tagSpalte(int d);
    void spalteAnlegen(int i);
};
