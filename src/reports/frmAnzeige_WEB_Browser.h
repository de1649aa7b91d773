// The report viewer: the one window in which every list and report is shown. Each activation writes the
// report file for the current gListenNr anew (mdlAnzeigeWEB_Browser::HTML_Bericht_Erstellen) and loads it;
// the wait ends when the page has loaded. The browser runs no scripts and loads nothing but local files.
//
// Page set-up: at the first activation of each showing the seven page set-up values of the store
// (plat::Reg_Wert_Lesen: footer, header, the four margins, the print font) are saved; "&Drucken" writes
// the printing values (footer today's date, header empty, margins "0.50000", font "Arial") and prints
// with them; closing the window ("&Fenster schliessen" or the close box) writes the saved values back, and
// removes again a value that was not there. When the store could not be read, nothing is put back.
//
// Openers call Bericht_Anzeigen: it runs their column set-up and builder and shows the viewer, or shows
// a German message (and hides the viewer, so no stale report stays in view) when they fail.
#pragma once

#include "platform/forms.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

class QAction;
class QMenu;
class QPrinter;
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
    // "Load" while a page loads; emptied when it has loaded.
    QString BrowserTag;

    void Form_Activate() override;
    bool QueryUnload(int unloadMode) override;
    // Releases the browser and its profile while the program still runs (the page before its profile).
    void Form_Unload() override;

    // Loads the file into the browser and waits (processing events) until it has loaded; at most 30 s.
    // True when the page loaded.
    bool Seite_Laden(const QString& path);
    void mnuDrucken_Click();
    void mnuExcelExport_Click();
    void mnuFensterSchliessen_Click();
    void Seiteneinrichtung_Zuruecksetzen();

    // Prints the shown report onto the printer with the page set-up of the store: the page as PDF in the
    // printer's paper size and orientation with the store's margins, then every page with header and
    // footer. The print dialog's path and the tests' path alike. False with a German message shown.
    bool Drucken(QPrinter& printer);
    // The print dialog: true when the user chose to print. Tests put their own here (no modal box).
    static inline std::function<bool(QPrinter&, QWidget*)> Druckdialog;

    // The report of the last activation could be written and loaded.
    bool berichtGeladen() const { return m_geladen; }

    // The store's keys and value names.
    static const QString kSeiteneinrichtung;  // "Software\Microsoft\Internet Explorer\PageSetup"
    static const QString kSchrift;            // "Software\Microsoft\Internet Explorer\International\Scripts\3"

signals:
    // After each activation: whether the report was written and loaded.
    void berichtAngezeigt(bool ok);

private:
    void groesseSetzen();
    // Waits until the page has loaded (BrowserTag emptied), at most 30 s; true when it loaded.
    bool warten();
    QWebEngineProfile* m_profil = nullptr;
    // The saved page set-up: per value its text, or nothing when it was not there.
    std::array<std::optional<QString>, 7> m_gesichert;
    bool m_gesichertGueltig = false;
    bool m_imAufbau = false;
    bool m_geladen = false;
    bool m_ladeErfolg = false;
};

// Runs the opener's preparation (column set-up, builder), then shows the viewer modeless; its activation
// writes and shows the report. A failure shows "Die Liste konnte nicht erstellt werden." with the reason,
// hides the viewer and returns false.
bool Bericht_Anzeigen(const std::function<void()>& vorbereiten = {});
