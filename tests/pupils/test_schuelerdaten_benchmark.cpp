// Benchmarks, not timed tests: they print how long the pupil list read and fill and the school-year
// change take for schools of 2,000 and 20,000 pupils, and check only that the results are whole.
#include "platform/database.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "pupils/mdlSchuelerDaten.h"
#include "schema/mdlDatenbank.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "support/testenv.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>

#include <cstdio>

namespace {

// A new database with n active pupils of levels 1..4 in classes a..e, each booked on every weekday
// and with three notes.
class Schule {
public:
    explicit Schule(int n) {
        gDBPfad = root.root();
        mdlDatenbank::Neue_Datenbank_Anlegen(mdlAllgemein::Datenbankdatei());
        mdlAllgemein::Datenbank_Oeffnen();
        plat::Transaction tx(gConn);
        const QStringList tage = {"MO", "DI", "MI", "DO", "FR"};
        for (int i = 0; i < n; ++i) {
            const int stufe = i % 4 + 1;
            const QString buchstabe = QString(QChar('a' + (i / 4) % 5));
            std::vector<std::pair<QString, plat::Value>> f = {
                {"SCH_Name", QString("Name%1").arg((i * 7919) % n, 5, 10, QChar('0'))},
                {"SCH_Vorname", QString("Vorname%1").arg(i)},
                {"SCH_Geb", "01.02.2015"},
                {"Klasse", QString::number(stufe) + buchstabe},
                {"Schulstufe", stufe},
                {"Kl_Nr", buchstabe},
                {"aktiv", true},
                {"Neu", i % 2 == 0},
                {"NichtOG", false},
                {"PLZ", "12345"},
                {"MI_Beitrag", plat::Value::currencyFromDouble(12.5)},
                {"GV_Name1", "Kontakt"},
                {"Anmerkung", "{\\rtf1\\ansi Anmerkung}"},
            };
            for (int k = 1; k <= 7; ++k)
                for (const QString& t : tage)
                    f.emplace_back(QString("GR%1_%2").arg(k).arg(t), QString("12:00 - 12:30 S%1").arg(k));
            const std::int64_t id = gConn.insert("Stammdaten", f);
            for (int k = 0; k < 3; ++k)
                gConn.insert("SCH_Notiz", {{"SCH_ID", id}, {"GR", "GR1"}, {"Tag", tage[k]}, {"Notiz", "Text"}});
        }
        tx.commit();
    }
    ~Schule() { mdlAllgemein::Datenbank_Schliessen(); }

    testenv::TempRoot root;
    plat::ScriptedMsgBox boxen;
};

void melden(const char* was, int n, qint64 ms) {
    std::printf("[ BENCHMARK ] %s, %d pupils: %lld ms\n", was, n, static_cast<long long>(ms));
}

}  // namespace

TEST(SchuelerDatenBenchmark, ReadAndFillThePupilList) {
    for (const int n : {2000, 20000}) {
        Schule schule(n);
        plat::ListView lvw;
        QElapsedTimer timer;
        timer.start();
        ASSERT_TRUE(mdlSchuelerDaten::Stammdaten_Einlesen_Aktiv(&lvw));
        const qint64 gelesen = timer.elapsed();
        mdlSchuelerDaten::Stammdaten_ListView_Fuellen(lvw);
        const qint64 gesamt = timer.elapsed();
        melden("pupil list read", n, gelesen);
        melden("pupil list read and filled", n, gesamt);

        EXPECT_EQ(gAnzahlSchueler, n);
        EXPECT_EQ(lvw.itemCount(), n);
        EXPECT_EQ(lvw.subItem(n, 43), "12:00 - 12:30 S5");
        EXPECT_TRUE(schule.boxen.shown().empty());
    }
}

TEST(SchuelerDatenBenchmark, SchoolYearChange) {
    for (const int n : {2000, 20000}) {
        Schule schule(n);
        gHoechsteSchulstufe = 4;
        QElapsedTimer timer;
        timer.start();
        EXPECT_TRUE(mdlSchuelerDaten::Wechsel_Schuljahr_Durchfuehren());
        melden("school-year change", n, timer.elapsed());

        mdlAllgemein::Datenbank_Oeffnen();
        EXPECT_EQ(gConn.scalar("SELECT COUNT(*) FROM Stammdaten").toLong(), n - n / 4);
        EXPECT_EQ(gConn.scalar("SELECT COUNT(*) FROM SCH_Notiz").toLong(), 3 * (n - n / 4));
        EXPECT_EQ(gConn.scalar("SELECT COUNT(*) FROM Stammdaten WHERE Klasse <> Schulstufe || Kl_Nr").toLong(), 0);
        EXPECT_EQ(schule.boxen.texts(), std::vector<QString>{"Die Änderung wurde durchgeführt!"});
    }
}
