/*
 * Keeps what each watched control shows (its text, and for a list widget its selected rows), so it
 * can later be compared or put back. setControls builds the entries and keeps their values at
 * once, and keep refreshes them. changed and restore both go through same, so restore writes only
 * to the controls that changed reports. Entries hold a QPointer, so a control that has been
 * deleted is skipped everywhere.
 */
#include "platform/inputsnapshot.h"
#include "platform/typedlist.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

namespace plat {

namespace {

// Rows are collected in ascending order, so two readings of the same selection compare equal as
// lists.
QList<int> selectedRows(const QListWidget* l) {
    QList<int> rows;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->isSelected()) rows << i;
    return rows;
}

QString shownText(const QWidget* w) {
    if (const auto* t = qobject_cast<const QLineEdit*>(w)) return t->text();
    if (const auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    return {};
}

}  // namespace

void InputSnapshot::read(Entry& e) {
    if (!e.control) return;
    e.text = shownText(e.control);
    if (const auto* l = qobject_cast<const QListWidget*>(e.control.data())) e.rows = selectedRows(l);
}

bool InputSnapshot::same(const Entry& e) {
    if (!e.control) return true;
    if (const auto* l = qobject_cast<const QListWidget*>(e.control.data())) return selectedRows(l) == e.rows;
    const QString now = shownText(e.control);
    // A key replaces every other comparison, including the namedText comparison of an editable
    // combo box.
    if (e.key) return e.key(now) == e.key(e.text);
    // A list's text counts as the entry it names: the entry kept, typed again in other letters, is no change.
    if (const auto* c = qobject_cast<const QComboBox*>(e.control.data()); c && c->isEditable())
        return namedText(c, now) == namedText(c, e.text);
    return now == e.text;
}

void InputSnapshot::setControls(const std::vector<QWidget*>& controls) {
    m_entries.clear();
    for (QWidget* w : controls) m_entries.push_back({w, {}, {}, {}});
    keep();
}

void InputSnapshot::readBy(QWidget* control, Key key) {
    for (Entry& e : m_entries)
        if (e.control == control) e.key = key;
}

void InputSnapshot::keep() {
    for (Entry& e : m_entries) read(e);
}

void InputSnapshot::keep(QWidget* control) {
    for (Entry& e : m_entries)
        if (e.control == control) read(e);
}

bool InputSnapshot::changed() const {
    for (const Entry& e : m_entries)
        if (!same(e)) return true;
    return false;
}

void InputSnapshot::restore() {
    for (const Entry& e : m_entries) {
        // Unchanged controls are left untouched, so their cursor and edit state stay as the user
        // left them.
        if (!e.control || same(e)) continue;
        if (auto* t = qobject_cast<QLineEdit*>(e.control.data())) {
            t->setText(e.text);
            t->setCursorPosition(0);
        } else if (auto* c = qobject_cast<QComboBox*>(e.control.data())) {
            if (c->isEditable()) {
                // setEditText afterwards puts back the kept letters themselves, whatever the found
                // entry shows.
                const int i = c->findText(e.text, Qt::MatchExactly);
                if (i >= 0) c->setCurrentIndex(i);
                c->setEditText(e.text);
            } else {
                // A kept text that is no longer among the entries gives -1, so no entry is
                // current.
                c->setCurrentIndex(c->findText(e.text, Qt::MatchExactly));
            }
        } else if (auto* l = qobject_cast<QListWidget*>(e.control.data())) {
            // The list's signals are blocked while its rows are reselected one by one.
            const QSignalBlocker still(l);
            for (int i = 0; i < l->count(); ++i) l->item(i)->setSelected(e.rows.contains(i));
        }
    }
}

}  // namespace plat
