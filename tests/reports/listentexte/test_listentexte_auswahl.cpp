// List texts against another workstation that changes or deletes the unit or work group of a list after a
// window read it: the save writes nothing and says so, inside its transaction; the editor names the unit,
// reads its list again and keeps the typed texts for the unit chosen next.
#include "platform/rtf.h"
#include "reports/listentexte/frmListentext.h"
#include "reports/listentexte/mdlListentexte.h"
#include "support/berichtstest.h"
#include "support/tippen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <functional>

using namespace Listentexttabelle;

namespace {

const QString kM2 = QStringLiteral("12:30 - 13:05 M2");
const QString kM2Neu = QStringLiteral("12:30 - 13:10 M2");

class ListentexteAuswahl : public berichtstest::BerichtTest {
protected:
    void SetUp() override {
        BerichtTest::SetUp();
        for (const char* gr : {"GR1", "GR2"})
            db.insert(QString::fromLatin1(gr), {{"K_Name", "M2"},
                                                {"L_Name", "Mittag"},
                                                {"Tag", "MO"},
                                                {"Zeit", "12:30 - 13:05"},
                                                {"Zeit_K_Name", kM2}});
        db.insert(QStringLiteral("GR3"), {{"K_Name", "Sch"},
                                          {"L_Name", "Schach"},
                                          {"Tag", "DI"},
                                          {"Zeit", "14:00 - 15:00"},
                                          {"Zeit_K_Name", "14:00 - 15:00 Sch"}});
    }
    void TearDown() override {
        plat::unload<frmListentext>();
        BerichtTest::TearDown();
    }
    void andererArbeitsplatz(const QString& sql) {
        const QByteArray name = qgetenv("ComputerName");
        qputenv("ComputerName", "PC-B");
        {
            plat::Transaction t(db);
            db.execute(sql);
            t.commit();
        }
        qputenv("ComputerName", name);
    }
    QStringList texte() {
        return testenv::rows(db, QStringLiteral("SELECT Typ, Klasse, L_Name, Zeit_K_Name, Anmerkung_V FROM "
                                                "ME_LZ_AG_Notizen ORDER BY ID"));
    }
    static void waehlen(QComboBox* c, int i) {
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
};

}  // namespace

// Each kind of list against a change of its unit elsewhere; the same save before the change writes.
TEST_F(ListentexteAuswahl, ASaveForAUnitGoneElsewhereWritesNothing) {
    struct Fall {
        const char* name;
        std::function<Gespeichert()> speichern;
        const char* aufPcB;
    };
    const Textpaar paar{QStringLiteral("vor"), QStringLiteral("nach")};
    const auto mensa = [&] {
        return Speichern(ME_LZ_Liste{Art::Mensa, "A", kM2, "12:30 - 13:05", "M2", "Mittag"}, paar, {}).ergebnis;
    };
    const auto lernzeit = [&] {
        return Speichern(ME_LZ_Liste{Art::Lernzeit, "1A", kM2, "12:30 - 13:05", "M2", "Mittag"}, paar, {}).ergebnis;
    };
    const auto ag = [&] { return Speichern(AG_Liste{.lName = "Schach"}, paar, {}).ergebnis; };
    const auto agNeu = [&] { return Speichern(AG_Liste{.lName = "Schach-AG"}, paar, {}).ergebnis; };
    const Fall faelle[] = {
        {"canteen unit corrected", mensa, "UPDATE GR1 SET Zeit = '12:30 - 13:10', Zeit_K_Name = '12:30 - 13:10 M2'"},
        {"study-time unit deleted", lernzeit, "DELETE FROM GR2"},
        {"work group renamed", ag, "UPDATE GR3 SET L_Name = 'Schach-AG'"},
        {"work group deleted", agNeu, "DELETE FROM GR3"},
    };
    mdlAllgemein::Datenbank_Oeffnen();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.speichern(), Gespeichert::Neu);
        andererArbeitsplatz(QString::fromLatin1(f.aufPcB));
        const QStringList anderswo = texte();
        EXPECT_EQ(f.speichern(), Gespeichert::EinheitFehlt);
        EXPECT_EQ(texte(), anderswo);
    }
    // Another kind's unit of the same slot text does not count: the canteen slot is gone, study time's too.
    EXPECT_EQ(Speichern(ME_LZ_Liste{Art::Mensa, "B", kM2, {}, {}, {}}, paar, {}).ergebnis, Gespeichert::EinheitFehlt);
    EXPECT_EQ(mdlListentexte::Meldung_Einheit_Veraendert(Art::Lernzeit, kM2),
              "Die Einheit 12:30 - 13:05 M2 wurde inzwischen an einem anderen Arbeitsplatz geändert oder gelöscht. "
              "Die Liste wird neu eingelesen. Es wurde nichts gespeichert!");
}

// The editor in canteen mode: PC-A corrects M2 and carries its texts to the new slot text while the editor
// shows M2 on PC-B.
TEST_F(ListentexteAuswahl, TheEditorNamesTheUnitReadsItsListAgainAndKeepsTheTypedTexts) {
    frmListentext* w = plat::form<frmListentext>();
    w->Tag = QStringLiteral("Mensa");
    w->show();
    w->Form_Activate();
    ASSERT_EQ(w->txtZeit_K_Name->text(), kM2);
    w->rtfListentext[0]->setPlainText("Bitte Besteck mitbringen");
    andererArbeitsplatz("UPDATE GR1 SET Zeit = '12:30 - 13:10', Zeit_K_Name = '12:30 - 13:10 M2'");
    boxen.clear();

    w->cmdOK->click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{mdlListentexte::Meldung_Einheit_Veraendert(Art::Mensa, kM2)});
    EXPECT_TRUE(texte().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->cmbME_LZ->count(), 1);
    EXPECT_EQ(w->cmbME_LZ->currentText(), "");
    EXPECT_EQ(w->txtZeit->text(), "");
    EXPECT_EQ(w->rtfListentext[0]->toPlainText(), "Bitte Besteck mitbringen");

    boxen.clear();
    w->cmdOK->click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Bitte wählen Sie eine Einheit aus der Liste aus!"});
    EXPECT_TRUE(texte().isEmpty());

    // Choosing the corrected unit and another class keeps the typed text; OK stores it there.
    waehlen(w->cmbME_LZ, 0);
    waehlen(w->cmbKlasse, 1);
    EXPECT_EQ(w->txtZeit->text(), "12:30 - 13:10");
    EXPECT_EQ(w->rtfListentext[0]->toPlainText(), "Bitte Besteck mitbringen");
    w->cmdOK->click();
    EXPECT_FALSE(w->isVisible());
    const QStringList zeilen = texte();
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_TRUE(zeilen[0].startsWith("Mensa|B|Mittag|" + kM2Neu + "|")) << zeilen[0].toStdString();
}

// The editor in work-group mode: a typed name that names no group is bad input, named in the message, not a change
// elsewhere; the box goes back to its group.
TEST_F(ListentexteAuswahl, TheEditorAsksForAGroupOfItsListAndNamesAGroupGoneElsewhere) {
    frmListentext* w = plat::form<frmListentext>();
    w->Tag = QStringLiteral("Arbeitsgruppe");
    w->show();
    w->Form_Activate();
    ASSERT_EQ(w->cmbText->currentText(), "Schach");
    w->rtfListentext[1]->setPlainText("Danke");
    ::tippen::Gesetzt(w->cmbText, "Schac");
    w->cmdOK->click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Die Arbeitsgruppe „Schac“ steht nicht in der Liste. Bitte wählen "
                                                  "Sie eine Arbeitsgruppe aus der Liste aus!"});
    EXPECT_EQ(w->cmbText->currentText(), "Schach");
    EXPECT_TRUE(texte().isEmpty());

    andererArbeitsplatz("DELETE FROM GR3");
    boxen.clear();
    w->cmdOK->click();
    EXPECT_EQ(boxen.texts(),
              std::vector<QString>{mdlListentexte::Meldung_Einheit_Veraendert(Art::Arbeitsgruppe, "Schach")});
    EXPECT_TRUE(texte().isEmpty());
    EXPECT_EQ(w->cmbText->count(), 0);
    EXPECT_EQ(w->txtText[1]->text(), "");
    EXPECT_EQ(w->rtfListentext[1]->toPlainText(), "Danke");
    boxen.clear();
    w->cmdOK->click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Es ist keine Arbeitsgruppe angelegt!"});
}
