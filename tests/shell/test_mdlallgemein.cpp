// The shared procedures: connection, message box, reset, record lock, class lists and creation,
// and the date/weekday/time/text helpers.
#include "platform/database.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "platform/valuetext.h"
#include "schema/mdlDatenbank.h"
#include "shell/Datensatzsperre.h"
#include "shell/Klassenregel.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "support/klassenschreibweisen.h"
#include "support/testenv.h"

#include <gtest/gtest.h>
#include <QObject>

using namespace mdlAllgemein;

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// A fresh current database in a temporary root, gDBPfad pointing at it, gConn open.
class DbTest : public ::testing::Test {
protected:
    // gDBPfad is set before the database is created and opened, so the new file, the connection
    // and gConnString all point into this test's temporary root; gPCName is fixed to TEST-PC so
    // the lock tests can compare holder names exactly.
    void SetUp() override {
        gDBPfad = root.root();
        mdlDatenbank::Neue_Datenbank_Anlegen(Datenbankdatei());
        gPCName = QStringLiteral("TEST-PC");
        Datenbank_Oeffnen();
    }
    // Closes the connection this test may have left open (closing twice does no harm, as the
    // connection test shows), then calls plat::unloadAll before the next test builds a fresh root.
    void TearDown() override {
        Datenbank_Schliessen();
        plat::unloadAll();
    }
    // Inserts one active pupil named Muster and returns the new row's ID; the default empty stamp
    // and holder give a row that nobody locks, while the arguments let a test plant a lock of any
    // age or workstation.
    int neuerSchueler(const QString& stamp = QString(), const QString& pc = QString()) {
        return static_cast<int>(
            gConn.insert(QStringLiteral("Stammdaten"), {{QStringLiteral("SCH_Name"), QStringLiteral("Muster")},
                                                        {QStringLiteral("aktiv"), true},
                                                        {QStringLiteral("ZeitStempel"), stamp},
                                                        {QStringLiteral("PC_Name"), pc}}));
    }
    // Reads the stamp and holder of one row as a pair; at(0, …) expects the row to exist, so only
    // IDs returned by neuerSchueler are passed.
    std::pair<QString, QString> stempel(int id) {
        const auto rs = gConn.query(QStringLiteral("SELECT ZeitStempel, PC_Name FROM Stammdaten WHERE ID=?"), {id});
        return {rs.at(0, 0).toString(), rs.at(0, 1).toString()};
    }
    // The stamp was taken between the times read before and after the action (to the second, as stamps are
    // written), however long the action took.
    static ::testing::AssertionResult zwischen(const QString& stamp, const QDateTime& vorher,
                                               const QDateTime& nachher) {
        // A stamp that does not parse as date and time fails at once and shows the text, instead
        // of comparing an empty value.
        const std::optional<QDateTime> t = plat::parseDateTime(stamp);
        if (!t) return ::testing::AssertionFailure() << "no time stamp: " << stamp.toStdString();
        // Stamps carry whole seconds only, so the lower bound drops the milliseconds: with vorher
        // at 21:05:34.730 the bound becomes 21:05:34.000, and a stamp written as 21:05:34 during
        // the action still passes; the upper bound needs no rounding because a stamp cut to the
        // second never lies after nachher.
        const QDateTime ab = vorher.addMSecs(-vorher.time().msec());
        if (*t >= ab && *t <= nachher) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << stamp.toStdString() << " is not between " << plat::formatDateTime(ab).toStdString() << " and "
               << plat::formatDateTime(nachher).toStdString();
    }
    // Each test gets its own temporary folder, so databases and files never carry over between
    // tests.
    testenv::TempRoot root;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Connection

TEST_F(DbTest, OpeningTwiceLeavesOneConnectionAndFollowsTheFolder) {
    // SetUp has already opened the connection, so this second call must leave exactly one open
    // connection, whose string is the fixed file name inside gDBPfad.
    Datenbank_Oeffnen();
    EXPECT_TRUE(gConn.isOpen());
    EXPECT_EQ(gConnString, root.root() + QStringLiteral("/KORVIS_Daten.mdb"));

    Datenbank_Schliessen();
    Datenbank_Schliessen();  // harmless when closed
    EXPECT_FALSE(gConn.isOpen());

    // Another folder without a database: refused with a German message, nothing created there.
    const QString anderer = root.file(QStringLiteral("leer"));
    // The folder exists but holds no database, so the only reason to refuse is the missing file.
    QDir().mkpath(anderer);
    gDBPfad = anderer;
    // Opening must throw rather than create an empty database, and the check on the next line
    // confirms that no file appeared.
    EXPECT_THROW(Datenbank_Oeffnen(), plat::DbError);
    EXPECT_FALSE(QFileInfo::exists(anderer + QStringLiteral("/KORVIS_Daten.mdb")));
    // gDBPfad is put back so that anything run after this point uses the test's own database
    // again.
    gDBPfad = root.root();
}

// Datei_Vorhanden is true only for an existing, visible, ordinary file; a dot file, a folder, a
// missing name, an empty path and the database name at the filesystem root all give false.
TEST(Dateien, DateiVorhandenOnlyForVisiblePlainFiles) {
    testenv::TempRoot root;
    testenv::writeBytes(root.file(QStringLiteral("a.txt")), "x");
    testenv::writeBytes(root.file(QStringLiteral(".versteckt")), "x");
    EXPECT_TRUE(Datei_Vorhanden(root.file(QStringLiteral("a.txt"))));
    EXPECT_FALSE(Datei_Vorhanden(root.file(QStringLiteral(".versteckt"))));
    EXPECT_FALSE(Datei_Vorhanden(root.root()));  // a folder
    EXPECT_FALSE(Datei_Vorhanden(root.file(QStringLiteral("fehlt.txt"))));
    EXPECT_FALSE(Datei_Vorhanden(QString()));
    EXPECT_FALSE(Datei_Vorhanden(QStringLiteral("/KORVIS_Daten.mdb")));
    EXPECT_EQ(ComputerName_Ermitteln(), QStringLiteral("TEST-PC"));
}

// ---------------------------------------------------------------------------------------------
// Message box and reset

TEST(Meldung, StyleTravelsAsTextAndTheAnswerComesBack) {
    // The scripted box records each box it is asked to show and returns a set answer; until an
    // answer is set, the default button's answer comes back, as the first call shows.
    plat::ScriptedMsgBox box;
    // The style is handed over as text in gMsgStil and must arrive at the box as the number 292.
    gMsgStil = QStringLiteral("292");
    gMsgText = QStringLiteral("Soll die Ausgabe mit eventuell vorhandenen Schulanfängern") + kCRLF +
               QStringLiteral("(Klasse = 0) erfolgen?");
    gMsgTitel = QStringLiteral("Bericht Mensa");
    Meldung_Anzeigen();
    EXPECT_EQ(gMsgAntwort, 7);  // No is the default button of 292
    ASSERT_EQ(box.shown().size(), 1u);
    EXPECT_EQ(box.shown()[0].style, 292);
    EXPECT_EQ(box.shown()[0].title, QStringLiteral("Bericht Mensa"));
    EXPECT_EQ(box.shown()[0].text, gMsgText);

    // Once Yes is set as the answer, the next box returns it whatever its default button is.
    box.answer(plat::mb::Yes);
    gMsgStil = QStringLiteral("36");
    Meldung_Anzeigen();
    EXPECT_EQ(gMsgAntwort, 6);

    // Style "0" with an empty title still shows a box: the answer is 1 and the program's default
    // title is filled in.
    gMsgStil = QStringLiteral("0");
    gMsgTitel.clear();
    Meldung_Anzeigen();
    EXPECT_EQ(gMsgAntwort, 1);
    EXPECT_EQ(box.shown().back().title, QStringLiteral("Velmora"));
}

TEST(Auswahl, ResetClearsEveryModeAndTheReportTwiceAlike) {
    // Two rounds show that the reset gives the same result when run again on a fully set state,
    // and the double call inside each round shows that a reset right after a reset does no harm.
    for (int runde = 0; runde < 2; ++runde) {
        gModusNeu = gModusKorrektur = gModusLoeschen = gModusAktivieren = true;
        gModusSchulanfaenger = gModusSA_Neu = gModusSA_Korrektur = gModusSA_Loeschen = true;
        gModusUE_Neu = gModusUE_Korrektur = gModusUE_Loeschen = true;
        gModusTagesplan = gModusMensa = gModusLernzeit = true;
        gME_LZ_Listenart = 2;
        gListenNr = 113;
        // The report gets five rows of three cells and a thousand line types, so the reset is seen
        // to empty the rows and blank every type.
        gBericht.Liste.assign(5, std::vector<QString>(3, QStringLiteral("x")));
        gBericht.ListeZeilenTyp.assign(1000, QStringLiteral("K"));
        gDatensatzID = 42;
        gHoechsteSchulstufe = 4;

        Auswahl_Zuruecksetzen();
        Auswahl_Zuruecksetzen();

        for (bool f : {gModusNeu, gModusKorrektur, gModusLoeschen, gModusAktivieren, gModusSchulanfaenger, gModusSA_Neu,
                       gModusSA_Korrektur, gModusSA_Loeschen, gModusUE_Neu, gModusUE_Korrektur, gModusUE_Loeschen,
                       gModusTagesplan, gModusMensa, gModusLernzeit})
            EXPECT_FALSE(f);
        EXPECT_EQ(gME_LZ_Listenart, 0);
        EXPECT_EQ(gListenNr, 0);
        EXPECT_TRUE(gBericht.Liste.empty());
        // Only the contents of the line types are checked, not their number, so the reset may
        // blank the entries or remove them.
        EXPECT_TRUE(std::all_of(gBericht.ListeZeilenTyp.begin(), gBericht.ListeZeilenTyp.end(),
                                [](const QString& s) { return s.isEmpty(); }));
        // Left alone.
        EXPECT_EQ(gDatensatzID, 42);
        EXPECT_EQ(gHoechsteSchulstufe, 4);
    }
}

// ---------------------------------------------------------------------------------------------
// Record lock

TEST(Sperre, StampBlocksOnlyTodayAndWithinFiveMinutesEitherWay) {
    // A fixed now makes the five-minute edges exact: the stamp must parse, fall on the same day,
    // name a holder and lie less than 300 seconds from now in either direction, e.g. 21:00:35
    // against 21:05:34 is 299 seconds and blocks, 21:00:34 is 300 and does not.
    const QDateTime jetzt(QDate(2026, 12, 10), QTime(21, 5, 34));
    struct Fall {
        const char* stamp;
        const char* pc;
        bool sperrt;
    } faelle[] = {
        {"10.12.2026 21:00:35", "PC2", true},      // 299 s before
        {"10.12.2026 21:00:34", "PC2", false},     // 300 s before
        {"10.12.2026 21:10:33", "PC2", true},      // 299 s ahead
        {"10.12.2026 21:10:34", "PC2", false},     // 300 s ahead
        {"10.12.2026 21:05:34", "TEST-PC", true},  // this workstation's own stamp blocks as well
        {"09.12.2026 21:05:34", "PC2", false},     // another day
        {"10.12.2026 21:05:30", "", false},        // no holder
        {"", "PC2", false},                        // no stamp
        {"kaputt", "PC2", false},                  // no date and time
        {"31.02.2026 21:05:34", "PC2", false},
    };
    // ZeitStempel_Sperrt gets now as an argument and compares only stamp and holder, which is why
    // this workstation's own fresh stamp blocks just like another one's.
    for (const Fall& f : faelle)
        EXPECT_EQ(ZeitStempel_Sperrt(QString::fromUtf8(f.stamp), QString::fromUtf8(f.pc), jetzt), f.sperrt) << f.stamp;

    // Ten seconds after midnight a stamp of ten seconds before it no longer blocks.
    EXPECT_FALSE(ZeitStempel_Sperrt(QStringLiteral("10.12.2026 23:59:59"), QStringLiteral("PC2"),
                                    QDateTime(QDate(2026, 12, 11), QTime(0, 0, 10))));
    // A stamp of the date alone stands for midnight.
    EXPECT_TRUE(ZeitStempel_Sperrt(QStringLiteral("10.12.2026"), QStringLiteral("PC2"),
                                   QDateTime(QDate(2026, 12, 10), QTime(0, 1, 0))));
    // The stamp for now must parse back as date and time and be 19 characters long, which is the
    // length of dd.MM.yyyy hh:mm:ss; e.g. the stamp 10.12.2026 21:05:34 is 10 + 1 + 8 characters.
    EXPECT_EQ(plat::parseDateTime(ZeitStempel_Jetzt()).has_value(), true);
    EXPECT_EQ(ZeitStempel_Jetzt().size(), 19);
}

TEST_F(DbTest, LockIsTakenByOneConditionalUpdate) {
    const QDateTime jetzt = QDateTime::currentDateTime();
    // The planted stamps reach 320 seconds back and locks last 300 seconds, so within six minutes
    // of midnight a stamp could fall on another day and change the expected result; the test is
    // skipped there instead.
    if (jetzt.time() < QTime(0, 6) || jetzt.time() > QTime(23, 54)) GTEST_SKIP() << "too close to midnight";
    auto vor = [&](int s) { return plat::formatDateTime(jetzt.addSecs(-s)); };

    // Six rows, one for each case: free, held by PC2 ten seconds ago, held by PC2 for longer than
    // five minutes, held by PC2 yesterday, held by this workstation ten seconds ago, and a fresh
    // stamp with no holder.
    const int frei = neuerSchueler();
    const int fremd = neuerSchueler(vor(10), QStringLiteral("PC2"));
    const int alt = neuerSchueler(vor(320), QStringLiteral("PC2"));
    const int gestern = neuerSchueler(plat::formatDateTime(jetzt.addDays(-1)), QStringLiteral("PC2"));
    const int eigen = neuerSchueler(vor(10), QStringLiteral("TEST-PC"));
    const int ohneName = neuerSchueler(vor(10), QString());

    QString halter;
    const QDateTime vorher = QDateTime::currentDateTime();
    // Taking a free row writes this workstation's name and a stamp of the current time, which must
    // lie between the two readings of the clock.
    EXPECT_TRUE(Sperre_Setzen(frei, &halter));
    const QDateTime nachher = QDateTime::currentDateTime();
    EXPECT_EQ(stempel(frei).second, QStringLiteral("TEST-PC"));
    EXPECT_TRUE(zwischen(stempel(frei).first, vorher, nachher));

    halter.clear();
    // A row that another workstation holds is refused; halter receives the holder's name and the
    // row keeps its stamp and holder unchanged.
    EXPECT_FALSE(Sperre_Setzen(fremd, &halter));
    EXPECT_EQ(halter, QStringLiteral("PC2"));
    EXPECT_EQ(stempel(fremd), std::make_pair(vor(10), QStringLiteral("PC2")));  // untouched
    // Sperre_Pruefen answers whether the row is locked now, so it is true for PC2's fresh stamp
    // and false for a row that does not exist.
    EXPECT_TRUE(Sperre_Pruefen(fremd));

    // An expired stamp, yesterday's stamp and a stamp without a holder do not block, so each of
    // these rows can be taken over.
    EXPECT_TRUE(Sperre_Setzen(alt));
    EXPECT_TRUE(Sperre_Setzen(gestern));
    EXPECT_FALSE(Sperre_Setzen(eigen, &halter));  // not given back: blocks with our own name
    EXPECT_EQ(halter, QStringLiteral("TEST-PC"));
    EXPECT_TRUE(Sperre_Setzen(ohneName));
    // An ID with no row is refused like a held one, so callers cannot tell a missing pupil from a
    // locked one by the return value alone.
    EXPECT_FALSE(Sperre_Setzen(99999, &halter));  // no such row
    EXPECT_FALSE(Sperre_Pruefen(99999));

    // Release: only the stamp this workstation holds.
    EXPECT_TRUE(Sperre_Freigeben(eigen));
    EXPECT_EQ(stempel(eigen), std::make_pair(QString(), QString()));
    EXPECT_FALSE(Sperre_Freigeben(fremd));
    EXPECT_EQ(stempel(fremd).second, QStringLiteral("PC2"));
    // After release the row is free, so the same workstation can take it again at once.
    EXPECT_TRUE(Sperre_Setzen(eigen));  // free again
}

// A writer takes back the lock it held when nobody else holds the row now.
TEST_F(DbTest, ALockIsTakenBackWhereItIsStillOursOrNobodyHoldsTheRow) {
    const QDateTime jetzt = QDateTime::currentDateTime();
    if (jetzt.time() < QTime(0, 6) || jetzt.time() > QTime(23, 54)) GTEST_SKIP() << "too close to midnight";
    auto vor = [&](int s) { return plat::formatDateTime(jetzt.addSecs(-s)); };
    // unserer stands for the stamp this workstation wrote when it took the lock;
    // Sperre_Zurueckholen gets it back only while the row still carries exactly that stamp or no
    // blocking stamp at all.
    const QString unserer = vor(20);
    struct Fall {
        const char* name;
        QString stamp, pc;
        bool zurueck;
        QString halter;
    };
    // The stamp "ours, run out" differs from unserer but no longer blocks, so it is taken back; a
    // fresh stamp with this workstation's name that is not unserer belongs to another window and
    // is refused.
    const Fall faelle[] = {
        {"still ours", unserer, "TEST-PC", true, ""},
        {"ours, run out", vor(400), "TEST-PC", true, ""},
        {"given back", "", "", true, ""},
        {"another workstation's, run out", vor(400), "PC2", true, ""},
        {"another workstation's, yesterday", plat::formatDateTime(jetzt.addDays(-1)), "PC2", true, ""},
        {"another workstation holds it", vor(10), "PC2", false, "PC2"},
        {"another window of this workstation holds it", vor(10), "TEST-PC", false, "TEST-PC"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const int id = neuerSchueler(f.stamp, f.pc);
        // Both outputs start as "-" so the test can see whether the call wrote to them: neu must
        // become the new stamp, and halter the name of whoever blocks.
        QString neu = QStringLiteral("-");
        QString halter = QStringLiteral("-");
        const QDateTime vorher = QDateTime::currentDateTime();
        EXPECT_EQ(Sperre_Zurueckholen(id, unserer, &neu, &halter), f.zurueck);
        const QDateTime nachher = QDateTime::currentDateTime();
        if (f.zurueck) {
            // When the lock is taken back, the row carries exactly the new stamp handed out
            // through neu, with this workstation as holder.
            EXPECT_EQ(stempel(id), std::make_pair(neu, QStringLiteral("TEST-PC")));
            EXPECT_TRUE(zwischen(neu, vorher, nachher));
        } else {
            EXPECT_EQ(halter, f.halter);
            EXPECT_EQ(stempel(id), std::make_pair(f.stamp, f.pc));  // untouched
        }
    }
    QString halter = QStringLiteral("-");
    // For a missing row the call returns false, accepts a null pointer for the new stamp and
    // empties halter, since nobody holds the row.
    EXPECT_FALSE(Sperre_Zurueckholen(99999, unserer, nullptr, &halter));
    EXPECT_TRUE(halter.isEmpty());
}

TEST_F(DbTest, StampWriterBindsItsValues) {
    // ZeitStempel_Schreiben writes to the row in gDatensatzID, so the test points that ID at its
    // pupil first.
    const int id = neuerSchueler();
    gDatensatzID = id;
    // A holder name with an apostrophe is stored exactly as given, which shows the values are
    // passed as bound parameters and not pasted into the SQL.
    ZeitStempel_Schreiben(QStringLiteral("10.12.2026 21:05:34"), QStringLiteral("O'Brien-PC"));
    EXPECT_EQ(stempel(id), std::make_pair(QStringLiteral("10.12.2026 21:05:34"), QStringLiteral("O'Brien-PC")));
    ZeitStempel_Schreiben(QString(), QString());
    EXPECT_EQ(stempel(id), std::make_pair(QString(), QString()));
    // With ID 0 no row matches, so the update changes nothing and must not throw.
    gDatensatzID = 0;  // no row: changes nothing, no error
    EXPECT_NO_THROW(ZeitStempel_Schreiben(QStringLiteral("x"), QStringLiteral("y")));
}

// The program's holder: the windows of one workstation share its lock of a pupil.
TEST_F(DbTest, WindowsOfOneWorkstationShareItsLockUntilTheLastLetsGo) {
    const QDateTime jetzt = QDateTime::currentDateTime();
    if (jetzt.time() < QTime(0, 6) || jetzt.time() > QTime(23, 54)) GTEST_SKIP() << "too close to midnight";
    const int id = neuerSchueler();
    // The lambda switches gPCName to PC2 only for the one call and sets it back right away, so the
    // following checks and the rest of the test run as TEST-PC again.
    auto pcZweiVersucht = [&] {  // another workstation tries to take the pupil
        gPCName = QStringLiteral("PC2");
        QString halter;
        const bool genommen = Sperre_Setzen(id, &halter);
        gPCName = QStringLiteral("TEST-PC");
        EXPECT_FALSE(genommen);
        EXPECT_EQ(halter, QStringLiteral("TEST-PC"));
    };
    // The two QObjects stand for two windows; Datensatzsperre keeps the lock per window object,
    // while the database holds one stamp for the whole workstation.
    QObject schuelerFenster, notizFenster;
    // Both orders are run, so neither window is treated differently for having been first.
    for (const bool notizenZuerst : {true, false}) {
        SCOPED_TRACE(notizenZuerst ? "notes window first" : "pupil window first");
        QObject* erstes = notizenZuerst ? &notizFenster : &schuelerFenster;
        QObject* zweites = notizenZuerst ? &schuelerFenster : &notizFenster;
        QString halter;
        ASSERT_TRUE(Datensatzsperre::Nehmen(erstes, id, &halter));
        // The second window of the same workstation is given the pupil even though the stamp is
        // fresh, because the program already holds that stamp; on failure the holder name is
        // printed.
        ASSERT_TRUE(Datensatzsperre::Nehmen(zweites, id, &halter)) << halter.toStdString();
        EXPECT_EQ(Datensatzsperre::Gehalten(erstes), id);
        EXPECT_EQ(Datensatzsperre::Gehalten(zweites), id);
        EXPECT_EQ(gDatensatzID, id);
        const auto gestempelt = stempel(id);
        // Stempel returns the stamp the program keeps for the pupil, and it must match the row,
        // with this workstation as holder.
        EXPECT_EQ(gestempelt, std::make_pair(Datensatzsperre::Stempel(id), QStringLiteral("TEST-PC")));
        pcZweiVersucht();

        // The first lets go: the stamp stays as it is for the second.
        Datensatzsperre::Loslassen(erstes);
        // Ausstehende_Zurueckgeben handles the releases that are still pending; since the second
        // window still holds the pupil, the stamp in the row must stay.
        Datensatzsperre::Ausstehende_Zurueckgeben();
        EXPECT_EQ(Datensatzsperre::Gehalten(erstes), 0);
        EXPECT_EQ(stempel(id), gestempelt);
        EXPECT_EQ(gDatensatzID, id);
        pcZweiVersucht();

        // The last lets go: the stamp goes with the next statement of the holder, not before.
        Datensatzsperre::Loslassen(zweites);
        EXPECT_EQ(stempel(id), gestempelt);
        EXPECT_EQ(gDatensatzID, 0);
        Datensatzsperre::Ausstehende_Zurueckgeben();
        EXPECT_EQ(stempel(id), std::make_pair(QString(), QString()));
        EXPECT_TRUE(Datensatzsperre::Stempel(id).isEmpty());
    }

    // A window that let go and another that takes the pupil then: the stamp let go goes first, so the
    // workstation is not refused its own stamp.
    ASSERT_TRUE(Datensatzsperre::Nehmen(&schuelerFenster, id));
    Datensatzsperre::Loslassen(&schuelerFenster);
    QString halter;
    EXPECT_TRUE(Datensatzsperre::Nehmen(&notizFenster, id, &halter)) << halter.toStdString();
    // Taking another pupil lets the first go.
    const int zweiter = neuerSchueler();
    ASSERT_TRUE(Datensatzsperre::Nehmen(&notizFenster, zweiter));
    EXPECT_EQ(stempel(id), std::make_pair(QString(), QString()));
    EXPECT_EQ(stempel(zweiter).second, QStringLiteral("TEST-PC"));
    EXPECT_EQ(gDatensatzID, zweiter);

    // A stamp of this workstation's name that no window holds refuses like any other.
    const int liegengeblieben = neuerSchueler(plat::formatDateTime(jetzt.addSecs(-10)), QStringLiteral("TEST-PC"));
    EXPECT_FALSE(Datensatzsperre::Nehmen(&schuelerFenster, liegengeblieben, &halter));
    EXPECT_EQ(halter, QStringLiteral("TEST-PC"));
    EXPECT_EQ(Datensatzsperre::Gehalten(&schuelerFenster), 0);

    // A window that goes without letting go holds nothing any more.
    {
        QObject kurz;
        ASSERT_TRUE(Datensatzsperre::Nehmen(&kurz, id));
        EXPECT_EQ(gDatensatzID, id);
    }
    EXPECT_EQ(gDatensatzID, 0);
    EXPECT_TRUE(Datensatzsperre::Stempel(id).isEmpty());
    // The last remaining hold, the notes window's hold on the second pupil, is let go and handled,
    // so the test leaves no stamp behind.
    Datensatzsperre::Loslassen(&notizFenster);
    Datensatzsperre::Ausstehende_Zurueckgeben();
    EXPECT_EQ(stempel(zweiter), std::make_pair(QString(), QString()));
}

// A stamp that ran out and was taken over by another workstation is no longer the program's: no window
// of it takes the pupil, and letting go leaves the other workstation's stamp alone.
TEST_F(DbTest, AStampTakenOverByAnotherWorkstationIsNoLongerTheProgramsToShare) {
    const QDateTime jetzt = QDateTime::currentDateTime();
    if (jetzt.time() < QTime(0, 6) || jetzt.time() > QTime(23, 54)) GTEST_SKIP() << "too close to midnight";
    const int id = neuerSchueler();
    QObject a, b;
    ASSERT_TRUE(Datensatzsperre::Nehmen(&a, id));
    const QString fremd = plat::formatDateTime(jetzt.addSecs(-5));
    // The row is overwritten directly with PC2 and a stamp five seconds old, as if PC2 had taken
    // the pupil after this workstation's stamp ran out.
    gConn.execute(QStringLiteral("UPDATE Stammdaten SET ZeitStempel=?, PC_Name='PC2' WHERE ID=?"), {fremd, id});
    QString halter;
    // Another window is refused with PC2 as holder, so the program no longer shares a stamp it
    // does not own.
    EXPECT_FALSE(Datensatzsperre::Nehmen(&b, id, &halter));
    EXPECT_EQ(halter, QStringLiteral("PC2"));
    EXPECT_EQ(Datensatzsperre::Gehalten(&b), 0);
    // Even the window that held the pupil is refused now and holds nothing any more.
    EXPECT_FALSE(Datensatzsperre::Nehmen(&a, id, &halter));  // chosen again in the window that held it
    EXPECT_EQ(Datensatzsperre::Gehalten(&a), 0);
    Datensatzsperre::Loslassen(&a);
    // Letting go and handling pending releases must leave PC2's stamp and name untouched.
    Datensatzsperre::Ausstehende_Zurueckgeben();
    EXPECT_EQ(stempel(id), std::make_pair(fremd, QStringLiteral("PC2")));
}

// A save that gives the lock back (a correction empties the stamp) leaves it to another window of the
// program that still holds the pupil, unless another workstation took the pupil in between.
TEST_F(DbTest, ALockGivenBackByASaveIsTakenAgainForTheOtherWindow) {
    const QDateTime jetzt = QDateTime::currentDateTime();
    if (jetzt.time() < QTime(0, 6) || jetzt.time() > QTime(23, 54)) GTEST_SKIP() << "too close to midnight";
    const int id = neuerSchueler();
    for (const bool dazwischen : {false, true}) {
        SCOPED_TRACE(dazwischen ? "another workstation took it in between" : "nobody in between");
        QObject schreiber, anderes;
        ASSERT_TRUE(Datensatzsperre::Nehmen(&schreiber, id));
        ASSERT_TRUE(Datensatzsperre::Nehmen(&anderes, id));
        // fremd is a stamp of now, so in the second round PC2's lock still blocks when the writer
        // reports its save.
        const QString fremd = plat::formatDateTime(jetzt);
        // This update stands in for the save: in the first round it empties stamp and holder, in
        // the second it gives the row to PC2.
        gConn.execute(QStringLiteral("UPDATE Stammdaten SET ZeitStempel=?, PC_Name=? WHERE ID=?"),
                      {dazwischen ? fremd : QString(), dazwischen ? QStringLiteral("PC2") : QString(), id});
        // Freigegeben tells Datensatzsperre that the writer's save gave the lock back; the writer
        // holds nothing afterwards either way.
        Datensatzsperre::Freigegeben(&schreiber);
        EXPECT_EQ(Datensatzsperre::Gehalten(&schreiber), 0);
        // If PC2 took the row, the program keeps no stamp and PC2's lock stays; otherwise the row
        // is stamped again with this workstation's name for the other window, and the program
        // keeps that same stamp.
        if (dazwischen) {
            EXPECT_EQ(stempel(id), std::make_pair(fremd, QStringLiteral("PC2")));
            EXPECT_TRUE(Datensatzsperre::Stempel(id).isEmpty());
        } else {
            EXPECT_EQ(stempel(id), std::make_pair(Datensatzsperre::Stempel(id), QStringLiteral("TEST-PC")));
            EXPECT_FALSE(Datensatzsperre::Stempel(id).isEmpty());
        }
        // When the other window lets go too, the stamp taken again is emptied, while PC2's lock
        // stays in the second round.
        Datensatzsperre::Loslassen(&anderes);
        Datensatzsperre::Ausstehende_Zurueckgeben();
        EXPECT_EQ(stempel(id).second, dazwischen ? QStringLiteral("PC2") : QString());
        // The row is emptied at the end of each round so the next round starts with a free pupil.
        gConn.execute(QStringLiteral("UPDATE Stammdaten SET ZeitStempel='', PC_Name='' WHERE ID=?"), {id});
    }
    // The last window's save: nothing is taken again.
    QObject allein;
    // With only one window holding, a save that empties the stamp leaves the row empty, since no
    // window still needs the lock.
    ASSERT_TRUE(Datensatzsperre::Nehmen(&allein, id));
    gConn.execute(QStringLiteral("UPDATE Stammdaten SET ZeitStempel='', PC_Name='' WHERE ID=?"), {id});
    Datensatzsperre::Freigegeben(&allein);
    EXPECT_EQ(stempel(id), std::make_pair(QString(), QString()));
}

// ---------------------------------------------------------------------------------------------
// Class lists and class creation

TEST_F(DbTest, ClassCreationWritesFiveRowsAndRefusesTheSameClassInAnyCase) {
    plat::ScriptedMsgBox box;
    // Creating 5c writes one row for each weekday and shows a single note with style 0 and the
    // program's default title.
    Klasse_Neu(QStringLiteral("5c"));
    ASSERT_EQ(box.texts(), std::vector<QString>{QStringLiteral("Die Klasse 5c wurde erstellt!")});
    EXPECT_EQ(box.shown()[0].style, 0);
    EXPECT_EQ(box.shown()[0].title, QStringLiteral("Velmora"));

    // Rows in ID order carry the weekday codes MO to FR with day numbers 0 to 4, the class as
    // typed, its level and letter, and no lesson start.
    const auto rs = gConn.query(QStringLiteral(
        "SELECT Tag, Tag_Zahl, Klasse, Schulstufe, KlassenNR, Unterrichtsbeginn FROM Klassen ORDER BY ID"));
    ASSERT_EQ(rs.count(), 5);
    const char* tage[] = {"MO", "DI", "MI", "DO", "FR"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rs.at(i, 0).toString(), QString::fromLatin1(tage[i]));
        EXPECT_EQ(rs.at(i, 1).toLong(), i);
        EXPECT_EQ(rs.at(i, 2).toString(), QStringLiteral("5c"));
        EXPECT_EQ(rs.at(i, 3).toString(), QStringLiteral("5"));
        EXPECT_EQ(rs.at(i, 4).toString(), QStringLiteral("c"));
        EXPECT_TRUE(rs.at(i, 5).isNull());
    }
    // The lists are read again after the insert; slot 0 of each list is left out of the count, so
    // one class gives a list of size 2, with the class in capitals.
    EXPECT_EQ(gAnzahlKlassen, 1);
    ASSERT_EQ(gKlassen.size(), 2u);
    EXPECT_EQ(gKlassen[1], QStringLiteral("5C"));
    EXPECT_EQ(gSchulstufen[1], QStringLiteral("5"));
    EXPECT_EQ(gKlassenNR[1], QStringLiteral("c"));

    box.clear();
    // 5C is the same class as 5c in another case, so it is refused and the table keeps its five
    // rows.
    Klasse_Neu(QStringLiteral("5C"));
    EXPECT_EQ(box.texts(), std::vector<QString>{QStringLiteral("Klasse 5C ist bereits vorhanden!")});
    EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM Klassen")).toLong(), 5);

    box.clear();
    // An empty name is refused with its own message, and the number of classes stays at 1.
    Klasse_Neu(QString());
    EXPECT_EQ(box.texts(), std::vector<QString>{QStringLiteral("Das Feld 'Klasse' darf nicht leer sein.")});
    EXPECT_EQ(gAnzahlKlassen, 1);
}

TEST_F(DbTest, ClassTextIsSplitByItsLengthAndBoundAsItIs) {
    plat::ScriptedMsgBox box;
    struct Fall {
        const char* klasse;
        const char* stufe;
        const char* nr;
    } faelle[] = {{"10b", "10", "b"}, {"3'a", "3'", "a"}, {"10bc", "", ""}, {"x", "", ""}};
    for (const Fall& f : faelle) {
        const QString k = QString::fromUtf8(f.klasse);
        Klasse_Neu(k);
        // The class is looked up through a bound value, so the apostrophe in 3'a needs no quoting.
        const auto rs = gConn.query(QStringLiteral("SELECT Schulstufe, KlassenNR FROM Klassen WHERE Klasse=?"), {k});
        ASSERT_EQ(rs.count(), 5) << f.klasse;
        EXPECT_EQ(rs.at(0, 0).toString(), QString::fromUtf8(f.stufe)) << f.klasse;
        EXPECT_EQ(rs.at(0, 1).toString(), QString::fromUtf8(f.nr)) << f.klasse;
    }
    EXPECT_EQ(box.texts().back(), QStringLiteral("Die Klasse x wurde erstellt!"));
    // Each of the four inputs created a class, including the two stored without level and letter.
    EXPECT_EQ(gAnzahlKlassen, 4);

    // After the last class is gone the lists are empty.
    gConn.execute(QStringLiteral("DELETE FROM Klassen"));
    Klassenlisten_Einlesen();
    EXPECT_EQ(gAnzahlKlassen, 0);
    EXPECT_EQ(gAnzahlSchulstufen, 0);
    EXPECT_EQ(gAnzahlKlassenNR, 0);
    EXPECT_EQ(gKlassen.size(), 1u);
}

// A character the user sees as one is one: level and letter never split it, and a surrogate pair stays
// whole. Letters of every script are kept; symbols and emoji are refused with a message naming them.
TEST_F(DbTest, ClassLetterIsAWholeCharacterAndSymbolsAreRefused) {
    plat::ScriptedMsgBox box;
    // The accented e is two code units but one visible character, so "1" plus it has three code
    // units and is still split as level 1 and letter é.
    const QString eAkzent = QStringLiteral("e") + QChar(0x0301);  // é typed as e and a combining accent
    struct Gut {
        QString klasse, stufe, nr;
    } gute[] = {{QStringLiteral("1") + eAkzent, QStringLiteral("1"), eAkzent},
                {QStringLiteral("10ł"), QStringLiteral("10"), QStringLiteral("ł")},
                {QStringLiteral("2ä"), QStringLiteral("2"), QStringLiteral("ä")}};
    for (const Gut& g : gute) {
        box.clear();
        Klasse_Neu(g.klasse);
        EXPECT_EQ(box.texts(),
                  std::vector<QString>{QStringLiteral("Die Klasse ") + g.klasse + QStringLiteral(" wurde erstellt!")});
        // COLLATE BINARY makes the lookup match the stored code units exactly, so a decomposed é
        // is not found through a looser comparison.
        const auto rs = gConn.query(
            QStringLiteral("SELECT Schulstufe, KlassenNR FROM Klassen WHERE Klasse=? COLLATE BINARY"), {g.klasse});
        ASSERT_EQ(rs.count(), 5) << g.klasse.toStdString();
        EXPECT_EQ(rs.at(0, 0).toString(), g.stufe);
        EXPECT_EQ(rs.at(0, 1).toString(), g.nr);
    }

    // The emoji takes two code units; the refusal message must name it whole, showing that the
    // check works on visible characters and not on halves of a surrogate pair.
    const QString laecheln = QString::fromUtf8("😀");
    struct Falsch {
        QString klasse, zeichen;
    } falsche[] = {{QStringLiteral("1") + laecheln, laecheln},
                   {QStringLiteral("10") + laecheln, laecheln},
                   {QStringLiteral("1♥"), QStringLiteral("♥")},
                   {QStringLiteral("5€"), QStringLiteral("€")},
                   {QStringLiteral("1") + QChar(0xD83D), QString(QChar(0xD83D))},  // half an emoji
                   {QStringLiteral("1\ta"), QStringLiteral("\t")}};
    // Each refused name must leave the number of class rows exactly as it was before the loop.
    const qint64 vorher = gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM Klassen")).toLong();
    for (const Falsch& f : falsche) {
        SCOPED_TRACE(f.klasse.toStdString());
        box.clear();
        Klasse_Neu(f.klasse);
        EXPECT_EQ(box.texts(),
                  std::vector<QString>{QStringLiteral("Die Klasse ") + f.klasse +
                                       QStringLiteral(" wurde nicht erstellt: Das Zeichen „") + f.zeichen +
                                       QStringLiteral("“ kann nicht in einem Klassennamen stehen. Bitte verwenden "
                                                      "Sie Ziffern und Buchstaben, zum Beispiel 5c.")});
        EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM Klassen")).toLong(), vorher);
    }
    // Only the three names with real letters became classes; all six refused names added none.
    EXPECT_EQ(gAnzahlKlassen, 3);

    // The length counts the characters the user sees: ten letters, each with its accent typed apart, pass.
    box.clear();
    // Ten e's, each with its accent typed apart, are 20 code units but 10 visible characters, and
    // the name is created.
    Klasse_Neu(eAkzent.repeated(10));
    EXPECT_EQ(box.texts(), std::vector<QString>{QStringLiteral("Die Klasse ") + eAkzent.repeated(10) +
                                                QStringLiteral(" wurde erstellt!")});
}

// "wurde erstellt" is said only for rows stored exactly as given: here the file changes the letter as it
// stores it, and nothing stays.
TEST_F(DbTest, ClassCreationThatIsNotStoredAsTypedIsNotAnnounced) {
    plat::ScriptedMsgBox box;
    // The trigger changes the letter of every inserted class row, so what is read back no longer
    // matches what was written.
    gConn.execute(
        QStringLiteral("CREATE TRIGGER verfaelschen AFTER INSERT ON Klassen BEGIN "
                       "UPDATE Klassen SET KlassenNR = '?' WHERE rowid = new.rowid; END"));
    Klasse_Neu(QStringLiteral("7b"));
    EXPECT_EQ(box.texts(), std::vector<QString>{QStringLiteral("Die Klasse 7b konnte nicht so gespeichert werden, "
                                                               "wie sie eingegeben wurde. Es wurde nichts "
                                                               "gespeichert.")});
    // The mismatch makes Klasse_Neu remove every row it wrote and show the "not stored as typed"
    // message; no class is counted.
    EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM Klassen")).toLong(), 0);
    EXPECT_EQ(gAnzahlKlassen, 0);

    // Inside a caller's transaction only the class's own rows go.
    gConn.execute(QStringLiteral("DROP TRIGGER verfaelschen"));
    {
        // The caller's transaction holds a new pupil; Klasse_Neu, run inside it, removes only its
        // own class rows, so the pupil survives the commit.
        plat::Transaction t(gConn);
        neuerSchueler();
        gConn.execute(
            QStringLiteral("CREATE TRIGGER verfaelschen AFTER INSERT ON Klassen BEGIN "
                           "UPDATE Klassen SET KlassenNR = '?' WHERE rowid = new.rowid; END"));
        Klasse_Neu(QStringLiteral("7b"));
        t.commit();
    }
    EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM Klassen")).toLong(), 0);
    EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM Stammdaten")).toLong(), 1);
}

TEST_F(DbTest, ClassCreationTellsTheRegisteredWindowsAfterTheListsAreReadAgain) {
    plat::ScriptedMsgBox box;
    std::vector<int> gesehen;  // gAnzahlKlassen at each call
    // The callback records gAnzahlKlassen at the moment it is called, which proves the lists are
    // read again before the registered windows are told.
    KlassenGeaendert = [&] { gesehen.push_back(gAnzahlKlassen); };
    Klasse_Neu(QStringLiteral("2a"));
    // A refused duplicate still reads the lists again and calls the callback, which is why it sees
    // 1 twice.
    Klasse_Neu(QStringLiteral("2a"));  // refused, the lists are read again all the same
    KlassenGeaendert = nullptr;
    // With the callback reset to null, creation goes on without calling anything, and 2b still
    // becomes the second class.
    Klasse_Neu(QStringLiteral("2b"));  // nobody registered: nothing to tell
    EXPECT_EQ(gesehen, (std::vector<int>{1, 1}));
    EXPECT_EQ(gAnzahlKlassen, 2);
}

TEST_F(DbTest, ListReadersKeepMissingValuesAsEmptyEntries) {
    gConn.execute(QStringLiteral("INSERT INTO Klassen (Klasse, Schulstufe, KlassenNR) VALUES ('7a', '7', 'a')"));
    // A NULL level is kept as an empty entry: the two rows give two levels, exactly one of them
    // empty.
    gConn.execute(QStringLiteral("INSERT INTO Klassen (Klasse, Schulstufe, KlassenNR) VALUES ('7b', NULL, 'b')"));
    Klassenlisten_Einlesen();
    EXPECT_EQ(gAnzahlSchulstufen, 2);
    EXPECT_TRUE(std::count(gSchulstufen.begin() + 1, gSchulstufen.end(), QString()) == 1);

    // Two inactive pupils of classes 3a and 0b get levels 3 and 0; the pupil in 9z, which has no
    // level, does not appear in the list that follows.
    for (const char* k : {"3a", "0b"})
        gConn.insert(QStringLiteral("Stammdaten"), {{QStringLiteral("Klasse"), QString::fromLatin1(k)},
                                                    {QStringLiteral("Schulstufe"), k[0] - '0'},
                                                    {QStringLiteral("aktiv"), false}});
    gConn.insert(QStringLiteral("Stammdaten"), {{QStringLiteral("Klasse"), QStringLiteral("9z")}});  // no level
    gConn.execute(QStringLiteral("INSERT INTO Unterrichtseinheiten (Zeit) VALUES ('08:00 - 08:45'), (NULL)"));
    Klassen_Stammdaten_Einlesen();
    // Klassen_Stammdaten_Einlesen opens the connection itself and closes it again, so gConn is
    // closed afterwards even though SetUp had opened it.
    EXPECT_FALSE(gConn.isOpen());  // opens and closes itself
    EXPECT_EQ(gAnzahlKlassenStammdaten, 2);
    // The classes come in capitals, sorted by their text: 0B before 3A.
    EXPECT_EQ(QStringList({gKlassenStammdaten[1], gKlassenStammdaten[2]}),
              QStringList({QStringLiteral("0B"), QStringLiteral("3A")}));
    UE_Zeiten_Einlesen();
    // A NULL lesson time is kept as an empty entry and comes first, ahead of "08:00 - 08:45".
    EXPECT_EQ(gAnzahlUE_Zeiten, 2);
    EXPECT_EQ(gUE_Zeiten[1], QString());
    EXPECT_EQ(gUE_Zeiten[2], QStringLiteral("08:00 - 08:45"));
}

// A class is every spelling of its key, as an older file or another tool may store it: the lists offer it once, in
// capitals, in the order of the key, and no class of blanks; class creation finds it in any spelling and stores a new
// class without the blanks around it.
TEST_F(DbTest, ClassListsAndClassCreationJudgeByTheClassRule) {
    using namespace klassenschreibweisen;
    // Four spellings of 2c, one padded 2a, one class of only blanks and 10b are stored as they
    // are, as another tool might store them.
    for (const char* k : {"2c", "2C", "2c ", " 2c", " 2a", "   ", "10b"})
        Klasse_Eintragen(gConn, QString::fromLatin1(k), "", "");
    for (const char* k : {"", "   ", " 2c", "2c", "2c ", " 4b ", "4b"})
        Schueler_Eintragen(gConn, "N", "V", QString::fromLatin1(k), 2);
    gConn.insert(QStringLiteral("Stammdaten"), {{QStringLiteral("Klasse"), QStringLiteral("9z")}});  // no level
    // The lists trim and capitalise: all 2c spellings become one "2C", the class of blanks is
    // dropped, and the order is by text, so "10B" comes before "2A".
    Klassenlisten_Einlesen();
    EXPECT_EQ(QStringList(gKlassen.begin() + 1, gKlassen.end()), (QStringList{"10B", "2A", "2C"}));
    EXPECT_EQ(gAnzahlKlassen, 3);
    // From the pupils, empty and blank classes are dropped, the 2c and 4b spellings each become
    // one entry, and 9z without a level stays out.
    Klassen_Stammdaten_Einlesen();
    EXPECT_EQ(QStringList(gKlassenStammdaten.begin() + 1, gKlassenStammdaten.end()), (QStringList{"2C", "4B"}));
    EXPECT_EQ(gAnzahlKlassenStammdaten, 2);

    // The connection is opened again because the reader above closed it.
    Datenbank_Oeffnen();
    Klasse_Eintragen(gConn, "3B ", "3", "B");
    const qint64 vorher = gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM Klassen")).toLong();
    plat::ScriptedMsgBox box;
    // Each input is trimmed before it is compared: "3b" matches the stored "3B ", the tab around "
    // 2C\t" is stripped here as outer white space rather than refused as a character, blanks alone
    // count as empty, and " 11d " is created as "11d".
    const std::pair<const char*, const char*> faelle[] = {{"3b", "Klasse 3b ist bereits vorhanden!"},
                                                          {" 2C\t", "Klasse 2C ist bereits vorhanden!"},
                                                          {"   ", "Das Feld 'Klasse' darf nicht leer sein."},
                                                          {" 11d ", "Die Klasse 11d wurde erstellt!"}};
    for (const auto& [eingabe, meldung] : faelle) {
        box.clear();
        Klasse_Neu(QString::fromLatin1(eingabe));
        EXPECT_EQ(box.texts(), std::vector<QString>{QString::fromUtf8(meldung)}) << eingabe;
    }
    // Of the four inputs only 11d adds rows, five of them.
    EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM Klassen")).toLong(), vorher + 5);
    const auto rs =
        gConn.query(QStringLiteral("SELECT Schulstufe, KlassenNR FROM Klassen WHERE Klasse=? COLLATE BINARY"),
                    {QStringLiteral("11d")});
    // The new class is stored without its blanks, so the exact binary lookup of "11d" finds it,
    // with level 11 and letter d.
    ASSERT_EQ(rs.count(), 5);
    EXPECT_EQ(rs.at(0, 0).toString(), QStringLiteral("11"));
    EXPECT_EQ(rs.at(0, 1).toString(), QStringLiteral("d"));
    // Klassenregel::Enthaelt finds the new class in the list just read again, as the class rule
    // compares spellings.
    EXPECT_TRUE(Klassenregel::Enthaelt(QStringList(gKlassen.begin() + 1, gKlassen.end()), QStringLiteral("11d")));
}

// ---------------------------------------------------------------------------------------------
// Date, weekday, time and text helpers

TEST(Helfer, DatumPruefen) {
    plat::ScriptedMsgBox box;
    const QString kein = QStringLiteral("Es liegt kein gültiges Datum vor.");
    const QString format = QStringLiteral("Datum entspricht nicht dem Format 'dd.mm.yyyy'.");
    // The two messages are kept apart: a wrong shape (one-digit day or month, two-digit year)
    // gives the format message, while the right shape with an impossible day, such as 31.02.2010,
    // or text that is no date at all gives the "no valid date" message.
    struct Fall {
        const char* text;
        bool gueltig;
        const QString* meldung;
    } faelle[] = {
        {"01.02.2010", true, nullptr},
        {"29.02.2024", true, nullptr},
        {"1.2.2010", false, &format},
        {"01.02.10", false, &format},
        {"31.02.2010", false, &kein},
        {"abc", false, &kein},
        {"", false, &kein},
    };
    for (const Fall& f : faelle) {
        box.clear();
        // With the third argument true, every invalid input shows exactly one box with style 48
        // and the title "Datumsformat", and a valid date shows none.
        EXPECT_EQ(Datum_Pruefen(QString::fromUtf8(f.text), QStringLiteral("dd.mm.yyyy"), true), f.gueltig) << f.text;
        if (f.meldung) {
            ASSERT_EQ(box.shown().size(), 1u) << f.text;
            EXPECT_EQ(box.shown()[0].text, *f.meldung);
            EXPECT_EQ(box.shown()[0].style, 48);
            EXPECT_EQ(box.shown()[0].title, QStringLiteral("Datumsformat"));
        } else {
            EXPECT_TRUE(box.shown().empty()) << f.text;
        }
        box.clear();
        // With it false the result is the same but no box is shown.
        EXPECT_EQ(Datum_Pruefen(QString::fromUtf8(f.text), QStringLiteral("dd.mm.yyyy"), false), f.gueltig);
        EXPECT_TRUE(box.shown().empty());
    }
}

TEST(Helfer, KlassenPruefen) {
    // A class letter in capitals is the same class.
    for (const char* k : {"1a", "9z", "10b", "99z", "1A", "99Z", "10B"})
        EXPECT_TRUE(Klassenname_Pruefen(QString::fromUtf8(k))) << k;
    // Refused are umlauts and ß, blanks anywhere, fullwidth or Arabic-Indic digits, a zero-width
    // space, 100 and 00, and "@", "[", "`" and "{", which sit right next to A–Z and a–z in ASCII
    // and so test the edges of the letter ranges.
    for (const char* k :
         {"0a", "0A", "100a", "a1", "1ä", "1Ä", "1ß", "1", "1ab", "", "00a", "-1a", "1 ", "1@", "1[", "1`", "1{",
          "01a", "2 c", " 2c", "2c ", "1 a", "5.1", "3,5", "00", "１a", "٣a", "1\u200ba"})
        EXPECT_FALSE(Klassenname_Pruefen(QString::fromUtf8(k))) << k;
    // A class letter may be empty, one letter, or 0 followed by one letter; a leading 1, two
    // letters after 0, or an umlaut are refused.
    for (const char* k : {"", "a", "0c", "z", "A", "0C", "Z"})
        EXPECT_TRUE(KlassenNR_Pruefen(QString::fromUtf8(k))) << k;
    for (const char* k : {"1c", "1C", "00", "0cc", "ä", "Ä", "@", "0@", "0["})
        EXPECT_FALSE(KlassenNR_Pruefen(QString::fromUtf8(k))) << k;
}

TEST(Helfer, WochentageUndGruppen) {
    // Tag_Kuerzel maps 0 to 4 onto MO to FR and gives an empty text outside that range, for -1 as
    // well as for 5.
    EXPECT_EQ(Tag_Kuerzel(0), QStringLiteral("MO"));
    EXPECT_EQ(Tag_Kuerzel(4), QStringLiteral("FR"));
    EXPECT_EQ(Tag_Kuerzel(5), QString());
    EXPECT_EQ(Tag_Kuerzel(-1), QString());
    EXPECT_EQ(Tag_Index(QStringLiteral("MI")), 2);
    // Tag_Index is case-sensitive and returns no value for lower case or for days outside Monday
    // to Friday.
    EXPECT_EQ(Tag_Index(QStringLiteral("mi")), std::nullopt);
    EXPECT_EQ(Tag_Index(QStringLiteral("SA")).value_or(0), 0);
    // Group codes must be in capitals: GR1, GR2 and GR7 have names, while gr3 and GR8 give an
    // empty text.
    EXPECT_EQ(Gruppe_Bezeichnung(QStringLiteral("GR1")), QStringLiteral("MENSA"));
    EXPECT_EQ(Gruppe_Bezeichnung(QStringLiteral("GR2")), QStringLiteral("LERNZEIT"));
    EXPECT_EQ(Gruppe_Bezeichnung(QStringLiteral("GR7")), QStringLiteral("ARBEITSGRUPPE"));
    EXPECT_EQ(Gruppe_Bezeichnung(QStringLiteral("gr3")), QString());
    EXPECT_EQ(Gruppe_Bezeichnung(QStringLiteral("GR8")), QString());
}

TEST(Helfer, ZeitenAusSlottexten) {
    struct Fall {
        const char* slot;
        std::optional<int> beginn, ende;
    } faelle[] = {
        {"08:30 - 09:15 M1", 510, 555},
        {"8:30 - 9:15", 510, 555},
        {"13:00 - 14:30 AG Chor", 780, 870},
        {"08:30 - 09:15 Raum 1:2", 510, 555},  // a colon in the short name does not move the end
        {"08:30-09:15", 510, 555},
        {"ohne Zeit", std::nullopt, std::nullopt},
        {"ab:cd - ef:gh", std::nullopt, std::nullopt},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(Zeit_Beginn_Minuten(QString::fromUtf8(f.slot)), f.beginn) << f.slot;
        EXPECT_EQ(Zeit_Ende_Minuten(QString::fromUtf8(f.slot)), f.ende) << f.slot;
    }
}

TEST(Helfer, RtfUmlauteErsetzen) {
    // Each lower-case escape quote plus two hex digits becomes its character; only the quote and
    // the digits are replaced, so the backslash in front stays.
    EXPECT_EQ(RTF_Umlaute_Ersetzen(QStringLiteral("\\'c4\\'e4\\'dc\\'fc\\'d6\\'f6\\'df\\'a7")),
              QStringLiteral("\\Ä\\ä\\Ü\\ü\\Ö\\ö\\ß\\§"));
    // The same code with upper-case hex digits is left as it is.
    EXPECT_EQ(RTF_Umlaute_Ersetzen(QStringLiteral("\\'C4")), QStringLiteral("\\'C4"));
    // The quote form is also replaced without a backslash in front, so "Peter'df" becomes
    // "Peterß".
    EXPECT_EQ(RTF_Umlaute_Ersetzen(QStringLiteral("Peter'df")), QStringLiteral("Peterß"));
    // An empty text comes back empty.
    EXPECT_EQ(RTF_Umlaute_Ersetzen(QString()), QString());
}
