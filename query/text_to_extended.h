#pragma once

#include <optional>
#include <string_view>

namespace zelqua {

// Reads a decimal number the way the range check needs it: optional spaces
// (code 32 only), an optional sign, digits with an optional '.' fraction and
// an optional exponent, optional spaces, then the end. The value is built
// digit by digit in the 80-bit extended format; no value is returned for any
// other text, or when the value passes that format's largest finite value.
std::optional<long double> TextToExtended(std::string_view text);

}  // namespace zelqua
