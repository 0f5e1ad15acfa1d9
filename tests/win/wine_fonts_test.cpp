// Checks the Wine prefix the tests run in: it stands in for a Chinese Windows
// only if the window's faces reach Chinese glyphs there. Without that, every
// Chinese text in the window's tests would be drawn as empty boxes.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "character_canvas.h"

namespace {

using zelqua::win_test::CharacterCanvas;

TEST(WineFonts, ChineseFaceNamesReachTheMingFace) {
    for (const wchar_t* face : {L"宋体", L"SimSun"}) {
        const CharacterCanvas canvas(face);
        EXPECT_EQ(canvas.WithoutGlyph(L"你录入的年份是闰年！查询退出"), L"") << "face " << face;
    }
}

// The face choice's Tahoma case proves Tahoma's link only where Tahoma is a
// face of its own with no Chinese: a prefix without it gives the Ming face for
// the name, which draws every Tahoma text whatever the links say.
TEST(WineFonts, TahomaIsAFaceWithoutChinese) {
    const CharacterCanvas canvas(L"Tahoma");
    EXPECT_EQ(canvas.FaceName(), L"Tahoma");
    EXPECT_EQ(canvas.WithoutGlyph(L"说明"), L"说明");
}

TEST(WineFonts, TahomaFallsBackToTheMingFaceForChinese) {
    const CharacterCanvas canvas(L"Tahoma");
    // A character no face has is drawn as Tahoma's empty box; 闰 must differ
    // from that box, drawn by the face Tahoma falls back to.
    const std::vector<std::uint32_t> missing = canvas.Draw(L'\xE000');
    const std::vector<std::uint32_t> leap = canvas.Draw(L'闰');
    EXPECT_NE(leap, missing);
    EXPECT_NE(leap, canvas.Draw(L' '));
}

}  // namespace
