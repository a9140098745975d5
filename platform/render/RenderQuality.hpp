#pragma once

#include <optional>
#include <string_view>

namespace sk {

// How much a frame costs to draw, traded for how it looks: the knobs a slower machine turns
// down. Only drawing reads them; nothing that decides a match's course may, so the same seed
// plays the same match at every level. The defaults are the high level: every builder and
// renderer that has a knob reads it from Current() (at build time for what is built, each
// frame for what is drawn) and keeps its full look at these values.
struct RenderQuality {
    // The 3D scene is drawn at this fraction of the window's width and height and stretched to
    // fill it; the UI is always drawn at the window's full size. 1: no stretch.
    float sceneScale = 1.f;
    // Edge of the sun's shadow map in texels; 0 draws no shadows.
    int shadowMapSize = 1024;
    // Taps of the shadow map per shadowed pixel: 4 filter its edges soft, 1 leaves them hard
    // at a quarter of the cost.
    int shadowTaps = 4;
    // Multiplies every mesh's low-detail distance and the distance beyond which billboards give
    // way to a far stand-in: below 1 the figures take their coarse mesh, and the supporters
    // their painted cards, nearer the camera. Every supporter is drawn at every level.
    float lodDistanceScale = 1.f;

    bool operator==(const RenderQuality&) const = default;

    // The knobs of the game's three levels.
    enum class Level { Low, Medium, High };
    static RenderQuality For(Level level);

    // What the frames of the session are drawn with: For(Level::High) until SetCurrent.
    static const RenderQuality& Current();
    static void SetCurrent(const RenderQuality& quality);
};

// "low", "medium", "high" and back; nothing for any other word.
std::optional<RenderQuality::Level> ParseQualityLevel(std::string_view word);
std::string_view QualityLevelName(RenderQuality::Level level);

}  // namespace sk
