// A report-style list view in place of the common-controls ListView: column headers, items with
// a key, a text and sub-items, selection, and the list's own sort settings.
#pragma once

#include <QString>
#include <QStringList>
#include <QTreeWidget>

namespace plat {

class ListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);

    // Column headers (0 = the item text column).
    void clearColumnHeaders();
    int addColumnHeader(const QString& text, int widthTwips = 1440, Qt::Alignment align = Qt::AlignLeft);
    int columnHeaderCount() const { return columnCount(); }
    QString columnHeaderText(int index) const;

    // Items. Keys are unique when given; an empty key is allowed.
    void clearItems();
    int itemCount() const { return topLevelItemCount(); }
    // Adds an item at the end and returns its 1-based index.
    int addItem(const QString& key, const QString& text);
    // 1-based item access, as the original's ListItems(i).
    QString itemText(int index) const;
    void setItemText(int index, const QString& text);
    QString itemKey(int index) const;
    int indexOfKey(const QString& key) const;  // 0 when absent
    // Sub-item n (1-based) of item i.
    QString subItem(int index, int n) const;
    void setSubItem(int index, int n, const QString& text);
    void setItemBold(int index, bool bold);

    // The selected item, 1-based; 0 when none.
    int selectedIndex() const;
    void selectIndex(int index, bool scrollTo = true);  // 0 clears the selection

    // The list's own sorting: on/off, key column, direction (0 ascending, 1 descending).
    bool Sorted = false;
    int SortKey = 0;
    int SortOrder = 0;
    // Sorts the items by column with the given comparison (-1, 0, 1) of two items' 1-based indexes.
    // Stable; keeps the selection on the same item.
    template <class Less> void sortItemsBy(Less less);

    void freezeDrawing(bool frozen);  // in place of LockWindowUpdate

signals:
    // The user or code selected an item (1-based index).
    void itemClicked1(int index);
    // A column header was clicked (0-based column).
    void columnClicked(int column);
    void itemDoubleClicked1(int index);

private:
    QTreeWidgetItem* item(int index) const;
    void takeAllAndReinsert(const std::vector<QTreeWidgetItem*>& order);
};

template <class Less>
void ListView::sortItemsBy(Less less) {
    std::vector<QTreeWidgetItem*> items;
    items.reserve(static_cast<size_t>(topLevelItemCount()));
    for (int i = 0; i < topLevelItemCount(); ++i) items.push_back(topLevelItem(i));
    std::stable_sort(items.begin(), items.end(), [&](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return less(indexOfTopLevelItem(a) + 1, indexOfTopLevelItem(b) + 1);
    });
    takeAllAndReinsert(items);
}

}  // namespace plat
