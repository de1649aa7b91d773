// Test support: writes real .xls workbooks at test time with python3 and xlwt.
#pragma once

#include <gtest/gtest.h>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

#include <variant>
#include <vector>

namespace xlstest {

using Zelle = std::variant<std::monostate, QString, double, QDate>;  // monostate: empty cell
using Zeile = std::vector<Zelle>;
struct Blatt {
    QString name;
    std::vector<Zeile> zeilen;
};

inline const char* const kSkript = R"(import datetime, json, sys, xlwt
spec = json.load(open(sys.argv[1], encoding="utf-8"))
wb = xlwt.Workbook(encoding="utf-8")
datum = xlwt.easyxf(num_format_str="DD.MM.YYYY")
for blatt in spec:
    ws = wb.add_sheet(blatt["name"])
    for r, zeile in enumerate(blatt["zeilen"]):
        for c, v in enumerate(zeile):
            if v is None:
                continue
            if isinstance(v, dict):
                ws.write(r, c, datetime.date.fromisoformat(v["datum"]), datum)
            else:
                ws.write(r, c, v)
wb.save(sys.argv[2])
)";

// Writes the workbook to path; reports a failure to the running test and returns false.
inline bool schreibenBlaetter(const QString& path, const std::vector<Blatt>& blaetter) {
    QJsonArray spec;
    for (const Blatt& b : blaetter) {
        QJsonArray zeilen;
        for (const Zeile& z : b.zeilen) {
            QJsonArray zellen;
            for (const Zelle& c : z) {
                if (const auto* s = std::get_if<QString>(&c))
                    zellen.append(*s);
                else if (const auto* d = std::get_if<double>(&c))
                    zellen.append(*d);
                else if (const auto* t = std::get_if<QDate>(&c))
                    zellen.append(QJsonObject{{"datum", t->toString(Qt::ISODate)}});
                else
                    zellen.append(QJsonValue::Null);
            }
            zeilen.append(zellen);
        }
        spec.append(QJsonObject{{"name", b.name}, {"zeilen", zeilen}});
    }
    const QString ordner = QFileInfo(path).absolutePath();
    const QString specDatei = ordner + QStringLiteral("/xls_spec.json");
    const QString skriptDatei = ordner + QStringLiteral("/xls_schreiben.py");
    {
        QFile f(specDatei);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        f.write(QJsonDocument(spec).toJson(QJsonDocument::Compact));
        QFile s(skriptDatei);
        if (!s.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        s.write(kSkript);
    }
    QProcess p;
    p.start(QStringLiteral(VELMORA_XLWT_PYTHON), {skriptDatei, specDatei, path});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "xlwt could not write " << path.toStdString() << ": "
                      << p.readAllStandardError().toStdString();
        return false;
    }
    QFile::remove(specDatei);
    QFile::remove(skriptDatei);
    return QFile::exists(path);
}

// One sheet named "Tabelle1".
inline bool schreiben(const QString& path, const std::vector<Zeile>& zeilen) {
    return schreibenBlaetter(path, std::vector<Blatt>{{QStringLiteral("Tabelle1"), zeilen}});
}

}  // namespace xlstest
