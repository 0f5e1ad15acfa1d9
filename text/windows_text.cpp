/*
 * Copies UTF-16 units one for one between wchar_t and char16_t, surrogates unchecked.
 */
#include "windows_text.h"

namespace zelqua {

std::u16string Utf16(std::wstring_view text) { return {text.begin(), text.end()}; }

std::wstring Wide(std::u16string_view text) { return {text.begin(), text.end()}; }

std::wstring Wide(std::string_view utf8) { return Wide(Utf16(utf8)); }

// The char16_t argument selects another overload, so this never recurses.
std::string Utf8(std::wstring_view text) { return Utf8(Utf16(text)); }

}  // namespace zelqua
