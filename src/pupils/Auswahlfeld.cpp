#include "pupils/Auswahlfeld.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace pupils {

Auswahlfeld::Auswahlfeld(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // A text the window or the list puts in shows from its start; typing keeps its place.
    QLineEdit* feld = lineEdit();
    connect(feld, &QLineEdit::textChanged, feld, [feld] {
        if (!feld->isModified()) feld->setCursorPosition(0);
    });
}

int Auswahlfeld::listenBreite() const {
    QAbstractItemView* liste = view();
    int breite = liste->sizeHintForColumn(0);
    // room for the scroll bar where the list scrolls, and for the list's frame
    if (count() > maxVisibleItems()) breite += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, liste);
    breite += 2 * liste->frameWidth() + 8;
    if (const QScreen* s = screen()) breite = std::min(breite, s->availableGeometry().width());
    return std::max(breite, width());
}

void Auswahlfeld::showPopup() {
    view()->setMinimumWidth(listenBreite());
    QComboBox::showPopup();
}

void Auswahlfeld::focusOutEvent(QFocusEvent* e) {
    QComboBox::focusOutEvent(e);
    // Leaving the box (not for its own list or another program): a long text shows its start again.
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason && lineEdit())
        lineEdit()->setCursorPosition(0);
}

}  // namespace pupils
