#pragma once

#include <array>

#include "state/TeamsList.hpp"
#include "state/TeamsScriptable.hpp"

// 36 plain team records (overall and exp 80, tired and motivation 50, team
// number = index, names "T<n>") and their list, for tests that need teams but
// not the shipped ones.
struct TeamTable {
    std::array<TeamsScriptable, kTeamCount> records{};
    TeamsList list;

    TeamTable() {
        for (int t = 0; t < kTeamCount; ++t) {
            TeamsScriptable& r = records[t];
            r.teamNum = t;
            r.overall = 80;
            r.exp = 80;
            r.tired = 50;
            r.motivation = 50;
            r.flagName = "Team " + std::to_string(t);
            r.flagNameShort = "T" + std::to_string(t);
        }
        list = TeamsList(records);
    }
    TeamTable(const TeamTable&) = delete;
    TeamTable& operator=(const TeamTable&) = delete;

    // Sets a team's points, goal difference and goals scored.
    void SetStandings(int team, int points, int difference, int goalsFor) {
        auto& row = records[team].groupScores;
        row.fill(0);
        row[7] = points;
        row[6] = difference;
        row[4] = goalsFor;
    }
};
