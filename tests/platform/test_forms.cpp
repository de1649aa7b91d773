// The window lifecycle: load on first touch, close box, unload by code and at program end,
// Form_Activate only when the program switches between its own windows.
#include "platform/forms.h"

#include "platform/ending.h"
#include "platform/msgbox.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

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

// A window reads (a hold lives) and the window system activates other windows meanwhile: their activations wait and
// the window active when the read is done gets its one; none when the user went back to the reading window. A wait
// for the user's input begun inside the read (a report being laid out) lets activations pass.
TEST_F(Forms, ActivationsWaitForAReadAndTheWindowActiveAfterItGetsOne) {
    FormA* a = plat::form<FormA>();
    FormC* c = plat::form<FormC>();
    ASSERT_TRUE(activate(c));
    ASSERT_TRUE(activate(a));
    ASSERT_EQ(c->activates, 1);
    ASSERT_EQ(a->activates, 1);

    {
        const plat::ActivationHold lesen;
        ASSERT_TRUE(activate(c));
        ASSERT_TRUE(activate(a));
        ASSERT_TRUE(activate(c));
        {
            const plat::ActivationHold innen;  // a read inside the read
            ASSERT_TRUE(activate(a));
            ASSERT_TRUE(activate(c));
        }
        EXPECT_EQ(c->activates, 1);
        EXPECT_EQ(a->activates, 1);
        EXPECT_TRUE(plat::activationsHeld());
    }
    EXPECT_FALSE(plat::activationsHeld());
    EXPECT_EQ(c->activates, 2);
    EXPECT_EQ(a->activates, 1);
    EXPECT_EQ(plat::lastActiveForm(), c);

    {
        const plat::ActivationHold lesen;
        ASSERT_TRUE(activate(a));
        ASSERT_TRUE(activate(c));  // back in the window active before
    }
    EXPECT_EQ(a->activates, 1);
    EXPECT_EQ(c->activates, 2);

    {
        const plat::ActivationHold lesen;
        {
            const plat::NestedWait warte;
            ASSERT_TRUE(activate(a));
            EXPECT_EQ(a->activates, 2);
        }
        ASSERT_TRUE(activate(c));
        EXPECT_EQ(c->activates, 2);
    }
    EXPECT_EQ(c->activates, 3);
}

TEST(FormsTwips, GeometryInTwips) {
    EXPECT_EQ(plat::twips(1440), 96);
    EXPECT_EQ(plat::toTwips(96), 1440);
    plat::Form f;
    f.setTwipsGeometry(1500, 3000, 4500, 1500);
    EXPECT_EQ(f.pos(), QPoint(100, 200));
    EXPECT_EQ(f.size(), QSize(300, 100));
}

// ---- Place and size on the screen ----

QRect freieFlaeche() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// A window of controls placed by position, as the program's windows are: a button at its bottom right.
class Entwurf : public plat::Form {
public:
    explicit Entwurf(QSize groesse) {
        resize(groesse);
        ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("cmdOK"));
        ok->setGeometry(groesse.width() - 100, groesse.height() - 40, 90, 30);
        name = new QLabel(QStringLiteral("<b>Fett</b> & 'x'"), this);
        name->setGeometry(10, 10, 200, 20);
    }
    QPushButton* ok = nullptr;
    QLabel* name = nullptr;
};

// The frame, with at least the reserve for title bar and borders, is in the free area.
void erwarteAufDemBildschirm(QWidget* w) {
    const QRect frei = freieFlaeche();
    EXPECT_TRUE(frei.contains(w->frameGeometry()))
        << "frame " << w->frameGeometry().x() << "," << w->frameGeometry().y();
    EXPECT_LE(w->width() + 16, frei.width());
    EXPECT_LE(w->height() + 38, frei.height());
}

TEST(FormsBildschirm, AWindowOpensCentredOverTheWindowItWasOpenedFrom) {
    const QRect frei = freieFlaeche();
    Entwurf haupt(QSize(frei.width() / 2, frei.height() / 2));
    haupt.move(frei.left() + 20, frei.top() + 60);
    ASSERT_TRUE(activate(&haupt));
    Entwurf neu(QSize(200, 120));
    neu.move(0, 0);  // where its design put it
    neu.show();
    // centred, the frame reserved above (title bar) and below aside
    const QPoint versatz = neu.frameGeometry().center() - haupt.frameGeometry().center();
    EXPECT_LE(std::abs(versatz.x()), 1);
    EXPECT_LE(std::abs(versatz.y()), 12);
    erwarteAufDemBildschirm(&neu);
    neu.hide();

    // A window larger than its opener, opened from a window at the screen's edge, stays wholly on the screen.
    haupt.move(frei.right() - haupt.width(), frei.bottom() - haupt.height());
    Entwurf gross(QSize(frei.width() / 2 + 100, frei.height() / 2 + 100));
    gross.show();
    erwarteAufDemBildschirm(&gross);

    // A move by code that would take it off the screen leaves it on the screen.
    gross.move(frei.right() - 10, -500);
    erwarteAufDemBildschirm(&gross);
}

// A window taller and wider than the screen scrolls inside, its button can be reached; a size its code sets
// while it is shown is the size of its content.
TEST(FormsBildschirm, ATooLargeWindowScrollsAndKeepsItsButtonsReachable) {
    const QRect frei = freieFlaeche();
    Entwurf w(QSize(frei.width() + 300, frei.height() + 200));
    ASSERT_TRUE(activate(&w));
    erwarteAufDemBildschirm(&w);
    auto* rolle = w.findChild<QScrollArea*>(QStringLiteral("Rollbereich"));
    ASSERT_NE(rolle, nullptr);
    ASSERT_TRUE(rolle->widget()->isAncestorOf(w.ok));
    w.ok->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const QRect knopf(w.ok->mapTo(&w, QPoint(0, 0)), w.ok->size());
    EXPECT_TRUE(w.rect().contains(knopf));

    // the window's code lets it grow further: the content grows, the window stays on the screen
    w.resize(frei.width() + 300, frei.height() + 800);
    w.ok->move(w.ok->x(), frei.height() + 760);
    erwarteAufDemBildschirm(&w);
    EXPECT_EQ(rolle->widget()->size(), QSize(frei.width() + 300, frei.height() + 800));
    rolle->ensureWidgetVisible(w.ok);
    EXPECT_TRUE(w.rect().contains(QRect(w.ok->mapTo(&w, QPoint(0, 0)), w.ok->size())));

    // so does a window of a fixed size, also when its code fixes its size again
    Entwurf fest(QSize(400, frei.height() + 100));
    fest.setFixedSize(fest.size());
    fest.show();
    erwarteAufDemBildschirm(&fest);
    fest.setFixedSize(420, frei.height() + 200);
    erwarteAufDemBildschirm(&fest);
    ASSERT_NE(fest.findChild<QScrollArea*>(), nullptr);
    EXPECT_EQ(fest.findChild<QScrollArea*>()->widget()->size(), QSize(420, frei.height() + 200));

    // a window that fits is left as it is
    Entwurf klein(QSize(300, 200));
    klein.show();
    EXPECT_EQ(klein.size(), QSize(300, 200));
    EXPECT_EQ(klein.findChild<QScrollArea*>(), nullptr);
}

// A window whose list takes the room beyond its design: it opens as tall as the free area, the list takes the
// extra height and width, the controls below it keep their distance to the bottom; it never becomes smaller than
// its design. Too tall for the free area, it scrolls at its design size.
TEST(FormsBildschirm, AGrowingWindowGivesItsExtraRoomToItsListAndKeepsTheRestAtTheBottom) {
    const QRect frei = freieFlaeche();
    Entwurf w(QSize(500, 300));
    auto* liste = new QLineEdit(&w);
    liste->setGeometry(10, 40, 480, 100);
    auto* rechts = new QLabel(QStringLiteral("daneben"), &w);  // beside the list: stays where it is
    rechts->setGeometry(10, 150, 100, 20);
    plat::growWithWindow(&w, liste);
    ASSERT_TRUE(activate(&w));
    erwarteAufDemBildschirm(&w);
    EXPECT_GE(w.height() + 38, frei.height()) << "not as tall as the free area";
    const int mehr = w.height() - 300;
    ASSERT_GT(mehr, 0);
    EXPECT_EQ(liste->geometry(), QRect(10, 40, 480, 100 + mehr));
    EXPECT_EQ(w.ok->geometry(), QRect(400, 260 + mehr, 90, 30));
    EXPECT_EQ(rechts->geometry(), QRect(10, 150 + mehr, 100, 20));
    EXPECT_EQ(w.name->geometry(), QRect(10, 10, 200, 20));

    // wider and shorter: the list follows both ways; never below the design size
    w.resize(700, 400);
    EXPECT_EQ(liste->geometry(), QRect(10, 40, 680, 200));
    EXPECT_EQ(w.ok->geometry(), QRect(400, 360, 90, 30));
    w.resize(200, 100);
    EXPECT_EQ(w.size(), QSize(500, 300));
    EXPECT_EQ(liste->geometry(), QRect(10, 40, 480, 100));
    EXPECT_EQ(w.ok->geometry(), QRect(400, 260, 90, 30));
    w.hide();

    // too tall for the free area: it scrolls, its controls as designed
    Entwurf hoch(QSize(400, frei.height() + 100));
    auto* liste2 = new QLineEdit(&hoch);
    liste2->setGeometry(10, 40, 380, 100);
    plat::growWithWindow(&hoch, liste2);
    hoch.show();
    erwarteAufDemBildschirm(&hoch);
    ASSERT_NE(hoch.findChild<QScrollArea*>(), nullptr);
    EXPECT_EQ(liste2->geometry(), QRect(10, 40, 380, 100));
    EXPECT_EQ(hoch.ok->geometry(), QRect(300, frei.height() + 60, 90, 30));
}

// Data shown in a label is shown as it is; a label of the program's own markup keeps it.
TEST(FormsBildschirm, LabelsShowTheirTextAsPlainText) {
    Entwurf w(QSize(300, 200));
    auto* spaeter = new QLabel(&w);
    auto* eigen = new QLabel(QStringLiteral("<b>Hinweis</b>"), &w);
    plat::allowRichText(eigen);
    w.show();
    auto* nachDemZeigen = new QLabel(QStringLiteral("Zusatz <i>x</i>"), &w);
    nachDemZeigen->show();
    spaeter->setText(QStringLiteral("<i>kursiv</i>"));
    for (QLabel* l : {w.name, spaeter, nachDemZeigen})
        EXPECT_EQ(l->textFormat(), Qt::PlainText) << l->text().toStdString();
    EXPECT_EQ(eigen->textFormat(), Qt::AutoText);
    // a label outside the program's windows is Qt's own
    QLabel frei(QStringLiteral("<b>x</b>"));
    frei.ensurePolished();
    EXPECT_EQ(frei.textFormat(), Qt::AutoText);
}

// Enter on a button that has the focus presses it, once per key press, in every program window; on a check box or an
// option button it changes nothing. Enter elsewhere presses the window's default button where it has one (and only
// there). A window that is no program window keeps the toolkit's own keys.
TEST(FormsTasten, EnterPressesTheFocusedButtonOnceAndElsewhereOnlyTheDefaultButton) {
    struct Knoepfe : plat::Form {
        Knoepfe() {
            for (QWidget* w : std::initializer_list<QWidget*>{a, ok, t, c, r, e}) lay->addWidget(w);
            r->setChecked(true);
        }
        QVBoxLayout* lay = new QVBoxLayout(this);
        QPushButton* a = new QPushButton(QStringLiteral("BEENDEN"));
        QPushButton* ok = new QPushButton(QStringLiteral("O K"));
        QToolButton* t = new QToolButton;
        QCheckBox* c = new QCheckBox(QStringLiteral("Haken"));
        QRadioButton* r = new QRadioButton(QStringLiteral("Option"));
        QLineEdit* e = new QLineEdit;
    };
    enum Ziel { A, OK, T, C, R, E };
    struct Fall {
        const char* name;
        bool standard;  // the window has O K as its default button
        Ziel fokus;
        Qt::Key taste;
        Qt::KeyboardModifiers mit;
        bool gehalten;  // the key is held: a repeated press
        int a, ok, t;   // presses of each button
    };
    const Qt::KeyboardModifiers ohne = Qt::NoModifier;
    const Fall faelle[] = {
        {"Return on a button", false, A, Qt::Key_Return, ohne, false, 1, 0, 0},
        {"keypad Enter on a button", false, A, Qt::Key_Enter, Qt::KeypadModifier, false, 1, 0, 0},
        {"Return held on a button", false, A, Qt::Key_Return, ohne, true, 0, 0, 0},
        {"Shift+Return on a button", false, A, Qt::Key_Return, Qt::ShiftModifier, false, 0, 0, 0},
        {"Return on a tool button", false, T, Qt::Key_Return, ohne, false, 0, 0, 1},
        {"Return on a check box", false, C, Qt::Key_Return, ohne, false, 0, 0, 0},
        {"Return in a box", false, E, Qt::Key_Return, ohne, false, 0, 0, 0},
        {"Return on another button than the default", true, A, Qt::Key_Return, ohne, false, 1, 0, 0},
        {"Return on the default button", true, OK, Qt::Key_Return, ohne, false, 0, 1, 0},
        {"keypad Enter on the default button", true, OK, Qt::Key_Enter, Qt::KeypadModifier, false, 0, 1, 0},
        {"Return on a check box beside a default", true, C, Qt::Key_Return, ohne, false, 0, 1, 0},
        {"Return on an option button beside a default", true, R, Qt::Key_Return, ohne, false, 0, 1, 0},
        {"Return in a box beside a default", true, E, Qt::Key_Return, ohne, false, 0, 1, 0},
        {"Return held in a box beside a default", true, E, Qt::Key_Return, ohne, true, 0, 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Knoepfe w;
        if (f.standard) plat::enterPresses(&w, w.ok);
        ASSERT_TRUE(activate(&w));
        QSignalSpy a(w.a, &QAbstractButton::clicked), ok(w.ok, &QAbstractButton::clicked),
            t(w.t, &QAbstractButton::clicked);
        QWidget* ziel = std::array<QWidget*, 6>{w.a, w.ok, w.t, w.c, w.r, w.e}[f.fokus];
        ziel->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(ziel->hasFocus());
        if (f.gehalten)
            QTest::simulateEvent(ziel, true, f.taste, f.mit, QStringLiteral("\r"), true);
        else
            QTest::keyClick(ziel, f.taste, f.mit);
        QApplication::processEvents();
        EXPECT_EQ(a.count(), f.a);
        EXPECT_EQ(ok.count(), f.ok);
        EXPECT_EQ(t.count(), f.t);
        EXPECT_FALSE(w.c->isChecked());
        EXPECT_TRUE(w.r->isChecked());
    }

    // A window that is no program window: the toolkit's own (a button that is no default button takes no Enter).
    QWidget frei;
    auto* knopf = new QPushButton(QStringLiteral("Los"), &frei);
    ASSERT_TRUE(activate(&frei));
    knopf->setFocus(Qt::TabFocusReason);
    QSignalSpy gedrueckt(knopf, &QAbstractButton::clicked);
    QTest::keyClick(knopf, Qt::Key_Return);
    EXPECT_EQ(gedrueckt.count(), 0);
}

// Closes every question a wrong press opened, one after the other (each ends its loop), for as long as the window
// lives.
void fragenSchliessen(QWidget* fenster) {
    if (QWidget* m = QApplication::activeModalWidget()) m->close();
    QTimer::singleShot(10, fenster, [fenster] { fragenSchliessen(fenster); });
}

// A held key presses a program window's button once: Enter or Space on a focused button, Enter for the window's default
// button from a text field. The button asks a real question; the held key's repeats answer nothing in it (marked by
// Qt or not), and once the question is closed with the mouse they press nothing, until the key is pressed anew. A
// held letter in a text field types on.
TEST(FormsTasten, AHeldKeyPressesAButtonOnceAlsoAfterTheBoxItOpenedClosed) {
    struct Fenster : plat::Form {
        Fenster() {
            for (QWidget* w : std::initializer_list<QWidget*>{knopf, feld, ok}) lay->addWidget(w);
            plat::enterPresses(this, ok);
            for (QPushButton* b : {knopf, ok})
                connect(b, &QPushButton::clicked, this, [this] {
                    ++drucke;
                    antworten.push_back(plat::MsgBox(QStringLiteral("Wollen Sie die Daten wirklich löschen?"), 36));
                });
        }
        QVBoxLayout* lay = new QVBoxLayout(this);
        QPushButton* knopf = new QPushButton(QStringLiteral("LÖSCHEN"));
        QLineEdit* feld = new QLineEdit;
        QPushButton* ok = new QPushButton(QStringLiteral("O K"));
        int drucke = 0;
        std::vector<int> antworten;
    };
    // A key event as the window system delivers it: its time (ms) and, where Qt saw the repeat whole in its queue, the
    // repeat mark. Without a key of its own it is the key of the case.
    struct Taste {
        QEvent::Type typ;
        unsigned long zeit;
        bool markiert = false;
        Qt::Key taste = Qt::Key_unknown;
    };
    auto P = [](unsigned long zeit, bool markiert = false) { return Taste{QEvent::KeyPress, zeit, markiert}; };
    auto R = [](unsigned long zeit, bool markiert = false) { return Taste{QEvent::KeyRelease, zeit, markiert}; };
    const std::vector<Taste> escape = {{QEvent::KeyPress, 3100, false, Qt::Key_Escape},
                                       {QEvent::KeyRelease, 3110, false, Qt::Key_Escape}};
    // Where a step's keys go, each step once its place is the active window: the window's focused control, the
    // question's focused button; or the question's Nein clicked with the mouse.
    enum Ort { Fensterseite, Frage, NeinMitDerMaus };
    struct Schritt {
        Ort ort;
        std::vector<Taste> tasten;
    };
    enum Fokus { Knopf, Feld };
    struct Fall {
        const char* name;
        Fokus fokus;
        Qt::Key taste;
        QString text;  // what the key types
        std::vector<Schritt> schritte;
        int drucke;
        QString feld;  // the text field's text afterwards
    };
    // Enter held from 1000 to 2000: its press presses the button, which asks; its repeats come while the question is
    // open and after Nein closed it. Pressed anew at 3000 it presses again; that question is answered by Escape.
    const std::vector<Schritt> enterGehalten = {
        {Fensterseite, {P(1000)}},
        {Frage, {R(1500, true), P(1500, true), R(1540), P(1540), P(1580), R(1620, true), P(1620, true)}},
        {NeinMitDerMaus, {}},
        {Fensterseite, {R(1660), P(1660), P(1700, true), R(1740), P(1740), R(2000)}},
        {Fensterseite, {P(3000)}},
        {Frage, escape},
        {Fensterseite, {R(3200)}}};
    const Fall faelle[] = {
        {"Enter on the focused button", Knopf, Qt::Key_Return, QStringLiteral("\r"), enterGehalten, 2, QString()},
        {"Enter on the default button from a text field", Feld, Qt::Key_Return, QStringLiteral("\r"), enterGehalten, 2,
         QString()},
        // Space presses the button as a release comes: the first repeat's, when Qt does not mark it.
        {"Space on the focused button",
         Knopf,
         Qt::Key_Space,
         QStringLiteral(" "),
         {{Fensterseite, {P(1000), R(1500)}},
          {Frage, {P(1500), R(1540), P(1540), R(1580, true), P(1580, true), R(1620)}},
          {NeinMitDerMaus, {}},
          {Fensterseite, {P(1620), R(1660), P(1660), P(1700, true), R(2000)}},
          {Fensterseite, {P(3000), R(3050)}},
          {Frage, escape}},
         2,
         QString()},
        {"a letter held in a text field",
         Feld,
         Qt::Key_A,
         QStringLiteral("a"),
         {{Fensterseite, {P(1000), R(1500, true), P(1500, true), R(1540), P(1540), P(1580), R(2000)}}},
         0,
         QStringLiteral("aaaa")},
    };
    ASSERT_EQ(plat::ScriptedMsgBox::active(), nullptr);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Fenster w;
        ASSERT_TRUE(activate(&w));
        (f.fokus == Knopf ? static_cast<QWidget*>(w.knopf) : w.feld)->setFocus(Qt::TabFocusReason);

        // The steps run one after the other from the event loop, also from the loop of a question a key opened.
        struct Ablauf {
            size_t schritt = 0;
            int gewartet = 0;
            bool fertig = false;
            QString fehler;
        };
        auto ablauf = std::make_shared<Ablauf>();
        std::function<void()> weiter = [&, ablauf] {
            if (ablauf->schritt == f.schritte.size()) {
                ablauf->fertig = true;
                return;
            }
            const Schritt& s = f.schritte[ablauf->schritt];
            auto* frage = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // The window manager gives the window the keyboard back once the question has gone.
            if (s.ort == Fensterseite && !frage && !QApplication::activeWindow()) w.activateWindow();
            const bool bereit = s.ort == Fensterseite ? !frage && QApplication::activeWindow() == &w
                                                      : frage && QApplication::activeWindow() == frage;
            if (!bereit) {
                if (++ablauf->gewartet <= 300) {
                    QTimer::singleShot(10, &w, weiter);
                    return;
                }
                ablauf->fehler = QStringLiteral("step %1 never came to its place").arg(ablauf->schritt + 1);
                ablauf->fertig = true;
                fragenSchliessen(&w);
                return;
            }
            ablauf->gewartet = 0;
            ++ablauf->schritt;
            // The next step is due also while a key of this one waits for the question it opened.
            QTimer::singleShot(10, &w, weiter);
            if (s.ort == NeinMitDerMaus) {
                QTest::mouseClick(frage->button(QMessageBox::No), Qt::LeftButton);
                return;
            }
            const QPointer<QWidget> ziel = s.ort == Frage ? frage->focusWidget() : w.focusWidget();
            for (const Taste& t : s.tasten) {
                if (!ziel) break;
                const Qt::Key taste = t.taste == Qt::Key_unknown ? f.taste : t.taste;
                QKeyEvent e(t.typ, taste, Qt::NoModifier,
                            taste == Qt::Key_Escape ? QStringLiteral("\x1b") : f.text, t.markiert);
                e.setTimestamp(t.zeit);
                QApplication::sendEvent(ziel, &e);
            }
        };
        QTimer::singleShot(0, &w, weiter);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ablauf->fertig; }, 30000));
        EXPECT_TRUE(ablauf->fehler.isEmpty()) << ablauf->fehler.toStdString();
        EXPECT_EQ(w.drucke, f.drucke);
        EXPECT_EQ(w.antworten, std::vector<int>(static_cast<size_t>(f.drucke), plat::mb::No));
        EXPECT_EQ(w.feld->text(), f.feld);
        // A question still open (a failed case) is closed before the window goes.
        while (QWidget* m = QApplication::activeModalWidget()) {
            m->close();
            QApplication::processEvents();
        }
    }
}

}  // namespace
