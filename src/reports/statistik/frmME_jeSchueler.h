// "MENSA je Schüler": the options of the canteen list per class (code 14). The class list (the school's classes
// in capitals, each once whatever its letter case) is read at every activation, as the classes are then, the classes
// chosen before chosen again (by name); "Aktivieren/Deaktivieren" selects or deselects every class; "Mensa mit
// Zeitangabe" adds the slot times to the cells of this list and of the individual canteen lists. Every choice is
// mirrored into gDialogZustand.frmME_jeSchueler, which the builders read; loading and unloading put it back to the
// design state. OK without a selected class shows "Keine Klasse gewählt!"; a chosen class that another workstation
// deleted meanwhile is refused with a message naming it, the classes are read again and no list is made; else OK
// sets code 14, runs the Friday check and the column set-up and shows the viewer. BEENDEN hides the window, the
// close box unloads it.
#pragma once

#include "platform/forms.h"

#include <QStringList>
#include <optional>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;

class frmME_jeSchueler : public plat::Form {
    Q_OBJECT
public:
    frmME_jeSchueler();
    ~frmME_jeSchueler() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

    QGroupBox* frmKlassen = nullptr;
    QListWidget* lstKlassen = nullptr;
    QGroupBox* frmAuswahl = nullptr;
    QCheckBox* chkMensaMitZeit = nullptr;
    QCheckBox* chkKlassen_Y_N = nullptr;
    QPushButton* cmdBeenden = nullptr;
    QPushButton* cmdOK = nullptr;

    void Klassen_Fuellen();
    void chkKlassen_Y_N_Click();
    void cmdOK_Click();
    void cmdBeenden_Click();

private:
    void zustandSchreiben();
    // The school's classes as Einheitenauswahl::Klassen_Lesen reads them in a connection of their own; a database
    // failure is reported (German sentence, detail in the error log) and gives nothing.
    std::optional<QStringList> klassenLesen();
};
