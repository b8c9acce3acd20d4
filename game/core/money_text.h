#pragma once
/// How money reads on screen: amounts below a thousand in full, larger ones in a short form
/// that fits a money pill: 1,250 → "1.25K", 12,500 → "12.5K", 3,400,000 → "3.4M",
/// 2,000,000,000 → "2B". Three figures at most, cut (never rounded up: 999,999 is "999K", not
/// "1000K"), trailing zeros dropped.
#include <string>
#include <string_view>

std::string MoneyShortText(long long rAmount);
/// The least and the largest amount that read as rText ("1.25K" → 1250 and 1259, "640" → 640),
/// for one who sees only the screen; -1 when rText is no amount.
long long MoneyTextAtLeast(std::string_view rText);
long long MoneyTextAtMost(std::string_view rText);
