#pragma once

#include <array>
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Prefab.hpp"
#include "state/AgeGateHost.hpp"
#include "state/TeamsScriptable.hpp"

namespace sk {
class GameObject;
class Image;
class Text;
}  // namespace sk
class TeamsList;

// The main menu: continue or start a tournament with the chosen team, the team shop paid
// with gems and gated by level, the champions panel, the maker's links and quit. The session
// state asks it for the age gate while the age has not been given.
class MenuScript : public AgeGateHost {
  public:
    static constexpr const char* kLevelPrefix = "Level: ";
    static constexpr const char* kNotEnoughGems = "Not enough gems";
    static constexpr const char* kRequiredLevelPrefix = "Level ";

    // Authored.
    TeamsList* teamsList = nullptr;
    sk::Ref<sk::GameObject> continueTour;  // the continue button
    sk::Ref<sk::GameObject> wait;          // cover for the first second
    sk::Ref<sk::GameObject> champions;     // the champions panel
    sk::Ref<sk::GameObject> buySelected;   // the shop's offer panel
    const sk::Prefab* getAgeP = nullptr;   // the age gate
    sk::Ref<sk::Image> buyFlag;
    sk::Ref<sk::Text> buyName;
    sk::Ref<sk::Text> buyCost;
    sk::Ref<sk::Text> buyLvl;
    std::array<sk::Ref<sk::GameObject>, kTeamCount> buyButtons{};

    int buyFlagNum = 0;
    int selectFlagNum = 0;
    bool allBuyed = true;

    void Awake() override;
    void Update() override;

    void NewTournament();
    void LoadLevel(int num);
    void Save();
    void BuyFlagNum(int num) { buyFlagNum = num; }
    void SelectFlagNum(int num) { selectFlagNum = num; }
    void BuyFlagBut();
    void SelectFlagBut();
    void BuyControl();
    void ControlFlags();
    void GetAge() override;
    void Twitter();
    void Youtube();
    void ExitApp();

  private:
    void WaitASec();
};
