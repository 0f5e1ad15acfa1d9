// The portable reading against the x87's own, over the texts where the two
// roundings of each digit decide: numbers of about the largest finite value's
// 4933 digits, whose first twenty digits straddle the boundary, behind 0 to 13
// leading zeros, followed by tails that round each way.
#include <cstddef>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "boundary_texts.h"
#include "branch_texts.h"
#include "extended_number.h"
#include "x87_reading.h"

namespace {

using zelqua::x87::BoundaryText;
using zelqua::x87::kLargestLeadingDigits;

constexpr std::size_t kShortest = 4920;
constexpr std::size_t kLongest = 4945;
constexpr std::size_t kFormatDigits = 4933;

TEST(X87Differential, AgreesAroundTheLargestFiniteValue) {
    const std::string tails[] = {
        "0", "9", "5", "49", "50", "314159265358979", "99999999999999999990"};
    int fitting = 0;
    int failing = 0;
    for (std::size_t length = kShortest; length <= kLongest; ++length) {
        for (std::size_t significant = kFormatDigits - 1; significant <= kFormatDigits + 1;
             ++significant) {
            if (significant > length) {
                continue;
            }
            for (std::uint64_t leading = kLargestLeadingDigits - 12;
                 leading <= kLargestLeadingDigits + 2; ++leading) {
                for (const std::string& tail : tails) {
                    const std::string text =
                        BoundaryText(length - significant, leading, significant, tail);
                    const bool expected = zelqua::x87::TextToExtended(text).has_value();
                    ASSERT_EQ(zelqua::IsExtendedNumber(text), expected)
                        << text.substr(0, 60) << "... (" << text.size() << " digits)";
                    ++(expected ? fitting : failing);
                }
            }
        }
    }
    // Both sides of the boundary were met, or the sweep proved nothing.
    EXPECT_GT(fitting, 0);
    EXPECT_GT(failing, 0);
}

TEST(X87Differential, AgreesOnSignsAndSpacesAround) {
    const std::string number = BoundaryText(0, kLargestLeadingDigits - 2, kFormatDigits, "0");
    const std::string cases[] = {
        number, "-" + number, "+" + number, "  " + number + "  ", " -" + number, "2" + number,
    };
    for (const std::string& text : cases) {
        EXPECT_EQ(zelqua::IsExtendedNumber(text), zelqua::x87::TextToExtended(text).has_value())
            << text.substr(0, 30);
    }
}

// Through each branch of the rounding, at lengths on both sides of where the
// number passes the largest value, behind zeros that put it at the start, the
// middle or the end of a long text; the portable test relies on the lengths
// recorded with the numbers, which the x87 confirms here.
TEST(X87Differential, AgreesThroughEveryBranchOfTheRounding) {
    using zelqua::x87::kFittingDigits;
    for (const zelqua::x87::BranchText& number : zelqua::x87::kBranchTexts) {
        for (const std::size_t zeros : {0, 2466, 4930}) {
            for (std::size_t digits = kFittingDigits - 1; digits <= kFittingDigits + 2; ++digits) {
                const std::string text = zelqua::x87::BranchTextOf(number, zeros, digits);
                const bool fits = zelqua::x87::TextToExtended(text).has_value();
                EXPECT_EQ(zelqua::IsExtendedNumber(text), fits)
                    << number.branch << ": " << digits << " digits behind " << zeros << " zeros";
                EXPECT_EQ(fits, digits <= kFittingDigits)
                    << number.branch << ": the x87 reads " << digits << " digits otherwise";
            }
        }
    }
}

}  // namespace
