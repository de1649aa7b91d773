// Shared set-up of the unit tests: a fresh database file in a temporary root, the scripted message box,
// helpers that put pupils, units, notes, list texts and maximum-places rows into the file, and a dump of
// every table the unit writers touch.
#pragma once

#include "platform/database.h"
#include "platform/msgbox.h"
#include "schema/mdlDatenbank.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "support/datenbank_fixture.h"
#include "units/mdlEinheiten.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QStringList>
#include <QTime>

#include <algorithm>
#include <ostream>
#include <utility>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace einheitentest {

using Felder = std::vector<std::pair<QString, plat::Value>>;
using mdlEinheiten::Gruppe;

class EinheitenTest : public testenv::DatenbankTest {
protected:
    void SetUp() override {
        gPCName = QStringLiteral("PC-A");
        DatenbankTest::SetUp();
        gDatensatzID = 0;
        gLvwIndex = 0;
    }

    // A pupil row; more fields (bookings, NichtOG, aktiv) as given.
    int schueler(const QString& name, const QString& klasse, const Felder& mehr = {}) {
        Felder f = {{"SCH_Name", name}, {"SCH_Vorname", "Vorname"}, {"Klasse", klasse}, {"aktiv", true},
                    {"Neu", false},     {"NichtOG", false}};
        for (const auto& [spalte, wert] : mehr) {
            auto it = std::find_if(f.begin(), f.end(), [&](const auto& p) { return p.first == spalte; });
            if (it != f.end())
                it->second = wert;
            else
                f.push_back({spalte, wert});
        }
        return static_cast<int>(db.insert("Stammdaten", f));
    }

    // A unit row as the editor writes it; returns its ID (for GR4..GR7 the given id).
    std::int64_t einheit(const QString& tabelle, const QString& kName, const QString& lName, const QString& tag,
                         const QString& von, const QString& bis, std::int64_t id = 0) {
        Felder f = {{"K_Name", kName},
                    {"L_Name", lName},
                    {"Tag", tag},
                    {"Zeit_Von", mdlEinheiten::Zeit_Wert(von)},
                    {"Zeit_Bis", mdlEinheiten::Zeit_Wert(bis)},
                    {"Zeit", mdlEinheiten::Zeit_Text(von, bis)},
                    {"Zeit_K_Name", mdlEinheiten::Slot_Text(von, bis, kName)}};
        if (id) f.insert(f.begin(), {"ID", id});
        const std::int64_t neu = db.insert(tabelle, f);
        return id ? id : neu;
    }
    // A work group in GR3 with its copies in GR4..GR7.
    std::int64_t arbeitsgruppe(const QString& kName, const QString& lName, const QString& tag, const QString& von,
                               const QString& bis) {
        const std::int64_t id = einheit("GR3", kName, lName, tag, von, bis);
        for (const char* t : {"GR4", "GR5", "GR6", "GR7"}) einheit(t, kName, lName, tag, von, bis, id);
        return id;
    }

    void notiz(int schuelerId, const QString& gr, const QString& tag, const QString& lName, const QString& zeit,
               const QString& slot) {
        db.insert("SCH_Notiz", {{"SCH_ID", schuelerId},
                                {"GR", gr},
                                {"Tag", tag},
                                {"L_Name", lName},
                                {"Tag_Zahl", wochentag(tag)},
                                {"Zeit", zeit},
                                {"Zeit_K_Name", slot},
                                {"Notiz", "Text"}});
    }
    void listentext(const QString& typ, const QString& kName, const QString& lName, const QString& tag,
                    const QString& zeit, const QString& slot) {
        db.insert("ME_LZ_AG_Notizen", {{"Typ", typ},
                                       {"Klasse", "1a"},
                                       {"K_Name", kName},
                                       {"L_Name", lName},
                                       {"Tag", tag},
                                       {"Zeit", zeit},
                                       {"Zeit_K_Name", slot},
                                       {"Anmerkung_V", "vorher"}});
    }
    void parameter(const QString& kName, const QString& feld1, const QString& zeit, const QString& slot,
                   const Felder& mehr = {}) {
        Felder f = {{"Bezeichnung", kName}, {"Feld1", feld1}, {"Feld2", zeit}, {"Feld3", slot}};
        f.insert(f.end(), mehr.begin(), mehr.end());
        db.insert("Parameter", f);
    }

    static int wochentag(const QString& tag) { return QStringList{"MO", "DI", "MI", "DO", "FR"}.indexOf(tag); }

    QString feld(int id, const QString& spalte) {
        return db.scalar("SELECT " + spalte + " FROM Stammdaten WHERE ID = ?", {id}).toString();
    }
    QString wert(const QString& sql, const plat::Params& p = {}) { return db.scalar(sql, p).toString(); }
    int anzahl(const QString& sql, const plat::Params& p = {}) { return static_cast<int>(db.scalar(sql, p).toLong()); }

    // Every row of the tables that unit actions touch, as text.
    QStringList abbild() {
        return testenv::tableRows(db, {"Stammdaten", "SCH_Notiz", "ME_LZ_AG_Notizen", "Parameter", "GR1", "GR2", "GR3",
                                       "GR4", "GR5", "GR6", "GR7"});
    }

    // Another workstation gives a canteen or study-time row new times, as its unit editor does: the row, the
    // bookings of its weekday and the maximum-places rows of its short name.
    void andererArbeitsplatzKorrigiert(const QString& tabelle, std::int64_t id, const QString& von,
                                       const QString& bis) {
        andererArbeitsplatz([&] {
            const plat::Recordset rs =
                db.query(QStringLiteral("SELECT K_Name, Tag, Zeit_K_Name FROM %1 WHERE ID = ?").arg(tabelle), {id});
            ASSERT_EQ(rs.count(), 1);
            const QString kName = rs.at(0, 0).toString(), alt = rs.at(0, 2).toString();
            const QString spalte = tabelle + "_" + rs.at(0, 1).toString();
            const QString zeit = mdlEinheiten::Zeit_Text(von, bis), neu = mdlEinheiten::Slot_Text(von, bis, kName);
            db.execute(
                QStringLiteral("UPDATE %1 SET Zeit_Von = ?, Zeit_Bis = ?, Zeit = ?, Zeit_K_Name = ? WHERE ID = ?")
                    .arg(tabelle),
                {mdlEinheiten::Zeit_Wert(von), mdlEinheiten::Zeit_Wert(bis), zeit, neu, id});
            db.execute(QStringLiteral("UPDATE Stammdaten SET %1 = ? WHERE %1 = ?").arg(spalte), {neu, alt});
            db.execute("UPDATE Parameter SET Feld2 = ?, Feld3 = ? WHERE Bezeichnung = ?", {zeit, neu, kName});
        });
    }

    // Makes every change of a table fail from now on (a real database refusal).
    void tabelleSperren(const QString& tabelle) {
        for (const char* art : {"INSERT", "UPDATE", "DELETE"})
            db.execute(QStringLiteral("CREATE TRIGGER sperre_%1_%2 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, "
                                      "'gesperrt'); END")
                           .arg(tabelle, QLatin1String(art)));
    }

    void tabelleFreigeben(const QString& tabelle) {
        for (const char* art : {"INSERT", "UPDATE", "DELETE"})
            db.execute(QStringLiteral("DROP TRIGGER sperre_%1_%2").arg(tabelle, QLatin1String(art)));
    }
};

}  // namespace einheitentest
