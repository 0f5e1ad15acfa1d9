#pragma once

#include <string_view>

namespace zelqua {

// Whether the text reads as a whole number that the 80-bit extended format
// holds: optional spaces (code 32 only), an optional sign, decimal digits,
// optional spaces, then the end. The value is built digit by digit, v * 10 + d,
// each product and each sum rounded to nearest-even at 64 significant bits;
// the reading fails once it passes the format's largest finite value,
// (2^64 - 1) * 2^16320. The format is modelled in integers, so the answer is
// the same on every processor.
bool IsExtendedNumber(std::string_view text);

}  // namespace zelqua
