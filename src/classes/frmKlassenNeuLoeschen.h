// The classes window "Klassen Neu/Löschen": creates a class through the shell's Klasse_Neu and deletes
// a class (its five Klassen rows) when no active pupil is in it. The list shows the program-wide class
// list gKlassen; after a change the class lists are read again and the list refilled. A class that
// another workstation deleted or gave an active pupil while the question was open is not deleted.
#pragma once

#include "platform/forms.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmKlassenNeuLoeschen : public plat::Form {
    Q_OBJECT
public:
    frmKlassenNeuLoeschen();

    void Form_Activate() override;

    // ---- Controls ----
    QGroupBox* frmKlassen = nullptr;  // "KLASSEN"
    QListWidget* lstKlassen = nullptr;
    QLabel* lblKlasse = nullptr;
    QLineEdit* txtKlasse = nullptr;
    QPushButton* cmdNeu = nullptr;
    QPushButton* cmdLoeschen = nullptr;
    QPushButton* cmdBeenden = nullptr;

    // Fills lstKlassen with gKlassen(1..gAnzahlKlassen); reads no database.
    void Liste_Fuellen();

    // ---- Handlers ----
    void lstKlassen_Click();
    void cmdNeu_Click();
    void cmdLoeschen_Click();
    void cmdBeenden_Click();
};
