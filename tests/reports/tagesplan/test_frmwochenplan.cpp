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

    // BEENDEN keeps the edited text in the editor; the next opening stores it under its key.
    w->rtfTextWP->setPlainText(QStringLiteral("Nach BEENDEN"));
    QTest::mouseClick(w->cmdBeenden, Qt::LeftButton);
    w = oeffnen();
    EXPECT_EQ(texte(), (QStringList{"1A=Nach BEENDEN"}));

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
