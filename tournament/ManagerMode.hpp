#pragma once

#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/GameObject.hpp"
#include "tournament/MatchPlan.hpp"

namespace sk {
class Image;
class Slider;
class Text;
}  // namespace sk
class AudioManager;
class GameManager;
class ManagerModeCont;
class TeamsList;

// One match of the manager-mode view ("Match1" or "Match2"): the simulated
// result arrives by MatchStatistics, which invents the minutes of its attacks
// and goals; the match then plays back on a 90-minute clock (one minute per
// second of scaled time), each attack shown for 3.5 s while this clock stands.
class ManagerMode : public sk::Behaviour {
  public:
    static constexpr float kFullTime = 90.5f;  // minutes; the clock ends past it
    static constexpr float kAttackMarkSeconds = 1.f;
    static constexpr float kAttackOutcomeSeconds = 1.5f;
    static constexpr float kGoalBannerSeconds = 1.f;
    static constexpr int kGoalSound = 3;
    static constexpr int kFirstMissSound = 4;
    static constexpr int kLastMissSound = 5;

    int matchNum = 1;                 // authored: 1 on "Match1", 2 on "Match2"
    sk::Ref<sk::GameObject> goal;     // the goal banner
    sk::Ref<sk::GameObject> buttons;  // shown only on the user's match
    sk::Ref<sk::Text> timeText;
    sk::Ref<sk::Text> team1ScoreText;
    sk::Ref<sk::Text> team2ScoreText;
    sk::Ref<sk::Text> t1Name;
    sk::Ref<sk::Text> t2Name;
    sk::Ref<sk::Image> t1Icon;
    sk::Ref<sk::Image> t2Icon;
    sk::Ref<sk::Image> t1Goal;  // attack outcome: white at rest, green goal, red miss
    sk::Ref<sk::Image> t2Goal;
    sk::Ref<sk::Image> t1At1;  // first and second attack marks, hidden at rest
    sk::Ref<sk::Image> t1At2;
    sk::Ref<sk::Image> t2At1;
    sk::Ref<sk::Image> t2At2;
    sk::Ref<sk::Slider> timeSlider;
    TeamsList* teamsList = nullptr;  // authored, else the enclosing Matches' list

    float timeCount = 0.f;  // match minutes
    int team1Score = 0;     // goals shown so far
    int team2Score = 0;
    int team1Ats = 0;  // attacks of each team
    int team2Ats = 0;
    bool gameOn = false;
    std::vector<int> team1Attempts;
    std::vector<int> team2Attempts;
    std::vector<int> team1GoalMinutes;
    std::vector<int> team2GoalMinutes;
    int team1AttCount = 0;  // index of each team's next attack
    int team2AttCount = 0;
    bool thisGame = false;  // this match involves the user's team

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void ResetValues();
    void MatchStatistics(int team1, int team2, int score1, int score2);
    void Team1Attack();
    void Team2Attack();
    sk::Routine Team1AttackShow(int attackValue, bool isGoal, float waitTime);
    sk::Routine Team2AttackShow(int attackValue, bool isGoal, float waitTime);
    sk::Routine ShowGoal();

  private:
    struct Side;
    Side SideOf(int team);
    void Attack(Side side);
    sk::Routine AttackShow(Side side, int attackValue, bool isGoal, float waitTime);

    sk::Ref<ManagerModeCont> managerModeCont;
    sk::Ref<GameManager> gameManager;
    sk::Ref<AudioManager> audioManager;
};
