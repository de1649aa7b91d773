#include "platform/listview.h"

#include "platform/forms.h"

#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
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

// The marked row (its first column); invalid when none is.
QPersistentModelIndex markierteZeile(const QAbstractItemView* liste) {
    const QModelIndexList zeilen = liste->selectionModel()->selectedRows();
    return zeilen.isEmpty() ? QPersistentModelIndex() : QPersistentModelIndex(zeilen.first());
}

// Marks the row of `zeile` as the list's only marked row and makes it the focus row (an invalid index: no row
// marked, no focus row), in view when `zeigen`.
void markieren(QAbstractItemView* liste, const QModelIndex& zeile, bool zeigen) {
    QItemSelectionModel* auswahl = liste->selectionModel();
    if (!zeile.isValid()) {
        auswahl->clearSelection();
        auswahl->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    auswahl->setCurrentIndex(zeile, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (zeigen) liste->scrollTo(zeile);
}

// What a key does to the choice of a list (the rule in listview.h). Made before the list handles the key;
// nachher() once it has.
class Tastenwahl {
public:
    Tastenwahl(QAbstractItemView* liste, const QKeyEvent* e)
        : m_liste(liste), m_art(art(e)), m_fokus(liste->currentIndex()), m_markiert(markierteZeile(liste)) {}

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
        if (markierteZeile(m_liste) == m_markiert) return;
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

// The left mouse button by the rule in listview.h. Before the list handles a press (or the press of a double
// click): the gesture begins; other buttons are not given to the list.
bool mausDruecken(QAbstractItemView* liste, detail::Mausgeste& geste, QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        e->accept();
        return false;
    }
    geste.offen = true;
    geste.aufZeile = liste->indexAt(e->position().toPoint()).isValid();
    geste.vorher = markierteZeile(liste);
    return true;
}

// A release of a mouse button by the rule; `selbst` lets the list handle the left button's as it does by itself. The
// row the gesture chooses (0-based), -1 for none; other buttons are not given to the list.
template <class Selbst>
int mausLoslassen(QAbstractItemView* liste, detail::Mausgeste& geste, QMouseEvent* e, Selbst selbst) {
    if (e->button() != Qt::LeftButton) {
        e->accept();
        return -1;
    }
    selbst();
    if (!geste.offen) return -1;
    geste.offen = false;
    const QPersistentModelIndex jetzt = markierteZeile(liste);
    if (!jetzt.isValid()) {
        // Nothing left marked: the row marked before stays the window's.
        if (geste.vorher.isValid()) markieren(liste, geste.vorher, false);
        return -1;
    }
    if (!geste.aufZeile && jetzt == geste.vorher) return -1;
    if (liste->currentIndex().row() != jetzt.row())
        liste->selectionModel()->setCurrentIndex(jetzt, QItemSelectionModel::NoUpdate);
    return jetzt.row();
}

// A click with Ctrl would unmark the marked row of a single-selection list: it marks as a plain click.
QItemSelectionModel::SelectionFlags ohneAbwahl(QItemSelectionModel::SelectionFlags flags, const QEvent* e) {
    if (!e || !(flags & QItemSelectionModel::Deselect)) return flags;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return (flags & ~QItemSelectionModel::SelectionFlags(QItemSelectionModel::Deselect)) |
               QItemSelectionModel::ClearAndSelect;
    default: return flags;
    }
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
    markieren(this, index == 0 ? QModelIndex() : indexFromItem(item(index)), scrollTo);
}

void ListView::keyPressEvent(QKeyEvent* e) {
    const int zeile = tasteBehandeln(this, e, [&] { QTreeWidget::keyPressEvent(e); });
    if (zeile >= 0) emit itemClicked1(zeile + 1);
}

void ListView::mousePressEvent(QMouseEvent* e) {
    if (mausDruecken(this, m_maus, e)) QTreeWidget::mousePressEvent(e);
}

void ListView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (mausDruecken(this, m_maus, e)) QTreeWidget::mouseDoubleClickEvent(e);
}

void ListView::mouseReleaseEvent(QMouseEvent* e) {
    const int zeile = mausLoslassen(this, m_maus, e, [&] { QTreeWidget::mouseReleaseEvent(e); });
    if (zeile >= 0) emit itemClicked1(zeile + 1);
}

QItemSelectionModel::SelectionFlags ListView::selectionCommand(const QModelIndex& index, const QEvent* e) const {
    return ohneAbwahl(QTreeWidget::selectionCommand(index, e), e);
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

ListBox::ListBox(QWidget* parent) : QListWidget(parent) { setSelectionMode(QAbstractItemView::SingleSelection); }

void ListBox::markRow(int row) {
    if (row != -1 && (row < 0 || row >= count())) outOfRange("Eintrag", row);
    markieren(this, row < 0 ? QModelIndex() : model()->index(row, 0), true);
}

void ListBox::keyPressEvent(QKeyEvent* e) {
    const int zeile = tasteBehandeln(this, e, [&] { QListWidget::keyPressEvent(e); });
    if (zeile >= 0) emit chosen(zeile);
}

void ListBox::mousePressEvent(QMouseEvent* e) {
    if (mausDruecken(this, m_maus, e)) QListWidget::mousePressEvent(e);
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* e) {
    if (mausDruecken(this, m_maus, e)) QListWidget::mouseDoubleClickEvent(e);
}

void ListBox::mouseReleaseEvent(QMouseEvent* e) {
    const int zeile = mausLoslassen(this, m_maus, e, [&] { QListWidget::mouseReleaseEvent(e); });
    if (zeile >= 0) emit chosen(zeile);
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex& index, const QEvent* e) const {
    return ohneAbwahl(QListWidget::selectionCommand(index, e), e);
}

}  // namespace plat
