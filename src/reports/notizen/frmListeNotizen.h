// The note-list dialog "LISTE NOTIZEN" in the mode its Tag names: "ME_LZ_AG" the notes on canteen,
// study-time and work-group bookings (code 41; group, day and class), "TP" the day-plan notes (code 42;
// lesson unit and day, no class). The opener sets the Tag and shows the window.
//
// Each activation refills the lists of the mode (classes and lesson units read anew) and selects the
// positions remembered at the last OK or "BEENDEN" (a position that is no longer in the list, or a typed
// text, gives the first entry "Alle"); the first list's position is shared by both modes. The class list
// offers the pupils' classes as every class box does (gKlassenStammdaten: each once, trimmed, in capitals,
// none of blanks only); the class chosen is remembered as the class itself and found again by Klassenregel,
// wherever the refilled list offers it (a class no longer there gives "Alle"). The list's filter judges by the
// same rule (ListeNotizen). Lists that cannot be read give a German sentence, the detail going to the error
// log (mdlFehler). "O K" is the default button: Enter anywhere in the window presses it, in a list only after its
// typing ended (where the end refuses a text, nothing runs). OK first takes a text still being typed into a list as
// the entry it names (letter case and the blanks around it aside; a text that names none stays as typed), then
// builds the list, shows it in the report viewer and hides the window; a failure keeps the window with a message.
// The close box remembers the first two positions only and unloads the window. The three lists' texts are
// mirrored into gDialogZustand.frmListeNotizen, where the builders read them.
#pragma once

#include "platform/forms.h"

#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// What the note-list dialog remembers: the positions of the first list (shared by both modes) and of the day,
// and the class chosen (empty: "Alle", or a typed text).
struct ListeNotizen_Positionen {
    int erste = 0, tag = 0;
    QString klasse;
};

class frmListeNotizen : public plat::Form {
    Q_OBJECT
public:
    frmListeNotizen();

    void Form_Load() override;
    void Form_Activate() override;
    bool QueryUnload(int unloadMode) override;  // remembers the first two positions; never refuses
    void Form_Unload() override;

    QGroupBox* frmAuswahl = nullptr;
    QLabel* lblME_LZ_AG = nullptr;
    QComboBox* cmbME_LZ_AG = nullptr;
    QLabel* lblTag = nullptr;
    QComboBox* cmbTag = nullptr;
    QLabel* lblKlasse = nullptr;
    QComboBox* cmbKlasse = nullptr;
    QPushButton* cmdBeenden = nullptr;
    QPushButton* cmdOK = nullptr;

    void cmdOK_Click();
    void cmdBeenden_Click();

    // The remembered list positions; they outlive the window.
    static inline ListeNotizen_Positionen positionen;

private:
    void merken(bool mitKlasse);
    // Places the first list, the day label and the day list, moved right by versatz twips.
    void zeilePlatzieren(int versatz);
};
