#pragma once

#include <cmath>
#include <cstdint>

namespace sk {

// A small integer hash to a value in 0..1.
inline float HashToUnit(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Smooth value noise in 0..1 at (x, y), in cells, on a grid of `cells` that wraps.
inline float ValueNoise(float x, float y, int cells, uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // A power of two wraps by a mask: the same cells as the remainder, without two divisions
    // per corner.
    const bool pow2 = (cells & (cells - 1)) == 0;
    auto wrap = [&](int i) {
        return static_cast<uint32_t>(pow2 ? i & (cells - 1) : ((i % cells) + cells) % cells);
    };
    auto at = [&](int i, int j) { return HashToUnit(wrap(i), wrap(j), seed); };
    const float sx = fx * fx * (3.f - 2.f * fx), sy = fy * fy * (3.f - 2.f * fy);
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

}  // namespace sk
