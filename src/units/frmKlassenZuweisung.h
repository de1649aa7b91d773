// The class assignment: books one unit of one weekday for all pupils of a class. The opener writes the kind
// into Tag ("Mensa", "Lernzeit" or "Arbeitsgruppe") and the title into the caption, then shows the window.
// Each activation fills the class list (the classes of the pupil table as every class box offers them: in
// capitals, each once; mdlKlassenZuweisung::Klassen_Einlesen), the days and the first day's
// units; choosing a day refills the units (also a day typed, once its typing ends and it names a day). OK ends the
// typing in the three boxes first (a text then stands for the entry it names), asks, then assigns
// (mdlKlassenZuweisung); when the chosen unit
// was changed or deleted at another workstation meanwhile, nothing is assigned and the day's units are read
// again; when the chosen class has no pupil any more, nothing is assigned and the class list is read again
// with no class chosen (day and unit stay). BEENDEN hides the window; the close box unloads it.
//
// A choice the user made in the three boxes (picked or typed) and has not assigned yet is not thrown away unasked:
// it counts while a box shows something else than the window last put into it (at an activation, a day's unit
// list, a list read again) or than was assigned; the class box shows another class only where the one class rule
// reads another (Klassenregel::Schluessel: " 3a" where "3A" was put is that class, blanks alone name no class). An
// activation for the kind the window was prepared for keeps it as it is (nothing is read again). BEENDEN, the close
// box and the main window's opening for another kind ask first ("Ihre Eingaben wurden noch nicht gespeichert. Wollen
// Sie sie verwerfen?"): Nein keeps the window and the choice, Ja gives the choice up (the next activation prepares
// the window anew) and goes on.
#pragma once

#include "platform/forms.h"
#include "platform/inputsnapshot.h"
#include "units/mdlEinheiten.h"
#include "units/mdlKlassenZuweisung.h"

#include <exception>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

class frmKlassenZuweisung : public plat::Form {
    Q_OBJECT
public:
    frmKlassenZuweisung();
    ~frmKlassenZuweisung() override;

    void Form_Activate() override;
    bool QueryUnload(int unloadMode) override;
    bool Eingaben_Ungespeichert() const override;
    void Eingaben_Aufgeben() override;

    QGroupBox* frmKlasse = nullptr;
    QComboBox* cmbKlasse = nullptr;
    QGroupBox* frmEinheit = nullptr;
    QComboBox* cmbEinheitTag = nullptr;
    QComboBox* cmbEinheit = nullptr;
    QLabel* lblKlassenZuweisungText = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* comBeenden = nullptr;

    QString EinheitenTag;  // the day whose units cmbEinheit lists

    // The kind of unit by Tag; no value for any other Tag.
    std::optional<mdlEinheiten::Gruppe> gruppe() const;

    void Texte_Setzen();
    void Klassen_Fuellen();           // gConn open
    void Klassen_Einlesen();          // opens and closes the connection, reports a failure
    void Tage_Einlesen();             // selects MO, which fills the units
    void ME_LZ_AG_ZeitenEintragen();  // gConn open

    void cmbEinheitTag_Click();
    void cmdOK_Click();
    void comBeenden_Click();

private:
    void datenbankFehler(const std::exception& e);
    bool tippenBeenden();  // before OK reads the boxes; false: a box refused its text
    void veraendertNeuEinlesen(mdlKlassenZuweisung::Ergebnis ergebnis);  // the list of a stale choice

    plat::InputSnapshot m_gesetzt;  // what the window last put into the three boxes, or what was assigned
    QString m_vorbereitet;          // the kind (Tag) the last full activation prepared the window for
    int m_einheitenGelesen = 0;     // how often the unit list was filled
};
