// "Mensa " typed key by key into the ME/LZ/AG list of LISTE NOTIZEN: the list holds the canteen notes, however the
// typing ends, also with a click on O K straight after the last key.
#include "reports/notizen/ListeNotizen.h"
#include "reports/notizen/frmListeNotizen.h"
#include "support/berichtstest.h"
#include "support/tippen.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {

class NotizlisteGetippt : public berichtstest::BerichtTest {
protected:
    void SetUp() override {
        BerichtTest::SetUp();
        ListeNotizen::Registrieren();
        frmListeNotizen::positionen = {};
        const std::int64_t anna = db.insert(
            QStringLiteral("Stammdaten"),
            {{"SCH_Name", "Berg"}, {"SCH_Vorname", "Anna"}, {"Klasse", "2a"}, {"Schulstufe", 2}, {"aktiv", true}});
        notiz(anna, "GR1", "Mensa 1", "MO", "vegetarisch");
        notiz(anna, "GR2", "Lernzeit", "DI", "kommt später");
    }
    void TearDown() override {
        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BerichtTest::TearDown();
    }
    void notiz(std::int64_t id, const char* gr, const char* lName, const char* tag, const char* text) {
        db.insert(QStringLiteral("SCH_Notiz"), {{"SCH_ID", id},
                                                {"GR", gr},
                                                {"L_Name", lName},
                                                {"Tag", tag},
                                                {"Zeit", "12:00 - 12:30"},
                                                {"Notiz", QString::fromUtf8(text)}});
    }
};

}  // namespace

TEST_F(NotizlisteGetippt, AGroupTypedWithABlankListsItsNotes) {
    enum class Ende { TabDannOK, KlickAufOK };
    for (const Ende ende : {Ende::TabDannOK, Ende::KlickAufOK}) {
        SCOPED_TRACE(static_cast<int>(ende));
        frmListeNotizen::positionen = {};
        frmListeNotizen* w = plat::form<frmListeNotizen>();
        w->Tag = QStringLiteral("ME_LZ_AG");
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        w->Form_Activate();
        ASSERT_EQ(w->cmbME_LZ_AG->currentText(), QStringLiteral("Alle"));
        frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
        QSignalSpy angezeigt(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
        if (ende == Ende::TabDannOK)
            tippen::MitTab(w->cmbME_LZ_AG, QStringLiteral("Mensa "));
        else
            tippen::In(w->cmbME_LZ_AG, QStringLiteral("Mensa "));
        tippen::Klick(w->cmdOK);
        ASSERT_TRUE(v->isVisible());
        ASSERT_TRUE(!angezeigt.isEmpty() || angezeigt.wait(testenv::kSchranke));
        ASSERT_EQ(gBericht.ListeZeile, 1);
        EXPECT_EQ(gBericht.ZelleLesen(1, 4), QStringLiteral("Mensa 1"));
        EXPECT_EQ(gBericht.ZelleLesen(1, 6), QStringLiteral("vegetarisch"));
        EXPECT_TRUE(boxen.shown().empty());
        v->hide();
    }
}
