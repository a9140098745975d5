#include "app/SimulateCommand.hpp"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string_view>

#include "app/CommandLine.hpp"
#include "platform/services/AssetDirectory.hpp"
#include "state/TeamDataLoader.hpp"
#include "tournament/TournamentRun.hpp"

namespace app {
namespace {

struct SimulateOptions {
    std::int64_t tournaments = 0;
    std::optional<std::uint64_t> seed;
    std::optional<int> team;
    bool json = false;
};

template <class T>
std::optional<T> WholeNumber(std::string_view text, T lo, T hi) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < lo || value > hi)
        return std::nullopt;
    return value;
}

// Options as "--name value" or "--name=value"; an error text, empty when understood.
std::string Parse(std::span<const std::string> args, SimulateOptions& o) {
    bool haveCount = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view value;
        bool inlineValue = false;
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        if (arg == "--json" && !inlineValue) {
            o.json = true;
            continue;
        }
        if (arg != "--tournaments" && arg != "--seed" && arg != "--team")
            return "unknown option '" + std::string(args[i]) + "'";
        if (!inlineValue) {
            if (i + 1 >= args.size()) return std::string(arg) + " needs a value";
            value = args[++i];
        }
        const std::string bad =
            "bad value for " + std::string(arg) + ": '" + std::string(value) + "'";
        if (arg == "--tournaments") {
            const auto n = WholeNumber<std::int64_t>(value, 1, 1'000'000'000'000);
            if (!n) return bad + " (a positive whole number)";
            o.tournaments = *n;
            haveCount = true;
        } else if (arg == "--seed") {
            const auto s = WholeNumber<std::uint64_t>(value, 0, UINT64_MAX);
            if (!s) return bad + " (a whole number from 0)";
            o.seed = *s;
        } else {
            const auto t = WholeNumber<int>(value, 0, kTeamCount - 1);
            if (!t) return bad + " (a team number from 0 to 35)";
            o.team = *t;
        }
    }
    if (!haveCount) return "--tournaments N is required";
    return {};
}

std::string Percent(std::int64_t count, std::int64_t of) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%5.1f%%",
                  100.0 * static_cast<double>(count) / static_cast<double>(of));
    return buf;
}

std::string Cell(std::int64_t count, std::int64_t of) {
    char buf[40];
    std::snprintf(buf, sizeof buf, " %10lld %s", static_cast<long long>(count),
                  Percent(count, of).c_str());
    return buf;
}

constexpr char kGroupLetters[] = "ABCDEF";

void PrintTable(std::ostream& out, const SimulateOptions& o, std::uint64_t seed,
                const TeamAssets& teams, const TournamentStats& s, double seconds) {
    out << "Simulated " << s.tournaments << " tournaments, seed " << seed << ", "
        << (o.team ? "user's team " + std::to_string(*o.team) + " (" +
                         teams.records[*o.team].flagName + ")"
                   : std::string("no user's team"))
        << "\n";
    char line[160];
    std::snprintf(line, sizeof line, "%.3f s, %.0f tournaments per second\n\n", seconds,
                  static_cast<double>(s.tournaments) / seconds);
    out << line;
    std::snprintf(line, sizeof line, "%-3s %-24s %18s %18s %18s %18s %18s %18s\n", "#", "Team",
                  "Titles", "Finals", "Semi-finals", "Quarter-finals", "Round of 16",
                  "Group stage");
    out << line;
    for (int t = 0; t < kTeamCount; ++t) {
        const auto& c = s.teams[t];
        std::snprintf(line, sizeof line, "%-3d %-24s", t, teams.records[t].flagName.c_str());
        out << line << Cell(c.titles, s.tournaments) << Cell(c.finals, s.tournaments)
            << Cell(c.semiFinals, s.tournaments) << Cell(c.quarterFinals, s.tournaments)
            << Cell(c.roundOf16, s.tournaments) << Cell(c.groupStage, s.tournaments) << "\n";
    }
    out << "\nGroup matches: " << s.groupMatches << ", level "
        << Percent(s.groupDraws, s.groupMatches) << " (4/17 is 23.5%)\nThirds that went on:";
    for (int g = 0; g < GroupsScriptable::kGroups; ++g)
        out << " " << kGroupLetters[g] << Percent(s.thirdsOn[g], s.tournaments);
    out << "\n";
}

nlohmann::json ToJson(const SimulateOptions& o, std::uint64_t seed, const TeamAssets& teams,
                      const TournamentStats& s, double seconds) {
    nlohmann::json j;
    j["tournaments"] = s.tournaments;
    j["seed"] = seed;
    j["team"] = o.team ? nlohmann::json(*o.team) : nlohmann::json(nullptr);
    j["seconds"] = seconds;
    j["tournaments_per_second"] = static_cast<double>(s.tournaments) / seconds;
    j["playoff_bracket"] = GroupsScriptable::kPlayoffBracket;
    nlohmann::json list = nlohmann::json::array();
    for (int t = 0; t < kTeamCount; ++t) {
        const auto& c = s.teams[t];
        list.push_back({{"team", t},
                        {"name", teams.records[t].flagName},
                        {"titles", c.titles},
                        {"finals", c.finals},
                        {"semi_finals", c.semiFinals},
                        {"quarter_finals", c.quarterFinals},
                        {"round_of_16", c.roundOf16},
                        {"group_stage", c.groupStage}});
    }
    j["teams"] = list;
    nlohmann::json scores = nlohmann::json::object();
    for (int a = 0; a <= TournamentStats::kMaxGoals; ++a)
        for (int b = 0; b <= TournamentStats::kMaxGoals; ++b)
            if (s.scores[a][b] > 0)
                scores[std::to_string(a) + "-" + std::to_string(b)] = s.scores[a][b];
    j["group_matches"] = {{"played", s.groupMatches}, {"draws", s.groupDraws}, {"scores", scores}};
    nlohmann::json thirds = nlohmann::json::object();
    for (int g = 0; g < GroupsScriptable::kGroups; ++g)
        thirds[std::string(1, kGroupLetters[g])] = s.thirdsOn[g];
    j["thirds"] = thirds;
    return j;
}

}  // namespace

int RunSimulate(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    SimulateOptions o;
    if (const std::string error = Parse(args, o); !error.empty()) {
        err << "spotkick simulate: " << error << "\n";
        return kExitUsage;
    }
    TeamAssetsResult loaded = LoadTeamAssets(sk::AssetDirectory::Assets() / "teams.json");
    if (!loaded.assets) {
        err << "spotkick simulate: " << loaded.error << "\n";
        return 1;
    }
    const std::uint64_t seed = o.seed.value_or(std::random_device{}());
    TournamentRun run(loaded.assets->records, o.team, seed);
    TournamentOutcome outcome;
    TournamentStats stats;
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t i = 0; i < o.tournaments; ++i) {
        run.Play(outcome);
        stats.Add(outcome);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (o.json) {
        out << ToJson(o, seed, *loaded.assets, stats, seconds).dump() << "\n";
    } else {
        PrintTable(out, o, seed, *loaded.assets, stats, seconds);
    }
    return kExitOk;
}

}  // namespace app
