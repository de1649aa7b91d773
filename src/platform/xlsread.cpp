#include "platform/xlsread.h"

#include "platform/paths.h"
#include "platform/valuetext.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTime>
#include <QtDebug>
#include <algorithm>

namespace plat {

XlsError::XlsError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}

namespace {

// The helper's exit codes besides 0 (cells on standard output).
constexpr int kAbgelehnt = 2;     // {"fehler": code} on standard output
constexpr int kOhneModul = 3;     // its reading module is not installed
constexpr int kMaxSpalten = 256;  // the widest sheet of the format
constexpr int kMaxZeilen = 65536;

QString unlesbar(const QString& name) {
    return QStringLiteral(
               "Die Datei '%1' kann nicht gelesen werden. Sie ist beschädigt oder keine "
               "Excel-Datei im Format Excel 97-2003 (.xls).")
        .arg(name);
}

// A cell of the helper's output; false when the value is of no known form.
bool zelle(const QJsonValue& v, QVariant& out, bool& ohneWert) {
    ohneWert = false;
    switch (v.type()) {
    case QJsonValue::Null: out = QVariant(); return true;
    case QJsonValue::String: out = QVariant(v.toString()); return true;
    case QJsonValue::Double: out = QVariant(v.toDouble()); return true;
    case QJsonValue::Bool: out = QVariant(v.toBool()); return true;
    case QJsonValue::Object: break;
    default: return false;
    }
    const QJsonObject o = v.toObject();
    if (o.size() != 1) return false;
    const QString text = o.begin().value().toString();
    const QString art = o.begin().key();
    if (art == QLatin1String("ohne")) {
        out = QVariant();
        ohneWert = true;
        return true;
    }
    if (art == QLatin1String("d")) {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        out = d;
        return d.isValid();
    }
    if (art == QLatin1String("dt")) {
        // A wall-clock value of the sheet: no time zone, so no daylight-saving gap can drop it.
        const qsizetype t = text.indexOf(QLatin1Char('T'));
        const QDate d = QDate::fromString(text.left(t), Qt::ISODate);
        const QTime z = QTime::fromString(text.mid(t + 1), Qt::ISODate);
        out = QDateTime(d, z, Qt::UTC);
        return t > 0 && d.isValid() && z.isValid();
    }
    if (art == QLatin1String("z")) {
        const QTime t = QTime::fromString(text, Qt::ISODate);
        out = t;
        return t.isValid();
    }
    return false;
}

// The sheet from the helper's output; false when the output is not of the form the helper writes.
bool blatt(const QByteArray& json, XlsSheet& out) {
    QJsonParseError fehler{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &fehler);
    if (fehler.error != QJsonParseError::NoError || !doc.isObject()) return false;
    const QJsonObject o = doc.object();
    const QJsonValue spalten = o.value(QLatin1String("spalten"));
    const QJsonValue zeilen = o.value(QLatin1String("zeilen"));
    if (!o.value(QLatin1String("blatt")).isString() || !spalten.isDouble() || !zeilen.isArray()) return false;
    out.name = o.value(QLatin1String("blatt")).toString();
    out.sheetCount = o.value(QLatin1String("blaetter")).toInt();
    out.columnCount = spalten.toInt(-1);
    const QJsonArray rows = zeilen.toArray();
    if (out.columnCount < 0 || out.columnCount > kMaxSpalten || rows.size() > kMaxZeilen) return false;
    out.rows.resize(static_cast<size_t>(rows.size()));
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QJsonArray cells = rows.at(r).toArray();
        if (!rows.at(r).isArray() || cells.size() != out.columnCount) return false;
        XlsRow& row = out.rows[static_cast<size_t>(r)];
        row.cells.resize(static_cast<size_t>(out.columnCount));
        for (int c = 0; c < out.columnCount; ++c) {
            bool ohneWert = false;
            if (!zelle(cells.at(c), row.cells[static_cast<size_t>(c)], ohneWert)) return false;
            if (ohneWert) row.withoutValue.push_back(c);
        }
    }
    return true;
}

}  // namespace

XlsReader xlsReader() {
    XlsReader r;
    r.program = joinPath(programDir(), QStringLiteral("velmora-xls-lesen"));
    return r;
}

XlsSheet readFirstXlsSheet(const QString& path) { return readFirstXlsSheet(path, xlsReader()); }

XlsSheet readFirstXlsSheet(const QString& path, const XlsReader& reader) {
    const QString name = QFileInfo(path).fileName();
    if (!QFileInfo(path).isFile())
        throw XlsError(QStringLiteral("Die Excel-Datei '%1' wurde nicht gefunden.").arg(name));
    const QString fehltHelfer =
        QStringLiteral(
            "Das Programm zum Lesen von Excel-Dateien (velmora-xls-lesen) fehlt neben dem Programm oder kann "
            "nicht gestartet werden. Die Datei '%1' wurde nicht gelesen.")
            .arg(name);
    if (!QFileInfo(reader.program).isExecutable()) throw XlsError(fehltHelfer);

    QProcess p;
    p.setProgram(reader.program);
    p.setArguments({QFileInfo(path).absoluteFilePath()});
    p.setStandardInputFile(QProcess::nullDevice());
    p.start();
    if (!p.waitForStarted(10000)) {
        qWarning() << "velmora-xls-lesen:" << p.errorString();
        throw XlsError(fehltHelfer);
    }

    // Output and the end of the helper, within the time and size bounds.
    QByteArray ausgabe;
    QByteArray meldungen;  // the helper's standard error, its last part for the log
    QElapsedTimer uhr;
    uhr.start();
    const auto abbrechen = [&p](const QString& text) {
        p.kill();
        p.waitForFinished(5000);
        throw XlsError(text);
    };
    while (p.state() != QProcess::NotRunning) {
        const qint64 rest = reader.timeoutMs - uhr.elapsed();
        if (rest <= 0)
            abbrechen(QStringLiteral("Die Datei '%1' kann nicht gelesen werden: Das Lesen wurde nach %2 Sekunden "
                                     "abgebrochen. Die Datei ist vermutlich beschädigt.")
                          .arg(name)
                          .arg(reader.timeoutMs / 1000));
        p.waitForReadyRead(static_cast<int>(std::min<qint64>(rest, 500)));
        ausgabe += p.readAllStandardOutput();
        meldungen = (meldungen + p.readAllStandardError()).right(4096);
        if (ausgabe.size() > reader.maxOutputBytes)
            abbrechen(QStringLiteral("Die Datei '%1' kann nicht gelesen werden: Sie liefert mehr Daten, als "
                                     "eine Schülerliste haben kann. Die Datei ist vermutlich beschädigt.")
                          .arg(name));
    }
    ausgabe += p.readAllStandardOutput();
    meldungen = (meldungen + p.readAllStandardError()).right(4096);
    if (ausgabe.size() > reader.maxOutputBytes) throw XlsError(unlesbar(name));

    if (p.exitStatus() != QProcess::NormalExit) {
        qWarning() << "velmora-xls-lesen ended abnormally on" << path << meldungen;
        throw XlsError(unlesbar(name));
    }
    if (p.exitCode() == kOhneModul) {
        qWarning() << "velmora-xls-lesen:" << meldungen;
        throw XlsError(fehltHelfer);
    }
    if (p.exitCode() == kAbgelehnt) {
        const QString code = QJsonDocument::fromJson(ausgabe).object().value(QLatin1String("fehler")).toString();
        if (code == QLatin1String("kennwort"))
            throw XlsError(QStringLiteral("Die Excel-Datei '%1' ist mit einem Kennwort geschützt und kann nicht "
                                          "gelesen werden.")
                               .arg(name));
        if (code == QLatin1String("keine_tabelle"))
            throw XlsError(QStringLiteral("Die Excel-Datei '%1' enthält keine Tabelle.").arg(name));
        throw XlsError(unlesbar(name));
    }
    XlsSheet out;
    if (p.exitCode() != 0 || !blatt(ausgabe, out)) {
        qWarning() << "velmora-xls-lesen: exit code" << p.exitCode() << "on" << path << meldungen;
        throw XlsError(unlesbar(name));
    }
    return out;
}

QString xlsCellText(const QVariant& cell) {
    switch (cell.typeId()) {
    case QMetaType::UnknownType: return QString();
    case QMetaType::LongLong: return QString::number(cell.toLongLong());
    case QMetaType::Double: return numberText(cell.toDouble());
    case QMetaType::Bool: return boolText(cell.toBool());
    case QMetaType::QDate: return formatDate(cell.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = cell.toDateTime();
        return dt.time() == QTime(0, 0) ? formatDate(dt.date()) : formatDateTime(dt);
    }
    case QMetaType::QTime: return cell.toTime().toString(QStringLiteral("HH:mm:ss"));
    default: return cell.toString();
    }
}

QString xlsCellName(int row, int column) {
    QString letters;
    for (int c = column + 1; c > 0; c = (c - 1) / 26) letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row + 1);
}

}  // namespace plat
