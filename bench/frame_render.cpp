// Frame time of a stadium-sized scene at 1280x720 on SDL's offscreen driver:
// about 50,000 triangles (pitch, stands, goal, twenty-two figures) and 5,000
// supporter billboards, lit by the sun with its shadow map (cast by the
// figures and the goal), plus a HUD line.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "bench/OffscreenFrames.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SpriteBillboards.hpp"
#include "platform/render/Window.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace {

using sk::Color;
using sk::Vector3;

std::shared_ptr<sk::Material> Paint(float r, float g, float b) {
    return std::make_shared<sk::Material>("", Color{r, g, b, 1.f});
}

void Place(sk::World& world, const std::shared_ptr<sk::Mesh>& mesh,
           const std::shared_ptr<sk::Material>& material, const Vector3& at) {
    auto& obj = world.Create(mesh->name);
    obj.transform().SetPosition(at);
    obj.AddComponent<sk::MeshRenderer>(mesh, material);
}

// Returns the triangle count.
size_t BuildStadium(sk::World& world) {
    size_t triangles = 0;
    auto& camObj = world.Create("Camera");
    camObj.transform().SetPosition({1.6f, 1.6f, -15.f});
    camObj.transform().LookAt({0.f, 1.f, 0.f});
    camObj.AddComponent<sk::Camera>().farClipPlane = 300.f;
    auto& sun = world.Create("Sun");
    sun.transform().SetEulerAngles({45.f, 30.f, 0.f});
    sun.AddComponent<sk::Light>().shadowDistance = 40.f;

    auto pitch = sk::Mesh::Plane(80.f, 120.f, 40);  // 3,200 triangles
    pitch->name = "Pitch";
    Place(world, pitch, Paint(0.2f, 0.55f, 0.2f), {0.f, 0.f, 0.f});
    world.Find("Pitch")->GetComponent<sk::MeshRenderer>()->castShadows = false;
    triangles += pitch->triangleCount();

    // Stands: four banks of stepped rows with seats, one mesh each.
    sk::MeshBuilder stand;
    for (int row = 0; row < 16; ++row)
        for (int seat = 0; seat < 24; ++seat)
            stand.AddBox({-46.f + seat * 4.f, 0.5f + row * 0.8f, 2.f + row * 0.9f},
                         {3.6f, 0.8f, 0.9f});
    auto standMesh = stand.Build();  // 4,608 triangles
    standMesh->name = "Stand";
    const auto standPaint = Paint(0.55f, 0.55f, 0.6f);
    for (int side = 0; side < 4; ++side) {
        auto& obj = world.Create("Stand");
        obj.transform().SetEulerAngles({0.f, 90.f * side, 0.f});
        obj.transform().SetPosition(obj.transform().rotation() * Vector3(0.f, 0.f, 62.f));
        // Big static scenery stays out of the shadow map: on the software
        // renderer its triangles would cost more than the shadows show.
        obj.AddComponent<sk::MeshRenderer>(standMesh, standPaint).castShadows = false;
        triangles += standMesh->triangleCount();
    }

    // Goal frame: posts and bar.
    sk::MeshBuilder goal;
    goal.AddCylinder({-3.66f, 1.22f, 11.f}, 0.06f, 2.44f, 24);
    goal.AddCylinder({3.66f, 1.22f, 11.f}, 0.06f, 2.44f, 24);
    goal.SetTransform(glm::rotate(sk::Matrix4(1.f), glm::half_pi<float>(), sk::kForward));
    goal.AddCylinder({2.44f, 0.f, 11.f}, 0.06f, 7.32f, 24);
    auto goalMesh = goal.Build();
    goalMesh->name = "Goal";
    Place(world, goalMesh, Paint(0.95f, 0.95f, 0.95f), {0.f, 0.f, 0.f});
    triangles += goalMesh->triangleCount();

    // Twenty-two figures of about 1,000 triangles: legs, body, arms, head.
    sk::MeshBuilder figure;
    figure.AddCapsule({-0.12f, 0.45f, 0.f}, 0.09f, 0.9f, 12);
    figure.AddCapsule({0.12f, 0.45f, 0.f}, 0.09f, 0.9f, 12);
    figure.AddCapsule({0.f, 1.2f, 0.f}, 0.2f, 0.7f, 16);
    figure.AddCapsule({-0.3f, 1.2f, 0.f}, 0.06f, 0.65f, 8);
    figure.AddCapsule({0.3f, 1.2f, 0.f}, 0.06f, 0.65f, 8);
    figure.AddSphere({0.f, 1.7f, 0.f}, 0.12f, 16, 10);
    auto figureMesh = figure.Build();
    figureMesh->name = "Figure";
    const auto home = Paint(0.8f, 0.1f, 0.1f), away = Paint(0.1f, 0.2f, 0.8f);
    for (int i = 0; i < 22; ++i) {
        Place(world, figureMesh, i % 2 ? home : away,
              {-8.f + (i % 11) * 1.6f, 0.f, i < 11 ? 2.f : 4.f});
        triangles += figureMesh->triangleCount();
    }

    // Fill up to the target with advertising boards around the pitch.
    sk::MeshBuilder boards;
    for (int i = 0; triangles + boards.vertexCount() / 2 < 50000; ++i)
        boards.AddBox({-40.f + (i % 80), 0.5f, 58.f + 0.01f * (i / 80)}, {0.95f, 1.f, 0.1f});
    auto boardMesh = boards.Build();
    boardMesh->name = "Boards";
    Place(world, boardMesh, Paint(0.9f, 0.8f, 0.1f), {0.f, 0.f, 0.f});
    world.Find("Boards")->GetComponent<sk::MeshRenderer>()->castShadows = false;
    triangles += boardMesh->triangleCount();

    // 5,000 supporters on the stand behind the goal and the two sides.
    auto& crowd = world.Create("Crowd").AddComponent<sk::SpriteBillboards>();
    crowd.bobHeight = 0.15f;
    crowd.bobFrequency = 1.5f;
    for (int i = 0; i < 5000; ++i) {
        sk::SpriteBillboards::Instance s;
        const int side = i % 3, k = i / 3;
        const float x = -44.f + (k % 100) * 0.9f, row = static_cast<float>(k / 100);
        s.position = side == 0 ? Vector3(x, 1.f + row * 0.8f, 64.f + row * 0.9f)
                               : Vector3((side == 1 ? -1.f : 1.f) * (64.f + row * 0.9f),
                                         1.f + row * 0.8f, x);
        s.color = i % 2 ? Color{0.9f, 0.1f, 0.1f, 1.f} : Color{1.f, 1.f, 1.f, 1.f};
        s.phase = static_cast<float>(i % 17) / 17.f;
        crowd.Add(s);
    }

    sk::Canvas& hud = sk::CreateCanvas(world, "Hud");
    sk::RectTransform& label = sk::AddUiChild(hud.gameObject(), "Score");
    label.anchorMin = label.anchorMax = {0.5f, 1.f};
    label.anchoredPosition = {0.f, -40.f};
    label.sizeDelta = {600.f, 60.f};
    auto& text = label.gameObject().AddComponent<sk::Text>();
    text.text = "Home 3 - 2 Away";
    text.fontSize = 40;
    text.alignment = sk::TextAnchor::MiddleCenter;
    text.effect = sk::Text::Effect::Outline;
    return triangles;
}

void BM_StadiumFrame(benchmark::State& state) {
    const auto window = OpenBenchWindow(state);
    if (!window) return;
    {
        sk::World world;
        const size_t triangles = BuildStadium(world);
        world.FindObjectOfType<sk::Light>()->shadows = state.range(0) != 0;
        sk::Renderer renderer;
        TimeFrames(state, world, *window, renderer);
        state.counters["scene_triangles"] = static_cast<double>(triangles);
    }
}
BENCHMARK(BM_StadiumFrame)
    ->ArgName("shadows")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
