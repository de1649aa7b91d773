// The course of a print: one print at a time, the viewer's closing while a print is prepared (asked, then
// kept or called off), the main window closed during a print (the program ends without a crash and the print
// is called off), a print whose page process dies or whose fitting script is missing ends at once with a
// message, the page the print is prepared in runs at the program's priority, and the print copy lies in the
// program's own temporary folder and is gone after every end of a print and of the program.
#include "druck_fixture.h"

#include "app/app.h"
#include "app/frmStart.h"
#include "platform/tempfiles.h"

#include <sys/resource.h>
#include <unistd.h>
#include <QDialog>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QStatusTipEvent>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <functional>
#include <ostream>

namespace {

using Ablauf = druck::DruckTest;

const QString kDrucktGerade =
    QStringLiteral("Der Bericht wird gerade gedruckt. Bitte warten Sie, bis der Druck fertig ist.");
const QString kAbbrechenFrage = QStringLiteral(
    "Der Bericht wird gerade gedruckt. Das Fenster bleibt offen, bis der Druck fertig ist.\n\n"
    "Soll der Druck abgebrochen und das Fenster geschlossen werden?");

// The program's temporary folder of this process (not made by asking).
QString eigenerTempOrdner() {
    return QDir(QDir::tempPath()).filePath(QStringLiteral("velmora-%1").arg(QCoreApplication::applicationPid()));
}

// The files below a folder (none when it is missing).
QStringList dateienIn(const QString& ordner) {
    QStringList dateien;
    QDirIterator it(ordner, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) dateien << it.next();
    return dateien;
}

QPrinter* pdfDrucker(QPrinter& p, const QString& pdf) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(pdf);
    return &p;
}

const QString kAbbruchFenster =
    QStringLiteral("Der Druck wird abgebrochen. Das Fenster wird geschlossen, sobald das geschehen ist.");
const QString kAbbruchEnde =
    QStringLiteral("Der Druck wird abgebrochen. Das Programm wird beendet, sobald das geschehen ist.");
const QString kAufbereitet = QStringLiteral("Der Bericht wird für den Druck aufbereitet ...");

// Every notice a window shows while the program waits (plat::WaitNotice), as it is shown: the window it stands on,
// its text, and the viewer's status line then.
class Hinweise : public QObject {
public:
    struct Gesehen {
        QString fenster, text, statuszeile;
        bool operator==(const Gesehen&) const = default;
    };
    Hinweise() { qApp->installEventFilter(this); }
    ~Hinweise() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* l = qobject_cast<QLabel*>(o);
        if (e->type() == QEvent::Show && l && l->objectName() == QLatin1String("Wartehinweis"))
            gesehen.push_back({l->window()->objectName(), l->text(),
                               plat::isLoaded<frmAnzeige_WEB_Browser>()
                                   ? plat::form<frmAnzeige_WEB_Browser>()->lblDruck->text()
                                   : QString()});
        return false;
    }
    std::vector<Gesehen> gesehen;
};
void PrintTo(const Hinweise::Gesehen& g, std::ostream* os) {
    *os << g.fenster.toStdString() << ": " << g.text.toStdString() << " | " << g.statuszeile.toStdString();
}

// Calls fn once the engine has been asked for the PDF of the print being prepared (the print is fitted).
void sobaldDasPdfEntsteht(frmAnzeige_WEB_Browser* w, const std::function<void()>& fn) {
    auto* blick = new QTimer(w);
    QObject::connect(blick, &QTimer::timeout, w, [w, blick, fn] {
        if (!w->druckLaeuft() || w->letzteEinpassung().isEmpty()) return;
        blick->deleteLater();
        blick->stop();
        fn();
    });
    blick->start(0);
}

// The page in which the viewer prepares its print; nullptr while none is prepared.
QWebEnginePage* druckSeite(frmAnzeige_WEB_Browser* w) {
    for (QWebEnginePage* s : w->findChildren<QWebEnginePage*>())
        if (s != w->WebBrowser1->page()) return s;
    return nullptr;
}

}  // namespace

// A second print asked for while one is prepared (through "&Drucken" or directly) is refused with a word;
// the first one is printed. The print copy lies in the program's own temporary folder meanwhile, and
// nothing of it is left afterwards.
TEST_F(Ablauf, ASecondPrintIsRefusedWhileOneIsPreparedAndNoPrintCopyIsLeft) {
    frmAnzeige_WEB_Browser* w = anzeigen(listeMitKontakten);
    ASSERT_NE(w, nullptr);
    const QString erste = root.file(QStringLiteral("erste.pdf")), zweite = root.file(QStringLiteral("zweite.pdf"));
    int dialoge = 0;
    bool zweiteOk = true;
    QStringList kopien;
    frmAnzeige_WEB_Browser::Druckdialog = [&](QPrinter& p, QWidget*) {
        ++dialoge;
        pdfDrucker(p, dialoge == 1 ? erste : zweite);
        return true;
    };
    QString zeile;
    QTimer::singleShot(0, w, [&] {
        kopien = dateienIn(eigenerTempOrdner());
        QPrinter p(QPrinter::HighResolution);
        zweiteOk = w->Drucken(*pdfDrucker(p, zweite));
        w->mnuDrucken_Click();
        // On the way to "&Drucken" the menu tells the window the status tip of each entry it points at: none.
        QStatusTipEvent tip{QString()};
        QCoreApplication::sendEvent(w->menuBar(), &tip);
        zeile = w->lblDruck->isVisible() ? w->lblDruck->text() : QString();
    });
    w->mnuDrucken_Click();
    ASSERT_TRUE(w->druckLaeuft());
    EXPECT_EQ(w->lblDruck->text(), kAufbereitet);
    druckAbwarten(w);
    // The status line showed the print until it ended.
    EXPECT_EQ(zeile, kAufbereitet);
    EXPECT_FALSE(w->lblDruck->isVisible());
    EXPECT_FALSE(zweiteOk);
    EXPECT_EQ(dialoge, 1) << "the print dialog opened for a second print";
    EXPECT_EQ(boxen.texts(), (std::vector<QString>{kDrucktGerade, kDrucktGerade}));
    EXPECT_TRUE(QFileInfo::exists(erste));
    EXPECT_FALSE(QFileInfo::exists(zweite));
    EXPECT_TRUE(std::any_of(kopien.begin(), kopien.end(), [](const QString& f) { return f.endsWith(".html"); }))
        << kopien.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(dateienIn(eigenerTempOrdner()).isEmpty());
    // Once the print is done, the next one runs.
    boxen.clear();
    QPrinter p(QPrinter::HighResolution);
    EXPECT_TRUE(w->Drucken(*pdfDrucker(p, zweite)));
    EXPECT_TRUE(boxen.shown().empty());
}

// Closing the viewer (close box or "&Fenster schliessen") while a print is prepared asks; "Nein" keeps the
// window and the print, "Ja" calls the print off silently and closes the window. No print copy is left. Called off
// while the engine makes its PDF, the print waits for it: meanwhile the viewer says so in a notice and in its status
// line (and no other window does: the program goes on).
TEST_F(Ablauf, ClosingTheViewerWhilePrintingAsksAndKeepsOrCallsOffThePrint) {
    struct Fall {
        const char* name;
        bool schliessfeld;  // the close box; else "&Fenster schliessen"
        int antwort;
        bool beimPdf = false;  // once the engine has been asked for the PDF; else at once
    };
    const Fall faelle[] = {{"close box, no", true, plat::mb::No},
                           {"close box, yes", true, plat::mb::Yes},
                           {"menu, no", false, plat::mb::No},
                           {"menu, yes", false, plat::mb::Yes},
                           {"close box while the PDF is made, yes", true, plat::mb::Yes, true},
                           {"menu while the PDF is made, no", false, plat::mb::No, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frmAnzeige_WEB_Browser* w = anzeigen(listeMitKontakten);
        ASSERT_NE(w, nullptr);
        QPointer<frmAnzeige_WEB_Browser> fenster(w);
        boxen.clear();
        boxen.answer(f.antwort);
        const QString pdf = root.file(QStringLiteral("druck.pdf"));
        QFile::remove(pdf);
        bool sichtbar = false;
        const auto schliessen = [&] {
            if (f.schliessfeld)
                w->close();
            else
                w->mnuFensterSchliessen_Click();
            sichtbar = fenster && fenster->isVisible();
        };
        if (f.beimPdf)
            sobaldDasPdfEntsteht(w, schliessen);
        else
            QTimer::singleShot(0, w, schliessen);
        const Hinweise hinweise;
        QPrinter p(QPrinter::HighResolution);
        const bool gedruckt = w->Drucken(*pdfDrucker(p, pdf));
        EXPECT_EQ(hinweise.gesehen, (f.beimPdf && f.antwort == plat::mb::Yes
                                         ? std::vector<Hinweise::Gesehen>{{QStringLiteral("frmAnzeige_WEB_Browser"),
                                                                           kAbbruchFenster, kAbbruchFenster}}
                                         : std::vector<Hinweise::Gesehen>{}));
        ASSERT_EQ(boxen.shown().size(), 1u);
        EXPECT_EQ(boxen.shown()[0].text, kAbbrechenFrage);
        EXPECT_EQ(boxen.shown()[0].style, plat::mb::YesNo | plat::mb::Question | plat::mb::DefaultButton2);
        const bool behalten = f.antwort == plat::mb::No;
        EXPECT_EQ(gedruckt, behalten);
        EXPECT_EQ(sichtbar, behalten);
        EXPECT_EQ(QFileInfo::exists(pdf), behalten);
        EXPECT_TRUE(dateienIn(eigenerTempOrdner()).isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (fenster) fenster->mnuFensterSchliessen_Click();
    }
}

// Another box of the program is open while the print is prepared (a dialog with a loop of its own, as the
// export's save dialog): the print goes on and ends meanwhile. The page's process ends right after the engine has
// completed the PDF: the complete PDF is printed all the same, without a message.
TEST_F(Ablauf, APrintEndsWhileAnotherBoxIsOpenAndAPdfThatIsCompleteIsPrinted) {
    frmAnzeige_WEB_Browser* w = anzeigen(listeMitKontakten);
    ASSERT_NE(w, nullptr);
    const QString pdf = root.file(QStringLiteral("druck.pdf"));
    frmAnzeige_WEB_Browser::Druckdialog = [pdf](QPrinter& p, QWidget*) {
        pdfDrucker(p, pdf);
        return true;
    };
    bool beendet = false;
    QTimer blick;
    QObject::connect(&blick, &QTimer::timeout, w, [&] {
        QWebEnginePage* seite = druckSeite(w);
        if (!seite) return;
        blick.stop();
        QObject::connect(seite, &QWebEnginePage::pdfPrintingFinished, seite, [&, seite](const QString&, bool ok) {
            if (ok) beendet = ::kill(static_cast<pid_t>(seite->renderProcessPid()), SIGKILL) == 0;
        });
    });
    blick.start(1);
    bool endeInDerBox = false;
    QTimer::singleShot(0, w, [&] {
        QDialog box(w);
        box.setModal(true);
        QTimer zu;
        QObject::connect(&zu, &QTimer::timeout, &box, [&] {
            if (w->druckLaeuft()) return;
            endeInDerBox = true;
            box.reject();
        });
        zu.start(10);
        // A guard far above any real time, so that a print that cannot go on fails the test instead of hanging it.
        QTimer::singleShot(testenv::kSchranke, &box, &QDialog::reject);
        box.exec();
    });
    w->mnuDrucken_Click();
    druckAbwarten(w);
    QCoreApplication::processEvents();
    EXPECT_TRUE(endeInDerBox) << "the print did not end while the box was open";
    EXPECT_TRUE(beendet);
    EXPECT_TRUE(boxen.shown().empty()) << boxen.shown()[0].text.toStdString();
    QPdfDocument gedruckt;
    ASSERT_EQ(gedruckt.load(pdf), QPdfDocument::Error::None);
    EXPECT_GT(gedruckt.pageCount(), 0);
    EXPECT_TRUE(dateienIn(eigenerTempOrdner()).isEmpty());
}

// The process that lays out the print copy ends: the print ends at once with a message, not after a time (the
// wait has no clock; the message names the ended process as the cause). Prints how long it took, never fails on it.
TEST_F(Ablauf, APrintWhosePageProcessEndsFailsAtOnceWithAMessage) {
    frmAnzeige_WEB_Browser* w = anzeigen(listeMitKontakten);
    ASSERT_NE(w, nullptr);
    QTimer blick;
    bool beendet = false;
    QObject::connect(&blick, &QTimer::timeout, w, [&] {
        QWebEnginePage* seite = druckSeite(w);
        if (beendet || !seite || seite->renderProcessPid() <= 0) return;
        beendet = ::kill(static_cast<pid_t>(seite->renderProcessPid()), SIGKILL) == 0;
    });
    blick.start(5);
    QElapsedTimer uhr;
    uhr.start();
    QPrinter p(QPrinter::HighResolution);
    const QString pdf = root.file(QStringLiteral("druck.pdf"));
    EXPECT_FALSE(w->Drucken(*pdfDrucker(p, pdf)));
    blick.stop();
    EXPECT_TRUE(beendet);
    std::printf("[ Zeit     ] the print whose page process ended: over after %lld ms\n",
                static_cast<long long>(uhr.elapsed()));
    EXPECT_EQ(boxen.texts(),
              (std::vector<QString>{QStringLiteral("Der Bericht konnte nicht gedruckt werden.\n\n"
                                                   "Die Seiten konnten nicht aufbereitet werden: die "
                                                   "Aufbereitung wurde unerwartet beendet.")}));
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(dateienIn(eigenerTempOrdner()).isEmpty());
    // The viewer still prints.
    boxen.clear();
    EXPECT_TRUE(w->Drucken(p));
    EXPECT_TRUE(boxen.shown().empty());
}

// The page a print is prepared in is never shown: its process runs at the program's priority all the same, not
// behind every other program of the machine, as the engine runs the process of a page that is not shown. The
// engine's switch for it joins the switches the user set for the engine, once.
TEST_F(Ablauf, ThePageOfAPrintRunsAtTheProgramsPriorityAndTheUsersEngineSwitchesStay) {
    const bool gesetzt = qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS");
    const QByteArray vorher = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--eigener-schalter");
    frmAnzeige_WEB_Browser::Browser_Vorrang_Einstellen();
    frmAnzeige_WEB_Browser::Browser_Vorrang_Einstellen();
    EXPECT_EQ(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), "--eigener-schalter --disable-renderer-backgrounding");
    if (gesetzt)
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", vorher);
    else
        qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");

    frmAnzeige_WEB_Browser* w = anzeigen(listeMitKontakten);
    ASSERT_NE(w, nullptr);
    const int eigene = ::getpriority(PRIO_PROCESS, 0);
    int hoechste = INT_MIN;  // the largest nice value the print's page process had
    QTimer blick;
    QObject::connect(&blick, &QTimer::timeout, w, [&] {
        QWebEnginePage* seite = druckSeite(w);
        if (!seite || seite->renderProcessPid() <= 0) return;
        errno = 0;
        const int nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(seite->renderProcessPid()));
        if (errno == 0) hoechste = std::max(hoechste, nice);
    });
    blick.start(5);
    QPrinter p(QPrinter::HighResolution);
    EXPECT_TRUE(w->Drucken(*pdfDrucker(p, root.file(QStringLiteral("druck.pdf")))));
    blick.stop();
    ASSERT_NE(hoechste, INT_MIN) << "the print's page process was never seen";
    EXPECT_LE(hoechste, eigene);
}

// A program whose script that fits the pages is missing fails to print with a word and prints nothing: a
// report is never printed unfitted.
TEST_F(Ablauf, APrintWithoutTheFittingScriptFailsWithAMessageAndPrintsNothing) {
    frmAnzeige_WEB_Browser* w = anzeigen(listeMitKontakten);
    ASSERT_NE(w, nullptr);
    QPrinter p(QPrinter::HighResolution);
    const QString pdf = root.file(QStringLiteral("druck.pdf"));
    {
        Q_CLEANUP_RESOURCE(druckfassung);
        const auto zurueck = qScopeGuard([] { Q_INIT_RESOURCE(druckfassung); });
        ASSERT_FALSE(QFile::exists(QStringLiteral(":/reports/druckfassung.js")));
        EXPECT_FALSE(w->Drucken(*pdfDrucker(p, pdf)));
    }
    EXPECT_EQ(boxen.texts(),
              (std::vector<QString>{QStringLiteral("Der Bericht konnte nicht gedruckt werden.\n\n"
                                                   "Die Seiten konnten nicht aufbereitet werden: dem Programm fehlt "
                                                   "das Skript, das die Seiten einpasst (druckfassung.js). Bitte "
                                                   "installieren Sie das Programm neu.")}));
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(dateienIn(eigenerTempOrdner()).isEmpty());
    // With its script back, the viewer prints.
    boxen.clear();
    EXPECT_TRUE(w->Drucken(p));
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_TRUE(QFileInfo::exists(pdf));
}

// The child half of the next test: the program runs as main() runs it, a report is printed, and the main
// window is closed while the print is prepared. Runs only in the process that test starts.
TEST_F(Ablauf, ChildClosesTheMainWindowWhilePrinting) {
    if (!qEnvironmentVariableIsSet("VELMORA_DRUCK_KIND")) GTEST_SKIP() << "runs only as the child of the test below";
    const QString pdf = root.file(QStringLiteral("druck.pdf"));
    bool gedruckt = true, gelaufen = false;
    const bool beimPdf = qEnvironmentVariable("VELMORA_DRUCK_KIND") == QLatin1String("pdf");
    const Hinweise hinweise;
    QTimer::singleShot(0, [&] {
        frmAnzeige_WEB_Browser* w = anzeigen(breitesteListe);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->berichtGeladen());
        frmAnzeige_WEB_Browser::Druckdialog = [pdf](QPrinter& p, QWidget*) {
            pdfDrucker(p, pdf);
            return true;
        };
        // Inside the print's wait: at its first (the print copy loading), once the print copy has loaded (the next
        // event the print's waits process: at the latest while it is fitted to the paper), or right after the engine
        // was asked for the PDF (the page may not go before the engine hands it over); or the program is told to
        // end by a signal.
        auto schliessen = [] { plat::form<frmStart>()->close(); };
        if (qEnvironmentVariable("VELMORA_DRUCK_KIND") == QLatin1String("geladen")) {
            auto* blick = new QTimer(w);
            QObject::connect(blick, &QTimer::timeout, w, [w, blick, schliessen] {
                if (QWebEnginePage* seite = druckSeite(w)) {
                    QObject::connect(seite, &QWebEnginePage::loadFinished, [schliessen] {
                        QTimer::singleShot(0, schliessen);
                    });
                    blick->stop();
                }
            });
            blick->start(1);
        } else if (beimPdf) {
            // Right after the engine was asked for the PDF of the fitted print copy.
            sobaldDasPdfEntsteht(w, schliessen);
        } else if (qEnvironmentVariable("VELMORA_DRUCK_KIND") == QLatin1String("signal")) {
            // The session ends (logging off, shutting down).
            QTimer::singleShot(0, [] { ::kill(::getpid(), SIGTERM); });
        } else {
            QTimer::singleShot(0, schliessen);
        }
        gelaufen = true;
        QPrinter p(QPrinter::HighResolution);
        gedruckt = w->Drucken(*pdfDrucker(p, pdf));
    });
    const int rc = velmora::runProgram(*qApp);
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(gelaufen);
    // The print was called off: no file, no message, the viewer gone with the program's windows.
    EXPECT_FALSE(gedruckt);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(boxen.shown().empty()) << boxen.shown()[0].text.toStdString();
    EXPECT_FALSE(plat::isLoaded<frmAnzeige_WEB_Browser>());
    EXPECT_FALSE(QFileInfo::exists(eigenerTempOrdner()));
    // Called off while the engine made its PDF, the print waited for it: meanwhile the viewer and the main window
    // said that the program ends once the print is called off, and so did the viewer's status line. Earlier, nothing
    // is waited for.
    const std::vector<Hinweise::Gesehen> erwartet{
        {QStringLiteral("frmAnzeige_WEB_Browser"), kAbbruchEnde, kAbbruchEnde},
        {QStringLiteral("frmStart"), kAbbruchEnde, kAbbruchEnde}};
    EXPECT_EQ(hinweise.gesehen, beimPdf ? erwartet : std::vector<Hinweise::Gesehen>{});
}

// The program is ended from inside a print's wait (its first, a later one, right after the engine was asked for the
// PDF, and by the signal of a session's end): it does not crash and leaves no temporary file; at its start it removed the folder that a dead run left, and kept the one of a
// running process.
TEST(DruckProgrammende, ClosingTheMainWindowWhilePrintingEndsCleanlyAndLeavesNoTemporaryFile) {
    if (qEnvironmentVariableIsSet("VELMORA_DRUCK_KIND")) GTEST_SKIP();
    for (const char* schritt : {"anfang", "geladen", "pdf", "signal"}) {
        SCOPED_TRACE(schritt);
        // The child's temporary folder; the folder of its runtime files (which Qt makes in the temporary
        // folder when none is set) lies elsewhere.
        QTemporaryDir tmp, laufzeit;
        ASSERT_TRUE(tmp.isValid() && laufzeit.isValid());
        // The folder of a process that has ended.
        QProcess tot;
        tot.start(QStringLiteral("true"), {});
        ASSERT_TRUE(tot.waitForStarted(testenv::kSchranke));
        const qint64 totePid = tot.processId();
        ASSERT_TRUE(tot.waitForFinished(testenv::kSchranke));
        const QString toter = tmp.filePath(QStringLiteral("velmora-%1").arg(totePid));
        const QString laufender = tmp.filePath(QStringLiteral("velmora-%1").arg(QCoreApplication::applicationPid()));
        for (const QString& o : {toter, laufender}) {
            ASSERT_TRUE(QDir().mkpath(o + QStringLiteral("/druck-alt")));
            testenv::writeBytes(o + QStringLiteral("/druck-alt/druck.html"), "<p>Name, Adresse, Telefon</p>");
        }

        QProcess kind;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VELMORA_DRUCK_KIND"), QString::fromLatin1(schritt));
        env.insert(QStringLiteral("TMPDIR"), tmp.path());
        env.insert(QStringLiteral("VELMORA_TMPDIR_BEHALTEN"), QStringLiteral("1"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), laufzeit.path());
        kind.setProcessEnvironment(env);
        kind.setProcessChannelMode(QProcess::MergedChannels);
        kind.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_filter=Ablauf.ChildClosesTheMainWindowWhilePrinting")});
        ASSERT_TRUE(kind.waitForFinished(300000));
        const QByteArray ausgabe = kind.readAll();
        EXPECT_EQ(kind.exitStatus(), QProcess::NormalExit) << ausgabe.toStdString();
        EXPECT_EQ(kind.exitCode(), 0) << ausgabe.toStdString();
        EXPECT_TRUE(ausgabe.contains("[  PASSED  ] 1 test")) << ausgabe.toStdString();
        EXPECT_FALSE(ausgabe.contains("still not deleted")) << ausgabe.toStdString();

        // Only the running process's folder is left in the child's temporary folder.
        const QStringList rest = QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        EXPECT_EQ(rest, QStringList{QFileInfo(laufender).fileName()}) << rest.join(QLatin1Char(' ')).toStdString();
    }
}
