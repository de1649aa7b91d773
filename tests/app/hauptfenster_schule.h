// Shared set-up of the tests that work through the main window: a school of 40 pupils in a fresh database
// file in a temporary root, the program's folder in a temporary folder, the scripted message box and file
// dialogs (which choose nothing), the main window loaded, and a connection of the test's own to the file.
#pragma once

#include "app/frmStart.h"
#include "platform/database.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFileOpenSave.h"
#include "support/berichtsschule.h"
#include "support/testenv.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

class HauptfensterSchule : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(programm.isValid());
        mdlAllgemein::Programmordner_Setzen(programm.path());
        gDBPfad = root.root();
        ASSERT_NO_FATAL_FAILURE(schuleAnlegen());
        db.open(mdlAllgemein::Datenbankdatei());
        gDBPfad.clear();
        mdlAllgemein::Auswahl_Zuruecksetzen();
        start = plat::form<frmStart>();
        ASSERT_FALSE(start->datenbankFehlt());
    }
    void TearDown() override {
        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        db.close();
        mdlAllgemein::Programmordner_Setzen(QString());
        mdlAllgemein::Datenbank_Schliessen();
    }

    // The school's database file in the root (gDBPfad): 40 pupils, made anew.
    virtual void schuleAnlegen() { berichtsschule::Schule_Anlegen(mdlAllgemein::Datenbankdatei(), 40); }

    static void aktivieren(QWidget* w) {
        w->show();
        w->raise();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        QApplication::processEvents();
    }
    // The user goes to the main window and chooses a menu entry.
    void imHauptfenster(QAction* eintrag) {
        aktivieren(start);
        eintrag->trigger();
        QApplication::processEvents();
    }

    testenv::TempRoot root;
    QTemporaryDir programm;
    plat::Connection db;
    plat::ScriptedMsgBox boxen;
    mdlFileOpenSave::ScriptedDialogs dialoge{[](const mdlFileOpenSave::DialogRequest&) { return QString(); }};
    frmStart* start = nullptr;
};
