// Benchmark, not a timed test: backs up a database of 2,000 pupils (with their contacts, bookings,
// remarks and notes) and restores it into a fresh database, and prints how long each took.
#include "backup_testhilfe.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

namespace {

using namespace sicherungstest;
using plat::Value;

// 2,000 pupils in 40 classes, every weekday booked, a rich-text remark and two notes each.
void schuelerAnlegen(plat::Connection& c, int anzahl) {
    plat::Transaction tx(c);
    const QStringList tage = mdlTabellen::Wochentage();
    for (int k = 1; k <= 40; ++k)
        for (int t = 0; t < 5; ++t)
            c.insert("Klassen", {{"Klasse", QStringLiteral("%1%2").arg((k - 1) / 10 + 1).arg(QChar('a' + (k - 1) % 10))},
                                 {"Tag", tage.at(t)}, {"Tag_Zahl", t},
                                 {"Unterrichtsbeginn", Value::time(QTime(8, 0))},
                                 {"Unterrichtsende", Value::time(QTime(12, 15 + t * 5))}});
    for (int g = 1; g <= 3; ++g)
        for (int t = 0; t < 5; ++t)
            c.insert(QStringLiteral("GR%1").arg(g), {{"K_Name", QStringLiteral("S%1").arg(g)}, {"L_Name", "Schüler-Café"},
                                                     {"Tag", tage.at(t)}, {"Zeit", "12:00 - 12:30"},
                                                     {"Zeit_K_Name", QStringLiteral("12:00 - 12:30 S%1").arg(g)}});
    for (int i = 0; i < anzahl; ++i) {
        std::vector<std::pair<QString, Value>> f = {
            {"SCH_Name", QStringLiteral("Müller%1").arg((i * 7919) % anzahl, 4, 10, QChar('0'))},
            {"SCH_Vorname", QStringLiteral("Jörg %1").arg(i)},
            {"SCH_Geb", "01.02.2015"},
            {"Klasse", QStringLiteral("%1a").arg(i % 4 + 1)},
            {"Schulstufe", i % 4 + 1},
            {"Kl_Nr", "a"},
            {"aktiv", true},
            {"Neu", i % 2 == 0},
            {"NichtOG", false},
            {"Beitrag_0", Value::currencyFromDouble(12.5)},
            {"Beitrag_1", Value::currencyFromDouble(45.99)},
            {"Anmerkung", plat::plainTextToRtf(QStringLiteral("Allergie: Nüsse\nAbholung durch O'Brien, 12,50 €"))},
        };
        for (int n = 1; n <= 3; ++n)
            for (const QString& b : mdlTabellen::Kontakt_Basisnamen()) f.emplace_back(b + QString::number(n), b + "ß");
        for (int g = 1; g <= 7; ++g)
            for (const QString& t : tage) f.emplace_back(QStringLiteral("GR%1_%2").arg(g).arg(t), QStringLiteral("12:00 - 12:30 S%1").arg(g));
        const std::int64_t id = c.insert("Stammdaten", f);
        for (int n = 0; n < 2; ++n)
            c.insert("SCH_Notiz", {{"SCH_ID", id}, {"GR", "GR1"}, {"Tag", tage.at(n)}, {"Tag_Zahl", n},
                                   {"Notiz", "kommt später\r\nbitte warten"}, {"Zeit_K_Name", "12:00 - 12:30 S1"}});
    }
    tx.commit();
}

TEST_F(SicherungsTest, Benchmark2000Pupils) {
    schuelerAnlegen(db, 2000);

    QElapsedTimer uhr;
    uhr.start();
    const QString datei = sichern();
    const qint64 sicherung = uhr.elapsed();
    ASSERT_FALSE(datei.isEmpty());

    const QString neu = root.file("neu");
    QDir().mkpath(neu);
    gDBPfad = neu;
    mdlDatenbank::Neue_Datenbank_Anlegen(mdlAllgemein::Datenbankdatei());
    boxen.clear();
    uhr.restart();
    ASSERT_TRUE(wiederherstellen(datei));
    const qint64 wiederherstellung = uhr.elapsed();

    std::printf("[ BENCHMARK ] 2000 pupils, file of %lld KB: backup %lld ms, restore %lld ms\n",
                static_cast<long long>(QFileInfo(datei).size() / 1024), static_cast<long long>(sicherung),
                static_cast<long long>(wiederherstellung));
    RecordProperty("backup_ms", static_cast<int>(sicherung));
    RecordProperty("restore_ms", static_cast<int>(wiederherstellung));

    plat::Connection neueDb;
    neueDb.open(mdlAllgemein::Datenbankdatei());
    EXPECT_EQ(neueDb.scalar("SELECT COUNT(*) FROM Stammdaten"), Value::integer(2000));
    EXPECT_EQ(neueDb.scalar("SELECT COUNT(*) FROM SCH_Notiz"), Value::integer(4000));
}

}  // namespace
