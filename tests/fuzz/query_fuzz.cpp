// Feeds arbitrary bytes to the year query and checks every answer against a
// second model of the query, built here from the rules alone: one pass of a
// state machine over the bytes instead of trimming and re-reading, the range
// decided on the digit string instead of a floating-point value, and the
// overflow of the extended format emulated in integer arithmetic instead of
// computed on the FPU. Any disagreement aborts with both answers printed.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "year_query.h"

namespace {

constexpr zelqua::Rgb kModelRed{255, 0, 0};
constexpr zelqua::Rgb kModelBlue{0, 0, 255};

// Either a result line or the message of a conversion error (then `error`).
struct Answer {
    bool error = false;
    std::string text;
    zelqua::Rgb colour;

    friend bool operator==(const Answer&, const Answer&) = default;
};

Answer Line(std::string_view text, zelqua::Rgb colour = kModelRed) {
    return {false, std::string(text), colour};
}

Answer ConversionFailure(std::string_view rawText) {
    return {true, "'" + std::string(rawText) + "' is not a valid floating point value", {}};
}

__extension__ using Wide = unsigned __int128;

// An integer as the 80-bit extended format holds it: a 64-bit significand
// times 2^scale, rounded to nearest with ties to even, as the FPU rounds by
// default. The digit string's exact value is not enough to tell where the
// reading overflows: beyond 2^64 every step v * 10 + d rounds twice (after
// the product and after the sum), and those roundings add up over thousands
// of digits, so texts that agree with the largest finite value in their first
// sixteen or so digits fall on either side of the boundary depending on the
// rest. Emulating the two roundings of each step reproduces that boundary
// exactly, without touching a long double.
class ExtendedAccumulator {
  public:
    // False once the value has passed the largest finite one; it stays so.
    bool AppendDigit(unsigned digit) {
        RoundToSignificand(Wide{significand_} * 10);
        // From a scale of 5 on, half a unit in the last place is at least 16,
        // so adding a digit rounds back to the same value.
        if (scale_ < 5) {
            RoundToSignificand((Wide{significand_} << scale_) + digit, 0);
        }
        return scale_ <= kLargestScale;
    }

  private:
    // The largest finite value is (2^64 - 1) * 2^16320.
    static constexpr int kLargestScale = 16320;

    void RoundToSignificand(Wide value) { RoundToSignificand(value, scale_); }

    void RoundToSignificand(Wide value, int scale) {
        const auto excess =
            static_cast<int>(std::bit_width(static_cast<std::uint64_t>(value >> 64)));
        if (excess > 0) {
            const Wide dropped = value & ((Wide{1} << excess) - 1);
            const Wide half = Wide{1} << (excess - 1);
            value >>= excess;
            scale += excess;
            if (dropped > half || (dropped == half && (value & 1) != 0)) {
                ++value;
            }
            // Rounding up all ones gives 2^64, which is exact one bit lower.
            if ((value >> 64) != 0) {
                value >>= 1;
                ++scale;
            }
        }
        significand_ = static_cast<std::uint64_t>(value);
        scale_ = scale;
    }

    std::uint64_t significand_ = 0;
    int scale_ = 0;
};

bool ReadingOverflows(std::string_view significantDigits) {
    ExtendedAccumulator accumulator;
    for (const char digit : significantDigits) {
        if (!accumulator.AppendDigit(static_cast<unsigned>(digit - '0'))) {
            return true;
        }
    }
    return false;
}

// What one pass over the raw text learns.
enum class Shape { kNotInteger, kBlanksOnly, kLoneMinus, kInteger };

struct Scan {
    Shape shape = Shape::kBlanksOnly;
    bool negative = false;
    // A blank below the space (a tab, a NUL, ...) before or after the number:
    // the character check lets it pass, the conversion does not.
    bool controlAround = false;
    // The digits without their leading zeros; empty for zero.
    std::string_view significant;
};

enum class Where { kBefore, kAfterMinus, kInDigits, kAfter };

Scan ScanText(std::string_view text) {
    Scan scan;
    Where where = Where::kBefore;
    bool anyDigit = false;
    std::size_t firstSignificant = text.size();
    std::size_t digitsEnd = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto code = static_cast<unsigned char>(text[i]);
        const bool blank = code <= 32;
        const bool digit = code >= '0' && code <= '9';
        if (blank) {
            scan.controlAround = scan.controlAround || code < 32;
            if (where != Where::kBefore) {
                where = Where::kAfter;
            }
        } else if (digit && where != Where::kAfter) {
            where = Where::kInDigits;
            anyDigit = true;
            if (code != '0' && firstSignificant == text.size()) {
                firstSignificant = i;
            }
            digitsEnd = i + 1;
        } else if (code == '-' && where == Where::kBefore) {
            where = Where::kAfterMinus;
            scan.negative = true;
        } else {
            scan.shape = Shape::kNotInteger;
            return scan;
        }
    }
    if (anyDigit) {
        scan.shape = Shape::kInteger;
        if (firstSignificant < digitsEnd) {
            scan.significant = text.substr(firstSignificant, digitsEnd - firstSignificant);
        }
    } else if (where != Where::kBefore) {
        scan.shape = Shape::kLoneMinus;
    }
    return scan;
}

bool BeyondLargestYear(std::string_view significant) {
    constexpr std::string_view kLargest = "2147483647";
    return significant.size() > kLargest.size() ||
           (significant.size() == kLargest.size() && significant > kLargest);
}

// Years before the common era are tested on their own remainders, which
// truncating division makes negative: divisible then means a remainder of -1.
bool LeapByClauses(std::int64_t year) {
    const auto divisible = [year](std::int64_t n) {
        return year > 0 ? year % n == 0 : year % n == -1;
    };
    return (divisible(4) && !divisible(100)) || (divisible(400) && !divisible(3200)) ||
           divisible(172800);
}

Answer ModelAnswer(std::string_view rawText) {
    if (rawText.empty()) {
        return Line("请录入要查询的年份！");
    }
    const Scan scan = ScanText(rawText);
    switch (scan.shape) {
        case Shape::kNotInteger:
            return Line("不能录入整数外的字符！");
        case Shape::kLoneMinus:
            return Line("请录入完整份！");
        case Shape::kBlanksOnly:
            return ConversionFailure(rawText);
        case Shape::kInteger:
            break;
    }
    if (scan.controlAround || ReadingOverflows(scan.significant)) {
        return ConversionFailure(rawText);
    }
    if (BeyondLargestYear(scan.significant)) {
        return Line("您录入的年份超限了！");
    }
    if (scan.significant.empty()) {
        return Line("不存在0年这个年份！");
    }
    std::int64_t year = 0;
    for (const char digit : scan.significant) {
        year = year * 10 + (digit - '0');
    }
    if (LeapByClauses(scan.negative ? -year : year)) {
        return Line("你录入的年份是闰年！", kModelBlue);
    }
    return Line("你录入的年份不是闰年！");
}

Answer LibraryAnswer(std::string_view rawText) {
    try {
        const zelqua::ResultLine line = zelqua::QueryYear(rawText);
        return {false, std::string(line.text), line.colour};
    } catch (const zelqua::ConversionError& error) {
        return {true, error.Message(), {}};
    }
}

void Print(std::string_view who, const Answer& answer) {
    std::cerr << who << ": " << (answer.error ? "error" : "line") << " rgb("
              << int{answer.colour.red} << ", " << int{answer.colour.green} << ", "
              << int{answer.colour.blue} << "), " << answer.text.size()
              << " bytes: " << std::string_view(answer.text).substr(0, 200) << '\n';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // libFuzzer hands out bytes.
    const std::string_view rawText(reinterpret_cast<const char*>(data), size);
    const Answer expected = ModelAnswer(rawText);
    const Answer actual = LibraryAnswer(rawText);
    if (actual != expected) {
        std::cerr << "The query and its model disagree on a " << size << "-byte entry.\n";
        Print("query", actual);
        Print("model", expected);
        std::abort();
    }
    return 0;
}
