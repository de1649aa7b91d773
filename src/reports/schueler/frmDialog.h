// The pupil-list dialog: which extra columns a pupil list shows (six output boxes and up to three contact
// categories), its filter (class, school level or class letter), one or two sort keys, and the page
// orientation of every report ("HOCH" / "QUER").
//
// It serves the codes 115 (extended list), 111 (name list) and 101 (school beginners): the opener sets
// gListenNr and shows it. The dialog keeps the code of its opening: an activation takes gListenNr only while
// it holds a code of the lists the dialog builds, so that another window or report opened meanwhile (which
// sets its own code, or clears it) does not change what it builds, and OK sets gListenNr to it again. Each
// activation lays it out for the code and refills its lists (filters from the program's class lists, the
// classes as every class box offers them: Klassenregel::Bilden, each once, trimmed, in capitals; sort
// keys, contact categories from table KategorieKontakte, the optional fields' boxes from the settings
// store). "O K" (also Enter, once the typing in a list has ended) first takes a text still being typed into a list
// as the entry it names (letter case and the blanks around it aside; a text that names none stays as typed), then
// builds the list and shows the viewer; the dialog stays open behind it. "BEENDEN" hides it with every control
// kept; the close box unloads it.
//
// The builders and writers never read the window: every control writes its value into
// gDialogZustand.frmDialog whenever it changes, and loading or unloading the window puts that part back
// to the design state ("HOCH", nothing ticked), as a freshly loaded dialog shows it.
#pragma once

#include "platform/forms.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmDialog : public plat::Form {
    Q_OBJECT
public:
    frmDialog();

    QGroupBox* frmAusgabeMit = nullptr;
    QCheckBox* chkKontakteNeu = nullptr;
    std::array<QComboBox*, 3> cmbKontakte{};
    QCheckBox* chkGebDatum = nullptr;
    QCheckBox* chkKlasse = nullptr;
    QCheckBox* chkBeitraege = nullptr;
    QCheckBox* chkSchwimmer = nullptr;
    QCheckBox* chkBaustein = nullptr;
    QCheckBox* chkKennung = nullptr;

    QGroupBox* frmFiltern = nullptr;
    std::array<QRadioButton*, 3> optFiltern{};  // "Klasse:", "Schulstufe:", "Klassen-NR:"
    std::array<QComboBox*, 3> cmbFiltern{};

    QGroupBox* frmSortierung = nullptr;
    std::array<QRadioButton*, 2> optEbene{};  // "1 Ebene", "2 Ebenen"
    std::array<QLabel*, 2> lblSortierung{};
    std::array<QComboBox*, 2> cmbSortieren{};

    QGroupBox* frmDrucker = nullptr;
    std::array<QRadioButton*, 3> optFormat{};  // indexes 1 "HOCH" and 2 "QUER"; 0 is unused

    QPushButton* cmdBeenden = nullptr;
    QPushButton* cmdOK = nullptr;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

    void cmdOK_Click();
    void cmdBeenden_Click();
    void chkKontakteNeu_Click();
    void optEbene_Click(int index);
    void optFiltern_Click(int index);
    // Refills both sort boxes ("Nachname", "Vorname", then "Geburtsdatum" and "Klasse" while their output
    // boxes are ticked) and selects "Nachname" and "Vorname".
    void SortierKriterien();
    // The openers of the new-pupil and NichtOG lists: untick the six output boxes (birth date, class,
    // fees, swimmer, building block, mark), in this order.
    void Ausgaben_Abwaehlen();

    // The list code the dialog builds; 0 before an opener set one.
    int listenNr() const { return mListenNr; }

private:
    int mListenNr = 0;
    // Copies every control into gDialogZustand.frmDialog.
    void zustandSchreiben();
    void layoutFuerCode();
    // The contact categories and the optional pupil fields in use, from the settings store.
    void einstellungenLesen();
    // "O K" stays inside the window: beside "BEENDEN" in the narrow layout, at the right otherwise.
    void knoepfePlatzieren(int breiteTwips);
};
