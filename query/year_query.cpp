#include "year_query.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "text_to_extended.h"

namespace zelqua {

namespace {

// Lambdas rather than functions, so that the algorithms inline them.
constexpr auto IsBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };

ResultLine Red(std::string_view text) { return {text, kRed}; }

ResultLine Blue(std::string_view text) { return {text, kBlue}; }

// Just past the largest year: what any longer run of digits reads as.
constexpr std::int64_t kPastMaxYear = std::int64_t{kMaxYear} + 1;
constexpr std::size_t kMaxYearDigits = 10;

// The stripped text read as an optional '-' and ASCII digits.
struct IntegerReading {
    bool isInteger = false;
    bool negative = false;
    // At most kPastMaxYear, so that any length of digits fits.
    std::int64_t magnitude = 0;
};

IntegerReading ReadInteger(std::string_view trimmed) {
    IntegerReading reading;
    // Without a branch: in a stream of years the sign is anyone's guess.
    reading.negative = !trimmed.empty() && trimmed.front() == '-';
    trimmed.remove_prefix(reading.negative ? 1 : 0);
    // Past twenty digits the value wraps around harmlessly: the count of
    // digits decides then. No saturating step per digit, which would lengthen
    // the chain of arithmetic that a short entry waits on.
    std::uint64_t value = 0;
    for (const char c : trimmed) {
        const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
        if (digit > 9) {
            return reading;
        }
        value = value * 10 + digit;
    }
    reading.isInteger = true;
    // Leading zeros add nothing to the value, however many there are.
    const std::size_t leadingZeros = std::min(trimmed.find_first_not_of('0'), trimmed.size());
    reading.magnitude = trimmed.size() - leadingZeros > kMaxYearDigits
                            ? kPastMaxYear
                            : std::min(static_cast<std::int64_t>(value), kPastMaxYear);
    return reading;
}

bool HasOnlySpacesAround(std::string_view rawText, std::string_view trimmed) {
    constexpr auto isSpace = [](char c) { return c == ' '; };
    return std::all_of(rawText.data(), trimmed.data(), isSpace) &&
           std::all_of(trimmed.data() + trimmed.size(), rawText.data() + rawText.size(), isSpace);
}

// The mark for text that is no number: a line without text, which no answer
// ever is, and cheaper on the short path than an optional or an exception.
constexpr ResultLine kNotANumber{};

// For integer text the digits alone settle a year in range, with no need for
// the 80-bit reading, which costs several times more than a short query. The
// number reader is left with what they cannot settle: digits beyond the range
// (beyond the reader's largest value they are no number at all), blanks only,
// or blanks other than spaces around the digits, which the reader refuses.
ResultLine OutOfRangeIfNumber(std::string_view rawText) {
    return TextToExtended(rawText) ? Red(messages::kOutOfRange) : kNotANumber;
}

ResultLine Answer(std::string_view rawText) {
    if (rawText.empty()) {
        return Red(messages::kEmpty);
    }
    const std::string_view trimmed = StripBlanks(rawText);
    const IntegerReading reading = ReadInteger(trimmed);
    if (!reading.isInteger) {
        return Red(messages::kNotInteger);
    }
    if (trimmed == "-") {
        return Red(messages::kLoneMinus);
    }
    if (reading.magnitude > kMaxYear || trimmed.empty() || !HasOnlySpacesAround(rawText, trimmed)) {
        return OutOfRangeIfNumber(rawText);
    }
    const auto year = static_cast<Year>(reading.negative ? -reading.magnitude : reading.magnitude);
    if (year == 0) {
        return Red(messages::kYearZero);
    }
    return IsExtendedLeapYear(year) ? Blue(messages::kLeap) : Red(messages::kCommon);
}

}  // namespace

ConversionError::ConversionError(std::string_view rawText)
    : message_(std::make_shared<const std::string>(
          std::string(messages::kNotANumberOpening).append(rawText).append(
              messages::kNotANumberClosing))) {}

std::string_view StripBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsIntegerText(std::string_view text) { return ReadInteger(StripBlanks(text)).isInteger; }

ResultLine QueryYearOrBlank(std::string_view rawText) { return Answer(rawText); }

ResultLine QueryYear(std::string_view rawText) {
    const ResultLine line = Answer(rawText);
    if (line.text.empty()) {
        throw ConversionError(rawText);
    }
    return line;
}

}  // namespace zelqua
