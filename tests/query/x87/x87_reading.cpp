#include "x87_reading.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace zelqua::x87 {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the range check is defined on the 80-bit extended format");

namespace {

constexpr char kDecimalSeparator = '.';

// Far beyond the format's decimal range (about ±4951), small enough that the
// arithmetic on exponents can never overflow.
constexpr long long kExponentCap = 100000;

// The largest value that can take one more digit without leaving 64 bits.
constexpr std::uint64_t kExactLimit = (std::numeric_limits<std::uint64_t>::max() - 9) / 10;

// Inside the reader a failed text is NaN, which no text can otherwise produce:
// an optional of an 80-bit value is passed through memory, and reloading it
// stalls the CPU long enough to double the cost of a short query.
constexpr long double kNotANumber = std::numeric_limits<long double>::quiet_NaN();

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One pass over the text, left to right; each reader advances the position.
class ExtendedReader {
  public:
    explicit ExtendedReader(std::string_view text) : text_(text) {}

    long double Read() {
        SkipSpaces();
        const bool negative = ReadSign();
        const std::size_t integerDigits = ReadMantissaDigits(false);
        std::size_t fractionDigits = 0;
        if (Accept(kDecimalSeparator)) {
            fractionDigits = ReadMantissaDigits(true);
        }
        if (integerDigits + fractionDigits == 0 || overflow_) {
            return kNotANumber;
        }
        long long exponent = 0;
        if ((Accept('E') || Accept('e')) && !ReadExponent(exponent)) {
            return kNotANumber;
        }
        SkipSpaces();
        if (pos_ != text_.size()) {
            return kNotANumber;
        }
        return Scale(negative ? -Mantissa() : Mantissa(), exponent - fractionScale_);
    }

  private:
    [[nodiscard]] bool AtDigit() const { return pos_ < text_.size() && IsDigit(text_[pos_]); }

    bool Accept(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    void SkipSpaces() {
        while (Accept(' ')) {
        }
    }

    bool ReadSign() { return !Accept('+') && Accept('-'); }

    // Integers below 2^64 are exact in the extended format, so while the value
    // stays there an integer accumulator gives the very same digit-by-digit
    // result, only faster; beyond it the extended format takes over and the
    // reading stops at the first digit that passes the largest finite value.
    std::size_t ReadMantissaDigits(bool isFraction) {
        const std::size_t start = pos_;
        for (; AtDigit(); ++pos_) {
            const auto digit = static_cast<unsigned>(text_[pos_] - '0');
            if (exact_ && exactMantissa_ <= kExactLimit) {
                exactMantissa_ = exactMantissa_ * 10 + digit;
            } else if (!AccumulateExtended(digit)) {
                ++pos_;
                break;
            }
            if (isFraction && fractionScale_ < kExponentCap) {
                ++fractionScale_;
            }
        }
        return pos_ - start;
    }

    bool AccumulateExtended(unsigned digit) {
        if (exact_) {
            mantissa_ = static_cast<long double>(exactMantissa_);
            exact_ = false;
        }
        mantissa_ = mantissa_ * 10.0L + static_cast<long double>(digit);
        overflow_ = !std::isfinite(mantissa_);
        return !overflow_;
    }

    [[nodiscard]] long double Mantissa() const {
        return exact_ ? static_cast<long double>(exactMantissa_) : mantissa_;
    }

    bool ReadExponent(long long& exponent) {
        const bool negative = ReadSign();
        const std::size_t start = pos_;
        for (; AtDigit(); ++pos_) {
            exponent = std::min(exponent * 10 + (text_[pos_] - '0'), kExponentCap);
        }
        if (negative) {
            exponent = -exponent;
        }
        return pos_ != start;
    }

    static long double Scale(long double mantissa, long long exponent) {
        if (exponent == 0 || mantissa == 0.0L) {
            return mantissa;
        }
        // Two half steps, so that a small mantissa with a large exponent does
        // not overflow on the power alone.
        const long long half = exponent / 2;
        const long double scaled = mantissa * std::pow(10.0L, static_cast<long double>(half)) *
                                   std::pow(10.0L, static_cast<long double>(exponent - half));
        if (!std::isfinite(scaled)) {
            return kNotANumber;
        }
        return scaled;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::uint64_t exactMantissa_ = 0;
    bool exact_ = true;
    long double mantissa_ = 0.0L;
    long long fractionScale_ = 0;
    bool overflow_ = false;
};

}  // namespace

std::optional<long double> TextToExtended(std::string_view text) {
    const long double value = ExtendedReader(text).Read();
    if (std::isnan(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace zelqua::x87
