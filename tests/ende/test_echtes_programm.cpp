// The harness that drives the real program (echtes_programm.h) sends a key again that a busy machine lost, and what
// the key brings comes once. The harness loses the keys itself here, as the machine would: the key that opens a menu,
// a submenu's key or an entry's key is dropped, the menus close before the entry is chosen (the focus moved
// meanwhile), or the key that closes a window is dropped; in the main window, and in the report viewer, whose
// browser engine runs beside the program.
#include "echtes_programm.h"

namespace {

class EchtesProgrammSelbst : public echt::EchteSchule<200> {};

TEST_F(EchtesProgrammSelbst, AKeyLostOnTheWayIsSentAgainAndWhatItBringsComesOnce) {
    // The program is idle between the steps: a short bound tells a lost key here.
    programm->tastenSchrankeSetzen(5000);
    struct Fall {
        const char* was;
        QString taste;
        bool menueZu;
    };
    const Fall faelle[] = {
        {"the key that opens the menu", QStringLiteral("alt+l"), false},
        {"a submenu's key", QStringLiteral("s"), false},
        {"the entry's key", QStringLiteral("e"), false},
        {"the menus closed before the entry", QStringLiteral("e"), true},
    };
    int wiederholt = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        programm->tasteVerlieren(f.taste, f.menueZu);
        // Listen > Stammdaten > Stammdaten: the list's option dialog, once.
        const QString dialog =
            programm->menueFenster(haupt, {QStringLiteral("alt+l"), QStringLiteral("s"), QStringLiteral("e")},
                                   QStringLiteral("^Liste Stammdaten$"));
        ASSERT_FALSE(dialog.isEmpty()) << "no dialog";
        EXPECT_EQ(programm->wiederholt(), ++wiederholt);
        EXPECT_EQ(programm->fenster(QStringLiteral("^Liste Stammdaten$")), QStringList{dialog}) << "a second dialog";

        // Its close box, the key lost once: the dialog goes, and nothing else happens.
        programm->tasteVerlieren(QStringLiteral("alt+F4"));
        ASSERT_TRUE(programm->tastenBis(dialog, {QStringLiteral("alt+F4")},
                                        [&] { return !programm->offeneFenster().contains(dialog); }));
        EXPECT_EQ(programm->wiederholt(), ++wiederholt);
        EXPECT_EQ(programm->offeneFenster(), QStringList{haupt});
        EXPECT_TRUE(programm->laeuft());
    }

    // The report viewer of Listen > Bausteine, its browser engine running beside the program: Datei > Drucken, the
    // menus closed before the entry. The print dialog comes once.
    const QString viewer =
        programm->menueFenster(haupt, {QStringLiteral("alt+l"), QStringLiteral("b")}, QStringLiteral("^Velmora$"));
    ASSERT_FALSE(viewer.isEmpty()) << "no viewer";
    programm->tasteVerlieren(QStringLiteral("d"), true);
    const QString dialog =
        programm->menueFenster(viewer, {QStringLiteral("alt+d"), QStringLiteral("d")}, QStringLiteral("^Drucken$"));
    ASSERT_FALSE(dialog.isEmpty()) << "no print dialog";
    EXPECT_EQ(programm->wiederholt(), ++wiederholt);
    EXPECT_EQ(programm->fenster(QStringLiteral("^Drucken$")), QStringList{dialog}) << "a second print dialog";
}

}  // namespace
