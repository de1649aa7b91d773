/*
 * Builds the help window, centred once on the screen: the style's information icon at the top left
 * and, beside it, a top-aligned label that wraps its text.
 */
#include "classes/frmMsgBox.h"

#include "classes/Steuerelemente.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>

frmMsgBox::frmMsgBox() {
    setObjectName(QStringLiteral("frmMsgBox"));
    setCaption(QString());
    setTwipsGeometry(0, 0, 8400, 4200);
    Image1 = klassenfenster::neu<QLabel>(this, "Image1", 240, 240, 600, 600);
    Image1->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(plat::twips(600)));
    lblMsgBox = klassenfenster::label(this, "lblMsgBox", QStringLiteral("lblMsgBox"), 1080, 240, 7080, 3840);
    lblMsgBox->setWordWrap(true);
    lblMsgBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    klassenfenster::Bildschirmmitte(this);
}
