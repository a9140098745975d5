#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <random>
#include <vector>

#include "platform/render/ShadowFootprint.hpp"

namespace {

using sk::Matrix4;
using sk::ShadowFootprint;
using sk::Vector2;
using sk::Vector3;
using sk::Vector4;

// Whether p lies in the anticlockwise convex polygon `hull`, `slack` metres allowed outside.
bool Inside(const std::vector<Vector2>& hull, Vector2 p, float slack = 1e-3f) {
    if (hull.size() < 3) return false;
    for (size_t i = 0; i < hull.size(); ++i) {
        const Vector2 a = hull[i], b = hull[(i + 1) % hull.size()];
        const Vector2 edge = b - a;
        const float cross = edge.x * (p.y - a.y) - edge.y * (p.x - a.x);
        if (cross < -slack * glm::length(edge)) return false;
    }
    return true;
}

std::array<Vector3, 8> Corners(const Vector3& lo, const Vector3& hi, const Matrix4& model) {
    std::array<Vector3, 8> c;
    for (int k = 0; k < 8; ++k)
        c[k] = Vector3(model * Vector4((k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y,
                                       (k & 4) ? hi.z : lo.z, 1.f));
    return c;
}

Vector2 Shadow(const Vector3& p, const Vector3& sun, float groundY) {
    const Vector3 q = p + sun * ((groundY - p.y) / sun.y);
    return {q.x, q.z};
}

struct Caster {
    const char* what;
    Vector3 sun;  // the way the light travels
    Vector3 lo, hi;
    float yawDegrees;
    float groundY;
};
const Caster kCasters[] = {
    {"a figure, afternoon sun",
     {0.35f, -0.8f, 0.45f},
     {-0.3f, 0.f, -0.25f},
     {0.3f, 1.8f, 0.25f},
     0.f,
     0.f},
    {"a figure in mid-air, low sun",
     {-0.7f, -0.35f, 0.2f},
     {-0.3f, 0.6f, -0.3f},
     {0.3f, 2.4f, 0.3f},
     30.f,
     0.f},
    {"a goal frame turned, sun overhead",
     {0.f, -1.f, 0.05f},
     {-3.7f, 0.f, -1.f},
     {3.7f, 2.5f, 1.f},
     75.f,
     0.f},
    {"a box reaching under raised ground",
     {0.2f, -0.6f, -0.5f},
     {-1.f, -0.5f, -1.f},
     {1.f, 1.f, 1.f},
     10.f,
     0.2f},
};

// Every point of a caster's box lands, along the sun's rays, inside its footprint with the pad
// all round it, and the footprint reaches no farther than the pad (a square's corner of it) from
// those points: one that cut a shadow off would leave it half drawn, one as large as the caster's
// part of the shadow map would cost the ground shadows' taps on ten times the pixels.
TEST(ShadowFootprint, HoldsTheWholeShadowWithItsPadAndNoMore) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(0.f, 1.f), turn(0.f, glm::two_pi<float>());
    constexpr float kPad = 0.1f;
    for (const Caster& c : kCasters) {
        const Vector3 sun = glm::normalize(c.sun);
        const Matrix4 model = glm::rotate(glm::translate(Matrix4(1.f), Vector3(4.f, 0.f, -7.f)),
                                          glm::radians(c.yawDegrees), Vector3(0.f, 1.f, 0.f));
        sk::ShadowFootprints prints;
        prints.Add(Corners(c.lo, c.hi, model), sun, c.groundY, kPad);
        const auto& all = prints.Separate();
        ASSERT_EQ(all.size(), 1u) << c.what;
        const ShadowFootprint& f = all[0];
        for (int i = 0; i < 500; ++i) {
            const Vector3 local = c.lo + (c.hi - c.lo) * Vector3(unit(rng), unit(rng), unit(rng));
            const Vector2 at = Shadow(Vector3(model * Vector4(local, 1.f)), sun, c.groundY);
            const float a = turn(rng);
            EXPECT_TRUE(Inside(f.hull, at + kPad * Vector2(std::cos(a), std::sin(a))))
                << c.what << ", point " << i;
        }
        const float grow = kPad / -sun.y * std::sqrt(2.f);
        std::vector<Vector2> exact;
        for (const Vector3& p : Corners(c.lo, c.hi, model))
            exact.push_back(Shadow(p, sun, c.groundY));
        exact = sk::ConvexHull(exact);
        for (const Vector2& v : f.hull) {
            float nearest = 1e9f;
            for (size_t k = 0; k < exact.size(); ++k) {
                // Distance from v to the exact shadow's edge k.
                const Vector2 a = exact[k], b = exact[(k + 1) % exact.size()];
                const float t =
                    glm::clamp(glm::dot(v - a, b - a) / glm::dot(b - a, b - a), 0.f, 1.f);
                nearest = std::min(nearest, glm::length(v - (a + (b - a) * t)));
            }
            EXPECT_LE(nearest, grow * 1.01f) << c.what;
        }
        EXPECT_GT(f.max.x, f.min.x) << c.what;
        EXPECT_GT(f.max.y, f.min.y) << c.what;
    }
}

// A sun on the horizon throws shadows without end: no footprint, rather than one of any size.
TEST(ShadowFootprint, ASunOnTheHorizonLaysNone) {
    for (const Vector3& sun :
         {Vector3(1.f, 0.f, 0.f), Vector3(0.6f, 0.02f, 0.8f), Vector3(0.f, 1.f, 0.f)}) {
        sk::ShadowFootprints prints;
        prints.Add(Corners(Vector3(-1.f), Vector3(1.f), Matrix4(1.f)), glm::normalize(sun), 0.f,
                   0.1f);
        EXPECT_TRUE(prints.Separate().empty()) << sun.x << " " << sun.y;
    }
}

// However the casters crowd together, the footprints left never overlap (the shared ground
// would be darkened twice) and between them still hold every caster's own.
TEST(ShadowFootprint, CrowdedCastersLeaveFootprintsApartThatHoldEveryShadow) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> pos(-8.f, 8.f), size(0.2f, 1.5f);
    const Vector3 sun = glm::normalize(Vector3(0.35f, -0.8f, 0.45f));
    for (int n : {2, 5, 20, 60}) {
        sk::ShadowFootprints prints;
        std::vector<std::vector<Vector2>> alone;
        for (int i = 0; i < n; ++i) {
            const Vector3 at(pos(rng), 0.f, pos(rng));
            const Vector3 half(size(rng), size(rng), size(rng));
            const auto corners =
                Corners(at - half * Vector3(1.f, 0.f, 1.f), at + half * 2.f, Matrix4(1.f));
            prints.Add(corners, sun, 0.f, 0.05f);
            sk::ShadowFootprints one;
            one.Add(corners, sun, 0.f, 0.05f);
            alone.push_back(one.Separate().at(0).hull);
        }
        const auto& apart = prints.Separate();
        ASSERT_FALSE(apart.empty()) << n;
        for (size_t i = 0; i < apart.size(); ++i)
            for (size_t j = i + 1; j < apart.size(); ++j) {
                const bool overlap =
                    apart[i].min.x < apart[j].max.x && apart[j].min.x < apart[i].max.x &&
                    apart[i].min.y < apart[j].max.y && apart[j].min.y < apart[i].max.y;
                EXPECT_FALSE(overlap) << n << ": " << i << " and " << j;
            }
        for (const auto& hull : alone)
            for (const Vector2& v : hull) {
                bool held = false;
                for (const ShadowFootprint& f : apart) held |= Inside(f.hull, v);
                EXPECT_TRUE(held) << n;
            }
        std::vector<Vector3> triangles;
        prints.Triangles(0.f, triangles);
        size_t corners = 0;
        for (const ShadowFootprint& f : apart) corners += (f.hull.size() - 2) * 3;
        EXPECT_EQ(triangles.size(), corners) << n;
    }
}

}  // namespace
