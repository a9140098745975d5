#pragma once

#include <span>
#include <vector>

#include "platform/core/Math.hpp"

namespace sk {

// The ground a caster's shadow can fall on, for the shadows laid over flat ground: the box round
// the caster followed along the sun's rays down to the ground, a convex polygon in x and z. A
// standing figure's is a strip from its feet a metre or two long, a small share of the ground its
// part of the shadow map would cover, and only these pixels pay for the map's taps.
struct ShadowFootprint {
    std::vector<Vector2> hull;  // (x, z) corners, anticlockwise in those axes
    Vector2 min{0.f}, max{0.f};
};

// A frame's footprints, kept apart: where two would overlap, one polygon round both stands in for
// them, so that no ground is darkened twice.
class ShadowFootprints {
  public:
    void Clear() { footprints_.clear(); }
    // The shadow of the balls `spheres` (world centre xyz, radius w; a box's eight corners with
    // no radius, or a figure's bones each with its reach) cast by a sun travelling along
    // `sunDir` onto the plane y = `groundY`, grown by `pad` metres all round (the map's filter
    // reaches past a caster's outline). Nothing for a sun that does not shine downward.
    void Add(std::span<const Vector4> spheres, const Vector3& sunDir, float groundY, float pad);
    // Joins the footprints whose boxes overlap till none do, and returns them.
    const std::vector<ShadowFootprint>& Separate();
    // Triangles (three world points each) covering the footprints at height y.
    void Triangles(float y, std::vector<Vector3>& out) const;

  private:
    std::vector<ShadowFootprint> footprints_;
    std::vector<Vector2> points_;  // kept between calls: no allocation once warmed up
};

// The convex hull of `points`, anticlockwise (x right, y up), without collinear points.
std::vector<Vector2> ConvexHull(std::vector<Vector2> points);

}  // namespace sk
