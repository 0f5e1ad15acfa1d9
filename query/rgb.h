#pragma once

#include <cstdint>

namespace zelqua {

// A colour by its red, green and blue values: the result lines' and the form's.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kBlue{0, 0, 255};

}  // namespace zelqua
