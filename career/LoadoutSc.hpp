#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "career/RewardReceiver.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/ui/Sprite.hpp"
#include "tournament/TournamentHub.hpp"

namespace sk {
class Animator;
class Button;
class Image;
class Slider;
class Text;
}  // namespace sk
class Achs;
class AudioManager;
class BracketPage;
class FinalsPage;
class GameManager;
class GroupPage;
class GroupsScriptable;
class ManagerModeMatch;
class TeamsList;
class TeamsScriptable;
class Upgrade;

// The career hub (scene 1): the user's team, money, gems and level, the coming round and its
// opponent; the round flow into the tournament pages, the match-day panel, the after-match
// settlement with its rewards, the team's care (massage and speech) and the two free balls.
class LoadoutSc : public sk::Behaviour, public RewardReceiver, public TournamentHub {
  public:
    // Reward numbers handed to the advertising object and back to GiveReward.
    static constexpr int kRewardMoney = 0;   // +250 money at once
    static constexpr int kRewardBall1 = 1;   // ball 1 available again
    static constexpr int kRewardBall2 = 2;   // ball 2 available again
    static constexpr int kRewardCashX3 = 3;  // pending money times 3 (box 0)
    static constexpr int kRewardGemX2 = 4;   // pending gems times 2 (box 1)
    static constexpr int kRewardExpX5 = 5;   // pending experience times 5 (box 2)
    static constexpr int kMoneyReward = 250;
    // The message panel's answer to a treatment the money does not cover.
    static constexpr const char* kNotEnoughMoney = "Not enough money";
    // Its answer to the ball advertisement while no ball is in use.
    static constexpr const char* kBothBallsReady = "Both balls are ready";
    // Sound numbers of the hub's sound player.
    static constexpr int kSoundRefused = 2;
    // Triggers of the hub's animation controller: the next-round banner, and the refusal when
    // no ball is left.
    static constexpr const char* kTriggerNextRound = "NextRound";
    static constexpr const char* kTriggerNoHak = "NoHak";
    static constexpr float kWaitCoverSeconds = 1.5f;
    static constexpr float kSavingShownSeconds = 0.4f;

    // ---- authored ----
    sk::Sprite unknownImg;
    GroupsScriptable* gs = nullptr;
    TeamsList* teamsList = nullptr;  // the team list of the hub's object
    sk::Ref<AudioManager> audioManager;
    sk::Ref<Upgrade> upgrade;
    std::array<sk::Ref<sk::Slider>, 4> atts;  // overall, experience, motivation, tiredness
    std::array<sk::Ref<sk::Text>, 4> attValue;
    std::array<sk::Ref<sk::GameObject>, 3> doubles;  // money x3, gems x2, experience x5
    sk::Ref<sk::Slider> levelSli;
    sk::Ref<sk::Button> tourBut;
    sk::Ref<sk::Image> flagImage, nextOpponentImg, mDT1I, mDT2I, watchAdsNow2;
    sk::Ref<sk::GameObject> waitP, hak1, hak2, saving, dialogue, nextRound, eliminated, champion;
    sk::Ref<sk::GameObject> tours, matchDay, afterMatch, managerMode, playoffs, groups, roundOf16;
    sk::Ref<sk::GameObject> watchAdsP;
    sk::Ref<sk::Text> dialogueText, nextRoundText;
    sk::Ref<sk::Text> teamName, flagName, cash, gem, level, roundName, nextOpponentText, nextOpOv;
    sk::Ref<sk::Text> mDT1T, mDT2T, mDT1PN, mDT2PN, mDRoundName;
    sk::Ref<sk::Text> afterMCT, afterMET, afterMGT, afterRes, afterMotDownT, afterTirDownT;
    sk::Ref<sk::Text> tirCostText, motCostText, tirValText, modValText;
    sk::Ref<sk::Text> hak1text, hak2text, totalHak;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // ---- round flow ----
    void NextRoundButton();
    void OpenToursPage(bool menu);
    void MatchDay(int team1Num, int team2Num) override;
    void PlayMatchButton();
    void SkipMatchButton();
    void NonPlayoffTeams() override;
    void Eliminated();
    void OpenManagerMode(int team1, int team2, int score1, int score2, int team3, int team4,
                         int score3, int score4) override;
    // The pairings of a round, 2k against 2k+1: shows the user's opponent.
    void NextOpponentFinder(std::span<const std::int32_t> dizi) override;
    void NextOpponent(int teamNum);
    void Save() override;
    void ExitButton();

    // ---- settlement ----
    void AfterMatchValues();
    void AfterMatchButton();
    void Advertise(int num);
    void GiveReward(int num) override;

    // ---- team condition ----
    void Massage();
    void Motivation();

    // ---- free balls ----
    // The hub's ball-advertisement control: offers the advertisement while a ball recharges;
    // with both balls ready there is nothing to win back, and the message says so.
    void OfferBallAd();
    void EarnBall();
    void AddHaks();

    // Read by tests and the presenter of the after-match panel.
    int pendingCash() const { return addCash; }
    int pendingGem() const { return addGem; }
    int pendingExp() const { return addExp; }
    int offeredBox() const { return afterRndBox; }
    bool isRewardTaken() const { return rewardTaken; }
    int hakSeconds(int ball) const { return ball == 1 ? hak1Totalsec : hak2Totalsec; }

  private:
    void WhichTour(bool menu);
    void FindNextOppo();
    void RoundName(const sk::Ref<sk::Text>& theText) const;
    void InitPlayerValues();
    void GroupScoresSave();
    void GroupScoresLoad();
    void Load();
    sk::Routine SavingShow();
    void WaitForWaitP();
    void CalculateLevel();
    void LevelSliderValues(int min, int max);
    void TeamTiredness(int tiredness, int motivation);
    void HakSave();
    void HakControl();
    void Dialogue(std::string text);
    void ShowBox(int box);
    // The advance of the knock-out rounds after a match the user's team went on from.
    void AdvanceKnockout(int round);

    TeamsScriptable& Team(int teamNum) const;
    TeamsScriptable& UserTeam() const;
    BracketPage* PlayoffsSc() const;
    BracketPage* FinalPlayoffs() const;
    GroupPage* GroupsSc() const;
    FinalsPage* Finals() const;

    std::int32_t playingTeam1 = 0;
    std::int32_t playingTeam2 = 0;
    std::int32_t selFlag = 0;
    std::int32_t hak1Totalsec = 0, hak1min = 0, hak2Totalsec = 0, hak2min = 0;
    std::int32_t addCash = 0, addGem = 0, addExp = 0;
    std::int32_t afterRndBox = 0;
    bool rewardTaken = false;
    sk::Ref<sk::Animator> anim;
    sk::Ref<GameManager> gameManager;
    sk::Ref<sk::Component> playoffsSc, finalPlayoffs, groupsSc, finals;
    sk::Ref<Achs> achs;
};
