#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/services/Device.hpp"
#include "platform/services/Storage.hpp"
#include "platform/ui/EventSystem.hpp"
#include "scenes/GameContent.hpp"
#include "scenes/SceneRegistry.hpp"
#include "state/GameManager.hpp"
#include "tools/ShippedContent.hpp"
#include "tools/TempDirectory.hpp"

// A world as the game opens it before a scene: the shipped content (loaded once per suite),
// every scene registered and a session state saving into the test's own directory. Frames are
// the headless run's 1/60 s. Derive a scene's fixture from it.
class ShippedSceneTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.f / 60.f;

    static void SetUpTestSuite() { content_ = LoadShippedContent(); }
    static void TearDownTestSuite() { content_.reset(); }

    // The world with its systems, the scenes and the session state; no scene loaded yet.
    void OpenSession() {
        // A refusal in SetUpTestSuite only skips the tests (and ctest counts them as passed).
        ASSERT_NE(content_, nullptr) << "the game's content did not load";
        GameManager::manager.reset();
        sk::Time::Reset();
        sk::Device::Reset();
        sk::Storage::SetDataDirectory(data.Path());
        world = std::make_unique<sk::World>();
        world->GetSystem<sk::EventSystem>();
        // A test that draws has the renderer's registry next, as the game's window does.
        if (drawn) world->GetSystem<sk::RenderSystem>();
        scenes::RegisterAll(*world, *content_);
        scenes::CreateSessionState(*world, *content_);
        gm = GameManager::manager.get();
        ASSERT_NE(gm, nullptr);
    }

    void TearDown() override {
        world.reset();
        GameManager::manager.reset();
        sk::Storage::ClearDataDirectory();
        sk::Time::Reset();
    }

    // Steps frames until `done` holds (true) or `maxFrames` have run (false).
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            world->Step(kFrame);
        }
        return done();
    }

    static const scenes::GameContent& content() { return *content_; }

    TempDirectory data;
    bool drawn = false;  // set before the world opens by a test that renders
    std::unique_ptr<sk::World> world;
    GameManager* gm = nullptr;

  private:
    static inline std::unique_ptr<scenes::GameContent> content_;
};
