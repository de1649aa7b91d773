// The note windows against another workstation (PC-B) that changes, on a second connection, the unit or
// lesson unit the window offered while this one (PC-A) has it on screen: nothing is stored for a choice
// that no longer exists, the message names it, and what the user typed stays.
#include "notizen_fixture.h"

#include "notes/mdlNotizen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>

using namespace notiztest;

namespace {

const QString kAlt = QStringLiteral("12:30 - 13:05 M2");
const QString kNeu = QStringLiteral("12:30 - 13:10 M2");

class NotizAuswahl : public Notizen {
protected:
    // Opens the slot-note window on a booking; the pupil carries this workstation's lock, as it does
    // while the pupil window holds it.
    frmSCH_Notiz* notizFenster(const NotizAuftrag& a) {
        stempel(a.schuelerId, stempelText(QDateTime::currentDateTime()), QStringLiteral("PC-A"));
        wegschalten();
        auto* n = plat::form<frmSCH_Notiz>();
        n->Oeffnen(a);
        EXPECT_TRUE(QTest::qWaitForWindowActive(n));
        return n;
    }

public:
    // PC-B corrects canteen unit M2 on Monday from 13:05 to 13:10, as the unit editor does: the slot,
    // the bookings and the notes of the booked pupils move to the new slot text.
    void m2VerschiebenAufPcB() {
        db.execute(
            "UPDATE SCH_Notiz SET Zeit = ?, Zeit_K_Name = ? WHERE GR = 'GR1' AND Tag = 'MO' AND "
            "Zeit_K_Name = ?",
            {kNeu.left(13), kNeu, kAlt});
        db.execute("UPDATE Stammdaten SET GR1_MO = ? WHERE GR1_MO = ?", {kNeu, kAlt});
        db.execute("UPDATE GR1 SET Zeit = ?, Zeit_K_Name = ? WHERE Zeit_K_Name = ?", {kNeu.left(13), kNeu, kAlt});
    }
    // PC-B deletes canteen unit M2 of Monday, as the unit editor does.
    void m2LoeschenAufPcB() {
        db.execute("UPDATE Stammdaten SET GR1_MO = '' WHERE GR1_MO = ?", {kAlt});
        db.execute("DELETE FROM GR1 WHERE Zeit_K_Name = ?", {kAlt});
        db.execute("DELETE FROM SCH_Notiz WHERE Zeit_K_Name = ? AND GR = 'GR1'", {kAlt});
    }
    // PC-B gives the unit a new long name; its slot text stays.
    void m2UmbenennenAufPcB() { db.execute("UPDATE GR1 SET L_Name = 'Mittag spät' WHERE Zeit_K_Name = ?", {kAlt}); }

    int notizAnlegen(int sch, const QString& slotText, const QString& text) {
        return static_cast<int>(db.insert("SCH_Notiz", {{"SCH_ID", sch},
                                                        {"GR", "GR1"},
                                                        {"L_Name", "Mittag"},
                                                        {"Tag", "MO"},
                                                        {"Tag_Zahl", 0},
                                                        {"Zeit", slotText.left(13)},
                                                        {"Zeit_K_Name", slotText},
                                                        {"Notiz", text}}));
    }
};

// A slot changed or deleted elsewhere after the pupil window offered it: OK stores nothing under the
// old slot text, names it, and keeps the window and the typed text; the note that moved with the unit
// keeps its text.
TEST_F(NotizAuswahl, SlotNoteForASlotChangedOrDeletedElsewhereIsRefusedAndTheTextStays) {
    const QString meldung = QStringLiteral(
        "Die Einheit 12:30 - 13:05 M2 (MO) wurde inzwischen an einem anderen Arbeitsplatz geändert oder gelöscht. Es "
        "wurde nichts gespeichert! Bitte wählen Sie die Einheit im Schülerfenster erneut aus.");
    const QString meldungNotiz =
        QStringLiteral("Die Notiz zur Einheit ") + meldung.mid(QStringLiteral("Die Einheit ").size());
    struct Fall {
        const char* name;
        bool vorhanden;
        QString getippt;
        void (NotizAuswahl::*aufPcB)();
    };
    const Fall faelle[] = {
        {"new note, unit corrected", false, "neu", &NotizAuswahl::m2VerschiebenAufPcB},
        {"new note, unit deleted", false, "neu", &NotizAuswahl::m2LoeschenAufPcB},
        {"changed note, unit corrected", true, "geändert", &NotizAuswahl::m2VerschiebenAufPcB},
        {"emptied note, unit corrected", true, "", &NotizAuswahl::m2VerschiebenAufPcB},
        {"changed note, unit deleted", true, "geändert", &NotizAuswahl::m2LoeschenAufPcB},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db.execute("DELETE FROM GR1");
        db.execute("DELETE FROM SCH_Notiz");
        db.execute("DELETE FROM Stammdaten");
        slot(1, "MO", kAlt, "Mittag");
        const int id = schueler("Adler", "Tim", "1a", 1, {{"GR1_MO", kAlt}});
        if (f.vorhanden) notizAnlegen(id, kAlt, "alt");
        frmSCH_Notiz* n = notizFenster({id, "GR1", "MO", kAlt, f.vorhanden});
        n->rtfNotiz->setPlainText(f.getippt);
        (this->*f.aufPcB)();
        const QStringList nachPcB = zeilen("SCH_Notiz", "SCH_ID, Zeit_K_Name, Notiz");
        boxen.clear();

        n->cmdOK_Click();
        EXPECT_EQ(boxen.texts(), std::vector<QString>{meldung});
        EXPECT_FALSE(n->isHidden());
        EXPECT_EQ(n->rtfNotiz->toPlainText(), f.getippt);
        EXPECT_EQ(zeilen("SCH_Notiz", "SCH_ID, Zeit_K_Name, Notiz"), nachPcB);
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM SCH_Notiz WHERE Zeit_K_Name = ?", {kAlt}), 0);
        n->hide();
    }

    // The note of the window's slot went by other means (the slot stayed): the same refusal, naming the note.
    db.execute("DELETE FROM GR1");
    db.execute("DELETE FROM Stammdaten");
    slot(1, "MO", kAlt, "Mittag");
    const int id = schueler("Adler", "Tim", "1a", 1, {{"GR1_MO", kAlt}});
    const int notiz = notizAnlegen(id, kAlt, "alt");
    frmSCH_Notiz* n = notizFenster({id, "GR1", "MO", kAlt, true});
    n->rtfNotiz->setPlainText("geändert");
    db.execute("DELETE FROM SCH_Notiz WHERE ID = ?", {notiz});
    boxen.clear();
    n->cmdOK_Click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{meldungNotiz});
    EXPECT_EQ(n->rtfNotiz->toPlainText(), "geändert");
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM SCH_Notiz"), 0);
}

// The slot still stands but its long name changed elsewhere: the new note carries the name the unit has
// at the moment of saving.
TEST_F(NotizAuswahl, NewSlotNoteStoresTheLongNameTheUnitHasWhenSaved) {
    slot(1, "MO", kAlt, "Mittag");
    const int id = schueler("Adler", "Tim", "1a", 1, {{"GR1_MO", kAlt}});
    frmSCH_Notiz* n = notizFenster({id, "GR1", "MO", kAlt, false});
    n->rtfNotiz->setPlainText("neu");
    m2UmbenennenAufPcB();
    n->cmdOK_Click();
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_TRUE(n->isHidden());
    EXPECT_EQ(zeilen("SCH_Notiz", "L_Name, Zeit_K_Name, Notiz"), QStringList{"Mittag spät|" + kAlt + "|neu"});
}

// The lesson unit chosen for a new day-plan note was changed or deleted elsewhere after the list was read:
// nothing is stored, the message names the unit, the unit list is read again (the new time is offered),
// and the pupil, the day and the typed note stay.
TEST_F(NotizAuswahl, NewDayPlanNoteForALessonUnitChangedElsewhereIsRefusedAndTheListIsReadAgain) {
    const QString ue = QStringLiteral("08:00 - 08:45");
    const QString meldung = QStringLiteral(
        "Die Unterrichtseinheit 08:00 - 08:45 wurde inzwischen an einem anderen Arbeitsplatz geändert oder "
        "gelöscht. Die Liste wird neu eingelesen. Es wurde nichts gespeichert!");
    struct Fall {
        const char* name;
        const char* aufPcB;
        QStringList danach;  // the unit list after the refusal
    };
    const Fall faelle[] = {
        {"changed", "UPDATE Unterrichtseinheiten SET Zeit = '08:05 - 08:50'", {"", "08:05 - 08:50"}},
        {"deleted", "DELETE FROM Unterrichtseinheiten", {""}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db.execute("DELETE FROM Unterrichtseinheiten");
        db.execute("DELETE FROM Stammdaten");
        einheit(ue);
        schueler("Adler", "Tim", "1a", 1);
        wegschalten();
        auto* w = plat::form<frmWP_Notizen>();
        w->Tag = QStringLiteral("Neu");
        aktivieren(w);
        w->lvwStammdaten->selectIndex(1);
        w->lvwStammdaten_ItemClick();
        w->cmbUE->setCurrentIndex(w->cmbUE->findText(ue));
        w->cmbTag->setCurrentIndex(w->cmbTag->findText("DI"));
        w->txtNotiz->setText("holt Oma ab");
        db.execute(f.aufPcB);
        boxen.clear();

        w->cmdOK_Click();
        EXPECT_EQ(boxen.texts(), std::vector<QString>{meldung});
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM WP_Notiz"), 0);
        QStringList liste;
        for (int i = 0; i < w->cmbUE->count(); ++i) liste << w->cmbUE->itemText(i);
        EXPECT_EQ(liste, f.danach);
        EXPECT_EQ(w->cmbUE->currentText(), "");
        EXPECT_EQ(w->txtSchueler->text(), "Adler Tim");
        EXPECT_EQ(w->cmbTag->currentText(), "DI");
        EXPECT_EQ(w->txtNotiz->text(), "holt Oma ab");
        w->cmdBeenden_Click();
        plat::unload<frmWP_Notizen>();  // the next case loads the pupil list afresh
    }
}

// The lesson unit of a new, corrected or deleted day-plan note was corrected elsewhere (PC-B, which
// moves the unit's notes along): OK is refused and keeps the typed text; picking the unit again under
// its new time (the only way on) keeps it too, and OK then stores the typed text there (or deletes the
// note that moved).
TEST_F(NotizAuswahl, TypedDayPlanNoteSurvivesPickingTheCorrectedLessonUnitAgain) {
    const QString alt = QStringLiteral("15:30 - 16:15");
    const QString neu = QStringLiteral("15:35 - 16:20");
    const QString meldung = QStringLiteral(
        "Die Unterrichtseinheit 15:30 - 16:15 wurde inzwischen an einem anderen Arbeitsplatz geändert oder "
        "gelöscht. Die Liste wird neu eingelesen. Es wurde nichts gespeichert!");
    struct Fall {
        const char* modus;
        bool notizVorhanden;
        const char* gespeichert;
        bool geloescht;  // no note afterwards
    };
    const Fall faelle[] = {{"Neu", false, "Die Daten wurden gespeichert!", false},
                           {"Korrektur", true, "Korrektur durchgeführt!", false},
                           {"Löschen", true, "Notiz erfolgreich gelöscht!", true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.modus);
        for (const char* t : {"Unterrichtseinheiten", "Stammdaten", "WP_Notiz"})
            db.execute(QStringLiteral("DELETE FROM ") + t);
        einheit(QStringLiteral("08:00 - 08:45"));
        einheit(alt);
        const int id = schueler("Adler", "Tim", "1a", 1);
        if (f.notizVorhanden)
            db.insert("WP_Notiz",
                      {{"ID", 1}, {"SCH_ID", id}, {"UE", alt}, {"Tag", "DI"}, {"Tag_Zahl", 1}, {"Notiz", "alt"}});
        wegschalten();
        auto* w = plat::form<frmWP_Notizen>();
        w->Tag = QString::fromUtf8(f.modus);
        aktivieren(w);
        w->lvwStammdaten->selectIndex(1);
        w->lvwStammdaten_ItemClick();
        w->cmbUE->setCurrentIndex(w->cmbUE->findText(alt));
        w->cmbTag->setCurrentIndex(w->cmbTag->findText("DI"));
        w->txtNotiz->setText("holt Oma ab");

        // PC-B corrects the lesson unit on its own connection; its notes move along with it.
        gPCName = QStringLiteral("PC-B");
        db.execute("UPDATE Unterrichtseinheiten SET Zeit = ? WHERE Zeit = ?", {neu, alt});
        db.execute("UPDATE WP_Notiz SET UE = ? WHERE UE = ?", {neu, alt});
        gPCName = QStringLiteral("PC-A");
        const QStringList nachB = zeilen("WP_Notiz");

        boxen.clear();
        w->cmdOK_Click();
        EXPECT_EQ(boxen.texts(), std::vector<QString>{meldung});
        EXPECT_EQ(zeilen("WP_Notiz"), nachB);
        EXPECT_EQ(w->txtNotiz->text(), "holt Oma ab");

        w->cmbUE->setCurrentIndex(w->cmbUE->findText(neu));  // picked again
        EXPECT_EQ(w->cmbUE->currentText(), neu);
        EXPECT_EQ(w->cmbTag->currentText(), "DI");
        EXPECT_EQ(w->txtNotiz->text(), "holt Oma ab");

        boxen.clear();
        w->cmdOK_Click();
        EXPECT_EQ(boxen.texts(), std::vector<QString>{QString::fromUtf8(f.gespeichert)});
        EXPECT_EQ(zeilen("WP_Notiz", "SCH_ID, UE, Tag, Notiz"),
                  f.geloescht ? QStringList{} : QStringList{QString::number(id) + "|" + neu + "|DI|holt Oma ab"});
        w->cmdBeenden_Click();
        plat::unload<frmWP_Notizen>();
    }
}

}  // namespace
