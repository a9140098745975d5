#pragma once

#include <array>
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/GameObject.hpp"
#include "state/TeamsScriptable.hpp"

namespace sk {
class Button;
class Image;
class Text;
}  // namespace sk
class TeamController;

// The pre-match panel: both line-ups in shooting order; two clicks on team 1's
// rows swap two shooters for this match only.
class MatchAwake : public sk::Behaviour {
  public:
    std::array<sk::Ref<sk::Image>, kSquadShooters> selection;
    std::array<sk::Ref<sk::Button>, kSquadShooters> button;
    std::array<sk::Ref<sk::Text>, kSquadShooters> nameTeam1, overallTeam1, numTeam1;
    std::array<sk::Ref<sk::Text>, kSquadShooters> nameTeam2, overallTeam2, numTeam2;
    sk::Ref<sk::Text> team1Name, team2Name;
    sk::Ref<sk::Image> team1Icon, team2Icon;
    sk::Ref<TeamController> team1Cont;
    std::string tempName, tempOv, tempNum;

    void Awake() override;
    void SetSelections(TeamController& team1C, TeamController& team2C, const TeamsScriptable& t1,
                       const TeamsScriptable& t2);
    void SelectShooter(int num);

  private:
    sk::Ref<sk::GameObject> team1;
    sk::Ref<sk::GameObject> team2;
    int selectionNum = -1;
    int prevSelectionNum = -1;
};
