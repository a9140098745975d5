#pragma once

#include <memory>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Math.hpp"

namespace sk {
class Material;
class World;
}  // namespace sk
class TrainingLobut;

namespace scenes {

// The targets hung in the goal mouth, in the order they are shown: world
// x and height of each centre (m, on the plane kTargetZ), its radius.
struct TargetLayout {
    static constexpr float kTargetZ = 10.8f;  // m, just in front of the goal line
    static constexpr float kRadius = 0.5f;    // m
    // Clear of the kicker, who stands in front of the left half of the goal in the kick view.
    static constexpr sk::Vector2 kCentres[] = {{2.f, 1.5f}, {-2.7f, 0.6f}, {0.8f, 1.8f}};
    static constexpr int kCount = 3;
};

struct TrainingTargetObjects {
    sk::Ref<sk::GameObject> root;  // "Targets": the targets are its children, in order
    std::vector<sk::Ref<TrainingLobut>> targets;
    std::shared_ptr<sk::Material> material;  // shared by every target
};

// Builds the targets under one parent: each a bullseye in the shared
// material with a trigger volume the ball meets, a burst of sparks and a
// TrainingLobut numbered by its place. Only the first is shown.
TrainingTargetObjects BuildTrainingTargets(sk::World& world);

}  // namespace scenes
