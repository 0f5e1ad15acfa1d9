#include "year_query.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "text_to_extended.h"

namespace zelqua {

namespace {

// Lambdas rather than functions, so that the algorithms inline them.
constexpr auto IsBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
constexpr auto IsAsciiDigit = [](char c) { return c >= '0' && c <= '9'; };

ResultLine Red(std::string_view text) { return {text, kRed}; }

ResultLine Blue(std::string_view text) { return {text, kBlue}; }

// Just past the largest year: where reading the digits of a year may stop.
constexpr std::int64_t kPastMaxYear = std::int64_t{kMaxYear} + 1;

// The stripped text read as an optional '-' and ASCII digits, in one pass.
struct IntegerReading {
    bool isInteger = true;
    bool negative = false;
    // Saturates at kPastMaxYear, so any length of digits fits; leading zeros
    // are simply more digits of value zero.
    std::int64_t magnitude = 0;
};

IntegerReading ReadInteger(std::string_view trimmed) {
    IntegerReading reading;
    if (!trimmed.empty() && trimmed.front() == '-') {
        reading.negative = true;
        trimmed.remove_prefix(1);
    }
    for (const char c : trimmed) {
        if (!IsAsciiDigit(c)) {
            reading.isInteger = false;
            break;
        }
        reading.magnitude = std::min(reading.magnitude * 10 + (c - '0'), kPastMaxYear);
    }
    return reading;
}

bool HasOnlySpacesAround(std::string_view rawText, std::string_view trimmed) {
    constexpr auto isSpace = [](char c) { return c == ' '; };
    return std::all_of(rawText.data(), trimmed.data(), isSpace) &&
           std::all_of(trimmed.data() + trimmed.size(), rawText.data() + rawText.size(), isSpace);
}

// A line without text, which no answer is: the mark for text that is no number,
// cheaper on the short path than an optional or an exception.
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

std::optional<ResultLine> QueryYearIfNumber(std::string_view rawText) {
    const ResultLine line = Answer(rawText);
    if (line.text.empty()) {
        return std::nullopt;
    }
    return line;
}

ResultLine QueryYear(std::string_view rawText) {
    const ResultLine line = Answer(rawText);
    if (line.text.empty()) {
        throw ConversionError(rawText);
    }
    return line;
}

}  // namespace zelqua
