// The small school of the day-plan tests: two class letters, levels 1 to 4, lessons ending at different
// times, canteen, study time and work groups on every weekday, slot notes and day-plan notes.
//
// Klassen: 1a (lessons end 11:30), 2a (12:15), 3a (13:00, no row for Friday), 4a (13:00, no lesson end on
// Monday), 1b (11:30); all from 08:00.
// Units: 08:00 - 08:45, 10:45 - 11:30, 11:30 - 12:15, 12:15 - 13:00, 13:00 - 13:45.
// Slots Monday to Thursday: canteen "12:15 - 12:45 M1" (unit 12:15 - 13:00) and "13:00 - 13:30 M2" (unit
// 13:00 - 13:45), study time "13:00 - 13:45 LZ1" (unit 13:00 - 13:45), work group "12:15 - 13:00 Sport"
// (long name "Sport-AG", unit 12:15 - 13:00) in GR3 and its copy in GR4. Friday: study time and work group
// only, no canteen.
// Pupils (active unless said): Anna Adler 1a (canteen M1 every day, day-plan note "Arzt" on Monday in unit
// 12:15 - 13:00, slot note on her booked M1), Ben Berg 1a (canteen M1 and Sport on every day, slot note
// "Abholung 13:30" on Monday's M2), Nina Nicht 1a (not in the all-day school), Kai Kurz 2a (study time every
// day), Lea Lang 3a (nothing), Max Maier 4a (canteen M2 every day), Olga Otto 1b, Zoe Zwerg 0a (school
// beginner), Willi Weg 1a (deactivated, class 4a would make him level 4 anyway).
#pragma once

#include "platform/database.h"
#include "reports/DialogZustand.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"

#include <QStringList>
#include <QTime>
#include <utility>
#include <vector>

namespace tagesplanschule {

using F = std::vector<std::pair<QString, plat::Value>>;

inline plat::Value zeit(const char* hhmm) {
    return plat::Value::time(QTime::fromString(QString::fromLatin1(hhmm), QStringLiteral("hh:mm")));
}

inline const QStringList& Tage() {
    static const QStringList t = {"MO", "DI", "MI", "DO", "FR"};
    return t;
}

inline void Klasse(plat::Connection& db, const QString& k, const char* ende, const QStringList& tage,
                   const QString& ohneEndeAm = {}) {
    for (const QString& tag : tage)
        db.insert("Klassen", F{{"Klasse", k},
                               {"Tag", tag},
                               {"Tag_Zahl", static_cast<int>(Tage().indexOf(tag))},
                               {"Schulstufe", k.left(1)},
                               {"KlassenNR", k.mid(1)},
                               {"Unterrichtsbeginn", zeit("08:00")},
                               {"Unterrichtsende", tag == ohneEndeAm ? plat::Value() : zeit(ende)}});
}

inline void Slot(plat::Connection& db, const QString& tabelle, const QString& tag, const char* von, const char* bis,
                 const char* kurz, const char* lang, const char* ue) {
    const QString z = QStringLiteral("%1 - %2").arg(QLatin1String(von), QLatin1String(bis));
    db.insert(tabelle, F{{"K_Name", kurz},
                         {"L_Name", lang},
                         {"Tag", tag},
                         {"Zeit_Von", zeit(von)},
                         {"Zeit_Bis", zeit(bis)},
                         {"Zeit", z},
                         {"Zeit_K_Name", z + " " + QLatin1String(kurz)},
                         {"UE_Zeit", ue}});
}

inline qint64 Schueler(plat::Connection& db, const char* name, const char* vorname, const QString& klasse,
                       F buchungen = {}, bool aktiv = true, bool nichtOG = false) {
    F f{{"SCH_Name", name},       {"SCH_Vorname", vorname}, {"Klasse", klasse},  {"Schulstufe", klasse.left(1).toInt()},
        {"Kl_Nr", klasse.mid(1)}, {"aktiv", aktiv},         {"NichtOG", nichtOG}};
    f.insert(f.end(), buchungen.begin(), buchungen.end());
    return db.insert("Stammdaten", f);
}

// Every weekday column of group gruppe ("GR1".."GR7") holding the slot text, on the given days.
inline F jedenTag(const char* gruppe, const char* slot, const QStringList& tage = Tage()) {
    F f;
    for (const QString& t : tage) f.emplace_back(QLatin1String(gruppe) + "_" + t, slot);
    return f;
}

inline void Anlegen(plat::Connection& db) {
    plat::Transaction tx(db);
    const QStringList alle = Tage();
    Klasse(db, "1a", "11:30", alle);
    Klasse(db, "2a", "12:15", alle);
    Klasse(db, "3a", "13:00", {"MO", "DI", "MI", "DO"});
    Klasse(db, "4a", "13:00", alle, "MO");
    Klasse(db, "1b", "11:30", alle);
    int id = 0;
    for (const char* ue : {"08:00 - 08:45", "10:45 - 11:30", "11:30 - 12:15", "12:15 - 13:00", "13:00 - 13:45"})
        db.insert("Unterrichtseinheiten", F{{"ID", ++id}, {"Zeit", ue}, {"Sort_NR", id}});
    for (const QString& tag : alle) {
        if (tag != "FR") {
            Slot(db, "GR1", tag, "12:15", "12:45", "M1", "Mensa 1", "12:15 - 13:00");
            Slot(db, "GR1", tag, "13:00", "13:30", "M2", "Mensa 2", "13:00 - 13:45");
        }
        Slot(db, "GR2", tag, "13:00", "13:45", "LZ1", "Lernzeit 1", "13:00 - 13:45");
        Slot(db, "GR3", tag, "12:15", "13:00", "Sport", "Sport-AG", "12:15 - 13:00");
        Slot(db, "GR4", tag, "12:15", "13:00", "Sport", "Sport-AG", "12:15 - 13:00");
    }
    const QStringList mobisdo = {"MO", "DI", "MI", "DO"};
    const qint64 anna = Schueler(db, "Adler", "Anna", "1a", jedenTag("GR1", "12:15 - 12:45 M1", mobisdo));
    F ben = jedenTag("GR1", "12:15 - 12:45 M1", mobisdo);
    const F sport = jedenTag("GR3", "12:15 - 13:00 Sport");
    ben.insert(ben.end(), sport.begin(), sport.end());
    const qint64 berg = Schueler(db, "Berg", "Ben", "1a", ben);
    Schueler(db, "Nicht", "Nina", "1a", jedenTag("GR2", "13:00 - 13:45 LZ1"), true, true);
    Schueler(db, "Kurz", "Kai", "2a", jedenTag("GR2", "13:00 - 13:45 LZ1"));
    Schueler(db, "Lang", "Lea", "3a");
    Schueler(db, "Maier", "Max", "4a", jedenTag("GR1", "13:00 - 13:30 M2", mobisdo));
    Schueler(db, "Otto", "Olga", "1b", jedenTag("GR1", "12:15 - 12:45 M1", mobisdo));
    Schueler(db, "Zwerg", "Zoe", "0a");
    Schueler(db, "Weg", "Willi", "4a", jedenTag("GR1", "12:15 - 12:45 M1", mobisdo), false);
    db.insert(
        "WP_Notiz",
        F{{"ID", 1}, {"SCH_ID", anna}, {"UE", "12:15 - 13:00"}, {"Tag", "MO"}, {"Tag_Zahl", 0}, {"Notiz", "Arzt"}});
    db.insert("SCH_Notiz", F{{"SCH_ID", anna},
                             {"GR", "GR1"},
                             {"Tag", "MO"},
                             {"Tag_Zahl", 0},
                             {"Zeit_K_Name", "12:15 - 12:45 M1"},
                             {"Notiz", "nicht gezeigt"}});
    db.insert("SCH_Notiz", F{{"SCH_ID", berg},
                             {"GR", "GR1"},
                             {"Tag", "MO"},
                             {"Tag_Zahl", 0},
                             {"Zeit_K_Name", "13:00 - 13:30 M2"},
                             {"Notiz", "Abholung 13:30"}});
    tx.commit();
}

// The dialog's choices as the builders read them.
inline void Wahl(const char* klasse, const char* tag, const char* stufe, bool zweiTage = false,
                 const char* seitenumbruch = "1") {
    auto& w = gDialogZustand.frmWochenplan;
    w.cmbKlasse = QString::fromLatin1(klasse);
    w.cmbTag = QString::fromLatin1(tag);
    w.cmbSchulstufe = QString::fromLatin1(stufe);
    w.chk2Tage = zweiTage;
    w.cmbSeitenumbruch = QString::fromLatin1(seitenumbruch);
}

}  // namespace tagesplanschule
