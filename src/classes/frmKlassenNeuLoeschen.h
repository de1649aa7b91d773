// The classes window "Klassen Neu/Löschen": creates a class through the shell's Klasse_Neu and deletes
// a class (all its Klassen rows) when no active pupil is in it. A class is one class whatever blanks and letter case
// its rows and its pupils' rows hold (shell/Klassenregel.h): the pupil count, the existence test and the deletion
// take every spelling. The list (the class offer gKlassen, each class once) marks the class the box names in any
// spelling, or none, as its focus row too (the arrow keys move on from it): after every filling, after "NEU" and
// "LÖSCHEN" and after a refused choice. After a change the class lists are read again and the list refilled. A class
// that another workstation deleted or gave an active pupil while the question was open is not deleted, and a message
// says which.
// A typed class name is not thrown away unasked: it counts while the box names another class than the window last
// put into it (an entry chosen in the list, an empty box after a deletion; "2b" where "2B" was put is that class)
// and names no class of the class list after "NEU" or "LÖSCHEN". An activation leaves the box as it is. BEENDEN, the
// close box and a choice in the list ask first ("Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie
// verwerfen?"); Nein keeps the window with the name (after a choice the list marks the class the name is, or none),
// Ja shows again what the window had put into the box and goes on (BEENDEN hides the window).
#pragma once

#include "platform/forms.h"
#include "platform/inputsnapshot.h"
#include "platform/listview.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmKlassenNeuLoeschen : public plat::Form {
    Q_OBJECT
public:
    frmKlassenNeuLoeschen();

    void Form_Activate() override;
    bool QueryUnload(int unloadMode) override;
    bool Eingaben_Ungespeichert() const override { return m_gesetzt.changed(); }
    void Eingaben_Aufgeben() override { m_gesetzt.restore(); }

    // ---- Controls ----
    QGroupBox* frmKlassen = nullptr;  // "KLASSEN"
    plat::ListBox* lstKlassen = nullptr;
    QLabel* lblKlasse = nullptr;
    QLineEdit* txtKlasse = nullptr;
    QPushButton* cmdNeu = nullptr;
    QPushButton* cmdLoeschen = nullptr;
    QPushButton* cmdBeenden = nullptr;

    // Fills lstKlassen with gKlassen(1..gAnzahlKlassen) and marks the class of the box; reads no database.
    void Liste_Fuellen();

    // ---- Handlers ----
    void lstKlassen_Click();
    void cmdNeu_Click();
    void cmdLoeschen_Click();
    void cmdBeenden_Click();

private:
    plat::InputSnapshot m_gesetzt;  // what the window last put into the name box
    void klasseGesetzt();           // after "NEU" or "LÖSCHEN": a name of the class list counts as the window's
    void klasseMarkieren();         // the list marks the class the box names, or none
};
