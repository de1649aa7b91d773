#pragma once

#include <QApplication>

namespace velmora {

// The program's application object: an error that no handler of a window caught is shown to the user
// in German, and the program goes on instead of ending.
class Anwendung : public QApplication {
public:
    Anwendung(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Creates the main window, which runs the start-up, and runs the program until it ends.
int runProgram(QApplication& app);

// Shows the German message for an error that reached the event loop.
void Fehler_Melden(const QString& detail);

}  // namespace velmora
