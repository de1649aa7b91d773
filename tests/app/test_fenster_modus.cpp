// Windows that stay open while the main window opens another one: each keeps the mode, layout and list code
// it was opened in. The openers of the pupil window, the day plan, the lesson units and the canteen lists
// by pupil clear every shared mode flag, the list code and the report table; other windows set their own
// list code. Each case opens a window through its menu entry, opens another window through another entry,
// comes back to the first one and presses its OK.
// An editing window that holds typed input is opened in another mode only after the question whether to give the
// input up, hidden or shown; in its own mode it keeps the input. Its BEENDEN asks too.
#include "app/frmStart.h"
#include "app/hauptfenster_schule.h"
#include "classes/frmBaustein.h"
#include "classes/frmKlassenNeuLoeschen.h"
#include "classes/frmUnterrichtseinheiten.h"
#include "classes/frmUnterrichtszeiten.h"
#include "platform/database.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "platform/textfile.h"
#include "reports/ag/frmAG_Anzeigen.h"
#include "reports/frmAnzeige_WEB_Browser.h"
#include "reports/mdlAnzeigeWEB_Browser.h"
#include "reports/mensa/frmME_LZ_Anzeigen.h"
#include "reports/notizen/frmListeNotizen.h"
#include "reports/schueler/frmDialog.h"
#include "reports/statistik/frmME_Individuell.h"
#include "reports/statistik/frmME_jeSchueler.h"
#include "reports/tagesplan/frmWochenplan.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFileOpenSave.h"
#include "support/berichtsschule.h"
#include "support/testenv.h"
#include "units/frmBelegungsplan_ME_LZ.h"
#include "units/frmKlassenZuweisung.h"
#include "units/frmME_LZ_AG.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <functional>

namespace {

class FensterModus : public HauptfensterSchule {
protected:
    template <class T> T* oeffnen(QAction* eintrag) {
        imHauptfenster(eintrag);
        T* w = plat::form<T>();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
    // Presses the button and waits until the viewer has written and shown the report; its file's text.
    QString berichtNach(QPushButton* knopf) {
        frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
        QSignalSpy angezeigt(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
        QTest::mouseClick(knopf, Qt::LeftButton);
        if (angezeigt.isEmpty()) {
            EXPECT_TRUE(angezeigt.wait(testenv::kSchranke)) << "no report shown";
        }
        v->hide();
        const auto zeilen = plat::readLines(mdlAnzeigeWEB_Browser::Berichtsdatei());
        return zeilen ? zeilen->join(QLatin1Char('\n')) : QString();
    }
    int anzahl(const QString& sql) { return db.scalar(sql).toLong(); }
};

// Windows whose openers clear every shared flag: opened between, they take the mode of an open window.
std::vector<std::pair<const char*, QAction * frmStart::*>> andereFenster() {
    return {{"the canteen days by pupil", &frmStart::mnuListeMensaNachKlasse},
            {"the day plan", &frmStart::mnuTagesplan}};
}

// ---- Lesson units ----

TEST_F(FensterModus, TheLessonUnitWindowWritesInTheModeItWasOpenedIn) {
    auto zeile = [](frmUnterrichtseinheiten* w, const QString& zeit) {
        for (int i = 1; i <= w->lvwUE->itemCount(); ++i)
            if (w->lvwUE->subItem(i, 1) == zeit) return i;
        return 0;
    };
    auto zeiten = [this](const char* zeit) {
        return anzahl(QStringLiteral("SELECT COUNT(*) FROM Unterrichtseinheiten WHERE Zeit = '%1'")
                          .arg(QString::fromLatin1(zeit)));
    };
    struct Fall {
        const char* name;
        QAction* frmStart::*eintrag;
        const char* waehlen;  // the row chosen first, or nullptr
        const char* von;
        const char* bis;
        const char* knopf;
        const char* neu;  // the time stored afterwards, or nullptr
        const char* weg;  // the time gone afterwards, or nullptr
    };
    const Fall faelle[] = {
        {"Neu", &frmStart::mnuUnterrichtsEinheiten_Neu, nullptr, "16:00", "16:45", "O K", "16:00 - 16:45", nullptr},
        {"Korrektur", &frmStart::mnuUnterrichtsEinheiten_Korrektur, "08:00 - 08:45", "07:55", "08:40", "KORREKTUR",
         "07:55 - 08:40", "08:00 - 08:45"},
        {"Löschen", &frmStart::mnuUnterrichtsEinheiten_Loeschen, "13:15 - 14:00", nullptr, nullptr, "LÖSCHEN", nullptr,
         "13:15 - 14:00"},
    };
    for (const auto& [anderesName, anderes] : andereFenster()) {
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(f.name) + " / " + anderesName);
            db.execute("DELETE FROM Unterrichtseinheiten");
            for (int i = 0; i < 8; ++i) {
                const QTime von = QTime(8, 0).addSecs(i * 45 * 60);
                db.insert("Unterrichtseinheiten",
                          {{"ID", i + 1},
                           {"Zeit", von.toString(u"hh:mm") + " - " + von.addSecs(45 * 60).toString(u"hh:mm")},
                           {"Sort_NR", i + 1}});
            }
            auto* w = oeffnen<frmUnterrichtseinheiten>(start->*f.eintrag);
            if (f.waehlen) {
                const int i = zeile(w, QString::fromUtf8(f.waehlen));
                ASSERT_GT(i, 0);
                emit w->lvwUE->itemClicked1(i);
            }
            if (f.von) {
                w->txtZeitVon->setText(QString::fromLatin1(f.von));
                w->txtZeitBis->setText(QString::fromLatin1(f.bis));
            }
            const QString von = w->txtZeitVon->text(), bis = w->txtZeitBis->text();

            imHauptfenster(start->*anderes);
            ASSERT_FALSE(gModusUE_Neu || gModusUE_Korrektur || gModusUE_Loeschen);
            aktivieren(w);
            EXPECT_EQ(w->cmdOK->text(), QString::fromUtf8(f.knopf));
            EXPECT_EQ(w->txtZeitVon->text(), von);
            EXPECT_EQ(w->txtZeitBis->text(), bis);

            boxen.clear();
            boxen.answer(plat::mb::Yes);  // the question before a deletion
            QTest::mouseClick(w->cmdOK, Qt::LeftButton);
            EXPECT_EQ(f.neu ? zeiten(f.neu) : 1, 1);
            EXPECT_EQ(f.weg ? zeiten(f.weg) : 0, 0);
            EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Unterrichtseinheiten"), f.neu && !f.weg ? 9 : f.neu ? 8 : 7);
            const bool frage = f.weg && !f.neu;
            ASSERT_EQ(boxen.texts().size(), frage ? 1u : 0u);
            if (frage) {
                EXPECT_TRUE(boxen.texts()[0].startsWith("Unterrichtseinheit wirklich löschen?"));
            }
            while (boxen.pendingAnswers() > 0) boxen.nextAnswer({});
            w->cmdBeenden->click();
        }
    }
}

// ---- Canteen and study-time lists ----

TEST_F(FensterModus, TheCanteenListWindowBuildsTheListOfItsOpening) {
    struct Fall {
        const char* name;
        QAction* frmStart::*eintrag;
        const char* titel;  // the window's caption
        int liste;          // the report code
        int art;            // the layout
        const char* ueberschrift;
    };
    const Fall faelle[] = {
        {"Mensa Klasse", &frmStart::mnuListeMensaKlasse, "LISTE MENSA", 4, 3, "MENSA 2 - Klasse: 1B"},
        {"Mensa Klassen gruppiert", &frmStart::mnuListeMensaKlassenGruppiert, "LISTE MENSA", 4, 1,
         "MENSA 2 - Klassen: B"},
        {"Lernzeit Lernzeiten", &frmStart::mnuListeLernzeit_Lernzeiten, "LISTE LERNZEIT", 5, 2, "<h1>Lernzeiten</h1>"},
    };
    for (const auto& [anderesName, anderes] : andereFenster()) {
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(f.name) + " / " + anderesName);
            auto* w = oeffnen<frmME_LZ_Anzeigen>(start->*f.eintrag);
            ASSERT_EQ(w->caption(), QString::fromLatin1(f.titel));

            imHauptfenster(start->*anderes);
            ASSERT_FALSE(gModusMensa || gModusLernzeit);
            aktivieren(w);
            EXPECT_EQ(w->caption(), QString::fromLatin1(f.titel));
            ASSERT_TRUE(w->cmdOK->isEnabled());
            // The user chooses now, in the window as it came back.
            if (f.art == 2) {
                ASSERT_GT(w->lstME_LZ->count(), 0);
                w->lstME_LZ->item(0)->setSelected(true);
            } else {
                const int m2 = w->cmbME_LZ->findText(QStringLiteral("Mensa 2"));
                ASSERT_GE(m2, 0);
                w->cmbME_LZ->setCurrentIndex(m2);
                w->cmbME_LZ_Click();
                const int klasse = w->cmbKlasse->findText(f.art == 3 ? QStringLiteral("1B") : QStringLiteral("B"));
                ASSERT_GE(klasse, 0);
                w->cmbKlasse->setCurrentIndex(klasse);
                w->cmbKlasse_Click();
            }
            boxen.clear();
            const QString bericht = berichtNach(w->cmdOK);
            EXPECT_TRUE(boxen.texts().empty()) << boxen.texts().front().toStdString();
            EXPECT_EQ(gListenNr, f.liste);
            EXPECT_EQ(gME_LZ_Listenart, f.art);
            EXPECT_TRUE(bericht.contains(QString::fromLatin1(f.ueberschrift))) << bericht.toStdString();
            w->cmdBeenden->click();
        }
    }
}

// ---- Pupil lists ----

TEST_F(FensterModus, ThePupilListDialogBuildsTheListOfItsOpening) {
    struct Anderes {
        const char* name;
        std::function<void()> oeffnen;
    };
    const Anderes andere[] = {
        {"the canteen days by pupil", [this] { imHauptfenster(start->mnuListeMensaNachKlasse); }},
        // The canteen list sets its own list code when it is shown.
        {"the canteen list", [this] { oeffnen<frmME_LZ_Anzeigen>(start->mnuListeMensaKlasse); }},
    };
    struct Fall {
        const char* name;
        QAction* frmStart::*eintrag;
        int liste;
        const char* ueberschrift;
    };
    const Fall faelle[] = {
        {"Erweiterte Liste", &frmStart::mnuListeSchuelerErweiterteListe, 115, "<h1>STAMMDATEN</h1>"},
        {"Schulanfänger", &frmStart::mnuSchulanfaenger_Liste, 101, "<h1>SCHULANF"},
    };
    for (const Anderes& a : andere) {
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(f.name) + " / " + a.name);
            auto* d = oeffnen<frmDialog>(start->*f.eintrag);
            ASSERT_EQ(gListenNr, f.liste);
            const QSize groesse = d->size();

            a.oeffnen();
            ASSERT_NE(gListenNr, f.liste);
            aktivieren(d);
            EXPECT_EQ(d->size(), groesse);
            boxen.clear();
            const QString bericht = berichtNach(d->cmdOK);
            EXPECT_TRUE(boxen.texts().empty()) << boxen.texts().front().toStdString();
            EXPECT_EQ(gListenNr, f.liste);
            EXPECT_TRUE(bericht.contains(QString::fromUtf8(f.ueberschrift))) << bericht.toStdString();
            d->cmdBeenden->click();
        }
    }
}

// ---- Windows that need no mode of their own ----

// These windows take what they build from their own controls and Tag, and their O K sets the list code:
// the shared reset of another opener changes nothing in what they build.
TEST_F(FensterModus, WindowsWithoutAModeFlagBuildTheirListAfterAnotherWindowWasOpened) {
    struct Fall {
        const char* name;
        QAction* frmStart::*eintrag;
        const char* klasse;  // the window's objectName
        int liste;
    };
    const Fall faelle[] = {
        {"Tagesplan", &frmStart::mnuTagesplan, "frmWochenplan", 9},
        {"Arbeitsgruppen", &frmStart::mnuListeArbeitsgruppen, "frmAG_Anzeigen", 6},
        {"Notizen ME LZ AG", &frmStart::mnuListen_ME_LZ_AG, "frmListeNotizen", 41},
        {"Notizen Tagesplan", &frmStart::mnuNotizenTP, "frmListeNotizen", 42},
        {"Mensa Individuell", &frmStart::mnuMensaIndividuell, "frmME_Individuell", 16},
        {"Mensa nach Klasse", &frmStart::mnuListeMensaNachKlasse, "frmME_jeSchueler", 14},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        imHauptfenster(start->*f.eintrag);
        QWidget* w = QApplication::activeWindow();
        ASSERT_TRUE(w && w->objectName() == QLatin1String(f.klasse));
        if (auto* je = qobject_cast<frmME_jeSchueler*>(w)) je->lstKlassen->item(0)->setSelected(true);
        imHauptfenster(start->mnuUnterrichtsEinheiten_Korrektur);
        ASSERT_EQ(gListenNr, 0);
        aktivieren(w);
        if (auto* wp = qobject_cast<frmWochenplan*>(w)) wp->cmbKlasse->setCurrentIndex(0);
        auto* ok = w->findChild<QPushButton*>(QStringLiteral("cmdOK"));
        ASSERT_TRUE(ok);
        boxen.clear();
        berichtNach(ok);
        EXPECT_TRUE(boxen.texts().empty()) << boxen.texts().front().toStdString();
        EXPECT_EQ(gListenNr, f.liste);
        w->hide();
    }
}

// ---- Typed input and another opening ----

// The main window opens an editing window that holds typed input in another mode: it asks first. Nein leaves the
// window in its mode with the input and the keyboard; the same mode again keeps the input without a question; Ja opens
// the window in the other mode, the input given up. A window with nothing typed is opened without a question.
TEST_F(FensterModus, AnotherModeAsksBeforeTypedInputGoes) {
    struct Fall {
        const char* name;
        QAction* frmStart::*erst;
        QAction* frmStart::*anders;
        std::function<QWidget*()> fenster;
        std::function<void(QWidget*)> tippen;
        std::function<QString(QWidget*)> eingabe;  // what shows the input
        std::function<QString(QWidget*)> modus;    // what shows the mode
        const char* modusErst;
        const char* modusAnders;
    };
    const Fall faelle[] = {
        {"canteen unit half typed, then Lernzeit > Neu", &frmStart::mnuMensaNeu, &frmStart::mnuLernzeitNeu,
         [] { return static_cast<QWidget*>(plat::form<frmME_LZ_AG>()); },
         [](QWidget* w) {
             static_cast<frmME_LZ_AG*>(w)->txtME_LZ_AG[0]->setText("M9");
             static_cast<frmME_LZ_AG*>(w)->txtME_LZ_AG[1]->setText("Mittag spät");
         },
         [](QWidget* w) { return static_cast<frmME_LZ_AG*>(w)->txtME_LZ_AG[1]->text(); },
         [](QWidget* w) { return w->windowTitle(); }, "MENSA NEU", "LERNZEIT NEU"},
        {"work-group correction typed, then Arbeitsgruppen > Löschen", &frmStart::mnuArbeitsgruppenKorrektur,
         &frmStart::mnuArbeitsgruppenLoeschen, [] { return static_cast<QWidget*>(plat::form<frmME_LZ_AG>()); },
         [](QWidget* w) {
             auto* e = static_cast<frmME_LZ_AG*>(w);
             e->lvwME_LZ_AG->selectIndex(1);
             emit e->lvwME_LZ_AG->itemClicked1(1);
             e->txtME_LZ_AG[3]->setText("14:05");
         },
         [](QWidget* w) { return static_cast<frmME_LZ_AG*>(w)->txtME_LZ_AG[3]->text(); },
         [](QWidget* w) { return w->windowTitle(); }, "ARBEITSGRUPPE KORREKTUR", "ARBEITSGRUPPE LÖSCHEN"},
        {"canteen maximum places typed, then Lernzeit > Belegungsplan", &frmStart::mnuBelegungplanME,
         &frmStart::mnuBelegungsplanLZ, [] { return static_cast<QWidget*>(plat::form<frmBelegungsplan_ME_LZ>()); },
         [](QWidget* w) { static_cast<frmBelegungsplan_ME_LZ*>(w)->txtPlaetze_A[0]->setText("25"); },
         [](QWidget* w) { return static_cast<frmBelegungsplan_ME_LZ*>(w)->txtPlaetze_A[0]->text(); },
         [](QWidget* w) { return static_cast<frmBelegungsplan_ME_LZ*>(w)->lblUE[0]->text(); }, "MENSA", "LERNZEIT"},
        {"canteen class assignment chosen, then Zuweisung > Lernzeiten", &frmStart::mnuZuweisungMensa,
         &frmStart::mnuZuweisungLernzeiten, [] { return static_cast<QWidget*>(plat::form<frmKlassenZuweisung>()); },
         [](QWidget* w) {
             QComboBox* c = static_cast<frmKlassenZuweisung*>(w)->cmbKlasse;
             c->setCurrentIndex(c->count() - 1);
         },
         [](QWidget* w) { return static_cast<frmKlassenZuweisung*>(w)->cmbKlasse->currentText(); },
         [](QWidget* w) { return w->windowTitle(); }, "Klassen-Zuweisung MENSA", "Klassen-Zuweisung LERNZEIT"},
        {"new lesson unit typed, then Unterrichtseinheiten > Korrektur", &frmStart::mnuUnterrichtsEinheiten_Neu,
         &frmStart::mnuUnterrichtsEinheiten_Korrektur,
         [] { return static_cast<QWidget*>(plat::form<frmUnterrichtseinheiten>()); },
         [](QWidget* w) { static_cast<frmUnterrichtseinheiten*>(w)->txtZeitVon->setText("16:00"); },
         [](QWidget* w) { return static_cast<frmUnterrichtseinheiten*>(w)->txtZeitVon->text(); },
         [](QWidget* w) { return w->windowTitle(); }, "Unterrichtseinheit Neueingabe",
         "Unterrichtseinheit Korrigieren"},
        {"canteen list texts typed, then Listen > Lernzeit > Klasse", &frmStart::mnuListeMensaKlasse,
         &frmStart::mnuListeLernzeitKlasse, [] { return static_cast<QWidget*>(plat::form<frmME_LZ_Anzeigen>()); },
         [](QWidget* w) { static_cast<frmME_LZ_Anzeigen*>(w)->rtfVorher->setPlainText("Bitte Besteck mitbringen"); },
         [](QWidget* w) { return static_cast<frmME_LZ_Anzeigen*>(w)->rtfVorher->toPlainText(); },
         [](QWidget* w) { return w->windowTitle(); }, "LISTE MENSA", "LISTE LERNZEIT"},
        {"new building block typed, then Baustein > Korrektur", &frmStart::mnuBausteinNeu,
         &frmStart::mnuBausteinKorrektur, [] { return static_cast<QWidget*>(plat::form<frmBaustein>()); },
         [](QWidget* w) { static_cast<frmBaustein*>(w)->txtBaustein->setText("Theater"); },
         [](QWidget* w) { return static_cast<frmBaustein*>(w)->txtBaustein->text(); },
         [](QWidget* w) { return static_cast<frmBaustein*>(w)->cmdOK->text(); }, "O K", "KORREKTUR"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        imHauptfenster(start->*f.erst);
        QWidget* w = f.fenster();
        ASSERT_TRUE(w->isVisible());
        const QString vorher = f.eingabe(w);
        f.tippen(w);
        const QString getippt = f.eingabe(w);
        ASSERT_NE(getippt, vorher);
        const QString titel = w->windowTitle();

        boxen.clear();
        boxen.answer(plat::mb::No);
        imHauptfenster(start->*f.anders);
        ASSERT_EQ(boxen.shown().size(), 1u);
        EXPECT_EQ(boxen.shown()[0].text, "Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?");
        EXPECT_EQ(boxen.shown()[0].title, titel);
        EXPECT_EQ(boxen.shown()[0].style, plat::mb::YesNo + plat::mb::Question + plat::mb::DefaultButton2);
        EXPECT_EQ(f.modus(w), QString::fromUtf8(f.modusErst));
        EXPECT_EQ(f.eingabe(w), getippt);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));

        boxen.clear();
        imHauptfenster(start->*f.erst);
        EXPECT_TRUE(boxen.texts().empty());
        EXPECT_EQ(f.eingabe(w), getippt);

        boxen.answer(plat::mb::Yes);
        imHauptfenster(start->*f.anders);
        EXPECT_EQ(boxen.shown().size(), 1u);
        EXPECT_EQ(f.modus(w), QString::fromUtf8(f.modusAnders));
        EXPECT_NE(f.eingabe(w), getippt);

        boxen.clear();
        imHauptfenster(start->*f.erst);
        EXPECT_TRUE(boxen.texts().empty());
        EXPECT_EQ(f.modus(w), QString::fromUtf8(f.modusErst));
        w->hide();
    }
}

// BEENDEN of an editing window that holds typed input asks first. Nein keeps the window with the input and the
// keyboard; Ja gives the input up and hides the window, which opened again shows nothing of it. Nothing typed:
// BEENDEN hides the window without a question.
TEST_F(FensterModus, BeendenAsksBeforeTypedInputGoes) {
    struct Fall {
        const char* name;
        QAction* frmStart::*eintrag;
        std::function<QWidget*()> fenster;
        const char* beenden;  // the BEENDEN button's name
        std::function<void(QWidget*)> tippen;
        std::function<QString(QWidget*)> eingabe;  // what shows the input
    };
    const Fall faelle[] = {
        {"unit editor", &frmStart::mnuMensaNeu, [] { return static_cast<QWidget*>(plat::form<frmME_LZ_AG>()); },
         "cmdBeenden", [](QWidget* w) { static_cast<frmME_LZ_AG*>(w)->txtME_LZ_AG[1]->setText("Mittag spät"); },
         [](QWidget* w) { return static_cast<frmME_LZ_AG*>(w)->txtME_LZ_AG[1]->text(); }},
        {"class assignment", &frmStart::mnuZuweisungMensa,
         [] { return static_cast<QWidget*>(plat::form<frmKlassenZuweisung>()); }, "comBeenden",
         [](QWidget* w) {
             QComboBox* c = static_cast<frmKlassenZuweisung*>(w)->cmbKlasse;
             c->setCurrentIndex(c->count() - 1);
         },
         [](QWidget* w) { return static_cast<frmKlassenZuweisung*>(w)->cmbKlasse->currentText(); }},
        {"lesson times", &frmStart::mnuUnterrichtBeginnEnde,
         [] { return static_cast<QWidget*>(plat::form<frmUnterrichtszeiten>()); }, "cmdBeenden",
         [](QWidget* w) { static_cast<frmUnterrichtszeiten*>(w)->txtUnterrichtsende->setText("13:05"); },
         [](QWidget* w) { return static_cast<frmUnterrichtszeiten*>(w)->txtUnterrichtsende->text(); }},
        {"lesson units", &frmStart::mnuUnterrichtsEinheiten_Neu,
         [] { return static_cast<QWidget*>(plat::form<frmUnterrichtseinheiten>()); }, "cmdBeenden",
         [](QWidget* w) { static_cast<frmUnterrichtseinheiten*>(w)->txtZeitVon->setText("16:00"); },
         [](QWidget* w) { return static_cast<frmUnterrichtseinheiten*>(w)->txtZeitVon->text(); }},
        {"classes", &frmStart::mnuKlasseNeuLoeschen,
         [] { return static_cast<QWidget*>(plat::form<frmKlassenNeuLoeschen>()); }, "cmdBeenden",
         [](QWidget* w) { static_cast<frmKlassenNeuLoeschen*>(w)->txtKlasse->setText("9z"); },
         [](QWidget* w) { return static_cast<frmKlassenNeuLoeschen*>(w)->txtKlasse->text(); }},
        {"building blocks", &frmStart::mnuBausteinNeu, [] { return static_cast<QWidget*>(plat::form<frmBaustein>()); },
         "cmdBeenden", [](QWidget* w) { static_cast<frmBaustein*>(w)->txtBaustein->setText("Theater"); },
         [](QWidget* w) { return static_cast<frmBaustein*>(w)->txtBaustein->text(); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        imHauptfenster(start->*f.eintrag);
        QWidget* w = f.fenster();
        ASSERT_TRUE(w->isVisible());
        auto* beenden = w->findChild<QPushButton*>(f.beenden);
        ASSERT_NE(beenden, nullptr);
        const QString vorher = f.eingabe(w);
        f.tippen(w);
        const QString getippt = f.eingabe(w);
        ASSERT_NE(getippt, vorher);

        boxen.clear();
        boxen.answer(plat::mb::No);
        QTest::mouseClick(beenden, Qt::LeftButton);
        ASSERT_EQ(boxen.shown().size(), 1u);
        EXPECT_EQ(boxen.shown()[0].text, "Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?");
        EXPECT_EQ(boxen.shown()[0].title, w->windowTitle());
        EXPECT_EQ(boxen.shown()[0].style, plat::mb::YesNo + plat::mb::Question + plat::mb::DefaultButton2);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(f.eingabe(w), getippt);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));

        boxen.answer(plat::mb::Yes);
        QTest::mouseClick(beenden, Qt::LeftButton);
        EXPECT_EQ(boxen.shown().size(), 2u);
        EXPECT_FALSE(w->isVisible());
        EXPECT_FALSE(dynamic_cast<plat::FormBase*>(w)->Eingaben_Ungespeichert());
        imHauptfenster(start->*f.eintrag);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(f.eingabe(w), vorher);

        QTest::mouseClick(beenden, Qt::LeftButton);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(boxen.shown().size(), 2u);
    }
}

// A hidden window that still holds typed input (none of the editing windows' buttons leaves one so; the rule holds
// for every window the main window opens in a mode) is not given up silently by an opening in another mode: asked
// first, Nein shows it again in its mode with the input and the keyboard, Ja opens it in the other mode.
TEST_F(FensterModus, AHiddenWindowWithTypedInputAsksBeforeAnotherMode) {
    imHauptfenster(start->mnuMensaNeu);
    auto* w = plat::form<frmME_LZ_AG>();
    w->txtME_LZ_AG[1]->setText("Mittag spät");
    w->hide();

    boxen.clear();
    boxen.answer(plat::mb::No);
    imHauptfenster(start->mnuLernzeitNeu);
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(boxen.shown()[0].text, "Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?");
    EXPECT_EQ(boxen.shown()[0].title, "MENSA NEU");
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(w->windowTitle(), "MENSA NEU");
    EXPECT_EQ(w->txtME_LZ_AG[1]->text(), "Mittag spät");

    w->hide();
    boxen.answer(plat::mb::Yes);
    imHauptfenster(start->mnuLernzeitNeu);
    EXPECT_EQ(boxen.shown().size(), 2u);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "LERNZEIT NEU");
    EXPECT_EQ(w->txtME_LZ_AG[1]->text(), "");
    EXPECT_FALSE(w->Eingaben_Ungespeichert());
}

}  // namespace
