#include "app/app.h"

int main(int argc, char* argv[]) {
    velmora::Anwendung app(argc, argv);
    return velmora::runProgram(app);
}
