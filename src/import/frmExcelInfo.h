// The notice window of the Excel import: the three conditions a workbook must meet.
#pragma once

#include "platform/forms.h"

class QLabel;
class QTextEdit;

class frmExcelInfo : public plat::Form {
    Q_OBJECT
public:
    frmExcelInfo();
    void Form_Load() override;

    QLabel* Label1 = nullptr;          // "Bedingungen für den Import von Excel Daten:"
    QTextEdit* rtfExelInfo = nullptr;  // the three conditions, one per line
};
