#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace zelqua {

// UTF-8 and UTF-16 at the boundary with Windows. An unpaired surrogate becomes
// U+FFFD, as Windows converts it.
std::string Utf8(std::wstring_view text);
std::wstring Utf16(std::string_view text);

// A window's text: a control's contents, a window's caption.
std::wstring WindowText(HWND window);

}  // namespace zelqua
