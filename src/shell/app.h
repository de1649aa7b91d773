#pragma once

class QApplication;

namespace velmora {
// Creates the main window, which runs the start-up, and runs the program until it ends.
int runProgram(QApplication& app);
}  // namespace velmora
