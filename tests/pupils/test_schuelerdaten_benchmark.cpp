// Benchmarks: the pupil list read and filled and the school-year change, for schools of 2,000 and 20,000
// pupils, against the raw scan of the tables they read; they check only that the results are whole.
#include "platform/database.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "pupils/mdlSchuelerDaten.h"
#include "schema/mdlDatenbank.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "support/messung.h"
#include "support/testenv.h"

#include <gtest/gtest.h>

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
            // The level cycles 1..4 with i, so for example i = 5 gives level 2 and n/4 pupils get
            // level 4 when n is a multiple of 4.
            const int stufe = i % 4 + 1;
            // The letter advances every four pupils and wraps after five, so i = 0..3 give 'a' and
            // i = 5 gives class "2b".
            const QString buchstabe = QString(QChar('a' + (i / 4) % 5));
            // The name number is (i * 7919) % n, padded to five digits, so the names are not in
            // insertion order; for n = 2000, i = 1 gives "Name01919". Because 7919 shares no
            // factor with 2000 or 20000, each name occurs once.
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
            // Seven groups times five weekdays give 35 booking columns, and group k holds "12:00 -
            // 12:30 Sk" on every day.
            for (int k = 1; k <= 7; ++k)
                for (const QString& t : tage)
                    f.emplace_back(QString("GR%1_%2").arg(k).arg(t), QString("12:00 - 12:30 S%1").arg(k));
            // The new row's id ties the notes below to this pupil.
            const std::int64_t id = gConn.insert("Stammdaten", f);
            // Three notes per pupil, for Monday to Wednesday, so the note count is always three
            // times the pupil count.
            for (int k = 0; k < 3; ++k)
                gConn.insert("SCH_Notiz", {{"SCH_ID", id}, {"GR", "GR1"}, {"Tag", tage[k]}, {"Notiz", "Text"}});
        }
        tx.commit();
    }
    ~Schule() { mdlAllgemein::Datenbank_Schliessen(); }

    testenv::TempRoot root;
    // Collects the message boxes shown while the school exists, so the tests can require none, or
    // exactly one.
    plat::ScriptedMsgBox boxen;
};

}  // namespace

TEST(SchuelerDatenBenchmark, ReadAndFillThePupilList) {
    for (const int n : {2000, 20000}) {
        Schule schule(n);
        const double roh = messung::rohScan(gConn, {QStringLiteral("Stammdaten")});
        const QString basis = QStringLiteral("raw scan of the %1 pupils").arg(n);
        plat::ListView lvw;
        bool gelesen = true;
        // Each run is combined into gelesen with &&, so a failed read in any run leaves it false.
        const double lesen =
            messung::bester(3, [&] { gelesen = mdlSchuelerDaten::Stammdaten_Einlesen_Aktiv(&lvw) && gelesen; });
        messung::vergleichen(QStringLiteral("pupil list of %1 pupils, read").arg(n), lesen, basis, roh, 20);
        const double fuellen = messung::bester(3, [&] {
            // The list is read again before every fill, so each timed run fills from fresh data.
            gelesen = mdlSchuelerDaten::Stammdaten_Einlesen_Aktiv(&lvw) && gelesen;
            mdlSchuelerDaten::Stammdaten_ListView_Fuellen(lvw);
        });
        messung::vergleichen(QStringLiteral("pupil list of %1 pupils, read and filled").arg(n), fuellen, basis, roh,
                             50);

        EXPECT_TRUE(gelesen);
        EXPECT_EQ(gAnzahlSchueler, n);
        EXPECT_EQ(lvw.itemCount(), n);
        EXPECT_EQ(lvw.subItem(n, 43), "12:00 - 12:30 S5");
        EXPECT_TRUE(schule.boxen.shown().empty());
    }
}

TEST(SchuelerDatenBenchmark, SchoolYearChange) {
    for (const int n : {2000, 20000}) {
        Schule schule(n);
        // Every tenth pupil stored without its level and letter: the change gives them those of their classes first.
        gConn.execute("UPDATE Stammdaten SET Schulstufe = NULL, Kl_Nr = NULL WHERE ID % 10 = 0");
        const double roh = messung::rohScan(gConn, {QStringLiteral("Stammdaten"), QStringLiteral("SCH_Notiz")});
        // With level 4 as the highest, every level-4 pupil leaves instead of moving up.
        gHoechsteSchulstufe = 4;
        bool gewechselt = false;
        const double ms = messung::bester(1, [&] { gewechselt = mdlSchuelerDaten::Wechsel_Schuljahr_Durchfuehren(); });
        messung::vergleichen(QStringLiteral("school-year change of %1 pupils").arg(n), ms,
                             QStringLiteral("raw scan of the pupils and their notes"), roh, 60);
        EXPECT_TRUE(gewechselt);

        mdlAllgemein::Datenbank_Oeffnen();
        // A quarter of the pupils have level 4 and leave, so for n = 2000 there remain 1500 pupils
        // and 4500 notes.
        EXPECT_EQ(gConn.scalar("SELECT COUNT(*) FROM Stammdaten").toLong(), n - n / 4);
        EXPECT_EQ(gConn.scalar("SELECT COUNT(*) FROM SCH_Notiz").toLong(), 3 * (n - n / 4));
        // Counts pupils whose class differs from their level followed by their letter, including
        // those stored without level and letter before the change.
        EXPECT_EQ(gConn.scalar("SELECT COUNT(*) FROM Stammdaten WHERE Klasse <> Schulstufe || Kl_Nr").toLong(), 0);
        // Exactly one box, the success message, may appear.
        EXPECT_EQ(schule.boxen.texts(), std::vector<QString>{"Die Änderung wurde durchgeführt!"});
    }
}
