#include "utf16.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using zelqua::Utf16;
using zelqua::Utf8;

struct Pair {
    std::string_view utf8;
    std::u16string_view utf16;
};

// Well-formed text goes both ways unchanged, up to the edges of each length.
TEST(Utf16Test, WellFormedTextGoesBothWays) {
    const Pair pairs[] = {
        {"", u""},
        {std::string_view("2000\0-1", 7), std::u16string_view(u"2000\0-1", 7)},
        {"\x7F", u"\x7F"},
        {"\xC2\x80", u"\x80"},
        {"\xDF\xBF", u"\x7FF"},
        {"\xE0\xA0\x80", u"\x800"},
        {"你录入的年份是闰年！", u"你录入的年份是闰年！"},
        {"\xED\x9F\xBF", u"\xD7FF"},
        {"\xEE\x80\x80", u"\xE000"},
        {"\xEF\xBF\xBF", u"\xFFFF"},
        {"\xF0\x90\x80\x80", u"\xD800\xDC00"},
        {"2000\xF0\x9F\x98\x80", u"2000\xD83D\xDE00"},
        {"\xF1\x80\x80\x80", u"\xD8C0\xDC00"},
        {"\xF3\xBF\xBF\xBF", u"\xDBBF\xDFFF"},
        {"\xF4\x80\x80\x80", u"\xDBC0\xDC00"},
        {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
    };
    for (const Pair& pair : pairs) {
        EXPECT_EQ(Utf16(pair.utf8), pair.utf16) << pair.utf8;
        EXPECT_EQ(Utf8(pair.utf16), pair.utf8) << pair.utf8;
    }
}

// Each longest broken beginning of a character is one U+FFFD; the byte that
// broke it starts anew.
TEST(Utf16Test, BrokenUtf8BecomesReplacementCharacters) {
    const Pair pairs[] = {
        {"\x80", u"\xFFFD"},            // a follower without a lead
        {"\xC0\xAF", u"\xFFFD\xFFFD"},  // an overlong '/'
        {"\xC1\xBF", u"\xFFFD\xFFFD"},
        {"\xE0\x9F\xBF", u"\xFFFD\xFFFD\xFFFD"},  // overlong
        {"\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},  // a surrogate
        {"\xF0\x8F\xBF\xBF", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
        {"\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},  // past U+10FFFF
        {"\xF5\xFE\xFF", u"\xFFFD\xFFFD\xFFFD"},
        {"\xE4\xBD", u"\xFFFD"},  // cut short at the end
        {"\xF0\x9F\x98", u"\xFFFD"},
        {"\xE4\xBD"
         "2000",
         u"\xFFFD"
         "2000"},  // cut short by an ASCII byte
        {"\xE4\xBD\xE4\xBD\xA0", u"\xFFFD你"},
        // Each lead's bounds for its second byte, just outside them.
        {"\xC2\x7F", u"\xFFFD\x7F"},
        {"\xC2\xC0", u"\xFFFD\xFFFD"},
        {"\xE1\x7F\x80", u"\xFFFD\x7F\xFFFD"},
        {"\xE1\xC0\x80", u"\xFFFD\xFFFD\xFFFD"},
        {"\xED\xBF\xBF", u"\xFFFD\xFFFD\xFFFD"},  // the last surrogate
        {"\xF0\x8F\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
        {"\xF1\x7F\x80\x80", u"\xFFFD\x7F\xFFFD\xFFFD"},
        {"\xF1\x80\x80\xC0", u"\xFFFD\xFFFD"},
        {"\xF4\x8F\xBF\xC0", u"\xFFFD\xFFFD"},
        // No lead at all, and overlong forms of every length.
        {"\xC0\x80", u"\xFFFD\xFFFD"},
        {"\xE0\x80\x80", u"\xFFFD\xFFFD\xFFFD"},
        {"\xF0\x80\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
        {"\xF5\x80\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
        {"\xF8\x88\x80\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD\xFFFD"},
        // Cut short after each follower.
        {"\xF1\x80\x80", u"\xFFFD"},
        {"\xF0\x90", u"\xFFFD"},
        {"\xE0\xA0", u"\xFFFD"},
        {"\xC2", u"\xFFFD"},
    };
    for (const Pair& pair : pairs) {
        EXPECT_EQ(Utf16(pair.utf8), pair.utf16) << testing::PrintToString(pair.utf8);
    }
}

TEST(Utf16Test, UnpairedSurrogatesBecomeReplacementCharacters) {
    const Pair pairs[] = {
        {"20\xEF\xBF\xBD", u"20\xD800"},
        {"\xEF\xBF\xBD", u"\xDC00"},
        {"\xEF\xBF\xBD\xEF\xBF\xBD", u"\xDC00\xDC00"},
        {"\xEF\xBF\xBD\xEF\xBF\xBD", u"\xDBFF\xDBFF"},
        {"\xEF\xBF\xBD"
         "A",
         u"\xD800"
         u"A"},
        {"\xEF\xBF\xBD\xEF\xBF\xBD", u"\xDC00\xD800"},
        {"\xEF\xBF\xBD\xF4\x8F\xBF\xBF", u"\xDBFF\xDBFF\xDFFF"},
    };
    for (const Pair& pair : pairs) {
        EXPECT_EQ(Utf8(pair.utf16), pair.utf8) << pair.utf8;
    }
}

}  // namespace
