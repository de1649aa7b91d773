// The report viewer's printing: the print copy laid out in a page of its own, fitted to the paper, made into a
// PDF and handed to the printer. Each step goes on when the engine answers, from the event loop that runs then
// (a box or dialog of the program may be open meanwhile); nothing here waits in a loop of its own but Drucken,
// for callers that need the outcome, and a print called off while the engine makes its PDF (pdfAbwarten).
#include "reports/frmAnzeige_WEB_Browser.h"

#include "platform/ending.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/printing.h"
#include "platform/registry.h"
#include "platform/tempfiles.h"
#include "platform/valuetext.h"
#include "reports/Druckfassung.h"
#include "reports/mdlAnzeigeWEB_Browser.h"
#include "shell/mdlFehler.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QPageLayout>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The steps of a print that nothing outside the program shows (the engine makes the PDF; a print called off waits for
// it) are told under this category, off unless it is turned on (QT_LOGGING_RULES="velmora.druck.info=true").
Q_LOGGING_CATEGORY(lcDruck, "velmora.druck", QtWarningMsg)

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

const QString kNichtAufbereitet = QStringLiteral("Die Seiten konnten nicht aufbereitet werden.");

// What the windows say while a print called off waits for the engine: when the viewer closes, and at the program's end.
const QString kAbbruchFenster =
    QStringLiteral("Der Druck wird abgebrochen. Das Fenster wird geschlossen, sobald das geschehen ist.");
const QString kAbbruchEnde =
    QStringLiteral("Der Druck wird abgebrochen. Das Programm wird beendet, sobald das geschehen ist.");

// How long a print called off waits for the engine to hand over the PDF it is making: far above the time a PDF of
// the longest report takes.
constexpr int kPdfSchranke = 60000;
const QString kOhneSkript = QStringLiteral(
    "Die Seiten konnten nicht aufbereitet werden: dem Programm fehlt das Skript, das die Seiten einpasst "
    "(druckfassung.js). Bitte installieren Sie das Programm neu.");

}  // namespace

// One print: its printer, the folder of its print copy and PDF, the page in which the copy is laid out and its
// profile (the viewer's settings, children of the viewer), and how it ended.
struct frmAnzeige_WEB_Browser::DruckLauf {
    std::unique_ptr<QPrinter> eigenerDrucker;  // the print dialog's printer; else the caller's lives meanwhile
    QPrinter* drucker = nullptr;
    std::unique_ptr<QTemporaryDir> ordner;
    QString kopie, pdf;
    QPageLayout layout;
    QPointer<QWebEnginePage> seite;
    QPointer<QWebEngineProfile> profil;
    QElapsedTimer uhr;
    Druckzeiten zeiten;
    bool pdfLaeuft = false;  // the engine makes the PDF: from printToPdf until it hands the PDF over
    bool beendet = false;
    bool gedruckt = false;
};

void frmAnzeige_WEB_Browser::mnuDrucken_Click() {
    if (plat::endRequested()) return;
    if (m_druck) {
        druckLaeuftMelden();
        return;
    }
    plat::Reg_Wert_Schreiben(kSeiteneinrichtung, QStringLiteral("footer"), plat::formatDate(QDate::currentDate()));
    plat::Reg_Wert_Schreiben(kSeiteneinrichtung, QStringLiteral("header"), QString());
    for (const char* rand : {"margin_bottom", "margin_left", "margin_right", "margin_top"})
        plat::Reg_Wert_Schreiben(kSeiteneinrichtung, QString::fromLatin1(rand), QStringLiteral("0.50000"));
    plat::Reg_Wert_Schreiben(kSchrift, QStringLiteral("IEPropFontName"), QStringLiteral("Arial"));

    // The printer lives with the print, which goes on after this handler has returned.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPageOrientation(mdlAnzeigeWEB_Browser::gDruckAusrichtung == 2 ? QPageLayout::Landscape
                                                                              : QPageLayout::Portrait);
    const QPointer<frmAnzeige_WEB_Browser> selbst(this);
    const bool drucken = Druckdialog ? Druckdialog(*printer, this) : [&] {
        QPrintDialog dialog(printer.get(), this);
        return dialog.exec() == QDialog::Accepted;
    }();
    if (!drucken || !selbst || plat::endRequested()) return;
    QPrinter* p = printer.get();
    druckBeginnen(p, std::move(printer));
}

bool frmAnzeige_WEB_Browser::Drucken(QPrinter& printer) {
    const std::shared_ptr<DruckLauf> lauf = druckBeginnen(&printer, nullptr);
    if (!lauf) return false;
    const QPointer<frmAnzeige_WEB_Browser> selbst(this);
    if (!lauf->beendet) {
        const plat::NestedWait warte;
        QEventLoop schleife;
        connect(this, &frmAnzeige_WEB_Browser::druckBeendet, &schleife, [&] {
            if (lauf->beendet) schleife.quit();
        });
        connect(this, &QObject::destroyed, &schleife, &QEventLoop::quit);
        schleife.exec();
    }
    // The wait ended before the print (the program ends): the print goes, before the caller's printer.
    if (selbst && !lauf->beendet) druckEnde(lauf, QString());
    return lauf->gedruckt;
}

std::shared_ptr<frmAnzeige_WEB_Browser::DruckLauf> frmAnzeige_WEB_Browser::druckBeginnen(
    QPrinter* drucker, std::unique_ptr<QPrinter> eigener) {
    if (!WebBrowser1 || !m_geladen || plat::endRequested()) return nullptr;
    if (m_druck) {
        druckLaeuftMelden();
        return nullptr;
    }
    // From here the print is being prepared: a second one is refused, closing the viewer asks first, and the
    // viewer's unload calls it off.
    const auto lauf = std::make_shared<DruckLauf>();
    lauf->eigenerDrucker = std::move(eigener);
    lauf->drucker = drucker;
    m_druck = lauf;
    lauf->uhr.start();
    m_druckzeiten = {};
    m_einpassung.clear();
    setCursor(Qt::BusyCursor);
    lblDruck->setText(QStringLiteral("Der Bericht wird für den Druck aufbereitet ..."));
    lblDruck->show();

    const QMarginsF rand(randZoll(kSeiteneinrichtung, "margin_left"), randZoll(kSeiteneinrichtung, "margin_top"),
                         randZoll(kSeiteneinrichtung, "margin_right"), randZoll(kSeiteneinrichtung, "margin_bottom"));
    const QString kopf = plat::Reg_Wert_Lesen(kSeiteneinrichtung, QStringLiteral("header")).value_or(QString());
    const QString fuss = plat::Reg_Wert_Lesen(kSeiteneinrichtung, QStringLiteral("footer")).value_or(QString());
    const QString schrift =
        plat::Reg_Wert_Lesen(kSchrift, QStringLiteral("IEPropFontName")).value_or(QStringLiteral("Arial"));

    // The print copy (names, addresses, telephone numbers) and its PDF lie in a folder of their own inside the
    // program's temporary folder: it goes with the print, and with the program should that end first.
    const QString temp = plat::tempFolder();
    if (!temp.isEmpty())
        lauf->ordner = std::make_unique<QTemporaryDir>(plat::joinPath(temp, QStringLiteral("druck-XXXXXX")));
    if (!lauf->ordner || !lauf->ordner->isValid()) {
        druckEnde(lauf, QStringLiteral("Es konnte kein temporärer Ordner angelegt werden."));
        return lauf;
    }
    lauf->kopie = lauf->ordner->filePath(QStringLiteral("druck.html"));
    lauf->pdf = lauf->ordner->filePath(QStringLiteral("bericht.pdf"));
    {
        QFile quelle(mdlAnzeigeWEB_Browser::Berichtsdatei());
        if (!quelle.open(QIODevice::ReadOnly)) {
            druckEnde(lauf, QStringLiteral("Die Berichtsdatei konnte nicht gelesen werden."));
            return lauf;
        }
        QFile ziel(lauf->kopie);
        if (!ziel.open(QIODevice::WriteOnly) ||
            ziel.write(Druckfassung::Druckfassung_Erstellen(quelle.readAll(), rand, kopf, fuss, schrift)) < 0) {
            druckEnde(lauf, QStringLiteral("Die Druckfassung konnte nicht geschrieben werden."));
            return lauf;
        }
    }
    lauf->zeiten.kopie = lauf->uhr.elapsed();
    // The page texts sit in a band of the top and bottom margin; the page keeps the rest of each margin.
    QMarginsF seitenRand = rand;
    if (!kopf.isEmpty()) seitenRand.setTop(std::max(0.0, rand.top() - Druckfassung::Band(rand.top())));
    if (!fuss.isEmpty()) seitenRand.setBottom(std::max(0.0, rand.bottom() - Druckfassung::Band(rand.bottom())));
    const QPageLayout papier = drucker->pageLayout();
    lauf->layout = QPageLayout(papier.pageSize(), papier.orientation(), seitenRand, QPageLayout::Inch);

    // The print copy is laid out in a page of its own; the shown page stays as it is. The page has a profile of
    // its own, so that the engine lays it out in a process of its own, beside the shown report and free of what
    // earlier prints left there. The page's answers are taken up from the event loop (queued), never inside the
    // engine's call, so that a step may show a box or the print be called off without the page on the stack.
    lauf->profil = neuesProfil();
    lauf->seite = new QWebEnginePage(lauf->profil, this);
    QWebEnginePage* seite = lauf->seite;
    connect(
        seite, &QWebEnginePage::loadFinished, this, [this, lauf](bool ok) { druckEinpassen(lauf, ok); },
        Qt::QueuedConnection);
    // The engine no longer makes the PDF once it has handed it over or the page's process has ended.
    connect(seite, &QWebEnginePage::pdfPrintingFinished, this, [lauf] { lauf->pdfLaeuft = false; });
    connect(seite, &QWebEnginePage::renderProcessTerminated, this, [lauf] { lauf->pdfLaeuft = false; });
    connect(
        seite, &QWebEnginePage::pdfPrintingFinished, this,
        [this, lauf](const QString&, bool ok) { druckAusgeben(lauf, ok); }, Qt::QueuedConnection);
    connect(
        seite, &QWebEnginePage::renderProcessTerminated, this,
        [this, lauf](auto, int) {
            druckEnde(lauf, QStringLiteral("Die Seiten konnten nicht aufbereitet werden: die Aufbereitung wurde "
                                           "unerwartet beendet."));
        },
        Qt::QueuedConnection);
    seite->load(QUrl::fromLocalFile(lauf->kopie));
    return lauf;
}

void frmAnzeige_WEB_Browser::druckEinpassen(const std::shared_ptr<DruckLauf>& lauf, bool geladen) {
    if (lauf->beendet || !lauf->seite) return;
    if (!geladen) return druckEnde(lauf, kNichtAufbereitet);
    lauf->zeiten.geladen = lauf->uhr.elapsed();
    // Fitted to the printable width (Druckfassung::Seiten_Einpassen_Skript): repeated headings, a pupil's contact
    // rows kept with the pupil, the content scaled where it is wider. The script's answer comes from the engine;
    // the next step follows from the event loop.
    const double breitePx = lauf->layout.paintRect(QPageLayout::Inch).width() * 96.0;
    const QString skript = Druckfassung::Seiten_Einpassen_Skript(breitePx);
    if (skript.isEmpty()) return druckEnde(lauf, kOhneSkript);
    const QPointer<frmAnzeige_WEB_Browser> selbst(this);
    lauf->seite->runJavaScript(skript, QWebEngineScript::ApplicationWorld, [selbst, lauf](const QVariant& v) {
        if (!selbst) return;
        const QString einpassung = v.typeId() == QMetaType::QString ? v.toString() : QString();
        QMetaObject::invokeMethod(
            selbst.data(), [selbst, lauf, einpassung] { selbst->druckPdf(lauf, einpassung); }, Qt::QueuedConnection);
    });
}

void frmAnzeige_WEB_Browser::druckPdf(const std::shared_ptr<DruckLauf>& lauf, const QString& einpassung) {
    if (lauf->beendet || !lauf->seite) return;
    m_einpassung = einpassung;
    if (einpassung.isEmpty()) return druckEnde(lauf, kNichtAufbereitet);
    lauf->zeiten.eingepasst = lauf->uhr.elapsed();
    lauf->pdfLaeuft = true;
    qCInfo(lcDruck, "the engine makes the PDF (%lld ms after the print began)",
           static_cast<long long>(lauf->zeiten.eingepasst));
    lauf->seite->printToPdf(lauf->pdf, lauf->layout);
}

void frmAnzeige_WEB_Browser::druckAusgeben(const std::shared_ptr<DruckLauf>& lauf, bool pdfOk) {
    // The PDF is complete: it is printed, whatever the page's process does from now on.
    if (lauf->beendet) return;
    if (!pdfOk) return druckEnde(lauf, kNichtAufbereitet);
    lauf->zeiten.pdf = lauf->uhr.elapsed();
    QString text;
    if (!plat::printPdfPages(lauf->pdf, *lauf->drucker, &text)) return druckEnde(lauf, text);
    druckEnde(lauf, QString(), true);
}

void frmAnzeige_WEB_Browser::druckEnde(const std::shared_ptr<DruckLauf>& lauf, const QString& fehler, bool gedruckt) {
    if (lauf->beendet) return;
    lauf->beendet = true;
    lauf->gedruckt = gedruckt;
    if (pdfAbwarten(lauf)) {
        delete lauf->seite;  // before the folder of its print copy goes, and before its profile
        delete lauf->profil;
    }
    lauf->ordner.reset();  // the print copy and the PDF made from it
    if (m_druck == lauf) {
        m_druckzeiten = lauf->zeiten;  // lauf may be m_druck itself
        m_druck.reset();
        unsetCursor();
        lblDruck->hide();
        lblDruck->clear();
    }
    if (!fehler.isEmpty()) {
        const QString satz = QStringLiteral("Der Bericht konnte nicht gedruckt werden.");
        mdlFehler::Fehlerprotokoll_Schreiben(satz, fehler);
        plat::MsgBox(satz + QStringLiteral("\n\n") + fehler, plat::mb::Exclamation);
    }
    emit druckBeendet(gedruckt);
}

bool frmAnzeige_WEB_Browser::pdfAbwarten(const std::shared_ptr<DruckLauf>& lauf) {
    if (!lauf->pdfLaeuft || !lauf->seite) return true;
    // The engine ends the whole program when a page goes while it makes the page's PDF: the print called off waits
    // until the PDF is handed over (what follows from it is not done: the print has ended). Input waits meanwhile;
    // the end of the program does not end this wait.
    // No loop of its own: once the end is requested a new event loop would return at once.
    // The viewer says what it waits for, and so does every window on the screen where the program ends then.
    const bool ende = plat::programEnding();
    qCInfo(lcDruck, "called off while the engine makes the PDF: waiting until it is handed over");
    const QString& text = ende ? kAbbruchEnde : kAbbruchFenster;
    lblDruck->setText(text);
    std::vector<QWidget*> fenster{this};
    if (ende)
        for (QWidget* w : plat::shownForms())
            if (w != this) fenster.push_back(w);
    const plat::WaitNotice hinweis(text, fenster);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto zeiger = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    QElapsedTimer uhr;
    uhr.start();
    QTimer wecker;  // wakes the wait now and then, so that it sees the time pass
    wecker.start(50);
    while (lauf->pdfLaeuft && lauf->seite && uhr.elapsed() < kPdfSchranke)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    if (!lauf->pdfLaeuft || !lauf->seite) return true;
    // An engine that never hands it over: the page and its profile stay with the engine until the program ends.
    lauf->seite->setParent(nullptr);
    if (lauf->profil) lauf->profil->setParent(nullptr);
    return false;
}

bool frmAnzeige_WEB_Browser::druckLaeuftMelden() {
    plat::MsgBox(QStringLiteral("Der Bericht wird gerade gedruckt. Bitte warten Sie, bis der Druck fertig ist."),
                 plat::mb::Exclamation);
    return false;
}

bool frmAnzeige_WEB_Browser::schliessenErlaubt() {
    if (!m_druck) return true;
    return plat::MsgBox(QStringLiteral("Der Bericht wird gerade gedruckt. Das Fenster bleibt offen, bis der Druck "
                                       "fertig ist.\n\nSoll der Druck abgebrochen und das Fenster geschlossen "
                                       "werden?"),
                        plat::mb::YesNo | plat::mb::Question | plat::mb::DefaultButton2) == plat::mb::Yes;
}

void frmAnzeige_WEB_Browser::Druck_Abbrechen() {
    // Without a word: the page goes at once (none of its code runs below: its answers are queued).
    if (m_druck) druckEnde(m_druck, QString());
}
