// The building-block window "BAUSTEIN": adds, renames and deletes the rows of table Bausteine. The
// window's Tag is its mode ("Neu", "Korrektur", "Löschen"), set by the main window's openers.
// Pupils carry a block by its name (Stammdaten.Baustein), so a rename relabels the pupils that carried
// the old name and a deletion empties it there.
//
// A rename or deletion acts on the row chosen in the list in that mode (Gewaehlt, with the name it had
// then); without one OK says so and writes nothing. The chosen row is forgotten after each action and
// when the mode changes, so a rename never relabels the pupils of another block. When another
// workstation renamed or deleted the chosen row meanwhile, OK says so, writes nothing, reads the list
// again and keeps the typed name.
// A typed name is not thrown away unasked: it counts while the box shows something else than the window last put
// into it (a chosen row's name, or an empty box after an action). An activation leaves the box as it is. BEENDEN, the
// close box, a click on another row in "Korrektur" or "Löschen" and the main window's opening in another mode ask
// first ("Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?"); Nein keeps the window with the
// name (on a click the row chosen before), Ja shows again what the window had put into the box and goes on (BEENDEN
// hides the window).
#pragma once

#include "platform/forms.h"
#include "platform/inputsnapshot.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace plat {
class ListView;
}

class frmBaustein : public plat::Form {
    Q_OBJECT
public:
    frmBaustein();

    void Form_Activate() override;
    bool QueryUnload(int unloadMode) override;
    bool Eingaben_Ungespeichert() const override { return m_gesetzt.changed(); }
    void Eingaben_Aufgeben() override { m_gesetzt.restore(); }

    // ---- Controls ----
    QLabel* lblBaustein = nullptr;
    QLineEdit* txtBaustein = nullptr;
    plat::ListView* lvwBausteine = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdBeenden = nullptr;

    // ---- Window state ----
    struct Zeile {
        std::int64_t id = 0;
        QString name;
    };
    std::vector<Zeile> Zeilen;      // the rows of the last load, by ID
    std::optional<Zeile> Gewaehlt;  // chosen in "Korrektur" or "Löschen", with its name at that moment

    // ---- Operations (the first needs gConn open) ----
    void Bausteine_DatenEinlesen();
    void Bausteine_DatenAnzeigen();

    // ---- Handlers ----
    void lvwBausteine_ItemClick(int index);
    void cmdOK_Click();
    void cmdBeenden_Click();

private:
    plat::InputSnapshot m_gesetzt;  // what the window last put into the name box
    QString m_letzterModus;
    void modusPruefen();  // forgets the chosen row when the Tag changed
};
