// The real program's windows stay above its main window, as its user sees them in a window system of its own
// (Xvfb, openbox), driven by keys and clicks. The pupil window with a name typed into it, an option dialog of a list
// and the report viewer stay above the main window when the user clicks the main window, which becomes the active
// window; minimising the main window takes the viewer off the screen with it, and restoring it brings it back.
// Pressing "Schüler Neu" again asks whether the typed input may be given up; Nein brings the window with the input to
// the front, with the focus. The note window stays above the pupil window it was opened from when the menu shows that
// window in another mode, above the main window once the pupil window is closed (BEENDEN, its close box), and above
// the pupil window again when it is opened anew, where it stood; Nein to the program end's question gives it the
// keyboard.
#include "echtes_programm.h"

#include "platform/database.h"

#include <QSize>
#include <QThread>
#include <functional>

namespace {

// A school of 200 pupils.
class EchteFenster : public echt::EchteSchule<200> {
protected:
    // A click on the main window at its left edge, about half way down, where the program's windows, which open
    // centred over it, leave it free: the main window becomes the active window. Each click is a little lower than the
    // one before: the pointer moves to it (xdotool waits for the move).
    void hauptfensterKlicken() {
        programm->klicken(haupt, 4, programm->groesse(haupt).height() / 2 + 10 * m_klicks++);
        ASSERT_TRUE(echt::warten([&] { return programm->aktivesFenster() == haupt; }, 10000))
            << "the main window did not become the active window";
    }

    // Schüler Korrektur, the second start button (below the menu bar at the left). Each click is a little to the right
    // of the one before: the pointer moves to it.
    void schuelerKorrektur() { programm->klicken(haupt, 40 + 4 * (m_knopfKlicks++ % 10), 116); }

    // The report viewer's window (the program's window titled "Velmora" that is not the main window); empty when none
    // is shown.
    QString berichtsfenster() const {
        QStringList f = programm->fenster(QStringLiteral("^Velmora$"));
        f.removeAll(haupt);
        return f.value(0);
    }

    // The first pupil of the list (Name0000) is booked into the canteen on Monday. Schüler Korrektur, a click on the
    // first row of the list (once the list is filled: the pupil is then locked), a click on the mark of a new note
    // beside Monday's canteen booking, and a note typed. The pupil window's id goes to schueler, the note window's to
    // notiz.
    void notizOeffnen(QString& schueler, QString& notiz) {
        plat::Connection db;
        db.open(datei());
        db.execute(QStringLiteral("UPDATE Stammdaten SET NichtOG = 0, GR1_MO = ? WHERE SCH_Name = 'Name0000'"),
                   {QStringLiteral("11:45 - 12:15 M1")});
        auto gesperrt = [&db] {
            return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Stammdaten WHERE PC_Name <> ''")).toLong() > 0;
        };
        schuelerKorrektur();
        schueler = programm->neuesFenster(QStringLiteral("^Bearbeiten Stammdaten$"));
        ASSERT_FALSE(schueler.isEmpty()) << "no pupil window";
        ASSERT_TRUE(echt::warten([&] {
            programm->klicken(schueler, 50, 33);
            return echt::warten(gesperrt, 2000) || !programm->laeuft();
        })) << "no pupil loaded";
        ASSERT_TRUE(echt::warten([&] {
            programm->klicken(schueler, 214, 390);
            return echt::warten(
                [&] {
                    notiz = programm->fenster(QStringLiteral("^NOTIZ$")).value(0);
                    return !notiz.isEmpty() || !programm->laeuft();
                },
                2000);
        })) << "no note window";
        ASSERT_TRUE(programm->laeuft());
        programm->tasten(notiz, {QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("g"), QStringLiteral("e"),
                                 QStringLiteral("h"), QStringLiteral("o"), QStringLiteral("l"), QStringLiteral("t")});
    }

    int m_klicks = 0;
    int m_knopfKlicks = 0;
};

TEST_F(EchteFenster, ThePupilWindowWithTypedInputStaysAboveTheMainWindowAndNeinBringsItToTheFront) {
    // Bearbeiten > SchülerIn > Neu; a name typed into the surname field, which has the focus.
    const QString schueler =
        programm->menueFenster(haupt, {QStringLiteral("alt+b"), QStringLiteral("s"), QStringLiteral("n")},
                               QStringLiteral("^Bearbeiten Stammdaten$"));
    ASSERT_FALSE(schueler.isEmpty()) << "no pupil window";
    programm->tasten(schueler, {QStringLiteral("M"), QStringLiteral("u"), QStringLiteral("s"), QStringLiteral("t"),
                                QStringLiteral("e"), QStringLiteral("r")});
    // The user moves the window aside, so that the start buttons show.
    programm->xdo({QStringLiteral("windowmove"), QStringLiteral("--sync"), schueler, QStringLiteral("400"),
                   QStringLiteral("y")});

    ASSERT_NO_FATAL_FAILURE(hauptfensterKlicken());
    EXPECT_TRUE(programm->ueber(schueler, haupt)) << "the pupil window went behind the main window";

    // "Schüler Neu" (the first start button, below the menu bar at the left) opens the window anew: the question,
    // answered Nein.
    programm->klicken(haupt, 60, 70);
    const QString frage = programm->neuesFenster(QStringLiteral("."), {haupt, schueler});
    ASSERT_FALSE(frage.isEmpty()) << "no question";
    EXPECT_EQ(programm->titel(frage), QStringLiteral("Bearbeiten Stammdaten"));
    ASSERT_TRUE(programm->tastenBis(frage, {QStringLiteral("alt+n")},
                                    [&] { return !programm->offeneFenster().contains(frage); }));
    EXPECT_TRUE(echt::warten([&] { return programm->aktivesFenster() == schueler; }, 10000))
        << "the window with the input did not get the focus";
    EXPECT_TRUE(programm->ueber(schueler, haupt));
    QStringList offen = programm->fenster(QStringLiteral("."));
    offen.sort();
    QStringList erwartet{haupt, schueler};
    erwartet.sort();
    EXPECT_EQ(offen, erwartet) << "a box is still open";
}

TEST_F(EchteFenster, AnOptionDialogOfAListStaysAboveTheMainWindow) {
    struct Fall {
        QStringList menue;
        QString titel;
    };
    const Fall faelle[] = {
        {{QStringLiteral("alt+l"), QStringLiteral("l"), QStringLiteral("l")}, QStringLiteral("^LISTE LERNZEIT$")},
        {{QStringLiteral("alt+l"), QStringLiteral("a")}, QStringLiteral("^LISTE ARBEITSGRUPPE$")},
        {{QStringLiteral("alt+l"), QStringLiteral("s"), QStringLiteral("e")}, QStringLiteral("^Liste Stammdaten$")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.titel.toStdString());
        const QString dialog = programm->menueFenster(haupt, f.menue, f.titel);
        ASSERT_FALSE(dialog.isEmpty()) << "no dialog";
        ASSERT_NO_FATAL_FAILURE(hauptfensterKlicken());
        EXPECT_TRUE(programm->ueber(dialog, haupt)) << "the dialog went behind the main window";
    }
}

TEST_F(EchteFenster, TheReportViewerStaysAboveTheMainWindowAndIsMinimisedAndRestoredWithIt) {
    // Listen > Bausteine: the building-block list in the viewer, once it is laid out (its caption is then "Velmora").
    ASSERT_TRUE(programm->menue(haupt, {QStringLiteral("alt+l"), QStringLiteral("b")}, [&] {
        return !berichtsfenster().isEmpty() || !programm->laeuft();
    })) << "no viewer";
    ASSERT_NO_FATAL_FAILURE(hauptfensterKlicken());
    const QString viewer = berichtsfenster();
    EXPECT_TRUE(programm->ueber(viewer, haupt)) << "the viewer went behind the main window";

    programm->xdo({QStringLiteral("windowminimize"), QStringLiteral("--sync"), haupt});
    EXPECT_TRUE(echt::warten([&] { return programm->fenster(QStringLiteral(".")).isEmpty(); }, 10000))
        << "a window of the program stayed on the screen without the main window";
    programm->xdo({QStringLiteral("windowactivate"), QStringLiteral("--sync"), haupt});
    EXPECT_TRUE(echt::warten([&] { return berichtsfenster() == viewer; }, 10000)) << "the viewer did not come back";
    EXPECT_TRUE(programm->ueber(viewer, haupt));
}

// The user minimises the main window right after O K of a list, before the viewer is shown (the list is still being
// made): the viewer does not stay alone on the screen, and comes back above the main window when that is restored.
TEST_F(EchteFenster, TheReportViewerShownWhileTheMainWindowIsBeingMinimisedIsMinimisedAndRestoredWithIt) {
    // Listen > Stammdaten > Stammdaten: the option dialog; O K (Return), and 0.3 s later the main window minimised.
    const QString dialog =
        programm->menueFenster(haupt, {QStringLiteral("alt+l"), QStringLiteral("s"), QStringLiteral("e")},
                               QStringLiteral("^Liste Stammdaten$"));
    ASSERT_FALSE(dialog.isEmpty()) << "no dialog";
    // Typed once: the main window is minimised right after it, before the harness could tell a lost key.
    programm->tasten(dialog, {QStringLiteral("Return")});
    programm->xdo({QStringLiteral("windowminimize"), QStringLiteral("--sync"), haupt});

    // The viewer with its report (its caption "Velmora" once it is laid out) is among the windows the window manager
    // keeps, off the screen; for a while after (its window is mapped anew once its browser draws) it stays off it.
    QString viewer;
    ASSERT_TRUE(echt::warten([&] {
        for (const QString& f : programm->stapel())
            if (f != haupt && f != dialog && programm->titel(f) == QLatin1String("Velmora")) viewer = f;
        return !viewer.isEmpty() || !programm->laeuft();
    })) << "no viewer";
    ASSERT_FALSE(viewer.isEmpty()) << "the program ended";
    for (int i = 0; i < 15; ++i) {
        const QStringList offen = programm->fenster(QStringLiteral("."));
        ASSERT_TRUE(offen.isEmpty()) << "a window of the program stayed on the screen without the main window: "
                                     << programm->titel(offen.value(0)).toStdString();
        QThread::msleep(200);
    }

    programm->xdo({QStringLiteral("windowactivate"), QStringLiteral("--sync"), haupt});
    EXPECT_TRUE(echt::warten([&] { return !berichtsfenster().isEmpty(); }, 10000)) << "the viewer did not come back";
    EXPECT_TRUE(programm->ueber(berichtsfenster(), haupt)) << "the viewer came back behind the main window";
}

TEST_F(EchteFenster, TheNoteWindowStaysAboveThePupilWindowShownInAnotherModeAndNeinToTheEndGivesItTheKeyboard) {
    QString schueler, notiz;
    ASSERT_NO_FATAL_FAILURE(notizOeffnen(schueler, notiz));
    // Bearbeiten > SchülerIn > Neu: the pupil window, opened anew in another mode, becomes the active window.
    ASSERT_TRUE(programm->menue(haupt, {QStringLiteral("alt+b"), QStringLiteral("s"), QStringLiteral("n")}, [&] {
        return programm->aktivesFenster() == schueler;
    })) << "the pupil window was not shown anew";
    EXPECT_TRUE(programm->ueber(notiz, schueler)) << "the note window went behind the pupil window";
    EXPECT_TRUE(programm->ueber(notiz, haupt));

    // Datei > Beenden asks about the typed note; Nein.
    const QString frage = programm->menueFenster(haupt, {QStringLiteral("alt+d"), QStringLiteral("b")},
                                                 QStringLiteral("^Programm beenden$"));
    ASSERT_FALSE(frage.isEmpty()) << "no question";
    ASSERT_TRUE(programm->tastenBis(frage, {QStringLiteral("alt+n")},
                                    [&] { return !programm->offeneFenster().contains(frage); }));
    EXPECT_TRUE(echt::warten([&] { return programm->aktivesFenster() == notiz; }, 10000))
        << "the window with the input did not get the keyboard";
    EXPECT_TRUE(programm->ueber(notiz, schueler));
    EXPECT_TRUE(programm->laeuft());
}

TEST_F(EchteFenster, TheNoteWindowStaysAboveTheMainWindowWhenThePupilWindowClosesAndAboveItWhenItOpensAgain) {
    // The pupil window's ways out: BEENDEN, and its close box (which unloads it: it opens again as a new window).
    struct Fall {
        const char* weg;
        std::function<void(const QString&)> schliessen;
    };
    const Fall faelle[] = {
        {"BEENDEN", [&](const QString& schueler) { programm->klicken(schueler, 851, 303); }},
        {"close box",
         [&](const QString& schueler) {
             programm->tastenBis(schueler, {QStringLiteral("alt+F4")},
                                 [&] { return !programm->offeneFenster().contains(schueler); });
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.weg);
        QString schueler, notiz;
        ASSERT_NO_FATAL_FAILURE(notizOeffnen(schueler, notiz));
        const QPoint stand = programm->ort(notiz);
        f.schliessen(schueler);
        ASSERT_TRUE(
            echt::warten([&] { return programm->fenster(QStringLiteral("^Bearbeiten Stammdaten$")).isEmpty(); }, 10000))
            << "the pupil window did not close";
        ASSERT_NO_FATAL_FAILURE(hauptfensterKlicken());
        EXPECT_TRUE(programm->ueber(notiz, haupt)) << "the note window went behind the main window";
        EXPECT_EQ(programm->ort(notiz), stand) << "the note window moved";

        // Schüler Korrektur opens the pupil window again, the active window, below the note window.
        schuelerKorrektur();
        schueler = programm->neuesFenster(QStringLiteral("^Bearbeiten Stammdaten$"));
        ASSERT_FALSE(schueler.isEmpty()) << "no pupil window";
        ASSERT_TRUE(echt::warten([&] { return programm->aktivesFenster() == schueler; }, 10000));
        EXPECT_TRUE(echt::warten([&] { return programm->ueber(notiz, schueler); }, 10000))
            << "the note window went behind the pupil window";
        EXPECT_EQ(programm->ort(notiz), stand) << "the note window moved";
    }

    // Minimised with the main window, both of them.
    programm->xdo({QStringLiteral("windowminimize"), QStringLiteral("--sync"), haupt});
    EXPECT_TRUE(echt::warten([&] { return programm->fenster(QStringLiteral(".")).isEmpty(); }, 10000))
        << "a window of the program stayed on the screen without the main window";
}

}  // namespace
