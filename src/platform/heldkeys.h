// Keys held down: which key of the keyboard is down since which of its presses, and whether a press is a new press
// of a person or a repeat of a held key. The program's questions and buttons ask it.
//
// The window system repeats a held key as a release and a press that carry the same time (QInputEvent::timestamp).
// Qt marks such a repeat (QKeyEvent::isAutoRepeat) only where both are in its queue as it handles the release; where
// the press has not arrived yet, the release counts as a real release and the press as a new press. A person's release
// and press never share the window system's time. So a press is a repeat where Qt marks it, where it comes while the
// key is down, or where it has the time of the key's last release; a release is taken as it comes (a repeat's release
// is known as such only by the press after it). A press without a time (0: made by code, as tests make it, not by the
// window system) is a repeat only where it is marked. While the program has no window with the keyboard, no key counts
// as down: it may be let go elsewhere.
//
// Where the window system's own key events are seen as they come (X11), they count: Qt delivers its key events later,
// several at a time, and drops those meant for a window a dialog blocks (the release of the Enter that pressed the
// button which opened the question among them, which would leave the key down for ever). Each of the window
// system's presses is recorded with its answer, and Qt's event of that press (the same key, the same time) gets it.
// A release the program never gets (the key let go while no window of the program had the keyboard: the box its press
// answered closed, and the window system gave the keyboard back a moment later) is made good as a window of the
// program takes the keyboard: a key the keyboard no longer holds is no longer down.
//
// The rule it keeps for every dialog of the toolkit (QDialog: the message box and the input box, the import's progress
// box, the file and print dialogs): a dialog takes only keys whose hold began while it shows. The presses, repeats
// and the release of a key pressed before the dialog was shown (a held Enter that pressed the button which asked the
// question) do nothing in it, however long the key is held: no button, no shortcut, no default button, no Escape. Let
// go and pressed again, the key acts. A key pressed while the dialog shows acts as ever, its repeats included (a held
// Backspace in the input box's text deletes on). The program's own windows are left as they are: their buttons ask
// isRepeatedPress (forms.h), their text fields take every repeat.
//
// An application event filter sees every key event of Qt, a native event filter every key event of the window system
// (both installed once by trackKeys(); the forms layer installs them with the first program window, the message box
// with the first box). An event may be asked about again as it goes from the window to the focused control and on to
// its parents: the answer stays the same. One thread; nothing throws.
#pragma once

class QKeyEvent;

namespace plat {

// Installs the filters that track the keys and keep the dialogs' rule, once; later calls do nothing.
void trackKeys();

// True when the press (a KeyPress or its ShortcutOverride) is a repeat of a held key.
bool isRepeatedPress(const QKeyEvent* press);

// True when the key press seen last was a repeat of a held key: for a shortcut's handler, which gets no key event
// (the press that activates a shortcut is the press seen last).
bool lastPressRepeated();

}  // namespace plat
