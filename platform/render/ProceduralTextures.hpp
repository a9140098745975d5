#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Color.hpp"
#include "platform/render/Texture.hpp"

namespace sk {

// Ball designs 0..3 for a sphere with MeshBuilder's UVs (u around y, v from
// the bottom pole): 0 black pentagons on white, 1 red and blue swirls,
// 2 gold panels on white, 3 orange winter ball with dark seams.
inline constexpr int kBallDesigns = 4;
std::shared_ptr<Texture> MakeBallTexture(int design, int size = 256);

// Tileable value noise from `a` (0) to `b` (1), `cells` features across.
std::shared_ptr<Texture> MakeNoiseTexture(int size, int cells, const Color& a, const Color& b,
                                          uint32_t seed = 1);

}  // namespace sk
