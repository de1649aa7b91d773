// Drop-down lists that take typing: a text typed key by key is never completed, and ending the typing (Tab, Enter,
// a click elsewhere, a button that ends it first) picks the entry the text names, letter case and blanks aside,
// whatever longer entries stand above it; a window's Enter key runs only with the text shown, never with the
// drop-down list open.
#include "platform/forms.h"
#include "platform/typedlist.h"
#include "support/tippen.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>

#include <functional>

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QStringList kEintraege = {QStringLiteral("Alles auswählen"), QStringLiteral("A"),
                                QStringLiteral("B"),               QStringLiteral("Basis plus"),
                                QStringLiteral("Basis"),           QStringLiteral("15:30 - 16:15 LZ10"),
                                QStringLiteral("15:30 - 16:15 LZ1")};

class Fenster : public plat::Form {
public:
    Fenster() {
        resize(400, 200);
        for (int i = 0; i < 2; ++i) {
            box[i] = new QComboBox(this);
            box[i]->setEditable(true);
            box[i]->setInsertPolicy(QComboBox::NoInsert);
            box[i]->addItems(kEintraege);
            box[i]->setGeometry(10, 10 + 40 * i, 200, 30);
            connect(box[i], &QComboBox::activated, this, [this, i](int k) { gewaehlt[i].push_back(k); });
        }
        knopf = new QPushButton(QStringLiteral("O K"), this);
        knopf->setGeometry(250, 10, 100, 30);
        connect(knopf, &QPushButton::clicked, this, [this] {
            if (!plat::endTyping(this)) return;
            gelesen << box[0]->currentText();
        });
        auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), this);
        enter->setContext(Qt::WidgetWithChildrenShortcut);
        connect(enter, &QShortcut::activated, this, [this] { gelesen << box[0]->currentText(); });
    }
    QComboBox* box[2] = {};
    QPushButton* knopf = nullptr;
    std::vector<int> gewaehlt[2];  // the entries activated, as a click on them would
    QStringList gelesen;           // what O K and the window's Enter read
};

class TypedList : public ::testing::Test {
protected:
    void SetUp() override {
        f = new Fenster;
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    }
    void TearDown() override { delete f; }
    QComboBox* box() const { return f->box[0]; }
    Fenster* f = nullptr;
};

TEST_F(TypedList, EveryEditableListOfAProgramWindowTakesTypingAlike) {
    for (QComboBox* b : f->box) {
        EXPECT_TRUE(plat::isTypedList(b));
        EXPECT_EQ(b->completer(), nullptr) << "a completer completes or offers in a list that takes the next click";
    }
}

TEST_F(TypedList, ATextTypedKeyByKeyStaysAsTypedAndLeavingPicksTheEntryItNames) {
    struct Fall {
        const char* getippt;
        bool mitEnter;
        QString danach;  // what the box shows once left
        int eintrag;     // the entry chosen then (-2: the one chosen before)
    };
    const Fall faelle[] = {
        {"a", false, QStringLiteral("A"), 1},
        {"a", true, QStringLiteral("A"), 1},
        {" basis ", false, QStringLiteral("Basis"), 4},
        {"BASIS", true, QStringLiteral("Basis"), 4},
        {"15:30 - 16:15 lz1", false, QStringLiteral("15:30 - 16:15 LZ1"), 6},
        {"15:30 - 16:15 LZ1 ", true, QStringLiteral("15:30 - 16:15 LZ1"), 6},
        {"Bas", false, QStringLiteral("Bas"), -2},  // names no entry: stays as typed, the window judges it
        {"", false, QString(), -2},                 // emptied: no entry is chosen by it
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.getippt) + (fall.mitEnter ? " Enter" : " Tab"));
        box()->setCurrentIndex(2);
        f->gewaehlt[0].clear();
        f->gelesen.clear();
        tippen::In(box(), QString::fromUtf8(fall.getippt));
        EXPECT_EQ(box()->currentText(), QString::fromUtf8(fall.getippt)) << "completed while typing";
        tippen::Taste(fall.mitEnter ? Qt::Key_Return : Qt::Key_Tab);
        EXPECT_EQ(box()->currentText(), fall.danach);
        const int erwartet = fall.eintrag == -2 ? 2 : fall.eintrag;
        EXPECT_EQ(box()->currentIndex(), erwartet);
        EXPECT_EQ(f->gewaehlt[0], fall.eintrag == -2 ? std::vector<int>{} : std::vector<int>{fall.eintrag});
        // The window's Enter reads the text as it is shown now, never the one before.
        if (fall.mitEnter) {
            EXPECT_EQ(f->gelesen, QStringList{fall.danach});
        } else {
            EXPECT_TRUE(f->box[1]->hasFocus());
        }
    }
}

TEST_F(TypedList, ATextTheWindowPutInStaysWhenTheOfficeOnlyPassesThrough) {
    // A stored value that no entry reads exactly, as the window shows it.
    box()->setCurrentIndex(0);
    box()->setEditText(QStringLiteral("basis "));
    tippen::In(box(), QString(), true);
    tippen::Taste(Qt::Key_Tab);
    EXPECT_EQ(box()->currentText(), "basis ");
    EXPECT_TRUE(plat::endTyping(f));
    EXPECT_EQ(box()->currentText(), "basis ");
    EXPECT_TRUE(f->gewaehlt[0].empty());
    // Typed, the same text is the entry it names.
    tippen::MitTab(box(), QStringLiteral("basis "));
    EXPECT_EQ(box()->currentText(), "Basis");
}

TEST_F(TypedList, ATextTypedStaysTypedWhereTheWindowRefillsTheListAndGivesItBack) {
    tippen::In(box(), QStringLiteral("basis "));
    // The window reads its list anew (another window was active meanwhile) and shows the typed text again.
    const QString getippt = box()->currentText();
    box()->clear();
    box()->addItems(kEintraege);
    box()->setEditText(getippt);
    tippen::Taste(Qt::Key_Tab);
    EXPECT_EQ(box()->currentText(), "Basis");
    // A window that must hand a text back as typed after the end (its list refilled by another box's end).
    plat::setTypedText(box(), QStringLiteral("a "));
    EXPECT_TRUE(plat::textTyped(box()));
    EXPECT_TRUE(plat::endTyping(f));
    EXPECT_EQ(box()->currentText(), "A");
}

TEST_F(TypedList, EnterInTheOpenDropDownListPicksItsEntryAndStartsNothing) {
    box()->setCurrentIndex(2);
    tippen::In(box(), QString(), true);
    box()->showPopup();
    ASSERT_TRUE(box()->view()->isVisible());
    tippen::Taste(Qt::Key_Up);
    tippen::Taste(Qt::Key_Return);
    EXPECT_FALSE(box()->view()->isVisible());
    EXPECT_EQ(box()->currentText(), "A");
    EXPECT_TRUE(f->gelesen.isEmpty()) << "the window's Enter ran with the list open";
}

TEST_F(TypedList, AButtonEndsTheTypingInEveryListBeforeItReadsThem) {
    box()->setCurrentIndex(2);
    f->box[1]->setCurrentIndex(2);
    tippen::In(f->box[1], QStringLiteral("basis"));
    tippen::In(box(), QStringLiteral("a"));
    tippen::Klick(f->knopf);
    EXPECT_EQ(f->gelesen, QStringList{QStringLiteral("A")});
    EXPECT_EQ(f->box[1]->currentText(), "Basis");
    // The end that the click's focus change brings finds nothing typed any more: each entry was chosen once.
    QTest::qWait(50);
    EXPECT_EQ(f->gewaehlt[0], std::vector<int>{1});
    EXPECT_EQ(f->gewaehlt[1], std::vector<int>{4});
}

TEST_F(TypedList, AWindowsOwnRuleThatRefusesKeepsEnterFromTheWindow) {
    int laeufe = 0;
    plat::setTypingRule(box(), [this, &laeufe] {
        ++laeufe;
        box()->setCurrentIndex(2);
        box()->setEditText(box()->itemText(2));
        return false;
    });
    box()->setCurrentIndex(2);
    tippen::MitEnter(box(), QStringLiteral("a"));
    EXPECT_EQ(laeufe, 1);
    EXPECT_TRUE(f->gelesen.isEmpty()) << "Enter went on after the refusal";
    EXPECT_EQ(box()->currentText(), "B");
    EXPECT_TRUE(plat::endTyping(f));
    EXPECT_EQ(laeufe, 1) << "nothing typed any more: the rule does not run again";

    tippen::MitTab(box(), QStringLiteral("x"));
    EXPECT_EQ(laeufe, 2);
    EXPECT_TRUE(plat::endTyping(box()));
    EXPECT_EQ(laeufe, 2) << "nothing typed any more: the rule does not run again";
}

TEST_F(TypedList, ATextInTheVeryLettersOfAnEntryReachesTheWindowsRuleAndTheBoxPicksNothingOfItsOwn) {
    // Two entries of one name (two canteen units "Mittag" at different times): only the window's rule can tell
    // which one is meant, or say that it cannot.
    box()->addItems({QStringLiteral("Mittag"), QStringLiteral("Mittag")});
    QStringList beurteilt;
    plat::setTypingRule(box(), [this, &beurteilt] {
        beurteilt << box()->currentText();
        box()->setCurrentIndex(2);
        box()->setEditText(box()->itemText(2));
        return false;
    });
    for (const bool perKlick : {false, true}) {
        for (const QString& text : {QStringLiteral("Mittag"), QStringLiteral("Basis")}) {
            SCOPED_TRACE(text.toStdString() + (perKlick ? " click" : " Tab"));
            box()->setCurrentIndex(2);
            f->gewaehlt[0].clear();
            beurteilt.clear();
            tippen::In(box(), text);
            if (perKlick)
                tippen::Klick(f->knopf);
            else
                tippen::Taste(Qt::Key_Tab);
            QTest::qWait(20);
            EXPECT_EQ(beurteilt, QStringList{text}) << "the window's rule did not judge the text typed";
            EXPECT_TRUE(f->gewaehlt[0].empty()) << "the box chose an entry of its own";
            EXPECT_EQ(box()->currentIndex(), 2);
        }
    }
}

TEST_F(TypedList, AWindowsOwnConnectionToTheFieldsEndOfEditingStays) {
    // The window gives the box a field of its own, connected before the box has it.
    auto* feld = new QLineEdit;
    int geendet = 0;
    QObject::connect(feld, &QLineEdit::editingFinished, box(), [&geendet] { ++geendet; });
    box()->setLineEdit(feld);
    tippen::MitTab(box(), QStringLiteral("basis"));
    EXPECT_EQ(box()->currentText(), "Basis");
    EXPECT_EQ(geendet, 1);
}

TEST(TypedListNaming, TheEntryATextNamesPrefersTheChosenOneThenTheSameLetters) {
    QComboBox box;
    box.setEditable(true);
    box.addItems({QStringLiteral("Mittag"), QStringLiteral("mittag"), QStringLiteral(" Mittag "),
                  QStringLiteral("Mittag 4")});
    box.setCurrentIndex(3);
    EXPECT_EQ(plat::entriesNamed(&box, QStringLiteral(" MITTAG")), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(plat::entryNamed(&box, QStringLiteral("mittag ")), 1);
    EXPECT_EQ(plat::entryNamed(&box, QStringLiteral("MITTAG")), 0);
    box.setCurrentIndex(2);
    EXPECT_EQ(plat::entryNamed(&box, QStringLiteral("mittag")), 2);
    EXPECT_EQ(plat::entryNamed(&box, QStringLiteral("Mittag 4 ")), 3);
    EXPECT_EQ(plat::entryNamed(&box, QStringLiteral("  ")), -1);
    EXPECT_EQ(plat::entryNamed(&box, QStringLiteral("Mitt")), -1);
}

}  // namespace
