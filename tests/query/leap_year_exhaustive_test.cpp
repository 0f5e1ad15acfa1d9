// Checks the rule on every valid year against a second formulation written
// the other way round: years before the common era are mirrored onto the
// positive axis instead of shifted, and the five divisibility steps are
// counted instead of chained.
#include "leap_year.h"

#include <cstdint>
#include <future>

#include <gtest/gtest.h>

namespace {

// WebAssembly without threads runs the two halves one after the other.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr std::launch kSecondHalf = std::launch::deferred;
#else
constexpr std::launch kSecondHalf = std::launch::async;
#endif

bool CountedLeapYear(std::int64_t year) {
    // 1 BC mirrors to 0, 2 BC to 1, ...: the same cycle as the year 0 shift.
    const std::uint64_t m =
        year > 0 ? static_cast<std::uint64_t>(year) : static_cast<std::uint64_t>(-year) - 1;
    const int steps = static_cast<int>(m % 4 == 0) - static_cast<int>(m % 100 == 0) +
                      static_cast<int>(m % 400 == 0) - static_cast<int>(m % 3200 == 0) +
                      static_cast<int>(m % 172800 == 0);
    return steps == 1;
}

// Returns the first year in [first, last] on which the two disagree, or 0.
std::int64_t FirstDisagreement(std::int64_t first, std::int64_t last) {
    for (std::int64_t year = first; year <= last; ++year) {
        if (year != 0 &&
            zelqua::IsExtendedLeapYear(static_cast<zelqua::Year>(year)) != CountedLeapYear(year)) {
            return year;
        }
    }
    return 0;
}

TEST(IsExtendedLeapYearExhaustive, AgreesWithTheCountedRuleOnEveryValidYear) {
    // The two halves run side by side to keep the sweep short.
    auto negative = std::async(kSecondHalf, FirstDisagreement, std::int64_t{zelqua::kMinYear},
                               std::int64_t{-1});
    const std::int64_t positive = FirstDisagreement(1, zelqua::kMaxYear);
    EXPECT_EQ(negative.get(), 0);
    EXPECT_EQ(positive, 0);
}

}  // namespace
