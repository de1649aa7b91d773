// Shared set-up of the work-group report tests: the report test base with the writers of codes 6 and 31
// registered, the dialog's memory cleared, and small helpers that write classes, work groups, pupils and
// notes into the test database.
#pragma once

#include "reports/ag/ListeAG.h"
#include "reports/ag/frmAG_Anzeigen.h"
#include "support/berichtstest.h"

#include <QMap>
#include <initializer_list>

namespace agtest {

class AgTest : public berichtstest::BerichtTest {
protected:
    void SetUp() override {
        BerichtTest::SetUp();
        ListeAG::Registrieren();
        frmAG_Anzeigen::gedaechtnis = {};
        gProgrammStart = false;
    }
    void TearDown() override {
        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BerichtTest::TearDown();
    }

    // The five weekday rows of a class.
    void klasse(const QString& name) {
        for (const char* tag : {"MO", "DI", "MI", "DO", "FR"})
            db.insert(QStringLiteral("Klassen"), {{"Klasse", name},
                                                  {"Tag", tag},
                                                  {"Schulstufe", name.left(name.size() - 1)},
                                                  {"KlassenNR", name.right(1)}});
    }
    // A GR3 row; returns its slot text "zeit kName".
    QString ag(const QString& lName, const QString& kName, const QString& tag, const QString& zeit,
               const QString& betreuer = {}, const QString& ort = {}) {
        const QString slot = zeit + QLatin1Char(' ') + kName;
        db.insert(QStringLiteral("GR3"), {{"K_Name", kName},
                                          {"L_Name", lName},
                                          {"Tag", tag},
                                          {"Zeit", zeit},
                                          {"Zeit_K_Name", slot},
                                          {"Betreuer", betreuer},
                                          {"Ort", ort}});
        return slot;
    }
    // A pupil with bookings column -> slot text; returns the ID.
    int schueler(const QString& nachname, const QString& vorname, const QString& klasse,
                 const QMap<QString, QString>& buchungen = {}, bool aktiv = true) {
        std::vector<std::pair<QString, plat::Value>> f{
            {QStringLiteral("SCH_Name"), nachname},
            {QStringLiteral("SCH_Vorname"), vorname},
            {QStringLiteral("Klasse"), klasse},
            {QStringLiteral("Schulstufe"), klasse.left(klasse.size() - 1).toInt()},
            {QStringLiteral("Kl_Nr"), klasse.right(1)},
            {QStringLiteral("aktiv"), aktiv}};
        for (auto it = buchungen.begin(); it != buchungen.end(); ++it) f.emplace_back(it.key(), it.value());
        return static_cast<int>(db.insert(QStringLiteral("Stammdaten"), f));
    }
    // A note on a booking, as the note window writes it: on the slot text of a weekday in one work-group slot.
    void notiz(int schuelerId, const QString& gr, const QString& lName, const QString& tag, const QString& slot,
               const QString& text) {
        db.insert(QStringLiteral("SCH_Notiz"), {{"SCH_ID", schuelerId},
                                                {"GR", gr},
                                                {"L_Name", lName},
                                                {"Tag", tag},
                                                {"Zeit", slot.left(13)},
                                                {"Zeit_K_Name", slot},
                                                {"Notiz", text}});
    }
    // Rows ListeZeile-1 .. of the report table as "code|cell1|cell2|..." for columns 1..spalten.
    static QStringList tabelle(int bis, int spalten) {
        QStringList out;
        for (int r = 1; r <= bis; ++r) {
            QStringList z{gBericht.TypLesen(r)};
            for (int c = 1; c <= spalten; ++c) z << gBericht.ZelleLesen(r, c);
            out << z.join(QLatin1Char('|'));
        }
        return out;
    }
};

}  // namespace agtest
