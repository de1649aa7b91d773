// A small picture that works as a button (the search icon, the note marks and the printer icon of
// the pupil window).
#pragma once

#include <QLabel>
#include <QPixmap>

namespace pupils {

class Bildknopf : public QLabel {
    Q_OBJECT
public:
    explicit Bildknopf(QWidget* parent = nullptr);
    void setBild(const QPixmap& bild);

    // The pictures the pupil window uses, drawn once.
    enum class Art { Lupe, NotizNeu, NotizVorhanden, Drucker };
    static QPixmap bild(Art art, int groessePx);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

}  // namespace pupils
