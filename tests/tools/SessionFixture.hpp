#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Random.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Storage.hpp"
#include "state/GameManager.hpp"
#include "tools/TempDirectory.hpp"
#include "tournament/GroupsScriptable.hpp"

// A world with a lasting session state whose save file lives in a fresh
// temporary data directory. Derive a test fixture from it.
class SessionFixture : public ::testing::Test {
  protected:
    TempDirectory dataHome{"session"};
    std::filesystem::path dataDir = dataHome.Path();
    GroupsScriptable groups;
    std::unique_ptr<sk::World> world;
    GameManager* gm = nullptr;

    void SetUp() override {
        ASSERT_FALSE(dataDir.empty());
        sk::Storage::SetDataDirectory(dataDir);
        GameManager::manager.reset();
        world = std::make_unique<sk::World>();
        sk::Random::Seed(1234);
        world->BeginBuild();
        sk::GameObject& o = world->Create("GameManager");
        o.tag = "GameController";
        gm = &o.AddComponent<GameManager>();
        gm->gs = &groups;
        world->EndBuild();
    }

    void TearDown() override {
        world.reset();
        GameManager::manager.reset();
        sk::Storage::ClearDataDirectory();
    }

    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) world->Step(dt);
    }
};
