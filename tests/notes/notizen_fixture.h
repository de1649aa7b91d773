// Shared set-up of the note tests: a fresh database file in a temporary root, the real windows under
// the offscreen platform, the scripted message box, and this workstation named "PC-A".
#pragma once

#include "notes/frmSCH_Notiz.h"
#include "notes/frmWP_Notizen.h"
#include "platform/database.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "pupils/frmSchuelerIn.h"
#include "schema/mdlDatenbank.h"
#include "settings/frmEinstellungen.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "support/datenbank_fixture.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QDateTime>
#include <QStringList>
#include <QTest>
#include <QTime>

#include <ostream>
#include <utility>
#include <vector>

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace notiztest {

using Felder = std::vector<std::pair<QString, plat::Value>>;

class Notizen : public testenv::DatenbankTest {
protected:
    void SetUp() override {
        gPCName = QStringLiteral("PC-A");
        DatenbankTest::SetUp();
        gLvwIndex = 0;
        gDatensatzID = 0;
        gNotizTag.clear();
        gNotizVorhanden = false;
        gZeitUeberschneidungPruefen = false;
    }

    void TearDown() override {
        for (plat::FormBase* w : weitere) delete w;
        weitere.clear();
        plat::unload<frmSCH_Notiz>();
        plat::unload<frmWP_Notizen>();
        plat::unload<frmSchuelerIn>();
        plat::unload<frmEinstellungen>();
        DatenbankTest::TearDown();
        gPCName = QStringLiteral("PC-A");
    }

    int schueler(const QString& name, const QString& vorname, const QString& klasse, int stufe,
                 const Felder& mehr = {}) {
        Felder f = {{"SCH_Name", name},         {"SCH_Vorname", vorname}, {"Klasse", klasse}, {"Schulstufe", stufe},
                    {"Kl_Nr", klasse.right(1)}, {"aktiv", true},          {"Neu", false},     {"NichtOG", false}};
        f.insert(f.end(), mehr.begin(), mehr.end());
        return static_cast<int>(db.insert("Stammdaten", f));
    }

    // One slot of group n on a weekday with its long name.
    void slot(int n, const QString& tag, const QString& zeitKName, const QString& lName) {
        const QTime von = QTime::fromString(zeitKName.left(5), QStringLiteral("hh:mm"));
        Felder f = {{"Tag", tag},
                    {"Zeit_Von", plat::Value::time(von)},
                    {"Zeit_K_Name", zeitKName},
                    {"Zeit", zeitKName.left(13)},
                    {"L_Name", lName}};
        if (n >= 4) f.push_back({"ID", ++m_slotId});
        db.insert(QStringLiteral("GR%1").arg(n), f);
    }

    void einheit(const QString& zeit) {
        db.insert("Unterrichtseinheiten", {{"ID", ++m_ueId}, {"Zeit", zeit}, {"Sort_NR", m_ueId}});
    }

    // Stamp of another workstation (or this one) on a pupil row.
    void stempel(int id, const QString& stamp, const QString& pc) {
        db.execute("UPDATE Stammdaten SET ZeitStempel = ?, PC_Name = ? WHERE ID = ?", {stamp, pc, id});
    }
    static QString stempelText(const QDateTime& t) { return t.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")); }

    plat::Value feld(const QString& tabelle, int id, const QString& spalte) {
        return db.scalar("SELECT " + spalte + " FROM " + tabelle + " WHERE ID = ?", {id});
    }
    int anzahl(const QString& sql, const plat::Params& p = {}) { return static_cast<int>(db.scalar(sql, p).toLong()); }

    // Every row of a table as text, ordered by ID.
    QStringList zeilen(const QString& tabelle, const QString& spalten = QStringLiteral("*")) {
        QStringList out;
        const plat::Recordset rs = db.query("SELECT " + spalten + " FROM " + tabelle + " ORDER BY ID");
        for (int r = 0; r < rs.count(); ++r) {
            QStringList z;
            for (int c = 0; c < rs.columnCount(); ++c) z << rs.at(r, c).toString();
            out << z.join('|');
        }
        return out;
    }

    // Activates a plain window that stands for another program (the offscreen platform keeps the
    // activation on a hidden window, so a window shown again is activated only after this).
    void wegschalten() { aktivieren(&anderesProgramm); }

    // Shows a window and waits until the platform has run its activation.
    static void aktivieren(QWidget* w) {
        w->show();
        w->raise();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    // The day-plan notes window opened in a mode, as the main window's menu entries do.
    frmWP_Notizen* oeffnen(const QString& modus) {
        wegschalten();
        auto* w = plat::form<frmWP_Notizen>();
        w->Tag = modus;
        aktivieren(w);
        return w;
    }
    // Opens the pupil window in correction mode (or in the mode whose flag is given) on list position index,
    // as the main window does.
    frmSchuelerIn* schuelerFenster(int index, bool* flag = &gModusKorrektur) {
        mdlAllgemein::Auswahl_Zuruecksetzen();
        *flag = true;
        gLvwIndex.neueOeffnung();
        gLvwIndex = index;
        auto* w = plat::form<frmSchuelerIn>();
        wegschalten();
        aktivieren(w);
        return w;
    }
    // Chooses the pupil at list position index as a click does.
    static void waehlen(frmWP_Notizen* w, int index) {
        w->lvwStammdaten->selectIndex(index);
        w->lvwStammdaten_ItemClick();
    }
    static void eingeben(frmWP_Notizen* w, const QString& ue, const QString& tag, const QString& notiz) {
        w->cmbUE->setCurrentIndex(w->cmbUE->findText(ue));
        w->cmbTag->setCurrentIndex(w->cmbTag->findText(tag));
        w->txtNotiz->setText(notiz);
    }

    QWidget anderesProgramm;
    std::vector<plat::FormBase*> weitere;

private:
    int m_slotId = 0;
    int m_ueId = 0;
};

inline QString gesperrt(const QString& pc) {
    return QStringLiteral("Der Datensatz kann nicht bearbeitet werden. Er wird gerade von ") + pc +
           QStringLiteral(" bearbeitet!");
}

// OK refused because another workstation holds the pupil now: it is named, and the note was not saved
// (was: "gespeichert", in the deletion mode "gelöscht").
inline QString sperreVerloren(const QString& pc, const QString& was = QStringLiteral("gespeichert")) {
    return QStringLiteral("Der Datensatz wird gerade von ") + pc + QStringLiteral(" bearbeitet. Die Notiz wurde nicht ") +
           was +
           QStringLiteral("! Ihre Eingaben bleiben erhalten; bitte wählen Sie den Schüler / die Schülerin später "
                          "erneut aus.");
}

// A pupil refused because it left the notes window's list meanwhile: what happened ...
const QString kGeloescht = QStringLiteral("Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz gelöscht.");
const QString kWeg = QStringLiteral("Der Datensatz ist nicht mehr vorhanden.");
const QString kAnfaenger = QStringLiteral("Der Datensatz gehört inzwischen zu den Schulanfängern.");
// ... then what was not done: the choice ...
inline QString nichtGeladen(const QString& was) {
    return was + QStringLiteral(" Er wurde nicht geladen, es wurde nichts geändert. Die Liste wurde neu eingelesen.");
}
// ... or OK (was: "gespeichert", in the deletion mode "gelöscht").
inline QString nichtGespeichert(const QString& was, const QString& wie = QStringLiteral("gespeichert")) {
    return was + QStringLiteral(" Die Notiz wurde nicht ") + wie + QStringLiteral("! Die Liste wurde neu eingelesen.");
}

}  // namespace notiztest
