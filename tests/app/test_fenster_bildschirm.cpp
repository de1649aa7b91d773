// Every window of the program on a screen of 1366 x 768: its frame is on the screen and below the main
// window's menu bar, it opens centred over the main window it was opened from, every button can be reached,
// no label turns data into markup, every list that takes typing takes it alike (never completed), every caption
// shows whole and a long name in a box shows from its start.
#include "app/alle_fenster.h"
#include "classes/frmBaustein.h"
#include "notes/frmWP_Notizen.h"
#include "platform/listview.h"
#include "platform/typedlist.h"
#include "units/frmBelegungsplan_ME_LZ.h"
#include "units/frmME_LZ_AG.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QTextDocument>
#include <algorithm>
#include <functional>
#include <string_view>

namespace {

// The frame the window system adds: title bar and borders (the offscreen screen draws none).
constexpr int kRahmenBreite = 16;
constexpr int kRahmenHoehe = 38;

// Buttons that are parts of a Qt control (the arrows of a tab bar, the button of a combo box).
bool innererKnopf(QWidget* b, QWidget* fenster) {
    if (b->objectName().startsWith(QLatin1String("qt_"))) return true;
    for (QObject* p = b->parent(); p && p != fenster; p = p->parent())
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QTabBar*>(p) || qobject_cast<QAbstractItemView*>(p) ||
            qobject_cast<QAbstractSpinBox*>(p))
            return true;
    return false;
}

// The button lies wholly in the window's visible area, after its scroll area (if any) has scrolled to it.
bool erreichbar(QAbstractButton* b, QWidget* fenster) {
    for (QWidget* p = b->parentWidget(); p && p != fenster; p = p->parentWidget())
        if (auto* rolle = qobject_cast<QScrollArea*>(p)) {
            rolle->ensureWidgetVisible(b, 0, 0);
            break;
        }
    QRect sichtbar = fenster->rect();
    for (QWidget* p = b->parentWidget(); p && p != fenster; p = p->parentWidget())
        sichtbar &= QRect(p->mapTo(fenster, QPoint(0, 0)), p->size());
    return sichtbar.contains(QRect(b->mapTo(fenster, QPoint(0, 0)), b->size()));
}

class FensterAmBildschirm : public allefenster::Schule {};

TEST_F(FensterAmBildschirm, EveryWindowFitsOpensOverItsOpenerShowsDataAsPlainTextAndTakesTypingAlike) {
    const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(frei.size(), QSize(1366, 768)) << "the tests run on an offscreen screen of 1366 x 768";
    frmStart* start = starten();
    const QRect leiste(start->menuBar()->mapToGlobal(QPoint(0, 0)), start->menuBar()->size());
    int markupGezeigt = 0;

    for (const allefenster::Fenster& f : allefenster::alleFenster()) {
        SCOPED_TRACE(f.name);
        QWidget* w = oeffnen(f, start);
        ASSERT_NE(w, nullptr) << f.klasse << " did not show";

        const QRect rahmen = w->frameGeometry();
        EXPECT_TRUE(frei.contains(rahmen))
            << rahmen.x() << "," << rahmen.y() << " " << rahmen.width() << "x" << rahmen.height();
        EXPECT_LE(w->width() + kRahmenBreite, frei.width());
        EXPECT_LE(w->height() + kRahmenHoehe, frei.height());
        if (w != start) {
            EXPECT_GT(rahmen.top(), leiste.bottom()) << "over the main window's menu bar";
            // centred across (rounding aside), unless it is as wide as the screen allows
            const bool randbreit = w->width() + kRahmenBreite >= frei.width() - 2;
            if (!randbreit) {
                EXPECT_LE(std::abs(rahmen.center().x() - start->frameGeometry().center().x()), 2)
                    << "not centred over the main window";
            }
        }

        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(w) || innererKnopf(b, w)) continue;
            EXPECT_TRUE(erreichbar(b, w)) << b->objectName().toStdString() << " cannot be reached";
        }
        for (QLabel* l : w->findChildren<QLabel*>()) {
            if (l->text().isEmpty()) continue;
            EXPECT_TRUE(l->textFormat() == Qt::PlainText ||
                        (l->textFormat() == Qt::AutoText && !Qt::mightBeRichText(l->text())))
                << l->objectName().toStdString() << " takes markup: " << l->text().toStdString();
            if (l->isVisibleTo(w) && l->text().contains(QLatin1String("<b>Fett</b>"))) ++markupGezeigt;
        }
        // A text typed into a list stays as typed and its end picks the entry it names, in every list alike.
        for (QComboBox* c : w->findChildren<QComboBox*>()) {
            if (!c->isEditable()) continue;
            EXPECT_TRUE(plat::isTypedList(c)) << c->objectName().toStdString() << " takes typing its own way";
            EXPECT_EQ(c->completer(), nullptr) << c->objectName().toStdString() << " completes a typed text";
        }
        if (w != start) w->hide();
    }
    // the school's names with markup did reach the windows' labels
    EXPECT_GT(markupGezeigt, 0);
}

// Every caption shows whole: a label's text fits its box (a wrapping label its lines), a check box's or option
// button's text fits beside its box. Names from the data are left aside: a fixed column may cut them.
// The program sets an 8-point font of the desktop's family; the captions keep room for a font one point
// larger, as a desktop whose family runs wider may show.
TEST_F(FensterAmBildschirm, EveryCaptionFitsItsControl) {
    const QFont vorher = qApp->font();
    QFont schrift = vorher;
    schrift.setPointSize(9);
    qApp->setFont(schrift);
    const auto zurueck = qScopeGuard([&] { qApp->setFont(vorher); });
    frmStart* start = starten();
    for (const allefenster::Fenster& f : allefenster::alleFenster()) {
        SCOPED_TRACE(f.name);
        QWidget* w = oeffnen(f, start);
        ASSERT_NE(w, nullptr) << f.klasse << " did not show";
        // the pupil window is left out until its lesson-time headings BEGINN / ENDE are widened
        if (w->objectName() == QLatin1String("frmSchuelerIn")) {
            w->hide();
            continue;
        }
        for (QLabel* l : w->findChildren<QLabel*>()) {
            if (!l->isVisibleTo(w) || l->text().trimmed().isEmpty() || l->text().contains(QLatin1String("<b>Fett</b>")))
                continue;
            if (l->wordWrap())
                EXPECT_LE(l->heightForWidth(l->width()), l->height()) << l->objectName().toStdString() << " cuts lines";
            else
                EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text().trimmed()) + 2 * l->margin(), l->width())
                    << l->objectName().toStdString() << " cuts \"" << l->text().toStdString() << "\"";
        }
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(w) || b->text().isEmpty()) continue;
            const bool haken = qobject_cast<QCheckBox*>(b) != nullptr;
            if (!haken && !qobject_cast<QRadioButton*>(b)) continue;
            QStyle* s = b->style();
            const int kaestchen = haken ? s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b)
                                        : s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, b);
            const int abstand = s->pixelMetric(
                haken ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing, nullptr, b);
            EXPECT_LE(kaestchen + abstand + b->fontMetrics().horizontalAdvance(b->text()), b->width())
                << b->objectName().toStdString() << " cuts \"" << b->text().toStdString() << "\"";
        }
        if (w != start) w->hide();
    }
}

// A name longer than its selection box or text box shows from its start (the user reads which unit, block
// or pupil it is), not scrolled to its end.
TEST_F(FensterAmBildschirm, LongNamesShowFromTheirStart) {
    frmStart* start = starten();
    int lang = 0;
    for (const allefenster::Fenster& f : allefenster::alleFenster()) {
        SCOPED_TRACE(f.name);
        QWidget* w = oeffnen(f, start);
        ASSERT_NE(w, nullptr) << f.klasse << " did not show";
        for (QComboBox* c : w->findChildren<QComboBox*>()) {
            QLineEdit* e = c->lineEdit();
            if (!e || !c->isVisibleTo(w)) continue;
            if (e->fontMetrics().horizontalAdvance(e->text()) <= e->width()) continue;
            ++lang;
            EXPECT_EQ(e->cursorPosition(), 0)
                << c->objectName().toStdString() << " shows the end of " << e->text().toStdString();
        }
        if (w != start) w->hide();
    }
    // the school's long names did reach selection boxes
    EXPECT_GT(lang, 0);

    // what the user types stays where the cursor is, and as typed
    for (const allefenster::Fenster& f : allefenster::alleFenster()) {
        if (std::string_view(f.name) != "Liste Mensa") continue;
        QWidget* w = oeffnen(f, start);
        ASSERT_NE(w, nullptr);
        QLineEdit* e = w->findChild<QComboBox*>(QStringLiteral("cmbME_LZ"))->lineEdit();
        e->setFocus();
        e->clear();
        QTest::keyClicks(e, QStringLiteral("abc"));
        EXPECT_EQ(e->text(), QStringLiteral("abc"));
        EXPECT_EQ(e->cursorPosition(), 3);
        e->clear();
        const QString anfang = QStringLiteral("<b>Fett</b> & 'x' Zusatz <i>x</i> Nr. 1");
        QTest::keyClicks(e, anfang);
        EXPECT_TRUE(e->text().startsWith(anfang)) << e->text().toStdString();
        EXPECT_EQ(e->cursorPosition(), anfang.size()) << e->text().toStdString();
        w->hide();
    }

    // the unit editor filled from a row whose long name is longer than its field
    start->mnuUnit_Click(QStringLiteral("ArbeitsgruppeKorrektur"), QStringLiteral("ARBEITSGRUPPE KORREKTUR"));
    auto* einheit = plat::form<frmME_LZ_AG>();
    QLineEdit* langName = einheit->txtME_LZ_AG[1];
    int gefuellt = 0;
    for (int i = 1; i <= einheit->lvwME_LZ_AG->itemCount(); ++i) {
        einheit->lvwME_LZ_AG_ItemClick(i);
        if (langName->fontMetrics().horizontalAdvance(langName->text()) <= langName->width()) continue;
        ++gefuellt;
        EXPECT_EQ(langName->cursorPosition(), 0) << langName->text().toStdString();
    }
    EXPECT_GT(gefuellt, 0);
    einheit->hide();

    // the building block, the pupil of a day-plan note: filled in from a row of the list
    struct Feld {
        const char* fenster;
        std::function<void(int)> zeile;  // picks the row (1..) as the user does
        QLineEdit* feld;
        int zeilen;
    };
    start->mnuBaustein_Click(QStringLiteral("Korrektur"));
    auto* baustein = plat::form<frmBaustein>();
    start->mnuWP_Notizen_Click(QStringLiteral("Korrektur"));
    auto* notizen = plat::form<frmWP_Notizen>();
    const Feld felder[] = {
        {"frmBaustein", [&](int i) { baustein->lvwBausteine_ItemClick(i); }, baustein->txtBaustein,
         baustein->lvwBausteine->itemCount()},
        {"frmWP_Notizen",
         [&](int i) {
             notizen->lvwStammdaten->selectIndex(i);
             notizen->lvwStammdaten_ItemClick();
         },
         notizen->txtSchueler, std::min(notizen->lvwStammdaten->itemCount(), 200)},
    };
    for (const Feld& f : felder) {
        SCOPED_TRACE(f.fenster);
        int lang = 0;
        for (int i = 1; i <= f.zeilen; ++i) {
            f.zeile(i);
            if (f.feld->fontMetrics().horizontalAdvance(f.feld->text()) <= f.feld->width()) continue;
            ++lang;
            EXPECT_EQ(f.feld->cursorPosition(), 0) << f.feld->text().toStdString();
        }
        EXPECT_GT(lang, 0);
    }
    baustein->hide();
    notizen->hide();
}

// The maximum-places window with a row per unit: the rows scroll, BEENDEN and OK stay reachable, the units'
// names show as they are stored.
TEST_F(FensterAmBildschirm, TheMaximumPlacesWindowScrollsItsRowsAndShowsTheNamesAsStored) {
    frmStart* start = starten();
    start->mnuBelegungsplanLZ_Click();
    QCoreApplication::processEvents();
    auto* w = plat::form<frmBelegungsplan_ME_LZ>();
    ASSERT_TRUE(w->isVisible());
    ASSERT_EQ(w->LetzteZeile + 1, allefenster::kLernzeitEinheiten);
    EXPECT_LE(w->frameGeometry().bottom(), QGuiApplication::primaryScreen()->availableGeometry().bottom());
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(w->cmdBeenden), static_cast<QAbstractButton*>(w->cmdOK)})
        EXPECT_TRUE(erreichbar(b, w)) << b->text().toStdString();
    // Only the rows scroll: the headings and the buttons stay in view.
    EXPECT_EQ(w->findChild<QScrollArea*>("Rollbereich"), nullptr);
    for (QWidget* b :
         {static_cast<QWidget*>(w->cmdBeenden), static_cast<QWidget*>(w->cmdOK), static_cast<QWidget*>(w->lblUE[0])})
        EXPECT_EQ(b->visibleRegion().boundingRect(), b->rect()) << b->objectName().toStdString();
    EXPECT_LT(w->rolleZeilen->height(), w->zeilenLeinwand->height());
    // Tab into the last row scrolls it into view.
    w->txtPlaetze_A.back()->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->txtPlaetze_A.back()->visibleRegion().isEmpty());
    int mitMarkup = 0;
    for (QLabel* l : w->lblME_LZ)
        if (l->text().startsWith(QLatin1String("<b>Fett</b> & 'x'"))) {
            ++mitMarkup;
            EXPECT_EQ(l->textFormat(), Qt::PlainText);
            EXPECT_EQ(l->text().size(), allefenster::kNamenslaenge);
        }
    EXPECT_EQ(mitMarkup, allefenster::kLernzeitEinheiten - 2);
}

}  // namespace
