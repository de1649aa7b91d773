// The class assignment against another workstation that moves every pupil out of the chosen class after
// the class list was read: nothing is booked, the message names the class, the class list is read again
// with no class chosen, and day and unit stay. One that only writes a class in another letter case or with other
// blanks around it changes nothing of the class: it is booked whole. Success is told only when a row took the unit.
#include "einheiten_fixture.h"

#include "platform/forms.h"
#include "units/frmKlassenZuweisung.h"
#include "units/mdlKlassenZuweisung.h"

#include <QComboBox>

namespace {

using namespace einheitentest;

class KlassenAuswahl : public EinheitenTest {
protected:
    void SetUp() override {
        EinheitenTest::SetUp();
        einheit("GR1", "M1", "Mittag", "MO", "12:00", "12:45");
        einheit("GR1", "M2", "Spät", "MO", "13:00", "13:45");
        a = schueler("A", "3b");
        b = schueler("B", "3c");
    }
    void TearDown() override {
        plat::unload<frmKlassenZuweisung>();
        EinheitenTest::TearDown();
    }
    static QStringList eintraege(const QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
        return l;
    }
    // Another workstation moves the only pupil of 3b to 3c.
    void klasseAufgeloest() {
        andererArbeitsplatz([&] { db.execute("UPDATE Stammdaten SET Klasse = '3c' WHERE ID = ?", {a}); });
    }

    int a = 0, b = 0;
};

const QString kMeldung = QStringLiteral(
    "Die Klasse 3B wurde inzwischen an einem anderen Arbeitsplatz geändert oder gelöscht. Die Liste wird neu "
    "eingelesen. Es wurde nichts übergeben!");

TEST_F(KlassenAuswahl, AKlassGoneElsewhereIsNamedItsListReadAgainAndDayAndUnitStay) {
    frmKlassenZuweisung* w = plat::form<frmKlassenZuweisung>();
    w->Tag = "Mensa";
    w->Form_Activate();
    w->cmbKlasse->setCurrentIndex(w->cmbKlasse->findText("3B"));
    w->cmbEinheit->setCurrentIndex(w->cmbEinheit->findText("13:00 - 13:45 M2"));
    klasseAufgeloest();
    const QStringList anderswo = abbild();

    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{kMeldung});
    EXPECT_EQ(abbild(), anderswo);
    EXPECT_EQ(eintraege(w->cmbKlasse), QStringList{"3C"});
    EXPECT_EQ(w->cmbKlasse->currentText(), "");
    EXPECT_EQ(w->cmbEinheitTag->currentText(), "MO");
    EXPECT_EQ(w->cmbEinheit->currentText(), "13:00 - 13:45 M2");

    // OK again without choosing a class books nothing.
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Bitte wählen Sie eine Klasse aus der Liste aus!"});
    EXPECT_EQ(abbild(), anderswo);
}

// A class stored both ways (1a as the class list writes it, 1A as an import wrote it) is offered once, in capitals.
// After the window read its classes, another workstation's correction writes the pupil of 1A as the class list
// writes the class (1a): the class is still there, and every pupil of it, in either spelling, gets the unit; so
// also when the class is typed in small letters with blanks around it.
TEST_F(KlassenAuswahl, AClassStoredBothWaysIsOfferedOnceAndBookedWholeAfterAReSpellingElsewhere) {
    const int klein = schueler("Klein", "1a");
    const int gross = schueler("Gross", "1A");
    frmKlassenZuweisung* w = plat::form<frmKlassenZuweisung>();
    w->Tag = "Mensa";
    w->Form_Activate();
    EXPECT_EQ(eintraege(w->cmbKlasse), (QStringList{"1A", "3B", "3C"}));
    w->cmbKlasse->setCurrentIndex(w->cmbKlasse->findText("1A"));
    andererArbeitsplatz([&] { db.execute("UPDATE Stammdaten SET Klasse = '1a' WHERE ID = ?", {gross}); });

    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts(),
              (std::vector<QString>{"Wollen Sie die Daten wirklich übergeben?", "Die Daten wurden übergeben."}));
    for (int id : {klein, gross}) EXPECT_EQ(feld(id, "GR1_MO"), "12:00 - 12:45 M1");
    EXPECT_EQ(feld(a, "GR1_MO"), "");

    // The class typed as the office may type it names the same class and books it whole.
    w->cmbKlasse->setEditText(" 1a ");
    w->cmbEinheit->setCurrentIndex(w->cmbEinheit->findText("13:00 - 13:45 M2"));
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts().back(), "Die Daten wurden übergeben.");
    for (int id : {klein, gross}) EXPECT_EQ(feld(id, "GR1_MO"), "13:00 - 13:45 M2");
}

// The class goes while the question is open: the check inside the assignment's transaction refuses it.
TEST_F(KlassenAuswahl, TheAssignmentChecksTheClassInsideItsTransaction) {
    klasseAufgeloest();
    const QStringList anderswo = abbild();
    mdlKlassenZuweisung::ZuweisungEingabe e{"3B", "MO", "12:00 - 12:45 M1", true, true};
    mdlAllgemein::Datenbank_Oeffnen();
    EXPECT_EQ(mdlKlassenZuweisung::Klasse_ME_LZ_AG_Zuordnen(Gruppe::Mensa, e),
              mdlKlassenZuweisung::Ergebnis::KlasseVeraendert);
    mdlAllgemein::Datenbank_Schliessen();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{kMeldung});
    EXPECT_EQ(abbild(), anderswo);
}

// A class as older files hold it, with blanks around it ("2c ", " 2c") beside "2C", is one class: offered once, in
// its place, and booked whole, also after another workstation re-spelled a pupil's class meanwhile; the pupils'
// class texts stay as they are. A class of blanks only is offered nowhere and refused when typed.
TEST_F(KlassenAuswahl, AClassWithBlanksAroundItIsOfferedOnceAndBookedWholeAndOneOfBlanksNowhere) {
    const int rechts = schueler("Rechts", "2c ");
    const int links = schueler("Links", " 2c");
    const int gross = schueler("Gross", "2C");
    const int leer = schueler("Leer", "  ");
    const int tab = schueler("Tab", "\t");
    frmKlassenZuweisung* w = plat::form<frmKlassenZuweisung>();
    w->Tag = "Mensa";
    w->Form_Activate();
    EXPECT_EQ(eintraege(w->cmbKlasse), (QStringList{"2C", "3B", "3C"}));
    w->cmbKlasse->setCurrentIndex(w->cmbKlasse->findText("2C"));
    andererArbeitsplatz([&] { db.execute("UPDATE Stammdaten SET Klasse = '2c' || char(9) WHERE ID = ?", {gross}); });

    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts(),
              (std::vector<QString>{"Wollen Sie die Daten wirklich übergeben?", "Die Daten wurden übergeben."}));
    for (int id : {rechts, links, gross}) EXPECT_EQ(feld(id, "GR1_MO"), "12:00 - 12:45 M1") << id;
    for (int id : {a, b, leer, tab}) EXPECT_EQ(feld(id, "GR1_MO"), "") << id;
    EXPECT_EQ(feld(rechts, "Klasse"), "2c ");
    EXPECT_EQ(feld(links, "Klasse"), " 2c");
    EXPECT_EQ(feld(gross, "Klasse"), "2c\t");

    // A class of blanks typed into the box names no class.
    const QStringList vorher = abbild();
    for (const char* typ : {"  ", "\t"}) {
        w->cmbKlasse->setEditText(typ);
        boxen.clear();
        w->cmdOK_Click();
        EXPECT_EQ(boxen.texts(), std::vector<QString>{"Bitte wählen Sie eine Klasse aus der Liste aus!"});
    }
    EXPECT_EQ(abbild(), vorher);
}

// Another workstation takes the only canteen pupil of 4a out of the canteen (NichtOG) after the window read its
// classes: the class is still there, but no row takes the unit, and that is not told as done.
TEST_F(KlassenAuswahl, AnAssignmentThatBooksNobodyIsNotToldAsDone) {
    const int einzig = schueler("Einzig", "4a ");
    schueler("Ohne", "4A", {{"NichtOG", true}});
    schueler("Nur", " 3ß", {{"NichtOG", true}});
    frmKlassenZuweisung* w = plat::form<frmKlassenZuweisung>();
    w->Tag = "Mensa";
    w->Form_Activate();
    w->cmbKlasse->setCurrentIndex(w->cmbKlasse->findText("4A"));
    andererArbeitsplatz([&] { db.execute("UPDATE Stammdaten SET NichtOG = 1 WHERE ID = ?", {einzig}); });
    const QStringList anderswo = abbild();

    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts(), (std::vector<QString>{"Wollen Sie die Daten wirklich übergeben?",
                                                   mdlKlassenZuweisung::Meldung_Niemand_Gebucht("4A")}));
    EXPECT_EQ(abbild(), anderswo);

    // The message names the class as the box shows it: "3ß" (in capitals it would be 3SS, another class).
    w->cmbKlasse->setCurrentIndex(w->cmbKlasse->findText("3ß"));
    ASSERT_GE(w->cmbKlasse->currentIndex(), 0);
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts(), (std::vector<QString>{"Wollen Sie die Daten wirklich übergeben?",
                                                   "In der Klasse 3ß gibt es niemanden, dem die Einheit zugeordnet "
                                                   "werden kann. Es wurde nichts übergeben!"}));
    EXPECT_EQ(abbild(), anderswo);
}

}  // namespace
