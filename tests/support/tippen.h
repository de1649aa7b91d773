// Typing as the office types: key by key, each key delivered as the window system delivers it (to the open offer
// or drop-down list while one is open, else to the control with the focus), the window system's shortcuts first.
#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>

namespace tippen {

// Where the window system sends a key now: to the open list (its control with the focus, else the list itself), else
// to the control with the focus.
inline QWidget* Ziel() {
    if (QWidget* offen = QApplication::activePopupWidget()) return offen->focusWidget() ? offen->focusWidget() : offen;
    return QApplication::focusWidget();
}

// One key, where the window system sends it now.
inline void Taste(Qt::Key taste, Qt::KeyboardModifiers mit = Qt::NoModifier) {
    QWidget* ziel = Ziel();
    ASSERT_NE(ziel, nullptr) << "keine Taste ohne Fokus";
    QTest::keyClick(ziel, taste, mit);
    QApplication::processEvents();
}

// A click beside an open list (the offer below a box, a drop-down list) closes it.
inline void OffeneListeSchliessen() {
    while (QWidget* offen = QApplication::activePopupWidget()) {
        offen->close();
        QApplication::processEvents();
    }
}

// The keys of a text, one by one.
inline void Zeichen(const QString& text) {
    for (const QChar z : text) {
        QWidget* ziel = Ziel();
        ASSERT_NE(ziel, nullptr) << "keine Taste ohne Fokus";
        QTest::keyClicks(ziel, QString(z));
        QApplication::processEvents();
    }
}

// Clicks into the box (its window active, as the desktop leaves it) and types the text key by key in place of what
// it shows (an empty text: Delete), or after it (anhaengen). The typing is not ended: the caller presses Tab, Enter
// or clicks elsewhere.
inline void In(QComboBox* c, const QString& text, bool anhaengen = false) {
    OffeneListeSchliessen();
    QApplication::setActiveWindow(c->window());
    c->lineEdit()->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(c->hasFocus());
    // What leaving the control before brings comes before the first key, as at a click.
    QApplication::processEvents();
    if (anhaengen)
        c->lineEdit()->end(false);
    else
        c->lineEdit()->selectAll();
    if (text.isEmpty()) Taste(Qt::Key_Delete);
    Zeichen(text);
}

// The text typed into the box's field in place of what it shows, the keys sent to the field itself (its window need
// not be shown or active); the typing is not ended.
inline void Gesetzt(QComboBox* c, const QString& text) {
    c->lineEdit()->selectAll();
    if (text.isEmpty())
        QTest::keyClick(c->lineEdit(), Qt::Key_Delete);
    else
        QTest::keyClicks(c->lineEdit(), text);
}

// Types the text into the box and leaves it with Tab.
inline void MitTab(QComboBox* c, const QString& text) {
    In(c, text);
    Taste(Qt::Key_Tab);
    QApplication::processEvents();
}

// Types the text into the box and presses Enter.
inline void MitEnter(QComboBox* c, const QString& text) {
    In(c, text);
    Taste(Qt::Key_Return);
    QApplication::processEvents();
}

// A click of the mouse on the control (a button: its whole click), as the user clicks: press, the focus, release.
// An open list closes first, as at a click beside it.
inline void Klick(QWidget* w) {
    OffeneListeSchliessen();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    QApplication::processEvents();
}

}  // namespace tippen
