#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Color.hpp"
#include "platform/render/Texture.hpp"

namespace sk {

// A full-size pitch as one texture: mown grass bands and the white markings
// of a 105 x 68 m pitch. u runs across the pitch (x, 0 at the left
// touchline), v along it (z, 0 at the near goal line), so it maps onto a
// plane 68 wide and 105 deep with the default UVs.
struct PitchLook {
    enum class Mowing { Stripes, Checks, Rings };
    Mowing mowing = Mowing::Stripes;
    Color light{0.33f, 0.6f, 0.24f, 1.f};
    Color dark{0.27f, 0.5f, 0.2f, 1.f};
    float bandMetres = 5.5f;   // width of one mown band
    float lineMetres = 0.12f;  // width of the white lines
    Color line{0.95f, 0.96f, 0.94f, 1.f};
    float pixelsPerMetre = 16.f;
    uint32_t seed = 1;  // grain of the grass
};
std::shared_ptr<Texture> MakePitchTexture(const PitchLook& look = {});

// The same texture painted a band of rows at a time, so that work done ahead of a scene can
// share it out in short pieces: bands that do not overlap may be painted on several threads at
// once, and the texture is complete once every row has been.
class PitchPainting {
  public:
    explicit PitchPainting(const PitchLook& look);
    ~PitchPainting();
    PitchPainting(const PitchPainting&) = delete;
    PitchPainting& operator=(const PitchPainting&) = delete;
    int rows() const;
    void PaintRows(int from, int to);  // [from, to), clamped to the texture
    std::shared_ptr<Texture> texture() const;

  private:
    struct Layout;
    std::unique_ptr<Layout> layout_;
};

// Ball designs 0..3 for a sphere with MeshBuilder's UVs (u around y, v from
// the bottom pole): 0 black pentagons on white, 1 red and blue swirls,
// 2 gold panels on white, 3 orange winter ball with dark seams.
inline constexpr int kBallDesigns = 4;
std::shared_ptr<Texture> MakeBallTexture(int design, int size = 256);

// Tileable value noise from `a` (0) to `b` (1), `cells` features across.
std::shared_ptr<Texture> MakeNoiseTexture(int size, int cells, const Color& a, const Color& b,
                                          uint32_t seed = 1);

}  // namespace sk
