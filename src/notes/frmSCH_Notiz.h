// The slot-note window "NOTIZ": one note on one booking of one pupil (group GR1..GR7, weekday, slot),
// opened from the note marks of the pupil window.
//
// The opener hands over the pupil ID, group, weekday, slot text and whether a note exists
// (Oeffnen); the window keeps them and works for that pupil only, whatever another window chooses
// meanwhile. Each activation builds the heading, the tick image and the check-box caption anew from
// the pupil row, the slot and the stored note; a note typed and not saved for the same booking stays.
// Typing not saved is given up only after "Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie
// verwerfen?" is answered Ja: before a mark of another booking sets the window up anew, at BEENDEN and
// at the close box (Nein keeps the booking and the text, and the window comes to the front).
// OK changes, deletes (emptied text) or inserts the note, hides the window and calls
// SchuelerFensterZeigen; LÖSCHEN asks and deletes every note of that pupil, group and weekday.
// The opener keeps the window above its own window while both are shown (plat::stayAboveOpener).
// The window takes no record lock of its own: the pupil window holds the pupil's lock, and OK and
// LÖSCHEN write only while this workstation still holds it (else a German message; the text stays).
// OK stores nothing when the slot is no longer one of the group's slots of that day, or the note it
// was opened on is gone (another workstation changed or deleted the unit): a German message names
// the slot, the typed text stays.
// Database failures are reported in German; the typed note stays.
#pragma once

#include "platform/forms.h"

#include <QString>
#include <exception>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

// What the opener hands over: the booking the note belongs to.
struct NotizAuftrag {
    int schuelerId = 0;
    QString gr;              // "GR1" .. "GR7"
    QString tag;             // "MO" .. "FR"
    QString slot;            // the slot text shown in the pupil window for that group and weekday
    bool vorhanden = false;  // opened on an existing note (else a new one)
};

class frmSCH_Notiz : public plat::Form {
    Q_OBJECT
public:
    frmSCH_Notiz();

    // Takes the booking, sets Tag to its group and shows the window modeless (its activation then
    // builds it). With a note typed and not saved for another booking it asks first; Nein keeps that
    // booking and the text and brings the window to the front.
    void Oeffnen(const NotizAuftrag& auftrag);
    const NotizAuftrag& auftrag() const { return mAuftrag; }

    // Called after OK has saved: the opener shows its window again. Optional.
    std::function<void()> SchuelerFensterZeigen;

    // Builds the window for the handed-over booking (see the header's first lines). The close box
    // unloads the window, so the next opening starts from the design state (check box unticked).
    void Form_Activate() override;
    // The close box asks before typing not saved is given up; Nein keeps the window open.
    bool QueryUnload(int unloadMode) override;
    bool Eingaben_Ungespeichert() const override { return notizUngespeichert(); }

    // ---- Controls ----
    QLabel* imgNotiz[2] = {};  // 0 green tick: a booking is stored; 1 gold tick: none is
    QLabel* lblUe1 = nullptr;  // heading
    QLabel* lblSchuelerIn = nullptr;
    QLineEdit* txtSchuelerIn = nullptr;
    QLabel* lblNotiz = nullptr;
    QTextEdit* rtfNotiz = nullptr;  // plain text is stored
    QCheckBox* chkKeineTeilnahme = nullptr;
    QPushButton* cmdBeenden = nullptr;
    QPushButton* cmdLoeschen = nullptr;
    QPushButton* cmdOK = nullptr;

    // ---- Event handlers ----
    void cmdBeenden_Click();
    void cmdLoeschen_Click();
    void cmdOK_Click();

private:
    void datenbankFehler(const QString& was, const std::exception& e);
    // The note box differs from what the window put into it, or last saved or gave up from it.
    bool notizUngespeichert() const;
    // True when there is no typing to lose, or the user answered Ja to giving it up.
    bool Eingaben_Verwerfen();

    NotizAuftrag mAuftrag;
    NotizAuftrag mEingerichtet;  // the booking the box was last set up for
    QString mNotizGesetzt;       // the note the window put into the box, or last saved or gave up from it
    bool mGueltig = false;  // the handed-over booking names an existing pupil, a group and a day
};
