// Benchmark, not a timed test: reads 2,000 pupils into the pupil list and fills the list view,
// and prints how long that took.
#include "platform/database.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "pupils/mdlSchuelerDaten.h"
#include "schema/mdlDatenbank.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "support/testenv.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <cstdio>

TEST(SchuelerDatenBenchmark, ReadAndFill2000Pupils) {
    testenv::TempRoot root;
    plat::ScriptedMsgBox boxen;
    gDBPfad = root.root();
    mdlDatenbank::Neue_Datenbank_Anlegen(mdlAllgemein::Datenbankdatei());
    mdlAllgemein::Datenbank_Oeffnen();
    {
        plat::Transaction tx(gConn);
        const QStringList tage = {"MO", "DI", "MI", "DO", "FR"};
        for (int i = 0; i < 2000; ++i) {
            std::vector<std::pair<QString, plat::Value>> f = {
                {"SCH_Name", QString("Name%1").arg((i * 7919) % 2000, 4, 10, QChar('0'))},
                {"SCH_Vorname", QString("Vorname%1").arg(i)},
                {"SCH_Geb", "01.02.2015"},
                {"Klasse", QString("%1a").arg(i % 4 + 1)},
                {"Schulstufe", i % 4 + 1},
                {"Kl_Nr", "a"},
                {"aktiv", true},
                {"Neu", i % 2 == 0},
                {"NichtOG", false},
                {"PLZ", "12345"},
                {"MI_Beitrag", plat::Value::currencyFromDouble(12.5)},
            };
            for (int k = 1; k <= 5; ++k)
                for (const QString& t : tage) f.emplace_back(QString("GR%1_%2").arg(k).arg(t), QString("12:00 - 12:30 S%1").arg(k));
            gConn.insert("Stammdaten", f);
        }
        tx.commit();
    }

    plat::ListView lvw;
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(mdlSchuelerDaten::Stammdaten_Einlesen_Aktiv(&lvw));
    const qint64 gelesen = timer.elapsed();
    mdlSchuelerDaten::Stammdaten_ListView_Fuellen(lvw);
    const qint64 gesamt = timer.elapsed();
    std::printf("[ BENCHMARK ] 2000 pupils: read %lld ms, read and list filled %lld ms\n",
                static_cast<long long>(gelesen), static_cast<long long>(gesamt));
    RecordProperty("read_ms", static_cast<int>(gelesen));
    RecordProperty("total_ms", static_cast<int>(gesamt));

    EXPECT_EQ(gAnzahlSchueler, 2000);
    EXPECT_EQ(lvw.itemCount(), 2000);
    EXPECT_EQ(lvw.subItem(2000, 43), "12:00 - 12:30 S5");
    EXPECT_TRUE(boxen.shown().empty());
    mdlAllgemein::Datenbank_Schliessen();
}
