// The record lock of one workstation (PC-A) shared by its windows: the day-plan notes window and the pupil
// window load the same pupil in either order, another workstation (PC-B, its own window on its own
// connections) stays refused while either holds the pupil, and no stamp stays once both are left.
#include "notizen_fixture.h"

#include <QPushButton>
#include <QTest>

#include <functional>

using namespace notiztest;

namespace {

const QString kUE = QStringLiteral("08:00 - 08:45");

class GeteilteSperre : public Notizen {
protected:
    void SetUp() override {
        Notizen::SetUp();
        einheit(kUE);
        jonas = schueler("Bauer", "Jonas", "2a", 2);
        db.insert("Klassen",
                  {{"Klasse", "2a"}, {"Tag", "MO"}, {"Tag_Zahl", 0}, {"Schulstufe", "2"}, {"KlassenNR", "a"}});
    }

    QString halter() { return feld("Stammdaten", jonas, "PC_Name").toString(); }
    QString zeitStempel() { return feld("Stammdaten", jonas, "ZeitStempel").toString(); }

    // PC-B comes back to its own notes window and chooses Bauer Jonas there; true when it got him. The window
    // stays PC-B's.
    bool pcBWaehlt() {
        gPCName = QStringLiteral("PC-B");
        if (!pcB) {
            pcB = new frmWP_Notizen;
            weitere.push_back(pcB);
            pcB->Form_Load();
            pcB->Tag = QStringLiteral("Neu");
        }
        pcB->Form_Activate();
        boxen.clear();
        const int zeile = pcB->lvwStammdaten->indexOfKey(QStringLiteral("A%1").arg(jonas, 5, 10, QLatin1Char('0')));
        if (zeile > 0) waehlen(pcB, zeile);
        const bool genommen = pcB->gehaltenerSchueler() == jonas;
        gPCName = QStringLiteral("PC-A");
        return genommen;
    }
    // PC-B is refused, the message naming this workstation; with no message, PC-B's list, read again as it
    // came back, no longer shows him.
    void pcBAbgewiesen(const QString& meldung = gesperrt("PC-A")) {
        EXPECT_FALSE(pcBWaehlt());
        EXPECT_EQ(boxen.texts(), meldung.isEmpty() ? std::vector<QString>{} : std::vector<QString>{meldung});
        if (meldung.isEmpty()) {
            EXPECT_EQ(pcB->lvwStammdaten->indexOfKey(QStringLiteral("A%1").arg(jonas, 5, 10, QLatin1Char('0'))), 0);
        }
        EXPECT_EQ(halter(), "PC-A");
    }
    void pcBGibtZurueck() {
        gPCName = QStringLiteral("PC-B");
        pcB->cmdBeenden_Click();
        gPCName = QStringLiteral("PC-A");
    }

    int jonas = 0;
    frmWP_Notizen* pcB = nullptr;
};

// Tagesplan Notizen > Neu and Schüler Korrektur choose Bauer Jonas one after the other: neither is refused,
// and the stamp goes only when the second window is left.
TEST_F(GeteilteSperre, NotesAndPupilWindowShareThePupilInEitherOrderAndLeaveNoLock) {
    struct Fall {
        const char* name;
        bool notizenZuerst;  // the notes window chooses first
        bool notizenGehen;   // the notes window is left first
    };
    const Fall faelle[] = {
        {"notes, pupil; notes left first", true, true},
        {"notes, pupil; pupil window left first", true, false},
        {"pupil, notes; notes left first", false, true},
        {"pupil, notes; pupil window left first", false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        boxen.clear();
        frmWP_Notizen* n = nullptr;
        frmSchuelerIn* s = nullptr;
        if (f.notizenZuerst) {
            n = oeffnen(QStringLiteral("Neu"));
            waehlen(n, 1);
            s = schuelerFenster(1);
        } else {
            s = schuelerFenster(1);
            n = oeffnen(QStringLiteral("Neu"));
            waehlen(n, 1);
        }
        EXPECT_TRUE(boxen.shown().empty()) << boxen.texts().front().toStdString();
        EXPECT_EQ(n->gehaltenerSchueler(), jonas);
        EXPECT_EQ(n->txtSchueler->text(), "Bauer Jonas");
        EXPECT_EQ(s->gehaltenerSchueler(), jonas);
        EXPECT_EQ(s->txtSCH[1]->text(), "Jonas");
        EXPECT_EQ(halter(), "PC-A");
        pcBAbgewiesen();

        // The first window is left (the notes window by its close box): the other keeps the stamp.
        std::function<void()> notizenVerlassen = [n] { n->close(); };
        std::function<void()> schuelerVerlassen = [s] { QTest::mouseClick(s->cmdBeenden, Qt::LeftButton); };
        (f.notizenGehen ? notizenVerlassen : schuelerVerlassen)();
        EXPECT_EQ(halter(), "PC-A");
        EXPECT_FALSE(zeitStempel().isEmpty());
        EXPECT_EQ(s->gehaltenerSchueler(), f.notizenGehen ? jonas : 0);
        pcBAbgewiesen();

        // The second is left: no lock stays.
        (f.notizenGehen ? schuelerVerlassen : notizenVerlassen)();
        EXPECT_EQ(halter(), "");
        EXPECT_EQ(zeitStempel(), "");
        EXPECT_EQ(gDatensatzID, 0);
        EXPECT_TRUE(pcBWaehlt());
        pcBGibtZurueck();
        EXPECT_EQ(halter(), "");
    }
}

// Activated again with nothing typed, the notes window shows no pupil and holds none: the stamp goes
// unless the pupil window still holds the pupil.
TEST_F(GeteilteSperre, TheNotesWindowActivatedAgainHoldsNoLockWhenItShowsNoPupil) {
    frmWP_Notizen* n = oeffnen(QStringLiteral("Korrektur"));
    waehlen(n, 1);
    ASSERT_EQ(halter(), "PC-A");
    n->Form_Activate();  // back from another window of the program
    EXPECT_TRUE(n->txtSchueler->text().isEmpty());
    EXPECT_EQ(n->gehaltenerSchueler(), 0);
    EXPECT_EQ(halter(), "");
    EXPECT_EQ(zeitStempel(), "");
    EXPECT_TRUE(pcBWaehlt());
    pcBGibtZurueck();

    // The pupil window holds him as well: the stamp stays until it is left.
    waehlen(n, 1);
    frmSchuelerIn* s = schuelerFenster(1);
    aktivieren(n);  // back from the pupil window
    EXPECT_TRUE(n->txtSchueler->text().isEmpty());
    EXPECT_EQ(n->gehaltenerSchueler(), 0);
    pcBAbgewiesen();
    s->cmdBeenden_Click();
    EXPECT_EQ(halter(), "");

    // Typing not saved keeps the pupil, and with it the lock.
    waehlen(n, 1);
    n->txtNotiz->setText("getippt");
    n->Form_Activate();
    EXPECT_EQ(n->txtSchueler->text(), "Bauer Jonas");
    EXPECT_EQ(n->gehaltenerSchueler(), jonas);
    EXPECT_EQ(halter(), "PC-A");
    boxen.answer(plat::mb::Yes);  // the typing is given up
    n->cmdBeenden_Click();
    EXPECT_EQ(halter(), "");
}

// A save in the pupil window while the notes window holds the pupil too: it writes under the stamp the
// notes window renewed, and the notes window keeps its lock afterwards, also when the deletion gave the
// pupil window's lock back; a note is then written only for the pupil corrected, not into the one deleted.
TEST_F(GeteilteSperre, ASaveInThePupilWindowLeavesTheNotesWindowItsLock) {
    if (QTime::currentTime() > QTime(23, 59, 50)) GTEST_SKIP() << "the stamps would cross midnight";
    for (const bool loeschen : {false, true}) {
        SCOPED_TRACE(loeschen ? "deletion" : "correction");
        db.execute("UPDATE Stammdaten SET aktiv = 1, SCH_Vorname = 'Jonas'");
        frmWP_Notizen* n = oeffnen(QStringLiteral("Neu"));
        waehlen(n, 1);
        frmSchuelerIn* s = schuelerFenster(1, loeschen ? &gModusLoeschen : &gModusKorrektur);
        ASSERT_EQ(s->gehaltenerSchueler(), jonas);

        // The notes window chooses him again a second later: the program's stamp is renewed.
        const QString vorher = zeitStempel();
        ASSERT_TRUE(testenv::warten([&] { return mdlAllgemein::ZeitStempel_Jetzt() != vorher; }));
        waehlen(n, 1);
        ASSERT_NE(zeitStempel(), vorher);

        boxen.clear();
        if (loeschen) {
            boxen.answer(plat::mb::Yes);
            s->cmdOK_Click();
            EXPECT_EQ(boxen.texts(), std::vector<QString>{"Wollen Sie die Daten wirklich löschen?"});
            EXPECT_FALSE(feld("Stammdaten", jonas, "aktiv").toBool());
            EXPECT_EQ(s->gehaltenerSchueler(), 0);
        } else {
            s->txtSCH[1]->setText("Jona");
            s->cmdOK_Click();
            EXPECT_TRUE(boxen.shown().empty()) << boxen.texts().front().toStdString();
            EXPECT_EQ(feld("Stammdaten", jonas, "SCH_Vorname").toString(), "Jona");
        }
        EXPECT_EQ(halter(), "PC-A");
        pcBAbgewiesen(loeschen ? QString() : gesperrt("PC-A"));

        eingeben(n, kUE, loeschen ? "DI" : "MO", "Arzt");
        boxen.clear();
        QTest::mouseClick(n->cmdOK, Qt::LeftButton);
        EXPECT_EQ(boxen.texts(), std::vector<QString>{loeschen ? nichtGespeichert(kGeloescht)
                                                               : QStringLiteral("Die Daten wurden gespeichert!")});

        s->cmdBeenden_Click();
        EXPECT_EQ(halter(), loeschen ? "" : "PC-A");  // refused, the notes window gave the deleted pupil back
        if (loeschen) boxen.answer(plat::mb::Yes);    // the note typed is given up
        n->cmdBeenden_Click();
        EXPECT_EQ(halter(), "");
        EXPECT_EQ(zeitStempel(), "");
    }
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM WP_Notiz"), 1);
}

// Both windows hold the pupil; the stamp runs out and PC-B takes him. Neither window writes, neither takes
// him again, and leaving them leaves PC-B's stamp alone.
TEST_F(GeteilteSperre, AStampTakenOverByAnotherWorkstationIsNoLongerShared) {
    if (QTime::currentTime() < QTime(0, 6)) GTEST_SKIP() << "a stamp 300 s old would be yesterday's";
    frmWP_Notizen* n = oeffnen(QStringLiteral("Neu"));
    waehlen(n, 1);
    frmSchuelerIn* s = schuelerFenster(1);
    ASSERT_EQ(s->gehaltenerSchueler(), jonas);
    stempel(jonas, stempelText(QDateTime::currentDateTime().addSecs(-301)), "PC-A");
    ASSERT_TRUE(pcBWaehlt());
    const QString pcBStempel = zeitStempel();

    eingeben(n, kUE, "MO", "Arzt");
    boxen.clear();
    n->cmdOK_Click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{sperreVerloren("PC-B")});
    s->txtSCH[1]->setText("Jona");
    boxen.clear();
    s->cmdOK_Click();
    EXPECT_EQ(boxen.texts(),
              std::vector<QString>{"Der Datensatz wird gerade von PC-B bearbeitet. Die Änderungen wurden nicht "
                                   "gespeichert! Ihre Eingaben bleiben erhalten; bitte speichern Sie später erneut."});
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM WP_Notiz"), 0);
    EXPECT_EQ(feld("Stammdaten", jonas, "SCH_Vorname").toString(), "Jonas");

    boxen.clear();
    waehlen(n, 1);  // chosen again: refused, the note typed for him stays
    EXPECT_EQ(boxen.texts(), std::vector<QString>{gesperrt("PC-B")});
    EXPECT_EQ(n->gehaltenerSchueler(), 0);
    EXPECT_EQ(n->txtNotiz->text(), "Arzt");

    boxen.clear();
    boxen.answer(plat::mb::Yes);  // the first name typed is given up
    boxen.answer(plat::mb::Yes);  // the note typed is given up
    s->cmdBeenden_Click();
    n->cmdBeenden_Click();
    EXPECT_EQ(boxen.pendingAnswers(), 0u);
    EXPECT_EQ(halter(), "PC-B");
    EXPECT_EQ(zeitStempel(), pcBStempel);
    pcBGibtZurueck();
    EXPECT_EQ(halter(), "");
}

// The lock gone with nobody holding the pupil now, or the pupil deleted meanwhile: OK says which, and that
// the note was not saved.
TEST_F(GeteilteSperre, OKOhneSperreSagtWarumDieNotizNichtGespeichertWurde) {
    frmWP_Notizen* n = oeffnen(QStringLiteral("Neu"));
    waehlen(n, 1);
    eingeben(n, kUE, "MO", "neu");
    stempel(jonas, QString(), QString());  // another workstation took the lock that ran out and gave it back
    boxen.clear();
    n->cmdOK_Click();
    EXPECT_EQ(boxen.texts(),
              std::vector<QString>{"Der Datensatz des Schülers / der Schülerin wird an diesem Arbeitsplatz nicht mehr "
                                   "bearbeitet. Die Notiz wurde nicht gespeichert! Ihre Eingaben bleiben erhalten; "
                                   "bitte wählen Sie den Schüler / die Schülerin später erneut aus."});

    db.execute("DELETE FROM Stammdaten WHERE ID = ?", {jonas});
    boxen.clear();
    n->cmdOK_Click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{nichtGespeichert(kWeg)});
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM WP_Notiz"), 0);
    EXPECT_EQ(n->txtNotiz->text(), "neu");
}

}  // namespace
