// Shared by the backup tests: a real database file in a temporary root, the scripted message box and
// scripted file dialogs, a generator that fills every table of the layout with values of every kind,
// and a dump of all rows to tell whether a restore changed anything.
#pragma once

#include "backup/mdlDatensicherung.h"
#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/rtf.h"
#include "schema/mdlDatenbank.h"
#include "schema/mdlTabellen.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFileOpenSave.h"
#include "support/datenbank_fixture.h"
#include "support/testenv.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace sicherungstest {

using plat::Value;
namespace ct = plat::coltype;

// Every row of every table (and the auto-number counters), for comparing before and after.
inline std::vector<std::vector<Value>> alleZeilen(plat::Connection& c) {
    std::vector<std::vector<Value>> out;
    QStringList tabellen = plat::Catalog(c).tables();
    tabellen << QStringLiteral("sqlite_sequence");
    for (const QString& t : tabellen) {
        out.push_back({Value::text(t)});
        // The counters in table order, whichever table got its first row first.
        const QString folge = t == QLatin1String("sqlite_sequence") ? QStringLiteral("name") : QStringLiteral("rowid");
        const plat::Recordset rs = c.query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY %2").arg(t, folge));
        for (int r = 0; r < rs.count(); ++r) out.push_back(rs.row(r));
    }
    return out;
}

// Texts of every kind the office stores: umlauts, "€", apostrophes, a text that reads "Wahr".
inline const QStringList& texte() {
    static const QStringList l{QStringLiteral("Müller-Lüdenscheidt"),
                               QStringLiteral("O'Brien"),
                               QStringLiteral("Preis 12,50 €"),
                               QStringLiteral("Wahr"),
                               QStringLiteral("Straße „Am Hügel“ – Nr. 3"),
                               QStringLiteral("Falsch")};
    return l;
}

// A value for column spalte of row i of a table: cycles through every kind, Null included.
inline Value beispielwert(const plat::ColumnDef& spalte, int i) {
    const int k = i % 7;
    switch (spalte.type) {
    case ct::Boolean: return Value::boolean(k % 2 == 0);
    case ct::Long:
        if (spalte.name == QLatin1String("ID")) return Value::integer(3 + i * 7);  // IDs with gaps
        return k == 6 ? Value() : Value::integer(k * 3 - 4);
    case ct::Currency: {
        static const double betraege[] = {12.5, 0.01, -3.75, 1000, 45.99, 7};
        return k == 6 ? Value() : Value::currencyFromDouble(betraege[k]);
    }
    case ct::Date:
        if (spalte.name == QLatin1String("Unterrichtsbeginn"))  // an empty one would come back as 00:00:00
            return Value::time(QTime(7 + k, 45));
        switch (k % 4) {
        case 0: return Value::date(QDate(2019 + k, 2, 28));
        case 1: return Value::date(QDateTime(QDate(2024, 5, 6), QTime(12, 30, 15)));
        case 2: return Value::time(QTime(13, 5, 0));
        default: return Value();
        }
    case ct::Memo:
        if (k == 6) return Value();
        return Value::text(plat::plainTextToRtf(QStringLiteral("Bemerkung %1 zu Jörg\nzweite Zeile 12,50 €\n"
                                                               "dritte Zeile mit O'Brien")
                                                    .arg(i)));
    default:
        if (k == 6) return Value();
        if (k == 5) return Value::text(QString());
        return Value::text(texte().at((i + static_cast<int>(spalte.name.size())) % texte().size()));
    }
}

// Empties every table of the layout and gives it rows rows of example values.
inline void alleTabellenFuellen(plat::Connection& c, int rows) {
    plat::Transaction tx(c);
    for (const mdlTabellen::Tabelle& t : mdlTabellen::Aktuelles_Layout()) {
        c.execute(QStringLiteral("DELETE FROM \"%1\"").arg(t.name));
        for (int i = 0; i < rows; ++i) {
            std::vector<std::pair<QString, Value>> felder;
            for (const plat::ColumnDef& s : t.spalten) felder.emplace_back(s.name, beispielwert(s, i));
            c.insert(t.name, felder);
        }
    }
    tx.commit();
}

// A fresh database in a temporary root, scripted boxes and dialogs.
class SicherungsTest : public testenv::DatenbankTest {
protected:
    void SetUp() override {
        DatenbankTest::SetUp();
        QDir(root.root()).mkpath(QStringLiteral("Sicherungen"));
        ordner = root.file(QStringLiteral("Sicherungen"));
        ordnerWahl = ordner;
    }

    // Answers for the folder picker and the open-file dialog (empty = cancel).
    QString ordnerWahl;
    QString dateiAntwort;

    // Runs the backup; returns the file written (empty when none).
    QString sichern() { return mdlDatensicherung::Datensicherung_Erstellen(nullptr); }
    // Runs the restore of datei, answering the question with antwort and, when given, the question
    // before a file without the end mark with ohneEndmarke (else that question gets its default, No).
    bool wiederherstellen(const QString& datei, int antwort = plat::mb::Yes,
                          std::optional<int> ohneEndmarke = std::nullopt) {
        dateiAntwort = datei;
        boxen.answer(plat::mb::OK);  // the notice before the dialog
        boxen.answer(antwort);
        if (ohneEndmarke) boxen.answer(*ohneEndmarke);
        return mdlDatensicherung::Daten_Wiederherstellen(nullptr);
    }
    // The backup files in the backup folder.
    QStringList dateien() const { return QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot); }

    QString ordner;
    std::vector<mdlFileOpenSave::DialogRequest> dialoge;
    mdlFileOpenSave::ScriptedDialogs dialogAntworten{[this](const mdlFileOpenSave::DialogRequest& r) {
        dialoge.push_back(r);
        return r.folder ? ordnerWahl : dateiAntwort;
    }};
};

}  // namespace sicherungstest
