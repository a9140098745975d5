// The bot's errands between rounds: the team's care, the market, the shop and the ball
// advertisement, each through the controls a player would press.
#include <iterator>

#include "career/LoadoutSc.hpp"
#include "career/Upgrade.hpp"
#include "career/UpgradeTable.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/UiDriver.hpp"
#include "scenes/autoplay/AutoplayBot.hpp"
#include "scenes/autoplay/AutoplayLines.hpp"
#include "scenes/hub/HubScreens.hpp"
#include "scenes/menu/MenuScreens.hpp"
#include "state/GameManager.hpp"
#include "state/TeamsList.hpp"

namespace {

const std::string kHub = "Hub/";
const std::string kShop = "MenuCanvas/Shop/";
// Speeches keep the team's motivation above this (where the game rewards a will to win), and
// massages its tiredness at or below this; a new tournament starts every team at 50.
constexpr int kMotivationAim = 80;
constexpr int kTiredLimit = 50;
// A purchase the bot cannot afford is tried anyway once in this many times it is wanted.
constexpr int kTryAnywayOneIn = 4;
// Otherwise a treatment that the money advertisement would pay for is earned that way once in
// this many times.
constexpr int kCashAdOneIn = 2;
// Spend no more than half the gems on an upgrade: the rest saves up for the shop's teams.
constexpr int kGemsPerPrice = 2;
// With both balls out, the advertisement for a ball is watched once in this many times (else
// the bot waits for the recharge).
constexpr int kBallAdOneIn = 2;

// The market's cheapest next level: of the upgrade with the fewest levels, first in the
// market's order; 0 when all are bought.
int NextUpgrade(const GameManager& gm) {
    int kind = -1;
    for (int k = 0; k < kUpgradeKinds; ++k) {
        const int level = LevelOf(gm, static_cast<UpgradeKind>(k));
        if (level < kUpgradeTopLevel &&
            (kind < 0 || level < LevelOf(gm, static_cast<UpgradeKind>(kind))))
            kind = k;
    }
    return kind < 0 ? 0 : kind * 3 + LevelOf(gm, static_cast<UpgradeKind>(kind)) + 1;
}

}  // namespace

AutoplayBot::Want AutoplayBot::Wanted(Errand errand, const LoadoutSc& hub) {
    const GameManager& gm = *GameManager::manager;
    const TeamsScriptable& user = *teamsList->teams[static_cast<size_t>(gm.selectedCountry)];
    bool needed = false, affordable = false;
    switch (errand) {
        case Errand::Speech:
            needed = user.motivation <= kMotivationAim;
            affordable = gm.cash >= hub.upgrade->motCost;
            break;
        case Errand::Massage:
            needed = user.tired > kTiredLimit;
            affordable = gm.cash >= hub.upgrade->tirCost;
            break;
        case Errand::Upgrade: {
            const int number = NextUpgrade(gm);
            if (number == 0) return Want::No;
            const int price = MarketRowFor(number)->gems;
            if (gm.gem >= kGemsPerPrice * price) return Want::Buy;
            // Gems between the price and twice it are kept for the shop.
            needed = gm.gem < price;
            break;
        }
        default:
            break;
    }
    if (!needed) return Want::No;
    if (affordable) return Want::Buy;
    if (OneIn(kTryAnywayOneIn)) return Want::TryAnyway;
    const int price = errand == Errand::Speech ? hub.upgrade->motCost : hub.upgrade->tirCost;
    const bool treatment = errand == Errand::Speech || errand == Errand::Massage;
    if (treatment && gm.cash + LoadoutSc::kMoneyReward >= price && OneIn(kCashAdOneIn))
        return Want::Advert;
    return Want::No;
}

bool AutoplayBot::Care(LoadoutSc& hub) {
    if (!tasks_.empty()) return RunTask();
    const GameManager& gm = *GameManager::manager;
    if (careRound_ != gm.currentRound) {
        careRound_ = gm.currentRound;
        careStage_ = 0;
    }
    // Speeches first, then massages, each as long as wanted and paid for, then one upgrade.
    constexpr Errand kStages[] = {Errand::Speech, Errand::Massage, Errand::Upgrade};
    while (careStage_ < static_cast<int>(std::size(kStages))) {
        const Errand errand = kStages[careStage_];
        const Want want = Wanted(errand, hub);
        if (want == Want::No) {
            ++careStage_;
            continue;
        }
        // A refusal, and an upgrade, end their stage; the money advertisement comes first
        // and the stage goes on (its card may also bring nothing).
        if (want == Want::TryAnyway || want == Want::Advert || errand == Errand::Upgrade)
            ++careStage_;
        if (want == Want::Advert) {
            tasks_ = {{Errand::CashAd}, {errand}};
            step_ = 0;
            return RunTask();
        }
        tasks_ = {{errand, errand == Errand::Upgrade ? NextUpgrade(gm) : 0}};
        step_ = 0;
        return RunTask();
    }
    return false;
}

bool AutoplayBot::Shop() {
    if (!tasks_.empty()) return RunTask();
    // Between tournaments, once each.
    if (started_ == 0 || shopped_ == started_) return false;
    shopped_ = started_;
    const GameManager& gm = *GameManager::manager;
    int affordable = -1, cheapest = -1;
    for (int t = 0; t < kTeamCount; ++t) {
        if (gm.buyedFlags[static_cast<size_t>(t)]) continue;
        const TeamsScriptable& team = *teamsList->teams[static_cast<size_t>(t)];
        const auto cheaper = [&](int than) {
            return than < 0 || team.buyGems < teamsList->teams[static_cast<size_t>(than)]->buyGems;
        };
        if (cheaper(cheapest)) cheapest = t;
        if (gm.level >= team.openLevel && gm.gem >= team.buyGems && cheaper(affordable))
            affordable = t;
    }
    const int pick = affordable >= 0                           ? affordable
                     : cheapest >= 0 && OneIn(kTryAnywayOneIn) ? cheapest
                                                               : -1;
    if (pick < 0) return false;
    tasks_ = {{Errand::Team, pick}};
    step_ = 0;
    return RunTask();
}

void AutoplayBot::NoBall() {
    if (ballChoice_ == BallChoice::Undecided)
        ballChoice_ = OneIn(kBallAdOneIn) ? BallChoice::Watch : BallChoice::Wait;
    if (ballChoice_ == BallChoice::Wait) {
        WaitForBall();
        return;
    }
    // A watched advertisement that brings no ball is decided afresh.
    ballChoice_ = BallChoice::Undecided;
    tasks_ = {{Errand::BallAd}};
    step_ = 0;
}

bool AutoplayBot::OpenFirst(const std::string& path) {
    if (Click(path))
        step_ = 1;
    else
        EndTask();
    return true;
}

void AutoplayBot::EndTask() {
    if (!tasks_.empty()) tasks_.erase(tasks_.begin());
    step_ = 0;
}

void AutoplayBot::PrintBuy(bool ok) {
    const Task& task = tasks_.front();
    const autoplay::Purchase what = task.errand == Errand::Massage   ? autoplay::Purchase::Massage
                                    : task.errand == Errand::Speech  ? autoplay::Purchase::Speech
                                    : task.errand == Errand::Upgrade ? autoplay::Purchase::Upgrade
                                                                     : autoplay::Purchase::Team;
    Print(autoplay::BuyLine(what, task.number, ok));
    PrintState();
}

bool AutoplayBot::RunTask() {
    if (tasks_.empty()) return false;
    using namespace scenes;
    GameManager& gm = *GameManager::manager;
    Task& task = tasks_.front();
    const sk::UiDriver ui(World());
    switch (task.errand) {
        case Errand::Massage:
        case Errand::Speech: {
            if (step_ == 0) {
                const bool massage = task.errand == Errand::Massage;
                return OpenFirst(kHub + (massage ? hub_screen::kMassage : hub_screen::kSpeech));
            }
            // The message panel gives the answer.
            if (!Visible(kHub + hub_panels_screen::kDialogue)) return true;
            const auto text = ui.TextOf(kHub + hub_panels_screen::kDialogueText);
            PrintBuy(!(text && *text == LoadoutSc::kNotEnoughMoney));
            Click(kHub + hub_panels_screen::kDialogueOk);
            EndTask();
            return true;
        }
        case Errand::Upgrade: {
            if (step_ == 0) {
                return OpenFirst(kHub + hub_screen::kMarket);
            }
            const int row = (task.number - 1) / 3, level = (task.number - 1) % 3;
            if (step_ == 1) {
                if (!Visible(kHub + market_screen::kPanel)) return true;
                const std::string button =
                    kHub + market_screen::kRows[row] + "/" + market_screen::kRowLevels[level];
                step_ = Click(button) ? 2 : 4;
                return true;
            }
            if (step_ == 2) {
                step_ = Click(kHub + market_screen::kBuy) ? 3 : 4;
                return true;
            }
            if (step_ == 3) {
                const bool refused = Visible(kHub + market_screen::kRefused);
                PrintBuy(!refused);
                if (refused) Click(kHub + market_screen::kRefused);
                step_ = 4;
                return true;
            }
            Click(kHub + market_screen::kClose);
            EndTask();
            return true;
        }
        case Errand::Team: {
            const int t = task.number;
            if (step_ == 0) {
                return OpenFirst("MenuCanvas/" + menuscreen::kShop);
            }
            if (step_ == 1) {
                step_ = Click(kShop + TeamCell(t) + "/Button") ? 2 : 4;
                return true;
            }
            if (step_ == 2) {
                step_ = Click(kShop + shopscreen::kBuy) ? 3 : 4;
                return true;
            }
            if (step_ == 3) {
                PrintBuy(gm.buyedFlags[static_cast<size_t>(t)]);
                step_ = 4;
                return true;
            }
            Click(kShop + shopscreen::kBack);
            EndTask();
            return true;
        }
        case Errand::CashAd:
            if (Click(kHub + hub_screen::kCashAd)) AskedFor(LoadoutSc::kRewardMoney);
            EndTask();
            return true;
        case Errand::BallAd:
            if (step_ == 0) return OpenFirst(kHub + hub_screen::kBallAd);
            if (Click(kHub + hub_panels_screen::kWatch))
                AskedFor(gm.hak1 ? LoadoutSc::kRewardBall1 : LoadoutSc::kRewardBall2);
            EndTask();
            return true;
        case Errand::None:
            break;
    }
    EndTask();
    return false;
}
