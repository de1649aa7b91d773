#include "app/app.h"

#include "app/frmStart.h"
#include "platform/database.h"
#include "platform/forms.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QFont>
#include <exception>

namespace velmora {

Anwendung::Anwendung(int& argc, char** argv) : QApplication(argc, argv) {}

bool Anwendung::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const plat::DbError& e) {
        Fehler_Melden(e.text());
    } catch (const std::exception& e) {
        Fehler_Melden(QString::fromUtf8(e.what()));
    } catch (...) {
        Fehler_Melden(QString());
    }
    return false;
}

void Fehler_Melden(const QString& detail) {
    plat::MsgBox(QStringLiteral("Die Aktion konnte nicht ausgeführt werden:\r\n") +
                     (detail.isEmpty() ? QStringLiteral("Unbekannter Fehler.") : detail),
                 plat::mb::Critical);
}

int runProgram(QApplication& app) {
    app.setApplicationName(QStringLiteral("Velmora"));
    // The windows are laid out in twips for a small 8-point dialog font.
    QFont schrift = app.font();
    schrift.setPointSize(8);
    app.setFont(schrift);
    // The program ends when the main window is gone; windows that are only hidden do not keep it.
    app.setQuitOnLastWindowClosed(false);
    frmStart* start = plat::form<frmStart>();  // runs the start-up
    QObject::connect(start, &QObject::destroyed, &app, &QCoreApplication::quit);
    start->show();
    const int rc = app.exec();
    plat::unloadAll();
    return rc;
}

}  // namespace velmora
