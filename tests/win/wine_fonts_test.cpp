// Checks the Wine prefix the tests run in: it stands in for a Chinese Windows
// only if the window's faces reach Chinese glyphs there. Without that, every
// Chinese text in the window's tests would be drawn as empty boxes.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 64;

// A memory device context with a font of the face selected, freed with the test.
class FontCanvas {
  public:
    explicit FontCanvas(const wchar_t* face)
        : dc_(CreateCompatibleDC(nullptr)),
          bitmap_(CreateBitmap(kSize, kSize, 1, 32, nullptr)),
          font_(CreateFontW(-48, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                            DEFAULT_PITCH, face)) {
        SelectObject(dc_, bitmap_);
        SelectObject(dc_, font_);
    }
    ~FontCanvas() {
        DeleteDC(dc_);
        DeleteObject(font_);
        DeleteObject(bitmap_);
    }
    FontCanvas(const FontCanvas&) = delete;
    FontCanvas& operator=(const FontCanvas&) = delete;
    FontCanvas(FontCanvas&&) = delete;
    FontCanvas& operator=(FontCanvas&&) = delete;

    // The face that the font was made with, which is another where the
    // system has no face of the name asked for.
    [[nodiscard]] std::wstring FaceName() const {
        std::wstring name(LF_FACESIZE, L'\0');
        name.resize(static_cast<std::size_t>(GetTextFaceW(dc_, LF_FACESIZE, name.data())) - 1);
        return name;
    }

    [[nodiscard]] bool HasGlyphsFor(const std::wstring& text) const {
        std::vector<WORD> glyphs(text.size());
        GetGlyphIndicesW(dc_, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                         GGI_MARK_NONEXISTING_GLYPHS);
        return std::ranges::none_of(glyphs, [](WORD glyph) { return glyph == 0xFFFF; });
    }

    // The pixels of the character drawn black on white, as ExtTextOut draws
    // it, with the system's font linking for characters the face lacks.
    [[nodiscard]] std::vector<COLORREF> Draw(wchar_t character) const {
        const RECT all{0, 0, kSize, kSize};
        FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetTextColor(dc_, RGB(0, 0, 0));
        SetBkMode(dc_, TRANSPARENT);
        ExtTextOutW(dc_, 4, 4, 0, nullptr, &character, 1, nullptr);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                pixels.push_back(GetPixel(dc_, x, y));
            }
        }
        return pixels;
    }

  private:
    HDC dc_;
    HBITMAP bitmap_;
    HFONT font_;
};

TEST(WineFonts, ChineseFaceNamesReachTheMingFace) {
    for (const wchar_t* face : {L"宋体", L"SimSun"}) {
        const FontCanvas canvas(face);
        EXPECT_TRUE(canvas.HasGlyphsFor(L"你录入的年份是闰年！查询退出")) << "face " << face;
    }
}

// The face choice's Tahoma case proves Tahoma's link only where Tahoma is a
// face of its own with no Chinese: a prefix without it gives the Ming face for
// the name, which draws every Tahoma text whatever the links say.
TEST(WineFonts, TahomaIsAFaceWithoutChinese) {
    const FontCanvas canvas(L"Tahoma");
    EXPECT_EQ(canvas.FaceName(), L"Tahoma");
    EXPECT_FALSE(canvas.HasGlyphsFor(L"说明"));
}

TEST(WineFonts, TahomaFallsBackToTheMingFaceForChinese) {
    const FontCanvas canvas(L"Tahoma");
    // A character no face has is drawn as Tahoma's empty box; 闰 must differ
    // from that box, drawn by the face Tahoma falls back to.
    const std::vector<COLORREF> missing = canvas.Draw(L'\xE000');
    const std::vector<COLORREF> leap = canvas.Draw(L'闰');
    EXPECT_NE(leap, missing);
    EXPECT_NE(leap, canvas.Draw(L' '));
}

}  // namespace
