#include "platform/typedlist.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace plat {

namespace {

constexpr const char* kName = "velmoraTypedList";

bool sameLetters(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }

bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// Runs `then` once the mouse buttons are let go (the first mouse event with none held), after that event has been
// handled: the control a press took the focus to has then had its whole click.
class AfterRelease : public QObject {
public:
    AfterRelease(QObject* parent, std::function<void()> then) : QObject(parent), m_then(std::move(then)) {}
    void wait() {
        if (m_waiting) return;
        m_waiting = true;
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        const bool mouse = e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::MouseMove;
        if (m_waiting && mouse && static_cast<QMouseEvent*>(e)->buttons() == Qt::NoButton) {
            m_waiting = false;
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, m_then);
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_then;
    bool m_waiting = false;
};

// Keeps a window's Enter key (a shortcut) away from the box's open drop-down list: Enter there picks the entry
// highlighted, and nothing else.
class DropDownEnter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::ShortcutOverride && isEnter(static_cast<QKeyEvent*>(e))) e->accept();
        return QObject::eventFilter(o, e);
    }
};

class TypedList : public QObject {
public:
    explicit TypedList(QComboBox* box)
        : QObject(box), m_box(box), m_release(new AfterRelease(this, [this] { endAfterLeaving(); })) {
        setObjectName(QString::fromLatin1(kName));
        box->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, &TypedList::focusChanged);
        attach();
    }

    std::function<bool()> rule;
    std::optional<QString> m_typed;  // the text as the user typed it, until the typing ends

    bool end() {
        if (m_running) return true;
        const bool typed = typedNow();
        m_typed.reset();  // the typing ends here, whatever the rule does
        if (!typed) return true;
        m_running = true;
        const auto done = qScopeGuard([this] { m_running = false; });
        return rule ? rule() : pick(entryNamed(m_box, m_box->currentText()));
    }

    // The box shows what the user typed last (a window that refilled the list may have put it back) and not its
    // chosen entry's text.
    bool typedNow() const {
        if (!m_typed || m_box->currentText() != *m_typed) return false;
        const int chosen = m_box->currentIndex();
        return chosen < 0 ? !m_typed->isEmpty() : m_box->itemText(chosen) != *m_typed;
    }

    // The box's edit field and drop-down list of now: no completer (it would complete the text in the field, or offer
    // entries in a list of its own that takes the next click for itself), and the box's own look-up at the end of
    // the typing is not made.
    void attach() {
        if (m_box->completer()) m_box->setCompleter(nullptr);
        if (QLineEdit* feld = m_box->lineEdit(); feld && feld != m_lineEdit) {
            m_lineEdit = feld;
            // The box's own look-up (it would choose the first entry of the text's very letters, without asking
            // the list's rule) hangs on the field's end of editing, Enter and the focus change alike. Only that
            // connection goes: what else the field's signals reach (the box's own relays, a window's slots) stays.
            QObject::disconnect(feld, SIGNAL(editingFinished()), m_box, SLOT(_q_editingFinished()));
            // Only the user's own edits are typing; what the window or a pick puts into the field is none.
            connect(feld, &QLineEdit::textEdited, this, [this](const QString& text) { m_typed = text; });
        }
        if (QAbstractItemView* v = m_box->view(); v && v != m_view) {
            m_view = v;
            v->installEventFilter(new DropDownEnter(v));
        }
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != m_box) return false;
        switch (e->type()) {
        case QEvent::FocusIn: attach(); break;
        case QEvent::ShortcutOverride: {
            // Before a window's shortcut on the key: where the rule refused, the shortcut does not run.
            auto* k = static_cast<QKeyEvent*>(e);
            if (isEnter(k) && !end()) {
                k->accept();
                m_swallow = true;
                m_swallowTimestamp = k->timestamp();
            }
            break;
        }
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            if (!isEnter(k)) break;
            if (m_swallow && k->timestamp() == m_swallowTimestamp) {
                m_swallow = false;
                return true;
            }
            if (!end()) return true;
            break;
        }
        default: break;
        }
        return false;
    }

    // The focus went from the box to another control of its window (Tab, Shift+Tab, a click, a shortcut, code): the
    // typing ends after the focus change, where a mouse press moved the focus once the button is let go. Not for
    // another window (a box that asks, the drop-down list).
    void focusChanged(QWidget* alt, QWidget* neu) {
        if (!alt || (alt != m_box && alt != m_box->lineEdit())) return;
        if (!neu || neu->window() != m_box->window()) return;
        if (QGuiApplication::mouseButtons() != Qt::NoButton)
            m_release->wait();
        else
            QTimer::singleShot(0, this, [this] { endAfterLeaving(); });
    }

private:
    // Picks entry i as a click on it would; false when the window's handler of the change put the box back.
    bool pick(int i) {
        if (i < 0 || i >= m_box->count()) return true;  // stays as typed: the window judges the text
        m_box->setCurrentIndex(i);
        if (m_box->currentIndex() != i) return false;
        const QString text = m_box->itemText(i);
        if (m_box->currentText() != text) m_box->setEditText(text);
        if (m_box->lineEdit() && !m_box->hasFocus()) m_box->lineEdit()->setCursorPosition(0);
        emit m_box->activated(i);
        emit m_box->textActivated(text);
        return true;
    }

    // Not for a window hidden meanwhile (BEENDEN hides it); a box on a page of tabs not shown now is ended.
    void endAfterLeaving() {
        if (m_box->window()->isVisible()) end();
    }

    QComboBox* m_box;
    AfterRelease* m_release;
    QPointer<QLineEdit> m_lineEdit;
    QPointer<QAbstractItemView> m_view;
    bool m_running = false;
    bool m_swallow = false;
    quint64 m_swallowTimestamp = 0;
};

TypedList* typedListOf(const QComboBox* box) {
    return box ? box->findChild<TypedList*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace

std::vector<int> entriesNamed(const QComboBox* box, const QString& text) {
    std::vector<int> found;
    const QString t = text.trimmed();
    if (t.isEmpty()) return found;
    for (int i = 0; i < box->count(); ++i)
        if (sameLetters(box->itemText(i).trimmed(), t)) found.push_back(i);
    return found;
}

int entryNamed(const QComboBox* box, const QString& text) {
    const std::vector<int> found = entriesNamed(box, text);
    if (found.empty()) return -1;
    const int chosen = box->currentIndex();
    if (std::find(found.begin(), found.end(), chosen) != found.end()) return chosen;
    const QString t = text.trimmed();
    for (int i : found)
        if (box->itemText(i).trimmed() == t) return i;
    return found.front();
}

QString namedText(const QComboBox* box, const QString& text) {
    const int i = entryNamed(box, text);
    return i < 0 ? text : box->itemText(i);
}

bool textTyped(const QComboBox* box) {
    const TypedList* t = typedListOf(box);
    return t && t->typedNow();
}

void makeTypedList(QComboBox* box) {
    if (box && box->isEditable() && !typedListOf(box)) new TypedList(box);
}

bool isTypedList(const QComboBox* box) { return typedListOf(box) != nullptr; }

void setTypingRule(QComboBox* box, std::function<bool()> rule) {
    makeTypedList(box);
    if (TypedList* t = typedListOf(box)) t->rule = std::move(rule);
}

void setTypedText(QComboBox* box, const QString& text) {
    makeTypedList(box);
    box->setEditText(text);
    if (TypedList* t = typedListOf(box)) t->m_typed = text;
}

bool endTyping(QComboBox* box) {
    makeTypedList(box);
    TypedList* t = typedListOf(box);
    return !t || t->end();
}

bool endTyping(QWidget* window) {
    for (QComboBox* box : window->findChildren<QComboBox*>())
        if (box->isEditable() && !endTyping(box)) return false;
    return true;
}

}  // namespace plat
