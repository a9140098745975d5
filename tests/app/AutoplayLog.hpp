#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

// Reads the autoplay's lines and checks, line by line, every rule they must follow (gtest
// expectations, each failure traced to its line): rounds follow each other, brackets hold the
// winners of the round before, tables are ranked by the rule, rewards and levels follow the
// tables, the condition changes follow the settlement, purchases and refusals follow the
// prices, and balls are used and given back by the rules.
namespace autoplay_log {

// A `state` line's numbers.
struct State {
    int round = 0, cash = 0, gems = 0, exp = 0, level = 0, tired = 0, motivation = 0, balls = 0;
};

// What a run starts from that its lines do not show; the check carries it on.
struct Career {
    std::optional<State> state;     // the last state line; none for a first launch
    std::array<int, 6> upgrades{};  // the market's six upgrade levels, in its order
    std::array<bool, 36> bought{};  // teams owned; none set: those free at the start
    bool boughtKnown = false;       // `bought` holds a run's result
};

struct Totals {
    int champions = 0, eliminations = 0, played = 0, skipped = 0, group = 0, tables = 0;
    int rewards = 0;       // granted rewarded advertisements
    int ballRewards = 0;   // of them, balls
    int moneyRewards = 0;  // and money
    int closedAds = 0;     // rewarded cards closed before their reward
    int emptyAds = 0;      // rewarded advertisements asked for with nothing to show
    int interstitials = 0;
    int bought = 0, refused = 0;                  // purchases
    int treatments = 0, upgrades = 0, teams = 0;  // purchases tried, by kind
};

// `career` is the run's start and becomes its end. `team` is the team every tournament plays.
void Check(const std::vector<std::string>& lines, int tournaments, int team, Career& career,
           Totals& totals);

std::vector<std::string> Words(const std::string& line);

}  // namespace autoplay_log
