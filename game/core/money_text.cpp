/*
 * Formats an amount with integer arithmetic alone and reads such a text back as the block of
 * amounts that share it. Digits are cut off, so one parser works out both ends of the block and
 * each public reader returns one of them. The rule for how many decimals show appears in both
 * directions and must stay the same in both, or the ranges no longer match the text.
 */
#include "game/core/money_text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

std::string MoneyShortText(long long rAmount) {
    if (rAmount < 0) return "-" + MoneyShortText(-rAmount);
    if (rAmount < 1000) return std::to_string(rAmount);
    struct Unit {
        long long size;
        char mark;
    };
    // Largest unit first: the search below stops at the first one that fits.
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
    // Multiplying before dividing keeps the digits: 1,250 leaves 250, and 250 * 100 / 1000 = 25.
    const long long fraction = (rAmount % unit.size) * scale / unit.size;
    std::string text = std::to_string(whole);
    if (decimals > 0 && fraction > 0) {
        // fraction < scale <= 100: at most two digits, padded to the decimals.
        std::string tail = std::to_string(fraction);
        // Restores leading zeros lost in the number: 1,050 gives fraction 5, padded to "05", so
        // "1.05K" and not "1.5K".
        tail.insert(0, static_cast<size_t>(decimals) - std::min<size_t>(tail.size(), decimals), '0');
        while (!tail.empty() && tail.back() == '0') tail.pop_back();
        text += "." + tail;
    }
    return text + unit.mark;
}

namespace {

/// The amounts that read as rText: {least, most}; {-1, -1} when rText is no amount.
std::pair<long long, long long> MoneyTextRange(std::string_view rText) {
    long long size = 1;
    if (!rText.empty()) {
        switch (rText.back()) {
            case 'K': size = 1000LL; break;
            case 'M': size = 1000000LL; break;
            case 'B': size = 1000000000LL; break;
            default: break;
        }
        if (size > 1) rText.remove_suffix(1);
    }
    long long whole = 0, fraction = 0;
    int digits = 0, decimals = -1;
    for (char c : rText) {
        if (c == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (c < '0' || c > '9' || digits > 15) return {-1, -1};
        ++digits;
        if (decimals < 0) {
            whole = whole * 10 + (c - '0');
        } else {
            fraction = fraction * 10 + (c - '0');
            ++decimals;
        }
    }
    // A decimal point needs a unit, since amounts below a thousand are written whole.
    if (digits == 0 || (decimals >= 0 && size == 1)) return {-1, -1};
    if (size == 1) return {whole, whole};
    // The short form shows as many decimals as make three figures, trailing zeros dropped.
    const int shown = whole >= 100 ? 0 : whole >= 10 ? 1 : 2;
    long long scale = 1;
    for (int i = 0; i < shown; ++i) scale *= 10;
    for (int i = std::max(decimals, 0); i < shown; ++i) fraction *= 10;
    // "1.2K" has its fraction widened from 2 to 20, so least is 1000 + 20 * 10 = 1200 and most is
    // 1209.
    const long long least = whole * size + fraction * (size / scale);
    return {least, least + size / scale - 1};
}

}  // namespace

long long MoneyTextAtLeast(std::string_view rText) {
    return MoneyTextRange(rText).first;
}

long long MoneyTextAtMost(std::string_view rText) {
    return MoneyTextRange(rText).second;
}
