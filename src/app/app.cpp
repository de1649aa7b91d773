#include "app/app.h"

#include "app/frmStart.h"
#include "platform/database.h"
#include "platform/ending.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "platform/tempfiles.h"
#include "shell/Datensatzsperre.h"
#include "shell/mdlFehler.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QPointer>
#include <QSocketNotifier>
#include <QTranslator>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <exception>

namespace velmora {

Anwendung::Anwendung(int& argc, char** argv) : QApplication(argc, argv) {
    // The application object has set the C library's locale to the desktop's; its number format stays "C" for the
    // whole run, so that no library the program calls writes or reads "12,5" where it means 12.5. Qt's own texts and
    // the program's German value texts do not depend on it.
    std::setlocale(LC_NUMERIC, "C");
}

bool Anwendung::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        Fehler_Melden(&e);
    } catch (...) {
        Fehler_Melden(nullptr);
    }
    return false;
}

void Fehler_Melden(const std::exception* e) {
    const QString satz = QStringLiteral("Die Aktion konnte nicht ausgeführt werden.");
    if (e) {
        mdlFehler::Datenbankfehler_Melden(satz, *e);
    } else {
        mdlFehler::Fehlerprotokoll_Schreiben(satz, QStringLiteral("Unbekannter Fehler."));
        plat::MsgBox(satz, plat::mb::Critical);
    }
}

bool Qt_Texte_Deutsch(QApplication& app) {
    // Qt's own texts (the context menu of text boxes, the buttons of standard dialogs) in German.
    auto* uebersetzung = new QTranslator(&app);
    if (!uebersetzung->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete uebersetzung;
        return false;
    }
    app.installTranslator(uebersetzung);
    return true;
}

void Darstellung_Festlegen(QApplication& app) {
    // Numbers, dates and units in German in every window, Qt's dialogs (the print dialog's margins) included.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Switched-off boxes and buttons keep a readable text: dark grey instead of the style's pale grey.
    QPalette palette = app.palette();
    const QColor dunkelgrau(0x5A, 0x5A, 0x5A);
    for (QPalette::ColorRole rolle : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, rolle, dunkelgrau);
    app.setPalette(palette);
}

namespace {

// The pipe through which a signal to end reaches the event loop: the handler writes to [1], the notifier reads [0].
int g_signalRohr[2] = {-1, -1};

void signalEmpfangen(int) {
    const int fehler = errno;
    // From now on a box answers at once; the loop that runs (or the next one) takes up the byte.
    plat::requestEndFromSignalHandler();
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalRohr[1], &c, 1);
    errno = fehler;
}

// Gives back what the program holds when the process ends without the program's end (the display server went
// away): the run's temporary files (the print copy with names and addresses) first, as they are local and go at
// once, then the record locks, whose writes may wait for a shared database that another workstation keeps busy.
void Abbruch_Vorsorgen() {
    plat::atExitWithoutEnd(plat::removeTempFolderAtExit);
    plat::atExitWithoutEnd(Datensatzsperre::Alle_Zurueckgeben_Beim_Abbruch);
}

}  // namespace

void Beenden_Bei_Signal() {
    if (g_signalRohr[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalRohr) != 0) return;
        // A signal never waits for room in the pipe: one byte read is as good as many.
        ::fcntl(g_signalRohr[1], F_SETFL, O_NONBLOCK);
        struct sigaction aktion = {};
        aktion.sa_handler = signalEmpfangen;
        sigemptyset(&aktion.sa_mask);
        aktion.sa_flags = SA_RESTART;
        for (int signal : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(signal, &aktion, nullptr);
    }
    static QPointer<QSocketNotifier> melder;
    if (melder || !QCoreApplication::instance()) return;
    melder = new QSocketNotifier(g_signalRohr[0], QSocketNotifier::Read, qApp);
    QObject::connect(melder, &QSocketNotifier::activated, qApp, [] {
        char puffer[64];
        [[maybe_unused]] const ssize_t n = ::read(g_signalRohr[0], puffer, sizeof puffer);
        // The signal may come while a box is open or a print is prepared: the box closes with its safe answer, the
        // print is called off, and once no loop runs below the main loop, runProgram unloads the windows.
        plat::requestEnd();
    });
}

int runProgram(QApplication& app) {
    app.setApplicationName(QStringLiteral("Velmora"));
    Darstellung_Festlegen(app);
    Qt_Texte_Deutsch(app);
    // The windows are laid out in twips for a small 8-point dialog font.
    QFont schrift = app.font();
    schrift.setPointSize(8);
    app.setFont(schrift);
    // The program ends when the main window is gone; windows that are only hidden do not keep it.
    app.setQuitOnLastWindowClosed(false);
    // Print copies that a program which did not end normally left behind (never a running one's).
    plat::removeOrphanedTempFolders();
    // A signal from here on ends the program cleanly, also while a box of the start-up is open; a display server
    // that goes away leaves no lock and no print copy behind.
    Beenden_Bei_Signal();
    Abbruch_Vorsorgen();
    {
        const plat::StartUp anlauf;
        // An end requested before the start-up (a signal while the application was made) skips it.
        if (!plat::endRequested()) plat::form<frmStart>();  // runs the start-up
    }
    int rc = 0;
    if (plat::isLoaded<frmStart>() && !plat::endRequested()) {
        frmStart* start = plat::form<frmStart>();
        QObject::connect(start, &QObject::destroyed, &app, &QCoreApplication::quit);
        start->show();
        const plat::MainLoop hauptschleife;
        rc = app.exec();
    }
    // An end requested from inside a box or a wait left the windows loaded; no loop runs below any more.
    if (plat::isLoaded<frmStart>()) plat::form<frmStart>()->Beenden_Ohne_Rueckfrage();
    plat::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The windows have given back what they held; what is left of the run's temporary files goes now.
    plat::removeTempFolder();
    plat::markEndedNormally();
    return rc;
}

}  // namespace velmora
