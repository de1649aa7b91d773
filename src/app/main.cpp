#include "app/app.h"
#include "reports/frmAnzeige_WEB_Browser.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    // A signal to end (logging off) that comes while the program starts ends it cleanly too.
    velmora::Beenden_Bei_Signal();
    // The report viewer's browser engine shares OpenGL contexts; this must be said before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Started as root, the engine's sandbox would end the program at the first report.
    frmAnzeige_WEB_Browser::Browser_Sandbox_Einstellen();
    // The page a print is prepared in is never shown; the user waits for it all the same.
    frmAnzeige_WEB_Browser::Browser_Vorrang_Einstellen();
    velmora::Anwendung app(argc, argv);
    return velmora::runProgram(app);
}
