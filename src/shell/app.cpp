/*
 * Shows an 800 by 600 main window and returns the exit code of the Qt event loop.
 */
#include "shell/app.h"

#include <QApplication>
#include <QMainWindow>

namespace velmora {

int runProgram(QApplication& app) {
    app.setApplicationName(QStringLiteral("Velmora"));
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Velmora"));
    w.resize(800, 600);
    w.show();
    return app.exec();
}

}  // namespace velmora
