// The day-plan dialog as the user drives it: lists, header texts kept per class key, OK and the plan in
// the viewer, the main window's entry.
#include "app/frmStart.h"
#include "platform/rtf.h"
#include "reports/mdlDatenAnzeigen.h"
#include "reports/tagesplan/TagesplanHTML.h"
#include "reports/tagesplan/frmWochenplan.h"
#include "support/berichtstest.h"
#include "tagesplan_schule.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

class Wochenplandialog : public berichtstest::BerichtTest {
protected:
    void SetUp() override {
        BerichtTest::SetUp();
        ListeTagesplan::Registrieren();
        tagesplanschule::Anlegen(db);
        mdlAllgemein::Datenbank_Oeffnen();
        mdlAllgemein::Klassenlisten_Einlesen();
        mdlAllgemein::Datenbank_Schliessen();
        frmWochenplan::Gedaechtnis_Zuruecksetzen();
    }
    void TearDown() override {
        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BerichtTest::TearDown();
    }
    // Opens the dialog as the main window's entry does and waits for its activation.
    frmWochenplan* oeffnen() {
        aktivieren(&anderesFenster);
        mdlAllgemein::Auswahl_Zuruecksetzen();
        gModusTagesplan = true;
        frmWochenplan* w = plat::form<frmWochenplan>();
        aktivieren(w);
        return w;
    }
    static void aktivieren(QWidget* w) {
        w->show();
        w->raise();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    static QStringList eintraege(QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
        return l;
    }
    static void waehlen(QComboBox* c, const QString& text) {
        ASSERT_GE(c->findText(text), 0) << text.toStdString();
        c->setCurrentIndex(c->findText(text));
    }
    // The stored header texts as "key=plain text", in table order.
    QStringList texte() {
        QStringList l;
        const plat::Recordset rs = db.query("SELECT Klasse, TextVorher FROM WochenplanTexte ORDER BY ID");
        for (int r = 0; r < rs.count(); ++r)
            l << rs.at(r, 0).toString() + "=" + plat::rtfToPlainText(rs.at(r, 1).toString()).trimmed();
        return l;
    }
    // Presses OK and waits until the viewer has shown the report.
    frmAnzeige_WEB_Browser* ok(frmWochenplan* w) {
        frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
        QSignalSpy angezeigt(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        if (angezeigt.isEmpty()) {
            EXPECT_TRUE(angezeigt.wait(testenv::kSchranke)) << "the viewer was not activated";
        }
        return v;
    }
    QWidget anderesFenster;
};

}  // namespace

TEST_F(Wochenplandialog, ListsFollowTheClassesAndTheTwoDayBox) {
    frmWochenplan* w = oeffnen();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tagesplan"));
    EXPECT_EQ(eintraege(w->cmbKlasse), (QStringList{"A", "B"}));
    EXPECT_EQ(eintraege(w->cmbSchulstufe), (QStringList{"Alle", "1", "2", "3", "4"}));
    EXPECT_EQ(eintraege(w->cmbTag), (QStringList{"MO", "DI", "MI", "DO", "FR"}));
    EXPECT_EQ(eintraege(w->cmbKlasseText), (QStringList{"1A", "2A", "3A", "4A"}));
    EXPECT_FALSE(w->cmbSeitenumbruch->isVisibleTo(w));
    EXPECT_TRUE(w->chk2Tage->isVisibleTo(w));
    for (QComboBox* c : {w->cmbKlasse, w->cmbSchulstufe, w->cmbTag, w->cmbKlasseText}) EXPECT_FALSE(c->isEditable());
    EXPECT_EQ(frmWochenplan::angezeigterSchluessel(), QStringLiteral("1A"));

    w->chk2Tage->setChecked(true);
    EXPECT_EQ(eintraege(w->cmbTag), (QStringList{"MO/DI", "MI/DO", "FR"}));
    EXPECT_EQ(gDialogZustand.frmWochenplan.cmbTag, QStringLiteral("MO/DI"));
    EXPECT_TRUE(gDialogZustand.frmWochenplan.chk2Tage);
    waehlen(w->cmbKlasse, "B");
    EXPECT_EQ(eintraege(w->cmbKlasseText), (QStringList{"1B", "2B", "3B", "4B"}));
    EXPECT_EQ(gDialogZustand.frmWochenplan.cmbKlasse, QStringLiteral("B"));

    // BEENDEN remembers the positions; the next opening shows single days again, at the remembered place.
    waehlen(w->cmbTag, "MI/DO");
    waehlen(w->cmbSchulstufe, "3");
    QTest::mouseClick(w->cmdBeenden, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    w = oeffnen();
    EXPECT_FALSE(w->chk2Tage->isChecked());
    EXPECT_EQ(w->cmbTag->currentText(), QStringLiteral("DI"));
    EXPECT_EQ(w->cmbSchulstufe->currentText(), QStringLiteral("3"));
    EXPECT_EQ(w->cmbKlasse->currentText(), QStringLiteral("B"));
    EXPECT_EQ(gDialogZustand.frmWochenplan.cmbSchulstufe, QStringLiteral("3"));
}

TEST_F(Wochenplandialog, HeaderTextsAreStoredUnderTheKeyTheyWereTypedFor) {
    frmWochenplan* w = oeffnen();
    w->rtfTextWP->setPlainText(QStringLiteral("Wandertag 'Zoo' für 1a"));
    waehlen(w->cmbKlasseText, "2A");
    EXPECT_EQ(texte(), (QStringList{"1A=Wandertag 'Zoo' für 1a"}));
    EXPECT_TRUE(w->rtfTextWP->toPlainText().isEmpty());

    w->rtfTextWP->setPlainText(QStringLiteral("Sport für 2a"));
    waehlen(w->cmbKlasse, "B");  // another letter stores the text too and shows 1B
    EXPECT_EQ(texte(), (QStringList{"1A=Wandertag 'Zoo' für 1a", "2A=Sport für 2a"}));
    EXPECT_EQ(frmWochenplan::angezeigterSchluessel(), QStringLiteral("1B"));

    waehlen(w->cmbKlasse, "A");
    EXPECT_EQ(w->rtfTextWP->toPlainText(), QStringLiteral("Wandertag 'Zoo' für 1a"));
    w->rtfTextWP->setPlainText(QStringLiteral("Wandertag 'Zoo' für 1a, neu"));  // an existing row, with quotes
    waehlen(w->cmbKlasseText, "2A");
    EXPECT_EQ(w->rtfTextWP->toPlainText(), QStringLiteral("Sport für 2a"));
    w->rtfTextWP->clear();  // emptying deletes the row at the next change of key
    waehlen(w->cmbKlasseText, "3A");
    EXPECT_EQ(texte(), (QStringList{"1A=Wandertag 'Zoo' für 1a, neu"}));
    waehlen(w->cmbKlasseText, "4A");  // a key without row and an empty editor: nothing
    EXPECT_EQ(texte(), (QStringList{"1A=Wandertag 'Zoo' für 1a, neu"}));

    // Closing through the close box discards the editor, never the stored text of its key.
    waehlen(w->cmbKlasseText, "1A");
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = oeffnen();
    EXPECT_EQ(w->cmbKlasseText->currentText(), QStringLiteral("1A"));
    EXPECT_EQ(w->rtfTextWP->toPlainText(), QStringLiteral("Wandertag 'Zoo' für 1a, neu"));
    EXPECT_EQ(texte(), (QStringList{"1A=Wandertag 'Zoo' für 1a, neu"}));

    // BEENDEN keeps the edited text in the editor; the next opening keeps it there and stores nothing.
    w->rtfTextWP->setPlainText(QStringLiteral("Nach BEENDEN"));
    QTest::mouseClick(w->cmdBeenden, Qt::LeftButton);
    w = oeffnen();
    EXPECT_EQ(w->rtfTextWP->toPlainText(), QStringLiteral("Nach BEENDEN"));
    EXPECT_EQ(texte(), (QStringList{"1A=Wandertag 'Zoo' für 1a, neu"}));

    // A store that fails: a German message, the editor keeps its text and the list its key.
    db.execute("ALTER TABLE WochenplanTexte RENAME TO WochenplanTexteWeg");
    w->rtfTextWP->setPlainText(QStringLiteral("Nicht verlieren"));
    waehlen(w->cmbKlasseText, "3A");
    ASSERT_EQ(boxen.texts().size(), 1u);
    EXPECT_TRUE(boxen.texts()[0].startsWith(QStringLiteral("Der Text konnte nicht gespeichert werden.")))
        << boxen.texts()[0].toStdString();
    EXPECT_EQ(w->cmbKlasseText->currentText(), QStringLiteral("1A"));
    EXPECT_EQ(w->rtfTextWP->toPlainText(), QStringLiteral("Nicht verlieren"));
    EXPECT_EQ(frmWochenplan::angezeigterSchluessel(), QStringLiteral("1A"));
    EXPECT_FALSE(gConn.isOpen());
}

// A header text typed and left with BEENDEN is stored at O K or at the next change of key, never because the dialog
// is shown again (opened anew, come back to from another window, or shown by the program's end answered Nein); the
// close box can still give it up. Its key is found again by what it is, also after another class letter came
// before it; a key whose class letter is gone meanwhile is offered by no list, and the text is given up only when
// the office says so at the next choice of a letter.
TEST_F(Wochenplandialog, ATextLeftWithBeendenIsStoredOnlyAtOkOrAChangeOfKey) {
    db.insert("Klassen", {{"Klasse", "1c"}, {"Tag", "MO"}, {"Tag_Zahl", 0}, {"Schulstufe", "1"}, {"KlassenNR", "c"}});
    auto klassenNeuLesen = [] {
        mdlAllgemein::Datenbank_Oeffnen();
        mdlAllgemein::Klassenlisten_Einlesen();
        mdlAllgemein::Datenbank_Schliessen();
    };
    klassenNeuLesen();
    frmWochenplan* w = oeffnen();
    auto getippt = [&](const char* buchstabe, const char* schluessel, const QString& text) {
        waehlen(w->cmbKlasse, buchstabe);
        waehlen(w->cmbKlasseText, schluessel);
        w->rtfTextWP->setPlainText(text);
        QTest::mouseClick(w->cmdBeenden, Qt::LeftButton);
    };
    auto gezeigt = [&](const char* buchstabe, const char* schluessel, const QString& text) {
        EXPECT_EQ(w->cmbKlasse->currentText(), QString::fromLatin1(buchstabe));
        EXPECT_EQ(w->cmbKlasseText->currentText(), QString::fromLatin1(schluessel));
        EXPECT_EQ(frmWochenplan::angezeigterSchluessel(), QString::fromLatin1(schluessel));
        EXPECT_EQ(w->rtfTextWP->toPlainText(), text);
        EXPECT_TRUE(w->Eingaben_Ungespeichert());
    };

    getippt("B", "2B", "Elternabend 2b");
    // A class letter before B meanwhile: the remembered position now points at A.
    db.insert("Klassen", {{"Klasse", "1a0"}, {"Tag", "MO"}, {"Tag_Zahl", 0}, {"Schulstufe", "1"}, {"KlassenNR", "0"}});
    klassenNeuLesen();
    w = oeffnen();
    ASSERT_EQ(eintraege(w->cmbKlasse), (QStringList{"0", "A", "B", "C"}));
    gezeigt("B", "2B", "Elternabend 2b");
    aktivieren(&anderesFenster);
    aktivieren(w);
    gezeigt("B", "2B", "Elternabend 2b");
    // The program's end, answered Nein, shows the hidden dialog again.
    QTest::mouseClick(w->cmdBeenden, Qt::LeftButton);
    boxen.answer(plat::mb::No);
    plat::form<frmStart>()->mnuBeenden_Click();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    gezeigt("B", "2B", "Elternabend 2b");
    EXPECT_TRUE(texte().isEmpty());

    // The close box gives it up, Ja; the next opening shows what 2B has stored: nothing.
    boxen.clear();
    boxen.answer(plat::mb::Yes);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(boxen.texts(),
              std::vector<QString>{"Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?"});
    w = oeffnen();
    EXPECT_TRUE(w->rtfTextWP->toPlainText().isEmpty());
    EXPECT_TRUE(texte().isEmpty());

    // The change of key stores it under its own key; so does O K.
    getippt("B", "2B", "Elternabend 2b");
    w = oeffnen();
    waehlen(w->cmbKlasseText, "3B");
    EXPECT_EQ(texte(), (QStringList{"2B=Elternabend 2b"}));
    getippt("C", "1C", "Sportfest 1c");
    w = oeffnen();
    ok(w);
    EXPECT_EQ(texte(), (QStringList{"2B=Elternabend 2b", "1C=Sportfest 1c"}));

    // Letter C goes while 1C's changed text waits: no list offers 1C, O K asks for a class, and the letter chosen
    // asks before the text is given up; Ja stores nothing under 1C and shows the letter's own text.
    getippt("C", "1C", "Sportfest 1c, neu");
    db.execute("DELETE FROM Klassen WHERE KlassenNR = 'c'");
    klassenNeuLesen();
    w = oeffnen();
    EXPECT_EQ(w->cmbKlasse->currentIndex(), -1);
    EXPECT_EQ(w->cmbKlasseText->count(), 0);
    EXPECT_EQ(w->rtfTextWP->toPlainText(), QStringLiteral("Sportfest 1c, neu"));
    boxen.clear();
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Bitte wählen Sie eine Klasse aus."});
    EXPECT_EQ(texte(), (QStringList{"2B=Elternabend 2b", "1C=Sportfest 1c"}));
    boxen.clear();
    boxen.answer(plat::mb::Yes);
    waehlen(w->cmbKlasse, "B");
    EXPECT_EQ(boxen.texts(),
              std::vector<QString>{"Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?"});
    EXPECT_EQ(texte(), (QStringList{"2B=Elternabend 2b", "1C=Sportfest 1c"}));
    EXPECT_EQ(w->cmbKlasseText->currentText(), QStringLiteral("1B"));
    EXPECT_TRUE(w->rtfTextWP->toPlainText().isEmpty());
    EXPECT_FALSE(w->Eingaben_Ungespeichert());
}

TEST_F(Wochenplandialog, OkShowsTheDayPlanWithTheHeaderTextAlsoAfterAnotherList) {
    frmWochenplan* w = oeffnen();
    waehlen(w->cmbKlasseText, "2A");
    w->rtfTextWP->setPlainText(QStringLiteral("Elternabend <Mittwoch> – Grüße\nab 19:00 Uhr"));
    frmAnzeige_WEB_Browser* v = ok(w);
    EXPECT_EQ(gListenNr, 9);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(texte(), (QStringList{"2A=Elternabend <Mittwoch> – Grüße\nab 19:00 Uhr"}));
    EXPECT_FALSE(gConn.isOpen());
    const QString text = seitenText(v);
    EXPECT_TRUE(text.contains(QStringLiteral("TAGESPLAN"))) << text.toStdString();
    // The stored umlaut form and the dash come out as the characters typed.
    EXPECT_TRUE(text.contains(QStringLiteral("Elternabend <Mittwoch> – Grüße\nab 19:00 Uhr"))) << text.toStdString();
    EXPECT_TRUE(db.scalar("SELECT TextVorher FROM WochenplanTexte").toString().contains(QStringLiteral("Gr\\ü\\ße")));
    EXPECT_TRUE(text.contains(QStringLiteral("Anna Adler\t1a\tU"))) << text.toStdString();
    EXPECT_TRUE(boxen.shown().empty());

    // Another list is opened from the main window while the dialog stays open; OK still gives the day plan.
    aktivieren(w);
    mdlAllgemein::Auswahl_Zuruecksetzen();
    gListenNr = 61;
    waehlen(w->cmbTag, "FR");
    v = ok(w);
    EXPECT_EQ(gListenNr, 9);
    EXPECT_EQ(gDialogZustand.frmWochenplan.cmbTag, QStringLiteral("FR"));
    EXPECT_TRUE(rumpf().contains(QStringLiteral("<TD ALIGN='center' COLSPAN=5>FREITAG</TD>")));

    // A plan that cannot be built: the viewer's message, and the dialog stays with its choices.
    aktivieren(w);
    waehlen(w->cmbTag, "DO");
    db.execute("ALTER TABLE WP_Notiz RENAME TO WP_NotizWeg");
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    ASSERT_EQ(boxen.texts().size(), 1u);
    EXPECT_TRUE(boxen.texts()[0].startsWith(QStringLiteral("Die Liste konnte nicht erstellt werden.")));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->cmbTag->currentText(), QStringLiteral("DO"));
    EXPECT_FALSE(gConn.isOpen());
}

TEST_F(Wochenplandialog, MainWindowEntryOpensTheDialog) {
    frmStart* start = plat::form<frmStart>();
    aktivieren(start);
    EXPECT_FALSE(plat::isLoaded<frmWochenplan>());
    start->mnuTagesplan->trigger();
    frmWochenplan* w = plat::form<frmWochenplan>();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_TRUE(gModusTagesplan);
    EXPECT_EQ(w->cmbKlasse->currentText(), QStringLiteral("A"));
    frmAnzeige_WEB_Browser* v = ok(w);
    EXPECT_EQ(gListenNr, 9);
    EXPECT_TRUE(seitenText(v).contains(QStringLiteral("Ben Berg")));
}

TEST_F(Wochenplandialog, ClassLetterModeAndNoClassLetters) {
    // The plan per class letter, which only this mode reaches: code 8 with the slot times of the day.
    frmWochenplan* w = oeffnen();
    gModusWochenplan = true;
    waehlen(w->cmbTag, "DI");
    frmAnzeige_WEB_Browser* v = ok(w);
    EXPECT_EQ(gListenNr, 8);
    EXPECT_EQ(mdlDatenAnzeigen::gAnzahlAlleZeiten, 4);
    EXPECT_TRUE(rumpf().contains(QStringLiteral("Klassen A / Dienstag")));
    EXPECT_TRUE(seitenText(v).contains(QStringLiteral("Zwerg Zoe\t0a")));
    mdlAllgemein::Auswahl_Zuruecksetzen();
    EXPECT_FALSE(gModusWochenplan);

    // Without any class letter there is nothing to build: a message, and the dialog stays.
    db.execute("DELETE FROM Klassen");
    mdlAllgemein::Datenbank_Oeffnen();
    mdlAllgemein::Klassenlisten_Einlesen();
    mdlAllgemein::Datenbank_Schliessen();
    w = oeffnen();
    EXPECT_EQ(w->cmbKlasse->count(), 0);
    EXPECT_EQ(w->cmbKlasseText->count(), 0);
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_EQ(boxen.texts(), (std::vector<QString>{"Bitte wählen Sie eine Klasse aus."}));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(gListenNr, 0);
}

// The class letters are offered as the school has them when the dialog is shown: one created at another workstation
// is there. Class letter B, chosen with a header text typed, is deleted at another workstation before O K: O K names
// it, stores no text and makes no plan; the letters are offered anew and the editor keeps the text. Choosing
// another letter then asks before the text is given up: Nein keeps it with no letter chosen, Ja gives it up; no
// text goes under the gone key nor under the letter chosen.
TEST_F(Wochenplandialog, OkRefusesAClassLetterDeletedMeanwhile) {
    andererArbeitsplatz([&] {
        db.insert("Klassen",
                  {{"Klasse", "2c"}, {"Tag", "MO"}, {"Tag_Zahl", 0}, {"Schulstufe", "2"}, {"KlassenNR", "c"}});
    });
    frmWochenplan* w = oeffnen();
    EXPECT_EQ(eintraege(w->cmbKlasse), (QStringList{"A", "B", "C"}));
    waehlen(w->cmbKlasse, "B");
    w->rtfTextWP->setPlainText(QStringLiteral("Elternabend 1b"));
    andererArbeitsplatz([&] { db.execute("DELETE FROM Klassen WHERE KlassenNR = 'b'"); });
    plat::unload<frmAnzeige_WEB_Browser>();
    boxen.clear();
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_EQ(boxen.texts(),
              std::vector<QString>{"Die Klasse „B“ gibt es nicht mehr: Sie wurde inzwischen an einem "
                                   "anderen Arbeitsplatz gelöscht. Die Klassen werden neu eingelesen. Es "
                                   "wurde keine Liste erstellt."});
    EXPECT_TRUE(texte().isEmpty());
    EXPECT_FALSE(plat::isLoaded<frmAnzeige_WEB_Browser>());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(eintraege(w->cmbKlasse), (QStringList{"A", "C"}));
    EXPECT_EQ(w->cmbKlasse->currentIndex(), -1);
    EXPECT_EQ(w->rtfTextWP->toPlainText(), QStringLiteral("Elternabend 1b"));
    EXPECT_TRUE(w->Eingaben_Ungespeichert());

    for (const int antwort : {plat::mb::No, plat::mb::Yes}) {
        SCOPED_TRACE(antwort);
        boxen.clear();
        boxen.answer(antwort);
        waehlen(w->cmbKlasse, "C");
        EXPECT_EQ(boxen.texts(),
                  std::vector<QString>{"Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?"});
        EXPECT_TRUE(texte().isEmpty());
        const bool ja = antwort == plat::mb::Yes;
        EXPECT_EQ(w->cmbKlasse->currentText(), ja ? QStringLiteral("C") : QString());
        EXPECT_EQ(w->cmbKlasseText->currentText(), ja ? QStringLiteral("1C") : QString());
        EXPECT_EQ(w->rtfTextWP->toPlainText(), ja ? QString() : QStringLiteral("Elternabend 1b"));
        EXPECT_EQ(w->Eingaben_Ungespeichert(), !ja);
    }
}
