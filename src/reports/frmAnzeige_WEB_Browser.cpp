#include "reports/frmAnzeige_WEB_Browser.h"

#include "platform/database.h"
#include "platform/ending.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/printing.h"
#include "platform/registry.h"
#include "platform/tempfiles.h"
#include "platform/textfile.h"
#include "platform/valuetext.h"
#include "reports/DialogZustand.h"
#include "reports/Druckfassung.h"
#include "reports/mdlAnzeigeWEB_Browser.h"
#include "reports/mdlExcel.h"
#include "shell/globals.h"
#include "shell/mdlFehler.h"

#include <unistd.h>
#include <QApplication>
#include <QDate>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <exception>
#include <memory>
#include <utility>

const QString frmAnzeige_WEB_Browser::kSeiteneinrichtung =
    QStringLiteral("Software\\Microsoft\\Internet Explorer\\PageSetup");
const QString frmAnzeige_WEB_Browser::kSchrift =
    QStringLiteral("Software\\Microsoft\\Internet Explorer\\International\\Scripts\\3");

namespace {

// The page set-up values in the order they are saved and written back.
struct Wert {
    const QString* key;
    const char* name;
};
const std::array<Wert, 7> kWerte = {{{&frmAnzeige_WEB_Browser::kSeiteneinrichtung, "footer"},
                                     {&frmAnzeige_WEB_Browser::kSeiteneinrichtung, "header"},
                                     {&frmAnzeige_WEB_Browser::kSeiteneinrichtung, "margin_bottom"},
                                     {&frmAnzeige_WEB_Browser::kSeiteneinrichtung, "margin_left"},
                                     {&frmAnzeige_WEB_Browser::kSeiteneinrichtung, "margin_right"},
                                     {&frmAnzeige_WEB_Browser::kSeiteneinrichtung, "margin_top"},
                                     {&frmAnzeige_WEB_Browser::kSchrift, "IEPropFontName"}}};

// The report loads only local files: no network, no remote content.
class NurLokaleDateien : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QUrl u = info.requestUrl();
        if (!(u.isLocalFile() || u.scheme() == QLatin1String("data") || u.scheme() == QLatin1String("about")))
            info.block(true);
    }
};

// Tells the user in German what failed (the report's own description, or what the error log says of a
// database failure) and writes the detail into the error log.
void fehlerMelden(const QString& satz, const std::exception_ptr& fehler) {
    try {
        std::rethrow_exception(fehler);
    } catch (const mdlAnzeigeWEB_Browser::BerichtFehler& e) {
        mdlFehler::Fehlerprotokoll_Schreiben(satz, e.text());
        plat::MsgBox(satz + QStringLiteral("\n\n") + e.text(), plat::mb::Exclamation);
    } catch (const std::exception& e) {
        mdlFehler::Datenbankfehler_Melden(satz, e);
    } catch (...) {
        mdlFehler::Fehlerprotokoll_Schreiben(satz, QString());
        plat::MsgBox(satz, plat::mb::Exclamation);
    }
}

}  // namespace

void frmAnzeige_WEB_Browser::Browser_Sandbox_Einstellen() {
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

void frmAnzeige_WEB_Browser::Browser_Vorrang_Einstellen() {
    const QByteArray schalter = "--disable-renderer-backgrounding";
    const QByteArray gesetzt = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").trimmed();
    if (gesetzt.split(' ').contains(schalter)) return;
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", gesetzt.isEmpty() ? schalter : gesetzt + ' ' + schalter);
}

frmAnzeige_WEB_Browser::frmAnzeige_WEB_Browser() {
    setObjectName(QStringLiteral("frmAnzeige_WEB_Browser"));
    setCaption(QStringLiteral("Auswertung"));

    Browser_Sandbox_Einstellen();  // before the engine starts with the first profile
    Browser_Vorrang_Einstellen();
    m_profil = neuesProfil();

    WebBrowser1 = new QWebEngineView(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setPage(new QWebEnginePage(m_profil, WebBrowser1));
    WebBrowser1->setContextMenuPolicy(Qt::NoContextMenu);
    setCentralWidget(WebBrowser1);
    connect(WebBrowser1, &QWebEngineView::loadProgress, this, [this](int prozent) {
        // Loading fills nine tenths of the bar; laying the page out is the last tenth.
        if (BrowserTag == QLatin1String("Load")) prgLaden->setValue(prozent * 9 / 10);
    });
    connect(WebBrowser1, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (BrowserTag != QLatin1String("Load")) return;
        m_ladeErfolg = ok;
        if (!ok) {
            BrowserTag.clear();
            return;
        }
        // Loaded is not yet laid out: a large report shows its first rows long before the rest. The
        // engine answers for the page's text only once it has laid the whole page out.
        BrowserTag = QStringLiteral("Layout");
        prgLaden->setValue(90);
        statusBar()->showMessage(QStringLiteral("Die Seiten werden aufgebaut ..."));
        QPointer<frmAnzeige_WEB_Browser> selbst(this);
        const quint64 nr = m_ladeNr;
        WebBrowser1->page()->toPlainText([selbst, nr](const QString&) {
            if (selbst && selbst->m_ladeNr == nr && selbst->BrowserTag == QLatin1String("Layout"))
                selbst->BrowserTag.clear();
        });
    });
    // A browser process that ends takes the page with it, never the program.
    connect(WebBrowser1->page(), &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus, int) {
                // However it ended: the page it was loading will not come.
                m_ladeErfolg = false;
                BrowserTag.clear();
            });

    lblDruck = new QLabel(this);
    lblDruck->setObjectName(QStringLiteral("lblDruck"));
    statusBar()->addPermanentWidget(lblDruck);
    lblDruck->hide();

    prgLaden = new QProgressBar(this);
    prgLaden->setObjectName(QStringLiteral("prgLaden"));
    prgLaden->setMaximumWidth(plat::twips(3000));
    prgLaden->setTextVisible(false);
    statusBar()->addPermanentWidget(prgLaden);
    statusBar()->setSizeGripEnabled(false);
    prgLaden->hide();

    mnuDatei = menuBar()->addMenu(QStringLiteral("&Datei"));
    mnuDatei->setObjectName(QStringLiteral("mnuDatei"));
    struct Eintrag {
        QAction** action;
        const char* caption;
        const char* name;
        void (frmAnzeige_WEB_Browser::*handler)();
    };
    const Eintrag eintraege[] = {
        {&mnuFensterSchliessen, "&Fenster schliessen", "mnuFensterSchliessen",
         &frmAnzeige_WEB_Browser::mnuFensterSchliessen_Click},
        {&mnuDrucken, "&Drucken", "mnuDrucken", &frmAnzeige_WEB_Browser::mnuDrucken_Click},
        {&mnuExcelExport, "Export -> Excel", "mnuExcelExport", &frmAnzeige_WEB_Browser::mnuExcelExport_Click},
    };
    for (const Eintrag& e : eintraege) {
        *e.action = mnuDatei->addAction(QString::fromUtf8(e.caption));
        (*e.action)->setObjectName(QString::fromLatin1(e.name));
        connect(*e.action, &QAction::triggered, this, [this, h = e.handler] { (this->*h)(); });
    }
    groesseSetzen();
}

struct frmAnzeige_WEB_Browser::Gezeigt {
    Berichtstabelle bericht;
    int listenNr = 0;
    int listenart = 0;
    DialogZustand dialog;
    // Exchanges this copy with the shared report state: once to put it in, once more to put the shared one back.
    void tauschen() {
        using std::swap;
        swap(bericht, gBericht);
        swap(listenNr, gListenNr);
        swap(listenart, gME_LZ_Listenart);
        swap(dialog, gDialogZustand);
    }
};

QWebEngineProfile* frmAnzeige_WEB_Browser::neuesProfil() {
    auto* profil = new QWebEngineProfile(this);  // off the record: nothing stored on disk
    profil->setUrlRequestInterceptor(new NurLokaleDateien(profil));
    QWebEngineSettings* s = profil->settings();
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::AutoLoadImages, true);
    return profil;
}

frmAnzeige_WEB_Browser::~frmAnzeige_WEB_Browser() { Form_Unload(); }

void frmAnzeige_WEB_Browser::Form_Unload() {
    // A print being prepared is called off and a report being loaded is no longer waited for. The pages must
    // go before their profile; at program end the window itself may never be deleted.
    Druck_Abbrechen();
    m_ladeErfolg = false;
    BrowserTag.clear();
    delete WebBrowser1;
    WebBrowser1 = nullptr;
    delete m_profil;
    m_profil = nullptr;
}

void frmAnzeige_WEB_Browser::groesseSetzen() {
    if (isMaximized() || isMinimized()) return;
    // The browser keeps the size of the page format; the window holds it and its menu bar.
    const bool quer = mdlAnzeigeWEB_Browser::gDruckAusrichtung == 2;
    const int breite = plat::twips(quer ? 16495 : 12495);
    const int hoehe = plat::twips(9255);
    resize(breite, hoehe + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
}

void frmAnzeige_WEB_Browser::aufbauAnzeigen(bool laeuft) {
    if (laeuft) {
        mnuDrucken->setEnabled(false);
        mnuExcelExport->setEnabled(false);
        prgLaden->setRange(0, 100);
        prgLaden->setValue(0);
        statusBar()->showMessage(QStringLiteral("Der Bericht wird aufbereitet ..."));
        prgLaden->show();
    } else {
        prgLaden->hide();
        statusBar()->clearMessage();
        mnuDrucken->setEnabled(m_geladen);
        mnuExcelExport->setEnabled(m_geladen);
    }
}

void frmAnzeige_WEB_Browser::Form_Activate() {
    // Only a report asked for is built. Coming back to the viewer keeps the report it shows: the shared
    // list code and report table may by now be reset or hold another window's list. An activation while the
    // page is built changes nothing (a report asked for meanwhile follows when it is done); nor does one
    // that reaches the window after it was closed (a hidden window builds nothing and saves no page set-up).
    if (!m_bauOffen || m_imAufbau || !WebBrowser1 || !isVisible()) return;
    m_imAufbau = true;
    m_bauOffen = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_geladen = false;
    aufbauAnzeigen(true);

    // Saved once per showing, so an activation after printing does not take the printing values for the
    // user's. A store that cannot be read is not saved, and then not put back either.
    if (!m_gesichertGueltig && plat::Reg_Lesbar()) {
        for (size_t i = 0; i < kWerte.size(); ++i)
            m_gesichert[i] = plat::Reg_Wert_Lesen(*kWerte[i].key, QString::fromLatin1(kWerte[i].name));
        m_gesichertGueltig = true;
    }

    std::exception_ptr fehler;
    m_gezeigt.reset();
    try {
        mdlAnzeigeWEB_Browser::HTML_Bericht_Erstellen();
        // The builders that run with the file leave the table as the file shows it.
        m_gezeigt = std::make_unique<Gezeigt>(Gezeigt{gBericht, gListenNr, gME_LZ_Listenart, gDialogZustand});
    } catch (...) {
        fehler = std::current_exception();
    }
    groesseSetzen();
    const QPointer<frmAnzeige_WEB_Browser> selbst(this);
    const bool geladen = !fehler && Seite_Laden(mdlAnzeigeWEB_Browser::Berichtsdatei());
    if (!selbst || !WebBrowser1 || plat::endRequested()) {
        // Unloaded while the report loaded, or the program ends: nothing more to show.
        QApplication::restoreOverrideCursor();
        if (selbst) m_imAufbau = false;
        return;
    }
    m_geladen = geladen;
    if (!fehler && !m_geladen)
        fehler = std::make_exception_ptr(
            mdlAnzeigeWEB_Browser::BerichtFehler(QStringLiteral("Die Berichtsdatei konnte nicht angezeigt werden.")));
    if (!m_geladen) {
        // No stale report stays in view.
        BrowserTag = QStringLiteral("Load");
        WebBrowser1->setHtml(QString());
        warten();
    }
    aufbauAnzeigen(false);
    setCaption(QStringLiteral("Velmora"));

    QApplication::restoreOverrideCursor();
    m_imAufbau = false;
    if (fehler) fehlerMelden(QStringLiteral("Der Bericht konnte nicht erstellt werden."), fehler);
    emit berichtAngezeigt(m_geladen);
    // A report asked for while this one was built.
    if (m_bauOffen) QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

bool frmAnzeige_WEB_Browser::Seite_Laden(const QString& path) {
    if (!WebBrowser1) return false;
    BrowserTag = QStringLiteral("Load");
    m_ladeErfolg = false;
    QUrl adresse = QUrl::fromLocalFile(path);
    adresse.setQuery(QStringLiteral("n=%1").arg(++m_ladeNr));
    WebBrowser1->load(adresse);
    return warten();
}

bool frmAnzeige_WEB_Browser::warten() {
    // No clock: a large report on a busy machine takes as long as the engine works on it. The wait ends when
    // the page is laid out, its load failed, its process ended or the window was unloaded. Each pass sleeps until
    // an event comes (every change that ends the wait is one), so the wait takes no processor from the engine.
    const QPointer<frmAnzeige_WEB_Browser> selbst(this);
    {
        const plat::NestedWait warte;
        while (selbst && !BrowserTag.isEmpty() && !plat::endRequested())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    if (!selbst) return false;
    const bool ok = BrowserTag.isEmpty() && m_ladeErfolg;
    BrowserTag.clear();
    return ok;
}

void frmAnzeige_WEB_Browser::mnuExcelExport_Click() {
    if (!m_gezeigt) {
        mdlExcel::Excel_Export();
        return;
    }
    // The export reads the shared report state; for it that is the shown report's, then the shared one again.
    struct Zurueck {
        Gezeigt& g;
        ~Zurueck() { g.tauschen(); }
    };
    m_gezeigt->tauschen();
    Zurueck zurueck{*m_gezeigt};
    mdlExcel::Excel_Export();
}

void frmAnzeige_WEB_Browser::Seiteneinrichtung_Zuruecksetzen() {
    if (!m_gesichertGueltig) return;
    for (size_t i = 0; i < kWerte.size(); ++i) {
        const QString name = QString::fromLatin1(kWerte[i].name);
        if (m_gesichert[i])
            plat::Reg_Wert_Schreiben(*kWerte[i].key, name, *m_gesichert[i]);
        else
            plat::Reg_Wert_Loeschen(*kWerte[i].key, name);  // it was not there before
    }
    m_gesichertGueltig = false;
}

void frmAnzeige_WEB_Browser::mnuFensterSchliessen_Click() {
    if (!schliessenErlaubt()) return;
    Druck_Abbrechen();
    Seiteneinrichtung_Zuruecksetzen();
    hide();
}

bool frmAnzeige_WEB_Browser::QueryUnload(int unloadMode) {
    // The close box asks while a print is prepared; the program's end (and an unload by code) calls it off.
    if (unloadMode == 0 && !schliessenErlaubt()) return true;
    Druck_Abbrechen();
    Seiteneinrichtung_Zuruecksetzen();
    hide();
    return false;
}

bool Bericht_Anzeigen(const std::function<void()>& vorbereiten) {
    std::exception_ptr fehler;
    try {
        if (vorbereiten) vorbereiten();
    } catch (...) {
        fehler = std::current_exception();
    }
    if (fehler) {
        if (plat::isLoaded<frmAnzeige_WEB_Browser>())
            plat::form<frmAnzeige_WEB_Browser>()->mnuFensterSchliessen_Click();
        fehlerMelden(QStringLiteral("Die Liste konnte nicht erstellt werden."), fehler);
        return false;
    }
    frmAnzeige_WEB_Browser* w = plat::form<frmAnzeige_WEB_Browser>();
    w->m_bauOffen = true;
    if (w->isVisible() && plat::lastActiveForm() == w) {
        // The active viewer stays active: no activation follows, so the new report is built here.
        w->Form_Activate();
        return true;
    }
    w->show();
    w->raise();
    w->activateWindow();
    // The activation normally follows from the window system. Where it does not make the viewer the
    // active window (no window manager, focus kept elsewhere), it still runs once, when control is back
    // in the event loop; a later activation from the window system then changes nothing. Where the
    // viewer counts as the active window already (an activation reached it while it was hidden, which it
    // ignored), the report is built here.
    QTimer::singleShot(0, w, [w] {
        if (!w->isVisible()) return;
        if (plat::lastActiveForm() != w)
            w->handleActivation();
        else if (w->m_bauOffen)
            w->Form_Activate();
    });
    return true;
}
