/*
 * Converts fee texts, stored values and sums into ten-thousandths and back, using the plat parsers
 * and formatters and holding amounts within kGrenze.
 */
#include "pupils/beitraege.h"

namespace beitraege {

std::optional<std::int64_t> Auf_Cent(const QString& text, Fehler* fehler) {
    // The reason is reset first, so a successful call leaves no stale reason.
    if (fehler) *fehler = Fehler::Keiner;
    bool zuGross = false;
    const auto cent = plat::parseGermanDecimal(text, 2, plat::Rounding::HalfAwayFromZero, &zuGross);
    if (!cent) {
        if (fehler) *fehler = zuGross ? Fehler::Grenze : Fehler::KeinBetrag;
        return std::nullopt;
    }
    // The text is parsed into whole cents, while kGrenze is in ten-thousandths, so it is checked
    // as kGrenze / 100 before multiplying: "12,5" gives 1250 cents and then 125000.
    if (*cent <= -kGrenze / 100 || *cent >= kGrenze / 100) {
        if (fehler) *fehler = Fehler::Grenze;
        return std::nullopt;
    }
    return *cent * 100;
}

std::optional<std::int64_t> Gespeichert(const plat::Value& wert) { return plat::storedAmount(wert); }

QString Text(plat::CurrencySum zehntausendstel) { return plat::formatCurrency(zehntausendstel, false); }

plat::CurrencySum Summe(const std::vector<std::int64_t>& zehntausendstel) {
    plat::CurrencySum summe = 0;
    for (const std::int64_t z : zehntausendstel) summe += plat::currencyAsShown(z);
    return summe;
}

std::optional<std::int64_t> Im_Rahmen(plat::CurrencySum summe) {
    if (summe <= -kGrenze || summe >= kGrenze) return std::nullopt;
    return static_cast<std::int64_t>(summe);
}

}  // namespace beitraege
