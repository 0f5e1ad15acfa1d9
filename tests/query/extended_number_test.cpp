#include "extended_number.h"

#include <cstddef>
#include <string>

#include <gtest/gtest.h>

#include "x87/branch_texts.h"

namespace {

using zelqua::IsExtendedNumber;

TEST(ExtendedNumber, ReadsWholeNumbersBetweenSpaces) {
    const std::string cases[] = {
        "2000",
        "  -12  ",
        "+7",
        "-0",
        "0002000",
        "0",
        "18446744073709551615",
        "18446744073709551616",
    };
    for (const std::string& text : cases) {
        EXPECT_TRUE(IsExtendedNumber(text)) << '"' << text << '"';
    }
}

TEST(ExtendedNumber, RefusesAnythingElse) {
    // Only code 32 counts as a space around the number; every other blank fails.
    const std::string cases[] = {
        "",
        "   ",
        "-",
        "+",
        "+-1",
        "- 1",
        "1 2",
        "\t1",
        "1\t",
        "1\r",
        "\n1",
        "1.5",
        "1e3",
        "0x10",
        "１",
        "1_000",
        std::string("1\0", 2),
        std::string("\0"
                    "1",
                    2),
    };
    for (const std::string& text : cases) {
        EXPECT_FALSE(IsExtendedNumber(text)) << '"' << text << '"';
    }
}

struct BoundaryCase {
    std::string leading;
    std::size_t digits;
    char filler;
    bool fits;
};

// The largest finite value is about 1.18973e4932. Every step v * 10 + d rounds
// twice, and the roundings add up over thousands of digits, so the boundary
// lies a little below that value and moves with the digits after the first
// twenty: these pairs straddle it.
TEST(ExtendedNumber, FailsOnlyPastTheLargestFiniteValueAsReadDigitByDigit) {
    const BoundaryCase cases[] = {
        {"1", 4933, '0', true},
        {"2", 4933, '0', false},
        {"9", 300, '9', true},
        {"9", 5000, '9', false},
        {"11897314953572317648", 4933, '0', true},
        {"11897314953572317649", 4933, '0', false},
        {"11897314953572317647", 4933, '9', true},
        {"11897314953572317648", 4933, '9', false},
        {"000011897314953572317648", 4937, '0', true},
        {"-11897314953572317649", 4934, '0', false},
    };
    for (const auto& [leading, digits, filler, fits] : cases) {
        const std::string text = leading + std::string(digits - leading.size(), filler);
        EXPECT_EQ(IsExtendedNumber(text), fits)
            << leading << " then " << filler << " to " << digits << " characters";
    }
}

// Each number takes the reading through one branch of its rounding, and it
// fits or fails where the x87 says, wherever it stands in a long text.
TEST(ExtendedNumber, FailsWhereTheX87DoesThroughEveryBranchOfTheRounding) {
    using zelqua::x87::kFittingDigits;
    for (const zelqua::x87::BranchText& text : zelqua::x87::kBranchTexts) {
        for (const std::size_t zeros : {0, 2466, 4930}) {
            EXPECT_TRUE(IsExtendedNumber(BranchTextOf(text, zeros, kFittingDigits)))
                << text.branch << ", behind " << zeros << " zeros";
            EXPECT_FALSE(IsExtendedNumber(BranchTextOf(text, zeros, kFittingDigits + 1)))
                << text.branch << ", behind " << zeros << " zeros";
        }
    }
}

}  // namespace
