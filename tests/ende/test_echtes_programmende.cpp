// The real program ends cleanly however it is ended, as its user ends it: in a window system of its own, driven by
// keys and a click. A signal of the session's end (SIGTERM, SIGHUP) while the start-up's notice about a missing
// database is open, while a box waits, while a print is prepared or while the print dialog asks about an existing
// file; the main window's close box and Datei > Beenden while a print is prepared; the viewer's close box during a
// print, answered Ja (the print is called off, the program goes on) or left open when the signal comes. Each ends
// with exit status 0 and leaves no temporary file of the run; a print called off leaves no PDF. When the display
// server goes away as a print begins or while the engine makes its PDF, the process ends as Qt ends it (exit status
// 1) and still gives back its record lock and removes its print copy. A test in which no try brought the end during
// the print (the report is printed too fast here) still checks that each try ended cleanly, and is reported as skipped,
// with the reason, as it did not test what it names.
#include "echtes_programm.h"

#include "platform/database.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "support/berichtsschule.h"

#include <QFile>
#include <string>

namespace {

// The steps of a print as the program tells them: the engine has been asked for the PDF, and a print called off
// then waits until the engine hands it over.
constexpr const char* kPdfEntsteht = "velmora.druck: the engine makes the PDF";
constexpr const char* kPdfAbgewartet = "velmora.druck: called off while the engine makes the PDF";
// How often a print is begun once more when it ended before the test could act during it: on a fast machine the
// report's PDF may be made before the end comes, which is no fault of the program.
constexpr int kVersuche = 3;

using echt::EchtesProgramm;
using EchterProgrammstart = EchtesProgramm;

// Once for all tests: the database of a school of 2,000 pupils, which each test copies into its own root; the
// program is started on it and its main window is up.
class EchtesProgrammende : public echt::EchteSchule<2000> {
protected:
    // Listen > Zeitüberschneidungen: the time-overlap report of the whole school in the viewer, once it is laid
    // out (its caption is then "Velmora"; "Auswertung" while the first report is built). The viewer's window id.
    QString berichtZeigen() {
        const QString viewer =
            programm->menueFenster(haupt, {QStringLiteral("alt+l"), QStringLiteral("z")}, QStringLiteral("^Velmora$"));
        EXPECT_FALSE(viewer.isEmpty()) << "no viewer";
        return viewer;
    }
    // Datei > Drucken in the viewer; the print dialog's window id.
    QString druckdialog(const QString& viewer) {
        const QString dialog =
            programm->menueFenster(viewer, {QStringLiteral("alt+d"), QStringLiteral("d")}, QStringLiteral("^Drucken$"));
        EXPECT_FALSE(dialog.isEmpty()) << "no print dialog";
        return dialog;
    }
    // Prints the shown report through the print dialog (Return: into the file it offers; the dialog closes as it
    // takes it) and waits until the print is being prepared: its print copy is there. A print that ended before its
    // copy was seen (its PDF is there) is begun once more, up to kVersuche times. True when the print is being
    // prepared; false when every print ended first or the program failed.
    bool druckBeginnen(const QString& viewer) {
        for (int versuch = 1; versuch <= kVersuche; ++versuch) {
            QFile::remove(pdf());
            const QString dialog = druckdialog(viewer);
            if (dialog.isEmpty()) return false;
            programm->tastenBis(dialog, {QStringLiteral("Return")},
                                [&] { return !programm->offeneFenster().contains(dialog) || !programm->laeuft(); });
            const bool gesehen = echt::warten(
                [&] { return !programm->druckkopien().isEmpty() || QFileInfo::exists(pdf()) || !programm->laeuft(); });
            if (!gesehen || !programm->laeuft()) {
                ADD_FAILURE() << "the program ended during the print: " << programm->ende()
                              << programm->ausgabe().right(3000).toStdString();
                return false;
            }
            if (!QFileInfo::exists(pdf())) return true;
            // The PDF may be written while the copy is still there: wait for the print's end before the next one.
            echt::warten([&] { return programm->druckkopien().isEmpty() || !programm->laeuft(); });
        }
        return false;
    }
    // While the print is prepared: waits until the engine makes its PDF (the program says so). False when the print
    // ended before (its copy is gone).
    bool pdfAbwarten() {
        echt::warten([&] {
            return programm->ausgabeBisher().contains(kPdfEntsteht) || programm->druckkopien().isEmpty() ||
                   !programm->laeuft();
        });
        return programm->laeuft() && programm->ausgabeBisher().contains(kPdfEntsteht) &&
               !programm->druckkopien().isEmpty();
    }
    // Ends the program with `beenden` while a print of the report is being prepared (spaet: once the engine makes its
    // PDF), and checks that it ends cleanly. Where the print ended before the end came (its PDF is there; late: the
    // program does not say that it waited for the engine's PDF), that is no fault of the program: the program is
    // started once more and the print begun again, up to kVersuche times. True when the end came during the print:
    // no PDF was printed, and late the program waited until the engine handed the PDF over. False when the program
    // failed, or when no try caught one: that is noted for the skip, under the name `was`.
    bool waehrendEinesDrucks(const std::string& was, const std::function<void(const QString& viewer)>& beenden,
                             bool spaet = false) {
        for (int versuch = 1; versuch <= kVersuche; ++versuch) {
            if (!programm) {
                starten();
                haupt = programm->neuesFenster(QStringLiteral("^Velmora$"));
                if (haupt.isEmpty()) {
                    ADD_FAILURE() << "no main window";
                    return false;
                }
            }
            const QString viewer = berichtZeigen();
            if (viewer.isEmpty()) return false;
            if (!druckBeginnen(viewer) || (spaet && !pdfAbwarten())) {
                // Not caught in flight: the program still ends cleanly.
                programm->signal(SIGTERM);
            } else {
                beenden(viewer);
            }
            sauberBeendet();
            // Late, the program says that it called the print off while the engine made the PDF: the PDF the engine
            // handed over then is never printed.
            const bool gefangen = spaet ? programm->ausgabe().contains(kPdfAbgewartet) : !QFileInfo::exists(pdf());
            if (spaet && gefangen) {
                EXPECT_FALSE(QFileInfo::exists(pdf())) << "the print called off was printed";
            }
            QFile::remove(pdf());
            programm.reset();
            if (gefangen) return true;
        }
        if (!HasFailure()) nichtGetestet(was + ": " + zuSchnell(spaet));
        return false;
    }
    // The question the viewer's close box asks: a window of the program beside the main window and the viewer;
    // empty while there is none.
    QString frageZu(const QString& viewer) {
        for (const QString& f : programm->fenster(QStringLiteral(".")))
            if (f != haupt && f != viewer) return f;
        return QString();
    }
    // Why no try ended the program during the print (late: while the engine made the PDF).
    static std::string zuSchnell(bool spaet) {
        return spaet ? "the engine handed the PDF over before the program was ended, in every try: the report's PDF is "
                       "made too fast here to end the program meanwhile"
                     : "the print ended before the program was ended, in every try: the report is printed too fast "
                       "here to end the program meanwhile";
    }
    // Notes why a part of the test was not tested: the print ended before the end could come during it. The
    // test goes on with its other parts and checks the clean end of what did happen; skippedIfNotTested() then
    // reports it as skipped.
    void nichtGetestet(const std::string& warum) {
        if (!m_nichtGetestet.empty()) m_nichtGetestet += "; ";
        m_nichtGetestet += warum;
    }
    // Skips the test, naming the reasons, where a part of it was not tested (a failure stays a failure).
    void skippedIfNotTested() {
        if (!m_nichtGetestet.empty()) GTEST_SKIP() << m_nichtGetestet;
    }
    std::string m_nichtGetestet;
    // The file the print dialog offers: print.pdf in the program's home folder (in the test's root).
    QString pdf() const { return root.filePath(QStringLiteral("home/print.pdf")); }
};

// No database in the root: the start-up shows its notice before the main window; the signal closes it with its only
// answer (OK), and the program ends without entering its main loop.
TEST_F(EchterProgrammstart, ASignalWhileTheStartUpsNoticeIsOpenEndsWithExitStatusZero) {
    for (int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        starten();
        const QString hinweis = programm->neuesFenster(QStringLiteral("."));
        ASSERT_FALSE(hinweis.isEmpty()) << "no notice";
        EXPECT_EQ(programm->fenster(QStringLiteral(".")), QStringList{hinweis}) << "the main window is shown already";
        programm->signal(signal);
        sauberBeendet();
        programm.reset();
    }
}

TEST_F(EchtesProgrammende, ASignalWhileTheSchoolYearBoxIsOpenEndsCleanlyAndChangesNothing) {
    ASSERT_FALSE(
        programm->menueFenster(haupt, {QStringLiteral("alt+e"), QStringLiteral("w")}, QStringLiteral(".")).isEmpty())
        << "no box";
    programm->signal(SIGTERM);
    sauberBeendet();
}

// The session ends (SIGTERM) while the print is prepared.
TEST_F(EchtesProgrammende, EndingTheProgramWhileAPrintIsPreparedEndsCleanlyAndPrintsNothing) {
    waehrendEinesDrucks("SIGTERM", [this](const QString&) { programm->signal(SIGTERM); });
    skippedIfNotTested();
}

// Closed as soon as the print is prepared (its print copy is there), or late, once the engine makes the PDF: the
// print is called off; called off late, the program waits until the engine hands the PDF over (the windows say so
// meanwhile), then ends. A print that ended before the close is begun again in a program started anew.
TEST_F(EchtesProgrammende, TheMainWindowsCloseBoxAndDateiBeendenDuringAPrintEndCleanly) {
    struct Fall {
        QStringList wie;
        bool spaet;
    };
    const Fall faelle[] = {{{QStringLiteral("alt+F4")}, false},
                           {{QStringLiteral("alt+d"), QStringLiteral("b")}, false},
                           {{QStringLiteral("alt+F4")}, true}};
    for (const auto& [wie, spaet] : faelle) {
        const std::string name = wie.join(QLatin1Char(' ')).toStdString() + (spaet ? " late" : "");
        SCOPED_TRACE(name);
        waehrendEinesDrucks(
            name,
            [&](const QString&) {
                // The end has come once the program's windows change (the main window closes, a notice comes) or
                // the program has ended.
                const QStringList vorher = programm->offeneFenster();
                const auto gekommen = [&] { return !programm->laeuft() || programm->offeneFenster() != vorher; };
                if (wie.size() > 1)
                    programm->menue(haupt, wie, gekommen);
                else
                    programm->tastenBis(haupt, wie, gekommen);
            },
            spaet);
        if (HasFatalFailure()) return;
    }
    skippedIfNotTested();
}

// The viewer's close box during a print asks; Ja calls the print off and closes the viewer, and the program
// goes on; the signal while the question is open ends it cleanly. A print that ended before the close box (no
// question comes, the viewer closes) or before Ja (its PDF is there) is begun again.
TEST_F(EchtesProgrammende, TheViewersCloseBoxCallsThePrintOffAndTheProgramGoesOn) {
    bool gefangen = false;
    for (int versuch = 1; versuch <= kVersuche && !gefangen; ++versuch) {
        const QString viewer = berichtZeigen();
        ASSERT_FALSE(viewer.isEmpty());
        if (!druckBeginnen(viewer)) {
            ASSERT_TRUE(programm->tastenBis(viewer, {QStringLiteral("alt+F4")}, [&] {
                return !programm->offeneFenster().contains(viewer) || !programm->laeuft();
            }));
            ASSERT_TRUE(
                echt::warten([&] { return programm->fenster(QStringLiteral("^Velmora$")) == QStringList{haupt}; }));
            continue;
        }
        QString frage;
        ASSERT_TRUE(programm->tastenBis(viewer, {QStringLiteral("alt+F4")}, [&] {
            frage = frageZu(viewer);
            return !frage.isEmpty() || !programm->fenster(QStringLiteral(".")).contains(viewer) || !programm->laeuft();
        }));
        ASSERT_TRUE(programm->laeuft());
        if (frage.isEmpty()) continue;  // the print had ended: the viewer closed without a question
        ASSERT_TRUE(programm->tastenBis(frage, {QStringLiteral("alt+j")}, [&] {
            return !programm->offeneFenster().contains(frage) || !programm->laeuft();
        }));
        // The print is called off: its copy goes, the viewer closes, no PDF; the program runs on.
        ASSERT_TRUE(echt::warten([&] { return programm->druckkopien().isEmpty(); }));
        ASSERT_TRUE(echt::warten([&] { return programm->fenster(QStringLiteral("^Velmora$")) == QStringList{haupt}; }));
        EXPECT_TRUE(programm->laeuft());
        gefangen = !QFileInfo::exists(pdf());  // a PDF: the print ended while the question was open
    }
    if (!gefangen)
        nichtGetestet(
            "Ja: the print ended before the viewer's close box was answered, in every try: the report is printed too "
            "fast here to call it off meanwhile");

    // Once more, and the program is ended while the question is open (the print may end meanwhile: the end is clean
    // either way).
    const QString viewer = berichtZeigen();
    ASSERT_FALSE(viewer.isEmpty());
    bool frageOffen = false;
    if (druckBeginnen(viewer)) {
        programm->tastenBis(viewer, {QStringLiteral("alt+F4")}, [&] {
            frageOffen = !frageZu(viewer).isEmpty();
            return frageOffen || !programm->fenster(QStringLiteral(".")).contains(viewer) || !programm->laeuft();
        });
    }
    programm->signal(SIGTERM);
    sauberBeendet();
    if (!frageOffen && !HasFailure())
        nichtGetestet("the signal: no question was open when it came, the print had ended before the close box");
    skippedIfNotTested();
}

// The print dialog asks whether the file it offers may be overwritten; the session ends meanwhile. The file
// stays as it was.
TEST_F(EchtesProgrammende, ASignalWhileThePrintDialogAsksAboutAnExistingFileEndsCleanly) {
    QFile datei(pdf());
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("%PDF-1.4 alt");
    datei.close();
    const QString viewer = berichtZeigen();
    const QString dialog = druckdialog(viewer);
    ASSERT_FALSE(dialog.isEmpty());
    const QStringList vorher = programm->offeneFenster();
    ASSERT_TRUE(programm->tastenBis(dialog, {QStringLiteral("Return")},
                                    [&] { return programm->offeneFenster() != vorher || !programm->laeuft(); }));
    ASSERT_FALSE(programm->neuesFenster(QStringLiteral("."), vorher).isEmpty()) << "no question";
    programm->signal(SIGTERM);
    sauberBeendet();
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(datei.readAll(), QByteArray("%PDF-1.4 alt"));
}

// The pupil window holds a pupil (its record lock) and a print is being prepared (its copy with names and addresses
// in the temporary folder) when the display server goes away: as the print begins, while the engine sets up the page
// it prints (one of the engine's threads may then find the connection broken before the user-interface thread), and
// once the engine makes the PDF. Each in a window system of its own, the program started anew on the same database.
TEST_F(EchtesProgrammende, WhenTheDisplayServerGoesAwayTheLockIsGivenBackAndThePrintCopyGoes) {
    auto gesperrt = [this] {
        plat::Connection db;
        db.open(datei());
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Stammdaten WHERE PC_Name <> '' OR ZeitStempel <> ''"))
            .toLong();
    };
    for (const bool spaet : {false, true}) {
        SCOPED_TRACE(spaet ? "once the engine makes the PDF" : "as the print begins");
        if (!programm) {
            ASSERT_TRUE(bildschirm.starten());
            starten();
            haupt = programm->neuesFenster(QStringLiteral("^Velmora$"));
            ASSERT_FALSE(haupt.isEmpty()) << "no main window";
        }
        // Bearbeiten > SchülerIn > Korrektur; a click on the first row of the list (at the window's top left) loads
        // that pupil, once the list is filled.
        const QString schueler =
            programm->menueFenster(haupt, {QStringLiteral("alt+b"), QStringLiteral("s"), QStringLiteral("k")},
                                   QStringLiteral("^Bearbeiten Stammdaten$"));
        ASSERT_FALSE(schueler.isEmpty()) << "no pupil window";
        ASSERT_TRUE(echt::warten([&] {
            if (!programm->laeuft()) return true;
            programm->klicken(schueler, 100, 40);
            return echt::warten([&] { return gesperrt() == 1; }, 2000);
        }));
        ASSERT_TRUE(programm->laeuft()) << programm->ende() << programm->ausgabe().right(3000).toStdString();
        // The clicks came while the window still read its list and boxes: they waited for it, and no reading
        // failed. Keys come after the clicks: once the main window's menu has opened and closed on them, the program
        // has handled every click.
        programm->menue(haupt, {QStringLiteral("alt+l"), QStringLiteral("Escape")});
        QStringList offen = programm->fenster(QStringLiteral("."));
        offen.sort();
        QStringList erwartet{haupt, schueler};
        erwartet.sort();
        ASSERT_EQ(offen, erwartet) << "a message box is open";
        const QString viewer = berichtZeigen();
        // A print that ended first leaves nothing to remove: the lock must go all the same, and the test is skipped
        // once both cases have run.
        const bool begonnen = druckBeginnen(viewer) && (!spaet || pdfAbwarten());
        ASSERT_FALSE(HasFailure());
        if (!begonnen || programm->druckkopien().isEmpty())
            nichtGetestet((spaet ? "once the engine makes the PDF: " : "as the print begins: ") +
                          std::string("the print had ended before the display server went away"));

        bildschirm.wegnehmen();
        EXPECT_EQ(programm->ende(), 1) << programm->ausgabe().toStdString();
        EXPECT_TRUE(programm->ausgabe().contains("The X11 connection broke")) << programm->ausgabe().toStdString();
        EXPECT_EQ(gesperrt(), 0);
        EXPECT_TRUE(programm->tempOrdnerWeg());
        programm.reset();
    }
    skippedIfNotTested();
}

}  // namespace
