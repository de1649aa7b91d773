// The class assignment window against a real database file.
#include "einheiten_fixture.h"

#include "platform/forms.h"
#include "platform/textfile.h"
#include "shell/mdlFehler.h"
#include "support/tippen.h"
#include "units/frmKlassenZuweisung.h"
#include "units/mdlKlassenZuweisung.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using namespace einheitentest;

// Every test starts from four units and five pupils: GR1 has M1 and M2 on Monday and M1 on
// Tuesday, and GR3 has FUSS on Monday. Three of the pupils are in class 1a, so a booking for that
// class can be told apart from pupils of other classes.
class Zuweisung : public EinheitenTest {
protected:
    void SetUp() override {
        EinheitenTest::SetUp();
        // Wednesday gets no unit at all, which the activation test uses for its empty case.
        einheit("GR1", "M1", "Mittag", "MO", "12:00", "12:45");
        einheit("GR1", "M2", "Spät", "MO", "13:00", "13:45");
        einheit("GR1", "M1", "Mittag", "DI", "12:00", "12:45");
        einheit("GR3", "FUSS", "Fußball", "MO", "13:30", "15:00");
        a = schueler("A", "1a");
        // og is in 1a but flagged NichtOG and already holds "vorher" on Monday; a Mensa booking
        // must keep that value, while a work-group booking must still reach og.
        og = schueler("OG", "1a", {{"NichtOG", true}, {"GR1_MO", "vorher"}});
        // alt is deactivated and holds a Tuesday booking; the Mensa test expects deactivated
        // pupils of the class to be booked too.
        alt = schueler("Alt", "1a", {{"aktiv", false}, {"GR1_DI", "12:00 - 12:45 M1"}});
        b = schueler("B", "1b");
        // Class 10a exists so the class box's order can be checked: the expected 10A, 1A, 1B is
        // text order, not numeric order.
        zehn = schueler("Z", "10a");
    }
    void TearDown() override {
        // The window is unloaded before the base class tears down its fixture, so no form outlives
        // the test.
        plat::unload<frmKlassenZuweisung>();
        EinheitenTest::TearDown();
    }

    // Opens the window as it is used: Tag picks the kind of unit, and the caption's last word
    // becomes the group box title. Both must be set before Form_Activate, which fills the boxes.
    frmKlassenZuweisung* oeffnen(const QString& tag, const QString& caption) {
        frmKlassenZuweisung* w = plat::form<frmKlassenZuweisung>();
        w->Tag = tag;
        w->setCaption(caption);
        w->Form_Activate();
        return w;
    }

    // Returns a combo box's entries in display order, so whole lists can be compared.
    static QStringList eintraege(const QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
        return l;
    }

    // Pupil IDs returned by schueler() in SetUp, read by the booking checks.
    int a = 0, og = 0, alt = 0, b = 0, zehn = 0;
};

TEST_F(Zuweisung, AktivierungFuelltKlassenTageUndDieEinheitenDesMontags) {
    frmKlassenZuweisung* w = oeffnen("Mensa", "Klassen-Zuweisung MENSA");
    // Classes were created in lowercase but are listed in uppercase.
    EXPECT_EQ(eintraege(w->cmbKlasse), (QStringList{"10A", "1A", "1B"}));
    // All six days MO to SA are offered although only MO and DI have units.
    EXPECT_EQ(eintraege(w->cmbEinheitTag), (QStringList{"MO", "DI", "MI", "DO", "FR", "SA"}));
    // Only Monday's GR1 units are listed, ordered by start, and the first is preselected;
    // Tuesday's M1 and the GR3 unit are left out.
    EXPECT_EQ(eintraege(w->cmbEinheit), (QStringList{"12:00 - 12:45 M1", "13:00 - 13:45 M2"}));
    EXPECT_EQ(w->cmbEinheit->currentText(), "12:00 - 12:45 M1");
    EXPECT_EQ(w->frmEinheit->title(), "MENSA");
    EXPECT_TRUE(
        w->lblKlassenZuweisungText->text().startsWith("Weisen Sie hier einer Klasse eine bestimmte Mensa-Einheit"));
    // A day without units leaves the unit box empty.
    w->cmbEinheitTag->setCurrentIndex(2);
    // Index 2 is MI, which has no unit.
    w->cmbEinheitTag_Click();
    EXPECT_EQ(w->cmbEinheit->count(), 0);
    EXPECT_EQ(w->cmbEinheit->currentText(), "");

    // Opening again with another Tag reuses the window and switches it to the GR3 units.
    w = oeffnen("Arbeitsgruppe", "Klassen-Zuweisung ARBEITSGRUPPE");
    EXPECT_EQ(w->frmEinheit->title(), "ARBEITSGRUPE");
    EXPECT_EQ(eintraege(w->cmbEinheit), QStringList{"13:30 - 15:00 FUSS"});
}

TEST_F(Zuweisung, BuchtDieKlasseNachArt) {
    frmKlassenZuweisung* w = oeffnen("Mensa", "Klassen-Zuweisung MENSA");
    w->cmbKlasse->setCurrentIndex(w->cmbKlasse->findText("1A"));
    // No answer is queued, and the booking still goes through after the question.
    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts(),
              (std::vector<QString>{"Wollen Sie die Daten wirklich übergeben?", "Die Daten wurden übergeben."}));
    EXPECT_EQ(boxen.shown()[0].title, "MENSA an Klasse zuordnen");
    EXPECT_EQ(feld(a, "GR1_MO"), "12:00 - 12:45 M1");
    EXPECT_EQ(feld(alt, "GR1_MO"), "12:00 - 12:45 M1");  // deactivated pupils too
    EXPECT_EQ(feld(og, "GR1_MO"), "vorher");             // NichtOG: no canteen
    // Class 1b and Tuesday are outside the booking, so both stay empty.
    EXPECT_EQ(feld(b, "GR1_MO"), "");
    EXPECT_EQ(feld(a, "GR1_DI"), "");

    w = oeffnen("Arbeitsgruppe", "Klassen-Zuweisung ARBEITSGRUPPE");
    w->cmbKlasse->setCurrentIndex(w->cmbKlasse->findText("1A"));
    // Clearing the recorded boxes makes index 0 the new question's box.
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_EQ(boxen.shown()[0].title, "ARBEITSGRUPPE an Klasse zuordnen");
    EXPECT_EQ(feld(og, "GR3_MO"), "13:30 - 15:00 FUSS");  // work groups book NichtOG pupils as well
    EXPECT_EQ(feld(a, "GR3_MO"), "13:30 - 15:00 FUSS");
    // Only the first work-group slot, GR3, is filled.
    EXPECT_EQ(feld(a, "GR4_MO"), "");
}

TEST_F(Zuweisung, EineAbgewieseneAenderungMeldetDeutschUndSchreibtDasProtokoll) {
    // A trigger that aborts every update of Stammdaten makes the write fail inside the database.
    db.execute(
        "CREATE TRIGGER abweisen BEFORE UPDATE ON Stammdaten BEGIN SELECT RAISE(ABORT, 'refused by trigger'); "
        "END");
    // The log is removed first, so any text found in it later was written by this test.
    QFile::remove(mdlFehler::Fehlerprotokoll_Pfad());
    frmKlassenZuweisung* w = oeffnen("Mensa", "Klassen-Zuweisung MENSA");
    w->cmbKlasse->setCurrentIndex(w->cmbKlasse->findText("1A"));
    w->cmdOK_Click();
    // Two boxes: the question and the error message.
    ASSERT_EQ(boxen.shown().size(), 2u);
    const QString text = boxen.shown()[1].text;
    EXPECT_TRUE(text.startsWith("Die Daten konnten nicht gespeichert werden!.\n\nEinzelheiten stehen in der Datei "))
        << text.toStdString();
    // The database's own message does not reach the user; the next lines find it in the log
    // instead.
    EXPECT_FALSE(text.contains("refused by trigger"));
    // The failed booking leaves no partial change behind.
    EXPECT_EQ(feld(a, "GR1_MO"), "");
    // A missing log gives an empty optional; value_or turns it into an empty list, so the checks
    // below fail instead of crashing.
    const QString eintrag = plat::readLines(mdlFehler::Fehlerprotokoll_Pfad()).value_or(QStringList()).join('\n');
    EXPECT_TRUE(eintrag.contains("refused by trigger")) << eintrag.toStdString();
    // The log also names the statement that failed.
    EXPECT_TRUE(eintrag.contains("Anweisung: UPDATE Stammdaten")) << eintrag.toStdString();
}

TEST_F(Zuweisung, FremdeTexteUndLeereEinheitAendernKeineZeile) {
    frmKlassenZuweisung* w = oeffnen("Mensa", "Klassen-Zuweisung MENSA");
    // Every case must leave the database exactly like this snapshot.
    const QStringList vorher = abbild();
    struct Fall {
        QString klasse, tag, einheit;
    };
    // Each case types text into the editable boxes that matches no list entry: quote injections, a
    // day with SQL in it, empty units, an unknown class, and a unit from another day.
    const std::vector<Fall> faelle = {
        {"x' OR 'a'='a", "MO", "12:00 - 12:45 M1"},
        {"1a", "MO='', GR1_DI", "12:00 - 12:45 M1"},
        {"1a", "SA", ""},
        {"1a", "MON", "12:00 - 12:45 M1"},  // names no day ("mo" names MO)
        {"1a", "MO", ""},
        {"1a", "MO", "12:00 - 12:45 M1' WHERE 1=1 --"},
        {"1a", "DI", "13:00 - 13:45 M2"},  // a Monday unit on Tuesday
        {"1c", "MO", "12:00 - 12:45 M1"},
    };
    for (const Fall& f : faelle) {
        boxen.clear();
        // setEditText bypasses the lists, so the window must check the typed text itself.
        w->cmbKlasse->setEditText(f.klasse);
        w->cmbEinheitTag->setEditText(f.tag);
        w->cmbEinheit->setEditText(f.einheit);
        w->cmdOK_Click();
        // Exactly one box, which is an error message and never the confirmation question.
        ASSERT_EQ(boxen.shown().size(), 1u) << f.klasse.toStdString() << " " << f.tag.toStdString();
        EXPECT_NE(boxen.shown()[0].text, "Wollen Sie die Daten wirklich übergeben?");
        EXPECT_EQ(abbild(), vorher);
    }
}

TEST_F(Zuweisung, EineAnderswoGeaenderteEinheitWirdNichtGebucht) {
    // The unit list was read at activation; another workstation then corrects the chosen unit's end.
    const std::int64_t m2 = db.scalar("SELECT ID FROM GR1 WHERE K_Name = 'M2'").toLong();
    frmKlassenZuweisung* w = oeffnen("Mensa", "Klassen-Zuweisung MENSA");
    w->cmbKlasse->setCurrentIndex(w->cmbKlasse->findText("1A"));
    w->cmbEinheit->setCurrentIndex(w->cmbEinheit->findText("13:00 - 13:45 M2"));
    // M2's end moves from 13:45 to 13:50 after the list was read, so the chosen text no longer
    // names a stored unit.
    andererArbeitsplatzKorrigiert("GR1", m2, "13:00", "13:50");
    const QStringList anderswo = abbild();

    w->cmdOK_Click();
    // Only the changed-elsewhere message appears; no question is asked and nothing is written.
    EXPECT_EQ(boxen.texts(), std::vector<QString>{mdlKlassenZuweisung::Meldung_Einheit_Veraendert()});
    EXPECT_EQ(abbild(), anderswo);
    // After the refusal the unit box is read again and shows the new end.
    EXPECT_EQ(eintraege(w->cmbEinheit), (QStringList{"12:00 - 12:45 M1", "13:00 - 13:50 M2"}));

    // The same inside the assignment's transaction: the unit goes after the question was answered.
    mdlAllgemein::Datenbank_Oeffnen();
    // The row is deleted by the other workstation. The module function is then called directly
    // with the stale text, so its own check runs without the window's check first.
    andererArbeitsplatz([&] { db.execute("DELETE FROM GR1 WHERE ID = ?", {m2}); });
    boxen.clear();
    EXPECT_EQ(mdlKlassenZuweisung::Klasse_ME_LZ_AG_Zuordnen(Gruppe::Mensa, {"1a", "MO", "13:00 - 13:50 M2", true}),
              mdlKlassenZuweisung::Ergebnis::EinheitVeraendert);
    mdlAllgemein::Datenbank_Schliessen();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{mdlKlassenZuweisung::Meldung_Einheit_Veraendert()});
    // Pupil A is not booked.
    EXPECT_EQ(feld(a, "GR1_MO"), "");

    // A text typed by hand that is no unit of the day is an input error, not a change elsewhere.
    w->cmbEinheitTag_Click();  // the day chosen again: its units are read anew
    w->cmbKlasse->setCurrentIndex(w->cmbKlasse->findText("1A"));
    // The stale text is typed by hand; the day's list has been read again without M2, so it
    // matches nothing.
    w->cmbEinheit->setEditText("13:00 - 13:50 M2");
    boxen.clear();
    w->cmdOK_Click();
    // This message differs from the changed-elsewhere one: it is treated as an input error.
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Bitte wählen Sie eine Einheit aus der Liste des Tages aus!"});
}

TEST_F(Zuweisung, NeinAendertNichts) {
    frmKlassenZuweisung* w = oeffnen("Lernzeit", "Klassen-Zuweisung LERNZEIT");
    // The GR2 unit is added after opening and is picked up by activating the window again.
    einheit("GR2", "L1", "Lernen", "MO", "14:00", "15:00");
    w->Form_Activate();
    const QStringList vorher = abbild();
    // The question is answered with No.
    boxen.answer(plat::mb::No);
    w->cmdOK_Click();
    // Only the question is shown, with no success or error box after it.
    EXPECT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(abbild(), vorher);
}

// Enter on the button with the focus presses it once, as Space does: one question, one booking.
TEST_F(Zuweisung, EnterAufDemKnopfMitDemFokusDruecktIhnEinmal) {
    frmKlassenZuweisung* w = oeffnen("Mensa", "Klassen-Zuweisung MENSA");
    // The real window is shown and made active so that key presses reach the focused widget.
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->cmbKlasse->setCurrentIndex(w->cmbKlasse->findText("1A"));
    // Focus is set with the tab reason, as keyboard navigation would set it.
    w->cmdOK->setFocus(Qt::TabFocusReason);
    boxen.clear();
    boxen.answer(plat::mb::Yes);
    tippen::Taste(Qt::Key_Return);
    // Two boxes, not four: the key press led to exactly one question and one booking.
    EXPECT_EQ(boxen.texts(),
              (std::vector<QString>{"Wollen Sie die Daten wirklich übergeben?", "Die Daten wurden übergeben."}));
    EXPECT_EQ(feld(a, "GR1_MO"), "12:00 - 12:45 M1");
}

}  // namespace
