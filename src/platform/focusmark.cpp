/*
 * Gives a control a focus frame: a filter object owned by the control repaints it on every focus
 * change and, on each paint while it has the focus, lets the control draw first and then draws a
 * highlight-coloured frame two pixels wide, inset by one pixel.
 */
#include "platform/focusmark.h"

#include <QEvent>
#include <QPainter>
#include <QPen>
#include <QWidget>

namespace plat {

namespace {

class Fokusmarke : public QObject {
public:
    explicit Fokusmarke(QWidget* w) : QObject(w) { w->installEventFilter(this); }

    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = static_cast<QWidget*>(o);
        switch (e->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut: w->update(); break;
        case QEvent::Paint:
            if (m_innen || !w->hasFocus()) break;
            {
                // The control draws itself first; the frame goes on top.
                m_innen = true;
                o->event(e);
                m_innen = false;
                QPainter p(w);
                p.setPen(QPen(w->palette().color(QPalette::Highlight), 2));
                p.setBrush(Qt::NoBrush);
                p.drawRect(QRectF(w->rect()).adjusted(1, 1, -1, -1));
            }
            // The paint was already delivered to the control above; returning true keeps Qt from
            // delivering it again over the frame.
            return true;
        default: break;
        }
        return false;
    }

private:
    bool m_innen = false;
};

}  // namespace

void showFocusMark(QWidget* control) {
    // A null control gets nothing; the filter is a child of the control and is deleted with it.
    if (control) new Fokusmarke(control);
}

}  // namespace plat
