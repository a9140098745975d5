/*
 * Turns two team records into strength scores, the scores into lottery tickets and a drawn ticket
 * into a winner; for a group match a second draw then picks the goals. The steps can be called
 * singly or chained through DecideWinner and PlayGroupMatch. Random numbers come from the passed
 * rng alone, so a changed order of draws changes seeded results.
 */
#include "tournament/MatchOdds.hpp"

#include "state/TeamsList.hpp"

namespace {

// Overall 83 with exp 80 gives 16 + 16 - 5 = 27, while overall 82 gives 16 + 16 - 20 = 12.
int BaseScore(const TeamsScriptable& t) {
    return t.overall / 5 + t.exp / 5 - (t.overall < 83 ? 20 : 5);
}

// Tiredness, then motivation; 80 or more tiredness, or 15 or less motivation,
// drop everything gathered before.
int WithCondition(int score, const TeamsScriptable& t) {
    // Order matters: a score of 27 with tired 85 and motivation 95 falls to 0, then rises to 20;
    // with tired 5 and motivation 10 it rises to 47, then falls to 0.
    if (t.tired <= 10) {
        score += 20;
    } else if (t.tired >= 80) {
        score = 0;
    } else {
        score += 21 - t.tired / 10;
    }
    if (t.motivation >= 90) {
        score += 20;
    } else if (t.motivation <= 15) {
        score = 0;
    } else {
        score += 21 - t.motivation / 10;
    }
    return score;
}

// The bonus of the user's team (own) and the malus of its opponent (other).
void UserBonus(int sessionMotivation, int& own, int& other) {
    if (sessionMotivation >= 20 && sessionMotivation <= 80) {
        own += 20;
    } else {
        own += 70;
        other -= 50;
    }
}

}  // namespace

StrengthScores ScoreStrengths(const TeamsScriptable& a, const TeamsScriptable& b, UserSide user) {
    int sA = BaseScore(a);
    int sB = BaseScore(b);
    // The cross terms come before WithCondition, so a condition that zeroes the score wipes them
    // out too.
    if (a.exp > 80) sA += 10, sB -= 5;
    if (b.exp > 80) sA -= 5, sB += 10;
    if (a.overall > 90) sA += 30, sB -= 20;
    if (b.overall > 90) sA -= 20, sB += 30;
    if (a.overall < 75) sA -= 15;
    if (b.overall < 75) sB -= 15;
    if (a.exp < 75) sA -= 8;
    if (b.exp < 75) sB -= 8;
    sA = WithCondition(sA, a);
    sB = WithCondition(sB, b);
    // The user bonus comes after the condition, so even a zeroed score receives it in full.
    if (a.teamNum == user.team) UserBonus(user.motivation, sA, sB);
    if (b.teamNum == user.team) UserBonus(user.motivation, sB, sA);
    return {sA, sB};
}

bool SecondTeamDrawn(int ticketsFirst, int ticketsSecond, TournamentRng& rng) {
    // Tickets 3 and 2 draw from 0 to 4: 0 to 2 mean the first team, 3 and 4 the second. A count of
    // 0 would make the invalid range 0 to -1, hence the separate even draw.
    const int count = ticketsFirst + ticketsSecond;
    if (count == 0) return DrawInt(rng, 0, 1) == 1;
    return DrawInt(rng, 0, count - 1) >= ticketsFirst;
}

int DecideWinner(const TeamsList& teams, int first, int second, UserSide user, TournamentRng& rng) {
    const StrengthScores s = ScoreStrengths(*teams.teams[first], *teams.teams[second], user);
    return SecondTeamDrawn(Tickets(s.first), Tickets(s.second), rng) ? second : first;
}

void AddMatchToStandings(StandingsRow& row, int own, int other) {
    row[kPlayed] += 1;
    row[kGoalsFor] += own;
    row[kGoalsAgainst] += other;
    row[kGoalDifference] += own - other;
    if (own > other) {
        row[kWon] += 1;
        row[kPoints] += 3;
    } else if (own < other) {
        row[kLost] += 1;
    } else {
        row[kDrawn] += 1;
        row[kPoints] += 1;
    }
}

GroupResult RecordGroupMatch(const TeamsList& teams, int first, int second, int winner,
                             TournamentRng& rng) {
    // The list is const but the records behind its pointers are not: both standings change here,
    // and a repeated call would add the match twice.
    TeamsScriptable& a = *teams.teams[first];
    TeamsScriptable& b = *teams.teams[second];
    // The drawn winner only selects the table. Four of the 17 rows are level, so the match can
    // still end as a draw with a point each.
    const int row = DrawInt(rng, 0, kScoreRows - 1);
    const ScoreRow& goals = (winner == first ? kTeam1WinScores : kTeam2WinScores)[row];
    AddMatchToStandings(a.groupScores, goals[0], goals[1]);
    AddMatchToStandings(b.groupScores, goals[1], goals[0]);
    return {a.teamNum, b.teamNum, goals[0], goals[1]};
}

GroupResult PlayGroupMatch(const TeamsList& teams, int first, int second, UserSide user,
                           TournamentRng& rng) {
    const int winner = DecideWinner(teams, first, second, user, rng);
    return RecordGroupMatch(teams, first, second, winner, rng);
}
