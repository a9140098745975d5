#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "AutoplayLog.hpp"
#include "tools/TempDirectory.hpp"

namespace {

// Whole tournaments autoplayed by the real program, headless, read back line by line.

struct Output {
    int exitCode = -1;
    std::vector<std::string> lines;  // stdout
};

// A run in the data directory `data`, which keeps its save for the next run. `environment`:
// assignments put before the program.
Output AutoplayIn(const std::string& args, const std::filesystem::path& data,
                  const std::string& environment = {}) {
    // A speech cache left by one run is not an input of the next.
    const TempDirectory cache{"cache"};
    const std::string command = environment + " XDG_CACHE_HOME=" + cache.Path().string() + " " +
                                std::string(SPOTKICK_EXE) + " --headless --data-dir " +
                                data.string() + " " + args + " 2>/dev/null";
    Output r;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    std::string out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) r.lines.push_back(line);
    return r;
}

// A run from a first launch: a save left by one run is not an input of the next.
Output Autoplay(const std::string& args, const std::string& environment = {}) {
    const TempDirectory data;
    return AutoplayIn(args, data.Path(), environment);
}

// Checks the lines of a run from a first launch.
autoplay_log::Totals CheckLog(const std::vector<std::string>& lines, int tournaments, int team) {
    autoplay_log::Career career;
    autoplay_log::Totals totals;
    autoplay_log::Check(lines, tournaments, team, career, totals);
    return totals;
}

TEST(Autoplay, SkippedMatchesToATitleAndToEliminations) {
    const Output run = Autoplay("--autoplay 3 --seed 4 --team 4 --skip");
    ASSERT_EQ(run.exitCode, 0);
    const autoplay_log::Totals t = CheckLog(run.lines, 3, 4);
    EXPECT_GE(t.champions, 1);
    EXPECT_GE(t.eliminations, 1);
    EXPECT_EQ(t.played, 0);
    EXPECT_GE(t.skipped, 7);
    EXPECT_GE(t.group, 3);
    EXPECT_EQ(t.tables % 24, 0);
    EXPECT_GE(t.tables, 24);
    EXPECT_GE(t.rewards, 1);
}

TEST(Autoplay, PlayedMatchesToATitleAndToEliminations) {
    const Output run = Autoplay("--autoplay 3 --seed 7 --team 4");
    ASSERT_EQ(run.exitCode, 0);
    const autoplay_log::Totals t = CheckLog(run.lines, 3, 4);
    EXPECT_GE(t.champions, 1);
    EXPECT_GE(t.eliminations, 1);
    EXPECT_EQ(t.skipped, 0);
    EXPECT_GE(t.played, 7);
}

TEST(Autoplay, TheSameSeedPrintsTheSameLines) {
    const Output first = Autoplay("--autoplay 1 --seed 5 --team 4");
    // Every new heap block filled with bytes that read as huge floats: a read of memory never
    // written, which otherwise changes a run only now and then, changes this one.
    const Output second =
        Autoplay("--autoplay 1 --seed 5 --team 4", "GLIBC_TUNABLES=glibc.malloc.perturb=1");
    ASSERT_EQ(first.exitCode, 0);
    EXPECT_GT(first.lines.size(), 5u);
    EXPECT_EQ(first.lines, second.lines);
}

TEST(Autoplay, PurchasesAndAdvertisementsFollowThePricesAndTheBalls) {
    // Two tournaments, so that the shop is visited between them.
    const Output run = Autoplay("--autoplay 2 --seed 9 --team 4 --skip");
    ASSERT_EQ(run.exitCode, 0);
    const autoplay_log::Totals t = CheckLog(run.lines, 2, 4);
    EXPECT_GE(t.bought, 1);
    EXPECT_GE(t.refused, 1);
    EXPECT_GE(t.treatments, 1);
    EXPECT_GE(t.upgrades, 1);
    EXPECT_GE(t.teams, 1);
    EXPECT_GE(t.ballRewards, 1) << "a ball watched back with both out";
    EXPECT_GE(t.moneyRewards, 1) << "a treatment paid for by the money advertisement";
    EXPECT_GE(t.closedAds, 1) << "a rewarded card closed before its reward";
    EXPECT_GE(t.emptyAds, 1) << "a rewarded advertisement asked for before one is loaded";
    EXPECT_GE(t.interstitials, 1);
}

// The save file's members as BinaryFormatter reads them: the name, then the value's words.
std::map<std::string, std::vector<std::string>> ReadWithBinaryFormatter(
    const std::filesystem::path& save, const std::filesystem::path& dir) {
    std::map<std::string, std::vector<std::string>> members;
#if defined(SPOTKICK_MONO) && defined(SPOTKICK_SAVE_CROSSCHECK)
    const std::filesystem::path printed = dir / "read.txt";
    const std::string command = std::string("'") + SPOTKICK_MONO + "' '" +
                                SPOTKICK_SAVE_CROSSCHECK + "' read '" + save.string() + "' > '" +
                                printed.string() + "'";
    if (std::system(command.c_str()) != 0) return members;
    std::ifstream in(printed);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> w = autoplay_log::Words(line);
        if (w.empty()) continue;
        const std::string name = w.front();
        w.erase(w.begin());
        members[name] = w;
    }
#else
    (void)save;
    (void)dir;
#endif
    return members;
}

int Number(const std::map<std::string, std::vector<std::string>>& members,
           const std::string& name) {
    const auto at = members.find(name);
    return at == members.end() || at->second.empty() ? -1 : std::stoi(at->second.front());
}

// After each tournament, the save file reads back in BinaryFormatter with the values the log
// ends on; the next run goes on from it.
TEST(Autoplay, TheSaveReadsBackInBinaryFormatterWithTheLogsLastValues) {
#if !defined(SPOTKICK_MONO) || !defined(SPOTKICK_SAVE_CROSSCHECK)
    GTEST_SKIP() << "mono and mcs were not found when the build was configured";
#endif
    const TempDirectory data, scratch{"read"};
    autoplay_log::Career career;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const Output out =
            AutoplayIn("--autoplay 1 --seed " + std::to_string(6 + run) + " --team 4", data.Path());
        ASSERT_EQ(out.exitCode, 0);
        autoplay_log::Totals totals;
        autoplay_log::Check(out.lines, 1, 4, career, totals);
        ASSERT_TRUE(career.state);
        const autoplay_log::State& last = *career.state;
        const auto members = ReadWithBinaryFormatter(data / "playerInfo.dat", scratch.Path());
        ASSERT_FALSE(members.empty()) << "BinaryFormatter read nothing";
        const std::pair<const char*, int> values[] = {
            {"currentRound", last.round},
            {"cash", last.cash},
            {"gem", last.gems},
            {"exp", last.exp},
            {"level", last.level},
            {"tired", last.tired},
            {"motivation", last.motivation},
            {"selectedCountry", 4},
            {"continueTour", 0},
            {"motUpLvl", career.upgrades[0]},
            {"motCostLvl", career.upgrades[1]},
            {"motDownLvl", career.upgrades[2]},
            {"tirUpLvl", career.upgrades[3]},
            {"tirCostLvl", career.upgrades[4]},
            {"tirDownLvl", career.upgrades[5]},
        };
        for (const auto& [name, value] : values) EXPECT_EQ(Number(members, name), value) << name;
        EXPECT_EQ(Number(members, "hak1") + Number(members, "hak2"), 2 - last.balls)
            << "balls in use";
        const std::vector<std::string>& bought = members.at("buyedFlags");
        ASSERT_EQ(bought.size(), 37u);  // the length, then the 36 flags
        for (size_t t = 0; t < 36; ++t)
            EXPECT_EQ(bought[t + 1], career.bought[t] ? "1" : "0") << "team " << t;
    }
}

TEST(Autoplay, ATeamThatIsNotOpenIsRefused) {
    // A first launch owns only the team offered at the start (12 needs a higher level).
    const Output run = Autoplay("--autoplay 1 --team 12");
    EXPECT_EQ(run.exitCode, 1);
}

}  // namespace
