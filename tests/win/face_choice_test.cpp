// The face the Windows window takes for a control, in the run's Wine prefix,
// which stands in for a Chinese Windows: 宋体 is the Ming face by name, and
// Tahoma is a face of its own with no Chinese, which it reaches through its
// SystemLink entry to the Ming face. Where the face asked for draws the text,
// itself or through its links, it stays as asked, as it must on Windows;
// only where nothing draws the text does a face of the Chinese character set
// take its place.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <string>

#include "face_choice.h"

namespace {

// Label4's notes, in Tahoma on the form.
constexpr const wchar_t* kNotes = L"说明：\r\n        1.录入的年份只能是-2147483647至2147483647";

int CALLBACK KeepFaceName(const LOGFONTW* found, const TEXTMETRICW* /*metrics*/, DWORD /*type*/,
                          LPARAM name) {
    *reinterpret_cast<std::wstring*>(name) = found->lfFaceName;
    return 0;
}

// Tahoma's case below proves the link only where Tahoma is a face of the
// prefix and lacks the Chinese itself; a prefix without it hands out the Ming
// face for the name, and every Tahoma text is drawn whatever the links say.
TEST(FaceChoice, ThePrefixHasTahomaWithoutChinese) {
    const HDC dc = CreateCompatibleDC(nullptr);
    LOGFONTW asked{};
    asked.lfCharSet = DEFAULT_CHARSET;
    std::wstring(L"Tahoma").copy(std::data(asked.lfFaceName), LF_FACESIZE - 1);
    std::wstring installed;
    EnumFontFamiliesExW(dc, &asked, KeepFaceName, reinterpret_cast<LPARAM>(&installed), 0);
    EXPECT_EQ(installed, L"Tahoma");
    const HFONT font = CreateFontIndirectW(&asked);
    const HGDIOBJ previous = SelectObject(dc, font);
    WORD glyph = 0;
    GetGlyphIndicesW(dc, L"说", 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS);
    EXPECT_EQ(glyph, 0xFFFF) << "Tahoma here draws Chinese of its own";
    SelectObject(dc, previous);
    DeleteObject(font);
    DeleteDC(dc);
}

TEST(FaceChoice, TakesAChineseFaceOnlyWhereTheAskedOneCannotDrawTheText) {
    struct Case {
        const wchar_t* asked;
        const wchar_t* text;
        const wchar_t* face;
        BYTE charset;
    };
    const Case cases[] = {
        {L"宋体", L"查询年份：你录入的年份是闰年！", L"宋体", DEFAULT_CHARSET},
        // Label4: Tahoma has no Chinese of its own; its link has.
        {L"Tahoma", kNotes, L"Tahoma", DEFAULT_CHARSET},
        {L"Tahoma", L"-2147483647", L"Tahoma", DEFAULT_CHARSET},
        {L"No Such Face", L"2000", L"No Such Face", DEFAULT_CHARSET},
        {L"No Such Face", L"查询", L"AR PL UMing CN", GB2312_CHARSET},
        // No face maps a noncharacter: there is nothing better than the face asked for.
        {L"No Such Face", L"查询\xFDD0", L"No Such Face", DEFAULT_CHARSET},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const zelqua::win::Face face = zelqua::win::FaceFor(cases[i].asked, cases[i].text);
        EXPECT_EQ(face.name, cases[i].face) << "case " << i;
        EXPECT_EQ(face.charset, cases[i].charset) << "case " << i;
    }
}

}  // namespace
