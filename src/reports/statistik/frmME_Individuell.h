// "MENSA INDIVIDUELL": the options of the canteen lists of one unit, over the week (code 15) or on one
// weekday (code 16). The class list (the school's classes in capitals, each once whatever its letter case) and the
// unit list (cmbMensa, GR1's units by name, each entry with its time in the drop-down list: Einheitenauswahl) are
// read at every activation, as they are then. The classes chosen before stay chosen, found by name. The unit entry
// chosen before stays chosen, found by what it is (its long name, short name and slot text; also where a day of it
// got another time meanwhile; never another unit of the same slot text, Einheitenauswahl::Wiederfinden), none where
// it is gone; a name being typed stays as typed; else the first unit is chosen. A name typed into the unit box is
// taken at Enter, when the focus moves on, at OK and at BEENDEN by the rule of the list windows
// (Einheitenauswahl::Getippt_Uebernehmen): the chosen entry's own name keeps it, the name of one other entry chooses
// that one, and a name of no entry, or of several of which none is chosen, is refused at once with a message naming
// it (OK then makes no list, BEENDEN leaves the window open). Every choice is mirrored into
// gDialogZustand.frmME_Individuell (the chosen entry's slot text too); loading and unloading put it back to the
// design state. OK sets code 15 for "MONTAG - FREITAG", else 16, runs the column set-up and shows the viewer. OK
// with no unit asks for one. A chosen entry whose slot text GR1 no longer holds with its name (another workstation
// changed or deleted it after the window read it) is refused with a message, the unit list is read again, and no
// list is made; so is a chosen class that another workstation deleted meanwhile, and the classes are read again.
// BEENDEN hides the window, the close box unloads it.
#pragma once

#include "platform/forms.h"

#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;

class frmME_Individuell : public plat::Form {
    Q_OBJECT
public:
    frmME_Individuell();
    ~frmME_Individuell() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

    QGroupBox* frmMensa = nullptr;
    QComboBox* cmbMensa = nullptr;
    QGroupBox* frmTage = nullptr;
    std::array<QRadioButton*, 6> optTag{};
    QGroupBox* frmKlasse = nullptr;
    QListWidget* lstKlassen = nullptr;
    QPushButton* cmdBeenden = nullptr;
    QPushButton* cmdOK = nullptr;

    void Auswahl_Fuellen();  // the classes, then the units
    // The school's classes as they are now, the classes chosen before (by name) chosen again.
    void Klassen_Fuellen();
    // The units as they are now, keeping the entry chosen before where it still exists.
    void Einheiten_Fuellen();
    void cmdOK_Click();
    void cmdBeenden_Click();

private:
    // The text typed into the unit box, taken as a choice; false when it is refused (message).
    bool einheitGetippt();
    void zustandSchreiben();
    // Runs a read inside its own connection; a database failure is reported (German sentence, detail in the
    // error log) and answers false.
    bool lesen(const std::function<void()>& lesen);
};
