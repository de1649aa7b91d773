// The main window: the settings file, the start-up with and without a database, the menu tree,
// the openers and the exit.
#include "app/app.h"
#include "app/frmStart.h"
#include "classes/frmBaustein.h"
#include "classes/frmKlassenNeuLoeschen.h"
#include "classes/frmUnterrichtseinheiten.h"
#include "classes/frmUnterrichtszeiten.h"
#include "platform/database.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "platform/textfile.h"
#include "pupils/frmSchuelerIn.h"
#include "schema/mdlDatenbank.h"
#include "settings/frmEinstellungen.h"
#include "shell/frmInfo.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFehler.h"
#include "support/als_benutzer.h"
#include "support/testenv.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <memory>

namespace {

// Tests for the main window frmStart: how the database folder is read from a settings file in
// ProgramData or copied there from the program folder, how start-up reacts to a missing, foreign,
// relative, busy, full-disk or write-protected database, whether Qt's texts are German, the menu
// tree, the openers that set the global mode flags, and leaving the program. StartTest gives each
// test a temporary root and program folder and resets the global path and start flag. Most tests
// load the window through plat::form<frmStart>(), which runs the start-up. A plat::ScriptedMsgBox
// records every message box shown while it lives, so a test can count the boxes and check their
// texts and styles.
const QString kMissingNotice = QStringLiteral(
    "Datenbank ***KORVIS_Daten.mdb*** wurde nicht gefunden. Bitte korrigieren Sie unter EXTRAS -> EINSTELLUNGEN "
    "den Datenbankpfad!");

// A temporary root ("C:\Velmora") and a temporary program folder; the settings file state of a fresh run.
class StartTest : public ::testing::Test {
protected:
    // Each test starts with no database folder and gProgrammStart false, because a start-up sets
    // both. The program folder is pointed at the temporary folder, so the only settings files read
    // are the ones the test writes.
    void SetUp() override {
        // If the temporary program folder could not be made, the test stops here, before anything
        // reads or writes through it.
        ASSERT_TRUE(programm.isValid());
        mdlAllgemein::Programmordner_Setzen(programm.path());
        gDBPfad.clear();
        gProgrammStart = false;
    }
    // Unloads every window, then delivers the pending deferred deletions so that no widget of this
    // test lives on into the next one. Only after that is the program folder reset and the
    // database closed.
    void TearDown() override {
        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mdlAllgemein::Programmordner_Setzen(QString());
        mdlAllgemein::Datenbank_Schliessen();
    }
    // The first place for the settings file, in ProgramData under the temporary root. The start-up
    // reads it first and writes it when it is missing.
    QString ersteDatei() const { return root.programData() + QStringLiteral("/einstellungen.txt"); }
    // The second place, in the program folder. According to these tests it is only read, and
    // copied into the first place when that place is missing.
    QString zweiteDatei() const { return programm.path() + QStringLiteral("/einstellungen.txt"); }

    // Supplies root(), programData() and file(), and these tests build every path from them.
    testenv::TempRoot root;
    QTemporaryDir programm;
};

// The eight menu entries that a start without a usable database switches off. The tests expect
// them off after a failed start and on after a successful one, while Extras, Einstellungen, ? and
// Info stay on in both cases.
std::vector<QAction*> gesperrteDurchFehlendeDatenbank(frmStart* f) {
    // Datei, Bearbeiten, Listen, Berichte and Schulanfänger are whole top-level menus. The other
    // three are single entries inside menus.
    return {f->mnuDatei,
            f->mnuBearbeiten,
            f->mnuListen,
            f->mnuBerichte,
            f->mnuSchulanfaenger,
            f->mnuUnterrichts_Einheiten,
            f->mnuZeitueberschneidungen,
            f->mnuWechselSchuljahr};
}

// The eight start buttons. They switch on and off together with the menu entries above.
std::vector<StartButton*> startknoepfe(frmStart* f) {
    return {f->SchuelerNeu,         f->SchuelerKorrektur, f->SchuelerLoeschen, f->ListeSchueler,
            f->Liste_Arbeitsgruppe, f->Liste_Tagesplan,   f->Belegug_Mensa,    f->Belegug_Lernzeit};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The settings file

TEST_F(StartTest, SettingsFileCases) {
    // The umlaut takes one byte here, which is how the start-up writes a folder copied from the
    // program folder's file. The expected bytes of the copy are built from this array.
    const QByteArray cp1252Folder = QByteArray("/daten/sch") + char(0xFC) + "ler";  // "/daten/schüler"
    // One settings-file situation: which files exist before the read, which folder ends up in
    // gDBPfad, and the bytes found in the first place afterwards.
    struct Fall {
        const char* name;
        std::optional<QByteArray> erste;   // content of the first place before, nullopt = none
        std::optional<QByteArray> zweite;  // content of the program folder's file
        QString ordner;                    // the folder taken
        QByteArray ersteDanach;            // content of the first place afterwards (empty = root default)
    };
    // With neither file present, the start-up takes the temporary root as the folder and writes
    // "Datenbankpfad=<root>" followed by CRLF into the first place.
    const QString r = root.root();
    // Row two: a line counts only when it starts exactly with "Datenbankpfad" followed by "=" or
    // ";". The lines after "/ordner/b " that use ":" or capital letters do not count, so
    // "/ordner/b " wins with its trailing blank kept. Because the first place exists, the program
    // folder's file is not used, and the first place stays unchanged byte for byte. The copy rows
    // show that only the last key line is copied, always written as "Datenbankpfad;" in the ANSI
    // code page. A UTF-8 byte order mark is skipped when the file is read.
    const std::vector<Fall> faelle = {
        {"no file anywhere", std::nullopt, std::nullopt, r, ("Datenbankpfad=" + r + "\r\n").toUtf8()},
        {"first place, several lines, last one counts, untrimmed",
         QByteArray("Kommentar\r\nDatenbankpfad=/ordner/a\r\ndatenbankpfad;/klein\r\n Datenbankpfad;/blank\r\n"
                    "Datenbankpfad;/ordner/b \r\nDatenbankpfad:/falsch\r\nDATENBANKPFAD=/gross\r\n"),
         QByteArray("Datenbankpfad;/programmordner\r\n"), QStringLiteral("/ordner/b "),
         QByteArray("Kommentar\r\nDatenbankpfad=/ordner/a\r\ndatenbankpfad;/klein\r\n Datenbankpfad;/blank\r\n"
                    "Datenbankpfad;/ordner/b \r\nDatenbankpfad:/falsch\r\nDATENBANKPFAD=/gross\r\n")},
        {"first place empty", QByteArray(), std::nullopt, QString(), QByteArray()},
        {"first place written with LF only", QByteArray("Datenbankpfad=/lf\n"), std::nullopt, QStringLiteral("/lf"),
         QByteArray("Datenbankpfad=/lf\n")},
        {"only the program folder's file", std::nullopt,
         "x\r\nDatenbankpfad=/alt\r\nDatenbankpfad;" + cp1252Folder + "\r\n", QStringLiteral("/daten/schüler"),
         "Datenbankpfad;" + cp1252Folder + "\r\n"},
        {"program folder's file names no folder", std::nullopt, QByteArray("nichts\r\n"), QString(),
         QByteArray("Datenbankpfad;\r\n")},
        // Saved by an editor in UTF-8: the byte order mark is no part of the key, an umlaut stays one.
        {"first place in UTF-8 with byte order mark",
         QByteArray("\xEF\xBB\xBF"
                    "Datenbankpfad=/bom\r\n"),
         std::nullopt, QStringLiteral("/bom"),
         QByteArray("\xEF\xBB\xBF"
                    "Datenbankpfad=/bom\r\n")},
        {"first place in UTF-8 with an umlaut", QStringLiteral("Datenbankpfad;/daten/schüler\r\n").toUtf8(),
         std::nullopt, QStringLiteral("/daten/schüler"), QStringLiteral("Datenbankpfad;/daten/schüler\r\n").toUtf8()},
        {"program folder's file in UTF-8, copied in the ANSI code page", std::nullopt,
         "\xEF\xBB\xBF" + QStringLiteral("Datenbankpfad;/daten/schüler\r\n").toUtf8(), QStringLiteral("/daten/schüler"),
         "Datenbankpfad;" + cp1252Folder + "\r\n"},
    };
    // Each row starts with neither file present, writes only the files the row gives, and clears
    // gDBPfad. That way the value checked afterwards can only come from this read.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QFile::remove(ersteDatei());
        QFile::remove(zweiteDatei());
        if (f.erste) testenv::writeBytes(ersteDatei(), *f.erste);
        if (f.zweite) testenv::writeBytes(zweiteDatei(), *f.zweite);
        gDBPfad.clear();

        // Lives for one row only. No row may show a box.
        plat::ScriptedMsgBox box;
        // Built on the stack and never shown, so only DB_Pfad_auslesen_LFW_C runs and not the
        // whole start-up.
        frmStart w;
        w.DB_Pfad_auslesen_LFW_C();

        EXPECT_EQ(gDBPfad, f.ordner);
        // Holds in every row, including the empty-file row and the row where the program folder's
        // file names no folder.
        ASSERT_TRUE(QFileInfo::exists(ersteDatei()));
        EXPECT_EQ(testenv::readBytes(ersteDatei()), f.ersteDanach);
        // The program folder is never written.
        if (f.zweite)
            EXPECT_EQ(testenv::readBytes(zweiteDatei()), *f.zweite);
        else
            EXPECT_FALSE(QFileInfo::exists(zweiteDatei()));
        EXPECT_TRUE(box.shown().empty());
    }
}

// The program folder's file exists but cannot be read: a box names it, no folder is taken, and
// nothing is written, so the next start tries that file again.
TEST_F(StartTest, UnreadableProgramFolderFileIsReportedAndNotCopied) {
    // A file that exists but cannot be read (this holds for root too).
    const QString unlesbar = QStringLiteral("/proc/self/mem");
    // If this file can be read after all, the case cannot be set up on this system, so the test is
    // skipped.
    if (plat::readLines(unlesbar)) GTEST_SKIP() << "no unreadable file on this system";
    // Without a first place, the start-up has to turn to the program folder's file.
    QFile::remove(ersteDatei());
    // A symbolic link named like the settings file makes that file exist while reading it fails.
    ASSERT_TRUE(QFile::link(unlesbar, zweiteDatei()));

    plat::ScriptedMsgBox box;
    frmStart w;
    w.DB_Pfad_auslesen_LFW_C();

    // Exactly one box, and it names the full path of the program folder's file.
    ASSERT_EQ(box.shown().size(), 1u);
    EXPECT_EQ(box.shown()[0].text,
              QStringLiteral("Die Datei ") + zweiteDatei() + QStringLiteral(" kann nicht gelesen werden."));
    EXPECT_TRUE(gDBPfad.isEmpty());
    // Nothing written in ProgramData, so the next start reads the program folder's file again.
    EXPECT_FALSE(QFileInfo::exists(ersteDatei()));
}

TEST_F(StartTest, ProgramDataFolderIsCreatedOneLevelOnly) {
    // Removes the ProgramData folder so that Check_Folder_ProgramData has to create it.
    QDir(root.programData()).removeRecursively();
    frmStart w;
    w.Check_Folder_ProgramData();
    EXPECT_TRUE(QFileInfo(root.programData()).isDir());

    // A root whose parent folders do not exist. The check must not create the missing folders, so
    // "gibt" stays absent.
    qputenv("VELMORA_ROOT", root.file(QStringLiteral("gibt/es/nicht")).toUtf8());
    w.Check_Folder_ProgramData();
    EXPECT_FALSE(QFileInfo::exists(root.file(QStringLiteral("gibt"))));
    // Puts the root back, so the rest of the test and TearDown use the temporary root again.
    qputenv("VELMORA_ROOT", root.root().toUtf8());
}

// ---------------------------------------------------------------------------------------------
// Start-up without a usable database

TEST_F(StartTest, MissingDatabaseShowsTheNoticeOnceAndSwitchesOffWhatNeedsIt) {
    // There is no settings file and no database file, so the start-up falls back to the root and
    // finds nothing there.
    plat::ScriptedMsgBox box;
    // Loading the form runs the whole start-up, and the notice is shown during it.
    frmStart* f = plat::form<frmStart>();

    ASSERT_EQ(box.shown().size(), 1u);
    // The system's sentence whole, then the folder that was searched; the same into fehler.log.
    const QString ordner = QDir::toNativeSeparators(root.root());
    // The box shows the fixed sentence, a blank line, and the searched folder in native
    // separators. fehler.log gets its own wording with the same folder.
    EXPECT_EQ(box.shown()[0].text,
              kMissingNotice + QStringLiteral("\r\n\r\nGesucht wurde im Ordner „%1“.").arg(ordner));
    const QString log = plat::decodeText(testenv::readBytes(mdlFehler::Fehlerprotokoll_Pfad()));
    EXPECT_TRUE(log.contains(QStringLiteral("Die Datenbank KORVIS_Daten.mdb wurde nicht gefunden. Gesucht wurde im "
                                            "Ordner „%1“.")
                                 .arg(ordner)))
        << log.toStdString();
    // Style 0 and the program title, unlike the Critical style used when the file is not a
    // database.
    EXPECT_EQ(box.shown()[0].style, 0);
    EXPECT_EQ(box.shown()[0].title, QStringLiteral("Velmora"));
    // The fallback folder is kept even though no database was found there.
    EXPECT_EQ(gDBPfad, root.root());
    EXPECT_EQ(gPCName, QStringLiteral("TEST-PC"));
    EXPECT_TRUE(gProgrammStart);
    EXPECT_TRUE(f->datenbankFehlt());
    // The version label stays empty here; after a start with a database it shows the version.
    EXPECT_TRUE(f->lblVersion->text().isEmpty());
    // After a successful start the pupil window is loaded but hidden; here it is not loaded at
    // all.
    EXPECT_FALSE(plat::isLoaded<frmSchuelerIn>());

    for (QAction* a : gesperrteDurchFehlendeDatenbank(f)) EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    for (StartButton* b : startknoepfe(f)) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(f->mnuExtras->isEnabled());
    EXPECT_TRUE(f->mnuEinstellungen->isEnabled());
    EXPECT_TRUE(f->mnuFragezeichen->isEnabled());
    EXPECT_TRUE(f->mnuInfo->isEnabled());

    // They cannot be used.
    f->show();
    // Cleared first, so the test can tell that the switched-off "Schüler Neu" button did not set
    // it.
    gModusNeu = false;
    QTest::mouseClick(f->SchuelerNeu, Qt::LeftButton);
    // A working change of school year would ask for a level in a box, so the box count staying at
    // one proves nothing ran.
    f->mnuWechselSchuljahr->trigger();
    EXPECT_FALSE(gModusNeu);
    EXPECT_EQ(box.shown().size(), 1u);  // no school-year question

    // The settings window still opens.
    f->mnuEinstellungen->trigger();
    ASSERT_TRUE(plat::isLoaded<frmEinstellungen>());
    EXPECT_TRUE(plat::form<frmEinstellungen>()->isVisible());
    EXPECT_EQ(box.shown().size(), 1u);
}

TEST_F(StartTest, AFileThatIsNoDatabaseIsRefusedAndLeftUntouched) {
    // The explicit length of 32 is needed because of the zero bytes: without it the array would
    // end at the first zero byte.
    const QByteArray fremd("\x00\x01\x00\x00Standard Jet DB\x00 kein SQLite", 32);
    // Placed under the database name in the root, which is where the start-up looks after falling
    // back to the root.
    testenv::writeBytes(root.file(QStringLiteral("KORVIS_Daten.mdb")), fremd);
    plat::ScriptedMsgBox box;
    frmStart* f = plat::form<frmStart>();

    ASSERT_EQ(box.shown().size(), 1u);
    EXPECT_TRUE(box.shown()[0].text.startsWith(QStringLiteral("Die Datenbank ")));
    EXPECT_TRUE(
        box.shown()[0].text.endsWith(QStringLiteral("Bitte korrigieren Sie unter EXTRAS -> EINSTELLUNGEN den "
                                                    "Datenbankpfad!")));
    // Critical, unlike the plain notice shown for a missing file.
    EXPECT_EQ(box.shown()[0].style, plat::mb::Critical);
    // The start-up refuses the file without converting or overwriting it.
    EXPECT_EQ(testenv::readBytes(root.file(QStringLiteral("KORVIS_Daten.mdb"))), fremd);
    EXPECT_TRUE(f->datenbankFehlt());
    EXPECT_TRUE(gProgrammStart);
    // No connection is left open to the refused file.
    EXPECT_FALSE(gConn.isOpen());
    for (QAction* a : gesperrteDurchFehlendeDatenbank(f)) EXPECT_FALSE(a->isEnabled());
    EXPECT_TRUE(f->mnuEinstellungen->isEnabled());
}

TEST_F(StartTest, ADatabaseFolderNotGivenInFullIsRefusedWhateverFolderTheProgramStartsIn) {
    // A database file in the folder the program starts in must not be taken for ".".
    testenv::writeBytes(ersteDatei(), "Datenbankpfad;.\r\n");
    testenv::writeBytes(root.file(QStringLiteral("KORVIS_Daten.mdb")), "x");
    const QString vorher = QDir::currentPath();
    // The current folder holds a database file, so a relative "." would find it if the start-up
    // resolved it against the current folder.
    QDir::setCurrent(root.root());
    plat::ScriptedMsgBox box;
    frmStart* f = plat::form<frmStart>();
    // Put back right after the start-up, so later tests run in the previous current folder.
    QDir::setCurrent(vorher);

    ASSERT_EQ(box.shown().size(), 1u);
    EXPECT_EQ(box.shown()[0].text, QStringLiteral("Der Datenbankpfad \".\" ist nicht vollständig. Bitte korrigieren "
                                                  "Sie unter EXTRAS -> EINSTELLUNGEN den Datenbankpfad!"));
    EXPECT_TRUE(f->datenbankFehlt());
    EXPECT_FALSE(gConn.isOpen());
    // The file in the current folder was neither opened for writing nor changed.
    EXPECT_EQ(testenv::readBytes(root.file(QStringLiteral("KORVIS_Daten.mdb"))), QByteArray("x"));
    for (QAction* a : gesperrteDurchFehlendeDatenbank(f)) EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(f->mnuEinstellungen->isEnabled());
}

// ---------------------------------------------------------------------------------------------
// Start-up with a database

TEST_F(StartTest, StartWithADatabaseReadsListsFormatsAndTheOverlapSwitch) {
    // The database is created in the root, using the same Datenbankdatei() path the start-up later
    // uses.
    gDBPfad = root.root();
    mdlDatenbank::Neue_Datenbank_Anlegen(mdlAllgemein::Datenbankdatei());
    {
        // Writes the values that the start-up has to read: a name format, the overlap switch, the
        // Baustein option and one class.
        mdlAllgemein::Datenbank_Oeffnen();
        gConn.execute(
            QStringLiteral("UPDATE Einstellungen SET NameKurz='Vorname gekürzt', NameZuerst='Nachname Vorname' "
                           "WHERE Feld='Name_Wochenplan'"));
        gConn.execute(QStringLiteral("UPDATE Einstellungen SET Grösse=1 WHERE Feld='Ü-Zeitüberschneidung'"));
        gConn.execute(QStringLiteral("UPDATE Einstellungen SET SchülerZusatz=1 WHERE Feld='Baustein'"));
        gConn.execute(QStringLiteral("INSERT INTO Klassen (Klasse, Schulstufe, KlassenNR) VALUES ('4b', '4', 'b')"));
        mdlAllgemein::Datenbank_Schliessen();
    }
    // Cleared, together with gDBPfad, so that every value checked below can only come from the
    // start-up.
    gNamensKuerzung = {};
    gNamensFolge = {};
    gDBPfad.clear();
    // The settings file points at the root, so the start-up finds the database it was just given.
    testenv::writeBytes(ersteDatei(), ("Datenbankpfad;" + root.root() + "\r\n").toUtf8());

    plat::ScriptedMsgBox box;
    frmStart* f = plat::form<frmStart>();

    // On failure, prints the text of the unexpected box.
    EXPECT_TRUE(box.shown().empty()) << (box.shown().empty() ? "" : box.shown()[0].text.toStdString());
    EXPECT_FALSE(gProgrammStart);
    EXPECT_FALSE(f->datenbankFehlt());
    // The start-up closes the connection once it has read what it needs.
    EXPECT_FALSE(gConn.isOpen());
    EXPECT_EQ(f->lblVersion->text(), QStringLiteral("Version   1.5.4"));
    for (QAction* a : gesperrteDurchFehlendeDatenbank(f)) EXPECT_TRUE(a->isEnabled());
    for (StartButton* b : startknoepfe(f)) EXPECT_TRUE(b->isEnabled());

    // The class list counts from 1, and the class '4b' (Schulstufe 4, KlassenNR b) appears in
    // capitals as "4B".
    EXPECT_EQ(gAnzahlKlassen, 1);
    EXPECT_EQ(gKlassen[1], QStringLiteral("4B"));
    EXPECT_TRUE(gNamensKuerzung[0].isEmpty());  // entries 1 to 3
    EXPECT_FALSE(gNamensKuerzung[1].isEmpty());
    EXPECT_FALSE(gNamensKuerzung[2].isEmpty());
    // Entry 3 is the row with Feld='Name_Wochenplan' that was updated above.
    EXPECT_EQ(gNamensKuerzung[3], QStringLiteral("Vorname gekürzt"));
    EXPECT_EQ(gNamensFolge[3], QStringLiteral("Nachname Vorname"));
    // Set from Grösse=1 in the 'Ü-Zeitüberschneidung' row.
    EXPECT_TRUE(gZeitUeberschneidungPruefen);
    ASSERT_TRUE(plat::isLoaded<frmSchuelerIn>());
    // The pupil window is loaded hidden during start-up, and its check box reflects the same
    // switch.
    EXPECT_TRUE(plat::form<frmSchuelerIn>()->chkZUe->isChecked());
    EXPECT_FALSE(plat::form<frmSchuelerIn>()->isVisible());
    ASSERT_TRUE(plat::isLoaded<frmEinstellungen>());
    // Set from SchülerZusatz=1 in the Baustein row.
    EXPECT_TRUE(plat::form<frmEinstellungen>()->chkBaustein->isChecked());
    EXPECT_FALSE(plat::form<frmEinstellungen>()->chkSchwimmer->isChecked());
    EXPECT_TRUE(plat::isLoaded<frmInfo>());
    // Start picture and version label centred on the screen (not on the window).
    EXPECT_EQ(gBildschirmBreite, 15 * gBildschirmBreitePixel);
    EXPECT_GT(gBildschirmBreite, 0);
    // Each widget's left edge sits at half the screen width minus half its own width, to within
    // one pixel (15 twips).
    for (QWidget* w : {static_cast<QWidget*>(f->imgLogo1), static_cast<QWidget*>(f->lblVersion)})
        EXPECT_NEAR(plat::toTwips(w->x()), gBildschirmBreite / 2 - plat::toTwips(w->width()) / 2, 15);

    // The start wrote nothing back into the overlap row.
    mdlAllgemein::Datenbank_Oeffnen();
    EXPECT_EQ(
        gConn.scalar(QStringLiteral("SELECT Grösse FROM Einstellungen WHERE Feld='Ü-Zeitüberschneidung'")).toLong(), 1);
    mdlAllgemein::Datenbank_Schliessen();
}

// Another workstation writes (a save, the school-year change) while this one starts.
TEST_F(StartTest, AnotherWorkstationWritingDoesNotStopTheStartOfACurrentDatabase) {
    gDBPfad = root.root();
    mdlDatenbank::Neue_Datenbank_Anlegen(mdlAllgemein::Datenbankdatei());
    // A second connection keeps a write transaction with an uncommitted insert open for the whole
    // start-up.
    plat::Connection andere;
    andere.open(mdlAllgemein::Datenbankdatei());
    plat::Transaction schreibt(andere);
    // A database that is up to date needs no change, so the other workstation's open write does
    // not stop the start.
    andere.insert(QStringLiteral("Stammdaten"), {{QStringLiteral("SCH_Name"), QStringLiteral("Neu")}});

    plat::ScriptedMsgBox box;
    frmStart* f = plat::form<frmStart>();
    EXPECT_TRUE(box.shown().empty()) << (box.shown().empty() ? "" : box.shown()[0].text.toStdString());
    EXPECT_FALSE(f->datenbankFehlt());
    EXPECT_FALSE(gProgrammStart);
    for (QAction* a : gesperrteDurchFehlendeDatenbank(f)) EXPECT_TRUE(a->isEnabled());
    // Committed only after the checks, so the write lock is held throughout the start-up.
    schreibt.commit();
}

// A database that needs a change while another workstation writes: said so, and tried again on request.
TEST_F(StartTest, ABusyDatabaseIsSaidSoAndCanBeTriedAgain) {
    gDBPfad = root.root();
    mdlDatenbank::Neue_Datenbank_Anlegen(mdlAllgemein::Datenbankdatei());
    {
        plat::Connection c;
        c.open(mdlAllgemein::Datenbankdatei());
        // The missing column gives the start-up a change to make, and making it needs the write
        // lock.
        c.execute(QStringLiteral("ALTER TABLE Stammdaten DROP COLUMN Kennung"));  // the maintenance adds it
    }
    // The part of the message shared by both cases, so the test does not depend on the rest of the
    // wording.
    const QString besetzt = QStringLiteral("wird gerade von einem anderen Arbeitsplatz benutzt");

    // Still busy after the wait: "Abbrechen" leaves the menus off.
    {
        // Holds a write lock for the whole inner block, so every attempt by the start-up finds the
        // database busy.
        plat::Connection andere;
        andere.open(mdlAllgemein::Datenbankdatei());
        plat::Transaction schreibt(andere);
        andere.insert(QStringLiteral("Stammdaten"), {{QStringLiteral("SCH_Name"), QStringLiteral("Neu")}});
        plat::ScriptedMsgBox box;
        // The answer "Abbrechen" is given to the single box.
        box.answer(plat::mb::Cancel);
        frmStart* f = plat::form<frmStart>();
        ASSERT_EQ(box.shown().size(), 1u);
        EXPECT_TRUE(box.shown()[0].text.contains(besetzt)) << box.shown()[0].text.toStdString();
        EXPECT_FALSE(box.shown()[0].text.contains(QStringLiteral("korrigieren")));
        // The box offers Wiederholen and Abbrechen and does not tell the user to correct the
        // folder, because the folder is right.
        EXPECT_EQ(box.shown()[0].style, plat::mb::RetryCancel | plat::mb::Exclamation);
        EXPECT_TRUE(f->datenbankFehlt());
        EXPECT_FALSE(gConn.isOpen());
        // Unloads the refused window, so the next plat::form builds a new frmStart and runs the
        // start-up again.
        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The other workstation finishes after the first wait and before the second (while the box is shown):
    // "Wiederholen" starts the program fully.
    plat::Connection andere;
    andere.open(mdlAllgemein::Datenbankdatei());
    // Takes a write lock at once, so the start-up's first attempt to change the database fails.
    andere.execute(QStringLiteral("BEGIN IMMEDIATE"));
    plat::ScriptedMsgBox box;
    // Releases the lock while the box is up, so the "Wiederholen" that follows finds the database
    // free.
    box.onShow = [&andere](const plat::ShownBox&) { andere.execute(QStringLiteral("COMMIT")); };
    box.answer(plat::mb::Retry);
    frmStart* f = plat::form<frmStart>();
    ASSERT_EQ(box.shown().size(), 1u);
    EXPECT_TRUE(box.shown()[0].text.contains(besetzt));
    EXPECT_FALSE(f->datenbankFehlt());
    EXPECT_FALSE(gProgrammStart);
    for (QAction* a : gesperrteDurchFehlendeDatenbank(f)) EXPECT_TRUE(a->isEnabled());
    for (StartButton* b : startknoepfe(f)) EXPECT_TRUE(b->isEnabled());
    // On the path through the busy box, fehler.log has been written in ProgramData.
    EXPECT_TRUE(QFileInfo::exists(root.programData() + QStringLiteral("/fehler.log")));
}

// A database that needs a change on a full disk: the message names the full disk and what to do there, and
// does not send the user to the database folder, which is right.
TEST_F(StartTest, ADatabaseThatCannotBeChangedOnAFullDiskIsSaidSo) {
    gDBPfad = root.root();
    mdlDatenbank::Neue_Datenbank_Anlegen(mdlAllgemein::Datenbankdatei());
    {
        plat::Connection c;
        c.open(mdlAllgemein::Datenbankdatei());
        // A missing table gives the start-up a change to make, as the existing comment says.
        c.execute(QStringLiteral("DROP TABLE GR6"));  // the maintenance makes it anew
        // Rebuilds the file without free pages, so making the table anew has to grow the file.
        c.execute(QStringLiteral("VACUUM"));
    }
    testenv::writeBytes(ersteDatei(), ("Datenbankpfad;" + root.root() + "\r\n").toUtf8());
    // Stays in place until the end of the test, for the whole start-up.
    testenv::VollerDatentraeger voll;
    plat::ScriptedMsgBox box;
    frmStart* f = plat::form<frmStart>();
    // One box, which names the full disk and does not send the user to the folder settings.
    ASSERT_EQ(box.shown().size(), 1u);
    const QString text = box.shown()[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("Der Datenträger, auf dem die Datenbank liegt, ist voll.")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("korrigieren"))) << text.toStdString();
    EXPECT_TRUE(f->datenbankFehlt());
}

// A database file or folder that this workstation cannot write is said at start-up (as an ordinary user: the
// superuser writes it anyway).
TEST_F(StartTest, AWriteProtectedDatabaseIsSaidAtStartUp) {
    if (als_benutzer::imKindGelaufen()) return;
    gDBPfad = root.root();
    mdlDatenbank::Neue_Datenbank_Anlegen(mdlAllgemein::Datenbankdatei());
    testenv::writeBytes(ersteDatei(), ("Datenbankpfad;" + root.root() + "\r\n").toUtf8());
    const QString datei = mdlAllgemein::Datenbankdatei();
    struct Fall {
        const char* name;
        QString pfad;
    };
    // The file is made read-only first, then the folder that holds it.
    for (const Fall& fall : {Fall{"file", datei}, Fall{"folder", root.root()}}) {
        SCOPED_TRACE(fall.name);
        const QFileDevice::Permissions vorher = QFile::permissions(fall.pfad);
        // The owner keeps read and, for the folder, enter rights, but loses write rights.
        QFile::setPermissions(fall.pfad, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        plat::ScriptedMsgBox box;
        frmStart* f = plat::form<frmStart>();
        ASSERT_EQ(box.shown().size(), 1u);
        EXPECT_TRUE(box.shown()[0].text.contains(QStringLiteral("ist schreibgeschützt")))
            << box.shown()[0].text.toStdString();
        EXPECT_TRUE(f->datenbankFehlt());
        // The rights are restored before the window is unloaded, so the next case and TearDown can
        // write there again.
        QFile::setPermissions(fall.pfad, vorher);
        // Unloading lets the next case build a new frmStart and run the start-up again.
        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Qt's own texts, the context menu of a text box among them, are German.
TEST(Anwendung, QtsOwnTextsAreGerman) {
    // The cast fails and stops the test when the running instance is not a QApplication.
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    // Asserted, because the translation and menu checks below mean nothing if this call fails.
    ASSERT_TRUE(velmora::Qt_Texte_Deutsch(*app));
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Rückgängig"));
    QLineEdit box;
    std::unique_ptr<QMenu> menue(box.createStandardContextMenu());
    QStringList texte;
    for (QAction* a : menue->actions())
        if (!a->isSeparator()) texte << a->text().section(QLatin1Char('\t'), 0, 0);  // without the shortcut
    EXPECT_TRUE(texte.contains(QStringLiteral("&Rückgängig"))) << texte.join(' ').toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Einf&ügen"))) << texte.join(' ').toStdString();
    // Removes and deletes every translator owned by the application, so later tests see Qt's
    // untranslated texts.
    for (QTranslator* t : app->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

// ---------------------------------------------------------------------------------------------
// Menus and start buttons

TEST(Hauptfenster, MenuTreeCaptionsAndSwitchedOffEntries) {
    // depth, caption, name, switched off in the design
    struct Eintrag {
        // 0 for a menu-bar entry; each level of submenu adds one.
        int tiefe;
        const char* caption;
        const char* name;
        // True for the entries switched off in the design even when a database is present.
        bool aus;
    };
    // Listed in depth-first order, exactly as they appear, with separators left out.
    const Eintrag erwartet[] = {
        {0, "&Datei", "mnuDatei", false},
        {1, "&Import", "mnuImport", false},
        {2, "&Excel Daten", "mnuExcelDaten", false},
        {1, "&Sicherung", "mnuSicherung", false},
        {2, "&Datensicherung erstellen", "mnuDatensicherungErstellen", true},
        {2, "&Daten wiederherstellen", "mnuDatenWiederherstellen", true},
        {2, "&Datensicherung erstellen", "mnuDatensicherungTXTerstellen", false},
        {2, "&Daten wiederherstellen", "mnuDatenTXTwiederherstellen", false},
        {1, "&Beenden", "mnuBeenden", false},
        {0, "&Bearbeiten", "mnuBearbeiten", false},
        {1, "&SchülerIn", "mnuSchuelerIn", false},
        {2, "&Neu", "mnuSchuelerIn_Neu", false},
        {2, "&Korrektur", "mnuSchuelerIn_Korrektur", false},
        {2, "&Löschen", "mnuSchuelerIn_Loeschen", false},
        {2, "&Aktivieren", "mnuSchuelerInAktivieren", false},
        {1, "&Mensa", "mnuMensa", false},
        {2, "&Neu", "mnuMensaNeu", false},
        {2, "&Korrektur", "mnuMensaKorrektur", false},
        {2, "&Löschen", "mnuMensaLoeschen", false},
        {2, "Belegungsplan", "mnuBelegungplanME", false},
        {1, "&Lernzeit", "mnuLernzeit", false},
        {2, "&Neu", "mnuLernzeitNeu", false},
        {2, "&Korrektur", "mnuLernzeitKorrektur", false},
        {2, "&Löschen", "mnuLernzeitLoeschen", false},
        {2, "Belegungsplan", "mnuBelegungsplanLZ", false},
        {1, "Arbeitsgruppen", "mnuArbeitsgruppen", false},
        {2, "&Neu", "mnuArbeitsgruppenNeu", false},
        {2, "&Korrektur", "mnuArbeitsgruppenKorrektur", false},
        {2, "&Löschen", "mnuArbeitsgruppenLoeschen", false},
        {1, "Klasse", "mnuKlasse", false},
        {2, "Neu/Löschen", "mnuKlasseNeuLoeschen", false},
        {2, "&Unterricht Beginn / Ende", "mnuUnterrichtBeginnEnde", false},
        {2, "&Zuweisung", "mnuKlassen_Zuweisung", false},
        {3, "&Mensa", "mnuZuweisungMensa", false},
        {3, "&Lernzeiten", "mnuZuweisungLernzeiten", false},
        {3, "&Arbeitsgruppen", "mnuZuweisungArbeitsgruppen", false},
        {1, "&Listentexte", "mnuListentexte", true},
        {2, "&Mensa", "mnuListentextMensa", false},
        {2, "&Lernzeit", "mnuListentextLernzeit", false},
        {2, "&Arbeitsgruppe", "mnuListentextArbeitsgruppe", false},
        {1, "&Tagesplan Notizen", "mnuWP_Notizen", false},
        {2, "&Neu", "mnuWP_Notizen_Neu", false},
        {2, "&Korrektur", "mnuWP_Notizen_Korrektur", false},
        {2, "&Löschen", "mnuWP_Notizen_Loeschen", false},
        {1, "&Unterrichtseinheiten", "mnuUnterrichts_Einheiten", false},
        {2, "&Neu", "mnuUnterrichtsEinheiten_Neu", false},
        {2, "&Korrektur", "mnuUnterrichtsEinheiten_Korrektur", false},
        {2, "&Löschen", "mnuUnterrichtsEinheiten_Loeschen", false},
        {1, "&Baustein", "mnuBaustein", false},
        {2, "&Neu", "mnuBausteinNeu", false},
        {2, "&Korrektur", "mnuBausteinKorrektur", false},
        {2, "&Löschen", "mnuBausteinLoeschen", false},
        {0, "&Listen", "mnuListen", false},
        {1, "&Schüler", "mnuListeSchueler", false},
        {2, "&Erweiterte Liste", "mnuListeSchuelerErweiterteListe", false},
        {2, "&Namensliste", "mnuListeSchuelerNamensliste", true},
        {2, "&Neue Schüler", "mnuListeNeueSchueler", false},
        {2, "&Nicht OG Schüler", "mnuListeNicht_OG_Schueler", false},
        {1, "&Mensa", "mnuListeMensa", false},
        {2, "&Klasse", "mnuListeMensaKlasse", false},
        {2, "&Klassen gruppiert", "mnuListeMensaKlassenGruppiert", false},
        {2, "&Mensa Einheit", "mnuListeMensaEinheit", false},
        {2, "&Mensa nach Klasse", "mnuListeMensaNachKlasse", false},
        {2, "&Mensa Individuell", "mnuMensaIndividuell", false},
        {1, "&Lernzeit", "mnuListeLernzeit", false},
        {2, "&Klasse", "mnuListeLernzeitKlasse", false},
        {2, "&Klassen gruppiert", "mnuListeLernzeitKlassenGruppiert", false},
        {2, "&Lernzeiten", "mnuListeLernzeit_Lernzeiten", false},
        {1, "&Arbeitsgruppen", "mnuListeArbeitsgruppen", false},
        {1, "&Tagesplan", "mnuTagesplan", false},
        {1, "&Notizen", "mnuNotizen", false},
        {2, "&ME LZ AG", "mnuListen_ME_LZ_AG", false},
        {2, "&Tagesplan", "mnuNotizenTP", false},
        {1, "&Unterrichtszeiten", "mnuListeUnterrichtszeiten", false},
        {1, "&Zeitüberschneidungen", "mnuZeitueberschneidungen", false},
        {1, "&Bausteine", "mnuListeBausteine", false},
        {0, "&Berichte", "mnuBerichte", false},
        {1, "&Mensa", "mnuBerichtMensa", false},
        {2, "&Gesamt", "mnuBerichtMensaGesamt", false},
        {2, "&Anzahl je Klasse", "mnuBerichtMensaAnzahlJeKlasse", false},
        {2, "Belegung", "mnuBelegungME", false},
        {1, "&Lernzeit", "mnuBerichtLernzeit", false},
        {2, "&Gesamt", "mnuBerichtLernzeitGesamt", false},
        {2, "&Nach Klassen", "mnuBerichtLernzeitNachKlassen", false},
        {2, "&Belegung", "mnuBelegungLZ", false},
        {1, "&Arbeitsgruppen", "mnuBerichtArbeitsgruppen", false},
        {2, "&Gesamt", "mnuBerichtArbeitsgruppenGesamt", false},
        {0, "&Schulanfänger", "mnuSchulanfaenger", false},
        {1, "&Neu", "mnuSchulanfaenger_Neu", false},
        {1, "&Korrektur", "mnuSchulanaenger_Korrektur", false},
        {1, "&Löschen", "mnuSchulanfaenger_Loeschen", false},
        {1, "&Liste", "mnuSchulanfaenger_Liste", false},
        {0, "&Extras", "mnuExtras", false},
        {1, "&Wechsel Schuljahr", "mnuWechselSchuljahr", false},
        {1, "Einstellungen", "mnuEinstellungen", false},
        {0, "&Admin", "frmAdmin", true},
        {1, "&Datenbank für Version 1.1.x aktualisieren", "mnuAdminDatenbankAktualsieren", false},
        {0, "?", "mnuFragezeichen", false},
        {1, "& Hinweis Import", "mnuInfoDatenImport", true},
        {1, "&Info", "mnuInfo", false},
    };

    frmStart w;
    QStringList ist;
    // Walks the menus depth first. For each action that is not a separator it writes
    // "depth|caption|name|an/aus" and then goes into its submenu one level deeper.
    std::function<void(const QList<QAction*>&, int)> gehen = [&](const QList<QAction*>& actions, int tiefe) {
        for (QAction* a : actions) {
            if (a->isSeparator()) continue;
            ist << QStringLiteral("%1|%2|%3|%4")
                       .arg(tiefe)
                       .arg(a->text(), a->objectName(), a->isEnabled() ? QStringLiteral("an") : QStringLiteral("aus"));
            if (QMenu* m = a->menu()) gehen(m->actions(), tiefe + 1);
        }
    };
    gehen(w.menuBar()->actions(), 0);

    QStringList soll;
    for (const Eintrag& e : erwartet)
        soll << QStringLiteral("%1|%2|%3|%4")
                    .arg(e.tiefe)
                    .arg(QString::fromUtf8(e.caption), QString::fromUtf8(e.name),
                         e.aus ? QStringLiteral("aus") : QStringLiteral("an"));
    // Compares the whole tree as one text, so a failure shows every difference at once.
    EXPECT_EQ(ist.join(QLatin1Char('\n')).toStdString(), soll.join(QLatin1Char('\n')).toStdString());

    // The member pointers name the same entries.
    EXPECT_EQ(w.mnuSchulanaenger_Korrektur->objectName(), QStringLiteral("mnuSchulanaenger_Korrektur"));
    // frmAdmin is the top-level Admin action, and its submenu's first action is the database
    // update entry.
    EXPECT_EQ(w.frmAdmin->menu()->actions().value(0), w.mnuAdminDatenbankAktualsieren);

    // The eight start buttons, top to bottom.
    const char* knoepfe[][2] = {{"SchuelerNeu", "Schüler Neu"},
                                {"SchuelerKorrektur", "Schüler Korrektur"},
                                {"SchuelerLoeschen", "Schüler Löschen"},
                                {"ListeSchueler", "Liste Schüler"},
                                {"Liste_Arbeitsgruppe", "Liste Arbeitsgruppe"},
                                {"Liste_Tagesplan", "Liste Tagesplan"},
                                {"Belegug_Mensa", "Belegung Mensa"},
                                {"Belegug_Lernzeit", "Belegung Lernzeit"}};
    // Starts at -1, so the first button always passes; each button after it must lie lower than
    // the one before.
    int oben = -1;
    for (const auto& k : knoepfe) {
        auto* b = w.findChild<StartButton*>(QString::fromLatin1(k[0]));
        ASSERT_NE(b, nullptr) << k[0];
        EXPECT_EQ(b->text(), QString::fromUtf8(k[1]));
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
        EXPECT_GT(b->y(), oben);
        oben = b->y();
    }
    // The window's caption, as opposed to the version label, which stays empty when no start-up
    // has run.
    EXPECT_EQ(w.caption(), QStringLiteral("Velmora"));
    EXPECT_TRUE(w.lblVersion->text().isEmpty());
}

// A frmStart built on the stack runs no start-up, so the openers run without a database.
TEST(Hauptfenster, OpenersSetTheirIntentAndOnlyThePupilOpenersReset) {
    // Catches the boxes that the opened windows show because there is no database.
    plat::ScriptedMsgBox meldungen;  // the windows shown here have no database
    frmStart w;
    w.mnuListeMensaKlasse->trigger();
    // The Mensa class list sets list type 3 and the Mensa mode.
    EXPECT_EQ(gME_LZ_Listenart, 3);
    EXPECT_TRUE(gModusMensa);
    w.mnuListeLernzeit_Lernzeiten->trigger();
    // The Lernzeiten list sets list type 2, switches Lernzeit mode on and Mensa mode off.
    EXPECT_EQ(gME_LZ_Listenart, 2);
    EXPECT_TRUE(gModusLernzeit);
    EXPECT_FALSE(gModusMensa);

    // The list openers do not reset.
    gModusNeu = true;
    w.mnuListeSchuelerErweiterteListe->trigger();
    EXPECT_EQ(gListenNr, 115);
    w.mnuSchulanfaenger_Liste->trigger();
    EXPECT_EQ(gListenNr, 101);
    EXPECT_TRUE(gModusNeu);
    EXPECT_TRUE(gModusLernzeit);

    // The day plan and lesson-unit openers reset first.
    w.mnuTagesplan->trigger();
    EXPECT_TRUE(gModusTagesplan);
    EXPECT_FALSE(gModusNeu);
    EXPECT_EQ(gListenNr, 0);
    EXPECT_EQ(gME_LZ_Listenart, 0);
    // The lesson-unit opener also clears first, so the day plan flag set just before is gone.
    w.mnuUnterrichtsEinheiten_Korrektur->trigger();
    EXPECT_TRUE(gModusUE_Korrektur);
    EXPECT_FALSE(gModusUE_Neu);
    EXPECT_FALSE(gModusTagesplan);

    // Extras > Wechsel Schuljahr asks for the highest level; 0 changes nothing.
    {
        plat::ScriptedMsgBox box;
        // The level "0" is given as the answer to the input box, and that answer changes nothing.
        box.answerInput(QStringLiteral("0"));
        w.mnuWechselSchuljahr->trigger();
        ASSERT_EQ(box.shown().size(), 1u);
        EXPECT_TRUE(box.shown()[0].input);
        EXPECT_EQ(box.shown()[0].text, QStringLiteral("Geben Sie die höchste Schulstufe ein. Die Schüler dieser "
                                                      "Schulstufe scheiden mit dem Wechsel Schuljahr aus!"));
    }

    // A switched-off entry does nothing.
    gListenNr = 0;
    // QAction::trigger does nothing on a switched-off action, so the list number stays 0.
    w.mnuListeSchuelerNamensliste->trigger();
    EXPECT_EQ(gListenNr, 0);
    plat::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(StartTest, PupilOpenersResetThenSetTheirModeAndShowThePupilWindow) {
    // The database is made in the root, then gDBPfad is cleared. With no settings file, the
    // start-up falls back to the root and finds it.
    gDBPfad = root.root();
    mdlDatenbank::Neue_Datenbank_Anlegen(mdlAllgemein::Datenbankdatei());
    gDBPfad.clear();
    plat::ScriptedMsgBox box;
    frmStart* f = plat::form<frmStart>();
    ASSERT_FALSE(f->datenbankFehlt());

    // The enabled button opens the pupil window in new-entry mode.
    QTest::mouseClick(f->SchuelerNeu, Qt::LeftButton);
    EXPECT_TRUE(gModusNeu);
    EXPECT_TRUE(plat::form<frmSchuelerIn>()->isVisible());
    // Each pupil opener clears the flags of the one before and then sets its own.
    f->mnuSchuelerIn_Korrektur->trigger();
    EXPECT_FALSE(gModusNeu);
    EXPECT_TRUE(gModusKorrektur);
    // The Schulanfänger correction sets both the Schulanfänger flag and its correction flag, and
    // not the new-entry flag.
    f->mnuSchulanaenger_Korrektur->trigger();
    EXPECT_FALSE(gModusKorrektur);
    EXPECT_TRUE(gModusSchulanfaenger);
    EXPECT_TRUE(gModusSA_Korrektur);
    EXPECT_FALSE(gModusSA_Neu);
    // Aktivieren clears the Schulanfänger flags that were just set.
    f->mnuSchuelerInAktivieren->trigger();
    EXPECT_TRUE(gModusAktivieren);
    EXPECT_FALSE(gModusSchulanfaenger);
    EXPECT_FALSE(gModusSA_Korrektur);
}

TEST_F(StartTest, ClassAndLessonEntriesShowTheirWindowsWithTheirIntent) {
    gDBPfad = root.root();
    mdlDatenbank::Neue_Datenbank_Anlegen(mdlAllgemein::Datenbankdatei());
    gDBPfad.clear();
    plat::ScriptedMsgBox box;
    frmStart* f = plat::form<frmStart>();
    ASSERT_FALSE(f->datenbankFehlt());

    f->mnuKlasseNeuLoeschen->trigger();
    frmKlassenNeuLoeschen* k = plat::form<frmKlassenNeuLoeschen>();
    EXPECT_TRUE(k->isVisible());
    // A class that the pupil store creates shows in the open classes window at once, as the class boxes offer it.
    mdlAllgemein::Datenbank_Oeffnen();
    mdlAllgemein::Klasse_Neu(QStringLiteral("7b"));
    mdlAllgemein::Datenbank_Schliessen();
    ASSERT_EQ(k->lstKlassen->count(), 1);
    EXPECT_EQ(k->lstKlassen->item(0)->text(), QStringLiteral("7B"));

    f->mnuUnterrichtBeginnEnde->trigger();
    EXPECT_TRUE(plat::form<frmUnterrichtszeiten>()->isVisible());

    f->mnuUnterrichtsEinheiten_Loeschen->trigger();
    frmUnterrichtseinheiten* u = plat::form<frmUnterrichtseinheiten>();
    EXPECT_TRUE(u->isVisible());
    EXPECT_TRUE(gModusUE_Loeschen);
    // Tag holds the chosen action. Form_Activate, called by hand here because the window is not
    // activated, turns it into the caption.
    EXPECT_EQ(u->Tag, QStringLiteral("Löschen"));
    u->Form_Activate();
    EXPECT_EQ(u->caption(), QStringLiteral("Unterrichtseinheit Löschen"));

    struct Fall {
        QAction* eintrag;
        const char* tag;
        const char* knopf;
    };
    // The three Baustein entries open the same frmBaustein, and after Form_Activate the OK
    // button's caption follows the Tag each entry set.
    for (const Fall& fall :
         {Fall{f->mnuBausteinNeu, "Neu", "O K"}, Fall{f->mnuBausteinKorrektur, "Korrektur", "KORREKTUR"},
          Fall{f->mnuBausteinLoeschen, "Löschen", "LÖSCHEN"}}) {
        fall.eintrag->trigger();
        frmBaustein* b = plat::form<frmBaustein>();
        EXPECT_TRUE(b->isVisible());
        EXPECT_EQ(b->Tag, QString::fromUtf8(fall.tag));
        b->Form_Activate();
        EXPECT_EQ(b->cmdOK->text(), QString::fromUtf8(fall.knopf));
    }
    // The only box in the whole test is the one confirming the new class.
    EXPECT_TRUE(box.texts().size() == 1 && box.texts()[0] == QStringLiteral("Die Klasse 7b wurde erstellt!"));
}

// ---------------------------------------------------------------------------------------------
// Exit

TEST_F(StartTest, LeavingUnloadsEveryWindowBothWays) {
    plat::ScriptedMsgBox box;
    {
        frmStart* f = plat::form<frmStart>();
        f->show();
        // Main window, settings and info are loaded, and the settings window is then hidden but
        // still loaded.
        f->mnuEinstellungen->trigger();
        f->mnuInfo->trigger();
        plat::form<frmEinstellungen>()->hide();
        ASSERT_EQ(plat::loadedForms().size(), 3u);
        f->mnuBeenden_Click();  // Datei > Beenden (switched off here, but the handler is the same)
        // The exit handler also unloads the hidden settings window and the main window itself.
        EXPECT_TRUE(plat::loadedForms().empty());
        EXPECT_FALSE(plat::isLoaded<frmStart>());
    }
    // Deletes the first main window for good, so plat::form builds a new one for the second way
    // out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    {
        frmStart* f = plat::form<frmStart>();
        f->show();
        f->mnuInfo->trigger();
        ASSERT_EQ(plat::loadedForms().size(), 2u);
        // The close box is accepted, and closing the main window unloads the info window with it.
        EXPECT_TRUE(f->close());  // the close box
        EXPECT_TRUE(plat::loadedForms().empty());
        EXPECT_FALSE(plat::isLoaded<frmInfo>());
    }
}
