/*
 * Builds the about window: the constructor centres it on the primary screen and places two heading
 * boxes, a rule, a label and an information box in twips. Form_Load then sets their texts through
 * those box pointers, so it needs the constructor to have run first.
 */
#include "shell/frmInfo.h"

#include "shell/version.h"

#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTextEdit>

namespace {

// Shared set-up of the three read-only text boxes: no frame and both scroll bars off, so each
// shows only what fits the size placed for it.
QTextEdit* richBox(QWidget* parent, const char* name, double points) {
    auto* t = new QTextEdit(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setReadOnly(true);
    t->setFrameShape(QFrame::NoFrame);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    t->setFont(f);
    return t;
}
}  // namespace

frmInfo::frmInfo() {
    setCaption(QStringLiteral("INFO"));
    setWindowIcon(QIcon());
    // Inner area 6495 x 3780 twips, centred on the screen.
    int left = 0, top = 0;
    // Without a primary screen the window stays at 0,0. With one, the position is the screen
    // centre minus half the size: a centre x of 9600 twips gives left 9600 - 3247 = 6353.
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect g = s->availableGeometry();
        left = plat::toTwips(g.center().x()) - 6495 / 2;
        top = plat::toTwips(g.center().y()) - 3780 / 2;
    }
    setTwipsGeometry(left, top, 6495, 3780);

    rtfKopfzeile[0] = richBox(this, "rtfKopfzeile(0)", 12);
    plat::placeTwips(rtfKopfzeile[0], 240, 240, 6015, 255 + 60);
    rtfKopfzeile[1] = richBox(this, "rtfKopfzeile(1)", 9.75);
    plat::placeTwips(rtfKopfzeile[1], 240, 720, 6015, 255 + 60);

    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    plat::placeTwips(Line1, 120, 1320, 6120, 30);

    Label2 = new QLabel(QStringLiteral("Information:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    Label2->setFont(f);
    plat::placeTwips(Label2, 240, 1680, 1335, 375);

    rtfInfo = richBox(this, "rtfInfo", 9.75);
    plat::placeTwips(rtfInfo, 1800, 1680, 4455, 1815);
}

void frmInfo::Form_Load() {
    rtfKopfzeile[0]->setPlainText(QStringLiteral("VELMORA"));
    rtfKopfzeile[1]->setPlainText(QStringLiteral("Version: ") + velmora::versionText());
    rtfInfo->setPlainText(
        QStringLiteral("Verwaltung der Schülerinnen und Schüler des Ganztagsbetriebs: Mensa, Lernzeit, "
                       "Arbeitsgruppen, Klassen und Unterrichtszeiten, Notizen, Listen und Tagespläne."));
}
