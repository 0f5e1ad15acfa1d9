/*
 * Shortens the entry, then walks the result byte by byte, copying what may be shown and spelling
 * out control codes, so that the cut never splits an escape.
 */
#include "terminal_text.h"

#include "error_box_text.h"

namespace zelqua::console {

namespace {

bool IsControlCode(unsigned code) { return (code < 0x20 && code != '\t') || code == 0x7F; }

// U+0080 to U+009F, as UTF-8 writes them: 0xC2 and a second byte from 0x80 to
// 0x9F, which is the code itself.
bool IsC1Control(std::string_view text, std::size_t at) {
    // Reads past the view when `at` is the last byte, so the size check has to come before each
    // call.
    const auto next = [&text, at] { return static_cast<unsigned char>(text[at + 1]); };
    return static_cast<unsigned char>(text[at]) == 0xC2 && at + 1 < text.size() && next() >= 0x80 &&
           next() <= 0x9F;
}

// The code must be at most 0xFF, or the first digit's index leaves the table: 0x1B gives \x1B.
void AppendEscaped(std::string& shown, unsigned code) {
    constexpr std::string_view kHexDigits = "0123456789ABCDEF";
    shown += "\\x";
    shown += kHexDigits[code >> 4U];
    shown += kHexDigits[code & 0xFU];
}

}  // namespace

std::string ShownOnTerminal(std::string_view entry) {
    const std::string shortened = ShortenedForBox(entry);
    std::string shown;
    shown.reserve(shortened.size());
    for (std::size_t at = 0; at < shortened.size(); ++at) {
        const auto code = static_cast<unsigned char>(shortened[at]);
        if (IsC1Control(shortened, at)) {
            // Steps over 0xC2 and escapes the second byte alone: 0xC2 0x9B becomes \x9B.
            AppendEscaped(shown, static_cast<unsigned char>(shortened[++at]));
        } else if (IsControlCode(code)) {
            AppendEscaped(shown, code);
        } else {
            shown += shortened[at];
        }
    }
    return shown;
}

}  // namespace zelqua::console
