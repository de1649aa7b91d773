// The work-group attendance dialog "LISTE ARBEITSGRUPPE" (report code 6): the work group, the Monday of
// week 1 with the six dates it gives, per date the classes that do not take part, the sort order and the
// texts before and after the table. OK saves the texts (by Typ "Arbeitsgruppe" and the group's name) and
// the dates, builds the list and shows it in the report viewer; the window stays behind it.
//
// Every control's value is mirrored into gDialogZustand.frmAG_Anzeigen, where the builder and the writer
// read it; the chosen group's GR3 row and the classes not taking part go there at OK. A work group is its row:
// two groups of one long name, weekday and time are two entries, and the list of one shows its own pupils and notes.
// "BEENDEN" hides the window and keeps what it shows; the close box unloads it (typed texts, Monday or dates not yet
// saved are asked about first). The group box offers one entry per GR3 row, its weekday and time beside its name in
// the drop-down list, its short name too where another group of its name shares them (Einheitenauswahl), so that
// groups of one name are told apart. The six class lists offer the school's classes as
// Einheitenauswahl::Klassen_Lesen reads them (each once, in capitals). Each activation reloads the window: the work
// group of the last OK or BEENDEN, found by its GR3 row (none where it is gone, so that OK asks for one; the first
// group before the first), the class marks (by class name) and the sort order of the last OK (the sort order of the
// last pick), that group's texts, and the dates computed from the stored Monday (box ticked) or the group's stored
// dates (box unticked). An activation that finds typing not yet saved in the texts, the Monday or the dates (a box
// holding something else than the window last put into it or last saved from it) reads the groups anew, finds the
// chosen group again by its GR3 row with its weekday, time, supervisor and place as they are now (the unit editor may
// have changed them; none where it is gone) and keeps everything typed, the class marks and the sort order as the user
// left them. Another group picked (or a group's name typed) while texts or dates are typed asks the shared question
// first ("Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?"); Nein keeps them and the group
// chosen before. A name typed into the group box is taken at Enter, when the focus moves on, at OK and at BEENDEN by
// the rule of the list windows (Einheitenauswahl::Getippt_Uebernehmen): the shown group's own name keeps it, the name
// of one other group chooses that one, and a name of no group, or of several of which none is shown, is refused at
// once with a message naming it. BEENDEN then hides the window, and the next activation comes back to the group it
// showed. A sort order typed is the entry it names (letter case and the blanks around it aside), taken as a pick at
// the end of the typing and at OK. The memory of the last OK and BEENDEN (Gedaechtnis) lives as long as the program.
//
// A Monday that is no date says what is wrong: "Datum falsch! „31.02.2026“ ist kein gültiges Datum!" for a day
// the calendar lacks, "Datum falsch! Format TT.MM.JJJJ!" for a text of another form; a database failure gives a German
// sentence (mdlFehler: the engine's text and the statement go to the error log, not on the screen) and
// the window keeps what was typed.
// OK first checks the group shown by what it is (mdlAG_Anzeigen::AG_Pruefen: its row with its long name, short
// name, weekday, time and slot text): one that another workstation deleted, renamed or moved since the window showed
// it is refused before anything is written or listed, and nothing goes to the error log: the message names it as the
// group box showed it ("Die Arbeitsgruppe „Fußball“ (MI 14:00 - 15:00) wurde inzwischen an einem anderen
// Arbeitsplatz geändert oder gelöscht. Die Arbeitsgruppen werden neu eingelesen. Es wurde keine Liste erstellt."),
// the groups are read again, a group that only moved is chosen again by its row at its new weekday and time (the
// next OK lists it there), else none is chosen, and the typed texts stay; until an activation reads the window again
// or a list is made, choosing a group keeps them, so that the next OK stores them there. OK saves the texts only when
// the office changed them (Listentexttabelle). Texts that another workstation saved for the group after the window read
// them are not written over, nor other texts that the group offers now than the window read: the message shows them, no
// list is made, and the next OK stores the office's texts.
#pragma once

#include "platform/forms.h"
#include "reports/ag/mdlAG_Anzeigen.h"
#include "shell/Listentexttabelle.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;
class QTimer;
class QToolButton;
namespace plat {
class DbError;
}

// What the work-group attendance dialog keeps from its last OK for as long as the program runs.
struct AG_Gedaechtnis {
    std::vector<mdlAG_Anzeigen::AG_Zeile> AG_Zeilen;    // one per entry of cmbAG
    std::int64_t AG_Auswahl_ID = 0;                     // GR3 row of the group of the last OK or BEENDEN
    std::array<QStringList, 6> NichtTeilnahme_Auswahl;  // per list the classes marked, by name
    std::array<QString, 2> Texte_AG;                    // the texts as the last OK prepared them
    std::optional<int> AG_Sortierung;                   // position of the last sort order picked
};

class frmAG_Anzeigen : public plat::Form {
    Q_OBJECT
public:
    frmAG_Anzeigen();

    void Form_Load() override;
    void Form_Activate() override;
    // Typed input not yet saved: asked about before the program ends and at the close box.
    bool Eingaben_Ungespeichert() const override { return eingabenUngespeichert(); }
    bool QueryUnload(int unloadMode) override;  // the close box asks about typed input; Nein keeps the window

    // ---- Controls ----
    QGroupBox* frmAuswahl = nullptr;
    QLabel* lblAG = nullptr;
    QComboBox* cmbAG = nullptr;
    QLabel* lblTag = nullptr;
    QLineEdit* txtTag = nullptr;
    QLabel* lblZeit = nullptr;
    QLineEdit* txtZeit = nullptr;
    QLabel* lblBetreuer = nullptr;
    QLineEdit* txtBetreuer = nullptr;
    QLabel* lblOrt = nullptr;
    QLineEdit* txtOrt = nullptr;
    QLineEdit* txtK_Name = nullptr;       // hidden
    QLineEdit* txtZeit_K_Name = nullptr;  // hidden
    QGroupBox* frmSortierung = nullptr;
    QLabel* lblSortierung = nullptr;
    QComboBox* cmbSortierung = nullptr;
    QGroupBox* frmAnmerkung = nullptr;
    QLabel* lblVorher = nullptr;
    QTextEdit* rtfVorher = nullptr;
    QLabel* lblNachher = nullptr;
    QTextEdit* rtfNachher = nullptr;
    QFrame* frmAnwesenheit = nullptr;
    QLabel* lblAnwesenheit = nullptr;
    QGroupBox* frmMO1WO = nullptr;
    QLineEdit* txtMO1WO = nullptr;
    QPushButton* cmdOK_MO1WO = nullptr;
    QCheckBox* chkMO1WO = nullptr;
    std::array<QLabel*, 6> lblDatum{};
    std::array<QLineEdit*, 6> txtDatum{};
    QGroupBox* frmNichtTeilnehmen = nullptr;
    std::array<QListWidget*, 6> lstNichtTeilnehmen{};
    std::array<QToolButton*, 6> imgAuswahlAlle{};
    std::array<QToolButton*, 6> imgAuswahlKeine{};
    std::array<QToolButton*, 5> imgAuswahlToRight{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdBeenden = nullptr;
    QTimer* Timer1 = nullptr;

    // What the window keeps from its last OK for as long as the program runs (also when it is unloaded).
    static inline AG_Gedaechtnis gedaechtnis;

    // ---- Event handlers ----
    void cmbAG_Click();
    void chkMO1WO_Click();
    void cmdOK_MO1WO_Click();
    void cmbSortierung_Click();
    void imgAuswahlAlle_Click(int index);
    void imgAuswahlKeine_Click(int index);
    void imgAuswahlToRight_Click(int index);
    void Timer1_Timer();
    void cmdOK_Click();
    void cmdBeenden_Click();

    // ---- Procedures ----
    void AGs_Auflisten();
    // The six dates from the Monday and the weekday of txtTag; false (with the message) when the Monday
    // is no date.
    bool Datum_MO1WO_anzeigen();
    void AG_Nicht_Teilnahme_ListBox_Fuellen();
    void ListBoxen_NichtTeilnahme_Enable();

private:
    void Eingabefelder_Loeschen_Load();
    void datenAnzeigen(const mdlAG_Anzeigen::Daten& d);
    mdlAG_Anzeigen::Daten daten() const;
    void AG_NichtTeilnahme_VariableFuellen();
    // After a refused save: the groups read again; the texts stay. A group that only moved (verlegt) is chosen
    // again by its row at its new weekday and time, with its dates unless typed; else none is chosen.
    void AGs_Neu_Einlesen(bool verlegt = false);
    bool mTexteBehalten = false;  // the typed texts of a refused save stay through the next choice
    // What the window last put into the boxes the user types into, or last saved from them: a box that
    // holds something else holds typing not yet saved.
    struct Eingaben {
        QString vorher, nachher;  // the texts as RTF
        QString montag;
        std::array<QString, 6> daten;
    };
    Eingaben mGesetzt;
    bool texteUngespeichert() const;
    // The stored row and texts the boxes were loaded from (or last saved, or last shown after a refused save).
    Listentexttabelle::Stand mGelesen;
    void texteLaden(const Listentexttabelle::Stand& stand);
    // The chosen group's weekday, time, short name, slot text, supervisor and place into their boxes, read by its
    // GR3 row; that row becomes the one the window shows (mZeile), as the window shows it (mGesehen).
    void AG_Anzeigen();
    // The chosen group shown with its texts (unless kept through a refused save) and dates.
    void AG_Laden();
    // None chosen: the box and the group's boxes empty.
    void keineAG();
    // The GR3 row of the entry chosen in the box (0 for none), and of the group the window shows.
    std::int64_t gewaehlteZeile() const;
    std::int64_t mZeile = 0;
    // The group the window shows: the name the box shows with the row's weekday, time, short name and slot text as
    // the boxes show them; O K checks the row against it (mdlAG_Anzeigen::AG_Pruefen).
    mdlAG_Anzeigen::AG_Zeile mGesehen;
    // A group picked, or typed: false when the office kept its typed input (the box is back at the group before).
    bool agWaehlen();
    // The text typed into the group box, taken as a choice (Einheitenauswahl::Getippt_Uebernehmen): false when it
    // names no group, or several of which none is shown (message), or the office kept its typed input.
    bool agGetippt();
    // The box back at the group the window shows (none when it shows none).
    void agZurueck();
    void texteGesetzt();
    void montagGesetzt();
    void datenGesetzt();
    bool eingabenUngespeichert() const;
    // A failed database action: the sentence in German, the detail in the error log.
    void fehler(const QString& satz, const plat::DbError& e);
    void layoutBauen();
};
