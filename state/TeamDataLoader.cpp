#include "state/TeamDataLoader.hpp"

#include <map>
#include <optional>
#include <set>

#include "platform/render/ColorUtil.hpp"
#include "platform/services/JsonFile.hpp"
#include "state/JsonFieldReader.hpp"
#include "state/TeamPlacementCheck.hpp"

namespace {

constexpr int kMaxLevel = 10;    // the level table ends at 10
constexpr int kMaxGems = 10000;  // a price above this is a typo
constexpr std::size_t kMaxNameBytes = 40;
constexpr std::size_t kMaxShortNameBytes = 12;
constexpr std::size_t kMaxFanColors = 64;

std::string Where(int index, const std::string& name) {
    return "team " + std::to_string(index) + (name.empty() ? "" : " (" + name + ")");
}

void ReadFlag(JsonFieldReader& team, sk::FlagPattern& out) {
    if (!team.Has("flagImage")) {
        team.Fail("flagImage", "missing");
        return;
    }
    JsonFieldReader flag = team.Object("flagImage");
    flag.OnlyKeys({"kind", "colors", "weights", "size", "emblem"});
    if (!flag.Ok()) return;
    std::optional<sk::FlagPattern> parsed = sk::FlagPattern::Parse(*flag.Raw());
    if (!parsed) {
        flag.Fail("", "not a flag pattern (a known kind with enough \"#RRGGBB\" colours)");
        return;
    }
    using Kind = sk::FlagPattern::Kind;
    const bool stripes = parsed->kind == Kind::HStripes || parsed->kind == Kind::VStripes;
    const std::size_t bands = parsed->colors.size() - (parsed->kind == Kind::Triangle ? 1 : 0);
    if (!parsed->weights.empty() &&
        (!(stripes || parsed->kind == Kind::Triangle) || parsed->weights.size() != bands)) {
        flag.Fail("weights", "expected one weight per stripe (" + std::to_string(bands) +
                                 "), and only on stripes");
    }
    if (parsed->size && *parsed->size > 1.0f) {
        flag.Fail("size", "expected a fraction of the flag, at most 1");
    }
    out = std::move(*parsed);
}

void ReadSquad(JsonFieldReader squad, SquadData& out) {
    std::vector<JsonFieldReader> shooters =
        squad.Objects("shooters", kSquadShooters, kSquadShooters);
    int captains = 0;
    for (std::size_t i = 0; i < shooters.size(); ++i) {
        JsonFieldReader& r = shooters[i];
        ShooterData& s = out.shooters[i];
        s.actorName = r.Text("actorName", kMaxNameBytes);
        s.num = r.Int("num", 1, 99);
        s.overall = r.Int("overall", 0, 100);
        s.isLeftFoot = r.Bool("isLeftFoot");
        s.isCaptain = r.Bool("isCaptain");
        r.OnlyKeys({"actorName", "num", "overall", "isLeftFoot", "isCaptain"});
        if (s.isCaptain) ++captains;
    }
    JsonFieldReader keeper = squad.Object("keeper");
    out.keeper.actorName = keeper.Text("actorName", kMaxNameBytes);
    out.keeper.num = keeper.Int("num", 1, 99);
    out.keeper.overall = keeper.Int("overall", 0, 100);
    keeper.OnlyKeys({"actorName", "num", "overall"});
    squad.OnlyKeys({"shooters", "keeper"});
    if (!squad.Ok()) return;

    if (captains != 1) {
        squad.Fail("shooters",
                   std::to_string(captains) + " shooters have isCaptain set, expected exactly 1");
    }
    std::set<std::int32_t> numbers = {out.keeper.num};
    for (std::size_t i = 0; i < out.shooters.size(); ++i) {
        if (!numbers.insert(out.shooters[i].num).second) {
            squad.Fail("shooters[" + std::to_string(i) + "].num",
                       "shirt number " + std::to_string(out.shooters[i].num) +
                           " is already taken in this squad");
        }
    }
}

void ReadTeam(JsonFieldReader team, int index, std::size_t fanColorCount, TeamsScriptable& out) {
    out.teamNum = team.Int("teamNum", 0, kTeamCount - 1);
    if (team.Ok() && out.teamNum != index) {
        team.Fail("teamNum", "is " + std::to_string(out.teamNum) + ", expected " +
                                 std::to_string(index) + " (its position in the list)");
    }
    out.flagName = team.Text("flagName", kMaxNameBytes);
    out.flagNameShort = team.Text("flagNameShort", kMaxShortNameBytes);
    ReadFlag(team, out.flagImage);
    out.overall = team.Int("overall", 0, 100);
    out.exp = team.Int("exp", 0, 100);
    const auto lastColor = static_cast<std::int32_t>(fanColorCount) - 1;
    out.fanColor1 = team.Int("fanColor1", 0, lastColor);
    out.fanColor2 = team.Int("fanColor2", 0, lastColor);
    out.openLevel = team.Int("openLevel", 0, kMaxLevel);
    out.buyGems = team.Int("buyGems", 0, kMaxGems);
    if (team.Ok() && (out.openLevel == 0) != (out.buyGems == 0)) {
        team.Fail("buyGems", out.openLevel == 0
                                 ? "must be 0: a team with openLevel 0 is free"
                                 : "must be above 0: a team with an openLevel is bought");
    }
    out.playoffTeam = team.Bool("playoffTeam");
    out.groupNum = team.Int("groupNum", 0, 5);
    const auto oppos = team.Ints("groupOppos", kGroupRounds, 0, kTeamCount - 1);
    std::copy(oppos.begin(), oppos.end(), out.groupOppos.begin());
    ReadSquad(team.Object("squad"), out.squad);
    team.OnlyKeys({"teamNum", "flagName", "flagNameShort", "flagImage", "overall", "exp",
                   "fanColor1", "fanColor2", "openLevel", "buyGems", "playoffTeam", "groupNum",
                   "groupOppos", "squad"});
}

// Names must tell teams and players apart on every screen.
std::string CheckUniqueNames(const std::array<TeamsScriptable, kTeamCount>& records) {
    std::map<std::string, int> names, shortNames, players;
    for (int i = 0; i < kTeamCount; ++i) {
        const TeamsScriptable& t = records[i];
        const std::string where = Where(i, t.flagName);
        if (auto [it, fresh] = names.emplace(t.flagName, i); !fresh) {
            return where + " flagName: also the name of team " + std::to_string(it->second);
        }
        if (auto [it, fresh] = shortNames.emplace(t.flagNameShort, i); !fresh) {
            return where + " flagNameShort: \"" + t.flagNameShort + "\" is also used by team " +
                   std::to_string(it->second);
        }
        for (std::size_t s = 0; s <= t.squad.shooters.size(); ++s) {
            const bool keeper = s == t.squad.shooters.size();
            const std::string& name =
                keeper ? t.squad.keeper.actorName : t.squad.shooters[s].actorName;
            if (auto [it, fresh] = players.emplace(name, i); !fresh) {
                return where + " squad." +
                       (keeper ? std::string("keeper") : "shooters[" + std::to_string(s) + "]") +
                       ".actorName: \"" + name + "\" also plays for team " +
                       std::to_string(it->second);
            }
        }
    }
    return {};
}

}  // namespace

TeamAssetsResult ParseTeamAssets(const nlohmann::json& doc) {
    std::string error;
    auto assets = std::make_unique<TeamAssets>();
    JsonFieldReader root(doc, "teams.json", error);
    if (const nlohmann::json* colors = root.Array("fanColors", 1, kMaxFanColors)) {
        for (std::size_t i = 0; i < colors->size(); ++i) {
            const nlohmann::json& c = (*colors)[i];
            std::optional<sk::Color> color;
            if (c.is_string()) color = sk::ParseHexColor(c.get<std::string>());
            if (!color) {
                root.Fail("fanColors[" + std::to_string(i) + "]",
                          "expected a colour \"#RRGGBB\", found " + c.dump());
            }
            assets->fanColors.push_back(color.value_or(sk::Color::White()));
        }
    }
    // Checks that "teams" is a list of 36 objects; each is read below under its own name.
    const std::size_t teamCount = root.Objects("teams", kTeamCount, kTeamCount).size();
    root.OnlyKeys({"fanColors", "teams"});
    for (std::size_t i = 0; i < teamCount && error.empty(); ++i) {
        const nlohmann::json& raw = doc["teams"][i];
        std::string label;
        if (raw.contains("flagName") && raw["flagName"].is_string()) label = raw["flagName"];
        ReadTeam(JsonFieldReader(raw, Where(static_cast<int>(i), label), error),
                 static_cast<int>(i), assets->fanColors.size(), assets->records[i]);
    }
    if (error.empty()) error = CheckUniqueNames(assets->records);
    if (error.empty()) error = CheckTeamPlacement(assets->records);
    if (error.empty() && assets->records[1].openLevel != 0) {
        // The team choice pre-selects team 1, so it has to be open from the first run.
        error = Where(1, assets->records[1].flagName) +
                " openLevel: must be 0, the team choice pre-selects this team";
    }
    if (!error.empty()) return {nullptr, error};
    return {std::move(assets), {}};
}

TeamAssetsResult LoadTeamAssets(const std::filesystem::path& file) {
    const sk::JsonFile read = sk::JsonFile::Read(file);
    if (!read.ok()) return {nullptr, file.string() + " " + read.error};
    return ParseTeamAssets(read.root);
}
