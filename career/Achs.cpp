#include "career/Achs.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "career/RoundTable.hpp"
#include "career/UpgradeTable.hpp"
#include "platform/services/Achievements.hpp"
#include "platform/services/Settings.hpp"
#include "state/GameManager.hpp"
#include "state/TeamsList.hpp"

namespace {

constexpr double kCompleted = 100.0;  // percent

// The teams whose unlock in the shop is an achievement, with the achievement's name.
struct TeamUnlock {
    int team;
    std::string_view name;
};
constexpr TeamUnlock kTeamUnlocks[] = {
    {24, "achievement_open_portugal"},   {26, "achievement_open_russia"},
    {30, "achievement_open_spain"},      {10, "achievement_open_france"},
    {12, "achievement_open_germany"},    {7, "achievement_open_denmark"},
    {20, "achievement_open_netherland"}, {6, "achievement_open_czech_republic"},
    {17, "achievement_open_italy"},
};

}  // namespace

void Achs::Start() {
    AchsControl();
}

int Achs::RoundReached(const GameManager& s) {
    return s.continueTour ? s.currentRound : s.currentRound - 1;
}

void Achs::AchsControl() {
    sk::AchievementService& service = sk::AchievementService::Current();
    if (!service.IsSignedIn()) return;
    const GameManager* s = GameManager::manager.get();
    if (!s) return;

    std::array<int, kUpgradeKinds> levels{};
    for (int k = 0; k < kUpgradeKinds; ++k)
        levels[static_cast<size_t>(k)] = LevelOf(*s, static_cast<UpgradeKind>(k));
    const auto any = [&](auto pred) { return std::any_of(levels.begin(), levels.end(), pred); };
    const int reached = RoundReached(*s);

    // In the order the game tests them. The knock-out rows count rounds the team reached,
    // not the round counter, which also moves on after a lost match.
    const std::pair<bool, std::string_view> rows[] = {
        {s->firstTime, "achievement_game_on"},
        {s->playedGames > 0, "achievement_first_match"},
        {reached > rounds::kRoundOf16, "achievement_quarter_finals"},
        {reached > rounds::kQuarterFinals, "achievement_semi_finals"},
        {reached > rounds::kSemiFinals, "achievement_final"},
        {s->championed, "achievement_champione"},
        {any([](int l) { return l > 0; }), "achievement_upgrade_1_thing"},
        {any([](int l) { return l == kUpgradeTopLevel; }), "achievement_upgrade_1_column"},
        {std::all_of(levels.begin(), levels.end(), [](int l) { return l == kUpgradeTopLevel; }),
         "achievement_upgrade_all"},
    };
    const sk::Settings& settings = sk::Settings::Current();
    const auto report = [&](std::string_view name) {
        // The service's answer is not acted on: the next check reports again.
        service.ReportProgress(settings.AchievementId(name), kCompleted, {});
    };
    for (const auto& [holds, name] : rows)
        if (holds) report(name);
    for (const TeamUnlock& unlock : kTeamUnlocks)
        if (teams && teams->teams[static_cast<size_t>(unlock.team)] &&
            teams->teams[static_cast<size_t>(unlock.team)]->isOpened)
            report(unlock.name);
    // Their names say their conditions.
    if (s->playedGames >= 10) report("achievement_play_10_match");
    if (s->playedGames >= 100) report("achievement_play_100_match");
}

void Achs::ShowAch() {
    sk::AchievementService::Current().ShowList();
}
