// The hub's after-match settlement, rewards and level.
#include <string>

#include "career/Achs.hpp"
#include "career/AdMobAds.hpp"
#include "career/HubPages.hpp"
#include "career/LevelTable.hpp"
#include "career/LoadoutSc.hpp"
#include "career/MatchRewards.hpp"
#include "career/RoundTable.hpp"
#include "career/Upgrade.hpp"
#include "platform/core/Random.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "state/GameManager.hpp"
#include "state/TeamsList.hpp"
#include "tournament/GroupsScriptable.hpp"

namespace {

// An unset reference is skipped, so a missing panel does not stop the rest of the settlement.
void Show(const sk::Ref<sk::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}
void SetText(const sk::Ref<sk::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}

}  // namespace

// Opens the after-match panel: puts a ball into use, works out the pending amounts and may offer
// one multiplier box. Money, gems and experience stay pending here, so that GiveReward can still
// multiply them before AfterMatchButton pays them out.
void LoadoutSc::AfterMatchValues() {
    GameManager& s = *gameManager;
    afterRndBox = sk::Random::Int(0, 2);
    for (const auto& box : doubles) Show(box, false);
    HakSave();
    // Uses the experience from before this match, as addExp joins s.exp only in AfterMatchButton.
    CalculateLevel();
    if (upgrade) {
        // The panel announces the change that continuing will apply, so none after a knock-out
        // loss or the final.
        const bool applies =
            rounds::ConditionChangeApplies(s.currentRound, s.matchResult == MatchResult::kLost);
        SetText(afterMotDownT, "Motivation: -" + std::to_string(applies ? upgrade->motDown : 0));
        SetText(afterTirDownT, "Tiredness: +" + std::to_string(applies ? upgrade->tirDown : 0));
    }
    // The round number scales a win: in round 3 it pays 400 money, 8 gems and 1400 experience. A
    // draw pays 400, 2 and 300 in whatever round, a loss only 100 experience.
    const MatchReward reward = RewardFor(s.matchResult, s.currentRound);
    addCash = reward.cash;
    addGem = reward.gem;
    addExp = reward.exp;
    if (s.matchResult >= MatchResult::kLost) {
        SetText(afterRes, "You Lose!");
        // Marks the reward as used up, so a loss shows no box.
        rewardTaken = true;
    } else {
        SetText(afterRes, s.matchResult <= MatchResult::kDraw ? "Draw!" : "You Win!");
        // GiveReward sets rewardTaken with each multiplier, so while it stays set a further match
        // shows its amounts without a box.
        if (!rewardTaken) ShowBox(afterRndBox);
    }
    SetText(afterMCT, std::to_string(addCash));
    SetText(afterMGT, std::to_string(addGem));
    SetText(afterMET, std::to_string(addExp));
    Show(afterMatch, true);
}

// The box number is the index into doubles: 0 money, 1 gems, 2 experience. A number outside that
// range shows nothing.
void LoadoutSc::ShowBox(int box) {
    if (box >= 0 && box < static_cast<int>(doubles.size()))
        Show(doubles[static_cast<size_t>(box)], true);
}

void LoadoutSc::AdvanceKnockout(int round) {
    // What a won knock-out match writes into the tournament state, as the page that hosts the
    // round shows it afterwards.
    BracketPage* page = round <= rounds::kPlayoffsRound2 ? PlayoffsSc() : FinalPlayoffs();
    Show(tours, true);
    Show(round <= rounds::kPlayoffsRound2 ? playoffs : roundOf16, true);
    if (page) page->IsItMenu(true);
    // Written in the second rounds as well, because InitFiTeams below takes the whole first-round
    // list in either case.
    gs->roundOneWinners[static_cast<size_t>(gs->roundOneWhichMatch)] = selFlag;
    // The first playoff round and the round of 16 fill only roundOneWinners; these three rounds
    // also record the user's team in roundTwoWinners.
    const bool eightTeamRound = round == rounds::kPlayoffsRound2 ||
                                round == rounds::kQuarterFinals || round == rounds::kSemiFinals;
    if (eightTeamRound) gs->roundTwoWinners[static_cast<size_t>(gs->roundTwoWhichMatch)] = selFlag;
    if (page) {
        if (round <= rounds::kPlayoffsRound2)
            page->InitFourTeams();
        else
            page->InitFinalTeams();
        page->InitFiTeams(gs->roundOneWinners);
        if (eightTeamRound) page->InitWinners(gs->roundTwoWinners);
    }
}

// Carries out what the panel announced: the switch moves the tournament on for the round just
// played, then the shared tail raises the round, pays the pending amounts and saves. Cases that
// change the team's condition or the scores rely on that tail for the final Save.
void LoadoutSc::AfterMatchButton() {
    GameManager& s = *gameManager;
    const int round = s.currentRound;
    const bool lost = s.matchResult == MatchResult::kLost;
    const int tirDown = upgrade ? upgrade->tirDown : 0;
    const int motDown = upgrade ? upgrade->motDown : 0;
    GroupPage* groupPage = GroupsSc();
    switch (round) {
        case rounds::kPlayoffsRound1:
        case rounds::kPlayoffsRound2:
        case rounds::kRoundOf16:
        case rounds::kQuarterFinals:
        case rounds::kSemiFinals:
            // The break leaves only the switch, so a knock-out loss still reaches the tail and its
            // experience is paid; TeamTiredness is skipped, matching the zeros shown on the panel.
            if (lost) {
                Eliminated();
                break;
            }
            AdvanceKnockout(round);
            if (round == rounds::kPlayoffsRound2) {
                // The playoffs lead into the groups, so the next opponent is the first group
                // opponent, not a bracket winner.
                NextOpponent(UserTeam().groupOppos[0]);
                if (BracketPage* page = PlayoffsSc()) page->StopEachFrame();
            }
            if (round == rounds::kSemiFinals) {
                gs->finalTeams[static_cast<size_t>(gs->finalMatchNum)] = selFlag;
                if (FinalsPage* f = Finals())
                    f->InitTheFinals(gs->finalTeams[0], gs->finalTeams[1]);
                // The user's team may sit in either slot of finalTeams; the opponent is the other
                // entry.
                NextOpponent(gs->finalTeams[0] == selFlag ? gs->finalTeams[1] : gs->finalTeams[0]);
            }
            TeamTiredness(tirDown, motDown);
            if (round == rounds::kPlayoffsRound2) {
                // Reset and sort come before GroupScoresSave, so the stored group state is the one
                // they leave behind.
                teamsList->ResetScores();
                gs->GroupTeamsSort();
                GroupScoresSave();
            }
            break;
        case rounds::kGroupRound1:
        case rounds::kGroupRound2:
            Show(tours, true);
            Show(groups, true);
            if (groupPage) {
                groupPage->Fixtures().SetActive(false);
                groupPage->ChangePage();
            }
            // Entry 0 was used when the groups began, so group round 1 leads to entry 1 and group
            // round 2 to entry 2.
            NextOpponent(
                UserTeam().groupOppos[static_cast<size_t>(round - rounds::kGroupRound1 + 1)]);
            TeamTiredness(tirDown, motDown);
            GroupScoresSave();
            break;
        case rounds::kGroupRound3:
            gs->ResetRounds();
            Show(tours, true);
            Show(groups, true);
            if (groupPage) {
                groupPage->Fixtures().SetActive(false);
                groupPage->ChangePage();
                // Must come before InitFinalTeams below, which builds the next bracket once the
                // group winners are set.
                groupPage->SetGroupsWinners();
            }
            // The bracket is active only while InitFinalTeams runs; it is hidden again before its
            // pairings are searched for the user's opponent, which leaves the groups page in view.
            Show(roundOf16, true);
            if (BracketPage* page = FinalPlayoffs()) {
                page->InitFinalTeams();
                Show(roundOf16, false);
                NextOpponentFinder(page->PlayoffTeams());
            } else {
                Show(roundOf16, false);
            }
            TeamTiredness(tirDown, motDown);
            GroupScoresSave();
            // Both balls come back at the end of the group stage, whatever their timers say; the
            // final does the same for a champion.
            s.hak1 = false;
            s.hak2 = false;
            break;
        case rounds::kFinal:
            if (lost) {
                Eliminated();
                break;
            }
            s.hak1 = false;
            s.hak2 = false;
            s.continueTour = false;
            s.championed = true;
            // Titles are counted per team, indexed by the user's team number.
            s.champions[static_cast<size_t>(selFlag)] += 1;
            Save();
            Show(champion, true);
            break;
        default:
            break;
    }
    // Raised only after the switch, and before RoundName writes the label anew.
    s.currentRound += 1;
    RoundName(roundName);
    // Pays the amounts as they stand now, so a multiplier has to arrive first: 400 money tripled
    // by its box adds 1200 here. They are not cleared; the next AfterMatchValues overwrites them.
    s.cash += addCash;
    s.gem += addGem;
    s.exp += addExp;
    Save();
    Show(afterMatch, false);
    if (achs) achs->AchsControl();
}

void LoadoutSc::Advertise(int num) {
    // Without the advertising object (the age not given yet) nothing can be shown or granted.
    if (AdMobAds::ads) AdMobAds::ads->ShowRewardedAd(num);
}

// Money and balls take effect at once, while the three multipliers change only the pending amounts
// and their labels. Taking one hides its box and sets rewardTaken. An unknown number grants
// nothing, yet Save still runs.
void LoadoutSc::GiveReward(int num) {
    GameManager& s = *gameManager;
    switch (num) {
        case kRewardMoney:
            s.cash += kMoneyReward;
            break;
        case kRewardBall1:
            s.hak1 = false;
            Show(watchAdsP, false);
            break;
        case kRewardBall2:
            s.hak2 = false;
            Show(watchAdsP, false);
            break;
        case kRewardCashX3:
            addCash *= 3;
            SetText(afterMCT, std::to_string(addCash));
            Show(doubles[0], false);
            rewardTaken = true;
            break;
        case kRewardGemX2:
            addGem *= 2;
            SetText(afterMGT, std::to_string(addGem));
            Show(doubles[1], false);
            rewardTaken = true;
            break;
        case kRewardExpX5:
            addExp *= 5;
            SetText(afterMET, std::to_string(addExp));
            Show(doubles[2], false);
            rewardTaken = true;
            break;
        default:
            break;
    }
    Save();
}

void LoadoutSc::CalculateLevel() {
    GameManager& s = *gameManager;
    const LevelRow row = LevelFor(s.exp);
    s.level = row.level;
    // The range is set before the value, so the new experience is not measured against the
    // previous level's bounds.
    LevelSliderValues(row.sliderMin, row.sliderMax);
    if (levelSli) levelSli->SetValue(static_cast<float>(s.exp));
}

void LoadoutSc::LevelSliderValues(int min, int max) {
    if (!levelSli) return;
    levelSli->SetMinValue(static_cast<float>(min));
    levelSli->SetMaxValue(static_cast<float>(max));
}
