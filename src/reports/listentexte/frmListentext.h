// The list-text editor "Listentexte": edits the texts before and after a canteen or study-time list (for a
// unit and one of the class letters "A" to "D") or a work-group list, without making the list. The opener
// writes the mode into Tag ("Mensa", "Lernzeit" or "Arbeitsgruppe") and shows the window modeless.
//
// Every activation clears the window and fills it for its mode: class "A" and the first unit by time, or the
// first work group by name, with the stored texts (Listentexttabelle: a unit's texts belong to its kind and short
// name, whatever time the chosen entry has). An activation in the same mode that finds typing not yet saved in the
// text boxes (a box holding something else than the window last loaded into it or saved from it) clears nothing:
// it reads the units or work groups anew, finds the chosen one again by what it is (a work group by its GR3 row)
// with its details as they are now, none where it is gone, and keeps the class and the texts. The unit box's
// drop-down list shows each entry's time beside its name; its text is the name. A work group is listed once per GR3
// row and shows the details of its name's first row. A class, unit or group picked, or typed (taken at Enter, when the
// focus moves on, and at OK; blanks trimmed, letter case ignored), loads the new list's texts; while texts are typed,
// the shared question comes first (Nein keeps the texts and the choice before); a typed text that names no entry is
// refused with a message naming it. OK saves the pair when the office changed it (Listentexttabelle::Speichern; texts
// left as loaded write nothing) and hides the window; BEENDEN hides it without saving; the close box unloads it. A
// database failure is shown in German and loses nothing of what stands in the boxes. OK without a unit or work group of
// the list (none there, none chosen) says so and saves nothing. A unit or work group that another workstation changed
// or deleted after the list was read is refused by the save: the message names it, the list is read again with none
// chosen, and the typed texts stay; until the window saves or is activated again, choosing a unit, class or group fills
// its fields but keeps the typed texts, so that the next OK stores them there. Other texts stored for the list than the
// window read (saved into the row read by another workstation, or in another row the list now offers) are not written
// over: the message shows them, the window stays open with the office's texts, and the next OK stores those.
#pragma once

#include "platform/forms.h"
#include "reports/Einheitenauswahl.h"
#include "reports/listentexte/mdlListentexte.h"
#include "shell/Listentexttabelle.h"

#include <QString>
#include <array>
#include <cstdint>
#include <exception>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

class frmListentext : public plat::Form {
    Q_OBJECT
public:
    frmListentext();
    ~frmListentext() override;

    void Form_Activate() override;
    // Typed input not yet saved: asked about before the program ends and at the close box.
    bool Eingaben_Ungespeichert() const override { return texteUngespeichert(); }
    bool QueryUnload(int unloadMode) override;

    std::array<QGroupBox*, 2> frmAuswahl{};  // (0) unit and class, (1) work group
    QLabel* lblKlasse = nullptr;
    QComboBox* cmbKlasse = nullptr;
    QLabel* lblME_LZ = nullptr;
    QComboBox* cmbME_LZ = nullptr;
    QLabel* lblZeit = nullptr;
    QLineEdit* txtZeit = nullptr;
    QLineEdit* txtZeit_K_Name = nullptr;  // hidden
    QLineEdit* txtK_Name = nullptr;       // hidden
    QLabel* lblLangname = nullptr;
    QComboBox* cmbText = nullptr;
    std::array<QLabel*, 5> lblText{};
    std::array<QLineEdit*, 5> txtText{};  // short name, weekday, time, supervisor, place of the group
    QGroupBox* frmListentexte = nullptr;
    std::array<QLabel*, 2> lblListentext{};
    std::array<QTextEdit*, 2> rtfListentext{};  // (0) text before, (1) text after
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdBeenden = nullptr;

    // A class, unit or work group picked from the list (the shared question first while texts are typed).
    void cmbKlasse_Click();
    void cmbME_LZ_Click();
    void cmbText_Click();
    void cmdOK_Click();
    void cmdBeenden_Click();

private:
    void Felder_Loeschen();
    void Klassen_einlesen();
    // The canteen (GR1) or study-time (GR2) units by the mode; waehlen: the first one chosen.
    void Zeiten_Einlesen(bool waehlen = true);
    // The work groups; waehlen: the first one chosen.
    void AGs_Einlesen(bool waehlen = true);
    void Text_Einlesen();  // the pair of the chosen unit (short name and slot text) and class letter
    bool einheitenModus() const;
    // After a refused save: the unit or work-group list alone, none chosen; the texts stay.
    void Liste_Neu_Einlesen();
    // Says why OK cannot save without a unit or group of the list; false when there is one.
    bool keineAuswahl();
    bool mTexteBehalten = false;  // the typed texts of a refused save stay through the next choice
    // The texts (RTF) the window last loaded into its boxes or saved from them, and the mode it read them for;
    // boxes that hold something else hold typing not yet saved.
    std::array<QString, 2> mGesetzt;
    QString mGelesenTag;
    void texteGesetzt();
    bool texteUngespeichert() const;
    // The stored row and texts the boxes were loaded from (or last saved, or last shown after a refused save).
    Listentexttabelle::Stand mGelesen;
    // Loads what a list stores into the boxes; while texts are kept through a refused save (mTexteBehalten), the
    // boxes keep them.
    void texteLaden(const Listentexttabelle::Stand& stand);
    mdlListentexte::Art art() const;  // by the Tag
    // The class letter, unit and work group (GR3 row, 0 for none) the window's boxes and texts belong to: a box
    // goes back to them on Nein.
    QString mKlasse;
    std::optional<Einheitenauswahl::Eintrag> mEinheit;
    std::int64_t mAG = 0;
    // The entry now chosen in the unit box becomes the window's unit: its time, slot text and short name into their
    // boxes (empty without one). The chosen work group's details (its name's first row).
    void Einheit_Anzeigen();
    void AG_Anzeigen();
    void AG_Laden();  // the chosen group's details and texts
    // A choice of a box (picked, or typed and found): false when the office kept its typed texts (the box is back
    // at the former choice).
    bool klasseWaehlen();
    bool einheitWaehlen();
    bool agWaehlen();
    void einheitZurueck();
    void agZurueck();
    // The text typed into a box, taken as a choice; false when it names no entry (message) or the office kept its
    // typed texts.
    bool klasseGetippt();
    bool einheitGetippt();
    bool agGetippt();
    // The list of the window's choice.
    Listentexttabelle::ME_LZ_Liste meLzListe() const;
    Listentexttabelle::AG_Liste agListe() const;
    // Closes the connection and reports the failure (German sentence on screen, detail in the error log).
    void datenbankFehler(const std::exception& e, const QString& satz = QStringLiteral(
                                                      "Die Daten konnten nicht aus der Datenbank gelesen werden."));
};
