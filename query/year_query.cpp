#include "year_query.h"

#include <algorithm>
#include <optional>

#include "text_to_extended.h"

namespace zelqua {

namespace {

// Lambdas rather than functions, so that the algorithms inline them.
constexpr auto IsBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
constexpr auto IsAsciiDigit = [](char c) { return c >= '0' && c <= '9'; };

ResultLine Red(std::string_view text) { return {text, kRed}; }

ResultLine Blue(std::string_view text) { return {text, kBlue}; }

long double NumberOrThrow(std::string_view rawText) {
    const std::optional<long double> number = TextToExtended(rawText);
    if (!number) {
        throw ConversionError(rawText);
    }
    return *number;
}

bool IsInYearRange(long double number) {
    return number >= static_cast<long double>(kMinYear) &&
           number <= static_cast<long double>(kMaxYear);
}

// Only called on text that passed the character and range checks, so the
// value always fits; leading zeros are simply more digits of value zero. The
// range check's extended value would give the same year, but turning an 80-bit
// value into an integer switches the FPU's rounding mode, which costs more than
// reading the few digits again.
Year IntegerValue(std::string_view trimmed) {
    const bool negative = !trimmed.empty() && trimmed.front() == '-';
    if (negative) {
        trimmed.remove_prefix(1);
    }
    std::int64_t magnitude = 0;
    for (const char digit : trimmed) {
        magnitude = std::min<std::int64_t>(magnitude * 10 + (digit - '0'), kMaxYear);
    }
    return static_cast<Year>(negative ? -magnitude : magnitude);
}

bool IsIntegerBody(std::string_view trimmed) {
    if (!trimmed.empty() && trimmed.front() == '-') {
        trimmed.remove_prefix(1);
    }
    return std::all_of(trimmed.begin(), trimmed.end(), IsAsciiDigit);
}

}  // namespace

ConversionError::ConversionError(std::string_view rawText)
    : message_(std::make_shared<const std::string>("'" + std::string(rawText) +
                                                   "' is not a valid floating point value")) {}

std::string_view StripBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsIntegerText(std::string_view text) { return IsIntegerBody(StripBlanks(text)); }

ResultLine QueryYear(std::string_view rawText) {
    if (rawText.empty()) {
        return Red(messages::kEmpty);
    }
    const std::string_view trimmed = StripBlanks(rawText);
    if (trimmed == "-") {
        return Red(messages::kLoneMinus);
    }
    if (!IsIntegerBody(trimmed)) {
        return Red(messages::kNotInteger);
    }
    if (!IsInYearRange(NumberOrThrow(rawText))) {
        return Red(messages::kOutOfRange);
    }
    const Year year = IntegerValue(trimmed);
    if (year == 0) {
        return Red(messages::kYearZero);
    }
    return IsExtendedLeapYear(year) ? Blue(messages::kLeap) : Red(messages::kCommon);
}

}  // namespace zelqua
