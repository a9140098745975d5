#include "scenes/training/TrainingTargets.hpp"

#include <string>

#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "scenes/match/GoalBuilder.hpp"
#include "scenes/match/MatchLayers.hpp"
#include "scenes/match/StadiumMaterials.hpp"
#include "training/TrainingLobut.hpp"

namespace scenes {
namespace {

using sk::Color;
using sk::Vector3;

constexpr Color kBlue{0.16f, 0.42f, 0.95f, 1.f};
constexpr Color kGreen{0.18f, 0.85f, 0.3f, 1.f};
// Rings of the bullseye as fractions of the radius, and how far each sits
// in front of the one behind it (m), so none fights another for depth.
constexpr float kWhiteRing = 0.68f, kCentre = 0.36f;
constexpr float kRingStep = 0.012f;
constexpr float kDiscThickness = 0.03f;  // m
// The trigger: the disc's square, a little deep so a fast ball is seen in it.
constexpr float kVolumeDepth = 0.4f;  // m along z

// A flat disc of `radius` facing the shooter (-z), `forward` metres toward him.
void Disc(sk::GameObject& target, const char* name, float radius, float forward,
          std::shared_ptr<sk::Material> material) {
    sk::GameObject& o = target.AddChild(name);
    o.transform().SetLocalPosition({0.f, 0.f, -forward});
    o.transform().SetLocalEulerAngles({90.f, 0.f, 0.f});
    auto& r = o.AddComponent<sk::MeshRenderer>(sk::Mesh::Cylinder(radius, kDiscThickness, 32),
                                               std::move(material));
    r.castShadows = false;
}

// The cord from the top of the disc up to the crossbar.
void Cord(sk::GameObject& target, float centreHeight, std::shared_ptr<sk::Material> material) {
    const float bottom = TargetLayout::kRadius;
    const float top = GoalLayout::kHeight - centreHeight;
    if (top <= bottom) return;
    sk::GameObject& o = target.AddChild("Cord");
    o.transform().SetLocalPosition({0.f, (bottom + top) * 0.5f, 0.02f});
    o.AddComponent<sk::MeshRenderer>(sk::Mesh::Box({0.015f, top - bottom, 0.015f}),
                                     std::move(material));
}

// Sparks in the target's colours, thrown back toward the shooter.
void Burst(sk::GameObject& target) {
    sk::GameObject& o = target.AddChild("Burst");
    o.transform().SetLocalPosition({0.f, 0.f, -0.1f});
    auto& p = o.AddComponent<sk::ParticleSystem>();
    p.playOnAwake = false;
    p.looping = false;
    p.duration = 0.25f;
    p.emissionRate = 480.f;
    p.maxParticles = 160;
    p.emitRadius = TargetLayout::kRadius * 0.6f;
    p.direction = {0.f, 0.3f, -1.f};
    p.spreadAngle = 70.f;
    p.lifetimeMin = 0.6f;
    p.lifetimeMax = 1.2f;
    p.speedMin = 2.5f;
    p.speedMax = 5.f;
    p.sizeMin = 0.14f;
    p.sizeMax = 0.28f;
    p.startColors = {kGreen, Color::White(), {1.f, 0.9f, 0.3f, 1.f}};
    p.gravity = {0.f, -4.f, 0.f};
    p.drag = 1.5f;
    p.additive = true;
}

}  // namespace

TrainingTargetObjects BuildTrainingTargets(sk::World& world) {
    world.BeginBuild();
    TrainingTargetObjects out;
    sk::GameObject& root = world.Create("Targets");
    out.root = root;
    out.material = Glow("Target");
    out.material->SetColor(kBlue);
    auto white = Glow("TargetRing");
    auto cord = Matte("TargetCord", nullptr, {0.9f, 0.9f, 0.88f, 1.f});
    for (int i = 0; i < TargetLayout::kCount; ++i) {
        const sk::Vector2 c = TargetLayout::kCentres[i];
        sk::GameObject& target = root.AddChild("Target" + std::to_string(i));
        target.layer = layers::kGoalVolumes;
        target.transform().SetPosition({c.x, c.y, TargetLayout::kTargetZ});
        auto& volume = target.AddComponent<sk::BoxCollider>();
        volume.size = {2.f * TargetLayout::kRadius, 2.f * TargetLayout::kRadius, kVolumeDepth};
        volume.isTrigger = true;
        Disc(target, "Outer", TargetLayout::kRadius, 0.f, out.material);
        Disc(target, "Ring", TargetLayout::kRadius * kWhiteRing, kRingStep, white);
        Disc(target, "Centre", TargetLayout::kRadius * kCentre, 2.f * kRingStep, out.material);
        Cord(target, c.y, cord);
        Burst(target);
        auto& lobut = target.AddComponent<TrainingLobut>();
        lobut.lobutMat = out.material;
        lobut.blue = kBlue;
        lobut.green = kGreen;
        lobut.lobutNum = i;
        out.targets.push_back(lobut);
        target.SetActive(i == 0);
    }
    world.EndBuild();
    return out;
}

}  // namespace scenes
