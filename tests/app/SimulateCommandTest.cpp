/*
 * Runs the simulate command in-process, with string streams in place of the terminal, and checks
 * its exit code and both outputs. Because results are random, the JSON test checks sums that any
 * set of tournaments must satisfy rather than who won. Bad arguments must leave standard output
 * empty, and the readable table is searched only for a few fixed texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/SimulateCommand.hpp"
#include "tournament/GroupsScriptable.hpp"

namespace {

struct SimulateRun {
    int code;
    std::string out, err;
};

// Runs the command once with streams of its own, so that the output of one call never mixes with
// that of another.
SimulateRun Simulate(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = app::RunSimulate(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(SimulateCommand, BadArgumentsGiveOneLineAndExitTwo) {
    // The empty list belongs here because the number of tournaments has no default. The others
    // give it no value or one that is not a positive whole number, a team outside 0 to 35, a bad
    // seed, an unknown option, or a value for a flag.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--tournaments"},
        {"--tournaments", "0"},
        {"--tournaments", "-3"},
        {"--tournaments", "2.5"},
        {"--tournaments", "ten"},
        {"--tournaments", "5", "--team", "36"},
        {"--tournaments", "5", "--team", "-1"},
        {"--tournaments=5", "--seed", "x"},
        {"--tournaments", "5", "--fast"},
        {"--json=1", "--tournaments", "5"},
    };
    for (const auto& args : cases) {
        const SimulateRun r = Simulate(args);
        std::string shown;
        for (const auto& a : args) shown += a + " ";
        EXPECT_EQ(r.code, 2) << shown;
        EXPECT_TRUE(r.out.empty()) << shown;
        // Exactly one line break: the reason is a single finished line, with no usage text after
        // it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << shown << ": " << r.err;
    }
}

TEST(SimulateCommand, JsonCountsAddUp) {
    struct Case {
        std::vector<std::string> args;
        // What the "team" member must equal: JSON null when no team was chosen, else its number.
        nlohmann::json team;
    };
    // The same count and seed twice, in both spellings and in another order, without and with a
    // user's team. The sums below must hold either way.
    const Case cases[] = {
        {{"--tournaments", "300", "--seed", "4", "--json"}, nullptr},
        {{"--json", "--team=20", "--tournaments=300", "--seed=4"}, 20},
    };
    for (const Case& c : cases) {
        const SimulateRun r = Simulate(c.args);
        // The parse below throws on text that is not JSON, so a failed run stops here and shows
        // its error.
        ASSERT_EQ(r.code, 0) << r.err;
        const auto j = nlohmann::json::parse(r.out);
        EXPECT_EQ(j["tournaments"], 300);
        EXPECT_EQ(j["seed"], 4);
        EXPECT_EQ(j["team"], c.team);
        EXPECT_GT(j["seconds"].get<double>(), 0.0);
        EXPECT_EQ(j["playoff_bracket"].get<std::vector<int>>(),
                  std::vector<int>(GroupsScriptable::kPlayoffBracket.begin(),
                                   GroupsScriptable::kPlayoffBracket.end()));
        ASSERT_EQ(j["teams"].size(), 36u);
        // Each total adds one stage over all 36 teams, counting how often teams got that far.
        long titles = 0, finals = 0, semis = 0, quarters = 0, last16 = 0, groups = 0;
        for (int t = 0; t < 36; ++t) {
            const auto& team = j["teams"][t];
            EXPECT_EQ(team["team"], t);
            EXPECT_FALSE(team["name"].get<std::string>().empty());
            // A team that reached a stage went through the ones before it, so its counts can only
            // grow from titles back to the group stage.
            EXPECT_LE(team["titles"], team["finals"]);
            EXPECT_LE(team["finals"], team["semi_finals"]);
            EXPECT_LE(team["semi_finals"], team["quarter_finals"]);
            EXPECT_LE(team["quarter_finals"], team["round_of_16"]);
            EXPECT_LE(team["round_of_16"], team["group_stage"]);
            titles += team["titles"].get<long>();
            finals += team["finals"].get<long>();
            semis += team["semi_finals"].get<long>();
            quarters += team["quarter_finals"].get<long>();
            last16 += team["round_of_16"].get<long>();
            groups += team["group_stage"].get<long>();
        }
        // Each tournament has one champion, two finalists, four semi-finalists and so on up to 16,
        // then 24 teams in the groups. For 300 tournaments that makes 300, 600, 1200, 2400, 4800
        // and 7200.
        EXPECT_EQ(titles, 300);
        EXPECT_EQ(finals, 2 * 300);
        EXPECT_EQ(semis, 4 * 300);
        EXPECT_EQ(quarters, 8 * 300);
        EXPECT_EQ(last16, 16 * 300);
        EXPECT_EQ(groups, 24 * 300);
        const auto& gm = j["group_matches"];
        // Six groups of four teams play six matches each, which is 36 in a tournament.
        EXPECT_EQ(gm["played"], 36 * 300);
        long scored = 0, level = 0;
        for (const auto& [key, n] : gm["scores"].items()) {
            const auto dash = key.find('-');
            // Without a dash, both substr calls below would give the whole key, and the entry
            // would be counted as a draw.
            ASSERT_NE(dash, std::string::npos) << key;
            scored += n.get<long>();
            // A key is the two scores around a dash: "1-1" has equal halves and adds its count to
            // the draws, "2-1" does not.
            if (key.substr(0, dash) == key.substr(dash + 1)) level += n.get<long>();
        }
        EXPECT_EQ(scored, 36 * 300);
        EXPECT_EQ(gm["draws"], level);
        long thirds = 0;
        for (const char* g : {"A", "B", "C", "D", "E", "F"}) thirds += j["thirds"][g].get<long>();
        // The first two of six groups make 12 teams, so four thirds are needed to fill the round
        // of 16.
        EXPECT_EQ(thirds, 4 * 300);
    }
}

TEST(SimulateCommand, TheTableNamesTheRunAndEveryTeam) {
    const SimulateRun r = Simulate({"--tournaments", "50", "--seed", "2", "--team", "7"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Simulated 50 tournaments, seed 2, user's team 7 (Denmark)"),
              std::string::npos)
        << r.out;
    // Only the words are searched for, since the rate itself depends on the machine.
    EXPECT_NE(r.out.find("tournaments per second"), std::string::npos);
    EXPECT_NE(r.out.find("Quarter-finals"), std::string::npos);
    EXPECT_NE(r.out.find("Wales"), std::string::npos);
    EXPECT_NE(r.out.find("Thirds that went on: A"), std::string::npos);
}

}  // namespace
