// The pupil window's list against what another workstation (PC-B, on a second connection) did after the
// list was read: a pupil chosen from a list that is no longer true is refused by name, gets no lock and
// nothing is written; the window holds none and reads its list anew. A deletion, re-activation or
// correction of a pupil that left the list meanwhile is refused the same way.
#include "test_frmschuelerin_fixture.h"

#include "support/testenv.h"

#include <functional>
#include <ostream>

using namespace fenstertest;

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kGeloescht = QStringLiteral("Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz gelöscht.");
const QString kAktiviert =
    QStringLiteral("Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz wieder aktiviert.");
const QString kWeg = QStringLiteral("Der Datensatz ist nicht mehr vorhanden.");
const QString kVersetzt =
    QStringLiteral("Der Datensatz gehört inzwischen nicht mehr zu den Schulanfängern (Klasse „1a“).");
const QString kNichtGeladen =
    QStringLiteral(" Er wurde nicht geladen, es wurde nichts geändert. Die Liste wurde neu eingelesen.");

class Listenstand : public SchuelerFenster {
protected:
    // What PC-B's deletion leaves: aktiv No, its lock given back, the pupil's notes gone.
    void pcBLoescht(int id) {
        db.execute("UPDATE Stammdaten SET aktiv = 0, ZeitStempel = '', PC_Name = '' WHERE ID = ?", {id});
        db.execute("DELETE FROM SCH_Notiz WHERE SCH_ID = ?", {id});
    }
    void pcBAktiviert(int id) {
        db.execute("UPDATE Stammdaten SET aktiv = 1, ZeitStempel = '', PC_Name = '' WHERE ID = ?", {id});
    }
    void pcBEntfernt(int id) { db.execute("DELETE FROM Stammdaten WHERE ID = ?", {id}); }
    // The school-year change at PC-B: the school beginner of 0a is in 1a now.
    void pcBSchuljahr(int id) { db.execute("UPDATE Stammdaten SET Klasse = '1a', Schulstufe = 1 WHERE ID = ?", {id}); }

    // The surnames the list shows, in its order.
    static QStringList namen(const frmSchuelerIn* w) {
        QStringList n;
        for (int i = 1; i <= w->lvwStammdaten->itemCount(); ++i) n << w->lvwStammdaten->subItem(i, 1);
        return n;
    }
    // A click on the row of pupil id.
    static void waehlen(frmSchuelerIn* w, int id) {
        const int i = w->lvwStammdaten->indexOfKey(mdlSchuelerDaten::Listenschluessel(id));
        ASSERT_GT(i, 0);
        w->lvwStammdaten->selectIndex(i, true);
        w->lvwStammdaten_ItemClick();
    }
    // Every stored value, the lock columns included.
    QStringList alles() { return testenv::tableRows(db, {"Stammdaten", "SCH_Notiz", "Klassen"}); }
    // Every stored value but the lock columns.
    QStringList daten() {
        QStringList spalten;
        for (const QString& s : testenv::rows(db, "SELECT name FROM pragma_table_info('Stammdaten') ORDER BY cid"))
            if (s.compare("ZeitStempel", Qt::CaseInsensitive) != 0 && s.compare("PC_Name", Qt::CaseInsensitive) != 0)
                spalten << '"' + s + '"';
        return testenv::rows(db, "SELECT " + spalten.join(',') + " FROM Stammdaten ORDER BY ID") +
               testenv::tableRows(db, {"SCH_Notiz", "Klassen"});
    }

    // The state of a list's pupils: class, level, active.
    struct Stand {
        QString klasse;
        int stufe;
        bool aktiv;
    };
    inline static const Stand kAktiv{"2a", 2, true};
    inline static const Stand kDeaktiviert{"2a", 2, false};
    inline static const Stand kAnfaenger{"0a", 0, true};
    // Adler and Nguyen in that state, both in the mode's list; Nguyen's ID.
    int zweiSchueler(const Stand& s) {
        db.execute("DELETE FROM Stammdaten");
        schueler("Adler", "Tim", s.klasse, s.stufe, s.aktiv);
        const int nguyen = schueler("Nguyen", "Linh", s.klasse, s.stufe, s.aktiv);
        notiz(nguyen, "GR1", 0, "12:00 - 12:30 M1");
        return nguyen;
    }
};

// PC-A's list shows Nguyen; PC-B deletes, re-activates or removes her, or moves her up a year; then PC-A
// clicks her.
TEST_F(Listenstand, APupilChosenFromAListThatIsNoLongerTrueIsRefusedAndTheListReadAgain) {
    struct Fall {
        const char* name;
        Modus modus;
        Stand stand;
        std::function<void(int)> pcB;
        QString was;
    };
    const std::vector<Fall> faelle = {
        {"deleted, correction", Modus::Korrektur, kAktiv, [this](int id) { pcBLoescht(id); }, kGeloescht},
        {"row removed, deletion", Modus::Loeschen, kAktiv, [this](int id) { pcBEntfernt(id); }, kWeg},
        {"re-activated, re-activation", Modus::Aktivieren, kDeaktiviert, [this](int id) { pcBAktiviert(id); },
         kAktiviert},
        {"moved up a year, school beginners", Modus::SA_Korrektur, kAnfaenger, [this](int id) { pcBSchuljahr(id); },
         kVersetzt},
        {"row removed, school beginners", Modus::SA_Loeschen, kAnfaenger, [this](int id) { pcBEntfernt(id); }, kWeg},
    };
    std::vector<bool> inTransaktion;
    boxen.onShow = [&inTransaktion](const plat::ShownBox&) { inTransaktion.push_back(gConn.inTransaction()); };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const int nguyen = zweiSchueler(f.stand);
        frmSchuelerIn* w = oeffnen(f.modus);
        ASSERT_EQ(namen(w), (QStringList{"Adler", "Nguyen"}));
        f.pcB(nguyen);
        const QStringList vorher = alles();
        boxen.clear();
        inTransaktion.clear();
        waehlen(w, nguyen);

        EXPECT_EQ(boxen.texts(), std::vector<QString>{f.was + kNichtGeladen});
        EXPECT_EQ(inTransaktion, std::vector<bool>{false});
        EXPECT_EQ(alles(), vorher);  // no lock taken, nothing written
        EXPECT_EQ(w->gehaltenerSchueler(), 0);
        EXPECT_EQ(w->txtSCH[0]->text(), "");
        EXPECT_EQ(namen(w), QStringList{"Adler"});

        // The list as read now is true: its pupil loads.
        boxen.clear();
        w->lvwStammdaten->selectIndex(1, true);
        w->lvwStammdaten_ItemClick();
        EXPECT_TRUE(boxen.texts().empty());
        EXPECT_EQ(w->txtSCH[0]->text(), "Adler");
        EXPECT_GT(w->gehaltenerSchueler(), 0);
        w->cmdBeenden_Click();
    }
    boxen.onShow = nullptr;
}

// Input typed into another pupil is asked about before the pupil chosen is tested: Nein keeps it and
// the pupil it belongs to; Ja gives it up, and then the choice is refused.
TEST_F(Listenstand, InputTypedBeforeIsAskedAboutBeforeTheChoiceIsRefused) {
    const int nguyen = zweiSchueler(kAktiv);
    const int adler = anzahl("SELECT ID FROM Stammdaten WHERE SCH_Name = 'Adler'");
    frmSchuelerIn* w = oeffnen(Modus::Korrektur, 1);
    ASSERT_EQ(w->gehaltenerSchueler(), adler);
    w->txtGV1[0]->setText("Getippt");
    pcBLoescht(nguyen);

    boxen.answer(plat::mb::No);
    waehlen(w, nguyen);
    EXPECT_EQ(boxen.texts(), std::vector<QString>{kVerwerfen});
    EXPECT_EQ(w->txtGV1[0]->text(), "Getippt");
    EXPECT_EQ(w->gehaltenerSchueler(), adler);
    EXPECT_EQ(feld(adler, "PC_Name").toString(), "PC-A");
    EXPECT_EQ(namen(w), (QStringList{"Adler", "Nguyen"}));

    boxen.clear();
    boxen.answer(plat::mb::Yes);
    waehlen(w, nguyen);
    EXPECT_EQ(boxen.texts(), (std::vector<QString>{kVerwerfen, kGeloescht + kNichtGeladen}));
    EXPECT_EQ(w->txtGV1[0]->text(), "");
    EXPECT_EQ(w->gehaltenerSchueler(), 0);
    EXPECT_EQ(feld(adler, "PC_Name").toString(), "");  // given back
    EXPECT_EQ(feld(nguyen, "PC_Name").toString(), "");
    EXPECT_EQ(namen(w), QStringList{"Adler"});
}

// The window holds Nguyen; PC-B's change after PC-A's lock ran out takes her out of the window's list;
// then PC-A saves. Nothing is written, the lock is not taken back, the window gives her back and reads
// its list anew; input typed stays and is asked about before another pupil is loaded.
TEST_F(Listenstand, ASaveIntoAPupilThatLeftTheListMeanwhileIsRefused) {
    struct Fall {
        const char* name;
        Modus modus;
        Stand stand;
        std::function<void(int)> pcB;
        QString meldung;
        bool getippt;
    };
    const QString nichts = QStringLiteral(" Es wurde nichts geändert!");
    const QString nichtGespeichert = QStringLiteral(" Die Änderungen wurden nicht gespeichert!");
    const std::vector<Fall> faelle = {
        {"re-activated under the re-activation", Modus::Aktivieren, kDeaktiviert, [this](int id) { pcBAktiviert(id); },
         kAktiviert + nichts, false},
        {"deleted under the deletion", Modus::Loeschen, kAktiv, [this](int id) { pcBLoescht(id); }, kGeloescht + nichts,
         false},
        {"moved up a year under the school beginner's deletion", Modus::SA_Loeschen, kAnfaenger,
         [this](int id) { pcBSchuljahr(id); }, kVersetzt + nichts, false},
        {"deleted under the correction", Modus::Korrektur, kAktiv, [this](int id) { pcBLoescht(id); },
         kGeloescht + nichtGespeichert, true},
        {"moved up a year under the school beginner's correction", Modus::SA_Korrektur, kAnfaenger,
         [this](int id) { pcBSchuljahr(id); }, kVersetzt + nichtGespeichert, true},
        // a re-activation with input typed stores it in the same step: neither is done
        {"re-activated under the re-activation with input", Modus::Aktivieren, kDeaktiviert,
         [this](int id) { pcBAktiviert(id); }, kAktiviert + nichts, true},
        {"row removed under the re-activation with input", Modus::Aktivieren, kDeaktiviert,
         [this](int id) { pcBEntfernt(id); }, "Der Datensatz wurde nicht gefunden. Er wurde inzwischen gelöscht!",
         true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const int nguyen = zweiSchueler(f.stand);
        frmSchuelerIn* w = oeffnen(f.modus, 2);
        ASSERT_EQ(w->gehaltenerSchueler(), nguyen);
        if (f.getippt) w->txtGV1[0]->setText("Getippt");
        f.pcB(nguyen);
        const QStringList vorher = daten();
        boxen.clear();
        if (f.modus == Modus::Loeschen || f.modus == Modus::SA_Loeschen) boxen.answer(plat::mb::Yes);
        w->cmdOK_Click();

        ASSERT_FALSE(boxen.texts().empty());
        EXPECT_EQ(boxen.texts().back(), f.meldung);
        EXPECT_EQ(daten(), vorher);  // nothing written: she is neither deleted, re-activated nor corrected
        EXPECT_EQ(feld(nguyen, "PC_Name").toString(), "");  // no lock of PC-A left on her
        EXPECT_EQ(w->gehaltenerSchueler(), 0);
        EXPECT_EQ(namen(w), QStringList{"Adler"});
        EXPECT_EQ(w->txtGV1[0]->text(), f.getippt ? "Getippt" : "");
        EXPECT_EQ(w->txtSCH[0]->text(), f.getippt ? "Nguyen" : "");
        if (!f.getippt) continue;

        // The input was not saved anywhere: it is asked about before the next pupil is loaded.
        boxen.clear();
        boxen.answer(plat::mb::Yes);
        w->lvwStammdaten->selectIndex(1, true);
        w->lvwStammdaten_ItemClick();
        EXPECT_EQ(boxen.texts(), std::vector<QString>{kVerwerfen});
        EXPECT_EQ(w->txtSCH[0]->text(), "Adler");
        w->cmdBeenden_Click();
    }
}

}  // namespace
