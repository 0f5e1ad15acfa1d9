#pragma once

// The tuned part of reading a bare year: its digits eight at a time, in two
// words, for the year query alone. What it reads is what the plain reading in
// year_query.cpp reads one digit at a time.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace zelqua::eight_digits {

// Nine to sixteen digits, the length of most years in a stream of them, eight
// at a time: two words that overlap cover them all, so a year costs the same
// whatever its length, and the processor has no loop's end to mispredict.
constexpr std::size_t kWordDigits = 8;
constexpr std::uint64_t kLowNibbles = 0x0F0F0F0F0F0F0F0F;

inline std::uint64_t LoadWord(const char* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Whether all eight bytes are ASCII digits: the high nibble is 3, and stays 3
// when 6 is added.
inline bool AreAllDigits(std::uint64_t word) {
    constexpr std::uint64_t kHighNibbles = ~kLowNibbles;
    constexpr std::uint64_t kSixes = 0x0606060606060606;
    constexpr std::uint64_t kThrees = 0x3333333333333333;
    return ((word & kHighNibbles) | (((word + kSixes) & kHighNibbles) >> 4)) == kThrees;
}

// The value of eight digit values, the first in the lowest byte: pairs, then
// fours, then the eight, each step one multiplication.
inline std::uint64_t EightDigitsValue(std::uint64_t digitValues) {
    digitValues = (digitValues * (10 * 256 + 1)) >> 8;
    digitValues = ((digitValues & 0x00FF00FF00FF00FF) * (100 * 65536 + 1)) >> 16;
    return ((digitValues & 0x0000FFFF0000FFFF) * ((std::uint64_t{10000} << 32) + 1)) >> 32;
}

[[gnu::always_inline]] inline std::optional<std::uint64_t> ReadDigitsByWords(
    std::string_view digits) {
    const std::uint64_t head = LoadWord(digits.data());
    const std::uint64_t tail = LoadWord(digits.data() + digits.size() - kWordDigits);
    if (!AreAllDigits(head) || !AreAllDigits(tail)) {
        return std::nullopt;
    }
    // The head's digits that the tail does not hold, moved up so that zeros
    // lead them.
    const std::size_t headOnly = digits.size() - kWordDigits;
    const std::uint64_t headValue =
        EightDigitsValue((head & kLowNibbles) << (8 * (kWordDigits - headOnly)));
    return headValue * 100000000 + EightDigitsValue(tail & kLowNibbles);
}

inline bool FitsTwoWords(std::string_view digits) {
    return std::endian::native == std::endian::little && digits.size() > kWordDigits &&
           digits.size() <= 2 * kWordDigits;
}

}  // namespace zelqua::eight_digits
