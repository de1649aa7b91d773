// Input typed into the pupil window and not saved: the window keeps the mode it was opened in when the main
// window opens another window meanwhile, and the input is never given up without the question
// "Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?".
#include "app/frmStart.h"
#include "test_frmschuelerin_fixture.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <ostream>

using namespace fenstertest;

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class Eingaben : public SchuelerFenster {
protected:
    void TearDown() override {
        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SchuelerFenster::TearDown();
    }

    // The main window of the program; the start-up finds the database in the root folder.
    frmStart* start() {
        frmStart* s = plat::form<frmStart>();
        EXPECT_FALSE(s->datenbankFehlt());
        return s;
    }
    // The user goes to the main window and chooses a menu entry.
    static void imHauptfenster(frmStart* s, QAction* eintrag) {
        aktivieren(s);
        eintrag->trigger();
        QApplication::processEvents();
    }
    // Opens the pupil window through the main window's entry and shows it active.
    frmSchuelerIn* oeffnenImHauptfenster(frmStart* s, QAction* eintrag) {
        imHauptfenster(s, eintrag);
        frmSchuelerIn* w = plat::form<frmSchuelerIn>();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
    // A click of the mouse on row `zeile` (1-based) of the pupil list.
    static void klicken(frmSchuelerIn* w, int zeile) {
        plat::ListView* l = w->lvwStammdaten;
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                          QPoint(20, l->visualItemRect(l->topLevelItem(zeile - 1)).center().y()));
    }
    static int zeileVon(frmSchuelerIn* w, int id) {
        return w->lvwStammdaten->indexOfKey(mdlSchuelerDaten::Listenschluessel(id));
    }
};

// ---- The mode of an opening ----

TEST_F(Eingaben, TheWindowKeepsItsModeWhenTheMainWindowOpensAnotherWindowMeanwhile) {
    klasse("2d", {0, 1, 2, 3, 4}, "08:00", "11:30");
    const int mia = schueler("Bauer", "Mia", "2d", 2);
    frmStart* s = start();
    struct Fall {
        const char* name;
        QAction* anderes;  // opens another window; its opener clears every mode flag
    };
    const Fall faelle[] = {{"the lesson unit editor", s->mnuUnterrichtsEinheiten_Korrektur},
                           {"the list of canteen days by pupil", s->mnuListeMensaNachKlasse}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db.execute("DELETE FROM Stammdaten WHERE ID <> ?", {mia});
        db.execute("UPDATE Stammdaten SET SCH_Vorname = 'Mia'");

        // A correction typed, another window opened, back in the pupil window: KORREKTUR saves it.
        frmSchuelerIn* w = oeffnenImHauptfenster(s, s->mnuSchuelerIn_Korrektur);
        klicken(w, zeileVon(w, mia));
        ASSERT_EQ(w->gehaltenerSchueler(), mia);
        w->txtSCH[1]->setText("Mina");
        imHauptfenster(s, f.anderes);
        ASSERT_FALSE(gModusKorrektur);
        aktivieren(w);
        EXPECT_EQ(w->cmdOK->text(), "KORREKTUR");
        boxen.clear();
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        EXPECT_TRUE(boxen.texts().empty()) << boxen.texts().front().toStdString();
        EXPECT_EQ(feld(mia, "SCH_Vorname").toString(), "Mina");
        EXPECT_EQ(w->txtSCH[1]->text(), "Mina");  // loaded again as saved
        EXPECT_EQ(w->gehaltenerSchueler(), mia);

        // With nothing typed, coming back rebuilds the window in its mode and loads the pupil again.
        imHauptfenster(s, f.anderes);
        aktivieren(w);
        EXPECT_EQ(w->cmdOK->text(), "KORREKTUR");
        EXPECT_EQ(w->gehaltenerSchueler(), mia);
        EXPECT_EQ(w->txtSCH[0]->text(), "Bauer");

        // A new pupil typed, another window opened, back: NEU inserts it.
        w = oeffnenImHauptfenster(s, s->mnuSchuelerIn_Neu);
        eintragen(w, "Zorn", "Eli", "", "2d");
        imHauptfenster(s, f.anderes);
        ASSERT_FALSE(gModusNeu);
        aktivieren(w);
        EXPECT_EQ(w->cmdOK->text(), "NEU");
        boxen.clear();
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        EXPECT_TRUE(boxen.texts().empty()) << boxen.texts().front().toStdString();
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE SCH_Name = 'Zorn' AND SCH_Vorname = 'Eli' AND "
                         "Klasse = '2d' AND aktiv = 1"),
                  1);
        w->cmdBeenden_Click();
    }
}

// ---- The question before typed input is given up ----

// A click on the list, with the mouse or the keys, on another pupil or the one held.
TEST_F(Eingaben, AClickOnTheListAsksBeforeTheTypedInputIsGivenUp) {
    klasse("1a", {0, 1, 2, 3, 4}, "08:00", "12:00");
    const int adler = schueler("Adler", "Tim", "1a", 1);
    const int berg = schueler("Berg", "Uwe", "1a", 1);
    struct Fall {
        const char* name;
        std::function<void(frmSchuelerIn*)> klick;
        int geladen;  // the pupil the click loads
    };
    const std::vector<Fall> faelle = {
        {"another pupil", [](frmSchuelerIn* w) { klicken(w, 2); }, berg},
        {"the pupil held", [](frmSchuelerIn* w) { klicken(w, 1); }, adler},
        {"the key to the next row", [](frmSchuelerIn* w) { QTest::keyClick(w->lvwStammdaten, Qt::Key_Down); }, berg},
    };
    for (const Fall& f : faelle) {
        for (const int antwort : {plat::mb::No, plat::mb::Yes}) {
            SCOPED_TRACE(std::string(f.name) + (antwort == plat::mb::Yes ? ", Ja" : ", Nein"));
            frmSchuelerIn* w = oeffnen(Modus::Korrektur, 1);
            aktivieren(w);
            ASSERT_EQ(w->gehaltenerSchueler(), adler);
            w->lvwStammdaten->setFocus();
            w->txtKennung->setText("K7");
            const QStringList vorher = abbild();
            boxen.clear();
            boxen.answer(antwort);
            f.klick(w);

            ASSERT_EQ(boxen.shown().size(), 1u);
            EXPECT_EQ(boxen.shown()[0].text, kVerwerfen);
            EXPECT_EQ(boxen.shown()[0].title, "Bearbeiten Stammdaten");
            EXPECT_EQ(boxen.shown()[0].style, 292);  // Ja/Nein, question, Nein the default
            if (antwort == plat::mb::No) {
                // Nothing happens: the input, the pupil held and its lock stay, the list marks that pupil.
                EXPECT_EQ(w->txtKennung->text(), "K7");
                EXPECT_EQ(w->gehaltenerSchueler(), adler);
                EXPECT_EQ(w->lvwStammdaten->selectedIndex(), zeileVon(w, adler));
                EXPECT_EQ(abbild(), vorher);
                // and the input can be saved
                boxen.clear();
                w->cmdOK_Click();
                EXPECT_TRUE(boxen.texts().empty()) << boxen.texts().front().toStdString();
                EXPECT_EQ(feld(adler, "Kennung").toString(), "K7");
                db.execute("UPDATE Stammdaten SET Kennung = NULL");
            } else {
                EXPECT_EQ(w->gehaltenerSchueler(), f.geladen);
                EXPECT_TRUE(w->txtKennung->text().isEmpty());
                EXPECT_EQ(feld(adler, "PC_Name").toString(), f.geladen == adler ? "PC-A" : "");
                EXPECT_TRUE(feld(adler, "Kennung").isNull());
            }
            w->hide();
        }
    }

    // Nothing typed: a click loads without a question, in a correction and in a new-pupil window.
    for (const Modus m : {Modus::Korrektur, Modus::Neu}) {
        frmSchuelerIn* w = oeffnen(m);
        aktivieren(w);
        boxen.clear();
        klicken(w, 2);
        EXPECT_TRUE(boxen.shown().empty()) << boxen.texts().front().toStdString();
        EXPECT_EQ(w->gehaltenerSchueler(), berg);
        w->hide();
    }
}

// The magnifier searches for the surname typed: that word alone is no input to ask for.
TEST_F(Eingaben, TheSearchAsksOnlyForInputBesideTheSurnameSearchedFor) {
    schueler("Adler", "Tim", "1a", 1);
    const int berg = schueler("Berg", "Uwe", "1a", 1);
    frmSchuelerIn* w = oeffnen(Modus::Korrektur);
    w->txtSCH[0]->setText("Berg");
    w->Image1_Click();
    EXPECT_TRUE(boxen.shown().empty()) << boxen.texts().front().toStdString();
    EXPECT_EQ(w->gehaltenerSchueler(), berg);

    w->txtKennung->setText("K7");
    w->txtSCH[0]->setText("Adler");
    boxen.answer(plat::mb::No);
    w->Image1_Click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{kVerwerfen});
    EXPECT_EQ(w->gehaltenerSchueler(), berg);
    EXPECT_EQ(w->txtKennung->text(), "K7");
    EXPECT_EQ(w->txtSCH[0]->text(), "Adler");
}

// BEENDEN and the close box.
TEST_F(Eingaben, LeavingTheWindowAsksBeforeTheTypedInputIsGivenUp) {
    const int adler = schueler("Adler", "Tim", "1a", 1);
    struct Fall {
        const char* name;
        std::function<void(frmSchuelerIn*)> schliessen;
    };
    const std::vector<Fall> faelle = {
        {"BEENDEN", [](frmSchuelerIn* w) { QTest::mouseClick(w->cmdBeenden, Qt::LeftButton); }},
        {"the close box", [](frmSchuelerIn* w) { w->close(); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frmSchuelerIn* w = oeffnen(Modus::Korrektur, 1);
        aktivieren(w);
        ASSERT_EQ(w->gehaltenerSchueler(), adler);
        w->txtSCH[1]->setText("Timo");

        boxen.clear();
        boxen.answer(plat::mb::No);
        f.schliessen(w);
        EXPECT_EQ(boxen.texts(), std::vector<QString>{kVerwerfen});
        ASSERT_TRUE(plat::isLoaded<frmSchuelerIn>());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->txtSCH[1]->text(), "Timo");
        EXPECT_EQ(w->gehaltenerSchueler(), adler);
        EXPECT_EQ(feld(adler, "PC_Name").toString(), "PC-A");

        boxen.clear();
        boxen.answer(plat::mb::Yes);
        f.schliessen(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(boxen.texts(), std::vector<QString>{kVerwerfen});
        EXPECT_TRUE(!plat::isLoaded<frmSchuelerIn>() || plat::form<frmSchuelerIn>()->isHidden());
        EXPECT_EQ(feld(adler, "PC_Name").toString(), "");
        EXPECT_EQ(feld(adler, "SCH_Vorname").toString(), "Tim");
    }

    // Nothing typed, a pupil loaded or a new-pupil window: no question.
    for (const Modus m : {Modus::Korrektur, Modus::Neu}) {
        for (const Fall& f : faelle) {
            SCOPED_TRACE(f.name);
            frmSchuelerIn* w = oeffnen(m, 1);
            aktivieren(w);
            boxen.clear();
            f.schliessen(w);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(boxen.shown().empty()) << boxen.texts().front().toStdString();
            EXPECT_TRUE(!plat::isLoaded<frmSchuelerIn>() || plat::form<frmSchuelerIn>()->isHidden());
        }
    }
}

// The class loaded, typed again with blanks around it or in other letters, is that class: leaving the window or
// choosing another pupil asks nothing. Another class asks; Nein keeps it typed, Ja goes on.
TEST_F(Eingaben, TheClassLoadedTypedAnotherWayIsNoInput) {
    const int adler = schueler("Adler", "Tim", "2b", 2);
    const int berg = schueler("Berg", "Uwe", "2b", 2);
    struct Weg {
        const char* name;
        std::function<void(frmSchuelerIn*)> gehen;
        int danach;  // the pupil the window holds after going on (0: it is left)
    };
    const std::vector<Weg> wege = {
        {"BEENDEN", [](frmSchuelerIn* w) { QTest::mouseClick(w->cmdBeenden, Qt::LeftButton); }, 0},
        {"another pupil", [](frmSchuelerIn* w) { klicken(w, 2); }, berg},
    };
    struct Fall {
        const char* getippt;
        bool gefragt;
    };
    for (const Weg& weg : wege) {
        for (const Fall& f : {Fall{" 2B ", false}, Fall{"2B", false}, Fall{"2c", true}, Fall{" 2C ", true}}) {
            SCOPED_TRACE(std::string(weg.name) + ", " + f.getippt);
            frmSchuelerIn* w = oeffnen(Modus::Korrektur, 1);
            aktivieren(w);
            ASSERT_EQ(w->gehaltenerSchueler(), adler);
            ASSERT_EQ(w->txtSCH[3]->text(), "2b");
            w->txtSCH[3]->selectAll();
            QTest::keyClicks(w->txtSCH[3], QString::fromLatin1(f.getippt));
            boxen.clear();
            if (f.gefragt) {
                boxen.answer(plat::mb::No);
                weg.gehen(w);
                EXPECT_EQ(boxen.texts(), std::vector<QString>{kVerwerfen});
                EXPECT_TRUE(w->isVisible());
                EXPECT_EQ(w->txtSCH[3]->text(), f.getippt);
                EXPECT_EQ(w->gehaltenerSchueler(), adler);
                boxen.clear();
                boxen.answer(plat::mb::Yes);
            }
            weg.gehen(w);
            EXPECT_EQ(boxen.texts(), f.gefragt ? std::vector<QString>{kVerwerfen} : std::vector<QString>{});
            EXPECT_EQ(w->isVisible(), weg.danach != 0);
            EXPECT_EQ(w->gehaltenerSchueler(), weg.danach);
            EXPECT_EQ(feld(adler, "Klasse").toString(), "2b");
            w->hide();
        }
    }
}

// Tab through the fee boxes: the window writes the sum and formats the amounts itself; that is no input.
TEST_F(Eingaben, WhatTheWindowComputesInTheFeeBoxesIsNoInput) {
    db.execute("UPDATE Einstellungen SET BeitragAktiv = 1 WHERE Feld LIKE 'Beitrag_%'");
    schueler("Adler", "Tim", "1a", 1);
    schueler("Berg", "Uwe", "1a", 1, true,
             {{"Beitrag_0", plat::Value::currencyFromDouble(12.5)}, {"Beitrag_7", plat::Value::currency(0)}});
    struct Fall {
        const char* name;
        int zeile;
        QString tippen;  // typed into the first fee box
        bool frage;
    };
    const Fall faelle[] = {
        {"empty fees", 1, "", false},
        {"a stored fee and a stale sum", 2, "", false},
        {"an amount typed", 1, "10", true},
        {"the stored amount typed anew", 2, "12,5", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frmSchuelerIn* w = oeffnen(Modus::Korrektur, f.zeile);
        aktivieren(w);
        w->SSTab1->setCurrentIndex(2);
        w->txtBeitrag[0]->setFocus(Qt::TabFocusReason);
        if (!f.tippen.isEmpty()) {
            w->txtBeitrag[0]->selectAll();
            QTest::keyClicks(w->txtBeitrag[0], f.tippen);
        }
        for (int i = 0; i < 8; ++i) {
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        ASSERT_EQ(QApplication::focusWidget()->objectName(), "cmdOK") << "the fee boxes were not tabbed through";
        ASSERT_FALSE(w->txtBeitrag[7]->text().isEmpty());  // the window wrote the sum
        boxen.clear();
        boxen.answer(plat::mb::Yes);
        QTest::mouseClick(w->cmdBeenden, Qt::LeftButton);
        EXPECT_EQ(boxen.texts(), f.frage ? std::vector<QString>{kVerwerfen} : std::vector<QString>{});
        EXPECT_TRUE(w->isHidden());
        plat::unload<frmSchuelerIn>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// An entry of the main window that opens the pupil window anew.
TEST_F(Eingaben, AnOpeningFromTheMainWindowAsksBeforeTheTypedInputIsGivenUp) {
    klasse("1a", {0, 1, 2, 3, 4}, "08:00", "12:00");
    const int adler = schueler("Adler", "Tim", "1a", 1);
    frmStart* s = start();
    const QString pc = gPCName;  // the computer name the start-up read
    frmSchuelerIn* w = oeffnenImHauptfenster(s, s->mnuSchuelerIn_Korrektur);
    klicken(w, 1);
    ASSERT_EQ(w->gehaltenerSchueler(), adler);
    w->txtSCH[1]->setText("Timo");

    // Nein: nothing happens; the window stays in its mode with the input, and saves it.
    for (QAction* eintrag : {s->mnuSchuelerIn_Neu, s->mnuSchuelerIn_Korrektur, s->mnuSchulanfaenger_Neu}) {
        SCOPED_TRACE(eintrag->objectName().toStdString());
        boxen.clear();
        boxen.answer(plat::mb::No);
        imHauptfenster(s, eintrag);
        EXPECT_EQ(boxen.texts(), std::vector<QString>{kVerwerfen});
        EXPECT_TRUE(gModusKorrektur);
        EXPECT_FALSE(gModusNeu || gModusSchulanfaenger);
        aktivieren(w);
        EXPECT_EQ(w->cmdOK->text(), "KORREKTUR");
        EXPECT_EQ(w->txtSCH[1]->text(), "Timo");
        EXPECT_EQ(w->gehaltenerSchueler(), adler);
        EXPECT_EQ(feld(adler, "PC_Name").toString(), pc);
    }
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_TRUE(boxen.texts().empty()) << boxen.texts().front().toStdString();
    EXPECT_EQ(feld(adler, "SCH_Vorname").toString(), "Timo");

    // Ja: the window opens anew in the entry's mode, the input and the pupil given up.
    w->txtSCH[1]->setText("Tom");
    boxen.clear();
    boxen.answer(plat::mb::Yes);
    w = oeffnenImHauptfenster(s, s->mnuSchuelerIn_Neu);
    EXPECT_EQ(boxen.texts(), std::vector<QString>{kVerwerfen});
    EXPECT_EQ(w->cmdOK->text(), "NEU");
    EXPECT_TRUE(w->txtSCH[1]->text().isEmpty());
    EXPECT_EQ(w->gehaltenerSchueler(), 0);
    EXPECT_EQ(feld(adler, "SCH_Vorname").toString(), "Timo");

    // A new-pupil window with nothing typed, and a window left with BEENDEN: no question.
    boxen.clear();
    w = oeffnenImHauptfenster(s, s->mnuSchuelerIn_Korrektur);
    EXPECT_TRUE(boxen.shown().empty()) << boxen.texts().front().toStdString();
    EXPECT_EQ(w->cmdOK->text(), "KORREKTUR");
    klicken(w, 1);
    w->txtSCH[1]->setText("Tom");
    boxen.answer(plat::mb::Yes);
    w->cmdBeenden_Click();
    ASSERT_EQ(boxen.texts(), std::vector<QString>{kVerwerfen});
    boxen.clear();
    w = oeffnenImHauptfenster(s, s->mnuSchuelerIn_Loeschen);
    EXPECT_TRUE(boxen.shown().empty()) << boxen.texts().front().toStdString();
    EXPECT_EQ(w->cmdOK->text(), "LÖSCHEN");
    EXPECT_EQ(feld(adler, "SCH_Vorname").toString(), "Timo");
}

}  // namespace
