#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "match/CameraController.hpp"
#include "match/FramePixels.hpp"
#include "match/MatchMaterials.hpp"
#include "match/StadiumFixture.hpp"
#include "match/TribunManager.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/animation/HumanoidRig.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Screen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/OffscreenGl.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Screenshot.hpp"
#include "platform/render/Window.hpp"
#include "scenes/match/FigureBuilder.hpp"
#include "scenes/match/GoalBuilder.hpp"

namespace {

using sk::Color;
using sk::Vector2;
using sk::Vector3;
using Layout = scenes::GoalLayout;
using frame_pixels::At;
using frame_pixels::Difference;
using frame_pixels::Share;

// Colour classes with margins wide enough for the software renderer's shading.
bool GreenDominant(const Color& c) {
    return c.g > c.r + 0.08f && c.g > c.b + 0.08f;
}
bool NearWhite(const Color& c) {
    return std::min({c.r, c.g, c.b}) > 0.6f &&
           std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 0.12f;
}
// Same hue and saturation under any light: each channel over the brightest one.
bool SameHue(const Color& a, const Color& b) {
    const float ma = std::max({a.r, a.g, a.b, 1e-3f}), mb = std::max({b.r, b.g, b.b, 1e-3f});
    return Difference({a.r / ma, a.g / ma, a.b / ma, 1.f}, {b.r / mb, b.g / mb, b.b / mb, 1.f}) <
           0.25f;
}

// The brightest pixel within 2 pixels of p along `along`: the thin frame parts
// may land a pixel off their projected centre line.
Color Brightest(const sk::Texture& frame, Vector2 p, Vector2 along) {
    Color best = Color::Black();
    for (int d = -2; d <= 2; ++d) {
        const Color c = At(frame, p + along * static_cast<float>(d));
        if (c.r + c.g + c.b > best.r + best.g + best.b) best = c;
    }
    return best;
}
// Mean of the largest channel difference over a grid of the two frames.
float MeanDifference(const sk::Texture& a, const sk::Texture& b) {
    float sum = 0.f;
    int n = 0;
    for (int y = 0; y < a.height(); y += 8)
        for (int x = 0; x < a.width(); x += 8, ++n)
            sum += Difference(a.GetPixel(x, y), b.GetPixel(x, y));
    return sum / n;
}

// The match views at the game's own size, 1280 x 720, on SDL's offscreen
// driver. The pictures go to screenshots/ for a person to judge.
class StadiumRenderTest : public ::testing::Test, protected StadiumFixture {
  protected:
    void SetUp() override {
        std::string error;
        if (!screen_.Open(1280, 720, error)) GTEST_SKIP() << "no OpenGL context: " << error;
        Build(world);
        scenes::BuildGoal(world);
        const auto& records = Content().teams.records;
        home = &records[20];
        away = &records[7];
        stadium.tribunManager->ColorToFans(home->teamNum, home->fanColor1, home->fanColor2,
                                           away->teamNum, away->fanColor1, away->fanColor2);
        const auto& colors = Content().teams.fanColors;
        keeperLook = scenes::KeeperLook(colors, away->fanColor1, away->fanColor2, "K");
        keeper = &Figure("Keeper", keeperLook, {0.f, 0.f, 10.9f}, 180.f);
        shooter =
            &Figure("Shooter", scenes::OutfieldLook(colors, home->fanColor1, home->fanColor2, "S"),
                    {-0.24f, 0.f, -0.37f}, 20.f);
        auto& ball = world.Create("Ball");
        ball.transform().SetPosition({0.f, 0.11f, 0.f});
        ball.AddComponent<sk::MeshRenderer>(sk::Mesh::Sphere(0.11f), ballMaterial);
        world.Step(0.02f);
    }
    void TearDown() override { screen_.Close(); }

    sk::GameObject& Figure(const std::string& name, const scenes::FigureLook& look,
                           const Vector3& at, float yaw) {
        sk::GameObject& root = world.Create(name);
        scenes::BuildFigure(root, look);
        root.transform().SetPositionAndRotation(at, sk::Euler(0.f, yaw, 0.f));
        return root;
    }

    void Run(float seconds) {
        for (float t = 0.f; t < seconds; t += 1.f / 60.f) world.Step(1.f / 60.f);
    }

    std::unique_ptr<sk::Texture> Frame(const std::string& name) {
        return screen_.Frame(world, name);
    }

    // Where a world point lands in the captured frame through the drawing
    // camera; its screen y counts from the bottom, as the frame's rows do.
    Vector2 OnScreen(const Vector3& p) {
        const sk::Camera* camera = world.GetSystem<sk::RenderSystem>().ActiveCamera();
        if (!camera) {
            ADD_FAILURE() << "no camera draws";
            return {0.f, 0.f};
        }
        const Vector3 s = camera->WorldToScreenPoint(p);
        EXPECT_GT(s.z, 0.f) << "behind the camera";
        EXPECT_TRUE(s.x >= 0.f && s.x < sk::Screen::width && s.y >= 0.f && s.y < sk::Screen::height)
            << "off screen at " << s.x << ", " << s.y;
        return {s.x, s.y};
    }

    // The view from behind the spot: ball, frame, keeper, grass and stands
    // where the camera puts them.
    void ExpectKickView(const sk::Texture& f) {
        constexpr float kR = Layout::kFrameThickness * 0.5f;
        constexpr float kPostX = Layout::kHalfWidth + kR, kFrameZ = Layout::kGoalLineZ + kR;
        const Vector2 ball = OnScreen({0.f, 0.11f, 0.f});
        EXPECT_FALSE(GreenDominant(At(f, ball))) << "ball at " << ball.x << ", " << ball.y;
        for (float side : {-1.f, 1.f}) {
            for (float h : {0.1f, 1.2f, 2.2f}) {
                const Color post = Brightest(f, OnScreen({side * kPostX, h, kFrameZ}), {1.f, 0.f});
                EXPECT_TRUE(NearWhite(post)) << "post " << side << " at " << h << " m: " << post.r
                                             << " " << post.g << " " << post.b;
            }
            // Grass beside the foot of the post, outside the goal.
            const Vector2 foot = OnScreen({side * kPostX, 0.1f, kFrameZ});
            EXPECT_TRUE(GreenDominant(At(f, foot + Vector2{side * 20.f, 0.f}))) << "post " << side;
        }
        for (float x : {-2.5f, 0.f, 2.5f}) {
            const Color bar =
                Brightest(f, OnScreen({x, Layout::kHeight + kR, kFrameZ}), {0.f, 1.f});
            EXPECT_TRUE(NearWhite(bar))
                << "bar at " << x << " m: " << bar.r << " " << bar.g << " " << bar.b;
        }
        // The keeper's shirt, in its own hue, where his chest is.
        const auto joints = sk::HumanoidRig::Find(keeper->transform());
        const Color shirt = At(f, OnScreen(joints[sk::HumanoidJoint::Chest]->position()));
        EXPECT_TRUE(SameHue(shirt, keeperLook.shirt))
            << shirt.r << " " << shirt.g << " " << shirt.b << " for " << keeperLook.shirt.r << " "
            << keeperLook.shirt.g << " " << keeperLook.shirt.b;
        // Grass fills the picture below the ball, stands fill it above the bar.
        const float grass = Share(f, 0, 0, f.width(), static_cast<int>(ball.y) - 40,
                                  [&](int x, int y) { return GreenDominant(f.GetPixel(x, y)); });
        EXPECT_GT(grass, 0.9f);
        const Vector2 barLeft = OnScreen({-kPostX, Layout::kHeight, kFrameZ});
        const Vector2 barRight = OnScreen({kPostX, Layout::kHeight, kFrameZ});
        const Color sky = world.GetSystem<sk::RenderSystem>().ActiveCamera()->backgroundColor;
        const float empty = Share(f, static_cast<int>(barLeft.x), static_cast<int>(barLeft.y) + 20,
                                  static_cast<int>(barRight.x), f.height(), [&](int x, int y) {
                                      return Difference(f.GetPixel(x, y), sky) < 0.06f;
                                  });
        EXPECT_LT(empty, 0.05f);  // a pale flag or aisle may come close
    }

    sk::World world;
    OffscreenScreen screen_;
    const TeamsScriptable* home = nullptr;
    const TeamsScriptable* away = nullptr;
    scenes::FigureLook keeperLook;
    sk::GameObject* keeper = nullptr;
    sk::GameObject* shooter = nullptr;
};

TEST_F(StadiumRenderTest, BroadcastViews) {
    CameraController& cams = *cameras.controller;
    // The wide views look down on the pitch: grass over the lower half, the
    // white lines and the odd figure aside.
    const auto lowerHalfGrass = [](const sk::Texture& f) {
        return Share(f, 0, 0, f.width(), f.height() / 2,
                     [&](int x, int y) { return GreenDominant(f.GetPixel(x, y)); });
    };
    EXPECT_GT(lowerHalfGrass(*Frame("match_stadium")), 0.85f) << "match_stadium";
    cams.EnterMatch();
    Run(2.5f);
    EXPECT_GT(lowerHalfGrass(*Frame("match_entry")), 0.85f) << "match_entry";
    // The rest of the fly-in and the line-up move, as the director lets them run.
    Run(scenes::CameraMoves::kEnter + scenes::CameraMoves::kEnter2 - 2.4f);
    cams.CloseStadiumCams();
    cams.ChangeCam(0);
    cams.SelectFollowPlayer(shooter, keeper, true);
    stadium.tribunManager->OpenObjects(true);
    Run(0.1f);
    auto kick = Frame("match_kick_right");
    {
        SCOPED_TRACE("match_kick_right");
        ExpectKickView(*kick);
    }
    shooter->transform().SetPositionAndRotation({0.24f, 0.f, -0.37f}, sk::Euler(0.f, -20.f, 0.f));
    cams.SelectFollowPlayer(shooter, keeper, false);
    Run(0.1f);
    {
        SCOPED_TRACE("match_kick_left");
        ExpectKickView(*Frame("match_kick_left"));
    }
    stadium.tribunManager->OpenObjects(false);
    const char* names[] = {"match_replay_goal", "match_replay_side", "match_replay_low",
                           "match_replay_reverse"};
    sk::Ref<sk::GameObject>* views[] = {&cams.jimmy, &cams.jimmy2, &cams.jimmy3, &cams.jimmy4};
    const char* triggers[] = {"Jimmy", "Jimmy2", "Jimmy3", "Jimmy4"};
    auto& anim = *cams.GetComponent<sk::Animator>();
    std::unique_ptr<sk::Texture> replays[4];
    for (int i = 0; i < 4; ++i) {
        cams.ChangeCam(0);
        (*views[i])->SetActive(true);
        anim.SetTrigger(triggers[i]);
        Run(1.f);
        replays[i] = Frame(names[i]);
    }
    // Each replay camera shows its own angle, none of them the kick view.
    for (int i = 0; i < 4; ++i) {
        EXPECT_GT(MeanDifference(*replays[i], *kick), 0.1f) << names[i];
        for (int j = i + 1; j < 4; ++j)
            EXPECT_GT(MeanDifference(*replays[i], *replays[j]), 0.1f)
                << names[i] << " " << names[j];
    }
    cams.EndMatch();
    Run(3.f);
    EXPECT_GT(lowerHalfGrass(*Frame("match_end")), 0.85f) << "match_end";
}

// A match lays the look it picks when it starts on every piece of the playing surface:
// its material and its mown bands, painted in the grass's vertex colours, with no texture.
TEST(StadiumPitchLooks, ThePickedLookIsLaidOnEveryPieceOfThePitch) {
    std::set<int> picked;
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        sk::Random::Seed(seed);
        const scenes::StadiumAssets assets = scenes::MakeStadiumAssets(StadiumFixture::Content());
        sk::World world;
        const scenes::StadiumObjects stadium = scenes::BuildStadium(
            world, StadiumFixture::Content(), assets, std::make_shared<sk::Material>("Ball"));
        world.Step(1.f / 60.f);
        const MatchMaterials& looks = *stadium.matchMaterials;
        picked.insert(looks.selectedMat);
        const sk::PitchLook look = scenes::PitchLookFor(looks.selectedMat);
        ASSERT_FALSE(looks.grassGroup1.empty());
        for (const auto& piece : looks.grassGroup1) {
            const sk::Material* m = piece->MaterialFor(0);
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m, looks.grassMats[looks.selectedMat].get()) << "seed " << seed;
            EXPECT_EQ(m->mainTexture, nullptr) << "seed " << seed;
            // Every corner is the look's light or dark shade give or take its grain.
            for (const sk::Vertex& v : piece->mesh->vertices()) {
                const float g = v.color[1] / 255.f;
                const bool light = std::fabs(g - look.light.g) <= look.light.g * look.grain + 0.01f;
                const bool dark = std::fabs(g - look.dark.g) <= look.dark.g * look.grain + 0.01f;
                ASSERT_TRUE(light || dark) << "seed " << seed << " green " << g;
            }
        }
        for (const auto& piece : looks.grassGroup2)
            EXPECT_EQ(piece->MaterialFor(0),
                      looks.grassMats[looks.selectedMat + MatchMaterials::kPitchLooks].get());
    }
    EXPECT_GT(picked.size(), 1u);
}

}  // namespace
