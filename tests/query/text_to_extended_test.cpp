/*
 * Checks the conversion of text to an extended-format number by its returned optional: a value for
 * a well-formed number in range, an empty one otherwise. Tables of literals cover syntax and
 * exactness, and long digit strings and exponents probe the upper limit of the range.
 */
#include "text_to_extended.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

using zelqua::TextToExtended;

struct NumberCase {
    std::string text;
    // Needs the 64-bit significand of the extended format; in a 53-bit double 18446744073709551615
    // would round to 18446744073709551616 and the neighbouring cases would merge.
    long double value;
};

TEST(TextToExtended, ReadsEverySyntacticPart) {
    const NumberCase cases[] = {
        {"2000", 2000.0L}, {"  -12  ", -12.0L}, {"+7", 7.0L},         {"1.5", 1.5L},
        {".25", 0.25L},    {"5.", 5.0L},        {"1e3", 1000.0L},     {"1E+3", 1000.0L},
        {"25e-2", 0.25L},  {"-0", 0.0L},        {"0002000", 2000.0L}, {"1.5e1 ", 15.0L},
    };
    for (const auto& [text, value] : cases) {
        const std::optional<long double> number = TextToExtended(text);
        // Stops the test before an empty optional is dereferenced below.
        ASSERT_TRUE(number.has_value()) << '"' << text << '"';
        // Equality ignores the sign of zero, so "-0" matches 0.0L whichever zero comes back.
        EXPECT_EQ(*number, value) << '"' << text << '"';
    }
}

// Where a reader that keeps whole numbers in 64 bits must hand over to the
// extended format; each of these is exact in it.
TEST(TextToExtended, ReadsWholeNumbersAroundTwoToTheSixtyFourExactly) {
    const NumberCase cases[] = {
        {"18446744073709551609", 18446744073709551609.0L},
        {"18446744073709551615", 18446744073709551615.0L},
        {"18446744073709551616", 18446744073709551616.0L},
        {"18446744073709551618", 18446744073709551618.0L},
        {"184467440737095516160", 184467440737095516160.0L},
    };
    for (const auto& [text, value] : cases) {
        // An empty optional compares unequal to a number, so a refusal fails here without a
        // separate check.
        EXPECT_EQ(TextToExtended(text), value) << '"' << text << '"';
    }
}

TEST(TextToExtended, RefusesAnythingElse) {
    // Only code 32 counts as a space around the number; every other blank fails.
    const std::string cases[] = {
        "",
        "   ",
        "-",
        "+",
        ".",
        "e3",
        "1e",
        "1e+",
        "+-1",
        "- 1",
        "1 2",
        "\t1",
        "1\t",
        "1\r",
        "\n1",
        "1,5",
        "0x10",
        "1.2.3",
        "１",
        "1_000",
        std::string("1\0", 2),
        std::string("\0"
                    "1",
                    2),
    };
    // The explicit length of 2 keeps the NUL in its cases; without it "1\0" would shrink to the
    // valid "1".
    for (const std::string& text : cases) {
        EXPECT_FALSE(TextToExtended(text).has_value()) << '"' << text << '"';
    }
}

TEST(TextToExtended, FailsOnlyPastTheLargestFiniteExtendedValue) {
    // The largest finite value is about 1.19e4932.
    EXPECT_TRUE(TextToExtended("1" + std::string(4932, '0')).has_value());
    EXPECT_TRUE(TextToExtended(std::string(300, '9')).has_value());
    EXPECT_FALSE(TextToExtended("2" + std::string(4932, '0')).has_value());
    EXPECT_FALSE(TextToExtended(std::string(5000, '9')).has_value());
    EXPECT_TRUE(TextToExtended("1e4932").has_value());
    EXPECT_FALSE(TextToExtended("1e4933").has_value());
    // The fraction offsets the exponent: 0.001e4935 is 1e4932, in range although 4935 alone is
    // past the limit.
    EXPECT_TRUE(TextToExtended("0.001e4935").has_value());
    // Too small a value reads as zero instead of failing; only the upper end refuses.
    EXPECT_EQ(TextToExtended("1e-99999999999"), 0.0L);
}

}  // namespace
