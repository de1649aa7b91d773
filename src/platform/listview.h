// The program's lists: a list of rows in columns (ListView) with column headers, items with a key, a text
// and sub-items, one marked row, and the list's own sort settings; beside it the list box of plain entries
// (ListBox). In both the user chooses one row, and the window loads the row chosen.
//
// The row a list marks is the row its window shows, and the row its keys move from, however it was marked:
// - the window marks a row itself only through selectIndex (ListView) or markRow (ListBox), which make it the
//   list's focus row as well (the arrow keys move on from it) and raise nothing;
// - the left mouse button chooses the row the list marks when it is released, once: a click the row clicked, a
//   drag the row it ends on (the last row it passed over where it ends beside the rows). A click beside the rows
//   chooses nothing and leaves the row marked as it was; Ctrl with a click marks as a plain click (it never
//   unmarks the row). The other mouse buttons mark and choose nothing;
// - a window that refuses a choice (Nein to its question) marks again the row it shows, or none.
//
// Both choose a row by keys as a click chooses it, by one rule (each key once):
// - Space (or Select) chooses the row with the focus frame;
// - an arrow key (Up, Down, Home, End, a page key) chooses the row it moves to, and the row with the focus
//   frame when it stays there while that row is not marked (a list of one row; the row the focus frame
//   stands on as the list takes the focus);
// - every other key (Left, Right, a letter, a function key, Tab, any key with Shift, Ctrl or Alt) chooses
//   nothing and leaves the rows marked as they were: a list marks no row its window has not loaded.
// The keypad's arrow keys count as arrow keys.
#pragma once

#include <QHash>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPersistentModelIndex>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

namespace plat {

namespace detail {
// A gesture of the left mouse button in a list, from its press to its release: whether it is under way, whether
// it was pressed on a row, and the row marked before it.
struct Mausgeste {
    bool offen = false;
    bool aufZeile = false;
    QPersistentModelIndex vorher;
};
}  // namespace detail

// Items are numbered 1..itemCount() in the list's current order; columns 0..columnHeaderCount()-1,
// where column 0 is the item's own text and column n >= 1 its sub-item n. An item index outside
// 1..itemCount() or a sub-item outside 1..columnHeaderCount()-1 throws std::out_of_range: a caller's
// counting error is never taken as an empty cell.
class ListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);
    ~ListView() override;

    // Column headers (0 = the item text column).
    void clearColumnHeaders();
    // Adds a column at the end and returns its 0-based index. Column 0 is always left-aligned.
    int addColumnHeader(const QString& text, int widthTwips = 1440, Qt::Alignment align = Qt::AlignLeft);
    int columnHeaderCount() const { return columnCount(); }
    QString columnHeaderText(int index) const;

    // Items. Keys are unique when given; an empty key is allowed.
    void clearItems();
    int itemCount() const { return topLevelItemCount(); }
    // Adds an item at the end and returns its 1-based index. A non-empty key that is already in
    // the list throws std::invalid_argument (German text) and adds nothing.
    int addItem(const QString& key, const QString& text);
    // The same with the texts of sub-items 1..subItems.size() set before the item is shown: one change
    // of the list instead of one per cell (long lists fill much faster). Throws like setSubItem.
    int addItem(const QString& key, const QString& text, const QStringList& subItems);
    // Removes item i; the items after it move up by one.
    void removeItem(int index);
    // 1-based item access, as the windows count their list rows.
    QString itemText(int index) const;
    void setItemText(int index, const QString& text);
    QString itemKey(int index) const;
    int indexOfKey(const QString& key) const;  // 0 when absent
    // Sub-item n (1-based) of item i.
    QString subItem(int index, int n) const;
    void setSubItem(int index, int n, const QString& text);
    // Column c of item i: its text for c = 0, else sub-item c.
    QString cellText(int index, int column) const;
    // Bold text of the item's own column.
    void setItemBold(int index, bool bold);

    // The marked item, 1-based; 0 when none.
    int selectedIndex() const;
    // Marks item `index` and makes it the focus row (0: none marked, no focus row), in view unless scrollTo
    // is false. Raises nothing.
    void selectIndex(int index, bool scrollTo = true);

    // The list's own sorting: on/off, key column, direction (0 ascending, 1 descending).
    // Plain state for the program's own sort routine; the widget never sorts by itself.
    bool Sorted = false;
    int SortKey = 0;
    int SortOrder = 0;
    // Reorders the items by a comparison of two items' 1-based indexes (their positions before the
    // sort; the items stay readable under those indexes while the comparison runs). The comparison
    // returns either bool (a before b) or an int (< 0 when a comes before b, as -1, 0, 1).
    // Stable, O(n log n) comparisons; keeps the selection and the current item on the same items.
    template <class Compare> void sortItemsBy(Compare compare);

    void freezeDrawing(bool frozen);  // true: the list is not drawn while it changes; false: drawn again

signals:
    // The user chose an item with the mouse or the keyboard (1-based index), by the rule above. Code that
    // marks an item through selectIndex raises nothing.
    void itemClicked1(int index);
    // A column header was clicked (0-based column).
    void columnClicked(int column);
    void itemDoubleClicked1(int index);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* e = nullptr) const override;

private:
    QTreeWidgetItem* item(int index) const;  // throws std::out_of_range
    void checkSubItem(int n) const;
    int indexOf(const QTreeWidgetItem* it) const;
    void takeAllAndReinsert(const std::vector<QTreeWidgetItem*>& order);
    void keysInserted(int first, int last);
    void keysRemoved(int first, int last);

    std::vector<Qt::Alignment> m_align;       // per column
    QHash<QString, QTreeWidgetItem*> m_keys;  // non-empty keys of the items in the list
    detail::Mausgeste m_maus;                 // the gesture of the left mouse button under way
};

// A list box of plain entries whose chosen entry its window loads: chosen(row) for the mouse and the keys
// of the rule above.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    // Marks the entry in row `row` (0-based; -1: none marked, no focus row) and makes it the focus row, in
    // view. Raises nothing.
    void markRow(int row);

signals:
    // The user chose the entry in row `row` (0-based) with the mouse or the keyboard.
    void chosen(int row);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* e = nullptr) const override;

private:
    detail::Mausgeste m_maus;  // the gesture of the left mouse button under way
};

template <class Compare> void ListView::sortItemsBy(Compare compare) {
    const int n = topLevelItemCount();
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i + 1;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        using R = std::invoke_result_t<Compare&, int, int>;
        if constexpr (std::is_same_v<std::decay_t<R>, bool>)
            return static_cast<bool>(compare(a, b));
        else
            return compare(a, b) < 0;
    });
    std::vector<QTreeWidgetItem*> items;
    items.reserve(order.size());
    for (int i : order) items.push_back(topLevelItem(i - 1));
    takeAllAndReinsert(items);
}

}  // namespace plat
