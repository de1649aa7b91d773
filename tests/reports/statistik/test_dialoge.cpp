// The two canteen dialogs as the user meets them: opened from the main window, classes and units offered,
// the choices handed to the lists, the refusals.
#include "app/frmStart.h"
#include "reports/Einheitenauswahl.h"
#include "reports/statistik/frmME_Individuell.h"
#include "reports/statistik/frmME_jeSchueler.h"
#include "reports/statistik/mdlMensaListen.h"
#include "statistik_fixture.h"
#include "support/tippen.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <vector>

namespace {

class Dialoge : public statistiktest::StatistikTest {
protected:
    void SetUp() override {
        StatistikTest::SetUp();
        for (const char* k : {"1a", "1b", "2a"})
            db.insert("Klassen", statistiktest::Felder{{"Klasse", k},
                                                       {"Tag", "MO"},
                                                       {"Schulstufe", QString(k).left(1)},
                                                       {"KlassenNR", QString(k).mid(1)}});
        m1 = slotJedenTag("GR1", "12:00", "12:45", "M1", "Mensa früh");
        m1Spaet = slot("GR1", "FR", "13:00", "13:45", "M1b", "Mensa früh");
        slotJedenTag("GR1", "12:45", "13:30", "M2", "Anbau");
        schueler("Anna", "1a", {{"GR1_MO", m1}, {"GR1_MI", m1}}, true, "Zett");
        schueler("Bodo", "2a", {{"GR1_DI", m1}}, true, "Berg");
        schueler("Cleo", "1a", {{"GR1_FR", m1Spaet}}, true, "Cramer");
        start = plat::form<frmStart>();
        start->show();
        // Whole names, whatever the start-up read from the settings.
        gNamensKuerzung[1] = QStringLiteral("Ungekürzt");
        gNamensFolge[1] = QStringLiteral("Vorname Nachname");
    }

    // Clicks and waits until the viewer has shown the report; the viewer, or nullptr when none came.
    frmAnzeige_WEB_Browser* klickenUndWarten(QPushButton* knopf) {
        frmAnzeige_WEB_Browser* w = plat::form<frmAnzeige_WEB_Browser>();
        QSignalSpy angezeigt(w, &frmAnzeige_WEB_Browser::berichtAngezeigt);
        knopf->click();
        if (angezeigt.isEmpty() && !angezeigt.wait(testenv::kSchranke)) return nullptr;
        return angezeigt.back()[0].toBool() ? w : nullptr;
    }

    static QStringList eintraege(QListWidget* l) {
        QStringList s;
        for (int i = 0; i < l->count(); ++i) s << l->item(i)->text();
        return s;
    }

    QString m1, m1Spaet;
    frmStart* start = nullptr;
};

TEST_F(Dialoge, PerPupilDialogSelectsClassesAndRefusesOkWithoutOne) {
    start->mnuListeMensaNachKlasse->trigger();
    ASSERT_TRUE(plat::isLoaded<frmME_jeSchueler>());
    frmME_jeSchueler* d = plat::form<frmME_jeSchueler>();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->caption(), "MENSA je Schüler");
    EXPECT_EQ(eintraege(d->lstKlassen), (QStringList{"1A", "1B", "2A"}));

    d->cmdOK->click();
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(boxen.shown()[0].text, "Keine Klasse gewählt!");
    EXPECT_EQ(boxen.shown()[0].style, 0);
    EXPECT_EQ(boxen.shown()[0].title, "Velmora");
    EXPECT_FALSE(plat::isLoaded<frmAnzeige_WEB_Browser>());
    EXPECT_EQ(gListenNr, 14);

    d->chkKlassen_Y_N->click();
    EXPECT_EQ(gDialogZustand.frmME_jeSchueler.lstKlassen, (QStringList{"1A", "1B", "2A"}));
    d->lstKlassen->item(1)->setSelected(false);
    EXPECT_TRUE(d->chkKlassen_Y_N->isChecked());
    EXPECT_EQ(gDialogZustand.frmME_jeSchueler.lstKlassen, (QStringList{"1A", "2A"}));
    d->chkKlassen_Y_N->click();
    EXPECT_TRUE(gDialogZustand.frmME_jeSchueler.lstKlassen.isEmpty());
    d->lstKlassen->item(2)->setSelected(true);
    d->chkMensaMitZeit->click();

    frmAnzeige_WEB_Browser* w = klickenUndWarten(d->cmdOK);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(d->isVisible());  // OK does not hide the dialog
    const QString text = seitenText(w);
    EXPECT_TRUE(text.contains("MENSA - KLASSE: 2A")) << text.toStdString();
    EXPECT_TRUE(text.contains("Bodo Berg")) << text.toStdString();
    EXPECT_TRUE(text.contains("12:00-12:45\nM1")) << text.toStdString();
    EXPECT_FALSE(text.contains("Anna")) << text.toStdString();

    // BEENDEN keeps the choices; the close box unloads, and the next opening starts afresh.
    d->cmdBeenden->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(gDialogZustand.frmME_jeSchueler.chkMensaMitZeit);
    start->mnuListeMensaNachKlasse->trigger();
    EXPECT_TRUE(plat::form<frmME_jeSchueler>()->chkMensaMitZeit->isChecked());
    plat::form<frmME_jeSchueler>()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(plat::isLoaded<frmME_jeSchueler>());
    EXPECT_FALSE(gDialogZustand.frmME_jeSchueler.chkMensaMitZeit);
    EXPECT_TRUE(gDialogZustand.frmME_jeSchueler.lstKlassen.isEmpty());
}

TEST_F(Dialoge, IndividualDialogOffersTheUnitsAndChoosesWeekOrDay) {
    start->mnuMensaIndividuell->trigger();
    ASSERT_TRUE(plat::isLoaded<frmME_Individuell>());
    frmME_Individuell* d = plat::form<frmME_Individuell>();
    EXPECT_EQ(d->caption(), "MENSA INDIVIDUELL");
    // A unit with slots at two times is offered twice, its time beside its name in the drop-down list; the box's
    // text is the name. The first unit is chosen.
    QStringList einheiten, angezeigt;
    for (int i = 0; i < d->cmbMensa->count(); ++i) {
        einheiten << d->cmbMensa->itemText(i);
        angezeigt << Einheitenauswahl::Angezeigt(d->cmbMensa, i);
    }
    EXPECT_EQ(einheiten, (QStringList{"Anbau", "Mensa früh", "Mensa früh"}));
    EXPECT_EQ(angezeigt,
              (QStringList{"Anbau  (12:45 - 13:30)", "Mensa früh  (12:00 - 12:45)", "Mensa früh  (13:00 - 13:45)"}));
    EXPECT_EQ(d->cmbMensa->currentText(), "Anbau");
    EXPECT_TRUE(d->optTag[0]->isChecked());
    EXPECT_EQ(d->findChild<QRadioButton*>("optTag(5)"), d->optTag[5]);
    EXPECT_EQ(eintraege(d->lstKlassen), (QStringList{"1A", "1B", "2A"}));

    d->cmbMensa->setCurrentIndex(1);
    d->lstKlassen->item(0)->setSelected(true);
    d->lstKlassen->item(2)->setSelected(true);
    struct Fall {
        int tag;
        int code;
        const char* ueberschrift;
        QStringList namen;
    };
    const Fall faelle[] = {{5, 15, "MENSA FRÜH", {"Anna Zett", "Bodo Berg"}},
                           {2, 16, "MENSA FRÜH - MITTWOCH", {"Anna Zett"}},
                           {1, 16, "MENSA FRÜH - DIENSTAG", {"Bodo Berg"}}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ueberschrift);
        d->optTag[static_cast<size_t>(f.tag)]->click();
        frmAnzeige_WEB_Browser* w = klickenUndWarten(d->cmdOK);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(gListenNr, f.code);
        const QString text = seitenText(w);
        EXPECT_TRUE(text.contains(QString::fromUtf8(f.ueberschrift) + '\n')) << text.toStdString();
        for (const QString& n : {QStringLiteral("Anna Zett"), QStringLiteral("Bodo Berg")})
            EXPECT_EQ(text.contains(n), f.namen.contains(n)) << n.toStdString();
    }
    // "Mensa mit Zeitangabe" of the per-pupil dialog, hidden, governs these lists too.
    frmME_jeSchueler* proSchueler = plat::form<frmME_jeSchueler>();
    proSchueler->chkMensaMitZeit->setChecked(true);
    EXPECT_FALSE(proSchueler->isVisible());
    frmAnzeige_WEB_Browser* w = klickenUndWarten(d->cmdOK);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(seitenText(w).contains("12:00-12:45\nM1"));

    // The name's later entry lists the pupils of its own slot: Cleo on Friday at 13:00, not those of 12:00.
    d->cmbMensa->setCurrentIndex(2);
    EXPECT_EQ(gDialogZustand.frmME_Individuell.zeitKName, m1Spaet);
    d->optTag[4]->click();
    w = klickenUndWarten(d->cmdOK);
    ASSERT_NE(w, nullptr);
    QString text = seitenText(w);
    EXPECT_TRUE(text.contains("MENSA FRÜH - FREITAG\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Cleo Cramer")) << text.toStdString();
    d->optTag[5]->click();
    w = klickenUndWarten(d->cmdOK);
    ASSERT_NE(w, nullptr);
    text = seitenText(w);
    EXPECT_TRUE(text.contains("Cleo Cramer")) << text.toStdString();
    EXPECT_FALSE(text.contains("Anna Zett")) << text.toStdString();
    // The earlier entry: its own pupils, none on Friday.
    d->cmbMensa->setCurrentIndex(1);
    w = klickenUndWarten(d->cmdOK);
    ASSERT_NE(w, nullptr);
    text = seitenText(w);
    EXPECT_TRUE(text.contains("Anna Zett")) << text.toStdString();
    EXPECT_FALSE(text.contains("Cleo Cramer")) << text.toStdString();

    // A unit typed that the list does not offer: refused at O K by name, no list; the box goes back to its choice.
    ::tippen::Gesetzt(d->cmbMensa, "Mensa neu");
    boxen.clear();
    plat::unload<frmAnzeige_WEB_Browser>();
    d->cmdOK->click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Die Einheit „Mensa neu“ steht nicht in der Liste. Bitte wählen Sie "
                                                  "eine Einheit aus der Liste aus!"});
    EXPECT_FALSE(plat::isLoaded<frmAnzeige_WEB_Browser>());
    EXPECT_EQ(d->cmbMensa->currentIndex(), 1);
    EXPECT_EQ(d->cmbMensa->currentText(), "Mensa früh");
}

// The units are offered as they are when the dialog is activated: a unit created since is there, the chosen entry
// stays chosen at the new time its day got meanwhile. An entry that another workstation deletes after the dialog
// read it is refused at O K with a message that names it, and no list is made; the units are read again.
TEST_F(Dialoge, IndividualDialogOffersTheUnitsAsTheyAreAndRefusesOneGoneMeanwhile) {
    start->mnuMensaIndividuell->trigger();
    frmME_Individuell* d = plat::form<frmME_Individuell>();
    d->cmbMensa->setCurrentIndex(2);  // "Mensa früh" on Friday at 13:00
    ASSERT_EQ(gDialogZustand.frmME_Individuell.zeitKName, m1Spaet);
    slot("GR1", "DI", "11:30", "12:00", "M0", "Frühstück");
    db.execute("UPDATE GR1 SET Zeit = '13:05 - 13:50', Zeit_K_Name = '13:05 - 13:50 M1b' WHERE Zeit_K_Name = ?",
               {m1Spaet});
    start->activateWindow();
    d->Form_Activate();
    QStringList angezeigt;
    for (int i = 0; i < d->cmbMensa->count(); ++i) angezeigt << Einheitenauswahl::Angezeigt(d->cmbMensa, i);
    EXPECT_EQ(angezeigt, (QStringList{"Anbau  (12:45 - 13:30)", "Frühstück  (11:30 - 12:00)",
                                      "Mensa früh  (12:00 - 12:45)", "Mensa früh  (13:05 - 13:50)"}));
    EXPECT_EQ(d->cmbMensa->currentIndex(), 3);
    EXPECT_EQ(gDialogZustand.frmME_Individuell.zeitKName, "13:05 - 13:50 M1b");

    andererArbeitsplatz([&] { db.execute("DELETE FROM GR1 WHERE Zeit_K_Name = '13:05 - 13:50 M1b'"); });
    boxen.clear();
    const int vorher = gListenNr;
    d->cmdOK->click();
    EXPECT_EQ(boxen.texts(),
              std::vector<QString>{"Die Einheit „Mensa früh“ (13:05 - 13:50 M1b) wurde inzwischen an einem anderen "
                                   "Arbeitsplatz geändert oder gelöscht. Die Einheiten werden neu eingelesen. Es wurde "
                                   "keine Liste erstellt."});
    EXPECT_EQ(gListenNr, vorher);
    EXPECT_FALSE(plat::isLoaded<frmAnzeige_WEB_Browser>() && plat::form<frmAnzeige_WEB_Browser>()->isVisible());
    EXPECT_EQ(d->cmbMensa->count(), 3);
    EXPECT_EQ(d->cmbMensa->currentIndex(), -1);

    // The viewer writing a list of an entry gone since (activated again later) lists nobody under its title.
    gDialogZustand.frmME_Individuell.cmbMensa = "Mensa früh";
    gDialogZustand.frmME_Individuell.zeitKName = "13:05 - 13:50 M1b";
    boxen.clear();
    gListenNr = 15;
    mdlAllgemein::Datenbank_Oeffnen();
    mdlMensaListen::Liste_MensaIndividuell_Daten();
    mdlAllgemein::Datenbank_Schliessen();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Die Einheit „Mensa früh“ (13:05 - 13:50 M1b) gibt es nicht mehr. "
                                                  "Es wurde keine Liste erstellt."});
    EXPECT_EQ(gBericht.ListeZeile, 0);
}

// A unit's Friday row carries another long name at the same slot ("Abendessen" beside "Mittag"): "Mittag" chosen,
// the dialog left and activated again, "Mittag" is still chosen, and O K lists Mittag's Monday pupils under its name.
// With Mittag gone meanwhile, no unit is chosen (never "Abendessen" of the same slot), and O K asks for one.
TEST_F(Dialoge, IndividualDialogFindsItsUnitByNameAndSlotNeverAnotherNameOfTheSameSlot) {
    QString mittag;
    for (const char* t : {"MO", "DI", "MI", "DO"}) mittag = slot("GR1", t, "11:30", "12:00", "M5", "Mittag");
    slot("GR1", "FR", "11:30", "12:00", "M5", "Abendessen");
    schueler("Dana", "1b", {{"GR1_MO", mittag}}, true, "Dorn");
    start->mnuMensaIndividuell->trigger();
    frmME_Individuell* d = plat::form<frmME_Individuell>();
    ASSERT_EQ(d->cmbMensa->itemText(0), "Abendessen");
    d->cmbMensa->setCurrentIndex(d->cmbMensa->count() - 1);
    ASSERT_EQ(d->cmbMensa->currentText(), "Mittag");
    d->lstKlassen->item(1)->setSelected(true);
    d->cmdBeenden->click();
    start->mnuMensaIndividuell->trigger();
    d->Form_Activate();
    EXPECT_EQ(d->cmbMensa->currentText(), "Mittag");
    EXPECT_EQ(gDialogZustand.frmME_Individuell.zeitKName, mittag);
    frmAnzeige_WEB_Browser* w = klickenUndWarten(d->cmdOK);
    ASSERT_NE(w, nullptr);
    const QString text = seitenText(w);
    EXPECT_TRUE(text.contains("MITTAG - MONTAG\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Dana Dorn")) << text.toStdString();

    db.execute("DELETE FROM GR1 WHERE L_Name = 'Mittag'");
    d->Form_Activate();
    EXPECT_EQ(d->cmbMensa->currentText(), "");
    EXPECT_EQ(d->cmbMensa->currentIndex(), -1);
    boxen.clear();
    const int vorher = gListenNr;
    d->cmdOK->click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Bitte wählen Sie eine Einheit aus der Liste aus!"});
    EXPECT_EQ(gListenNr, vorher);
}

}  // namespace

// "Mensa früh" at 13:00 chosen, its name typed in small letters and Enter pressed: the 13:00 entry stays chosen and O K
// lists its pupil (Cleo), not those of the name's first entry at 12:00.
TEST_F(Dialoge, IndividualDialogKeepsTheChosenEntryOfATypedNameAtEnter) {
    start->mnuMensaIndividuell->trigger();
    frmME_Individuell* d = plat::form<frmME_Individuell>();
    d->cmbMensa->setCurrentIndex(2);
    ASSERT_EQ(gDialogZustand.frmME_Individuell.zeitKName, m1Spaet);
    d->lstKlassen->item(0)->setSelected(true);
    d->optTag[5]->click();
    d->cmbMensa->lineEdit()->selectAll();
    d->cmbMensa->lineEdit()->insert("mensa früh");  // as typed (the test's keys have no "ü")
    QTest::keyClick(d->cmbMensa, Qt::Key_Return);
    EXPECT_EQ(d->cmbMensa->currentIndex(), 2);
    EXPECT_EQ(d->cmbMensa->currentText(), "Mensa früh");
    EXPECT_EQ(gDialogZustand.frmME_Individuell.zeitKName, m1Spaet);
    frmAnzeige_WEB_Browser* w = klickenUndWarten(d->cmdOK);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(boxen.shown().empty());
    const QString text = seitenText(w);
    EXPECT_TRUE(text.contains("Cleo Cramer")) << text.toStdString();
    EXPECT_FALSE(text.contains("Anna Zett")) << text.toStdString();
}

// Both canteen dialogs offer the classes as they are when shown again (one created and one deleted elsewhere since),
// keep the classes chosen by name, and refuse at O K a chosen class that another workstation deleted meanwhile.
TEST_F(Dialoge, TheClassListsOfferTheClassesAsTheyAreAndRefuseOneDeletedMeanwhile) {
    struct Fall {
        const char* name;
        std::function<void()> oeffnen;
        std::function<plat::Form*()> fenster;
        std::function<QListWidget*()> liste;
        std::function<QPushButton*()> ok;
    };
    const std::vector<Fall> faelle = {
        {"MENSA je Schüler", [&] { start->mnuListeMensaNachKlasse->trigger(); },
         [] { return plat::form<frmME_jeSchueler>(); }, [] { return plat::form<frmME_jeSchueler>()->lstKlassen; },
         [] { return plat::form<frmME_jeSchueler>()->cmdOK; }},
        {"MENSA INDIVIDUELL", [&] { start->mnuMensaIndividuell->trigger(); },
         [] { return plat::form<frmME_Individuell>(); }, [] { return plat::form<frmME_Individuell>()->lstKlassen; },
         [] { return plat::form<frmME_Individuell>()->cmdOK; }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db.execute("DELETE FROM Klassen");
        for (const char* k : {"1a", "1b", "2a"})
            db.insert("Klassen", statistiktest::Felder{{"Klasse", k},
                                                       {"Tag", "MO"},
                                                       {"Schulstufe", QString(k).left(1)},
                                                       {"KlassenNR", QString(k).mid(1)}});
        f.oeffnen();
        QListWidget* l = f.liste();
        ASSERT_EQ(eintraege(l), (QStringList{"1A", "1B", "2A"}));
        l->clearSelection();
        l->item(0)->setSelected(true);
        l->item(1)->setSelected(true);

        andererArbeitsplatz([&] {
            db.execute("DELETE FROM Klassen WHERE Klasse = '1b'");
            db.insert("Klassen", statistiktest::Felder{{"Klasse", "0c"}, {"Tag", "MO"}, {"Schulstufe", "0"},
                                                       {"KlassenNR", "c"}});
        });
        start->activateWindow();
        f.fenster()->Form_Activate();
        EXPECT_EQ(eintraege(l), (QStringList{"0C", "1A", "2A"}));
        ASSERT_EQ(l->selectedItems().size(), 1);
        EXPECT_EQ(l->selectedItems().front()->text(), "1A");

        l->item(2)->setSelected(true);
        andererArbeitsplatz([&] { db.execute("DELETE FROM Klassen WHERE Klasse = '2a'"); });
        boxen.clear();
        f.ok()->click();
        EXPECT_EQ(boxen.texts(),
                  std::vector<QString>{"Die Klasse „2A“ gibt es nicht mehr: Sie wurde inzwischen an einem anderen "
                                       "Arbeitsplatz gelöscht. Die Klassen werden neu eingelesen. Es wurde keine Liste "
                                       "erstellt."});
        EXPECT_FALSE(plat::isLoaded<frmAnzeige_WEB_Browser>() && plat::form<frmAnzeige_WEB_Browser>()->isVisible());
        EXPECT_EQ(eintraege(l), (QStringList{"0C", "1A"}));
        ASSERT_EQ(l->selectedItems().size(), 1);
        EXPECT_EQ(l->selectedItems().front()->text(), "1A");
        f.fenster()->hide();
    }
}
