// The list-text editor "Listentexte": edits the texts before and after a canteen or study-time list (for a
// unit and one of the class letters "A" to "D") or a work-group list, without making the list. The opener
// writes the mode into Tag ("Mensa", "Lernzeit" or "Arbeitsgruppe") and shows the window modeless.
//
// Every activation clears the window and fills it for its mode: class "A" and the first unit by time, or the
// first work group by name, with the stored texts (mdlListentexte: a unit's texts belong to its kind and short
// name, whatever time the chosen entry has); what was typed and not saved is then replaced. The unit box's
// drop-down list shows each entry's time beside its long name; its text is the long name. OK saves the pair
// (mdlListentexte::Speichern) and hides the window; BEENDEN hides it without saving; the close box unloads it.
// A database failure is shown in German and loses nothing of what stands in the boxes.
// OK without a unit or work group of the list (none there, none chosen, a typed name) says so and saves
// nothing. A unit or work group that another workstation changed or deleted after the list was read is
// refused by the save (mdlListentexte): the message names it, the list is read again with none chosen, and
// the typed texts stay; until the window saves or is activated again, choosing a unit, class or group
// fills its fields but keeps the typed texts, so that the next OK stores them there.
#pragma once

#include "platform/forms.h"

#include <QString>
#include <array>
#include <exception>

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

    void cmbKlasse_Click();
    void cmbME_LZ_Click();
    void cmbText_Click();
    void cmdOK_Click();
    void cmdBeenden_Click();

private:
    void Felder_Loeschen();
    void Klassen_einlesen();
    void Zeiten_Einlesen();  // the canteen (GR1) or study-time (GR2) units by the mode
    void AGs_Einlesen();
    void Text_Einlesen();  // the pair of the chosen unit (short name and slot text) and class letter
    bool einheitenModus() const;
    // After a refused save: the unit or work-group list alone, none chosen; the texts stay.
    void Liste_Neu_Einlesen();
    // Says why OK cannot save without a unit or group of the list; false when there is one.
    bool keineAuswahl();
    bool mTexteBehalten = false;  // the typed texts of a refused save stay through the next choice
    // Closes the connection and reports the failure (German sentence on screen, detail in the error log).
    void datenbankFehler(const std::exception& e, const QString& satz = QStringLiteral(
                                                      "Die Daten konnten nicht aus der Datenbank gelesen werden."));
};
