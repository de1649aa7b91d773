// Texts typed key by key into the lists of LISTE NOTIZEN: "Mensa " into the ME/LZ/AG list gives the canteen notes,
// however the typing ends, also with a click on O K straight after the last key; Enter in any list is O K.
#include "platform/typedlist.h"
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
        const std::int64_t carl = db.insert(
            QStringLiteral("Stammdaten"),
            {{"SCH_Name", "Kern"}, {"SCH_Vorname", "Carl"}, {"Klasse", "4a"}, {"Schulstufe", 4}, {"aktiv", true}});
        notiz(carl, "GR3", "Chor", "DO", "nur donnerstags");
        db.insert(QStringLiteral("Unterrichtseinheiten"), {{"ID", 1}, {"Zeit", "08:00 - 08:45"}, {"Sort_NR", 1}});
        db.insert(QStringLiteral("Unterrichtseinheiten"), {{"ID", 2}, {"Zeit", "08:50 - 09:35"}, {"Sort_NR", 2}});
        db.insert(QStringLiteral("WP_Notiz"),
                  {{"ID", 1}, {"SCH_ID", anna}, {"UE", "08:00 - 08:45"}, {"Tag", "MO"}, {"Notiz", "Frühbetreuung"}});
        db.insert(QStringLiteral("WP_Notiz"),
                  {{"ID", 2}, {"SCH_ID", carl}, {"UE", "08:50 - 09:35"}, {"Tag", "DI"}, {"Notiz", "Logopädie"}});
    }
    void TearDown() override {
        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BerichtTest::TearDown();
    }
    // The dialog in its mode as the menu opens it, the active window.
    frmListeNotizen* oeffnen(const char* modus) {
        frmListeNotizen* w = plat::form<frmListeNotizen>();
        w->Tag = QString::fromLatin1(modus);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        w->Form_Activate();
        return w;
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

// Enter in any list of the dialog is O K, once the typing ended, in both modes: "4a" typed into the class list and
// Enter lists the notes of class 4A. Where the end of the typing refuses the text, Enter runs nothing.
TEST_F(NotizlisteGetippt, EnterInAListIsOKOnceTheTypingEnded) {
    struct Fall {
        const char* modus;
        QComboBox* frmListeNotizen::*liste;
        const char* text;
        QStringList notizen;  // the notes listed, column 6 (41) or 5 (42)
    };
    const Fall faelle[] = {
        {"ME_LZ_AG", &frmListeNotizen::cmbKlasse, "4a", {"nur donnerstags"}},
        {"ME_LZ_AG", &frmListeNotizen::cmbME_LZ_AG, "lernzeit", {"kommt später"}},
        {"TP", &frmListeNotizen::cmbME_LZ_AG, "08:50 - 09:35", {"Logopädie"}},
        {"TP", &frmListeNotizen::cmbTag, "mo", {"Frühbetreuung"}},
    };
    frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.modus << " \"" << f.text << '"');
        frmListeNotizen::positionen = {};
        frmListeNotizen* w = oeffnen(f.modus);
        QSignalSpy angezeigt(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
        tippen::MitEnter(w->*f.liste, QString::fromUtf8(f.text));
        ASSERT_TRUE(v->isVisible());
        ASSERT_TRUE(!angezeigt.isEmpty() || angezeigt.wait(testenv::kSchranke));
        QStringList notizen;
        for (int r = 1; r <= gBericht.ListeZeile; ++r)
            notizen << gBericht.ZelleLesen(r, QLatin1String(f.modus) == QLatin1String("TP") ? 5 : 6);
        EXPECT_EQ(notizen, f.notizen);
        EXPECT_TRUE(w->isHidden());
        EXPECT_TRUE(boxen.shown().empty());
        v->hide();
    }

    // This dialog's lists take every text; a rule that refuses one stands for a window's rule here.
    frmListeNotizen* w = oeffnen("ME_LZ_AG");
    plat::setTypingRule(w->cmbKlasse, [] { return false; });
    tippen::MitEnter(w->cmbKlasse, QStringLiteral("4a"));
    QTest::qWait(50);
    EXPECT_FALSE(v->isVisible());
    EXPECT_TRUE(w->isVisible());

    // Enter on BEENDEN with the focus is BEENDEN.
    w->cmdBeenden->setFocus(Qt::TabFocusReason);
    tippen::Taste(Qt::Key_Return);
    EXPECT_TRUE(w->isHidden());
    EXPECT_FALSE(v->isVisible());
}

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
