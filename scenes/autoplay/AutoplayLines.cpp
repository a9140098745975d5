/*
 * Turns the autoplay's events into text: each function takes the numbers or the record of one
 * event and returns its line without a line end, and none of them prints or keeps state. Words
 * stand in a fixed order with single spaces between them. The round's name alone is quoted, so
 * that a name of several words still reads as one field.
 */
#include "scenes/autoplay/AutoplayLines.hpp"

#include "career/RoundTable.hpp"
#include "state/MatchResult.hpp"

namespace autoplay {

std::string TournamentLine(int n, int team) {
    return "tournament " + std::to_string(n) + " team " + std::to_string(team);
}

std::string RoundLine(int round) {
    return "round " + std::to_string(round) + " \"" + std::string(RoundName(round)) + "\"";
}

// The teams keep the caller's order, and an empty list leaves just the head, such as "bracket 3".
std::string BracketLine(int round, const std::vector<int>& teams) {
    std::string line = "bracket " + std::to_string(round);
    for (int t : teams) line += " " + std::to_string(t);
    return line;
}

// A kind other than Played and Skipped reads as "group", and a result other than kWon and kLost as
// "draw". The result is not worked out from the goals, so "1-1 win" is a possible ending.
std::string MatchLine(const MatchRecord& m) {
    const char* kind = m.kind == MatchKind::Played    ? "played"
                       : m.kind == MatchKind::Skipped ? "skipped"
                                                      : "group";
    const char* result = m.result == MatchResult::kWon    ? "win"
                         : m.result == MatchResult::kLost ? "lose"
                                                          : "draw";
    return "match " + std::to_string(m.round) + " " + kind + " " + std::to_string(m.team1) + " " +
           std::to_string(m.team2) + " " + std::to_string(m.goals1) + "-" +
           std::to_string(m.goals2) + " " + result;
}

// `group` counts from 0 and is added to the letter A, so 0 gives A and 5 gives F.
std::string TableLine(int group, int rank, int team,
                      const std::array<std::int32_t, kStandingsColumns>& row) {
    std::string line = std::string("table ") + static_cast<char>('A' + group) + " " +
                       std::to_string(rank) + " " + std::to_string(team);
    for (std::int32_t v : row) line += " " + std::to_string(v);
    return line;
}

std::string StateLine(const StateRecord& s) {
    return "state " + std::to_string(s.round) + " cash " + std::to_string(s.cash) + " gems " +
           std::to_string(s.gems) + " exp " + std::to_string(s.exp) + " level " +
           std::to_string(s.level) + " tired " + std::to_string(s.tired) + " motivation " +
           std::to_string(s.motivation) + " balls " + std::to_string(s.balls);
}

// `number` matters for an upgrade or a team only: upgrade 4 gives "buy upgrade 4 ok", a massage
// "buy massage ok" whatever the number.
std::string BuyLine(Purchase what, int number, bool ok) {
    const std::string item = what == Purchase::Massage   ? "massage"
                             : what == Purchase::Speech  ? "speech"
                             : what == Purchase::Upgrade ? "upgrade " + std::to_string(number)
                                                         : "team " + std::to_string(number);
    return "buy " + item + (ok ? " ok" : " refused");
}

// `none` wins over `granted`: reward 2 with both set gives "ad reward 2 none".
std::string AdLine(int reward, bool granted, bool none) {
    const std::string what = reward < 0 ? "interstitial" : "reward " + std::to_string(reward);
    return "ad " + what + (none ? " none" : granted ? " granted" : " closed");
}

std::string EndLine(int n, bool champion, int round, int titles) {
    return "end " + std::to_string(n) + (champion ? " champion" : " eliminated") + " round " +
           std::to_string(round) + " titles " + std::to_string(titles);
}

}  // namespace autoplay
