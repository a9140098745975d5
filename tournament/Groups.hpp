#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "career/HubPages.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/GameObject.hpp"

namespace sk {
class Button;
class Image;
class Text;
}  // namespace sk
class GameManager;
class GroupsOverview;
class GroupsScriptable;
class TeamsList;

// The standings screen of the group stage: six pages, one per group A to F, each
// listing its four teams in ranking order. It owns the ranking rule
// (SortTeams) and picks the round-of-16 bracket at the end of the group stage.
// The child "Fixtures" is the panel of the current group round.
class Groups : public sk::Behaviour, public GroupPage {
  public:
    static constexpr int kPages = 6;
    static constexpr char kStandingsPaths[4][28] = {
        "Group/Teams/Team1/Scores", "Group/Teams/Team2/Scores", "Group/Teams/Team3/Scores",
        "Group/Teams/Team4/Scores"};

    GroupsScriptable* groupsScriptable = nullptr;  // authored
    TeamsList* teamsList = nullptr;                // authored, else the enclosing Matches' list
    sk::Ref<sk::Button> right;
    sk::Ref<sk::Button> left;
    // The six group pages grA .. grF; exactly one is visible at a time.
    sk::Ref<sk::GameObject> grA, grB, grC, grD, grE, grF;
    // Per group (A to F) and rank (0 to 3): the flag (gAtI .. gFtI) and the short
    // name (gAtN .. gFtN) of the team in that rank.
    std::array<std::array<sk::Ref<sk::Image>, 4>, kPages> flags;
    std::array<std::array<sk::Ref<sk::Text>, 4>, kPages> names;
    // Optional: all groups at a glance, shown while the fixtures panel is hidden.
    sk::Ref<GroupsOverview> overview;

    void Awake() override;
    void OnEnable() override;

    void ChangePage() override;
    void NextPage();
    void PreviousPage();
    // Shows the fixtures panel unless the page is opened only for viewing.
    void OpenGroups(bool isMenu) override;
    void SetTeamsOnGroup(int groupNum);
    // Ranks four teams, best first, into dizi.
    void SortTeams(std::array<std::int32_t, 4>& dizi, int team1, int team2, int team3, int team4);
    // Ranks every group and writes the round-of-16 bracket into groupWinners.
    void SetGroupsWinners() override;

    int selectedPage() const { return selectedPage_; }
    sk::GameObject* fixtures() const { return fixtures_.get(); }
    sk::GameObject& Fixtures() override { return *fixtures_; }
    sk::GameObject* Page(int g) const;
    // The standings labels of group g, rank r (gAt1 .. gFt4): label j shows column j.
    const std::vector<sk::Ref<sk::Text>>& Standings(int g, int r) const { return standings_[g][r]; }

  private:
    void ReadyTextFields();
    void CloseAllPages();
    void ShowOverview();

    int selectedPage_ = 0;
    sk::Ref<GameManager> gameManager;
    sk::Ref<sk::GameObject> fixtures_;
    std::array<std::array<std::vector<sk::Ref<sk::Text>>, 4>, kPages> standings_;
    // Working cells of SortTeams (team numbers).
    int low1 = 0, low2 = 0, high1 = 0, high2 = 0, lowest = 0, highest = 0;
    int mid1 = 0, mid2 = 0, middle1 = 0, middle2 = 0;
};
