// A sort order typed key by key into LISTE ARBEITSGRUPPE, in other letters and with a blank after it, then O K clicked
// straight after the last key: the list is sorted as the entry the text names, and the pick is remembered.
#include "ag_fixture.h"

#include "support/tippen.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {

class AgGetippt : public agtest::AgTest {};

}  // namespace

TEST_F(AgGetippt, ASortOrderTypedAndOkSortTheListByIt) {
    for (const char* k : {"1a", "2a", "1b"}) klasse(QString::fromLatin1(k));
    const QString slot =
        ag(QStringLiteral("Fußball"), QStringLiteral("Fb"), QStringLiteral("DI"), QStringLiteral("14:00 - 15:30"));
    schueler(QStringLiteral("Abel"), QStringLiteral("Xaver"), QStringLiteral("2a"), {{"GR3_DI", slot}});
    schueler(QStringLiteral("Meier"), QStringLiteral("Berta"), QStringLiteral("1a"), {{"GR3_DI", slot}});
    schueler(QStringLiteral("Zorn"), QStringLiteral("Anna"), QStringLiteral("1b"), {{"GR3_DI", slot}});
    frmAG_Anzeigen* w = plat::form<frmAG_Anzeigen>();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_EQ(w->cmbSortierung->currentText(), QStringLiteral("Nachname"));

    frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
    QSignalSpy angezeigt(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
    tippen::In(w->cmbSortierung, QStringLiteral("klasse "));
    tippen::Klick(w->cmdOK);
    ASSERT_TRUE(v->isVisible());
    ASSERT_TRUE(!angezeigt.isEmpty() || angezeigt.wait(testenv::kSchranke));
    QStringList namen;
    for (int r = 1; r <= gBericht.ListeZeile; ++r)
        if (gBericht.TypLesen(r) == QLatin1String("1")) namen << gBericht.ZelleLesen(r, 1);
    EXPECT_EQ(namen, (QStringList{"Berta Meier", "Xaver Abel", "Anna Zorn"}));
    EXPECT_EQ(w->cmbSortierung->currentText(), QStringLiteral("Klasse"));
    EXPECT_EQ(frmAG_Anzeigen::gedaechtnis.AG_Sortierung, 2);
    EXPECT_TRUE(boxen.shown().empty());
}
