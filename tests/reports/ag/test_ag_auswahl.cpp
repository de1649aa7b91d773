// The work-group attendance dialog's choice of group: the group of the last O K found again by its row after other
// groups went, the question before typed texts go, and another workstation that renames or deletes the chosen group
// after the dialog read its groups: OK writes no texts, no dates and no list, the message names the group, the
// groups are read again with none chosen, and the typed texts stay for the group chosen next.
#include "ag_fixture.h"

#include "platform/rtf.h"
#include "reports/Einheitenauswahl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

namespace {

class AgAuswahl : public agtest::AgTest {
protected:
    void SetUp() override {
        AgTest::SetUp();
        klasse(QStringLiteral("1a"));
        ag(QStringLiteral("Basteln"), QStringLiteral("Ba"), QStringLiteral("FR"), QStringLiteral("13:00 - 14:00"));
        ag(QStringLiteral("Schach"), QStringLiteral("Sch"), QStringLiteral("DI"), QStringLiteral("14:00 - 15:00"));
    }
    static frmAG_Anzeigen* oeffnen() {
        frmAG_Anzeigen* w = plat::form<frmAG_Anzeigen>();
        w->show();
        w->raise();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
    static void gruppeWaehlen(frmAG_Anzeigen* w, int index) {
        w->cmbAG->setCurrentIndex(index);
        w->cmbAG_Click();
    }
    static QStringList eintraege(const QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
        return l;
    }
    // Everything OK writes: the texts, the dates and the list.
    QStringList abbild() {
        QStringList a = testenv::rows(db, QStringLiteral("SELECT * FROM ME_LZ_AG_Notizen ORDER BY ID"));
        a << testenv::rows(db, QStringLiteral("SELECT * FROM Liste_AG ORDER BY ID"));
        a << testenv::rows(db, QStringLiteral("SELECT * FROM GR3 ORDER BY ID"));
        return a;
    }
};

}  // namespace

TEST_F(AgAuswahl, AGroupChangedElsewhereIsRefusedByNameAndTheTypedTextsStay) {
    struct Fall {
        const char* name;
        const char* aufPcB;
        QStringList danach;
    };
    const Fall faelle[] = {
        {"renamed", "UPDATE GR3 SET L_Name = 'Schach-AG' WHERE L_Name = 'Schach'", {"Basteln", "Schach-AG"}},
        {"deleted", "DELETE FROM GR3 WHERE L_Name = 'Schach'", {"Basteln"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frmAG_Anzeigen* w = oeffnen();
        gruppeWaehlen(w, w->cmbAG->findText("Schach"));
        ASSERT_EQ(w->txtTag->text(), "DI");
        w->rtfVorher->setPlainText("Bitte Brett mitbringen");
        w->rtfNachher->setPlainText("Danke");
        andererArbeitsplatz([&] { db.execute(QString::fromLatin1(f.aufPcB)); });
        const QStringList anderswo = abbild();
        boxen.clear();

        w->cmdOK->click();
        EXPECT_EQ(boxen.texts(),
                  std::vector<QString>{QStringLiteral(
                      "Die Arbeitsgruppe Schach wurde inzwischen an einem anderen Arbeitsplatz geändert oder "
                      "gelöscht. Die Liste wird neu eingelesen. Es wurde nichts gespeichert!")});
        EXPECT_EQ(abbild(), anderswo);
        EXPECT_FALSE(plat::isLoaded<frmAnzeige_WEB_Browser>() && plat::form<frmAnzeige_WEB_Browser>()->isVisible());
        EXPECT_EQ(eintraege(w->cmbAG), f.danach);
        EXPECT_EQ(w->cmbAG->currentText(), "");
        EXPECT_EQ(w->txtTag->text(), "");
        EXPECT_EQ(w->rtfVorher->toPlainText(), "Bitte Brett mitbringen");
        EXPECT_EQ(w->rtfNachher->toPlainText(), "Danke");
        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        db.execute("DELETE FROM GR3 WHERE L_Name <> 'Basteln'");
        ag(QStringLiteral("Schach"), QStringLiteral("Sch"), QStringLiteral("DI"), QStringLiteral("14:00 - 15:00"));
    }
}

// After the refusal the user picks the renamed group: its row shows and the typed texts stay. The group has texts
// of its own that the window has not shown: OK shows them and keeps both; the next OK stores the typed texts under
// the group's new name and makes the list.
TEST_F(AgAuswahl, TheTypedTextsAreStoredForTheGroupChosenAfterTheRefusal) {
    db.insert(QStringLiteral("ME_LZ_AG_Notizen"),
              {{"Typ", "Arbeitsgruppe"}, {"L_Name", "Schach-AG"}, {"Anmerkung_V", plat::plainTextToRtf("alt")}});
    frmAG_Anzeigen* w = oeffnen();
    gruppeWaehlen(w, w->cmbAG->findText("Schach"));
    w->rtfVorher->setPlainText("Bitte Brett mitbringen");
    andererArbeitsplatz([&] { db.execute("UPDATE GR3 SET L_Name = 'Schach-AG' WHERE L_Name = 'Schach'"); });
    w->cmdOK->click();
    ASSERT_EQ(boxen.texts().size(), 1u);

    gruppeWaehlen(w, w->cmbAG->findText("Schach-AG"));
    EXPECT_EQ(w->txtTag->text(), "DI");
    EXPECT_EQ(w->rtfVorher->toPlainText(), "Bitte Brett mitbringen");
    boxen.clear();
    w->cmdOK->click();
    ASSERT_EQ(boxen.texts().size(), 1u);
    EXPECT_TRUE(
        boxen.texts()[0].startsWith("Für die Liste „Schach-AG“ sind bereits Texte gespeichert. Ihre Texte "
                                    "wurden nicht gespeichert"))
        << boxen.texts()[0].toStdString();
    EXPECT_TRUE(boxen.texts()[0].contains("Text vor Tabelle: „alt“"));
    EXPECT_EQ(w->rtfVorher->toPlainText(), "Bitte Brett mitbringen");
    EXPECT_FALSE(plat::isLoaded<frmAnzeige_WEB_Browser>() && plat::form<frmAnzeige_WEB_Browser>()->isVisible());
    frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
    QSignalSpy angezeigt(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
    w->cmdOK->click();
    ASSERT_TRUE(!angezeigt.isEmpty() || angezeigt.wait(testenv::kSchranke));
    const QStringList texte = testenv::rows(
        db, QStringLiteral("SELECT L_Name, Anmerkung_V FROM ME_LZ_AG_Notizen WHERE Typ = 'Arbeitsgruppe'"));
    ASSERT_EQ(texte.size(), 1);
    EXPECT_TRUE(texte[0].startsWith("Schach-AG|")) << texte[0].toStdString();
    EXPECT_TRUE(texte[0].contains("Bitte Brett mitbringen"));
}

// A group held on two weekdays, and a second group of one name, are told apart in the drop-down list by weekday
// and time; the box's text stays the name. Another workstation saves the group's first texts after the dialog read
// it without texts: O K shows them as texts already stored for the list, keeps the typed texts and makes no list;
// the next O K stores the typed texts.
TEST_F(AgAuswahl, GroupsOfOneNameAreToldApartAndTextsSavedElsewhereAreShown) {
    ag(QStringLiteral("Schach"), QStringLiteral("Sch"), QStringLiteral("DO"), QStringLiteral("14:00 - 15:00"));
    frmAG_Anzeigen* w = oeffnen();
    QStringList angezeigt;
    for (int i = 0; i < w->cmbAG->count(); ++i) angezeigt << Einheitenauswahl::Angezeigt(w->cmbAG, i);
    EXPECT_EQ(angezeigt,
              (QStringList{"Basteln  (FR 13:00 - 14:00)", "Schach  (DI 14:00 - 15:00)", "Schach  (DO 14:00 - 15:00)"}));
    EXPECT_EQ(eintraege(w->cmbAG), (QStringList{"Basteln", "Schach", "Schach"}));
    gruppeWaehlen(w, 2);
    EXPECT_EQ(w->cmbAG->currentText(), "Schach");
    EXPECT_EQ(w->txtTag->text(), "DO");

    w->rtfVorher->setPlainText("Von PC-A");
    andererArbeitsplatz([&] {
        db.insert(QStringLiteral("ME_LZ_AG_Notizen"),
                  {{"Typ", "Arbeitsgruppe"}, {"L_Name", "Schach"}, {"Anmerkung_V", plat::plainTextToRtf("Von PC-B")}});
    });
    const QStringList anderswo = abbild();
    w->cmdOK->click();
    ASSERT_EQ(boxen.texts().size(), 1u);
    EXPECT_TRUE(
        boxen.texts()[0].startsWith("Für die Liste „Schach“ sind bereits Texte gespeichert. Ihre Texte wurden "
                                    "nicht gespeichert"))
        << boxen.texts()[0].toStdString();
    EXPECT_TRUE(boxen.texts()[0].contains("Text vor Tabelle: „Von PC-B“"));
    EXPECT_EQ(abbild(), anderswo);
    EXPECT_EQ(w->rtfVorher->toPlainText(), "Von PC-A");

    boxen.clear();
    frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
    QSignalSpy angezeigtSignal(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
    w->cmdOK->click();
    ASSERT_TRUE(!angezeigtSignal.isEmpty() || angezeigtSignal.wait(testenv::kSchranke));
    EXPECT_TRUE(boxen.shown().empty());
    const QStringList texte = testenv::rows(db, "SELECT L_Name, Anmerkung_V FROM ME_LZ_AG_Notizen");
    ASSERT_EQ(texte.size(), 1);
    EXPECT_TRUE(texte[0].contains("Von PC-A")) << texte[0].toStdString();
}

// The office chose "Tanz" at O K and deleted "Fußball MO" in the unit editor: back in the dialog, "Tanz" is chosen and
// O K lists it, not the group now at its place; so also with texts typed meanwhile. Another group picked while texts
// are typed asks first: Nein keeps the texts and "Tanz". A group gone leaves none chosen, and O K asks for one.
TEST_F(AgAuswahl, TheGroupOfTheLastOkIsFoundAgainByItsRowAfterAnotherGroupWent) {
    ag(QStringLiteral("Fußball"), QStringLiteral("Fb"), QStringLiteral("MO"), QStringLiteral("14:00 - 15:00"));
    ag(QStringLiteral("Tanz"), QStringLiteral("Ta"), QStringLiteral("DO"), QStringLiteral("15:00 - 16:00"));
    ag(QStringLiteral("Technik"), QStringLiteral("Te"), QStringLiteral("FR"), QStringLiteral("14:00 - 15:00"));
    frmAG_Anzeigen* w = oeffnen();
    ASSERT_EQ(eintraege(w->cmbAG), (QStringList{"Basteln", "Fußball", "Schach", "Tanz", "Technik"}));
    gruppeWaehlen(w, 3);
    const auto okUndWarten = [&] {
        frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
        QSignalSpy angezeigt(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
        w->cmdOK->click();
        return v->isVisible() && (!angezeigt.isEmpty() || angezeigt.wait(testenv::kSchranke));
    };
    ASSERT_TRUE(okUndWarten());
    const auto zurueck = [&] {
        w->cmdBeenden->click();
        w = oeffnen();
    };

    db.execute("DELETE FROM GR3 WHERE L_Name = 'Fußball'");
    zurueck();
    EXPECT_EQ(w->cmbAG->currentText(), "Tanz");
    EXPECT_EQ(w->txtTag->text(), "DO");
    ASSERT_TRUE(okUndWarten());
    EXPECT_EQ(gDialogZustand.frmAG_Anzeigen.cmbAG, "Tanz");
    EXPECT_TRUE(seitenText(plat::form<frmAnzeige_WEB_Browser>()).contains("TANZ"));

    // Texts typed, a group before it deleted meanwhile: still Tanz, with the texts.
    zurueck();
    w->rtfVorher->setPlainText("Bitte Schuhe mitbringen");
    db.execute("DELETE FROM GR3 WHERE L_Name = 'Basteln'");
    zurueck();
    EXPECT_EQ(w->cmbAG->currentText(), "Tanz");
    EXPECT_EQ(w->txtTag->text(), "DO");
    EXPECT_EQ(w->rtfVorher->toPlainText(), "Bitte Schuhe mitbringen");
    boxen.clear();
    boxen.answer(plat::mb::No);
    gruppeWaehlen(w, w->cmbAG->findText("Technik"));
    EXPECT_EQ(boxen.texts(),
              std::vector<QString>{"Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?"});
    EXPECT_EQ(w->cmbAG->currentText(), "Tanz");
    EXPECT_EQ(w->txtTag->text(), "DO");
    EXPECT_EQ(w->rtfVorher->toPlainText(), "Bitte Schuhe mitbringen");
    boxen.clear();
    ASSERT_TRUE(okUndWarten());
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_EQ(testenv::rows(db, "SELECT L_Name FROM ME_LZ_AG_Notizen"), QStringList{"Tanz"});

    // The group goes: none chosen, and O K asks for one instead of listing another.
    db.execute("DELETE FROM GR3 WHERE L_Name = 'Tanz'");
    zurueck();
    EXPECT_EQ(w->cmbAG->currentText(), "");
    EXPECT_EQ(w->txtTag->text(), "");
    plat::unload<frmAnzeige_WEB_Browser>();
    boxen.clear();
    w->cmdOK->click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Bitte wählen Sie eine Arbeitsgruppe aus der Liste aus!"});
    EXPECT_FALSE(plat::isLoaded<frmAnzeige_WEB_Browser>());
}

// "Fußball" meets on Monday and Wednesday; the office chooses Wednesday, types the name in small letters and ends the
// typing with Tab or Enter: Wednesday stays chosen, the typed texts stay without a question, and the list is
// Wednesday's. Left with BEENDEN, the dialog comes back to Wednesday.
TEST_F(AgAuswahl, ATypedNameOfTheChosenGroupKeepsItAndBeendenComesBackToIt) {
    const QString mo =
        ag(QStringLiteral("Fußball"), QStringLiteral("Fb"), QStringLiteral("MO"), QStringLiteral("14:00 - 15:00"));
    const QString mi =
        ag(QStringLiteral("Fußball"), QStringLiteral("Fb"), QStringLiteral("MI"), QStringLiteral("14:00 - 15:00"));
    schueler(QStringLiteral("Montag"), QStringLiteral("Moritz"), QStringLiteral("1a"), {{"GR3_MO", mo}});
    schueler(QStringLiteral("Mittwoch"), QStringLiteral("Mia"), QStringLiteral("1a"), {{"GR3_MI", mi}});
    enum class Ende { Tab, Enter, Beenden };
    const std::pair<Ende, const char*> enden[] = {
        {Ende::Tab, "Tab"}, {Ende::Enter, "Enter"}, {Ende::Beenden, "BEENDEN"}};
    for (const auto& [ende, name] : enden) {
        SCOPED_TRACE(name);
        frmAG_Anzeigen* w = oeffnen();
        ASSERT_EQ(eintraege(w->cmbAG), (QStringList{"Basteln", "Fußball", "Fußball", "Schach"}));
        gruppeWaehlen(w, 2);
        ASSERT_EQ(w->txtTag->text(), "MI");
        // Texts typed, except where BEENDEN is to show what the window remembers itself.
        if (ende != Ende::Beenden) w->rtfVorher->setPlainText("Bitte Sportzeug mitbringen");
        boxen.clear();

        w->cmbAG->setFocus(Qt::MouseFocusReason);
        w->cmbAG->lineEdit()->selectAll();
        QTest::keyClicks(w->cmbAG, "fußball");
        switch (ende) {
        case Ende::Tab: QTest::keyClick(w->cmbAG, Qt::Key_Tab); break;
        case Ende::Enter: QTest::keyClick(w->cmbAG, Qt::Key_Return); break;
        case Ende::Beenden: QTest::mouseClick(w->cmdBeenden, Qt::LeftButton); break;
        }
        QCoreApplication::processEvents();
        if (ende == Ende::Tab) {
            EXPECT_FALSE(w->cmbAG->hasFocus());
        }
        if (ende == Ende::Beenden) {
            EXPECT_FALSE(w->isVisible());
            // Another window in between, as the main window is when the office opens the list again.
            QWidget anderes;
            anderes.show();
            anderes.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&anderes));
            w = oeffnen();
        }
        EXPECT_TRUE(boxen.shown().empty());
        EXPECT_EQ(w->cmbAG->currentText(), "Fußball");
        EXPECT_EQ(w->txtTag->text(), "MI");
        if (ende != Ende::Beenden) {
            EXPECT_EQ(w->rtfVorher->toPlainText(), "Bitte Sportzeug mitbringen");
        }

        frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
        QSignalSpy angezeigt(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
        w->cmdOK->click();
        ASSERT_TRUE(v->isVisible());
        ASSERT_TRUE(!angezeigt.isEmpty() || angezeigt.wait(testenv::kSchranke));
        const QString seite = seitenText(v);
        EXPECT_TRUE(seite.contains("Mia Mittwoch")) << seite.toStdString();
        EXPECT_FALSE(seite.contains("Moritz")) << seite.toStdString();

        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmAG_Anzeigen::gedaechtnis = {};
        db.execute("DELETE FROM ME_LZ_AG_Notizen");
    }
}
