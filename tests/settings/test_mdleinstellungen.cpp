// The readers of the settings rows into the settings window and the creation of a contact category.
#include "platform/database.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "schema/mdlDatenbank.h"
#include "settings/frmEinstellungen.h"
#include "settings/mdlEinstellungen.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "support/testenv.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

using namespace mdlEinstellungen;

namespace {

// A fresh current database in a temporary root, gDBPfad pointing at it, gConn open.
class DbTest : public ::testing::Test {
protected:
    // Order matters: gDBPfad is set before Datenbankdatei() is asked for the file, so the new
    // database is created and opened under the temporary root.
    void SetUp() override {
        gDBPfad = root.root();
        mdlDatenbank::Neue_Datenbank_Anlegen(mdlAllgemein::Datenbankdatei());
        mdlAllgemein::Datenbank_Oeffnen();
    }
    void TearDown() override {
        // The connection is closed and every form unloaded, so no open file or filled form from
        // one test reaches the next.
        mdlAllgemein::Datenbank_Schliessen();
        plat::unloadAll();
    }
    testenv::TempRoot root;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Contact categories and optional pupil fields

TEST_F(DbTest, OptionalFieldSwitchesAndContactLabelsFillTheSettingsWindow) {
    frmEinstellungen* f = plat::form<frmEinstellungen>();
    // Both boxes are checked first, so the unchecked results below show the reader clearing boxes,
    // not merely leaving them alone.
    f->chkSchwimmer->setChecked(true);
    f->chkKennung->setChecked(true);
    gConn.execute(QStringLiteral("UPDATE Einstellungen SET SchülerZusatz=1 WHERE Feld='Baustein'"));
    // A NULL flag reads as not set and clears the chkKennung box checked above.
    gConn.execute(QStringLiteral("UPDATE Einstellungen SET SchülerZusatz=NULL WHERE Feld='Kennung'"));
    gConn.execute(QStringLiteral("INSERT INTO Einstellungen (Feld, SchülerZusatz) VALUES ('schwimmer', 1)"));
    SchuelerZusatz_Einlesen();
    EXPECT_FALSE(f->chkSchwimmer->isChecked());  // "schwimmer" is another row
    EXPECT_TRUE(f->chkBaustein->isChecked());
    EXPECT_FALSE(f->chkKennung->isChecked());

    gConn.execute(QStringLiteral("UPDATE Einstellungen SET Bezeichnung='Oma' WHERE Feld='Kontakt' AND Nummer=9"));
    // The row with Nummer 10 is read along with the rest; box 0 and box 9 must still be filled.
    gConn.execute(
        QStringLiteral("INSERT INTO Einstellungen (Feld, Bezeichnung, Nummer) VALUES ('Kontakt', 'zu viel', 10)"));
    // Emptied so that any text found here afterwards can only come from the reader.
    f->txtKontakt[0]->clear();
    Kontakt_Bezeichnungen_Einlesen();
    EXPECT_FALSE(f->txtKontakt[0]->text().isEmpty());
    EXPECT_EQ(f->txtKontakt[9]->text(), QStringLiteral("Oma"));
}

TEST_F(DbTest, NewCategoryIsRefusedWhenPresentAndListedWhenNew) {
    // Collects the texts of the message boxes raised by Kategorie_Neu, for comparison below.
    plat::ScriptedMsgBox box;
    frmEinstellungen* f = plat::form<frmEinstellungen>();
    Kategorien_Einlesen();
    const int vorher = f->lstKategorienBearbeiten->count();
    ASSERT_GT(vorher, 0);
    const QString vorhanden = f->lstKategorienBearbeiten->item(0)->text();

    // The upper-case spelling of an existing category is refused, so the duplicate check ignores
    // letter case; the message quotes the name as typed, and the input box is emptied.
    f->txtKategorie->setText(vorhanden.toUpper());
    Kategorie_Neu(vorher, vorhanden.toUpper());
    EXPECT_EQ(box.texts(), std::vector<QString>{QStringLiteral("Die Kategorie ") + vorhanden.toUpper() +
                                                QStringLiteral(" ist bereits vorhanden!")});
    EXPECT_EQ(f->lstKategorienBearbeiten->count(), vorher);
    EXPECT_TRUE(f->txtKategorie->text().isEmpty());

    box.clear();
    // A name with an apostrophe is stored whole, and its ID is the number passed first, here
    // vorher.
    Kategorie_Neu(vorher, QStringLiteral("Hort's"));
    EXPECT_TRUE(box.texts().empty());
    EXPECT_EQ(f->lstKategorienBearbeiten->count(), vorher + 1);
    EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT ID FROM KategorieKontakte WHERE Name=?"), {QStringLiteral("Hort's")})
                  .toLong(),
              vorher);

    // An empty name gets its own message and adds nothing, even with the next free number passed.
    Kategorie_Neu(vorher + 1, QString());
    EXPECT_EQ(box.texts(), std::vector<QString>{QStringLiteral("Das Feld 'Kategorie' darf nicht leer sein.")});
    EXPECT_EQ(f->lstKategorienBearbeiten->count(), vorher + 1);
}
