// A control whose own drawing shows no keyboard focus (a picture button, a rich-text box) gets a focus frame.
#pragma once

class QWidget;

namespace plat {

// While the control has the keyboard focus, a frame in the highlight colour is drawn along its edge, over
// what the control itself draws; without the focus it looks as before.
void showFocusMark(QWidget* control);

}  // namespace plat
