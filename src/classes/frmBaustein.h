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
#pragma once

#include "platform/forms.h"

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
    QString m_letzterModus;
    void modusPruefen();  // forgets the chosen row when the Tag changed
};
