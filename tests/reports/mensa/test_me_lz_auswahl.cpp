// The canteen list dialog against another workstation that corrects or deletes the chosen unit after the
// dialog read its units: OK saves nothing and makes no list, the message names the unit, the units are
// read again with none chosen, and the typed texts stay until they are saved under the unit chosen next.
#include "mensa_fixture.h"

#include "platform/rtf.h"
#include "reports/mensa/frmME_LZ_Anzeigen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>

using namespace mensatest;

namespace {

class MensaAuswahl : public MensaTest {
protected:
    void SetUp() override {
        MensaTest::SetUp();
        paarM2();
    }
    // The stored pair of class letter A and unit M2, as this workstation reads it.
    void paarM2() {
        db.insert(QStringLiteral("ME_LZ_AG_Notizen"), {{"Typ", "Mensa"},
                                                       {"Klasse", "A"},
                                                       {"L_Name", "Mensa 2"},
                                                       {"K_Name", "M2"},
                                                       {"Zeit", "12:15 - 12:45"},
                                                       {"Zeit_K_Name", kM2},
                                                       {"Anmerkung_V", plat::plainTextToRtf("gespeichert")},
                                                       {"Anmerkung_N", plat::plainTextToRtf("nach")}});
    }
    void TearDown() override {
        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmME_LZ_Anzeigen::gemerkteEinheit = 0;
        MensaTest::TearDown();
    }
    static QStringList eintraege(const QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i) l << c->itemText(i) + QLatin1Char('|') + c->itemData(i).toString();
        return l;
    }
    QStringList texte() {
        return testenv::rows(db, QStringLiteral("SELECT Typ, Klasse, K_Name, Zeit, Zeit_K_Name, Anmerkung_V FROM "
                                                "ME_LZ_AG_Notizen ORDER BY ID"));
    }
};

// M2 moves from 12:15 - 12:45 to 12:15 - 12:50 on the other workstation, its list texts carried along.
void m2Korrigieren(plat::Connection& db) {
    const QString neu = QStringLiteral("12:15 - 12:50 M2");
    db.execute("UPDATE GR1 SET Zeit = '12:15 - 12:50', Zeit_K_Name = ? WHERE K_Name = 'M2'", {neu});
    for (const char* spalte : {"GR1_MO", "GR1_MI"})
        db.execute(QStringLiteral("UPDATE Stammdaten SET %1 = ? WHERE %1 = ?").arg(QString::fromLatin1(spalte)),
                   {neu, kM2});
    db.execute("UPDATE ME_LZ_AG_Notizen SET Zeit = '12:15 - 12:50', Zeit_K_Name = ? WHERE K_Name = 'M2'", {neu});
}

void m2Loeschen(plat::Connection& db) {
    db.execute("DELETE FROM GR1 WHERE K_Name = 'M2'");
    db.execute("DELETE FROM ME_LZ_AG_Notizen WHERE Zeit_K_Name = ?", {kM2});
}

const QString kMeldung = QStringLiteral(
    "Die Einheit 12:15 - 12:45 M2 wurde inzwischen an einem anderen Arbeitsplatz geändert oder gelöscht. Die "
    "Liste wird neu eingelesen. Es wurde nichts gespeichert!");

}  // namespace

TEST_F(MensaAuswahl, AUnitChangedElsewhereIsRefusedByNameAndTheTypedTextsStay) {
    struct Fall {
        const char* name;
        void (*aufPcB)(plat::Connection&);
        QStringList danach;  // the unit list after the refusal
    };
    const Fall faelle[] = {
        {"corrected", m2Korrigieren, {"Mensa 1|" + kM1, "Mensa 2|12:15 - 12:50 M2"}},
        {"deleted", m2Loeschen, {"Mensa 1|" + kM1}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frmME_LZ_Anzeigen* w = oeffnen(1);
        waehlen(w->cmbME_LZ, 1);
        ASSERT_EQ(w->txtZeit_K_Name->text(), kM2);
        EXPECT_EQ(w->rtfVorher->toPlainText(), "gespeichert");
        w->rtfVorher->setPlainText("Bitte Besteck mitbringen");
        w->rtfNachher->setPlainText("Guten Appetit");
        andererArbeitsplatz([&] { f.aufPcB(db); });
        const QStringList anderswo = texte();
        boxen.clear();

        w->cmdOK->click();
        EXPECT_EQ(boxen.texts(), std::vector<QString>{kMeldung});
        EXPECT_EQ(texte(), anderswo);
        EXPECT_FALSE(plat::isLoaded<frmAnzeige_WEB_Browser>() && plat::form<frmAnzeige_WEB_Browser>()->isVisible());
        EXPECT_EQ(eintraege(w->cmbME_LZ), f.danach);
        EXPECT_EQ(w->cmbME_LZ->currentText(), "");
        EXPECT_EQ(w->txtZeit->text(), "");
        EXPECT_EQ(w->rtfVorher->toPlainText(), "Bitte Besteck mitbringen");
        EXPECT_EQ(w->rtfNachher->toPlainText(), "Guten Appetit");

        // OK with no unit chosen asks for one and saves nothing.
        boxen.clear();
        w->cmdOK->click();
        EXPECT_EQ(boxen.texts(), std::vector<QString>{"Bitte wählen Sie eine Einheit aus der Liste aus!"});
        EXPECT_EQ(texte(), anderswo);

        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        db.execute("DELETE FROM GR1");
        db.execute("DELETE FROM ME_LZ_AG_Notizen");
        einheit("GR1", "M1", "Mensa 1", "11:45 - 12:15", {"MO", "MI"});
        einheit("GR1", "M2", "Mensa 2", "12:15 - 12:45", {"MO", "MI"});
        paarM2();
    }
}

// After the refusal the user picks the corrected unit: its time shows, the typed texts are not replaced by
// the pair carried there, and OK stores them under the new slot text and makes the list.
TEST_F(MensaAuswahl, TheTypedTextsAreStoredUnderTheUnitChosenAfterTheRefusal) {
    frmME_LZ_Anzeigen* w = oeffnen(1);
    waehlen(w->cmbME_LZ, 1);
    w->rtfVorher->setPlainText("Bitte Besteck mitbringen");
    andererArbeitsplatz([&] { m2Korrigieren(db); });
    w->cmdOK->click();
    ASSERT_EQ(boxen.texts(), std::vector<QString>{kMeldung});

    waehlen(w->cmbME_LZ, 1);
    EXPECT_EQ(w->txtZeit->text(), "12:15 - 12:50");
    waehlen(w->cmbKlasse, 0);
    EXPECT_EQ(w->rtfVorher->toPlainText(), "Bitte Besteck mitbringen");
    frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
    QSignalSpy angezeigt(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
    w->cmdOK->click();
    ASSERT_TRUE(v->isVisible());
    ASSERT_TRUE(!angezeigt.isEmpty() || angezeigt.wait(testenv::kSchranke));
    const QStringList zeilen = texte();
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_TRUE(zeilen[0].startsWith("Mensa|A|M2|12:15 - 12:50|12:15 - 12:50 M2|")) << zeilen[0].toStdString();
    EXPECT_TRUE(zeilen[0].contains("Bitte Besteck mitbringen"));

    // The next activation reads the stored texts again.
    w->Form_Activate();
    waehlen(w->cmbME_LZ, 0);
    EXPECT_EQ(w->rtfVorher->toPlainText(), "");
}
