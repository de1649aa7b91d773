#include "platform/ending.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QMessageLogContext>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>
#include <unistd.h>
#include <vector>

// After the Qt headers: Xlib defines macros (None, Bool, Status) that they use as names.
#include <X11/Xlib.h>

namespace plat {

namespace {

int g_hauptschleifen = 0;  // MainLoops alive
int g_anlauf = 0;          // StartUps alive
int g_warten = 0;          // NestedWaits alive
int g_entladen = 0;        // EndUnderWays alive
bool g_ende = false;
// Set by a signal handler, on whichever thread the signal is delivered to.
std::atomic<bool> g_signalEnde{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// The hooks for an end by exit() before the program's end, and the thread that registered them. Made once and
// never destroyed: exit() may run them after other static objects are gone.
struct Abbruch {
    std::vector<void (*)()> hooks;
    pthread_t thread{};
    bool beendet = false;  // the program ended normally, or the hooks ran
};
Abbruch& abbruch() {
    static auto* a = new Abbruch;
    return *a;
}

void abbruchHooksAusfuehren() {
    Abbruch& a = abbruch();
    if (a.beendet || !pthread_equal(a.thread, pthread_self())) return;
    a.beendet = true;
    for (void (*hook)() : a.hooks) {
        try {
            hook();
        } catch (...) {
        }
    }
}

// The end when the connection to the display server breaks. The window-system layer writes a warning that begins
// "The X11 connection broke" and then calls exit(1). On the user-interface thread the hooks run at that warning,
// and the process then ends at once with exit status 1: in exit() the static objects would be destroyed while the
// print engine's threads still run, which can crash the process first. The print engine draws on a thread of its
// own through Xlib; when that thread finds the connection broken first, it waits until the user-interface thread
// finds it broken too (two threads in exit() at once crash in it, and the hooks would not run there). Should the
// user-interface thread not come to it within 10 seconds (it waits for the engine's thread), that thread ends the
// process without the hooks; the next start removes the run's temporary folder.
QtMessageHandler g_vorigeAusgabe = nullptr;
// The handler for a broken connection before ours: the window-system layer's (it writes the warning), which hands
// on to Xlib's (the "XIO: fatal IO error" line, then exit(1)).
XIOErrorHandler g_xlibVerbindungWeg = nullptr;

void ausgabe(QtMsgType typ, const QMessageLogContext& kontext, const QString& text) {
    if (g_vorigeAusgabe) g_vorigeAusgabe(typ, kontext, text);
    if (typ != QtWarningMsg || !text.startsWith(QLatin1String("The X11 connection broke"))) return;
    Abbruch& a = abbruch();
    if (a.beendet || !pthread_equal(a.thread, pthread_self())) return;
    abbruchHooksAusfuehren();
    std::fflush(nullptr);
    ::_exit(1);
}

int xVerbindungWeg(Display* display) {
    Abbruch& a = abbruch();
    if (pthread_equal(a.thread, pthread_self())) return g_xlibVerbindungWeg ? g_xlibVerbindungWeg(display) : 0;
    for (int i = 0; i < 100; ++i) ::usleep(100 * 1000);
    ::_exit(1);
}

// Objects to delete once no loop runs below the main loop.
std::vector<QPointer<QObject>>& ausstehend() {
    static auto* liste = new std::vector<QPointer<QObject>>;
    return *liste;
}

void ausstehendeLoeschen() {
    if (insideNestedLoop() || ausstehend().empty()) return;
    const std::vector<QPointer<QObject>> liste = std::move(ausstehend());
    ausstehend().clear();
    for (const QPointer<QObject>& o : liste)
        if (o) o->deleteLater();
}

}  // namespace

MainLoop::MainLoop() { ++g_hauptschleifen; }
MainLoop::~MainLoop() { --g_hauptschleifen; }

StartUp::StartUp() { ++g_anlauf; }
StartUp::~StartUp() { --g_anlauf; }

NestedWait::NestedWait() { ++g_warten; }
NestedWait::~NestedWait() {
    --g_warten;
    ausstehendeLoeschen();
}

bool insideNestedLoop() {
    const int hauptebene = g_hauptschleifen > 0 ? 1 : 0;
    return g_warten > 0 || QThread::currentThread()->loopLevel() > hauptebene;
}

void deleteWhenUnnested(QObject* object) {
    if (!object) return;
    if (!insideNestedLoop()) {
        object->deleteLater();
        return;
    }
    ausstehend().emplace_back(object);
    // The event dispatcher wakes in every loop; once the loops below the main loop have returned, the next
    // wake-up hands the objects to the main loop, which deletes them after the event being handled.
    static bool verbunden = false;
    if (!verbunden) {
        if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance()) {
            QObject::connect(d, &QAbstractEventDispatcher::awake, d, ausstehendeLoeschen);
            verbunden = true;
        }
    }
}

void requestEnd() {
    g_ende = true;
    // Every running loop returns; a loop opened from now on returns at once. Without a main loop or a start-up (a
    // program part run on its own) the waits of the program end by the flag alone.
    if (g_hauptschleifen > 0 || g_anlauf > 0) QCoreApplication::exit(0);
}

void requestEndFromSignalHandler() noexcept { g_signalEnde.store(true); }

bool endRequested() { return g_ende || g_signalEnde.load(); }

EndUnderWay::EndUnderWay() { ++g_entladen; }
EndUnderWay::~EndUnderWay() { --g_entladen; }

bool programEnding() { return g_entladen > 0 || endRequested(); }

void atExitWithoutEnd(void (*hook)()) {
    Abbruch& a = abbruch();
    if (a.hooks.empty()) {
        a.thread = pthread_self();
        std::atexit(abbruchHooksAusfuehren);
        g_xlibVerbindungWeg = XSetIOErrorHandler(xVerbindungWeg);
        g_vorigeAusgabe = qInstallMessageHandler(ausgabe);
    }
    if (std::find(a.hooks.begin(), a.hooks.end(), hook) == a.hooks.end()) a.hooks.push_back(hook);
}

void markEndedNormally() { abbruch().beendet = true; }

}  // namespace plat
