#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "career/LevelTable.hpp"
#include "tools/TempDirectory.hpp"

namespace {

// Whole tournaments autoplayed by the real program, headless, read back line by line.

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

struct Output {
    int exitCode = -1;
    std::vector<std::string> lines;  // stdout
};

// `environment`: assignments put before the program.
Output Autoplay(const std::string& args, const std::string& environment = {}) {
    // A save or a speech cache left by one run is not an input of the next.
    const TempDirectory data, cache{"cache"};
    const std::string command = environment + " XDG_CACHE_HOME=" + cache.Path().string() + " " +
                                std::string(SPOTKICK_EXE) + " --headless --data-dir " +
                                data.Path().string() + " " + args + " 2>/dev/null";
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

struct Reward {
    int cash, gems, exp;
};
// After a match of round r: lost, drawn (group rounds only) or won.
Reward RewardOf(const std::string& result, int round) {
    if (result == "lose") return {0, 0, 100};
    if (result == "draw") return {400, 2, 300};
    return {100 * round + 100, 2 * round + 2, 300 * round + 500};
}

constexpr int kStartCash = 500;  // a new tournament's money

bool IsKnockout(int round) {
    return round <= 1 || round >= 5;
}
// The knock-out round before `round` whose winners make its bracket; -1 for a first round.
int PreviousKnockout(int round) {
    return round == 1 ? 0 : round >= 6 ? round - 1 : -1;
}

struct Totals {
    int champions = 0, eliminations = 0, played = 0, skipped = 0, group = 0, tables = 0;
    int rewards = 0;  // granted rewarded advertisements
};

// Checks every rule the lines must follow and counts them into `totals`.
void CheckLog(const std::vector<std::string>& lines, int tournaments, int team, Totals& totals) {
    int tournament = 0, titles = 0, round = -1;
    std::array<std::vector<int>, 10> brackets;
    std::optional<std::vector<std::string>> lastMatch;
    std::optional<std::array<int, 3>> lastMoney;  // cash, gems, exp of the last state line
    bool ended = true;
    bool newTournament = false;
    bool rewardState = false;  // a granted reward's state line is next
    int box = -1;              // the reward granted on the pending after-match panel
    int lastBalls = -1;
    std::vector<std::vector<int>> table;  // one group's rows, ranks in order
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + lines[i]);
        const std::vector<std::string> w = Words(lines[i]);
        if (w.empty()) continue;
        const std::string& kind = w[0];
        if (kind == "tournament") {
            EXPECT_TRUE(ended) << "a tournament began before the last one ended";
            EXPECT_EQ(std::stoi(w[1]), ++tournament);
            EXPECT_EQ(std::stoi(w[3]), team);
            ended = false;
            newTournament = true;
            round = -1;
            for (auto& b : brackets) b.clear();
        } else if (kind == "round") {
            const int r = std::stoi(w[1]);
            EXPECT_EQ(r, round + 1) << "rounds follow each other";
            round = r;
        } else if (kind == "bracket") {
            const int r = std::stoi(w[1]);
            EXPECT_EQ(r, round);
            std::vector<int> teams;
            for (size_t k = 2; k < w.size(); ++k) teams.push_back(std::stoi(w[k]));
            const size_t size = r == 0 || r == 5 ? 16 : r == 1 || r == 6 ? 8 : r == 7 ? 4 : 2;
            EXPECT_EQ(teams.size(), size);
            EXPECT_NE(std::find(teams.begin(), teams.end(), team), teams.end())
                << "the user's team plays in its bracket";
            if (const int prev = PreviousKnockout(r); prev >= 0) {
                const std::vector<int>& before = brackets[static_cast<size_t>(prev)];
                ASSERT_EQ(before.size(), 2 * teams.size());
                for (size_t m = 0; m < teams.size(); ++m)
                    EXPECT_TRUE(teams[m] == before[2 * m] || teams[m] == before[2 * m + 1])
                        << "entry " << m << " is a winner of pair " << m;
            }
            brackets[static_cast<size_t>(r)] = teams;
        } else if (kind == "match") {
            const int r = std::stoi(w[1]);
            EXPECT_EQ(r, round);
            EXPECT_EQ(std::stoi(w[3]), team) << "the user's team first";
            const int opponent = std::stoi(w[4]);
            const int g1 = std::stoi(w[5]), g2 = std::stoi(w[5].substr(w[5].find('-') + 1));
            const std::string& result = w[6];
            EXPECT_EQ(result, g1 > g2 ? "win" : g1 < g2 ? "lose" : "draw");
            if (w[2] == "group") {
                ++totals.group;
                EXPECT_FALSE(IsKnockout(r));
            } else {
                EXPECT_TRUE(IsKnockout(r));
                EXPECT_NE(result, "draw") << "a knock-out match has a winner";
                ++(w[2] == "played" ? totals.played : totals.skipped);
                if (w[2] == "skipped") EXPECT_EQ(g1 + g2, 1);
                // The opponent is the user's partner in the bracket.
                const std::vector<int>& b = brackets[static_cast<size_t>(r)];
                const auto at = std::find(b.begin(), b.end(), team);
                ASSERT_NE(at, b.end());
                const size_t pos = static_cast<size_t>(at - b.begin());
                EXPECT_EQ(opponent, b[pos ^ 1]);
            }
            lastMatch = w;
        } else if (kind == "state") {
            ASSERT_TRUE(lastMatch) << "a settlement follows a match";
            const int matchRound = std::stoi((*lastMatch)[1]);
            const int cash = std::stoi(w[3]), gems = std::stoi(w[5]), exp = std::stoi(w[7]);
            lastBalls = std::stoi(w[15]);
            if (rewardState) {
                // A granted box: the panel's rewards are multiplied, nothing is paid yet.
                rewardState = false;
                EXPECT_EQ(std::stoi(w[1]), matchRound);
                if (lastMoney) {
                    EXPECT_EQ(cash, newTournament ? kStartCash : (*lastMoney)[0]);
                    EXPECT_EQ(gems, (*lastMoney)[1]);
                    EXPECT_EQ(exp, (*lastMoney)[2]);
                }
                continue;
            }
            EXPECT_EQ(std::stoi(w[1]), matchRound + 1) << "the settlement moves one round on";
            Reward reward = RewardOf((*lastMatch)[6], matchRound);
            reward.cash *= box == 3 ? 3 : 1;
            reward.gems *= box == 4 ? 2 : 1;
            reward.exp *= box == 5 ? 5 : 1;
            box = -1;
            // The third group round and a title give both balls back.
            if (matchRound == 4) EXPECT_EQ(lastBalls, 2);
            // Every tournament starts with its own money; gems and experience carry on.
            const int cashBefore = newTournament ? kStartCash : lastMoney ? (*lastMoney)[0] : -1;
            if (cashBefore >= 0) EXPECT_EQ(cash - cashBefore, reward.cash);
            if (lastMoney) {
                EXPECT_EQ(gems - (*lastMoney)[1], reward.gems);
                EXPECT_EQ(exp - (*lastMoney)[2], reward.exp);
            }
            newTournament = false;
            // The level is worked out when the after-match panel opens, before its experience
            // is paid.
            EXPECT_EQ(std::stoi(w[9]), LevelFor(exp - reward.exp).level);
            const int tired = std::stoi(w[11]), motivation = std::stoi(w[13]);
            EXPECT_TRUE(tired >= 0 && tired <= 100 && motivation >= 0 && motivation <= 100);
            const int balls = std::stoi(w[15]);
            EXPECT_TRUE(balls >= 0 && balls <= 2);
            lastMoney = std::array<int, 3>{cash, gems, exp};
            lastMatch.reset();
        } else if (kind == "table") {
            ++totals.tables;
            const int rank = std::stoi(w[2]);
            std::vector<int> row;
            for (size_t k = 3; k < w.size(); ++k) row.push_back(std::stoi(w[k]));
            ASSERT_EQ(row.size(), 9u);  // team, then the eight columns
            const int played = row[1], won = row[2], drawn = row[3], lost = row[4];
            EXPECT_EQ(played, 3);
            EXPECT_EQ(won + drawn + lost, played);
            EXPECT_EQ(row[7], row[5] - row[6]) << "difference = for - against";
            EXPECT_EQ(row[8], 3 * won + drawn) << "points";
            if (rank == 1) table.clear();
            EXPECT_EQ(static_cast<int>(table.size()) + 1, rank);
            if (!table.empty()) {
                const std::vector<int>& above = table.back();
                EXPECT_GE(std::tie(above[8], above[7], above[5]), std::tie(row[8], row[7], row[5]))
                    << "ranked by points, then difference, then goals scored";
            }
            table.push_back(row);
        } else if (kind == "end") {
            EXPECT_EQ(std::stoi(w[1]), tournament);
            const bool champion = w[2] == "champion";
            if (champion) {
                ++titles;
                ++totals.champions;
                EXPECT_EQ(std::stoi(w[4]), 9) << "a title is won in the final";
                EXPECT_EQ(lastBalls, 2);
            } else {
                ++totals.eliminations;
            }
            EXPECT_EQ(std::stoi(w[6]), titles);
            ended = true;
        } else if (kind == "ad") {
            if (w[1] == "reward") {
                const int n = std::stoi(w[2]);
                EXPECT_TRUE(n >= 3 && n <= 5) << "the after-match boxes are rewards 3 to 5";
                EXPECT_TRUE(lastMatch) << "a box is offered on the after-match panel";
                if (w[3] == "granted") {
                    ++totals.rewards;
                    box = n;
                    rewardState = true;
                }
            } else {
                EXPECT_EQ(w[1], "interstitial");
                EXPECT_EQ(w[2], "granted");
            }
        } else {
            ADD_FAILURE() << "an unknown line";
        }
    }
    EXPECT_EQ(tournament, tournaments);
    EXPECT_TRUE(ended);
}

TEST(Autoplay, SkippedMatchesToATitleAndToEliminations) {
    const Output run = Autoplay("--autoplay 3 --seed 2 --team 4 --skip");
    ASSERT_EQ(run.exitCode, 0);
    Totals t;
    CheckLog(run.lines, 3, 4, t);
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
    const Output run = Autoplay("--autoplay 3 --seed 1 --team 4");
    ASSERT_EQ(run.exitCode, 0);
    Totals t;
    CheckLog(run.lines, 3, 4, t);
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

TEST(Autoplay, ATeamThatIsNotOpenIsRefused) {
    // A first launch owns only the team offered at the start (12 needs a higher level).
    const Output run = Autoplay("--autoplay 1 --team 12");
    EXPECT_EQ(run.exitCode, 1);
}

}  // namespace
