#include "platform/ending.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <vector>

namespace plat {

namespace {

int g_hauptschleifen = 0;  // MainLoops alive
int g_warten = 0;          // NestedWaits alive
bool g_ende = false;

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
    // Every running loop returns; a loop opened from now on returns at once. Without a main loop (a program part
    // run on its own) the waits of the program end by the flag alone.
    if (g_hauptschleifen > 0) QCoreApplication::exit(0);
}

bool endRequested() { return g_ende; }

}  // namespace plat
