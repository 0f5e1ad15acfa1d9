/*
 * Puts hand-picked entries to the year query and checks the line of text and the colour that come
 * back. Most tests go through ExpectLines, which calls QueryYear for each entry. Entries that are
 * no number at all raise ConversionError instead of giving a line, so they are caught and compared
 * apart. StripBlanks, IsIntegerText and JudgeYear are also called directly, so that a failure
 * points to the step at fault. The tests share no state and may run in any order.
 */
#include "year_query.h"

#include <cstdint>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace {

using zelqua::ConversionError;
using zelqua::QueryYear;
using zelqua::ResultLine;
namespace messages = zelqua::messages;

// Zero times gives an empty string, which the padding loops below rely on for their shortest
// length.
std::string Repeat(std::string_view piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// The view is copied by its length, so a NUL inside the entry does not cut the message short.
std::string ConversionMessage(std::string_view rawText) {
    return "'" + std::string(rawText) + "' is not a valid floating point value";
}

// EXPECT rather than ASSERT, so that one wrong entry does not hide those after it. A
// ConversionError is not caught here and fails the whole test.
void ExpectLine(const std::string& rawText, std::string_view text, zelqua::Rgb colour) {
    const ResultLine line = QueryYear(rawText);
    EXPECT_EQ(line.text, text) << "entry \"" << rawText << '"';
    EXPECT_EQ(line.colour, colour) << "entry \"" << rawText << '"';
}

// A plain literal becomes a string only up to its first NUL, so entries that hold one must be
// built with an explicit length.
void ExpectLines(std::initializer_list<std::string> entries, std::string_view text,
                 zelqua::Rgb colour = zelqua::kRed) {
    for (const std::string& entry : entries) {
        ExpectLine(entry, text, colour);
    }
}

TEST(StripBlanks, RemovesCodesZeroToThirtyTwoAtBothEndsOnly) {
    EXPECT_EQ(zelqua::StripBlanks(" \t\r\n 20 00\x1f "), "20 00");
    // The length 4 keeps both NULs: NUL, space, '7', NUL.
    EXPECT_EQ(zelqua::StripBlanks(std::string("\0 7\0", 4)), "7");
    EXPECT_EQ(zelqua::StripBlanks("  \t "), "");
    EXPECT_EQ(zelqua::StripBlanks(""), "");
    // Code 127 and the two bytes of a UTF-8 no-break space lie above 32 and stay. The literal is
    // split because a hex escape would take the following '1' as another of its digits.
    EXPECT_EQ(zelqua::StripBlanks("\x7f"
                                  "1\xc2\xa0"),
              "\x7f"
              "1\xc2\xa0");
}

// Only the characters are judged: an empty text and a lone minus pass, and so does a number far
// out of range.
TEST(IsIntegerText, AcceptsAnOptionalLeadingMinusAndAsciiDigitsOnly) {
    // Past sixteen digits the text is read a digit at a time, with its
    // leading zeros counted apart; from nine to sixteen, in two words.
    for (const char* text : {"", "   ", "-", "0", "-0", " -2147483648 ", "\t12\r", "007",
                             "00000000000000000000000012", "123456789012345678901234567890"}) {
        EXPECT_TRUE(zelqua::IsIntegerText(text)) << '"' << text << '"';
    }
    for (const char* text : {"+5", "5-", "--5", "-5-", "1 2", "1.5", "1e3", "$10", "２０００",
                             "\xff", "1\x7f", "123456789x", "12345678 9"}) {
        EXPECT_FALSE(zelqua::IsIntegerText(text)) << '"' << text << '"';
    }
}

// Only the entry without any character counts as empty; three spaces raise the conversion error
// tested below.
TEST(QueryYear, EmptyFieldAsksForAYear) { ExpectLines({""}, messages::kEmpty); }

// Tabs and line ends are harmless around a lone minus, while around digits they make the
// conversion fail.
TEST(QueryYear, LoneMinusAsksForACompleteYear) {
    ExpectLines({"-", "  -  ", "\t-\r\n"}, messages::kLoneMinus);
}

// "1.5" and "1e3" would convert as floating point values, so the characters have to be checked
// before any conversion.
TEST(QueryYear, RefusesCharactersOutsideAnInteger) {
    ExpectLines({"+5", "5-", "--5", "-5-", "1 2", "1.5", "1e3", "$10", "２０００", "abc",
                 "\xe9\x97\xb0", "\xff\xfe",
                 std::string("20\0"
                             "00",
                             5),
                 " - 5", "2000\x7f"},
                messages::kNotInteger);
}

// 18446744073709551616 is 2^64 and would wrap to 0, and the number after it to 1. -2147483648
// would fit a signed 32-bit integer but is refused, as its positive counterpart is.
TEST(QueryYear, RefusesYearsBeyondTheSymmetricBounds) {
    // Runs of digits that wrap around a 64-bit value land on small years if
    // the reading trusts their value instead of their length.
    ExpectLines({"2147483648", "-2147483648", "10000000000000000000", "18446744073709551616",
                 "  99999999999  ", "4294967296", "9999999999", "18446744073709551617",
                 "-18446744073709551616", "1" + Repeat("0", 29) + "2000", Repeat("9", 300),
                 "-" + Repeat("1", 4000), " " + Repeat("0", 20) + "12345678901 "},
                messages::kOutOfRange);
}

// Ten thousand zeros are still zero: a length may count against an entry only after its leading
// zeros are set apart.
TEST(QueryYear, RefusesYearZeroHoweverWritten) {
    ExpectLines({"0", "-0", "000", "  0  ", "-" + Repeat("0", 10000), " " + Repeat("0", 20) + " "},
                messages::kYearZero);
}

// Years before 1 are shifted by one: -1 counts as 0 and -2001 as -2000. 172800 is also a multiple
// of 3200, but the larger divisor wins; 2147385600 is 12427 times 172800, its last multiple in
// range.
TEST(QueryYear, AnswersLeapYearsInBlue) {
    ExpectLines({"2000", " 2000 ", "0002000", "-1", "-2001", "4", "172800", "2147385600",
                 " " + Repeat("0", 20) + "2000 ", " -" + Repeat("0", 20) + "2001"},
                messages::kLeap, zelqua::kBlue);
}

// 3200 and -3201, which counts as -3200, fall to the 3200 rule; -2000 counts as -1999, which 4
// does not divide.
TEST(QueryYear, AnswersCommonYearsInRed) {
    ExpectLines(
        {"1900", "3200", "2147483647", "-2147483647", "-2000", "1", "  -3201 ", "02147483647",
         "-" + Repeat("0", 30) + "2147483647", " 2147483647 ", " -2147483647"},
        messages::kCommon);
}

TEST(QueryYear, ConversionFailsWithTheEntryQuotedAsTyped) {
    // JudgeYear answers these with a verdict of their own instead.
    const std::string entries[] = {
        "   ",
        "2000\t",
        "\t2000",
        "\r\n-12 ",
        std::string("\0"
                    "2000",
                    5),
        "\x01",
        Repeat("9", 5000),
        "2" + Repeat("0", 4932),
    };
    for (const std::string& entry : entries) {
        EXPECT_EQ(zelqua::JudgeYear(entry), zelqua::Verdict::kNotANumber) << '"' << entry << '"';
        try {
            QueryYear(entry);
            ADD_FAILURE() << "no conversion error for \"" << entry << '"';
        } catch (const ConversionError& error) {
            const std::string message = ConversionMessage(entry);
            // This compares the entry whole. For the entry that begins with a NUL, the C string
            // check below sees no more than the opening quote.
            EXPECT_EQ(error.Message(), message);
            // As a C string, up to the entry's first NUL if it holds one.
            EXPECT_STREQ(error.what(), message.c_str());
        }
    }
}

// No entry here may be one that fails to convert, since QueryYear would throw instead of returning
// a line to compare.
TEST(JudgeYear, StandsForTheLinesOfQueryYear) {
    for (const char* entry : {"", "-", "abc", "2000", " -2001 ", "1900", "0", "2147483648"}) {
        EXPECT_EQ(zelqua::LineFor(zelqua::JudgeYear(entry)), QueryYear(entry))
            << '"' << entry << '"';
    }
}

// The checks above rely on lines that differ in any one part comparing unequal.
TEST(ResultLine, EqualOnlyWhenTextAndEveryChannelOfTheColourAre) {
    using zelqua::Verdict;
    const ResultLine leap = zelqua::LineFor(Verdict::kLeap);
    const struct {
        ResultLine other;
        bool equal;
    } cases[] = {
        {{messages::kLeap, zelqua::kBlue}, true},    {{messages::kLeap, zelqua::kRed}, false},
        {{messages::kLeap, {0, 1, 255}}, false},     {{messages::kLeap, {0, 0, 254}}, false},
        {{messages::kCommon, zelqua::kBlue}, false},
    };
    // Widened to int, a channel prints as a number; a byte-sized one would print as a character.
    for (const auto& [other, equal] : cases) {
        EXPECT_EQ(leap == other, equal)
            << '"' << other.text << "\" in " << int{other.colour.red} << ','
            << int{other.colour.green} << ',' << int{other.colour.blue};
    }
}

// Long entries are read several digits at a time: every byte of every length
// must still be checked, and leading zeros must not change the value.
TEST(QueryYear, ChecksEveryByteOfEntriesOfEveryLength) {
    for (std::size_t length = 4; length <= 24; ++length) {
        const std::string entry = Repeat("0", length - 4) + "2000";
        ExpectLine(entry, messages::kLeap, zelqua::kBlue);
        for (std::size_t i = 0; i < length; ++i) {
            // '/' and ':' are the codes just below '0' and just above '9', and 0xb0 is '0' with
            // its top bit set. None is a blank or a minus, which could be accepted in first place.
            for (const char bad : {'/', ':', 'a', '\x80', '\xb0', '\xff'}) {
                std::string spoiled = entry;
                spoiled[i] = bad;
                ExpectLine(spoiled, messages::kNotInteger, zelqua::kRed);
            }
        }
    }
}

// The values sit on both sides of a change in digit count, such as 99999999 and 100000000, and on
// both sides of the upper bound.
TEST(QueryYear, ReadsYearsPaddedToEveryLength) {
    for (const std::int64_t year :
         {std::int64_t{1}, std::int64_t{99999999}, std::int64_t{100000000}, std::int64_t{999999999},
          std::int64_t{1234567891}, std::int64_t{2147385600}, std::int64_t{zelqua::kMaxYear},
          std::int64_t{zelqua::kMaxYear} + 1, std::int64_t{9999999999},
          std::int64_t{1234567890123456}}) {
        const std::string digits = std::to_string(year);
        for (std::size_t length = digits.size(); length <= 20; ++length) {
            const std::string entry = Repeat("0", length - digits.size()) + digits;
            for (const std::string& signed_entry : {entry, "-" + entry}) {
                if (year > zelqua::kMaxYear) {
                    ExpectLine(signed_entry, messages::kOutOfRange, zelqua::kRed);
                    continue;
                }
                // The cast comes after the range check, so the value is known to lie within the
                // bounds. The leap rule is taken from IsExtendedLeapYear, which leaves only the
                // reading under test.
                const auto value = static_cast<zelqua::Year>(signed_entry[0] == '-' ? -year : year);
                const bool leap = zelqua::IsExtendedLeapYear(value);
                ExpectLine(signed_entry, leap ? messages::kLeap : messages::kCommon,
                           leap ? zelqua::kBlue : zelqua::kRed);
            }
        }
    }
}

// The extended format ends near 1.19e4932, so 1 and 4932 zeros still converts, while 2 and as many
// zeros, tested above, does not.
TEST(QueryYear, TheLongestNumberThatStillFitsIsOutOfRange) {
    ExpectLines({"1" + Repeat("0", 4932)}, messages::kOutOfRange);
}

TEST(QueryYear, HugeEntriesAreAnsweredWhole) {
    const std::string padding = Repeat(" ", 1 << 20);
    ExpectLines({padding + "2000" + padding, Repeat("0", 1 << 22) + "2000"}, messages::kLeap,
                zelqua::kBlue);
    // The only bad character is the last one, and its refusal must win over the conversion error
    // that so many digits alone would raise.
    ExpectLines({Repeat("1", 1 << 22) + "x"}, messages::kNotInteger);
    const std::string digits = Repeat("7", 1 << 22);
    EXPECT_THROW(QueryYear(digits), ConversionError);
}

}  // namespace
