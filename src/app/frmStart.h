// The main window: runs the start-up when it is loaded, and reaches every task through its menus and
// its eight start buttons.
#pragma once

#include "platform/forms.h"

#include <QLabel>
#include <QString>
#include <vector>

class QAction;
class QFrame;
class QMenu;

// A label that reacts to a click like a button (takes no keyboard focus). Disabled, it ignores clicks.
class StartButton : public QLabel {
    Q_OBJECT
public:
    explicit StartButton(const QString& caption, QWidget* parent = nullptr);
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// The main window's inner area: the frame of the start buttons runs from its top to its bottom. The area fits
// itself to the window, so a screen lower than the window's design shows it whole, without a scroll bar.
class Startflaeche : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    QWidget* leiste = nullptr;  // the frame of the start buttons

protected:
    void resizeEvent(QResizeEvent* e) override;
};

class frmStart : public plat::MainForm {
    Q_OBJECT
public:
    frmStart();

    // Start-up (runs once, when the window is loaded).
    void Form_Load() override;
    bool QueryUnload(int unloadMode) override;

    // Creates the folder ProgramData of the Velmora folder when it is missing (that level only).
    void Check_Folder_ProgramData();
    // Sets gDBPfad from the settings file "einstellungen.txt"; creates the file in ProgramData when
    // it is missing there.
    void DB_Pfad_auslesen_LFW_C();
    // The folder picker with the main window as owner; full path or empty text on cancel.
    QString BrowseForFolder(const QString& title);
    // Reads what start-up reads of the school, from the database of gDBPfad: the class lists (gKlassen,
    // gSchulstufen, gKlassenNR), the optional-field switches into the settings window (loaded hidden where it is not
    // loaded; a loaded one reads the store at its next activation), the name formats gNamensKuerzung /
    // gNamensFolge 1 to 3 (empty where the settings table has no row) and the time-overlap switch
    // (gZeitUeberschneidungPruefen and the pupil window's chkZUe, whose handler writes nothing back then). Start-up
    // runs it, and the restore once it has written. Opens and closes the connection; throws plat::DbError.
    void Startwerte_Einlesen();
    // True after start-up found no usable database: the menus and buttons below are switched off.
    bool datenbankFehlt() const { return m_datenbankFehlt; }

    // Shared openers (a start button and a menu entry each).
    void Schueler_Neu_Aufrufen();
    void Schueler_Korrektur_Aufrufen();
    void Schueler_Loeschen_Aufrufen();
    void Namensliste_Aufrufen();
    void Schuelerliste_Aufrufen();
    void Liste_Mensa_Aufrufen();
    void Liste_Lernzeit_Aufrufen();
    void Liste_ME_LZ_Aufrufen(bool mensa);
    void Liste_AG_Aufrufen();
    void Tagesplan_Aufrufen();

    // ---- Controls ----
    QLabel* imgLogo1 = nullptr;
    QFrame* Frame1 = nullptr;
    QLabel* lblVersion = nullptr;
    StartButton* SchuelerNeu = nullptr;
    StartButton* SchuelerKorrektur = nullptr;
    StartButton* SchuelerLoeschen = nullptr;
    StartButton* ListeSchueler = nullptr;
    StartButton* Liste_Arbeitsgruppe = nullptr;
    StartButton* Liste_Tagesplan = nullptr;
    StartButton* Belegug_Mensa = nullptr;
    StartButton* Belegug_Lernzeit = nullptr;

    // ---- Menu entries (an entry with a sub-menu carries it as its menu()) ----
    QAction* mnuDatei = nullptr;
    QAction* mnuImport = nullptr;
    QAction* mnuExcelDaten = nullptr;
    QAction* mnuSicherung = nullptr;
    QAction* mnuDatensicherungErstellen = nullptr;
    QAction* mnuDatenWiederherstellen = nullptr;
    QAction* mnuDatensicherungTXTerstellen = nullptr;
    QAction* mnuDatenTXTwiederherstellen = nullptr;
    QAction* mnuBeenden = nullptr;

    QAction* mnuBearbeiten = nullptr;
    QAction* mnuSchuelerIn = nullptr;
    QAction* mnuSchuelerIn_Neu = nullptr;
    QAction* mnuSchuelerIn_Korrektur = nullptr;
    QAction* mnuSchuelerIn_Loeschen = nullptr;
    QAction* mnuSchuelerInAktivieren = nullptr;
    QAction* mnuMensa = nullptr;
    QAction* mnuMensaNeu = nullptr;
    QAction* mnuMensaKorrektur = nullptr;
    QAction* mnuMensaLoeschen = nullptr;
    QAction* mnuBelegungplanME = nullptr;
    QAction* mnuLernzeit = nullptr;
    QAction* mnuLernzeitNeu = nullptr;
    QAction* mnuLernzeitKorrektur = nullptr;
    QAction* mnuLernzeitLoeschen = nullptr;
    QAction* mnuBelegungsplanLZ = nullptr;
    QAction* mnuArbeitsgruppen = nullptr;
    QAction* mnuArbeitsgruppenNeu = nullptr;
    QAction* mnuArbeitsgruppenKorrektur = nullptr;
    QAction* mnuArbeitsgruppenLoeschen = nullptr;
    QAction* mnuKlasse = nullptr;
    QAction* mnuKlasseNeuLoeschen = nullptr;
    QAction* mnuUnterrichtBeginnEnde = nullptr;
    QAction* mnuKlassen_Zuweisung = nullptr;
    QAction* mnuZuweisungMensa = nullptr;
    QAction* mnuZuweisungLernzeiten = nullptr;
    QAction* mnuZuweisungArbeitsgruppen = nullptr;
    QAction* mnuListentexte = nullptr;
    QAction* mnuListentextMensa = nullptr;
    QAction* mnuListentextLernzeit = nullptr;
    QAction* mnuListentextArbeitsgruppe = nullptr;
    QAction* mnuWP_Notizen = nullptr;
    QAction* mnuWP_Notizen_Neu = nullptr;
    QAction* mnuWP_Notizen_Korrektur = nullptr;
    QAction* mnuWP_Notizen_Loeschen = nullptr;
    QAction* mnuUnterrichts_Einheiten = nullptr;
    QAction* mnuUnterrichtsEinheiten_Neu = nullptr;
    QAction* mnuUnterrichtsEinheiten_Korrektur = nullptr;
    QAction* mnuUnterrichtsEinheiten_Loeschen = nullptr;
    QAction* mnuBaustein = nullptr;
    QAction* mnuBausteinNeu = nullptr;
    QAction* mnuBausteinKorrektur = nullptr;
    QAction* mnuBausteinLoeschen = nullptr;

    QAction* mnuListen = nullptr;
    QAction* mnuListeSchueler = nullptr;
    QAction* mnuListeSchuelerErweiterteListe = nullptr;
    QAction* mnuListeSchuelerNamensliste = nullptr;
    QAction* mnuListeNeueSchueler = nullptr;
    QAction* mnuListeNicht_OG_Schueler = nullptr;
    QAction* mnuListeMensa = nullptr;
    QAction* mnuListeMensaKlasse = nullptr;
    QAction* mnuListeMensaKlassenGruppiert = nullptr;
    QAction* mnuListeMensaEinheit = nullptr;
    QAction* mnuListeMensaNachKlasse = nullptr;
    QAction* mnuMensaIndividuell = nullptr;
    QAction* mnuListeLernzeit = nullptr;
    QAction* mnuListeLernzeitKlasse = nullptr;
    QAction* mnuListeLernzeitKlassenGruppiert = nullptr;
    QAction* mnuListeLernzeit_Lernzeiten = nullptr;
    QAction* mnuListeArbeitsgruppen = nullptr;
    QAction* mnuTagesplan = nullptr;
    QAction* mnuNotizen = nullptr;
    QAction* mnuListen_ME_LZ_AG = nullptr;
    QAction* mnuNotizenTP = nullptr;
    QAction* mnuListeUnterrichtszeiten = nullptr;
    QAction* mnuZeitueberschneidungen = nullptr;
    QAction* mnuListeBausteine = nullptr;

    QAction* mnuBerichte = nullptr;
    QAction* mnuBerichtMensa = nullptr;
    QAction* mnuBerichtMensaGesamt = nullptr;
    QAction* mnuBerichtMensaAnzahlJeKlasse = nullptr;
    QAction* mnuBelegungME = nullptr;
    QAction* mnuBerichtLernzeit = nullptr;
    QAction* mnuBerichtLernzeitGesamt = nullptr;
    QAction* mnuBerichtLernzeitNachKlassen = nullptr;
    QAction* mnuBelegungLZ = nullptr;
    QAction* mnuBerichtArbeitsgruppen = nullptr;
    QAction* mnuBerichtArbeitsgruppenGesamt = nullptr;

    QAction* mnuSchulanfaenger = nullptr;
    QAction* mnuSchulanfaenger_Neu = nullptr;
    QAction* mnuSchulanaenger_Korrektur = nullptr;
    QAction* mnuSchulanfaenger_Loeschen = nullptr;
    QAction* mnuSchulanfaenger_Liste = nullptr;

    QAction* mnuExtras = nullptr;
    QAction* mnuWechselSchuljahr = nullptr;
    QAction* mnuEinstellungen = nullptr;

    QAction* frmAdmin = nullptr;
    QAction* mnuAdminDatenbankAktualsieren = nullptr;

    QAction* mnuFragezeichen = nullptr;
    QAction* mnuInfoDatenImport = nullptr;
    QAction* mnuInfo = nullptr;

    // ---- Menu handlers (each entry's action) ----
    void mnuExcelDaten_Click();
    void mnuDatensicherungTXTerstellen_Click();
    void mnuDatenTXTwiederherstellen_Click();
    void mnuBeenden_Click();
    // Closes the main window, and with it the program, without asking about unsaved input (the end of a run
    // that was ended by a signal).
    void Beenden_Ohne_Rueckfrage();
    void mnuSchuelerInAktivieren_Click();
    void mnuUnit_Click(const QString& tag, const QString& caption);  // the unit editor frmME_LZ_AG
    void mnuBelegungplanME_Click();
    void mnuBelegungsplanLZ_Click();
    void mnuKlasseNeuLoeschen_Click();
    void mnuUnterrichtBeginnEnde_Click();
    void mnuZuweisung_Click(const QString& tag, const QString& caption);  // frmKlassenZuweisung
    void mnuListentext_Click(const QString& tag);                         // frmListentext
    void mnuWP_Notizen_Click(const QString& tag);                         // frmWP_Notizen
    void mnuUnterrichtsEinheiten_Click(int modus);                        // 0 new, 1 correct, 2 delete
    void mnuBaustein_Click(const QString& tag);                           // frmBaustein
    void mnuListeNeueSchueler_Click();
    void mnuListeNicht_OG_Schueler_Click();
    void mnuListeMensaNachKlasse_Click();
    void mnuMensaIndividuell_Click();
    void mnuListeNotizen_Click(const QString& tag);  // frmListeNotizen
    void mnuListeUnterrichtszeiten_Click();
    void mnuZeitueberschneidungen_Click();
    void mnuListeBausteine_Click();
    void mnuBerichtMensaGesamt_Click();
    void mnuBerichtMensaAnzahlJeKlasse_Click();
    void mnuBerichtLernzeitGesamt_Click();
    void mnuBerichtLernzeitNachKlassen_Click();
    void mnuBelegungME_Click();
    void mnuBelegungLZ_Click();
    void mnuBerichtArbeitsgruppenGesamt_Click();
    void mnuSchulanfaenger_Click(int modus);  // 0 new, 1 correct, 2 delete
    void mnuSchulanfaenger_Liste_Click();
    void mnuWechselSchuljahr_Click();
    void mnuEinstellungen_Click();
    void mnuAdminDatenbankAktualsieren_Click();
    void mnuInfoDatenImport_Click();
    void mnuInfo_Click();
    void Belegug_Mensa_Click();
    void Belegug_Lernzeit_Click();

private:
    void buildMenus();
    void buildStartPicture();
    // Switches the menus and start buttons off that need the database.
    void Datenbank_Fehlt_Anzeigen();
    // The start-up steps that work on the database; throw on failure.
    void Start_Datenbank();
    void Schuelerfenster_Zeigen();
    // Inside a box, a dialog or a wait the end is only requested (plat::requestEnd); true then.
    bool Beenden_Spaeter();

    bool m_datenbankFehlt = false;
    bool m_ohneRueckfrage = false;
};
