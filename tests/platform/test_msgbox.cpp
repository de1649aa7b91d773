// Message and input boxes: style numbers, answer codes, the application's title, and the scripted
// responder the other tests use.
#include "platform/msgbox.h"

#include "platform/forms.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Runs `act` on the modal widget from inside its event loop as soon as it is shown.
void whenModalShown(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            if (++*tries > 500) timer->stop();
            return;
        }
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start();
}

TEST(MsgBoxScripted, RecordsEachBoxAndAnswersWithTheDefaultButton) {
    struct Case {
        int style;
        int answer;
    };
    const Case cases[] = {
        {0, plat::mb::OK},           {1, plat::mb::OK},       {4, plat::mb::Yes},     {20, plat::mb::Yes},
        {36, plat::mb::Yes},         {292, plat::mb::No},     {3, plat::mb::Yes},     {1 + 256, plat::mb::Cancel},
        {3 + 512, plat::mb::Cancel}, {0 + 256, plat::mb::OK}, {16 + 0, plat::mb::OK},
    };
    plat::ScriptedMsgBox script;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        EXPECT_EQ(plat::MsgBox(QStringLiteral("Frage %1").arg(c.style), c.style), c.answer);
        ASSERT_FALSE(script.shown().empty());
        const plat::ShownBox& box = script.shown().back();
        EXPECT_EQ(box.text, QStringLiteral("Frage %1").arg(c.style));
        EXPECT_EQ(box.title, QStringLiteral("Velmora"));
        EXPECT_EQ(box.style, c.style);
        EXPECT_FALSE(box.input);
    }
    EXPECT_EQ(script.shown().size(), std::size(cases));
}

TEST(MsgBoxScripted, QueuedAnswersComeFirstThenDefaults) {
    plat::ScriptedMsgBox script;
    script.answer(plat::mb::No);
    script.answer(plat::mb::Cancel);
    EXPECT_EQ(
        plat::MsgBox(QStringLiteral("Wollen Sie die Daten wirklich löschen?"), 36, QStringLiteral("Schüler löschen")),
        plat::mb::No);
    EXPECT_EQ(plat::MsgBox(QStringLiteral("Zweite"), 3), plat::mb::Cancel);
    EXPECT_EQ(script.pendingAnswers(), 0u);
    EXPECT_EQ(plat::MsgBox(QStringLiteral("Dritte"), 36), plat::mb::Yes);
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("Schüler löschen"));
    EXPECT_EQ(script.texts(), (std::vector<QString>{QStringLiteral("Wollen Sie die Daten wirklich löschen?"),
                                                    QStringLiteral("Zweite"), QStringLiteral("Dritte")}));

    // Input boxes have their own queue; without an answer they take the default text (OK).
    script.clear();
    script.answerInput(QStringLiteral("5b"));
    script.answerInput(std::nullopt);
    EXPECT_EQ(plat::InputBox(QStringLiteral("Neue Klasse:"), QString(), QStringLiteral("1a")),
              std::optional<QString>(QStringLiteral("5b")));
    EXPECT_EQ(plat::InputBox(QStringLiteral("Neue Klasse:"), QStringLiteral("Klassen")), std::nullopt);
    EXPECT_EQ(plat::InputBox(QStringLiteral("Neue Klasse:"), QString(), QStringLiteral("1a")),
              std::optional<QString>(QStringLiteral("1a")));
    ASSERT_EQ(script.shown().size(), 3u);
    EXPECT_TRUE(script.shown()[0].input);
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("Velmora"));
    EXPECT_EQ(script.shown()[1].title, QStringLiteral("Klassen"));
    EXPECT_EQ(plat::MsgBox(QStringLiteral("Hinweis")), plat::mb::OK);  // the message queue is untouched
}

TEST(MsgBoxScripted, NestedScriptsAnswerNewestFirst) {
    EXPECT_EQ(plat::ScriptedMsgBox::active(), nullptr);
    plat::ScriptedMsgBox outer;
    outer.answer(plat::mb::No);
    {
        plat::ScriptedMsgBox inner;
        EXPECT_EQ(plat::ScriptedMsgBox::active(), &inner);
        EXPECT_EQ(plat::MsgBox(QStringLiteral("innen"), 4), plat::mb::Yes);
        EXPECT_EQ(inner.shown().size(), 1u);
    }
    EXPECT_EQ(plat::ScriptedMsgBox::active(), &outer);
    EXPECT_EQ(plat::MsgBox(QStringLiteral("außen"), 4), plat::mb::No);
    EXPECT_EQ(outer.texts(), std::vector<QString>{QStringLiteral("außen")});
}

TEST(MsgBoxReal, StyleGivesButtonsIconDefaultAndEscape) {
    struct Case {
        int style;
        Qt::Key key;
        int answer;
        QMessageBox::Icon icon;
        QStringList buttons;
        QString defaultButton;
    };
    const Case cases[] = {
        {0, Qt::Key_Return, plat::mb::OK, QMessageBox::NoIcon, {"OK"}, "OK"},
        {0, Qt::Key_Escape, plat::mb::OK, QMessageBox::NoIcon, {"OK"}, "OK"},
        {292, Qt::Key_Return, plat::mb::No, QMessageBox::Question, {"&Ja", "&Nein"}, "&Nein"},
        {36, Qt::Key_Return, plat::mb::Yes, QMessageBox::Question, {"&Ja", "&Nein"}, "&Ja"},
        {20, Qt::Key_Escape, plat::mb::No, QMessageBox::Critical, {"&Ja", "&Nein"}, "&Ja"},
        {1 + 48, Qt::Key_Escape, plat::mb::Cancel, QMessageBox::Warning, {"OK", "Abbrechen"}, "OK"},
        {3 + 64, Qt::Key_Escape, plat::mb::Cancel, QMessageBox::Information, {"&Ja", "&Nein", "Abbrechen"}, "&Ja"},
    };
    ASSERT_EQ(plat::ScriptedMsgBox::active(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.style << " key " << c.key);
        QString title, text, defaultText;
        QStringList buttons;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        whenModalShown([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box) {
                w->close();
                return;
            }
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            for (QAbstractButton* b : box->buttons()) buttons << b->text();
            if (box->defaultButton()) defaultText = box->defaultButton()->text();
            QTest::keyClick(box, c.key);
        });
        EXPECT_EQ(plat::MsgBox(QStringLiteral("Zeile 1\r\nZeile 2 <b>"), c.style), c.answer);
        EXPECT_EQ(title, QStringLiteral("Velmora"));
        EXPECT_EQ(text, QStringLiteral("Zeile 1\nZeile 2 <b>"));
        EXPECT_EQ(icon, c.icon);
        buttons.sort();
        QStringList expected = c.buttons;
        expected.sort();
        EXPECT_EQ(buttons, expected);
        EXPECT_EQ(defaultText, c.defaultButton);
    }

    QString title;
    whenModalShown([&](QWidget* w) {
        title = w->windowTitle();
        QTest::keyClick(w, Qt::Key_Return);
    });
    plat::MsgBox(QStringLiteral("Hinweis"), 0, QStringLiteral("Überprüfung Eingabe"));
    EXPECT_EQ(title, QStringLiteral("Überprüfung Eingabe"));
}

TEST(MsgBoxReal, InputBoxReturnsTheTextOrNothingOnCancel) {
    ASSERT_EQ(plat::ScriptedMsgBox::active(), nullptr);
    QString title, shownDefault;
    whenModalShown([&](QWidget* w) {
        title = w->windowTitle();
        auto* edit = w->findChild<QLineEdit*>();
        EXPECT_NE(edit, nullptr);
        if (!edit) {
            w->close();
            return;
        }
        shownDefault = edit->text();
        edit->setText(QStringLiteral("7c"));
        QTest::keyClick(w, Qt::Key_Return);
    });
    EXPECT_EQ(plat::InputBox(QStringLiteral("Klasse:"), QString(), QStringLiteral("1a")),
              std::optional<QString>(QStringLiteral("7c")));
    EXPECT_EQ(title, QStringLiteral("Velmora"));
    EXPECT_EQ(shownDefault, QStringLiteral("1a"));

    whenModalShown([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(plat::InputBox(QStringLiteral("Klasse:"), QStringLiteral("Klassen"), QStringLiteral("1a")), std::nullopt);
}

// A key event as the window system delivers it: with its time (ms) and, where Qt saw the repeat whole in its queue,
// the repeat mark.
struct Taste {
    QEvent::Type typ;
    Qt::Key taste;
    unsigned long zeit;
    bool markiert = false;
};
Taste P(Qt::Key t, unsigned long zeit, bool markiert = false) { return {QEvent::KeyPress, t, zeit, markiert}; }
Taste R(Qt::Key t, unsigned long zeit, bool markiert = false) { return {QEvent::KeyRelease, t, zeit, markiert}; }

void senden(QWidget* an, const std::vector<Taste>& tasten) {
    for (const Taste& t : tasten) {
        const QString text = t.taste == Qt::Key_Return   ? QStringLiteral("\r")
                             : t.taste == Qt::Key_Space  ? QStringLiteral(" ")
                             : t.taste == Qt::Key_Escape ? QStringLiteral("\x1b")
                                                         : QString();
        QKeyEvent e(t.typ, t.taste, Qt::NoModifier, text, t.markiert);
        e.setTimestamp(t.zeit);
        QApplication::sendEvent(an, &e);
    }
}

// The repeats of a key held since before the box, as the window system sends them every 40 ms until the key is let
// go at 2000: pairs of release and press that Qt marked, pairs it did not mark (sharing their time), a press while
// the key is down.
std::vector<Taste> wiederholungen(Qt::Key t) {
    return {R(t, 1500, true), P(t, 1500, true), R(t, 1540), P(t, 1540), P(t, 1580),
            R(t, 1620, true), P(t, 1620, true), R(t, 1660), P(t, 1660), R(t, 2000)};
}

// The program window that asked: it has the keyboard as the key goes down.
struct Fragender : plat::Form {};

// A key held from before a real box opened (the Enter, Space or Escape that pressed the button which asks) answers
// nothing in it, however long it is held and whether Qt marks its repeats or not; the box is still open when the
// key is let go. A new press then answers it.
TEST(MsgBoxTasten, AKeyHeldFromBeforeTheBoxAnswersNothingAndANewPressAnswers) {
    struct Fall {
        const char* name;
        int style;
        std::vector<Taste> vorher;  // in the program window before the box opens
        std::vector<Taste> darin;   // to the box's focused button, as the key is held
        Qt::Key antwort;            // then pressed anew
        int erwartet;
    };
    const Fall faelle[] = {
        {"Return held, Ja the default", 36, {P(Qt::Key_Return, 1000)}, wiederholungen(Qt::Key_Return), Qt::Key_Return,
         plat::mb::Yes},
        {"Return held, Nein the default", 292, {P(Qt::Key_Return, 1000)}, wiederholungen(Qt::Key_Return),
         Qt::Key_Return, plat::mb::No},
        // Space pressed the button as the first repeat's release came unmarked; its press follows in the box, on Ja.
        {"Space held on Ja",
         36,
         {P(Qt::Key_Space, 1000), R(Qt::Key_Space, 1500)},
         {P(Qt::Key_Space, 1500), R(Qt::Key_Space, 1540), P(Qt::Key_Space, 1540), R(Qt::Key_Space, 1580, true),
          P(Qt::Key_Space, 1580, true), R(Qt::Key_Space, 1620), P(Qt::Key_Space, 1620), R(Qt::Key_Space, 2000)},
         Qt::Key_Space,
         plat::mb::Yes},
        {"Escape held", 36, {P(Qt::Key_Escape, 1000)}, wiederholungen(Qt::Key_Escape), Qt::Key_Return, plat::mb::Yes},
    };
    ASSERT_EQ(plat::ScriptedMsgBox::active(), nullptr);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Fragender fenster;
        fenster.show();
        fenster.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
        senden(&fenster, f.vorher);
        bool offen = false;
        whenModalShown([&](QWidget* box) {
            QWidget* knopf = box->focusWidget();
            ASSERT_NE(knopf, nullptr);
            senden(knopf, f.darin);
            offen = box->isVisible();
            if (offen) senden(knopf, {P(f.antwort, 5000), R(f.antwort, 5050)});
            if (box->isVisible()) box->close();
        });
        EXPECT_EQ(plat::MsgBox(QStringLiteral("Wollen Sie die Daten wirklich löschen?"), f.style), f.erwartet);
        EXPECT_TRUE(offen) << "a repeat of the held key answered the box";
    }
}

// The input box: Return held from before it takes nothing; a key pressed in it repeats in its text (Backspace held
// deletes three letters), and a new Return takes the text.
TEST(MsgBoxTasten, TheInputBoxTakesOnlyKeysPressedWhileItShows) {
    ASSERT_EQ(plat::ScriptedMsgBox::active(), nullptr);
    Fragender fenster;
    fenster.show();
    fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    senden(&fenster, {P(Qt::Key_Return, 1000)});
    bool offen = false;
    whenModalShown([&](QWidget* box) {
        auto* feld = box->findChild<QLineEdit*>();
        ASSERT_NE(feld, nullptr);
        senden(feld, wiederholungen(Qt::Key_Return));
        offen = box->isVisible();
        if (!offen) return;
        const Qt::Key b = Qt::Key_Backspace;
        senden(feld, {P(Qt::Key_End, 3000), R(Qt::Key_End, 3050), P(b, 4000), R(b, 4500, true), P(b, 4500, true),
                      R(b, 4540), P(b, 4540), R(b, 4600), P(Qt::Key_Return, 5000), R(Qt::Key_Return, 5050)});
        if (box->isVisible()) box->close();
    });
    EXPECT_EQ(plat::InputBox(QStringLiteral("Neue Klasse:"), QString(), QStringLiteral("12345")),
              std::optional<QString>(QStringLiteral("12")));
    EXPECT_TRUE(offen) << "a repeat of the held Return took the text";
}

// The window system cuts a title wider than the box: the box makes room for its whole title.
TEST(MsgBoxReal, TheBoxIsWideEnoughForItsTitle) {
    QMessageBox box;
    box.setWindowTitle(QStringLiteral("ARBEITSGRUPPE an Klasse zuordnen"));
    box.setText(QStringLiteral("Wollen Sie die Daten wirklich übergeben?"));
    box.addButton(QMessageBox::Yes);
    box.addButton(QMessageBox::No);
    plat::makeRoomForTitle(box);
    box.show();
    QFont fett = box.font();
    fett.setBold(true);
    EXPECT_GE(box.width(), QFontMetrics(fett).horizontalAdvance(box.windowTitle()) + 100);
    box.hide();
}

}  // namespace
