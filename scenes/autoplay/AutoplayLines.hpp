#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "state/TeamsScriptable.hpp"

// The autoplay's event lines, one per event, in a form scripts and tests read word by word.
namespace autoplay {

enum class MatchKind { Played, Skipped, Group };

struct MatchRecord {
    int round = 0;
    MatchKind kind = MatchKind::Played;
    int team1 = 0;  // the user's team
    int team2 = 0;
    int goals1 = 0;
    int goals2 = 0;
    std::int32_t result = 0;  // MatchResult
};

struct StateRecord {
    int round = 0, cash = 0, gems = 0, exp = 0, level = 0, tired = 0, motivation = 0, balls = 0;
};

// "tournament <n> team <t>"
std::string TournamentLine(int n, int team);
// "round <r> \"<round name>\""
std::string RoundLine(int round);
// "bracket <r> <team> ..."
std::string BracketLine(int round, const std::vector<int>& teams);
// "match <r> <played|skipped|group> <team1> <team2> <g1>-<g2> <win|lose|draw>"
std::string MatchLine(const MatchRecord& m);
// "table <A-F> <rank> <team> <played> <won> <drawn> <lost> <for> <against> <diff> <points>"
std::string TableLine(int group, int rank, int team,
                      const std::array<std::int32_t, kStandingsColumns>& row);
// "state <round> cash <c> gems <g> exp <e> level <l> tired <t> motivation <m> balls <b>"
std::string StateLine(const StateRecord& s);
enum class Purchase { Massage, Speech, Upgrade, Team };
// "buy <massage|speech|upgrade <1-18>|team <t>> <ok|refused>"; `number` is the upgrade or the
// team.
std::string BuyLine(Purchase what, int number, bool ok);
// "ad interstitial <granted|closed|none>" (reward -1) or "ad reward <n> <granted|closed|none>";
// an interstitial watched until its close control shows counts as granted, `none` is a request
// with nothing to show.
std::string AdLine(int reward, bool granted, bool none = false);
// "end <n> <champion|eliminated> round <r> titles <k>"
std::string EndLine(int n, bool champion, int round, int titles);

}  // namespace autoplay
