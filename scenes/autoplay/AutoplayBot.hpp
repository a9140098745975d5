#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/GameObject.hpp"

namespace sk {
class World;
}
class LoadoutSc;
class MatchBot;
class TeamsList;

// Plays whole tournaments through the real scenes and controls, as a player would with the
// mouse: the main menu (the age gate on a first launch), the team choice, the hub's next-round
// control, the round's page and its OK or "Start", the match-day panel (the match played by a
// MatchBot on the same lasting object, or skipped), the manager mode at speed 3, the after-match
// panel, and the elimination or champion panel back to the menu. It prints one line per event
// (AutoplayLines.hpp) and asks the main loop to end after the last tournament.
//
// Between rounds it cares for the team as a thrifty player would (AutoplayPurchases.cpp):
// speeches and massages while the team needs them and the money lasts, the cheapest next
// upgrade of the market when it has gems to spare, a team of the shop between tournaments,
// and the ball advertisement or a wait when both balls are out. Now and then (a seeded draw) it
// tries a purchase it cannot afford or closes a rewarded advertisement before its reward, so the
// game's refusals and empty-handed closes are played too.
//
// The local clock follows game time from a fixed date, so the balls' recharge does not depend
// on the wall clock: the same seed and options give the same lines.
class AutoplayBot : public sk::Behaviour {
  public:
    int tournaments = 1;
    int team = -1;  // the team to choose; -1 a random open one
    bool skip = false;
    std::uint64_t seed = 0;
    const TeamsList* teamsList = nullptr;
    std::function<void(const std::string&)> print;

    void Start() override;
    void LateUpdate() override;

    int finishedTournaments() const { return ended_; }
    // The run could not go on as asked (the team to choose is not open).
    bool failed() const { return failed_; }

  private:
    sk::World& World() const;
    void Menu();
    void Hub(LoadoutSc& hub);
    void Match();
    bool Click(const std::string& path);
    bool Visible(const std::string& path) const;
    void Print(const std::string& line) const;
    // Team number of a flag name or short name as the pages show it; -1 if none.
    int TeamNamed(const std::string& name) const;
    void PrintBracket(LoadoutSc& hub);
    void PrintMatch(LoadoutSc& hub);
    void PrintTables() const;
    void PrintState() const;
    void WaitForBall();
    // A rewarded advertisement for `reward` was asked for: its card is awaited.
    void AskedFor(int reward);
    // A seeded draw that comes true once in `n`.
    bool OneIn(int n);

    // ---- purchases (AutoplayPurchases.cpp) ----
    enum class Errand { None, Massage, Speech, Upgrade, Team, BallAd, CashAd };
    struct Task {
        Errand errand = Errand::None;
        int number = 0;  // the upgrade (1-18) or the team
    };
    // The hub's errands of the current round before its next-round control: true while busy.
    bool Care(LoadoutSc& hub);
    // Whether an errand is wanted now: bought when wanted and affordable, and now and then
    // (a seeded draw) tried anyway when wanted and not affordable, to be refused, or for a
    // treatment first paid for with the money advertisement.
    enum class Want { No, Buy, TryAnyway, Advert };
    Want Wanted(Errand errand, const LoadoutSc& hub);
    // The shop before a tournament after the first: true while busy.
    bool Shop();
    // Both balls out: the ball advertisement or a wait.
    void NoBall();
    // Runs the first task one step; false when none is left.
    bool RunTask();
    void EndTask();
    // A task's first click, on to step 1; the task ends when the control is not there.
    bool OpenFirst(const std::string& path);
    void PrintBuy(bool ok);

    std::mt19937_64 rng_;
    MatchBot* matchBot_ = nullptr;
    int cooldown_ = 0;  // frames until the next action (a click lands over two frames)
    int started_ = 0;   // tournaments started
    int ended_ = 0;     // tournaments ended (their end line printed)
    int titles_ = 0;
    int chosen_ = -1;        // the team chosen on the team page, before its start
    int roundPrinted_ = -1;  // the round whose line is out
    int bracketPrinted_ = -1;
    bool settling_ = false;  // the after-match panel's continue was clicked
    int settledRound_ = -1;
    bool matchPrinted_ = false;
    bool skipped_ = false;   // the user's pending knock-out match was skipped
    bool speedSet_ = false;  // the manager mode's speed control pressed for this round
    int opponent_ = -1;      // the match-day panel's other team
    bool failed_ = false;
    int pendingReward_ = -1;      // the rewarded advertisement asked for; -1 none (interstitial)
    int rewardWait_ = 0;          // frames since it was asked for
    bool grantedReward_ = false;  // a reward was granted: its state line is due
    bool boxTried_ = false;       // the after-match panel's box was tried
    bool cardSeen_ = false;       // the advertisement card on show has been looked at
    bool impatient_ = false;      // that card is closed before its reward
    std::vector<Task> tasks_;     // the errands still to run, the first one running
    int step_ = 0;                // the running errand's step
    int careRound_ = -1;          // the round whose errands are under way
    int careStage_ = 0;           // of that round: speeches, massages, an upgrade, done
    int shopped_ = -1;            // the tournament count at the last visit of the shop
    enum class BallChoice { Undecided, Watch, Wait } ballChoice_ = BallChoice::Undecided;
};

namespace autoplay {

struct Settings {
    int tournaments = 1;
    int team = -1;
    bool skip = false;
    std::uint64_t seed = 0;
    const TeamsList* teamsList = nullptr;
    std::function<void(const std::string&)> print;
};

// A lasting object with the bot and the MatchBot that plays its matches.
AutoplayBot& AddAutoplayBot(sk::World& world, const Settings& settings);

}  // namespace autoplay
