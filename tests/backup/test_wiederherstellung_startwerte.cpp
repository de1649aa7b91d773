// A restore through the main window's menu entry into the program that started on a fresh database: what start-up
// read of the school (classes and levels, name formats, the time-overlap switch, the optional-field switches) is
// the restored school's at once, in windows opened afterwards and in windows that were open or hidden before.
#include "app/frmStart.h"
#include "app/hauptfenster_schule.h"
#include "backup/mdlDatensicherung.h"
#include "backup/mdlSicherungsdatei.h"
#include "classes/frmKlassenNeuLoeschen.h"
#include "platform/database.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "pupils/frmSchuelerIn.h"
#include "reports/schueler/frmDialog.h"
#include "reports/tagesplan/frmWochenplan.h"
#include "schema/mdlDatenbank.h"
#include "settings/frmEinstellungen.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFileOpenSave.h"
#include "support/testenv.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTime>

namespace {

const QString kMensa = QStringLiteral("11:45 - 12:15 M1");
const QString kAlles = QStringLiteral("Alles auswählen");

class WiederherstellungStartwerte : public HauptfensterSchule {
protected:
    void SetUp() override {
        gProgrammStart = false;
        gNamensKuerzung = {};
        gNamensFolge = {};
        gZeitUeberschneidungPruefen = false;
        HauptfensterSchule::SetUp();
        ASSERT_EQ(gAnzahlKlassen, 0);
        ASSERT_EQ(gAnzahlSchulstufen, 0);
    }
    void TearDown() override {
        HauptfensterSchule::TearDown();
        gZeitUeberschneidungPruefen = false;
    }

    // The school of the backup, in a database of its own, and its backup file; then the program's own database:
    // fresh, no classes, the overlap check switched off (the program starts on it).
    void schuleAnlegen() override {
        const QString eigenerOrdner = gDBPfad;
        QDir().mkpath(root.file("schule"));
        gDBPfad = root.file("schule");
        mdlDatenbank::Neue_Datenbank_Anlegen(mdlAllgemein::Datenbankdatei());
        {
            plat::Connection schule;
            schule.open(mdlAllgemein::Datenbankdatei());
            schuleFuellen(schule);
            const mdlDatensicherung::Sicherung s = mdlDatensicherung::Sicherung_Lesen(schule);
            ASSERT_TRUE(s.warnungen.empty());
            ASSERT_TRUE(mdlSicherungsdatei::Schreiben(sicherung, s.zeilen));
        }
        gDBPfad = eigenerOrdner;
        mdlDatenbank::Neue_Datenbank_Anlegen(mdlAllgemein::Datenbankdatei());
        plat::Connection eigene;
        eigene.open(mdlAllgemein::Datenbankdatei());
        eigene.execute("UPDATE Einstellungen SET Grösse = 0 WHERE Feld = 'Ü-Zeitüberschneidung'");
    }

    // Classes 1a, 2b and 3c, a canteen unit on Monday, a pupil of 2b booked into it, and settings other than a new
    // database's: the day plan's name format, no name format of the work-group lists, the live overlap check and the
    // optional field "Schwimmer" switched on.
    static void schuleFuellen(plat::Connection& c) {
        const QStringList tage = {"MO", "DI", "MI", "DO", "FR"};
        for (const QString& k : {QStringLiteral("1a"), QStringLiteral("2b"), QStringLiteral("3c")})
            for (int d = 0; d < 5; ++d)
                c.insert("Klassen", {{"Klasse", k},
                                     {"Tag", tage[d]},
                                     {"Tag_Zahl", d},
                                     {"Schulstufe", k.left(1)},
                                     {"KlassenNR", k.right(1)},
                                     {"Unterrichtsbeginn", plat::Value::time(QTime(8, 0))},
                                     {"Unterrichtsende", plat::Value::time(QTime(11, 30))}});
        c.insert("GR1", {{"Tag", "MO"},
                         {"Zeit", "11:45 - 12:15"},
                         {"K_Name", "M1"},
                         {"Zeit_Von", plat::Value::time(QTime(11, 45))},
                         {"Zeit_K_Name", kMensa}});
        c.insert("Stammdaten", {{"SCH_Name", "Bauer"},
                                {"SCH_Vorname", "Mia"},
                                {"Klasse", "2b"},
                                {"Schulstufe", 2},
                                {"Kl_Nr", "b"},
                                {"aktiv", true},
                                {"Neu", false},
                                {"NichtOG", false},
                                {"GR1_MO", kMensa}});
        c.execute("UPDATE Einstellungen SET NameKurz = 'Nachname gekürzt', NameZuerst = 'Nachname Vorname' "
                  "WHERE Feld = 'Name_Wochenplan'");
        c.execute("UPDATE Einstellungen SET Grösse = 1 WHERE Feld = 'Ü-Zeitüberschneidung'");
        c.execute("DELETE FROM Einstellungen WHERE Feld = 'Name_Liste_AG'");
        c.execute("UPDATE Einstellungen SET SchülerZusatz = 1 WHERE Feld = 'Schwimmer'");
    }

    // Datei > Sicherung > Daten wiederherstellen with the school's backup, answered Ja.
    void wiederherstellen() {
        boxen.answer(plat::mb::OK);   // "Wählen Sie im nächsten Schritt die Sicherungsdatei aus!"
        boxen.answer(plat::mb::Yes);  // the question before the data are replaced
        imHauptfenster(start->mnuDatenTXTwiederherstellen);
        ASSERT_FALSE(boxen.texts().empty());
        ASSERT_EQ(boxen.texts().back(), "Datenwiederherstellung wurde durchgeführt!");
        boxen.clear();
    }

    static QStringList eintraege(const QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
        return l;
    }
    static QStringList eintraege(const QListWidget* l) {
        QStringList t;
        for (int i = 0; i < l->count(); ++i) t << l->item(i)->text();
        return t;
    }

    // Every window that offers the school, activated now: its lists are the restored school's.
    void bietenDieWiederhergestellteSchuleAn() {
        // What start-up reads into the program's own state (the settings window's activation sets some again).
        EXPECT_EQ(gNamensKuerzung[3], "Nachname gekürzt");
        EXPECT_EQ(gNamensFolge[3], "Nachname Vorname");
        EXPECT_EQ(gNamensKuerzung[2], "");
        EXPECT_EQ(gNamensFolge[2], "");
        EXPECT_TRUE(gZeitUeberschneidungPruefen);

        imHauptfenster(start->mnuTagesplan);
        EXPECT_EQ(eintraege(plat::form<frmWochenplan>()->cmbSchulstufe), QStringList({"Alle", "1", "2", "3"}));

        imHauptfenster(start->mnuListeSchuelerErweiterteListe);
        frmDialog* liste = plat::form<frmDialog>();
        EXPECT_EQ(eintraege(liste->cmbFiltern[0]), QStringList({kAlles, "1A", "2B", "3C"}));
        EXPECT_EQ(eintraege(liste->cmbFiltern[1]), QStringList({kAlles, "1", "2", "3"}));
        EXPECT_EQ(eintraege(liste->cmbFiltern[2]), QStringList({kAlles, "a", "b", "c"}));

        imHauptfenster(start->mnuKlasseNeuLoeschen);
        EXPECT_EQ(eintraege(plat::form<frmKlassenNeuLoeschen>()->lstKlassen), QStringList({"1A", "2B", "3C"}));

        imHauptfenster(start->mnuSchuelerIn_Korrektur);
        frmSchuelerIn* schueler = plat::form<frmSchuelerIn>();
        ASSERT_EQ(schueler->lvwStammdaten->itemCount(), 1);
        EXPECT_EQ(schueler->lvwStammdaten->subItem(1, 1), "Bauer");
        EXPECT_TRUE(eintraege(schueler->cmbGR1[0]).contains(kMensa));
        EXPECT_TRUE(schueler->chkZUe->isChecked());

        imHauptfenster(start->mnuEinstellungen);
        frmEinstellungen* einstellungen = plat::form<frmEinstellungen>();
        EXPECT_TRUE(einstellungen->chkSchwimmer->isChecked());
        EXPECT_EQ(einstellungen->cmbName[2]->currentText(), "Nachname gekürzt");
        EXPECT_FALSE(einstellungen->Eingaben_Ungespeichert());

        EXPECT_TRUE(boxen.texts().empty()) << boxen.texts().front().toStdString();
    }

    const QString sicherung = root.file("Sicherung.txt");
    // The open-file dialog chooses the backup.
    mdlFileOpenSave::ScriptedDialogs sicherungWaehlen{
        [this](const mdlFileOpenSave::DialogRequest&) { return sicherung; }};
};

TEST_F(WiederherstellungStartwerte, WindowsOpenedAfterTheRestoreOfferTheRestoredSchool) {
    // What start-up read of the fresh database: no classes, the overlap check off.
    ASSERT_FALSE(gZeitUeberschneidungPruefen);
    ASSERT_FALSE(plat::form<frmSchuelerIn>()->chkZUe->isChecked());
    wiederherstellen();
    bietenDieWiederhergestellteSchuleAn();
}

// The windows were shown before the restore: some left with BEENDEN (hidden), the others still shown behind the
// main window. Each offers the restored school when the user comes back to it.
TEST_F(WiederherstellungStartwerte, WindowsOpenOrHiddenBeforeTheRestoreOfferTheRestoredSchool) {
    imHauptfenster(start->mnuTagesplan);
    ASSERT_EQ(eintraege(plat::form<frmWochenplan>()->cmbSchulstufe), QStringList({"Alle"}));
    plat::form<frmWochenplan>()->cmdBeenden_Click();
    imHauptfenster(start->mnuListeSchuelerErweiterteListe);
    ASSERT_EQ(eintraege(plat::form<frmDialog>()->cmbFiltern[1]), QStringList({kAlles}));
    imHauptfenster(start->mnuKlasseNeuLoeschen);
    imHauptfenster(start->mnuSchuelerIn_Korrektur);
    plat::form<frmSchuelerIn>()->cmdBeenden_Click();
    imHauptfenster(start->mnuEinstellungen);
    ASSERT_FALSE(plat::form<frmEinstellungen>()->chkSchwimmer->isChecked());

    wiederherstellen();
    // The classes window, still shown behind the main window, lists the restored classes at once.
    EXPECT_EQ(eintraege(plat::form<frmKlassenNeuLoeschen>()->lstKlassen), QStringList({"1A", "2B", "3C"}));
    bietenDieWiederhergestellteSchuleAn();
}

}  // namespace
