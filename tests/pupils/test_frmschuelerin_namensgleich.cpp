// A new pupil or school beginner whose name the register holds: a pupil of the name that may be the same child (the
// same date of birth, or either date missing) refuses it; pupils of the name with other dates are named in a question
// whether this is another child. Ja saves, Nein keeps every typed field; another workstation storing a pupil of the
// name meanwhile is judged before anything is written.
#include "test_frmschuelerin_fixture.h"

#include <QTextEdit>

using namespace fenstertest;

namespace {

const QString kDoppelt = QStringLiteral("Schüler/Schülerin ist bereits vorhanden!");
const QString kDeaktiviert =
    QStringLiteral("Schüler/Schülerin ist in Datenbank vorhanden, wurde aber deaktiviert/gelöscht!");
const QString kTitel = QStringLiteral("Schüler/Schülerin gleichen Namens");

QString frage(const QString& vorhanden, const QString& name, const QString& geb) {
    return vorhanden + "\r\n\r\nIst „" + name + "“, geb. " + geb + ", ein anderes Kind und soll gespeichert werden?";
}

class Namensgleich : public SchuelerFenster {
protected:
    // Every field of the window as it stands, by its name: what the user typed.
    static QStringList felder(const frmSchuelerIn* w) {
        QStringList f;
        for (const QLineEdit* t : w->findChildren<QLineEdit*>())
            if (!t->objectName().isEmpty()) f << t->objectName() + '=' + t->text();
        for (const QComboBox* c : w->findChildren<QComboBox*>()) f << c->objectName() + '=' + c->currentText();
        for (const QCheckBox* c : w->findChildren<QCheckBox*>())
            f << c->objectName() + '=' + QString::number(c->checkState());
        for (const QTextEdit* t : w->findChildren<QTextEdit*>()) f << t->objectName() + '=' + t->toPlainText();
        f.sort();
        return f;
    }
};

}  // namespace

// The register holds Lena Schmidt twice (the second as the import stored her, her date JJJJ-MM-TT), Anna Lena Berg
// and a deactivated Otto Weg. Each case types a new pupil (or school beginner) and saves it.
TEST_F(Namensgleich, ANamesakeOfAnotherDateIsAskedAboutAndOneThatMayBeTheSameChildIsRefused) {
    schueler("Schmidt", "Lena", "3a", 3, true, {{"SCH_Geb", "12.05.2014"}});
    schueler("Schmidt", "Lena", "2c ", 2, true, {{"SCH_Geb", "2015-11-30"}});
    schueler("Berg", "Anna Lena", "1b", 1, true, {{"SCH_Geb", "03.03.2016"}});
    schueler("Weg", "Otto", "2a", 2, false, {{"SCH_Geb", "01.02.2015"}});
    const int letzte = anzahl("SELECT MAX(ID) FROM Stammdaten");
    const QString zweiLenas =
        "2 Schüler/Schülerinnen gleichen Namens sind bereits vorhanden:\r\n"
        "Klasse 3a, geb. 12.05.2014\r\nKlasse 2c, geb. 30.11.2015";
    struct Fall {
        const char* name;
        Modus modus;
        QString nn, vn, geb;
        QString meldung;  // the refusal or the question
        int antwort = 0;  // the answer to the question
        bool gespeichert = false;
    };
    const Fall faelle[] = {
        {"another date, Ja", Modus::Neu, "Schmidt", "Lena", "01.01.2016",
         frage(zweiLenas, "Schmidt, Lena", "01.01.2016"), plat::mb::Yes, true},
        {"another date, Nein", Modus::Neu, "Schmidt", "Lena", "01.01.2016",
         frage(zweiLenas, "Schmidt, Lena", "01.01.2016"), plat::mb::No, false},
        {"the imported one's date", Modus::Neu, "Schmidt", "Lena", "30.11.2015", kDoppelt},
        {"the register's date, other spelling", Modus::Neu, " schmidt", "LENA ", "12.05.2014", kDoppelt},
        {"no date", Modus::Neu, "Schmidt", "Lena", "", kDoppelt},
        {"two blanks, same date", Modus::Neu, "Berg", "Anna  Lena", "03.03.2016", kDoppelt},
        {"two blanks, another date", Modus::Neu, "Berg", "Anna  Lena", "04.04.2017",
         frage("Schüler/Schülerin gleichen Namens ist bereits vorhanden:\r\nKlasse 1b, geb. 03.03.2016",
               "Berg, Anna Lena", "04.04.2017"),
         plat::mb::Yes, true},
        {"deactivated, same date", Modus::Neu, "Weg", "Otto", "01.02.2015", kDeaktiviert},
        {"school beginner, another date", Modus::SA_Neu, "Weg", "Otto", "05.05.2019",
         frage("Schüler/Schülerin gleichen Namens ist bereits vorhanden:\r\nKlasse 2a, geb. 01.02.2015 (deaktiviert)",
               "Weg, Otto", "05.05.2019"),
         plat::mb::Yes, true},
        {"school beginner, no date", Modus::SA_Neu, "Weg", "Otto", "", kDeaktiviert},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frmSchuelerIn* w = oeffnen(f.modus);
        eintragen(w, f.nn, f.vn, f.geb, f.modus == Modus::Neu ? "4d" : "d");
        const QStringList vorher = abbild();
        boxen.clear();
        if (f.antwort) boxen.answer(f.antwort);
        w->cmdOK_Click();
        ASSERT_GE(boxen.shown().size(), 1u);
        EXPECT_EQ(boxen.shown()[0].text, f.meldung);
        if (f.antwort) {
            EXPECT_EQ(boxen.shown()[0].style, plat::mb::YesNo | plat::mb::Question);
            EXPECT_EQ(boxen.shown()[0].title, kTitel);
        }
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE ID > ?", {letzte}), f.gespeichert ? 1 : 0);
        if (f.gespeichert) {
            const int id = anzahl("SELECT MAX(ID) FROM Stammdaten");
            EXPECT_EQ(feld(id, "SCH_Vorname").toString(), f.vn);
            EXPECT_EQ(feld(id, "SCH_Geb").toString(), f.geb);
            EXPECT_EQ(feld(id, "Schulstufe").toLong(), f.modus == Modus::Neu ? 4 : 0);
            db.execute("DELETE FROM Stammdaten WHERE ID > ?", {letzte});
            db.execute("DELETE FROM Klassen");
        } else {
            EXPECT_EQ(abbild(), vorher);
            EXPECT_EQ(w->txtSCH[0]->text(), f.nn);
            EXPECT_EQ(w->txtSCH[2]->text(), f.geb);
        }
    }
}

// Nein goes back to the input: every field typed stays as it was, nothing is written, and saving again asks again; Ja
// then stores the pupil with every field. Of many pupils of the name the question names the first few.
TEST_F(Namensgleich, NeinKeepsEveryTypedFieldAndJaStoresThem) {
    slot(1, "MO", "12:00 - 12:30 M1");
    slot(3, "DI", "14:00 - 15:00 Chor");
    klasse("1a", {0, 1, 2, 3, 4}, "08:00", "11:30");
    for (int i = 0; i < 8; ++i)
        schueler("Schmidt", "Lena", QString("%1a").arg(i + 1), i + 1, true,
                 {{"SCH_Geb", QString("0%1.01.2010").arg(i + 1)}});
    frmSchuelerIn* w = oeffnen(Modus::Neu);
    eintragen(w, "Schmidt", "Lena", "01.01.2016", "1a");
    w->cmbGR1[0]->setCurrentIndex(1);
    w->cmbGR3[1]->setCurrentIndex(1);
    w->txtGV1[0]->setText("Schmidt");
    w->txtGV2[4]->setText("Köln");
    w->txtNotfallRN->setText("0171 1234");
    w->rtfAnmerkung->setPlainText("Geschwister in 3a");
    w->txtBeitrag[0]->setText("12,50");
    w->chkSchwimmer->setChecked(true);
    w->chkNichtOG->setChecked(false);
    const QStringList getippt = felder(w);
    const QStringList vorher = abbild();

    boxen.answer(plat::mb::No);
    w->cmdOK_Click();
    const QString acht =
        "8 Schüler/Schülerinnen gleichen Namens sind bereits vorhanden:\r\n"
        "Klasse 1a, geb. 01.01.2010\r\nKlasse 2a, geb. 02.01.2010\r\nKlasse 3a, geb. 03.01.2010\r\n"
        "Klasse 4a, geb. 04.01.2010\r\nKlasse 5a, geb. 05.01.2010\r\n… und 3 weitere";
    EXPECT_EQ(boxen.texts(), std::vector<QString>{frage(acht, "Schmidt, Lena", "01.01.2016")});
    EXPECT_EQ(felder(w), getippt);
    EXPECT_EQ(abbild(), vorher);
    EXPECT_FALSE(w->SpeichernAktiv);

    boxen.clear();
    boxen.answer(plat::mb::Yes);
    w->cmdOK_Click();
    ASSERT_EQ(boxen.texts().size(), 1u);
    const int id = anzahl("SELECT ID FROM Stammdaten WHERE SCH_Geb = '01.01.2016'");
    ASSERT_GT(id, 0);
    EXPECT_EQ(feld(id, "GR1_MO").toString(), "12:00 - 12:30 M1");
    EXPECT_EQ(feld(id, "GR3_DI").toString(), "14:00 - 15:00 Chor");
    EXPECT_EQ(feld(id, "Ort2").toString(), "Köln");
    EXPECT_EQ(feld(id, "NotfallRN").toString(), "0171 1234");
    EXPECT_EQ(feld(id, "Schwimmer").toString(), "JA");
    EXPECT_EQ(feld(id, "Beitrag_0").currencyTenThousandths(), 125000);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten"), 9);
}

// Another workstation stores a pupil of the name while the question waits for its answer: one that may be the same
// child refuses the Ja, and the input stays; one of yet another date is named in the question asked again.
TEST_F(Namensgleich, APupilOfTheNameStoredElsewhereWhileTheQuestionWaitsIsJudgedBeforeTheSave) {
    schueler("Schmidt", "Lena", "2c", 2, true, {{"SCH_Geb", "30.11.2015"}});
    klasse("3b", {0, 1, 2, 3, 4}, "08:00", "11:30");
    const QString eine = "Schüler/Schülerin gleichen Namens ist bereits vorhanden:\r\nKlasse 2c, geb. 30.11.2015";
    struct Fall {
        const char* name;
        QString anderswoGeb;  // the date of birth of the pupil stored elsewhere
        std::vector<QString> meldungen;
        int zeilen;  // rows of Lena Schmidt afterwards
    };
    const QString inzwischen =
        "Inzwischen wurde an einem anderen Arbeitsplatz ein Schüler/eine Schülerin dieses "
        "Namens gespeichert oder geändert.\r\n\r\n";
    const Fall faelle[] = {
        {"the same child", "01.01.2016", {frage(eine, "Schmidt, Lena", "01.01.2016"), kDoppelt}, 2},
        {"another child",
         "05.05.2017",
         {frage(eine, "Schmidt, Lena", "01.01.2016"),
          inzwischen + frage("2 Schüler/Schülerinnen gleichen Namens sind bereits vorhanden:\r\n"
                             "Klasse 2c, geb. 30.11.2015\r\nKlasse 1a, geb. 05.05.2017",
                             "Schmidt, Lena", "01.01.2016")},
         3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frmSchuelerIn* w = oeffnen(Modus::Neu);
        eintragen(w, "Schmidt", "Lena", "01.01.2016", "3b");
        boxen.clear();
        boxen.answer(plat::mb::Yes);
        boxen.answer(plat::mb::Yes);
        bool gespeichert = false;
        boxen.onShow = [&](const plat::ShownBox&) {
            if (gespeichert) return;
            gespeichert = true;
            andererArbeitsplatz([&] {
                db.insert("Stammdaten", {{"SCH_Name", "Schmidt"},
                                         {"SCH_Vorname", "Lena"},
                                         {"SCH_Geb", f.anderswoGeb},
                                         {"Klasse", "1a"},
                                         {"Schulstufe", 1},
                                         {"aktiv", true}});
            });
        };
        w->cmdOK_Click();
        boxen.onShow = nullptr;
        EXPECT_EQ(boxen.texts(), f.meldungen);
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE SCH_Name = 'Schmidt'"), f.zeilen);
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE SCH_Geb = '01.01.2016'"), 1);
        if (f.zeilen == 2) {
            EXPECT_EQ(w->txtSCH[2]->text(), "01.01.2016");
        }
        db.execute("DELETE FROM Stammdaten WHERE SCH_Geb <> '30.11.2015'");
    }
}

// A name is what it shows. A zero-width space, a soft hyphen or a byte order mark in a typed name hides no pupil of the
// register: the same child is refused, another child of the name asked about, named as it is stored. What is stored
// of a surname and a first name has nothing around it that shows nothing; what stands inside stays.
TEST_F(Namensgleich, ANameIsComparedAndStoredAsItShows) {
    schueler("Adler", "Anna", "2a", 2, true, {{"SCH_Geb", "01.02.2016"}});
    // the classes there, so that no message of a new class comes
    klasse("4d", {0, 1, 2, 3, 4}, "08:00", "12:00");
    klasse("0d", {0, 1, 2, 3, 4}, "08:00", "12:00");
    const int letzte = anzahl("SELECT MAX(ID) FROM Stammdaten");
    struct Fall {
        const char* name;
        Modus modus;
        QString nn, vn, geb;
        QString meldung;             // the refusal or the question, empty for none
        QString nnGespeichert = {};  // empty: nothing stored
        QString vnGespeichert = {};
    };
    const Fall faelle[] = {
        {"zero-width space after the first name", Modus::Neu, "Adler", "Anna\u200B", "", kDoppelt},
        {"inside and around, same date", Modus::Neu, "\u00ADAdler", "An\u200Bna\uFEFF", "01.02.2016", kDoppelt},
        {"school beginner", Modus::SA_Neu, "Adler\u2060", " Anna\u180F", "", kDoppelt},
        {"another date", Modus::Neu, "Adler", "Anna\u200B", "05.05.2017",
         frage("Schüler/Schülerin gleichen Namens ist bereits vorhanden:\r\nKlasse 2a, geb. 01.02.2016", "Adler, Anna",
               "05.05.2017"),
         "Adler", "Anna"},
        {"a new name", Modus::Neu, "Berg\u00AD ", " Lena\u200B", "", QString(), "Berg", "Lena"},
        {"a new school beginner, inside kept", Modus::SA_Neu, "\uFEFFOtto", "Ida \u200B Marie\u180F", "", QString(),
         "Otto", "Ida \u200B Marie"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frmSchuelerIn* w = oeffnen(f.modus);
        eintragen(w, f.nn, f.vn, f.geb, f.modus == Modus::Neu ? "4d" : "d");
        const QStringList vorher = abbild();
        boxen.clear();
        boxen.answer(plat::mb::Yes);
        w->cmdOK_Click();
        EXPECT_EQ(boxen.texts(), f.meldung.isEmpty() ? std::vector<QString>{} : std::vector<QString>{f.meldung});
        if (f.nnGespeichert.isEmpty()) {
            EXPECT_EQ(abbild(), vorher);
            EXPECT_EQ(w->txtSCH[1]->text(), f.vn);
            continue;
        }
        ASSERT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE ID > ?", {letzte}), 1);
        const int id = anzahl("SELECT MAX(ID) FROM Stammdaten");
        EXPECT_EQ(feld(id, "SCH_Name").toString(), f.nnGespeichert);
        EXPECT_EQ(feld(id, "SCH_Vorname").toString(), f.vnGespeichert);
        db.execute("DELETE FROM Stammdaten WHERE ID > ?", {letzte});
    }
}

// A correction stores a name box the user changed as it shows, and leaves a name box the user did not touch as it is
// stored, blanks around it and all.
TEST_F(Namensgleich, ACorrectionStoresAChangedNameAsItShows) {
    const int id = schueler(" Koch", "Paul ", "3a", 3);
    klasse("3a", {0, 1, 2, 3, 4}, "08:00", "12:00");
    frmSchuelerIn* w = oeffnen(Modus::Korrektur, 1);
    ASSERT_EQ(w->gehaltenerSchueler(), id);
    w->txtSCH[1]->setText("\u00AD Pauline\u200B");
    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{});
    EXPECT_EQ(feld(id, "SCH_Name").toString(), " Koch");
    EXPECT_EQ(feld(id, "SCH_Vorname").toString(), "Pauline");
}
