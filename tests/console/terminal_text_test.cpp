// What a terminal is shown of an entry that a conversion error echoes.

#include "terminal_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using zelqua::console::ShownOnTerminal;

struct Case {
    std::string given;
    std::string shown;
};

// Each control character of the three ranges, at both ends of each, and the
// characters just outside them, which stay as they are.
TEST(ShownOnTerminal, EscapesEachControlCharacterAndNothingElse) {
    const Case cases[] = {
        {std::string("\0", 1), R"(\x00)"},
        {"\a\b\r\v\f", R"(\x07\x08\x0D\x0B\x0C)"},
        {"\x1B\x37", R"(\x1B7)"},  // ESC 7 saves the cursor
        {"\x1f", R"(\x1F)"},
        {"\t 2000", "\t 2000"},
        {"~\x7f", R"(~\x7F)"},
        {"\xC2\x80", R"(\x80)"},
        {"\xC2\x85\x32", R"(\x852)"},
        {"\xC2\x9F", R"(\x9F)"},
        {"\xC2\xA0\xC3\x97\xE9\x97\xB0", "\xC2\xA0\xC3\x97\xE9\x97\xB0"},  // U+00A0, ×, 闰
        {"\xC2", "\xC2"},
        {"\xC2\x7F",
         "\xC2"
         R"(\x7F)"},
        {R"(\x07)", R"(\x07)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShownOnTerminal(c.given), c.shown) << c.given;
    }
}

// Shortened as the error box would shorten the entry, before the escapes, so
// that no escape is cut in two.
TEST(ShownOnTerminal, ShortensALongEntryInTheMiddle) {
    const std::string ellipsis = "\xE2\x80\xA6";
    std::string digitsAndBell(5000, '9');
    digitsAndBell.back() = '\a';
    EXPECT_EQ(ShownOnTerminal(digitsAndBell),
              std::string(500, '9') + ellipsis + std::string(499, '9') + R"(\x07)");
    std::string escapedBreaks;
    for (int i = 0; i < 7; ++i) {
        escapedBreaks += R"(\x0B)";
    }
    EXPECT_EQ(ShownOnTerminal(std::string(3000, '\v')), escapedBreaks + ellipsis + escapedBreaks);
}

}  // namespace
