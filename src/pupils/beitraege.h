// The fees of a pupil as the pupil window keeps them: Beitrag_0 .. Beitrag_6, and Beitrag_7 their sum.
// Which amounts a fee box and the sum box take, how a checked fee box shows its amount (to the cent),
// and the sum. The pupil window, the pupil store's correction and the Excel import keep fees by these
// rules, so that what one of them stores the others show and take back unchanged.
// No database and no window here; nothing throws.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace beitraege {

// The fee fields Beitrag_0 .. Beitrag_6; Beitrag_7 holds their sum.
constexpr int kAnzahl = 7;
// A fee box and the sum box take amounts below this in magnitude (900.000.000.000.000), so that a fee
// and the sum of the fees fit a Currency column, which holds up to 922.337.203.685.477,5807.
constexpr double kGrenze = 9.0e14;

// A fee text as a fee box takes it: a German number (plat::parseGermanNumber) below kGrenze in
// magnitude; nullopt for any other text.
std::optional<double> Betrag(const QString& text);
// A fee as a checked fee box shows it: two decimals, rounded half away from zero on the amount's
// decimal value with 15 significant digits ("12,50"; 0,005 gives "0,01").
QString Text(double betrag);
// A fee text as the pupil window stores it once the box was checked: the amount Text shows, in
// ten-thousandths (whole cents). nullopt when a fee box does not take the text, or not the amount it
// then shows (899.999.999.999.999,9 shows as 900000000000000,00, which no box takes).
std::optional<std::int64_t> Auf_Cent(const QString& text);
// The sum of fees given in ten-thousandths, rounded to the cent half away from zero, in
// ten-thousandths: what the sum box shows and Beitrag_7 holds. nullopt when the sum box would not take
// it (the sum, as Text shows it, is not below kGrenze in magnitude).
std::optional<std::int64_t> Summe(const std::vector<std::int64_t>& zehntausendstel);

}  // namespace beitraege
