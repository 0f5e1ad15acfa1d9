#pragma once

#include <cstdint>

namespace zelqua {

// A year as typed: 1 is the first year of the common era and -1 the year just
// before it; there is no year 0. Valid years run from -2147483647 to 2147483647.
using Year = std::int32_t;

inline constexpr Year kMaxYear = 2147483647;
inline constexpr Year kMinYear = -2147483647;

// The Gregorian rule carried two steps further: multiples of 3200 are common
// years, multiples of 172800 are leap years again. Years before the common era
// are judged on the proleptic calendar that has a year 0, so -1 counts as 0.
// Defined here so that callers sweeping many years get it inlined.
constexpr bool IsExtendedLeapYear(Year year) {
    // Only negative years move, and they move up, so the shift cannot overflow.
    const Year astronomical = year < 0 ? year + 1 : year;
    // Ninety-nine years in a hundred are settled by the first test, so that
    // the two extra steps stay off the common path, and a run of years in no
    // order costs no mispredicted branch on whether they are leap years.
    if (astronomical % 100 != 0) {
        return astronomical % 4 == 0;
    }
    if (astronomical % 400 != 0) {
        return false;
    }
    if (astronomical % 3200 != 0) {
        return true;
    }
    return astronomical % 172800 == 0;
}

}  // namespace zelqua
