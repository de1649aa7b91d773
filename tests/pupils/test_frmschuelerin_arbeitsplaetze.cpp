// The pupil window against changes another workstation (PC-B) makes while this one (PC-A) holds a pupil:
// the school-year change, the class assignment and plain writes on a second connection.
#include "notes/frmSCH_Notiz.h"
#include "platform/textfile.h"
#include "pupils/mdlSchuelerDaten.h"
#include "shell/mdlFehler.h"
#include "test_frmschuelerin_fixture.h"
#include "units/mdlKlassenZuweisung.h"

#include <QApplication>
#include <QGroupBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <ostream>

using namespace fenstertest;

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class Arbeitsplaetze : public SchuelerFenster {
protected:
    // Runs a writer of workstation PC-B, as the main window would there, and forgets its messages.
    void aufPcB(const std::function<void()>& schreiben) {
        gPCName = QStringLiteral("PC-B");
        schreiben();
        gPCName = QStringLiteral("PC-A");
        boxen.clear();
    }
    void schuljahrWechseln() {
        aufPcB([] {
            gHoechsteSchulstufe = 4;
            ASSERT_TRUE(mdlSchuelerDaten::Wechsel_Schuljahr_Durchfuehren());
        });
    }
    void mensaZuweisen(const QString& klasse, const QString& einheit) {
        aufPcB([&] {
            mdlAllgemein::Datenbank_Oeffnen();
            ASSERT_EQ(mdlKlassenZuweisung::Klasse_ME_LZ_AG_Zuordnen(mdlEinheiten::Gruppe::Mensa,
                                                                    {klasse, QStringLiteral("MO"), einheit}),
                      mdlKlassenZuweisung::Ergebnis::Uebergeben)
                << boxen.texts().front().toStdString();
            mdlAllgemein::Datenbank_Schliessen();
        });
    }
    // The two canteen slots of Monday, as the unit editor stores them.
    void mensaSlots() {
        for (const auto& [zeit, name] : {std::pair{"12:00 - 12:30", "M1"}, std::pair{"12:30 - 13:00", "M2"}})
            db.insert("GR1", {{"Tag", "MO"},
                              {"Zeit", zeit},
                              {"K_Name", name},
                              {"Zeit_Von", plat::Value::time(QTime::fromString(QString(zeit).left(5), "hh:mm"))},
                              {"Zeit_K_Name", QString(zeit) + " " + name}});
    }
    // The refusal of a field changed on both workstations; the values as it quotes them ("„2b“", "(leer)").
    static QString geaendert(const QString& feld, const QString& vorher, const QString& jetzt, const QString& eingabe) {
        return "Das Feld „" + feld + "“ wurde inzwischen an einem anderen Arbeitsplatz von " + vorher + " auf " +
               jetzt + " geändert. Ihre Eingabe: " + eingabe +
               ". Die Änderungen wurden nicht gespeichert! Wenn Sie erneut speichern, wird Ihre Eingabe in diesem "
               "Feld übernommen.";
    }
    static QString z(const QString& wert) { return "„" + wert + "“"; }
    // What the window shows of the values stored at the other workstation.
    static QString angezeigt(const frmSchuelerIn* w) {
        return w->frmKonflikt->isVisibleTo(w) ? w->lblKonflikt->text() : QString();
    }
};

const QString kM1 = QStringLiteral("12:00 - 12:30 M1");
const QString kM2 = QStringLiteral("12:30 - 13:00 M2");

TEST_F(Arbeitsplaetze, WhatAnotherWorkstationChangedMeanwhileStaysWhenTheUserSavesOtherFields) {
    mensaSlots();
    const int mia = schueler("Bauer", "Mia", "2d", 2, true, {{"GR1_MO", kM2}});
    const int tom = schueler("Kurz", "Tom", "2d", 2, true, {{"GR1_MO", kM2}});
    for (const char* k : {"2d", "3d"}) klasse(k, {0, 1, 2, 3, 4}, "08:00", "11:30");
    frmSchuelerIn* w = oeffnen(Modus::Korrektur, 1);
    ASSERT_EQ(w->gehaltenerSchueler(), mia);
    ASSERT_EQ(w->cmbGR1[0]->currentText(), kM2);

    w->txtSCH[1]->setText("Mina");
    schuljahrWechseln();       // Mia is now 3d, level 3
    mensaZuweisen("3d", kM1);  // and the whole of 3d eats in M1 on Monday
    w->cmdOK_Click();

    EXPECT_TRUE(boxen.texts().empty());
    EXPECT_EQ(feld(mia, "SCH_Vorname").toString(), "Mina");
    EXPECT_EQ(feld(mia, "Klasse").toString(), "3d");
    EXPECT_EQ(feld(mia, "Schulstufe").toLong(), 3);
    EXPECT_EQ(feld(mia, "Kl_Nr").toString(), "d");
    for (int id : {mia, tom}) EXPECT_EQ(feld(id, "GR1_MO").toString(), kM1);
    // The window shows her again as she is stored now, under its lock.
    EXPECT_EQ(feld(mia, "PC_Name").toString(), "PC-A");
    EXPECT_EQ(w->gehaltenerSchueler(), mia);
    EXPECT_EQ(w->txtSCH[3]->text(), "3d");
    EXPECT_EQ(w->cmbGR1[0]->currentText(), kM1);
}

// The refusal names the field by the label the window shows it under, the value the other workstation
// stored and the user's input; the input stays, and the window shows the stored value beside it, with
// the field marked and its tab in front.
TEST_F(Arbeitsplaetze, AFieldChangedOnBothWorkstationsIsRefusedByNameAndTheInputStays) {
    struct Fall {
        const char* name;
        std::function<void()> pcB;
        std::function<void(frmSchuelerIn*)> eingabe;
        QString feldname, vorher, jetzt, eingegeben;  // as the message quotes them
        QWidget* (*feld)(frmSchuelerIn*);
        int tab;  // in front afterwards (2, the fees, before)
    };
    const std::vector<Fall> faelle = {
        {"school-year change against a new class", [this] { schuljahrWechseln(); },
         [](frmSchuelerIn* w) { w->txtSCH[3]->setText("2e"); }, "Klasse", z("2d"), z("3d"), z("2e"),
         [](frmSchuelerIn* w) -> QWidget* { return w->txtSCH[3]; }, 2},
        {"class assignment against another slot", [this] { mensaZuweisen("2d", kM1); },
         [](frmSchuelerIn* w) { w->cmbGR1[0]->setCurrentIndex(0); }, "MENSA MO", z(kM2), z(kM1), "(leer)",
         [](frmSchuelerIn* w) -> QWidget* { return w->cmbGR1[0]; }, 0},
        // a contact row under the label the settings give it
        {"contact written elsewhere",
         [this] { db.execute("UPDATE Stammdaten SET GV_Name1 = 'Berg', GV_Vorname1 = 'Ole'"); },
         [](frmSchuelerIn* w) { w->txtGV1[0]->setText("Bauer"); }, "Kontakt 1: Name der Mutter", "(leer)", z("Berg"),
         z("Bauer"), [](frmSchuelerIn* w) -> QWidget* { return w->txtGV1[0]; }, 1},
    };
    db.execute("UPDATE Einstellungen SET Bezeichnung = 'Name der Mutter:' WHERE Feld = 'Kontakt' AND Nummer = 0");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db.execute("DELETE FROM Stammdaten");
        db.execute("DELETE FROM GR1");
        mensaSlots();
        const int mia = schueler("Bauer", "Mia", "2d", 2, true, {{"GR1_MO", kM2}});
        frmSchuelerIn* w = oeffnen(Modus::Korrektur, 1);
        ASSERT_EQ(w->gehaltenerSchueler(), mia);

        w->txtSCH[1]->setText("Mina");
        f.eingabe(w);
        w->SSTab1->setCurrentIndex(2);
        f.pcB();
        const QStringList vorher = abbild();
        const QString klasse = w->txtSCH[3]->text();
        EXPECT_EQ(angezeigt(w), "");
        w->cmdOK_Click();

        EXPECT_EQ(boxen.texts(), std::vector<QString>{geaendert(f.feldname, f.vorher, f.jetzt, f.eingegeben)});
        EXPECT_EQ(abbild(), vorher);
        EXPECT_EQ(w->gehaltenerSchueler(), mia);
        EXPECT_EQ(w->txtSCH[1]->text(), "Mina");
        EXPECT_EQ(w->txtSCH[3]->text(), klasse);
        EXPECT_TRUE(
            angezeigt(w).split('\n').contains(f.feldname + ": " + f.jetzt + " (Ihre Eingabe: " + f.eingegeben + ")"))
            << angezeigt(w).toStdString();
        EXPECT_TRUE(istFehler(f.feld(w)));
        EXPECT_EQ(f.feld(w)->toolTip(), "An einem anderen Arbeitsplatz gespeichert: " + f.jetzt);
        EXPECT_EQ(w->SSTab1->currentIndex(), f.tab);
        boxen.clear();
    }
}

// A deactivated pupil re-activated with input typed while PC-B changed her row: a field only PC-B changed stays as
// PC-B stored it, and she is active with PC-A's fields. A field both changed is refused by name: nothing is written,
// she stays deactivated, and the window keeps the input and shows PC-B's value; AKTIVIEREN again takes the input.
TEST_F(Arbeitsplaetze, AReActivationWithInputTypedKeepsOtherChangesAndRefusesAFieldChangedOnBothSides) {
    for (const char* k : {"2d", "3d"}) klasse(k, {0, 1, 2, 3, 4}, "08:00", "11:30");
    const int mia = schueler("Bauer", "Mia", "2d", 2, false);
    frmSchuelerIn* w = oeffnen(Modus::Aktivieren, 1);
    ASSERT_EQ(w->gehaltenerSchueler(), mia);
    w->txtSCH[1]->setText("Mina");
    w->txtSCH[3]->setText("3d");
    andererArbeitsplatz([&] { db.execute("UPDATE Stammdaten SET GV_Name1 = 'Berg' WHERE ID = ?", {mia}); });
    w->cmdOK_Click();
    EXPECT_TRUE(boxen.texts().empty()) << boxen.texts().front().toStdString();
    EXPECT_EQ(feld(mia, "SCH_Vorname").toString(), "Mina");
    EXPECT_EQ(feld(mia, "Klasse").toString() + feld(mia, "Schulstufe").toString() + feld(mia, "Kl_Nr").toString(),
              "3d3d");
    EXPECT_EQ(feld(mia, "GV_Name1").toString(), "Berg");
    EXPECT_TRUE(feld(mia, "aktiv").toBool());
    EXPECT_EQ(w->gehaltenerSchueler(), 0);

    db.execute("UPDATE Stammdaten SET aktiv = 0, SCH_Vorname = 'Mia', GV_Name1 = NULL WHERE ID = ?", {mia});
    w = oeffnen(Modus::Aktivieren, 1);
    ASSERT_EQ(w->gehaltenerSchueler(), mia);
    w->txtSCH[1]->setText("Mina");
    w->txtGV1[0]->setText("Bauer");
    andererArbeitsplatz([&] { db.execute("UPDATE Stammdaten SET SCH_Vorname = 'Mara' WHERE ID = ?", {mia}); });
    const QStringList vorher = abbild();
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{QStringLiteral(
                                 "Das Feld „Vorname“ wurde inzwischen an einem anderen Arbeitsplatz von „Mia“ auf "
                                 "„Mara“ geändert. Ihre Eingabe: „Mina“. Der Datensatz wurde nicht aktiviert, die "
                                 "Änderungen wurden nicht gespeichert! Wenn Sie erneut auf „AKTIVIEREN“ klicken, "
                                 "wird Ihre Eingabe in diesem Feld übernommen.")});
    EXPECT_EQ(abbild(), vorher);
    EXPECT_FALSE(feld(mia, "aktiv").toBool());
    EXPECT_EQ(w->gehaltenerSchueler(), mia);
    EXPECT_EQ(w->txtSCH[1]->text(), "Mina");
    EXPECT_EQ(angezeigt(w),
              "In der Datenbank steht jetzt:\nVorname: „Mara“ (Ihre Eingabe: „Mina“)\nErneutes "
              "Speichern übernimmt Ihre Eingaben.");

    boxen.clear();
    w->cmdOK_Click();
    EXPECT_TRUE(boxen.texts().empty()) << boxen.texts().front().toStdString();
    EXPECT_EQ(feld(mia, "SCH_Vorname").toString(), "Mina");
    EXPECT_EQ(feld(mia, "GV_Name1").toString(), "Bauer");
    EXPECT_TRUE(feld(mia, "aktiv").toBool());
}

// A pupil loaded as 1A, where the class list writes 1a; PC-A types the class 2a. PC-B only wrote the class in the
// class list's spelling meanwhile (as its correction does): the same class, so PC-A's class is stored. PC-B moved
// the pupil to 1b: a real change, refused by name as ever.
TEST_F(Arbeitsplaetze, AClassOnlyReSpelledElsewhereIsNoClashAndAnotherClassIs) {
    const struct Fall {
        const char* name;
        const char *klasse, *buchstabe;  // what PC-B stores
        const char* danach;              // the pupil's class afterwards
        std::vector<QString> meldungen;
    } faelle[] = {
        {"re-spelled elsewhere", "1a", "a", "2a", {}},
        {"moved to 1b elsewhere", "1b", "b", "1b", {geaendert("Klasse", z("1A"), z("1b"), z("2a"))}},
    };
    for (const char* k : {"1a", "1b", "2a"}) klasse(k, {0, 1, 2, 3, 4}, "08:00", "11:30");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db.execute("DELETE FROM Stammdaten");
        const int mia = schueler("Bauer", "Mia", "1A", 1);
        frmSchuelerIn* w = oeffnen(Modus::Korrektur, 1);
        ASSERT_EQ(w->gehaltenerSchueler(), mia);
        ASSERT_EQ(w->txtSCH[3]->text(), "1A");
        w->txtSCH[3]->setText("2a");
        andererArbeitsplatz([&] {
            db.execute("UPDATE Stammdaten SET Klasse = ?, Kl_Nr = ? WHERE ID = ?",
                       {QString::fromLatin1(f.klasse), QString::fromLatin1(f.buchstabe), mia});
        });
        boxen.clear();
        w->cmdOK_Click();
        EXPECT_EQ(boxen.texts(), f.meldungen);
        EXPECT_EQ(feld(mia, "Klasse").toString(), QString::fromLatin1(f.danach));
        EXPECT_EQ(w->txtSCH[3]->text(), "2a");
        plat::unload<frmSchuelerIn>();
    }
}

// The school-year change at PC-B while PC-A types another class: PC-A sees the new class before a
// second save can put the pupil back a year, and decides; class and level are stored together.
TEST_F(Arbeitsplaetze, TheSchoolYearChangeIsShownBeforeASecondSaveCanUndoIt) {
    struct Fall {
        const char* name;
        QString entscheidung;  // the class the user leaves in the box after seeing the new one
        int stufe;             // stored with it
        std::vector<QString> meldungen;
    };
    const std::vector<Fall> faelle = {
        {"the user takes the new school year", "3c", 3, {"Die Klasse 3c wurde erstellt!"}},
        {"the user keeps the input", "2c", 2, {}}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db.execute("DELETE FROM Stammdaten");
        db.execute("DELETE FROM Klassen");
        for (const char* k : {"2b", "2c"}) klasse(k, {0, 1, 2, 3, 4}, "08:00", "11:30");
        const int mia = schueler("Bauer", "Mia", "2b", 2);
        frmSchuelerIn* w = oeffnen(Modus::Korrektur, 1);
        ASSERT_EQ(w->gehaltenerSchueler(), mia);
        w->txtSCH[3]->setText("2c");
        schuljahrWechseln();  // Mia is now 3b, level 3
        ASSERT_EQ(feld(mia, "Klasse").toString(), "3b");

        w->cmdOK_Click();
        EXPECT_EQ(boxen.texts(), std::vector<QString>{geaendert("Klasse", z("2b"), z("3b"), z("2c"))});
        EXPECT_EQ(feld(mia, "Klasse").toString(), "3b");
        EXPECT_EQ(feld(mia, "Schulstufe").toLong(), 3);
        // The input stays; the window shows 3b beside it.
        EXPECT_EQ(w->txtSCH[3]->text(), "2c");
        EXPECT_EQ(angezeigt(w),
                  "In der Datenbank steht jetzt:\nKlasse: „3b“ (Ihre Eingabe: „2c“)\nErneutes Speichern übernimmt "
                  "Ihre Eingaben.");

        // PC-B changes the class once more: the second save does not write over what the user has not seen.
        db.execute("UPDATE Stammdaten SET Klasse = '3d', Kl_Nr = 'd' WHERE ID = ?", {mia});
        boxen.clear();
        w->cmdOK_Click();
        EXPECT_EQ(boxen.texts(), std::vector<QString>{geaendert("Klasse", z("3b"), z("3d"), z("2c"))});
        EXPECT_EQ(feld(mia, "Klasse").toString(), "3d");
        EXPECT_TRUE(angezeigt(w).contains("Klasse: „3d“")) << angezeigt(w).toStdString();

        // Seen: the user decides, and the save stores the class with its own level.
        w->txtSCH[3]->setText(f.entscheidung);
        boxen.clear();
        w->cmdOK_Click();
        EXPECT_EQ(boxen.texts(), f.meldungen);
        EXPECT_EQ(feld(mia, "Klasse").toString(), f.entscheidung);
        EXPECT_EQ(feld(mia, "Schulstufe").toLong(), f.stufe);
        EXPECT_EQ(feld(mia, "Kl_Nr").toString(), "c");
        EXPECT_EQ(w->txtSCH[3]->text(), f.entscheidung);
        EXPECT_EQ(angezeigt(w), "");
        EXPECT_FALSE(istFehler(w->txtSCH[3]));
        EXPECT_TRUE(w->txtSCH[3]->toolTip().isEmpty());
    }
}

// The sum is the window's own result, not a field of the user: fees changed on the two workstations
// merge, and the stored sum is that of the fees as stored, every fee counting whether its box shows or not.
TEST_F(Arbeitsplaetze, FeesChangedOnBothWorkstationsMergeAndTheSumFollowsThem) {
    db.execute(
        "UPDATE Einstellungen SET BeitragAktiv = CASE WHEN Feld = 'Beitrag_5' THEN 0 ELSE 1 END "
        "WHERE Feld LIKE 'Beitrag_%'");
    db.execute("UPDATE Einstellungen SET BeitragBezeichnung = 'Förderverein' WHERE Feld = 'Beitrag_0'");
    klasse("2d", {0, 1, 2, 3, 4}, "08:00", "11:30");
    // Amounts in ten-thousandths, as the currency columns hold them.
    struct Fall {
        const char* name;
        int pcBSpalte;           // the fee PC-B changes
        std::int64_t pcBBetrag;  // its new amount
        std::int64_t pcBSumme;   // the sum PC-B's window stores with it
        std::vector<QString> meldungen;
        std::vector<std::int64_t> danach;  // Beitrag_0, Beitrag_1, Beitrag_5, Beitrag_7
        QString summe;                     // the sum box after the save
    };
    const std::vector<Fall> faelle = {
        {"another fee", 1, 250000, 375000, {}, {150000, 250000, 25000, 425000}, "42,50"},
        {"another fee with a part of a cent", 1, 250050, 375050, {}, {150000, 250050, 25000, 425100}, "42,51"},
        {"a fee whose box is hidden", 5, 50000, 350000, {}, {150000, 200000, 50000, 400000}, "40,00"},
        // named by the label the settings give the fee
        {"the same fee",
         0,
         120000,
         345000,
         {geaendert("Förderverein", z("10,00"), z("12,00"), z("15,00"))},
         {120000, 200000, 25000, 345000},
         "37,50"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db.execute("DELETE FROM Stammdaten");
        const int mia = schueler("Bauer", "Mia", "2d", 2, true,
                                 {{"Beitrag_0", plat::Value::currency(100000)},
                                  {"Beitrag_1", plat::Value::currency(200000)},
                                  {"Beitrag_5", plat::Value::currency(25000)},
                                  {"Beitrag_7", plat::Value::currency(325000)}});
        frmSchuelerIn* w = oeffnen(Modus::Korrektur, 1);
        ASSERT_EQ(w->gehaltenerSchueler(), mia);
        w->txtBeitrag[0]->setText("15");
        w->Beitraege_Pruefen_Summieren();
        ASSERT_EQ(w->txtBeitrag[7]->text(), "37,50");
        db.execute(QStringLiteral("UPDATE Stammdaten SET Beitrag_%1 = ?, Beitrag_7 = ? WHERE ID = ?").arg(f.pcBSpalte),
                   {plat::Value::currency(f.pcBBetrag), plat::Value::currency(f.pcBSumme), mia});
        w->cmdOK_Click();

        EXPECT_EQ(boxen.texts(), f.meldungen);
        if (!f.meldungen.empty()) {
            // The window shows the stored amount on the fees' tab.
            EXPECT_EQ(w->SSTab1->currentIndex(), 2);
            EXPECT_TRUE(angezeigt(w).contains("Förderverein: „12,00“ (Ihre Eingabe: „15,00“)"))
                << angezeigt(w).toStdString();
            EXPECT_TRUE(istFehler(w->txtBeitrag[0]));
        }
        std::vector<std::int64_t> gespeichert;
        for (const char* s : {"Beitrag_0", "Beitrag_1", "Beitrag_5", "Beitrag_7"})
            gespeichert.push_back(feld(mia, s).currencyTenThousandths());
        EXPECT_EQ(gespeichert, f.danach);
        EXPECT_EQ(w->txtBeitrag[7]->text(), f.summe);
        boxen.clear();
    }
}

// A refusal waits for the user's click only after the transaction has ended: a box left open must not
// hold the database's write lock against the other workstations.
TEST_F(Arbeitsplaetze, ARefusalIsShownOnlyAfterTheTransactionHasEnded) {
    std::vector<bool> inTransaktion;
    boxen.onShow = [&inTransaktion](const plat::ShownBox&) { inTransaktion.push_back(gConn.inTransaction()); };
    const QString jetzt = QDateTime::currentDateTime().toString("dd.MM.yyyy hh:mm:ss");
    struct Fall {
        const char* name;
        Modus modus;
        std::function<void(frmSchuelerIn*)> vorher;
    };
    const std::vector<Fall> faelle = {
        {"a field changed on both workstations", Modus::Korrektur,
         [this](frmSchuelerIn* w) {
             w->txtSCH[1]->setText("Mina");
             db.execute("UPDATE Stammdaten SET SCH_Vorname = 'Mara'");
         }},
        {"the lock taken by another workstation, correction", Modus::Korrektur,
         [this, jetzt](frmSchuelerIn* w) {
             w->txtSCH[1]->setText("Mina");
             db.execute("UPDATE Stammdaten SET ZeitStempel = ?, PC_Name = 'PC-B'", {jetzt});
         }},
        {"the lock taken by another workstation, deletion", Modus::Loeschen,
         [this, jetzt](frmSchuelerIn*) {
             db.execute("UPDATE Stammdaten SET ZeitStempel = ?, PC_Name = 'PC-B'", {jetzt});
         }},
    };
    for (const Fall& f : faelle) {
        db.execute("DELETE FROM Stammdaten");
        schueler("Bauer", "Mia", "2d", 2);
        frmSchuelerIn* w = oeffnen(f.modus, 1);
        f.vorher(w);
        boxen.clear();
        inTransaktion.clear();
        w->cmdOK_Click();
        ASSERT_FALSE(boxen.shown().empty()) << f.name;
        EXPECT_EQ(inTransaktion, std::vector<bool>(boxen.shown().size(), false)) << f.name;
        EXPECT_FALSE(gConn.inTransaction()) << f.name;
    }
    boxen.onShow = nullptr;
}

// The window finds the pupil it held by its ID, wherever another workstation's changes moved it in
// the list.
TEST_F(Arbeitsplaetze, AfterTheNoteWindowTheWindowLoadsThePupilItHeld) {
    mensaSlots();
    schueler("Adler", "Tim", "1a", 1);
    const int joerg = schueler("Zimmermann", "Jörg", "1a", 1, true, {{"GR1_MO", kM1}});
    frmSchuelerIn* w = oeffnen(Modus::Korrektur, 2);
    ASSERT_EQ(w->gehaltenerSchueler(), joerg);

    w->N_GR_Click(1, 0);
    auto* notiz = plat::form<frmSCH_Notiz>();
    notiz->Form_Activate();
    notiz->rtfNotiz->setPlainText("Allergie");
    const int ute = schueler("Yilmaz", "Ute", "1a", 1);  // PC-B: now second in the list, before him
    notiz->cmdOK_Click();                                // it shows the pupil window again
    QApplication::processEvents();
    boxen.clear();
    w->Form_Activate();

    EXPECT_EQ(w->gehaltenerSchueler(), joerg);
    EXPECT_EQ(w->txtSCH[0]->text(), "Zimmermann");
    EXPECT_FALSE(w->Y_GR1[0]->isHidden());
    EXPECT_EQ(feld(joerg, "PC_Name").toString(), "PC-A");
    EXPECT_TRUE(feld(ute, "PC_Name").toString().isEmpty());

    // Any later activation too, after PC-B removed the pupil before him.
    db.execute("DELETE FROM Stammdaten WHERE ID <> ? AND ID <> ?", {joerg, ute});
    w->Form_Activate();
    EXPECT_EQ(w->gehaltenerSchueler(), joerg);
    EXPECT_EQ(w->txtSCH[1]->text(), "Jörg");

    // When PC-B deactivated him, no other pupil is loaded in his place.
    db.execute("UPDATE Stammdaten SET aktiv = 0 WHERE ID = ?", {joerg});
    w->Form_Activate();
    EXPECT_EQ(w->gehaltenerSchueler(), 0);
    EXPECT_TRUE(w->txtSCH[0]->text().isEmpty());
    EXPECT_TRUE(feld(ute, "PC_Name").toString().isEmpty());
    EXPECT_TRUE(boxen.texts().empty())
        << plat::readLines(mdlFehler::Fehlerprotokoll_Pfad()).value_or(QStringList()).join('\n').toStdString();
    plat::unload<frmSCH_Notiz>();
}

// On a small screen the window scrolls; the focus moving into the list scrolls it into view between
// the press and the release of a click. The click still loads the row it was made on.
TEST_F(Arbeitsplaetze, AClickOnARowLoadsItWhereverTheWindowIsScrolled) {
    std::vector<int> ids;
    for (int i = 0; i < 30; ++i) ids.push_back(schueler(QString("Name%1").arg(i, 2, 10, QChar('0')), "X", "1a", 1));
    modusSetzen(Modus::Korrektur);
    gLvwIndex = 1;                   // the first pupil is loaded: the list's current row is the top one
    NiedrigesHauptmenue menue(100);  // the window scrolls a little: part of the list stays in view
    frmSchuelerIn* w = plat::form<frmSchuelerIn>();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_EQ(w->gehaltenerSchueler(), ids[0]);
    auto* rolle = w->findChild<QScrollArea*>("Rollbereich");
    ASSERT_NE(rolle, nullptr) << "the free area below the menu bar is large enough for the whole window";

    // The focus elsewhere, the area scrolled down, the list scrolled to later pupils.
    plat::ListView* lvw = w->lvwStammdaten;
    w->txtSCH[1]->setFocus(Qt::OtherFocusReason);
    lvw->scrollToItem(lvw->topLevelItem(20));
    rolle->verticalScrollBar()->setValue(rolle->verticalScrollBar()->maximum());
    QApplication::processEvents();
    int zeile = -1;
    QPoint punkt;
    for (int i = 0; i < 30 && zeile < 0; ++i) {
        const QRect r = lvw->visualItemRect(lvw->topLevelItem(i));
        const QPoint innen(r.left() + 30, r.center().y());  // in the surname column
        const QPoint gezeigt = lvw->viewport()->mapTo(rolle->viewport(), innen);
        if (r.isValid() && gezeigt.y() > 10 && lvw->viewport()->rect().contains(innen)) {
            zeile = i;
            punkt = lvw->viewport()->mapTo(w, innen);
        }
    }
    ASSERT_GE(zeile, 0) << "no row of the list shows";

    const int vorher = rolle->verticalScrollBar()->value();
    QTest::mousePress(w->windowHandle(), Qt::LeftButton, {}, punkt);
    ASSERT_NE(rolle->verticalScrollBar()->value(), vorher) << "the press did not scroll the window";
    QTest::mouseRelease(w->windowHandle(), Qt::LeftButton, {}, punkt);
    QApplication::processEvents();

    const int id = ids[static_cast<size_t>(zeile)];
    EXPECT_EQ(lvw->selectedIndex(), zeile + 1);
    EXPECT_EQ(w->gehaltenerSchueler(), id);
    EXPECT_EQ(w->txtSCH[0]->text(), QString("Name%1").arg(zeile, 2, 10, QChar('0')));
    EXPECT_EQ(feld(id, "PC_Name").toString(), "PC-A");
    w->hide();
}

}  // namespace
