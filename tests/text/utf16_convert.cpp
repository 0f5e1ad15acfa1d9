// Converts text given in hexadecimal, one piece a line, for a test that holds
// the answers against another decoder: "8 E4BDA0" is UTF-8 and prints the
// UTF-16 code units ("4F60"), "16 D83DDE00" is UTF-16 and prints the UTF-8
// bytes ("F09F9880"). Hexadecimal keeps every byte safe in a pipe on any
// system, Windows' text mode included.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "utf16.h"

namespace {

unsigned HexDigit(char c) {
    return c <= '9' ? static_cast<unsigned>(c - '0') : static_cast<unsigned>(c - 'A' + 10);
}

// The hexadecimal text read in pieces of `digits` digits each.
template <typename Text>
Text FromHex(std::string_view hex, std::size_t digits) {
    Text text;
    for (std::size_t at = 0; at + digits <= hex.size(); at += digits) {
        unsigned value = 0;
        for (std::size_t i = 0; i < digits; ++i) {
            value = (value << 4U) | HexDigit(hex[at + i]);
        }
        text += static_cast<typename Text::value_type>(value);
    }
    return text;
}

template <typename Text>
std::string ToHex(const Text& text, int digits) {
    std::string hex;
    for (const auto unit : text) {
        char piece[8];
        std::snprintf(
            piece, sizeof piece, "%0*X", digits,
            static_cast<unsigned>(static_cast<std::make_unsigned_t<decltype(unit)>>(unit)));
        hex += piece;
    }
    return hex;
}

}  // namespace

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::size_t space = line.find(' ');
        const std::string_view kind = std::string_view(line).substr(0, space);
        const std::string_view hex = space == std::string::npos
                                         ? std::string_view()
                                         : std::string_view(line).substr(space + 1);
        if (kind == "8") {
            std::cout << ToHex(zelqua::Utf16(FromHex<std::string>(hex, 2)), 4) << '\n';
        } else {
            std::cout << ToHex(zelqua::Utf8(FromHex<std::u16string>(hex, 4)), 2) << '\n';
        }
    }
    return 0;
}
