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

// Counts its hooks; with `loadOnStart` >= 0 it asks for that scene as soon as it starts.
struct Probe : sk::Behaviour {
    int starts = 0, updates = 0, lateUpdates = 0, loadOnStart = -1;
    void Start() override {
        ++starts;
        if (loadOnStart >= 0) sk::SceneManager::LoadScene(loadOnStart);
    }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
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

// The frame that loads a scene is not drawn: its objects have woken but not run. The first
// drawn frame of a scene has started, updated and late-updated every one of them, also when
// a scene's Start goes straight on to another scene.
TEST_F(SceneTest, FirstDrawnFrameOfASceneHasRunItsObjects) {
    sk::Ref<Probe> probes[3];
    for (int n = 0; n < 3; ++n)
        world.RegisterScene(n, [&probes, n](World& w) {
            auto& p = w.Create("probe").AddComponent<Probe>();
            p.loadOnStart = n == 1 ? 2 : -1;
            probes[n] = &p;
        });
    Frame();
    EXPECT_TRUE(world.frameDrawable()) << "a frame without a load draws";

    struct Case {
        int load;
        int drawnScene;
        int framesNotDrawn;
    };
    for (const Case c : {Case{0, 0, 1}, Case{1, 2, 2}}) {
        world.LoadScene(c.load);
        int notDrawn = 0;
        for (Frame(); !world.frameDrawable() && notDrawn < 5; Frame()) ++notDrawn;
        EXPECT_EQ(notDrawn, c.framesNotDrawn) << "load " << c.load;
        EXPECT_EQ(world.activeScene(), c.drawnScene);
        const Probe* p = probes[c.drawnScene].get();
        ASSERT_NE(p, nullptr) << "load " << c.load;
        EXPECT_EQ(p->starts, 1);
        EXPECT_EQ(p->updates, 1);
        EXPECT_EQ(p->lateUpdates, 1);
    }
}

}  // namespace
