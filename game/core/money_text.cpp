/*
 * Picks the largest unit that fits, then cuts the decimals with integer division, so no
 * floating-point rounding can push a figure up. A negative amount is formatted as its positive
 * counterpart behind a minus sign.
 */
#include "game/core/money_text.h"

#include <algorithm>
#include <array>
#include <cstdio>

std::string MoneyShortText(long long rAmount) {
    if (rAmount < 0) return "-" + MoneyShortText(-rAmount);
    if (rAmount < 1000) return std::to_string(rAmount);
    struct Unit {
        long long size;
        char mark;
    };
    // Largest first, because the search stops at the first unit that fits.
    static constexpr std::array<Unit, 3> kUnits = {{{1000000000LL, 'B'}, {1000000LL, 'M'}, {1000LL, 'K'}}};
    Unit unit = kUnits.back();
    for (const Unit& u : kUnits)
        if (rAmount >= u.size) {
            unit = u;
            break;
        }
    const long long whole = rAmount / unit.size;
    // Decimals so that three figures show, cut from the exact amount.
    const int decimals = whole >= 100 ? 0 : whole >= 10 ? 1 : 2;
    long long scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    const long long fraction = (rAmount % unit.size) * scale / unit.size;
    std::string text = std::to_string(whole);
    if (decimals > 0 && fraction > 0) {
        // fraction < scale <= 100: at most two digits, padded to the decimals.
        std::string tail = std::to_string(fraction);
        // Restores leading zeros lost in the number: 1,050 has fraction 5 with two decimals, so
        // the tail becomes 05 and the text 1.05K, not 1.5K.
        tail.insert(0, static_cast<size_t>(decimals) - std::min<size_t>(tail.size(), decimals), '0');
        while (!tail.empty() && tail.back() == '0') tail.pop_back();
        text += "." + tail;
    }
    return text + unit.mark;
}
