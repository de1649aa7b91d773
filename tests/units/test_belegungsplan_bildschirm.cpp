// The maximum-places window with more units than the screen holds, opened from a main window at its start
// position and moved down, on a screen of 1366 x 768 and (in a second run of this program) 1920 x 1080:
// it stays in the free area below the main window's menu bar, headings and buttons stay in view, only its
// rows scroll and always show whole, and a long name ends in "…".
#include "einheiten_fixture.h"

#include "platform/forms.h"
#include "units/frmBelegungsplan_ME_LZ.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

namespace {

using namespace einheitentest;

constexpr int kEinheiten = 40;
const QString kLangerName = QStringLiteral("Mittagessen für die Kinder der Ganztagsklassen WWWWWWWWWWWW");

// Stands for the program's main window: a window with a menu bar, its inner area 16695 x 10740 twips centred
// on the screen as the program places it.
class Hauptfenster : public plat::MainForm {
public:
    Hauptfenster() {
        setObjectName(QStringLiteral("haupt"));
        menuBar()->addMenu(QStringLiteral("Bearbeiten"));
        setCentralWidget(new QWidget);
        const QRect g = QGuiApplication::primaryScreen()->availableGeometry();
        setGeometry(QRect(0, 0, plat::twips(16695), plat::twips(10740))
                        .translated(g.center() - QPoint(plat::twips(16695) / 2, plat::twips(10740) / 2)));
        plat::setMainWindow(this);
    }
    ~Hauptfenster() override { plat::setMainWindow(nullptr); }
};

class BelegungBildschirm : public EinheitenTest {
protected:
    void SetUp() override {
        EinheitenTest::SetUp();
        plat::Transaction t(db);
        for (int i = 0; i < kEinheiten; ++i) {
            const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
            einheit("GR1", "M" + n, i == 0 ? kLangerName : "Mittag " + n, "MO", "12:00", "12:45");
        }
        t.commit();
    }
    void TearDown() override {
        plat::unload<frmBelegungsplan_ME_LZ>();
        EinheitenTest::TearDown();
    }

    static void aktivieren(QWidget* w) {
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    // The rows that show on screen show whole: each row's elements lie wholly inside the rows' area or
    // wholly outside it.
    static void zeilenGanz(frmBelegungsplan_ME_LZ* w, const char* wo) {
        const QRect bereich = w->rolleZeilen->viewport()->rect();
        int gezeigt = 0;
        for (int i = 0; i <= w->LetzteZeile; ++i) {
            const auto u = static_cast<size_t>(i);
            QRect zeile;
            for (QWidget* e : {static_cast<QWidget*>(w->lblME_LZ[u]), static_cast<QWidget*>(w->txtPlaetze_A[u]),
                               static_cast<QWidget*>(w->txtPlaetze_G[u])})
                zeile |= QRect(e->mapTo(w->rolleZeilen->viewport(), QPoint(0, 0)), e->size());
            if (!zeile.intersects(bereich)) continue;
            ++gezeigt;
            EXPECT_TRUE(bereich.contains(zeile)) << wo << ": row " << i << " shows in part";
        }
        EXPECT_EQ(gezeigt, w->SichtbareZeilen) << wo;
    }
};

TEST_F(BelegungBildschirm, PasstUnterDieMenueleisteUndZeigtGanzeZeilen) {
    const QRect schirm = QGuiApplication::primaryScreen()->availableGeometry();
    for (const int verschoben : {0, 140}) {
        SCOPED_TRACE(verschoben ? "main window moved down" : "main window at its start position");
        Hauptfenster haupt;
        aktivieren(&haupt);
        if (verschoben) {
            // As the user drags it: the window system moves it, partly off the screen.
            const int vorher = haupt.menuBar()->mapToGlobal(QPoint(0, 0)).y();
            haupt.windowHandle()->setPosition(haupt.windowHandle()->position() + QPoint(0, verschoben));
            ASSERT_TRUE(testenv::warten([&] { return haupt.menuBar()->mapToGlobal(QPoint(0, 0)).y() == vorher + verschoben; }));
        }
        const int leisteUnten = haupt.menuBar()->mapToGlobal(QPoint(0, haupt.menuBar()->height())).y();

        frmBelegungsplan_ME_LZ* w = plat::form<frmBelegungsplan_ME_LZ>();
        w->Tag = QStringLiteral("BelegungME");
        aktivieren(w);
        ASSERT_EQ(w->LetzteZeile, kEinheiten - 1);
        QCoreApplication::processEvents();

        // In the free area below the menu bar, its frame included; no scroll area around the whole window.
        const QRect rahmen = w->geometry().marginsAdded(QMargins(8, 30, 8, 8));
        EXPECT_GE(rahmen.top(), leisteUnten);
        EXPECT_LE(rahmen.bottom(), schirm.bottom());
        EXPECT_EQ(w->findChild<QScrollArea*>(QStringLiteral("Rollbereich")), nullptr);
        // It takes the height there is: one row more would not fit.
        ASSERT_LT(w->SichtbareZeilen, kEinheiten);
        EXPECT_GT(rahmen.height() + plat::twips(460), schirm.bottom() - leisteUnten + 1);
        // Headings and buttons wholly in view.
        for (QWidget* c : {static_cast<QWidget*>(w->lblUE[0]), static_cast<QWidget*>(w->lblUE[6]),
                           static_cast<QWidget*>(w->cmdBeenden), static_cast<QWidget*>(w->cmdOK)})
            EXPECT_EQ(c->visibleRegion().boundingRect(), c->rect()) << c->objectName().toStdString();
        zeilenGanz(w, "opened");

        // Tab walks every box down to the buttons: the box with the focus and every row shown show whole.
        w->txtPlaetze_A[0]->setFocus(Qt::TabFocusReason);
        for (int n = 0; n < 5 * kEinheiten - 1; ++n) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* f = QApplication::focusWidget();
            ASSERT_NE(qobject_cast<QLineEdit*>(f), nullptr) << n;
            EXPECT_EQ(f->visibleRegion().boundingRect(), f->rect()) << f->objectName().toStdString();
            zeilenGanz(w, qPrintable(f->objectName()));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w->cmdBeenden);
        // Shift+Tab back up to the first row.
        w->txtPlaetze_A[static_cast<size_t>(kEinheiten / 2)]->setFocus(Qt::TabFocusReason);
        for (int n = 0; n < 5 * (kEinheiten / 2); ++n) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), w->txtPlaetze_A[0]);
        zeilenGanz(w, "back at the first row");

        // The mouse wheel scrolls by whole rows.
        for (const int schritte : {-120, -120, -360, 120}) {
            QWidget* vp = w->rolleZeilen->viewport();
            QWheelEvent rad(QPointF(10, 10), vp->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, schritte),
                            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(vp, &rad);
            zeilenGanz(w, "wheel");
        }
        EXPECT_GT(w->rolleZeilen->verticalScrollBar()->value(), 0);
        plat::unload<frmBelegungsplan_ME_LZ>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(BelegungBildschirm, EinLangerNameEndetMitAuslassungszeichen) {
    frmBelegungsplan_ME_LZ* w = plat::form<frmBelegungsplan_ME_LZ>();
    w->Tag = QStringLiteral("BelegungME");
    aktivieren(w);
    QLabel* lang = nullptr;
    for (QLabel* l : w->lblME_LZ)
        if (l->text() == kLangerName) lang = l;
    ASSERT_NE(lang, nullptr);
    ASSERT_GT(lang->fontMetrics().horizontalAdvance(kLangerName), lang->width());
    EXPECT_EQ(lang->toolTip(), kLangerName);
    EXPECT_TRUE(w->lblME_LZ[1]->toolTip().isEmpty());  // a name that fits has none

    // What the label paints is the name shortened with "…", not the name cut at the edge.
    QLabel vergleich(lang->parentWidget());
    vergleich.setFont(lang->font());
    vergleich.setTextFormat(Qt::PlainText);
    vergleich.setGeometry(lang->geometry());
    vergleich.setText(lang->fontMetrics().elidedText(kLangerName, Qt::ElideRight, lang->contentsRect().width()));
    ASSERT_TRUE(vergleich.text().endsWith(QChar(0x2026)));
    EXPECT_EQ(lang->grab().toImage(), vergleich.grab().toImage());
}

// The same on a screen of 1920 x 1080: this program runs again with such a screen.
TEST_F(BelegungBildschirm, AufEinemBildschirmVon1920x1080) {
    if (QGuiApplication::primaryScreen()->size() == QSize(1920, 1080)) GTEST_SKIP() << "this is the run on 1920 x 1080";
    const QString datei = root.file(QStringLiteral("bildschirm_1920x1080.json"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({ "screens": [ { "name": "Gross", "x": 0, "y": 0, "width": 1920, "height": 1080, )"
            R"("logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] })");
    f.close();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + datei);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=BelegungBildschirm.*")});
    ASSERT_TRUE(p.waitForFinished(testenv::kSchranke));
    const QString ausgabe = QString::fromLocal8Bit(p.readAll());
    EXPECT_EQ(p.exitCode(), 0) << ausgabe.toStdString();
    EXPECT_TRUE(ausgabe.contains(QLatin1String("[  PASSED  ] 2 tests."))) << ausgabe.toStdString();
}

}  // namespace
