// The pupil window and the main window on the screens the program is made for. Each test names its screen:
// test_app runs them on 1366 x 768, test_app_1920x1080 and test_app_1280x720 on those screens.
//
// The pupil list is the way in to 2,000 pupils: it shows at least five whole rows, and whatever height the window
// has beyond its design (a taller screen, the user enlarging or maximising it) goes to the list; the frames, tabs
// and buttons keep their place at the bottom. The main window shows no scroll bar that scrolls empty space, and
// its start picture and version stand inside it with a margin.
#include "app/alle_fenster.h"
#include "platform/listview.h"
#include "pupils/Bildknopf.h"
#include "pupils/frmSchuelerIn.h"
#include "units/frmME_LZ_AG.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <string_view>

namespace {

// The pupil window's design: window, list, and the distances of the buttons and tabs to the window's bottom.
constexpr int kEntwurfHoehe = plat::twips(10220);
constexpr int kListeHoehe = plat::twips(2040);
constexpr int kKnopfAbstand = plat::twips(10220) - plat::twips(4330) - plat::twips(450);
constexpr int kTabsAbstand = plat::twips(10220) - plat::twips(4900) - plat::twips(5200);

#define NUR_AUF(breite, hoehe)                                                       \
    if (QGuiApplication::primaryScreen()->geometry().size() != QSize(breite, hoehe)) \
    GTEST_SKIP() << "for a screen of " #breite " x " #hoehe

// Whole rows the list shows at once.
int ganzeZeilen(plat::ListView* l) {
    const int zeile = l->visualItemRect(l->topLevelItem(0)).height();
    return zeile > 0 ? l->viewport()->height() / zeile : 0;
}

// The control shows whole in its window.
bool ganzSichtbar(QWidget* w) { return w->visibleRegion().boundingRect() == w->rect(); }

class FensterGroesse : public allefenster::Schule {
protected:
    // Starts the program, moves the main window down by `versatz` and opens the pupil window for corrections.
    frmSchuelerIn* schuelerfenster(int versatz) {
        if (!start) start = starten();
        start->move(start->x(), startOben + versatz);
        QCoreApplication::processEvents();
        for (const allefenster::Fenster& f : allefenster::alleFenster())
            if (std::string_view(f.name) == "Schüler Korrektur") oeffnen(f, start);
        auto* w = plat::form<frmSchuelerIn>();
        EXPECT_TRUE(w->isVisible());
        EXPECT_GT(w->lvwStammdaten->itemCount(), 100);
        return w;
    }
    void SetUp() override {
        allefenster::Schule::SetUp();
        startOben = -1;
    }
    frmStart* starten() {
        frmStart* s = allefenster::Schule::starten();
        startOben = s->y();
        return s;
    }

    // The window is below the main window's menu bar and on the screen.
    void erwarteUnterDemMenue(QWidget* w) {
        const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(frei.contains(w->frameGeometry()));
        EXPECT_GT(w->frameGeometry().top(), start->menuBar()->mapToGlobal(QPoint(0, start->menuBar()->height())).y());
    }

    // What the window gives beyond its design goes to the list; the rest keeps its distance to the bottom.
    void erwarteListeMitDerHoehe(frmSchuelerIn* w) {
        const int mehr = w->height() - kEntwurfHoehe;
        EXPECT_GE(mehr, 0);
        EXPECT_EQ(w->lvwStammdaten->height(), kListeHoehe + mehr);
        EXPECT_EQ(w->lvwStammdaten->width(), w->width() - 2 * plat::twips(120));
        for (QWidget* k : {static_cast<QWidget*>(w->cmdOK), static_cast<QWidget*>(w->cmdBeenden),
                           static_cast<QWidget*>(w->imgPrinter)})
            EXPECT_EQ(w->height() - k->geometry().bottom() - 1, kKnopfAbstand) << k->objectName().toStdString();
        EXPECT_EQ(w->height() - w->SSTab1->geometry().bottom() - 1, kTabsAbstand);
        EXPECT_LT(w->lvwStammdaten->geometry().bottom(), w->fraSchuelerIn->geometry().top());
        EXPECT_EQ(w->fraSchuelerIn->geometry().bottom(), w->cmdOK->geometry().bottom());
    }

    frmStart* start = nullptr;
    int startOben = -1;
};

TEST_F(FensterGroesse, PupilListShowsFiveWholeRows_1366x768) {
    NUR_AUF(1366, 768);
    // at its start position the whole window shows below the main menu bar, nothing scrolls
    frmSchuelerIn* w = schuelerfenster(0);
    EXPECT_GE(ganzeZeilen(w->lvwStammdaten), 5);
    erwarteUnterDemMenue(w);
    EXPECT_EQ(w->findChild<QScrollArea*>(QStringLiteral("Rollbereich")), nullptr);
    for (QWidget* k : {static_cast<QWidget*>(w->cmdOK), static_cast<QWidget*>(w->cmdBeenden),
                       static_cast<QWidget*>(w->SSTab1), static_cast<QWidget*>(w->lvwStammdaten)})
        EXPECT_TRUE(ganzSichtbar(k)) << k->objectName().toStdString();
    erwarteListeMitDerHoehe(w);
    w->hide();

    // the main window moved down: the window scrolls below it and keeps five whole rows
    w = schuelerfenster(140);
    erwarteUnterDemMenue(w);
    EXPECT_GE(ganzeZeilen(w->lvwStammdaten), 5);
    auto* rolle = w->findChild<QScrollArea*>(QStringLiteral("Rollbereich"));
    ASSERT_NE(rolle, nullptr);
    rolle->ensureWidgetVisible(w->cmdOK, 0, 0);
    EXPECT_TRUE(ganzSichtbar(w->cmdOK));
    w->hide();
}

TEST_F(FensterGroesse, PupilWindowOpensTallerAndTheListTakesTheHeight_1920x1080) {
    NUR_AUF(1920, 1080);
    const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
    for (int versatz : {0, 140}) {
        SCOPED_TRACE(versatz);
        frmSchuelerIn* w = schuelerfenster(versatz);
        erwarteUnterDemMenue(w);
        EXPECT_EQ(w->findChild<QScrollArea*>(QStringLiteral("Rollbereich")), nullptr);
        // as tall as the free area below the menu bar: its bottom (the frame's reserve below it) at the screen's
        EXPECT_GE(w->geometry().bottom() + 8, frei.bottom());
        if (versatz == 0) {
            EXPECT_GT(w->height(), kEntwurfHoehe + 100);
            EXPECT_GE(ganzeZeilen(w->lvwStammdaten), 10);
        }
        EXPECT_GE(ganzeZeilen(w->lvwStammdaten), 5);
        erwarteListeMitDerHoehe(w);
        for (QWidget* k : {static_cast<QWidget*>(w->cmdOK), static_cast<QWidget*>(w->SSTab1)})
            EXPECT_TRUE(ganzSichtbar(k)) << k->objectName().toStdString();
        w->hide();
    }
}

// Enlarged or maximised by the user, the list shows more rows; back to normal, it shows as many as before.
TEST_F(FensterGroesse, MaximisingThePupilWindowGivesTheListMoreRows_1920x1080) {
    NUR_AUF(1920, 1080);
    frmSchuelerIn* w = schuelerfenster(0);
    const int vorher = ganzeZeilen(w->lvwStammdaten);
    const QSize normal = w->size();
    w->showMaximized();
    ASSERT_TRUE(testenv::warten([&] { return w->height() > normal.height(); }));
    EXPECT_GT(w->width(), normal.width());
    EXPECT_GT(ganzeZeilen(w->lvwStammdaten), vorher);
    erwarteListeMitDerHoehe(w);
    w->showNormal();
    EXPECT_TRUE(testenv::warten([&] { return w->size() == normal; }));
    EXPECT_EQ(ganzeZeilen(w->lvwStammdaten), vorher);
    erwarteListeMitDerHoehe(w);
    // never smaller than its design
    w->resize(800, 400);
    EXPECT_GE(w->height(), kEntwurfHoehe);
    erwarteListeMitDerHoehe(w);
    w->hide();
}

// The building block of a pupil with a long block name shows from its start, loaded with the pupil and picked
// by the user; what the user types stays where the cursor is.
TEST_F(FensterGroesse, ALongBlockNameShowsFromItsStart_1366x768) {
    NUR_AUF(1366, 768);
    gDBPfad = root.root();
    {
        plat::Connection db;
        db.open(mdlAllgemein::Datenbankdatei());
        db.execute(QStringLiteral("UPDATE Stammdaten SET Baustein = ? WHERE ID <= 40"), {allefenster::Markupname(4)});
        db.execute(QStringLiteral("UPDATE Einstellungen SET SchülerZusatz = 1 WHERE Feld = 'Baustein'"));
    }
    gDBPfad.clear();
    frmSchuelerIn* w = schuelerfenster(0);
    QLineEdit* feld = w->cmbBaustein->lineEdit();
    int lang = 0;
    for (int i = 1; i <= 60; ++i) {
        w->lvwStammdaten->selectIndex(i);
        w->lvwStammdaten_ItemClick();
        if (feld->fontMetrics().horizontalAdvance(feld->text()) <= feld->width()) continue;
        ++lang;
        EXPECT_EQ(feld->cursorPosition(), 0) << feld->text().toStdString();
    }
    EXPECT_GT(lang, 0);

    // picked from the list by the user
    w->cmbBaustein->setCurrentIndex(0);
    w->cmbBaustein->setFocus();
    const int eintrag = w->cmbBaustein->findText(allefenster::Markupname(4));
    ASSERT_GT(eintrag, 0);
    w->cmbBaustein->showPopup();
    QAbstractItemView* liste = w->cmbBaustein->view();
    liste->setCurrentIndex(liste->model()->index(eintrag, 0));
    QTest::keyClick(liste, Qt::Key_Return);
    ASSERT_EQ(feld->text(), allefenster::Markupname(4));
    EXPECT_EQ(feld->cursorPosition(), 0);

    // typed by the user
    feld->clear();
    QTest::keyClicks(feld, QStringLiteral("Bau"));
    EXPECT_EQ(feld->cursorPosition(), 3);
    w->hide();
}

// Pixels of the control's edge (two pixels wide) that differ between the two pictures of it.
int randUnterschied(const QImage& a, const QImage& b) {
    int anders = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const bool rand = x < 2 || y < 2 || x >= a.width() - 2 || y >= a.height() - 2;
            if (rand && a.pixel(x, y) != b.pixel(x, y)) ++anders;
        }
    return anders;
}

// A Tab stop shows that it has the focus: the two picture buttons under the unit editor's day list and the
// pupil window's remark box are drawn with a frame along their edge while they have it.
TEST_F(FensterGroesse, TabStopsWithoutAFrameOfTheirOwnShowTheFocus_1366x768) {
    NUR_AUF(1366, 768);
    frmSchuelerIn* w = schuelerfenster(0);
    w->SSTab1->setCurrentWidget(w->frmDiverses->parentWidget());
    start->mnuUnit_Click(QStringLiteral("MensaNeu"), QStringLiteral("MENSA NEU"));
    auto* einheit = plat::form<frmME_LZ_AG>();
    const std::pair<QWidget*, QWidget*> stopps[] = {
        {w->txtNotfallRN, w->rtfAnmerkung},
        {einheit->lstME_LZ_AG, einheit->imgAuswahlAlle},
        {einheit->imgAuswahlAlle, einheit->imgAuswahlKeine},
    };
    for (const auto& [vorher, stopp] : stopps) {
        SCOPED_TRACE(stopp->objectName().toStdString());
        stopp->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(stopp->window()));
        vorher->setFocus(Qt::TabFocusReason);
        const QImage ohne = stopp->grab().toImage();
        QTest::keyClick(vorher, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), stopp);
        const QImage mit = stopp->grab().toImage();
        EXPECT_GT(randUnterschied(ohne, mit), stopp->width() + stopp->height()) << "no focus mark";
        // without the focus it looks as before
        vorher->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(randUnterschied(ohne, stopp->grab().toImage()), 0);
    }
    einheit->hide();
    w->hide();
}

// The labels of LISTE NOTIZEN stand apart from their lists, in both of its forms.
TEST_F(FensterGroesse, TheLabelsOfTheNoteListKeepAGapToTheirLists_1366x768) {
    NUR_AUF(1366, 768);
    start = starten();
    for (const char* art : {"ME_LZ_AG", "TP"}) {
        SCOPED_TRACE(art);
        start->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(start));
        start->mnuListeNotizen_Click(QString::fromLatin1(art));
        QWidget* w = nullptr;
        for (QWidget* k : QApplication::topLevelWidgets())
            if (k->isVisible() && k->objectName() == QLatin1String("frmListeNotizen")) w = k;
        ASSERT_NE(w, nullptr);
        QCoreApplication::processEvents();
        for (const auto& [beschriftung, liste] : {std::pair{"lblME_LZ_AG", "cmbME_LZ_AG"},
                                                  std::pair{"lblTag", "cmbTag"}, std::pair{"lblKlasse", "cmbKlasse"}}) {
            auto* l = w->findChild<QLabel*>(QString::fromLatin1(beschriftung));
            auto* c = w->findChild<QComboBox*>(QString::fromLatin1(liste));
            ASSERT_TRUE(l && c);
            if (!c->isVisibleTo(w)) continue;
            EXPECT_GE(c->x() - l->geometry().right() - 1, plat::twips(120) - 1) << beschriftung;
            EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << beschriftung;
        }
        w->hide();
    }
}

// The main window on a screen lower than its design: it fits below the top of the screen, nothing scrolls, the
// frame of the start buttons runs to its bottom and every start button shows whole.
TEST_F(FensterGroesse, MainWindowShowsNoScrollBarWhenNothingIsHidden_1280x720) {
    NUR_AUF(1280, 720);
    start = starten();
    EXPECT_EQ(start->findChild<QScrollArea*>(), nullptr);
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(start->frameGeometry()));
    EXPECT_EQ(start->Frame1->height(), start->centralWidget()->height());
    const QList<StartButton*> knoepfe = start->findChildren<StartButton*>();
    EXPECT_EQ(knoepfe.size(), 8);
    for (StartButton* b : knoepfe) EXPECT_TRUE(ganzSichtbar(b)) << b->objectName().toStdString();
}

// The start picture and the version stand inside the window, with the start buttons' margin to its right edge
// and to the frame of the start buttons, their text whole.
void erwarteStartbildImFenster(frmStart* start) {
    const int rand = plat::twips(240);
    const QWidget* flaeche = start->centralWidget();
    for (QLabel* l : {start->imgLogo1, start->lblVersion}) {
        SCOPED_TRACE(l->objectName().toStdString());
        EXPECT_GE(flaeche->width() - 1 - l->geometry().right(), rand);
        EXPECT_GE(l->x() - start->Frame1->geometry().right() - 1, rand);
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width());
        EXPECT_TRUE(ganzSichtbar(l));
    }
}

TEST_F(FensterGroesse, StartPictureKeepsItsMarginToTheRightEdge_1920x1080) {
    NUR_AUF(1920, 1080);
    start = starten();
    erwarteStartbildImFenster(start);
}

TEST_F(FensterGroesse, StartPictureKeepsItsMarginToTheRightEdge_1366x768) {
    NUR_AUF(1366, 768);
    start = starten();
    erwarteStartbildImFenster(start);
}

}  // namespace
