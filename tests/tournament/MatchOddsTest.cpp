/*
 * Tests the chain that decides a simulated match: two team records become strength scores, scores
 * become tickets, a weighted draw picks the winner, and a score for that winner is entered in both
 * standings rows. The early steps are checked against fixed numbers, the draw by its frequency
 * over many trials, and the recording by rules that must hold for whatever score comes up. Random
 * generators have fixed seeds, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tournament/MatchOdds.hpp"
#include "tournament/TeamTable.hpp"

namespace {

// The inputs the strength rows vary. Apply writes just these into a record, so its other fields
// stay as the table made them.
struct Condition {
    int overall, exp, tired, motivation;
};

void Apply(TeamsScriptable& t, const Condition& c) {
    t.overall = c.overall;
    t.exp = c.exp;
    t.tired = c.tired;
    t.motivation = c.motivation;
}

TEST(StrengthScores, TermsAndUserBonus) {
    struct Case {
        const char* what;
        Condition a, b;
        UserSide user;  // team 0 is the first team, 1 the second
        int first, second;
    };
    const Condition even{80, 80, 50, 50};
    // Even teams at 44 are the base line: +20 gives 64, +70 gives 114 and -50 gives -6. In the row
    // with record motivation 5 the team's own terms fall to 0 and the bonus for session motivation
    // 50 makes 20. A bonus read from the record's 5 would give 70 and -6 instead.
    const Case cases[] = {
        {"two even computer teams", even, even, {}, 44, 44},
        {"user first, session motivation 50", even, even, {0, 50}, 64, 44},
        {"user second, session motivation 50", even, even, {1, 50}, 44, 64},
        {"user bonus at 20 and 80 has no malus", even, even, {0, 20}, 64, 44},
        {"", even, even, {0, 80}, 64, 44},
        {"user bonus below 20: +70 and -50", even, even, {0, 19}, 114, -6},
        {"user bonus above 80: +70 and -50", even, even, {1, 81}, -6, 114},
        {"the session motivation, not the record's", {80, 80, 50, 5}, even, {0, 50}, 20, 44},
        {"tired 80 or more drops base and cross terms", {95, 95, 85, 50}, even, {}, 16, 19},
        {"motivation 15 or less drops everything", {80, 80, 50, 15}, even, {}, 0, 44},
        {"weak against strong goes negative", {70, 70, 50, 50}, {95, 95, 50, 50}, {}, -8, 105},
        {"fresh and keen: +20 each", {80, 80, 10, 90}, {80, 80, 11, 89}, {}, 52, 45},
        {"tired 79 gains 14, motivation 16 gains 20", {80, 80, 79, 16}, even, {}, 46, 44},
        {"overall 83 loses only 5 in the base", {83, 80, 50, 50}, even, {}, 59, 44},
        {"exp 81 gives +10 and -5", {80, 81, 50, 50}, even, {}, 54, 39},
        {"exp 74 costs 8", {80, 74, 50, 50}, even, {}, 34, 44},
    };
    for (const Case& c : cases) {
        // A new table for each row keeps one row's conditions out of the next. The records used
        // are 0 and 1, which are the team numbers that the user side refers to.
        TeamTable t;
        Apply(t.records[0], c.a);
        Apply(t.records[1], c.b);
        const StrengthScores s = ScoreStrengths(t.records[0], t.records[1], c.user);
        EXPECT_EQ(s.first, c.first) << c.what;
        EXPECT_EQ(s.second, c.second) << c.what;
    }
}

TEST(StrengthScores, TicketsAndTheirDraw) {
    // Zero and negative scores differ: 0 holds no ticket, but -8 still holds one. The weak team
    // that scores -8 against 105 therefore wins 1 draw in 106, which is the last row below.
    EXPECT_EQ(Tickets(44), 44);
    EXPECT_EQ(Tickets(0), 0);
    EXPECT_EQ(Tickets(-8), 1);

    struct Case {
        int ticketsFirst, ticketsSecond;
        double secondShare;  // expected share of draws the second team wins
    };
    // No ticket at all: either team with equal chance. A team without a ticket
    // never beats one that holds any.
    const Case cases[] = {{64, 44, 44.0 / 108}, {44, 44, 0.5}, {0, 0, 0.5},
                          {0, 1, 1.0},          {3, 0, 0.0},   {1, 105, 105.0 / 106}};
    TournamentRng rng(7);
    constexpr int kDraws = 40000;
    for (const Case& c : cases) {
        int second = 0;
        for (int i = 0; i < kDraws; ++i)
            second += SecondTeamDrawn(c.ticketsFirst, c.ticketsSecond, rng);
        const double share = static_cast<double>(second) / kDraws;
        // This is the standard deviation of a share over kDraws trials; at 0.5 it is 0.0025, so
        // the test allows 0.0125. For a share of 0 or 1 it is zero, and the tiny constant lets
        // rounding pass but not a single wrong draw.
        const double sigma = std::sqrt(c.secondShare * (1 - c.secondShare) / kDraws);
        EXPECT_NEAR(share, c.secondShare, 5 * sigma + 1e-9)
            << c.ticketsFirst << " against " << c.ticketsSecond;
    }
}

TEST(GroupMatch, StandingsArithmetic) {
    struct Case {
        int own, other;
        StandingsRow after;  // played, won, drawn, lost, for, against, diff, points
    };
    // Applied one after another to the same row.
    const Case cases[] = {
        {2, 1, {1, 1, 0, 0, 2, 1, 1, 3}},
        {0, 0, {2, 1, 1, 0, 2, 1, 1, 4}},
        {1, 4, {3, 1, 1, 1, 3, 5, -2, 4}},
        {3, 3, {4, 1, 2, 1, 6, 8, -2, 5}},
    };
    // The row is carried through the cases. After 2-1, 0-0 and 1-4 it holds 3 goals for, 5
    // against, a difference of -2 and 3 + 1 + 0 = 4 points.
    StandingsRow row{};
    for (const Case& c : cases) {
        AddMatchToStandings(row, c.own, c.other);
        EXPECT_EQ(row, c.after) << c.own << "-" << c.other;
    }
}

TEST(GroupMatch, BothRowsAgreeAndTheDrawnWinnerNeverTrails) {
    TeamTable t;
    TournamentRng rng(11);
    for (int i = 0; i < 2000; ++i) {
        const int a = i % kTeamCount;
        // Steps through varied pairings and moves on to the next team when both numbers coincide,
        // since a team cannot meet itself.
        const int b =
            (i * 7 + 3) % kTeamCount == a ? (a + 1) % kTeamCount : (i * 7 + 3) % kTeamCount;
        // Copies, because the rows keep adding up over all 2000 matches and only the change made
        // by one match is checked.
        const StandingsRow beforeA = t.records[a].groupScores;
        const StandingsRow beforeB = t.records[b].groupScores;
        const int winner = DecideWinner(t.list, a, b, {}, rng);
        const GroupResult r = RecordGroupMatch(t.list, a, b, winner, rng);
        ASSERT_EQ(r[0], a);
        ASSERT_EQ(r[1], b);
        // The winner is a team number, not a side, so it has to be matched to its goals. Level
        // scores are allowed, because the drawn winner may still end with a draw.
        const int winnerGoals = winner == a ? r[2] : r[3];
        const int loserGoals = winner == a ? r[3] : r[2];
        ASSERT_GE(winnerGoals, loserGoals);
        StandingsRow dA{}, dB{};
        for (int j = 0; j < kStandingsColumns; ++j) {
            dA[j] = t.records[a].groupScores[j] - beforeA[j];
            dB[j] = t.records[b].groupScores[j] - beforeB[j];
        }
        ASSERT_EQ(dA[kPlayed], 1);
        ASSERT_EQ(dB[kPlayed], 1);
        ASSERT_EQ(dA[kGoalsFor], r[2]);
        ASSERT_EQ(dA[kGoalsFor], dB[kGoalsAgainst]);
        ASSERT_EQ(dB[kGoalsFor], dA[kGoalsAgainst]);
        ASSERT_EQ(dA[kGoalDifference], -dB[kGoalDifference]);
        const int points = dA[kPoints] + dB[kPoints];
        // A decided match gives 3 and 0, a draw 1 and 1. The sum alone would also accept 2 and 1,
        // so that split is ruled out.
        ASSERT_TRUE((points == 3 && dA[kPoints] != 1) || (dA[kPoints] == 1 && dB[kPoints] == 1));
        ASSERT_EQ(dA[kWon] + dA[kDrawn] + dA[kLost], 1);
    }
}

TEST(GroupMatch, ScoreTablesMirrorEachOther) {
    int draws = 0;
    for (int row = 0; row < kScoreRows; ++row) {
        EXPECT_EQ(kTeam1WinScores[row][0], kTeam2WinScores[row][1]) << row;
        EXPECT_EQ(kTeam1WinScores[row][1], kTeam2WinScores[row][0]) << row;
        EXPECT_GE(kTeam1WinScores[row][0], kTeam1WinScores[row][1]) << row;
        draws += kTeam1WinScores[row][0] == kTeam1WinScores[row][1];
    }
    // Four rows of the winner's table are level scores, which is how a drawn winner can end with a
    // draw.
    EXPECT_EQ(draws, 4);
}

}  // namespace
