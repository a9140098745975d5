#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace sk {

// One level of a texture's mipmap chain: RGBA8, bottom row first.
struct MipLevel {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// The next smaller level of an RGBA8 image as OpenGL sizes it (each side halved
// and rounded down, never below 1): every pixel the average of the 2x2 (or, on
// an odd side, up to 3x3) source pixels it covers. Made on the CPU because the
// software renderer's own mipmap generation compiles a blit shader at the first
// texture of each kind, a tenth of a second each at launch.
MipLevel HalveRgba(std::span<const uint8_t> rgba, int width, int height);

}  // namespace sk
