// Shared set-up of the class, lesson-time, lesson-unit, building-block and timetable tests: a fresh
// database file in a temporary root, the scripted message box, and small writers of test rows.
#pragma once

#include "platform/database.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "schema/mdlDatenbank.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "support/datenbank_fixture.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QStringList>
#include <QTime>

namespace klassentest {

inline const QStringList kTage = {"MO", "DI", "MI", "DO", "FR"};

class KlassenTest : public testenv::DatenbankTest {
protected:
    void SetUp() override {
        DatenbankTest::SetUp();
        gDatensatzID = 0;
        gKlassen.clear();
        gAnzahlKlassen = 0;
    }

    void TearDown() override {
        plat::unloadAll();
        DatenbankTest::TearDown();
    }

    // The five weekday rows of a class, as the shell creates them, with optional morning times.
    void klasse(const QString& k, const QString& beginn = {}, const QString& ende = {}) {
        auto zeit = [](const QString& t) {
            return t.isEmpty() ? plat::Value() : plat::Value::time(QTime::fromString(t, QStringLiteral("hh:mm")));
        };
        for (int d = 0; d < 5; ++d)
            db.insert("Klassen", {{"Klasse", k},
                                  {"Tag", kTage[d]},
                                  {"Tag_Zahl", d},
                                  {"Schulstufe", k.left(k.size() - 1)},
                                  {"KlassenNR", k.right(1)},
                                  {"Unterrichtsbeginn", zeit(beginn)},
                                  {"Unterrichtsende", zeit(ende)}});
    }
    // Reads the class lists as the program does at start-up.
    void klassenlistenLesen() {
        mdlAllgemein::Datenbank_Oeffnen();
        mdlAllgemein::Klassenlisten_Einlesen();
        mdlAllgemein::Datenbank_Schliessen();
    }

    int schueler(const QString& name, const QString& klasse, bool aktiv, const QString& baustein = {}) {
        return static_cast<int>(db.insert("Stammdaten", {{"SCH_Name", name},
                                                         {"SCH_Vorname", "Kim"},
                                                         {"Klasse", klasse},
                                                         {"Schulstufe", 1},
                                                         {"aktiv", aktiv},
                                                         {"Baustein", baustein}}));
    }

    void einheit(int id, const QString& zeit, int sortNr = 0) {
        db.insert("Unterrichtseinheiten", {{"ID", id}, {"Zeit", zeit}, {"Sort_NR", sortNr}});
    }

    // One slot row in group table n placed into a lesson unit.
    void slot(int n, const QString& name, const QString& ueZeit) {
        std::vector<std::pair<QString, plat::Value>> f = {{"L_Name", name}, {"Tag", "MO"}, {"UE_Zeit", ueZeit}};
        if (n >= 4) f.push_back({"ID", ++m_slotId});
        db.insert(QStringLiteral("GR%1").arg(n), f);
    }
    // A day-plan note of a pupil in a lesson unit.
    void notiz(int id, int schuelerId, const QString& ue, const QString& tag, const QString& text) {
        db.insert("WP_Notiz", {{"ID", id},
                               {"SCH_ID", schuelerId},
                               {"UE", ue},
                               {"Tag", tag},
                               {"Tag_Zahl", kTage.indexOf(tag)},
                               {"Notiz", text}});
    }
    // "ID:UE" of every day-plan note, by ID.
    QString notizUEs() {
        QStringList l;
        const plat::Recordset rs = db.query("SELECT ID, UE FROM WP_Notiz ORDER BY ID");
        for (int r = 0; r < rs.count(); ++r) l << rs.at(r, 0).toString() + ":" + rs.at(r, 1).toString();
        return l.join(", ");
    }
    // UE_Zeit of every slot of GR1..GR7 named name, joined with "|".
    QString ueZeiten(const QString& name) {
        QStringList l;
        for (int n = 1; n <= 7; ++n)
            l << db.scalar(QStringLiteral("SELECT UE_Zeit FROM GR%1 WHERE L_Name=?").arg(n), {name}).toString();
        return l.join('|');
    }

    int anzahl(const QString& sql, const plat::Params& p = {}) { return static_cast<int>(db.scalar(sql, p).toLong()); }
    QString text(const QString& sql, const plat::Params& p = {}) { return db.scalar(sql, p).toString(); }

    // Every row of the tables these windows write, as text, to see that nothing changed.
    QStringList abbild() {
        QStringList out;
        for (const QString t : {"Klassen", "Unterrichtseinheiten", "Bausteine", "Stammdaten", "Stundenplan", "GR1",
                                "GR2", "GR3", "GR4", "GR5", "GR6", "GR7", "WP_Notiz"}) {
            const plat::Recordset rs = db.query("SELECT * FROM " + t + " ORDER BY rowid");
            for (int r = 0; r < rs.count(); ++r) {
                QStringList z;
                for (int c = 0; c < rs.columnCount(); ++c) z << rs.at(r, c).toString();
                out << t + ":" + z.join('|');
            }
        }
        return out;
    }


private:
    int m_slotId = 0;
};

}  // namespace klassentest
