/*
 * Reads the first worksheet of an .xls file by running a separate helper program and turning the
 * JSON it prints into an XlsSheet. readFirstXlsSheet checks the file, checks that the helper can
 * be run, and starts it with the absolute path as its only argument. ausfuehren then polls the
 * helper under a time bound, an output-size bound and the progress callback. The exit code picks
 * the outcome: 3 means a missing module, 2 means a refusal code that abgelehnt reads, and 0 means
 * output that blatt, zeile and zelle check; anything else becomes the generic unreadable message.
 * gScriptedReader, set by ScriptedXlsReader, replaces the default helper that xlsReader returns.
 */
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
#include <cmath>

namespace plat {

// what() carries the same user sentence, converted to std::string, so a handler that catches
// std::exception still sees the text.
XlsError::XlsError(const QString& text, const QString& detail, Kind kind)
    : std::runtime_error(text.toStdString()), m_text(text), m_detail(detail), m_kind(kind) {}

namespace {

// The helper's exit codes besides 0 (cells on standard output).
constexpr int kAbgelehnt = 2;     // {"fehler": code} on standard output
// Columns are valid from 0 to kMaxSpalten - 1 and rows from 0 to kMaxZeilen - 1; kMaxZeilen also
// caps how many rows blatt accepts.
constexpr int kOhneModul = 3;     // its reading module is not installed
constexpr int kMaxSpalten = 256;  // the widest sheet of the format
constexpr int kMaxZeilen = 65536;

// Empty unless a ScriptedXlsReader is alive; while it is empty, xlsReader builds the default
// reader.
std::optional<XlsReader> gScriptedReader;

QString unlesbar(const QString& name) {
    return QStringLiteral(
               "Die Datei '%1' kann nicht gelesen werden. Sie ist beschädigt oder keine "
               "Excel-Datei im Format Excel 97-2003 (.xls).")
        .arg(name);
}

// A cell of the helper's output; false when the value is of no known form.
bool zelle(const QJsonValue& v, QVariant& out, bool& ohneWert) {
    // Reset first so the flag never keeps the value it had from the caller's previous cell.
    ohneWert = false;
    switch (v.type()) {
    case QJsonValue::String: out = QVariant(v.toString()); return true;
    case QJsonValue::Double: out = QVariant(v.toDouble()); return true;
    case QJsonValue::Bool: out = QVariant(v.toBool()); return true;
    case QJsonValue::Object: break;
    default: return false;
    }
    const QJsonObject o = v.toObject();
    // The tagged form is an object with exactly one key (the kind) whose value is the text; for
    // "ohne" the value is not looked at.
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
        // Without a 'T', indexOf gives -1 and both parts are the whole text; t > 0 below rejects
        // that case and also a leading 'T'.
        const QDate d = QDate::fromString(text.left(t), Qt::ISODate);
        const QTime z = QTime::fromString(text.mid(t + 1), Qt::ISODate);
        // Built in UTC so that no local-time conversion can shift or invalidate the sheet's value.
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

// One row of the helper's output, [row, [[column, cell], ...]], its columns ascending; false when it
// is not of that form or its row does not come after vorige.
bool zeile(const QJsonValue& v, int vorige, XlsRow& row) {
    const QJsonArray a = v.toArray();
    if (!v.isArray() || a.size() != 2 || !a.at(0).isDouble() || !a.at(1).isArray()) return false;
    const double r = a.at(0).toDouble();
    // Rows must be whole numbers and strictly ascending; the first row is compared with vorige -1,
    // so row 0 is allowed.
    if (r != std::floor(r) || r <= vorige || r >= kMaxZeilen) return false;
    row.index = static_cast<int>(r);
    const QJsonArray cells = a.at(1).toArray();
    // Only rows that hold a cell are listed, so an empty cell list counts as malformed.
    if (cells.isEmpty()) return false;
    int letzte = -1;
    for (const QJsonValue& c : cells) {
        const QJsonArray paar = c.toArray();
        if (!c.isArray() || paar.size() != 2 || !paar.at(0).isDouble()) return false;
        const double spalte = paar.at(0).toDouble();
        if (spalte != std::floor(spalte) || spalte <= letzte || spalte >= kMaxSpalten) return false;
        letzte = static_cast<int>(spalte);
        // Growing to the new column fills any skipped columns with empty QVariants, and back() is
        // the new column: columns 0 then 3 give sizes 1 and then 4, leaving 1 and 2 empty.
        row.cells.resize(static_cast<size_t>(letzte) + 1);
        bool ohneWert = false;
        if (!zelle(paar.at(1), row.cells.back(), ohneWert)) return false;
        // The cell itself stays an empty QVariant; only its column number is recorded.
        if (ohneWert) row.withoutValue.push_back(letzte);
    }
    return true;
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
    // "blaetter" is not checked; if it is missing or not a number, toInt gives 0.
    out.sheetCount = o.value(QLatin1String("blaetter")).toInt();
    // A value that toInt cannot give as an int comes back as -1, which the range check below
    // refuses.
    out.columnCount = spalten.toInt(-1);
    const QJsonArray rows = zeilen.toArray();
    if (out.columnCount < 0 || out.columnCount > kMaxSpalten || rows.size() > kMaxZeilen) return false;
    out.rows.resize(static_cast<size_t>(rows.size()));
    int vorige = -1;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        XlsRow& row = out.rows[static_cast<size_t>(r)];
        // cells.size() is the last column + 1, so with columnCount 3 a row may reach column 2 but
        // not column 3.
        if (!zeile(rows.at(r), vorige, row) || static_cast<int>(row.cells.size()) > out.columnCount) return false;
        vorige = row.index;
    }
    return true;
}

// The file's own faults, found before the helper starts.
void dateiPruefen(const QString& path, const QString& name) {
    // A folder is checked before existence so it gets its own message; after the existence check,
    // isFile separates devices and other special files from ordinary files.
    const QFileInfo info(path);
    if (info.isDir()) throw XlsError(QStringLiteral("'%1' ist ein Ordner und keine Excel-Datei.").arg(name));
    if (!info.exists()) throw XlsError(QStringLiteral("Die Excel-Datei '%1' wurde nicht gefunden.").arg(name));
    if (!info.isFile())
        throw XlsError(QStringLiteral("'%1' ist keine gewöhnliche Datei und keine Excel-Datei.").arg(name));
}

QString keineBerechtigung(const QString& name) {
    return QStringLiteral(
               "Die Excel-Datei '%1' kann nicht gelesen werden: Sie haben keine Berechtigung, diese Datei zu lesen.")
        .arg(name);
}

// Output accumulates over all polls.
struct Lauf {
    QByteArray ausgabe;
    QByteArray meldungen;  // the helper's standard error, its last part for the log
};

// Runs the helper to its end within the time and size bounds; progress may stop it.
Lauf ausfuehren(QProcess& p, const QString& name, const XlsReader& reader, const XlsProgress& progress) {
    Lauf l;
    QElapsedTimer uhr;
    uhr.start();
    // The process is killed and waited for (up to 5 s) before throwing, so no running helper
    // outlives the error; the stderr tail becomes the detail.
    const auto abbrechen = [&p, &l](const QString& text, XlsError::Kind art = XlsError::Kind::Failed) {
        p.kill();
        p.waitForFinished(5000);
        throw XlsError(text, QString::fromUtf8(l.meldungen).trimmed(), art);
    };
    while (p.state() != QProcess::NotRunning) {
        if (progress && !progress())
            abbrechen(QStringLiteral("Das Lesen der Datei '%1' wurde abgebrochen.").arg(name),
                      XlsError::Kind::Cancelled);
        // The time left before the deadline; once it reaches 0 or less, the run is aborted as too
        // slow.
        const qint64 rest = reader.timeoutMs - uhr.elapsed();
        if (rest <= 0)
            abbrechen(QStringLiteral("Die Datei '%1' kann nicht gelesen werden: Das Lesen wurde nach %2 Sekunden "
                                     "abgebrochen. Die Datei ist vermutlich beschädigt.")
                          .arg(name)
                          .arg(reader.timeoutMs / 1000));
        // With a progress callback the wait is at most 50 ms, so the callback runs about that
        // often; without one, at most 500 ms; it never waits past the deadline.
        p.waitForReadyRead(static_cast<int>(std::min<qint64>(rest, progress ? 50 : 500)));
        l.ausgabe += p.readAllStandardOutput();
        // Only the last 4096 bytes of stderr are kept, which bounds the memory used for log
        // detail.
        l.meldungen = (l.meldungen + p.readAllStandardError()).right(4096);
        // Checked after every read, so a flood of output stops the helper early instead of at the
        // deadline.
        if (l.ausgabe.size() > reader.maxOutputBytes)
            abbrechen(QStringLiteral("Die Datei '%1' kann nicht gelesen werden: Sie liefert mehr Daten, als "
                                     "eine Schülerliste haben kann. Die Datei ist vermutlich beschädigt.")
                          .arg(name));
    }
    // Output may still be buffered after the process ends; a final overflow here is reported as an
    // unreadable file.
    l.ausgabe += p.readAllStandardOutput();
    l.meldungen = (l.meldungen + p.readAllStandardError()).right(4096);
    if (l.ausgabe.size() > reader.maxOutputBytes) throw XlsError(unlesbar(name));
    return l;
}

// The refusal the helper wrote with exit code kAbgelehnt.
[[noreturn]] void abgelehnt(const Lauf& l, const QString& name) {
    // Unparsable output gives an empty object and an empty code, which falls through to the
    // generic message.
    const QString code = QJsonDocument::fromJson(l.ausgabe).object().value(QLatin1String("fehler")).toString();
    const QString detail = QString::fromUtf8(l.meldungen).trimmed();
    if (code == QLatin1String("kennwort"))
        throw XlsError(
            QStringLiteral("Die Excel-Datei '%1' ist mit einem Kennwort geschützt und kann nicht gelesen werden.")
                .arg(name));
    if (code == QLatin1String("keine_tabelle"))
        throw XlsError(QStringLiteral("Die Excel-Datei '%1' enthält keine Tabelle.").arg(name));
    if (code == QLatin1String("keine_berechtigung")) throw XlsError(keineBerechtigung(name), detail);
    throw XlsError(unlesbar(name), detail);
}

}  // namespace

XlsReader xlsReader() {
    // A scripted reader takes precedence; otherwise the helper beside the executable is used with
    // the default bounds from XlsReader.
    if (gScriptedReader) return *gScriptedReader;
    XlsReader r;
    r.program = joinPath(programDir(), QStringLiteral("velmora-xls-lesen"));
    return r;
}

// The previous value is saved, so nested objects restore the setting in reverse order of creation.
ScriptedXlsReader::ScriptedXlsReader(XlsReader reader) : m_before(gScriptedReader) {
    gScriptedReader = std::move(reader);
}

ScriptedXlsReader::~ScriptedXlsReader() { gScriptedReader = m_before; }

XlsSheet readFirstXlsSheet(const QString& path, const XlsProgress& progress) {
    return readFirstXlsSheet(path, xlsReader(), progress);
}

XlsSheet readFirstXlsSheet(const QString& path, const XlsReader& reader, const XlsProgress& progress) {
    // Messages show only the file name; the helper receives the absolute path.
    const QString name = QFileInfo(path).fileName();
    dateiPruefen(path, name);
    const QString fehltHelfer =
        QStringLiteral(
            "Das Programm zum Lesen von Excel-Dateien (velmora-xls-lesen) fehlt neben dem Programm oder kann "
            "nicht gestartet werden. Die Datei '%1' wurde nicht gelesen.")
            .arg(name);
    // Checked before starting, so a missing helper gets fehltHelfer with the helper's path as the
    // detail.
    if (!QFileInfo(reader.program).isExecutable()) throw XlsError(fehltHelfer, reader.program);

    QProcess p;
    p.setProgram(reader.program);
    p.setArguments({QFileInfo(path).absoluteFilePath()});
    // With standard input from the null device, the helper can never wait for input.
    p.setStandardInputFile(QProcess::nullDevice());
    p.start();
    if (!p.waitForStarted(10000)) throw XlsError(fehltHelfer, reader.program + QStringLiteral(": ") + p.errorString());
    const Lauf l = ausfuehren(p, name, reader, progress);
    const QString detail = QString::fromUtf8(l.meldungen).trimmed();

    // A crash is checked first, because the exit code means nothing after an abnormal exit.
    if (p.exitStatus() != QProcess::NormalExit) {
        qWarning() << "velmora-xls-lesen ended abnormally on" << path << l.meldungen;
        throw XlsError(unlesbar(name), QStringLiteral("velmora-xls-lesen ended abnormally. ") + detail);
    }
    if (p.exitCode() == kOhneModul)
        throw XlsError(QStringLiteral("Die Datei '%1' kann nicht gelesen werden: Dem Programm zum Lesen von "
                                      "Excel-Dateien (velmora-xls-lesen) fehlt das Python-Modul xlrd (Debian-Paket "
                                      "python3-xlrd). Bitte lassen Sie es installieren.")
                           .arg(name),
                       detail);
    // abgelehnt always throws.
    if (p.exitCode() == kAbgelehnt) abgelehnt(l, name);
    XlsSheet out;
    // Any other exit code, or output that fails validation, gives the generic message, with the
    // code and stderr as the detail.
    if (p.exitCode() != 0 || !blatt(l.ausgabe, out)) {
        qWarning() << "velmora-xls-lesen: exit code" << p.exitCode() << "on" << path << l.meldungen;
        throw XlsError(unlesbar(name),
                       QStringLiteral("velmora-xls-lesen: exit code %1. %2").arg(p.exitCode()).arg(detail));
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
        // A value at exactly 00:00:00 is shown as its date alone; any other time adds the time of
        // day.
        return dt.time() == QTime(0, 0) ? formatDate(dt.date()) : formatDateTime(dt);
    }
    case QMetaType::QTime: return cell.toTime().toString(QStringLiteral("HH:mm:ss"));
    default: return cell.toString();
    }
}

QString xlsCellName(int row, int column) {
    QString letters;
    // Letters are built from the right in base 26 without a zero digit: column 26 gives c = 27,
    // first 'A' from (27 - 1) % 26 = 0, then c = 1 gives another 'A', so "AA"; column 701 gives
    // "ZZ".
    for (int c = column + 1; c > 0; c = (c - 1) / 26) letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row + 1);
}

}  // namespace plat
