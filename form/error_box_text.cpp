#include "error_box_text.h"

#include <algorithm>
#include <cstddef>

namespace zelqua {

namespace {

constexpr std::u16string_view kEllipsis = u"\x2026";
constexpr std::string_view kUtf8Ellipsis = "\xE2\x80\xA6";

std::u16string_view Ellipsis(char16_t /*unit*/) { return kEllipsis; }
std::string_view Ellipsis(char /*unit*/) { return kUtf8Ellipsis; }

// Whether a code unit begins a character rather than continuing one: a low
// surrogate, or a UTF-8 byte 10xxxxxx, continues the character before it.
bool StartsCharacter(char16_t unit) { return unit < 0xDC00 || unit > 0xDFFF; }
bool StartsCharacter(char unit) { return (static_cast<unsigned char>(unit) & 0xC0U) != 0x80U; }

// Whether the character at the start of `rest` starts a new line in a message
// box.
bool StartsLineBreak(std::u16string_view rest) {
    const char16_t c = rest.front();
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == u'\x85' || c == u'\x2028' ||
           c == u'\x2029';
}
bool StartsLineBreak(std::string_view rest) {
    const char c = rest.front();
    return c == '\n' || c == '\r' || c == '\v' || c == '\f' || rest.starts_with("\xC2\x85") ||
           rest.starts_with("\xE2\x80\xA8") || rest.starts_with("\xE2\x80\xA9");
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

// What is left of half the box: at most half of its characters and fewer than
// half of its lines.
class HalfBox {
  public:
    // False, and nothing taken, when one more character does not fit.
    bool Take(bool lineBreak) {
        if (characters_ == kMaxShownCharacters / 2 ||
            (lineBreak && lines_ + 1 == kMaxShownLines / 2)) {
            return false;
        }
        ++characters_;
        lines_ += static_cast<int>(lineBreak);
        return true;
    }

  private:
    int characters_ = 0;
    int lines_ = 0;
};

// How many code units at the start hold whole characters that fit half the box.
template <typename Char>
std::size_t HeadLength(std::basic_string_view<Char> text) {
    HalfBox room;
    std::size_t length = 0;
    while (length < text.size() && room.Take(StartsLineBreak(text.substr(length)))) {
        ++length;
        while (length < text.size() && !StartsCharacter(text[length])) {
            ++length;
        }
    }
    return length;
}

// The same from the end.
template <typename Char>
std::size_t TailLength(std::basic_string_view<Char> text) {
    HalfBox room;
    std::size_t start = text.size();
    while (start > 0) {
        std::size_t previous = start - 1;
        while (previous > 0 && !StartsCharacter(text[previous])) {
            --previous;
        }
        if (!room.Take(StartsLineBreak(text.substr(previous)))) {
            break;
        }
        start = previous;
    }
    return text.size() - start;
}

template <typename Char>
bool FitsTheBox(std::basic_string_view<Char> text) {
    int characters = 0;
    int lines = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (StartsCharacter(text[at])) {
            ++characters;
            lines += static_cast<int>(StartsLineBreak(text.substr(at)));
        }
    }
    return characters <= kMaxShownCharacters && lines < kMaxShownLines;
}

template <typename Char>
std::basic_string<Char> Shortened(std::basic_string_view<Char> text) {
    if (FitsTheBox(text)) {
        return std::basic_string<Char>(text);
    }
    const std::size_t head = HeadLength(text);
    const std::size_t tail = TailLength(text);
    const auto ellipsis = Ellipsis(Char{});
    std::basic_string<Char> shown;
    shown.reserve(head + ellipsis.size() + tail);
    shown.append(text.substr(0, head));
    shown.append(ellipsis);
    shown.append(text.substr(text.size() - tail));
    return shown;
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

std::u16string ShortenedForBox(std::u16string_view text) { return Shortened(text); }

std::string ShortenedForBox(std::string_view text) { return Shortened(text); }

}  // namespace zelqua
