// A database that refuses a write, seen from the windows: the user reads a German sentence and keeps
// the input; the engine's own text and the statement go only to ProgramData/fehler.log.
#include "notes/frmSCH_Notiz.h"
#include "notes/frmWP_Notizen.h"
#include "platform/database.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "platform/textfile.h"
#include "reports/statistik/Statistik.h"
#include "reports/statistik/frmME_Individuell.h"
#include "schema/mdlDatenbank.h"
#include "settings/frmEinstellungen.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFehler.h"
#include "support/datenbank_fixture.h"
#include "units/frmME_LZ_AG.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <functional>

namespace {

// The workstation name is set before the base setup, and the pupil lock and the log entries use
// it.
class Datenbankfehler : public testenv::DatenbankTest {
protected:
    void SetUp() override {
        gPCName = QStringLiteral("PC-A");
        DatenbankTest::SetUp();
    }
    // Every window the cases open is unloaded.
    void TearDown() override {
        plat::unload<frmME_LZ_AG>();
        plat::unload<frmSCH_Notiz>();
        plat::unload<frmWP_Notizen>();
        plat::unload<frmEinstellungen>();
        plat::unload<frmME_Individuell>();
        DatenbankTest::TearDown();
    }
};

struct Fall {
    const char* name;
    const char* tabelle;                    // the table whose inserts the database refuses
    std::function<void()> oeffnen;          // opens the window and fills in the input
    std::function<void()> speichern;        // the user's OK
    QString satz;                           // what the box says first
    std::function<bool()> eingabeErhalten;  // the input is still there
};

TEST_F(Datenbankfehler, ARefusedWriteShowsGermanKeepsTheInputAndLogsTheDetail) {
    // The pupil and the group-1 slot are shared by the cases. The slot note needs both, and the
    // unit editor's list shows the slot.
    const int schueler = static_cast<int>(db.insert(
        "Stammdaten",
        {{"SCH_Name", "Adler"}, {"SCH_Vorname", "Tim"}, {"Klasse", "1a"}, {"Schulstufe", 1}, {"aktiv", true}}));
    db.insert("GR1",
              {{"Tag", "MO"}, {"Zeit_K_Name", "11:30 - 12:00 M1"}, {"Zeit", "11:30 - 12:00"}, {"L_Name", "Früh"}});

    const std::vector<Fall> faelle = {
        {"unit editor", "GR1",
         [] {
             // "MensaNeu" opens the editor for a new unit. Its five fields are filled, and its
             // first list row is selected.
             frmME_LZ_AG* w = plat::form<frmME_LZ_AG>();
             w->Tag = QStringLiteral("MensaNeu");
             w->Form_Activate();
             const QStringList felder = {"M2", "Mittag", "", "12:00", "12:45"};
             for (int i = 0; i < felder.size(); ++i) w->txtME_LZ_AG[i]->setText(felder[i]);
             w->lstME_LZ_AG->item(0)->setSelected(true);
         },
         [] { plat::form<frmME_LZ_AG>()->cmdOK->click(); },
         "Fehler beim Speichern der Daten in der Datenbank!\nEs wurde nichts geändert.",
         [] { return plat::form<frmME_LZ_AG>()->txtME_LZ_AG[1]->text() == "Mittag"; }},
        {"slot note", "SCH_Notiz",
         [this, schueler] {
             // The pupil carries this workstation's lock, as while the pupil window holds it.
             db.execute("UPDATE Stammdaten SET ZeitStempel = ?, PC_Name = ? WHERE ID = ?",
                        {mdlAllgemein::ZeitStempel_Jetzt(), gPCName, schueler});
             // The note is opened for the pupil's group-1 Monday slot, with the same slot text as
             // the row inserted above.
             frmSCH_Notiz* n = plat::form<frmSCH_Notiz>();
             n->Oeffnen({schueler, "GR1", "MO", "11:30 - 12:00 M1", false});
             EXPECT_TRUE(QTest::qWaitForWindowActive(n));
             n->rtfNotiz->setPlainText("bringt Essen mit");
         },
         [] { plat::form<frmSCH_Notiz>()->cmdOK_Click(); }, "Die Notiz konnte nicht gespeichert werden!",
         [] {
             frmSCH_Notiz* n = plat::form<frmSCH_Notiz>();
             return n->isVisible() && n->rtfNotiz->toPlainText() == "bringt Essen mit";
         }},
        {"day-plan note", "WP_Notiz",
         [this] {
             db.insert("Unterrichtseinheiten", {{"ID", 1}, {"Zeit", "08:00 - 08:45"}, {"Sort_NR", 1}});
             db.execute("UPDATE Stammdaten SET ZeitStempel = '', PC_Name = ''");  // the lock given back
             frmWP_Notizen* w = plat::form<frmWP_Notizen>();
             w->Tag = QStringLiteral("Neu");
             w->show();
             w->raise();
             w->activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(w));
             // The test picks pupil row 1 and runs its click handler, then picks unit entry 1 and
             // Monday.
             w->lvwStammdaten->selectIndex(1);
             w->lvwStammdaten_ItemClick();
             w->cmbUE->setCurrentIndex(1);
             w->cmbTag->setCurrentIndex(w->cmbTag->findText("MO"));
             w->txtNotiz->setText("holt ab");
         },
         [] { plat::form<frmWP_Notizen>()->cmdOK_Click(); }, "Die Daten konnten nicht gespeichert werden!",
         [] { return plat::form<frmWP_Notizen>()->txtNotiz->text() == "holt ab"; }},
        {"category editor", "KategorieKontakte",
         [] {
             // The category text is typed into the settings window, and its new-entry button is
             // what saves it.
             frmEinstellungen* f = plat::form<frmEinstellungen>();
             f->show();
             f->Form_Activate();
             f->txtKategorie->setText("Großeltern");
         },
         [] { plat::form<frmEinstellungen>()->cmdNeu->click(); }, "Die Kategorie konnte nicht angelegt werden.",
         [] { return plat::form<frmEinstellungen>()->txtKategorie->text() == "Großeltern"; }},
    };
    const QString log = mdlFehler::Fehlerprotokoll_Pfad();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        f.oeffnen();
        // The trigger is created after the window is open and filled, so only the save's insert
        // into f.tabelle hits it and aborts with a known text.
        db.execute(QStringLiteral("CREATE TRIGGER abweisen BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, "
                                  "'refused by trigger'); END")
                       .arg(f.tabelle));
        const QStringList vorher = testenv::tableRows(db, {f.tabelle});
        // The log is removed so that only this save's entry is read.
        QFile::remove(log);
        boxen.clear();

        f.speichern();

        // Exactly one box is shown. Its text begins with the case's sentence, then a blank line,
        // then the pointer to the log file.
        ASSERT_EQ(boxen.shown().size(), 1u);
        const QString text = boxen.shown()[0].text;
        EXPECT_TRUE(text.startsWith(f.satz + "\n\nEinzelheiten stehen in der Datei ")) << text.toStdString();
        for (const char* technisch : {"Anweisung", "refused by trigger", "INSERT", "constraint"})
            EXPECT_FALSE(text.contains(QLatin1String(technisch), Qt::CaseInsensitive)) << text.toStdString();
        EXPECT_TRUE(f.eingabeErhalten());
        // The refused write leaves the table's rows exactly as they were before the save.
        EXPECT_EQ(testenv::tableRows(db, {f.tabelle}), vorher);

        const QString eintrag = plat::readLines(log).value_or(QStringList()).join('\n');
        // The log line holds the workstation and the sentence with its line break collapsed by
        // simplified(). The detail follows on an indented line.
        EXPECT_TRUE(eintrag.contains(" | PC-A | " + f.satz.simplified() + "\n    ")) << eintrag.toStdString();
        EXPECT_TRUE(eintrag.contains("refused by trigger")) << eintrag.toStdString();
        EXPECT_TRUE(eintrag.contains("Anweisung: INSERT INTO")) << eintrag.toStdString();
        // The trigger is dropped so the next case opens and saves unhindered.
        db.execute("DROP TRIGGER abweisen");
    }
}

// A report opener or dialog that cannot read what it needs: a German sentence and the pointer to the log on
// the screen, the engine's text and the statement in the log.
TEST_F(Datenbankfehler, AReportThatCannotReadShowsGermanAndLogsTheDetail) {
    struct Lesefall {
        const char* name;
        const char* tabelle;  // the table that is gone
        std::function<void()> oeffnen;
        QString satz;
    };
    const std::vector<Lesefall> faelle = {
        {"occupancy plan", "Parameter", [] { Statistik::Belegung_Anzeigen(13); },
         "Die Liste konnte nicht erstellt werden."},
        {"canteen list per weekday", "GR1",
         [] {
             frmME_Individuell* w = plat::form<frmME_Individuell>();
             w->show();
             w->Form_Activate();
         },
         "Fehler beim Lesen der Daten aus der Datenbank!"},
    };
    const QString log = mdlFehler::Fehlerprotokoll_Pfad();
    for (const Lesefall& f : faelle) {
        SCOPED_TRACE(f.name);
        // With the table renamed, every read from it fails with "no such table". The name is
        // restored at the end of each pass.
        db.execute(QStringLiteral("ALTER TABLE %1 RENAME TO weg").arg(f.tabelle));
        QFile::remove(log);
        boxen.clear();

        f.oeffnen();

        ASSERT_FALSE(boxen.shown().empty());
        const QString text = boxen.shown().back().text;  // after any notice the opener shows first
        EXPECT_TRUE(text.startsWith(f.satz + "\n\nEinzelheiten stehen in der Datei ")) << text.toStdString();
        for (const char* technisch : {"Anweisung", "no such table", "SELECT"})
            EXPECT_FALSE(text.contains(QLatin1String(technisch), Qt::CaseInsensitive)) << text.toStdString();
        const QString eintrag = plat::readLines(log).value_or(QStringList()).join('\n');
        EXPECT_TRUE(eintrag.contains("no such table")) << eintrag.toStdString();
        EXPECT_TRUE(eintrag.contains("Anweisung: SELECT")) << eintrag.toStdString();
        db.execute(QStringLiteral("ALTER TABLE weg RENAME TO %1").arg(f.tabelle));
    }
}

}  // namespace
