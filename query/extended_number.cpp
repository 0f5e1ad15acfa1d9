#include "extended_number.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace zelqua {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Up to 68 bits: a 64-bit significand times ten, or shifted by a few bits
// with a digit added.
struct Wide {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
};

Wide TimesTen(std::uint64_t value) {
    const std::uint64_t eight = value << 3;
    const std::uint64_t low = eight + (value << 1);
    const std::uint64_t carry = low < eight ? 1 : 0;
    return {(value >> 61) + (value >> 63) + carry, low};
}

// A whole number as the extended format holds it: significand * 2^scale.
class Extended {
  public:
    explicit Extended(std::uint64_t exact) : significand_(exact) {}

    // v * 10 + d, rounded after the product and again after the sum, as the
    // FPU rounds each operation. False once the value is past the largest.
    bool AppendDigit(unsigned digit) {
        Round(TimesTen(significand_));
        // Half a unit in the last place is 16 from a scale of 5 on, so a
        // digit added there rounds back to the same value.
        if (scale_ < kDigitVanishesScale) {
            Round(ShiftedPlus(digit), 0);
        }
        return scale_ <= kLargestScale;
    }

  private:
    static constexpr int kLargestScale = 16383 - 63;
    static constexpr int kDigitVanishesScale = 5;

    [[nodiscard]] Wide ShiftedPlus(unsigned digit) const {
        Wide wide{scale_ == 0 ? 0 : significand_ >> (64 - scale_), significand_ << scale_};
        wide.low += digit;
        wide.high += wide.low < digit ? 1 : 0;
        return wide;
    }

    void Round(Wide wide) { Round(wide, scale_); }

    // To 64 significant bits, to nearest with ties to even.
    void Round(Wide wide, int scale) {
        const auto excess = static_cast<int>(std::bit_width(wide.high));
        if (excess == 0) {
            significand_ = wide.low;
            scale_ = scale;
            return;
        }
        const std::uint64_t dropped = wide.low & ((std::uint64_t{1} << excess) - 1);
        const std::uint64_t half = std::uint64_t{1} << (excess - 1);
        std::uint64_t kept = (wide.high << (64 - excess)) | (wide.low >> excess);
        scale += excess;
        if (dropped > half || (dropped == half && (kept & 1) != 0)) {
            ++kept;
            // All ones rounded up: 2^64, which is exact one bit lower.
            if (kept == 0) {
                kept = std::uint64_t{1} << 63;
                ++scale;
            }
        }
        significand_ = kept;
        scale_ = scale;
    }

    std::uint64_t significand_;
    int scale_ = 0;
};

// The largest value that can take one more digit without leaving 64 bits.
constexpr std::uint64_t kExactLimit = (std::numeric_limits<std::uint64_t>::max() - 9) / 10;

// Whether digits (all of them ASCII digits) keep within the format. Below
// 2^64 every integer is exact in the format, so an integer accumulator gives
// the same value as the format would, only faster.
bool DigitsFit(std::string_view digits) {
    std::uint64_t exact = 0;
    std::size_t next = 0;
    for (; next < digits.size() && exact <= kExactLimit; ++next) {
        exact = exact * 10 + static_cast<unsigned>(digits[next] - '0');
    }
    Extended value(exact);
    for (; next < digits.size(); ++next) {
        if (!value.AppendDigit(static_cast<unsigned>(digits[next] - '0'))) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsExtendedNumber(std::string_view text) {
    std::size_t pos = text.find_first_not_of(' ');
    if (pos != std::string_view::npos && (text[pos] == '+' || text[pos] == '-')) {
        ++pos;
    }
    const std::size_t end = text.find_last_not_of(' ') + 1;
    if (pos >= end) {
        return false;
    }
    const std::string_view digits = text.substr(pos, end - pos);
    for (const char c : digits) {
        if (!IsDigit(c)) {
            return false;
        }
    }
    return DigitsFit(digits);
}

}  // namespace zelqua
