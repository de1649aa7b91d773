// The record lock of the pupil window on PC-A while another workstation (PC-B, played on a second
// connection) takes, keeps, gives back or changes the pupil: a lock that ran out is taken back at the
// save, and every way out of the window gives its lock back.
#include "app/frmStart.h"
#include "platform/textfile.h"
#include "shell/mdlFehler.h"
#include "test_frmschuelerin_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <optional>
#include <ostream>

using namespace fenstertest;

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class Sperre : public SchuelerFenster {
protected:
    void TearDown() override {
        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SchuelerFenster::TearDown();
    }

    static QString stempel(int sekundenVorher) {
        return QDateTime::currentDateTime().addSecs(-sekundenVorher).toString("dd.MM.yyyy hh:mm:ss");
    }
    // PC-B takes the lock of the pupil (its stamp of now), as its load does once PC-A's ran out.
    void pcBNimmt(int id) {
        db.execute("UPDATE Stammdaten SET ZeitStempel = ?, PC_Name = 'PC-B' WHERE ID = ?", {stempel(0), id});
    }
    // PC-B goes on to another pupil or saves: its lock is given back.
    void pcBGibtZurueck(int id) {
        db.execute("UPDATE Stammdaten SET ZeitStempel = '', PC_Name = '' WHERE ID = ?", {id});
    }
    QString halter(int id) { return feld(id, "PC_Name").toString(); }

    static QString geaendert(const QString& feld, const QString& vorher, const QString& jetzt, const QString& eingabe) {
        return "Das Feld „" + feld + "“ wurde inzwischen an einem anderen Arbeitsplatz von „" + vorher + "“ auf „" +
               jetzt + "“ geändert. Ihre Eingabe: „" + eingabe +
               "“. Die Änderungen wurden nicht gespeichert! Wenn Sie erneut speichern, wird Ihre Eingabe in diesem "
               "Feld übernommen.";
    }
    static QString belegt(const QString& pc) {
        return "Der Datensatz wird gerade von " + pc +
               " bearbeitet. Die Änderungen wurden nicht gespeichert! Ihre Eingaben bleiben erhalten; bitte "
               "speichern Sie später erneut.";
    }
};

// ---- A lock that ran out ----

TEST_F(Sperre, ALockThatRanOutIsTakenBackAtTheSaveWhenNobodyHoldsThePupil) {
    struct Fall {
        const char* name;
        std::function<void(int)> pcB;  // what PC-B does meanwhile
        std::vector<QString> meldungen;
        QString vorname;  // SCH_Vorname afterwards
        QString kontakt;  // GV_Name1 afterwards
    };
    const std::vector<Fall> faelle = {
        {"PC-B only looked and went on",
         [this](int id) {
             pcBNimmt(id);
             pcBGibtZurueck(id);
         },
         {}, "Mina", ""},
        {"PC-B changed another field",
         [this](int id) {
             pcBNimmt(id);
             db.execute("UPDATE Stammdaten SET GV_Name1 = 'Berg', ZeitStempel = '', PC_Name = '' WHERE ID = ?", {id});
         },
         {}, "Mina", "Berg"},
        {"PC-B's own lock ran out too",
         [this](int id) {
             db.execute("UPDATE Stammdaten SET ZeitStempel = ?, PC_Name = 'PC-B', GV_Name1 = 'Berg' WHERE ID = ?",
                        {stempel(400), id});
         },
         {}, "Mina", "Berg"},
        {"PC-B changed the same field",
         [this](int id) {
             pcBNimmt(id);
             db.execute("UPDATE Stammdaten SET SCH_Vorname = 'Mara', ZeitStempel = '', PC_Name = '' WHERE ID = ?",
                        {id});
         },
         {geaendert("Vorname", "Mia", "Mara", "Mina")}, "Mara", ""},
        {"PC-B holds the pupil now", [this](int id) { pcBNimmt(id); }, {belegt("PC-B")}, "Mia", ""},
    };
    klasse("2d", {0, 1, 2, 3, 4}, "08:00", "11:30");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db.execute("DELETE FROM Stammdaten");
        const int mia = schueler("Bauer", "Mia", "2d", 2);
        frmSchuelerIn* w = oeffnen(Modus::Korrektur, 1);
        ASSERT_EQ(w->gehaltenerSchueler(), mia);
        w->txtSCH[1]->setText("Mina");
        f.pcB(mia);
        boxen.clear();
        w->cmdOK_Click();

        EXPECT_EQ(boxen.texts(), f.meldungen) << (boxen.texts().empty() ? std::string() : boxen.texts().front().toStdString());
        EXPECT_EQ(feld(mia, "SCH_Vorname").toString(), f.vorname);
        EXPECT_EQ(feld(mia, "GV_Name1").toString(), f.kontakt);
        if (f.meldungen.empty()) {
            // saved: the window shows the pupil again as stored, under its lock
            EXPECT_EQ(w->txtSCH[1]->text(), "Mina");
            EXPECT_EQ(halter(mia), "PC-A");
            EXPECT_EQ(w->gehaltenerSchueler(), mia);
            continue;
        }
        // Refused: the input stays for a later save.
        EXPECT_EQ(w->txtSCH[1]->text(), "Mina");
        EXPECT_EQ(w->gehaltenerSchueler(), mia);
        if (f.vorname == "Mara") {
            // Both changed the first name: PC-A holds the pupil again, and saving again takes its input.
            EXPECT_EQ(halter(mia), "PC-A");
        } else {
            EXPECT_EQ(halter(mia), "PC-B");
            pcBGibtZurueck(mia);  // PC-B goes on to another pupil
        }
        boxen.clear();
        w->cmdOK_Click();
        EXPECT_TRUE(boxen.texts().empty()) << boxen.texts().front().toStdString();
        EXPECT_EQ(feld(mia, "SCH_Vorname").toString(), "Mina");
        EXPECT_EQ(halter(mia), "PC-A");
    }
}

// A pupil deleted at PC-B after PC-A's lock ran out is not written to; a deletion or re-activation takes
// the lock back as the correction does, and while PC-B holds the pupil it is refused naming PC-B and
// saying what was not done.
TEST_F(Sperre, DeletionsAndADeletedPupilAfterTheLockRanOut) {
    klasse("2d", {0, 1, 2, 3, 4}, "08:00", "11:30");
    const int mia = schueler("Bauer", "Mia", "2d", 2);
    frmSchuelerIn* w = oeffnen(Modus::Korrektur, 1);
    ASSERT_EQ(w->gehaltenerSchueler(), mia);
    w->txtSCH[1]->setText("Mina");
    pcBNimmt(mia);
    db.execute("UPDATE Stammdaten SET aktiv = 0, ZeitStempel = '', PC_Name = '' WHERE ID = ?", {mia});
    const QStringList vorher = abbild();
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz "
                                                  "gelöscht. Die Änderungen wurden nicht gespeichert!"});
    EXPECT_EQ(feld(mia, "SCH_Vorname").toString(), "Mia");
    EXPECT_EQ(feld(mia, "aktiv").toBool(), false);
    EXPECT_EQ(w->txtSCH[1]->text(), "Mina");
    w->cmdBeenden_Click();

    db.execute("UPDATE Stammdaten SET aktiv = 1");
    for (const Modus m : {Modus::Loeschen, Modus::Aktivieren}) {
        SCOPED_TRACE(m == Modus::Loeschen ? "deletion" : "re-activation");
        w = oeffnen(m, 1);
        ASSERT_EQ(w->gehaltenerSchueler(), mia);
        pcBNimmt(mia);
        boxen.clear();
        boxen.answer(plat::mb::Yes);
        w->cmdOK_Click();
        EXPECT_EQ(boxen.texts().back(),
                  QString("Der Datensatz wurde nicht ") +
                      (m == Modus::Loeschen ? "gelöscht" : "aktiviert, die Änderungen wurden nicht gespeichert") +
                      ". Er wird gerade von PC-B bearbeitet! Bitte versuchen Sie es später erneut.");
        EXPECT_EQ(feld(mia, "aktiv").toBool(), m == Modus::Loeschen);
        pcBGibtZurueck(mia);
        boxen.clear();
        boxen.answer(plat::mb::Yes);
        w->cmdOK_Click();
        EXPECT_EQ(feld(mia, "aktiv").toBool(), m != Modus::Loeschen);
        EXPECT_EQ(halter(mia), "");
        w->cmdBeenden_Click();
    }
}

// The fields emptied while the database cannot be reached: the window holds none at once, and the stamp
// it let go goes with the next connection, so that choosing the pupil again is not refused with this
// workstation's own name.
TEST_F(Sperre, APupilLetGoWhileTheDatabaseIsAwayIsGivenBackWithTheNextConnection) {
    const int mia = schueler("Bauer", "Mia", "2d", 2);
    frmSchuelerIn* w = oeffnen(Modus::Korrektur, 1);
    ASSERT_EQ(w->gehaltenerSchueler(), mia);
    gDBPfad = root.file("fehlt");
    boxen.clear();
    w = oeffnen(Modus::Korrektur, 1);
    EXPECT_EQ(boxen.shown().size(), 1u);  // one message for the activation
    EXPECT_EQ(w->gehaltenerSchueler(), 0);
    EXPECT_EQ(halter(mia), "PC-A");  // not given back yet
    gDBPfad = root.root();

    boxen.clear();
    w->lvwStammdaten->selectIndex(1, true);
    w->ListViewStammdaten_Click();
    EXPECT_TRUE(boxen.shown().empty()) << boxen.texts().front().toStdString();
    EXPECT_EQ(w->gehaltenerSchueler(), mia);
    w->cmdBeenden_Click();
    EXPECT_EQ(halter(mia), "");
    EXPECT_EQ(feld(mia, "ZeitStempel").toString(), "");
}

// The lock cannot be taken because the database refuses the write: the pupil is not loaded, and the message
// says why. A full disk is named with what to do (the pupil's remark, rich text longer than a page, is
// written anew when the stamp makes the row longer); another refusal points to fehler.log when its entry
// was written, else gives the database's words itself.
TEST_F(Sperre, ALockTheDatabaseRefusesLoadsNoPupilAndSaysWhy) {
    const int mia =
        schueler("Bauer", "Mia", "2d", 2, true, {{"Anmerkung", "{\\rtf1 " + QString(6000, QLatin1Char('x')) + "}"}});
    db.execute("VACUUM");  // no free page left in the file
    const QString log = mdlFehler::Fehlerprotokoll_Pfad();
    const QString datei = QDir::toNativeSeparators(log);
    const QString satz = "Der Schüler / die Schülerin konnte nicht geladen werden.\n\n";
    struct Fall {
        const char* name;
        bool voll;             // the disk is full
        bool abgelehnt;        // the database refuses every change of a pupil
        bool protokollOrdner;  // a folder stands where fehler.log belongs
        QString text;
    };
    const std::vector<Fall> faelle = {
        {"full disk", true, false, false,
         satz + "Der Datenträger, auf dem die Datenbank liegt, ist voll. Bitte schaffen Sie dort Platz (oder wenden "
                "Sie sich an Ihren Systemverwalter) und versuchen Sie es dann noch einmal."},
        {"refused, the log written", false, true, false, satz + "Einzelheiten stehen in der Datei " + datei + "."},
        {"refused, the log a folder", false, true, true,
         satz + "Das Fehlerprotokoll " + datei + " konnte nicht geschrieben werden. Technische Angabe: gesperrt"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QFile::remove(log);
        QDir(log).removeRecursively();
        if (f.protokollOrdner) QDir().mkpath(log);
        if (f.abgelehnt)
            db.execute(
                "CREATE TRIGGER ablehnen BEFORE UPDATE ON Stammdaten BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
        boxen.clear();
        frmSchuelerIn* w = nullptr;
        {
            std::optional<testenv::VollerDatentraeger> voll;
            if (f.voll) voll.emplace();
            w = oeffnen(Modus::Korrektur, 1);
        }
        ASSERT_EQ(boxen.shown().size(), 1u);
        EXPECT_EQ(boxen.shown()[0].text, f.text);
        EXPECT_EQ(w->gehaltenerSchueler(), 0);
        EXPECT_EQ(w->txtSCH[0]->text(), "");
        EXPECT_EQ(halter(mia), "");
        const QString eintrag = plat::readLines(log).value_or(QStringList()).join('\n');
        EXPECT_EQ(eintrag.contains(f.voll ? "database or disk is full" : "gesperrt"), !f.protokollOrdner)
            << eintrag.toStdString();
        if (f.abgelehnt) db.execute("DROP TRIGGER ablehnen");
        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QDir(log).removeRecursively();
}

// ---- A refused load ----

// In the modes for a new pupil and a new school beginner a pupil may be loaded (to enter a brother or sister
// from it). When another workstation holds the one clicked, the empty fields come back as the mode opens them:
// Neu ticked, the canteen and study-time frames enabled also after a pupil outside the all-day school was shown,
// and nothing of it counts as typed.
TEST_F(Sperre, ALoadRefusedInANewModeLeavesTheFieldsAsTheModeOpens) {
    auto zustand = [](const frmSchuelerIn* w) {
        QStringList z;
        for (const QCheckBox* c : {w->chkNeu, w->chkNichtOG, w->chkSchwimmer}) z << QString::number(c->checkState());
        for (const QWidget* f : {w->frmGR1, w->frmGR2}) z << (f->isEnabled() ? "an" : "aus");
        for (const QLineEdit* t : w->txtSCH) z << t->text();
        z << w->rtfAnmerkung->toPlainText() << QString::number(w->gehaltenerSchueler());
        return z;
    };
    const struct {
        Modus modus;
        const char* klasse;
        int stufe;
    } faelle[] = {{Modus::Neu, "2d", 2}, {Modus::SA_Neu, "0d", 0}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.klasse);
        db.execute("DELETE FROM Stammdaten");
        const int anna = schueler("Abel", "Anna", f.klasse, f.stufe, true, {{"Anmerkung", "x"}});
        db.execute("UPDATE Stammdaten SET NichtOG = 1 WHERE ID = ?", {anna});
        const int ben = schueler("Bauer", "Ben", f.klasse, f.stufe);
        pcBNimmt(ben);
        frmSchuelerIn* w = oeffnen(f.modus);
        const QStringList geoeffnet = zustand(w);
        ASSERT_EQ(geoeffnet.mid(0, 5), (QStringList{"2", "0", "0", "an", "an"}));
        auto laden = [w](int id) {
            w->lvwStammdaten->selectIndex(w->lvwStammdaten->indexOfKey(mdlSchuelerDaten::Listenschluessel(id)), true);
            w->ListViewStammdaten_Click();
        };
        laden(anna);
        ASSERT_EQ(w->gehaltenerSchueler(), anna);
        ASSERT_EQ(zustand(w).mid(0, 5), (QStringList{"0", "2", "0", "aus", "aus"}));

        boxen.clear();
        laden(ben);
        EXPECT_EQ(boxen.texts(), std::vector<QString>{"Der Datensatz kann nicht bearbeitet werden. Er wird gerade von "
                                                      "PC-B bearbeitet!"});
        EXPECT_EQ(zustand(w), geoeffnet);
        EXPECT_EQ(halter(anna), "");
        EXPECT_EQ(halter(ben), "PC-B");
        boxen.clear();
        EXPECT_TRUE(w->Eingaben_Verwerfen());
        EXPECT_TRUE(boxen.shown().empty());
    }
}

// ---- Every way out gives the lock back ----

TEST_F(Sperre, LeavingTheWindowGivesItsLockBackWhateverTheWayOut) {
    klasse("1a", {0, 1, 2, 3, 4}, "08:00", "12:00");
    const int adler = schueler("Adler", "Tim", "1a", 1);
    schueler("Berg", "Uwe", "1a", 1);
    frmStart* s = plat::form<frmStart>();
    ASSERT_FALSE(s->datenbankFehlt());
    gPCName = QStringLiteral("PC-A");
    auto geoeffnet = [&]() {
        s->mnuSchuelerIn_Korrektur->trigger();
        QApplication::processEvents();
        frmSchuelerIn* w = plat::form<frmSchuelerIn>();
        aktivieren(w);
        w->lvwStammdaten->selectIndex(1, true);
        w->ListViewStammdaten_Click();
        EXPECT_EQ(w->gehaltenerSchueler(), adler);
        EXPECT_EQ(halter(adler), "PC-A");
        return w;
    };
    auto gespeichertUndGetippt = [](frmSchuelerIn* w) {
        w->txtSCH[1]->setText("Timo");
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        QApplication::processEvents();
        w->txtSCH[1]->setFocus();
        QTest::keyClicks(w->txtSCH[1], "x");
    };
    struct Fall {
        const char* name;
        std::function<void(frmSchuelerIn*)> vorher;  // what the user did before leaving
        int antworten;                               // how many times "Ja" is needed
        std::function<void(frmSchuelerIn*)> weg;
        int frei;  // the pupil whose lock must be given back
    };
    const std::vector<Fall> faelle = {
        {"BEENDEN with nothing typed", [](frmSchuelerIn*) {}, 0,
         [](frmSchuelerIn* w) { QTest::mouseClick(w->cmdBeenden, Qt::LeftButton); }, adler},
        {"save, type again, BEENDEN, Ja", gespeichertUndGetippt, 1,
         [](frmSchuelerIn* w) { QTest::mouseClick(w->cmdBeenden, Qt::LeftButton); }, adler},
        {"save, type again, the close box, Ja", gespeichertUndGetippt, 1, [](frmSchuelerIn* w) { w->close(); },
         adler},
        {"type, a new opening from the main window, Ja",
         [](frmSchuelerIn* w) { w->txtSCH[1]->setText("Timo"); }, 1,
         [s](frmSchuelerIn*) {
             s->mnuSchuelerIn_Neu->trigger();
             QApplication::processEvents();
         },
         adler},
        {"save, type again, another pupil chosen, Ja", gespeichertUndGetippt, 1,
         [](frmSchuelerIn* w) {
             w->lvwStammdaten->selectIndex(2, true);
             w->ListViewStammdaten_Click();
         },
         adler},
        {"save, type again, the search finds another pupil, Ja", gespeichertUndGetippt, 1,
         [](frmSchuelerIn* w) {
             w->txtSCH[0]->setText("Berg");
             w->Image1_Click();
         },
         adler},
        {"save, type again, the program ends, Ja", gespeichertUndGetippt, 1,
         [s](frmSchuelerIn*) { s->mnuBeenden_Click(); }, adler},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db.execute("UPDATE Stammdaten SET ZeitStempel = '', PC_Name = '', SCH_Vorname = CASE ID WHEN ? THEN 'Tim' "
                   "ELSE SCH_Vorname END",
                   {adler});
        aktivieren(s);
        frmSchuelerIn* w = geoeffnet();
        f.vorher(w);
        ASSERT_EQ(halter(adler), "PC-A");
        boxen.clear();
        for (int i = 0; i < f.antworten; ++i) boxen.answer(plat::mb::Yes);
        f.weg(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (plat::isLoaded<frmSchuelerIn>() && w->isHidden()) {
            // The window system answers the closed question box by activating the window again, and
            // that event may arrive only once the window is hidden.
            QEvent aktiviert(QEvent::WindowActivate);
            QCoreApplication::sendEvent(w, &aktiviert);
        }
        EXPECT_EQ(boxen.pendingAnswers(), 0u);
        EXPECT_EQ(halter(f.frei), "");
        EXPECT_EQ(feld(f.frei, "ZeitStempel").toString(), "");
        if (plat::isLoaded<frmSchuelerIn>()) plat::form<frmSchuelerIn>()->hide();
        boxen.clear();
    }
}

}  // namespace
