// The slot-note window on a real database file: opened from the pupil window's note marks, its
// set-up per group and booking, saving, emptying, deleting, and its pupil kept against other windows.
#include "notizen_fixture.h"

#include "pupils/Bildknopf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <functional>

using namespace notiztest;

namespace {

const QString kSlot = QStringLiteral("11:30 - 12:00 ME1");
const QString kText = QStringLiteral("Mutter's Hinweis: \"keine Nüsse\" <b>wichtig</b>");

class SlotNotiz : public Notizen {
protected:
    // Clicks a mark and waits until the note window is built.
    frmSCH_Notiz* klicken(pupils::Bildknopf* marke) {
        EXPECT_FALSE(marke->isHidden());
        QTest::mouseClick(marke, Qt::LeftButton);
        auto* n = plat::form<frmSCH_Notiz>();
        EXPECT_TRUE(QTest::qWaitForWindowActive(n));
        return n;
    }

    // Opens the window directly on a booking; the pupil carries this workstation's lock, as it does
    // while the pupil window holds it.
    frmSCH_Notiz* oeffnen(const NotizAuftrag& a) {
        stempel(a.schuelerId, stempelText(QDateTime::currentDateTime()), QStringLiteral("PC-A"));
        wegschalten();
        auto* n = plat::form<frmSCH_Notiz>();
        n->Oeffnen(a);
        EXPECT_TRUE(QTest::qWaitForWindowActive(n));
        return n;
    }
};

TEST_F(SlotNotiz, NewNoteFromTheMarkIsStoredAndEmptyingItDeletesIt) {
    slot(1, "MO", kSlot, "Mensa früh");
    schueler("Adler", "Tim", "1a", 1);
    const int berg = schueler("Berg", "Uwe", "2a", 2, {{"GR1_MO", kSlot}});
    frmSchuelerIn* s = schuelerFenster(2);
    ASSERT_EQ(s->gehaltenerSchueler(), berg);

    frmSCH_Notiz* n = klicken(s->N_GR1[0]);
    EXPECT_EQ(n->Tag, "GR1");
    EXPECT_EQ(gNotizTag, "MO");
    EXPECT_FALSE(gNotizVorhanden);
    EXPECT_EQ(n->lblUe1->text(), "Notiz MENSA\nMO  " + kSlot);
    EXPECT_EQ(n->txtSchuelerIn->text(), "Berg Uwe");
    EXPECT_FALSE(n->imgNotiz[0]->isHidden());
    EXPECT_TRUE(n->imgNotiz[1]->isHidden());
    EXPECT_EQ(n->chkKeineTeilnahme->text(), "Notiz Wochenplan, keine ME Teilnahme");
    EXPECT_TRUE(n->rtfNotiz->toPlainText().isEmpty());

    n->rtfNotiz->setPlainText(kText);
    n->chkKeineTeilnahme->setChecked(true);
    QTest::mouseClick(n->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(n->isHidden());
    EXPECT_EQ(zeilen("SCH_Notiz", "SCH_ID, GR, L_Name, Tag, Tag_Zahl, Zeit, Zeit_K_Name, Notiz, WP_Notiz"),
              QStringList{QStringLiteral("%1|GR1|Mensa früh|MO|0|11:30 - 12:00|%2|%3|1").arg(berg).arg(kSlot, kText)});

    // The pupil window comes back, loads the pupil again and shows the existing-note mark.
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    EXPECT_EQ(s->gehaltenerSchueler(), berg);
    EXPECT_TRUE(s->N_GR1[0]->isHidden());
    ASSERT_FALSE(s->Y_GR1[0]->isHidden());

    // Opened on the existing note it shows the text exactly; emptied, OK deletes it.
    n = klicken(s->Y_GR1[0]);
    EXPECT_TRUE(gNotizVorhanden);
    EXPECT_EQ(n->rtfNotiz->toPlainText(), kText);
    n->rtfNotiz->clear();
    QTest::mouseClick(n->cmdOK, Qt::LeftButton);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM SCH_Notiz"), 0);
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    EXPECT_FALSE(s->N_GR1[0]->isHidden());
    EXPECT_TRUE(s->Y_GR1[0]->isHidden());
    EXPECT_TRUE(boxen.shown().empty());
}

TEST_F(SlotNotiz, ExistingNoteChangesOnlyItsTextAndAnEmptyNewNoteIsStored) {
    slot(3, "DO", "14:00 - 15:30 FB", "Fußball");
    slot(3, "MO", "14:00 - 15:30 FB", "Fußball");
    const int id = schueler("Adler", "Tim", "1a", 1, {{"GR3_DO", "14:00 - 15:30 FB"}});
    db.insert("SCH_Notiz", {{"SCH_ID", id},
                            {"GR", "GR3"},
                            {"L_Name", "Fußball"},
                            {"Tag", "DO"},
                            {"Tag_Zahl", 3},
                            {"Zeit", "14:00 - 15:30"},
                            {"Zeit_K_Name", "14:00 - 15:30 FB"},
                            {"Notiz", "alt"},
                            {"WP_Notiz", ""}});
    frmSCH_Notiz* n = oeffnen({id, "GR3", "DO", "14:00 - 15:30 FB", true});
    EXPECT_EQ(n->rtfNotiz->toPlainText(), "alt");
    n->rtfNotiz->setPlainText("neu");
    n->chkKeineTeilnahme->setChecked(true);
    n->cmdOK_Click();
    EXPECT_EQ(zeilen("SCH_Notiz", "Notiz, WP_Notiz, Tag_Zahl"), QStringList{"neu||3"});

    // A new note with an empty box is stored all the same (the check box keeps its tick).
    n = oeffnen({id, "GR3", "MO", "14:00 - 15:30 FB", false});
    EXPECT_TRUE(n->chkKeineTeilnahme->isChecked());
    n->chkKeineTeilnahme->setChecked(false);
    n->cmdOK_Click();
    EXPECT_EQ(zeilen("SCH_Notiz", "Tag, Notiz, WP_Notiz"), (QStringList{"DO|neu|", "MO||"}));
}

TEST_F(SlotNotiz, HeadingTickAndCaptionFollowGroupAndStoredBooking) {
    struct Fall {
        QString gr, tag, buchung, ueberschrift, teilnahme;
        bool gruen;
    };
    const QString s = QStringLiteral("13:00 - 14:00 X");
    const Fall faelle[] = {
        {"GR1", "DI", s, "Notiz MENSA\nDI  " + s, "Notiz Wochenplan, keine ME Teilnahme", true},
        {"GR2", "MI", s, "Notiz LERNZEIT\nMI  " + s, "Notiz Wochenplan, keine LZ Teilnahme", true},
        {"GR7", "FR", s, "Notiz ARBEITSGRUPPE\nFR  " + s, "Notiz Wochenplan, keine AG Teilnahme", true},
        {"GR2", "MO", "", "Notiz Wochenplan - MO  " + s, "Notiz Wochenplan, keine LZ Teilnahme", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE((f.gr + f.tag).toStdString());
        const int id = schueler("Adler", "Tim", "1a", 1, {{f.gr + "_" + f.tag, f.buchung}});
        frmSCH_Notiz* n = oeffnen({id, f.gr, f.tag, s, false});
        EXPECT_EQ(n->lblUe1->text(), f.ueberschrift);
        EXPECT_EQ(n->chkKeineTeilnahme->text(), f.teilnahme);
        EXPECT_EQ(!n->imgNotiz[0]->isHidden(), f.gruen);
        EXPECT_EQ(!n->imgNotiz[1]->isHidden(), !f.gruen);
        EXPECT_EQ(n->imgNotiz[1]->y(), plat::twips(240));
        n->hide();
    }
}

TEST_F(SlotNotiz, WritesForThePupilItWasOpenedForWhateverAnotherWindowChooses) {
    slot(1, "MO", kSlot, "Mensa");
    einheit("08:00 - 08:45");
    const int adler = schueler("Adler", "Tim", "1a", 1, {{"GR1_MO", kSlot}});
    const int berg = schueler("Berg", "Uwe", "2a", 2, {{"GR1_MO", kSlot}});
    frmSchuelerIn* s = schuelerFenster(1);
    frmSCH_Notiz* n = klicken(s->N_GR1[0]);

    // The day-plan notes window chooses Berg meanwhile.
    auto* wp = plat::form<frmWP_Notizen>();
    wp->Tag = "Neu";
    aktivieren(wp);
    wp->lvwStammdaten->selectIndex(2);
    wp->lvwStammdaten_ItemClick();
    ASSERT_EQ(gDatensatzID, berg);

    // Back in the note window: its activation still names Adler, and OK writes for Adler.
    aktivieren(n);
    EXPECT_EQ(n->txtSchuelerIn->text(), "Adler Tim");
    n->rtfNotiz->setPlainText("für Adler");
    n->cmdOK_Click();
    EXPECT_EQ(zeilen("SCH_Notiz", "SCH_ID, Notiz"), QStringList{QStringLiteral("%1|für Adler").arg(adler)});
}

TEST_F(SlotNotiz, WritesNothingOnceThisWorkstationNoLongerHoldsThePupil) {
    slot(1, "MO", kSlot, "Mensa");
    const int adler = schueler("Adler", "Tim", "1a", 1, {{"GR1_MO", kSlot}});
    schueler("Berg", "Uwe", "2a", 2, {{"GR1_MO", kSlot}});
    db.insert(
        "SCH_Notiz",
        {{"SCH_ID", adler}, {"GR", "GR1"}, {"Tag", "MO"}, {"Tag_Zahl", 0}, {"Zeit_K_Name", kSlot}, {"Notiz", "alt"}});
    // The refusal says what was not done, and names the workstation that holds the pupil now.
    auto meldung = [](const QString& wer, const char* was) {
        return wer + QStringLiteral(" Die Notiz wurde nicht ") + QString::fromUtf8(was) +
               QStringLiteral("! Ihre Eingaben bleiben erhalten; bitte wählen Sie den Schüler / die Schülerin später "
                              "erneut aus.");
    };
    const QString niemand =
        QStringLiteral("Der Datensatz des Schülers / der Schülerin wird an diesem Arbeitsplatz nicht mehr bearbeitet.");
    struct Fall {
        const char* name;
        std::function<void(frmSchuelerIn*)> sperreWeg;
        QString wer;  // the refusal's first sentence
    };
    const Fall faelle[] = {
        {"the pupil window loaded another pupil",
         [](frmSchuelerIn* s) {
             s->lvwStammdaten->selectIndex(2);
             s->ListViewStammdaten_Click();
         },
         niemand},
        {"the pupil window was closed", [](frmSchuelerIn* s) { s->cmdBeenden_Click(); }, niemand},
        {"another workstation took the pupil over",
         [this, adler](frmSchuelerIn*) { stempel(adler, stempelText(QDateTime::currentDateTime()), "PC-B"); },
         QStringLiteral("Der Datensatz wird gerade von PC-B bearbeitet.")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frmSchuelerIn* s = schuelerFenster(1);
        ASSERT_EQ(s->gehaltenerSchueler(), adler);
        frmSCH_Notiz* n = klicken(s->Y_GR1[0]);
        f.sperreWeg(s);
        aktivieren(n);
        boxen.clear();

        n->rtfNotiz->setPlainText("neu");
        n->cmdOK_Click();
        boxen.answer(plat::mb::Yes);
        n->cmdLoeschen_Click();

        EXPECT_EQ(boxen.texts(), (std::vector<QString>{meldung(f.wer, "gespeichert"), "Notiz wirklich löschen?",
                                                       meldung(f.wer, "gelöscht")}));
        EXPECT_FALSE(n->isHidden());
        EXPECT_EQ(n->rtfNotiz->toPlainText(), "neu");
        EXPECT_EQ(zeilen("SCH_Notiz", "SCH_ID, Notiz"), QStringList{QStringLiteral("%1|alt").arg(adler)});
        n->hide();
        stempel(adler, QString(), QString());
    }
}

TEST_F(SlotNotiz, DeleteAsksAndRemovesEveryNoteOfPupilGroupAndDay) {
    const int id = schueler("Adler", "Tim", "1a", 1, {{"GR2_MI", "13:00 - 14:00 LZ1"}});
    const int anderer = schueler("Berg", "Uwe", "2a", 2);
    auto notiz = [this](int sch, const QString& gr, const QString& tag, const QString& slotText) {
        db.insert("SCH_Notiz", {{"SCH_ID", sch}, {"GR", gr}, {"Tag", tag}, {"Zeit_K_Name", slotText}, {"Notiz", "n"}});
    };
    notiz(id, "GR2", "MI", "13:00 - 14:00 LZ1");
    notiz(id, "GR2", "MI", "15:00 - 16:00 LZ2");  // an older slot of the same day
    notiz(id, "GR2", "DO", "13:00 - 14:00 LZ1");
    notiz(id, "GR1", "MI", "13:00 - 14:00 LZ1");
    notiz(anderer, "GR2", "MI", "13:00 - 14:00 LZ1");
    const QStringList vorher = zeilen("SCH_Notiz");

    frmSCH_Notiz* n = oeffnen({id, "GR2", "MI", "13:00 - 14:00 LZ1", true});
    boxen.answer(plat::mb::No);
    QTest::mouseClick(n->cmdLoeschen, Qt::LeftButton);
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(boxen.shown()[0].text, "Notiz wirklich löschen?");
    EXPECT_EQ(boxen.shown()[0].title, "Notiz löschen");
    EXPECT_EQ(boxen.shown()[0].style, plat::mb::YesNo + plat::mb::Critical);
    EXPECT_FALSE(n->isHidden());
    EXPECT_EQ(zeilen("SCH_Notiz"), vorher);

    boxen.answer(plat::mb::Yes);
    n->cmdLoeschen_Click();
    EXPECT_TRUE(n->isHidden());
    EXPECT_EQ(zeilen("SCH_Notiz", "SCH_ID, GR, Tag"),
              (QStringList{QStringLiteral("%1|GR2|DO").arg(id), QStringLiteral("%1|GR1|MI").arg(id),
                           QStringLiteral("%1|GR2|MI").arg(anderer)}));
}

// A note typed and not saved stays when the user comes back to the window or clicks the same mark again; it is
// given up only after the question is answered Ja: before a mark of another booking sets the window up, at
// BEENDEN and at the close box. Nein keeps the booking and the text, and the window is in front. Nothing typed:
// no question.
TEST_F(SlotNotiz, TypingNotSavedStaysAndIsGivenUpOnlyAfterJa) {
    const int id = schueler("Adler", "Tim", "1a", 1, {{"GR1_FR", kSlot}, {"GR1_MO", kSlot}});
    db.insert("SCH_Notiz", {{"SCH_ID", id},
                            {"GR", "GR1"},
                            {"Tag", "FR"},
                            {"Tag_Zahl", 4},
                            {"Zeit_K_Name", kSlot},
                            {"Notiz", "gespeichert"}});
    const NotizAuftrag freitag{id, "GR1", "FR", kSlot, true}, montag{id, "GR1", "MO", kSlot, false};
    const auto frage = [&] {
        ASSERT_EQ(boxen.texts(),
                  std::vector<QString>{"Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?"});
        EXPECT_EQ(boxen.shown().back().title, "NOTIZ");
        EXPECT_EQ(boxen.shown().back().style, plat::mb::YesNo + plat::mb::Question + plat::mb::DefaultButton2);
        boxen.clear();
    };
    frmSCH_Notiz* n = oeffnen(freitag);
    n->rtfNotiz->setPlainText("getippt");

    wegschalten();
    n->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(n));
    n->Oeffnen(freitag);
    EXPECT_EQ(n->rtfNotiz->toPlainText(), "getippt");
    EXPECT_TRUE(boxen.texts().empty());

    // Nein: the other mark, BEENDEN and the close box keep the Friday note with the typing, the window in front.
    boxen.answer(plat::mb::No);
    wegschalten();
    n->Oeffnen(montag);
    frage();
    EXPECT_TRUE(QTest::qWaitForWindowActive(n));
    EXPECT_EQ(n->auftrag().tag, "FR");
    boxen.answer(plat::mb::No);
    QTest::mouseClick(n->cmdBeenden, Qt::LeftButton);
    frage();
    boxen.answer(plat::mb::No);
    n->close();
    frage();
    ASSERT_TRUE(plat::isLoaded<frmSCH_Notiz>());
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->rtfNotiz->toPlainText(), "getippt");

    // Ja at BEENDEN: nothing stored; the next opening shows the stored note and BEENDEN asks nothing.
    boxen.answer(plat::mb::Yes);
    QTest::mouseClick(n->cmdBeenden, Qt::LeftButton);
    frage();
    EXPECT_TRUE(n->isHidden());
    EXPECT_EQ(zeilen("SCH_Notiz", "Notiz"), QStringList{"gespeichert"});
    n = oeffnen(freitag);
    EXPECT_EQ(n->rtfNotiz->toPlainText(), "gespeichert");
    QTest::mouseClick(n->cmdBeenden, Qt::LeftButton);
    EXPECT_TRUE(n->isHidden());
    EXPECT_TRUE(boxen.texts().empty());

    // Ja at another mark: the window is set up for that booking.
    n = oeffnen(freitag);
    n->rtfNotiz->setPlainText("getippt");
    boxen.answer(plat::mb::Yes);
    n->Oeffnen(montag);
    frage();
    ASSERT_TRUE(QTest::qWaitForWindowActive(n));
    EXPECT_EQ(n->auftrag().tag, "MO");
    EXPECT_EQ(n->rtfNotiz->toPlainText(), "");
    EXPECT_EQ(zeilen("SCH_Notiz", "Notiz"), QStringList{"gespeichert"});
}

TEST_F(SlotNotiz, AMissingPupilOrAForeignGroupWritesNothing) {
    const int id = schueler("Adler", "Tim", "1a", 1);
    const NotizAuftrag faelle[] = {
        {id + 1, "GR1", "MO", kSlot, false},  // the pupil row is gone
        {id, "GR1; DROP TABLE Stammdaten", "MO", kSlot, false},
        {id, "GR8", "MO", kSlot, false},
        {id, "GR1", "SA", kSlot, false},
    };
    for (const NotizAuftrag& a : faelle) {
        SCOPED_TRACE(a.gr.toStdString());
        frmSCH_Notiz* n = oeffnen(a);
        EXPECT_FALSE(n->cmdOK->isEnabled());
        EXPECT_FALSE(n->cmdLoeschen->isEnabled());
        EXPECT_TRUE(n->txtSchuelerIn->text().isEmpty());
        n->rtfNotiz->setPlainText("x");
        n->cmdOK_Click();
        n->hide();
    }
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM SCH_Notiz"), 0);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten"), 1);
    EXPECT_TRUE(boxen.shown().empty());
}

// A pupil's name longer than its box shows from its start.
TEST_F(SlotNotiz, ALongPupilNameShowsFromItsStart) {
    slot(3, "DO", "14:00 - 15:30 FB", "Fußball");
    const QString lang = QStringLiteral("Mustermann-Schulze-Oberhausen-Lindenberg");
    const int id = schueler(lang, QStringLiteral("Maximiliane-Friederike"), "1a", 1, {{"GR3_DO", "14:00 - 15:30 FB"}});
    frmSCH_Notiz* n = oeffnen({id, "GR3", "DO", "14:00 - 15:30 FB", false});
    ASSERT_GT(n->txtSchuelerIn->fontMetrics().horizontalAdvance(n->txtSchuelerIn->text()), n->txtSchuelerIn->width());
    EXPECT_TRUE(n->txtSchuelerIn->text().startsWith(lang));
    EXPECT_EQ(n->txtSchuelerIn->cursorPosition(), 0);
}

}  // namespace
