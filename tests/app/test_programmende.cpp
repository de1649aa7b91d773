// Ending the program while a window holds input the user typed and has not saved, shown or hidden: the main
// window's close box and Datei > Beenden ask first (Nein the default); Nein keeps the program, the window (shown
// again where it was hidden) and its input (the window has the keyboard), Ja ends the program and every window gives
// back what it holds. Nothing typed: no question.
#include "app/frmStart.h"
#include "app/hauptfenster_schule.h"
#include "notes/frmWP_Notizen.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "pupils/frmSchuelerIn.h"
#include "reports/ag/frmAG_Anzeigen.h"
#include "reports/listentexte/frmListentext.h"
#include "reports/mensa/frmME_LZ_Anzeigen.h"
#include "reports/tagesplan/frmWochenplan.h"
#include "units/frmBelegungsplan_ME_LZ.h"
#include "units/frmME_LZ_AG.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <functional>

namespace {

class Programmende : public HauptfensterSchule {
protected:
    // The day plan with a class key chosen, its header text in the editor.
    QWidget* tagesplan() {
        imHauptfenster(start->mnuTagesplan);
        auto* w = plat::form<frmWochenplan>();
        w->cmbKlasseText->setCurrentIndex(1);
        return w;
    }
};

// One window the user types into: how it is opened, what is typed, and what it shows of the typing.
struct Fall {
    const char* name;
    std::function<QWidget*()> oeffnen;
    std::function<void(QWidget*)> tippen;
    std::function<QString(QWidget*)> lesen;
};

// The unit editor in the work-group correction, a work group chosen in its list.
QWidget* arbeitsgruppeGewaehlt(frmStart* start) {
    start->mnuArbeitsgruppenKorrektur->trigger();
    QApplication::processEvents();
    auto* w = plat::form<frmME_LZ_AG>();
    w->lvwME_LZ_AG->selectIndex(1);
    emit w->lvwME_LZ_AG->itemClicked1(1);
    return w;
}

QWidget* schuelerfenster(frmStart* start) {
    start->mnuSchuelerIn_Korrektur->trigger();
    QApplication::processEvents();
    auto* w = plat::form<frmSchuelerIn>();
    w->lvwStammdaten->selectIndex(1, true);
    w->ListViewStammdaten_Click();
    QApplication::processEvents();
    return w;
}

TEST_F(Programmende, TheProgramAsksBeforeTypedInputIsLostAndNeinKeepsItAll) {
    const Fall faelle[] = {
        {"pupil window", [this] { return schuelerfenster(start); },
         [](QWidget* w) { static_cast<frmSchuelerIn*>(w)->txtSCH[1]->setText("Getippt"); },
         [](QWidget* w) { return static_cast<frmSchuelerIn*>(w)->txtSCH[1]->text(); }},
        {"day-plan notes",
         [this] {
             imHauptfenster(start->mnuWP_Notizen_Neu);
             return static_cast<QWidget*>(plat::form<frmWP_Notizen>());
         },
         [](QWidget* w) { static_cast<frmWP_Notizen*>(w)->txtNotiz->setText("Getippt"); },
         [](QWidget* w) { return static_cast<frmWP_Notizen*>(w)->txtNotiz->text(); }},
        {"canteen list dialog",
         [this] {
             imHauptfenster(start->mnuListeMensaKlasse);
             return static_cast<QWidget*>(plat::form<frmME_LZ_Anzeigen>());
         },
         [](QWidget* w) { static_cast<frmME_LZ_Anzeigen*>(w)->rtfVorher->setPlainText("Getippt"); },
         [](QWidget* w) { return static_cast<frmME_LZ_Anzeigen*>(w)->rtfVorher->toPlainText(); }},
        {"day plan, a class's header text", [this] { return tagesplan(); },
         [](QWidget* w) { static_cast<frmWochenplan*>(w)->rtfTextWP->setPlainText("Getippt"); },
         [](QWidget* w) { return static_cast<frmWochenplan*>(w)->rtfTextWP->toPlainText(); }},
        {"unit editor, new canteen unit",
         [this] {
             imHauptfenster(start->mnuMensaNeu);
             return static_cast<QWidget*>(plat::form<frmME_LZ_AG>());
         },
         [](QWidget* w) { static_cast<frmME_LZ_AG*>(w)->txtME_LZ_AG[1]->setText("Getippt"); },
         [](QWidget* w) { return static_cast<frmME_LZ_AG*>(w)->txtME_LZ_AG[1]->text(); }},
        {"unit editor, work-group correction", [this] { return arbeitsgruppeGewaehlt(start); },
         [](QWidget* w) { static_cast<frmME_LZ_AG*>(w)->txtME_LZ_AG[5]->setText("Getippt"); },
         [](QWidget* w) { return static_cast<frmME_LZ_AG*>(w)->txtME_LZ_AG[5]->text(); }},
        {"maximum places",
         [this] {
             imHauptfenster(start->mnuBelegungplanME);
             return static_cast<QWidget*>(plat::form<frmBelegungsplan_ME_LZ>());
         },
         [](QWidget* w) { static_cast<frmBelegungsplan_ME_LZ*>(w)->txtPlaetze_A[0]->setText("Getippt"); },
         [](QWidget* w) { return static_cast<frmBelegungsplan_ME_LZ*>(w)->txtPlaetze_A[0]->text(); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        aktivieren(start);
        QWidget* w = f.oeffnen();
        ASSERT_TRUE(w->isVisible());
        f.tippen(w);
        const QString frage = QStringLiteral(
                                  "Im Fenster „%1“ sind Eingaben noch nicht gespeichert. Wollen Sie das "
                                  "Programm trotzdem beenden? Die Eingaben gehen dann verloren.")
                                  .arg(w->windowTitle());

        // The main window's close box and Datei > Beenden, each answered with the default (Nein).
        boxen.clear();
        start->close();
        QApplication::processEvents();
        start->mnuBeenden_Click();
        QApplication::processEvents();
        ASSERT_EQ(boxen.shown().size(), 2u);
        for (const plat::ShownBox& b : boxen.shown()) {
            EXPECT_EQ(b.text, frage);
            EXPECT_EQ(b.title, "Programm beenden");
            EXPECT_EQ(b.style, plat::mb::YesNo + plat::mb::Question + plat::mb::DefaultButton2);
        }
        ASSERT_TRUE(plat::isLoaded<frmStart>());
        EXPECT_TRUE(start->isVisible());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(f.lesen(w), "Getippt");
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));  // the window with the input has the keyboard

        // Ja: the program ends, every window goes.
        boxen.clear();
        boxen.answer(plat::mb::Yes);
        QPointer<frmStart> haupt(start);
        start->mnuBeenden_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(boxen.shown().size(), 1u);
        EXPECT_EQ(boxen.pendingAnswers(), 0u);
        EXPECT_FALSE(plat::isLoaded<frmStart>());
        EXPECT_TRUE(plat::loadedForms().empty());
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Stammdaten WHERE PC_Name <> ''").toLong(), 0);
        start = plat::form<frmStart>();  // the next case starts the program again
    }
}

// The canteen list dialog left with BEENDEN keeps its typed texts for its next opening: Datei > Beenden asks about
// it all the same. Nein shows it again with its texts and the keyboard; Ja ends the program.
TEST_F(Programmende, AListDialogHiddenWithTypedTextsIsAskedAboutToo) {
    imHauptfenster(start->mnuListeMensaKlasse);
    auto* w = plat::form<frmME_LZ_Anzeigen>();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->rtfVorher->setPlainText("Getippt");
    QTest::mouseClick(w->cmdBeenden, Qt::LeftButton);
    ASSERT_FALSE(w->isVisible());

    boxen.clear();
    aktivieren(start);
    start->mnuBeenden->trigger();
    QApplication::processEvents();
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(boxen.shown()[0].text,
              "Im Fenster „LISTE MENSA“ sind Eingaben noch nicht gespeichert. Wollen Sie das "
              "Programm trotzdem beenden? Die Eingaben gehen dann verloren.");
    EXPECT_EQ(boxen.shown()[0].title, "Programm beenden");
    ASSERT_TRUE(plat::isLoaded<frmStart>());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(w->windowTitle(), "LISTE MENSA");
    EXPECT_EQ(w->rtfVorher->toPlainText(), "Getippt");

    boxen.answer(plat::mb::Yes);
    start->mnuBeenden->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(boxen.shown().size(), 2u);
    EXPECT_FALSE(plat::isLoaded<frmStart>());
    EXPECT_TRUE(plat::loadedForms().empty());
}

// The list dialogs' close box gives typed texts (and the work-group list's dates) up only after the question; Nein
// keeps the window with them.
TEST_F(Programmende, TheListDialogsCloseBoxAsksBeforeTypedTextsGo) {
    const Fall faelle[] = {
        {"canteen list",
         [this] {
             imHauptfenster(start->mnuListeMensaKlasse);
             return static_cast<QWidget*>(plat::form<frmME_LZ_Anzeigen>());
         },
         [](QWidget* w) { static_cast<frmME_LZ_Anzeigen*>(w)->rtfNachher->setPlainText("Getippt"); },
         [](QWidget* w) { return static_cast<frmME_LZ_Anzeigen*>(w)->rtfNachher->toPlainText(); }},
        {"work-group list, texts",
         [this] {
             imHauptfenster(start->mnuListeArbeitsgruppen);
             return static_cast<QWidget*>(plat::form<frmAG_Anzeigen>());
         },
         [](QWidget* w) { static_cast<frmAG_Anzeigen*>(w)->rtfVorher->setPlainText("Getippt"); },
         [](QWidget* w) { return static_cast<frmAG_Anzeigen*>(w)->rtfVorher->toPlainText(); }},
        {"work-group list, a date",
         [this] {
             imHauptfenster(start->mnuListeArbeitsgruppen);
             return static_cast<QWidget*>(plat::form<frmAG_Anzeigen>());
         },
         [](QWidget* w) { static_cast<frmAG_Anzeigen*>(w)->txtDatum[2]->setText("Getippt"); },
         [](QWidget* w) { return static_cast<frmAG_Anzeigen*>(w)->txtDatum[2]->text(); }},
        {"day plan", [this] { return tagesplan(); },
         [](QWidget* w) { static_cast<frmWochenplan*>(w)->rtfTextWP->setPlainText("Getippt"); },
         [](QWidget* w) { return static_cast<frmWochenplan*>(w)->rtfTextWP->toPlainText(); }},
        {"list-text editor",
         [] {
             auto* w = plat::form<frmListentext>();
             w->Tag = QStringLiteral("Mensa");
             w->show();
             w->Form_Activate();
             return static_cast<QWidget*>(w);
         },
         [](QWidget* w) { static_cast<frmListentext*>(w)->rtfListentext[0]->setPlainText("Getippt"); },
         [](QWidget* w) { return static_cast<frmListentext*>(w)->rtfListentext[0]->toPlainText(); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QWidget* w = f.oeffnen();
        ASSERT_TRUE(w->isVisible());
        const QString titel = w->windowTitle();
        f.tippen(w);
        boxen.clear();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(boxen.shown().size(), 1u);
        EXPECT_EQ(boxen.shown()[0].text, "Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?");
        EXPECT_EQ(boxen.shown()[0].title, titel);
        ASSERT_TRUE(w->isVisible());
        EXPECT_EQ(f.lesen(w), "Getippt");

        boxen.answer(plat::mb::Yes);
        QPointer<QWidget> fenster(w);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(boxen.shown().size(), 2u);
        EXPECT_TRUE(fenster.isNull() || !fenster->isVisible());

        // Nothing typed: the close box asks nothing.
        boxen.clear();
        w = f.oeffnen();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(boxen.texts().empty());
    }
}

TEST_F(Programmende, NothingTypedEndsWithoutAQuestion) {
    aktivieren(start);
    schuelerfenster(start);
    imHauptfenster(start->mnuWP_Notizen_Neu);
    arbeitsgruppeGewaehlt(start);  // a row loaded into the fields is no input
    imHauptfenster(start->mnuBelegungplanME);
    boxen.clear();
    start->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(boxen.texts().empty());
    EXPECT_FALSE(plat::isLoaded<frmStart>());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Stammdaten WHERE PC_Name <> ''").toLong(), 0);
}

}  // namespace
