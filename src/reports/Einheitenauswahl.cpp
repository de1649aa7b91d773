#include "reports/Einheitenauswahl.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QIdentityProxyModel>
#include <QItemDelegate>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyle>

#include <algorithm>

namespace Einheitenauswahl {

namespace {

// What the drop-down list of a unit box shows of an entry, beside its text (the long name).
constexpr int kAnzeigeRolle = Qt::UserRole + 1;

// The entries of a unit box with their display text (name and time) as their text.
class Anzeigemodell : public QIdentityProxyModel {
public:
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole) {
            const QVariant anzeige = QIdentityProxyModel::data(index, kAnzeigeRolle);
            if (!anzeige.toString().isEmpty()) return anzeige;
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// The drop-down list's painter of a unit box: draws each entry as the box's own list draws an entry whose text is
// the display text; the box, its completion and its look-ups keep the long name.
class Einheitenanzeige : public QItemDelegate {
public:
    explicit Einheitenanzeige(QComboBox* box) : QItemDelegate(box) { mAnzeige.setSourceModel(box->model()); }
    void paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QItemDelegate::paint(maler, option, angezeigt(index));
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QItemDelegate::sizeHint(option, angezeigt(index));
    }

private:
    QModelIndex angezeigt(const QModelIndex& index) const {
        return index.model() == mAnzeige.sourceModel() ? mAnzeige.mapFromSource(index) : index;
    }
    Anzeigemodell mAnzeige;
};

}  // namespace

void Anbieten(QComboBox* box, const std::vector<Eintrag>& einheiten) {
    const QSignalBlocker b(box);
    box->clear();
    auto* modell = qobject_cast<QStandardItemModel*>(box->model());  // the box's own model
    if (!modell) {
        modell = new QStandardItemModel(box);
        box->setModel(modell);
    }
    if (!dynamic_cast<Einheitenanzeige*>(box->itemDelegate())) box->setItemDelegate(new Einheitenanzeige(box));
    for (const Eintrag& e : einheiten) {
        // The time tells units of one long name apart; where two share it too, their slot texts do.
        const bool gleicheZeit = std::count_if(einheiten.begin(), einheiten.end(), [&](const Eintrag& f) {
                                     return f.lName == e.lName && f.zeit == e.zeit;
                                 }) > 1;
        const QString zusatz = gleicheZeit ? e.zeitKName : e.zeit;
        // The entry whole before it goes in: a later change of the chosen entry would set the box's text anew.
        auto* eintrag = new QStandardItem(e.lName);
        eintrag->setData(e.zeitKName, Qt::UserRole);
        eintrag->setData(zusatz.isEmpty() ? e.lName : e.lName + QStringLiteral("  (") + zusatz + QLatin1Char(')'),
                         kAnzeigeRolle);
        modell->appendRow(eintrag);
    }
    box->setCurrentIndex(einheiten.empty() ? -1 : 0);
    // The drop-down list as wide as its longest entry, at least as wide as the box.
    QAbstractItemView* liste = box->view();
    liste->setMinimumWidth(liste->sizeHintForColumn(0) + 2 * liste->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) +
                           liste->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);
}

QString Angezeigt(const QComboBox* box, int i) {
    if (i < 0 || i >= box->count()) return {};
    return box->itemData(i, kAnzeigeRolle).toString();
}

QString Gewaehlter_Slot(const QComboBox* box) {
    const int i = box->currentIndex();
    if (i < 0 || box->itemText(i) != box->currentText()) return {};
    return box->itemData(i, Qt::UserRole).toString();
}

}  // namespace Einheitenauswahl
