// Input typed into the pupil window and not saved: the window keeps the mode it was opened in when the main
// window opens another window meanwhile.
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
    static void aktivieren(QWidget* w) {
        w->show();
        w->raise();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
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

}  // namespace
