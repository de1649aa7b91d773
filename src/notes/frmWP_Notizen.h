// The day-plan notes window "Tagesplan Notizen": a note per pupil, lesson unit and weekday
// (table WP_Notiz), in the mode its Tag names ("Neu", "Korrektur", "Löschen"; set by the main window
// before it shows the window).
//
// Loading reads the active pupils (gAnzahlSchueler = their number); each activation refills the unit and
// day lists, empties the name and note fields, gives the pupil it held back (the window shows none) and
// sets the OK caption from the Tag. With typing not saved in the note box, an activation keeps the pupil
// (and its lock), unit, day and note: it only reads the unit list again, and keeps the old list when the
// chosen unit is no longer stored. Every activation also reads the pupil list again, so that a pupil
// renamed, added or taken out of the list meanwhile (in the pupil window, at another workstation) shows as
// the list stands now: the chosen row stays chosen, and a held pupil's name field shows her name as it
// stands now; typing not saved stays.
// Typing not saved is given up only after the question "Ihre Eingaben wurden noch nicht gespeichert.
// Wollen Sie sie verwerfen?" (Ja/Nein, Nein the default): before another pupil is chosen (Nein marks
// the held pupil's row again), before BEENDEN and the close box (Nein keeps the window open). Choosing
// the pupil the typing was made for again (after its lock ran out), or a pupil while the fields show
// none, asks nothing and keeps unit, day and note, also when the lock is refused.
// A pupil is chosen by a click on its row or by keys (the lists' rule, platform/listview.h), either way once and
// alike.
// Choosing a pupil gives back the pupil this window holds, then takes the chosen pupil's lock through
// the program's holder (shell/Datensatzsperre.h; one conditional UPDATE), which the window shares with
// the pupil window: a pupil the pupil window holds is not refused here, and the stamp stays while either
// window holds the pupil. The window holds the ID of the pupil it locked (gehaltenerSchueler()), named
// in gDatensatzID; a refused pupil leaves it holding none, with empty fields, and OK then writes nothing.
// A pupil chosen in the list that no longer stands in it (deactivated, moved to the school beginners or
// gone since the list was read, at another workstation) is refused before its lock is taken, in the same
// transaction (mdlNotizen::Listenstand_Pruefen): a German message names what happened and says that the
// pupil was not loaded and the list was read anew; no lock is taken, nothing is written, the window holds
// none and its list shows what stands in it now. Typing not saved for another pupil is asked about first.
// OK writes also only while the pupil still stands in the list and its row still carries this
// workstation's lock (a stamp that ran out may have been taken over by another workstation), both checked
// in the writer's transaction. A pupil that left the list is refused as above ("Die Notiz wurde nicht
// gespeichert!" or "… nicht gelöscht!"): the window gives the pupil back, shows no name, reads its list
// anew and keeps unit, day and typed note. A lock lost is refused with a German message that names the
// workstation that holds the pupil now (as the refusal of a choice does) and says that the note was not
// saved (or not deleted); the fields stay.
// Hiding or closing the window gives its pupil back (gDatensatzID goes back to 0 when no window of the
// program holds that pupil any more).
// A new note is stored only for a lesson unit that still exists when it is saved; else a German
// message names the unit, the unit list is read again and the pupil, day and typed note stay.
// A correction or deletion is refused in the same way when its unit took another time meanwhile (a
// lesson-unit correction moves the unit's notes along); the typed note stays.
// The window remembers what it last put into the note box: while the box holds typing that differs
// from it (and is not empty), picking a unit or day does not load over it, so that the unit can be
// picked again after such a refusal. A save makes the typed text the remembered one.
// An empty note is never stored: OK refuses an empty new note; a correction with an emptied box asks
// whether the note is to be deleted and deletes it only on Yes.
// Unit and day come only from their lists; the messages of the modes are plain notices, a database
// failure is reported through mdlFehler (German sentence, detail in the log).
#pragma once

#include "notes/mdlNotizen.h"
#include "platform/forms.h"

#include <QString>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace plat {
class ListView;
}

class frmWP_Notizen : public plat::Form {
    Q_OBJECT
public:
    frmWP_Notizen();

    void Form_Load() override;
    void Form_Activate() override;
    // Typed input not yet saved: asked about before the program ends.
    bool Eingaben_Ungespeichert() const override { return notizUngespeichert(); }
    bool QueryUnload(int unloadMode) override;  // the close box asks first; gives the lock back
    void Form_Unload() override;

    // ---- Controls ----
    plat::ListView* lvwStammdaten = nullptr;
    QLabel* lblSchueler = nullptr;
    QLineEdit* txtSchueler = nullptr;  // the chosen pupil's name; empty = none chosen
    QLabel* lblUE = nullptr;
    QComboBox* cmbUE = nullptr;  // "" and the lesson units
    QLabel* lblTag = nullptr;
    QComboBox* cmbTag = nullptr;  // "", "MO" .. "FR"
    QLabel* lblNotiz = nullptr;
    QLineEdit* txtNotiz = nullptr;  // one line, at most 255 characters
    QPushButton* cmdOK = nullptr;   // "OK", "KORREKTUR" or "LÖSCHEN": names the action
    QPushButton* cmdBeenden = nullptr;

    // The pupil this window holds the lock of; 0 = none.
    int gehaltenerSchueler() const;

    // ---- Readers of the window ----
    void StammDatenEinlesen_WP_Notiz();  // needs gConn open
    void StammdatenAnzeigen_lvwStammdaten_WP_Notiz();

    // ---- Event handlers ----
    void lvwStammdaten_ItemClick();
    void cmbUE_Click();
    void cmbTag_Click();
    void cmdOK_Click();
    void cmdBeenden_Click();

private:
    // The unit list read again, the other fields stay (also after a refused unit); auswahlBehalten: the chosen
    // unit stays chosen, else none is.
    void UE_Einlesen(bool auswahlBehalten);
    void Tage_Einlesen();
    void Notiz_Nachschlagen();
    void notizSetzen(const QString& text);  // what the window puts into the note box
    bool notizUngespeichert() const;        // typing in the box that is neither empty nor what the window put there
    void UE_Veraendert_Melden(const QString& ue);
    void Leere_Notiz_Loeschen_Fragen();
    void WP_Notiz_Neu();
    void WP_Notiz_Korrektur();
    void WP_Notiz_Loeschen();
    bool Eingaben_Verwerfen();  // true when nothing typed is unsaved or the user gives it up
    void gehaltenenMarkieren();  // the list shows the held pupil's row again (none: no row)
    void felderLeeren();         // unit, day and note empty, without a lookup
    // Takes the lock of pupil id while it still stands in the list, in one transaction; false when refused:
    // veraltet then names what took it out of the list, else halter names the workstation that holds it
    // (empty: the row is gone). Refused, the window holds none. Needs gConn open.
    bool schuelerNehmen(int id, QString& halter, QString& veraltet);
    void Schueler_Laden(int id, bool behalten);
    void Schueler_Abgelehnt(const QString& halter, const QString& veraltet, bool behalten);
    void Liste_Neu_Einlesen();  // the pupil list read and shown anew; needs gConn open, reports a failure
    // The pupil list read again (opens the connection; a failure is reported and the list stays): drawn anew
    // only when it changed, the chosen row (the held pupil's) still chosen; the name field of the held pupil
    // shows her name as it stands now.
    void Liste_Auffrischen();
    void zeilenFuellen();  // the rows of mSchueler, the columns as they are
    // Runs writer for pupil id between opening and closing the connection, in one transaction with the
    // checks that the pupil still stands in the list and that this workstation still holds its lock. A
    // refusal or a database failure (fehlerText) is reported and nothing is written; true when written.
    bool schreiben(int id, mdlNotizen::Vorhaben vorhaben, const std::function<void()>& writer,
                   const QString& fehlerText);
    void sperreFreigeben();  // gives the held pupil back to the program's holder (opens the connection)

    std::vector<mdlNotizen::Schueler> mSchueler;  // read at load
    bool mLaden = false;  // the window fills its own lists: choosing a unit or day looks nothing up
    QString mNotizGesetzt;  // the text the window last put into txtNotiz (or last saved from it)
    int mNotizSchueler = 0;  // the pupil the fields are for; 0 = none (kept when choosing it again was refused)
};
