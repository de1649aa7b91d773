// Drop-down lists that take typing: one behaviour for every editable combo box of the program.
//
// - While the office types, the text is never completed or replaced: it stays as typed. The drop-down list (its
//   arrow, Alt+Down or F4) offers every entry.
// - Ending the typing runs the list's rule once: Enter, and the focus going to another control of the window (Tab,
//   Shift+Tab, a click, a shortcut, code; after the focus change, and where a mouse press moved the focus, once the
//   button is let go, so that the control pressed gets its whole click; not when the window was hidden meanwhile).
//   Leaving the window or opening the drop-down list ends nothing. Only a text the user typed counts: what the
//   window put into the box itself stays as it is when the office merely passes through.
// - The rule of a list, unless its window gives it one of its own (setTypingRule): the text picks the entry it names
//   (entryNamed: letter case and the blanks around it aside, whatever longer entries begin with it), as a click on
//   that entry would (currentIndexChanged, activated, textActivated), and the box then shows the entry's text. A text
//   that names no entry, and an emptied box, stay as typed: the window judges them. The box's own look-up, which
//   would take the first entry in the text's very letters before the rule ran (two entries of one name: always the
//   first), is never made: of the box's edit field, the list takes away only the box's own connection of its end of
//   editing to that look-up; every other connection to the field's signals (a window's included) stays.
// - Enter never starts anything with a text other than the one shown: a window's Enter key (a shortcut, such as a
//   dialog's O K) runs only after the typing ended, and not at all where the rule refused (it said why). Enter in the
//   open drop-down list picks the entry highlighted there and does nothing else.
// - A button whose action reads the window's lists (O K, KORREKTUR, Drucken) ends the typing in all of them first
//   (endTyping(window)): its click comes before the end that the focus change brings.
//
// The forms layer makes every editable combo box of a program window such a list when it is first shown, so that no
// list is left out; makeTypedList does it at once (for a box a test types into before its window is shown). Nothing
// here reads the database; nothing throws.
#pragma once

#include <QString>
#include <functional>
#include <vector>

class QComboBox;
class QWidget;

namespace plat {

// The entries whose text a typed text names: blanks around both trimmed, letter case ignored. None for a text of
// blanks only.
std::vector<int> entriesNamed(const QComboBox* box, const QString& text);
// The one entry the text names: the chosen entry where it is among entriesNamed, else the first whose text is the
// trimmed text in the very same letters, else the first of entriesNamed; -1 for none.
int entryNamed(const QComboBox* box, const QString& text);
// The text as the list reads it: the text of the entry it names (entryNamed), else the text itself. A window that
// compares what a list shows with what it showed before (its question about unsaved input) compares these, so that
// the entry shown, typed again in other letters or with blanks, is no change.
QString namedText(const QComboBox* box, const QString& text);
// Whether the box shows the text the user last typed into it (since its typing last ended; a window that refilled
// the list may have put it back) and that text is not its chosen entry's text (with none chosen: any text). A text
// the window put in itself (a stored value that no entry reads exactly) is no typing, and leaving the box keeps it.
bool textTyped(const QComboBox* box);

// Gives the (editable) box the behaviour above; again for a box that has it does nothing.
void makeTypedList(QComboBox* box);
// Whether the box has it.
bool isTypedList(const QComboBox* box);
// The window's own rule for the box in place of the default one (makes the box a typed list). It runs only while
// the box shows a text the user typed (textTyped), once per typing, never inside itself; false: the text was
// refused (the rule said why and put the box back as it wants it).
void setTypingRule(QComboBox* box, std::function<bool()> rule);

// Puts the text into the (editable) box as the user's typing, for a window that gives back what was typed after it
// refilled the list: its end judges it as typed.
void setTypedText(QComboBox* box, const QString& text);

// Ends the typing in the box now: its rule runs where it shows a text the user typed. False when the rule refused.
bool endTyping(QComboBox* box);
// The same for every editable box of the window (one on a page of tabs not shown now included), in their order, up
// to the first refusal.
bool endTyping(QWidget* window);

}  // namespace plat
