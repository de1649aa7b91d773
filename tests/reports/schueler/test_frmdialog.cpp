// The pupil-list dialog as the user meets it: opened from the main window, laid out per list, its
// choices handed to the lists, "O K" showing the list in the viewer; and the plain lists of the menu.
#include "schuelerliste_fixture.h"

#include "app/frmStart.h"
#include "support/klassenschreibweisen.h"
#include "support/tippen.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using namespace schuelerliste;

// Fixture that seeds four pupils and shows the start window, so each test reaches the dialog
// through the same menu entries and handlers as the user does.
class Schuelerdialog : public ListenTest {
protected:
    void SetUp() override {
        ListenTest::SetUp();
        // Each seeded pupil serves a later check. Bauer is the only one flagged Neu, for list 113.
        // Adler's second contact "Oma" shows up on a contact row. Zorn is the only one flagged
        // NichtOG, so list 115 leaves Zorn out and list 114 lists only Zorn.
        schueler("Bauer", "Anna", "1a", {{"SCH_Geb", "01.02.2015"}, {"Neu", true}});
        schueler("Adler", "Ben", "2b", {{"GV_Name2", "Oma"}});
        schueler("Fink", "Fritz", "0b");
        schueler("Zorn", "Dora", "1a", {{"NichtOG", true}});
        start = plat::form<frmStart>();  // the start-up finds the database of the root folder
        start->show();
    }

    // Runs an entry and waits until the viewer has shown its report.
    frmAnzeige_WEB_Browser* ausloesen(const std::function<void()>& aktion) {
        // The viewer is fetched and the spy attached before the action runs, so a report shown
        // during the action is not missed.
        frmAnzeige_WEB_Browser* w = plat::form<frmAnzeige_WEB_Browser>();
        QSignalSpy angezeigt(w, &frmAnzeige_WEB_Browser::berichtAngezeigt);
        aktion();
        // The signal may already have fired inside the action; only when it has not does the test
        // wait, up to testenv::kSchranke. A timeout is recorded as a failure, but the viewer is
        // still returned.
        if (angezeigt.isEmpty()) {
            EXPECT_TRUE(angezeigt.wait(testenv::kSchranke)) << "the viewer was not activated";
        }
        return w;
    }

    // Opens the dialog as the main window's opener does and runs its activation.
    frmDialog* dialog(const std::function<void()>& opener) {
        // Form_Activate is called directly after opening, so the activation's refill of the lists
        // runs whether or not the window system activates the dialog.
        opener();
        frmDialog* d = plat::form<frmDialog>();
        EXPECT_TRUE(d->isVisible());
        d->Form_Activate();
        return d;
    }

    // True only when the widget's whole rectangle, mapped into the window's coordinates, lies
    // inside the window. A widget cut off at the edge fails. The widget must be a descendant of
    // the window for mapTo.
    static bool innen(QWidget* fenster, QWidget* w) {
        return fenster->rect().contains(QRect(w->mapTo(fenster, QPoint(0, 0)), w->size()));
    }

    // Set in SetUp; every opener lambda below acts on this window.
    frmStart* start = nullptr;
};

// Opens the dialog four times through different entries. For each, it checks the list number,
// caption, visible group boxes and width, and that the buttons and the orientation box lie fully
// inside the window.
TEST_F(Schuelerdialog, EachListGetsItsLayoutAndOKStaysInsideTheWindow) {
    // Index 0 of the class list is empty and gAnzahlKlassen counts the two real classes, so the
    // class filter later holds kAlles plus 1a and 2b, three items in all.
    gKlassen = {"", "1a", "2b"};
    gAnzahlKlassen = 2;
    struct Fall {
        const char* name;
        std::function<void(frmStart*)> oeffnen;
        int code;
        const char* titel;
        bool ausgabe, filter, sortierung;
        // Expected width in twips, converted by plat::twips before the comparison, e.g. 8475 for
        // the full layout and 5000 for the name list.
        int breite;
    };
    // The last case reopens list 115 after the narrower list 111. It checks that the full width
    // and all three group boxes come back instead of keeping the previous layout.
    const Fall faelle[] = {
        {"115", [](frmStart* s) { s->mnuListeSchuelerErweiterteListe->trigger(); }, 115, "Liste Stammdaten", true, true,
         true, 8475},
        {"101", [](frmStart* s) { s->mnuSchulanfaenger_Liste_Click(); }, 101, "Liste Stammdaten", true, false, true,
         8475},
        {"111", [](frmStart* s) { s->Namensliste_Aufrufen(); }, 111, "Liste Stammdaten", false, true, false, 5000},
        {"115 again", [](frmStart* s) { s->Schuelerliste_Aufrufen(); }, 115, "Liste Stammdaten", true, true, true,
         8475},
    };
    for (const Fall& f : faelle) {
        frmDialog* d = dialog([&] { f.oeffnen(start); });
        EXPECT_EQ(gListenNr, f.code) << f.name;
        EXPECT_EQ(d->caption(), QString::fromUtf8(f.titel)) << f.name;
        EXPECT_EQ(d->frmAusgabeMit->isVisible(), f.ausgabe) << f.name;
        EXPECT_EQ(d->frmFiltern->isVisible(), f.filter) << f.name;
        EXPECT_EQ(d->frmSortierung->isVisible(), f.sortierung) << f.name;
        EXPECT_EQ(d->width(), plat::twips(f.breite)) << f.name;
        EXPECT_TRUE(innen(d, d->cmdOK)) << f.name;
        EXPECT_TRUE(innen(d, d->cmdBeenden)) << f.name;
        // The two buttons must not overlap even in the narrow 5000-twip layout.
        EXPECT_FALSE(d->cmdOK->geometry().intersects(d->cmdBeenden->geometry())) << f.name;
        EXPECT_TRUE(innen(d, d->frmDrucker)) << f.name;  // the orientation can always be chosen
        EXPECT_TRUE(d->cmdOK->isDefault());
    }
    // This is the dialog still loaded from the last case, list 115.
    frmDialog* d = plat::form<frmDialog>();
    EXPECT_EQ(d->cmbFiltern[0]->count(), 3);
    EXPECT_EQ(d->cmbFiltern[0]->itemText(0), kAlles);
    // Classes are offered in upper case: "2b" appears as "2B".
    EXPECT_EQ(d->cmbFiltern[0]->itemText(2), QStringLiteral("2B"));
    EXPECT_TRUE(d->cmbFiltern[0]->isEnabled());
    // Only the box of the chosen filter option is enabled; clicking another option switches which
    // box is enabled.
    EXPECT_FALSE(d->cmbFiltern[1]->isEnabled());
    d->optFiltern[1]->click();
    EXPECT_FALSE(d->cmbFiltern[0]->isEnabled());
    EXPECT_TRUE(d->cmbFiltern[1]->isEnabled());
    // The option click is written to gDialogZustand at once, not only when O K is pressed.
    EXPECT_EQ(gDialogZustand.frmDialog.optFiltern, 1);
    // The second sort box is visible only while the two-level option is chosen.
    d->optEbene[1]->click();
    EXPECT_TRUE(d->cmbSortieren[1]->isVisible());
    d->optEbene[0]->click();
    EXPECT_FALSE(d->cmbSortieren[1]->isVisible());
}

// The program's class list as an older file fills it (" 2c", "2C", "2c " beside "1a", a class of blanks): the class
// filter offers each class once, as every class box does, and none of blanks; the class chosen there lists every
// pupil of the class whatever spelling the row holds.
TEST_F(Schuelerdialog, TheClassFilterOffersEachClassOnceAndListsAllItsPupils) {
    using klassenschreibweisen::Schueler_Eintragen;
    // " 2c", "2C" and "2c " are one class written three ways. "  " in the class list below is a
    // class of blanks only.
    Schueler_Eintragen(db, "Kurz", "Karl", " 2c", 2);
    Schueler_Eintragen(db, "Lang", "Lea", "2C", 2);
    Schueler_Eintragen(db, "Mitte", "Mia", "2c ", 2);
    gKlassen = {"", " 2c", "1a", "2C", "2c ", "  "};
    gAnzahlKlassen = 5;
    frmDialog* d = dialog([&] { start->Schuelerliste_Aufrufen(); });
    QStringList klassen;
    // Starts at 1 to skip the kAlles item; the list is sorted next because only the set of classes
    // is checked, not its order.
    for (int i = 1; i < d->cmbFiltern[0]->count(); ++i) klassen << d->cmbFiltern[0]->itemText(i);
    klassen.sort();
    // Three spellings of 2c fold to the single entry "2C", 1a becomes "1A", and the blank class is
    // not offered.
    EXPECT_EQ(klassen, (QStringList{"1A", "2C"}));

    d->cmbFiltern[0]->setCurrentIndex(d->cmbFiltern[0]->findText(QStringLiteral("2C")));
    // Builds list 115 straight from the selection, without O K; all three spellings of 2c are
    // listed, while the 1a and 2b pupils are not.
    bauen(115);
    EXPECT_EQ(spalteWerte(spalte(QStringLiteral("NAME"))), (QStringList{"Kurz Karl", "Lang Lea", "Mitte Mia"}));
}

TEST_F(Schuelerdialog, ActivationRefillsSortKeysCategoriesAndTheOptionalFields) {
    // Switches on the optional field Schwimmer in the settings; only that check box becomes
    // enabled, while Baustein, not switched on, stays disabled.
    db.execute(QStringLiteral("UPDATE Einstellungen SET SchülerZusatz = 1 WHERE Feld = 'Schwimmer'"));
    frmDialog* d = dialog([&] { start->Schuelerliste_Aufrufen(); });
    auto eintraege = [](QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
        return l;
    };
    // Before any output box is ticked, the sort keys are only Nachname and Vorname.
    EXPECT_EQ(eintraege(d->cmbSortieren[0]), (QStringList{"Nachname", "Vorname"}));
    EXPECT_EQ(d->cmbSortieren[1]->currentText(), QStringLiteral("Vorname"));
    // Every contact box starts with an empty item, followed by the categories.
    EXPECT_EQ(eintraege(d->cmbKontakte[2]), (QStringList{"", "Name", "Adresse", "Telefon", "E-Mail", "Sonstiges"}));
    EXPECT_EQ(d->cmbKontakte[0]->currentText(), QString());
    // Contacts are ticked by default, so the contact boxes start enabled.
    EXPECT_TRUE(d->chkKontakteNeu->isChecked());
    EXPECT_TRUE(d->cmbKontakte[1]->isEnabled());
    EXPECT_TRUE(d->chkSchwimmer->isEnabled());
    EXPECT_FALSE(d->chkBaustein->isEnabled());
    EXPECT_TRUE(d->chkKennung->isVisible());

    // A new sort key is offered from the next activation on.
    d->chkGebDatum->setChecked(true);
    d->chkKlasse->setChecked(true);
    d->chkSchwimmer->setChecked(true);
    d->chkBaustein->setChecked(true);  // disabled in the window; the activation unticks it
    d->chkKontakteNeu->setChecked(false);
    // Unticking contacts disables the contact boxes at once, without waiting for activation.
    EXPECT_FALSE(d->cmbKontakte[0]->isEnabled());
    // Ticking output boxes does not yet add sort keys; they appear only after the next
    // Form_Activate.
    EXPECT_EQ(d->cmbSortieren[0]->count(), 2);
    d->Form_Activate();
    // Geburtsdatum and Klasse are added after the two fixed keys, in that order.
    EXPECT_EQ(eintraege(d->cmbSortieren[1]), (QStringList{"Nachname", "Vorname", "Geburtsdatum", "Klasse"}));
    EXPECT_TRUE(d->chkSchwimmer->isChecked());
    EXPECT_FALSE(d->chkBaustein->isChecked());
    // After activation the dialog state mirrors the boxes: the ticked enabled boxes are true, and
    // Baustein is false because its box was disabled.
    const DialogZustand::Dialog& z = gDialogZustand.frmDialog;
    EXPECT_TRUE(z.chkGebDatum && z.chkKlasse && z.chkSchwimmer && z.chkKontakteNeu);
    EXPECT_FALSE(z.chkBaustein);
    EXPECT_EQ(z.cmbSortieren[0], QStringLiteral("Nachname"));

    // Without categories the lists hold the empty item only.
    db.execute(QStringLiteral("DELETE FROM KategorieKontakte"));
    d->Form_Activate();
    EXPECT_EQ(eintraege(d->cmbKontakte[0]), QStringList{""});
    EXPECT_TRUE(boxen.shown().empty());
}

TEST_F(Schuelerdialog, OKShowsTheListAndTheOrientationHoldsForEveryReport) {
    frmDialog* d = dialog([&] { start->Schuelerliste_Aufrufen(); });
    // A full set of choices: contact category Name, class column, landscape output (optFormat 2),
    // two sort levels by Vorname and then a text that names no key.
    d->cmbKontakte[0]->setCurrentText(QStringLiteral("Name"));
    d->chkKlasse->setChecked(true);
    d->optFormat[2]->click();
    d->optEbene[1]->click();
    d->cmbSortieren[0]->setCurrentText(QStringLiteral("Vorname"));
    // The nonsense second sort key is dropped silently; no message box appears.
    d->cmbSortieren[1]->setEditText(QStringLiteral("Unsinn"));
    frmAnzeige_WEB_Browser* w = ausloesen([&] { d->cmdOK->click(); });
    EXPECT_TRUE(w->berichtGeladen());
    EXPECT_TRUE(d->isVisible());  // the dialog stays open behind the viewer
    // The landscape choice reaches the viewer's print orientation as 2.
    EXPECT_EQ(mdlAnzeigeWEB_Browser::gDruckAusrichtung, 2);
    const QString text = seitenText(w);
    EXPECT_TRUE(text.contains(QStringLiteral("STAMMDATEN"))) << text.toStdString();
    // Sorting by Vorname puts Anna before Ben.
    EXPECT_LT(text.indexOf(QStringLiteral("Bauer Anna")), text.indexOf(QStringLiteral("Adler Ben")));
    // Adler Ben's own row carries the class 2b. "Oma" from his second contact follows on the next
    // row under the contact column.
    EXPECT_TRUE(text.contains(QStringLiteral("Adler Ben\t2b\t\t\n\t\tOma"))) << text.toStdString();
    // Zorn is flagged NichtOG and is not part of list 115.
    EXPECT_FALSE(text.contains(QStringLiteral("Zorn")));
    EXPECT_TRUE(boxen.shown().empty());

    // The close box unloads the dialog: every later report is portrait again.
    d->close();
    EXPECT_FALSE(plat::isLoaded<frmDialog>());
    EXPECT_EQ(gDialogZustand.frmDialog.optFormat, 1);
    ausloesen([&] { start->mnuListeUnterrichtszeiten->trigger(); });
    EXPECT_EQ(mdlAnzeigeWEB_Browser::gDruckAusrichtung, 1);
}

// Enter in the dialog presses O K, on the button and elsewhere (a check box keeps its tick): once, one list shown. On
// the focused BEENDEN it leaves the dialog.
TEST_F(Schuelerdialog, EnterPressesOKOnceAndOnAFocusedBeendenLeaves) {
    struct Fall {
        const char* name;
        std::function<QWidget*(frmDialog*)> fokus;
    };
    const Fall faelle[] = {
        {"on O K", [](frmDialog* d) -> QWidget* { return d->cmdOK; }},
        {"on a check box", [](frmDialog* d) -> QWidget* { return d->chkKlasse; }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frmDialog* d = dialog([&] { start->Schuelerliste_Aufrufen(); });
        // Key presses go to the active window, so the dialog must be active before Return is
        // typed.
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        // The tick is remembered so the test can show that Return on the check box presses O K
        // instead of toggling the box.
        const bool haken = d->chkKlasse->isChecked();
        QSignalSpy ok(d->cmdOK, &QAbstractButton::clicked);
        f.fokus(d)->setFocus(Qt::TabFocusReason);
        frmAnzeige_WEB_Browser* w = ausloesen([] { tippen::Taste(Qt::Key_Return); });
        // Exactly one click: Return must not press O K twice, which would build two lists.
        EXPECT_EQ(ok.count(), 1);
        EXPECT_TRUE(w->berichtGeladen());
        EXPECT_EQ(d->chkKlasse->isChecked(), haken);
        EXPECT_TRUE(boxen.shown().empty());
    }

    // With BEENDEN focused, Return presses the focused button instead of the default O K. The
    // dialog is hidden and O K is never clicked.
    frmDialog* d = dialog([&] { start->Schuelerliste_Aufrufen(); });
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    QSignalSpy ok(d->cmdOK, &QAbstractButton::clicked);
    d->cmdBeenden->setFocus(Qt::TabFocusReason);
    tippen::Taste(Qt::Key_Return);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(ok.count(), 0);
}

TEST_F(Schuelerdialog, NewPupilListFromTheMenuUnticksTheOutputBoxesWithoutShowingTheDialog) {
    frmDialog* d = dialog([&] { start->Schuelerliste_Aufrufen(); });
    // These ticks are left over from the dialog; the menu entry below must clear them.
    for (QCheckBox* c : {d->chkGebDatum, d->chkKlasse, d->chkBeitraege}) c->setChecked(true);
    d->cmdBeenden->click();
    EXPECT_FALSE(d->isVisible());

    // The menu builds list 113 directly. The dialog stays hidden, the three output boxes are
    // unticked, and only the four columns NR, NACHNAME, VORNAME and KL remain.
    frmAnzeige_WEB_Browser* w = ausloesen([&] { start->mnuListeNeueSchueler->trigger(); });
    EXPECT_EQ(gListenNr, 113);
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(d->chkGebDatum->isChecked() || d->chkKlasse->isChecked() || d->chkBeitraege->isChecked());
    EXPECT_EQ(gBericht.ListeSpalten, 4);
    QString text = seitenText(w);
    EXPECT_TRUE(text.contains(QStringLiteral("NEUE SCHÜLER"))) << text.toStdString();
    // Bauer is the only pupil flagged Neu.
    EXPECT_TRUE(text.contains(QStringLiteral("1\tBauer\tAnna\t1a"))) << text.toStdString();

    // Zorn is the only pupil flagged NichtOG.
    w = ausloesen([&] { start->mnuListeNicht_OG_Schueler->trigger(); });
    text = seitenText(w);
    EXPECT_TRUE(text.contains(QStringLiteral("NICHT OG SCHÜLER"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1\tZorn\tDora\t1a"))) << text.toStdString();
    EXPECT_TRUE(boxen.shown().empty());
}

TEST_F(Schuelerdialog, LessonTimeListFromTheMenu) {
    // Turns "hh:mm" text into a time value for the table Klassen.
    auto zeit = [](const char* t) { return plat::Value::time(QTime::fromString(QString::fromLatin1(t), "hh:mm")); };
    // Days 0 to 4 give one class the same morning on five weekdays, with no afternoon times.
    for (int t = 0; t < 5; ++t)
        db.insert(QStringLiteral("Klassen"), {{"Klasse", "1a"},
                                              {"Tag_Zahl", t},
                                              {"Unterrichtsbeginn", zeit("08:00")},
                                              {"Unterrichtsende", zeit("12:00")}});
    frmAnzeige_WEB_Browser* w = ausloesen([&] { start->mnuListeUnterrichtszeiten->trigger(); });
    EXPECT_EQ(gListenNr, 3);
    const QString text = seitenText(w);
    EXPECT_TRUE(text.contains(QStringLiteral("UNTERRICHTSZEITEN DER KLASSEN"))) << text.toStdString();
    // With no afternoon times stored, a bare dash follows the morning range.
    EXPECT_TRUE(text.contains(QStringLiteral("1a\t08:00 - 12:00 -"))) << text.toStdString();
}

}  // namespace
