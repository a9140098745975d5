#include "platform/render/ShadowFootprint.hpp"

#include <algorithm>
#include <cmath>

namespace sk {
namespace {

float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

ShadowFootprint Footprint(std::vector<Vector2> points) {
    ShadowFootprint f;
    f.hull = ConvexHull(std::move(points));
    f.min = Vector2(1e30f);
    f.max = Vector2(-1e30f);
    for (const Vector2& p : f.hull) {
        f.min = glm::min(f.min, p);
        f.max = glm::max(f.max, p);
    }
    return f;
}

bool BoxesOverlap(const ShadowFootprint& a, const ShadowFootprint& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace

std::vector<Vector2> ConvexHull(std::vector<Vector2> points) {
    std::sort(points.begin(), points.end(), [](const Vector2& a, const Vector2& b) {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return points;
    // Andrew's monotone chain: the lower chain left to right, then the upper one back.
    std::vector<Vector2> hull(points.size() * 2);
    size_t k = 0;
    for (const Vector2& p : points) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0.f) --k;
        hull[k++] = p;
    }
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.f) --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);  // the last point is the first again
    return hull;
}

void ShadowFootprints::Add(std::span<const Vector4> spheres, const Vector3& sunDir, float groundY,
                           float pad) {
    // A sun near the horizon throws shadows without end: no footprint holds them.
    if (sunDir.y > -0.05f || spheres.empty()) return;
    // A ball (or a disc round a point in the sun's view) lands on the ground as an ellipse drawn
    // out along the sun's way by 1 / sin(elevation): a square that wide holds it.
    const float elevationSine = -sunDir.y / glm::length(sunDir);
    points_.clear();
    for (const Vector4& s : spheres) {
        const Vector3 c(s);
        const Vector3 p = c + sunDir * ((groundY - c.y) / sunDir.y);
        const float grow = (s.w + pad) / elevationSine;
        for (const Vector2& d : {Vector2(-grow, -grow), Vector2(grow, -grow), Vector2(grow, grow),
                                 Vector2(-grow, grow)})
            points_.push_back(Vector2(p.x, p.z) + d);
    }
    footprints_.push_back(Footprint(points_));
}

const std::vector<ShadowFootprint>& ShadowFootprints::Separate() {
    for (size_t i = 0; i < footprints_.size();) {
        size_t j = i + 1;
        while (j < footprints_.size() && !BoxesOverlap(footprints_[i], footprints_[j])) ++j;
        if (j == footprints_.size()) {
            ++i;
            continue;
        }
        points_ = footprints_[i].hull;
        points_.insert(points_.end(), footprints_[j].hull.begin(), footprints_[j].hull.end());
        footprints_[i] = Footprint(points_);
        footprints_.erase(footprints_.begin() + static_cast<std::ptrdiff_t>(j));
        i = 0;  // the grown one may now overlap one passed over
    }
    return footprints_;
}

void ShadowFootprints::Triangles(float y, std::vector<Vector3>& out) const {
    for (const ShadowFootprint& f : footprints_)
        for (size_t k = 2; k < f.hull.size(); ++k)
            for (const Vector2& p : {f.hull[0], f.hull[k - 1], f.hull[k]})
                out.push_back({p.x, y, p.y});
}

}  // namespace sk
