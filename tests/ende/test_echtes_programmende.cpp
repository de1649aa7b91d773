// The real program ends cleanly however it is ended, as its user ends it: in a window system of its own, driven by
// keys and a click. A signal of the session's end (SIGTERM, SIGHUP) while the start-up's notice about a missing
// database is open, while a box waits, while a print is prepared or while the print dialog asks about an existing
// file; the main window's close box and Datei > Beenden while a print is prepared; the viewer's close box during a
// print, answered Ja (the print is called off, the program goes on) or left open when the signal comes. Each ends
// with exit status 0 and leaves no temporary file of the run; a print called off leaves no PDF. When the display
// server goes away, the process ends as Qt ends it (exit status 1) and still gives back its record lock and removes
// its print copy.
#include "echtes_programm.h"

#include "platform/database.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "support/berichtsschule.h"

#include <QFile>

namespace {

// The steps of a print as the program tells them: the engine has been asked for the PDF, and a print called off
// then waits until the engine hands it over.
constexpr const char* kPdfEntsteht = "velmora.druck: the engine makes the PDF";
constexpr const char* kPdfAbgewartet = "velmora.druck: called off while the engine makes the PDF";

using echt::EchtesProgramm;
using EchterProgrammstart = EchtesProgramm;

// Once for all tests: the database of a school of 2,000 pupils, which each test copies into its own root; the
// program is started on it and its main window is up.
class EchtesProgrammende : public echt::EchteSchule<2000> {
protected:
    // Listen > Zeitüberschneidungen: the time-overlap report of the whole school in the viewer, once it is laid
    // out (its caption is then "Velmora"; "Auswertung" while the first report is built). The viewer's window id.
    QString berichtZeigen() {
        programm->menue(haupt, {QStringLiteral("alt+l"), QStringLiteral("z")});
        const QString viewer = programm->neuesFenster(QStringLiteral("^Velmora$"), {haupt});
        EXPECT_FALSE(viewer.isEmpty()) << "no viewer";
        return viewer;
    }
    // Datei > Drucken in the viewer; the print dialog's window id.
    QString druckdialog(const QString& viewer) {
        programm->menue(viewer, {QStringLiteral("alt+d"), QStringLiteral("d")});
        const QString dialog = programm->neuesFenster(QStringLiteral("^Drucken$"), {haupt, viewer});
        EXPECT_FALSE(dialog.isEmpty()) << "no print dialog";
        return dialog;
    }
    // Prints the shown report through the print dialog (into the file it offers) and waits until the print is
    // being prepared: its print copy is there.
    void druckBeginnen(const QString& viewer) {
        ASSERT_FALSE(viewer.isEmpty());
        const QString dialog = druckdialog(viewer);
        ASSERT_FALSE(dialog.isEmpty());
        programm->tasten(dialog, {QStringLiteral("Return")});
        ASSERT_TRUE(echt::warten(
            [&] { return !programm->druckkopien().isEmpty() || QFileInfo::exists(pdf()) || !programm->laeuft(); }));
        ASSERT_TRUE(programm->laeuft()) << programm->ende() << programm->ausgabe().right(3000).toStdString();
        ASSERT_FALSE(QFileInfo::exists(pdf())) << "the print ended before its print copy was seen";
    }
    // Waits until the engine makes the PDF of the print being prepared (the program says so).
    void pdfAbwarten() {
        ASSERT_TRUE(
            echt::warten([&] { return programm->ausgabeBisher().contains(kPdfEntsteht) || !programm->laeuft(); }));
        ASSERT_TRUE(programm->laeuft()) << programm->ende() << programm->ausgabe().right(3000).toStdString();
    }
    QString pdf() const { return programm->home() + QStringLiteral("/print.pdf"); }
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
    programm->menue(haupt, {QStringLiteral("alt+e"), QStringLiteral("w")});
    ASSERT_FALSE(programm->neuesFenster(QStringLiteral("."), {haupt}).isEmpty()) << "no box";
    programm->signal(SIGTERM);
    sauberBeendet();
}

// The main window is closed while the print is prepared: by its close box, by Datei > Beenden, by the session's
// end.
TEST_F(EchtesProgrammende, EndingTheProgramWhileAPrintIsPreparedEndsCleanlyAndPrintsNothing) {
    const QString viewer = berichtZeigen();
    ASSERT_NO_FATAL_FAILURE(druckBeginnen(viewer));
    programm->signal(SIGTERM);
    sauberBeendet();
    EXPECT_FALSE(QFileInfo::exists(pdf()));
}

// Closed as soon as the print is prepared (its print copy is there), or late, once the engine makes the PDF: the
// print is called off; called off late, the program waits until the engine hands the PDF over (the windows say so
// meanwhile), then ends.
TEST_F(EchtesProgrammende, TheMainWindowsCloseBoxAndDateiBeendenDuringAPrintEndCleanly) {
    struct Fall {
        QStringList wie;
        bool spaet;
    };
    const Fall faelle[] = {{{QStringLiteral("alt+F4")}, false},
                           {{QStringLiteral("alt+d"), QStringLiteral("b")}, false},
                           {{QStringLiteral("alt+F4")}, true}};
    for (const auto& [wie, spaet] : faelle) {
        SCOPED_TRACE(wie.join(QLatin1Char(' ')).toStdString() + (spaet ? " late" : ""));
        if (!programm) {
            starten();
            haupt = programm->neuesFenster(QStringLiteral("^Velmora$"));
            ASSERT_FALSE(haupt.isEmpty());
        }
        ASSERT_NO_FATAL_FAILURE(druckBeginnen(berichtZeigen()));
        if (spaet) {
            ASSERT_NO_FATAL_FAILURE(pdfAbwarten());
        }
        if (wie.size() > 1)
            programm->menue(haupt, wie);
        else
            programm->tasten(haupt, wie);
        sauberBeendet();
        EXPECT_FALSE(QFileInfo::exists(pdf())) << "the print ended before the main window was closed";
        if (spaet) {
            EXPECT_TRUE(programm->ausgabe().contains(kPdfAbgewartet))
                << "the engine handed the PDF over before the main window was closed: the report's PDF is made too "
                   "fast here to close the program meanwhile\n"
                << programm->ausgabe().right(3000).toStdString();
        }
        programm.reset();
    }
}

// The viewer's close box during a print asks; Ja calls the print off and closes the viewer, and the program
// goes on; the signal while the question is open ends it cleanly.
TEST_F(EchtesProgrammende, TheViewersCloseBoxCallsThePrintOffAndTheProgramGoesOn) {
    QString viewer = berichtZeigen();
    ASSERT_NO_FATAL_FAILURE(druckBeginnen(viewer));
    programm->tasten(viewer, {QStringLiteral("alt+F4")});
    const QString frage = programm->neuesFenster(QStringLiteral("."), {haupt, viewer});
    ASSERT_FALSE(frage.isEmpty()) << "no question";
    programm->tasten(frage, {QStringLiteral("alt+j")});
    // The print is called off: its copy goes, the viewer closes, no PDF; the program runs on.
    ASSERT_TRUE(echt::warten([&] { return programm->druckkopien().isEmpty(); }));
    ASSERT_TRUE(echt::warten([&] { return programm->fenster(QStringLiteral("^Velmora$")) == QStringList{haupt}; }));
    EXPECT_TRUE(programm->laeuft());
    EXPECT_FALSE(QFileInfo::exists(pdf()));

    // Once more, and the program is ended while the question is open.
    viewer = berichtZeigen();
    ASSERT_NO_FATAL_FAILURE(druckBeginnen(viewer));
    programm->tasten(viewer, {QStringLiteral("alt+F4")});
    ASSERT_FALSE(programm->neuesFenster(QStringLiteral("."), {haupt, viewer}).isEmpty()) << "no question";
    programm->signal(SIGTERM);
    sauberBeendet();
    EXPECT_FALSE(QFileInfo::exists(pdf()));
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
    programm->tasten(dialog, {QStringLiteral("Return")});
    ASSERT_FALSE(programm->neuesFenster(QStringLiteral("."), {haupt, viewer, dialog}).isEmpty()) << "no question";
    programm->signal(SIGTERM);
    sauberBeendet();
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(datei.readAll(), QByteArray("%PDF-1.4 alt"));
}

// The pupil window holds a pupil (its record lock) and a print is being prepared (its copy with names and addresses
// in the temporary folder) when the display server goes away.
TEST_F(EchtesProgrammende, WhenTheDisplayServerGoesAwayTheLockIsGivenBackAndThePrintCopyGoes) {
    auto gesperrt = [this] {
        plat::Connection db;
        db.open(datei());
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Stammdaten WHERE PC_Name <> '' OR ZeitStempel <> ''"))
            .toLong();
    };
    // Bearbeiten > SchülerIn > Korrektur; a click on the first row of the list (at the window's top left) loads that
    // pupil, once the list is filled.
    programm->menue(haupt, {QStringLiteral("alt+b"), QStringLiteral("s"), QStringLiteral("k")});
    const QString schueler = programm->neuesFenster(QStringLiteral("^Bearbeiten Stammdaten$"));
    ASSERT_FALSE(schueler.isEmpty()) << "no pupil window";
    ASSERT_TRUE(echt::warten([&] {
        if (!programm->laeuft()) return true;
        programm->klicken(schueler, 100, 40);
        return echt::warten([&] { return gesperrt() == 1; }, 2000);
    }));
    ASSERT_TRUE(programm->laeuft()) << programm->ende() << programm->ausgabe().right(3000).toStdString();
    // The clicks came while the window still read its list and boxes: they waited for it, and no reading failed.
    // Keys come after the clicks: once the main window's menu has opened and closed on them, the program has handled
    // every click.
    programm->menue(haupt, {QStringLiteral("alt+l"), QStringLiteral("Escape")});
    QStringList offen = programm->fenster(QStringLiteral("."));
    offen.sort();
    QStringList erwartet{haupt, schueler};
    erwartet.sort();
    ASSERT_EQ(offen, erwartet) << "a message box is open";
    const QString viewer = berichtZeigen();
    ASSERT_NO_FATAL_FAILURE(druckBeginnen(viewer));

    bildschirm.wegnehmen();
    EXPECT_EQ(programm->ende(), 1);
    EXPECT_TRUE(programm->ausgabe().contains("The X11 connection broke")) << programm->ausgabe().toStdString();
    EXPECT_EQ(gesperrt(), 0);
    EXPECT_TRUE(programm->tempOrdnerWeg());
}

}  // namespace
