// A unit name typed key by key into LISTE MENSA with a blank after it, where a unit whose name begins with the typed
// text stands in the list ("Mittag 4" beside "Mittag"): the list is made for the unit the text names, however the
// typing ends.
#include "mensa_fixture.h"

#include "support/tippen.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

using namespace mensatest;

namespace {

class MensaGetippt : public MensaTest {
protected:
    void SetUp() override {
        MensaTest::SetUp();
        einheit("GR1", "MT4", "Mittag 4", "13:00 - 13:30", {"MO"});
        einheit("GR1", "MT", "Mittag", "13:30 - 14:00", {"MO"});
        schueler("Gans", "Gerd", "1a", true, {{"GR1_MO", QStringLiteral("13:30 - 14:00 MT")}});
        schueler("Hahn", "Hugo", "1a", true, {{"GR1_MO", QStringLiteral("13:00 - 13:30 MT4")}});
    }
};

}  // namespace

TEST_F(MensaGetippt, AUnitNameTypedWithABlankListsThatUnit) {
    enum class Ende { TabDannOK, EnterDannOK, KlickAufOK };
    for (const Ende ende : {Ende::TabDannOK, Ende::EnterDannOK, Ende::KlickAufOK}) {
        SCOPED_TRACE(static_cast<int>(ende));
        frmME_LZ_Anzeigen* w = oeffnen(1);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        ASSERT_EQ(w->cmbME_LZ->currentText(), QStringLiteral("Mensa 1"));
        frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
        QSignalSpy angezeigt(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
        switch (ende) {
        case Ende::TabDannOK: tippen::MitTab(w->cmbME_LZ, QStringLiteral("Mittag ")); break;
        case Ende::EnterDannOK: tippen::MitEnter(w->cmbME_LZ, QStringLiteral("Mittag ")); break;
        case Ende::KlickAufOK: tippen::In(w->cmbME_LZ, QStringLiteral("Mittag ")); break;
        }
        tippen::Klick(w->cmdOK);
        ASSERT_TRUE(v->isVisible());
        ASSERT_TRUE(!angezeigt.isEmpty() || angezeigt.wait(testenv::kSchranke));
        EXPECT_EQ(tabelle().mid(0, 2), (QStringList{"21:13:30 - 14:00 - Mittag|||||||", "1:Gerd Gans|||||||"}));
        EXPECT_TRUE(rumpf().contains(QStringLiteral("<h1>MITTAG - Klassen: A</h1>")));
        EXPECT_EQ(w->cmbME_LZ->currentText(), QStringLiteral("Mittag"));
        EXPECT_TRUE(boxen.shown().empty());
        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmME_LZ_Anzeigen::gemerkteEinheit = {};
    }
}

// Two canteen units of one name at two times, the name typed in its very letters: the dialog's own rule says that
// the name is not enough, and the box goes back to the unit chosen before, however the typing ends; O K lists nothing.
TEST_F(MensaGetippt, ANameOfTwoUnitsTypedInItsVeryLettersIsJudgedByTheDialogAndListsNothing) {
    einheit("GR1", "MI1", "Mittag", "12:00 - 12:30", {"MO"});
    enum class Ende { Tab, KlickAufOK };
    for (const Ende ende : {Ende::Tab, Ende::KlickAufOK}) {
        SCOPED_TRACE(static_cast<int>(ende));
        frmME_LZ_Anzeigen* w = oeffnen(1);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        ASSERT_EQ(w->cmbME_LZ->currentText(), QStringLiteral("Mensa 1"));
        boxen.clear();
        tippen::In(w->cmbME_LZ, QStringLiteral("Mittag"));
        if (ende == Ende::Tab)
            tippen::Taste(Qt::Key_Tab);
        else
            tippen::Klick(w->cmdOK);
        QTest::qWait(20);
        EXPECT_EQ(boxen.texts(), (std::vector<QString>{QStringLiteral(
                                     "Die Einheit „Mittag“ gibt es zu mehreren Zeiten. Bitte wählen Sie sie aus der "
                                     "Liste aus!")}));
        EXPECT_EQ(w->cmbME_LZ->currentText(), QStringLiteral("Mensa 1"));
        EXPECT_FALSE(plat::isLoaded<frmAnzeige_WEB_Browser>() && plat::form<frmAnzeige_WEB_Browser>()->isVisible());
        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmME_LZ_Anzeigen::gemerkteEinheit = {};
    }
}
