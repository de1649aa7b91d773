// A press on O K or BEENDEN of LISTE MENSA held a moment, in the real program (Xvfb, openbox, xdotool): texts typed,
// another unit's name typed into the unit box, and the button held down a moment before it is let go. The question
// about the typed texts (the real modal box) comes once and is answered Ja whenever it comes, while the button is held
// or after it was let go. Then the button goes on with its job: BEENDEN hides the window, O K shows the list.
#include "echtes_programm.h"

#include <QThread>

namespace {

class EchterKnopfdruck : public echt::EchteSchule<200> {
protected:
    // The question: a box bearing the list window's title beside it; empty while there is none.
    QString frage(const QString& dialog) const {
        QStringList f = programm->fenster(QStringLiteral("^LISTE MENSA$"));
        f.removeAll(dialog);
        return f.value(0);
    }
    // Answers the question Ja by its key. No modifiers are cleared: xdotool would let the held button go for that.
    void ja(const QString& box) {
        ++fragen;
        programm->xdo({QStringLiteral("windowactivate"), QStringLiteral("--sync"), box});
        programm->xdo({QStringLiteral("key"), QStringLiteral("alt+j")});
        echt::warten([&] { return !programm->fenster(QStringLiteral(".")).contains(box); }, 10000);
    }
    // Listen > Mensa > Klasse: LISTE MENSA for one class. Texts typed into the text before the table, and
    // "Mensa <einheit>" typed over the unit's name (clicks at the places the window gives them, in pixels).
    QString tippen(const QString& einheit) {
        const QString dialog =
            programm->menueFenster(haupt, {QStringLiteral("alt+l"), QStringLiteral("m"), QStringLiteral("k Return")},
                                   QStringLiteral("^LISTE MENSA$"));
        if (dialog.isEmpty()) return dialog;
        programm->klicken(dialog, 100, 250);
        programm->tasten(dialog, {QStringLiteral("H"), QStringLiteral("a"), QStringLiteral("l"), QStringLiteral("l"),
                                  QStringLiteral("o")});
        programm->klicken(dialog, 150, 54);
        programm->tasten(dialog,
                         {QStringLiteral("ctrl+a"), QStringLiteral("M"), QStringLiteral("e"), QStringLiteral("n"),
                          QStringLiteral("s"), QStringLiteral("a"), QStringLiteral("space"), einheit});
        return dialog;
    }
    // The left button pressed at x, y of the window, held a moment (a question that comes meanwhile answered Ja), then
    // let go.
    void halten(const QString& dialog, int x, int y) {
        programm->xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"), dialog,
                       QString::number(x), QString::number(y), QStringLiteral("mousedown"), QStringLiteral("1")});
        QString box;
        echt::warten([&] { return !(box = frage(dialog)).isEmpty() || !programm->laeuft(); }, 1500);
        if (!box.isEmpty()) ja(box);
        QThread::msleep(500);
        programm->xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
    }
    // What a button does once it is let go (hide the window, show the viewer) takes a moment, never more than this:
    // a button that lost its click fails the test within seconds, not after the long guard of a hanging program.
    static constexpr int kKnopfSchranke = 20000;
    // Waits until fertig holds, answering Ja to a question that comes meanwhile; false when it does not hold within
    // kKnopfSchranke.
    bool abwarten(const QString& dialog, const std::function<bool()>& fertig) {
        return echt::warten(
            [&] {
                if (fertig() || !programm->laeuft()) return true;
                if (const QString box = frage(dialog); !box.isEmpty()) ja(box);
                return false;
            },
            kKnopfSchranke);
    }
    int fragen = 0;  // the questions answered
};

TEST_F(EchterKnopfdruck, AHeldPressOnBeendenOrOkGoesOnAfterJa) {
    // BEENDEN, at the window's bottom left: the window is hidden.
    QString dialog = tippen(QStringLiteral("2"));
    ASSERT_FALSE(dialog.isEmpty()) << "no list window";
    halten(dialog, 84, 480);
    // The window still there: BEENDEN lost its click, and the O K below would lose its own the same way.
    ASSERT_TRUE(abwarten(dialog, [&] { return !programm->fenster(QStringLiteral("^LISTE MENSA$")).contains(dialog); }))
        << "BEENDEN did not hide the window within " << kKnopfSchranke / 1000 << " s of being let go";
    EXPECT_EQ(fragen, 1);
    ASSERT_TRUE(programm->laeuft());

    // O K, at its bottom right: the list in the viewer (the program's window "Velmora" beside the main window).
    dialog = tippen(QStringLiteral("3"));
    ASSERT_FALSE(dialog.isEmpty()) << "no list window";
    halten(dialog, 451, 480);
    EXPECT_TRUE(abwarten(dialog,
                         [&] {
                             QStringList f = programm->fenster(QStringLiteral("^Velmora$"));
                             f.removeAll(haupt);
                             return !f.isEmpty();
                         }))
        << "O K made no list within " << kKnopfSchranke / 1000 << " s of being let go";
    EXPECT_EQ(fragen, 2);
    EXPECT_TRUE(programm->laeuft());
}

}  // namespace
