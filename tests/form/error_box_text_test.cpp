// The error box's text and title rules and the shortening of a message too
// long for the box, which both windows share.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "error_box_text.h"

namespace {

using zelqua::ErrorBoxText;
using zelqua::kMaxShownCharacters;
using zelqua::kMaxShownLines;
using zelqua::ShortenedForBox;
using zelqua::TitleFromExecutable;

constexpr char16_t kEllipsis = u'\x2026';

std::u16string Repeated(std::u16string_view piece, int times) {
    std::u16string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

struct Case {
    std::u16string_view given;
    std::u16string_view expected;
};

TEST(ErrorBoxTextTest, AddsFullStopWhenLastCharacterIsAboveIt) {
    constexpr std::u16string_view kNulInside(u"a\0b", 3);
    const Case cases[] = {
        {u"value", u"value."}, {u"done.", u"done."}, {u"a,", u"a,"},  // comma is below
        {u"a/", u"a/."},       {u"a ", u"a "},       {u"a\t", u"a\t"}, {u"闰", u"闰."}, {u"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorBoxText(c.given), c.expected);
    }
    EXPECT_EQ(ErrorBoxText(kNulInside), std::u16string(kNulInside) + u'.');
}

TEST(ErrorBoxTextTest, TitleIsExecutableNameCutAtFirstFullStopRestInLowerCase) {
    const Case cases[] = {
        {u"/usr/bin/zelqua", u"zelqua"},
        {u"C:/Program/ZELQUA.EXE", u"Zelqua"},
        {u"C:\\Program Files\\Zelqua\\zelqua.exe", u"zelqua"},
        {u"/opt/ZelquaV1.1.exe", u"Zelquav1"},
        {u"/home/a.b/Tool", u"Tool"},
        {u"D:\\a.b\\TOOL.EXE", u"Tool"},
        {u"MyApp", u"Myapp"},
        {u"/x/.hidden", u""},
        {u"C:\\ÉCOLE.EXE", u"École"},
        {u"C:\\ПРОГРАММА.EXE", u"Программа"},
        {u"C:\\A×B.EXE", u"A×b"},  // × sits among the Latin-1 capitals but is none
        {u"C:\\闰年.exe", u"闰年"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TitleFromExecutable(c.given), c.expected);
    }
}

TEST(ErrorBoxTextTest, ShorteningLeavesWhatFitsAloneAndNoMore) {
    const std::u16string fits(kMaxShownCharacters, u' ');
    EXPECT_EQ(ShortenedForBox(fits), fits);
    const std::u16string lines = Repeated(u"line\n", kMaxShownLines - 1);
    EXPECT_EQ(ShortenedForBox(lines), lines);
    // One character or one line more is too much.
    EXPECT_NE(ShortenedForBox(fits + u' ').find(kEllipsis), std::u16string::npos);
    EXPECT_NE(ShortenedForBox(lines + u'\n').find(kEllipsis), std::u16string::npos);
}

TEST(ErrorBoxTextTest, ShorteningKeepsBothEndsAroundAnEllipsis) {
    const std::u16string_view end = u"' is not a valid floating point value.";
    const std::u16string text = u"'" + std::u16string(5000, u'7') + std::u16string(end);
    const std::u16string shown = ShortenedForBox(text);
    EXPECT_LE(shown.size(), static_cast<std::size_t>(kMaxShownCharacters) + 1);
    ASSERT_EQ(std::count(shown.begin(), shown.end(), kEllipsis), 1);
    const std::size_t cut = shown.find(kEllipsis);
    EXPECT_TRUE(text.starts_with(shown.substr(0, cut)));
    EXPECT_TRUE(text.ends_with(shown.substr(cut + 1)));
    EXPECT_TRUE(shown.ends_with(end));
    EXPECT_TRUE(shown.starts_with(u"'7777"));
}

TEST(ErrorBoxTextTest, ShorteningLimitsLinesOfEveryKind) {
    for (const std::u16string_view lineBreak :
         {u"\n", u"\r", u"\v", u"\f", u"\x85", u"\x2028", u"\x2029"}) {
        const std::u16string text = Repeated(u"a" + std::u16string(lineBreak), 500);
        const std::u16string shown = ShortenedForBox(text);
        EXPECT_LT(std::count(shown.begin(), shown.end(), lineBreak.front()), kMaxShownLines);
        EXPECT_NE(shown.find(kEllipsis), std::u16string::npos);
    }
}

// The cut falls between characters: a surrogate pair, or a character of UTF-8
// text, counts once and stays whole.
TEST(ErrorBoxTextTest, ShorteningCountsAndKeepsWholeCharacters) {
    const std::u16string pairs = Repeated(u"\U0001F600", kMaxShownCharacters);
    EXPECT_EQ(ShortenedForBox(pairs), pairs);
    EXPECT_EQ(ShortenedForBox(pairs + u"\U0001F600"),
              Repeated(u"\U0001F600", kMaxShownCharacters / 2) + kEllipsis +
                  Repeated(u"\U0001F600", kMaxShownCharacters / 2));

    const auto repeated = [](std::string_view piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) {
            text += piece;
        }
        return text;
    };
    const std::string_view leap = "\xE9\x97\xB0";  // 闰
    const std::string_view ellipsis = "\xE2\x80\xA6";
    EXPECT_EQ(ShortenedForBox(repeated(leap, kMaxShownCharacters)),
              repeated(leap, kMaxShownCharacters));
    EXPECT_EQ(ShortenedForBox(repeated(leap, kMaxShownCharacters + 1)),
              repeated(leap, kMaxShownCharacters / 2) + std::string(ellipsis) +
                  repeated(leap, kMaxShownCharacters / 2));
    // Every line break of the UTF-16 rule, of one byte and of several, counted
    // as the box counts them: a terminal echoes an entry of CRs shortened too.
    for (const std::string_view lineBreak :
         {"\n", "\r", "\v", "\f", "\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"}) {
        const std::string text = repeated("a" + std::string(lineBreak), 500);
        const std::string lines = repeated("a" + std::string(lineBreak), kMaxShownLines / 2 - 1);
        std::string expected = lines;
        expected.append("a").append(ellipsis).append(lines);
        EXPECT_EQ(ShortenedForBox(text), expected);
    }
}

}  // namespace
