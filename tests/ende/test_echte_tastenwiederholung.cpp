// A key held on LÖSCHEN in the real program (Xvfb, openbox, xdotool), as a person holds it: Enter, then Space, held
// down a moment and a half on the focused LÖSCHEN of Klassen Neu/Löschen. The button asks "Klasse wirklich löschen?"
// (Ja the default button) once; the window system's repeats of the held key answer nothing, the question is still
// open after the key was let go, and the class is still there. Nein, pressed as a key of its own, answers it. Before,
// the box that said the class was made closed on Enter going down, and the key was let go in another program's
// window.
#include "echtes_programm.h"

#include "platform/database.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QThread>

namespace {

class EchteTastenwiederholung : public echt::EchteSchule<40> {
protected:
    // The rows of the class in the database file (one per weekday), read while the program runs.
    std::int64_t klassenzeilen(const QString& klasse) const {
        plat::Connection db;
        db.open(datei());
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Klassen WHERE Klasse = ?"), {klasse}).toLong();
    }
    // The key (an xdotool key name) held down in the window for 1.5 s, then let go. Nothing else is pressed
    // meanwhile: the window system repeats the held key as it does for a person.
    void halten(const QString& id, const QString& taste) {
        programm->xdo({QStringLiteral("windowactivate"), QStringLiteral("--sync"), id});
        programm->xdo({QStringLiteral("keydown"), taste});
        QThread::msleep(1500);
        programm->xdo({QStringLiteral("keyup"), taste});
    }
};

TEST_F(EchteTastenwiederholung, AHeldEnterOrSpaceOnLoeschenLeavesTheQuestionOpenAndDeletesNothing) {
    // Bearbeiten > Klasse > Neu/Löschen (neither entry has a key of its own: the fifth entry, its submenu's first).
    // The titles' "ö" is left open in the patterns: xdotool does not match it when it looks for a window of the
    // program by its process.
    const QString fenster = programm->menueFenster(
        haupt, {QStringLiteral("alt+b"), QStringLiteral("Down Down Down Down Right"), QStringLiteral("Return")},
        QStringLiteral("^Klassen Neu/L.+schen$"));
    ASSERT_FALSE(fenster.isEmpty()) << "no class window";
    // Another program's window on the same screen.
    QProcess xmessage;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), bildschirm.display());
    xmessage.setProcessEnvironment(env);
    xmessage.start(QStringLiteral("xmessage"),
                   {QStringLiteral("-geometry"), QStringLiteral("+0+0"), QStringLiteral("Ein anderes Programm")});
    const auto xmessageEnde = qScopeGuard([&] {
        xmessage.kill();
        xmessage.waitForFinished();
    });
    const QString anderes =
        programm
            ->xdo({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                   QStringLiteral("--name"), QStringLiteral("^xmessage$")})
            .section(QLatin1Char('\n'), 0, 0);
    ASSERT_FALSE(anderes.isEmpty()) << "no window of xmessage";

    // The class 9z, made with NEU (Tab from the list to the box, the name, Tab to NEU, Enter): one press of Enter
    // presses NEU once, "Die Klasse 9z wurde erstellt!" comes and is answered with Enter.
    programm->tasten(fenster, {QStringLiteral("Tab"), QStringLiteral("9"), QStringLiteral("z"), QStringLiteral("Tab")});
    QString hinweis;
    ASSERT_TRUE(programm->tastenBis(fenster, {QStringLiteral("Return")}, [&] {
        hinweis = programm->neuesVon(QStringLiteral("^Velmora$"), {haupt});
        return !hinweis.isEmpty() || !programm->laeuft();
    })) << "NEU made no class";
    // Enter goes down in the box, which closes on it; the key is let go in another program's window, so the program
    // never sees the release (as when the window system gives the keyboard back late). The next press of Enter is a
    // new press all the same.
    programm->xdo({QStringLiteral("windowactivate"), QStringLiteral("--sync"), hinweis});
    programm->xdo({QStringLiteral("keydown"), QStringLiteral("Return")});
    ASSERT_TRUE(echt::warten([&] { return !programm->offeneFenster().contains(hinweis); }))
        << "Enter left the box open";
    programm->xdo({QStringLiteral("windowactivate"), QStringLiteral("--sync"), anderes});
    programm->xdo({QStringLiteral("keyup"), QStringLiteral("Return")});
    ASSERT_EQ(klassenzeilen(QStringLiteral("9z")), 5);

    // Tab to LÖSCHEN; each key held there in turn.
    programm->tasten(fenster, {QStringLiteral("Tab")});
    for (const QString& taste : {QStringLiteral("Return"), QStringLiteral("space")}) {
        SCOPED_TRACE(taste.toStdString());
        halten(fenster, taste);
        // The question: with Enter it came as the key went down; with Space as the button took the key, which may
        // be as it was let go.
        QString frage;
        echt::warten(
            [&] {
                frage = programm->fenster(QStringLiteral("^Klasse l.+schen$")).value(0);
                return !frage.isEmpty() || !programm->laeuft();
            },
            10000);
        ASSERT_TRUE(programm->laeuft());
        EXPECT_EQ(klassenzeilen(QStringLiteral("9z")), 5) << "the held key deleted the class";
        ASSERT_FALSE(frage.isEmpty()) << "no question open after the key was let go";
        // Still open a moment later: no repeat of the key was left to answer it.
        QThread::msleep(1000);
        EXPECT_TRUE(programm->fenster(QStringLiteral("^Klasse l.+schen$")).contains(frage));
        // Nein by its key closes it; the class stays.
        ASSERT_TRUE(programm->tastenBis(frage, {QStringLiteral("alt+n")},
                                        [&] { return !programm->offeneFenster().contains(frage); }));
        EXPECT_EQ(klassenzeilen(QStringLiteral("9z")), 5);
    }
    EXPECT_TRUE(programm->fenster(QStringLiteral("^Klassen Neu/L.+schen$")).contains(fenster));
}

}  // namespace
