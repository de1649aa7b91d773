#include "platform/heldkeys.h"

#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QVariant>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <unordered_map>

namespace plat {

namespace {

// Name of the property of a dialog that holds the number of new key presses made before it was last shown.
constexpr const char* kGezeigtNach = "velmoraTastenGezeigtNach";

// One press of a key as the window system sent it.
struct Druck {
    unsigned long zeit;
    bool wiederholt;
    std::uint64_t beginn;  // the number of the new press that began the hold it belongs to
};
// How many presses of a key the window system's record keeps: far more than its events the toolkit may not have
// delivered yet.
constexpr std::size_t kGemerkteDruecke = 64;

// What is known of one key.
struct Taste {
    bool unten = false;               // pressed, and not let go since
    unsigned long druckzeit = 0;      // the time of its last press
    bool wiederholt = false;          // that press was a repeat
    unsigned long loslasszeit = 0;    // the time of its last release (0: none)
    std::uint64_t beginn = 0;         // the number of the new press that began its hold (0: none seen)
    std::deque<Druck> fenstersystem;  // its last presses as the window system sent them, the newest last
};

// Never freed: key events may come late in the program's end.
std::unordered_map<std::uint64_t, Taste>& tasten() {
    static auto* t = new std::unordered_map<std::uint64_t, Taste>;
    return *t;
}

std::uint64_t g_neueDruecke = 0;  // new presses seen so far; each numbers its hold
bool g_letzterWiederholt = false;

// The key on the keyboard where the window system names it (the same for its press and its release, whatever the
// modifiers); else the key Qt names.
std::uint64_t kennung(std::uint32_t scancode, int key) {
    if (scancode != 0) return (std::uint64_t{1} << 32) | scancode;
    return static_cast<std::uint32_t>(key);
}
std::uint64_t kennung(const QKeyEvent* k) { return kennung(k->nativeScanCode(), k->key()); }

bool istDruck(const QEvent* e) { return e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride; }

// Takes a press or a release into its key's state, in the order they came; for a press, whether it repeats a held
// key. A press seen again (the same time while the key is down) has the same answer.
bool sichten(Taste& t, bool druck, unsigned long zeit, bool markiert) {
    if (!druck) {
        // A release Qt marks as a repeat's is followed by the press: the key stays down.
        if (!markiert) t.unten = false;
        t.loslasszeit = zeit;
        return false;
    }
    if (zeit != 0 && t.unten && zeit == t.druckzeit) return t.wiederholt;
    const bool wiederholt = markiert || (zeit != 0 && (t.unten || (t.loslasszeit != 0 && zeit == t.loslasszeit)));
    t.unten = true;
    t.druckzeit = zeit;
    t.wiederholt = wiederholt;
    if (!wiederholt) t.beginn = ++g_neueDruecke;
    return wiederholt;
}

// The window system's press the event belongs to: for a press the press itself, for a release the press before it;
// nullptr where the window system's events of the key were not seen (a key event made by code).
const Druck* desFenstersystems(const Taste& t, const QKeyEvent* k) {
    if (t.fenstersystem.empty() || k->nativeScanCode() == 0 || k->timestamp() == 0) return nullptr;
    const unsigned long zeit = k->timestamp();
    for (auto d = t.fenstersystem.rbegin(); d != t.fenstersystem.rend(); ++d) {
        if (istDruck(k) ? d->zeit == zeit : d->zeit <= zeit) return &*d;
    }
    return nullptr;
}

// Whether the press repeats a held key. The toolkit delivers the window system's events later than they come, and
// drops those for a window a dialog blocks (the release of the key that opened the dialog among them): where the
// window system's own events of the key were seen, their answer counts.
bool zaehlen(const QKeyEvent* k) {
    Taste& t = tasten()[kennung(k)];
    if (const Druck* d = desFenstersystems(t, k)) {
        if (istDruck(k)) g_letzterWiederholt = d->wiederholt;
        return istDruck(k) && d->wiederholt;
    }
    const bool wiederholt = sichten(t, istDruck(k), k->timestamp(), k->isAutoRepeat());
    if (istDruck(k)) g_letzterWiederholt = wiederholt;
    return wiederholt;
}

// The event's key was pressed before the dialog its receiver belongs to was shown: the dialog does not take it.
bool vorDemDialog(QObject* empfaenger, const QKeyEvent* k) {
    const auto* w = qobject_cast<QWidget*>(empfaenger);
    if (!w || !qobject_cast<const QDialog*>(w->window())) return false;
    const QVariant gezeigtNach = w->window()->property(kGezeigtNach);
    if (!gezeigtNach.isValid()) return false;
    const Taste& t = tasten()[kennung(k)];
    const Druck* d = desFenstersystems(t, k);
    return (d ? d->beginn : t.beginn) <= gezeigtNach.toULongLong();
}

// The key events of the toolkit: taken into the keys' state, and kept from a dialog that was shown after their key
// went down.
class Tastenbuch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride: {
            const auto* k = static_cast<QKeyEvent*>(e);
            zaehlen(k);
            if (!vorDemDialog(o, k)) return false;
            // Taken by nobody: an accepted ShortcutOverride lets no shortcut of the dialog have the press, and the
            // press that follows it goes the same way.
            e->accept();
            return true;
        }
        case QEvent::Show:
            if (auto* d = qobject_cast<QDialog*>(o); d && d->isWindow())
                d->setProperty(kGezeigtNach, QVariant::fromValue<qulonglong>(g_neueDruecke));
            return false;
        case QEvent::ApplicationStateChange:
            // No window of the program has the keyboard: a key down now may be let go where the program does not
            // see it.
            if (static_cast<QApplicationStateChangeEvent*>(e)->applicationState() != Qt::ApplicationActive)
                for (auto& [kennung, taste] : tasten()) taste.unten = false;
            return false;
        default: return false;
        }
    }
};

// A window of the program has just taken the keyboard: a key taken as down that the keyboard no longer holds was let
// go while no window of the program had it (the release went elsewhere, as when the box its press answered closed
// before it came, and the keyboard was nowhere a moment). Without the window system's own state nothing changes.
void nurGedrueckteUnten() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* verbindung = x11 ? x11->connection() : nullptr;
    if (!verbindung) return;
    xcb_query_keymap_reply_t* stand = xcb_query_keymap_reply(verbindung, xcb_query_keymap(verbindung), nullptr);
    if (!stand) return;
    for (auto& [k, taste] : tasten()) {
        if (!(k >> 32)) continue;  // a key Qt names: not the window system's
        const auto code = static_cast<std::uint32_t>(k);
        if (code < 256 && !(stand->keys[code / 8] & (1u << (code % 8)))) taste.unten = false;
    }
    std::free(stand);
}

// The window system's key events as they come (X11), before the toolkit delivers them or drops them: each press is
// recorded with its answer. As a window of the program takes the keyboard, keys let go meanwhile are let go here too.
class Fenstersystemtasten : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& art, void* nachricht, qintptr*) override {
        if (art != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(nachricht);
        const int typ = e->response_type & ~0x80;
        if (typ == XCB_FOCUS_IN) {
            nurGedrueckteUnten();
            return false;
        }
        if (typ != XCB_KEY_PRESS && typ != XCB_KEY_RELEASE) return false;
        const auto* k = static_cast<const xcb_key_press_event_t*>(nachricht);
        Taste& t = tasten()[kennung(k->detail, 0)];
        const bool druck = typ == XCB_KEY_PRESS;
        const bool wiederholt = sichten(t, druck, k->time, false);
        if (druck) {
            t.fenstersystem.push_back({k->time, wiederholt, t.beginn});
            if (t.fenstersystem.size() > kGemerkteDruecke) t.fenstersystem.pop_front();
        }
        return false;
    }
};

}  // namespace

void trackKeys() {
    static bool eingerichtet = false;
    if (eingerichtet || !qApp) return;
    eingerichtet = true;
    qApp->installEventFilter(new Tastenbuch(qApp));
    // Never freed: the window system's events may come late in the program's end.
    qApp->installNativeEventFilter(new Fenstersystemtasten);
}

bool isRepeatedPress(const QKeyEvent* press) { return zaehlen(press); }

bool lastPressRepeated() { return g_letzterWiederholt; }

}  // namespace plat
