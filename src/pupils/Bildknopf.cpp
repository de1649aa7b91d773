/*
 * A picture label that works as a button: a left-button release inside it while it is enabled
 * emits clicked(). The static bild() draws one of four pictures on a transparent square pixmap.
 * Every coordinate and most pen widths are fractions of the side, so one drawing serves any size.
 * setBild hands such a pixmap to the label, which shows it centred.
 */
#include "pupils/Bildknopf.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace pupils {

Bildknopf::Bildknopf(QWidget* parent) : QLabel(parent) {
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignCenter);
}

void Bildknopf::setBild(const QPixmap& bild) { setPixmap(bild); }

void Bildknopf::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    // The release must land inside the label, so a press dragged off the label emits nothing, and
    // a disabled label never emits.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && isEnabled()) emit clicked();
}

QPixmap Bildknopf::bild(Art art, int groessePx) {
    // A size below 8 pixels is raised to 8, so groessePx 5 yields an 8 x 8 pixmap.
    const int s = groessePx < 8 ? 8 : groessePx;
    QPixmap pm(s, s);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = s;
    switch (art) {
    case Art::Lupe: {
        p.setPen(QPen(QColor(40, 40, 40), w / 9.0));
        p.setBrush(QColor(220, 235, 250));
        // For s = 36 the lens circle starts at 3.6 and is 19.8 wide, and the handle runs from
        // 20.88 to 31.68, overlapping the circle's rim.
        p.drawEllipse(QRectF(w * 0.10, w * 0.10, w * 0.55, w * 0.55));
        p.setPen(QPen(QColor(40, 40, 40), w / 6.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(w * 0.58, w * 0.58), QPointF(w * 0.88, w * 0.88));
        break;
    }
    case Art::NotizNeu: {
        // a sheet with a plus: a note can be written
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(QColor(255, 255, 225));
        p.drawRect(QRectF(w * 0.12, w * 0.08, w * 0.70, w * 0.84));
        p.setPen(QPen(QColor(30, 90, 200), w / 7.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(w * 0.47, w * 0.30), QPointF(w * 0.47, w * 0.70));
        p.drawLine(QPointF(w * 0.27, w * 0.50), QPointF(w * 0.67, w * 0.50));
        break;
    }
    case Art::NotizVorhanden: {
        // the green tick: a note exists
        QPainterPath haken;
        haken.moveTo(w * 0.12, w * 0.55);
        haken.lineTo(w * 0.40, w * 0.82);
        haken.lineTo(w * 0.88, w * 0.18);
        p.setPen(QPen(QColor(0, 150, 0), w / 5.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(haken);
        break;
    }
    case Art::Drucker: {
        p.setPen(QPen(QColor(50, 50, 50), 1));
        p.setBrush(Qt::white);
        // The order of drawing matters: the body covers the lower edge of the paper above it, and
        // the output sheet, drawn last, lies over the body.
        p.drawRect(QRectF(w * 0.25, w * 0.08, w * 0.50, w * 0.30));
        p.setBrush(QColor(150, 150, 150));
        p.drawRoundedRect(QRectF(w * 0.08, w * 0.35, w * 0.84, w * 0.35), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(w * 0.25, w * 0.58, w * 0.50, w * 0.34));
        break;
    }
    }
    return pm;
}

}  // namespace pupils
