// The report viewer: the one window in which every list and report is shown. A report asked for through
// Bericht_Anzeigen (a menu entry, an option dialog's O K, the pupil window's print button) is written into
// the report file for the current gListenNr (mdlAnzeigeWEB_Browser::HTML_Bericht_Erstellen) at the
// viewer's next activation and loaded, at its top; the wait ends when the engine has loaded the page and
// laid it out. Meanwhile the busy pointer and a progress bar show that the report is still being prepared,
// and "&Drucken" and "Export -> Excel" stay off until the page is complete. The browser runs no scripts and
// loads nothing but local files.
//
// Any other activation (the user comes back from another window) keeps the shown report: the file is not
// written again, since the shared list code and report table may meanwhile have been reset by another
// window's opener or set for another list. For the same reason the viewer keeps its own copy of the shown
// report's table, code and dialog choices, and the export reads that copy; printing reads the report file,
// which only the next report changes.
//
// Page set-up: when the first report of each showing is built, the seven page set-up values of the store
// (plat::Reg_Wert_Lesen: footer, header, the four margins, the print font) are saved; "&Drucken" writes
// the printing values (footer today's date, header empty, margins "0.50000", font "Arial") and prints
// with them; closing the window ("&Fenster schliessen" or the close box) writes the saved values back, and
// removes again a value that was not there. When the store could not be read, nothing is put back.
// Closing builds nothing: a hidden window's activation is ignored.
//
// Printing lays the report out by its print rules into a PDF whose text stays text, with the store's
// header and footer on every page (a print copy of the report file, never the file itself, see
// Druckfassung.h): the report fitted to the paper's printable width, no table row split over two pages,
// a pupil's contact rows on the page of the pupil, the headings of a table repeated on every page it
// runs over. It hands that PDF to the printer (plat::printPdfPages). Each print has a folder of its own
// for its copy and its PDF, inside the program's temporary folder (plat::tempFolder).
//
// Openers call Bericht_Anzeigen: it runs their column set-up and builder and shows the viewer, or shows
// a German message (and hides the viewer, so no stale report stays in view) when they fail.
#pragma once

#include "platform/forms.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QProgressBar;
class QWebEngineProfile;
class QWebEngineView;

class frmAnzeige_WEB_Browser : public plat::MainForm {
    Q_OBJECT
public:
    frmAnzeige_WEB_Browser();
    ~frmAnzeige_WEB_Browser() override;

    QWebEngineView* WebBrowser1 = nullptr;
    QMenu* mnuDatei = nullptr;
    QAction* mnuFensterSchliessen = nullptr;
    QAction* mnuDrucken = nullptr;
    QAction* mnuExcelExport = nullptr;
    // In the status bar while a report is loaded and laid out.
    QProgressBar* prgLaden = nullptr;
    // In the status bar while a print is prepared, until it ends: "Der Bericht wird für den Druck aufbereitet ...",
    // and what follows when it is called off. A widget of its own, which the messages of the status bar (a report
    // being built, the empty status tips of the menu's entries) neither hide nor clear.
    QLabel* lblDruck = nullptr;
    // "Load" while a page loads, "Layout" while the engine lays it out; emptied when it is complete.
    QString BrowserTag;

    void Form_Activate() override;
    bool QueryUnload(int unloadMode) override;
    // Releases the browser and its profile while the program still runs (the page before its profile).
    void Form_Unload() override;

    // Loads the file into the browser, scrolled to its top, and waits (processing events) until it has
    // loaded and is laid out, its load failed or its page process ended, or the window was unloaded; no
    // clock. True when the page is complete.
    bool Seite_Laden(const QString& path);
    void mnuDrucken_Click();
    void mnuExcelExport_Click();
    void mnuFensterSchliessen_Click();
    void Seiteneinrichtung_Zuruecksetzen();

    // Prints the shown report onto the printer with the page set-up of the store: the report laid out by its print
    // rules as a PDF in the printer's paper size and orientation, inside the store's margins, with the store's
    // header and footer (font of the store, 9 pt) on every page.
    //
    // The print goes on by itself: each step follows when the engine answers, from whatever event loop runs then,
    // so that a print also ends while a box or dialog of the program is open, and a PDF that the engine has
    // completed is printed even when the page's process ends afterwards. "&Drucken" (its print dialog, then the
    // print) returns at once; Drucken starts the print on the caller's printer and waits (processing events) until
    // it has ended: true when printed; false with a German message shown, false without one while no complete page
    // is shown, when the print was called off or the program ends. druckBeendet tells every end of a print.
    //
    // One print at a time: while one is prepared, a second one, through "&Drucken" or here, is refused with
    // "Der Bericht wird gerade gedruckt. Bitte warten Sie, bis der Druck fertig ist.". Meanwhile the status bar
    // says "Der Bericht wird für den Druck aufbereitet ..." (lblDruck) until the print ends, and the viewer shows
    // the busy pointer. Closing the window then (close box, "&Fenster schliessen") asks whether to call the print
    // off ("Nein", the default, keeps window and print); the program's end (and an unload by code) calls it off
    // without asking. No clock: a print ends when the engine answers, when the print page's process ends (a German
    // message) or when the print is called off. A print called off while the engine makes its PDF waits until the
    // engine hands the PDF over (the engine ends the program when the page goes meanwhile), taking no input; the
    // viewer says so meanwhile in its status bar and in a notice (plat::WaitNotice) - "Der Druck wird abgebrochen.
    // Das Fenster wird geschlossen, sobald das geschehen ist." - and at the program's end (plat::programEnding)
    // every window on the screen says "Der Druck wird abgebrochen. Das Programm wird beendet, sobald das geschehen
    // ist.". The print copy and its PDF lie in a folder of the program's temporary folder (plat::tempFolder) and
    // are removed when the print ends, however it ends. The steps nothing outside the program shows are told under
    // the logging category "velmora.druck" (off unless turned on): "the engine makes the PDF" once it is asked for
    // it, and "called off while the engine makes the PDF: ..." when a print called off waits for it.
    bool Drucken(QPrinter& printer);
    // A print is being prepared.
    bool druckLaeuft() const { return m_druck != nullptr; }
    // The print being prepared (defined with the viewer's printing).
    struct DruckLauf;
    // The print dialog: true when the user chose to print. Tests put their own here (no modal box).
    static inline std::function<bool(QPrinter&, QWidget*)> Druckdialog;

    // How the last print was fitted to its paper (the JSON result of Druckfassung::Seiten_Einpassen_Skript:
    // scale, smallest printed text in pt, ...); empty before a print has been fitted (the engine is asked for the
    // PDF once it has).
    QString letzteEinpassung() const { return m_einpassung; }
    // How long the steps of the last print took, in milliseconds from its start (the report file read): its
    // print copy written, loaded, fitted (the engine asked for the PDF), the PDF complete; -1 for a step it did
    // not reach. For a look at where the time goes.
    struct Druckzeiten {
        qint64 kopie = -1, geladen = -1, eingepasst = -1, pdf = -1;
    };
    Druckzeiten letzteDruckzeiten() const { return m_druckzeiten; }

    // The report last asked for could be written, loaded and laid out.
    bool berichtGeladen() const { return m_geladen; }

    // The browser engine's sandbox cannot run for the root user and ends the whole program there; for
    // root alone it is switched off (QTWEBENGINE_DISABLE_SANDBOX), before the engine starts. Called by
    // main() and by the first viewer.
    static void Browser_Sandbox_Einstellen();

    // The engine runs the process of a page that is not shown at a lower priority (nice 5); the page in which
    // a print is prepared is never shown, and the user waits for it. The engine's switch that keeps every page
    // process at normal priority (--disable-renderer-backgrounding) is added to the engine's switches
    // (QTWEBENGINE_CHROMIUM_FLAGS, those the user set kept), before the engine starts. Called by main() and by
    // the first viewer.
    static void Browser_Vorrang_Einstellen();

    // The store's keys and value names.
    static const QString kSeiteneinrichtung;  // "Software\Microsoft\Internet Explorer\PageSetup"
    static const QString kSchrift;            // "Software\Microsoft\Internet Explorer\International\Scripts\3"

signals:
    // After each report built: whether it was written, loaded and laid out.
    void berichtAngezeigt(bool ok);
    // After each print that began: whether it was printed (false: it failed with a message, or was called off).
    void druckBeendet(bool gedruckt);

private:
    void groesseSetzen();
    // Waits until BrowserTag is emptied (page loaded and laid out, its load failed or its process ended, the
    // window unloaded); true when complete.
    bool warten();
    // The steps of a print (frmAnzeige_WEB_Browser_Druck.cpp). druckBeginnen writes the print copy and has it
    // loaded; nothing when no print may begin (refused with its message, or nothing to print). Each later step is
    // called from the event loop; druckEnde ends the print once (a German message when fehler is given).
    std::shared_ptr<DruckLauf> druckBeginnen(QPrinter* drucker, std::unique_ptr<QPrinter> eigener);
    void druckEinpassen(const std::shared_ptr<DruckLauf>& lauf, bool geladen);
    void druckPdf(const std::shared_ptr<DruckLauf>& lauf, const QString& einpassung);
    void druckAusgeben(const std::shared_ptr<DruckLauf>& lauf, bool pdfOk);
    void druckEnde(const std::shared_ptr<DruckLauf>& lauf, const QString& fehler, bool gedruckt = false);
    // Before the page of a print goes: waits while the engine makes its PDF. False when the engine did not hand it
    // over in time (the page is then left to the engine).
    bool pdfAbwarten(const std::shared_ptr<DruckLauf>& lauf);
    // Refuses a second print with its German message; false.
    bool druckLaeuftMelden();
    // Closing may go on: no print is prepared, or the user chose to call it off.
    bool schliessenErlaubt();
    // Calls off the print being prepared: its page goes at once, it ends without a message.
    void Druck_Abbrechen();
    // Loading and laying out has begun / ended: progress bar, menu entries.
    void aufbauAnzeigen(bool laeuft);
    // A profile of the viewer's settings (no scripts of the page, local files only), a child of the window.
    QWebEngineProfile* neuesProfil();
    QWebEngineProfile* m_profil = nullptr;
    // The saved page set-up: per value its text, or nothing when it was not there.
    std::array<std::optional<QString>, 7> m_gesichert;
    bool m_gesichertGueltig = false;
    bool m_imAufbau = false;
    bool m_geladen = false;
    bool m_ladeErfolg = false;
    // Counts the loads: each load has its own address, so the engine never restores an earlier scroll
    // position, and a late answer of an earlier load is recognised.
    quint64 m_ladeNr = 0;
    // The print being prepared; nothing when none is.
    std::shared_ptr<DruckLauf> m_druck;
    QString m_einpassung;
    Druckzeiten m_druckzeiten;
    // Asked for by Bericht_Anzeigen and not yet built since: only then does an activation build.
    bool m_bauOffen = false;
    // The table, code and dialog choices of the shown report, as its writer left them.
    struct Gezeigt;
    std::unique_ptr<Gezeigt> m_gezeigt;
    friend bool Bericht_Anzeigen(const std::function<void()>&);
};

// Runs the opener's preparation (column set-up, builder), then shows the viewer modeless and has it write
// and show the new report (also when it already shows one, active or not). A failure shows "Die Liste
// konnte nicht erstellt werden." with the reason, hides the viewer and returns false.
bool Bericht_Anzeigen(const std::function<void()>& vorbereiten = {});
