// Unit records and slot keys.
#include "units/mdlEinheiten.h"

#include "shell/globals.h"
#include "shell/uhrzeit.h"
#include "shell/wochentage.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace mdlEinheiten {

namespace {

// The day zero on which stored times of day sit; Zeit_Wert stores 24:00 as midnight of the day
// after it, so 24:00 stays apart from 00:00.
const QDate kTagNull(1899, 12, 30);

// A cell of a record set as text; empty when the column is missing or the value empty or unreadable.
QString zelle(const plat::Recordset& rs, int row, const QString& column) {
    const int c = rs.columnIndex(column);
    if (c < 0) return QString();
    return rs.at(row, c).toString();
}

// Like zelle, but the value goes through Zeit_Anzeige: a stored time shows as "hh:mm", a text
// value passes as it stands, and anything else gives an empty cell.
QString zeitZelle(const plat::Recordset& rs, int row, const QString& column) {
    const int c = rs.columnIndex(column);
    if (c < 0) return QString();
    return Zeit_Anzeige(rs.at(row, c));
}

}  // namespace

// The three records are built once and handed out by reference. Arbeitsgruppe, and any value the
// switch does not name, gets the work-group record.
const GruppenInfo& Info(Gruppe g) {
    static const GruppenInfo mensa{"GR1", 1, "GR1", "Mensa", "ME", "MENSA"};
    static const GruppenInfo lernzeit{"GR2", 2, "GR2", "Lernzeit", "LZ", "LERNZEIT"};
    // Its empty feld1 means work groups have no maximum-places rows; Belegung_Einlesen and
    // Belegung_Speichern return early for this group.
    static const GruppenInfo ag{"GR3", 3, "GR3", "Arbeitsgruppe", "", "ARBEITSGRUPPE"};
    switch (g) {
    case Gruppe::Mensa: return mensa;
    case Gruppe::Lernzeit: return lernzeit;
    case Gruppe::Arbeitsgruppe: break;
    }
    return ag;
}

const QStringList& Arbeitsgruppentabellen() {
    static const QStringList t{"GR3", "GR4", "GR5", "GR6", "GR7"};
    return t;
}

// ---- Slot keys ----

QString Zeit_Text(const QString& von, const QString& bis) { return von + QStringLiteral(" - ") + bis; }

// For example "08:00", "09:30" and "Mittag" give "08:00 - 09:30 Mittag", the same text as the
// two-argument form with Zeit "08:00 - 09:30".
QString Slot_Text(const QString& von, const QString& bis, const QString& kName) {
    return Slot_Text(Zeit_Text(von, bis), kName);
}

QString Slot_Text(const QString& zeit, const QString& kName) { return zeit + QLatin1Char(' ') + kName; }

// Trace "12:00 - 13:00 Mensa": mid(5, 3) is " - " and character 13 is a blank, so von is "12:00",
// bis is "13:00" and kName is "Mensa". A text of exactly 14 characters gives an empty kName.
std::optional<SlotTeile> Slot_Zerlegen(const QString& slot) {
    // "hh:mm - hh:mm " is 14 characters; the short name follows.
    if (slot.size() < 14 || slot.mid(5, 3) != QLatin1String(" - ") || slot.at(13) != QLatin1Char(' '))
        return std::nullopt;
    SlotTeile t{slot.left(5), slot.mid(8, 5), slot.mid(14)};
    // Only the colon positions are checked, not the digits, so the parts come back exactly as they
    // stand.
    if (t.von.at(2) != QLatin1Char(':') || t.bis.at(2) != QLatin1Char(':')) return std::nullopt;
    return t;
}

std::optional<QString> Schuelerspalte(int gruppe, const QString& tag) {
    // Both checks come first because the column name is put into queries; a group outside 1..7 or
    // an unknown day code gives no value.
    if (gruppe < 1 || gruppe > 7 || !wochentage::IstCode(tag)) return std::nullopt;
    // Built only from the fixed lists: the number 1..7 and the code of the weekday list.
    return QStringLiteral("GR%1_%2").arg(gruppe).arg(wochentage::Codes().at(wochentage::Index(tag)));
}

// ---- Times of day ----

std::optional<int> Zeit_Minuten(const QString& text) { return uhrzeit::Minuten(text); }

bool Zeit_Pruefen(const QString& text) { return uhrzeit::Pruefen(text); }

std::optional<int> Zeit_Minuten(const plat::Value& v) { return uhrzeit::Minuten(v); }

// Trace "07:45": 465 minutes, stored as the time 07:45. Trace "24:00": 1440 minutes, stored as a
// date-time at midnight of the day after kTagNull.
plat::Value Zeit_Wert(const QString& text) {
    const auto m = Zeit_Minuten(text);
    if (!m) return plat::Value();
    if (*m == 24 * 60) return plat::Value::date(QDateTime(kTagNull.addDays(1), QTime(0, 0)));
    return plat::Value::time(QTime(*m / 60, *m % 60));
}

// A value that gives no minutes is shown only when it is text, so a stored time text that cannot
// be parsed stays visible.
QString Zeit_Anzeige(const plat::Value& v) {
    const auto m = Zeit_Minuten(v);
    if (!m) return v.type() == plat::Value::Type::Text ? v.toString() : QString();
    return uhrzeit::Text(*m);
}

// ---- Readers ----

std::vector<EinheitZeile> Einheiten_Einlesen(Gruppe g) {
    const GruppenInfo& info = Info(g);
    // SELECT * with lookup by column name lets tables without a column, such as Anmerkung, leave
    // that cell empty. The table name comes only from Info.
    const plat::Recordset rs = gConn.query(QStringLiteral("SELECT * FROM %1 ORDER BY K_Name, ID").arg(info.tabelle));
    std::vector<EinheitZeile> zeilen;
    zeilen.reserve(static_cast<size_t>(rs.count()));
    for (int r = 0; r < rs.count(); ++r) {
        EinheitZeile z;
        z[0] = zelle(rs, r, QStringLiteral("ID"));
        z[1] = zelle(rs, r, QStringLiteral("K_Name"));
        z[2] = zelle(rs, r, QStringLiteral("L_Name"));
        z[3] = zelle(rs, r, QStringLiteral("Tag"));
        z[4] = zeitZelle(rs, r, QStringLiteral("Zeit_Von"));
        z[5] = zeitZelle(rs, r, QStringLiteral("Zeit_Bis"));
        z[6] = zelle(rs, r, QStringLiteral("Zeit"));
        // Work groups fill cells 7..10. The other groups fill only cell 7, so cells 8..10 stay
        // empty.
        if (g == Gruppe::Arbeitsgruppe) {
            z[7] = zelle(rs, r, QStringLiteral("Betreuer"));
            z[8] = zelle(rs, r, QStringLiteral("Ort"));
            z[9] = zelle(rs, r, QStringLiteral("Anmerkung"));
            z[10] = zelle(rs, r, QStringLiteral("UE_Zeit"));
        } else {
            z[7] = zelle(rs, r, QStringLiteral("UE_Zeit"));
        }
        zeilen.push_back(z);
    }
    return zeilen;
}

std::optional<EinheitFelder> Einheit_Lesen(Gruppe g, std::int64_t id) {
    const plat::Recordset rs =
        gConn.query(QStringLiteral("SELECT * FROM %1 WHERE ID = ?").arg(Info(g).tabelle), {plat::Value(id)});
    // Only the first row is read. An ID matching no row gives no value.
    if (rs.empty()) return std::nullopt;
    EinheitFelder f;
    f.kName = zelle(rs, 0, QStringLiteral("K_Name"));
    f.lName = zelle(rs, 0, QStringLiteral("L_Name"));
    f.tag = zelle(rs, 0, QStringLiteral("Tag"));
    f.von = zeitZelle(rs, 0, QStringLiteral("Zeit_Von"));
    f.bis = zeitZelle(rs, 0, QStringLiteral("Zeit_Bis"));
    f.ueZeit = zelle(rs, 0, QStringLiteral("UE_Zeit"));
    f.zeit = zelle(rs, 0, QStringLiteral("Zeit"));
    f.zeitKName = zelle(rs, 0, QStringLiteral("Zeit_K_Name"));
    if (g == Gruppe::Arbeitsgruppe) {
        f.betreuer = zelle(rs, 0, QStringLiteral("Betreuer"));
        f.ort = zelle(rs, 0, QStringLiteral("Ort"));
    }
    return f;
}

QStringList Vorhandene_Tage(Gruppe g, const QString& kName, const QString& lName, const QString& von,
                            const QString& bis, const QStringList& tage) {
    QStringList gefunden;
    const auto vonMin = Zeit_Minuten(von);
    const auto bisMin = Zeit_Minuten(bis);
    // A start or end that is no valid time, or an empty day list, ends the search before any
    // query.
    if (!vonMin || !bisMin || tage.isEmpty()) return gefunden;
    const QStringList tabellen =
        g == Gruppe::Arbeitsgruppe ? QStringList{"GR3", "GR4", "GR5"} : QStringList{Info(g).tabelle};
    for (const QString& t : tabellen) {
        const plat::Recordset rs =
            gConn.query(QStringLiteral("SELECT Tag, Zeit_Von, Zeit_Bis FROM %1 WHERE K_Name = ? AND L_Name = ?").arg(t),
                        {kName, lName});
        for (int r = 0; r < rs.count(); ++r) {
            // Times are compared as minutes, so a stored time matches a typed one whatever form it
            // is stored in. A stored time that cannot be read gives no value and never matches.
            if (Zeit_Minuten(rs.at(r, 1)) != vonMin || Zeit_Minuten(rs.at(r, 2)) != bisMin) continue;
            const QString tag = rs.at(r, 0).toString();
            for (const QString& gewaehlt : tage)
                if (tag == gewaehlt && !gefunden.contains(gewaehlt)) gefunden << gewaehlt;
        }
    }
    return gefunden;
}

std::optional<EinheitAmTag> Andere_Einheit_Mit_Slot(Gruppe g, const QString& tag, const QString& slot,
                                                    std::int64_t ausser) {
    // The tables are searched in list order, and the first table with a hit ends the search.
    const QStringList tabellen = g == Gruppe::Arbeitsgruppe ? Arbeitsgruppentabellen() : QStringList{Info(g).tabelle};
    for (const QString& t : tabellen) {
        const plat::Recordset rs = gConn.query(
            QStringLiteral(
                "SELECT ID, Tag, Zeit_K_Name FROM %1 WHERE Tag = ? AND Zeit_K_Name = ? AND (ID IS NULL OR ID <> ?) "
                "ORDER BY ID LIMIT 1")
                .arg(t),
            {tag, slot, plat::Value(ausser)});
        if (!rs.empty()) return EinheitAmTag{rs.at(0, 0).toLong(), rs.at(0, 1).toString(), rs.at(0, 2).toString()};
    }
    return std::nullopt;
}

QStringList Slots_Des_Tages(Gruppe g, const QString& tag) {
    const plat::Recordset rs = gConn.query(
        QStringLiteral("SELECT Zeit, K_Name FROM %1 WHERE Tag = ? ORDER BY rowid").arg(Info(g).tabelle), {tag});
    QStringList liste;
    for (int r = 0; r < rs.count(); ++r) liste << Slot_Text(rs.at(r, 0).toString(), rs.at(r, 1).toString());
    return liste;
}

}  // namespace mdlEinheiten
