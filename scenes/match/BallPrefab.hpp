#pragma once

#include <functional>

#include "platform/core/Prefab.hpp"

namespace scenes {

// The match ball's authored values, measured in the ball tests.
//
// The kick's impulse is (aim x * 50, height * 90, power * 80) * 0.02 N·s, so
// the ball's sideways-to-forward ratio is fixed by the shot alone: it reaches
// the line at aim x * 6.875 / power whatever its mass, drag or spin, on the
// mark only at power 6.875 (wide of it below, inside it above). Likewise its
// height at the line is 0.11 + height * 12.375 / power less the fall under
// gravity, and only that fall is ours to tune: drag stretches the flight so
// high aims come down under the bar, and the kick's topspin (held to
// kMaxAngularVelocity) carries low, slow shots on through their bounce.
struct BallTuning {
    static constexpr float kRadius = 0.11f;  // m, a size-5 ball
    static constexpr float kMass = 0.45f;    // kg
    static constexpr float kDrag = 1.f;      // 1/s: a 20 m/s shot reaches the line at about 12 m/s
    static constexpr float kAngularDrag = 0.05f;        // 1/s
    static constexpr float kMaxAngularVelocity = 60.f;  // rad/s, about ten turns a second
    static constexpr float kBounciness = 0.4f;  // restitution, averaged with the other surface
    static constexpr float kFriction = 0.6f;
};

// The ball template: a rigid body with a sphere collider, a BallScript, a
// child capsule (disabled until the net should react) and a textured mesh.
// Place it with its centre kRadius above the ground, unrotated.
sk::Prefab MakeBallPrefab();
// The same ball driven by another script, which `addBehaviour` puts on the
// ball's root (the training ground's ball).
sk::Prefab MakeBallPrefab(std::function<void(sk::GameObject&)> addBehaviour);

}  // namespace scenes
