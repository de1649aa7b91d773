// Message boxes and input boxes, chosen by style numbers (buttons + icon + default button) and answered
// by answer codes (1 OK .. 7 No) that the shared message box keeps in its globals.
// Tests install a scripted responder that records every box and answers as told.
#pragma once

#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QMessageBox;
class QWidget;

namespace plat {

// Style flags (sum of): buttons 0 OK, 1 OK/Cancel, 2 Abort/Retry/Ignore, 3 Yes/No/Cancel, 4 Yes/No,
// 5 Retry/Cancel; icons 16 stop, 32 question, 48 exclamation, 64 information;
// 256 second button is default, 512 third button is default.
namespace mb {
constexpr int OKOnly = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5;
constexpr int Critical = 16, Question = 32, Exclamation = 48, Information = 64;
constexpr int DefaultButton2 = 256, DefaultButton3 = 512;
// Answers
constexpr int OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7;
}  // namespace mb

// The title a box shows when it is given none.
inline constexpr const char* kApplicationTitle = "Velmora";

// The answer codes of the buttons of a style, from left to right.
std::vector<int> buttonsOf(int style);
// The answer of the style's default button (Enter at once).
int defaultAnswerOf(int style);
// The answer of Escape (and of the window's close button): Cancel where the box has one, OK for
// an OK-only box, No for Yes/No, Abort for Abort/Retry/Ignore.
int escapeAnswerOf(int style);

// Shows a modal message box; an empty title shows the application's title "Velmora".
// The text is plain text; CR LF breaks lines. Returns the answer code (1 OK, 2 Cancel, 6 Yes, 7 No).
// The box takes only a key pressed while it shows (heldkeys.h): a key held from before it opened (the Enter or Space
// that pressed the button which asks) answers nothing, however long it is held, and its release clicks nothing;
// released and pressed again, it answers. Enter gives the default button's answer, Escape that of escapeAnswerOf,
// Alt with a button's underlined letter that button's.
// Once the program's end is requested (plat::endRequested), no box is shown: the answer is that of Escape;
// an end requested while the box is open closes it with that answer.
int MsgBox(const QString& text, int style = 0, const QString& title = QString());

// Makes the box wide enough for the window system to show its whole title (set the title first).
void makeRoomForTitle(QMessageBox& box);

// The box MsgBox(text, style, title) would show now, built as MsgBox builds it (its parent the one MsgBox takes) and
// not shown; no script records it. A message box wraps its text and takes its size only as it shows.
std::unique_ptr<QMessageBox> msgBoxFor(const QString& text, int style = 0, const QString& title = QString());
// The size of that box as it shows on its screen, its text wrapped at the width it takes there; its title bar and
// frame not counted. Shown only to itself (Qt::WA_DontShowOnScreen): nothing appears, nothing is activated.
QSize msgBoxSize(const QString& text, int style = 0, const QString& title = QString());
// The height a box may take so that it, its title bar and frame are on that screen whole: the screen's free height
// (without a taskbar the window system reports, and at least 48 px off for one it may not report) less 40 px for
// the title bar and frame. On a screen of 768 px: 680.
int msgBoxRoom();

// An input box; returns std::nullopt when cancelled (and once the program's end is requested), else the
// entered text. An empty title shows the application's title. Like the message box it takes only a key pressed while
// it shows; a key pressed in it repeats as in any text field.
std::optional<QString> InputBox(const QString& prompt, const QString& title = QString(),
                                const QString& defaultText = QString());

// One recorded box.
struct ShownBox {
    QString text;
    QString title;  // as shown (the application's title when none was given)
    int style = 0;
    bool input = false;  // an input box
};

// Test support: while a ScriptedMsgBox exists, no real box is shown; every box is recorded and
// answered from the queue (or by the default: the default button of the style, OK for input boxes
// with the default text). Scripts nest: the newest one answers, the one before it comes back when
// it ends.
class ScriptedMsgBox {
public:
    ScriptedMsgBox();
    ~ScriptedMsgBox();
    ScriptedMsgBox(const ScriptedMsgBox&) = delete;
    ScriptedMsgBox& operator=(const ScriptedMsgBox&) = delete;
    void answer(int code);                          // next message box answer (queued in order)
    void answerInput(std::optional<QString> text);  // next input box answer (nullopt = Cancel)
    // Answers queued but not used yet.
    size_t pendingAnswers() const { return m_answers.size() - m_nextAnswer; }
    size_t pendingInputs() const { return m_inputs.size() - m_nextInput; }
    const std::vector<ShownBox>& shown() const { return m_shown; }
    void clear() { m_shown.clear(); }
    // Texts of the shown boxes, in order.
    std::vector<QString> texts() const;
    // Called with each message box as it is shown (before its answer), e.g. to see what the program
    // holds while the box waits for the user.
    std::function<void(const ShownBox&)> onShow;

    // Used by the platform.
    static ScriptedMsgBox* active();
    int nextAnswer(const ShownBox& box);
    std::optional<QString> nextInput(const ShownBox& box, const QString& defaultText);

private:
    std::vector<ShownBox> m_shown;
    std::vector<int> m_answers;
    std::vector<std::optional<QString>> m_inputs;
    size_t m_nextAnswer = 0;
    size_t m_nextInput = 0;
    ScriptedMsgBox* m_previous = nullptr;
};

}  // namespace plat
