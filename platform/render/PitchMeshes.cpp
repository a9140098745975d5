#include "platform/render/PitchMeshes.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/ColorUtil.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/ValueNoise.hpp"

namespace sk {
namespace {

using M = PitchMarkings;

// Where cells end along one axis from `from` to `to`: at every band edge between them when
// `banded`, and between those no more than kGrassCell apart.
std::vector<float> CellEdges(float from, float to, float band, bool banded) {
    if (from > to) std::swap(from, to);
    std::vector<float> breaks{from};
    if (banded)
        for (float b = (std::floor(from / band) + 1.f) * band; b < to - 1e-3f; b += band)
            breaks.push_back(b);
    breaks.push_back(to);
    std::vector<float> edges;
    for (size_t i = 0; i + 1 < breaks.size(); ++i) {
        const float a = breaks[i], b = breaks[i + 1];
        const int n = std::max(1, static_cast<int>(std::ceil((b - a) / kGrassCell - 1e-4f)));
        for (int k = 0; k < n; ++k) edges.push_back(a + (b - a) * static_cast<float>(k) / n);
    }
    edges.push_back(to);
    return edges;
}

bool Odd(float metres, float band) {
    return static_cast<int64_t>(std::floor(metres / band)) % 2 != 0;
}

bool DarkBand(const PitchLook& look, Vector2 p, float band) {
    switch (look.mowing) {
        case PitchLook::Mowing::Stripes:
            return Odd(p.y, band);
        case PitchLook::Mowing::Checks:
            return Odd(p.x, band) != Odd(p.y, band);
        case PitchLook::Mowing::Lanes:
            return Odd(p.x, band);
        case PitchLook::Mowing::Plain:
            break;
    }
    return false;
}

// The grain's patches: a few metres across, as the cells' corners can show them.
float Grain(const PitchLook& look, Vector2 p) {
    return 1.f + look.grain * (2.f * ValueNoise(p.x / 3.f, p.y / 3.f, 1 << 20, look.seed) - 1.f);
}

// Whether the up-facing quad a (x0, z0), b (x0, z1), c (x1, z1) is wound with its front up.
bool FrontUp(const PitchPlacement& at) {
    const Vector3 a = at.At({0.f, 0.f}), b = at.At({0.f, 1.f}), c = at.At({1.f, 1.f});
    return glm::dot(glm::cross(b - a, c - a), kUp) > 0.f;
}

// One strip of painted line through `points` (pitch coordinates), `half` its half width.
void AddStrip(const std::vector<Vector2>& points, bool closed, float half, const PitchPlacement& at,
              std::vector<Vertex>& vertices, std::vector<uint32_t>& indices) {
    const size_t n = points.size();
    const auto first = static_cast<uint32_t>(vertices.size());
    for (size_t i = 0; i < n; ++i) {
        const Vector2 before = closed ? points[(i + n - 1) % n] : points[i == 0 ? 0 : i - 1];
        const Vector2 after = closed ? points[(i + 1) % n] : points[std::min(i + 1, n - 1)];
        const Vector2 t = glm::normalize(after - before);
        const Vector2 side(-t.y, t.x);
        const Vector3 offset = (at.across * side.x + at.along * side.y) * half;
        for (const float s : {-1.f, 1.f}) {
            Vertex v;
            v.position = at.At(points[i]);
            v.normal = offset * s;
            v.uv = {s, 0.f};
            vertices.push_back(v);
        }
    }
    const size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const uint32_t a = first + static_cast<uint32_t>(2 * i);
        const uint32_t b = first + static_cast<uint32_t>(2 * ((i + 1) % n));
        indices.insert(indices.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
}

// A straight line from a to b, squared off half its width beyond each end (so lines that
// meet make a full corner), in pieces short enough for the per-vertex widening and fog.
void AddLine(Vector2 a, Vector2 b, float half, const PitchPlacement& at,
             std::vector<Vertex>& vertices, std::vector<uint32_t>& indices) {
    constexpr float kPiece = 4.f;  // m
    const Vector2 d = glm::normalize(b - a);
    a -= d * half;
    b += d * half;
    const int pieces = std::max(1, static_cast<int>(std::ceil(glm::length(b - a) / kPiece)));
    std::vector<Vector2> points;
    for (int i = 0; i <= pieces; ++i)
        points.push_back(a + (b - a) * (static_cast<float>(i) / pieces));
    AddStrip(points, false, half, at, vertices, indices);
}

// Part of a circle round `centre` from angle a0 to a1 (radians from +z toward +x).
void AddArc(Vector2 centre, float radius, float a0, float a1, bool closed, float half,
            const PitchPlacement& at, std::vector<Vertex>& vertices,
            std::vector<uint32_t>& indices) {
    // Chords of about half a metre: under a centimetre off the circle.
    const int pieces = std::max(8, static_cast<int>(std::ceil(radius * (a1 - a0) / 0.5f)));
    std::vector<Vector2> points;
    for (int i = 0; i < pieces + (closed ? 0 : 1); ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / pieces;
        points.push_back(centre + radius * Vector2(std::sin(a), std::cos(a)));
    }
    AddStrip(points, closed, half, at, vertices, indices);
}

}  // namespace

std::shared_ptr<Mesh> MakeMownGrass(const PitchLook& look, const PitchPlacement& at, Vector2 from,
                                    Vector2 to) {
    const float band = std::max(look.bandMetres, 0.5f);
    const bool acrossBands =
        look.mowing == PitchLook::Mowing::Checks || look.mowing == PitchLook::Mowing::Lanes;
    const bool alongBands =
        look.mowing == PitchLook::Mowing::Checks || look.mowing == PitchLook::Mowing::Stripes;
    const std::vector<float> xs = CellEdges(from.x, to.x, band, acrossBands);
    const std::vector<float> zs = CellEdges(from.y, to.y, band, alongBands);
    const bool up = FrontUp(at);
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    vertices.reserve((xs.size() - 1) * (zs.size() - 1) * 4);
    for (size_t i = 0; i + 1 < xs.size(); ++i)
        for (size_t j = 0; j + 1 < zs.size(); ++j) {
            const Vector2 lo(xs[i], zs[j]), hi(xs[i + 1], zs[j + 1]);
            // Each cell lies within one band: its middle says which.
            const Color& shade = DarkBand(look, (lo + hi) * 0.5f, band) ? look.dark : look.light;
            const auto first = static_cast<uint32_t>(vertices.size());
            for (const Vector2 p : {lo, Vector2(lo.x, hi.y), hi, Vector2(hi.x, lo.y)}) {
                const float g = Grain(look, p);
                Vertex v;
                v.position = at.At(p);
                v.normal = kUp;
                v.uv = p;
                v.color = ColorToBytes({shade.r * g, shade.g * g, shade.b * g, 1.f});
                vertices.push_back(v);
            }
            if (up)
                indices.insert(indices.end(),
                               {first, first + 1, first + 2, first, first + 2, first + 3});
            else
                indices.insert(indices.end(),
                               {first, first + 2, first + 1, first, first + 3, first + 2});
        }
    auto mesh = std::make_shared<Mesh>(std::move(vertices), std::move(indices));
    mesh->name = "mown grass";
    return mesh;
}

std::shared_ptr<Mesh> MakePitchLines(const PitchLook& look, const PitchPlacement& at) {
    const float half = 0.5f * look.lineMetres;
    const float w = M::kWidth, l = M::kLength, cx = 0.5f * w, mid = 0.5f * l;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    auto line = [&](Vector2 a, Vector2 b) { AddLine(a, b, half, at, vertices, indices); };
    line({0.f, 0.f}, {0.f, l});
    line({w, 0.f}, {w, l});
    line({0.f, 0.f}, {w, 0.f});
    line({0.f, l}, {w, l});
    line({0.f, mid}, {w, mid});
    constexpr float kTurn = glm::two_pi<float>();
    AddArc({cx, mid}, M::kCircleRadius, 0.f, kTurn, true, half, at, vertices, indices);
    // A spot is a ring as wide as it is round: nothing left open in its middle.
    auto spot = [&](Vector2 c, float radius) {
        AddArc(c, 0.5f * radius, 0.f, kTurn, true, 0.5f * radius, at, vertices, indices);
    };
    spot({cx, mid}, M::kCentreSpotRadius);
    for (const float dir : {1.f, -1.f}) {
        const float goal = dir > 0.f ? 0.f : l;
        for (const auto& [halfWidth, depth] :
             {std::pair{M::kAreaHalfWidth, M::kAreaDepth},
              std::pair{M::kGoalAreaHalfWidth, M::kGoalAreaDepth}}) {
            const float front = goal + dir * depth;
            line({cx - halfWidth, goal}, {cx - halfWidth, front});
            line({cx + halfWidth, goal}, {cx + halfWidth, front});
            line({cx - halfWidth, front}, {cx + halfWidth, front});
        }
        const Vector2 penaltySpot(cx, goal + dir * M::kPenaltySpotDistance);
        spot(penaltySpot, M::kPenaltySpotRadius);
        // The arc: the part of the circle round the spot beyond the area's front.
        const float reach = std::acos((M::kAreaDepth - M::kPenaltySpotDistance) / M::kCircleRadius);
        const float facing = dir > 0.f ? 0.f : glm::pi<float>();
        AddArc(penaltySpot, M::kCircleRadius, facing - reach, facing + reach, false, half, at,
               vertices, indices);
    }
    auto mesh = std::make_shared<Mesh>(std::move(vertices), std::move(indices));
    mesh->name = "pitch lines";
    return mesh;
}

}  // namespace sk
