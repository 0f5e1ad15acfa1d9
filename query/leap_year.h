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
bool IsExtendedLeapYear(Year year);

}  // namespace zelqua
