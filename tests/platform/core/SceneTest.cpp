#include <gtest/gtest.h>

#include "platform/core/World.hpp"

namespace {

using sk::GameObject;
using sk::World;

// A class-wide single instance: the first copy persists, later ones remove themselves.
struct Keeper : sk::Behaviour {
    static inline sk::Ref<Keeper> instance;
    void Awake() override {
        if (!instance) {
            instance = this;
            sk::DontDestroyOnLoad(gameObject());
        } else {
            sk::Destroy(gameObject());
        }
    }
};

class SceneTest : public ::testing::Test {
  protected:
    World world;
    int builds[3] = {0, 0, 0};
    void SetUp() override {
        Keeper::instance.reset();
        for (int n = 0; n < 3; ++n)
            world.RegisterScene(n, [this, n](World& w) {
                ++builds[n];
                w.Create("scene" + std::to_string(n));
                w.Create("keeper").AddComponent<Keeper>();
            });
    }
    void Frame() { world.Step(1.f / 60.f); }
    int Count(const std::string& name) {
        int c = 0;
        for (const auto& o : world.objects())
            if (o && o->name == name) ++c;
        return c;
    }
};

TEST_F(SceneTest, LoadReplacesSceneButKeepsPersistentObjects) {
    world.LoadScene(0);
    Frame();
    sk::Ref<Keeper> first = Keeper::instance;
    ASSERT_TRUE(first);
    world.LoadScene(1);
    Frame();
    EXPECT_EQ(Count("scene0"), 0);
    EXPECT_EQ(Count("scene1"), 1);
    Frame();  // the second keeper removes itself at the end of the frame it woke in
    EXPECT_EQ(Count("keeper"), 1);
    EXPECT_EQ(Keeper::instance, first);
    EXPECT_EQ(world.activeScene(), 1);
}

TEST_F(SceneTest, LaterRequestInTheSameFrameWins) {
    world.LoadScene(1);
    world.LoadScene(2);
    Frame();
    EXPECT_EQ(builds[1], 0);
    EXPECT_EQ(builds[2], 1);
    EXPECT_EQ(world.activeScene(), 2);
}

}  // namespace
