#pragma once

#include <algorithm>

#include "platform/core/Bounds.hpp"
#include "platform/core/Math.hpp"

namespace sk {

// Texels [x0, x1) x [y0, y1) of a square shadow map that the casters of a
// frame may darken. Only this part is cleared and drawn, and only receivers
// over it read the map: the rest holds whatever earlier frames left there.
struct ShadowRect {
    // Texels around the casters' own: one because a caster's outline is
    // rounded to texel centres, one for the receivers' filter taps.
    static constexpr int kMargin = 2;

    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int width() const { return x1 - x0; }
    // The smallest rectangle holding both (either when the other is empty).
    ShadowRect Union(const ShadowRect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    bool Overlaps(const ShadowRect& o) const {
        return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    int height() const { return y1 - y0; }

    // Texture-space box (min xy, max xy) of the receiver points whose taps,
    // up to 1 texel away, read texels of this rectangle only. Points outside
    // it read no caster's texel, so they are lit. Sides on the map's edge
    // stay at 0 or 1: taps beyond it are clamped back onto the edge texels.
    Vector4 SampleBounds(int mapSize) const;
};

// The light-space extent of a frame's shadow casters, grown box by box (or of
// one receiver: where its points read the map).
class CasterExtent {
  public:
    // Adds `box` (local space) placed by `model`, as `lightViewProj` (an
    // orthographic sun) projects it. A box wholly nearer than the near plane
    // or beyond the far one casts nothing into the map and adds nothing.
    void Add(const Bounds& box, const Matrix4& model, const Matrix4& lightViewProj);
    // The texels the boxes cover, with the margin, clipped to the map; empty
    // when nothing was added or all of it lies outside the map.
    ShadowRect Texels(int mapSize) const;

  private:
    Vector2 min_{1e30f}, max_{-1e30f};  // clip space
};

}  // namespace sk
