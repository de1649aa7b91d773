// The lesson units window: creates, corrects and deletes the lesson units (table Unterrichtseinheiten,
// "hh:mm - hh:mm"), which form the columns of the day plan. The mode is the first of the flags
// gModusUE_Neu, gModusUE_Korrektur, gModusUE_Loeschen that is set (the main window's openers set one).
// The window takes it at each activation that finds one of them set and keeps it while they are all
// clear: another window opened from the main window meanwhile clears the flags, not the window's mode.
//
// Both boxes must hold a time "hh:mm" from 00:00 to 24:00 (shell/uhrzeit.h); one message names every box
// that does not, and nothing is written or renumbered; the typed times stay. A deletion does not check the
// chosen unit's own times, which it does not write.
// A correction or deletion acts on the row chosen in the list in that mode (Gewaehlt); without one OK
// says so and writes nothing. The chosen row is forgotten after each action and when the mode changes.
// When another workstation changed or deleted the chosen unit meanwhile, OK says so, writes and
// renumbers nothing, reads the list again and keeps the typed times.
// A correction to a time that another unit already has is refused with a message (the chosen row and
// the typed times stay), since their slots and day-plan notes could no longer be told apart.
// A correction carries the new time into UE_Zeit of GR1..GR7 and UE of the day-plan notes (WP_Notiz),
// a deletion empties UE_Zeit in GR1..GR7 (the notes stay); every OK that passes the checks renumbers
// Sort_NR (not a deletion answered with No).
// Typed times are not thrown away unasked: they count while a box shows something else than the window last put into
// it (a chosen row's times, or empty boxes after an action). An activation leaves the boxes as they are. BEENDEN, the
// close box, a click on another row in correction or deletion mode and the main window's opening in another mode ask
// first ("Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?"); Nein keeps the window with the
// times (on a click the row chosen before), Ja shows again what the window had put into the boxes and goes on
// (BEENDEN hides the window).
#pragma once

#include "platform/forms.h"
#include "platform/inputsnapshot.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace plat {
class ListView;
}

class frmUnterrichtseinheiten : public plat::Form {
    Q_OBJECT
public:
    frmUnterrichtseinheiten();

    void Form_Activate() override;
    bool QueryUnload(int unloadMode) override;
    bool Eingaben_Ungespeichert() const override { return m_gesetzt.changed(); }
    void Eingaben_Aufgeben() override { m_gesetzt.restore(); }

    // ---- Controls ----
    plat::ListView* lvwUE = nullptr;
    QGroupBox* frmZeiten = nullptr;  // "ZEIT"
    QLabel* lblVon = nullptr;
    QLineEdit* txtZeitVon = nullptr;
    QLabel* lblBis = nullptr;
    QLineEdit* txtZeitBis = nullptr;
    QLabel* lblText1 = nullptr;
    QPushButton* cmdBeenden = nullptr;
    QPushButton* cmdOK = nullptr;

    // ---- Window state ----
    struct Zeile {
        std::int64_t id = 0;
        QString zeit;
    };
    std::vector<Zeile> Zeilen;  // the rows of the last load, ordered by Zeit
    // The row chosen in the list in correction or deletion mode, with its Zeit at that moment.
    std::optional<Zeile> Gewaehlt;

    enum class Modus { Keiner, Neu, Korrektur, Loeschen };
    static Modus AktuellerModus();  // from the three flags

    // ---- Operations (all but the second need gConn open) ----
    void Unterrichtseinheiten_DatenEinlesen();
    void Unterrichtseinheiten_DatenAnzeigen();

    // ---- Handlers ----
    void cmdOK_Click();
    void cmdBeenden_Click();
    void lvwUE_ItemClick(int index);

    static QString Hilfetext();
    // The refusal of a correction to a time that another unit already has.
    static QString Zeit_Vergeben_Text(const QString& zeit);

private:
    plat::InputSnapshot m_gesetzt;  // what the window last put into the two boxes
    Modus mModus = Modus::Keiner;
    Modus m_letzterModus = Modus::Keiner;
    // The two time boxes by the program's rule for typed times (shell/uhrzeit.h): every box that holds no
    // time is marked and named in one message, and false is returned.
    bool Zeiten_Pruefen(Modus modus);
    // One OK after the checks passed; false when nothing was done (refused, answered No, or the chosen
    // unit changed meanwhile).
    bool aktionAusfuehren(Modus modus, const QString& zeit);
};
