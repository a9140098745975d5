#include "career/RoundTable.hpp"

#include <array>

namespace {

constexpr std::array<std::string_view, rounds::kAfterFinal> kNames = {
    "Play-offs Round 1",   "Play-offs Round 2",   "Group Stage Round 1",
    "Group Stage Round 2", "Group Stage Round 3", "Round of 16",
    "Quarter Finals",      "Semi-Finals",         "Final",
};

}  // namespace

std::string_view RoundName(int round) {
    if (round < 0 || round >= static_cast<int>(kNames.size())) return {};
    return kNames[static_cast<size_t>(round)];
}

TourPage PageFor(int round) {
    if (round <= rounds::kPlayoffsRound2) return TourPage::Playoffs;
    if (rounds::IsGroupRound(round)) return TourPage::Groups;
    return TourPage::RoundOf16;
}
