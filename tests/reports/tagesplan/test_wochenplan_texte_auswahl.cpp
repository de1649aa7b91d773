// The day-plan dialog's header texts against another workstation that stores a text of the same class key
// while this dialog shows it: an editor the user did not change stores nothing when the key changes, and a
// changed editor asks before it replaces the other text; Nein keeps the typed text, its key and writes
// nothing (OK then makes no plan). A key the table holds twice keeps the text in the row the plan prints.
#include "platform/rtf.h"
#include "reports/tagesplan/TagesplanHTML.h"
#include "reports/tagesplan/frmWochenplan.h"
#include "reports/tagesplan/mdlWochenplanTexte.h"
#include "support/berichtstest.h"
#include "tagesplan_schule.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

namespace {

const QString kFrage = QStringLiteral(
    "Der Text für Klasse 1A wurde inzwischen an einem anderen Arbeitsplatz geändert. Soll er durch Ihren Text "
    "ersetzt werden?\r\n\r\nBei Nein wird nichts gespeichert, und Ihr Text bleibt im Editor stehen.");

class WochenplanTexteAuswahl : public berichtstest::BerichtTest {
protected:
    void SetUp() override {
        BerichtTest::SetUp();
        ListeTagesplan::Registrieren();
        tagesplanschule::Anlegen(db);
        db.insert(QStringLiteral("WochenplanTexte"),
                  {{"ID", 1}, {"Klasse", "1A"}, {"TextVorher", plat::plainTextToRtf("Ausflug")}});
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
    frmWochenplan* oeffnen() {
        mdlAllgemein::Auswahl_Zuruecksetzen();
        gModusTagesplan = true;
        frmWochenplan* w = plat::form<frmWochenplan>();
        w->show();
        w->raise();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
    // The other workstation stores its own text for 1A, on its own connection and computer name.
    void anderswoGespeichert(const char* text) {
        const QByteArray name = qgetenv("ComputerName");
        qputenv("ComputerName", "PC-B");
        db.execute("UPDATE WochenplanTexte SET TextVorher = ? WHERE Klasse = '1A'", {plat::plainTextToRtf(text)});
        qputenv("ComputerName", name);
    }
    QString text1A() {
        return plat::rtfToPlainText(db.scalar("SELECT TextVorher FROM WochenplanTexte WHERE Klasse = '1A'").toString())
            .trimmed();
    }
    static void waehlen(QComboBox* c, const char* text) { c->setCurrentIndex(c->findText(QString::fromLatin1(text))); }
};

}  // namespace

// The user only looks at 1A's text and goes on to 2A (or another class letter): the other workstation's
// text stays.
TEST_F(WochenplanTexteAuswahl, AnUnchangedEditorStoresNothingWhenTheKeyChanges) {
    for (const char* weiter : {"2A", "B"}) {
        SCOPED_TRACE(weiter);
        frmWochenplan* w = oeffnen();
        ASSERT_EQ(frmWochenplan::angezeigterSchluessel(), "1A");
        ASSERT_EQ(w->rtfTextWP->toPlainText(), "Ausflug");
        anderswoGespeichert("Ausflug fällt aus");
        if (QString::fromLatin1(weiter).size() == 1)
            waehlen(w->cmbKlasse, weiter);
        else
            waehlen(w->cmbKlasseText, weiter);
        EXPECT_TRUE(boxen.shown().empty());
        EXPECT_EQ(text1A(), "Ausflug fällt aus");
        // Back at 1A the editor shows the other workstation's text.
        waehlen(w->cmbKlasse, "A");
        waehlen(w->cmbKlasseText, "1A");
        EXPECT_EQ(w->rtfTextWP->toPlainText(), "Ausflug fällt aus");
        plat::unloadAll();
        anderswoGespeichert("Ausflug");
    }
}

// The user typed a text for 1A, and the other workstation stored its own meanwhile: the question names the
// key. Nein writes nothing and keeps the typed text under 1A (the lists show 1A again), also for OK, which then
// makes no plan; Ja at the next store replaces the other text.
TEST_F(WochenplanTexteAuswahl, AChangedEditorAsksBeforeItReplacesATextStoredElsewhere) {
    frmWochenplan* w = oeffnen();
    w->rtfTextWP->setPlainText("Ausflug in den Zoo");
    anderswoGespeichert("Ausflug fällt aus");

    boxen.answer(plat::mb::No);
    waehlen(w->cmbKlasseText, "2A");
    EXPECT_EQ(boxen.texts(), std::vector<QString>{kFrage});
    EXPECT_EQ(text1A(), "Ausflug fällt aus");
    EXPECT_EQ(w->cmbKlasseText->currentText(), "1A");
    EXPECT_EQ(frmWochenplan::angezeigterSchluessel(), "1A");
    EXPECT_EQ(w->rtfTextWP->toPlainText(), "Ausflug in den Zoo");
    // Nein to another class letter: both lists show 1A again.
    boxen.clear();
    boxen.answer(plat::mb::No);
    waehlen(w->cmbKlasse, "B");
    EXPECT_EQ(boxen.texts(), std::vector<QString>{kFrage});
    EXPECT_EQ(w->cmbKlasse->currentText(), "A");
    EXPECT_EQ(w->cmbKlasseText->currentText(), "1A");

    boxen.clear();
    boxen.answer(plat::mb::No);
    w->cmdOK->click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{kFrage});
    EXPECT_EQ(text1A(), "Ausflug fällt aus");
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(plat::isLoaded<frmAnzeige_WEB_Browser>() && plat::form<frmAnzeige_WEB_Browser>()->isVisible());
    EXPECT_EQ(w->rtfTextWP->toPlainText(), "Ausflug in den Zoo");

    boxen.clear();
    boxen.answer(plat::mb::Yes);
    waehlen(w->cmbKlasseText, "2A");
    EXPECT_EQ(boxen.texts(), std::vector<QString>{kFrage});
    EXPECT_EQ(text1A(), "Ausflug in den Zoo");
    EXPECT_EQ(frmWochenplan::angezeigterSchluessel(), "2A");

    // What this workstation stored is what it compares with next: typing again stores without a question.
    waehlen(w->cmbKlasseText, "1A");
    w->rtfTextWP->setPlainText("Ausflug in den Zoo, 8 Uhr");
    boxen.clear();
    frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
    QSignalSpy angezeigt(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
    w->cmdOK->click();
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_EQ(text1A(), "Ausflug in den Zoo, 8 Uhr");
    EXPECT_TRUE(!angezeigt.isEmpty() || angezeigt.wait(testenv::kSchranke));
}

// Table WochenplanTexte holds the key 1A twice, as "1A" and as "1a" (an older file): the editor shows the first text,
// and a text typed there is stored into that first row, the one the plan prints, without a question; the second row
// stays as it was. Emptied, the text stays empty in the first row (the second row's text does not come up in its
// place), and the text typed next for 1A is stored there without a word about another workstation, also where the
// dialog stayed open after the emptied text was stored.
TEST_F(WochenplanTexteAuswahl, AKeyStoredTwiceTakesTheTypedTextIntoTheRowThePlanPrints) {
    db.insert(QStringLiteral("WochenplanTexte"),
              {{"ID", 2}, {"Klasse", "1a"}, {"TextVorher", plat::plainTextToRtf("Ausflug alt")}});
    const auto texte = [this] {
        QStringList t;
        const plat::Recordset rs = db.query("SELECT TextVorher FROM WochenplanTexte ORDER BY ID");
        for (int r = 0; r < rs.count(); ++r) t << plat::rtfToPlainText(rs.at(r, 0).toString()).trimmed();
        return t;
    };
    frmWochenplan* w = oeffnen();
    ASSERT_EQ(w->rtfTextWP->toPlainText(), "Ausflug");
    w->rtfTextWP->setPlainText("Ausflug in den Zoo");
    waehlen(w->cmbKlasseText, "2A");
    waehlen(w->cmbKlasseText, "1A");
    EXPECT_EQ(w->rtfTextWP->toPlainText(), "Ausflug in den Zoo");
    EXPECT_EQ(texte(), (QStringList{"Ausflug in den Zoo", "Ausflug alt"}));

    // Emptied, the text stays empty in the row the plan prints: the other row's text does not come up in its place.
    w->rtfTextWP->clear();
    frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
    QSignalSpy angezeigt(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
    w->cmdOK->click();
    EXPECT_TRUE(!angezeigt.isEmpty() || angezeigt.wait(testenv::kSchranke));
    EXPECT_TRUE(boxen.texts().empty());
    EXPECT_EQ(texte(), (QStringList{"", "Ausflug alt"}));
    EXPECT_FALSE(rumpf().join(QLatin1Char('\n')).contains(QStringLiteral("Ausflug")));

    // Emptied once more and stored by an O K whose plan cannot be built: the dialog stays at 1A, and what the emptied
    // row holds now is what the editor compares with, so the text typed next is stored into that row without a word
    // about another workstation.
    w = oeffnen();
    w->rtfTextWP->setPlainText("Sportfest");
    waehlen(w->cmbKlasseText, "2A");
    waehlen(w->cmbKlasseText, "1A");
    ASSERT_EQ(texte(), (QStringList{"Sportfest", "Ausflug alt"}));
    w->rtfTextWP->clear();
    db.execute("ALTER TABLE WP_Notiz RENAME TO WP_NotizWeg");
    boxen.clear();
    w->cmdOK->click();
    ASSERT_EQ(boxen.texts().size(), 1u);
    EXPECT_TRUE(boxen.texts()[0].startsWith(QStringLiteral("Die Liste konnte nicht erstellt werden.")));
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(texte(), (QStringList{"", "Ausflug alt"}));
    db.execute("ALTER TABLE WP_NotizWeg RENAME TO WP_Notiz");

    w->rtfTextWP->setPlainText("Wandertag");
    boxen.clear();
    angezeigt.clear();
    w->cmdOK->click();
    ASSERT_EQ(boxen.texts(), std::vector<QString>{});
    EXPECT_TRUE(!angezeigt.isEmpty() || angezeigt.wait(testenv::kSchranke));
    EXPECT_EQ(texte(), (QStringList{"Wandertag", "Ausflug alt"}));
}

// An older file holds the key 1A with blanks around it, twice ("1a " and " 1A"): the dialog shows the first row's
// text for 1A, a text typed there goes into that row and the plan prints it; the other row and both class texts stay.
// Another workstation's text stored meanwhile in that row is not written over without the question.
TEST_F(WochenplanTexteAuswahl, AKeyWithBlanksAroundItIsTheKeyOfItsClass) {
    db.execute("UPDATE WochenplanTexte SET Klasse = '1a ' WHERE ID = 1");
    db.insert(QStringLiteral("WochenplanTexte"),
              {{"ID", 2}, {"Klasse", " 1A"}, {"TextVorher", plat::plainTextToRtf("Ausflug alt")}});
    const auto zeilen = [this] {
        QStringList t;
        const plat::Recordset rs = db.query("SELECT Klasse, TextVorher FROM WochenplanTexte ORDER BY ID");
        for (int r = 0; r < rs.count(); ++r)
            t << rs.at(r, 0).toString() + '|' + plat::rtfToPlainText(rs.at(r, 1).toString()).trimmed();
        return t;
    };
    frmWochenplan* w = oeffnen();
    ASSERT_EQ(frmWochenplan::angezeigterSchluessel(), "1A");
    EXPECT_EQ(w->rtfTextWP->toPlainText(), "Ausflug");
    w->rtfTextWP->setPlainText("Ausflug in den Zoo");
    frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
    QSignalSpy angezeigt(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
    w->cmdOK->click();
    EXPECT_TRUE(!angezeigt.isEmpty() || angezeigt.wait(testenv::kSchranke));
    EXPECT_TRUE(boxen.texts().empty());
    EXPECT_EQ(zeilen(), (QStringList{"1a |Ausflug in den Zoo", " 1A|Ausflug alt"}));
    EXPECT_TRUE(rumpf().join(QLatin1Char('\n')).contains(QStringLiteral("Ausflug in den Zoo")));

    mdlAllgemein::Datenbank_Oeffnen();
    const QString geladen = mdlWochenplanTexte::Text_Lesen("1A");
    db.execute("UPDATE WochenplanTexte SET TextVorher = ? WHERE ID = 1", {plat::plainTextToRtf("Ausflug fällt aus")});
    using mdlWochenplanTexte::Speicherung;
    EXPECT_EQ(mdlWochenplanTexte::Text_Speichern("1A", plat::plainTextToRtf("Zoo"), false, geladen),
              Speicherung::AnderswoGeaendert);
    EXPECT_EQ(zeilen(), (QStringList{"1a |Ausflug fällt aus", " 1A|Ausflug alt"}));
    mdlAllgemein::Datenbank_Schliessen();
}

// The store itself: a text expected as loaded is written only while it still stands there.
TEST_F(WochenplanTexteAuswahl, TheStoreComparesWithTheTextTheEditorLoaded) {
    mdlAllgemein::Datenbank_Oeffnen();
    const QString geladen = mdlWochenplanTexte::Text_Lesen("1A");
    anderswoGespeichert("Ausflug fällt aus");
    using mdlWochenplanTexte::Speicherung;
    EXPECT_EQ(mdlWochenplanTexte::Text_Speichern("1A", plat::plainTextToRtf("Zoo"), false, geladen),
              Speicherung::AnderswoGeaendert);
    EXPECT_EQ(text1A(), "Ausflug fällt aus");
    // A key without a row is expected empty; a row stored there meanwhile is kept as well.
    EXPECT_EQ(mdlWochenplanTexte::Text_Speichern("2A", plat::plainTextToRtf("Sport"), false, QString()),
              Speicherung::Gespeichert);
    EXPECT_EQ(mdlWochenplanTexte::Text_Speichern("2A", plat::plainTextToRtf("Musik"), false, QString()),
              Speicherung::AnderswoGeaendert);
    EXPECT_EQ(mdlWochenplanTexte::Text_Speichern("1A", QString(), true), Speicherung::Gespeichert);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM WochenplanTexte WHERE Klasse = '1A'").toLong(), 0);
}

// A text typed for 1A and left with BEENDEN while the other workstation stores its own: showing the dialog again
// asks nothing and writes nothing; the change of key then asks as above.
TEST_F(WochenplanTexteAuswahl, ATextLeftWithBeendenMeetsTheOtherTextOnlyAtTheChangeOfKey) {
    frmWochenplan* w = oeffnen();
    w->rtfTextWP->setPlainText("Ausflug in den Zoo");
    w->cmdBeenden->click();
    anderswoGespeichert("Ausflug fällt aus");
    w = oeffnen();
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_EQ(text1A(), "Ausflug fällt aus");
    EXPECT_EQ(w->rtfTextWP->toPlainText(), "Ausflug in den Zoo");

    boxen.answer(plat::mb::Yes);
    waehlen(w->cmbKlasseText, "2A");
    EXPECT_EQ(boxen.texts(), std::vector<QString>{kFrage});
    EXPECT_EQ(text1A(), "Ausflug in den Zoo");
}
