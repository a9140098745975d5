#include "state/TournamentProgress.hpp"

namespace {

// Every team starts in exactly one place: a group slot or the play-off bracket.
constexpr bool EveryTeamPlacedOnce() {
    std::array<int, kTeamCount> seen{};
    for (int g = 0; g < TournamentProgress::kGroups; ++g) {
        for (int k = 0; k < TournamentProgress::kSlots; ++k) {
            if (!TournamentProgress::IsQualifierSlot(g, k))
                ++seen[TournamentProgress::startingGroups[g][k]];
        }
    }
    for (std::int32_t t : TournamentProgress::kPlayoffBracket) ++seen[t];
    for (int n : seen) {
        if (n != 1) return false;
    }
    return true;
}
static_assert(EveryTeamPlacedOnce());

}  // namespace

void TournamentProgress::ResetRounds() {
    roundOnePassed = false;
    roundTwoPassed = false;
    roundOneWhichMatch = 0;
    roundTwoWhichMatch = 0;
    roundOneWinners.fill(0);
    roundTwoWinners.fill(0);
    finalTeams.fill(0);
}
