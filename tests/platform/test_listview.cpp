// The report list view: columns, keyed items with sub-items, selection and its signals, sorting.
#include "platform/listview.h"

#include <gtest/gtest.h>
#include <QHeaderView>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <stdexcept>

namespace {

// A list with the columns ID, Name, PLZ and three items.
class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        lv.addColumnHeader(QStringLiteral("ID"), 900);
        lv.addColumnHeader(QStringLiteral("Name"), 2400);
        lv.addColumnHeader(QStringLiteral("PLZ"), 1440, Qt::AlignRight);
        add(QStringLiteral("ID7"), QStringLiteral("0007"), QStringLiteral("Berger"), QStringLiteral("50667"));
        add(QStringLiteral("ID12"), QStringLiteral("0012"), QStringLiteral("Ahrens"), QStringLiteral("10115"));
        add(QStringLiteral("ID3"), QStringLiteral("0003"), QStringLiteral("Çelik"), QStringLiteral("80331"));
    }
    void add(const QString& key, const QString& text, const QString& name, const QString& plz) {
        const int i = lv.addItem(key, text);
        lv.setSubItem(i, 1, name);
        lv.setSubItem(i, 2, plz);
    }
    std::vector<QString> column(int c) const {
        std::vector<QString> v;
        for (int i = 1; i <= lv.itemCount(); ++i) v.push_back(lv.cellText(i, c));
        return v;
    }
    plat::ListView lv;
};

TEST(ListView, ReportModeWithoutOwnSorting) {
    plat::ListView lv;
    EXPECT_EQ(lv.columnHeaderCount(), 0);
    EXPECT_FALSE(lv.rootIsDecorated());
    EXPECT_EQ(lv.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(lv.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_FALSE(lv.alternatingRowColors());
    EXPECT_FALSE(lv.isSortingEnabled());

    EXPECT_EQ(lv.addColumnHeader(QStringLiteral("ID"), 1440, Qt::AlignRight), 0);
    EXPECT_EQ(lv.addColumnHeader(QStringLiteral("Betrag"), 900, Qt::AlignRight), 1);
    EXPECT_EQ(lv.columnHeaderCount(), 2);
    EXPECT_EQ(lv.columnHeaderText(1), QStringLiteral("Betrag"));
    EXPECT_EQ(lv.columnWidth(0), 96);
    lv.addItem(QString(), QStringLiteral("1"));
    lv.setSubItem(1, 1, QStringLiteral("12,50"));
    const auto align = [&](int c) {
        return Qt::Alignment(lv.topLevelItem(0)->textAlignment(c)) & Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(align(0), Qt::AlignLeft);  // the item text column is always left-aligned
    EXPECT_EQ(align(1), Qt::AlignRight);

    // The sort settings are the program's: switching them on does not reorder anything.
    lv.Sorted = true;
    lv.SortKey = 0;
    lv.SortOrder = 0;
    lv.addItem(QString(), QStringLiteral("0"));
    EXPECT_EQ(lv.itemText(2), QStringLiteral("0"));

    lv.freezeDrawing(true);
    EXPECT_FALSE(lv.updatesEnabled());
    lv.freezeDrawing(false);
    EXPECT_TRUE(lv.updatesEnabled());

    lv.clearColumnHeaders();
    EXPECT_EQ(lv.columnHeaderCount(), 0);
}

TEST_F(ListViewTest, KeysAreUniqueAndFollowTheItems) {
    EXPECT_EQ(lv.itemCount(), 3);
    EXPECT_EQ(lv.itemKey(2), QStringLiteral("ID12"));
    EXPECT_EQ(lv.indexOfKey(QStringLiteral("ID3")), 3);
    EXPECT_EQ(lv.indexOfKey(QStringLiteral("id3")), 0);
    EXPECT_EQ(lv.indexOfKey(QString()), 0);

    try {
        lv.addItem(QStringLiteral("ID12"), QStringLiteral("0012"));
        ADD_FAILURE() << "duplicate key accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Der Schlüssel \"ID12\" ist in der Liste nicht eindeutig."));
    }
    EXPECT_EQ(lv.itemCount(), 3);

    // Empty keys may repeat.
    EXPECT_EQ(lv.addItem(QString(), QStringLiteral("a")), 4);
    EXPECT_EQ(lv.addItem(QString(), QStringLiteral("b")), 5);

    // Removing an item frees its key and moves the later ones up.
    lv.removeItem(2);
    EXPECT_EQ(lv.indexOfKey(QStringLiteral("ID12")), 0);
    EXPECT_EQ(lv.indexOfKey(QStringLiteral("ID3")), 2);
    EXPECT_EQ(lv.addItem(QStringLiteral("ID12"), QStringLiteral("0012")), 5);
    // Removed through the widget's own interface as well.
    delete lv.takeTopLevelItem(0);
    EXPECT_EQ(lv.indexOfKey(QStringLiteral("ID7")), 0);
    EXPECT_EQ(lv.indexOfKey(QStringLiteral("ID12")), 4);

    lv.clearItems();
    EXPECT_EQ(lv.itemCount(), 0);
    EXPECT_EQ(lv.columnHeaderCount(), 3);
    EXPECT_EQ(lv.addItem(QStringLiteral("ID3"), QStringLiteral("0003")), 1);
}

TEST_F(ListViewTest, ItemsAndSubItemsByOneBasedIndex) {
    EXPECT_EQ(column(0), (std::vector<QString>{"0007", "0012", "0003"}));
    EXPECT_EQ(column(1), (std::vector<QString>{"Berger", "Ahrens", "Çelik"}));
    EXPECT_EQ(lv.subItem(3, 2), QStringLiteral("80331"));
    lv.setItemText(1, QStringLiteral("0008"));
    lv.setSubItem(1, 1, QStringLiteral("Bäcker"));
    EXPECT_EQ(lv.itemText(1), QStringLiteral("0008"));
    EXPECT_EQ(lv.cellText(1, 1), QStringLiteral("Bäcker"));
    lv.setItemBold(2, true);
    EXPECT_TRUE(lv.topLevelItem(1)->font(0).bold());

    // Outside the items or the columns: an error, never an empty cell.
    EXPECT_THROW(lv.itemText(0), std::out_of_range);
    EXPECT_THROW(lv.itemText(4), std::out_of_range);
    EXPECT_THROW(lv.setItemText(4, QString()), std::out_of_range);
    EXPECT_THROW(lv.subItem(1, 0), std::out_of_range);
    EXPECT_THROW(lv.subItem(1, 3), std::out_of_range);
    EXPECT_THROW(lv.setSubItem(1, 3, QStringLiteral("x")), std::out_of_range);
    EXPECT_THROW(lv.selectIndex(4), std::out_of_range);
    EXPECT_THROW(lv.removeItem(0), std::out_of_range);
    EXPECT_EQ(lv.itemCount(), 3);
}

TEST_F(ListViewTest, SelectionAndUserSignals) {
    QSignalSpy clicked(&lv, &plat::ListView::itemClicked1);
    QSignalSpy doubleClicked(&lv, &plat::ListView::itemDoubleClicked1);
    QSignalSpy columnClicked(&lv, &plat::ListView::columnClicked);

    EXPECT_EQ(lv.selectedIndex(), 0);
    lv.selectIndex(2);
    EXPECT_EQ(lv.selectedIndex(), 2);
    lv.selectIndex(0);
    EXPECT_EQ(lv.selectedIndex(), 0);
    EXPECT_EQ(clicked.count(), 0);  // code raises nothing

    lv.resize(500, 300);
    lv.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lv));
    const QPoint row3 = lv.visualItemRect(lv.topLevelItem(2)).center();
    QTest::mouseClick(lv.viewport(), Qt::LeftButton, {}, row3);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.takeFirst().at(0).toInt(), 3);
    EXPECT_EQ(lv.selectedIndex(), 3);

    QTest::keyClick(&lv, Qt::Key_Up);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.takeFirst().at(0).toInt(), 2);
    EXPECT_EQ(lv.selectedIndex(), 2);
    QTest::keyClick(&lv, Qt::Key_Up);
    QTest::keyClick(&lv, Qt::Key_Up);  // already at the top: nothing new
    EXPECT_EQ(clicked.count(), 1);
    clicked.clear();

    const QPoint row1 = lv.visualItemRect(lv.topLevelItem(0)).center();
    QTest::mouseClick(lv.viewport(), Qt::LeftButton, {}, row1);  // a double click follows a click
    QTest::mouseDClick(lv.viewport(), Qt::LeftButton, {}, row1);
    ASSERT_GE(doubleClicked.count(), 1);
    EXPECT_EQ(doubleClicked.last().at(0).toInt(), 1);

    QHeaderView* h = lv.header();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(2) + 5, h->height() / 2));
    ASSERT_EQ(columnClicked.count(), 1);
    EXPECT_EQ(columnClicked.first().at(0).toInt(), 2);
    EXPECT_EQ(column(0), (std::vector<QString>{"0007", "0012", "0003"}));  // the widget does not sort
}

TEST_F(ListViewTest, SortIsStableKeepsSelectionAndScalesToThousandsOfItems) {
    // Small case: by name, selection stays on the same item.
    lv.selectIndex(1);  // "Berger"
    lv.sortItemsBy([&](int a, int b) { return lv.subItem(a, 1).localeAwareCompare(lv.subItem(b, 1)) < 0; });
    EXPECT_EQ(column(1), (std::vector<QString>{"Ahrens", "Berger", "Çelik"}));
    EXPECT_EQ(lv.selectedIndex(), 2);
    EXPECT_EQ(lv.currentItem(), lv.topLevelItem(1));
    EXPECT_EQ(lv.indexOfKey(QStringLiteral("ID7")), 2);

    // 2000 items with many equal values, sorted descending by an int comparison.
    lv.clearItems();
    constexpr int n = 2000;
    QRandomGenerator rng(4711);
    std::vector<int> values;
    for (int i = 1; i <= n; ++i) {
        const int v = static_cast<int>(rng.bounded(50));
        values.push_back(v);
        add(QStringLiteral("K%1").arg(i), QString::number(i), QStringLiteral("N"), QString::number(v));
    }
    lv.selectIndex(1234);
    long comparisons = 0;
    lv.sortItemsBy([&](int a, int b) {
        ++comparisons;
        const int va = lv.subItem(a, 2).toInt(), vb = lv.subItem(b, 2).toInt();
        return va > vb ? -1 : (va < vb ? 1 : 0);
    });
    EXPECT_LE(comparisons, 3L * n * static_cast<long>(std::ceil(std::log2(n))));
    ASSERT_EQ(lv.itemCount(), n);
    for (int i = 2; i <= n; ++i) {
        const int prev = lv.subItem(i - 1, 2).toInt(), cur = lv.subItem(i, 2).toInt();
        ASSERT_GE(prev, cur) << i;
        if (prev == cur) {
            ASSERT_LT(lv.itemText(i - 1).toInt(), lv.itemText(i).toInt()) << i;  // stable
        }
    }
    EXPECT_EQ(lv.itemText(lv.selectedIndex()), QStringLiteral("1234"));
    for (int k : {1, 999, 2000})
        EXPECT_EQ(lv.itemText(lv.indexOfKey(QStringLiteral("K%1").arg(k))), QString::number(k));
    EXPECT_THROW(lv.addItem(QStringLiteral("K5"), QString()), std::invalid_argument);
}

}  // namespace
