// Texts typed key by key into the pupil window's lists, where a longer entry that begins with the text stands
// first: the block box and the weekday slot boxes store the entry the text names, letter case and the blanks around
// it aside, however the typing ends (Tab, Enter, a click on the save button straight after typing); a text that
// names no entry, and another slot typed where the slot's note mark shows, are refused with the window's messages.
#include "notes/frmSCH_Notiz.h"
#include "support/tippen.h"
#include "test_frmschuelerin_fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <ostream>

using namespace fenstertest;

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kLZ10 = QStringLiteral("15:30 - 16:15 LZ10");
const QString kLZ1 = QStringLiteral("15:30 - 16:15 LZ1");

class Getippt : public SchuelerFenster {
protected:
    void SetUp() override {
        SchuelerFenster::SetUp();
        klasse("2d", {0, 1, 2, 3, 4}, "08:00", "11:30");
        db.execute("UPDATE Einstellungen SET SchülerZusatz = 1 WHERE Feld = 'Baustein'");
    }
    // The lists as the office made them: the longer entries first.
    void listen() {
        db.insert("Bausteine", {{"Bausteine", "Basis plus"}});
        db.insert("Bausteine", {{"Bausteine", "Basis"}});
        slot(2, "DI", kLZ10);
        slot(2, "DI", kLZ1);
    }
    // The window opened in mode m as the main window opens it, shown and active; the first pupil of its list
    // loaded where the mode loads one.
    frmSchuelerIn* oeffnenAktiv(Modus m) {
        frmSchuelerIn* w = oeffnen(m, m == Modus::Neu ? 0 : 1);
        aktivieren(w);
        return w;
    }
};

TEST_F(Getippt, ATextTypedIsTheEntryItNamesWhateverLongerEntryStandsFirst) {
    enum class Ende { Tab, Enter, Klick };
    struct Fall {
        const char* name;
        Modus modus;
        bool baustein;  // the block box, else the study-time box of Tuesday
        const char* getippt;
        Ende ende;             // how the typing ends before the save is clicked (Klick: the save straight after)
        bool notiz = false;    // Mia is booked on LZ10 on Tuesday, and a note is on it (its mark shows)
        QString danach;        // stored; where the save is refused: what the box shows then
        QString meldung = {};  // the save is refused with it, and nothing stored
    };
    const QString nicht = QStringLiteral("Die Änderungen wurden nicht gespeichert!");
    const std::vector<Fall> faelle = {
        {"correction, block, Tab", Modus::Korrektur, true, "Basis", Ende::Tab, false, "Basis"},
        {"correction, block, Enter", Modus::Korrektur, true, "basis ", Ende::Enter, false, "Basis"},
        {"correction, block, save clicked", Modus::Korrektur, true, " BASIS", Ende::Klick, false, "Basis"},
        {"new pupil, block, Tab", Modus::Neu, true, "basis ", Ende::Tab, false, "Basis"},
        {"new pupil, block, save clicked", Modus::Neu, true, "basis ", Ende::Klick, false, "Basis"},
        {"re-activation, block, save clicked", Modus::Aktivieren, true, "basis", Ende::Klick, false, "Basis"},
        {"correction, Tuesday, Tab", Modus::Korrektur, false, "15:30 - 16:15 LZ1", Ende::Tab, false, kLZ1},
        {"correction, Tuesday, save clicked", Modus::Korrektur, false, "15:30 - 16:15 lz1 ", Ende::Klick, false, kLZ1},
        {"new pupil, Tuesday, Enter", Modus::Neu, false, "15:30 - 16:15 LZ1", Ende::Enter, false, kLZ1},
        {"correction, a block that is none", Modus::Korrektur, true, "Basi", Ende::Klick, false, "Basi",
         "Den Baustein „Basi“ im Feld „Baustein“ gibt es nicht. Bitte wählen Sie einen Baustein aus der Liste aus. " +
             nicht},
        {"new pupil, a unit that is none", Modus::Neu, false, "15:30 - 16:15 LZ", Ende::Tab, false, "15:30 - 16:15 LZ",
         "Die Einheit „15:30 - 16:15 LZ“ im Feld „LERNZEIT DI“ gibt es nicht. Bitte wählen Sie eine Einheit aus der "
         "Liste aus. " +
             nicht},
        {"correction, another unit where a note is", Modus::Korrektur, false, "15:30 - 16:15 lz1", Ende::Klick, true,
         kLZ10,
         "Die LERNZEITEN-Zeit kann erst nach Löschen der Notiz geändert werden. Klicken Sie zum Löschen der Notiz auf "
         "den grünen Haken!"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (const char* t : {"Stammdaten", "GR2", "Bausteine", "SCH_Notiz"}) db.execute(QString("DELETE FROM ") + t);
        listen();
        const int mia =
            schueler("Bauer", "Mia", "2d", 2, f.modus != Modus::Aktivieren, {{"GR2_DI", f.notiz ? kLZ10 : QString()}});
        if (f.notiz) notiz(mia, "GR2", 1, kLZ10);
        frmSchuelerIn* w = oeffnenAktiv(f.modus);
        const bool neu = f.modus == Modus::Neu;
        if (neu)
            eintragen(w, "Kurz", "Tom", "", "2d");
        else
            ASSERT_EQ(w->gehaltenerSchueler(), mia);
        ASSERT_EQ(w->Y_GR2[1]->isHidden(), !f.notiz);
        QComboBox* box = f.baustein ? w->cmbBaustein : w->cmbGR2[1];
        const QStringList vorher = abbild();
        boxen.clear();

        tippen::In(box, QString::fromUtf8(f.getippt));
        ASSERT_EQ(box->currentText(), QString::fromUtf8(f.getippt)) << "completed while typing";
        if (f.ende == Ende::Tab) tippen::Taste(Qt::Key_Tab);
        if (f.ende == Ende::Enter) tippen::Taste(Qt::Key_Return);
        tippen::Klick(w->cmdOK);

        if (!f.meldung.isEmpty()) {
            EXPECT_EQ(box->currentText(), f.danach);
            EXPECT_EQ(boxen.texts(), std::vector<QString>{f.meldung});
            EXPECT_EQ(abbild(), vorher);
        } else {
            EXPECT_TRUE(boxen.texts().empty()) << boxen.texts().front().toStdString();
            const int id = neu ? anzahl("SELECT ID FROM Stammdaten WHERE SCH_Name = 'Kurz'") : mia;
            EXPECT_EQ(feld(id, f.baustein ? "Baustein" : "GR2_DI").toString(), f.danach);
            EXPECT_TRUE(feld(id, "aktiv").toBool());
        }
        w->hide();
    }
}

// The print icon and the note marks take no focus: their click ends the typing before they read the lists.
TEST_F(Getippt, ThePrintIconAndTheNoteMarksReadTheEntryTheTextNames) {
    listen();
    frmSchuelerIn* w = oeffnenAktiv(Modus::Neu);
    tippen::In(w->cmbBaustein, "basis ");
    tippen::Klick(w->imgPrinter);
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Es wurde kein Schüler, keine Schülerin ausgewählt!"});
    EXPECT_EQ(w->cmbBaustein->currentText(), "Basis");

    const int mia = schueler("Bauer", "Mia", "2d", 2, true, {{"GR2_DI", kLZ10}});
    w = oeffnenAktiv(Modus::Korrektur);
    ASSERT_EQ(w->gehaltenerSchueler(), mia);
    ASSERT_FALSE(w->N_GR2[1]->isHidden());
    tippen::In(w->cmbGR2[1], "15:30 - 16:15 lz1");
    tippen::Klick(w->N_GR2[1]);
    ASSERT_TRUE(plat::isLoaded<frmSCH_Notiz>());
    EXPECT_EQ(plat::form<frmSCH_Notiz>()->auftrag().slot, kLZ1);
    EXPECT_EQ(w->cmbGR2[1]->currentText(), kLZ1);
    plat::unload<frmSCH_Notiz>();
}

// A stored block or slot that names an entry in other letters shows as stored; passing through its box and saving a
// correction of another field keep it: a correction writes what the office changed, nothing else.
TEST_F(Getippt, AStoredTextInOtherLettersStaysWhereTheOfficeTypedNothing) {
    listen();
    const QString lz1 = QStringLiteral("15:30 - 16:15 lz1");
    const int mia = schueler("Bauer", "Mia", "2d", 2, true, {{"Baustein", "basis"}, {"GR2_DI", lz1}});
    frmSchuelerIn* w = oeffnenAktiv(Modus::Korrektur);
    ASSERT_EQ(w->gehaltenerSchueler(), mia);
    for (QComboBox* box : {w->cmbBaustein, w->cmbGR2[1]}) {
        tippen::In(box, QString(), true);
        tippen::Taste(Qt::Key_Tab);
    }
    EXPECT_EQ(w->cmbBaustein->currentText(), "basis");
    EXPECT_EQ(w->cmbGR2[1]->currentText(), lz1);
    EXPECT_FALSE(w->Eingaben_Ungespeichert());
    w->txtSCH[1]->setText("Mina");
    tippen::Klick(w->cmdOK);
    EXPECT_TRUE(boxen.texts().empty()) << boxen.texts().front().toStdString();
    EXPECT_EQ(feld(mia, "SCH_Vorname").toString(), "Mina");
    EXPECT_EQ(feld(mia, "Baustein").toString(), "basis");
    EXPECT_EQ(feld(mia, "GR2_DI").toString(), lz1);
}

// The question before input not saved is given up (here at BEENDEN): a text typed that names the entry the box shows
// is no input; one that names another entry is.
TEST_F(Getippt, ATextThatNamesTheEntryShownIsNoInputToAskAbout) {
    listen();
    schueler("Bauer", "Mia", "2d", 2, true, {{"Baustein", "Basis"}});
    for (const char* getippt : {" basis", "basis plus"}) {
        SCOPED_TRACE(getippt);
        const bool frage = QString(getippt).contains("plus");
        frmSchuelerIn* w = oeffnenAktiv(Modus::Korrektur);
        ASSERT_EQ(w->cmbBaustein->currentText(), "Basis");
        tippen::In(w->cmbBaustein, getippt);
        boxen.clear();
        if (frage) boxen.answer(plat::mb::No);
        tippen::Klick(w->cmdBeenden);
        EXPECT_EQ(boxen.texts(), frage ? std::vector<QString>{kVerwerfen} : std::vector<QString>{});
        EXPECT_EQ(w->isVisible(), frage);
        w->hide();
    }
}

// "Nicht OG" empties the canteen and study-time boxes also where a note mark shows: emptying a box's text is no change
// of its entry, so the save ends no typing there and stores the empty slots.
TEST_F(Getippt, NichtOGEmptiesASlotWithANoteAndTheSaveStoresIt) {
    listen();
    const int mia = schueler("Bauer", "Mia", "2d", 2, true, {{"GR2_DI", kLZ10}});
    notiz(mia, "GR2", 1, kLZ10);
    frmSchuelerIn* w = oeffnenAktiv(Modus::Korrektur);
    ASSERT_FALSE(w->Y_GR2[1]->isHidden());
    boxen.clear();
    tippen::Klick(w->chkNichtOG);  // answered Ja
    EXPECT_EQ(w->cmbGR2[1]->currentText(), "");
    tippen::Klick(w->cmdOK);
    EXPECT_EQ(boxen.texts().size(), 1u);  // the question only
    EXPECT_EQ(feld(mia, "GR2_DI").toString(), "");
    EXPECT_TRUE(feld(mia, "NichtOG").toBool());
}

// A text typed into a slot box before the office turns to another tab of the window: the save reads the entry the
// text names, though the box is on a tab page not shown now.
TEST_F(Getippt, ATextTypedBeforeAnotherTabIsShownIsTheEntryItNames) {
    listen();
    const int mia = schueler("Bauer", "Mia", "2d", 2);
    frmSchuelerIn* w = oeffnenAktiv(Modus::Korrektur);
    ASSERT_EQ(w->gehaltenerSchueler(), mia);
    tippen::In(w->cmbGR2[1], "15:30 - 16:15 lz1");
    QTabBar* leiste = w->SSTab1->tabBar();
    QTest::mouseClick(leiste, Qt::LeftButton, Qt::NoModifier, leiste->tabRect(1).center());
    QApplication::processEvents();
    ASSERT_EQ(w->SSTab1->currentIndex(), 1);
    boxen.clear();
    tippen::Klick(w->cmdOK);
    EXPECT_TRUE(boxen.texts().empty()) << boxen.texts().front().toStdString();
    EXPECT_EQ(feld(mia, "GR2_DI").toString(), kLZ1);
}

}  // namespace
