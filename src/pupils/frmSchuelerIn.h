// The pupil window "Bearbeiten Stammdaten": list, personal data, marks, the weekday slots with their
// note marks, lesson times and overlap lights, contacts, remark and fees, in the seven modes that the
// main window's openers set (gModusNeu, gModusKorrektur, gModusLoeschen, gModusAktivieren, and
// gModusSchulanfaenger with gModusSA_Neu / gModusSA_Korrektur / gModusSA_Loeschen). The window takes
// a copy of these flags at the first activation of each opening and works in that mode until it is
// opened anew: another window opened from the main window meanwhile clears the flags, not its mode.
//
// After NEU has stored a new pupil or school beginner, the window reads its list again and marks the pupil
// it stored (selected and in view) without loading it: the fields hold the defaults of the mode for the next
// one (chkNeu ticked, the cursor in the surname box), and the window holds no pupil and no lock (a pupil
// loaded to enter a brother or sister from is given back). Nothing of one pupil goes into the next unless the
// user loads it from the list. After a correction the window loads the pupil it saved again.
//
// Input typed and not saved (the fields differ from what the window itself last put in them; the sum
// box and a fee amount the window formatted anew do not count) is not
// given up without asking "Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?"
// (Ja/Nein): before a click on the list loads a pupil, before BEENDEN or the close box, before the
// main window opens the window anew, and before the search loads the pupil found (the surname it
// searches for does not count). Nein leaves the input, the pupil held and its lock as they are.
//
// Record lock: the window holds the pupil it loaded under the lock (gehaltenerSchueler()) through the
// program's holder (shell/Datensatzsperre.h), which it shares with the other windows of the program: a
// pupil the day-plan notes window holds is loaded here as well, and the stamp stays while either window
// holds the pupil. After a refused load, after every clearing of the fields (the activation
// included) and after a deletion it holds none, and then no correction, deletion or re-activation is
// written. A refused load leaves the fields empty with the defaults the mode opens with (Neu ticked in
// the two modes for a new pupil or school beginner). A save first takes the lock back where it ran out and
// nobody holds the pupil now (mdlSchuelerDaten::Sperre_Sichern with the program's stamp; the message names
// the workstation that holds it, and the input stays), then writes only while the row carries that stamp; a
// correction writes only the fields the user changed since the load
// (mdlSchuelerDaten::SchuelerIn_Daten_KORREKTUR). AKTIVIEREN with input typed since the load stores it as a
// correction does, with the same checks, and makes the pupil active in the same step
// (mdlSchuelerDaten::SchuelerIn_Daten_AKTIVIEREN); with none it writes, as a correction does, only the level and
// letter of the class where the row holds others or none, and aktiv. Either way the pupil then leaves the list of
// deactivated pupils, and the window holds none; a refusal says that the pupil was not activated.
// A field another workstation changed too is refused by name with both values; the user's input stays in
// it, and the frame frmKonflikt shows the stored value beside it until the fields are cleared, so that
// saving again writes the input only over a value the user has seen (changed once more, it is refused
// again).
// The window gives its pupil back at once whenever its fields are cleared (the next load, a new
// opening from the main window, the activation) and whenever it is hidden or unloaded (BEENDEN, the
// close box, the program's end).
// A pupil chosen in the list that no longer stands in it (deleted, re-activated or moved to another
// level at another workstation since the list was read, or its row gone) is refused when it is loaded:
// in the transaction that takes the lock, the row is tested against the list of the mode
// (mdlSchuelerDaten::Listenstand_Pruefen) before the lock is taken, so that nothing changes between the
// two; a refused pupil gets no lock, nothing is written, the window holds none and reads its list anew,
// and the message names what happened. Input typed before is asked about first, as for any other pupil
// chosen. The writers test the same inside their transactions: a save, deletion or re-activation of a
// pupil no longer in the list is refused the same way (the lock is not taken back; the window gives its
// pupil back and reads its list anew; input typed stays in the fields, else they are emptied).
// A text typed into the block box or a slot box is the entry it names, letter case and the blanks around it
// aside, whatever longer entries begin with it (the program's lists take typing alike: platform/typedlist.h). The
// save button, the print icon and the note marks end the typing first: a slot whose note mark shows refuses another
// entry named so as it refuses one picked (the box goes back, its message shows), and then nothing is saved, printed
// or opened. A slot or block text typed that names no entry of its box's list, was not the stored value and names
// no unit or block is refused before anything is written ("… gibt es nicht …").
// A name is what it shows: the writers store the surname and the first name without the characters around them that
// show nothing (blanks, a zero-width space, a soft hyphen), and a name box that shows nothing (plat::showsSomething)
// is as empty as an empty one ("Eingabe unvollständig!").
// A new pupil or school beginner whose name the register holds (the name's Namensform) is refused where a pupil of
// the name may be the same child (the same date of birth, or either date missing): "Schüler/Schülerin ist bereits
// vorhanden!", or "… wurde aber deaktiviert/gelöscht!" where each such one is deactivated. Where every pupil of the
// name has another date, the window asks (Ja/Nein, mdlSchuelerDaten::Anderes_Kind_Frage) whether it is another
// child: Ja stores it, Nein leaves every field as typed. The insert stores it only while the register's pupils of the
// name are still those judged (tested inside its transaction); where another workstation stored or changed one
// meanwhile, the window judges the name again: it refuses, or asks again saying so.
// A click on a list row loads that row also when the window scrolls between press and release.
// gDatensatzID names the pupil it holds: set when the lock is taken, back to 0 when no window of the
// program holds that pupil any more; a refused load leaves it alone.
#pragma once

#include "platform/forms.h"
#include "pupils/mdlSchuelerDaten.h"

#include <QColor>
#include <QString>
#include <array>
#include <exception>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QTimer;

namespace plat {
class ListView;
class Recordset;
}  // namespace plat
namespace pupils {
class Bildknopf;
}

class frmSchuelerIn : public plat::Form {
    Q_OBJECT
public:
    frmSchuelerIn();
    ~frmSchuelerIn() override;

    // ---- Lifecycle ----
    void Form_Load() override;
    void Form_Activate() override;
    // Typed input not yet saved: asked about before the program ends.
    bool Eingaben_Ungespeichert() const override { return eingabeUngespeichert(); }
    // The close box asks before input not saved is given up (Nein refuses); then the lock is released.
    bool QueryUnload(int unloadMode) override;
    void Form_Unload() override;  // releases the lock (again)

    // ---- Controls (public under their names; arrays indexed as in the design) ----
    plat::ListView* lvwStammdaten = nullptr;

    // Frame "SCHÜLER/IN" (it bears the window's own name in the design).
    QGroupBox* fraSchuelerIn = nullptr;
    QLineEdit* txtSCH[4] = {};  // 0 surname, 1 first name, 2 birth date, 3 class
    QLabel* lblSCH_NN = nullptr;
    QLabel* lblSCH_VN = nullptr;
    QLabel* lblSCH_Geb = nullptr;
    QLabel* lblKlasse = nullptr;
    QCheckBox* chkNeu = nullptr;
    QLabel* lblNeu = nullptr;
    QLabel* lblKZ = nullptr;
    pupils::Bildknopf* Image1 = nullptr;  // search by surname

    // Frame "KENNZEICHEN".
    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtKennung = nullptr;
    QLabel* lblKennung = nullptr;
    QComboBox* cmbBaustein = nullptr;  // editable
    QLabel* lblBaustein = nullptr;
    QCheckBox* chkSchwimmer = nullptr;
    QLabel* lblSchwimmer = nullptr;
    QCheckBox* chkNichtOG = nullptr;
    QLabel* lblNichtOG = nullptr;

    // Tabs: 0 "BETREUUNGSEINHEITEN", 1 "KONTAKT", 2 "BEITRÄGE".
    QTabWidget* SSTab1 = nullptr;

    // The seven group frames with their weekday boxes (index 0..4 = MO..FR), labels and note marks.
    QGroupBox* frmGR1 = nullptr;
    QGroupBox* frmGR2 = nullptr;
    QGroupBox* frmGR3 = nullptr;
    QGroupBox* frmGR4 = nullptr;
    QGroupBox* frmGR5 = nullptr;
    QGroupBox* frmGR6 = nullptr;
    QGroupBox* frmGR7 = nullptr;
    QComboBox* cmbGR1[5] = {};
    QComboBox* cmbGR2[5] = {};
    QComboBox* cmbGR3[5] = {};
    QComboBox* cmbGR4[5] = {};
    QComboBox* cmbGR5[5] = {};
    QComboBox* cmbGR6[5] = {};
    QComboBox* cmbGR7[5] = {};
    QLabel* lblGR1[5] = {};
    QLabel* lblGR2[5] = {};
    QLabel* lblGR3[5] = {};
    QLabel* lblGR4[5] = {};
    QLabel* lblGR5[5] = {};
    QLabel* lblGR6[5] = {};
    QLabel* lblGR7[5] = {};
    pupils::Bildknopf* N_GR1[5] = {};  // new-note marks
    pupils::Bildknopf* N_GR2[5] = {};
    pupils::Bildknopf* N_GR3[5] = {};
    pupils::Bildknopf* N_GR4[5] = {};
    pupils::Bildknopf* N_GR5[5] = {};
    pupils::Bildknopf* N_GR6[5] = {};
    pupils::Bildknopf* N_GR7[5] = {};
    pupils::Bildknopf* Y_GR1[5] = {};  // note marks
    pupils::Bildknopf* Y_GR2[5] = {};
    pupils::Bildknopf* Y_GR3[5] = {};
    pupils::Bildknopf* Y_GR4[5] = {};
    pupils::Bildknopf* Y_GR5[5] = {};
    pupils::Bildknopf* Y_GR6[5] = {};
    pupils::Bildknopf* Y_GR7[5] = {};

    // Lesson times of the pupil's class (display only).
    QGroupBox* frmUnterrichtsende = nullptr;  // "UNTERRICHT VORMITTAG"
    QLineEdit* txtU_Beginn[5] = {};
    QLineEdit* txtU_Ende[5] = {};
    QGroupBox* frmUnterricht_NM = nullptr;  // "UNTERRICHT NACHMITTAG"
    QLineEdit* txtU_BeginnNM[5] = {};
    QLineEdit* txtU_EndeNM[5] = {};

    // Overlap check "ZEITÜBERSCHNEIDUNGEN".
    QGroupBox* frmAmpel = nullptr;
    QLabel* lblAmpel[5] = {};       // the lights
    QCheckBox* chkUe_Nein[5] = {};  // weekday taken out of the check
    QCheckBox* chkZUe = nullptr;    // "PRÜFEN": the switch (start-up sets it)

    // Contacts, emergency number and remark.
    QGroupBox* frmGV1 = nullptr;
    QGroupBox* frmGV2 = nullptr;
    QGroupBox* frmGV3 = nullptr;
    QLineEdit* txtGV1[10] = {};
    QLineEdit* txtGV2[10] = {};
    QLineEdit* txtGV3[10] = {};
    QLabel* lblGV1[10] = {};
    QGroupBox* frmDiverses = nullptr;
    QLineEdit* txtNotfallRN = nullptr;
    QLabel* lblNotfallRN = nullptr;
    QTextEdit* rtfAnmerkung = nullptr;  // stored as RTF (plat::documentToRtf / rtfToDocument)
    QLabel* lblAnmerkung = nullptr;

    // Fees "BEITRÄGE IN EUR": 0..6 fees, 7 the sum.
    QGroupBox* frmFinanz = nullptr;
    QLineEdit* txtBeitrag[8] = {};
    QLabel* lblBeitrag[8] = {};
    QFrame* Line1 = nullptr;

    // Fields a correction found changed at another workstation too: the frame beside the buttons shows
    // the values stored there with the user's input (hidden while there is none).
    QGroupBox* frmKonflikt = nullptr;  // "AN ANDEREM ARBEITSPLATZ GEÄNDERT"
    QLabel* lblKonflikt = nullptr;

    QPushButton* cmdOK = nullptr;
    QPushButton* cmdBeenden = nullptr;
    pupils::Bildknopf* imgPrinter = nullptr;
    QTimer* Timer1 = nullptr;  // live overlap check, 500 ms while on

    // Group n (1..7), weekday d (0..4).
    QComboBox* cmbGR(int n, int d) const;
    pupils::Bildknopf* N_GR(int n, int d) const;
    pupils::Bildknopf* Y_GR(int n, int d) const;
    QGroupBox* frmGR(int n) const;

    // Colours of the input marks and the lights.
    static constexpr QRgb FarbeFehler = 0xFFFFE0C0;  // &HC0E0FF
    static constexpr QRgb FarbeWeiss = 0xFFFFFFFF;
    static constexpr QRgb FarbeRot = 0xFFFF0000;    // &H000000FF
    static constexpr QRgb FarbeGruen = 0xFF00C000;  // &H0000C000
    static QColor Hintergrund(const QWidget* w);    // background of a text box or light
    static QColor FarbeKnopfflaeche();              // the system colour button face

    // ---- Window state ----
    bool AktivierungAktiv = false;  // the activation rebuilds the window
    bool LadenAktiv = false;        // a pupil is being loaded
    bool SpeichernAktiv = false;    // a save runs
    bool EingabeUnvollstaendig = false;
    bool GeburtsdatumOK = false;
    bool KlasseOK = false;
    bool SchuelerVorhanden = false;
    bool SchuelerAktiv = false;
    bool UeberschneidungGefunden = false;
    int ListenIndex = 0;                              // list position of the pupil loaded last (1-based)
    int PruefTag = 0;                                 // weekday the overlap test works on
    std::array<std::array<int, 5>, 8> GR_IndexAlt{};  // [1..7][day] entry last accepted

    // The ID of the pupil loaded under this window's lock; 0 = none.
    int gehaltenerSchueler() const;

    // The mode of the window, copied from the main window's flags at the opening.
    struct Modus {
        bool Neu = false;
        bool Korrektur = false;
        bool Loeschen = false;
        bool Aktivieren = false;
        bool Schulanfaenger = false;
        bool SA_Neu = false;
        bool SA_Korrektur = false;
        bool SA_Loeschen = false;
        static Modus ausGlobalen();  // the flags as they stand now
    };
    const Modus& modus() const { return mModus; }

    // ---- Input typed and not saved ----
    // With input not saved, asks whether to give it up; true when there is none or the user answers Ja
    // (the input then counts as given up). Asks nothing during the window's own activation, load or save.
    bool Eingaben_Verwerfen();
    // Before the main window opens the window anew: asks as Eingaben_Verwerfen while the window is
    // shown; true when the opening may go on.
    bool Neue_Oeffnung_Erlaubt();

    // ---- Layout of the slot fields ----
    void SchuelerIn_GR_Combos_Breite();     // once at start-up
    void SchuelerIn_N_Y_Felder_Position();  // at each activation
    void SchuelerIn_GR_Combos_Position();   // at each activation

    // ---- Fillers of the weekday boxes (need gConn open) ----
    void SchuelerIn_cmbGR_Fuellen(int n);
    void SchuelerIn_cmbGR1_Fuellen() { SchuelerIn_cmbGR_Fuellen(1); }
    void SchuelerIn_cmbGR2_Fuellen() { SchuelerIn_cmbGR_Fuellen(2); }
    void SchuelerIn_cmbGR3_Fuellen() { SchuelerIn_cmbGR_Fuellen(3); }
    void SchuelerIn_cmbGR4_Fuellen() { SchuelerIn_cmbGR_Fuellen(4); }
    void SchuelerIn_cmbGR5_Fuellen() { SchuelerIn_cmbGR_Fuellen(5); }
    void SchuelerIn_cmbGR6_Fuellen() { SchuelerIn_cmbGR_Fuellen(6); }
    void SchuelerIn_cmbGR7_Fuellen() { SchuelerIn_cmbGR_Fuellen(7); }

    // ---- Fields, loading, list ----
    void Eingabefelder_Loeschen();
    void ListViewStammdaten_Click();  // loads the list's selected pupil under the lock
    void Eintrag_MARKIEREN();         // marks item gLvwIndex and loads it (outside the activation)
    // The activation after an opening marks and loads the pupil of gLvwIndex (the openers clear it):
    // by its ID where gLvwIndex holds one, else at its position. Activated again within the same
    // opening, the window keeps input typed and not saved as it stands (only the note marks are read
    // again); with nothing typed it rebuilds itself and loads the pupil it held again. A pupil no
    // longer listed is not replaced by another.
    void Search_Nachname_Schueler();
    // First item from start (1-based) whose text or a sub-item contains nn, each by what it shows
    // (mdlSchuelerDaten::Namensform: case-blind, characters that show nothing dropped, white space as one blank, the
    // blanks around nn trimmed); 0 = none. A search text that shows nothing finds the first item.
    static int lvw_Search_NN(const plat::ListView& lvw, const QString& nn, int start);
    // First item with nn in one column and vn in the same or a later sub-item, compared as above; 0 = none.
    static int lvw_Search_NN_VN(const plat::ListView& lvw, const QString& nn, const QString& vn, int start);

    // ---- Save ----
    void Eingaben_Ueberpruefen();
    // The one message for a birth date that failed the check: a text in the form TT.MM.JJJJ that is no
    // date ("Feld Geburtsdatum: „31.02.2015“ ist kein gültiges Datum!"), else the form's message.
    static QString Geburtsdatum_Meldung(const QString& geb);
    // The register's pupils of the typed name, judged by the typed date of birth
    // (mdlSchuelerDaten::Namensgleiche_Beurteilen): SchuelerVorhanden where one may be the same child,
    // SchuelerAktiv where such a one is active. Needs gConn open.
    void Namensgleichheit_Ueberpruefen();
    // Every fee box empty or an amount; else the first bad box is marked, gets the focus and one
    // message "Ungültiger Eintrag!" is shown.
    bool Beitraege_Pruefen();

    // ---- Fees and contact labels ----
    void Kontaktbezeichnungen_Laden();  // needs gConn open
    void Beitragsfelder_Einrichten();   // needs gConn open
    // The fee boxes of a loaded pupil (the first row of rs) and the sum box with their sum.
    void beitraegeAnzeigen(const plat::Recordset& rs);
    // Formats the fee boxes and sums them; a box that holds no amount is marked and, when melden,
    // reported with "Ungültiger Eintrag!".
    void Beitraege_Pruefen_Summieren(bool melden = true);

    // ---- Note marks ----
    void ImgAlleNotizenAusblenden();
    void ImgKeineNotizenAnzeigen();
    void NotizVorhanden_JaNein();  // needs gConn open

    // ---- Overlap check and lesson times ----
    // Sets UeberschneidungGefunden when the bookings of weekday PruefTag clash with each other or with the
    // lesson times in its boxes, by the rule of the time-overlap report (ueberschneidung::Konflikt).
    void Zeitueberschneidungen_Ueberpruefen();
    void Check_ZeitUeberschneidungen_Vor_Datenuebernahme();
    // The four rows of lesson times (morning begin and end, afternoon begin and end) of class klasse in
    // either letter case, placed by Tag_Zahl; a weekday the class has no row for stays empty. Loading a pupil reads
    // them for its class, leaving the class box for the class typed (txtSCH_LostFocus), so that the lights, the message
    // at saving and the overlap report agree in every mode. Needs gConn open.
    void Unterrichtszeiten_Einlesen(const QString& klasse);

    // ---- Event handlers ----
    void cmdOK_Click();
    void cmdBeenden_Click();
    void chkNeu_Click();
    void chkNichtOG_Click();
    void chkZUe_Click();
    void imgPrinter_Click();
    void Image1_Click();
    void Timer1_Timer();
    void cmbGR_Click(int n, int d);
    void N_GR_Click(int n, int d);
    void Y_GR_Click(int n, int d);
    void lvwStammdaten_ColumnClick(int column);  // 0-based column
    void lvwStammdaten_ItemClick();
    void lvwStammdaten_Event0();  // the list got the input focus
    // Leaving the class box (index 3) with a class of the mode's form sets KlasseOK and reads the four rows
    // of lesson times of the class the pupil is stored with (a school beginner's "a" as "0a"; a school
    // beginner without class has none; "1A" those of 1a); an ordinary pupil's empty box changes nothing.
    void txtSCH_LostFocus(int index);
    void txtSCH_KeyPress(int index);
    void txtBeitrag_LostFocus(int index);
    void txtBeitrag_KeyPress(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Hidden by the program (BEENDEN, the close box, the program's end): the lock is given back.
    void hideEvent(QHideEvent* event) override;
    // An activation that reaches the window once it is hidden is none (see the .cpp).
    bool event(QEvent* e) override;

private:
    void aufbauen();
    void aufbauenEinheiten(QWidget* tab0);             // the slot grid, lesson times and lights
    void aufbauenKontakte(QWidget* tab1);              // contacts, emergency number, remark
    void aufbauenBeitraege(QWidget* tab2);             // fees
    void kontakteAnzeigen(const plat::Recordset& rs);  // contacts, emergency number, remark of row 0
    void namenVergeben();                              // every control's name as its objectName
    void setzeHintergrund(QWidget* w, QRgb farbe);
    void setzeAmpel(int d, const QColor& farbe);
    void timerIntervall(int ms);
    // The window holds no pupil any more: it gives its pupil back to the program's holder (the stamp goes
    // when no other window holds the pupil) and forgets the row it loaded. Runs on gConn when it is open,
    // else opens and closes it; a failure is reported.
    void sperreFreigeben();
    // As sperreFreigeben without a statement: the stamp goes with the next connection the window opens.
    void schuelerLoslassen();
    // A writer gave the lock back with its save: the window holds none (the holder takes the lock again
    // for another window that still holds the pupil). Needs gConn open.
    void sperreAbgegeben();
    void geladenVergessen();  // the row of the pupil loaded and the fields as they showed it
    // The list the mode shows (none when the opener set no mode).
    std::optional<mdlSchuelerDaten::Liste> liste() const;
    // Takes the lock of pupil id, chosen in the list, for this window: in one transaction, tested first
    // against the list of the mode. False when refused: veraltet gets the message of a pupil no longer
    // in the list, else halter the workstation that holds it (empty: the row is gone). Needs gConn open.
    bool schuelerNehmen(int id, QString& halter, QString& veraltet);
    // Reads the list of the mode anew and shows it (gConn open).
    void listeNeuEinlesen();
    void datenbankFehler(const QString& satz, const std::exception& e);
    bool speichernAusfuehren(const QString& nachname, const QString& vorname, int& wiederLaden);
    // Before a new pupil or school beginner is stored: refuses it where a pupil of its name may be the same child
    // (the refusal shown, false); where the name's pupils all have other dates of birth, asks whether it is another
    // child (Nein: false). True to store it; angenommen gets the IDs of the pupils the question named. erneut: the
    // name is judged again because another workstation changed its pupils meanwhile, and the question says so.
    bool namensgleicheAngenommen(bool erneut, std::vector<int>& angenommen);
    // After a refused save: a stale slot or block choice has its lists read again (the boxes keep their
    // texts); fields changed on both sides take the stored values as the new base of the correction,
    // and the window shows those values (konflikteZeigen).
    void nachAblehnung(const mdlSchuelerDaten::Ablehnung& a);
    // After a save that stored nothing (refused, or answered No): the list shows the rows as the database holds
    // them now, what another workstation stored meanwhile included, and marks again the row it marked, raising
    // nothing; the fields keep the input. Needs gConn open; a list that cannot be read is reported.
    void listeNachAblehnung();
    // Fields changed on both sides: keep the user's input, are marked (background, tooltip with the
    // stored value), and frmKonflikt lists them with the values stored at the other workstation; the
    // tab of the first of them comes to the front. Fields an earlier refusal showed stay listed (a field
    // named again shows its newer value) until the fields are cleared.
    void konflikteZeigen(const std::vector<mdlSchuelerDaten::Ablehnung::Konflikt>& k);
    // Takes back what konflikteZeigen showed (the fields are cleared, or the pupil was saved).
    void konflikteVergessen();
    // The control that shows column spalte of Stammdaten (nullptr for none).
    QWidget* spaltenFeld(const QString& spalte) const;
    // The labels the window shows its fees and contact rows under.
    mdlSchuelerDaten::Bezeichnungen bezeichnungen() const;
    // Refills the boxes of group n (1..7), or the block box for n = 0, keeping what they show.
    void auswahlNeuEinlesen(int n);
    // Values typed into slot or block boxes that name no entry of their lists (the typing has ended: a text that
    // names one shows it), were not the stored value and name no unit or block: refused with one message (false).
    // Needs gConn open.
    bool getippteAuswahlPruefen(const mdlSchuelerDaten::SchuelerEingabe& e);
    // The fields differ from what the window itself last put in them (input typed and not saved); the
    // sum box and the formatting of a fee's amount do not count.
    bool eingabeUngespeichert() const;
    // The fields e hold input the user typed since the window last filled them: what the window computes
    // or formats itself (the sum, a fee's amount written anew) is none, nor a list's text that names the entry
    // the window put in (letter case and the blanks around it aside), nor a class that the one class rule reads
    // as the class put in (Klassenregel::Schluessel).
    bool getippt(const mdlSchuelerDaten::SchuelerEingabe& e) const;
    // The question of Eingaben_Verwerfen, asked when ungespeichert.
    bool verwerfenFragen(bool ungespeichert);
    // The list marks the pupil the window holds again (none when it holds none), raising nothing.
    void gehaltenenMarkieren();
    void nachSpeichernAktualisieren();
    bool neuAnlage() const;  // the mode stores a new pupil or school beginner
    // The save stores the fields, with the checks of the input that a correction runs (typed slot and block
    // choices, the overlap check while it is switched on): a new pupil or school beginner, a correction, and a
    // re-activation with input typed since the pupil was loaded (getippt); not a deletion, nor a re-activation
    // without such input (its writer stores only the level and letter of the class, and aktiv).
    bool felderSpeichern() const;
    // The class box's text, without the blanks around it, passes the class check of the mode (KlasseOK).
    bool klasseGueltig(const QString& text) const;
    // After a new pupil or school beginner was saved (id gespeichert): it is marked in the list, not
    // loaded; the fields keep the mode's defaults for the next one, the focus in the surname box.
    void fuerDenNaechstenLeeren(int gespeichert);
    // Emptied fields get the defaults the mode opens with: the canteen and study-time frames as chkNichtOG
    // says (enabled when it is unticked), and in the two modes that store a new pupil or school beginner Neu
    // ticked. After a save of a new one and after a load that was refused.
    void leereFelderVorgeben();
    QString beitragText(int i) const;
    mdlSchuelerDaten::SchuelerEingabe eingabeLesen() const;  // the fields as they stand

    // The row of the pupil held as loaded, and the fields as they showed it: the save compares with them.
    mdlSchuelerDaten::Zeile mGeladeneZeile;
    mdlSchuelerDaten::SchuelerEingabe mGeladeneEingabe;
    // The fields as the window itself last filled them (activation, load, save).
    mdlSchuelerDaten::SchuelerEingabe mUnveraendert;
    int mOeffnung = -1;            // gLvwIndex.oeffnung at the last activation: the same opening
    Modus mModus;                  // the mode of this opening
    int mLadeZaehler = 0;          // counts loads (so marking knows whether the focus loaded)
    bool mBeitragMeldung = false;  // the fee message is up
    // What Namensgleichheit_Ueberpruefen found.
    mdlSchuelerDaten::Namensvergleich mNamensvergleich;
    // What konflikteZeigen shows.
    std::vector<mdlSchuelerDaten::Ablehnung::Konflikt> mKonflikte;
};
