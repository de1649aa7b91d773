/*
 * Backs up every table of the database into the lines of a text file, and restores such a file
 * only after all of it has been checked. For a backup, Sicherung_Lesen lists tables and columns in
 * name order and turns each value into text with Wert_Text. It converts that text back with
 * Wert_Umwandeln to collect warnings, then hands the blocks to mdlSicherungsdatei::Zeilen_Bilden.
 * For a restore, Daten_Wiederherstellen reads and parses the file and asks about a missing end
 * mark; Wiederherstellung_Pruefen then builds a plan that maps each file column to a catalogue
 * column and converts every value, and Wiederherstellung_Schreiben empties and refills the tables
 * in one transaction. Both actions open gConn only around database work and close it on every
 * path, and the Sanduhr wait cursor is taken back before each message box.
 */
#include "backup/mdlDatensicherung.h"

#include "platform/dbcollation.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/valuetext.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFehler.h"
#include "shell/mdlFileOpenSave.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace mdlDatensicherung {

namespace {

using plat::Value;
namespace ct = plat::coltype;

// The file's spelling of the column, compared exactly (case-sensitive), unlike the case-blind
// matching of names; an empty field there becomes "00:00:00" instead of Null.
const QString kUnterrichtsbeginn = QStringLiteral("Unterrichtsbeginn");
// Bounds of a signed 32-bit Long as doubles, so that the rounded number is tested before the cast;
// "2147483647,6" rounds to 2147483648 and is refused.
constexpr double kLongMin = -2147483648.0;
constexpr double kLongMax = 2147483647.0;
// Warnungstext lists at most this many: with 15 warnings it shows 12 and "... und 3 weitere".
constexpr int kWarnungenAngezeigt = 12;
constexpr int kWertAngezeigt = 60;  // characters of a faulty value shown in a message
// The amounts a Currency column takes back: those it stores exactly (plat::kCurrencyExact).
const QString kBetragsgrenze =
    QStringLiteral("die Spalte nimmt nur Beträge von -99999999999,9999 bis 99999999999,9999 auf");

// The wait cursor while the action works; it is taken back before any message box.
class Sanduhr {
public:
    // Set at construction, so a Sanduhr on the stack covers the action until its scope ends,
    // whatever path leaves it.
    Sanduhr() { starten(); }
    ~Sanduhr() { beenden(); }
    // Override cursors stack up in QGuiApplication; m_an makes a second starten without beenden do
    // nothing, so one restore always takes the cursor back.
    void starten() {
        if (!m_an) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_an = true;
    }
    // Called before each message box; the destructor calls it again, which does nothing once m_an
    // is false.
    void beenden() {
        if (m_an) QGuiApplication::restoreOverrideCursor();
        m_an = false;
    }

private:
    bool m_an = false;
};

// A name from the catalogue, quoted for a statement.
QString zitiert(const QString& name) {
    // Doubles every inner double quote and wraps the name in double quotes, the SQL identifier
    // form: a table named A"B gives "A""B". Values never pass through here; they are bound.
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Name order: case-blind in German order, as the database sorts text; exact spelling breaks a tie.
bool namensfolge(const QString& a, const QString& b) {
    // compareNoCase compares the UTF-8 bytes; only its sign is used. Names equal apart from case
    // fall back to QString's order, so the sort stays strict and fixed: "ABC" comes before "abc",
    // as 'A' (65) is below 'a' (97).
    const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
    const int c = plat::detail::compareNoCase(ua.constData(), static_cast<int>(ua.size()), ub.constData(),
                                              static_cast<int>(ub.size()));
    if (c != 0) return c < 0;
    return a < b;
}

// The German type name for messages; Long and Double both read "Zahl", and every type without a
// case here reads "Text".
QString typName(int typ) {
    switch (typ) {
    case ct::Boolean: return QStringLiteral("Ja/Nein");
    case ct::Long: return QStringLiteral("Zahl");
    case ct::Double: return QStringLiteral("Zahl");
    case ct::Currency: return QStringLiteral("Währung");
    case ct::Date: return QStringLiteral("Datum/Uhrzeit");
    default: return QStringLiteral("Text");
    }
}

// The database's result codes (SQLite's primary codes) that the restore tells apart.
constexpr int kZeileZuGross = 18;       // SQLITE_TOOBIG
constexpr int kBedingungVerletzt = 19;  // SQLITE_CONSTRAINT: a key twice, a required value missing
constexpr int kFalscherTyp = 20;        // SQLITE_MISMATCH

// True when the database refused the row for its own values, so that the row's place in the file is
// what the user must look at; a full disk, a write error or a damaged database file is no fault of a row.
bool zeileAbgelehnt(const plat::DbError& e) {
    // Only these three codes point at the row's own values; the caller names the row's place in
    // the file only for them.
    return e.code() == kBedingungVerletzt || e.code() == kFalscherTyp || e.code() == kZeileZuGross;
}

// Turns CRLF, lone CR and LF into spaces, CRLF first so that it gives one space, not two, and the
// value stays on one line of the message. A longer value is cut by plat::leftWhole at
// kWertAngezeigt characters and marked with an ellipsis.
QString gekuerzt(const QString& text) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t.size() > kWertAngezeigt ? plat::leftWhole(t, kWertAngezeigt) + QStringLiteral("…") : t;
}

}  // namespace

// ---- Catalogue ----

QStringList Tabellen_Auflisten(plat::Connection& conn) {
    // startsWith is case-sensitive, so a table named "msys..." is kept. The sort makes the file's
    // table order independent of the catalogue's order.
    QStringList tabellen;
    for (const QString& t : plat::Catalog(conn).tables())
        if (!t.startsWith(QLatin1String("MSys"))) tabellen << t;
    std::sort(tabellen.begin(), tabellen.end(), namensfolge);
    return tabellen;
}

// The fixed name order is for the backup's column line; the restore does not depend on it, since
// it maps columns by name.
std::vector<plat::ColumnDef> Spalten_Auflisten(plat::Connection& conn, const QString& tabelle) {
    std::vector<plat::ColumnDef> spalten = plat::Catalog(conn).columns(tabelle);
    std::sort(spalten.begin(), spalten.end(),
              [](const plat::ColumnDef& a, const plat::ColumnDef& b) { return namensfolge(a.name, b.name); });
    return spalten;
}

// ---- Values ----

QString Wert_Text(const Value& wert) { return wert.toString(); }

// Only a Text value in a Currency column is read again. "1.234,50" gives 12345000 ten-thousandths
// and is written as that amount; a text that reads as no amount is written as it stands.
QString Wert_Text(const Value& wert, const plat::ColumnDef& spalte) {
    if (spalte.type == ct::Currency && wert.type() == Value::Type::Text)
        if (const std::optional<std::int64_t> betrag = plat::parseStoredAmount(wert.toString()))
            return Wert_Text(Value::currency(*betrag));
    return Wert_Text(wert);
}

// Gives Null for an empty text, a typed Value, or nullopt. abgelehnt writes the reason only when
// grund is given; an empty reason lets the caller name just the type.
std::optional<Value> Wert_Umwandeln(const QString& text, const plat::ColumnDef& spalte, const QString& spalteImText,
                                    QString* grund) {
    auto abgelehnt = [grund](const QString& warum) -> std::optional<Value> {
        if (grund) *grund = warum;
        return std::nullopt;
    };
    QString t = text;
    // The empty Unterrichtsbeginn field is not Null: it goes through the switch below as the text
    // "00:00:00", under the column's own type.
    if (t.isEmpty()) {
        if (spalteImText != kUnterrichtsbeginn) return Value();
        t = QStringLiteral("00:00:00");
    }
    switch (spalte.type) {
    case ct::Boolean:
        // "Wahr"/"Falsch" are tried first, then the other texts plat::parseBoolText knows, then
        // any German number, nonzero being true: "2" gives true and "0" gives false.
        if (t == QLatin1String("Wahr")) return Value::boolean(true);
        if (t == QLatin1String("Falsch")) return Value::boolean(false);
        if (const auto b = plat::parseBoolText(t)) return Value::boolean(*b);
        if (const auto n = plat::parseGermanNumber(t)) return Value::boolean(*n != 0);
        return abgelehnt({});
    case ct::Long: {
        const auto n = plat::parseGermanNumber(t);
        if (!n) return abgelehnt({});
        // A Long holds 32 bits, the auto-numbered keys as well.
        const double r = plat::roundHalfEven(*n, 0);
        if (!(r >= kLongMin && r <= kLongMax))
            return abgelehnt(QStringLiteral("die Spalte nimmt nur ganze Zahlen von %1 bis %2 auf")
                                 .arg(static_cast<qint64>(kLongMin))
                                 .arg(static_cast<qint64>(kLongMax)));
        return Value::integer(static_cast<std::int64_t>(r));
    }
    case ct::Currency: {
        // Ten-thousandths, read from the written digits: a fifth decimal rounds half to even as written; a
        // text of no German number as a stored fee is read (the English way). Only amounts that the column
        // stores and reads back exactly come in (plat::kCurrencyExact). A text that is no amount at all is
        // kept as the text it is, as the column held it.
        bool zuGross = false;
        // zuGross marks a German amount too big to read; the English reading is then skipped, so
        // the user gets the range message. Traces: "12,5" gives 125000 and is taken; a number
        // beyond kCurrencyExact gets kBetragsgrenze; "abc" fails both readings and stays text.
        std::optional<std::int64_t> n = plat::parseGermanAmount(t, &zuGross);
        if (!n && !zuGross) n = plat::parseStoredAmount(t);
        if (n && plat::currencyExact(*n)) return Value::currency(*n);
        if (n || zuGross) return abgelehnt(kBetragsgrenze);
        return Value::text(t);
    }
    case ct::Double: {
        const auto n = plat::parseGermanNumber(t);
        if (!n) return abgelehnt({});
        // Refuses infinity and NaN, which a Double column would not give back as written.
        if (!std::isfinite(*n)) return abgelehnt(QStringLiteral("die Zahl ist zu groß"));
        return Value::number(*n);
    }
    case ct::Date:
        // A full date, with or without a time, is tried before a time alone; a text that is
        // neither is refused without a reason, so the message names only the type.
        if (const auto d = plat::parseDateTime(t)) return Value::date(*d);
        if (const auto z = plat::parseTime(t)) return Value::time(*z);
        return abgelehnt({});
    // Text columns and every other type take the text unchanged.
    default: return Value::text(t);
    }
}

// ---- Backup ----

Sicherung Sicherung_Lesen(plat::Connection& conn) {
    Sicherung s;
    std::vector<mdlSicherungsdatei::Tabellenblock> bloecke;
    for (const QString& tabelle : Tabellen_Auflisten(conn)) {
        const std::vector<plat::ColumnDef> spalten = Spalten_Auflisten(conn, tabelle);
        mdlSicherungsdatei::Tabellenblock block;
        block.name = tabelle;
        for (const auto& sp : spalten) block.spalten << sp.name;

        // The columns are then found by name in the result, not by position, so the catalogue's
        // order and the query's order may differ.
        const plat::Recordset rs = conn.query(QStringLiteral("SELECT * FROM ") + zitiert(tabelle));
        std::vector<int> index;
        for (const auto& sp : spalten) {
            const int i = rs.columnIndex(sp.name);
            // A catalogue column that the query does not yield stops the whole backup with a
            // DbError, which Datensicherung_Erstellen reports.
            if (i < 0)
                throw plat::DbError(QStringLiteral("Die Spalte \"%1\" der Tabelle \"%2\" lässt sich nicht lesen.")
                                        .arg(sp.name, tabelle));
            index.push_back(i);
        }
        // -1 in a table without ID; its warnings then name the row by its position instead.
        const int idSpalte = rs.columnIndex(QStringLiteral("ID"));

        block.datensaetze.reserve(static_cast<size_t>(rs.count()));
        for (int r = 0; r < rs.count(); ++r) {
            QStringList werte;
            werte.reserve(static_cast<qsizetype>(spalten.size()));
            for (size_t k = 0; k < spalten.size(); ++k) {
                // Every non-empty text is converted back as a restore would, with the column's own
                // name as spalteImText. A failure is only recorded and the text is still written:
                // "abc" in a Long column warns "passt nicht zum Feldtyp Zahl und würde nicht
                // zurückgeschrieben".
                const QString text = Wert_Text(rs.at(r, index[k]), spalten[k]);
                QString warum;
                if (!text.isEmpty() && !Wert_Umwandeln(text, spalten[k], spalten[k].name, &warum)) {
                    const Value id = idSpalte >= 0 ? rs.at(r, idSpalte) : Value();
                    // "ID 17" for a row whose ID is set, else "Datensatz 3" for the third row,
                    // counting from one.
                    const QString datensatz = id.isNull() ? QStringLiteral("Datensatz %1").arg(r + 1)
                                                          : QStringLiteral("ID %1").arg(id.toString());
                    QString grund = QStringLiteral("passt nicht zum Feldtyp %1").arg(typName(spalten[k].type));
                    if (!warum.isEmpty()) grund += QStringLiteral(" (%1)").arg(warum);
                    s.warnungen.push_back(Warnung{tabelle, datensatz, spalten[k].name,
                                                  grund + QStringLiteral(" und würde nicht zurückgeschrieben")});
                }
                werte << text;
            }
            // The first field is the row's file line in a parsed file (d.zeile in the restore); a
            // row read from the database has none, so it is 0.
            block.datensaetze.push_back(mdlSicherungsdatei::Datensatz{0, std::move(werte)});
        }
        bloecke.push_back(std::move(block));
    }
    // The file's lines are built only once every table has been read, so a DbError leaves no lines
    // at all.
    s.zeilen = mdlSicherungsdatei::Zeilen_Bilden(bloecke);
    return s;
}

QString Warnungstext(const std::vector<Warnung>& warnungen) {
    QString text = QStringLiteral(
        "Einige Werte passen nicht zum Feldtyp ihrer Spalte. Eine Wiederherstellung aus dieser Datei bricht bei "
        "ihnen mit einer Meldung ab:\r\n");
    const int n = static_cast<int>(warnungen.size());
    // Warnings come in the order they were found: tables in name order, rows in query order,
    // columns in name order.
    for (int i = 0; i < n && i < kWarnungenAngezeigt; ++i) {
        const Warnung& w = warnungen[static_cast<size_t>(i)];
        text += QStringLiteral("\r\n- Tabelle %1, %2, Feld %3: %4").arg(w.tabelle, w.datensatz, w.spalte, w.grund);
    }
    if (n > kWarnungenAngezeigt) text += QStringLiteral("\r\n- ... und %1 weitere").arg(n - kWarnungenAngezeigt);
    text += QStringLiteral(
        "\r\n\r\nBerichtigen Sie diese Werte am besten und erstellen Sie die Sicherung dann "
        "noch einmal. Die Sicherungsdatei wird jetzt geschrieben.");
    return text;
}

// ---- Restore ----

Wiederherstellung Wiederherstellung_Pruefen(plat::Connection& conn, const mdlSicherungsdatei::Inhalt& inhalt) {
    Wiederherstellung w;
    // Clears the tables converted so far, so that a failed plan never carries part of the file,
    // then records the fault and returns. Each check returns at once, so only the first fault is
    // reported.
    auto fehler = [&w](int zeile, const QString& tabelle, const QString& text) {
        w.tabellen.clear();
        w.fehler = text;
        w.fehlerZeile = zeile;
        w.fehlerTabelle = tabelle;
        return w;
    };
    // A fault of the file's own layout is passed on with its own line and table, before the
    // database is touched.
    if (!inhalt.ok()) return fehler(inhalt.fehlerZeile, inhalt.fehlerTabelle, inhalt.fehler);

    const QStringList vorhanden = Tabellen_Auflisten(conn);
    for (const mdlSicherungsdatei::Tabellenblock& block : inhalt.tabellen) {
        // Table names match case-blind; the catalogue's spelling is kept in t.tabelle for every
        // statement.
        const auto gefunden = std::find_if(vorhanden.begin(), vorhanden.end(), [&](const QString& t) {
            return t.compare(block.name, Qt::CaseInsensitive) == 0;
        });
        if (gefunden == vorhanden.end())
            return fehler(block.zeile, block.name,
                          QStringLiteral("Die Tabelle \"%1\" gibt es in dieser Datenbank nicht.").arg(block.name));

        Tabelleninhalt t;
        t.tabelle = *gefunden;
        t.zeile = block.zeile;
        const std::vector<plat::ColumnDef> spalten = plat::Catalog(conn).columns(t.tabelle);
        std::vector<plat::ColumnDef> zuordnung;
        for (const QString& name : block.spalten) {
            const auto sp = std::find_if(spalten.begin(), spalten.end(), [&](const plat::ColumnDef& c) {
                return c.name.compare(name, Qt::CaseInsensitive) == 0;
            });
            if (sp == spalten.end())
                return fehler(block.spaltenZeile, t.tabelle,
                              QStringLiteral("Die Tabelle \"%1\" hat keine Spalte \"%2\".").arg(t.tabelle, name));
            // Compares catalogue spellings, so "Name" and "NAME" in the file's column line count
            // as the same column.
            if (t.spalten.contains(sp->name))
                return fehler(block.spaltenZeile, t.tabelle,
                              QStringLiteral("Die Spalte \"%1\" steht zweimal in der Spaltenzeile.").arg(sp->name));
            t.spalten << sp->name;
            // zuordnung[k] is the column of the k-th file column, so each record's values are
            // converted by their position in that line.
            zuordnung.push_back(*sp);
        }

        t.zeilen.reserve(block.datensaetze.size());
        for (const mdlSicherungsdatei::Datensatz& d : block.datensaetze) {
            Zeile z;
            z.zeile = d.zeile;
            z.werte.reserve(zuordnung.size());
            for (size_t k = 0; k < zuordnung.size(); ++k) {
                const QString& text = d.werte.at(static_cast<qsizetype>(k));
                QString warum;
                const std::optional<Value> v =
                    Wert_Umwandeln(text, zuordnung[k], block.spalten.at(static_cast<qsizetype>(k)), &warum);
                // For example: Der Wert "abc" passt nicht in die Spalte "Anzahl" (Zahl). With a
                // reason, ": die Spalte nimmt nur ganze Zahlen von ... auf" follows the type.
                if (!v)
                    return fehler(d.zeile, t.tabelle,
                                  QStringLiteral("Der Wert \"%1\" passt nicht in die Spalte \"%2\" (%3)%4.")
                                      .arg(gekuerzt(text), zuordnung[k].name, typName(zuordnung[k].type),
                                           warum.isEmpty() ? QString() : QStringLiteral(": ") + warum));
                z.werte.push_back(*v);
            }
            t.zeilen.push_back(std::move(z));
        }
        w.tabellen.push_back(std::move(t));
    }
    return w;
}

void Wiederherstellung_Schreiben(plat::Connection& conn, const Wiederherstellung& plan, QString* ort) {
    // Cleared first, so that a place from an earlier call never reaches the message.
    if (ort) ort->clear();
    const Tabelleninhalt* tabelle = nullptr;  // the table being written, none before the first and at the end
    // The file line of the current work: the table line while a table is emptied, the row's line
    // while it is inserted.
    int zeile = 0;
    try {
        // Every DELETE and INSERT runs inside tx; an exception leaves the scope before commit.
        plat::Transaction tx(conn);
        for (const Tabelleninhalt& t : plan.tabellen) {
            tabelle = &t;
            zeile = t.zeile;
            // The whole table is emptied before its rows go in with their IDs, so that a key from
            // the file never meets an old row.
            conn.execute(QStringLiteral("DELETE FROM ") + zitiert(t.tabelle));
            for (const Zeile& z : t.zeilen) {
                zeile = z.zeile;
                // Only the columns with a value: an empty field keeps the column's default.
                QStringList namen, marken;
                plat::Params werte;
                for (size_t k = 0; k < z.werte.size(); ++k) {
                    // A Null value leaves its column out, so it keeps its default. A row of values
                    // (17, Null, "Max") gives INSERT INTO "T" ("ID", "Name") VALUES (?, ?); a row
                    // of only Nulls uses DEFAULT VALUES, since an empty column list is not valid
                    // SQL.
                    if (z.werte[k].isNull()) continue;
                    namen << zitiert(t.spalten.at(static_cast<qsizetype>(k)));
                    marken << QStringLiteral("?");
                    werte.push_back(z.werte[k]);
                }
                const QString sql = namen.isEmpty()
                                        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(zitiert(t.tabelle))
                                        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                              .arg(zitiert(t.tabelle), namen.join(QStringLiteral(", ")),
                                                   marken.join(QStringLiteral(", ")));
                conn.execute(sql, werte);
            }
        }
        // Reset before commit, so that a failing commit is not blamed on the last row.
        tabelle = nullptr;
        tx.commit();
    } catch (const plat::DbError& e) {
        // A refused row gives, for example, Tabelle "Kurse", Zeile 7 der Datei. The DbError is
        // then thrown on unchanged, so the message carries the database's own error.
        if (ort && tabelle && zeileAbgelehnt(e))
            *ort = QStringLiteral("Tabelle \"%1\", Zeile %2 der Datei").arg(tabelle->tabelle, QString::number(zeile));
        throw;
    }
}

QStringList Fehlende_Tabellen(plat::Connection& conn, const Wiederherstellung& plan) {
    QStringList fehlend;
    // Plain equality works here, because the plan's names come from the same catalogue listing
    // through Wiederherstellung_Pruefen.
    for (const QString& t : Tabellen_Auflisten(conn))
        if (std::none_of(plan.tabellen.begin(), plan.tabellen.end(),
                         [&t](const Tabelleninhalt& i) { return i.tabelle == t; }))
            fehlend << t;
    return fehlend;
}

QString Endmarke_Fehlt_Frage(const QString& dateiname, const Wiederherstellung& plan, const QStringList& fehlend) {
    QStringList enthalten;
    for (const Tabelleninhalt& t : plan.tabellen)
        enthalten << (t.zeilen.size() == 1 ? QStringLiteral("%1 (1 Datensatz)").arg(t.tabelle)
                                           : QStringLiteral("%1 (%2 Datensätze)").arg(t.tabelle).arg(t.zeilen.size()));
    const QString absatz = QStringLiteral("\r\n\r\n");
    QString text = QStringLiteral(
                       "Die Sicherungsdatei \"%1\" hat keine Endmarke. Sie stammt von einer älteren Installation "
                       "des Programms oder sie ist unvollständig, zum Beispiel eine Kopie, die vorzeitig abgebrochen "
                       "wurde. Einer unvollständigen Datei fehlen Datensätze, auch in der letzten Tabelle, die sie "
                       "enthält.")
                       .arg(dateiname) +
                   absatz +
                   QStringLiteral("Die Datei enthält die Tabellen: %1.").arg(enthalten.join(QStringLiteral(", ")));
    text += absatz + (fehlend.isEmpty() ? QStringLiteral("Die Datei enthält alle Tabellen der Datenbank.")
                                        : QStringLiteral("Diese Tabellen der Datenbank fehlen in der Datei und "
                                                         "bleiben, wie sie sind: %1.")
                                              .arg(fehlend.join(QStringLiteral(", "))));
    text += absatz + QStringLiteral(
                         "Die Tabellen der Datei werden geleert und nur mit den Datensätzen der Datei gefüllt.\r\n\r\n"
                         "Möchten Sie die Daten aus dieser Datei trotzdem wiederherstellen?");
    return text;
}

// ---- The two menu actions ----

QString Schreibfehler_Text(const plat::DbError& e, const QString& ort) {
    const QString absatz = QStringLiteral("\r\n\r\n");
    // A database that another workstation holds or that may not be written: mdlFehler says so.
    if (e.busy() || e.readOnly()) return {};
    // ort is set only for a row the database refused, so this case comes before the others.
    if (!ort.isEmpty()) return absatz + ort + QStringLiteral(": Die Datenbank hat diesen Datensatz nicht angenommen.");
    // A full disk: mdlFehler names it and says what to do.
    if (e.full()) return absatz + QStringLiteral("Die Sicherungsdatei selbst ist in Ordnung.");
    const QString dateiGut = QStringLiteral(" Die Sicherungsdatei selbst ist in Ordnung.");
    // Code 0 marks a DbError the program raised itself, such as the unreadable column in
    // Sicherung_Lesen; it adds nothing. A refused row without a place adds nothing either.
    if (e.code() != 0 && !zeileAbgelehnt(e))
        return absatz +
               QStringLiteral(
                   "Die Datenbank hat das Schreiben verweigert (ein Fehler des Datenträgers oder der "
                   "Datenbankdatei).") +
               dateiGut;
    return {};
}

QString Datensicherung_Erstellen(QWidget* owner) {
    plat::MsgBox(
        QStringLiteral("Wählen Sie im nächsten Schritt Verzeichnis und Ordner aus, in dem die "
                       "Sicherungsdatei gespeichert werden soll!"));
    const QString ordner =
        mdlFileOpenSave::Ordner_Auswaehlen(owner, QStringLiteral("Bitte wählen Sie einen Ordner aus..."));
    // A cancelled folder dialog ends the action with nothing written and nothing reported.
    if (ordner.isEmpty()) return {};

    const QString name = mdlSicherungsdatei::Dateiname(QDateTime::currentDateTime());
    const QString pfad = plat::joinPath(ordner, name);
    Sanduhr sanduhr;
    Sicherung s;
    try {
        // gConn is open only while the tables are read, and not while any message is shown.
        mdlAllgemein::Datenbank_Oeffnen();
        s = Sicherung_Lesen(gConn);
        mdlAllgemein::Datenbank_Schliessen();
    } catch (const plat::DbError& e) {
        // Closed on failure too; the cursor goes back before the error message.
        mdlAllgemein::Datenbank_Schliessen();
        sanduhr.beenden();
        mdlFehler::Datenbankfehler_Melden(QStringLiteral("Die Datensicherung konnte nicht erstellt werden."), e,
                                          plat::mb::Critical);
        return {};
    }
    // Warnings do not stop the backup: the cursor pauses only for the box, and the file is written
    // afterwards.
    if (!s.warnungen.empty()) {
        sanduhr.beenden();
        plat::MsgBox(Warnungstext(s.warnungen), plat::mb::Exclamation);
        sanduhr.starten();
    }
    // A folder that has gone missing since the dialog gives the same failure message, without any
    // attempt to write.
    const bool geschrieben = QFileInfo(ordner).isDir() && mdlSicherungsdatei::Schreiben(pfad, s.zeilen);
    sanduhr.beenden();
    if (!geschrieben) {
        // The folder stands on a line of its own, so that a long path breaks inside the path, not after a quote.
        plat::MsgBox(
            QStringLiteral("Die Sicherungsdatei %1 konnte nicht in den Ordner\r\n%2\r\n"
                           "geschrieben werden. Der Ordner fehlt, ist schreibgeschützt oder der Datenträger ist "
                           "voll.\r\n\r\n"
                           "Es wurde keine Sicherung erstellt.")
                .arg(name, QDir::toNativeSeparators(ordner)),
            plat::mb::Critical);
        return {};
    }
    plat::MsgBox(QStringLiteral("Sicherungsdatei %1 wurde erstellt.").arg(name));
    return pfad;
}

namespace {

// Added to every refusal of a restore: all of them come before any table is changed, or after a
// rollback.
const QString kNichtsGeaendert = QStringLiteral("\r\n\r\nEs wurden keine Daten geändert.");

// The refusal of a file that cannot be restored as it stands.
void unbrauchbarMelden(const Wiederherstellung& plan) {
    // A fault before any table block names only the line; otherwise the table comes first.
    const QString wo =
        plan.fehlerTabelle.isEmpty()
            ? QStringLiteral("Zeile %1").arg(plan.fehlerZeile)
            : QStringLiteral("Tabelle \"%1\", Zeile %2").arg(plan.fehlerTabelle, QString::number(plan.fehlerZeile));
    plat::MsgBox(QStringLiteral("Die Sicherungsdatei \"%1\" kann nicht wiederhergestellt werden.\r\n\r\n%2: %3")
                         .arg(gDateiName, wo, plan.fehler) +
                     kNichtsGeaendert,
                 plat::mb::Exclamation);
}

// Reads the chosen file; nullopt (the refusal shown) when it cannot be read or holds no table.
std::optional<mdlSicherungsdatei::Inhalt> dateiLesen(const QString& pfad, Sanduhr& sanduhr) {
    const std::optional<QStringList> zeilen = mdlSicherungsdatei::Zeilen_Lesen(pfad);
    // nullopt from Zeilen_Lesen means the file could not be read at all.
    if (!zeilen) {
        sanduhr.beenden();
        plat::MsgBox(QStringLiteral("Die Datei \"%1\" lässt sich nicht lesen.").arg(QDir::toNativeSeparators(pfad)) +
                         kNichtsGeaendert,
                     plat::mb::Exclamation);
        return std::nullopt;
    }
    mdlSicherungsdatei::Inhalt inhalt = mdlSicherungsdatei::Zerlegen(*zeilen);
    // A file that parses but holds no table block is no backup. A layout fault is passed on and
    // reported through Wiederherstellung_Pruefen and unbrauchbarMelden.
    if (inhalt.ok() && inhalt.tabellen.empty()) {
        sanduhr.beenden();
        plat::MsgBox(QStringLiteral("Die Datei \"%1\" enthält keine Tabelle einer Datensicherung.").arg(gDateiName) +
                         kNichtsGeaendert,
                     plat::mb::Exclamation);
        return std::nullopt;
    }
    return inhalt;
}

// For a file without the end mark: checks it against the database and asks whether to restore what it
// holds. True when the user answers Yes; a file that cannot be restored is refused here. Throws
// plat::DbError when the database cannot be read.
bool ohneEndmarkeBestaetigt(const mdlSicherungsdatei::Inhalt& inhalt, Sanduhr& sanduhr) {
    // The database is closed on every path: after the check, or before the exception is thrown on.
    mdlAllgemein::Datenbank_Oeffnen();
    Wiederherstellung plan;
    QStringList fehlend;
    try {
        plan = Wiederherstellung_Pruefen(gConn, inhalt);
        if (plan.ok()) fehlend = Fehlende_Tabellen(gConn, plan);
    } catch (...) {
        mdlAllgemein::Datenbank_Schliessen();
        throw;
    }
    mdlAllgemein::Datenbank_Schliessen();
    // The cursor is taken back before either message, the refusal or the question.
    sanduhr.beenden();
    if (!plan.ok()) {
        unbrauchbarMelden(plan);
        return false;
    }
    // The question goes through mdlAllgemein::Meldung_Anzeigen by way of gMsgText, gMsgTitel and
    // gMsgStil; the answer comes back in gMsgAntwort.
    gMsgText = Endmarke_Fehlt_Frage(gDateiName, plan, fehlend);
    gMsgTitel = QStringLiteral("Daten wiederherstellen");
    gMsgStil = QStringLiteral("292");  // Yes, No, question icon; No is the default
    mdlAllgemein::Meldung_Anzeigen();
    if (gMsgAntwort != plat::mb::Yes) return false;
    // Restarted for the caller's second check and the writing.
    sanduhr.starten();
    return true;
}

}  // namespace

bool Daten_Wiederherstellen(QWidget* owner) {
    plat::MsgBox(QStringLiteral("Wählen Sie im nächsten Schritt die Sicherungsdatei aus!"));
    const QString pfad =
        mdlFileOpenSave::Datei_Oeffnen_Dialog(owner, QStringLiteral("*.txt (Textdateien)|*.txt"),
                                              QStringLiteral("Textdatei öffnen"), mdlAllgemein::Programmordner());
    if (pfad.isEmpty()) return false;
    // Set before any question, so that every message of the restore can name the file.
    gDateiPfad = pfad;
    gDateiName = QFileInfo(pfad).fileName();

    gMsgText = QStringLiteral(
                   "Die Daten der Datenbank werden durch die Daten der Sicherungsdatei \"%1\" ersetzt: "
                   "jede Tabelle, die in der Datei steht, wird geleert und mit den Datensätzen der Datei "
                   "neu gefüllt. Änderungen seit dieser Sicherung gehen dabei verloren.\r\n\r\n"
                   "Möchten Sie die Daten jetzt wiederherstellen?")
                   .arg(gDateiName);
    gMsgTitel = QStringLiteral("Daten wiederherstellen");
    gMsgStil = QStringLiteral("36");
    mdlAllgemein::Meldung_Anzeigen();
    // Any answer but Yes ends the action with nothing changed.
    if (gMsgAntwort != plat::mb::Yes) return false;

    Sanduhr sanduhr;
    // dateiLesen reports its own refusal; only a file with at least one table, or with a layout
    // fault, goes on.
    std::optional<mdlSicherungsdatei::Inhalt> inhalt = dateiLesen(pfad, sanduhr);
    if (!inhalt) return false;
    QString ort;            // where in the file the database refused a row
    bool schreibt = false;  // the failure came while the tables were emptied and refilled
    try {
        // Only a file that parsed and lacks the end mark is asked about. A No or a refusal returns
        // at once, and ohneEndmarkeBestaetigt has already closed the database.
        if (inhalt->ok() && !inhalt->endmarke && !ohneEndmarkeBestaetigt(*inhalt, sanduhr)) return false;
        // Checked against the database as it is now, after every question.
        mdlAllgemein::Datenbank_Oeffnen();
        // The second check runs after every question, so the plan matches the database as it is
        // when written.
        const Wiederherstellung plan = Wiederherstellung_Pruefen(gConn, *inhalt);
        if (!plan.ok()) {
            mdlAllgemein::Datenbank_Schliessen();
            sanduhr.beenden();
            unbrauchbarMelden(plan);
            return false;
        }
        // From here on a DbError comes from the writing, and only such a failure gets the words of
        // Schreibfehler_Text.
        schreibt = true;
        Wiederherstellung_Schreiben(gConn, plan, &ort);
        mdlAllgemein::Datenbank_Schliessen();
    } catch (const plat::DbError& e) {
        mdlAllgemein::Datenbank_Schliessen();
        sanduhr.beenden();
        QString satz = QStringLiteral("Die Datenwiederherstellung ist gescheitert.");
        if (schreibt) satz += Schreibfehler_Text(e, ort);
        mdlFehler::Datenbankfehler_Melden(satz + kNichtsGeaendert, e, plat::mb::Critical);
        return false;
    }
    sanduhr.beenden();
    plat::MsgBox(QStringLiteral("Datenwiederherstellung wurde durchgeführt!"));
    return true;
}

}  // namespace mdlDatensicherung
