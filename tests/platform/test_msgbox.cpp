// Message and input boxes: style numbers, answer codes, the application's title, and the scripted
// responder the other tests use.
#include "platform/msgbox.h"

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
