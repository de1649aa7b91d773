// The work-group entries of the main window: the start button and menu entry of the attendance dialog,
// and Berichte > Arbeitsgruppen > Gesamt.
#include "ag_fixture.h"
#include "app/frmStart.h"

#include <QAction>
#include <QComboBox>
#include <QTest>

namespace {
using AgMenue = agtest::AgTest;
}

// Checks the three entries: the menu entry opens the attendance dialog with Sport selected, the
// start button opens it again after it was hidden, and the totals entry shows report list 31 in
// the viewer.
TEST_F(AgMenue, EntriesOpenTheDialogAndShowTheTotals) {
    const QString sport =
        ag(QStringLiteral("Sport"), QStringLiteral("Sp"), QStringLiteral("MO"), QStringLiteral("14:00 - 15:30"));
    // Anna is booked twice and Ben once, and the totals line expects 3, so this report counts
    // bookings, not pupils.
    schueler(QStringLiteral("A"), QStringLiteral("Anna"), QStringLiteral("1a"), {{"GR3_MO", sport}, {"GR6_MO", sport}});
    schueler(QStringLiteral("B"), QStringLiteral("Ben"), QStringLiteral("1a"), {{"GR4_MO", sport}});
    frmStart* start = plat::form<frmStart>();
    start->show();

    start->mnuListeArbeitsgruppen->trigger();
    frmAG_Anzeigen* dialog = plat::form<frmAG_Anzeigen>();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    EXPECT_EQ(dialog->cmbAG->currentText(), QStringLiteral("Sport"));
    dialog->hide();
    emit start->Liste_Arbeitsgruppe->clicked();
    EXPECT_TRUE(dialog->isVisible());

    frmAnzeige_WEB_Browser* w = plat::form<frmAnzeige_WEB_Browser>();
    QSignalSpy angezeigt(w, &frmAnzeige_WEB_Browser::berichtAngezeigt);
    start->mnuBerichtArbeitsgruppenGesamt->trigger();
    // The signal may already have come during trigger(), so the test waits only if none was
    // caught.
    ASSERT_TRUE(angezeigt.size() > 0 || angezeigt.wait(testenv::kSchranke));
    EXPECT_TRUE(angezeigt.back()[0].toBool());
    EXPECT_EQ(gListenNr, 31);
    const QString text = seitenText(w);
    EXPECT_TRUE(text.contains(QStringLiteral("BERICHT ARBEITSGRUPPEN"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Sport\tMO\t14:00 - 15:30\t3"))) << text.toStdString();
    // No message box was shown along the way.
    EXPECT_TRUE(boxen.shown().empty());
}
