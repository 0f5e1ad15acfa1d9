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

#include "face_choice.h"

namespace {

TEST(FaceChoice, TakesAChineseFaceOnlyWhereTheAskedOneCannotDrawTheText) {
    struct Case {
        const wchar_t* asked;
        const wchar_t* text;
        const wchar_t* face;
        BYTE charset;
    };
    const Case cases[] = {
        {L"宋体", L"查询年份：你录入的年份是闰年！", L"宋体", DEFAULT_CHARSET},
        // Label4: Tahoma has no Chinese of its own (tests/win/wine_fonts_test.cpp
        // checks that of the prefix); its link has.
        {L"Tahoma", L"说明：\r\n        1.录入的年份只能是-2147483647至2147483647", L"Tahoma",
         DEFAULT_CHARSET},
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
