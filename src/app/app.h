#pragma once

#include <QApplication>
#include <exception>

class frmStart;

namespace velmora {

// The program's application object: an error that no handler of a window caught is shown to the user
// in German, and the program goes on instead of ending.
class Anwendung : public QApplication {
public:
    Anwendung(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Creates the main window, which runs the start-up, and runs the program until it ends. Before the start-up it
// removes the temporary folders of earlier runs that did not end normally; at the end, once every window is
// unloaded, its own temporary folder (plat::tempfiles).
int runProgram(QApplication& app);

// Ends the program on SIGTERM, SIGHUP and SIGINT (logging off, shutting down, Ctrl+C) as when the user
// closes the main window: the signal is taken up by the event loop, which closes the main window without the
// question about unsaved input (or, once it is gone, quits), so that every window gives back what it holds and
// the temporary files go.
void Beenden_Bei_Signal(frmStart* hauptfenster);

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
