// Keys held down: a press of a key is a repeat where the window system's own events say so, also where Qt delivers
// its events of them late (several at a time) or not at all (to a window a dialog blocks).
#include "platform/heldkeys.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <cstdint>

namespace {

constexpr std::uint8_t kReturn = 36;  // the key's code in the window system (X11)

// One key event of the window system as it comes, before Qt delivers it.
void fenstersystem(bool druck, std::uint32_t zeit) {
    xcb_key_press_event_t e{};
    e.response_type = druck ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
    e.detail = kReturn;
    e.time = zeit;
    qintptr ergebnis = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &e, &ergebnis);
}

// Qt's event of the window system's press at that time, as it is delivered: whether it repeats a held key.
bool wiederholt(unsigned long zeit) {
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, kReturn, 0xff0d, 0, QStringLiteral("\r"));
    e.setTimestamp(zeit);
    return plat::isRepeatedPress(&e);
}

TEST(HeldKeys, TheWindowSystemsOwnEventsCountWhereQtDeliversThemLateOrNotAtAll) {
    plat::trackKeys();
    // Pressed and let go; Qt delivers the press once both came, and never the release.
    fenstersystem(true, 1000);
    fenstersystem(false, 1007);
    EXPECT_FALSE(wiederholt(1000));
    // Pressed anew: a new press, though Qt never said the key went up.
    fenstersystem(true, 2000);
    fenstersystem(false, 2007);
    EXPECT_FALSE(wiederholt(2000));
    EXPECT_FALSE(plat::lastPressRepeated());
    // Held from 3000: its repeats (a release and a press sharing their time, a press while it is down) all came
    // before Qt delivers its first press.
    fenstersystem(true, 3000);
    fenstersystem(false, 3600);
    fenstersystem(true, 3600);
    fenstersystem(true, 3640);
    fenstersystem(false, 3700);
    EXPECT_FALSE(wiederholt(3000));
    EXPECT_TRUE(wiederholt(3600));
    EXPECT_TRUE(plat::lastPressRepeated());
    EXPECT_TRUE(wiederholt(3640));
    // Let go at 3700 and pressed again: a new press.
    fenstersystem(true, 4000);
    EXPECT_FALSE(wiederholt(4000));
    fenstersystem(false, 4010);
}

// A key pressed while the program had the keyboard may be let go in another program: once the program has had the
// keyboard taken away (Qt tells the application so), a press of the key is a new press.
TEST(HeldKeys, AKeyLetGoInAnotherProgramIsNoLongerDown) {
    plat::trackKeys();
    fenstersystem(true, 5000);
    EXPECT_FALSE(wiederholt(5000));
    // The program loses the keyboard; the release goes to the other program.
    QApplicationStateChangeEvent weg(Qt::ApplicationInactive);
    QCoreApplication::sendEvent(qApp, &weg);
    QApplicationStateChangeEvent zurueck(Qt::ApplicationActive);
    QCoreApplication::sendEvent(qApp, &zurueck);
    fenstersystem(true, 6000);
    EXPECT_FALSE(wiederholt(6000));
    fenstersystem(false, 6010);
}

}  // namespace
