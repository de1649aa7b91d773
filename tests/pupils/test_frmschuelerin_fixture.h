// Shared set-up of the pupil window tests: a fresh database file in a temporary root, the real window
// under the offscreen platform and the scripted message box.
#pragma once

#include "platform/database.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "pupils/Bildknopf.h"
#include "pupils/frmSchuelerIn.h"
#include "schema/mdlDatenbank.h"
#include "settings/frmEinstellungen.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "support/datenbank_fixture.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QStringList>
#include <QTest>
#include <QTime>

#include <algorithm>
#include <utility>
#include <vector>

namespace fenstertest {

using Felder = std::vector<std::pair<QString, plat::Value>>;

enum class Modus { Neu, Korrektur, Loeschen, Aktivieren, SA_Neu, SA_Korrektur, SA_Loeschen };

inline const QStringList kTage = {"MO", "DI", "MI", "DO", "FR"};

// The question before input typed and not saved is given up.
inline const QString kVerwerfen =
    QStringLiteral("Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?");

// A main window whose menu bar stands low on the screen: windows open below it, so the free area is too
// small for the pupil window, which then scrolls.
struct NiedrigesHauptmenue {
    QMainWindow haupt;
    explicit NiedrigesHauptmenue(int oben = 250) {
        haupt.menuBar()->addMenu(QStringLiteral("Datei"));
        haupt.setGeometry(0, oben, 800, 100);
        haupt.show();
        plat::setMainWindow(&haupt);
    }
};

class SchuelerFenster : public testenv::DatenbankTest {
protected:
    void SetUp() override {
        gPCName = QStringLiteral("PC-A");
        DatenbankTest::SetUp();
        gLvwIndex = 0;
        gDatensatzID = 0;
        gProgrammStart = false;
        gZeitUeberschneidungPruefen = false;
        gStammdaten.clear();
        gAnzahlSchueler = 0;
    }

    void TearDown() override {
        for (frmSchuelerIn* w : weitere) delete w;
        weitere.clear();
        plat::unload<frmSchuelerIn>();
        plat::unload<frmEinstellungen>();
        DatenbankTest::TearDown();
        gZeitUeberschneidungPruefen = false;
    }

    // Shows w as the active window, as the user brings it to the front.
    static void aktivieren(QWidget* w) {
        w->show();
        w->raise();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        QApplication::processEvents();
    }

    static void modusSetzen(Modus m) {
        mdlAllgemein::Auswahl_Zuruecksetzen();
        switch (m) {
        case Modus::Neu: gModusNeu = true; break;
        case Modus::Korrektur: gModusKorrektur = true; break;
        case Modus::Loeschen: gModusLoeschen = true; break;
        case Modus::Aktivieren: gModusAktivieren = true; break;
        case Modus::SA_Neu: gModusSchulanfaenger = gModusSA_Neu = true; break;
        case Modus::SA_Korrektur: gModusSchulanfaenger = gModusSA_Korrektur = true; break;
        case Modus::SA_Loeschen: gModusSchulanfaenger = gModusSA_Loeschen = true; break;
        }
    }

    // Opens the window in a mode, as the main window's openers do, and runs its activation.
    frmSchuelerIn* oeffnen(Modus m, int lvwIndex = 0) {
        modusSetzen(m);
        gLvwIndex.neueOeffnung();
        gLvwIndex = lvwIndex;
        frmSchuelerIn* w = plat::form<frmSchuelerIn>();
        w->Form_Activate();
        return w;
    }

    // The window shown and active in the correction mode with the first pupil of its list loaded (it must be pupil
    // id), on its fee tab with every fee box shown: where the user types fees.
    frmSchuelerIn* aufDenBeitraegen(int id) {
        db.execute("UPDATE Einstellungen SET BeitragAktiv = 1 WHERE Feld LIKE 'Beitrag_%'");
        modusSetzen(Modus::Korrektur);
        gLvwIndex = 1;
        frmSchuelerIn* w = plat::form<frmSchuelerIn>();
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        EXPECT_EQ(w->gehaltenerSchueler(), id);
        w->SSTab1->setCurrentIndex(2);
        return w;
    }

    // A second window of another workstation on the same file.
    frmSchuelerIn* zweitesFenster() {
        auto* w = new frmSchuelerIn;
        weitere.push_back(w);
        return w;
    }

    int schueler(const QString& name, const QString& vorname, const QString& klasse, int stufe, bool aktiv = true,
                 const Felder& mehr = {}) {
        Felder f = {{"SCH_Name", name},         {"SCH_Vorname", vorname}, {"Klasse", klasse}, {"Schulstufe", stufe},
                    {"Kl_Nr", klasse.right(1)}, {"aktiv", aktiv},         {"Neu", false},     {"NichtOG", false}};
        f.insert(f.end(), mehr.begin(), mehr.end());
        return static_cast<int>(db.insert("Stammdaten", f));
    }

    // One slot of group n on a weekday; the start time orders the boxes.
    void slot(int n, const QString& tag, const QString& zeitKName) {
        const QTime von = QTime::fromString(zeitKName.left(5), QStringLiteral("hh:mm"));
        Felder f = {{"Tag", tag}, {"Zeit_Von", plat::Value::time(von)}, {"Zeit_K_Name", zeitKName}};
        if (n >= 4) f.push_back({"ID", ++m_slotId});
        db.insert(QStringLiteral("GR%1").arg(n), f);
    }

    // Class rows with the four lesson times (empty text: no value) for the given weekdays.
    void klasse(const QString& k, const std::vector<int>& tage, const QString& beginn, const QString& ende,
                const QString& beginnNM = {}, const QString& endeNM = {}) {
        auto zeit = [](const QString& t) {
            return t.isEmpty() ? plat::Value() : plat::Value::time(QTime::fromString(t, QStringLiteral("hh:mm")));
        };
        for (int d : tage)
            db.insert("Klassen", {{"Klasse", k},
                                  {"Tag", kTage[d]},
                                  {"Tag_Zahl", d},
                                  {"Schulstufe", k.left(k.size() - 1)},
                                  {"KlassenNR", k.right(1)},
                                  {"Unterrichtsbeginn", zeit(beginn)},
                                  {"Unterrichtsende", zeit(ende)},
                                  {"UnterrichtsbeginnNM", zeit(beginnNM)},
                                  {"UnterrichtsendeNM", zeit(endeNM)}});
    }

    void notiz(int id, const QString& gr, int tagZahl, const QString& zeitKName) {
        db.insert("SCH_Notiz",
                  {{"SCH_ID", id}, {"GR", gr}, {"Tag_Zahl", tagZahl}, {"Zeit_K_Name", zeitKName}, {"Notiz", "Text"}});
    }

    plat::Value feld(int id, const QString& spalte) {
        return db.scalar("SELECT " + spalte + " FROM Stammdaten WHERE ID = ?", {id});
    }
    int anzahl(const QString& sql, const plat::Params& p = {}) { return static_cast<int>(db.scalar(sql, p).toLong()); }

    // Every row of the pupil, note and class tables as text, to see that nothing was written.
    // Every row of the pupil, note and class tables, the lock stamp's time left out: a save renews this
    // workstation's stamp before it writes (also a save that is then refused), and the second it lands on
    // is not the test's to know. Who holds the lock (PC_Name) is compared.
    QStringList abbild() {
        QStringList spalten;
        for (const QString& z : testenv::rows(db, "SELECT name FROM pragma_table_info('Stammdaten') ORDER BY cid"))
            if (z.compare("ZeitStempel", Qt::CaseInsensitive) != 0) spalten << '"' + z + '"';
        QStringList a;
        for (const QString& z : testenv::rows(db, "SELECT " + spalten.join(',') + " FROM Stammdaten ORDER BY ID"))
            a << "Stammdaten:" + z;
        return a + testenv::tableRows(db, {"SCH_Notiz", "Klassen"});
    }

    // The required fields of an ordinary pupil.
    static void eintragen(frmSchuelerIn* w, const QString& nn, const QString& vn, const QString& geb,
                          const QString& kl) {
        w->txtSCH[0]->setText(nn);
        w->txtSCH[1]->setText(vn);
        w->txtSCH[2]->setText(geb);
        w->txtSCH[3]->setText(kl);
    }

    static bool istFehler(const QWidget* w) {
        return frmSchuelerIn::Hintergrund(w) == QColor::fromRgb(frmSchuelerIn::FarbeFehler);
    }

    std::vector<frmSchuelerIn*> weitere;

private:
    int m_slotId = 0;
};

}  // namespace fenstertest
