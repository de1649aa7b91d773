#include "platform/forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace plat {

namespace {

// Acts once, at the window's first show (see scrollWhenTooLarge).
class Rollbar : public QObject {
public:
    explicit Rollbar(QWidget* w) : QObject(w), m_w(w) { w->installEventFilter(this); }

    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == m_w && e->type() == QEvent::Show) {
            m_w->removeEventFilter(this);
            anpassen();
        }
        return false;
    }

private:
    void anpassen() {
        const QScreen* s = m_w->screen();
        if (!s) return;
        const QRect frei = s->availableGeometry();
        // Room for the frame and title bar of the window system.
        const int maxBreite = frei.width() - 16;
        const int maxHoehe = frei.height() - 40;
        if (m_w->width() <= maxBreite && m_w->height() <= maxHoehe) return;

        auto* leinwand = new QWidget;
        leinwand->setObjectName(QStringLiteral("Leinwand"));
        leinwand->setFixedSize(m_w->size());
        const QObjectList kinder = m_w->children();
        for (QObject* o : kinder) {
            auto* c = qobject_cast<QWidget*>(o);
            if (!c || c->isWindow()) continue;
            const QRect g = c->geometry();
            const bool sichtbar = !c->isHidden();
            c->setParent(leinwand);
            c->setGeometry(g);
            c->setVisible(sichtbar);
        }
        auto* rolle = new QScrollArea;
        rolle->setObjectName(QStringLiteral("Rollbereich"));
        rolle->setFrameShape(QFrame::NoFrame);
        // The area holds no input of its own: Tab goes from control to control and never stops on it.
        rolle->setFocusPolicy(Qt::NoFocus);
        rolle->setWidget(leinwand);
        auto* lay = new QVBoxLayout(m_w);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->addWidget(rolle);
        // The scroll bar of the direction that is cut takes its room from the other direction.
        const int leiste = rolle->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, rolle);
        int breite = m_w->width();
        int hoehe = m_w->height();
        if (hoehe > maxHoehe) breite += leiste;
        if (breite > maxBreite) hoehe += leiste;
        m_w->resize(std::min(breite, maxBreite), std::min(hoehe, maxHoehe));
        QRect g = m_w->geometry();
        g.moveTopLeft(QPoint(std::max(frei.left(), std::min(g.left(), frei.right() - g.width())),
                             std::max(frei.top() + 30, std::min(g.top(), frei.bottom() - g.height()))));
        m_w->move(g.topLeft());
        // A control that gets the focus is scrolled into view.
        QObject::connect(qApp, &QApplication::focusChanged, rolle,
                         [rolle = QPointer<QScrollArea>(rolle)](QWidget*, QWidget* neu) {
                             if (rolle && neu && rolle->widget() && rolle->widget()->isAncestorOf(neu))
                                 rolle->ensureWidgetVisible(neu);
                         });
    }

    QWidget* m_w;
};

}  // namespace

void scrollWhenTooLarge(QWidget* window) { new Rollbar(window); }

void placeTwips(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(twips(left), twips(top), twips(width), twips(height));
}

QString arrayName(const QString& name, int index) {
    return name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

namespace {

// Never freed: windows may be destroyed late in the program's end.
std::vector<FormBase*>& registry() {
    static auto* forms = new std::vector<FormBase*>;
    return *forms;
}

FormBase* g_lastActive = nullptr;

bool isRegistered(FormBase* f) {
    const auto& r = registry();
    return std::find(r.begin(), r.end(), f) != r.end();
}

// Resets the "closing under way" mark when a handler leaves by an exception.
struct ClosingMark {
    bool& flag;
    bool keep = false;
    explicit ClosingMark(bool& f) : flag(f) { flag = true; }
    ~ClosingMark() {
        if (!keep) flag = false;
    }
};

}  // namespace

// ---- FormBase ----

FormBase::~FormBase() {
    if (forgetHook) {
        auto hook = std::move(forgetHook);
        hook();
    }
    detail::unregisterLoaded(this);
    if (g_lastActive == this) g_lastActive = nullptr;
}

QWidget* FormBase::widget() { return dynamic_cast<QWidget*>(this); }

void FormBase::handleActivation() {
    if (m_disposed) return;
    // Coming back from a message box, a dialog or another program: the window was the last
    // active window of the program already.
    if (g_lastActive == this) return;
    g_lastActive = this;
    Form_Activate();
}

void FormBase::handleHidden() {
    if (g_lastActive == this) g_lastActive = nullptr;
}

bool FormBase::handleClose(int unloadMode) {
    if (m_disposed || m_closing) return true;
    ClosingMark mark(m_closing);
    if (QueryUnload(unloadMode)) return false;
    if (unloadMode == 0 && closeAction() == CloseAction::Hide) {
        if (QWidget* w = widget()) w->hide();
        return false;
    }
    Form_Unload();
    if (unloadHook) {
        mark.keep = true;
        auto hook = unloadHook;
        hook();
    } else {
        detail::unregisterLoaded(this);
    }
    return true;
}

// ---- registry ----

namespace detail {

void registerLoaded(FormBase* f) {
    if (f && !isRegistered(f)) registry().push_back(f);
}

void unregisterLoaded(FormBase* f) {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), f), r.end());
    if (g_lastActive == f) g_lastActive = nullptr;
}

void nameWindow(QWidget* w) {
    if (!w) return;
    const QLatin1String own(w->metaObject()->className());
    const QString name = w->objectName();
    if (name == own) return;
    // A name given while a base class was still under construction is that base's name: replace it.
    bool replace = name.isEmpty();
    for (const QMetaObject* m = w->metaObject()->superClass(); m && !replace; m = m->superClass())
        replace = name == QLatin1String(m->className());
    if (replace) w->setObjectName(own);
}

void disposeForm(FormBase* f) {
    if (!f || f->m_disposed) return;
    f->m_disposed = true;
    if (QWidget* w = f->widget()) {
        w->hide();
        w->deleteLater();
    }
}

bool unloadForm(FormBase* f, bool mayRefuse) {
    if (!f || f->m_disposed || f->m_closing) return true;
    ClosingMark mark(f->m_closing);
    if (f->QueryUnload(1) && mayRefuse) return false;
    f->Form_Unload();
    if (f->unloadHook) {
        mark.keep = true;
        auto hook = f->unloadHook;
        hook();
    } else {
        unregisterLoaded(f);
        if (QWidget* w = f->widget()) w->hide();
    }
    return true;
}

}  // namespace detail

std::vector<FormBase*> loadedForms() { return registry(); }

void unloadAll() {
    // A handler may load further windows; they go in the next round. The bound keeps two
    // handlers that load each other from running forever.
    for (int round = 0; round < 100; ++round) {
        const std::vector<FormBase*> forms = registry();
        bool any = false;
        for (FormBase* f : forms) {
            if (!isRegistered(f) || f->closingUnderWay()) continue;
            any = true;
            try {
                detail::unloadForm(f, false);
            } catch (...) {
                // Program end: the window goes all the same.
                if (isRegistered(f)) {
                    if (f->unloadHook) {
                        auto hook = f->unloadHook;
                        hook();
                    } else {
                        detail::unregisterLoaded(f);
                    }
                }
            }
        }
        if (!any) break;
    }
}

FormBase* lastActiveForm() { return g_lastActive; }

// ---- Form and MainForm ----

namespace {

template <class W> void setTwips(W* w, int left, int top, int width, int height) {
    w->move(twips(left), twips(top));
    w->resize(twips(width), twips(height));
}

void lifecycleEvent(QWidget* w, FormBase* f, QEvent* e) {
    if (!w->isWindow()) return;
    switch (e->type()) {
    case QEvent::WindowActivate: f->handleActivation(); break;
    case QEvent::Hide:
        // Hidden by the program (not minimised): its next activation counts again.
        if (!e->spontaneous()) f->handleHidden();
        break;
    default: break;
    }
}

}  // namespace

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window) {}

void Form::setTwipsGeometry(int left, int top, int width, int height) { setTwips(this, left, top, width, height); }

bool Form::event(QEvent* e) {
    // A window made without the registry (a dialog of its own) is named at its first event.
    detail::nameWindow(this);
    const bool result = QWidget::event(e);
    lifecycleEvent(this, this, e);
    return result;
}

void Form::closeEvent(QCloseEvent* e) {
    if (handleClose(0))
        e->accept();
    else
        e->ignore();
}

MainForm::MainForm(QWidget* parent) : QMainWindow(parent, Qt::Window) {}

void MainForm::setTwipsGeometry(int left, int top, int width, int height) { setTwips(this, left, top, width, height); }

bool MainForm::event(QEvent* e) {
    // A window made without the registry (a dialog of its own) is named at its first event.
    detail::nameWindow(this);
    const bool result = QMainWindow::event(e);
    lifecycleEvent(this, this, e);
    return result;
}

void MainForm::closeEvent(QCloseEvent* e) {
    if (handleClose(0))
        e->accept();
    else
        e->ignore();
}

}  // namespace plat
