#pragma once

#include <string>
#include <string_view>

namespace zelqua {

// UTF-8, the program's own text, and UTF-16, Windows' text, at the boundary
// with Windows. An unpaired surrogate becomes U+FFFD, as Windows converts it.
// Windows only.
std::string Utf8(std::wstring_view text);
std::wstring Utf16(std::string_view text);

}  // namespace zelqua
