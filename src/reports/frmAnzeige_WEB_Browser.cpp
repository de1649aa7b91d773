#include "reports/frmAnzeige_WEB_Browser.h"

#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/printing.h"
#include "platform/registry.h"
#include "platform/valuetext.h"
#include "reports/mdlAnzeigeWEB_Browser.h"
#include "reports/mdlExcel.h"
#include "shell/mdlFehler.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <exception>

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

// A margin of the store in inches ("0.50000"); 0.5 when it does not read as a number.
double randZoll(const QString& key, const char* name) {
    const std::optional<QString> v = plat::Reg_Wert_Lesen(key, QString::fromLatin1(name));
    if (!v) return 0.5;
    QString t = v->trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok && d >= 0 && d < 5 ? d : 0.5;
}

}  // namespace

frmAnzeige_WEB_Browser::frmAnzeige_WEB_Browser() {
    setObjectName(QStringLiteral("frmAnzeige_WEB_Browser"));
    setCaption(QStringLiteral("Auswertung"));

    m_profil = new QWebEngineProfile(this);  // off the record: nothing stored on disk
    m_profil->setUrlRequestInterceptor(new NurLokaleDateien(m_profil));
    QWebEngineSettings* s = m_profil->settings();
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::AutoLoadImages, true);

    WebBrowser1 = new QWebEngineView(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setPage(new QWebEnginePage(m_profil, WebBrowser1));
    WebBrowser1->setContextMenuPolicy(Qt::NoContextMenu);
    setCentralWidget(WebBrowser1);
    connect(WebBrowser1, &QWebEngineView::loadFinished, this, [this](bool ok) {
        m_ladeErfolg = ok;
        BrowserTag.clear();
    });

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

frmAnzeige_WEB_Browser::~frmAnzeige_WEB_Browser() { Form_Unload(); }

void frmAnzeige_WEB_Browser::Form_Unload() {
    // The page must go before its profile; at program end the window itself may never be deleted.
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
    resize(breite, hoehe + menuBar()->sizeHint().height());
}

void frmAnzeige_WEB_Browser::Form_Activate() {
    if (m_imAufbau || !WebBrowser1) return;  // an activation while the page loads changes nothing
    m_imAufbau = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);

    // Saved once per showing, so an activation after printing does not take the printing values for the
    // user's. A store that cannot be read is not saved, and then not put back either.
    if (!m_gesichertGueltig && plat::Reg_Lesbar()) {
        for (size_t i = 0; i < kWerte.size(); ++i)
            m_gesichert[i] = plat::Reg_Wert_Lesen(*kWerte[i].key, QString::fromLatin1(kWerte[i].name));
        m_gesichertGueltig = true;
    }

    std::exception_ptr fehler;
    try {
        mdlAnzeigeWEB_Browser::HTML_Bericht_Erstellen();
    } catch (...) {
        fehler = std::current_exception();
    }
    groesseSetzen();
    m_geladen = !fehler && Seite_Laden(mdlAnzeigeWEB_Browser::Berichtsdatei());
    if (!fehler && !m_geladen)
        fehler = std::make_exception_ptr(
            mdlAnzeigeWEB_Browser::BerichtFehler(QStringLiteral("Die Berichtsdatei konnte nicht angezeigt werden.")));
    if (!m_geladen) {
        // No stale report stays in view.
        BrowserTag = QStringLiteral("Load");
        WebBrowser1->setHtml(QString());
        warten();
    }
    mnuDrucken->setEnabled(m_geladen);
    mnuExcelExport->setEnabled(m_geladen);
    setCaption(QStringLiteral("Velmora"));

    QApplication::restoreOverrideCursor();
    m_imAufbau = false;
    if (fehler) fehlerMelden(QStringLiteral("Der Bericht konnte nicht erstellt werden."), fehler);
    emit berichtAngezeigt(m_geladen);
}

bool frmAnzeige_WEB_Browser::Seite_Laden(const QString& path) {
    if (!WebBrowser1) return false;
    BrowserTag = QStringLiteral("Load");
    m_ladeErfolg = false;
    WebBrowser1->load(QUrl::fromLocalFile(path));
    return warten();
}

bool frmAnzeige_WEB_Browser::warten() {
    QElapsedTimer uhr;
    uhr.start();
    while (!BrowserTag.isEmpty() && uhr.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    const bool ok = BrowserTag.isEmpty() && m_ladeErfolg;
    BrowserTag.clear();
    return ok;
}

void frmAnzeige_WEB_Browser::mnuDrucken_Click() {
    plat::Reg_Wert_Schreiben(kSeiteneinrichtung, QStringLiteral("footer"), plat::formatDate(QDate::currentDate()));
    plat::Reg_Wert_Schreiben(kSeiteneinrichtung, QStringLiteral("header"), QString());
    for (const char* rand : {"margin_bottom", "margin_left", "margin_right", "margin_top"})
        plat::Reg_Wert_Schreiben(kSeiteneinrichtung, QString::fromLatin1(rand), QStringLiteral("0.50000"));
    plat::Reg_Wert_Schreiben(kSchrift, QStringLiteral("IEPropFontName"), QStringLiteral("Arial"));

    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(mdlAnzeigeWEB_Browser::gDruckAusrichtung == 2 ? QPageLayout::Landscape
                                                                             : QPageLayout::Portrait);
    const bool drucken = Druckdialog ? Druckdialog(printer, this) : [&] {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    }();
    if (drucken) Drucken(printer);
}

bool frmAnzeige_WEB_Browser::Drucken(QPrinter& printer) {
    if (!WebBrowser1) return false;
    plat::PrintDecoration deko;
    deko.marginsInch =
        QMarginsF(randZoll(kSeiteneinrichtung, "margin_left"), randZoll(kSeiteneinrichtung, "margin_top"),
                  randZoll(kSeiteneinrichtung, "margin_right"), randZoll(kSeiteneinrichtung, "margin_bottom"));
    deko.header = plat::Reg_Wert_Lesen(kSeiteneinrichtung, QStringLiteral("header")).value_or(QString());
    deko.footer = plat::Reg_Wert_Lesen(kSeiteneinrichtung, QStringLiteral("footer")).value_or(QString());
    deko.fontName = plat::Reg_Wert_Lesen(kSchrift, QStringLiteral("IEPropFontName")).value_or(QStringLiteral("Arial"));

    auto fehler = [](const QString& text) {
        const QString satz = QStringLiteral("Der Bericht konnte nicht gedruckt werden.");
        mdlFehler::Fehlerprotokoll_Schreiben(satz, text);
        plat::MsgBox(satz + QStringLiteral("\n\n") + text, plat::mb::Exclamation);
        return false;
    };
    QTemporaryDir ordner;
    if (!ordner.isValid()) return fehler(QStringLiteral("Es konnte kein temporärer Ordner angelegt werden."));
    const QString pdf = ordner.filePath(QStringLiteral("bericht.pdf"));

    const QPageLayout drucker = printer.pageLayout();
    const QPageLayout layout(drucker.pageSize(), drucker.orientation(), deko.marginsInch, QPageLayout::Inch);
    bool fertig = false, ok = false;
    QEventLoop schleife;
    const auto verbindung =
        connect(WebBrowser1->page(), &QWebEnginePage::pdfPrintingFinished, this, [&](const QString&, bool erfolg) {
            fertig = true;
            ok = erfolg;
            schleife.quit();
        });
    WebBrowser1->page()->printToPdf(pdf, layout);
    if (!fertig) {
        QTimer::singleShot(60000, &schleife, &QEventLoop::quit);
        schleife.exec();
    }
    disconnect(verbindung);
    if (!fertig || !ok) return fehler(QStringLiteral("Die Seiten konnten nicht aufbereitet werden."));

    QString text;
    if (!plat::printPdfPages(pdf, printer, deko, &text)) return fehler(text);
    return true;
}

void frmAnzeige_WEB_Browser::mnuExcelExport_Click() { mdlExcel::Excel_Export(); }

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
    Seiteneinrichtung_Zuruecksetzen();
    hide();
}

bool frmAnzeige_WEB_Browser::QueryUnload(int) {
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
    // in the event loop; a later activation from the window system then changes nothing.
    QTimer::singleShot(0, w, [w] {
        if (w->isVisible() && plat::lastActiveForm() != w) w->handleActivation();
    });
    return true;
}
