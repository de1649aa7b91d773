// The window lifecycle: load on first touch, close box, unload by code and at program end,
// Form_Activate only when the program switches between its own windows.
#include "platform/forms.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>

namespace {

std::vector<QString> g_log;

// A plain window (Form) and a main window (MainForm) with the same test handlers.
template <class Base, char Name> class TestWindow : public Base {
public:
    using CloseAction = plat::FormBase::CloseAction;

    TestWindow() {
        txtName = new QLineEdit(QStringLiteral("Entwurf"), this);
        this->setCaption(QStringLiteral("Fenster %1").arg(QLatin1Char(Name)));
        this->resize(200, 100);
    }
    void Form_Load() override {
        ++loads;
        log(QStringLiteral("load"));
    }
    void Form_Activate() override { ++activates; }
    bool QueryUnload(int mode) override {
        log(QStringLiteral("query %1").arg(mode));
        if (onQueryUnload) onQueryUnload();
        return refuse;
    }
    void Form_Unload() override {
        log(QStringLiteral("unload"));
        if (throwOnUnload) throw std::runtime_error("Fehler beim Entladen");
    }
    CloseAction closeAction() const override { return action; }

    void log(const QString& what) { g_log.push_back(QStringLiteral("%1 %2").arg(QLatin1Char(Name)).arg(what)); }

    QLineEdit* txtName = nullptr;
    int loads = 0;
    int activates = 0;
    bool refuse = false;
    bool throwOnUnload = false;
    CloseAction action = CloseAction::Unload;
    std::function<void()> onQueryUnload;
};

using FormA = TestWindow<plat::Form, 'A'>;
using FormB = TestWindow<plat::MainForm, 'B'>;
using FormC = TestWindow<plat::Form, 'C'>;

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

bool activate(QWidget* w) {
    w->show();
    w->raise();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

// Runs `act` on the modal widget from inside its event loop once it is the active window.
// `wasActive` tells whether it became active before the bound ran out.
void whenModalActive(std::function<void(QWidget*)> act, bool* wasActive) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act, wasActive] {
        QWidget* modal = QApplication::activeModalWidget();
        ++*tries;
        if (!modal) {
            if (*tries > 500) timer->stop();
            return;
        }
        const bool active = QApplication::activeWindow() == modal;
        if (!active && *tries < 200) return;
        *wasActive = active;
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start();
}

class Forms : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    void TearDown() override {
        plat::unloadAll();
        settle();
        g_log.clear();
    }
};

TEST_F(Forms, LoadsOnFirstTouchAndComesBackFreshAfterUnload) {
    EXPECT_FALSE(plat::isLoaded<FormA>());
    FormA* a = plat::form<FormA>();
    EXPECT_TRUE(plat::isLoaded<FormA>());
    EXPECT_EQ(plat::form<FormA>(), a);
    EXPECT_EQ(a->loads, 1);
    EXPECT_FALSE(a->isVisible());  // loaded, not shown
    ASSERT_EQ(plat::loadedForms().size(), 1u);

    a->txtName->setText(QStringLiteral("geändert"));
    a->Tag = QStringLiteral("MensaNeu");
    QPointer<FormA> old(a);
    EXPECT_TRUE(plat::unload<FormA>());
    EXPECT_EQ(g_log, (std::vector<QString>{"A load", "A query 1", "A unload"}));
    EXPECT_FALSE(plat::isLoaded<FormA>());
    EXPECT_TRUE(plat::loadedForms().empty());
    settle();
    EXPECT_TRUE(old.isNull());

    FormA* again = plat::form<FormA>();
    EXPECT_EQ(again->loads, 1);
    EXPECT_EQ(again->txtName->text(), QStringLiteral("Entwurf"));
    EXPECT_TRUE(again->Tag.isEmpty());

    // A window deleted directly is forgotten, not left dangling.
    delete again;
    EXPECT_FALSE(plat::isLoaded<FormA>());
    EXPECT_TRUE(plat::loadedForms().empty());
    EXPECT_EQ(plat::form<FormA>()->loads, 1);
}

TEST_F(Forms, CloseBoxAsksQueryUnloadThenHidesOrUnloads) {
    using CA = plat::FormBase::CloseAction;
    struct Case {
        bool refuse;
        CA action;
        bool loadedAfter, visibleAfter;
        std::vector<QString> log;
    };
    const Case cases[] = {
        {true, CA::Unload, true, true, {"A query 0"}},
        {true, CA::Hide, true, true, {"A query 0"}},
        {false, CA::Hide, true, false, {"A query 0"}},
        {false, CA::Unload, false, false, {"A query 0", "A unload"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "refuse " << c.refuse << " hide " << (c.action == CA::Hide));
        FormA* a = plat::form<FormA>();
        a->refuse = c.refuse;
        a->action = c.action;
        a->txtName->setText(QStringLiteral("Eingabe"));
        a->show();
        g_log.clear();
        const bool closed = a->close();
        EXPECT_EQ(g_log, c.log);
        EXPECT_EQ(plat::isLoaded<FormA>(), c.loadedAfter);
        EXPECT_EQ(closed, !c.loadedAfter);
        if (c.loadedAfter) {
            EXPECT_EQ(a->isVisible(), c.visibleAfter);
            EXPECT_EQ(plat::form<FormA>()->txtName->text(), QStringLiteral("Eingabe"));  // state kept
            plat::form<FormA>()->refuse = false;
            plat::unload<FormA>();
        }
        settle();
        EXPECT_FALSE(plat::isLoaded<FormA>());
    }
}

TEST_F(Forms, UnloadByCodeMayBeRefusedButProgramEndUnloadsAll) {
    FormA* a = plat::form<FormA>();
    plat::form<FormB>();
    plat::form<FormC>();
    a->refuse = true;
    g_log.clear();
    EXPECT_FALSE(plat::unload<FormA>());
    EXPECT_TRUE(plat::isLoaded<FormA>());
    EXPECT_TRUE(plat::unload<FormC>() && !plat::isLoaded<FormC>());
    EXPECT_TRUE(plat::unload<FormC>());  // not loaded: nothing to do

    // Program end: in the order of loading, refusal not honoured, a failing handler stops nothing,
    // and a window loaded by a handler goes too.
    plat::form<FormB>()->throwOnUnload = true;
    a->onQueryUnload = [] { plat::form<FormC>(); };
    g_log.clear();
    plat::unloadAll();
    EXPECT_EQ(g_log, (std::vector<QString>{"A query 1", "C load", "A unload", "B query 1", "B unload", "C query 1",
                                           "C unload"}));
    EXPECT_TRUE(plat::loadedForms().empty());
    EXPECT_FALSE(plat::isLoaded<FormA>() || plat::isLoaded<FormB>() || plat::isLoaded<FormC>());
}

TEST_F(Forms, MainWindowWhoseClosingHandlerEndsTheProgramUnloadsEachWindowOnce) {
    // The main window's QueryUnload unloads every window, itself included; the run that it starts
    // while its own closing is under way skips it.
    for (bool viaCloseBox : {true, false}) {
        SCOPED_TRACE(viaCloseBox ? "close box" : "unloadAll");
        plat::form<FormA>();
        FormB* main = plat::form<FormB>();
        plat::form<FormC>()->action = plat::FormBase::CloseAction::Hide;
        main->onQueryUnload = [] { plat::unloadAll(); };
        main->show();
        g_log.clear();
        if (viaCloseBox)
            EXPECT_TRUE(main->close());
        else
            plat::unloadAll();
        const std::vector<QString> expected =
            viaCloseBox
                ? std::vector<QString>{"B query 0", "A query 1", "A unload", "C query 1", "C unload", "B unload"}
                : std::vector<QString>{"A query 1", "A unload", "B query 1", "C query 1", "C unload", "B unload"};
        EXPECT_EQ(g_log, expected);
        EXPECT_TRUE(plat::loadedForms().empty());
        settle();
    }
}

TEST_F(Forms, ActivateRunsOnlyWhenComingFromAnotherWindowOfTheProgram) {
    FormA* a = plat::form<FormA>();
    FormB* b = plat::form<FormB>();
    ASSERT_TRUE(activate(a));
    EXPECT_EQ(plat::lastActiveForm(), a);
    ASSERT_TRUE(activate(b));
    ASSERT_TRUE(activate(a));
    EXPECT_EQ(a->activates, 2);
    EXPECT_EQ(b->activates, 1);

    // A modal dialog of the window, closed by a timer.
    {
        QDialog dialog(a);
        bool wasActive = false;
        whenModalActive([](QWidget* m) { static_cast<QDialog*>(m)->accept(); }, &wasActive);
        dialog.exec();
        EXPECT_TRUE(wasActive);
    }
    ASSERT_TRUE(activate(a));
    EXPECT_EQ(a->activates, 2);

    // A message box.
    {
        bool wasActive = false;
        whenModalActive([](QWidget* m) { QTest::keyClick(m, Qt::Key_Escape); }, &wasActive);
        QMessageBox::information(a, QStringLiteral("Hinweis"), QStringLiteral("Text"));
        EXPECT_TRUE(wasActive);
    }
    ASSERT_TRUE(activate(a));
    EXPECT_EQ(a->activates, 2);

    // A window that is not one of the program's forms, and the program losing activation.
    {
        QWidget other;
        other.resize(100, 100);
        ASSERT_TRUE(activate(&other));
        EXPECT_EQ(plat::lastActiveForm(), a);
        ASSERT_TRUE(activate(a));
        EXPECT_EQ(a->activates, 2);
    }
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    QApplication::setActiveWindow(nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), nullptr);
    QApplication::setActiveWindow(a);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), a);
    EXPECT_EQ(a->activates, 2);
#endif

    // Hidden by the program and shown again: the first activation after the show counts.
    // (The offscreen platform does not move the activation away from a hidden window; a window that
    // is not a form stands in for the desktop.)
    a->hide();
    EXPECT_EQ(plat::lastActiveForm(), nullptr);
    {
        QWidget desktop;
        ASSERT_TRUE(activate(&desktop));
    }
    ASSERT_TRUE(activate(a));
    EXPECT_EQ(a->activates, 3);
    EXPECT_EQ(b->activates, 1);

    // Unloaded and loaded again: a new window, activated once.
    plat::unload<FormA>();
    settle();
    FormA* fresh = plat::form<FormA>();
    ASSERT_TRUE(activate(fresh));
    EXPECT_EQ(fresh->activates, 1);
}

TEST(FormsTwips, GeometryInTwips) {
    EXPECT_EQ(plat::twips(1440), 96);
    EXPECT_EQ(plat::toTwips(96), 1440);
    plat::Form f;
    f.setTwipsGeometry(1500, 3000, 4500, 1500);
    EXPECT_EQ(f.pos(), QPoint(100, 200));
    EXPECT_EQ(f.size(), QSize(300, 100));
}

}  // namespace
