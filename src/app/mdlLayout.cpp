#include "app/mdlLayout.h"

#include "app/frmStart.h"
#include "platform/forms.h"
#include "platform/valuetext.h"
#include "pupils/frmSchuelerIn.h"
#include "shell/frmInfo.h"
#include "shell/globals.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace mdlLayout {

namespace {

void hintergrund(QWidget* w, const QColor& farbe) {
    if (!w) return;
    QPalette p = w->palette();
    p.setColor(QPalette::Window, farbe);
    p.setColor(QPalette::Button, farbe);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Margin in twips of the start picture and version label to the window's edge (that of the start buttons).
constexpr int kRand = 240;

// Left edge in twips that centres a control of that width (twips) on the screen.
int mitteLinks(int breiteTwips) {
    return static_cast<int>(plat::roundHalfEven(gBildschirmBreite / 2.0 - breiteTwips / 2.0));
}

}  // namespace

void Bildschirm_Twips_Berechnen(int breitePixel, int hoehePixel) {
    gBildschirmBreite = static_cast<int>(plat::roundHalfEven(15.0 * breitePixel));
    gBildschirmHoehe = static_cast<int>(plat::roundHalfEven(15.0 * hoehePixel));
}

void Layout_Festlegen() {
    const QColor knopfflaeche = QApplication::palette().color(QPalette::Button);
    const QColor weiss(0xFF, 0xFF, 0xFF);

    // 1. Background colours of the windows prepared at start-up (loaded hidden here).
    hintergrund(plat::form<frmInfo>(), weiss);
    frmSchuelerIn* schueler = plat::form<frmSchuelerIn>();
    hintergrund(schueler, knopfflaeche);
    hintergrund(schueler->cmdBeenden, knopfflaeche);
    hintergrund(schueler->cmdOK, knopfflaeche);

    // 2. Screen size.
    QRect bildschirm(0, 0, 1024, 768);
    if (const QScreen* s = QGuiApplication::primaryScreen()) bildschirm = s->geometry();
    gBildschirmBreitePixel = static_cast<int>(plat::roundHalfEven(plat::toTwips(bildschirm.width()) / 15.0));
    gBildschirmHoehePixel = static_cast<int>(plat::roundHalfEven(plat::toTwips(bildschirm.height()) / 15.0));
    Bildschirm_Twips_Berechnen(gBildschirmBreitePixel, gBildschirmHoehePixel);

    // 3. Start picture and version label of the main window, centred on the screen; on a screen much wider than
    //    the window they stay inside it, with the margin of the start buttons to its right edge and to the
    //    frame of the start buttons. The inner area spans the window's width (its own width is set only when
    //    the window is first laid out).
    frmStart* start = plat::form<frmStart>();
    for (QWidget* w : {static_cast<QWidget*>(start->imgLogo1), static_cast<QWidget*>(start->lblVersion)}) {
        if (!w) continue;
        const int rechts = start->width() - plat::twips(kRand) - w->width();
        const int frei = start->Frame1 ? start->Frame1->geometry().right() + 1 + plat::twips(kRand) : 0;
        const int links = std::max(frei, std::min(plat::twips(mitteLinks(plat::toTwips(w->width()))), rechts));
        w->move(links, w->y());
    }
}

}  // namespace mdlLayout
