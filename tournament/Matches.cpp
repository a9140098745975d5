/*
 * Applies the match rules to the running session, taking the user's team and motivation from
 * GameManager and the random numbers from the shared engine.
 */
#include "tournament/Matches.hpp"

#include "platform/core/Random.hpp"
#include "state/GameManager.hpp"
#include "state/TeamsList.hpp"

void Matches::Awake() {
    // Enough for any two scores, so a draw never allocates.
    AiMatchChances.reserve(1024);
}

UserSide Matches::User() const {
    const GameManager* gm = GameManager::manager.get();
    // Without a GameManager the default team of -1 leaves the user bonus out.
    if (gm == nullptr) return {};
    return {gm->selectedCountry, gm->motivation};
}

int Matches::AiMatch(int teamNum1, int teamNum2) {
    const StrengthScores s =
        ScoreStrengths(*teamsList->teams[teamNum1], *teamsList->teams[teamNum2], User());
    const int ticketsA = Tickets(s.first);
    const int ticketsB = Tickets(s.second);
    AiMatchChances.clear();
    // Scores of 40 and -5 give forty 0s and a single 1. The draw below works from the two counts,
    // not from this list.
    AiMatchChances.insert(AiMatchChances.end(), ticketsA, 0);
    AiMatchChances.insert(AiMatchChances.end(), ticketsB, 1);
    return SecondTeamDrawn(ticketsA, ticketsB, sk::Random::Engine()) ? teamNum2 : teamNum1;
}

GroupResult Matches::GroupMatch(int teamNum1, int teamNum2) {
    const int winner = AiMatch(teamNum1, teamNum2);
    return RecordGroupMatch(*teamsList, teamNum1, teamNum2, winner, sk::Random::Engine());
}
