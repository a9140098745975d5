/*
 * Paints the tutorial's three pictures and the strip of power bands in code, pixel by pixel. A
 * picture starts as a clear Canvas and is built back to front: each Fill evaluates a distance
 * function at the pixel centres and blends one colour over what is already there, so the order of
 * the calls decides what covers what. Scene must come first because its sky and grass cover the
 * whole canvas; the hand follows the aim marks so that it lies on top. Take then gives the texture
 * away. The bands skip Canvas and set their pixels directly from PowerButton's limits.
 */
#include "scenes/training/HowToShootSprites.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "mechanics/PowerButton.hpp"
#include "platform/core/Color.hpp"
#include "platform/core/Math.hpp"
#include "platform/render/Texture.hpp"
#include "scenes/match/HudSprites.hpp"

namespace scenes {
namespace {

using sk::Color;
using sk::Vector2;

// Every picture: 256 x 192 pixels, y up, drawn by signed distances (pixels,
// negative inside) with a one-pixel soft edge.
constexpr int kW = 256, kH = 192;

constexpr Color kGrass{0.2f, 0.52f, 0.24f, 1.f};
constexpr Color kGrassDark{0.16f, 0.44f, 0.2f, 1.f};
constexpr Color kSky{0.34f, 0.5f, 0.7f, 1.f};
constexpr Color kFrame{0.97f, 0.97f, 0.97f, 1.f};
constexpr Color kNet{0.85f, 0.88f, 0.92f, 0.45f};
constexpr Color kLine{0.95f, 0.25f, 0.2f, 1.f};  // the red aiming trail
constexpr Color kSkin{0.96f, 0.78f, 0.62f, 1.f};
constexpr Color kSkinShade{0.78f, 0.56f, 0.42f, 1.f};
constexpr Color kNail{1.f, 0.9f, 0.86f, 1.f};
constexpr Color kRing{0.98f, 0.84f, 0.2f, 1.f};
constexpr Color kTick{0.2f, 0.85f, 0.32f, 1.f};
constexpr Color kBallDark{0.1f, 0.1f, 0.12f, 1.f};

// The goal in every picture: posts, bar and where the aim lies (its top left).
constexpr float kGoalLeft = 28.f, kGoalRight = 228.f, kGoalBottom = 44.f, kGoalTop = 150.f;
constexpr Vector2 kAim{92.f, 126.f};
constexpr Vector2 kBall{128.f, 18.f};

// Owns one texture while it is being painted. Take moves the texture out, so it has to be the last
// call: a later Fill would go through an empty pointer.
class Canvas {
  public:
    Canvas() : texture_(std::make_shared<sk::Texture>(kW, kH, Color::Clear())) {}

    // Paints `color` where dist(p) < 0, blended over what is there.
    void Fill(const Color& color, const std::function<float(Vector2)>& dist) {
        // Visits the whole canvas for each shape, so a distance function need not give bounds, but
        // it must return at least 0.5 wherever nothing is to be painted.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // Sampling at the pixel's centre gives full cover at a distance of -0.5, half at 0
                // and none from 0.5 on. A straight edge on a whole coordinate thus comes out
                // sharp, as its nearest centres lie half a pixel away.
                const float cover =
                    std::clamp(0.5f - dist({x + 0.5f, y + 0.5f}), 0.f, 1.f) * color.a;
                if (cover <= 0.f) continue;
                const Color under = texture_->GetPixel(x, y);
                // Colours are stored unmultiplied by alpha, so the weighted sum is divided by the
                // new alpha. The net (alpha 0.45) fully covering opaque sky gives a = 0.45 + 0.55
                // = 1 and red 0.85 * 0.45 + 0.34 * 0.55, about 0.57.
                const float a = cover + under.a * (1.f - cover);
                auto mix = [&](float c, float u) {
                    return a > 0.f ? (c * cover + u * under.a * (1.f - cover)) / a : 0.f;
                };
                texture_->SetPixel(
                    x, y, {mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b), a});
            }
    }
    std::shared_ptr<sk::Texture> Take() { return std::move(texture_); }

  private:
    std::shared_ptr<sk::Texture> texture_;
};

float Box(Vector2 p, Vector2 min, Vector2 max) {
    const Vector2 c = (min + max) * 0.5f, h = (max - min) * 0.5f;
    // q is how far the point lies beyond the box on each axis, negative inside. The first term
    // below measures outside, the second inside, and one of them is zero. For a box from (0, 0) to
    // (10, 10), the point (13, 14) gives 5 and (5, 9) gives -1.
    const Vector2 q = glm::abs(p - c) - h;
    return glm::length(glm::max(q, Vector2(0.f))) + std::min(std::max(q.x, q.y), 0.f);
}
float Disc(Vector2 p, Vector2 c, float r) {
    return glm::length(p - c) - r;
}
// `r` is the middle of the band, not its outer edge: r = 14 with width 4 paints from 12 to 16.
float Ring(Vector2 p, Vector2 c, float r, float width) {
    return std::abs(glm::length(p - c) - r) - width * 0.5f;
}
// A segment from a to b, `width` thick with round ends.
float Segment(Vector2 p, Vector2 a, Vector2 b, float width) {
    const Vector2 ab = b - a;
    // The place of the nearest point along the segment, 0 at a and 1 at b; clamping it is what
    // rounds the ends. The ends must differ, or this divides zero by zero.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
    return glm::length(p - (a + ab * t)) - width * 0.5f;
}

// Sky, grass, the goal with its net, and the ball on the spot.
void Scene(Canvas& c) {
    c.Fill(kSky, [](Vector2 p) { return Box(p, {0, kGoalBottom}, {kW, kH}); });
    c.Fill(kGrass, [](Vector2 p) { return Box(p, {0, 0}, {kW, kGoalBottom}); });
    for (int i = 0; i < 4; ++i)  // mowing stripes
        c.Fill(kGrassDark, [i](Vector2 p) {
            return Box(p, {i * 64.f, 0}, {i * 64.f + 32.f, kGoalBottom});
        });
    c.Fill(kNet, [](Vector2 p) {
        // Outside the goal the distance of 1 paints nothing, and leaving early also keeps the fmod
        // arguments below from being negative.
        if (Box(p, {kGoalLeft, kGoalBottom}, {kGoalRight, kGoalTop}) > 0.f) return 1.f;
        // Distance from the middle of a 12-pixel mesh cell: 0 at the middle, 6 on its border. The
        // pixel centres beside a border give 5.5, so the distance is 0 and a thread is two
        // half-covered pixels wide.
        const float gx = std::abs(std::fmod(p.x - kGoalLeft, 12.f) - 6.f);
        const float gy = std::abs(std::fmod(p.y - kGoalBottom, 12.f) - 6.f);
        return 5.5f - std::max(gx, gy);
    });
    c.Fill(kFrame, [](Vector2 p) {
        // The smallest distance joins the posts and the bar into one shape, so their shared
        // corners are blended once. They stand just outside the goal's opening and, drawn after
        // the net, hide its edge.
        return std::min({Box(p, {kGoalLeft - 6.f, kGoalBottom}, {kGoalLeft, kGoalTop + 6.f}),
                         Box(p, {kGoalRight, kGoalBottom}, {kGoalRight + 6.f, kGoalTop + 6.f}),
                         Box(p, {kGoalLeft - 6.f, kGoalTop}, {kGoalRight + 6.f, kGoalTop + 6.f})});
    });
    c.Fill(kBallDark, [](Vector2 p) { return Disc(p, kBall, 12.f); });
    c.Fill(Color::White(), [](Vector2 p) { return Disc(p, kBall, 10.f); });
    c.Fill(kBallDark, [](Vector2 p) { return Disc(p, kBall + Vector2{2.f, 1.f}, 4.f); });
}

// The aiming line from the ball to the marked point, dashed.
void AimLine(Canvas& c) {
    c.Fill(kLine, [](Vector2 p) {
        const Vector2 d = kAim - kBall;
        const float len = glm::length(d);
        // Pixels along the line from the ball's centre: 10 of every 16 are painted. The stretch
        // from 10 to 16 is a gap, so the first visible dash starts at 16, clear of the ball's
        // radius of 12.
        const float t = glm::dot(p - kBall, d) / len;
        if (std::fmod(std::max(t, 0.f), 16.f) > 10.f) return 1.f;
        return Segment(p, kBall + d * (14.f / len), kAim, 4.f);
    });
}

// A fingertip touching at `tip`, the hand coming from below left, clear of
// the aiming line (which runs down to the right); `lift` raises it off the
// screen (pixels).
void Finger(Canvas& c, Vector2 tip, float lift) {
    // The touched point lies inside the fingertip, not at its end. For the tip (92, 126) without
    // lift, t is (88, 118), the base (58, 48) and the palm's centre (48, 34).
    const Vector2 t = tip + Vector2{-4.f, -8.f + lift};
    const Vector2 base = t + Vector2{-30.f, -70.f};
    // The wider, darker shape goes first, and the narrower skin over it leaves a rim as outline.
    // The nail comes last so that nothing covers it.
    c.Fill(kSkinShade, [=](Vector2 p) { return Segment(p, t, base, 22.f); });
    c.Fill(kSkin, [=](Vector2 p) { return Segment(p, t + Vector2{0.5f, 1.f}, base, 18.f); });
    c.Fill(kSkinShade, [=](Vector2 p) { return Disc(p, base + Vector2{-10.f, -14.f}, 25.f); });
    c.Fill(kSkin, [=](Vector2 p) { return Disc(p, base + Vector2{-10.f, -14.f}, 23.f); });
    c.Fill(kNail, [=](Vector2 p) {
        return Segment(p, t + Vector2{-1.f, -1.f}, t + Vector2{-4.f, -8.f}, 7.f);
    });
}

std::shared_ptr<sk::Texture> DrawMark() {
    Canvas c;
    Scene(c);
    AimLine(c);
    c.Fill(kRing, [](Vector2 p) { return Ring(p, kAim, 14.f, 4.f); });
    Finger(c, kAim, 0.f);
    return c.Take();
}

std::shared_ptr<sk::Texture> DrawHold() {
    Canvas c;
    Scene(c);
    AimLine(c);
    for (int i = 0; i < 3; ++i) {
        // The rings fade as they spread: radii 12, 22 and 32 with alphas 1, 0.7 and 0.4.
        const Color ring{kRing.r, kRing.g, kRing.b, 1.f - 0.3f * i};
        c.Fill(ring, [i](Vector2 p) { return Ring(p, kAim, 12.f + 10.f * i, 3.f); });
    }
    Finger(c, kAim, 0.f);
    return c.Take();
}

std::shared_ptr<sk::Texture> DrawRelease() {
    Canvas c;
    Scene(c);
    // The ball on its way to the marked point.
    const Vector2 flight = kAim + Vector2{8.f, -10.f};
    c.Fill(kBallDark, [=](Vector2 p) { return Disc(p, flight, 8.f); });
    c.Fill(Color::White(), [=](Vector2 p) { return Disc(p, flight, 6.5f); });
    // The shift to the left keeps the raised hand off the ball's flight, and the palm still fits:
    // its centre is at x = 28 with a radius of 25.
    Finger(c, kAim + Vector2{-20.f, 0.f}, 30.f);
    // The lift: an arrow up beside the finger, and a tick.
    const Vector2 a{132.f, 66.f}, b{132.f, 112.f};
    c.Fill(Color::White(), [=](Vector2 p) {
        return std::min({Segment(p, a, b, 6.f), Segment(p, b, b + Vector2{-12.f, -12.f}, 6.f),
                         Segment(p, b, b + Vector2{12.f, -12.f}, 6.f)});
    });
    c.Fill(kTick, [](Vector2 p) {
        // The corner of the tick. Its stroke reaches down to y = 160, above the crossbar's top at
        // 156.
        const Vector2 m{40.f, 164.f};
        return std::min(Segment(p, m + Vector2{-12.f, 10.f}, m, 8.f),
                        Segment(p, m, m + Vector2{22.f, 26.f}, 8.f));
    });
    return c.Take();
}

std::shared_ptr<sk::Texture> DrawBands() {
    constexpr int kBandsHeight = 130;  // 0.05 of the power range per pixel
    auto texture = std::make_shared<sk::Texture>(4, kBandsHeight, Color::White());
    constexpr float kRange = PowerButton::kMaxShown - PowerButton::kRestPower;
    for (int y = 0; y < kBandsHeight; ++y) {
        // The bar value at the middle of the row, so the lowest row lies 1/260 of the range above
        // kRestPower. HowToShootAnimator's kGreenMiddle scales over the same range, which is why
        // its fill stops within the green painted here.
        const float shown = PowerButton::kRestPower + kRange * (y + 0.5f) / kBandsHeight;
        // Both comparisons are strict: a value exactly on a limit counts as green.
        const Color c = shown > PowerButton::kRedAbove      ? Color{0.90f, 0.22f, 0.20f, 1.f}
                        : shown < PowerButton::kYellowBelow ? Color{0.98f, 0.84f, 0.20f, 1.f}
                                                            : Color{0.20f, 0.82f, 0.32f, 1.f};
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, c);
    }
    return texture;
}

}  // namespace

// Passes the drawing function itself, not a finished texture, so that nothing is painted unless
// LibrarySprite calls it.
sk::Sprite HowToMarkSprite() {
    return LibrarySprite("howto/mark", DrawMark);
}
sk::Sprite HowToHoldSprite() {
    return LibrarySprite("howto/hold", DrawHold);
}
sk::Sprite HowToReleaseSprite() {
    return LibrarySprite("howto/release", DrawRelease);
}
sk::Sprite HowToBandsSprite() {
    return LibrarySprite("howto/bands", DrawBands);
}

}  // namespace scenes
