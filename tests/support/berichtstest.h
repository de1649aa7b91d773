// Shared set-up of the report tests: a fresh database file in a temporary root (ProgramData there holds
// plx.html and the page set-up store), the scripted message box, an empty report table and dialog state,
// and the export's spreadsheet program switched off. Header-only; a test program that includes it links
// the reports library (and schema, which reports already pulls in through shell).
#pragma once

#include "platform/database.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "platform/textfile.h"
#include "reports/DialogZustand.h"
#include "reports/frmAnzeige_WEB_Browser.h"
#include "reports/mdlAnzeigeWEB_Browser.h"
#include "reports/mdlExcel.h"
#include "schema/mdlDatenbank.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "support/testenv.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// Readable failures: texts print as texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace berichtstest {

class BerichtTest : public ::testing::Test {
protected:
    void SetUp() override {
        gDBPfad = root.root();
        mdlDatenbank::Neue_Datenbank_Anlegen(mdlAllgemein::Datenbankdatei());
        db.open(mdlAllgemein::Datenbankdatei());
        mdlAllgemein::Auswahl_Zuruecksetzen();
        gBericht = Berichtstabelle();
        gDialogZustand = DialogZustand();
        mdlAnzeigeWEB_Browser::gDruckAusrichtung = 1;
        for (size_t k = 1; k <= 3; ++k) {
            gNamensKuerzung[k] = QStringLiteral("Ungekürzt");
            gNamensFolge[k] = QStringLiteral("Vorname Nachname");
        }
        geoeffnet.clear();
        mdlExcel::gTabellenprogrammOeffnen = [this](const QString& pfad) {
            geoeffnet << pfad;
            return true;
        };
    }

    void TearDown() override {
        plat::unload<frmAnzeige_WEB_Browser>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmAnzeige_WEB_Browser::Druckdialog = nullptr;
        mdlExcel::gTabellenprogrammOeffnen = nullptr;
        mdlAllgemein::Datenbank_Schliessen();
        db.close();
    }

    // The lines of the report file as written (Windows-1252, CR LF); fails when a line end is not CR LF.
    QStringList dateiZeilen() const {
        const QByteArray bytes = testenv::readBytes(mdlAnzeigeWEB_Browser::Berichtsdatei());
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
        QStringList z = plat::fromCp1252(bytes).split(QStringLiteral("\r\n"));
        if (!z.isEmpty() && z.back().isEmpty()) z.removeLast();
        return z;
    }

    // The body of the file: the lines after "</HEAD>".
    QStringList rumpf() const {
        const QStringList z = dateiZeilen();
        const qsizetype kopfEnde = z.indexOf(QStringLiteral("</HEAD>"));
        return kopfEnde < 0 ? QStringList() : z.mid(kopfEnde + 1);
    }

    void baustein(const QString& name) { db.insert(QStringLiteral("Bausteine"), {{"Bausteine", name}}); }

    testenv::TempRoot root;
    plat::Connection db;
    plat::ScriptedMsgBox boxen;
    QStringList geoeffnet;  // workbooks the export would have opened
};

}  // namespace berichtstest
