// The weekday codes of the program, in one place: the slot tables, the pupils' weekday columns
// (GR1_MO .. GR7_FR) and the class rows all use them. Column names built from a day come only from
// this list.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace wochentage {

// "MO", "DI", "MI", "DO", "FR" with index 0..4.
inline const QStringList& Codes() {
    static const QStringList codes{QStringLiteral("MO"), QStringLiteral("DI"), QStringLiteral("MI"),
                                   QStringLiteral("DO"), QStringLiteral("FR")};
    return codes;
}
// "Montag" .. "Freitag" with index 0..4.
inline const QStringList& Namen() {
    static const QStringList namen{QStringLiteral("Montag"), QStringLiteral("Dienstag"), QStringLiteral("Mittwoch"),
                                   QStringLiteral("Donnerstag"), QStringLiteral("Freitag")};
    return namen;
}
// Index of an exact code "MO".."FR", or -1.
inline int Index(const QString& code) { return Codes().indexOf(code); }
// True when code is one of "MO".."FR" (exact case).
inline bool IstCode(const QString& code) { return Index(code) >= 0; }

}  // namespace wochentage
