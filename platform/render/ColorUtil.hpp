#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/Color.hpp"

namespace sk {

// "#rgb", "#rrggbb" or "#rrggbbaa" (the '#' is optional); nothing for anything else.
std::optional<Color> ParseHexColor(std::string_view hex);
constexpr Color ColorFromBytes(int r, int g, int b, int a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}
// 8-bit channels, clamped and rounded.
std::array<uint8_t, 4> ColorToBytes(const Color& c);
// How light a colour looks, 0 black to 1 white: the channels weighted as the eye weighs them.
float Luminance(const Color& c);
// Channel-wise, t clamped to 0..1.
Color LerpColor(const Color& a, const Color& b, float t);

}  // namespace sk
