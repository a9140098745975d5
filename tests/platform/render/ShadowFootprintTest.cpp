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

// A box's corners placed by `model`, as balls without a radius.
std::vector<Vector4> Corners(const Vector3& lo, const Vector3& hi, const Matrix4& model) {
    std::vector<Vector4> c;
    for (int k = 0; k < 8; ++k)
        c.emplace_back(Vector3(model * Vector4((k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y,
                                               (k & 4) ? hi.z : lo.z, 1.f)),
                       0.f);
    return c;
}

Vector2 Shadow(const Vector3& p, const Vector3& sun, float groundY) {
    const Vector3 q = p + sun * ((groundY - p.y) / sun.y);
    return {q.x, q.z};
}

struct Caster {
    const char* what;
    Vector3 sun;  // the way the light travels
    std::vector<Vector4> balls;
    float groundY;
};

std::vector<Caster> Casters() {
    const Matrix4 at = glm::translate(Matrix4(1.f), Vector3(4.f, 0.f, -7.f));
    const auto turned = [&](float degrees) {
        return glm::rotate(at, glm::radians(degrees), Vector3(0.f, 1.f, 0.f));
    };
    // Hips, chest, head and the four limbs' joints, each with its part's reach.
    const std::vector<Vector4> figure = {
        {4.f, 1.f, -7.f, 0.3f},     {4.f, 1.4f, -7.f, 0.35f},    {4.f, 1.75f, -7.f, 0.15f},
        {3.85f, 0.5f, -7.f, 0.45f}, {4.15f, 0.5f, -6.8f, 0.45f}, {3.6f, 1.3f, -7.1f, 0.3f},
        {4.4f, 1.5f, -6.9f, 0.3f},
    };
    std::vector<Vector4> jumping = figure;
    for (Vector4& b : jumping) b.y += 0.8f;
    return {
        {"a figure's box, afternoon sun",
         {0.35f, -0.8f, 0.45f},
         Corners({-0.3f, 0.f, -0.25f}, {0.3f, 1.8f, 0.25f}, at),
         0.f},
        {"a goal frame turned, sun overhead",
         {0.f, -1.f, 0.05f},
         Corners({-3.7f, 0.f, -1.f}, {3.7f, 2.5f, 1.f}, turned(75.f)),
         0.f},
        {"a box reaching under raised ground",
         {0.2f, -0.6f, -0.5f},
         Corners({-1.f, -0.5f, -1.f}, {1.f, 1.f, 1.f}, turned(10.f)),
         0.2f},
        {"a figure's bones, afternoon sun", {0.35f, -0.8f, 0.45f}, figure, 0.f},
        {"a figure in mid-air, low sun", {-0.7f, -0.35f, 0.2f}, jumping, 0.f},
    };
}

// A point inside one of the balls, or inside the box their centres span when none has a radius.
Vector3 PointOf(const std::vector<Vector4>& balls, std::mt19937& rng) {
    std::uniform_real_distribution<float> unit(0.f, 1.f), sym(-1.f, 1.f);
    if (balls.front().w == 0.f) {
        // Corner k has bit 0 for x, 1 for y, 2 for z: 0 the lowest, 7 the highest.
        const Vector3 lo(balls[0]), x(balls[1]), y(balls[2]), z(balls[4]);
        return lo + (x - lo) * unit(rng) + (y - lo) * unit(rng) + (z - lo) * unit(rng);
    }
    const Vector4& b = balls[static_cast<size_t>(unit(rng) * 0.999f * balls.size())];
    Vector3 d;
    do d = Vector3(sym(rng), sym(rng), sym(rng));
    while (glm::dot(d, d) > 1.f);
    return Vector3(b) + d * b.w;
}

// Every point of a caster lands, along the sun's rays, inside its footprint with the pad all
// round it, and the footprint reaches no farther than the pad (a square's corner of it) from the
// balls' own shadows: one that cut a shadow off would leave it half drawn, one as large as the
// caster's part of the shadow map would cost the ground shadows' taps on ten times the pixels.
TEST(ShadowFootprint, HoldsTheWholeShadowWithItsPadAndNoMore) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> turn(0.f, glm::two_pi<float>());
    constexpr float kPad = 0.1f;
    for (const Caster& c : Casters()) {
        const Vector3 sun = glm::normalize(c.sun);
        sk::ShadowFootprints prints;
        prints.Add(c.balls, sun, c.groundY, kPad);
        const auto& all = prints.Separate();
        ASSERT_EQ(all.size(), 1u) << c.what;
        const ShadowFootprint& f = all[0];
        for (int i = 0; i < 500; ++i) {
            const Vector2 at = Shadow(PointOf(c.balls, rng), sun, c.groundY);
            const float a = turn(rng);
            EXPECT_TRUE(Inside(f.hull, at + kPad * Vector2(std::cos(a), std::sin(a))))
                << c.what << ", point " << i;
        }
        // Each ball's shadow is an ellipse; the footprint's corners lie no farther from one
        // than the corner of the square round it grown by the pad.
        const float elevationSine = -sun.y;
        for (const Vector2& v : f.hull) {
            float nearest = 1e9f;
            for (const Vector4& b : c.balls) {
                const Vector2 centre = Shadow(Vector3(b), sun, c.groundY);
                const float reach = (b.w + kPad) / elevationSine * std::sqrt(2.f);
                nearest = std::min(nearest, glm::length(v - centre) - reach);
            }
            EXPECT_LE(nearest, 1e-3f) << c.what;
        }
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
