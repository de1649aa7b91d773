// The work-group attendance dialog as the user drives it: the dates from the Monday, the classes that do
// not take part, OK with the list in the viewer, and the state of the last OK at the next activation.
#include "ag_fixture.h"
#include "reports/listentexte/mdlListentexte.h"

#include "platform/rtf.h"
#include "shell/mdlFehler.h"
#include "support/tippen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace {

class AgDialog : public agtest::AgTest {
protected:
    void SetUp() override {
        AgTest::SetUp();
        for (const char* k : {"1a", "1b", "2a", "2b", "3c"}) klasse(QString::fromLatin1(k));
        ag(QStringLiteral("Basteln"), QStringLiteral("Ba"), QStringLiteral("FR"), QStringLiteral("13:00 - 14:00"));
        slot = ag(QStringLiteral("Fußball"), QStringLiteral("Fb"), QStringLiteral("DI"),
                  QStringLiteral("14:00 - 15:30"), QStringLiteral("Herr Kraus"), QStringLiteral("Halle"));
        ag(QStringLiteral("Fußball"), QStringLiteral("Fb"), QStringLiteral("DO"), QStringLiteral("14:00 - 15:30"));
        schueler(QStringLiteral("Zorn"), QStringLiteral("Anna"), QStringLiteral("2b"), {{"GR3_DI", slot}});
        const int abel =
            schueler(QStringLiteral("Abel"), QStringLiteral("Xaver"), QStringLiteral("1a"), {{"GR4_DI", slot}});
        schueler(QStringLiteral("Meier"), QStringLiteral("Berta"), QStringLiteral("3c"), {{"GR5_DI", slot}});
        schueler(QStringLiteral("Klein"), QStringLiteral("Carl"), QStringLiteral("1b"), {{"GR3_DI", slot}});
        schueler(QStringLiteral("Huber"), QStringLiteral("Doris"), QStringLiteral("2a"), {{"GR7_DI", slot}});
        notiz(abel, QStringLiteral("GR4"), QStringLiteral("Fußball"), QStringLiteral("DI"), slot,
              QStringLiteral("Brille <b>"));
    }

    // Shows the window and waits for the platform's activation.
    static frmAG_Anzeigen* oeffnen() {
        frmAG_Anzeigen* w = plat::form<frmAG_Anzeigen>();
        w->show();
        w->raise();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
    // The user picks a work group.
    static void gruppeWaehlen(frmAG_Anzeigen* w, int index) {
        w->cmbAG->setCurrentIndex(index);
        w->cmbAG_Click();
    }
    static QStringList datumsfelder(frmAG_Anzeigen* w) {
        QStringList l;
        for (QLineEdit* t : w->txtDatum) l << t->text();
        return l;
    }
    static QStringList markiert(QListWidget* l) {
        QStringList m;
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->isSelected()) m << l->item(i)->text();
        return m;
    }
    static void markieren(QListWidget* l, const QStringList& klassen) {
        for (int i = 0; i < l->count(); ++i) l->item(i)->setSelected(klassen.contains(l->item(i)->text()));
    }
    static QStringList woche(int jahr, int monat, int tag) {
        QStringList l;
        for (int k = 0; k < 6; ++k) l << QDate(jahr, monat, tag).addDays(7 * k).toString(QStringLiteral("dd.MM.yyyy"));
        return l;
    }
    // Presses OK and waits until the viewer has written and loaded the list.
    frmAnzeige_WEB_Browser* okDruecken(frmAG_Anzeigen* w) {
        frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
        QSignalSpy angezeigt(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
        w->cmdOK->click();
        EXPECT_TRUE(angezeigt.size() > 0 || angezeigt.wait(testenv::kSchranke));
        return v;
    }
    QStringList listeAG() { return testenv::rows(db, QStringLiteral("SELECT * FROM Liste_AG ORDER BY ID, AG")); }

    QString slot;
};

}  // namespace

TEST_F(AgDialog, DatesFollowTheMondayAndTheWeekdayOfTheChosenGroup) {
    frmAG_Anzeigen* w = oeffnen();
    EXPECT_EQ(w->caption(), QStringLiteral("LISTE ARBEITSGRUPPE"));
    EXPECT_EQ(w->cmbAG->count(), 3);
    EXPECT_EQ(w->cmbAG->currentText(), QStringLiteral("Basteln"));
    EXPECT_EQ(w->txtTag->text(), QStringLiteral("FR"));
    EXPECT_TRUE(w->chkMO1WO->isChecked());
    EXPECT_EQ(w->txtMO1WO->text(), QStringLiteral("10.02.2020"));
    EXPECT_EQ(datumsfelder(w), woche(2020, 2, 14));
    EXPECT_EQ(w->cmbSortierung->currentText(), QStringLiteral("Nachname"));
    EXPECT_EQ(w->lstNichtTeilnehmen[5]->count(), 5);

    // A Monday typed as 07.09.2026 and stored; the Tuesday group then starts on 08.09.2026.
    w->txtMO1WO->setText(QStringLiteral("07.09.2026"));
    w->cmdOK_MO1WO->click();
    EXPECT_EQ(datumsfelder(w), woche(2026, 9, 11));
    gruppeWaehlen(w, 1);
    EXPECT_EQ(w->txtTag->text(), QStringLiteral("DI"));
    EXPECT_EQ(w->txtBetreuer->text(), QStringLiteral("Herr Kraus"));
    EXPECT_EQ(datumsfelder(w), woche(2026, 9, 8));
    EXPECT_EQ(listeAG(), (QStringList{"2|07.09.2026|<null>|<null>|<null>|<null>|<null>|<null>"}));
    EXPECT_TRUE(boxen.shown().empty());

    // A Monday that is no date: the message says what is wrong, the dates stay, the text is stored all the same.
    const QString keinDatum = QStringLiteral("Datum falsch! „31.02.2020“ ist kein gültiges Datum!");
    w->txtMO1WO->setText(QStringLiteral("2020-02-03"));
    w->cmdOK_MO1WO->click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{QStringLiteral("Datum falsch! Format TT.MM.JJJJ!")});
    boxen.clear();
    w->txtMO1WO->setText(QStringLiteral("31.02.2020"));
    w->cmdOK_MO1WO->click();
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(boxen.shown()[0].text, keinDatum);
    EXPECT_EQ(boxen.shown()[0].title, QStringLiteral("Velmora"));
    EXPECT_EQ(datumsfelder(w), woche(2026, 9, 8));
    EXPECT_EQ(listeAG().value(0).section('|', 1, 1), QStringLiteral("31.02.2020"));

    // Unticked: the group's stored dates (none yet: empty boxes); ticked again: the stored Monday.
    w->chkMO1WO->click();
    EXPECT_EQ(datumsfelder(w), QStringList(6, QString()));
    boxen.clear();
    w->txtMO1WO->setText(QStringLiteral("01.06.2026"));
    w->chkMO1WO->click();
    EXPECT_EQ(w->txtMO1WO->text(), QStringLiteral("31.02.2020"));
    EXPECT_EQ(boxen.texts(), std::vector<QString>{keinDatum});
}

TEST_F(AgDialog, AMondayThatCannotBeStoredGivesAGermanSentenceAndStaysTyped) {
    frmAG_Anzeigen* w = oeffnen();
    ASSERT_TRUE(boxen.shown().empty());
    db.execute(QStringLiteral("ALTER TABLE Liste_AG RENAME TO Liste_AG_Weg"));
    w->txtMO1WO->setText(QStringLiteral("07.09.2026"));
    w->cmdOK_MO1WO->click();
    ASSERT_EQ(boxen.texts().size(), 1u);
    const QString text = boxen.texts()[0];
    EXPECT_TRUE(text.startsWith(QStringLiteral("Das Datum des Montags konnte nicht gespeichert werden.")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Anweisung")) || text.contains(QStringLiteral("UPDATE")))
        << text.toStdString();
    EXPECT_TRUE(
        QString::fromUtf8(testenv::readBytes(mdlFehler::Fehlerprotokoll_Pfad())).contains(QStringLiteral("Liste_AG")));
    EXPECT_EQ(w->txtMO1WO->text(), QStringLiteral("07.09.2026"));
    EXPECT_EQ(datumsfelder(w), woche(2026, 9, 11));
    EXPECT_FALSE(gConn.isOpen());
}

TEST_F(AgDialog, OkShowsTheListAndTheNextActivationBringsBackTheLastOk) {
    db.insert(QStringLiteral("ME_LZ_AG_Notizen"),
              {{"Typ", "Mensa"}, {"L_Name", "Fußball"}, {"Anmerkung_V", "Mensatext"}});
    frmAG_Anzeigen* w = oeffnen();
    w->txtMO1WO->setText(QStringLiteral("07.09.2026"));
    w->cmdOK_MO1WO->click();
    gruppeWaehlen(w, 1);
    EXPECT_TRUE(w->rtfVorher->toPlainText().isEmpty());  // the canteen text of that name is not the group's
    markieren(w->lstNichtTeilnehmen[0], {QStringLiteral("2B")});
    markieren(w->lstNichtTeilnehmen[3], {QStringLiteral("1A"), QStringLiteral("2B")});
    w->cmbSortierung->setCurrentIndex(2);  // Klasse
    w->cmbSortierung_Click();
    w->rtfVorher->setPlainText(QStringLiteral("Bitte Sportzeug <b> mitbringen"));
    w->rtfNachher->setPlainText(QStringLiteral("Grüße"));

    frmAnzeige_WEB_Browser* v = okDruecken(w);
    EXPECT_TRUE(v->isVisible());
    EXPECT_TRUE(w->isVisible());  // the dialog stays behind the viewer
    EXPECT_EQ(gListenNr, 6);
    const QString text = seitenText(v);
    for (const char* teil : {"FUSSBALL", "Herr Kraus", "DI 14:00 - 15:30", "08.09.26", "13.10.26",
                             "Bitte Sportzeug <b> mitbringen", "Brille <b>", "Grüße"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(teil))) << teil << "\n" << text.toStdString();
    // Sorted by class letter, then level; "------" where the class does not take part.
    const QStringList r = rumpf();
    QStringList namen;
    for (const QString& z : r)
        if (z.contains(QStringLiteral("ALIGN=\"left\">")) && z.contains(QStringLiteral("</TD>")) &&
            (z.contains(QStringLiteral("Abel")) || z.contains(QStringLiteral("Huber")) ||
             z.contains(QStringLiteral("Klein")) || z.contains(QStringLiteral("Zorn")) ||
             z.contains(QStringLiteral("Meier"))))
            namen << z.section('>', 1, 1).section(' ', 1, 1).section('<', 0, 0);
    EXPECT_EQ(namen, (QStringList{"Abel", "Huber", "Klein", "Zorn", "Meier"}));
    EXPECT_EQ(r.filter(QStringLiteral("<b>------</b>")).size(), 3);  // Zorn twice, Abel once
    EXPECT_TRUE(boxen.shown().empty());

    // What OK stored: the group's texts (the canteen text untouched) and the dates.
    EXPECT_EQ(testenv::rows(db, QStringLiteral("SELECT Typ, L_Name, K_Name, Tag FROM ME_LZ_AG_Notizen ORDER BY ID")),
              (QStringList{"Mensa|Fußball|<null>|<null>", "Arbeitsgruppe|Fußball|Fb|DI"}));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Anmerkung_V FROM ME_LZ_AG_Notizen WHERE Typ = 'Mensa'")).toString(),
              QStringLiteral("Mensatext"));
    const QString d = woche(2026, 9, 8).join('|');
    EXPECT_EQ(listeAG(), (QStringList{"1|" + d + "|<null>", "2|07.09.2026|<null>|<null>|<null>|<null>|<null>|<null>",
                                      "3|" + d + "|Fb"}));

    // Changes without OK, then back to the dialog: the state of the last OK is there again.
    auto pruefen = [&](frmAG_Anzeigen* f) {
        EXPECT_EQ(f->cmbAG->currentIndex(), 1);
        EXPECT_EQ(f->txtTag->text(), QStringLiteral("DI"));
        EXPECT_EQ(datumsfelder(f), woche(2026, 9, 8));
        EXPECT_EQ(markiert(f->lstNichtTeilnehmen[0]), QStringList{"2B"});
        EXPECT_EQ(markiert(f->lstNichtTeilnehmen[3]), (QStringList{"1A", "2B"}));
        EXPECT_TRUE(markiert(f->lstNichtTeilnehmen[1]).isEmpty());
        EXPECT_EQ(f->cmbSortierung->currentText(), QStringLiteral("Klasse"));
        EXPECT_EQ(f->rtfVorher->toPlainText(), QStringLiteral("Bitte Sportzeug <b> mitbringen"));
        EXPECT_EQ(f->rtfNachher->toPlainText(), QStringLiteral("Grüße"));
    };
    markieren(w->lstNichtTeilnehmen[0], {});
    markieren(w->lstNichtTeilnehmen[1], {QStringLiteral("1B")});
    w->cmbSortierung->setCurrentIndex(1);  // shown, not picked
    w->rtfVorher->setPlainText(QStringLiteral("nicht gespeichert"));
    w->txtDatum[2]->clear();
    // Another group picked asks before the typing goes; Ja gives it up.
    boxen.answer(plat::mb::Yes);
    gruppeWaehlen(w, 0);
    EXPECT_EQ(boxen.texts(),
              std::vector<QString>{"Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?"});
    w = oeffnen();
    pruefen(w);

    // Closed with its close box the window is unloaded; it comes back with the same state.
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(plat::isLoaded<frmAG_Anzeigen>());
    pruefen(oeffnen());
}

TEST_F(AgDialog, ClassListsFollowTheDateBoxesAndEveryMarkedClassCounts) {
    // Twenty classes; a pupil of the last one.
    for (int stufe = 4; stufe <= 7; ++stufe)
        for (const char* b : {"d", "e", "f"}) klasse(QString::number(stufe) + QLatin1String(b));
    klasse(QStringLiteral("8d"));
    klasse(QStringLiteral("9z"));
    klasse(QStringLiteral("9y"));
    schueler(QStringLiteral("Letzter"), QStringLiteral("Ludwig"), QStringLiteral("9z"), {{"GR3_DI", slot}});
    frmAG_Anzeigen* w = oeffnen();
    ASSERT_EQ(w->lstNichtTeilnehmen[0]->count(), 20);
    gruppeWaehlen(w, 1);

    // The selection images of a list and the copy arrow.
    w->imgAuswahlAlle[0]->click();
    EXPECT_EQ(markiert(w->lstNichtTeilnehmen[0]).size(), 20);
    w->imgAuswahlToRight[0]->click();
    EXPECT_EQ(markiert(w->lstNichtTeilnehmen[1]).size(), 20);
    w->imgAuswahlKeine[1]->click();
    EXPECT_TRUE(markiert(w->lstNichtTeilnehmen[1]).isEmpty());

    // Emptying the third date disables, at the window's next look (every half second), its list, its images and
    // both arrows at it.
    w->txtDatum[2]->clear();
    ASSERT_TRUE(testenv::warten([&] { return !w->lstNichtTeilnehmen[2]->isEnabled(); }));
    EXPECT_FALSE(w->imgAuswahlAlle[2]->isEnabled());
    EXPECT_FALSE(w->imgAuswahlKeine[2]->isEnabled());
    EXPECT_FALSE(w->imgAuswahlToRight[1]->isEnabled());
    EXPECT_FALSE(w->imgAuswahlToRight[2]->isEnabled());
    EXPECT_TRUE(w->imgAuswahlToRight[0]->isEnabled());
    EXPECT_TRUE(w->lstNichtTeilnehmen[3]->isEnabled());
    w->txtDatum[2]->setText(QStringLiteral("22.09.2026"));
    ASSERT_TRUE(testenv::warten([&] { return w->lstNichtTeilnehmen[2]->isEnabled(); }));
    EXPECT_TRUE(w->imgAuswahlToRight[1]->isEnabled());

    // All twenty classes marked for the first date: every pupil is marked there.
    okDruecken(w);
    EXPECT_EQ(gBericht.AG_Anzahl, 6);
    for (int r = 2; r <= 7; ++r) EXPECT_EQ(gBericht.ZelleLesen(r, 3), QStringLiteral("------")) << r;
    EXPECT_EQ(gDialogZustand.frmAG_Anzeigen.NichtTeilnahme[0].size(), 20);
}

// Class 1a is stored as "1a" and as "1A" (older data): each list offers it once, in capitals as the other class lists
// do, and marked it marks the pupils of both spellings. The marks come back by class name: a class added before it
// meanwhile does not take its mark.
TEST_F(AgDialog, AClassStoredInEitherLetterCaseIsOfferedOnceAndMarksAllItsPupils) {
    klasse(QStringLiteral("1A"));
    schueler(QStringLiteral("Groß"), QStringLiteral("Gerd"), QStringLiteral("1A"), {{"GR6_DI", slot}});
    frmAG_Anzeigen* w = oeffnen();
    gruppeWaehlen(w, 1);
    QStringList angeboten;
    for (int i = 0; i < w->lstNichtTeilnehmen[0]->count(); ++i) angeboten << w->lstNichtTeilnehmen[0]->item(i)->text();
    EXPECT_EQ(angeboten, (QStringList{"1A", "1B", "2A", "2B", "3C"}));
    markieren(w->lstNichtTeilnehmen[0], {QStringLiteral("1A")});
    okDruecken(w);

    // The first date's cell of each pupil, as the report file prints it.
    QStringList zeilen;
    const QStringList r = rumpf();
    for (qsizetype i = 0; i + 3 < r.size(); ++i)
        if (r[i].startsWith(QStringLiteral("<TR class=\"ME_LZ_AG_Daten")))
            zeilen << r[i + 1].section('>', 1).section('<', 0, 0) + QLatin1Char('|') +
                          r[i + 2].section('>', 1).section('<', 0, 0) + QLatin1Char('|') +
                          r[i + 3].section("<b>", 1).section("</b>", 0, 0);
    EXPECT_EQ(zeilen, (QStringList{"Xaver Abel|1a|------", "Gerd Groß|1A|------", "Doris Huber|2a|", "Carl Klein|1b|",
                                   "Berta Meier|3c|", "Anna Zorn|2b|"}));

    // Another workstation adds class 0a; back in the window, 1A is still the class marked.
    andererArbeitsplatz([&] { klasse(QStringLiteral("0a")); });
    w->cmdBeenden->click();
    w = oeffnen();
    EXPECT_EQ(w->lstNichtTeilnehmen[0]->item(0)->text(), QStringLiteral("0A"));
    EXPECT_EQ(markiert(w->lstNichtTeilnehmen[0]), QStringList{"1A"});
}

// A name of no group is the office's mistake, not the program's: refused at once by its name, at O K too, with nothing
// stored, no list and nothing in the error log; the box goes back to the group shown and the texts stay.
TEST_F(AgDialog, AGroupNameThatNamesNoGroupGivesAMessageAndStoresNothing) {
    frmAG_Anzeigen* w = oeffnen();
    gruppeWaehlen(w, 1);
    w->rtfVorher->setPlainText(QStringLiteral("Text"));
    const QString meldung = QStringLiteral(
        "Die Arbeitsgruppe „Fussbal“ steht nicht in der Liste. Bitte wählen Sie eine Arbeitsgruppe aus der Liste aus!");
    for (const bool mitOk : {false, true}) {
        SCOPED_TRACE(mitOk ? "O K" : "Enter");
        boxen.clear();
        ::tippen::Gesetzt(w->cmbAG, QStringLiteral("Fussbal"));
        if (mitOk)
            w->cmdOK->click();
        else
            QTest::keyClick(w->cmbAG, Qt::Key_Return);
        EXPECT_EQ(boxen.texts(), std::vector<QString>{meldung});
        EXPECT_EQ(w->cmbAG->currentText(), QStringLiteral("Fußball"));
        EXPECT_EQ(w->txtTag->text(), QStringLiteral("DI"));
        EXPECT_EQ(w->rtfVorher->toPlainText(), QStringLiteral("Text"));
    }
    EXPECT_FALSE(plat::isLoaded<frmAnzeige_WEB_Browser>() && plat::form<frmAnzeige_WEB_Browser>()->isVisible());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ME_LZ_AG_Notizen")).toLong(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Liste_AG WHERE ID <> 2")).toLong(), 0);
    EXPECT_FALSE(QFileInfo::exists(mdlFehler::Fehlerprotokoll_Pfad()));
}
