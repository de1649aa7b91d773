// The benchmark school shared by every report benchmark: a database in the layout of a new database,
// filled by code with a school of 2,000 pupils. Header-only; include it in a test program that links
// the schema library (every report test program does).
//
//     testenv::TempRoot root;
//     gDBPfad = root.root();
//     const berichtsschule::Schule s = berichtsschule::Schule_Anlegen(mdlAllgemein::Datenbankdatei());
//
// What the school holds (all made in one transaction, the same every run):
// - Klassen: 16 classes, levels 1..4 with the letters a..d ("1a".."4d"), one row per weekday; lessons
//   from 08:00, ending 11:30 (level 1), 12:15, 13:00, 13:45 (level 4); level 4 also has afternoon lessons
//   14:30 - 15:30 on MO and DI, the other afternoon times have no value.
// - Unterrichtseinheiten: 8 units "08:00 - 08:45" .. "13:15 - 14:00" (Sort_NR 1..8).
// - GR1 (canteen): per weekday 3 slots "11:45 - 12:15 M1", "12:15 - 12:45 M2", "12:45 - 13:15 M3".
// - GR2 (study time): per weekday 2 slots "13:30 - 14:15 L1", "14:15 - 15:00 L2".
// - GR3 (work groups): per weekday 4 groups "14:00 - 15:30 Sport", "... Chor", "15:30 - 16:30 Kunst",
//   "... Schach", with supervisor and place; GR4..GR7 hold copies of the GR3 rows (same IDs).
// - Stammdaten: 2,000 pupils spread over the classes in turn (pupil i in class i mod 16); every 50th is
//   deactivated, every 10th new (Neu), every 25th NichtOG (no bookings); names "Name0000".. in shuffled
//   order, first names with umlauts; birth date, a first contact for all, a second for every 3rd, a third
//   for every 7th; fees Beitrag_0 and Beitrag_1. Bookings: canteen on every weekday for 4 of 5 pupils
//   (slot by level), study time MO..DO for every 2nd, work group 1 on two weekdays for every 3rd, work
//   group 2 on Friday for every 10th.
// - SCH_Notiz: a note on the Monday canteen booking of every 7th booked pupil; WP_Notiz: a day-plan note
//   on Tuesday, unit "10:30 - 11:15", for every 9th pupil.
// - Bausteine: 200 building blocks; Einstellungen: the school identity rows SchuleName, SchuleStrasse,
//   SchuleOrt (text in Bezeichnung).
#pragma once

#include "platform/database.h"
#include "schema/mdlDatenbank.h"

#include <QString>
#include <QStringList>
#include <QTime>
#include <utility>
#include <vector>

namespace berichtsschule {

struct Schule {
    int schueler = 0;          // rows of Stammdaten
    int aktive = 0;            // of them active
    int klassen = 0;           // classes
    int mensaBuchungen = 0;    // non-empty GR1_MO..GR1_FR values
    int notizen = 0;           // rows of SCH_Notiz
    int tagesplanNotizen = 0;  // rows of WP_Notiz
    int bausteine = 0;         // rows of Bausteine
};

inline const QStringList& Tage() {
    static const QStringList t = {"MO", "DI", "MI", "DO", "FR"};
    return t;
}

// Fills an open database in the new-database layout (no pupils, classes or slots yet).
inline Schule Schule_Fuellen(plat::Connection& db, int anzahlSchueler = 2000) {
    using F = std::vector<std::pair<QString, plat::Value>>;
    auto zeit = [](const char* hhmm) {
        return plat::Value::time(QTime::fromString(QString::fromLatin1(hhmm), "hh:mm"));
    };
    Schule s;
    plat::Transaction tx(db);

    const QStringList buchstaben = {"a", "b", "c", "d"};
    const char* enden[] = {"11:30", "12:15", "13:00", "13:45"};
    QStringList klassen;
    for (int stufe = 1; stufe <= 4; ++stufe)
        for (const QString& b : buchstaben) {
            const QString k = QString::number(stufe) + b;
            klassen << k;
            for (int t = 0; t < 5; ++t) {
                const bool nm = stufe == 4 && t <= 1;
                db.insert("Klassen", F{{"Klasse", k},
                                       {"Tag", Tage()[t]},
                                       {"Tag_Zahl", t},
                                       {"Schulstufe", QString::number(stufe)},
                                       {"KlassenNR", b},
                                       {"Unterrichtsbeginn", zeit("08:00")},
                                       {"Unterrichtsende", zeit(enden[stufe - 1])},
                                       {"UnterrichtsbeginnNM", nm ? zeit("14:30") : plat::Value()},
                                       {"UnterrichtsendeNM", nm ? zeit("15:30") : plat::Value()}});
            }
        }
    s.klassen = static_cast<int>(klassen.size());

    const char* einheiten[] = {"08:00 - 08:45", "08:45 - 09:30", "09:45 - 10:30", "10:30 - 11:15",
                               "11:30 - 12:15", "12:15 - 13:00", "13:00 - 13:45", "13:15 - 14:00"};
    for (int i = 0; i < 8; ++i)
        db.insert("Unterrichtseinheiten", F{{"ID", i + 1}, {"Zeit", einheiten[i]}, {"Sort_NR", i + 1}});

    struct Slot {
        const char* von;
        const char* bis;
        const char* kurz;
        const char* lang;
    };
    auto slotText = [](const Slot& sl) { return QStringLiteral("%1 - %2 %3").arg(sl.von, sl.bis, sl.kurz); };
    const Slot mensa[] = {
        {"11:45", "12:15", "M1", "Mensa 1"}, {"12:15", "12:45", "M2", "Mensa 2"}, {"12:45", "13:15", "M3", "Mensa 3"}};
    const Slot lernzeit[] = {{"13:30", "14:15", "L1", "Lernzeit 1"}, {"14:15", "15:00", "L2", "Lernzeit 2"}};
    const Slot ag[] = {{"14:00", "15:30", "Sport", "Sport-AG"},
                       {"14:00", "15:30", "Chor", "Schulchor"},
                       {"15:30", "16:30", "Kunst", "Kunst & Werken"},
                       {"15:30", "16:30", "Schach", "Schach-AG"}};
    int nr = 0;
    for (const QString& tag : Tage()) {
        for (const auto& [tabelle, liste, anzahl] : {std::tuple{"GR1", mensa, 3}, std::tuple{"GR2", lernzeit, 2}}) {
            for (int i = 0; i < anzahl; ++i) {
                const Slot& sl = liste[i];
                db.insert(tabelle, F{{"NR", ++nr},
                                     {"K_Name", sl.kurz},
                                     {"L_Name", sl.lang},
                                     {"Tag", tag},
                                     {"Zeit_Von", zeit(sl.von)},
                                     {"Zeit_Bis", zeit(sl.bis)},
                                     {"Zeit", QStringLiteral("%1 - %2").arg(sl.von, sl.bis)},
                                     {"Zeit_K_Name", slotText(sl)},
                                     {"UE_Zeit", ""}});
            }
        }
        for (const Slot& sl : ag) {
            F f{{"NR", ++nr},
                {"K_Name", sl.kurz},
                {"L_Name", sl.lang},
                {"Tag", tag},
                {"Zeit_Von", zeit(sl.von)},
                {"Zeit_Bis", zeit(sl.bis)},
                {"Zeit", QStringLiteral("%1 - %2").arg(sl.von, sl.bis)},
                {"Zeit_K_Name", slotText(sl)},
                {"Betreuer", "Frau Berger"},
                {"Ort", "Raum 12"},
                {"UE_Zeit", ""}};
            const std::int64_t id = db.insert("GR3", f);
            f.emplace_back("ID", id);
            for (const char* g : {"GR4", "GR5", "GR6", "GR7"}) db.insert(g, f);
        }
    }

    const QStringList vornamen = {"Jörg", "Anna Lena", "Lukas", "Özlem", "Mia", "Jürgen", "Zoë", "Ben", "Ida", "Paul"};
    for (int i = 0; i < anzahlSchueler; ++i) {
        const QString klasse = klassen[i % klassen.size()];
        const int stufe = klasse.left(1).toInt();
        const bool aktiv = i % 50 != 49;
        const bool nichtOG = i % 25 == 24;
        F f{{"SCH_Name", QStringLiteral("Name%1").arg((i * 7919) % anzahlSchueler, 4, 10, QLatin1Char('0'))},
            {"SCH_Vorname", vornamen[i % vornamen.size()]},
            {"SCH_Geb", QStringLiteral("%1.%2.%3")
                            .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                            .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                            .arg(2019 - stufe)},
            {"Klasse", klasse},
            {"Schulstufe", stufe},
            {"Kl_Nr", klasse.right(1)},
            {"aktiv", aktiv},
            {"Neu", i % 10 == 0},
            {"NichtOG", nichtOG},
            {"GV_Name1", QStringLiteral("Eltern%1").arg(i)},
            {"GV_Vorname1", "Sabine"},
            {"Strasse1", "Hauptstraße 1"},
            {"PLZ1", "12345"},
            {"Ort1", "Musterstadt"},
            {"Tel_privat1", "0123 4567"},
            {"Beitrag_0", plat::Value::currencyFromDouble(12.5)},
            {"Beitrag_1", plat::Value::currencyFromDouble(40)}};
        if (i % 3 == 0) f.insert(f.end(), {{"GV_Name2", "Oma Müller"}, {"Tel_privat2", "0987 654"}});
        if (i % 7 == 0) f.insert(f.end(), {{"GV_Name3", "Nachbar"}, {"Mobil3", "0170 1234"}});
        if (!nichtOG) {
            for (int t = 0; t < 5; ++t) {
                if (i % 5 != 4) {
                    f.emplace_back(QStringLiteral("GR1_") + Tage()[t], slotText(mensa[(stufe - 1) % 3]));
                    ++s.mensaBuchungen;
                }
                if (i % 2 == 0 && t < 4)
                    f.emplace_back(QStringLiteral("GR2_") + Tage()[t], slotText(lernzeit[i % 2 ? 1 : 0]));
            }
            if (i % 3 == 0)
                for (int t : {1, 3}) f.emplace_back(QStringLiteral("GR3_") + Tage()[t], slotText(ag[i % 4]));
            if (i % 10 == 3) f.emplace_back(QStringLiteral("GR4_FR"), slotText(ag[(i + 1) % 4]));
        }
        const std::int64_t id = db.insert("Stammdaten", f);
        ++s.schueler;
        if (aktiv) ++s.aktive;
        if (!nichtOG && i % 5 != 4 && i % 7 == 0) {
            db.insert("SCH_Notiz", F{{"SCH_ID", id},
                                     {"GR", "GR1"},
                                     {"Tag", "MO"},
                                     {"Tag_Zahl", 0},
                                     {"Zeit_K_Name", slotText(mensa[(stufe - 1) % 3])},
                                     {"Notiz", QStringLiteral("Isst vegetarisch <%1>").arg(i)}});
            ++s.notizen;
        }
        if (i % 9 == 0) {
            db.insert("WP_Notiz", F{{"ID", s.tagesplanNotizen + 1},
                                    {"SCH_ID", id},
                                    {"UE", "10:30 - 11:15"},
                                    {"Tag", "DI"},
                                    {"Tag_Zahl", 1},
                                    {"Notiz", "Logopädie"}});
            ++s.tagesplanNotizen;
        }
    }

    for (int i = 1; i <= 200; ++i)
        db.insert("Bausteine", F{{"ID", i}, {"Bausteine", QStringLiteral("Baustein %1").arg(i)}});
    s.bausteine = 200;
    for (const auto& [feld, text] :
         {std::pair{"SchuleName", "Ganztagsschule am Lindenhof"}, std::pair{"SchuleStrasse", "Lindenstraße 12"},
          std::pair{"SchuleOrt", "12345 Musterstadt"}})
        db.insert("Einstellungen", F{{"Feld", feld}, {"Bezeichnung", text}});
    tx.commit();
    return s;
}

// Creates the database file (layout of a new database) and fills it with the school.
inline Schule Schule_Anlegen(const QString& datei, int anzahlSchueler = 2000) {
    mdlDatenbank::Neue_Datenbank_Anlegen(datei);
    plat::Connection db;
    db.open(datei);
    return Schule_Fuellen(db, anzahlSchueler);
}

}  // namespace berichtsschule
