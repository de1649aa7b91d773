// The building-block list as the user opens it: Listen > Bausteine in the main window.
#include "app/frmStart.h"
#include "support/berichtstest.h"

#include <QAction>

namespace {

class BausteineMenue : public berichtstest::BerichtTest {
protected:
    void TearDown() override {
        plat::unloadAll();
        BerichtTest::TearDown();
    }
};

}  // namespace

TEST_F(BausteineMenue, MenuEntryShowsTheBlocksInTheViewerWithMarkupAsText) {
    baustein(QStringLiteral("Sport"));
    baustein(QStringLiteral("Sport' AG <b>"));
    frmStart* start = plat::form<frmStart>();  // the start-up finds the database of the root folder
    start->show();
    frmAnzeige_WEB_Browser* w = plat::form<frmAnzeige_WEB_Browser>();
    QSignalSpy angezeigt(w, &frmAnzeige_WEB_Browser::berichtAngezeigt);
    start->mnuListeBausteine->trigger();
    ASSERT_TRUE(angezeigt.size() > 0 || angezeigt.wait(testenv::kSchranke));
    EXPECT_TRUE(angezeigt.back()[0].toBool());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(gListenNr, 61);
    const QString text = seitenText(w);
    EXPECT_TRUE(text.contains(QStringLiteral("1\tSport\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2\tSport' AG <b>"))) << text.toStdString();
    EXPECT_EQ(rumpf().filter(QStringLiteral(">Sport' AG &lt;b&gt;</TD>")).size(), 1);
}
