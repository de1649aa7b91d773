// No pupil is left with a class but without its level: a pupil stored without a level (as an earlier import stored
// some) gets the level and letter its class says when the school-year change moves it, and when it is re-activated
// or corrected while another workstation moves its class; so it counts in "Anzahl je Klasse".
#include "pupils/mdlSchuelerDaten.h"
#include "reports/statistik/mdlStatistik.h"
#include "test_frmschuelerin_fixture.h"

#include <functional>
#include <ostream>

using namespace fenstertest;

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kMittag = QStringLiteral("12:00 - 12:30 M1");

class StufeDerKlasse : public SchuelerFenster {
protected:
    void SetUp() override {
        SchuelerFenster::SetUp();
        db.insert("GR1", {{"Tag", "MO"},
                          {"Zeit_Von", plat::Value::time(QTime(12, 0))},
                          {"Zeit", "12:00 - 12:30"},
                          {"Zeit_K_Name", kMittag}});
    }

    // A pupil booked for Monday's canteen, with the level and letter given (no value: none).
    int gespeichert(const QString& name, const QString& klasse, const plat::Value& stufe, const plat::Value& klNr,
                    bool aktiv = true) {
        return static_cast<int>(db.insert("Stammdaten", {{"aktiv", aktiv},
                                                         {"SCH_Name", name},
                                                         {"SCH_Vorname", "Ida"},
                                                         {"Klasse", klasse},
                                                         {"Schulstufe", stufe},
                                                         {"Kl_Nr", klNr},
                                                         {"Neu", false},
                                                         {"GR1_MO", kMittag}}));
    }

    // Class, level and letter of pupil id as stored, e.g. "2d 2 d".
    QString klassenspalten(int id) {
        return feld(id, "Klasse").toString() + ' ' + feld(id, "Schulstufe").toString() + ' ' +
               feld(id, "Kl_Nr").toString();
    }

    // The school-year change for the highest level n, run at workstation PC-B.
    void schuljahrswechsel(int n) {
        const QString hier = gPCName;
        gPCName = QStringLiteral("PC-B");
        gHoechsteSchulstufe = n;
        EXPECT_TRUE(mdlSchuelerDaten::Wechsel_Schuljahr_Durchfuehren());
        gPCName = hier;
        EXPECT_EQ(boxen.texts(), std::vector<QString>{"Die Änderung wurde durchgeführt!"});
    }

    // The canteen count per class without school beginners, as the report "Anzahl je Klasse" builds it: its class
    // rows as "class|pupils on Monday".
    static QStringList anzahlJeKlasse() {
        gBericht = Berichtstabelle();
        gListenNr = 12;
        gMitSchulanfaengern = false;
        mdlAllgemein::Datenbank_Oeffnen();
        mdlStatistik::Bericht_ME_JeKlasse_Daten();
        mdlAllgemein::Datenbank_Schliessen();
        QStringList z;
        for (int r = 1; r < gBericht.ListeZeile; ++r)
            if (gBericht.TypLesen(r) == QLatin1String("1"))
                z << gBericht.ZelleLesen(r, 1) + '|' + gBericht.ZelleLesen(r, 2);
        return z;
    }
};

}  // namespace

// A pupil stored as "1d" without a level is loaded at PC-A (for re-activation, or for a correction) while PC-B moves
// its class: AKTIVIEREN with nothing typed, or the correction, leaves it in the class PC-B stored with the level and
// letter that class says, nothing said, so that it counts in its class. A level PC-B set stays; a class that says no
// level stays without one.
TEST_F(StufeDerKlasse, APupilWhoseClassAnotherWorkstationMovedIsStoredWithTheLevelOfThatClass) {
    // PC-B writes columns of the pupil directly: a class moved with its level left empty, or a level of its own.
    const auto klasseAnPcB = [this](const char* setzen) {
        return [this, setzen](int id) {
            andererArbeitsplatz([&] {
                db.execute(QStringLiteral("UPDATE Stammdaten SET %1 WHERE ID = ?").arg(QLatin1String(setzen)), {id});
            });
        };
    };
    const struct Fall {
        const char* name;
        Modus modus;
        plat::Value klNr;                   // beside "1d" without a level
        std::function<void(int)> anderswo;  // what PC-B does meanwhile
        const char* danach;                 // class, level and letter afterwards
        QStringList gezaehlt;               // "Anzahl je Klasse"
    } faelle[] = {
        {"school-year change",
         Modus::Aktivieren,
         plat::Value(),
         [this](int) { schuljahrswechsel(4); },
         "2d 2 d",
         {"2d|1"}},
        {"moved without its level",
         Modus::Aktivieren,
         plat::Value::text("d"),
         klasseAnPcB("Klasse = '2d'"),
         "2d 2 d",
         {"2d|1"}},
        {"moved without level and letter, corrected",
         Modus::Korrektur,
         plat::Value::text("d"),
         klasseAnPcB("Klasse = '2D ', Kl_Nr = NULL"),
         "2D  2 D",
         {"2d|1"}},
        {"level set elsewhere",
         Modus::Aktivieren,
         plat::Value::text("d"),
         klasseAnPcB("Klasse = '2d', Schulstufe = 5"),
         "2d 5 d",
         {"2d|1"}},
        {"moved to a class without a level",
         Modus::Aktivieren,
         plat::Value::text("d"),
         klasseAnPcB("Klasse = '2 d'"),
         "2 d  d",
         {}},
    };
    klasse("2d", {0, 1, 2, 3, 4}, "08:00", "12:15");
    klasse("2 d", {0, 1, 2, 3, 4}, "08:00", "12:15");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const int id = gespeichert("Weg", "1d", plat::Value(), f.klNr, f.modus == Modus::Korrektur);
        frmSchuelerIn* w = oeffnen(f.modus, 1);
        ASSERT_EQ(w->gehaltenerSchueler(), id);
        if (f.modus == Modus::Korrektur) w->txtGV1[5]->setText("0351 123456");
        boxen.clear();
        f.anderswo(id);
        boxen.clear();
        w->cmdOK_Click();
        EXPECT_EQ(boxen.texts(), std::vector<QString>{});
        EXPECT_EQ(klassenspalten(id), QString::fromLatin1(f.danach));
        EXPECT_TRUE(feld(id, "aktiv").toBool());
        if (f.modus == Modus::Korrektur) {
            EXPECT_EQ(feld(id, "Tel_privat1").toString(), "0351 123456");
        }
        EXPECT_EQ(anzahlJeKlasse(), f.gezaehlt);
        plat::unload<frmSchuelerIn>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        db.execute("DELETE FROM Stammdaten");
    }
}

// The school-year change first gives every pupil stored without a level (active or not) the level its class says,
// and its letter where it has none; then it moves it with the others of that level, or, at the highest level, it
// leaves with its notes. A class that says no level stays as it is.
TEST_F(StufeDerKlasse, TheSchoolYearChangeMovesAPupilWithoutALevelWithItsClass) {
    const plat::Value ohne;
    const int mitte = gespeichert("Mitte", "2b", ohne, ohne);
    const int nachbar = gespeichert("Nachbar", "2b", 2, "b");
    const int eigen = gespeichert("Eigen", "2b", ohne, "x");
    const int blank = gespeichert("Blank", " 1C ", ohne, ohne, false);
    const int anfang = gespeichert("Anfang", "0c", ohne, "c");
    db.execute("UPDATE Stammdaten SET Neu = 1 WHERE ID = ?", {anfang});
    const int vorklasse = gespeichert("Vorklasse", "VK", ohne, "K");
    const int hoch = gespeichert("Hoch", "4a", ohne, "a");
    notiz(hoch, "GR1", 0, kMittag);
    notiz(mitte, "GR1", 0, kMittag);
    EXPECT_EQ(anzahlJeKlasse(), QStringList{"2b|1"});

    schuljahrswechsel(4);
    const struct {
        int id;
        const char* danach;
    } soll[] = {{mitte, "3b 3 b"}, {nachbar, "3b 3 b"}, {eigen, "3b 3 x"},
                {blank, "2C 2 C"}, {anfang, "1c 1 c"},  {vorklasse, "VK  K"}};
    for (const auto& s : soll) EXPECT_EQ(klassenspalten(s.id), QString::fromLatin1(s.danach)) << s.danach;
    EXPECT_TRUE(feld(anfang, "Neu").toBool());  // a school beginner keeps its mark into level 1
    EXPECT_FALSE(feld(blank, "aktiv").toBool());
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE ID = ?", {hoch}), 0);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM SCH_Notiz WHERE SCH_ID = ?", {hoch}), 0);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM SCH_Notiz WHERE SCH_ID = ?", {mitte}), 1);
    EXPECT_EQ(anzahlJeKlasse(), (QStringList{"1c|1", "2C|0", "3b|3"}));
}
