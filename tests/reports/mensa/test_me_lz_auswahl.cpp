// The canteen list dialog's choice of unit and class: the chosen unit found again by what it is after other units
// went, a typed class matched as the register matches classes, the question before typed texts go, and another
// workstation that corrects or deletes the chosen unit (or a marked one) after the dialog read its units: OK saves
// nothing and makes no list, the message names the unit, the units are read again, and the typed texts stay until
// they are saved under the unit chosen next.
#include "mensa_fixture.h"

#include "platform/rtf.h"
#include "reports/mensa/frmME_LZ_Anzeigen.h"
#include "support/tippen.h"

#include <QListWidget>
#include <functional>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

using namespace mensatest;

namespace {

class MensaAuswahl : public MensaTest {
protected:
    void SetUp() override {
        MensaTest::SetUp();
        paarM2();
    }
    // The stored pair of class letter A and unit M2, as this workstation reads it.
    void paarM2() {
        db.insert(QStringLiteral("ME_LZ_AG_Notizen"), {{"Typ", "Mensa"},
                                                       {"Klasse", "A"},
                                                       {"L_Name", "Mensa 2"},
                                                       {"K_Name", "M2"},
                                                       {"Zeit", "12:15 - 12:45"},
                                                       {"Zeit_K_Name", kM2},
                                                       {"Anmerkung_V", plat::plainTextToRtf("gespeichert")},
                                                       {"Anmerkung_N", plat::plainTextToRtf("nach")}});
    }
    static QStringList eintraege(const QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i) l << c->itemText(i) + QLatin1Char('|') + c->itemData(i).toString();
        return l;
    }
    QStringList texte() {
        return testenv::rows(db, QStringLiteral("SELECT Typ, Klasse, K_Name, Zeit, Zeit_K_Name, Anmerkung_V FROM "
                                                "ME_LZ_AG_Notizen ORDER BY ID"));
    }
    // Presses OK; true when the viewer showed the list.
    static bool okUndWarten(frmME_LZ_Anzeigen* w) {
        frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
        QSignalSpy angezeigt(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
        w->cmdOK->click();
        return v->isVisible() && (!angezeigt.isEmpty() || angezeigt.wait(testenv::kSchranke));
    }
    // The block headings of the list last built.
    static QStringList bloecke() {
        QStringList b;
        for (int r = 1; r <= gBericht.ListeZeile; ++r)
            if (gBericht.TypLesen(r) == QLatin1String("21")) b << gBericht.ZelleLesen(r, 1);
        return b;
    }
    // Types into a choice box and ends the typing with Enter (the box takes its edit field's keys).
    static void tippen(QComboBox* c, const QString& text) {
        ::tippen::Gesetzt(c, text);
        QTest::keyClick(c, Qt::Key_Return);
    }
    static QString plain(const QString& rtf) { return plat::rtfToPlainText(rtf); }
};

const QString kFrage = QStringLiteral("Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?");

// M2 moves from 12:15 - 12:45 to 12:15 - 12:50 on the other workstation, its list texts carried along.
void m2Korrigieren(plat::Connection& db) {
    const QString neu = QStringLiteral("12:15 - 12:50 M2");
    db.execute("UPDATE GR1 SET Zeit = '12:15 - 12:50', Zeit_K_Name = ? WHERE K_Name = 'M2'", {neu});
    for (const char* spalte : {"GR1_MO", "GR1_MI"})
        db.execute(QStringLiteral("UPDATE Stammdaten SET %1 = ? WHERE %1 = ?").arg(QString::fromLatin1(spalte)),
                   {neu, kM2});
    db.execute("UPDATE ME_LZ_AG_Notizen SET Zeit = '12:15 - 12:50', Zeit_K_Name = ? WHERE K_Name = 'M2'", {neu});
}

void m2Loeschen(plat::Connection& db) {
    db.execute("DELETE FROM GR1 WHERE K_Name = 'M2'");
    db.execute("DELETE FROM ME_LZ_AG_Notizen WHERE Zeit_K_Name = ?", {kM2});
}

const QString kMeldung = QStringLiteral(
    "Die Einheit „Mensa 2“ (12:15 - 12:45 M2) wurde inzwischen an einem anderen Arbeitsplatz geändert oder gelöscht. "
    "Die Einheiten werden neu eingelesen. Es wurde keine Liste erstellt.");

}  // namespace

TEST_F(MensaAuswahl, AUnitChangedElsewhereIsRefusedByNameAndTheTypedTextsStay) {
    struct Fall {
        const char* name;
        void (*aufPcB)(plat::Connection&);
        QStringList danach;  // the unit list after the refusal
    };
    const Fall faelle[] = {
        {"corrected", m2Korrigieren, {"Mensa 1|" + kM1, "Mensa 2|12:15 - 12:50 M2"}},
        {"deleted", m2Loeschen, {"Mensa 1|" + kM1}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frmME_LZ_Anzeigen* w = oeffnen(1);
        waehlen(w->cmbME_LZ, 1);
        ASSERT_EQ(w->txtZeit_K_Name->text(), kM2);
        EXPECT_EQ(w->rtfVorher->toPlainText(), "gespeichert");
        w->rtfVorher->setPlainText("Bitte Besteck mitbringen");
        w->rtfNachher->setPlainText("Guten Appetit");
        andererArbeitsplatz([&] { f.aufPcB(db); });
        const QStringList anderswo = texte();
        boxen.clear();

        w->cmdOK->click();
        EXPECT_EQ(boxen.texts(), std::vector<QString>{kMeldung});
        EXPECT_EQ(texte(), anderswo);
        EXPECT_FALSE(plat::isLoaded<frmAnzeige_WEB_Browser>() && plat::form<frmAnzeige_WEB_Browser>()->isVisible());
        EXPECT_EQ(eintraege(w->cmbME_LZ), f.danach);
        EXPECT_EQ(w->cmbME_LZ->currentText(), "");
        EXPECT_EQ(w->txtZeit->text(), "");
        EXPECT_EQ(w->rtfVorher->toPlainText(), "Bitte Besteck mitbringen");
        EXPECT_EQ(w->rtfNachher->toPlainText(), "Guten Appetit");

        // OK with no unit chosen asks for one and saves nothing.
        boxen.clear();
        w->cmdOK->click();
        EXPECT_EQ(boxen.texts(), std::vector<QString>{"Bitte wählen Sie eine Einheit aus der Liste aus!"});
        EXPECT_EQ(texte(), anderswo);

        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        db.execute("DELETE FROM GR1");
        db.execute("DELETE FROM ME_LZ_AG_Notizen");
        einheit("GR1", "M1", "Mensa 1", "11:45 - 12:15", {"MO", "MI"});
        einheit("GR1", "M2", "Mensa 2", "12:15 - 12:45", {"MO", "MI"});
        paarM2();
    }
}

// After the refusal the user picks the corrected unit: its time shows, the typed texts are not replaced by
// the pair carried there, and OK stores them under the new slot text and makes the list.
TEST_F(MensaAuswahl, TheTypedTextsAreStoredUnderTheUnitChosenAfterTheRefusal) {
    frmME_LZ_Anzeigen* w = oeffnen(1);
    waehlen(w->cmbME_LZ, 1);
    w->rtfVorher->setPlainText("Bitte Besteck mitbringen");
    andererArbeitsplatz([&] { m2Korrigieren(db); });
    w->cmdOK->click();
    ASSERT_EQ(boxen.texts(), std::vector<QString>{kMeldung});

    waehlen(w->cmbME_LZ, 1);
    EXPECT_EQ(w->txtZeit->text(), "12:15 - 12:50");
    waehlen(w->cmbKlasse, 0);
    EXPECT_EQ(w->rtfVorher->toPlainText(), "Bitte Besteck mitbringen");
    frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
    QSignalSpy angezeigt(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
    w->cmdOK->click();
    ASSERT_TRUE(v->isVisible());
    ASSERT_TRUE(!angezeigt.isEmpty() || angezeigt.wait(testenv::kSchranke));
    const QStringList zeilen = texte();
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_TRUE(zeilen[0].startsWith("Mensa|A|M2|12:15 - 12:50|12:15 - 12:50 M2|")) << zeilen[0].toStdString();
    EXPECT_TRUE(zeilen[0].contains("Bitte Besteck mitbringen"));

    // The next activation reads the stored texts again.
    w->Form_Activate();
    waehlen(w->cmbME_LZ, 0);
    EXPECT_EQ(w->rtfVorher->toPlainText(), "");
}

// The office chose "Mensa 2" (at O K, or at BEENDEN) and deleted "Mensa 1" in the unit editor: back in the dialog,
// "Mensa 2" is chosen and O K lists it, not the unit now at its place. The study-time list remembers its own choice
// (none yet: its first unit); the canteen list keeps "Mensa 2". A unit gone leaves none chosen, and O K asks for one.
TEST_F(MensaAuswahl, TheChosenUnitIsFoundAgainByWhatItIsAfterAnotherUnitWent) {
    einheit("GR1", "M3", "Mensa 3", "12:45 - 13:15", {"MO"});
    for (const bool mitOk : {true, false}) {
        SCOPED_TRACE(mitOk ? "O K" : "BEENDEN");
        frmME_LZ_Anzeigen* w = oeffnen(3);
        waehlen(w->cmbME_LZ, 1);
        ASSERT_EQ(w->txtZeit_K_Name->text(), kM2);
        if (mitOk)
            ASSERT_TRUE(okUndWarten(w));
        else
            w->cmdBeenden->click();
        db.execute("DELETE FROM GR1 WHERE K_Name = 'M1'");

        w = oeffnen(3);
        EXPECT_EQ(w->cmbME_LZ->currentText(), "Mensa 2");
        EXPECT_EQ(w->txtZeit_K_Name->text(), kM2);
        // The study-time list: its first unit; back in the canteen list: still Mensa 2, also in the other layout.
        w = oeffnen(3, false);
        EXPECT_EQ(w->cmbME_LZ->currentText(), "Lernzeit 1");
        w->cmdBeenden->click();
        w = oeffnen(1);
        EXPECT_EQ(w->txtZeit_K_Name->text(), kM2);
        ASSERT_TRUE(okUndWarten(w));
        EXPECT_EQ(bloecke(), QStringList{"12:15 - 12:45 - Mensa 2"});

        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmME_LZ_Anzeigen::gemerkteEinheit = {};
        einheit("GR1", "M1", "Mensa 1", "11:45 - 12:15", {"MO", "MI"});
    }

    // The chosen unit goes: none chosen, and O K asks for one instead of listing another.
    frmME_LZ_Anzeigen* w = oeffnen(3);
    waehlen(w->cmbME_LZ, 1);
    w->cmdBeenden->click();
    db.execute("DELETE FROM GR1 WHERE K_Name = 'M2'");
    w = oeffnen(3);
    EXPECT_EQ(w->cmbME_LZ->currentText(), "");
    EXPECT_EQ(w->txtZeit->text(), "");
    boxen.clear();
    EXPECT_FALSE(okUndWarten(w));
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Bitte wählen Sie eine Einheit aus der Liste aus!"});
}

// A class typed into the class box is the class of the list that the register's rule names (blanks trimmed,
// letter case ignored): the box shows the list's entry and the texts of that class; texts saved go into the row
// of that class. A text that names no class is refused with a message naming it, the box goes back, and nothing
// is stored or listed.
TEST_F(MensaAuswahl, ATypedClassIsTheListsClassOrRefused) {
    mensa1Text("1B", "für 1B");
    struct Fall {
        int listenart;
        const char* getippt;
        const char* klasse;  // the box after the typing
        const char* vorher;  // the text before the table then shown
        const char* meldung;
    };
    const Fall faelle[] = {
        {3, "1b", "1B", "für 1B", nullptr},
        {3, "1B ", "1B", "für 1B", nullptr},
        {3, " 2a", "2A", "", nullptr},
        {1, "b ", "B", "", nullptr},
        {3, "1x", "1A", "",
         "Die Klasse „1x“ steht nicht in der Liste. Bitte wählen Sie eine Klasse aus der Liste aus!"},
        {1, "1B", "A", "", "Die Klasse „1B“ steht nicht in der Liste. Bitte wählen Sie eine Klasse aus der Liste aus!"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.getippt);
        frmME_LZ_Anzeigen* w = oeffnen(f.listenart);
        boxen.clear();
        tippen(w->cmbKlasse, QString::fromUtf8(f.getippt));
        EXPECT_EQ(w->cmbKlasse->currentText(), f.klasse);
        EXPECT_EQ(w->rtfVorher->toPlainText(), QString::fromUtf8(f.vorher));
        EXPECT_EQ(boxen.texts(),
                  f.meldung ? std::vector<QString>{QString::fromUtf8(f.meldung)} : std::vector<QString>{});
        EXPECT_FALSE(w->Eingaben_Ungespeichert());
    }

    // Typed and not ended, then O K: "1B " lists class 1B and the texts go into 1B's row.
    frmME_LZ_Anzeigen* w = oeffnen(3);
    w->rtfNachher->setPlainText("für 1A");
    ASSERT_TRUE(okUndWarten(w));
    ::tippen::Gesetzt(w->cmbKlasse, "1B ");
    ASSERT_TRUE(okUndWarten(w));
    EXPECT_EQ(gAuswahlKlasse, "1B");
    EXPECT_EQ(w->cmbKlasse->currentText(), "1B");
    EXPECT_EQ(w->rtfVorher->toPlainText(), "für 1B");
    w->rtfNachher->setPlainText("auch für 1B");
    ::tippen::Gesetzt(w->cmbKlasse, "1b");
    ASSERT_TRUE(okUndWarten(w));
    EXPECT_EQ(testenv::rows(db, "SELECT Klasse FROM ME_LZ_AG_Notizen WHERE Zeit_K_Name = ? ORDER BY ID", {kM1}),
              (QStringList{"1B", "1A"}));
    EXPECT_EQ(plain(db.scalar("SELECT Anmerkung_N FROM ME_LZ_AG_Notizen WHERE Klasse = '1B'").toString()),
              "auch für 1B");
    // A class no list offers: refused at O K, nothing stored, no list.
    w->rtfVorher->setPlainText("getippt");
    ::tippen::Gesetzt(w->cmbKlasse, "3c");
    plat::unload<frmAnzeige_WEB_Browser>();
    boxen.clear();
    w->cmdOK->click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Die Klasse „3c“ steht nicht in der Liste. Bitte wählen Sie eine "
                                                  "Klasse aus der Liste aus!"});
    EXPECT_FALSE(plat::isLoaded<frmAnzeige_WEB_Browser>());
    EXPECT_EQ(w->cmbKlasse->currentText(), "1B");
    EXPECT_EQ(w->rtfVorher->toPlainText(), "getippt");
    EXPECT_EQ(testenv::rows(db, "SELECT Klasse FROM ME_LZ_AG_Notizen ORDER BY Klasse"), (QStringList{"1A", "1B", "A"}));
}

// Texts typed for 1A, then another class or unit picked or typed: the shared question comes first. Nein keeps the
// texts and the former choice (box, time and all), and O K then stores them for 1A; Ja shows the new list's texts.
TEST_F(MensaAuswahl, AnotherClassOrUnitWhileTextsAreTypedAsksFirst) {
    db.insert(QStringLiteral("ME_LZ_AG_Notizen"), {{"Typ", "Mensa"},
                                                   {"Klasse", "1B"},
                                                   {"K_Name", "M1"},
                                                   {"Zeit_K_Name", kM1},
                                                   {"Anmerkung_V", plat::plainTextToRtf("für 1B")}});
    struct Fall {
        const char* name;
        std::function<void(frmME_LZ_Anzeigen*)> waehlt;
        const char* klasse;  // after Ja
        const char* slot;
        const char* vorher;
    };
    const Fall faelle[] = {
        {"class picked", [](frmME_LZ_Anzeigen* w) { waehlen(w->cmbKlasse, 1); }, "1B", "11:45 - 12:15 M1", "für 1B"},
        {"class typed", [](frmME_LZ_Anzeigen* w) { tippen(w->cmbKlasse, "1b"); }, "1B", "11:45 - 12:15 M1", "für 1B"},
        {"unit picked", [](frmME_LZ_Anzeigen* w) { waehlen(w->cmbME_LZ, 1); }, "1A", "12:15 - 12:45 M2", ""},
        {"unit typed", [](frmME_LZ_Anzeigen* w) { tippen(w->cmbME_LZ, "mensa 2 "); }, "1A", "12:15 - 12:45 M2", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frmME_LZ_Anzeigen* w = oeffnen(3);
        ASSERT_EQ(w->cmbKlasse->currentText(), "1A");
        w->rtfVorher->setPlainText("für 1A getippt");
        boxen.clear();
        boxen.answer(plat::mb::No);
        f.waehlt(w);
        EXPECT_EQ(boxen.texts(), std::vector<QString>{kFrage});
        EXPECT_EQ(w->cmbKlasse->currentText(), "1A");
        EXPECT_EQ(w->cmbME_LZ->currentText(), "Mensa 1");
        EXPECT_EQ(w->txtZeit_K_Name->text(), kM1);
        EXPECT_EQ(w->rtfVorher->toPlainText(), "für 1A getippt");
        EXPECT_TRUE(w->Eingaben_Ungespeichert());

        boxen.clear();
        boxen.answer(plat::mb::Yes);
        f.waehlt(w);
        EXPECT_EQ(boxen.texts(), std::vector<QString>{kFrage});
        EXPECT_EQ(w->cmbKlasse->currentText(), f.klasse);
        EXPECT_EQ(w->txtZeit_K_Name->text(), f.slot);
        EXPECT_EQ(w->rtfVorher->toPlainText(), QString::fromUtf8(f.vorher));
        EXPECT_FALSE(w->Eingaben_Ungespeichert());
        // Nothing typed: another choice asks nothing.
        boxen.clear();
        waehlen(w->cmbKlasse, 0);
        EXPECT_TRUE(boxen.shown().empty());
    }

    // Nein, then O K: the texts are stored for 1A and the unit kept.
    frmME_LZ_Anzeigen* w = oeffnen(3);
    w->rtfVorher->setPlainText("für 1A getippt");
    boxen.answer(plat::mb::No);
    waehlen(w->cmbKlasse, 1);
    boxen.clear();
    ASSERT_TRUE(okUndWarten(w));
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_EQ(testenv::rows(db, "SELECT Klasse, Zeit_K_Name FROM ME_LZ_AG_Notizen WHERE Typ = 'Mensa' ORDER BY ID"),
              (QStringList{"A|" + kM2, "1B|" + kM1, "1A|" + kM1}));
    EXPECT_EQ(plain(db.scalar("SELECT Anmerkung_V FROM ME_LZ_AG_Notizen WHERE Klasse = '1A'").toString()),
              "für 1A getippt");
}

// Texts typed for 1A, and "1b" being typed into the class box when the office goes to another window and comes back
// (the window then reads its units and classes anew): "1b" stays as typed, and ending the typing takes it, the
// question first.
TEST_F(MensaAuswahl, AClassNameBeingTypedStaysWhenTheOfficeComesBackWithTextsTyped) {
    frmME_LZ_Anzeigen* w = oeffnen(3);
    w->rtfVorher->setPlainText("für 1A getippt");
    ::tippen::Gesetzt(w->cmbKlasse, "1b");
    w = oeffnen(3);
    EXPECT_EQ(w->cmbKlasse->currentText(), "1b");
    EXPECT_EQ(w->rtfVorher->toPlainText(), "für 1A getippt");
    boxen.clear();
    boxen.answer(plat::mb::Yes);
    QTest::keyClick(w->cmbKlasse, Qt::Key_Return);
    EXPECT_EQ(boxen.texts(), std::vector<QString>{kFrage});
    EXPECT_EQ(w->cmbKlasse->currentText(), "1B");
}

// "Mensa Einheit": a marked unit that another workstation deleted or moved after the dialog read the units is told
// by name, no list is made, and the units are read anew with the marks of those still there; the next O K lists
// them.
TEST_F(MensaAuswahl, TheUnitListTellsAMarkedUnitGoneMeanwhileAndListsNothing) {
    einheit("GR1", "M3", "Mensa 3", "12:45 - 13:15", {"MO"});
    struct Fall {
        const char* name;
        const char* aufPcB;
        QString meldung;
        QStringList bloecke;  // listed by the next O K
    };
    const Fall faelle[] = {
        {"one deleted",
         "DELETE FROM GR1 WHERE K_Name = 'M2'",
         "Die Einheit „Mensa 2“ (12:15 - 12:45 M2) wurde inzwischen an einem anderen Arbeitsplatz geändert oder "
         "gelöscht. Die Einheiten werden neu eingelesen. Es wurde keine Liste erstellt.",
         {"Mensa 1:  11:45 - 12:15", "Mensa 3:  12:45 - 13:15"}},
        {"two moved",
         "UPDATE GR1 SET Zeit_K_Name = Zeit || ' x' || K_Name WHERE K_Name IN ('M1', 'M2')",
         "Die Einheiten „Mensa 1“ (11:45 - 12:15 M1) und „Mensa 2“ (12:15 - 12:45 M2) wurden inzwischen an einem "
         "anderen Arbeitsplatz geändert oder gelöscht. Die Einheiten werden neu eingelesen. Es wurde keine Liste "
         "erstellt.",
         {"Mensa 3:  12:45 - 13:15"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frmME_LZ_Anzeigen* w = oeffnen(2);
        ASSERT_EQ(w->lstME_LZ->count(), 3);
        for (int i : {0, 1, 2}) w->lstME_LZ->item(i)->setSelected(true);
        andererArbeitsplatz([&] { db.execute(QString::fromUtf8(f.aufPcB)); });
        plat::unload<frmAnzeige_WEB_Browser>();
        boxen.clear();
        w->cmdOK->click();
        EXPECT_EQ(boxen.texts(), std::vector<QString>{f.meldung});
        EXPECT_FALSE(plat::isLoaded<frmAnzeige_WEB_Browser>());
        QStringList markiert;
        for (QListWidgetItem* e : w->lstME_LZ->selectedItems()) markiert << e->text();
        EXPECT_EQ(markiert.size(), f.bloecke.size());
        boxen.clear();
        ASSERT_TRUE(okUndWarten(w));
        EXPECT_TRUE(boxen.shown().empty());
        EXPECT_EQ(bloecke(), f.bloecke);

        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        db.execute("DELETE FROM GR1");
        einheit("GR1", "M1", "Mensa 1", "11:45 - 12:15", {"MO", "MI"});
        einheit("GR1", "M2", "Mensa 2", "12:15 - 12:45", {"MO", "MI"});
        einheit("GR1", "M3", "Mensa 3", "12:45 - 13:15", {"MO"});
    }
}

// Two sittings of "Lernzeit 1" (13:30 and 14:45); the office chooses 14:45, types texts, then types the name in small
// letters into the unit box and ends the typing in each of its ways. The 14:45 sitting stays chosen, nothing is
// asked, the texts stay, and the list is the 14:45 sitting's: also when BEENDEN ended the typing and the dialog is
// opened again.
TEST_F(MensaAuswahl, ATypedNameOfTheChosenSittingKeepsItHoweverTheTypingEnds) {
    einheit("GR2", "L1", "Lernzeit 1", "14:45 - 15:30", {"MO"});
    schueler("Gärtner", "Gina", "1a", true, {{"GR2_MO", QStringLiteral("14:45 - 15:30 L1")}});
    enum class Ende { Tab, Enter, Klick, OK, Beenden };
    const std::pair<Ende, const char*> enden[] = {{Ende::Tab, "Tab"},
                                                  {Ende::Enter, "Enter"},
                                                  {Ende::Klick, "click"},
                                                  {Ende::OK, "O K"},
                                                  {Ende::Beenden, "BEENDEN"}};
    for (const auto& [ende, name] : enden) {
        SCOPED_TRACE(name);
        frmME_LZ_Anzeigen* w = oeffnen(3, false);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        waehlen(w->cmbME_LZ, 1);
        ASSERT_EQ(w->txtZeit->text(), "14:45 - 15:30");
        w->rtfVorher->setPlainText("Bitte Hefte mitbringen");
        boxen.clear();

        w->cmbME_LZ->setFocus(Qt::MouseFocusReason);
        w->cmbME_LZ->lineEdit()->selectAll();
        QTest::keyClicks(w->cmbME_LZ, "lernzeit 1");
        frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
        QSignalSpy angezeigt(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
        switch (ende) {
        case Ende::Tab: QTest::keyClick(w->cmbME_LZ, Qt::Key_Tab); break;
        case Ende::Enter: QTest::keyClick(w->cmbME_LZ, Qt::Key_Return); break;
        case Ende::Klick: QTest::mouseClick(w->txtVon, Qt::LeftButton); break;
        case Ende::OK: QTest::mouseClick(w->cmdOK, Qt::LeftButton); break;
        case Ende::Beenden: QTest::mouseClick(w->cmdBeenden, Qt::LeftButton); break;
        }
        QCoreApplication::processEvents();
        if (ende == Ende::Tab || ende == Ende::Klick) {
            EXPECT_FALSE(w->cmbME_LZ->hasFocus());
        }
        if (ende == Ende::Beenden) {
            EXPECT_FALSE(w->isVisible());
            w = oeffnen(3, false);
        }
        EXPECT_TRUE(boxen.shown().empty());
        EXPECT_EQ(w->cmbME_LZ->currentText(), "Lernzeit 1");
        EXPECT_EQ(w->txtZeit->text(), "14:45 - 15:30");
        EXPECT_EQ(w->rtfVorher->toPlainText(), "Bitte Hefte mitbringen");
        if (ende != Ende::OK) w->cmdOK->click();
        ASSERT_TRUE(v->isVisible());
        ASSERT_TRUE(!angezeigt.isEmpty() || angezeigt.wait(testenv::kSchranke));
        EXPECT_EQ(bloecke(), QStringList{"14:45 - 15:30 - Lernzeit 1"});
        const QString liste = tabelle().join('\n');
        EXPECT_TRUE(liste.contains("Gina")) << liste.toStdString();
        EXPECT_FALSE(liste.contains("Anna")) << liste.toStdString();
        EXPECT_EQ(testenv::rows(db, "SELECT Klasse, Zeit_K_Name FROM ME_LZ_AG_Notizen WHERE Typ = 'Lernzeit'"),
                  QStringList{"1A|14:45 - 15:30 L1"});

        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmME_LZ_Anzeigen::gemerkteEinheit = {};
        db.execute("DELETE FROM ME_LZ_AG_Notizen WHERE Typ = 'Lernzeit'");
    }
}

// "Mittag Extra", chosen with texts typed, shares its slot text with "Mittag"; another workstation deletes it before
// O K. O K names it and makes no list (not "MITTAG EXTRA" with Mittag's pupils), stores no texts and keeps them; the
// units are read anew, and "Mittag" chosen then gets the texts and its list.
TEST_F(MensaAuswahl, AUnitDeletedBeforeOkIsRefusedByWhatItIsInEveryLayout) {
    einheit("GR1", "M", "Mittag", "12:00 - 12:30", {"MO"});
    einheit("GR1", "M", "Mittag Extra", "12:00 - 12:30", {"DI"});
    schueler("Gärtner", "Gina", "1a", true, {{"GR1_MO", QStringLiteral("12:00 - 12:30 M")}});
    for (const int listenart : {3, 1}) {
        SCOPED_TRACE(listenart);
        frmME_LZ_Anzeigen* w = oeffnen(listenart);
        const int extra = w->cmbME_LZ->findText("Mittag Extra");
        ASSERT_GE(extra, 0);
        waehlen(w->cmbME_LZ, extra);
        w->rtfVorher->setPlainText("Heute Nudeln");
        andererArbeitsplatz([&] { db.execute("DELETE FROM GR1 WHERE L_Name = 'Mittag Extra'"); });
        const QStringList vorher = texte();
        plat::unload<frmAnzeige_WEB_Browser>();
        boxen.clear();
        w->cmdOK->click();
        EXPECT_EQ(boxen.texts(),
                  std::vector<QString>{"Die Einheit „Mittag Extra“ (12:00 - 12:30 M) wurde inzwischen an einem anderen "
                                       "Arbeitsplatz geändert oder gelöscht. Die Einheiten werden neu eingelesen. Es "
                                       "wurde keine Liste erstellt."});
        EXPECT_FALSE(plat::isLoaded<frmAnzeige_WEB_Browser>());
        EXPECT_EQ(texte(), vorher);
        EXPECT_EQ(w->cmbME_LZ->currentText(), "");
        EXPECT_EQ(w->cmbME_LZ->findText("Mittag Extra"), -1);
        EXPECT_EQ(w->rtfVorher->toPlainText(), "Heute Nudeln");

        waehlen(w->cmbME_LZ, w->cmbME_LZ->findText("Mittag"));
        EXPECT_EQ(w->rtfVorher->toPlainText(), "Heute Nudeln");
        boxen.clear();
        ASSERT_TRUE(okUndWarten(w));
        EXPECT_TRUE(boxen.shown().empty());
        EXPECT_EQ(bloecke(), QStringList{"12:00 - 12:30 - Mittag"});
        EXPECT_TRUE(tabelle().join('\n').contains("Gina"));
        EXPECT_EQ(testenv::rows(db, "SELECT Klasse, Zeit_K_Name FROM ME_LZ_AG_Notizen WHERE K_Name = 'M'"),
                  QStringList{QStringLiteral("%1|12:00 - 12:30 M").arg(listenart == 3 ? "1A" : "A")});

        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmME_LZ_Anzeigen::gemerkteEinheit = {};
        db.execute("DELETE FROM ME_LZ_AG_Notizen WHERE K_Name = 'M'");
        einheit("GR1", "M", "Mittag Extra", "12:00 - 12:30", {"DI"});
    }
}

// The class box offers the classes as the school has them when the dialog is shown: one deleted at another
// workstation before is not offered, one written in two letter cases once. A class deleted after it was chosen is
// refused at O K by name: no text row, no list, the typed texts stay and the classes are read anew with none chosen;
// the class chosen then gets the texts.
TEST_F(MensaAuswahl, TheClassBoxOffersTheClassesAsTheyAreAndRefusesOneDeletedMeanwhile) {
    struct Fall {
        int listenart;
        QStringList angeboten;
        const char* klasse;  // chosen, then deleted elsewhere
        const char* loeschen;
        QStringList danach;
        const char* gespeichert;  // the class the texts are stored under at the end
    };
    const Fall faelle[] = {
        {3, {"1A", "1B"}, "1B", "DELETE FROM Klassen WHERE Klasse = '1b'", {"1A"}, "1A"},
        {1, {"A", "B"}, "B", "DELETE FROM Klassen WHERE KlassenNR = 'b'", {"A"}, "A"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.listenart);
        andererArbeitsplatz([&] {
            db.execute("DELETE FROM Klassen WHERE Klasse = '2a'");
            db.insert(QStringLiteral("Klassen"),
                      {{"Klasse", "1A"}, {"Tag", "MI"}, {"Schulstufe", "1"}, {"KlassenNR", "A"}});
        });
        frmME_LZ_Anzeigen* w = oeffnen(f.listenart);
        QStringList angeboten;
        for (int i = 0; i < w->cmbKlasse->count(); ++i) angeboten << w->cmbKlasse->itemText(i);
        EXPECT_EQ(angeboten, f.angeboten);
        waehlen(w->cmbKlasse, w->cmbKlasse->findText(QString::fromLatin1(f.klasse)));
        w->rtfVorher->setPlainText("Ausflug");
        andererArbeitsplatz([&] { db.execute(QString::fromLatin1(f.loeschen)); });
        const QStringList vorher = texte();
        plat::unload<frmAnzeige_WEB_Browser>();
        boxen.clear();
        w->cmdOK->click();
        EXPECT_EQ(boxen.texts(),
                  std::vector<QString>{
                      QStringLiteral("Die Klasse „%1“ gibt es nicht mehr: Sie wurde inzwischen an einem anderen "
                                     "Arbeitsplatz gelöscht. Die Klassen werden neu eingelesen. Es wurde keine Liste "
                                     "erstellt.")
                          .arg(QString::fromLatin1(f.klasse))});
        EXPECT_FALSE(plat::isLoaded<frmAnzeige_WEB_Browser>());
        EXPECT_EQ(texte(), vorher);
        EXPECT_EQ(w->rtfVorher->toPlainText(), "Ausflug");
        EXPECT_EQ(w->cmbKlasse->currentText(), "");
        angeboten.clear();
        for (int i = 0; i < w->cmbKlasse->count(); ++i) angeboten << w->cmbKlasse->itemText(i);
        EXPECT_EQ(angeboten, f.danach);

        waehlen(w->cmbKlasse, 0);
        EXPECT_EQ(w->rtfVorher->toPlainText(), "Ausflug");
        boxen.clear();
        ASSERT_TRUE(okUndWarten(w));
        EXPECT_TRUE(boxen.shown().empty());
        EXPECT_EQ(gAuswahlKlasse, QString::fromLatin1(f.gespeichert));
        EXPECT_EQ(testenv::rows(db, "SELECT Klasse FROM ME_LZ_AG_Notizen WHERE Anmerkung_V LIKE '%Ausflug%'"),
                  QStringList{QString::fromLatin1(f.gespeichert)});

        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmME_LZ_Anzeigen::gemerkteEinheit = {};
        db.execute("DELETE FROM ME_LZ_AG_Notizen WHERE Anmerkung_V LIKE '%Ausflug%'");
        db.execute("DELETE FROM Klassen");
        for (const char* k : {"1a", "1b", "2a"})
            db.insert(QStringLiteral("Klassen"), {{"Klasse", k},
                                                  {"Tag", "MO"},
                                                  {"Schulstufe", QString(QChar(k[0]))},
                                                  {"KlassenNR", QString(QChar(k[1]))}});
    }
}
