// The portable reading of the range check against the x87's own. Half the
// inputs are texts as they come (the seed corpus and what grows from it); the
// other half are turned into numbers of 4920 to 4945 digits that begin either
// with twenty digits straddling the largest finite value's, where the two
// roundings of each digit decide, or with the digits of a number that takes
// the reading through one branch of its rounding, followed by digits from the
// input. Any disagreement aborts with the text's head printed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "boundary_texts.h"
#include "branch_texts.h"
#include "extended_number.h"
#include "x87_reading.h"

namespace {

constexpr std::size_t kShortest = 4920;
constexpr std::size_t kLengths = 26;
constexpr std::size_t kFormatDigits = 4933;
constexpr int kLeadingSpread = 64;

// The portable reading takes whole numbers alone; the oracle takes fractions
// and exponents too, which the range check never hands it.
bool IsWholeNumberText(std::string_view text) {
    std::size_t pos = text.find_first_not_of(' ');
    if (pos != std::string_view::npos && (text[pos] == '+' || text[pos] == '-')) {
        ++pos;
    }
    std::size_t digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        ++pos;
        ++digits;
    }
    return digits > 0 && text.find_first_not_of(' ', pos) == std::string_view::npos;
}

// Next to the largest value's first twenty digits, or a branch's number.
std::string LeadingFrom(std::uint8_t choice) {
    if (choice < 2 * kLeadingSpread) {
        return std::to_string(zelqua::x87::kLargestLeadingDigits - kLeadingSpread + choice);
    }
    return zelqua::x87::kBranchTexts[choice % std::size(zelqua::x87::kBranchTexts)].leading;
}

std::string BoundaryTextFrom(const std::uint8_t* data, std::size_t size) {
    const std::size_t length = kShortest + data[0] % kLengths;
    const std::size_t significant = kFormatDigits - 1 + data[1] % 3;
    const std::string leading = LeadingFrom(data[2]);
    std::string tail;
    for (std::size_t i = 3; i < size; ++i) {
        tail += static_cast<char>('0' + data[i] % 10);
    }
    if (tail.empty()) {
        tail = "0";
    }
    const std::size_t zeros = length > significant ? length - significant : 0;
    return zelqua::x87::BoundaryText(zeros, leading, significant, tail);
}

void Compare(std::string_view text) {
    const bool expected = IsWholeNumberText(text) && zelqua::x87::TextToExtended(text).has_value();
    if (zelqua::IsExtendedNumber(text) != expected) {
        std::cerr << "The readings disagree on a " << text.size()
                  << "-character text; the x87 says " << (expected ? "fits" : "fails")
                  << ". It begins: " << text.substr(0, 80) << '\n';
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kBoundaryHeader = 3;
    if (size > kBoundaryHeader && data[0] % 2 == 0) {
        Compare(BoundaryTextFrom(data + 1, size - 1));
    } else {
        // libFuzzer hands out bytes.
        Compare(std::string_view(reinterpret_cast<const char*>(data), size));
    }
    return 0;
}
