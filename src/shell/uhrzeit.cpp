/*
 * Reads "hh:mm" texts and stored time values as minutes since midnight, writes minutes back as
 * "hh:mm", and builds the refusal message, with Obergrenze deciding whether 24:00 is accepted.
 */
#include "shell/uhrzeit.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

namespace uhrzeit {

namespace {
bool ziffer(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The engine's day zero, on which a time of day alone is stored.
const QDate kTagNull(1899, 12, 30);
}  // namespace

std::optional<int> Minuten(const QString& text, Obergrenze grenze) {
    // Length, colon and digit checks come first, so toInt never sees a sign, space or letter.
    if (text.size() != 5 || text.at(2) != QLatin1Char(':')) return std::nullopt;
    for (int i : {0, 1, 3, 4})
        if (!ziffer(text.at(i))) return std::nullopt;
    const int h = text.left(2).toInt();
    const int m = text.mid(3, 2).toInt();
    if (h <= 23 && m <= 59) return h * 60 + m;
    // Only exactly 24:00 passes the upper bound: "24:01" and every 24:00 under Bis2359 give no
    // value.
    if (grenze == Obergrenze::Bis2400 && h == 24 && m == 0) return 24 * 60;
    return std::nullopt;
}

std::optional<int> Minuten(const plat::Value& v) {
    if (v.isNull()) return std::nullopt;
    // A stored text is read with the default Bis2400 bound.
    if (v.type() == plat::Value::Type::Text) return Minuten(v.toString());
    const QDateTime dt = v.toDateTime();
    if (!dt.isValid()) return std::nullopt;
    const int minuten = dt.time().hour() * 60 + dt.time().minute();
    // Midnight of the day after day zero stands for 24:00; on any other date only the time of day
    // counts, so 1899-12-31 00:00 gives 1440 but a later midnight gives 0.
    if (kTagNull.daysTo(dt.date()) == 1 && minuten == 0) return 24 * 60;
    return minuten;
}

// No range check: 465 gives "07:45", 1440 gives "24:00".
QString Text(int minuten) {
    return QStringLiteral("%1:%2")
        .arg(minuten / 60, 2, 10, QLatin1Char('0'))
        .arg(minuten % 60, 2, 10, QLatin1Char('0'));
}

bool Pruefen(const QString& text, Obergrenze grenze) { return Minuten(text, grenze).has_value(); }

// An empty list yields only the closing format line.
QString Meldung(const std::vector<Falsch>& falsch, Obergrenze grenze) {
    QStringList zeilen;
    for (const Falsch& f : falsch)
        zeilen << QStringLiteral("Die Uhrzeit „%1“ im Feld „%2“ ist ungültig.").arg(f.text, f.feld);
    zeilen << QStringLiteral("Bitte geben Sie die Zeit im Format hh:mm (00:00 bis %1) ein.")
                  .arg(grenze == Obergrenze::Bis2400 ? QStringLiteral("24:00") : QStringLiteral("23:59"));
    return zeilen.join(QLatin1Char('\n'));
}

}  // namespace uhrzeit
