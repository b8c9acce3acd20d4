#pragma once
/// How money reads on screen: amounts below a thousand in full, larger ones in a short form
/// that fits a money pill: 1,250 → "1.25K", 12,500 → "12.5K", 3,400,000 → "3.4M",
/// 2,000,000,000 → "2B". Three figures at most, cut (never rounded up: 999,999 is "999K", not
/// "1000K"), trailing zeros dropped.
#include <string>

std::string MoneyShortText(long long rAmount);
