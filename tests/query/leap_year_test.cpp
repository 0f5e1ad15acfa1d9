#include "leap_year.h"

#include <gtest/gtest.h>

namespace {

using zelqua::IsExtendedLeapYear;
using zelqua::Year;

struct LeapCase {
    Year year;
    bool leap;
};

// 2147385600 is the largest multiple of 172800 in range. 2020, 1800, 1600 and
// 86400 each divide by a step's divisor over ten but not by the divisor itself.
constexpr LeapCase kCases[] = {
    {1, false},           {4, true},           {100, false},
    {400, true},          {1900, false},       {2000, true},
    {2004, true},         {2001, false},       {3200, false},
    {6400, false},        {172800, true},      {345600, true},
    {2147483647, false},  {2147385600, true},  {-1, true},
    {-2, false},          {-5, true},          {-101, false},
    {-401, true},         {-3201, false},      {-172801, true},
    {-2147483647, false}, {-2147385601, true}, {-3200, false},
    {2020, true},         {1800, false},       {1600, true},
    {86400, false},
};

TEST(IsExtendedLeapYear, MatchesTheEdgeTable) {
    for (const auto& [year, leap] : kCases) {
        EXPECT_EQ(IsExtendedLeapYear(year), leap) << "year " << year;
    }
}

}  // namespace
