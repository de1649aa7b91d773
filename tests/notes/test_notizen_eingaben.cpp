// The day-plan notes window keeps what the user typed and did not save: coming back to the window, a
// pick of another pupil, BEENDEN and the close box give it up only when the user answers Ja to the
// question; a lock that ran out and the refusals that follow keep it too. The lock is checked in the
// database file.
#include "notizen_fixture.h"

#include "notes/mdlNotizen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

using namespace notiztest;

namespace {

const QString kUE1 = QStringLiteral("08:00 - 08:45");
const QString kUE2 = QStringLiteral("08:50 - 09:35");
const QString kFrage = QStringLiteral("Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?");
constexpr int kFrageStil = plat::mb::YesNo + plat::mb::Question + plat::mb::DefaultButton2;

class NotizEingaben : public Notizen {
protected:
    void SetUp() override {
        Notizen::SetUp();
        einheit(kUE1);
        einheit(kUE2);
        adler = schueler("Adler", "Tim", "1a", 1);
        berg = schueler("Berg", "Uwe", "2a", 2);
    }
    // Back in the window from another window of the program (the main window, say).
    void zurueckkommen(frmWP_Notizen* w) {
        aktivieren(&hauptfenster);
        aktivieren(w);
    }
    QString pc(int id) { return feld("Stammdaten", id, "PC_Name").toString(); }
    // The name, unit, day and note the window shows.
    static QStringList felder(frmWP_Notizen* w) {
        return {w->txtSchueler->text(), w->cmbUE->currentText(), w->cmbTag->currentText(), w->txtNotiz->text()};
    }
    // The one question shown since the last clear, with its title and buttons.
    void frageGestellt() {
        ASSERT_EQ(boxen.texts(), std::vector<QString>{kFrage});
        EXPECT_EQ(boxen.shown().back().title, "Tagesplan Notizen");
        EXPECT_EQ(boxen.shown().back().style, kFrageStil);
    }

    plat::Form hauptfenster;
    int adler = 0, berg = 0;
};

// Coming back to the window with typing not saved: the lists are read again (a unit added elsewhere
// shows) and the pupil with its lock, the unit, the day and the note stay; OK stores the typed note. A
// unit corrected elsewhere meanwhile stays chosen too, and OK then names it and stores nothing.
TEST_F(NotizEingaben, ComingBackKeepsPupilLockUnitDayAndTypedNote) {
    frmWP_Notizen* w = oeffnen("Neu");
    waehlen(w, 1);
    eingeben(w, kUE2, "DI", "holt Oma ab");
    einheit(QStringLiteral("07:10 - 07:55"));  // another workstation adds a unit meanwhile

    zurueckkommen(w);
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_EQ(felder(w), (QStringList{"Adler Tim", kUE2, "DI", "holt Oma ab"}));
    EXPECT_GT(w->cmbUE->findText("07:10 - 07:55"), 0);
    EXPECT_EQ(w->gehaltenerSchueler(), adler);
    EXPECT_EQ(gDatensatzID, adler);
    EXPECT_EQ(pc(adler), "PC-A");
    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Die Daten wurden gespeichert!"});
    EXPECT_EQ(zeilen("WP_Notiz", "SCH_ID, UE, Tag, Notiz"),
              QStringList{QString::number(adler) + "|" + kUE2 + "|DI|holt Oma ab"});

    eingeben(w, kUE1, "MI", "Arzt");
    db.execute("UPDATE Unterrichtseinheiten SET Zeit = '08:05 - 08:50' WHERE Zeit = ?", {kUE1});
    zurueckkommen(w);
    EXPECT_EQ(felder(w), (QStringList{"Adler Tim", kUE1, "MI", "Arzt"}));
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{mdlNotizen::Meldung_UE_Veraendert(kUE1)});
    EXPECT_EQ(w->txtNotiz->text(), "Arzt");
    EXPECT_EQ(zeilen("WP_Notiz").size(), 1);
}

// Another pupil chosen with typing not saved: Nein keeps everything (the list shows the held pupil
// again, the lock stays), Ja gives the typing up, the lock moves to the chosen pupil. Typing made
// before any pupil was chosen goes with the first choice.
TEST_F(NotizEingaben, ChoosingAnotherPupilAsksNeinKeepsJaMovesOn) {
    frmWP_Notizen* w = oeffnen("Neu");
    eingeben(w, kUE1, "FR", "Schwimmen");
    waehlen(w, 1);
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_EQ(felder(w), (QStringList{"Adler Tim", kUE1, "FR", "Schwimmen"}));

    boxen.answer(plat::mb::No);
    waehlen(w, 2);
    frageGestellt();
    EXPECT_EQ(felder(w), (QStringList{"Adler Tim", kUE1, "FR", "Schwimmen"}));
    EXPECT_EQ(w->lvwStammdaten->selectedIndex(), 1);
    EXPECT_EQ(w->gehaltenerSchueler(), adler);
    EXPECT_EQ(pc(adler), "PC-A");
    EXPECT_TRUE(pc(berg).isEmpty());

    boxen.clear();
    boxen.answer(plat::mb::Yes);
    waehlen(w, 2);
    frageGestellt();
    EXPECT_EQ(felder(w), (QStringList{"Berg Uwe", "", "", ""}));
    EXPECT_EQ(w->gehaltenerSchueler(), berg);
    EXPECT_TRUE(pc(adler).isEmpty());
    EXPECT_EQ(pc(berg), "PC-A");
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM WP_Notiz"), 0);
}

// BEENDEN and the close box with typing not saved: Nein keeps the window open with everything and its
// lock; Ja closes it and gives the lock back.
TEST_F(NotizEingaben, BeendenAndCloseBoxAskNeinKeepsJaClosesAndGivesTheLockBack) {
    for (const bool schliessfeld : {false, true}) {
        SCOPED_TRACE(schliessfeld ? "close box" : "BEENDEN");
        frmWP_Notizen* w = oeffnen("Neu");
        waehlen(w, 1);
        eingeben(w, kUE2, "MO", "Ranzen vergessen");
        const auto schliessen = [&] {
            boxen.clear();
            if (schliessfeld)
                w->close();
            else
                QTest::mouseClick(w->cmdBeenden, Qt::LeftButton);
        };

        boxen.answer(plat::mb::No);
        schliessen();
        frageGestellt();
        ASSERT_TRUE(plat::isLoaded<frmWP_Notizen>());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(felder(w), (QStringList{"Adler Tim", kUE2, "MO", "Ranzen vergessen"}));
        EXPECT_EQ(w->gehaltenerSchueler(), adler);
        EXPECT_EQ(pc(adler), "PC-A");

        boxen.answer(plat::mb::Yes);
        schliessen();
        frageGestellt();
        EXPECT_EQ(plat::isLoaded<frmWP_Notizen>(), !schliessfeld);
        EXPECT_TRUE(schliessfeld || w->isHidden());
        EXPECT_TRUE(pc(adler).isEmpty());
        EXPECT_EQ(gDatensatzID, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Given up: the next opening starts empty and asks nothing.
        w = oeffnen("Neu");
        EXPECT_TRUE(w->txtNotiz->text().isEmpty());
        boxen.clear();
        w->cmdBeenden_Click();
        EXPECT_TRUE(boxen.shown().empty());
        plat::unload<frmWP_Notizen>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Only typing that differs from what the window put into the box, or last saved from it, and is not
// empty is asked about; the rest closes and changes pupils without a word.
TEST_F(NotizEingaben, OnlyTypingNotSavedIsAskedAbout) {
    db.insert("WP_Notiz", {{"ID", 1}, {"SCH_ID", adler}, {"UE", kUE1}, {"Tag", "MO"}, {"Tag_Zahl", 0}, {"Notiz", "alt"}});
    struct Fall {
        const char* name;
        std::function<void(frmWP_Notizen*)> tun;
        bool frage;
    };
    const Fall faelle[] = {
        {"stored note shown", [](frmWP_Notizen*) {}, false},
        {"nothing chosen", [](frmWP_Notizen* w) { w->cmbUE->setCurrentIndex(0); }, false},
        {"typing emptied", [](frmWP_Notizen* w) { w->txtNotiz->setText(QString()); }, false},
        {"typing saved",
         [](frmWP_Notizen* w) {
             w->txtNotiz->setText("neu");
             w->cmdOK_Click();
         },
         false},
        {"typing not saved", [](frmWP_Notizen* w) { w->txtNotiz->setText("alt!"); }, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frmWP_Notizen* w = oeffnen("Korrektur");
        waehlen(w, 1);
        ASSERT_EQ(felder(w), (QStringList{"Adler Tim", kUE1, "MO", feld("WP_Notiz", 1, "Notiz").toString()}));
        f.tun(w);
        boxen.clear();
        boxen.answer(plat::mb::Yes);
        waehlen(w, 2);
        w->cmdBeenden_Click();
        EXPECT_EQ(boxen.texts(), f.frage ? std::vector<QString>{kFrage} : std::vector<QString>{});
        EXPECT_TRUE(w->isHidden());
        EXPECT_TRUE(pc(adler).isEmpty());
        EXPECT_TRUE(pc(berg).isEmpty());
    }
}

// This workstation's lock ran out and another one took the pupil: OK refuses and keeps the typing;
// choosing the pupil again (as the message asks) keeps it without a question, also while the other
// workstation still holds the pupil; once it is free, OK stores the typed note.
TEST_F(NotizEingaben, TypingSurvivesALostLockAndChoosingThePupilAgain) {
    frmWP_Notizen* w = oeffnen("Neu");
    waehlen(w, 1);
    eingeben(w, kUE2, "DO", "kommt später");
    stempel(adler, stempelText(QDateTime::currentDateTime()), "PC-B");
    const QStringList getippt{"Adler Tim", kUE2, "DO", "kommt später"};

    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{sperreVerloren("PC-B")});
    EXPECT_EQ(felder(w), getippt);

    boxen.clear();
    waehlen(w, 1);  // PC-B still holds it
    EXPECT_EQ(boxen.texts(), std::vector<QString>{gesperrt("PC-B")});
    EXPECT_EQ(felder(w), (QStringList{"", kUE2, "DO", "kommt später"}));
    EXPECT_EQ(w->gehaltenerSchueler(), 0);
    EXPECT_EQ(pc(adler), "PC-B");

    stempel(adler, QString(), QString());  // PC-B is done
    boxen.clear();
    waehlen(w, 1);
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_EQ(felder(w), getippt);
    EXPECT_EQ(pc(adler), "PC-A");
    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Die Daten wurden gespeichert!"});
    EXPECT_EQ(zeilen("WP_Notiz", "SCH_ID, UE, Tag, Notiz"),
              QStringList{QString::number(adler) + "|" + kUE2 + "|DO|kommt später"});
}

}  // namespace
