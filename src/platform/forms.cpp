#include "platform/forms.h"

#include "platform/ending.h"
#include "platform/heldkeys.h"
#include "platform/typedlist.h"

#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMargins>
#include <QMenuBar>
#include <QPlatformSurfaceEvent>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <exception>

namespace plat {

namespace {

// Room for the frame and title bar of the window system where the real frame is not known yet (before the
// first show, or on a display without a window manager).
constexpr QMargins kRahmenReserve(8, 30, 8, 8);

// Name of the property that marks a label whose text is the program's own markup.
constexpr const char* kEigenesFormat = "velmoraRichText";

// Name of the property that holds the design size of a window that grows with the free area (growWithWindow).
constexpr const char* kWachsendeGroesse = "velmoraDesignSize";

QPointer<QMainWindow> g_hauptfenster;

// The window that is being mapped anew above another window (neuAbbilden): its hide and show are no hide and show
// of the program's.
QPointer<QWidget> g_neuAbgebildet;

QMenuBar* hauptmenue() {
    if (!g_hauptfenster || !g_hauptfenster->isVisible()) return nullptr;
    QMenuBar* leiste = g_hauptfenster->menuBar();
    return leiste && leiste->isVisible() ? leiste : nullptr;
}

// The frame around the window: the real one where the window system has drawn it, at least the reserve.
QMargins rahmenVon(const QWidget* w) {
    const QRect f = w->frameGeometry();
    const QRect g = w->geometry();
    return QMargins(std::max(kRahmenReserve.left(), g.left() - f.left()),
                    std::max(kRahmenReserve.top(), g.top() - f.top()),
                    std::max(kRahmenReserve.right(), f.right() - g.right()),
                    std::max(kRahmenReserve.bottom(), f.bottom() - g.bottom()));
}

// What the window takes on the screen: the window with its frame around it, at least the reserve for the frame on each
// side. The toolkit's own frame geometry may have been read while the window system still built the frame (a frame
// narrower than the window): it is not taken as it is.
QRect rahmenKasten(const QWidget* w) { return w->geometry().marginsAdded(rahmenVon(w)); }

// The area a window's frame may take: the free area of its screen, without the main window's menu bar
// (the side of the bar with more room).
QRect freieFlaeche(const QWidget* w, const QPoint& ort) {
    const QScreen* s = QGuiApplication::screenAt(ort);
    if (!s) s = w->screen();
    if (!s) s = QGuiApplication::primaryScreen();
    if (!s) return {};
    QRect frei = s->availableGeometry();
    if (w == g_hauptfenster) return frei;
    if (const QMenuBar* leiste = hauptmenue()) {
        const QRect bar(leiste->mapToGlobal(QPoint(0, 0)), leiste->size());
        if (bar.intersects(frei)) {
            if (bar.bottom() - frei.top() < frei.bottom() - bar.bottom())
                frei.setTop(bar.bottom() + 1);
            else
                frei.setBottom(bar.top() - 1);
        }
    }
    return frei;
}

// Keeps a program window on the screen: it opens centred over the window it was opened from, it is never
// larger than the free area (a window of controls laid out for a larger screen scrolls inside; its buttons
// can be scrolled to), and a move or resize by code never takes it off the screen.
class Fensterhalter : public QObject {
public:
    explicit Fensterhalter(QWidget* w) : QObject(w), m_w(w) { w->installEventFilter(this); }

    bool eventFilter(QObject* o, QEvent* e) override {
        // What the window system or the user does (a restored window, a window dragged aside) is left as it is.
        if (o != m_w || m_eigen || e->spontaneous() || m_w == g_neuAbgebildet) return false;
        switch (e->type()) {
        case QEvent::Show:
            wachsen();
            einpassen();
            platzieren();
            break;
        case QEvent::Resize: {
            // A size set by the window's code is its design size.
            const auto* r = static_cast<QResizeEvent*>(e);
            if (m_leinwand) m_entwurf = r->size();
            if (m_w->isVisible()) {
                // It grows or shrinks around its centre, and stays on the screen.
                const QSize vorher = r->oldSize().isValid() ? r->oldSize() : r->size();
                const QPoint mitte = QRect(kasten().topLeft(), vorher.grownBy(rahmenVon(m_w))).center();
                einpassen();
                QRect neu = kasten();
                neu.moveCenter(mitte);
                verschieben(neu);
            }
            break;
        }
        case QEvent::Move:
            if (m_w->isVisible()) aufDenBildschirm();
            break;
        case QEvent::ChildPolished: {
            // A control added to a scrolling window after it began to scroll goes onto the canvas.
            auto* c = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child());
            if (m_leinwand && c && c != m_rolle && !c->isWindow() && !qobject_cast<QMainWindow*>(m_w)) {
                const QRect g = c->geometry();
                const bool sichtbar = !c->isHidden();
                c->setParent(m_leinwand);
                c->setGeometry(g);
                c->setVisible(sichtbar);
            }
            break;
        }
        default: break;
        }
        return false;
    }

private:
    struct Eigen {
        bool& f;
        explicit Eigen(bool& b) : f(b) { f = true; }
        ~Eigen() { f = false; }
    };

    // The size the window's controls need, for a window that scrolls.
    QSize entwurf() const { return m_leinwand ? m_entwurf : m_w->size(); }

    // A window that grows with the free area takes its height where it opens, never less than its design height.
    void wachsen() {
        const QSize entwurf = m_w->property(kWachsendeGroesse).toSize();
        if (!entwurf.isValid() || m_leinwand || (m_w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            return;
        const QWidget* von = oeffner();
        const QRect frei = freieFlaeche(m_w, rahmenKasten(von ? von : m_w).center());
        if (frei.isEmpty()) return;
        const QMargins rahmen = rahmenVon(m_w);
        const int hoehe = std::max(entwurf.height(), frei.height() - rahmen.top() - rahmen.bottom());
        Eigen eigen(m_eigen);
        m_w->resize(std::max(m_w->width(), entwurf.width()), hoehe);
    }

    // Shrinks the window to the free area; its controls go into a scroll area the first time.
    void einpassen() {
        Eigen eigen(m_eigen);
        const QRect frei = freieFlaeche(m_w, rahmenKasten(m_w).center());
        if (frei.isEmpty()) return;
        const QSize maxi = frei.size().shrunkBy(rahmenVon(m_w));
        const QSize soll = entwurf();
        if (!m_leinwand && soll.width() <= maxi.width() && soll.height() <= maxi.height()) return;
        // A window of a fixed size gives up its bounds to fit the screen.
        m_w->setMinimumSize(0, 0);
        m_w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (!m_leinwand) {
            if (!einwickeln()) {
                m_w->resize(soll.boundedTo(maxi));
                return;
            }
        }
        if (qobject_cast<QMainWindow*>(m_w)) {
            // The canvas keeps the central area's share of the window's design size.
            m_leinwand->setFixedSize(m_leinwandBasis + (soll - m_entwurfBasis));
        } else {
            m_leinwand->setFixedSize(soll);
        }
        // The scroll bar of the direction that is cut takes its room from the other direction.
        const int leiste = m_rolle->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_rolle);
        int breite = soll.width();
        int hoehe = soll.height();
        if (hoehe > maxi.height()) breite += leiste;
        if (breite > maxi.width()) hoehe += leiste;
        m_w->resize(std::min(breite, maxi.width()), std::min(hoehe, maxi.height()));
    }

    // Puts the window's controls on a canvas of the design size inside a scroll area. False for a window
    // that lays out its own content (it just becomes smaller).
    bool einwickeln() {
        m_entwurf = m_w->size();
        auto* rolle = new QScrollArea;
        rolle->setObjectName(QStringLiteral("Rollbereich"));
        rolle->setFrameShape(QFrame::NoFrame);
        // The area holds no input of its own: Tab goes from control to control and never stops on it.
        rolle->setFocusPolicy(Qt::NoFocus);
        if (auto* mw = qobject_cast<QMainWindow*>(m_w)) {
            QWidget* mitte = mw->centralWidget();
            if (!mitte || mitte->layout() || mitte->metaObject() != &QWidget::staticMetaObject) {
                delete rolle;
                return false;
            }
            m_entwurfBasis = m_entwurf;
            m_leinwandBasis = mitte->size();
            mw->takeCentralWidget();
            rolle->setWidget(mitte);
            mw->setCentralWidget(rolle);
            mitte->show();
            m_leinwand = mitte;
        } else {
            if (m_w->layout()) {
                delete rolle;
                return false;
            }
            auto* leinwand = new QWidget;
            leinwand->setObjectName(QStringLiteral("Leinwand"));
            leinwand->setFixedSize(m_entwurf);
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
            rolle->setWidget(leinwand);
            auto* lay = new QVBoxLayout(m_w);
            lay->setContentsMargins(0, 0, 0, 0);
            lay->addWidget(rolle);
            m_leinwand = leinwand;
        }
        m_rolle = rolle;
        if (m_w->isVisible()) rolle->show();
        // A control that gets the focus is scrolled into view.
        QObject::connect(qApp, &QApplication::focusChanged, rolle,
                         [rolle = QPointer<QScrollArea>(rolle)](QWidget*, QWidget* neu) {
                             if (rolle && neu && rolle->widget() && rolle->widget()->isAncestorOf(neu))
                                 rolle->ensureWidgetVisible(neu);
                         });
        return true;
    }

    // The window the new window was opened from: the active window of the program; for a window with a
    // menu bar of its own (the report viewer) the main window.
    QWidget* oeffner() const {
        auto brauchbar = [this](QWidget* k) { return k && k != m_w && k->isVisible() && !k->isMinimized(); };
        if (qobject_cast<QMainWindow*>(m_w) && brauchbar(g_hauptfenster)) return g_hauptfenster;
        if (QWidget* a = QApplication::activeWindow(); brauchbar(a)) return a;
        if (FormBase* f = lastActiveForm(); f && brauchbar(f->widget())) return f->widget();
        if (brauchbar(g_hauptfenster)) return g_hauptfenster;
        return nullptr;
    }

    // Centred over the window it was opened from, wholly in the free area.
    void platzieren() {
        if (m_w == g_hauptfenster) {
            aufDenBildschirm();
            return;
        }
        QRect neu = kasten();
        if (const QWidget* von = oeffner())
            neu.moveCenter(rahmenKasten(von).center());
        else
            neu.moveCenter(freieFlaeche(m_w, neu.center()).center());
        verschieben(neu);
    }

    void aufDenBildschirm() { verschieben(kasten()); }

    QRect kasten() const { return rahmenKasten(m_w); }

    // Moves the window so that its box is `neu`, pushed into the free area (its top left corner stays in it).
    void verschieben(QRect neu) {
        const QRect frei = freieFlaeche(m_w, neu.center());
        if (frei.isEmpty()) return;
        neu.moveLeft(std::max(frei.left(), std::min(neu.left(), frei.right() + 1 - neu.width())));
        neu.moveTop(std::max(frei.top(), std::min(neu.top(), frei.bottom() + 1 - neu.height())));
        if (neu.topLeft() == kasten().topLeft()) return;
        Eigen eigen(m_eigen);
        // The window itself is placed (not its frame): before it is first shown its frame is not known.
        const QMargins r = rahmenVon(m_w);
        m_w->setGeometry(QRect(neu.topLeft() + QPoint(r.left(), r.top()), m_w->size()));
    }

    QWidget* m_w;
    QScrollArea* m_rolle = nullptr;
    QWidget* m_leinwand = nullptr;
    QSize m_entwurf;       // the window's design size once it scrolls
    QSize m_entwurfBasis;  // main window: design size and central area when it began to scroll
    QSize m_leinwandBasis;
    bool m_eigen = false;  // the keeper itself moves or resizes the window
};

// The keys of a push or tool button that has the focus in a program window, each pressing it once per key press:
// - Enter (Return or the keypad's Enter, alone) presses it, as Space does; the window's shortcuts (its default
//   button) do not take the key from it. A check box or an option button is left to the window: Enter never
//   changes it.
// - A repeat of a held key (heldkeys.h) presses nothing: Enter's repeats are taken and do nothing, Space's repeats
//   set the button down no more, so that only a new press of Space presses it again. This holds also for the
//   repeats that come once a box the button opened has closed.
bool knopfTasten(QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return false;
    const auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
                       (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool leertaste = k->key() == Qt::Key_Space || k->key() == Qt::Key_Select;
    if (!enter && !leertaste) return false;
    auto* knopf = qobject_cast<QAbstractButton*>(o);
    if (!knopf || !(qobject_cast<QPushButton*>(knopf) || qobject_cast<QToolButton*>(knopf)) || !knopf->hasFocus() ||
        !dynamic_cast<FormBase*>(knopf->window()))
        return false;
    const bool wiederholt = isRepeatedPress(k);
    if (enter) {
        e->accept();
        if (e->type() == QEvent::KeyPress && !wiederholt && knopf->isEnabled()) knopf->click();
        return true;
    }
    if (e->type() != QEvent::KeyPress || !wiederholt) return false;
    e->accept();
    return true;
}

// The rules of every control of a program window, given as it is first shown (also a control made later):
// - data from the database or a file is shown as it is: a label shows its text as plain text, unless the label
//   is marked as showing the program's own markup;
// - every editable drop-down list takes typing alike (typedlist.h);
// and the keys of its buttons (knopfTasten).
class Steuerelementregeln : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Polish) {
            if (auto* l = qobject_cast<QLabel*>(o); l && !l->property(kEigenesFormat).toBool() &&
                                                    l->textFormat() != Qt::PlainText &&
                                                    dynamic_cast<FormBase*>(l->window()))
                l->setTextFormat(Qt::PlainText);
            else if (auto* c = qobject_cast<QComboBox*>(o);
                     c && c->isEditable() && dynamic_cast<FormBase*>(c->window()))
                makeTypedList(c);
            return false;
        }
        return knopfTasten(o, e);
    }
};

// The control of a growing window that takes the room beyond the design size; the controls below it move down by
// the extra height. Once the window scrolls (its controls are on the canvas of a scroll area) it keeps its design.
class Dehnung : public QObject {
public:
    Dehnung(QWidget* w, QWidget* feld) : QObject(w), m_w(w), m_feld(feld), m_entwurf(w->size()) {
        w->setProperty(kWachsendeGroesse, m_entwurf);
        w->setMinimumSize(m_entwurf);
        w->installEventFilter(this);
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        // Also when the user resizes or maximises the window.
        if (o == m_w && e->type() == QEvent::Resize) anpassen();
        return false;
    }

private:
    void anpassen() {
        if (!m_feld || m_feld->parentWidget() != m_w) return;
        const QSize mehr = (m_w->size() - m_entwurf).expandedTo(QSize(0, 0));
        const int dx = mehr.width() - m_angewandt.width();
        const int dy = mehr.height() - m_angewandt.height();
        if (dx == 0 && dy == 0) return;
        const int unterkante = m_feld->geometry().bottom();
        for (QObject* o : m_w->children()) {
            auto* c = qobject_cast<QWidget*>(o);
            if (c && c != m_feld && !c->isWindow() && c->y() > unterkante) c->move(c->x(), c->y() + dy);
        }
        m_feld->resize(m_feld->width() + dx, m_feld->height() + dy);
        m_angewandt = mehr;
    }

    QWidget* m_w;
    QPointer<QWidget> m_feld;
    QSize m_entwurf;
    QSize m_angewandt{0, 0};  // the room the control and the controls below it have been given so far
};

void fensterEinrichten(QWidget* w) {
    static const bool regeln = [] {
        trackKeys();
        qApp->installEventFilter(new Steuerelementregeln(qApp));
        return true;
    }();
    (void)regeln;
    new Fensterhalter(w);
}

}  // namespace

// The program's windows stay above its main window. The window system keeps a dialog above the window it belongs to
// (its transient parent, which it learns as the dialog is mapped) and minimises it with that window; so every program
// window is of the dialog type, with every button of a window of its own in its title bar, and the user moves it as
// any other window. The main window stays a plain window. A window that stays above the window it was opened from
// (stayAboveOpener) belongs to that one when it is mapped while that one is shown, and so stays above the main window
// as well. The toolkit itself forgets that window again once the window is mapped: it would take a window for active
// whenever the window it belongs to is, and a window brought to the front by code (shown from the main window, or
// where a question was answered) would not be activated. A window whose window-system window is made anew while it
// is shown (the report viewer, once its browser draws) is mapped anew: it is bound again for that mapping.
constexpr Qt::WindowFlags kTitelleiste =
    Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
constexpr Qt::WindowFlags kHauptfensterArt = Qt::Window | kTitelleiste;
constexpr Qt::WindowFlags kProgrammfensterArt = Qt::Dialog | kTitelleiste;

namespace {

// The window a window was opened from and stays above (stayAboveOpener): a child of the window.
class Oeffner : public QObject {
public:
    Oeffner(QWidget* w, QWidget* von) : QObject(w), fenster(von) {}
    QPointer<QWidget> fenster;
    QPointer<QWindow> gebunden;  // the window it belongs to since it was last mapped
};

Oeffner* oeffnerVon(const QWidget* w) {
    for (QObject* c : w->children())
        if (auto* o = dynamic_cast<Oeffner*>(c)) return o;
    return nullptr;
}

// The window w belongs to as it is mapped: the window it was opened from while that is shown, else the main window.
QWindow* besitzerVon(const QWidget* w) {
    if (const Oeffner* o = oeffnerVon(w); o && o->fenster) {
        QWidget* von = o->fenster->window();
        if (von != w && von->isVisible() && !von->isMinimized() && von->windowHandle()) return von->windowHandle();
    }
    return g_hauptfenster ? g_hauptfenster->windowHandle() : nullptr;
}

}  // namespace

// As the window is shown (before it is mapped) it belongs to the window it stays above; once it is mapped, no longer.
void anBesitzerBinden(QWidget* w, bool binden) {
    if (w == g_hauptfenster || w->parentWidget() || w->windowType() != Qt::Dialog) return;
    QWindow* eigen = w->windowHandle();
    QWindow* besitzer = binden ? besitzerVon(w) : nullptr;
    if (Oeffner* o = oeffnerVon(w); o && binden) o->gebunden = besitzer;
    if (eigen && eigen->transientParent() != besitzer) eigen->setTransientParent(besitzer);
}

namespace {

// A window that belongs to another in the window system as it is mapped (anBesitzerBinden binds it).
bool gebundenesFenster(const QWidget* w) {
    return w != g_hauptfenster && !w->parentWidget() && w->windowType() == Qt::Dialog;
}

// The window system minimises the windows that belong to the main window with it and brings them all back with it
// (the windows that belong to those too), but a window mapped while the main window is minimised (shown by the program
// while the user minimised the main window) it maps as it is asked: alone on the screen. Such a window is minimised
// as it is shown, and the window system brings it back with the main window. The toolkit may learn that the main
// window is minimised only after a window shown meanwhile has been mapped: then every such window is minimised as the
// toolkit learns it (one that the window system minimised with the main window already stays as it is).
bool mitHauptfensterMinimiert(QWidget* w) {
    if (!g_hauptfenster || !g_hauptfenster->isMinimized() || !gebundenesFenster(w) || !w->isVisible() ||
        w->isMinimized())
        return false;
    w->setWindowState(w->windowState() | Qt::WindowMinimized);
    return true;
}

// The window system learns the window a window belongs to only as it is mapped. A window above the window it was
// opened from, shown while that one is hidden or shown by the program, is mapped anew for the window it now belongs
// to: taken off the screen and put back where it stands, the active window again only where it was. For the forms
// layer that is neither a hide nor a show (it keeps its place and is not taken for a window the program hid). Not
// while a box or dialog is open (it belongs to a window of the program), nor at the program's end, nor while the
// window is minimised (the window system minimised it with the window it belongs to, or the user did).
void neuAbbilden(QWidget* w) {
    const Oeffner* o = oeffnerVon(w);
    auto* f = dynamic_cast<FormBase*>(w);
    if (!o || !f || !w->isVisible() || w->isMinimized() || f->closingUnderWay() || endRequested() ||
        QApplication::activeModalWidget() || o->gebunden == besitzerVon(w))
        return;
    const bool aktiv = w->isActiveWindow();
    const bool ohneAktivierung = w->testAttribute(Qt::WA_ShowWithoutActivating);
    const QPoint ort = w->pos();
    {
        const QPointer<QWidget> vorher = g_neuAbgebildet;
        g_neuAbgebildet = w;
        w->hide();
        // The window system does not make it the active window where it was not.
        w->setAttribute(Qt::WA_ShowWithoutActivating, !aktiv || ohneAktivierung);
        w->show();
        w->setAttribute(Qt::WA_ShowWithoutActivating, ohneAktivierung);
        g_neuAbgebildet = vorher;
    }
    if (w->pos() != ort) w->move(ort);
    if (aktiv) {
        w->raise();
        w->activateWindow();
    }
}

}  // namespace

void stayAboveOpener(QWidget* window, QWidget* opener) {
    if (!window) return;
    Oeffner* o = oeffnerVon(window);
    if (!o) o = new Oeffner(window, opener);
    if (o->fenster == opener) return;
    o->fenster = opener;
    // Shown already (above the main window or another opener): it goes above this one.
    QTimer::singleShot(0, window, [window] { neuAbbilden(window); });
}

void setMainWindow(QMainWindow* w) {
    g_hauptfenster = w;
    // Made as a program window (a main form), it becomes the window the others stay above.
    if (w && w->windowType() == Qt::Dialog) w->setWindowFlags(kHauptfensterArt);
}

QSize freeClientSize(const QWidget* w) {
    const QRect frei = freieFlaeche(w, rahmenKasten(w).center());
    if (frei.isEmpty()) return {};
    return frei.size().shrunkBy(rahmenVon(w));
}

void growWithWindow(Form* window, QWidget* stretch) { new Dehnung(window, stretch); }

WaitNotice::WaitNotice(const QString& text, const std::vector<QWidget*>& windows) {
    for (QWidget* w : windows) {
        if (!w || !w->isVisible() || w->isMinimized()) continue;
        auto* hinweis = new QLabel(text, w);
        hinweis->setObjectName(QStringLiteral("Wartehinweis"));
        hinweis->setTextFormat(Qt::PlainText);
        hinweis->setWordWrap(true);
        hinweis->setAlignment(Qt::AlignCenter);
        hinweis->setFrameShape(QFrame::Box);
        hinweis->setLineWidth(2);
        hinweis->setMargin(twips(240));
        hinweis->setAutoFillBackground(true);
        QPalette farben = hinweis->palette();
        farben.setColor(QPalette::Window, farben.color(QPalette::ToolTipBase));
        farben.setColor(QPalette::WindowText, farben.color(QPalette::ToolTipText));
        hinweis->setPalette(farben);
        QFont schrift = hinweis->font();
        schrift.setPointSize(schrift.pointSize() + 3);
        schrift.setBold(true);
        hinweis->setFont(schrift);
        const int breite = std::min(w->width() - twips(600), twips(6000));
        hinweis->setFixedWidth(std::max(breite, twips(1500)));
        hinweis->setFixedHeight(hinweis->heightForWidth(hinweis->width()));
        QRect ort = hinweis->rect();
        ort.moveCenter(w->rect().center());
        hinweis->move(ort.topLeft());
        hinweis->show();
        hinweis->raise();
        m_hinweise.emplace_back(hinweis);
    }
}

WaitNotice::~WaitNotice() {
    for (const QPointer<QLabel>& h : m_hinweise) delete h.data();
}

void allowRichText(QLabel* label) {
    label->setProperty(kEigenesFormat, true);
    label->setTextFormat(Qt::AutoText);
}

void enterPresses(QWidget* window, QPushButton* ok) {
    ok->setDefault(true);
    for (const auto taste : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* kurz = new QShortcut(QKeySequence(taste), window);
        kurz->setContext(Qt::WidgetWithChildrenShortcut);
        kurz->setAutoRepeat(false);
        // Not for a repeat of a held Enter (heldkeys.h), which Qt may not mark as one.
        QObject::connect(kurz, &QShortcut::activated, window, [ok] {
            if (ok->isDefault() && ok->isVisible() && ok->isEnabled() && !lastPressRepeated()) ok->click();
        });
    }
}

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

// ---- Activations held while a window reads ----

// A hold alive: the event loop level it began at, and whether it began inside a box, a dialog or a wait of the
// program's own. Holds live in the scopes of the code that reads: the last one begun ends first.
struct Halt {
    int ebene;
    bool verschachtelt;
};
std::vector<Halt>& halte() {
    static auto* h = new std::vector<Halt>;
    return *h;
}

bool g_gehalten = false;                  // an activation came while a hold lived
QPointer<QWidget> g_gehaltenesFenster;    // the window it came to, the last one

int schleifenebene() { return QThread::currentThread()->loopLevel(); }

// Activations are held while a hold lives; they pass where the program has begun to wait for the user's input since
// the innermost hold began (a wait of its own, in the same loop: the user works in other windows meanwhile).
bool aktivierungGehalten() {
    if (halte().empty()) return false;
    const Halt& innen = halte().back();
    const bool wartetSeither = insideNestedLoop() && !innen.verschachtelt && schleifenebene() == innen.ebene;
    return !wartetSeither;
}

// Gives the activation held to the window then active (or, when no window of the program is, to the one activated
// last meanwhile), once. An activation that comes while it runs is given in the same way after it.
void nachreichen() {
    static bool laeuft = false;
    if (laeuft) return;
    laeuft = true;
    struct Ende {
        ~Ende() { laeuft = false; }
    } ende;
    while (g_gehalten && halte().empty()) {
        g_gehalten = false;
        QWidget* ziel = QApplication::activeWindow();
        if (!dynamic_cast<FormBase*>(ziel)) ziel = g_gehaltenesFenster;
        g_gehaltenesFenster = nullptr;
        if (auto* f = dynamic_cast<FormBase*>(ziel); f && ziel->isVisible()) f->handleActivation();
    }
}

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
    if (aktivierungGehalten()) {
        // A window reads: this activation follows once it has read.
        g_gehalten = true;
        g_gehaltenesFenster = widget();
        return;
    }
    // Coming back from a message box, a dialog or another program: the window was the last
    // active window of the program already.
    if (g_lastActive == this) return;
    g_lastActive = this;
    // The activation reads: another window activated meanwhile waits for it.
    const ActivationHold hold;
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
        // Not while a box, a dialog or a wait runs below: the code that opened it may belong to this window.
        deleteWhenUnnested(w);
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

std::vector<QWidget*> shownForms() {
    std::vector<QWidget*> fenster;
    for (FormBase* f : registry())
        if (QWidget* w = f->widget(); w && w->isVisible() && !w->isMinimized()) fenster.push_back(w);
    return fenster;
}

void unloadAll() {
    const EndUnderWay ende;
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

bool activationsHeld() { return aktivierungGehalten(); }

// ---- ActivationHold ----

ActivationHold::ActivationHold() : m_exceptions(std::uncaught_exceptions()) {
    halte().push_back(Halt{schleifenebene(), insideNestedLoop()});
}

ActivationHold::~ActivationHold() {
    halte().pop_back();
    if (!halte().empty() || !g_gehalten) return;
    if (std::uncaught_exceptions() <= m_exceptions) {
        nachreichen();
    } else if (QCoreApplication* app = QCoreApplication::instance()) {
        // The read ends by an error: the activation follows once control is back in the event loop.
        QTimer::singleShot(0, app, [] {
            if (halte().empty()) nachreichen();
        });
    }
}

// ---- Form and MainForm ----

namespace {

template <class W> void setTwips(W* w, int left, int top, int width, int height) {
    w->move(twips(left), twips(top));
    w->resize(twips(width), twips(height));
}

// The windows shown above the window w (opened from it), each mapped anew for the window it now belongs to, once
// control is back in the event loop.
void abhaengigeNeuAbbilden(QWidget* w) {
    if (w == g_neuAbgebildet) return;
    for (FormBase* f : registry()) {
        QWidget* k = f->widget();
        const Oeffner* o = k && k != w ? oeffnerVon(k) : nullptr;
        if (o && o->fenster && o->fenster->window() == w && k->isVisible())
            QTimer::singleShot(0, k, [k] { neuAbbilden(k); });
    }
}

void lifecycleEvent(QWidget* w, FormBase* f, QEvent* e) {
    if (!w->isWindow()) return;
    switch (e->type()) {
    case QEvent::WindowActivate: f->handleActivation(); break;
    case QEvent::Show:
        anBesitzerBinden(w, true);
        mitHauptfensterMinimiert(w);
        break;
    case QEvent::WindowStateChange:
        if (w == g_hauptfenster && w->isMinimized())
            for (FormBase* g : registry())
                if (QWidget* k = g->widget()) mitHauptfensterMinimiert(k);
        break;
    case QEvent::ShowToParent:
        anBesitzerBinden(w, false);
        abhaengigeNeuAbbilden(w);
        break;
    case QEvent::PlatformSurface:
        // The window-system window made anew while the window is shown: it is mapped right after, bound as at a show.
        if (static_cast<QPlatformSurfaceEvent*>(e)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceCreated &&
            w->isVisible()) {
            anBesitzerBinden(w, true);
            mitHauptfensterMinimiert(w);
            QTimer::singleShot(0, w, [w] { anBesitzerBinden(w, false); });
        }
        break;
    case QEvent::Hide:
        // Hidden by the program (not minimised): its next activation counts again, and a window shown above it stays
        // above the main window.
        if (!e->spontaneous() && w != g_neuAbgebildet) {
            f->handleHidden();
            abhaengigeNeuAbbilden(w);
        }
        break;
    default: break;
    }
}

}  // namespace

Form::Form(QWidget* parent) : QWidget(parent, kProgrammfensterArt) { fensterEinrichten(this); }

void Form::setTwipsGeometry(int left, int top, int width, int height) { setTwips(this, left, top, width, height); }

bool Form::event(QEvent* e) {
    // A deferred delete deletes the window: nothing of it may be touched afterwards.
    if (e->type() == QEvent::DeferredDelete) return QWidget::event(e);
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

MainForm::MainForm(QWidget* parent) : QMainWindow(parent, kProgrammfensterArt) { fensterEinrichten(this); }

void MainForm::setTwipsGeometry(int left, int top, int width, int height) { setTwips(this, left, top, width, height); }

bool MainForm::event(QEvent* e) {
    // A deferred delete deletes the window: nothing of it may be touched afterwards.
    if (e->type() == QEvent::DeferredDelete) return QMainWindow::event(e);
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
