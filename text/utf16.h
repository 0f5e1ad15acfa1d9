#pragma once

#include <string>
#include <string_view>

namespace zelqua {

// UTF-8, the program's own text, and UTF-16, the text of the error box, of
// Windows and of JavaScript. What is not well formed (a byte outside any UTF-8
// character, an unpaired surrogate) becomes U+FFFD: one for each longest
// piece that begins a character, as a browser's TextDecoder reads it, and one
// for each unpaired surrogate, as Windows converts it.
std::u16string Utf16(std::string_view utf8);
std::string Utf8(std::u16string_view utf16);

}  // namespace zelqua
