#pragma once

#include <cstdint>

#include "platform/core/Random.hpp"
#include "scenes/training/TrainingBot.hpp"
#include "state/Scene.hpp"
#include "tools/ShippedSceneFixture.hpp"
#include "training/TrainingManager.hpp"

// The real training scene (scene 3) as the game starts it directly: the
// run's content, a session state saving into the test's own directory, the
// scene loaded. With `withBot` a training bot plays it from a lasting
// object. Frames are the headless run's 1/60 s unless a test steps otherwise.
class TrainingSceneTest : public ShippedSceneTest {
  protected:
    void OpenTraining(std::uint64_t seed, bool withBot = false) {
        sk::Random::Seed(seed);
        OpenSession();
        if (HasFatalFailure()) return;
        if (withBot) {
            world->BeginBuild();
            sk::GameObject& o = world->Create("TrainingBot");
            bot = &o.AddComponent<TrainingBot>();
            bot->seed = seed;
            world->DontDestroyOnLoad(o);
            world->EndBuild();
        }
        world->LoadScene(SceneIndex(Scene::Training));
        // Built at the end of the first frame, started in the second.
        Frames(2);
        manager = sk::FindObjectOfType<TrainingManager>();
        ASSERT_NE(manager, nullptr);
    }

    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) world->Step(dt);
    }

    TrainingManager* manager = nullptr;
    TrainingBot* bot = nullptr;
};
