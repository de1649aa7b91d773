// The unit editor as the office uses it: the real window offscreen against a real database file.
#include "einheiten_fixture.h"

#include "platform/forms.h"
#include "platform/listview.h"
#include "pupils/frmSchuelerIn.h"
#include "settings/frmEinstellungen.h"
#include "support/tippen.h"
#include "units/frmME_LZ_AG.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <functional>

namespace {

using namespace einheitentest;

// The fixture has no SetUp of its own, so each test creates the units it needs.
class Editor : public EinheitenTest {
protected:
    void TearDown() override {
        // The editor and the other windows a test may open are unloaded before the base fixture
        // ends.
        plat::unload<frmME_LZ_AG>();
        plat::unload<frmSchuelerIn>();
        plat::unload<frmEinstellungen>();
        EinheitenTest::TearDown();
    }

    // As the main window's openers do: Tag, caption, show (here: the activation).
    frmME_LZ_AG* oeffnen(const QString& tag) {
        frmME_LZ_AG* w = plat::form<frmME_LZ_AG>();
        w->Tag = tag;
        w->setCaption(tag.toUpper());
        // The caption is the Tag in uppercase; the unsaved-input question later uses it as its
        // title.
        w->Form_Activate();
        return w;
    }

    // felder fills the input fields from index 0 on: short name, long name, day, start, end, and
    // for work groups 5 and 6. tage ticks weekday list rows, where 0 is MO and 1 is DI.
    static void eintragen(frmME_LZ_AG* w, const QStringList& felder, const QList<int>& tage = {}) {
        for (int i = 0; i < felder.size(); ++i) w->txtME_LZ_AG[i]->setText(felder[i]);
        for (int d : tage) w->lstME_LZ_AG->item(d)->setSelected(true);
    }

    // Selects and clicks the list row of a unit ID.
    static void zeileWaehlen(frmME_LZ_AG* w, std::int64_t id) {
        // List keys are "A" plus the ID padded to five digits, so ID 12 gives A00012.
        const int i = w->lvwME_LZ_AG->indexOfKey(QStringLiteral("A%1").arg(id, 5, 10, QLatin1Char('0')));
        // Row indices start at 1, and 0 means not found.
        ASSERT_GT(i, 0);
        w->lvwME_LZ_AG->selectIndex(i);
        // The click handler is called after the selection, as a user click triggers both.
        w->lvwME_LZ_AG_ItemClick(i);
    }

    static bool markiert(const QWidget* w) {
        // A widget counts as marked only when its background is exactly FarbeFehler.
        return frmME_LZ_AG::Hintergrund(w) == QColor::fromRgb(frmME_LZ_AG::FarbeFehler);
    }
    // Returns the indices among fields 0 to 6 that are marked, in ascending order.
    static QList<int> markierteFelder(const frmME_LZ_AG* w) {
        QList<int> m;
        for (int i = 0; i < 7; ++i)
            if (markiert(w->txtME_LZ_AG[i])) m << i;
        return m;
    }
};

TEST_F(Editor, NeueMensaEinheitErscheintImSchuelerfensterAnIhrenTagen) {
    frmME_LZ_AG* w = oeffnen("MensaNeu");
    // Rows 0, 2 and 4 tick MO, MI and FR.
    eintragen(w, {"M1", "Mittag", "", "12:00", "12:45"}, {0, 2, 4});
    w->cmdOK->click();

    // A successful save shows no box at all.
    EXPECT_TRUE(boxen.shown().empty());
    // One GR1 row is written per ticked day, each with the slot text "start - end short name".
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM GR1 WHERE Zeit_K_Name = '12:00 - 12:45 M1'"), 3);
    // Only one Parameter row is written for the slot, however many days were ticked.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Parameter WHERE Feld1 = 'ME' AND Feld3 = '12:00 - 12:45 M1'"), 1);
    // The list shows the three new rows, while the inputs, including the ticked days, are emptied.
    EXPECT_EQ(w->lvwME_LZ_AG->itemCount(), 3);
    EXPECT_EQ(w->txtME_LZ_AG[0]->text(), "");
    EXPECT_TRUE(w->lstME_LZ_AG->selectedItems().isEmpty());

    // The pupil window offers the unit at its next activation, on those days only.
    gModusNeu = true;
    frmSchuelerIn* s = plat::form<frmSchuelerIn>();
    s->Form_Activate();
    // cmbGR1 has one box per day Monday to Friday; d % 2 == 0 selects exactly the ticked days 0, 2
    // and 4.
    for (int d = 0; d < 5; ++d) EXPECT_EQ(s->cmbGR1[d]->findText("12:00 - 12:45 M1") >= 0, d % 2 == 0) << d;
}

TEST_F(Editor, JederModusZeigtUndSperrtSeineFelder) {
    struct Fall {
        const char* tag;
        const char* ok;
        bool tagFeld;   // field 2 shown (else the weekday list)
        bool agFelder;  // fields 5 and 6 shown
        QList<int> an;  // enabled fields among 0..4
    };
    // Three kinds of unit times three modes. Korrektur enables only the times, plus the day for
    // work groups; Löschen enables no field.
    const std::vector<Fall> faelle = {
        {"MensaNeu", "O K", false, false, {0, 1, 2, 3, 4}},
        {"MensaKorrektur", "KORREKTUR", true, false, {3, 4}},
        {"MensaLöschen", "LÖSCHEN", true, false, {}},
        {"LernzeitNeu", "O K", false, false, {0, 1, 2, 3, 4}},
        {"LernzeitKorrektur", "KORREKTUR", true, false, {3, 4}},
        {"LernzeitLöschen", "LÖSCHEN", true, false, {}},
        {"ArbeitsgruppeNeu", "O K", false, true, {0, 1, 2, 3, 4}},
        {"ArbeitsgruppeKorrektur", "KORREKTUR", true, true, {2, 3, 4}},
        {"ArbeitsgruppeLöschen", "LÖSCHEN", true, true, {}},
    };
    for (const Fall& f : faelle) {
        frmME_LZ_AG* w = oeffnen(QString::fromUtf8(f.tag));
        SCOPED_TRACE(f.tag);
        EXPECT_EQ(w->cmdOK->text(), QString::fromUtf8(f.ok));
        // The day is a text field when one row is edited, and a weekday list when days are ticked
        // for a new unit.
        EXPECT_EQ(!w->txtME_LZ_AG[2]->isHidden(), f.tagFeld);
        EXPECT_EQ(!w->lblTag->isHidden(), f.tagFeld);
        EXPECT_EQ(!w->lstME_LZ_AG->isHidden(), !f.tagFeld);
        EXPECT_EQ(!w->imgAuswahlAlle->isHidden(), !f.tagFeld);
        // The weekday list always has five rows, even while hidden.
        EXPECT_EQ(w->lstME_LZ_AG->count(), 5);
        for (int i : {5, 6}) {
            EXPECT_EQ(!w->txtME_LZ_AG[i]->isHidden(), f.agFelder);
            EXPECT_EQ(!w->lblFeld[i]->isHidden(), f.agFelder);
        }
        for (int i = 0; i <= 4; ++i) EXPECT_EQ(w->txtME_LZ_AG[i]->isEnabled(), f.an.contains(i)) << i;
        // Work groups show three more list columns: 11 instead of 8.
        EXPECT_EQ(w->lvwME_LZ_AG->columnHeaderCount(), f.agFelder ? 11 : 8);
    }
}

TEST_F(Editor, PruefungMarkiertMeldetUndSchreibtNichts) {
    einheit("GR1", "M1", "Mittag", "MO", "12:00", "12:45");
    einheit("GR1", "M1", "Mittag", "DI", "12:00", "12:45");
    // One lesson unit exists, so a typed text that is not in the list can be refused.
    db.insert("Unterrichtseinheiten", {{"ID", 1}, {"Zeit", "11:30 - 12:15"}});
    struct Fall {
        const char* name;
        QStringList felder;
        QList<int> tage;
        QString ue;
        QStringList meldungen;
        QList<int> markiert;
        bool ueMarkiert = false;
    };
    const QString pflicht = "Bitte die gekennzeichneten Felder füllen!";
    // "ein Blank zählt": single blanks pass the mandatory check, so the missing day is reported.
    // Duplicates are found case-insensitively and by slot alone, whatever the long name. A short
    // name that is too long is only marked, with no box. "11:30" is only a prefix of the listed
    // lesson unit.
    const std::vector<Fall> faelle = {
        {"alles leer", {"", "", "", "", ""}, {0}, "", {pflicht}, {0, 1, 3, 4}},
        {"ein Blank zählt",
         {" ", " ", "", "12:00", "12:45"},
         {},
         "",
         {"Es wurde kein Tag ausgewählt. Korrigieren Sie Ihre Eingabe"},
         {}},
        {"vorhanden",
         {"M1", "Mittag", "", "12:00", "12:45"},
         {0, 1, 2},
         "",
         {"Eintrag für folgende Tage * MO + DI * bereits vorhanden. Überprüfen Sie Ihre Eingabe"},
         {}},
        {"kleingeschrieben vorhanden",
         {"m1", "MITTAG", "", "12:00", "12:45"},
         {1},
         "",
         {"Eintrag für folgende Tage * DI * bereits vorhanden. Überprüfen Sie Ihre Eingabe"},
         {}},
        {"derselbe Slot unter einem anderen Langnamen",
         {"M1", "Mittag spät", "", "12:00", "12:45"},
         {0, 3},
         "",
         {"Eintrag für folgende Tage * MO * bereits vorhanden. Überprüfen Sie Ihre Eingabe"},
         {}},
        {"Zeiten keine Zahlen",
         {"M2", "Spät", "", "ab:cd", " 7:30"},
         {0},
         "",
         {"Die Uhrzeit „ab:cd“ im Feld „Zeit von“ ist ungültig.\nDie Uhrzeit „ 7:30“ im Feld „Zeit bis“ ist "
          "ungültig.\nBitte geben Sie die Zeit im Format hh:mm (00:00 bis 24:00) ein."},
         {3, 4}},
        {"Stunde 25",
         {"M2", "Spät", "", "25:00", "12:60"},
         {0},
         "",
         {"Die Uhrzeit „25:00“ im Feld „Zeit von“ ist ungültig.\nDie Uhrzeit „12:60“ im Feld „Zeit bis“ ist "
          "ungültig.\nBitte geben Sie die Zeit im Format hh:mm (00:00 bis 24:00) ein."},
         {3, 4}},
        {"Ende vor dem Beginn",
         {"M2", "Spät", "", "14:00", "13:00"},
         {0},
         "",
         {"Das Ende der Einheit muss nach ihrem Beginn liegen:\nim Feld „Zeit von“ steht 14:00, im Feld „Zeit bis“ "
          "13:00.\nBitte korrigieren Sie Ihre Eingabe."},
         {3, 4}},
        {"Ende gleich dem Beginn",
         {"M2", "Spät", "", "13:00", "13:00"},
         {0},
         "",
         {"Das Ende der Einheit muss nach ihrem Beginn liegen:\nim Feld „Zeit von“ steht 13:00, im Feld „Zeit bis“ "
          "13:00.\nBitte korrigieren Sie Ihre Eingabe."},
         {3, 4}},
        {"Kurzname zu lang", {"ABCDEF", "Spät", "", "13:00", "13:45"}, {0}, "", {}, {0}},
        {"Langname zu lang",
         {"M2", QString(31, QLatin1Char('L')), "", "13:00", "13:45"},
         {0},
         "",
         {"Der Lang-Name darf höchstens 30 Zeichen lang sein."},
         {1}},
        {"Unterrichtseinheit nicht aus der Liste",
         {"M2", "Spät", "", "13:00", "13:45"},
         {0},
         "11:30",
         {"Die Unterrichtseinheit „11:30“ im Feld „Unterrichtseinheit“ steht nicht in der Liste.\nBitte wählen "
          "Sie eine Unterrichtseinheit aus der Liste aus oder lassen Sie das Feld leer."},
         {},
         true},
    };
    // All cases share one MensaNeu window, which is emptied by ME_LZ_AG_EingabefelderLoeschen
    // before each case.
    frmME_LZ_AG* w = oeffnen("MensaNeu");
    const QStringList vorher = abbild();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        boxen.clear();
        w->ME_LZ_AG_EingabefelderLoeschen();
        eintragen(w, f.felder, f.tage);
        // The lesson unit is typed as well; an empty text means none.
        w->cmbUE->setEditText(f.ue);
        w->cmdOK_Click();
        // Every refusal sets EingabeFehler.
        EXPECT_TRUE(w->EingabeFehler);
        // The boxes must match the expected messages exactly; an empty list means no box was
        // shown.
        EXPECT_EQ(boxen.texts(), std::vector<QString>(f.meldungen.begin(), f.meldungen.end()));
        // Every validation box shares the same title.
        for (const plat::ShownBox& b : boxen.shown()) EXPECT_EQ(b.title, "Überprüfung Eingabe");
        EXPECT_EQ(markierteFelder(w), f.markiert);
        EXPECT_EQ(markiert(w->cmbUE), f.ueMarkiert);
        EXPECT_EQ(abbild(), vorher);
        EXPECT_EQ(w->txtME_LZ_AG[1]->text(), f.felder[1]);  // the input stays for correction
    }
    // A listed lesson unit passes and is stored.
    w->ME_LZ_AG_EingabefelderLoeschen();
    // A correct unit on DO, with the listed lesson unit chosen below.
    eintragen(w, {"M2", "Spät", "", "13:00", "13:45"}, {3});
    w->cmbUE->setCurrentIndex(w->cmbUE->findText("11:30 - 12:15"));
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_TRUE(boxen.shown().empty());
    // The chosen lesson unit is stored in UE_Zeit.
    EXPECT_EQ(wert("SELECT UE_Zeit FROM GR1 WHERE K_Name = 'M2'"), "11:30 - 12:15");
    // A long name of the largest length is stored whole.
    w->ME_LZ_AG_EingabefelderLoeschen();
    // Exactly 30 characters is the largest long name accepted, and it is stored uncut.
    eintragen(w, {"M3", QString(30, QLatin1Char('L')), "", "14:00", "14:45"}, {4});
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_EQ(wert("SELECT L_Name FROM GR1 WHERE K_Name = 'M3'"), QString(30, QLatin1Char('L')));
}

// After a save every field is empty, the lesson unit too: the unit entered next takes none unseen.
TEST_F(Editor, NachDemSpeichernIstAuchDieUnterrichtseinheitLeer) {
    db.insert("Unterrichtseinheiten", {{"ID", 1}, {"Zeit", "11:30 - 12:15"}});
    const QString ue = "11:30 - 12:15";
    struct Fall {
        const char* tag;
        const char* tabelle;
    } faelle[] = {{"MensaNeu", "GR1"}, {"LernzeitNeu", "GR2"}, {"ArbeitsgruppeNeu", "GR3"}};
    // The same check for each of the three Neu modes and their tables.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.tag);
        frmME_LZ_AG* w = oeffnen(QString::fromUtf8(f.tag));
        eintragen(w, {"X1", "Erste", "", "12:00", "12:45"}, {0});
        w->cmbUE->setCurrentIndex(w->cmbUE->findText(ue));
        boxen.clear();
        w->cmdOK_Click();
        EXPECT_TRUE(boxen.shown().empty());
        // After the save the lesson unit box is empty as well.
        EXPECT_EQ(w->cmbUE->currentText(), "");
        EXPECT_EQ(w->txtME_LZ_AG[0]->text(), "");

        // The second unit is saved with no lesson unit chosen.
        eintragen(w, {"X2", "Zweite", "", "13:00", "13:45"}, {0});
        w->cmdOK_Click();
        const QString sql = QStringLiteral("SELECT UE_Zeit FROM %1 WHERE K_Name = ?").arg(f.tabelle);
        EXPECT_EQ(wert(sql, {"X1"}), ue);
        // X2 stores an empty UE_Zeit, which shows the first choice was not carried over.
        EXPECT_EQ(wert(sql, {"X2"}), "");
    }
    // A correction: the row's lesson unit shows after the click and is gone after the save.
    const std::int64_t id = db.scalar("SELECT ID FROM GR1 WHERE K_Name = 'X1'").toLong();
    // A correction loads the row's stored lesson unit on the click.
    frmME_LZ_AG* w = oeffnen("MensaKorrektur");
    zeileWaehlen(w, id);
    EXPECT_EQ(w->cmbUE->currentText(), ue);
    w->txtME_LZ_AG[4]->setText("12:50");
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_TRUE(boxen.shown().empty());
    // The loaded lesson unit is saved along with the new end.
    EXPECT_EQ(wert("SELECT UE_Zeit FROM GR1 WHERE ID = ?", {id}), ue);
    // After the correction the box is emptied again.
    EXPECT_EQ(w->cmbUE->currentText(), "");
}

// The short-name box shows a six-character name whole, so that a name one character too long is seen as typed,
// and its hint stands clear of it.
TEST_F(Editor, KurznameboxZeigtSechsZeichenGanz) {
    frmME_LZ_AG* w = oeffnen("MensaNeu");
    w->show();
    QLineEdit* box = w->txtME_LZ_AG[0];
    // The frame width is taken from the current style, so the room check fits any style.
    const int rahmen = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    // The 4 pixels cover the text margins on both sides.
    const int frei = box->width() - 2 * rahmen - 4;  // the box's frame and its text margins
    // Six wide capitals, and a name with digits and a hyphen.
    for (const char* name : {"MMMMMM", "WWWWWW", "AG-123"})
        EXPECT_LE(box->fontMetrics().horizontalAdvance(QString::fromLatin1(name)), frei) << name;
    // The label must start at or right of the box's right edge.
    EXPECT_GE(w->lblKurzName->x(), box->geometry().right());
}

TEST_F(Editor, KorrekturNachKlickTraegtDieNeueZeitInDieSchueler) {
    const QString alt = "12:00 - 12:45 M1", neu = "12:00 - 13:00 M1";
    // The Monday row's ID, which the correction targets.
    const std::int64_t mo = einheit("GR1", "M1", "Mittag", "MO", "12:00", "12:45");
    einheit("GR1", "M1", "Mittag", "DI", "12:00", "12:45");
    // The pupil holds the old slot text on both Monday and Tuesday.
    const int a = schueler("A", "1a", {{"GR1_MO", alt}, {"GR1_DI", alt}});
    frmME_LZ_AG* w = oeffnen("MensaKorrektur");

    // Without a chosen row the disabled fields stay empty: the mandatory check refuses.
    w->cmdOK_Click();
    // The fields stay disabled and empty until a row is chosen.
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Bitte die gekennzeichneten Felder füllen!"});

    zeileWaehlen(w, mo);
    EXPECT_EQ(w->txtME_LZ_AG[0]->text(), "M1");
    EXPECT_EQ(w->txtME_LZ_AG[2]->text(), "MO");
    EXPECT_EQ(w->txtME_LZ_AG[4]->text(), "12:45");
    // ZeitKNameAlt keeps the slot text as it was loaded, before any edit.
    EXPECT_EQ(w->ZeitKNameAlt, alt);
    EXPECT_EQ(w->DatensatzID, mo);
    EXPECT_EQ(gDatensatzID, 0);  // the pupils' lock variable is not touched
    w->txtME_LZ_AG[4]->setText("13:00");
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_TRUE(boxen.shown().empty());
    // Only the row's own day is rewritten; Tuesday's booking of the same text stays.
    EXPECT_EQ(feld(a, "GR1_MO"), neu);
    EXPECT_EQ(feld(a, "GR1_DI"), alt);
    // After the save the fields are emptied.
    EXPECT_EQ(w->txtME_LZ_AG[0]->text(), "");
    const int i = w->lvwME_LZ_AG->indexOfKey(QStringLiteral("A%1").arg(mo, 5, 10, QLatin1Char('0')));
    // Column 5 holds the end time, and the row shows the new one.
    EXPECT_EQ(w->lvwME_LZ_AG->subItem(i, 5), "13:00");
}

TEST_F(Editor, EinheitAnEinemAnderenArbeitsplatzKorrigiertWirdNichtUeberschrieben) {
    // This workstation chooses the M2 Monday row; another one corrects its end to 13:05 meanwhile.
    const std::int64_t mo = einheit("GR1", "M2", "Mittag", "MO", "12:30", "13:00");
    // The slot also has a Parameter row, which the later correction must update.
    parameter("M2", "ME", "12:30 - 13:00", "12:30 - 13:00 M2");
    std::vector<int> schuelerIds;
    // Five pupils booked on the slot show that every one of them is handled.
    for (int i = 0; i < 5; ++i)
        schuelerIds.push_back(schueler(QStringLiteral("S%1").arg(i), "1a", {{"GR1_MO", "12:30 - 13:00 M2"}}));
    frmME_LZ_AG* w = oeffnen("MensaKorrektur");
    zeileWaehlen(w, mo);
    // The change comes after the click, so the loaded fields are stale.
    andererArbeitsplatzKorrigiert("GR1", mo, "12:30", "13:05");
    const QStringList anderswo = abbild();

    w->txtME_LZ_AG[4]->setText("13:10");
    w->cmdOK->click();
    // Only the changed-elsewhere message appears.
    EXPECT_EQ(boxen.texts(), std::vector<QString>{mdlEinheitenSchreiben::Meldung_Einheit_Veraendert()});
    EXPECT_EQ(abbild(), anderswo);
    // Every pupil keeps the other workstation's slot text.
    for (int id : schuelerIds) EXPECT_EQ(feld(id, "GR1_MO"), "12:30 - 13:05 M2");
    // The list shows the row as it is now; the fields wait for a new choice.
    const int i = w->lvwME_LZ_AG->indexOfKey(QStringLiteral("A%1").arg(mo, 5, 10, QLatin1Char('0')));
    // The list is read again, and the fields are emptied so that OK fails the mandatory check.
    EXPECT_EQ(w->lvwME_LZ_AG->subItem(i, 5), "13:05");
    EXPECT_EQ(w->txtME_LZ_AG[0]->text(), "");
    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts().back(), "Bitte die gekennzeichneten Felder füllen!");

    // Chosen again, the correction carries the pupils along.
    boxen.clear();
    zeileWaehlen(w, mo);
    // Chosen again, the row loads the other workstation's end.
    EXPECT_EQ(w->txtME_LZ_AG[4]->text(), "13:05");
    w->txtME_LZ_AG[4]->setText("13:10");
    w->cmdOK->click();
    EXPECT_TRUE(boxen.shown().empty());
    // Pupils and the Parameter row follow the new end together.
    for (int id : schuelerIds) EXPECT_EQ(feld(id, "GR1_MO"), "12:30 - 13:10 M2");
    EXPECT_EQ(wert("SELECT Feld3 FROM Parameter WHERE Bezeichnung = 'M2'"), "12:30 - 13:10 M2");
}

TEST_F(Editor, ArbeitsgruppeAnderswoNeuAngelegtWirdBeimLoeschenNichtMitgeloescht) {
    // The chosen work group is deleted elsewhere and made anew (same name, day and time, a new ID) with a
    // pupil booked on it: deleting the old choice must not clear that booking or the new copies.
    const std::int64_t id = arbeitsgruppe("FUSS", "Fußball", "MO", "13:30", "15:00");
    frmME_LZ_AG* w = oeffnen("ArbeitsgruppeLöschen");
    zeileWaehlen(w, id);
    std::int64_t neu = 0;
    int a = 0;
    andererArbeitsplatz([&] {
        // The other workstation removes the ID from all five tables GR3 to GR7.
        for (const char* t : {"GR3", "GR4", "GR5", "GR6", "GR7"})
            db.execute(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(t), {id});
        // The copy gets a new ID, and a pupil is booked into it in the second slot, GR4.
        neu = arbeitsgruppe("FUSS", "Fußball", "MO", "13:30", "15:00");
        a = schueler("A", "1a", {{"GR4_MO", "13:30 - 15:00 FUSS"}});
    });
    const QStringList anderswo = abbild();
    boxen.answer(plat::mb::Yes);
    w->cmdOK->click();
    // After Yes comes the delete-specific changed-elsewhere message instead of a deletion.
    EXPECT_EQ(boxen.texts(), (std::vector<QString>{"Wollen Sie die Daten wirklich löschen?",
                                                   mdlEinheitenSchreiben::Meldung_Einheit_Veraendert_Loeschen()}));
    EXPECT_EQ(abbild(), anderswo);
    EXPECT_EQ(feld(a, "GR4_MO"), "13:30 - 15:00 FUSS");
    // Only the copy is listed; itemText(1) is its ID.
    ASSERT_EQ(w->lvwME_LZ_AG->itemCount(), 1);
    EXPECT_EQ(w->lvwME_LZ_AG->itemText(1).toLongLong(), neu);
}

TEST_F(Editor, ArbeitsgruppeAufSamstagWirdMarkiertUndNichtGeschrieben) {
    const std::int64_t id = arbeitsgruppe("FUSS", "Fußball", "MO", "13:30", "15:00");
    schueler("A", "1a", {{"GR3_MO", "13:30 - 15:00 FUSS"}});
    frmME_LZ_AG* w = oeffnen("ArbeitsgruppeKorrektur");
    zeileWaehlen(w, id);
    const QStringList vorher = abbild();
    // SA, SO, lowercase mo and an unknown code are all refused for a work group.
    for (const QString tag : {"SA", "SO", "mo", "XY"}) {
        w->txtME_LZ_AG[2]->setText(tag);
        w->cmdOK_Click();
        EXPECT_TRUE(w->EingabeFehler);
        // Only the day field is marked.
        EXPECT_EQ(markierteFelder(w), QList<int>{2}) << tag.toStdString();
        EXPECT_EQ(abbild(), vorher);
    }
    // None of these refusals shows a box; they are reported by the marking alone.
    EXPECT_TRUE(boxen.shown().empty());
    w->txtME_LZ_AG[2]->setText("MI");
    w->cmdOK_Click();
    // The new day is stored in the Tag column of GR7.
    EXPECT_EQ(wert("SELECT Tag FROM GR7 WHERE ID = ?", {id}), "MI");
}

TEST_F(Editor, LoeschenFragtErstUndNeinAendertNichts) {
    const std::int64_t mo = einheit("GR2", "L1", "Lernen", "MO", "14:00", "15:00");
    const int a = schueler("A", "1a", {{"GR2_MO", "14:00 - 15:00 L1"}});
    frmME_LZ_AG* w = oeffnen("LernzeitLöschen");
    zeileWaehlen(w, mo);
    const QStringList vorher = abbild();
    boxen.answer(plat::mb::No);
    w->cmdOK_Click();
    // After No, only the question was shown.
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(boxen.shown()[0].text, "Wollen Sie die Daten wirklich löschen?");
    EXPECT_EQ(boxen.shown()[0].title, "vorhandene Zeiten löschen");
    EXPECT_EQ(boxen.shown()[0].style, 36);
    EXPECT_EQ(abbild(), vorher);
    // The loaded fields stay after No.
    EXPECT_EQ(w->txtME_LZ_AG[0]->text(), "L1");

    boxen.answer(plat::mb::Yes);
    w->cmdOK_Click();
    // Yes deletes the row, empties the pupil's booking and clears the list.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM GR2"), 0);
    EXPECT_EQ(feld(a, "GR2_MO"), "");
    EXPECT_EQ(w->lvwME_LZ_AG->itemCount(), 0);
}

// Input typed into the editor (a field, the lesson unit, a weekday ticked) is not thrown away unasked. A clicked row
// loaded into the fields is no input. An activation in the same mode keeps the input as it is; a click on another
// row and the close box ask first: Nein keeps the input and the row chosen before, Ja goes on.
TEST_F(Editor, GetippteEingabenGehenNurNachFrage) {
    const std::int64_t m1 = einheit("GR1", "M1", "Mittag", "MO", "12:00", "12:45");
    const std::int64_t m2 = einheit("GR1", "M2", "Spät", "DI", "13:00", "13:45");
    const std::int64_t ag1 = arbeitsgruppe("SP", "Sport", "MO", "14:00", "15:00");
    const std::int64_t ag2 = arbeitsgruppe("CH", "Chor", "DI", "14:00", "15:00");
    const QString frage = "Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?";
    struct Fall {
        const char* tag;
        std::int64_t zeile, andere;  // the row clicked first (0 none) and the one clicked then
        std::function<void(frmME_LZ_AG*)> tippen;
        std::function<bool(frmME_LZ_AG*)> getippt;  // the input is still there
    };
    // Three kinds of input: a ticked weekday in a new unit, a typed end time, and a chosen lesson
    // unit.
    const Fall faelle[] = {
        {"MensaNeu", 0, m2, [](frmME_LZ_AG* w) { w->lstME_LZ_AG->item(3)->setSelected(true); },
         [](frmME_LZ_AG* w) { return w->lstME_LZ_AG->item(3)->isSelected(); }},
        {"MensaKorrektur", m1, m2, [](frmME_LZ_AG* w) { w->txtME_LZ_AG[4]->setText("12:50"); },
         [](frmME_LZ_AG* w) { return w->txtME_LZ_AG[4]->text() == "12:50"; }},
        {"ArbeitsgruppeKorrektur", ag1, ag2,
         [](frmME_LZ_AG* w) { w->cmbUE->setCurrentIndex(w->cmbUE->findText("08:00 - 08:45")); },
         [](frmME_LZ_AG* w) { return w->cmbUE->currentText() == "08:00 - 08:45"; }},
    };
    // The lesson unit is inserted before any window opens, so cmbUE lists it.
    db.insert("Unterrichtseinheiten", {{"ID", 1}, {"Zeit", "08:00 - 08:45"}, {"Sort_NR", 1}});
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.tag);
        boxen.clear();
        frmME_LZ_AG* w = oeffnen(QString::fromUtf8(f.tag));
        // The window is shown so that close() runs as it does for a visible window.
        w->show();
        if (f.zeile) zeileWaehlen(w, f.zeile);
        // A loaded row on its own is not unsaved input.
        EXPECT_FALSE(w->Eingaben_Ungespeichert());
        // The short name loaded from the row, compared again after reactivation.
        const QString kName = w->txtME_LZ_AG[0]->text();
        f.tippen(w);
        ASSERT_TRUE(w->Eingaben_Ungespeichert());

        // Back in the window: nothing is emptied or read again.
        w->Form_Activate();
        // Reactivating in the same mode keeps what was typed.
        EXPECT_TRUE(f.getippt(w));
        EXPECT_EQ(w->txtME_LZ_AG[0]->text(), kName);

        // Two No answers are queued: one for the row click and one for the close box.
        boxen.answer(plat::mb::No);
        zeileWaehlen(w, f.andere);
        boxen.answer(plat::mb::No);
        // close() returns false when the user keeps the input.
        EXPECT_FALSE(w->close());
        ASSERT_EQ(boxen.shown().size(), 2u);
        for (const plat::ShownBox& b : boxen.shown()) {
            EXPECT_EQ(b.text, frage);
            EXPECT_EQ(b.title, QString::fromUtf8(f.tag).toUpper());
            EXPECT_EQ(b.style, plat::mb::YesNo + plat::mb::Question + plat::mb::DefaultButton2);
        }
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(f.getippt(w));
        // The earlier row stays loaded and selected; MensaNeu had none, so both values are 0.
        EXPECT_EQ(w->DatensatzID, f.zeile);
        const int markiert = w->lvwME_LZ_AG->selectedIndex();
        EXPECT_EQ(markiert > 0 ? w->lvwME_LZ_AG->itemText(markiert).toLongLong() : 0, f.zeile);

        // Ja: the other row is loaded.
        boxen.clear();
        // Yes discards the input and loads the other row.
        boxen.answer(plat::mb::Yes);
        zeileWaehlen(w, f.andere);
        EXPECT_EQ(boxen.shown().size(), 1u);
        EXPECT_FALSE(f.getippt(w));
        EXPECT_EQ(w->DatensatzID, f.andere);
        EXPECT_FALSE(w->Eingaben_Ungespeichert());
        // Nothing typed: the close box asks nothing.
        boxen.clear();
        // With nothing typed, closing asks nothing and unloads the form.
        EXPECT_TRUE(w->close());
        EXPECT_TRUE(boxen.texts().empty());
        EXPECT_FALSE(plat::isLoaded<frmME_LZ_AG>());
        // Deferred deletions are processed so the closed window is gone before the next case calls
        // plat::form.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Mensa > Korrektur as the office opens it: the list has the focus frame on its first row. Space loads that unit as a
// click does (Enter on OK then finds its fields filled and saves), Down the next one; a typed change is asked about
// first, Nein keeps it.
TEST_F(Editor, EineZeileMitDenTastenGewaehltLaedtDieEinheitWieEinKlick) {
    const std::int64_t m1 = einheit("GR1", "M1", "Mittag", "MO", "12:00", "12:45");
    const std::int64_t m2 = einheit("GR1", "M2", "Spät", "DI", "13:00", "13:45");
    // The window is shown and activated for real here, instead of calling Form_Activate directly.
    frmME_LZ_AG* w = plat::form<frmME_LZ_AG>();
    w->Tag = QStringLiteral("MensaKorrektur");
    w->setCaption(QStringLiteral("MENSA KORREKTUR"));
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // The list has focus with a current row but no selection: selectedIndex 0 means none, while
    // topLevelItem counts from 0.
    ASSERT_TRUE(w->lvwME_LZ_AG->hasFocus());
    ASSERT_EQ(w->lvwME_LZ_AG->selectedIndex(), 0);
    ASSERT_EQ(w->lvwME_LZ_AG->currentItem(), w->lvwME_LZ_AG->topLevelItem(0));

    // Space on the current row loads it as a click would.
    tippen::Taste(Qt::Key_Space);
    EXPECT_EQ(w->DatensatzID, m1);
    EXPECT_EQ(w->txtME_LZ_AG[0]->text(), "M1");
    EXPECT_EQ(w->txtME_LZ_AG[2]->text(), "MO");
    w->cmdOK->setFocus(Qt::TabFocusReason);
    tippen::Taste(Qt::Key_Return);
    // The streamed front() is evaluated only when the check fails, that is, when the list is not
    // empty.
    EXPECT_TRUE(boxen.texts().empty()) << boxen.texts().front().toStdString();
    // Saved unchanged, the row keeps its slot text.
    EXPECT_EQ(wert("SELECT Zeit_K_Name FROM GR1 WHERE ID = ?", {static_cast<qlonglong>(m1)}), "12:00 - 12:45 M1");
    EXPECT_TRUE(w->txtME_LZ_AG[0]->text().isEmpty());  // saved: the fields are empty again

    // Back in the list, Down loads the second unit.
    w->lvwME_LZ_AG->setFocus(Qt::TabFocusReason);
    // Down moves to the second row and loads it.
    tippen::Taste(Qt::Key_Down);
    EXPECT_EQ(w->DatensatzID, m2);
    EXPECT_EQ(w->txtME_LZ_AG[0]->text(), "M2");

    w->txtME_LZ_AG[4]->setText("13:50");
    boxen.clear();
    boxen.answer(plat::mb::No);
    // Up after typing asks first; the No queued above keeps the row.
    tippen::Taste(Qt::Key_Up);
    EXPECT_EQ(boxen.texts(),
              std::vector<QString>{"Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?"});
    EXPECT_EQ(w->DatensatzID, m2);
    EXPECT_EQ(w->txtME_LZ_AG[4]->text(), "13:50");
    // The selection stays on the second row, where the input was typed.
    EXPECT_EQ(w->lvwME_LZ_AG->selectedIndex(), 2);
}

TEST_F(Editor, ListeZeigtIDsMitNullenUndSortiertNachZahlen) {
    // IDs are inserted out of order and with different digit counts.
    db.insert("GR1", {{"ID", 12345}, {"K_Name", "B"}, {"Tag", "MO"}, {"Zeit", "12:00 - 12:45"}});
    db.insert("GR1", {{"ID", 12}, {"K_Name", "A"}, {"Tag", "DI"}, {"Zeit", "09:00 - 09:45"}});
    frmME_LZ_AG* w = oeffnen("MensaKorrektur");
    ASSERT_EQ(w->lvwME_LZ_AG->itemCount(), 2);
    // The display pads to four digits (12 becomes 0012), while the key pads to five.
    EXPECT_EQ(w->lvwME_LZ_AG->itemText(1), "0012");
    EXPECT_EQ(w->lvwME_LZ_AG->itemKey(1), "A00012");
    EXPECT_EQ(w->lvwME_LZ_AG->itemText(2), "12345");
    EXPECT_EQ(w->lvwME_LZ_AG->itemKey(2), "A12345");
    // Clicking column 6 twice sorts it and then reverses it, so the first row changes.
    w->lvwME_LZ_AG_ColumnClick(6);  // "Zeit"
    const QString erst = w->lvwME_LZ_AG->subItem(1, 6);
    w->lvwME_LZ_AG_ColumnClick(6);
    EXPECT_NE(w->lvwME_LZ_AG->subItem(1, 6), erst);
    const QString vorher = w->lvwME_LZ_AG->itemText(1);
    w->lvwME_LZ_AG_ColumnClick(7);  // "Unterrichtseinheit": no sort
    EXPECT_EQ(w->lvwME_LZ_AG->itemText(1), vorher);
}

}  // namespace

// Moving a work group to another weekday replaces what its pupils hold there in the same slot: the user is
// told who loses what and decides; No leaves everything as it was.
class Verlegen : public Editor {
protected:
    void SetUp() override {
        Editor::SetUp();
        // The choir is on Tuesday; cooking and dancing hold the same time on Wednesday.
        chor = arbeitsgruppe("CHOR", "Chor", "DI", "14:00", "15:00");
        arbeitsgruppe("KOCH", "Kochen", "MI", "14:00", "15:00");
        arbeitsgruppe("TANZ", "Tanzen", "MI", "14:00", "15:00");
        // a loses cooking and b loses dancing. c has the choir in slot 2 with a free Wednesday. d
        // is not in the choir. e's Wednesday holds the choir in lowercase.
        a = schueler("A", "1a", {{"GR3_DI", kChor}, {"GR3_MI", kKoch}});
        b = schueler("B", "1b", {{"GR3_DI", kChor}, {"GR3_MI", kTanz}});
        c = schueler("C", "1c", {{"GR4_DI", kChor}});                                    // nothing on Wednesday
        d = schueler("D", "1d", {{"GR3_MI", kKoch}});                                    // not in the choir
        e = schueler("E", "1e", {{"GR3_DI", kChor}, {"GR3_MI", "14:00 - 15:00 chor"}});  // the choir already
        // Each test starts with the choir row loaded and its day changed to MI; it only has to
        // press OK.
        w = oeffnen("ArbeitsgruppeKorrektur");
        zeileWaehlen(w, chor);
        w->txtME_LZ_AG[2]->setText("MI");
    }

    // Builds the expected question from one line per lost booking.
    static QString frage(const QStringList& zeilen) {
        return "Die Arbeitsgruppe „Chor“ wird von DI auf MI verlegt. Dabei werden Buchungen überschrieben, die "
               "Schülerinnen und Schüler am MI bereits haben:\n\n" +
               zeilen.join('\n') + "\n\nSollen diese Buchungen überschrieben werden? Bei „Nein“ wird nichts geändert.";
    }

    const QString kChor = "14:00 - 15:00 CHOR", kKoch = "14:00 - 15:00 KOCH", kTanz = "14:00 - 15:00 TANZ";
    std::int64_t chor = 0;
    int a = 0, b = 0, c = 0, d = 0, e = 0;
    frmME_LZ_AG* w = nullptr;
};

TEST_F(Verlegen, NenntWerWasVerliertUndNeinLaesstAllesWieEsWar) {
    const QStringList vorher = abbild();
    boxen.answer(plat::mb::No);
    w->cmdOK->click();
    ASSERT_EQ(boxen.shown().size(), 1u);
    // Only a's cooking and b's dancing are listed, one pupil each, with the slot in parentheses.
    // e's lowercase choir text and the bookings of c and d are not counted as losses.
    EXPECT_EQ(boxen.shown()[0].text, frage({"1 Schüler/Schülerin verliert „14:00 - 15:00 KOCH“ (1.AG-MI)",
                                            "1 Schüler/Schülerin verliert „14:00 - 15:00 TANZ“ (1.AG-MI)"}));
    EXPECT_EQ(boxen.shown()[0].title, "Arbeitsgruppe verlegen");
    EXPECT_EQ(boxen.shown()[0].style, plat::mb::YesNo + plat::mb::Question + plat::mb::DefaultButton2);
    // Pressing Enter on this box means No.
    EXPECT_EQ(plat::defaultAnswerOf(boxen.shown()[0].style), plat::mb::No);
    // After No nothing is written, and the input and loaded row remain.
    EXPECT_EQ(abbild(), vorher);
    EXPECT_EQ(w->txtME_LZ_AG[2]->text(), "MI");  // the input stays
    EXPECT_EQ(w->DatensatzID, chor);

    boxen.answer(plat::mb::Yes);
    w->cmdOK->click();
    // After Yes, a, b and e have Tuesday's slot 1 emptied and hold the choir on Wednesday.
    EXPECT_EQ(boxen.shown().size(), 2u);
    for (int id : {a, b, e}) {
        EXPECT_EQ(feld(id, "GR3_DI"), "");
        EXPECT_EQ(feld(id, "GR3_MI"), kChor);
    }
    // c moves within slot 2, and d keeps cooking.
    EXPECT_EQ(feld(c, "GR4_DI"), "");
    EXPECT_EQ(feld(c, "GR4_MI"), kChor);
    EXPECT_EQ(feld(d, "GR3_MI"), kKoch);
    // The new day is stored in GR7.
    EXPECT_EQ(wert("SELECT Tag FROM GR7 WHERE ID = ?", {chor}), "MI");
    // After the move the fields are emptied.
    EXPECT_EQ(w->txtME_LZ_AG[0]->text(), "");
}

TEST_F(Verlegen, EineBuchungAnderswoNachDerFrageGehtNichtStillVerloren) {
    // While the question is open, another workstation books C (who moves along in slot 2) into TANZ on
    // Wednesday and takes B's TANZ away.
    QStringList anderswo;
    // The hook runs the other workstation's change at the first box only; the guard on anderswo
    // stops it from running again.
    boxen.onShow = [&](const plat::ShownBox&) {
        if (!anderswo.isEmpty()) return;
        andererArbeitsplatz([&] {
            db.execute("UPDATE Stammdaten SET GR4_MI = ? WHERE ID = ?", {kTanz, c});
            db.execute("UPDATE Stammdaten SET GR3_MI = '' WHERE ID = ?", {b});
        });
        anderswo = abbild();
    };
    // The answers are queued in order: Yes to the first question, No to the second.
    boxen.answer(plat::mb::Yes);
    boxen.answer(plat::mb::No);
    w->cmdOK->click();
    ASSERT_EQ(boxen.shown().size(), 2u);
    // The second box reports the change and asks again with the new state: TANZ is now lost in
    // slot 2 by c instead of slot 1 by b.
    EXPECT_EQ(boxen.shown()[1].text,
              "Die Buchungen am MI wurden inzwischen an einem anderen Arbeitsplatz geändert. Es wurde noch nichts "
              "gespeichert. Bitte entscheiden Sie neu:\n\n" +
                  frage({"1 Schüler/Schülerin verliert „14:00 - 15:00 KOCH“ (1.AG-MI)",
                         "1 Schüler/Schülerin verliert „14:00 - 15:00 TANZ“ (2.AG-MI)"}));
    EXPECT_EQ(abbild(), anderswo);  // nothing of this workstation written, the other's booking kept
    // The booking made elsewhere is kept.
    EXPECT_EQ(feld(c, "GR4_MI"), kTanz);
    EXPECT_EQ(w->txtME_LZ_AG[2]->text(), "MI");

    // Agreed to now, the move replaces what was named.
    boxen.answer(plat::mb::Yes);
    w->cmdOK->click();
    EXPECT_EQ(boxen.shown().size(), 3u);
    // c and b both receive the choir, and d still keeps cooking.
    EXPECT_EQ(feld(c, "GR4_MI"), kChor);
    EXPECT_EQ(feld(b, "GR3_MI"), kChor);
    EXPECT_EQ(feld(d, "GR3_MI"), kKoch);
}

TEST_F(Editor, EineUngueltigeUhrzeitWirdMitIhremFeldGenannt) {
    const std::int64_t mo = einheit("GR1", "M1", "Mittag", "MO", "12:00", "12:45");
    frmME_LZ_AG* w = oeffnen("MensaKorrektur");
    zeileWaehlen(w, mo);
    const QStringList vorher = abbild();
    // 25:99 is typed over the loaded start time.
    w->txtME_LZ_AG[3]->setText("25:99");
    w->cmdOK->click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Die Uhrzeit „25:99“ im Feld „Zeit von“ ist ungültig.\nBitte geben "
                                                  "Sie die Zeit im Format hh:mm (00:00 bis 24:00) ein."});
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(boxen.shown()[0].title, "Überprüfung Eingabe");
    // Only the start field is marked, and the typed text stays for correction.
    EXPECT_EQ(markierteFelder(w), QList<int>{3});
    EXPECT_EQ(w->txtME_LZ_AG[3]->text(), "25:99");
    EXPECT_EQ(abbild(), vorher);

    // A work group's correction says the same of its end.
    const std::int64_t ag = arbeitsgruppe("FUSS", "Fußball", "MO", "13:30", "15:00");
    w = oeffnen("ArbeitsgruppeKorrektur");
    zeileWaehlen(w, ag);
    boxen.clear();
    // A dot instead of a colon is refused as well.
    w->txtME_LZ_AG[4]->setText("15.00");
    w->cmdOK->click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Die Uhrzeit „15.00“ im Feld „Zeit bis“ ist ungültig.\nBitte geben "
                                                  "Sie die Zeit im Format hh:mm (00:00 bis 24:00) ein."});
    // The stored time is unchanged.
    EXPECT_EQ(wert("SELECT Zeit FROM GR3 WHERE ID = ?", {ag}), "13:30 - 15:00");
}

// A unit stored ending before it begins (made before the window checked it): its correction names the two
// fields until the end is after the start; its deletion, whose times cannot be changed, goes through.
TEST_F(Editor, EinEndeVorDemBeginnWirdBeimKorrigierenGenanntUndLoeschenGehtDennoch) {
    // Both rows are stored with the end before the start.
    const std::int64_t mo = einheit("GR2", "L1", "Lernen", "MO", "14:00", "13:00");
    const std::int64_t di = einheit("GR2", "L1", "Lernen", "DI", "14:00", "13:00");
    frmME_LZ_AG* w = oeffnen("LernzeitKorrektur");
    zeileWaehlen(w, mo);
    const QStringList vorher = abbild();
    // OK with no edit is refused, because the loaded times are checked.
    w->cmdOK->click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{frmME_LZ_AG::Meldung_Ende_Vor_Beginn("14:00", "13:00")});
    EXPECT_EQ(markierteFelder(w), (QList<int>{3, 4}));
    EXPECT_EQ(abbild(), vorher);
    // A later end lets the correction pass.
    w->txtME_LZ_AG[4]->setText("14:45");
    boxen.clear();
    w->cmdOK->click();
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_EQ(wert("SELECT Zeit FROM GR2 WHERE ID = ?", {mo}), "14:00 - 14:45");

    w = oeffnen("LernzeitLöschen");
    zeileWaehlen(w, di);
    boxen.answer(plat::mb::Yes);
    w->cmdOK->click();
    // Deleting shows only its question; the times are not checked.
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Wollen Sie die Daten wirklich löschen?"});
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM GR2 WHERE ID = ?", {di}), 0);
}

// A correction that gives a unit the slot text of another unit of its day would leave two units whose pupils
// can no longer be told apart: it is refused, naming that unit, before any question and any write.
namespace {

// The refusal text names the other unit's slot and its day.
QString slotVorhanden(const QString& slot, const QString& tag) {
    return "Eintrag * " + slot + " * für den Tag * " + tag +
           " * bereits vorhanden. Überprüfen Sie Ihre Eingabe\nEs wurde nichts geändert.";
}

TEST_F(Editor, ArbeitsgruppeAufDenTagIhresZwillingsWirdAbgelehnt) {
    // Football on Monday and on Wednesday, each with its own pupils in every work-group slot.
    const QString fuss = "14:00 - 15:00 FUSS", koch = "14:00 - 15:00 KOCH";
    const std::int64_t mo = arbeitsgruppe("FUSS", "Fußball", "MO", "14:00", "15:00");
    arbeitsgruppe("FUSS", "Fußball", "MI", "14:00", "15:00");
    arbeitsgruppe("KOCH", "Kochen", "MI", "14:00", "15:00");
    // For each of the five slots: one pupil on Monday, one on Wednesday and one on both, each with
    // a note.
    for (const QString gr : {"GR3", "GR4", "GR5", "GR6", "GR7"}) {
        const int m = schueler("Mo" + gr, "1a", {{gr + "_MO", fuss}});
        const int w = schueler("Mi" + gr, "1b", {{gr + "_MI", fuss}});
        schueler("Beide" + gr, "1c", {{gr + "_MO", fuss}, {gr + "_MI", fuss}});
        notiz(m, gr, "MO", "Fußball", "14:00 - 15:00", fuss);
        notiz(w, gr, "MI", "Fußball", "14:00 - 15:00", fuss);
    }
    // k would lose cooking on Wednesday, so a move there would ask about k.
    const int k = schueler("Koch", "1d", {{"GR3_MO", fuss}, {"GR3_MI", koch}});  // a move would ask about her
    listentext("Arbeitsgruppe", "FUSS", "Fußball", "MI", "14:00 - 15:00", fuss);
    frmME_LZ_AG* w = oeffnen("ArbeitsgruppeKorrektur");
    zeileWaehlen(w, mo);
    w->txtME_LZ_AG[2]->setText("MI");
    // Field 5 is filled too, to show that every field's input stays after the refusal.
    w->txtME_LZ_AG[5]->setText("Frau Berg");
    const QStringList vorher = abbild();

    boxen.answer(plat::mb::Yes);  // a question about the move would be agreed to
    w->cmdOK->click();
    // Only the refusal appears; the move question is never asked.
    EXPECT_EQ(boxen.texts(), std::vector<QString>{slotVorhanden(fuss, "MI")});
    EXPECT_EQ(abbild(), vorher);
    // The day and both times are marked.
    EXPECT_EQ(markierteFelder(w), (QList<int>{2, 3, 4}));
    EXPECT_EQ(w->txtME_LZ_AG[2]->text(), "MI");  // the input stays
    EXPECT_EQ(w->txtME_LZ_AG[5]->text(), "Frau Berg");
    EXPECT_EQ(w->DatensatzID, mo);

    // The same unit on a free day is a move like any other.
    boxen.clear();
    // Tuesday holds no football, so the move is allowed.
    w->txtME_LZ_AG[2]->setText("DI");
    w->cmdOK->click();
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_EQ(wert("SELECT Tag FROM GR7 WHERE ID = ?", {mo}), "DI");
    // k's Monday football moves to Tuesday, and Wednesday's cooking stays.
    EXPECT_EQ(feld(k, "GR3_DI"), fuss);
    EXPECT_EQ(feld(k, "GR3_MI"), koch);
    // The two GR5 pupils booked on Wednesday keep their booking.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE GR5_MI = ?", {fuss}), 2);
}

TEST_F(Editor, KorrekturAufDenSlotEinerAnderenEinheitDesTagesWirdAbgelehnt) {
    struct Einheit {
        const char* tabelle;
        const char* kName;
        const char* lName;
        const char* tag;
        const char* von;
        const char* bis;
    };
    struct Fall {
        const char* name;
        const char* modus;
        Einheit gewaehlt;
        Einheit andere;
        const char* von;  // the corrected times
        const char* bis;
        bool abgelehnt;
    };
    // Refused: the new slot equals another unit's slot on the same day in the same table, with
    // short names compared case-insensitively. Allowed: the same slot on another day, in another
    // table, or a slot left unchanged beside a twin.
    const std::vector<Fall> faelle = {
        {"Mensa: die zweite Sitzung desselben Kurznamens",
         "MensaKorrektur",
         {"GR1", "M1", "Mittag", "MO", "12:00", "12:45"},
         {"GR1", "M1", "Mittag", "MO", "12:45", "13:30"},
         "12:45",
         "13:30",
         true},
        {"Lernzeit: ein Kurzname in anderer Schreibweise",
         "LernzeitKorrektur",
         {"GR2", "L1", "Lernen", "DI", "14:00", "15:00"},
         {"GR2", "l1", "Hausaufgaben", "DI", "15:00", "16:00"},
         "15:00",
         "16:00",
         true},
        {"Arbeitsgruppe: eine neue Zeit am selben Tag",
         "ArbeitsgruppeKorrektur",
         {"GR3", "TANZ", "Tanzen", "DO", "14:00", "15:00"},
         {"GR3", "TANZ", "Tanzen", "DO", "15:00", "16:00"},
         "15:00",
         "16:00",
         true},
        {"Mensa: derselbe Slot an einem anderen Tag",
         "MensaKorrektur",
         {"GR1", "M2", "Mittag", "MO", "11:00", "11:45"},
         {"GR1", "M2", "Mittag", "DI", "11:45", "12:30"},
         "11:45",
         "12:30",
         false},
        {"Lernzeit: derselbe Slot in der Mensa",
         "LernzeitKorrektur",
         {"GR2", "L2", "Lernen", "MI", "13:00", "14:00"},
         {"GR1", "L2", "Lernen", "MI", "14:00", "15:00"},
         "14:00",
         "15:00",
         false},
        {"Mensa: der eigene Slot bleibt, auch neben einem Zwilling",
         "MensaKorrektur",
         {"GR1", "M3", "Mittag", "FR", "12:00", "12:45"},
         {"GR1", "M3", "Mittag spät", "FR", "12:00", "12:45"},
         "12:00",
         "12:45",
         false},
    };
    db.insert("Unterrichtseinheiten", {{"ID", 1}, {"Zeit", "11:30 - 12:15"}});
    // Work groups are created with arbeitsgruppe, the others with einheit.
    auto anlegen = [&](const Einheit& e) {
        return QString(e.tabelle) == "GR3" ? arbeitsgruppe(e.kName, e.lName, e.tag, e.von, e.bis)
                                           : einheit(e.tabelle, e.kName, e.lName, e.tag, e.von, e.bis);
    };
    // The slot text is built the same way the code under test builds it.
    auto slot = [](const Einheit& e) { return mdlEinheiten::Slot_Text(e.von, e.bis, e.kName); };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::int64_t id = anlegen(f.gewaehlt);
        anlegen(f.andere);
        // Pupil A holds the chosen unit, and B holds the other one.
        const int a = schueler("A", "1a", {{QString(f.gewaehlt.tabelle) + "_" + f.gewaehlt.tag, slot(f.gewaehlt)}});
        const int b = schueler("B", "1b", {{QString(f.andere.tabelle) + "_" + f.andere.tag, slot(f.andere)}});
        frmME_LZ_AG* w = oeffnen(QString::fromUtf8(f.modus));
        zeileWaehlen(w, id);
        w->txtME_LZ_AG[3]->setText(f.von);
        w->txtME_LZ_AG[4]->setText(f.bis);
        // A lesson unit is chosen so that an allowed correction can be checked for storing it.
        w->cmbUE->setCurrentIndex(w->cmbUE->findText("11:30 - 12:15"));
        const QStringList vorher = abbild();
        boxen.clear();
        w->cmdOK->click();
        const QString neu = mdlEinheiten::Slot_Text(f.von, f.bis, f.gewaehlt.kName);
        if (f.abgelehnt) {
            EXPECT_EQ(boxen.texts(), std::vector<QString>{slotVorhanden(slot(f.andere), f.andere.tag)});
            EXPECT_EQ(abbild(), vorher);
            EXPECT_EQ(w->txtME_LZ_AG[3]->text(), f.von);
            EXPECT_EQ(w->txtME_LZ_AG[4]->text(), f.bis);
            EXPECT_TRUE(markiert(w->txtME_LZ_AG[3]));
            EXPECT_TRUE(markiert(w->txtME_LZ_AG[4]));
        } else {
            EXPECT_TRUE(boxen.shown().empty());
            EXPECT_EQ(feld(a, QString(f.gewaehlt.tabelle) + "_" + f.gewaehlt.tag), neu);
            // An allowed correction rewrites A's booking and stores the lesson unit.
            EXPECT_EQ(wert(QStringLiteral("SELECT UE_Zeit FROM %1 WHERE ID = ?").arg(f.gewaehlt.tabelle), {id}),
                      "11:30 - 12:15");
        }
        // In every case B's booking of the other unit stays.
        EXPECT_EQ(feld(b, QString(f.andere.tabelle) + "_" + f.andere.tag), slot(f.andere));
    }
}

TEST_F(Editor, EinZwillingAnderswoAngelegtWaehrendDerFrageWirdBeimSpeichernAbgelehnt) {
    // The user moves Monday football to Wednesday and is asked about a cooking booking there; meanwhile another
    // workstation creates football on Wednesday and books a pupil into it.
    const QString fuss = "14:00 - 15:00 FUSS", koch = "14:00 - 15:00 KOCH";
    const std::int64_t mo = arbeitsgruppe("FUSS", "Fußball", "MO", "14:00", "15:00");
    arbeitsgruppe("KOCH", "Kochen", "MI", "14:00", "15:00");
    const int a = schueler("A", "1a", {{"GR3_MO", fuss}, {"GR3_MI", koch}});
    frmME_LZ_AG* w = oeffnen("ArbeitsgruppeKorrektur");
    zeileWaehlen(w, mo);
    w->txtME_LZ_AG[2]->setText("MI");
    int b = 0;
    QStringList anderswo;
    // At the first box the other workstation creates Wednesday football and books B into it in
    // slot 2.
    boxen.onShow = [&](const plat::ShownBox&) {
        if (!anderswo.isEmpty()) return;
        andererArbeitsplatz([&] {
            arbeitsgruppe("FUSS", "Fußball", "MI", "14:00", "15:00");
            b = schueler("B", "1b", {{"GR4_MI", fuss}});
        });
        anderswo = abbild();
    };
    // Yes agrees to the move question.
    boxen.answer(plat::mb::Yes);
    w->cmdOK->click();
    ASSERT_EQ(boxen.shown().size(), 2u);
    EXPECT_EQ(boxen.shown()[0].title, "Arbeitsgruppe verlegen");
    // The twin is found when saving, after the question, and the save is refused.
    EXPECT_EQ(boxen.shown()[1].text, slotVorhanden(fuss, "MI"));
    // Nothing of this workstation is written, and the other's row and booking remain.
    EXPECT_EQ(abbild(), anderswo);
    EXPECT_EQ(feld(a, "GR3_MO"), fuss);
    EXPECT_EQ(feld(a, "GR3_MI"), koch);
    EXPECT_EQ(feld(b, "GR4_MI"), fuss);
    // The typed day and the loaded row stay.
    EXPECT_EQ(w->txtME_LZ_AG[2]->text(), "MI");  // the input stays
    EXPECT_EQ(w->DatensatzID, mo);
}

}  // namespace
