#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/services/Browser.hpp"
#include "platform/services/Settings.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using sk::Settings;

int Lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(SettingsTest, ShippedFileGivesEveryAchievementAndAddress) {
    std::ostringstream diagnostics;
    const Settings settings = Settings::Load(Settings::DefaultFile(), diagnostics);
    EXPECT_EQ(diagnostics.str(), "");

    std::ifstream in(Settings::DefaultFile());
    const json file = json::parse(in);
    ASSERT_EQ(file["achievements"].size(), Settings::kAchievementCount);
    const Settings defaults;
    for (std::string_view name : Settings::kAchievementNames) {
        SCOPED_TRACE(std::string(name));
        EXPECT_EQ(settings.AchievementId(name), file["achievements"][std::string(name)]);
        EXPECT_NE(settings.AchievementId(name), defaults.AchievementId(name));
    }
    EXPECT_EQ(settings.AchievementId("achievement_nonexistent"), "");
    EXPECT_EQ(settings.interstitialUnitId, file["advertising"]["interstitialUnitId"]);
    EXPECT_EQ(settings.rewardedUnitId, file["advertising"]["rewardedUnitId"]);
    EXPECT_EQ(settings.testDeviceId, file["advertising"]["testDeviceId"]);
    for (const std::string* page : {&settings.storePage, &settings.socialProfilePage,
                                    &settings.videoChannelPage, &settings.privacyPolicyPage})
        EXPECT_TRUE(sk::Browser::IsWebAddress(*page)) << *page;
}

// A complete file whose every value differs from the defaults, so a test can tell which
// values were taken from it.
json GoodFile() {
    json file = {{"advertising",
                  {{"interstitialUnitId", "file-interstitial"},
                   {"rewardedUnitId", "file-rewarded"},
                   {"testDeviceId", "file-device"}}},
                 {"webPages",
                  {{"storePage", "https://store.test/"},
                   {"socialProfilePage", "https://social.test/"},
                   {"videoChannelPage", "http://videos.test/"},
                   {"privacyPolicyPage", "https://privacy.test/"}}}};
    for (std::string_view name : Settings::kAchievementNames)
        file["achievements"][std::string(name)] = "file-" + std::string(name);
    return file;
}

class SettingsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        path_ = fs::path(::testing::TempDir()) /
                ("spotkick-settings-" + std::to_string(getpid()) + ".json");
    }
    void TearDown() override { fs::remove(path_); }
    Settings LoadText(const std::string& text) {
        std::ofstream(path_, std::ios::binary) << text;
        diagnostics_.str("");
        return Settings::Load(path_, diagnostics_);
    }
    fs::path path_;
    std::ostringstream diagnostics_;
};

TEST_F(SettingsFileTest, CompleteFileIsTakenSilently) {
    const Settings s = LoadText(GoodFile().dump());
    EXPECT_EQ(diagnostics_.str(), "");
    EXPECT_EQ(s.interstitialUnitId, "file-interstitial");
    EXPECT_EQ(s.rewardedUnitId, "file-rewarded");
    EXPECT_EQ(s.testDeviceId, "file-device");
    EXPECT_EQ(s.storePage, "https://store.test/");
    EXPECT_EQ(s.socialProfilePage, "https://social.test/");
    EXPECT_EQ(s.videoChannelPage, "http://videos.test/");
    EXPECT_EQ(s.privacyPolicyPage, "https://privacy.test/");
    EXPECT_EQ(s.AchievementId("achievement_open_czech_republic"),
              "file-achievement_open_czech_republic");
    EXPECT_FALSE(s.adLoadsFail);  // left out of the file
    json failing = GoodFile();
    failing["advertising"]["loadsFail"] = true;
    EXPECT_TRUE(LoadText(failing.dump()).adLoadsFail);
    EXPECT_EQ(diagnostics_.str(), "");
}

TEST_F(SettingsFileTest, BrokenFilesCostOneMessageAndKeepDefaults) {
    const Settings defaults;
    struct Case {
        const char* what;
        std::function<std::string()> text;
        std::vector<std::string> mentions;  // all must appear in the one message
        // The values that must have fallen back to their defaults; all others come from
        // the file (for a file that was not read at all, everything is default).
        std::function<void(const Settings&)> check;
    };
    const auto allDefault = [&](const Settings& s) {
        EXPECT_EQ(s.interstitialUnitId, defaults.interstitialUnitId);
        EXPECT_EQ(s.storePage, defaults.storePage);
        EXPECT_EQ(s.achievementIds, defaults.achievementIds);
    };
    const auto edited = [](std::function<void(json&)> edit) {
        return [edit] {
            json file = GoodFile();
            edit(file);
            return file.dump(2);
        };
    };
    const Case cases[] = {
        {"not JSON",
         [] { return std::string("{\"advertising\": {"); },
         {"not valid JSON"},
         allDefault},
        {"empty file", [] { return std::string(); }, {"not valid JSON"}, allDefault},
        {"top level an array",
         [] { return std::string("[1, 2]"); },
         {"top level is not a JSON object"},
         allDefault},
        {"unit id a number",
         edited([](json& f) { f["advertising"]["rewardedUnitId"] = 5; }),
         {"'advertising.rewardedUnitId'", "not a string"},
         [&](const Settings& s) {
             EXPECT_EQ(s.rewardedUnitId, defaults.rewardedUnitId);
             EXPECT_EQ(s.interstitialUnitId, "file-interstitial");
         }},
        {"failing loads not a bool",
         edited([](json& f) { f["advertising"]["loadsFail"] = "yes"; }),
         {"'advertising.loadsFail'", "not true or false"},
         [&](const Settings& s) {
             EXPECT_FALSE(s.adLoadsFail);
             EXPECT_EQ(s.testDeviceId, "file-device");
         }},
        {"store page missing",
         edited([](json& f) { f["webPages"].erase("storePage"); }),
         {"'webPages.storePage'", "missing"},
         [&](const Settings& s) {
             EXPECT_EQ(s.storePage, defaults.storePage);
             EXPECT_EQ(s.privacyPolicyPage, "https://privacy.test/");
         }},
        {"privacy page not a web address",
         edited([](json& f) { f["webPages"]["privacyPolicyPage"] = "javascript:alert(1)"; }),
         {"'webPages.privacyPolicyPage'", "http"},
         [&](const Settings& s) { EXPECT_EQ(s.privacyPolicyPage, defaults.privacyPolicyPage); }},
        {"achievements not an object",
         edited([](json& f) { f["achievements"] = "none"; }),
         {"'achievements'", "not an object"},
         [&](const Settings& s) {
             EXPECT_EQ(s.achievementIds, defaults.achievementIds);
             EXPECT_EQ(s.testDeviceId, "file-device");
         }},
        {"one achievement id empty",
         edited([](json& f) { f["achievements"]["achievement_final"] = ""; }),
         {"'achievements.achievement_final'", "empty"},
         [&](const Settings& s) {
             EXPECT_EQ(s.AchievementId("achievement_final"), "achievement_final");
             EXPECT_EQ(s.AchievementId("achievement_eliminate"), "file-achievement_eliminate");
         }},
        {"misspelt achievement",
         edited([](json& f) {
             f["achievements"].erase("achievement_open_netherland");
             f["achievements"]["achievement_open_netherlands"] = "x";
         }),
         {"'achievements.achievement_open_netherlands'",
          "'achievements.achievement_open_netherland'"},
         [&](const Settings& s) {
             EXPECT_EQ(s.AchievementId("achievement_open_netherland"),
                       "achievement_open_netherland");
         }},
        {"section missing and unknown section",
         edited([](json& f) {
             f.erase("advertising");
             f["advertizing"] = json::object();
         }),
         {"'advertising' is missing", "'advertizing'"},
         [&](const Settings& s) {
             EXPECT_EQ(s.interstitialUnitId, defaults.interstitialUnitId);
             EXPECT_EQ(s.storePage, "https://store.test/");
         }},
        {"everything missing",
         [] { return std::string(R"({"advertising": {}, "achievements": {}, "webPages": {}})"); },
         {"'advertising.interstitialUnitId' is missing", "and 24 more"},
         allDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Settings s = LoadText(c.text());
        const std::string message = diagnostics_.str();
        EXPECT_EQ(Lines(message), 1) << message;
        EXPECT_NE(message.find(path_.filename().string()), std::string::npos) << message;
        for (const std::string& mention : c.mentions)
            EXPECT_NE(message.find(mention), std::string::npos) << message;
        c.check(s);
    }
}

TEST_F(SettingsFileTest, MissingFileCostsOneMessage) {
    std::ostringstream diagnostics;
    const Settings s = Settings::Load(path_.string() + ".absent", diagnostics);
    EXPECT_EQ(Lines(diagnostics.str()), 1);
    EXPECT_NE(diagnostics.str().find("cannot be read"), std::string::npos);
    EXPECT_EQ(s.storePage, Settings{}.storePage);
}

}  // namespace
