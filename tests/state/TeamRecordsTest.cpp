#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/render/Texture.hpp"
#include "state/TeamDataLoader.hpp"
#include "state/TeamsList.hpp"
#include "tools/ShippedTeams.hpp"
#include "tools/TempDirectory.hpp"

namespace {

nlohmann::json RealDocument() {
    std::ifstream in(ShippedTeamsFile());
    return nlohmann::json::parse(in);
}

TEST(TeamAssets, RealFileLoadsWithTheAuthoredFacts) {
    const TeamAssetsResult result = LoadTeamAssets(ShippedTeamsFile());
    ASSERT_NE(result.assets, nullptr) << result.error;
    const auto& teams = result.assets->records;

    for (int i = 0; i < kTeamCount; ++i) EXPECT_EQ(teams[i].teamNum, i);

    // The nine countries that the team-unlock achievements name, at their numbers.
    const std::vector<std::pair<int, std::string>> unlocks = {
        {24, "Portugal"},    {26, "Russia"},        {30, "Spain"},
        {10, "France"},      {12, "Germany"},       {7, "Denmark"},
        {20, "Netherlands"}, {6, "Czech Republic"}, {17, "Italy"}};
    for (const auto& [num, name] : unlocks) EXPECT_EQ(teams[num].flagName, name);
    // The rest of the list follows English alphabetical order around them.
    EXPECT_TRUE(std::is_sorted(teams.begin(), teams.end(), [](const auto& a, const auto& b) {
        return a.flagName < b.flagName;
    }));

    const std::set<int> playoff = {1, 3, 4, 11, 13, 14, 15, 16, 18, 19, 21, 22, 25, 27, 28, 29};
    for (int i = 0; i < kTeamCount; ++i)
        EXPECT_EQ(teams[i].playoffTeam, playoff.count(i) == 1) << i;

    // Unlock path: team 1 (pre-selected by the team choice) and a few more are free,
    // and each further level opens at least one team up to the top level.
    EXPECT_EQ(teams[1].openLevel, 0);
    const auto freeTeams =
        std::count_if(teams.begin(), teams.end(), [](const auto& t) { return t.openLevel == 0; });
    EXPECT_GE(freeTeams, 4);
    for (int level = 1; level <= 10; ++level) {
        EXPECT_TRUE(std::any_of(teams.begin(), teams.end(),
                                [&](const auto& t) { return t.openLevel == level; }))
            << "nothing opens at level " << level;
    }

    const auto strong =
        std::count_if(teams.begin(), teams.end(), [](const auto& t) { return t.overall > 90; });
    const auto weak =
        std::count_if(teams.begin(), teams.end(), [](const auto& t) { return t.overall < 75; });
    EXPECT_GE(strong, 2);
    EXPECT_GE(weak, 4);
}

// A player tells the teams apart by their flags: every two flags differ clearly (by more than
// a fifth of the colour cube's side) in at least a tenth of their picture. Stripes alone made
// Slovakia's flag Russia's.
TEST(TeamAssets, NoTwoFlagsLookAlike) {
    const TeamAssetsResult loaded = LoadShippedTeams();
    ASSERT_NE(loaded.assets, nullptr) << loaded.error;
    constexpr int kWidth = 48, kHeight = 32;
    constexpr float kClearly = 0.2f, kShare = 0.1f;
    std::vector<std::shared_ptr<sk::Texture>> pictures;
    for (const TeamsScriptable& t : loaded.assets->records)
        pictures.push_back(t.flagImage.MakeTexture(kWidth, kHeight));
    for (size_t a = 0; a < pictures.size(); ++a)
        for (size_t b = a + 1; b < pictures.size(); ++b) {
            int differ = 0;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    const sk::Color p = pictures[a]->GetPixel(x, y),
                                    q = pictures[b]->GetPixel(x, y);
                    differ += std::hypot(p.r - q.r, p.g - q.g, p.b - q.b) > kClearly;
                }
            EXPECT_GE(differ, kShare * kWidth * kHeight)
                << loaded.assets->records[a].flagName << " and "
                << loaded.assets->records[b].flagName;
        }
}

TEST(TeamAssets, UnreadableFileIsRefusedWithItsName) {
    const TempDirectory dir{"teams"};
    const auto missing = dir / "spotkick-no-such-teams.json";
    const TeamAssetsResult result = LoadTeamAssets(missing);
    EXPECT_EQ(result.assets, nullptr);
    EXPECT_NE(result.error.find("spotkick-no-such-teams.json"), std::string::npos) << result.error;
}

struct BrokenCase {
    const char* name;
    std::function<void(nlohmann::json&)> mutate;
    std::vector<std::string> mentions;  // every one must appear in the error
};

nlohmann::json& Team(nlohmann::json& doc, int i) {
    return doc["teams"][i];
}
nlohmann::json& Shooter(nlohmann::json& doc, int team, int i) {
    return Team(doc, team)["squad"]["shooters"][i];
}
int CaptainIndex(nlohmann::json& doc, int team) {
    for (int i = 0; i < kSquadShooters; ++i) {
        if (Shooter(doc, team, i)["isCaptain"].get<bool>()) return i;
    }
    return -1;
}

const std::vector<BrokenCase> kBroken = {
    {"TwoCaptains",
     [](auto& d) { Shooter(d, 7, (CaptainIndex(d, 7) + 1) % kSquadShooters)["isCaptain"] = true; },
     {"team 7 (Denmark)", "squad.shooters", "2 shooters have isCaptain"}},
    {"NoCaptain",
     [](auto& d) { Shooter(d, 20, CaptainIndex(d, 20))["isCaptain"] = false; },
     {"team 20", "0 shooters have isCaptain"}},
    {"NineShooters",
     [](auto& d) { Team(d, 3)["squad"]["shooters"].erase(0); },
     {"team 3", "squad.shooters", "found 9"}},
    {"SharedShirtNumber",
     [](auto& d) { Shooter(d, 12, 4)["num"] = Team(d, 12)["squad"]["keeper"]["num"]; },
     {"team 12", "squad.shooters[4].num", "already taken"}},
    {"FifteenPlayoffTeams",
     [](auto& d) { Team(d, 22)["playoffTeam"] = false; },
     {"team 22 (Norway)", "playoffTeam", "16 play-off teams"}},
    {"SeventeenPlayoffTeams",
     [](auto& d) { Team(d, 0)["playoffTeam"] = true; },
     {"team 0 (Austria)", "playoffTeam"}},
    {"DirectTeamInWrongGroup",
     [](auto& d) { Team(d, 33)["groupNum"] = 1; },
     {"team 33", "groupNum", "expected 0"}},
    {"PlayoffTeamOffItsPath",
     [](auto& d) { Team(d, 14)["groupNum"] = 4; },
     {"team 14 (Hungary)", "groupNum", "expected 5", "play-off path"}},
    {"GroupRoundsOutOfOrder",
     [](auto& d) {
         auto& o = Team(d, 17)["groupOppos"];
         std::swap(o[0], o[1]);
     },
     {"team 17 (Italy)", "groupOppos[0]", "stage 1"}},
    {"QualifierFromAnotherPath",
     [](auto& d) {
         // Netherlands (group C, slot 0) meets the qualifier in stage 3; team 14 plays for F.
         Team(d, 20)["groupOppos"][2] = 14;
     },
     {"team 20", "groupOppos[2]", "qualifier"}},
    {"TeamNumberOutOfOrder",
     [](auto& d) { std::swap(Team(d, 3), Team(d, 4)); },
     {"team 3 (Bulgaria)", "teamNum", "is 4, expected 3"}},
    {"ThirtyFiveTeams", [](auto& d) { d["teams"].erase(35); }, {"teams", "found 35"}},
    {"FanColourPastTheTable",
     [](auto& d) { Team(d, 5)["fanColor2"] = d["fanColors"].size(); },
     {"team 5 (Croatia)", "fanColor2", "expected 0 to"}},
    {"NegativeFanColour", [](auto& d) { Team(d, 9)["fanColor1"] = -1; }, {"team 9", "fanColor1"}},
    {"RatingAboveHundred",
     [](auto& d) { Team(d, 10)["overall"] = 101; },
     {"team 10 (France)", "overall", "is 101"}},
    {"ShooterRatingBelowZero",
     [](auto& d) { Shooter(d, 2, 6)["overall"] = -3; },
     {"team 2", "squad.shooters[6].overall"}},
    {"RatingAsText", [](auto& d) { Team(d, 11)["exp"] = "80"; }, {"team 11", "exp"}},
    {"MissingField", [](auto& d) { Team(d, 25).erase("exp"); }, {"team 25", "exp", "missing"}},
    {"MisspeltField",
     [](auto& d) { Team(d, 26)["overal"] = Team(d, 26)["overall"]; },
     {"team 26", "overal", "unknown field"}},
    {"DuplicateTeamName",
     [](auto& d) { Team(d, 13)["flagName"] = Team(d, 12)["flagName"]; },
     {"team 13", "flagName", "team 12"}},
    {"DuplicateShortName",
     [](auto& d) { Team(d, 31)["flagNameShort"] = Team(d, 30)["flagNameShort"]; },
     {"team 31", "flagNameShort", "team 30"}},
    {"PlayerInTwoSquads",
     [](auto& d) { Team(d, 34)["squad"]["keeper"]["actorName"] = Shooter(d, 8, 2)["actorName"]; },
     {"team 34", "squad.keeper.actorName", "team 8"}},
    {"EmptyPlayerName",
     [](auto& d) { Shooter(d, 15, 9)["actorName"] = ""; },
     {"team 15", "squad.shooters[9].actorName"}},
    {"FlagColourNotAColour",
     [](auto& d) { Team(d, 23)["flagImage"]["colors"][0] = "#12345"; },
     {"team 23 (Poland)", "flagImage"}},
    {"FlagKindUnknown",
     [](auto& d) { Team(d, 27)["flagImage"]["kind"] = "stars"; },
     {"team 27", "flagImage"}},
    {"FlagWeightsDoNotMatchStripes",
     [](auto& d) {
         Team(d, 30)["flagImage"]["weights"] = {1, 2};
     },
     {"team 30", "flagImage.weights"}},
    {"PreselectedTeamLocked",
     [](auto& d) {
         Team(d, 1)["openLevel"] = 2;
         Team(d, 1)["buyGems"] = 10;
     },
     {"team 1 (Belarus)", "openLevel"}},
    {"BoughtTeamWithoutPrice",
     [](auto& d) { Team(d, 8)["buyGems"] = 0; },
     {"team 8 (England)", "buyGems"}},
    {"LevelPastTheTable",
     [](auto& d) { Team(d, 2)["openLevel"] = 11; },
     {"team 2", "openLevel", "expected 0 to 10"}},
};

class BrokenTeamFile : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenTeamFile, IsRefusedNamingTheRecordAndField) {
    nlohmann::json doc = RealDocument();
    ASSERT_NE(ParseTeamAssets(doc).assets, nullptr) << "the real file must load before mutating";
    GetParam().mutate(doc);
    const TeamAssetsResult result = ParseTeamAssets(doc);
    EXPECT_EQ(result.assets, nullptr);
    for (const std::string& part : GetParam().mentions) {
        EXPECT_NE(result.error.find(part), std::string::npos)
            << "\"" << part << "\" missing from: " << result.error;
    }
}

INSTANTIATE_TEST_SUITE_P(TeamAssets, BrokenTeamFile, testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TeamsList, ResetScoresClearsStandingsOnly) {
    TeamAssetsResult loaded = LoadTeamAssets(ShippedTeamsFile());
    ASSERT_NE(loaded.assets, nullptr) << loaded.error;
    auto& records = loaded.assets->records;
    TeamsList menuList(records);
    TeamsList hubList(records);
    for (int i = 0; i < kTeamCount; ++i) {
        EXPECT_EQ(hubList.teams[i], &records[i]);
        TeamsScriptable& t = records[i];
        for (int c = 0; c < kStandingsColumns; ++c) t.groupScores[c] = i + c + 1;
        t.motivation = 10 + i;
        t.tired = 90 - i;
        t.isOpened = i % 2 == 0;
        t.groupOppos[0] = (i + 5) % kTeamCount;
    }
    const auto before = records;

    menuList.ResetScores();

    for (int i = 0; i < kTeamCount; ++i) {
        const TeamsScriptable& t = *hubList.teams[i];
        const TeamsScriptable& b = before[i];
        SCOPED_TRACE(t.flagName);
        EXPECT_EQ(t.groupScores, (std::array<std::int32_t, kStandingsColumns>{}));
        EXPECT_EQ(
            std::tie(t.openLevel, t.teamNum, t.fanColor1, t.fanColor2, t.flagName, t.flagNameShort,
                     t.overall, t.exp, t.motivation, t.tired, t.coachNum, t.buyGems, t.playoffTeam,
                     t.isOpened, t.teamPrefab, t.groupNum, t.groupOppos),
            std::tie(b.openLevel, b.teamNum, b.fanColor1, b.fanColor2, b.flagName, b.flagNameShort,
                     b.overall, b.exp, b.motivation, b.tired, b.coachNum, b.buyGems, b.playoffTeam,
                     b.isOpened, b.teamPrefab, b.groupNum, b.groupOppos));
        EXPECT_EQ(t.squad, b.squad);
        EXPECT_EQ(t.flagImage.colors, b.flagImage.colors);
    }
}

}  // namespace
