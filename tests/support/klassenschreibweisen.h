// Classes stored as an older file or another tool may hold them: "2c ", " 2c", "2C" beside "2c", in the pupils'
// table and in table Klassen alike. The tests of every place that reads a class build their school from these
// two helpers, each with the spellings its case needs. Header-only; values are written exactly as given.
#pragma once

#include "platform/database.h"

#include <QString>
#include <QStringList>
#include <QTime>
#include <vector>

namespace klassenschreibweisen {

// The five rows of table Klassen (MO..FR, Tag_Zahl 0..4) of the class text exactly as given, with the level and
// letter as given and the lesson times when given ("hh:mm"). Returns their IDs.
inline std::vector<int> Klasse_Eintragen(plat::Connection& db, const QString& klasse, const QString& stufe,
                                         const QString& nr, const QString& beginn = {}, const QString& ende = {}) {
    static const QStringList tage = {"MO", "DI", "MI", "DO", "FR"};
    std::vector<int> ids;
    for (int t = 0; t < 5; ++t) {
        std::vector<std::pair<QString, plat::Value>> f = {
            {"Klasse", klasse}, {"Tag", tage[t]}, {"Tag_Zahl", t}, {"Schulstufe", stufe}, {"KlassenNR", nr}};
        if (!beginn.isEmpty())
            f.push_back({"Unterrichtsbeginn", plat::Value::time(QTime::fromString(beginn, "hh:mm"))});
        if (!ende.isEmpty()) f.push_back({"Unterrichtsende", plat::Value::time(QTime::fromString(ende, "hh:mm"))});
        ids.push_back(static_cast<int>(db.insert("Klassen", f)));
    }
    return ids;
}

// A pupil whose class text is stored exactly as given, at level stufe, with the letter Kl_Nr = the last
// character of the class without its blanks (none for a class of blanks). Active unless said. Returns its ID.
inline int Schueler_Eintragen(plat::Connection& db, const QString& nachname, const QString& vorname,
                              const QString& klasse, int stufe, bool aktiv = true) {
    const QString getrimmt = klasse.trimmed();
    std::vector<std::pair<QString, plat::Value>> f = {{"SCH_Name", nachname}, {"SCH_Vorname", vorname},
                                                      {"Klasse", klasse},     {"Schulstufe", stufe},
                                                      {"aktiv", aktiv},       {"Neu", false}};
    if (!getrimmt.isEmpty()) f.push_back({"Kl_Nr", getrimmt.right(1)});
    return static_cast<int>(db.insert("Stammdaten", f));
}

}  // namespace klassenschreibweisen
