#include "error_box_text.h"

#include <algorithm>
#include <cstddef>

namespace zelqua {

namespace {

constexpr char16_t kEllipsis = u'\x2026';

// Characters that start a new line in a message box.
bool IsLineBreak(char16_t c) {
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == u'\x85' || c == u'\x2028' ||
           c == u'\x2029';
}

// Only the letters a file name is likely to hold have a lower case here:
// Latin (ASCII and Latin-1), Greek and Cyrillic capitals.
char16_t ToLower(char16_t c) {
    const bool latin = (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
    const bool greek = c >= 0x391 && c <= 0x3A9 && c != 0x3A2;
    const bool cyrillic = c >= 0x410 && c <= 0x42F;
    if (latin || greek || cyrillic) {
        return static_cast<char16_t>(c + 0x20);
    }
    if (c >= 0x400 && c <= 0x40F) {
        return static_cast<char16_t>(c + 0x50);
    }
    return c;
}

// How many characters from one end fit the budget of half the box: at most half
// of the characters and fewer than half of the lines.
std::size_t EndLength(std::u16string_view text, bool fromStart) {
    constexpr std::size_t kCharacters = kMaxShownCharacters / 2;
    constexpr int kLines = kMaxShownLines / 2;
    int lines = 0;
    std::size_t length = 0;
    while (length < kCharacters && length < text.size()) {
        const char16_t c = fromStart ? text[length] : text[text.size() - 1 - length];
        if (IsLineBreak(c) && ++lines >= kLines) {
            break;
        }
        ++length;
    }
    return length;
}

bool FitsTheBox(std::u16string_view text) {
    if (text.size() > static_cast<std::size_t>(kMaxShownCharacters)) {
        return false;
    }
    const auto breaks = std::count_if(text.begin(), text.end(), IsLineBreak);
    return breaks < kMaxShownLines;
}

}  // namespace

std::u16string ErrorBoxText(std::u16string_view message) {
    std::u16string text(message);
    if (!text.empty() && text.back() > u'.') {
        text += u'.';
    }
    return text;
}

std::u16string TitleFromExecutable(std::u16string_view executablePath) {
    const std::size_t separator = executablePath.find_last_of(u"/\\");
    std::u16string_view name = separator == std::u16string_view::npos
                                   ? executablePath
                                   : executablePath.substr(separator + 1);
    name = name.substr(0, name.find(u'.'));
    std::u16string title(name);
    if (!title.empty()) {
        std::transform(title.begin() + 1, title.end(), title.begin() + 1, ToLower);
    }
    return title;
}

std::u16string ShortenedForBox(std::u16string_view text) {
    if (FitsTheBox(text)) {
        return std::u16string(text);
    }
    const std::size_t head = EndLength(text, true);
    const std::size_t tail = EndLength(text, false);
    std::u16string shown;
    shown.reserve(head + 1 + tail);
    shown.append(text.substr(0, head));
    shown += kEllipsis;
    shown.append(text.substr(text.size() - tail));
    return shown;
}

}  // namespace zelqua
