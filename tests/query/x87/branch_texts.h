#pragma once

#include <cstddef>
#include <string>

namespace zelqua::x87 {

// Numbers whose leading digits drive the digit-by-digit reading through one
// branch of its rounding each. Every one fits when its leading digits are
// followed by zeros to kFittingDigits digits and fails at one digit more, as
// the x87 reads them (tests/query/x87 checks that on x86 and the portable
// test everywhere). The digit's own branches happen where the value first
// passes 2^64, at the 20th to 22nd digit; beyond that every digit vanishes,
// and the products round, ties among them, through the middle and the end.
struct BranchText {
    const char* branch;
    const char* leading;
};

inline constexpr std::size_t kFittingDigits = 4932;

inline constexpr BranchText kBranchTexts[] = {
    // 1844674407370955161 * 10 still holds in 64 bits; the 6 carries out of them.
    {"a digit carried out of the low word at scale 0", "18446744073709551616"},
    // (2^64 - 1) * 2^s, then a digit of at least 2^s.
    {"a digit carried out of the low word at scale 1", "36893488147419103232"},
    {"a digit carried out of the low word at scale 2", "73786976294838206464"},
    {"a digit carried out of the low word at scale 3", "147573952589676412928"},
    // (2^64 - 1) * 2^s, then a digit of at least half a unit: 2^(64 + s).
    {"all ones rounded up at scale 1, from a tie", "36893488147419103231"},
    {"all ones rounded up at scale 2", "73786976294838206463"},
    {"all ones rounded up at scale 3, from a tie", "147573952589676412924"},
    {"all ones rounded up at scale 3", "147573952589676412925"},
    {"all ones rounded up at scale 4, from a tie", "295147905179352825848"},
    // 2 * 10^20 is an even significand at scale 4, where half a unit is 8.
    {"a tie kept even at scale 4", "200000000000000000008"},
    {"a digit rounded up at scale 4", "200000000000000000009"},
    {"a digit that vanishes at scale 5", "300000000000000000009"},
    // Next to the largest value, where a product's tie among the first
    // digits decides: rounded the other way, the number would fit.
    {"a tie of a product that decides", "118973149535723176485"},
};

// The leading digits behind `zeros` zeros, followed by zeros to `digits`
// significant digits.
inline std::string BranchTextOf(const BranchText& text, std::size_t zeros, std::size_t digits) {
    std::string number(text.leading);
    number.resize(digits, '0');
    return std::string(zeros, '0') + number;
}

}  // namespace zelqua::x87
