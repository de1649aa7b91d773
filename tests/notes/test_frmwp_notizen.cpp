// The day-plan notes window on a real database file: the pupil list, the modes with their messages
// and rows, the note lookup, and the record lock between two workstations.
#include "notizen_fixture.h"

#include "app/frmStart.h"
#include "support/tippen.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <functional>
#include <optional>

using namespace notiztest;

namespace {

const QString kUE1 = QStringLiteral("08:00 - 08:45");
const QString kUE2 = QStringLiteral("08:50 - 09:35");

class TagesplanNotizen : public Notizen {
protected:
    // Presses OK and returns the one message it shows.
    QString ok(frmWP_Notizen* w) {
        boxen.clear();
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        EXPECT_EQ(boxen.shown().size(), 1u);
        return boxen.shown().empty() ? QString() : boxen.shown().back().text;
    }
};

TEST_F(TagesplanNotizen, MainWindowMenuEntriesOpenTheWindowInTheirMode) {
    frmStart start;
    const std::tuple<QAction*, QString, QString> faelle[] = {{start.mnuWP_Notizen_Korrektur, "Korrektur", "KORREKTUR"},
                                                             {start.mnuWP_Notizen_Loeschen, "Löschen", "LÖSCHEN"},
                                                             {start.mnuWP_Notizen_Neu, "Neu", "OK"}};
    for (const auto& [eintrag, tag, knopf] : faelle) {
        SCOPED_TRACE(tag.toStdString());
        aktivieren(&start);  // the user goes to the main window's menu
        eintrag->trigger();
        auto* w = plat::form<frmWP_Notizen>();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        EXPECT_EQ(w->Tag, tag);
        EXPECT_EQ(w->cmdOK->text(), knopf);
    }
}

TEST_F(TagesplanNotizen, ListHoldsActivePupilsWithoutSchoolBeginners) {
    db.insert("Stammdaten", {{"ID", 7},
                             {"SCH_Name", "Zander"},
                             {"SCH_Vorname", "Eva"},
                             {"SCH_Geb", "01.02.2015"},
                             {"Klasse", "3b"},
                             {"Schulstufe", 3},
                             {"aktiv", true}});
    schueler("Adler", "Tim", "1a", 1);
    schueler("Anfang", "Lea", "0a", 0);
    db.insert("Stammdaten", {{"SCH_Name", "Berg"}, {"Klasse", "2a"}, {"Schulstufe", 2}, {"aktiv", false}});
    frmWP_Notizen* w = oeffnen("Neu");
    EXPECT_EQ(gAnzahlSchueler, 2);
    ASSERT_EQ(w->lvwStammdaten->itemCount(), 2);
    EXPECT_EQ(w->lvwStammdaten->subItem(1, 1), "Adler");
    EXPECT_EQ(w->lvwStammdaten->itemText(2), "0007");
    EXPECT_EQ(w->lvwStammdaten->itemKey(2), "A00007");
    QStringList zeile;
    for (int c = 1; c <= 4; ++c) zeile << w->lvwStammdaten->subItem(2, c);
    EXPECT_EQ(zeile, (QStringList{"Zander", "Eva", "01.02.2015", "3b"}));
    QStringList koepfe;
    for (int c = 0; c < w->lvwStammdaten->columnHeaderCount(); ++c) koepfe << w->lvwStammdaten->columnHeaderText(c);
    EXPECT_EQ(koepfe, (QStringList{"ID", "Schüler NN", "Schüler VN", "Geb. Datum", "KL"}));
    EXPECT_EQ(w->windowTitle(), "Tagesplan Notizen");
}

TEST_F(TagesplanNotizen, PupilIdsBeyondSixteenBitsAreChosenAndWritten) {
    einheit(kUE1);
    db.insert("Stammdaten", {{"ID", 70000},
                             {"SCH_Name", "Weit"},
                             {"SCH_Vorname", "Ole"},
                             {"Klasse", "4a"},
                             {"Schulstufe", 4},
                             {"aktiv", true}});
    frmWP_Notizen* w = oeffnen("Neu");
    EXPECT_EQ(w->lvwStammdaten->itemKey(1), "A70000");
    waehlen(w, 1);
    EXPECT_EQ(w->gehaltenerSchueler(), 70000);
    eingeben(w, kUE1, "FR", "weit");
    EXPECT_EQ(ok(w), "Die Daten wurden gespeichert!");
    EXPECT_EQ(zeilen("WP_Notiz", "SCH_ID, Tag_Zahl, Notiz"), QStringList{"70000|4|weit"});
    EXPECT_EQ(feld("Stammdaten", 70000, "PC_Name").toString(), "PC-A");
}

TEST_F(TagesplanNotizen, ModesGiveTheirMessagesAndRows) {
    einheit(kUE2);
    einheit(kUE1);
    const int id = schueler("Adler", "Tim", "1a", 1);
    const QString text = QStringLiteral("O'Brien holt ab – <b>Ärztin</b>");
    frmWP_Notizen* w = oeffnen("Neu");
    EXPECT_EQ(w->cmdOK->text(), "OK");
    EXPECT_EQ(w->cmbUE->count(), 3);
    EXPECT_EQ(w->cmbUE->itemText(1), kUE1);  // ordered by time
    waehlen(w, 1);
    EXPECT_EQ(w->txtSchueler->text(), "Adler Tim");

    struct Schritt {
        QString modus, ue, tag, notiz, meldung;
        QStringList zeilen;  // ID|SCH_ID|UE|Tag|Tag_Zahl|Notiz afterwards
    };
    const QString a = QString::number(id);
    const QString neu1 = "1|" + a + "|" + kUE1 + "|DO|3|" + text;
    const QString neu2 = "2|" + a + "|" + kUE2 + "|MO|0|zwei";
    const Schritt schritte[] = {
        {"Neu", kUE1, "DO", text, "Die Daten wurden gespeichert!", {neu1}},
        {"Neu",
         kUE1,
         "DO",
         "doppelt",
         "Notiz bereits vorhanden! Wollen Sie diese korrigieren, wählen sie den Menüpunkt KORREKTUR.",
         {neu1}},
        {"Neu", kUE2, "MO", "zwei", "Die Daten wurden gespeichert!", {neu1, neu2}},
        {"Korrektur", kUE2, "MO", "zwei'", "Korrektur durchgeführt!", {neu1, neu2 + "'"}},
        {"Korrektur", kUE2, "FR", "x", "Kein Datensatz zur Korrektur vorhanden!", {neu1, neu2 + "'"}},
        {"Löschen", kUE1, "DO", "", "Notiz erfolgreich gelöscht!", {neu2 + "'"}},
        {"Löschen", kUE1, "DO", "", "Notiz erfolgreich gelöscht!", {neu2 + "'"}},  // none matched
        {"Neu",
         kUE1,
         "MI",
         "drei",
         "Die Daten wurden gespeichert!",
         {neu2 + "'", "3|" + a + "|" + kUE1 + "|MI|2|drei"}},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE((s.modus + " " + s.tag + " " + s.notiz).toStdString());
        w->hide();
        w = oeffnen(s.modus);
        waehlen(w, 1);
        eingeben(w, s.ue, s.tag, s.notiz);
        EXPECT_EQ(ok(w), s.meldung);
        EXPECT_EQ(zeilen("WP_Notiz"), s.zeilen);
        if (s.modus == "Löschen") {
            EXPECT_EQ(w->cmbUE->currentIndex(), 0);
            EXPECT_EQ(w->cmbTag->currentIndex(), 0);
            EXPECT_TRUE(w->txtNotiz->text().isEmpty());
        } else {
            EXPECT_EQ(w->txtNotiz->text(), s.notiz);  // the fields stay filled
        }
    }
}

TEST_F(TagesplanNotizen, NothingIsCutATooLongNoteIsRefusedWholeAndAStoredLongNoteStaysWhole) {
    einheit(kUE1);
    const int id = schueler("Adler", "Tim", "1a", 1);
    const QString lang = QString(300, QChar(u'ä'));
    const QString gekuerzt =
        "Die Daten konnten nicht gespeichert werden!\n\nDie Notiz hat 300 Zeichen; erlaubt sind "
        "höchstens 255 Zeichen. Bitte kürzen Sie die Notiz.";
    frmWP_Notizen* w = oeffnen("Neu");
    waehlen(w, 1);

    // Typed too long: refused whole, the text stays in the box.
    eingeben(w, kUE1, "MO", lang);
    EXPECT_EQ(w->txtNotiz->text(), lang);
    EXPECT_EQ(ok(w), gekuerzt);
    EXPECT_EQ(w->txtNotiz->text(), lang);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM WP_Notiz"), 0);
    eingeben(w, kUE1, "MO", lang.left(255));
    EXPECT_EQ(ok(w), "Die Daten wurden gespeichert!");
    EXPECT_EQ(feld("WP_Notiz", 1, "Notiz").toString(), lang.left(255));

    // A longer note from a restore shows whole and stays whole when corrected without a change; a
    // change to it is held to the rule.
    const QString gespeichert = QString(400, 'x');
    db.insert("WP_Notiz",
              {{"ID", 2}, {"SCH_ID", id}, {"UE", kUE1}, {"Tag", "DI"}, {"Tag_Zahl", 1}, {"Notiz", gespeichert}});
    w->hide();
    w = oeffnen("Korrektur");
    waehlen(w, 1);
    w->cmbUE->setCurrentIndex(w->cmbUE->findText(kUE1));
    w->cmbTag->setCurrentIndex(w->cmbTag->findText("DI"));
    EXPECT_EQ(w->txtNotiz->text(), gespeichert);
    EXPECT_EQ(ok(w), "Korrektur durchgeführt!");
    EXPECT_EQ(feld("WP_Notiz", 2, "Notiz").toString(), gespeichert);
    w->txtNotiz->setText(gespeichert + "y");
    EXPECT_TRUE(ok(w).startsWith("Die Korrektur wurde nicht durchgeführt!\n\nDie Notiz hat 401 Zeichen"));
    EXPECT_EQ(feld("WP_Notiz", 2, "Notiz").toString(), gespeichert);
    EXPECT_EQ(w->txtNotiz->text(), gespeichert + "y");
}

TEST_F(TagesplanNotizen, WritesNothingOnceAnotherWorkstationHasTakenThePupilOver) {
    einheit(kUE1);
    const int id = schueler("Adler", "Tim", "1a", 1);
    db.insert("WP_Notiz", {{"ID", 1}, {"SCH_ID", id}, {"UE", kUE1}, {"Tag", "MO"}, {"Tag_Zahl", 0}, {"Notiz", "alt"}});
    const QStringList vorher = zeilen("WP_Notiz");
    // The refusal names the workstation that holds the pupil now, as the refusal of a choice does, and says
    // that the note was not saved (in the deletion mode: not deleted).
    struct Fall {
        const char* modus;
        const char* was;
    } faelle[] = {{"Neu", "gespeichert"}, {"Korrektur", "gespeichert"}, {"Löschen", "gelöscht"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.modus);
        frmWP_Notizen* w = oeffnen(QString::fromUtf8(f.modus));
        waehlen(w, 1);
        ASSERT_EQ(w->gehaltenerSchueler(), id);
        // This window's stamp ran out; the other workstation took the pupil.
        stempel(id, stempelText(QDateTime::currentDateTime()), "PC-B");
        eingeben(w, kUE1, "DI", "neu");

        EXPECT_EQ(ok(w), sperreVerloren("PC-B", QString::fromUtf8(f.was)));
        EXPECT_EQ(zeilen("WP_Notiz"), vorher);
        EXPECT_EQ(w->txtNotiz->text(), "neu");
        EXPECT_EQ(feld("Stammdaten", id, "PC_Name").toString(), "PC-B");
        w->hide();
        stempel(id, QString(), QString());
    }
}

TEST_F(TagesplanNotizen, OkChecksNameUnitAndDayInThisOrder) {
    einheit(kUE1);
    schueler("Adler", "Tim", "1a", 1);
    frmWP_Notizen* w = oeffnen("Neu");
    eingeben(w, kUE1, "MO", "x");
    EXPECT_EQ(ok(w), "Kein Schüler/Schülerin ausgewählt!");
    waehlen(w, 1);
    eingeben(w, "", "", "x");
    EXPECT_EQ(ok(w), "Keine Unterrichtseinheit ausgewählt!");
    eingeben(w, kUE1, "", "x");
    EXPECT_EQ(ok(w), "Kein Tag ausgewählt!");

    // Activation with nothing typed empties the fields: the pupil must be chosen again.
    w->txtNotiz->clear();
    w->Form_Activate();
    EXPECT_TRUE(w->txtSchueler->text().isEmpty());
    eingeben(w, kUE1, "MO", "x");
    EXPECT_EQ(ok(w), "Kein Schüler/Schülerin ausgewählt!");
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM WP_Notiz"), 0);
}

TEST_F(TagesplanNotizen, ChoosingAPupilShowsItsFirstNoteAndLookupsFollowUnitAndDay) {
    einheit(kUE1);
    einheit(kUE2);
    const int adler = schueler("Adler", "Tim", "1a", 1);
    const int berg = schueler("Berg", "Uwe", "2a", 2);
    const int clas = schueler("Claus", "Ina", "2a", 2);
    db.insert("WP_Notiz",
              {{"ID", 5}, {"SCH_ID", adler}, {"UE", kUE2}, {"Tag", "DI"}, {"Tag_Zahl", 1}, {"Notiz", "erste"}});
    db.insert("WP_Notiz",
              {{"ID", 6}, {"SCH_ID", adler}, {"UE", kUE1}, {"Tag", "MI"}, {"Tag_Zahl", 2}, {"Notiz", "zweite"}});
    db.insert("WP_Notiz", {{"ID", 7},
                           {"SCH_ID", berg},
                           {"UE", "07:00 - 07:45"},
                           {"Tag", "FR"},
                           {"Tag_Zahl", 4},
                           {"Notiz", "alte Einheit"}});
    frmWP_Notizen* w = oeffnen("Korrektur");

    waehlen(w, 1);
    EXPECT_EQ(w->cmbUE->currentText(), kUE2);
    EXPECT_EQ(w->cmbTag->currentText(), "DI");
    EXPECT_EQ(w->txtNotiz->text(), "erste");
    w->cmbUE->setCurrentIndex(1);
    EXPECT_TRUE(w->txtNotiz->text().isEmpty());
    w->cmbTag->setCurrentIndex(w->cmbTag->findText("MI"));
    EXPECT_EQ(w->txtNotiz->text(), "zweite");

    waehlen(w, 2);  // its unit is no longer in the list
    EXPECT_EQ(w->txtSchueler->text(), "Berg Uwe");
    EXPECT_EQ(w->cmbUE->currentIndex(), 0);
    EXPECT_EQ(w->cmbTag->currentText(), "FR");
    EXPECT_TRUE(w->txtNotiz->text().isEmpty());

    waehlen(w, 3);  // no note
    EXPECT_EQ(w->cmbUE->currentIndex(), 0);
    EXPECT_EQ(w->cmbTag->currentIndex(), 0);
    EXPECT_TRUE(w->txtNotiz->text().isEmpty());
    EXPECT_EQ(w->gehaltenerSchueler(), clas);
    EXPECT_TRUE(boxen.shown().empty());
}

TEST_F(TagesplanNotizen, StampsOfOtherWorkstationsBlockForFiveMinutesEitherWay) {
    // Stamps relative to the moment of the choice; the clock runs on while the test works, so a stamp
    // meant to block stays clear of the 300-second edge on the side where time passing would cross it
    // (the edge itself is tested with a fixed clock in the shell's tests).
    // The window takes its lock at the real time of day. Within five minutes of midnight a stamp built
    // around now may land on the day before or after, and a stamp of another day blocks nothing: such a
    // case expects no lock, whatever the time of day the test runs at.
    einheit(kUE1);
    using Zeit = std::optional<QDateTime>;
    struct Fall {
        const char* name;
        std::function<Zeit(const QDateTime&)> stamp;  // no value: no stamp
        QString pc;
        bool gesperrt;  // on the day of now
    };
    const auto vor = [](int s) { return [s](const QDateTime& t) { return Zeit(t.addSecs(s)); }; };
    const Fall faelle[] = {
        {"290 s before", vor(-290), "PC-B", true},
        {"299 s after", vor(299), "PC-B", true},
        {"300 s before", vor(-300), "PC-B", false},
        {"yesterday", [](const QDateTime& t) { return Zeit(t.addDays(-1)); }, "PC-B", false},
        {"no name", vor(0), "", false},
        {"no stamp", [](const QDateTime&) { return Zeit(); }, "PC-B", false},
        {"this workstation, another record current", vor(0), "PC-A", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const int id = schueler("Adler", "Tim", "1a", 1);
        plat::unload<frmWP_Notizen>();
        frmWP_Notizen* w = oeffnen("Neu");
        // Midnight must not fall between the stamp and the choice.
        while (QTime::currentTime() > QTime(23, 59, 55)) QTest::qWait(500);
        const QDateTime jetzt = QDateTime::currentDateTime();
        const Zeit zeit = f.stamp(jetzt);
        const QString stamp = zeit ? stempelText(*zeit) : QString();
        const bool sperrt = f.gesperrt && zeit && zeit->date() == jetzt.date();
        stempel(id, stamp, f.pc);
        boxen.clear();
        waehlen(w, w->lvwStammdaten->indexOfKey(QStringLiteral("A%1").arg(id, 5, 10, QChar('0'))));
        if (sperrt) {
            EXPECT_EQ(boxen.texts(), std::vector<QString>{gesperrt(f.pc)});
            EXPECT_EQ(w->gehaltenerSchueler(), 0);
            EXPECT_TRUE(w->txtSchueler->text().isEmpty());
            EXPECT_EQ(feld("Stammdaten", id, "ZeitStempel").toString(), stamp);
            eingeben(w, kUE1, "MO", "nicht schreiben");
            EXPECT_EQ(ok(w), "Kein Schüler/Schülerin ausgewählt!");
        } else {
            EXPECT_TRUE(boxen.shown().empty());
            EXPECT_EQ(w->gehaltenerSchueler(), id);
            EXPECT_EQ(feld("Stammdaten", id, "PC_Name").toString(), "PC-A");
        }
        db.execute("DELETE FROM Stammdaten");
    }
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM WP_Notiz"), 0);
}

TEST_F(TagesplanNotizen, TwoWorkstationsShareTheLockOfAPupil) {
    einheit(kUE1);
    const int adler = schueler("Adler", "Tim", "1a", 1);
    const int berg = schueler("Berg", "Uwe", "2a", 2);

    // Workstation B chooses Berg in its own window.
    gPCName = QStringLiteral("PC-B");
    auto* b = new frmWP_Notizen;
    weitere.push_back(b);
    b->Form_Load();
    b->Tag = "Neu";
    b->Form_Activate();
    waehlen(b, 2);
    ASSERT_EQ(b->gehaltenerSchueler(), berg);

    // Workstation A holds Adler, then is refused Berg: it holds none, shows no name and writes nothing.
    gPCName = QStringLiteral("PC-A");
    frmWP_Notizen* a = oeffnen("Neu");
    waehlen(a, 1);
    ASSERT_EQ(a->gehaltenerSchueler(), adler);
    eingeben(a, kUE1, "MO", "für Adler");
    const QString frage = "Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?";
    boxen.answer(plat::mb::Yes);  // the typing is given up for Berg
    waehlen(a, 2);
    EXPECT_EQ(boxen.texts(), (std::vector<QString>{frage, gesperrt("PC-B")}));
    EXPECT_EQ(a->gehaltenerSchueler(), 0);
    EXPECT_TRUE(a->txtSchueler->text().isEmpty());
    EXPECT_TRUE(feld("Stammdaten", adler, "PC_Name").toString().isEmpty());  // given back before
    EXPECT_EQ(feld("Stammdaten", berg, "PC_Name").toString(), "PC-B");
    eingeben(a, kUE1, "MO", "für Adler");
    EXPECT_EQ(ok(a), "Kein Schüler/Schülerin ausgewählt!");
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM WP_Notiz"), 0);

    // Choosing the held pupil again is accepted (the typing goes with it); BEENDEN gives the lock back.
    waehlen(a, 1);
    waehlen(a, 1);
    EXPECT_EQ(a->txtNotiz->text(), "für Adler");
    EXPECT_EQ(a->gehaltenerSchueler(), adler);
    EXPECT_EQ(feld("Stammdaten", adler, "PC_Name").toString(), "PC-A");
    EXPECT_EQ(gDatensatzID, adler);
    boxen.answer(plat::mb::Yes);  // the typing is given up
    a->cmdBeenden_Click();
    EXPECT_TRUE(a->isHidden());
    EXPECT_EQ(gDatensatzID, 0);
    EXPECT_TRUE(feld("Stammdaten", adler, "PC_Name").toString().isEmpty());
    EXPECT_EQ(feld("Stammdaten", berg, "PC_Name").toString(), "PC-B");
}

// Typing not yet saved is never loaded over by a pick of unit or day; once the window has put a note
// into the box (or the typing is saved), a pick shows the note of what is chosen.
TEST_F(TagesplanNotizen, APickDoesNotLoadOverUnsavedTypingButOverWhatTheWindowShowed) {
    einheit(kUE1);
    einheit(kUE2);
    const int id = schueler("Adler", "Tim", "1a", 1);
    db.insert("WP_Notiz", {{"ID", 1}, {"SCH_ID", id}, {"UE", kUE1}, {"Tag", "MO"}, {"Tag_Zahl", 0}, {"Notiz", "eins"}});
    db.insert("WP_Notiz", {{"ID", 2}, {"SCH_ID", id}, {"UE", kUE2}, {"Tag", "MO"}, {"Tag_Zahl", 0}, {"Notiz", "zwei"}});
    frmWP_Notizen* w = oeffnen("Korrektur");
    waehlen(w, 1);
    EXPECT_EQ(w->txtNotiz->text(), "eins");
    w->cmbUE->setCurrentIndex(w->cmbUE->findText(kUE2));
    EXPECT_EQ(w->txtNotiz->text(), "zwei");  // nothing typed: the pick loads

    w->txtNotiz->setText("zwei, neu");
    w->cmbTag->setCurrentIndex(w->cmbTag->findText("DI"));
    EXPECT_EQ(w->txtNotiz->text(), "zwei, neu");  // typed: the pick keeps it
    w->cmbTag->setCurrentIndex(w->cmbTag->findText("MO"));
    EXPECT_EQ(ok(w), "Korrektur durchgeführt!");
    EXPECT_EQ(feld("WP_Notiz", 2, "Notiz").toString(), "zwei, neu");

    w->cmbUE->setCurrentIndex(w->cmbUE->findText(kUE1));
    EXPECT_EQ(w->txtNotiz->text(), "eins");  // saved: the pick loads again
}

// OK never stores an empty note: a new one is refused with a message, and emptying an existing note
// deletes it only when the question is answered with Yes.
TEST_F(TagesplanNotizen, AnEmptyNoteIsNeverStoredAndEmptyingOneDeletesItOnlyAfterAsking) {
    einheit(kUE1);
    const int id = schueler("Adler", "Tim", "1a", 1);
    db.insert("WP_Notiz", {{"ID", 1}, {"SCH_ID", id}, {"UE", kUE1}, {"Tag", "MO"}, {"Tag_Zahl", 0}, {"Notiz", "alt"}});
    const QStringList vorher = zeilen("WP_Notiz");

    frmWP_Notizen* w = oeffnen("Neu");
    waehlen(w, 1);
    eingeben(w, kUE1, "DI", "");
    EXPECT_EQ(ok(w), "Keine Notiz eingegeben! Eine leere Notiz wird nicht gespeichert.");
    EXPECT_EQ(zeilen("WP_Notiz"), vorher);

    w->hide();
    w = oeffnen("Korrektur");
    waehlen(w, 1);
    eingeben(w, kUE1, "DI", "");  // no note on that day: nothing to ask
    EXPECT_EQ(ok(w), "Kein Datensatz zur Korrektur vorhanden!");

    const QString frage =
        "Das Feld Notiz ist leer. Wollen Sie die Notiz (Unterrichtseinheit 08:00 - 08:45, Tag MO) löschen?";
    eingeben(w, kUE1, "MO", "");
    boxen.answer(plat::mb::No);
    EXPECT_EQ(ok(w), frage);
    EXPECT_EQ(boxen.shown().back().style, plat::mb::YesNo + plat::mb::Question);
    EXPECT_EQ(zeilen("WP_Notiz"), vorher);
    EXPECT_EQ(w->cmbUE->currentText(), kUE1);

    boxen.clear();
    boxen.answer(plat::mb::Yes);
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_EQ(boxen.texts(), (std::vector<QString>{frage, "Notiz erfolgreich gelöscht!"}));
    EXPECT_TRUE(zeilen("WP_Notiz").isEmpty());
    EXPECT_EQ(w->cmbUE->currentIndex(), 0);
    EXPECT_EQ(w->cmbTag->currentIndex(), 0);
}

// The pupil list has the focus when the window opens. A row chosen there by keys loads its pupil as a click does,
// once: Space or an arrow key on the row with the focus (in a list of one row the only keys that choose), an arrow
// key onto another row. A pupil that another workstation holds is refused with one message (the keys that choose
// nothing bring no second one), and typing not saved is asked about first (Nein keeps it with the pupil held).
TEST_F(TagesplanNotizen, ARowChosenByKeysLoadsItsPupilAsAClickDoes) {
    einheit(kUE1);
    const int adler = schueler("Adler", "Tim", "1a", 1);
    db.insert("WP_Notiz",
              {{"ID", 1}, {"SCH_ID", adler}, {"UE", kUE1}, {"Tag", "DI"}, {"Tag_Zahl", 1}, {"Notiz", "Logopädie"}});
    for (const Qt::Key taste : {Qt::Key_Space, Qt::Key_Down, Qt::Key_Up}) {
        SCOPED_TRACE(static_cast<int>(taste));
        frmWP_Notizen* w = oeffnen("Korrektur");
        ASSERT_EQ(w->lvwStammdaten->itemCount(), 1);
        ASSERT_EQ(w->lvwStammdaten->selectedIndex(), 0);
        ASSERT_TRUE(w->lvwStammdaten->hasFocus());
        boxen.clear();
        tippen::Taste(taste);
        EXPECT_TRUE(boxen.shown().empty());
        EXPECT_EQ(w->gehaltenerSchueler(), adler);
        EXPECT_EQ(w->txtSchueler->text(), "Adler Tim");
        EXPECT_EQ(w->cmbUE->currentText(), kUE1);
        EXPECT_EQ(w->cmbTag->currentText(), "DI");
        EXPECT_EQ(w->txtNotiz->text(), "Logopädie");
        EXPECT_EQ(feld("Stammdaten", adler, "PC_Name").toString(), "PC-A");
        plat::unload<frmWP_Notizen>();  // the next opening loads the window afresh, no row chosen
        EXPECT_TRUE(feld("Stammdaten", adler, "PC_Name").toString().isEmpty());
    }

    // Berg, below Adler, is held by PC-B: Down onto his row refuses him once.
    const int berg = schueler("Berg", "Uwe", "2a", 2);
    stempel(berg, stempelText(QDateTime::currentDateTime()), QStringLiteral("PC-B"));
    frmWP_Notizen* w = oeffnen("Neu");
    ASSERT_EQ(w->lvwStammdaten->itemCount(), 2);
    boxen.clear();
    tippen::Taste(Qt::Key_Space);
    ASSERT_EQ(w->gehaltenerSchueler(), adler);
    w->txtNotiz->setText("holt ab");  // typed for Adler, not saved
    const QString frage = "Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?";
    boxen.answer(plat::mb::No);
    tippen::Taste(Qt::Key_Down);
    EXPECT_EQ(boxen.texts(), std::vector<QString>{frage});
    EXPECT_EQ(w->gehaltenerSchueler(), adler);
    EXPECT_EQ(w->lvwStammdaten->selectedIndex(), 1);
    EXPECT_EQ(w->txtNotiz->text(), "holt ab");
    boxen.clear();
    boxen.answer(plat::mb::Yes);
    tippen::Taste(Qt::Key_Down);
    EXPECT_EQ(boxen.texts(), (std::vector<QString>{frage, gesperrt("PC-B")}));
    EXPECT_EQ(w->gehaltenerSchueler(), 0);
    EXPECT_TRUE(w->txtSchueler->text().isEmpty());
    EXPECT_TRUE(feld("Stammdaten", adler, "PC_Name").toString().isEmpty());
    EXPECT_EQ(feld("Stammdaten", berg, "PC_Name").toString(), "PC-B");

    // Keys that choose nothing on his row bring no second refusal and load nothing.
    boxen.clear();
    for (const Qt::Key taste : {Qt::Key_Right, Qt::Key_Left, Qt::Key_B, Qt::Key_F5}) tippen::Taste(taste);
    EXPECT_TRUE(boxen.texts().empty());
    EXPECT_EQ(w->gehaltenerSchueler(), 0);
    EXPECT_TRUE(w->txtSchueler->text().isEmpty());
    EXPECT_EQ(w->lvwStammdaten->selectedIndex(), 2);
}

// Enter on the button with the focus presses it once, as Space does.
TEST_F(TagesplanNotizen, EnterOnTheFocusedButtonPressesItOnce) {
    frmWP_Notizen* w = oeffnen("Neu");
    QSignalSpy gedrueckt(w->cmdOK, &QAbstractButton::clicked);
    w->cmdOK->setFocus(Qt::TabFocusReason);
    boxen.clear();
    tippen::Taste(Qt::Key_Return);
    EXPECT_EQ(gedrueckt.count(), 1);
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Kein Schüler/Schülerin ausgewählt!"});

    w->cmdBeenden->setFocus(Qt::TabFocusReason);
    tippen::Taste(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(w->isHidden());
}

}  // namespace
