// Shared set-up of the statistics, occupancy and canteen-list tests: the report test base with the
// family registered, and small writers of slots, pupils, notes and maximum places into the real file.
#pragma once

#include "reports/mdlDatenAnzeigen.h"
#include "reports/statistik/Statistik.h"
#include "support/berichtstest.h"

#include <QTime>
#include <array>
#include <map>
#include <utility>
#include <vector>

namespace statistiktest {

using Felder = std::vector<std::pair<QString, plat::Value>>;

class StatistikTest : public berichtstest::BerichtTest {
protected:
    void SetUp() override {
        BerichtTest::SetUp();
        Statistik::Registrieren();
    }
    void TearDown() override {
        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BerichtTest::TearDown();
    }

    // A unit row of GR1 (canteen) or GR2 (study time) on one weekday; returns its slot text.
    QString slot(const char* tabelle, const QString& tag, const QString& von, const QString& bis, const QString& kurz,
                 const QString& lang = QString()) {
        const QString zeit = von + QStringLiteral(" - ") + bis;
        const QString text = zeit + QLatin1Char(' ') + kurz;
        db.insert(QString::fromLatin1(tabelle), Felder{{"K_Name", kurz},
                                                       {"L_Name", lang.isEmpty() ? kurz : lang},
                                                       {"Tag", tag},
                                                       {"Zeit_Von", plat::Value::time(QTime::fromString(von, "hh:mm"))},
                                                       {"Zeit_Bis", plat::Value::time(QTime::fromString(bis, "hh:mm"))},
                                                       {"Zeit", zeit},
                                                       {"Zeit_K_Name", text},
                                                       {"UE_Zeit", ""}});
        return text;
    }
    // The same unit on every weekday.
    QString slotJedenTag(const char* tabelle, const QString& von, const QString& bis, const QString& kurz,
                         const QString& lang = QString()) {
        QString text;
        for (const char* t : {"MO", "DI", "MI", "DO", "FR"}) text = slot(tabelle, t, von, bis, kurz, lang);
        return text;
    }

    // A pupil of class klasse (level = its leading digits, letter = the rest) with bookings column -> slot.
    std::int64_t schueler(const QString& vorname, const QString& klasse,
                          const std::map<QString, QString>& buchungen = {}, bool aktiv = true,
                          const QString& nachname = QStringLiteral("Muster")) {
        qsizetype n = 0;
        while (n < klasse.size() && klasse.at(n).isDigit()) ++n;
        Felder f{{"SCH_Vorname", vorname}, {"SCH_Name", nachname},
                 {"Klasse", klasse},       {"Schulstufe", klasse.left(n).toInt()},
                 {"Kl_Nr", klasse.mid(n)}, {"aktiv", aktiv}};
        for (const auto& [spalte, wert] : buchungen) f.emplace_back(spalte, wert);
        return db.insert(QStringLiteral("Stammdaten"), f);
    }

    void notiz(std::int64_t id, const QString& lName, const QString& tag, const QString& text) {
        db.insert(QStringLiteral("SCH_Notiz"),
                  Felder{{"SCH_ID", id}, {"GR", "GR1"}, {"L_Name", lName}, {"Tag", tag}, {"Notiz", text}});
    }

    // A maximum-places row: kind "ME"/"LZ", short name, time, slot text, places A, B, C, D, total.
    void maximum(const QString& art, const QString& kurz, const QString& zeit, const QString& slotText,
                 const std::array<QString, 5>& plaetze) {
        const std::int64_t id = db.scalar(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM Parameter")).toLong();
        db.insert(QStringLiteral("Parameter"), Felder{{"ID", id},
                                                      {"Bezeichnung", kurz},
                                                      {"Feld1", art},
                                                      {"Feld2", zeit},
                                                      {"Feld3", slotText},
                                                      {"Feld4", plaetze[0]},
                                                      {"Feld5", plaetze[1]},
                                                      {"Feld6", plaetze[2]},
                                                      {"Feld7", plaetze[3]},
                                                      {"Feld8", plaetze[4]}});
    }

    // Runs a builder as the report file writer does: code set, inside an open connection.
    static void bauen(int code, void (*builder)()) {
        gListenNr = code;
        mdlAllgemein::Datenbank_Oeffnen();
        builder();
        mdlAllgemein::Datenbank_Schliessen();
    }

    // The program-wide class list as start-up reads it.
    static void klassen(const QStringList& namen) {
        gKlassen = {QString()};
        for (const QString& k : namen) gKlassen.push_back(k);
        gAnzahlKlassen = static_cast<int>(namen.size());
    }

    // Row codes and first cells of rows 1..bis, "code|cell1|cell2|...|cellN".
    static QStringList zeilen(int bis, int spalten) {
        QStringList z;
        for (int r = 1; r <= bis; ++r) {
            QString s = gBericht.TypLesen(r);
            for (int c = 1; c <= spalten; ++c) s += QLatin1Char('|') + gBericht.ZelleLesen(r, c);
            z << s;
        }
        return z;
    }
};

}  // namespace statistiktest
