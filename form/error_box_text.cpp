#include "error_box_text.h"

#include <algorithm>
#include <cstddef>

namespace zelqua {

namespace {

constexpr std::u16string_view kEllipsis = u"\x2026";
constexpr std::string_view kUtf8Ellipsis = "\xE2\x80\xA6";

std::u16string_view Ellipsis(char16_t /*unit*/) { return kEllipsis; }
std::string_view Ellipsis(char /*unit*/) { return kUtf8Ellipsis; }

// Where the character that starts at `at` ends, and where the one that ends
// at `end` starts. A low surrogate continues a character only right after a
// high one; a UTF-8 byte 10xxxxxx only within the length that the lead byte
// before it gives. Any other code unit is a character of its own, as a
// broken one shows, so that text of such units is shortened too.
bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

std::size_t CharacterEnd(std::u16string_view text, std::size_t at) {
    const bool pair =
        IsHighSurrogate(text[at]) && at + 1 < text.size() && IsLowSurrogate(text[at + 1]);
    return at + 1 + static_cast<std::size_t>(pair);
}
std::size_t CharacterStart(std::u16string_view text, std::size_t end) {
    // end >= 2 is never false: the tail never reaches the first unit.
    // GCOVR_EXCL_BR_START
    const bool pair = end >= 2 && IsLowSurrogate(text[end - 1]) && IsHighSurrogate(text[end - 2]);
    // GCOVR_EXCL_BR_STOP
    return end - 1 - static_cast<std::size_t>(pair);
}

bool IsContinuation(char unit) { return (static_cast<unsigned char>(unit) & 0xC0U) == 0x80U; }

// How many bytes a character that starts with this byte has.
std::size_t LengthFromLead(char unit) {
    const auto lead = static_cast<unsigned char>(unit);
    if (lead >= 0xF8) {
        return 1;
    }
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

std::size_t CharacterEnd(std::string_view text, std::size_t at) {
    const std::size_t limit = std::min(text.size(), at + LengthFromLead(text[at]));
    std::size_t end = at + 1;
    while (end < limit && IsContinuation(text[end])) {
        ++end;
    }
    return end;
}
std::size_t CharacterStart(std::string_view text, std::size_t end) {
    constexpr std::size_t kLongest = 4;
    for (std::size_t back = 1; back <= std::min(kLongest, end); ++back) {
        if (!IsContinuation(text[end - back])) {
            return LengthFromLead(text[end - back]) >= back ? end - back : end - 1;
        }
    }
    return end - 1;
}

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

// What is left of a box, or of a part of one: a number of characters, and
// fewer line breaks than a number of lines.
class Room {
  public:
    Room(int characters, int lines) : characters_(characters), lines_(lines) {}

    // False, and nothing taken, when one more character does not fit.
    bool Take(bool lineBreak) {
        if (characters_ == 0 || (lineBreak && lines_ == 1)) {
            return false;
        }
        --characters_;
        lines_ -= static_cast<int>(lineBreak);
        return true;
    }

  private:
    int characters_;
    int lines_;
};

Room WholeBox() { return {kMaxShownCharacters, kMaxShownLines}; }
Room HalfBox() { return {kMaxShownCharacters / 2, kMaxShownLines / 2}; }

// How many code units at the start hold whole characters that fit the room.
template <typename Char>
std::size_t HeadLength(std::basic_string_view<Char> text, Room room) {
    std::size_t length = 0;
    while (length < text.size() && room.Take(StartsLineBreak(text.substr(length)))) {
        length = CharacterEnd(text, length);
    }
    return length;
}

// The same from the end, for text that does not fit the whole box.
template <typename Char>
std::size_t TailLength(std::basic_string_view<Char> text, Room room) {
    std::size_t start = text.size();
    // Never false: half the box never holds all of text too long for the
    // whole box. It keeps a wrong call within the text.
    while (start > 0) {  // GCOVR_EXCL_BR_LINE
        const std::size_t previous = CharacterStart(text, start);
        if (!room.Take(StartsLineBreak(text.substr(previous)))) {
            break;
        }
        start = previous;
    }
    return text.size() - start;
}

template <typename Char>
std::basic_string<Char> Shortened(std::basic_string_view<Char> text) {
    if (HeadLength(text, WholeBox()) == text.size()) {
        return std::basic_string<Char>(text);
    }
    const std::size_t head = HeadLength(text, HalfBox());
    const std::size_t tail = TailLength(text, HalfBox());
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
