#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Behaviour.hpp"
#include "platform/core/GameObject.hpp"
#include "tournament/MatchOdds.hpp"

namespace sk {
class Button;
class Image;
class Text;
}  // namespace sk
class GameManager;
class GroupsScriptable;
class Matches;
class TeamsList;

// The panel of the current group round: the twelve matches (two per group) with
// both teams' short names and flags, and the "Start" control that simulates the
// whole round at once and hands the user's group to the manager mode.
class Fixtures : public sk::Behaviour {
  public:
    static constexpr int kMatches = 12;

    GroupsScriptable* gs = nullptr;  // authored
    TeamsList* teamsList = nullptr;  // authored, else the enclosing Matches' list
    sk::Ref<sk::Text> roundName;
    // Slot 2(k - 1) shows the first team of match k, 2(k - 1) + 1 the second.
    std::array<sk::Ref<sk::Text>, 2 * kMatches> teamNames;
    std::array<sk::Ref<sk::Image>, 2 * kMatches> icons;
    // match[k - 1] is match k of the round (match1 .. match12): the two team
    // numbers before the round is played, the GroupMatch result after.
    std::array<GroupResult, kMatches> match{};

    void Awake() override;
    void OnEnable() override;

    void InitTeams();
    void Stage1Teams() { StageTeams(0); }
    void Stage2Teams() { StageTeams(1); }
    void Stage3Teams() { StageTeams(2); }
    // The "Start" click: plays the twelve matches in order, once per round.
    void StartStage();
    void ManagerModeMatchesNumbers();

    sk::Button* startBut() const { return startBut_.get(); }

  private:
    void StageTeams(int stage);

    sk::Ref<GameManager> gameManager;
    sk::Ref<Matches> matches;
    sk::Ref<sk::Button> startBut_;
    // The round whose matches "Start" has played; a round is never played twice.
    int playedRound = -1;
};
