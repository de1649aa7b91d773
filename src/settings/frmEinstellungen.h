// The settings window: fonts of lists, reports and the day plan, the name formats, the fee labels, the
// optional pupil fields, the contact labels with their categories and the category editor, the school
// identity and the database folder.
//
// Every activation loads the controls from the store (when the database file of gDBPfad exists), unless
// the window holds input the user has not saved: coming back from another window keeps it. "O K" ends the typing
// in its lists first (a text that names an entry is that entry; any other text is taken as typed), checks the
// input (the folder must be given in full, exist and fit the settings file's code page), stores
// everything into the database of the folder in force (one transaction), rewrites the settings file
// with the folder of txtDatenbankpfad, sets gDBPfad and asks for a restart. "BEENDEN" hides the
// window, its close box unloads it; with input not saved both ask "Ihre Eingaben wurden noch nicht
// gespeichert. Wollen Sie sie verwerfen?" first, and Nein keeps the window open with the input; so does a
// category chosen in the category editor's list while a category name typed there is not saved. The category
// editor's list marks the category its box names (letter case aside, as the database compares names), or none,
// as its focus row too: after every filling, after its buttons' actions and after a refused choice. Other
// windows do not read these controls: they read the store (mdlEinstellungen).
#pragma once

#include "platform/forms.h"
#include "platform/listview.h"

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;

class frmEinstellungen : public plat::Form {
    Q_OBJECT
public:
    frmEinstellungen();

    // FORMAT LISTEN/BERICHTE (index 0..2) and FORMAT TAGESPLAN (index 3..4).
    std::array<QComboBox*, 5> cmbSchrift{};
    std::array<QCheckBox*, 5> chkFett{};
    std::array<QCheckBox*, 5> chkKursiv{};
    // FORMAT VORNAME/NACHNAME: canteen/study-time lists, work-group lists, day plan.
    std::array<QComboBox*, 3> cmbName{};
    std::array<QComboBox*, 3> cmbNameZuerst{};
    // DATENBANK: the folder of the database file and the folder picker.
    QLineEdit* txtDatenbankpfad = nullptr;
    QToolButton* Image1 = nullptr;
    // SCHÜLER ZUSATZ: optional pupil fields in use.
    QCheckBox* chkSchwimmer = nullptr;
    QCheckBox* chkBaustein = nullptr;
    QCheckBox* chkKennung = nullptr;
    // BEITRÄGE: label and active flag of the seven fee fields.
    std::array<QLineEdit*, 7> txtBeitrag{};
    std::array<QCheckBox*, 7> chkBeitrag{};
    // SCHULE: the school identity of the report heads.
    QLineEdit* txtSchuleName = nullptr;
    QLineEdit* txtSchuleStrasse = nullptr;
    QLineEdit* txtSchuleOrt = nullptr;
    // KONTAKT BEZEICHNUNG and KATEGORIE: label and category of the ten contact fields.
    std::array<QLineEdit*, 10> txtKontakt{};
    std::array<QComboBox*, 10> cmbKategorie{};
    // KATEGORIEN BEARBEITEN: the category editor.
    plat::ListBox* lstKategorienBearbeiten = nullptr;
    QLineEdit* txtKategorie = nullptr;
    QPushButton* cmdNeu = nullptr;
    QPushButton* cmdKorrektur = nullptr;
    QPushButton* cmdLoeschen = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAbbrechen = nullptr;

    void Form_Activate() override;
    bool QueryUnload(int unloadMode) override;
    bool Eingaben_Ungespeichert() const override;

    void cmdOK_Click();
    void cmdAbbrechen_Click();
    void Image1_Click();
    void lstKategorienBearbeiten_Click();
    void cmdNeu_Click();
    void cmdKorrektur_Click();
    void cmdLoeschen_Click();
    // Fills the ten category combos with the categories and selects each field's stored one (the
    // first category when the stored name is none of them). Needs gConn open.
    void KategorieKontakte_Einlesen();

    // The category name picked last in the list (the old name of a rename).
    QString alterName() const { return m_alterName; }

private:
    // What the user can enter, as text in a fixed order: every box but the category editor's, and the contact
    // categories apart.
    QStringList eingaben() const;
    QStringList kategorien() const;
    // Takes what the controls show as what the window loaded (or saved, or gave up).
    void merken();
    // True when there is no input to lose, or the user answered Ja to giving it up.
    bool Eingaben_Verwerfen();
    // After a change of the categories: the combos offer the new list and show what is stored, except a
    // category the user chose and did not save, which stays chosen while it exists.
    void kategorienNeuEinlesen();
    // Empties the category editor's box after its action was done.
    void kategorieTextLeeren();
    // The category editor's list marks the category the box names, or none.
    void kategorieMarkieren();
    QGroupBox* rahmen(const QString& name, const QString& caption, int left, int top, int width, int height);
    // Runs a database action of the category editor between opening and closing the connection; a
    // failure is shown as fehlersatz with why (mdlFehler). True when the action ran.
    bool mitDatenbank(const QString& fehlersatz, const std::function<void()>& aktion);

    QString m_alterName;
    bool m_gemerkt = false;  // the controls were loaded once
    QStringList m_eingaben, m_kategorien;
    QString m_kategorieText;  // what the window put into txtKategorie
};
