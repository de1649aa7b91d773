// The pupil window's fees to the cent: what a fee box shows is what the row stores and what the sum adds,
// for fees with parts of a cent and of both signs, through NEU and KORREKTUR; and amounts at and past the
// bound that a Currency column holds exactly, typed into the real window and read back from the file.
#include "pupils/beitraege.h"
#include "pupils/mdlSchuelerDaten.h"
#include "reports/DialogZustand.h"
#include "reports/mdlDatenAnzeigen.h"
#include "reports/schueler/Schuelerlisten.h"
#include "test_frmschuelerin_fixture.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <cstdint>
#include <vector>

using namespace fenstertest;

namespace {

class Beitraege : public SchuelerFenster {
protected:
    // Types text into fee box i as the user does: a click into it, the old text selected and replaced.
    static void tippen(frmSchuelerIn* w, int i, const QString& text) {
        w->txtBeitrag[i]->setFocus(Qt::MouseFocusReason);
        w->txtBeitrag[i]->selectAll();
        QTest::keyClicks(w->txtBeitrag[i], text);
    }
    // The boxes 0..n-1 and the sum box as they show now.
    static QStringList gezeigt(const frmSchuelerIn* w, int n) {
        QStringList t;
        for (int i = 0; i < n; ++i) t << w->txtBeitrag[i]->text();
        return t << w->txtBeitrag[7]->text();
    }
    // The fee columns 0..n-1 and Beitrag_7 of pupil id as stored, in ten-thousandths.
    std::vector<std::int64_t> gespeichert(int id, int n) {
        std::vector<std::int64_t> b;
        for (int i = 0; i < n; ++i) b.push_back(feld(id, QStringLiteral("Beitrag_%1").arg(i)).currencyTenThousandths());
        b.push_back(feld(id, QStringLiteral("Beitrag_7")).currencyTenThousandths());
        return b;
    }
    // The window anew, shown and active in the correction mode, with pupil id clicked in its list and so
    // loaded from the file, on its fees with every fee box shown.
    frmSchuelerIn* neuGeladen(int id) {
        plat::unload<frmSchuelerIn>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        db.execute("UPDATE Einstellungen SET BeitragAktiv = 1 WHERE Feld LIKE 'Beitrag_%'");
        modusSetzen(Modus::Korrektur);
        gLvwIndex.neueOeffnung();
        gLvwIndex = 0;
        frmSchuelerIn* w = plat::form<frmSchuelerIn>();
        aktivieren(w);
        w->lvwStammdaten->selectIndex(w->lvwStammdaten->indexOfKey(mdlSchuelerDaten::Listenschluessel(id)));
        w->lvwStammdaten_ItemClick();
        EXPECT_EQ(w->gehaltenerSchueler(), id);
        w->SSTab1->setCurrentIndex(2);
        return w;
    }
};

// Fees with parts of a cent and of both signs: each box shows its written amount rounded once to the cent,
// the sum box the sum of what the boxes show, and NEU and KORREKTUR store exactly that; the window loads
// the row back as it showed it.
TEST_F(Beitraege, TheSumIsTheSumOfTheCentsTheBoxesShow) {
    struct Fall {
        QStringList getippt;
        QStringList gezeigt;  // the fee boxes, then the sum box
        std::vector<std::int64_t> gespeichert;
    };
    const Fall faelle[] = {
        {{"1,23495"}, {"1,23", "1,23"}, {12300, 12300}},
        {{"10", "-2,345"}, {"10,00", "-2,35", "7,65"}, {100000, -23500, 76500}},
        {{"0,01", "-0,005"}, {"0,01", "-0,01", "0,00"}, {100, -100, 0}},
    };
    int nummer = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.getippt.join(" und ").toStdString());
        const int n = static_cast<int>(f.getippt.size());
        const QString name = QStringLiteral("Kind %1").arg(++nummer);

        // NEU: the fees typed, then the save button clicked straight away.
        frmSchuelerIn* w = oeffnen(Modus::Neu);
        aktivieren(w);
        eintragen(w, name, "Neu", "01.02.2015", "1a");
        w->SSTab1->setCurrentIndex(2);
        for (int i = 0; i < n; ++i) tippen(w, i, f.getippt[i]);
        boxen.clear();
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        for (const QString& t : boxen.texts()) EXPECT_FALSE(t.startsWith("Ungültiger")) << t.toStdString();
        const int id = anzahl("SELECT ID FROM Stammdaten WHERE SCH_Name = ?", {name});
        ASSERT_GT(id, 0);
        EXPECT_EQ(gespeichert(id, n), f.gespeichert);
        w = neuGeladen(id);
        EXPECT_EQ(gezeigt(w, n), f.gezeigt) << "loaded after NEU";

        // KORREKTUR of a pupil whose fees were 5,00 each: the fees typed and left with Tab, then saved.
        Felder alt;
        for (int i = 0; i < n; ++i) alt.push_back({QStringLiteral("Beitrag_%1").arg(i), plat::Value::currency(50000)});
        alt.push_back({"Beitrag_7", plat::Value::currency(50000 * n)});
        const int korrigiert = schueler(QStringLiteral("Korrektur %1").arg(nummer), "Alt", "1a", 1, true, alt);
        w = neuGeladen(korrigiert);
        for (int i = 0; i < n; ++i) tippen(w, i, f.getippt[i]);
        QTest::keyClick(w->txtBeitrag[n - 1], Qt::Key_Tab);
        EXPECT_EQ(gezeigt(w, n), f.gezeigt) << "in the window before KORREKTUR";
        boxen.clear();
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        EXPECT_TRUE(boxen.texts().empty()) << boxen.texts().front().toStdString();
        EXPECT_EQ(gespeichert(korrigiert, n), f.gespeichert) << "after KORREKTUR";
        w = neuGeladen(korrigiert);
        EXPECT_EQ(gezeigt(w, n), f.gezeigt) << "loaded after KORREKTUR";
        plat::unload<frmSchuelerIn>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A stored fee with a part of a cent (as a restore may leave it) counts as its box shows it, also when
// another workstation stores one meanwhile: the correction's sum is the sum of the cents the boxes show.
TEST_F(Beitraege, TheCorrectionAddsTheStoredFeesAsTheirBoxesShowThem) {
    klasse("1a", {0, 1, 2, 3, 4}, "08:00", "12:00");
    const int id = schueler("Adler", "Tim", "1a", 1, true,
                            {{"Beitrag_1", plat::Value::currency(-50)}, {"Beitrag_7", plat::Value::currency(-50)}});
    frmSchuelerIn* w = neuGeladen(id);
    ASSERT_EQ(w->txtBeitrag[1]->text(), "-0,01");
    tippen(w, 0, "0,005");
    QTest::keyClick(w->txtBeitrag[0], Qt::Key_Tab);
    EXPECT_EQ(gezeigt(w, 2), QStringList({"0,01", "-0,01", "0,00"}));
    db.execute("UPDATE Stammdaten SET Beitrag_2 = ? WHERE ID = ?", {plat::Value::currency(49), id});  // "0,00"
    boxen.clear();
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(boxen.texts().empty()) << boxen.texts().front().toStdString();
    EXPECT_EQ(gespeichert(id, 3), (std::vector<std::int64_t>{100, -50, 49, 0}));
}

// Amounts at the bound are stored and loaded back exactly; amounts past it are refused with the bound named,
// the box marked, the text kept and nothing written. The same for the sum of the fees.
TEST_F(Beitraege, AmountsAtTheBoundAreKeptAndThosePastItAreRefused) {
    const QString refused = QStringLiteral("Ungültiger Eintrag! ") + beitraege::kGrenzeText;
    EXPECT_EQ(refused,
              "Ungültiger Eintrag! Ein Beitrag und die Summe der Beiträge müssen, auf den Cent gerundet, "
              "zwischen -99.999.999.999,99 und 99.999.999.999,99 Euro liegen.");
    const int id = schueler("Adler", "Tim", "1a", 1);
    struct Genommen {
        const char* getippt;
        const char* gezeigt;
        std::int64_t gespeichert;
    };
    const Genommen genommen[] = {
        {"99.999.999.999,99", "99999999999,99", 999999999999900},
        {"-99.999.999.999,99", "-99999999999,99", -999999999999900},
        {"99999999999,994", "99999999999,99", 999999999999900},
        {"12.345.678.901,235", "12345678901,24", 123456789012400},
    };
    for (const Genommen& g : genommen) {
        SCOPED_TRACE(g.getippt);
        frmSchuelerIn* w = neuGeladen(id);
        tippen(w, 0, QString::fromUtf8(g.getippt));
        boxen.clear();
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        for (const QString& t : boxen.texts()) EXPECT_FALSE(t.startsWith("Ungültiger")) << t.toStdString();
        EXPECT_EQ(gespeichert(id, 1), (std::vector<std::int64_t>{g.gespeichert, g.gespeichert}));
        w = neuGeladen(id);
        EXPECT_EQ(gezeigt(w, 1), QStringList({g.gezeigt, g.gezeigt}));
    }

    const char* abgelehnt[] = {"99.999.999.999,995",    "100.000.000.000", "-100.000.000.000,00",
                               "12.345.678.901.234,56", "1E+11",           "899.999.999.999.999,00"};
    for (const char* t : abgelehnt) {
        SCOPED_TRACE(t);
        frmSchuelerIn* w = neuGeladen(id);
        const QStringList vorher = abbild();
        tippen(w, 1, QString::fromUtf8(t));
        boxen.clear();
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        EXPECT_EQ(boxen.texts(), std::vector<QString>{refused});
        EXPECT_TRUE(istFehler(w->txtBeitrag[1]));
        EXPECT_EQ(w->txtBeitrag[1]->text(), QString::fromUtf8(t));
        EXPECT_EQ(w->gehaltenerSchueler(), id);
        EXPECT_EQ(abbild(), vorher);
    }

    // Two fees within the bound whose sum is not: the sum box shows it, marked, and the save refuses it.
    frmSchuelerIn* w = neuGeladen(id);
    tippen(w, 0, "60.000.000.000");
    tippen(w, 1, "40.000.000.000");
    const QStringList vorher = abbild();
    boxen.clear();
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_EQ(w->txtBeitrag[7]->text(), "100000000000,00");
    EXPECT_EQ(boxen.texts(), std::vector<QString>{refused});
    EXPECT_TRUE(istFehler(w->txtBeitrag[7]));
    EXPECT_EQ(abbild(), vorher);
    tippen(w, 1, "39.999.999.999,99");
    boxen.clear();
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(boxen.texts().empty()) << boxen.texts().front().toStdString();
    EXPECT_EQ(gespeichert(id, 2), (std::vector<std::int64_t>{600000000000000, 399999999999900, 999999999999900}));
}

// Another workstation raises a fee meanwhile so that the sum of the fees would pass the bound: the
// correction refuses, naming the sum and the bound, and writes nothing.
TEST_F(Beitraege, ACorrectionWhoseSumWithAnotherWorkstationsFeePassesTheBoundIsRefused) {
    const int id = schueler("Adler", "Tim", "1a", 1);
    frmSchuelerIn* w = neuGeladen(id);
    tippen(w, 0, "60.000.000.000");
    QTest::keyClick(w->txtBeitrag[0], Qt::Key_Tab);
    ASSERT_EQ(w->txtBeitrag[7]->text(), "60000000000,00");
    plat::Connection pcB;
    pcB.open(db.path());
    pcB.execute("UPDATE Stammdaten SET Beitrag_1 = ?, Beitrag_7 = ? WHERE ID = ?",
                {plat::Value::currency(400000000000000), plat::Value::currency(400000000000000), id});
    const QStringList vorher = abbild();
    boxen.clear();
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_EQ(boxen.texts(),
              std::vector<QString>{"Die Summe der Beiträge betrüge mit den gespeicherten Beiträgen "
                                   "100.000.000.000,00 Euro. " +
                                   beitraege::kGrenzeText + " Die Änderungen wurden nicht gespeichert!"});
    EXPECT_EQ(abbild(), vorher);
    EXPECT_EQ(w->txtBeitrag[0]->text(), "60000000000,00");
}

// A fee of older data stored as a text, or with a part of a cent, is read by one rule: the box and the sum
// box, the pupil list's cell and its SUMME, and the sum a correction of another fee stores show the same
// amount; a text that is no amount is none anywhere. The stored text itself stays as the office left it.
TEST_F(Beitraege, AStoredFeeReadsAlikeInTheWindowTheListAndTheCorrectionsSum) {
    struct Fall {
        const char* gespeichert;  // Beitrag_0 as SQL writes it
        const char* box;          // fee box 0
        const char* zelle;        // its cell in the pupil list
        std::int64_t betrag;      // its amount to the cent, in ten-thousandths
    };
    const Fall faelle[] = {
        {"'1,234.50'", "1234,50", "1.234,50", 12345000},  // written the English way
        {"'1.234,50'", "1234,50", "1.234,50", 12345000},
        {"'12.5'", "12,50", "12,50", 125000},
        {"'1,234'", "1,23", "1,23", 12300},  // both ways readable: the German way
        {"'abc'", "", "", 0},
        {"12.345", "12,35", "12,35", 123500},
    };
    klasse("1a", {0, 1, 2, 3, 4}, "08:00", "12:00");
    DialogZustand::Dialog& d = gDialogZustand.frmDialog;
    d.cmbFiltern = {QStringLiteral("Alles auswählen"), QStringLiteral("Alles auswählen"),
                    QStringLiteral("Alles auswählen")};
    d.cmbSortieren = {QStringLiteral("Nachname"), QStringLiteral("Vorname")};
    d.chkBeitraege = true;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.gespeichert);
        db.execute("DELETE FROM Stammdaten");
        const int id = schueler("Abel", "Berta", "1a", 1, true,
                                {{"Beitrag_1", plat::Value::currency(30000)}, {"Beitrag_7", plat::Value::currency(1)}});
        db.execute(QStringLiteral("UPDATE Stammdaten SET Beitrag_0 = %1 WHERE ID = ?").arg(f.gespeichert), {id});
        schueler("Zorn", "Zoe", "1a", 1, true, {{"Beitrag_0", plat::Value::currency(10000)}});
        const plat::Value vorher = feld(id, "Beitrag_0");
        const QString summe = beitraege::Text(f.betrag + 30000);

        frmSchuelerIn* w = neuGeladen(id);
        EXPECT_EQ(gezeigt(w, 2), QStringList({f.box, "3,00", summe}));

        db.execute("UPDATE Einstellungen SET BeitragAktiv = 0 WHERE Feld LIKE 'Beitrag_%' AND Feld > 'Beitrag_1'");
        gListenNr = 115;
        mdlDatenAnzeigen::Spaltenkopf_Festlegen();
        Schuelerlisten::Liste_Stammdaten_Daten();
        const auto summen = Schuelerlisten::Beitragssummen();
        QStringList zellen, summenzeile;
        for (int c = 1; c <= gBericht.ListeSpalten; ++c)
            if (summen[static_cast<size_t>(c)]) {
                zellen << gBericht.ZelleLesen(1, c);
                summenzeile << plat::formatCurrency(*summen[static_cast<size_t>(c)]);
            }
        EXPECT_EQ(zellen, QStringList({f.zelle, "3,00"}));
        EXPECT_EQ(summenzeile, QStringList({plat::formatCurrency(f.betrag + 10000), "3,00"}));

        // Another fee corrected: the stored sum is what the window shows, the text fee stays as it was.
        tippen(w, 1, "4");
        QTest::keyClick(w->txtBeitrag[1], Qt::Key_Tab);
        EXPECT_EQ(w->txtBeitrag[7]->text(), beitraege::Text(f.betrag + 40000));
        boxen.clear();
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        EXPECT_TRUE(boxen.texts().empty()) << boxen.texts().front().toStdString();
        EXPECT_EQ(feld(id, "Beitrag_7").currencyTenThousandths(), f.betrag + 40000);
        EXPECT_EQ(feld(id, "Beitrag_0"), vorher);
    }
}

// The stored sum of three fees of 12,345 is 37,035 (SUMME 37,04), their boxes show 12,35 each: the loaded
// sum box shows 37,05, the sum of what the boxes show, and moving through the unchanged boxes with Tab is
// no input: nothing asks before it goes, and saving writes no fee and no sum.
TEST_F(Beitraege, MovingThroughUnchangedFeesIsNoInput) {
    klasse("1a", {0, 1, 2, 3, 4}, "08:00", "12:00");
    const plat::Value fee = plat::Value::currency(123450);
    const int id = schueler(
        "Acker", "Carla", "1a", 1, true,
        {{"Beitrag_0", fee}, {"Beitrag_1", fee}, {"Beitrag_2", fee}, {"Beitrag_7", plat::Value::currency(370350)}});
    frmSchuelerIn* w = neuGeladen(id);
    EXPECT_EQ(gezeigt(w, 3), QStringList({"12,35", "12,35", "12,35", "37,05"}));
    w->txtBeitrag[0]->setFocus(Qt::MouseFocusReason);
    for (int i = 0; i < 4; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(gezeigt(w, 3), QStringList({"12,35", "12,35", "12,35", "37,05"}));
    EXPECT_FALSE(w->Eingaben_Ungespeichert());
    // The search by the surname the box holds finds the pupil without asking about input.
    boxen.clear();
    w->Image1_Click();
    EXPECT_TRUE(boxen.texts().empty()) << boxen.texts().front().toStdString();
    const QStringList vorher = abbild();
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(boxen.texts().empty()) << boxen.texts().front().toStdString();
    EXPECT_EQ(abbild(), vorher);
}

}  // namespace
