#pragma once

#include <string>
#include <string_view>

#include "utf16.h"

namespace zelqua {

// Windows' text is UTF-16 held in wchar_t: the program's UTF-8 meets it at
// the boundary with Windows, through the one conversion in utf16.h.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wchar_t holds UTF-16");

std::u16string Utf16(std::wstring_view text);
std::wstring Wide(std::u16string_view text);
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view text);

}  // namespace zelqua
