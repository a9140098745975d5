#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Behaviour.hpp"
#include "platform/core/GameObject.hpp"

namespace sk {
class Image;
class Text;
}  // namespace sk
class Finals;
class GameManager;
class GroupsScriptable;
class Matches;
class TeamsList;
class TournamentHub;

// A knock-out bracket page of the hub. With `finals` false it is the play-off
// page (rounds 0 and 1, whose four winners join groups F, E, D and C); with
// `finals` true the knock-out page (round of 16, quarter-finals, semi-finals,
// and through its Finals child the final). It shows the bracket with the user's
// team in yellow, and its OK control plays the round: every match without the
// user's team is simulated, then the hub opens the match-day panel, or moves on
// when the user's team has no match here.
class Playoffs : public sk::Behaviour {
  public:
    GroupsScriptable* gs = nullptr;  // authored
    bool finals = false;
    // The first round in bracket order; authored on the play-off page, taken
    // from groupWinners on the knock-out page.
    std::array<std::int32_t, 16> playoffTeams{};
    std::array<std::int32_t, 8> round2Teams{};
    std::array<std::int32_t, 4> winners{};
    TeamsList* teamsList = nullptr;  // authored, else the enclosing Matches' list
    int opponentTeamNum = 0;
    std::array<sk::Ref<sk::Text>, 16> GFoText;
    std::array<sk::Ref<sk::Image>, 16> GFoI;
    std::array<sk::Ref<sk::Text>, 8> GFiText;
    std::array<sk::Ref<sk::Image>, 8> GFiI;
    std::array<sk::Ref<sk::Text>, 4> WinnersText;
    std::array<sk::Ref<sk::Image>, 4> WinnerI;
    sk::Ref<sk::GameObject> ok;  // its button's click runs OkButton

    void Awake() override;
    void OnEnable() override;

    void InitFourTeams();
    void InitFiTeams(const std::array<std::int32_t, 8>& teams);
    void InitWinners(const std::array<std::int32_t, 4>& teams);
    void InitFinalTeams();
    void OkButton();
    // Decides the user's pending match by simulation and sets the session's matchResult.
    void SkipMatchButton();
    // Hides the OK control when the page is opened only for viewing.
    void IsItMenu(bool menu);

    bool isPlayerPlay() const { return isPlayerPlay_; }
    Finals* finalsSc() const;

  private:
    const char* NameOf(int team) const;
    void ShowTeam(const sk::Ref<sk::Text>& label, const sk::Ref<sk::Image>& flag, int team,
                  const char* name) const;
    int UserTeam() const;
    TournamentHub* Hub() const;
    // Simulates the sixteen-team round's matches without the user (all of them
    // when `user` is -1) and returns the user's match index, -1 when it has none.
    int PlayRoundOfEight(const std::array<std::int32_t, 16>& pairs, int user);
    // Sets matchResult from the winner of the user's skipped match.
    void SettleSkip(int winner);

    sk::Ref<GameManager> gameManager;
    sk::Ref<Matches> matches;
    sk::Ref<Finals> finalsSc_;
    bool isPlayerPlay_ = false;
};
