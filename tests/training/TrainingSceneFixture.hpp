#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/services/Device.hpp"
#include "platform/services/Storage.hpp"
#include "platform/ui/EventSystem.hpp"
#include "scenes/GameContent.hpp"
#include "scenes/SceneRegistry.hpp"
#include "scenes/training/TrainingBot.hpp"
#include "state/GameManager.hpp"
#include "state/Scene.hpp"
#include "tools/ShippedContent.hpp"
#include "tools/TempDirectory.hpp"
#include "training/TrainingManager.hpp"

// The real training scene (scene 3) as the game starts it directly: the
// run's content, a session state saving into the test's own directory, the
// scene loaded. With `withBot` a training bot plays it from a lasting
// object. Frames are the headless run's 1/60 s unless a test steps otherwise.
class TrainingSceneTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.f / 60.f;

    static void SetUpTestSuite() {
        content_ = LoadShippedContent();
        ASSERT_NE(content_, nullptr);
    }
    static void TearDownTestSuite() { content_.reset(); }

    void OpenTraining(std::uint64_t seed, bool withBot = false) {
        GameManager::manager.reset();
        sk::Time::Reset();
        sk::Device::Reset();
        sk::Random::Seed(seed);
        sk::Storage::SetDataDirectory(data.Path());
        world = std::make_unique<sk::World>();
        world->GetSystem<sk::EventSystem>();
        if (drawn) world->GetSystem<sk::RenderSystem>();
        scenes::RegisterAll(*world, *content_);
        scenes::CreateSessionState(*world, *content_);
        gm = GameManager::manager.get();
        ASSERT_NE(gm, nullptr);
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

    void TearDown() override {
        world.reset();
        GameManager::manager.reset();
        sk::Storage::ClearDataDirectory();
        sk::Time::Reset();
    }

    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) world->Step(dt);
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            world->Step(kFrame);
        }
        return done();
    }

    static const scenes::GameContent& content() { return *content_; }

    TempDirectory data;
    bool drawn = false;  // set before OpenTraining by a test that renders
    std::unique_ptr<sk::World> world;
    GameManager* gm = nullptr;
    TrainingManager* manager = nullptr;
    TrainingBot* bot = nullptr;

  private:
    static inline std::unique_ptr<scenes::GameContent> content_;
};
