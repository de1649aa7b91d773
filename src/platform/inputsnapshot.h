// What a window last put into its input controls itself (after a load, a save, an emptying), kept so that the
// window can tell input the user typed from it (FormBase::Eingaben_Ungespeichert) and show it again when the
// user gives the typed input up (FormBase::Eingaben_Aufgeben).
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

namespace plat {

// The controls it knows: line edits (their text), combo boxes (the text they show: the edit text of an
// editable one, read as the entry it names (plat::namedText), else the current entry) and list widgets (which rows
// are selected). A control that has gone
// (deleted with its window) counts as unchanged. Nothing here reads or writes the database.
class InputSnapshot {
public:
    // The controls watched, in place of those before; what they show now is kept.
    void setControls(const std::vector<QWidget*>& controls);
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
    };
    static void read(Entry& e);
    static bool same(const Entry& e);
    std::vector<Entry> m_entries;
};

}  // namespace plat
