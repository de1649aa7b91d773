// The pupil window's choices against time and other workstations: slot and block choices that another
// workstation changed since the lists were read, what an opening of the window loads, input typed and
// not saved when the window is activated again, and saving again after a refused correction.
#include "notes/frmSCH_Notiz.h"
#include "support/tippen.h"
#include "test_frmschuelerin_fixture.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

#include <functional>
#include <ostream>

using namespace fenstertest;

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kAlt = QStringLiteral("12:30 - 13:05 M2");
const QString kNeu = QStringLiteral("12:30 - 13:10 M2");

class Auswahl : public SchuelerFenster {
protected:
    void SetUp() override {
        SchuelerFenster::SetUp();
        klasse("2d", {0, 1, 2, 3, 4}, "08:00", "11:30");
    }
    // Canteen unit M2 on Monday and the block "Musik".
    void einheiten() {
        slot(1, "MO", "12:00 - 12:30 M1");
        slot(1, "MO", kAlt);
        db.insert("Bausteine", {{"Bausteine", "Musik"}});
    }
    // PC-B corrects M2 from 13:05 to 13:10, as the unit editor does: the unit and every booked pupil.
    void m2Verschieben() {
        db.execute("UPDATE GR1 SET Zeit_K_Name = ? WHERE Zeit_K_Name = ?", {kNeu, kAlt});
        db.execute("UPDATE Stammdaten SET GR1_MO = ? WHERE GR1_MO = ?", {kNeu, kAlt});
    }
    void musikUmbenennen() {
        db.execute("UPDATE Bausteine SET Bausteine = 'Musik1' WHERE Bausteine = 'Musik'");
        db.execute("UPDATE Stammdaten SET Baustein = 'Musik1' WHERE Baustein = 'Musik'");
    }
    static QStringList eintraege(const QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
        return l;
    }
    static void waehlen(QComboBox* c, const QString& text) {
        const int i = c->findText(text);
        if (i >= 0)
            c->setCurrentIndex(i);
        else
            c->setEditText(text);
    }
    // As the main window's openers do: a new opening, the mode, the window shown and activated.
    frmSchuelerIn* oeffnenWieHauptfenster(Modus m) {
        modusSetzen(m);
        gLvwIndex.neueOeffnung();
        frmSchuelerIn* w = plat::form<frmSchuelerIn>();
        w->show();
        w->raise();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        QApplication::processEvents();
        return w;
    }
    // What the refusal ends with: nothing stored, and for a re-activation that the pupil stays deactivated.
    static QString nichtGespeichert(Modus m = Modus::Korrektur) {
        return m == Modus::Aktivieren
                   ? QStringLiteral("Der Datensatz wurde nicht aktiviert, die Änderungen wurden nicht gespeichert!")
                   : QStringLiteral("Die Änderungen wurden nicht gespeichert!");
    }
    static QString veraltet(const QString& feld, const QString& wert, const QString& was, Modus m = Modus::Korrektur) {
        return "Die Auswahl im Feld „" + feld + "“ („" + wert + "“) gibt es nicht mehr. " + was +
               " wurde inzwischen an einem anderen Arbeitsplatz geändert oder gelöscht. Die Auswahlliste wurde neu "
               "eingelesen; bitte wählen Sie neu. " +
               nichtGespeichert(m);
    }
};

// ---- A slot or block chosen from a list that another workstation changed meanwhile ----

TEST_F(Auswahl, AChoiceChangedOrDeletedElsewhereIsRefusedByNameAndItsListIsReadAgain) {
    struct Fall {
        const char* name;
        Modus modus;
        std::function<void()> pcB;
        std::function<QComboBox*(frmSchuelerIn*)> box;
        QString wahl;
        QString meldung;
        QString danach;  // the entry that exists now
    };
    const auto mensa = [](frmSchuelerIn* w) { return w->cmbGR1[0]; };
    const auto baustein = [](frmSchuelerIn* w) { return w->cmbBaustein; };
    const QString slotMeldung = veraltet("MENSA MO", kAlt, "Die Einheit");
    const std::vector<Fall> faelle = {
        {"correction, unit moved", Modus::Korrektur, [this] { m2Verschieben(); }, mensa, kAlt, slotMeldung, kNeu},
        {"correction, block renamed", Modus::Korrektur, [this] { musikUmbenennen(); }, baustein, "Musik",
         veraltet("Baustein", "Musik", "Der Baustein"), "Musik1"},
        {"correction, unit deleted", Modus::Korrektur,
         [this] { db.execute("DELETE FROM GR1 WHERE Zeit_K_Name = ?", {kAlt}); }, mensa, kAlt, slotMeldung, QString()},
        {"correction, typed text that is no unit", Modus::Korrektur, [] {}, mensa, "12:30 - 13:05 M3",
         "Die Einheit „12:30 - 13:05 M3“ im Feld „MENSA MO“ gibt es nicht. Bitte wählen Sie eine Einheit aus der "
         "Liste aus. Die Änderungen wurden nicht gespeichert!",
         QString()},
        {"new pupil, unit moved", Modus::Neu, [this] { m2Verschieben(); }, mensa, kAlt, slotMeldung, kNeu},
        {"new school beginner, block renamed", Modus::SA_Neu, [this] { musikUmbenennen(); }, baustein, "Musik",
         veraltet("Baustein", "Musik", "Der Baustein"), "Musik1"},
        {"school beginner correction, unit moved", Modus::SA_Korrektur, [this] { m2Verschieben(); }, mensa, kAlt,
         slotMeldung, kNeu},
        {"re-activation, unit deleted", Modus::Aktivieren,
         [this] { db.execute("DELETE FROM GR1 WHERE Zeit_K_Name = ?", {kAlt}); }, mensa, kAlt,
         veraltet("MENSA MO", kAlt, "Die Einheit", Modus::Aktivieren), QString()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (const char* t : {"Stammdaten", "GR1", "Bausteine"}) db.execute(QString("DELETE FROM ") + t);
        einheiten();
        const bool anfaenger = f.modus == Modus::SA_Neu || f.modus == Modus::SA_Korrektur;
        const int mia =
            schueler("Bauer", "Mia", anfaenger ? "0a" : "2d", anfaenger ? 0 : 2, f.modus != Modus::Aktivieren);
        const bool neu = f.modus == Modus::Neu || f.modus == Modus::SA_Neu;
        frmSchuelerIn* w = oeffnen(f.modus, neu ? 0 : 1);
        if (neu)
            eintragen(w, "Kurz", "Tom", "", anfaenger ? "a" : "2d");
        else
            ASSERT_EQ(w->gehaltenerSchueler(), mia);
        w->txtSCH[1]->setText("Mina");
        QComboBox* box = f.box(w);
        waehlen(box, f.wahl);
        f.pcB();
        const QStringList vorher = abbild();
        boxen.clear();
        w->cmdOK_Click();

        EXPECT_EQ(boxen.texts(), std::vector<QString>{f.meldung});
        EXPECT_EQ(abbild(), vorher);
        // The input stays; the box offers what exists now.
        EXPECT_EQ(w->txtSCH[1]->text(), "Mina");
        EXPECT_EQ(box->currentText(), f.wahl);
        EXPECT_FALSE(eintraege(box).contains(f.wahl));
        if (!f.danach.isEmpty()) {
            EXPECT_TRUE(eintraege(box).contains(f.danach)) << eintraege(box).join('|').toStdString();
        }

        // Chosen anew, the save goes through.
        waehlen(box, f.danach);
        boxen.clear();
        w->cmdOK_Click();
        const int id = neu ? anzahl("SELECT ID FROM Stammdaten WHERE SCH_Name = 'Kurz'") : mia;
        EXPECT_EQ(feld(id, "SCH_Vorname").toString(), "Mina");
        EXPECT_EQ(feld(id, box == w->cmbBaustein ? "Baustein" : "GR1_MO").toString(), f.danach);
        EXPECT_TRUE(feld(id, "aktiv").toBool());
    }
}

// A text typed into a slot or block box that is none of its entries is a typing error, not another
// workstation's change; a unit created at another workstation since the lists were read is taken.
TEST_F(Auswahl, ATypedTextThatIsNoEntryOfItsListIsRefusedAsUnknown) {
    const QString m9 = QStringLiteral("12:30 - 13:00 M9");
    const QString ende = nichtGespeichert();
    const QString unbekannt = "Die Einheit „" + m9 + "“ im Feld „MENSA MO“ gibt es nicht. Bitte wählen Sie eine "
                              "Einheit aus der Liste aus. ";
    const QString bausteinUnbekannt = "Den Baustein „Tanz“ im Feld „Baustein“ gibt es nicht. Bitte wählen Sie einen "
                                      "Baustein aus der Liste aus. ";
    struct Fall {
        const char* name;
        Modus modus;
        std::function<void(frmSchuelerIn*)> tippen;
        QString meldung;  // empty: saved
    };
    const std::vector<Fall> faelle = {
        {"correction, canteen", Modus::Korrektur, [&](frmSchuelerIn* w) { w->cmbGR1[0]->setEditText(m9); },
         unbekannt + ende},
        {"new pupil, canteen and block", Modus::Neu,
         [&](frmSchuelerIn* w) {
             w->cmbGR1[0]->setEditText(m9);
             w->cmbBaustein->setEditText("Tanz");
         },
         unbekannt + bausteinUnbekannt + ende},
        {"two work groups", Modus::Korrektur,
         [&](frmSchuelerIn* w) {
             w->cmbGR3[1]->setEditText("14:00 - 15:00 X");
             w->cmbGR4[4]->setEditText("15:00 - 16:00 Y");
         },
         "Die Einheiten „14:00 - 15:00 X“ im Feld „1. ARBEITSGRUPPE DI“, „15:00 - 16:00 Y“ im Feld „2. "
         "ARBEITSGRUPPE FR“ gibt es nicht. Bitte wählen Sie die Einheiten aus den Listen aus. " +
             ende},
        {"re-activation, study time", Modus::Aktivieren,
         [&](frmSchuelerIn* w) { w->cmbGR2[4]->setEditText(QStringLiteral("15:00 - 16:00 L9")); },
         "Die Einheit „15:00 - 16:00 L9“ im Feld „LERNZEIT FR“ gibt es nicht. Bitte wählen Sie eine Einheit aus der "
         "Liste aus. " +
             nichtGespeichert(Modus::Aktivieren)},
        {"a unit PC-B created meanwhile", Modus::Korrektur,
         [&](frmSchuelerIn* w) {
             slot(1, "MO", m9);
             w->cmbGR1[0]->setEditText(m9);
         },
         QString()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (const char* t : {"Stammdaten", "GR1", "Bausteine"}) db.execute(QString("DELETE FROM ") + t);
        einheiten();
        const int mia = schueler("Bauer", "Mia", "2d", 2, f.modus != Modus::Aktivieren);
        const bool neu = f.modus == Modus::Neu;
        frmSchuelerIn* w = oeffnen(f.modus, neu ? 0 : 1);
        if (neu) eintragen(w, "Kurz", "Tom", "", "2d");
        f.tippen(w);
        const QStringList vorher = abbild();
        boxen.clear();
        w->cmdOK_Click();
        if (f.meldung.isEmpty()) {
            EXPECT_TRUE(boxen.texts().empty()) << boxen.texts().front().toStdString();
            EXPECT_EQ(feld(mia, "GR1_MO").toString(), m9);
            continue;
        }
        EXPECT_EQ(boxen.texts(), std::vector<QString>{f.meldung});
        EXPECT_EQ(abbild(), vorher);
        EXPECT_EQ(w->cmbGR1[0]->currentText(), f.meldung.contains("„MENSA MO“") ? m9 : QString());
        if (f.modus == Modus::Aktivieren) {
            EXPECT_EQ(w->cmbGR2[4]->currentText(), "15:00 - 16:00 L9");
        }
        EXPECT_EQ(w->txtSCH[0]->text(), neu ? "Kurz" : "Bauer");
    }
}

// A long building-block name: the box shows its start whenever it has no focus, and its list shows it whole.
TEST_F(Auswahl, ALongBlockNameShowsFromItsStartAndWholeInTheList) {
    const QString lang = QStringLiteral("Ganztagsbaustein Musik, Kunst und Bewegung am Nachmittag (Klassen 1 bis 4)");
    db.insert("Bausteine", {{"Bausteine", "Musik"}});
    db.insert("Bausteine", {{"Bausteine", lang}});
    db.execute("UPDATE Einstellungen SET SchülerZusatz = 1 WHERE Feld IN ('Baustein', 'Kennung')");
    schueler("Bauer", "Mia", "2d", 2, true, {{"Baustein", lang}});
    frmSchuelerIn* w = oeffnenWieHauptfenster(Modus::Korrektur);
    w->lvwStammdaten->selectIndex(1, true);
    w->ListViewStammdaten_Click();
    QComboBox* box = w->cmbBaustein;
    QLineEdit* feld = box->lineEdit();
    ASSERT_EQ(box->currentText(), lang);
    ASSERT_LT(box->width(), box->fontMetrics().horizontalAdvance(lang));  // the name does not fit the box
    EXPECT_EQ(feld->cursorPosition(), 0);

    // Tab into the box and on out of it.
    w->txtKennung->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->txtKennung, Qt::Key_Tab);
    ASSERT_TRUE(box->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_FALSE(box->hasFocus());
    EXPECT_EQ(feld->cursorPosition(), 0);
    EXPECT_FALSE(feld->hasSelectedText());
    EXPECT_EQ(box->currentText(), lang);

    // The list is as wide as its longest entry needs, and stays on the screen.
    box->showPopup();
    QApplication::processEvents();
    QWidget* liste = box->view()->window();
    ASSERT_TRUE(liste->isVisible());
    EXPECT_GE(box->view()->viewport()->width(), box->view()->sizeHintForColumn(0));
    EXPECT_GT(liste->width(), box->width());
    EXPECT_TRUE(box->screen()->availableGeometry().contains(liste->geometry()));
    box->hidePopup();
    w->hide();
}

// A stored choice the user did not touch is not written by a correction, so it does not stop one.
TEST_F(Auswahl, AnUntouchedStoredChoiceThatNoLongerExistsDoesNotStopACorrection) {
    einheiten();
    const int mia = schueler("Bauer", "Mia", "2d", 2, true, {{"GR2_DI", "14:00 - 15:00 weg"}, {"Baustein", "Alt"}});
    frmSchuelerIn* w = oeffnen(Modus::Korrektur, 1);
    ASSERT_EQ(w->gehaltenerSchueler(), mia);
    w->txtSCH[1]->setText("Mina");
    w->cmdOK_Click();
    EXPECT_TRUE(boxen.texts().empty()) << boxen.texts().front().toStdString();
    EXPECT_EQ(feld(mia, "SCH_Vorname").toString(), "Mina");
    EXPECT_EQ(feld(mia, "GR2_DI").toString(), "14:00 - 15:00 weg");
    EXPECT_EQ(feld(mia, "Baustein").toString(), "Alt");
}

// ---- What an opening of the window loads ----

// The list still shows the rows of the last opening when the window is shown again; disabling the
// button that had the focus hands it to the list. Nothing of it is loaded or locked.
TEST_F(Auswahl, AnOpeningLoadsAndLocksNothingChosenInAnEarlierOne) {
    QWidget haupt;
    haupt.show();
    struct Fall {
        const char* name;
        std::function<void(frmSchuelerIn*)> waehlen;
        std::function<void(int)> pcB;
    };
    const std::vector<Fall> faelle = {
        {"clicked, then deactivated elsewhere",
         [](frmSchuelerIn* w) {
             w->lvwStammdaten->selectIndex(2, true);
             w->lvwStammdaten_ItemClick();
         },
         [this](int id) { db.execute("UPDATE Stammdaten SET aktiv = 0 WHERE ID = ?", {id}); }},
        {"searched, then removed by the school-year change",
         [](frmSchuelerIn* w) {
             w->txtSCH[0]->setText("Bauer");
             w->Image1_Click();
         },
         [this](int id) { db.execute("DELETE FROM Stammdaten WHERE ID = ?", {id}); }},
        {"searched, still active",
         [](frmSchuelerIn* w) {
             w->txtSCH[0]->setText("Bauer");
             w->Image1_Click();
         },
         [](int) {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db.execute("DELETE FROM Stammdaten");
        schueler("Adler", "Tim", "1a", 1);
        const int bauer = schueler("Bauer", "Mia", "1a", 1);
        schueler("Kurz", "Tom", "1a", 1);
        frmSchuelerIn* w = oeffnenWieHauptfenster(Modus::Korrektur);
        w->lvwStammdaten->setFocus(Qt::MouseFocusReason);
        f.waehlen(w);
        ASSERT_EQ(w->gehaltenerSchueler(), bauer);
        QTest::mouseClick(static_cast<QWidget*>(w->cmdBeenden), Qt::LeftButton);  // BEENDEN takes the focus
        haupt.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&haupt));
        f.pcB(bauer);
        boxen.clear();

        w = oeffnenWieHauptfenster(Modus::Korrektur);
        EXPECT_TRUE(boxen.texts().empty()) << boxen.texts().front().toStdString();
        EXPECT_EQ(w->gehaltenerSchueler(), 0);
        EXPECT_TRUE(w->txtSCH[0]->text().isEmpty());
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE PC_Name <> ''"), 0);
        w->cmdBeenden_Click();
        haupt.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&haupt));
    }
}

// ---- Keys ----

// The list has the focus frame on its first row when the window opens: Space loads that pupil under its lock, as a
// click does. Typing not saved is asked about before another row loads (Nein keeps it with the pupil held); a pupil
// another workstation holds is refused once, and the keys that choose nothing bring no second refusal.
TEST_F(Auswahl, ARowChosenByKeysLoadsItsPupilAsAClickDoes) {
    const int adler = schueler("Adler", "Tim", "2d", 2);
    const int bauer = schueler("Bauer", "Mia", "2d", 2);
    const int kurz = schueler("Kurz", "Tom", "2d", 2);
    db.execute("UPDATE Stammdaten SET ZeitStempel = ?, PC_Name = 'PC-B' WHERE ID = ?",
               {QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")), kurz});
    frmSchuelerIn* w = oeffnenWieHauptfenster(Modus::Korrektur);
    ASSERT_TRUE(w->lvwStammdaten->hasFocus());
    ASSERT_EQ(w->lvwStammdaten->selectedIndex(), 0);
    ASSERT_EQ(w->gehaltenerSchueler(), 0);
    boxen.clear();

    tippen::Taste(Qt::Key_Space);
    EXPECT_TRUE(boxen.texts().empty());
    EXPECT_EQ(w->gehaltenerSchueler(), adler);
    EXPECT_EQ(w->txtSCH[0]->text(), "Adler");
    EXPECT_EQ(feld(adler, "PC_Name").toString(), "PC-A");

    w->txtSCH[1]->setText("Timo");  // typed, not saved
    boxen.answer(plat::mb::No);
    tippen::Taste(Qt::Key_Down);
    EXPECT_EQ(boxen.texts(), std::vector<QString>{kVerwerfen});
    EXPECT_EQ(w->gehaltenerSchueler(), adler);
    EXPECT_EQ(w->txtSCH[1]->text(), "Timo");
    EXPECT_EQ(w->lvwStammdaten->selectedIndex(), 1);

    boxen.clear();
    boxen.answer(plat::mb::Yes);
    tippen::Taste(Qt::Key_Down);
    EXPECT_EQ(boxen.texts(), std::vector<QString>{kVerwerfen});
    EXPECT_EQ(w->gehaltenerSchueler(), bauer);
    EXPECT_EQ(w->txtSCH[0]->text(), "Bauer");
    EXPECT_TRUE(feld(adler, "PC_Name").toString().isEmpty());

    boxen.clear();
    tippen::Taste(Qt::Key_Down);
    for (const Qt::Key taste : {Qt::Key_Right, Qt::Key_Left, Qt::Key_K, Qt::Key_F5}) tippen::Taste(taste);
    EXPECT_EQ(boxen.texts(),
              std::vector<QString>{QStringLiteral("Der Datensatz kann nicht bearbeitet werden. Er wird gerade von PC-B "
                                                  "bearbeitet!")});
    EXPECT_EQ(w->gehaltenerSchueler(), 0);
    EXPECT_TRUE(w->txtSCH[0]->text().isEmpty());
    EXPECT_EQ(feld(kurz, "PC_Name").toString(), "PC-B");
}

// Enter on the button with the focus presses it once, as Space does.
TEST_F(Auswahl, EnterOnTheFocusedButtonPressesItOnce) {
    frmSchuelerIn* w = oeffnenWieHauptfenster(Modus::Neu);
    QSignalSpy gedrueckt(w->cmdOK, &QAbstractButton::clicked);
    w->cmdOK->setFocus(Qt::TabFocusReason);
    boxen.clear();
    tippen::Taste(Qt::Key_Return);
    EXPECT_EQ(gedrueckt.count(), 1);
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Eingabe unvollständig!"});
}

// ---- Coming back to the window ----

TEST_F(Auswahl, InputTypedAndNotSavedStaysWhenTheWindowIsActivatedAgain) {
    einheiten();
    const int mia = schueler("Bauer", "Mia", "2d", 2, true, {{"GR1_MO", kAlt}});
    schueler("Kurz", "Tom", "2d", 2);
    struct Fall {
        const char* name;
        std::function<void(frmSchuelerIn*)> zurueck;
    };
    const std::vector<Fall> faelle = {
        {"the main window and back", [](frmSchuelerIn* w) { w->Form_Activate(); }},
        {"a note saved",
         [](frmSchuelerIn* w) {
             w->N_GR_Click(1, 0);
             auto* notiz = plat::form<frmSCH_Notiz>();
             notiz->Form_Activate();
             notiz->rtfNotiz->setPlainText("Allergie");
             notiz->cmdOK_Click();  // shows the pupil window again
             QApplication::processEvents();
             w->Form_Activate();
             EXPECT_FALSE(w->Y_GR1[0]->isHidden());  // the new note shows
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db.execute("DELETE FROM SCH_Notiz");
        frmSchuelerIn* w = oeffnen(Modus::Korrektur);
        // Chosen with the mouse: the window holds her, whatever position it remembered.
        w->lvwStammdaten->selectIndex(1, true);
        w->lvwStammdaten_ItemClick();
        ASSERT_EQ(w->gehaltenerSchueler(), mia);
        w->txtSCH[1]->setText("Mina");
        db.execute("UPDATE Stammdaten SET Kennung = 'PC-B' WHERE ID = ?", {mia});  // changed elsewhere meanwhile
        boxen.clear();
        f.zurueck(w);

        EXPECT_EQ(w->txtSCH[1]->text(), "Mina");
        EXPECT_EQ(w->gehaltenerSchueler(), mia);
        EXPECT_EQ(feld(mia, "PC_Name").toString(), "PC-A");
        w->cmdOK_Click();
        EXPECT_TRUE(boxen.texts().empty()) << boxen.texts().front().toStdString();
        EXPECT_EQ(feld(mia, "SCH_Vorname").toString(), "Mina");
        EXPECT_EQ(feld(mia, "Kennung").toString(), "PC-B");
        db.execute("UPDATE Stammdaten SET SCH_Vorname = 'Mia', Kennung = NULL");
    }
    plat::unload<frmSCH_Notiz>();

    // With nothing typed, the window shows again the pupil it holds, as stored now.
    frmSchuelerIn* w = oeffnen(Modus::Korrektur);
    w->lvwStammdaten->selectIndex(1, true);
    w->lvwStammdaten_ItemClick();
    db.execute("UPDATE Stammdaten SET Kennung = 'K9' WHERE ID = ?", {mia});
    w->Form_Activate();
    EXPECT_EQ(w->gehaltenerSchueler(), mia);
    EXPECT_EQ(w->txtSCH[1]->text(), "Mia");
    EXPECT_EQ(w->txtKennung->text(), "K9");

    // A new pupil typed in stays too.
    w = oeffnen(Modus::Neu);
    eintragen(w, "Zorn", "Eli", "", "3a");
    w->Form_Activate();
    EXPECT_EQ(w->txtSCH[0]->text(), "Zorn");
    EXPECT_TRUE(w->chkNeu->isChecked());
}

// ---- Saving again after a refused correction ----

TEST_F(Auswahl, AfterAFieldChangedOnBothSidesASecondSaveWritesTheUsersInput) {
    const int mia = schueler("Bauer", "Mia", "2d", 2);
    frmSchuelerIn* w = oeffnen(Modus::Korrektur, 1);
    ASSERT_EQ(w->gehaltenerSchueler(), mia);
    w->txtSCH[1]->setText("Mina");
    w->txtKennung->setText("K1");
    // PC-B: the same first name field, and a contact the user did not touch.
    db.execute("UPDATE Stammdaten SET SCH_Vorname = 'Mara', GV_Name1 = 'Berg' WHERE ID = ?", {mia});
    w->cmdOK_Click();
    ASSERT_EQ(boxen.texts().size(), 1u);
    EXPECT_TRUE(boxen.texts().front().startsWith("Das Feld „Vorname“ wurde inzwischen"));
    EXPECT_EQ(feld(mia, "SCH_Vorname").toString(), "Mara");
    EXPECT_EQ(w->txtSCH[1]->text(), "Mina");
    EXPECT_EQ(w->txtKennung->text(), "K1");

    // A field PC-B changed and the user had left is still guarded when the user changes it now.
    w->txtGV1[0]->setText("Bauer");
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts().size(), 1u);
    EXPECT_TRUE(boxen.texts().front().startsWith("Das Feld „Kontakt 1: Nachname“"))
        << boxen.texts().front().toStdString();
    EXPECT_EQ(feld(mia, "SCH_Vorname").toString(), "Mara");

    // Saved again, after both refusals: the user's input is written.
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_TRUE(boxen.texts().empty()) << boxen.texts().front().toStdString();
    EXPECT_EQ(feld(mia, "SCH_Vorname").toString(), "Mina");
    EXPECT_EQ(feld(mia, "Kennung").toString(), "K1");
    EXPECT_EQ(feld(mia, "GV_Name1").toString(), "Bauer");
    EXPECT_EQ(w->gehaltenerSchueler(), mia);
    EXPECT_EQ(feld(mia, "PC_Name").toString(), "PC-A");
}

}  // namespace
