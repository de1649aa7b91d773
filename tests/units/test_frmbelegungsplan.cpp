// The maximum-places editor against a real database file.
#include "einheiten_fixture.h"

#include "platform/forms.h"
#include "units/frmBelegungsplan_ME_LZ.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <limits>
#include <optional>

namespace {

using namespace einheitentest;

class Belegung : public EinheitenTest {
protected:
    void TearDown() override {
        plat::unload<frmBelegungsplan_ME_LZ>();
        EinheitenTest::TearDown();
    }

    // Shows a window and waits until the platform has run its activation.
    static void aktivieren(QWidget* w) {
        w->show();
        w->raise();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    frmBelegungsplan_ME_LZ* oeffnen(const QString& tag) {
        frmBelegungsplan_ME_LZ* w = plat::form<frmBelegungsplan_ME_LZ>();
        w->Tag = tag;
        w->Form_Activate();
        return w;
    }

    static QStringList zeile(const frmBelegungsplan_ME_LZ* w, int i) {
        const auto u = static_cast<size_t>(i);
        return {w->lblME_LZ[u]->text(),     w->lblZeit[u]->text(),      w->txtPlaetze_A[u]->text(),
                w->txtPlaetze_B[u]->text(), w->txtPlaetze_C[u]->text(), w->txtPlaetze_D[u]->text(),
                w->txtPlaetze_G[u]->text()};
    }
    QStringList gespeichert(const QString& kName, const QString& feld1) {
        const plat::Recordset rs = db.query(
            "SELECT ID, Feld2, Feld3, Feld4, Feld5, Feld6, Feld7, Feld8 FROM Parameter WHERE Bezeichnung = ? AND Feld1 "
            "= ?",
            {kName, feld1});
        QStringList l;
        for (int r = 0; r < rs.count(); ++r)
            for (int c = 0; c < rs.columnCount(); ++c) l << rs.at(r, c).toString();
        return l;
    }
};

TEST_F(Belegung, ZeigtDieEinheitenNachLangnamenMitIhrenGespeichertenPlaetzen) {
    einheit("GR1", "S", "Spät", "MO", "13:00", "13:45");
    einheit("GR1", "S", "Spät", "DI", "13:00", "13:45");
    einheit("GR1", "F", "Früh", "MO", "11:30", "12:15");
    einheit("GR1", "X", "Zwischen", "MO", "12:15", "13:00");
    einheit("GR2", "S", "Lernen", "MO", "14:00", "15:00");
    parameter("S", "ME", "13:00 - 13:45", "13:00 - 13:45 S", {{"Feld4", "10"}, {"Feld5", "12"}, {"Feld7", "5"}});
    parameter("F", "ME", "", "", {{"Feld4", "10"}, {"Feld5", "12"}, {"Feld7", "5"}, {"Feld8", "30"}});
    parameter("X", "ME", "", "", {{"Feld4", "0"}, {"Feld8", "0"}});
    parameter("S", "LZ", "", "", {{"Feld4", "99"}});

    frmBelegungsplan_ME_LZ* w = oeffnen("BelegungME");
    EXPECT_EQ(w->lblUE[0]->text(), "MENSA");
    EXPECT_EQ(w->caption(), "Belegungsplan");
    ASSERT_EQ(w->LetzteZeile, 2);
    EXPECT_EQ(zeile(w, 0), (QStringList{"Früh", "11:30 - 12:15", "10", "12", "", "5", "30"}));  // Feld8 as stored
    EXPECT_EQ(zeile(w, 1), (QStringList{"Spät", "13:00 - 13:45", "10", "12", "", "5", "27"}));  // the sum
    EXPECT_EQ(zeile(w, 2), (QStringList{"Zwischen", "12:15 - 13:00", "0", "", "", "", ""}));    // nothing above 0

    // Each activation builds the rows anew, once.
    w->Form_Activate();
    EXPECT_EQ(w->LetzteZeile, 2);
    EXPECT_EQ(w->lblME_LZ.size(), 3u);
    EXPECT_EQ(w->findChildren<QLineEdit*>().size(), 15);

    w = oeffnen("BelegungLZ");
    EXPECT_EQ(w->lblUE[0]->text(), "LERNZEIT");
    ASSERT_EQ(w->LetzteZeile, 0);
    EXPECT_EQ(zeile(w, 0), (QStringList{"Lernen", "14:00 - 15:00", "99", "", "", "", "99"}));
}

TEST_F(Belegung, SummeBeimVerlassenEinerBoxUndTexteWieGetippt) {
    einheit("GR1", "F", "Früh", "MO", "11:30", "12:15");
    frmBelegungsplan_ME_LZ* w = oeffnen("BelegungME");
    struct Fall {
        QStringList boxen;
        QString summe;
    };
    // A typed box counts as OK takes it: a German whole number 0..9999, "1.000" as 1000; any other text counts
    // no places (OK names it).
    const std::vector<Fall> faelle = {{{"10", "12", "", "5"}, "27"},
                                      {{"", "", "", ""}, "0"},
                                      {{"1.000", " 40 ", "0040", "9.999"}, "11079"},
                                      {{"abc", "3", "2,5", " 4 "}, "7"},
                                      {{"1E3", "-5", "10.000", "13,5"}, "0"},
                                      {{"99999999999999999999", "1", "1.00", "12.5"}, "1"}};
    for (const Fall& f : faelle) {
        w->txtPlaetze_A[0]->setText(f.boxen[0]);
        w->txtPlaetze_B[0]->setText(f.boxen[1]);
        w->txtPlaetze_C[0]->setText(f.boxen[2]);
        w->txtPlaetze_D[0]->setText(f.boxen[3]);
        w->Plaetze_Summe_Berechnen(0);
        EXPECT_EQ(w->txtPlaetze_G[0]->text(), f.summe) << f.boxen.join('|').toStdString();
    }
    // What the total counts, OK stores, clean.
    w->txtPlaetze_A[0]->setText("1.000");
    w->txtPlaetze_B[0]->setText(" 12 ");
    w->txtPlaetze_C[0]->setText("");
    w->txtPlaetze_D[0]->setText("0005");
    w->Plaetze_Summe_Berechnen(0);
    EXPECT_EQ(w->txtPlaetze_G[0]->text(), "1017");
    w->cmdOK_Click();
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_EQ(gespeichert("F", "ME"),
              (QStringList{"1", "11:30 - 12:15", "11:30 - 12:15 F", "1000", "12", "", "5", "1017"}));
    // A total typed by hand after the last box is stored as typed, clean.
    w = oeffnen("BelegungME");
    w->txtPlaetze_G[0]->setText("1.100");
    w->cmdOK_Click();
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_EQ(gespeichert("F", "ME").back(), "1100");
    EXPECT_FALSE(plat::isLoaded<frmBelegungsplan_ME_LZ>());
}

// OK takes German whole numbers 0 to 9999 ("9.999" too, stored as 9999) or nothing; anything else is named with
// its unit and box, nothing is stored and the window keeps what was typed.
TEST_F(Belegung, OKNimmtNurGanzeZahlenVon0Bis9999) {
    einheit("GR1", "F", "Früh", "MO", "11:30", "12:15");
    einheit("GR1", "S", "Spät", "MO", "13:00", "13:45");
    parameter("S", "ME", "13:00 - 13:45", "13:00 - 13:45 S", {{"ID", 1}, {"Feld4", "5"}});
    frmBelegungsplan_ME_LZ* w = oeffnen("BelegungME");
    aktivieren(w);
    const QStringList vorher = abbild();
    struct Fall {
        int zeile, box;
        QString text;
    };
    const std::vector<Fall> falsch = {
        {0, 0, "-7"},  {0, 1, "99999999999999999999"}, {0, 2, "abc"}, {1, 3, "2,5"}, {1, 4, "10000"}, {1, 0, "10.000"},
        {1, 1, "1.00"}};
    for (const Fall& f : falsch) {
        SCOPED_TRACE(f.text.toStdString());
        boxen.clear();
        for (int i = 0; i <= 1; ++i)
            for (QLineEdit* t :
                 {w->txtPlaetze_A[i], w->txtPlaetze_B[i], w->txtPlaetze_C[i], w->txtPlaetze_D[i], w->txtPlaetze_G[i]})
                t->setText("9999");
        QLineEdit* boxen5[5] = {w->txtPlaetze_A[f.zeile], w->txtPlaetze_B[f.zeile], w->txtPlaetze_C[f.zeile],
                                w->txtPlaetze_D[f.zeile], w->txtPlaetze_G[f.zeile]};
        boxen5[f.box]->setText(f.text);
        w->cmdOK->click();
        const QString einheit = f.zeile == 0 ? "Früh" : "Spät";
        const QString box = QStringList{"Klasse A", "Klasse B", "Klasse C", "Klasse D", "Gesamt"}[f.box];
        EXPECT_EQ(boxen.texts(),
                  std::vector<QString>{"Als maximale Belegung ist nur eine ganze Zahl von 0 bis 9999 möglich (oder "
                                       "ein leeres Feld). Bitte korrigieren Sie:\n\n" +
                                       einheit + ", " + box + ": „" + f.text + "“\n\nEs wurde nichts gespeichert!"});
        EXPECT_EQ(abbild(), vorher);
        ASSERT_TRUE(plat::isLoaded<frmBelegungsplan_ME_LZ>());
        EXPECT_EQ(boxen5[f.box]->text(), f.text);  // the input stays, its box has the focus
        EXPECT_EQ(QApplication::focusWidget(), boxen5[f.box]);
    }
    // Every fault at once, each named.
    boxen.clear();
    for (QLineEdit* t :
         {w->txtPlaetze_A[1], w->txtPlaetze_B[1], w->txtPlaetze_C[1], w->txtPlaetze_D[1], w->txtPlaetze_G[1]})
        t->clear();
    w->txtPlaetze_A[0]->setText("-7");
    w->txtPlaetze_B[0]->setText("99999999999999999999");
    w->txtPlaetze_C[0]->setText("abc");
    w->txtPlaetze_D[0]->setText("35");
    w->txtPlaetze_G[0]->setText("1000000000000028");
    w->cmdOK->click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Als maximale Belegung ist nur eine ganze Zahl von 0 bis 9999 "
                                                  "möglich (oder ein leeres Feld). Bitte korrigieren Sie:\n\nFrüh, "
                                                  "Klasse A: „-7“\nFrüh, Klasse B: „99999999999999999999“\nFrüh, "
                                                  "Klasse C: „abc“\nFrüh, Gesamt: „1000000000000028“\n\nEs wurde "
                                                  "nichts gespeichert!"});
    EXPECT_EQ(abbild(), vorher);

    // 0, 9999 and nothing are stored.
    boxen.clear();
    for (int i = 0; i <= 1; ++i) {
        w->txtPlaetze_A[i]->setText("0");
        w->txtPlaetze_B[i]->setText("9.999");
        w->txtPlaetze_C[i]->setText("");
        w->txtPlaetze_D[i]->setText("0");
        w->txtPlaetze_G[i]->setText("9999");
    }
    w->cmdOK->click();
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_EQ(gespeichert("F", "ME"),
              (QStringList{"2", "11:30 - 12:15", "11:30 - 12:15 F", "0", "9999", "", "0", "9999"}));
    EXPECT_FALSE(plat::isLoaded<frmBelegungsplan_ME_LZ>());
}

// The 0..9999 rule holds for what the user types, not for what the window computes: leaving box D with
// A 0, B 9999, C 35 and D 35 gives the total 10069, which OK stores as computed, without a message.
TEST_F(Belegung, EineBerechneteSummeUeber9999WirdOhneMeldungGespeichert) {
    einheit("GR1", "M", "Mittag", "MO", "12:00", "12:45");
    frmBelegungsplan_ME_LZ* w = oeffnen("BelegungME");
    aktivieren(w);
    w->txtPlaetze_A[0]->setFocus();
    for (const char* zahl : {"0", "9999", "35", "35"}) {
        QLineEdit* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(box, nullptr);
        QTest::keyClicks(box, zahl);
        QTest::keyClick(box, Qt::Key_Tab);
    }
    EXPECT_EQ(QApplication::focusWidget(), w->txtPlaetze_G[0]);
    EXPECT_EQ(w->txtPlaetze_G[0]->text(), "10069");
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_EQ(boxen.texts(), std::vector<QString>{});
    EXPECT_EQ(gespeichert("M", "ME"),
              (QStringList{"1", "12:00 - 12:45", "12:00 - 12:45 M", "0", "9999", "35", "35", "10069"}));
    EXPECT_FALSE(plat::isLoaded<frmBelegungsplan_ME_LZ>());
}

// A stored maximum counts as a number in the German form rounded to a whole one (a half to the even one),
// whatever its size; only a text that is no number is not set. The window's totals and the occupancy plans
// read it alike.
TEST(PlatzWert, EinGespeichertesMaximumZaehltAlsSeineGerundeteZahl) {
    constexpr long long kMax = std::numeric_limits<long long>::max();
    struct Fall {
        const char* text;
        long long wert;
    };
    const Fall faelle[] = {{"12,5", 12},
                           {"13,5", 14},
                           {"2,5", 2},
                           {"40", 40},
                           {" 40 ", 40},
                           {"12000", 12000},
                           {"99999999999", 99999999999},
                           {"1.000", 1000},
                           {"0,4", 0},
                           {"-7", -7},
                           {"1E3", 1000},
                           {"99999999999999999999", kMax},
                           {"1E400", kMax},
                           {"-1E400", std::numeric_limits<long long>::min()},
                           {"abc", 0},
                           {"", 0},
                           {"12.5", 0},
                           {"12,5 Plätze", 0}};
    for (const Fall& f : faelle) EXPECT_EQ(mdlBelegungsplan::Platz_Wert(QString::fromUtf8(f.text)), f.wert) << f.text;
}

// What an older version, an import or a restore stored is shown as stored (the total too when it holds a number
// greater than 0, "12,5" and "0,4" included), and OK writes every box the user did not change back exactly as it
// was stored, blanks and Null included; a box typed into keeps the window's rules. A total shown as the sum of
// A..D (the stored one is no number) is stored as computed.
TEST_F(Belegung, GespeicherteWerteWerdenGezeigtUndUnveraendertZurueckgeschrieben) {
    einheit("GR1", "F", "Früh", "MO", "11:30", "12:15");
    einheit("GR1", "S", "Spät", "MO", "13:00", "13:45");
    einheit("GR1", "Z", "Zwischen", "MO", "12:15", "13:00");
    parameter("F", "ME", "11:30 - 12:15", "11:30 - 12:15 F",
              {{"ID", 1}, {"Feld4", "12,5"}, {"Feld5", " 40 "}, {"Feld6", "99999999999"}, {"Feld8", "12,5"}});
    parameter("S", "ME", "13:00 - 13:45", "13:00 - 13:45 S",
              {{"ID", 2}, {"Feld4", "13,5"}, {"Feld5", "abc"}, {"Feld6", "12000"}, {"Feld7", "-7"}, {"Feld8", "0,4"}});
    parameter("Z", "ME", "12:15 - 13:00", "12:15 - 13:00 Z",
              {{"ID", 3}, {"Feld4", "2,5"}, {"Feld5", "1.000"}, {"Feld6", ""}, {"Feld8", "abc"}});
    const QStringList gespeichertF = gespeichert("F", "ME"), gespeichertS = gespeichert("S", "ME");
    auto feld7IstNull = [&] { return db.scalar("SELECT Feld7 IS NULL FROM Parameter WHERE ID = 1").toLong() == 1; };
    ASSERT_TRUE(feld7IstNull());

    frmBelegungsplan_ME_LZ* w = oeffnen("BelegungME");
    EXPECT_EQ(zeile(w, 0), (QStringList{"Früh", "11:30 - 12:15", "12,5", " 40 ", "99999999999", "", "12,5"}));
    EXPECT_EQ(zeile(w, 1), (QStringList{"Spät", "13:00 - 13:45", "13,5", "abc", "12000", "-7", "0,4"}));
    EXPECT_EQ(zeile(w, 2), (QStringList{"Zwischen", "12:15 - 13:00", "2,5", "1.000", "", "", "1002"}));

    // A typed "7,5" is refused like any typed text that is no whole number 0..9999; nothing is stored.
    w->txtPlaetze_A[0]->setText("7,5");
    w->cmdOK->click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{mdlBelegungsplan::Meldung_Ungueltig({"Früh, Klasse A: „7,5“"})});
    EXPECT_EQ(gespeichert("F", "ME"), gespeichertF);
    ASSERT_TRUE(plat::isLoaded<frmBelegungsplan_ME_LZ>());

    // Typed "12" instead: that box is stored as typed, every other box as it was stored.
    boxen.clear();
    w->txtPlaetze_A[0]->setText(" 12");
    w->cmdOK->click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{});
    EXPECT_FALSE(plat::isLoaded<frmBelegungsplan_ME_LZ>());
    EXPECT_EQ(gespeichert("F", "ME"),
              (QStringList{"1", "11:30 - 12:15", "11:30 - 12:15 F", "12", " 40 ", "99999999999", "", "12,5"}));
    EXPECT_TRUE(feld7IstNull());
    EXPECT_EQ(gespeichert("S", "ME"), gespeichertS);
    EXPECT_EQ(gespeichert("Z", "ME"),
              (QStringList{"3", "12:15 - 13:00", "12:15 - 13:00 Z", "2,5", "1.000", "", "", "1002"}));

    // OK without typing while another workstation changed a stored total meanwhile: nothing is written, its
    // value stays, and the window shows it; a second OK writes it back as it is.
    w = oeffnen("BelegungME");
    andererArbeitsplatz([&] { db.execute("UPDATE Parameter SET Feld8 = '15' WHERE Bezeichnung = 'S'"); });
    const QStringList anderswo = abbild();
    boxen.clear();
    w->cmdOK->click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{mdlBelegungsplan::Meldung_Veraendert({"Spät"})});
    EXPECT_EQ(abbild(), anderswo);
    EXPECT_EQ(zeile(w, 1).back(), "15");
    w->cmdOK->click();
    EXPECT_FALSE(plat::isLoaded<frmBelegungsplan_ME_LZ>());
    EXPECT_EQ(abbild(), anderswo);
}

TEST_F(Belegung, SpeichernNummeriertNeueZeilenUndTrenntMensaVonLernzeit) {
    einheit("GR1", "A", "Anfang", "MO", "11:30", "12:15");
    einheit("GR1", "S", "Spät", "MO", "13:00", "13:45");
    einheit("GR2", "S", "Lernen", "MO", "14:00", "15:00");
    parameter("S", "ME", "alt", "alt");  // as the unit editor adds it: no ID
    parameter("S", "LZ", "14:00 - 15:00", "14:00 - 15:00 S", {{"ID", 7}, {"Feld4", "99"}});

    frmBelegungsplan_ME_LZ* w = oeffnen("BelegungME");
    ASSERT_EQ(w->LetzteZeile, 1);
    w->txtPlaetze_A[0]->setText("3");
    w->txtPlaetze_B[1]->setText("4");
    w->cmdOK_Click();
    EXPECT_EQ(gespeichert("A", "ME"), (QStringList{"8", "11:30 - 12:15", "11:30 - 12:15 A", "3", "", "", "", ""}));
    EXPECT_EQ(gespeichert("S", "ME"), (QStringList{"", "13:00 - 13:45", "13:00 - 13:45 S", "", "4", "", "", ""}));
    EXPECT_EQ(gespeichert("S", "LZ"), (QStringList{"7", "14:00 - 15:00", "14:00 - 15:00 S", "99", "", "", "", ""}));
    EXPECT_TRUE(boxen.shown().empty());
}

TEST_F(Belegung, GetippteZahlenBleibenBeimWegZumHauptfensterUndZurueck) {
    einheit("GR1", "F", "Früh", "MO", "11:30", "12:15");
    parameter("F", "ME", "11:30 - 12:15", "11:30 - 12:15 F", {{"Feld4", "10"}});
    plat::Form haupt;  // stands for the main window
    haupt.setObjectName("haupt");
    frmBelegungsplan_ME_LZ* w = plat::form<frmBelegungsplan_ME_LZ>();
    w->Tag = "BelegungME";
    aktivieren(w);
    ASSERT_EQ(w->LetzteZeile, 0);
    EXPECT_EQ(w->txtPlaetze_A[0]->text(), "10");

    // Nothing typed: coming back reads the rows anew, a unit added meanwhile included.
    einheit("GR1", "S", "Spät", "MO", "13:00", "13:45");
    aktivieren(&haupt);
    aktivieren(w);
    ASSERT_EQ(w->LetzteZeile, 1);

    // Typed: coming back keeps the numbers.
    w->txtPlaetze_A[0]->selectAll();
    QTest::keyClicks(w->txtPlaetze_A[0], "25");
    QTest::keyClicks(w->txtPlaetze_C[1], "4");
    aktivieren(&haupt);
    einheit("GR1", "Z", "Zwischen", "MO", "12:15", "13:00");
    aktivieren(w);
    EXPECT_EQ(w->LetzteZeile, 1);
    EXPECT_EQ(w->txtPlaetze_A[0]->text(), "25");
    EXPECT_EQ(w->txtPlaetze_C[1]->text(), "4");
    w->cmdOK->click();
    EXPECT_EQ(gespeichert("F", "ME").mid(3, 1), QStringList{"25"});
    EXPECT_EQ(gespeichert("S", "ME").mid(5, 1), QStringList{"4"});
}

// What the window puts into the boxes itself (the stored values, a total it computes when a box is left) is no
// input, nor a box typed back to what it showed; a box the user changed is: BEENDEN and the close box ask first, Nein
// keeps the window with the input, Ja closes it and stores nothing.
TEST_F(Belegung, BeendenUndSchliessfeldFragenVorGetipptenZahlen) {
    einheit("GR1", "F", "Früh", "MO", "11:30", "12:15");
    parameter("F", "ME", "11:30 - 12:15", "11:30 - 12:15 F", {{"Feld4", "10"}, {"Feld8", "30"}});
    const QStringList vorher = abbild();
    struct Fall {
        const char* name;
        std::function<void(frmBelegungsplan_ME_LZ*)> schliessen;
    };
    const Fall faelle[] = {{"BEENDEN", [](frmBelegungsplan_ME_LZ* w) { w->cmdBeenden->click(); }},
                           {"close box", [](frmBelegungsplan_ME_LZ* w) { w->close(); }}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        boxen.clear();
        frmBelegungsplan_ME_LZ* w = plat::form<frmBelegungsplan_ME_LZ>();
        w->Tag = "BelegungME";
        aktivieren(w);
        ASSERT_EQ(w->txtPlaetze_G[0]->text(), "30");
        w->txtPlaetze_A[0]->setFocus();
        w->txtPlaetze_B[0]->setFocus();  // box A left: the window computes the total
        EXPECT_EQ(w->txtPlaetze_G[0]->text(), "10");
        QTest::keyClicks(w->txtPlaetze_C[0], "7");
        QTest::keyClick(w->txtPlaetze_C[0], Qt::Key_Backspace);
        EXPECT_FALSE(w->Eingaben_Ungespeichert());

        QTest::keyClicks(w->txtPlaetze_C[0], "7");
        boxen.answer(plat::mb::No);
        f.schliessen(w);
        ASSERT_EQ(boxen.shown().size(), 1u);
        EXPECT_EQ(boxen.shown()[0].text, "Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?");
        EXPECT_EQ(boxen.shown()[0].title, "Belegungsplan");
        EXPECT_EQ(boxen.shown()[0].style, plat::mb::YesNo + plat::mb::Question + plat::mb::DefaultButton2);
        ASSERT_TRUE(plat::isLoaded<frmBelegungsplan_ME_LZ>());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->txtPlaetze_C[0]->text(), "7");

        boxen.answer(plat::mb::Yes);
        f.schliessen(w);
        EXPECT_EQ(boxen.shown().size(), 2u);
        EXPECT_FALSE(plat::isLoaded<frmBelegungsplan_ME_LZ>());
        EXPECT_EQ(abbild(), vorher);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Nothing typed: closed without a question.
    boxen.clear();
    frmBelegungsplan_ME_LZ* w = oeffnen("BelegungME");
    w->cmdBeenden->click();
    EXPECT_TRUE(boxen.texts().empty());
    EXPECT_FALSE(plat::isLoaded<frmBelegungsplan_ME_LZ>());
}

TEST_F(Belegung, AnderswoGeaenderteZeileWirdNichtUeberschrieben) {
    struct Fall {
        const char* name;
        std::function<void(std::int64_t spaet)> anderswo;
        QStringList zeileSpaet;  // row "Spät" after the refusal: name, time, A..D, total
    };
    const std::vector<Fall> faelle = {
        {"Plätze geändert",
         [&](std::int64_t) {
             andererArbeitsplatz([&] { db.execute("UPDATE Parameter SET Feld4 = '7' WHERE Bezeichnung = 'S'"); });
         },
         {"Spät", "13:00 - 13:45", "7", "", "", "", "7"}},
        {"Zeit der Einheit korrigiert",
         [&](std::int64_t spaet) { andererArbeitsplatzKorrigiert("GR1", spaet, "13:00", "13:50"); },
         {"Spät", "13:00 - 13:50", "", "", "", "", ""}},
        {"Zeile gelöscht",
         [&](std::int64_t) {
             andererArbeitsplatz([&] { db.execute("DELETE FROM Parameter WHERE Bezeichnung = 'S'"); });
         },
         {"Spät", "13:00 - 13:45", "", "", "", "", ""}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (const char* t : {"GR1", "Parameter"}) db.execute(QStringLiteral("DELETE FROM %1").arg(t));
        einheit("GR1", "F", "Früh", "MO", "11:30", "12:15");
        const std::int64_t spaet = einheit("GR1", "S", "Spät", "MO", "13:00", "13:45");
        parameter("F", "ME", "11:30 - 12:15", "11:30 - 12:15 F", {{"ID", 1}});
        parameter("S", "ME", "13:00 - 13:45", "13:00 - 13:45 S", {{"ID", 2}});
        frmBelegungsplan_ME_LZ* w = oeffnen("BelegungME");
        w->txtPlaetze_A[0]->setText("25");
        w->txtPlaetze_B[1]->setText("9");
        f.anderswo(spaet);
        const QStringList anderswo = abbild();
        boxen.clear();

        w->cmdOK->click();
        EXPECT_EQ(boxen.texts(), std::vector<QString>{mdlBelegungsplan::Meldung_Veraendert({"Spät"})});
        EXPECT_EQ(abbild(), anderswo);
        ASSERT_TRUE(plat::isLoaded<frmBelegungsplan_ME_LZ>());
        // The changed row shows what is stored now; the other keeps what was typed, which still counts as typed.
        EXPECT_EQ(zeile(w, 0), (QStringList{"Früh", "11:30 - 12:15", "25", "", "", "", ""}));
        EXPECT_EQ(zeile(w, 1), f.zeileSpaet);
        EXPECT_TRUE(w->Eingaben_Ungespeichert());

        // A second OK stores what the window shows now.
        w->cmdOK->click();
        EXPECT_FALSE(plat::isLoaded<frmBelegungsplan_ME_LZ>());
        EXPECT_EQ(gespeichert("F", "ME").mid(3, 1), QStringList{"25"});
        EXPECT_EQ(gespeichert("S", "ME").mid(1, 3),
                  f.zeileSpaet.mid(1, 1) + QStringList{f.zeileSpaet[1] + " S"} + f.zeileSpaet.mid(2, 1));
    }
}

// "Mittag spät" has another end on Tuesday: its weekday rows give two times but one stored row.
class EinheitMitZweiZeiten : public Belegung {
protected:
    void SetUp() override {
        Belegung::SetUp();
        einheit("GR1", "M", "Mittag", "MO", "12:30", "13:00");
        einheit("GR1", "MS", "Mittag spät", "MO", "13:15", "13:45");
        einheit("GR1", "MS", "Mittag spät", "DI", "13:15", "13:50");
        einheit("GR1", "MS", "Mittag spät", "MI", "13:15", "13:45");
        parameter("M", "ME", "12:30 - 13:00", "12:30 - 13:00 M", {{"ID", 1}, {"Feld4", "20"}});
    }

    // Another workstation opens its maximum-places window, types into the row of `kName` and saves.
    static void andererArbeitsplatzSpeichert(const QString& kName, const QString& a) {
        const QByteArray name = qgetenv("ComputerName");
        qputenv("ComputerName", "PC-B");
        mdlAllgemein::Datenbank_Oeffnen();
        auto zeilen = mdlBelegungsplan::Belegung_Einlesen(Gruppe::Mensa);
        for (auto& z : zeilen)
            if (z.kName == kName) z.plaetze[0] = a;
        EXPECT_EQ(mdlBelegungsplan::Belegung_Speichern(Gruppe::Mensa, zeilen), mdlBelegungsplan::Ergebnis::Gespeichert);
        mdlAllgemein::Datenbank_Schliessen();
        qputenv("ComputerName", name);
    }
};

TEST_F(EinheitMitZweiZeiten, ZeigtEineZeileUndSpeichertDieGetippteZahl) {
    // The stored row keeps its time while it is one of the unit's own; else it takes the last one shown.
    struct Fall {
        const char* name;
        std::optional<QStringList> gespeichert;  // Feld2, Feld3 before; none: no stored row
        QStringList danach;                      // ID, Feld2, Feld3 after the save
    };
    const std::vector<Fall> faelle = {
        {"erste Zeit gespeichert",
         QStringList{"13:15 - 13:45", "13:15 - 13:45 MS"},
         {"2", "13:15 - 13:45", "13:15 - 13:45 MS"}},
        {"zweite Zeit gespeichert",
         QStringList{"13:15 - 13:50", "13:15 - 13:50 MS"},
         {"2", "13:15 - 13:50", "13:15 - 13:50 MS"}},
        {"fremde Zeit gespeichert",
         QStringList{"13:00 - 13:45", "13:00 - 13:45 MS"},
         {"2", "13:15 - 13:50", "13:15 - 13:50 MS"}},
        {"keine Zeile gespeichert", std::nullopt, {"2", "13:15 - 13:50", "13:15 - 13:50 MS"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db.execute("DELETE FROM Parameter WHERE Bezeichnung = 'MS'");
        if (f.gespeichert)
            parameter("MS", "ME", (*f.gespeichert)[0], (*f.gespeichert)[1], {{"ID", 2}, {"Feld4", "40"}});
        frmBelegungsplan_ME_LZ* w = oeffnen("BelegungME");
        ASSERT_EQ(w->LetzteZeile, 1);
        EXPECT_EQ(zeile(w, 0), (QStringList{"Mittag", "12:30 - 13:00", "20", "", "", "", "20"}));
        const QString a = f.gespeichert ? "40" : "";
        EXPECT_EQ(zeile(w, 1), (QStringList{"Mittag spät", "13:15 - 13:45 / 13:15 - 13:50", a, "", "", "", a}));
        // Both times do not fit the column: it shows the first whole and "…", the tooltip both.
        QLabel* zeit = w->lblZeit[1];
        EXPECT_EQ(zeit->toolTip(), "13:15 - 13:45 / 13:15 - 13:50");
        QLabel vergleich(zeit->parentWidget());
        vergleich.setFont(zeit->font());
        vergleich.setGeometry(zeit->geometry());
        vergleich.setText(QStringLiteral("13:15 - 13:45\u2026"));
        EXPECT_EQ(zeit->grab().toImage(), vergleich.grab().toImage());

        w->txtPlaetze_A[1]->setText("30");
        w->txtPlaetze_B[1]->setText("2");
        w->Plaetze_Summe_Berechnen(1);
        w->cmdOK->click();
        EXPECT_TRUE(boxen.shown().empty());
        EXPECT_FALSE(plat::isLoaded<frmBelegungsplan_ME_LZ>());
        EXPECT_EQ(gespeichert("MS", "ME"), (f.danach + QStringList{"30", "2", "", "", "32"}));
    }
}

TEST_F(EinheitMitZweiZeiten, NurDieAnderswoGeaenderteEinheitWirdGenannt) {
    parameter("MS", "ME", "13:15 - 13:45", "13:15 - 13:45 MS", {{"ID", 2}, {"Feld4", "40"}});
    struct Fall {
        const char* name;
        std::function<void()> anderswo;
        QStringList genannt;
    };
    const std::vector<Fall> faelle = {
        // Its window stores every row: the total it showed for "Mittag spät" and its time as they were.
        {"Mittag im Fenster geändert", [&] { andererArbeitsplatzSpeichert("M", "21"); }, {"Mittag"}},
        {"Mittag und die gezeigte Summe geschrieben",
         [&] {
             andererArbeitsplatz([&] {
                 db.execute("UPDATE Parameter SET Feld4 = '22' WHERE Bezeichnung = 'M'");
                 db.execute("UPDATE Parameter SET Feld8 = '40' WHERE Bezeichnung = 'MS'");
             });
         },
         {"Mittag"}},
        {"Mittag spät im Fenster geändert", [&] { andererArbeitsplatzSpeichert("MS", "41"); }, {"Mittag spät"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db.execute(
            "UPDATE Parameter SET Feld4 = '20', Feld5 = NULL, Feld6 = NULL, Feld7 = NULL, Feld8 = NULL WHERE "
            "Bezeichnung = 'M'");
        db.execute(
            "UPDATE Parameter SET Feld2 = '13:15 - 13:45', Feld3 = '13:15 - 13:45 MS', Feld4 = '40', Feld5 = "
            "NULL, Feld6 = NULL, Feld7 = NULL, Feld8 = NULL WHERE Bezeichnung = 'MS'");
        frmBelegungsplan_ME_LZ* w = oeffnen("BelegungME");
        ASSERT_EQ(w->LetzteZeile, 1);
        w->txtPlaetze_C[0]->setText("5");
        w->txtPlaetze_C[1]->setText("6");
        f.anderswo();
        const QStringList anderswo = abbild();
        boxen.clear();

        w->cmdOK->click();
        EXPECT_EQ(boxen.texts(), std::vector<QString>{mdlBelegungsplan::Meldung_Veraendert(f.genannt)});
        EXPECT_EQ(abbild(), anderswo);
        // The unit not named keeps what was typed; a second OK stores it.
        const int andere = f.genannt[0] == "Mittag" ? 1 : 0;
        EXPECT_EQ(w->txtPlaetze_C[static_cast<size_t>(andere)]->text(), andere ? "6" : "5");
        w->cmdOK->click();
        EXPECT_FALSE(plat::isLoaded<frmBelegungsplan_ME_LZ>());
        EXPECT_EQ(gespeichert(andere ? "MS" : "M", "ME")[5], andere ? "6" : "5");
    }
}

TEST_F(Belegung, OhneEinheitKeineZeileUndOKSpeichertNichts) {
    frmBelegungsplan_ME_LZ* w = oeffnen("BelegungLZ");
    EXPECT_EQ(w->LetzteZeile, -1);
    EXPECT_TRUE(w->txtPlaetze_A[0]->isHidden());
    EXPECT_TRUE(w->lblME_LZ[0]->isHidden());
    w->cmdOK_Click();
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Parameter"), 0);
    EXPECT_TRUE(boxen.shown().empty());
}

TEST_F(Belegung, RahmenFensterUndKnoepfeWachsenMitDenZeilen) {
    einheit("GR1", "A", "Anfang", "MO", "11:30", "12:15");
    frmBelegungsplan_ME_LZ* w = oeffnen("BelegungME");
    // One row: frame 1375 twips high, buttons at 2125; each further row adds 460 to both and to the window.
    EXPECT_EQ(w->frmBelegungMax->height(), plat::twips(1375));
    EXPECT_EQ(w->cmdOK->y(), plat::twips(2125));
    const int fenster1 = w->height();
    einheit("GR1", "B", "Beginn", "MO", "12:30", "13:15");
    w->Form_Activate();
    EXPECT_EQ(w->frmBelegungMax->height(), plat::twips(1375 + 460));
    EXPECT_EQ(w->cmdOK->y(), plat::twips(2125 + 460));
    EXPECT_NEAR(w->height() - fenster1, plat::twips(460), 1);
    EXPECT_NEAR(w->txtPlaetze_A[1]->y() - w->txtPlaetze_A[0]->y(), plat::twips(460), 1);
}

}  // namespace
