#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/services/Achievements.hpp"
#include "platform/services/Settings.hpp"

namespace {

namespace fs = std::filesystem;

class AchievementsTest : public ::testing::Test {
  protected:
    fs::path dir;
    fs::path store;
    std::vector<sk::AchievementInfo> catalogue = {
        {"id-first", "First Match", "Play your first match."},
        {"id-final", "Finalist", "Reach the final."},
    };

    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("spotkick-ach-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        store = dir / sk::LocalAchievements::kFileName;
    }
    void TearDown() override { fs::remove_all(dir); }

    sk::LocalAchievements Open(std::ostream& diagnostics, bool signedIn = true) {
        return sk::LocalAchievements(store, catalogue, signedIn, diagnostics);
    }
    static void Write(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
};

TEST_F(AchievementsTest, AFirstCompletionIsKeptAcrossRunsAndAnnouncedOnce) {
    std::ostringstream diagnostics;
    {
        sk::LocalAchievements a = Open(diagnostics);
        bool answer = false;
        a.ReportProgress("id-final", 100.0, [&](bool ok) { answer = ok; });
        EXPECT_TRUE(answer);
        a.ReportProgress("id-final", 100.0, {});
        EXPECT_EQ(a.TakeNotices(), std::vector<std::string>{"Achievement unlocked: Finalist"});
        const auto entries = a.Entries();
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].info.title, "First Match");
        EXPECT_FALSE(entries[0].unlocked);
        EXPECT_TRUE(entries[1].unlocked);
        EXPECT_EQ(entries[1].info.description, "Reach the final.");
    }
    sk::LocalAchievements again = Open(diagnostics);
    EXPECT_TRUE(again.Entries()[1].unlocked);
    again.ReportProgress("id-final", 100.0, {});
    EXPECT_TRUE(again.TakeNotices().empty());
    EXPECT_TRUE(diagnostics.str().empty()) << diagnostics.str();
    // Written whole through a temporary file: nothing else is left in the directory.
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(AchievementsTest, NothingIsKeptWhileSignedOut) {
    std::ostringstream diagnostics;
    sk::LocalAchievements a = Open(diagnostics, false);
    bool answer = true;
    a.ReportProgress("id-first", 100.0, [&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer);
    EXPECT_FALSE(a.Entries()[0].unlocked);
    EXPECT_TRUE(a.TakeNotices().empty());
    EXPECT_FALSE(fs::exists(store));
    a.SetSignedIn(true);
    a.ReportProgress("id-first", 100.0, {});
    EXPECT_TRUE(a.Entries()[0].unlocked);
}

TEST_F(AchievementsTest, ADamagedFileIsSetAsideWithAMessage) {
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"not JSON", "{\"progress\": {", "is not valid JSON"},
        {"no progress table", "[1, 2]", "has no progress table"},
        {"a progress that is not a number", R"({"progress": {"id-first": "yes"}})", "not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(store);
        fs::remove_all(dir / "achievements.json.damaged");
        Write(store, c.text);
        std::ostringstream diagnostics;
        sk::LocalAchievements a = Open(diagnostics);
        const std::string said = diagnostics.str();
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_NE(said.find("achievements.json.damaged"), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_TRUE(fs::exists(dir / "achievements.json.damaged"));
        EXPECT_FALSE(a.Entries()[0].unlocked);
        a.ReportProgress("id-first", 100.0, {});
        std::ostringstream quiet;
        EXPECT_TRUE(Open(quiet).Entries()[0].unlocked);
        EXPECT_TRUE(quiet.str().empty());
    }
}

TEST_F(AchievementsTest, AStoreThatCannotBeReadIsLeftAloneAndNotWrittenOver) {
    fs::create_directories(store / "inside");  // a directory in the file's place
    std::ostringstream diagnostics;
    sk::LocalAchievements a = Open(diagnostics);
    const std::string said = diagnostics.str();
    EXPECT_NE(said.find("cannot be read"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    bool answer = true;
    a.ReportProgress("id-first", 100.0, [&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer);                  // not kept
    EXPECT_TRUE(a.Entries()[0].unlocked);  // though unlocked for this run
    EXPECT_TRUE(fs::is_directory(store / "inside"));
    EXPECT_FALSE(fs::exists(dir / "achievements.json.damaged"));
}

TEST_F(AchievementsTest, TheListIsAskedForAndTheShippedCatalogueNamesEveryAchievement) {
    std::ostringstream diagnostics;
    sk::LocalAchievements a = Open(diagnostics);
    EXPECT_FALSE(a.TakeListRequest());
    a.ShowList();
    EXPECT_TRUE(a.TakeListRequest());
    EXPECT_FALSE(a.TakeListRequest());

    const fs::path shipped =
        fs::path(std::getenv("SPOTKICK_SOURCE_DIR") ? std::getenv("SPOTKICK_SOURCE_DIR") : ".") /
        "assets" / "achievements_list.json";
    const auto list = sk::LocalAchievements::LoadCatalogue(shipped, diagnostics);
    EXPECT_TRUE(diagnostics.str().empty()) << diagnostics.str();
    ASSERT_EQ(list.size(), sk::Settings::kAchievementCount);
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].id,
                  sk::Settings::Current().AchievementId(sk::Settings::kAchievementNames[i]));
        EXPECT_FALSE(list[i].title.empty());
    }
    Write(dir / "bad.json",
          R"([{"name": "achievement_nothing", "title": "x", "description": "y"}])");
    EXPECT_TRUE(sk::LocalAchievements::LoadCatalogue(dir / "bad.json", diagnostics).empty());
    EXPECT_NE(diagnostics.str().find("bad.json"), std::string::npos);
}

}  // namespace
