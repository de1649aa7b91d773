#include "platform/listview.h"

#include "platform/forms.h"

#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPersistentModelIndex>
#include <stdexcept>

namespace plat {

namespace {

constexpr int KeyRole = Qt::UserRole + 1;

[[noreturn]] void outOfRange(const char* what, int index) {
    throw std::out_of_range(QStringLiteral("%1 %2 liegt außerhalb des gültigen Bereichs.")
                                .arg(QString::fromUtf8(what))
                                .arg(index)
                                .toStdString());
}

// What a key does to the choice of a list (the rule in listview.h). Made before the list handles the key;
// nachher() once it has.
class Tastenwahl {
public:
    Tastenwahl(QAbstractItemView* liste, const QKeyEvent* e)
        : m_liste(liste), m_art(art(e)), m_fokus(liste->currentIndex()), m_markiert(markiert(liste)) {}

    // Space chooses the row with the focus frame without the list's own handling of the key (it would also
    // search for a row by its first letter).
    bool leertaste() const { return m_art == Art::Leertaste; }

    // The row the key chooses (0-based; -1 for none), marked and in view. A key that chooses nothing has
    // its marks undone.
    int nachher() {
        const QModelIndex jetzt = m_liste->currentIndex();
        switch (m_art) {
        case Art::Leertaste: return waehlen(jetzt);
        case Art::Pfeil:
            if (jetzt.isValid() && (jetzt != m_fokus || jetzt.row() != m_markiert.row())) return waehlen(jetzt);
            return -1;
        case Art::Keine: zuruecksetzen(); return -1;
        }
        return -1;
    }

private:
    enum class Art { Keine, Leertaste, Pfeil };

    static Art art(const QKeyEvent* e) {
        if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return Art::Keine;
        switch (e->key()) {
        case Qt::Key_Space:
        case Qt::Key_Select: return Art::Leertaste;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: return Art::Pfeil;
        default: return Art::Keine;
        }
    }

    // The marked row (its first column); invalid when none is.
    static QPersistentModelIndex markiert(const QAbstractItemView* liste) {
        const QModelIndexList zeilen = liste->selectionModel()->selectedRows();
        return zeilen.isEmpty() ? QPersistentModelIndex() : QPersistentModelIndex(zeilen.first());
    }

    int waehlen(const QModelIndex& zeile) {
        if (!zeile.isValid()) return -1;
        QItemSelectionModel* auswahl = m_liste->selectionModel();
        if (!auswahl->isRowSelected(zeile.row(), zeile.parent()))
            auswahl->select(zeile, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_liste->scrollTo(zeile);
        return zeile.row();
    }

    void zuruecksetzen() {
        QItemSelectionModel* auswahl = m_liste->selectionModel();
        if (m_liste->currentIndex() != m_fokus) auswahl->setCurrentIndex(m_fokus, QItemSelectionModel::NoUpdate);
        if (markiert(m_liste) == m_markiert) return;
        if (m_markiert.isValid())
            auswahl->select(m_markiert, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        else
            auswahl->clearSelection();
    }

    QAbstractItemView* m_liste;
    Art m_art;
    QPersistentModelIndex m_fokus;     // the row with the focus frame before the key
    QPersistentModelIndex m_markiert;  // the row marked before the key
};

// A key for the list by the rule; `selbst` lets the list handle it as it does by itself. The row the key chooses
// (0-based), -1 for none.
template <class Selbst> int tasteBehandeln(QAbstractItemView* liste, QKeyEvent* e, Selbst selbst) {
    Tastenwahl wahl(liste, e);
    if (wahl.leertaste())
        e->accept();
    else
        selbst();
    return wahl.nachher();
}

}  // namespace

ListView::ListView(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(0);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(false);
    setAllColumnsShowFocus(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    header()->setSortIndicatorShown(false);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);

    connect(header(), &QHeaderView::sectionClicked, this, &ListView::columnClicked);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it, int) {
        if (it) emit itemClicked1(indexOf(it));
    });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* it, int) {
        if (it) emit itemDoubleClicked1(indexOf(it));
    });

    // The key index follows the items however they enter or leave the list.
    QAbstractItemModel* m = model();
    connect(m, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        if (!parent.isValid()) keysInserted(first, last);
    });
    connect(m, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex& parent, int first, int last) {
        if (!parent.isValid()) keysRemoved(first, last);
    });
    connect(m, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_keys.clear(); });
}

ListView::~ListView() {
    // The items go with the model after this object; the key index must not hear of it.
    model()->disconnect(this);
}

// ---- column headers ----

void ListView::clearColumnHeaders() {
    setColumnCount(0);
    m_align.clear();
}

int ListView::addColumnHeader(const QString& text, int widthTwips, Qt::Alignment align) {
    const int column = columnCount();
    const Qt::Alignment horizontal = column == 0 ? Qt::AlignLeft : (align & Qt::AlignHorizontal_Mask);
    const Qt::Alignment a = (horizontal ? horizontal : Qt::AlignLeft) | Qt::AlignVCenter;
    setColumnCount(column + 1);
    m_align.resize(static_cast<size_t>(column + 1), Qt::AlignLeft | Qt::AlignVCenter);
    m_align[static_cast<size_t>(column)] = a;
    QTreeWidgetItem* h = headerItem();
    h->setText(column, text);
    h->setTextAlignment(column, a);
    setColumnWidth(column, twips(widthTwips));
    for (int i = 0; i < topLevelItemCount(); ++i) topLevelItem(i)->setTextAlignment(column, a);
    return column;
}

QString ListView::columnHeaderText(int index) const {
    if (index < 0 || index >= columnCount()) outOfRange("Spalte", index);
    return headerItem()->text(index);
}

// ---- items ----

QTreeWidgetItem* ListView::item(int index) const {
    if (index < 1 || index > topLevelItemCount()) outOfRange("Eintrag", index);
    return topLevelItem(index - 1);
}

void ListView::checkSubItem(int n) const {
    if (n < 1 || n >= columnCount()) outOfRange("Untereintrag", n);
}

int ListView::indexOf(const QTreeWidgetItem* it) const {
    return indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(it)) + 1;
}

void ListView::keysInserted(int first, int last) {
    for (int r = first; r <= last; ++r) {
        QTreeWidgetItem* it = topLevelItem(r);
        if (!it) continue;
        const QString key = it->data(0, KeyRole).toString();
        if (!key.isEmpty()) m_keys.insert(key, it);
    }
}

void ListView::keysRemoved(int first, int last) {
    for (int r = first; r <= last; ++r) {
        QTreeWidgetItem* it = topLevelItem(r);
        if (!it) continue;
        const QString key = it->data(0, KeyRole).toString();
        auto found = m_keys.find(key);
        if (found != m_keys.end() && found.value() == it) m_keys.erase(found);
    }
}

void ListView::clearItems() {
    clear();
    m_keys.clear();
}

int ListView::addItem(const QString& key, const QString& text) {
    if (!key.isEmpty() && m_keys.contains(key))
        throw std::invalid_argument(
            QStringLiteral("Der Schlüssel \"%1\" ist in der Liste nicht eindeutig.").arg(key).toStdString());
    auto* it = new QTreeWidgetItem;
    it->setText(0, text);
    it->setData(0, KeyRole, key);
    for (size_t c = 0; c < m_align.size(); ++c) it->setTextAlignment(static_cast<int>(c), m_align[c]);
    addTopLevelItem(it);
    return topLevelItemCount();
}

int ListView::addItem(const QString& key, const QString& text, const QStringList& subItems) {
    if (!key.isEmpty() && m_keys.contains(key))
        throw std::invalid_argument(
            QStringLiteral("Der Schlüssel \"%1\" ist in der Liste nicht eindeutig.").arg(key).toStdString());
    if (!subItems.isEmpty()) checkSubItem(static_cast<int>(subItems.size()));
    auto* it = new QTreeWidgetItem;
    it->setText(0, text);
    it->setData(0, KeyRole, key);
    for (qsizetype n = 0; n < subItems.size(); ++n) it->setText(static_cast<int>(n) + 1, subItems.at(n));
    for (size_t c = 0; c < m_align.size(); ++c) it->setTextAlignment(static_cast<int>(c), m_align[c]);
    addTopLevelItem(it);
    return topLevelItemCount();
}

void ListView::removeItem(int index) { delete item(index); }

QString ListView::itemText(int index) const { return item(index)->text(0); }

void ListView::setItemText(int index, const QString& text) { item(index)->setText(0, text); }

QString ListView::itemKey(int index) const { return item(index)->data(0, KeyRole).toString(); }

int ListView::indexOfKey(const QString& key) const {
    if (key.isEmpty()) return 0;
    QTreeWidgetItem* it = m_keys.value(key, nullptr);
    return it ? indexOf(it) : 0;
}

QString ListView::subItem(int index, int n) const {
    QTreeWidgetItem* it = item(index);
    checkSubItem(n);
    return it->text(n);
}

void ListView::setSubItem(int index, int n, const QString& text) {
    QTreeWidgetItem* it = item(index);
    checkSubItem(n);
    it->setText(n, text);
}

QString ListView::cellText(int index, int column) const {
    return column == 0 ? itemText(index) : subItem(index, column);
}

void ListView::setItemBold(int index, bool bold) {
    QTreeWidgetItem* it = item(index);
    QFont f = it->font(0);
    f.setBold(bold);
    it->setFont(0, f);
}

// ---- selection ----

int ListView::selectedIndex() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? 0 : indexOf(selected.first());
}

void ListView::selectIndex(int index, bool scrollTo) {
    if (index == 0) {
        clearSelection();
        setCurrentItem(nullptr);
        return;
    }
    QTreeWidgetItem* it = item(index);
    setCurrentItem(it);
    it->setSelected(true);
    if (scrollTo) scrollToItem(it);
}

void ListView::keyPressEvent(QKeyEvent* e) {
    const int zeile = tasteBehandeln(this, e, [&] { QTreeWidget::keyPressEvent(e); });
    if (zeile >= 0) emit itemClicked1(zeile + 1);
}

// ---- sorting and drawing ----

void ListView::takeAllAndReinsert(const std::vector<QTreeWidgetItem*>& order) {
    QTreeWidgetItem* current = currentItem();
    const QList<QTreeWidgetItem*> selected = selectedItems();
    const bool signalsWereBlocked = blockSignals(true);
    invisibleRootItem()->takeChildren();
    addTopLevelItems(QList<QTreeWidgetItem*>(order.begin(), order.end()));
    if (current) setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem* it : selected) it->setSelected(true);
    blockSignals(signalsWereBlocked);
}

void ListView::freezeDrawing(bool frozen) { setUpdatesEnabled(!frozen); }

// ---- ListBox ----

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        if (it) emit chosen(row(it));
    });
}

void ListBox::keyPressEvent(QKeyEvent* e) {
    const int zeile = tasteBehandeln(this, e, [&] { QListWidget::keyPressEvent(e); });
    if (zeile >= 0) emit chosen(zeile);
}

}  // namespace plat
