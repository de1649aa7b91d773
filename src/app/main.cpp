#include "app/app.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    // The report viewer's browser engine shares OpenGL contexts; this must be said before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    velmora::Anwendung app(argc, argv);
    return velmora::runProgram(app);
}
