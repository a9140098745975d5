/*
 * Invents when the attacks and goals of a match happen, given only its final score, by drawing
 * minutes and rejecting repeats.
 */
#include "tournament/MatchPlan.hpp"

#include <algorithm>

namespace {

bool Contains(const std::vector<int>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

void DrawAttacks(int count, TournamentRng& rng, std::vector<int>& attempts) {
    attempts.clear();
    while (static_cast<int>(attempts.size()) < count) {
        const int minute = DrawInt(rng, 0, kLastAttackMinute);
        if (!Contains(attempts, minute)) attempts.push_back(minute);
    }
}

void DrawGoals(int score, TournamentRng& rng, const TeamCourse& course) {
    course.goalMinutes.clear();
    const int last = static_cast<int>(course.attempts.size()) - 1;
    // This ends only if there are at least score distinct attempts, which the attack count drawn
    // from score upwards ensures. With a score of 0 the body never runs, so last may be -1.
    while (static_cast<int>(course.goalMinutes.size()) < score) {
        const int minute = course.attempts[DrawInt(rng, 0, last)];
        if (!Contains(course.goalMinutes, minute)) course.goalMinutes.push_back(minute);
    }
}

}  // namespace

void PlanMatchCourse(int score1, int score2, TournamentRng& rng, TeamCourse team1,
                     TeamCourse team2) {
    const int ats1 = DrawInt(rng, score1, kMaxAttacks);
    const int ats2 = DrawInt(rng, score2, kMaxAttacks);
    DrawAttacks(ats1, rng, team1.attempts);
    DrawAttacks(ats2, rng, team2.attempts);
    DrawGoals(score1, rng, team1);
    DrawGoals(score2, rng, team2);
    // Sorting waits until the goals are drawn, since they pick by index from the unsorted attempts
    // and an earlier sort would change a seeded plan. The copied courses hold references, so the
    // caller's vectors are sorted.
    for (const TeamCourse& c : {team1, team2}) {
        std::sort(c.attempts.begin(), c.attempts.end());
        std::sort(c.goalMinutes.begin(), c.goalMinutes.end());
    }
}
