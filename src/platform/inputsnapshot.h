// What a window last put into its input controls itself (after a load, a save, an emptying), kept so that the
// window can tell input the user typed from it (FormBase::Eingaben_Ungespeichert) and show it again when the
// user gives the typed input up (FormBase::Eingaben_Aufgeben).
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace plat {

// The controls it knows: line edits (their text), combo boxes (the text they show: the edit text of an
// editable one, read as the entry it names (plat::namedText), else the current entry) and list widgets (which rows
// are selected). A control whose texts the window reads by a key of its own (readBy) shows something else only
// where the keys differ. A control that has gone (deleted with its window) counts as unchanged. What is kept and
// shown again is the text itself, never its key. Nothing here reads or writes the database.
class InputSnapshot {
public:
    // What a text means to the window: two texts of a control with one key are the same input.
    using Key = std::function<QString(const QString&)>;

    // The controls watched, in place of those before (and their keys); what they show now is kept.
    void setControls(const std::vector<QWidget*>& controls);
    // The texts of a control of those watched (a line edit or a combo box) are compared by their keys, in place of
    // the text itself or the entry it names: a field of the window that names a thing typed in several ways.
    void readBy(QWidget* control, Key key);
    // What every control shows now was put there by the window.
    void keep();
    // The same for one control of those watched (a total the window computed, a list it refilled).
    void keep(QWidget* control);
    // A control shows something other than what was kept.
    bool changed() const;
    // Every control shows again what was kept. Sets values as code does: no handler of the user's edits runs.
    void restore();

private:
    struct Entry {
        QPointer<QWidget> control;
        QString text;
        QList<int> rows;
        Key key;
    };
    static void read(Entry& e);
    static bool same(const Entry& e);
    std::vector<Entry> m_entries;
};

}  // namespace plat
