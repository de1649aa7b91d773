// The canteen and study-time list dialog: asks what a canteen (gModusMensa) or study-time (gModusLernzeit)
// list shows and starts it, in the layout gME_LZ_Listenart that the opener sets (1 "Klassen gruppiert": one
// unit for a class letter; 2 per unit: several units for all classes; 3 "Klasse": one unit for one class).
//
// The window works in the mode and layout of its opening: each activation that finds gModusMensa or
// gModusLernzeit set takes both flags and gME_LZ_Listenart; while they are clear (another window opened from
// the main window meanwhile reset them) it keeps its own, and OK sets them again for the builders and the
// viewer.
//
// Each activation lays the window out for the layout, sets gListenNr (4 canteen, 5 study time), refills the
// unit combo and list (one entry per unit: the combo's drop-down list shows each entry's time beside its long
// name, the list its slot text, so units sharing a long name stay apart; the combo's text is the long name, and a
// choice resolves to its entry's slot text), chooses the unit chosen at the last OK or BEENDEN of the kind (found by
// what it is, Einheitenauswahl::Wiederfinden: none where it is gone, so that OK asks for one; the first unit where
// none was chosen yet), refills the class combo with the school's classes (layout 3) or class letters (layout 1) as
// table Klassen holds them now, in capitals, each once, and loads the stored texts of that unit and the first class
// (Listentexttabelle). An activation in the same mode and layout that finds typing not yet saved in the text boxes (a
// box holding something else than the window last loaded into it or last saved from it) reads the units and classes
// anew, finds the chosen unit again (also where a day of it got another time meanwhile; none where it is gone) and the
// chosen class by its name (none where it is gone) and keeps the texts as the user left them. An opening in another
// mode or layout is another list and loads its own texts. With no unit of the mode the time, slot and short-name boxes
// are empty, and OK in layouts 1 and 3 says that there is no unit and saves and builds nothing.
// Choosing: a unit or class picked, or typed (one rule however the typing ends: Enter, the focus moving on, O K,
// BEENDEN; blanks trimmed, letter case ignored, so "1b" and "1B " choose 1B and the box shows "1B"; a name of several
// entries keeps the chosen one among them, Einheitenauswahl::Getippt_Uebernehmen), loads the texts of the new list; the
// chosen entry's own name changes nothing and asks nothing. While the boxes hold typed texts, another entry asks the
// shared question first ("Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?"; Nein keeps the texts
// and the unit and class chosen before). A typed text that names no entry, or several of which none is chosen, is
// refused at once with a message naming it, and the box goes back to its choice: no texts are ever kept for a class or
// unit that no list offers.
// The texts belong to the unit (kind and short name) and the class, whatever time the chosen entry has
// (Listentexttabelle): every entry of one unit offers the same texts. Every layout's OK first checks its units as they
// stand, by what they are (long name, short name, slot text: Einheitenauswahl::Fehlende): a unit that another
// workstation changed or deleted meanwhile is named in a message ("… Es wurde keine Liste erstellt."), nothing is
// saved, no list is made, the units are read anew (layout 2 with the marks of those still there) and typed texts stay.
// Layouts 1 and 3 check the class too: one deleted meanwhile is named ("Die Klasse „1B“ gibt es nicht mehr …"), nothing
// is saved, no list is made, the classes are read anew with none chosen and typed texts stay. Then OK (layouts 1 and 3)
// saves the texts for type, class and unit when the office changed them (texts left as loaded write nothing), sets
// gAuswahlKlasse and builds the list of the chosen entry; OK in layout 2 builds one block per marked unit. Then the
// viewer shows the list. A failure shows its German message and no viewer. OK in layouts 1 and 3 with no unit or no
// class chosen asks for one.
// Refusals of the save make no list and keep the typed texts: a unit or class that another workstation changed or
// deleted after the window read it (the message names it, the list is read again with none chosen; while texts are
// typed, until an activation reads the window again or a list is made, choosing a unit or class keeps them and asks
// nothing, so that the next OK stores them there); other texts stored for the list than the window read (the message
// shows them: "… wurden inzwischen an einem anderen Arbeitsplatz geändert" where another workstation saved into the row
// read, "Für die Liste … sind bereits Texte gespeichert" where the list now offers another row; the next OK stores
// the office's texts over them). BEENDEN takes a name still being typed as OK does (a refusal, or Nein, keeps the
// window open), then hides the window (it keeps its week and texts); the close box unloads it,
// after asking about typed texts (Nein keeps the window); the main window's opening for another list (kind or
// layout, Modus) asks the same first; the unit chosen at OK or BEENDEN is remembered per kind until the program
// ends.
//
// The writer reads the dialog through ListeMensa::gDialogwerte, which this window keeps equal to its
// controls.
#pragma once

#include "platform/forms.h"
#include "reports/Einheitenauswahl.h"
#include "reports/listentexte/mdlListentexte.h"
#include "reports/mensa/mdlListeMensa.h"
#include "shell/Listentexttabelle.h"

#include <QString>
#include <array>
#include <exception>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;

class frmME_LZ_Anzeigen : public plat::Form {
    Q_OBJECT
public:
    frmME_LZ_Anzeigen();
    ~frmME_LZ_Anzeigen() override;

    void Form_Load() override;
    void Form_Activate() override;
    // Typed input not yet saved: asked about before the program ends, at the close box and before the main
    // window opens the dialog for another list (another kind or layout).
    bool Eingaben_Ungespeichert() const override { return texteUngespeichert(); }
    bool QueryUnload(int unloadMode) override;
    void Form_Unload() override;
    // The mode an opening gives the window, as its Tag holds it: kind and layout ("Mensa3", "Lernzeit1").
    static QString Modus(bool mensa, int listenart);
    // After the main window's opening was refused (the office keeps its typed texts): the shared flags of this
    // window's own list again, as the builders read them.
    void Modus_Behalten() const { modusSetzen(); }

    QGroupBox* frmAuswahl1 = nullptr;
    QLabel* lblKlasse = nullptr;
    QComboBox* cmbKlasse = nullptr;
    QLabel* lblME_LZ = nullptr;
    QComboBox* cmbME_LZ = nullptr;
    QLabel* lblZeit = nullptr;
    QLineEdit* txtZeit = nullptr;
    QLineEdit* txtZeit_K_Name = nullptr;  // hidden
    QLineEdit* txtK_Name = nullptr;       // hidden
    QGroupBox* frmAuswahl2 = nullptr;
    QListWidget* lstME_LZ = nullptr;
    QCheckBox* chkME_LZ_Y_N = nullptr;
    QGroupBox* frmAnmerkungen = nullptr;
    QLabel* lblVon = nullptr;
    QLineEdit* txtVon = nullptr;
    QLabel* lblBis = nullptr;
    QLineEdit* txtBis = nullptr;
    QLabel* lblAnmVorher = nullptr;
    QTextEdit* rtfVorher = nullptr;
    QLabel* lblAnmNachher = nullptr;
    QTextEdit* rtfNachher = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdBeenden = nullptr;

    // A unit or class picked from the list (the shared question first while texts are typed).
    void cmbME_LZ_Click();
    void cmbKlasse_Click();
    void chkME_LZ_Y_N_Click();
    void cmdOK_Click();
    void cmdBeenden_Click();
    // Reads the stored texts of the current unit (short name and slot text) and class into the two boxes (both
    // emptied first).
    void Text_Vorher_Nachher_einlesen();
    // Saves the two boxes for the current type, class and unit when they hold typing (Listentexttabelle::Speichern
    // with the texts read for the list; else Nichts_Zu_Speichern), and returns the outcome. Needs gConn open;
    // throws plat::DbError.
    Listentexttabelle::Speicherung Texte_Vorher_Nachher_Speichern();

    // The unit chosen at the last OK or BEENDEN, per kind (0 canteen, 1 study time); none before the first.
    static inline std::array<std::optional<Einheitenauswahl::Eintrag>, 2> gemerkteEinheit{};

private:
    void Layout_KlassenGruppiert();
    void Layout_Einheit();
    void Layout_Klasse();
    // Offers the classes (layout 3) or class letters (layout 1) as the school has them now, the first one chosen, and
    // reads its texts.
    void Klassen_Auswahl_Fuellen();
    // The classes or class letters as the school has them now, none chosen (layout 2: none).
    void klassenAnbieten();
    // After a class refused at O K: the classes alone, none chosen; typed texts stay through the next choice.
    void klassenNeuEinlesen();
    // Layouts 1 and 3 at O K: false (with the message naming it) when the chosen unit is no longer in the unit table as
    // it is (long name, short name, slot text), or the chosen class is no longer the school's; the units, or the
    // classes, are then read anew with none chosen.
    bool gewaehltVorhanden();
    // The message naming the chosen unit as gone, and the units read anew.
    void einheitFehlt();
    // Fills the unit combo and list of the mode (both empty without a mode or on a database failure).
    void Einheiten_Einlesen();
    QString tabelle() const;                                    // the unit table of the mode: GR1 or GR2
    std::optional<Einheitenauswahl::Eintrag>& gemerkt() const;  // the remembered unit of the window's kind
    // After a refused save: the units alone, none chosen; the texts stay.
    void Einheiten_Neu_Einlesen();
    bool mTexteBehalten = false;  // the typed texts of a refused save stay through the next choice
    // The texts (RTF) the window last loaded into its boxes or last saved from them; boxes that hold
    // something else hold typing not yet saved.
    QString mGesetztVorher, mGesetztNachher;
    // The stored row and texts the boxes were loaded from (or last saved, or last shown after a refused save).
    Listentexttabelle::Stand mGelesen;
    // The unit and class the window's time boxes and texts belong to: the box goes back to them on Nein.
    std::optional<Einheitenauswahl::Eintrag> mEinheit;
    QString mKlasse;
    // The entry now chosen in the unit box becomes the window's unit: its time, slot text and short name into their
    // boxes (empty without an entry).
    void Einheit_Anzeigen();
    // A choice of the unit or class box (picked, or typed and found): false when the office kept its typed texts
    // (the box is back at the former choice).
    bool einheitWaehlen();
    bool klasseWaehlen();
    void einheitZurueck();
    void klasseZurueck();
    // The text typed into the unit or class box, taken as a choice; false when it names no entry (message) or the
    // office kept its typed texts.
    bool einheitGetippt();
    bool klasseGetippt();
    // Layout 2: the marked entry i of the unit list.
    Einheitenauswahl::Eintrag markierteEinheit(int i) const;
    // Layout 2 at OK: false (with the message naming them) when marked units are no longer in the unit table; the
    // list is then read anew with the marks of those still there.
    bool markierteVorhanden();
    // The list of the current type, class and unit; as the messages name it (unit, slot text and class).
    Listentexttabelle::ME_LZ_Liste liste() const;
    QString listenname() const;
    void texteGesetzt();
    bool texteUngespeichert() const;
    // The mode and layout the unit list and texts were last read for.
    std::optional<mdlListentexte::Art> mGelesenArt;
    int mGelesenListenart = -1;
    // Mensa or Lernzeit of this window's opening; none when no opener set one.
    std::optional<mdlListentexte::Art> art() const { return mArt; }
    std::optional<mdlListentexte::Art> mArt;
    int mListenart = 0;  // the layout of this window's opening (gME_LZ_Listenart)
    // Takes the mode flags and the layout when an opener has just set them.
    void modusUebernehmen();
    // Puts this window's mode, layout and report code back into the shared flags the builders read.
    void modusSetzen() const;
    // Closes the connection and reports the failure (German sentence on screen, detail in the error log).
    void datenbankFehler(const std::exception& e, const QString& satz = QStringLiteral(
                                                      "Die Daten konnten nicht aus der Datenbank gelesen werden."));
    void werteUebernehmen();
};
