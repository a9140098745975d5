// The goal end drawn for a person to check: the white frame with its net
// from the shooting view, the net bulging round a ball in the back of it,
// and the ball's patches close up. The pictures go to screenshots/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FakeDirector.hpp"
#include "mechanics/BallScript.hpp"
#include "mechanics/GoalPostCont.hpp"
#include "mechanics/SwipeTrail.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/OffscreenGl.hpp"
#include "platform/render/Texture.hpp"
#include "scenes/match/BallPrefab.hpp"
#include "scenes/match/GoalBuilder.hpp"

namespace {

using Layout = scenes::GoalLayout;

class GoalRender : public OffscreenGl {
  protected:
    sk::Prefab ballPrefab = scenes::MakeBallPrefab();
    scenes::GoalObjects goal;
    BallScript* ball = nullptr;

    void SetUp() override {
        OffscreenGl::SetUp();
        if (IsSkipped()) return;
        world.GetSystem<sk::PhysicsWorld>();
        sk::GameObject& sun = world.Create("Sun");
        sun.transform().SetEulerAngles({50.f, -30.f, 0.f});
        sun.AddComponent<sk::Light>();
        world.Create("Grass").AddComponent<sk::MeshRenderer>(
            sk::Mesh::Plane(60.f, 60.f),
            std::make_shared<sk::Material>("Grass", sk::Color{0.2f, 0.45f, 0.18f, 1.f}));
        scenes::BuildPitchGround(world);
        goal = scenes::BuildGoal(world);
        // The ball reports to a director; its report plays no part in the pictures.
        sk::GameObject& director = world.Create("Director");
        director.AddComponent<FakeDirector>();
        director.AddComponent<SwipeTrail>();
        sk::GameObject& b = world.Instantiate(ballPrefab, {0.f, scenes::BallTuning::kRadius, 0.f},
                                              sk::Quaternion{1.f, 0.f, 0.f, 0.f});
        ball = b.GetComponent<BallScript>();
        goal.goalPostCont->FindBallCollider(b.GetComponentInChildren<sk::CapsuleCollider>(true));
        sk::GameObject& cam = world.Create("Camera");
        cam.AddComponent<sk::Camera>().fieldOfView = 40.f;
        Frames(1);
    }
    void Look(const sk::Vector3& from, const sk::Vector3& at) {
        world.Find("Camera")->transform().SetPosition(from);
        world.Find("Camera")->transform().LookAt(at);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }
};

int CountWhere(const sk::Texture& image, bool (*test)(const sk::Color&)) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += test(image.GetPixel(x, y));
    return n;
}
bool Whitish(const sk::Color& c) {
    return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f;
}
bool Darkish(const sk::Color& c) {
    return c.r < 0.2f && c.g < 0.2f && c.b < 0.2f;
}

TEST_F(GoalRender, FrameNetAndBall) {
    Look({0.f, 1.7f, -3.f}, {0.f, 1.f, Layout::kGoalLineZ});
    Frames(1);
    const auto before = Frame("goal_shoot_view");
    EXPECT_GT(CountWhere(*before, Whitish), 1500);  // posts, bar and net threads

    // A hard low shot into the back of the net: the net gives round it.
    ball->Shoot(8.f, 0.5f, 1.f);
    ball->AddForce();
    Frames(40);
    ASSERT_TRUE(ball->isGoal);
    Look({-5.f, 1.6f, 8.f}, {0.f, 1.f, Layout::kGoalLineZ + 1.5f});
    Frames(1);
    Frame("goal_net_bulge");

    Look(ball->transform().position() + sk::Vector3(-0.45f, 0.25f, -0.45f),
         ball->transform().position());
    Frames(1);
    const auto close = Frame("ball_close_up");
    EXPECT_GT(CountWhere(*close, Darkish), 2000);  // the patches
    EXPECT_GT(CountWhere(*close, Whitish), 4000);  // the leather
}

// No net patch filters a texture anisotropically: the software renderer takes
// a slow path for every pixel of such a texture, and the roof and side patches
// seen at a grazing angle from the wide shots made single frames last tens of
// seconds. The threads are worked out per pixel instead, reading no texture at
// all; a texture, should one come back, keeps its mipmaps down to the level
// where a thread is still one texel (beyond it the grid averages to flat grey
// and the edge-on roof and sides stop reading as nets).
TEST_F(GoalRender, NoNetPatchFiltersAnisotropically) {
    for (const char* patch :
         {"Nets/BackCloth", "Nets/RoofCloth", "Nets/LeftCloth", "Nets/RightCloth"}) {
        const sk::GameObject* o = goal.root->Find(patch);
        ASSERT_NE(o, nullptr) << patch;
        const sk::Material* m = o->GetComponent<sk::MeshRenderer>()->MaterialFor(0);
        ASSERT_NE(m, nullptr) << patch;
        EXPECT_GT(m->threadWidth, 0.f) << patch << ": its threads drawn per pixel";
        EXPECT_GT(m->alphaCutoff, 0.f) << patch << ": holes between the threads";
        if (!m->mainTexture) continue;
        const sk::Texture& t = *m->mainTexture;
        EXPECT_FALSE(t.anisotropic) << patch;
        EXPECT_TRUE(t.mipmaps) << patch;
        EXPECT_GE(t.width(), 8 << std::min(t.maxMipLevel, 20)) << patch;
    }
}

}  // namespace
