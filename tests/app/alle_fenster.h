// Every window of the program, opened as the user opens it, over a school that strains the layouts: 2,000
// pupils, 30 canteen and 30 study-time units, 20 lesson units, names of 60 characters that hold markup.
// Header-only, for the tests of the main window's program (they link the library app):
//
//     class MeinTest : public allefenster::Schule {};
//     TEST_F(MeinTest, ...) {
//         frmStart* start = starten();
//         for (const allefenster::Fenster& f : allefenster::alleFenster()) {
//             QWidget* w = oeffnen(f, start);
//             ...
//             w->hide();
//         }
//     }
#pragma once

#include "app/frmStart.h"
#include "classes/frmMsgBox.h"
#include "classes/frmStundenplan.h"
#include "classes/frmUnterrichtszeiten.h"
#include "import/frmExcelDaten.h"
#include "notes/frmSCH_Notiz.h"
#include "platform/database.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "reports/frmAnzeige_WEB_Browser.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFileOpenSave.h"
#include "support/berichtsschule.h"
#include "support/testenv.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <functional>
#include <vector>

namespace allefenster {

constexpr int kMensaEinheiten = 30;
constexpr int kLernzeitEinheiten = 30;
constexpr int kUnterrichtseinheiten = 20;
constexpr int kNamenslaenge = 60;

// A name of 60 characters that a label taking rich text would show in bold and italics.
inline QString Markupname(int i) {
    return QStringLiteral("<b>Fett</b> & 'x' Zusatz <i>x</i> Nr. %1 ").arg(i).leftJustified(kNamenslaenge, u'W');
}

// Adds units with long names holding markup to the benchmark school, up to 30 distinct canteen and study-time
// units and 20 lesson units, and gives some pupils, work groups and building blocks such names.
inline void Einheiten_Hinzufuegen(plat::Connection& db) {
    using F = std::vector<std::pair<QString, plat::Value>>;
    const QStringList tage = berichtsschule::Tage();
    auto zeit = [](int minuten) { return QTime(0, 0).addSecs(minuten * 60); };
    plat::Transaction tx(db);
    int nr = db.scalar(QStringLiteral("SELECT MAX(NR) FROM GR3")).toLong() + 1000;
    for (const auto& [tabelle, vorhanden, anzahl] :
         {std::tuple{"GR1", 3, kMensaEinheiten}, std::tuple{"GR2", 2, kLernzeitEinheiten}}) {
        for (int i = vorhanden; i < anzahl; ++i) {
            const QTime von = zeit(7 * 60 + i * 20);
            const QTime bis = von.addSecs(20 * 60);
            const QString zeitText = von.toString(u"hh:mm") + QStringLiteral(" - ") + bis.toString(u"hh:mm");
            const QString kurz = QStringLiteral("<i>K%1</i>").arg(i);
            db.insert(QString::fromLatin1(tabelle), F{{"NR", ++nr},
                                                      {"K_Name", kurz},
                                                      {"L_Name", Markupname(i)},
                                                      {"Tag", tage[i % 5]},
                                                      {"Zeit_Von", plat::Value::time(von)},
                                                      {"Zeit_Bis", plat::Value::time(bis)},
                                                      {"Zeit", zeitText},
                                                      {"Zeit_K_Name", zeitText + QLatin1Char(' ') + kurz},
                                                      {"UE_Zeit", ""}});
        }
    }
    for (int i = 8; i < kUnterrichtseinheiten; ++i) {
        const QTime von = zeit(14 * 60 + (i - 8) * 45);
        db.insert("Unterrichtseinheiten",
                  F{{"ID", i + 1},
                    {"Zeit", von.toString(u"hh:mm") + QStringLiteral(" - ") + von.addSecs(45 * 60).toString(u"hh:mm")},
                    {"Sort_NR", i + 1}});
    }
    db.execute(QStringLiteral("UPDATE GR3 SET L_Name = ? WHERE K_Name = 'Chor'"), {Markupname(3)});
    db.execute(QStringLiteral("UPDATE Bausteine SET Bausteine = ? WHERE ID <= 3"), {Markupname(4)});
    db.execute(QStringLiteral("UPDATE Stammdaten SET SCH_Name = ?, SCH_Vorname = ? WHERE ID % 97 = 1"),
               {Markupname(5), Markupname(6)});
    tx.commit();
}

// A window of the program and how the user opens it (from the main window, as its menu entry or start button
// does, or as the window that opens it does).
struct Fenster {
    const char* name;  // for the test's messages
    std::function<void(frmStart*)> oeffnen;
    const char* klasse;  // the class name (objectName) of the window that shows
};

inline const std::vector<Fenster>& alleFenster() {
    static const std::vector<Fenster> liste = {
        {"Hauptfenster", [](frmStart*) {}, "frmStart"},
        {"Schüler Neu", [](frmStart* s) { s->Schueler_Neu_Aufrufen(); }, "frmSchuelerIn"},
        {"Schüler Korrektur", [](frmStart* s) { s->Schueler_Korrektur_Aufrufen(); }, "frmSchuelerIn"},
        {"MENSA KORREKTUR",
         [](frmStart* s) { s->mnuUnit_Click(QStringLiteral("MensaKorrektur"), QStringLiteral("MENSA KORREKTUR")); },
         "frmME_LZ_AG"},
        {"LERNZEIT NEU",
         [](frmStart* s) { s->mnuUnit_Click(QStringLiteral("LernzeitNeu"), QStringLiteral("LERNZEIT NEU")); },
         "frmME_LZ_AG"},
        {"ARBEITSGRUPPE KORREKTUR",
         [](frmStart* s) {
             s->mnuUnit_Click(QStringLiteral("ArbeitsgruppeKorrektur"), QStringLiteral("ARBEITSGRUPPE KORREKTUR"));
         },
         "frmME_LZ_AG"},
        {"Belegungsplan Mensa", [](frmStart* s) { s->mnuBelegungplanME_Click(); }, "frmBelegungsplan_ME_LZ"},
        {"Belegungsplan Lernzeit", [](frmStart* s) { s->mnuBelegungsplanLZ_Click(); }, "frmBelegungsplan_ME_LZ"},
        {"Klassen-Zuweisung MENSA",
         [](frmStart* s) { s->mnuZuweisung_Click(QStringLiteral("Mensa"), QStringLiteral("Klassen-Zuweisung MENSA")); },
         "frmKlassenZuweisung"},
        {"Klassen-Zuweisung ARBEITSGRUPPE",
         [](frmStart* s) {
             s->mnuZuweisung_Click(QStringLiteral("Arbeitsgruppe"), QStringLiteral("Klassen-Zuweisung ARBEITSGRUPPE"));
         },
         "frmKlassenZuweisung"},
        {"Klasse Neu/Löschen", [](frmStart* s) { s->mnuKlasseNeuLoeschen_Click(); }, "frmKlassenNeuLoeschen"},
        {"Unterricht Beginn / Ende", [](frmStart* s) { s->mnuUnterrichtBeginnEnde_Click(); }, "frmUnterrichtszeiten"},
        {"Erläuterung der Unterrichtszeiten",
         [](frmStart* s) {
             s->mnuUnterrichtBeginnEnde_Click();
             plat::form<frmUnterrichtszeiten>()->mnuErlaeuterung_Click();
         },
         "frmMsgBox"},
        {"Stundenplan",
         [](frmStart*) {
             frmStundenplan* w = plat::form<frmStundenplan>();
             w->show();
             w->activateWindow();
         },
         "frmStundenplan"},
        {"Listentext Mensa", [](frmStart* s) { s->mnuListentext_Click(QStringLiteral("Mensa")); }, "frmListentext"},
        {"Tagesplan Notizen Neu", [](frmStart* s) { s->mnuWP_Notizen_Click(QStringLiteral("Neu")); }, "frmWP_Notizen"},
        {"Tagesplan Notizen Korrektur", [](frmStart* s) { s->mnuWP_Notizen_Click(QStringLiteral("Korrektur")); },
         "frmWP_Notizen"},
        {"Unterrichtseinheit Korrektur", [](frmStart* s) { s->mnuUnterrichtsEinheiten_Click(1); },
         "frmUnterrichtseinheiten"},
        {"Baustein Korrektur", [](frmStart* s) { s->mnuBaustein_Click(QStringLiteral("Korrektur")); }, "frmBaustein"},
        {"Liste Schüler", [](frmStart* s) { s->Schuelerliste_Aufrufen(); }, "frmDialog"},
        {"Liste Schulanfänger", [](frmStart* s) { s->mnuSchulanfaenger_Liste_Click(); }, "frmDialog"},
        {"Liste Mensa", [](frmStart* s) { s->Liste_Mensa_Aufrufen(); }, "frmME_LZ_Anzeigen"},
        {"Liste Lernzeit", [](frmStart* s) { s->Liste_Lernzeit_Aufrufen(); }, "frmME_LZ_Anzeigen"},
        {"MENSA je Schüler", [](frmStart* s) { s->mnuListeMensaNachKlasse_Click(); }, "frmME_jeSchueler"},
        {"MENSA INDIVIDUELL", [](frmStart* s) { s->mnuMensaIndividuell_Click(); }, "frmME_Individuell"},
        {"LISTE ARBEITSGRUPPE", [](frmStart* s) { s->Liste_AG_Aufrufen(); }, "frmAG_Anzeigen"},
        {"Tagesplan", [](frmStart* s) { s->Tagesplan_Aufrufen(); }, "frmWochenplan"},
        {"LISTE NOTIZEN", [](frmStart* s) { s->mnuListeNotizen_Click(QStringLiteral("ME_LZ_AG")); }, "frmListeNotizen"},
        {"Einstellungen", [](frmStart* s) { s->mnuEinstellungen_Click(); }, "frmEinstellungen"},
        {"Info", [](frmStart* s) { s->mnuInfo_Click(); }, "frmInfo"},
        {"Hinweis Import", [](frmStart* s) { s->mnuInfoDatenImport_Click(); }, "frmExcelInfo"},
        {"Excel Daten",
         [](frmStart*) {
             frmExcelDaten* w = plat::form<frmExcelDaten>();
             w->show();
             w->activateWindow();
         },
         "frmExcelDaten"},
        {"NOTIZ",
         [](frmStart* s) {
             s->Schueler_Korrektur_Aufrufen();
             frmSCH_Notiz* w = plat::form<frmSCH_Notiz>();
             w->show();
             w->activateWindow();
         },
         "frmSCH_Notiz"},
        {"Bericht Bausteine", [](frmStart* s) { s->mnuListeBausteine_Click(); }, "frmAnzeige_WEB_Browser"},
    };
    return liste;
}

// The school in a temporary root, a program folder of its own, the scripted message box and file dialogs
// (every box answered by its default button, every file dialog cancelled).
class Schule : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(programm.isValid());
        mdlAllgemein::Programmordner_Setzen(programm.path());
        gDBPfad = root.root();
        berichtsschule::Schule_Anlegen(mdlAllgemein::Datenbankdatei());
        {
            plat::Connection db;
            db.open(mdlAllgemein::Datenbankdatei());
            Einheiten_Hinzufuegen(db);
        }
        gDBPfad.clear();
    }
    void TearDown() override {
        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mdlAllgemein::Programmordner_Setzen(QString());
        mdlAllgemein::Datenbank_Schliessen();
    }

    // Runs the start-up and shows the main window, active.
    frmStart* starten() {
        frmStart* start = plat::form<frmStart>();
        start->show();
        start->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(start));
        return start;
    }

    // Opens the window from the main window (made the active window first) and returns it, shown and
    // active, with its activation handled; nullptr when it did not show.
    QWidget* oeffnen(const Fenster& f, frmStart* start) {
        start->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(start));
        f.oeffnen(start);
        QWidget* w = nullptr;
        for (QWidget* k : QApplication::topLevelWidgets())
            if (k->isVisible() && k->objectName() == QLatin1String(f.klasse)) w = k;
        if (w && w != start) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(w, testenv::kSchranke)) << f.klasse << " not active";
        }
        QCoreApplication::processEvents();
        return w;
    }

    testenv::TempRoot root;
    QTemporaryDir programm;
    plat::ScriptedMsgBox boxen;
    mdlFileOpenSave::ScriptedDialogs dialoge{[](const mdlFileOpenSave::DialogRequest&) { return QString(); }};
};

}  // namespace allefenster
