// The program's end while code of a box, a dialog or a wait may still be on the stack.
//
// A box's or dialog's exec() and the program's own waits (a print being prepared, a report being laid out, an
// import in progress) process events in a loop of their own, below the event that opened them. An event handled
// in such a loop (a signal of the session's end, the main window's close box, Datei > Beenden, the close box of a
// window) may want to end the program or unload a window whose code is still on the stack below it. Two rules
// keep that safe:
// - A window is deleted only once no such loop runs below (deleteWhenUnnested; the forms layer disposes of every
//   unloaded window this way). Until then it is hidden and its closing handlers have run.
// - The end, requested from anywhere (requestEnd), ends every running loop: each box returns its safe answer
//   (Nein, Abbrechen; as if the user had pressed Escape), each wait of the program returns at once, and the
//   program's main loop returns last. Only then does the caller of the main loop unload the windows, which give
//   back what they hold (runProgram). While the end is requested, a box is no longer shown but answers at once
//   with its safe answer, and a wait of the program's own does not wait. This holds from the start-up on (a
//   StartUp lives around it): a box of the start-up closes the same way, and the main loop is then not entered.
//
// The process may also end without the program's end: when the connection to the display server breaks (a log-off
// that takes the X server first), Qt's window-system layer writes "The X11 connection broke ..." and calls exit(1)
// from inside its event processing, with every window still loaded and no loop returning. What must be given back
// even then (record locks, temporary files) is registered with atExitWithoutEnd.
//
// One thread (the user-interface thread); nothing here throws or shows a message.
#pragma once

class QObject;

namespace plat {

// The program's main loop runs while a MainLoop lives: made by the caller of QApplication::exec() around it.
// Without one (the in-process tests), the outermost level counts as the main loop.
class MainLoop {
public:
    MainLoop();
    ~MainLoop();
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;
};

// The program's start-up runs while a StartUp lives: made by the caller of the main loop around the creation of the
// main window, whose load runs the start-up. An end requested meanwhile ends the loops of the start-up's boxes as it
// ends those below the main loop; the caller then does not enter the main loop (it asks endRequested()).
class StartUp {
public:
    StartUp();
    ~StartUp();
    StartUp(const StartUp&) = delete;
    StartUp& operator=(const StartUp&) = delete;
};

// A wait of the program's own that processes events (a local event loop or a loop of processEvents calls) while
// it lives; it ends early when the end is requested (it asks endRequested()).
class NestedWait {
public:
    NestedWait();
    ~NestedWait();
    NestedWait(const NestedWait&) = delete;
    NestedWait& operator=(const NestedWait&) = delete;
};

// True while the current event is handled inside a loop below the main loop: a box's or dialog's exec(), a
// popup menu, a NestedWait.
bool insideNestedLoop();

// Deletes the object (deleteLater) once no loop runs below the main loop any more: at once where none runs now.
void deleteWhenUnnested(QObject* object);

// Requests the program's end: every running event loop returns (QCoreApplication::exit(0)), boxes with their safe
// answer; from now on endRequested() is true. The caller of the main loop then unloads the windows.
void requestEnd();
// For a signal handler (async-signal-safe, nothing else is): from now on endRequested() is true, so that a box about
// to open answers at once and the main loop is not entered. It ends no loop: the handler must also have the event
// loop call requestEnd() (through a pipe that a socket notifier watches).
void requestEndFromSignalHandler() noexcept;
// The end was requested: boxes answer at once with their safe answer, waits return, nothing new is started.
bool endRequested();

// The program's windows are being unloaded for its end while an EndUnderWay lives (the main window unloads them once
// the user chose to end, unloadAll at the end): a window's closing handlers then close it for the program's end, not
// for the window alone.
class EndUnderWay {
public:
    EndUnderWay();
    ~EndUnderWay();
    EndUnderWay(const EndUnderWay&) = delete;
    EndUnderWay& operator=(const EndUnderWay&) = delete;
};
// The program is ending: its end was requested, or an EndUnderWay lives.
bool programEnding();

// Registers a hook that runs when the process ends by exit() before the program has ended normally (the display
// server went away): once, on the user-interface thread, hooks in the order of their registration, and before the
// static objects that existed at the first registration are destroyed (register early: before the start-up).
// A hook touches no widget and nothing of the window system, shows nothing and throws nothing (what it throws is
// dropped). Nothing runs when exit() is called on another thread, nor after markEndedNormally().
// When the connection to the display server breaks, the hooks run on the user-interface thread at the warning
// "The X11 connection broke ..." and the process then ends at once with exit status 1, its static objects left as
// they are (the print engine's threads may still use them). The first registration, made once the application
// object exists, sets this up, and also keeps every other thread from ending the process when it finds the
// connection broken (the print engine draws through Xlib on a thread of its own): such a thread waits until the
// user-interface thread ends the process. If the user-interface thread has not begun to run the hooks 10 seconds
// after, the waiting thread ends the process without them, and the hooks are then never begun. Once they have begun,
// no other thread ends the process while they run, however long that takes; only once they are done (and the
// user-interface thread has still not ended the process 10 seconds later) may another thread end it. A hook that
// may wait (for a busy shared database) is best registered after those that cannot.
void atExitWithoutEnd(void (*hook)());
// The program has ended normally: every window is unloaded and has given back what it held. The hooks of
// atExitWithoutEnd do not run.
void markEndedNormally();

}  // namespace plat
