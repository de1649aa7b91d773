// Shared set-up of the canteen and study-time list tests: a small school in a fresh database (classes 1a, 1b
// and 2a; canteen units "Mensa 1" and "Mensa 2" on Monday and Wednesday; a study-time unit), the report
// table and the dialog's values reset, the writer registered; the list dialog opened and its boxes chosen as the user
// does; every window unloaded at the end.
#pragma once

#include "platform/rtf.h"
#include "reports/mensa/frmME_LZ_Anzeigen.h"
#include "reports/mensa/mdlListeMensa.h"
#include "support/berichtstest.h"

#include <QComboBox>
#include <QStringList>

namespace mensatest {

inline const QString kM1 = QStringLiteral("11:45 - 12:15 M1");
inline const QString kM2 = QStringLiteral("12:15 - 12:45 M2");
inline const QString kL1 = QStringLiteral("13:30 - 14:15 L1");

// The two canteen units as the list dialog hands them to the list builders.
inline const ListeMensa::Einheit kMensa1{QStringLiteral("Mensa 1"), QStringLiteral("11:45 - 12:15"), kM1};
inline const ListeMensa::Einheit kMensa2{QStringLiteral("Mensa 2"), QStringLiteral("12:15 - 12:45"), kM2};

class MensaTest : public berichtstest::BerichtTest {
protected:
    void SetUp() override {
        BerichtTest::SetUp();
        ListeMensa::Registrieren();
        ListeMensa::gDialogwerte = {};
        for (const char* k : {"1a", "1b", "2a"})
            for (const char* tag : {"MO", "DI"})
                db.insert(QStringLiteral("Klassen"), {{"Klasse", k},
                                                      {"Tag", tag},
                                                      {"Schulstufe", QString(QChar(k[0]))},
                                                      {"KlassenNR", QString(QChar(k[1]))}});
        einheit("GR1", "M1", "Mensa 1", "11:45 - 12:15", {"MO", "MI"});
        einheit("GR1", "M2", "Mensa 2", "12:15 - 12:45", {"MO", "MI"});
        einheit("GR2", "L1", "Lernzeit 1", "13:30 - 14:15", {"MO"});
        // name, first name, class, active, Monday and Wednesday canteen slot
        schueler("Adler", "Anna", "1a", true, {{"GR1_MO", kM1}, {"GR1_MI", kM1}, {"GR2_MO", kL1}});
        schueler("Bauer", "Ben", "1b", true, {{"GR1_MO", kM1}});
        schueler("Celik", "Cem", "2a", true, {{"GR1_MO", kM1}, {"GR1_MI", kM2}});
        schueler("Dorn", "Dora", "1a", true, {{"GR1_MO", kM2}});
        schueler("Engel", "Emil", "2a", false, {{"GR1_MI", kM1}});  // inactive: never listed
        schueler("Fink", "Fritz", "1A", true, {{"GR1_MI", kM1}});   // class written in capitals
        notiz(1, "GR1", "MO", kM1, "kein Schwein & <Fisch>");
        notiz(1, "GR1", "MO", kM1, "zweite Notiz");  // only the first note of a booking is printed
        notiz(1, "GR2", "MO", kM1, "andere Gruppe");
        notiz(3, "GR1", "MI", kM1, "anderer Slot");
        mdlAllgemein::Datenbank_Oeffnen();
        mdlAllgemein::Klassenlisten_Einlesen();
        mdlAllgemein::Datenbank_Schliessen();
    }

    // Every window unloaded, and the units the list dialog remembers forgotten.
    void TearDown() override {
        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmME_LZ_Anzeigen::gemerkteEinheit = {};
        BerichtTest::TearDown();
    }

    void einheit(const char* tabelle, const char* kurz, const char* lang, const char* zeit, const QStringList& tage) {
        for (const QString& tag : tage)
            db.insert(
                QString::fromLatin1(tabelle),
                {{"K_Name", kurz},
                 {"L_Name", lang},
                 {"Tag", tag},
                 {"Zeit", zeit},
                 {"Zeit_K_Name", QStringLiteral("%1 %2").arg(QString::fromLatin1(zeit), QString::fromLatin1(kurz))}});
    }
    std::int64_t schueler(const char* name, const char* vorname, const char* klasse, bool aktiv,
                          const std::vector<std::pair<QString, plat::Value>>& buchungen) {
        std::vector<std::pair<QString, plat::Value>> f{{"SCH_Name", name},
                                                       {"SCH_Vorname", vorname},
                                                       {"Klasse", klasse},
                                                       {"Schulstufe", QString(QChar(klasse[0])).toInt()},
                                                       {"Kl_Nr", QString(QChar(klasse[1]))},
                                                       {"aktiv", aktiv}};
        f.insert(f.end(), buchungen.begin(), buchungen.end());
        return db.insert(QStringLiteral("Stammdaten"), f);
    }
    // The text before the table stored for the list of "Mensa 1" and the class.
    void mensa1Text(const char* klasse, const char* vorher) {
        db.insert(QStringLiteral("ME_LZ_AG_Notizen"), {{"Typ", "Mensa"},
                                                       {"Klasse", klasse},
                                                       {"L_Name", "Mensa 1"},
                                                       {"K_Name", "M1"},
                                                       {"Zeit_K_Name", kM1},
                                                       {"Anmerkung_V", plat::plainTextToRtf(QString::fromUtf8(vorher))}});
    }
    void notiz(int id, const char* gr, const char* tag, const QString& slot, const char* text) {
        db.insert(
            QStringLiteral("SCH_Notiz"),
            {{"SCH_ID", id}, {"GR", gr}, {"Tag", tag}, {"Zeit_K_Name", slot}, {"Notiz", QString::fromUtf8(text)}});
    }

    // The report table as text: per row "code:cell1|cell2|..." over the report's columns.
    static QStringList tabelle() {
        QStringList z;
        for (int r = 1; r <= gBericht.ListeZeile; ++r) {
            QStringList zellen;
            for (int c = 1; c <= gBericht.ListeSpalten; ++c) zellen << gBericht.ZelleLesen(r, c);
            z << gBericht.TypLesen(r) + QLatin1Char(':') + zellen.join(QLatin1Char('|'));
        }
        return z;
    }

    // Runs a builder on its own connection, as the dialog's OK does.
    template <class F> static void bauen(F&& f) {
        mdlAllgemein::Datenbank_Oeffnen();
        f();
        mdlAllgemein::Datenbank_Schliessen();
    }

    // Opens the list dialog as the main window's openers do (layout 1 class letters, 2 units, 3 a class) and runs
    // its activation.
    static frmME_LZ_Anzeigen* oeffnen(int listenart, bool mensa = true) {
        gME_LZ_Listenart = listenart;
        gModusMensa = mensa;
        gModusLernzeit = !mensa;
        frmME_LZ_Anzeigen* w = plat::form<frmME_LZ_Anzeigen>();
        w->show();
        w->Form_Activate();
        return w;
    }
    // Chooses entry i of a box as the user does.
    static void waehlen(QComboBox* c, int i) {
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
};

}  // namespace mensatest
