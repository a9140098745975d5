#pragma once

#include <array>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

namespace sk {

// The values that belong to the publisher's accounts, read from assets/settings.json: the
// advertisement unit identifiers, the advertising test device, one identifier per
// achievement name and the four web pages the menus open. A file that is missing, not JSON or
// partly wrong costs one line on stderr; every value it does not give correctly keeps its
// placeholder default, and the game runs on.
class Settings {
  public:
    static constexpr size_t kAchievementCount = 21;
    // The names the game reports achievements by; the file maps each to the service's id.
    static constexpr std::array<std::string_view, kAchievementCount> kAchievementNames = {
        "achievement_game_on",
        "achievement_first_match",
        "achievement_quarter_finals",
        "achievement_semi_finals",
        "achievement_final",
        "achievement_champione",
        "achievement_upgrade_1_thing",
        "achievement_upgrade_1_column",
        "achievement_upgrade_all",
        "achievement_open_portugal",
        "achievement_open_russia",
        "achievement_open_spain",
        "achievement_open_france",
        "achievement_open_germany",
        "achievement_open_denmark",
        "achievement_open_netherland",
        "achievement_open_czech_republic",
        "achievement_open_italy",
        "achievement_play_10_match",
        "achievement_play_100_match",
        "achievement_eliminate",
    };

    std::string interstitialUnitId = "ca-app-pub-0000000000000000/0000000001";
    std::string rewardedUnitId = "ca-app-pub-0000000000000000/0000000002";
    std::string testDeviceId = "00000000000000000000000000000000";
    // The game's own advertising provider fails every load, as a network with nothing to
    // serve would ("advertising.loadsFail"; optional, false when left out).
    bool adLoadsFail = false;
    // Indexed like kAchievementNames; by default each id is its name.
    std::array<std::string, kAchievementCount> achievementIds = DefaultAchievementIds();
    std::string storePage = "https://example.org/spotkick/store";
    std::string socialProfilePage = "https://example.org/spotkick/social";
    std::string videoChannelPage = "https://example.org/spotkick/videos";
    std::string privacyPolicyPage = "https://example.org/spotkick/privacy";

    // The id for an achievement name, or an empty string for a name the game does not have.
    const std::string& AchievementId(std::string_view name) const;

    // Reads `file`; what is wrong with it goes to `diagnostics` as one line.
    static Settings Load(const std::filesystem::path& file, std::ostream& diagnostics);
    // assets/settings.json of this build.
    static std::filesystem::path DefaultFile();

    // The settings the game uses: loaded from DefaultFile() on first use (problems to stderr)
    // unless SetCurrent gave others first.
    static const Settings& Current();
    static void SetCurrent(Settings settings);

  private:
    static std::array<std::string, kAchievementCount> DefaultAchievementIds();
};

}  // namespace sk
