// The lesson times window "Unterrichtszeiten": for each class and weekday (the rows of table Klassen)
// the begin and end of lessons in the morning and the afternoon. It edits the four time columns of
// existing rows only; classes are created and deleted elsewhere. The list keeps the rows of one class together,
// whatever blanks and letter case their class text holds, by weekday, the older row of a day first.
//
// The window keeps the ID of the row chosen in its list (DatensatzID, its own; 0 = none) with the row
// as it was read then (Gewaehlt), and writes the four times into that row only, while it still holds
// those values. A save empties the boxes and forgets the chosen row. When another workstation changed
// or deleted the row meanwhile, OK says so, writes nothing, reads the list again, forgets the chosen
// row and keeps the typed times.
// Times: a box is empty or holds a time of day "hh:mm" from 00:00 to 23:59 (the program's rule for typed
// times, shell/uhrzeit.h); one message names every box that holds anything else, and nothing is written.
// An empty box stores 00:00, which every list shows empty. The lessons of the morning and of the afternoon
// end after they begin: a pair whose end is not after its begin is refused with a message that names both
// boxes with what they hold, both boxes are marked and nothing is written; a pair left empty or half filled
// (a time and an empty box or 00:00) is allowed.
// Typed times are not thrown away unasked: they count while a time box shows something else than the window last
// put into it (the chosen row's times, or empty boxes after a save). An activation reads the list again and leaves
// the boxes as they are. BEENDEN, the close box and a click on another row of the list ask first ("Ihre Eingaben
// wurden noch nicht gespeichert. Wollen Sie sie verwerfen?"); Nein keeps the window with the times (on a click the
// row chosen before), Ja shows again what the window had put into the boxes and goes on (BEENDEN hides the window).
#pragma once

#include "classes/mdlKlassenDaten.h"
#include "platform/forms.h"
#include "platform/inputsnapshot.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace plat {
class ListView;
}

class frmUnterrichtszeiten : public plat::MainForm {
    Q_OBJECT
public:
    frmUnterrichtszeiten();

    void Form_Activate() override;
    bool QueryUnload(int unloadMode) override;
    bool Eingaben_Ungespeichert() const override { return m_gesetzt.changed(); }
    void Eingaben_Aufgeben() override { m_gesetzt.restore(); }

    // ---- Controls ----
    QGroupBox* frmAnzeige = nullptr;
    plat::ListView* lvwKlasse = nullptr;
    QGroupBox* frmKlasse_Tag = nullptr;
    QLabel* lblKlasse = nullptr;
    QLineEdit* txtKlasse = nullptr;
    QLabel* lblTag = nullptr;
    QLineEdit* txtTag = nullptr;
    QGroupBox* Frame1 = nullptr;         // "VORMITTAG"
    QGroupBox* frmNachmittag = nullptr;  // "NACHMITTAG"
    QLabel* Label1[2] = {};              // "Beginn": 0 afternoon, 1 morning
    QLabel* lblUnterrichtsende[2] = {};  // "Ende": 0 afternoon, 1 morning
    QLineEdit* txtUnterrichtsbeginn = nullptr;
    QLineEdit* txtUnterrichtsende = nullptr;
    QLineEdit* txtUnterrichtsbeginnNM = nullptr;
    QLineEdit* txtUnterrichtsendeNM = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdBeenden = nullptr;
    QAction* mnuErlaeuterung = nullptr;  // "?"

    // The four time boxes in the order of the columns.
    std::array<QLineEdit*, 4> Zeitfelder() const;
    // The names of the four time boxes in messages, in the order of Zeitfelder().
    static const std::array<QString, 4>& Zeitfeldnamen();

    // ---- Window state ----
    struct Zeile {
        QString id, klasse, tag;
        std::array<QString, 4> zeiten;  // "hh:mm"; "00:00" = no time
    };
    std::vector<Zeile> Zeilen;               // the rows of the last load
    bool ZeitOK = false;                     // result of the last check
    std::int64_t DatensatzID = 0;            // the chosen row
    mdlKlassenDaten::KlassenZeile Gewaehlt;  // the chosen row as it was read

    // ---- Operations (the first and third need gConn open) ----
    void Unterrichtsende_DatenEinlesen();
    void Unterrichtsende_DatenAnzeigen();
    // Writes the four boxes into the chosen row; returns the rows changed.
    int UnterrichtsBeginnEnde_Daten_Uebergeben();

    // ---- Handlers ----
    void cmdOK_Click();
    void cmdBeenden_Click();
    void lvwKlasse_ColumnClick(int column);
    void lvwKlasse_ItemClick(int index);
    void mnuErlaeuterung_Click();

    // The help text of "?".
    static QString Erlaeuterung();
    // The refusal of pairs whose end is not after their begin: a line for each, naming both boxes.
    static QString Meldung_Ende_Vor_Beginn(const std::vector<mdlKlassenDaten::VerkehrtesPaar>& verkehrt);

private:
    plat::InputSnapshot m_gesetzt;  // what the window last put into the four time boxes
};
