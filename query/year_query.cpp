#include "year_query.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "eight_digits_at_a_time.h"
#include "extended_number.h"

namespace zelqua {

namespace {

// Lambdas rather than functions, so that the algorithms inline them.
constexpr auto IsBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };

constexpr ResultLine Red(std::string_view text) { return {text, kRed}; }

constexpr ResultLine Blue(std::string_view text) { return {text, kBlue}; }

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

// Digits one at a time. Past twenty digits the value wraps around
// harmlessly: the count of digits decides then. No saturating step per digit,
// which would lengthen the chain of arithmetic that a short entry waits on.
[[gnu::always_inline]] inline std::optional<std::uint64_t> ReadDigitsOneByOne(
    std::string_view digits) {
    std::uint64_t value = 0;
    for (const char c : digits) {
        const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
        if (digit > 9) {
            return std::nullopt;
        }
        value = value * 10 + digit;
    }
    // Leading zeros add nothing to the value, however many there are.
    if (digits.size() > kMaxYearDigits &&
        digits.size() - std::min(digits.find_first_not_of('0'), digits.size()) > kMaxYearDigits) {
        return static_cast<std::uint64_t>(kPastMaxYear);
    }
    return value;
}

[[gnu::always_inline]] inline IntegerReading ReadInteger(std::string_view trimmed) {
    IntegerReading reading;
    // Without a branch: in a stream of years the sign is anyone's guess.
    reading.negative = trimmed.starts_with('-');
    trimmed.remove_prefix(static_cast<std::size_t>(reading.negative));
    const std::optional<std::uint64_t> magnitude = eight_digits::FitsTwoWords(trimmed)
                                                       ? eight_digits::ReadDigitsByWords(trimmed)
                                                       : ReadDigitsOneByOne(trimmed);
    reading.isInteger = magnitude.has_value();
    reading.magnitude = std::min(static_cast<std::int64_t>(magnitude.value_or(0)), kPastMaxYear);
    return reading;
}

// Out of line: few entries have blanks around them, and the steps stay short
// without it.
[[gnu::noinline]] bool HasOnlySpacesAround(std::string_view rawText, std::string_view trimmed) {
    constexpr auto isSpace = [](char c) { return c == ' '; };
    return std::all_of(rawText.data(), trimmed.data(), isSpace) &&
           std::all_of(trimmed.data() + trimmed.size(), rawText.data() + rawText.size(), isSpace);
}

// Indexed by Verdict, kNotANumber left out.
constexpr std::array<ResultLine, static_cast<std::size_t>(Verdict::kNotANumber)> kLines = {
    Red(messages::kEmpty),      Red(messages::kLoneMinus), Red(messages::kNotInteger),
    Red(messages::kOutOfRange), Red(messages::kYearZero),  Blue(messages::kLeap),
    Red(messages::kCommon),
};

// Whether text may be an integer, as far as its first character tells: a blank,
// a '-' or a digit. A bit looked up, not a comparison per kind, which would let
// the compiler split the path of a bare year in two on its sign.
bool MayStartInteger(char first) {
    constexpr std::uint64_t kBlanks = (std::uint64_t{1} << 33) - 1;
    constexpr std::uint64_t kMinus = std::uint64_t{1} << '-';
    constexpr std::uint64_t kDigits = std::uint64_t{0x3FF} << '0';
    constexpr unsigned kBits = 64;
    const auto code = static_cast<unsigned char>(first);
    return code < kBits && (((kBlanks | kMinus | kDigits) >> code) & 1U) != 0;
}

bool IsLoneMinus(std::string_view trimmed) { return trimmed == "-"; }

// The number is read from the raw text, which may hold spaces around the
// digits but no other blank, and needs a digit. Integer text with no blanks
// around it never comes here: JudgeYear answers it as a bare year.
bool HasNoNumberAround(std::string_view rawText, std::string_view trimmed) {
    return trimmed.empty() || !HasOnlySpacesAround(rawText, trimmed);
}

bool IsOutOfRange(const IntegerReading& reading) { return reading.magnitude > kMaxYear; }

// Digits beyond the range may also be beyond the 80-bit format's largest value,
// which makes them no number at all. Only they go to the number reader, which
// costs several times more than a short query.
[[gnu::cold, gnu::noinline]] Verdict OutOfRangeIfNumber(std::string_view rawText) {
    return IsExtendedNumber(rawText) ? Verdict::kOutOfRange : Verdict::kNotANumber;
}

// The answer for a common year and for a leap year. Looked up, not chosen by a
// conditional, which the compiler may make a branch once the query is inlined:
// in a stream of years the processor would mispredict it one time in four.
constexpr std::array<Verdict, 2> kCommonOrLeap{Verdict::kCommon, Verdict::kLeap};

bool IsYearZero(const IntegerReading& reading) { return reading.magnitude == 0; }

Year YearOf(const IntegerReading& reading) {
    return static_cast<Year>(reading.negative ? -reading.magnitude : reading.magnitude);
}

// The steps from the range on, for integer text with nothing but spaces
// around it.
[[gnu::always_inline]] inline Verdict JudgeInteger(std::string_view rawText,
                                                   const IntegerReading& reading) {
    if (IsOutOfRange(reading)) {
        return OutOfRangeIfNumber(rawText);
    }
    if (IsYearZero(reading)) {
        return Verdict::kYearZero;
    }
    const bool leap = IsExtendedLeapYear(YearOf(reading));
    return kCommonOrLeap[leap];
}

// The steps in the order of their answers: the first check that holds decides.
// Kept out of line, so that the bare years' path stays short.
[[gnu::noinline]] Verdict JudgeAnyText(std::string_view rawText) {
    if (rawText.empty()) {
        return Verdict::kEmpty;
    }
    const std::string_view trimmed = StripBlanks(rawText);
    if (IsLoneMinus(trimmed)) {
        return Verdict::kLoneMinus;
    }
    const IntegerReading reading = ReadInteger(trimmed);  // IsIntegerText's reading
    if (!reading.isInteger) {
        return Verdict::kNotInteger;
    }
    if (HasNoNumberAround(rawText, trimmed)) {
        return Verdict::kNotANumber;
    }
    return JudgeInteger(rawText, reading);
}

// An optional '-' and at least one digit, with nothing around them.
bool IsBareInteger(std::string_view rawText, const IntegerReading& reading) {
    return reading.isInteger && rawText.size() > static_cast<std::size_t>(reading.negative);
}

}  // namespace

ConversionError::ConversionError(std::string_view rawText)
    : message_(std::make_shared<const std::string>(std::string(messages::kNotANumberOpening)
                                                       .append(rawText)
                                                       .append(messages::kNotANumberClosing))) {}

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

// A bare year, the usual entry, passes the first three steps as it stands and
// has no blanks to strip. Most text that is no integer shows it in its first
// character.
Verdict JudgeYear(std::string_view rawText) {
    if (!rawText.empty()) {
        if (!MayStartInteger(rawText.front())) {
            return Verdict::kNotInteger;
        }
        const IntegerReading reading = ReadInteger(rawText);
        if (IsBareInteger(rawText, reading)) {
            return JudgeInteger(rawText, reading);
        }
    }
    return JudgeAnyText(rawText);
}

ResultLine LineFor(Verdict verdict) { return kLines.at(static_cast<std::size_t>(verdict)); }

ResultLine QueryYear(std::string_view rawText) {
    const Verdict verdict = JudgeYear(rawText);
    if (verdict == Verdict::kNotANumber) {
        throw ConversionError(rawText);
    }
    return LineFor(verdict);
}

}  // namespace zelqua
