#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelqua::win_test {

// Single characters drawn black on white in a font, on a bitmap in memory, as
// a control draws them: ExtTextOut takes what the font lacks from the faces
// that the system links to it.
class CharacterCanvas {
  public:
    // A control's font, which stays the control's.
    explicit CharacterCanvas(HFONT font) : dc_(CreateCompatibleDC(nullptr)) {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), kSize, -kSize, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        SelectObject(dc_, bitmap_);
        SelectObject(dc_, font);
        SetTextColor(dc_, RGB(0, 0, 0));
        SetBkMode(dc_, TRANSPARENT);
    }
    // A font of the face asked for, 48 pixels tall and not smoothed.
    explicit CharacterCanvas(const wchar_t* face)
        : CharacterCanvas(CreateFontW(-48, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                      NONANTIALIASED_QUALITY, DEFAULT_PITCH, face)) {
        ownFont_ = static_cast<HFONT>(GetCurrentObject(dc_, OBJ_FONT));
    }
    ~CharacterCanvas() {
        DeleteDC(dc_);
        DeleteObject(bitmap_);
        if (ownFont_ != nullptr) {
            DeleteObject(ownFont_);
        }
    }
    CharacterCanvas(const CharacterCanvas&) = delete;
    CharacterCanvas& operator=(const CharacterCanvas&) = delete;
    CharacterCanvas(CharacterCanvas&&) = delete;
    CharacterCanvas& operator=(CharacterCanvas&&) = delete;

    // The characters of text that the font itself has no glyph for.
    [[nodiscard]] std::wstring WithoutGlyph(std::wstring_view text) const {
        const std::wstring characters(text);
        std::vector<WORD> glyphs(characters.size());
        GetGlyphIndicesW(dc_, characters.c_str(), static_cast<int>(characters.size()),
                         glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
        std::wstring without;
        for (std::size_t i = 0; i < characters.size(); ++i) {
            if (glyphs[i] == 0xFFFF) {
                without.push_back(characters[i]);
            }
        }
        return without;
    }

    // The face that the font was made with, which is another where the system
    // has no face of the name asked for.
    [[nodiscard]] std::wstring FaceName() const {
        std::wstring name(LF_FACESIZE, L'\0');
        name.resize(static_cast<std::size_t>(GetTextFaceW(dc_, LF_FACESIZE, name.data())) - 1);
        return name;
    }

    [[nodiscard]] std::vector<std::uint32_t> Draw(wchar_t character) const {
        PatBlt(dc_, 0, 0, kSize, kSize, WHITENESS);
        ExtTextOutW(dc_, 4, 4, 0, nullptr, &character, 1, nullptr);
        GdiFlush();
        const auto* const pixels = static_cast<const std::uint32_t*>(bits_);
        return {pixels, pixels + kSize * kSize};
    }

  private:
    static constexpr int kSize = 64;
    HDC dc_;
    HBITMAP bitmap_ = nullptr;
    void* bits_ = nullptr;
    HFONT ownFont_ = nullptr;
};

}  // namespace zelqua::win_test
