// The pupil window's live overlap check with its lights and lesson times, the note marks with the
// guarded slot change, and the fee set-up and sums.
#include "test_frmschuelerin_fixture.h"

#include "pupils/Bildknopf.h"
#include "reports/tagesplan/ZeitUeberschneidungen.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace fenstertest;

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QColor rot() { return QColor::fromRgb(frmSchuelerIn::FarbeRot); }
QColor gruen() { return QColor::fromRgb(frmSchuelerIn::FarbeGruen); }

// ---- The overlap check ----

TEST_F(SchuelerFenster, OverlapLightsFollowSlotsLessonsAndExemptions) {
    frmSchuelerIn* w = oeffnen(Modus::Neu);
    struct Fall {
        const char* name;
        QStringList texte;  // texts for groups 1, 2, ... on Monday
        QString beginn, ende, beginnNM, endeNM;
        bool rot;
    };
    const Fall faelle[] = {
        {"slots that touch", {"12:00 - 12:45 M1", "12:45 - 13:30 L1"}, "", "", "", "", false},
        {"slots that overlap", {"12:00 - 12:45 M1", "12:30 - 13:00 L1"}, "", "", "", "", true},
        {"the same slot twice", {"12:00 - 12:45 M1", "", "12:00 - 12:45 M1"}, "", "", "", "", true},
        {"a work group inside another",
         {"", "", "14:00 - 16:00 A", "", "", "", "14:30 - 15:00 B"},
         "",
         "",
         "",
         "",
         true},
        {"slot into the lessons", {"12:30 - 13:15 M1"}, "08:00", "13:00", "", "", true},
        {"slot after the lessons", {"13:00 - 13:45 M1"}, "08:00", "13:00", "", "", false},
        {"slot ends at the lesson begin", {"07:30 - 08:00 F"}, "08:00", "13:00", "", "", false},
        {"slot across the lesson begin", {"07:30 - 08:30 F"}, "08:00", "13:00", "", "", true},
        {"slot starts with the lessons", {"08:00 - 08:45 F"}, "08:00", "13:00", "", "", true},
        {"lesson begin unset", {"10:00 - 10:30 F"}, "", "13:00", "", "", true},
        {"times 00:00 are unset", {"10:00 - 10:30 F"}, "00:00", "00:00", "00:00", "00:00", false},
        {"afternoon lessons", {"15:00 - 15:30 M1"}, "", "", "14:00", "16:00", true},
        {"afternoon touching", {"13:30 - 14:00 M1"}, "", "", "14:00", "16:00", false},
        {"one-digit hours", {"9:05 - 10:15 F", "10:15 - 11:00 L"}, "", "", "", "", false},
        // the end comes from the time range, not from a colon in the short name
        {"colon in the short name", {"12:00 - 12:45 AG 13:30", "13:00 - 13:30 X"}, "", "", "", "", false},
        {"typed texts without times", {"abc", "12:", "- 12:30", "12:00 - 12:45 M1"}, "08:00", "12:10", "", "", true},
        {"only unreadable texts", {"abc", "12:", "Essen"}, "08:00", "13:00", "", "", false},
        // one time only: a slot of no length at it, as the overlap report reads a stored booking
        {"a single time inside the lessons", {"12:00 Essen"}, "08:00", "13:00", "", "", true},
        {"a single time after the lessons", {"13:30 Essen"}, "08:00", "13:00", "", "", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (int n = 1; n <= 7; ++n) w->cmbGR(n, 0)->setEditText(n <= f.texte.size() ? f.texte[n - 1] : QString());
        w->txtU_Beginn[0]->setText(f.beginn);
        w->txtU_Ende[0]->setText(f.ende);
        w->txtU_BeginnNM[0]->setText(f.beginnNM);
        w->txtU_EndeNM[0]->setText(f.endeNM);
        w->Check_ZeitUeberschneidungen_Vor_Datenuebernahme();
        EXPECT_EQ(w->UeberschneidungGefunden, f.rot);
        EXPECT_EQ(frmSchuelerIn::Hintergrund(w->lblAmpel[0]), f.rot ? rot() : gruen());
        for (int d = 1; d < 5; ++d) EXPECT_EQ(frmSchuelerIn::Hintergrund(w->lblAmpel[d]), gruen());
    }

    // A ticked weekday shows the button face and never counts.
    w->cmbGR1[4]->setEditText("12:00 - 12:45 M1");
    w->cmbGR2[4]->setEditText("12:30 - 13:00 L1");
    w->chkUe_Nein[4]->setChecked(true);
    w->Check_ZeitUeberschneidungen_Vor_Datenuebernahme();
    EXPECT_EQ(frmSchuelerIn::Hintergrund(w->lblAmpel[4]), frmSchuelerIn::FarbeKnopfflaeche());
    w->chkUe_Nein[4]->setChecked(false);
    w->Timer1_Timer();
    EXPECT_EQ(frmSchuelerIn::Hintergrund(w->lblAmpel[4]), rot());
}

TEST_F(SchuelerFenster, SavingRefusesAClashOnlyWhileTheCheckIsOnAndTheDayCounts) {
    slot(1, "FR", "12:00 - 12:45 M1");
    slot(2, "FR", "12:30 - 13:00 L1");
    slot(2, "FR", "12:45 - 13:30 L2");
    gZeitUeberschneidungPruefen = true;
    frmSchuelerIn* w = oeffnen(Modus::Neu);
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(w->Timer1->interval(), 500);
    eintragen(w, "Zeit", "Lea", "", "1a");
    w->cmbGR1[4]->setCurrentIndex(1);
    w->cmbGR2[4]->setCurrentIndex(1);
    w->SSTab1->setCurrentIndex(2);
    const QStringList vorher = abbild();
    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Bei den Zeiten gibt es Überschneidungen."});
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);
    EXPECT_EQ(abbild(), vorher);

    // exempted Friday: saved
    w->chkUe_Nein[4]->setChecked(true);
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Die Klasse 1a wurde erstellt!"});
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE GR2_FR = '12:30 - 13:00 L1'"), 1);

    // touching slots pass the check
    w = oeffnen(Modus::Neu);
    eintragen(w, "Zeit", "Tom", "", "1a");
    w->cmbGR1[4]->setCurrentIndex(1);
    w->cmbGR2[4]->setCurrentIndex(2);
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE SCH_Vorname = 'Tom'"), 1);

    // with the check off a clash is saved
    gZeitUeberschneidungPruefen = false;
    w = oeffnen(Modus::Neu);
    EXPECT_FALSE(w->Timer1->isActive());
    eintragen(w, "Zeit", "Ida", "", "1a");
    w->cmbGR1[4]->setCurrentIndex(1);
    w->cmbGR2[4]->setCurrentIndex(1);
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE SCH_Vorname = 'Ida'"), 1);
}

// AKTIVIEREN checks the times as a correction does when it stores input typed, with the lights shown and a day
// that can be taken out; without input it sets only aktiv and checks nothing.
TEST_F(SchuelerFenster, AReActivationChecksTheTimesOnlyWhenItStoresInputTyped) {
    slot(1, "FR", "12:00 - 12:45 M1");
    slot(2, "FR", "12:30 - 13:00 L1");
    const Felder zusammen = {{"GR1_FR", "12:00 - 12:45 M1"}, {"GR2_FR", "12:30 - 13:00 L1"}};
    const int alt = schueler("Alt", "Ada", "1a", 1, false, zusammen);
    const int weg = schueler("Weg", "Ole", "1a", 1, false, zusammen);
    gZeitUeberschneidungPruefen = true;
    frmSchuelerIn* w = oeffnen(Modus::Aktivieren, 1);
    ASSERT_EQ(w->gehaltenerSchueler(), alt);
    EXPECT_FALSE(w->frmAmpel->isHidden());
    EXPECT_EQ(w->cmbGR2[4]->currentIndex(), 1);  // the boxes offer the units
    w->txtSCH[1]->setText("Anna");
    w->SSTab1->setCurrentIndex(2);
    const QStringList vorher = abbild();
    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Bei den Zeiten gibt es Überschneidungen."});
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);
    EXPECT_EQ(abbild(), vorher);

    w->chkUe_Nein[4]->setChecked(true);
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Die Klasse 1a wurde erstellt!"});
    EXPECT_EQ(feld(alt, "SCH_Vorname").toString(), "Anna");
    EXPECT_TRUE(feld(alt, "aktiv").toBool());

    // nothing typed: re-activated with its clash
    w = oeffnen(Modus::Aktivieren, 1);
    ASSERT_EQ(w->gehaltenerSchueler(), weg);
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_TRUE(boxen.texts().empty());
    EXPECT_TRUE(feld(weg, "aktiv").toBool());
}

TEST_F(SchuelerFenster, TheSwitchStoresTheSettingAndShowsOrHidesTheLights) {
    frmSchuelerIn* w = oeffnen(Modus::Korrektur);
    auto gespeichert = [&] {
        return db.scalar("SELECT Grösse FROM Einstellungen WHERE Feld = 'Ü-Zeitüberschneidung'").toLong();
    };
    w->chkZUe->setChecked(true);
    EXPECT_EQ(gespeichert(), 1);
    EXPECT_TRUE(gZeitUeberschneidungPruefen);
    EXPECT_TRUE(w->Timer1->isActive());
    for (int d = 0; d < 5; ++d) EXPECT_TRUE(!w->lblAmpel[d]->isHidden() && w->chkUe_Nein[d]->isEnabled());

    w->chkUe_Nein[2]->setChecked(true);
    w->chkZUe->setChecked(false);
    EXPECT_EQ(gespeichert(), 0);
    EXPECT_FALSE(gZeitUeberschneidungPruefen);
    EXPECT_FALSE(w->Timer1->isActive());
    for (int d = 0; d < 5; ++d) EXPECT_TRUE(w->lblAmpel[d]->isHidden() && !w->chkUe_Nein[d]->isEnabled());
    EXPECT_TRUE(w->chkUe_Nein[2]->isChecked());

    // during start-up the box is only set
    gProgrammStart = true;
    w->chkZUe->setChecked(true);
    gProgrammStart = false;
    EXPECT_EQ(gespeichert(), 0);
    EXPECT_FALSE(gZeitUeberschneidungPruefen);
    EXPECT_TRUE(boxen.shown().empty());
}

// ---- Lesson times ----

TEST_F(SchuelerFenster, LessonTimesArePlacedByWeekdayAndNeverKeptFromThePupilBefore) {
    klasse("1a", {0, 1, 2, 3, 4}, "08:00", "12:00", "13:00", "15:00");
    klasse("2b", {2, 0}, "08:15", "11:30");  // Monday and Wednesday only, no afternoon
    schueler("Adler", "Tim", "1a", 1);
    schueler("Berg", "Uwe", "2b", 2);
    frmSchuelerIn* w = oeffnen(Modus::Korrektur, 1);
    for (int d = 0; d < 5; ++d) {
        EXPECT_EQ(w->txtU_Beginn[d]->text(), "08:00");
        EXPECT_EQ(w->txtU_EndeNM[d]->text(), "15:00");
    }
    w->lvwStammdaten->selectIndex(2);
    w->lvwStammdaten_ItemClick();
    const QStringList beginn = {"08:15", "", "08:15", "", ""};
    const QStringList ende = {"11:30", "", "11:30", "", ""};
    for (int d = 0; d < 5; ++d) {
        EXPECT_EQ(w->txtU_Beginn[d]->text(), beginn[d]) << d;
        EXPECT_EQ(w->txtU_Ende[d]->text(), ende[d]) << d;
        EXPECT_EQ(w->txtU_BeginnNM[d]->text(), "") << d;
        EXPECT_EQ(w->txtU_EndeNM[d]->text(), "") << d;
    }

    // leaving the class box with a valid class (a correction's new class) reads all four rows of that class
    w->txtSCH[3]->setText("1a");
    w->txtSCH_LostFocus(3);
    EXPECT_TRUE(w->KlasseOK);
    for (int d = 0; d < 5; ++d) {
        EXPECT_EQ(w->txtU_Beginn[d]->text(), "08:00") << d;
        EXPECT_EQ(w->txtU_Ende[d]->text(), "12:00") << d;
        EXPECT_EQ(w->txtU_BeginnNM[d]->text(), "13:00") << d;
        EXPECT_EQ(w->txtU_EndeNM[d]->text(), "15:00") << d;
    }
    // a class that fails the check loads nothing
    w->txtSCH[3]->setText("x1");
    w->txtSCH_LostFocus(3);
    EXPECT_FALSE(w->KlasseOK);
    EXPECT_EQ(w->txtU_EndeNM[1]->text(), "15:00");
    // a valid class without rows has no lesson times
    w->txtSCH[3]->setText("9z");
    w->txtSCH_LostFocus(3);
    for (int d = 0; d < 5; ++d)
        for (QLineEdit* t : {w->txtU_Beginn[d], w->txtU_Ende[d], w->txtU_BeginnNM[d], w->txtU_EndeNM[d]})
            EXPECT_EQ(t->text(), "") << d;
    EXPECT_TRUE(boxen.shown().empty());
}

// Class 1a has lessons on Monday afternoon from 13:00 to 14:30; the pupil is booked into canteen at 13:00 and
// study time at 13:30 on Monday. A new pupil (and a new school beginner of such a class) typed into the window
// gets the same red light and the same message at saving as the same pupil loaded, and the overlap report
// lists the pupil: leaving the class box brings all four rows of lesson times, the afternoon included.
TEST_F(SchuelerFenster, ANewPupilGetsTheLessonTimesOfItsClassAsALoadedOneDoes) {
    const struct {
        Modus neu, korrektur;
        const char* getippt;  // the class as typed
        const char* klasse;   // as it is stored
    } faelle[] = {{Modus::Neu, Modus::Korrektur, "1a", "1a"}, {Modus::SA_Neu, Modus::SA_Korrektur, "a", "0a"}};
    slot(1, "MO", "13:00 - 13:30 M2");
    slot(2, "MO", "13:30 - 14:15 L1");
    gZeitUeberschneidungPruefen = true;
    const QString kUeberschneidung = QStringLiteral("Bei den Zeiten gibt es Überschneidungen.");
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.klasse);
        klasse(f.klasse, {0}, "08:00", "12:00", "13:00", "14:30");
        klasse(f.klasse, {1, 2, 3, 4}, "08:00", "12:00");
        frmSchuelerIn* w = oeffnen(f.neu);
        aktivieren(w);
        // typed as the user does: the names, the class, Tab to the next field
        eintragen(w, "Mittag", "Mia", "", "");
        w->txtSCH[3]->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(w->txtSCH[3], QString::fromLatin1(f.getippt));
        QTest::keyClick(w->txtSCH[3], Qt::Key_Tab);
        EXPECT_EQ(w->txtU_BeginnNM[0]->text(), "13:00");
        EXPECT_EQ(w->txtU_EndeNM[0]->text(), "14:30");
        EXPECT_EQ(w->txtU_Beginn[4]->text(), "08:00");
        EXPECT_EQ(w->txtU_EndeNM[4]->text(), "");
        w->cmbGR1[0]->setCurrentIndex(1);
        w->cmbGR2[0]->setCurrentIndex(1);
        w->Timer1_Timer();
        QStringList neu;
        for (auto* a : w->lblAmpel) neu << frmSchuelerIn::Hintergrund(a).name();
        EXPECT_EQ(neu, (QStringList{rot().name(), gruen().name(), gruen().name(), gruen().name(), gruen().name()}));
        const QStringList vorher = abbild();
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        EXPECT_EQ(boxen.texts(), std::vector<QString>{kUeberschneidung});
        EXPECT_EQ(abbild(), vorher);

        // Monday taken out of the check: saved, and listed by the overlap report
        w->chkUe_Nein[0]->setChecked(true);
        boxen.clear();
        w->cmdOK_Click();
        const int id = static_cast<int>(
            db.scalar("SELECT ID FROM Stammdaten WHERE SCH_Name = 'Mittag' AND Klasse = ?", {f.klasse}).toLong());
        ASSERT_GT(id, 0);
        ZeitUeberschneidungen::Zeitueberschneidungen_Ermitteln();
        ASSERT_EQ(gBericht.ListeZeile, 1);
        EXPECT_EQ(gBericht.ZelleLesen(1, 2), f.klasse);
        EXPECT_EQ(gBericht.ZelleLesen(1, 3), "MO");

        // the same pupil loaded: the same lights, the same message
        w->hide();
        boxen.clear();
        w = oeffnen(f.korrektur, 1);
        ASSERT_EQ(w->gehaltenerSchueler(), id);
        w->Timer1_Timer();
        QStringList geladen;
        for (auto* a : w->lblAmpel) geladen << frmSchuelerIn::Hintergrund(a).name();
        EXPECT_EQ(geladen, neu);
        w->cmdOK_Click();
        EXPECT_EQ(boxen.texts(), std::vector<QString>{kUeberschneidung});
        plat::unload<frmSchuelerIn>();  // the next case in a window of its own
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        db.execute("DELETE FROM Stammdaten");
        boxen.clear();
    }
}

// The light, the refusal at saving and the overlap report judge a pupil's Monday by one rule for every form in
// which a class's lesson times are stored: half pairs (a begin without its end, an end without its begin),
// "00:00" as the lesson-time window stores a time left empty, and no value at all.
TEST_F(SchuelerFenster, TheLightTheSaveAndTheReportAgreeOnEveryFormOfLessonTimes) {
    struct Fall {
        const char* name;
        const char* buchung;  // the canteen slot on Monday
        QString beginn, ende, beginnNM, endeNM;
        bool konflikt;
    };
    const Fall faelle[] = {
        {"afternoon begin, end 00:00", "13:15 - 13:45 M3", "08:00", "12:00", "13:30", "00:00", false},
        {"afternoon begin, end without value", "13:15 - 13:45 M3", "08:00", "12:00", "13:30", "", false},
        {"afternoon end only: from midnight", "11:45 - 12:15 M1", "08:00", "11:00", "00:00", "15:30", true},
        {"morning begin, end 00:00", "10:00 - 10:45 M1", "08:00", "00:00", "", "", false},
        {"morning end only: from midnight", "06:30 - 07:00 F1", "", "12:00", "", "", true},
        {"every time 00:00", "10:00 - 10:45 M1", "00:00", "00:00", "00:00", "00:00", false},
        {"touching the morning block", "12:00 - 12:30 M1", "08:00", "12:00", "13:30", "15:00", false},
        {"across the afternoon begin", "13:15 - 13:45 M3", "08:00", "12:00", "13:30", "15:00", true},
        {"no length, on the lesson end", "12:00 - 12:00 M0", "08:00", "12:00", "", "", true},
    };
    const QString kUeberschneidung = QStringLiteral("Bei den Zeiten gibt es Überschneidungen.");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (const char* t : {"Stammdaten", "Klassen", "GR1"}) db.execute(QStringLiteral("DELETE FROM ") + t);
        klasse("1d", {0, 1, 2, 3, 4}, f.beginn, f.ende, f.beginnNM, f.endeNM);
        slot(1, "MO", f.buchung);
        schueler("Kind", "Mo", "1d", 1, true, {{"GR1_MO", f.buchung}});
        gZeitUeberschneidungPruefen = true;

        frmSchuelerIn* w = oeffnen(Modus::Korrektur, 1);
        ASSERT_GT(w->gehaltenerSchueler(), 0);
        w->Timer1_Timer();
        EXPECT_EQ(frmSchuelerIn::Hintergrund(w->lblAmpel[0]), f.konflikt ? rot() : gruen());
        boxen.clear();
        w->cmdOK_Click();
        EXPECT_EQ(boxen.texts(), f.konflikt ? std::vector<QString>{kUeberschneidung} : std::vector<QString>{});

        ZeitUeberschneidungen::Zeitueberschneidungen_Ermitteln();
        EXPECT_EQ(gBericht.ListeZeile, f.konflikt ? 1 : 0);
        plat::unload<frmSchuelerIn>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// ---- Weekday boxes and note marks ----

TEST_F(SchuelerFenster, SlotBoxesListTheSlotsOfTheirDayInStartOrder) {
    slot(2, "DI", "14:00 - 15:00 C");
    slot(2, "DI", "08:00 - 09:00 A");
    slot(2, "DI", "10:30 - 11:00 B");
    slot(2, "SA", "09:00 - 10:00 S");
    slot(5, "DI", "08:00 - 09:00 W");
    frmSchuelerIn* w = oeffnen(Modus::Korrektur);
    QStringList di;
    for (int i = 0; i < w->cmbGR2[1]->count(); ++i) di << w->cmbGR2[1]->itemText(i);
    EXPECT_EQ(di, (QStringList{"", "08:00 - 09:00 A", "10:30 - 11:00 B", "14:00 - 15:00 C"}));
    EXPECT_EQ(w->cmbGR2[1]->currentIndex(), 0);
    EXPECT_EQ(w->cmbGR2[0]->count(), 1);
    EXPECT_EQ(w->cmbGR5[1]->count(), 2);
    for (int n = 1; n <= 7; ++n)
        for (int d = 0; d < 5; ++d) {
            EXPECT_EQ(w->cmbGR(n, d)->x(), plat::twips(540));
            EXPECT_EQ(w->cmbGR(n, d)->width(), plat::twips(2200));
            EXPECT_EQ(w->N_GR(n, d)->x(), plat::twips(2900));
            EXPECT_EQ(w->Y_GR(n, d)->x(), plat::twips(2900));
        }
}

TEST_F(SchuelerFenster, NoteMarksFollowTheNotesAndGuardTheSlot) {
    slot(1, "MO", "12:00 - 12:30 M1");
    slot(1, "MO", "12:30 - 13:00 M2");
    slot(2, "DO", "13:00 - 14:00 L1");
    slot(2, "DO", "14:00 - 15:00 L2");
    slot(6, "MI", "15:00 - 16:00 AG");
    const int id = schueler("Adler", "Tim", "1a", 1, true,
                            {{"GR1_MO", "12:00 - 12:30 M1"},
                             {"GR2_DO", "13:00 - 14:00 L1"},
                             {"GR6_MI", "15:00 - 16:00 AG"},
                             {"GR2_FR", "99:99 - gelöscht"}});
    notiz(id, "GR2", 3, "13:00 - 14:00 L1");   // matches the booking
    notiz(id, "GR6", 2, "14:00 - 15:00 alt");  // another slot than booked
    notiz(id, "gr1", 0, "12:00 - 12:30 M1");   // not a group name
    notiz(id, "GR1", 7, "12:00 - 12:30 M1");   // no weekday
    frmSchuelerIn* w = oeffnen(Modus::Korrektur, 1);

    EXPECT_FALSE(w->N_GR1[0]->isHidden());
    EXPECT_TRUE(w->Y_GR1[0]->isHidden());
    EXPECT_TRUE(w->N_GR2[3]->isHidden());
    EXPECT_FALSE(w->Y_GR2[3]->isHidden());
    EXPECT_FALSE(w->N_GR6[2]->isHidden());
    EXPECT_TRUE(w->Y_GR6[2]->isHidden());
    EXPECT_TRUE(w->N_GR1[1]->isHidden());  // empty box
    // a booking whose slot is gone keeps its text in the box, so that a correction does not lose it
    EXPECT_EQ(w->cmbGR2[4]->currentText(), "99:99 - gelöscht");
    EXPECT_EQ(w->cmbGR2[4]->currentIndex(), 0);

    // the box with the note refuses another slot, the empty entry included
    for (int neu : {2, 0}) {
        boxen.clear();
        w->cmbGR2[3]->setCurrentIndex(neu);
        EXPECT_EQ(w->cmbGR2[3]->currentIndex(), 1);
        EXPECT_EQ(w->cmbGR2[3]->currentText(), "13:00 - 14:00 L1");
        EXPECT_EQ(boxen.texts(),
                  std::vector<QString>{"Die LERNZEITEN-Zeit kann erst nach Löschen der Notiz geändert werden. "
                                       "Klicken Sie zum Löschen der Notiz auf den grünen Haken!"});
    }
    // a box without a note mark accepts
    boxen.clear();
    w->cmbGR1[0]->setCurrentIndex(2);
    EXPECT_EQ(w->cmbGR1[0]->currentIndex(), 2);
    EXPECT_TRUE(boxen.shown().empty());

    // loading the pupil again, the changed slot given up, takes the stored slots without a message of its own
    boxen.answer(plat::mb::Yes);
    w->lvwStammdaten_ItemClick();
    EXPECT_EQ(w->cmbGR1[0]->currentText(), "12:00 - 12:30 M1");
    EXPECT_EQ(boxen.texts(), std::vector<QString>{kVerwerfen});

    // activation hides every mark; a new pupil gets none
    w = oeffnen(Modus::Neu);
    for (int n = 1; n <= 7; ++n)
        for (int d = 0; d < 5; ++d) EXPECT_TRUE(w->N_GR(n, d)->isHidden() && w->Y_GR(n, d)->isHidden());
}

TEST_F(SchuelerFenster, WorkGroupBoxesShareTheirMessage) {
    slot(5, "DI", "15:00 - 16:00 AG");
    slot(5, "DI", "16:00 - 17:00 AG2");
    const int id = schueler("Adler", "Tim", "1a", 1, true, {{"GR5_DI", "15:00 - 16:00 AG"}});
    notiz(id, "GR5", 1, "15:00 - 16:00 AG");
    frmSchuelerIn* w = oeffnen(Modus::Korrektur, 1);
    ASSERT_FALSE(w->Y_GR5[1]->isHidden());
    w->cmbGR5[1]->setCurrentIndex(2);
    EXPECT_EQ(w->cmbGR5[1]->currentIndex(), 1);
    EXPECT_EQ(boxen.texts(),
              std::vector<QString>{"Die ARBEITSGRUPPEN-Zeit kann erst nach Löschen der Notiz geändert werden. Klicken "
                                   "Sie zum Löschen der Notiz auf den grünen Haken!"});
}

// ---- Fees and contact labels ----

TEST_F(SchuelerFenster, FeeFramePlacesTheShownFeesWithoutGaps) {
    struct Fall {
        std::vector<int> aktiv;
        int linie, summe, summeLabel;
    };
    const Fall faelle[] = {
        {{0, 1}, 1420, 1600, 1660},
        {{3}, 920, 1100, 1160},
        {{}, 420, 600, 660},
    };
    for (const Fall& f : faelle) {
        db.execute("UPDATE Einstellungen SET BeitragAktiv = 0, BeitragBezeichnung = Feld WHERE Feld LIKE 'Beitrag_%'");
        db.execute("UPDATE Einstellungen SET BeitragAktiv = 2 WHERE Feld = 'Beitrag_5'");  // only 1 shows
        for (int i : f.aktiv)
            db.execute("UPDATE Einstellungen SET BeitragAktiv = 1 WHERE Feld = ?",
                       {QStringLiteral("Beitrag_%1").arg(i)});
        frmSchuelerIn* w = oeffnen(Modus::Korrektur);
        int t = 400;
        for (int i = 0; i < 7; ++i) {
            const bool an = std::find(f.aktiv.begin(), f.aktiv.end(), i) != f.aktiv.end();
            EXPECT_EQ(!w->txtBeitrag[i]->isHidden(), an) << i;
            EXPECT_EQ(!w->lblBeitrag[i]->isHidden(), an) << i;
            if (an) {
                EXPECT_EQ(w->txtBeitrag[i]->y(), plat::twips(t));
                EXPECT_EQ(w->lblBeitrag[i]->y(), plat::twips(t + 100));
                EXPECT_EQ(w->lblBeitrag[i]->text(), QStringLiteral("Beitrag_%1").arg(i));
                t += 500;
            }
        }
        EXPECT_EQ(w->Line1->y(), plat::twips(f.linie));
        EXPECT_EQ(w->txtBeitrag[7]->y(), plat::twips(f.summe));
        EXPECT_EQ(w->lblBeitrag[7]->y(), plat::twips(f.summeLabel));
        EXPECT_FALSE(w->txtBeitrag[7]->isHidden());
    }

    // contact labels come from the settings as they are
    db.execute("UPDATE Einstellungen SET Bezeichnung = 'Tel. Arbeit' WHERE Feld = 'Kontakt' AND Nummer = 7");
    frmSchuelerIn* w = oeffnen(Modus::Korrektur);
    EXPECT_EQ(w->lblGV1[7]->text(), "Tel. Arbeit");
}

TEST_F(SchuelerFenster, LeavingAFeeBoxFormatsTheFeesAndSumsThem) {
    db.execute("UPDATE Einstellungen SET BeitragAktiv = 1 WHERE Feld LIKE 'Beitrag_%'");
    db.execute("UPDATE Einstellungen SET BeitragAktiv = 0 WHERE Feld = 'Beitrag_6'");
    frmSchuelerIn* w = oeffnen(Modus::Korrektur);
    w->txtBeitrag[0]->setText("10");
    w->txtBeitrag[1]->setText("2,5");
    w->txtBeitrag[3]->setText("0,1");
    w->txtBeitrag[6]->setText("0,2");  // hidden fees count as well
    w->txtBeitrag[7]->setText("999");
    w->txtBeitrag_LostFocus(1);
    EXPECT_EQ(w->txtBeitrag[0]->text(), "10,00");
    EXPECT_EQ(w->txtBeitrag[1]->text(), "2,50");
    EXPECT_EQ(w->txtBeitrag[2]->text(), "");
    EXPECT_EQ(w->txtBeitrag[7]->text(), "12,80");
    EXPECT_TRUE(boxen.shown().empty());

    // one message per bad box, in box order; the focus ends in the last of them
    w->txtBeitrag[2]->setText("abc");
    w->txtBeitrag[4]->setText("x");
    w->txtBeitrag_LostFocus(2);
    EXPECT_EQ(boxen.texts(), (std::vector<QString>{"Ungültiger Eintrag!", "Ungültiger Eintrag!"}));
    EXPECT_EQ(w->txtBeitrag[2]->text(), "abc");
    EXPECT_EQ(w->txtBeitrag[4]->text(), "x");
    EXPECT_TRUE(istFehler(w->txtBeitrag[2]) && istFehler(w->txtBeitrag[4]));
    EXPECT_EQ(w->focusWidget(), w->txtBeitrag[4]);
    EXPECT_EQ(w->txtBeitrag[7]->text(), "12,80");
    w->txtBeitrag_KeyPress(2);
    EXPECT_FALSE(istFehler(w->txtBeitrag[2]));

    // the same with real focus moves: leaving box 2 gives one round of messages, no second one
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->SSTab1->setCurrentIndex(2);
    w->txtBeitrag[2]->setText("abc");
    w->txtBeitrag[4]->setText("x");
    w->txtBeitrag[2]->setFocus(Qt::OtherFocusReason);
    boxen.clear();
    QTest::keyClick(w->txtBeitrag[2], Qt::Key_Tab);
    EXPECT_EQ(boxen.texts(), (std::vector<QString>{"Ungültiger Eintrag!", "Ungültiger Eintrag!"}));
    EXPECT_EQ(w->focusWidget(), w->txtBeitrag[4]);
    w->hide();
}

}  // namespace
