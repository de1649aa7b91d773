// The settings window driven offscreen against a real database file: loading, saving every group with
// the settings file, the refusals of bad input, the missing database, the category editor, and the
// pupil window reading the store after the settings window was closed.
#include "platform/database.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "platform/textfile.h"
#include "pupils/frmSchuelerIn.h"
#include "schema/mdlDatenbank.h"
#include "settings/frmEinstellungen.h"
#include "settings/mdlEinstellungen.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFileOpenSave.h"
#include "support/datenbank_fixture.h"
#include "support/testenv.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Every item text in list order, so whole lists can be compared with one expectation.
QStringList eintraege(const QComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
}

class Einstellungsfenster : public testenv::DatenbankTest {
protected:
    void SetUp() override {
        // Both lists are globals that outlive a test; clearing them keeps the activation test's
        // check of gNamensFolge[2] free of values left by another test.
        gNamensKuerzung = {};
        gNamensFolge = {};
        DatenbankTest::SetUp();
    }
    void TearDown() override {
        // The pupil window is unloaded before the settings window it can read from.
        plat::unload<frmSchuelerIn>();
        plat::unload<frmEinstellungen>();
        mdlAllgemein::Auswahl_Zuruecksetzen();
        DatenbankTest::TearDown();
    }

    // Shows the window as the menu does and runs its activation.
    frmEinstellungen* oeffnen() {
        frmEinstellungen* f = plat::form<frmEinstellungen>();
        f->show();
        // Form_Activate runs after show as on the menu path; tests call it again alone to act as a
        // return to the window.
        f->Form_Activate();
        return f;
    }
    // A click on the category in row `row` of the list of categories to edit.
    static void kategorieKlicken(frmEinstellungen* f, int row) {
        QListWidget* l = f->lstKategorienBearbeiten;
        // A real mouse click on the row's centre, so the list's own selection handling and the
        // window's reaction to it run.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
    }
    QStringList zeilen(const QString& sql, const plat::Params& p = {}) { return testenv::rows(db, sql, p); }
    // Snapshot of both tables in rowid order; an equal snapshot afterwards shows that nothing was
    // written.
    QStringList alleEinstellungen() {
        return zeilen(QStringLiteral("SELECT * FROM Einstellungen ORDER BY rowid")) +
               zeilen(QStringLiteral("SELECT * FROM KategorieKontakte ORDER BY rowid"));
    }
    QString kontaktKategorie(int n) {
        return db
            .scalar(QStringLiteral("SELECT KategorieKontakte FROM Einstellungen WHERE Feld='Kontakt' AND Nummer=?"),
                    {n})
            .toString();
    }
    // Raw bytes, so the file's encoding and its CR LF line end are checked too.
    QByteArray datei() { return testenv::readBytes(mdlEinstellungen::Einstellungsdatei()); }

    // The scripted message box records every box shown and hands out queued answers in order.
    plat::ScriptedMsgBox& box = boxen;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Loading

TEST_F(Einstellungsfenster, ActivationShowsTheStoredValuesAndMendsWhatDoesNotFit) {
    // 24 lies outside the offered sizes 8 to 22, so it is appended as a 16th item, index 15.
    db.execute("UPDATE Einstellungen SET Grösse=24, Fett=0, Kursiv=1 WHERE Feld='TabelleZeile'");
    // Not a whole number: the box shows "0".
    db.execute("UPDATE Einstellungen SET Grösse='abc' WHERE Feld='TabelleSummenZeile'");
    db.execute("UPDATE Einstellungen SET Grösse=12, Fett=0, Kursiv=1 WHERE Feld='WochenPlanZeile'");
    db.execute(
        "UPDATE Einstellungen SET NameKurz='Vorname gekürzt', NameZuerst='Nachname Vorname' "
        "WHERE Feld='Name_Liste_ME_LZ'");
    db.execute("DELETE FROM Einstellungen WHERE Feld='Name_Liste_AG'");
    // "Kurz" is not one of the offered shortenings, so cmbName[2] shows no entry.
    db.execute("UPDATE Einstellungen SET NameKurz='Kurz' WHERE Feld='Name_Wochenplan'");
    // Beitrag_n maps to chkBeitrag[n] and txtBeitrag[n]; an inactive fee shows an empty label.
    db.execute("UPDATE Einstellungen SET BeitragAktiv=0 WHERE Feld='Beitrag_1'");
    db.execute("UPDATE Einstellungen SET BeitragAktiv=1, BeitragBezeichnung='Essensgeld' WHERE Feld='Beitrag_4'");
    db.execute("UPDATE Einstellungen SET SchülerZusatz=1 WHERE Feld IN ('Schwimmer', 'Kennung')");
    // A category not in the table and a missing row both fall back to the first category, "Name".
    db.execute("UPDATE Einstellungen SET KategorieKontakte='Unbekannt' WHERE Feld='Kontakt' AND Nummer=9");
    db.execute("DELETE FROM Einstellungen WHERE Feld='Kontakt' AND Nummer=8");
    db.insert("Einstellungen", {{"Feld", "SchuleName"}, {"Bezeichnung", "Grundschule Am See"}});
    // A value to be overwritten: activation writes the name order of the third group into
    // gNamensFolge[2].
    gNamensFolge[2] = QStringLiteral("alt");

    frmEinstellungen* f = oeffnen();
    EXPECT_TRUE(box.shown().empty());

    QStringList groessen;
    // The fifteen sizes 8 to 22 that every size box offers.
    for (int s = 8; s <= 22; ++s) groessen << QString::number(s);
    EXPECT_EQ(eintraege(f->cmbSchrift[0]), groessen);
    EXPECT_EQ(f->cmbSchrift[0]->currentText(), "10");
    EXPECT_EQ(eintraege(f->cmbSchrift[1]), groessen + QStringList{"24"});
    EXPECT_EQ(f->cmbSchrift[1]->currentIndex(), 15);
    EXPECT_EQ(f->cmbSchrift[2]->currentText(), "0");   // no whole number: 0
    EXPECT_EQ(f->cmbSchrift[4]->currentText(), "12");  // the day-plan row stored as "WochenPlanZeile"
    EXPECT_TRUE(f->chkFett[0]->isChecked());
    EXPECT_FALSE(f->chkFett[1]->isChecked());
    EXPECT_TRUE(f->chkKursiv[1]->isChecked());
    EXPECT_TRUE(f->chkKursiv[4]->isChecked());

    EXPECT_EQ(eintraege(f->cmbName[0]), (QStringList{"Ungekürzt", "Vorname gekürzt", "Nachname gekürzt"}));
    EXPECT_EQ(eintraege(f->cmbNameZuerst[0]), (QStringList{"Vorname Nachname", "Nachname Vorname"}));
    EXPECT_EQ(f->cmbName[0]->currentText(), "Vorname gekürzt");
    EXPECT_EQ(f->cmbNameZuerst[0]->currentText(), "Nachname Vorname");
    EXPECT_EQ(f->cmbName[1]->currentText(), "Ungekürzt");  // missing row
    EXPECT_EQ(f->cmbNameZuerst[1]->currentText(), "Vorname Nachname");
    EXPECT_EQ(gNamensFolge[2], "Vorname Nachname");
    EXPECT_EQ(f->cmbName[2]->currentIndex(), -1);  // a stored text that is not offered
    EXPECT_TRUE(f->cmbName[2]->currentText().isEmpty());
    EXPECT_TRUE(gNamensKuerzung[1].isEmpty());  // activation leaves the shortenings alone

    EXPECT_TRUE(f->chkBeitrag[0]->isChecked());
    EXPECT_EQ(f->txtBeitrag[0]->text(), "Mitgliedsbeitrag");
    EXPECT_FALSE(f->chkBeitrag[1]->isChecked());
    EXPECT_TRUE(f->txtBeitrag[1]->text().isEmpty());  // the label of an inactive fee is emptied
    EXPECT_TRUE(f->chkBeitrag[4]->isChecked());
    EXPECT_EQ(f->txtBeitrag[4]->text(), "Essensgeld");

    EXPECT_TRUE(f->chkSchwimmer->isChecked());
    EXPECT_FALSE(f->chkBaustein->isChecked());
    EXPECT_TRUE(f->chkKennung->isChecked());

    EXPECT_EQ(f->txtKontakt[5]->text(), "Tel. Privat");
    EXPECT_EQ(eintraege(f->cmbKategorie[5]), (QStringList{"Name", "Adresse", "Telefon", "E-Mail", "Sonstiges"}));
    EXPECT_EQ(f->cmbKategorie[5]->currentText(), "Telefon");
    EXPECT_EQ(f->cmbKategorie[9]->currentText(), "Name");  // a category that is not in the table
    EXPECT_EQ(f->cmbKategorie[8]->currentText(), "Name");  // no row
    EXPECT_EQ(f->lstKategorienBearbeiten->count(), 5);

    EXPECT_EQ(f->txtSchuleName->text(), "Grundschule Am See");
    EXPECT_TRUE(f->txtSchuleOrt->text().isEmpty());
    EXPECT_EQ(f->txtDatenbankpfad->text(), root.root());

    // Edits not saved stay at the next activation, though the store changed meanwhile.
    f->txtKontakt[5]->setText("geändert");
    f->chkSchwimmer->setChecked(false);
    const QString vier = f->txtKontakt[4]->text();
    db.execute("UPDATE Einstellungen SET Bezeichnung='Fon' WHERE Feld='Kontakt'");
    f->Form_Activate();
    EXPECT_EQ(f->txtKontakt[5]->text(), "geändert");
    EXPECT_FALSE(f->chkSchwimmer->isChecked());
    EXPECT_EQ(f->txtKontakt[4]->text(), vier);
}

// ---------------------------------------------------------------------------------------------
// Saving

TEST_F(Einstellungsfenster, OkStoresEveryGroupRewritesTheSettingsFileAndIsShownAgain) {
    frmEinstellungen* f = oeffnen();
    // Blanks around the size are dropped: the store gets 24.
    f->cmbSchrift[1]->setEditText(" 24 ");
    f->chkFett[0]->setChecked(false);
    f->chkKursiv[4]->setChecked(true);
    // Combo indices count from 0, the globals from 1: cmbName[2] index 1 ends up in
    // gNamensKuerzung[3], cmbNameZuerst[0] in gNamensFolge[1].
    f->cmbName[2]->setCurrentIndex(1);
    f->cmbNameZuerst[0]->setCurrentIndex(1);
    f->txtBeitrag[2]->setText("Essensgeld");
    f->chkBeitrag[2]->setChecked(true);
    f->chkBeitrag[1]->setChecked(false);
    f->chkKennung->setChecked(true);
    f->txtKontakt[9]->setText("Eltern's Notiz");
    // The typed text is stored as the contact's category as it stands, though no such category
    // exists.
    f->cmbKategorie[9]->setEditText("Eltern's");  // typed, not picked
    f->txtSchuleName->setText("Grundschule \"Am See\"");
    f->txtSchuleStrasse->setText("Seestraße 1");
    f->txtSchuleOrt->setText("12345 Seedorf");

    f->cmdOK->click();

    EXPECT_EQ(box.texts(), std::vector<QString>{"Zur Übernahme der Daten bitte das Programm neu starten!"});
    EXPECT_FALSE(f->isVisible());
    // Fett and Kursiv come back as the texts Falsch and Wahr.
    EXPECT_EQ(zeilen("SELECT Feld, Grösse, Fett, Kursiv FROM Einstellungen WHERE Feld IN ('TabelleKopfZeile', "
                     "'TabelleZeile', 'WochenPlanZeile') ORDER BY rowid"),
              (QStringList{"TabelleKopfZeile|10|Falsch|Falsch", "TabelleZeile|24|Falsch|Falsch",
                           "WochenPlanZeile|8|Falsch|Wahr"}));
    EXPECT_EQ(zeilen("SELECT NameKurz, NameZuerst FROM Einstellungen WHERE Feld LIKE 'Name_%' ORDER BY rowid"),
              (QStringList{"Nachname gekürzt|Nachname Vorname", "Ungekürzt|Vorname Nachname",
                           "Vorname gekürzt|Vorname Nachname"}));
    EXPECT_EQ(zeilen("SELECT Feld, BeitragAktiv, BeitragBezeichnung FROM Einstellungen WHERE Feld IN "
                     "('Beitrag_1', 'Beitrag_2') ORDER BY Feld"),
              (QStringList{"Beitrag_1|0|Betreuungsbeitrag", "Beitrag_2|1|Essensgeld"}));
    EXPECT_EQ(zeilen("SELECT Feld, SchülerZusatz FROM Einstellungen WHERE SchülerZusatz IS NOT NULL ORDER BY rowid"),
              (QStringList{"Schwimmer|0", "Baustein|0", "Kennung|1"}));
    EXPECT_EQ(
        zeilen("SELECT Bezeichnung, KategorieKontakte FROM Einstellungen WHERE Feld='Kontakt' AND Nummer IN (5, 9)"
               " ORDER BY Nummer"),
        (QStringList{"Tel. Privat|Telefon", "Eltern's Notiz|Eltern's"}));
    // Schule_Einlesen reads through the open connection, so the lambda opens and closes the
    // database around it.
    const mdlEinstellungen::Schule s = [&] {
        mdlAllgemein::Datenbank_Oeffnen();
        const auto schule = mdlEinstellungen::Schule_Einlesen();
        mdlAllgemein::Datenbank_Schliessen();
        return schule;
    }();
    EXPECT_EQ(s.name, "Grundschule \"Am See\"");
    EXPECT_EQ(s.strasse, "Seestraße 1");
    EXPECT_EQ(s.ort, "12345 Seedorf");

    // The settings file is a single line, "Datenbankpfad;" plus the path and CR LF, written in
    // cp1252.
    EXPECT_EQ(datei(), plat::toCp1252("Datenbankpfad;" + root.root() + "\r\n"));
    EXPECT_EQ(gDBPfad, root.root());
    EXPECT_EQ(gNamensKuerzung[3], "Vorname gekürzt");
    EXPECT_EQ(gNamensFolge[1], "Nachname Vorname");

    // Shown again as saved; a second save updates the school rows instead of adding more.
    f = oeffnen();
    // Reopened after OK, the window shows what was saved; the typed category is shown as "Name",
    // the first entry.
    EXPECT_EQ(f->cmbSchrift[1]->currentText(), "24");
    EXPECT_TRUE(f->chkKursiv[4]->isChecked());
    EXPECT_EQ(f->cmbName[2]->currentText(), "Vorname gekürzt");
    EXPECT_EQ(f->cmbKategorie[9]->currentText(), "Name");  // the typed category is no category
    EXPECT_EQ(f->txtSchuleStrasse->text(), "Seestraße 1");
    f->txtSchuleOrt->setText("54321 Bergdorf");
    f->cmdOK->click();
    // The school rows stay three: the second save updated them in place.
    EXPECT_EQ(
        zeilen("SELECT Feld, Bezeichnung FROM Einstellungen WHERE Feld LIKE 'Schule%' ORDER BY rowid"),
        (QStringList{"SchuleName|Grundschule \"Am See\"", "SchuleStrasse|Seestraße 1", "SchuleOrt|54321 Bergdorf"}));
}

TEST_F(Einstellungsfenster, AnotherFolderIsSavedAfterAWarningWhileTheSettingsGoToTheDatabaseInForce) {
    const QString anderer = root.file(QStringLiteral("Schulbüro"));
    // A real folder without a database file in it, so the save warns and goes on instead of
    // refusing.
    ASSERT_TRUE(QDir().mkdir(anderer));
    frmEinstellungen* f = oeffnen();
    f->txtKontakt[0]->setText("Familienname");
    f->txtDatenbankpfad->setText(anderer);

    f->cmdOK->click();

    ASSERT_EQ(box.shown().size(), 2u);
    EXPECT_EQ(box.shown()[0].text, "Im Ordner " + anderer +
                                       " wurde keine Datenbank KORVIS_Daten.mdb gefunden. Der Pfad wird trotzdem "
                                       "gespeichert.");
    EXPECT_EQ(box.shown()[0].style, plat::mb::Exclamation);
    EXPECT_EQ(box.shown()[1].text, "Zur Übernahme der Daten bitte das Programm neu starten!");
    // The other settings went into the database in force, not into the new folder.
    EXPECT_EQ(db.scalar("SELECT Bezeichnung FROM Einstellungen WHERE Feld='Kontakt' AND Nummer=0").toString(),
              "Familienname");
    EXPECT_EQ(gDBPfad, anderer);
    EXPECT_EQ(datei(), QByteArray("Datenbankpfad;") + plat::toCp1252(anderer) + "\r\n");
    // In cp1252 the ü is the single byte 0xFC.
    EXPECT_TRUE(datei().contains("Schulb\xFCro"));

    // With no database in force the window still opens and saves the folder alone.
    box.clear();
    // Now gDBPfad names a folder without a database; this snapshot of the old file must survive
    // the next save.
    const QStringList vorher = alleEinstellungen();
    f = oeffnen();
    EXPECT_TRUE(box.shown().empty());
    // With no store to read the size comes out 0, not among the fifteen offered, so the box holds
    // 16 entries.
    EXPECT_EQ(f->cmbSchrift[0]->currentText(), "0");
    EXPECT_EQ(f->cmbSchrift[0]->count(), 16);
    EXPECT_EQ(f->txtDatenbankpfad->text(), anderer);
    f->txtDatenbankpfad->setText(root.root());
    f->cmdOK->click();
    EXPECT_EQ(box.texts(), std::vector<QString>{"Zur Übernahme der Daten bitte das Programm neu starten!"});
    // With no database in force OK only rewrites the folder: no row changed.
    EXPECT_EQ(alleEinstellungen(), vorher);
    EXPECT_EQ(gDBPfad, root.root());
    EXPECT_EQ(datei(), plat::toCp1252("Datenbankpfad;" + root.root() + "\r\n"));
}

TEST_F(Einstellungsfenster, BadInputIsRefusedWithAMessageAndNothingIsSaved) {
    // The folder exists, so its refusal can come only from characters that cp1252 cannot hold.
    ASSERT_TRUE(QDir().mkdir(root.file(QStringLiteral("Ordner 日本"))));
    // A known file content that each refused save must leave as it is.
    testenv::writeBytes(mdlEinstellungen::Einstellungsdatei(), "Datenbankpfad;alt\r\n");
    struct Fall {
        const char* name;
        QString ordner;
        int schrift;  // combo index, -1 none
        QString groesse;
        QString meldung;
    };
    const QString fehlt = root.file(QStringLiteral("fehlt"));
    const QString japanisch = root.file(QStringLiteral("Ordner 日本"));
    // Sizes must be whole numbers 0 to 255: 256, -1 and "10,5" are refused, and so is a word.
    const QString groesseFalsch = QStringLiteral("' ist ungültig. Bitte geben Sie eine ganze Zahl von 0 bis 255 ein.");
    auto relativ = [](const QString& pfad) {
        return "Der Pfad " + pfad +
               " ist nicht vollständig. Bitte geben Sie den Datenbankpfad vollständig an (z. B. /home/…/Velmora).";
    };
    const Fall faelle[] = {
        {"leerer Pfad", QString(), -1, {}, "Das Feld 'Pfad der Datenbank' darf nicht leer sein."},
        {"fehlender Ordner",
         fehlt,
         -1,
         {},
         "Der Ordner " + fehlt + " ist nicht vorhanden. Bitte wählen Sie einen vorhandenen Ordner aus."},
        {"Zeichen ausserhalb der Codepage",
         japanisch,
         -1,
         {},
         "Der Pfad " + japanisch +
             " enthält Zeichen, die in der Datei einstellungen.txt nicht gespeichert werden können. Bitte wählen Sie "
             "einen anderen Ordner aus."},
        {"relativer Pfad", ".", -1, {}, relativ(".")},
        {"relativer Unterordner", "Velmora/Daten", -1, {}, relativ("Velmora/Daten")},
        {"Tilde", "~/Velmora", -1, {}, relativ("~/Velmora")},
        {"Groesse keine Zahl", root.root(), 3, "gross", "Die Schriftgröße 'gross" + groesseFalsch},
        {"Groesse zu gross", root.root(), 0, "256", "Die Schriftgröße '256" + groesseFalsch},
        {"Groesse negativ", root.root(), 4, "-1", "Die Schriftgröße '-1" + groesseFalsch},
        {"Groesse mit Komma", root.root(), 1, "10,5", "Die Schriftgröße '10,5" + groesseFalsch},
    };
    // One snapshot for all cases, since no case may write anything.
    const QStringList vorher = alleEinstellungen();
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        box.clear();
        frmEinstellungen* f = oeffnen();
        f->txtKontakt[3]->setText("Postleitzahl");
        f->txtDatenbankpfad->setText(fall.ordner);
        // Case indices are cast because the arrays of boxes are indexed by size_t.
        if (fall.schrift >= 0) f->cmbSchrift[static_cast<size_t>(fall.schrift)]->setEditText(fall.groesse);
        f->cmdOK->click();
        EXPECT_EQ(box.texts(), std::vector<QString>{fall.meldung});
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->txtKontakt[3]->text(), "Postleitzahl");  // the input stays
        EXPECT_EQ(alleEinstellungen(), vorher);
        EXPECT_EQ(datei(), "Datenbankpfad;alt\r\n");
        EXPECT_EQ(gDBPfad, root.root());
        // Yes answers the discard question at BEENDEN, so the input is dropped and the next case
        // opens on the store.
        box.answer(plat::mb::Yes);  // the input given up, so the next case starts from the store
        f->cmdAbbrechen->click();
    }
}

TEST_F(Einstellungsfenster, AFailingStatementLeavesEveryRowAsItWasAndKeepsTheWindowOpen) {
    // The trigger aborts only the insert of the SchuleOrt row, which does not exist yet, so saving
    // fails after other rows were already written.
    db.execute(
        "CREATE TRIGGER sperre BEFORE INSERT ON Einstellungen WHEN NEW.Feld = 'SchuleOrt' "
        "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    const QStringList vorher = alleEinstellungen();
    frmEinstellungen* f = oeffnen();
    f->txtKontakt[0]->setText("Familienname");
    f->txtSchuleName->setText("Grundschule");
    f->cmdOK->click();
    ASSERT_EQ(box.shown().size(), 1u);
    EXPECT_TRUE(box.shown()[0].text.startsWith("Die Einstellungen konnten nicht gespeichert werden."));
    EXPECT_EQ(box.shown()[0].style, plat::mb::Critical);
    // Every row written before the failure was undone.
    EXPECT_EQ(alleEinstellungen(), vorher);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->txtKontakt[0]->text(), "Familienname");
    EXPECT_TRUE(datei().isEmpty());  // the settings file is not touched
    // The connection is closed after the failure.
    EXPECT_FALSE(gConn.isOpen());
}

TEST_F(Einstellungsfenster, TheFolderPickerFillsTheFolderBoxAndCancelKeepsIt) {
    std::vector<mdlFileOpenSave::DialogRequest> anfragen;
    QString antwort = QStringLiteral("/srv/schule");
    // The scripted dialogs record each request and answer with antwort; an empty answer stands for
    // Cancel.
    mdlFileOpenSave::ScriptedDialogs dialoge([&](const mdlFileOpenSave::DialogRequest& r) {
        anfragen.push_back(r);
        return antwort;
    });
    frmEinstellungen* f = oeffnen();
    f->Image1->click();
    ASSERT_EQ(anfragen.size(), 1u);
    EXPECT_TRUE(anfragen[0].folder);
    EXPECT_EQ(anfragen[0].title, "Bitte wählen Sie einen Ordner aus...");
    EXPECT_EQ(f->txtDatenbankpfad->text(), "/srv/schule");
    antwort.clear();
    f->Image1->click();
    // Cancel leaves the folder box as it was.
    EXPECT_EQ(f->txtDatenbankpfad->text(), "/srv/schule");
}

// ---------------------------------------------------------------------------------------------
// Closing and the windows that use the settings

TEST_F(Einstellungsfenster, ClosingTheWindowSwitchesNothingOffForThePupilWindow) {
    // Swimmer and building-block switches on in the store; the pupil window later enables its
    // controls by them.
    db.execute("UPDATE Einstellungen SET SchülerZusatz=1 WHERE Feld IN ('Schwimmer', 'Baustein')");
    db.execute("UPDATE Einstellungen SET Bezeichnung='Oma' WHERE Feld='Kontakt' AND Nummer=9");

    // With input not saved BEENDEN and the close box ask first: Nein keeps the window open with the input, also
    // when the user comes back to it from another window; Ja at BEENDEN hides it without saving.
    const auto frage = [&] {
        ASSERT_EQ(box.texts(),
                  std::vector<QString>{"Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?"});
        EXPECT_EQ(box.shown()[0].title, "Einstellungen");
        EXPECT_EQ(box.shown()[0].style, plat::mb::YesNo + plat::mb::Question + plat::mb::DefaultButton2);
        box.clear();
    };
    frmEinstellungen* f = oeffnen();
    f->txtKontakt[9]->setText("Opa");
    f->chkKennung->setChecked(true);
    box.answer(plat::mb::No);
    f->cmdAbbrechen->click();
    frage();
    // Coming back to the window must not reload it: the input stays for the close box's question.
    f->Form_Activate();
    box.answer(plat::mb::No);
    // No at the close box refuses the close, so close() returns false.
    EXPECT_FALSE(f->close());
    frage();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->txtKontakt[9]->text(), "Opa");
    EXPECT_TRUE(f->chkKennung->isChecked());
    box.answer(plat::mb::Yes);
    f->cmdAbbrechen->click();
    frage();
    EXPECT_FALSE(f->isVisible());
    // Yes at BEENDEN only hides the window; it stays loaded.
    EXPECT_TRUE(plat::isLoaded<frmEinstellungen>());

    // Opened again it shows the store; nothing typed, BEENDEN asks nothing. The close box unloads it.
    f = oeffnen();
    EXPECT_EQ(f->txtKontakt[9]->text(), "Oma");
    EXPECT_FALSE(f->chkKennung->isChecked());
    f->cmdAbbrechen->click();
    EXPECT_TRUE(box.shown().empty());
    f = oeffnen();
    EXPECT_TRUE(f->close());
    // The close box unloads through deferred deletion, so posted deletes are run before isLoaded
    // is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(plat::isLoaded<frmEinstellungen>());

    // Correction mode, in which the pupil window enables its fields by the stored switches.
    gModusKorrektur = true;
    frmSchuelerIn* s = plat::form<frmSchuelerIn>();
    s->Form_Activate();
    EXPECT_TRUE(s->chkSchwimmer->isEnabled());
    EXPECT_TRUE(s->cmbBaustein->isEnabled());
    // Kennung stayed off in the store, since the input giving it was discarded.
    EXPECT_FALSE(s->txtKennung->isEnabled());
    EXPECT_EQ(s->lblGV1[9]->text(), "Oma");
    EXPECT_EQ(s->lblGV1[0]->text(), "Nachname");
    EXPECT_FALSE(plat::isLoaded<frmEinstellungen>());  // the pupil window reads the store, not the window

    // Opened again, the window shows the stored switches, so its OK keeps them.
    f = oeffnen();
    EXPECT_TRUE(f->chkSchwimmer->isChecked());
    f->chkBaustein->setChecked(false);
    f->chkKennung->setChecked(true);
    f->txtKontakt[9]->setText("Opa");
    // OK stores the new switches and contact label; the pupil window's next activation reads them
    // from the store.
    f->cmdOK->click();
    s->Form_Activate();
    EXPECT_TRUE(s->chkSchwimmer->isEnabled());
    EXPECT_FALSE(s->cmbBaustein->isEnabled());
    EXPECT_TRUE(s->txtKennung->isEnabled());
    EXPECT_EQ(s->lblGV1[9]->text(), "Opa");
}

// ---------------------------------------------------------------------------------------------
// Category editor

TEST_F(Einstellungsfenster, NewCategoriesGetTheNextIdAndDuplicatesAreRefusedCaseBlind) {
    frmEinstellungen* f = oeffnen();
    f->txtKategorie->setText("Eltern's");
    f->cmdNeu->click();
    EXPECT_TRUE(box.shown().empty());
    // A new category gets the highest ID plus one: the five categories run to 4, so this one is 5.
    EXPECT_EQ(db.scalar("SELECT ID FROM KategorieKontakte WHERE Name=?", {QStringLiteral("Eltern's")}).toLong(), 5);
    EXPECT_EQ(f->lstKategorienBearbeiten->count(), 6);
    EXPECT_EQ(f->cmbKategorie[0]->count(), 6);
    EXPECT_EQ(f->cmbKategorie[0]->itemText(5), "Eltern's");
    EXPECT_TRUE(f->txtKategorie->text().isEmpty());

    // Duplicates are found letter case aside; an empty name has its own message; the count stays
    // 6.
    for (const char* name : {"ELTERN'S", "telefon", ""}) {
        SCOPED_TRACE(name);
        box.clear();
        f->txtKategorie->setText(QString::fromUtf8(name));
        f->cmdNeu->click();
        const QString meldung = *name ? "Die Kategorie " + QString::fromUtf8(name) + " ist bereits vorhanden!"
                                      : QStringLiteral("Das Feld 'Kategorie' darf nicht leer sein.");
        EXPECT_EQ(box.texts(), std::vector<QString>{meldung});
        EXPECT_EQ(box.shown()[0].style, plat::mb::OKOnly);
        EXPECT_EQ(box.shown()[0].title, "Velmora");
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM KategorieKontakte").toLong(), 6);
    }

    // An empty table starts again at 1.
    db.execute("DELETE FROM KategorieKontakte");
    f->txtKategorie->setText("Name");
    f->cmdNeu->click();
    EXPECT_EQ(zeilen("SELECT ID, Name FROM KategorieKontakte"), QStringList{"1|Name"});
}

TEST_F(Einstellungsfenster, RenamingACategoryCarriesItIntoTheContactRows) {
    frmEinstellungen* f = oeffnen();
    // The refill after the rename must keep this unsaved choice instead of the stored "Sonstiges".
    f->cmbKategorie[9]->setCurrentIndex(0);  // an unsaved choice, kept by the refill
    kategorieKlicken(f, 2);
    EXPECT_EQ(f->txtKategorie->text(), "Telefon");
    // alterName holds the name chosen in the list; the rename works from it, not from the edited
    // text.
    EXPECT_EQ(f->alterName(), "Telefon");
    f->txtKategorie->setText("Eltern's Telefon");
    box.answer(plat::mb::Yes);
    f->cmdKorrektur->click();

    ASSERT_EQ(box.shown().size(), 1u);
    EXPECT_EQ(box.shown()[0].text, "Kategorie von Telefon auf Eltern's Telefon korrigieren?");
    EXPECT_EQ(box.shown()[0].style, plat::mb::YesNo | plat::mb::Question);
    EXPECT_EQ(zeilen("SELECT ID, Name FROM KategorieKontakte WHERE ID = 2"), QStringList{"2|Eltern's Telefon"});
    // Contacts 5 to 7 held Telefon and follow the rename; contact 8 with E-Mail is untouched.
    for (int n : {5, 6, 7}) EXPECT_EQ(kontaktKategorie(n), "Eltern's Telefon");
    EXPECT_EQ(kontaktKategorie(8), "E-Mail");
    EXPECT_EQ(f->lstKategorienBearbeiten->item(2)->text(), "Eltern's Telefon");
    EXPECT_EQ(f->cmbKategorie[6]->currentText(), "Eltern's Telefon");
    EXPECT_EQ(f->cmbKategorie[9]->currentText(), f->cmbKategorie[9]->itemText(0));
    EXPECT_NE(f->cmbKategorie[9]->currentText(), "Sonstiges");
    EXPECT_TRUE(f->txtKategorie->text().isEmpty());

    // Refused before the question: empty, or the name of another category (case-blind). A change of
    // letter case of the category itself is asked; No changes nothing.
    struct Fall {
        const char* neu;
        const char* meldung;
        bool frage;
    };
    const Fall faelle[] = {
        {"", "Das Feld 'Kategorie' darf nicht leer sein.", false},
        {"e-mail", "Die Kategorie e-mail ist bereits vorhanden!", false},
        {"ADRESSE", "Kategorie von Adresse auf ADRESSE korrigieren?", true},
    };
    const QStringList vorher = alleEinstellungen();
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.neu);
        // The name refused before stays typed: the choice gives it up.
        box.answer(plat::mb::Yes);
        kategorieKlicken(f, 1);
        box.clear();
        f->txtKategorie->setText(QString::fromUtf8(fall.neu));
        if (fall.frage) box.answer(plat::mb::No);
        f->cmdKorrektur->click();
        EXPECT_EQ(box.texts(), std::vector<QString>{QString::fromUtf8(fall.meldung)});
        EXPECT_EQ(alleEinstellungen(), vorher);
        // No queued answer is left over, so each case raised exactly the questions listed.
        EXPECT_EQ(box.pendingAnswers(), 0u);
    }
}

// A category name typed and not saved is not replaced by a choice in the list unasked: Nein keeps it (the list marks
// the category the name is, or none; the rename still names the category chosen before), Ja shows the category
// chosen.
TEST_F(Einstellungsfenster, AChosenCategoryReplacesATypedNameOnlyAfterTheQuestion) {
    frmEinstellungen* f = oeffnen();
    // Nothing typed yet, so the choice raises no question.
    kategorieKlicken(f, 2);
    EXPECT_TRUE(box.shown().empty());
    f->txtKategorie->setFocus();
    // Real key presses append " privat" to "Telefon", so the field counts as typed by the user.
    QTest::keyClicks(f->txtKategorie, " privat");
    box.answer(plat::mb::No);
    kategorieKlicken(f, 1);
    EXPECT_EQ(box.texts(),
              std::vector<QString>{QStringLiteral("Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?")});
    EXPECT_EQ(f->txtKategorie->text(), "Telefon privat");
    EXPECT_TRUE(f->lstKategorienBearbeiten->selectedItems().isEmpty());
    EXPECT_EQ(f->lstKategorienBearbeiten->currentRow(), -1);
    // After No the rename still works from the category chosen before.
    EXPECT_EQ(f->alterName(), "Telefon");

    // A name typed that is a category (letter case aside): Nein marks that category, and it is the focus row.
    box.clear();
    // "e-mail" names the E-Mail category at row 3, letter case aside.
    f->txtKategorie->setText("e-mail");
    box.answer(plat::mb::No);
    kategorieKlicken(f, 1);
    EXPECT_EQ(box.shown().size(), 1u);
    EXPECT_EQ(f->txtKategorie->text(), "e-mail");
    EXPECT_EQ(f->lstKategorienBearbeiten->selectedItems().value(0), f->lstKategorienBearbeiten->item(3));
    EXPECT_EQ(f->lstKategorienBearbeiten->currentRow(), 3);
    // A name that is no category, so the Yes case below starts from typed input again.
    f->txtKategorie->setText("Telefon privat");

    box.clear();
    box.answer(plat::mb::Yes);
    kategorieKlicken(f, 1);
    EXPECT_EQ(box.shown().size(), 1u);
    EXPECT_EQ(f->txtKategorie->text(), f->lstKategorienBearbeiten->item(1)->text());
    // After Yes both the field and alterName follow the row chosen.
    EXPECT_EQ(f->alterName(), f->lstKategorienBearbeiten->item(1)->text());

    // What the window put there itself is given up without a word.
    box.clear();
    // The field holds only what the window put there, so the choice replaces it without a
    // question.
    kategorieKlicken(f, 2);
    EXPECT_TRUE(box.shown().empty());
    EXPECT_EQ(f->txtKategorie->text(), "Telefon");
}

// A drag with the mouse from one category to another chooses the category it ends on, as a click does: LÖSCHEN deletes
// the category the list marks. The list marks the category its box names as its focus row: Down moves on from it,
// also when the window opens again.
TEST_F(Einstellungsfenster, ADragChoosesTheCategoryItEndsOnAndTheKeysMoveOnFromTheMarkedOne) {
    frmEinstellungen* f = oeffnen();
    plat::ListBox* l = f->lstKategorienBearbeiten;
    ASSERT_EQ(l->item(1)->text(), "Adresse");
    ASSERT_EQ(l->item(2)->text(), "Telefon");
    const auto mitte = [l](int r) { return l->visualItemRect(l->item(r)).center(); };
    kategorieKlicken(f, 1);
    ASSERT_EQ(f->txtKategorie->text(), "Adresse");
    // Press on row 1, move and release on row 2: the category under the release counts as chosen.
    QTest::mousePress(l->viewport(), Qt::LeftButton, {}, mitte(1));
    QTest::mouseMove(l->viewport(), mitte(2));
    QTest::mouseRelease(l->viewport(), Qt::LeftButton, {}, mitte(2));
    EXPECT_EQ(f->txtKategorie->text(), "Telefon");
    EXPECT_EQ(f->alterName(), "Telefon");
    box.answer(plat::mb::Yes);
    f->cmdLoeschen->click();
    EXPECT_EQ(box.texts(), std::vector<QString>{"Kategorie wirklich löschen?"});
    // Telefon was deleted; the other categories stay in ID order.
    EXPECT_EQ(zeilen("SELECT Name FROM KategorieKontakte ORDER BY ID"),
              (QStringList{"Name", "Adresse", "E-Mail", "Sonstiges"}));

    // Chosen, left with BEENDEN and opened again: the list marks the category of the box, and Down chooses the next.
    kategorieKlicken(f, 1);
    f->cmdAbbrechen->click();
    ASSERT_FALSE(f->isVisible());
    f = oeffnen();
    ASSERT_EQ(f->txtKategorie->text(), "Adresse");
    // The window is made active and the list focused so the key press reaches the list offscreen.
    QApplication::setActiveWindow(f);
    l->setFocus(Qt::TabFocusReason);
    // Down moves from the marked row 1 to row 2, now E-Mail after the deletion.
    QTest::keyClick(l, Qt::Key_Down);
    EXPECT_EQ(f->txtKategorie->text(), "E-Mail");
    // Only the deletion's question was shown: reopening and Down asked nothing.
    EXPECT_EQ(box.texts().size(), 1u);
}

TEST_F(Einstellungsfenster, ARenameThatFailsChangesNeitherTheCategoryNorTheContactRows) {
    // The trigger aborts the contact rows' update to 'Fon', so the rename fails partway through.
    db.execute(
        "CREATE TRIGGER sperre BEFORE UPDATE ON Einstellungen WHEN NEW.KategorieKontakte = 'Fon' "
        "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    const QStringList vorher = alleEinstellungen();
    frmEinstellungen* f = oeffnen();
    kategorieKlicken(f, 2);
    f->txtKategorie->setText("Fon");
    box.answer(plat::mb::Yes);
    f->cmdKorrektur->click();
    // First the rename question, then the error.
    ASSERT_EQ(box.shown().size(), 2u);
    EXPECT_EQ(box.shown()[1].style, plat::mb::Critical);
    // The category rename was undone with the contact rows.
    EXPECT_EQ(alleEinstellungen(), vorher);
    EXPECT_FALSE(gConn.isOpen());
}

TEST_F(Einstellungsfenster, DeletingACategoryAsksFirstAndLeavesTheContactRows) {
    frmEinstellungen* f = oeffnen();
    // Typed, not chosen in the list; the delete still removes Sonstiges, matched letter case
    // aside.
    f->txtKategorie->setText("sonstiges");  // typed, not picked
    box.answer(plat::mb::No);
    f->cmdLoeschen->click();
    ASSERT_EQ(box.shown().size(), 1u);
    EXPECT_EQ(box.shown()[0].text, "Kategorie wirklich löschen?");
    EXPECT_EQ(box.shown()[0].title, "Kategorie löschen");
    EXPECT_EQ(box.shown()[0].style, plat::mb::YesNo | plat::mb::Question);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM KategorieKontakte").toLong(), 5);

    box.answer(plat::mb::Yes);
    f->cmdLoeschen->click();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM KategorieKontakte").toLong(), 4);
    EXPECT_EQ(f->lstKategorienBearbeiten->count(), 4);
    // The contact row keeps "Sonstiges" in the store, while its box now falls back to "Name".
    EXPECT_EQ(kontaktKategorie(9), "Sonstiges");
    EXPECT_EQ(f->cmbKategorie[9]->currentText(), "Name");
    EXPECT_TRUE(f->txtKategorie->text().isEmpty());

    // The last category gone: empty combos, and OK stores empty categories.
    db.execute("DELETE FROM KategorieKontakte");
    f = oeffnen();
    EXPECT_EQ(f->cmbKategorie[0]->count(), 0);
    EXPECT_TRUE(f->cmbKategorie[0]->currentText().isEmpty());
    // With no categories, OK stores an empty category in all ten contact rows.
    f->cmdOK->click();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Einstellungen WHERE Feld='Kontakt' AND KategorieKontakte=''").toLong(),
              10);
}
