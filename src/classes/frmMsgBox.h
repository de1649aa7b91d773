// The help window: a text in lblMsgBox beside an information picture, shown modeless by the windows
// that explain themselves (the lesson times window's "?"). It has no code of its own; the close box
// unloads it.
#pragma once

#include "platform/forms.h"

class QLabel;

class frmMsgBox : public plat::Form {
    Q_OBJECT
public:
    frmMsgBox();

    QLabel* Image1 = nullptr;
    QLabel* lblMsgBox = nullptr;  // "lblMsgBox" until a caller sets the text
};
