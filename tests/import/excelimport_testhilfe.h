// Shared by the Excel import tests: a real database file in a temporary root, the scripted message box
// and open-file dialog, the import window (and the pupil window, where a test opens it) offscreen, and a dump
// of the pupil and note rows.
#pragma once

#include "import/frmExcelDaten.h"
#include "import/frmExcelInfo.h"
#include "import/mdlExcelImport.h"
#include "import/xls_arbeitsmappe.h"
#include "platform/database.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "pupils/frmSchuelerIn.h"
#include "pupils/mdlSchuelerDaten.h"
#include "schema/mdlDatenbank.h"
#include "settings/frmEinstellungen.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFileOpenSave.h"
#include "support/datenbank_fixture.h"
#include "support/testenv.h"
#include "support/tippen.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTest>

namespace exceltest {

using namespace mdlExcelImport;

using xlstest::Zeile;
using xlstest::Zelle;

// A text of the test's source, as the workbook holds it.
inline QString t(const char* s) { return QString::fromUtf8(s); }

// A row that begins with leer empty cells, then the texts; nullptr leaves its cell empty.
inline Zeile ab(int leer, const std::vector<const char*>& texte) {
    Zeile z(static_cast<size_t>(leer));
    for (const char* s : texte) z.push_back(s ? Zelle{t(s)} : Zelle{});
    return z;
}
// A row of texts from column A on.
inline Zeile zeile(const std::vector<const char*>& texte) { return ab(0, texte); }

// A pupil of the workbooks of five pupils: names, class, the first contact's postcode, town, mobile and work number,
// the second contact's town.
struct Kind {
    const char* nachname;
    const char* vorname;
    const char* klasse;
    const char* plz;
    const char* ort1;
    const char* mobil;
    const char* ort2;
    const char* dienst;
};
inline const std::vector<Kind> kFuenfKinder = {
    {"Adler", "Anna", "1a", "01067", "Dresden", "0151-1", "Pirna", "0351-1"},
    {"Berg", "Ben", "2b", "01069", "Pirna", "0151-2", "Meißen", "0351-2"},
    {"Celik", "Cem", "3c", "01097", "Radebeul", "0151-3", "Dresden", "0351-3"},
    {"Dorn", "Dana", "4a", "01099", "Meißen", "0151-4", "Riesa", "0351-4"},
    {"Engel", "Emil", "1b", "01109", "Riesa", "0151-5", "Radebeul", "0351-5"},
};

class ExcelImport : public testenv::DatenbankTest {
protected:
    void SetUp() override {
        gPCName = QStringLiteral("PC-A");
        DatenbankTest::SetUp();
    }
    void TearDown() override {
        gFortschrittBeobachter = nullptr;
        plat::unload<frmExcelDaten>();
        plat::unload<frmExcelInfo>();
        // Some tests open the imported pupils in the pupil window, which loads the settings window.
        plat::unload<frmSchuelerIn>();
        plat::unload<frmEinstellungen>();
        DatenbankTest::TearDown();
    }

    // Chooses the file in the scripted open-file dialog and runs the menu action.
    void menue(const QString& pfad) {
        mdlFileOpenSave::ScriptedDialogs dialog([&](const mdlFileOpenSave::DialogRequest& r) {
            anfrage = r;
            return pfad;
        });
        Excel_Daten_Menue(nullptr);
    }
    // Writes the workbook zeilen to pfad, chooses it in the menu and maps each list to the column named: by default the
    // surname, the first name and the class by their titles.
    void mappeWaehlen(const QString& pfad, const std::vector<Zeile>& zeilen,
                      const std::vector<std::pair<int, QString>>& listen = {
                          {0, "Nachname"}, {1, "Vorname"}, {3, "Klasse"}}) {
        ASSERT_TRUE(xlstest::schreiben(pfad, zeilen));
        menue(pfad);
        ASSERT_TRUE(gezeigt()) << letzterText().toStdString();
        for (const auto& [liste, name] : listen) ASSERT_NO_FATAL_FAILURE(zuordnen(liste, name));
    }
    frmExcelDaten* fenster() { return plat::form<frmExcelDaten>(); }
    bool gezeigt() { return plat::isLoaded<frmExcelDaten>() && fenster()->isVisible(); }

    // Maps list index to the column named text.
    void zuordnen(int index, const QString& text) {
        QComboBox* c = fenster()->cmbDatenExcel.at(index);
        const int i = c->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        c->setCurrentIndex(i);
    }
    // Typed into list c key by key and left with Tab, as the office does: in place of its text (anhaengen: after it).
    static void tippen(QComboBox* c, const QString& text, bool anhaengen = false) {
        tippen::In(c, text, anhaengen);
        if (::testing::Test::HasFatalFailure()) return;
        tippen::Taste(Qt::Key_Tab);
    }
    // Runs O K with the answer to the question.
    void ok(bool ueberschreiben, int antwort = plat::mb::Yes) {
        (ueberschreiben ? fenster()->optUeberschreibenJA : fenster()->optUeberschreibenNein)->setChecked(true);
        boxen.answer(antwort);
        fenster()->cmdOK->click();
    }

    int schueler(const QString& name, const QString& zeitStempel = {}, const QString& pc = {}) {
        return static_cast<int>(db.insert("Stammdaten", {{"SCH_Name", name},
                                                         {"SCH_Vorname", "Alt"},
                                                         {"Klasse", "3a"},
                                                         {"Schulstufe", 3},
                                                         {"Kl_Nr", "a"},
                                                         {"aktiv", true},
                                                         {"ZeitStempel", zeitStempel},
                                                         {"PC_Name", pc}}));
    }
    // The pupil window in the correction mode, as the office opens it on the imported pupils.
    frmSchuelerIn* korrekturFenster() {
        mdlAllgemein::Auswahl_Zuruecksetzen();
        gModusKorrektur = true;
        gLvwIndex.neueOeffnung();
        gLvwIndex = 0;
        frmSchuelerIn* w = plat::form<frmSchuelerIn>();
        w->Form_Activate();
        return w;
    }
    // Loads pupil id from the window's list, as a click on it does.
    static void laden(frmSchuelerIn* w, int id) {
        w->lvwStammdaten->selectIndex(w->lvwStammdaten->indexOfKey(mdlSchuelerDaten::Listenschluessel(id)));
        w->lvwStammdaten_ItemClick();
    }
    int anzahl(const QString& sql) { return static_cast<int>(db.scalar(sql).toLong()); }
    // Every pupil and note row as text, to see that nothing changed.
    QStringList abbild() {
        QStringList out;
        for (const QString t : {"Stammdaten", "SCH_Notiz", "WP_Notiz", "Klassen"}) {
            const plat::Recordset rs = db.query("SELECT * FROM " + t + " ORDER BY ID");
            for (int r = 0; r < rs.count(); ++r) {
                QStringList z;
                for (int c = 0; c < rs.columnCount(); ++c) z << rs.at(r, c).toString();
                out << t + ":" + z.join('|');
            }
        }
        return out;
    }
    QString letzterText() { return boxen.shown().empty() ? QString() : boxen.shown().back().text; }

    mdlFileOpenSave::DialogRequest anfrage;
};

}  // namespace exceltest
