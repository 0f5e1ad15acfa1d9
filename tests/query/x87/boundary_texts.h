#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zelqua::x87 {

// The first twenty digits of the extended format's largest finite value.
inline constexpr std::uint64_t kLargestLeadingDigits = 11897314953572317650U;
inline constexpr std::size_t kLeadingDigits = 20;

// A number near the largest finite value as digit-by-digit reading meets it:
// `zeros` leading zeros, then the digits of `leading`, then digits from
// `tail` repeated, `significant` digits after the zeros in all.
inline std::string BoundaryText(std::size_t zeros, const std::string& leading,
                                std::size_t significant, const std::string& tail) {
    std::string text(zeros, '0');
    text += leading;
    for (std::size_t i = 0; text.size() < zeros + significant; ++i) {
        text += tail[i % tail.size()];
    }
    return text;
}

inline std::string BoundaryText(std::size_t zeros, std::uint64_t leading, std::size_t significant,
                                const std::string& tail) {
    return BoundaryText(zeros, std::to_string(leading), significant, tail);
}

}  // namespace zelqua::x87
