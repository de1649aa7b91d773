// The fees of a pupil as the pupil window keeps them: Beitrag_0 .. Beitrag_6, and Beitrag_7 their sum.
// Which amounts a fee box and the sum box take, how a checked fee box shows its amount (to the cent),
// and the sum. The pupil window, the pupil store's writers and the Excel import keep fees by these
// rules, so that what one of them stores the others show and take back unchanged.
//
// One path for a fee, on its written decimal, without a binary number between: a fee text's amount is
// its written decimal rounded once to the cent, half away from zero ("1,23495" -> 1,23; "-2,345" ->
// -2,35; "-0,005" -> -0,01), kept in ten-thousandths (whole cents); the box shows it with two decimals,
// the Beitrag column stores it, and the sum is the exact sum of these cents.
// No database access and no window here; nothing throws.
#pragma once

#include "platform/database.h"
#include "platform/valuetext.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace beitraege {

// The fee fields Beitrag_0 .. Beitrag_6; Beitrag_7 holds their sum.
constexpr int kAnzahl = 7;
// A fee box and the sum box take amounts whose cents are below 100.000.000.000 € in magnitude (the
// largest 99.999.999.999,99), in ten-thousandths: what a Currency column stores and reads back exactly
// (plat::kCurrencyExact).
constexpr std::int64_t kGrenze = plat::kCurrencyExact;
// The bound as the messages state it, after "Ungültiger Eintrag!" in the window, in the import's refusal.
inline const QString kGrenzeText = QStringLiteral(
    "Ein Beitrag und die Summe der Beiträge müssen, auf den Cent gerundet, zwischen -99.999.999.999,99 und "
    "99.999.999.999,99 Euro liegen.");

// Why a fee text is not taken.
enum class Fehler { Keiner, KeinBetrag, Grenze };

// A fee text as the pupil window keeps it: the amount its box shows, its written decimal rounded once
// to the cent (half away from zero), in ten-thousandths. nullopt, with the reason in *fehler when given,
// for a text that is no German number (plat::parseGermanNumber: "7,5 €", "1,250.00", "abc"; an empty
// text too) and for an amount whose cents are not below kGrenze in magnitude.
std::optional<std::int64_t> Auf_Cent(const QString& text, Fehler* fehler = nullptr);
// A stored fee (a Beitrag column's value) in ten-thousandths, by the one rule every reader of a stored fee
// uses (plat::storedAmount: a number as it is, a text of older data as the amount it is written as, the
// German way or the English way); nullopt for Null and for a text that is no amount.
std::optional<std::int64_t> Gespeichert(const plat::Value& wert);
// An amount in ten-thousandths (or a sum of them) as a fee box and the sum box show it: rounded half
// away from zero to the cent, two decimals, no thousands separators ("12,50", "-0,01", "0,00").
QString Text(plat::CurrencySum zehntausendstel);
// The sum of fees given in ten-thousandths, each as its box shows it (rounded to the cent, half away
// from zero), exact, in ten-thousandths.
plat::CurrencySum Summe(const std::vector<std::int64_t>& zehntausendstel);
// A sum as the sum box and Beitrag_7 take it: nullopt when it is not below kGrenze in magnitude.
std::optional<std::int64_t> Im_Rahmen(plat::CurrencySum summe);

}  // namespace beitraege
