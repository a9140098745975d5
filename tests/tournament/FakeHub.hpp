#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "tournament/TournamentHub.hpp"

// Stands in for the career hub: records what the tournament pages ask of it.
class FakeHub : public sk::Behaviour, public TournamentHub {
  public:
    struct MatchDayCall {
        int team1, team2;
    };
    std::vector<MatchDayCall> matchDays;
    int nonPlayoffCalls = 0;
    int saves = 0;
    std::vector<std::vector<std::int32_t>> opponentLists;
    std::vector<std::array<int, 8>> managerModes;

    void MatchDay(int team1Num, int team2Num) override {
        matchDays.push_back({team1Num, team2Num});
    }
    void NonPlayoffTeams() override { ++nonPlayoffCalls; }
    void NextOpponentFinder(std::span<const std::int32_t> dizi) override {
        opponentLists.emplace_back(dizi.begin(), dizi.end());
    }
    void Save() override { ++saves; }
    void OpenManagerMode(int team1, int team2, int score1, int score2, int team3, int team4,
                         int score3, int score4) override {
        managerModes.push_back({team1, team2, score1, score2, team3, team4, score3, score4});
    }
};
