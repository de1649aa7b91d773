// The canteen and study-time list dialog: its layouts, the unit and class choice, the texts it keeps, OK with
// the viewer, and the main window's entries that open it.
#include "mensa_fixture.h"

#include "app/frmStart.h"
#include "platform/rtf.h"
#include "reports/listentexte/frmListentext.h"
#include "reports/listentexte/mdlListentexte.h"
#include "reports/mensa/frmME_LZ_Anzeigen.h"
#include "support/tippen.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

using namespace mensatest;

namespace {

class MensaDialog : public MensaTest {
protected:
    // Clicks OK and waits until the viewer has written and shown the list; false when no viewer came.
    bool okUndWarten(frmME_LZ_Anzeigen* w) {
        frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
        QSignalSpy angezeigt(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
        w->cmdOK->click();
        if (!v->isVisible()) return false;
        return !angezeigt.isEmpty() || angezeigt.wait(testenv::kSchranke);
    }
    QStringList texte() {
        return testenv::rows(db, QStringLiteral("SELECT Typ, Klasse, L_Name, K_Name, Zeit, Zeit_K_Name FROM "
                                                "ME_LZ_AG_Notizen ORDER BY ID"));
    }
    static QStringList eintraege(QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
        return l;
    }
};

}  // namespace

TEST_F(MensaDialog, ThreeLayoutsInBothModesShowTheirFramesAndClassLists) {
    struct Fall {
        int listenart;
        bool mensa;
        QStringList klassen;
    };
    const Fall faelle[] = {{1, true, {"A", "B"}},  {3, true, {"1A", "1B", "2A"}},  {2, true, {}},
                           {1, false, {"A", "B"}}, {3, false, {"1A", "1B", "2A"}}, {2, false, {}}};
    for (const Fall& f : faelle) {
        frmME_LZ_Anzeigen* w = oeffnen(f.listenart, f.mensa);
        const bool einheit = f.listenart == 2;
        EXPECT_EQ(w->caption(), f.mensa ? QStringLiteral("LISTE MENSA") : QStringLiteral("LISTE LERNZEIT"));
        EXPECT_EQ(gListenNr, f.mensa ? 4 : 5);
        EXPECT_EQ(w->lblME_LZ->text(), f.mensa ? QStringLiteral("ME:") : QStringLiteral("LZ:"));
        EXPECT_EQ(w->frmAuswahl2->title(),
                  f.mensa ? QStringLiteral("AUSWAHL MENSA") : QStringLiteral("AUSWAHL LERNZEIT"));
        EXPECT_EQ(w->frmAuswahl1->isVisible(), !einheit);
        EXPECT_EQ(w->frmAnmerkungen->isVisible(), !einheit);
        EXPECT_EQ(w->frmAuswahl2->isVisible(), einheit);
        EXPECT_EQ(eintraege(w->cmbKlasse), f.klassen) << f.listenart;
        EXPECT_EQ(w->cmbKlasse->currentIndex(), f.klassen.isEmpty() ? -1 : 0);
        EXPECT_EQ(w->height(), plat::twips(einheit ? 7200 - 450 : 8400 - 450));
        if (f.mensa) {
            EXPECT_EQ(eintraege(w->cmbME_LZ), QStringList({"Mensa 1", "Mensa 2"}));
            ASSERT_EQ(w->lstME_LZ->count(), 2);
            EXPECT_EQ(w->lstME_LZ->item(1)->text(), QStringLiteral("Mensa 2  (12:15 - 12:45 M2)"));
            EXPECT_EQ(w->txtZeit->text(), QStringLiteral("11:45 - 12:15"));
        } else {
            EXPECT_EQ(eintraege(w->cmbME_LZ), QStringList({"Lernzeit 1"}));
            EXPECT_EQ(w->txtZeit_K_Name->text(), kL1);
        }
    }
    // The shared selection reset by another opener: the window keeps the mode and layout of its opening.
    frmME_LZ_Anzeigen* w = oeffnen(1);
    mdlAllgemein::Auswahl_Zuruecksetzen();
    w->Form_Activate();
    EXPECT_EQ(w->caption(), QStringLiteral("LISTE MENSA"));
    EXPECT_EQ(gListenNr, 4);
    EXPECT_EQ(eintraege(w->cmbKlasse), QStringList({"A", "B"}));
    EXPECT_EQ(eintraege(w->cmbME_LZ), QStringList({"Mensa 1", "Mensa 2"}));
    EXPECT_TRUE(w->cmdOK->isEnabled());

    // Never given a mode by an opener: nothing is offered and OK is off.
    plat::unload<frmME_LZ_Anzeigen>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mdlAllgemein::Auswahl_Zuruecksetzen();
    w = plat::form<frmME_LZ_Anzeigen>();
    w->show();
    w->Form_Activate();
    EXPECT_EQ(w->cmbME_LZ->count(), 0);
    EXPECT_FALSE(w->cmdOK->isEnabled());
    EXPECT_TRUE(boxen.shown().empty());
}

TEST_F(MensaDialog, TextsSurviveSavingClosingAndReopeningAndAppearInTheList) {
    frmME_LZ_Anzeigen* w = oeffnen(1);
    waehlen(w->cmbME_LZ, 1);  // Mensa 2
    EXPECT_EQ(w->txtZeit->text(), QStringLiteral("12:15 - 12:45"));
    w->txtVon->setText(QStringLiteral("02.09."));
    w->txtBis->setText(QStringLiteral("06.09."));
    w->rtfVorher->setPlainText(QStringLiteral("l'été"));
    w->rtfNachher->setPlainText(QStringLiteral("€ 5"));
    ASSERT_TRUE(okUndWarten(w));
    EXPECT_EQ(gAuswahlKlasse, QStringLiteral("A"));
    EXPECT_EQ(texte(), QStringList({"Mensa|A|Mensa 2|M2|12:15 - 12:45|12:15 - 12:45 M2"}));
    const QStringList b = rumpf();
    EXPECT_TRUE(b.contains(QStringLiteral("<h1>MENSA 2 - Klassen: A</h1>")));
    EXPECT_TRUE(b.contains(QStringLiteral("Woche: 02.09. - 06.09.")));
    EXPECT_TRUE(b.contains(QStringLiteral("l'été<br />")));
    EXPECT_TRUE(b.contains(QStringLiteral("€ 5<br />")));
    const QString seite = seitenText(plat::form<frmAnzeige_WEB_Browser>());
    EXPECT_TRUE(seite.contains(QStringLiteral("l'été"))) << seite.toStdString();
    EXPECT_TRUE(seite.contains(QStringLiteral("€ 5"))) << seite.toStdString();
    EXPECT_TRUE(seite.contains(QStringLiteral("Dora Dorn"))) << seite.toStdString();

    // Back from the viewer: the same unit, the first class, the stored texts.
    w->Form_Activate();
    EXPECT_EQ(w->cmbME_LZ->currentText(), QStringLiteral("Mensa 2"));
    EXPECT_EQ(w->rtfVorher->toPlainText(), QStringLiteral("l'été"));
    EXPECT_EQ(w->txtVon->text(), QStringLiteral("02.09."));
    waehlen(w->cmbKlasse, 1);  // letter B has no texts
    EXPECT_EQ(w->rtfVorher->toPlainText(), QString());
    waehlen(w->cmbKlasse, 0);
    EXPECT_EQ(w->rtfNachher->toPlainText(), QStringLiteral("€ 5"));
    // Typing not saved stays through the next activation, with the class it was typed for.
    waehlen(w->cmbKlasse, 1);
    w->rtfVorher->setPlainText(QStringLiteral("nicht gespeichert"));
    w->Form_Activate();
    EXPECT_EQ(w->rtfVorher->toPlainText(), QStringLiteral("nicht gespeichert"));
    EXPECT_EQ(w->cmbKlasse->currentText(), QStringLiteral("B"));

    // Closed through the title bar, the typing given up when asked: unloaded; reopened it starts with empty week
    // boxes at the remembered unit.
    boxen.answer(plat::mb::Yes);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(boxen.texts(),
              std::vector<QString>{"Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?"});
    boxen.clear();
    EXPECT_FALSE(plat::isLoaded<frmME_LZ_Anzeigen>());
    EXPECT_TRUE(ListeMensa::gDialogwerte.rtfVorher.isEmpty());
    w = oeffnen(1);
    EXPECT_EQ(w->txtVon->text(), QString());
    EXPECT_EQ(w->cmbME_LZ->currentText(), QStringLiteral("Mensa 2"));
    EXPECT_EQ(w->rtfVorher->toPlainText(), QStringLiteral("l'été"));
    EXPECT_EQ(w->rtfNachher->toPlainText(), QStringLiteral("€ 5"));

    // The class layout keeps its own pair under the class; the letter's pair is not offered there.
    w = oeffnen(3);
    EXPECT_EQ(w->cmbKlasse->currentText(), QStringLiteral("1A"));
    EXPECT_EQ(w->rtfVorher->toPlainText(), QString());
    w->rtfVorher->setPlainText(QStringLiteral("nur 1A"));
    ASSERT_TRUE(okUndWarten(w));
    EXPECT_EQ(texte().last(), QStringLiteral("Mensa|1A|Mensa 2|M2|12:15 - 12:45|12:15 - 12:45 M2"));
    EXPECT_TRUE(boxen.shown().empty());
}

// A database of an older version holds two rows for the list of letter A and unit M1 (the second one under the
// list's own slot text, written as the texts of a Monday list after a correction of the unit's other day): the
// dialog offers that one, and OK writes the texts into it, without a word, leaves the other row as it was and makes
// the list.
TEST_F(MensaDialog, TwoStoredRowsForOneListOfferTheListsOwnAndOkWritesOnlyIt) {
    for (const QString& slot : {QStringLiteral("12:00 - 12:30 M1"), kM1})
        db.insert(QStringLiteral("ME_LZ_AG_Notizen"), {{"Typ", "Mensa"},
                                                       {"Klasse", "A"},
                                                       {"K_Name", "M1"},
                                                       {"Zeit_K_Name", slot},
                                                       {"Anmerkung_V", plat::plainTextToRtf(slot)}});
    frmME_LZ_Anzeigen* w = oeffnen(1);
    ASSERT_EQ(w->txtZeit_K_Name->text(), kM1);
    EXPECT_EQ(w->rtfVorher->toPlainText(), kM1);
    w->rtfVorher->setPlainText(QStringLiteral("neu"));
    ASSERT_TRUE(okUndWarten(w));
    EXPECT_TRUE(boxen.shown().empty());
    const QStringList zeilen =
        testenv::rows(db, QStringLiteral("SELECT Klasse, Zeit_K_Name, Anmerkung_V FROM ME_LZ_AG_Notizen ORDER BY ID"));
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen[0], "A|12:00 - 12:30 M1|" + plat::plainTextToRtf(QStringLiteral("12:00 - 12:30 M1")));
    EXPECT_TRUE(zeilen[1].startsWith("A|" + kM1 + "|")) << zeilen[1].toStdString();
    EXPECT_TRUE(zeilen[1].contains(QStringLiteral("neu"))) << zeilen[1].toStdString();
    EXPECT_TRUE(rumpf().contains(QStringLiteral("neu<br />")));
}

TEST_F(MensaDialog, UnitsSharingALongNameAreToldApartByTheirSlot) {
    einheit("GR1", "M9", "Mensa 1", "13:00 - 13:30", {"MO"});
    schueler("Haas", "Hanna", "1a", true, {{"GR1_MO", QStringLiteral("13:00 - 13:30 M9")}});
    frmME_LZ_Anzeigen* w = oeffnen(1);
    EXPECT_EQ(eintraege(w->cmbME_LZ), QStringList({"Mensa 1", "Mensa 1", "Mensa 2"}));
    waehlen(w->cmbME_LZ, 1);
    EXPECT_EQ(w->txtZeit->text(), QStringLiteral("13:00 - 13:30"));
    EXPECT_EQ(w->txtZeit_K_Name->text(), QStringLiteral("13:00 - 13:30 M9"));
    w->rtfVorher->setPlainText(QStringLiteral("spät"));
    ASSERT_TRUE(okUndWarten(w));
    EXPECT_EQ(texte(), QStringList({"Mensa|A|Mensa 1|M9|13:00 - 13:30|13:00 - 13:30 M9"}));
    const QStringList b = rumpf();
    EXPECT_TRUE(b.contains(QStringLiteral("ZEIT: 13:00 - 13:30 - Mensa 1")));
    EXPECT_FALSE(b.filter(QStringLiteral("Hanna Haas")).isEmpty());
    EXPECT_TRUE(b.filter(QStringLiteral("Anna Adler")).isEmpty());
    waehlen(w->cmbME_LZ, 0);
    EXPECT_EQ(w->rtfVorher->toPlainText(), QString());
    waehlen(w->cmbME_LZ, 1);
    EXPECT_EQ(w->rtfVorher->toPlainText(), QStringLiteral("spät"));
}

// A mode without units keeps nothing of the unit chosen in the other mode: empty time boxes, and OK says that
// there is no unit, saves no texts and makes no list.
TEST_F(MensaDialog, AModeWithoutUnitsShowsNoTimeAndOkSavesNothing) {
    db.execute(QStringLiteral("DELETE FROM GR2"));
    for (const int listenart : {3, 1}) {
        SCOPED_TRACE(listenart);
        frmME_LZ_Anzeigen* w = oeffnen(listenart);
        ASSERT_EQ(w->txtZeit->text(), QStringLiteral("11:45 - 12:15"));
        w = oeffnen(listenart, false);
        EXPECT_EQ(w->cmbME_LZ->count(), 0);
        EXPECT_EQ(w->txtZeit->text(), QString());
        EXPECT_EQ(w->txtZeit_K_Name->text(), QString());
        EXPECT_EQ(w->txtK_Name->text(), QString());
        w->rtfVorher->setPlainText(QStringLiteral("Text"));
        boxen.clear();
        EXPECT_FALSE(okUndWarten(w));
        EXPECT_EQ(boxen.texts(), std::vector<QString>({QStringLiteral("Es ist keine Lernzeit angelegt!")}));
        EXPECT_TRUE(texte().isEmpty());
        EXPECT_EQ(w->rtfVorher->toPlainText(), QStringLiteral("Text"));
    }
    // Canteen mode without units says the same of the canteen.
    db.execute(QStringLiteral("DELETE FROM GR1"));
    frmME_LZ_Anzeigen* w = oeffnen(3);
    boxen.clear();
    EXPECT_FALSE(okUndWarten(w));
    EXPECT_EQ(boxen.texts(), std::vector<QString>({QStringLiteral("Es ist keine Mensa-Einheit angelegt!")}));
    EXPECT_TRUE(texte().isEmpty());
}

TEST_F(MensaDialog, UnitListMarksAllBuildsTheMarkedUnitsAndAsksForAMark) {
    frmME_LZ_Anzeigen* w = oeffnen(2);
    // Nothing marked: the message, no viewer, no text saved.
    w->cmdOK->click();
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(boxen.shown()[0].text, QStringLiteral("Sie haben keine Markierung vorgenommen!"));
    EXPECT_FALSE(plat::isLoaded<frmAnzeige_WEB_Browser>() && plat::form<frmAnzeige_WEB_Browser>()->isVisible());
    w->chkME_LZ_Y_N->click();
    EXPECT_EQ(w->lstME_LZ->selectedItems().size(), 2);
    w->chkME_LZ_Y_N->click();
    EXPECT_EQ(w->lstME_LZ->selectedItems().size(), 0);
    w->lstME_LZ->item(1)->setSelected(true);
    ASSERT_TRUE(okUndWarten(w));
    const QStringList b = rumpf();
    EXPECT_TRUE(b.contains(QStringLiteral("<h1>Mensa</h1>")));
    EXPECT_EQ(b.filter(QStringLiteral("<TABLE")).size(), 1);
    EXPECT_TRUE(b.contains(QStringLiteral("Mensa 2:  12:15 - 12:45")));
    EXPECT_TRUE(texte().isEmpty());
    // Back from the viewer: the marks are gone, the tick stays until clicked.
    w->chkME_LZ_Y_N->setChecked(true);
    w->Form_Activate();
    EXPECT_EQ(w->lstME_LZ->selectedItems().size(), 0);
    EXPECT_TRUE(w->chkME_LZ_Y_N->isChecked());
}

// Enter on the button with the focus presses it once, as Space does: O K asks once for a mark; BEENDEN leaves.
TEST_F(MensaDialog, EnterOnTheFocusedButtonPressesItOnce) {
    frmME_LZ_Anzeigen* w = oeffnen(2);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QSignalSpy gedrueckt(w->cmdOK, &QAbstractButton::clicked);
    w->cmdOK->setFocus(Qt::TabFocusReason);
    tippen::Taste(Qt::Key_Return);
    EXPECT_EQ(gedrueckt.count(), 1);
    EXPECT_EQ(boxen.texts(), std::vector<QString>{QStringLiteral("Sie haben keine Markierung vorgenommen!")});

    w->cmdBeenden->setFocus(Qt::TabFocusReason);
    tippen::Taste(Qt::Key_Return);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(MensaDialog, AFailingBuilderShowsItsMessageAndNoViewerAndKeepsTheTexts) {
    frmME_LZ_Anzeigen* w = oeffnen(1);
    w->rtfVorher->setPlainText(QStringLiteral("bleibt"));
    db.execute(QStringLiteral("DROP TABLE SCH_Notiz"));
    EXPECT_FALSE(okUndWarten(w));
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_TRUE(boxen.shown()[0].text.startsWith(QStringLiteral("Die Liste konnte nicht erstellt werden.")));
    EXPECT_EQ(w->rtfVorher->toPlainText(), QStringLiteral("bleibt"));
}

TEST_F(MensaDialog, MainWindowEntriesOpenTheDialogInItsLayoutsAndTheTextEditor) {
    frmStart* start = plat::form<frmStart>();  // the start-up finds the database of the root folder
    struct Fall {
        const char* eintrag;
        int listenart;
        bool mensa;
    };
    const Fall faelle[] = {{"mnuListeMensaKlasse", 3, true},
                           {"mnuListeMensaKlassenGruppiert", 1, true},
                           {"mnuListeMensaEinheit", 2, true},
                           {"mnuListeLernzeitKlasse", 3, false},
                           {"mnuListeLernzeitKlassenGruppiert", 1, false},
                           {"mnuListeLernzeit_Lernzeiten", 2, false}};
    for (const Fall& f : faelle) {
        auto* a = start->findChild<QAction*>(QString::fromLatin1(f.eintrag));
        ASSERT_NE(a, nullptr) << f.eintrag;
        a->trigger();
        frmME_LZ_Anzeigen* w = plat::form<frmME_LZ_Anzeigen>();
        w->Form_Activate();
        EXPECT_TRUE(w->isVisible()) << f.eintrag;
        EXPECT_EQ(gME_LZ_Listenart, f.listenart) << f.eintrag;
        EXPECT_EQ(gModusMensa, f.mensa);
        EXPECT_EQ(gModusLernzeit, !f.mensa);
        EXPECT_EQ(gListenNr, f.mensa ? 4 : 5);
        EXPECT_EQ(w->frmAuswahl2->isVisible(), f.listenart == 2) << f.eintrag;
    }
    // The list-text entries stay switched off; their handlers open the editor in its mode.
    EXPECT_FALSE(start->findChild<QAction*>(QStringLiteral("mnuListentexte"))->isEnabled());
    for (const char* tag : {"Mensa", "Lernzeit", "Arbeitsgruppe"}) {
        start->findChild<QAction*>(QStringLiteral("mnuListentext") + QString::fromLatin1(tag))->trigger();
        EXPECT_EQ(plat::form<frmListentext>()->Tag, QString::fromLatin1(tag));
        EXPECT_TRUE(plat::form<frmListentext>()->isVisible());
    }
}

TEST_F(MensaDialog, ControlsCarryTheirNames) {
    frmME_LZ_Anzeigen* w = oeffnen(1);
    for (const char* name :
         {"frmAuswahl1",    "cmbKlasse",      "lblKlasse",     "cmbME_LZ",    "lblME_LZ",  "txtZeit",
          "lblZeit",        "txtZeit_K_Name", "txtK_Name",     "frmAuswahl2", "lstME_LZ",  "chkME_LZ_Y_N",
          "frmAnmerkungen", "txtVon",         "lblVon",        "txtBis",      "lblBis",    "rtfVorher",
          "lblAnmVorher",   "rtfNachher",     "lblAnmNachher", "cmdOK",       "cmdBeenden"})
        EXPECT_NE(w->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(w->objectName(), QStringLiteral("frmME_LZ_Anzeigen"));
    w->cmdBeenden->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(plat::isLoaded<frmME_LZ_Anzeigen>());
}
