// The timetable grid "Stundenplan": per class one column per lesson unit (in the order of Sort_NR) and
// one row per weekday, each cell a free text kept in table Stundenplan (one row per class and unit,
// keyed by the unit's time text). No menu opens it.
//
// The class box offers the class list gKlassen (each class once, shell/Klassenregel.h); the grid shows the rows of
// the chosen class whatever blanks and letter case their class text holds. The grid has as many columns as there
// are lesson units; column 0 exists from the start, the others are made when needed and hidden when there are fewer
// units. "O K" saves every column of the shown class in one transaction: the rows read are updated by their ID,
// units without a row get one under the class's spelling in table Klassen. When another workstation changed or
// removed a row read (or gave a unit a row) meanwhile, nothing is saved and the window asks whether to show the
// stored timetable (Ja: the typed texts go) or to keep the typed texts (Nein: the next "O K" saves them over that
// change). Typed texts are not thrown away unasked: an activation leaves the grid as it is, and another class,
// "ABBRECHEN" and the close box ask first ("Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie
// verwerfen?"); Nein keeps the window with the texts (and the class shown).
#pragma once

#include "classes/mdlKlassenDaten.h"
#include "platform/forms.h"
#include "platform/inputsnapshot.h"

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
    bool QueryUnload(int unloadMode) override;
    bool Eingaben_Ungespeichert() const override { return m_gesetzt.changed(); }
    void Eingaben_Aufgeben() override { m_gesetzt.restore(); }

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
    std::vector<QString> UE;                                 // the lesson units' times, column order
    bool Laden = false;                                      // activation under way: a class change is not acted on
    QString KlasseGezeigt;                                   // the class whose timetable the grid shows
    std::vector<mdlKlassenDaten::StundenplanZeile> Gelesen;  // its rows as read

    // ---- Operations ----
    void UE_feststellen();     // opens and closes the connection itself
    void Form_formatieren();   // columns for the units; empties every cell
    void Stundenplan_lesen();  // opens and closes the connection itself
    void Stundenplan_schreiben();
    // The text of the question after a save that found the timetable changed on another workstation.
    static QString Meldung_Inzwischen_Geaendert(const QString& klasse);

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
    void klasseZeigen();            // units, grid and rows of the class chosen
    plat::InputSnapshot m_gesetzt;  // what the window last put into the cells
};
