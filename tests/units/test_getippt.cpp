// Texts typed key by key into the lists of the class assignment and the unit editor, where a longer entry that
// begins with the typed one stands above it: the text is read as the entry it names (letter case and blanks around
// it aside), whether the typing ends with Tab, with Enter or with the click on the window's button.
#include "einheiten_fixture.h"

#include "platform/forms.h"
#include "platform/listview.h"
#include "support/tippen.h"
#include "units/frmKlassenZuweisung.h"
#include "units/frmME_LZ_AG.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

using namespace einheitentest;

const QString kLZ1 = QStringLiteral("15:30 - 16:15 LZ1");
const QString kLZ10 = QStringLiteral("15:30 - 16:15 LZ10");
const QString kFrage = QStringLiteral("Wollen Sie die Daten wirklich übergeben?");
const QString kUebergeben = QStringLiteral("Die Daten wurden übergeben.");

enum class Ende { Tab, Enter, Knopf };  // how the typing ends before the button (Knopf: the button's click alone)

// Types the text into the box and ends the typing as given, then clicks the button.
void tippenUndKlicken(QComboBox* c, const QString& text, Ende ende, QPushButton* knopf) {
    tippen::In(c, text);
    EXPECT_EQ(c->currentText(), text) << "completed while typing";
    if (ende == Ende::Tab) tippen::Taste(Qt::Key_Tab);
    if (ende == Ende::Enter) tippen::Taste(Qt::Key_Return);
    tippen::Klick(knopf);
}

QStringList eintraege(const QComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
}

// The study time of Tuesday offers LZ10 (made first) above LZ1; Monday offers LZ2 and LZ1.
class GetipptZuweisung : public EinheitenTest {
protected:
    void SetUp() override {
        EinheitenTest::SetUp();
        einheit("GR2", "LZ2", "Lernen", "MO", "14:00", "14:45");
        einheit("GR2", "LZ1", "Lernen", "MO", "15:30", "16:15");
        einheit("GR2", "LZ10", "Lernzeit lang", "DI", "15:30", "16:15");
        einheit("GR2", "LZ1", "Lernen", "DI", "15:30", "16:15");
        schueler("A", "3a");
        schueler("B", " 3A");
        schueler("C", "3b");
        db.execute("UPDATE Stammdaten SET GR2_DI = ''");
        w = plat::form<frmKlassenZuweisung>();
        w->Tag = QStringLiteral("Lernzeit");
        w->setCaption(QStringLiteral("Klassen-Zuweisung LERNZEIT"));
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        w->Form_Activate();
    }
    void TearDown() override {
        plat::unload<frmKlassenZuweisung>();
        EinheitenTest::TearDown();
    }

    QStringList dienstag() { return testenv::rows(db, "SELECT SCH_Name, GR2_DI FROM Stammdaten ORDER BY ID"); }
    static QStringList gebucht(const QString& slot) {
        return {"A|" + slot, "B|" + slot, QStringLiteral("C|")};
    }
    void tagWaehlen(const QString& tag) {
        w->cmbEinheitTag->setCurrentIndex(w->cmbEinheitTag->findText(tag));
        w->cmbEinheitTag_Click();
    }

    frmKlassenZuweisung* w = nullptr;
};

TEST_F(GetipptZuweisung, EineGetippteEinheitBuchtDieKlasseAufDenEintragDenSieNennt) {
    w->cmbKlasse->setCurrentIndex(w->cmbKlasse->findText("3A"));
    tagWaehlen("DI");
    ASSERT_EQ(eintraege(w->cmbEinheit), (QStringList{kLZ10, kLZ1}));
    for (const QString& text : {kLZ1, QStringLiteral("15:30 - 16:15 lz1 ")}) {
        for (Ende ende : {Ende::Tab, Ende::Enter, Ende::Knopf}) {
            SCOPED_TRACE(text.toStdString() + " " + std::to_string(static_cast<int>(ende)));
            db.execute("UPDATE Stammdaten SET GR2_DI = ''");
            w->cmbEinheit->setCurrentIndex(0);
            boxen.clear();
            tippenUndKlicken(w->cmbEinheit, text, ende, w->cmdOK);
            EXPECT_EQ(boxen.texts(), (std::vector<QString>{kFrage, kUebergeben}));
            EXPECT_EQ(dienstag(), gebucht(kLZ1));
            EXPECT_EQ(w->cmbEinheit->currentText(), kLZ1);
        }
    }
}

// A day typed reads its units once its typing ends, with the day it names. A class typed counts as the class it
// names.
TEST_F(GetipptZuweisung, EinGetippterTagLiestSeineEinheitenUndOKBuchtDieGezeigte) {
    tippen::MitTab(w->cmbKlasse, QStringLiteral("3a"));
    EXPECT_EQ(w->cmbKlasse->currentText(), "3A");
    tippen::MitTab(w->cmbEinheitTag, QStringLiteral("di"));
    EXPECT_EQ(w->cmbEinheitTag->currentText(), "DI");
    EXPECT_EQ(eintraege(w->cmbEinheit), (QStringList{kLZ10, kLZ1}));
    EXPECT_TRUE(w->cmbEinheit->hasFocus());
    // No later reading of the units throws away what is typed next.
    tippen::In(w->cmbEinheit, kLZ1);
    QTest::qWait(50);
    EXPECT_EQ(w->cmbEinheit->currentText(), kLZ1);
    tippen::Klick(w->cmdOK);
    EXPECT_EQ(boxen.texts(), (std::vector<QString>{kFrage, kUebergeben}));
    EXPECT_EQ(dienstag(), gebucht(kLZ1));

    // The day typed and O K clicked straight after: the unit shown at the click counts, not Tuesday's first one;
    // one that Tuesday does not offer is refused.
    struct Fall {
        QString montag;  // the Monday unit shown
        std::vector<QString> meldungen;
        QString gebucht;
    };
    const Fall faelle[] = {
        {kLZ1, {kFrage, kUebergeben}, kLZ1},
        {QStringLiteral("14:00 - 14:45 LZ2"), {"Bitte wählen Sie eine Einheit aus der Liste des Tages aus!"}, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.montag.toStdString());
        db.execute("UPDATE Stammdaten SET GR2_DI = ''");
        tagWaehlen("MO");
        w->cmbEinheit->setCurrentIndex(w->cmbEinheit->findText(f.montag));
        ASSERT_EQ(w->cmbEinheit->currentText(), f.montag);
        boxen.clear();
        tippenUndKlicken(w->cmbEinheitTag, QStringLiteral("di"), Ende::Knopf, w->cmdOK);
        EXPECT_EQ(boxen.texts(), f.meldungen);
        EXPECT_EQ(dienstag(), gebucht(f.gebucht));
        EXPECT_EQ(eintraege(w->cmbEinheit), (QStringList{kLZ10, kLZ1}));
        EXPECT_EQ(w->cmbEinheit->currentText(), f.montag);
    }
}

// The class, day or unit shown, typed again in other letters or with blanks and left by a click on BEENDEN, is no
// input to ask about, nor blanks typed into the class box with no class chosen (they name no class); another entry
// typed is (Nein, the default, keeps the window with it).
TEST_F(GetipptZuweisung, DerGezeigteEintragNeuGetipptIstKeineEingabe) {
    const QString frage = QStringLiteral("Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?");
    struct Fall {
        QComboBox* frmKlassenZuweisung::*box;
        QString getippt;
        bool gefragt;
        QString klasse = QStringLiteral("3A");  // the class the window shows (none: empty)
    };
    const Fall faelle[] = {
        {&frmKlassenZuweisung::cmbKlasse, QStringLiteral("3a"), false},
        {&frmKlassenZuweisung::cmbEinheitTag, QStringLiteral(" mo "), false},
        {&frmKlassenZuweisung::cmbEinheit, QStringLiteral("15:30 - 16:15 lz1"), false},
        {&frmKlassenZuweisung::cmbKlasse, QStringLiteral("  "), false, QString()},
        {&frmKlassenZuweisung::cmbKlasse, QStringLiteral("3b"), true},
        {&frmKlassenZuweisung::cmbKlasse, QStringLiteral("3b"), true, QString()},
        {&frmKlassenZuweisung::cmbEinheit, QStringLiteral("14:00 - 14:45 lz2"), true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.getippt.toStdString());
        if (!w->isVisible()) {
            w->show();
            QApplication::setActiveWindow(w);
            ASSERT_TRUE(QTest::qWaitForWindowActive(w));
            QApplication::processEvents();  // the window's activation has read its lists
        }
        w->cmbKlasse->setCurrentIndex(w->cmbKlasse->findText(f.klasse));
        tagWaehlen("MO");
        w->cmbEinheit->setCurrentIndex(w->cmbEinheit->findText(kLZ1));
        w->Eingaben_Aufgeben();  // what is shown now counts as put there by the window
        ASSERT_FALSE(w->Eingaben_Ungespeichert());
        boxen.clear();
        tippen::In(w->*f.box, f.getippt);
        tippen::Klick(w->comBeenden);
        EXPECT_EQ(boxen.texts(), f.gefragt ? std::vector<QString>{frage} : std::vector<QString>{});
        EXPECT_EQ(w->isVisible(), f.gefragt);
        if (f.gefragt) w->Eingaben_Aufgeben();
    }
}

class GetipptEditor : public EinheitenTest {
protected:
    void TearDown() override {
        plat::unload<frmME_LZ_AG>();
        EinheitenTest::TearDown();
    }
};

// The unit editor's lesson unit: "5. std " typed (a blank after it, as "5. STD Förderung" begins) and O K clicked
// straight after stores "5. Std".
TEST_F(GetipptEditor, DieGetippteUnterrichtseinheitIstDerEintragDenSieNennt) {
    db.insert("Unterrichtseinheiten", {{"ID", 1}, {"Zeit", "5. Std"}});
    db.insert("Unterrichtseinheiten", {{"ID", 2}, {"Zeit", "5. STD Förderung"}});
    frmME_LZ_AG* w = plat::form<frmME_LZ_AG>();
    w->Tag = QStringLiteral("MensaNeu");
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->Form_Activate();
    ASSERT_EQ(eintraege(w->cmbUE), (QStringList{"", "5. Std", "5. STD Förderung"}));
    const QStringList felder{"M1", "Mittag", "", "12:00", "12:45"};
    for (int i = 0; i < felder.size(); ++i) w->txtME_LZ_AG[i]->setText(felder[i]);
    w->lstME_LZ_AG->item(0)->setSelected(true);

    tippenUndKlicken(w->cmbUE, QStringLiteral("5. std "), Ende::Knopf, w->cmdOK);
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_EQ(testenv::rows(db, "SELECT Tag, Zeit_K_Name, UE_Zeit FROM GR1"),
              QStringList{"MO|12:00 - 12:45 M1|5. Std"});
}

// "14:00" typed key by key into the lesson unit, where "14:00 - 14:45" begins with it, names no entry: O K (KORREKTUR)
// names it with its field as a wrong time is named, writes nothing and leaves the text, marked, for correcting; in
// every mode that takes a lesson unit.
TEST_F(GetipptEditor, EineUnterrichtseinheitDieKeinenEintragNenntWirdGenannt) {
    db.insert("Unterrichtseinheiten", {{"ID", 1}, {"Zeit", "14:00 - 14:45"}});
    const std::int64_t mensa = einheit("GR1", "M1", "Mittag", "MO", "12:00", "12:45");
    const std::int64_t lernzeit = einheit("GR2", "LZ1", "Lernen", "DI", "15:30", "16:15");
    const std::int64_t ag = arbeitsgruppe("AG1", "Chor", "MI", "14:00", "15:00");
    const QString meldung = QStringLiteral(
        "Die Unterrichtseinheit „14:00“ im Feld „Unterrichtseinheit“ steht nicht in der Liste.\nBitte wählen Sie eine "
        "Unterrichtseinheit aus der Liste aus oder lassen Sie das Feld leer.");
    struct Fall {
        const char* tag;
        std::int64_t zeile;  // the row a correction clicks; 0: a new unit
    };
    const Fall faelle[] = {{"MensaNeu", 0},
                           {"LernzeitNeu", 0},
                           {"ArbeitsgruppeNeu", 0},
                           {"MensaKorrektur", mensa},
                           {"LernzeitKorrektur", lernzeit},
                           {"ArbeitsgruppeKorrektur", ag}};
    const QStringList vorher = abbild();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.tag);
        frmME_LZ_AG* w = plat::form<frmME_LZ_AG>();
        w->Tag = QString::fromUtf8(f.tag);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        w->Form_Activate();
        if (f.zeile) {
            const int i = w->lvwME_LZ_AG->indexOfKey(QStringLiteral("A%1").arg(f.zeile, 5, 10, QLatin1Char('0')));
            ASSERT_GT(i, 0);
            w->lvwME_LZ_AG->selectIndex(i);
            w->lvwME_LZ_AG_ItemClick(i);
        } else {
            const QStringList felder{"X1", "Neu", "", "13:00", "13:45"};
            for (int i = 0; i < felder.size(); ++i) w->txtME_LZ_AG[i]->setText(felder[i]);
            w->lstME_LZ_AG->item(4)->setSelected(true);
        }
        boxen.clear();
        tippenUndKlicken(w->cmbUE, QStringLiteral("14:00"), Ende::Knopf, w->cmdOK);
        EXPECT_EQ(boxen.texts(), std::vector<QString>{meldung});
        for (const plat::ShownBox& b : boxen.shown()) EXPECT_EQ(b.title, "Überprüfung Eingabe");
        EXPECT_EQ(abbild(), vorher);
        EXPECT_EQ(w->cmbUE->currentText(), "14:00");
        EXPECT_EQ(frmME_LZ_AG::Hintergrund(w->cmbUE), QColor::fromRgb(frmME_LZ_AG::FarbeFehler));
        plat::unload<frmME_LZ_AG>();
    }
}

}  // namespace
