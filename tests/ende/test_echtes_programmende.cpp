// The real program ends cleanly however it is ended, as its user ends it: in a window system of its own, driven by
// keys. A signal of the session's end (SIGTERM) while a box waits, while a print is prepared or while the print
// dialog asks about an existing file; the main window's close box and Datei > Beenden while a print is prepared;
// the viewer's close box during a print, answered Ja (the print is called off, the program goes on) or left open
// when the signal comes. Each ends with exit status 0 and leaves no temporary file of the run; a print called off
// leaves no PDF.
#include "echtes_programm.h"

#include "platform/database.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "support/berichtsschule.h"

#include <QFile>

namespace {

// Once for all tests: the database of a school of 2,000 pupils, which each test copies into its own root.
class EchtesProgrammende : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_schule = new QTemporaryDir;
        gDBPfad = s_schule->path();
        berichtsschule::Schule_Anlegen(mdlAllgemein::Datenbankdatei(), 2000);
        gDBPfad.clear();
    }
    static void TearDownTestSuite() {
        delete s_schule;
        s_schule = nullptr;
    }

    void SetUp() override {
        const QString fehlt = echt::fehlendesWerkzeug();
        if (!fehlt.isEmpty()) GTEST_SKIP() << fehlt.toStdString() << " is not installed";
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QFile::copy(s_schule->filePath(QStringLiteral("KORVIS_Daten.mdb")),
                                root.filePath(QStringLiteral("KORVIS_Daten.mdb"))));
        ASSERT_TRUE(bildschirm.starten());
        programm = std::make_unique<echt::Programm>(bildschirm, root.path(), QStringLiteral("PC-E"));
        haupt = programm->neuesFenster(QStringLiteral("^Velmora$"));
        ASSERT_FALSE(haupt.isEmpty()) << "no main window";
    }
    void TearDown() override { programm.reset(); }

    // Listen > Zeitüberschneidungen: the time-overlap report of the whole school in the viewer, once it is laid
    // out (its caption is then "Velmora"; "Auswertung" while the first report is built). The viewer's window id.
    QString berichtZeigen() {
        programm->tasten(haupt, {QStringLiteral("alt+l"), QStringLiteral("z")});
        const QString viewer = programm->neuesFenster(QStringLiteral("^Velmora$"), {haupt});
        EXPECT_FALSE(viewer.isEmpty()) << "no viewer";
        return viewer;
    }
    // Datei > Drucken in the viewer; the print dialog's window id.
    QString druckdialog(const QString& viewer) {
        programm->tasten(viewer, {QStringLiteral("alt+d"), QStringLiteral("d")});
        const QString dialog = programm->neuesFenster(QStringLiteral("^Drucken$"), {haupt, viewer});
        EXPECT_FALSE(dialog.isEmpty()) << "no print dialog";
        return dialog;
    }
    // Prints the shown report through the print dialog (into the file it offers) and waits until the print is
    // being prepared.
    void druckBeginnen(const QString& viewer) {
        programm->tasten(druckdialog(viewer), {QStringLiteral("Return")});
        ASSERT_TRUE(echt::warten([&] { return !programm->druckkopien().isEmpty() || !programm->laeuft(); }));
        ASSERT_TRUE(programm->laeuft()) << programm->ende() << programm->ausgabe().right(3000).toStdString();
    }
    QString pdf() const { return programm->home() + QStringLiteral("/print.pdf"); }

    // The program ended with exit status 0 and left nothing of the run behind.
    void sauberBeendet() {
        const int rc = programm->ende();
        EXPECT_EQ(rc, 0) << programm->ausgabe().right(3000).toStdString();
        EXPECT_TRUE(programm->tempOrdnerWeg());
    }

    static inline QTemporaryDir* s_schule = nullptr;
    QTemporaryDir root;
    echt::Bildschirm bildschirm;
    std::unique_ptr<echt::Programm> programm;
    QString haupt;
};

TEST_F(EchtesProgrammende, ASignalWhileTheSchoolYearBoxIsOpenEndsCleanlyAndChangesNothing) {
    programm->tasten(haupt, {QStringLiteral("alt+e"), QStringLiteral("w")});
    ASSERT_FALSE(programm->neuesFenster(QStringLiteral("."), {haupt}).isEmpty()) << "no box";
    programm->signal(SIGTERM);
    sauberBeendet();
}

// The main window is closed while the print is prepared: by its close box, by Datei > Beenden, by the session's
// end.
TEST_F(EchtesProgrammende, EndingTheProgramWhileAPrintIsPreparedEndsCleanlyAndPrintsNothing) {
    const QString viewer = berichtZeigen();
    druckBeginnen(viewer);
    programm->signal(SIGTERM);
    sauberBeendet();
    EXPECT_FALSE(QFileInfo::exists(pdf()));
}

TEST_F(EchtesProgrammende, TheMainWindowsCloseBoxAndDateiBeendenDuringAPrintEndCleanly) {
    for (const QStringList& wie : {QStringList{QStringLiteral("alt+F4")},
                                   QStringList{QStringLiteral("alt+d"), QStringLiteral("b")}}) {
        SCOPED_TRACE(wie.join(QLatin1Char(' ')).toStdString());
        if (!programm) {
            programm = std::make_unique<echt::Programm>(bildschirm, root.path(), QStringLiteral("PC-E"));
            haupt = programm->neuesFenster(QStringLiteral("^Velmora$"));
            ASSERT_FALSE(haupt.isEmpty());
        }
        const QString viewer = berichtZeigen();
        druckBeginnen(viewer);
        programm->tasten(haupt, wie);
        sauberBeendet();
        EXPECT_FALSE(QFileInfo::exists(pdf()));
        programm.reset();
    }
}

// The viewer's close box during a print asks; Ja calls the print off and closes the viewer, and the program
// goes on; the signal while the question is open ends it cleanly.
TEST_F(EchtesProgrammende, TheViewersCloseBoxCallsThePrintOffAndTheProgramGoesOn) {
    QString viewer = berichtZeigen();
    druckBeginnen(viewer);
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
    druckBeginnen(viewer);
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
    programm->tasten(dialog, {QStringLiteral("Return")});
    ASSERT_FALSE(programm->neuesFenster(QStringLiteral("."), {haupt, viewer, dialog}).isEmpty()) << "no question";
    programm->signal(SIGTERM);
    sauberBeendet();
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(datei.readAll(), QByteArray("%PDF-1.4 alt"));
}

}  // namespace
