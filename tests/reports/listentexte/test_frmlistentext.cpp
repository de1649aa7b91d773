// The list-text editor: its three modes, the class, unit and group choice, saving, and a list with several rows.
#include "platform/rtf.h"
#include "reports/Einheitenauswahl.h"
#include "reports/listentexte/frmListentext.h"
#include "reports/listentexte/mdlListentexte.h"
#include "support/berichtstest.h"
#include "support/tippen.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

class Listentexteditor : public berichtstest::BerichtTest {
protected:
    void SetUp() override {
        BerichtTest::SetUp();
        // Two canteen units sharing a long name, listed by time; M1 on two weekdays.
        einheit("GR1", "M2", "Mensa", "12:15 - 12:45", "MO");
        einheit("GR1", "M1", "Mensa", "11:45 - 12:15", "MO");
        einheit("GR1", "M1", "Mensa", "11:45 - 12:15", "MI");
        einheit("GR2", "L1", "Lernzeit 1", "13:30 - 14:15", "MO");
        for (const char* tag : {"DI", "DO"})
            db.insert(QStringLiteral("GR3"), {{"K_Name", "Chor"},
                                              {"L_Name", "Schulchor"},
                                              {"Tag", tag},
                                              {"Zeit", "14:00 - 15:30"},
                                              {"Zeit_K_Name", "14:00 - 15:30 Chor"},
                                              {"Betreuer", "Frau Berger"},
                                              {"Ort", "Aula"}});
        db.insert(QStringLiteral("GR3"), {{"K_Name", "Kunst"},
                                          {"L_Name", "Kunst & Werken"},
                                          {"Tag", "MO"},
                                          {"Zeit", "15:30 - 16:30"},
                                          {"Zeit_K_Name", "15:30 - 16:30 Kunst"}});
    }
    void TearDown() override {
        plat::unload<frmListentext>();
        BerichtTest::TearDown();
    }
    void einheit(const char* tabelle, const char* kurz, const char* lang, const char* zeit, const char* tag) {
        db.insert(QString::fromLatin1(tabelle),
                  {{"K_Name", kurz},
                   {"L_Name", lang},
                   {"Tag", tag},
                   {"Zeit", zeit},
                   {"Zeit_K_Name", QStringLiteral("%1 %2").arg(QString::fromLatin1(zeit), QString::fromLatin1(kurz))}});
    }
    void text(const char* typ, const char* klasse, const char* slot, const char* vorher) {
        db.insert(QStringLiteral("ME_LZ_AG_Notizen"), {{"Typ", typ},
                                                       {"Klasse", klasse},
                                                       {"Zeit_K_Name", slot},
                                                       {"Anmerkung_V", plat::plainTextToRtf(QString::fromUtf8(vorher))},
                                                       {"Anmerkung_N", plat::plainTextToRtf(QStringLiteral("nach"))}});
    }
    frmListentext* oeffnen(const char* tag) {
        frmListentext* w = plat::form<frmListentext>();
        w->Tag = QString::fromLatin1(tag);
        w->show();
        w->Form_Activate();
        return w;
    }
    static void waehlen(QComboBox* c, int i) {
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    QStringList gespeichert() {
        return testenv::rows(db, QStringLiteral("SELECT Typ, Klasse, L_Name, K_Name, Tag, Zeit, Zeit_K_Name, Betreuer, "
                                                "Ort FROM ME_LZ_AG_Notizen ORDER BY ID"));
    }
};

}  // namespace

TEST_F(Listentexteditor, CanteenModeStartsAtLetterAAndTheEarliestUnitAndFollowsTheChoice) {
    text("Mensa", "A", "11:45 - 12:15 M1", "A früh");
    text("Mensa", "B", "11:45 - 12:15 M1", "B früh");
    text("Mensa", "B", "12:15 - 12:45 M2", "B spät");
    text("Lernzeit", "A", "11:45 - 12:15 M1", "falscher Typ");
    frmListentext* w = oeffnen("Mensa");
    EXPECT_EQ(w->caption(), QStringLiteral("Listentexte"));
    EXPECT_TRUE(w->frmAuswahl[0]->isVisible());
    EXPECT_FALSE(w->frmAuswahl[1]->isVisible());
    EXPECT_EQ(w->frmAuswahl[0]->title(), QStringLiteral("MENSA"));
    EXPECT_EQ(w->lblME_LZ->text(), QStringLiteral("ME:"));
    ASSERT_EQ(w->cmbKlasse->count(), 4);
    EXPECT_EQ(w->cmbKlasse->currentText(), QStringLiteral("A"));
    ASSERT_EQ(w->cmbME_LZ->count(), 2);  // one entry per unit, by time
    EXPECT_EQ(w->cmbME_LZ->itemText(0), QStringLiteral("Mensa"));
    // The drop-down list tells the two apart by their times; the box's text is the long name.
    EXPECT_EQ(Einheitenauswahl::Angezeigt(w->cmbME_LZ, 0), QStringLiteral("Mensa  (11:45 - 12:15)"));
    EXPECT_EQ(Einheitenauswahl::Angezeigt(w->cmbME_LZ, 1), QStringLiteral("Mensa  (12:15 - 12:45)"));
    EXPECT_EQ(w->cmbME_LZ->currentText(), QStringLiteral("Mensa"));
    EXPECT_EQ(w->txtZeit->text(), QStringLiteral("11:45 - 12:15"));
    EXPECT_EQ(w->rtfListentext[0]->toPlainText(), QStringLiteral("A früh"));
    EXPECT_EQ(w->rtfListentext[1]->toPlainText(), QStringLiteral("nach"));

    struct Fall {
        int klasse, einheit;
        const char* zeit;
        const char* vorher;
    };
    const Fall faelle[] = {
        {1, 0, "11:45 - 12:15", "B früh"}, {1, 1, "12:15 - 12:45", "B spät"}, {2, 1, "12:15 - 12:45", ""}};
    for (const Fall& f : faelle) {
        waehlen(w->cmbKlasse, f.klasse);
        waehlen(w->cmbME_LZ, f.einheit);
        EXPECT_EQ(w->txtZeit->text(), QString::fromLatin1(f.zeit));
        EXPECT_EQ(w->rtfListentext[0]->toPlainText(), QString::fromUtf8(f.vorher)) << f.klasse << f.einheit;
    }

    // OK stores the pair under letter C and the later unit, and hides the window.
    w->rtfListentext[0]->setPlainText(QStringLiteral("l'été"));
    w->rtfListentext[1]->setPlainText(QStringLiteral("€ 5"));
    w->cmdOK->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(gespeichert().last(),
              QStringLiteral("Mensa|C|Mensa|M2|<null>|12:15 - 12:45|12:15 - 12:45 M2|<null>|<null>"));
    // The next activation starts again at A; letter C shows what was saved.
    w = oeffnen("Mensa");
    EXPECT_EQ(w->cmbKlasse->currentText(), QStringLiteral("A"));
    waehlen(w->cmbKlasse, 2);
    waehlen(w->cmbME_LZ, 1);
    EXPECT_EQ(w->rtfListentext[0]->toPlainText(), QStringLiteral("l'été"));
    EXPECT_EQ(w->rtfListentext[1]->toPlainText(), QStringLiteral("€ 5"));

    // Study-time mode reads its own units and texts.
    w = oeffnen("Lernzeit");
    EXPECT_EQ(w->frmAuswahl[0]->title(), QStringLiteral("LERNZEIT"));
    EXPECT_EQ(w->lblME_LZ->text(), QStringLiteral("LZ:"));
    EXPECT_EQ(w->cmbME_LZ->count(), 1);
    EXPECT_EQ(w->txtZeit->text(), QStringLiteral("13:30 - 14:15"));
    EXPECT_EQ(w->rtfListentext[0]->toPlainText(), QString());

    // Without units nothing of the unit shown before stays behind to save under.
    db.execute(QStringLiteral("DELETE FROM GR2"));
    w = oeffnen("Lernzeit");
    EXPECT_EQ(w->cmbME_LZ->count(), 0);
    EXPECT_EQ(w->txtZeit->text(), QString());
    EXPECT_EQ(w->txtZeit_K_Name->text(), QString());
    EXPECT_TRUE(boxen.shown().empty());
}

TEST_F(Listentexteditor, WorkGroupModeShowsTheGroupRowAndStoresItOnTheFirstSave) {
    frmListentext* w = oeffnen("Arbeitsgruppe");
    EXPECT_FALSE(w->frmAuswahl[0]->isVisible());
    EXPECT_TRUE(w->frmAuswahl[1]->isVisible());
    ASSERT_EQ(w->cmbText->count(), 3);  // the choir meets twice: listed once per weekday row
    EXPECT_EQ(w->cmbText->itemText(1), QStringLiteral("Schulchor"));
    EXPECT_EQ(w->cmbText->itemText(2), QStringLiteral("Schulchor"));
    EXPECT_EQ(w->cmbText->currentText(), QStringLiteral("Kunst & Werken"));
    EXPECT_EQ(w->txtText[3]->text(), QString());  // no supervisor stored: an empty box
    waehlen(w->cmbText, 2);
    QStringList details;
    for (QLineEdit* t : w->txtText) details << t->text();
    EXPECT_EQ(details, QStringList({"Chor", "DI", "14:00 - 15:30", "Frau Berger", "Aula"}));
    w->rtfListentext[0]->setPlainText(QStringLiteral("Bitte Noten mitbringen"));
    w->cmdOK->click();
    EXPECT_EQ(
        gespeichert(),
        QStringList({"Arbeitsgruppe|<null>|Schulchor|Chor|DI|14:00 - 15:30|14:00 - 15:30 Chor|Frau Berger|Aula"}));
    w = oeffnen("Arbeitsgruppe");
    waehlen(w->cmbText, 1);
    EXPECT_EQ(w->rtfListentext[0]->toPlainText(), QStringLiteral("Bitte Noten mitbringen"));
    // BEENDEN hides without saving.
    w->rtfListentext[0]->setPlainText(QStringLiteral("verworfen"));
    w->cmdBeenden->click();
    EXPECT_FALSE(w->isVisible());
    mdlAllgemein::Datenbank_Oeffnen();
    Listentexttabelle::AG_Liste ag;
    ag.lName = QStringLiteral("Schulchor");
    EXPECT_EQ(plat::rtfToPlainText(Listentexttabelle::Lesen(ag).texte.vorher),
              QStringLiteral("Bitte Noten mitbringen"));
}

// A database of an older version holds two rows for the list of letter A and unit M1: the editor offers the one
// of the list's own slot text (not the lower ID under the unit's other time), and OK writes the texts into it and
// leaves the other row as it was. OK with the texts as loaded writes nothing.
TEST_F(Listentexteditor, TwoRowsForOneListOfferTheListsOwnAndTheSaveWritesOnlyIt) {
    const auto zeile = [&](const char* klasse, const char* slot, const char* vorher) {
        db.insert(QStringLiteral("ME_LZ_AG_Notizen"),
                  {{"Typ", "Mensa"},
                   {"Klasse", klasse},
                   {"K_Name", "M1"},
                   {"Zeit_K_Name", slot},
                   {"Anmerkung_V", plat::plainTextToRtf(QString::fromUtf8(vorher))}});
    };
    zeile("A", "12:00 - 12:30 M1", "Freitag");
    zeile("A", "11:45 - 12:15 M1", "eigene");
    zeile("B", "12:00 - 12:30 M1", "Klasse B");
    frmListentext* w = oeffnen("Mensa");
    ASSERT_EQ(w->txtZeit_K_Name->text(), QStringLiteral("11:45 - 12:15 M1"));
    EXPECT_EQ(w->rtfListentext[0]->toPlainText(), QStringLiteral("eigene"));
    waehlen(w->cmbKlasse, 1);
    EXPECT_EQ(w->rtfListentext[0]->toPlainText(), QStringLiteral("Klasse B"));  // by short name
    waehlen(w->cmbKlasse, 0);
    const QStringList vorher = testenv::rows(db, QStringLiteral("SELECT * FROM ME_LZ_AG_Notizen ORDER BY ID"));
    w->cmdOK->click();  // nothing typed
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(testenv::rows(db, QStringLiteral("SELECT * FROM ME_LZ_AG_Notizen ORDER BY ID")), vorher);
    w = oeffnen("Mensa");
    w->rtfListentext[0]->setPlainText(QStringLiteral("neu getippt"));
    w->cmdOK->click();
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_FALSE(w->isVisible());
    const QStringList danach =
        testenv::rows(db, QStringLiteral("SELECT Klasse, Zeit_K_Name, Anmerkung_V FROM ME_LZ_AG_Notizen ORDER BY ID"));
    ASSERT_EQ(danach.size(), 3);
    EXPECT_TRUE(danach[0].startsWith("A|12:00 - 12:30 M1|") && danach[0].contains("Freitag"));
    EXPECT_TRUE(danach[1].startsWith("A|11:45 - 12:15 M1|") && danach[1].contains("neu getippt"));
    w = oeffnen("Mensa");
    EXPECT_EQ(w->rtfListentext[0]->toPlainText(), QStringLiteral("neu getippt"));
    w->rtfListentext[0]->setPlainText(QStringLiteral("noch einmal"));

    // A save the database refuses is reported in German and loses nothing of what was typed.
    boxen.clear();
    db.execute(QStringLiteral("DROP TABLE ME_LZ_AG_Notizen"));
    w->cmdOK->click();
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_TRUE(boxen.shown()[0].text.startsWith(QStringLiteral("Die Listentexte wurden nicht gespeichert.")));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->rtfListentext[0]->toPlainText(), QStringLiteral("noch einmal"));
    EXPECT_FALSE(gConn.isOpen());
}

TEST_F(Listentexteditor, ControlsCarryTheirNames) {
    frmListentext* w = oeffnen("Mensa");
    for (const char* name : {"frmAuswahl(0)", "frmAuswahl(1)", "cmbKlasse", "cmbME_LZ", "txtZeit", "txtZeit_K_Name",
                             "txtK_Name", "cmbText", "txtText(4)", "lblText(0)", "frmListentexte", "rtfListentext(0)",
                             "rtfListentext(1)", "lblListentext(1)", "cmdOK", "cmdBeenden", "lblME_LZ", "lblLangname"})
        EXPECT_NE(w->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
}

// As the list dialogs: a letter typed in any case and with blanks is the list's letter, one not offered is refused
// by name; another letter or unit while texts are typed asks first (Nein keeps texts and choice). Back with typed
// texts, the chosen work group is found again by its row after a group before it went.
TEST_F(Listentexteditor, ChoicesAreTypedOrPickedAsInTheListDialogsAndAskBeforeTypedTextsGo) {
    text("Mensa", "B", "11:45 - 12:15 M1", "für B");
    frmListentext* w = oeffnen("Mensa");
    ::tippen::Gesetzt(w->cmbKlasse, " b");
    QTest::keyClick(w->cmbKlasse, Qt::Key_Return);
    EXPECT_EQ(w->cmbKlasse->currentText(), "B");
    EXPECT_EQ(w->rtfListentext[0]->toPlainText(), "für B");
    ::tippen::Gesetzt(w->cmbKlasse, "E");
    QTest::keyClick(w->cmbKlasse, Qt::Key_Return);
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Die Klasse „E“ steht nicht in der Liste. Bitte wählen Sie eine "
                                                  "Klasse aus der Liste aus!"});
    EXPECT_EQ(w->cmbKlasse->currentText(), "B");

    // A name that two units carry, typed while one of them is chosen: that one stays.
    waehlen(w->cmbME_LZ, 1);
    ASSERT_EQ(w->txtZeit_K_Name->text(), "12:15 - 12:45 M2");
    ::tippen::Gesetzt(w->cmbME_LZ, "mensa");
    QTest::keyClick(w->cmbME_LZ, Qt::Key_Return);
    EXPECT_EQ(w->cmbME_LZ->currentText(), "Mensa");
    EXPECT_EQ(w->txtZeit_K_Name->text(), "12:15 - 12:45 M2");
    waehlen(w->cmbME_LZ, 0);

    w->rtfListentext[0]->setPlainText("für B getippt");
    for (QComboBox* c : {w->cmbKlasse, w->cmbME_LZ}) {
        boxen.clear();
        boxen.answer(plat::mb::No);
        waehlen(c, 1 - c->currentIndex());
        EXPECT_EQ(boxen.texts(),
                  std::vector<QString>{"Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?"});
        EXPECT_EQ(w->cmbKlasse->currentText(), "B");
        EXPECT_EQ(w->txtZeit_K_Name->text(), "11:45 - 12:15 M1");
        EXPECT_EQ(w->rtfListentext[0]->toPlainText(), "für B getippt");
    }
    boxen.answer(plat::mb::Yes);
    waehlen(w->cmbKlasse, 0);
    EXPECT_EQ(w->cmbKlasse->currentText(), "A");
    EXPECT_EQ(w->rtfListentext[0]->toPlainText(), "");

    w = oeffnen("Arbeitsgruppe");
    waehlen(w->cmbText, 2);  // the choir's Thursday row
    w->rtfListentext[0]->setPlainText("Bitte Noten mitbringen");
    db.execute("DELETE FROM GR3 WHERE K_Name = 'Kunst'");
    w->Form_Activate();
    EXPECT_EQ(w->cmbText->currentIndex(), 1);
    EXPECT_EQ(Einheitenauswahl::Zeilen(w->cmbText, 1),
              std::vector<std::int64_t>{db.scalar("SELECT ID FROM GR3 WHERE Tag = 'DO'").toLong()});
    EXPECT_EQ(w->rtfListentext[0]->toPlainText(), "Bitte Noten mitbringen");
    db.execute("DELETE FROM GR3 WHERE Tag = 'DO'");
    w->Form_Activate();
    EXPECT_EQ(w->cmbText->currentText(), "");
    boxen.clear();
    w->cmdOK->click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Bitte wählen Sie eine Arbeitsgruppe aus der Liste aus!"});
    EXPECT_EQ(w->rtfListentext[0]->toPlainText(), "Bitte Noten mitbringen");
}
