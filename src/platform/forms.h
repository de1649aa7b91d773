// The window lifecycle the program's windows rely on: load, show, hide, unload, Form_Activate.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <cstddef>
#include <functional>
#include <vector>

class QDialog;
class QLabel;
class QPushButton;

namespace plat {

// Twips to pixels and back (15 twips = 1 pixel at 96 dpi).
constexpr int twips(int tw) { return tw / 15; }
constexpr int toTwips(int px) { return px * 15; }
// Places a control by its left, top, width and height in twips.
void placeTwips(QWidget* w, int left, int top, int width, int height);

// Every window, control and menu entry carries its name as its objectName; an element of a control
// array is named "name(index)", e.g. "cmbGR1(2)". The windows get their class name from the forms layer.
QString arrayName(const QString& name, int index);
template <class T, std::size_t N> void nameArray(T* (&controls)[N], const QString& name) {
    for (std::size_t i = 0; i < N; ++i)
        if (controls[i]) controls[i]->setObjectName(arrayName(name, static_cast<int>(i)));
}
template <class T, std::size_t N> void nameArray(std::array<T*, N>& controls, const QString& name) {
    for (std::size_t i = 0; i < N; ++i)
        if (controls[i]) controls[i]->setObjectName(arrayName(name, static_cast<int>(i)));
}

class FormBase;
namespace detail {
// Hides the window and deletes it once control is back in the main event loop (plat::deleteWhenUnnested).
void disposeForm(FormBase* f);
// Gives the window its class name as objectName when it has none yet.
void nameWindow(QWidget* w);
// QueryUnload(1) (refusal honoured when mayRefuse), Form_Unload, then the unload hook.
// False when refused; true when unloaded or when its closing was already under way.
bool unloadForm(FormBase* f, bool mayRefuse);
}  // namespace detail

// The common lifecycle of a program window. A window class derives from Form (a plain window)
// or MainForm (with a menu bar), builds its controls in its constructor (public members under
// their names) and puts its load handler in Form_Load.
//
// Closing:
// - the close box (title bar, or close() from code) asks QueryUnload(0); when it does not refuse,
//   closeAction() decides: Hide keeps the window loaded and only hides it, Unload runs Form_Unload
//   and unloads the window;
// - unload<T>() (code) asks QueryUnload(1), which may refuse, then runs Form_Unload and unloads;
// - unloadAll() (program end) asks QueryUnload(1) without letting it refuse, then Form_Unload.
// While a window's closing is under way (inside its QueryUnload or Form_Unload), a further
// unload of the same window does nothing, so a closing handler may run a routine that unloads
// every window, itself included.
class FormBase {
public:
    FormBase() = default;
    FormBase(const FormBase&) = delete;
    FormBase& operator=(const FormBase&) = delete;
    virtual ~FormBase();

    // Runs when the window is loaded (created) - before it is first shown.
    virtual void Form_Load() {}
    // Runs each time the window becomes the active window coming from another window of the program;
    // not when a message box or dialog of the window closes, not when the program comes back from
    // another program. The first activation after the window was shown (or unloaded and loaded
    // again) counts when another window of the program, or none, was active before. An activation
    // that comes while another window reads runs once that read is done (ActivationHold).
    virtual void Form_Activate() {}
    // Closing: return true to refuse. unloadMode 0 = close box, 1 = unloaded by code (unload<T>(),
    // program end; at program end a refusal is not honoured).
    virtual bool QueryUnload(int /*unloadMode*/) { return false; }
    // Runs before the window is unloaded.
    virtual void Form_Unload() {}
    // True while the window holds input the user typed and has not saved (what the window put into
    // its fields itself does not count). Asked before the program ends.
    virtual bool Eingaben_Ungespeichert() const { return false; }
    // The user gave that input up (he answered Ja when asked, or another opening of the window gives it up):
    // the window shows again what it last put into its fields itself (or prepares them anew at its next
    // activation), and Eingaben_Ungespeichert() is false.
    virtual void Eingaben_Aufgeben() {}
    // What the close box does: hide the window (keeps its state) or unload it (default).
    enum class CloseAction { Hide, Unload };
    virtual CloseAction closeAction() const { return CloseAction::Unload; }

    QWidget* widget();
    QString Tag;  // the window's Tag string

    // True while the window's closing handlers run.
    bool closingUnderWay() const { return m_closing; }

    // Called by the platform; not for window code.
    void handleActivation();
    void handleHidden();
    bool handleClose(int unloadMode);  // true when the close event may be accepted
    std::function<void()> unloadHook;  // set by the registry: forgets and destroys the instance
    std::function<void()> forgetHook;  // set by the registry: forgets the instance (it is being deleted)

private:
    friend bool detail::unloadForm(FormBase* f, bool mayRefuse);
    friend void detail::disposeForm(FormBase* f);
    bool m_closing = false;
    bool m_disposed = false;
};

class Form : public QWidget, public FormBase {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    void setCaption(const QString& c) { setWindowTitle(c); }
    QString caption() const { return windowTitle(); }
    // Size and position in twips.
    void setTwipsGeometry(int left, int top, int width, int height);

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
};

class MainForm : public QMainWindow, public FormBase {
    Q_OBJECT
public:
    explicit MainForm(QWidget* parent = nullptr);
    void setCaption(const QString& c) { setWindowTitle(c); }
    QString caption() const { return windowTitle(); }
    void setTwipsGeometry(int left, int top, int width, int height);

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
};

// Every program window (Form, MainForm) is kept on the screen:
// - it opens centred over the window it was opened from (the active window of the program; a window
//   with a menu bar of its own over the main window), wholly in the free area of the screen and never
//   over the main window's menu bar;
// - it is never larger than that area, its frame included (the real frame, at least a reserve for a
//   title bar and borders). A window of controls placed for a larger screen puts them, as they stand,
//   on a canvas of its design size inside a scroll area (objectName "Rollbereich"), so that every
//   control, the buttons at the bottom included, can be scrolled to; a size its code sets later is
//   the canvas's new size. A window that lays out its content itself only becomes smaller;
// - a move by code never takes it off the screen.
//
// The program's main window: other windows open below its menu bar and stay above it, and are minimised and
// restored with it (the window system keeps them there; each is still a window of its own that the user moves), also
// a window the program shows while the main window is minimised or being minimised (it is shown minimised and comes
// back with the main window); a box stays above the window it was asked from.
void setMainWindow(QMainWindow* window);
// The window stays above the window it is opened from while both are shown (and so above the main window too), and is
// minimised and restored with it; while that window is hidden it stays above the main window. When the program hides
// or shows that window while this one is shown, this one is taken off the screen and put back at its place, for the
// window it now stays above (its own hide and show handlers see it go and come; the forms layer takes it for neither
// hidden nor newly shown). Set before the window is shown.
void stayAboveOpener(QWidget* window, QWidget* opener);
// The largest client area a program window can have where it stands without scrolling: the free area of
// its screen (beside the main window's menu bar) less its frame.
QSize freeClientSize(const QWidget* w);

// A window whose control `stretch` takes the room the window has beyond its design size (its size when this is
// called): the control grows by the extra width and height, and the window's controls below it move down by the
// extra height, so that they keep their place at the window's bottom. The window never becomes smaller than its
// design size. Each time it is shown it takes the height of the free area where it opens, where that is more than
// its design height; a window too large for the free area scrolls at its design size like every other window.
void growWithWindow(Form* window, QWidget* stretch);

// A notice over windows while the program waits and takes no input (a print being called off before a window closes
// or the program ends): the text, framed, in the middle of each window above its controls, for as long as the object
// lives. Windows that are not on the screen (hidden, minimised) get none.
class WaitNotice {
public:
    WaitNotice(const QString& text, const std::vector<QWidget*>& windows);
    ~WaitNotice();
    WaitNotice(const WaitNotice&) = delete;
    WaitNotice& operator=(const WaitNotice&) = delete;

private:
    std::vector<QPointer<QLabel>> m_hinweise;
};

// A label of a program window shows its text as plain text (data from the database or a file is
// shown as it is). A label whose text is the program's own markup is marked with allowRichText.
void allowRichText(QLabel* label);

// Enter (Return or the keypad's Enter) on a push or tool button that has the focus presses that button in every
// program window, as Space does, once per key press. On a check box or an option button Enter changes nothing (Space
// ticks it); there, as anywhere else in the window, it presses the window's default button where it has one.
// Boxes and dialogs of the toolkit's own keep their keys (but take only keys pressed while they show: heldkeys.h).
//
// A held key presses a button once: the repeats of a held Enter or Space (heldkeys.h: also those Qt does not mark as
// repeats) press no button and set none down, also once a box the button opened has closed and the key is still
// held; released and pressed again, the key presses again. Every other key keeps its repeats (a held letter or
// Backspace in a text field types on).
//
// Makes `ok` the window's default button: Enter anywhere in the window presses it (once per key press, never on a
// repeat) while it is the default button, shown and enabled, unless a button has the focus; in a drop-down list only
// once its typing ended, and not where the list's rule refused the text (typedlist.h).
void enterPresses(QWidget* window, QPushButton* ok);

// Activations wait for a read.
//
// A window that reads draws meanwhile (the wait cursor, an emptied list): events are handled while it reads, without
// the user's clicks and keys, which wait. The window system's activation of another window of the program is no
// user input, and that window's Form_Activate would open and close the program's one connection under the read.
// While an ActivationHold lives, such an activation is held: no Form_Activate runs. When the last hold ends, the
// window of the program that is then the active one (or, when none is, the window activated last meanwhile) gets
// its activation, once; none when that is the window activated before the hold (the user went back to it).
// Holds nest: a read inside a read, a box the read shows, a window's activation the hold delivers, all keep the
// outer one. Only where the program waits for the user's input while a hold lives (a wait of its own begun since:
// a report being laid out, a print being prepared) do activations pass, as the user works in other windows then.
//
// Every window's load (Form_Load) and activation (Form_Activate) runs under a hold. A handler that reads with the
// connection open and draws meanwhile (a list read anew after a save) holds one for its length.
class ActivationHold {
public:
    ActivationHold();
    ~ActivationHold();
    ActivationHold(const ActivationHold&) = delete;
    ActivationHold& operator=(const ActivationHold&) = delete;

private:
    int m_exceptions;  // exceptions under way when it began
};

// The program's window registry. form<T>() loads the window hidden, in its design state and with its
// Form_Load run, when it is not loaded yet, and returns it: a module that reads or sets a control of a
// window nobody opened yet finds it there.
namespace detail {
void registerLoaded(FormBase* f);
void unregisterLoaded(FormBase* f);
}  // namespace detail

template <class T> class FormSlot {
public:
    static T* get() {
        if (!s_instance) {
            T* f = new T();
            detail::nameWindow(f);
            s_instance = f;
            f->unloadHook = [f] {
                if (s_instance == f) s_instance = nullptr;
                detail::unregisterLoaded(f);
                detail::disposeForm(f);
            };
            f->forgetHook = [f] {
                if (s_instance == f) s_instance = nullptr;
            };
            detail::registerLoaded(f);
            const ActivationHold hold;
            f->Form_Load();
        }
        return s_instance;
    }
    static bool loaded() { return s_instance != nullptr; }
    // Unloads the window (QueryUnload(1), Form_Unload). True when it is not loaded afterwards
    // (or its closing is already under way); false when QueryUnload refused.
    static bool unload() { return !s_instance || detail::unloadForm(s_instance, true); }

private:
    static inline T* s_instance = nullptr;
};

template <class T> T* form() { return FormSlot<T>::get(); }
template <class T> bool isLoaded() { return FormSlot<T>::loaded(); }
template <class T> bool unload() { return FormSlot<T>::unload(); }

// Every loaded window, in the order of loading.
std::vector<FormBase*> loadedForms();
// The loaded windows on the screen (shown, not minimised), in the order of loading.
std::vector<QWidget*> shownForms();
// Unloads every window (program end), in the order of loading: QueryUnload(1) runs but cannot
// refuse, Form_Unload runs. A handler that throws does not stop the others. Windows loaded by
// a handler meanwhile are unloaded as well.
void unloadAll();

// The window of the program that was last activated (nullptr before the first, and after that
// window was hidden or unloaded).
FormBase* lastActiveForm();

// True while activations are held (see ActivationHold).
bool activationsHeld();

}  // namespace plat
