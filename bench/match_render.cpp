// Frame time of the match as the player sees it, at 1280x720 on SDL's
// offscreen driver: the whole stadium (pitch, boards, the bowl of stands
// with every supporter, flags, floodlights), the goal with its net, the
// shooter, the keeper and the ball, lit by the sun with its shadow map.
// Views: 0 the kick view, 1 the line-up wide shot, 2 the reverse replay.
// BM_PlayedMatch draws a whole bot match of the real scene instead (both
// squads, the HUD, every camera move) and reports the longest frame and the
// median frame of each kind of view.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BotMatch.hpp"
#include "bench/OffscreenFrames.hpp"
#include "match/CameraController.hpp"
#include "match/TribunManager.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Renderer.hpp"
#include "scenes/GameContent.hpp"
#include "scenes/match/FigureBuilder.hpp"
#include "scenes/match/GoalBuilder.hpp"
#include "scenes/match/MatchCameras.hpp"
#include "scenes/match/StadiumBuilder.hpp"

namespace {

scenes::GameContent& Content() {
    return BenchContent();
}

sk::GameObject& Figure(sk::World& world, const scenes::FigureLook& look, const sk::Vector3& at,
                       float yaw) {
    sk::GameObject& root = world.Create("Figure");
    scenes::BuildFigure(root, look);
    root.transform().SetPositionAndRotation(at, sk::Euler(0.f, yaw, 0.f));
    return root;
}

void BM_MatchFrame(benchmark::State& state) {
    const auto window = OpenBenchWindow(state);
    if (!window) return;
    static const scenes::StadiumAssets assets = scenes::MakeStadiumAssets(Content());
    {
        sk::World world;
        auto ballMaterial = std::make_shared<sk::Material>("Ball");
        const scenes::StadiumObjects stadium =
            scenes::BuildStadium(world, Content(), assets, ballMaterial);
        const scenes::MatchCameraObjects cameras = scenes::BuildMatchCameras(world);
        scenes::BuildGoal(world);
        const auto& teams = Content().teams;
        const TeamsScriptable& home = teams.records[20];
        const TeamsScriptable& away = teams.records[7];
        stadium.tribunManager->ColorToFans(home.teamNum, home.fanColor1, home.fanColor2,
                                           away.teamNum, away.fanColor1, away.fanColor2);
        sk::GameObject& shooter = Figure(
            world, scenes::OutfieldLook(teams.fanColors, home.fanColor1, home.fanColor2, "S"),
            {-0.24f, 0.f, -0.37f}, 20.f);
        sk::GameObject& keeper =
            Figure(world, scenes::KeeperLook(teams.fanColors, away.fanColor1, away.fanColor2, "K"),
                   {0.f, 0.f, 10.9f}, 180.f);
        world.Create("Ball").AddComponent<sk::MeshRenderer>(sk::Mesh::Sphere(0.11f), ballMaterial);
        world.Find("Ball")->transform().SetPosition({0.f, 0.11f, 0.f});
        world.Step(1.f / 60.f);

        CameraController& cams = *cameras.controller;
        switch (state.range(0)) {
            case 0:
                cams.CloseStadiumCams();
                cams.ChangeCam(0);
                cams.SelectFollowPlayer(&shooter, &keeper, true);
                stadium.tribunManager->OpenObjects(true);
                break;
            case 1:
                break;
            default:
                cams.CloseStadiumCams();
                cams.jimmy4->SetActive(true);
                cams.GetComponent<sk::Animator>()->SetTrigger("Jimmy4");
                break;
        }
        sk::Renderer renderer;
        TimeFrames(state, world, *window, renderer);
        state.counters["supporters"] = static_cast<double>(stadium.supporters);
    }
}
BENCHMARK(BM_MatchFrame)
    ->ArgName("view")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The kind of view the drawing camera gives, by its object's name.
std::string ViewKind(const sk::Camera* camera) {
    if (!camera) return "none";
    const std::string& name = camera->gameObject().name;
    if (name == "ShootCam") return "kick";
    if (name.rfind("Std", 0) == 0) return "stadium";
    if (name.rfind("Jimmy", 0) == 0) return "replay";
    return "other";
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0.;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// One whole match per iteration, from the pre-match panel to the end panel,
// every frame drawn and waited for: the longest frame is what a player
// would see as a stall.
void BM_PlayedMatch(benchmark::State& state) {
    const auto window = OpenBenchWindow(state);
    if (!window) return;
    uint64_t seed = 5;
    double longest = 0., longestAt = 0.;  // ms, and its frame's start in match seconds
    std::map<std::string, std::vector<double>> frames;
    for (auto _ : state) {
        BotMatch m(seed++, 3);
        sk::Renderer renderer;
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < 60 * 600 && !m.bot->finished(); ++frame) {
            const auto t0 = std::chrono::steady_clock::now();
            m.world->Step(kBenchFrame);
            renderer.Render(*m.world, sk::Screen::width, sk::Screen::height);
            glFinish();
            window->Swap();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count();
            if (ms > longest) {
                longest = ms;
                longestAt = frame * kBenchFrame;
            }
            frames[ViewKind(sk::Camera::main())].push_back(ms);
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["longest_ms"] = longest;
    // 0 is the match's first frame: the textures' upload and the shaders' compile.
    state.counters["longest_at_s"] = longestAt;
    size_t count = 0;
    for (const auto& [kind, ms] : frames) {
        state.counters[kind + "_ms"] = Median(ms);
        count += ms.size();
    }
    state.counters["frames"] = static_cast<double>(count);
}
BENCHMARK(BM_PlayedMatch)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
