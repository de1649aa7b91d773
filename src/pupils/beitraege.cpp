#include "pupils/beitraege.h"

#include "platform/valuetext.h"

#include <cmath>

namespace beitraege {

std::optional<double> Betrag(const QString& text) {
    const auto v = plat::parseGermanNumber(text);
    if (!v || !std::isfinite(*v) || std::fabs(*v) >= kGrenze) return std::nullopt;
    return v;
}

QString Text(double betrag) { return plat::formatFixed(betrag, 2); }

std::optional<std::int64_t> Auf_Cent(const QString& text) {
    const auto v = Betrag(text);
    if (!v) return std::nullopt;
    const QString gezeigt = Text(*v);
    if (!Betrag(gezeigt)) return std::nullopt;
    // Two decimals, below kGrenze: read exactly.
    return plat::parseGermanAmount(gezeigt);
}

std::optional<std::int64_t> Summe(const std::vector<std::int64_t>& zehntausendstel) {
    // Seven fees near the bound pass the 64 bits: the sum is taken wider.
    __int128 summe = 0;
    for (const std::int64_t z : zehntausendstel) summe += z;
    const bool negativ = summe < 0;
    const __int128 cent = ((negativ ? -summe : summe) + 50) / 100;
    if (cent >= static_cast<__int128>(kGrenze) * 100) return std::nullopt;  // also: beyond 64 bits
    const auto gerundet = static_cast<std::int64_t>(cent * 100);
    if (!Betrag(Text(static_cast<double>(gerundet) / 10000.0))) return std::nullopt;
    return negativ ? -gerundet : gerundet;
}

}  // namespace beitraege
