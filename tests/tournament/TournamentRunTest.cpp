#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "state/TeamsList.hpp"
#include "tools/ShippedTeams.hpp"
#include "tournament/TournamentRun.hpp"

namespace {

const TeamAssets& Shipped() {
    static const TeamAssetsResult loaded = LoadShippedTeams();
    EXPECT_NE(loaded.assets, nullptr) << loaded.error;
    return *loaded.assets;
}

// The shipped teams' winning chances between equal-condition computer teams
// (tired and motivation 50) follow their tickets, worked out by hand.
TEST(TournamentOdds, StrongerTeamWinsWithTheShareOfItsTickets) {
    struct Case {
        int first, second;
        int ticketsFirst, ticketsSecond;
    };
    const Case cases[] = {
        {10, 18, 103, 1},  // France 94/92 against Latvia 63/64
        {0, 31, 43, 44},   // Austria 80/78 against Sweden 81/80
        {12, 8, 47, 97},   // Germany 89/93 against England 91/86
        {27, 1, 33, 15},   // Scotland 77/74 against Belarus 68/66
    };
    auto records = Shipped().records;
    TeamsList teams(records);
    TournamentRng rng(17);
    constexpr int kMatches = 200000;
    for (const Case& c : cases) {
        const StrengthScores s = ScoreStrengths(records[c.first], records[c.second], {});
        EXPECT_EQ(Tickets(s.first), c.ticketsFirst);
        EXPECT_EQ(Tickets(s.second), c.ticketsSecond);
        int firstWins = 0;
        for (int i = 0; i < kMatches; ++i)
            firstWins += DecideWinner(teams, c.first, c.second, {}, rng) == c.first;
        const double p = double(c.ticketsFirst) / (c.ticketsFirst + c.ticketsSecond);
        EXPECT_NEAR(firstWins / double(kMatches), p, 5 * std::sqrt(p * (1 - p) / kMatches))
            << c.first << " against " << c.second;
    }
}

// 100,000 seeded tournaments in four shards.
class TournamentRunShard : public testing::TestWithParam<int> {};

TEST_P(TournamentRunShard, WholeTournamentsKeepTheirShape) {
    constexpr int kTournaments = 25000;
    TournamentRun run(Shipped().records, std::nullopt, 1000 + GetParam());
    TournamentOutcome t;
    TournamentStats stats;
    for (int n = 0; n < kTournaments; ++n) {
        run.Play(t);
        stats.Add(t);
        ASSERT_EQ(t.matchCount, TournamentOutcome::kMatches);
        std::array<int, 7> atStage{};
        for (Stage s : t.reached) ++atStage[static_cast<int>(s)];
        // Out in the play-offs, out in the groups, then 8, 4, 2, 1, 1 out per round.
        ASSERT_EQ(atStage, (std::array<int, 7>{12, 8, 8, 4, 2, 1, 1})) << "tournament " << n;
        ASSERT_EQ(t.reached[t.champion], Stage::Champion);
        // No team plays itself, and no team plays twice in one round.
        const int rounds[] = {8, 4, 12, 12, 12, 8, 4, 2, 1};
        int m = 0;
        for (int size : rounds) {
            std::set<int> seen;
            for (int k = 0; k < size; ++k, ++m) {
                const auto& match = t.matches[m];
                ASSERT_NE(match.first, match.second);
                ASSERT_TRUE(seen.insert(match.first).second && seen.insert(match.second).second)
                    << "tournament " << n << " match " << m;
            }
        }
    }
    EXPECT_EQ(stats.tournaments, kTournaments);
    EXPECT_NEAR(stats.groupDraws / double(stats.groupMatches), 4.0 / 17, 0.005);
    for (int g = 0; g < GroupsScriptable::kGroups; ++g)
        EXPECT_NEAR(stats.thirdsOn[g] / double(kTournaments), 2.0 / 3, 0.015) << "group " << g;
    std::int64_t titles = 0;
    for (const auto& c : stats.teams) titles += c.titles;
    EXPECT_EQ(titles, kTournaments);
}

INSTANTIATE_TEST_SUITE_P(Seeds, TournamentRunShard, testing::Range(0, 4));

TEST(TournamentRun, SameSeedSameTournaments) {
    TournamentRun a(Shipped().records, 20, 99);
    TournamentRun b(Shipped().records, 20, 99);
    TournamentOutcome ta, tb;
    for (int n = 0; n < 50; ++n) {
        a.Play(ta);
        b.Play(tb);
        ASSERT_EQ(ta.champion, tb.champion);
        ASSERT_EQ(ta.reached, tb.reached);
        ASSERT_EQ(ta.groupResults, tb.groupResults);
    }
}

// The user's team takes +50 tiredness and -35 motivation (clamped) after each
// match it goes on from, and after each group match; nothing after a defeat.
TEST(TournamentRun, TheUsersConditionFollowsItsMatches) {
    struct Expected {
        int tired, motivation;
    };
    auto condition = [](const TournamentRun& r, int team) {
        return Expected{r.Record(team).tired, r.Record(team).motivation};
    };
    constexpr int kGroupTeam = 20;    // Netherlands, starts in group C
    constexpr int kPlayoffTeam = 14;  // Hungary, play-off pair 0
    TournamentRun group(Shipped().records, kGroupTeam, 5);
    TournamentRun playoff(Shipped().records, kPlayoffTeam, 5);
    TournamentOutcome t;
    std::set<int> seenStages;
    for (int n = 0; n < 400; ++n) {
        group.Play(t);
        const Stage g = t.reached[kGroupTeam];
        const Expected afterGroups = condition(group, kGroupTeam);
        ASSERT_EQ(afterGroups.motivation, 0);  // 50 - 3 x 35, clamped
        ASSERT_EQ(afterGroups.tired, 100);
        ASSERT_GE(g, Stage::GroupStage);

        playoff.Play(t);
        const Stage p = t.reached[kPlayoffTeam];
        const Expected c = condition(playoff, kPlayoffTeam);
        seenStages.insert(static_cast<int>(p));
        if (p == Stage::Playoffs) {
            // Lost in round 1 (50/50) or won it and lost round 2 (100/15).
            ASSERT_TRUE((c.tired == 50 && c.motivation == 50) ||
                        (c.tired == 100 && c.motivation == 15))
                << c.tired << " " << c.motivation;
        } else {
            ASSERT_EQ(c.tired, 100);
            ASSERT_EQ(c.motivation, 0);
        }
    }
    EXPECT_TRUE(seenStages.count(static_cast<int>(Stage::Playoffs)));
    EXPECT_TRUE(seenStages.count(static_cast<int>(Stage::GroupStage)));
}

}  // namespace
