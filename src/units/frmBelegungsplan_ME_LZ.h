// The maximum-places editor "Belegungsplan": one row per canteen or study-time unit (Tag "BelegungME" or
// "BelegungLZ", set by the opener) with the places for the class letters A to D and the total. A unit with
// different times on different weekdays has one stored row and one row here, its times joined by " / ".
// An activation builds the rows anew from the units and fills them from the stored values, unless the user
// has typed into the rows of the same kind and not saved yet: coming back to the window (from the main window,
// for instance) keeps what was typed. Leaving box A, B, C or D recomputes the row's total, counting a typed box
// by the rule OK stores it by (mdlBelegungsplan::Plaetze_Summe: "1.000" is 1000, "2,5" is no number of places).
// OK stores every row (mdlBelegungsplan) and unloads the window; a box into which the user typed anything but a
// German whole number 0..9999 (or nothing) is named in a message, nothing is stored, the window stays with the input
// and that box has the focus (a stored value left as it was read is written back exactly as stored, a total the window
// computed as it stands; a stored total that holds a number greater than 0, "12,5" too, is shown as stored); when a
// unit's stored row changed elsewhere meanwhile, nothing is stored, those rows are read again, the other rows keep what
// was typed and the window stays open. BEENDEN and the close box unload it without saving; while a box holds something
// else than the window last put into it (the stored value it read, or a total it computed), they ask first ("Ihre
// Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?"), and Nein keeps the window with the input; so
// does the main window's opening for the other kind of unit.
// The window shows as many whole rows as the free area of its screen holds where it stands (below the main window's
// menu bar); the others scroll, always by whole rows, and the headings and the buttons stay in view. A name longer
// than its column ends in "…".
#pragma once

#include "platform/forms.h"
#include "platform/inputsnapshot.h"
#include "units/mdlBelegungsplan.h"

#include <optional>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

class frmBelegungsplan_ME_LZ : public plat::Form {
    Q_OBJECT
public:
    frmBelegungsplan_ME_LZ();
    ~frmBelegungsplan_ME_LZ() override;

    void Form_Activate() override;
    bool QueryUnload(int unloadMode) override;
    bool Eingaben_Ungespeichert() const override;
    void Eingaben_Aufgeben() override;

    QGroupBox* frmBelegungMax = nullptr;
    QLabel* lblUE[7] = {};  // the headings
    // The rows stand on a canvas in a scroll area below the headings: with more units than the screen can
    // show, the rows scroll and the headings and the buttons stay in view.
    QScrollArea* rolleZeilen = nullptr;
    QWidget* zeilenLeinwand = nullptr;
    // One element per row; element 0 is the row of the design.
    std::vector<QLabel*> lblME_LZ;
    std::vector<QLabel*> lblZeit;
    std::vector<QLineEdit*> txtPlaetze_A;
    std::vector<QLineEdit*> txtPlaetze_B;
    std::vector<QLineEdit*> txtPlaetze_C;
    std::vector<QLineEdit*> txtPlaetze_D;
    std::vector<QLineEdit*> txtPlaetze_G;
    std::vector<QLabel*> lblK_Name;
    std::vector<QLabel*> lblZeit_K_Name;
    QPushButton* cmdBeenden = nullptr;
    QPushButton* cmdOK = nullptr;

    int LetzteZeile = -1;     // index of the last row; -1 when no unit is shown
    int SichtbareZeilen = 1;  // how many rows the window shows at once

    std::optional<mdlEinheiten::Gruppe> gruppe() const;
    // The rows as shown, for storing.
    std::vector<mdlBelegungsplan::BelegungZeile> Zeilen() const;

    void Plaetze_Summe_Berechnen(int index);
    void Zeile_Zeigen(int index);
    void cmdOK_Click();
    void cmdBeenden_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void zeilenZeigen(const std::vector<mdlBelegungsplan::BelegungZeile>& zeilen);
    void geaenderteNeuEinlesen();  // gConn open
    void ersteUngueltigeBox();
    void zeileAnlegen(int i);
    void zeilenEntfernen();
    void anordnen();
    void zeilenEinrasten(int wert);

    std::vector<mdlBelegungsplan::BelegungZeile> m_gelesen;  // the rows as read, with their stored values
    std::optional<mdlEinheiten::Gruppe> m_gezeigt;           // the kind the rows were read for
    bool m_ohneSumme = false;                                // a focus change by the program: no total
    plat::InputSnapshot m_gesetzt;                           // what the window last put into the boxes
    void boxenMerken();  // the boxes of every row, as they show now, were put there by the window
};
