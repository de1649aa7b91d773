#include "platform/msgbox.h"

#include "platform/ending.h"
#include "platform/forms.h"
#include "platform/heldkeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <algorithm>
#include <utility>

namespace plat {

namespace {

ScriptedMsgBox* g_activeScript = nullptr;

QString shownTitle(const QString& title) { return title.isEmpty() ? QString::fromLatin1(kApplicationTitle) : title; }

// The window a box belongs to, which the box stays above: the active window of the program, whose code asks. While a
// window reads, another one may be active already (its activation waits for the read): the box is the reading
// window's, the window activated last. When the program is not the active one, the box is its last active window's.
QWidget* boxParent() {
    FormBase* letzte = lastActiveForm();
    QWidget* lesend = letzte ? letzte->widget() : nullptr;
    if (lesend && !lesend->isVisible()) lesend = nullptr;
    if (activationsHeld() && lesend) return lesend;
    if (QWidget* aktiv = QApplication::activeWindow()) return aktiv;
    return lesend;
}

struct ButtonLook {
    QMessageBox::StandardButton standard;
    const char* text;
};

ButtonLook lookOf(int code) {
    switch (code) {
    case mb::Cancel: return {QMessageBox::Cancel, "Abbrechen"};
    case mb::Abort: return {QMessageBox::Abort, "&Abbrechen"};
    case mb::Retry: return {QMessageBox::Retry, "&Wiederholen"};
    case mb::Ignore: return {QMessageBox::Ignore, "&Ignorieren"};
    case mb::Yes: return {QMessageBox::Yes, "&Ja"};
    case mb::No: return {QMessageBox::No, "&Nein"};
    default: return {QMessageBox::Ok, "OK"};
    }
}

QMessageBox::Icon iconOf(int style) {
    switch (style & 0x70) {
    case mb::Critical: return QMessageBox::Critical;
    case mb::Question: return QMessageBox::Question;
    case mb::Exclamation: return QMessageBox::Warning;
    case mb::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// Fills box as MsgBox shows it: title, plain text with its line breaks, icon, the style's buttons with their German
// texts, the default and the Escape button, room for the title. Returns each button with its answer code.
std::vector<std::pair<QAbstractButton*, int>> buildBox(QMessageBox& box, const QString& text, int style,
                                                       const QString& title) {
    box.setWindowTitle(shownTitle(title));
    box.setTextFormat(Qt::PlainText);
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(shown);
    box.setIcon(iconOf(style));

    std::vector<std::pair<QAbstractButton*, int>> buttons;
    for (int code : buttonsOf(style)) {
        const ButtonLook look = lookOf(code);
        QPushButton* b = box.addButton(look.standard);
        b->setText(QString::fromUtf8(look.text));
        buttons.emplace_back(b, code);
    }
    auto buttonFor = [&](int code) -> QPushButton* {
        for (const auto& [b, c] : buttons)
            if (c == code) return static_cast<QPushButton*>(b);
        return nullptr;
    };
    box.setDefaultButton(buttonFor(defaultAnswerOf(style)));
    box.setEscapeButton(buttonFor(escapeAnswerOf(style)));
    makeRoomForTitle(box);
    return buttons;
}

// What the screen keeps from a box besides the box itself: a taskbar or panel the window system may not report in
// the screen's free area, and the box's title bar and frame.
constexpr int kTaskbar = 48;
constexpr int kTitleBarAndFrame = 40;

}  // namespace

std::unique_ptr<QMessageBox> msgBoxFor(const QString& text, int style, const QString& title) {
    auto box = std::make_unique<QMessageBox>(boxParent());
    buildBox(*box, text, style, title);
    return box;
}

QSize msgBoxSize(const QString& text, int style, const QString& title) {
    const std::unique_ptr<QMessageBox> box = msgBoxFor(text, style, title);
    // The box wraps its text and takes its size when it is shown; shown here only to itself, no window appears and
    // nothing is activated.
    box->setAttribute(Qt::WA_DontShowOnScreen);
    box->show();
    const QSize size = box->size();
    box->hide();
    return size;
}

int msgBoxRoom() {
    const QWidget* parent = boxParent();
    const QScreen* s = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!s) return 768 - kTaskbar - kTitleBarAndFrame;
    return std::min(s->availableGeometry().height(), s->geometry().height() - kTaskbar) - kTitleBarAndFrame;
}

void makeRoomForTitle(QMessageBox& box) {
    // The window system cuts a title wider than the box; the box is made as wide as its title needs,
    // with room for the title bar's icon and buttons, up to the screen's width.
    QFont titelSchrift = box.font();
    titelSchrift.setBold(true);
    int breite = QFontMetrics(titelSchrift).horizontalAdvance(box.windowTitle()) + 140;
    if (const QScreen* s = box.screen()) breite = std::min(breite, s->availableGeometry().width() - 40);
    auto* raster = qobject_cast<QGridLayout*>(box.layout());
    if (!raster) return;
    raster->addItem(new QSpacerItem(breite, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), raster->rowCount(), 0, 1,
                    raster->columnCount());
}

std::vector<int> buttonsOf(int style) {
    switch (style & 0x7) {
    case mb::OKCancel: return {mb::OK, mb::Cancel};
    case mb::AbortRetryIgnore: return {mb::Abort, mb::Retry, mb::Ignore};
    case mb::YesNoCancel: return {mb::Yes, mb::No, mb::Cancel};
    case mb::YesNo: return {mb::Yes, mb::No};
    case mb::RetryCancel: return {mb::Retry, mb::Cancel};
    default: return {mb::OK};
    }
}

int defaultAnswerOf(int style) {
    const std::vector<int> buttons = buttonsOf(style);
    const size_t index = static_cast<size_t>((style & 0x300) >> 8);
    // A style whose default button is beyond the box's buttons (the third of a Yes/No box) makes the first
    // button the default: Enter then gives the answer that the box offers first.
    return index < buttons.size() ? buttons[index] : buttons.front();
}

int escapeAnswerOf(int style) {
    const std::vector<int> buttons = buttonsOf(style);
    for (int code : buttons)
        if (code == mb::Cancel) return code;
    switch (style & 0x7) {
    case mb::YesNo: return mb::No;
    case mb::AbortRetryIgnore: return mb::Abort;
    default: return buttons.front();
    }
}

int MsgBox(const QString& text, int style, const QString& title) {
    // The program ends: no box is shown, it has its safe answer.
    if (endRequested()) return escapeAnswerOf(style);
    if (ScriptedMsgBox* script = ScriptedMsgBox::active()) {
        ShownBox box;
        box.text = text;
        box.title = shownTitle(title);
        box.style = style;
        return script->nextAnswer(box);
    }

    // A key held from before answers nothing in the box.
    trackKeys();
    QMessageBox box(boxParent());
    const std::vector<std::pair<QAbstractButton*, int>> buttons = buildBox(box, text, style, title);
    box.exec();

    QAbstractButton* clicked = box.clickedButton();
    for (const auto& [b, c] : buttons)
        if (b == clicked) return c;
    return escapeAnswerOf(style);
}

std::optional<QString> InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    if (endRequested()) return std::nullopt;
    if (ScriptedMsgBox* script = ScriptedMsgBox::active()) {
        ShownBox box;
        box.text = prompt;
        box.title = shownTitle(title);
        box.input = true;
        return script->nextInput(box, defaultText);
    }

    trackKeys();
    QInputDialog dialog(boxParent());
    dialog.setWindowTitle(shownTitle(title));
    dialog.setInputMode(QInputDialog::TextInput);
    QString shown = prompt;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    dialog.setLabelText(shown);
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
    // The prompt may hold data: shown as it is.
    for (QLabel* l : dialog.findChildren<QLabel*>()) l->setTextFormat(Qt::PlainText);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

// ---- ScriptedMsgBox ----

ScriptedMsgBox::ScriptedMsgBox() : m_previous(g_activeScript) { g_activeScript = this; }

ScriptedMsgBox::~ScriptedMsgBox() {
    if (g_activeScript == this) {
        g_activeScript = m_previous;
        return;
    }
    // Ended before a newer script: take it out of the chain.
    for (ScriptedMsgBox* s = g_activeScript; s; s = s->m_previous) {
        if (s->m_previous == this) {
            s->m_previous = m_previous;
            break;
        }
    }
}

void ScriptedMsgBox::answer(int code) { m_answers.push_back(code); }

void ScriptedMsgBox::answerInput(std::optional<QString> text) { m_inputs.push_back(std::move(text)); }

std::vector<QString> ScriptedMsgBox::texts() const {
    std::vector<QString> result;
    result.reserve(m_shown.size());
    for (const ShownBox& b : m_shown) result.push_back(b.text);
    return result;
}

ScriptedMsgBox* ScriptedMsgBox::active() { return g_activeScript; }

int ScriptedMsgBox::nextAnswer(const ShownBox& box) {
    if (onShow) onShow(box);
    m_shown.push_back(box);
    m_shown.back().input = false;
    if (m_nextAnswer < m_answers.size()) return m_answers[m_nextAnswer++];
    return defaultAnswerOf(box.style);
}

std::optional<QString> ScriptedMsgBox::nextInput(const ShownBox& box, const QString& defaultText) {
    m_shown.push_back(box);
    m_shown.back().input = true;
    if (m_nextInput < m_inputs.size()) return m_inputs[m_nextInput++];
    return defaultText;
}

}  // namespace plat
