/*
 * Plays back a match whose score is already decided. MatchStatistics records the result from the
 * user's side and fills each team's lists of attack and goal minutes; Update then moves the clock
 * and starts an attack when the rounded minute meets the next entry. The attack routine clears
 * gameOn while its marks are up and sets it again at the end, so one flag serves for play, pause
 * and attack stops. OnEnable wipes the plan, so MatchStatistics has to follow it.
 */
#include "tournament/ManagerMode.hpp"

#include <string>

#include "match/AudioManager.hpp"
#include "platform/core/Color.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "state/GameManager.hpp"
#include "state/MatchResult.hpp"
#include "state/TeamsList.hpp"
#include "tournament/ManagerModeCont.hpp"
#include "tournament/Matches.hpp"
#include "tournament/TeamFlag.hpp"

namespace {

const sk::Color kGoalGreen{0.18f, 0.8f, 0.25f, 1.f};
const sk::Color kMissRed{0.9f, 0.2f, 0.2f, 1.f};

void Show(const sk::Ref<sk::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}
void Show(const sk::Ref<sk::Image>& image, bool on) {
    if (image) image->gameObject().SetActive(on);
}
void Tint(const sk::Ref<sk::Image>& image, const sk::Color& c) {
    if (image) image->color = c;
}

}  // namespace

// One team's side of the match: its counters, lists and marks.
struct ManagerMode::Side {
    // These refer to the ManagerMode's own members, so a copied Side still writes the real
    // counters. SideOf fills them by position, so both of its lists must keep this order.
    int& score;
    int& attCount;
    int& ats;
    std::vector<int>& attempts;
    std::vector<int>& goalMinutes;
    sk::Ref<sk::Image>& at1;
    sk::Ref<sk::Image>& at2;
    sk::Ref<sk::Image>& goalMark;
};

ManagerMode::Side ManagerMode::SideOf(int team) {
    if (team == 1)
        return {team1Score,       team1AttCount, team1Ats, team1Attempts,
                team1GoalMinutes, t1At1,         t1At2,    t1Goal};
    return {team2Score,       team2AttCount, team2Ats, team2Attempts,
            team2GoalMinutes, t2At1,         t2At2,    t2Goal};
}

void ManagerMode::Awake() {
    managerModeCont = GetComponentInParent<ManagerModeCont>();
    if (teamsList == nullptr) {
        if (const Matches* m = GetComponentInParent<Matches>()) teamsList = m->teamsList;
    }
    if (sk::GameObject* o = sk::FindWithTag("GameController"))
        gameManager = o->GetComponent<GameManager>();
    audioManager = sk::FindObjectOfType<AudioManager>();
    thisGame = false;
}

// MatchStatistics only ever switches thisGame and the buttons on, so a match without the user's
// team relies on this to start with both off.
void ManagerMode::OnEnable() {
    ResetValues();
    thisGame = false;
    Show(goal, false);
    Show(buttons, false);
}

void ManagerMode::ResetValues() {
    team1AttCount = team2AttCount = 0;
    timeCount = 0.f;
    team1Score = team2Score = 0;
    team1Ats = team2Ats = 0;
    gameOn = false;
    team1Attempts.clear();
    team2Attempts.clear();
    team1GoalMinutes.clear();
    team2GoalMinutes.clear();
    if (team1ScoreText) team1ScoreText->text = "0";
    if (team2ScoreText) team2ScoreText->text = "0";
    if (timeSlider) timeSlider->SetValue(0.f);
}

void ManagerMode::MatchStatistics(int team1, int team2, int score1, int score2) {
    if (gameManager) {
        const auto result = [](int own, int other) {
            if (own > other) return MatchResult::kWon;
            return own < other ? MatchResult::kLost : MatchResult::kDraw;
        };
        // The score is turned to the user's side: 1 to 2 with the user as team2 becomes result(2,
        // 1), a win. When neither team is the user's, matchResult is left alone, so the other
        // match cannot overwrite it.
        if (team1 == gameManager->selectedCountry) {
            thisGame = true;
            Show(buttons, true);
            gameManager->matchResult = result(score1, score2);
        } else if (team2 == gameManager->selectedCountry) {
            thisGame = true;
            Show(buttons, true);
            gameManager->matchResult = result(score2, score1);
        }
    }
    if (teamsList) {
        const TeamsScriptable& a = *teamsList->teams[team1];
        const TeamsScriptable& b = *teamsList->teams[team2];
        if (t1Name) t1Name->text = a.flagNameShort;
        if (t2Name) t2Name->text = b.flagNameShort;
        ShowFlag(t1Icon, a);
        ShowFlag(t2Icon, b);
    }
    // Each course holds references to the member vectors, so the plan lands in them directly and
    // the attack counts can be read only afterwards.
    PlanMatchCourse(score1, score2, sk::Random::Engine(), {team1Attempts, team1GoalMinutes},
                    {team2Attempts, team2GoalMinutes});
    team1Ats = static_cast<int>(team1Attempts.size());
    team2Ats = static_cast<int>(team2Attempts.size());
    if (thisGame && managerModeCont) managerModeCont->whichMatch = matchNum == 1;
}

void ManagerMode::Update() {
    if (!gameOn) return;
    timeCount += sk::Time::deltaTime;
    // Rounding puts minute 90 between 89.5 and 90.5 on the clock, so an attack planned for 90 gets
    // its turn before kFullTime is passed.
    const int minute = sk::RoundHalfEven(timeCount);
    if (timeText) timeText->text = std::to_string(minute);
    if (timeSlider) timeSlider->SetValue(timeCount);
    if (team1ScoreText) team1ScoreText->text = std::to_string(team1Score);
    if (team2ScoreText) team2ScoreText->text = std::to_string(team2Score);
    // Attacks play only while a goal is still to come. With attempts {10, 40, 70} and goals {40},
    // minute 10 shows a miss and 40 the goal; the score then equals the goal count and 70 passes
    // unshown. The same test keeps the last attack, whose index no longer advances, from starting
    // again within its minute.
    for (int team = 1; team <= 2; ++team) {
        const Side s = SideOf(team);
        if (s.ats > 0 && minute == s.attempts[s.attCount] &&
            s.score < static_cast<int>(s.goalMinutes.size()))
            Attack(s);
    }
    if (timeCount > kFullTime) {
        gameOn = false;
        if (timeText) timeText->text = "00";
        if (managerModeCont)
            (matchNum == 1 ? managerModeCont->match1Finished : managerModeCont->match2Finished) =
                true;
    }
}

void ManagerMode::Team1Attack() {
    Attack(SideOf(1));
}

void ManagerMode::Team2Attack() {
    Attack(SideOf(2));
}

void ManagerMode::Attack(Side s) {
    int attackValue = sk::Random::Int(0, 1);
    bool isGoal = false;
    // Goal minutes ascend and are taken from the attack minutes, so comparing with the next
    // unscored one is enough. A goal forces attackValue to 1, which shows the second mark; on a
    // miss the draw decides.
    if (s.score < static_cast<int>(s.goalMinutes.size()) &&
        s.goalMinutes[s.score] == s.attempts[s.attCount]) {
        s.score += 1;
        isGoal = true;
        attackValue = 1;
    }
    StartRoutine(AttackShow(s, attackValue, isGoal, kAttackOutcomeSeconds));
    // The index stops at the last attack so that Update's read of attempts[attCount] stays in
    // range.
    if (s.attCount + 1 < s.ats) s.attCount += 1;
}

sk::Routine ManagerMode::Team1AttackShow(int attackValue, bool isGoal, float waitTime) {
    return AttackShow(SideOf(1), attackValue, isGoal, waitTime);
}

sk::Routine ManagerMode::Team2AttackShow(int attackValue, bool isGoal, float waitTime) {
    return AttackShow(SideOf(2), attackValue, isGoal, waitTime);
}

// Side is taken by value because the routine outlives the caller's temporary; a reference would
// dangle after the first wait.
sk::Routine ManagerMode::AttackShow(Side s, int attackValue, bool isGoal, float waitTime) {
    gameOn = false;
    Show(s.at1, true);
    co_await sk::Seconds(kAttackMarkSeconds);
    if (attackValue > 0) Show(s.at2, true);
    co_await sk::Seconds(kAttackMarkSeconds);
    if (isGoal) {
        Tint(s.goalMark, kGoalGreen);
        StartRoutine(ShowGoal());
        if (thisGame && audioManager) audioManager->PlayThisSound(kGoalSound);
    } else {
        Tint(s.goalMark, kMissRed);
        if (thisGame) {
            const int sound = sk::Random::Int(kFirstMissSound, kLastMissSound);
            if (audioManager) audioManager->PlayThisSound(sound);
        }
    }
    co_await sk::Seconds(waitTime);
    Show(s.at1, false);
    Show(s.at2, false);
    Tint(s.goalMark, sk::Color::White());
    // Update writes the raised score to the text only once it runs again, so the number changes
    // after the show, not during it.
    gameOn = true;
}

sk::Routine ManagerMode::ShowGoal() {
    Show(goal, true);
    co_await sk::Seconds(kGoalBannerSeconds);
    Show(goal, false);
}
