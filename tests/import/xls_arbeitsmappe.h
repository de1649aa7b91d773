// Test support: writes real .xls workbooks at test time with python3 and xlwt. Formula cells are
// written as the spreadsheet program saves them: the FORMULA record with its stored result (and the
// STRING record after it for a text result), which xlwt alone cannot do.
#pragma once

#include "support/testenv.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

namespace xlstest {

// A formula and the result stored with it: a number, a text, true/false, {"fehler": code} (an error
// value, 7 is "#DIV/0!") or Null (the empty text, stored as its own kind of result without a STRING
// record, as ="" is saved; xlwt writes every formula so).
struct Formel {
    QString formel;  // in xlwt's notation, e.g. "A2&\"x\""
    QJsonValue ergebnis;
};
// A cell under a number format of its own: a date with a time of day as other programs export a date of birth
// (10.10.2019 08:00 under "DD.MM.YYYY"), or under a format that shows the time; its number carries the time to the
// millisecond (23:59:59.999). An invalid wert writes a blank cell that holds only the format.
struct Formatiert {
    QDateTime wert;
    QString format = QStringLiteral("DD.MM.YYYY");
};
using Zelle = std::variant<std::monostate, QString, double, QDate, bool, Formel, Formatiert>;  // monostate: empty
using Zeile = std::vector<Zelle>;
struct Blatt {
    QString name;
    std::vector<Zeile> zeilen;
};

inline const char* const kSkript = R"(import datetime, json, struct, sys, xlwt

class FormelZelle:
    """A FORMULA record with its stored result, and for a text result the STRING record after it."""
    def __init__(self, r, c, formel, ergebnis):
        self.rowx, self.colx, self.xf_idx = r, c, 0x0F
        self.rpn = xlwt.Formula(formel).rpn()
        self.ergebnis = ergebnis
    def get_biff_data(self):
        e, nach = self.ergebnis, b""
        if e is None:
            ergebnis = bytes([3, 0, 0, 0, 0, 0, 0xFF, 0xFF])
        elif isinstance(e, bool):
            ergebnis = bytes([1, 0, int(e), 0, 0, 0, 0xFF, 0xFF])
        elif isinstance(e, (int, float)):
            ergebnis = struct.pack("<d", e)
        elif isinstance(e, dict):
            ergebnis = bytes([2, 0, e["fehler"], 0, 0, 0, 0xFF, 0xFF])
        else:
            ergebnis = bytes([0, 0, 0, 0, 0, 0, 0xFF, 0xFF])
            # The STRING record, its text counted in UTF-16 units; past the 8224 bytes of a record
            # it goes on in CONTINUE records, each with its own flag byte, as the spreadsheet program
            # writes it (a pair of UTF-16 units may be cut between two records).
            einheiten = e.encode("utf-16-le")
            stueck = (8224 - 3) // 2 * 2
            text = struct.pack("<HB", len(einheiten) // 2, 1) + einheiten[:stueck]
            nach = struct.pack("<HH", 0x0207, len(text)) + text
            for ab in range(stueck, len(einheiten), 8222):
                teil = b"\x01" + einheiten[ab:ab + 8222]
                nach += struct.pack("<HH", 0x003C, len(teil)) + teil
        daten = struct.pack("<3H", self.rowx, self.colx, self.xf_idx) + ergebnis + struct.pack("<HL", 0, 0) + self.rpn
        return struct.pack("<HH", 0x0006, len(daten)) + daten + nach

def seriell(wert, epoche):
    """The cell's number of a date and time, to the microsecond (xlwt drops the part below the second)."""
    return (datetime.datetime.fromisoformat(wert) - epoche) / datetime.timedelta(days=1)

spec = json.load(open(sys.argv[1], encoding="utf-8"))
wb = xlwt.Workbook(encoding="utf-8")
# The 1904 date system: day 0 is 01.01.1904; else day 0 is 30.12.1899 (for dates from March 1900 on).
wb.set_dates_1904(sys.argv[3:] == ["1904"])
epoche = datetime.datetime(1904, 1, 1) if wb.get_dates_1904() else datetime.datetime(1899, 12, 30)
datum = xlwt.easyxf(num_format_str="DD.MM.YYYY")
formate = {}
for blatt in spec:
    ws = wb.add_sheet(blatt["name"])
    for r, zeile in enumerate(blatt["zeilen"]):
        for c, v in enumerate(zeile):
            if v is None:
                continue
            if isinstance(v, dict) and "formel" in v:
                ws.write(r, c, "")  # sets the row's bounds; the formula cell takes its place
                ws._cell_overwrite_ok = True
                ws.row(r).insert_cell(c, FormelZelle(r, c, v["formel"], v["ergebnis"]))
            elif isinstance(v, dict) and "format" in v:
                stil = formate.setdefault(v["format"], xlwt.easyxf(num_format_str=v["format"]))
                wert = v["formatiert"]
                ws.write(r, c, None if wert is None else seriell(wert, epoche), stil)
            elif isinstance(v, dict):
                ws.write(r, c, datetime.date.fromisoformat(v["datum"]), datum)
            else:
                ws.write(r, c, v)
wb.save(sys.argv[2])
)";

// Writes the workbook to path, in the 1904 date system where datum1904 says so; reports a failure to the running
// test and returns false.
inline bool schreibenBlaetter(const QString& path, const std::vector<Blatt>& blaetter, bool datum1904 = false) {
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
                else if (const auto* b = std::get_if<bool>(&c))
                    zellen.append(*b);
                else if (const auto* f = std::get_if<Formel>(&c))
                    zellen.append(QJsonObject{{"formel", f->formel}, {"ergebnis", f->ergebnis}});
                else if (const auto* z = std::get_if<Formatiert>(&c))
                    zellen.append(QJsonObject{
                        {"formatiert",
                         z->wert.isValid() ? QJsonValue(z->wert.toString("yyyy-MM-ddTHH:mm:ss.zzz")) : QJsonValue()},
                        {"format", z->format}});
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
    QStringList argumente = {skriptDatei, specDatei, path};
    if (datum1904) argumente << QStringLiteral("1904");
    p.start(QStringLiteral(VELMORA_XLWT_PYTHON), argumente);
    if (!p.waitForFinished(testenv::kSchranke) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "xlwt could not write " << path.toStdString() << ": "
                      << p.readAllStandardError().toStdString();
        return false;
    }
    QFile::remove(specDatei);
    QFile::remove(skriptDatei);
    return QFile::exists(path);
}

// One sheet named "Tabelle1".
inline bool schreiben(const QString& path, const std::vector<Zeile>& zeilen, bool datum1904 = false) {
    return schreibenBlaetter(path, std::vector<Blatt>{{QStringLiteral("Tabelle1"), zeilen}}, datum1904);
}

}  // namespace xlstest
