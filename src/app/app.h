#pragma once

#include <QApplication>
#include <exception>

namespace velmora {

// The program's application object: an error that no handler of a window caught is shown to the user
// in German, and the program goes on instead of ending.
class Anwendung : public QApplication {
public:
    Anwendung(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Creates the main window, which runs the start-up, and runs the program until it ends. Before the start-up it
// removes the temporary folders of earlier runs that did not end normally, takes up the signals to end
// (Beenden_Bei_Signal) and registers what the process gives back should it end without the program's end (the
// display server went away: Qt ends the process with exit(1); the record locks and the run's temporary folder go
// then all the same, plat::atExitWithoutEnd). The program ends when the main window is gone, or when its end was
// requested (plat::requestEnd: a signal, or the main window closed while a print is prepared) from inside a box, a
// dialog or a wait, the start-up's included; an end requested before the start-up skips it, one requested during
// it leaves the main loop out. Then, with no loop left below, the main window is closed without the question about
// unsaved input and every window is unloaded. At the end, once every window has given back what it holds, its own
// temporary folder goes (plat::tempfiles). The main loop's exit status, 0 when ended by a signal.
int runProgram(QApplication& app);

// Ends the program on SIGTERM, SIGHUP and SIGINT (logging off, shutting down, Ctrl+C). The first call installs the
// handlers (before the application object exists too: main() calls it first thing); the call once the application
// exists (runProgram) adds the notifier through which the event loop takes the signal up. A signal marks the end as
// requested at once (a box about to open answers with its safe answer, the main loop is not entered), and the event
// loop then requests it (plat::requestEnd): an open box closes with its safe answer (Nein, Abbrechen), a print being
// prepared is called off, and runProgram unloads the windows. A signal before the notifier exists is not lost.
void Beenden_Bei_Signal();

// Shows the German message for an error that reached the event loop (nullptr: an unknown error);
// the technical detail goes to the error log (mdlFehler).
void Fehler_Melden(const std::exception* e);

// The look every window shares: German number and date format for Qt's own dialogs too (QLocale's default),
// and readable dark-grey text on switched-off controls. Call before the first window is created.
void Darstellung_Festlegen(QApplication& app);

// Loads Qt's German translations (qtbase_de from Qt's translations folder) into the application,
// so that Qt's own texts are German. False when they are not installed; Qt's texts stay English then.
bool Qt_Texte_Deutsch(QApplication& app);

}  // namespace velmora
