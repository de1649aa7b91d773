#include <QApplication>

#include "shell/app.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    return velmora::runProgram(app);
}
