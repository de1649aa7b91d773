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
    bool beendet = false;  // the program ended normally
};
Abbruch& abbruch() {
    static auto* a = new Abbruch;
    return *a;
}

// How far the giving back on the user-interface thread has come, for the threads that find the connection to the
// display server broken. Only one of them ends the process: the user-interface thread once it has given back, or
// another thread that has claimed the end (Verlassen) before the giving back began; the giving back then never
// begins.
enum Rueckgabe : int { Offen, Laeuft, Fertig, Verlassen };
std::atomic<int> g_rueckgabe{Offen};
static_assert(std::atomic<int>::is_always_lock_free);

// On the user-interface thread: runs the hooks once, unless the program ended normally or another thread has claimed
// the end.
void abbruchHooksAusfuehren() {
    Abbruch& a = abbruch();
    if (a.beendet || !pthread_equal(a.thread, pthread_self())) return;
    int erwartet = Offen;
    if (!g_rueckgabe.compare_exchange_strong(erwartet, Laeuft)) return;
    for (void (*hook)() : a.hooks) {
        try {
            hook();
        } catch (...) {
        }
    }
    g_rueckgabe.store(Fertig);
}

// The end when the connection to the display server breaks. The window-system layer writes a warning that begins
// "The X11 connection broke" and then calls exit(1). On the user-interface thread the hooks run at that warning,
// and the process then ends at once with exit status 1: in exit() the static objects would be destroyed while the
// print engine's threads still run, which can crash the process first. The print engine draws on a thread of its
// own through Xlib; when that thread finds the connection broken first, it waits until the user-interface thread
// has given back and ends the process (two threads in exit() at once crash in it, and the hooks would not run
// there). Only the user-interface thread's coming to it is bounded: should it not have begun to give back within
// 10 seconds (it waits for the engine's thread, say), the waiting thread claims the end and ends the process
// without the hooks; the next start removes the run's temporary folder. Once the giving back has begun it is waited
// for however long it takes (a busy database makes each of its writes wait up to the busy timeout); a hook that
// never returns keeps the process until it is killed. Once it is done the user-interface thread ends the process at
// once; should it still not have after another 10 seconds (its output is not read), the waiting thread ends it.
constexpr int kSchrankeZehntel = 100;
QtMessageHandler g_vorigeAusgabe = nullptr;
// The handler for a broken connection before ours: the window-system layer's (it writes the warning), which hands
// on to Xlib's (the "XIO: fatal IO error" line, then exit(1)).
XIOErrorHandler g_xlibVerbindungWeg = nullptr;

void ausgabe(QtMsgType typ, const QMessageLogContext& kontext, const QString& text) {
    if (g_vorigeAusgabe) g_vorigeAusgabe(typ, kontext, text);
    if (typ != QtWarningMsg || !text.startsWith(QLatin1String("The X11 connection broke"))) return;
    Abbruch& a = abbruch();
    if (a.beendet || !pthread_equal(a.thread, pthread_self())) return;
    // Where another thread has claimed the end, it ends the process now: nothing is begun any more.
    abbruchHooksAusfuehren();
    std::fflush(nullptr);
    ::_exit(1);
}

// Sleeps in tenths of a second until the giving back has left the stage `solange` or the bound has passed; the
// stage then.
int wartenSolange(int solange, int zehntel) {
    int stand = g_rueckgabe.load();
    for (int i = 0; i < zehntel && stand == solange; ++i) {
        ::usleep(100 * 1000);
        stand = g_rueckgabe.load();
    }
    return stand;
}

int xVerbindungWeg(Display* display) {
    Abbruch& a = abbruch();
    if (pthread_equal(a.thread, pthread_self())) return g_xlibVerbindungWeg ? g_xlibVerbindungWeg(display) : 0;
    int stand = wartenSolange(Offen, kSchrankeZehntel);
    if (stand == Offen && g_rueckgabe.compare_exchange_strong(stand, Verlassen)) ::_exit(1);
    while (stand == Laeuft) stand = wartenSolange(Laeuft, kSchrankeZehntel);
    if (stand == Fertig) wartenSolange(Fertig, kSchrankeZehntel);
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
