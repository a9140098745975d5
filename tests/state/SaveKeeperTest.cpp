#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/World.hpp"
#include "platform/services/Clock.hpp"
#include "platform/services/Notices.hpp"
#include "platform/services/Storage.hpp"
#include "save/SaveCases.hpp"
#include "state/GameManager.hpp"
#include "state/SaveKeeper.hpp"
#include "tools/TempDirectory.hpp"
#include "tournament/GroupsScriptable.hpp"

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Mentions(const std::vector<std::string>& notices, const std::string& part) {
    for (const std::string& n : notices)
        if (n.find(part) != std::string::npos) return true;
    return false;
}

class SaveKeeperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.Path().empty());
        sk::Notices::Take();
        sk::Clock::SetFixed(sk::DateTime::FromFields(2026, 12, 24, 16, 30, 5));
    }
    void TearDown() override {
        sk::Clock::UseSystem();
        sk::Notices::Take();
    }

    TempDirectory dir_;
    fs::path path_ = SaveFile::PathIn(dir_.Path());
};

// Every way the save can be unusable that can be set up without root or fault injection
// (scripts/check injects I/O errors): the player's file survives, is told about once, and no
// later save of the run writes over a file that could not be read.
TEST_F(SaveKeeperTest, AnUnreadableSaveIsSetAsideAndTheNextSaveStartsANewOne) {
    std::ofstream(path_, std::ios::binary) << "not a save";
    PlayerData record = DistinctRecord();
    EXPECT_EQ(SaveKeeper::Load(path_, record), SaveReadResult::Unreadable);
    EXPECT_EQ(record, DistinctRecord());
    const fs::path copy = dir_.Path() / "playerInfo.dat.unreadable-20261224-163005";
    EXPECT_EQ(Contents(copy), "not a save");
    const std::vector<std::string> told = sk::Notices::Take();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("playerInfo.dat.unreadable-20261224-163005"), std::string::npos)
        << told[0];

    const int failed = SaveKeeper::failedSaves();
    EXPECT_TRUE(SaveKeeper::Store(path_, SaveCases()[1].record));
    EXPECT_EQ(SaveKeeper::failedSaves(), failed);
    PlayerData read;
    EXPECT_EQ(SaveFile::Read(path_, read), SaveReadResult::Ok);
    EXPECT_EQ(Contents(copy), "not a save");
}

TEST_F(SaveKeeperTest, ASaveThatCouldNotBeOpenedIsKeptAndNeverSavedOver) {
    // A link to itself cannot be opened (ELOOP), like a file behind an I/O error: it may be
    // good, so it stays.
    fs::create_symlink(path_.filename(), path_);
    PlayerData record = DistinctRecord();
    EXPECT_EQ(SaveKeeper::Load(path_, record), SaveReadResult::Failed);
    EXPECT_EQ(SaveKeeper::Load(path_, record), SaveReadResult::Failed);
    const std::vector<std::string> told = sk::Notices::Take();
    ASSERT_EQ(told.size(), 1u) << "told once, however often it is loaded";
    EXPECT_NE(told[0].find("will not be saved"), std::string::npos) << told[0];

    const int failed = SaveKeeper::failedSaves();
    EXPECT_FALSE(SaveKeeper::Store(path_, SaveCases()[1].record));
    EXPECT_EQ(SaveKeeper::failedSaves(), failed + 1);
    EXPECT_TRUE(fs::is_symlink(path_));
    EXPECT_EQ(fs::read_symlink(path_), path_.filename());
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.Path()), fs::directory_iterator{}), 1);
}

TEST_F(SaveKeeperTest, AFailedSaveIsToldAndCounted) {
    std::ofstream(dir_.Path() / "file") << "x";
    const int failed = SaveKeeper::failedSaves();
    EXPECT_FALSE(SaveKeeper::Store(dir_.Path() / "file" / "playerInfo.dat", PlayerData{}));
    EXPECT_EQ(SaveKeeper::failedSaves(), failed + 1);
    EXPECT_EQ(sk::Notices::Take(), std::vector<std::string>{"Could not save: Not a directory"});
}

// Through the session state, as the game runs: the hub's save after a match reaches the player.
TEST_F(SaveKeeperTest, TheSessionStateTellsAFailedSave) {
    std::ofstream(dir_.Path() / "file") << "x";
    sk::Storage::SetDataDirectory(dir_.Path() / "file");
    GameManager::manager.reset();
    {
        sk::World world;
        GroupsScriptable groups;
        world.BeginBuild();
        GameManager& gm = world.Create("GameManager").AddComponent<GameManager>();
        gm.gs = &groups;
        world.EndBuild();
        // The first-run save at creation failed already.
        EXPECT_TRUE(Mentions(sk::Notices::Take(), "Could not save: "));
        gm.Save();
        EXPECT_EQ(sk::Notices::Take(), std::vector<std::string>{"Could not save: Not a directory"});
    }
    GameManager::manager.reset();
    sk::Storage::ClearDataDirectory();
}

}  // namespace
