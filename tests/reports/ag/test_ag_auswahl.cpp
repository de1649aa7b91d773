// The work-group attendance dialog's choice of group: the group of the last O K found again by its row after other
// groups went, the question before typed texts go, and another workstation that renames or deletes the chosen group
// after the dialog read its groups: OK writes no texts, no dates and no list, the message names the group, the
// groups are read again with none chosen, and the typed texts stay for the group chosen next.
#include "ag_fixture.h"

#include "platform/rtf.h"
#include "reports/Einheitenauswahl.h"
#include "shell/mdlFehler.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <array>
#include <vector>

namespace {

class AgAuswahl : public agtest::AgTest {
protected:
    void SetUp() override {
        AgTest::SetUp();
        klasse(QStringLiteral("1a"));
        ag(QStringLiteral("Basteln"), QStringLiteral("Ba"), QStringLiteral("FR"), QStringLiteral("13:00 - 14:00"));
        ag(QStringLiteral("Schach"), QStringLiteral("Sch"), QStringLiteral("DI"), QStringLiteral("14:00 - 15:00"));
    }
    static frmAG_Anzeigen* oeffnen() {
        frmAG_Anzeigen* w = plat::form<frmAG_Anzeigen>();
        w->show();
        w->raise();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
    static void gruppeWaehlen(frmAG_Anzeigen* w, int index) {
        w->cmbAG->setCurrentIndex(index);
        w->cmbAG_Click();
    }
    static QStringList eintraege(const QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
        return l;
    }
    // Everything OK writes: the texts, the dates and the list.
    QStringList abbild() {
        QStringList a = testenv::rows(db, QStringLiteral("SELECT * FROM ME_LZ_AG_Notizen ORDER BY ID"));
        a << testenv::rows(db, QStringLiteral("SELECT * FROM Liste_AG ORDER BY ID"));
        a << testenv::rows(db, QStringLiteral("SELECT * FROM GR3 ORDER BY ID"));
        return a;
    }
};

}  // namespace

TEST_F(AgAuswahl, AGroupChangedElsewhereIsRefusedByNameAndTheTypedTextsStay) {
    struct Fall {
        const char* name;
        const char* aufPcB;
        QStringList danach;
    };
    const Fall faelle[] = {
        {"renamed", "UPDATE GR3 SET L_Name = 'Schach-AG' WHERE L_Name = 'Schach'", {"Basteln", "Schach-AG"}},
        {"deleted", "DELETE FROM GR3 WHERE L_Name = 'Schach'", {"Basteln"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frmAG_Anzeigen* w = oeffnen();
        gruppeWaehlen(w, w->cmbAG->findText("Schach"));
        ASSERT_EQ(w->txtTag->text(), "DI");
        w->rtfVorher->setPlainText("Bitte Brett mitbringen");
        w->rtfNachher->setPlainText("Danke");
        andererArbeitsplatz([&] { db.execute(QString::fromLatin1(f.aufPcB)); });
        const QStringList anderswo = abbild();
        boxen.clear();

        w->cmdOK->click();
        EXPECT_EQ(boxen.texts(),
                  std::vector<QString>{QStringLiteral(
                      "Die Arbeitsgruppe „Schach“ (DI 14:00 - 15:00) wurde inzwischen an einem anderen Arbeitsplatz "
                      "geändert oder gelöscht. Die Arbeitsgruppen werden neu eingelesen. Es wurde keine Liste "
                      "erstellt.")});
        EXPECT_EQ(abbild(), anderswo);
        EXPECT_FALSE(plat::isLoaded<frmAnzeige_WEB_Browser>() && plat::form<frmAnzeige_WEB_Browser>()->isVisible());
        EXPECT_EQ(eintraege(w->cmbAG), f.danach);
        EXPECT_EQ(w->cmbAG->currentText(), "");
        EXPECT_EQ(w->txtTag->text(), "");
        EXPECT_EQ(w->rtfVorher->toPlainText(), "Bitte Brett mitbringen");
        EXPECT_EQ(w->rtfNachher->toPlainText(), "Danke");
        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        db.execute("DELETE FROM GR3 WHERE L_Name <> 'Basteln'");
        ag(QStringLiteral("Schach"), QStringLiteral("Sch"), QStringLiteral("DI"), QStringLiteral("14:00 - 15:00"));
    }
}

// After the refusal the user picks the renamed group: its row shows and the typed texts stay. The group has texts
// of its own that the window has not shown: OK shows them and keeps both; the next OK stores the typed texts under
// the group's new name and makes the list.
TEST_F(AgAuswahl, TheTypedTextsAreStoredForTheGroupChosenAfterTheRefusal) {
    db.insert(QStringLiteral("ME_LZ_AG_Notizen"),
              {{"Typ", "Arbeitsgruppe"}, {"L_Name", "Schach-AG"}, {"Anmerkung_V", plat::plainTextToRtf("alt")}});
    frmAG_Anzeigen* w = oeffnen();
    gruppeWaehlen(w, w->cmbAG->findText("Schach"));
    w->rtfVorher->setPlainText("Bitte Brett mitbringen");
    andererArbeitsplatz([&] { db.execute("UPDATE GR3 SET L_Name = 'Schach-AG' WHERE L_Name = 'Schach'"); });
    w->cmdOK->click();
    ASSERT_EQ(boxen.texts().size(), 1u);

    gruppeWaehlen(w, w->cmbAG->findText("Schach-AG"));
    EXPECT_EQ(w->txtTag->text(), "DI");
    EXPECT_EQ(w->rtfVorher->toPlainText(), "Bitte Brett mitbringen");
    boxen.clear();
    w->cmdOK->click();
    ASSERT_EQ(boxen.texts().size(), 1u);
    EXPECT_TRUE(
        boxen.texts()[0].startsWith("Für die Liste „Schach-AG“ sind bereits Texte gespeichert. Ihre Texte "
                                    "wurden nicht gespeichert"))
        << boxen.texts()[0].toStdString();
    EXPECT_TRUE(boxen.texts()[0].contains("Text vor Tabelle: „alt“"));
    EXPECT_EQ(w->rtfVorher->toPlainText(), "Bitte Brett mitbringen");
    EXPECT_FALSE(plat::isLoaded<frmAnzeige_WEB_Browser>() && plat::form<frmAnzeige_WEB_Browser>()->isVisible());
    frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
    QSignalSpy angezeigt(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
    w->cmdOK->click();
    ASSERT_TRUE(!angezeigt.isEmpty() || angezeigt.wait(testenv::kSchranke));
    const QStringList texte = testenv::rows(
        db, QStringLiteral("SELECT L_Name, Anmerkung_V FROM ME_LZ_AG_Notizen WHERE Typ = 'Arbeitsgruppe'"));
    ASSERT_EQ(texte.size(), 1);
    EXPECT_TRUE(texte[0].startsWith("Schach-AG|")) << texte[0].toStdString();
    EXPECT_TRUE(texte[0].contains("Bitte Brett mitbringen"));
}

// A group held on two weekdays, and a second group of one name, are told apart in the drop-down list by weekday
// and time; the box's text stays the name. Another workstation saves the group's first texts after the dialog read
// it without texts: O K shows them as texts already stored for the list, keeps the typed texts and makes no list;
// the next O K stores the typed texts.
TEST_F(AgAuswahl, GroupsOfOneNameAreToldApartAndTextsSavedElsewhereAreShown) {
    ag(QStringLiteral("Schach"), QStringLiteral("Sch"), QStringLiteral("DO"), QStringLiteral("14:00 - 15:00"));
    frmAG_Anzeigen* w = oeffnen();
    QStringList angezeigt;
    for (int i = 0; i < w->cmbAG->count(); ++i) angezeigt << Einheitenauswahl::Angezeigt(w->cmbAG, i);
    EXPECT_EQ(angezeigt,
              (QStringList{"Basteln  (FR 13:00 - 14:00)", "Schach  (DI 14:00 - 15:00)", "Schach  (DO 14:00 - 15:00)"}));
    EXPECT_EQ(eintraege(w->cmbAG), (QStringList{"Basteln", "Schach", "Schach"}));
    gruppeWaehlen(w, 2);
    EXPECT_EQ(w->cmbAG->currentText(), "Schach");
    EXPECT_EQ(w->txtTag->text(), "DO");

    w->rtfVorher->setPlainText("Von PC-A");
    andererArbeitsplatz([&] {
        db.insert(QStringLiteral("ME_LZ_AG_Notizen"),
                  {{"Typ", "Arbeitsgruppe"}, {"L_Name", "Schach"}, {"Anmerkung_V", plat::plainTextToRtf("Von PC-B")}});
    });
    const QStringList anderswo = abbild();
    w->cmdOK->click();
    ASSERT_EQ(boxen.texts().size(), 1u);
    EXPECT_TRUE(
        boxen.texts()[0].startsWith("Für die Liste „Schach“ sind bereits Texte gespeichert. Ihre Texte wurden "
                                    "nicht gespeichert"))
        << boxen.texts()[0].toStdString();
    EXPECT_TRUE(boxen.texts()[0].contains("Text vor Tabelle: „Von PC-B“"));
    EXPECT_EQ(abbild(), anderswo);
    EXPECT_EQ(w->rtfVorher->toPlainText(), "Von PC-A");

    boxen.clear();
    frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
    QSignalSpy angezeigtSignal(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
    w->cmdOK->click();
    ASSERT_TRUE(!angezeigtSignal.isEmpty() || angezeigtSignal.wait(testenv::kSchranke));
    EXPECT_TRUE(boxen.shown().empty());
    const QStringList texte = testenv::rows(db, "SELECT L_Name, Anmerkung_V FROM ME_LZ_AG_Notizen");
    ASSERT_EQ(texte.size(), 1);
    EXPECT_TRUE(texte[0].contains("Von PC-A")) << texte[0].toStdString();
}

// The office chose "Tanz" at O K and deleted "Fußball MO" in the unit editor: back in the dialog, "Tanz" is chosen and
// O K lists it, not the group now at its place; so also with texts typed meanwhile. Another group picked while texts
// are typed asks first: Nein keeps the texts and "Tanz". A group gone leaves none chosen, and O K asks for one.
TEST_F(AgAuswahl, TheGroupOfTheLastOkIsFoundAgainByItsRowAfterAnotherGroupWent) {
    ag(QStringLiteral("Fußball"), QStringLiteral("Fb"), QStringLiteral("MO"), QStringLiteral("14:00 - 15:00"));
    ag(QStringLiteral("Tanz"), QStringLiteral("Ta"), QStringLiteral("DO"), QStringLiteral("15:00 - 16:00"));
    ag(QStringLiteral("Technik"), QStringLiteral("Te"), QStringLiteral("FR"), QStringLiteral("14:00 - 15:00"));
    frmAG_Anzeigen* w = oeffnen();
    ASSERT_EQ(eintraege(w->cmbAG), (QStringList{"Basteln", "Fußball", "Schach", "Tanz", "Technik"}));
    gruppeWaehlen(w, 3);
    const auto okUndWarten = [&] {
        frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
        QSignalSpy angezeigt(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
        w->cmdOK->click();
        return v->isVisible() && (!angezeigt.isEmpty() || angezeigt.wait(testenv::kSchranke));
    };
    ASSERT_TRUE(okUndWarten());
    const auto zurueck = [&] {
        w->cmdBeenden->click();
        w = oeffnen();
    };

    db.execute("DELETE FROM GR3 WHERE L_Name = 'Fußball'");
    zurueck();
    EXPECT_EQ(w->cmbAG->currentText(), "Tanz");
    EXPECT_EQ(w->txtTag->text(), "DO");
    ASSERT_TRUE(okUndWarten());
    EXPECT_EQ(gDialogZustand.frmAG_Anzeigen.cmbAG, "Tanz");
    EXPECT_TRUE(seitenText(plat::form<frmAnzeige_WEB_Browser>()).contains("TANZ"));

    // Texts typed, a group before it deleted meanwhile: still Tanz, with the texts.
    zurueck();
    w->rtfVorher->setPlainText("Bitte Schuhe mitbringen");
    db.execute("DELETE FROM GR3 WHERE L_Name = 'Basteln'");
    zurueck();
    EXPECT_EQ(w->cmbAG->currentText(), "Tanz");
    EXPECT_EQ(w->txtTag->text(), "DO");
    EXPECT_EQ(w->rtfVorher->toPlainText(), "Bitte Schuhe mitbringen");
    boxen.clear();
    boxen.answer(plat::mb::No);
    gruppeWaehlen(w, w->cmbAG->findText("Technik"));
    EXPECT_EQ(boxen.texts(),
              std::vector<QString>{"Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?"});
    EXPECT_EQ(w->cmbAG->currentText(), "Tanz");
    EXPECT_EQ(w->txtTag->text(), "DO");
    EXPECT_EQ(w->rtfVorher->toPlainText(), "Bitte Schuhe mitbringen");
    boxen.clear();
    ASSERT_TRUE(okUndWarten());
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_EQ(testenv::rows(db, "SELECT L_Name FROM ME_LZ_AG_Notizen"), QStringList{"Tanz"});

    // The group goes: none chosen, and O K asks for one instead of listing another.
    db.execute("DELETE FROM GR3 WHERE L_Name = 'Tanz'");
    zurueck();
    EXPECT_EQ(w->cmbAG->currentText(), "");
    EXPECT_EQ(w->txtTag->text(), "");
    plat::unload<frmAnzeige_WEB_Browser>();
    boxen.clear();
    w->cmdOK->click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Bitte wählen Sie eine Arbeitsgruppe aus der Liste aus!"});
    EXPECT_FALSE(plat::isLoaded<frmAnzeige_WEB_Browser>());
}

// "Fußball" meets on Monday and Wednesday; the office chooses Wednesday, types the name in small letters and ends the
// typing with Tab or Enter: Wednesday stays chosen, the typed texts stay without a question, and the list is
// Wednesday's. Left with BEENDEN, the dialog comes back to Wednesday.
TEST_F(AgAuswahl, ATypedNameOfTheChosenGroupKeepsItAndBeendenComesBackToIt) {
    const QString mo =
        ag(QStringLiteral("Fußball"), QStringLiteral("Fb"), QStringLiteral("MO"), QStringLiteral("14:00 - 15:00"));
    const QString mi =
        ag(QStringLiteral("Fußball"), QStringLiteral("Fb"), QStringLiteral("MI"), QStringLiteral("14:00 - 15:00"));
    schueler(QStringLiteral("Montag"), QStringLiteral("Moritz"), QStringLiteral("1a"), {{"GR3_MO", mo}});
    schueler(QStringLiteral("Mittwoch"), QStringLiteral("Mia"), QStringLiteral("1a"), {{"GR3_MI", mi}});
    enum class Ende { Tab, Enter, Beenden };
    const std::pair<Ende, const char*> enden[] = {
        {Ende::Tab, "Tab"}, {Ende::Enter, "Enter"}, {Ende::Beenden, "BEENDEN"}};
    for (const auto& [ende, name] : enden) {
        SCOPED_TRACE(name);
        frmAG_Anzeigen* w = oeffnen();
        ASSERT_EQ(eintraege(w->cmbAG), (QStringList{"Basteln", "Fußball", "Fußball", "Schach"}));
        gruppeWaehlen(w, 2);
        ASSERT_EQ(w->txtTag->text(), "MI");
        // Texts typed, except where BEENDEN is to show what the window remembers itself.
        if (ende != Ende::Beenden) w->rtfVorher->setPlainText("Bitte Sportzeug mitbringen");
        boxen.clear();

        w->cmbAG->setFocus(Qt::MouseFocusReason);
        w->cmbAG->lineEdit()->selectAll();
        QTest::keyClicks(w->cmbAG, "fußball");
        switch (ende) {
        case Ende::Tab: QTest::keyClick(w->cmbAG, Qt::Key_Tab); break;
        case Ende::Enter: QTest::keyClick(w->cmbAG, Qt::Key_Return); break;
        case Ende::Beenden: QTest::mouseClick(w->cmdBeenden, Qt::LeftButton); break;
        }
        QCoreApplication::processEvents();
        if (ende == Ende::Tab) {
            EXPECT_FALSE(w->cmbAG->hasFocus());
        }
        if (ende == Ende::Beenden) {
            EXPECT_FALSE(w->isVisible());
            // Another window in between, as the main window is when the office opens the list again.
            QWidget anderes;
            anderes.show();
            anderes.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&anderes));
            w = oeffnen();
        }
        EXPECT_TRUE(boxen.shown().empty());
        EXPECT_EQ(w->cmbAG->currentText(), "Fußball");
        EXPECT_EQ(w->txtTag->text(), "MI");
        if (ende != Ende::Beenden) {
            EXPECT_EQ(w->rtfVorher->toPlainText(), "Bitte Sportzeug mitbringen");
        }

        frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
        QSignalSpy angezeigt(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
        w->cmdOK->click();
        ASSERT_TRUE(v->isVisible());
        ASSERT_TRUE(!angezeigt.isEmpty() || angezeigt.wait(testenv::kSchranke));
        const QString seite = seitenText(v);
        EXPECT_TRUE(seite.contains("Mia Mittwoch")) << seite.toStdString();
        EXPECT_FALSE(seite.contains("Moritz")) << seite.toStdString();

        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmAG_Anzeigen::gedaechtnis = {};
        db.execute("DELETE FROM ME_LZ_AG_Notizen");
    }
}

// "Schach" is shown and "fußball" typed, a name that several groups bear of which none is shown: the message says
// which it is. Two groups of the name on one weekday (at one time or at two) are several groups, one of which is to
// be chosen; where each group of the name meets on another weekday, it is one group on several days. The message
// names the name as typed, the box goes back to "Schach" and the texts typed stay; O K makes no list.
TEST_F(AgAuswahl, ATypedNameOfSeveralGroupsSaysWhetherTheyAreSeveralGroupsOrOneOnSeveralDays) {
    const QString mehrereGruppen =
        QStringLiteral("Es gibt mehrere Arbeitsgruppen „fußball“. Bitte wählen Sie eine aus der Liste aus!");
    const QString mehrereTage = QStringLiteral(
        "Die Arbeitsgruppe „fußball“ gibt es an mehreren Tagen. Bitte wählen Sie sie aus der Liste aus!");
    struct Fall {
        const char* name;
        std::vector<std::array<const char*, 3>> gruppen;  // short name, weekday, time
        bool mitOk;
        QString meldung;
    };
    const Fall faelle[] = {
        {"one day, one time",
         {{"FUSS", "MO", "14:00 - 15:00"}, {"FUSSM", "MO", "14:00 - 15:00"}},
         false,
         mehrereGruppen},
        {"one day, two times",
         {{"FUSS", "MO", "14:00 - 15:00"}, {"FUSSM", "MO", "15:00 - 16:00"}},
         true,
         mehrereGruppen},
        {"two days and a second group on one of them",
         {{"FUSS", "MO", "14:00 - 15:00"}, {"FUSS", "MI", "14:00 - 15:00"}, {"FUSSM", "MO", "14:00 - 15:00"}},
         false,
         mehrereGruppen},
        {"one group on two days",
         {{"FUSS", "MO", "14:00 - 15:00"}, {"FUSS", "MI", "14:00 - 15:00"}},
         true,
         mehrereTage},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (const auto& [kurz, tag, zeit] : f.gruppen)
            ag(QStringLiteral("Fußball"), QString::fromLatin1(kurz), QString::fromLatin1(tag),
               QString::fromLatin1(zeit));
        frmAG_Anzeigen* w = oeffnen();
        gruppeWaehlen(w, w->cmbAG->findText("Schach"));
        w->rtfVorher->setPlainText("Bitte Brett mitbringen");
        boxen.clear();

        w->cmbAG->setFocus(Qt::MouseFocusReason);
        w->cmbAG->lineEdit()->selectAll();
        QTest::keyClicks(w->cmbAG, "fußball");
        if (f.mitOk)
            w->cmdOK->click();
        else
            QTest::keyClick(w->cmbAG, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(boxen.texts(), std::vector<QString>{f.meldung});
        EXPECT_EQ(w->cmbAG->currentText(), "Schach");
        EXPECT_EQ(w->txtTag->text(), "DI");
        EXPECT_EQ(w->rtfVorher->toPlainText(), "Bitte Brett mitbringen");
        EXPECT_FALSE(plat::isLoaded<frmAnzeige_WEB_Browser>() && plat::form<frmAnzeige_WEB_Browser>()->isVisible());

        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmAG_Anzeigen::gedaechtnis = {};
        db.execute("DELETE FROM GR3 WHERE L_Name = 'Fußball'");
    }
}

namespace {

// Two football groups meet on Monday 14:00 - 15:00 under one long name: "FUSS" (Herr Alt) and "FUSSM" (Frau Berg);
// "FUSS" meets on Wednesday too. Each has pupils with notes on their bookings, one pupil is in both.
class ZweiFussballgruppen : public AgAuswahl {
protected:
    void SetUp() override {
        AgAuswahl::SetUp();
        const QString zeit = QStringLiteral("14:00 - 15:00");
        fuss = ag("Fußball", "FUSS", "MO", zeit, "Herr Alt", "Halle");
        fussm = ag("Fußball", "FUSSM", "MO", zeit, "Frau Berg", "Platz");
        const QString mi = ag("Fußball", "FUSS", "MI", zeit, "Herr Alt", "Halle");
        const int alt = schueler("Alt", "Anton", "1a", {{"GR3_MO", fuss}});
        const int berg = schueler("Berg", "Bea", "1a", {{"GR4_MO", fussm}});
        const int beide = schueler("Beide", "Carla", "1a", {{"GR3_MO", fuss}, {"GR5_MO", fussm}});
        const int mittwoch = schueler("Mittwoch", "Mia", "1a", {{"GR3_MI", mi}});
        notiz(alt, "GR3", "Fußball", "MO", fuss, "Brille");
        notiz(berg, "GR4", "Fußball", "MO", fussm, "Schienbeinschoner");
        notiz(beide, "GR3", "Fußball", "MO", fuss, "nur bei Herrn Alt");
        notiz(beide, "GR5", "Fußball", "MO", fussm, "nur bei Frau Berg");
        notiz(mittwoch, "GR3", "Fußball", "MI", mi, "mittwochs");
    }
    // The entry of the group box whose drop-down text is `angezeigt`.
    static int eintrag(const frmAG_Anzeigen* w, const QString& angezeigt) {
        for (int i = 0; i < w->cmbAG->count(); ++i)
            if (Einheitenauswahl::Angezeigt(w->cmbAG, i) == angezeigt) return i;
        ADD_FAILURE() << "no entry " << angezeigt.toStdString();
        return -1;
    }
    // O K; true when the list was shown.
    static bool okUndWarten(frmAG_Anzeigen* w) {
        frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
        QSignalSpy angezeigt(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
        w->cmdOK->click();
        return v->isVisible() && (!angezeigt.isEmpty() || angezeigt.wait(testenv::kSchranke));
    }
    // The printed list as its reader sees it, from the report file: the group box's values, then per pupil the name
    // cell (with the note) and the class.
    QStringList gedruckt() {
        const QStringList r = rumpf();
        QStringList l;
        for (qsizetype i = 0; i < r.size(); ++i) {
            if (r[i].startsWith("<TD width=60%><b>")) l << r[i].section("<b>", 1).section("</b>", 0, 0);
            if (r[i].startsWith("<TR class=\"ME_LZ_AG_Daten") && i + 2 < r.size())
                for (qsizetype c : {1, 2}) l << r[i + c].section('>', 1).section("</TD", 0, 0);
        }
        return l;
    }
    QString fuss, fussm;
};

}  // namespace

// The group box tells the two apart by their short names beside weekday and time; the list of each shows its own
// supervisor, place, pupils and notes only.
TEST_F(ZweiFussballgruppen, EachOfTwoGroupsOfOneNameDayAndTimeIsListedWithItsOwnPupilsNotesAndSupervisor) {
    frmAG_Anzeigen* w = oeffnen();
    QStringList angezeigt;
    for (int i = 0; i < w->cmbAG->count(); ++i) angezeigt << Einheitenauswahl::Angezeigt(w->cmbAG, i);
    EXPECT_EQ(angezeigt, (QStringList{"Basteln  (FR 13:00 - 14:00)", "Fußball  (MO 14:00 - 15:00 FUSS)",
                                      "Fußball  (MO 14:00 - 15:00 FUSSM)", "Fußball  (MI 14:00 - 15:00)",
                                      "Schach  (DI 14:00 - 15:00)"}));
    struct Fall {
        const char* eintrag;
        QStringList liste;
    };
    const Fall faelle[] = {
        {"Fußball  (MO 14:00 - 15:00 FUSSM)",
         {"Frau Berg", "Platz", "MO 14:00 - 15:00", "2", "Carla Beide<br /><i>nur bei Frau Berg</i>", "1a",
          "Bea Berg<br /><i>Schienbeinschoner</i>", "1a"}},
        {"Fußball  (MO 14:00 - 15:00 FUSS)",
         {"Herr Alt", "Halle", "MO 14:00 - 15:00", "2", "Anton Alt<br /><i>Brille</i>", "1a",
          "Carla Beide<br /><i>nur bei Herrn Alt</i>", "1a"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eintrag);
        gruppeWaehlen(w, eintrag(w, f.eintrag));
        boxen.clear();
        ASSERT_TRUE(okUndWarten(w));
        EXPECT_TRUE(boxen.shown().empty());
        EXPECT_EQ(gedruckt(), f.liste);
        EXPECT_TRUE(rumpf().contains("<h1>FUSSBALL</h1>"));
    }
}

// Another workstation gives FUSSM another supervisor and place after the dialog showed it: O K lists the group as the
// list's builder read it, while the dialog's boxes still show what they showed.
TEST_F(ZweiFussballgruppen, TheListPrintsTheSupervisorAndPlaceAsTheBuilderReadThem) {
    frmAG_Anzeigen* w = oeffnen();
    gruppeWaehlen(w, eintrag(w, "Fußball  (MO 14:00 - 15:00 FUSSM)"));
    ASSERT_EQ(w->txtBetreuer->text(), "Frau Berg");
    andererArbeitsplatz(
        [&] { db.execute("UPDATE GR3 SET Betreuer = 'Herr Neu', Ort = 'Aula' WHERE K_Name = 'FUSSM'"); });
    boxen.clear();
    ASSERT_TRUE(okUndWarten(w));
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_EQ(w->txtBetreuer->text(), "Frau Berg");
    EXPECT_EQ(w->txtOrt->text(), "Platz");
    EXPECT_EQ(gedruckt().mid(0, 3), (QStringList{"Herr Neu", "Aula", "MO 14:00 - 15:00"}));
}

// Another workstation deletes FUSSM, or moves Wednesday's group to 14:30, while the office has it chosen with texts
// typed: O K names the group as the box showed it, makes no list, stores nothing and writes nothing to the error log;
// the groups are read again, the typed texts stay, and the moved group is chosen again by its row at its new time:
// the next O K lists it there and stores the texts.
TEST_F(ZweiFussballgruppen, AGroupDeletedOrMovedElsewhereBeforeOkIsNamedAndTheMovedOneIsListedAtItsNewTime) {
    struct Fall {
        const char* eintrag;
        const char* aufPcB;
        const char* meldung;
        const char* danachZeit;  // the time shown afterwards (empty: none chosen)
    };
    const Fall faelle[] = {
        {"Fußball  (MO 14:00 - 15:00 FUSSM)",
         "DELETE FROM GR3 WHERE K_Name = 'FUSSM'; UPDATE Stammdaten SET GR4_MO = '', GR5_MO = '' WHERE GR4_MO = "
         "'14:00 - 15:00 FUSSM' OR GR5_MO = '14:00 - 15:00 FUSSM'",
         "Die Arbeitsgruppe „Fußball“ (MO 14:00 - 15:00 FUSSM) wurde inzwischen an einem anderen Arbeitsplatz "
         "geändert oder gelöscht. Die Arbeitsgruppen werden neu eingelesen. Es wurde keine Liste erstellt.",
         ""},
        {"Fußball  (MI 14:00 - 15:00)",
         "UPDATE GR3 SET Zeit = '14:30 - 15:30', Zeit_K_Name = '14:30 - 15:30 FUSS' WHERE Tag = 'MI'; UPDATE "
         "Stammdaten SET GR3_MI = '14:30 - 15:30 FUSS' WHERE GR3_MI = '14:00 - 15:00 FUSS'; UPDATE SCH_Notiz SET "
         "Zeit = '14:30 - 15:30', Zeit_K_Name = '14:30 - 15:30 FUSS' WHERE Tag = 'MI'",
         "Die Arbeitsgruppe „Fußball“ (MI 14:00 - 15:00) wurde inzwischen an einem anderen Arbeitsplatz geändert "
         "oder gelöscht. Die Arbeitsgruppen werden neu eingelesen. Es wurde keine Liste erstellt.",
         "14:30 - 15:30"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eintrag);
        frmAG_Anzeigen* w = oeffnen();
        gruppeWaehlen(w, eintrag(w, f.eintrag));
        w->rtfVorher->setPlainText("Bitte Sportzeug mitbringen");
        andererArbeitsplatz([&] {
            for (const QString& sql : QString::fromUtf8(f.aufPcB).split("; ")) db.execute(sql);
        });
        const QStringList anderswo = abbild();
        boxen.clear();

        EXPECT_FALSE(okUndWarten(w));
        EXPECT_EQ(boxen.texts(), std::vector<QString>{QString::fromUtf8(f.meldung)});
        EXPECT_EQ(abbild(), anderswo);
        EXPECT_FALSE(QFileInfo::exists(mdlFehler::Fehlerprotokoll_Pfad()));
        EXPECT_EQ(w->rtfVorher->toPlainText(), "Bitte Sportzeug mitbringen");
        EXPECT_EQ(w->txtZeit->text(), QString::fromUtf8(f.danachZeit));
        if (*f.danachZeit) {
            EXPECT_EQ(Einheitenauswahl::Angezeigt(w->cmbAG, w->cmbAG->currentIndex()), "Fußball  (MI 14:30 - 15:30)");
            EXPECT_EQ(w->txtTag->text(), "MI");
            boxen.clear();
            ASSERT_TRUE(okUndWarten(w));
            EXPECT_TRUE(boxen.shown().empty());
            EXPECT_EQ(gedruckt(), (QStringList{"Herr Alt", "Halle", "MI 14:30 - 15:30", "1",
                                               "Mia Mittwoch<br /><i>mittwochs</i>", "1a"}));
            EXPECT_TRUE(testenv::rows(db, "SELECT Anmerkung_V FROM ME_LZ_AG_Notizen")
                            .join("")
                            .contains("Bitte Sportzeug mitbringen"));
        } else {
            EXPECT_EQ(w->cmbAG->currentText(), "");
            EXPECT_EQ(w->cmbAG->findData("14:00 - 15:00 FUSSM"), -1);
        }
        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmAG_Anzeigen::gedaechtnis = {};
    }
}
