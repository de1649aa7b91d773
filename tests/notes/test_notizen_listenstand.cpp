// The day-plan notes window's list against what happened to a pupil after the list was read: deactivated,
// moved to the school beginners or removed, at another workstation (PC-B, the test's own connection) or in
// this workstation's pupil window. A pupil chosen from a list that is no longer true is refused by name,
// gets no lock, nothing is written, the window holds none and reads its list anew; OK for a pupil the
// window held when she left the list writes no note. A pupil renamed meanwhile shows by her new name once
// the user comes back to the window, the note typed for her kept.
#include "notizen_fixture.h"

#include "support/testenv.h"

#include <functional>

using namespace notiztest;

namespace {

const QString kUE = QStringLiteral("08:00 - 08:45");

class Listenstand : public Notizen {
protected:
    void SetUp() override {
        Notizen::SetUp();
        einheit(kUE);
        adler = schueler("Adler", "Tim", "2a", 2);
        nguyen = schueler("Nguyen", "Linh", "2a", 2);
        db.insert("WP_Notiz",
                  {{"ID", 1}, {"SCH_ID", nguyen}, {"UE", kUE}, {"Tag", "MO"}, {"Tag_Zahl", 0}, {"Notiz", "Arzt"}});
    }

    // Nguyen as she was when the list was read, her note with her.
    void nguyenWieder() {
        db.execute("DELETE FROM Stammdaten WHERE ID = ?", {nguyen});
        nguyen = schueler("Nguyen", "Linh", "2a", 2);
        db.execute("UPDATE WP_Notiz SET SCH_ID = ?", {nguyen});
        plat::unload<frmWP_Notizen>();  // the next opening reads the list anew
    }

    // What PC-B's deletion leaves: aktiv No, its lock given back.
    void pcBLoescht(int id) {
        db.execute("UPDATE Stammdaten SET aktiv = 0, ZeitStempel = '', PC_Name = '' WHERE ID = ?", {id});
    }
    void pcBEntfernt(int id) { db.execute("DELETE FROM Stammdaten WHERE ID = ?", {id}); }
    // A change that takes no lock (a restore, an import) makes her a school beginner.
    void pcBAnfaenger(int id) { db.execute("UPDATE Stammdaten SET Klasse = '0a', Schulstufe = 0 WHERE ID = ?", {id}); }

    // The surnames the list shows, in its order.
    static QStringList namen(const frmWP_Notizen* w) {
        QStringList n;
        for (int i = 1; i <= w->lvwStammdaten->itemCount(); ++i) n << w->lvwStammdaten->subItem(i, 1);
        return n;
    }
    // A click on the row of pupil id.
    static void klicken(frmWP_Notizen* w, int id) {
        const int i = w->lvwStammdaten->indexOfKey(QStringLiteral("A%1").arg(id, 5, 10, QLatin1Char('0')));
        ASSERT_GT(i, 0);
        waehlen(w, i);
    }
    // Every stored value of the pupils and the day-plan notes, the lock columns included.
    QStringList alles() { return testenv::tableRows(db, {"Stammdaten", "WP_Notiz"}); }
    QString halter(int id) { return feld("Stammdaten", id, "PC_Name").toString(); }

    // Records, for every box shown, whether a transaction was open then.
    void transaktionenMerken() {
        boxen.onShow = [this](const plat::ShownBox&) { inTransaktion.push_back(gConn.inTransaction()); };
    }
    void TearDown() override {
        boxen.onShow = nullptr;
        Notizen::TearDown();
    }

    int adler = 0;
    int nguyen = 0;
    std::vector<bool> inTransaktion;
};

// PC-A's list shows Nguyen; PC-B deletes her, removes her row or makes her a school beginner; then PC-A
// clicks her.
TEST_F(Listenstand, APupilChosenWhoLeftTheListMeanwhileIsRefusedAndTheListReadAgain) {
    struct Fall {
        const char* name;
        std::function<void(int)> aendern;
        QString was;
    };
    const std::vector<Fall> faelle = {
        {"deleted", [this](int id) { pcBLoescht(id); }, kGeloescht},
        {"row removed", [this](int id) { pcBEntfernt(id); }, kWeg},
        {"moved to level 0", [this](int id) { pcBAnfaenger(id); }, kAnfaenger},
    };
    transaktionenMerken();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frmWP_Notizen* w = oeffnen(QStringLiteral("Korrektur"));
        ASSERT_EQ(namen(w), (QStringList{"Adler", "Nguyen"}));
        f.aendern(nguyen);
        const QStringList vorher = alles();
        boxen.clear();
        inTransaktion.clear();
        klicken(w, nguyen);

        EXPECT_EQ(boxen.texts(), std::vector<QString>{nichtGeladen(f.was)});
        EXPECT_EQ(inTransaktion, std::vector<bool>{false});
        EXPECT_EQ(alles(), vorher);  // no lock taken, nothing written
        EXPECT_EQ(w->gehaltenerSchueler(), 0);
        EXPECT_EQ(gDatensatzID, 0);
        EXPECT_EQ(w->txtSchueler->text(), "");
        EXPECT_EQ(w->txtNotiz->text(), "");  // her note is not shown
        EXPECT_EQ(namen(w), QStringList{"Adler"});

        // The list as read now is true: its pupil loads.
        boxen.clear();
        klicken(w, adler);
        EXPECT_TRUE(boxen.texts().empty());
        EXPECT_EQ(w->txtSchueler->text(), "Adler Tim");
        EXPECT_EQ(halter(adler), "PC-A");
        w->cmdBeenden_Click();
        EXPECT_EQ(halter(adler), "");
        nguyenWieder();
    }
}

// The window holds Adler with a note typed for him; Nguyen, chosen next, was deleted meanwhile. The typing
// is asked about first: Nein keeps it and Adler; Ja gives it up, and then Nguyen is refused.
TEST_F(Listenstand, TypingForAnotherPupilIsAskedAboutBeforeTheChoiceIsRefused) {
    frmWP_Notizen* w = oeffnen(QStringLiteral("Neu"));
    klicken(w, adler);
    eingeben(w, kUE, "DI", "Getippt");
    pcBLoescht(nguyen);
    const QString verwerfen = QStringLiteral("Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?");

    boxen.answer(plat::mb::No);
    klicken(w, nguyen);
    EXPECT_EQ(boxen.texts(), std::vector<QString>{verwerfen});
    EXPECT_EQ(w->txtNotiz->text(), "Getippt");
    EXPECT_EQ(w->gehaltenerSchueler(), adler);
    EXPECT_EQ(halter(adler), "PC-A");
    EXPECT_EQ(namen(w), (QStringList{"Adler", "Nguyen"}));

    boxen.clear();
    boxen.answer(plat::mb::Yes);
    klicken(w, nguyen);
    EXPECT_EQ(boxen.texts(), (std::vector<QString>{verwerfen, nichtGeladen(kGeloescht)}));
    EXPECT_EQ(w->txtNotiz->text(), "");
    EXPECT_EQ(w->txtSchueler->text(), "");
    EXPECT_EQ(w->gehaltenerSchueler(), 0);
    EXPECT_EQ(halter(adler), "");  // given back
    EXPECT_EQ(halter(nguyen), "");
    EXPECT_EQ(namen(w), QStringList{"Adler"});
}

// The window holds Nguyen, her lock still this workstation's, when she leaves the list: deleted in this
// workstation's pupil window, or made a school beginner or removed by a change that takes no lock. OK in
// each mode writes no note; the message names what happened, the window gives her back, shows no name and
// reads its list anew; unit, day and typed note stay.
TEST_F(Listenstand, OKForAPupilWhoLeftTheListWritesNoNote) {
    struct SpeicherFall {
        const char* name;
        QString modus;
        std::function<void(int)> aendern;
        QString meldung;
        QString notiz;  // in the box at OK
        bool getippt;   // typed, not the note stored
    };
    const std::vector<SpeicherFall> faelle = {
        {"deleted in the pupil window, new note", QStringLiteral("Neu"),
         [this](int) {
             frmSchuelerIn* s = schuelerFenster(2, &gModusLoeschen);
             boxen.answer(plat::mb::Yes);
             s->cmdOK_Click();
             s->cmdBeenden_Click();
         },
         nichtGespeichert(kGeloescht), "Neu getippt", true},
        {"moved to level 0, correction", QStringLiteral("Korrektur"), [this](int id) { pcBAnfaenger(id); },
         nichtGespeichert(kAnfaenger), "Arzt um 9", true},
        {"row removed, deletion", QStringLiteral("Löschen"), [this](int id) { pcBEntfernt(id); },
         nichtGespeichert(kWeg, QStringLiteral("gelöscht")), "Arzt", false},
    };
    transaktionenMerken();
    for (const SpeicherFall& f : faelle) {
        SCOPED_TRACE(f.name);
        frmWP_Notizen* w = oeffnen(f.modus);
        klicken(w, nguyen);
        ASSERT_EQ(w->gehaltenerSchueler(), nguyen);
        eingeben(w, kUE, "MO", f.notiz);
        f.aendern(nguyen);
        aktivieren(w);  // back in the notes window
        ASSERT_EQ(w->gehaltenerSchueler(), nguyen);
        const QStringList notizen = zeilen("WP_Notiz");
        boxen.clear();
        inTransaktion.clear();
        w->cmdOK_Click();

        EXPECT_EQ(boxen.texts(), std::vector<QString>{f.meldung});
        EXPECT_EQ(inTransaktion, std::vector<bool>{false});
        EXPECT_EQ(zeilen("WP_Notiz"), notizen);
        EXPECT_EQ(w->gehaltenerSchueler(), 0);
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE PC_Name <> ''"), 0);  // no lock left
        EXPECT_EQ(w->txtSchueler->text(), "");
        EXPECT_EQ(w->cmbUE->currentText(), kUE);
        EXPECT_EQ(w->cmbTag->currentText(), "MO");
        EXPECT_EQ(w->txtNotiz->text(), f.notiz);
        EXPECT_EQ(namen(w), QStringList{"Adler"});

        // OK once more names no pupil; the typing is asked about before another pupil is chosen.
        boxen.clear();
        w->cmdOK_Click();
        EXPECT_EQ(boxen.texts(), std::vector<QString>{"Kein Schüler/Schülerin ausgewählt!"});
        boxen.clear();
        if (f.getippt) boxen.answer(plat::mb::Yes);
        klicken(w, adler);
        EXPECT_EQ(boxen.texts().size(), f.getippt ? 1u : 0u);
        EXPECT_EQ(w->txtSchueler->text(), "Adler Tim");
        w->cmdBeenden_Click();
        EXPECT_EQ(boxen.pendingAnswers(), 0u);
        nguyenWieder();
    }
}

// Nguyen is renamed Abel (and so stands first in the list by surname) while the user works in the pupil window:
// at PC-B with nothing typed in the notes window, or in this workstation's pupil window while the notes window
// holds her with a note typed for her. Back in the notes window, the list shows her new name; the typed note, unit
// and day stay with her, her name field shows her new name, and OK saves the note for her.
TEST_F(Listenstand, APupilRenamedMeanwhileShowsByHerNewNameWhenTheUserComesBack) {
    struct Fall {
        const char* name;
        bool getippt;
        std::function<void()> umbenennen;
    };
    const std::vector<Fall> faelle = {
        {"at PC-B while the user looks into the pupil window, nothing typed", false,
         [this] {
             db.execute("UPDATE Stammdaten SET SCH_Name = 'Abel' WHERE ID = ?", {nguyen});
             schuelerFenster(1)->cmdBeenden_Click();
         }},
        {"in the pupil window, a note typed for her", true,
         [this] {
             frmSchuelerIn* s = schuelerFenster(2);
             ASSERT_EQ(s->txtSCH[0]->text(), "Nguyen");
             s->txtSCH[0]->setText(QStringLiteral("Abel"));
             s->cmdOK_Click();
             s->cmdBeenden_Click();
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frmWP_Notizen* w = oeffnen(QStringLiteral("Neu"));
        ASSERT_EQ(namen(w), (QStringList{"Adler", "Nguyen"}));
        klicken(w, nguyen);
        if (f.getippt) eingeben(w, kUE, "DI", "Getippt");
        f.umbenennen();
        ASSERT_EQ(feld("Stammdaten", nguyen, "SCH_Name").toString(), "Abel");
        boxen.clear();
        aktivieren(w);  // back in the notes window

        EXPECT_TRUE(boxen.texts().empty());
        EXPECT_EQ(namen(w), (QStringList{"Abel", "Adler"}));
        EXPECT_EQ(w->lvwStammdaten->itemKey(w->lvwStammdaten->selectedIndex()),
                  QStringLiteral("A%1").arg(nguyen, 5, 10, QLatin1Char('0')));
        if (f.getippt) {
            EXPECT_EQ(w->gehaltenerSchueler(), nguyen);
            EXPECT_EQ(w->txtSchueler->text(), "Abel Linh");
            EXPECT_EQ(w->cmbUE->currentText(), kUE);
            EXPECT_EQ(w->cmbTag->currentText(), "DI");
            EXPECT_EQ(w->txtNotiz->text(), "Getippt");
            w->cmdOK_Click();
            EXPECT_EQ(boxen.texts(), std::vector<QString>{"Die Daten wurden gespeichert!"});
            EXPECT_EQ(anzahl("SELECT COUNT(*) FROM WP_Notiz WHERE SCH_ID = ? AND UE = ? AND Tag = 'DI' AND "
                             "Notiz = 'Getippt'",
                             {nguyen, kUE}),
                      1);
        } else {
            // The activation empties the fields as ever; her row loads by her new name.
            EXPECT_EQ(w->txtSchueler->text(), "");
            klicken(w, nguyen);
            EXPECT_EQ(w->txtSchueler->text(), "Abel Linh");
        }
        w->cmdBeenden_Click();
        db.execute("UPDATE Stammdaten SET SCH_Name = 'Nguyen' WHERE ID = ?", {nguyen});
        db.execute("DELETE FROM WP_Notiz WHERE Notiz = 'Getippt'");
    }
}

}  // namespace
