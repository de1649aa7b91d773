// The window lifecycle the program's windows rely on: load, show, hide, unload, Form_Activate.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QDialog;

namespace plat {

// Twips to pixels and back (15 twips = 1 pixel at 96 dpi).
constexpr int twips(int tw) { return tw / 15; }
constexpr int toTwips(int px) { return px * 15; }

// The common lifecycle of a program window. A window class derives from Form (a plain window)
// or MainForm (with a menu bar), builds its controls in its constructor (public members under
// their names) and puts its load handler in Form_Load.
class FormBase {
public:
    virtual ~FormBase();

    // Runs when the window is loaded (created) - before it is first shown.
    virtual void Form_Load() {}
    // Runs each time the window becomes the active window coming from another window of the program;
    // not when a message box or dialog of the window closes, not when the program comes back from
    // another program.
    virtual void Form_Activate() {}
    // Close box: return true to refuse closing. unloadMode 0 = close box, 1 = program end.
    virtual bool QueryUnload(int /*unloadMode*/) { return false; }
    // Runs before the window is unloaded.
    virtual void Form_Unload() {}
    // What the close box does: hide the window (keeps its state) or unload it (default).
    enum class CloseAction { Hide, Unload };
    virtual CloseAction closeAction() const { return CloseAction::Unload; }

    QWidget* widget();
    QString Tag;  // the window's Tag string

    // Called by the platform; not for window code.
    void handleActivation();
    bool handleClose(int unloadMode);  // true when the window may go
    std::function<void()> unloadHook;  // set by the registry: destroys the instance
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

// The program's window registry. form<T>() loads the window when it is not loaded yet
// (as touching a control of an unloaded window did) and returns it.
namespace detail {
void registerLoaded(FormBase* f);
void unregisterLoaded(FormBase* f);
}  // namespace detail

template <class T>
class FormSlot {
public:
    static T* get() {
        if (!s_instance) {
            s_instance = new T();
            s_instance->unloadHook = [] { FormSlot<T>::destroy(); };
            detail::registerLoaded(s_instance);
            s_instance->Form_Load();
        }
        return s_instance;
    }
    static bool loaded() { return s_instance != nullptr; }
    static void unload() {
        if (s_instance) {
            s_instance->Form_Unload();
            destroy();
        }
    }

private:
    static void destroy() {
        T* f = s_instance;
        s_instance = nullptr;
        if (f) {
            detail::unregisterLoaded(f);
            f->deleteLater();
        }
    }
    static inline T* s_instance = nullptr;
};

template <class T> T* form() { return FormSlot<T>::get(); }
template <class T> bool isLoaded() { return FormSlot<T>::loaded(); }
template <class T> void unload() { FormSlot<T>::unload(); }

// Every loaded window, in the order of loading.
std::vector<FormBase*> loadedForms();
// Unloads every window (program end): QueryUnload is not asked, Form_Unload runs.
void unloadAll();

// The window of the program that was last activated (nullptr before the first).
FormBase* lastActiveForm();

}  // namespace plat
