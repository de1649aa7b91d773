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
// removes the temporary folders of earlier runs that did not end normally. The program ends when the main window
// is gone, or when its end was requested from inside a box, a dialog or a wait (plat::requestEnd: a signal, or the
// main window closed while a print is prepared); then, with no loop left below, the main window is closed
// without the question about unsaved input and every window is unloaded. At the end, once every window has
// given back what it holds, its own temporary folder goes (plat::tempfiles).
int runProgram(QApplication& app);

// Ends the program on SIGTERM, SIGHUP and SIGINT (logging off, shutting down, Ctrl+C): the signal is taken
// up by the event loop, which requests the end (plat::requestEnd): an open box closes with its safe answer
// (Nein, Abbrechen), a print being prepared is called off, and runProgram unloads the windows.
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
