#include "utf16.h"

#include <cstddef>

namespace zelqua {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

unsigned ByteAt(std::string_view text, std::size_t at) {
    return static_cast<unsigned char>(text[at]);
}

// The bytes that may follow a lead byte: continuation bytes, fewer after the
// leads of which some followers would give an overlong form, a surrogate or a
// code above U+10FFFF.
struct Sequence {
    std::size_t length = 0;
    char32_t bits = 0;
    unsigned secondLow = 0x80;
    unsigned secondHigh = 0xBF;
};

Sequence SequenceFrom(unsigned lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return {2, lead & 0x1FU};
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return {3, lead & 0x0FU, lead == 0xE0 ? 0xA0U : 0x80U, lead == 0xED ? 0x9FU : 0xBFU};
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return {4, lead & 0x07U, lead == 0xF0 ? 0x90U : 0x80U, lead == 0xF4 ? 0x8FU : 0xBFU};
    }
    return {};
}

// The character that starts at `at`, which moves past it; past the longest
// well-formed beginning only, when the character is broken.
char32_t NextCharacter(std::string_view utf8, std::size_t& at) {
    const unsigned lead = ByteAt(utf8, at++);
    if (lead < 0x80) {
        return lead;
    }
    Sequence sequence = SequenceFrom(lead);
    if (sequence.length == 0) {
        return kReplacement;
    }
    for (std::size_t follower = 1; follower < sequence.length; ++follower) {
        if (at == utf8.size() || ByteAt(utf8, at) < sequence.secondLow ||
            ByteAt(utf8, at) > sequence.secondHigh) {
            return kReplacement;
        }
        sequence.bits = (sequence.bits << 6U) | (ByteAt(utf8, at++) & 0x3FU);
        sequence.secondLow = 0x80;
        sequence.secondHigh = 0xBF;
    }
    return sequence.bits;
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The character that starts at `at`, which moves past it.
char32_t NextCharacter(std::u16string_view utf16, std::size_t& at) {
    const char16_t unit = utf16[at++];
    if (IsHighSurrogate(unit) && at < utf16.size() && IsLowSurrogate(utf16[at])) {
        return 0x10000 + ((char32_t{unit} - 0xD800) << 10U) + (char32_t{utf16[at++]} - 0xDC00);
    }
    return IsHighSurrogate(unit) || IsLowSurrogate(unit) ? kReplacement : unit;
}

void Append(std::u16string& text, char32_t code) {
    if (code > 0xFFFF) {
        code -= 0x10000;
        text += static_cast<char16_t>(0xD800 + (code >> 10U));
        code = 0xDC00 + (code & 0x3FFU);
    }
    text += static_cast<char16_t>(code);
}

void Append(std::string& text, char32_t code) {
    const auto append = [&text](char32_t bits) { text += static_cast<char>(bits); };
    if (code < 0x80) {
        append(code);
    } else if (code < 0x800) {
        append(0xC0 | (code >> 6U));
        append(0x80 | (code & 0x3FU));
    } else if (code < 0x10000) {
        append(0xE0 | (code >> 12U));
        append(0x80 | ((code >> 6U) & 0x3FU));
        append(0x80 | (code & 0x3FU));
    } else {
        append(0xF0 | (code >> 18U));
        append(0x80 | ((code >> 12U) & 0x3FU));
        append(0x80 | ((code >> 6U) & 0x3FU));
        append(0x80 | (code & 0x3FU));
    }
}

// Each character of the source, appended in the other form.
template <typename Text, typename Source>
Text Converted(Source source) {
    Text text;
    text.reserve(source.size());
    for (std::size_t at = 0; at < source.size();) {
        Append(text, NextCharacter(source, at));
    }
    return text;
}

}  // namespace

std::u16string Utf16(std::string_view utf8) { return Converted<std::u16string>(utf8); }

std::string Utf8(std::u16string_view utf16) { return Converted<std::string>(utf16); }

}  // namespace zelqua
