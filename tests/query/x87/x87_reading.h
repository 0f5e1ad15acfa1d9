#pragma once

#include <optional>
#include <string_view>

// The range check's reading as it was first built, on the x87's own 80-bit
// arithmetic: kept as an oracle that the portable reading is compared with,
// on x86 builds only. Never shipped.
namespace zelqua::x87 {

// Reads a decimal number the way the range check needs it: optional spaces
// (code 32 only), an optional sign, digits with an optional '.' fraction and
// an optional exponent, optional spaces, then the end. The value is built
// digit by digit in the 80-bit extended format; no value is returned for any
// other text, or when the value passes that format's largest finite value.
std::optional<long double> TextToExtended(std::string_view text);

}  // namespace zelqua::x87
