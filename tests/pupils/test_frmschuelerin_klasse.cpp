// A class is one class in either letter case: the pupil window takes "1A" as it takes "1a" in every mode that
// saves a class, stores the class as the school's class list (table Klassen) writes it, and shows its lesson times.
#include "support/klassenschreibweisen.h"
#include "test_frmschuelerin_fixture.h"

#include <QPushButton>
#include <QTest>

#include <ostream>

using namespace fenstertest;

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class KlasseImFenster : public SchuelerFenster {
protected:
    // A pupil as the Excel import writes it: the class as the workbook has it, its level and its last character,
    // nothing else of the window's fields.
    int importiert(const QString& nn, const QString& vn, const QString& klasse, bool aktiv = true) {
        return static_cast<int>(db.insert("Stammdaten", {{"aktiv", aktiv},
                                                         {"SCH_Name", nn},
                                                         {"SCH_Vorname", vn},
                                                         {"SCH_Geb", "01.02.2016"},
                                                         {"Klasse", klasse},
                                                         {"Schulstufe", klasse.left(klasse.size() - 1).toInt()},
                                                         {"Kl_Nr", klasse.right(1)}}));
    }

    // Class, level and letter of pupil id as stored, e.g. "1a 1 a".
    QString klassenspalten(int id) {
        return feld(id, "Klasse").toString() + ' ' + feld(id, "Schulstufe").toString() + ' ' +
               feld(id, "Kl_Nr").toString();
    }

    // The class typed into the class box and left with Tab, as the office does.
    static void klasseTippen(frmSchuelerIn* w, const QString& klasse) {
        w->txtSCH[3]->setFocus(Qt::OtherFocusReason);
        w->txtSCH[3]->selectAll();
        QTest::keyClicks(w->txtSCH[3], klasse);
        QTest::keyClick(w->txtSCH[3], Qt::Key_Tab);
    }

    static void weg() {
        plat::unload<frmSchuelerIn>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

}  // namespace

// An imported pupil of 1A is corrected (a telephone number added) and saved: the class is stored as the class list
// writes it, a class the list lacks as it stands, and then created. A class that another workstation changed
// meanwhile stays as it stored it: the user did not touch it.
TEST_F(KlasseImFenster, AnImportedPupilOf1AIsCorrectedAndItsClassStoredAsTheClassListWritesIt) {
    const struct Fall {
        const char* name;
        const char* klassenliste;  // the class of Klassen; empty: none
        const char* anderswo;      // the class another workstation stores meanwhile; empty: none
        const char* gespeichert;   // class, level and letter afterwards
        std::vector<QString> meldungen;
    } faelle[] = {
        {"class list writes 1a", "1a", "", "1a 1 a", {}},
        {"class list writes 1A", "1A", "", "1A 1 A", {}},
        {"class list writes 1a with a blank", "1a ", "", "1a 1 a", {}},
        {"class not in the list", "", "", "1A 1 A", {"Die Klasse 1A wurde erstellt!"}},
        {"moved to 2b elsewhere", "1a", "2b", "2b 2 b", {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString liste = QString::fromLatin1(f.klassenliste);
        if (!liste.isEmpty()) klasse(liste, {0, 1, 2, 3, 4}, "08:00", "12:15");
        klasse("2b", {0, 1, 2, 3, 4}, "08:00", "11:30");
        const int id = importiert("Import", "Ida", "1A");
        frmSchuelerIn* w = oeffnen(Modus::Korrektur, 1);
        ASSERT_EQ(w->gehaltenerSchueler(), id);
        EXPECT_EQ(w->txtSCH[3]->text(), "1A");
        EXPECT_EQ(w->txtU_Ende[4]->text(), liste.isEmpty() ? "" : "12:15");
        if (*f.anderswo)
            db.execute("UPDATE Stammdaten SET Klasse = '2b', Schulstufe = 2, Kl_Nr = 'b' WHERE ID = ?", {id});
        w->txtGV1[5]->setText("0351 123456");
        boxen.clear();
        w->cmdOK_Click();
        EXPECT_EQ(boxen.texts(), f.meldungen);
        EXPECT_EQ(klassenspalten(id), QString::fromLatin1(f.gespeichert));
        EXPECT_EQ(feld(id, "Tel_privat1").toString(), "0351 123456");
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Klassen WHERE trimmed_nocase_key(Klasse) = '1a'"),
                  5);                                                    // one class, never twice
        EXPECT_EQ(w->txtSCH[3]->text(), feld(id, "Klasse").toString());  // loaded again as stored
        weg();
        db.execute("DELETE FROM Stammdaten");
        db.execute("DELETE FROM Klassen");
    }
}

// A pupil whose class an older file holds with a blank after it ("1a ") is corrected: the class typed as "1A" is
// the class it had, so when another workstation meanwhile wrote the class as the class list writes it ("1a"), that
// is no clash either: the correction is saved without a question, the class as the class list writes it.
TEST_F(KlasseImFenster, AClassWithABlankAfterItIsTheSameClassForTheCorrectionsClashCheck) {
    klasse("1a", {0, 1, 2, 3, 4}, "08:00", "12:15");
    const int id = importiert("Alt", "Ida", "1a");
    db.execute("UPDATE Stammdaten SET Klasse = '1a ' WHERE ID = ?", {id});
    frmSchuelerIn* w = oeffnen(Modus::Korrektur, 1);
    ASSERT_EQ(w->gehaltenerSchueler(), id);
    andererArbeitsplatz([&] { db.execute("UPDATE Stammdaten SET Klasse = '1a' WHERE ID = ?", {id}); });
    klasseTippen(w, "1A");
    w->txtGV1[5]->setText("0351 123456");
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{});
    EXPECT_EQ(klassenspalten(id), "1a 1 a");
    EXPECT_EQ(feld(id, "Tel_privat1").toString(), "0351 123456");
}

// The class typed in either letter case in every mode that saves a class: a new pupil, a brother or sister entered
// from a loaded pupil, a re-activated pupil and a school beginner. Leaving the class box shows the class's lesson
// times, and the pupil is stored with the class as the class list writes it.
TEST_F(KlasseImFenster, EveryModeTakesTheClassInEitherLetterCase) {
    klasse("1A", {0, 1, 2, 3, 4}, "08:00", "12:15", "13:00", "14:30");
    klasse("2b", {0, 1, 2, 3, 4}, "08:00", "11:30");
    const int schwester = importiert("Berg", "Ada", "2B");
    const int olaf = importiert("Weg", "Olaf", "2B", false);

    // typed "1a" for the class 1A: its lesson times at once, stored as 1A; "2B" stored as 2b
    frmSchuelerIn* w = oeffnen(Modus::Neu);
    aktivieren(w);
    for (const auto& [getippt, gespeichert] : {std::pair{"1a", "1A 1 A"}, std::pair{"2B", "2b 2 b"}}) {
        SCOPED_TRACE(getippt);
        eintragen(w, "Neu", getippt, "", "");
        klasseTippen(w, QString::fromLatin1(getippt));
        EXPECT_EQ(w->txtU_Ende[0]->text(), getippt[0] == '1' ? "12:15" : "11:30");
        EXPECT_EQ(w->txtU_EndeNM[4]->text(), getippt[0] == '1' ? "14:30" : "");
        boxen.clear();
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        EXPECT_TRUE(boxen.shown().empty());
        const int id = anzahl("SELECT ID FROM Stammdaten WHERE SCH_Vorname = ?", {QString::fromLatin1(getippt)});
        EXPECT_EQ(klassenspalten(id), QString::fromLatin1(gespeichert));
    }
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Klassen"), 10);  // no class created twice

    // a sister of the imported pupil of 2B: loaded, another first name, saved as new
    w->lvwStammdaten->selectIndex(w->lvwStammdaten->indexOfKey(mdlSchuelerDaten::Listenschluessel(schwester)));
    w->lvwStammdaten_ItemClick();
    ASSERT_EQ(w->txtSCH[3]->text(), "2B");
    w->txtSCH[1]->setText("Eva");
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_EQ(klassenspalten(anzahl("SELECT ID FROM Stammdaten WHERE SCH_Vorname = 'Eva'")), "2b 2 b");
    weg();

    // the deactivated imported pupil of 2B is re-activated
    w = oeffnen(Modus::Aktivieren, 1);
    ASSERT_EQ(w->gehaltenerSchueler(), olaf);
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_TRUE(feld(olaf, "aktiv").toBool());
    weg();

    // a school beginner of class A
    w = oeffnen(Modus::SA_Neu);
    eintragen(w, "Klein", "Mia", "", "A");
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_EQ(klassenspalten(anzahl("SELECT ID FROM Stammdaten WHERE SCH_Name = 'Klein'")), "0A 0 A");
}

// A pupil whose class an older file holds with a blank after it ("2c ") is corrected through the window (a telephone
// number added): the class check takes the class without its blanks, and the correction stores it as the class
// list writes it; a school beginner alike, and a deactivated one is re-activated with the number as a correction
// stores it.
TEST_F(KlasseImFenster, APupilStoredWithABlankAfterItsClassIsCorrected) {
    const struct Fall {
        const char* name;
        Modus modus;
        const char* gespeichert;   // the class as stored
        int stufe;                 // and its level
        const char* klassenliste;  // the class of Klassen as stored; empty: none
        const char* danach;        // class, level and letter afterwards
        std::vector<QString> meldungen;
    } faelle[] = {
        {"correction", Modus::Korrektur, "2c ", 2, "", "2c 2 c", {"Die Klasse 2c wurde erstellt!"}},
        {"correction, class list 2C", Modus::Korrektur, "2c ", 2, "2C", "2C 2 C", {}},
        {"correction, blanks on both sides", Modus::Korrektur, " 2c ", 2, "2c ", "2c 2 c", {}},
        {"school beginner", Modus::SA_Korrektur, "0c ", 0, "", "0c 0 c", {}},
        {"re-activation", Modus::Aktivieren, "2c ", 2, "", "2c 2 c", {"Die Klasse 2c wurde erstellt!"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (*f.klassenliste) klassenschreibweisen::Klasse_Eintragen(db, f.klassenliste, "2", "c");
        const int id = klassenschreibweisen::Schueler_Eintragen(db, "Alt", "Ida", f.gespeichert, f.stufe,
                                                                f.modus != Modus::Aktivieren);
        frmSchuelerIn* w = oeffnen(f.modus, 1);
        ASSERT_EQ(w->gehaltenerSchueler(), id);
        w->txtGV1[5]->setText("0351 123456");
        boxen.clear();
        w->cmdOK_Click();
        EXPECT_EQ(boxen.texts(), f.meldungen);
        EXPECT_EQ(klassenspalten(id), QString::fromLatin1(f.danach));
        EXPECT_EQ(feld(id, "Tel_privat1").toString(), "0351 123456");
        EXPECT_TRUE(feld(id, "aktiv").toBool());
        weg();
        db.execute("DELETE FROM Stammdaten");
        db.execute("DELETE FROM Klassen");
    }
}

// Pupils that an earlier import stored without a level (the class "VK", or none at all) stand in the lists of the
// pupil window with their class as stored: the active ones where pupils are corrected and deleted, the deactivated
// one where pupils are re-activated, none among the school beginners. A correction gives such a pupil the class
// typed, with its level and letter; a class that another workstation gave it meanwhile is not overwritten.
TEST_F(KlasseImFenster, APupilStoredWithoutALevelIsListedAndGetsItsClassByACorrection) {
    auto ohneStufe = [&](const char* nn, const plat::Value& klasse, const plat::Value& klNr, bool aktiv) {
        return static_cast<int>(db.insert(
            "Stammdaten",
            {{"aktiv", aktiv}, {"SCH_Name", nn}, {"SCH_Vorname", "Ida"}, {"Klasse", klasse}, {"Kl_Nr", klNr}}));
    };
    const int vau = ohneStufe("Vau", plat::Value::text("VK"), plat::Value::text("K"), true);
    const int leer = ohneStufe("Leer", plat::Value(), plat::Value(), true);
    ohneStufe("Weg", plat::Value::text("E1"), plat::Value::text("1"), false);
    importiert("Normal", "Nils", "2a");
    importiert("Klein", "Kim", "0a");
    ASSERT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE Schulstufe IS NULL"), 3);

    // Surname and class of every row of the mode's list.
    auto liste = [](const frmSchuelerIn* w) {
        QStringList z;
        for (int i = 1; i <= w->lvwStammdaten->itemCount(); ++i)
            z << w->lvwStammdaten->subItem(i, 1) + ' ' + w->lvwStammdaten->subItem(i, 4);
        return z.join(" / ");
    };
    const struct {
        Modus modus;
        const char* zeilen;
    } listen[] = {
        {Modus::Korrektur, "Leer  / Normal 2a / Vau VK"},
        {Modus::Loeschen, "Leer  / Normal 2a / Vau VK"},
        {Modus::Aktivieren, "Weg E1"},
        {Modus::SA_Korrektur, "Klein 0a"},
    };
    for (const auto& l : listen) {
        SCOPED_TRACE(l.zeilen);
        EXPECT_EQ(liste(oeffnen(l.modus)).toStdString(), l.zeilen);
        weg();
    }

    auto laden = [](frmSchuelerIn* w, int id) {
        w->lvwStammdaten->selectIndex(w->lvwStammdaten->indexOfKey(mdlSchuelerDaten::Listenschluessel(id)), true);
        w->lvwStammdaten_ItemClick();
    };
    frmSchuelerIn* w = oeffnen(Modus::Korrektur);
    aktivieren(w);
    laden(w, vau);
    ASSERT_EQ(w->gehaltenerSchueler(), vau);
    EXPECT_EQ(w->txtSCH[3]->text(), "VK");
    // The class as stored is no class of the form: the save says so and writes nothing.
    const QStringList vorher = abbild();
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Feld Klasse: das Format entspricht nicht der Form 1a .... 99z!"});
    EXPECT_EQ(abbild(), vorher);
    klasseTippen(w, "3b");
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Die Klasse 3b wurde erstellt!"});
    EXPECT_EQ(klassenspalten(vau), "3b 3 b");

    // The pupil without a class: another workstation gives it the class 2c while the user types 4a.
    laden(w, leer);
    ASSERT_EQ(w->gehaltenerSchueler(), leer);
    EXPECT_EQ(w->txtSCH[3]->text(), "");
    klasseTippen(w, "4a");
    andererArbeitsplatz(
        [&] { db.execute("UPDATE Stammdaten SET Klasse = '2c', Schulstufe = 2, Kl_Nr = 'c' WHERE ID = ?", {leer}); });
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{QStringLiteral(
                                 "Das Feld „Klasse“ wurde inzwischen an einem anderen Arbeitsplatz von (leer) auf „2c“ "
                                 "geändert. Ihre Eingabe: „4a“. Die Änderungen wurden nicht gespeichert! Wenn Sie "
                                 "erneut speichern, wird Ihre Eingabe in diesem Feld übernommen.")});
    EXPECT_EQ(klassenspalten(leer), "2c 2 c");
}

// A child back after a year away: the office re-activates it with this year's class and another first name typed.
// Its class "E1" has no level: AKTIVIEREN refuses it until a class is typed, writing nothing; then the class is
// stored with its level and letter and created in Klassen, the first name stored, the pupil active, its bookings as
// they were. A pupil stored as "3b" without its level or letter, re-activated with nothing typed, comes back with
// them, so that he counts in his class; where another workstation set the level meanwhile, its level stays.
TEST_F(KlasseImFenster, APupilStoredWithoutALevelIsReActivatedWithTheClassTyped) {
    const QString m1 = QStringLiteral("12:00 - 12:30 M1");
    slot(1, "MO", m1);
    const int ida = static_cast<int>(db.insert("Stammdaten", {{"aktiv", false},
                                                              {"SCH_Name", "Adam"},
                                                              {"SCH_Vorname", "Ida"},
                                                              {"Klasse", "E1"},
                                                              {"Kl_Nr", "1"},
                                                              {"GR1_MO", m1},
                                                              {"GR3_DI", "14:00 - 15:00 Chor"}}));
    const int olaf =
        static_cast<int>(db.insert("Stammdaten", {{"aktiv", false},
                                                  {"SCH_Name", "Weg"},
                                                  {"SCH_Vorname", "Olaf"},
                                                  {"Klasse", "3b"},
                                                  {"GR1_MO", m1},
                                                  {"PC_Name", ""}}));  // unlocked as a lock given back leaves it
    const int uwe = static_cast<int>(
        db.insert("Stammdaten", {{"aktiv", false}, {"SCH_Name", "Zorn"}, {"SCH_Vorname", "Uwe"}, {"Klasse", "4c"}}));

    frmSchuelerIn* w = oeffnen(Modus::Aktivieren, 1);
    aktivieren(w);
    ASSERT_EQ(w->gehaltenerSchueler(), ida);
    EXPECT_EQ(w->cmbGR1[0]->currentText(), m1);
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Feld Klasse: das Format entspricht nicht der Form 1a .... 99z!"});
    EXPECT_FALSE(feld(ida, "aktiv").toBool());

    klasseTippen(w, "2c");
    w->txtSCH[1]->setText("Lea");
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Die Klasse 2c wurde erstellt!"});
    EXPECT_EQ(klassenspalten(ida), "2c 2 c");
    EXPECT_EQ(feld(ida, "SCH_Vorname").toString(), "Lea");
    EXPECT_TRUE(feld(ida, "aktiv").toBool());
    EXPECT_EQ(feld(ida, "GR1_MO").toString(), m1);
    EXPECT_EQ(feld(ida, "GR3_DI").toString(), "14:00 - 15:00 Chor");
    EXPECT_EQ(feld(ida, "PC_Name").toString(), "");
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Klassen WHERE Klasse = '2c' AND Schulstufe = 2 AND KlassenNR = 'c'"), 5);
    // She has left the list of deactivated pupils; the window holds none.
    EXPECT_EQ(w->gehaltenerSchueler(), 0);
    EXPECT_EQ(w->lvwStammdaten->itemCount(), 2);
    EXPECT_EQ(w->lvwStammdaten->subItem(1, 1), "Weg");
    EXPECT_EQ(w->txtSCH[0]->text(), "");

    // Olaf, stored as 3b without a level or letter, is re-activated with nothing typed: active, with the level and
    // letter of his class, which the class list gets; nothing else of his row changes.
    // A pupil's row as abbild() shows it.
    const auto zeile = [this](int id) {
        for (const QString& z : abbild())
            if (z.startsWith(QStringLiteral("Stammdaten:%1|").arg(id))) return z;
        return QString();
    };
    const QString olafVorher = zeile(olaf);
    w->lvwStammdaten->selectIndex(1, true);
    w->lvwStammdaten_ItemClick();
    ASSERT_EQ(w->gehaltenerSchueler(), olaf);
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Die Klasse 3b wurde erstellt!"});
    EXPECT_TRUE(feld(olaf, "aktiv").toBool());
    EXPECT_EQ(klassenspalten(olaf), "3b 3 b");
    db.execute("UPDATE Stammdaten SET aktiv = 0, Schulstufe = NULL, Kl_Nr = NULL WHERE ID = ?", {olaf});
    EXPECT_EQ(zeile(olaf), olafVorher);

    // Uwe, stored as 4c without a level, while another workstation gives him level 5: that level stays, he is
    // active, and nothing is said.
    w->lvwStammdaten->selectIndex(1, true);
    w->lvwStammdaten_ItemClick();
    ASSERT_EQ(w->gehaltenerSchueler(), uwe);
    andererArbeitsplatz([&] { db.execute("UPDATE Stammdaten SET Schulstufe = 5 WHERE ID = ?", {uwe}); });
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Die Klasse 4c wurde erstellt!"});
    EXPECT_TRUE(feld(uwe, "aktiv").toBool());
    EXPECT_EQ(klassenspalten(uwe), "4c 5 ");
}

// A correction that leaves the class as loaded stores the class's own level and letter where the row holds another
// level, none, or another letter (written by other means), so that the pupil stands in the lists by level again;
// a school beginner by its own rule (level 0, the letter of its class). Where another workstation set the level
// meanwhile, its level stays, and nothing is said.
TEST_F(KlasseImFenster, ACorrectionThatLeavesTheClassStoresItsOwnLevelAndLetter) {
    const struct Fall {
        const char* name;
        Modus modus;
        const char* klasse;
        plat::Value stufe, klNr;  // as stored
        bool anderswo;            // PC-B sets the level 5 meanwhile
        const char* danach;       // class, level and letter afterwards
    } faelle[] = {
        {"no level", Modus::Korrektur, "3b", plat::Value(), plat::Value::text("b"), false, "3b 3 b"},
        {"another level", Modus::Korrektur, "3b", plat::Value::integer(7), plat::Value::text("b"), false, "3b 3 b"},
        {"no letter", Modus::Korrektur, "3b", plat::Value::integer(3), plat::Value::text(""), false, "3b 3 b"},
        {"another letter", Modus::Korrektur, "3b", plat::Value::integer(3), plat::Value::text("x"), false, "3b 3 b"},
        {"level set elsewhere", Modus::Korrektur, "3b", plat::Value(), plat::Value::text("b"), true, "3b 5 b"},
        {"school beginner", Modus::SA_Korrektur, "0b", plat::Value::integer(0), plat::Value::text("x"), false,
         "0b 0 b"},
    };
    klasse("3b", {0, 1, 2, 3, 4}, "08:00", "12:15");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const int id = static_cast<int>(db.insert("Stammdaten", {{"aktiv", true},
                                                                 {"SCH_Name", "Berg"},
                                                                 {"SCH_Vorname", "Ida"},
                                                                 {"Klasse", f.klasse},
                                                                 {"Schulstufe", f.stufe},
                                                                 {"Kl_Nr", f.klNr}}));
        frmSchuelerIn* w = oeffnen(f.modus, 1);
        ASSERT_EQ(w->gehaltenerSchueler(), id);
        w->txtGV1[5]->setText("0351 123456");
        if (f.anderswo) andererArbeitsplatz([&] { db.execute("UPDATE Stammdaten SET Schulstufe = 5"); });
        boxen.clear();
        w->cmdOK_Click();
        EXPECT_EQ(boxen.texts(), std::vector<QString>{});
        EXPECT_EQ(klassenspalten(id), QString::fromLatin1(f.danach));
        EXPECT_EQ(feld(id, "Tel_privat1").toString(), "0351 123456");
        weg();
        db.execute("DELETE FROM Stammdaten");
    }
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Klassen"), 5);  // the school beginner's class is not created
}
