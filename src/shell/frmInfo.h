// The about window: product name, version and a short information block.
#pragma once

#include "platform/forms.h"

#include <array>

class QFrame;
class QLabel;
class QTextEdit;

class frmInfo : public plat::Form {
    Q_OBJECT
public:
    frmInfo();
    void Form_Load() override;

    std::array<QTextEdit*, 2> rtfKopfzeile{};  // 0 product name, 1 version text
    QFrame* Line1 = nullptr;
    QLabel* Label2 = nullptr;
    QTextEdit* rtfInfo = nullptr;  // the information block
};
