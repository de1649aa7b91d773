// The day-plan dialog "Tagesplan": class letter, level ("Alle" or one), weekday (or a pair of weekdays with
// "2 Tage / Blatt"), and per class key ("1B".."4B") the header text printed above that class's table, kept
// in table WochenplanTexte.
//
// Every activation refills the lists (the class letters as table Klassen holds them now, in upper case, each once;
// levels from gSchulstufen), unticks "2 Tage / Blatt" and restores the choices remembered at the last OK, BEENDEN or
// closing: the class letter by what it is (none where it is gone meanwhile, so that OK asks for one), the others by
// their positions. Every control writes its value into gDialogZustand.frmWochenplan, which the builders and writers
// read. The boxes take only entries of their lists. OK refuses a class letter that another workstation deleted after
// the dialog offered it (the message names it): no text is stored, no plan made, the letters are offered anew and the
// editor keeps its text.
//
// Header texts: choosing another key (or class letter) stores the editor's text under the key it was
// loaded for, then loads the new key's text; OK stores it as well. Closing through the close box discards
// the editor and forgets its key, so a stored text survives closing and reopening (with a text typed and not
// stored it asks first: "Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?"; Nein keeps the
// window); BEENDEN keeps the editor, and its text is stored at the next change of key or at OK, never by showing
// the dialog again: an activation keeps a typed text in the editor under its key (the program's end and the close
// box ask about it). A failing store shows a German message and keeps the editor and its key.
// The editor is stored only when the user changed it since it was loaded (or last stored); an unchanged
// editor writes nothing, so a text another workstation stored meanwhile stays. When the user did change it
// and the key's stored text changed elsewhere meanwhile, a question names the class key: Ja stores the
// editor over it; Nein stores nothing, the editor keeps the typed text and its key (the lists show that key
// again), OK makes no plan, and the next store asks again.
// A key that table WochenplanTexte holds more than once (an older file's "2B" and "2b") keeps the text in the row
// the dialog shows and the plan prints (mdlWochenplanTexte::Text_Speichern). A key whose class letter is no longer
// offered (deleted meanwhile: refused at OK, or gone at an activation) takes no text: choosing another letter first
// asks "Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?"; Nein keeps the text with no letter
// chosen, Ja gives it up and loads the new key's text.
//
// OK always builds the day plan of the dialog (code 9; the plan per class letter, code 8, while
// gModusWochenplan of globals.h is set), inside one connection, shows the viewer and hides the dialog; when the plan
// cannot be built the viewer's message shows and the dialog stays as it is.
#pragma once

#include "platform/forms.h"

#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;

class frmWochenplan : public plat::Form {
    Q_OBJECT
public:
    frmWochenplan();

    void Form_Load() override;
    void Form_Activate() override;
    // The close box asks about a header text typed and not stored (Nein keeps the window); remembers the positions.
    bool QueryUnload(int unloadMode) override;
    // A header text typed since it was loaded or stored: asked about before the program ends and at the close box.
    bool Eingaben_Ungespeichert() const override;
    // The typed header text is given up: the editor shows again the text its key had when it was loaded or stored.
    void Eingaben_Aufgeben() override;
    void Form_Unload() override;

    // ---- Controls ----
    QGroupBox* frmAnzeige = nullptr;
    QLabel* lblTag = nullptr;
    QComboBox* cmbTag = nullptr;
    QLabel* lblSchulstufe = nullptr;
    QComboBox* cmbSchulstufe = nullptr;
    QLabel* lblKlasse = nullptr;
    QComboBox* cmbKlasse = nullptr;
    QCheckBox* chk2Tage = nullptr;
    std::array<QLabel*, 2> lblSeitenumbruch{};
    QComboBox* cmbSeitenumbruch = nullptr;
    QGroupBox* frmText = nullptr;
    QLabel* lblKlasseText = nullptr;
    QComboBox* cmbKlasseText = nullptr;
    QTextEdit* rtfTextWP = nullptr;
    QPushButton* cmdBeenden = nullptr;
    QPushButton* cmdOK = nullptr;

    // ---- Event handlers ----
    void chk2Tage_Click();
    void cmbKlasse_Click();
    void cmbKlasseText_Click();
    void cmdOK_Click();
    void cmdBeenden_Click();

    void Format_frmWochenplan();
    // Stores the editor's text under the shown key, or while OK runs under the chosen key, when the user
    // changed it. False when nothing was written and the typed text stays in the editor: the user chose to keep a
    // text stored elsewhere meanwhile.
    // Needs gConn open; throws plat::DbError.
    bool Text_WP_Speichern();
    void IndexSpeichern();

    // The key whose text the editor shows; empty until the first key is loaded.
    static QString angezeigterSchluessel();
    // What the dialog remembers goes back to the state of program start (positions 0, no key shown).
    static void Gedaechtnis_Zuruecksetzen();

private:
    void zustandUebernehmen();
    void tageFuellen();
    // Chooses the class letter and the key of a header text by what they are.
    void schluesselZeigen(const QString& schluessel);
    // The class letters read anew around the editor, the shown key's letter chosen where it is still offered.
    void klassenNeuAnbieten();
    // Whether the class letter of a key is one the class-letter list offers.
    bool schluesselAngeboten(const QString& schluessel) const;
    // The lists show again the key whose text the editor shows (none chosen where its letter is no longer offered).
    void schluesselZurueck();
    bool mOkLaeuft = false;
    // While the activation refills the lists around a typed header text: a key chosen then stores and loads nothing.
    bool mEditorHalten = false;
};
