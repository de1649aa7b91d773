// The shared set-up of the tests that work on a database: a fresh database file in the layout of a new
// database, in a temporary root with gDBPfad pointing at it, the test's own connection to it (db), the
// scripted message box (boxen) and the program's modes and list code reset. Afterwards windows deleted
// later are gone and the program's connection and the test's are closed. Header-only; a test program that
// includes it links the schema library (which pulls in shell).
//
// A fixture derives from it, sets what must stand before the database is made (gPCName) and then calls
// DatenbankTest::SetUp(); its TearDown unloads its windows and then calls DatenbankTest::TearDown().
#pragma once

#include "platform/database.h"
#include "platform/msgbox.h"
#include "schema/mdlDatenbank.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "support/testenv.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEvent>
#include <functional>

namespace testenv {

class DatenbankTest : public ::testing::Test {
protected:
    void SetUp() override {
        gDBPfad = root.root();
        mdlDatenbank::Neue_Datenbank_Anlegen(mdlAllgemein::Datenbankdatei());
        db.open(mdlAllgemein::Datenbankdatei());
        mdlAllgemein::Auswahl_Zuruecksetzen();
    }

    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mdlAllgemein::Datenbank_Schliessen();
        db.close();
    }

    // Runs the statements of another workstation: on the test's own connection (db, not the program's), in its own
    // transaction, under its own computer name.
    void andererArbeitsplatz(const std::function<void()>& anweisungen) {
        const QByteArray name = qgetenv("ComputerName");
        qputenv("ComputerName", "PC-B");
        {
            plat::Transaction t(db);
            anweisungen();
            t.commit();
        }
        qputenv("ComputerName", name);
    }

    TempRoot root;
    plat::Connection db;
    plat::ScriptedMsgBox boxen;
};

}  // namespace testenv
