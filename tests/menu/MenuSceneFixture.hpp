#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "career/AdMobAds.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/services/Browser.hpp"
#include "platform/services/Device.hpp"
#include "platform/services/Storage.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/UiDriver.hpp"
#include "scenes/GameContent.hpp"
#include "scenes/NoticeOverlay.hpp"
#include "scenes/SceneRegistry.hpp"
#include "scenes/match/SquadPrefabs.hpp"
#include "state/GameManager.hpp"
#include "state/Scene.hpp"
#include "state/save/PlayerData.hpp"
#include "state/save/SaveFile.hpp"
#include "tools/ShippedContent.hpp"
#include "tools/TempDirectory.hpp"

// The game as it starts: the run's content, every scene registered, scene 0 loaded into a
// fresh world over the test's own data directory. Controls are clicked through the real
// input by object path.
class MenuSceneTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.f / 60.f;

    static void SetUpTestSuite() { content_ = LoadShippedContent(); }
    static void TearDownTestSuite() { content_.reset(); }

    void SetUp() override {
        // A refusal in SetUpTestSuite only skips the tests; make each one fail instead.
        ASSERT_NE(content_, nullptr) << "the game's content did not load";
        GameManager::manager.reset();
        AdMobAds::ads.reset();
        sk::Time::Reset();
        sk::Device::Reset();
        sk::Random::Seed(7);
        sk::Browser::SetRecordOnly(true);
        sk::Storage::SetDataDirectory(data.Path());
    }
    void TearDown() override {
        world.reset();
        GameManager::manager.reset();
        AdMobAds::ads.reset();
        sk::Browser::SetRecordOnly(false);
        sk::Storage::ClearDataDirectory();
    }

    std::filesystem::path SavePath() const { return data.Path() / SaveFile::kFileName; }

    void WriteSave(const PlayerData& record) { ASSERT_TRUE(SaveFile::Write(SavePath(), record)); }
    std::string SaveBytes() const {
        std::ifstream in(SavePath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Launches the game on the main menu (the scene starts in the second frame).
    void Launch() {
        world = std::make_unique<sk::World>();
        world->GetSystem<sk::EventSystem>();
        // A test that draws has the renderer's registry next, as the game's window does.
        if (drawn) world->GetSystem<sk::RenderSystem>();
        scenes::RegisterAll(*world, *content_);
        world->BeginBuild();
        notices = &scenes::AddNoticeOverlay(*world);
        world->EndBuild();
        world->LoadScene(SceneIndex(Scene::MainMenu));
        Frames(2);
        gm = GameManager::manager.get();
        ASSERT_NE(gm, nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(kFrame);
    }
    bool Click(const std::string& path) {
        if (!sk::UiDriver(*world).Click(path)) return false;
        Frames(2);
        return true;
    }
    bool Visible(const std::string& path) { return sk::UiDriver(*world).IsVisible(path); }
    static std::string Menu(const std::string& path) { return "MenuCanvas/" + path; }
    static std::string Gate(const std::string& path) { return "AgeGate/" + path; }

    static const scenes::GameContent& content() { return *content_; }

    TempDirectory data;
    bool drawn = false;  // set before Launch by a test that renders
    std::unique_ptr<sk::World> world;
    GameManager* gm = nullptr;
    scenes::NoticeOverlay* notices = nullptr;  // as the game has it, over every scene

  private:
    static inline std::unique_ptr<scenes::GameContent> content_;
};
