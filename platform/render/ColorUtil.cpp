#include "platform/render/ColorUtil.hpp"

#include <cmath>

#include "platform/core/Math.hpp"

namespace sk {
namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<Color> ParseHexColor(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    int digits[8];
    for (size_t i = 0; i < hex.size(); ++i)
        if ((digits[i] = HexDigit(hex[i])) < 0) return std::nullopt;
    if (hex.size() == 3) return ColorFromBytes(digits[0] * 17, digits[1] * 17, digits[2] * 17);
    auto byte = [&](int i) { return digits[2 * i] * 16 + digits[2 * i + 1]; };
    return ColorFromBytes(byte(0), byte(1), byte(2), hex.size() == 8 ? byte(3) : 255);
}

std::array<uint8_t, 4> ColorToBytes(const Color& c) {
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

float Luminance(const Color& c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

Color LerpColor(const Color& a, const Color& b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace sk
