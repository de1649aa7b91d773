/*
 * Implements the clash tests of a pupil-day on plain minute values: Eintrag_Aus turns slot texts
 * into bookings, Getestete_Bloecke turns a class's lesson times into blocks, and Konflikt runs
 * both the pairwise booking test and the lesson test over the seven bookings.
 */
#include "shell/ueberschneidung.h"

#include "shell/mdlAllgemein.h"
#include "shell/uhrzeit.h"

namespace ueberschneidung {

namespace {

// The tests of one tested block against a booking from s to e.
bool blockGetroffen(int s, int e, const Block& block) {
    const int b = block.beginn, x = block.ende;
    // A block with a set begin is met when the booking reaches into it, covers it or lies within
    // it; a booking 780-810 against a block 480-780 only touches its end and does not count.
    if (b > 0) return (s <= b && e > b) || (s <= b && e >= x) || (s >= b && e <= x) || (s < x && e >= x);
    // For a block from midnight both tests reduce to beginning before the block's end: block
    // 0-720, booking 700-760 is met.
    return (s < x && e >= x) || (s < x && e <= x);
}

}  // namespace

Eintrag Eintrag_Aus(const QString& slot) {
    Eintrag e;
    e.text = slot;
    if (!slot.isEmpty()) {
        e.beginn = mdlAllgemein::Zeit_Beginn_Minuten(slot);
        e.ende = mdlAllgemein::Zeit_Ende_Minuten(slot);
    }
    return e;
}

std::vector<Block> Getestete_Bloecke(const Unterrichtszeiten& u) {
    std::vector<Block> bloecke;
    // A negative begin is treated like an unset one and counts from midnight.
    if (u.ende > 0) bloecke.push_back(Block{u.beginn > 0 ? u.beginn : 0, u.ende});
    if (u.endeNM > 0) bloecke.push_back(Block{u.beginnNM > 0 ? u.beginnNM : 0, u.endeNM});
    return bloecke;
}

int Unterrichtszeit_Minuten(const QString& box) { return uhrzeit::Minuten(box).value_or(0); }

bool Ueberschneiden(const Eintrag& a, const Eintrag& b) {
    // Strict comparisons: 480-540 and 540-600 share only a bound and do not overlap.
    return a.lesbar() && b.lesbar() && *b.beginn<*a.ende&& * b.ende> * a.beginn;
}

bool Unterricht_Ueberschneidet(const Eintrag& e, const Unterrichtszeiten& u) {
    if (!e.lesbar()) return false;
    for (const Block& b : Getestete_Bloecke(u))
        if (blockGetroffen(*e.beginn, *e.ende, b)) return true;
    return false;
}

bool Konflikt(const std::array<Eintrag, 7>& eintraege, const std::optional<Unterrichtszeiten>& u) {
    // All 21 pairs are tried before the lesson blocks; the first hit ends the search.
    for (size_t a = 0; a < eintraege.size(); ++a)
        for (size_t b = a + 1; b < eintraege.size(); ++b)
            if (Ueberschneiden(eintraege[a], eintraege[b])) return true;
    if (u)
        for (const Eintrag& e : eintraege)
            if (Unterricht_Ueberschneidet(e, *u)) return true;
    return false;
}

}  // namespace ueberschneidung
