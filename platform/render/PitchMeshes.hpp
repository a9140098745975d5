#pragma once

#include <memory>

#include "platform/core/Math.hpp"
#include "platform/render/PitchLook.hpp"

namespace sk {

class Mesh;

// Where a pitch lies: the world point of its corner (0, 0), on the left touchline at the near
// goal line, and the world directions of its x (across) and z (along), level and square.
struct PitchPlacement {
    Vector3 origin{0.f};
    Vector3 across = kRight;
    Vector3 along = kForward;
    Vector3 At(Vector2 p) const { return origin + across * p.x + along * p.y; }
};

// Mown grass facing up from `from` to `to` (pitch coordinates, which may reach beyond the
// pitch), in cells no larger than kGrassCell that are cut where the look's bands change:
// each cell takes one band's shade, times the grain's patches at its corners. All of it in
// the vertex colours, so the grass needs no texture and the software renderer shades it at
// the cost of a plain colour (a pitch texture's reads were a tenth of the kick view's frame).
inline constexpr float kGrassCell = 2.f;  // m; also well within the per-vertex fog's reach
std::shared_ptr<Mesh> MakeMownGrass(const PitchLook& look, const PitchPlacement& at, Vector2 from,
                                    Vector2 to);

// The markings of a full pitch as painted lines (see Material::paintedLines): a strip along
// every line, circle and arc, each vertex's normal its offset from the middle of the line
// to the line's edge and its uv.x the side (-1 or 1); the spots are small rings as wide
// as they are round, so closed up into discs.
std::shared_ptr<Mesh> MakePitchLines(const PitchLook& look, const PitchPlacement& at);

}  // namespace sk
