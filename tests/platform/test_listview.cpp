// The report list view: columns, keyed items with sub-items, selection and its signals, sorting; the rows the
// mouse and the keys choose in it and in the list box, and the row the window marks itself.
#include "platform/listview.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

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

// Keys choose a row as a click does, each once, in both kinds of list: Space the row with the focus frame, an arrow
// key the row it moves to (or the row it stays on while that is not marked). Every other key chooses nothing and
// leaves the marks as they were, also where the list would move by itself (a first letter, Right without a focus row).
TEST(ListenTasten, AKeyChoosesARowOnceByOneRuleInBothKindsOfList) {
    constexpr int kKeine = -1;  // no row (0-based rows below)
    struct Fall {
        const char* name;
        Qt::Key taste;
        Qt::KeyboardModifiers mit;
        int zeilen;    // rows in the list
        int fokus;     // the row with the focus frame before the key
        int markiert;  // the row marked before the key
        int gewaehlt;  // the row the key chooses
        int danach;    // the row marked afterwards (the focus frame on it, or where it was when none is)
    };
    const Qt::KeyboardModifiers ohne = Qt::NoModifier;
    const Fall faelle[] = {
        {"Space on the focus row", Qt::Key_Space, ohne, 3, 0, kKeine, 0, 0},
        {"Space on the row chosen before", Qt::Key_Space, ohne, 3, 1, 1, 1, 1},
        {"Select on the focus row", Qt::Key_Select, ohne, 3, 2, kKeine, 2, 2},
        {"Space without a focus row", Qt::Key_Space, ohne, 3, kKeine, kKeine, kKeine, kKeine},
        {"Down onto the next row", Qt::Key_Down, ohne, 3, 0, kKeine, 1, 1},
        {"Down from the row chosen", Qt::Key_Down, ohne, 3, 1, 1, 2, 2},
        {"keypad Down", Qt::Key_Down, Qt::KeypadModifier, 3, 0, 0, 1, 1},
        {"End", Qt::Key_End, ohne, 3, 0, 0, 2, 2},
        {"Page Down", Qt::Key_PageDown, ohne, 3, 0, 0, 2, 2},
        {"Up on the first row, not marked", Qt::Key_Up, ohne, 3, 0, kKeine, 0, 0},
        {"Home on the first row, not marked", Qt::Key_Home, ohne, 3, 0, kKeine, 0, 0},
        {"Down in a list of one row", Qt::Key_Down, ohne, 1, 0, kKeine, 0, 0},
        {"Down without a focus row", Qt::Key_Down, ohne, 3, kKeine, kKeine, 0, 0},
        {"Up on the first row, chosen", Qt::Key_Up, ohne, 3, 0, 0, kKeine, 0},
        {"Right", Qt::Key_Right, ohne, 3, 1, 1, kKeine, 1},
        {"Left", Qt::Key_Left, ohne, 3, 1, 1, kKeine, 1},
        {"Right without a focus row", Qt::Key_Right, ohne, 3, kKeine, kKeine, kKeine, kKeine},
        {"a first letter of another row", Qt::Key_K, ohne, 3, 0, 0, kKeine, 0},
        {"F5", Qt::Key_F5, ohne, 3, 0, kKeine, kKeine, kKeine},
        {"Tab", Qt::Key_Tab, ohne, 3, 0, 0, kKeine, 0},
        {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier, 3, 0, 0, kKeine, 0},
        {"Ctrl+Down", Qt::Key_Down, Qt::ControlModifier, 3, 0, 0, kKeine, 0},
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, 3, 0, kKeine, kKeine, kKeine},
        {"Ctrl+Space", Qt::Key_Space, Qt::ControlModifier, 3, 1, kKeine, kKeine, kKeine},
        {"Alt+Down", Qt::Key_Down, Qt::AltModifier, 3, 0, 0, kKeine, 0},
    };
    const QStringList namen = {QStringLiteral("Adler"), QStringLiteral("Berg"), QStringLiteral("Kurz")};

    plat::ListView lv;
    lv.addColumnHeader(QStringLiteral("Name"));
    plat::ListBox lb;
    QSignalSpy lvGewaehlt(&lv, &plat::ListView::itemClicked1);
    QSignalSpy lbGewaehlt(&lb, &plat::ListBox::chosen);
    struct Liste {
        const char* name;
        QAbstractItemView* ansicht;
        QSignalSpy* gewaehlt;
        int erste;  // the number the signal gives the first row
        std::function<void(int)> fuellen;
    };
    const Liste listen[] = {
        {"ListView", &lv, &lvGewaehlt, 1,
         [&](int n) {
             lv.clearItems();
             for (int i = 0; i < n; ++i) lv.addItem(QString(), namen[i]);
         }},
        {"ListBox", &lb, &lbGewaehlt, 0,
         [&](int n) {
             lb.clear();
             lb.addItems(namen.mid(0, n));
         }},
    };
    const auto markierteZeile = [](const QAbstractItemView* v) {
        const QModelIndexList z = v->selectionModel()->selectedRows();
        return z.isEmpty() ? kKeine : z.first().row();
    };
    for (const Liste& l : listen) {
        l.ansicht->resize(300, 200);
        l.ansicht->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(l.ansicht));
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(l.name) + ": " + f.name);
            l.fuellen(f.zeilen);
            QItemSelectionModel* s = l.ansicht->selectionModel();
            const auto zeile = [&](int r) { return r == kKeine ? QModelIndex() : l.ansicht->model()->index(r, 0); };
            s->setCurrentIndex(zeile(f.fokus), QItemSelectionModel::NoUpdate);
            if (f.markiert != kKeine)
                s->select(zeile(f.markiert), QItemSelectionModel::Select | QItemSelectionModel::Rows);
            l.ansicht->setFocus();
            l.gewaehlt->clear();
            QTest::keyClick(l.ansicht, f.taste, f.mit);
            QApplication::processEvents();
            EXPECT_EQ(l.gewaehlt->count(), f.gewaehlt == kKeine ? 0 : 1);
            if (f.gewaehlt != kKeine && !l.gewaehlt->isEmpty()) {
                EXPECT_EQ(l.gewaehlt->first().at(0).toInt(), f.gewaehlt + l.erste);
            }
            EXPECT_EQ(markierteZeile(l.ansicht), f.danach);
            const int fokusDanach = f.gewaehlt != kKeine ? f.gewaehlt : f.fokus;
            EXPECT_EQ(l.ansicht->currentIndex().row(), fokusDanach == kKeine ? -1 : fokusDanach);
        }
        l.ansicht->hide();
    }
}

// Both kinds of list with the three rows Adler, Berg, Kurz, shown; the signal of a choice and the number it gives the
// first row.
class BeideListen : public ::testing::Test {
protected:
    static constexpr int kKeine = -1;  // no row (0-based rows)
    struct Liste {
        const char* name;
        QAbstractItemView* ansicht;
        QSignalSpy* gewaehlt;
        int erste;
        std::function<void(int)> markieren;  // the window's own marking of a row (0-based; kKeine: none)
    };
    void SetUp() override {
        lv.addColumnHeader(QStringLiteral("Name"), 3000);
        for (const QString& n : namen) lv.addItem(QString(), n);
        lb.addItems(namen);
        for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(&lv), static_cast<QAbstractItemView*>(&lb)}) {
            v->resize(300, 200);
            v->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
        }
    }
    std::vector<Liste> listen() {
        return {{"ListView", &lv, &lvGewaehlt, 1, [this](int r) { lv.selectIndex(r + 1); }},
                {"ListBox", &lb, &lbGewaehlt, 0, [this](int r) { lb.markRow(r); }}};
    }
    static QPoint mitte(const QAbstractItemView* v, int zeile) {
        return v->visualRect(v->model()->index(zeile, 0)).center();
    }
    static int markiert(const QAbstractItemView* v) {
        const QModelIndexList z = v->selectionModel()->selectedRows();
        return z.isEmpty() ? kKeine : z.first().row();
    }
    // The rows chosen (0-based), in order.
    static std::vector<int> gewaehlt(const Liste& l) {
        std::vector<int> v;
        for (const QList<QVariant>& s : *l.gewaehlt) v.push_back(s.at(0).toInt() - l.erste);
        return v;
    }

    const QStringList namen = {QStringLiteral("Adler"), QStringLiteral("Berg"), QStringLiteral("Kurz")};
    plat::ListView lv;
    plat::ListBox lb;
    QSignalSpy lvGewaehlt{&lv, &plat::ListView::itemClicked1};
    QSignalSpy lbGewaehlt{&lb, &plat::ListBox::chosen};
};

// The mouse chooses the row the list marks as the button is released, once: a click the row clicked, a drag the row
// it ends on (where it ends beside the rows, the last row it passed over). A gesture that chooses nothing leaves the
// row marked before; Ctrl does not unmark; the other buttons neither mark nor choose.
TEST_F(BeideListen, DieMausWaehltDieZeileAufDerSieLosgelassenWirdEinmal) {
    enum class Geste { Klick, Ziehen, ZiehenDarunter, KlickDarunter, Zurueck, Rechts };
    struct Fall {
        const char* name;
        Geste geste;
        Qt::KeyboardModifiers mit;
        int von;       // the row pressed on (the row before the rows end for the gestures beside them)
        int nach;      // the row released on
        int vorher;    // the row marked before
        int gewaehlt;  // the row chosen
        int danach;    // the row marked and the focus row afterwards
    };
    const Qt::KeyboardModifiers ohne = Qt::NoModifier;
    const Fall faelle[] = {
        {"click", Geste::Klick, ohne, 1, 1, kKeine, 1, 1},
        {"click on the row marked", Geste::Klick, ohne, 1, 1, 1, 1, 1},
        {"drag from row 1 to row 3", Geste::Ziehen, ohne, 0, 2, kKeine, 2, 2},
        {"drag upwards, a row marked before", Geste::Ziehen, ohne, 2, 0, 1, 0, 0},
        {"drag from the row marked", Geste::Ziehen, ohne, 0, 1, 0, 1, 1},
        {"drag on below the rows", Geste::ZiehenDarunter, ohne, 0, 2, 1, 2, 2},
        {"drag there and back", Geste::Zurueck, ohne, 0, 0, 1, 0, 0},
        {"click below the rows", Geste::KlickDarunter, ohne, 2, 2, 1, kKeine, 1},
        {"Ctrl click on the row marked", Geste::Klick, Qt::ControlModifier, 1, 1, 1, 1, 1},
        {"Ctrl click on another row", Geste::Klick, Qt::ControlModifier, 2, 2, 1, 2, 2},
        {"right button", Geste::Rechts, ohne, 2, 2, 1, kKeine, 1},
    };
    for (const Liste& l : listen()) {
        QWidget* vp = l.ansicht->viewport();
        const QPoint darunter(mitte(l.ansicht, 2).x(), vp->height() - 3);
        ASSERT_EQ(l.ansicht->indexAt(darunter), QModelIndex());
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(l.name) + ": " + f.name);
            l.markieren(f.vorher);
            l.gewaehlt->clear();
            const QPoint von = mitte(l.ansicht, f.von), nach = mitte(l.ansicht, f.nach);
            switch (f.geste) {
            case Geste::Klick: QTest::mouseClick(vp, Qt::LeftButton, f.mit, nach); break;
            case Geste::KlickDarunter: QTest::mouseClick(vp, Qt::LeftButton, f.mit, darunter); break;
            case Geste::Rechts: QTest::mouseClick(vp, Qt::RightButton, f.mit, nach); break;
            case Geste::Ziehen:
            case Geste::ZiehenDarunter:
            case Geste::Zurueck: {
                QTest::mousePress(vp, Qt::LeftButton, f.mit, von);
                const QPoint ende = f.geste == Geste::ZiehenDarunter ? darunter : nach;
                if (f.geste == Geste::Zurueck) QTest::mouseMove(vp, mitte(l.ansicht, 2));
                // Over every row between, as a hand moves the mouse.
                for (int r = f.von; r != f.nach; r += f.nach > f.von ? 1 : -1)
                    QTest::mouseMove(vp, mitte(l.ansicht, r));
                QTest::mouseMove(vp, nach);
                QTest::mouseMove(vp, ende);
                QTest::mouseRelease(vp, Qt::LeftButton, f.mit, ende);
                break;
            }
            }
            QApplication::processEvents();
            EXPECT_EQ(gewaehlt(l), f.gewaehlt == kKeine ? std::vector<int>{} : std::vector<int>{f.gewaehlt});
            EXPECT_EQ(markiert(l.ansicht), f.danach);
            EXPECT_EQ(l.ansicht->currentIndex().row(), f.danach);
        }
    }
}

// A row the window marks itself is the focus row: Down chooses the row after it, Up the row before it; marking none
// leaves no focus row, so Down chooses the first row. Marking raises nothing.
TEST_F(BeideListen, DieTastenGehenVonDerZeileAusDieDasFensterMarkiert) {
    struct Fall {
        const char* name;
        int markiert;
        Qt::Key taste;
        int gewaehlt;
    };
    const Fall faelle[] = {
        {"Down", 1, Qt::Key_Down, 2}, {"Up", 2, Qt::Key_Up, 1}, {"Down, none marked", kKeine, Qt::Key_Down, 0}};
    for (const Liste& l : listen()) {
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(l.name) + ": " + f.name);
            // The list had its focus frame on the first row before.
            l.ansicht->setFocus();
            l.ansicht->selectionModel()->setCurrentIndex(l.ansicht->model()->index(0, 0),
                                                         QItemSelectionModel::NoUpdate);
            l.gewaehlt->clear();
            l.markieren(f.markiert);
            EXPECT_TRUE(l.gewaehlt->isEmpty());
            EXPECT_EQ(markiert(l.ansicht), f.markiert);
            QTest::keyClick(l.ansicht, f.taste);
            EXPECT_EQ(gewaehlt(l), std::vector<int>{f.gewaehlt});
            EXPECT_EQ(markiert(l.ansicht), f.gewaehlt);
        }
    }
    EXPECT_THROW(lb.markRow(3), std::out_of_range);
    EXPECT_THROW(lb.markRow(-2), std::out_of_range);
}

}  // namespace
