#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/ColorUtil.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/PitchMeshes.hpp"

namespace {

using sk::Color;
using sk::PitchLook;
using sk::Vector2;
using sk::Vector3;

// Pitch coordinates are world x and z here.
const sk::PitchPlacement kAtOrigin{};

Color ColorOf(const sk::Vertex& v) {
    return sk::ColorFromBytes(v.color[0], v.color[1], v.color[2], v.color[3]);
}

// The shade of the cell whose middle is nearest p, over its grain (the mean of its corners).
struct Cell {
    Vector2 lo, hi;
    Color mean;
};
std::vector<Cell> Cells(const sk::Mesh& mesh) {
    std::vector<Cell> cells;
    const auto& v = mesh.vertices();
    for (size_t i = 0; i + 3 < v.size(); i += 4) {
        Cell c{{1e9f, 1e9f}, {-1e9f, -1e9f}, {0.f, 0.f, 0.f, 0.f}};
        for (size_t k = i; k < i + 4; ++k) {
            const Vector2 p(v[k].position.x, v[k].position.z);
            c.lo = glm::min(c.lo, p);
            c.hi = glm::max(c.hi, p);
            const Color col = ColorOf(v[k]);
            c.mean = {c.mean.r + col.g / 4.f, 0.f, 0.f, 0.f};  // the green channel's mean
        }
        cells.push_back(c);
    }
    return cells;
}
const Cell& CellAt(const std::vector<Cell>& cells, Vector2 p) {
    for (const Cell& c : cells)
        if (p.x > c.lo.x && p.x < c.hi.x && p.y > c.lo.y && p.y < c.hi.y) return c;
    static const Cell none{};
    ADD_FAILURE() << "no cell at " << p.x << ", " << p.y;
    return none;
}

// Each look's bands where they should be: every cell small, within one band, of the
// band's shade give or take the grain; neighbouring bands differ.
TEST(PitchMeshes, MownGrassLaysEachLooksBandsInCellsOfOneShade) {
    struct Case {
        PitchLook::Mowing mowing;
        std::vector<Vector2> light, dark;  // pitch points in light and in dark bands
    };
    // Away from cell edges (every 2 m or less) so that each point is in one cell.
    const Case cases[] = {
        {PitchLook::Mowing::Stripes,
         {{9.7f, 2.3f}, {59.3f, 12.1f}},
         {{9.7f, 7.3f}, {1.3f, 104.7f}}},
        {PitchLook::Mowing::Checks, {{1.3f, 1.3f}, {6.9f, 6.9f}}, {{6.9f, 1.3f}, {1.3f, 6.9f}}},
        {PitchLook::Mowing::Lanes, {{2.3f, 49.3f}, {12.1f, 1.3f}}, {{6.9f, 49.3f}, {61.3f, 2.7f}}},
        {PitchLook::Mowing::Plain, {{2.3f, 2.3f}, {6.9f, 6.9f}, {39.3f, 89.3f}}, {}},
    };
    for (const Case& c : cases) {
        PitchLook look;
        look.mowing = c.mowing;
        const auto mesh = sk::MakeMownGrass(look, kAtOrigin, {0.f, 0.f}, {68.f, 105.f});
        const auto cells = Cells(*mesh);
        ASSERT_FALSE(cells.empty());
        const bool acrossBands =
            c.mowing == PitchLook::Mowing::Checks || c.mowing == PitchLook::Mowing::Lanes;
        const bool alongBands =
            c.mowing == PitchLook::Mowing::Checks || c.mowing == PitchLook::Mowing::Stripes;
        for (const Cell& cell : cells) {
            EXPECT_LE(cell.hi.x - cell.lo.x, sk::kGrassCell + 1e-3f);
            EXPECT_LE(cell.hi.y - cell.lo.y, sk::kGrassCell + 1e-3f);
            const auto band = [&](float m) { return std::floor(m / look.bandMetres); };
            if (acrossBands) {
                EXPECT_EQ(band(cell.lo.x + 1e-3f), band(cell.hi.x - 1e-3f));
            }
            if (alongBands) {
                EXPECT_EQ(band(cell.lo.y + 1e-3f), band(cell.hi.y - 1e-3f));
            }
        }
        const float spread = look.grain + 0.01f;
        for (const Vector2 p : c.light)
            EXPECT_NEAR(CellAt(cells, p).mean.r, look.light.g, look.light.g * spread)
                << static_cast<int>(c.mowing) << " at " << p.x << ", " << p.y;
        for (const Vector2 p : c.dark)
            EXPECT_NEAR(CellAt(cells, p).mean.r, look.dark.g, look.dark.g * spread)
                << static_cast<int>(c.mowing) << " at " << p.x << ", " << p.y;
    }
}

// Where the painted lines lie: each triangle's corners moved to the line's edge, as the
// lines draw up close.
bool Painted(const sk::Mesh& lines, Vector2 p) {
    const auto& v = lines.vertices();
    const auto& idx = lines.indices();
    auto edge = [&](uint32_t i) {
        const Vector3 e = v[i].position + v[i].normal;
        return Vector2(e.x, e.z);
    };
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const Vector2 a = edge(idx[t]), b = edge(idx[t + 1]), c = edge(idx[t + 2]);
        // A spot's inner corners all meet in its middle: nothing painted by that sliver.
        if (std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) < 1e-9f) continue;
        const auto side = [&](Vector2 u, Vector2 w) {
            return (w.x - u.x) * (p.y - u.y) - (w.y - u.y) * (p.x - u.x);
        };
        const float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
        const bool neg = d1 < 0.f || d2 < 0.f || d3<0.f, pos = d1> 0.f || d2 > 0.f || d3 > 0.f;
        if (!(neg && pos)) return true;
    }
    return false;
}

TEST(PitchMeshes, LinesCoverTheMarkingsAndNothingElse) {
    const PitchLook look;
    const auto lines = sk::MakePitchLines(look, kAtOrigin);
    const float arcZ = 11.f + 9.15f;  // the arc's far point from the near goal line
    const Vector2 painted[] = {
        {34.f, 11.f},
        {34.03f, 11.08f},  // the penalty spot, and within its radius
        {10.f, 0.05f},
        {10.f, 104.97f},  // both goal lines
        {0.03f, 40.f},
        {67.97f, 70.f},  // both touchlines
        {20.f, 52.5f},
        {34.f, 52.5f + 9.15f},  // halfway line, centre circle
        {34.1f, 52.6f},
        {13.84f, 8.f},  // centre spot, an area's side
        {30.f, 16.5f},
        {34.f + 9.16f, 3.f},  // an area's front, a goal area's side
        {34.f, arcZ},
        {34.f, 105.f - arcZ},     // both arcs
        {34.f - 20.16f, -0.05f},  // the corner made square
    };
    for (const Vector2 p : painted) EXPECT_TRUE(Painted(*lines, p)) << p.x << ", " << p.y;
    const Vector2 clear[] = {
        {34.f, 8.f},
        {10.f, 30.f},
        {50.f, 80.f},
        {34.f, 52.5f + 5.f},  // open grass
        {34.f, 11.2f},
        {34.f, 0.2f},  // beside the spot and the goal line
        // The circle round the spot is painted only beyond the area's front.
        {34.f + 9.15f * std::sin(1.2f), 11.f + 9.15f * std::cos(1.2f)},
        {34.f - 20.16f, 17.f},  // the area's side ends at its front
    };
    for (const Vector2 p : clear) EXPECT_FALSE(Painted(*lines, p)) << p.x << ", " << p.y;
    // Every vertex's offset reaches the line's edge, its side's way.
    for (const sk::Vertex& v : lines->vertices()) {
        EXPECT_LE(glm::length(v.normal), 0.5f * sk::PitchMarkings::kCentreSpotRadius + 1e-4f);
        EXPECT_EQ(std::fabs(v.uv.x), 1.f);
    }
}

}  // namespace
