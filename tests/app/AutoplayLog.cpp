#include "AutoplayLog.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <tuple>

#include "career/LevelTable.hpp"
#include "tools/ShippedTeams.hpp"

namespace autoplay_log {
namespace {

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
constexpr int kStartCondition = 50;
constexpr int kMoneyReward = 250;  // the money advertisement's
constexpr int kFinal = 8, kLastGroupRound = 4, kRoundOf16 = 5;

// The market's six upgrades in its order, by level 0 to 3.
enum Upgrade { kMotUp, kMotCost, kMotDown, kTirUp, kTirCost, kTirDown };
constexpr int kValues[6][4] = {
    {20, 30, 40, 50},     // motivation a speech adds
    {200, 160, 100, 60},  // a speech's price
    {35, 30, 25, 15},     // motivation a match takes
    {15, 20, 30, 45},     // tiredness a massage takes
    {200, 160, 100, 60},  // a massage's price
    {50, 40, 30, 15},     // tiredness a match adds
};
constexpr int kUpgradeGems[3] = {5, 10, 20};  // levels 1, 2, 3

bool IsKnockout(int round) {
    return round <= 1 || round >= 5;
}
// The knock-out round before `round` whose winners make its bracket; -1 for a first round.
int PreviousKnockout(int round) {
    return round == 1 ? 0 : round >= 6 ? round - 1 : -1;
}

State Parse(const std::vector<std::string>& w) {
    return {std::stoi(w[1]), std::stoi(w[3]),  std::stoi(w[5]),  std::stoi(w[7]),
            std::stoi(w[9]), std::stoi(w[11]), std::stoi(w[13]), std::stoi(w[15])};
}

void ExpectSame(const State& got, const State& want, const char* why) {
    EXPECT_EQ(got.round, want.round) << why;
    EXPECT_EQ(got.cash, want.cash) << why;
    EXPECT_EQ(got.gems, want.gems) << why;
    EXPECT_EQ(got.exp, want.exp) << why;
    EXPECT_EQ(got.level, want.level) << why;
    EXPECT_EQ(got.tired, want.tired) << why;
    EXPECT_EQ(got.motivation, want.motivation) << why;
}

// What the next state line follows.
enum class Due { Nothing, Settlement, Reward, Purchase };

class Checker {
  public:
    Checker(int team, Career& career, Totals& totals)
        : team_(team), career_(career), totals_(totals) {
        const TeamAssetsResult loaded = LoadShippedTeams();
        if (!loaded.assets) {
            ADD_FAILURE() << loaded.error;
            return;
        }
        for (size_t t = 0; t < teams_.size(); ++t) teams_[t] = loaded.assets->records[t];
        if (!career_.boughtKnown)
            for (size_t t = 0; t < teams_.size(); ++t) career_.bought[t] = teams_[t].openLevel <= 0;
        career_.boughtKnown = true;
    }

    void Line(const std::vector<std::string>& w);
    void Finish(int tournaments) {
        EXPECT_EQ(tournament_, tournaments);
        EXPECT_TRUE(ended_);
        EXPECT_EQ(due_, Due::Nothing) << "a state line is missing at the end";
    }

  private:
    void Tournament(const std::vector<std::string>& w);
    void Bracket(const std::vector<std::string>& w);
    void Match(const std::vector<std::string>& w);
    void StateLine(const State& s);
    void Settlement(const State& s);
    void Purchase(const State& s);
    void Table(const std::vector<std::string>& w);
    void End(const std::vector<std::string>& w);
    void Ad(const std::vector<std::string>& w);
    void Buy(const std::vector<std::string>& w);
    int Value(int upgrade) const { return kValues[upgrade][career_.upgrades[upgrade]]; }

    int team_;
    Career& career_;
    Totals& totals_;
    std::array<TeamsScriptable, 36> teams_{};
    int tournament_ = 0, titles_ = 0, round_ = -1;
    bool ended_ = true;
    std::array<std::vector<int>, 10> brackets_;
    std::vector<std::string> match_;  // the match line being settled
    Due due_ = Due::Nothing;
    bool settling_ = false;         // a match's settlement is still to come
    int box_ = -1;                  // the box reward granted on the pending after-match panel
    int reward_ = -1;               // the granted reward whose state line is due
    std::vector<std::string> buy_;  // the purchase whose state line is due
    std::vector<std::vector<int>> table_;  // one group's rows, ranks in order
};

void Checker::Line(const std::vector<std::string>& w) {
    if (w.empty()) return;
    const std::string& kind = w[0];
    // A reward or a purchase shows its state at once; a settlement after its panel, where
    // only its box's advertisement comes between.
    if (kind != "state" && !(kind == "ad" && due_ == Due::Settlement)) {
        EXPECT_EQ(due_, Due::Nothing) << "a state line must come first";
    }
    if (kind == "tournament") {
        Tournament(w);
    } else if (kind == "round") {
        const int r = std::stoi(w[1]);
        EXPECT_EQ(r, round_ + 1) << "rounds follow each other";
        round_ = r;
        if (career_.state && career_.state->round != r) {
            // A team that plays no play-off match is moved on without a settlement.
            EXPECT_TRUE(r == 1 || r == 2) << "only the play-offs are passed without a match";
            EXPECT_EQ(career_.state->round, r - 1);
            EXPECT_TRUE(match_.empty()) << "the round before had no match";
            career_.state->round = r;
        }
    } else if (kind == "bracket") {
        Bracket(w);
    } else if (kind == "match") {
        Match(w);
    } else if (kind == "state") {
        ASSERT_EQ(w.size(), 16u);
        StateLine(Parse(w));
    } else if (kind == "table") {
        Table(w);
    } else if (kind == "end") {
        End(w);
    } else if (kind == "ad") {
        Ad(w);
    } else if (kind == "buy") {
        Buy(w);
    } else {
        ADD_FAILURE() << "an unknown line";
    }
}

void Checker::Tournament(const std::vector<std::string>& w) {
    EXPECT_TRUE(ended_) << "a tournament began before the last one ended";
    EXPECT_EQ(std::stoi(w[1]), ++tournament_);
    EXPECT_EQ(std::stoi(w[3]), team_);
    EXPECT_TRUE(career_.bought[static_cast<size_t>(team_)]) << "the team played is owned";
    ended_ = false;
    round_ = -1;
    for (auto& b : brackets_) b.clear();
    // Every tournament starts with its own money and a rested team at round 0; gems,
    // experience, upgrades and balls carry on, and the hub works the level out as it opens.
    State start = career_.state.value_or(State{0, 0, 0, 0, 1, 0, 0, 2});
    start.round = 0;
    start.cash = kStartCash;
    start.tired = start.motivation = kStartCondition;
    start.level = LevelFor(start.exp).level;
    career_.state = start;
}

void Checker::Bracket(const std::vector<std::string>& w) {
    const int r = std::stoi(w[1]);
    EXPECT_EQ(r, round_);
    std::vector<int> teams;
    for (size_t k = 2; k < w.size(); ++k) teams.push_back(std::stoi(w[k]));
    const size_t size = r == 0 || r == 5 ? 16 : r == 1 || r == 6 ? 8 : r == 7 ? 4 : 2;
    EXPECT_EQ(teams.size(), size);
    // A team that plays no play-off round, or is not through the group stage, is missing.
    const bool plays = std::find(teams.begin(), teams.end(), team_) != teams.end();
    EXPECT_TRUE(plays || r <= 1 || r == kRoundOf16) << "the user's team plays in its bracket";
    if (const int prev = PreviousKnockout(r); prev >= 0) {
        const std::vector<int>& before = brackets_[static_cast<size_t>(prev)];
        ASSERT_EQ(before.size(), 2 * teams.size());
        for (size_t m = 0; m < teams.size(); ++m)
            EXPECT_TRUE(teams[m] == before[2 * m] || teams[m] == before[2 * m + 1])
                << "entry " << m << " is a winner of pair " << m;
    }
    brackets_[static_cast<size_t>(r)] = teams;
}

void Checker::Match(const std::vector<std::string>& w) {
    const int r = std::stoi(w[1]);
    EXPECT_EQ(r, round_);
    EXPECT_EQ(std::stoi(w[3]), team_) << "the user's team first";
    const int opponent = std::stoi(w[4]);
    const int g1 = std::stoi(w[5]), g2 = std::stoi(w[5].substr(w[5].find('-') + 1));
    const std::string& result = w[6];
    EXPECT_EQ(result, g1 > g2 ? "win" : g1 < g2 ? "lose" : "draw");
    if (w[2] == "group") {
        ++totals_.group;
        EXPECT_FALSE(IsKnockout(r));
    } else {
        EXPECT_TRUE(IsKnockout(r));
        EXPECT_NE(result, "draw") << "a knock-out match has a winner";
        ++(w[2] == "played" ? totals_.played : totals_.skipped);
        if (w[2] == "skipped") {
            EXPECT_EQ(g1 + g2, 1);
        }
        // The opponent is the user's partner in the bracket.
        const std::vector<int>& b = brackets_[static_cast<size_t>(r)];
        const auto at = std::find(b.begin(), b.end(), team_);
        ASSERT_NE(at, b.end());
        const size_t pos = static_cast<size_t>(at - b.begin());
        EXPECT_EQ(opponent, b[pos ^ 1]);
    }
    match_ = w;
    box_ = -1;
    due_ = Due::Settlement;
    settling_ = true;
}

void Checker::StateLine(const State& s) {
    ASSERT_NE(due_, Due::Nothing) << "a state line follows a settlement, a reward or a purchase";
    EXPECT_TRUE(s.balls >= 0 && s.balls <= 2);
    EXPECT_TRUE(s.tired >= 0 && s.tired <= 100 && s.motivation >= 0 && s.motivation <= 100);
    EXPECT_GE(s.cash, 0);
    EXPECT_GE(s.gems, 0);
    if (due_ == Due::Settlement) {
        Settlement(s);
    } else if (due_ == Due::Purchase) {
        Purchase(s);
    } else if (career_.state) {
        // A granted reward: a ball comes back, or the panel's pending reward is multiplied
        // (paid on continue); nothing else changes. The after-match panel works the level
        // out as it opens.
        State want = *career_.state;
        if (reward_ >= 3) want.level = LevelFor(want.exp).level;
        if (reward_ == 0) want.cash += kMoneyReward;
        ExpectSame(s, want, "a reward is not paid before the continue");
        if (reward_ == 0) {
            EXPECT_GE(s.balls, career_.state->balls);
        } else if (reward_ <= 2) {
            EXPECT_GE(s.balls, career_.state->balls + 1) << "a ball comes back";
        } else {
            // The after-match panel has taken the match's ball.
            EXPECT_GE(s.balls, career_.state->balls - 1);
            EXPECT_LE(s.balls, 1);
        }
    }
    career_.state = s;
    // A reward granted on the after-match panel leaves its settlement due.
    due_ = due_ == Due::Reward && settling_ ? Due::Settlement : Due::Nothing;
    if (due_ == Due::Nothing) settling_ = false;
}

void Checker::Settlement(const State& s) {
    const int round = std::stoi(match_[1]);
    const std::string& result = match_[6];
    EXPECT_EQ(s.round, round + 1) << "the settlement moves one round on";
    Reward reward = RewardOf(result, round);
    reward.cash *= box_ == 3 ? 3 : 1;
    reward.gems *= box_ == 4 ? 2 : 1;
    reward.exp *= box_ == 5 ? 5 : 1;
    // The level is worked out when the after-match panel opens, before its experience is paid.
    EXPECT_EQ(s.level, LevelFor(s.exp - reward.exp).level);
    const bool title = round == kFinal && result == "win";
    // The last group round and a title give both balls back; otherwise the match takes one,
    // and one may have come back by time.
    if (round == kLastGroupRound || title) {
        EXPECT_EQ(s.balls, 2);
    } else {
        EXPECT_LE(s.balls, 1) << "the match took a ball";
    }
    if (!career_.state) return;
    const State& was = *career_.state;
    EXPECT_EQ(was.round, round) << "the hub was at the match's round";
    EXPECT_EQ(s.cash - was.cash, reward.cash);
    EXPECT_EQ(s.gems - was.gems, reward.gems);
    EXPECT_EQ(s.exp - was.exp, reward.exp);
    if (round != kLastGroupRound && !title) {
        EXPECT_GE(s.balls, was.balls - 1);
    }
    // The match wears the team down in the group rounds always, in the knock-out rounds only
    // when it goes on, never after the final.
    const bool wears = !IsKnockout(round) || (round < kFinal && result != "lose");
    EXPECT_EQ(s.tired, wears ? std::min(100, was.tired + Value(kTirDown)) : was.tired);
    EXPECT_EQ(s.motivation, wears ? std::max(0, was.motivation - Value(kMotDown)) : was.motivation);
}

void Checker::Purchase(const State& s) {
    ASSERT_TRUE(career_.state) << "a purchase in a run that has not shown its state";
    const State& was = *career_.state;
    State want = was;
    const std::string& what = buy_[1];
    const bool ok = buy_.back() == "ok";
    ++(ok ? totals_.bought : totals_.refused);
    if (what == "massage" || what == "speech") {
        ++totals_.treatments;
        const bool massage = what == "massage";
        const int price = Value(massage ? kTirCost : kMotCost);
        EXPECT_EQ(ok, was.cash >= price) << "a treatment is refused exactly when money is short";
        if (ok) {
            want.cash -= price;
            if (massage)
                want.tired = std::max(0, was.tired - Value(kTirUp));
            else
                want.motivation = was.motivation >= 100
                                      ? was.motivation - 5
                                      : std::min(100, was.motivation + Value(kMotUp));
        }
    } else if (what == "upgrade") {
        ++totals_.upgrades;
        const int n = std::stoi(buy_[2]);
        ASSERT_TRUE(n >= 1 && n <= 18);
        const size_t row = static_cast<size_t>((n - 1) / 3);
        const int level = (n - 1) % 3;
        EXPECT_EQ(career_.upgrades[row], level) << "the next level of its upgrade";
        const int price = kUpgradeGems[level];
        EXPECT_EQ(ok, was.gems >= price) << "an upgrade is refused exactly when gems are short";
        if (ok) {
            want.gems -= price;
            ++career_.upgrades[row];
        }
    } else {
        EXPECT_EQ(what, "team");
        ++totals_.teams;
        const size_t t = static_cast<size_t>(std::stoi(buy_[2]));
        ASSERT_LT(t, teams_.size());
        EXPECT_FALSE(career_.bought[t]) << "a team is bought once";
        const TeamsScriptable& team = teams_[t];
        EXPECT_EQ(ok, was.level >= team.openLevel && was.gems >= team.buyGems)
            << "a team is refused exactly when the level or the gems are short";
        if (ok) {
            want.gems -= team.buyGems;
            career_.bought[t] = true;
        }
    }
    ExpectSame(s, want, ok ? "the purchase is paid at its price" : "a refusal changes nothing");
    // A ball may come back by time meanwhile; none goes without a match.
    EXPECT_GE(s.balls, was.balls);
}

void Checker::Table(const std::vector<std::string>& w) {
    ++totals_.tables;
    EXPECT_EQ(round_, kLastGroupRound) << "the tables follow the last group round";
    const int rank = std::stoi(w[2]);
    std::vector<int> row;
    for (size_t k = 3; k < w.size(); ++k) row.push_back(std::stoi(w[k]));
    ASSERT_EQ(row.size(), 9u);  // team, then the eight columns
    const int played = row[1], won = row[2], drawn = row[3], lost = row[4];
    EXPECT_EQ(played, 3);
    EXPECT_EQ(won + drawn + lost, played);
    EXPECT_EQ(row[7], row[5] - row[6]) << "difference = for - against";
    EXPECT_EQ(row[8], 3 * won + drawn) << "points";
    if (rank == 1) table_.clear();
    EXPECT_EQ(static_cast<int>(table_.size()) + 1, rank);
    if (!table_.empty()) {
        const std::vector<int>& above = table_.back();
        EXPECT_GE(std::tie(above[8], above[7], above[5]), std::tie(row[8], row[7], row[5]))
            << "ranked by points, then difference, then goals scored";
    }
    table_.push_back(row);
}

void Checker::End(const std::vector<std::string>& w) {
    EXPECT_EQ(std::stoi(w[1]), tournament_);
    const bool champion = w[2] == "champion";
    const int round = std::stoi(w[4]);
    if (career_.state) {
        EXPECT_EQ(round, career_.state->round) << "the round the hub ends at";
    }
    if (champion) {
        ++titles_;
        ++totals_.champions;
        EXPECT_EQ(round, 9) << "a title is won in the final";
        ASSERT_FALSE(match_.empty());
        EXPECT_EQ(match_[6], "win");
        if (career_.state) {
            EXPECT_EQ(career_.state->balls, 2);
        }
    } else {
        ++totals_.eliminations;
        // Knocked out by a lost match, or not through the group stage.
        const std::vector<int>& last16 = brackets_[kRoundOf16];
        const bool qualified = std::find(last16.begin(), last16.end(), team_) != last16.end();
        if (round == kRoundOf16) {
            EXPECT_FALSE(qualified) << "a team in the round of 16 plays its match";
        } else {
            ASSERT_FALSE(match_.empty());
            EXPECT_EQ(match_[6], "lose");
        }
    }
    EXPECT_EQ(std::stoi(w[6]), titles_);
    ended_ = true;
    match_.clear();
}

void Checker::Ad(const std::vector<std::string>& w) {
    if (w[1] != "reward") {
        EXPECT_EQ(w[1], "interstitial");
        EXPECT_EQ(w[2], "granted");
        ++totals_.interstitials;
        return;
    }
    const int n = std::stoi(w[2]);
    const std::string& outcome = w[3];
    EXPECT_TRUE(outcome == "granted" || outcome == "closed" || outcome == "none");
    if (n >= 3) {
        EXPECT_LE(n, 5) << "the after-match boxes are rewards 3 to 5";
        EXPECT_FALSE(match_.empty()) << "a box is offered on the after-match panel";
        EXPECT_EQ(box_, -1) << "one box a settlement";
    } else if (n == 0) {
        EXPECT_FALSE(ended_) << "the money advertisement is the hub's";
        EXPECT_EQ(due_, Due::Nothing) << "asked for between rounds";
    } else {
        EXPECT_LE(n, 2) << "a ball is rewards 1 and 2";
        // Asked for when both balls are out: ball 1 comes back first.
        if (career_.state) {
            EXPECT_EQ(career_.state->balls, 0);
            EXPECT_EQ(n, 1);
        }
    }
    if (outcome == "closed") ++totals_.closedAds;
    if (outcome == "none") ++totals_.emptyAds;
    if (outcome != "granted") return;
    ++totals_.rewards;
    if (n >= 3) {
        box_ = n;
    } else if (n == 0) {
        ++totals_.moneyRewards;
    } else {
        ++totals_.ballRewards;
    }
    reward_ = n;
    due_ = Due::Reward;
}

void Checker::Buy(const std::vector<std::string>& w) {
    ASSERT_GE(w.size(), 3u);
    const std::string& outcome = w.back();
    EXPECT_TRUE(outcome == "ok" || outcome == "refused");
    const bool numbered = w[1] == "upgrade" || w[1] == "team";
    EXPECT_EQ(w.size(), numbered ? 4u : 3u);
    // Treatments and upgrades are bought in the hub, teams in the shop between tournaments.
    if (w[1] == "team") {
        EXPECT_TRUE(ended_) << "the shop is in the menu";
    } else {
        EXPECT_FALSE(ended_) << "the hub is in a tournament";
    }
    buy_ = w;
    due_ = Due::Purchase;
}

}  // namespace

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

void Check(const std::vector<std::string>& lines, int tournaments, int team, Career& career,
           Totals& totals) {
    Checker checker(team, career, totals);
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + lines[i]);
        checker.Line(Words(lines[i]));
    }
    checker.Finish(tournaments);
}

}  // namespace autoplay_log
