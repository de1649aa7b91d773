#include "reports/Einheitenauswahl.h"

#include "platform/database.h"
#include "shell/globals.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QIdentityProxyModel>
#include <QItemDelegate>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyle>

#include <algorithm>
#include <stdexcept>

namespace Einheitenauswahl {

namespace {

// What the drop-down list of a unit box shows of an entry, beside its text (the long name).
constexpr int kAnzeigeRolle = Qt::UserRole + 1;
// The IDs of the entry's rows.
constexpr int kZeilenRolle = Qt::UserRole + 2;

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

std::vector<Eintrag> Einheiten_Lesen(const QString& tabelle, bool nachZeit) {
    if (tabelle != QLatin1String("GR1") && tabelle != QLatin1String("GR2"))
        throw std::invalid_argument("Einheiten_Lesen: GR1 or GR2");
    // One entry per long name, time and slot text as the database compares them; the IDs as a list of numbers.
    const plat::Recordset rs =
        gConn.query(QStringLiteral("SELECT L_Name, Zeit, Zeit_K_Name, group_concat(ID) FROM %1 GROUP BY L_Name, Zeit, "
                                   "Zeit_K_Name ORDER BY %2")
                        .arg(tabelle, nachZeit ? QStringLiteral("Zeit, L_Name, Zeit_K_Name")
                                               : QStringLiteral("L_Name, Zeit_K_Name")));
    std::vector<Eintrag> einheiten;
    for (int r = 0; r < rs.count(); ++r) {
        Eintrag e{rs.at(r, 0).toString(), rs.at(r, 1).toString(), rs.at(r, 2).toString()};
        for (const QString& id : rs.at(r, 3).toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
            e.ids.push_back(id.toLongLong());
        einheiten.push_back(std::move(e));
    }
    return einheiten;
}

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
        QVariantList ids;
        for (std::int64_t id : e.ids) ids << QVariant::fromValue<qlonglong>(id);
        eintrag->setData(ids, kZeilenRolle);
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

std::vector<std::int64_t> Zeilen(const QComboBox* box, int i) {
    std::vector<std::int64_t> ids;
    if (i < 0 || i >= box->count()) return ids;
    for (const QVariant& v : box->itemData(i, kZeilenRolle).toList()) ids.push_back(v.toLongLong());
    return ids;
}

int Wiederfinden(const QComboBox* box, const QString& slot, const std::vector<std::int64_t>& ids) {
    if (!slot.isEmpty())
        for (int i = 0; i < box->count(); ++i)
            if (box->itemData(i, Qt::UserRole).toString() == slot) return i;
    int beste = -1;
    size_t meiste = 0;
    for (int i = 0; i < box->count(); ++i) {
        const std::vector<std::int64_t> z = Zeilen(box, i);
        const auto n = static_cast<size_t>(std::count_if(
            z.begin(), z.end(), [&](std::int64_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }));
        if (n > meiste) {
            meiste = n;
            beste = i;
        }
    }
    return beste;
}

}  // namespace Einheitenauswahl
