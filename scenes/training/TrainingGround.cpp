#include "scenes/training/TrainingGround.hpp"

#include <string>

#include "platform/core/World.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/PitchMeshes.hpp"
#include "scenes/match/GoalBuilder.hpp"
#include "scenes/match/GroundQuad.hpp"
#include "scenes/match/StadiumMaterials.hpp"
#include "scenes/match/StadiumTextures.hpp"

namespace scenes {
namespace {

using sk::Color;
using sk::Vector2;
using sk::Vector3;

// The marked pitch as the match has it (68 x 105 m, our goal line at
// z = 11); only its near half is laid, the rest is plain grass.
constexpr float kPitchHalfWidth = 34.f;
constexpr float kPitchLength = 105.f;
constexpr float kNearLine = GoalLayout::kGoalLineZ;
constexpr float kHalfway = kNearLine - kPitchLength * 0.5f;
// Plain grass out to here on every side (m), tiled every kSurroundTile.
constexpr float kGrassHalfWidth = 90.f;
constexpr float kGrassFar = -90.f, kGrassBeyond = 70.f;
constexpr float kSurroundTile = 8.f;
// The windbreak behind the goal: dark green mesh on posts.
constexpr float kFenceZ = 24.f;
constexpr float kFenceHalfWidth = 40.f;
constexpr float kFenceHeight = 4.f;
constexpr int kFencePosts = 17;
// Trees in a loose row beyond the fence: x, z, height (m).
struct Tree {
    float x, z, height;
};
constexpr Tree kTrees[] = {
    {-44.f, 52.f, 11.f}, {-33.f, 58.f, 13.f}, {-24.f, 50.f, 10.f}, {-15.f, 56.f, 12.5f},
    {-6.f, 51.f, 11.f},  {3.f, 59.f, 13.5f},  {11.f, 52.f, 10.5f}, {20.f, 57.f, 12.f},
    {29.f, 50.f, 11.5f}, {38.f, 56.f, 13.f},  {47.f, 51.f, 10.f},
};
// Slalom poles along the edge of the box, either side of the spot (x, z).
constexpr Vector2 kPoles[] = {{-9.f, -3.f}, {-9.f, 0.f}, {-9.f, 3.f},
                              {9.f, -3.f},  {9.f, 0.f},  {9.f, 3.f}};

void BuildGrass(sk::GameObject& root, const TrainingGroundAssets& assets) {
    sk::GameObject& grass = root.AddChild("Grass");
    const float w = kPitchHalfWidth;
    // The pitch's own coordinates (m): across from the left touchline, along from our goal line.
    const sk::PitchPlacement placement{{-w, 0.f, kNearLine}, sk::kRight, -sk::kForward};
    const sk::PitchLook look = PitchLookFor(0);
    GroundPiece(grass, "PitchNearHalf",
                sk::MakeMownGrass(look, placement, {0.f, 0.f}, {2.f * w, 0.5f * kPitchLength}),
                Matte("TrainingPitch"));
    auto lines = Matte("TrainingPitchLines");
    lines->paintedLines = true;
    lines->doubleSided = true;
    GroundPiece(grass, "PitchLines", sk::MakePitchLines(look, placement), lines);
    // The plain grass sits a hair below the marked half so the two never fight.
    auto surround = Matte("TrainingSurround", assets.surround);
    const float g = kGrassHalfWidth;
    struct Strip {
        const char* name;
        Vector2 from, to;
    };
    const Strip strips[] = {{"GrassBeyond", {-g, kNearLine}, {g, kGrassBeyond}},
                            {"GrassBehind", {-g, kGrassFar}, {g, kHalfway}},
                            {"GrassLeft", {-g, kHalfway}, {-w, kNearLine}},
                            {"GrassRight", {w, kHalfway}, {g, kNearLine}}};
    for (const Strip& s : strips)
        GroundQuad(grass, s.name, s.from, s.to, s.from / kSurroundTile, s.to / kSurroundTile,
                   surround, -0.005f);
}

void BuildFence(sk::GameObject& root) {
    sk::GameObject& fence = root.AddChild("Windbreak");
    auto cloth = Matte("WindbreakCloth", nullptr, {0.07f, 0.2f, 0.12f, 1.f});
    auto metal = Matte("WindbreakPosts", nullptr, {0.55f, 0.57f, 0.6f, 1.f});
    sk::GameObject& panel = fence.AddChild("Cloth");
    panel.transform().SetPosition({0.f, kFenceHeight * 0.5f, kFenceZ});
    panel.AddComponent<sk::MeshRenderer>(
        sk::Mesh::Box({2.f * kFenceHalfWidth, kFenceHeight, 0.05f}), cloth);
    sk::MeshBuilder posts;
    for (int i = 0; i < kFencePosts; ++i) {
        const float x = -kFenceHalfWidth + 2.f * kFenceHalfWidth * i / (kFencePosts - 1);
        posts.AddBox({x, kFenceHeight * 0.5f + 0.1f, kFenceZ - 0.08f},
                     {0.1f, kFenceHeight + 0.2f, 0.1f});
    }
    fence.AddChild("Posts").AddComponent<sk::MeshRenderer>(posts.Build(), metal);
}

void BuildTrees(sk::GameObject& root) {
    sk::GameObject& trees = root.AddChild("Trees");
    auto bark = Matte("Bark", nullptr, {0.3f, 0.22f, 0.15f, 1.f});
    auto leaves = Matte("Leaves", nullptr, {0.16f, 0.34f, 0.16f, 1.f});
    sk::MeshBuilder trunks, crowns;
    // Each crown two overlapping balls of leaves, so no two trees look alike.
    for (const Tree& t : kTrees) {
        trunks.AddCapsule({t.x, t.height * 0.3f, t.z}, 0.3f, t.height * 0.6f, 8);
        crowns.AddSphere({t.x, t.height * 0.68f, t.z}, t.height * 0.22f, 12, 8);
        crowns.AddSphere({t.x + t.height * 0.14f, t.height * 0.55f, t.z - 1.f}, t.height * 0.17f,
                         12, 8);
    }
    trees.AddChild("Trunks").AddComponent<sk::MeshRenderer>(trunks.Build(), bark);
    trees.AddChild("Crowns").AddComponent<sk::MeshRenderer>(crowns.Build(), leaves);
}

void BuildPoles(sk::GameObject& root) {
    constexpr float kHeight = 1.6f, kRadius = 0.03f;  // m
    auto orange = Matte("Pole", nullptr, {0.98f, 0.45f, 0.08f, 1.f});
    sk::MeshBuilder poles;
    for (const Vector2& p : kPoles)
        poles.AddCapsule({p.x, kHeight * 0.5f, p.y}, kRadius, kHeight, 8);
    root.AddChild("Poles").AddComponent<sk::MeshRenderer>(poles.Build(), orange);
}

void BuildSun(sk::GameObject& root) {
    sk::GameObject& sun = root.AddChild("Sun");
    // Morning sun from behind the shooter's left: the goal and his back lit.
    sun.transform().SetRotation(sk::Euler(45.f, 30.f, 0.f));
    auto& light = sun.AddComponent<sk::Light>();
    light.intensity = 0.9f;
    light.ambientSky = {0.42f, 0.47f, 0.55f, 1.f};
    light.ambientGround = {0.25f, 0.28f, 0.22f, 1.f};
    light.shadowDistance = 40.f;
    light.fogDensity = 0.004f;
    light.fogColor = {0.7f, 0.78f, 0.88f, 1.f};
}

}  // namespace

TrainingGroundAssets MakeTrainingGroundAssets() {
    TrainingGroundAssets a;
    a.surround = MakeSurroundTexture(0);
    // The software renderer pays for anisotropic filtering on every pixel.
    a.surround->anisotropic = false;
    return a;
}

void BuildTrainingGround(sk::World& world, const TrainingGroundAssets& assets) {
    world.BeginBuild();
    sk::GameObject& root = world.Create("TrainingGround");
    BuildGrass(root, assets);
    BuildFence(root);
    BuildTrees(root);
    BuildPoles(root);
    BuildSun(root);
    world.EndBuild();
}

}  // namespace scenes
