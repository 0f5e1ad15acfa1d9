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

// Each letter after the first, at the edges of the ranges that have a lower
// case here and just outside them: the Latin-1 capitals without ×, ß (which
// has no capital form of its own here), the Greek capitals without the gap at
// U+03A2, and the Cyrillic capitals with Ѐ to Џ, whose lower case lies 0x50
// above them; already small letters stay as they are.
TEST(ErrorBoxTextTest, TitleLowersExactlyTheCapitalsOfLatinGreekAndCyrillic) {
    const Case letters[] = {
        {u"@", u"@"},         {u"A", u"a"},         {u"Z", u"z"}, {u"[", u"["},
        {u"`", u"`"},         {u"a", u"a"},         {u"z", u"z"}, {u"\xBF", u"\xBF"},  // ¿
        {u"À", u"à"},         {u"Ö", u"ö"},         {u"×", u"×"}, {u"Ø", u"ø"},
        {u"Þ", u"þ"},         {u"ß", u"ß"},         {u"à", u"à"}, {u"þ", u"þ"},
        {u"ÿ", u"ÿ"},         {u"\x390", u"\x390"},  // ΐ, small already
        {u"\x3A2", u"\x3A2"},                        // no letter: the gap among the capitals
        {u"\x3AA", u"\x3AA"},                        // Ϊ, past the plain capitals
        {u"ς", u"ς"},         {u"α", u"α"},         {u"ω", u"ω"}, {u"\x3FF", u"\x3FF"},
        {u"Ѐ", u"ѐ"},         {u"Ё", u"ё"},         {u"Џ", u"џ"}, {u"А", u"а"},
        {u"Я", u"я"},         {u"а", u"а"},         {u"я", u"я"}, {u"ѐ", u"ѐ"},
        {u"џ", u"џ"},         {u"\x460", u"\x460"},  // Ѡ, beyond the letters kept here
    };
    for (const Case& c : letters) {
        EXPECT_EQ(TitleFromExecutable(u"Z" + std::u16string(c.given) + u".exe"),
                  u"Z" + std::u16string(c.expected))
            << static_cast<int>(c.given.front());
    }
    const std::u16string_view capitals = u"ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ";
    const std::u16string_view small = u"αβγδεζηθικλμνξοπρστυφχψω";
    EXPECT_EQ(TitleFromExecutable(u"/opt/Ω" + std::u16string(capitals)),
              u"Ω" + std::u16string(small));
    // The first letter keeps its case, whatever it is.
    EXPECT_EQ(TitleFromExecutable(u"ßZ.exe"), u"ßz");
    EXPECT_EQ(TitleFromExecutable(u"яZ.exe"), u"яz");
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

// A surrogate pair at the edges of the two halves stays whole, on the side
// where it fits or out of both; characters above the surrogates count once.
TEST(ErrorBoxTextTest, ShorteningCutsBetweenSurrogatePairsAtTheEdges) {
    const std::u16string pair = u"\U0001F600";
    const auto as = [](int count) { return std::u16string(static_cast<std::size_t>(count), u'a'); };
    const auto bs = [](int count) { return std::u16string(static_cast<std::size_t>(count), u'b'); };
    constexpr int kHalf = kMaxShownCharacters / 2;
    struct OwnedCase {
        std::u16string given;
        std::u16string expected;
    };
    const OwnedCase cases[] = {
        // The pair as the last character of the head, or the first past it.
        {as(kHalf - 1) + pair + bs(kHalf + 1), as(kHalf - 1) + pair + kEllipsis + bs(kHalf)},
        {as(kHalf) + pair + bs(kHalf), as(kHalf) + kEllipsis + bs(kHalf)},
        // The pair as the first character of the tail, or the last before it.
        {as(kHalf + 1) + pair + bs(kHalf - 1), as(kHalf) + kEllipsis + pair + bs(kHalf - 1)},
        {as(kHalf) + pair + bs(kHalf), as(kHalf) + kEllipsis + bs(kHalf)},
        // Exactly the whole box with a pair at either end, and one more.
        {pair + as(kMaxShownCharacters - 2) + pair, pair + as(kMaxShownCharacters - 2) + pair},
        {pair + as(kMaxShownCharacters - 1) + pair,
         pair + as(kHalf - 1) + kEllipsis + as(kHalf - 1) + pair},
        // A high surrogate that ends the text is a character of its own.
        {u"2000\xD800", u"2000\xD800"},
        {as(kMaxShownCharacters) + u"\xD800", as(kHalf) + kEllipsis + as(kHalf - 1) + u"\xD800"},
        // Characters between the surrogates and the end of the plane.
        {std::u16string(kMaxShownCharacters + 1, u'\xFF01'),
         std::u16string(kHalf, u'\xFF01') + kEllipsis + std::u16string(kHalf, u'\xFF01')},
    };
    for (const OwnedCase& c : cases) {
        EXPECT_TRUE(ShortenedForBox(c.given) == c.expected)
            << c.given.size() << " units, " << ShortenedForBox(c.given).size() << " shown";
    }
}

// An unpaired surrogate, or a UTF-8 byte that continues nothing, is a
// character of its own: text of nothing else is shortened like any other,
// not taken for one endless character.
TEST(ErrorBoxTextTest, ShorteningCountsEachBrokenUnitAsACharacter) {
    constexpr std::size_t kHalf = kMaxShownCharacters / 2;
    for (const char16_t unit : {u'\xDC00', u'\xDFFF', u'\xD800', u'\xDBFF'}) {
        const std::u16string text(10 * kMaxShownCharacters, unit);
        EXPECT_EQ(ShortenedForBox(text),
                  std::u16string(kHalf, unit) + kEllipsis + std::u16string(kHalf, unit))
            << static_cast<int>(unit);
    }
    const std::string_view ellipsis = "\xE2\x80\xA6";
    for (const char unit : {'\x80', '\xBF', '\xF8', '\xFF'}) {
        const std::string text(10 * kMaxShownCharacters, unit);
        EXPECT_EQ(ShortenedForBox(text),
                  std::string(kHalf, unit) + std::string(ellipsis) + std::string(kHalf, unit))
            << static_cast<int>(static_cast<unsigned char>(unit));
    }
    // A lead byte takes no more followers than it announces, nor more than
    // are there: each two-byte lead here has two followers, the second of
    // which is a character of its own; a three-byte lead cut short by another.
    struct Utf8Case {
        std::string_view piece;
        std::size_t characters;
    };
    for (const Utf8Case c : {Utf8Case{"\xC2\x80\x80", 2}, Utf8Case{"\xE9\x97\xE9\x97\xB0", 2},
                             Utf8Case{"\xF0\x9F\x98\x80\x80", 2}, Utf8Case{"\xE9", 1}}) {
        std::string text;
        for (std::size_t i = 0; i < 3 * kMaxShownCharacters; ++i) {
            text += c.piece;
        }
        const std::string shown = ShortenedForBox(text);
        const std::size_t cut = shown.find(ellipsis);
        ASSERT_NE(cut, std::string::npos) << testing::PrintToString(c.piece);
        // Half a box of characters each side, whole pieces or not.
        const std::size_t piecesEachSide = kHalf / c.characters;
        EXPECT_TRUE(text.starts_with(shown.substr(0, cut)));
        EXPECT_TRUE(text.ends_with(shown.substr(cut + ellipsis.size())));
        EXPECT_EQ(cut, piecesEachSide * c.piece.size() +
                           (kHalf % c.characters == 0 ? 0 : c.piece.size() - 1))
            << testing::PrintToString(c.piece);
    }
}

}  // namespace
