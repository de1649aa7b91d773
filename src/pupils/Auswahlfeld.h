// An editable drop-down box for long entries (the building block of the pupil window): without the
// focus it shows its text from the start, and its drop-down list is as wide as its longest entry
// needs, within the screen, so that no entry is cut.
#pragma once

#include <QComboBox>

namespace pupils {

class Auswahlfeld : public QComboBox {
public:
    explicit Auswahlfeld(QWidget* parent = nullptr);

    // The width the drop-down list needs for its longest entry, at most the width of the screen's
    // free area; never less than the box itself.
    int listenBreite() const;

    void showPopup() override;

protected:
    void focusOutEvent(QFocusEvent* e) override;
};

}  // namespace pupils
